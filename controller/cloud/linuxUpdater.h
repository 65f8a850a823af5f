#ifndef LINUXUPDATER_H
#define LINUXUPDATER_H

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

#include "HeldPackage.h"
#include "UpdateSignature.h"

class DravikMain;

// Applies one system-update package: unpacks it into the work folder
// /tmp/update and carries out its command file line by line. Made on the
// caller's stack for one update; runs in the caller's thread.
class linuxUpdater
{
public:
    enum eResult { UPDATE_DONE = 9, UPDATE_FAILED = 10 };

    static const char *const WORK_DIR;
    static const char *const REEL_PACKAGE;
    // The longest command line: a verb, two paths and a script's command,
    // which the kernel passes to sh as one argument of at most 128 KiB.
    static const int MAX_COMMAND_LINE_BYTES = 256 + 2 * 4096 + 128 * 1024;

    linuxUpdater() = default;

    // packagePath is a unit path. 9 when every command ran, 10 otherwise.
    int upgradeLinux(DravikMain &main, const QString &packagePath);
    // The two halves of it. The check and the unpacking touch nothing but
    // the package and the work folder, so they may run on a worker thread.
    // With required, only that very file is read (ValdUpdateCreator::decodeUpdate).
    bool unpackPackage(const QString &packagePath,
                       const UpdateSignature::tLimits &limits = UpdateSignature::tLimits::fromSettings(),
                       const std::optional<HeldFile::tChecked> &required = std::nullopt);
    // The second half, in the main thread: runs the commands when the
    // package was unpacked, then ends the package unpackPackage opened
    // (HeldPackage::end): removed after a complete run, kept after a
    // failure, whatever the road. A failed device MQTT upload is removed
    // by the MQTT handler, by the file it holds (handedUpdateEnded).
    int finishPackage(DravikMain &main, const QString &packagePath, bool unpacked);
    // Removes the work folder with everything in it.
    static void cleanup();
    // Runs a program (an empty argument list: program is a whole command
    // line) to its end; returns its output, its error output in errors.
    QByteArray execCmdLine(const QString &program, const QStringList &arguments, QByteArray &errors);

private:
    int applyPackage(DravikMain &main);
    struct tCommand {
        QString verb, a, b;
    };

    static bool makeWorkDir();
    bool readCommands(const QString &path, QVector<tCommand> &commands);
    bool isAllowed(const tCommand &cmd) const;
    bool run(DravikMain &main, const tCommand &cmd);
    bool copyInto(const QString &source, const QString &target);
    bool addFile(const tCommand &cmd);
    bool deleteFile(const tCommand &cmd);
    bool makeDir(const tCommand &cmd);
    bool removeDir(const tCommand &cmd);
    bool writeImage(const tCommand &cmd);
    bool updateAtmel(DravikMain &main, const tCommand &cmd);
    bool stageReel(const tCommand &cmd);
    bool runScript(const tCommand &cmd);

    QString source(const tCommand &cmd) const;
    QString atmelSource(const tCommand &cmd) const;
    static QString workDir();

    int mLastExitCode = -1;
    HeldPackage mPackage;
};

#endif // LINUXUPDATER_H
