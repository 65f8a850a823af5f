#ifndef FILEHELPER_H
#define FILEHELPER_H

#include "ValdFileHandler.h"

#include <QString>

class DravikMain;

// Simple answers about the media folders.
class FileHelper
{
public:
    static constexpr const char *SD_CARD_BLOCK = "/dev/mmcblk0";

    explicit FileHelper(DravikMain &main);

    void createFolder(const QString &path);
    // The number of the last photo (jpg or png) in the folder, 0 when none reads as a number.
    int getLastFileNum(const QString &folder);
    static bool isSDCardConnected();
    // The next free file name of the type: on the SD card when it is present,
    // otherwise in the internal memory.
    QString getFileLocation(VALD_FILE_HANDLER::eFileTypes type);
    QString getVideoLocation();
    QString getPictureLocation();

private:
    DravikMain &mMain;
};

#endif // FILEHELPER_H
