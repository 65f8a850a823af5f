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

UpdateSignature::tLimits UpdateSignature::tLimits::fromSettings()
{
    tLimits limits;
    limits.maxMembers = static_cast<int>(SysEnv::number("UPDATE_MAX_MEMBERS", limits.maxMembers, 1, std::numeric_limits<int>::max()));
    limits.maxBytes = SysEnv::bytes("UPDATE_MAX_BYTES", limits.maxBytes);
    limits.deadline = QDeadlineTimer(SysEnv::msec("UPDATE_UNPACK_TIMEOUT_MS", 900000));
    return limits;
}

bool UpdateSignature::startTar(ValdProcess &tar, const QString &package, const QStringList &arguments)
{
    // gzip, xz and the per-member shells are tar's children: a time-out
    // must end them all.
    tar.mOwnProcessGroup = true;
    // A member name tar holds whole (a long-name record can claim any size)
    // fails its allocation at once rather than filling memory.
    tar.mMemoryLimit = SysEnv::bytes("UPDATE_TAR_MEMORY_BYTES", Q_INT64_C(134217728));
    tar.start(QStringLiteral("tar"), QStringList { QStringLiteral("-f"), package } + arguments);
    if (!tar.waitForStarted(30000))
        return false;
    tar.closeWriteChannel();
    return true;
}

bool UpdateSignature::runTar(const QString &package, const QStringList &arguments, const tLimits &limits,
                             QByteArray &output)
{
    if (limits.deadline.hasExpired())
        return false;
    ValdProcess tar;
    if (!startTar(tar, package, arguments))
        return false;
    const qint64 left = limits.deadline.remainingTime();
    const ValdProcess::tResult r = tar.finish(left < 0 ? 0 : int(qMax<qint64>(1, qMin<qint64>(left, INT_MAX))),
                                              limits.stop);
    output = r.output;
    if (r.timedOut)
        qWarning() << "tar stopped at the update's time limit on" << package;
    else if (!r.ok())
        qWarning() << "tar failed on" << package << r.errors;
    return r.ok();
}

QStringList UpdateSignature::tarLines(const QString &package, const QStringList &arguments, const tLimits &limits,
                                      bool &ok)
{
    QByteArray output;
    ok = runTar(package, arguments, limits, output);
    return QString::fromUtf8(output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// One line of "tar -tv --numeric-owner": mode, uid/gid, size, date, time, name.
bool UpdateSignature::takeListingLine(const QByteArray &line, const tLimits &limits, qint64 &total,
                                      QStringList &lines, QString &error)
{
    if (line.size() > MAX_LISTING_LINE) {
        error = QStringLiteral("a member name is longer than a path can be");
        return false;
    }
    lines.append(QString::fromUtf8(line));
    if (lines.size() > limits.maxMembers) {
        error = QStringLiteral("the archive holds more than %1 members").arg(limits.maxMembers);
        return false;
    }
    const QList<QByteArray> fields = line.simplified().split(' ');
    bool sized = false;
    const qint64 size = fields.size() > 2 ? fields.at(2).toLongLong(&sized) : 0;
    // Only files carry data; the others are refused later by their type.
    if (line.startsWith('-') && (!sized || size < 0)) {
        error = QStringLiteral("member size cannot be read");
        return false;
    }
    // Compared before adding: the sum of two huge sizes would wrap round.
    if (sized && size > 0 && size > limits.maxBytes - total) {
        error = QStringLiteral("the archive expands to more than %1 bytes").arg(limits.maxBytes);
        return false;
    }
    total += sized && size > 0 ? size : 0;
    return true;
}

// The complete lines at the front of what tar wrote so far; what is left is
// the start of the next line. Each byte is scanned once, and a line that
// grows beyond any member's is refused before tar has written all of it.
bool UpdateSignature::takeListingLines(QByteArray &pending, const tLimits &limits, qint64 &total,
                                       QStringList &lines, QString &error)
{
    int start = 0;
    int end;
    while ((end = pending.indexOf('\n', start)) >= 0) {
        if (!takeListingLine(pending.mid(start, end - start), limits, total, lines, error))
            return false;
        start = end + 1;
    }
    pending.remove(0, start);
    if (pending.size() > MAX_LISTING_LINE) {
        error = QStringLiteral("a member name is longer than a path can be");
        return false;
    }
    return true;
}

// The listing is read while tar produces it, so that a bomb is refused at
// its first oversized header rather than after decompressing all of it.
bool UpdateSignature::listWithinLimits(const QString &package, const QStringList &tarOptions, const tLimits &limits,
                                       QStringList &lines, QString &error)
{
    ValdProcess tar;
    if (!startTar(tar, package, QStringList { QStringLiteral("-tvP"), QStringLiteral("--numeric-owner") } + tarOptions)) {
        error = QStringLiteral("the archive cannot be listed");
        return false;
    }
    QByteArray pending;
    qint64 total = 0;
    bool running = true;
    while (running) {
        tar.waitForReadyRead(100);
        running = tar.state() != QProcess::NotRunning;
        pending += tar.readAllStandardOutput();
        if (!takeListingLines(pending, limits, total, lines, error)) {
            tar.killAll();
            return false;
        }
        if (running && (limits.deadline.hasExpired() || (limits.stop && *limits.stop))) {
            tar.killAll();
            error = QStringLiteral("the archive could not be listed within the time limit");
            return false;
        }
    }
    if (tar.exitStatus() != QProcess::NormalExit || tar.exitCode() != 0 || !pending.isEmpty()) {
        error = QStringLiteral("the archive cannot be listed");
        return false;
    }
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
    QStringList verbose;
    if (!listWithinLimits(package, tarOptions, limits, verbose, error))
        return false;
    bool ok = false;
    // -P: the names as they stand in the archive, not as tar would trim them.
    const QStringList names = tarLines(package, QStringList { QStringLiteral("-t"), QStringLiteral("-P") } + tarOptions,
                                       limits, ok);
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
        if (name == memberName() && verbose.at(i).simplified().section(QLatin1Char(' '), 2, 2).toLongLong()
                    > MAX_SIGNATURE_BYTES) {
            error = QStringLiteral("the signature member is too large");
            return false;
        }
    }
    if (!regular.contains(memberName())) {
        error = QStringLiteral("the package is not signed");
        return false;
    }

    // Every regular member's digest, streamed through tar: nothing lands on
    // the disk.
    const QString hashCommand = QStringLiteral("printf '%s\\t' \"$TAR_FILENAME\"; sha256sum");
    const QStringList hashes = tarLines(package, QStringList { QStringLiteral("-xP") } + tarOptions
                                        + QStringList { QStringLiteral("--to-command=") + hashCommand }, limits, ok);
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
    if (!runTar(package, QStringList { QStringLiteral("-x"), QStringLiteral("-O") } + tarOptions
                        + QStringList { QStringLiteral("--occurrence=1"), QStringLiteral("--"), memberName() },
                limits, signature)
        || signature.size() > MAX_SIGNATURE_BYTES) {
        error = QStringLiteral("the signature cannot be read");
        return false;
    }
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
