#include "TransferFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Only the unit's writers name a file so.
const QString kPartEnding = QStringLiteral(".vald-part");

// The whole file, whatever its length.
struct flock wholeFile(short type)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    return lock;
}

}

QString TransferFile::tempPath(const QString &target)
{
    const QFileInfo info(target);
    return info.path() + QStringLiteral("/.") + info.fileName() + kPartEnding;
}

bool TransferFile::isTempName(const QString &fileName)
{
    return fileName.startsWith(QLatin1Char('.')) && fileName.endsWith(kPartEnding);
}

// No two live threads share a process and thread id.
QString TransferFile::ownTempPath(const QString &target)
{
    const QFileInfo info(target);
    return QStringLiteral("%1/.%2.%3-%4%5")
            .arg(info.path(), info.fileName())
            .arg(qint64(::getpid()))
            .arg(qint64(::gettid()))
            .arg(kPartEnding);
}

int TransferFile::createHeld(const QString &path, mode_t mode)
{
    const QByteArray native = QFile::encodeName(path);
    // A file another writer holds is never taken from it.
    if (isHeld(path)) {
        errno = EBUSY;
        return -1;
    }
    // One a cut-short write left; a link there goes, not what it names.
    if (::unlink(native.constData()) != 0 && errno != ENOENT)
        return -1;
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0 && !markWriting(fd)) {
        const int error = errno;
        ::close(fd);
        ::unlink(native.constData());
        errno = error;
        return -1;
    }
    return fd;
}

bool TransferFile::writeHeld(const QString &path, const QByteArray &content, bool sync,
                             const std::function<bool(const QByteArray &)> &place, mode_t mode)
{
    const int fd = createHeld(path, mode);
    if (fd < 0)
        return false;
    const QByteArray native = QFile::encodeName(path);
    const bool placed = writeAll(fd, content.constData(), content.size()) && (!sync || ::fsync(fd) == 0)
            && place(native);
    const int error = errno;
    if (!placed)
        ::unlink(native.constData());
    ::close(fd);
    errno = error;
    return placed;
}

// An open-file-description lock: held per open file, not per process, so it
// also shows to a test from another descriptor of the same process, and
// closing some other descriptor of the file does not drop it.
bool TransferFile::markWriting(int fd)
{
    struct flock lock = wholeFile(F_WRLCK);
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

bool TransferFile::markWritten(int fd)
{
    struct flock lock = wholeFile(F_UNLCK);
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

bool TransferFile::isBeingWritten(const QString &target)
{
    return isHeld(tempPath(target));
}

// Only asks: the test takes no lock, so it never holds up a writer. Opened
// without following a link and without waiting on a pipe.
bool TransferFile::isHeld(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // There but not readable here: it cannot be told from a write under
        // way, so it is taken for one.
        return errno == EACCES;
    }
    struct stat st {};
    struct flock lock = wholeFile(F_WRLCK);
    const bool held = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::fcntl(fd, F_OFD_GETLK, &lock) == 0
            && lock.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

namespace {

// All of size bytes through read or write, whatever each call takes; an
// early end of the file counts as a failure.
template <typename tData, typename tOp>
bool whole(tOp op, tData *data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = op(data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

}

bool TransferFile::writeAll(int fd, const char *data, qint64 size)
{
    return whole([fd](const char *d, size_t n) { return ::write(fd, d, n); }, data, size);
}

bool TransferFile::readAll(int fd, char *data, qint64 size)
{
    return whole([fd](char *d, size_t n) { return ::read(fd, d, n); }, data, size);
}

QStringList TransferFile::removeLeftovers(const QString &folder)
{
    QStringList removed;
    const QDir dir(folder, QStringLiteral("*") + kPartEnding, QDir::Unsorted,
                   QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive);
    for (const QFileInfo &leftover : dir.entryInfoList()) {
        const QString path = leftover.absoluteFilePath();
        if (isTempName(leftover.fileName()) && !isHeld(path) && QFile::remove(path))
            removed << path;
    }
    return removed;
}
