#include "SysEnv.h"
#include "TestSim.h"
#include "ValdProcess.h"

#include <QtTest>

#include <fcntl.h>
#include <sys/resource.h>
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
    void runLeavesThisProcesssMemoryAlone();
    void runEndsAtItsLimitOrOnStop_data();
    void runEndsAtItsLimitOrOnStop();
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

namespace {

long minorFaultsOfThisThread()
{
    rusage usage {};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

}

// A fork write-protects every page of the parent, so each page a video line
// writes afterwards faults once more (with a child still to exec, it is
// copied): a run must not cost the memory written meanwhile anything.
void TestValdProcess::runLeavesThisProcesssMemoryAlone()
{
    TestSim sim;
    constexpr int SIZE = 64 * 1024 * 1024;
    std::vector<char> frames(SIZE, 1);
    const ValdProcess::tResult r = ValdProcess::run(QStringLiteral("sh"), { QStringLiteral("-c"), QStringLiteral("true") });
    QVERIFY(r.ok());
    const long before = minorFaultsOfThisThread();
    for (int i = 0; i < SIZE; i += 4096)
        frames[size_t(i)] = char(i);
    const long faults = minorFaultsOfThisThread() - before;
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
