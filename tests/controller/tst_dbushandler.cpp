/*
 * Tests the unit's D-Bus service from both ends. Calls come in over a client connection of their
 * own; SignalRecorder sees which signals the handler raises inside the program, and BusListener
 * sees what goes out on the bus. DravikMain and the simulated system live for the whole run, while
 * each test and data row gets a new handler. Other tests put fake services on the bus and check
 * what the handler sends them. Service and caller share one thread, so waiting always has to keep
 * the event loop running.
 */
#include "DBusHandler.h"
#include "DravikMain.h"
#include "FakeDBusService.h"
#include "HMIHandler.h"
#include "atmelController.h"
#include "ImagerHandler.h"
#include "ledctrl.h"
#include "TestBus.h"
#include "TestSim.h"
#include "ValdQRCode.h"

#include <QtDBus>
#include <QtTest>

#include <climits>
#include <functional>
#include <memory>

using Trigger = std::function<void(DBusHandler &)>;
// Lets a test table hold a function in a column. It has to stand outside the unnamed namespace,
// since the macro specialises a Qt template.
Q_DECLARE_METATYPE(Trigger)

namespace {

// The same text serves as the name on the bus and as the name of the interface; the object's path
// is "/".
const QString SERVICE = QStringLiteral("com.valdrix.Dravik");
const QString XML_DIR = QStringLiteral(VALD_SOURCE_DIR "/common/dbus/");

// Enum arguments of the internal signals compare as their numbers.
QVariant plain(const QVariant &v)
{
    // An enumeration in a QVariant does not compare equal to a plain int, and the tables list
    // ints. Reading the value this way holds for enumerations stored in an int's size.
    if (QMetaType::typeFlags(v.userType()) & QMetaType::IsEnumeration)
        return QVariant(*static_cast<const int *>(v.constData()));
    return v;
}

QVariantList plainList(const QVariantList &list)
{
    QVariantList out;
    for (const QVariant &v : list)
        out << plain(v);
    return out;
}

}

// Every signal of an object, recorded by name with its arguments.
class SignalRecorder
{
public:
    explicit SignalRecorder(QObject *object)
    {
        // Starting behind QObject's own methods leaves out destroyed() and objectNameChanged().
        const QMetaObject *mo = object->metaObject();
        for (int i = QObject::staticMetaObject.methodCount(); i < mo->methodCount(); ++i) {
            const QMetaMethod m = mo->method(i);
            if (m.methodType() != QMetaMethod::Signal || !recordable(m))
                continue;
            // The "2" is what the SIGNAL() macro puts before a signature; QSignalSpy does not
            // accept the text without it.
            mSpies.emplace_back(new QSignalSpy(object, QByteArray("2") + m.methodSignature()));
            // Added together with the spy, so one index serves both lists.
            mNames << QString::fromLatin1(m.methodSignature());
        }
    }
    // Signatures that fired since the last clear, the timer's appStatus aside.
    QStringList fired() const
    {
        QStringList out;
        for (size_t i = 0; i < mSpies.size(); ++i) {
            // The handler's timer may send appStatus at any moment, which would make the tests
            // depend on their speed. Tests of that signal use a spy of their own.
            if (!mSpies[i]->isEmpty() && !mNames[int(i)].startsWith(QLatin1String("appStatus(")))
                out << mNames[int(i)];
        }
        // The order is that in which the class declares its signals, not that in which they fired.
        // A signal that fired twice is listed once.
        return out;
    }
    // Gives the arguments of the first emission since the last clear. The list is also empty when
    // the signal did not fire, so a test checks fired() first or expects a value.
    QVariantList args(const QString &signature) const
    {
        const int i = mNames.indexOf(signature);
        return i < 0 || mSpies[size_t(i)]->isEmpty() ? QVariantList() : plainList(mSpies[size_t(i)]->first());
    }
    void clear()
    {
        for (auto &s : mSpies)
            s->clear();
    }

private:
    // Reference arguments (the scanned code) cannot be kept; tested apart.
    static bool recordable(const QMetaMethod &m)
    {
        for (int i = 0; i < m.parameterCount(); ++i) {
            // Qt reports UnknownType for a type it was not told about. The enumerations registered
            // in initTestCase would be left out as well if a recorder were made before that.
            if (m.parameterType(i) == QMetaType::UnknownType)
                return false;
        }
        return true;
    }
    // Held by pointer because a QSignalSpy cannot be copied or moved into the vector.
    std::vector<std::unique_ptr<QSignalSpy>> mSpies;
    QStringList mNames;
};

// Hears the interface's signals on the bus, from a connection of its own.
class BusListener : public QObject
{
    Q_OBJECT
public:
    explicit BusListener(const QDBusConnection &bus)
        : mBus(bus)
    {
    }
    bool listen(const QString &name)
    {
        // Taking the whole message lets one slot serve signals with any arguments. The filter on
        // service, path, interface and name keeps out the rest.
        return mBus.connect(SERVICE, QStringLiteral("/"), SERVICE, name, this, SLOT(onMessage(QDBusMessage)));
    }
    QList<QDBusMessage> messages;
signals:
    // Gives a QSignalSpy something to wait for.
    void received();
public slots:
    void onMessage(const QDBusMessage &m)
    {
        // Stored before received() is sent, so that a test woken by the signal finds the message
        // in the list.
        messages << m;
        emit received();
    }

private:
    QDBusConnection mBus;
};

class TestDBusHandler : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void introspectionMatchesTheInterface();
    void methodReachesItsHandler_data();
    void methodReachesItsHandler();
    void outOfRangeValuesAreRefused_data();
    void outOfRangeValuesAreRefused();
    void refusedZoomReportsTheLevelInForce_data();
    void refusedZoomReportsTheLevelInForce();
    void callWithWrongSignatureIsRefused();
    void scannedCodeReachesReceiver();
    void requestProp_data();
    void requestProp();
    void batteryCarriesLatestChargeFlag();
    void statusReachesTheBus_data();
    void statusReachesTheBus();
    void appStatusEverySecond();
    void updateShowsProgressWhileRunning_data();
    void updateShowsProgressWhileRunning();
    void unknownUpdateExtensionKeepsStatus();
    void filePathsOutsideStorageAreRefused_data();
    void filePathsOutsideStorageAreRefused();
    void refusedUpdatesAnswerFailure_data();
    void refusedUpdatesAnswerFailure();
    void clientsReachTheServices();
    void streamingServerGetsTheViewWhenItAppears();
    void streamingServerStartedLaterIsHeard();

private:
    QDBusMessage call(const QString &method, const QVariantList &args = QVariantList());
    int lastAppStatus();

    // Members are destroyed from the last to the first: the recorder and the handler go before the
    // main object, and the bus goes after all of them.
    TestBus mBus;
    std::unique_ptr<TestSim> mSim;
    std::unique_ptr<DravikMain> mMain;
    std::unique_ptr<DBusHandler> mHandler;
    std::unique_ptr<SignalRecorder> mRecorder;
    // A connection has no default constructor. This one is named but not open until initTestCase
    // puts the client's in its place.
    QDBusConnection mClient { QStringLiteral("none") };
};

void TestDBusHandler::initTestCase()
{
    // Must come before the first SignalRecorder, which leaves out signals whose argument types Qt
    // does not know. The names have to be spelled as in the signals.
    qRegisterMetaType<DK_TYPES::eUNITS>("DK_TYPES::eUNITS");
    qRegisterMetaType<DK_TYPES::eREEL_FREQUENCY>("DK_TYPES::eREEL_FREQUENCY");
    qRegisterMetaType<DK_TYPES::eEVENT_REEL_UPDATE>("DK_TYPES::eEVENT_REEL_UPDATE");
    mSim.reset(new TestSim);
    QVERIFY(mSim->isValid());
    // The bus has to run before the main object is made and before anything connects to it.
    QVERIFY(mBus.start());
    QDir(mSim->root()).mkpath(QStringLiteral("mnt/sdcard/DCIM"));
    QDir(mSim->root()).mkpath(QStringLiteral("mnt/appdata"));
    QDir(mSim->root()).mkpath(QStringLiteral("etc"));
    // A link inside the storage folder that leads to /etc. The tests of refused paths reach files
    // through it, such as DCIM/escape/x.jpg.
    QVERIFY(QFile::link(mSim->path(QStringLiteral("/etc")), mSim->path(QStringLiteral("/mnt/sdcard/DCIM/escape"))));

    mMain.reset(new DravikMain);
    // The link reads the board's revision as it starts: the simulated board
    // carries the part at bus 3, 0x6b that marks revision 1.
    mMain->hmiHandler()->mAtmelController->init();
    // The flashlight as the calibration has it: levels 0 to 10.
    mMain->imagerHandler()->initLEDCtrl();
    // Levels 0 to 10 make eleven. The rows for intensity 10 and 11 rest on this.
    QCOMPARE(mMain->imagerHandler()->ledController()->numLevels(), 11);
    // Has the right extension and lies directly on the card, yet leads out of it.
    QVERIFY(QFile::link(mSim->path(QStringLiteral("/etc")), mSim->path(QStringLiteral("/mnt/sdcard/etc.tar"))));
    // A second connection to the same bus, so that calls really travel over it as those of another
    // program would.
    mClient = QDBusConnection::connectToBus(QDBusConnection::SystemBus, QStringLiteral("client"));
    QVERIFY(mClient.isConnected());
}

void TestDBusHandler::cleanupTestCase()
{
    // The main object goes while the bus still runs, and not only when the members are destroyed.
    mMain.reset();
    QDBusConnection::disconnectFromBus(QStringLiteral("client"));
}

// Each test has a handler of its own: what one test sets (the view the
// streaming server is given, the update's state) is not another's start.
void TestDBusHandler::init()
{
    mHandler.reset(new DBusHandler(*mMain));
    // Decides which paths are accepted below: files under this folder for recordings, photos and
    // uploads. The card's root, set next, is where an update may lie.
    mHandler->setStorageLocations({ QStringLiteral("/mnt/sdcard/DCIM/"), QString() });
    mHandler->setSDCardRoot(QStringLiteral("/mnt/sdcard/"));
    mHandler->init();
    // Made after init(), so that what the handler sends while starting is not taken for the effect
    // of a call.
    mRecorder.reset(new SignalRecorder(mHandler.get()));
}

void TestDBusHandler::cleanup()
{
    // The recorder first, while the object it watches still exists.
    mRecorder.reset();
    mHandler.reset();
    // Gives up the name on the bus, so that a test does not find it still held from the one
    // before.
    QDBusConnection::systemBus().unregisterService(SERVICE);
}

// The service lives in this thread: a blocking call must keep its loop running.
QDBusMessage TestDBusHandler::call(const QString &method, const QVariantList &args)
{
    QDBusMessage m = QDBusMessage::createMethodCall(SERVICE, QStringLiteral("/"), SERVICE, method);
    m.setArguments(args);
    // After 5000 ms without an answer the result is an error message. The callers check for a
    // reply, so a call that hangs fails there.
    return mClient.call(m, QDBus::BlockWithGui, 5000);
}

int TestDBusHandler::lastAppStatus()
{
    // The slot is called by its name and, being in the same thread, runs before invokeMethod
    // returns; the spy is filled by then. The result -100 means that nothing was sent, as no
    // status has that number.
    QSignalSpy spy(mHandler.get(), &DBusHandler::appStatus);
    QMetaObject::invokeMethod(mHandler.get(), "onAppStatusTimerExp");
    return spy.isEmpty() ? -100 : spy.last().at(0).toInt();
}

void TestDBusHandler::introspectionMatchesTheInterface()
{
    // The interface as its callers know it: every member, its argument types
    // and names, in order (D-Bus signature letters before each name).
    const QStringList expectedMethods = {
        "requestToggleZoom()", "requestSetZoomLevel(d lvl)", "requestSetLEDLevel(i lvl)",
        "requestSetLEDIntensity(i lvl)", "requestSetRotationRoll(i angle)", "requestSetRotationPitch(i angle)",
        "requestSwitchImager()", "requestUpdateFW(s dir)", "requestShutdown(i msec,i reason)",
        "requestSetImager(i dir)",
        "requestSetImageProperties(i vidsrc,i brightness,i contrast,i saturation,i hue,i gamma,i gain,i sharpness)",
        "requestSetTime(i hour,i minute)", "requestSetDate(i day,i month,i year)", "requestSetTimezone(s timezone)",
        "requestEnableUIU(b en)", "requestSetUIUClampStatus(b status)", "requestProp(s prop)", "gstRequest(i req)",
        "gstRequest(i req,s arg)", "requestEngineeringInfo()", "requestSetDataLogging(b isEnabled)",
        "requestSetAethraQRCode(s req)", "requestSetAethraEvent(s req)", "requestSetAethraMediaCapture(s req)",
        "requestSystemReboot()", "requestBtDeviceStartDiscovery()", "requestConnectToDevice(s btDeviceAddress)",
        "requestBtDisconnectDevice(s btDeviceAddress)", "requestSetUnits(i unit)", "requestSetExposureValue(i value)",
        "requestSetManualExposureStatus(b isEnabled)", "requestSetReelZero()", "requestReelSetFrequency(i freq)",
        "requestReelSetUpgradeEvent(i event)", "requestResetToDefaults()", "requestResetLastKnownSsid()",
        "requestConnectToInfra(s ssid,s passphrase)", "requestEnableHotspot()", "requestDisableHotspot()",
        "requestDisableInfra()", "requestDisableAllWifi()", "requestDiconnectFromInfra()",
        "requestMqttSubscribeToHandle()", "requestRenameHandleSsid(s ssid)",
        "requestSetLastKnownSSID(s ssid,s passphrase)", "requestUpdateHandleIpAddr()",
        "requestSetVideoSource(i videoSource)", "notifyCaptureMode(i captureMode)", "handleAutoConnectReq(i request)",
        "sendZr5ImagerStatus(i status)", "requestDisconnectHandle()"
    };
    const QStringList expectedSignals = {
        "appStatus(i status,s version,s btnbrd)", "hardwareRevision(i hwRev)", "ledStatus(i lvl)", "zoomStatus(d lvl)",
        "UIUStatus(b enabled)", "unitsStatus(i units)", "engineeringInfo(as infoList)",
        "engineeringReelInfo(as infoList)", "rotationRoll(i angle)", "rotationPitch(i angle)",
        "battStatus(i adc,i pct,b charge)", "hardKey(i hk)",
        "imagerStatus(i nReg,i fw,i status,b uiu,i numCam,i currCam,i fmt,i minLED,i maxLED,i hres,i vres,i color)",
        "gstStatus(i status)", "msdcStatus(b connected)", "chargeData(i type,i status,d vindpm,d iinlim)",
        "captureMode(i mode)", "mediaRqMode(i mode)", "handleCameraBtnToggled()", "deleteFile(i card,s filePath)",
        "fWStatus(b isOk)", "reelWifiStatus(i status)", "reelBattery(i percent)", "reelBatteryAdc(i adc)",
        "reelBatteryShared(b isShared)", "reelSondeFrequency(i freq)", "reelSwVersion(s version)",
        "reelUpgradeStatus(i status,i event)", "bluetoothDeviceConnectionStatus(b bluetoothDeviceName)",
        "btDevicesDiscovered(s discoveredDevices)", "BtDeviceConnectionStatus(b btDeviceConnectionStatus,s btDeviceName)",
        "reelDisplacement(d displacement)", "connectedSsid(s ssid,i error_code)", "receivedMqttImagerStatus(i status)",
        "handleBatteryData(i battPercent,b isCharging)", "handleSwVersion(s version)",
        "receivedHandleSwUpdateStatus(i status)", "currentTemp(i temp,i status)", "manualExposureValue(i value)",
        "manualExposureStatus(b status)", "rtspClientStatus(b isConnected)"
    };
    // The counts guard the two lists above: an entry lost here together with its member would
    // otherwise go unnoticed. gstRequest counts twice, once with and once without the text.
    QCOMPARE(expectedMethods.size(), 51);
    QCOMPARE(expectedSignals.size(), 41);

    QDBusMessage m = QDBusMessage::createMethodCall(SERVICE, QStringLiteral("/"),
                                                    QStringLiteral("org.freedesktop.DBus.Introspectable"),
                                                    QStringLiteral("Introspect"));
    const QDBusMessage reply = mClient.call(m, QDBus::BlockWithGui, 5000);
    QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
    // The description is turned into the form of the lists above: a method requestSetTime with two
    // arguments of type i becomes "requestSetTime(i hour,i minute)".
    QXmlStreamReader xml(reply.arguments().value(0).toString());
    QStringList interfaces, methods, signalList;
    QString iface, member, kind;
    QStringList args;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString tag = xml.name().toString();
            if (tag == QLatin1String("interface")) {
                // The description also holds interfaces that Qt adds, so each member has to be
                // tied to the one it stands in.
                iface = xml.attributes().value(QLatin1String("name")).toString();
                interfaces << iface;
            } else if (tag == QLatin1String("method") || tag == QLatin1String("signal")) {
                kind = tag;
                member = xml.attributes().value(QLatin1String("name")).toString();
                // Emptied for each member, also for those of other interfaces, so that no argument
                // is carried over to the next.
                args.clear();
            } else if (tag == QLatin1String("arg")) {
                // Each argument has to go in: a method with a result would make callers wait for a
                // value. Signals carry no such mark here.
                if (kind == QLatin1String("method") && iface == SERVICE)
                    QCOMPARE(xml.attributes().value(QLatin1String("direction")).toString(), QStringLiteral("in"));
                args << xml.attributes().value(QLatin1String("type")) + QLatin1Char(' ')
                                + xml.attributes().value(QLatin1String("name"));
            }
        } else if (xml.isEndElement() && iface == SERVICE
                   && (xml.name() == QLatin1String("method") || xml.name() == QLatin1String("signal"))) {
            // Built at the closing tag, when all arguments of the member have been read.
            const QString text = member + QLatin1Char('(') + args.join(QLatin1Char(',')) + QLatin1Char(')');
            (xml.name() == QLatin1String("method") ? methods : signalList) << text;
        }
    }
    // The loop also ends at a syntax error. Checked first, so that broken XML is named as such and
    // not shown as a short list.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY(interfaces.contains(SERVICE));
    QCOMPARE(methods, expectedMethods);
    QCOMPARE(signalList, expectedSignals);
}

void TestDBusHandler::methodReachesItsHandler_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QVariantList>("args");
    QTest::addColumn<QString>("signal"); // empty: the call changes nothing
    QTest::addColumn<QVariantList>("expected");

    using L = QVariantList;
    // The first number of an action tells what to do, the second how far: 3 toggles the zoom,
    // while 0 in the next row sets the level given.
    QTest::newRow("toggle zoom") << "requestToggleZoom" << L() << "zoomAction(int,double)" << L { 3, 1.0 };
    QTest::newRow("zoom level") << "requestSetZoomLevel" << L { 1.5 } << "zoomAction(int,double)" << L { 0, 1.5 };
    // Despite its name, this method does not set a level. Zero steps up and any other number steps
    // down, with the negative one in the third row as proof; the second argument is then always 0.
    QTest::newRow("led 0 steps up") << "requestSetLEDLevel" << L { 0 } << "ledAction(int,int)" << L { 1, 0 };
    QTest::newRow("led 1 steps down") << "requestSetLEDLevel" << L { 1 } << "ledAction(int,int)" << L { 2, 0 };
    QTest::newRow("led -7 steps down") << "requestSetLEDLevel" << L { -7 } << "ledAction(int,int)" << L { 2, 0 };
    // This is the method that sets a level: action 0 with the level as its second argument.
    QTest::newRow("led intensity") << "requestSetLEDIntensity" << L { 7 } << "ledAction(int,int)" << L { 0, 7 };
    QTest::newRow("led off") << "requestSetLEDIntensity" << L { 0 } << "ledAction(int,int)" << L { 0, 0 };
    QTest::newRow("led top level") << "requestSetLEDIntensity" << L { 10 } << "ledAction(int,int)" << L { 0, 10 };
    // A level the LED does not have goes on as well: the LED controller
    // refuses it and reports the level in force.
    QTest::newRow("led above the calibrated steps") << "requestSetLEDIntensity" << L { 11 } << "ledAction(int,int)"
                                                    << L { 0, 11 };
    QTest::newRow("led -1") << "requestSetLEDIntensity" << L { -1 } << "ledAction(int,int)" << L { 0, -1 };
    QTest::newRow("led INT_MIN") << "requestSetLEDIntensity" << L { INT_MIN } << "ledAction(int,int)"
                                 << L { 0, INT_MIN };
    QTest::newRow("roll") << "requestSetRotationRoll" << L { 90 } << "rotationRoll(int)" << L { 90 };
    QTest::newRow("roll a full turn back") << "requestSetRotationRoll" << L { -360 } << "rotationRoll(int)"
                                           << L { -360 };
    // Any angle: the picture turns by it modulo a full turn.
    QTest::newRow("roll 361") << "requestSetRotationRoll" << L { 361 } << "rotationRoll(int)" << L { 361 };
    QTest::newRow("roll INT_MIN") << "requestSetRotationRoll" << L { INT_MIN } << "rotationRoll(int)"
                                  << L { INT_MIN };
    // Action 0 with the imager's number. No upper limit is applied at this point, as the row with
    // 999 shows.
    QTest::newRow("imager 1") << "requestSetImager" << L { 1 } << "imagerAction(int,int)" << L { 0, 1 };
    QTest::newRow("imager 2") << "requestSetImager" << L { 2 } << "imagerAction(int,int)" << L { 0, 2 };
    QTest::newRow("imager 999") << "requestSetImager" << L { 999 } << "imagerAction(int,int)" << L { 0, 999 };
    // Action 3 moves on from the current imager, so the second argument carries nothing.
    QTest::newRow("switch imager") << "requestSwitchImager" << L() << "imagerAction(int,int)" << L { 3, 0 };
    // The lowest number passed on. From -2 downwards the request is refused, with the warning
    // checked in outOfRangeValuesAreRefused.
    QTest::newRow("imager -1") << "requestSetImager" << L { -1 } << "imagerAction(int,int)" << L { 0, -1 };
    QTest::newRow("imager -2") << "requestSetImager" << L { -2 } << "" << L();
    QTest::newRow("shutdown") << "requestShutdown" << L { 2500, 16 } << "startShutdownProcess(int,DK_TYPES::eAppStatus)"
                              << L { 2500, 16 };
    // A delay of -1 is passed on unchanged for the receiver to replace by its default; -2 in the
    // next row is refused.
    QTest::newRow("shutdown at the default delay") << "requestShutdown" << L { -1, 16 }
                                                  << "startShutdownProcess(int,DK_TYPES::eAppStatus)" << L { -1, 16 };
    QTest::newRow("shutdown delay below -1") << "requestShutdown" << L { -2, 16 } << "" << L();
    // Time, date and time zone go on as they are. Only the date is checked here against the years
    // that can be set.
    QTest::newRow("time") << "requestSetTime" << L { 10, 30 } << "handleSetTime(int,int)" << L { 10, 30 };
    QTest::newRow("date") << "requestSetDate" << L { 1, 2, 2024 } << "handleSetDate(int,int,int)" << L { 1, 2, 2024 };
    QTest::newRow("date in year 99999") << "requestSetDate" << L { 1, 2, 99999 } << "" << L();
    QTest::newRow("date in year 1900") << "requestSetDate" << L { 1, 2, 1900 } << "" << L();
    QTest::newRow("timezone") << "requestSetTimezone" << L { "/usr/share/zoneinfo/UTC" }
                              << "handleSetTimezone(QString)" << L { "/usr/share/zoneinfo/UTC" };
    QTest::newRow("uiu") << "requestEnableUIU" << L { true } << "UIUAction(int,bool)" << L { 0, true };
    QTest::newRow("clamp") << "requestSetUIUClampStatus" << L { true } << "UIUClampStatus(bool)" << L { true };
    // Both forms of gstRequest raise the same signal; the one without a text passes an empty one.
    QTest::newRow("gst 5") << "gstRequest" << L { 5 } << "gstAction(int,QString)" << L { 5, QString() };
    QTest::newRow("gst 5 empty") << "gstRequest" << L { 5, QString() } << "gstAction(int,QString)" << L { 5, QString() };
    // The path lies in the storage folder set in init(). The same request with a path outside it
    // is refused.
    QTest::newRow("gst record") << "gstRequest" << L { 0, "/mnt/sdcard/DCIM/100/DCF_0001.mkv" }
                                << "gstAction(int,QString)" << L { 0, "/mnt/sdcard/DCIM/100/DCF_0001.mkv" };
    QTest::newRow("engineering") << "requestEngineeringInfo" << L() << "handleRequestEngineeringInfo()" << L();
    QTest::newRow("data log") << "requestSetDataLogging" << L { true } << "setDataLogging(bool)" << L { true };
    QTest::newRow("internet up") << "requestSetAethraEvent" << L { "internetConnected" }
                                 << "updateInternetStatus(bool)" << L { true };
    QTest::newRow("internet down") << "requestSetAethraEvent" << L { "internetDisconnected" }
                                   << "updateInternetStatus(bool)" << L { false };
    QTest::newRow("event in capitals") << "requestSetAethraEvent" << L { "InternetConnected" } << "" << L();
    QTest::newRow("media capture") << "requestSetAethraMediaCapture" << L { "/mnt/sdcard/DCIM/100/DCF_0002.jpg" }
                                   << "updateMediaCapture(QString)" << L { "/mnt/sdcard/DCIM/100/DCF_0002.jpg" };
    QTest::newRow("reboot") << "requestSystemReboot" << L() << "handleSystemReboot()" << L();
    QTest::newRow("bt scan") << "requestBtDeviceStartDiscovery" << L() << "handleBtDeviceStartDiscoveryRequest()"
                             << L();
    QTest::newRow("bt connect") << "requestConnectToDevice" << L { "AA:BB:CC:DD:EE:FF" }
                                << "handleBtDeviceConnectRequest(QString)" << L { "AA:BB:CC:DD:EE:FF" };
    QTest::newRow("bt disconnect") << "requestBtDisconnectDevice" << L { "DD:DD:DD:DD:DD" }
                                   << "handleBtDeviceDisconnectDeviceRequest(QString)" << L { "DD:DD:DD:DD:DD" };
    // The rows with 2 as unit and 6 as reel frequency or upgrade event, further down, are the
    // refused counterparts of these numbers.
    QTest::newRow("units") << "requestSetUnits" << L { 1 } << "updateUnits(DK_TYPES::eUNITS)" << L { 1 };
    QTest::newRow("exposure") << "requestSetExposureValue" << L { 12 } << "handleSetExposureValue(int)" << L { 12 };
    QTest::newRow("manual exposure") << "requestSetManualExposureStatus" << L { true }
                                     << "handleSetManualExposureStatus(bool)" << L { true };
    QTest::newRow("reel zero") << "requestSetReelZero" << L() << "setReelZero()" << L();
    QTest::newRow("reel frequency") << "requestReelSetFrequency" << L { 3 }
                                    << "reelSetFrequency(DK_TYPES::eREEL_FREQUENCY)" << L { 3 };
    QTest::newRow("reel upgrade") << "requestReelSetUpgradeEvent" << L { 1 }
                                  << "reelSetUpgradeEvent(DK_TYPES::eEVENT_REEL_UPDATE)" << L { 1 };
    // Integers outside their enumeration are refused.
    QTest::newRow("shutdown reason 18") << "requestShutdown" << L { 2500, 18 } << "" << L();
    QTest::newRow("shutdown reason -1") << "requestShutdown" << L { 2500, -1 } << "" << L();
    QTest::newRow("reel frequency 6") << "requestReelSetFrequency" << L { 6 } << "" << L();
    QTest::newRow("reel frequency -1") << "requestReelSetFrequency" << L { -1 } << "" << L();
    QTest::newRow("reel upgrade 6") << "requestReelSetUpgradeEvent" << L { 6 } << "" << L();
    QTest::newRow("units 2") << "requestSetUnits" << L { 2 } << "" << L();
    // This and the next request differ by one word in the signal: the first is about the reel's
    // SSID, the second is not.
    QTest::newRow("reset to defaults") << "requestResetToDefaults" << L() << "resetLastKnownReelSsid()" << L();
    QTest::newRow("reset ssid") << "requestResetLastKnownSsid" << L() << "resetLastKnownSsid()" << L();
    QTest::newRow("infra") << "requestConnectToInfra" << L { "net", "secret" }
                           << "handleConnectToInfra(QString,QString)" << L { "net", "secret" };
    QTest::newRow("hotspot on") << "requestEnableHotspot" << L() << "handleEnableHotpot()" << L();
    QTest::newRow("hotspot off") << "requestDisableHotspot" << L() << "handleDisableHotspot()" << L();
    QTest::newRow("leave infra") << "requestDiconnectFromInfra" << L() << "handleDiconnectFromInfra()" << L();
    QTest::newRow("last ssid") << "requestSetLastKnownSSID" << L { "net", "secret" }
                               << "setLastKnownSSID(QString,QString)" << L { "net", "secret" };
    // The calls from here on are answered like the others but raise no signal. A caller on the bus
    // gets no hint that nothing happened.
    QTest::newRow("pitch") << "requestSetRotationPitch" << L { 30 } << "" << L();
    QTest::newRow("image properties") << "requestSetImageProperties" << L { 0, 1, 2, 3, 4, 5, 6, 7 } << "" << L();
    QTest::newRow("disable infra") << "requestDisableInfra" << L() << "" << L();
    QTest::newRow("disable wifi") << "requestDisableAllWifi" << L() << "" << L();
    QTest::newRow("mqtt handle") << "requestMqttSubscribeToHandle" << L() << "" << L();
    QTest::newRow("rename handle") << "requestRenameHandleSsid" << L { "x" } << "" << L();
    QTest::newRow("handle ip") << "requestUpdateHandleIpAddr" << L() << "" << L();
    QTest::newRow("video source") << "requestSetVideoSource" << L { 2 } << "" << L();
    QTest::newRow("capture mode") << "notifyCaptureMode" << L { 1 } << "" << L();
    QTest::newRow("auto connect") << "handleAutoConnectReq" << L { 1 } << "" << L();
    QTest::newRow("zr5 status") << "sendZr5ImagerStatus" << L { 1 } << "" << L();
    QTest::newRow("disconnect handle") << "requestDisconnectHandle" << L() << "" << L();
}

void TestDBusHandler::methodReachesItsHandler()
{
    QFETCH(QString, method);
    QFETCH(QVariantList, args);
    QFETCH(QString, signal);
    QFETCH(QVariantList, expected);

    const QDBusMessage reply = call(method, args);
    QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
    // The reply is empty for each row, whether the request was carried out or refused.
    QVERIFY(reply.arguments().isEmpty());
    if (signal.isEmpty()) {
        QCOMPARE(mRecorder->fired(), QStringList());
        return;
    }
    // Compares the full list, so a second signal raised by the same call fails the test as well.
    QCOMPARE(mRecorder->fired(), QStringList { signal });
    QCOMPARE(mRecorder->args(signal), expected);
}

// Values no setter can take: a warning each, and nothing is passed on.
void TestDBusHandler::outOfRangeValuesAreRefused_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QVariantList>("args");
    QTest::addColumn<QString>("warning");

    using L = QVariantList;
    QTest::newRow("imager -2") << "requestSetImager" << L { -2 } << "imager refused: -2";
    QTest::newRow("imager -5") << "requestSetImager" << L { -5 } << "imager refused: -5";
    QTest::newRow("imager INT_MIN") << "requestSetImager" << L { INT_MIN }
                                    << "imager refused: " + QString::number(INT_MIN);
    // The bus can carry such a long text, so the limit has to come from the handler: 100 times
    // 1024 makes the 102400 characters named in the warning.
    QTest::newRow("handle ssid of 100 KB") << "requestRenameHandleSsid" << L { QString(100 * 1024, QLatin1Char('n')) }
                                           << "handle SSID refused: 102400 characters";
    QTest::newRow("handle ssid empty") << "requestRenameHandleSsid" << L { QString() }
                                       << "handle SSID refused: 0 characters";
}

void TestDBusHandler::outOfRangeValuesAreRefused()
{
    QFETCH(QString, method);
    QFETCH(QVariantList, args);
    QFETCH(QString, warning);

    BusListener listener(mClient);
    QVERIFY(listener.listen(QStringLiteral("rotationRoll")));
    QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    const QDBusMessage reply = call(method, args);
    QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
    // Refusing is not an error on the bus: the call is answered normally, and the warning is the
    // only trace of it.
    QCOMPARE(mRecorder->fired(), QStringList());
    // A round trip on the bus after the call: any signal of it came before.
    QCOMPARE(call(QStringLiteral("requestProp"), { QStringLiteral("ledStatus") }).type(), QDBusMessage::ReplyMessage);
    QCOMPARE(listener.messages.size(), 0);
}

// A zoom level no step takes is passed on to nothing; the level in force goes
// out again, so that a slider moved to the refused level goes back to it.
void TestDBusHandler::refusedZoomReportsTheLevelInForce_data()
{
    QTest::addColumn<double>("level");
    // A number that is not one compares false with any limit, so a check such as "level <= 0"
    // alone would let it pass.
    QTest::newRow("not a number") << qQNaN();
    QTest::newRow("infinite") << qInf();
    QTest::newRow("negative") << -3.0;
    QTest::newRow("zero") << 0.0;
}

void TestDBusHandler::refusedZoomReportsTheLevelInForce()
{
    QFETCH(double, level);
    BusListener listener(mClient);
    QVERIFY(listener.listen(QStringLiteral("zoomStatus")));
    // The first number is the level sent out as zoomStatus, here 1.5. It differs from the starting
    // value 1.0, so the answer below cannot be a default.
    mHandler->updateZoomLevel(1.5, 2.0);
    // The level before any change, for the cases after this one.
    const auto restore = qScopeGuard([this] { mHandler->updateZoomLevel(1.0, 1.0); });
    // Once the change is heard, nothing sent before it is still on its way.
    QTRY_VERIFY(!listener.messages.isEmpty() && listener.messages.last().arguments() == QVariantList { 1.5 });
    // Listener and recorder are both emptied, so that the only zoomStatus left to find is the
    // answer to the refused call.
    listener.messages.clear();
    mRecorder->clear();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^zoom level refused: ")));
    QCOMPARE(call(QStringLiteral("requestSetZoomLevel"), { level }).type(), QDBusMessage::ReplyMessage);
    QVERIFY(!mRecorder->fired().contains(QStringLiteral("zoomAction(int,double)")));
    // The same level is checked inside the program and then on the bus, where exactly one message
    // may arrive.
    QCOMPARE(mRecorder->args(QStringLiteral("zoomStatus(double)")), QVariantList { 1.5 });
    QTRY_COMPARE(listener.messages.size(), 1);
    QCOMPARE(listener.messages.first().arguments(), QVariantList { 1.5 });
}

void TestDBusHandler::callWithWrongSignatureIsRefused()
{
    // The text "5" is not turned into a number. No form of gstRequest takes a single text, so Qt
    // answers with an error and runs nothing.
    const QDBusMessage reply = call(QStringLiteral("gstRequest"), { QStringLiteral("5") });
    QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
    QCOMPARE(mRecorder->fired(), QStringList());
}

void TestDBusHandler::scannedCodeReachesReceiver()
{
    QString seen;
    // The recorder leaves this signal out because it passes a reference. The text is copied inside
    // the handler's call, while the code still exists.
    auto c = connect(mHandler.get(), &DBusHandler::updateQRCode, this,
                     [&seen](ValdQRCode &code) { seen = code.text(); });
    QCOMPARE(call(QStringLiteral("requestSetAethraQRCode"), { QStringLiteral("WIFI:S:net;;") }).type(),
             QDBusMessage::ReplyMessage);
    // The lambda writes to the local variable seen, so it must not stay connected after this test.
    disconnect(c);
    QCOMPARE(seen, QStringLiteral("WIFI:S:net;;"));
}

void TestDBusHandler::requestProp_data()
{
    QTest::addColumn<QString>("prop");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QVariantList>("expected");
    using L = QVariantList;
    // The first four rows show the values of a handler that was told nothing yet. They hold
    // because each row gets a new handler.
    QTest::newRow("led") << "ledStatus" << "ledStatus(int)" << L { 0 };
    QTest::newRow("zoom before any change") << "zoomStatus" << "zoomStatus(double)" << L { 1.0 };
    // -1 says that no reading has come in; 0 would be a possible reading.
    QTest::newRow("battery before any reading") << "battStatus" << "battStatus(int,int,bool)" << L { -1, -1, false };
    QTest::newRow("imager before any report") << "imagerStatus"
                                              << "imagerStatus(int,int,int,bool,int,int,int,int,int,int,int,int)"
                                              << L { 0, 0, 0, false, 0, 0, 0, 0, 0, 0, 0, 0 };
    // This value comes from the simulated board, read once in initTestCase.
    QTest::newRow("hardware revision") << "hardwareRevision" << "hardwareRevision(int)" << L { 1 };
    // Names are compared with their case, also for the first one in the list.
    QTest::newRow("first name in capitals") << "LEDSTATUS" << "" << L();
    QTest::newRow("case differs") << "ZoomStatus" << "" << L();
    QTest::newRow("empty") << "" << "" << L();
}

void TestDBusHandler::requestProp()
{
    QFETCH(QString, prop);
    QFETCH(QString, signal);
    QFETCH(QVariantList, expected);
    // A text given to ignoreMessage has to match the whole message, the two blanks before the
    // quotes included.
    if (signal.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("unknown prop  \"%1\"").arg(prop)));
    QCOMPARE(call(QStringLiteral("requestProp"), { prop }).type(), QDBusMessage::ReplyMessage);
    QCOMPARE(mRecorder->fired(), signal.isEmpty() ? QStringList() : QStringList { signal });
    if (!signal.isEmpty())
        QCOMPARE(mRecorder->args(signal), expected);
}

void TestDBusHandler::batteryCarriesLatestChargeFlag()
{
    // Objects of its own, without init(): the values are checked by the handler's signals alone.
    DravikMain main;
    DBusHandler h(main);
    QSignalSpy spy(&h, &DBusHandler::battStatus);
    h.updateChargeStatus(true);
    // Charge flag and battery level come from different updates, but go out as one signal. Each
    // update sends the last known value of the other, here -1 for both numbers.
    QCOMPARE(spy.last(), (QVariantList { -1, -1, true }));
    h.updateBattLevel(3100, 75);
    QCOMPARE(spy.last(), (QVariantList { 3100, 75, true }));
    h.updateChargeStatus(false);
    QCOMPARE(spy.last(), (QVariantList { 3100, 75, false }));
    h.updateZoomLevel(2.0, 1.5);
    QSignalSpy zoom(&h, &DBusHandler::zoomStatus);
    // The second number given to updateZoomLevel is not part of zoomStatus. A spy made after the
    // change shows that the request itself sends the stored level.
    h.requestProp(QStringLiteral("zoomStatus"));
    QCOMPARE(zoom.last(), (QVariantList { 2.0 }));
}

void TestDBusHandler::statusReachesTheBus_data()
{
    QTest::addColumn<Trigger>("trigger");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariantList>("expected");
    using L = QVariantList;
    using H = DBusHandler;
    // The name is that of the row and also of the signal to listen for, so the two cannot drift
    // apart.
    auto row = [](const char *name, Trigger t, const L &expected) {
        QTest::newRow(name) << t << QString::fromLatin1(name) << expected;
    };
    // Apart from fw and numCam, which are both 2, the numbers differ from each other. Two
    // arguments in the wrong order would therefore show.
    DK_TYPES::tDBusImagerData imager;
    imager.nReg = 1; imager.fw = 2; imager.status = 3; imager.uiu = true; imager.numCam = 2; imager.currCam = 7;
    imager.fmt = 4; imager.minLED = 5; imager.maxLED = 100; imager.hres = 1280; imager.vres = 720; imager.color = 9;

    // The flag true sends the status at once and does not wait for the timer. The last text stays
    // empty until the button board has told its version.
    row("appStatus", [](H &h) { h.updateAppStatus(DK_TYPES::APP_STATUS_SW_UPDATE_FAILURE, true); },
        L { 5, "346", "" });
    row("hardwareRevision", [](H &h) { h.requestProp(QStringLiteral("hardwareRevision")); }, L { 1 });
    row("ledStatus", [](H &h) { h.updateLedLevel(60); }, L { 60 });
    row("zoomStatus", [](H &h) { h.updateZoomLevel(2.0, 1.5); }, L { 2.0 });
    row("UIUStatus", [](H &h) { h.updateUIUStatus(true); }, L { true });
    row("unitsStatus", [](H &h) { h.updateUnitsStatus(DK_TYPES::UNITS_FEET); }, L { 1 });
    row("engineeringInfo", [](H &h) { h.updateEngineeringInfo({ "a", "b" }); }, L { QStringList { "a", "b" } });
    row("engineeringReelInfo", [](H &h) { h.updateReelEngineeringInfo({ "r" }); }, L { QStringList { "r" } });
    row("rotationRoll", [](H &h) { h.requestRotateRoll(-45); }, L { -45 });
    // Here the handler's own method is called, which sends the pitch. The D-Bus request of that
    // kind sends nothing, as methodReachesItsHandler shows.
    row("rotationPitch", [](H &h) { h.requestRotatePitch(12); }, L { 12 });
    row("battStatus", [](H &h) { h.updateBattLevel(2900, 50); }, L { 2900, 50, false });
    row("hardKey", [](H &h) { h.updateHardkey(4); }, L { 4 });
    // The record is captured by value, because this function has returned long before the row is
    // run.
    row("imagerStatus", [imager](H &h) { h.updateImager(imager); }, L { 1, 2, 3, true, 2, 7, 4, 5, 100, 1280, 720, 9 });
    row("gstStatus", [](H &h) { h.updateGstStatus(6); }, L { 6 });
    row("msdcStatus", [](H &h) { h.updateMSDCStatus(true); }, L { true });
    // Signals without an updater in this table are raised directly, which still proves that they
    // are passed on to the bus.
    row("captureMode", [](H &h) { emit h.captureMode(2); }, L { 2 });
    row("mediaRqMode", [](H &h) { emit h.mediaRqMode(1); }, L { 1 });
    row("handleCameraBtnToggled", [](H &h) { emit h.handleCameraBtnToggled(); }, L());
    row("deleteFile", [](H &h) { h.updateDeleteFile(1, "/mnt/mmc/a.jpg"); }, L { 1, "/mnt/mmc/a.jpg" });
    row("fWStatus", [](H &h) { h.updateFWStatus(false); }, L { false });
    row("reelWifiStatus", [](H &h) { h.updateReelWifiStatus(3); }, L { 3 });
    row("reelBattery", [](H &h) { h.updateReelBattery(80); }, L { 80 });
    row("reelBatteryAdc", [](H &h) { h.updateReelBatteryAdc(1234); }, L { 1234 });
    row("reelBatteryShared", [](H &h) { h.updateReelBatteryShared(true); }, L { true });
    row("reelSondeFrequency", [](H &h) { h.updateReelSondeFrequency(DK_TYPES::eREEL_FREQUENCY(2)); }, L { 2 });
    row("reelSwVersion", [](H &h) { h.updateReelSwVersion("1.2.3"); }, L { "1.2.3" });
    // Two numbers from two enumerations, 6 for the state and 4 for the event. On the bus both are
    // plain integers.
    row("reelUpgradeStatus", [](H &h) {
        h.updateReelUpgradeStatus(DK_TYPES::REEL_UPDATE_DOWNLOADING, DK_TYPES::REEL_EVENT_SUCCESS);
    }, L { 6, 4 });
    row("btDevicesDiscovered", [](H &h) { h.updateBluetoothFoundDevices("[]"); }, L { "[]" });
    row("BtDeviceConnectionStatus", [](H &h) { h.updateBtDeviceConnectionStatus(true, "spk"); }, L { true, "spk" });
    row("reelDisplacement", [](H &h) { h.updateReelDisplacement(12.5); }, L { 12.5 });
    // A null text cannot be sent as such over D-Bus; it arrives as an empty one.
    row("connectedSsid", [](H &h) { h.updateConnectedSsid(QString(), -2); }, L { "", -2 });
    row("receivedMqttImagerStatus", [](H &h) { emit h.receivedMqttImagerStatus(1); }, L { 1 });
    row("handleBatteryData", [](H &h) { emit h.handleBatteryData(40, true); }, L { 40, true });
    row("handleSwVersion", [](H &h) { emit h.handleSwVersion("v"); }, L { "v" });
    row("receivedHandleSwUpdateStatus", [](H &h) { emit h.receivedHandleSwUpdateStatus(2); }, L { 2 });
    row("currentTemp", [](H &h) { h.updateCurrentTemp(71, DK_TYPES::TEMP_OVER_TEMPERATURE); }, L { 71, 1 });
    row("manualExposureValue", [](H &h) { h.updateManualExposureValue(33); }, L { 33 });
    row("manualExposureStatus", [](H &h) { h.updateManualExposureStatus(true); }, L { true });
    row("rtspClientStatus", [](H &h) { h.updateRTSPClientsStatus(true); }, L { true });
}

void TestDBusHandler::statusReachesTheBus()
{
    QFETCH(Trigger, trigger);
    QFETCH(QString, name);
    QFETCH(QVariantList, expected);
    BusListener listener(mClient);
    // Subscribed before the trigger runs, since the bus does not keep a signal for those who come
    // later.
    QVERIFY(listener.listen(name));
    QSignalSpy received(&listener, &BusListener::received);
    trigger(*mHandler);
    QVERIFY(received.wait(5000));
    const QDBusMessage m = listener.messages.first();
    QCOMPARE(m.member(), name);
    QCOMPARE(m.interface(), SERVICE);
    QVariantList args = m.arguments();
    for (QVariant &a : args) {
        // Qt may leave a container undecoded in a QDBusArgument, which compares equal to nothing
        // in the table. The only containers expected here are lists of strings.
        if (a.userType() == qMetaTypeId<QDBusArgument>())
            a = QVariant(qdbus_cast<QStringList>(a));
    }
    QCOMPARE(args, expected);
    mHandler->updateAppStatus(DK_TYPES::APP_STATUS_READY, false);
}

void TestDBusHandler::appStatusEverySecond()
{
    // A handler without init(), whose timer slot is called by hand. This shows the starting values
    // without any wait.
    DravikMain main;
    DBusHandler h(main);
    QSignalSpy spy(&h, &DBusHandler::appStatus);
    // Before the timer runs, the values of a fresh start.
    QMetaObject::invokeMethod(&h, "onAppStatusTimerExp");
    QCOMPARE(spy.takeFirst(), (QVariantList { 0, "346", "" }));

    // The service's own timer, heard on the bus.
    BusListener listener(mClient);
    QVERIFY(listener.listen(QStringLiteral("appStatus")));
    QSignalSpy received(&listener, &BusListener::received);
    mHandler->updateButtonBoardFW(21);
    // Stored without being sent, so the messages below can only come from the timer.
    mHandler->updateAppStatus(DK_TYPES::APP_STATUS_SW_UPDATE_FAILURE, false);
    QVERIFY(received.wait(3000));
    QElapsedTimer between;
    between.start();
    QVERIFY(received.wait(3000));
    // The second message is due about a second after the first. Half of that leaves room for a
    // slow machine, yet still rules out two messages sent together.
    QVERIFY(between.elapsed() >= 500);
    // The board's version is given as the number 21 and goes out as the text "21".
    for (const QDBusMessage &m : qAsConst(listener.messages))
        QCOMPARE(m.arguments(), (QVariantList { 5, "346", "21" }));

    // Stored without "now": nothing at once; with it: at once.
    QSignalSpy local(mHandler.get(), &DBusHandler::appStatus);
    mHandler->updateAppStatus(DK_TYPES::APP_STATUS_READY, false);
    QCOMPARE(local.count(), 0);
    mHandler->updateAppStatus(DK_TYPES::APP_STATUS_READY, true);
    QCOMPARE(local.count(), 1);
    QCOMPARE(local.first(), (QVariantList { 0, "346", "21" }));
}

void TestDBusHandler::updateShowsProgressWhileRunning_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("linux");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("reported"); // what the update reports itself, or -1
    QTest::addColumn<int>("during");
    QTest::addColumn<int>("after");
    // A system update reports its own status; the microcontroller's is shown
    // as running meanwhile.
    QTest::newRow("tar in capitals, blanks around") << "  /mnt/sdcard/DCIM/update.TAR  " << true << 0 << -1 << 0 << 0;
    // A status that the update sets while it runs, here 4, must still stand afterwards and may not
    // be overwritten by the one from before.
    QTest::newRow("tar directly on the SD card") << "/mnt/sdcard/update.tar" << true << 0 << 4 << 0 << 4;
    // While a microcontroller file is written the status is 3, and then it goes back to what it
    // was. Nothing is reported by the update itself in this row.
    QTest::newRow("hex in update folder") << "/mnt/appdata/button.hex" << false << 0 << -1 << 3 << 0;
    QTest::newRow("failed update keeps its status") << "/mnt/userdata/u.tar" << true << 0 << 5 << 0 << 5;
    // The status that returns is the one from before the request, 7 here, and not simply ready.
    QTest::newRow("status before returns") << "/mnt/appdata/button.hex" << false << 7 << -1 << 3 << 7;
    // A shutdown under way stays showing, as for a refused request.
    QTest::newRow("hex while shutting down") << "/mnt/appdata/button.hex" << false << 16 << -1 << 16 << 16;
}

void TestDBusHandler::updateShowsProgressWhileRunning()
{
    QFETCH(QString, path);
    QFETCH(bool, linux);
    QFETCH(int, before);
    QFETCH(int, reported);
    QFETCH(int, during);
    QFETCH(int, after);
    mMain->updateAppStatus(DK_TYPES::eAppStatus(before));
    // No status has this number, so it shows if the update never ran.
    int seen = -100;
    QString received;
    // The status is the main object's; its own D-Bus handler publishes it.
    auto onUpdate = [&](const QString &p) {
        received = p;
        // The signal is raised inside the D-Bus call, so the status read here is the one shown
        // while the update runs.
        seen = mMain->appStatus();
        if (reported >= 0)
            mMain->updateAppStatus(DK_TYPES::eAppStatus(reported));
    };
    // The extension decides which signal comes: tar raises updateLinuxFW and hex raises
    // updateAtmelFW. Connecting only the expected one makes a mix-up leave received empty.
    auto c = linux ? connect(mHandler.get(), &DBusHandler::updateLinuxFW, this, onUpdate)
                   : connect(mHandler.get(), &DBusHandler::updateAtmelFW, this, onUpdate);
    QCOMPARE(call(QStringLiteral("requestUpdateFW"), { path }).type(), QDBusMessage::ReplyMessage);
    disconnect(c);
    QCOMPARE(received, path.trimmed());
    QCOMPARE(seen, during);
    QCOMPARE(int(mMain->appStatus()), after);
    // The main object lives on through all tests, so its status has to be put back.
    mMain->updateAppStatus(DK_TYPES::APP_STATUS_READY);
}

// A request that is not carried out leaves a shutdown status showing.
void TestDBusHandler::unknownUpdateExtensionKeepsStatus()
{
    // The status is held in two places, in the main object and in this test's handler. Both are
    // set, because both are checked below.
    mMain->updateAppStatus(DK_TYPES::APP_STATUS_SHUTDOWN_BUTTON_PRESS);
    mHandler->updateAppStatus(DK_TYPES::APP_STATUS_SHUTDOWN_BUTTON_PRESS, false);
    QTest::ignoreMessage(QtWarningMsg, "unknown extension. update will not occur \"/mnt/sdcard/DCIM/u.zip\"");
    call(QStringLiteral("requestUpdateFW"), { QStringLiteral("/mnt/sdcard/DCIM/u.zip") });
    // The second request fails for its place, not for its extension, and must leave the shutdown
    // status just the same.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused")));
    call(QStringLiteral("requestUpdateFW"), { QStringLiteral("/tmp/evil.tar") });
    QCOMPARE(mRecorder->fired(), QStringList());
    QCOMPARE(lastAppStatus(), 16);
    QCOMPARE(int(mMain->appStatus()), 16);
    mMain->updateAppStatus(DK_TYPES::APP_STATUS_READY);
    mHandler->updateAppStatus(DK_TYPES::APP_STATUS_READY, false);
}

void TestDBusHandler::filePathsOutsideStorageAreRefused_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QVariantList>("args");
    using L = QVariantList;
    QTest::newRow("recording outside") << "gstRequest" << L { 0, "/etc/cron.d/job" };
    // Begins with the storage folder but resolves to /etc/x.jpg, so a comparison of the text as
    // given would accept it.
    QTest::newRow("photo escaping with ..") << "gstRequest" << L { 6, "/mnt/sdcard/DCIM/../../../etc/x.jpg" };
    // Without a single ".." in it, this path leaves the storage through the link made in
    // initTestCase.
    QTest::newRow("frame through a link") << "gstRequest" << L { 13, "/mnt/sdcard/DCIM/escape/x.jpg" };
    QTest::newRow("relative photo") << "gstRequest" << L { 6, "DCIM/x.jpg" };
    // The folder is not a file within itself, so it cannot be the target of a recording.
    QTest::newRow("storage folder itself") << "gstRequest" << L { 0, "/mnt/sdcard/DCIM" };
    // Shares its first letters with the storage folder. The separator after the folder's name has
    // to be part of the comparison.
    QTest::newRow("similar prefix") << "gstRequest" << L { 0, "/mnt/sdcard/DCIMx/a.mkv" };
    // Here the file would be read and not written; the same rule on places applies.
    QTest::newRow("upload outside") << "requestSetAethraMediaCapture" << L { "/etc/shadow" };
    QTest::newRow("upload through a link") << "requestSetAethraMediaCapture" << L { "/mnt/sdcard/DCIM/escape/shadow" };
}

void TestDBusHandler::filePathsOutsideStorageAreRefused()
{
    QFETCH(QString, method);
    QFETCH(QVariantList, args);
    mHandler->updateAppStatus(DK_TYPES::APP_STATUS_READY, false);
    // One pattern for all rows: the messages differ, but each has to contain this word.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused")));
    QCOMPARE(call(method, args).type(), QDBusMessage::ReplyMessage);
    QCOMPARE(mRecorder->fired(), QStringList());
    // The refusal leaves the status at ready; only a refused update reports a failure.
    QCOMPARE(lastAppStatus(), 0);
}

void TestDBusHandler::refusedUpdatesAnswerFailure_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("outside") << "/tmp/evil.tar";
    // Starts in a folder that updates may come from, but resolves to /etc/x.hex.
    QTest::newRow("through ..") << "/mnt/appdata/../../etc/x.hex";
    // On the card, an update has to lie directly in the root folder or in the storage folder, not
    // in some other folder.
    QTest::newRow("in a folder of the SD card") << "/mnt/sdcard/sub/u.tar";
    // The place is accepted for a tar file, as "tar directly on the SD card" shows, but not for a
    // hex file.
    QTest::newRow("microcontroller file on the SD card") << "/mnt/sdcard/u.hex";
    QTest::newRow("SD card link leading out") << "/mnt/sdcard/etc.tar";
    QTest::newRow("relative") << "sdcard/u.tar";
}

// A refused update is answered as a failed one, and the unit is ready again.
void TestDBusHandler::refusedUpdatesAnswerFailure()
{
    QFETCH(QString, path);
    mMain->updateAppStatus(DK_TYPES::APP_STATUS_READY);
    // Drops what the new handler may have sent since the recorder was made, as the list has to be
    // empty after the call.
    mRecorder->clear();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused")));
    QCOMPARE(call(QStringLiteral("requestUpdateFW"), { path }).type(), QDBusMessage::ReplyMessage);
    // The order matters to the caller: the status shows 5 when the call returns, the signal with
    // the failure follows later from the event loop, and only then is the unit ready again.
    QCOMPARE(int(mMain->appStatus()), 5);
    QCOMPARE(mRecorder->fired(), QStringList());
    QTRY_COMPARE(mRecorder->fired(), QStringList { "fWStatus(bool)" });
    QCOMPARE(mRecorder->args(QStringLiteral("fWStatus(bool)")), QVariantList { false });
    QCOMPARE(int(mMain->appStatus()), 0);
}

void TestDBusHandler::clientsReachTheServices()
{
    FakeDBusService capturer(XML_DIR + QStringLiteral("com.valdrix.ImgCapturer.xml"));
    FakeDBusService lumaris(XML_DIR + QStringLiteral("com.valdrix.Lumaris.xml"));
    QVERIFY(capturer.start());
    QVERIFY(lumaris.start());
    QSignalSpy toCapturer(&capturer, &FakeDBusService::called);
    QSignalSpy toLumaris(&lumaris, &FakeDBusService::called);
    // A server that appears is first given the view as it stands.
    QTRY_COMPARE(toLumaris.count(), 3);
    // Roll, zoom and tilt came at the start. The clock overlay was not set in this test, so it is
    // missing there; in streamingServerGetsTheViewWhenItAppears it is the fourth call.
    toLumaris.clear();

    mHandler->requestRotateRoll(90);
    QCOMPARE(mRecorder->fired(), QStringList { "rotationRoll(int)" });
    QTRY_COMPARE(toCapturer.count(), 1);
    QTRY_COMPARE(toLumaris.count(), 1);
    // One turn goes to both services in different types, as a floating-point number here and as an
    // integer to the other.
    QCOMPARE(toCapturer.takeFirst(), (QVariantList { "angle", QVariantList { 90.0 } }));
    QCOMPARE(toLumaris.takeFirst(), (QVariantList { "requestUpdateUiuAngle", QVariantList { 90 } }));

    mHandler->requestRotatePitch(-5);
    mHandler->requestRotatePitch(0);
    mHandler->updateZoomLevel(2.0, 1.5);
    mHandler->requestUpdateTimeStampEnabled(true);
    QTRY_COMPARE(toLumaris.count(), 4);
    // The tilt is sent as the text to be drawn over the picture, 0 included, so a level unit
    // replaces the earlier text.
    QCOMPARE(toLumaris.at(0), (QVariantList { "requestUpdateTextOverlay", QVariantList { "-5" } }));
    QCOMPARE(toLumaris.at(1), (QVariantList { "requestUpdateTextOverlay", QVariantList { "0" } }));
    // The streaming server gets the product of both numbers, 2.0 times 1.5 gives 3.0, whereas
    // zoomStatus carries only the first.
    QCOMPARE(toLumaris.at(2), (QVariantList { "requestUpdateZoom", QVariantList { 3.0 } }));
    QCOMPARE(toLumaris.at(3), (QVariantList { "requestUpdateTimeStampEnabled", QVariantList { true } }));

    // Expected only for the call with false. The text has to match exactly, with its double blank
    // and the blank at its end.
    QTest::ignoreMessage(QtDebugMsg, "unblank  the screen ");
    mHandler->blankScreen(false);
    mHandler->blankScreen(true);
    // Exactly two in all since the turn: tilt, zoom and clock overlay were not sent to this
    // service.
    QTRY_COMPARE(toCapturer.count(), 2);
    QCOMPARE(toCapturer.at(0), (QVariantList { "setErrCode", QVariantList { 4 } }));
    QCOMPARE(toCapturer.at(1), (QVariantList { "setErrCode", QVariantList { 3 } }));
}

// A streaming server that starts (again) after the unit was turned, zoomed
// and tilted is given all three at once, each as a change would send it, and
// the clock overlay as it was last set.
void TestDBusHandler::streamingServerGetsTheViewWhenItAppears()
{
    // Set while no server is on the bus. Nothing can be delivered now, so the values have to be
    // kept for later.
    mHandler->requestRotateRoll(90);
    mHandler->updateZoomLevel(1.5, 2.0);
    mHandler->requestRotatePitch(-7);
    mHandler->requestUpdateTimeStampEnabled(false);
    // The server of the first round is destroyed at the end of the block. The second round is
    // therefore a server that comes back, which has to be given the same again.
    for (int round = 0; round < 2; ++round) {
        FakeDBusService lumaris(XML_DIR + QStringLiteral("com.valdrix.Lumaris.xml"));
        // Made before the server appears on the bus, so that the first call cannot be missed.
        QSignalSpy toLumaris(&lumaris, &FakeDBusService::called);
        QVERIFY(lumaris.start());
        QTRY_COMPARE(toLumaris.count(), 4);
        QCOMPARE(toLumaris.at(0), (QVariantList { "requestUpdateUiuAngle", QVariantList { 90 } }));
        // The level 1.5 times the factor 2.0, as for a change made while the server is there.
        QCOMPARE(toLumaris.at(1), (QVariantList { "requestUpdateZoom", QVariantList { 3.0 } }));
        QCOMPARE(toLumaris.at(2), (QVariantList { "requestUpdateTextOverlay", QVariantList { "-7" } }));
        QCOMPARE(toLumaris.at(3), (QVariantList { "requestUpdateTimeStampEnabled", QVariantList { false } }));
    }
}

void TestDBusHandler::streamingServerStartedLaterIsHeard()
{
    // The handler subscribed before this server existed.
    FakeDBusService lumaris(XML_DIR + QStringLiteral("com.valdrix.Lumaris.xml"));
    QVERIFY(lumaris.start());
    // Counts each change reported to the program, with true for a connected client and false once
    // all have left.
    QSignalSpy clients(mHandler.get(), &DBusHandler::isRTSPClientConnected);
    QVERIFY(lumaris.emitSignal(QStringLiteral("clientConnected")));
    QVERIFY(clients.wait(5000));
    // Sent between the two client signals and must not be reported as a change of clients: the
    // count below stays at two.
    QVERIFY(lumaris.emitSignal(QStringLiteral("streamingStatus"), { 720 }));
    QVERIFY(lumaris.emitSignal(QStringLiteral("allClientsDisconnected")));
    QTRY_COMPARE(clients.count(), 2);
    QCOMPARE(clients.at(0), (QVariantList { true }));
    QCOMPARE(clients.at(1), (QVariantList { false }));
}

// Runs the tests with an event loop but without a display. The moc file is included below because
// classes with Q_OBJECT are defined in this source file.
QTEST_GUILESS_MAIN(TestDBusHandler)
#include "tst_dbushandler.moc"
