#ifndef SPAWNEDCHILD_H
#define SPAWNEDCHILD_H

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>

#include <pthread.h>
#include <sys/types.h>

// A child program started with posix_spawn: the child shares this process's
// memory until its exec instead of getting a copy-on-write copy of it, so
// nothing here is write-protected by the start and no page is copied, and it
// never runs as a copy of this program (with its signal handlers). Its
// standard input is /dev/null, its output and errors are captured, and it
// inherits no descriptor beyond the standard three and no signal handler. It
// leads a process group of its own: at its time limit the group goes, with
// whatever the child started in it. A child that does not end when killed
// (stuck in the kernel) is remembered by its command (program and
// arguments) until it is collected: the same command is not started again
// meanwhile, so a poller that runs it every round leaves one such child
// behind, not one a round.
class SpawnedChild
{
public:
    SpawnedChild() = default;
    ~SpawnedChild();
    SpawnedChild(const SpawnedChild &) = delete;
    SpawnedChild &operator=(const SpawnedChild &) = delete;

    // program: a path, or a name looked up in this process's PATH. False
    // also while the last child of the same command is stuck (refused()).
    bool spawn(const QString &program, const QStringList &arguments, const QStringList &environment,
               bool mergeChannels);
    // Collects the output until the child ends; false when it was killed
    // at timeoutMSec (0 or less: no limit) or on the stop flag.
    bool waitForEnd(int timeoutMSec, const std::atomic<bool> *stop = nullptr);

    // Starts a program in a session of its own with no input and its output
    // discarded, and lets it run; its end is collected on a thread of its own.
    static bool startDetached(const QString &program, const QStringList &arguments,
                              const QStringList &environment);

    // How long the end of a killed child is waited for. One that does not end
    // by then (stuck in the kernel, say on a failing card) is left to a
    // thread of its own, which collects it whenever it ends.
    static constexpr int KILL_WAIT_MSEC = 2000;

    // Not started: the last child of the same command was killed and has
    // not ended yet. Said once in the log while it lasts.
    bool refused() const { return mbRefused; }

    // How the collectors' threads are started (pthread_create); a test's
    // stand-in makes that fail. A child left without one is collected by
    // the next start of its command (or, detached, of any).
    using tThreadStarter = int (*)(pthread_t *, const pthread_attr_t *, void *(*)(void *), void *);
    static void setThreadStarter(tThreadStarter starter);
    bool exitedNormally() const { return mbExited; }
    int exitCode() const { return mExitCode; }
    const QByteArray &output() const { return mOutput; }
    const QByteArray &errors() const { return mErrors; }

private:
    void readAvailable(int &fd, QByteArray &into);
    void reap(int options);
    void killGroup();
    void closeDescriptors();

    QString mCommand;
    pid_t mPid = -1;
    int mOut = -1;
    int mErr = -1;
    int mPidFd = -1;
    bool mbRefused = false;
    bool mbExited = false;
    int mExitCode = -1;
    QByteArray mOutput;
    QByteArray mErrors;
};

#endif // SPAWNEDCHILD_H
