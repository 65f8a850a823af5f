/*
 * Finds the number of the last numbered picture in a folder and picks the storage for a new media
 * file. The video and picture calls both go through getFileLocation(), which looks for the SD card
 * anew each time and leaves the naming to Fyldex.
 */
#include "FileHelper.h"
#include "Fyldex.h"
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
    // mkpath() also creates missing parent folders.
    if (!dir.exists())
        dir.mkpath(QStringLiteral("."));
}

int FileHelper::getLastFileNum(const QString &folder)
{
    const QStringList names = QDir(folder).entryList({ QStringLiteral("*.jpg"), QStringLiteral("*.png") },
                                                     QDir::Files, QDir::Name | QDir::IgnoreCase);
    // From the last name backwards, the first stem that fits an int wins: 0001_0042.png becomes
    // 00010042 and gives 10042, while a stem with letters is passed over.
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

QString FileHelper::getFileLocation(VALD_FILE_HANDLER::eFileTypes type)
{
    const VALD_FILE_HANDLER::eStorageType storage =
            isSDCardConnected() ? VALD_FILE_HANDLER::SD_CARD : VALD_FILE_HANDLER::INTERNAL_MEMORY;
    return Fyldex::getNextFileName(storage, type);
}

QString FileHelper::getVideoLocation()
{
    return getFileLocation(VALD_FILE_HANDLER::RECORDING);
}

QString FileHelper::getPictureLocation()
{
    return getFileLocation(VALD_FILE_HANDLER::PNG_IMAGE);
}
