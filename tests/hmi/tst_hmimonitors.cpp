/*
 * Runs the storage monitor and the power button monitor against a simulated file tree, in which
 * the tests write the kernel files the monitors read. The storage monitor works on a second thread
 * and its periodic reports are caught with signal spies. The button monitor stays in the test's
 * thread: most tests call its poll slot by hand, so a row fixes the level seen by each poll, and
 * the last test lets its timer run. In each test the simulated tree is created before the monitor,
 * and the spy is attached before anything that can emit.
 */
#include "Fyldex.h"
#include "HmiLinkHelpers.h"
#include "PowerButtonMonitor.h"
#include "StorageMonitor.h"
#include "TestSim.h"

#include <QProcess>
#include <QThread>
#include <QtTest>

namespace {

const QString kValue = QStringLiteral("/sys/class/gpio/gpio219/value");

// A storage monitor running on its own thread as the shell runs it.
struct MonitorThread {
    MonitorThread()
    {
        // The monitor must have no parent for this move. Once it belongs to the new thread, the
        // started signal makes init run there and not in the thread of the test.
        monitor.moveToThread(&thread);
        QObject::connect(&thread, &QThread::started, &monitor, &StorageMonitor::init);
        monitor.setLibraryReady();
    }
    ~MonitorThread()
    {
        // The monitor is told to stop from the test's thread, then the event loop is asked to end.
        // The wait matters: destroying a QThread that is still running aborts the program, and the
        // monitor must not go while its thread may use it.
        monitor.stop();
        thread.quit();
        thread.wait();
    }
    StorageMonitor monitor;
    QThread thread;
};

}

// The storage monitor on a card of known size, and the power button's polls.
class TestHmiMonitors : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void storageFiguresOfACard_data();
    void storageFiguresOfACard();
    void cardInsertedShowsAtTheNextReport();
    void buttonPolls_data();
    void buttonPolls();
    void lineIsExportedOnlyWhenMissing_data();
    void lineIsExportedOnlyWhenMissing();
    void unreadableValueWarnsOnEveryPoll();
    void heldButtonWithTheRealTimer();

private:
    static bool mountCard(const TestSim &sim, const QString &size);
    static void unmountCard(const TestSim &sim);
};

void TestHmiMonitors::initTestCase()
{
    // A signal spy can record an argument only if its type is known to the meta-object system,
    // under the name the signal uses. Without this the enum argument of requestShutdown could not
    // be read back.
    qRegisterMetaType<MORV_TYPES::eAPP_STATUS>("MORV_TYPES::eAPP_STATUS");
}

bool TestHmiMonitors::mountCard(const TestSim &sim, const QString &size)
{
    const QString dir = sim.path(QStringLiteral("/mnt/sdcard"));
    QDir().mkpath(dir);
    QProcess mount;
    mount.start(QStringLiteral("mount"), { "-t", "tmpfs", "-o", "size=" + size, "tmpfs", dir });
    // The first test also covers a mount that never started or hangs past ten seconds; a refused
    // mount shows in the exit code.
    return mount.waitForFinished(10000) && mount.exitStatus() == QProcess::NormalExit && mount.exitCode() == 0;
}

void TestHmiMonitors::unmountCard(const TestSim &sim)
{
    QProcess::execute(QStringLiteral("umount"), { sim.path(QStringLiteral("/mnt/sdcard")) });
}

void TestHmiMonitors::storageFiguresOfACard_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<int>("usedMiB");
    QTest::addColumn<int>("percent");
    QTest::addColumn<qint64>("freeBytes");
    // The percentage is the free share, not the used one: 6 MiB used of 8 MiB leaves 2 MiB, so 25
    // percent and 2097152 bytes. The LL suffix keeps the value at the 64-bit type of its column,
    // which Qt Test demands.
    QTest::newRow("empty 4 MiB") << "4m" << 0 << 100 << 4 * 1048576LL;
    QTest::newRow("quarter used") << "4m" << 1 << 75 << 3 * 1048576LL;
    QTest::newRow("three quarters used") << "8m" << 6 << 25 << 2 * 1048576LL;
    QTest::newRow("full") << "2m" << 2 << 0 << 0LL;
}

void TestHmiMonitors::storageFiguresOfACard()
{
    QFETCH(QString, size);
    QFETCH(int, usedMiB);
    QFETCH(int, percent);
    QFETCH(qint64, freeBytes);
    TestSim sim;
    if (!mountCard(sim, size))
        QSKIP("mounting a tmpfs is not allowed here (needs root with CAP_SYS_ADMIN)");
    // The partition name has to match the one passed to Fyldex::init below. The block count here
    // is not the source of the expected figures, which follow the size of the tmpfs.
    sim.writeFile(QStringLiteral("/proc/partitions"), "major minor  #blocks  name\n 179 1 65536 mmcblk0p1\n");
    Fyldex::init(QStringLiteral("MORV"), QString(), QString(), QStringLiteral("/mnt/sdcard/DCIM/"),
                 QStringLiteral("mmcblk0p1"), QString(), QString());
    QFile fill(sim.path(QStringLiteral("/mnt/sdcard/fill")));
    QVERIFY(fill.open(QIODevice::WriteOnly));
    const QByteArray mib(1048576, 'x');
    for (int i = 0; i < usedMiB; ++i)
        fill.write(mib);
    // Closing flushes the data, so the used space is final before the monitor measures it.
    fill.close();

    {
        // The inner block ends the monitor's thread before the unmount, which would fail while
        // something still used the mount.
        MonitorThread running;
        QSignalSpy spy(&running.monitor, &StorageMonitor::updateMemoryLevel);
        running.thread.start();
        QVERIFY(spy.wait(10000));
        QCOMPARE(spy.first().at(0).toInt(), percent);
        QCOMPARE(spy.first().at(1).toLongLong(), freeBytes);
    }
    unmountCard(sim);
}

// Without the card the reports are (0, -1), never mistaken for a full card;
// the first report after the card shows up carries its figures.
void TestHmiMonitors::cardInsertedShowsAtTheNextReport()
{
    TestSim sim;
    // The df output describes a card from the start, yet the first reports must not use it, as the
    // partition is not listed yet. Its 1000 free blocks of 1 KiB later give 25 percent and 1024000
    // bytes.
    sim.setStandInOutput(QStringLiteral("df"),
                         "Filesystem 1K-blocks Used Available Use% Mounted on\n/dev/mmcblk0p1 4000 3000 1000 75% /mnt/sdcard\n");
    Fyldex::init(QStringLiteral("MORV"), QString(), QString(), QStringLiteral("/mnt/sdcard/DCIM/"),
                 QStringLiteral("mmcblk0p1"), QString(), QString());
    MonitorThread running;
    QSignalSpy spy(&running.monitor, &StorageMonitor::updateMemoryLevel);
    running.thread.start();
    QVERIFY(spy.wait(10000));
    QCOMPARE(spy.last(), QVariantList({ 0, -1LL }));
    // A second report with the same values shows that reports keep coming while nothing changes. A
    // full card would give (0, 0), so the -1 tells the two apart.
    QVERIFY(spy.wait(10000));
    QCOMPARE(spy.last(), QVariantList({ 0, -1LL }));
    sim.writeFile(QStringLiteral("/proc/partitions"), "major minor  #blocks  name\n 179 1 4000 mmcblk0p1\n");
    // The report being measured may still be the old one; the one after is new.
    QTRY_COMPARE_WITH_TIMEOUT(spy.last(), QVariantList({ 25, 1000 * 1024LL }), 10000);
}

void TestHmiMonitors::buttonPolls_data()
{
    QTest::addColumn<QString>("levels");
    QTest::addColumn<int>("requests");
    // Each character is the level at one poll, and five pressed polls in a row make one request.
    // In "1111011111" the zero throws away the first four and the last five count afresh. Fifteen
    // pressed polls still give one request, so holding does not repeat it.
    QTest::newRow("five pressed") << "11111" << 1;
    QTest::newRow("four pressed") << "1111" << 0;
    QTest::newRow("four, release, four") << "111101111" << 0;
    QTest::newRow("four, release, five") << "1111011111" << 1;
    QTest::newRow("held") << "111111111111111" << 1;
    QTest::newRow("not a number resets") << "1111x1111" << 0;
    QTest::newRow("released") << "00000" << 0;
}

void TestHmiMonitors::buttonPolls()
{
    QFETCH(QString, levels);
    QFETCH(int, requests);
    TestSim sim;
    QVERIFY(sim.writeFile(kValue, "0\n"));
    PowerButtonMonitor monitor;
    QSignalSpy spy(&monitor, &PowerButtonMonitor::requestShutdown);
    for (const QChar level : levels) {
        QVERIFY(sim.writeFile(kValue, QByteArray(1, level.toLatin1()) + '\n'));
        // The monitor lives in this thread, so the slot runs before invokeMethod returns and sees
        // the level just written. As init is not called here, the test alone decides when a poll
        // happens.
        QMetaObject::invokeMethod(&monitor, "onCheckPowerGPIO");
    }
    QCOMPARE(spy.count(), requests);
    for (const QList<QVariant> &args : qAsConst(spy)) {
        QCOMPARE(args.at(0).toInt(), 2500);
        QCOMPARE(args.at(1).value<MORV_TYPES::eAPP_STATUS>(), MORV_TYPES::eAPP_SHUTDOWN_POWER_BUTTON);
    }
}

void TestHmiMonitors::lineIsExportedOnlyWhenMissing_data()
{
    QTest::addColumn<bool>("exported");
    QTest::newRow("already exported") << true;
    QTest::newRow("not exported") << false;
}

void TestHmiMonitors::lineIsExportedOnlyWhenMissing()
{
    QFETCH(bool, exported);
    TestSim sim;
    QVERIFY(sim.writeFile(QStringLiteral("/sys/class/gpio/export"), QByteArray()));
    QDir(sim.path(QStringLiteral("/sys/class/gpio/gpio219"))).removeRecursively();
    // Starting from "out" makes the later check for "in" prove that the monitor wrote the
    // direction itself.
    if (exported)
        QVERIFY(sim.writeFile(QStringLiteral("/sys/class/gpio/gpio219/direction"), "out"));
    PowerButtonMonitor monitor;
    monitor.init();
    // An untouched export file means that no second export was tried. In the other row nothing
    // creates the gpio219 directory after the export, so the direction is compared only for the
    // exported line.
    QCOMPARE(sim.readFile(QStringLiteral("/sys/class/gpio/export")), exported ? QByteArray() : QByteArray("219"));
    if (exported)
        QCOMPARE(sim.readFile(QStringLiteral("/sys/class/gpio/gpio219/direction")), QByteArray("in"));
}

void TestHmiMonitors::unreadableValueWarnsOnEveryPoll()
{
    TestSim sim;
    QDir(sim.path(QStringLiteral("/sys/class/gpio/gpio219"))).removeRecursively();
    PowerButtonMonitor monitor;
    QSignalSpy spy(&monitor, &PowerButtonMonitor::requestShutdown);
    HmiTest::LogRecorder log;
    // Six polls are one more than a request needs, so a failed read counted as pressed would show
    // up in the spy.
    for (int i = 0; i < 6; ++i)
        QMetaObject::invokeMethod(&monitor, "onCheckPowerGPIO");
    QCOMPARE(log.lines().count(QStringLiteral("[ERROR] - opening /sys/class/gpio/gpio219/value")), 6);
    QCOMPARE(spy.count(), 0);
}

// The whole monitor with its own timer: the button stays down.
void TestHmiMonitors::heldButtonWithTheRealTimer()
{
    TestSim sim;
    QVERIFY(sim.writeFile(kValue, "1\n"));
    PowerButtonMonitor monitor;
    QSignalSpy spy(&monitor, &PowerButtonMonitor::requestShutdown);
    monitor.init();
    QVERIFY(spy.wait(10000));
    QCOMPARE(spy.first(), QVariantList({ 2500, QVariant::fromValue(MORV_TYPES::eAPP_SHUTDOWN_POWER_BUTTON) }));
    // The wait is expected to time out: with the line still at 1, no second request may follow the
    // first.
    QVERIFY(!spy.wait(1500));
    QCOMPARE(spy.count(), 1);
}

QTEST_GUILESS_MAIN(TestHmiMonitors)
#include "tst_hmimonitors.moc"
