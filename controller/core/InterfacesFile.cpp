/*
 * Reads the whole resource before it opens the target, so a missing resource ends the call without
 * touching the file on disk.
 */
#include "InterfacesFile.h"
#include "SysEnv.h"

#include <QDebug>
#include <QFile>
#include <QSaveFile>

// Outside any namespace, as the resource's initialiser is declared there.
static void initFileAssets()
{
    Q_INIT_RESOURCE(file_assets);
}

bool InterfacesFile::install(const QString &resource)
{
    initFileAssets();
    QFile source(resource);
    if (!source.open(QIODevice::ReadOnly)) {
        qWarning() << "missing resource" << resource;
        return false;
    }
    const QByteArray text = source.readAll();
    const QString target = SysEnv::path(QString::fromLatin1(PATH));
    QSaveFile file(target);
    // A short write counts as a failure too; without commit() the QSaveFile drops its temporary
    // file when it is destroyed.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        qWarning() << "could not write" << target << file.errorString();
        return false;
    }
    // Set after the commit, on the file that now carries the name.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return true;
}
