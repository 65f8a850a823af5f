#include "UpdateSignature.h"
#include "SysEnv.h"
#include "ValdProcess.h"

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

QStringList UpdateSignature::tarLines(const QString &package, const QStringList &arguments, bool &ok)
{
    const ValdProcess::tResult r = ValdProcess::run(QStringLiteral("tar"), arguments + QStringList { QStringLiteral("-f"), package }, -1);
    ok = r.ok();
    if (!ok)
        qWarning() << "tar failed on" << package << r.errors;
    return QString::fromUtf8(r.output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool UpdateSignature::isSafeMemberName(const QString &name)
{
    QString n = name;
    if (n.endsWith(QLatin1Char('/')))
        n.chop(1);
    if (n.isEmpty() || n.startsWith(QLatin1Char('/')) || QDir::cleanPath(n) != n || n == QLatin1String("..")
        || n.startsWith(QLatin1String("../")) || n == QLatin1String("."))
        return false;
    for (const QChar c : n) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == QLatin1Char('\\'))
            return false;
    }
    return true;
}

bool UpdateSignature::packageManifest(const QString &package, const QStringList &tarOptions, QByteArray &manifest,
                                      QByteArray &signature, QString &error)
{
    bool ok = false;
    // -P: the names as they stand in the archive, not as tar would trim them.
    const QStringList names = tarLines(package, QStringList { QStringLiteral("-t"), QStringLiteral("-P") } + tarOptions, ok);
    const QStringList verbose = ok ? tarLines(package, QStringList { QStringLiteral("-tvP") } + tarOptions, ok)
                                   : QStringList();
    if (!ok || names.size() != verbose.size()) {
        error = QStringLiteral("the archive cannot be listed");
        return false;
    }
    QSet<QString> seen, regular;
    for (int i = 0; i < names.size(); ++i) {
        const QChar type = verbose.at(i).at(0);
        QString name = names.at(i);
        if (!isSafeMemberName(name)) {
            error = QStringLiteral("member name leaves the work folder: ") + name;
            return false;
        }
        if (type != QLatin1Char('-') && type != QLatin1Char('d')) {
            error = QStringLiteral("member is neither a file nor a folder: ") + name;
            return false;
        }
        if (name.endsWith(QLatin1Char('/')))
            name.chop(1);
        if (seen.contains(name)) {
            error = QStringLiteral("member appears twice: ") + name;
            return false;
        }
        seen.insert(name);
        if (type == QLatin1Char('-'))
            regular.insert(name);
    }
    if (!regular.contains(memberName())) {
        error = QStringLiteral("the package is not signed");
        return false;
    }

    // Every regular member's digest, streamed through tar: nothing lands on
    // the disk.
    const QString hashCommand = QStringLiteral("printf '%s\\t' \"$TAR_FILENAME\"; sha256sum");
    const QStringList hashes = tarLines(package, QStringList { QStringLiteral("-xP") } + tarOptions
                                        + QStringList { QStringLiteral("--to-command=") + hashCommand }, ok);
    tManifest files;
    for (const QString &line : hashes) {
        const int tab = line.lastIndexOf(QLatin1Char('\t'));
        const QString name = line.left(tab);
        if (tab < 0 || !regular.contains(name)) {
            error = QStringLiteral("unexpected member: ") + name;
            return false;
        }
        if (name != memberName())
            files.insert(name, line.mid(tab + 1, 64).toLatin1());
    }
    if (!ok || files.size() != regular.size() - 1) {
        error = QStringLiteral("the members cannot be read");
        return false;
    }
    const ValdProcess::tResult sig = ValdProcess::run(
            QStringLiteral("tar"), QStringList { QStringLiteral("-x"), QStringLiteral("-O") } + tarOptions
                    + QStringList { QStringLiteral("-f"), package, QStringLiteral("--"), memberName() }, -1);
    if (!sig.ok()) {
        error = QStringLiteral("the signature cannot be read");
        return false;
    }
    signature = sig.output;
    manifest = manifestText(files);
    return true;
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
