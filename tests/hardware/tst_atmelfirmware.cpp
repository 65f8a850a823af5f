/*
 * Tests the firmware path from HEX text to packets to register traffic, then the retries above it
 * and the line switching around it. Each test gets a fresh simulated root and main object from
 * init, writes a HEX file or register values, runs the link, and checks packets, result codes,
 * registers or files. The product link's upgradeFirmware answers 5 without working, so tests of
 * the real procedure either call the atmelControllerBase version by its qualified name or swap in
 * a BootloaderLink with useBootloader. After a swap, restoreProduct must run before the main
 * object is destroyed.
 */
#include "CmdOptions.h"
#include "DravikMain.h"
#include "HMIHandler.h"
#include "SimBoard.h"
#include "TestSim.h"
#include "atmelController.h"

#include <QtTest>

#include <memory>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Calls from the main object go through the virtual upgradeFirmware, where a qualified call can't
// be used. This override sends them to the base procedure instead of the product's immediate 5.
class BootloaderLink : public atmelController
{
public:
    int upgradeFirmware(QString path) override { return atmelControllerBase::upgradeFirmware(path); }
};

// A path as the unit sees it; mSim->path() turns it into the real file under the simulated root.
const QString HEX_FILE = QStringLiteral("/mnt/app/updates/atmelUpdate.hex");

// One Intel HEX data record of count bytes from a value on, checksum right.
QByteArray record(int address, int count, int first = 0)
{
    // record(0, 4) holds bytes 0 to 3: the sum is 4 + 0 + 1 + 2 + 3 = 10, the checksum is 0xF6,
    // and the line is ":0400000000010203F6". Count must fit in two hex digits and address in four,
    // because rightJustified pads but doesn't cut.
    ATMEL_CTRL::bootPacket_struct p;
    p.byteCount = quint8(count);
    p.address = quint16(address);
    for (int i = 0; i < count; ++i)
        p.data.append(quint8(first + i));
    QByteArray line = ":" + QByteArray::number(count, 16).rightJustified(2, '0')
            + QByteArray::number(address, 16).rightJustified(4, '0') + "00";
    for (quint8 b : qAsConst(p.data))
        line += QByteArray::number(b, 16).rightJustified(2, '0');
    line += QByteArray::number(atmelControllerBase::generateChecksum(&p), 16).rightJustified(2, '0');
    return line.toUpper() + "\n";
}

// The standard end-of-file record: no data, address 0, type 01.
const QByteArray END_RECORD = ":00000001FF\n";

// Between data.size() and dataBytes the expected bytes count up from data.first(): { 16 } with 8
// data bytes means 16 to 23, then eight times 0xFF. An empty data list therefore needs dataBytes
// 0.
struct tPacket {
    int address;
    QVector<int> data; // the first bytes that matter; the rest must be 0xFF
    int dataBytes;     // how many leading bytes are data
};

}

// Lets the packet list travel through addColumn and QFETCH as a QVariant. It must stand at global
// scope, after tPacket and before the first use.
Q_DECLARE_METATYPE(QVector<tPacket>)

// The bootloader update of the button board's microcontroller: the HEX file
// in packets, and the whole update against the simulated board.
class TestAtmelFirmware : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void checksumOfAKnownRecord();
    void packetsFromHexFile_data();
    void packetsFromHexFile();
    void recordAtTheEndAddressEndsAndRemovesTheFile();
    void updateResults_data();
    void updateResults();
    void productAnswersSuccessWithoutWork();
    void threeAttemptsOnI2CFailure();
    void longRecordsAreSplit();
    void badFileSendsNothing_data();
    void badFileSendsNothing();
    void checksumResendThenSuccess();
    void versionCheckReadsSixteenBits();
    void bootLineSequence();

private:
    // Reads the handler's pointer at each call, so it follows a swap of the link or a new main
    // object. Don't keep its result across either.
    atmelController *link() const { return mMain->hmiHandler()->mAtmelController; }
    // The product answers 5 at once; the link's own procedure is driven
    // through this stand-in of the product in its place.
    void useBootloader();
    // Hands the main object its product link back before it goes.
    void restoreProduct();

    atmelController *mProduct = nullptr;
    std::unique_ptr<atmelController> mBootloader;

    std::unique_ptr<TestSim> mSim;
    std::unique_ptr<DravikMain> mMain;
};

void TestAtmelFirmware::init()
{
    // The simulated root comes first, so that it is already there when the main object is built;
    // cleanup takes them down in the opposite order.
    mSim.reset(new TestSim);
    CmdOptions::reset();
    mMain.reset(new DravikMain);
    link()->setI2CData(SimBoard::BTN_BUS, SimBoard::BTN_ADDR);
}

void TestAtmelFirmware::cleanup()
{
    // Needs mMain alive, as it writes into its handler. It also runs after a test that stopped
    // early at a failed check.
    restoreProduct();
    mMain.reset();
    mSim.reset();
}

void TestAtmelFirmware::restoreProduct()
{
    if (!mProduct)
        return;
    mMain->hmiHandler()->mAtmelController = mProduct;
    mProduct = nullptr;
    mBootloader.reset();
}

void TestAtmelFirmware::useBootloader()
{
    mProduct = link();
    mBootloader.reset(new BootloaderLink);
    // The address set in init belongs to the product link, so the new object needs it too.
    mBootloader->setI2CData(SimBoard::BTN_BUS, SimBoard::BTN_ADDR);
    mMain->hmiHandler()->mAtmelController = mBootloader.get();
}

void TestAtmelFirmware::checksumOfAKnownRecord()
{
    // :10 0100 00 214601360121470136007EFE09D21901 40
    ATMEL_CTRL::bootPacket_struct p;
    // Count, address and data add up to 0x3C0; the low byte is 0xC0 and its two's complement is
    // 0x40. The expected value is a literal because record() builds its lines with
    // generateChecksum itself and so couldn't reveal an error in it.
    p.byteCount = 0x10;
    p.address = 0x0100;
    for (int b : { 0x21, 0x46, 0x01, 0x36, 0x01, 0x21, 0x47, 0x01, 0x36, 0x00, 0x7E, 0xFE, 0x09, 0xD2, 0x19, 0x01 })
        p.data.append(quint8(b));
    QCOMPARE(int(atmelControllerBase::generateChecksum(&p)), 0x40);
}

void TestAtmelFirmware::packetsFromHexFile_data()
{
    QTest::addColumn<QByteArray>("hex");
    QTest::addColumn<QVector<tPacket>>("packets");
    QTest::newRow("two full records")
            << record(0x00, 16, 0) + record(0x10, 16, 16) + END_RECORD
            << QVector<tPacket> { { 0x00, { 0 }, 16 }, { 0x10, { 16 }, 16 } };
    // Addresses 0x10 to 0x3F have no record, so three packets of nothing but 0xFF keep the packet
    // addresses continuous.
    QTest::newRow("gap fills the page")
            << record(0x00, 16, 0) + record(0x40, 16, 64) + END_RECORD
            << QVector<tPacket> { { 0x00, { 0 }, 16 }, { 0x10, {}, 0 }, { 0x20, {}, 0 }, { 0x30, {}, 0 },
                                  { 0x40, { 64 }, 16 } };
    // The second record starts at 8 and is cut at the packet border: 8 of its bytes complete the
    // first packet and 8 begin the next. Listing values 0 to 8 checks the join explicitly.
    QTest::newRow("short record completed by the next")
            << record(0x00, 8, 0) + record(0x08, 16, 8) + END_RECORD
            << QVector<tPacket> { { 0x00, { 0, 1, 2, 3, 4, 5, 6, 7, 8 }, 16 }, { 0x10, { 16 }, 8 } };
    QTest::newRow("short record, short follower")
            << record(0x00, 4, 0) + record(0x04, 4, 4) + END_RECORD
            << QVector<tPacket> { { 0x00, { 0, 1, 2, 3, 4 }, 8 } };
    // Twelve 0xFF bytes complete the first packet, then whole filler packets follow up to 0x40.
    QTest::newRow("short record before a gap")
            << record(0x00, 4, 0) + record(0x40, 16, 64) + END_RECORD
            << QVector<tPacket> { { 0x00, { 0 }, 4 }, { 0x10, {}, 0 }, { 0x20, {}, 0 }, { 0x30, {}, 0 },
                                  { 0x40, { 64 }, 16 } };
}

void TestAtmelFirmware::packetsFromHexFile()
{
    QFETCH(QByteArray, hex);
    QFETCH(QVector<tPacket>, packets);
    QVERIFY(mSim->writeFile(HEX_FILE, hex));
    link()->setHexFilePath(HEX_FILE);
    link()->createFirmwarePackets();
    const QVector<ATMEL_CTRL::bootPacket_struct> made = link()->firmwarePackets();
    QCOMPARE(made.size(), packets.size());
    for (int i = 0; i < made.size(); ++i) {
        // A copy, since generateChecksum takes a pointer to a packet that can't be const here.
        ATMEL_CTRL::bootPacket_struct p = made.at(i);
        const tPacket &want = packets.at(i);
        QCOMPARE(int(p.address), want.address);
        QCOMPARE(int(p.byteCount), 16);
        QCOMPARE(p.data.size(), 16);
        for (int b = 0; b < 16; ++b) {
            // Three cases by position: a listed value, a value counted up from the first one, or
            // the 0xFF filler.
            const int expected = b < want.dataBytes ? (b < want.data.size() ? want.data.at(b) : want.data.first() + b)
                                                    : 0xFF;
            QCOMPARE(int(p.data.at(b)), expected);
        }
        // The checksum must cover the filled-up packet of 16 bytes, not the count and bytes of the
        // original record.
        QCOMPARE(p.checksum, atmelControllerBase::generateChecksum(&p));
    }
    // The file stays for another attempt.
    QVERIFY(QFile::exists(mSim->path(HEX_FILE)));
}

void TestAtmelFirmware::recordAtTheEndAddressEndsAndRemovesTheFile()
{
    // 0xC00 is the end address. The record there stops the reading, so neither the gap before it
    // nor the valid record after it yields a packet, and only the one at 0x00 remains.
    QVERIFY(mSim->writeFile(HEX_FILE, record(0x00, 16) + record(0xC00, 16) + record(0x10, 16) + END_RECORD));
    link()->setHexFilePath(HEX_FILE);
    link()->createFirmwarePackets();
    QCOMPARE(link()->firmwarePackets().size(), 1);
    QVERIFY(!QFile::exists(mSim->path(HEX_FILE)));
}

void TestAtmelFirmware::updateResults_data()
{
    QTest::addColumn<int>("records");   // 16-byte records in the file; 0: no file
    QTest::addColumn<int>("bootStatus"); // what the status register answers
    QTest::addColumn<bool>("failBus");
    QTest::addColumn<int>("result");
    QTest::newRow("all packets accepted") << 8 << 5 << false << 5;
    // The status value stays the same for the whole run, so each row shows where the procedure
    // gives up: 0 leads to result 3, while 6 and 7 come back as themselves.
    QTest::newRow("never entered download") << 4 << 0 << false << 3;
    QTest::newRow("checksum errors") << 4 << 6 << false << 6;
    QTest::newRow("bad flash read-back") << 4 << 7 << false << 7;
    // A status of 9 doesn't stop the update, and the result is still 5.
    QTest::newRow("other status goes on") << 4 << 9 << false << 5;
    QTest::newRow("no file") << 0 << 5 << false << 9;
    // The status register holds the accepting value 5 here, so the result 2 comes from the failing
    // bus alone.
    QTest::newRow("bus fails") << 4 << 5 << true << 2;
}

void TestAtmelFirmware::updateResults()
{
    QFETCH(int, records);
    QFETCH(int, bootStatus);
    QFETCH(bool, failBus);
    QFETCH(int, result);
    QByteArray hex;
    for (int i = 0; i < records; ++i)
        hex += record(i * 16, 16, i);
    if (records > 0)
        QVERIFY(mSim->writeFile(HEX_FILE, hex + END_RECORD));
    QVERIFY(SimBoard::setRegister(SimBoard::BTN_BUS, SimBoard::BTN_ADDR, 3, bootStatus));
    // Count 0 makes the fault permanent, so repeated accesses can't get past it.
    if (failBus)
        QVERIFY(SimBoard::failAccesses(SimBoard::BTN_BUS, SimBoard::BTN_ADDR, 0));
    // The qualified name bypasses the product's override, which would answer 5 for every row.
    QCOMPARE(link()->atmelControllerBase::upgradeFirmware(HEX_FILE), result);
    QVERIFY(!link()->isFirmwareUpdating());
    // Left out without a file or a working bus. Otherwise register 13 must end at 0, also in the
    // rows where the update fails.
    if (records > 0 && !failBus)
        QCOMPARE(SimBoard::registerValue(SimBoard::BTN_BUS, SimBoard::BTN_ADDR, 13), 0);
}

void TestAtmelFirmware::productAnswersSuccessWithoutWork()
{
    QVERIFY(mSim->writeFile(HEX_FILE, record(0, 16) + END_RECORD));
    // With this fault the real procedure would return 2, so a 5 shows that it didn't run; the
    // empty packet list shows that the file wasn't read either.
    QVERIFY(SimBoard::failAccesses(SimBoard::BTN_BUS, SimBoard::BTN_ADDR, 0));
    QCOMPARE(link()->upgradeFirmware(HEX_FILE), 5);
    QVERIFY(link()->firmwarePackets().isEmpty());
}

void TestAtmelFirmware::threeAttemptsOnI2CFailure()
{
    // A message handler is a plain function pointer, so its lambda can't capture; a static list is
    // reachable without capture. It outlives the test, hence the clear.
    static QStringList logged;
    logged.clear();
    QVERIFY(mSim->writeFile(HEX_FILE, record(0, 16) + END_RECORD));
    QVERIFY(SimBoard::failAccesses(SimBoard::BTN_BUS, SimBoard::BTN_ADDR, 0));
    useBootloader();
    // Removes the wait between attempts.
    mMain->setAtmelUpdatePause(0);
    // The retry goes through the main object's own signal, as its start wires it.
    connect(mMain.get(), SIGNAL(retryAtmelFW(QString)), mMain.get(), SLOT(updateAtmelFW(QString)));
    QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) {
        if (m.startsWith(QLatin1String("atmel update status")) || m.startsWith(QLatin1String("Retry Attempt")))
            logged.append(m);
    });
    // The connection is direct within one thread, so the retries run nested inside this call and
    // the log is complete when it returns. No check stands between installing and restoring the
    // handler, as a failing one would return with the handler still installed.
    mMain->updateAtmelFW(HEX_FILE);
    qInstallMessageHandler(previous);
    QCOMPARE(logged, (QStringList { "atmel update status = 2", "Retry Attempt #0", "atmel update status = 2",
                                    "Retry Attempt #1", "atmel update status = 2", "Retry Attempt #2" }));

    // The used-up count stays: a later request is ignored even with the bus
    // answering, until the next start.
    SimBoard::heal(SimBoard::BTN_BUS, SimBoard::BTN_ADDR);
    // An attempt could now succeed and would log its status, so an empty log means that none was
    // made.
    QVERIFY(SimBoard::setRegister(SimBoard::BTN_BUS, SimBoard::BTN_ADDR, 3, 5));
    logged.clear();
    previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) {
        if (m.startsWith(QLatin1String("atmel update status")))
            logged.append(m);
    });
    mMain->updateAtmelFW(HEX_FILE);
    qInstallMessageHandler(previous);
    QVERIFY(logged.isEmpty());

    // A new start: the product's own link again, which answers 5 at once.
    restoreProduct();
    mMain.reset(new DravikMain);
    link()->setI2CData(SimBoard::BTN_BUS, SimBoard::BTN_ADDR);
    mMain->setAtmelUpdatePause(0);
    // This is the check itself: QtTest fails a test when an expected message doesn't arrive.
    QTest::ignoreMessage(QtCriticalMsg, "atmel update status = 5");
    mMain->updateAtmelFW(HEX_FILE);
}

// Records may carry more than one packet's worth: each 16 bytes become a
// packet of their own, with its own checksum, never one packet labelled 16
// that carries more.
void TestAtmelFirmware::longRecordsAreSplit()
{
    // The records hold 32 + 4 + 40 = 76 consecutive bytes, and the third starts inside a packet at
    // 0x24. That makes four full packets and a fifth with 12 data bytes and four 0xFF.
    QVERIFY(mSim->writeFile(HEX_FILE, record(0x00, 32, 0) + record(0x20, 4, 32) + record(0x24, 40, 36) + END_RECORD));
    link()->setHexFilePath(HEX_FILE);
    link()->createFirmwarePackets();
    const QVector<ATMEL_CTRL::bootPacket_struct> made = link()->firmwarePackets();
    QCOMPARE(made.size(), 5);
    for (int i = 0; i < made.size(); ++i) {
        ATMEL_CTRL::bootPacket_struct p = made.at(i);
        QCOMPARE(int(p.address), i * 16);
        QCOMPARE(int(p.byteCount), 16);
        QCOMPARE(p.data.size(), 16);
        // In the last packet, b = 11 gives 64 + 11 = 75, the final data byte; from b = 12 on the
        // filler is expected.
        for (int b = 0; b < 16; ++b)
            QCOMPARE(int(p.data.at(b)), i * 16 + b < 76 ? i * 16 + b : 0xFF);
        QCOMPARE(p.checksum, atmelControllerBase::generateChecksum(&p));
    }
}

void TestAtmelFirmware::badFileSendsNothing_data()
{
    QTest::addColumn<QByteArray>("bad");
    QByteArray checksum = record(0x10, 16, 16);
    // The line ends in a newline, so size() - 2 is the last checksum digit. Swapping it between
    // '0' and another value always changes it.
    checksum[checksum.size() - 2] = checksum.at(checksum.size() - 2) == '0' ? '1' : '0';
    QTest::newRow("wrong record checksum") << checksum;
    QByteArray shortRecord = record(0x10, 16, 16);
    // Data digits start at index 9, after the colon, count, address and type. Removing four digits
    // takes away two bytes while the count still says 16.
    shortRecord.remove(20, 4);
    QTest::newRow("record shorter than its count") << shortRecord;
    // The zeros split byte 0x15 into 0x10, 0x00 and 0x05, which leaves the sum unchanged, so only
    // the length gives this record away.
    QTest::newRow("record longer than its count") << QByteArray(record(0x10, 16, 16)).insert(20, "0000");
    QByteArray notHex = record(0x10, 16, 16);
    notHex[12] = 'G';
    QTest::newRow("not hexadecimal") << notHex;
    QTest::newRow("no colon") << record(0x10, 16, 16).mid(1);
    // 0xBF0 + 32 = 0xC10, beyond 0xC00, although the record starts below it.
    QTest::newRow("runs past the end address") << record(0xBF0, 32, 16);
}

void TestAtmelFirmware::badFileSendsNothing()
{
    QFETCH(QByteArray, bad);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("HEX record")));
    // A good record comes first, so the test also shows that packets already made from it are
    // dropped when a later record is bad.
    QVERIFY(mSim->writeFile(HEX_FILE, record(0x00, 16, 0) + bad + END_RECORD));
    // 77 is a marker: if it is still there afterwards, the register wasn't written.
    QVERIFY(SimBoard::setRegister(SimBoard::BTN_BUS, SimBoard::BTN_ADDR, 11, 77));
    QVERIFY(SimBoard::setRegister(SimBoard::BTN_BUS, SimBoard::BTN_ADDR, 13, 77));
    QCOMPARE(link()->atmelControllerBase::upgradeFirmware(HEX_FILE), 9);
    QVERIFY(link()->firmwarePackets().isEmpty());
    // Neither the failure-test register nor the packet register was written.
    QCOMPARE(SimBoard::registerValue(SimBoard::BTN_BUS, SimBoard::BTN_ADDR, 11), 77);
    QCOMPARE(SimBoard::registerValue(SimBoard::BTN_BUS, SimBoard::BTN_ADDR, 13), 77);
    QVERIFY(QFile::exists(mSim->path(HEX_FILE)));
}

// The bootloader reports a checksum error for the first group: the group
// goes again, is accepted, and the update goes on to the end.
void TestAtmelFirmware::checksumResendThenSuccess()
{
    QByteArray hex;
    for (int i = 0; i < 8; ++i)
        hex += record(i * 16, 16, i);
    QVERIFY(mSim->writeFile(HEX_FILE, hex + END_RECORD));
    QVERIFY(SimBoard::setRegister(SimBoard::BTN_BUS, SimBoard::BTN_ADDR, 3, 6));
    // Successive reads of the register take these values in turn: 6 rejects the first group, then
    // 5 accepts it on the resend and 5 accepts the second group.
    QVERIFY(SimBoard::writeText(SimI2CBus::registerPath(SimBoard::BTN_BUS, SimBoard::BTN_ADDR, 3), "6 5 5"));
    // Messages must match in full, including the double space. A group is four packets, so the
    // resend covers 0 - 3 of the eight.
    QTest::ignoreMessage(QtDebugMsg, "RESEND ATTEMPT  1");
    QTest::ignoreMessage(QtDebugMsg, "SENDING PACKETS  0 - 3");
    QCOMPARE(link()->atmelControllerBase::upgradeFirmware(HEX_FILE), 5);
    // Three status reads: the two groups and the resent one.
    QCOMPARE(SimBoard::registerValue(SimBoard::BTN_BUS, SimBoard::BTN_ADDR, 3), 5);
}

void TestAtmelFirmware::versionCheckReadsSixteenBits()
{
    QSignalSpy asked(link(), &atmelControllerBase::updateAtmelFW);
    // Register 2 alone reads 16, the expected version; with register 3 the
    // version is 16 * 256 + 1.
    QVERIFY(SimBoard::setRegister(SimBoard::BTN_BUS, SimBoard::BTN_ADDR, 2, 16));
    QVERIFY(SimBoard::setRegister(SimBoard::BTN_BUS, SimBoard::BTN_ADDR, 3, 1));
    link()->checkAtmelFWVersionMatchesProject();
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.first().first().toString(), atmelController::getAtmelFWUpdateFilePath());
    // Now 0 * 256 + 16 = 16 matches the expected version, so the signal count must stay at 1.
    QVERIFY(SimBoard::setRegister(SimBoard::BTN_BUS, SimBoard::BTN_ADDR, 2, 0));
    QVERIFY(SimBoard::setRegister(SimBoard::BTN_BUS, SimBoard::BTN_ADDR, 3, 16));
    link()->checkAtmelFWVersionMatchesProject();
    QCOMPARE(asked.count(), 1);
}

// The writes to the two lines' sysfs files, in the order the kernel saw
// them closed: one inotify queue over both folders keeps that order.
void TestAtmelFirmware::bootLineSequence()
{
    // Must come first: the calibration data supplies the two lines, boot at index 0 and reset at
    // index 1.
    QVERIFY(link()->setCalData(mMain->calibration()));
    const QVector<GPIO_CTRL::tGPIO> &lines = link()->buttonBoardGPIOs();
    QCOMPARE(lines.size(), 2);
    const QStringList names { QStringLiteral("boot"), QStringLiteral("reset") };
    // Non-blocking, so that reading an empty queue returns -1 and ends the loop in written()
    // instead of hanging the test.
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(fd >= 0);
    QMap<int, QString> watches;
    for (int i = 0; i < 2; ++i) {
        const QString dir = mSim->path(QStringLiteral("/sys/class/gpio/gpio%1").arg(lines.at(i).number));
        QVERIFY(QDir().mkpath(dir));
        // The folder must exist before it can be watched. IN_CLOSE_WRITE reports a file once its
        // writer closes it, and the watch number later tells which line it belongs to.
        watches.insert(::inotify_add_watch(fd, QFile::encodeName(dir).constData(), IN_CLOSE_WRITE), names.at(i));
    }
    auto written = [&]() {
        QStringList seen;
        char buffer[8192];
        ssize_t n;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0) {
            // Events vary in length: each header is followed by event->len bytes of name, padded
            // with zeros, so the step has to add both.
            for (char *p = buffer; p < buffer + n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(p);
                seen << watches.value(event->wd) + QLatin1Char('/') + QString::fromLatin1(event->name);
                p += sizeof(inotify_event) + event->len;
            }
        }
        return seen;
    };
    // Empties the queue, so that the first comparison sees only what enterBootloaderMode writes.
    written();
    auto value = [&](int line, const char *attribute) {
        return mSim->readFile(QStringLiteral("/sys/class/gpio/gpio%1/%2").arg(lines.at(line).number).arg(attribute)).trimmed();
    };

    link()->enterBootloaderMode();
    // Boot is driven to 1 before reset is touched, so its level is already set when reset is let
    // go. The second reset/direction write turns that line back to an input, while its value file
    // keeps the 0.
    QCOMPARE(written(), (QStringList { "boot/direction", "boot/value", "reset/direction", "reset/value",
                                       "reset/direction" }));
    QCOMPARE(value(0, "direction"), QByteArray("out"));
    QCOMPARE(value(0, "value"), QByteArray("1"));
    QCOMPARE(value(1, "direction"), QByteArray("in"));
    QCOMPARE(value(1, "value"), QByteArray("0"));

    link()->exitBootloaderMode();
    // Boot is released by its direction alone, without a value write, and again before the reset
    // pulse.
    QCOMPARE(written(), (QStringList { "boot/direction", "reset/direction", "reset/value", "reset/direction" }));
    QCOMPARE(value(0, "direction"), QByteArray("in"));
    QCOMPARE(value(1, "direction"), QByteArray("in"));
    QCOMPARE(value(1, "value"), QByteArray("0"));
    ::close(fd);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestAtmelFirmware)
#include "tst_atmelfirmware.moc"
