#ifndef UPDATESIGNATURE_H
#define UPDATESIGNATURE_H

#include <QByteArray>
#include <QString>
#include <QStringList>

// The signature of a system-update package. A package carries one member
// more than its payload and command file: a detached signature over the
// package's manifest, the list "sha256  member\n" of every regular file in
// it, sorted by name. The unit checks the manifest of the archive against
// the signature before anything is extracted, and the extracted files
// against the manifest before anything is run.
class UpdateSignature
{
public:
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
    static bool packageManifest(const QString &package, const QStringList &tarOptions, QByteArray &manifest,
                                QByteArray &signature, QString &error);

    static bool sign(const QByteArray &data, const QString &privateKeyPath, QByteArray &signature);
    static bool verify(const QByteArray &data, const QByteArray &signature, const QString &publicKeyPath);

private:
    static bool isSafeMemberName(const QString &name);
    static QStringList tarLines(const QString &package, const QStringList &arguments, bool &ok);
};

#endif // UPDATESIGNATURE_H
