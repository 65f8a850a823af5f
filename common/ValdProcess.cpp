#include "ValdProcess.h"
#include "SpawnedChild.h"
#include "SysEnv.h"

#include <QElapsedTimer>
#include <QProcessEnvironment>

#include <cerrno>
#include <csignal>
#include <unistd.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <linux/close_range.h>

namespace {

// This process's environment with the caller's additions. Nothing in the
// programs changes their own environment once threads run, so reading it
// here, on any thread, is safe; a variable one child needs goes to that child.
QStringList childEnvironment(const QProcessEnvironment &extraEnvironment)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(extraEnvironment);
    // Commands that children run by name (sh -c "sync && reboot") must find
    // the stand-ins too.
    if (!SysEnv::standInDir().isEmpty())
        env.insert(QStringLiteral("PATH"), SysEnv::standInDir());
    return env.toStringList();
}

}

ValdProcess::ValdProcess(QObject *parent)
    : QProcess(parent)
{
}

void ValdProcess::start(const QString &program, const QStringList &arguments, OpenMode mode)
{
    if (!SysEnv::standInDir().isEmpty()) {
        // Commands that children run by name (sh -c "sync && reboot") must
        // find the stand-ins too.
        QProcessEnvironment env = processEnvironment().isEmpty()
                ? QProcessEnvironment::systemEnvironment() : processEnvironment();
        env.insert(QStringLiteral("PATH"), SysEnv::standInDir());
        setProcessEnvironment(env);
    }
    if (arguments.isEmpty() && program.contains(QLatin1Char(' '))) {
        QStringList words = QProcess::splitCommand(program);
        const QString prog = SysEnv::program(words.takeFirst());
        QProcess::start(prog, words, mode);
        return;
    }
    QProcess::start(SysEnv::program(program), arguments, mode);
}

bool ValdProcess::startDetached(const QString &program, const QStringList &arguments,
                                const QProcessEnvironment &extraEnvironment)
{
    return SpawnedChild::startDetached(SysEnv::program(program), arguments, childEnvironment(extraEnvironment));
}

ValdProcess::tResult ValdProcess::run(const QString &program, const QStringList &arguments,
                                      int timeoutMSec, bool mergeChannels)
{
    return run(program, arguments, QProcessEnvironment(), timeoutMSec, mergeChannels);
}

ValdProcess::tResult ValdProcess::run(const QString &program, const QStringList &arguments,
                                      const QProcessEnvironment &extraEnvironment, int timeoutMSec,
                                      bool mergeChannels, const std::atomic<bool> *stop)
{
    QStringList words = arguments;
    QString name = program;
    if (words.isEmpty() && program.contains(QLatin1Char(' '))) {
        words = QProcess::splitCommand(program);
        name = words.takeFirst();
    }
    SpawnedChild child;
    tResult result;
    if (!child.spawn(SysEnv::program(name), words, childEnvironment(extraEnvironment), mergeChannels)) {
        result.refused = child.refused();
        return result;
    }
    result.started = true;
    result.timedOut = !child.waitForEnd(timeoutMSec, stop);
    result.finished = child.exitedNormally();
    result.exitCode = child.exitCode();
    result.output = child.output();
    result.errors = child.errors();
    return result;
}

ValdProcess::tResult ValdProcess::finish(int timeoutMSec, const std::atomic<bool> *stop)
{
    tResult result;
    result.started = true;
    QElapsedTimer elapsed;
    elapsed.start();
    // In slices, so that a stop request can end the wait too.
    while (!waitForFinished(100) && state() != QProcess::NotRunning) {
        if ((stop && *stop) || (timeoutMSec > 0 && elapsed.elapsed() >= timeoutMSec)) {
            killAll();
            result.timedOut = true;
            result.output = readAllStandardOutput();
            result.errors = readAllStandardError();
            return result;
        }
    }
    result.finished = exitStatus() == QProcess::NormalExit;
    result.exitCode = exitCode();
    result.output = readAllStandardOutput();
    result.errors = readAllStandardError();
    return result;
}

void ValdProcess::killAll()
{
    if (mOwnProcessGroup && processId() > 0)
        ::kill(static_cast<pid_t>(-processId()), SIGKILL);
    kill();
    waitForFinished(1000);
}

void ValdProcess::setupChildProcess()
{
    QProcess::setupChildProcess();
    if (mOwnProcessGroup)
        ::setpgid(0, 0);
    if (mMemoryLimit > 0) {
        const rlimit limit { rlim_t(mMemoryLimit), rlim_t(mMemoryLimit) };
        ::setrlimit(RLIMIT_AS, &limit);
    }
    if (mKeepDescriptors)
        return;
    // Mark rather than close: QProcess reports a failed exec through a
    // close-on-exec pipe of its own, which must stay open until the exec.
    // close_range is one call; a loop up to the open-file limit can take
    // seconds where that limit is in the millions.
    if (::syscall(SYS_close_range, 3U, ~0U, CLOSE_RANGE_CLOEXEC) == 0)
        return;
    const long max = ::sysconf(_SC_OPEN_MAX);
    for (long fd = 3; fd < max; ++fd)
        ::fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
}
