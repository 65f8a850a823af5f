#ifndef UPDATESIGNATURE_H
#define UPDATESIGNATURE_H

#include <QByteArray>
#include <QDeadlineTimer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>

// The signature of a system-update package. A package carries one member
// more than its payload and command file: a detached signature over the
// package's manifest, the list "sha256  member\n" of every regular file in
// it, sorted by name. The unit checks the manifest of the archive against
// the signature before anything is extracted, and the extracted files
// against the manifest before anything is run.
class UpdateSignature
{
public:
    // What reading one package may take. A small compressed archive can
    // stand for hundreds of gigabytes or millions of members: the listing
    // is checked against the caps before anything is extracted, and every
    // tar run ends, with its whole process group, at the deadline or on a
    // stop request.
    struct tLimits {
        int maxMembers = 10000;
        qint64 maxBytes = Q_INT64_C(4294967296);
        QDeadlineTimer deadline { QDeadlineTimer::Forever };
        const std::atomic<bool> *stop = nullptr;
        // Settings VALD_UPDATE_MAX_MEMBERS, VALD_UPDATE_MAX_BYTES and
        // VALD_UPDATE_UNPACK_TIMEOUT_MS (900000), the deadline from now.
        static tLimits fromSettings();
    };
    // The largest signature member taken into memory.
    static const int MAX_SIGNATURE_BYTES = 65536;
    // The longest member name: no longer than a path on the unit can be.
    static const int MAX_NAME_BYTES = 4096;
    // The longest line of tar's listing: the other fields and the quoted
    // name, each of its bytes in up to four characters.
    static const int MAX_LISTING_LINE = 4 * MAX_NAME_BYTES + 512;

    // The decoded name of the signature member.
    static const char *const SIGNATURE_NAME;
    // Its member name inside the archive (Base64, like every other member).
    static QString memberName();
    // The unit's public key (PEM), setting VALD_UPDATE_PUBLIC_KEY.
    static QString publicKeyPath();

    // Manifest of the regular files below the given entries of a folder; the
    // signature member is left out. False on a link or another special file.
    static bool folderManifest(const QString &dir, const QStringList &entries, QByteArray &manifest);
    // Manifest and signature of an archive, read without extracting it.
    // tarOptions selects the decompression ("-z", "-j", "-J" or nothing).
    // False when a member is no regular file or folder, its name leaves
    // the output folder or appears twice. Each tar run is judged line by
    // line as it goes: what is kept grows with the members, never with a
    // line or with what tar reports.
    static bool packageManifest(const QString &package, const QStringList &tarOptions, const tLimits &limits,
                                QByteArray &manifest, QByteArray &signature, QString &error);

    static bool sign(const QByteArray &data, const QString &privateKeyPath, QByteArray &signature);
    static bool verify(const QByteArray &data, const QByteArray &signature, const QString &publicKeyPath);

private:
    // What the listing found: members by a digest of their names.
    struct tListing {
        int members = 0;
        qint64 bytes = 0;
        QSet<QByteArray> seen;
        QSet<QByteArray> regular;
    };

    static bool isSafeMemberName(const QString &name);
    static bool listMembers(const QString &package, const QStringList &tarOptions, const tLimits &limits,
                            tListing &listing, QString &error);
    static bool takeListed(const QByteArray &line, const tLimits &limits, tListing &listing, QString &error);
    static bool hashMembers(const QString &package, const QStringList &tarOptions, const tLimits &limits,
                            const tListing &listing, QByteArray &manifest, QString &error);
    static bool readSignature(const QString &package, const QStringList &tarOptions, const tLimits &limits,
                              QByteArray &signature, QString &error);
};

#endif // UPDATESIGNATURE_H
