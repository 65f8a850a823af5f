#ifndef FYLDEX_H
#define FYLDEX_H

#include "Metadata.h"
#include "ValdFileHandler.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QString>
#include <QPair>
#include <QStringList>
#include <QVector>

// Names, lists, copies, measures and describes the media files on the unit's
// three storages. Static state only, no threads; a name is worked out under a
// lock on the storage's root, waited for a bounded time. Problems are reported
// as coloured lines on standard error and as empty or zero results.
//
// The storage locations given to init() are paths of the unit ("/mnt/sdcard/DCIM/")
// and are resolved through SysEnv::path, so a simulation root applies. Every path
// the library hands out is such a resolved path, and paths handed back to it
// (files to delete, copy or describe) are taken as they are.
class Fyldex
{
public:
    Fyldex() = delete;

    static void init(const QString &folderSuffix, const QString &mmcLocation, const QString &mmcBlock,
                     const QString &sdLocation, const QString &sdBlock, const QString &usbLocation,
                     const QString &usbBlock);

    // Storage roots and the vocabulary
    static QDir getStorageDir(VALD_FILE_HANDLER::eStorageType storage);
    static QString typeToMmcBlk(VALD_FILE_HANDLER::eStorageType storage);
    static QString typeToMountPath(VALD_FILE_HANDLER::eStorageType storage);
    static QString getDirPath(VALD_FILE_HANDLER::eStorageType storage, const QString &name);
    static QFileInfoList getDirectoryContents(QDir folder, const QStringList &nameFilters, QDir::SortFlags sort);
    static QFileInfoList getDirectoryContents(const QString &path, const QStringList &nameFilters,
                                              QDir::SortFlags sort);
    static QString getFileExtension(VALD_FILE_HANDLER::eFileTypes fileType);
    // The type of a file on disk by its suffix (a folder is 128).
    static VALD_FILE_HANDLER::eFileTypes getFileType(const QFileInfo &file);

    // Numbered folders and file names
    static QString getDirPath(VALD_FILE_HANDLER::eStorageType storage, int folderNumber);
    static QString getFilePath(VALD_FILE_HANDLER::eStorageType storage, int folderNumber, int fileNumber,
                               const QString &extension);
    static void createDCIMFolder(const QString &path);
    static void createDCIMFolder(VALD_FILE_HANDLER::eStorageType storage, int folderNumber);
    static void deleteDCIMFolder(const QString &path);
    static void deleteDCIMFolder(VALD_FILE_HANDLER::eStorageType storage, int folderNumber);
    static QFileInfoList getDCIMFolders(VALD_FILE_HANDLER::eStorageType storage);
    static int getLastDirectoryNum(VALD_FILE_HANDLER::eStorageType storage);
    static int getLastFileNum(VALD_FILE_HANDLER::eStorageType storage, int folderNumber);
    static int getNextFileNum(VALD_FILE_HANDLER::eStorageType storage);
    // Never the name of an existing file (a thumbnail left behind by a recording
    // that is not there excepted) nor a number the folder gave out before, and
    // always in a real numbered folder (never through a link); empty when the
    // storage has no free name or another numbering holds it longer than
    // VALD_NUMBERING_LOCK_MS (500); once it was held past that bound, the
    // process's names asked within a bound of the last refusal are refused
    // at once while it is still held, without waiting again.
    static QString getNextFileName(VALD_FILE_HANDLER::eStorageType storage, VALD_FILE_HANDLER::eFileTypes fileType);
    // Something is in the way of a new file there: a file, a folder or even a
    // dangling link.
    static bool isTaken(const QString &path);
    static int getMediaFileCount(const QDir &folder);
    static int getMediaFileCount(VALD_FILE_HANDLER::eStorageType storage);

    // Listings, albums and file records
    static QFileInfoList getFolders(VALD_FILE_HANDLER::eStorageType storage, VALD_FILE_HANDLER::eDIRECTORY_FILTER filter);
    static QFileInfoList getDirectoryContents(VALD_FILE_HANDLER::eStorageType storage, const QStringList &nameFilters,
                                              VALD_FILE_HANDLER::eDIRECTORY_FILTER filter);
    static QFileInfoList getDirectoryContents(VALD_FILE_HANDLER::eStorageType storage,
                                              VALD_FILE_HANDLER::eDIRECTORY_FILTER filter);
    static QFileInfoList getImageList(VALD_FILE_HANDLER::eStorageType storage, bool withThumbnails,
                                      VALD_FILE_HANDLER::eDIRECTORY_FILTER filter);
    // The last `count` entries of getImageList(), newest first (the gallery's
    // order), at the cost of reading the names of every folder and listing
    // only the folders those entries lie in; `total` gets how many entries
    // getImageList() lists.
    static QFileInfoList getNewestImages(VALD_FILE_HANDLER::eStorageType storage, bool withThumbnails,
                                         VALD_FILE_HANDLER::eDIRECTORY_FILTER filter, int count, int *total);
    static QFileInfoList getVideoList(VALD_FILE_HANDLER::eStorageType storage, VALD_FILE_HANDLER::eDIRECTORY_FILTER filter);
    static QFileInfoList getAudioList(VALD_FILE_HANDLER::eStorageType storage, VALD_FILE_HANDLER::eDIRECTORY_FILTER filter);
    // The gallery's one rule for a folder's media, which its page shows and its
    // row and information count: the photos (".jpg", ".png") and the recordings
    // through their ".thumb" pictures, oldest first; a recording without its
    // picture is not shown, so not counted.
    static QFileInfoList getAlbumMedia(const QString &folderPath);
    static bool isRecordingThumb(const QFileInfo &file);
    static VALD_FILE_HANDLER::tMediaCount countAlbumMedia(const QString &folderPath);
    static QJsonArray getJsonFileList(VALD_FILE_HANDLER::eStorageType storage, const QFileInfoList &files);
    static QJsonArray getJSONDirectoryContents(VALD_FILE_HANDLER::eStorageType storage);
    static QJsonArray getJSONDirectoryContents(VALD_FILE_HANDLER::eStorageType storage, const QStringList &nameFilters);
    static QJsonArray getJSONImageList(VALD_FILE_HANDLER::eStorageType storage, bool withThumbnails);
    static QJsonArray getJSONVideoList(VALD_FILE_HANDLER::eStorageType storage);
    static QJsonArray getJSONAudioList(VALD_FILE_HANDLER::eStorageType storage);

    // Folder and file operations. A folder name must be a plain name below the
    // storage root: empty names, "/", ".." and a leading "." are refused.
    // True for a name that createFolder and deleteFolder take (reported when refused).
    static bool isPlainFolderName(const QString &name);
    static void createFolder(const QString &path);
    static void createFolder(VALD_FILE_HANDLER::eStorageType storage, const QString &name);
    static void deleteFolder(const QString &path);
    static void deleteFolder(VALD_FILE_HANDLER::eStorageType storage, const QString &name);
    static void deleteFile(const QString &path);
    // Never replaces a file; a move removes only sources whose copy is complete.
    static void copyToFolder(const QStringList &sources, VALD_FILE_HANDLER::eStorageType storage,
                             const QString &folderName);
    static void moveToFolder(const QStringList &sources, VALD_FILE_HANDLER::eStorageType storage,
                             const QString &folderName);
    // A copy is listed only once whole; this removes what copies cut short
    // (the program killed meanwhile) left in the storage's folders.
    static void removeCutCopies(VALD_FILE_HANDLER::eStorageType storage);
    // Exit status as a signed 8-bit value; -1 when the program cannot be
    // started or still runs at the time-out (-1 waits without limit).
    static qint8 execCmdLine(const QString &command, const QStringList &arguments, QString &output,
                             QString &errorOutput, int timeoutMs = -1);

    // Storage space and presence, in bytes
    static bool isMounted(VALD_FILE_HANDLER::eStorageType storage);
    static qint64 getRemainingBytes(VALD_FILE_HANDLER::eStorageType storage);
    static qint64 getStorageSize(VALD_FILE_HANDLER::eStorageType storage);
    static int getRemainingPercent(VALD_FILE_HANDLER::eStorageType storage);
    static qint64 getUsedBytes(VALD_FILE_HANDLER::eStorageType storage);

    // Media metadata
    static void getMetadata(const QFileInfo &file, Metadata &record);

private:
    static QString unitLocation(VALD_FILE_HANDLER::eStorageType storage, bool *supported);
    static bool hasLocation(VALD_FILE_HANDLER::eStorageType storage);
    static QList<QStringList> imagePasses(bool withThumbnails);
    static QString targetFolder(VALD_FILE_HANDLER::eStorageType storage, const QString &folderName);
    static QList<QStringList> nameGroups(const QStringList &sources);
    // A source and the file it was copied to.
    using tCopy = QPair<QString, QString>;
    static QStringList freeTargets(const QStringList &sources, const QString &folderPath);
    static QStringList numberedTargets(const QStringList &sources, const QString &folderPath, int number);
    static QStringList oneByOneTargets(const QStringList &sources, const QString &folderPath);
    static QVector<tCopy> copyGroup(const QStringList &group, const QString &folderPath);
    static QVector<tCopy> nameCopies(QVector<tCopy> copies);
    static QString partialPath(const QString &target);
    static bool isWholeCopy(const QString &source, const QString &target);
    static int copyOne(const QString &source, const QString &target);
    static QString numberedName(int folderNumber);
    static QString cardFolder(VALD_FILE_HANDLER::eStorageType storage, const QString &name);
    static QString freeName(VALD_FILE_HANDLER::eStorageType storage, int folderNumber, int firstNumber,
                            const QString &extension);
    static int lastGivenNum(VALD_FILE_HANDLER::eStorageType storage, int folderNumber);
    static void noteGiven(const QString &name);
    static QString findFreeName(VALD_FILE_HANDLER::eStorageType storage, int lastFolder, int lastNumber,
                                const QString &extension);
    static qint64 dfBlocks(VALD_FILE_HANDLER::eStorageType storage, int field, const QString &header,
                           bool lowerCase);

    static QString mFolderSuffix;
    static QString mMMCLocation;
    static QString mSDLocation;
    static QString mUSBLocation;
    static QString mMmcBlk;
    static QString mSdBlk;
    static QString mUsbBlk;
};

#endif // FYLDEX_H
