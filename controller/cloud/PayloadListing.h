#ifndef PAYLOADLISTING_H
#define PAYLOADLISTING_H

#include "UpdateSignature.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

// The listing of a payload archive before it is extracted. The payload is
// signed by then; the listing still refuses what the unit never installs
// (links, special files, names that leave the work folder or appear twice)
// and what goes beyond the limits (the command file's among them), line by line as tar writes it, so that
// a mistake in a signed package cannot take the unit's memory or time.
class PayloadListing
{
public:
    // The longest member name: no longer than a path on the unit can be.
    static const int MAX_NAME_BYTES = 4096;
    // The longest line of tar's listing: the other fields and the quoted
    // name, each of its bytes in up to four characters.
    static const int MAX_LISTING_LINE = 4 * MAX_NAME_BYTES + 512;

    // tarOptions selects the decompression ("-z", "-j", "-J" or nothing).
    static bool check(const QString &payload, const QStringList &tarOptions, const UpdateSignature::tLimits &limits,
                      QString &error);

private:
    // What the listing found: members by a digest of their names, so that
    // what is kept does not grow with the names' length.
    struct tListing {
        int members = 0;
        qint64 bytes = 0;
        QSet<QByteArray> seen;
    };

    static bool isSafeMemberName(const QString &name);
    static bool isCommandFile(const QString &name);
    static bool takeListed(const QByteArray &line, const UpdateSignature::tLimits &limits, tListing &listing,
                           QString &error);
};

#endif // PAYLOADLISTING_H
