#ifndef UPDATETESTSUPPORT_H
#define UPDATETESTSUPPORT_H

#include "SignedPackage.h"
#include "TestSim.h"
#include "UpdateSignature.h"
#include "ValdUpdateCreator.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

// Signing keys and system-update packages made with the real writer, the
// machine's tar and compressors and the openssl command.
namespace UpdateTest {

inline int runTool(const QString &program, const QStringList &args, QByteArray *out = nullptr)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(30000) || !p.waitForFinished(120000))
        return -1;
    if (out)
        *out = p.readAllStandardOutput();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

inline bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size();
}

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A key pair in dir: dir/<name>.pem (private) and dir/<name>.pub.pem.
struct tKeys {
    QString privateKey, publicKey;
};

inline tKeys makeKeys(const QString &dir, const QString &name, const QString &algorithm = QStringLiteral("ed25519"))
{
    tKeys k { QDir(dir).filePath(name + QStringLiteral(".pem")), QDir(dir).filePath(name + QStringLiteral(".pub.pem")) };
    QStringList gen { QStringLiteral("genpkey"), QStringLiteral("-algorithm"), algorithm, QStringLiteral("-out"), k.privateKey };
    if (algorithm == QLatin1String("RSA"))
        gen << QStringLiteral("-pkeyopt") << QStringLiteral("rsa_keygen_bits:2048");
    if (runTool(QStringLiteral("openssl"), gen) != 0
        || runTool(QStringLiteral("openssl"), { QStringLiteral("pkey"), QStringLiteral("-in"), k.privateKey,
                                               QStringLiteral("-pubout"), QStringLiteral("-out"), k.publicKey })
                != 0)
        return {};
    return k;
}

// Stages the files (plain names) and the command text in a fresh folder
// and packs them; returns the package path or empty. An empty key: unsigned.
inline QString makePackage(const QString &stageDir, const QMap<QString, QByteArray> &files, const QByteArray &commands,
                           const QString &privateKey, const QString &compressor = QString())
{
    QDir(stageDir).removeRecursively();
    QDir().mkpath(stageDir);
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        if (!writeFile(QDir(stageDir).filePath(it.key()), it.value()))
            return QString();
    }
    if (!commands.isNull() && !writeFile(QDir(stageDir).filePath(QLatin1String(ValdUpdateCreator::COMMAND_FILE)), commands))
        return QString();
    if (!ValdUpdateCreator::createUpdate(stageDir, QStringLiteral("update.tar"), privateKey))
        return QString();
    QString package = QDir(stageDir).filePath(QStringLiteral("update.tar"));
    if (compressor.isEmpty())
        return package;
    // The payload compressed whole, then signed again.
    QByteArray payload;
    const QString payloadFile = QDir(stageDir).filePath(QStringLiteral("payload"));
    if (runTool(QStringLiteral("tar"), { QStringLiteral("-xOf"), package, QLatin1String(SignedPackage::PAYLOAD_NAME) }, &payload) != 0
        || !writeFile(payloadFile, payload) || runTool(compressor, { QStringLiteral("-c"), payloadFile }, &payload) != 0
        || !writeFile(payloadFile, payload) || !SignedPackage::write(payloadFile, privateKey, package) || !QFile::remove(payloadFile))
        return QString();
    return package;
}

// A member of the container, read with the machine's tar.
inline QByteArray containerMember(const QString &package, const char *name)
{
    QByteArray out;
    return runTool(QStringLiteral("tar"), { QStringLiteral("-xOf"), package, QLatin1String(name) }, &out) == 0 ? out : QByteArray();
}

inline QByteArray payloadOf(const QString &package)
{
    return containerMember(package, SignedPackage::PAYLOAD_NAME);
}

inline QByteArray padded(const QByteArray &data)
{
    return data + QByteArray((512 - data.size() % 512) % 512, '\0');
}

// The members of a package's payload, extracted with the machine's tar.
inline QMap<QString, QByteArray> members(const QString &package)
{
    QTemporaryDir dir;
    QMap<QString, QByteArray> out;
    const QString payload = QDir(dir.path()).filePath(QStringLiteral(".payload"));
    if (!writeFile(payload, payloadOf(package))
        || runTool(QStringLiteral("tar"), { QStringLiteral("-xf"), payload, QStringLiteral("-C"), dir.path() }) != 0)
        return out;
    for (const QString &name : QDir(dir.path()).entryList(QDir::Files))
        out.insert(name, readFile(QDir(dir.path()).filePath(name)));
    return out;
}

// A package of these members (names as they go into the archive), written
// by the machine's tar; extra options go before the names.
inline bool writeArchive(const QString &package, const QMap<QString, QByteArray> &content,
                         const QStringList &options = QStringList())
{
    QTemporaryDir dir;
    for (auto it = content.cbegin(); it != content.cend(); ++it) {
        if (!writeFile(QDir(dir.path()).filePath(it.key()), it.value()))
            return false;
    }
    QFile::remove(package);
    return runTool(QStringLiteral("tar"), QStringList { QStringLiteral("-cf"), package } + options
                                                  + QStringList { QStringLiteral("-C"), dir.path(), QStringLiteral("--") }
                                                  + content.keys())
            == 0;
}

// A ustar header of a regular file; sizes beyond the octal field in GNU's
// base-256 form. Archives that cannot exist on a test machine's disk are
// written header by header.
inline QByteArray tarHeader(const QByteArray &name, qint64 size, char type = '0')
{
    QByteArray h(512, '\0');
    h.replace(0, name.size(), name);
    h.replace(100, 8, QByteArray("0000644\0", 8));
    h.replace(108, 8, QByteArray("0000000\0", 8));
    h.replace(116, 8, QByteArray("0000000\0", 8));
    if (size < Q_INT64_C(077777777777)) {
        h.replace(124, 12, QByteArray::number(size, 8).rightJustified(11, '0') + '\0');
    } else {
        h[124] = char(0x80);
        for (int i = 0; i < 8; ++i)
            h[135 - i] = char((size >> (8 * i)) & 0xff);
    }
    h.replace(136, 12, QByteArray("00000000000\0", 12));
    h.replace(148, 8, QByteArray(8, ' '));
    h[156] = type;
    h.replace(257, 8, QByteArray("ustar\0" "00", 8));
    unsigned sum = 0;
    for (char c : h)
        sum += static_cast<unsigned char>(c);
    h.replace(148, 8, QByteArray::number(sum, 8).rightJustified(6, '0') + QByteArray("\0 ", 2));
    return h;
}

// A container of this header member and payload, as the writer lays it out:
// the header's bytes are taken as they are, so a payload changed after
// signing or a header of any text can be put around it.
inline QByteArray container(const QByteArray &header, const QByteArray &payload)
{
    return tarHeader(SignedPackage::HEADER_NAME, header.size()) + padded(header)
            + tarHeader(SignedPackage::PAYLOAD_NAME, payload.size()) + padded(payload) + QByteArray(1024, '\0');
}

// A header that claims the payload but whose signature is made up.
inline QByteArray fakeHeader(qint64 payloadSize, const QByteArray &sha256 = QByteArray(32, '\x5a'))
{
    QByteArray header;
    UpdateSignature::makeHeader(payloadSize, sha256, QString(), header);
    return header + "signature " + QByteArray(64, '\x42').toBase64() + '\n';
}

// A payload archive put into a package signed with the key (the writer's own
// code), or behind a made-up signature without one.
inline bool wrapPayload(const QString &package, const QByteArray &payload, const QString &privateKey)
{
    if (privateKey.isEmpty()) {
        QFile::remove(package);
        return writeFile(package, container(fakeHeader(payload.size()), payload));
    }
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("payload"));
    return writeFile(file, payload) && SignedPackage::write(file, privateKey, package);
}

// The package with its payload replaced and its signed header kept.
inline bool replacePayload(const QString &package, const QByteArray &payload)
{
    const QByteArray header = containerMember(package, SignedPackage::HEADER_NAME);
    return !header.isEmpty() && writeFile(package, container(header, payload));
}

// The given bytes compressed by the program (gzip, bzip2, xz).
inline QByteArray compressedBy(const QString &compressor, const QByteArray &data, const QStringList &options = QStringList())
{
    QProcess p;
    p.start(compressor, QStringList { QStringLiteral("-c") } + options);
    if (!p.waitForStarted(30000))
        return QByteArray();
    p.write(data);
    p.closeWriteChannel();
    p.waitForFinished(300000);
    return p.readAllStandardOutput();
}

inline QByteArray gzipped(const QByteArray &data)
{
    return compressedBy(QStringLiteral("gzip"), data, { QStringLiteral("-9") });
}

// A compression bomb: one member of gigabytes of zeros in a few megabytes.
// gzip members one after the other decompress as one stream, so one
// compressed block of zeros is written again and again.
inline bool writeBomb(const QString &package, int gigabytes)
{
    const int blockBytes = 64 * 1024 * 1024;
    const QByteArray zeros = gzipped(QByteArray(blockBytes, '\0'));
    QFile f(package);
    if (zeros.isEmpty() || !f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.write(gzipped(tarHeader("payload.img", qint64(gigabytes) << 30)));
    for (int i = 0; i < gigabytes * 16; ++i)
        f.write(zeros);
    return f.write(gzipped(QByteArray(1024, '\0'))) > 0;
}

// An unsigned archive of one empty member whose name, given in GNU's long
// name member, is bytes long: hundreds of megabytes in a few hundred
// kilobytes, written block by block like the bomb.
inline bool writeLongName(const QString &package, qint64 bytes)
{
    const int blockBytes = 8 * 1024 * 1024;
    const QByteArray block = gzipped(QByteArray(blockBytes, 'n'));
    QFile f(package);
    if (block.isEmpty() || bytes % blockBytes != 0 || !f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.write(gzipped(tarHeader("././@LongLink", bytes + 1, 'L')));
    for (qint64 i = 0; i < bytes / blockBytes; ++i)
        f.write(block);
    // The name's end and its padding, then the member it names.
    return f.write(gzipped(QByteArray(512, '\0') + tarHeader("m", 0) + QByteArray(1024, '\0'))) > 0;
}

// A compressor that writes the package, fed piece by piece: archives of
// hundreds of megabytes made at test time without holding them.
class CompressedWriter
{
public:
    CompressedWriter(const QString &package, const QString &compressor, const QStringList &options = QStringList())
    {
        mProcess.setStandardOutputFile(package);
        mProcess.start(compressor, QStringList { QStringLiteral("-c") } + options);
        mbOk = mProcess.waitForStarted(30000);
    }
    void write(const QByteArray &data)
    {
        mPending += data;
        if (mPending.size() >= (1 << 20))
            flush();
    }
    bool finish()
    {
        flush();
        mProcess.closeWriteChannel();
        return mbOk && mProcess.waitForFinished(300000) && mProcess.exitCode() == 0;
    }

private:
    void flush()
    {
        mbOk = mbOk && mProcess.write(mPending) == mPending.size();
        mPending.clear();
        // Written before more is taken: the compressor may be slower.
        while (mbOk && mProcess.bytesToWrite() > 0)
            mbOk = mProcess.waitForBytesWritten(-1);
    }
    QProcess mProcess;
    QByteArray mPending;
    bool mbOk = false;
};

// A gzip-compressed archive of many empty members.
inline bool writeManyMembers(const QString &package, int count)
{
    CompressedWriter gzip(package, QStringLiteral("gzip"), { QStringLiteral("-1") });
    for (int i = 0; i < count; ++i)
        gzip.write(tarHeader("m" + QByteArray::number(i), 0));
    gzip.write(QByteArray(1024, '\0'));
    return gzip.finish();
}

// An xz-compressed archive of count empty members, each named by a GNU
// long-name record of nameBytes bytes: the name byte repeated, then the
// member's number.
inline bool writeLongNames(const QString &package, int count, char nameByte, int nameBytes)
{
    CompressedWriter xz(package, QStringLiteral("xz"));
    for (int i = 0; i < count; ++i) {
        const QByteArray number = QByteArray::number(i);
        QByteArray name = QByteArray(nameBytes - number.size(), nameByte) + number + '\0';
        name.append(QByteArray((512 - name.size() % 512) % 512, '\0'));
        xz.write(tarHeader("././@LongLink", nameBytes + 1, 'L') + name + tarHeader(number, 0));
    }
    xz.write(QByteArray(1024, '\0'));
    return xz.finish();
}

// An xz-compressed archive of one empty member whose extended (pax) header
// holds bytes of the record repeated: a hundred megabytes in a few
// kilobytes, each record a message of tar's when it is not understood.
inline bool writeExtendedHeader(const QString &package, const QByteArray &record, qint64 bytes)
{
    const qint64 count = bytes / record.size();
    const qint64 size = count * record.size();
    CompressedWriter xz(package, QStringLiteral("xz"));
    xz.write(tarHeader("PaxHeaders/m", size, 'x'));
    const QByteArray block = record.repeated(65536);
    for (qint64 left = count; left > 0; left -= 65536)
        xz.write(left >= 65536 ? block : record.repeated(int(left)));
    xz.write(QByteArray(int((512 - size % 512) % 512), '\0') + tarHeader("m", 0) + QByteArray(1024, '\0'));
    return xz.finish();
}

// Processes that name the file or hold it open (a tar, or the decompressor
// it feeds from the file, left running).
inline int processesOn(const QString &path)
{
    int count = 0;
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile f(QStringLiteral("/proc/%1/cmdline").arg(pid));
        bool uses = f.open(QIODevice::ReadOnly) && f.readAll().contains(QFile::encodeName(path));
        const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
        for (const QString &fd : fds.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
            uses = uses || QFile::symLinkTarget(fds.filePath(fd)) == path;
        count += uses ? 1 : 0;
    }
    return count;
}

// The public key where the unit keeps it, and a package at a unit path.
inline bool installKey(const TestSim &sim, const tKeys &keys)
{
    return !keys.publicKey.isEmpty()
            && sim.writeFile(QStringLiteral("/mnt/app/bin/valdUpdateKey.pem"), readFile(keys.publicKey));
}

inline bool placePackage(const TestSim &sim, const QString &package, const QString &unitPath)
{
    QFile::remove(sim.path(unitPath));
    return !package.isEmpty() && QFile::copy(package, sim.path(unitPath));
}

inline QString memberOf(const QString &fileName)
{
    return ValdUpdateCreator::encodeName(fileName);
}

}

#endif // UPDATETESTSUPPORT_H
