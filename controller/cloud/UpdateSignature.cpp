#include "UpdateSignature.h"
#include "SysEnv.h"
#include "BoundedTar.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

const char *const UpdateSignature::SIGNATURE_NAME = "vald_LinuxUpdate.sig";

namespace {

using tManifest = QMap<QString, QByteArray>;

QByteArray manifestText(const tManifest &files)
{
    QByteArray text;
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        text += it.value() + "  " + it.key().toUtf8() + '\n';
    return text;
}

bool hashFile(const QString &path, QByteArray &hex)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&f))
        return false;
    hex = hash.result().toHex();
    return true;
}

// A name as tar lists it in its "c" quoting: within double quotes, with C
// escapes and three-digit octal for every other byte. Returns the position
// after the closing quote, or -1.
int unquoted(const QByteArray &line, int from, QByteArray &name)
{
    if (from < 0 || line.at(from) != '"')
        return -1;
    for (int i = from + 1; i < line.size(); ++i) {
        char c = line.at(i);
        if (c == '"')
            return i + 1;
        if (c != '\\') {
            name += c;
            continue;
        }
        if (++i >= line.size())
            return -1;
        c = line.at(i);
        if (c >= '0' && c <= '3') {
            if (i + 2 >= line.size())
                return -1;
            const char c1 = line.at(i + 1), c2 = line.at(i + 2);
            if (c1 < '0' || c1 > '7' || c2 < '0' || c2 > '7')
                return -1;
            name += char(((c - '0') << 6) | ((c1 - '0') << 3) | (c2 - '0'));
            i += 2;
            continue;
        }
        switch (c) {
        case 'a': name += '\a'; break;
        case 'b': name += '\b'; break;
        case 'f': name += '\f'; break;
        case 'n': name += '\n'; break;
        case 'r': name += '\r'; break;
        case 't': name += '\t'; break;
        case 'v': name += '\v'; break;
        default: name += c; break;
        }
    }
    return -1;
}

// Names are told apart by their digests: what a listing keeps does not grow
// with the names' length.
QByteArray nameKey(const QString &name)
{
    return QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256);
}

// A name as far as a message shows it.
QString shown(const QString &name)
{
    return name.size() > 100 ? name.left(100) + QStringLiteral("...") : name;
}

struct tKeyFree { void operator()(EVP_PKEY *k) const { EVP_PKEY_free(k); } };
struct tCtxFree { void operator()(EVP_MD_CTX *c) const { EVP_MD_CTX_free(c); } };
using tKey = std::unique_ptr<EVP_PKEY, tKeyFree>;
using tCtx = std::unique_ptr<EVP_MD_CTX, tCtxFree>;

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
    return id == EVP_PKEY_ED25519 || id == EVP_PKEY_ED448 ? nullptr : EVP_sha256();
}

}

QString UpdateSignature::memberName()
{
    return QString::fromLatin1(QByteArray(SIGNATURE_NAME).toBase64());
}

QString UpdateSignature::publicKeyPath()
{
    return SysEnv::path(SysEnv::setting("UPDATE_PUBLIC_KEY", QStringLiteral("/mnt/app/bin/valdUpdateKey.pem")));
}

bool UpdateSignature::folderManifest(const QString &dir, const QStringList &entries, QByteArray &manifest)
{
    const QDir base(dir);
    tManifest files;
    QByteArray hex;
    for (const QString &entry : entries) {
        if (entry == memberName())
            continue;
        const QFileInfo top(base.filePath(entry));
        if (top.isSymLink())
            return false;
        if (top.isFile()) {
            if (!hashFile(top.filePath(), hex))
                return false;
            files.insert(entry, hex);
            continue;
        }
        if (!top.isDir())
            return false;
        QDirIterator it(top.filePath(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            if (info.isSymLink() || (!info.isDir() && !info.isFile()))
                return false;
            if (info.isDir())
                continue;
            if (!hashFile(info.filePath(), hex))
                return false;
            files.insert(base.relativeFilePath(info.filePath()), hex);
        }
    }
    manifest = manifestText(files);
    return true;
}

UpdateSignature::tLimits UpdateSignature::tLimits::fromSettings()
{
    tLimits limits;
    limits.maxMembers = static_cast<int>(SysEnv::number("UPDATE_MAX_MEMBERS", limits.maxMembers, 1, std::numeric_limits<int>::max()));
    limits.maxBytes = SysEnv::bytes("UPDATE_MAX_BYTES", limits.maxBytes);
    limits.deadline = QDeadlineTimer(SysEnv::msec("UPDATE_UNPACK_TIMEOUT_MS", 900000));
    return limits;
}

// One line of "tar -tv --numeric-owner --quoting-style=c": mode, uid/gid,
// size, date, time, the quoted name. Judged as tar writes it: only a digest
// of the name is kept.
bool UpdateSignature::takeListed(const QByteArray &line, const tLimits &limits, tListing &listing, QString &error)
{
    if (++listing.members > limits.maxMembers) {
        error = QStringLiteral("the archive holds more than %1 members").arg(limits.maxMembers);
        return false;
    }
    const char type = line.isEmpty() ? '?' : line.at(0);
    const int quote = line.indexOf('"');
    QByteArray raw;
    const int end = unquoted(line, quote, raw);
    QString name = QString::fromUtf8(raw);
    if (end < 0) {
        error = QStringLiteral("member name cannot be read");
        return false;
    }
    if (!isSafeMemberName(name)) {
        error = QStringLiteral("member name leaves the work folder: ") + shown(name);
        return false;
    }
    if (type != '-' && type != 'd') {
        error = QStringLiteral("member is neither a file nor a folder: ") + shown(name);
        return false;
    }
    if (end != line.size()) {
        error = QStringLiteral("member name cannot be read");
        return false;
    }
    const QList<QByteArray> fields = line.left(quote).simplified().split(' ');
    bool sized = false;
    const qint64 size = fields.size() > 2 ? fields.at(2).toLongLong(&sized) : 0;
    // Only files carry data.
    if (type == '-' && (!sized || size < 0)) {
        error = QStringLiteral("member size cannot be read");
        return false;
    }
    // Compared before adding: the sum of two huge sizes would wrap round.
    if (sized && size > 0 && size > limits.maxBytes - listing.bytes) {
        error = QStringLiteral("the archive expands to more than %1 bytes").arg(limits.maxBytes);
        return false;
    }
    listing.bytes += sized && size > 0 ? size : 0;
    if (name.endsWith(QLatin1Char('/')))
        name.chop(1);
    const QByteArray key = nameKey(name);
    if (listing.seen.contains(key)) {
        error = QStringLiteral("member appears twice: ") + shown(name);
        return false;
    }
    listing.seen.insert(key);
    if (type == '-')
        listing.regular.insert(key);
    if (name == memberName() && size > MAX_SIGNATURE_BYTES) {
        error = QStringLiteral("the signature member is too large");
        return false;
    }
    return true;
}

// The listing is judged while tar produces it, so that a bomb is refused at
// its first oversized header rather than after decompressing all of it.
bool UpdateSignature::listMembers(const QString &package, const QStringList &tarOptions, const tLimits &limits,
                                  tListing &listing, QString &error)
{
    BoundedTar tar(limits);
    tar.takeLines(MAX_LISTING_LINE, QStringLiteral("a member name is longer than a path can be"),
                  [&](const QByteArray &line, QString &lineError) { return takeListed(line, limits, listing, lineError); });
    // -P: the names as they stand in the archive, not as tar would trim them.
    if (tar.run(package, QStringList { QStringLiteral("-tvP"), QStringLiteral("--numeric-owner"),
                                       QStringLiteral("--quoting-style=c") } + tarOptions))
        return true;
    error = tar.error().isEmpty() ? QStringLiteral("the archive cannot be listed") : tar.error();
    return false;
}

// Every regular member's digest, streamed through tar: nothing lands on the
// disk. Lines "name<TAB>sha256  -".
bool UpdateSignature::hashMembers(const QString &package, const QStringList &tarOptions, const tLimits &limits,
                                  const tListing &listing, QByteArray &manifest, QString &error)
{
    tManifest files;
    QSet<QByteArray> hashed;
    BoundedTar tar(limits);
    tar.takeLines(MAX_NAME_BYTES + 128, QStringLiteral("the members cannot be read"),
                  [&](const QByteArray &line, QString &lineError) {
                      const int tab = line.lastIndexOf('\t');
                      const QString name = QString::fromUtf8(line.left(tab));
                      const QByteArray key = nameKey(name);
                      if (tab < 0 || !listing.regular.contains(key) || hashed.contains(key)) {
                          lineError = QStringLiteral("unexpected member: ") + shown(name);
                          return false;
                      }
                      hashed.insert(key);
                      if (name != memberName())
                          files.insert(name, line.mid(tab + 1, 64));
                      return true;
                  });
    const QString hashCommand = QStringLiteral("printf '%s\\t' \"$TAR_FILENAME\"; sha256sum");
    if (!tar.run(package, QStringList { QStringLiteral("-xP") } + tarOptions
                                  + QStringList { QStringLiteral("--to-command=") + hashCommand })
        || hashed.size() != listing.regular.size()) {
        error = tar.error().isEmpty() ? QStringLiteral("the members cannot be read") : tar.error();
        return false;
    }
    manifest = manifestText(files);
    return true;
}

bool UpdateSignature::readSignature(const QString &package, const QStringList &tarOptions, const tLimits &limits,
                                    QByteArray &signature, QString &error)
{
    BoundedTar tar(limits);
    tar.keepOutput(MAX_SIGNATURE_BYTES, QStringLiteral("the signature cannot be read"));
    if (!tar.run(package, QStringList { QStringLiteral("-x"), QStringLiteral("-O") } + tarOptions
                                  + QStringList { QStringLiteral("--occurrence=1"), QStringLiteral("--"), memberName() })) {
        error = QStringLiteral("the signature cannot be read");
        return false;
    }
    signature = tar.output();
    return true;
}

bool UpdateSignature::isSafeMemberName(const QString &name)
{
    QString n = name;
    if (n.endsWith(QLatin1Char('/')))
        n.chop(1);
    if (n.isEmpty() || n.toUtf8().size() > MAX_NAME_BYTES || n.startsWith(QLatin1Char('/')) || QDir::cleanPath(n) != n || n == QLatin1String("..")
        || n.startsWith(QLatin1String("../")) || n == QLatin1String("."))
        return false;
    for (const QChar c : n) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == QLatin1Char('\\'))
            return false;
    }
    return true;
}

bool UpdateSignature::packageManifest(const QString &package, const QStringList &tarOptions, const tLimits &limits,
                                      QByteArray &manifest, QByteArray &signature, QString &error)
{
    tListing listing;
    if (!listMembers(package, tarOptions, limits, listing, error))
        return false;
    if (!listing.regular.contains(nameKey(memberName()))) {
        error = QStringLiteral("the package is not signed");
        return false;
    }
    return hashMembers(package, tarOptions, limits, listing, manifest, error)
            && readSignature(package, tarOptions, limits, signature, error);
}

bool UpdateSignature::sign(const QByteArray &data, const QString &privateKeyPath, QByteArray &signature)
{
    const tKey key = readKey(privateKeyPath, true);
    const tCtx ctx(EVP_MD_CTX_new());
    if (!key || !ctx || EVP_DigestSignInit(ctx.get(), nullptr, digestFor(key.get()), nullptr, key.get()) != 1)
        return false;
    const auto *in = reinterpret_cast<const unsigned char *>(data.constData());
    size_t length = 0;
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
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                            size_t(signature.size()), reinterpret_cast<const unsigned char *>(data.constData()),
                            size_t(data.size())) == 1;
}
