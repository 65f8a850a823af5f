#include "SimI2CBus.h"
#include "TestSim.h"
#include "ValdCore.h"
#include "ValdGPIO.h"
#include "ValdI2CDevice.h"

#include <QtTest>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

class TestPlatformStandIns : public QObject
{
    Q_OBJECT
private slots:
    void i2cRegisterMap();
    void i2cMissingDeviceAndInjectedError();
    void gpioNumbers_data();
    void gpioNumbers();
    void gpioLinesUnderTheRoot();
    void formattedLogLines();
};

void TestPlatformStandIns::i2cRegisterMap()
{
    TestSim sim;
    QVERIFY(QDir().mkpath(SimI2CBus::devicePath(3, 0x1d)));
    QVERIFY(sim.writeFile(QStringLiteral("/dev/i2c-3/0x1d/0x0d"), "74\n"));

    ValdI2CDevice dev(3, 0x1d);
    QCOMPARE(dev.readByte(0x0d), 74);
    QCOMPARE(dev.readByte(0x2a), 0);           // never written
    QCOMPARE(dev.writeByte(0x2a, 0x1ff), 0);   // only the low byte is kept
    QCOMPARE(dev.readByte(0x2a), 0xff);
    QCOMPARE(ValdI2CDevice::deviceExists(3, 0x1d), 0x100);
}

void TestPlatformStandIns::i2cMissingDeviceAndInjectedError()
{
    TestSim sim;
    // The simulated unit has its temperature sensor at 0x4c of this bus; 0x48 is free.
    QVERIFY(QDir().mkpath(SimI2CBus::busPath(3)));
    QCOMPARE(ValdI2CDevice::deviceExists(3, 0x48), 0);
    QCOMPARE(ValdI2CDevice(3, 0x48).readByte(0), -ENXIO);
    QCOMPARE(ValdI2CDevice::deviceExists(5, 0x48), 0);  // no such bus at all

    QVERIFY(sim.writeFile(QStringLiteral("/dev/i2c-3/0x48/error"), "-121"));
    ValdI2CDevice dev(3, 0x48);
    QCOMPARE(dev.readByte(1), -121);
    QCOMPARE(dev.writeByte(1, 2), -121);
    QCOMPARE(ValdI2CDevice::deviceExists(3, 0x48), 0);
}

void TestPlatformStandIns::gpioNumbers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("number");
    QTest::newRow("GPIO7_B3") << "GPIO7_B3" << 235;
    QTest::newRow("GPIO0_A0") << "GPIO0_A0" << 0;
    QTest::newRow("GPIO1_D7") << "GPIO1_D7" << 63;
    QTest::newRow("bad group") << "GPIO1_E1" << -1;
    QTest::newRow("not a pin") << "gpio12" << -1;
}

void TestPlatformStandIns::gpioNumbers()
{
    QFETCH(QString, name);
    QFETCH(int, number);
    QCOMPARE(ValdGPIO::numberOf(name), number);
}

void TestPlatformStandIns::gpioLinesUnderTheRoot()
{
    TestSim sim;
    ValdGPIO out(QStringLiteral("GPIO0_B1"), VALD_GPIO::OUTPUT, VALD_GPIO::EDGE_RISING, false, 1);
    QCOMPARE(sim.readFile(QStringLiteral("/sys/class/gpio/gpio9/direction")), QByteArray("out"));
    QCOMPARE(sim.readFile(QStringLiteral("/sys/class/gpio/gpio9/edge")), QByteArray("rising"));
    QCOMPARE(sim.readFile(QStringLiteral("/sys/class/gpio/gpio9/value")), QByteArray("1"));
    QCOMPARE(out.write(0), 0);
    QCOMPARE(out.read(), 0);

    ValdGPIO in(QStringLiteral("GPIO0_B2"), VALD_GPIO::INPUT, VALD_GPIO::EDGE_BOTH, true, 1);
    QCOMPARE(in.read(), 1);
    QVERIFY(sim.writeFile(QStringLiteral("/sys/class/gpio/gpio10/value"), "0\n"));
    QCOMPARE(in.read(), 0);
}

void TestPlatformStandIns::formattedLogLines()
{
    QTemporaryFile capture;
    QVERIFY(capture.open());
    fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    dup2(capture.handle(), STDERR_FILENO);
    ValdCore::setFormattedDebugOutput(QStringLiteral("dravik"));
    qWarning("battery %d", 42);
    qDebug() << "hello";
    fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    qInstallMessageHandler(nullptr);

    capture.seek(0);
    const QList<QByteArray> lines = capture.readAll().trimmed().split('\n');
    QCOMPARE(lines.size(), 2);
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} \\[W\\] dravik: battery 42$"))
                 .match(QString::fromLatin1(lines[0])).hasMatch(), lines[0]);
    QVERIFY2(lines[1].endsWith("[D] dravik: hello"), lines[1]);
}

QTEST_GUILESS_MAIN(TestPlatformStandIns)
#include "tst_platformstandins.moc"
