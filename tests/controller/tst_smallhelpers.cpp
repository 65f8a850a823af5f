/*
 * Runs the controller's small helper classes against a simulated unit: the EEPROM string writer,
 * the numbering of picture and video files, the JSON record of a file and the button event
 * decoder. Tests that need the unit's hardware or folders make a TestSim, and the helpers then
 * work on plain files below its root, which the tests fill and read back directly. Most tests are
 * table driven: a _data slot fills the rows, and Qt Test runs the slot of the same name once for
 * each. The last test moves its object to a second thread, which must have ended before the object
 * is deleted.
 */
#include "DravikMain.h"
#include "EEPROMHandler.h"
#include "FileHelper.h"
#include "Fyldex.h"
#include "JSONFile.h"
#include "RKButtons.h"
#include "SimI2CBus.h"
#include "TestSim.h"
#include "ValdGPIO.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

class TestSmallHelpers : public QObject
{
    Q_OBJECT
private slots:
    void eepromWritesOnlyChanges_data();
    void eepromWritesOnlyChanges();
    void eepromShortReadRewrites();
    void lastFileNumber_data();
    void lastFileNumber();
    void sdCardAndFolders();
    void fileLocations_data();
    void fileLocations();
    void jsonFileRecord_data();
    void jsonFileRecord();
    void rkButtonEvents_data();
    void rkButtonEvents();
    void rkButtonsLoopReadsLines();
};

namespace {

constexpr int EEPROM_BUS = 3;

// Reads the registers from the simulated bus without going through EEPROMHandler, so a test sees
// what is on the chip and not what the handler says about it.
QByteArray stored(int length)
{
    QByteArray data;
    for (int i = 0; i < length; ++i)
        data.append(static_cast<char>(SimI2CBus::readByte(EEPROM_BUS, EEPROMHandler::ADDRESS, i)));
    return data;
}

// The cast through unsigned char keeps bytes above 0x7f positive: where char is signed, 0xc3 would
// otherwise be passed on as -61.
void store(const QByteArray &data)
{
    QDir().mkpath(SimI2CBus::devicePath(EEPROM_BUS, EEPROMHandler::ADDRESS));
    for (int i = 0; i < data.size(); ++i)
        SimI2CBus::writeByte(EEPROM_BUS, EEPROMHandler::ADDRESS, i, static_cast<unsigned char>(data.at(i)));
}

}

void TestSmallHelpers::eepromWritesOnlyChanges_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<bool>("written");
    QTest::newRow("same") << QByteArray("VALD:1234") << "VALD:1234" << false;
    QTest::newRow("changed") << QByteArray("VALD:1234") << "VALD:9876" << true;
    QTest::newRow("longer") << QByteArray("VALD") << "VALD:5" << true;
    // Zero bytes to compare count as a match, so an empty name leaves "VALD" on the chip.
    QTest::newRow("empty matches") << QByteArray("VALD") << "" << false;
    // The last letter takes two bytes in UTF-8: 8 characters, 9 bytes. Lengths must therefore be
    // taken from the encoded text, not from the QString.
    QTest::newRow("utf-8") << QByteArray("x") << QString::fromUtf8("Kamera-\xc3\xa4") << true;
}

void TestSmallHelpers::eepromWritesOnlyChanges()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, ssid);
    QFETCH(bool, written);
    TestSim sim;
    store(before);
    // The default constructor has to pick the same bus as EEPROM_BUS, because the bytes are stored
    // and checked there.
    EEPROMHandler eeprom;
    // This is also the check of the branch taken: Qt Test fails the test if the message does not
    // come. The text must match exactly, with the space at the end.
    QTest::ignoreMessage(QtDebugMsg, written ? "writing ssid to the eeprom" : "SSID matches the EEPROM. no action taken ");
    eeprom.updateEEPROM(ssid);
    QCOMPARE(stored(ssid.toUtf8().size()), ssid.toUtf8());
    // Nothing beyond the string is touched.
    QCOMPARE(stored(before.size()).mid(ssid.toUtf8().size()), before.mid(ssid.toUtf8().size()));
}

void TestSmallHelpers::eepromShortReadRewrites()
{
    TestSim sim;
    store("ABCDEF");
    EEPROMHandler eeprom(EEPROM_BUS);
    QFile::remove(SimI2CBus::registerPath(EEPROM_BUS, EEPROMHandler::ADDRESS, 3));
    // The second argument is the end and not a length: 1 to 5 covers registers 1, 2, 3 and 4. The
    // missing register 3 reads as 0 and does not end the read. The explicit size 4 keeps the
    // literal from being cut at that zero byte.
    QCOMPARE(eeprom.readEEPROM(1, 5), QByteArray("BC\0E", 4));
    // A failing chip: the read stops at once and the string is written again.
    sim.writeFile(SimI2CBus::devicePath(EEPROM_BUS, EEPROMHandler::ADDRESS).mid(sim.root().size()) + "/error", "-5");
    QCOMPARE(eeprom.readEEPROM(0, 6), QByteArray());
    // The chip still holds the same string, but the empty read cannot match it, so the handler
    // takes the writing branch.
    QTest::ignoreMessage(QtDebugMsg, "writing ssid to the eeprom");
    eeprom.updateEEPROM(QByteArray("ABCDEF"));
}

void TestSmallHelpers::lastFileNumber_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<int>("number");
    // The number stands at the start of the name and may be followed by an underscore: "0012_"
    // gives 12, while "DCF_0001" starts with letters and gives 0.
    QTest::newRow("jpg and png") << QStringList{ "0007.jpg", "0012_.png" } << 12;
    QTest::newRow("DCF names are no numbers") << QStringList{ "DCF_0001.jpg" } << 0;
    QTest::newRow("last that reads as a number") << QStringList{ "0003.jpg", "zz.png" } << 3;
    QTest::newRow("case ignored in the order") << QStringList{ "0009.JPG", "0004.jpg", "0002.PNG" } << 4;
    QTest::newRow("other files ignored") << QStringList{ "0005.jpg", "0099.avi", "0100.thumb" } << 5;
    QTest::newRow("empty") << QStringList() << 0;
}

void TestSmallHelpers::lastFileNumber()
{
    QFETCH(QStringList, files);
    QTemporaryDir dir;
    // The temporary QFile creates an empty file and closes it at the end of the statement; only
    // the names matter here.
    for (const QString &f : files)
        QFile(dir.filePath(f)).open(QIODevice::WriteOnly);
    TestSim sim;
    DravikMain main;
    FileHelper helper(main);
    QTEST(helper.getLastFileNum(dir.path()), "number");
}

void TestSmallHelpers::sdCardAndFolders()
{
    TestSim sim;
    QVERIFY(!FileHelper::isSDCardConnected());
    // An empty file in place of the device node is enough for the card to count as connected.
    sim.writeFile(QStringLiteral("/dev/mmcblk0"), "");
    QVERIFY(FileHelper::isSDCardConnected());
    DravikMain main;
    FileHelper helper(main);
    helper.createFolder(sim.path(QStringLiteral("/mnt/sdcard/DCIM/100VALDC")));
    QVERIFY(QFileInfo(sim.path(QStringLiteral("/mnt/sdcard/DCIM/100VALDC"))).isDir());
    // A folder that does not exist gives 0, the same as an empty one.
    QCOMPARE(helper.getLastFileNum(sim.path(QStringLiteral("/mnt/nothing"))), 0);
}

void TestSmallHelpers::fileLocations_data()
{
    QTest::addColumn<bool>("card");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("picture");
    // Both captures draw from one sequence: the video is asked for first and takes 1, the picture
    // takes 2.
    QTest::newRow("card, empty") << true << QStringList()
                                 << "/mnt/sdcard/DCIM/100VALDC/DCF_0001.avi"
                                 << "/mnt/sdcard/DCIM/100VALDC/DCF_0002.png";
    // Only the folder in use counts: 7 on the card leads to 8 and 9, and the 20 in internal memory
    // has no effect.
    QTest::newRow("card, photos taken")
            << true << QStringList { "/mnt/sdcard/DCIM/100VALDC/DCF_0007.jpg", "/mnt/mmc/DCIM/100VALDC/DCF_0020.jpg" }
            << "/mnt/sdcard/DCIM/100VALDC/DCF_0008.avi" << "/mnt/sdcard/DCIM/100VALDC/DCF_0009.png";
    // Without the device node the file in the card's folder is ignored, and 20 in internal memory
    // leads to 21 and 22.
    QTest::newRow("no card: internal memory")
            << false << QStringList { "/mnt/sdcard/DCIM/100VALDC/DCF_0007.jpg", "/mnt/mmc/DCIM/100VALDC/DCF_0020.jpg" }
            << "/mnt/mmc/DCIM/100VALDC/DCF_0021.avi" << "/mnt/mmc/DCIM/100VALDC/DCF_0022.png";
}

// Each answer names the next free file and writes none; a number given to one
// capture is not given to the next, though its file is not there yet.
void TestSmallHelpers::fileLocations()
{
    QFETCH(bool, card);
    QFETCH(QStringList, existing);
    TestSim sim;
    // These settings are static, and the expected paths are built on them, so they are set before
    // the helper is asked for a location.
    Fyldex::init(QStringLiteral("VALDC"), QStringLiteral("/mnt/mmc/DCIM/"), QStringLiteral("mmcblk2"),
                 QStringLiteral("/mnt/sdcard/DCIM/"), QStringLiteral("mmcblk0"), QStringLiteral("/mnt/usb/DCIM/"),
                 QStringLiteral("sda"));
    if (card)
        QVERIFY(sim.writeFile(QStringLiteral("/dev/mmcblk0"), ""));
    for (const QString &file : existing)
        QVERIFY(sim.writeFile(file, "x"));
    DravikMain main;
    FileHelper helper(main);
    QFETCH(QString, video);
    QFETCH(QString, picture);
    QCOMPARE(helper.getVideoLocation(), sim.path(video));
    QCOMPARE(helper.getPictureLocation(), sim.path(picture));
    QVERIFY(!QFile::exists(sim.path(video)));
}

void TestSmallHelpers::jsonFileRecord_data()
{
    QTest::addColumn<unsigned>("size");
    QTest::addColumn<QString>("text");
    QTest::newRow("255") << 255u << "0xff";
    QTest::newRow("0") << 0u << "0x0";
    // The largest 32-bit value: it must stay unsigned all the way to the text.
    QTest::newRow("large") << 4294967295u << "0xffffffff";
}

void TestSmallHelpers::jsonFileRecord()
{
    QFETCH(unsigned, size);
    QFETCH(QString, text);
    const JSONFile record(QStringLiteral("2026-01-29"), QStringLiteral("14:05:09"), VALD_MQTT::eFILE_TYPE(16),
                          QStringLiteral("DCF_0001.jpg"), size);
    const QJsonObject o = record.getJsonValue().toObject();
    // QJsonObject keeps its keys sorted, so the expected list is alphabetical.
    QCOMPARE(o.keys(), (QStringList{ "filename", "moddate", "modtime", "size", "type" }));
    QCOMPARE(o.value("size").toString(), text);
    QCOMPARE(o.value("type").toInt(), 16);
    QCOMPARE(QJsonDocument::fromJson(record.getByteArray()).object(), o);
    QVERIFY(record.getByteArray().contains("\n    \"filename\": \"DCF_0001.jpg\""));
    // A size given as text goes into the record as it is, without the conversion to hex.
    const JSONFile named(QStringLiteral("d"), QStringLiteral("t"), VALD_MQTT::eFILE_TYPE(128), QStringLiteral("f"),
                         QStringLiteral("12 kB"));
    QCOMPARE(named.getJsonValue().toObject().value("size").toString(), QStringLiteral("12 kB"));
}

void TestSmallHelpers::rkButtonEvents_data()
{
    // How many samples in a row read 0 before a single 1 ends the press.
    QTest::addColumn<int>("held");
    QTest::addColumn<QList<int>>("events");
    QTest::newRow("bounce") << 7 << QList<int>{};
    // The eighth sample reports the press, but a release right after it reports nothing; from nine
    // samples on the release is reported too.
    QTest::newRow("press only") << 8 << QList<int>{ RK_BUTTONS::PRESSED };
    QTest::newRow("short") << 9 << QList<int>{ RK_BUTTONS::PRESSED, RK_BUTTONS::SHORT_RELEASE };
    QTest::newRow("longest short") << 59 << QList<int>{ RK_BUTTONS::PRESSED, RK_BUTTONS::SHORT_RELEASE };
    // Sample 60 is the border: HELD_60 comes while the button is still down, and the release then
    // counts as long.
    QTest::newRow("long") << 60 << QList<int>{ RK_BUTTONS::PRESSED, RK_BUTTONS::HELD_60, RK_BUTTONS::LONG_RELEASE };
    QTest::newRow("held 700") << 800
                              << QList<int>{ RK_BUTTONS::PRESSED, RK_BUTTONS::HELD_60, RK_BUTTONS::HELD_300,
                                             RK_BUTTONS::HELD_700, RK_BUTTONS::LONG_RELEASE };
}

void TestSmallHelpers::rkButtonEvents()
{
    QFETCH(int, held);
    QFETCH(QList<int>, events);
    RKButtons keys;
    QSignalSpy spy(&keys, &RKButtons::buttonPressed);
    RK_BUTTONS::tRKButton key;
    key.handle = 4;
    for (int i = 0; i < held; ++i)
        keys.sample(key, 0);
    keys.sample(key, 1);
    QList<int> seen;
    for (const QList<QVariant> &e : spy) {
        QCOMPARE(e.at(0).toInt(), 4);
        seen.append(e.at(1).value<RK_BUTTONS::eBUTTON_EVENT>());
    }
    QCOMPARE(seen, events);
    // The release clears the counter, so the next press starts from 0.
    QCOMPARE(key.count, 0);
}

void TestSmallHelpers::rkButtonsLoopReadsLines()
{
    TestSim sim;
    RKButtons *keys = new RKButtons;
    keys->addButton(1, QStringLiteral("GPIO4_C2"), RK_BUTTONS::ACTIVE_LOW);
    const int line = ValdGPIO::numberOf(QStringLiteral("GPIO4_C2"));
    QCOMPARE(sim.readFile(QStringLiteral("/sys/class/gpio/gpio%1/active_low").arg(line)).trimmed(), QByteArray("1"));
    // 0 is the level that counts as pressed; it is set before the thread starts, so the loop finds
    // the button down from its first poll.
    sim.writeFile(QStringLiteral("/sys/class/gpio/gpio%1/value").arg(line), "0");
    QThread thread;
    keys->moveToThread(&thread);
    connect(&thread, &QThread::started, keys, &RKButtons::processGPIOs);
    QSignalSpy spy(keys, &RKButtons::buttonPressed);
    thread.start();
    QTRY_VERIFY(!spy.isEmpty());
    // The interruption request ends the polling loop and quit() ends the thread's event loop.
    thread.requestInterruption();
    thread.quit();
    QVERIFY(thread.wait(5000));
    QCOMPARE(spy.first().at(1).value<RK_BUTTONS::eBUTTON_EVENT>(), RK_BUTTONS::PRESSED);
    delete keys;
}

QTEST_GUILESS_MAIN(TestSmallHelpers)
#include "tst_smallhelpers.moc"
