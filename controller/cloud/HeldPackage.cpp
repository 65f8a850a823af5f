#include "HeldPackage.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

HeldPackage HeldPackage::duplicate(int fd)
{
    HeldPackage held;
    held.mFd = fd >= 0 ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
    return held;
}

HeldPackage::~HeldPackage()
{
    close();
}

HeldPackage::HeldPackage(HeldPackage &&other) noexcept
    : mFd(other.mFd)
{
    other.mFd = -1;
}

HeldPackage &HeldPackage::operator=(HeldPackage &&other) noexcept
{
    if (this != &other) {
        close();
        mFd = other.mFd;
        other.mFd = -1;
    }
    return *this;
}

void HeldPackage::close()
{
    if (mFd >= 0)
        ::close(mFd);
    mFd = -1;
}

bool HeldPackage::isNamedBy(const QString &path) const
{
    struct stat held {};
    struct stat named {};
    return mFd >= 0 && ::fstat(mFd, &held) == 0 && ::lstat(QFile::encodeName(path).constData(), &named) == 0
            && held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

void HeldPackage::end(const QString &path, bool remove)
{
    if (remove && isHeld()) {
        if (!QFile::exists(path) && !QFileInfo(path).isSymLink())
            qWarning() << "error removing :" << path << "errno =" << ENOENT;
        else if (!isNamedBy(path))
            qWarning() << "package left in place: its path names another file by now:" << path;
        else if (::unlink(QFile::encodeName(path).constData()) != 0)
            qWarning() << "error removing :" << path << "errno =" << errno;
    }
    // Only now may the package's inode go to another file.
    close();
}
