#include "HardwareThread.h"
#include "MSDCMonitor.h"
#include "TestSim.h"
#include "ThreadSpy.h"

#include <QSaveFile>
#include <QtTest>

#include <atomic>

namespace {

const char STATE[] = "/sys/class/udc/ff580000.usb/state";
const char UNREADABLE[] = "!!! cant open the udc device for reading !!! ";

// Counts the monitor's warnings about an unreadable state, on any thread,
// and passes every message on to the test's own handler.
std::atomic<int> gUnreadableWarnings { 0 };
QtMessageHandler gTestHandler = nullptr;
void countUnreadable(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("cant open the udc device")))
        ++gUnreadableWarnings;
    gTestHandler(type, context, message);
}

// A monitor polling on its own thread, as dravik runs it. Each report notes
// how many unmounts had been run when it was made.
class MonitorRun
{
public:
    MonitorRun(const TestSim &sim, const QString &partition)
        : monitor(new MSDCMonitor(partition))
        , spy(monitor, &MSDCMonitor::msdcConnected)
    {
        monitor->setPeriods(2, 0);
        QObject::connect(monitor, &MSDCMonitor::msdcConnected, monitor,
                         [this, &sim](bool) { unmountsAtReport.append(sim.callsOf(QStringLiteral("umount")).size()); },
                         Qt::DirectConnection);
        monitor->moveToThread(&thread);
        QObject::connect(&thread, &QThread::started, monitor, &MSDCMonitor::start);
        thread.start();
    }
    ~MonitorRun()
    {
        HARDWARE_THREAD::stopAndWait(&thread);
        delete monitor;
    }
    MSDCMonitor *monitor;
    QThread thread;
    ThreadSpy spy;
    QVector<int> unmountsAtReport;
};

// Replaced in one step: the kernel's file never reads empty.
void setState(const TestSim &sim, const QByteArray &state)
{
    QSaveFile f(sim.path(QString::fromLatin1(STATE)));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(state + '\n');
    QVERIFY(f.commit());
}

}

class TestMSDCMonitor : public QObject
{
    Q_OBJECT
private slots:
    void linkIsReportedAfterRelease();
    void firstStateNotAttachedIsOnlyRemembered();
    void failedUnmountReportsNothing();
    void failedUnmountIsRetried();
    void busyPartitionIsUnmountedLazily();
    void unreadableStateOnlyWarns();
    void linkIsReportedAgainWhenAlreadyReleased();
    void neverMountedPartitionIsReportedAtOnce();
};

void TestMSDCMonitor::linkIsReportedAfterRelease()
{
    TestSim sim;
    setState(sim, "configured");
    MonitorRun run(sim, QStringLiteral("mmcblk1p8"));
    QVERIFY(run.spy.wait());
    QCOMPARE(run.spy.last().at(0).toBool(), true);
    QCOMPARE(run.unmountsAtReport, QVector<int>{ 1 });
    QCOMPARE(sim.callsOf(QStringLiteral("umount")).first(), (QStringList{ "umount", "/mnt/userdata" }));
    QCOMPARE(sim.callsOf(QStringLiteral("sync")).size(), 1);

    // Cable pulled: mounted again, then reported; what a computer wrote there
    // runs no set-user-ID program and opens no device.
    setState(sim, "not attached");
    QVERIFY(run.spy.wait());
    QCOMPARE(run.spy.last().at(0).toBool(), false);
    QCOMPARE(sim.callsOf(QStringLiteral("mount")),
             (QVector<QStringList>{ { "mount", "-o", "nosuid,nodev", "/dev/mmcblk1p8", "/mnt/userdata" } }));
}

void TestMSDCMonitor::firstStateNotAttachedIsOnlyRemembered()
{
    TestSim sim;
    setState(sim, "not attached");
    MonitorRun run(sim, QStringLiteral("mmcblk1p8"));
    QTest::qWait(100);
    QVERIFY(run.spy.isEmpty());
    QVERIFY(sim.calls().isEmpty());
    setState(sim, "configured");
    QVERIFY(run.spy.wait());
    QCOMPARE(run.spy.last().at(0).toBool(), true);
}

void TestMSDCMonitor::failedUnmountReportsNothing()
{
    TestSim sim;
    sim.setStandInExit(QStringLiteral("umount"), 32);
    setState(sim, "configured");
    QTest::ignoreMessage(QtWarningMsg, "unmounting userdata...");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("userdata stays mounted.*exit code 32"));
    MonitorRun run(sim, QStringLiteral("mmcblk1p8"));
    QTRY_VERIFY(!sim.callsOf(QStringLiteral("umount")).isEmpty());

    // The next report is the disconnect; no connect ever went out.
    setState(sim, "not attached");
    QVERIFY(run.spy.wait());
    QCOMPARE(run.spy.count(), 1);
    QCOMPARE(run.spy.last().at(0).toBool(), false);
}

void TestMSDCMonitor::failedUnmountIsRetried()
{
    TestSim sim;
    sim.setStandInExit(QStringLiteral("umount"), 32);
    setState(sim, "configured");
    MonitorRun run(sim, QStringLiteral("mmcblk1p8"));
    QTRY_VERIFY_WITH_TIMEOUT(sim.callsOf(QStringLiteral("umount")).size() >= 2, 10000);
    QVERIFY(run.spy.isEmpty());

    // Released at a later try: only then does the computer get the link.
    sim.setStandInExit(QStringLiteral("umount"), 0);
    QVERIFY(run.spy.wait(10000));
    QCOMPARE(run.spy.last().at(0).toBool(), true);
    QCOMPARE(run.spy.count(), 1);
}

// A partition kept busy here: after a few plain tries the lazy unmount
// detaches it, and only then does the computer get the link. Told once.
void TestMSDCMonitor::busyPartitionIsUnmountedLazily()
{
    TestSim sim;
    sim.setStandInHook(QStringLiteral("umount"), "[ \"$1\" = -l ] || { echo 'target is busy' >&2; exit 32; }\n");
    setState(sim, "configured");
    QTest::ignoreMessage(QtWarningMsg, "unmounting userdata...");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("userdata stays mounted.*exit code 32"));
    QTest::ignoreMessage(QtWarningMsg, "userdata is busy, unmounting it lazily");
    MonitorRun run(sim, QStringLiteral("mmcblk1p8"));
    QVERIFY(run.spy.wait(20000));
    QCOMPARE(run.spy.last().at(0).toBool(), true);
    const int tries = MSDCMonitor::PLAIN_UNMOUNT_TRIES + 1;
    const QVector<QStringList> umounts = sim.callsOf(QStringLiteral("umount"));
    QCOMPARE(umounts.size(), tries);
    QCOMPARE(umounts.first(), (QStringList { "umount", "/mnt/userdata" }));
    QCOMPARE(umounts.last(), (QStringList { "umount", "-l", "/mnt/userdata" }));
    QCOMPARE(run.unmountsAtReport, QVector<int>{ tries });
}

// configured -> suspended -> configured: the partition is already released,
// so the second report comes at once, and no unmount is tried again.
void TestMSDCMonitor::linkIsReportedAgainWhenAlreadyReleased()
{
    TestSim sim;
    QVERIFY(sim.writeFile(QStringLiteral("/proc/mounts"), "/dev/mmcblk1p8 /mnt/userdata ext4 rw,relatime 0 0\n"));
    setState(sim, "configured");
    MonitorRun run(sim, QStringLiteral("mmcblk1p8"));
    QVERIFY(run.spy.wait());
    QCOMPARE(run.unmountsAtReport, QVector<int>{ 1 });
    // What the kernel's table shows after the unmount.
    QVERIFY(sim.writeFile(QStringLiteral("/proc/mounts"), "/dev/mmcblk0p1 / ext4 rw 0 0\n"));
    sim.setStandInExit(QStringLiteral("umount"), 32);
    setState(sim, "suspended");
    // Nothing shows that the suspended state was read: time for some polls.
    QTest::qWait(300);
    setState(sim, "configured");
    QTRY_COMPARE(run.spy.count(), 2);
    QCOMPARE(run.spy.last().at(0).toBool(), true);
    QTest::qWait(100);
    QCOMPARE(sim.callsOf(QStringLiteral("umount")).size(), 1);
    QCOMPARE(run.spy.count(), 2);
}

// A computer attached at start-up while the partition was never mounted.
void TestMSDCMonitor::neverMountedPartitionIsReportedAtOnce()
{
    TestSim sim;
    QVERIFY(sim.writeFile(QStringLiteral("/proc/mounts"), "/dev/mmcblk0p1 / ext4 rw 0 0\n"));
    sim.setStandInExit(QStringLiteral("umount"), 32);
    setState(sim, "configured");
    MonitorRun run(sim, QStringLiteral("mmcblk1p8"));
    QVERIFY(run.spy.wait());
    QCOMPARE(run.spy.last().at(0).toBool(), true);
    QVERIFY(sim.callsOf(QStringLiteral("umount")).isEmpty());
}

void TestMSDCMonitor::unreadableStateOnlyWarns()
{
    TestSim sim;
    setState(sim, "configured");
    MonitorRun run(sim, QString());
    QVERIFY(run.spy.wait());
    run.spy.clear();
    gUnreadableWarnings = 0;
    gTestHandler = qInstallMessageHandler(countUnreadable);
    QTest::ignoreMessage(QtWarningMsg, UNREADABLE);
    QFile::remove(sim.path(QString::fromLatin1(STATE)));
    // Polled on a busy machine too: waited for, not for a fixed time.
    QTRY_VERIFY_WITH_TIMEOUT(gUnreadableWarnings > 0, 20000);
    qInstallMessageHandler(gTestHandler);
    // Back with the same state: compared with the last one read, so nothing.
    setState(sim, "configured");
    QTest::qWait(100);
    QVERIFY(run.spy.isEmpty());
    // With no partition in the calibration there is nothing to mount again.
    QTest::ignoreMessage(QtWarningMsg, "no userdata partition in the calibration, not re-mounted");
    setState(sim, "not attached");
    QVERIFY(run.spy.wait());
    QCOMPARE(run.spy.last().at(0).toBool(), false);
    QVERIFY(sim.callsOf(QStringLiteral("mount")).isEmpty());
}

QTEST_GUILESS_MAIN(TestMSDCMonitor)
#include "tst_msdcmonitor.moc"
