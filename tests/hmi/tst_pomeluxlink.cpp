#include "FakeDBusService.h"
#include "HmiLinkHelpers.h"
#include "TestBus.h"
#include "TestSim.h"
#include "TiedProcess.h"

#include <QtDBus>
#include <QtTest>

#include <csignal>
#include <memory>

// pomelux as a whole process against a fake controller that records every
// call: what it asks at start-up, the power button, and no bus at all.
class TestPomeluxLink : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void startUpRequestsAndPowerButton();
    void rtspViewerDimsTheBacklight();
    void refusedSubscriptionEndsTheProgram();

private:
    TestBus mBus;
};

void TestPomeluxLink::initTestCase()
{
    QVERIFY(mBus.start());
}


void TestPomeluxLink::startUpRequestsAndPowerButton()
{
    TestSim sim;
    FakeDBusService controller(QStringLiteral(VALD_SOURCE_DIR "/common/dbus/com.valdrix.Dravik.xml"));
    QVERIFY(controller.start());
    auto callsOf = [&controller](const QString &member) {
        QVector<QVariantList> args;
        for (const FakeDBusService::tCall &call : controller.calls()) {
            if (call.member == member)
                args.append(call.args);
        }
        return args;
    };

    TiedProcess pomelux;
    pomelux.setProcessChannelMode(QProcess::MergedChannels);
    pomelux.start(QStringLiteral(POMELUX_BIN), { QStringLiteral("--no-msdc") });
    QVERIFY(pomelux.waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(callsOf("requestSetManualExposureStatus"), QVector<QVariantList>({ { false } }), 20000);
    // The levels the controller reports only on a change are asked for.
    QTRY_COMPARE_WITH_TIMEOUT(callsOf("requestProp"),
                              QVector<QVariantList>({ { "hardwareRevision" }, { "zoomStatus" }, { "ledStatus" } }),
                              20000);
    // The stored time stamp setting (off) goes to the controller's overlay.
    QCOMPARE(callsOf("gstRequest"), QVector<QVariantList>({ { 10, "" } }));
    QVERIFY(callsOf("requestShutdown").isEmpty());

    // The power button goes down and stays down.
    QVERIFY(sim.writeFile(QStringLiteral("/sys/class/gpio/gpio219/value"), "1\n"));
    QTRY_COMPARE_WITH_TIMEOUT(callsOf("requestShutdown"), QVector<QVariantList>({ { 2500, 16 } }), 20000);

    HmiTest::stopProcess(pomelux);
    QCOMPARE(pomelux.exitStatus(), QProcess::NormalExit);
    QCOMPARE(callsOf("requestShutdown").size(), 1);
}

// The simulated unit has the unit's backlight: an RTSP viewer coming and
// going limits and restores the brightness without a complaint.
void TestPomeluxLink::rtspViewerDimsTheBacklight()
{
    TestSim sim;
    const QString backlight = QStringLiteral("/sys/class/backlight/backlight/brightness");
    FakeDBusService controller(QStringLiteral(VALD_SOURCE_DIR "/common/dbus/com.valdrix.Dravik.xml"));
    QVERIFY(controller.start());
    TiedProcess pomelux;
    pomelux.setProcessChannelMode(QProcess::MergedChannels);
    pomelux.start(QStringLiteral(POMELUX_BIN), { QStringLiteral("--no-msdc") });
    QVERIFY(pomelux.waitForStarted());
    // The simulated file is rewritten in place, so a read can fall between
    // its truncation and its write: a level once read counts as reached.
    QByteArray wanted;
    bool reached = false;
    const auto reachedLevel = [&] { return reached = reached || sim.readFile(backlight) == wanted; };
    const auto awaitLevel = [&](const QByteArray &level) {
        wanted = level;
        reached = false;
        return QTest::qWaitFor(reachedLevel, 20000);
    };
    // Started: the stored 100 % is on the backlight.
    QTRY_VERIFY_WITH_TIMEOUT(!controller.calls().isEmpty(), 20000);
    QVERIFY(awaitLevel("255"));
    for (int round = 0; round < 2; ++round) {
        QVERIFY(controller.emitSignal(QStringLiteral("rtspClientStatus"), { true }));
        QVERIFY2(awaitLevel("102"), sim.readFile(backlight).constData());
        QVERIFY(controller.emitSignal(QStringLiteral("rtspClientStatus"), { false }));
        QVERIFY2(awaitLevel("255"), sim.readFile(backlight).constData());
    }
    HmiTest::stopProcess(pomelux);
    const QString log = QString::fromLocal8Bit(pomelux.readAll());
    QVERIFY2(!log.contains(QStringLiteral("problem opening brightness driver")), qPrintable(log));
}

// Without a system bus no subscription can be made: the program ends with
// the fatal line instead of running deaf.
void TestPomeluxLink::refusedSubscriptionEndsTheProgram()
{
    TestSim sim;
    TiedProcess pomelux;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), QStringLiteral("unix:path=") + sim.root() + "/no-bus");
    pomelux.setProcessEnvironment(env);
    pomelux.setProcessChannelMode(QProcess::MergedChannels);
    pomelux.start(QStringLiteral(POMELUX_BIN), { QStringLiteral("--no-msdc") });
    QVERIFY(pomelux.waitForFinished(20000));
    QCOMPARE(pomelux.exitStatus(), QProcess::CrashExit);
    const QString log = QString::fromLocal8Bit(pomelux.readAll());
    QVERIFY2(log.contains(QStringLiteral("com.valdrix.Dravik: problem connecting BtDeviceConnectionStatus to "
                                         "1BtDeviceConnectionStatus(bool,QString)")),
             qPrintable(log));
}

QTEST_MAIN(TestPomeluxLink)
#include "tst_pomeluxlink.moc"
