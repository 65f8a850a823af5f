#include "ForkWitness.h"
#include "SysEnv.h"
#include "TestSim.h"
#include "SpawnedChild.h"
#include "ValdProcess.h"

#include <QtTest>

#include <chrono>
#include <csignal>
#include <functional>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

class TestValdProcess : public QObject
{
    Q_OBJECT
private slots:
    void resolvesUnitPathsUnderTheRoot_data();
    void resolvesUnitPathsUnderTheRoot();
    void runsOnlyStandInsInASimulation();
    void capturesOutputAndExitCode_data();
    void capturesOutputAndExitCode();
    void shellCommandsFindStandIns();
    void closesInheritedDescriptors_data();
    void closesInheritedDescriptors();
    void programsAreTakenAsWrittenWithoutSimulation();
    void runLeavesThisProcesssMemoryAlone_data();
    void runLeavesThisProcesssMemoryAlone();
    void runEndsAtItsLimitOrOnStop_data();
    void runEndsAtItsLimitOrOnStop();
    void limitEndsTheChildsGroup_data();
    void limitEndsTheChildsGroup();
    void killedChildIsWaitedForABoundedTime();
    void stuckCommandIsNotStartedAgain();
    void stuckChildWithoutCollectorIsLookedAtAgain();
    void detachedChildRunsAndIsCollected();
    void peerSettings();
    void timeAndSizeSettings_data();
    void timeAndSizeSettings();
};

void TestValdProcess::resolvesUnitPathsUnderTheRoot_data()
{
    QTest::addColumn<QByteArray>("root");
    QTest::addColumn<QString>("unitPath");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no root") << QByteArray() << "/mnt/appdata/persistence.db" << "/mnt/appdata/persistence.db";
    QTest::newRow("slash root") << QByteArray("/") << "/dev/tty1" << "/dev/tty1";
    QTest::newRow("sim root") << QByteArray("/tmp/sim") << "/dev/tty1" << "/tmp/sim/dev/tty1";
    QTest::newRow("trailing slash") << QByteArray("/tmp/sim/") << "/etc/localtime" << "/tmp/sim/etc/localtime";
    QTest::newRow("relative kept") << QByteArray("/tmp/sim") << "DCIM/100" << "DCIM/100";
    QTest::newRow("card file") << QByteArray("/tmp/sim") << "/mnt/sdcard/DCIM/100_VALD/DCF_0001.avi"
                               << "/tmp/sim/mnt/sdcard/DCIM/100_VALD/DCF_0001.avi";
}

void TestValdProcess::resolvesUnitPathsUnderTheRoot()
{
    QFETCH(QByteArray, root);
    QFETCH(QString, unitPath);
    QFETCH(QString, expected);
    const QByteArray old = qgetenv("VALD_SIM_ROOT");
    qputenv("VALD_SIM_ROOT", root);
    QCOMPARE(SysEnv::path(unitPath), expected);
    // Back to the unit's name, as paths leave the process.
    QCOMPARE(SysEnv::unitPath(expected), unitPath);
    qputenv("VALD_SIM_ROOT", old);
}

void TestValdProcess::runsOnlyStandInsInASimulation()
{
    TestSim sim;
    const ValdProcess::tResult r = ValdProcess::run(QStringLiteral("poweroff"), { QStringLiteral("-n"), QStringLiteral("-f") });
    QVERIFY(r.ok());
    QCOMPARE(sim.callsOf(QStringLiteral("poweroff")), QVector<QStringList>({ { "poweroff", "-n", "-f" } }));

    // A program without a stand-in must fail to start, never reach the machine.
    const ValdProcess::tResult missing = ValdProcess::run(QStringLiteral("/usr/bin/env"), { QStringLiteral("true") });
    QVERIFY(!missing.started);
}

void TestValdProcess::capturesOutputAndExitCode_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QByteArray>("errors");
    QTest::newRow("output") << QStringList{ "-c", "echo hello; echo oops >&2" } << 0 << QByteArray("hello\n") << QByteArray("oops\n");
    QTest::newRow("exit code") << QStringList{ "-c", "exit 7" } << 7 << QByteArray() << QByteArray();
    QTest::newRow("arguments kept apart") << QStringList{ "-c", "printf '%s|' \"$@\"", "x", "a b", "c;d" } << 0
                                          << QByteArray("a b|c;d|") << QByteArray();
}

void TestValdProcess::capturesOutputAndExitCode()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, output);
    QFETCH(QByteArray, errors);
    TestSim sim;
    const ValdProcess::tResult r = ValdProcess::run(QStringLiteral("sh"), args);
    QVERIFY(r.started);
    QVERIFY(r.finished);
    QCOMPARE(r.exitCode, exitCode);
    QCOMPARE(r.output, output);
    QCOMPARE(r.errors, errors);
}

void TestValdProcess::shellCommandsFindStandIns()
{
    TestSim sim;
    sim.setStandInExit(QStringLiteral("reboot"), 3);
    const ValdProcess::tResult r = ValdProcess::run(QStringLiteral("sh"), { QStringLiteral("-c"), QStringLiteral("sync && sync && reboot") });
    QCOMPARE(r.exitCode, 3);
    QCOMPARE(sim.callsOf(QStringLiteral("sync")).size(), 2);
    QCOMPARE(sim.callsOf(QStringLiteral("reboot")).size(), 1);
}

void TestValdProcess::closesInheritedDescriptors_data()
{
    QTest::addColumn<bool>("keep");
    QTest::newRow("closed") << false;
    QTest::newRow("kept on request") << true;
}

void TestValdProcess::closesInheritedDescriptors()
{
    QFETCH(bool, keep);
    TestSim sim;
    // A descriptor without close-on-exec, as a device handle or socket might be.
    const int fd = ::open("/dev/null", O_RDONLY);
    QVERIFY(fd > 2);
    ValdProcess proc;
    proc.mKeepDescriptors = keep;
    proc.start(QStringLiteral("sh"), { QStringLiteral("-c"), QStringLiteral("test -e /proc/self/fd/%1").arg(fd) });
    QVERIFY(proc.waitForFinished(5000));
    ::close(fd);
    QCOMPARE(proc.exitCode() == 0, keep);
}

void TestValdProcess::programsAreTakenAsWrittenWithoutSimulation()
{
    qunsetenv("VALD_SIM_BIN");
    qunsetenv("VALD_SIM_ROOT");
    QCOMPARE(SysEnv::program(QStringLiteral("df")), QStringLiteral("df"));
    QCOMPARE(SysEnv::program(QStringLiteral("/mnt/appdata/restartUSB.sh")), QStringLiteral("/mnt/appdata/restartUSB.sh"));
    const ValdProcess::tResult r = ValdProcess::run(QStringLiteral("true"));
    QVERIFY(r.ok());
}

// A fork write-protects every page of the parent, so each page a video line
// writes afterwards faults once more (with a child still to exec, it is
// copied): a run must not cost the memory written meanwhile anything.
void TestValdProcess::runLeavesThisProcesssMemoryAlone_data()
{
    QTest::addColumn<bool>("detached");
    QTest::newRow("waited for") << false;
    QTest::newRow("detached") << true;
}

void TestValdProcess::runLeavesThisProcesssMemoryAlone()
{
    QFETCH(bool, detached);
    TestSim sim;
    ForkWitness frames;
    if (detached) {
        QVERIFY(ValdProcess::startDetached(QStringLiteral("sh"), { QStringLiteral("-c"), QStringLiteral("true") }));
    } else {
        const ValdProcess::tResult r =
                ValdProcess::run(QStringLiteral("sh"), { QStringLiteral("-c"), QStringLiteral("true") });
        QVERIFY(r.ok());
    }
    const long faults = frames.faultsOnWrite();
    // 16384 pages; a forked child costs a fault for every one of them.
    QVERIFY2(faults < 1000, qPrintable(QStringLiteral("%1 page faults").arg(faults)));
}

void TestValdProcess::runEndsAtItsLimitOrOnStop_data()
{
    QTest::addColumn<int>("limitMSec");
    QTest::addColumn<bool>("stop");
    QTest::addColumn<QString>("script");
    const QString talking = QStringLiteral("echo begun; exec sleep 30");
    // A child that closes its output leaves nothing to wait on but itself.
    const QString silent = QStringLiteral("echo begun; exec sleep 30 >/dev/null 2>&1");
    QTest::newRow("time limit") << 300 << false << talking;
    QTest::newRow("stop flag") << 0 << true << talking;
    QTest::newRow("time limit, output closed") << 300 << false << silent;
    QTest::newRow("stop flag, output closed") << 0 << true << silent;
}

void TestValdProcess::runEndsAtItsLimitOrOnStop()
{
    QFETCH(int, limitMSec);
    QFETCH(bool, stop);
    QFETCH(QString, script);
    TestSim sim;
    std::atomic<bool> stopFlag { stop };
    QElapsedTimer t;
    t.start();
    const ValdProcess::tResult r =
            ValdProcess::run(QStringLiteral("sh"), { QStringLiteral("-c"), script },
                             QProcessEnvironment(), limitMSec, false, &stopFlag);
    QVERIFY(t.elapsed() < 20000);
    QVERIFY(r.started);
    QVERIFY(r.timedOut);
    QVERIFY(!r.finished);
}

namespace {

// Whether a process has ended (gone, or a zombie nobody collected yet).
bool hasEnded(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2, 1) == "Z";
}

qint64 pidIn(const TestSim &sim, const QString &file)
{
    return sim.readFile(file).trimmed().toLongLong();
}

}

void TestValdProcess::limitEndsTheChildsGroup_data()
{
    QTest::addColumn<int>("limitMSec");
    QTest::addColumn<bool>("stop");
    QTest::addColumn<bool>("grandchildEnds");
    // The child leaves a grandchild behind (a shell's background job), which
    // pid 1 would inherit if only the child were killed.
    QTest::newRow("time limit") << 2000 << false << true;
    QTest::newRow("stop flag") << 0 << true << true;
    // A child that ends by itself may leave a daemon it started running.
    QTest::newRow("ended by itself") << 0 << false << false;
}

void TestValdProcess::limitEndsTheChildsGroup()
{
    QFETCH(int, limitMSec);
    QFETCH(bool, stop);
    QFETCH(bool, grandchildEnds);
    TestSim sim;
    std::atomic<bool> stopFlag { false };
    const QString file = sim.path(QStringLiteral("/tmp/grandchild"));
    // Stopped once the grandchild is there.
    std::thread stopper([&stopFlag, stop, file] {
        for (int i = 0; stop && i < 200 && !QFileInfo(file).size(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        stopFlag = stop;
    });
    const QString script = QStringLiteral("sleep 30 >/dev/null 2>&1 & echo $! >'%1'; %2")
                                   .arg(file, limitMSec > 0 || stop ? QStringLiteral("exec sleep 30") : QString());
    const ValdProcess::tResult r = ValdProcess::run(QStringLiteral("sh"), { QStringLiteral("-c"), script },
                                                    QProcessEnvironment(), limitMSec, false, &stopFlag);
    stopper.join();
    QCOMPARE(r.timedOut, grandchildEnds);
    const qint64 grandchild = pidIn(sim, QStringLiteral("/tmp/grandchild"));
    QVERIFY(grandchild > 0);
    if (grandchildEnds) {
        QTRY_VERIFY_WITH_TIMEOUT(hasEnded(grandchild), 20000);
    } else {
        QTest::qWait(200);
        QVERIFY(!hasEnded(grandchild));
        ::kill(pid_t(grandchild), SIGKILL);
    }
}

// A child killed at its limit that cannot end (here: frozen by the cgroup
// freezer, as one stuck in the kernel on a failing card would be) holds
// the caller only a bounded time; it is collected once it can end.
void TestValdProcess::killedChildIsWaitedForABoundedTime()
{
    const QString freezer = QStringLiteral("/sys/fs/cgroup/freezer");
    const QString group = freezer + QStringLiteral("/vald-test-%1").arg(QCoreApplication::applicationPid());
    if (!QFileInfo(freezer + QStringLiteral("/cgroup.procs")).isWritable() || !QDir().mkpath(group))
        QSKIP("no cgroup freezer to write to here");
    const auto thaw = [group] {
        QFile state(group + QStringLiteral("/freezer.state"));
        if (state.open(QIODevice::WriteOnly))
            state.write("THAWED\n");
    };
    TestSim sim;
    // The child freezes itself; nothing ends it until it is thawed.
    const QString script = QStringLiteral("echo $$ >'%1'; echo $$ >'%2/cgroup.procs'; echo FROZEN >'%2/freezer.state'; "
                                          "exec sleep 30")
                                   .arg(sim.path(QStringLiteral("/tmp/child")), group);
    // Without a bound the run would wait for ever: thawed in the end all the same.
    std::atomic<bool> returned { false };
    std::thread safety([thaw, &returned] {
        for (int i = 0; i < 300 && !returned; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        thaw();
    });
    QElapsedTimer t;
    t.start();
    const ValdProcess::tResult r =
            ValdProcess::run(QStringLiteral("sh"), { QStringLiteral("-c"), script }, 1000);
    const qint64 took = t.elapsed();
    returned = true;
    thaw();
    safety.join();
    const qint64 child = pidIn(sim, QStringLiteral("/tmp/child"));
    QTRY_VERIFY_WITH_TIMEOUT(hasEnded(child), 20000);
    // Collected, not left a zombie.
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(QStringLiteral("/proc/%1").arg(child)), 20000);
    QDir().rmdir(group);
    QVERIFY(r.timedOut);
    QVERIFY2(took < 1000 + SpawnedChild::KILL_WAIT_MSEC + 10000, qPrintable(QString::number(took)));
}

namespace {

// Holds a child of this process that has ended, so that it cannot be
// collected: a process other than its parent traces it, and a traced child's
// end reaches its parent only once the tracer lets go (as a child stuck in
// the kernel cannot be collected either, but here a test can end it).
class TracerHold
{
public:
    ~TracerHold() { release(); }

    // False when this system lets no process trace another here.
    bool hold(pid_t child)
    {
        int answer[2];
        if (::pipe(answer) != 0 || ::pipe(mRelease) != 0)
            return false;
        mTracer = ::fork();
        if (mTracer == 0) {
            // Only async-signal-safe calls: the test has threads. A handler
            // copied from this process (QProcess's) would collect the traced
            // child's end here, which hands it to its parent.
            ::signal(SIGCHLD, SIG_DFL);
            ::close(answer[0]);
            ::close(mRelease[1]);
            const char traced = ::ptrace(PTRACE_SEIZE, child, nullptr, nullptr) == 0 ? 1 : 0;
            ssize_t ignored = ::write(answer[1], &traced, 1);
            char c;
            while (::read(mRelease[0], &c, 1) < 0 && errno == EINTR) {
            }
            (void)ignored;
            ::_exit(0);
        }
        ::close(answer[1]);
        ::close(mRelease[0]);
        char traced = 0;
        const bool answered = mTracer > 0 && ::read(answer[0], &traced, 1) == 1;
        ::close(answer[0]);
        return answered && traced == 1;
    }

    // The tracer ends, which hands the child's end to its parent.
    void release()
    {
        if (mTracer <= 0)
            return;
        ::close(mRelease[1]);
        ::waitpid(mTracer, nullptr, 0);
        mTracer = -1;
    }

private:
    pid_t mTracer = -1;
    int mRelease[2] = { -1, -1 };
};

// Warnings come from the collecting thread too.
std::mutex gStuckWarningsLock;
QStringList gStuckWarnings;

void keepStuckWarning(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    std::lock_guard<std::mutex> locked(gStuckWarningsLock);
    if (type == QtWarningMsg)
        gStuckWarnings << text;
}

int stuckWarnings(const QString &part)
{
    std::lock_guard<std::mutex> locked(gStuckWarningsLock);
    return gStuckWarnings.filter(part).size();
}

}

namespace {

// The poller's command: it notes its pid, then sleeps as long as the sim's
// /tmp/delay says (60 s to begin with).
QStringList pollerCommand(TestSim &sim, const QString &comment)
{
    sim.writeFile(QStringLiteral("/tmp/delay"), "60");
    return { QStringLiteral("-c"), QStringLiteral("echo $$ >>'%1'; exec sleep \"$(cat '%2')\"%3")
                                           .arg(sim.path(QStringLiteral("/tmp/starts")),
                                                sim.path(QStringLiteral("/tmp/delay")), comment) };
}

// Runs the command on a thread and kills it there while the tracer holds its
// child, as one stuck in the kernel. The child's pid, 0 when the command never
// started, or -1 when no process may trace another here; whileKilled runs
// around the kill.
pid_t killWhileHeld(TestSim &sim, const QStringList &command, TracerHold &tracer, ValdProcess::tResult &first,
                    const std::function<void(bool)> &whileKilled = {})
{
    std::atomic<bool> stop { false };
    std::thread poll([&] {
        first = ValdProcess::run(QStringLiteral("sh"), command, QProcessEnvironment(), 0, false, &stop);
    });
    const bool started = QTest::qWaitFor([&] { return !sim.readFile(QStringLiteral("/tmp/starts")).isEmpty(); }, 20000);
    const pid_t child = started ? pid_t(pidIn(sim, QStringLiteral("/tmp/starts"))) : 0;
    const bool held = child > 0 && tracer.hold(child);
    if (whileKilled)
        whileKilled(true);
    stop = true;
    poll.join();
    if (whileKilled)
        whileKilled(false);
    if (child <= 0)
        return 0;
    return held ? child : -1;
}

}

// A poller whose command was killed at its limit and does not end starts it
// no more until that child is collected (one stuck child, not one a poll),
// says so once, and runs it again once the child is gone. Other commands run
// meanwhile.
void TestValdProcess::stuckCommandIsNotStartedAgain()
{
    TestSim sim;
    const QStringList command = pollerCommand(sim, QString());
    TracerHold tracer;
    ValdProcess::tResult first;
    const pid_t child = killWhileHeld(sim, command, tracer, first);
    QVERIFY2(child != 0, "the command never started");
    if (child < 0)
        QSKIP("no process may trace another here");
    QVERIFY(first.timedOut);

    sim.writeFile(QStringLiteral("/tmp/delay"), "0");
    const QtMessageHandler previous = qInstallMessageHandler(keepStuckWarning);
    QVector<ValdProcess::tResult> polls;
    for (int i = 0; i < 5; ++i)
        polls << ValdProcess::run(QStringLiteral("sh"), command, 30000);
    const ValdProcess::tResult other =
            ValdProcess::run(QStringLiteral("sh"), { QStringLiteral("-c"), QStringLiteral("exit 0") }, 30000);
    for (const ValdProcess::tResult &r : polls) {
        QVERIFY(!r.started);
        QVERIFY(r.refused);
        QVERIFY(!r.ok());
    }
    QVERIFY(other.ok());
    QVERIFY(!other.refused);
    // No new child beside the stuck one.
    QCOMPARE(sim.readFile(QStringLiteral("/tmp/starts")).count('\n'), 1);
    QCOMPARE(stuckWarnings(QStringLiteral("not started")), 1);

    // Once it has been collected, the command runs again.
    tracer.release();
    QTRY_COMPARE_WITH_TIMEOUT(stuckWarnings(QStringLiteral("has ended")), 1, 20000);
    qInstallMessageHandler(previous);
    QVERIFY(!QFileInfo::exists(QStringLiteral("/proc/%1").arg(child)));
    QVERIFY(ValdProcess::run(QStringLiteral("sh"), command, 30000).ok());
    QCOMPARE(sim.readFile(QStringLiteral("/tmp/starts")).count('\n'), 2);
}

namespace {

int noThread(pthread_t *, const pthread_attr_t *, void *(*)(void *), void *)
{
    return EAGAIN;
}

}

// No thread could be made to collect a stuck child: its command is refused
// while the child has not ended, and runs again once it has (collected then,
// not left a zombie), rather than being refused until the program restarts.
void TestValdProcess::stuckChildWithoutCollectorIsLookedAtAgain()
{
    TestSim sim;
    const QStringList command = pollerCommand(sim, QStringLiteral(" # no collector"));
    const QtMessageHandler previous = qInstallMessageHandler(keepStuckWarning);
    const auto restore = qScopeGuard([previous] {
        SpawnedChild::setThreadStarter(nullptr);
        qInstallMessageHandler(previous);
    });
    TracerHold tracer;
    ValdProcess::tResult first;
    const pid_t child = killWhileHeld(sim, command, tracer, first, [](bool killing) {
        SpawnedChild::setThreadStarter(killing ? noThread : nullptr);
    });
    QVERIFY2(child != 0, "the command never started");
    if (child < 0)
        QSKIP("no process may trace another here");
    QVERIFY(first.timedOut);
    QCOMPARE(stuckWarnings(QStringLiteral("no thread to collect child %1").arg(child)), 1);

    sim.writeFile(QStringLiteral("/tmp/delay"), "0");
    const ValdProcess::tResult whileStuck = ValdProcess::run(QStringLiteral("sh"), command, 30000);
    QVERIFY(whileStuck.refused);
    QCOMPARE(sim.readFile(QStringLiteral("/tmp/starts")).count('\n'), 1);

    tracer.release();
    ValdProcess::tResult after;
    QVERIFY(QTest::qWaitFor([&] { return !(after = ValdProcess::run(QStringLiteral("sh"), command, 30000)).refused; },
                            20000));
    QVERIFY(after.ok());
    QCOMPARE(stuckWarnings(QStringLiteral("stuck child %1 has ended").arg(child)), 1);
    QVERIFY(!QFileInfo::exists(QStringLiteral("/proc/%1").arg(child)));
    QCOMPARE(sim.readFile(QStringLiteral("/tmp/starts")).count('\n'), 2);
}

// A detached child runs with the caller's additions to its environment and
// is collected when it ends, though nobody waits for it.
void TestValdProcess::detachedChildRunsAndIsCollected()
{
    TestSim sim;
    QProcessEnvironment extra;
    extra.insert(QStringLiteral("VALD_TEST_WORD"), QStringLiteral("detached"));
    const QString file = sim.path(QStringLiteral("/tmp/detached"));
    QVERIFY(ValdProcess::startDetached(
            QStringLiteral("sh"), { QStringLiteral("-c"), QStringLiteral("echo $$ $VALD_TEST_WORD >'%1.part' && mv '%1.part' '%1'").arg(file) },
            extra));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(file), 20000);
    const QList<QByteArray> words = sim.readFile(QStringLiteral("/tmp/detached")).trimmed().split(' ');
    QCOMPARE(words.value(1), QByteArray("detached"));
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(QStringLiteral("/proc/%1").arg(QString::fromLatin1(words.first()))),
                             20000);
    QVERIFY(!ValdProcess::startDetached(QStringLiteral("/mnt/app/nothing-here"), {}));
}

void TestValdProcess::peerSettings()
{
    qunsetenv("VALD_TEST_PORT");
    QCOMPARE(SysEnv::port("TEST_PORT", 1883), 1883);
    qputenv("VALD_TEST_PORT", "18830");
    QCOMPARE(SysEnv::port("TEST_PORT", 1883), 18830);
    qputenv("VALD_TEST_PORT", "junk");
    QCOMPARE(SysEnv::port("TEST_PORT", 1883), 1883);
    QCOMPARE(SysEnv::listenPort("TEST_PORT", 1883), 1883);
    // A peer needs a port of its own; a listener may leave it to the system.
    qputenv("VALD_TEST_PORT", "0");
    QCOMPARE(SysEnv::port("TEST_PORT", 1883), 1883);
    QCOMPARE(SysEnv::listenPort("TEST_PORT", 1883), 0);
    qputenv("VALD_TEST_PORT", "8554");
    QCOMPARE(SysEnv::listenPort("TEST_PORT", 1883), 8554);
    // Times go past a port's range; 0 only where the caller allows it.
    qputenv("VALD_TEST_MS", "900000");
    QCOMPARE(SysEnv::msec("TEST_MS", 5), 900000);
    qputenv("VALD_TEST_MS", "0");
    QCOMPARE(SysEnv::msec("TEST_MS", 5), 5);
    QCOMPARE(SysEnv::msec("TEST_MS", 5, 0), 0);
    qputenv("VALD_TEST_MS", "-1");
    QCOMPARE(SysEnv::msec("TEST_MS", 5, 0), 5);
    qputenv("VALD_TEST_MS", "soon");
    QCOMPARE(SysEnv::msec("TEST_MS", 5), 5);
    // Sizes go past an int; a word or a negative size is the default.
    qputenv("VALD_TEST_BYTES", "4294967296");
    QCOMPARE(SysEnv::bytes("TEST_BYTES", 5), Q_INT64_C(4294967296));
    qputenv("VALD_TEST_BYTES", "-1");
    QCOMPARE(SysEnv::bytes("TEST_BYTES", 5), Q_INT64_C(5));
    qputenv("VALD_TEST_BYTES", "large");
    QCOMPARE(SysEnv::bytes("TEST_BYTES", 5), Q_INT64_C(5));
    qputenv("VALD_TEST_HOST", "127.0.0.2");
    QCOMPARE(SysEnv::setting("TEST_HOST", QStringLiteral("192.168.2.1")), QStringLiteral("127.0.0.2"));
}

namespace {

QStringList gWarnings;

void keepWarning(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtWarningMsg)
        gWarnings << text;
}

}

// Every time and size setting: a value that is not a usable positive number
// gives the default, with one warning however often it is read.
void TestValdProcess::timeAndSizeSettings_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<qint64>("expected");
    QTest::addColumn<bool>("warned");
    const qint64 big = Q_INT64_C(6000000000);
    QTest::newRow("msec unset") << "msec" << QByteArray() << qint64(5000) << false;
    QTest::newRow("msec set") << "msec" << QByteArray("250") << qint64(250) << false;
    QTest::newRow("msec blanks") << "msec" << QByteArray(" 250 ") << qint64(250) << false;
    QTest::newRow("msec zero") << "msec" << QByteArray("0") << qint64(5000) << true;
    QTest::newRow("msec negative") << "msec" << QByteArray("-1") << qint64(5000) << true;
    QTest::newRow("msec word") << "msec" << QByteArray("soon") << qint64(5000) << true;
    QTest::newRow("msec past int") << "msec" << QByteArray("3000000000") << qint64(5000) << true;
    QTest::newRow("msec past a port") << "msec" << QByteArray("70000") << qint64(70000) << false;
    QTest::newRow("port past range") << "port" << QByteArray("70000") << qint64(1883) << true;
    QTest::newRow("bytes set") << "bytes" << QByteArray("134217728") << qint64(134217728) << false;
    QTest::newRow("bytes past int") << "bytes" << QByteArray::number(big) << big << false;
    QTest::newRow("bytes zero") << "bytes" << QByteArray("0") << qint64(4096) << true;
    QTest::newRow("bytes word") << "bytes" << QByteArray("lots") << qint64(4096) << true;
    QTest::newRow("bytes past highest") << "bytes" << QByteArray("20000000000") << qint64(4096) << true;
    QTest::newRow("count zero") << "number" << QByteArray("0") << qint64(10) << true;
    QTest::newRow("count set") << "number" << QByteArray("3") << qint64(3) << false;
}

void TestValdProcess::timeAndSizeSettings()
{
    QFETCH(QString, reader);
    QFETCH(QByteArray, value);
    QFETCH(qint64, expected);
    QFETCH(bool, warned);
    // A setting of its own per row: each is warned about once.
    const QByteArray key = "TEST_" + QByteArray(QTest::currentDataTag()).toUpper().replace(' ', '_');
    if (value.isNull())
        qunsetenv("VALD_" + key);
    else
        qputenv("VALD_" + key, value);
    auto read = [&]() -> qint64 {
        if (reader == QLatin1String("msec"))
            return SysEnv::msec(key.constData(), 5000);
        if (reader == QLatin1String("port"))
            return SysEnv::port(key.constData(), 1883);
        if (reader == QLatin1String("bytes"))
            return SysEnv::bytes(key.constData(), 4096, Q_INT64_C(10000000000));
        return SysEnv::number(key.constData(), 10, 1, 100);
    };
    gWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    const qint64 first = read();
    const qint64 second = read();
    qInstallMessageHandler(previous);
    QCOMPARE(first, expected);
    QCOMPARE(second, expected);
    QCOMPARE(gWarnings.size(), warned ? 1 : 0);
    if (warned)
        QVERIFY2(gWarnings.first().contains(QString::fromLatin1("VALD_" + key)), qPrintable(gWarnings.first()));
}

QTEST_GUILESS_MAIN(TestValdProcess)
#include "tst_valdprocess.moc"
