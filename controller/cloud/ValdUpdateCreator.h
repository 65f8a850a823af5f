#ifndef VALDUPDATECREATOR_H
#define VALDUPDATECREATOR_H

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfoList>
#include <QString>
#include <QStringList>

#include <optional>

#include "SignedPackage.h"
#include "UpdateSignature.h"

// Reader and writer of the system-update package: a signed container (see
// SignedPackage) around the payload, a tar archive (plain, or compressed
// whole with gzip, bzip2 or xz) of Base64-named files, one of them the
// command file "vald_LinuxUpdate.txt" with Base64 content. Static only; one
// package operation at a time. Paths are paths of the machine it runs on.
class ValdUpdateCreator
{
public:
    struct tFilePath {
        QString dirPath;
        QString fileName;
        QString filePath;
        void clear()
        {
            dirPath.clear();
            fileName.clear();
        }
    };

    static const char *const COMMAND_FILE;

    ValdUpdateCreator() = delete;

    // Unpacks a package into an empty output folder, after its signature
    // and its payload's digest were checked, and decodes names and command
    // file; within the limits. No file comes out set-id or writable by
    // group or others. With held, the package file once opened, whether or
    // not the read succeeds, is handed over still open. With required, the
    // file opened must be that very file, another one at the path refused
    // unread and not held, and the bytes read must hash to the content
    // checked, or nothing of them is unpacked.
    static bool decodeUpdate(const QString &packagePath, const QString &outputDir,
                             const UpdateSignature::tLimits &limits = UpdateSignature::tLimits::fromSettings(),
                             HeldPackage *held = nullptr,
                             const std::optional<HeldFile::tChecked> &required = std::nullopt);
    static bool decodeUpdate(const QString &packageDir, const QString &packageName, const QString &outputSubDir);
    // Packs every entry of rootDir into rootDir/packageName; signs it with
    // the private key (PEM) when one is given (unsigned packages are only
    // good for being refused).
    static bool createUpdate(const QString &rootDir, const QString &packageName,
                             const QString &privateKeyPath = QString());

    static bool getFiles();
    static bool renameFile(const QString &dir, const QString &oldName, const QString &newName);
    static bool encdecUpdateFileNames(bool encode);
    static bool encDecUpdateFile(bool encode);
    static bool extractTarFile();
    static bool createTarFile();

    // The file name a member name stands for.
    static QString decodeName(const QString &memberName);
    static QString encodeName(const QString &fileName);
    // tar's option for the payload's compression, told by its first bytes.
    static QStringList compressionOptions(const QByteArray &head);

    static void clearAll();

    // Where a package's payload is copied while it is checked and unpacked
    // (VALD_UPDATE_PAYLOAD_DIR, /tmp: memory on the unit), one folder
    // "update.payload-XXXXXX" a reader.
    static QString payloadFolder();
    // Removes the copies that readers ended part-way left there, not one a
    // live reader holds; gives the folders removed.
    static QStringList removePayloadLeftovers();

    static QDir mUpdateDir;
    static QFileInfoList mUpdateFiles;
    static tFilePath mTarFile;
    static tFilePath mOutTarFile;
    // The file the running read opened as its package (none when it failed
    // before that); decodeUpdate hands it over or lets it go.
    static HeldPackage mOpenedPackage;

private:
    static bool unpack(const QString &payload, const QStringList &options);
    static QStringList packageEntries();
    static bool encodeCommandFile(const QString &path);
    static bool decodeCommandFile(const QString &path);
    static QByteArray base64Characters(const QByteArray &text);
    static bool writeDecoded(QFile &out, const QByteArray &characters, qint64 &written, QByteArray &logged);
    static void logCommands(const QByteArray &start, qint64 size);
    // Read of the stored command file at a time; a multiple of four.
    static const int DECODE_PIECE_BYTES = 64 * 1024;
    // What of a decoded command file goes into the log.
    static const int LOGGED_COMMAND_BYTES = 2048;

    static UpdateSignature::tLimits mLimits;
    static std::optional<HeldFile::tChecked> mRequiredPackage;
};

#endif // VALDUPDATECREATOR_H
