#ifndef UPDATETESTSUPPORT_H
#define UPDATETESTSUPPORT_H

#include "TestSim.h"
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
    QByteArray packed;
    if (runTool(compressor, { QStringLiteral("-c"), package }, &packed) != 0 || !QFile::remove(package)
        || !writeFile(package, packed))
        return QString();
    return package;
}

// The members of a package, extracted with the machine's tar.
inline QMap<QString, QByteArray> members(const QString &package)
{
    QTemporaryDir dir;
    QMap<QString, QByteArray> out;
    if (runTool(QStringLiteral("tar"), { QStringLiteral("-xf"), package, QStringLiteral("-C"), dir.path() }) != 0)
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
