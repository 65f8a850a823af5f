#ifndef SPAWNEDCHILD_H
#define SPAWNEDCHILD_H

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>

#include <sys/types.h>

// A child program started with posix_spawn: the child shares this process's
// memory until its exec instead of getting a copy-on-write copy of it, so
// nothing here is write-protected by the start and no page is copied. Its
// standard input is /dev/null, its output and errors are captured, and it
// inherits no descriptor beyond the standard three and no signal handler.
class SpawnedChild
{
public:
    SpawnedChild() = default;
    ~SpawnedChild();
    SpawnedChild(const SpawnedChild &) = delete;
    SpawnedChild &operator=(const SpawnedChild &) = delete;

    // program: a path, or a name looked up in this process's PATH.
    bool spawn(const QString &program, const QStringList &arguments, const QStringList &environment,
               bool mergeChannels);
    // Collects the output until the child ends; false when it was killed
    // at timeoutMSec (0 or less: no limit) or on the stop flag.
    bool waitForEnd(int timeoutMSec, const std::atomic<bool> *stop = nullptr);

    bool exitedNormally() const { return mbExited; }
    int exitCode() const { return mExitCode; }
    const QByteArray &output() const { return mOutput; }
    const QByteArray &errors() const { return mErrors; }

private:
    void readAvailable(int &fd, QByteArray &into);
    void reap(int options);
    void closeDescriptors();

    pid_t mPid = -1;
    int mOut = -1;
    int mErr = -1;
    int mPidFd = -1;
    bool mbExited = false;
    int mExitCode = -1;
    QByteArray mOutput;
    QByteArray mErrors;
};

#endif // SPAWNEDCHILD_H
