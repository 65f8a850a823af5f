/*
 * Exercises the accessory handler by calling its connection slots directly and checking the device
 * code it settles on, the signals it causes and the levels of two select lines. Each test row gets
 * its own simulation and main object from init(), and cleanup() tears them down in reverse order.
 * The event tests translate small integers into slot calls through feed(), so a data table can
 * spell out a whole plug and unplug sequence. Signal spies gather the results, partly from the
 * handler itself and partly from the imager handler and the project main object, whose signals may
 * arrive later and are therefore waited for.
 */
#include "CmdOptions.h"
#include "DeviceHandler.h"
#include "DravikMain.h"
#include "ImagerHandler.h"
#include "Persistence.h"
#include "ProjectMain.h"
#include "ReelHandler.h"
#include "TestSim.h"
#include "ValdGPIO.h"

#include <QtTest>

#include <memory>

using namespace DEVICE_HDLR;

// The data tables carry event sequences and expected signal values in this type, and addColumn()
// and QFETCH() accept only types known to the metatype system.
Q_DECLARE_METATYPE(QVector<int>)

namespace {

// Unscoped on purpose of use: the values convert to int implicitly and so fit into the
// QVector<int> columns that feed() later reads back.
enum eInput { CAMERA_IN, CAMERA_OUT, LOCATOR_ON, LOCATOR_OFF, REEL_UP, REEL_DOWN };

// Builds a node list from pairs of device path and connected flag. The order of the pairs is kept,
// which matters because the handler is expected to look at the first node alone.
VideoNamespace::VideoNodeList nodes(std::initializer_list<std::pair<const char *, bool>> list)
{
    VideoNamespace::VideoNodeList l;
    for (const auto &n : list)
        l.nodes.append(VideoNamespace::VideoNode(QString::fromLatin1(n.first), n.second));
    return l;
}

}

// The accessory handler of a main object that is not started: the handler
// stays in this thread, so each event is handled when its slot returns, and
// what it asks of the main thread follows at the next turn of the loop.
class TestDeviceHandler : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs init() before and cleanup() after each data row, so no accessory or pending plug
    // carries over from one row to the next.
    void init();
    void cleanup();
    void recordsOfEachAccessory_data();
    void recordsOfEachAccessory();
    void accessoryEvents_data();
    void accessoryEvents();
    void onlyTheFirstNodeCounts_data();
    void onlyTheFirstNodeCounts();
    void reportsEveryTick();
    void selectLinesKeepTheirLevels();

private:
    void feed(int input);

    // Declared before mMain, so that even without cleanup() the main object would be destroyed
    // first.
    std::unique_ptr<TestSim> mSim;
    std::unique_ptr<DravikMain> mMain;
    // Obtained from the main object and never deleted here; usable only between init() and
    // cleanup().
    DeviceHandler *mDev = nullptr;
};

void TestDeviceHandler::init()
{
    // The simulation comes first, so that it covers the whole lifetime of the main object.
    mSim.reset(new TestSim);
    CmdOptions::reset();
    mMain.reset(new DravikMain);
    // The main object is not started, so persistence is initialised by hand; accessoryEvents()
    // stores its Up-Is-Up setting there.
    mMain->persistence()->init();
    mDev = mMain->projectMain()->deviceHandler();
}

void TestDeviceHandler::cleanup()
{
    // Reverse order of init(): the main object must be gone before the simulation it runs in.
    mMain.reset();
    mSim.reset();
}

// Turns one table entry into the matching slot call. Both camera inputs name the same node and
// differ only in its flag, so an unplug is a list that still holds the node, marked as not
// connected. A value outside the enum does nothing.
void TestDeviceHandler::feed(int input)
{
    switch (input) {
    case CAMERA_IN: mDev->handleUsbConnectionStatus(nodes({ { "/dev/video0", true } })); break;
    case CAMERA_OUT: mDev->handleUsbConnectionStatus(nodes({ { "/dev/video0", false } })); break;
    case LOCATOR_ON: mDev->handleSonakConnectionStatus(true); break;
    case LOCATOR_OFF: mDev->handleSonakConnectionStatus(false); break;
    case REEL_UP: mDev->handleReelDin9ConnectionStatus(true); break;
    case REEL_DOWN: mDev->handleReelDin9ConnectionStatus(false); break;
    }
}

void TestDeviceHandler::recordsOfEachAccessory_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("uiu");
    QTest::addColumn<int>("numCam");
    QTest::addColumn<int>("hres");
    QTest::addColumn<int>("vres");
    // Code -1 stands for no accessory, yet its record still has a resolution, 1280 by 720, the
    // same as for the camera module and the locator.
    QTest::newRow("none") << -1 << false << 0 << 1280 << 720;
    QTest::newRow("camera module") << 6 << true << 1 << 1280 << 720;
    QTest::newRow("locator") << 7 << false << 0 << 1280 << 720;
    QTest::newRow("wired reel") << 8 << false << 1 << 1920 << 1080;
}

void TestDeviceHandler::recordsOfEachAccessory()
{
    QFETCH(int, code);
    QFETCH(bool, uiu);
    QFETCH(int, numCam);
    QFETCH(int, hres);
    QFETCH(int, vres);
    // Called on the class with the code alone, so the record is checked without any event having
    // been fed.
    const DK_TYPES::tDBusImagerData d = DeviceHandler::imagerRecord(code);
    QCOMPARE(d.currCam, code);
    QCOMPARE(d.uiu, uiu);
    QCOMPARE(d.numCam, numCam);
    QCOMPARE(d.hres, hres);
    QCOMPARE(d.vres, vres);
    // These fields are expected to be zero for every code, including -1.
    for (int zero : { d.nReg, d.fw, d.status, d.fmt, d.minLED, d.maxLED, d.color })
        QCOMPARE(zero, 0);
}

// Each row feeds its inputs in order and then compares the final code and the complete signal
// sequences, so an empty vector means that no such signal may appear. For "camera again", with 1
// stored, plugging gives 1, unplugging 0 and plugging again 1, ending at code 6 with the
// temperature cleared once, by the removal.
void TestDeviceHandler::accessoryEvents_data()
{
    QTest::addColumn<QVector<int>>("inputs");
    // Written to persistence before the first input. The camera module takes this value over when
    // attached, whereas the locator sets 0 whatever is stored.
    QTest::addColumn<int>("storedUpIsUp");
    QTest::addColumn<int>("code");
    QTest::addColumn<QVector<int>>("upIsUp");    // what Up-Is-Up was set to, in order (1 on, 0 off)
    QTest::addColumn<QVector<int>>("reelVideo"); // wired-reel video switched on (1) or off (0)
    // Counts only the play requests whose argument is false.
    QTest::addColumn<int>("locatorPauses");
    QTest::addColumn<int>("tempCleared");
    // 0 leaves the link state untouched; 3 and 4 are reached by sending a Wi-Fi event before the
    // inputs.
    QTest::addColumn<int>("reelWifi"); // the reel link's Wi-Fi state meanwhile
    using V = QVector<int>;
    QTest::newRow("camera, stored Up-Is-Up on") << V { CAMERA_IN } << 1 << 6 << V { 1 } << V {} << 0 << 0 << 0;
    QTest::newRow("camera, stored Up-Is-Up off") << V { CAMERA_IN } << 0 << 6 << V { 0 } << V {} << 0 << 0 << 0;
    QTest::newRow("camera unplugged") << V { CAMERA_IN, CAMERA_OUT } << 1 << -1 << V { 1, 0 } << V {} << 0 << 1 << 0;
    QTest::newRow("camera again") << V { CAMERA_IN, CAMERA_OUT, CAMERA_IN } << 1 << 6 << V { 1, 0, 1 } << V {} << 0
                                  << 1 << 0;
    QTest::newRow("locator attached") << V { LOCATOR_ON } << 1 << 7 << V { 0 } << V {} << 0 << 0 << 0;
    // The locator holds the connector throughout, so neither the camera's coming and going nor the
    // reel causes a signal, and the code stays 7.
    QTest::newRow("locator ignores the camera") << V { LOCATOR_ON, CAMERA_IN, CAMERA_OUT, REEL_UP } << 1 << 7
                                                << V { 0 } << V {} << 0 << 0 << 0;
    QTest::newRow("locator detached") << V { LOCATOR_ON, LOCATOR_OFF } << 1 << -1 << V { 0 } << V {} << 1 << 0 << 0;
    QTest::newRow("wired reel") << V { REEL_UP } << 1 << 8 << V {} << V { 1 } << 0 << 0 << 0;
    // The repeated report must not switch the video on a second time, and the locator has to wait
    // because the reel still holds the connector.
    QTest::newRow("wired reel twice") << V { REEL_UP, REEL_UP, LOCATOR_ON } << 1 << 8 << V {} << V { 1 } << 0 << 0 << 0;
    // Attaching the reel leaves Up-Is-Up alone; only its removal sets it to 0.
    QTest::newRow("wired reel gone") << V { REEL_UP, REEL_DOWN } << 1 << -1 << V { 0 } << V { 1, 0 } << 0 << 1 << 0;
    QTest::newRow("removal without accessory") << V { CAMERA_OUT, LOCATOR_OFF, REEL_DOWN } << 1 << -1 << V {}
                                               << V {} << 0 << 0 << 0;
    // The sources report on their own: an accessory reported while another
    // still holds the connector is taken once that one is reported gone,
    // the one plugged last when several are.
    QTest::newRow("camera reported before the wired reel's removal") << V { REEL_UP, CAMERA_IN, REEL_DOWN } << 1 << 6
                                                                    << V { 0, 1 } << V { 1, 0 } << 0 << 1 << 0;
    // The two zeros have different causes: the first comes from the reel's removal, the second
    // from taking the waiting locator.
    QTest::newRow("locator reported before the wired reel's removal") << V { REEL_UP, LOCATOR_ON, REEL_DOWN } << 1
                                                                     << 7 << V { 0, 0 } << V { 1, 0 } << 0 << 1 << 0;
    // The first 0 is set by the locator, the second is the stored value applied for the camera.
    // Up-Is-Up is not set in between, since the locator's removal does not touch it.
    QTest::newRow("camera reported before the locator's removal") << V { LOCATOR_ON, CAMERA_IN, LOCATOR_OFF } << 0
                                                                 << 6 << V { 0, 0 } << V {} << 1 << 0 << 0;
    QTest::newRow("wired reel reported before the camera's removal") << V { CAMERA_IN, REEL_UP, CAMERA_OUT } << 1 << 8
                                                                    << V { 1, 0 } << V { 1 } << 0 << 1 << 0;
    // The camera is reported, then the locator, then the camera again with an unchanged list.
    // Counting that repetition as a new plug would make the camera the newest and end at 6 instead
    // of 7.
    QTest::newRow("the newest plug, a repeated node list not counted")
            << V { REEL_UP, CAMERA_IN, LOCATOR_ON, CAMERA_IN, REEL_DOWN } << 1 << 7 << V { 0, 0 } << V { 1, 0 } << 0
            << 1 << 0;
    // A waiting accessory that is unplugged must be forgotten, otherwise the locator's removal
    // would bring up code 6 for a camera that is gone.
    QTest::newRow("camera came and went while the locator held") << V { LOCATOR_ON, CAMERA_IN, CAMERA_OUT, LOCATOR_OFF }
                                                                 << 1 << -1 << V { 0 } << V {} << 1 << 0 << 0;
    // Removal leaves Up-Is-Up alone while the reel's Wi-Fi link serves it:
    // after the camera module only when MQTT is connected (4), after the
    // wired reel also when the link is merely up (3).
    QTest::newRow("camera unplugged, reel Wi-Fi up") << V { CAMERA_IN, CAMERA_OUT } << 1 << -1 << V { 1, 0 } << V {}
                                                     << 0 << 1 << 3;
    QTest::newRow("camera unplugged, reel MQTT connected") << V { CAMERA_IN, CAMERA_OUT } << 1 << -1 << V { 1 }
                                                           << V {} << 0 << 1 << 4;
    // State 3 is already enough to suppress the 0 here, whereas the camera row with the same state
    // still expects it.
    QTest::newRow("wired reel gone, reel Wi-Fi up") << V { REEL_UP, REEL_DOWN } << 1 << -1 << V {} << V { 1, 0 } << 0
                                                    << 1 << 3;
    QTest::newRow("wired reel gone, reel MQTT connected") << V { REEL_UP, REEL_DOWN } << 1 << -1 << V {}
                                                          << V { 1, 0 } << 0 << 1 << 4;
}

void TestDeviceHandler::accessoryEvents()
{
    QFETCH(QVector<int>, inputs);
    QFETCH(int, storedUpIsUp);
    QFETCH(int, code);
    QFETCH(QVector<int>, upIsUp);
    QFETCH(QVector<int>, reelVideo);
    QFETCH(int, locatorPauses);
    QFETCH(int, tempCleared);
    QFETCH(int, reelWifi);
    // Has to precede the inputs, because attaching the camera module applies the stored value.
    mMain->persistence()->setUiUEnabled(storedUpIsUp);
    if (reelWifi != 0) {
        ReelHandler *reel = mMain->projectMain()->reelHandler();
        // Any non-zero value other than 4 selects the plain Wi-Fi event; the comparison below
        // catches a row whose number does not fit the state reached.
        const MORV_REEL::eREEL_WIFI_EVENT event = reelWifi == 4 ? MORV_REEL::WIFI_EVENT_MQTT_CONNECTED
                                                                : MORV_REEL::WIFI_EVENT_WIFI_CONNECTED;
        // The slot is called by name, so a changed name or argument type fails here at run time
        // rather than at compile time. The direct connection runs it before invokeMethod()
        // returns, which lets the state be checked next.
        QVERIFY(QMetaObject::invokeMethod(reel, "processWifiEvent", Qt::DirectConnection,
                                          Q_ARG(MORV_REEL::eREEL_WIFI_EVENT, event)));
        QCOMPARE(int(reel->getReelWifiState()), reelWifi);
    }
    // The spies are attached after the set-up, so the counts cover the inputs alone.
    QSignalSpy uiu(mMain->imagerHandler(), &ImagerHandler::updateUIUStatus);
    QSignalSpy video(mDev, &DeviceHandler::enableReelDin9Video);
    QSignalSpy play(mDev, &DeviceHandler::requestPlaySonak);
    QSignalSpy temp(mMain->projectMain(), &ProjectMainBase::currentTemp);

    for (int input : qAsConst(inputs)) {
        feed(input);
        // What the main thread carries out comes before the next event.
        QCoreApplication::processEvents();
    }
    QCOMPARE(mDev->deviceCode(), code);
    // The imager handler's signal may trail behind the inputs, hence the wait. Matching counts are
    // also what allows the loop below to index both lists.
    QTRY_COMPARE_WITH_TIMEOUT(uiu.count(), upIsUp.size(), 30000);
    for (int i = 0; i < upIsUp.size(); ++i)
        QCOMPARE(uiu.at(i).at(0).toBool(), upIsUp.at(i) == 1);
    // Emitted by the handler itself while its slot runs, so no waiting is needed.
    QCOMPARE(video.count(), reelVideo.size());
    for (int i = 0; i < reelVideo.size(); ++i)
        QCOMPARE(video.at(i).at(0).toBool(), reelVideo.at(i) == 1);
    // Requests with true ask for a measurement and can come from the periodic tick while nothing
    // is attached, so only those with false count as pauses.
    int pauses = 0;
    for (const QList<QVariant> &p : qAsConst(play))
        pauses += p.at(0).toBool() ? 0 : 1;
    QCOMPARE(pauses, locatorPauses);
    QTRY_COMPARE_WITH_TIMEOUT(temp.count(), tempCleared, 30000);
    for (const QList<QVariant> &t : qAsConst(temp))
        QCOMPARE(t.at(1).value<DK_TYPES::eTEMP_STATUS>(), DK_TYPES::TEMP_NORMAL);
}

void TestDeviceHandler::onlyTheFirstNodeCounts_data()
{
    QTest::addColumn<VideoNamespace::VideoNodeList>("list");
    QTest::addColumn<int>("code");
    QTest::newRow("first connected") << nodes({ { "/dev/video0", true }, { "/dev/video1", false } }) << 6;
    QTest::newRow("only the second connected") << nodes({ { "/dev/video0", false }, { "/dev/video1", true } }) << -1;
    QTest::newRow("empty list") << nodes({}) << -1;
}

void TestDeviceHandler::onlyTheFirstNodeCounts()
{
    QFETCH(VideoNamespace::VideoNodeList, list);
    QFETCH(int, code);
    // Starts each row from code 6, so that -1 proves the list really removed the camera and did
    // not merely fail to attach one.
    feed(CAMERA_IN);
    mDev->handleUsbConnectionStatus(list);
    QCOMPARE(mDev->deviceCode(), code);
}

void TestDeviceHandler::reportsEveryTick()
{
    QSignalSpy records(mDev, &DeviceHandler::updateImager);
    QSignalSpy play(mDev, &DeviceHandler::requestPlaySonak);
    // A short interval, so that several ticks fall well within the time limit.
    mDev->setImagerUpdateInterval(20);
    // Nothing attached: the locator service is asked to measure before each record.
    QTRY_VERIFY_WITH_TIMEOUT(records.count() >= 3, 10000);
    // The request goes out ahead of its record, so at any moment there can be more requests than
    // records but not fewer.
    QVERIFY(play.count() >= records.count());
    QCOMPARE(play.first().at(0).toBool(), true);
    QCOMPARE(records.last().at(0).value<DK_TYPES::tDBusImagerData>().currCam, -1);

    feed(LOCATOR_ON);
    // Drops what was gathered before the locator was attached; from here on a tick may still bring
    // a record but no measuring request.
    records.clear();
    play.clear();
    QTRY_VERIFY_WITH_TIMEOUT(records.count() >= 3, 10000);
    QVERIFY(play.isEmpty());
    const DK_TYPES::tDBusImagerData d = records.last().at(0).value<DK_TYPES::tDBusImagerData>();
    QCOMPARE(d.currCam, 7);
    QCOMPARE(d.numCam, 0);
}

void TestDeviceHandler::selectLinesKeepTheirLevels()
{
    // Looks up the line number by name and reads the value file in the simulated sysfs; trimmed()
    // removes the line end so that the text compares as a bare digit.
    const auto level = [this](const char *name) {
        const int number = ValdGPIO::numberOf(QString::fromLatin1(name));
        return mSim->readFile(QStringLiteral("/sys/class/gpio/gpio%1/value").arg(number)).trimmed();
    };
    // Checked after every step, so a level that changes on attaching one accessory and is restored
    // on its removal is noticed too.
    for (int input : { CAMERA_IN, CAMERA_OUT, LOCATOR_ON, LOCATOR_OFF, REEL_UP }) {
        feed(input);
        QCOMPARE(level(GPIO_SEL0), QByteArray("1"));
        QCOMPARE(level(GPIO_SEL1), QByteArray("0"));
    }
}

QTEST_GUILESS_MAIN(TestDeviceHandler)
#include "tst_devicehandler.moc"
