/*
 * Plays the board's side of the bus and GPIO lines by hand and checks how a cFast answers, from
 * register decoding and imager writes to type selection, unplugging and switching between sensors.
 * Register access goes through SimBoard at one fixed bus and address, the GPIO lines are files of
 * a TestSim, and signals end up in a tRecorder. Where a simulated unit is used, the TestSim comes
 * first, then DravikMain, then the cFast built on its imager hardware. The switch tests call
 * imagerSwitchFSM() themselves, so that each transition can be checked between two steps.
 */
#include "CmdOptions.h"
#include "DravikMain.h"
#include "ImagerHardware.h"
#include "SimBoard.h"
#include "TWIRegisters.h"
#include "TestSim.h"
#include "cFast.h"
#include "ledctrl.h"

#include <QtTest>

namespace {

constexpr int BUS = cFast::I2C_BUS;
constexpr int ADDR = cFast::BOARD_ADDRESS;

// Writes the simulated device directly, past cFast, so a test can act as the board, for instance
// by clearing STATUS while a switch waits. False means the write failed.
bool setReg(int reg, int value)
{
    return SimBoard::setRegister(BUS, ADDR, reg, value);
}

// Reads the device itself, not the copy cFast keeps, so it shows what really went out on the bus.
int reg(int r)
{
    return SimBoard::registerValue(BUS, ADDR, r);
}

// A board with an imager plugged in: '*', the format, its sensors and limits.
bool plugImager(int format, int sensors = 2, int current = 0)
{
    // The chain stops at the first write that fails and gives false. The resolution is split in
    // high and low bytes: 0x02 and 0x80 make 2 * 256 + 128 = 640, 0x01 and 0xE0 make 256 + 224 =
    // 480.
    return setReg(TWIRegisters::NUM_REGISTERS, TWIRegisters::IMAGER_DETECTED) && setReg(TWIRegisters::FW_VERSION, 6)
            && setReg(TWIRegisters::NUM_SENSORS, sensors) && setReg(TWIRegisters::VIDEO_FORMAT, format)
            && setReg(TWIRegisters::MAX_LED, 80) && setReg(TWIRegisters::MIN_LED, 30)
            && setReg(TWIRegisters::HRES_HIGH, 0x02) && setReg(TWIRegisters::HRES_LOW, 0x80)
            && setReg(TWIRegisters::VRES_HIGH, 0x01) && setReg(TWIRegisters::VRES_LOW, 0xE0)
            && setReg(TWIRegisters::CURRENT_SENSOR, current);
}

// The board's output lines, laid out as sysfs has them once exported.
void addBoardLines(const TestSim &sim)
{
    // The files must exist before the cFast is built, since its constructor already sets lines.
    // They start at 0, so a 1 read later was driven by the code under test.
    for (int line : { 60, 67, 69, 72, 94, 95 })
        sim.writeFile(QStringLiteral("/sys/class/gpio/gpio%1/value").arg(line), "0");
}

// Trimming drops a line end, so that several lines can be joined into one string such as "1001"
// and compared at once.
QByteArray line(const TestSim &sim, int number)
{
    return sim.readFile(QStringLiteral("/sys/class/gpio/gpio%1/value").arg(number)).trimmed();
}

// Keeps the arguments of the board's signals in the order of arrival. The lambdas hold this
// object's address, so it must not be copied or moved while connected.
struct tRecorder {
    QVector<QPair<int, QString>> types;
    QVector<bool> blanks;
    QVector<DK_TYPES::tDBusImagerData> imagers;
    QVector<int> rolls;
    QVector<bool> uiu;

    // Signals sent before this point are missed. Tests use that: they build the recorder after the
    // setup, so the counts start with the step they check.
    explicit tRecorder(cFast &board)
    {
        QObject::connect(&board, &cFast::setImagerType, &board,
                         [this](DK_TYPES::eImagerTypes t, const QString &node) { types.append({ int(t), node }); });
        QObject::connect(&board, &cFast::blankScreen, &board, [this](bool b) { blanks.append(b); });
        QObject::connect(&board, &cFast::updateImager, &board,
                         [this](const DK_TYPES::tDBusImagerData &d) { imagers.append(d); });
        QObject::connect(&board, &cFast::requestRotateRoll, &board, [this](int a) { rolls.append(a); });
        QObject::connect(&board, &cFast::updateUIUStatus, &board, [this](bool e) { uiu.append(e); });
    }
};

// A unit with the board's lines and an imager plugged in, and the board.
struct tBench {
    // Members are initialised in the order of declaration, and the constructor relies on it:
    // simulation, lines and registers, DravikMain, then the board. Moving board up would build it
    // before its lines and imager are there.
    TestSim sim;
    // Result of plugImager(). A constructor cannot use QVERIFY to end the test, so each test
    // checks this first.
    bool ready;
    DravikMain main;
    cFast board;
    // The comma operator creates the GPIO files first and then yields plugImager()'s result. The
    // imager starts on sensor 0, and the second register map stays empty.
    tBench(int format, int sensors, const QMap<int, int> &digitalRegs = QMap<int, int>())
        : ready((addBoardLines(sim), plugImager(format, sensors, 0)))
        , board(digitalRegs, QMap<int, int>(), *main.imagerHardware())
    {
    }
};

}

// The imager-connector board on the simulated I2C bus and sysfs GPIO lines.
class TestImagerBoard : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void registerBlock_data();
    void registerBlock();
    void imagerWrite_data();
    void imagerWrite();
    void imagerTypes_data();
    void imagerTypes();
    void unpluggedImager();
    void upIsUpFromCommandLine();
    void digitalSwitch();
    void usbSwitch();
    void switchRepeatsSelection();
    void switchRequestsRefused_data();
    void switchRequestsRefused();

private:
    void waitForGSensor();
};

void TestImagerBoard::init()
{
    // Qt Test calls init() before each data row too. The options are static, so without the reset
    // an imager type forced by one row would carry over to the next.
    CmdOptions::reset();
}

void TestImagerBoard::waitForGSensor()
{
    // Has to succeed before a switch is stepped: the tests expect the first imagerSwitchFSM() to
    // leave IDLE, which needs the G-sensor side to be waiting. The macro keeps handling events
    // while it polls.
    QTRY_VERIFY(cFast::mbIsGThreadWaiting);
}

void TestImagerBoard::registerBlock_data()
{
    QTest::addColumn<int>("fw");
    QTest::addColumn<int>("accelFlag");
    QTest::addColumn<int>("g1High");
    QTest::addColumn<int>("g1Low");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("g1");
    // True when the flag is set or the decoded reading is not zero; either one alone is enough.
    QTest::addColumn<bool>("uiu");
    QTest::addColumn<QString>("formatText");
    QTest::newRow("no sensor") << 6 << 0 << 0 << 0 << 0 << 0 << false << "LVDS";
    QTest::newRow("flag only") << 6 << 1 << 0 << 0 << 1 << 0 << true << "NTSC";
    // Both bytes form one signed 16-bit value: 0xFF38 is 65336, and 65336 - 65536 = -200.
    QTest::newRow("16-bit negative") << 6 << 0 << 0xFF << 0x38 << 2 << -200 << true << "PAL";
    // Firmware 5 takes the low byte alone: 0xF6 is 246, and 246 - 256 = -10. Read as 16 bits,
    // 0x12F6 would give 4854.
    QTest::newRow("fw 5: low byte signed") << 5 << 0 << 0x12 << 0xF6 << 3 << -10 << true << "USB";
    // The ignored high byte must not count as a sign of an accelerometer either, so uiu is false
    // although the byte is 0x12.
    QTest::newRow("fw 5: high byte ignored") << 5 << 0 << 0x12 << 0x00 << 4 << 0 << false << "CCIR656";
    // A format without a name changes the text alone; getDBusImager() still passes on the raw 9.
    QTest::newRow("unknown format") << 6 << 0 << 0 << 0x05 << 9 << 5 << true << "UNKNOWN";
}

void TestImagerBoard::registerBlock()
{
    QFETCH(int, fw);
    QFETCH(int, accelFlag);
    QFETCH(int, g1High);
    QFETCH(int, g1Low);
    QFETCH(int, format);
    // The block is decoded on its own here, without a bus or a board.
    TWIRegisters block;
    block.set(TWIRegisters::NUM_REGISTERS, 42);
    block.set(TWIRegisters::FW_VERSION, static_cast<uchar>(fw));
    block.set(TWIRegisters::ACCEL_FLAG, static_cast<uchar>(accelFlag));
    block.set(TWIRegisters::GSENSOR1_HIGH, static_cast<uchar>(g1High));
    block.set(TWIRegisters::GSENSOR1_LOW, static_cast<uchar>(g1Low));
    block.set(TWIRegisters::VIDEO_FORMAT, static_cast<uchar>(format));
    block.set(TWIRegisters::MAX_LED, 80);
    block.set(TWIRegisters::MIN_LED, 30);
    block.set(TWIRegisters::HRES_HIGH, 0x02);
    block.set(TWIRegisters::HRES_LOW, 0x80);
    block.set(TWIRegisters::VRES_HIGH, 0x01);
    block.set(TWIRegisters::VRES_LOW, 0xE0);
    block.set(TWIRegisters::CURRENT_SENSOR, 1);
    // QTEST compares with the named column of the current row, so g1 and uiu need no QFETCH.
    QTEST(block.gSensor1(), "g1");
    QTEST(block.hasAccelerometer(), "uiu");

    const DK_TYPES::tDBusImagerData d = block.getDBusImager();
    QCOMPARE(d.nReg, 42);
    QCOMPARE(d.fw, fw);
    QTEST(d.uiu, "uiu");
    QCOMPARE(d.fmt, format);
    QCOMPARE(d.maxLED, 80);
    QCOMPARE(d.minLED, 30);
    QCOMPARE(d.hres, 640);
    QCOMPARE(d.vres, 480);
    QCOMPARE(d.currCam, 1);

    const QStringList text = block.getRegisterString().split(QLatin1Char('\n'));
    // The count and the fixed positions 6 and 9 below pin the layout: a line added to or removed
    // from the text breaks this test. A line end after the last line would count as one more,
    // empty entry.
    QCOMPARE(text.size(), 12);
    QCOMPARE(text.first(), "cFast Connector Register Set:");
    QFETCH(QString, formatText);
    QCOMPARE(text.at(6).trimmed(), "Imager Output Video Format: " + formatText);
    QCOMPARE(text.at(9).trimmed(), QStringLiteral("Output Resolution: 640 x 480"));

    block.clear();
    QVERIFY(!block.isImagerDetected());
    QCOMPARE(block.getDBusImager().hres, 0);
}

void TestImagerBoard::imagerWrite_data()
{
    // What the board will answer when the written register is read back. The test writes 0x5A, so
    // any other value counts as not written.
    QTest::addColumn<int>("readBack");
    QTest::addColumn<int>("failedAccesses");
    QTest::addColumn<int>("mismatches");
    QTest::addColumn<int>("result");
    QTest::newRow("read-back matches") << 0x5A << 0 << 0 << 0;
    // Three failed accesses are one failed transfer of the first attempt.
    QTest::newRow("transient bus error") << 0x5A << 3 << 1 << 0;
    QTest::newRow("read-back differs") << 0x11 << 0 << cFast::WRITE_ATTEMPTS << -1;
    // Far more failures than the bounded attempts can use up, so the bus never recovers during the
    // call.
    QTest::newRow("board gone") << 0x5A << 1000 << cFast::WRITE_ATTEMPTS << -1;
}

// The pass-through write tries a bounded number of times and says so.
void TestImagerBoard::imagerWrite()
{
    QFETCH(int, readBack);
    QFETCH(int, failedAccesses);
    QFETCH(int, mismatches);
    QFETCH(int, result);
    TestSim sim;
    DravikMain main;
    QVERIFY(setReg(cFast::REG_IMAGER_READ_VALUE, readBack));
    cFast board(QMap<int, int>(), QMap<int, int>(), *main.imagerHardware());
    // Armed after construction, so that accesses made by the constructor cannot use up the
    // failures meant for the write.
    if (failedAccesses)
        QVERIFY(SimBoard::failAccesses(BUS, ADDR, failedAccesses));

    const QRegularExpression notWritten(QStringLiteral("^\\d\\) Not written addr: 0x3A "));
    // Each call expects one message, and Qt Test fails the test if an expected message does not
    // come. Fewer attempts than the row states are therefore noticed.
    for (int i = 0; i < mismatches; ++i)
        QTest::ignoreMessage(QtDebugMsg, notWritten);
    // The text spells out the number of attempts, so it has to change together with
    // WRITE_ATTEMPTS.
    if (result != 0)
        QTest::ignoreMessage(QtWarningMsg, "imager register 0x3A not written: read-back differs after 5 attempts");
    QCOMPARE(board.writeImagerRegister(0x3A, 0x5A), result);
    // Drops failures that were armed but not used, before the registers are looked at.
    SimBoard::heal(BUS, ADDR);
    if (result == 0) {
        QCOMPARE(reg(cFast::REG_IMAGER_WRITE_ADDR), 0x3A);
        QCOMPARE(reg(cFast::REG_IMAGER_WRITE_VALUE), 0x5A);
        // The read-back must ask for the same address that was written, otherwise the comparison
        // would say nothing about this register.
        QCOMPARE(reg(cFast::REG_IMAGER_READ_ADDR), 0x3A);
    }
}

void TestImagerBoard::imagerTypes_data()
{
    QTest::addColumn<int>("format");
    // 255 stands for no choice on the command line, so the board's own format counts; any other
    // value replaces it.
    QTest::addColumn<int>("override");
    QTest::addColumn<bool>("usb");
    QTest::addColumn<QByteArray>("lines");  // 67, 72, 60, 95
    QTest::addColumn<int>("dbusType");
    QTest::addColumn<QString>("node");
    QTest::addColumn<bool>("regsWritten");
    QTest::newRow("digital") << 0 << 255 << false << QByteArray("0111") << int(DK_TYPES::DIGITAL) << "" << true;
    QTest::newRow("NTSC") << 1 << 255 << false << QByteArray("0001") << int(DK_TYPES::NONE) << "" << false;
    QTest::newRow("PAL") << 2 << 255 << false << QByteArray("0001") << int(DK_TYPES::NONE) << "" << false;
    QTest::newRow("USB") << 3 << 255 << true << QByteArray("1001") << int(DK_TYPES::UVC) << "/dev/video3" << false;
    QTest::newRow("CCIR656") << 4 << 255 << false << QByteArray("0111") << int(DK_TYPES::CCIR656) << "" << true;
    // The expected lines are the state left by the constructor, which shows that an unknown format
    // drives none of them.
    QTest::newRow("unknown: lines untouched") << 7 << 255 << false << QByteArray("1001") << int(DK_TYPES::NONE) << ""
                                              << false;
    QTest::newRow("digital board, USB on the command line")
            << 0 << 3 << true << QByteArray("1001") << int(DK_TYPES::UVC) << "/dev/video3" << false;
    QTest::newRow("USB board, digital on the command line")
            << 3 << 0 << false << QByteArray("0111") << int(DK_TYPES::DIGITAL) << "" << true;
}

void TestImagerBoard::imagerTypes()
{
    QFETCH(int, format);
    QFETCH(int, override);
    QFETCH(bool, usb);
    QFETCH(QByteArray, lines);
    QFETCH(int, dbusType);
    QFETCH(QString, node);
    QFETCH(bool, regsWritten);
    TestSim sim;
    addBoardLines(sim);
    // Options are set before DravikMain and the board are built, so that both start with them.
    CmdOptions::mImagerType = override;
    CmdOptions::mColorBarEnabled = true;
    DravikMain main;
    ledctrl *led = main.imagerHardware()->ledController();
    // With three steps and an empty table, steps 1 and 3 are the two ends, which the checks below
    // compare with the imager's lower and upper LED limit.
    led->setMaxLedSteps(3);
    led->clearStepVector();
    QVERIFY(plugImager(format));
    // Matches the value in the register map below, so the read-back check passes. Another value
    // would make every write run through all its attempts.
    QVERIFY(setReg(cFast::REG_IMAGER_READ_VALUE, 0x44));
    const QMap<int, int> regs { { 0x10, 0x44 } };
    // The same map is passed for both register sets, so the write to 0x10 shows up whichever of
    // the two a digital format uses.
    cFast board(regs, regs, *main.imagerHardware());
    QVERIFY(board.colorBarEnabled());
    // Configured as outputs at construction: 67 and 95 high, 72 and 60 low.
    QCOMPARE(line(sim, 67) + line(sim, 72) + line(sim, 60) + line(sim, 95), QByteArray("1001"));
    QCOMPARE(sim.readFile(QStringLiteral("/sys/class/gpio/gpio69/direction")), QByteArray("in"));
    // The node is announced before the recorder exists, so exactly one type signal is expected
    // from isConnected().
    if (usb)
        board.setUVCImagerConnected(true, QStringLiteral("/dev/video3"));
    tRecorder rec(board);

    board.isConnected();
    QVERIFY(board.connected());
    QCOMPARE(board.imagerType(), override == 255 ? format : override);
    QCOMPARE(line(sim, 67) + line(sim, 72) + line(sim, 60) + line(sim, 95), lines);
    QCOMPARE(rec.types.size(), 1);
    QCOMPARE(rec.types.first().first, dbusType);
    QCOMPARE(rec.types.first().second, node);
    // Compares two truth values: the address register holds 0x10 exactly in the rows where the
    // table must have been written.
    QCOMPARE(reg(cFast::REG_IMAGER_WRITE_ADDR) == 0x10, regsWritten);
    // The LED table follows the imager's limits: 30 % .. 80 %.
    QCOMPARE(led->getLEDPWM(1), 30);
    QCOMPARE(led->getLEDPWM(3), 80);

    // Read again: the same imager is only reported.
    board.read();
    QCOMPARE(rec.imagers.size(), 1);
    // The report carries the board's own format even when the command line chose another type:
    // with board 0 and override 3, imagerType() is 3 but fmt is 0.
    QCOMPARE(rec.imagers.first().fmt, format);
    QCOMPARE(rec.types.size(), 2);
}

void TestImagerBoard::unpluggedImager()
{
    TestSim sim;
    addBoardLines(sim);
    DravikMain main;
    QVERIFY(plugImager(TWIRegisters::LVDS));
    // Set to 1 so that the 0 expected at the end proves the clearing. The format cannot show it,
    // as it is 0 for this imager from the start.
    QVERIFY(setReg(TWIRegisters::ACCEL_FLAG, 1));
    cFast board(QMap<int, int>(), QMap<int, int>(), *main.imagerHardware());
    board.isConnected();
    QCOMPARE(board.imagerType(), 0);
    tRecorder rec(board);

    // A failed detect read counts as no imager.
    QVERIFY(SimBoard::failAccesses(BUS, ADDR, 3));
    board.isConnected();
    QVERIFY(!board.connected());
    QCOMPARE(board.imagerType(), int(cFast::NO_IMAGER));
    // Losing the imager also asks for roll 0, so the picture does not stay turned.
    QCOMPARE(rec.rolls, QVector<int> { 0 });
    QCOMPARE(rec.types, (QVector<QPair<int, QString>> { { int(DK_TYPES::NONE), QString() } }));
    QCOMPARE(rec.imagers.size(), 1);

    // The simulated device still holds its old values and answers again. With no imager connected,
    // read() must leave the board's copy at zero instead of taking them over.
    board.read();
    QCOMPARE(board.registers().at(TWIRegisters::VIDEO_FORMAT), 0);
    QCOMPARE(board.registers().at(TWIRegisters::ACCEL_FLAG), 0);
    QCOMPARE(rec.types.last().first, int(DK_TYPES::NONE));
}

void TestImagerBoard::upIsUpFromCommandLine()
{
    TestSim sim;
    // Must be set before the board is built. The recorder is connected after construction and
    // still gets the signal, so it is sent later, hence the QTRY below.
    CmdOptions::mUpIsUpEnabled = false;
    DravikMain main;
    cFast board(*main.imagerHardware());
    tRecorder rec(board);
    QTRY_COMPARE(rec.uiu, QVector<bool> { false });
    QCOMPARE(rec.rolls, QVector<int> { 0 });
    QVERIFY(!cFast::mbIsUIUEnabled);
    QCOMPARE(cFast::theCFastHandler, &board);
    board.enableUIU(true);
    QCOMPARE(rec.uiu, (QVector<bool> { false, true }));
    // Turning the function on sends the status but no further roll request; the one entry is from
    // the start with it off.
    QCOMPARE(rec.rolls.size(), 1);
}

// The switch leaves IDLE once the G-sensor side is idle, selects the sensor,
// waits for the board to report it and writes the imager's registers.
void TestImagerBoard::digitalSwitch()
{
    tBench bench(TWIRegisters::LVDS, 2, { { 0x20, 0x21 } });
    QVERIFY(bench.ready);
    cFast &board = bench.board;
    // Busy from the start, so that the second step has to stay in SRC_IN_PROGRESS until the test
    // clears it.
    QVERIFY(setReg(TWIRegisters::STATUS, 1));
    QVERIFY(setReg(cFast::REG_IMAGER_READ_VALUE, 0x21));
    board.isConnected();
    // isConnected() has already written the table and left 0x20 here. Zeroing it makes the 0x20
    // checked at the end proof of a second write during the switch.
    QVERIFY(setReg(cFast::REG_IMAGER_WRITE_ADDR, 0));
    tRecorder rec(board);
    waitForGSensor();

    // This call just takes the request and stops the G-sensor checks; the blanking and the sensor
    // selection follow in the first step.
    board.doImagerSwitch(1);
    QVERIFY(board.isSwitching());
    QVERIFY(!cFast::mbCheckGSensor);
    board.imagerSwitchFSM();
    QCOMPARE(board.switchState(), int(cFast::SRC_IN_PROGRESS));
    QCOMPARE(rec.blanks, QVector<bool> { true });
    QCOMPARE(reg(TWIRegisters::CURRENT_SENSOR), 1);

    // Busy: the board has not finished.
    board.imagerSwitchFSM();
    QCOMPARE(board.switchState(), int(cFast::SRC_IN_PROGRESS));
    QVERIFY(setReg(TWIRegisters::STATUS, 0));
    board.imagerSwitchFSM();
    QCOMPARE(board.switchState(), int(cFast::CLEANUP));
    // The board's own copy must have been read anew, since the report sent at cleanup carries the
    // selected sensor.
    QCOMPARE(board.registers().at(TWIRegisters::CURRENT_SENSOR), 1);

    board.imagerSwitchFSM();
    QCOMPARE(board.switchState(), int(cFast::IDLE));
    QVERIFY(!board.isSwitching());
    QVERIFY(cFast::mbCheckGSensor);
    QCOMPARE(reg(cFast::REG_IMAGER_WRITE_ADDR), 0x20);
    QCOMPARE(rec.blanks, (QVector<bool> { true, false }));
    QCOMPARE(rec.imagers.size(), 1);
    QCOMPARE(rec.imagers.last().currCam, 1);

    // The sensor now selected: nothing to do.
    board.doImagerSwitch(1);
    // Sensor 1 is already active, so the request must not start a switch or blank the screen
    // again.
    board.imagerSwitchFSM();
    QVERIFY(!board.isSwitching());
    QCOMPARE(rec.blanks.size(), 2);
}

// A USB imager is held in reset until its node is gone, then selected, then
// released; the screen stays blank until its node is back.
void TestImagerBoard::usbSwitch()
{
    // Three sensors make index 2 valid; with two, the request would be refused.
    tBench bench(TWIRegisters::USB, 3);
    QVERIFY(bench.ready);
    cFast &board = bench.board;
    board.setUVCImagerConnected(true, QStringLiteral("/dev/video3"));
    board.isConnected();
    tRecorder rec(board);
    waitForGSensor();

    board.doImagerSwitch(2);
    board.imagerSwitchFSM();
    QCOMPARE(board.switchState(), int(cFast::SUNPLUS_RESET));
    QCOMPARE(reg(cFast::REG_RESET), 0);
    QCOMPARE(rec.blanks, QVector<bool> { true });

    // The node stays: after ten waits the imager's reset is toggled.
    QVERIFY(setReg(cFast::REG_RESET, 7));
    // The 7 just written is neither 0 for reset nor 1 for release, so any write shows. WAIT_TICKS
    // steps must leave it alone, and the next one writes 0.
    for (int i = 0; i < cFast::WAIT_TICKS; ++i)
        board.imagerSwitchFSM();
    QCOMPARE(reg(cFast::REG_RESET), 7);
    QTest::ignoreMessage(QtWarningMsg, "usb node still exists. toggle the sunplus imager");
    board.imagerSwitchFSM();
    QCOMPARE(reg(cFast::REG_RESET), 0);
    QCOMPARE(board.switchState(), int(cFast::SUNPLUS_RESET));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("usbConnected =  false"));
    board.setUVCImagerConnected(false, QString());
    // With the node gone a single step goes on to select sensor 2. The reset is released one step
    // later, once the board reports that sensor.
    board.imagerSwitchFSM();
    QCOMPARE(board.switchState(), int(cFast::SRC_IN_PROGRESS));
    QCOMPARE(reg(TWIRegisters::CURRENT_SENSOR), 2);
    board.imagerSwitchFSM();
    QCOMPARE(board.switchState(), int(cFast::CLEANUP));
    QCOMPARE(reg(cFast::REG_RESET), 1);

    // The blank delay runs out with the node still missing; then it comes back.
    for (int i = 0; i <= cFast::BLANK_DELAY_TICKS + 1; ++i)
        board.imagerSwitchFSM();
    // The loop ran BLANK_DELAY_TICKS + 2 steps, past the whole delay. Time alone must not end the
    // switch while the node is missing.
    QCOMPARE(board.switchState(), int(cFast::CLEANUP));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("usbConnected =  true"));
    // The node returns under another name, so the last check shows that the new name is passed on
    // and not the remembered one.
    board.setUVCImagerConnected(true, QStringLiteral("/dev/video4"));
    board.imagerSwitchFSM();
    QCOMPARE(board.switchState(), int(cFast::IDLE));
    QVERIFY(!board.isSwitching());
    QCOMPARE(rec.blanks, (QVector<bool> { true, false }));
    QCOMPARE(rec.types.last(), qMakePair(int(DK_TYPES::UVC), QStringLiteral("/dev/video4")));
}

void TestImagerBoard::switchRepeatsSelection()
{
    tBench bench(TWIRegisters::LVDS, 2);
    QVERIFY(bench.ready);
    cFast &board = bench.board;
    board.isConnected();
    waitForGSensor();
    board.doImagerSwitch(1);
    board.imagerSwitchFSM();
    QCOMPARE(board.switchState(), int(cFast::SRC_IN_PROGRESS));

    // The board drops the request; the selection is written again.
    QVERIFY(setReg(TWIRegisters::CURRENT_SENSOR, 0));
    // Waiting steps must not write, so the sensor stays 0 through all WAIT_TICKS of them. The step
    // after that repeats the selection.
    for (int i = 0; i < cFast::WAIT_TICKS; ++i)
        board.imagerSwitchFSM();
    QCOMPARE(reg(TWIRegisters::CURRENT_SENSOR), 0);
    QTest::ignoreMessage(QtWarningMsg, "imager still hasn't switched. try to write select it again");
    board.imagerSwitchFSM();
    QCOMPARE(reg(TWIRegisters::CURRENT_SENSOR), 1);
    // The repeated selection now reads back as 1, and the switch goes on as if the first one had
    // held.
    board.imagerSwitchFSM();
    QCOMPARE(board.switchState(), int(cFast::CLEANUP));
}

void TestImagerBoard::switchRequestsRefused_data()
{
    QTest::addColumn<int>("request");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<QString>("warning");
    // Sensors count from 0, so with two of them 0 and 1 are valid and 2 is the first one refused.
    QTest::newRow("no such sensor") << 2 << false << "invalid imager idx 2 numImgrs = 2 . Request failed";
    // Index 0 is valid here, so the running switch is the one reason for refusal.
    QTest::newRow("switch running") << 0 << true << "imager is currently switching. Request failed";
}

void TestImagerBoard::switchRequestsRefused()
{
    QFETCH(int, request);
    QFETCH(bool, busy);
    QFETCH(QString, warning);
    tBench bench(TWIRegisters::LVDS, 2);
    QVERIFY(bench.ready);
    cFast &board = bench.board;
    board.isConnected();
    waitForGSensor();
    // One step brings the first switch to SRC_IN_PROGRESS, the state the refused request must
    // leave as it is.
    if (busy) {
        board.doImagerSwitch(1);
        board.imagerSwitchFSM();
    }
    tRecorder rec(board);
    QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    board.doImagerSwitch(static_cast<uchar>(request));
    // A refused request is still answered with one imager report, which tells listeners the state
    // that remains.
    QCOMPARE(rec.imagers.size(), 1);
    QCOMPARE(board.isSwitching(), busy);
    QCOMPARE(board.switchState(), busy ? int(cFast::SRC_IN_PROGRESS) : int(cFast::IDLE));
}

// Creates a QCoreApplication, which gives the QTRY checks their event loop without needing a
// display.
QTEST_GUILESS_MAIN(TestImagerBoard)
#include "tst_imagerboard.moc"
