/*
 * Passes requests from the user interface to two D-Bus services, one reached through the Dravik
 * proxy and one through the SONAK proxy. A request method fetches its proxy, returns if there is
 * none and otherwise makes a single call, with enums sent as plain numbers. Recording, picture and
 * stamp requests share the call gstRequest and go through requestGstAction. The methods return
 * nothing, so a caller cannot tell a dropped request from a sent one; only the log shows the
 * difference.
 */
#include "DBusHandler.h"

#include "dravikDbus.h"
#include "dravik_interface.h"
#include "sonakcontroller_interface.h"
#include "valdSonakControllerDbus.h"

#include <QDebug>

namespace {

// These numbers go over the bus as they are, so changing one changes what the service is asked to
// do. The values left out are not used by the methods here.
enum eGST_REQUEST {
    eGST_START_RECORDING = 0,
    eGST_STOP_RECORDING = 1,
    eGST_TAKE_PICTURE = 6,
    eGST_TIME_STAMP_ON = 9,
    eGST_TIME_STAMP_OFF = 10,
    eGST_METER_STAMP_ON = 11,
    eGST_METER_STAMP_OFF = 12,
    eGST_SAVE_FRAME = 13,
    eGST_ABORT_RECORDING = 14
};

}

// Both wrappers are created here and belong to this object; init is a separate step that has to
// follow before requests are made.
DBusHandler::DBusHandler()
    : QObject(nullptr)
    , mpDravikDbus(new dravikDbus())
    , mpSonakDbus(new valdSonakControllerDbus())
{
}

DBusHandler::~DBusHandler()
{
    delete mpDravikDbus;
    delete mpSonakDbus;
}

bool DBusHandler::init()
{
    // The returned value speaks only for the SONAK side. A missing Dravik proxy shows up later, as
    // the warning in dravikProxy.
    mpDravikDbus->init();
    return mpSonakDbus->init();
}

// The proxy of the service, or null with the warning; the request is then dropped.
ComValdrixDravikInterface *DBusHandler::dravikProxy() const
{
    ComValdrixDravikInterface *proxy = mpDravikDbus->proxy();
    if (!proxy)
        qWarning("Dravik DBus handle is NULL");
    return proxy;
}

// Follows the same rule as dravikProxy: null is logged here, and the calling method has to return
// without sending.
ComValdrixValdSONAKcontrollerInterface *DBusHandler::sonakProxy() const
{
    ComValdrixValdSONAKcontrollerInterface *proxy = mpSonakDbus->proxy();
    if (!proxy)
        qWarning("SONAK DBus handle is NULL");
    return proxy;
}

void DBusHandler::getProperty(const char *name)
{
    qDebug() << "getProp request " << name;
}

void DBusHandler::getAllProps()
{
    getPropZoom();
    getPropBattery();
}

// Every call below is asynchronous; the pending reply is dropped at once.

void DBusHandler::requestGetProp(const QString &prop)
{
    ComValdrixDravikInterface *proxy = dravikProxy();
    if (!proxy)
        return;
    proxy->requestProp(prop);
}

// Shared by the requests that differ only in their action number. Those that need no path, such as
// requestStopVideo, leave the argument at its default.
void DBusHandler::requestGstAction(int action, const QString &arg)
{
    ComValdrixDravikInterface *proxy = dravikProxy();
    if (!proxy)
        return;
    // An absent argument still goes out as an empty string.
    proxy->gstRequest(action, arg.isNull() ? QStringLiteral("") : arg);
}

void DBusHandler::requestStartVideo(const QString &path)
{
    requestGstAction(eGST_START_RECORDING, path);
}

void DBusHandler::requestStopVideo()
{
    requestGstAction(eGST_STOP_RECORDING);
}

// Aborting has its own number, 14, so the service can tell it from a normal stop, which is 1.
void DBusHandler::requestAbortVideoRecording()
{
    requestGstAction(eGST_ABORT_RECORDING);
}

void DBusHandler::requestTakePicture(const QString &path)
{
    requestGstAction(eGST_TAKE_PICTURE, path);
}

// Sent as the save-frame action, 13, and not as a picture, 6.
void DBusHandler::requestCaptureThumbnail(const QString &path)
{
    requestGstAction(eGST_SAVE_FRAME, path);
}

// On and off are two actions, 9 and 10, so the state lies in the number and no argument is sent.
// The meter stamp works the same way with 11 and 12.
void DBusHandler::requestEnableTimeStamp(bool enable)
{
    requestGstAction(enable ? eGST_TIME_STAMP_ON : eGST_TIME_STAMP_OFF);
}

void DBusHandler::requestEnableMeterStamp(bool enable)
{
    requestGstAction(enable ? eGST_METER_STAMP_ON : eGST_METER_STAMP_OFF);
}

// The level is passed on unchanged, so the caller has to supply a value the service accepts.
void DBusHandler::requestSetZoom(double lvl)
{
    ComValdrixDravikInterface *proxy = dravikProxy();
    if (!proxy)
        return;
    proxy->requestSetZoomLevel(lvl);
}

void DBusHandler::requestSetLedLvl(int lvl)
{
    ComValdrixDravikInterface *proxy = dravikProxy();
    if (!proxy)
        return;
    proxy->requestSetLEDIntensity(lvl);
}

void DBusHandler::requestRotateRoll(int angle)
{
    ComValdrixDravikInterface *proxy = dravikProxy();
    if (!proxy)
        return;
    proxy->requestSetRotationRoll(angle);
}

void DBusHandler::requestRotatePitch(int angle)
{
    ComValdrixDravikInterface *proxy = dravikProxy();
    if (!proxy)
        return;
    proxy->requestSetRotationPitch(angle);
}

void DBusHandler::requestEnableUIU(bool en)
{
    ComValdrixDravikInterface *proxy = dravikProxy();
    if (!proxy)
        return;
    proxy->requestEnableUIU(en);
}

void DBusHandler::requestSetUIUClampStatus(bool en)
{
    ComValdrixDravikInterface *proxy = dravikProxy();
    if (!proxy)
        return;
    proxy->requestSetUIUClampStatus(en);
}

// Runs on the update watcher's thread too: it only reads the proxy pointer,
// written once before that thread starts, and the bus accepts calls from any thread.
void DBusHandler::requestUpdateFW(const QString &path)
{
    ComValdrixDravikInterface *proxy = dravikProxy();
    if (!proxy)
        return;
    proxy->requestUpdateFW(path);
}

// Takes the same arguments as the signal AutoOff::requestShutdown, which sends a delay of 0 and
// eAPP_SHUTDOWN_AUTO_OFF as the reason.
void DBusHandler::requestShutdown(int msec, MORV_TYPES::eAPP_STATUS reason)
{
    ComValdrixDravikInterface *proxy = dravikProxy();
    if (!proxy)
        return;
    // Logged after the null check, so this line appears only when the call is really attempted.
    qDebug("DBUS requestShutdown");
    proxy->requestShutdown(msec, int(reason));
}

void DBusHandler::requestSystemReboot()
{
    ComValdrixDravikInterface *proxy = dravikProxy();
    if (!proxy)
        return;
    qDebug("DBUS requstSystemReboot");
    proxy->requestSystemReboot();
}

void DBusHandler::requestSetTime(int hour, int minute)
{
    ComValdrixDravikInterface *proxy = dravikProxy();
    if (!proxy)
        return;
    // The log pads both numbers: hour 7 and minute 5 appear as 07:05. The service gets the plain
    // numbers.
    qDebug("DBUS requstSetTime=%02d:%02d", hour, minute);
    proxy->requestSetTime(hour, minute);
}

// The call keeps the order day, month, year, while the log prints the year first. All three are
// ints, so the compiler does not notice swapped arguments.
void DBusHandler::requestSetDate(int day, int month, int year)
{
    ComValdrixDravikInterface *proxy = dravikProxy();
    if (!proxy)
        return;
    qDebug("DBUS requstSetDate d=%04d/%02d/%02d", year, month, day);
    proxy->requestSetDate(day, month, year);
}

// SelectiveExposureHandler has a signal with this signature and asks for one level above or below
// the current one at a time.
void DBusHandler::requestSetExposureValue(int value)
{
    ComValdrixDravikInterface *proxy = dravikProxy();
    if (!proxy)
        return;
    proxy->requestSetExposureValue(value);
}

// SelectiveExposureHandler asks for manual exposure before its first new value, if the exposure
// slider is not showing.
void DBusHandler::requestSetManualExposureStatus(bool isEnabled)
{
    ComValdrixDravikInterface *proxy = dravikProxy();
    if (!proxy)
        return;
    proxy->requestSetManualExposureStatus(isEnabled);
}

void DBusHandler::requestEngineeringInfo()
{
    ComValdrixDravikInterface *proxy = dravikProxy();
    if (!proxy)
        return;
    proxy->requestEngineeringInfo();
}

void DBusHandler::requestSetDataLogging(bool isEnabled)
{
    ComValdrixDravikInterface *proxy = dravikProxy();
    if (!proxy)
        return;
    proxy->requestSetDataLogging(isEnabled);
}

void DBusHandler::requestSetUnits(MORV_TYPES::eUNITS unit)
{
    ComValdrixDravikInterface *proxy = dravikProxy();
    if (!proxy)
        return;
    // The service receives only the enumerator's number, so renumbering eUNITS would change the
    // meaning of this call. The same holds for the other enum casts in this class.
    proxy->requestSetUnits(int(unit));
}

void DBusHandler::requestSetReelZero()
{
    ComValdrixDravikInterface *proxy = dravikProxy();
    if (!proxy)
        return;
    proxy->requestSetReelZero();
}

void DBusHandler::requestReelSetFrequency(SETTINGS::eREEL_FREQUENCY_VALUES freq)
{
    ComValdrixDravikInterface *proxy = dravikProxy();
    if (!proxy)
        return;
    proxy->requestReelSetFrequency(int(freq));
}

// Reports an update event, not a setting; the event travels as its number, without further data.
void DBusHandler::requestReelSetUpgradeEvent(MORV_TYPES::REEL::eEVENT_REEL_UPDATE event)
{
    ComValdrixDravikInterface *proxy = dravikProxy();
    if (!proxy)
        return;
    proxy->requestReelSetUpgradeEvent(int(event));
}

void DBusHandler::requestResetToDefaults()
{
    ComValdrixDravikInterface *proxy = dravikProxy();
    if (!proxy)
        return;
    proxy->requestResetToDefaults();
}

void DBusHandler::requestBtDeviceStartDiscovery()
{
    ComValdrixDravikInterface *proxy = dravikProxy();
    if (!proxy)
        return;
    proxy->requestBtDeviceStartDiscovery();
}

void DBusHandler::requestConnectToDevice(const QString &btDeviceAddress)
{
    ComValdrixDravikInterface *proxy = dravikProxy();
    if (!proxy)
        return;
    // The log names the request but leaves out the device address. requestBtDisconnectDevice does
    // the same.
    qDebug("DBUS requestConnectToDevice");
    proxy->requestConnectToDevice(btDeviceAddress);
}

void DBusHandler::requestBtDisconnectDevice(const QString &btDeviceAddress)
{
    ComValdrixDravikInterface *proxy = dravikProxy();
    if (!proxy)
        return;
    qDebug("DBUS requestBtDisconnectDevice");
    proxy->requestBtDisconnectDevice(btDeviceAddress);
}

void DBusHandler::requestEnableHotspot()
{
    ComValdrixDravikInterface *proxy = dravikProxy();
    if (!proxy)
        return;
    qDebug("Make a Request to enable the hotspot");
    proxy->requestEnableHotspot();
}

void DBusHandler::requestDisableHotspot()
{
    ComValdrixDravikInterface *proxy = dravikProxy();
    if (!proxy)
        return;
    qDebug("Make a Request to disable the hotspot");
    proxy->requestDisableHotspot();
}

// Concerns the infra connection only; the hotspot has its own request above.
void DBusHandler::requestDisableInfra()
{
    ComValdrixDravikInterface *proxy = dravikProxy();
    if (!proxy)
        return;
    qDebug("Make A Request to disable infra connection");
    proxy->requestDisableInfra();
}

// A single call of its own, not requestDisableHotspot followed by requestDisableInfra, so the
// service sees one request.
void DBusHandler::requestDisableAllWifi()
{
    ComValdrixDravikInterface *proxy = dravikProxy();
    if (!proxy)
        return;
    qDebug("Make A Request to disable all wifi");
    proxy->requestDisableAllWifi();
}

void DBusHandler::requestConnectToInfra(const QString &ssid, const QString &passphrase)
{
    ComValdrixDravikInterface *proxy = dravikProxy();
    if (!proxy)
        return;
    // The pass phrase never goes to the log.
    qDebug("Make a Request to connect to infra %s", qPrintable(ssid));
    proxy->requestConnectToInfra(ssid, passphrase);
}

// From here on the requests use the SONAK proxy. It is checked separately, so they still go out
// when the Dravik proxy is null.
void DBusHandler::sonakSetVolume(SONAK::eLINEFINDER_VOLUME volume)
{
    ComValdrixValdSONAKcontrollerInterface *proxy = sonakProxy();
    if (!proxy)
        return;
    proxy->sonakSetVolume(int(volume));
}

void DBusHandler::sonakSetFrequency(SONAK::eSONAK_FREQUENCY freq)
{
    ComValdrixValdSONAKcontrollerInterface *proxy = sonakProxy();
    if (!proxy)
        return;
    proxy->sonakSetFrequency(int(freq));
}

void DBusHandler::sonakSetMode(SONAK::eSONAK_MODE mode)
{
    ComValdrixValdSONAKcontrollerInterface *proxy = sonakProxy();
    if (!proxy)
        return;
    proxy->sonakSetMode(int(mode));
}

// The frequency is part of the request, so it does not rely on an earlier sonakSetFrequency.
// sonakBalance works the same way.
void DBusHandler::sonakCalibrate(SONAK::eSONAK_FREQUENCY freq)
{
    ComValdrixValdSONAKcontrollerInterface *proxy = sonakProxy();
    if (!proxy)
        return;
    proxy->sonakCalibrate(int(freq));
}

void DBusHandler::sonakBalance(SONAK::eSONAK_FREQUENCY freq)
{
    ComValdrixValdSONAKcontrollerInterface *proxy = sonakProxy();
    if (!proxy)
        return;
    proxy->sonakBalance(int(freq));
}

// Depth measurement has no bus call of its own. Mode and frequency go out together through
// sonakSetParameters, so the controller gets both in one message and not as a mode change followed
// by a frequency change.
void DBusHandler::sonakDepthMeas(SONAK::eSONAK_FREQUENCY freq)
{
    ComValdrixValdSONAKcontrollerInterface *proxy = sonakProxy();
    if (!proxy)
        return;
    proxy->sonakSetParameters(int(SONAK::eSONAK_MODE_DEPTH), int(freq));
}

// Only asks for the report. The method is void and drops the reply, so the data cannot be read
// from this call.
void DBusHandler::sonakGetDataReport()
{
    ComValdrixValdSONAKcontrollerInterface *proxy = sonakProxy();
    if (!proxy)
        return;
    qDebug("get report");
    proxy->sonakGetDataReport();
}
