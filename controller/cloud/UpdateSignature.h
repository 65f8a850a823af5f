#ifndef UPDATESIGNATURE_H
#define UPDATESIGNATURE_H

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <QStringList>

#include <atomic>

class ValdProcess;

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
    // The longest line of tar's listing: the other fields and the name with
    // each of its bytes quoted in up to four characters.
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
    // the output folder or appears twice.
    static bool packageManifest(const QString &package, const QStringList &tarOptions, const tLimits &limits,
                                QByteArray &manifest, QByteArray &signature, QString &error);
    // Runs tar on the package within the limits; false when it failed, ran
    // out of time or was stopped.
    static bool runTar(const QString &package, const QStringList &arguments, const tLimits &limits,
                       QByteArray &output);

    static bool sign(const QByteArray &data, const QString &privateKeyPath, QByteArray &signature);
    static bool verify(const QByteArray &data, const QByteArray &signature, const QString &publicKeyPath);

private:
    static bool isSafeMemberName(const QString &name);
    static QStringList tarLines(const QString &package, const QStringList &arguments, const tLimits &limits,
                                bool &ok);
    static bool startTar(ValdProcess &tar, const QString &package, const QStringList &arguments);
    static bool listWithinLimits(const QString &package, const QStringList &tarOptions, const tLimits &limits,
                                 QStringList &lines, QString &error);
    static bool takeListingLines(QByteArray &pending, const tLimits &limits, qint64 &total, QStringList &lines,
                                 QString &error);
    static bool takeListingLine(const QByteArray &line, const tLimits &limits, qint64 &total, QStringList &lines,
                                QString &error);
};

#endif // UPDATESIGNATURE_H
