#include "HeldFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

HeldFile HeldFile::duplicate(int fd)
{
    HeldFile held;
    held.mFd = fd >= 0 ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
    return held;
}

HeldFile::~HeldFile()
{
    release();
}

HeldFile::HeldFile(HeldFile &&other) noexcept
    : mFd(other.mFd)
{
    other.mFd = -1;
}

HeldFile &HeldFile::operator=(HeldFile &&other) noexcept
{
    if (this != &other) {
        release();
        mFd = other.mFd;
        other.mFd = -1;
    }
    return *this;
}

void HeldFile::release()
{
    if (mFd >= 0)
        ::close(mFd);
    mFd = -1;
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
    return ::unlink(native.constData()) == 0 ? REMOVED : FAILED;
}
