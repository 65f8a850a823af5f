#include "Fyldex.h"
#include "NameTally.h"
#include "TransferFile.h"
#include "FyldexReport.h"

#include "SysEnv.h"
#include "ValdProcess.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QRegExp>
#include <QRegularExpression>
#include <QScopeGuard>

#include <algorithm>
#include <cstring>
#include <chrono>
#include <mutex>
#include <numeric>
#include <thread>
#include <vector>
#include <cmath>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace VALD_FILE_HANDLER;
using FYLDEX_REPORT::say;

namespace {

const char *const kVersion = "25.02.25";
const QString kDefaultLocation = QStringLiteral("/tmp");

const QString DCF_FILE_PREFIX = QStringLiteral("DCF_");
const QString JPEG_FILE_EXT_FILTER = QStringLiteral("*.") + JPEG_FILE_EXT;
const QString PNG_FILE_EXT_FILTER = QStringLiteral("*.") + PNG_FILE_EXT;
const QString AVI_FILE_EXT_FILTER = QStringLiteral("*.") + AVI_FILE_EXT;
const QString MKV_FILE_EXT_FILTER = QStringLiteral("*.") + MKV_FILE_EXT;
const QString WAV_FILE_EXT_FILTER = QStringLiteral("*.") + WAV_FILE_EXT;
const QString THUMB_FILE_EXT_FILTER = QStringLiteral("*.") + THUMB_FILE_EXT;

const int kFirstFolder = 100;
const int kLastFolder = 999;
const int kLastFile = 9999;
const int kMaxCopyNumber = 999;
// How long a name waits for another numbering of the storage: a capture asked
// on the controller's main thread must leave it answering within a second.
const int kNumberingLockMs = 500;

const QDir::SortFlags kOldestFirst = QDir::Time | QDir::Reversed;

QStringList countedFilters()
{
    return { JPEG_FILE_EXT_FILTER, PNG_FILE_EXT_FILTER, AVI_FILE_EXT_FILTER, MKV_FILE_EXT_FILTER,
             WAV_FILE_EXT_FILTER };
}

// What the name filters "DCF_*.jpg" ... "DCF_*.wav" let through (they ignore
// case), matched without a wildcard expression for each name.
bool isCountedCapture(const QString &name)
{
    static const QStringList endings { QStringLiteral(".") + JPEG_FILE_EXT, QStringLiteral(".") + PNG_FILE_EXT,
                                       QStringLiteral(".") + AVI_FILE_EXT, QStringLiteral(".") + MKV_FILE_EXT,
                                       QStringLiteral(".") + WAV_FILE_EXT };
    if (!name.startsWith(DCF_FILE_PREFIX, Qt::CaseInsensitive))
        return false;
    return std::any_of(endings.cbegin(), endings.cend(),
                       [&name](const QString &ending) { return name.endsWith(ending, Qt::CaseInsensitive); });
}

// A thumbnail whose recording is not there (deleted, or never written after
// the grab): the next recording's thumbnail takes its place, so that both of
// a recording's files carry its number.
bool isLeftOverThumbnail(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.isSymLink() || info.suffix() != THUMB_FILE_EXT)
        return false;
    const QStringList sameNumber = QDir(info.absolutePath())
                                           .entryList({ info.completeBaseName() + QStringLiteral(".*") },
                                                      QDir::Files | QDir::Dirs | QDir::System | QDir::Hidden
                                                              | QDir::NoDotAndDotDot);
    return std::none_of(sameNumber.cbegin(), sameNumber.cend(), isCountedCapture);
}

// A name the next capture of this extension may take: nothing in the way, or
// for a thumbnail one left behind. A photo or a video is never written over.
bool isFreeFor(const QString &path, const QString &extension)
{
    return !Fyldex::isTaken(path) || (extension == THUMB_FILE_EXT && isLeftOverThumbnail(path));
}

// The highest number a numbered folder ever gave to a counted capture, kept
// beside its files (hidden, so no listing shows it). A capture that left the
// unit (uploaded and deleted, deleted over MQTT or from a computer) keeps its
// number taken: no later capture gets its name, and so no upload lands on it.
const QString kGivenMarkName = QStringLiteral(".dcf_given");

QString givenMarkPath(const QString &folderPath)
{
    return folderPath + QLatin1Char('/') + kGivenMarkName;
}

// Whatever sits at the mark's name is only read when it is a plain file: it is
// opened without following a link and without waiting for a writer (a FIFO).
// A mark that is not there reads as none; one that cannot be read is said.
int givenMark(const QString &folderPath)
{
    const QString path = givenMarkPath(folderPath);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT)
            say("%s the last given number in %s cannot be read %s\n", path);
        return 0;
    }
    struct stat status {};
    char text[17] = {};
    ssize_t length = -1;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode))
        length = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    bool ok = false;
    const int number = length > 0 ? QString::fromLatin1(text, int(length)).trimmed().toInt(&ok, 10) : 0;
    if (!ok || number <= 0 || number > kLastFile) {
        say("%s the last given number in %s cannot be read %s\n", path);
        return 0;
    }
    return number;
}

// A new file renamed over the name: a power loss leaves the old mark or the
// new one, and a link or a FIFO at the name is replaced, never written through.
// Each writer (process and thread) its own new file, so two writers never
// take each other's.
bool writeGivenMark(const QString &folderPath, int number)
{
    const QByteArray mark = QFile::encodeName(givenMarkPath(folderPath));
    return TransferFile::writeHeld(TransferFile::ownTempPath(givenMarkPath(folderPath)),
                                   QByteArray::number(number) + '\n', true, [&mark](const QByteArray &temp) {
                                       return ::rename(temp.constData(), mark.constData()) == 0;
                                   });
}

// Numbering of a storage, by any thread of either program, one at a time:
// a lock on its root held while a name is worked out and the mark kept, so
// no two callers give the same number and the mark never goes back. The
// kernel lets it go however the holder ends.
const int kNoLock = -1;   // cannot be had here: the numbering goes on without it
const int kLockBusy = -2; // held by another for longer than the caller waits

// Roots whose lock a request of this process has waited the whole bound for,
// with the time of the last refusal. A holder that keeps the lock costs the
// bound once per burst of requests, not once per request: within one bound
// of the last refusal a request tries the lock once and is refused at once if
// it is still held. The mark lapses after that bound, or when a request gets
// the lock, so a later hold, however brief, is waited for afresh.
std::mutex gWaitedOutMutex;
QHash<QString, std::chrono::steady_clock::time_point> gWaitedOutRoots;

bool isWaitedOut(const QString &root, int waitMs)
{
    std::lock_guard<std::mutex> guard(gWaitedOutMutex);
    const auto mark = gWaitedOutRoots.find(root);
    if (mark == gWaitedOutRoots.end())
        return false;
    if (std::chrono::steady_clock::now() - *mark < std::chrono::milliseconds(waitMs))
        return true;
    gWaitedOutRoots.erase(mark);
    return false;
}

void setWaitedOut(const QString &root, bool waitedOut)
{
    std::lock_guard<std::mutex> guard(gWaitedOutMutex);
    if (waitedOut)
        gWaitedOutRoots.insert(root, std::chrono::steady_clock::now());
    else
        gWaitedOutRoots.remove(root);
}

// The lock's descriptor, kNoLock or kLockBusy. Asked without blocking, again
// every 5 ms up to waitMs (not at all within a bound of the last refusal): a
// capture asked on the controller's main thread must never wait long on
// another program's numbering. *waited gets the time spent.
int lockNumbering(const QString &root, int waitMs, qint64 *waited)
{
    const int fd = ::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return kNoLock;
    const bool waitedOut = isWaitedOut(root, waitMs);
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        *waited = timer.elapsed();
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (waitedOut)
                setWaitedOut(root, false);
            return fd;
        }
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK) {
            ::close(fd);
            return kNoLock;
        }
        if (waitedOut || *waited >= waitMs) {
            setWaitedOut(root, true);
            ::close(fd);
            return kLockBusy;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

QString textOf(const QByteArray &bytes)
{
    return bytes.isEmpty() ? QString() : QString::fromUtf8(bytes.constData());
}

qint8 runProgram(const QString &command, const QStringList &arguments, const QProcessEnvironment &environment,
                 QString &output, QString &errorOutput, int timeoutMs)
{
    const ValdProcess::tResult result = ValdProcess::run(command, arguments, environment, timeoutMs);
    output = textOf(result.output);
    errorOutput = textOf(result.errors);
    return result.finished ? static_cast<qint8>(result.exitCode) : qint8(-1);
}

// The number in a capture name: its first 8 characters without "DCF_".
int fileNumberOf(const QString &fileName, bool *ok)
{
    return fileName.left(8).remove(DCF_FILE_PREFIX).toInt(ok, 10);
}

QString withoutSuffix(QString name, const QString &suffix)
{
    return suffix.isEmpty() ? name : name.remove(suffix);
}

// A folder's files as QDir lists them with QDir::Files | QDir::NoSymLinks,
// one list for each group of name filters (case-blind wildcards; an empty
// group takes every file), each file with its modification time in
// milliseconds since the epoch: one read of the names for all groups and one
// fstatat for a file that a group takes, on the open folder. QDir's own
// listing stats each file again for its time, and QFileInfo::lastModified()
// hands out local time, whose round trip to a number reads the time zone file
// up to four times a file. Each file's path is made once, in one piece, and
// is the string its QFileInfo keeps.
struct tTimedPath {
    qint64 time;
    QString path;
};

// One group of name filters: "*.jpg" style ones by their bytes, the rest as
// QDir's wildcards.
struct tNameGroup {
    explicit tNameGroup(const QStringList &filters)
        : all(filters.isEmpty())
    {
        for (const QString &filter : filters) {
            if (NameTally::isEnding(filter))
                endings << NameTally::endingsOf({ filter });
            else
                wildcards << QRegExp(filter, Qt::CaseInsensitive, QRegExp::Wildcard);
        }
    }

    template<typename Name>
    bool matches(const char *bytes, size_t length, const Name &name)
    {
        if (all || NameTally::endsWithAny(bytes, length, endings))
            return true;
        return std::any_of(wildcards.begin(), wildcards.end(), [&name](QRegExp &w) { return w.exactMatch(name()); });
    }

    bool all;
    QList<QByteArray> endings;
    QVector<QRegExp> wildcards;
};

bool isAscii(const char *bytes, size_t length)
{
    return std::all_of(bytes, bytes + length, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The folder's path and "/" followed by the name as QFile::decodeName reads
// it; a plain ASCII name, as good as every name a camera writes, is copied
// as it is, which every locale's encoding reads alike.
QString pathOf(const QString &prefix, const char *name, size_t length)
{
    if (!isAscii(name, length))
        return prefix + QFile::decodeName(name);
    QString path(prefix.size() + int(length), Qt::Uninitialized);
    QChar *out = std::copy(prefix.cbegin(), prefix.cend(), path.data());
    std::transform(name, name + length, out, [](char c) { return QLatin1Char(c); });
    return path;
}

std::vector<std::vector<tTimedPath>> timedFiles(const QString &folderPath, const QList<QStringList> &groups)
{
    std::vector<std::vector<tTimedPath>> files(size_t(groups.size()));
    DIR *folder = ::opendir(QFile::encodeName(folderPath).constData());
    if (!folder)
        return files;
    std::vector<tNameGroup> matchers;
    for (const QStringList &group : groups)
        matchers.emplace_back(group);
    const QString prefix = folderPath + QLatin1Char('/');
    const int folderFd = ::dirfd(folder);
    while (const dirent *entry = ::readdir(folder)) {
        // Hidden names: QDir::Hidden is not asked for.
        if (entry->d_name[0] == '.')
            continue;
        if (entry->d_type != DT_REG && entry->d_type != DT_UNKNOWN)
            continue;
        const size_t length = std::strlen(entry->d_name);
        QString path;
        const auto pathMade = [&]() -> const QString & {
            if (path.isNull())
                path = pathOf(prefix, entry->d_name, length);
            return path;
        };
        const auto name = [&]() { return pathMade().mid(prefix.size()); };
        qint64 time = 0;
        bool statted = false;
        for (size_t g = 0; g < matchers.size(); ++g) {
            if (!matchers[g].matches(entry->d_name, length, name))
                continue;
            if (!statted) {
                struct stat status;
                if (::fstatat(folderFd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(status.st_mode))
                    break;
                time = qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1000000;
                statted = true;
            }
            files[g].push_back({ time, pathMade() });
        }
    }
    ::closedir(folder);
    return files;
}

// QDir's time order (newest first, ties by name; reversed as a whole), for
// each group of name filters. The paths share their folder, so they compare
// as their names do.
QVector<QFileInfoList> sortedByTime(const QString &folderPath, const QList<QStringList> &groups, bool reversed)
{
    std::vector<std::vector<tTimedPath>> grouped = timedFiles(folderPath, groups);
    const auto before = [](const tTimedPath &a, const tTimedPath &b) {
        return a.time != b.time ? a.time > b.time : a.path < b.path;
    };
    QVector<QFileInfoList> lists;
    for (std::vector<tTimedPath> &files : grouped) {
        std::sort(files.begin(), files.end(),
                  [&](const tTimedPath &a, const tTimedPath &b) { return reversed ? before(b, a) : before(a, b); });
        QFileInfoList sorted;
        sorted.reserve(int(files.size()));
        for (const tTimedPath &file : files)
            sorted.append(QFileInfo(file.path));
        lists << sorted;
    }
    return lists;
}

// A folder's files, oldest first, for each group of name filters.
QVector<QFileInfoList> oldestFirst(const QString &folderPath, const QList<QStringList> &groups)
{
    if (!QDir(folderPath).exists()) {
        say("%s directory %s doesn't exist %s\n", QDir(folderPath).absolutePath());
        return QVector<QFileInfoList>(groups.size());
    }
    return sortedByTime(QDir(folderPath).absolutePath(), groups, true);
}

void makeRoot(const QDir &root)
{
    if (root.exists())
        return;
    say("%s root dir %s doesn't exist. Create it %s\n", root.absolutePath());
    QDir().mkpath(root.absolutePath());
}

}

QString Fyldex::mFolderSuffix;
QString Fyldex::mMMCLocation = kDefaultLocation;
QString Fyldex::mSDLocation = kDefaultLocation;
QString Fyldex::mUSBLocation = kDefaultLocation;
QString Fyldex::mMmcBlk;
QString Fyldex::mSdBlk;
QString Fyldex::mUsbBlk;

void Fyldex::init(const QString &folderSuffix, const QString &mmcLocation, const QString &mmcBlock,
                  const QString &sdLocation, const QString &sdBlock, const QString &usbLocation,
                  const QString &usbBlock)
{
    std::fprintf(stderr, "%s-----------------------------------\n----- VALD_FILE_HANDLER v%s -------\n"
                         "-----------------------------------%s\n",
                 FYLDEX_REPORT::RED, kVersion, FYLDEX_REPORT::RESET);
    mFolderSuffix = folderSuffix;
    mMMCLocation = mmcLocation;
    mSDLocation = sdLocation;
    mUSBLocation = usbLocation;
    mMmcBlk = mmcBlock;
    mSdBlk = sdBlock;
    mUsbBlk = usbBlock;
}

// ---- storage roots and vocabulary ----

QString Fyldex::unitLocation(eStorageType storage, bool *supported)
{
    if (supported)
        *supported = true;
    switch (storage) {
    case INTERNAL_MEMORY:
        return mMMCLocation;
    case SD_CARD:
        return mSDLocation;
    case USB_STORAGE:
        return mUSBLocation;
    }
    if (supported)
        *supported = false;
    return kDefaultLocation;
}

QDir Fyldex::getStorageDir(eStorageType storage)
{
    return QDir(SysEnv::path(unitLocation(storage, nullptr)));
}

QString Fyldex::typeToMmcBlk(eStorageType storage)
{
    switch (storage) {
    case INTERNAL_MEMORY:
        return mMmcBlk;
    case SD_CARD:
        return mSdBlk;
    case USB_STORAGE:
        return mUsbBlk;
    }
    say("%s Unsupported storage type %s\n");
    return QString();
}

QString Fyldex::typeToMountPath(eStorageType storage)
{
    bool supported = false;
    unitLocation(storage, &supported);
    if (!supported) {
        say("%s Unsupported storage type %s\n");
        return QString();
    }
    return getStorageDir(storage).absolutePath().remove(QStringLiteral("DCIM"));
}

QString Fyldex::getDirPath(eStorageType storage, const QString &name)
{
    return QStringLiteral("%1/%2").arg(getStorageDir(storage).absolutePath(), name);
}

QFileInfoList Fyldex::getDirectoryContents(QDir folder, const QStringList &nameFilters, QDir::SortFlags sort)
{
    if (!folder.exists()) {
        say("%s directory %s doesn't exist %s\n", folder.absolutePath());
        return QFileInfoList();
    }
    folder.setFilter(QDir::Files | QDir::NoSymLinks);
    folder.setNameFilters(nameFilters);
    const QDir::SortFlags bare = sort & ~QDir::SortFlags(QDir::Reversed);
    if (bare != QDir::Time) {
        folder.setSorting(sort);
        return folder.entryInfoList();
    }
    return sortedByTime(folder.absolutePath(), { nameFilters }, sort.testFlag(QDir::Reversed)).first();
}

QFileInfoList Fyldex::getDirectoryContents(const QString &path, const QStringList &nameFilters,
                                           QDir::SortFlags sort)
{
    return getDirectoryContents(QDir(path), nameFilters, sort);
}

QString Fyldex::getFileExtension(eFileTypes fileType)
{
    switch (fileType) {
    case IMAGE:
    case PHOTO:
        return JPEG_FILE_EXT;
    case PNG_IMAGE:
        return PNG_FILE_EXT;
    case THUMBNAIL:
        return THUMB_FILE_EXT;
    case VIDEO:
    case RECORDING:
        return AVI_FILE_EXT;
    case MKV_VIDEO:
        return MKV_FILE_EXT;
    case AUDIO:
    case WAV_AUDIO:
        return WAV_FILE_EXT;
    default:
        return QString();
    }
}

eFileTypes Fyldex::getFileType(const QFileInfo &file)
{
    if (file.isDir())
        return FOLDER;
    const QString suffix = file.suffix();
    if (suffix == JPEG_FILE_EXT || suffix == PNG_FILE_EXT)
        return IMAGE;
    if (suffix == THUMB_FILE_EXT)
        return THUMBNAIL;
    if (suffix == AVI_FILE_EXT)
        return VIDEO;
    if (suffix == MKV_FILE_EXT)
        return MKV_VIDEO;
    if (suffix == WAV_FILE_EXT)
        return AUDIO;
    return UNKNOWN_FILE;
}

// ---- numbered folders and file names ----

QString Fyldex::getDirPath(eStorageType storage, int folderNumber)
{
    return QStringLiteral("%1/%2%3").arg(getStorageDir(storage).absolutePath()).arg(folderNumber).arg(mFolderSuffix);
}

QString Fyldex::getFilePath(eStorageType storage, int folderNumber, int fileNumber, const QString &extension)
{
    return QStringLiteral("%1/%2%3.%4")
            .arg(getDirPath(storage, folderNumber), DCF_FILE_PREFIX)
            .arg(fileNumber, 4, 10, QLatin1Char('0'))
            .arg(extension);
}

void Fyldex::createDCIMFolder(const QString &path)
{
    createFolder(path);
}

void Fyldex::createDCIMFolder(eStorageType storage, int folderNumber)
{
    if (!hasLocation(storage))
        return;
    createFolder(getDirPath(storage, folderNumber));
}

void Fyldex::deleteDCIMFolder(const QString &path)
{
    deleteFolder(path);
}

void Fyldex::deleteDCIMFolder(eStorageType storage, int folderNumber)
{
    deleteFolder(getDirPath(storage, folderNumber));
}

bool Fyldex::hasLocation(eStorageType storage)
{
    // An empty location would be the working directory of the program.
    return !unitLocation(storage, nullptr).isEmpty();
}

QFileInfoList Fyldex::getDCIMFolders(eStorageType storage)
{
    if (!hasLocation(storage))
        return QFileInfoList();
    const QDir root = getStorageDir(storage);
    makeRoot(root);
    // "." and ".." would pass the wildcard of an empty suffix.
    const QDir numbered(root.absolutePath(), QStringLiteral("*") + mFolderSuffix, QDir::Name,
                        QDir::Dirs | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    QFileInfoList folders = numbered.entryInfoList();
    if (folders.isEmpty()) {
        cardFolder(storage, numberedName(kFirstFolder));
        folders = numbered.entryInfoList();
    }
    return folders;
}

int Fyldex::getLastDirectoryNum(eStorageType storage)
{
    const QFileInfoList folders = getDCIMFolders(storage);
    for (int i = folders.size() - 1; i >= 0; --i) {
        bool ok = false;
        const int number = withoutSuffix(folders.at(i).fileName(), mFolderSuffix).toInt(&ok, 10);
        if (ok)
            return number;
        say("%s directory is not a number, continue to check remaining directories %s\n");
    }
    return kFirstFolder;
}

int Fyldex::getLastFileNum(eStorageType storage, int folderNumber)
{
    const QString path = getDirPath(storage, folderNumber);
    if (!QFileInfo(path).isDir()) {
        say("%s directory %s doesn't exist %s\n", QDir(path).absolutePath());
        return 0;
    }
    // The last name in name order that carries a number: the greatest such
    // name, found in one pass over the folder without sorting it.
    QString last;
    int lastNumber = 0;
    QStringList unreadable;
    QDirIterator it(path, QDir::Files | QDir::NoSymLinks);
    while (it.hasNext()) {
        it.next();
        if (!isCountedCapture(it.fileName()))
            continue;
        const QString name = it.fileName();
        bool ok = false;
        const int number = fileNumberOf(name, &ok);
        if (!ok) {
            unreadable << name;
        } else if (last.isNull() || last < name) {
            last = name;
            lastNumber = number;
        }
    }
    std::sort(unreadable.begin(), unreadable.end());
    for (int i = unreadable.size() - 1; i >= 0 && (last.isNull() || last < unreadable.at(i)); --i)
        say("%s problem finding the file number in this filename, continue to the next file %s\n");
    return lastNumber;
}

// The highest number the folder holds or ever gave out.
int Fyldex::lastGivenNum(eStorageType storage, int folderNumber)
{
    return qMax(getLastFileNum(storage, folderNumber), givenMark(getDirPath(storage, folderNumber)));
}

// Keeps the number of a name handed out for a counted capture in its folder's mark.
void Fyldex::noteGiven(const QString &name)
{
    const QFileInfo file(name);
    if (name.isEmpty() || !isCountedCapture(file.fileName()))
        return;
    bool ok = false;
    const int number = fileNumberOf(file.fileName(), &ok);
    const QString folder = file.absolutePath();
    if (!ok || number <= givenMark(folder))
        return;
    if (!writeGivenMark(folder, number))
        say("%s could not keep the last given number in %s %s\n", folder);
}

int Fyldex::getNextFileNum(eStorageType storage)
{
    const int folder = getLastDirectoryNum(storage);
    const int last = lastGivenNum(storage, folder);
    if (last != kLastFile)
        return last + 1;
    // A four-digit folder would sort before the others and count as an album.
    if (folder < kLastFolder)
        cardFolder(storage, numberedName(folder + 1));
    return 1;
}

QString Fyldex::getNextFileName(eStorageType storage, eFileTypes fileType)
{
    if (!hasLocation(storage)) {
        say("%s no location for this storage, no file name %s\n");
        return QString();
    }
    const QDir root = getStorageDir(storage);
    makeRoot(root);
    const int waitMs = SysEnv::msec("NUMBERING_LOCK_MS", kNumberingLockMs);
    qint64 waited = 0;
    const int lock = lockNumbering(root.absolutePath(), waitMs, &waited);
    if (lock == kLockBusy) {
        say("%s numbering refused: the lock on %s is held elsewhere, no file name %s\n",
            QStringLiteral("%1 (waited %2 ms)").arg(root.absolutePath()).arg(waited));
        return QString();
    }
    const auto unlock = qScopeGuard([lock] {
        if (lock >= 0)
            ::close(lock);
    });
    const int number = getNextFileNum(storage);
    const int folder = getLastDirectoryNum(storage);
    const QString extension = getFileExtension(fileType);
    QString name = cardFolder(storage, numberedName(folder)).isEmpty() ? QString()
                                                                       : getFilePath(storage, folder, number, extension);
    // A full last folder that got no successor (999, or one that could not be
    // made) would start again at 1 in the same folder.
    const bool full = number == 1 && lastGivenNum(storage, folder) == kLastFile;
    if (full || name.isEmpty() || !isFreeFor(name, extension))
        name = findFreeName(storage, folder, full ? kLastFile : number, extension);
    noteGiven(name);
    return name;
}

// The name the numbering gives is taken (an uncounted thumbnail, a foreign
// file), its folder is full or is no real folder: go on upwards in the last
// folder, then through the numbered folders after it and round to the first.
QString Fyldex::findFreeName(eStorageType storage, int lastFolder, int lastNumber, const QString &extension)
{
    QString name = freeName(storage, lastFolder, lastNumber + 1, extension);
    for (int folder = qMax(kFirstFolder, lastFolder + 1); name.isEmpty() && folder <= kLastFolder; ++folder)
        name = freeName(storage, folder, -1, extension);
    for (int folder = kFirstFolder; name.isEmpty() && folder < qMin(lastFolder, kLastFolder + 1); ++folder)
        name = freeName(storage, folder, -1, extension);
    if (name.isEmpty())
        say("%s no free file name left in %s %s\n", getStorageDir(storage).absolutePath());
    return name;
}

// The first free name in a numbered folder from firstNumber on, or (with -1)
// after its last counted file; empty when the folder is none.
QString Fyldex::freeName(eStorageType storage, int folderNumber, int firstNumber, const QString &extension)
{
    if (cardFolder(storage, numberedName(folderNumber)).isEmpty())
        return QString();
    if (firstNumber < 0)
        firstNumber = lastGivenNum(storage, folderNumber) + 1;
    for (int number = qMax(1, firstNumber); number <= kLastFile; ++number) {
        const QString name = getFilePath(storage, folderNumber, number, extension);
        if (isFreeFor(name, extension))
            return name;
    }
    return QString();
}

QString Fyldex::numberedName(int folderNumber)
{
    return QString::number(folderNumber) + mFolderSuffix;
}

// Every file the library names or writes in a folder below the storage root
// (a capture, its folder's mark, a copy) goes through here, so it lands where
// the listings look: in a real folder directly below the root, made when
// missing. A link at the name (to a folder elsewhere, or to another folder of
// the card) or anything else that is no folder is none: empty.
QString Fyldex::cardFolder(eStorageType storage, const QString &name)
{
    if (!hasLocation(storage) || name.isEmpty())
        return QString();
    const QString path = getDirPath(storage, name);
    if (!isTaken(path))
        createFolder(path);
    const QFileInfo folder(path);
    if (folder.isSymLink() || !folder.isDir())
        return QString();
    return path;
}

int Fyldex::getMediaFileCount(const QDir &folder)
{
    if (!folder.exists()) {
        say("%s %s doesn't exist %s\n", folder.absolutePath());
        return 0;
    }
    return QDir(folder.absolutePath()).entryList(countedFilters(), QDir::Files | QDir::NoSymLinks | QDir::NoDot | QDir::NoDotDot,
                             QDir::Unsorted).size();
}

int Fyldex::getMediaFileCount(eStorageType storage)
{
    int count = 0;
    for (const QFileInfo &folder : getDCIMFolders(storage))
        count += getMediaFileCount(QDir(folder.absoluteFilePath()));
    return count;
}

// ---- listings, albums and file records ----

QFileInfoList Fyldex::getFolders(eStorageType storage, eDIRECTORY_FILTER filter)
{
    if (filter == DCIM_FOLDERS)
        return getDCIMFolders(storage);
    if (!hasLocation(storage))
        return QFileInfoList();
    const QDir root = getStorageDir(storage);
    makeRoot(root);
    QFileInfoList folders = QDir(root.absolutePath(), QString(), QDir::Name,
                                 QDir::Dirs | QDir::NoSymLinks | QDir::NoDot | QDir::NoDotDot)
                                    .entryInfoList();
    if (filter == ALBUM_FOLDERS) {
        const QRegularExpression numbered(QStringLiteral("^[0-9]{3}%1$").arg(mFolderSuffix));
        folders.erase(std::remove_if(folders.begin(), folders.end(),
                                     [&numbered](const QFileInfo &folder) {
                                         return numbered.match(folder.fileName()).hasMatch();
                                     }),
                      folders.end());
    }
    return folders;
}

QFileInfoList Fyldex::getDirectoryContents(eStorageType storage, const QStringList &nameFilters,
                                           eDIRECTORY_FILTER filter)
{
    if (!hasLocation(storage))
        return QFileInfoList();
    QFileInfoList files;
    for (const QFileInfo &folder : getFolders(storage, filter))
        files += getDirectoryContents(folder.absoluteFilePath(), nameFilters, kOldestFirst);
    return files;
}

QFileInfoList Fyldex::getDirectoryContents(eStorageType storage, eDIRECTORY_FILTER filter)
{
    return getDirectoryContents(storage, QStringList(), filter);
}

// The image list's passes in their order: JPEG photos (and the recordings'
// pictures) of every folder, then the PNG pictures of every folder.
QList<QStringList> Fyldex::imagePasses(bool withThumbnails)
{
    QStringList jpeg { JPEG_FILE_EXT_FILTER };
    if (withThumbnails)
        jpeg << THUMB_FILE_EXT_FILTER;
    return { jpeg, { PNG_FILE_EXT_FILTER } };
}

// Both passes from one read of each folder: every JPEG (and thumbnail) of
// every folder, then every PNG.
QFileInfoList Fyldex::getImageList(eStorageType storage, bool withThumbnails, eDIRECTORY_FILTER filter)
{
    if (!hasLocation(storage))
        return QFileInfoList();
    const QList<QStringList> passes = imagePasses(withThumbnails);
    QVector<QFileInfoList> lists(passes.size());
    for (const QFileInfo &folder : getFolders(storage, filter)) {
        const QVector<QFileInfoList> found = oldestFirst(folder.absoluteFilePath(), passes);
        for (int pass = 0; pass < passes.size(); ++pass)
            lists[pass] += found.at(pass);
    }
    QFileInfoList files;
    for (const QFileInfoList &list : qAsConst(lists))
        files += list;
    return files;
}

// The list's end lies in the last pass's last folders: every folder's names
// are counted in one read, and only the folders that hold the newest entries
// are listed and sorted.
QFileInfoList Fyldex::getNewestImages(eStorageType storage, bool withThumbnails, eDIRECTORY_FILTER filter, int count,
                                      int *total)
{
    const QList<QStringList> passes = imagePasses(withThumbnails);
    const QFileInfoList folders = hasLocation(storage) ? getFolders(storage, filter) : QFileInfoList();
    QVector<QVector<int>> tallies;
    int listed = 0;
    for (const QFileInfo &folder : folders) {
        tallies << NameTally::count(folder.absoluteFilePath(), passes);
        listed += std::accumulate(tallies.last().cbegin(), tallies.last().cend(), 0);
    }
    if (total)
        *total = listed;
    QFileInfoList newest;
    for (int pass = passes.size() - 1; pass >= 0; --pass) {
        for (int f = folders.size() - 1; f >= 0 && newest.size() < count; --f) {
            if (tallies.at(f).at(pass) == 0)
                continue;
            const QFileInfoList files = getDirectoryContents(folders.at(f).absoluteFilePath(), passes.at(pass), kOldestFirst);
            for (int i = files.size() - 1; i >= 0 && newest.size() < count; --i)
                newest.append(files.at(i));
        }
    }
    return newest;
}

QFileInfoList Fyldex::getAlbumMedia(const QString &folderPath)
{
    return getDirectoryContents(folderPath, { JPEG_FILE_EXT_FILTER, PNG_FILE_EXT_FILTER, THUMB_FILE_EXT_FILTER },
                                kOldestFirst);
}

// The tile's rule: the name filters ignore case, this does not, so a
// "DCF_0001.THUMB" shows (and counts) as a picture.
bool Fyldex::isRecordingThumb(const QFileInfo &file)
{
    return file.suffix() == THUMB_FILE_EXT;
}

tMediaCount Fyldex::countAlbumMedia(const QString &folderPath)
{
    tMediaCount count;
    for (const QFileInfo &file : getAlbumMedia(folderPath)) {
        if (isRecordingThumb(file))
            ++count.recordings;
        else
            ++count.photos;
    }
    return count;
}

QFileInfoList Fyldex::getVideoList(eStorageType storage, eDIRECTORY_FILTER filter)
{
    return getDirectoryContents(storage, { AVI_FILE_EXT_FILTER, MKV_FILE_EXT_FILTER }, filter);
}

QFileInfoList Fyldex::getAudioList(eStorageType storage, eDIRECTORY_FILTER filter)
{
    return getDirectoryContents(storage, { WAV_FILE_EXT_FILTER }, filter);
}

QJsonArray Fyldex::getJsonFileList(eStorageType storage, const QFileInfoList &files)
{
    bool supported = false;
    unitLocation(storage, &supported);
    if (!supported)
        return QJsonArray();
    const QString prefix = getStorageDir(storage).absolutePath() + QLatin1Char('/');
    QJsonArray records;
    for (const QFileInfo &file : files) {
        const QDateTime created = FYLDEX_REPORT::creationTime(file);
        QJsonObject record;
        record.insert(QStringLiteral("moddate"), created.date().toString(QStringLiteral("yyyy-MM-dd")));
        record.insert(QStringLiteral("modtime"), created.time().toString(Qt::TextDate));
        record.insert(QStringLiteral("type"), static_cast<int>(getFileType(file)));
        record.insert(QStringLiteral("filename"), file.absoluteFilePath().remove(prefix));
        record.insert(QStringLiteral("size"), QStringLiteral("0x") + QString::number(file.size(), 16));
        records.append(record);
    }
    return records;
}

QJsonArray Fyldex::getJSONDirectoryContents(eStorageType storage)
{
    return getJsonFileList(storage, getDirectoryContents(storage, DCIM_FOLDERS));
}

QJsonArray Fyldex::getJSONDirectoryContents(eStorageType storage, const QStringList &nameFilters)
{
    return getJsonFileList(storage, getDirectoryContents(storage, nameFilters, DCIM_FOLDERS));
}

QJsonArray Fyldex::getJSONImageList(eStorageType storage, bool withThumbnails)
{
    return getJsonFileList(storage, getImageList(storage, withThumbnails, DCIM_FOLDERS));
}

QJsonArray Fyldex::getJSONVideoList(eStorageType storage)
{
    return getJsonFileList(storage, getVideoList(storage, DCIM_FOLDERS));
}

QJsonArray Fyldex::getJSONAudioList(eStorageType storage)
{
    return getJsonFileList(storage, getAudioList(storage, DCIM_FOLDERS));
}

// ---- folder and file operations ----

// A folder directly below the storage root, and nothing that reaches out of it.
bool Fyldex::isPlainFolderName(const QString &name)
{
    const bool plain = !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1String(".."))
            && !name.startsWith(QLatin1Char('.')) && !name.contains(QChar(0));
    if (!plain)
        say("%s folder name %s refused %s\n", name);
    return plain;
}

void Fyldex::createFolder(const QString &path)
{
    if (!path.isEmpty())
        QDir().mkpath(path);
}

void Fyldex::createFolder(eStorageType storage, const QString &name)
{
    if (hasLocation(storage) && isPlainFolderName(name))
        createFolder(getDirPath(storage, name));
}

void Fyldex::deleteFolder(const QString &path)
{
    // An empty path would be the working directory.
    if (!path.isEmpty())
        QDir(path).removeRecursively();
}

void Fyldex::deleteFolder(eStorageType storage, const QString &name)
{
    if (isPlainFolderName(name))
        deleteFolder(getDirPath(storage, name));
}

void Fyldex::deleteFile(const QString &path)
{
    QFile::remove(path);
}

// The album a copy goes to, made when missing; empty for a refused name.
QString Fyldex::targetFolder(eStorageType storage, const QString &folderName)
{
    if (!hasLocation(storage) || !isPlainFolderName(folderName))
        return QString();
    const QString path = cardFolder(storage, folderName);
    if (path.isEmpty())
        say("%s %s is no folder of the card, nothing copied %s\n", getDirPath(storage, folderName));
    return path;
}

void Fyldex::copyToFolder(const QStringList &sources, eStorageType storage, const QString &folderName)
{
    const QString folderPath = targetFolder(storage, folderName);
    if (folderPath.isEmpty())
        return;
    for (const QStringList &group : nameGroups(sources))
        copyGroup(group, folderPath);
}

void Fyldex::moveToFolder(const QStringList &sources, eStorageType storage, const QString &folderName)
{
    const QString folderPath = targetFolder(storage, folderName);
    if (folderPath.isEmpty())
        return;
    QVector<tCopy> copied;
    for (const QStringList &group : nameGroups(sources))
        copied += copyGroup(group, folderPath);
    for (const tCopy &copy : qAsConst(copied)) {
        if (isWholeCopy(copy.first, copy.second))
            QFile::remove(copy.first);
        else
            say("%s copy of %s is not there whole, the source is kept %s\n", copy.first);
    }
}

// A recording's thumbnail and video share their name: sources of one folder
// with the same name before the first dot travel together, in given order.
QList<QStringList> Fyldex::nameGroups(const QStringList &sources)
{
    QList<QStringList> groups;
    QStringList keys;
    for (const QString &source : sources) {
        if (source.isEmpty())
            continue;
        const QFileInfo file(source);
        const QString key = file.path() + QLatin1Char('/') + file.fileName().split(QLatin1Char('.')).first();
        const int at = keys.indexOf(key);
        if (at < 0) {
            keys << key;
            groups << QStringList { source };
        } else {
            groups[at] << source;
        }
    }
    return groups;
}

// The names the files take in the folder: their own when all are free,
// otherwise the first number that is free for every one of them; empty
// when there is none. Members that would share a numbered name (same base,
// same extension) are numbered one by one instead.
QStringList Fyldex::freeTargets(const QStringList &sources, const QString &folderPath)
{
    QStringList targets;
    for (const QString &source : sources)
        targets << QStringLiteral("%1/%2").arg(folderPath, QFileInfo(source).fileName());
    const auto allFree = [](const QStringList &paths) {
        return std::none_of(paths.cbegin(), paths.cend(), [](const QString &path) { return isTaken(path); });
    };
    if (allFree(targets))
        return targets;
    if (numberedTargets(sources, folderPath, 1).removeDuplicates() > 0)
        return oneByOneTargets(sources, folderPath);
    for (int i = 1; i <= kMaxCopyNumber; ++i) {
        targets = numberedTargets(sources, folderPath, i);
        if (allFree(targets))
            return targets;
    }
    return QStringList();
}

// "<folder>/<base>_<number>.<extension>" of each source: the base is the name
// before its first dot, the extension the piece after its last.
QStringList Fyldex::numberedTargets(const QStringList &sources, const QString &folderPath, int number)
{
    QStringList targets;
    for (const QString &source : sources) {
        const QStringList pieces = QFileInfo(source).fileName().split(QLatin1Char('.'));
        targets << QStringLiteral("%1/%2_%3.%4").arg(folderPath, pieces.first()).arg(number).arg(pieces.last());
    }
    return targets;
}

// Each source its own name, or its first free number, never one already
// given to a source before it; empty when one of them finds none.
QStringList Fyldex::oneByOneTargets(const QStringList &sources, const QString &folderPath)
{
    QStringList targets;
    for (const QString &source : sources) {
        const auto isFree = [&targets](const QString &path) { return !isTaken(path) && !targets.contains(path); };
        QString target = QStringLiteral("%1/%2").arg(folderPath, QFileInfo(source).fileName());
        for (int i = 1; !isFree(target) && i <= kMaxCopyNumber + 1; ++i)
            target = i <= kMaxCopyNumber ? numberedTargets({ source }, folderPath, i).first() : QString();
        if (target.isEmpty())
            return QStringList();
        targets << target;
    }
    return targets;
}

// A copy is written under a hidden name that no listing shows and takes its
// own name only once it is whole, so a copy cut short (the program killed
// meanwhile) is never listed: "<folder>/.<name>.vald-part".
QString Fyldex::partialPath(const QString &target)
{
    return TransferFile::tempPath(target);
}

// Something is in the way of a new file: a file, a folder or even a dangling link.
bool Fyldex::isTaken(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

void Fyldex::removeCutCopies(eStorageType storage)
{
    if (!hasLocation(storage))
        return;
    const QDir root = getStorageDir(storage);
    if (!root.exists())
        return;
    const QFileInfoList folders = QDir(root.absolutePath(), QString(), QDir::Name,
                                       QDir::Dirs | QDir::NoSymLinks | QDir::NoDotAndDotDot)
                                          .entryInfoList();
    for (const QFileInfo &folder : folders) {
        for (const QString &leftover : TransferFile::removeLeftovers(folder.absoluteFilePath()))
            say("%s removed %s, a copy cut short %s\n", leftover);
    }
}

// Copies files that belong together under one free name: all of them or,
// when one fails, none. Gives each source that arrived whole with its copy.
QVector<Fyldex::tCopy> Fyldex::copyGroup(const QStringList &group, const QString &folderPath)
{
    QStringList present;
    for (const QString &source : group) {
        if (QFileInfo(source).isFile())
            present << source;
        else
            say("%s %s doesn't exist %s\n", source);
    }
    if (present.isEmpty())
        return QVector<tCopy>();
    const QStringList targets = freeTargets(present, folderPath);
    if (targets.isEmpty()) {
        for (const QString &source : qAsConst(present))
            say("%s no free name for %s, not copied %s\n", source);
        return QVector<tCopy>();
    }
    // Each copy held as being written until it has its name: no removal of
    // leftovers, by either program, takes it meanwhile.
    QVector<int> held;
    const auto release = qScopeGuard([&held] {
        for (const int fd : qAsConst(held))
            ::close(fd);
    });
    QVector<tCopy> copied;
    for (int i = 0; i < present.size(); ++i) {
        const int fd = copyOne(present.at(i), partialPath(targets.at(i)));
        if (fd >= 0) {
            held << fd;
            copied << tCopy(present.at(i), targets.at(i));
            continue;
        }
        for (const tCopy &done : qAsConst(copied))
            QFile::remove(partialPath(done.second));
        return QVector<tCopy>();
    }
    return nameCopies(copied);
}

// Gives whole copies their own names, a recording's thumbnail last: the
// gallery lists a recording by it, so its video is there first. A name taken
// meanwhile takes back the whole group (a rename never replaces a file).
QVector<Fyldex::tCopy> Fyldex::nameCopies(QVector<tCopy> copies)
{
    std::stable_partition(copies.begin(), copies.end(), [](const tCopy &copy) {
        return QFileInfo(copy.second).suffix() != THUMB_FILE_EXT;
    });
    for (int i = 0; i < copies.size(); ++i) {
        if (QFile::rename(partialPath(copies.at(i).second), copies.at(i).second))
            continue;
        say("%s %s was taken meanwhile, not copied %s\n", copies.at(i).second);
        for (int j = 0; j < copies.size(); ++j)
            QFile::remove(j < i ? copies.at(j).second : partialPath(copies.at(j).second));
        return QVector<tCopy>();
    }
    return copies;
}

// The copy is a file of the source's size (a FAT card keeps times too
// coarsely to compare them).
bool Fyldex::isWholeCopy(const QString &source, const QString &target)
{
    const QFileInfo from(source);
    const QFileInfo to(target);
    return from.isFile() && to.isFile() && !to.isSymLink() && to.size() == from.size();
}

// Copies one file to a free target, made new and held as being written;
// gives the descriptor that holds it (the caller closes it) only when the
// whole file arrived, else -1.
int Fyldex::copyOne(const QString &source, const QString &target)
{
    const QFileInfo from(source);
    // A leftover of an earlier copy under that name is not followed.
    const int fd = TransferFile::createHeld(target);
    if (fd < 0) {
        if (isTaken(target))
            say("%s %s is in the way, not copied %s\n", target);
        else
            say("%s copy of %s failed, the source is kept %s\n", source);
        return -1;
    }
    QString output, errors;
    const qint8 status = execCmdLine(QStringLiteral("cp"), { QStringLiteral("-p"), from.absoluteFilePath(), target },
                                     output, errors, -1);
    if (status == 0 && isWholeCopy(source, target))
        return fd;
    // A card that filled up leaves a piece of the file behind.
    if (isTaken(target))
        QFile::remove(target);
    ::close(fd);
    say("%s copy of %s failed, the source is kept %s\n", source);
    return -1;
}

qint8 Fyldex::execCmdLine(const QString &command, const QStringList &arguments, QString &output,
                          QString &errorOutput, int timeoutMs)
{
    return runProgram(command, arguments, QProcessEnvironment(), output, errorOutput, timeoutMs);
}

// ---- storage space and presence ----

bool Fyldex::isMounted(eStorageType storage)
{
    const QString block = typeToMmcBlk(storage);
    if (block.isEmpty())
        return false;
    QFile partitions(SysEnv::path(QStringLiteral("/proc/partitions")));
    if (!partitions.open(QIODevice::ReadOnly))
        return false;
    const QStringList lines = QString::fromUtf8(partitions.readAll()).split(QLatin1Char('\n'));
    return std::any_of(lines.cbegin(), lines.cend(), [&block](const QString &line) { return line.contains(block); });
}

// One column of df's answer for the storage's mount point, in 1024-byte
// blocks read as bytes; 0 when it cannot be had.
qint64 Fyldex::dfBlocks(eStorageType storage, int field, const QString &header, bool lowerCase)
{
    if (!isMounted(storage))
        return 0;
    // df is given the unit's own path; a simulation's df finds it under its root.
    const QString mountPath = QDir(unitLocation(storage, nullptr)).absolutePath().remove(QStringLiteral("DCIM"));
    QProcessEnvironment cLocale;
    cLocale.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    QString output, errors;
    if (runProgram(QStringLiteral("df"), { mountPath }, cLocale, output, errors, -1) != 0)
        return 0;
    static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
    QString column;
    for (const QString &line : output.split(QLatin1Char('\n'))) {
        QStringList fields = line.split(blanks);
        fields.removeAll(QString());
        column += fields.value(field) + QLatin1Char('\n');
    }
    if (lowerCase)
        column = column.toLower();
    column.remove(header).remove(QLatin1Char('\n'));
    bool ok = false;
    const int blocks = column.toInt(&ok, 10);
    return ok ? qint64(blocks) * 1024 : 0;
}

qint64 Fyldex::getRemainingBytes(eStorageType storage)
{
    return dfBlocks(storage, 3, QStringLiteral("available"), true);
}

qint64 Fyldex::getStorageSize(eStorageType storage)
{
    return dfBlocks(storage, 1, QStringLiteral("1K-blocks"), false);
}

int Fyldex::getRemainingPercent(eStorageType storage)
{
    if (!isMounted(storage))
        return 0;
    const float free = static_cast<float>(getRemainingBytes(storage));
    const float total = static_cast<float>(getStorageSize(storage));
    if (free > total || total == 0.0f)
        return 0;
    return static_cast<int>(std::roundf(free / total * 100.0f));
}

qint64 Fyldex::getUsedBytes(eStorageType storage)
{
    if (!isMounted(storage))
        return 0;
    const float free = static_cast<float>(getRemainingBytes(storage));
    const float total = static_cast<float>(getStorageSize(storage));
    if (free > total)
        return 0;
    return static_cast<qint64>(total - free);
}

// ---- metadata ----

void Fyldex::getMetadata(const QFileInfo &file, Metadata &record)
{
    record.set(getFileType(file), file);
}
