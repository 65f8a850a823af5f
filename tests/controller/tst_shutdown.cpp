#include "CmdOptions.h"
#include "DravikMain.h"
#include "TestBus.h"
#include "TestSim.h"

#include <QtTest>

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
    void repeatedRequestsShutDownOnce();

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

// Battery poll, key and bus asking together: one sequence, one power-off,
// due when the earliest of them is.
void TestShutdown::repeatedRequestsShutDownOnce()
{
    TestSim sim;
    CmdOptions::reset();
    DravikMain main;
    QSignalSpy left(&main, SIGNAL(disconnectFromInfra()));
    main.startShutdownProcess(60000, DK_TYPES::APP_STATUS_SHUTDOWN_LOW_EXT_BATT);
    main.startShutdownProcess(60000, DK_TYPES::APP_STATUS_SHUTDOWN_BUTTON_PRESS);
    QVERIFY(sim.callsOf(QStringLiteral("poweroff")).isEmpty());
    main.startShutdownProcess(0, DK_TYPES::APP_STATUS_SHUTDOWN_AUTO_OFF);
    QCOMPARE(int(main.appStatus()), int(DK_TYPES::APP_STATUS_SHUTDOWN_LOW_EXT_BATT));
    QCOMPARE(left.count(), 1);
    QCOMPARE(sim.callsOf(QStringLiteral("sync")).size(), 1);

    QTRY_COMPARE_WITH_TIMEOUT(sim.callsOf(QStringLiteral("poweroff")).size(), 1, 30000);
    // A request after the power-off has started changes nothing.
    main.startShutdownProcess(0, DK_TYPES::APP_STATUS_GENERIC_SHUTDOWN);
    QCoreApplication::processEvents();
    QCOMPARE(sim.callsOf(QStringLiteral("poweroff")).size(), 1);
    QCOMPARE(int(main.appStatus()), int(DK_TYPES::APP_STATUS_SHUTDOWN_LOW_EXT_BATT));
}

QTEST_GUILESS_MAIN(TestShutdown)
#include "tst_shutdown.moc"
