/*
 * Writes and reads the two-member ustar container of a signed package. write() hashes the payload,
 * has the header made from its size and digest, and lays out both members with their padding and
 * closing zero blocks. Reading goes in a fixed order, open(), verifyHeader() and copyPayload(),
 * each only after the one before returned true, because they share one descriptor that only moves
 * forward. readExactly() advances the offset and the whole-file hash together, and the size taken
 * at opening tells how much must follow the payload.
 */
#include "SignedPackage.h"

#include "TransferFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

const char *const SignedPackage::HEADER_NAME = "vald_update.hdr";
const char *const SignedPackage::PAYLOAD_NAME = "vald_update.payload";

namespace {

const int BLOCK = 512;
const int COPY_BUFFER = 1 << 20;
// The largest size a ustar header's octal field can give.
const qint64 MAX_MEMBER_BYTES = Q_INT64_C(077777777777);
const char *const NOT_OUR_FORM = "not a signed package of this unit's form";

qint64 padding(qint64 size)
{
    // The outer remainder turns a full block into none: 1000 gives 512 - 488 = 24, while 1024
    // gives 512 % 512 = 0.
    return (BLOCK - size % BLOCK) % BLOCK;
}

// The name must fit the 100 bytes before the mode field. The size is written as eleven octal
// digits and a NUL, so 1000 becomes "00000001750".
QByteArray ustarHeader(const QByteArray &name, qint64 size)
{
    QByteArray h(BLOCK, '\0');
    h.replace(0, name.size(), name);
    h.replace(100, 8, QByteArray("0000644\0", 8));
    h.replace(108, 8, QByteArray("0000000\0", 8));
    h.replace(116, 8, QByteArray("0000000\0", 8));
    h.replace(124, 12, QByteArray::number(size, 8).rightJustified(11, '0') + '\0');
    h.replace(136, 12, QByteArray("00000000000\0", 12));
    // The checksum is taken with its own field filled with blanks, so they must be in place before
    // the sum and are replaced after it.
    h.replace(148, 8, QByteArray(8, ' '));
    h[156] = '0';
    // The literal is split because "\000" in one piece would be read as a single NUL and lose the
    // two version digits.
    h.replace(257, 8, QByteArray("ustar\0" "00", 8));
    unsigned sum = 0;
    for (const char c : h)
        sum += static_cast<unsigned char>(c);
    h.replace(148, 8, QByteArray::number(sum, 8).rightJustified(6, '0') + QByteArray("\0 ", 2));
    return h;
}

// An octal field: digits from its start, then only NULs or blanks. GNU's
// base-256 form and every other variant are refused.
bool octalField(const char *field, int length, qint64 &value)
{
    value = 0;
    int i = 0;
    for (; i < length && field[i] >= '0' && field[i] <= '7'; ++i)
        value = value * 8 + (field[i] - '0');
    // No digit at all is refused, and so are twelve, which would leave a size field no terminator.
    // Eleven digits reach at most 8589934591, the value of MAX_MEMBER_BYTES.
    if (i == 0 || i > 11)
        return false;
    for (; i < length; ++i) {
        if (field[i] != '\0' && field[i] != ' ')
            return false;
    }
    return true;
}

bool allZero(const char *data, qint64 size)
{
    for (qint64 i = 0; i < size; ++i) {
        if (data[i] != '\0')
            return false;
    }
    return true;
}

// One member header of the container, judged strictly: checksum, POSIX
// ustar magic, a regular file of exactly this name, no prefix, no link name.
bool isMemberHeader(const char *h, const char *name, qint64 &size)
{
    qint64 stored = 0;
    if (!octalField(h + 148, 8, stored))
        return false;
    // Starts with the eight blanks that stand for the checksum field, 8 * 32 = 256; the loop then
    // skips the bytes stored there.
    unsigned sum = 8 * ' ';
    for (int i = 0; i < BLOCK; ++i)
        sum += (i >= 148 && i < 156) ? 0 : static_cast<unsigned char>(h[i]);
    const int nameLength = int(std::strlen(name));
    // The name must be followed by NULs up to byte 100, so a longer name with the same beginning
    // fails. Mode, owner and time are held only to the checksum and may differ from what
    // ustarHeader() writes.
    return stored == qint64(sum) && std::memcmp(h + 257, "ustar\0" "00", 8) == 0 && h[156] == '0'
            && std::memcmp(h, name, size_t(nameLength)) == 0 && allZero(h + nameLength, 100 - nameLength)
            && allZero(h + 157, 100) && allZero(h + 345, 155) && octalField(h + 124, 12, size);
}

}

SignedPackage::~SignedPackage()
{
    if (mFd >= 0)
        ::close(mFd);
}

bool SignedPackage::write(const QString &payloadPath, const QString &privateKeyPath, const QString &packagePath)
{
    QFile payload(payloadPath);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Hashing reads the payload to its end, which is why it is rewound before the copy below.
    if (!payload.open(QIODevice::ReadOnly) || !hash.addData(&payload) || payload.size() > MAX_MEMBER_BYTES)
        return false;
    const qint64 size = payload.size();
    QByteArray header;
    if (!UpdateSignature::makeHeader(size, hash.result(), privateKeyPath, header))
        return false;
    QSaveFile out(packagePath);
    if (!out.open(QIODevice::WriteOnly) || !payload.seek(0))
        return false;
    out.write(ustarHeader(HEADER_NAME, header.size()) + header + QByteArray(int(padding(header.size())), '\0'));
    out.write(ustarHeader(PAYLOAD_NAME, size));
    qint64 copied = 0;
    while (copied < size) {
        const QByteArray chunk = payload.read(COPY_BUFFER);
        // An empty chunk before the hashed size is reached means the payload shrank or cannot be
        // read. Returning without commit() leaves an earlier package at that path untouched.
        if (chunk.isEmpty() || out.write(chunk) != chunk.size())
            return false;
        copied += chunk.size();
    }
    // Fills the payload's last block and adds the two zero blocks that end a tar archive: 1000
    // bytes are followed by 24 + 1024 = 1048 zeros.
    out.write(QByteArray(int(padding(size)) + 2 * BLOCK, '\0'));
    // The writes not checked above are covered here, as QSaveFile remembers a write error and then
    // refuses to commit.
    return copied == size && out.commit();
}

bool SignedPackage::open(const QString &packagePath, QString &error)
{
    // Without O_NONBLOCK a FIFO would hold the open until a writer comes.
    mFd = ::open(QFile::encodeName(packagePath).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (mFd < 0) {
        mbMissing = errno == ENOENT;
        error = errno == ELOOP ? QStringLiteral("the package is a link")
                               : QStringLiteral("the package cannot be opened: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    struct stat st {};
    // The check is made on the descriptor, not the path, so it holds for the very file that is
    // read later.
    if (::fstat(mFd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = QStringLiteral("the package is not a regular file");
        return false;
    }
    // This size is the reference for the rest of the reading: verifyHeader() works out the trailer
    // from it and checkTrailer() notices a file that has grown.
    mFileSize = st.st_size;
    return true;
}

bool SignedPackage::readExactly(char *data, qint64 size)
{
    if (!TransferFile::readAll(mFd, data, size))
        return false;
    mOffset += size;
    return mFileHash.add(data, size);
}

bool SignedPackage::readMemberHeader(const char *name, qint64 maxSize, qint64 &size, QString &error)
{
    char block[BLOCK];
    if (!readExactly(block, BLOCK) || !isMemberHeader(block, name, size) || size > maxSize) {
        error = QString::fromLatin1(NOT_OUR_FORM);
        return false;
    }
    return true;
}

bool SignedPackage::verifyHeader(const QString &publicKeyPath, const UpdateSignature::tLimits &limits, QString &error)
{
    qint64 headerSize = 0;
    // The size limit is applied before the buffer below is allocated, so an unverified header
    // cannot ask for more than MAX_HEADER_BYTES and its padding.
    if (!readMemberHeader(HEADER_NAME, UpdateSignature::MAX_HEADER_BYTES, headerSize, error))
        return false;
    QByteArray bytes(int(headerSize + padding(headerSize)), '\0');
    QString headerError;
    // The padding is read along to reach the next block but cut off before parsing, since it is
    // not part of the header.
    if (!readExactly(bytes.data(), bytes.size()) || !UpdateSignature::parseHeader(bytes.left(int(headerSize)), mHeader, headerError)) {
        error = headerError == QLatin1String("the package is not signed") ? headerError : QString::fromLatin1(NOT_OUR_FORM);
        return false;
    }
    if (!UpdateSignature::verify(mHeader.signedPart, mHeader.signature, publicKeyPath)) {
        error = QStringLiteral("the signature does not match the package");
        return false;
    }
    qint64 payloadSize = 0;
    if (!readMemberHeader(PAYLOAD_NAME, MAX_MEMBER_BYTES, payloadSize, error))
        return false;
    // The payload's tar header lies outside the signed part, so its size counts only if it equals
    // the signed one.
    if (payloadSize != mHeader.payloadSize) {
        error = QStringLiteral("the payload's size differs from the signed one");
        return false;
    }
    if (payloadSize > limits.maxBytes) {
        error = QStringLiteral("the archive expands to more than %1 bytes").arg(limits.maxBytes);
        return false;
    }
    // With a header of 300 bytes and a payload of 1000 the offset is 512 + 512 + 512 = 1536; a
    // file of 3584 bytes leaves 3584 - 1536 - 1000 - 24 = 1024, just the two blocks needed. A file
    // too short gives less, even a negative number.
    const qint64 trailer = mFileSize - mOffset - payloadSize - padding(payloadSize);
    if (trailer < 2 * BLOCK) {
        error = QStringLiteral("the package is truncated");
        return false;
    }
    if (trailer > MAX_TRAILER_BYTES || trailer % BLOCK != 0) {
        error = QStringLiteral("the package holds more than its two members");
        return false;
    }
    return true;
}

bool SignedPackage::copyTo(int out, const UpdateSignature::tLimits &limits, QString &error)
{
    std::vector<char> buffer(COPY_BUFFER);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (qint64 left = mHeader.payloadSize; left > 0;) {
        // Asked once per chunk, so the time limit takes effect within 1 MiB of copying.
        if (limits.isOver()) {
            error = QStringLiteral("stopped at the update's time limit");
            return false;
        }
        const qint64 n = qMin(left, qint64(COPY_BUFFER));
        if (!readExactly(buffer.data(), n)) {
            error = QStringLiteral("the package is truncated");
            return false;
        }
        if (mPayloadStart.isEmpty())
            mPayloadStart = QByteArray(buffer.data(), int(qMin(n, qint64(8))));
        // Digest and work file are fed from the same buffer, so the bytes checked are the bytes
        // written.
        hash.addData(buffer.data(), int(n));
        if (!TransferFile::writeAll(out, buffer.data(), n)) {
            error = QStringLiteral("the payload cannot be written: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        left -= n;
    }
    // The digest is known only at the end, when the work file is already full: after false the
    // caller must not use its content.
    if (hash.result() != mHeader.payloadSha256) {
        error = QStringLiteral("the payload differs from the signed package");
        return false;
    }
    return true;
}

// The payload's padding and the zero blocks after it: nothing else.
bool SignedPackage::checkTrailer(QString &error)
{
    const qint64 rest = mFileSize - mOffset;
    // verifyHeader() has bounded the trailer, so the rest is at most 1 MiB and 511 bytes of
    // padding, which fits an int and this buffer.
    QByteArray zeros(int(rest), '\0');
    if (!readExactly(zeros.data(), rest) || !allZero(zeros.constData(), rest)) {
        error = QStringLiteral("the package holds more than its two members");
        return false;
    }
    char more = 0;
    // Only 0, the end of the file, is accepted; a further byte or a read error both refuse the
    // package.
    if (::read(mFd, &more, 1) != 0) {
        error = QStringLiteral("the package grew while it was read");
        return false;
    }
    return true;
}

bool SignedPackage::copyPayload(int workFile, const UpdateSignature::tLimits &limits, QString &error)
{
    if (!copyTo(workFile, limits, error) || !checkTrailer(error))
        return false;
    // The digest is taken after the trailer was read, so it covers the whole file, and it stays
    // empty if any step before failed.
    mFileSha256 = mFileHash.hex();
    if (mFileSha256.isEmpty())
        error = QStringLiteral("the package cannot be hashed");
    return !mFileSha256.isEmpty();
}
