#ifndef HELDFILE_H
#define HELDFILE_H

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// A file the unit made or read, held open until it is let go. While it is
// held its inode cannot be given to another file, so a path names it exactly
// when it names the held file: a file renamed, or deleted and made again, at
// its path is never taken for it. A write into the file keeps its inode, so
// a file whose content was checked is also held with that content's digest.
class HeldFile
{
public:
    enum eRemoval {
        REMOVED,       // the path named the held file and is gone
        NOT_THERE,     // nothing at the path
        ANOTHER_FILE,  // the path names another file by now: left in place
        CHANGED,       // the held file, written into since it was checked: left in place
        NOT_HELD,      // nothing held
        FAILED,        // the unlink failed; errno says why
    };

    // What a path or a descriptor names: the file's device and inode.
    struct tIdentity {
        dev_t device = 0;
        ino_t inode = 0;
    };

    // A file as it was checked: which file, and the SHA-256 of its content
    // then, in lower-case hexadecimal.
    struct tChecked {
        tIdentity file;
        QByteArray sha256;
    };

    HeldFile() = default;
    // Takes a duplicate of fd, closed at exec; fd itself stays the caller's.
    static HeldFile duplicate(int fd);
    ~HeldFile();
    HeldFile(HeldFile &&other) noexcept;
    HeldFile &operator=(HeldFile &&other) noexcept;
    HeldFile(const HeldFile &) = delete;
    HeldFile &operator=(const HeldFile &) = delete;

    int fd() const { return mFd; }
    // The held file's identity; inode 0, which names no file, when nothing is held.
    tIdentity identity() const;
    // The content the held file had when it was checked (SHA-256, lower-case
    // hexadecimal): from then on it is removed only while it still has it.
    void setCheckedContent(const QByteArray &sha256) { mCheckedSha256 = sha256; }
    tChecked checked() const { return { identity(), mCheckedSha256 }; }
    // True when fd is open on the file of that identity.
    static bool isOpenOn(int fd, const tIdentity &file);
    // True when the path (a link not followed) names the held file now.
    bool isNamedBy(const QString &path) const;
    // Removes the path only while it names the held file, and, when its
    // content was checked, while it still has that content; the hold stays.
    eRemoval removeIfNamedBy(const QString &path) const;
    void release();

private:
    eRemoval contentVerdict(const QByteArray &path) const;

    int mFd = -1;
    QByteArray mCheckedSha256;
};

#endif // HELDFILE_H
