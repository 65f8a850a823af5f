#ifndef VALDPROCESS_H
#define VALDPROCESS_H

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <atomic>

// A child process that does not inherit the parent's open files, sockets and
// device handles. Programs are resolved through SysEnv, so a simulation runs
// its stand-ins instead of the machine's own programs.
class ValdProcess : public QProcess
{
    Q_OBJECT
public:
    struct tResult {
        bool started = false;
        bool finished = false;
        int exitCode = -1;
        QByteArray output;      // standard output
        QByteArray errors;      // standard error
        bool timedOut = false;  // killed at its time limit or on a stop request
        bool refused = false;   // not started: the last run of this command is stuck (see run())
        bool ok() const { return finished && exitCode == 0; }
    };

    explicit ValdProcess(QObject *parent = nullptr);

    // Starts a program with an argument list; with an empty list the program
    // text is a whole command line, as QProcess takes it.
    void start(const QString &program, const QStringList &arguments, OpenMode mode = ReadWrite);

    // Runs a program to its end (or the timeout, or a stop flag set
    // meanwhile) and captures its output. Its standard input is empty. The
    // child is spawned without a copy of this process's memory (vfork-like):
    // a fork of a process holding a video line write-protects every page the
    // line writes, so each frame then pays in page faults, for every child.
    // It leads a process group of its own; the timeout or the stop ends the
    // whole group, and waits a bounded time for the child's end. One that
    // does not end then (stuck in the kernel) is collected later; until it
    // is, the same command (program and arguments) is refused at once, so a
    // poller leaves one stuck child behind, not one a round.
    static tResult run(const QString &program, const QStringList &arguments = QStringList(),
                       int timeoutMSec = 30000, bool mergeChannels = false);
    // The same with variables added to the child's environment (LC_ALL=C for
    // programs whose output is parsed).
    static tResult run(const QString &program, const QStringList &arguments,
                       const QProcessEnvironment &extraEnvironment, int timeoutMSec = 30000,
                       bool mergeChannels = false, const std::atomic<bool> *stop = nullptr);

    // Waits for the started child to end, at most timeoutMSec (0 or less: no
    // limit); an overrun, or a stop flag set meanwhile, kills it. What it
    // wrote is collected either way.
    tResult finish(int timeoutMSec, const std::atomic<bool> *stop = nullptr);

    // Ends the child at once, with its process group when it leads one.
    void killAll();

    // Starts a program that nobody waits for, spawned as run() spawns, in a
    // session of its own; false when it could not start.
    static bool startDetached(const QString &program, const QStringList &arguments,
                              const QProcessEnvironment &extraEnvironment = QProcessEnvironment());

    bool mKeepDescriptors = false;
    // The child leads a process group of its own, and a time-out kills the
    // whole group (a shell pipeline with it).
    bool mOwnProcessGroup = false;
    // Address space the child (and what it starts) may take, in bytes; 0: no limit.
    qint64 mMemoryLimit = 0;

protected:
    void setupChildProcess() override;
};

#endif // VALDPROCESS_H
