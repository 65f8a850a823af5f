/*
 * Ends the hold on an update package: removes the file when asked and when the path still names
 * the file held, logs why it stays otherwise, and lets go of it in either case.
 */
#include "HeldPackage.h"

#include <QDebug>

#include <cerrno>

HeldPackage HeldPackage::duplicate(int fd)
{
    HeldPackage held;
    held.mFile = HeldFile::duplicate(fd);
    return held;
}

void HeldPackage::end(const QString &path, bool remove)
{
    if (remove) {
        switch (mFile.removeIfNamedBy(path)) {
        case HeldFile::NOT_THERE:
            qWarning() << "error removing :" << path << "errno =" << ENOENT;
            break;
        case HeldFile::ANOTHER_FILE:
            qWarning() << "package left in place: its path names another file by now:" << path;
            break;
        case HeldFile::CHANGED:
            qWarning() << "package left in place: written into since it was read:" << path;
            break;
        case HeldFile::FAILED:
            qWarning() << "error removing :" << path << "errno =" << errno;
            break;
        case HeldFile::REMOVED:
        // Without a hold there was nothing to remove, so this passes as quietly as a removal.
        case HeldFile::NOT_HELD:
            break;
        }
    }
    // Only now may the package's inode go to another file.
    mFile.release();
}
