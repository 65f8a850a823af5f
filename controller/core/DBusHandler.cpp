/*
 * Connects the system bus with the rest of the controller. Requests from the bus are checked and
 * passed on as Qt signals; reports come back through the update methods, which emit the signals
 * the bus clients see. Some of the last reported values are kept, so that requestProp and the
 * status timer can repeat them. The view state meant for the streaming server is kept as well and
 * sent again whenever that server registers. init has to run first: until then calls into the
 * other services are warned about and skipped.
 */
#include "DBusHandler.h"
#include "ClockHandler.h"
#include "ZoomHandler.h"
#include "DravikMain.h"
#include "PathGuard.h"
#include "ValdQRCode.h"
#include "WifiCredentialCheck.h"
#include "dravik_adaptor.h"
#include "engmenu_interface.h"
#include "imgcapturer_interface.h"
#include "lumaris_interface.h"
#include "valdSonakControllerDbus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QDBusError>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QDate>
#include <QTime>
#include <QTimer>

#include <cstdlib>

namespace {
// The status is repeated every second, so a client that starts late learns it without asking.
const int APP_STATUS_PERIOD_MS = 1000;
const int ERR_CODE_BLANK = 3;
const int ERR_CODE_UNBLANK = 4;

// gstRequest numbers whose argument names a file to be written.
bool writesFile(int request)
{
    return request == 0 || request == 6 || request == 13;
}
}

// The timer and the controller object get no parent, so the destructor deletes them; the timer
// does not run before init starts it.
DBusHandler::DBusHandler(DravikMain &main, QObject *parent)
    : QObject(parent)
    , mMain(main)
    , mSonakController(new valdSonakControllerDbus)
    , mAppStatusTimer(new QTimer)
{
}

DBusHandler::~DBusHandler()
{
    qDebug() << "DbusHandler dtor";
    // The service proxies are created in init without a parent. If init never ran they are null,
    // and deleting null does nothing.
    delete mImgCapturer;
    delete mEngMenu;
    delete mLumaris;
    delete mSonakController;
    mAppStatusTimer->stop();
    delete mAppStatusTimer;
}

void DBusHandler::init()
{
    QDBusConnection bus = QDBusConnection::systemBus();
    qDebug() << "init the ImgCapturerConnection: ";
    mImgCapturer = new ComValdrixImgCapturerInterface(QString::fromLatin1(IMGCAPTURER_SERVICE),
                                                      QString::fromLatin1(OBJECT_PATH), bus, nullptr);
    qDebug() << "init the EngMenu Connection";
    mEngMenu = new ComValdrixEngMenuInterface(QString::fromLatin1(ENGMENU_SERVICE), QString::fromLatin1(OBJECT_PATH),
                                              bus, nullptr);

    // The adaptor attaches itself to this object as a child, which also deletes it later. It must
    // exist before registerObject, because ExportAdaptors publishes the adaptors found on the
    // object.
    new DravikAdaptor(this);
    if (!bus.registerService(QString::fromLatin1(SERVICE_NAME))) {
        // Most often the name is still held by an earlier run: say by whom.
        const QDBusReply<uint> owner = bus.interface()->servicePid(QString::fromLatin1(SERVICE_NAME));
        // The reply is valid only when somebody owns the name, so the process number is added just
        // in that case.
        qWarning().noquote() << "Failed to register dbus service" << SERVICE_NAME << bus.lastError().message()
                             << (owner.isValid() ? QStringLiteral("(held by process %1)").arg(owner.value())
                                                 : QString());
        std::exit(1);
    }
    // Without name and object no client could reach this process, so either failure ends it with
    // code 1.
    if (!bus.registerObject(QString::fromLatin1(OBJECT_PATH), this, QDBusConnection::ExportAdaptors)) {
        qWarning() << "Fail to register dbus object" << bus.lastError().message();
        std::exit(1);
    }
    qDebug() << "Success registering Dravik service and object";

    connect(mAppStatusTimer, &QTimer::timeout, this, &DBusHandler::onAppStatusTimerExp);
    mAppStatusTimer->start(APP_STATUS_PERIOD_MS);

    subscribeStreamingServer();
    qDebug() << "init the rtsp Connection";
    mLumaris = new ComValdrixLumarisInterface(QString::fromLatin1(LUMARIS_SERVICE), QString::fromLatin1(OBJECT_PATH),
                                              bus, nullptr);
    // Comes after mLumaris is set, since the watcher's slot sends through that proxy.
    watchStreamingServer();

    mSonakController->init();
}

void DBusHandler::subscribeStreamingServer()
{
    QDBusConnection bus = QDBusConnection::systemBus();
    const QString service = QString::fromLatin1(LUMARIS_SERVICE);
    const QString path = QString::fromLatin1(OBJECT_PATH);
    // Match rules on the bus: they hold before the server is up, and after it restarts.
    bool any = bus.connect(service, path, service, QStringLiteral("allClientsDisconnected"), this,
                           SLOT(allRtspClientsDisconnected()));
    // |= does not short-circuit, so all three subscriptions are tried whatever the first one gave;
    // the warning appears only when none of them succeeded.
    any |= bus.connect(service, path, service, QStringLiteral("clientConnected"), this, SLOT(rtspClientConnected()));
    any |= bus.connect(service, path, service, QStringLiteral("streamingStatus"), this, SLOT(streamingStatus(int)));
    if (!any)
        qWarning() << "Failed to connect to the rtsp server";
}

void DBusHandler::watchStreamingServer()
{
    // Watches registrations only: the slot runs when the server takes its name, not when it drops
    // it.
    auto *watcher = new QDBusServiceWatcher(QString::fromLatin1(LUMARIS_SERVICE), QDBusConnection::systemBus(),
                                            QDBusServiceWatcher::WatchForRegistration, this);
    connect(watcher, &QDBusServiceWatcher::serviceRegistered, this, &DBusHandler::sendViewState);
}

void DBusHandler::setStorageLocations(const QStringList &locations)
{
    mStorageLocations = locations;
}

void DBusHandler::setSDCardRoot(const QString &folder)
{
    mSDCardRoot = folder;
}

bool DBusHandler::isStoragePath(const QString &path) const
{
    return PathGuard::isInside(path, mStorageLocations);
}

bool DBusHandler::isUpdatePath(const QString &path) const
{
    static const QStringList updateFolders = { QStringLiteral("/mnt/appdata"), QStringLiteral("/mnt/userdata") };
    // The fixed folders are built once, but the storage locations are added at each call, so a
    // later setStorageLocations takes effect at once.
    return PathGuard::isInside(path, mStorageLocations + updateFolders);
}

bool DBusHandler::isSDCardPackage(const QString &path) const
{
    // Without a card root nothing is accepted, whatever the path.
    if (mSDCardRoot.isEmpty() || !path.endsWith(QLatin1String(".tar"), Qt::CaseInsensitive))
        return false;
    const QString folder = QFileInfo(QDir::cleanPath(path)).path();
    // The package must lie directly in the card's root: with root "/media/card",
    // "/media/card/u.tar" matches but "/media/card/sub/u.tar" does not. The path is cleaned first,
    // so "/media/card/x/../u.tar" is compared as "/media/card/u.tar".
    return folder == QDir::cleanPath(mSDCardRoot) && PathGuard::isInside(path, { mSDCardRoot });
}

void DBusHandler::onAppStatusTimerExp()
{
    // Also called directly by updateAppStatus; an extra call does not shift the timer's beat.
    emit appStatus(mAppStatus, QStringLiteral("%1").arg(APP_VERSION, 0, 10), mButtonBoardVersion);
}

void DBusHandler::sendBatteryStatus()
{
    emit battStatus(mBattAdc, mBattPercent, mCharging);
}

void DBusHandler::sendImagerStatus()
{
    const DK_TYPES::tDBusImagerData &d = mImager;
    emit imagerStatus(d.nReg, d.fw, d.status, d.uiu, d.numCam, d.currCam, d.fmt, d.minLED, d.maxLED, d.hres, d.vres,
                      d.color);
}

// ---- methods of the interface ----

void DBusHandler::requestToggleZoom()
{
    // Action 3 is the toggle; action 0, used in requestSetZoomLevel, sets the level given with it.
    emit zoomAction(3, 1.0);
}

// A refused level changes nothing, and the level in force is reported again,
// so that a slider moved to the refused level goes back to it.
void DBusHandler::requestSetZoomLevel(double lvl)
{
    if (!ZoomHandler::getInstance()->isZoomLevelInRange(lvl)) {
        qWarning() << "zoom level refused:" << lvl;
        emit zoomStatus(mZoomLevel);
        return;
    }
    emit zoomAction(0, lvl);
}

void DBusHandler::requestSetLEDLevel(int lvl)
{
    // Works as a switch: 0 sends action 1 and any other level, say 5, sends action 2. The number
    // itself is not passed on; intensities travel through requestSetLEDIntensity.
    emit ledAction(lvl == 0 ? 1 : 2, 0);
}

// A level the LED does not have is refused by the LED controller, which
// reports the level in force, so that a slider goes back to it.
void DBusHandler::requestSetLEDIntensity(int lvl)
{
    emit ledAction(0, lvl);
}

void DBusHandler::requestSetRotationRoll(int angle)
{
    // Takes the same road as a roll that comes from inside the controller, so capturer and
    // streaming server turn together.
    requestRotateRoll(angle);
}

void DBusHandler::requestSetRotationPitch(int)
{
}

void DBusHandler::requestSwitchImager()
{
    qDebug() << "dbus request to switch the imagers";
    emit imagerAction(3, 0);
}

void DBusHandler::requestUpdateFW(const QString &path)
{
    const QString file = path.trimmed();
    // Only the last three characters decide, in any case: "update.TAR" gives "tar". They also
    // choose the handler further down.
    const QString ext = file.right(3).toLower();
    // A request that is not carried out leaves the status as it is: a
    // shutdown under way must stay visible.
    if (ext != QLatin1String("tar") && ext != QLatin1String("hex")) {
        qWarning() << "unknown extension. update will not occur" << file;
        return;
    }
    // A tar package may also come from the top of the SD card; a hex file has to lie in a storage
    // or update folder.
    if (!isUpdatePath(file) && !(ext == QLatin1String("tar") && isSDCardPackage(file))) {
        qWarning() << "update refused: not in a storage or update folder:" << file;
        // A wrong place is answered as a failed update, whereas an unknown extension is only
        // logged.
        refuseUpdate();
        return;
    }
    // A system update reports its own result (success, or failure and back
    // to ready).
    if (ext == QLatin1String("tar")) {
        emit updateLinuxFW(file);
        return;
    }
    // The microcontroller's update runs inside the emission; show it as
    // running meanwhile, through the main object so that both keep the same
    // status. A handler that reported its own result keeps it; otherwise the
    // status returns to what it was.
    const DK_TYPES::eAppStatus before = mMain.appStatus();
    // During a shutdown the update is still passed on, but the status is left alone, so there is
    // nothing to restore afterwards.
    if (isShutdownStatus(before)) {
        emit updateAtmelFW(file);
        return;
    }
    mMain.updateAppStatus(DK_TYPES::APP_STATUS_SW_UPDATE_IN_PROGRESS);
    emit updateAtmelFW(file);
    // Still "in progress" means no handler set a result of its own; only then is the earlier
    // status put back.
    if (mMain.appStatus() == DK_TYPES::APP_STATUS_SW_UPDATE_IN_PROGRESS)
        mMain.updateAppStatus(before);
}

// A shutdown under way stays visible whatever else is asked.
bool DBusHandler::isShutdownStatus(DK_TYPES::eAppStatus status)
{
    // Relies on the order of the enum: every value from APP_STATUS_SHUTDOWN_LOW_EXT_BATT upwards
    // counts as a shutdown, so a new status of another kind must get a lower number.
    return status == DK_TYPES::APP_STATUS_GENERIC_SHUTDOWN || status >= DK_TYPES::APP_STATUS_SHUTDOWN_LOW_EXT_BATT;
}

// Answered as a failed update: the user interface shows it and looks for
// update files again.
void DBusHandler::refuseUpdate()
{
    const DK_TYPES::eAppStatus before = mMain.appStatus();
    // The status and the result belong to a shutdown under way or to the
    // update that runs.
    if (isShutdownStatus(before) || mMain.isUpdateRunning())
        return;
    mMain.updateAppStatus(DK_TYPES::APP_STATUS_SW_UPDATE_FAILURE);
    // The earlier status is captured by value because this runs 200 ms after the method has
    // returned; with this as context the call is dropped if the handler is destroyed first.
    QTimer::singleShot(200, this, [this, before] {
        emit fWStatus(false);
        // Restores only a failure that is still showing. If a second refusal comes 100 ms after
        // the first, it captures the failure itself as the earlier status; the first timer
        // restores the real one, and the second finds no failure and leaves it.
        if (mMain.appStatus() == DK_TYPES::APP_STATUS_SW_UPDATE_FAILURE)
            mMain.updateAppStatus(before);
    });
}

void DBusHandler::requestShutdown(int msec, int reason)
{
    // Checked as a plain number before the cast below, so that no value outside the enum reaches
    // the receivers.
    if (!DK_TYPES::isAppStatus(reason)) {
        qWarning() << "shutdown refused, no such reason:" << reason;
        return;
    }
    // -1 is the default delay; a timer below it would never fire and leave
    // the shutdown screen up without a power-off.
    if (msec < -1) {
        // -1 and 0 pass; -2 is the first delay refused.
        qWarning() << "shutdown refused: delay" << msec << "ms";
        return;
    }
    emit startShutdownProcess(msec, static_cast<DK_TYPES::eAppStatus>(reason));
}

void DBusHandler::requestSetImager(int src)
{
    // -1 is the lowest source let through; the upper end is left to the receiver.
    if (src < -1) {
        qWarning() << "imager refused:" << src;
        return;
    }
    emit imagerAction(0, src);
}

void DBusHandler::requestSetImageProperties(int, int, int, int, int, int, int, int)
{
}

void DBusHandler::requestSetTime(int hour, int minute)
{
    // The seconds are fixed at 0 for the test: 23:59 passes, 24:00 is refused.
    if (!QTime::isValid(hour, minute, 0)) {
        qWarning() << "time refused:" << hour << minute;
        return;
    }
    emit handleSetTime(hour, minute);
}

void DBusHandler::requestSetDate(int day, int month, int year)
{
    // The same test that ClockHandler::setDate applies, so both ends accept exactly the same
    // dates.
    if (!ClockHandler::isSettableDate(day, month, year)) {
        qWarning() << "date refused:" << year << month << day;
        return;
    }
    emit handleSetDate(day, month, year);
}

void DBusHandler::requestSetTimezone(const QString &timezone)
{
    emit handleSetTimezone(timezone);
}

void DBusHandler::requestEnableUIU(bool en)
{
    emit UIUAction(0, en);
}

void DBusHandler::requestSetUIUClampStatus(bool status)
{
    emit UIUClampStatus(status);
}

void DBusHandler::requestProp(const QString &prop)
{
    // The answer is not a reply to the caller but the ordinary status signal, which every listener
    // receives. The values are the last ones reported, except the hardware revision, which is
    // asked of the main object each time.
    if (prop == QLatin1String("ledStatus"))
        emit ledStatus(mLedLevel);
    else if (prop == QLatin1String("zoomStatus"))
        emit zoomStatus(mZoomLevel);
    else if (prop == QLatin1String("battStatus"))
        sendBatteryStatus();
    else if (prop == QLatin1String("imagerStatus"))
        sendImagerStatus();
    else if (prop == QLatin1String("hardwareRevision"))
        emit hardwareRevision(mMain.hardwareRevision());
    else
        qWarning() << "unknown prop " << prop;
}

void DBusHandler::gstRequest(int request)
{
    // Goes through the two-argument form with an empty argument, so both forms share one check.
    gstRequest(request, QString());
}

void DBusHandler::gstRequest(int request, const QString &arg)
{
    // Only requests that write a file are held to the storage locations; for those an empty
    // argument passes, as there is no path to test.
    if (writesFile(request) && !arg.isEmpty() && !isStoragePath(arg)) {
        qWarning() << "video request" << request << "refused: file not in a storage location:" << arg;
        return;
    }
    emit gstAction(request, arg);
}

void DBusHandler::requestEngineeringInfo()
{
    emit handleRequestEngineeringInfo();
}

void DBusHandler::requestSetDataLogging(bool isEnabled)
{
    emit setDataLogging(isEnabled);
}

void DBusHandler::requestSetAethraQRCode(const QString &qr)
{
    // The receivers run inside the emission and copy what they keep.
    ValdQRCode code(qr);
    emit updateQRCode(code);
}

void DBusHandler::requestSetAethraEvent(const QString &event)
{
    // Just these two words are understood; any other event is logged and dropped.
    if (event == QLatin1String("internetConnected"))
        emit updateInternetStatus(true);
    else if (event == QLatin1String("internetDisconnected"))
        emit updateInternetStatus(false);
    else
        qDebug() << "unhandled event";
}

void DBusHandler::requestSetAethraMediaCapture(const QString &path)
{
    // The upload is limited to the storage locations, without the additional folders that
    // isUpdatePath allows.
    if (!isStoragePath(path)) {
        qWarning() << "media upload refused: file not in a storage location:" << path;
        return;
    }
    emit updateMediaCapture(path);
}

void DBusHandler::requestSystemReboot()
{
    qCritical() << "request to reboot the system";
    emit handleSystemReboot();
}

void DBusHandler::requestBtDeviceStartDiscovery()
{
    emit handleBtDeviceStartDiscoveryRequest();
}

void DBusHandler::requestConnectToDevice(const QString &btDeviceAddress)
{
    emit handleBtDeviceConnectRequest(btDeviceAddress);
}

void DBusHandler::requestBtDisconnectDevice(const QString &btDeviceAddress)
{
    emit handleBtDeviceDisconnectDeviceRequest(btDeviceAddress);
}

void DBusHandler::requestSetUnits(int unit)
{
    // The bus delivers a bare number; it is tested before the cast so that receivers get only
    // values of the enum. The reel frequency and reel update event below follow the same pattern.
    if (!DK_TYPES::isUnits(unit)) {
        qWarning() << "units refused:" << unit;
        return;
    }
    emit updateUnits(static_cast<DK_TYPES::eUNITS>(unit));
}

void DBusHandler::requestSetExposureValue(int value)
{
    emit handleSetExposureValue(value);
}

void DBusHandler::requestSetManualExposureStatus(bool isEnabled)
{
    emit handleSetManualExposureStatus(isEnabled);
}

void DBusHandler::requestSetReelZero()
{
    emit setReelZero();
}

void DBusHandler::requestReelSetFrequency(int freq)
{
    if (!DK_TYPES::isReelFrequency(freq)) {
        qWarning() << "reel frequency refused:" << freq;
        return;
    }
    emit reelSetFrequency(static_cast<DK_TYPES::eREEL_FREQUENCY>(freq));
}

void DBusHandler::requestReelSetUpgradeEvent(int event)
{
    if (!DK_TYPES::isReelUpdateEvent(event)) {
        qWarning() << "reel update event refused:" << event;
        return;
    }
    emit reelSetUpgradeEvent(static_cast<DK_TYPES::eEVENT_REEL_UPDATE>(event));
}

void DBusHandler::requestResetToDefaults()
{
    // The one thing this asks for is the reset of the last known reel SSID; no other setting is
    // touched from here.
    emit resetLastKnownReelSsid();
}

void DBusHandler::requestResetLastKnownSsid()
{
    emit resetLastKnownSsid();
}

void DBusHandler::requestConnectToInfra(const QString &ssid, const QString &passphrase)
{
    // Name and passphrase are passed on without being logged.
    emit handleConnectToInfra(ssid, passphrase);
}

void DBusHandler::requestEnableHotspot()
{
    emit handleEnableHotpot();
}

void DBusHandler::requestDisableHotspot()
{
    emit handleDisableHotspot();
}

void DBusHandler::requestDisableInfra()
{
}

void DBusHandler::requestDisableAllWifi()
{
}

void DBusHandler::requestDiconnectFromInfra()
{
    emit handleDiconnectFromInfra();
}

void DBusHandler::requestMqttSubscribeToHandle()
{
}

// A valid name is taken without effect; no other is taken at all.
void DBusHandler::requestRenameHandleSsid(const QString &ssid)
{
    // Only the length is logged, which keeps the refused name itself out of the log.
    if (!WifiCredentialCheck::isValidSsid(ssid))
        qWarning() << "handle SSID refused:" << ssid.size() << "characters";
}

void DBusHandler::requestSetLastKnownSSID(const QString &ssid, const QString &passphrase)
{
    emit setLastKnownSSID(ssid, passphrase);
}

void DBusHandler::requestUpdateHandleIpAddr()
{
    qDebug() << "received request to update IP address";
}

void DBusHandler::requestSetVideoSource(int videoSource)
{
    qDebug() << "received request to set video source: " << videoSource;
}

void DBusHandler::notifyCaptureMode(int)
{
}

void DBusHandler::handleAutoConnectReq(int)
{
}

void DBusHandler::sendZr5ImagerStatus(int)
{
}

void DBusHandler::requestDisconnectHandle()
{
}

// ---- status reports ----

void DBusHandler::updateAppStatus(DK_TYPES::eAppStatus status, bool now)
{
    // Stored in any case; without now, clients see the change at the next timer tick, up to a
    // second later.
    mAppStatus = status;
    if (now)
        onAppStatusTimerExp();
}

void DBusHandler::updateButtonBoardFW(int btnbrdVer)
{
    // Has no signal of its own: the version travels as text with the next application status.
    mButtonBoardVersion = QString::number(btnbrdVer);
}

void DBusHandler::updateLedLevel(int lvl)
{
    mLedLevel = lvl;
    emit ledStatus(lvl);
}

void DBusHandler::updateZoomLevel(double lvl, double sf)
{
    mZoomLevel = lvl;
    emit zoomStatus(lvl);
    // Clients are told the plain level, while the streaming server gets the level times the
    // factor: level 2.0 with factor 1.5 is shown as 2.0 and streamed as 3.0. The product is kept
    // for sendViewState.
    mStreamZoom = lvl * sf;
    sendStreamZoom();
}

void DBusHandler::updateBattLevel(int adc, int pct)
{
    // The battery signal carries three values at once, so each update is sent together with the
    // last known charging state, and updateChargeStatus does the reverse.
    mBattAdc = adc;
    mBattPercent = pct;
    sendBatteryStatus();
}

void DBusHandler::updateChargeStatus(bool isCharging)
{
    mCharging = isCharging;
    sendBatteryStatus();
}

void DBusHandler::updateImager(DK_TYPES::tDBusImagerData imgr)
{
    // The whole record is replaced, so the caller has to fill every field; requestProp repeats it
    // later.
    mImager = imgr;
    sendImagerStatus();
}

// From here to updateRTSPClientsStatus the reports are only relayed. Nothing is stored, so
// requestProp cannot repeat them, and a client that was not listening has missed them.
void DBusHandler::updateUIUStatus(bool enabled)
{
    emit UIUStatus(enabled);
}

void DBusHandler::updateUnitsStatus(DK_TYPES::eUNITS units)
{
    emit unitsStatus(units);
}

void DBusHandler::updateEngineeringInfo(const QStringList &infoList)
{
    emit engineeringInfo(infoList);
}

void DBusHandler::updateReelEngineeringInfo(const QStringList &infoList)
{
    emit engineeringReelInfo(infoList);
}

void DBusHandler::updateHardkey(int hk)
{
    emit hardKey(hk);
}

void DBusHandler::updateGstStatus(int status)
{
    emit gstStatus(status);
}

void DBusHandler::updateMSDCStatus(bool connected)
{
    emit msdcStatus(connected);
}

void DBusHandler::updateDeleteFile(int card, const QString &filePath)
{
    emit deleteFile(card, filePath);
}

void DBusHandler::updateFWStatus(bool isOk)
{
    emit fWStatus(isOk);
}

void DBusHandler::updateBluetoothFoundDevices(const QString &deviceFound)
{
    emit btDevicesDiscovered(deviceFound);
}

void DBusHandler::updateBtDeviceConnectionStatus(bool status, const QString &name)
{
    emit BtDeviceConnectionStatus(status, name);
}

void DBusHandler::updateReelWifiStatus(int status)
{
    emit reelWifiStatus(status);
}

void DBusHandler::updateReelBattery(int percent)
{
    emit reelBattery(percent);
}

void DBusHandler::updateReelBatteryAdc(int adc)
{
    emit reelBatteryAdc(adc);
}

void DBusHandler::updateReelBatteryShared(bool isShared)
{
    emit reelBatteryShared(isShared);
}

void DBusHandler::updateReelSondeFrequency(DK_TYPES::eREEL_FREQUENCY freq)
{
    emit reelSondeFrequency(freq);
}

void DBusHandler::updateReelSwVersion(const QString &version)
{
    emit reelSwVersion(version);
}

void DBusHandler::updateReelUpgradeStatus(DK_TYPES::eSTATUS_REEL_UPDATE status, DK_TYPES::eEVENT_REEL_UPDATE event)
{
    emit reelUpgradeStatus(status, event);
}

void DBusHandler::updateReelDisplacement(double displacement)
{
    emit reelDisplacement(displacement);
}

void DBusHandler::updateConnectedSsid(const QString &ssid, int errorCode)
{
    emit connectedSsid(ssid, errorCode);
}

void DBusHandler::updateCurrentTemp(int temp, DK_TYPES::eTEMP_STATUS status)
{
    emit currentTemp(temp, status);
}

void DBusHandler::updateManualExposureValue(int value)
{
    emit manualExposureValue(value);
}

void DBusHandler::updateManualExposureStatus(bool status)
{
    emit manualExposureStatus(status);
}

void DBusHandler::updateRTSPClientsStatus(bool isConnected)
{
    emit rtspClientStatus(isConnected);
}

// ---- calls into the other services ----
// A client that is missing (before init) is warned about and its call skipped.

ComValdrixLumarisInterface *DBusHandler::lumaris() const
{
    // The result can be null, so callers test it before use. A proxy that exists does not mean the
    // server is running; values set before the server starts reach it through sendViewState.
    if (!mLumaris)
        qWarning() << "RTSPserver DBus handle is NULL";
    return mLumaris;
}

ComValdrixImgCapturerInterface *DBusHandler::imgCapturer() const
{
    if (!mImgCapturer)
        qWarning() << "ImgCapturer DBus handle is NULL";
    return mImgCapturer;
}

void DBusHandler::blankScreen(bool blank)
{
    // Blanking is requested as an error code, 3 to blank and 4 to restore, and not through a call
    // of its own.
    if (ComValdrixImgCapturerInterface *capturer = imgCapturer())
        capturer->setErrCode(blank ? ERR_CODE_BLANK : ERR_CODE_UNBLANK);
    qDebug() << (blank ? "blank" : "unblank") << " the screen ";
}

void DBusHandler::requestRotateRoll(int angle)
{
    // A roll goes three ways: as a signal to listeners, as a double to the capturer and as a whole
    // number to the streaming server.
    emit rotationRoll(angle);
    if (ComValdrixImgCapturerInterface *capturer = imgCapturer())
        capturer->angle(static_cast<double>(angle));
    // Stored before sending, because sendStreamAngle reads the member; it is stored even when no
    // server is there to take it.
    mStreamAngle = angle;
    sendStreamAngle();
}

void DBusHandler::requestRotatePitch(int angle)
{
    emit rotationPitch(angle);
    // Kept as text because the server draws it as an overlay: -12 becomes "-12".
    mStreamPitch = QString::number(angle, 10);
    sendStreamPitch();
}

// Called when the server registers. A server that has just started knows nothing of earlier
// updates, so the full view is sent and not just the latest change.
void DBusHandler::sendViewState()
{
    qDebug() << "streaming server started: turned" << mStreamAngle << "zoom" << mStreamZoom << "pitch"
             << mStreamPitch;
    sendStreamAngle();
    sendStreamZoom();
    sendStreamPitch();
    // Holds no value until somebody has chosen; till then nothing is sent, and the server keeps
    // its own setting.
    if (mStreamTimeStamp)
        sendStreamTimeStamp();
}

void DBusHandler::sendStreamAngle()
{
    if (ComValdrixLumarisInterface *server = lumaris())
        server->requestUpdateUiuAngle(mStreamAngle);
}

void DBusHandler::sendStreamZoom()
{
    if (ComValdrixLumarisInterface *server = lumaris())
        server->requestUpdateZoom(mStreamZoom);
}

void DBusHandler::sendStreamPitch()
{
    if (ComValdrixLumarisInterface *server = lumaris())
        server->requestUpdateTextOverlay(mStreamPitch);
}

void DBusHandler::requestUpdateTimeStampEnabled(const bool &isEnabled)
{
    mStreamTimeStamp = isEnabled;
    sendStreamTimeStamp();
}

void DBusHandler::sendStreamTimeStamp()
{
    // The dereference needs a value in mStreamTimeStamp: one caller has just set it, the other
    // tests it first. A new caller has to do the same.
    if (ComValdrixLumarisInterface *server = lumaris())
        server->requestUpdateTimeStampEnabled(*mStreamTimeStamp);
}

// Bound by name through the SLOT texts in subscribeStreamingServer. A renamed slot would still
// compile, but the subscription would fail at run time.
void DBusHandler::rtspClientConnected()
{
    emit isRTSPClientConnected(true);
}

void DBusHandler::allRtspClientsDisconnected()
{
    // Sent only when the last client has left, so the state stays true while one of several
    // clients disconnects.
    emit isRTSPClientConnected(false);
}

void DBusHandler::streamingStatus(int)
{
}
