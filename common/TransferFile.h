#ifndef TRANSFERFILE_H
#define TRANSFERFILE_H

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

#include <sys/types.h>

// A file pushed onto a card, copied into an album or written as a capture
// is written under a hidden name beside its target (".<name>.vald-part") and
// renamed into place only once it is whole and checked. The ending is the
// unit's own: a user's or a client's ".<name>.part" is none of its files.
// Whoever looks for finished files on the card asks here.
class TransferFile
{
public:
    static QString tempPath(const QString &target);
    // A file name of the unit's own hidden form (".<name>.vald-part"): no
    // one else's file may bear it, or it would be taken for a leftover.
    static bool isTempName(const QString &fileName);
    // A hidden name of the same form that only the calling thread of this
    // process writes, for a target several writers may renew at once.
    static QString ownTempPath(const QString &target);
    // A new file at a hidden name (what lay there removed first, a link
    // never followed), held as being written (markWriting) while the
    // descriptor stays open; -1 when another writer holds the name or the
    // file cannot be made.
    static int createHeld(const QString &path, mode_t mode = 0644);
    // A whole file written at a hidden name (createHeld; fsync'ed with
    // sync) and, still held, handed to place(hidden name) to be renamed
    // into place. The hidden file goes when a step fails; errno is the
    // failed step's.
    static bool writeHeld(const QString &path, const QByteArray &content, bool sync,
                          const std::function<bool(const QByteArray &path)> &place, mode_t mode = 0644);
    // Marks an open hidden file as being written: a lock on it that lasts
    // while its descriptor, or a duplicate of it, stays open, and that the
    // kernel lets go however the writer ends. Any process can test it
    // without waiting.
    static bool markWriting(int fd);
    // The file has its name: no longer being written, though it may stay
    // open (held by its identity).
    static bool markWritten(int fd);
    // An upload to this target is being written: its hidden file is there
    // and its writer holds it. A hidden file nobody holds is what a write
    // cut short left behind.
    static bool isBeingWritten(const QString &target);
    // A hidden file that its writer, in any process, holds open.
    static bool isHeld(const QString &path);
    // Removes what writes cut short left in a folder (the unit's own hidden
    // ".<name>.vald-part" files that no writer holds); gives the paths removed.
    static QStringList removeLeftovers(const QString &folder);

    // All of size bytes written to fd, whatever each write takes.
    static bool writeAll(int fd, const char *data, qint64 size);
    // All of size bytes read from fd; false at an error or an early end.
    static bool readAll(int fd, char *data, qint64 size);
};

#endif // TRANSFERFILE_H
