#include "TransferFile.h"

#include <QFileInfo>

QString TransferFile::tempPath(const QString &target)
{
    const QFileInfo info(target);
    return info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".part");
}

bool TransferFile::isBeingWritten(const QString &target)
{
    return QFileInfo::exists(tempPath(target));
}
