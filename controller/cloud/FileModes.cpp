/*
 * Narrows the modes of files and folders on disk, one path or a whole tree, with safeMode() as the
 * single rule.
 */
#include "FileModes.h"

#include <QDirIterator>
#include <QFile>

#include <sys/stat.h>

unsigned FileModes::safeMode(unsigned mode, bool isDir)
{
    // A file's 04777 becomes 0755 and 0666 becomes 0644; a folder's 0070 becomes 0750.
    const unsigned kept = mode & 0755;
    return isDir ? kept | 0700 : kept;
}

bool FileModes::settle(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)))
        return false;
    const unsigned mode = safeMode(st.st_mode & 07777, S_ISDIR(st.st_mode));
    return mode == (st.st_mode & 07777) || ::chmod(native.constData(), mode) == 0;
}

bool FileModes::settleTree(const QString &dir)
{
    bool ok = true;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    // settle() stands before ok so that one failure does not keep the remaining entries from being
    // settled. The folder dir itself is not visited.
    while (it.hasNext())
        ok = settle(it.next()) && ok;
    return ok;
}
