/*
 * Holds a duplicate descriptor on a file and tells by device and inode whether a path still names
 * that file. removeIfNamedBy() compares the identity first and then, if a digest was set, lets
 * contentVerdict() hash the content again before it unlinks. Moving hands the descriptor and the
 * digest on together, and release() drops both.
 */
#include "HeldFile.h"
#include "Sha256.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

HeldFile HeldFile::duplicate(int fd)
{
    HeldFile held;
    // A negative fd or a failed duplication leaves -1, which the other methods treat as nothing
    // held.
    held.mFd = fd >= 0 ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
    return held;
}

HeldFile::~HeldFile()
{
    release();
}

HeldFile::HeldFile(HeldFile &&other) noexcept
    : mFd(other.mFd)
    , mCheckedSha256(std::move(other.mCheckedSha256))
{
    // Otherwise both destructors would close the same descriptor number, which might belong to
    // another file by then.
    other.mFd = -1;
    other.mCheckedSha256.clear();
}

HeldFile &HeldFile::operator=(HeldFile &&other) noexcept
{
    // On self-assignment release() would close the descriptor before it is taken over.
    if (this != &other) {
        release();
        mFd = other.mFd;
        mCheckedSha256 = std::move(other.mCheckedSha256);
        other.mFd = -1;
        other.mCheckedSha256.clear();
    }
    return *this;
}

void HeldFile::release()
{
    if (mFd >= 0)
        ::close(mFd);
    mFd = -1;
    mCheckedSha256.clear();
}

namespace {

bool sameFile(int fd, const struct stat &named)
{
    struct stat held {};
    return ::fstat(fd, &held) == 0 && held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

}

HeldFile::tIdentity HeldFile::identity() const
{
    struct stat held {};
    if (mFd < 0 || ::fstat(mFd, &held) != 0)
        return tIdentity();
    return { held.st_dev, held.st_ino };
}

bool HeldFile::isOpenOn(int fd, const tIdentity &file)
{
    struct stat named {};
    named.st_dev = file.device;
    named.st_ino = file.inode;
    // Inode 0 is the default tIdentity, so an identity taken from an empty hold matches no
    // descriptor.
    return fd >= 0 && file.inode != 0 && sameFile(fd, named);
}

bool HeldFile::isNamedBy(const QString &path) const
{
    struct stat named {};
    return mFd >= 0 && ::lstat(QFile::encodeName(path).constData(), &named) == 0 && sameFile(mFd, named);
}

HeldFile::eRemoval HeldFile::removeIfNamedBy(const QString &path) const
{
    if (mFd < 0)
        return NOT_HELD;
    const QByteArray native = QFile::encodeName(path);
    struct stat named {};
    if (::lstat(native.constData(), &named) != 0)
        return errno == ENOENT ? NOT_THERE : FAILED;
    if (!sameFile(mFd, named))
        return ANOTHER_FILE;
    // Without a digest the identity alone decides.
    if (!mCheckedSha256.isEmpty()) {
        const eRemoval verdict = contentVerdict(native);
        if (verdict != REMOVED)
            return verdict;
    }
    return ::unlink(native.constData()) == 0 ? REMOVED : FAILED;
}

// Read through the path (the hold may be write-only), from the very file
// held: the removal goes on (REMOVED) only when it still has the content
// checked.
HeldFile::eRemoval HeldFile::contentVerdict(const QByteArray &path) const
{
    // O_NONBLOCK keeps the open from waiting on a FIFO that took the path; O_NOFOLLOW makes a
    // symbolic link there fail.
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? NOT_THERE : FAILED;
    struct stat named {};
    eRemoval verdict = ANOTHER_FILE;
    // Compared again, because the path may name another file since the caller's lstat().
    if (::fstat(fd, &named) == 0 && sameFile(mFd, named)) {
        const QByteArray sha256 = Sha256::ofFile(fd);
        verdict = sha256.isEmpty() ? FAILED : sha256 == mCheckedSha256 ? REMOVED : CHANGED;
    }
    // close() may overwrite errno, which the caller reads after FAILED.
    const int error = errno;
    ::close(fd);
    errno = error;
    return verdict;
}
