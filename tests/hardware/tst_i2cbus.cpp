/*
 * Tests the i2c class and the set-up of GPIO lines through gpio::configureIO() on the simulated
 * unit. The bus tests inject a number of failures and check return values together with the
 * register left behind, where -1 stands for a missing bus and -2 for a device that does not
 * answer. The GPIO tests look at the sysfs files afterwards, which show how far a set-up came
 * before it met a bad value.
 */
#include "SimBoard.h"
#include "TestSim.h"
#include "gpio.h"
#include "i2c.h"

#include <QtTest>

// Register access to the charger's bus and the sysfs GPIO set-up, on the
// simulated unit.
class TestI2CBus : public QObject
{
    Q_OBJECT
private slots:
    void retries_data();
    void retries();
    void missingBus();
    void registerAndValueAreBytes();
    void configure_data();
    void configure();
    void configureList();
};

void TestI2CBus::retries_data()
{
    QTest::addColumn<int>("failures");
    QTest::addColumn<int>("readResult");
    QTest::addColumn<int>("writeResult");
    QTest::newRow("first attempt") << 0 << 50 << 0;
    // Three attempts are made per access, so up to two failures stay invisible to the caller and
    // the third turns the result into -2.
    QTest::newRow("second attempt") << 1 << 50 << 0;
    QTest::newRow("last attempt") << 2 << 50 << 0;
    QTest::newRow("every attempt fails") << 3 << -2 << -2;
}

// An access that succeeds on any attempt, the last included, is a success.
void TestI2CBus::retries()
{
    QFETCH(int, failures);
    QFETCH(int, readResult);
    QFETCH(int, writeResult);
    TestSim sim;
    i2c bus;
    bus.i2c_setDevice(SimBoard::CHG_BUS);

    if (failures)
        QVERIFY(SimBoard::failAccesses(SimBoard::CHG_BUS, SimBoard::CHG_ADDR, failures));
    QCOMPARE(bus.i2c_read(SimBoard::CHG_ADDR, 0), readResult);

    // The read has used up the first set of failures, so they are injected again for the write.
    if (failures)
        QVERIFY(SimBoard::failAccesses(SimBoard::CHG_BUS, SimBoard::CHG_ADDR, failures));
    QCOMPARE(bus.i2c_write(SimBoard::CHG_ADDR, 0, 0x0F), writeResult);
    // A failed write must leave the old value, 50, in the register.
    QCOMPARE(SimBoard::registerValue(SimBoard::CHG_BUS, SimBoard::CHG_ADDR, 0), writeResult == 0 ? 0x0F : 50);
}

void TestI2CBus::missingBus()
{
    TestSim sim;
    i2c bus;
    bus.i2c_setDevice(9);
    QCOMPARE(bus.i2c_read(SimBoard::CHG_ADDR, 8), -1);
    QCOMPARE(bus.i2c_write(SimBoard::CHG_ADDR, 0, 1), -1);
    // No device at the address of a present bus: three attempts, then -2.
    bus.i2c_setDevice(SimBoard::CHG_BUS);
    QCOMPARE(bus.i2c_read(0x11, 8), -2);
    QCOMPARE(bus.i2c_write(0x11, 8, 1), -2);
}

void TestI2CBus::registerAndValueAreBytes()
{
    TestSim sim;
    i2c bus;
    bus.i2c_setDevice(SimBoard::CHG_BUS);
    // Only the low byte of each argument counts: register 0x1FF becomes 0xFF and the value 0x1AB
    // becomes 0xAB. The read below is cut in the same way and so finds the same register.
    QCOMPARE(bus.i2c_write(SimBoard::CHG_ADDR, 0x1FF, 0x1AB), 0);
    QCOMPARE(SimBoard::registerValue(SimBoard::CHG_BUS, SimBoard::CHG_ADDR, 0xFF), 0xAB);
    QCOMPARE(bus.i2c_read(SimBoard::CHG_ADDR, 0x1FF), 0xAB);
}

void TestI2CBus::configure_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("edge");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("directionFile");
    QTest::addColumn<QString>("edgeFile");
    QTest::addColumn<QString>("valueFile");
    // Line 132 is a key of the simulated unit; its value file reads "1".
    QTest::newRow("input, no edge") << 132 << 1 << 3 << 0 << "in" << "none" << "1";
    QTest::newRow("input, rising") << 132 << 1 << 2 << 0 << "in" << "rising" << "1";
    // The edge file keeps the marker "old", because no edge is set for an output.
    QTest::newRow("output") << 132 << 0 << 0 << 0 << "out" << "old" << "0";
    // A direction of 2 leaves the direction file empty and ends the set-up there, so edge and
    // value are untouched. In the next row the direction is valid and written, and only the edge
    // file ends up empty.
    QTest::newRow("direction outside its set") << 132 << 2 << 0 << -2 << "" << "old" << "0";
    QTest::newRow("edge outside its set") << 132 << 1 << 4 << -2 << "in" << "" << "1";
    QTest::newRow("unknown line") << 999 << 1 << 3 << -1 << "" << "" << "";
}

void TestI2CBus::configure()
{
    QFETCH(int, number);
    QFETCH(int, direction);
    QFETCH(int, edge);
    QFETCH(int, result);
    QFETCH(QString, directionFile);
    QFETCH(QString, edgeFile);
    QFETCH(QString, valueFile);
    TestSim sim;
    const QString line = QStringLiteral("/sys/class/gpio/gpio%1/").arg(number);
    // The marker tells a file that was never written from one that was. The unknown line gets
    // none, as it has no folder.
    if (QFileInfo::exists(sim.path(line)))
        sim.writeFile(line + QStringLiteral("edge"), "old");

    QCOMPARE(gpio::configureIO(GPIO_CTRL::tGPIO { number, direction, edge, 1, 0 }), result);
    QCOMPARE(QString::fromLatin1(sim.readFile(line + QStringLiteral("direction"))), directionFile);
    QCOMPARE(QString::fromLatin1(sim.readFile(line + QStringLiteral("edge"))), edgeFile);
    QCOMPARE(QString::fromLatin1(sim.readFile(line + QStringLiteral("value"))), valueFile);
    QCOMPARE(sim.readFile(QStringLiteral("/sys/class/gpio/export")), QByteArray::number(number));
    // The active-low flag is expected for every input that exists, even when the edge was refused
    // with -2.
    if (direction == 1 && result != -1)
        QCOMPARE(sim.readFile(line + QStringLiteral("active_low")), QByteArray("1"));
}

void TestI2CBus::configureList()
{
    TestSim sim;
    QVector<GPIO_CTRL::tGPIO> none;
    QCOMPARE(gpio::configureIO(&none), 0);
    QVERIFY(sim.readFile(QStringLiteral("/sys/class/gpio/export")).isEmpty());

    QVector<GPIO_CTRL::tGPIO> lines = { { 40, 0, 3, 0, 1 }, { 999, 1, 3, 0, 0 }, { 41, 0, 3, 0, 0 } };
    QCOMPARE(gpio::configureIO(&lines), -1);
    QCOMPARE(sim.readFile(QStringLiteral("/sys/class/gpio/gpio40/value")), QByteArray("1"));
    QCOMPARE(sim.readFile(QStringLiteral("/sys/class/gpio/gpio41/value")), QByteArray("0"));
}

QTEST_GUILESS_MAIN(TestI2CBus)
#include "tst_i2cbus.moc"
