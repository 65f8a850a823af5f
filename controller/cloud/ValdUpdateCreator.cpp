#include "ValdUpdateCreator.h"
#include "BoundedTar.h"
#include "FileModes.h"
#include "PayloadListing.h"
#include "SignedPackage.h"
#include "SysEnv.h"
#include "TransferFile.h"
#include "UpdateSignature.h"
#include "ValdProcess.h"

#include <QDebug>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <cstring>
#include <unistd.h>

const char *const ValdUpdateCreator::COMMAND_FILE = "vald_LinuxUpdate.txt";

QDir ValdUpdateCreator::mUpdateDir(QStringLiteral("/"));
QFileInfoList ValdUpdateCreator::mUpdateFiles;
ValdUpdateCreator::tFilePath ValdUpdateCreator::mTarFile;
ValdUpdateCreator::tFilePath ValdUpdateCreator::mOutTarFile;
HeldPackage ValdUpdateCreator::mOpenedPackage;
UpdateSignature::tLimits ValdUpdateCreator::mLimits;
std::optional<HeldFile::tChecked> ValdUpdateCreator::mRequiredPackage;

namespace {

const QString PAYLOAD_DIR_PREFIX = QStringLiteral("update.payload-");
const QString PAYLOAD_FILE = QStringLiteral("payload");

QString withoutTrailingSlash(QString path)
{
    if (path.endsWith(QLatin1Char('/')) && path.size() > 1)
        path.chop(1);
    return path;
}

// The files of the input folder, without a package of an earlier run, copied
// (with their permissions) to where they may be renamed and encoded.
bool copyInput(const QString &from, const QString &to, const QString &packageName)
{
    if (!QDir(from).exists()) {
        qWarning() << "update dir" << from << "doesn't exist";
        return false;
    }
    const QFileInfoList files = QDir(from).entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &file : files) {
        if (file.fileName() == packageName)
            continue;
        if (!QFile::copy(file.absoluteFilePath(), QDir(to).filePath(file.fileName()))) {
            qWarning() << "could not copy" << file.absoluteFilePath();
            return false;
        }
    }
    return true;
}

}

void ValdUpdateCreator::clearAll()
{
    mTarFile.clear();
    mOutTarFile.clear();
    mUpdateFiles.clear();
}

QString ValdUpdateCreator::payloadFolder()
{
    return SysEnv::path(SysEnv::setting("UPDATE_PAYLOAD_DIR", QStringLiteral("/tmp")));
}

// A reader holds its copy as being written (TransferFile) until it is done,
// and the kernel lets go of it however the reader ends.
QStringList ValdUpdateCreator::removePayloadLeftovers()
{
    QStringList removed;
    const QDir folder(payloadFolder(), PAYLOAD_DIR_PREFIX + QStringLiteral("*"), QDir::Unsorted,
                      QDir::Dirs | QDir::NoSymLinks | QDir::NoDotAndDotDot | QDir::CaseSensitive);
    for (const QFileInfo &left : folder.entryInfoList()) {
        const QString path = left.absoluteFilePath();
        if (!TransferFile::isHeld(QDir(path).filePath(PAYLOAD_FILE)) && QDir(path).removeRecursively())
            removed << path;
    }
    return removed;
}

bool ValdUpdateCreator::decodeUpdate(const QString &packagePath, const QString &outputDir,
                                     const UpdateSignature::tLimits &limits, HeldPackage *held,
                                     const std::optional<HeldFile::tChecked> &required)
{
    mLimits = limits;
    mRequiredPackage = required;
    mOpenedPackage = HeldPackage();
    const auto handOver = qScopeGuard([held] {
        mRequiredPackage.reset();
        if (held)
            *held = std::move(mOpenedPackage);
        else
            mOpenedPackage = HeldPackage();
    });
    const int slash = packagePath.lastIndexOf(QLatin1Char('/'));
    mTarFile.filePath = packagePath;
    mTarFile.dirPath = packagePath.left(slash);
    mTarFile.fileName = packagePath.mid(slash + 1);
    mOutTarFile.dirPath = withoutTrailingSlash(outputDir);
    mOutTarFile.fileName.clear();
    mOutTarFile.filePath = mOutTarFile.dirPath + QLatin1Char('/');
    mUpdateDir = QDir(outputDir);

    if (!extractTarFile()) {
        qWarning("problem extracting the tar file");
        return false;
    }
    qDebug() << "success extracting" << packagePath << "to" << outputDir;
    if (!getFiles()) {
        qWarning() << "couldn't get the list of files in the " << mUpdateDir.absolutePath() << "directory";
        return false;
    }
    qDebug("success reading the files from the output path dir");
    if (!encdecUpdateFileNames(false))
        return false;
    qDebug("success decoding the update file names");
    getFiles();
    if (!encDecUpdateFile(false)) {
        qWarning("problem decoding the update file contents");
        return false;
    }
    qDebug("success decoding the update file contents");
    return true;
}

bool ValdUpdateCreator::decodeUpdate(const QString &packageDir, const QString &packageName,
                                     const QString &outputSubDir)
{
    const QString package = withoutTrailingSlash(packageDir) + QLatin1Char('/') + packageName;
    return decodeUpdate(package, QStringLiteral("%1/%2").arg(packageDir, outputSubDir));
}

bool ValdUpdateCreator::createUpdate(const QString &rootDir, const QString &packageName,
                                     const QString &privateKeyPath)
{
    // The input folder stays as it is: names and command file are encoded
    // in a copy, and only the package is written beside the input.
    QTemporaryDir staging;
    QTemporaryDir payloadDir;
    if (!staging.isValid() || !payloadDir.isValid() || !copyInput(rootDir, staging.path(), packageName)) {
        qWarning("could not stage the update files");
        return false;
    }
    const QString package = QStringLiteral("%1/%2").arg(withoutTrailingSlash(rootDir), packageName);
    mTarFile.dirPath = withoutTrailingSlash(rootDir);
    mTarFile.fileName = packageName;
    // The payload archive first, then the signed package around it.
    mTarFile.filePath = payloadDir.filePath(QStringLiteral("payload.tar"));
    mUpdateDir = QDir(staging.path());

    if (!getFiles()) {
        qWarning() << "couldn't get the list of files in the " << mUpdateDir.absolutePath() << "directory";
        return false;
    }
    qDebug("success reading the files from the root path dir");
    if (!encDecUpdateFile(true)) {
        qWarning("problem encoding the update file");
        return false;
    }
    qDebug("success encoding the update file contents");
    encdecUpdateFileNames(true);
    qDebug("success encoding the update file names");
    const bool created = createTarFile() && SignedPackage::write(mTarFile.filePath, privateKeyPath, package);
    mTarFile.filePath = package;
    if (!created) {
        qWarning("problem creating the tar file");
        return false;
    }
    qDebug("success creating a tar file of the updates");
    return true;
}

bool ValdUpdateCreator::getFiles()
{
    mUpdateDir.setFilter(QDir::Files | QDir::NoSymLinks);
    mUpdateDir.setSorting(QDir::Name);
    if (!mUpdateDir.exists()) {
        qWarning("update dir %s doesn't exist", qPrintable(mUpdateDir.absolutePath()));
        return false;
    }
    mUpdateDir.refresh();
    mUpdateFiles = mUpdateDir.entryInfoList();
    return true;
}

bool ValdUpdateCreator::renameFile(const QString &dir, const QString &oldName, const QString &newName)
{
    return QDir(dir).rename(oldName, newName);
}

QString ValdUpdateCreator::decodeName(const QString &memberName)
{
    QByteArray bytes = QByteArray::fromBase64(memberName.toUtf8());
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    return QString::fromUtf8(bytes).remove(QLatin1Char('\n'));
}

QString ValdUpdateCreator::encodeName(const QString &fileName)
{
    return QString::fromLatin1(fileName.toLocal8Bit().toBase64());
}

bool ValdUpdateCreator::encdecUpdateFileNames(bool encode)
{
    for (const QFileInfo &file : qAsConst(mUpdateFiles)) {
        const QString name = encode ? encodeName(file.fileName()) : decodeName(file.fileName());
        if (!encode)
            qDebug() << "convertedFileName:" << name;
        // A decoded name stays a name in this folder: it never moves a file
        // elsewhere.
        if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String(".")
            || name == QLatin1String("..")) {
            qWarning() << "file name cannot be carried:" << name;
            if (encode)
                continue;
            qWarning("update refused: a file name leaves the output folder");
            return false;
        }
        // A member that keeps the command file's plain name, its own decoded
        // name taken, would be read as the command file unchecked.
        if (!renameFile(file.absolutePath(), file.fileName(), name) && !encode
            && file.fileName() == QLatin1String(COMMAND_FILE)) {
            qWarning() << "update refused: a member named" << file.fileName() << "cannot take its name" << name;
            return false;
        }
    }
    return true;
}

bool ValdUpdateCreator::encDecUpdateFile(bool encode)
{
    for (const QFileInfo &file : qAsConst(mUpdateFiles)) {
        if (file.fileName() != QLatin1String(COMMAND_FILE)) {
            if (!encode)
                qWarning("unrecognized file: %s", qUtf8Printable(file.fileName()));
            continue;
        }
        if (encode)
            return encodeCommandFile(file.absoluteFilePath());
        return decodeCommandFile(file.absoluteFilePath());
    }
    return false;
}

bool ValdUpdateCreator::encodeCommandFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite)) {
        qWarning("couldn't open the vald_update file");
        return false;
    }
    const QByteArray converted = f.readAll().toBase64();
    const bool ok = f.seek(0) && f.write(converted) == converted.size() && f.resize(converted.size());
    f.close();
    return ok;
}

// Decoded in place, a piece at a time: the decoded text never outgrows
// what was read, so the writer stays behind the reader.
bool ValdUpdateCreator::decodeCommandFile(const QString &path)
{
    QFile in(path);
    QFile out(path);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::ReadWrite)) {
        qWarning("couldn't open the vald_update file");
        return false;
    }
    QByteArray pending;
    QByteArray logged;
    qint64 written = 0;
    bool ok = true;
    while (ok && !in.atEnd()) {
        const QByteArray piece = in.read(DECODE_PIECE_BYTES);
        if (piece.isEmpty()) {
            ok = false;
            break;
        }
        pending += base64Characters(piece);
        const int whole = pending.size() - pending.size() % 4;
        ok = writeDecoded(out, pending.left(whole), written, logged);
        pending.remove(0, whole);
    }
    ok = ok && writeDecoded(out, pending, written, logged) && out.resize(written);
    logCommands(logged, written);
    return ok;
}

// What lenient decoding reads: the Base64 alphabet, everything else skipped.
QByteArray ValdUpdateCreator::base64Characters(const QByteArray &text)
{
    QByteArray kept;
    kept.reserve(text.size());
    for (const char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/')
            kept += c;
    }
    return kept;
}

bool ValdUpdateCreator::writeDecoded(QFile &out, const QByteArray &characters, qint64 &written, QByteArray &logged)
{
    const QByteArray decoded = QByteArray::fromBase64(characters);
    if (logged.size() < LOGGED_COMMAND_BYTES)
        logged += decoded.left(LOGGED_COMMAND_BYTES - logged.size());
    if (decoded.isEmpty())
        return true;
    if (!out.seek(written) || out.write(decoded) != decoded.size())
        return false;
    written += decoded.size();
    return true;
}

// Its start is enough to tell which command file it was.
void ValdUpdateCreator::logCommands(const QByteArray &start, qint64 size)
{
    if (size <= LOGGED_COMMAND_BYTES)
        qDebug() << "convertedData:" << start;
    else
        qDebug() << "convertedData:" << start << "... (" << size << "bytes)";
}

QStringList ValdUpdateCreator::compressionOptions(const QByteArray &head)
{
    if (head.startsWith("\x1f\x8b"))
        return { QStringLiteral("-z") };
    if (head.startsWith("BZh"))
        return { QStringLiteral("-j") };
    if (head.startsWith(QByteArray("\xfd" "7zXZ\0", 6)))
        return { QStringLiteral("-J") };
    return {};
}

// The package is opened once and its signature checked before anything is
// written; the payload then goes into a private copy, and only that copy,
// checked against the signed digest, is listed and unpacked.
bool ValdUpdateCreator::extractTarFile()
{
    SignedPackage package;
    QString error;
    if (!package.open(mTarFile.filePath, error)) {
        if (package.missing())
            qWarning("tar file doesn't exist");
        else
            qWarning() << "update refused:" << error << mTarFile.filePath;
        return false;
    }
    // Checked on what was opened, not on the name, which may change at any
    // time: a file that took the name of the one vouched for is not read.
    if (mRequiredPackage && !package.isOpenOn(mRequiredPackage->file)) {
        qWarning() << "update refused: the package is not the file that was verified:" << mTarFile.filePath;
        return false;
    }
    mOpenedPackage = package.hold();
    if (!package.verifyHeader(UpdateSignature::publicKeyPath(), mLimits, error)) {
        qWarning() << "update refused:" << error;
        return false;
    }
    QDir().mkdir(mOutTarFile.dirPath);
    // Whatever is there already would be taken for part of the package.
    const QDir out(mOutTarFile.dirPath);
    if (!out.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty()) {
        qWarning() << "update refused: the output folder is not empty:" << mOutTarFile.dirPath;
        return false;
    }
    // Owner-only, gone when this returns, and held meanwhile: what a reader
    // ended part-way leaves goes at the controller's next start.
    QDir().mkpath(payloadFolder());
    QTemporaryDir privateDir(QDir(payloadFolder()).filePath(PAYLOAD_DIR_PREFIX + QStringLiteral("XXXXXX")));
    const QString payload = privateDir.filePath(PAYLOAD_FILE);
    const int held = privateDir.isValid() ? TransferFile::createHeld(payload, 0600) : -1;
    const auto release = qScopeGuard([held] {
        if (held >= 0)
            ::close(held);
    });
    if (held < 0) {
        qWarning() << "update refused: the payload cannot be written:"
                   << (privateDir.isValid() ? QString::fromLocal8Bit(std::strerror(errno)) : privateDir.errorString());
        return false;
    }
    if (!package.copyPayload(held, mLimits, error)) {
        qWarning() << "update refused:" << error;
        return false;
    }
    // A write into the verified file keeps its name and identity: what was
    // read must be the bytes verified, or the copy is not even listed.
    if (mRequiredPackage && package.fileSha256() != mRequiredPackage->sha256) {
        qWarning() << "update refused: the package is not the content that was verified:" << mTarFile.filePath;
        return false;
    }
    mOpenedPackage.setReadContent(package.fileSha256());
    const QStringList options = compressionOptions(package.payloadStart());
    if (!PayloadListing::check(payload, options, mLimits, error)) {
        qWarning() << "update refused:" << error;
        return false;
    }
    if (!unpack(payload, options))
        return false;
    if (!FileModes::settleTree(mOutTarFile.dirPath)) {
        qWarning("update refused: the package unpacked to a link or a special file");
        return false;
    }
    return true;
}

bool ValdUpdateCreator::unpack(const QString &payload, const QStringList &options)
{
    if (options.isEmpty())
        qWarning("It must be an uncompressed regular tar. Extract it normally");
    // Modes as the umask leaves them, never set-id; FileModes takes the
    // rest away afterwards.
    const QStringList args = QStringList { QStringLiteral("-x") } + options
            + QStringList { QStringLiteral("--no-same-owner"), QStringLiteral("--no-same-permissions"),
                            QStringLiteral("-C"), mOutTarFile.dirPath };
    // The payload is signed: what tar reports is logged in part, and tar is
    // ended only by the limits (it writes no output here).
    BoundedTar tar(mLimits);
    tar.keepOutput(BoundedTar::ERROR_KEPT, QStringLiteral("tar writes output it should not"));
    tar.tolerateErrors();
    return tar.run(payload, args);
}

QStringList ValdUpdateCreator::packageEntries()
{
    return QDir(mUpdateDir).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

bool ValdUpdateCreator::createTarFile()
{
    if (mUpdateFiles.isEmpty()) {
        qWarning("there are no update files to tar up");
        return false;
    }
    const QString dir = mUpdateFiles.first().absolutePath();
    const QStringList args = QStringList { QStringLiteral("-cf"), mTarFile.filePath, QStringLiteral("-C"), dir,
                                           QStringLiteral("--") }
            + packageEntries();
    return ValdProcess::run(QStringLiteral("tar"), args, -1).ok();
}
