#include "CmdOptions.h"
#include "DBusHandler.h"
#include "DravikMain.h"
#include "TestBus.h"
#include "TestSim.h"

#include <QtTest>

namespace {

// A main object in a simulated unit, its shutdown timers and power-offs counted.
struct tPoweringUnit {
    TestSim sim;
    bool fresh = (CmdOptions::reset(), true);
    DravikMain main;
    int timers() const { return main.findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly).size(); }
    int powerOffs() const { return sim.callsOf(QStringLiteral("poweroff")).size(); }
};

}

// The orderly power-off of the main object and the microcontroller update
// entry, with the stand-in programs of a simulated unit.
class TestShutdown : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void powersOff_data();
    void powersOff();
    void everyFirmwareRequestIsServed();
    void everyRequestRunsItsSequence();
    void eachRequestHasATimerOfItsOwn();
    void failedPowerOffIsAskedAgain();
    void statusChangeGoesOutAtOnce_data();
    void statusChangeGoesOutAtOnce();
    void processorTemperatures_data();
    void processorTemperatures();

private:
    TestBus mBus;
};

void TestShutdown::initTestCase()
{
    QVERIFY(mBus.start());
}

void TestShutdown::powersOff_data()
{
    QTest::addColumn<int>("timeout");
    QTest::addColumn<int>("reason");
    QTest::addColumn<QString>("text");
    QTest::newRow("auto-off") << 0 << 17 << "Shutdown Auto Off";
    QTest::newRow("power button") << 20 << 16 << "Shutdown Button Press";
    QTest::newRow("hot battery") << -1 << 15 << "Shutdown Battery Temperature";
    QTest::newRow("no arguments") << -2 << 2 << "Generic Shutdown";
}

void TestShutdown::powersOff()
{
    QFETCH(int, timeout);
    QFETCH(int, reason);
    QFETCH(QString, text);
    TestSim sim;
    CmdOptions::reset();
    DravikMain main;
    QSignalSpy left(&main, SIGNAL(disconnectFromInfra()));
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("Shutting down due to reason ") + text));

    if (timeout == -2)
        main.startShutdownProcess();
    else
        main.startShutdownProcess(timeout, DK_TYPES::eAppStatus(reason));
    QCOMPARE(int(main.appStatus()), reason);
    QCOMPARE(left.count(), 1);
    QCOMPARE(sim.callsOf(QStringLiteral("sync")).size(), 1);
    QVERIFY(sim.callsOf(QStringLiteral("poweroff")).isEmpty());

    QTRY_VERIFY(!sim.callsOf(QStringLiteral("poweroff")).isEmpty());
    const QVector<QStringList> calls = sim.calls();
    QCOMPARE(calls.at(1), (QStringList { "sh", "-c", "sync && sync && poweroff -n -f" }));
    QCOMPARE(calls.at(2), QStringList { "sync" });
    QCOMPARE(calls.at(3), QStringList { "sync" });
    QCOMPARE(calls.at(4), (QStringList { "poweroff", "-n", "-f" }));
}

// One request that ran its course leaves the next one served too.
void TestShutdown::everyFirmwareRequestIsServed()
{
    TestSim sim;
    CmdOptions::reset();
    DravikMain main;
    main.setAtmelUpdatePause(0);
    for (int i = 0; i < 3; ++i) {
        QTest::ignoreMessage(QtCriticalMsg, "atmel update status = 5");
        main.updateAtmelFW(sim.path(QStringLiteral("/mnt/app/updates/atmelUpdate.hex")));
    }
}

// Battery poll, key and bus asking together: each request runs the sequence
// with its own reason and timer; the first timer to expire powers off.
void TestShutdown::everyRequestRunsItsSequence()
{
    TestSim sim;
    CmdOptions::reset();
    DravikMain main;
    QSignalSpy left(&main, SIGNAL(disconnectFromInfra()));
    QSignalSpy statuses(&main, SIGNAL(mqttUpdateDeviceStatus(int)));
    main.startShutdownProcess(60000, DK_TYPES::APP_STATUS_SHUTDOWN_LOW_EXT_BATT);
    main.startShutdownProcess(60000, DK_TYPES::APP_STATUS_SHUTDOWN_BUTTON_PRESS);
    QCOMPARE(int(main.appStatus()), int(DK_TYPES::APP_STATUS_SHUTDOWN_BUTTON_PRESS));
    QVERIFY(sim.callsOf(QStringLiteral("poweroff")).isEmpty());
    main.startShutdownProcess(0, DK_TYPES::APP_STATUS_SHUTDOWN_AUTO_OFF);
    QCOMPARE(int(main.appStatus()), int(DK_TYPES::APP_STATUS_SHUTDOWN_AUTO_OFF));
    QCOMPARE(statuses.count(), 3);
    QCOMPARE(left.count(), 3);
    QCOMPARE(sim.callsOf(QStringLiteral("sync")).size(), 3);

    QTRY_COMPARE_WITH_TIMEOUT(sim.callsOf(QStringLiteral("poweroff")).size(), 1, 30000);
}

// A later request neither replaces nor restarts an earlier one's timer: the
// first to expire powers off, and each is released once it fired. On the
// board that power-off ends everything; here the stand-in returns, and a
// timer firing after it must not ask again (a drained pack asks on every
// poll, and each further sync and power-off would hold up the main loop).
void TestShutdown::eachRequestHasATimerOfItsOwn()
{
    tPoweringUnit unit;
    TestSim &sim = unit.sim;
    DravikMain &main = unit.main;
    const auto timers = [&unit] { return unit.timers(); };
    const auto powerOffs = [&unit] { return unit.powerOffs(); };
    const int before = timers();
    main.startShutdownProcess(400, DK_TYPES::APP_STATUS_SHUTDOWN_BUTTON_PRESS);
    main.startShutdownProcess(0, DK_TYPES::APP_STATUS_SHUTDOWN_AUTO_OFF);
    main.startShutdownProcess(60000, DK_TYPES::APP_STATUS_SHUTDOWN_LOW_EXT_BATT);
    QCOMPARE(timers(), before + 3);

    QTRY_COMPARE_WITH_TIMEOUT(powerOffs(), 1, 30000);
    // The 400 ms timer has fired once it is released.
    QTRY_COMPARE_WITH_TIMEOUT(timers(), before + 1, 30000);
    QCOMPARE(powerOffs(), 1);
    QCOMPARE(sim.callsOf(QStringLiteral("sh")).size(), 1);

    // Requests after the power-off still run their sequence, but their
    // timers do not ask for it again.
    main.startShutdownProcess(0, DK_TYPES::APP_STATUS_SHUTDOWN_LOW_EXT_BATT);
    main.startShutdownProcess(-1, DK_TYPES::APP_STATUS_SHUTDOWN_BATT_TEMP);
    QCOMPARE(int(main.appStatus()), int(DK_TYPES::APP_STATUS_SHUTDOWN_BATT_TEMP));
    QTRY_COMPARE_WITH_TIMEOUT(timers(), before + 1, 30000);
    QCOMPARE(powerOffs(), 1);
}

// A power-off that failed leaves the unit running: the next request's timer
// asks again; once one was accepted, later timers do not.
void TestShutdown::failedPowerOffIsAskedAgain()
{
    tPoweringUnit unit;
    const int before = unit.timers();
    unit.sim.addStandInAnswers(QStringLiteral("poweroff"), { "@exit 1" });
    unit.main.startShutdownProcess(0, DK_TYPES::APP_STATUS_SHUTDOWN_LOW_INT_BATT);
    QTRY_COMPARE_WITH_TIMEOUT(unit.powerOffs(), 1, 30000);

    unit.main.startShutdownProcess(0, DK_TYPES::APP_STATUS_SHUTDOWN_LOW_INT_BATT);
    QTRY_COMPARE_WITH_TIMEOUT(unit.powerOffs(), 2, 30000);

    unit.main.startShutdownProcess(0, DK_TYPES::APP_STATUS_SHUTDOWN_LOW_INT_BATT);
    QTRY_COMPARE_WITH_TIMEOUT(unit.timers(), before, 30000);
    QCOMPARE(unit.powerOffs(), 2);
    QCOMPARE(unit.sim.callsOf(QStringLiteral("sh")).size(), 2);
}

void TestShutdown::statusChangeGoesOutAtOnce_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<int>("status"); // sent at once, or -1 for nothing
    QTest::addColumn<int>("code");   // the device MQTT status
    QTest::newRow("system update asked") << "update" << 3 << 4;
    QTest::newRow("status stored") << "status" << 3 << 4;
    QTest::newRow("shutdown asked") << "shutdown" << 16 << 3;
    QTest::newRow("unchanged: the periodic report only") << "unchanged" << -1 << 0;
}

// A status change reaches the bus and MQTT before the call returns: what
// follows it (an update's commands, the shutdown's sync) may hold the main
// loop, and the periodic report with it. Here that timer never runs.
void TestShutdown::statusChangeGoesOutAtOnce()
{
    QFETCH(QString, road);
    QFETCH(int, status);
    QFETCH(int, code);
    tPoweringUnit unit;
    DravikMain &main = unit.main;
    QSignalSpy bus(main.dbusHandler(), &DBusHandler::appStatus);
    QSignalSpy mqtt(&main, &DravikMain::mqttUpdateDeviceStatus);
    QSignalSpy result(&main, &DravikMain::sendFWUpdateStatus);
    if (road == QLatin1String("update"))
        main.updateLinuxFW(QStringLiteral("/mnt/appdata/none.tar"));
    else if (road == QLatin1String("status"))
        main.updateAppStatus(DK_TYPES::eAppStatus(status));
    else if (road == QLatin1String("shutdown"))
        main.startShutdownProcess(60000, DK_TYPES::eAppStatus(status));
    else
        main.updateAppStatus(main.appStatus());

    QCOMPARE(bus.size(), status < 0 ? 0 : 1);
    if (status >= 0)
        QCOMPARE(bus.first().first().toInt(), status);
    QCOMPARE(mqtt.size(), 1);
    QCOMPARE(mqtt.first(), QVariantList { code });
    if (road == QLatin1String("update"))
        QTRY_COMPARE_WITH_TIMEOUT(result.size(), 1, 60000);
}

void TestShutdown::processorTemperatures_data()
{
    // What the thermal file holds (null: no file) and the reading.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<double>("celsius");
    QTest::newRow("millidegrees and a line feed") << QByteArray("45000\n") << 45.0;
    QTest::newRow("up to the first zero byte") << QByteArray("51500\0" "99", 8) << 51.5;
    QTest::newRow("empty") << QByteArray("") << 0.0;
    QTest::newRow("no number") << QByteArray("hot\n") << 0.0;
    QTest::newRow("missing") << QByteArray() << 0.0;
}

void TestShutdown::processorTemperatures()
{
    QFETCH(QByteArray, content);
    QFETCH(double, celsius);
    TestSim sim;
    CmdOptions::reset();
    DravikMain main;
    const QString cpu = QStringLiteral("/sys/devices/virtual/thermal/thermal_zone0/temp");
    const QString gpu = QStringLiteral("/sys/devices/virtual/thermal/thermal_zone1/temp");
    if (content.isNull()) {
        QFile::remove(sim.path(cpu));
        QFile::remove(sim.path(gpu));
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("could not open  \"%1\"").arg(cpu)));
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("could not open  \"%1\"").arg(gpu)));
    } else {
        QVERIFY(sim.writeFile(cpu, content));
        QVERIFY(sim.writeFile(gpu, content));
    }
    QCOMPARE(main.getCpuTemperature(), celsius);
    QCOMPARE(main.getGpuTemperature(), celsius);
}

QTEST_GUILESS_MAIN(TestShutdown)
#include "tst_shutdown.moc"
