#ifndef TRANSFERFILE_H
#define TRANSFERFILE_H

#include <QString>
#include <QStringList>

// A file pushed onto a card is written under a hidden name beside its
// target (".<name>.part") and renamed into place only once it is whole and
// checked. Whoever looks for finished files on the card asks here.
class TransferFile
{
public:
    static QString tempPath(const QString &target);
    // Marks an open hidden file as being written: a lock on it that lasts
    // while its descriptor, or a duplicate of it, stays open, and that the
    // kernel lets go however the writer ends. Any process can test it
    // without waiting.
    static bool markWriting(int fd);
    // An upload to this target is being written: its hidden file is there
    // and its writer holds it. A hidden file nobody holds is what a write
    // cut short left behind.
    static bool isBeingWritten(const QString &target);
    // Removes what writes cut short left in a folder (hidden ".<name>.part"
    // files that no writer holds); gives the paths removed.
    static QStringList removeLeftovers(const QString &folder);

    // All of size bytes written to fd, whatever each write takes.
    static bool writeAll(int fd, const char *data, qint64 size);
    // All of size bytes read from fd; false at an error or an early end.
    static bool readAll(int fd, char *data, qint64 size);

private:
    static bool isHeld(const QString &path);
};

#endif // TRANSFERFILE_H
