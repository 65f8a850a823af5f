#ifndef TRANSFERFILE_H
#define TRANSFERFILE_H

#include <QString>

// A file pushed onto a card is written under a hidden name beside its
// target (".<name>.part") and renamed into place only once it is whole and
// checked. Whoever looks for finished files on the card asks here.
class TransferFile
{
public:
    static QString tempPath(const QString &target);
    // An upload to this target is being written: what lies under the
    // target's name now is about to be replaced.
    static bool isBeingWritten(const QString &target);
};

#endif // TRANSFERFILE_H
