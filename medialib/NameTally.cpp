/*
 * Tallies a folder's names against groups of endings in one pass of readdir(). count() reduces
 * each filter to its ending, tests the visible names against every group, and looks at the file
 * type only once a name matches. It does not check the filters, so they must be ones that
 * isEnding() accepts.
 */
#include "NameTally.h"

#include <QFile>

#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>

namespace {

bool isPlainFile(int folderFd, const dirent *entry)
{
    if (entry->d_type == DT_REG)
        return true;
    // Some file systems leave d_type unknown, so the inode is asked instead, without following
    // links, or a link to a file would pass as plain.
    if (entry->d_type != DT_UNKNOWN)
        return false;
    struct stat status;
    return ::fstatat(folderFd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode);
}

}

QList<QByteArray> NameTally::endingsOf(const QStringList &filters)
{
    QList<QByteArray> endings;
    for (const QString &filter : filters)
        endings << QFile::encodeName(filter.startsWith(QLatin1Char('*')) ? filter.mid(1) : filter);
    return endings;
}

// "*" and a plain ASCII ending: no other wildcard in it.
bool NameTally::isEnding(const QString &filter)
{
    if (filter.size() < 2 || !filter.startsWith(QLatin1Char('*')))
        return false;
    for (int i = 1; i < filter.size(); ++i) {
        const ushort c = filter.at(i).unicode();
        if (c >= 0x80 || c == '*' || c == '?' || c == '[' || c == ']' || c == '\\')
            return false;
    }
    return true;
}

bool NameTally::endsWithAny(const char *name, size_t length, const QList<QByteArray> &endings)
{
    for (const QByteArray &ending : endings) {
        const size_t size = static_cast<size_t>(ending.size());
        // The length test keeps the pointer inside the name: "a.JPG" has 5 bytes and ".jpg" 4, so
        // the comparison starts at offset 1.
        if (length >= size && ::strncasecmp(name + length - size, ending.constData(), size) == 0)
            return true;
    }
    return false;
}

QVector<int> NameTally::count(const QString &folderPath, const QList<QStringList> &groups)
{
    QVector<int> counts(groups.size(), 0);
    QVector<QList<QByteArray>> endings;
    for (const QStringList &group : groups)
        endings << endingsOf(group);
    DIR *folder = ::opendir(QFile::encodeName(folderPath).constData());
    if (!folder)
        return counts;
    const int folderFd = ::dirfd(folder);
    while (const dirent *entry = ::readdir(folder)) {
        if (entry->d_name[0] == '.')
            continue;
        const size_t length = std::strlen(entry->d_name);
        bool checked = false;
        for (int i = 0; i < endings.size(); ++i) {
            if (!endsWithAny(entry->d_name, length, endings.at(i)))
                continue;
            // Checked once per name, at its first match; a folder called "x.jpg" ends the loop
            // uncounted. A plain file can count in several groups, but once in each.
            if (!checked && !isPlainFile(folderFd, entry))
                break;
            checked = true;
            ++counts[i];
        }
    }
    ::closedir(folder);
    return counts;
}
