#include "SpawnedChild.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QHash>
#include <QVector>

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int SLICE_MSEC = 100;

// Byte strings that live as long as the argv/envp arrays pointing into them.
struct tWords {
    std::vector<QByteArray> bytes;
    std::vector<char *> pointers;
    explicit tWords(const QStringList &words)
    {
        for (const QString &w : words)
            bytes.push_back(w.toLocal8Bit());
        for (QByteArray &b : bytes)
            pointers.push_back(b.data());
        pointers.push_back(nullptr);
    }
};

// Starts the program with the given file actions; flags add to the signal
// settings every child gets. 0 or an errno value.
int spawnProgram(pid_t *pid, const QString &program, const QStringList &arguments, const QStringList &environment,
                 const posix_spawn_file_actions_t *actions, short flags)
{
    // Handlers are reset anyway (the child shares our memory until its exec);
    // an ignored SIGPIPE and the calling thread's mask are not.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int signal : { SIGPIPE, SIGTERM, SIGINT, SIGCHLD })
        sigaddset(&defaults, signal);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, short(POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | flags));

    tWords argv(QStringList(program) + arguments);
    tWords envp(environment);
    const QByteArray path = program.toLocal8Bit();
    const int failure = program.contains(QLatin1Char('/'))
            ? posix_spawn(pid, path.constData(), actions, &attributes, argv.pointers.data(), envp.pointers.data())
            : posix_spawnp(pid, path.constData(), actions, &attributes, argv.pointers.data(), envp.pointers.data());
    posix_spawnattr_destroy(&attributes);
    return failure;
}

SpawnedChild::tThreadStarter gThreadStarter = pthread_create;

// True when the child has ended and is collected now (or is no child of ours).
bool collectedIfEnded(pid_t pid)
{
    pid_t r;
    do {
        r = ::waitpid(pid, nullptr, WNOHANG);
    } while (r < 0 && errno == EINTR);
    return r != 0;
}

// Children killed but not ended yet, by command. Never destroyed: a
// collector may still run while the program exits.
struct tStuck {
    pid_t pid = -1;         // the last of them, for the log
    int count = 0;
    bool refusalSaid = false;
    QVector<pid_t> uncollected;  // no thread could be made to collect them
};

std::mutex &stuckLock()
{
    static std::mutex *lock = new std::mutex;
    return *lock;
}

QHash<QString, tStuck> &stuckChildren()
{
    static QHash<QString, tStuck> *children = new QHash<QString, tStuck>;
    return *children;
}

// Stuck children that no thread collects are looked at here instead: one
// that has ended is collected now and its command runs again. Nothing else
// waits for them, so this takes no end from a collector.
void collectUncollected(tStuck &stuck, const QString &command)
{
    for (int i = stuck.uncollected.size() - 1; i >= 0; --i) {
        const pid_t pid = stuck.uncollected.at(i);
        if (!collectedIfEnded(pid))
            continue;
        stuck.uncollected.removeAt(i);
        --stuck.count;
        qWarning("stuck child %d has ended: %s", int(pid), qPrintable(command));
    }
}

// Whether a child of the command is still stuck; the first refusal is said.
bool stuckRefuses(const QString &command)
{
    std::lock_guard<std::mutex> locked(stuckLock());
    const auto it = stuckChildren().find(command);
    if (it == stuckChildren().end())
        return false;
    collectUncollected(*it, command);
    if (it->count <= 0) {
        stuckChildren().erase(it);
        return false;
    }
    if (!it->refusalSaid) {
        it->refusalSaid = true;
        qWarning("not started while its last child %d does not end: %s", int(it->pid), qPrintable(command));
    }
    return true;
}

void stuckBegins(const QString &command, pid_t pid)
{
    std::lock_guard<std::mutex> locked(stuckLock());
    tStuck &stuck = stuckChildren()[command];
    stuck.pid = pid;
    ++stuck.count;
}

void stuckEnds(const QString &command, pid_t pid)
{
    std::lock_guard<std::mutex> locked(stuckLock());
    const auto it = stuckChildren().find(command);
    if (it == stuckChildren().end())
        return;
    qWarning("stuck child %d has ended: %s", int(pid), qPrintable(command));
    if (--it->count <= 0)
        stuckChildren().erase(it);
}

// Without a thread of its own, a stuck child is looked at whenever its
// command is asked for again (stuckRefuses); a detached one with the next
// child started, so that neither stays a zombie nor keeps its command
// refused after its end.
std::vector<pid_t> &detachedUncollected()
{
    static std::vector<pid_t> *children = new std::vector<pid_t>;
    return *children;
}

void noCollector(pid_t pid, const QString &command)
{
    std::lock_guard<std::mutex> locked(stuckLock());
    if (command.isEmpty())
        detachedUncollected().push_back(pid);
    else
        stuckChildren()[command].uncollected.append(pid);
}

void collectDetached()
{
    std::lock_guard<std::mutex> locked(stuckLock());
    std::vector<pid_t> &children = detachedUncollected();
    children.erase(std::remove_if(children.begin(), children.end(), collectedIfEnded), children.end());
}

struct tCollect {
    pid_t pid;
    QString command;        // empty: a detached child, not a stuck one
};

void *collect(void *job)
{
    const std::unique_ptr<tCollect> collect(static_cast<tCollect *>(job));
    int status = 0;
    while (::waitpid(collect->pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!collect->command.isEmpty())
        stuckEnds(collect->command, collect->pid);
    return nullptr;
}

// Nobody waits for the child here: a thread of its own collects its end, so
// it does not stay a zombie.
void collectLater(pid_t pid, const QString &command = QString())
{
    if (!command.isEmpty())
        stuckBegins(command, pid);
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_attr_setstacksize(&attributes, PTHREAD_STACK_MIN > 65536 ? PTHREAD_STACK_MIN : 65536);
    pthread_t thread;
    tCollect *job = new tCollect { pid, command };
    if (gThreadStarter(&thread, &attributes, collect, job) != 0) {
        qWarning("no thread to collect child %d", int(pid));
        delete job;
        noCollector(pid, command);
    }
    pthread_attr_destroy(&attributes);
}

// The program and its arguments, as one key.
QString commandOf(const QString &program, const QStringList &arguments)
{
    return (QStringList(program) + arguments).join(QLatin1Char(' '));
}

}

void SpawnedChild::setThreadStarter(tThreadStarter starter)
{
    gThreadStarter = starter ? starter : pthread_create;
}

SpawnedChild::~SpawnedChild()
{
    if (mPid > 0)
        killGroup();
    closeDescriptors();
}

bool SpawnedChild::spawn(const QString &program, const QStringList &arguments, const QStringList &environment,
                         bool mergeChannels)
{
    mCommand = commandOf(program, arguments);
    collectDetached();
    mbRefused = stuckRefuses(mCommand);
    if (mbRefused)
        return false;
    int out[2];
    int err[2] = { -1, -1 };
    if (::pipe2(out, O_CLOEXEC) != 0)
        return false;
    if (!mergeChannels && ::pipe2(err, O_CLOEXEC) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, mergeChannels ? out[1] : err[1], STDERR_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    // A group of its own, which the time limit ends whole.
    const int failure = spawnProgram(&mPid, program, arguments, environment, &actions, POSIX_SPAWN_SETPGROUP);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (err[1] >= 0)
        ::close(err[1]);
    mOut = out[0];
    mErr = err[0];
    if (failure != 0) {
        mPid = -1;
        closeDescriptors();
        return false;
    }
    for (const int fd : { mOut, mErr }) {
        if (fd >= 0)
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    // Readable at the child's end: a child that closed its output is still
    // waited for by poll, with its time limit.
    mPidFd = int(::syscall(SYS_pidfd_open, mPid, 0));
    return true;
}

bool SpawnedChild::startDetached(const QString &program, const QStringList &arguments,
                                 const QStringList &environment)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    collectDetached();
    pid_t pid = -1;
    const int failure = spawnProgram(&pid, program, arguments, environment, &actions, POSIX_SPAWN_SETSID);
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0)
        return false;
    collectLater(pid);
    return true;
}

bool SpawnedChild::waitForEnd(int timeoutMSec, const std::atomic<bool> *stop)
{
    QElapsedTimer elapsed;
    elapsed.start();
    bool endSeen = false;
    while (mPid > 0) {
        if ((stop && *stop) || (timeoutMSec > 0 && elapsed.elapsed() >= timeoutMSec)) {
            killGroup();
            readAvailable(mOut, mOutput);
            readAvailable(mErr, mErrors);
            closeDescriptors();
            mbExited = false;
            mExitCode = -1;
            return false;
        }
        pollfd fds[3];
        nfds_t count = 0;
        for (const int fd : { mOut, mErr, endSeen ? -1 : mPidFd }) {
            if (fd >= 0)
                fds[count++] = pollfd { fd, POLLIN, 0 };
        }
        // Output that nobody reads would stop the child once the pipe is full.
        ::poll(fds, count, SLICE_MSEC);
        readAvailable(mOut, mOutput);
        readAvailable(mErr, mErrors);
        const bool ended = count > 0 && fds[count - 1].fd == mPidFd && (fds[count - 1].revents & POLLIN);
        reap(WNOHANG);
        // Ended but not collectable yet (held by a tracer): its time limit still counts.
        endSeen = endSeen || (ended && mPid > 0);
    }
    // What it wrote before its end; a descendant holding the pipe is not waited for.
    readAvailable(mOut, mOutput);
    readAvailable(mErr, mErrors);
    closeDescriptors();
    return true;
}

// The child's group goes at once; its end is waited for a bounded time only.
void SpawnedChild::killGroup()
{
    ::kill(-mPid, SIGKILL);
    QElapsedTimer killed;
    killed.start();
    // A child that ended but cannot be collected yet (a tracer holds it)
    // keeps its descriptor readable: slept on from then on, not spun on.
    bool endSeen = false;
    while (mPid > 0 && killed.elapsed() < KILL_WAIT_MSEC) {
        if (mPidFd >= 0 && !endSeen) {
            pollfd end { mPidFd, POLLIN, 0 };
            endSeen = ::poll(&end, 1, SLICE_MSEC) > 0;
        } else {
            ::usleep(SLICE_MSEC * 1000);
        }
        reap(WNOHANG);
    }
    if (mPid > 0) {
        qWarning("child %d did not end when killed; it is collected when it does, and its command not started "
                 "again until then: %s", int(mPid), qPrintable(mCommand));
        collectLater(mPid, mCommand);
        mPid = -1;
    }
}

void SpawnedChild::readAvailable(int &fd, QByteArray &into)
{
    char buffer[4096];
    while (fd >= 0) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            into.append(buffer, int(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0) {
            ::close(fd);
            fd = -1;
        }
        return;
    }
}

void SpawnedChild::reap(int options)
{
    int status = 0;
    pid_t r;
    do {
        r = ::waitpid(mPid, &status, options);
    } while (r < 0 && errno == EINTR);
    if (r == 0)
        return;
    if (r == mPid) {
        mbExited = WIFEXITED(status);
        mExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status);
    }
    mPid = -1;
}

void SpawnedChild::closeDescriptors()
{
    for (int *fd : { &mOut, &mErr, &mPidFd }) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}
