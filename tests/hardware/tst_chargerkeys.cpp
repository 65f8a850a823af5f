/*
 * Checks the charger monitor and the key poller, each on a simulated unit of its own per test row.
 * The charger tests write status and limit registers, let ChargeMonitor poll them and compare both
 * the signals gathered by ChargeRecorder and the register contents left behind. The key tests
 * press simulated keys and compare the order in which ButtonHandler sends its signals. Waiting in
 * QTRY macros is part of the method, since it runs the event loop that delivers signals and
 * timers.
 */
#include "ButtonHandler.h"
#include "ChargeMonitor.h"
#include "SimBoard.h"
#include "TestSim.h"

#include <QtTest>

namespace {

class ChargeRecorder : public QObject
{
    Q_OBJECT
public:
    explicit ChargeRecorder(ChargeMonitor *monitor)
    {
        connect(monitor, &ChargeMonitor::chargeStatus, this, [this](bool c) { charging.append(c); });
        connect(monitor, &ChargeMonitor::chargeData, this,
                [this](const DK_TYPES::tDbusChargeData &d) { data.append(d); });
    }
    // This list grows only when the charging state changes, while data grows with every successful
    // cycle. The tests therefore use the size of data to tell that polling goes on.
    QVector<bool> charging;
    QVector<DK_TYPES::tDbusChargeData> data;
};

}

// The charger monitor and the key poller on the simulated unit.
class TestChargerKeys : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void chargerStates_data();
    void chargerStates();
    void chargerFollowsChanges();
    void failedChargerReadIsSkipped();
    void chargerStopsAtOnce();
    void keyEvents_data();
    void keyEvents();
    void keysNotPolledWhenDisabled();
};

void TestChargerKeys::initTestCase()
{
    // Signals that carry this type can only be queued between threads once it is registered, so
    // this runs before any monitor is started.
    qRegisterMetaType<DK_TYPES::tDbusChargeData>();
}

void TestChargerKeys::chargerStates_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("source");
    QTest::addColumn<bool>("charging");
    QTest::addColumn<int>("sourceAfter");
    // Bits 7 and 6 of the status byte are the input type and bits 5 and 4 the charge state. 0xA4
    // is binary 10 10 0100: type 2, state 2. The limits change to 0x0F only in rows with state 2
    // and type 0 or 2; with a USB host, type 1, they stay at 0x32.
    QTest::newRow("adapter, pre charge") << 0x94 << 0x32 << true << 0x32;
    QTest::newRow("adapter, fast charging") << 0xA4 << 0x32 << true << 0x0F;
    QTest::newRow("unknown input, fast charging") << 0x20 << 0x32 << true << 0x0F;
    QTest::newRow("USB host, fast charging") << 0x64 << 0x32 << true << 0x32;
    QTest::newRow("adapter, charge done") << 0xB4 << 0x32 << false << 0x32;
    QTest::newRow("nothing plugged") << 0x00 << 0x32 << false << 0x32;
    // 0x8F has the same lower seven bits as 0x0F, with the top bit set as well. The register has
    // to stay as it is, since writing 0x0F would clear that bit.
    QTest::newRow("fast charging, limits maxed") << 0xA4 << 0x8F << true << 0x8F;
}

void TestChargerKeys::chargerStates()
{
    QFETCH(int, status);
    QFETCH(int, source);
    QFETCH(bool, charging);
    QFETCH(int, sourceAfter);
    TestSim sim;
    // Both registers are filled before start(), so the first cycle already sees the values of the
    // row and exactly one charging state is reported.
    QVERIFY(SimBoard::setRegister(SimBoard::CHG_BUS, SimBoard::CHG_ADDR, 8, status));
    QVERIFY(SimBoard::setRegister(SimBoard::CHG_BUS, SimBoard::CHG_ADDR, 0, source));
    ChargeMonitor monitor;
    monitor.setPollPeriod(5);
    ChargeRecorder rec(&monitor);
    QCOMPARE(monitor.start(SimBoard::CHG_BUS, SimBoard::CHG_ADDR), 0);

    QTRY_VERIFY(rec.data.size() >= 2);
    monitor.stop();
    QCOMPARE(rec.charging, QVector<bool> { charging });
    QCOMPARE(SimBoard::registerValue(SimBoard::CHG_BUS, SimBoard::CHG_ADDR, 0), sourceAfter);
    QCOMPARE(rec.data.last().type, status >> 6);
    QCOMPARE(rec.data.last().status, (status >> 4) & 3);
    // The expected limits are decoded from the expected register byte, so the table needs no
    // columns for them.
    BATTERY::regInputSourceControl limits;
    limits.value = static_cast<unsigned char>(sourceAfter);
    QCOMPARE(rec.data.last().vindpm, limits.vindpm());
    QCOMPARE(rec.data.last().iinlim, limits.iinlim());
}

void TestChargerKeys::chargerFollowsChanges()
{
    TestSim sim;
    ChargeMonitor monitor;
    monitor.setPollPeriod(5);
    ChargeRecorder rec(&monitor);
    QCOMPARE(monitor.start(SimBoard::CHG_BUS, SimBoard::CHG_ADDR), 0);
    // The first state is reported even when it is "not charging". Each later change is waited for
    // before the next write; otherwise a state could come and go between two polls.
    QTRY_COMPARE(rec.charging, QVector<bool> { false });
    QVERIFY(SimBoard::setRegister(SimBoard::CHG_BUS, SimBoard::CHG_ADDR, 8, 0xA4));
    QTRY_COMPARE(rec.charging, (QVector<bool> { false, true }));
    QVERIFY(SimBoard::setRegister(SimBoard::CHG_BUS, SimBoard::CHG_ADDR, 8, 0xB4));
    QTRY_COMPARE(rec.charging, (QVector<bool> { false, true, false }));
    // The same status for many cycles is reported no more.
    const int cycles = rec.data.size();
    QTRY_VERIFY(rec.data.size() >= cycles + 5);
    QCOMPARE(rec.charging.size(), 3);
}

// A failed read is not a status byte (it would read as "charge done").
void TestChargerKeys::failedChargerReadIsSkipped()
{
    TestSim sim;
    QVERIFY(SimBoard::setRegister(SimBoard::CHG_BUS, SimBoard::CHG_ADDR, 8, 0xA4));
    ChargeMonitor monitor;
    monitor.setPollPeriod(5);
    ChargeRecorder rec(&monitor);
    QCOMPARE(monitor.start(SimBoard::CHG_BUS, SimBoard::CHG_ADDR), 0);
    QTRY_COMPARE(rec.charging, QVector<bool> { true });
    const int before = rec.data.size();

    // Reads that fail for good give a negative number. In -2 bits 4 and 5 are both set, so (status
    // >> 4) & 3 would be 3, the same as for 0xB4, and a false would show up in the charging list.
    QVERIFY(SimBoard::failAccesses(SimBoard::CHG_BUS, SimBoard::CHG_ADDR, 20));
    QTRY_VERIFY(!QFile::exists(SimI2CBus::devicePath(SimBoard::CHG_BUS, SimBoard::CHG_ADDR) + "/error"));
    QTRY_VERIFY(rec.data.size() >= before + 4);
    monitor.stop();
    QCOMPARE(rec.charging, QVector<bool> { true });
    for (const DK_TYPES::tDbusChargeData &d : qAsConst(rec.data))
        QCOMPARE(d.status, 2);
}

void TestChargerKeys::chargerStopsAtOnce()
{
    TestSim sim;
    ChargeMonitor monitor;
    // No poll period is set here, so the monitor keeps its default pause and is most likely inside
    // it when stop() is called.
    ChargeRecorder rec(&monitor);
    QCOMPARE(monitor.start(SimBoard::CHG_BUS, SimBoard::CHG_ADDR), 0);
    QTRY_COMPARE(rec.charging.size(), 1);
    // Asleep in its one-second pause; the stop wakes it.
    monitor.stop();
    // Checked without waiting, so stop() may return only after the thread has ended.
    QVERIFY(!monitor.isRunning());
    QCOMPARE(ChargeMonitor::theChargeMonitor, &monitor);
}

void TestChargerKeys::keyEvents_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("events");
    // Polled every 10 ms; a long press after 150 ms.
    QTest::newRow("short press") << 0 << "short";
    QTest::newRow("short press, last key") << 4 << "short";
    QTest::newRow("long press") << 2 << "long";
}

void TestChargerKeys::keyEvents()
{
    QFETCH(int, key);
    QFETCH(QString, events);
    TestSim sim;
    ButtonHandler keys;
    keys.setPollInterval(10);
    keys.setLongPressTime(150);
    QStringList seen;
    // All four signals write into one list, which makes their order relative to each other
    // visible.
    connect(&keys, &ButtonHandler::buttonPress, this, [&](int i) { seen << QStringLiteral("press%1").arg(i); });
    connect(&keys, &ButtonHandler::buttonRelease, this, [&](int i) { seen << QStringLiteral("release%1").arg(i); });
    connect(&keys, &ButtonHandler::buttonLongPress, this, [&](int i) { seen << QStringLiteral("long%1").arg(i); });
    connect(&keys, &ButtonHandler::buttonEvent, this,
            [&](int i, bool longPress) { seen << QStringLiteral("%1%2").arg(longPress ? "event-long" : "event-short").arg(i); });

    QVector<GPIO_CTRL::tGPIO> lines;
    // The fields are line number, direction (1 is input), edge (3 is none), the active-low flag
    // and the start value.
    for (int i = 0; i < 5; ++i)
        lines.append({ SimBoard::FIRST_KEY_GPIO + i, 1, 3, 0, 0 });
    keys.start(true, lines);
    QVERIFY(keys.isPolling());
    QVERIFY(SimBoard::setKey(key, true));
    // The press must be seen before the key is let go, or it could fall between two polls. For a
    // long press the test then waits for three signals, because buttonLongPress repeats while the
    // key is held and buttonEvent does not.
    QTRY_VERIFY(seen.contains(QStringLiteral("press%1").arg(key)));
    if (events.contains(QLatin1String("long")))
        QTRY_VERIFY(seen.count(QStringLiteral("long%1").arg(key)) >= 3);
    QVERIFY(SimBoard::setKey(key, false));
    QTRY_VERIFY(seen.contains(QStringLiteral("release%1").arg(key)));
    keys.stop();

    const QString k = QString::number(key);
    if (events.contains(QLatin1String("long"))) {
        QCOMPARE(seen.first(), "press" + k);
        // The event goes out from within the first long press.
        QCOMPARE(seen.at(1), "event-long" + k);
        QCOMPARE(seen.at(2), "long" + k);
        QCOMPARE(seen.count("event-long" + k), 1);
        QCOMPARE(seen.last(), "release" + k);
        QVERIFY(!seen.contains("event-short" + k));
    } else {
        // The short press goes out from within the release.
        QCOMPARE(seen, (QStringList { "press" + k, "event-short" + k, "release" + k }));
    }
}

void TestChargerKeys::keysNotPolledWhenDisabled()
{
    TestSim sim;
    ButtonHandler keys;
    QSignalSpy presses(&keys, &ButtonHandler::buttonPress);
    QVector<GPIO_CTRL::tGPIO> lines = { { SimBoard::FIRST_KEY_GPIO, 1, 3, 1, 0 } };
    QVERIFY(SimBoard::setKey(0, true));
    // Starting with polling disabled still configures the lines, as the active_low file shows. The
    // press that is counted later comes only from the doButtonPoll() called by hand.
    keys.start(false, lines);
    QVERIFY(!keys.isPolling());
    QCOMPARE(sim.readFile(QStringLiteral("/sys/class/gpio/gpio132/active_low")), QByteArray("1"));
    // An unreadable line reads as pressed.
    QFile::remove(sim.path(QStringLiteral("/sys/class/gpio/gpio132/value")));
    QTest::ignoreMessage(QtCriticalMsg, "[ERROR] - opening gpio for read  132");
    keys.doButtonPoll();
    QCOMPARE(presses.count(), 1);
}

QTEST_GUILESS_MAIN(TestChargerKeys)
#include "tst_chargerkeys.moc"
