/*
 * Drives the unit's MQTT requests from the client side and checks two results of each: the
 * messages published back and the signals raised inside the unit. The bus and the broker start
 * once for the whole run, while the handler fixture starts and stops around each test and each
 * table row, so that values begin afresh: the HDMI status is empty again after the row that set it
 * to foo. Requests that stand alone are rows of one table; those that depend on an earlier request
 * or on an update from the unit have tests of their own.
 */
#include "HandlerFixture.h"
#include "TestBus.h"

#include <QtTest>

using namespace VALD_MQTT;

// The request operations of the device API, each reached through the
// unit's broker as a client of the unit sends it.
class TestMqttHandlers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void requestAnswers_data();
    void requestAnswers();
    void mediaStatusIsAlwaysNotReady();
    void statusValuesComeBackOnGet();
    void hdmiGetReturnsWhatWasSet();
    void timeSetReachesTheClock();
    void upgradeStartKeepsTheChecksum();
    void passphraseNeedsTheHandleOfItsSsid();
    void accessCodeIsASetting();

private:
    TestBus mBus;
    TestBroker mBroker;
    HandlerFixture mFx;
};

void TestMqttHandlers::initTestCase()
{
    // A failed QVERIFY here returns at once and makes QtTest skip all the tests, so the settings
    // are exported only when the broker is up.
    QVERIFY(mBus.start());
    QVERIFY(mBroker.startAuthenticated());
    mBroker.exportSettings();
}

void TestMqttHandlers::init()
{
    // QtTest calls init before each row of a data-driven test too, so a row can rely on starting
    // values but not on what the row above it did.
    QVERIFY(mFx.start(mBroker));
}

void TestMqttHandlers::cleanup()
{
    mFx.stop();
}

// Each row holds a request and the exact lists expected from it. The lists are compared whole, so
// an extra message or signal fails a row just as a lacking one does. With none in both columns the
// request must pass in silence.
void TestMqttHandlers::requestAnswers_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QStringList>("published");
    QTest::addColumn<QStringList>("raised");
    using L = QStringList;
    const L none;
    const L invalidTopic { "error:invalid topic" };
    const L invalidPayload { "error:invalid payload" };
    // The typed parameters matter: QTestData turns a plain "" into a QString, which would not
    // match the QByteArray column, and a braced list needs a QStringList to become.
    auto row = [](const char *name, const char *topic, const QByteArray &payload, const L &published, const L &raised) {
        QTest::newRow(name) << QString::fromLatin1(topic) << payload << published << raised;
    };

    // The level reads -1 until the unit reports one; statusValuesComeBackOnGet shows the same
    // request after an update to 57.
    row("battery getBatt", "device/status/battery/request/getBatt", "", { "device/status/battery/update/battery=-1" }, none);
    row("battery getCharging", "device/status/battery/request/getCharging", "",
        { "device/status/battery/update/charging=false" }, none);
    row("battery other", "device/status/battery/request/get", "", invalidTopic, none);
    row("info get", "device/status/info/request/get", "", invalidTopic, none);
    row("version get", "device/status/version/request/get", "",
        { "device/status/version/update/SW=346", "device/status/version/update/btnBoard=2" }, none);
    // Operation names are matched by case: GET is refused where get is answered.
    row("version GET upper case", "device/status/version/request/GET", "", invalidTopic, none);
    row("time other", "device/status/time/request/clear", "x", invalidTopic, none);
    row("time set unparsable", "device/status/time/request/set", "yesterday noon", invalidPayload, none);
    row("time set without text", "device/status/time/request/set", "", invalidPayload, none);
    row("hdmi set foo", "device/status/hdmi/request/set", "foo", none, { "hdmiStatus(foo)" });
    row("hdmi other", "device/status/hdmi/request/toggle", "x", invalidTopic, none);
    row("mic", "device/status/mic/request/set", "1", none, none);
    row("upgrade other", "device/upgrade/request/stop", "x", invalidTopic, none);
    row("LED get", "imager/LED/request/get", "", { "imager/LED/update/status=0" }, none);
    // The first number of ledAction is the kind of action (0 set, 1 increment, 2 decrement) and
    // the second the payload, or 0 where there is none. The zoom and UIU rows follow the same
    // pattern, with 3 for the UIU toggle.
    row("LED set", "imager/LED/request/set", "10", none, { "ledAction(0,10)" });
    row("LED increment", "imager/LED/request/increment", "", none, { "ledAction(1,0)" });
    row("LED decrement", "imager/LED/request/decrement", "", none, { "ledAction(2,0)" });
    row("LED toggle", "imager/LED/request/toggle", "", invalidTopic, none);
    row("zoom get", "imager/zoom/request/get", "", { "imager/zoom/update/status=1" }, none);
    row("zoom set", "imager/zoom/request/set", "2.5", none, { "zoomAction(0,2.5)" });
    row("zoom increment", "imager/zoom/request/increment", "", none, { "zoomAction(1,0)" });
    row("zoom decrement", "imager/zoom/request/decrement", "", none, { "zoomAction(2,0)" });
    row("zoom switch", "imager/zoom/request/switch", "", invalidTopic, none);
    row("camera get", "imager/camera/request/get", "", { "imager/camera/update/status=0" }, none);
    row("camera getNCams", "imager/camera/request/getNCams", "", { "imager/camera/update/NCams=1" }, none);
    row("camera set", "imager/camera/request/set", "1", invalidTopic, none);
    row("camera switch", "imager/camera/request/switch", "", invalidTopic, none);
    row("UIU get", "imager/UIU/request/get", "", { "imager/UIU/update/status=false" }, none);
    row("UIU set on", "imager/UIU/request/set", "1", none, { "UIUAction(0,true)" });
    row("UIU set off", "imager/UIU/request/set", "0", none, { "UIUAction(0,false)" });
    // An empty payload counts as off, like "0". Only a value such as "2" is an invalid payload.
    row("UIU set empty", "imager/UIU/request/set", "", none, { "UIUAction(0,false)" });
    row("UIU toggle", "imager/UIU/request/toggle", "", none, { "UIUAction(3,false)" });
    row("UIU set 2", "imager/UIU/request/set", "2", invalidPayload, none);
    row("UIU increment", "imager/UIU/request/increment", "", invalidTopic, none);
    row("media mode", "media/mode/request/set", "3", none, none);
    row("media status other", "media/status/request/set", "", invalidTopic, none);
    row("media capture", "media/capture/sd/request/takePhoto", "", invalidTopic, none);
    // The usb topic is known and fails for lack of storage, while the sd topic above is refused as
    // a topic.
    row("media capture, no USB storage", "media/capture/usb/request/takePhoto", "", { "error:card not supported" }, none);
    row("media upload", "media/upload/mmc/request/start", "", invalidTopic, none);
    row("media barcode", "media/barcode/request/start", "1", none, none);
    row("wifi off", "config/wifi/request/setWifiOff/cfg03", "", none, { "stopWifi()" });
    row("wifi hotspot", "config/wifi/request/setHotspot/cfg03", "", none, { "setHotspot()" });
    row("wifi ssid", "config/wifi/request/setInfraSSID/phone1", "Office", none, { "setSSID(Office)" });
    row("wifi ssid empty", "config/wifi/request/setInfraSSID/phone1", "", invalidPayload, none);
    // No SSID has been set in this row, so the empty handle at the end of the topic is the one
    // that matches; a named handle is refused in the same state.
    row("wifi pass, empty handle first", "config/wifi/request/setInfraPass/", "secret-pass", none,
        { "setPassphrase(secret-pass)" });
    row("wifi P2P", "config/wifi/request/setP2P/phone1", "x", invalidTopic, none);
    row("log get", "eng/log/request/get/h1", "", none, none);
    row("log clear", "eng/log/request/clear/h1", "", none, none);
    row("log other", "eng/log/request/play/h1", "", invalidTopic, none);
    // The last part of the topic is the access code. A wrong code gets no answer at all, while a
    // right one gets as far as the payload and topic checks, whose errors the next rows see.
    row("mfg wrong code", "eng/mfg/request/setUUID/guess1", "u-1", none, none);
    row("mfg right code, empty", "eng/mfg/request/setUUID/Pumq4wyd7k", "", invalidPayload, none);
    row("mfg right code", "eng/mfg/request/setUUID/Pumq4wyd7k", "u-1", none, none);
    row("mfg other", "eng/mfg/request/getUUID/Pumq4wyd7k", "", invalidTopic, none);
}

void TestMqttHandlers::requestAnswers()
{
    QFETCH(QString, topic);
    QFETCH(QByteArray, payload);
    QFETCH(QStringList, published);
    QFETCH(QStringList, raised);
    QCOMPARE(mFx.request(topic, payload), published);
    // signalsSeen belongs to the request just made, so it has to be read after that request and
    // before the next.
    QCOMPARE(mFx.signalsSeen, raised);
}

void TestMqttHandlers::mediaStatusIsAlwaysNotReady()
{
    mFx.api().updateMediaStatus(MEDIA_STATUS_READY);
    QVERIFY(mFx.settle());
    // The update's own messages have to be in and dropped before the get is sent, so that what
    // waitFor meets afterwards is the answer to the get.
    mFx.client().clear();
    QVERIFY(mFx.client().publish(QStringLiteral("media/status/request/get"), QByteArray()));
    QVERIFY(mFx.client().waitFor(mFx.MARKER, "not ready"));
}

void TestMqttHandlers::statusValuesComeBackOnGet()
{
    mFx.api().updateBattLevel(57);
    mFx.api().updateBattCharging(true);
    mFx.api().updateLedLevel(120);
    mFx.api().updateZoomLevel(2.0);
    mFx.api().updateUIUEnabled(true);
    // Without settling first, messages from the updates above could land in the lists that the
    // requests below compare whole.
    QVERIFY(mFx.settle());
    QCOMPARE(mFx.request("device/status/battery/request/getBatt"), QStringList { "device/status/battery/update/battery=57" });
    QCOMPARE(mFx.request("device/status/battery/request/getCharging"),
             QStringList { "device/status/battery/update/charging=true" });
    QCOMPARE(mFx.request("imager/LED/request/get"), QStringList { "imager/LED/update/status=120" });
    // A whole zoom level loses its decimals: 2.0 is published as 2, whereas the table sets 2.5.
    QCOMPARE(mFx.request("imager/zoom/request/get"), QStringList { "imager/zoom/update/status=2" });
    QCOMPARE(mFx.request("imager/UIU/request/get"), QStringList { "imager/UIU/update/status=true" });

    CLOCK::tDateTime dt;
    dt.dateFmt = CLOCK::DATE_FMT_YEAR_FIRST;
    dt.timeFmt = CLOCK::TIME_FMT_24H;
    dt.dateTime = QDateTime(QDate(2026, 4, 2), QTime(9, 8, 7));
    mFx.api().updateDateTime(dt);
    QVERIFY(mFx.settle());
    // Each field is padded to two digits, so 9:08:07 given as QTime(9, 8, 7) comes back as
    // 09:08:07.
    QCOMPARE(mFx.request("device/status/time/request/get"),
             QStringList { "device/status/time/update/deviceTime=2026-04-02 09:08:07" });
}

void TestMqttHandlers::hdmiGetReturnsWhatWasSet()
{
    QCOMPARE(mFx.request("device/status/hdmi/request/get"), QStringList { "device/status/hdmi/updatestatus=" });
    QCOMPARE(mFx.request("device/status/hdmi/request/set", "foo"), QStringList());
    QCOMPARE(mFx.request("device/status/hdmi/request/get"), QStringList { "device/status/hdmi/updatestatus=foo" });
}

void TestMqttHandlers::timeSetReachesTheClock()
{
    // Drops the calls recorded since the fixture started, so that the count of two below is this
    // request's alone.
    mFx.sim().clearCalls();
    QCOMPARE(mFx.request("device/status/time/request/set", "2024-03-01 14:05:09"), QStringList());
    // Date first (with the time of day now), then the time with the seconds at 00.
    const QVector<QStringList> dates = mFx.sim().callsOf(QStringLiteral("date"));
    QCOMPARE(dates.size(), 2);
    // Only the start is compared because the current time follows it. The date is written without
    // padding: 2024-03-01 becomes 2024-3-1.
    QVERIFY2(dates.at(0).join(' ').contains("--s=2024-3-1 "), qPrintable(dates.at(0).join(' ')));
    QCOMPARE(dates.at(1).join(' '), QStringLiteral("date +%T --s=14:5:00"));
    QVERIFY(!mFx.sim().callsOf(QStringLiteral("hwclock")).isEmpty());

    mFx.sim().clearCalls();
    // Month 13 has to be refused before the first date command, or the clock would be left half
    // set.
    QCOMPARE(mFx.request("device/status/time/request/set", "2024-13-01 14:05:09"), QStringList { "error:invalid payload" });
    QVERIFY(mFx.sim().callsOf(QStringLiteral("date")).isEmpty());
}

void TestMqttHandlers::upgradeStartKeepsTheChecksum()
{
    QCOMPARE(mFx.request("device/upgrade/request/start", "ab12"), QStringList());
    QCOMPARE(mFx.signalsSeen, QStringList { "updateUpgradeEvent(7)" });
    // An empty checksum is kept too, and the update machine still hears of it.
    QCOMPARE(mFx.request("device/upgrade/request/start", ""), QStringList());
    QCOMPARE(mFx.signalsSeen, QStringList { "updateUpgradeEvent(7)" });
}

void TestMqttHandlers::passphraseNeedsTheHandleOfItsSsid()
{
    const QString pass = QStringLiteral("config/wifi/request/setInfraPass/");
    // A passphrase is taken only with the handle that sent the last accepted SSID. Here phone1 is
    // refused at first, accepted once it has set Office, and tablet2 is refused after that.
    QCOMPARE(mFx.request(pass + "phone1", "pipe-camera-2026"), QStringList { "error:invalid handle" });
    QVERIFY(mFx.signalsSeen.isEmpty());
    QCOMPARE(mFx.request("config/wifi/request/setInfraSSID/phone1", "Office"), QStringList());
    QCOMPARE(mFx.request(pass + "phone1", "pipe-camera-2026"), QStringList());
    QCOMPARE(mFx.signalsSeen, QStringList { "setPassphrase(pipe-camera-2026)" });
    QCOMPARE(mFx.request(pass + "tablet2", "pipe-camera-2026"), QStringList { "error:invalid handle" });
    QVERIFY(mFx.signalsSeen.isEmpty());
    // An empty SSID changes nothing: the handle of the last good one stays.
    QCOMPARE(mFx.request("config/wifi/request/setInfraSSID/tablet2", ""), QStringList { "error:invalid payload" });
    // The right handle does not spare the payload check, and the refusal does not use the handle
    // up: the next request with it succeeds.
    QCOMPARE(mFx.request(pass + "phone1", ""), QStringList { "error:invalid payload" });
    QCOMPARE(mFx.request(pass + "phone1", "another-pass"), QStringList());
    QCOMPARE(mFx.signalsSeen, QStringList { "setPassphrase(another-pass)" });
}

void TestMqttHandlers::accessCodeIsASetting()
{
    // The fixture is already running at this point, so the test passes only if the code is read
    // when a request comes.
    qputenv("VALD_DRAVIK_MFG_ACCESS_CODE", "Bench42");
    const QStringList withDefault = mFx.request("eng/mfg/request/setUUID/Pumq4wyd7k", "");
    const QStringList withSetting = mFx.request("eng/mfg/request/setUUID/Bench42", "");
    // Unset before the comparisons, because a failing QCOMPARE returns from the test and would
    // leave the variable set for whatever runs next.
    qunsetenv("VALD_DRAVIK_MFG_ACCESS_CODE");
    QCOMPARE(withDefault, QStringList());
    QCOMPARE(withSetting, QStringList { "error:invalid payload" });
}

QTEST_GUILESS_MAIN(TestMqttHandlers)
#include "tst_mqtthandlers.moc"
