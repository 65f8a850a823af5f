#include "FileHelper.h"
#include "SysEnv.h"

#include <QDir>
#include <QFile>

FileHelper::FileHelper(DravikMain &main)
    : mMain(main)
{
}

void FileHelper::createFolder(const QString &path)
{
    QDir dir(path);
    if (!dir.exists())
        dir.mkpath(QStringLiteral("."));
}

int FileHelper::getLastFileNum(const QString &folder)
{
    const QStringList names = QDir(folder).entryList({ QStringLiteral("*.jpg"), QStringLiteral("*.png") },
                                                     QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (auto it = names.crbegin(); it != names.crend(); ++it) {
        QString stem = *it;
        stem.remove(QStringLiteral(".jpg")).remove(QStringLiteral(".png")).remove(QLatin1Char('_'));
        bool ok = false;
        const int number = stem.toInt(&ok, 10);
        if (ok)
            return number;
    }
    return 0;
}

bool FileHelper::isSDCardConnected()
{
    return QFile::exists(SysEnv::path(QString::fromLatin1(SD_CARD_BLOCK)));
}
