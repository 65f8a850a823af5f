/*
 * Drives one long-running dravik process through its MQTT topics and D-Bus methods and watches the
 * outcome from outside. Three stores collect what it does: the client's received messages, the
 * D-Bus signals in mDBusSignals and the program calls kept by the simulated unit. A test empties
 * them through request(), triggers something, then waits for an entry to appear, or sends a marker
 * request to show that nothing else came. The process is shared by the test slots, so their order
 * matters, above all for the update and shutdown tests at the end.
 */
#include "../cloud/UpdateTestSupport.h"
#include "MqttTestClient.h"
#include "TestBroker.h"
#include "TestBus.h"
#include "TestSim.h"
#include "Fyldex.h"
#include "TiedProcess.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtDBus>
#include <QtTest>

#include <memory>

#include <signal.h>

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
    // Qt Test runs the private slots in the order they are declared. The last three build on one
    // another: the first of them leaves an installed update behind, the second needs that state,
    // and the third starts a shutdown.
    void initTestCase();
    void cleanupTestCase();
    void everyRequestReachesItsHandler_data();
    void everyRequestReachesItsHandler();
    void refusedValuesChangeNothing_data();
    void refusedValuesChangeNothing();
    void refusedClockValuesReachNoClock();
    void fileListMatchesTheGallery();
    void burstWhileBusyIsAllAnswered_data();
    void burstWhileBusyIsAllAnswered();
    void updateWhileOneRunsIsRefused();
    void updateOverMqttNeedsAVerifiedUpload();
    void secondUpdateOverMqttGetsItsError();
    void hexUpdateKeepsTheShutdownShowing();

private:
    // These helpers are plain private functions and not slots, so Qt Test does not run them as
    // tests.
    bool noErrorUpToMarker();
    QList<QByteArray> errorsUpToMarker();
    bool dbusSignalSeen(const QString &name, const QVariantList &args);
    bool request(const QString &topic, const QByteArray &payload);
    QByteArray current(const char *what);
    bool call(const QString &method, const QVariantList &args);
    int dbusSignalCount(const QString &name) const;

    // Members are destroyed in reverse order, so the mDravik process object goes before the
    // client, the simulated unit, the broker and the bus.
    TestBus mBus;
    TestBroker mBroker;
    QTemporaryDir mKeyDir;
    UpdateTest::tKeys mKeys;
    std::unique_ptr<TestSim> mSim;
    std::unique_ptr<MqttTestClient> mClient;
    TiedProcess mDravik;
    QList<QDBusMessage> mDBusSignals;

public slots:
    // A public slot, because Qt Test would run a private one as a test. Taking the raw
    // QDBusMessage lets one slot receive signals of differing names and arguments.
    void onDBusSignal(const QDBusMessage &message) { mDBusSignals << message; }
};

void TestDravikRequests::initTestCase()
{
    // The order matters: keys, bus, broker and simulated unit are set up first, then the client
    // and the signal connection start listening, and dravik is launched last so that its first
    // messages are seen.
    mKeys = UpdateTest::makeKeys(mKeyDir.path(), QStringLiteral("unit"));
    QVERIFY(!mKeys.publicKey.isEmpty());
    QVERIFY(mBus.start());
    QVERIFY(mBroker.startAuthenticated());
    mBroker.exportSettings();
    mSim = std::make_unique<TestSim>();
    QVERIFY(UpdateTest::installKey(*mSim, mKeys));
    // The files/files rows rely on this photo: the get request expects exactly these bytes back,
    // and the delete request names the same file.
    QVERIFY(mSim->writeFile(QStringLiteral("/mnt/sdcard/DCIM/100MORV/DCF_0007.jpg"), "a photo"));

    mClient = std::make_unique<MqttTestClient>(mBroker, TestBroker::CLIENT_USER, QStringLiteral("phone"));
    QVERIFY(mClient->connect());
    QVERIFY(mClient->subscribe(QStringLiteral("#")));
    // The empty signal name subscribes to all signals of the interface, so a test can look for a
    // signal by name later without a connection of its own.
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
    // The process may already have ended after a failed test, in which case there is nothing to
    // stop. The result of the wait is not checked.
    if (mDravik.state() != QProcess::NotRunning) {
        mDravik.terminate();
        mDravik.waitForFinished(kWait);
    }
}

bool TestDravikRequests::request(const QString &topic, const QByteArray &payload)
{
    // Empties the three stores before publishing, so that whatever is found afterwards is counted
    // for this request. With an empty topic nothing is sent and the call just resets the stores,
    // which is how the D-Bus tests use it.
    mClient->clear();
    mDBusSignals.clear();
    mSim->clearCalls();
    return topic.isEmpty() || mClient->publish(topic, payload);
}

// Everything a request publishes comes before the answer to a later request.
bool TestDravikRequests::noErrorUpToMarker()
{
    // The null entry that stands for a missing marker makes the list differ from the empty one, so
    // a marker that never came back counts as a failure here.
    return errorsUpToMarker() == QList<QByteArray>();
}

// The device errors published up to the marker; one null entry when the
// marker did not come back.
QList<QByteArray> TestDravikRequests::errorsUpToMarker()
{
    // The marker is an ordinary status request whose answer is easy to recognise. The store must
    // hold no earlier answer on that topic, since waitFor() would accept it at once; callers
    // therefore go through request() first.
    if (!mClient->publish(QStringLiteral("media/status/request/get"), QByteArray())
        || !mClient->waitFor(QStringLiteral("media/status/update/status")))
        return { QByteArray() };
    QList<QByteArray> errors;
    for (const tMessage &m : mClient->messagesOn(ERRORS))
        errors << m.second;
    return errors;
}

bool TestDravikRequests::dbusSignalSeen(const QString &name, const QVariantList &args)
{
    for (const QDBusMessage &m : qAsConst(mDBusSignals)) {
        // Empty args match the signal whatever it carries; otherwise the whole argument list must
        // be equal. The function looks once and does not wait, so callers poll it when the signal
        // may still be on its way.
        if (m.member() == name && (args.isEmpty() || m.arguments() == args))
            return true;
    }
    return false;
}

// The value an imager "get" request republishes ("LED" or "zoom").
QByteArray TestDravikRequests::current(const char *what)
{
    const QString update = QStringLiteral("imager/%1/update/status").arg(QLatin1String(what));
    // Clearing first makes waitFor() take the fresh answer and not an older one on the same topic.
    // It also drops the other MQTT messages, so errors have to be collected before calling this.
    // For "LED" the request goes to imager/LED/request/get and the answer is read from
    // imager/LED/update/status.
    mClient->clear();
    if (!mClient->publish(QStringLiteral("imager/%1/request/get").arg(QLatin1String(what)), QByteArray())
        || !mClient->waitFor(update))
        return QByteArray();
    return mClient->messagesOn(update).last().second;
}

bool TestDravikRequests::call(const QString &method, const QVariantList &args)
{
    QDBusMessage message = QDBusMessage::createMethodCall(SERVICE, QStringLiteral("/"), SERVICE, method);
    message.setArguments(args);
    // An error reply and a timeout both give false. QDBus::Block runs no event loop, so signals
    // sent during the call reach mDBusSignals when the test next waits.
    return QDBusConnection::systemBus().call(message, QDBus::Block, kWait).type() == QDBusMessage::ReplyMessage;
}

int TestDravikRequests::dbusSignalCount(const QString &name) const
{
    return int(std::count_if(mDBusSignals.begin(), mDBusSignals.end(),
                             [&](const QDBusMessage &m) { return m.member() == name; }));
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
    // MQTT rows leave args empty and use the topic as the row name, so a failing row names its
    // request.
    auto row = [](const char *topic, const QByteArray &payload, const char *effect) {
        QTest::newRow(topic) << QString::fromLatin1(topic) << payload << QVariantList() << QString::fromLatin1(effect);
    };
    // The "dbus:" prefix in the topic column is what makes the test take the D-Bus path; the
    // payload stays empty.
    auto call = [](const char *method, const QVariantList &args, const char *effect) {
        QTest::newRow(method) << QStringLiteral("dbus:") + QLatin1String(method) << QByteArray() << args
                              << QString::fromLatin1(effect);
    };
    // The rows share one running dravik and see each other's effects, so their order counts. For
    // example, the UIU get row expects false because the row before it set 0.
    row("device/status/battery/request/getBatt", "", "device/status/battery/update/battery=*");
    row("device/status/battery/request/getCharging", "", "device/status/battery/update/charging=false");
    row("device/status/info/request/get", "", "error:invalid topic");
    row("device/status/version/request/get", "", "device/status/version/update/SW=346");
    row("device/status/time/request/get", "", "device/status/time/update/deviceTime=*");
    // The expected text has no leading zeros and has its seconds at zero: 14:05:09 is looked for
    // as 14:5:00.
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
    // Has to stay ahead of the delete row, which asks for the same photo to be removed.
    row("files/files/sd/request/get/h1", "DCF_0007.jpg", "files/files/sd/update/file/h1=a photo");
    row("files/files/sd/request/delete/h1", "DCF_0007.jpg", "dbus:deleteFile");
    // The network name alone shows no effect to wait for; the connectedSsid signal is expected
    // once the password row follows.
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
    // The arguments are day, month and year, so 2, 3, 2025 is looked for as 2025-3-2. The trailing
    // space ends the match there, as 2025-3-20 would contain the shorter text too.
    call("requestSetDate", { 2, 3, 2025 }, "ran:--s=2025-3-2 ");
    call("requestSetTimezone", { QStringLiteral("/usr/share/zoneinfo/UTC") }, "-");
    call("requestEnableUIU", { true }, "dbus:UIUStatus");
    call("requestSetUIUClampStatus", { true }, "dbus:zoomStatus");
    call("requestProp", { QStringLiteral("brightness") }, "-");
    call("requestEngineeringInfo", {}, "dbus:engineeringInfo");
    // The two gstRequest forms differ in their arguments alone. They are added without the helper
    // because it would give both rows the same name.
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
        // Nothing is published for a D-Bus row, but the stores still have to be emptied before the
        // call.
        QVERIFY(request(QString(), QByteArray()));
        // mid(5) cuts off the "dbus:" prefix, leaving the bare method name.
        QDBusMessage message = QDBusMessage::createMethodCall(SERVICE, QStringLiteral("/"), SERVICE, topic.mid(5));
        message.setArguments(args);
        reply = QDBusConnection::systemBus().call(message, QDBus::Block, kWait);
        // A reply is required whatever the effect is; for a "-" row it is joined by the checks for
        // no device error and a live process.
        QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
    } else {
        QVERIFY(request(topic, payload));
    }

    if (effect == QLatin1String("-")) {
        // The absence of an error cannot be waited for, so the marker sets the end: errors that
        // came before its answer are counted.
        QVERIFY(noErrorUpToMarker());
        QCOMPARE(mDravik.state(), QProcess::Running);
    } else if (effect.startsWith(QLatin1String("error:"))) {
        QTRY_VERIFY_WITH_TIMEOUT(!mClient->messagesOn(ERRORS).isEmpty(), kWait);
        // The error text is compared at its end, after the " - " separator, because what stands
        // before it is not part of the expected effect.
        QVERIFY(mClient->messagesOn(ERRORS).last().second.endsWith(" - " + effect.mid(6).toUtf8()));
    } else if (effect.startsWith(QLatin1String("ran:"))) {
        const QString call = effect.mid(4);
        auto ran = [&] {
            for (const QStringList &c : mSim->calls()) {
                // The words of a recorded program call are joined with spaces, so the expected
                // part may span several arguments or be a piece of one.
                if (c.join(' ').contains(call))
                    return true;
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(ran(), 60000);
    } else if (effect.startsWith(QLatin1String("dbus:"))) {
        QTRY_VERIFY_WITH_TIMEOUT(dbusSignalSeen(effect.mid(5), {}), 60000);
    } else {
        // The text splits at its first equals sign: device/status/version/update/SW=346 gives the
        // topic ending in SW and the value 346. Later equals signs would stay in the value.
        const QString on = effect.section('=', 0, 0);
        const QByteArray value = effect.section('=', 1).toUtf8();
        // A "*" becomes a null array, which waitFor() takes as any payload.
        QVERIFY2(mClient->waitFor(on, value == "*" ? QByteArray() : value), qPrintable(effect));
    }
}

void TestDravikRequests::refusedValuesChangeNothing_data()
{
    // An MQTT row is "topic" and its payload; a D-Bus row "dbus:<method>" and
    // its argument. The value that must stay is "LED" or "zoom".
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("kept");
    const QString zoom = QStringLiteral("imager/zoom/request/set");
    const QString led = QStringLiteral("imager/LED/request/set");
    // The values cover different ways to be wrong: text that is no number, special floating-point
    // values, a negative number, and 1e9, which parses well but is far too large.
    for (const char *v : { "inf", "nan", "-3", "ZZZZ", "1e9" })
        QTest::newRow(qPrintable(QStringLiteral("MQTT zoom ") + v)) << zoom << QVariant(QByteArray(v)) << "zoom";
    // 261 and -1 do not fit the eight bits of a uchar: cut down, they would turn into the
    // valid-looking levels 5 and 255. 99999999999 does not even fit a 32-bit int.
    for (const char *v : { "abc", "261", "-1", "99999999999" })
        QTest::newRow(qPrintable(QStringLiteral("MQTT LED ") + v)) << led << QVariant(QByteArray(v)) << "LED";
    const QString dbusZoom = QStringLiteral("dbus:requestSetZoomLevel");
    // The D-Bus rows hold a double in the variant and the MQTT rows a byte array, so each can be
    // sent in the form its interface takes.
    QTest::newRow("D-Bus zoom inf") << dbusZoom << QVariant(qInf()) << "zoom";
    QTest::newRow("D-Bus zoom nan") << dbusZoom << QVariant(qQNaN()) << "zoom";
    QTest::newRow("D-Bus zoom -3") << dbusZoom << QVariant(-3.0) << "zoom";
    QTest::newRow("D-Bus zoom 50") << dbusZoom << QVariant(50.0) << "zoom";
}

// Values outside what the unit can take are refused: an MQTT request answers
// "invalid payload", a D-Bus request is ignored and the zoom in force is
// reported again; the level stays.
void TestDravikRequests::refusedValuesChangeNothing()
{
    QFETCH(QString, topic);
    QFETCH(QVariant, value);
    QFETCH(QString, kept);
    // Read before the request is sent, because current() clears the message store and would drop
    // the errors to be checked.
    const QByteArray before = current(qPrintable(kept));
    QVERIFY(!before.isEmpty());
    if (topic.startsWith(QLatin1String("dbus:"))) {
        QVERIFY(request(QString(), QByteArray()));
        QVERIFY(call(topic.mid(5), { value }));
        QVERIFY(noErrorUpToMarker());
        // Exactly one report is expected, and it must carry the old value. The signal is polled
        // for, as it may arrive after the marker's answer.
        QTRY_COMPARE(dbusSignalCount(QStringLiteral("zoomStatus")), 1);
        QVERIFY(dbusSignalSeen(QStringLiteral("zoomStatus"), { before.toDouble() }));
    } else {
        QVERIFY(request(topic, value.toByteArray()));
        const QList<QByteArray> errors = errorsUpToMarker();
        // A lost marker also gives a list of size 1, but its null entry then fails the text check
        // on the next line.
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().endsWith(" - invalid payload"), errors.first().constData());
    }
    // before is known to be non-empty, so a failed read, which returns a null array, cannot pass
    // as unchanged.
    QCOMPARE(current(qPrintable(kept)), before);
}

// A time, date or unit that does not exist reaches neither the clock nor the reel.
void TestDravikRequests::refusedClockValuesReachNoClock()
{
    QVERIFY(request(QString(), QByteArray()));
    // The refused calls still get a normal reply, so call() returns true for them; the refusal
    // shows in what does not happen afterwards.
    QVERIFY(call(QStringLiteral("requestSetUnits"), { 99 }));
    QVERIFY(call(QStringLiteral("requestSetTime"), { 25, 0 }));
    QVERIFY(call(QStringLiteral("requestSetTime"), { 10, 60 }));
    QVERIFY(call(QStringLiteral("requestSetDate"), { 31, 2, 2025 }));
    QVERIFY(call(QStringLiteral("requestSetDate"), { 1, 13, 2025 }));
    // A valid time after them: once it ran, the refused ones would have too.
    QVERIFY(call(QStringLiteral("requestSetTime"), { 10, 21 }));
    // Looks through the program calls recorded since request() at the top, which covers the
    // refused calls as well as the valid one.
    auto ran = [&](const QString &part) {
        for (const QStringList &c : mSim->calls()) {
            if (c.join(' ').contains(part))
                return true;
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(ran(QStringLiteral("--s=10:21:00")), 60000);
    QVERIFY(!ran(QStringLiteral("--s=25:")));
    // The hour is left out of the pattern, so a call such as 10:60:00 is caught by its minutes.
    QVERIFY(!ran(QStringLiteral(":60:00")));
    // Day 31 of month 2 would have been written as 2025-2-31, in the same year-month-day order as
    // a valid date.
    QVERIFY(!ran(QStringLiteral("2025-2-31")));
    QVERIFY(!ran(QStringLiteral("2025-13-1")));
    QVERIFY(call(QStringLiteral("requestSetUnits"), { 1 }));
    // Works like the clock check: the valid unit comes after the refused one, and mDBusSignals has
    // not been emptied in between, so a report of 99 would still be there.
    QTRY_VERIFY_WITH_TIMEOUT(dbusSignalSeen(QStringLiteral("unitsStatus"), { 1 }), kWait);
    QVERIFY(!dbusSignalSeen(QStringLiteral("unitsStatus"), { 99 }));
}

// The controller's MQTT file list and the gallery of the user interface see
// the same media on the card, laid out as the unit fills it.
void TestDravikRequests::fileListMatchesTheGallery()
{
    // Fills the simulated card before the list is requested. QProcess::execute() returns a
    // negative value when the script cannot be started, so that fails here too.
    QCOMPARE(QProcess::execute(QStringLiteral(VALD_SOURCE_DIR "/scripts/make-sdcard"),
                               { mSim->path(QStringLiteral("/mnt/sdcard/DCIM")) }),
             0);
    QVERIFY(request(QStringLiteral("files/filesystem/sd/request/getFileList/h7"), QByteArray()));
    const QString list = QStringLiteral("files/filesystem/sd/update/fileList/h7");
    QVERIFY(mClient->waitFor(list));
    QSet<QString> listed;
    for (const QJsonValue &v : QJsonDocument::fromJson(mClient->messagesOn(list).last().second).array()) {
        const QString name = v.toObject().value(QStringLiteral("filename")).toString();
        // Names are compared without their suffix, as the gallery shows a recording by its
        // picture. Being a set, it holds a recording and a picture of the same stem once.
        listed << name.section(QLatin1Char('.'), 0, 0);
    }
    // Without a minimum, two empty sets would compare equal and the test would pass without having
    // seen any media.
    QVERIFY2(listed.size() > 5, qPrintable(QStringList(listed.values()).join(' ')));

    // The gallery: pomelux's settings file as read, its photos and recordings' pictures.
    QFile settings(QStringLiteral(VALD_SOURCE_DIR "/platform/sim/root/mnt/app/bin/morvSettings.json"));
    QVERIFY(settings.open(QIODevice::ReadOnly));
    const QJsonObject files = QJsonDocument::fromJson(settings.readAll()).object().value("filehandler").toObject();
    const QJsonObject sd = files.value("sd").toObject();
    // Fyldex is set up inside the test process from the unit's settings file, so the gallery side
    // is worked out here and not asked of dravik.
    Fyldex::init(files.value("suffix").toString(), QString(), QString(), sd.value("path").toString(),
                 sd.value("mmcblk").toString(), QString(), QString());
    const QString root = Fyldex::getStorageDir(VALD_FILE_HANDLER::SD_CARD).absolutePath() + QLatin1Char('/');
    QSet<QString> shown;
    for (const QFileInfo &f : Fyldex::getImageList(VALD_FILE_HANDLER::SD_CARD, true, VALD_FILE_HANDLER::DCIM_FOLDERS))
        shown << f.absoluteFilePath().remove(root).section(QLatin1Char('.'), 0, 0);
    QCOMPARE(shown, listed);
}

// A second system update while one runs, also in the short wait after a
// failure, is refused without a result of its own: the one result on the bus
// is the running update's. A later request runs again.
void TestDravikRequests::burstWhileBusyIsAllAnswered_data()
{
    QTest::addColumn<int>("clients");
    QTest::addColumn<int>("perClient");
    // Both rows send 300 requests, 1 x 300 and 60 x 5, so they differ in how many connections
    // carry them.
    QTest::newRow("one peer's connection") << 1 << 300;
    QTest::newRow("a connection per request") << 60 << 5;
}

// dravik held still (its event loop cannot turn, as under heavy load) while
// a burst of gets goes out: once it runs again every one is answered.
void TestDravikRequests::burstWhileBusyIsAllAnswered()
{
    QFETCH(int, clients);
    QFETCH(int, perClient);
    const QStringList gets { QStringLiteral("imager/LED"), QStringLiteral("imager/zoom"),
                             QStringLiteral("imager/camera"), QStringLiteral("device/status/version") };
    std::vector<std::unique_ptr<MqttTestClient>> peers;
    // The peers connect while dravik is still running, so what piles up during the stop is just
    // their requests.
    for (int i = 0; i < clients; ++i) {
        peers.push_back(std::make_unique<MqttTestClient>(mBroker, TestBroker::CLIENT_USER,
                                                         QStringLiteral("burst-%1").arg(i)));
        QVERIFY(peers.back()->connect());
    }
    QVERIFY(request(QString(), QByteArray()));
    // SIGSTOP freezes the whole process without closing its connections, so to the broker it is a
    // client that has stopped reading.
    QCOMPARE(::kill(static_cast<pid_t>(mDravik.processId()), SIGSTOP), 0);
    QMap<QString, int> sent;
    for (int i = 0; i < clients * perClient; ++i) {
        // Request i goes to topic i % 4 through peer i % clients, which spreads the burst evenly:
        // 300 requests make 75 for each topic.
        const QString root = gets.at(i % gets.size());
        // Requests the client accepted are counted per topic, and these counts are the number of
        // answers expected later.
        if (!peers.at(static_cast<size_t>(i % clients))->publish(root + QStringLiteral("/request/get"), QByteArray()))
            break;
        ++sent[root];
    }
    // Each peer has handed its requests to the broker before dravik runs again.
    for (auto &peer : peers)
        peer->client().disconnectFromHost();
    // Disconnecting is asynchronous, so the states are polled until the last peer is down, and
    // SIGCONT follows after that.
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(peers.begin(), peers.end(),
                                         [](const std::unique_ptr<MqttTestClient> &p) {
                                             return p->client().state() == ValdMqttClient::eStateDisconnected;
                                         }),
                             kWait);
    QCOMPARE(::kill(static_cast<pid_t>(mDravik.processId()), SIGCONT), 0);
    // The first topic's share times four must give the total, here 75 x 4 = 300. This holds when
    // the total is a multiple of four, which a new data row has to respect.
    QCOMPARE(sent.value(gets.first()) * gets.size(), clients * perClient);

    auto answered = [&](const QString &root) {
        // The version answer comes on update/SW, while the three imager answers come on
        // update/status.
        const QString leaf = root == QLatin1String("device/status/version") ? QStringLiteral("SW")
                                                                             : QStringLiteral("status");
        return mClient->messagesOn(root + QStringLiteral("/update/") + leaf).size();
    };
    // The answers arrive at mClient, which is subscribed to everything; the peers just send. The
    // requests themselves also reach it, but messagesOn() picks out the update topic.
    for (const QString &root : gets)
        QTRY_COMPARE_WITH_TIMEOUT(answered(root), sent.value(root), 60000);
    QVERIFY(noErrorUpToMarker());
}

void TestDravikRequests::updateWhileOneRunsIsRefused()
{
    QVERIFY(request(QString(), QByteArray()));
    // send() returns without waiting for a reply, so the second request can go out while the first
    // is still being worked on.
    const auto askUpdate = [] {
        QDBusMessage message = QDBusMessage::createMethodCall(SERVICE, QStringLiteral("/"), SERVICE,
                                                              QStringLiteral("requestUpdateFW"));
        message.setArguments({ QStringLiteral("/mnt/appdata/none.tar") });
        return QDBusConnection::systemBus().send(message);
    };
    // Looks at the latest status, so an earlier "ready" followed by another status does not count.
    auto ready = [&] {
        const QList<tMessage> statuses = mClient->messagesOn(STATUS);
        return !statuses.isEmpty() && statuses.last().second == "ready";
    };
    QVERIFY(askUpdate());
    QVERIFY(askUpdate());
    QTRY_VERIFY_WITH_TIMEOUT(dbusSignalCount(QStringLiteral("fWStatus")) >= 1 && ready(), 60000);
    // Drops the old "ready", which would otherwise satisfy ready() at once. The D-Bus signals are
    // kept, so the count goes on from the first result.
    mClient->clear();
    QVERIFY(askUpdate());
    QTRY_VERIFY_WITH_TIMEOUT(dbusSignalCount(QStringLiteral("fWStatus")) >= 2 && ready(), 60000);
    // Three requests but two results: the first and the third each bring one, while an answer to
    // the refused second would make it three.
    QCOMPARE(dbusSignalCount(QStringLiteral("fWStatus")), 2);
    QVERIFY(dbusSignalSeen(QStringLiteral("fWStatus"), { false }));
    QVERIFY(!dbusSignalSeen(QStringLiteral("fWStatus"), { true }));
}

void TestDravikRequests::updateOverMqttNeedsAVerifiedUpload()
{
    QTemporaryDir stage;
    // The package holds one file and one instruction that adds it under /mnt/appdata. It is made
    // with the private key of the pair that initTestCase() installed on the unit.
    const QString package = UpdateTest::makePackage(stage.filePath("p"), { { "app", "new app" } },
                                                    "ADD,app,/mnt/appdata\n", mKeys.privateKey);
    QVERIFY(!package.isEmpty());
    const QByteArray bytes = UpdateTest::readFile(package);
    // The SHA-256 sum goes out as 64 hex digits with the start request, ahead of the package
    // itself.
    const QByteArray sum = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();

    // A wrong upload: the update request is refused and nothing is installed.
    QVERIFY(request("device/upgrade/request/start", sum));
    QVERIFY(mClient->waitFor(STATUS, "update batt check success"));
    QVERIFY(request("files/files/sd/request/create/h1", "update.tar"));
    QVERIFY(mClient->waitFor(STATUS, "update download in progress"));
    // Half of the package cannot give the sum announced for the whole, so the download has to end
    // in failure.
    QVERIFY(request("files/files/sd/request/upload/h1", bytes.left(bytes.size() / 2)));
    QVERIFY(mClient->waitFor(STATUS, "update download failure"));
    QVERIFY(request("files/files/sd/request/update/h1", "update.tar"));
    QVERIFY(mClient->waitFor(ERRORS));
    QVERIFY(mClient->messagesOn(ERRORS).last().second.endsWith(" - invalid handle"));
    // The rejected upload must not stay on the card either.
    QVERIFY(!QFile::exists(mSim->path("/mnt/sdcard/update.tar")));

    // The whole package, sent as a file: it is installed and the unit restarts.
    QVERIFY(request("device/upgrade/request/start", sum));
    QVERIFY(mClient->waitFor(STATUS, "update batt check success"));
    QVERIFY(request("files/files/sd/request/create/h2", "update.tar"));
    QVERIFY(mClient->waitFor(STATUS, "update download in progress"));
    // mosquitto_pub does the publishing in this step, so the store is emptied by hand in place of
    // request().
    mClient->clear();
    QCOMPARE(QProcess::execute(QStringLiteral("mosquitto_pub"),
                               { "-h", "127.0.0.1", "-p", QString::number(mBroker.port()), "-u", TestBroker::CLIENT_USER,
                                 "-P", QString::fromUtf8(mBroker.password(TestBroker::CLIENT_USER)), "-t",
                                 "files/files/sd/request/upload/h2", "-f", package }),
             0);
    QVERIFY(mClient->waitFor(STATUS, "update download success"));
    QCOMPARE(mSim->readFile("/mnt/sdcard/update.tar"), bytes);
    QVERIFY(request("files/files/sd/request/update/h2", "update.tar"));
    // The true result comes first, then the restart is looked for. The reboot is a program call
    // recorded by the simulated unit, and the next test goes on with the same dravik process.
    QTRY_VERIFY_WITH_TIMEOUT(dbusSignalSeen("fWStatus", { true }), 60000);
    QTRY_COMPARE_WITH_TIMEOUT(mSim->callsOf(QStringLiteral("reboot")).size(), 1, kWait);
    QCOMPARE(mSim->readFile("/mnt/appdata/app"), QByteArray("new app"));
}

// The update installed over MQTT waits for its restart: a transfer and
// another update asked for over MQTT meanwhile get their device error at
// each step, and the status shows nothing of theirs.
void TestDravikRequests::secondUpdateOverMqttGetsItsError()
{
    const QByteArray bytes = "a second package";
    const QByteArray sum = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    const QList<QPair<QString, QByteArray>> steps { { "device/upgrade/request/start", sum },
                                                    { "files/files/sd/request/create/h3", "second.tar" },
                                                    { "files/files/sd/request/upload/h3", bytes },
                                                    { "files/files/sd/request/update/h3", "second.tar" } };
    for (const auto &step : steps) {
        // The stores are emptied at each step, so the checks below concern that step alone and the
        // errors of one step do not add to the next.
        QVERIFY(request(step.first, step.second));
        const QList<QByteArray> errors = errorsUpToMarker();
        // One error per step is expected, neither none nor several. The marker is answered as
        // usual, which shows that dravik still serves other requests while it waits for the
        // restart.
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().endsWith(" - invalid handle"), qPrintable(step.first));
        QCOMPARE(mClient->messagesOn(STATUS), QList<tMessage>());
        QVERIFY(!dbusSignalSeen(QStringLiteral("fWStatus"), {}));
    }
    QVERIFY(!QFile::exists(mSim->path("/mnt/sdcard/second.tar")));
    // Counts the reboot calls recorded since the last step's request(), so the restart of the
    // earlier update is not included.
    QCOMPARE(mSim->callsOf(QStringLiteral("reboot")).size(), 0);
}

// A microcontroller update asked for while the unit goes down leaves the
// shutdown showing, as a refused request does. Ends the run: last.
void TestDravikRequests::hexUpdateKeepsTheShutdownShowing()
{
    QVERIFY(request(QString(), QByteArray()));
    // The second argument, 16, is the value that the appStatus signals are compared with at the
    // end.
    QVERIFY(call(QStringLiteral("requestShutdown"), { 600000, 16 }));
    QVERIFY(mClient->waitFor(STATUS, "shutting down"));
    // The file holds a lone Intel HEX end record: no data bytes, type 01 and the checksum FF, so
    // it is well formed but carries no program.
    QVERIFY(mSim->writeFile(QStringLiteral("/mnt/appdata/atmel.hex"), ":00000001FF\n"));
    // Drops the "shutting down" status already seen, so that a status found below must have come
    // after the update request.
    QVERIFY(request(QString(), QByteArray()));
    QVERIFY(call(QStringLiteral("requestUpdateFW"), { QStringLiteral("/mnt/appdata/atmel.hex") }));
    QVERIFY(noErrorUpToMarker());
    QVERIFY(mClient->messagesOn(STATUS).isEmpty());
    // At least one appStatus must have arrived before the loop runs, or the loop would have
    // nothing to compare and would pass.
    QTRY_VERIFY_WITH_TIMEOUT(dbusSignalSeen(QStringLiteral("appStatus"), {}), kWait);
    for (const QDBusMessage &m : qAsConst(mDBusSignals)) {
        if (m.member() == QLatin1String("appStatus"))
            QCOMPARE(m.arguments().value(0).toInt(), 16);
    }
}

// Runs the tests with a QCoreApplication, which gives the event loop that MQTT, D-Bus and the
// spies need without a display. The moc file is included below because the Q_OBJECT class is
// defined in this source.
QTEST_GUILESS_MAIN(TestDravikRequests)
#include "tst_dravikrequests.moc"
