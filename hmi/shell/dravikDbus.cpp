/*
 * Turns the controller's D-Bus signals into typed Qt signals. init() creates the proxy, watches
 * the service name for a new owner and binds each table entry to a private slot; from then on a
 * bus signal runs its slot, which converts plain numbers to enums or bundles them into a struct
 * and emits the matching update signal. Most reports go straight through, but versions, imager
 * data and charger data are compared with the last values kept in the object, and a repeat ends
 * there.
 */
#include "dravikDbus.h"

#include "dravik_interface.h"

#include <QDBusServiceWatcher>
#include <QDebug>

namespace {

// The bus name serves twice: as the proxy's destination and as the name whose owner is watched.
const char DRAVIK_SERVICE[] = "com.valdrix.Dravik";

// Remote signal, then the local slot that receives it.
const char *const SIGNAL_SLOTS[][2] = {
    { "appStatus", "1appStatus(int,QString,QString)" },
    { "hardwareRevision", "1hardwareRevision(int)" },
    { "zoomStatus", "1zoomStatus(double)" },
    { "battStatus", "1battStatus(int,int,bool)" },
    { "imagerStatus", "1imagerStatus(int,int,int,bool,int,int,int,int,int,int,int,int)" },
    { "chargeData", "1chargeData(int,int,double,double)" },
    { "deleteFile", "1deleteFile(int,QString)" },
    { "fWStatus", "1fWStatus(bool)" },
    { "ledStatus", "1ledStatus(int)" },
    { "UIUStatus", "1UIUStatus(bool)" },
    { "unitsStatus", "1unitsStatus(int)" },
    { "engineeringInfo", "1engineeringInfo(QStringList)" },
    { "engineeringReelInfo", "1engineeringReelInfo(QStringList)" },
    { "rotationRoll", "1rotationRoll(int)" },
    { "rotationPitch", "1rotationPitch(int)" },
    { "gstStatus", "1gstStatus(int)" },
    { "msdcStatus", "1msdcStatus(bool)" },
    { "reelWifiStatus", "1reelWifiStatus(int)" },
    { "reelBattery", "1reelBattery(int)" },
    { "reelBatteryAdc", "1reelBatteryAdc(int)" },
    { "reelBatteryShared", "1reelBatteryShared(bool)" },
    { "reelSondeFrequency", "1reelSondeFrequency(int)" },
    { "reelSwVersion", "1reelSwVersion(QString)" },
    { "reelUpgradeStatus", "1reelUpgradeStatus(int,int)" },
    { "reelDisplacement", "1reelDisplacement(double)" },
    { "BtDeviceConnectionStatus", "1BtDeviceConnectionStatus(bool,QString)" },
    { "btDevicesDiscovered", "1btDevicesDiscovered(QString)" },
    { "connectedSsid", "1connectedSsid(QString,int)" },
    { "currentTemp", "1currentTemp(int,int)" },
    { "manualExposureValue", "1manualExposureValue(int)" },
    { "manualExposureStatus", "1manualExposureStatus(bool)" },
    { "rtspClientStatus", "1rtspClientStatus(bool)" },
};

// Returns string literals, so the caller has nothing to free and may keep the pointer.
const char *boolText(bool value)
{
    return value ? "true" : "false";
}

// Compares the same twelve values that imagerStatus() fills in. A value added to the report must
// be added here too, or a change in it alone would be dropped as a repeat.
bool sameImager(const MORV_TYPES::tDBusImagerData &a, const MORV_TYPES::tDBusImagerData &b)
{
    return a.nReg == b.nReg && a.fw == b.fw && a.status == b.status && a.uiu == b.uiu && a.numCam == b.numCam
            && a.currCam == b.currCam && a.fmt == b.fmt && a.minLED == b.minLED && a.maxLED == b.maxLED
            && a.hres == b.hres && a.vres == b.vres && a.color == b.color;
}

}

// The base class gets the service name and the root object path; nothing is created on the bus
// connection for the proxy until init() runs.
dravikDbus::dravikDbus()
    : DBusListenerBase(QString::fromLatin1(DRAVIK_SERVICE), QStringLiteral("/"))
{
    // So that the reports can also be queued to other threads.
    qRegisterMetaType<MORV_TYPES::eAPP_STATUS>("MORV_TYPES::eAPP_STATUS");
    qRegisterMetaType<MORV_TYPES::eSW_VERSIONS>("MORV_TYPES::eSW_VERSIONS");
    qRegisterMetaType<MORV_TYPES::eHARDWARE_REVISION>("MORV_TYPES::eHARDWARE_REVISION");
    qRegisterMetaType<MORV_TYPES::eIMAGER_TEMP_STATUS>("MORV_TYPES::eIMAGER_TEMP_STATUS");
    qRegisterMetaType<MORV_TYPES::eUNITS>("MORV_TYPES::eUNITS");
    qRegisterMetaType<MORV_TYPES::REEL::eSTATUS_REEL_UPDATE>("MORV_TYPES::REEL::eSTATUS_REEL_UPDATE");
    qRegisterMetaType<MORV_TYPES::REEL::eEVENT_REEL_UPDATE>("MORV_TYPES::REEL::eEVENT_REEL_UPDATE");
    qRegisterMetaType<MORV_TYPES::tBatteryInformation>("MORV_TYPES::tBatteryInformation");
    qRegisterMetaType<MORV_TYPES::tDBusImagerData>("MORV_TYPES::tDBusImagerData");
    qRegisterMetaType<MORV_TYPES::tDbusChargeData>("MORV_TYPES::tDbusChargeData");
    qRegisterMetaType<SETTINGS::eREEL_FREQUENCY_VALUES>("SETTINGS::eREEL_FREQUENCY_VALUES");
}

dravikDbus::~dravikDbus()
{
    // The proxy has no QObject parent, so it is deleted by hand; before init() the pointer is null
    // and the delete does nothing. The watcher is a child of this object and goes with it.
    delete mpProxy;
}

// Run it once: a second call would replace the proxy and watcher pointers, and the destructor
// deletes only the proxy it finds last. The result is that of the signal subscription, not a sign
// that the controller is running.
bool dravikDbus::init()
{
    mpProxy = new ComValdrixDravikInterface(mService, mPath, QDBusConnection::systemBus());
    if (!mpProxy) {
        qWarning("Dravik DBus Handle is NULL");
        return false;
    }
    // The watcher reports changes of ownership only. A controller that already owned the name when
    // the watch began causes no controllerStarted().
    mpWatcher = new QDBusServiceWatcher(mService, QDBusConnection::systemBus(),
                                        QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(mpWatcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString &, const QString &, const QString &newOwner) {
                // An empty new owner means that the name was given up, as when the controller
                // exits. A first start and a direct handover to another owner both carry a name
                // and are announced.
                if (!newOwner.isEmpty())
                    emit controllerStarted();
            });
    // The leading "1" in each slot text is the code Qt's SLOT() macro puts before a signature.
    // Being text, the entries are not checked by the compiler: a renamed slot or a changed
    // parameter list needs its entry changed as well. The table is registered in full before
    // connectSignals() is called.
    for (const auto &entry : SIGNAL_SLOTS)
        addSignal(QString::fromLatin1(entry[0]), QString::fromLatin1(entry[1]));
    return connectSignals();
}

// The status goes out with each report, the two versions only when they differ from the last ones.
// If the controller sends versions "1.0" and "2.0" twice, the first report emits three signals and
// the second only the status.
void dravikDbus::appStatus(int status, const QString &version, const QString &btnbrd)
{
    emit updateAppStatus(static_cast<MORV_TYPES::eAPP_STATUS>(status));
    if (version != mLastVersion) {
        // Stored before the emit, so a directly connected receiver that causes another report to
        // be handled meets the new value and not the old one.
        mLastVersion = version;
        emit updateSWVersion(MORV_TYPES::eSW_VERSION_CONTROLLER, version);
    }
    if (btnbrd != mLastBtnBrdVersion) {
        mLastBtnBrdVersion = btnbrd;
        emit updateSWVersion(MORV_TYPES::eSW_VERSION_BUTTON_BOARD, btnbrd);
    }
}

// The cast does not check the number, here or in the other slots that convert to an enum, so a
// receiver that switches on the value must cope with one that has no enumerator.
void dravikDbus::hardwareRevision(int hwRev)
{
    emit updateHardwareRevision(static_cast<MORV_TYPES::eHARDWARE_REVISION>(hwRev));
}

void dravikDbus::zoomStatus(double lvl)
{
    qDebug() << "received zoom status of " << lvl;
    emit updateZoomStatus(lvl);
}

// Bundles the three values so that receivers get them from the same report. There is no comparison
// with the last one, so repeats are passed on.
void dravikDbus::battStatus(int adc, int pct, bool charge)
{
    MORV_TYPES::tBatteryInformation info;
    info.adc = adc;
    info.pct = pct;
    info.isCharging = charge;
    emit updateBattStatus(info);
}

void dravikDbus::imagerStatus(int nReg, int fw, int status, bool uiu, int numCam, int currCam, int fmt, int minLED,
                              int maxLED, int hres, int vres, int color)
{
    // The values are matched to the struct's fields by position, so this order must follow the
    // declaration of tDBusImagerData. Two swapped integers would still compile.
    const MORV_TYPES::tDBusImagerData data { nReg, fw, status, uiu, numCam, currCam, fmt,
                                             minLED, maxLED, hres, vres, color };
    if (sameImager(data, mLastImager))
        return;
    // The whole report replaces the cached one, so the next comparison is with the last report
    // sent on, whichever value had changed.
    mLastImager = data;
    emit updateImagerStatus(data);
}

void dravikDbus::chargeData(int type, int status, double vindpm, double iinlim)
{
    // Exact comparison on purpose: only an unchanged report is dropped.
    if (type == mLastCharge.type && status == mLastCharge.status && vindpm == mLastCharge.vindpm
        && iinlim == mLastCharge.iinlim)
        return;
    // Also filled by position. After a report of (1, 2, 4.5, 1.0), the same four values are
    // dropped, while (1, 2, 4.6, 1.0) is stored and emitted.
    mLastCharge = { type, status, vindpm, iinlim };
    emit updateChargeData(mLastCharge);
}

// The first number stays in the slot's signature because the bus signal carries it, but only the
// path is passed on.
void dravikDbus::deleteFile(int, const QString &filePath)
{
    emit updateDeleteFile(filePath);
}

void dravikDbus::fWStatus(bool isOk)
{
    emit updateFwStatus(isOk);
}

void dravikDbus::ledStatus(int lvl)
{
    qDebug() << "received led status of " << lvl;
    emit updateLedStatus(lvl);
}

void dravikDbus::UIUStatus(bool enabled)
{
    qDebug("received UIU status of %s", boolText(enabled));
    emit updateUIUStatus(enabled);
}

void dravikDbus::unitsStatus(int units)
{
    emit updateUnitsStatus(static_cast<MORV_TYPES::eUNITS>(units));
}

// The list is forwarded as received, so the meaning of each position is left to the receivers.
void dravikDbus::engineeringInfo(const QStringList &infoList)
{
    emit updateEngineeringInfo(infoList);
}

void dravikDbus::engineeringReelInfo(const QStringList &infoList)
{
    emit updateEngineeringReelInfo(infoList);
}

void dravikDbus::rotationRoll(int angle)
{
    emit updateRotationRoll(angle);
}

void dravikDbus::rotationPitch(int angle)
{
    emit updateRotationPitch(angle);
}

// The status stays a plain integer here, as it does in reelWifiStatus(), so receivers interpret
// the number themselves.
void dravikDbus::gstStatus(int status)
{
    emit updateGstStatus(status);
}

void dravikDbus::msdcStatus(bool connected)
{
    qDebug("received msdc status of %s", boolText(connected));
    emit updateMSDCStatus(connected);
}

void dravikDbus::reelWifiStatus(int status)
{
    emit updateReelWifiStatus(status);
}

void dravikDbus::reelBattery(int percent)
{
    emit updateReelBattery(percent);
}

void dravikDbus::reelBatteryAdc(int adc)
{
    emit updateReelBatteryAdc(adc);
}

void dravikDbus::reelBatteryShared(bool isShared)
{
    emit updateReelBatteryShared(isShared);
}

void dravikDbus::reelSondeFrequency(int freq)
{
    emit updateReelSondeFrequency(static_cast<SETTINGS::eREEL_FREQUENCY_VALUES>(freq));
}

void dravikDbus::reelSwVersion(const QString &version)
{
    emit updateReelSwVersion(version);
}

// Both numbers are plain integers on the bus, so their order matters: status first, then event.
// Each gets its own enum, and after that a swap would no longer compile.
void dravikDbus::reelUpgradeStatus(int status, int event)
{
    emit updateReelUpgradeStatus(static_cast<MORV_TYPES::REEL::eSTATUS_REEL_UPDATE>(status),
                                 static_cast<MORV_TYPES::REEL::eEVENT_REEL_UPDATE>(event));
}

void dravikDbus::reelDisplacement(double displacement)
{
    emit updateReelDisplacement(displacement);
}

void dravikDbus::BtDeviceConnectionStatus(bool btDeviceConnectionStatus, const QString &btDeviceName)
{
    emit updateBtDeviceConnectionStatus(btDeviceConnectionStatus, btDeviceName);
}

// All the devices arrive in one string, which is not split here.
void dravikDbus::btDevicesDiscovered(const QString &discoveredDevices)
{
    emit updateDeviceDiscoverd(discoveredDevices);
}

// The error code travels with the name in one signal, so a receiver can judge both together;
// neither is checked here.
void dravikDbus::connectedSsid(const QString &ssid, int error_code)
{
    emit updateConnectedSsid(ssid, error_code);
}

// Only the status becomes an enum; the temperature keeps the number and scale it was sent with.
void dravikDbus::currentTemp(int temp, int status)
{
    emit updateImagerTempInfo(temp, static_cast<MORV_TYPES::eIMAGER_TEMP_STATUS>(status));
}

void dravikDbus::manualExposureValue(int value)
{
    emit updateManualExposureValue(value);
}

void dravikDbus::manualExposureStatus(bool status)
{
    emit updateManualExposureStatus(status);
}

void dravikDbus::rtspClientStatus(bool isConnected)
{
    emit updateRTSPClientStatus(isConnected);
}
