#ifndef FILEMODES_H
#define FILEMODES_H

#include <QString>

// Modes of what an update installs: never set-id, never writable by group
// or others, whatever the package says; folders stay the owner's to enter.
class FileModes
{
public:
    // The mode a file or folder of an update may have.
    static unsigned safeMode(unsigned mode, bool isDir);
    // Applies it to one file or folder (not through a link). False on a
    // link or a special file.
    static bool settle(const QString &path);
    // Applies it below a folder; false when it holds a link or a special
    // file (they are left as they are).
    static bool settleTree(const QString &dir);
};

#endif // FILEMODES_H
