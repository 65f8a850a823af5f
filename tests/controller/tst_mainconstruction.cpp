#include "CmdOptions.h"
#include "DravikMain.h"
#include "MSDCMonitor.h"
#include "TestBus.h"
#include "TestSim.h"
#include "ValdPipeline.h"
#include "wifiController.h"

#include <QtTest>

// What the main object's construction leaves before init(): every handler
// made, the calibration read after them and used by what comes after it,
// and nothing started yet.
class TestMainConstruction : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void handlersExistBeforeInit();
    void monitorMadeAfterTheCalibration();

private:
    TestBus mBus;
};

void TestMainConstruction::initTestCase()
{
    QVERIFY(mBus.start());
}

void TestMainConstruction::handlersExistBeforeInit()
{
    TestSim sim;
    CmdOptions::reset();
    DravikMain main;
    QVERIFY(main.calibration());
    QVERIFY(main.dbusHandler());
    QVERIFY(main.hmiHandler());
    QVERIFY(main.imagerHandler());
    QVERIFY(main.udpBroadcaster());
    QVERIFY(main.engMenuHandler());
    QVERIFY(main.mqttHandler());
    QVERIFY(main.videoPipeline());
    QVERIFY(main.persistence());
    QVERIFY(main.wifi());
    QVERIFY(main.clockHandler());
    QVERIFY(main.aethra());
    QVERIFY(main.bluetooth());
    QVERIFY(main.projectMain());
    QVERIFY(main.msdcMonitor());
    // The first pipeline of the process: the static callbacks reach it.
    QCOMPARE(ValdPipelineBase::theValdPipelineBase, main.videoPipeline());
    // Nothing moved to a thread of its own, nothing published yet.
    QCOMPARE(main.wifi()->thread(), QThread::currentThread());
    QCOMPARE(main.msdcMonitor()->thread(), QThread::currentThread());
    QCOMPARE(int(main.appStatus()), 0);
    QVERIFY(sim.calls().isEmpty());
}

// The USB mass-storage monitor comes after the calibration is loaded: it
// holds the user-data partition the calibration names.
void TestMainConstruction::monitorMadeAfterTheCalibration()
{
    TestSim sim;
    CmdOptions::reset();
    DravikMain main;
    main.msdcMonitor()->setPeriods(MSDCMonitor::POLL_MSEC, 0);
    QTest::ignoreMessage(QtWarningMsg, "re-mounting userdata...");
    QVERIFY(main.msdcMonitor()->mountUserData());
    QCOMPARE(sim.callsOf(QStringLiteral("mount")),
             (QVector<QStringList>{ { "mount", "-o", "nosuid,nodev", "/dev/mmcblk1p8", "/mnt/userdata" } }));
}

QTEST_GUILESS_MAIN(TestMainConstruction)
#include "tst_mainconstruction.moc"
