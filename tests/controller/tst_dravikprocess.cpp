/*
 * Starts dravik as a whole process and judges it from outside, by its exit status, its log and
 * whether its name is on the bus. All tests share one private bus, set up in initTestCase(), while
 * each creates its own simulation. Because the name is shared too, an instance has to end before
 * the next test starts.
 */
#include "TestBus.h"
#include "TestSim.h"
#include "TiedProcess.h"

#include <QtDBus>
#include <QtTest>

#include <csignal>

// dravik as a whole process, in a simulation root on a private system bus.
class TestDravikProcess : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void staysUpAndEndsCleanlyOnSigterm();
    void secondInstanceCannotTakeTheName();
    void badCalibrationEndsWithMinusOne_data();
    void badCalibrationEndsWithMinusOne();

private:
    bool waitForName(const QString &name, bool present);
    TestBus mBus;
};

void TestDravikProcess::initTestCase()
{
    qRegisterMetaType<QProcess::ExitStatus>();
    QVERIFY(mBus.start());
}

// Polls up to 100 times with 50 ms between, so it gives up after about five seconds. With present
// false it waits for the name to disappear instead.
bool TestDravikProcess::waitForName(const QString &name, bool present)
{
    QDBusConnectionInterface *iface = QDBusConnection::systemBus().interface();
    for (int i = 0; i < 100; ++i) {
        if (iface->isServiceRegistered(name).value() == present)
            return true;
        QTest::qWait(50);
    }
    return false;
}

void TestDravikProcess::staysUpAndEndsCleanlyOnSigterm()
{
    // Declared before the process, so the simulation is still there when the process object is
    // destroyed.
    TestSim sim;
    TiedProcess dravik;
    dravik.setProcessChannelMode(QProcess::ForwardedChannels);
    dravik.start(QStringLiteral(DRAVIK_BIN), { QStringLiteral("-s"), QStringLiteral("12") });
    QVERIFY(dravik.waitForStarted());
    QVERIFY(waitForName(QStringLiteral("com.valdrix.Dravik"), true));
    // Taking the name is not enough; the process must still be alive a moment later.
    QTest::qWait(300);
    QCOMPARE(dravik.state(), QProcess::Running);

    ::kill(static_cast<pid_t>(dravik.processId()), SIGTERM);
    QVERIFY(dravik.waitForFinished(60000));
    // Without a handler SIGTERM would kill the process and show up as a crash exit, so a normal
    // exit with code 0 proves an orderly end.
    QCOMPARE(dravik.exitStatus(), QProcess::NormalExit);
    QCOMPARE(dravik.exitCode(), 0);
    QVERIFY(waitForName(QStringLiteral("com.valdrix.Dravik"), false));
    // Nothing reached the machine: the simulated unit was never powered off.
    QVERIFY(sim.callsOf(QStringLiteral("poweroff")).isEmpty());
}

void TestDravikProcess::secondInstanceCannotTakeTheName()
{
    TestSim sim;
    TiedProcess first;
    first.start(QStringLiteral(DRAVIK_BIN), QStringList());
    // The first instance must hold the name before the second starts, otherwise either of them
    // could win it.
    QVERIFY(waitForName(QStringLiteral("com.valdrix.Dravik"), true));
    TiedProcess second;
    second.start(QStringLiteral(DRAVIK_BIN), QStringList());
    QVERIFY(second.waitForFinished(60000));
    QCOMPARE(second.exitCode(), 1);
    // Ending it here frees the name, which the calibration test expects to be absent.
    first.terminate();
    QVERIFY(first.waitForFinished(60000));
}

void TestDravikProcess::badCalibrationEndsWithMinusOne_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("reason");
    // A null array means that no file is written at all, whereas the row below writes a file of
    // zero length.
    QTest::newRow("missing") << QByteArray() << QByteArray(" problem opening json config file");
    QTest::newRow("empty") << QByteArray("") << QByteArray("json config file is empty");
    QTest::newRow("not JSON") << QByteArray("verMajor=10") << QByteArray("does not hold a JSON object");
    QTest::newRow("wrong version") << QByteArray("{\"verMajor\": 10, \"verMinor\": 12}")
                                   << QByteArray("incorrect version");
}

void TestDravikProcess::badCalibrationEndsWithMinusOne()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, reason);
    TestSim sim;
    const QString file = QStringLiteral("/mnt/app/bin/bad.json");
    if (!content.isNull())
        QVERIFY(sim.writeFile(file, content));
    TiedProcess dravik;
    // Both streams go into one log, so that the order of the messages can be compared.
    dravik.setProcessChannelMode(QProcess::MergedChannels);
    dravik.start(QStringLiteral(DRAVIK_BIN), { QStringLiteral("-t"), file });
    QVERIFY(dravik.waitForFinished(60000));
    const QByteArray log = dravik.readAll();
    QCOMPARE(dravik.exitStatus(), QProcess::NormalExit);
    // The system keeps only the low eight bits of an exit code, so -1 arrives as 255.
    QCOMPARE(dravik.exitCode(), 255);
    QVERIFY2(log.contains(reason), log.constData());
    // The reason must come before the closing message. If that message is missing, indexOf() gives
    // -1 and the check fails as well.
    QVERIFY2(log.indexOf(reason) < log.indexOf("init problem with calibrations.... exiting"), log.constData());
    QVERIFY(!QDBusConnection::systemBus().interface()->isServiceRegistered(QStringLiteral("com.valdrix.Dravik")));
}

QTEST_GUILESS_MAIN(TestDravikProcess)
#include "tst_dravikprocess.moc"
