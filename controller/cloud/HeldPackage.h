#ifndef HELDPACKAGE_H
#define HELDPACKAGE_H

#include "HeldFile.h"

#include <QString>

// The package file an update read, held open from the read until the update
// keeps or removes it (HeldFile: a file renamed, or deleted and made again,
// at the package's path is never taken for it).
class HeldPackage
{
public:
    HeldPackage() = default;
    // Takes a duplicate of fd; fd itself stays the caller's.
    static HeldPackage duplicate(int fd);
    // The SHA-256 of every byte read, once the package was read whole: a
    // write into it afterwards keeps it from being removed.
    void setReadContent(const QByteArray &sha256) { mFile.setCheckedContent(sha256); }

    // The end of every update, whatever road brought the package: removes
    // it when asked to (after a complete run) and its path still names it
    // with the content read, then lets it go. Nothing happens without a hold (the read failed
    // before it opened the package, or refused what it opened).
    void end(const QString &path, bool remove);

private:
    HeldFile mFile;
};

#endif // HELDPACKAGE_H
