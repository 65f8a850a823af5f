/*
 * Builds, reads and signs the small text header that describes an update payload, and gathers the
 * limits for reading a package. makeHeader() lays out three fixed lines, has sign() sign them and
 * appends the result as the fourth. In the other direction parseHeader() checks the form and cuts
 * out the signed bytes, but does not check the signature: the caller must pass signedPart and
 * signature on to verify(). Nothing is kept between calls, and keys are read from their files each
 * time.
 */
#include "UpdateSignature.h"
#include "SysEnv.h"

#include <QDebug>
#include <QFile>
#include <QList>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstring>
#include <limits>
#include <memory>

namespace {

const QByteArray FORMAT_LINE = "vald-update 1";
const QByteArray SIZE_KEY = "payload-size ";
const QByteArray SHA_KEY = "payload-sha256 ";
const QByteArray SIGNATURE_KEY = "signature ";

struct tKeyFree { void operator()(EVP_PKEY *k) const { EVP_PKEY_free(k); } };
struct tCtxFree { void operator()(EVP_MD_CTX *c) const { EVP_MD_CTX_free(c); } };
using tKey = std::unique_ptr<EVP_PKEY, tKeyFree>;
using tCtx = std::unique_ptr<EVP_MD_CTX, tCtxFree>;

// Null when the file cannot be opened or holds no PEM key of the wanted kind; sign() and verify()
// both turn that into false.
tKey readKey(const QString &path, bool isPrivate)
{
    BIO *bio = BIO_new_file(QFile::encodeName(path).constData(), "r");
    if (!bio)
        return nullptr;
    EVP_PKEY *key = isPrivate ? PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr)
                              : PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    return tKey(key);
}

// Edwards-curve keys sign the message itself; the others its SHA-256.
const EVP_MD *digestFor(EVP_PKEY *key)
{
    const int id = EVP_PKEY_get_id(key);
    // OpenSSL refuses a separate digest for the two Edwards-curve types, so they need the null
    // here.
    return id == EVP_PKEY_ED25519 || id == EVP_PKEY_ED448 ? nullptr : EVP_sha256();
}

bool onlyOf(const QByteArray &text, const char *alphabet)
{
    for (const char c : text) {
        // strchr() also finds the alphabet's own terminator, so without the second test a NUL byte
        // would pass.
        if (!std::strchr(alphabet, c) || c == '\0')
            return false;
    }
    return !text.isEmpty();
}

}

QString UpdateSignature::publicKeyPath()
{
    return SysEnv::path(SysEnv::setting("UPDATE_PUBLIC_KEY", QStringLiteral("/mnt/app/bin/valdUpdateKey.pem")));
}

UpdateSignature::tLimits UpdateSignature::tLimits::fromSettings()
{
    tLimits limits;
    limits.maxMembers = static_cast<int>(SysEnv::number("UPDATE_MAX_MEMBERS", limits.maxMembers, 1, std::numeric_limits<int>::max()));
    limits.maxBytes = SysEnv::bytes("UPDATE_MAX_BYTES", limits.maxBytes);
    limits.maxCommandBytes = SysEnv::bytes("UPDATE_MAX_COMMAND_BYTES", limits.maxCommandBytes);
    // The time runs from this call, 900000 ms being 15 minutes, so the limits belong right before
    // the work they bound.
    limits.deadline = QDeadlineTimer(SysEnv::msec("UPDATE_UNPACK_TIMEOUT_MS", 900000));
    return limits;
}

bool UpdateSignature::makeHeader(qint64 payloadSize, const QByteArray &sha256, const QString &privateKeyPath,
                                 QByteArray &header)
{
    header = FORMAT_LINE + '\n' + SIZE_KEY + QByteArray::number(payloadSize) + '\n' + SHA_KEY + sha256.toHex() + '\n';
    if (privateKeyPath.isEmpty())
        return true;
    QByteArray signature;
    if (!sign(header, privateKeyPath, signature))
        return false;
    // Appended only after signing, so the signature covers exactly the three lines before it. When
    // signing fails, header is left holding those lines unsigned.
    header += SIGNATURE_KEY + signature.toBase64() + '\n';
    return true;
}

bool UpdateSignature::parseHeader(const QByteArray &bytes, tHeader &header, QString &error)
{
    // Set ahead of the checks so that each early return reports it; header is filled only once
    // they have all passed.
    error = QStringLiteral("the header is not of this unit's form");
    if (bytes.size() > MAX_HEADER_BYTES || !bytes.endsWith('\n'))
        return false;
    // The last line end is dropped first, or split() would give an empty extra element and upset
    // the line count.
    const QList<QByteArray> lines = bytes.left(bytes.size() - 1).split('\n');
    if (lines.size() < 3 || lines.at(0) != FORMAT_LINE || !lines.at(1).startsWith(SIZE_KEY)
        || !lines.at(2).startsWith(SHA_KEY))
        return false;
    const QByteArray size = lines.at(1).mid(SIZE_KEY.size());
    const QByteArray sha = lines.at(2).mid(SHA_KEY.size());
    // Eighteen digits stay below the qint64 maximum of about 9.2e18, so toLongLong() cannot
    // overflow. A leading zero is refused ("0" passes, "007" does not), which leaves each size one
    // spelling.
    if (size.size() > 18 || !onlyOf(size, "0123456789") || (size.size() > 1 && size.startsWith('0'))
        || sha.size() != 64 || !onlyOf(sha, "0123456789abcdef"))
        return false;
    // Three good lines are what makeHeader() writes without a key, so this case gets its own
    // message.
    if (lines.size() == 3) {
        error = QStringLiteral("the package is not signed");
        return false;
    }
    const QByteArray signature = lines.at(3).mid(SIGNATURE_KEY.size());
    if (lines.size() != 4 || !lines.at(3).startsWith(SIGNATURE_KEY)
        || !onlyOf(signature, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="))
        return false;
    header.payloadSize = size.toLongLong();
    header.payloadSha256 = QByteArray::fromHex(sha);
    // The 3 counts the line ends. With payload-size 1024 the lines take 13, 17 and 79 bytes, so
    // the first 112 bytes are the signed part.
    header.signedPart = bytes.left(lines.at(0).size() + lines.at(1).size() + lines.at(2).size() + 3);
    header.signature = QByteArray::fromBase64(signature);
    error.clear();
    return true;
}

bool UpdateSignature::sign(const QByteArray &data, const QString &privateKeyPath, QByteArray &signature)
{
    const tKey key = readKey(privateKeyPath, true);
    if (!key) {
        qWarning() << "no private update key at" << privateKeyPath;
        return false;
    }
    const tCtx ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, digestFor(key.get()), nullptr, key.get()) != 1)
        return false;
    const auto *in = reinterpret_cast<const unsigned char *>(data.constData());
    size_t length = 0;
    // With no buffer this call only reports the largest size the signature can take. The second
    // call writes it and sets the real length, which may be shorter for EC keys, hence the second
    // resize.
    if (EVP_DigestSign(ctx.get(), nullptr, &length, in, size_t(data.size())) != 1)
        return false;
    signature.resize(int(length));
    if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char *>(signature.data()), &length, in,
                       size_t(data.size())) != 1)
        return false;
    signature.resize(int(length));
    return true;
}

bool UpdateSignature::verify(const QByteArray &data, const QByteArray &signature, const QString &publicKeyPath)
{
    const tKey key = readKey(publicKeyPath, false);
    if (!key) {
        qWarning() << "no update key at" << publicKeyPath;
        return false;
    }
    const tCtx ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, digestFor(key.get()), nullptr, key.get()) != 1)
        return false;
    // Only 1 means a match; 0 (wrong signature) and negative values (errors) both come out as
    // false.
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                            size_t(signature.size()), reinterpret_cast<const unsigned char *>(data.constData()),
                            size_t(data.size())) == 1;
}
