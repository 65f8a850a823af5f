#include "../cloud/UpdateTestSupport.h"
#include "MqttTestClient.h"
#include "TestBroker.h"
#include "TestBus.h"
#include "TestSim.h"

#include <QCryptographicHash>
#include <QtDBus>
#include <QtTest>

#include <memory>

using tMessage = MqttTestClient::tMessage;

namespace {

const int kWait = MqttTestClient::WAIT_MSEC;
const QString SERVICE = QStringLiteral("com.valdrix.Dravik");
const QString ERRORS = QStringLiteral("device/update/errors");
const QString STATUS = QStringLiteral("device/update/status");

}

// The real dravik on the simulated unit: every request of the device MQTT
// tree, sent as a client of the unit sends it, reaches its handler and
// shows its effect (an answer, a device error, a program run, a D-Bus
// signal); a system update pushed over MQTT reaches the update road.
class TestDravikRequests : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyRequestReachesItsHandler_data();
    void everyRequestReachesItsHandler();
    void updateOverMqttNeedsAVerifiedUpload();

private:
    bool noErrorUpToMarker();
    bool dbusSignalSeen(const QString &name, const QVariantList &args);
    bool request(const QString &topic, const QByteArray &payload);

    TestBus mBus;
    TestBroker mBroker;
    QTemporaryDir mKeyDir;
    UpdateTest::tKeys mKeys;
    std::unique_ptr<TestSim> mSim;
    std::unique_ptr<MqttTestClient> mClient;
    QProcess mDravik;
    QList<QDBusMessage> mDBusSignals;

public slots:
    void onDBusSignal(const QDBusMessage &message) { mDBusSignals << message; }
};

void TestDravikRequests::initTestCase()
{
    mKeys = UpdateTest::makeKeys(mKeyDir.path(), QStringLiteral("unit"));
    QVERIFY(!mKeys.publicKey.isEmpty());
    QVERIFY(mBus.start());
    QVERIFY(mBroker.startAuthenticated());
    mBroker.exportSettings();
    mSim = std::make_unique<TestSim>();
    QVERIFY(UpdateTest::installKey(*mSim, mKeys));
    QVERIFY(mSim->writeFile(QStringLiteral("/mnt/sdcard/DCIM/100VALDC/DCF_0007.jpg"), "a photo"));

    mClient = std::make_unique<MqttTestClient>(mBroker, TestBroker::CLIENT_USER, QStringLiteral("phone"));
    QVERIFY(mClient->connect());
    QVERIFY(mClient->subscribe(QStringLiteral("#")));
    QVERIFY(QDBusConnection::systemBus().connect(SERVICE, QStringLiteral("/"), SERVICE, QString(), this,
                                                 SLOT(onDBusSignal(QDBusMessage))));

    mDravik.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    mDravik.start(QStringLiteral(DRAVIK_BIN), QStringList());
    QVERIFY(mDravik.waitForStarted());
    QVERIFY(mClient->waitFor(STATUS, "ready"));
    // The update machine wants a battery reading first.
    QVERIFY(mClient->waitFor(QStringLiteral("device/status/battery/update/battery")));
}

void TestDravikRequests::cleanupTestCase()
{
    if (mDravik.state() != QProcess::NotRunning) {
        mDravik.terminate();
        mDravik.waitForFinished(kWait);
    }
}

bool TestDravikRequests::request(const QString &topic, const QByteArray &payload)
{
    mClient->clear();
    mDBusSignals.clear();
    mSim->clearCalls();
    return topic.isEmpty() || mClient->publish(topic, payload);
}

// Everything a request publishes comes before the answer to a later request.
bool TestDravikRequests::noErrorUpToMarker()
{
    if (!mClient->publish(QStringLiteral("media/status/request/get"), QByteArray())
        || !mClient->waitFor(QStringLiteral("media/status/update/status")))
        return false;
    return mClient->messagesOn(ERRORS).isEmpty();
}

bool TestDravikRequests::dbusSignalSeen(const QString &name, const QVariantList &args)
{
    for (const QDBusMessage &m : qAsConst(mDBusSignals)) {
        if (m.member() == name && (args.isEmpty() || m.arguments() == args))
            return true;
    }
    return false;
}

void TestDravikRequests::everyRequestReachesItsHandler_data()
{
    // What shows that the handler ran: "topic=payload" (payload "*": any),
    // "error:<text>", "ran:<part of a program call>", "dbus:<signal>", or
    // "-" for a request that is accepted and does nothing.
    // A D-Bus request is "dbus:<method>" with its arguments; "-" there: the call is answered.
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QVariantList>("args");
    QTest::addColumn<QString>("effect");
    auto row = [](const char *topic, const QByteArray &payload, const char *effect) {
        QTest::newRow(topic) << QString::fromLatin1(topic) << payload << QVariantList() << QString::fromLatin1(effect);
    };
    auto call = [](const char *method, const QVariantList &args, const char *effect) {
        QTest::newRow(method) << QStringLiteral("dbus:") + QLatin1String(method) << QByteArray() << args
                              << QString::fromLatin1(effect);
    };
    row("device/status/battery/request/getBatt", "", "device/status/battery/update/battery=*");
    row("device/status/battery/request/getCharging", "", "device/status/battery/update/charging=false");
    row("device/status/info/request/get", "", "error:invalid topic");
    row("device/status/version/request/get", "", "device/status/version/update/SW=346");
    row("device/status/time/request/get", "", "device/status/time/update/deviceTime=*");
    row("device/status/time/request/set", "2024-03-01 14:05:09", "ran:--s=14:5:00");
    row("device/status/hdmi/request/set", "disconnected", "-");
    row("device/status/hdmi/request/get", "", "device/status/hdmi/updatestatus=disconnected");
    row("device/status/mic/request/set", "1", "-");
    row("imager/LED/request/set", "40", "imager/LED/update/status=*");
    row("imager/LED/request/increment", "", "imager/LED/update/status=*");
    row("imager/LED/request/decrement", "", "imager/LED/update/status=*");
    row("imager/LED/request/get", "", "imager/LED/update/status=*");
    row("imager/zoom/request/set", "2", "imager/zoom/update/status=2");
    row("imager/zoom/request/increment", "", "dbus:zoomStatus");
    row("imager/zoom/request/decrement", "", "dbus:zoomStatus");
    row("imager/zoom/request/get", "", "imager/zoom/update/status=*");
    row("imager/camera/request/get", "", "imager/camera/update/status=0");
    row("imager/camera/request/getNCams", "", "imager/camera/update/NCams=1");
    row("imager/UIU/request/toggle", "", "dbus:UIUStatus");
    row("imager/UIU/request/set", "0", "dbus:UIUStatus");
    row("imager/UIU/request/get", "", "imager/UIU/update/status=false");
    row("media/mode/request/set", "1", "-");
    row("media/status/request/get", "", "media/status/update/status=not ready");
    row("media/capture/sd/request/takePhoto", "", "error:invalid topic");
    row("media/upload/sd/request/start", "", "error:invalid topic");
    row("media/barcode/request/start", "1", "-");
    row("files/filesystem/sd/request/getStatus/h1", "", "files/filesystem/sd/update/status/h1=ready");
    row("files/filesystem/sd/request/getFileList/h1", "", "files/filesystem/sd/update/fileList/h1=*");
    row("files/files/sd/request/get/h1", "DCF_0007.jpg", "files/files/sd/update/file/h1=a photo");
    row("files/files/sd/request/delete/h1", "DCF_0007.jpg", "dbus:deleteFile");
    row("config/wifi/request/setInfraSSID/phone1", "Workshop", "-");
    row("config/wifi/request/setInfraPass/phone1", "pipe-camera-2026", "dbus:connectedSsid");
    row("config/wifi/request/setHotspot/cfg03", "", "ran:starthostapd.sh");
    row("config/wifi/request/setWifiOff/cfg03", "", "ran:stophostapd.sh");
    row("eng/log/request/get/h1", "", "-");
    row("eng/mfg/request/setUUID/Pumq4wyd7k", "u-1", "-");

    // The D-Bus service; shutdown and reboot end the run (tst_dravikdbus has them).
    call("requestToggleZoom", {}, "dbus:zoomStatus");
    call("requestSetZoomLevel", { 2.0 }, "imager/zoom/update/status=2");
    call("requestSetLEDLevel", { 30 }, "dbus:ledStatus");
    call("requestSetLEDIntensity", { 30 }, "-");
    call("requestSetRotationRoll", { 90 }, "-");
    call("requestSetRotationPitch", { 10 }, "-");
    call("requestSwitchImager", {}, "-");
    call("requestUpdateFW", { QStringLiteral("/mnt/appdata/none.tar") }, "dbus:fWStatus");
    call("requestSetImager", { 0 }, "-");
    call("requestSetImageProperties", { 0, 50, 40, 60, 0, 100, 10, 3 }, "-");
    call("requestSetTime", { 10, 20 }, "ran:--s=10:20:00");
    call("requestSetDate", { 2, 3, 2025 }, "ran:--s=2025-3-2 ");
    call("requestSetTimezone", { QStringLiteral("/usr/share/zoneinfo/UTC") }, "-");
    call("requestEnableUIU", { true }, "dbus:UIUStatus");
    call("requestSetUIUClampStatus", { true }, "dbus:zoomStatus");
    call("requestProp", { QStringLiteral("brightness") }, "-");
    call("requestEngineeringInfo", {}, "dbus:engineeringInfo");
    QTest::newRow("gstRequest(i)") << QStringLiteral("dbus:gstRequest") << QByteArray() << QVariantList { 99 } << QStringLiteral("-");
    QTest::newRow("gstRequest(is)") << QStringLiteral("dbus:gstRequest") << QByteArray()
                                    << QVariantList { 99, QStringLiteral("x") } << QStringLiteral("-");
    call("requestSetDataLogging", { false }, "-");
    call("requestSetAethraQRCode", { QStringLiteral("not a code") }, "-");
    call("requestSetAethraEvent", { QStringLiteral("0") }, "-");
    call("requestSetAethraMediaCapture", { QStringLiteral("/mnt/sdcard/DCIM/100VALDC/DCF_0001.jpg") }, "-");
    call("requestBtDeviceStartDiscovery", {}, "-");
    call("requestConnectToDevice", { QStringLiteral("00:11:22:33:44:55") }, "-");
    call("requestBtDisconnectDevice", { QStringLiteral("00:11:22:33:44:55") }, "-");
    call("requestSetUnits", { 1 }, "-");
    call("requestSetExposureValue", { 5 }, "-");
    call("requestSetManualExposureStatus", { false }, "-");
    call("requestSetReelZero", {}, "-");
    call("requestReelSetFrequency", { 1 }, "-");
    call("requestReelSetUpgradeEvent", { 0 }, "-");
    call("requestResetToDefaults", {}, "-");
    call("requestSetLastKnownSSID", { QStringLiteral("Workshop"), QStringLiteral("pipe-camera-2026") }, "-");
    call("requestResetLastKnownSsid", {}, "-");
    call("requestConnectToInfra", { QStringLiteral("Workshop"), QStringLiteral("pipe-camera-2026") }, "dbus:connectedSsid");
    call("requestDiconnectFromInfra", {}, "-");
    call("requestDisableInfra", {}, "-");
    call("requestEnableHotspot", {}, "ran:starthostapd.sh");
    call("requestDisableHotspot", {}, "ran:stophostapd.sh");
    call("requestDisableAllWifi", {}, "-");
    call("requestMqttSubscribeToHandle", {}, "-");
    call("requestRenameHandleSsid", { QStringLiteral("Handle") }, "-");
    call("requestUpdateHandleIpAddr", {}, "-");
    call("requestSetVideoSource", { 1 }, "-");
    call("notifyCaptureMode", { 1 }, "-");
    call("handleAutoConnectReq", { 1 }, "-");
    call("sendZr5ImagerStatus", { 1 }, "-");
    call("requestDisconnectHandle", {}, "-");
}

void TestDravikRequests::everyRequestReachesItsHandler()
{
    QFETCH(QString, topic);
    QFETCH(QByteArray, payload);
    QFETCH(QVariantList, args);
    QFETCH(QString, effect);
    QDBusMessage reply;
    if (topic.startsWith(QLatin1String("dbus:"))) {
        QVERIFY(request(QString(), QByteArray()));
        QDBusMessage message = QDBusMessage::createMethodCall(SERVICE, QStringLiteral("/"), SERVICE, topic.mid(5));
        message.setArguments(args);
        reply = QDBusConnection::systemBus().call(message, QDBus::Block, kWait);
        QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
    } else {
        QVERIFY(request(topic, payload));
    }

    if (effect == QLatin1String("-")) {
        QVERIFY(noErrorUpToMarker());
        QCOMPARE(mDravik.state(), QProcess::Running);
    } else if (effect.startsWith(QLatin1String("error:"))) {
        QTRY_VERIFY_WITH_TIMEOUT(!mClient->messagesOn(ERRORS).isEmpty(), kWait);
        QVERIFY(mClient->messagesOn(ERRORS).last().second.endsWith(" - " + effect.mid(6).toUtf8()));
    } else if (effect.startsWith(QLatin1String("ran:"))) {
        const QString call = effect.mid(4);
        auto ran = [&] {
            for (const QStringList &c : mSim->calls()) {
                if (c.join(' ').contains(call))
                    return true;
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(ran(), 60000);
    } else if (effect.startsWith(QLatin1String("dbus:"))) {
        QTRY_VERIFY_WITH_TIMEOUT(dbusSignalSeen(effect.mid(5), {}), 60000);
    } else {
        const QString on = effect.section('=', 0, 0);
        const QByteArray value = effect.section('=', 1).toUtf8();
        QVERIFY2(mClient->waitFor(on, value == "*" ? QByteArray() : value), qPrintable(effect));
    }
}

void TestDravikRequests::updateOverMqttNeedsAVerifiedUpload()
{
    QTemporaryDir stage;
    const QString package = UpdateTest::makePackage(stage.filePath("p"), { { "app", "new app" } },
                                                    "ADD,app,/mnt/appdata\n", mKeys.privateKey);
    QVERIFY(!package.isEmpty());
    const QByteArray bytes = UpdateTest::readFile(package);
    const QByteArray sum = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();

    // A wrong upload: the update request is refused and nothing is installed.
    QVERIFY(request("device/upgrade/request/start", sum));
    QVERIFY(mClient->waitFor(STATUS, "update batt check success"));
    QVERIFY(request("files/files/sd/request/create/h1", "update.tar"));
    QVERIFY(mClient->waitFor(STATUS, "update download in progress"));
    QVERIFY(request("files/files/sd/request/upload/h1", bytes.left(bytes.size() / 2)));
    QVERIFY(mClient->waitFor(STATUS, "update download failure"));
    QVERIFY(request("files/files/sd/request/update/h1", "update.tar"));
    QVERIFY(mClient->waitFor(ERRORS));
    QVERIFY(mClient->messagesOn(ERRORS).last().second.endsWith(" - invalid handle"));
    QVERIFY(!QFile::exists(mSim->path("/mnt/sdcard/update.tar")));

    // The whole package, sent as a file: it is installed and the unit restarts.
    QVERIFY(request("device/upgrade/request/start", sum));
    QVERIFY(mClient->waitFor(STATUS, "update batt check success"));
    QVERIFY(request("files/files/sd/request/create/h2", "update.tar"));
    QVERIFY(mClient->waitFor(STATUS, "update download in progress"));
    mClient->clear();
    QCOMPARE(QProcess::execute(QStringLiteral("mosquitto_pub"),
                               { "-h", "127.0.0.1", "-p", QString::number(mBroker.port()), "-u", TestBroker::CLIENT_USER,
                                 "-P", QString::fromUtf8(mBroker.password(TestBroker::CLIENT_USER)), "-t",
                                 "files/files/sd/request/upload/h2", "-f", package }),
             0);
    QVERIFY(mClient->waitFor(STATUS, "update download success"));
    QCOMPARE(mSim->readFile("/mnt/sdcard/update.tar"), bytes);
    QVERIFY(request("files/files/sd/request/update/h2", "update.tar"));
    QTRY_VERIFY_WITH_TIMEOUT(dbusSignalSeen("fWStatus", { true }), 60000);
    QTRY_COMPARE_WITH_TIMEOUT(mSim->callsOf(QStringLiteral("reboot")).size(), 1, kWait);
    QCOMPARE(mSim->readFile("/mnt/appdata/app"), QByteArray("new app"));
}

QTEST_GUILESS_MAIN(TestDravikRequests)
#include "tst_dravikrequests.moc"
