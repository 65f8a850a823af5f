/*
 * Drives TempSensorMonitor against a simulated sensor whose registers are files, and checks both
 * its reports and the cases in which it refuses to run. The main test runs the monitor's loop on a
 * second thread and plays a list of readings: it writes one, waits for the report with that
 * temperature, checks the status and goes on. The status depends on the readings before, so their
 * order within a row matters. The refusal test calls the loop in the test's own thread, which
 * works only because the loop returns at once.
 */
#include "HardwareThread.h"
#include "SimI2CBus.h"
#include "TempSensorMonitor.h"
#include "TestSim.h"
#include "ThreadSpy.h"

#include <QtTest>

namespace {

constexpr int BUS = 3;
constexpr int ADDR = 0x4c;

struct tReading {
    int temp;
    int flags;
    int status;
};

// Writes both registers while the device answers with errors, so that the
// monitor never sees half of a reading.
void setReading(const TestSim &sim, int temp, int flags)
{
    const QString dev = SimI2CBus::devicePath(BUS, ADDR).mid(sim.root().size());
    sim.writeFile(dev + QStringLiteral("/error"), "-5");
    sim.writeFile(dev + QStringLiteral("/0x00"), QByteArray::number(temp));
    sim.writeFile(dev + QStringLiteral("/0x01"), QByteArray::number(flags));
    QFile::remove(sim.path(dev + QStringLiteral("/error")));
}

}

// Qt Test keeps table columns as meta-types, so the vector type has to be declared before
// addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(QVector<tReading>)

class TestTempSensorMonitor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void statusFollowsAlarmWithHysteresis_data();
    void statusFollowsAlarmWithHysteresis();
    void refusedWithoutDeviceOrLimit_data();
    void refusedWithoutDeviceOrLimit();
};

void TestTempSensorMonitor::initTestCase()
{
    DK_TYPES::registerMetaTypes();
}

void TestTempSensorMonitor::statusFollowsAlarmWithHysteresis_data()
{
    // Each reading is temperature, flags and expected status. In the first row 55 without the
    // alarm stays at 1 because it is above 48; 48 releases it, and 49 afterwards stays at 0, as
    // only the alarm sets the status.
    QTest::addColumn<QVector<tReading>>("readings");
    // Limit 60: over temperature on the sensor's alarm, normal again at 48 (80 %).
    QTest::newRow("alarm, hold, release at 80 %")
        << QVector<tReading>{ { 30, 0, 0 }, { 62, 0x10, 1 }, { 55, 0, 1 }, { 48, 0, 0 }, { 49, 0, 0 } };
    // 0xef is every bit but 0x10: at 61 it raises nothing although the limit is passed, and at 50
    // the status holds because 50 is above 48.
    QTest::newRow("only bit 4 is the alarm")
        << QVector<tReading>{ { 61, 0xef, 0 }, { 62, 0x10, 1 }, { 50, 0xef, 1 } };
    QTest::newRow("reading 0 with alarm is normal")
        << QVector<tReading>{ { 0, 0x10, 0 }, { 70, 0x10, 1 }, { 1, 0x10, 1 }, { 0, 0x10, 0 } };
}

void TestTempSensorMonitor::statusFollowsAlarmWithHysteresis()
{
    QFETCH(QVector<tReading>, readings);
    TestSim sim;
    setReading(sim, 25, 0);

    TempSensorMonitor *monitor = new TempSensorMonitor;
    monitor->init(BUS, ADDR, 60);
    monitor->setPollInterval(5);
    QVERIFY(monitor->getIsTempSensorOk());
    // -1 means that no reading has been taken yet.
    QCOMPARE(monitor->lastTemperature(), -1);
    ThreadSpy spy(monitor, &TempSensorMonitor::updateCurrentTemp);
    QThread thread;
    monitor->moveToThread(&thread);
    connect(&thread, &QThread::started, monitor, &TempSensorMonitor::runTempSensorMonitorThrd);
    thread.start();

    QTRY_VERIFY(!spy.isEmpty());
    // The loop has written the limit into the sensor by the time of its first report.
    QCOMPARE(sim.readFile(QStringLiteral("/dev/i2c-3/0x4c/0x03")), QByteArray("60"));
    for (const tReading &r : readings) {
        setReading(sim, r.temp, r.flags);
        // Neighbouring readings in a row must differ in temperature, or the previous report would
        // end this wait and the status checked next could be the old one.
        QTRY_COMPARE(spy.last().at(0).toInt(), r.temp);
        QCOMPARE(spy.last().at(1).value<DK_TYPES::eTEMP_STATUS>(), DK_TYPES::eTEMP_STATUS(r.status));
        QCOMPARE(monitor->lastTemperature(), r.temp);
    }

    // Reads that failed while a reading was being written gave no report.
    for (const QVariantList &report : spy.records())
        QVERIFY(report.at(0).toInt() >= 0);

    // The loop runs on the monitor, so the thread must have ended before the delete below.
    HARDWARE_THREAD::stopAndWait(&thread);
    QVERIFY(thread.isFinished());
    delete monitor;
}

void TestTempSensorMonitor::refusedWithoutDeviceOrLimit_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("warning");
    QTest::newRow("no device") << 0x48 << 60 << "Temperature sensor monitoring refused, device does not exist! ";
    QTest::newRow("limit 0") << ADDR << 0 << "Max temp was not set, skipping temperature sensor monitoring! ";
}

void TestTempSensorMonitor::refusedWithoutDeviceOrLimit()
{
    QFETCH(int, address);
    QFETCH(int, limit);
    QFETCH(QString, warning);
    TestSim sim;
    TempSensorMonitor monitor;
    monitor.init(BUS, address, static_cast<uchar>(limit));
    monitor.setPollInterval(1);
    QSignalSpy spy(&monitor, &TempSensorMonitor::updateCurrentTemp);

    QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    monitor.runTempSensorMonitorThrd();   // returns at once
    QVERIFY(spy.isEmpty());
    QVERIFY(!QFile::exists(sim.path(QStringLiteral("/dev/i2c-3/0x4c/0x03"))));
}

QTEST_GUILESS_MAIN(TestTempSensorMonitor)
#include "tst_tempsensormonitor.moc"
