/*
 * Names the JSON keys of the settings file and declares the class that reads them. Keys for
 * sections, for fields within a section and for languages share one namespace, and the lookups
 * combine them level by level. Results come back through reference arguments with a bool for
 * success, except for the access code, which has a default and is returned directly.
 */
#ifndef HMI_CALIBRATIONHANDLER_H
#define HMI_CALIBRATIONHANDLER_H

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

namespace JSON_KEYS {
// The strings have to match the file letter for letter; a key that differs reads as missing.
constexpr const char *VER_MAJOR = "verMajor";
constexpr const char *VER_MINOR = "verMinor";
constexpr const char *PERSISTENCE = "persistence";
constexpr const char *CATALOG = "catalog";
constexpr const char *DIR = "dir";
constexpr const char *TRANSLATIONS = "translations";
constexpr const char *FILEHANDLER = "filehandler";
constexpr const char *FOLDER_SUFFIX = "suffix";
constexpr const char *MMC_LOCATION = "mmc";
constexpr const char *SD_LOCATION = "sd";
constexpr const char *USB_LOCATION = "usb";
constexpr const char *PATH = "path";
constexpr const char *MMCBLK = "mmcblk";
// Optional: the engineering screen's access code.
constexpr const char *ENG_ACCESS_CODE = "engineeringAccessCode";
// Used when the key is absent, empty or not a string.
constexpr const char *DEFAULT_ENG_ACCESS_CODE = "5031";

constexpr const char *GERMAN = "german";
constexpr const char *FRENCH = "french";
constexpr const char *SPANISH = "spanish";
constexpr const char *PORTUGUESE = "portuguese";
constexpr const char *ITALIAN = "italian";
constexpr const char *NETHERLANDS = "netherlands";
constexpr const char *DANISH = "danish";
constexpr const char *SWEDISH = "swedish";
constexpr const char *FINNISH = "finnish";
constexpr const char *POLISH = "polish";
constexpr const char *HUNGARIAN = "hungarian";
constexpr const char *JAPANESE = "japanese";
constexpr const char *BULGARIAN = "bulgarian";
constexpr const char *CZECH = "czech";
constexpr const char *GREEK = "greek";
constexpr const char *ESTONIAN = "estonian";
constexpr const char *IRISH = "irish";
constexpr const char *CROATIAN = "croatian";
constexpr const char *LITHUANIAN = "lithuanian";
constexpr const char *MALTESE = "maltese";
constexpr const char *ROMANIAN = "romanian";
constexpr const char *SLOVAK = "slovak";
constexpr const char *SLOVENIAN = "slovenian";
constexpr const char *TURKISH = "turkish";
constexpr const char *UKRANIAN = "ukranian";

// The 25 translated languages, in file order; English has no entry.
QList<QString> LANGUAGES();
}

// Reader of pomelux's settings file (JSON, version 1.2): where the settings
// and damage-catalogue databases live and where the SD card is mounted.
class CalibrationHandler
{
public:
    // Raising either number makes init refuse files that carry the old one.
    static constexpr int VERSION_MAJOR = 1;
    static constexpr int VERSION_MINOR = 2;

    CalibrationHandler() = default;
    ~CalibrationHandler();

    bool init();

    // True means that the section exists as an object; dir can still be empty.
    bool getPersistencePath(QString &dir);
    bool getDmgCatalogPath(QString &dir);
    // For this and the location getters below, an empty value counts as missing and gives false.
    bool getFileHandler_getFolderSuffix(QString &suffix);
    bool getFileHandler_getSDLocation(QString &path);
    bool getFileHandler_MMCLocation(QString &path);
    bool getFileHandler_getUSBLocation(QString &path);
    // Reads mmcblk from the same section in which getFileHandler_getSDLocation reads path.
    bool getFileHandler_getSD_Blk(QString &blk);
    bool getFileHandler_MMC_Blk(QString &blk);
    bool getFileHandler_getUSB_Blk(QString &blk);
    QString getEngAccessCode() const;
    // One missing language name makes the whole call fail.
    bool getTranslations(QMap<QString, QString> &files);

    static QString getDirectory(const QJsonObject &obj);

private:
    bool readFile();
    bool checkVersion();
    bool getDatabaseDir(const char *key, QString &dir);
    bool getPath(QString &path, const char *location);
    bool getBlk(QString &blk, const char *location);
    bool getLocationValue(QString &out, const char *location, const char *key);
    // Returns a QJsonObject by value, empty when nothing is loaded; Qt shares the data, so the
    // copy is cheap.
    QJsonObject top() const;

    // Null until a file was read. readFile replaces the object and the destructor deletes it.
    QJsonObject *mpJsonObject = nullptr;
};

#endif // HMI_CALIBRATIONHANDLER_H
