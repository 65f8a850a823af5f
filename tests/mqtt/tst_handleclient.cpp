/*
 * Drives the controller's MQTT client over a loopback broker and checks both directions: what its
 * requests put on the wire and which signals incoming topics raise. One broker, one handle-side
 * client subscribed to everything and one controller client are made once and serve nearly all
 * cases; init() only empties their records. Outgoing traffic is collected by sent(), which closes
 * each call with a marker message, while recordSignals() turns incoming updates into texts that
 * are compared in order. Both directions rest on the broker keeping the order of one publisher's
 * messages. The cases run in declaration order, and the last one stops the shared broker.
 */
#include "MQTTClient.h"
#include "MqttTestClient.h"
#include "TestBroker.h"

#include <QElapsedTimer>
#include <QtTest>

#include <functional>
#include <memory>

using tMessage = MqttTestClient::tMessage;
using tCall = std::function<void(MQTTClient &)>;
// Lets a std::function travel in a QVariant, which the "call" column of the request table needs:
// every row carries the call it makes.
Q_DECLARE_METATYPE(tCall)

namespace {
const int kWait = MqttTestClient::WAIT_MSEC;
}

// The controller's client of a camera handle's broker against a loopback
// broker, with the test playing the handle.
class TestHandleClient : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void requestsReachTheHandle_data();
    void requestsReachTheHandle();
    void pingsCount();
    void firmwareFilesGoWhole();
    void updatesFromTheHandle_data();
    void updatesFromTheHandle();
    void versionAsksForTheAddressFirst();
    void nothingIsSentWithoutAConnection();
    void clientIdAndForgottenClient();
    void retriesEveryFiveSecondsWhileTheBrokerIsAway();

private:
    // True once the client is connected and the broker has acknowledged every topic filter; false
    // as soon as one wait runs out.
    bool connectClient(MQTTClient &client);
    // What the handle received after the call, up to its own marker.
    QList<tMessage> sent(const std::function<void()> &call);
    // Must run after mClient is made, and only once, or each signal would be noted twice.
    void recordSignals();

    // Declared before both clients, so that it outlives them even when cleanupTestCase() is not
    // what destroys them.
    TestBroker mBroker;
    std::unique_ptr<MqttTestClient> mHandle;
    std::unique_ptr<MQTTClient> mClient;
    // Texts such as "ledLevel(100)" in the order the signals were raised; emptied before every
    // case and every data row.
    QStringList mSignals;
};

void TestHandleClient::initTestCase()
{
    // Set before any MQTTClient exists, so the name is in place whenever a client comes to read
    // it.
    qputenv("VALD_HANDLE_MQTT_USER", "unit");
    QVERIFY(mBroker.start());
    mHandle = std::make_unique<MqttTestClient>(mBroker, "handle", QStringLiteral("handle"));
    QVERIFY(mHandle->connect());
    // Every topic goes to the handle, so sent() also catches messages on topics a case did not
    // expect.
    QVERIFY(mHandle->subscribe(QStringLiteral("#")));
    mClient = std::make_unique<MQTTClient>();
    // The slots are attached before the connection is made; whatever connecting raises is wiped by
    // init() before the first case.
    recordSignals();
    QVERIFY(connectClient(*mClient));
}

// Runs before each data row too. The connections stay up; only the records of the row before are
// dropped.
void TestHandleClient::init()
{
    mSignals.clear();
    mHandle->clear();
}

void TestHandleClient::cleanupTestCase()
{
    mClient.reset();
    mHandle.reset();
}

bool TestHandleClient::connectClient(MQTTClient &client)
{
    // The spy exists before init() starts the connection, so the signal cannot slip by unseen.
    QSignalSpy up(&client, &MQTTClient::mqttClientConnected);
    client.init(QStringLiteral("127.0.0.1"), mBroker.port());
    if (!up.wait(kWait))
        return false;
    // client() is asked for only after init(), which sets it up. The acknowledgements need a round
    // trip to the broker, so they are counted from here.
    QSignalSpy acks(client.client(), &ValdMqttClient::subscribed);
    // One acknowledgement is due per filter. The time limit applies to each wait, not to the whole
    // loop. Returning earlier would let a case publish an update the client is not yet subscribed
    // to.
    while (acks.count() < MQTTClient::subscribeTopicList().size()) {
        if (!acks.wait(kWait))
            return false;
    }
    return true;
}

// The marker leaves through the same connection as the messages of the call, so once the handle
// has it, everything the call sent has arrived. That makes an empty result proof that nothing was
// sent, without waiting for a timeout.
QList<tMessage> TestHandleClient::sent(const std::function<void()> &call)
{
    mHandle->clear();
    call();
    mClient->publishTopic(QStringLiteral("test/marker"), QByteArray("end"), false);
    // A lost marker gives a message no case expects. An empty list here would pass as success in
    // the cases that expect nothing to be sent.
    if (!mHandle->waitFor(QStringLiteral("test/marker")))
        return { tMessage(QStringLiteral("no marker"), QByteArray()) };
    QList<tMessage> got = mHandle->messages();
    // The marker is the newest message at this point and is no part of the answer.
    got.removeLast();
    return got;
}

// Each slot notes the signal's name and value, so one comparison of string lists checks which
// signals came, with what and in which order. A signal without a slot here leaves no trace in
// mSignals.
void TestHandleClient::recordSignals()
{
    MQTTClient *c = mClient.get();
    auto note = [this](const QString &s) { mSignals << s; };
    auto n = [](int v) { return QString::number(v); };
    connect(c, &MQTTClient::updateReceivedMqttImagerStatus,
            [=](DK_TYPES::eMQTT_IMAGER_STATUS s) { note("imagerStatus(" + n(s) + ")"); });
    connect(c, &MQTTClient::updateReceivedMqttLedLevel, [=](int v) { note("ledLevel(" + n(v) + ")"); });
    connect(c, &MQTTClient::updateCaptureMode, [=](int v) { note("captureMode(" + n(v) + ")"); });
    connect(c, &MQTTClient::updateMediaRqMode, [=](int v) { note("mediaRqMode(" + n(v) + ")"); });
    connect(c, &MQTTClient::updateHandleCameraBtnToggled, [=] { note("btnToggled()"); });
    connect(c, &MQTTClient::updateVideoSrc, [=](int v) { note("videoSrc(" + n(v) + ")"); });
    connect(c, &MQTTClient::updateBatteryPercent, [=](int v) { note("battery(" + n(v) + ")"); });
    connect(c, &MQTTClient::updateBatteryChargingStatus,
            [=](bool v) { note(v ? QStringLiteral("charging(true)") : QStringLiteral("charging(false)")); });
    connect(c, &MQTTClient::updateHandleSwVersion, [=](QString v) { note("swVersion(" + v + ")"); });
    connect(c, &MQTTClient::updateHandleUbootVersion, [=](QString v) { note("ubootVersion(" + v + ")"); });
    connect(c, &MQTTClient::updateHandleSwStatus, [=](int v) { note("swStatus(" + n(v) + ")"); });
    connect(c, &MQTTClient::updateHandleUbootStatus, [=](int v) { note("ubootStatus(" + n(v) + ")"); });
    connect(c, &MQTTClient::pubHandleIPAddress, [=] { note("pubHandleIPAddress()"); });
}

// Each row is a call on the client and the single message it must cause.
void TestHandleClient::requestsReachTheHandle_data()
{
    QTest::addColumn<tCall>("call");
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QByteArray>("payload");
    using F = tCall;
    auto row = [](const char *name, F f, const char *topic, const QByteArray &payload) {
        QTest::newRow(name) << f << QString::fromLatin1(topic) << payload;
    };
    row("address", [](MQTTClient &c) { c.updateIpAddr("192.168.2.1"); }, "config/network/update/ipaddr", "192.168.2.1");
    row("ssid", [](MQTTClient &c) { c.updateWifiSsid("Workshop"); }, "config/wifi/update/ssid", "Workshop");
    row("video source", [](MQTTClient &c) { c.requestUpdateVideoSrc(2); }, "imager/camera/sourceRequest", "2");
    // The first argument picks the action: 0 sends the level itself, 1 and 2 send "true" to the
    // increment and decrement topics and leave the level 10 out.
    row("LED set", [](MQTTClient &c) { c.requestHandleSetLedLevel(0, 10); }, "imager/LED/request/set", "10");
    row("LED up", [](MQTTClient &c) { c.requestHandleSetLedLevel(1, 10); }, "imager/LED/request/increment", "true");
    row("LED down", [](MQTTClient &c) { c.requestHandleSetLedLevel(2, 10); }, "imager/LED/request/decrement", "true");
    row("capture mode", [](MQTTClient &c) { c.notifyCaptureMode(1); }, "imager/camera/request/notifyMode", "1");
    row("picture controls", [](MQTTClient &c) {
        DK_TYPES::tImageProperties p;
        // All seven values differ, so two swapped fields would show. The payload lists them in
        // this same order, brightness first and sharpness last.
        p.brightness = 50; p.contrast = 40; p.saturation = 60; p.hue = 0; p.gamma = 100; p.gain = 10; p.sharpness = 3;
        c.updateHandleImageProps(p);
    }, "imager/properties/request/set", "50;40;60;0;100;10;3");
    row("SW create", [](MQTTClient &c) { c.rqHandleCreateFile("ab12"); }, "files/files/request/create/SW", "ab12");
    row("SW update", [](MQTTClient &c) { c.rqHandleUpdateFile(); }, "files/files/request/update/SW", "true");
    row("uboot create", [](MQTTClient &c) { c.rqHandleUbootCreateFile("cd34"); }, "files/files/request/create/uboot", "cd34");
    row("uboot update", [](MQTTClient &c) { c.rqHandleUbootUpdateFile(); }, "files/files/request/update/uboot", "true");
    row("disconnect", [](MQTTClient &c) { c.requestHandleDisconnect(); }, "config/wifi/update/disconnect", "true");
}

void TestHandleClient::requestsReachTheHandle()
{
    QFETCH(tCall, call);
    QFETCH(QString, topic);
    QFETCH(QByteArray, payload);
    // The whole list is compared, so an additional message fails the row as much as a wrong one.
    QCOMPARE(sent([&] { call(*mClient); }), QList<tMessage>({ tMessage(topic, payload) }));
}

void TestHandleClient::pingsCount()
{
    // The counter belongs to the client and starts at 0. The shared client must not have sent a
    // ping in an earlier case, or these two would not be "0" and "1".
    const QString ping = QStringLiteral("config/network/update/ping");
    QCOMPARE(sent([this] { mClient->sendHandlePing(); mClient->sendHandlePing(); }),
             QList<tMessage>({ tMessage(ping, "0"), tMessage(ping, "1") }));
    // An action the handle does not know sends nothing.
    QCOMPARE(sent([this] { mClient->requestHandleSetLedLevel(3, 10); }), QList<tMessage>());
}

void TestHandleClient::firmwareFilesGoWhole()
{
    QTemporaryDir dir;
    QFile ab(dir.filePath("uboot.bin"));
    QVERIFY(ab.open(QIODevice::WriteOnly) && ab.write("AB") == 2);
    // Closing writes the buffered bytes out, so the client finds the full file when it opens it by
    // name.
    ab.close();
    // A large payload that starts with a zero byte: it arrives whole only if neither its size nor
    // a text conversion cuts it.
    QByteArray big(200000, 'x');
    big[0] = '\0';
    QFile sw(dir.filePath("handle.swu"));
    QVERIFY(sw.open(QIODevice::WriteOnly) && sw.write(big) == big.size());
    sw.close();

    // The uboot upload puts this version in front of the file's bytes: "2.1" and "AB" make
    // "2.1AB". The SW upload below goes out without a prefix.
    mClient->setHandleUbootVersion("2.1");
    QCOMPARE(sent([&] { mClient->rqHandleUbootUploadFile(ab.fileName()); }),
             QList<tMessage>({ tMessage("files/files/request/upload/uboot", "2.1AB") }));
    QCOMPARE(sent([&] { mClient->rqHandleUploadFile(sw.fileName()); }),
             QList<tMessage>({ tMessage("files/files/request/upload/SW", big) }));
    // A file that cannot be opened causes no message at all, not an empty one.
    QCOMPARE(sent([&] { mClient->rqHandleUploadFile(dir.filePath("missing")); }), QList<tMessage>());
    QCOMPARE(sent([&] { mClient->rqHandleUbootUploadFile(dir.filePath("missing")); }), QList<tMessage>());
}

void TestHandleClient::updatesFromTheHandle_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QStringList>("raised");
    auto row = [](const char *topic, const QByteArray &payload, const QStringList &raised) {
        // Several rows share a topic, so the payload is part of the row's name.
        QTest::newRow(topic + QByteArray(" ") + payload) << QString::fromLatin1(topic) << payload << raised;
    };
    // An empty list means that none of the recorded signals is raised.
    row("imager/camera/update/NCams", "2", {});
    row("imager/camera/update/status", "3", { "imagerStatus(3)" });
    row("imager/camera/update/mode", "1", { "captureMode(1)" });
    row("imager/camera/update/mediaRq", "2", { "mediaRqMode(2)" });
    row("imager/camera/update/btnToggled", "1", { "btnToggled()" });
    // Camera values are cut to their low 8 bits: 258 - 256 = 2.
    row("imager/camera/update/set", "258", { "videoSrc(2)" });
    // An empty payload counts as 0, while the text "on" in the next row is no number and is
    // dropped.
    row("imager/camera/update/status", "", { "imagerStatus(0)" });
    row("imager/camera/update/status", "on", {});
    row("imager/camera/update/zoom", "1", {});
    row("imager/LED/update/set", "100", { "ledLevel(100)" });
    row("imager/LED/update/increment", "1", {});
    // Cut to a byte as well: 300 - 256 = 44.
    row("device/status/battery/update/battery", "300", { "battery(44)" });
    row("device/status/battery/update/charging", "1", { "charging(true)" });
    row("device/status/battery/update/charging", "0", { "charging(false)" });
    row("device/status/battery/update/level", "1", {});
    // The length 10 is given because the payload holds a zero byte: 5 characters, the zero, then 4
    // more. The version ends at the zero.
    row("device/status/version/update/SW", QByteArray("3.4.6\0junk", 10), { "pubHandleIPAddress()", "swVersion(3.4.6)" });
    row("device/status/version/update/uboot", "2.1", { "pubHandleIPAddress()", "ubootVersion(2.1)" });
    row("device/status/version/update/kernel", "5.10", {});
    // File status values are not cut to a byte, so 300 stays 300.
    row("files/files/update/status/SW", "300", { "swStatus(300)" });
    row("files/files/update/status/uboot", "4", { "ubootStatus(4)" });
    row("files/files/update/status/SW", "done", {});
    row("files/files/update/progress/SW", "4", {});
    row("files/files/update/status/kernel", "4", {});
}

void TestHandleClient::updatesFromTheHandle()
{
    QFETCH(QString, topic);
    QFETCH(QByteArray, payload);
    QFETCH(QStringList, raised);
    // The client hears its own marker too, after the handle's update.
    QVERIFY(mHandle->publish(topic, payload));
    // 255 is the marker: no row expects that level, and it follows the update from the same
    // publisher.
    QVERIFY(mHandle->publish(QStringLiteral("imager/LED/update/set"), "255"));
    QTRY_VERIFY_WITH_TIMEOUT(mSignals.contains("ledLevel(255)"), kWait);
    mSignals.removeAll("ledLevel(255)");
    QCOMPARE(mSignals, raised);
}

void TestHandleClient::versionAsksForTheAddressFirst()
{
    // The controller answers the address request before it hears the version.
    QString addressAtVersion;
    connect(mClient.get(), &MQTTClient::pubHandleIPAddress, [this] { mClient->updateIpAddr("192.168.2.1"); });
    // Slots run in the order they were connected. Those of recordSignals() came first, so mSignals
    // already holds the version when this one reads it.
    connect(mClient.get(), &MQTTClient::updateHandleSwVersion, [&](QString) {
        addressAtVersion = mSignals.join(' ');
    });
    QVERIFY(mHandle->publish("device/status/version/update/SW", "3.4.6"));
    QVERIFY(mHandle->waitFor("config/network/update/ipaddr", "192.168.2.1"));
    QCOMPARE(addressAtVersion, QStringLiteral("pubHandleIPAddress() swVersion(3.4.6)"));
}

void TestHandleClient::nothingIsSentWithoutAConnection()
{
    MQTTClient fresh;
    // Nothing is sent, yet the ping uses up number 0; that is why the ping after the connection
    // carries "1".
    fresh.sendHandlePing();
    fresh.updateIpAddr("192.168.2.1");
    QVERIFY(connectClient(fresh));
    // The ping before the connection was dropped, not held.
    mHandle->clear();
    fresh.sendHandlePing();
    QVERIFY(mHandle->waitFor("config/network/update/ping"));
    QCOMPARE(mHandle->messages(), QList<tMessage>({ tMessage("config/network/update/ping", "1") }));
}

void TestHandleClient::clientIdAndForgottenClient()
{
    QVERIFY(QRegularExpression(QStringLiteral("^vald-\\d{1,5}$")).match(MQTTClient::getClientID()).hasMatch());

    MQTTClient other;
    QVERIFY(connectClient(other));
    // Kept as a plain pointer, to compare now and to take over the object once the client lets go
    // of it.
    const ValdMqttClient *first = other.client();
    // Connected: a second init keeps the client it has.
    other.init(QStringLiteral("127.0.0.1"), mBroker.port());
    QCOMPARE(other.client(), first);

    // Forgotten, the client is neither ended nor deleted; nothing goes out through it any more.
    std::unique_ptr<const ValdMqttClient> forgotten(first);
    other.updateMqttClient(true);
    QCOMPARE(other.client(), nullptr);
    QVERIFY(forgotten->isConnectedToHost());
    // The empty list covers all topics: the handle got nothing but the marker, which the shared
    // client sent.
    QCOMPARE(sent([&] { other.sendHandlePing(); }), QList<tMessage>());
}

void TestHandleClient::retriesEveryFiveSecondsWhileTheBrokerIsAway()
{
    // Last: the broker goes away for everyone.
    const int port = mBroker.port();
    mBroker.stop();

    MQTTClient away;
    QElapsedTimer clock;
    QVector<qint64> attempts;
    // Started before init(), so the first entry includes the whole start delay.
    clock.start();
    away.init(QStringLiteral("127.0.0.1"), port);
    // The client object is there only after init(). The start delay leaves time to connect this
    // slot before the first attempt.
    connect(away.client(), &ValdMqttClient::error, [&](ValdMqttClient::eError) { attempts << clock.elapsed(); });
    // Three failures are needed to get two gaps to measure.
    QTRY_VERIFY_WITH_TIMEOUT(attempts.size() >= 3, 20000);
    // The first after the start delay, then one per retry period.
    QVERIFY2(attempts.at(0) >= MQTTClient::CONNECT_DELAY_MSEC - 100, qPrintable(QString::number(attempts.at(0))));
    // A timer of seconds is coarse and may fire up to 5 % early, and each
    // refusal is reported a little after its attempt.
    for (int i = 1; i < attempts.size(); ++i) {
        const qint64 gap = attempts.at(i) - attempts.at(i - 1);
        // With a period of 5000 ms a gap passes from 4500 up to just under 10000 ms, so a skipped
        // retry would fail.
        QVERIFY2(gap >= MQTTClient::RETRY_MSEC * 9 / 10 && gap < MQTTClient::RETRY_MSEC * 2, qPrintable(QString::number(gap)));
    }
    QVERIFY(away.isRetrying());

    // The broker comes back: the next retry connects, and the retries stop.
    QSignalSpy up(&away, &MQTTClient::mqttClientConnected);
    QVERIFY(mBroker.restart());
    QVERIFY(up.wait(MQTTClient::RETRY_MSEC * 3));
    // The retries may end a little after the connected signal, so the flag is polled instead of
    // read once.
    QTRY_VERIFY_WITH_TIMEOUT(!away.isRetrying(), MQTTClient::RETRY_MSEC * 2);
}

// Gives the test an event loop without a display; the sockets, timers and spies all depend on it.
QTEST_GUILESS_MAIN(TestHandleClient)
#include "tst_handleclient.moc"
