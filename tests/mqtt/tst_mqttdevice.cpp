/*
 * Runs the device's MQTT API against an authenticated broker and compares the handler calls that
 * requests cause and the messages that the publishers send. The bus and broker are started once,
 * while each case gets a restarted broker and a new simulator, application and RecordingHandler.
 * The handler is not connected until startApi(), so a case can fill the hold queue first. Requests
 * end up as texts in the handler's call list; output is read by separate clients that subscribe to
 * everything. Nearly every check is closed by a message on one marker topic, which works because
 * messages of one sender arrive in order.
 */
#include "CmdOptions.h"
#include "DravikMain.h"
#include "MqttTestClient.h"
#include "RecordingHandler.h"
#include "TestBroker.h"
#include "TestBus.h"
#include "TestSim.h"

#include <QJsonObject>
#include <QtTest>

#include <functional>
#include <memory>

using namespace VALD_MQTT;
using tMessage = MqttTestClient::tMessage;

namespace {

const int kWait = MqttTestClient::WAIT_MSEC;
const QString ERRORS = QStringLiteral("device/update/errors");
// Ends a stretch of messages in two ways: a case publishes a negative number here through the API,
// or sends the request media/mode/request/end, which the handler answers here with a running
// count, "1" and then "2".
const QString MARKER = QStringLiteral("media/mode/update/status");

// An error payload: milliseconds since the epoch, " - ", the text.
bool isError(const QByteArray &payload, const QString &text)
{
    // For "12 - none" the first part is "12", which must be a number, and the rest, " - none", is
    // compared with the expected text as a whole.
    const QList<QByteArray> parts = payload.split(' ');
    bool isNumber = false;
    parts.value(0).toLongLong(&isNumber);
    return isNumber && payload.mid(parts.value(0).size()) == " - " + text.toUtf8();
}

// Leaves out the time stamps, which no case can predict, and keeps order and repeats, so an error
// reported twice shows up twice.
QStringList errorTexts(const QList<tMessage> &messages)
{
    QStringList texts;
    for (const tMessage &m : messages) {
        if (m.first == ERRORS)
            texts << QString::fromUtf8(m.second.mid(m.second.indexOf(" - ") + 3));
    }
    return texts;
}

}

// The device API of dravik against a real broker that runs the unit's
// logins and ACL: connect sequence, request dispatch, publishers, the hold
// queue, reconnection and who may do what.
class TestMqttDevice : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void connectSequence();
    void requestDispatch_data();
    void requestDispatch();
    void publisherTable();
    void deviceTimeText_data();
    void deviceTimeText();
    void applicationStatusToDeviceStatus_data();
    void applicationStatusToDeviceStatus();
    void statusTexts();
    void holdQueueIsBounded();
    void failedPublishIsHeld();
    void clientIdAndFilters();
    void reconnectsWithTheSameRetainedState();
    void usersOutsideTheAclAreRefused();

private:
    // The API of a unit with internal memory and USB storage but no SD card.
    bool startApi();
    // Needs a watcher that is already subscribed when startApi() runs, as both callers arrange, so
    // that it sees the sequence live and in order.
    bool waitForConnectSequence(MqttTestClient &watcher);
    // Retained messages a new subscriber gets, up to the API's next marker.
    QList<tMessage> retainedState();

    // The members are declared in the order they build on one another, so destruction runs from
    // the handler back to the bus.
    TestBus mBus;
    TestBroker mBroker;
    std::unique_ptr<TestSim> mSim;
    std::unique_ptr<DravikMain> mMain;
    std::unique_ptr<RecordingHandler> mApi;
};

void TestMqttDevice::initTestCase()
{
    QVERIFY(mBus.start());
    QVERIFY(mBroker.startAuthenticated());
    // Comes after the broker's start and before init() makes the first DravikMain, so the exported
    // settings are there when the application is built.
    mBroker.exportSettings();
}

void TestMqttDevice::init()
{
    // Each case gets a broker without anything retained from the one before.
    QVERIFY(mBroker.restart());
    mSim = std::make_unique<TestSim>();
    // The options are static and outlive a case; without the reset, values from one case would
    // carry over to the next.
    CmdOptions::reset();
    // This number and the UUID below are what connectSequence() expects to read back from the info
    // topics.
    CmdOptions::setSerialNum(4711);
    CmdOptions::setUUID("unit-uuid-1");
    mMain = std::make_unique<DravikMain>();
    // Holds a reference to *mMain. It is made but not started: until startApi(), whatever it
    // publishes is queued.
    mApi = std::make_unique<RecordingHandler>(*mMain);
}

// Reverse order of init(): the handler goes before the application it refers to, and the simulator
// goes last.
void TestMqttDevice::cleanup()
{
    mApi.reset();
    mMain.reset();
    mSim.reset();
}

bool TestMqttDevice::startApi()
{
    // The flags stand for internal memory, SD card and USB storage. The missing SD card is what
    // the "card not supported" rows for "sd" rely on.
    mApi->init(true, false, true);
    QSignalSpy acks(mApi->client(), &ValdMqttClient::subscribed);
    // 22 filters are the 21 of defaultTopicList() and "cob/onoff/+". Until the last is
    // acknowledged, a request could be published that the API does not get. Each acknowledgement
    // has its own time limit.
    while (acks.count() < 22) {
        if (!acks.wait(kWait))
            return false;
    }
    return true;
}

bool TestMqttDevice::waitForConnectSequence(MqttTestClient &watcher)
{
    // The board ID is the last message of the sequence, so when it is here the ones before it are
    // too.
    return watcher.waitFor(QStringLiteral("device/status/info/update/boardID"));
}

QList<tMessage> TestMqttDevice::retainedState()
{
    // A new client on each call: on subscribing, the broker hands it the stored messages, which
    // are the state a late client would see.
    MqttTestClient late(mBroker, TestBroker::CLIENT_USER, QStringLiteral("late"));
    if (!late.connect() || !late.subscribe(QStringLiteral("#")))
        return {};
    // The marker topic is not retained, so the value -7 can only be this call's live message. It
    // follows the stored ones and ends the list. The API has to be connected, or the marker would
    // stay in the hold queue.
    mApi->update_media_mode_status(-7);
    // An empty list stands for failure. Each caller looks for a known entry or rejects an empty
    // list, so a failure does not pass unnoticed.
    if (!late.waitFor(MARKER, "-7"))
        return {};
    QList<tMessage> retained = late.messages();
    retained.removeLast();
    return retained;
}

void TestMqttDevice::connectSequence()
{
    MqttTestClient watcher(mBroker, TestBroker::CLIENT_USER, QStringLiteral("watcher"));
    QVERIFY(watcher.connect());
    QVERIFY(watcher.subscribe(QStringLiteral("#")));

    // Before the broker is reached, publishes wait.
    mApi->updateLedLevel(5);
    mApi->updateBattLevel(50);
    // The second level does not replace the first while there is room in the queue, which is why
    // four messages are pending and not three.
    mApi->updateLedLevel(7);
    mApi->updateTavoUpIsUp(true);
    QCOMPARE(mApi->pendingMessages().size(), 4);

    QVERIFY(startApi());
    QVERIFY(waitForConnectSequence(watcher));
    const QList<tMessage> got = watcher.messages();
    // Four held messages plus six of the connect sequence: status, error and four info topics.
    QCOMPARE(got.size(), 10);
    // Held messages oldest first, so the retained LED level ends on its newest value.
    QCOMPARE(got.at(0), tMessage("imager/LED/update/status", "5"));
    QCOMPARE(got.at(1), tMessage("device/status/battery/update/battery", "50"));
    QCOMPARE(got.at(2), tMessage("imager/LED/update/status", "7"));
    QCOMPARE(got.at(3), tMessage("tavo/in/uiu", "1"));
    QCOMPARE(got.at(4), tMessage("device/update/status", "busy"));
    // Compared in two steps because the payload starts with the current time.
    QCOMPARE(got.at(5).first, ERRORS);
    QVERIFY2(isError(got.at(5).second, "none"), got.at(5).second);
    QCOMPARE(got.at(6), tMessage("device/status/info/update/partNumber", "N/A"));
    QCOMPARE(got.at(7), tMessage("device/status/info/update/serialNumber", "4711"));
    QCOMPARE(got.at(8), tMessage("device/status/info/update/uuid", "unit-uuid-1"));
    QCOMPARE(got.at(9), tMessage("device/status/info/update/boardID", "VB5100-R3"));
    // Messages leave the queue once they are sent; otherwise the next connection would repeat
    // them.
    QVERIFY(mApi->pendingMessages().isEmpty());

    QStringList filters = defaultTopicList();
    // The one filter added to the default list, and it comes last.
    filters << QStringLiteral("cob/onoff/+");
    QCOMPARE(mApi->topicFilters(), filters);

    const QList<tMessage> retained = retainedState();
    // The broker stores one value per retained topic, so the 5 sent first has been overwritten by
    // the 7.
    QVERIFY(retained.contains(tMessage("imager/LED/update/status", "7")));
    QVERIFY(retained.contains(tMessage("device/update/status", "busy")));
    QVERIFY(!retained.contains(tMessage("imager/LED/update/status", "5")));
}

// A row holds a request and the two traces it may leave: handler calls as "name(arguments)" and
// error texts, each in order. Rows with neither describe requests that are dropped silently or
// never delivered.
void TestMqttDevice::requestDispatch_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QStringList>("errors");
    const QStringList none;
    const QStringList invalidTopic { "invalid topic" };
    const QStringList invalidPayload { "invalid payload" };
    const QStringList cardNotSupported { "card not supported" };

    // The payload "x" plays no part in this request and does not show up in the call.
    QTest::newRow("battery getBatt") << "device/status/battery/request/getBatt" << QByteArray("x")
                                     << QStringList { "device_status_battery(getBatt)" } << none;
    QTest::newRow("battery get2: no digits in a leaf") << "device/status/battery/request/get2" << QByteArray()
                                                        << none << invalidTopic;
    // An empty last level still parses and reaches the handler as an empty string, unlike one with
    // a digit or "$", which is an invalid topic.
    QTest::newRow("battery empty leaf") << "device/status/battery/request/" << QByteArray()
                                        << QStringList { "device_status_battery()" } << none;
    QTest::newRow("battery $SYS: parsed twice") << "device/status/battery/request/$SYS" << QByteArray() << none
                                                << QStringList { "invalid topic", "invalid topic" };
    QTest::newRow("info") << "device/status/info/request/get" << QByteArray()
                          << QStringList { "device_status_info(get)" } << none;
    QTest::newRow("version GET") << "device/status/version/request/GET" << QByteArray()
                                 << QStringList { "device_status_version(GET)" } << none;
    // Only "set" needs a payload; "get" with the same empty payload goes through in the next row.
    QTest::newRow("time set empty") << "device/status/time/request/set" << QByteArray() << none << invalidPayload;
    QTest::newRow("time get empty") << "device/status/time/request/get" << QByteArray()
                                    << QStringList { "device_status_time(get,)" } << none;
    QTest::newRow("time set") << "device/status/time/request/set" << QByteArray("2024-03-01 14:05:09")
                              << QStringList { "device_status_time(set,2024-03-01 14:05:09)" } << none;
    QTest::newRow("hdmi set empty") << "device/status/hdmi/request/set" << QByteArray() << none << invalidPayload;
    // Only emptiness is checked before the call, so a word such as "foo" is passed on for the
    // handler to judge.
    QTest::newRow("hdmi set foo") << "device/status/hdmi/request/set" << QByteArray("foo")
                                  << QStringList { "device_status_hdmi(set,foo)" } << none;
    // A text that is no number becomes 0 here and still reaches the handler, unlike the LED and
    // zoom requests below.
    QTest::newRow("mic not a number") << "device/status/mic/request/set" << QByteArray("abc")
                                      << QStringList { "device_status_mic(set,0)" } << none;
    // Seven bytes are given explicitly: four characters, a zero byte and two more. The handler
    // gets the text up to the zero.
    QTest::newRow("upgrade up to the zero byte") << "device/upgrade/request/start" << QByteArray("ab12\0zz", 7)
                                                 << QStringList { "device_upgrade(start,ab12)" } << none;
    // A level to set that is no number or beyond a byte changes nothing.
    for (const char *level : { "abc", "300", "261", "-1", "99999999999" })
        QTest::newRow(qPrintable(QStringLiteral("LED %1").arg(QLatin1String(level))))
                << "imager/LED/request/set" << QByteArray(level) << none << invalidPayload;
    // The largest level a byte can hold. In the rows above 261 is refused, not cut to 261 - 256 =
    // 5, which would be a valid level.
    QTest::newRow("LED 255") << "imager/LED/request/set" << QByteArray("255")
                             << QStringList { "imager_LED(set,255)" } << none;
    // Not a number: dropped without an error, whatever the request.
    QTest::newRow("LED abc to increment: dropped") << "imager/LED/request/increment" << QByteArray("abc") << none
                                                   << none;
    QTest::newRow("LED abc to get: dropped") << "imager/LED/request/get" << QByteArray("abc") << none << none;
    QTest::newRow("zoom abc to decrement: dropped") << "imager/zoom/request/decrement" << QByteArray("abc") << none
                                                    << none;
    // An empty payload counts as 0 and is passed on, while "abc" to the same topic is dropped.
    QTest::newRow("LED empty") << "imager/LED/request/increment" << QByteArray()
                               << QStringList { "imager_LED(increment,0)" } << none;
    QTest::newRow("zoom 2.5") << "imager/zoom/request/set" << QByteArray("2.5")
                              << QStringList { "imager_zoom(set,2.5)" } << none;
    // A zoom to set must be a finite number above zero. Each of these gets an error, where the
    // same kind of text sent to "decrement" is dropped without one.
    for (const char *zoom : { "x", "ZZZZ", "inf", "nan", "-3", "0", "" })
        QTest::newRow(qPrintable(QStringLiteral("zoom '%1'").arg(QLatin1String(zoom))))
                << "imager/zoom/request/set" << QByteArray(zoom) << none << invalidPayload;
    QTest::newRow("camera 1") << "imager/camera/request/set" << QByteArray("1")
                              << QStringList { "imager_camera(set,1)" } << none;
    // Only 0 and 1 are taken after the value is cut to 8 bits: 2 is refused, an empty payload is
    // 0, and 257 - 256 = 1 counts as true.
    QTest::newRow("UIU 2") << "imager/UIU/request/set" << QByteArray("2") << none << invalidPayload;
    QTest::newRow("UIU empty") << "imager/UIU/request/set" << QByteArray()
                               << QStringList { "imager_UIU(set,false)" } << none;
    QTest::newRow("UIU 257: low 8 bits 1") << "imager/UIU/request/set" << QByteArray("257")
                                           << QStringList { "imager_UIU(set,true)" } << none;
    QTest::newRow("UIU abc: dropped") << "imager/UIU/request/set" << QByteArray("abc") << none << none;
    QTest::newRow("media mode") << "media/mode/request/set" << QByteArray("7")
                                << QStringList { "media_mode(set,7)" } << none;
    QTest::newRow("media status") << "media/status/request/get" << QByteArray()
                                  << QStringList { "media_status(get)" } << none;
    // The card level takes any mix of the card words' letters: only the
    // three words name a card, any other such word is not supported; other
    // letters do not parse.
    QTest::newRow("capture card dm") << "media/capture/dm/request/takePhoto" << QByteArray() << none
                                     << cardNotSupported;
    QTest::newRow("capture card sdusb") << "media/capture/sdusb/request/takePhoto" << QByteArray() << none
                                        << cardNotSupported;
    QTest::newRow("capture card with a bar") << "media/capture/s|d/request/takePhoto" << QByteArray() << none
                                             << cardNotSupported;
    QTest::newRow("capture empty card level") << "media/capture//request/takePhoto" << QByteArray() << none
                                              << cardNotSupported;
    QTest::newRow("capture card xyz") << "media/capture/xyz/request/takePhoto" << QByteArray() << none
                                      << invalidTopic;
    QTest::newRow("capture card MMC") << "media/capture/MMC/request/takePhoto" << QByteArray() << none
                                      << invalidTopic;
    QTest::newRow("capture on the missing SD card") << "media/capture/sd/request/takePhoto" << QByteArray() << none
                                                    << cardNotSupported;
    // The card reaches the handler as a number: 1 for "mmc" here, 2 for "usb" further down.
    QTest::newRow("capture mmc") << "media/capture/mmc/request/takePhoto" << QByteArray()
                                 << QStringList { "media_capture(1,takePhoto)" } << none;
    QTest::newRow("upload: never served") << "media/upload/mmc/request/upload" << QByteArray() << none
                                          << invalidTopic;
    // The payload 3 is handed on as a flag, so the handler sees true.
    QTest::newRow("barcode") << "media/barcode/request/start" << QByteArray("3")
                             << QStringList { "media_barcode(start,true)" } << none;
    QTest::newRow("usb file system, not files") << "files/filesystem/usb/request/getSize/abc1" << QByteArray()
                                                << QStringList { "files_filesystem(2,getSize,abc1)" } << none;
    // The recorded text shows the payload in hex. Bytes 01 and ff come through unchanged, so file
    // contents are not treated as text.
    QTest::newRow("files mmc") << "files/files/mmc/request/create/h7" << QByteArray("\x01\xff", 2)
                               << QStringList { "files_files(1,create,h7,01ff)" } << none;
    QTest::newRow("files on the missing SD card") << "files/files/sd/request/get/h7" << QByteArray() << none
                                                  << cardNotSupported;
    QTest::newRow("files card bus") << "files/files/bus/request/get/h7" << QByteArray() << none << cardNotSupported;
    QTest::newRow("file system card usbmmc") << "files/filesystem/usbmmc/request/getSize/h7" << QByteArray() << none
                                             << cardNotSupported;
    // A digit is outside the card letters, so this fails in the parser; "bus" above parses and
    // fails in the card lookup.
    QTest::newRow("files card sd2") << "files/files/sd2/request/get/h7" << QByteArray() << none << invalidTopic;
    QTest::newRow("file name with a dot") << "files/files/mmc/request/get/a.b" << QByteArray() << none
                                          << invalidTopic;
    QTest::newRow("wifi hotspot") << "config/wifi/request/setHotspot/cfg03" << QByteArray()
                                  << QStringList { "config_wifi(setHotspot,cfg03,)" } << none;
    QTest::newRow("eng log get") << "eng/log/request/get/h1" << QByteArray()
                                 << QStringList { "eng_log(get,h1)" } << none;
    // Neither a call nor an error: no filter matches this topic, so the broker does not deliver it
    // to the API.
    QTest::newRow("eng log play: not subscribed") << "eng/log/request/play" << QByteArray() << none << none;
    QTest::newRow("eng mfg") << "eng/mfg/request/setUUID/code9" << QByteArray("u-2")
                             << QStringList { "eng_mfg(setUUID,code9,u-2)" } << none;
    // The extra filter does bring this topic in, but no request handler takes it, so it ends as an
    // invalid topic.
    QTest::newRow("cob onoff") << "cob/onoff/1" << QByteArray() << none << invalidTopic;
}

void TestMqttDevice::requestDispatch()
{
    QFETCH(QString, topic);
    QFETCH(QByteArray, payload);
    QFETCH(QStringList, calls);
    QFETCH(QStringList, errors);
    QVERIFY(startApi());
    MqttTestClient requester(mBroker, TestBroker::CLIENT_USER, QStringLiteral("requester"));
    QVERIFY(requester.connect());
    QVERIFY(requester.subscribe(QStringLiteral("#")));
    // What the broker retained comes first; the marker follows it.
    QVERIFY(requester.publish(QStringLiteral("media/mode/request/end"), QByteArray()));
    // Answer to the first end request. Everything sent on connecting and everything retained lies
    // before it and is cleared, so only the row's own traffic is left to compare.
    QVERIFY(requester.waitFor(MARKER, "1"));
    requester.clear();

    QVERIFY(requester.publish(topic, payload));
    // Sent by the same client after the request under test, so the answer "2" shows that the
    // request has been dealt with. A row that expects nothing needs no waiting time.
    QVERIFY(requester.publish(QStringLiteral("media/mode/request/end"), QByteArray()));
    QVERIFY(requester.waitFor(MARKER, "2"));
    // The end requests do not enter the call list, so it holds the calls of the tested request
    // alone.
    QCOMPARE(mApi->calls, calls);
    // Every message since the clear is searched, so an unexpected error fails a row that expects
    // none.
    QCOMPARE(errorTexts(requester.messages()), errors);
}

void TestMqttDevice::publisherTable()
{
    // One publisher call, the exact messages it must send in order, and whether they are retained.
    // An empty list means that nothing goes out. The values may show a conversion: LED level 300
    // is sent as 300 - 256 = 44, and zoom 1234567 keeps six significant digits.
    struct tRow {
        const char *name;
        std::function<void(RecordingHandler &)> act;
        QList<tMessage> out;
        bool retained;
    };
    QTemporaryFile file;
    QVERIFY(file.open());
    // Seven bytes, the first of them zero: the file must be sent as raw bytes, since a text
    // conversion would end at once.
    file.write(QByteArray("\x00\x01photo", 7));
    file.close();
    // Month, day and year differ and the hour is past noon, so swapped fields and a wrong clock
    // format both show.
    const QDateTime when(QDate(2024, 5, 1), QTime(13, 45, 7));
    using A = RecordingHandler;
    // The order of the rows matters, because the API remembers the versions it sent. "versions"
    // sends 346 and 2; the next row repeats 346 and sends only board 3; asking for 3 again sends
    // nothing; 5 is new and goes out; the request with true then sends both, 346 and 5, although
    // neither changed.
    const QList<tRow> rows {
        { "status ready", [](A &a) { a.update_device_status(DEVICE_STATUS_READY); },
          { { "device/update/status", "ready" } }, true },
        { "status 14", [](A &a) { a.update_device_status(eDEVICE_STATUS(14)); },
          { { "device/update/status", "????" } }, true },
        { "battery before any reading", [](A &a) { a.updateBattLevel(a.battLevel()); },
          { { "device/status/battery/update/battery", "-1" } }, false },
        { "charging", [](A &a) { a.updateBattCharging(true); },
          { { "device/status/battery/update/charging", "true" } }, true },
        { "versions", [](A &a) { a.update_device_status_version("346", "2"); },
          { { "device/status/version/update/SW", "346" }, { "device/status/version/update/btnBoard", "2" } }, true },
        { "unchanged SW: button board only", [](A &a) { a.update_device_status_version("346", "3"); },
          { { "device/status/version/update/btnBoard", "3" } }, true },
        { "same button board: nothing", [](A &a) { a.updateBtnBrdVers(3); }, {}, true },
        { "new button board", [](A &a) { a.updateBtnBrdVers(5); },
          { { "device/status/version/update/btnBoard", "5" } }, true },
        { "version request", [](A &a) { a.updateSWVersions(true); },
          { { "device/status/version/update/SW", "346" }, { "device/status/version/update/btnBoard", "5" } }, true },
        { "time format 1/1", [&](A &a) { a.updateDateTime({ CLOCK::eDATE_FMT(1), CLOCK::eTIME_FMT(1), when }); },
          { { "device/status/time/update/deviceTime", "05-01-24 01:45:07 PM" } }, true },
        { "time format 3/2", [&](A &a) { a.updateDateTime({ CLOCK::eDATE_FMT(3), CLOCK::eTIME_FMT(2), when }); },
          { { "device/status/time/update/deviceTime", "2024-05-01 13:45:07" } }, true },
        { "hdmi", [](A &a) { a.updateHDMIStatus("connected"); },
          { { "device/status/hdmi/updatestatus", "connected" } }, true },
        { "mic 2", [](A &a) { a.updateMicrophoneStatus(2); }, { { "device/status/mic/update/status", "2" } }, true },
        { "mic 1", [](A &a) { a.updateMicrophoneStatus(1); },
          { { "device/status/mic/update/status", "1" }, { "device/status/mic/update/enable", "1" } }, true },
        { "mic 0", [](A &a) { a.updateMicrophoneStatus(0); },
          { { "device/status/mic/update/status", "0" }, { "device/status/mic/update/disable", "0" } }, true },
        { "LED 300", [](A &a) { a.updateLedLevel(300); }, { { "imager/LED/update/status", "44" } }, true },
        { "zoom 2.5", [](A &a) { a.updateZoomLevel(2.5); }, { { "imager/zoom/update/status", "2.5" } }, true },
        { "zoom 1234567", [](A &a) { a.updateZoomLevel(1234567); },
          { { "imager/zoom/update/status", "1.23457e+06" } }, true },
        { "camera", [](A &a) { a.update_imager_camera_status(1); }, { { "imager/camera/update/status", "1" } }, true },
        { "cameras", [](A &a) { a.update_imager_camera_ncams(2); }, { { "imager/camera/update/NCams", "2" } }, true },
        { "UIU", [](A &a) { a.updateUIUEnabled(true); }, { { "imager/UIU/update/status", "true" } }, false },
        { "UIU angle", [](A &a) { a.update_imager_UIU_angle(-90); }, { { "imager/UIU/update/angle", "-90" } }, true },
        { "media mode", [](A &a) { a.updateMediaModeStatus(3); }, { { "media/mode/update/status", "3" } }, false },
        { "media status 5", [](A &a) { a.updateMediaStatus(5); },
          { { "media/status/update/status", "not ready" } }, false },
        { "media status 1", [](A &a) { a.updateMediaStatus(1); },
          { { "media/status/update/status", "capturing" } }, false },
        { "capture 0", [](A &a) { a.updateRqHostCapture(0); }, { { "media/status/update/capture", "" } }, false },
        { "capture 2", [](A &a) { a.updateRqHostCapture(2); },
          { { "media/status/update/capture", "startVideo" } }, false },
        { "capture 4", [](A &a) { a.updateRqHostCapture(4); }, { { "media/status/update/capture", "???" } }, false },
        { "capture path usb", [](A &a) { a.update_media_capture_path(FS_USB, "/mnt/usb/DCIM/100/DCF_0001.jpg"); },
          { { "media/capture/usb/update/path", "/mnt/usb/DCIM/100/DCF_0001.jpg" } }, false },
        { "capture path of no card", [](A &a) { a.update_media_capture_path(eFILE_SYSTEM_TYPES(7), "x"); }, {},
          false },
        { "barcode", [](A &a) { a.updateBarcodeStatus(true); }, { { "media/barcode/update/start", "true" } }, false },
        { "barcode stop", [](A &a) { a.updateBarcodeStatus(false); }, { { "media/barcode/update/stop", "false" } },
          false },
        { "file system status", [](A &a) { a.update_files_filesystem_status(FS_SDCARD, FILE_SYSTEM_NOT_AVAILABLE, "h1"); },
          { { "files/filesystem/sd/update/status/h1", "not available" } }, false },
        { "size 255", [](A &a) { a.update_files_filesystem_size(FS_INTERNAL, 255, "h2"); },
          { { "files/filesystem/mmc/update/size/h2", "0xff" } }, false },
        { "size 0", [](A &a) { a.update_files_filesystem_size(FS_INTERNAL, 0, "h2"); },
          { { "files/filesystem/mmc/update/size/h2", "0x0" } }, false },
        { "percent", [](A &a) { a.update_files_filesystem_pct(FS_USB, 42, "h3"); },
          { { "files/filesystem/usb/update/size/h3", "42" } }, false },
        { "file list", [](A &a) { a.update_files_filesystem_filelist(FS_SDCARD, QJsonArray { QJsonObject { { "size", 3 } } }, "h4"); },
          { { "files/filesystem/sd/update/fileList/h4", "[\n    {\n        \"size\": 3\n    }\n]\n" } }, false },
        { "file", [&](A &a) { a.update_files_files_file(FS_SDCARD, file.fileName(), "h5"); },
          { { "files/files/sd/update/file/h5", QByteArray("\x00\x01photo", 7) } }, false },
        { "missing file", [](A &a) { a.update_files_files_file(FS_SDCARD, "/nonexistent/file", "h6"); }, {}, false },
        { "wifi", [](A &a) { a.updateWifiStats({ true, "Office", 70, -50, -90 }); },
          { { "config/wifi/update/ssid", "Office" }, { "config/wifi/update/sigqual", "70" },
            { "config/wifi/update/siglvl", "-50" }, { "config/wifi/update/noiselvl", "-90" } }, true },
        { "wifi mode", [](A &a) { a.updateWifiMode(1); }, { { "config/wifi/update/mode", "1" } }, true },
        { "wifi ssid", [](A &a) { a.updateWifiSsid("Shed"); }, { { "config/wifi/update/ssid", "Shed" } }, true },
        { "engineering log: nothing", [](A &a) { a.update_eng_log_log("/tmp/log", "h"); }, {}, false },
        { "ring light -1", [](A &a) { a.updateTavoRingLight(-1); }, { { "tavo/in/led/0", "-1" } }, false },
        { "head zoom 1", [](A &a) { a.updateTavoZoom(1.0); }, { { "tavo/in/zoom", "1" } }, false },
        { "head zoom 2.5", [](A &a) { a.updateTavoZoom(2.5); }, { { "tavo/in/zoom", "2.5" } }, false },
        { "head up is up", [](A &a) { a.updateTavoUpIsUp(true); }, { { "tavo/in/uiu", "1" } }, false },
        { "head up is down", [](A &a) { a.updateTavoUpIsUp(false); }, { { "tavo/in/uiu", "0" } }, false },
    };

    MqttTestClient watcher(mBroker, TestBroker::CLIENT_USER, QStringLiteral("watcher"));
    QVERIFY(watcher.connect());
    // Subscribed before the API starts, so the connect sequence can be waited for and then cleared
    // before the first row.
    QVERIFY(watcher.subscribe(QStringLiteral("#")));
    QVERIFY(startApi());
    QVERIFY(waitForConnectSequence(watcher));

    QMap<QString, QByteArray> retainedLast;
    QSet<QString> notRetained;
    for (const tRow &row : rows) {
        watcher.clear();
        row.act(*mApi);
        // Published even when the row sends nothing, so its arrival shows that the row is
        // complete.
        mApi->update_media_mode_status(-1);  // marker
        QVERIFY2(watcher.waitFor(MARKER, "-1"), row.name);
        QList<tMessage> got = watcher.messages();
        got.removeLast();
        // Compares order and number as well as content, so a publisher that sends one message too
        // many fails.
        QVERIFY2(got == row.out, row.name);
        for (const tMessage &m : row.out) {
            // Where one call publishes both kinds, these topics have the other flag than their row.
            static const QSet<QString> otherFlag { "device/status/mic/update/enable",
                                                   "device/status/mic/update/disable", "config/wifi/update/sigqual",
                                                   "config/wifi/update/siglvl", "config/wifi/update/noiselvl" };
            // The comparison flips the row's flag for the listed topics. The wifi row is marked
            // retained: its ssid is not listed and counts as retained, while sigqual is listed and
            // does not.
            if (row.retained != otherFlag.contains(m.first))
                retainedLast.insert(m.first, m.second);
            else
                notRetained.insert(m.first);
        }
    }
    watcher.clear();
    mApi->update_device_error(eDEVICE_ERROR(9));
    QVERIFY(watcher.waitFor(ERRORS));
    QVERIFY(isError(watcher.messagesOn(ERRORS).at(0).second, "???"));

    // What a client that comes later reads: the newest value of each retained topic only.
    const QList<tMessage> retained = retainedState();
    // Without this, a failed retainedState() would let the second loop below pass over an empty
    // list.
    QVERIFY(!retained.isEmpty());
    for (auto it = retainedLast.cbegin(); it != retainedLast.cend(); ++it)
        QVERIFY2(retained.contains(tMessage(it.key(), it.value())), qPrintable(it.key()));
    // Looks at what the broker really stored, including topics of the connect sequence, and fails
    // if a topic meant to be live only is among them.
    for (const tMessage &m : retained)
        QVERIFY2(!notRetained.contains(m.first), qPrintable(m.first));
}

// All rows format the same moment, 1 May 2024 at 13:45:07, so they differ only in the two format
// numbers.
void TestMqttDevice::deviceTimeText_data()
{
    QTest::addColumn<int>("dateFormat");
    QTest::addColumn<int>("timeFormat");
    QTest::addColumn<QString>("text");
    QTest::newRow("month first, 12 h") << 1 << 1 << "05-01-24 01:45:07 PM";
    QTest::newRow("day first, 24 h") << 2 << 2 << "01-05-24 13:45:07";
    QTest::newRow("year first, 24 h") << 3 << 2 << "2024-05-01 13:45:07";
    // A date format beyond the three known ones is not an error but falls back to day first.
    QTest::newRow("format 7 as day first") << 7 << 2 << "01-05-24 13:45:07";
    // Likewise, time format 0 falls back to the 12-hour clock, where 13:45:07 reads 01:45:07 PM.
    QTest::newRow("time format 0 as 12 h") << 3 << 0 << "2024-05-01 01:45:07 PM";
}

void TestMqttDevice::deviceTimeText()
{
    QFETCH(int, dateFormat);
    QFETCH(int, timeFormat);
    QFETCH(QString, text);
    QCOMPARE(MQTTData::deviceTimeText(dateFormat, timeFormat, QDateTime(QDate(2024, 5, 1), QTime(13, 45, 7))), text);
}

void TestMqttDevice::applicationStatusToDeviceStatus_data()
{
    QTest::addColumn<int>("appStatus");
    QTest::addColumn<QString>("text");
    // The position in the list is the application status, 0 to 17. Several statuses share one
    // text: 2 and 13 to 17 all read "shutting down".
    const QStringList texts { "ready", "busy", "shutting down", "update", "update success", "update failure",
                              "update timeout", "update batt check in progress", "update batt check failure",
                              "update batt check success", "update download in progress",
                              "update download failure", "update download success", "shutting down",
                              "shutting down", "shutting down", "shutting down", "shutting down" };
    for (int s = 0; s < texts.size(); ++s)
        QTest::addRow("application status %d", s) << s << texts.at(s);
    // The first number past the list. Like a negative one it is reported as "ready", not as an
    // unknown status.
    QTest::newRow("other") << 18 << "ready";
    QTest::newRow("negative") << -1 << "ready";
}

void TestMqttDevice::applicationStatusToDeviceStatus()
{
    QFETCH(int, appStatus);
    QFETCH(QString, text);
    // Goes through both steps, application number to device status and device status to text,
    // since the text is what clients get to see.
    QCOMPARE(deviceStatusText(deviceStatusOf(appStatus)), text);
}

void TestMqttDevice::statusTexts()
{
    // Device status 13 has the text that application status 12 leads to: the two numberings
    // differ, so a number must go through deviceStatusOf() before it is turned into text.
    QCOMPARE(deviceStatusText(13), QStringLiteral("update download success"));
    // Unknown device statuses have four question marks; the other text functions checked here use
    // three.
    QCOMPARE(deviceStatusText(14), QStringLiteral("????"));
    QCOMPARE(deviceErrorText(8), QStringLiteral("passphrase fail"));
    QCOMPARE(deviceErrorText(9), QStringLiteral("???"));
    QCOMPARE(mediaStatusText(3), QStringLiteral("???"));
    // Capture request 0 has an empty text and is not treated as unknown.
    QCOMPARE(mediaCaptureText(0), QString());
    QCOMPARE(mediaCaptureText(3), QStringLiteral("stopVideo"));
    QCOMPARE(fileSystemStatusText(1), QStringLiteral("not available"));
    QCOMPARE(fileSystemStatusText(2), QStringLiteral("???"));
    QCOMPARE(mApi->isCardSupported(eFILE_SYSTEM_TYPES(3)), false);
}

// The API is not started in this case, so everything published stays in the queue and can be
// inspected.
void TestMqttDevice::holdQueueIsBounded()
{
    // Fills positions 0 to 3 with part number, serial number, UUID and board ID, the oldest
    // entries of the queue.
    mApi->update_device_status_info("N/A", "1", "u", "b");
    for (int i = 0; i < 300; ++i)
        mApi->updateBattLevel(i);
    const QVector<MQTTBase::tMqttTopicAndMessage> held = mApi->pendingMessages();
    QCOMPARE(held.size(), MQTTBase::HOLD_QUEUE_LIMIT);
    // The oldest battery readings went; the device information stayed.
    QCOMPARE(held.at(3).topic, QStringLiteral("device/status/info/update/boardID"));
    // Four places are taken by the device information, so the newest limit - 4 readings are left.
    // With a limit of 100 those would be 96 readings, 204 to 299, and 300 - 100 + 4 = 204 is the
    // first.
    QCOMPARE(held.at(4).payload, QByteArray::number(300 - MQTTBase::HOLD_QUEUE_LIMIT + 4));
    QCOMPARE(held.last().payload, QByteArray("299"));

    // A full queue without the topic drops its oldest message; with it, the topic's oldest.
    for (int i = 0; i < 10; ++i)
        mApi->updateLedLevel(i);
    // The first LED level found no LED message in the full queue and pushed out the part number;
    // the nine after it each replaced the level before. This new topic pushes out the serial
    // number.
    mApi->updateUIUEnabled(true);
    const QVector<MQTTBase::tMqttTopicAndMessage> after = mApi->pendingMessages();
    QCOMPARE(after.size(), MQTTBase::HOLD_QUEUE_LIMIT);
    // Two new topics cost the two oldest entries, so the third info message is now in front.
    QCOMPARE(after.first().topic, QStringLiteral("device/status/info/update/uuid"));
    // The last level, 9, sits just before the UIU message: a newer message joins at the end and
    // does not take the place of the one it replaces.
    QCOMPARE(after.at(after.size() - 2).payload, QByteArray("9"));
    QCOMPARE(std::count_if(after.begin(), after.end(),
                           [](const MQTTBase::tMqttTopicAndMessage &m) { return m.topic.startsWith("imager/LED"); }),
             1L);
    QCOMPARE(after.last().topic, QStringLiteral("imager/UIU/update/status"));
}

// A publish the client refuses while it counts as connected waits with the
// held messages instead of being lost.
void TestMqttDevice::failedPublishIsHeld()
{
    QVERIFY(startApi());
    QVERIFY(mApi->isConnected());
    // Makes sure that the single message counted below can only be the refused one.
    QVERIFY(mApi->pendingMessages().isEmpty());
    // "+" is a wildcard for subscriptions and is not allowed in a topic that is published to, so
    // the client turns this down although the connection is up.
    mApi->publishTopic(QStringLiteral("imager/+/update/status"), QByteArray("1"), true);
    const QVector<MQTTBase::tMqttTopicAndMessage> held = mApi->pendingMessages();
    QCOMPARE(held.size(), 1);
    QCOMPARE(held.first().topic, QStringLiteral("imager/+/update/status"));
}

void TestMqttDevice::clientIdAndFilters()
{
    const QString id = MQTTBase::getClientID();
    QVERIFY2(QRegularExpression("^vald-\\d{5}$").match(id).hasMatch(), qPrintable(id));
    QString leaf, handle, card;
    // The base topic may have something in front of it, here "x/"; what counts is the level after
    // "request".
    QVERIFY(MQTTBase::getSubTopic("x/device/status/time/request/get", "device/status/time", leaf));
    QCOMPARE(leaf, QStringLiteral("get"));
    // This overload expects one more level, the handle. A bar is accepted in both the leaf and the
    // handle.
    QVERIFY(MQTTBase::getSubTopic("config/wifi/request/set|P/h|1", "config/wifi", leaf, handle));
    QCOMPARE(handle, QStringLiteral("h|1"));
    // One level more than the pattern has, so the parse fails instead of cutting the topic short.
    QVERIFY(!MQTTBase::getSubTopic("config/wifi/request/a/b/c", "config/wifi", leaf, handle));
    // The card level is a class of letters: the parser passes any such
    // word on, the card lookup decides.
    QVERIFY(MQTTBase::getSubTopic("files/files/bus/request/get/", "files/files", card, leaf, handle));
    QCOMPARE(card, QStringLiteral("bus"));
    // An empty last level is a successful parse that gives an empty handle.
    QCOMPARE(handle, QString());
    QVERIFY(MQTTBase::getSubTopic("files/files//request/get/h1", "files/files", card, leaf, handle));
    QCOMPARE(card, QString());
    // Any run of letters from "sd", "mmc" and "usb" parses. "sda" below fails because of the "a",
    // which occurs in none of them.
    QVERIFY(MQTTBase::getSubTopic("files/files/sdmmc/request/get/h1", "files/files", card, leaf, handle));
    QCOMPARE(card, QStringLiteral("sdmmc"));
    QVERIFY(!MQTTBase::getSubTopic("files/files/sda/request/get/h1", "files/files", card, leaf, handle));
    QVERIFY(MQTTBase::getSubTopic("files/files/usb/request/get/", "files/files", card, leaf, handle));
    QCOMPARE(card, QStringLiteral("usb"));
    // With "cob/onoff/+" added when the API starts, this makes the 22 acknowledgements that
    // startApi() waits for. A change to the list has to be matched there and in
    // reconnectsWithTheSameRetainedState().
    QCOMPARE(defaultTopicList().size(), 21);
    // The wildcards follow the parser's levels: card and leaf here, card, leaf and handle for the
    // file systems, leaf and handle for wifi.
    QCOMPARE(defaultTopicList().at(13), QStringLiteral("media/capture/+/request/+"));
    QCOMPARE(defaultTopicList().at(16), QStringLiteral("files/filesystem/+/request/+/+"));
    QCOMPARE(defaultTopicList().at(18), QStringLiteral("config/wifi/request/+/+"));
}

void TestMqttDevice::reconnectsWithTheSameRetainedState()
{
    QVERIFY(startApi());
    mApi->updateBattCharging(true);
    mApi->updateLedLevel(12);
    mApi->update_device_status(DEVICE_STATUS_READY);
    // The state to be restored, taken while the first broker still has it.
    const QList<tMessage> before = retainedState();
    QVERIFY(before.contains(tMessage("imager/LED/update/status", "12")));

    QSignalSpy down(mApi->client(), &ValdMqttClient::disconnected);
    mBroker.stop();
    // The signal may already have come while the broker was stopping; waiting for another one
    // would then time out.
    QVERIFY(down.count() == 1 || down.wait(kWait));
    mApi->updateLedLevel(13);  // held while the broker is away
    // A new spy, so only the subscriptions made after the reconnection are counted.
    QSignalSpy acks(mApi->client(), &ValdMqttClient::subscribed);
    QVERIFY(mBroker.restart());  // a new broker: nothing retained
    while (acks.count() < 22)
        QVERIFY(acks.wait(kWait));
    // Still 22 and not 44: subscribing again does not add the filters to the list a second time.
    QCOMPARE(mApi->topicFilters().size(), 22);

    // The same retained state, with the level set while the broker was away.
    auto byTopic = [](const QList<tMessage> &messages) {
        // A map makes the comparison independent of the order in which the broker hands out its
        // stored messages.
        QMap<QString, QByteArray> map;
        for (const tMessage &m : messages)
            map.insert(m.first, m.first == ERRORS ? m.second.mid(m.second.indexOf(" - ")) : m.second);
        return map;
    };
    QMap<QString, QByteArray> expected = byTopic(before);
    // The level set during the outage is the only difference allowed. The rest must be back
    // although the new broker began empty.
    expected.insert(QStringLiteral("imager/LED/update/status"), "13");
    QCOMPARE(byTopic(retainedState()), expected);

    // Requests are served again.
    MqttTestClient requester(mBroker, TestBroker::CLIENT_USER, QStringLiteral("requester"));
    QVERIFY(requester.connect());
    // The marker is not retained, so this client cannot take an old one for the answer to its own
    // request.
    QVERIFY(requester.subscribe(MARKER));
    QVERIFY(requester.publish("imager/zoom/request/set", "3"));
    QVERIFY(requester.publish("media/mode/request/end", QByteArray()));
    QVERIFY(requester.waitFor(MARKER));
    // The handler was made new for this case, so the list holds only what came after the
    // reconnection.
    QCOMPARE(mApi->calls, QStringList { "imager_zoom(set,3)" });
}

void TestMqttDevice::usersOutsideTheAclAreRefused()
{
    QVERIFY(startApi());
    // The true value, retained, which the attempts below must not replace.
    mApi->update_device_status(DEVICE_STATUS_READY);
    MqttTestClient client(mBroker, TestBroker::CLIENT_USER, QStringLiteral("client"));
    MqttTestClient ui(mBroker, TestBroker::UI_USER, QStringLiteral("ui"));
    MqttTestClient relay(mBroker, TestBroker::HESVIK_USER, QStringLiteral("relay"));
    for (MqttTestClient *c : { &client, &ui, &relay }) {
        QVERIFY(c->connect());
        // All three ask for everything, so whatever they fail to receive was held back by the
        // broker's rules and not by a narrow filter.
        QVERIFY(c->subscribe(QStringLiteral("#")));
    }

    // Requests reach dravik, and no other user reads them.
    QVERIFY(ui.publish("config/wifi/request/setHotspot/cfg03", QByteArray()));
    QVERIFY(client.publish("eng/mfg/request/setUUID/secret1", "u-1"));
    // Only dravik publishes the unit's state.
    for (MqttTestClient *c : { &client, &ui, &relay })
        QVERIFY(c->publish("device/update/status", "fake", true));
    // Must not arrive: the same kind of request is open to the client user but closed to the ui
    // user, so "secret2" is missing from the calls expected below.
    QVERIFY(ui.publish("eng/mfg/request/setUUID/secret2", "u-2"));
    // Two clients' messages may reach dravik in either order: the marker
    // answers for the client's, the ui's own last request for the ui's.
    QVERIFY(ui.publish("config/wifi/request/setHotspot/cfg04", QByteArray()));
    QVERIFY(client.publish("media/mode/request/end", QByteArray()));
    QVERIFY(client.waitFor(MARKER, "1"));
    // Once cfg04 has been handled, the two earlier requests of the same sender have been decided
    // as well, so a missing "secret2" was refused and is not merely late.
    QTRY_VERIFY_WITH_TIMEOUT(mApi->calls.contains(QStringLiteral("config_wifi(setHotspot,cfg04,)")), kWait);
    QStringList calls = mApi->calls;
    // The calls of two senders may be interleaved in either order; sorting gives them a fixed one.
    calls.sort();
    QCOMPARE(calls, (QStringList { "config_wifi(setHotspot,cfg03,)", "config_wifi(setHotspot,cfg04,)",
                                   "eng_mfg(setUUID,secret1,u-1)" }));
    // The clients do not even get their own requests back, and none of them sees the faked status
    // of another.
    for (MqttTestClient *c : { &client, &ui, &relay }) {
        for (const tMessage &m : c->messages()) {
            QVERIFY2(!m.first.contains(QLatin1String("/request/")), qPrintable(m.first));
            QVERIFY2(m.second != "fake", qPrintable(m.first));
        }
    }
    const QList<tMessage> retained = retainedState();
    // The faked messages carried the retain flag, so one that was let through would be stored here
    // in place of "ready".
    QVERIFY(retained.contains(tMessage("device/update/status", "ready")));

    // No login, no connection.
    ValdMqttClient anonymous(QStringLiteral("127.0.0.1"), static_cast<quint16>(mBroker.port()));
    // Set up before connecting, so that the refusal is recorded however soon it comes.
    QSignalSpy refused(&anonymous, &ValdMqttClient::error);
    anonymous.connectToHost();
    QVERIFY(refused.wait(kWait));
    // The kind of error matters: the broker was reached and turned the client away, which differs
    // from a broker that cannot be reached.
    QCOMPARE(refused.at(0).at(0).value<ValdMqttClient::eError>(), ValdMqttClient::eErrorRefused);
}

// Runs the cases in declaration order on an event loop without a display, which the clients and
// the spies need to make progress.
QTEST_GUILESS_MAIN(TestMqttDevice)
#include "tst_mqttdevice.moc"
