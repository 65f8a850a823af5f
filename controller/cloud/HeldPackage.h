#ifndef HELDPACKAGE_H
#define HELDPACKAGE_H

#include <QString>

// The package file an update read, held open from the read until the update
// keeps or removes it. While it is held its inode cannot be given to another
// file, so a path names the package exactly when it names the held file:
// a file renamed, or deleted and made again, at the package's path is never
// taken for it.
class HeldPackage
{
public:
    HeldPackage() = default;
    // Takes a duplicate of fd; fd itself stays the caller's.
    static HeldPackage duplicate(int fd);
    ~HeldPackage();
    HeldPackage(HeldPackage &&other) noexcept;
    HeldPackage &operator=(HeldPackage &&other) noexcept;
    HeldPackage(const HeldPackage &) = delete;
    HeldPackage &operator=(const HeldPackage &) = delete;

    bool isHeld() const { return mFd >= 0; }
    // True when the path (a link not followed) names the held file now.
    bool isNamedBy(const QString &path) const;
    // The end of every update, whatever road brought the package: removes
    // it when asked to and its path still names it, then lets it go. Nothing
    // happens without a hold (the read failed before it opened the package).
    void end(const QString &path, bool remove);

private:
    void close();

    int mFd = -1;
};

#endif // HELDPACKAGE_H
