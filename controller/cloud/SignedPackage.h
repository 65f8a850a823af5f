#ifndef SIGNEDPACKAGE_H
#define SIGNEDPACKAGE_H

#include "HeldPackage.h"
#include "Sha256.h"
#include "UpdateSignature.h"

#include <QByteArray>
#include <QString>

// The container of a system-update package: an uncompressed ustar archive
// of exactly two regular members in this order, then zero blocks only:
//   HEADER_NAME   the signed header (UpdateSignature), at most 64 KiB
//   PAYLOAD_NAME  the payload: the archive of Base64-named files and the
//                 command file (plain or compressed whole), which the
//                 header's size and SHA-256 cover byte for byte
// The reader opens the package once, without following a link and without
// blocking, takes only a regular file, parses the container itself and
// checks the header's signature before it reads the payload; then it copies
// the payload into a private file, hashing it on the way, in one pass with
// a fixed buffer. Nothing else reads the package. Every byte read is also
// hashed whole, so that the file can be matched with one verified earlier.
class SignedPackage
{
public:
    static const char *const HEADER_NAME;
    static const char *const PAYLOAD_NAME;
    // Zero blocks taken after the payload: what any tar record size leaves.
    static const int MAX_TRAILER_BYTES = 1 << 20;

    SignedPackage() = default;
    ~SignedPackage();
    SignedPackage(const SignedPackage &) = delete;
    SignedPackage &operator=(const SignedPackage &) = delete;

    // Writes the package of a payload file; unsigned without a key.
    static bool write(const QString &payloadPath, const QString &privateKeyPath, const QString &packagePath);

    // The package as a regular file, opened once. False on a link, a FIFO,
    // a device, a folder or a missing file; missing() tells the last.
    bool open(const QString &packagePath, QString &error);
    bool missing() const { return mbMissing; }
    // True when the file opened is the one of that identity.
    bool isOpenOn(const HeldFile::tIdentity &file) const { return HeldFile::isOpenOn(mFd, file); }
    // The opened file, held on after this object is gone.
    HeldPackage hold() const { return HeldPackage::duplicate(mFd); }
    // The container's first member and its signature, and the payload's
    // member header; nothing of the payload is read.
    bool verifyHeader(const QString &publicKeyPath, const UpdateSignature::tLimits &limits, QString &error);
    // The payload copied into the caller's new owner-only file, checked
    // against the header's size and digest, and the zero blocks after it.
    bool copyPayload(int workFile, const UpdateSignature::tLimits &limits, QString &error);
    // The SHA-256 (lower-case hexadecimal) of every byte of the file, once
    // copyPayload has read it whole; empty before.
    const QByteArray &fileSha256() const { return mFileSha256; }
    // The payload's first bytes (its compression).
    const QByteArray &payloadStart() const { return mPayloadStart; }

private:
    bool readExactly(char *data, qint64 size);
    bool readMemberHeader(const char *name, qint64 maxSize, qint64 &size, QString &error);
    bool copyTo(int out, const UpdateSignature::tLimits &limits, QString &error);
    bool checkTrailer(QString &error);

    int mFd = -1;
    bool mbMissing = false;
    qint64 mFileSize = 0;
    qint64 mOffset = 0;
    UpdateSignature::tHeader mHeader;
    QByteArray mPayloadStart;
    Sha256 mFileHash;
    QByteArray mFileSha256;
};

#endif // SIGNEDPACKAGE_H
