#ifndef VALDFILEHANDLER_H
#define VALDFILEHANDLER_H

#include <QString>

// The vocabulary of the media-file library, shared by every program that
// names, lists or describes media files.
namespace VALD_FILE_HANDLER {

enum eStorageType {
    INTERNAL_MEMORY = 0,
    SD_CARD = 1,
    USB_STORAGE = 2
};

// The category of a type is its value AND 0xF0.
enum eFileTypes {
    UNKNOWN_FILE = -1,
    IMAGE = 16,
    PHOTO = 17,
    PNG_IMAGE = 18,
    THUMBNAIL = 20,
    VIDEO = 32,
    RECORDING = 33,
    MKV_VIDEO = 34,
    AUDIO = 64,
    WAV_AUDIO = 65,
    FOLDER = 128
};

enum eMediaCategory {
    IMAGE_CATEGORY = 16,
    VIDEO_CATEGORY = 32,
    AUDIO_CATEGORY = 64,
    FOLDER_CATEGORY = 128
};

// Which folders of a storage a listing covers. Any other value means all.
enum eDIRECTORY_FILTER {
    DCIM_FOLDERS = 1,
    ALBUM_FOLDERS = 16,
    ALL_FOLDERS = 17
};

// What the gallery shows of a folder: photos and recordings (each recording
// through its thumbnail picture).
struct tMediaCount {
    int photos = 0;
    int recordings = 0;
};

const QString JPEG_FILE_EXT = QStringLiteral("jpg");
const QString PNG_FILE_EXT = QStringLiteral("png");
const QString THUMB_FILE_EXT = QStringLiteral("thumb");
const QString AVI_FILE_EXT = QStringLiteral("avi");
const QString MKV_FILE_EXT = QStringLiteral("mkv");
const QString WAV_FILE_EXT = QStringLiteral("wav");

}

#endif // VALDFILEHANDLER_H
