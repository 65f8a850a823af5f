#include "ValdUpdateCreator.h"
#include "BoundedTar.h"
#include "UpdateSignature.h"
#include "ValdProcess.h"

#include <QDebug>
#include <QFile>
#include <QTemporaryDir>

const char *const ValdUpdateCreator::COMMAND_FILE = "vald_LinuxUpdate.txt";

QDir ValdUpdateCreator::mUpdateDir(QStringLiteral("/"));
QFileInfoList ValdUpdateCreator::mUpdateFiles;
ValdUpdateCreator::tFilePath ValdUpdateCreator::mTarFile;
ValdUpdateCreator::tFilePath ValdUpdateCreator::mOutTarFile;
QByteArray ValdUpdateCreator::mSignedManifest;
UpdateSignature::tLimits ValdUpdateCreator::mLimits;

namespace {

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
    mSignedManifest.clear();
}

bool ValdUpdateCreator::decodeUpdate(const QString &packagePath, const QString &outputDir,
                                     const UpdateSignature::tLimits &limits)
{
    mLimits = limits;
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
    if (!encdecUpdateFileNames(false)) {
        qWarning("update refused: a file name leaves the output folder");
        return false;
    }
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
    if (!staging.isValid() || !copyInput(rootDir, staging.path(), packageName)) {
        qWarning("could not stage the update files");
        return false;
    }
    mTarFile.dirPath = staging.path();
    mTarFile.fileName = packageName;
    mTarFile.filePath = QStringLiteral("%1/%2").arg(withoutTrailingSlash(rootDir), packageName);
    mUpdateDir = QDir(mTarFile.dirPath);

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
    if (!privateKeyPath.isEmpty() && !signPackage(privateKeyPath)) {
        qWarning("problem signing the update");
        return false;
    }
    const bool created = createTarFile();
    mTarFile.dirPath = withoutTrailingSlash(rootDir);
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
            return false;
        }
        renameFile(file.absolutePath(), file.fileName(), name);
    }
    return true;
}

bool ValdUpdateCreator::encDecUpdateFile(bool encode)
{
    for (const QFileInfo &file : qAsConst(mUpdateFiles)) {
        if (file.fileName() != QLatin1String(COMMAND_FILE)) {
            qWarning() << "unrecognized file: " << file.fileName();
            continue;
        }
        QFile f(file.absoluteFilePath());
        if (!f.open(QIODevice::ReadWrite)) {
            qWarning("couldn't open the vald_update file");
            return false;
        }
        const QByteArray data = f.readAll();
        const QByteArray converted = encode ? data.toBase64() : QByteArray::fromBase64(data);
        if (!encode)
            qDebug() << "convertedData:" << converted;
        const bool ok = f.seek(0) && f.write(converted) == converted.size() && f.resize(converted.size());
        f.close();
        return ok;
    }
    return false;
}

QStringList ValdUpdateCreator::compressionOptions(const QString &packagePath)
{
    QFile f(packagePath);
    const QByteArray head = f.open(QIODevice::ReadOnly) ? f.read(6) : QByteArray();
    if (head.startsWith("\x1f\x8b"))
        return { QStringLiteral("-z") };
    if (head.startsWith("BZh"))
        return { QStringLiteral("-j") };
    if (head == QByteArray("\xfd" "7zXZ\0", 6))
        return { QStringLiteral("-J") };
    return {};
}

bool ValdUpdateCreator::extractTarFile()
{
    if (!QFile::exists(mTarFile.filePath)) {
        qWarning("tar file doesn't exist");
        return false;
    }
    QDir().mkdir(mOutTarFile.dirPath);
    // Whatever is there already would be taken for part of the package.
    const QDir out(mOutTarFile.dirPath);
    if (!out.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty()) {
        qWarning() << "update refused: the output folder is not empty:" << mOutTarFile.dirPath;
        return false;
    }
    const QStringList options = compressionOptions(mTarFile.filePath);
    if (!checkSignature(options) || !unpack(options))
        return false;
    QByteArray extracted;
    const QStringList all = out.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (!UpdateSignature::folderManifest(mOutTarFile.dirPath, all, extracted) || extracted != mSignedManifest) {
        qWarning("update refused: the extracted files differ from the signed package");
        return false;
    }
    return true;
}

bool ValdUpdateCreator::checkSignature(const QStringList &options)
{
    mSignedManifest.clear();
    QByteArray manifest, signature;
    QString error;
    if (!UpdateSignature::packageManifest(mTarFile.filePath, options, mLimits, manifest, signature, error)) {
        qWarning() << "update refused:" << error;
        return false;
    }
    if (!UpdateSignature::verify(manifest, signature, UpdateSignature::publicKeyPath())) {
        qWarning("update refused: the signature does not match the package");
        return false;
    }
    mSignedManifest = manifest;
    return true;
}

bool ValdUpdateCreator::unpack(const QStringList &options)
{
    if (options.isEmpty())
        qWarning("It must be an uncompressed regular tar. Extract it normally");
    const QStringList args = QStringList { QStringLiteral("-x") } + options
            + QStringList { QStringLiteral("--no-same-owner"), QStringLiteral("-C"), mOutTarFile.dirPath };
    // The package is trusted now: what tar reports is logged in part, and
    // tar is ended only by the limits (it writes no output here).
    BoundedTar tar(mLimits);
    tar.keepOutput(BoundedTar::ERROR_KEPT, QStringLiteral("tar writes output it should not"));
    tar.tolerateErrors();
    return tar.run(mTarFile.filePath, args);
}

QStringList ValdUpdateCreator::packageEntries()
{
    return QDir(mTarFile.dirPath).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

bool ValdUpdateCreator::signPackage(const QString &privateKeyPath)
{
    QByteArray manifest, signature;
    if (!UpdateSignature::folderManifest(mTarFile.dirPath, packageEntries(), manifest)
        || !UpdateSignature::sign(manifest, privateKeyPath, signature))
        return false;
    QFile f(QDir(mTarFile.dirPath).filePath(UpdateSignature::memberName()));
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(signature) == signature.size();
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
