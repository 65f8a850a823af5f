/*
 * Checks simulated I2C devices, GPIO lines, formatted log output and the sim-board script, mostly
 * through plain files under a simulated root. Tests that need those files create their own
 * TestSim, write a register, pin or mount file and read it back through the device classes or the
 * script, or go the other way round. In the data-driven cases a _data slot fills a table and the
 * slot of the same name runs once per row. Two tests touch state of the whole process: one counts
 * its open descriptors, the other redirects stderr and must restore it.
 */
#include "SimI2CBus.h"
#include "TestSim.h"
#include "ValdCore.h"
#include "ValdGPIO.h"
#include "ValdI2CDevice.h"

#include <QSaveFile>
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
    void i2cRegisterChangesBetweenReads_data();
    void i2cRegisterChangesBetweenReads();
    void i2cDeviceGoneLetsGoOfItsFiles();
    void gpioNumbers_data();
    void gpioNumbers();
    void gpioLinesUnderTheRoot();
    void formattedLogLines();
    void simBoardTakesTheCardOutAndBack();
};

void TestPlatformStandIns::i2cRegisterMap()
{
    TestSim sim;
    QVERIFY(QDir().mkpath(SimI2CBus::devicePath(3, 0x1d)));
    // A register is a file named by its hex number that holds a decimal value; the trailing
    // newline must not disturb the read.
    QVERIFY(sim.writeFile(QStringLiteral("/dev/i2c-3/0x1d/0x0d"), "74\n"));

    ValdI2CDevice dev(3, 0x1d);
    QCOMPARE(dev.readByte(0x0d), 74);
    QCOMPARE(dev.readByte(0x2a), 0);           // never written
    QCOMPARE(dev.writeByte(0x2a, 0x1ff), 0);   // only the low byte is kept
    QCOMPARE(dev.readByte(0x2a), 0xff);
    // Presence is reported as 0x100, not 1; an absent device gives 0.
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

    // Writing this file also creates the device's folder, so from here the failures come from the
    // injected number and no longer from a missing device.
    QVERIFY(sim.writeFile(QStringLiteral("/dev/i2c-3/0x48/error"), "-121"));
    ValdI2CDevice dev(3, 0x48);
    QCOMPARE(dev.readByte(1), -121);
    QCOMPARE(dev.writeByte(1, 2), -121);
    // The folder exists now, yet a device that answers with an error counts as absent.
    QCOMPARE(ValdI2CDevice::deviceExists(3, 0x48), 0);
}

namespace {

enum eCHANGE { REPLACED_WHOLE, REWRITTEN_IN_PLACE, WRITTEN_OVER_THE_BUS, REMOVED, EMPTIED, SEQUENCE, ERROR_FILE,
               CREATED };

// Counts this process's descriptors. System is needed beside Files because links to sockets, pipes
// and the like are not regular files. Only differences between two counts matter, so whatever the
// listing itself opens cancels out.
int openFiles()
{
    return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size();
}

}

void TestPlatformStandIns::i2cRegisterChangesBetweenReads_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<QList<int>>("reads");   // after the change, in turn
    QTest::newRow("replaced whole, as sim-board does") << int(REPLACED_WHOLE) << QList<int>{ 34, 34 };
    QTest::newRow("rewritten in place") << int(REWRITTEN_IN_PLACE) << QList<int>{ 34, 34 };
    QTest::newRow("written over the bus") << int(WRITTEN_OVER_THE_BUS) << QList<int>{ 34, 34 };
    QTest::newRow("removed: never written") << int(REMOVED) << QList<int>{ 0, 0 };
    // Caught between its truncation and its write: a failed read, not a 0.
    QTest::newRow("empty") << int(EMPTIED) << QList<int>{ -EIO, -EIO };
    // The file holds "5 6": each read takes the next value, and the last one repeats once the list
    // is used up.
    QTest::newRow("a sequence") << int(SEQUENCE) << QList<int>{ 5, 6, 6 };
    // After the two failing accesses the register's untouched 12 shows again.
    QTest::newRow("an error for two accesses") << int(ERROR_FILE) << QList<int>{ -121, -121, 12 };
    QTest::newRow("created after a read found none") << int(CREATED) << QList<int>{ 34, 34 };
}

// Each read sees the register file as it is at that moment, however it was
// changed since the read before.
void TestPlatformStandIns::i2cRegisterChangesBetweenReads()
{
    QFETCH(int, change);
    QFETCH(QList<int>, reads);
    TestSim sim;
    const QString reg = QStringLiteral("/dev/i2c-3/0x1d/0x01");
    // Made before its folder exists, so constructing a device must not depend on the folder.
    ValdI2CDevice dev(3, 0x1d);
    QVERIFY(QDir().mkpath(SimI2CBus::devicePath(3, 0x1d)));
    if (change != CREATED) {
        QVERIFY(sim.writeFile(reg, "12"));
        QCOMPARE(dev.readByte(1), 12);
    }
    // A second read of the unchanged file, so that anything kept from the first is in use when the
    // change comes. For CREATED this is the first read, and the absence it finds must not stick.
    QCOMPARE(dev.readByte(1), change == CREATED ? 0 : 12);

    switch (change) {
    case REPLACED_WHOLE:
    case CREATED: {
        // QSaveFile writes a temporary file and renames it over the register on commit, so a
        // descriptor still open on the old file would go on giving 12.
        QSaveFile f(sim.path(reg));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("34") == 2 && f.commit());
        break;
    }
    case REWRITTEN_IN_PLACE:
        QVERIFY(sim.writeFile(reg, "34\n"));
        break;
    case WRITTEN_OVER_THE_BUS:
        QCOMPARE(dev.writeByte(1, 34), 0);
        break;
    case REMOVED:
        QVERIFY(QFile::remove(sim.path(reg)));
        break;
    case EMPTIED:
        QVERIFY(sim.writeFile(reg, ""));
        break;
    case SEQUENCE:
        QVERIFY(sim.writeFile(reg, "5 6"));
        break;
    case ERROR_FILE:
        // The error number, then how many accesses it lasts.
        QVERIFY(sim.writeFile(QStringLiteral("/dev/i2c-3/0x1d/error"), "-121 2"));
        break;
    }
    for (const int expected : qAsConst(reads))
        QCOMPARE(dev.readByte(1), expected);
}

// Reads of a device keep a steady set of its files open, and none once its
// folder has gone away.
void TestPlatformStandIns::i2cDeviceGoneLetsGoOfItsFiles()
{
    TestSim sim;
    // Taken after TestSim is built, so that whatever it holds open is in the baseline.
    const int before = openFiles();
    QVERIFY(sim.writeFile(QStringLiteral("/dev/i2c-3/0x1d/0x01"), "12"));
    QVERIFY(sim.writeFile(QStringLiteral("/dev/i2c-3/0x1d/0x03"), "13"));
    ValdI2CDevice dev(3, 0x1d);
    QCOMPARE(dev.readByte(1), 12);
    QCOMPARE(dev.readByte(3), 13);
    const int held = openFiles();
    // Alternates between the two registers: i = 0 reads register 1 and expects 12, i = 1 reads
    // register 3 and expects 13.
    for (int i = 0; i < 100; ++i)
        QCOMPARE(dev.readByte(1 + 2 * (i % 2)), 12 + i % 2);
    QCOMPARE(openFiles(), held);

    QVERIFY(QDir(SimI2CBus::devicePath(3, 0x1d)).removeRecursively());
    // This read has to come before the count: it is the access that finds the folder gone.
    QCOMPARE(dev.readByte(1), -ENXIO);
    QVERIFY(openFiles() <= before + 1);   // the change queue stays
}

void TestPlatformStandIns::gpioNumbers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("number");
    // 32 lines to a bank, 8 to a letter: 7 * 32 + 1 * 8 + 3 = 235.
    QTest::newRow("GPIO7_B3") << "GPIO7_B3" << 235;
    QTest::newRow("GPIO0_A0") << "GPIO0_A0" << 0;
    QTest::newRow("GPIO1_D7") << "GPIO1_D7" << 63;
    // Letters end at D, since four groups of 8 fill a bank of 32.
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
    // B1 of bank 0 is 0 * 32 + 1 * 8 + 1 = 9, hence the gpio9 folder below. The constructor alone
    // must leave direction, edge and value there.
    ValdGPIO out(QStringLiteral("GPIO0_B1"), VALD_GPIO::OUTPUT, VALD_GPIO::EDGE_RISING, false, 1);
    QCOMPARE(sim.readFile(QStringLiteral("/sys/class/gpio/gpio9/direction")), QByteArray("out"));
    QCOMPARE(sim.readFile(QStringLiteral("/sys/class/gpio/gpio9/edge")), QByteArray("rising"));
    QCOMPARE(sim.readFile(QStringLiteral("/sys/class/gpio/gpio9/value")), QByteArray("1"));
    QCOMPARE(out.write(0), 0);
    QCOMPARE(out.read(), 0);

    ValdGPIO in(QStringLiteral("GPIO0_B2"), VALD_GPIO::INPUT, VALD_GPIO::EDGE_BOTH, true, 1);
    QCOMPARE(in.read(), 1);
    // Changes the input from outside, as hardware would; the next read must see it and cope with
    // the newline.
    QVERIFY(sim.writeFile(QStringLiteral("/sys/class/gpio/gpio10/value"), "0\n"));
    QCOMPARE(in.read(), 0);
}

void TestPlatformStandIns::formattedLogLines()
{
    QTemporaryFile capture;
    QVERIFY(capture.open());
    // Empties the buffer first, or earlier output would land in the capture file.
    fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    // No check may stand between here and the restoring dup2: a failing QVERIFY returns at once
    // and would leave stderr redirected.
    dup2(capture.handle(), STDERR_FILENO);
    ValdCore::setFormattedDebugOutput(QStringLiteral("dravik"));
    qWarning("battery %d", 42);
    qDebug() << "hello";
    fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    // Null brings back Qt's default handler, so later messages lose the "dravik" format.
    qInstallMessageHandler(nullptr);

    // The duplicated descriptor shares its file offset with the capture, which now stands behind
    // the logged lines.
    capture.seek(0);
    const QList<QByteArray> lines = capture.readAll().trimmed().split('\n');
    QCOMPARE(lines.size(), 2);
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} \\[W\\] dravik: battery 42$"))
                 .match(QString::fromLatin1(lines[0])).hasMatch(), lines[0]);
    QVERIFY2(lines[1].endsWith("[D] dravik: hello"), lines[1]);
}

namespace {

// Runs the script with SIM_ROOT set for the child only. Returns its exit code, or -1 if it did not
// start, crashed or took longer than 60 seconds.
int simBoard(const TestSim &sim, const QStringList &args)
{
    QProcess board;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SIM_ROOT"), sim.root());
    board.setProcessEnvironment(env);
    board.start(QStringLiteral(VALD_SOURCE_DIR "/scripts/sim-board"), args);
    return board.waitForFinished(60000) && board.exitStatus() == QProcess::NormalExit ? board.exitCode() : -1;
}

}

// The card as the board shows it taken out: its block gone from the
// partitions list, the mount bare; put back, both as they were. What the bare
// mount point held is hidden while the card is in, as a mount hides it.
void TestPlatformStandIns::simBoardTakesTheCardOutAndBack()
{
    TestSim sim;
    // The second entry is not the card's and must survive its removal unchanged.
    const QByteArray partitions = "major minor  #blocks  name\n 179 1 62333952 mmcblk0p1\n 179 263 3145728 mmcblk1p7\n";
    QVERIFY(sim.writeFile(QStringLiteral("/proc/partitions"), partitions));
    QVERIFY(sim.writeFile(QStringLiteral("/mnt/sdcard/DCIM/100MORV/DCF_0001.jpg"), "photo"));
    const QDir mount(sim.path(QStringLiteral("/mnt/sdcard")));

    QCOMPARE(simBoard(sim, { "card", "out" }), 0);
    QVERIFY(!sim.readFile(QStringLiteral("/proc/partitions")).contains("mmcblk0p1"));
    QVERIFY(sim.readFile(QStringLiteral("/proc/partitions")).contains(" 179 263 3145728 mmcblk1p7\n"));
    QVERIFY(mount.exists());
    QVERIFY(mount.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));
    // Exit code 2 means there was nothing to do: the card is already out.
    QCOMPARE(simBoard(sim, { "card", "out" }), 2);
    QVERIFY(sim.writeFile(QStringLiteral("/mnt/sdcard/under.txt"), "written while no card was in"));

    QCOMPARE(simBoard(sim, { "card", "in" }), 0);
    QVERIFY(sim.readFile(QStringLiteral("/proc/partitions")).contains(" 179 1 62333952 mmcblk0p1\n"));
    QCOMPARE(sim.readFile(QStringLiteral("/mnt/sdcard/DCIM/100MORV/DCF_0001.jpg")), QByteArray("photo"));
    QVERIFY(!QFile::exists(sim.path(QStringLiteral("/mnt/sdcard/under.txt"))));
    QCOMPARE(simBoard(sim, { "card", "in" }), 2);

    // A second round shows that both sets of files survive being swapped repeatedly, not just
    // once.
    QCOMPARE(simBoard(sim, { "card", "out" }), 0);
    QCOMPARE(sim.readFile(QStringLiteral("/mnt/sdcard/under.txt")), QByteArray("written while no card was in"));
    QCOMPARE(simBoard(sim, { "card", "in" }), 0);
    QVERIFY(QFile::exists(sim.path(QStringLiteral("/mnt/sdcard/DCIM/100MORV/DCF_0001.jpg"))));
}

QTEST_GUILESS_MAIN(TestPlatformStandIns)
#include "tst_platformstandins.moc"
