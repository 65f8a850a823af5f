#ifndef MOUNTTABLE_H
#define MOUNTTABLE_H

#include <QString>

// The kernel's table of mounted file systems (/proc/mounts).
class MountTable
{
public:
    // True when a file system is mounted at the unit path. When the table
    // cannot be read the answer is true: the caller's own command or open
    // then tells.
    static bool isMountPoint(const QString &unitPath);
};

#endif // MOUNTTABLE_H
