/*
 * Carries out a system update in two halves: the package is unpacked into a freshly made work
 * folder, then its command file is read into a list, checked as a whole and run in order.
 * upgradeLinux joins unpackPackage and finishPackage; a caller that splits them must use the same
 * object for both, because mPackage carries the opened package across. The first command that
 * fails ends the run, and what earlier commands did stays done. Each external program leaves its
 * result in mLastExitCode, which the calling step reads before it starts another.
 */
#include "linuxUpdater.h"
#include "DravikMain.h"
#include "FileModes.h"
#include "PathGuard.h"
#include "SysEnv.h"
#include "ValdProcess.h"
#include "ValdUpdateCreator.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

const char *const linuxUpdater::WORK_DIR = "/tmp/update";
const char *const linuxUpdater::REEL_PACKAGE = "/mnt/userdata/reelupdate.tar";

namespace {

// A case-sensitive substring test, so a verb may carry extra text or several actions: "ADD_SCRIPT"
// matches both "ADD" and "SCRIPT".
bool has(const QString &verb, const char *name)
{
    return verb.contains(QLatin1String(name));
}

// A relative path that stays inside the folder it is taken in.
bool staysInside(const QString &relative)
{
    // cleanPath folds the dots first, so "a/../../b" becomes "../b" and is refused, while
    // "img/../fw.bin" becomes "fw.bin" and passes.
    const QString clean = QDir::cleanPath(relative);
    return !relative.isEmpty() && !relative.startsWith(QLatin1Char('/')) && clean != QLatin1String(".")
            && clean != QLatin1String("..") && !clean.startsWith(QLatin1String("../"));
}

}

QString linuxUpdater::workDir()
{
    // Cleaning, unpacking and reading sources all take the folder from here, so they agree on one
    // place.
    return SysEnv::path(QString::fromLatin1(WORK_DIR));
}

int linuxUpdater::upgradeLinux(DravikMain &main, const QString &packagePath)
{
    return finishPackage(main, packagePath, unpackPackage(packagePath));
}

int linuxUpdater::finishPackage(DravikMain &main, const QString &packagePath, bool unpacked)
{
    // A failed unpack skips the commands but still reaches mPackage.end, so the opened package is
    // let go on either road. With unpacked false the result is 10 and end gets false.
    const int result = unpacked ? applyPackage(main) : int(UPDATE_FAILED);
    mPackage.end(SysEnv::path(packagePath), result == UPDATE_DONE);
    return result;
}

bool linuxUpdater::unpackPackage(const QString &packagePath, const UpdateSignature::tLimits &limits,
                                 const std::optional<HeldFile::tChecked> &required)
{
    qDebug("Upgrade Linux");
    // decodeUpdate wants an empty output folder, and files left by an earlier update must not
    // serve as sources for this one.
    if (!makeWorkDir()) {
        qCritical() << "update refused: the work folder cannot be made fresh:" << workDir();
        return false;
    }
    // mPackage can be filled even when this fails, which is why finishPackage has to follow a
    // false result too.
    if (!ValdUpdateCreator::decodeUpdate(SysEnv::path(packagePath), workDir(), limits, &mPackage, required)) {
        qCritical("!!!!! problem decoding the update file !!!!!");
        return false;
    }
    return true;
}

int linuxUpdater::applyPackage(DravikMain &main)
{
    QVector<tCommand> commands;
    if (!readCommands(QStringLiteral("%1/%2").arg(workDir(), QLatin1String(ValdUpdateCreator::COMMAND_FILE)),
                      commands))
        return UPDATE_FAILED;
    // Every line is checked before the first one runs.
    for (const tCommand &cmd : qAsConst(commands)) {
        if (!isAllowed(cmd)) {
            qCritical() << "update refused: a source leaves the work folder:" << cmd.verb << cmd.a << cmd.b;
            return UPDATE_FAILED;
        }
    }
    // A command file without any three-field line gives an empty list: both loops are passed over
    // and the result is UPDATE_DONE.
    for (const tCommand &cmd : qAsConst(commands)) {
        if (!run(main, cmd)) {
            qCritical() << "update failed at" << cmd.verb << cmd.a << cmd.b;
            return UPDATE_FAILED;
        }
    }
    // Reached only after a complete run; after a failure the work folder stays until the next
    // makeWorkDir or cleanup.
    cleanup();
    return UPDATE_DONE;
}

void linuxUpdater::cleanup()
{
    const QString dir = workDir();
    // exists() and isDir() follow links: a dangling link counts as not existing and a link to a
    // folder as a folder. So isSymLink is asked first.
    const QFileInfo info(dir);
    // A link there is removed, never followed.
    if (info.isSymLink() || (info.exists() && !info.isDir()))
        QFile::remove(dir);
    else if (info.isDir())
        QDir(dir).removeRecursively();
}

bool linuxUpdater::makeWorkDir()
{
    cleanup();
    const QString dir = workDir();
    // Only the parents are made here; the last part is left to mkdir, which fails on an entry that
    // already exists instead of taking it over.
    QDir().mkpath(QFileInfo(dir).path());
    const QByteArray native = QFile::encodeName(dir);
    if (::mkdir(native.constData(), 0700) != 0)
        return false;
    struct stat st {};
    // Accepts only a real folder, owned by this process, without any right for group or others:
    // 0700 & 077 is 0, whereas 0750 & 077 is 050 and is refused.
    return ::lstat(native.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid()
            && (st.st_mode & 077) == 0;
}

QByteArray linuxUpdater::execCmdLine(const QString &program, const QStringList &arguments, QByteArray &errors)
{
    const ValdProcess::tResult r = ValdProcess::run(program, arguments, -1);
    errors = r.errors;
    // A program that did not finish counts as -1, so callers that compare with 0 see a failure and
    // not an older exit code.
    mLastExitCode = r.finished ? r.exitCode : -1;
    return r.output;
}

bool linuxUpdater::readCommands(const QString &path, QVector<tCommand> &commands)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qDebug() << "cannot open upgrade file (" << path << ") err=" << f.errorString();
        return false;
    }
    while (!f.atEnd()) {
        // One byte more than a command can take: a longer line is no command,
        // and the file is never read whole.
        QByteArray bytes = f.readLine(MAX_COMMAND_LINE_BYTES + 2);
        const bool ended = bytes.endsWith('\n');
        if (ended)
            bytes.chop(1);
        // The limit works out to 139520 bytes. A line one byte longer still arrives with its
        // newline and fails the size test; a longer one arrives without it. A last line without a
        // newline is accepted, because the file is then at its end.
        if ((!ended && !f.atEnd()) || bytes.size() > MAX_COMMAND_LINE_BYTES) {
            qCritical() << "update refused: a line of the command file is longer than any command can be";
            return false;
        }
        const QString line = QString::fromUtf8(bytes);
        const QStringList fields = line.split(QLatin1Char(','));
        // "ADD,app.bin,/mnt/app/bin" gives verb, a and b. Lines with fewer or more than two
        // commas, blank ones included, are passed over, so no field can hold a comma.
        if (fields.size() == 3)
            commands.append({ fields.at(0), fields.at(1), fields.at(2) });
    }
    return true;
}

bool linuxUpdater::isAllowed(const tCommand &cmd) const
{
    const QString &v = cmd.verb;
    const bool fromWorkDir = has(v, "ADD") || has(v, "OVERWRITE") || has(v, "IMG") || has(v, "REEL");
    if (fromWorkDir && !staysInside(cmd.a))
        return false;
    // Tested apart from the others because this source may also be an absolute path.
    return !has(v, "ATMEL") || !atmelSource(cmd).isEmpty();
}

QString linuxUpdater::source(const tCommand &cmd) const
{
    return QStringLiteral("%1/%2").arg(workDir(), cmd.a);
}

// The firmware file as a unit path inside the work folder, or empty.
QString linuxUpdater::atmelSource(const tCommand &cmd) const
{
    // Built from the unmapped WORK_DIR, since the result is a unit path: "fw.hex" becomes
    // "/tmp/update/fw.hex". Callers map it themselves when they touch the file.
    const QString work = QString::fromLatin1(WORK_DIR);
    if (cmd.a.startsWith(QLatin1Char('/')))
        return PathGuard::isInside(cmd.a, { work }) ? QDir::cleanPath(cmd.a) : QString();
    return staysInside(cmd.a) ? QStringLiteral("%1/%2").arg(work, cmd.a) : QString();
}

bool linuxUpdater::run(DravikMain &main, const tCommand &cmd)
{
    qDebug() << " execute update command: " << cmd.verb << cmd.a << cmd.b;
    const QString &v = cmd.verb;
    // Each term reads "the verb lacks the word, or its action succeeded". The actions of a
    // combined verb therefore run in the order written here and stop at the first failure; a verb
    // that matches nothing counts as done.
    return (!(has(v, "ADD") || has(v, "OVERWRITE")) || addFile(cmd)) && (!has(v, "DELETE") || deleteFile(cmd))
            && (!has(v, "MKDIR") || makeDir(cmd)) && (!has(v, "RMDIR") || removeDir(cmd))
            && (!has(v, "IMG") || writeImage(cmd)) && (!has(v, "ATMEL") || updateAtmel(main, cmd))
            && (!has(v, "REEL") || stageReel(cmd)) && (!has(v, "SCRIPT") || runScript(cmd));
}

// Copies beside the target, then renames over it: the target is either the
// old file or the whole new one, never missing or half written. The copy
// keeps its mode bits but set-id and group or others' write.
bool linuxUpdater::copyInto(const QString &from, const QString &target)
{
    // The copy lies in the target's own folder because rename cannot cross file systems. A
    // leftover copy is removed first, as QFile::copy does not overwrite.
    const QString staged = target + QStringLiteral(".vald-new");
    QFile::remove(staged);
    if (!QFile::copy(from, staged))
        return false;
    // Modes are settled before the rename, so the target never appears with the rights of the raw
    // copy.
    if (!FileModes::settle(staged)) {
        QFile::remove(staged);
        return false;
    }
    // std::rename replaces an existing target in one step; QFile::rename would refuse it.
    if (std::rename(QFile::encodeName(staged).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(staged);
        return false;
    }
    return true;
}

bool linuxUpdater::addFile(const tCommand &cmd)
{
    // Folders in a are kept: "lib/x.so" with b "/mnt/app" goes to "/mnt/app/lib/x.so", whose
    // folder must already exist.
    const QString target = QStringLiteral("%1/%2").arg(cmd.b, cmd.a);
    if (!copyInto(source(cmd), SysEnv::path(target))) {
        qCritical() << "error: could not copy" << source(cmd) << "to" << target;
        return false;
    }
    return true;
}

bool linuxUpdater::deleteFile(const tCommand &cmd)
{
    const QString target = SysEnv::path(QStringLiteral("%1/%2").arg(cmd.b, cmd.a));
    const QFileInfo info(target);
    // A file already gone is a success, so an update can be run again. isSymLink keeps a dangling
    // link from passing as gone.
    if (!info.exists() && !info.isSymLink())
        return true;
    if (!QFile::remove(target)) {
        qWarning() << "error: could not delete " << target;
        return false;
    }
    return true;
}

bool linuxUpdater::makeDir(const tCommand &cmd)
{
    const QString dir = SysEnv::path(cmd.b);
    // One level only: the parent must exist, for example from an earlier MKDIR line.
    if (QFileInfo(dir).isDir()) {
        qDebug() << "dir" << cmd.b << "already exists";
        return true;
    }
    // Never writable by group or others, whatever the umask.
    if (::mkdir(QFile::encodeName(dir).constData(), 0755) != 0) {
        qCritical() << "error: could not mkdir [" << cmd.b << "]";
        return false;
    }
    return true;
}

bool linuxUpdater::removeDir(const tCommand &cmd)
{
    const QString dir = SysEnv::path(cmd.b);
    const QFileInfo info(dir);
    if (!info.exists() && !info.isSymLink())
        return true;
    // rmdir takes only an empty folder, so earlier commands must have deleted its content.
    if (!QDir().rmdir(dir)) {
        qWarning() << "error: could not remove the dir [" << cmd.b << "]";
        return false;
    }
    return true;
}

bool linuxUpdater::writeImage(const tCommand &cmd)
{
    qDebug("unmount the drive & then dd it");
    const QString device = SysEnv::path(cmd.b);
    QByteArray errors;
    qDebug() << "executing: " << "umount -l" << device;
    const QByteArray out = execCmdLine(QStringLiteral("umount"), { QStringLiteral("-l"), device }, errors);
    // A device that was not mounted is already in the wanted state; any other umount error stops
    // before dd writes to a device still in use.
    if (mLastExitCode != 0 && !(out + errors).contains("not mounted")) {
        qWarning() << "umount failed:" << device << errors;
        return false;
    }
    const QStringList dd = { QStringLiteral("if=") + source(cmd), QStringLiteral("of=") + device };
    qDebug() << "executing: " << "dd" << dd;
    execCmdLine(QStringLiteral("dd"), dd, errors);
    if (mLastExitCode != 0) {
        qWarning() << "dd failed:" << errors;
        return false;
    }
    return true;
}

bool linuxUpdater::updateAtmel(DravikMain &main, const tCommand &cmd)
{
    const QString firmware = atmelSource(cmd);
    // The existence test needs the mapped path, while updateAtmelFW is given the unit path.
    if (!QFileInfo(SysEnv::path(firmware)).isFile()) {
        qWarning() << "microcontroller firmware missing:" << cmd.a;
        return false;
    }
    main.updateAtmelFW(firmware);
    return true;
}

bool linuxUpdater::stageReel(const tCommand &cmd)
{
    // The target is fixed; b plays no part in this command.
    const QString target = SysEnv::path(QString::fromLatin1(REEL_PACKAGE));
    if (!copyInto(source(cmd), target)) {
        qWarning() << "REEL update: couldnt copy" << source(cmd) << "to" << target << "error:" << errno;
        return false;
    }
    return true;
}

bool linuxUpdater::runScript(const tCommand &cmd)
{
    qDebug() << "executing a script command [" << cmd.b << "]";
    QByteArray errors;
    // b goes to sh as one argument, so the shell does the parsing. The exit code is that of the
    // last command run: "cp x y; sync" reports sync's.
    const QByteArray out = execCmdLine(QStringLiteral("sh"), { QStringLiteral("-c"), cmd.b }, errors);
    qDebug() << "script result: " << out;
    if (mLastExitCode != 0) {
        qWarning() << "script failed with" << mLastExitCode << errors;
        return false;
    }
    return true;
}
