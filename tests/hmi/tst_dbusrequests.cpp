/*
 * Checks that each request in a table, sent through DBusHandler, arrives as one D-Bus call with
 * the expected member and arguments. The table drives two tests: one sends each row through an
 * initialised handler and compares what the fake service recorded, the other sends it before
 * init() and expects one log line and no call. Both fake services are started once on a private
 * bus and keep their call lists from row to row, so the tests compare against a count taken
 * beforehand. The last test destroys the locator's service, so tests that use mSonak have to be
 * declared before it.
 */
#include "DBusHandler.h"
#include "FakeDBusService.h"
#include "HmiLinkHelpers.h"
#include "TestBus.h"

#include <QtDBus>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// One row of the table. The tests run send on a handler of their own, then compare member and args
// with the last call recorded.
struct tRequest {
    const char *name;
    std::function<void(DBusHandler &)> send;
    // Picks the service that must record the call: mSonak when true, mDravik when false. It also
    // picks which of the two "handle is NULL" lines is expected before init().
    bool toSonak;
    const char *member;
    // Compared as a whole list, so the number and order of the arguments count as well as their
    // values.
    QVariantList args;
};

// Expected second argument of the gstRequest rows that carry no path: those calls still have two
// arguments.
const QString kEmpty = QStringLiteral("");

// Each request of the user interface with what must reach the service.
const QVector<tRequest> &requests()
{
    // Built on the first call and kept for the whole run, so the tests may hold references into
    // it. Enum arguments are expected as plain numbers, for example eAPP_SHUTDOWN_POWER_BUTTON as
    // 16. One method may stand for several actions: requestEnableTimeStamp sends 9 for true and 10
    // for false. The depth row expects a member of another name, sonakSetParameters, whose first
    // argument 2 is the number the mode row sends for eSONAK_MODE_DEPTH.
    static const QVector<tRequest> table = {
        { "prop", [](DBusHandler &h) { h.requestGetProp("hardwareRevision"); }, false, "requestProp", { "hardwareRevision" } },
        { "gst action", [](DBusHandler &h) { h.requestGstAction(4); }, false, "gstRequest", { 4, kEmpty } },
        { "start video", [](DBusHandler &h) { h.requestStartVideo("/mnt/sdcard/DCIM/100MORV/DCF_0001.avi"); }, false,
          "gstRequest", { 0, "/mnt/sdcard/DCIM/100MORV/DCF_0001.avi" } },
        { "stop video", [](DBusHandler &h) { h.requestStopVideo(); }, false, "gstRequest", { 1, kEmpty } },
        { "abort video", [](DBusHandler &h) { h.requestAbortVideoRecording(); }, false, "gstRequest", { 14, kEmpty } },
        { "picture", [](DBusHandler &h) { h.requestTakePicture("/p.jpg"); }, false, "gstRequest", { 6, "/p.jpg" } },
        { "thumbnail", [](DBusHandler &h) { h.requestCaptureThumbnail("/t.jpg"); }, false, "gstRequest", { 13, "/t.jpg" } },
        { "time stamp on", [](DBusHandler &h) { h.requestEnableTimeStamp(true); }, false, "gstRequest", { 9, kEmpty } },
        { "time stamp off", [](DBusHandler &h) { h.requestEnableTimeStamp(false); }, false, "gstRequest", { 10, kEmpty } },
        { "meter stamp on", [](DBusHandler &h) { h.requestEnableMeterStamp(true); }, false, "gstRequest", { 11, kEmpty } },
        { "meter stamp off", [](DBusHandler &h) { h.requestEnableMeterStamp(false); }, false, "gstRequest", { 12, kEmpty } },
        { "zoom", [](DBusHandler &h) { h.requestSetZoom(2.5); }, false, "requestSetZoomLevel", { 2.5 } },
        { "led", [](DBusHandler &h) { h.requestSetLedLvl(7); }, false, "requestSetLEDIntensity", { 7 } },
        { "roll", [](DBusHandler &h) { h.requestRotateRoll(-90); }, false, "requestSetRotationRoll", { -90 } },
        { "pitch", [](DBusHandler &h) { h.requestRotatePitch(12); }, false, "requestSetRotationPitch", { 12 } },
        { "uiu", [](DBusHandler &h) { h.requestEnableUIU(true); }, false, "requestEnableUIU", { true } },
        { "uiu clamp", [](DBusHandler &h) { h.requestSetUIUClampStatus(false); }, false, "requestSetUIUClampStatus", { false } },
        { "update", [](DBusHandler &h) { h.requestUpdateFW("/mnt/sdcard/u.tar"); }, false, "requestUpdateFW", { "/mnt/sdcard/u.tar" } },
        { "shutdown", [](DBusHandler &h) { h.requestShutdown(2500, MORV_TYPES::eAPP_SHUTDOWN_POWER_BUTTON); }, false,
          "requestShutdown", { 2500, 16 } },
        { "reboot", [](DBusHandler &h) { h.requestSystemReboot(); }, false, "requestSystemReboot", {} },
        { "time", [](DBusHandler &h) { h.requestSetTime(7, 5); }, false, "requestSetTime", { 7, 5 } },
        { "date", [](DBusHandler &h) { h.requestSetDate(17, 5, 2024); }, false, "requestSetDate", { 17, 5, 2024 } },
        { "exposure", [](DBusHandler &h) { h.requestSetExposureValue(-3); }, false, "requestSetExposureValue", { -3 } },
        { "manual exposure", [](DBusHandler &h) { h.requestSetManualExposureStatus(true); }, false,
          "requestSetManualExposureStatus", { true } },
        { "engineering", [](DBusHandler &h) { h.requestEngineeringInfo(); }, false, "requestEngineeringInfo", {} },
        { "data logging", [](DBusHandler &h) { h.requestSetDataLogging(true); }, false, "requestSetDataLogging", { true } },
        { "units", [](DBusHandler &h) { h.requestSetUnits(MORV_TYPES::eUNITS_IMPERIAL); }, false, "requestSetUnits", { 1 } },
        { "reel zero", [](DBusHandler &h) { h.requestSetReelZero(); }, false, "requestSetReelZero", {} },
        { "reel frequency", [](DBusHandler &h) { h.requestReelSetFrequency(SETTINGS::eREEL_33KHZ_ON); }, false,
          "requestReelSetFrequency", { 5 } },
        { "reel upgrade", [](DBusHandler &h) { h.requestReelSetUpgradeEvent(MORV_TYPES::REEL::eREEL_UPDATE_FAIL); }, false,
          "requestReelSetUpgradeEvent", { 5 } },
        { "defaults", [](DBusHandler &h) { h.requestResetToDefaults(); }, false, "requestResetToDefaults", {} },
        { "bt scan", [](DBusHandler &h) { h.requestBtDeviceStartDiscovery(); }, false, "requestBtDeviceStartDiscovery", {} },
        { "bt connect", [](DBusHandler &h) { h.requestConnectToDevice("AA:BB"); }, false, "requestConnectToDevice", { "AA:BB" } },
        { "bt disconnect", [](DBusHandler &h) { h.requestBtDisconnectDevice("AA:BB"); }, false, "requestBtDisconnectDevice",
          { "AA:BB" } },
        { "hotspot on", [](DBusHandler &h) { h.requestEnableHotspot(); }, false, "requestEnableHotspot", {} },
        { "hotspot off", [](DBusHandler &h) { h.requestDisableHotspot(); }, false, "requestDisableHotspot", {} },
        { "infra off", [](DBusHandler &h) { h.requestDisableInfra(); }, false, "requestDisableInfra", {} },
        { "wifi off", [](DBusHandler &h) { h.requestDisableAllWifi(); }, false, "requestDisableAllWifi", {} },
        { "infra", [](DBusHandler &h) { h.requestConnectToInfra("shop", "s3cret!"); }, false, "requestConnectToInfra",
          { "shop", "s3cret!" } },
        { "sonak volume", [](DBusHandler &h) { h.sonakSetVolume(SONAK::eLINEFINDER_VOLUME(2)); }, true, "sonakSetVolume", { 2 } },
        { "sonak frequency", [](DBusHandler &h) { h.sonakSetFrequency(SONAK::eSONAK_640HZ); }, true, "sonakSetFrequency", { 3 } },
        { "sonak mode", [](DBusHandler &h) { h.sonakSetMode(SONAK::eSONAK_MODE_DEPTH); }, true, "sonakSetMode", { 2 } },
        { "sonak calibrate", [](DBusHandler &h) { h.sonakCalibrate(SONAK::eSONAK_512HZ); }, true, "sonakCalibrate", { 2 } },
        { "sonak balance", [](DBusHandler &h) { h.sonakBalance(SONAK::eSONAK_33KHZ_ACTIVE); }, true, "sonakBalance", { 4 } },
        { "sonak depth", [](DBusHandler &h) { h.sonakDepthMeas(SONAK::eSONAK_33KHZ_PASSIVE); }, true, "sonakSetParameters",
          { 2, 5 } },
        { "sonak report", [](DBusHandler &h) { h.sonakGetDataReport(); }, true, "sonakGetDataReport", {} },
    };
    return table;
}

QString xml(const char *name)
{
    // VALD_SOURCE_DIR has to be a string literal macro, because it is joined to the next literal
    // at compile time.
    return QStringLiteral(VALD_SOURCE_DIR "/common/dbus/") + QLatin1String(name);
}

}

// The request layer against services that record every call on a private bus.
class TestDBusRequests : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void eachRequestArrivesWithItsArguments_data();
    void eachRequestArrivesWithItsArguments();
    void beforeInitNothingIsSent_data();
    void beforeInitNothingIsSent();
    void debugLinesAndNoPassPhrase();
    void absentLocatorCostsNothing();

private:
    // Declared before the services so that it is destroyed after them: members go in reverse
    // order.
    TestBus mBus;
    std::unique_ptr<FakeDBusService> mDravik;
    std::unique_ptr<FakeDBusService> mSonak;
};

void TestDBusRequests::initTestCase()
{
    // The bus comes first because the services start on it. When a check fails here, Qt Test runs
    // none of the test functions.
    QVERIFY(mBus.start());
    mDravik.reset(new FakeDBusService(xml("com.valdrix.Dravik.xml")));
    mSonak.reset(new FakeDBusService(xml("com.valdrix.valdSONAKcontroller.xml")));
    QVERIFY(mDravik->start());
    QVERIFY(mSonak->start());
}

void TestDBusRequests::eachRequestArrivesWithItsArguments_data()
{
    // Only the index is passed through the data table, so tRequest needs no metatype. The row's
    // name labels a failure in the output.
    QTest::addColumn<int>("index");
    for (int i = 0; i < requests().size(); ++i)
        QTest::newRow(requests().at(i).name) << i;
}

void TestDBusRequests::eachRequestArrivesWithItsArguments()
{
    QFETCH(int, index);
    const tRequest &request = requests().at(index);
    DBusHandler handler;
    // The handler is new for each row; without init() the request would only write a log line, as
    // the next test shows.
    handler.init();
    FakeDBusService &service = request.toSonak ? *mSonak : *mDravik;
    // The service has the calls of earlier rows too, so only the growth from this count tells
    // about this request.
    const int before = service.calls().size();
    request.send(handler);
    // The call need not be recorded yet when send returns, so this polls while events are
    // processed. Only once the count has grown is last() this row's call.
    QTRY_COMPARE(service.calls().size(), before + 1);
    const FakeDBusService::tCall call = service.calls().last();
    QCOMPARE(call.member, QString::fromLatin1(request.member));
    QCOMPARE(call.args, request.args);
}

void TestDBusRequests::beforeInitNothingIsSent_data()
{
    // Runs the same rows, so a request added to the table is tested before init() as well.
    eachRequestArrivesWithItsArguments_data();
}

void TestDBusRequests::beforeInitNothingIsSent()
{
    QFETCH(int, index);
    const tRequest &request = requests().at(index);
    // Both services are added up, so a call that went to the wrong one would count too.
    const int before = mDravik->calls().size() + mSonak->calls().size();
    {
        // The recorder lives only in this block: the lines of the marker handler below must not
        // mix with the single line expected here.
        HmiTest::LogRecorder log;
        DBusHandler handler;
        request.send(handler);
        QCOMPARE(log.lines(), QStringList(request.toSonak ? "SONAK DBus handle is NULL" : "Dravik DBus handle is NULL"));
    }
    // A later request overtakes anything that might have been sent.
    DBusHandler marker;
    marker.init();
    marker.requestSetReelZero();
    // With 10 calls recorded before, the total must reach 11 and the newest must be the marker's.
    // A call sent before init() would have arrived first and taken that eleventh place.
    QTRY_COMPARE(mDravik->calls().size() + mSonak->calls().size(), before + 1);
    QCOMPARE(mDravik->calls().last().member, QStringLiteral("requestSetReelZero"));
}

void TestDBusRequests::debugLinesAndNoPassPhrase()
{
    DBusHandler handler;
    handler.init();
    const int before = mDravik->calls().size();
    // Created after init(), so that the exact comparison below sees only the lines of the four
    // requests.
    HmiTest::LogRecorder log;
    handler.requestSetDate(17, 5, 2024);
    handler.requestSetTime(7, 5);
    handler.requestConnectToInfra("shop", "s3cret!");
    handler.requestShutdown(2500, MORV_TYPES::eAPP_SHUTDOWN_POWER_BUTTON);
    // Compared before any waiting, so each line has to be written while its request runs. The date
    // goes in as day, month, year and is logged as year, month, day with leading zeros; the time
    // 7, 5 becomes 07:05. The spelling of the expected lines has to match the handler's text
    // letter for letter.
    QCOMPARE(log.lines(), QStringList({ "DBUS requstSetDate d=2024/05/17", "DBUS requstSetTime=07:05",
                                         "Make a Request to connect to infra shop", "DBUS requestShutdown" }));
    // Checks the whole recorded text: the network name may appear in the log, the second argument
    // may not.
    QVERIFY(!log.text().contains("s3cret"));
    QTRY_COMPARE(mDravik->calls().size(), before + 4);
}

void TestDBusRequests::absentLocatorCostsNothing()
{
    // The service is gone for the rest of the run. Qt Test calls the slots in the order they are
    // declared, so this one stays last.
    mSonak.reset();
    DBusHandler handler;
    handler.init();
    HmiTest::LogRecorder log;
    // The handler is initialised here, so unlike before init() not even a "handle is NULL" line is
    // expected when the locator is absent.
    handler.sonakSetMode(SONAK::eSONAK_MODE_DEPTH);
    handler.sonakDepthMeas(SONAK::eSONAK_512HZ);
    handler.sonakSetVolume(SONAK::eLINEFINDER_VOLUME(1));
    QVERIFY2(log.lines().isEmpty(), qPrintable(log.text()));
    // The controller is still reached in order behind them.
    const int before = mDravik->calls().size();
    handler.requestSetReelZero();
    // The default limit of QTRY_COMPARE is five seconds, so requests to the absent locator must
    // not hold this one up for longer.
    QTRY_COMPARE(mDravik->calls().size(), before + 1);
    QCOMPARE(mDravik->calls().last().member, QStringLiteral("requestSetReelZero"));
    // Checked a second time because a failed call may be reported only when events are processed,
    // which happened during the wait above.
    QVERIFY2(log.lines().isEmpty(), qPrintable(log.text()));
}

// Runs on a QCoreApplication, so no display is needed. The moc include below is required because
// the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestDBusRequests)
#include "tst_dbusrequests.moc"
