#include "HMIMain.h"

#include "AutoOff.h"
#include "CalibrationHandler.h"
#include "CmdOptions.h"
#include "DBusHandler.h"
#include "DamageCatalog.h"
#include "DeviceScene.h"
#include "EngMenuscene.h"
#include "HomeScene.h"
#include "MorvToolbar.h"
#include "SelectiveExposureHandler.h"
#include "StatusBar.h"
#include "Fyldex.h"
#include "GalleryScene.h"
#include "MediaViewerScene.h"
#include "LicensesScene.h"
#include "MenuScene.h"
#include "NetInterfaces.h"
#include "PersistenceHandler.h"
#include "PowerButtonMonitor.h"
#include "QmlGenericObject.h"
#include "StorageMonitor.h"
#include "SWUpdateWatcher.h"
#include "SysEnv.h"
#include "TransferFile.h"
#include "UnitProvider.h"
#include "ValdProcess.h"
#include "VideoHandler.h"
#include "dravikDbus.h"
#include "valdSonakControllerDbus.h"

#include <QProcessEnvironment>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

using namespace PERSISTENCE;
using MORV_TYPES::eACCESSORY_MODE;

namespace {

// objectNames of the scenes in main.qml, by MORV_TYPES::eSCENES.
const char *const SCENE_NAMES[] = { nullptr, "homeScene", "menuScene", "deviceScene", "galleryScene",
                                    "mediaViewerScene", "engMenuScene", "licensesScene" };

// Below this much free space a recording is saved and capture is blocked.
const qint64 LOW_MEMORY_BYTES = 31457280;
const int USB_SPLASH_MS = 3000;
const double FEET_PER_METRE = 3.2808;
// Time limits of the Bluetooth daemon check, the paired-device listing and
// one device's record (settings BLUETOOTH_DAEMON_CHECK_TIMEOUT_MS,
// BLUETOOTH_PAIRED_LIST_TIMEOUT_MS, BLUETOOTH_INFO_TIMEOUT_MS).
const int BT_PIDOF_TIMEOUT_MS = 5000;
const int BT_LIST_TIMEOUT_MS = 500;
const int BT_INFO_TIMEOUT_MS = 5000;
const int WIFI_REQUEST_TIMEOUT_MS = 10000;

// "bluetoothctl info" of one device: its record starts with its own
// "Device <address>" line, and its fields are indented lines. The name is
// one of them and may hold line breaks, but only this device's record is read.
bool isPairedBluetoothDevice(const QString &address)
{
    const ValdProcess::tResult info = ValdProcess::run(QStringLiteral("bluetoothctl"),
                                                       { QStringLiteral("info"), address },
                                                       SysEnv::msec("BLUETOOTH_INFO_TIMEOUT_MS", BT_INFO_TIMEOUT_MS));
    const QStringList lines = QString::fromUtf8(info.output).split(QLatin1Char('\n'));
    const int start = lines.indexOf(QRegularExpression(QStringLiteral("^Device %1( .*)?$").arg(address)));
    if (!info.finished || start < 0)
        return false;
    for (int i = start + 1; i < lines.size() && lines.at(i).startsWith(QLatin1Char('\t')); ++i) {
        if (lines.at(i).trimmed() == QLatin1String("Paired: yes"))
            return true;
    }
    return false;
}

// The grab takes the name even from a thumbnail left behind there (its
// recording gone): it is copied under a hidden name beside it, then renamed
// over it, so the name never shows half a picture. The hidden copy is held
// as being written until then: no removal of leftovers takes it meanwhile.
bool placeThumbnail(const QString &grab, const QString &destination)
{
    QFile picture(grab);
    if (!picture.open(QIODevice::ReadOnly))
        return false;
    const QByteArray target = QFile::encodeName(destination);
    return TransferFile::writeHeld(TransferFile::tempPath(destination), picture.readAll(), false,
                                   [&target](const QByteArray &temp) {
                                       return ::rename(temp.constData(), target.constData()) == 0;
                                   });
}

const char BACKLIGHT_FILE[] = "/sys/class/backlight/backlight/brightness";
// Picture controls of the camera module.
const char PICTURE_CONTROLS[] = "sharpness=2,brightness=82,saturation=92,contrast=64,gain=4,hue=12,gamma=120";
// How long the way down waits for an annotated photo to be written.
const int SHUTDOWN_SAVE_WAIT_MS = 3000;

enum eREEL_WARNING { eWARN_5, eWARN_10, eWARN_15, eWARN_POWER_DOWN };

int autoOffMinutes(int value)
{
    switch (value) {
    case 0: return 5;
    case 1: return 15;
    case 2: return 30;
    default: return 0;
    }
}

// Backlight values by level; hardware revision 1 has its own panel curve.
int backlightValue(int hwRevision, int level)
{
    static const int REV1[] = { 190, 200, 213, 214 };
    static const int OTHER[] = { 51, 102, 153, 204 };
    if (level < 0 || level > 3)
        return 255;
    return hwRevision == 1 ? REV1[level] : OTHER[level];
}

bool isMetresFeetChange(MORV_TYPES::eUNITS from, MORV_TYPES::eUNITS to)
{
    const auto metricOrImperial = [](MORV_TYPES::eUNITS u) {
        return u == MORV_TYPES::eUNITS_METRIC || u == MORV_TYPES::eUNITS_IMPERIAL;
    };
    return from != to && metricOrImperial(from) && metricOrImperial(to);
}

}

HMIMain::HMIMain(QObject *rootObject, VideoHandler *videoHandler)
    : SceneBase(QStringLiteral("parentForm"))
    , mpDBusHandler(nullptr)
    , mpSWUpdateWatcher(nullptr)
    , mpCalibrationHandler(new CalibrationHandler())
    , mpPowerButtonMonitor(new PowerButtonMonitor())
    , mpUSBSplashTimer(new QTimer())
    , mpVideoHandler(videoHandler)
    , mpWifiRequests(new QThreadPool(this))
{
    mpWifiRequests->setMaxThreadCount(1);
    qRegisterMetaType<MORV_TYPES::eAPP_STATUS>("MORV_TYPES::eAPP_STATUS");
    qRegisterMetaType<MORV_TYPES::eSCENES>("MORV_TYPES::eSCENES");
    mpDBusHandler = new DBusHandler();
    mpSWUpdateWatcher = new SWUpdateWatcher(*this);
    connect(this, &SceneBase::showScene, this, &HMIMain::showScene);
    findQmlObject(rootObject);
}

HMIMain::~HMIMain()
{
    if (mpUpdateThread) {
        mpSWUpdateWatcher->finish();
        mpUpdateThread->quit();
        mpUpdateThread->wait();
    }
    if (mpStorageThread) {
        mpStorageMonitor->stop();
        mpStorageThread->quit();
        mpStorageThread->wait();
    }
    closePopup();
    delete mpStorageThread;
    delete mpUpdateThread;
    delete mpCalibrationHandler;
    delete mPersistenceHandler;
    delete mDamageCatalog;
    delete mpUSBSplashTimer;
    delete mpPopupContainer;
    delete mpStorageMonitor;
    qDeleteAll(mScenes);
    delete mpSelectiveExposure;
    delete mpDBusHandler;
    delete mpSWUpdateWatcher;
    delete mpPowerButtonMonitor;
}

// ---- construction and wiring ----

void HMIMain::setChildQmlObject(QObject *obj)
{
    for (const char *name : SCENE_NAMES)
        mScenes.append(name ? new QmlGenericObject(QString::fromLatin1(name), obj) : nullptr);
    mpPopupContainer = new QmlGenericObject(QStringLiteral("poupupContainer"), obj);
    initSettingsScenes(obj);
    initLiveView(obj);
    initDeviceScene(obj);

    mpStorageMonitor = new StorageMonitor();
    mpSelectiveExposure = new SelectiveExposureHandler(QStringLiteral("selectiveExposure"), obj, this);
    // The monitor's loop never returns to an event loop; its reports queue over.
    mpStorageThread = new QThread();
    mpStorageMonitor->moveToThread(mpStorageThread);
    connect(mpStorageThread, &QThread::started, mpStorageMonitor, &StorageMonitor::init);

    mpDBusHandler->init();
    connectControllerListener();
    connectSonakListener();
    connectMonitors();
    connect(obj, SIGNAL(thumbComplete(QString)), this, SLOT(onThumbnailCaptured(QString)));
    connectSettingsScenes();
    initGallery(obj);
    initMediaViewer(obj);
    connectLiveView();
    connectDeviceScene();
    connectPhotoComment();
    // Its first measurement waits until init() has told the media library
    // where the card is.
    mpStorageThread->start(QThread::InheritPriority);
    askControllerState();
}

void HMIMain::connectControllerListener()
{
    dravikDbus *l = mpDBusHandler->mpDravikDbus;
    connect(l, &dravikDbus::updateReelWifiStatus, this, &HMIMain::updateReelWifiStatus);
    connect(l, &dravikDbus::updateReelBattery, this, &HMIMain::updateReelBattery);
    connect(l, &dravikDbus::updateReelBatteryAdc, this, &HMIMain::updateReelBatteryAdc);
    connect(l, &dravikDbus::updateReelBatteryShared, this, &HMIMain::updateReelBatteryShared);
    connect(l, &dravikDbus::updateReelSondeFrequency, this, &HMIMain::updateReelSondeFrequency);
    connect(l, &dravikDbus::updateReelSwVersion, this, &HMIMain::updateReelSwVersion);
    connect(l, &dravikDbus::updateReelUpgradeStatus, this, &HMIMain::updateReelUpgradeStatus);
    connect(l, &dravikDbus::updateReelDisplacement, this, &HMIMain::updateReelDisplacement);
    connect(l, &dravikDbus::updateSWVersion, this, &HMIMain::setComponentSWVer);
    connect(l, &dravikDbus::updateBattStatus, this, &HMIMain::updateBattStatus);
    connect(l, &dravikDbus::updateChargeData, this, &HMIMain::updateChargeData);
    connect(l, &dravikDbus::updateFwStatus, this, &HMIMain::updateFwStatus);
    connect(l, &dravikDbus::updateImagerStatus, this, &HMIMain::updateImagerStatus);
    connect(l, &dravikDbus::updateAppStatus, this, &HMIMain::updateAppStatus);
    connect(l, &dravikDbus::updateHardwareRevision, this, &HMIMain::updateHardwareRevision);
    connect(l, &dravikDbus::updateZoomStatus, this, &HMIMain::updateZoomStatus);
    connect(l, &dravikDbus::updateLedStatus, this, &HMIMain::updateLedStatus);
    connect(l, &dravikDbus::updateUIUStatus, this, &HMIMain::updateUIUStatus);
    connect(l, &dravikDbus::updateRotationRoll, this, &HMIMain::updateRotationRoll);
    connect(l, &dravikDbus::updateRotationPitch, this, &HMIMain::updateRotationPitch);
    connect(l, &dravikDbus::updateMSDCStatus, this, &HMIMain::updateMSDCConnected);
    connect(l, &dravikDbus::updateUnitsStatus, this, &HMIMain::updateUnits);
    connect(l, &dravikDbus::updateEngineeringInfo, this, &HMIMain::updateEngineeringInfo);
    connect(l, &dravikDbus::updateEngineeringReelInfo, this, &HMIMain::updateReelEngineeringInfo);
    connect(l, &dravikDbus::updateDeviceDiscoverd, this, &HMIMain::updateDeviceDiscovery);
    connect(l, &dravikDbus::updateBtDeviceConnectionStatus, this, &HMIMain::updateDeviceConnectionStatus);
    connect(l, &dravikDbus::updateConnectedSsid, this, &HMIMain::onSSIDChanged);
    connect(l, &dravikDbus::updateImagerTempInfo, this, &HMIMain::onImagerTempInfo);
    connect(l, &dravikDbus::updateManualExposureValue, this, &HMIMain::updateManualExposureValue);
    connect(l, &dravikDbus::updateManualExposureStatus, this, &HMIMain::updateManualExposureStatus);
    connect(l, &dravikDbus::updateRTSPClientStatus, this, &HMIMain::updateRTSPClientStatus);
    connect(l, &dravikDbus::controllerStarted, this, &HMIMain::controllerRestarted);
    // updateGstStatus (home scene) and updateDeleteFile (gallery) go to their
    // screens, which are connected where they are built.
}

void HMIMain::connectSonakListener()
{
    valdSonakControllerDbus *l = mpDBusHandler->mpSonakDbus;
    connect(l, &valdSonakControllerDbus::sonakUpdateDataReport, this, &HMIMain::handleSonakUpdateDataReport);
    connect(l, &valdSonakControllerDbus::sonakUpdateAppStatus, this, &HMIMain::handleSonakStatus);
    connect(l, &valdSonakControllerDbus::updateSWVersion, this, &HMIMain::setComponentSWVer);
}

void HMIMain::connectMonitors()
{
    connect(AutoOff::getInstance(), &AutoOff::requestShutdown, this,
            [this](int msec, MORV_TYPES::eAPP_STATUS reason) { requestShutdownSystem(msec, reason); });
    connect(mpStorageMonitor, &StorageMonitor::updateMemoryLevel, this, &HMIMain::updateMemoryLevel);
    SWUpdateWatcher *w = mpSWUpdateWatcher;
    connect(w, &SWUpdateWatcher::requestSWUpdatePopup, this, &HMIMain::showSWUpdatePopup);
    connect(w, &SWUpdateWatcher::withdrawSWUpdatePopup, this, &HMIMain::withdrawSWUpdatePopup);
    connect(w, &SWUpdateWatcher::requestFWUpdatingInfoPopup, this, &HMIMain::showFWInfoPopup);
    connect(w, &SWUpdateWatcher::requestSWBattFailPopup, this, &HMIMain::showMorvBattFailPopupMorvUpgrade);
    // Issued in the thread that accepts, without a trip through an event loop.
    connect(w, &SWUpdateWatcher::requestSWUpdate, mpDBusHandler, &DBusHandler::requestUpdateFW,
            Qt::DirectConnection);
    connect(mpUSBSplashTimer, &QTimer::timeout, this, &HMIMain::onUSBSplashTimerExp);
}

// ---- start-up ----

void HMIMain::init()
{
    const bool calsOk = mpCalibrationHandler->init();
    qDebug().noquote() << "cals ok = " << (calsOk ? "true" : "false");
    if (mpEngMenuScene)
        mpEngMenuScene->setAccessCode(mpCalibrationHandler->getEngAccessCode());

    QString dir;
    if (mpCalibrationHandler->getPersistencePath(dir))
        mPersistenceHandler = new PersistenceHandler(SysEnv::path(dir));
    else
        qWarning("could not get persistence path");

    if (mpCalibrationHandler->getDmgCatalogPath(dir))
        mDamageCatalog = new DamageCatalog(SysEnv::path(dir), setting(eSETTING_LANGUAGE));
    else
        qWarning("could not get damage catalog path");
    if (mPersistenceHandler && mDamageCatalog)
        connect(mPersistenceHandler, &PersistenceHandler::updateLanguage, mDamageCatalog,
                &DamageCatalog::updateLanguage);

    initMediaLibrary();
    mpStorageMonitor->setLibraryReady();
    applyStoredSettings();
    showScene(MORV_TYPES::eSCENE_HOME);
    // The panel is ours alone from here on.
    ValdProcess::startDetached(QStringLiteral("killall"), { QStringLiteral("weston") });
    mpPowerButtonMonitor->init();
    connect(mpPowerButtonMonitor, &PowerButtonMonitor::requestShutdown, this,
            [this](int msec, MORV_TYPES::eAPP_STATUS reason) { requestShutdownSystem(msec, reason); },
            Qt::UniqueConnection);
    startUpdateWatcher();
    mpUSBSplashTimer->setInterval(USB_SPLASH_MS);
    mpUSBSplashTimer->setSingleShot(true);
    readWlanAddress();
    setBluetoothOn(false);
    // No Bluetooth device counts as connected at start-up.
    if (mpMenuScene)
        mpMenuScene->updateConnectedBluetoothDeviceName(QString());
    mpDBusHandler->requestSetManualExposureStatus(false);
}

// The user interface works on the SD card only.
void HMIMain::initMediaLibrary()
{
    QString suffix, location, block;
    mpCalibrationHandler->getFileHandler_getFolderSuffix(suffix);
    mpCalibrationHandler->getFileHandler_getSDLocation(location);
    mpCalibrationHandler->getFileHandler_getSD_Blk(block);
    // The location is the card's media folder as the settings file names it,
    // the same folder the controller records into.
    // The library looks the block up as /proc/partitions lists it.
    if (block.startsWith(QLatin1String("/dev/")))
        block.remove(0, 5);
    Fyldex::init(suffix, QString(), QString(), location, block, QString(), QString());
    // A move into an album cut short when the program last ended.
    Fyldex::removeCutCopies(VALD_FILE_HANDLER::SD_CARD);
}

void HMIMain::applyStoredSettings()
{
    applyAutoOff();
    sendControllerSettings();
    mRequestedBrightness = setting(eSETTING_SCREEN_BRIGHTNESS);
    handleSetScreenBrightness(static_cast<SETTINGS::eSCREEN_PCT>(mRequestedBrightness));
    mpHomeScene->handlePinCaptureButtonStatus(setting(eSETTING_PIN_CAPTURE_BUTTON) != 0);
}

// What the controller holds only in memory: sent at start-up and again to a
// controller that (re)started after us, so its recordings carry the clock the
// screen shows.
void HMIMain::sendControllerSettings()
{
    requestEnableTimeStamp(setting(eSETTING_TIMESTAMP) != 0);
    mUnits = static_cast<MORV_TYPES::eUNITS>(setting(eSETTING_UNITS));
    handleUnits(mUnits);
    handleEnableUIU(setting(eSETTING_SELF_LEVELING) != 0);
    handleUiUClampStatus(setting(eSETTING_CLAMP_SELF_LEVELING) != 0);
}

void HMIMain::controllerRestarted()
{
    qWarning("controller (re)started - the stored settings are sent again");
    sendControllerSettings();
    askControllerState();
}

// The controller reports zoom and light only when they change: a screen that
// (re)started after a change, or a controller that restarted and begins
// anew, would otherwise show levels that are not in force.
void HMIMain::askControllerState()
{
    for (const char *prop : { "hardwareRevision", "zoomStatus", "ledStatus" })
        mpDBusHandler->requestGetProp(QLatin1String(prop));
}

void HMIMain::applyAutoOff()
{
    AutoOff *autoOff = AutoOff::getInstance();
    autoOff->setTimeoutMins(autoOffMinutes(setting(eSETTING_AUTO_OFF_VALUE)));
    if (setting(eSETTING_AUTO_OFF) == 1)
        autoOff->start();
}

void HMIMain::startUpdateWatcher()
{
    mpUpdateThread = new QThread();
    mpSWUpdateWatcher->moveToThread(mpUpdateThread);
    connect(mpUpdateThread, &QThread::started, mpSWUpdateWatcher, &SWUpdateWatcher::init);
    connect(mpUpdateThread, &QObject::destroyed, mpSWUpdateWatcher, &QObject::deleteLater);
    // The loop has no event loop to end; it ends with the program.
    SWUpdateWatcher *watcher = mpSWUpdateWatcher;
    QThread *thread = mpUpdateThread;
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, thread, [watcher, thread] {
        watcher->finish();
        thread->quit();
        thread->wait();
    });
    mpUpdateThread->start(QThread::LowestPriority);
}

void HMIMain::readWlanAddress()
{
    const QVector<NetInterfaces::tInterface> interfaces = NetInterfaces::list();
    for (const NetInterfaces::tInterface &nic : interfaces) {
        if (nic.name.contains(QLatin1String("wlan1"))) {
            mWlanMacAddress = nic.hardwareAddress;
            break;
        }
    }
}

// A setting that cannot be read, or no store at all, gives the factory value.
int HMIMain::setting(eSETTINGS id) const
{
    const int value = mPersistenceHandler ? mPersistenceHandler->getSetting(id) : -1;
    return value == -1 ? PersistenceHandler::defaultValue(id) : value;
}

void HMIMain::storeSetting(eSETTINGS id, int value)
{
    if (mPersistenceHandler)
        mPersistenceHandler->updateSetting(id, value);
}

// ---- scenes and the main object's popups ----

void HMIMain::showScene(MORV_TYPES::eSCENES scene, void *pData)
{
    mCurrentScene = scene;
    if (scene > MORV_TYPES::eSCENE_LICENSES || scene < MORV_TYPES::eSCENE_NONE)
        return;
    if (scene != MORV_TYPES::eSCENE_NONE && scene != MORV_TYPES::eSCENE_DEVICE && scene < mScenes.size()) {
        if (auto *target = dynamic_cast<SceneBase *>(mScenes.at(scene)))
            target->setExtraData(pData);
    }
    // The menu and the device panel slide in over the live view.
    const bool overLiveView = scene == MORV_TYPES::eSCENE_MENU || scene == MORV_TYPES::eSCENE_DEVICE;
    for (int i = 1; i < mScenes.size(); ++i) {
        const bool visible = i == scene || (overLiveView && i == MORV_TYPES::eSCENE_HOME);
        if (mScenes.at(i))
            mScenes.at(i)->setVisibility(visible);
    }
}

void HMIMain::onButtonClick(int btnID)
{
    if (btnID != 0 && btnID != 1)
        return;
    const bool right = btnID == 1;
    const int type = MorvPopup::pMorvPopupInstance ? MorvPopup::pMorvPopupInstance->popupType() : POPUP::NONE;
    switch (type) {
    case POPUP::UPDATE_SW:
        if (right) {
            closePopup();
            mpSWUpdateWatcher->acceptSWUpdate(true);
        } else {
            mpSWUpdateWatcher->acceptSWUpdate(false);
            closePopup();
        }
        break;
    case POPUP::REEL_UPDATE_PROMPT:
        mpDBusHandler->requestReelSetUpgradeEvent(right ? MORV_TYPES::REEL::eREEL_UPDATE_SUCCESS
                                                        : MORV_TYPES::REEL::eREEL_UPDATE_FAIL);
        closePopup();
        break;
    case POPUP::REEL_FWBATT_CHECK_REEL_FAIL:
        if (right)
            std::fill(std::begin(mReelWarnings), std::end(mReelWarnings), false);
        closePopup();
        break;
    default:
        closePopup();
        break;
    }
}

// ---- device actions ----

void HMIMain::handleSetScreenBrightness(SETTINGS::eSCREEN_PCT level)
{
    const bool limited = mbNoExternalBattery || mbRTSPClient;
    if (!limited)
        mRequestedBrightness = level;
    int used = level;
    if (limited && level > SETTINGS::eSCREEN_40)
        used = SETTINGS::eSCREEN_40;
    storeSetting(eSETTING_SCREEN_BRIGHTNESS, used);
    if (mpMenuScene)
        mpMenuScene->updateScreenBrightnessSlider(static_cast<SETTINGS::eSCREEN_PCT>(used));
    writeBacklight(used);
}

void HMIMain::writeBacklight(int level)
{
    QFile file(SysEnv::path(QString::fromLatin1(BACKLIGHT_FILE)));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        qCritical("[ERROR] - problem opening brightness driver");
        return;
    }
    file.write(QByteArray::number(backlightValue(mHwRevision, level)));
}

void HMIMain::handleSetTime(int hour, int minute)
{
    qDebug("t=%02d:%02d", hour, minute);
    if (StatusBar *bar = statusBar())
        bar->updateClock();
    mpDBusHandler->requestSetTime(hour, minute);
}

void HMIMain::handleSetDate(int day, int month, int year)
{
    qDebug("date=%04d/%02d/%02d", year, month, day);
    if (StatusBar *bar = statusBar())
        bar->updateClock();
    mpDBusHandler->requestSetDate(day, month, year);
}

void HMIMain::handleSetZoomLvl(double lvl)
{
    qDebug("zooom=%0.2f", lvl);
    mpDBusHandler->requestSetZoom(lvl);
}

void HMIMain::handleSetLedLvl(int lvl)
{
    qDebug("LED=%d", lvl);
    mpDBusHandler->requestSetLedLvl(lvl);
}

void HMIMain::handleEnableUIU(bool enabled)
{
    mpDBusHandler->requestEnableUIU(enabled);
}

void HMIMain::handleUiUClampStatus(bool enabled)
{
    mbClamp = enabled;
    mpDBusHandler->requestSetUIUClampStatus(enabled);
    handleQmlZoom(mZoomLvl);
}

void HMIMain::handleUnits(MORV_TYPES::eUNITS units)
{
    mpDBusHandler->requestSetUnits(units);
}

void HMIMain::requestEnableTimeStamp(bool enable)
{
    mpDBusHandler->requestEnableTimeStamp(enable);
    QmlObjectBase::setProperty("hasTimeStamp", enable);
}

void HMIMain::handleSetExposureValue(int value)
{
    mPendingExposure.append(value);
    mpDBusHandler->requestSetExposureValue(value);
}

// Each request is answered by one echo: only an echo without a request moves
// the slider, so it never jumps back while the user is still moving it.
void HMIMain::updateManualExposureValue(int value)
{
    if (!mPendingExposure.isEmpty()) {
        qWarning().noquote() << "refusing exposure slider adjustment callback, previous values are still in queue "
                             << mPendingExposure.size();
        mPendingExposure.removeFirst();
        return;
    }
    if (isSonakMode())
        return;
    mpHomeScene->setManualExposureLevel(value);
    mpSelectiveExposure->onUpdateManualExposureValue(value);
}

void HMIMain::handleSonakSetVolume(int position)
{
    mpHomeScene->updateVolumeLvl(position);
    int volume = 0;
    if (position == 2)
        volume = 1;
    else if (position == 3)
        volume = 2;
    mpDBusHandler->sonakSetVolume(static_cast<SONAK::eLINEFINDER_VOLUME>(volume));
}

void HMIMain::handleSonakSetFrequency(SONAK::eSONAK_FREQUENCY freq)
{
    mpHomeScene->updateSonakFreqLvl(freq);
    mpDBusHandler->sonakSetFrequency(freq);
}

void HMIMain::handleSonakSetMode()
{
    const SONAK::eSONAK_MODE mode = isSonakMode() ? SONAK::eSONAK_MODE_DEPTH : SONAK::eSONAK_MODE_DISCONNECTED;
    qDebug("mode=%d", mode);
    mpDBusHandler->sonakSetMode(mode);
}

void HMIMain::handleReelSetFrequency(SETTINGS::eREEL_FREQUENCY_VALUES freq)
{
    mpDBusHandler->requestReelSetFrequency(freq);
}

void HMIMain::requestWifiChangeToHotspot(bool isHotspot)
{
    if (isHotspot)
        mpDBusHandler->requestEnableHotspot();
    else
        mpDBusHandler->requestDisableHotspot();
}

void HMIMain::handleBtDeviceScanRequst()
{
    mpDBusHandler->requestBtDeviceStartDiscovery();
}

void HMIMain::handleBtConnectToDevice(const QString &address)
{
    mpDBusHandler->requestConnectToDevice(address);
}

void HMIMain::handleBtDisconnectFromDevice(const QString &address)
{
    mpDBusHandler->requestBtDisconnectDevice(address);
}

void HMIMain::setBluetoothOn(bool on)
{
    mbBluetoothOn = on;
    if (StatusBar *bar = statusBar())
        bar->setBluetooth(on);
}

// The controller switches the Wi-Fi on the request the unit's broker carries
// from pomelux's login; the icon follows at once.
void HMIMain::setWifiOn(bool on)
{
    mbWifiOn = on;
    if (StatusBar *bar = statusBar())
        bar->setWifi(on);
    const QString topic = on ? QStringLiteral("config/wifi/request/setHotspot/cfg03")
                             : QStringLiteral("config/wifi/request/setWifiOff/cfg03");
    const QStringList args = { QStringLiteral("-h"), QStringLiteral("127.0.0.1"),
                               QStringLiteral("-p"), QString::number(SysEnv::port("LOCAL_MQTT_PORT", 1883)),
                               QStringLiteral("-t"), topic, QStringLiteral("-n") };
    const QString configHome = mosquittoLoginFolder();
    if (configHome.isEmpty()) {
        qWarning() << "could not ask for the Wi-Fi to switch: no place for the broker login";
        return;
    }
    QProcessEnvironment env;
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    // One request at a time: two publishers started together may reach the
    // broker in either order, and a quick off and on would end off.
    mpWifiRequests->start([args, env] {
        const ValdProcess::tResult result =
                ValdProcess::run(QStringLiteral("mosquitto_pub"), args, env, WIFI_REQUEST_TIMEOUT_MS);
        if (!result.ok())
            qWarning() << "could not ask for the Wi-Fi to switch";
    });
}

// The broker login goes to mosquitto_pub through its options file in a folder
// only this user reads, never on its command line, which every local user can
// read in /proc. The file is written once: a request still starting reads it
// while the next one goes out. Empty when it could not be written.
QString HMIMain::mosquittoLoginFolder()
{
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/pomelux-mqtt-XXXXXX"));
    static bool written = false;
    if (!folder.isValid())
        return QString();
    if (!written)
        written = writeMosquittoLogin(folder.filePath(QStringLiteral("mosquitto_pub")));
    return written ? folder.path() : QString();
}

bool HMIMain::writeMosquittoLogin(const QString &path)
{
    QFile options(path);
    if (!options.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    options.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QByteArray login = "-u " + SysEnv::setting("UI_MQTT_USER", QStringLiteral("pomelux")).toUtf8() + '\n';
    const QString password = SysEnv::setting("UI_MQTT_PASSWORD", QString());
    if (!password.isEmpty())
        login += "-P " + password.toUtf8() + '\n';
    return options.write(login) == login.size() && options.flush();
}

// The settings menu runs this on a pool thread: each store resets on its own
// thread, the controller is asked from the main thread. False when a store
// could not be reset.
bool HMIMain::handleResetToDefaults()
{
    const bool settingsOk = mPersistenceHandler && mPersistenceHandler->resetToDefaults();
    QMetaObject::invokeMethod(mpDBusHandler, "requestResetToDefaults", Qt::AutoConnection);
    const bool catalogOk = mDamageCatalog && mDamageCatalog->resetDmgDB();
    clearPairedBluetoothDevices();
    return settingsOk && catalogOk;
}

// Only the address of each "Device <address> <name>" line is taken, and it
// goes to bluetoothctl as an argument of its own: a device's name runs nothing.
// A name with a line break can make a line of its own that names another
// device; each address is removed only when its own record says it is paired.
void HMIMain::clearPairedBluetoothDevices()
{
    const ValdProcess::tResult daemon =
            ValdProcess::run(QStringLiteral("pidof"), { QStringLiteral("bluetoothd") },
                             SysEnv::msec("BLUETOOTH_DAEMON_CHECK_TIMEOUT_MS", BT_PIDOF_TIMEOUT_MS));
    if (daemon.output.trimmed().isEmpty()) {
        qWarning("bluetoothd IS NOT running, not removing paired devices");
        return;
    }
    const ValdProcess::tResult listing = ValdProcess::run(
            QStringLiteral("bluetoothctl"), { QStringLiteral("paired-devices") },
            SysEnv::msec("BLUETOOTH_PAIRED_LIST_TIMEOUT_MS", BT_LIST_TIMEOUT_MS));
    if (!listing.finished) {
        qWarning("qprocess timed out");
        return;
    }
    static const QRegularExpression device(QStringLiteral("^Device ((?:[0-9A-Fa-f]{2}:){5}[0-9A-Fa-f]{2})\\s"),
                                           QRegularExpression::MultilineOption);
    QRegularExpressionMatchIterator it = device.globalMatch(QString::fromLatin1(listing.output));
    QStringList addresses;
    while (it.hasNext()) {
        const QString address = it.next().captured(1);
        if (!addresses.contains(address))
            addresses << address;
    }
    for (const QString &address : qAsConst(addresses)) {
        if (isPairedBluetoothDevice(address))
            ValdProcess::startDetached(QStringLiteral("bluetoothctl"), { QStringLiteral("remove"), address });
    }
}

// Spawned, never forked: a copy of this program between its fork and the
// child's program would hold its memory and its signal handlers.
QByteArray HMIMain::execCmdLine(const QString &cmd, const QStringList &args, QByteArray &err)
{
    const ValdProcess::tResult result = ValdProcess::run(cmd, args, 0);
    err = result.errors;
    return result.output;
}

void HMIMain::sync()
{
    QByteArray err;
    execCmdLine(QStringLiteral("sync"), QStringList(), err);
}

// ---- batteries ----

void HMIMain::updateBattStatus(MORV_TYPES::tBatteryInformation info)
{
    if (info.pct == 0 && !mbPluginPopupShown) {
        mbPluginPopupShown = true;
        showPluginBatteryPopup();
    }
    const bool noExternal = info.pct == -2;
    if (noExternal != mbNoExternalBattery) {
        mbNoExternalBattery = noExternal;
        if (noExternal)
            showMetaboPopup();
        handleSetScreenBrightness(static_cast<SETTINGS::eSCREEN_PCT>(mRequestedBrightness));
    }
    mBattLevel = info.pct;
    mBattReading = info.adc;
    if (mpEngMenuScene)
        mpEngMenuScene->updateBattStatus(info.adc, info.pct, !noExternal);
    if (StatusBar *bar = statusBar()) {
        bar->setBatteryStatus(info.pct, info.isCharging);
        bar->setBattIconVisibility(!noExternal);
    }
    if (MorvToolbar *bar = toolbar())
        bar->updateBatteryLevelOk(!noExternal);
}

bool HMIMain::isBattOkForUpdate() const
{
    return mBattLevel > 49;
}

bool HMIMain::isBattValidForReading() const
{
    return mBattLevel != -2;
}

void HMIMain::updateChargeData(MORV_TYPES::tDbusChargeData)
{
}

// ---- reel ----

void HMIMain::updateReelBattery(int percent)
{
    mReelBattery = percent;
    if (StatusBar *bar = statusBar())
        bar->setReelBatteryStatus(percent);
    if (mpEngMenuScene)
        mpEngMenuScene->updateReelBattPct(percent);
    if (percent < 5) {
        if (!mReelWarnings[eWARN_POWER_DOWN]) {
            showReelPowerDownBatteryPopup();
            mReelWarnings[eWARN_POWER_DOWN] = true;
        }
    } else if (percent == 5 || percent == 10 || percent == 15) {
        bool &shown = mReelWarnings[percent == 5 ? eWARN_5 : percent == 10 ? eWARN_10 : eWARN_15];
        if (!shown) {
            showReelWarningPopup();
            shown = true;
        }
    } else {
        std::fill(std::begin(mReelWarnings), std::end(mReelWarnings), false);
    }
}

void HMIMain::updateReelBatteryAdc(int adc)
{
    mReelBatteryAdc = adc;
    if (mpEngMenuScene)
        mpEngMenuScene->updateReelBattAdc(adc);
}

void HMIMain::updateReelBatteryShared(bool isShared)
{
    mbReelBatteryShared = isShared;
    if (StatusBar *bar = statusBar())
        bar->setReelBatterySharedStatus(isShared);
}

void HMIMain::updateReelSondeFrequency(SETTINGS::eREEL_FREQUENCY_VALUES freq)
{
    // Shown by the home scene's status bar and the device panel.
    mpHomeScene->updateReelFreqLvl(freq);
    if (mpDeviceScene)
        mpDeviceScene->updateReelSondeFrequency(freq);
}

void HMIMain::updateReelSwVersion(const QString &version)
{
    mReelSwVersion = version;
}

void HMIMain::updateReelDisplacement(double displacement)
{
    mReelDisplacement = displacement;
    mpHomeScene->updateReelDistance(displacementText());
}

QString HMIMain::displacementText() const
{
    const QString unit = mUnits == MORV_TYPES::eUNITS_IMPERIAL ? QStringLiteral("ft") : QStringLiteral("m");
    return QString::number(mReelDisplacement, 'f', 2) + unit;
}

QString HMIMain::getCurrentDisplacementString() const
{
    return displacementText();
}

void HMIMain::updateReelWifiStatus(int status)
{
    switch (status) {
    case 0:
        mbReelWifi = false;
        if (mDin9Device == MORV_TYPES::eDIN9_NONE)
            updateUIUStatus(false);
        break;
    case 1:
    case 3:
        break;
    case 2:
        if (mAccessoryMode != MORV_TYPES::eACCESSORY_REEL_DIN9)
            createPopup(POPUP::REEL_CONNECTING);
        return;
    case 4:
        mbReelWifi = true;
        break;
    default:
        qWarning().noquote() << "Unhandled reel status " << status;
        break;
    }
    updateDin9Device(mDin9Device);
}

void HMIMain::updateReelUpgradeStatus(MORV_TYPES::REEL::eSTATUS_REEL_UPDATE status,
                                      MORV_TYPES::REEL::eEVENT_REEL_UPDATE event)
{
    const bool entry = event == MORV_TYPES::REEL::eREEL_UPDATE_ENTRY;
    switch (status) {
    case 1:
        if (entry)
            createPopup(POPUP::REEL_UPDATE_CHECK);
        break;
    case 3: processReelUpdateTorvaBatteryCheck(event); break;
    case 4: processReelUpdateReelBatteryCheck(event); break;
    case 5:
        if (entry)
            createPopup(POPUP::REEL_UPDATE_PROMPT);
        break;
    case 6: processReelUpdateDownloading(event); break;
    case 7: processReelUpdateInstalling(event); break;
    case 8:
        if (entry)
            createPopup(POPUP::REEL_UPDATE_NONE);
        break;
    default:
        break;
    }
}

void HMIMain::processReelUpdateTorvaBatteryCheck(MORV_TYPES::REEL::eEVENT_REEL_UPDATE event)
{
    if (event == MORV_TYPES::REEL::eREEL_UPDATE_CHECK_BATTERY)
        createPopup(POPUP::REEL_UPDATE_BATT_CHECK);
    else if (event == MORV_TYPES::REEL::eREEL_UPDATE_FAIL)
        showMorvBattFailPopupReelUpgrade();
}

void HMIMain::processReelUpdateReelBatteryCheck(MORV_TYPES::REEL::eEVENT_REEL_UPDATE event)
{
    if (event == MORV_TYPES::REEL::eREEL_UPDATE_ENTRY)
        createPopup(POPUP::REEL_UPDATE_BATT_CHECK);
    else if (event == MORV_TYPES::REEL::eREEL_UPDATE_FAIL)
        showReelBattFailPopupReelUpgrade();
}

void HMIMain::processReelUpdateDownloading(MORV_TYPES::REEL::eEVENT_REEL_UPDATE event)
{
    if (event == MORV_TYPES::REEL::eREEL_UPDATE_ENTRY)
        createPopup(POPUP::REEL_UPDATE_DOWNLOAD);
    else if (event == MORV_TYPES::REEL::eREEL_UPDATE_FAIL)
        createPopup(POPUP::REEL_UPDATE_FAIL);
}

void HMIMain::processReelUpdateInstalling(MORV_TYPES::REEL::eEVENT_REEL_UPDATE event)
{
    if (event == MORV_TYPES::REEL::eREEL_UPDATE_ENTRY)
        createPopup(POPUP::REEL_UPDATE_INSTALL);
    else if (event == MORV_TYPES::REEL::eREEL_UPDATE_SUCCESS)
        createPopup(POPUP::REEL_UPDATE_SUCCESS);
    else if (event == MORV_TYPES::REEL::eREEL_UPDATE_FAIL)
        createPopup(POPUP::REEL_UPDATE_FAIL);
}

// ---- accessory and camera ----

MORV_TYPES::eACCESSORY_MODE HMIMain::din9DeviceToAccessory(MORV_TYPES::eDIN9_DEVICE device) const
{
    switch (device) {
    case MORV_TYPES::eDIN9_NONE:
        return mbReelWifi ? MORV_TYPES::eACCESSORY_REEL_WIFI : MORV_TYPES::eACCESSORY_NONE;
    case MORV_TYPES::eDIN9_QUELL:
        return MORV_TYPES::eACCESSORY_QUELL;
    case MORV_TYPES::eDIN9_SONAK:
        return mbReelWifi ? MORV_TYPES::eACCESSORY_SONAK_REEL_WIFI : MORV_TYPES::eACCESSORY_SONAK;
    case MORV_TYPES::eDIN9_REEL:
        return MORV_TYPES::eACCESSORY_REEL_DIN9;
    default:
        qWarning().noquote() << "Unhandled din9 device " << device << " , setting to NONE";
        return MORV_TYPES::eACCESSORY_NONE;
    }
}

bool HMIMain::isSonakMode() const
{
    return mAccessoryMode == MORV_TYPES::eACCESSORY_SONAK || mAccessoryMode == MORV_TYPES::eACCESSORY_SONAK_REEL_WIFI;
}

void HMIMain::updateDin9Device(MORV_TYPES::eDIN9_DEVICE device)
{
    mDin9Device = device;
    const eACCESSORY_MODE mode = din9DeviceToAccessory(device);
    if (mode == mAccessoryMode)
        return;
    mAccessoryMode = mode;
    updateManualExposureStatus(false);
    if (mpEngMenuScene)
        mpEngMenuScene->resetAllAccessoryValues();
    handleQmlZoom(mode == MORV_TYPES::eACCESSORY_QUELL ? mZoomLvl : 1.0);
    if (mCurrentScene == MORV_TYPES::eSCENE_DEVICE)
        showScene(MORV_TYPES::eSCENE_HOME);
    if (mPopupType == POPUP::REEL_CONNECTING)
        closePopup();
    if (mode == MORV_TYPES::eACCESSORY_QUELL)
        handleSetLedLvl(1);
    else if (mode == MORV_TYPES::eACCESSORY_NONE)
        handleSetLedLvl(0);
    QmlObjectBase::setProperty("accessoryMode", static_cast<int>(mode));
    if (MorvToolbar *bar = toolbar())
        bar->updateVideoSrc(mode);
    if (mpMenuScene)
        mpMenuScene->refreshSettings();
    if (mode == MORV_TYPES::eACCESSORY_QUELL && mpMenuScene) {
        // The camera module is reached over the hotspot.
        mpMenuScene->updateHotspotEnable(true);
    } else if (isSonakMode()) {
        closePopup();
        if (MorvToolbar *bar = toolbar())
            bar->setCaptureMode(MORV_TYPES::eCAPTURE_PHOTO);
    }
}

void HMIMain::updateImagerStatus(MORV_TYPES::tDBusImagerData data)
{
    if (data.numCam <= 0) {
        mbPictureControlsSet = false;
    } else if (!mbPictureControlsSet) {
        mbPictureControlsSet = true;
        const ValdProcess::tResult result = ValdProcess::run(
                QStringLiteral("v4l2-ctl"), { QStringLiteral("-c"), QString::fromLatin1(PICTURE_CONTROLS) }, -1);
        if (!result.output.isEmpty())
            qWarning().noquote() << result.output;
        if (!result.errors.isEmpty())
            qCritical().noquote() << result.errors;
    }
    updateDin9Device(static_cast<MORV_TYPES::eDIN9_DEVICE>(data.currCam));
}

void HMIMain::onImagerTempInfo(int temp, MORV_TYPES::eIMAGER_TEMP_STATUS status)
{
    mAccessoryTemp = temp;
    if (mpEngMenuScene)
        mpEngMenuScene->updateReelTemp(temp);
    if (status == MORV_TYPES::eIMAGER_TEMP_OVER) {
        if (!mbTempPopupShown) {
            mbTempPopupShown = true;
            mTempStatus = 1;
            createPopup(POPUP::MAX_IMAGER_TEMP_REACHED);
        }
    } else {
        mbTempPopupShown = false;
        mTempStatus = 0;
    }
}

void HMIMain::updateManualExposureStatus(bool on)
{
    if (isSonakMode())
        return;
    if (!on && mpSelectiveExposure)
        mpSelectiveExposure->setVisibility(false);
    mpHomeScene->setManualExposureSliderVisibility(on);
}

// ---- zoom, light, self-levelling, rotation ----

void HMIMain::updateZoomStatus(double lvl)
{
    mZoomLvl = lvl;
    if (mpDeviceScene)
        mpDeviceScene->updateZoomSlider(lvl);
    emit updateZoomLvl(lvl);
    if (mAccessoryMode == MORV_TYPES::eACCESSORY_QUELL)
        handleQmlZoom(lvl);
}

// Self-levelling with the zoom clamped draws the picture twice as large, so
// the rotated picture still fills the screen.
void HMIMain::handleQmlZoom(double level)
{
    const double factor = mbUIUEnabled && mbClamp ? 2.0 : 1.0;
    const double scale = factor * level;
    qDebug("zoom=%0.2f --> scale factor = %0.2f", level, scale);
    QmlObjectBase::setProperty("videoScaleFactor", scale);
}

void HMIMain::updateLedStatus(int lvl)
{
    qDebug("LED=%d", lvl);
    emit updateLEDLvl(lvl);
    if (mpDeviceScene)
        mpDeviceScene->updateLedSlider(lvl);
}

void HMIMain::updateUIUStatus(bool enabled)
{
    mbUIUEnabled = enabled;
    emit updateUIUEnable(enabled);
    updateZoomStatus(mZoomLvl);
    if (!enabled)
        updateRotationRoll(0);
}

void HMIMain::updateRotationRoll(int angle)
{
    QmlObjectBase::setProperty("rotationRoll", angle);
}

void HMIMain::updateRotationPitch(int angle)
{
    QmlObjectBase::setProperty("rotationPitch", angle);
}

// ---- locator ----

void HMIMain::handleSonakUpdateDataReport(SONAK::eSONAK_MODE mode, SONAK::eSONAK_FREQUENCY, int level,
                                          double depth, SONAK::eLINEFINDER_ARROW arrow, bool present)
{
    if (!present)
        return;
    mSonakMode = mode;
    switch (mode) {
    case SONAK::eSONAK_MODE_SIGNAL_STRENGTH:
        mpHomeScene->setSONAKSignalStrength(100 * qMin(level, 240) / 240);
        mpHomeScene->setSONAKPosition(level == 0 ? 1 : static_cast<int>(arrow));
        if (mpEngMenuScene)
            mpEngMenuScene->setSONAKSignStren(qMin(level, 240));
        break;
    case SONAK::eSONAK_MODE_DEPTH:
        mSonakDepth = depth;
        mpHomeScene->setSONAKDepth(UnitProvider::toDepthString(depth));
        if (mpEngMenuScene)
            mpEngMenuScene->setSONAKDepth(depth);
        break;
    case SONAK::eSONAK_MODE_CALIBRATE:
    case SONAK::eSONAK_MODE_BALANCE:
        if (mpEngMenuScene)
            mpEngMenuScene->setSONAKDepth(depth);
        break;
    default:
        qWarning("unsupported mode");
        break;
    }
}

void HMIMain::handleSonakStatus(SONAK::eLINEFINDER_STATUS)
{
    if (mpEngMenuScene)
        mpEngMenuScene->setSONAKStatus(isSonakMode() ? static_cast<SONAK::eSONAK_MODE>(mSonakMode)
                                                     : SONAK::eSONAK_MODE_DISCONNECTED);
}

// ---- units, versions, engineering data ----

void HMIMain::updateUnits(MORV_TYPES::eUNITS units)
{
    // The reel's length is kept in the unit it was reported in.
    if (isMetresFeetChange(mUnits, units))
        mReelDisplacement = units == MORV_TYPES::eUNITS_IMPERIAL ? mReelDisplacement * FEET_PER_METRE
                                                                 : mReelDisplacement / FEET_PER_METRE;
    mUnits = units;
    UnitProvider::getInstance()->setUnits(units);
    if (StatusBar *bar = statusBar())
        bar->setDepth(UnitProvider::toDepthString(mSonakDepth));
    if (mpMenuScene)
        mpMenuScene->updateUnits(units);
    updateReelDisplacement(mReelDisplacement);
    if (mpDeviceScene)
        mpDeviceScene->refreshLaps();
    qDebug().noquote() << "set units to: " << UnitProvider::getInstance()->toString();
}

void HMIMain::setComponentSWVer(MORV_TYPES::eSW_VERSIONS component, const QString &version)
{
    if (mpEngMenuScene)
        mpEngMenuScene->setComponentSWVer(component, version);
}

// Entries are read only where the list has them.
// The unit's own figures come at any list length; the camera module's only
// with the full list.
void HMIMain::updateEngineeringInfo(const QStringList &list)
{
    const bool quell = list.size() == 13 && mAccessoryMode == MORV_TYPES::eACCESSORY_QUELL;
    if (quell)
        mAccessoryTemp = list.at(2).toInt();
    EngMenuscene *eng = mpEngMenuScene;
    if (!eng)
        return;
    if (quell) {
        eng->updateVideoNode(list.at(9));
        eng->updateReelTemp(list.at(2).toInt());
        eng->updateTempSensorExist(list.at(10).toInt() != 0);
        eng->updateUiuControllerStatus(list.at(11).toInt() != 0);
    }
    if (list.size() > 4)
        eng->updateTotalPowerCycleCount(list.at(4).toInt());
    if (list.size() > 5)
        eng->updateTotalRuntime(list.at(5).toInt());
    if (list.size() > 8)
        eng->updateTemperature(list.at(6).toDouble(), list.at(7).toDouble(), list.at(8).toInt());
    if (list.size() > 12)
        eng->updateIsDataLogging(list.at(12).toInt() != 0);
}

void HMIMain::updateReelEngineeringInfo(const QStringList &list)
{
    const bool reel = mAccessoryMode == MORV_TYPES::eACCESSORY_REEL_DIN9
                      || mAccessoryMode == MORV_TYPES::eACCESSORY_REEL_WIFI
                      || mAccessoryMode == MORV_TYPES::eACCESSORY_SONAK_REEL_WIFI;
    if (list.size() != 17 || !reel)
        return;
    mAccessoryTemp = list.at(2).toInt();
    EngMenuscene *eng = mpEngMenuScene;
    if (!eng)
        return;
    eng->updateVideoNode(list.at(9));
    eng->updateReelTemp(list.at(2).toInt());
    eng->updateTempSensorExist(list.at(10).toInt() != 0);
    eng->updateUiuControllerStatus(list.at(11).toInt() != 0);
    eng->updateDacControllerExist(MORV_TYPES::eDAC_CTRL_1, list.at(12).toInt() != 0);
    eng->updateDacControllerExist(MORV_TYPES::eDAC_CTRL_2, list.at(13).toInt() != 0);
    eng->updateOstrelExist(list.at(14).toInt() != 0);
    eng->updateProCpuTemp(list.at(6).toDouble());
    eng->updateProGpuTemp(list.at(7).toDouble());
    eng->updateMeterCount(list.at(15).toInt());
    eng->updateBridgeChipExist(list.at(16).toInt() != 0);
}

void HMIMain::updateHardwareRevision(MORV_TYPES::eHARDWARE_REVISION hwRev)
{
    mHwRevision = hwRev;
    handleSetScreenBrightness(static_cast<SETTINGS::eSCREEN_PCT>(setting(eSETTING_SCREEN_BRIGHTNESS)));
}

// ---- storage and USB ----

// Decided by free bytes: a big card reads 0 % with hundreds of MB free. Only a
// card that is gone aborts the recording.
void HMIMain::updateMemoryLevel(int percent, qint64 freeBytes)
{
    if (StatusBar *bar = statusBar())
        bar->setMemoryLevel(percent);
    if (freeBytes < 0 || !Fyldex::isMounted(VALD_FILE_HANDLER::SD_CARD)) {
        // Once per removal: the card is reported gone every second.
        if (mMemoryState != 0)
            mpHomeScene->abortRecording();
        mMemoryState = 0;
        mbUpdateBattPopupAllowed = true;
        mbMemoryPopupShown = false;
    } else if (freeBytes < LOW_MEMORY_BYTES) {
        mMemoryState = 1;
        // At every report: a recording that got going after the first one
        // is saved as well.
        mpHomeScene->saveRecording();
        if (!mbMemoryPopupShown) {
            createPopup(POPUP::SD_CARD_MEMORY_FULL);
            mbMemoryPopupShown = true;
        }
    } else {
        mMemoryState = 2;
        mbMemoryPopupShown = false;
    }
    if (MorvToolbar *bar = toolbar())
        bar->updateMemoryLevelOk(mMemoryState == 2);
}

void HMIMain::updateMSDCConnected(bool connected)
{
    if (!CmdOptions::mbUseMSDC || connected == mbMassStorage)
        return;
    if (connected)
        QmlObjectBase::setProperty("isUSBConnected", true);
    else
        mpUSBSplashTimer->start(USB_SPLASH_MS);
    mbMassStorage = connected;
}

void HMIMain::onUSBSplashTimerExp()
{
    QmlObjectBase::setProperty("isUSBConnected", false);
}

// ---- network and Bluetooth ----

void HMIMain::updateRTSPClientStatus(bool isConnected)
{
    mbRTSPClient = isConnected;
    handleSetScreenBrightness(static_cast<SETTINGS::eSCREEN_PCT>(mRequestedBrightness));
}

void HMIMain::onSSIDChanged(const QString &ssid, int)
{
    if (StatusBar *bar = statusBar())
        bar->setSSID(ssid);
}

void HMIMain::updateDeviceDiscovery(const QString &text)
{
    if (mpMenuScene)
        mpMenuScene->mDiscoveredDevices = text;
    emit finishedScanningDevices();
}

void HMIMain::updateDeviceConnectionStatus(bool connected, const QString &name)
{
    setBluetoothOn(connected);
    if (!mpMenuScene)
        return;
    if (connected)
        mpMenuScene->updateConnectedBluetoothDeviceName(name);
    else
        mpMenuScene->clearConnectedBluetoothDevices();
}

// The failure status (5) comes first, then the failed result: one notice.
void HMIMain::updateFwStatus(bool isOk)
{
    if (isOk)
        return;
    showUpdateFailure();
}

// The failure popup replaces whatever was open, an offer of the card's too,
// and stays until the user presses OK: the card is watched again, and a
// package still on it offered, only after that answer. A notice already
// shown is not opened anew under the user's finger.
void HMIMain::showUpdateFailure()
{
    if (!isPopupShown(POPUP::UPDATE_FW_FAIL))
        showMorvFwUpdateFailPopup();
    mpSWUpdateWatcher->watchAgain();
}

// ---- capture ----

// Each grab goes to a file of its own in a private folder, so a second
// capture started before the first completes cannot take the first's picture.
void HMIMain::captureThumbnail(const QString &path)
{
    if (!mpGrabDir)
        mpGrabDir.reset(new QTemporaryDir(QDir::tempPath() + QStringLiteral("/pomelux-grab-XXXXXX")));
    const QString grab = mpGrabDir->filePath(QStringLiteral("thumb-%1.jpg").arg(++mThumbCount));
    mThumbGrabs.append(grab);
    mThumbDestinations.insert(grab, path);
    QMetaObject::invokeMethod(mpQmlObject, "captureThumb", Q_ARG(QVariant, grab));
}

void HMIMain::onThumbnailCaptured(const QString &thumbPath)
{
    // A failed grab reports no path: grabs complete in the order they began.
    const QString grab = thumbPath.isEmpty() || !mThumbDestinations.contains(thumbPath)
                                 ? mThumbGrabs.value(0)
                                 : thumbPath;
    mThumbGrabs.removeOne(grab);
    const QString destination = mThumbDestinations.take(grab);
    if (thumbPath.isEmpty()) {
        qCritical().noquote() << "thumbnail of " << destination << "could not be captured";
    } else if (destination.isEmpty()) {
        // Its recording never came.
        QFile::remove(thumbPath);
    } else if (QFileInfo::exists(thumbPath)) {
        if (!placeThumbnail(thumbPath, destination))
            qCritical().noquote() << "thumbnail" << destination << "could not be written";
        QFile::remove(thumbPath);
    } else {
        qCritical().noquote() << "thumbnail " << thumbPath << "doesnt exist";
    }
}

void HMIMain::requestTakePicture(const QString &imgPath)
{
    QMetaObject::invokeMethod(mpQmlObject, "saveImage", Q_ARG(QVariant, QVariant(imgPath)));
}

// ---- popups ----

void HMIMain::createPopup(POPUP::ePOPUP_TYPE type)
{
    closePopup();
    qDebug().noquote() << "create popup in the container, type -> " << type;
    mPopupType = type;
    MorvPopup *popup = MorvPopup::getInstance(mpPopupContainer);
    popup->setPopupType(0, 1, type, QString());
    if (popup->qmlObject())
        connect(popup->qmlObject(), SIGNAL(buttonClick(int)), this, SLOT(onButtonClick(int)));
}

void HMIMain::closePopup()
{
    mPopupType = POPUP::NONE;
    MorvPopup::closeFor(this);
}

void HMIMain::showPluginBatteryPopup() { createPopup(POPUP::PLUGIN_BATTERY); }
void HMIMain::showReelPowerDownBatteryPopup() { createPopup(POPUP::REEL_POWER_DOWN); }
// The offer comes queued from the watcher's thread: one withdrawn meanwhile
// (an update started) is not shown, nor one that would take the place of a
// popup opened meanwhile that awaits the user's answer.
void HMIMain::showSWUpdatePopup()
{
    if (!mpSWUpdateWatcher->isOfferOpen())
        return;
    if (isAnswerAwaited())
        mpSWUpdateWatcher->offerNotShown();
    else
        createPopup(POPUP::UPDATE_SW);
}

bool HMIMain::isAnswerAwaited() const
{
    return MorvPopup::isAnswerAwaited();
}

void HMIMain::showFWInfoPopup() { createPopup(POPUP::UPDATE_FW_INFO); }

void HMIMain::withdrawSWUpdatePopup() { closePopupOfType(POPUP::UPDATE_SW); }

// Only that popup goes; whatever has replaced it stays.
void HMIMain::closePopupOfType(POPUP::ePOPUP_TYPE type)
{
    if (isPopupShown(type))
        closePopup();
}

bool HMIMain::isPopupShown(POPUP::ePOPUP_TYPE type) const
{
    return MorvPopup::pMorvPopupInstance && MorvPopup::pMorvPopupInstance->popupType() == type;
}

void HMIMain::showMorvFwUpdateFailPopup() { createPopup(POPUP::UPDATE_FW_FAIL); }
void HMIMain::showMorvBattFailPopupReelUpgrade() { createPopup(POPUP::REEL_FWBATT_CHECK_MORV_FAIL); }
void HMIMain::showMorvReelBattFailPopupReelUpgrade() { createPopup(POPUP::REEL_FWBATT_CHECK_MORVREEL_FAIL); }
void HMIMain::showMetaboPopup() { createPopup(POPUP::METABO); }
void HMIMain::showReelWarningPopup() { createPopup(POPUP::REEL_BATT); }

// Once per card insertion: removing the card arms it again.
void HMIMain::showMorvBattFailPopupMorvUpgrade()
{
    if (!mbUpdateBattPopupAllowed)
        return;
    mbUpdateBattPopupAllowed = false;
    createPopup(POPUP::MORV_FWBATT_CHECK_FAIL);
}

// The reel's own warnings stay quiet behind this one.
void HMIMain::showReelBattFailPopupReelUpgrade()
{
    mReelWarnings[eWARN_5] = mReelWarnings[eWARN_10] = mReelWarnings[eWARN_15] = true;
    createPopup(POPUP::REEL_FWBATT_CHECK_REEL_FAIL);
}

// ---- application status and the way down ----

void HMIMain::updateAppStatus(MORV_TYPES::eAPP_STATUS status)
{
    if (status == mAppStatus)
        return;
    mAppStatus = status;
    switch (status) {
    case MORV_TYPES::eAPP_SHUTDOWN:
    case MORV_TYPES::eAPP_SHUTDOWN_LOW_EXT_BATT:
    case MORV_TYPES::eAPP_SHUTDOWN_LOW_INT_BATT:
    case MORV_TYPES::eAPP_SHUTDOWN_BATT_TEMP:
    case MORV_TYPES::eAPP_SHUTDOWN_POWER_BUTTON:
    case MORV_TYPES::eAPP_SHUTDOWN_AUTO_OFF:
        performShutdownTasks();
        break;
    // No other update is offered while one runs, nor after its success
    // (the restart follows).
    case MORV_TYPES::eAPP_UPDATE_IN_PROGRESS:
        mpSWUpdateWatcher->stop();
        showFWInfoPopup();
        break;
    case MORV_TYPES::eAPP_UPDATE_SUCCESS:
        mpSWUpdateWatcher->stop();
        break;
    case MORV_TYPES::eAPP_UPDATE_FAILURE:
        showUpdateFailure();
        break;
    // Back to ready without a result (the microcontroller's update): nothing
    // runs any more.
    case MORV_TYPES::eAPP_READY:
        closePopupOfType(POPUP::UPDATE_FW_INFO);
        mpSWUpdateWatcher->start();
        break;
    // A client's transfer (its download, its end, its time-out) installs
    // nothing: only an install asked for is shown.
    case MORV_TYPES::eAPP_UPDATE_TIMEOUT:
    case MORV_TYPES::eAPP_DOWNLOAD_FAILURE:
        mpSWUpdateWatcher->start();
        break;
    case MORV_TYPES::eAPP_BATT_CHECK_IN_PROGRESS:
        mpSWUpdateWatcher->stop();
        break;
    case MORV_TYPES::eAPP_BATT_CHECK_FAILURE:
        showMorvBattFailPopupMorvUpgrade();
        mpSWUpdateWatcher->start();
        break;
    default:
        break;
    }
}

void HMIMain::requestShutdownSystem(int msec, MORV_TYPES::eAPP_STATUS reason)
{
    QmlObjectBase::setProperty("showShutdownSplash", true);
    mpDBusHandler->requestShutdown(msec, reason);
}

void HMIMain::requestRebootSystem()
{
    QmlObjectBase::setProperty("showShutdownSplash", true);
    mpDBusHandler->requestSystemReboot();
}

void HMIMain::performShutdownTasks()
{
    qInfo("shutdown tasks: saving open work, showing the splash");
    const bool saving = saveOpenAnnotation();
    QmlObjectBase::setProperty("showShutdownSplash", true);
    if (saving)
        waitForAnnotation();
}

// The settings menu, the engineering screen and the licence viewer take the
// places of their containers' plain bindings.
void HMIMain::initSettingsScenes(QObject *root)
{
    mpMenuScene = new MenuScene(QStringLiteral("menuScene"), root, this);
    mpEngMenuScene = new EngMenuscene(QStringLiteral("engMenuScene"), root, QStringLiteral("wlan1"));
    mpLicensesScene = new LicensesScene(QStringLiteral("licensesScene"), root);
    const QVector<QPair<int, QmlObjectBase *>> scenes = { { MORV_TYPES::eSCENE_MENU, mpMenuScene },
                                                          { MORV_TYPES::eSCENE_ENG_MENU, mpEngMenuScene },
                                                          { MORV_TYPES::eSCENE_LICENSES, mpLicensesScene } };
    for (const auto &scene : scenes) {
        if (scene.first < mScenes.size()) {
            delete mScenes.at(scene.first);
            mScenes[scene.first] = scene.second;
        }
    }
}

void HMIMain::connectSettingsScenes()
{
    for (SceneBase *scene : { static_cast<SceneBase *>(mpMenuScene), static_cast<SceneBase *>(mpEngMenuScene),
                              static_cast<SceneBase *>(mpLicensesScene) })
        connect(scene, &SceneBase::showScene, this, &HMIMain::showScene);

    MenuScene *menu = mpMenuScene;
    connect(menu, &MenuScene::handleSetTime, this, &HMIMain::handleSetTime);
    connect(menu, &MenuScene::handleSetDate, this, &HMIMain::handleSetDate);
    connect(menu, &MenuScene::handleTimestamp, this, &HMIMain::requestEnableTimeStamp);
    connect(menu, &MenuScene::handleEnableUIU, this, &HMIMain::handleEnableUIU);
    connect(menu, &MenuScene::handleUiUClampStatus, this, &HMIMain::handleUiUClampStatus);
    connect(menu, &MenuScene::handleUnits, this, &HMIMain::handleUnits);
    connect(menu, &MenuScene::handleBtDeviceScanRequst, this, &HMIMain::handleBtDeviceScanRequst);
    connect(menu, &MenuScene::handleBtConnectToDevice, this, &HMIMain::handleBtConnectToDevice);
    connect(menu, &MenuScene::handleBtDisconnectFromDevice, this, &HMIMain::handleBtDisconnectFromDevice);
    connect(menu, &MenuScene::requestWifiChangeToHotspot, this, &HMIMain::requestWifiChangeToHotspot);
    connect(menu, &MenuScene::requestSetScreenBrightness, this, &HMIMain::handleSetScreenBrightness);
    connect(menu, &MenuScene::requestReelSetUpgradeEvent, mpDBusHandler, &DBusHandler::requestReelSetUpgradeEvent);
    connect(menu, &MenuScene::requestRebootSystem, this, &HMIMain::requestRebootSystem);
    connect(this, &HMIMain::updateUIUEnable, menu, &MenuScene::updateUIUEnable);

    EngMenuscene *eng = mpEngMenuScene;
    connect(eng, &EngMenuscene::requestCalibrate, mpDBusHandler, &DBusHandler::sonakCalibrate);
    connect(eng, &EngMenuscene::requestBalance, mpDBusHandler, &DBusHandler::sonakBalance);
    connect(eng, &EngMenuscene::requestDepthMeas, mpDBusHandler, &DBusHandler::sonakDepthMeas);
    connect(eng, &EngMenuscene::requestEngineeringInfo, mpDBusHandler, &DBusHandler::requestEngineeringInfo);
    connect(eng, &EngMenuscene::requestSetDataLogging, mpDBusHandler, &DBusHandler::requestSetDataLogging);
}

// The gallery takes the place of its container's plain binding; files the
// controller removed leave it at once.
void HMIMain::initGallery(QObject *root)
{
    mpGalleryScene = new GalleryScene(QStringLiteral("galleryScene"), root, this);
    if (MORV_TYPES::eSCENE_GALLERY < mScenes.size()) {
        delete mScenes.at(MORV_TYPES::eSCENE_GALLERY);
        mScenes[MORV_TYPES::eSCENE_GALLERY] = mpGalleryScene;
    }
    connect(mpGalleryScene, &SceneBase::showScene, this, &HMIMain::showScene);
    connect(mpDBusHandler->mpDravikDbus, &dravikDbus::updateDeleteFile, mpGalleryScene, &GalleryScene::deleteMedia);
}

// The media viewer takes the place of its container's plain binding.
void HMIMain::initMediaViewer(QObject *root)
{
    mpMediaViewerScene = new MediaViewerScene(QStringLiteral("mediaViewerScene"), root, this);
    if (MORV_TYPES::eSCENE_MEDIA_VIEWER < mScenes.size()) {
        delete mScenes.at(MORV_TYPES::eSCENE_MEDIA_VIEWER);
        mScenes[MORV_TYPES::eSCENE_MEDIA_VIEWER] = mpMediaViewerScene;
    }
    connect(mpMediaViewerScene, &SceneBase::showScene, this, &HMIMain::showScene);
}

// An annotation open in the viewer is saved first; true while it is written.
bool HMIMain::saveOpenAnnotation()
{
    if (!mpMediaViewerScene)
        return false;
    emit mpMediaViewerScene->sendMediaViewerEvent(MEDIA_VIEWER::SAVE);
    return mpMediaViewerScene->isSaving();
}

// The power goes soon after: wait a little for the file to be on the card.
void HMIMain::waitForAnnotation()
{
    QEventLoop wait;
    QTimer::singleShot(SHUTDOWN_SAVE_WAIT_MS, &wait, &QEventLoop::quit);
    connect(mpMediaViewerScene, &MediaViewerScene::annotationSaved, &wait, &QEventLoop::quit);
    wait.exec();
}

// ---- the live view ----

// The live view and the tap-to-expose square take the places of their
// containers' plain bindings.
void HMIMain::initLiveView(QObject *root)
{
    mpHomeScene = new HomeScene(QStringLiteral("homeScene"), root, this);
    if (MORV_TYPES::eSCENE_HOME < mScenes.size()) {
        delete mScenes.at(MORV_TYPES::eSCENE_HOME);
        mScenes[MORV_TYPES::eSCENE_HOME] = mpHomeScene;
    }
}

void HMIMain::connectLiveView()
{
    HomeScene *home = mpHomeScene;
    DBusHandler *bus = mpDBusHandler;
    connect(home, &SceneBase::showScene, this, &HMIMain::showScene);
    connect(home, &HomeScene::requestSetReelZero, bus, &DBusHandler::requestSetReelZero);
    connect(bus->mpDravikDbus, &dravikDbus::updateGstStatus, home, &HomeScene::updateGstStatus);
    connect(bus->mpDravikDbus, &dravikDbus::controllerStarted, home, &HomeScene::controllerRestarted);
    connect(home, &HomeScene::sonakSetMode, this, &HMIMain::handleSonakSetMode);
    connect(home, &HomeScene::requestTakePicture, this, &HMIMain::requestTakePicture);
    connect(home, &HomeScene::requestStartVideo, bus, &DBusHandler::requestStartVideo);
    connect(home, &HomeScene::requestStopVideo, bus, &DBusHandler::requestStopVideo);
    connect(home, &HomeScene::requestAbortVideoRecording, bus, &DBusHandler::requestAbortVideoRecording);
    connect(home, &HomeScene::requestCaptureThumb, this, &HMIMain::captureThumbnail);
    connect(home, &HomeScene::requestDiscardThumb, this, &HMIMain::discardThumbnail);
    connect(mpVideoHandler, &VideoHandler::frameAvailable, mpSelectiveExposure,
            &SelectiveExposureHandler::onFrameAvailable, Qt::QueuedConnection);
    connect(home, &HomeScene::requestSetExposureValue, this, &HMIMain::handleSetExposureValue);
    connect(mpSelectiveExposure, &SelectiveExposureHandler::requestSetExposureValue, bus,
            &DBusHandler::requestSetExposureValue);
    connect(home, &HomeScene::requestSetManualExposureStatus, bus, &DBusHandler::requestSetManualExposureStatus);
    connect(mpSelectiveExposure, &SelectiveExposureHandler::requestSetManualExposureStatus, bus,
            &DBusHandler::requestSetManualExposureStatus);
    connect(this, &HMIMain::updateZoomLvl, home, &HomeScene::updateZoomLvl);
    connect(this, &HMIMain::updateLEDLvl, home, &HomeScene::updateLEDLvl);
    if (mpQmlObject)
        connect(mpQmlObject, SIGNAL(imageSaved(QString,bool)), home, SLOT(onPictureSaved(QString,bool)));

    connect(mpMenuScene, &MenuScene::handlePinCaptureButtonStatus, home, &HomeScene::handlePinCaptureButtonStatus);
    connect(mpMenuScene, &MenuScene::requestRefreshFrequencyTexts, home, [home] {
        home->updateSonakFreqLvl(home->mSonakFreq);
        home->updateReelFreqLvl(home->mReelFreq);
    });
}

StatusBar *HMIMain::statusBar() const
{
    return mpHomeScene ? mpHomeScene->statusBar() : nullptr;
}

MorvToolbar *HMIMain::toolbar() const
{
    return mpHomeScene ? mpHomeScene->toolbar() : nullptr;
}

// A thumbnail still being grabbed goes nowhere; the scene removes one that
// already landed.
void HMIMain::discardThumbnail(const QString &path)
{
    for (auto it = mThumbDestinations.begin(); it != mThumbDestinations.end(); ++it) {
        if (it.value() == path)
            it.value().clear();
    }
}

// ---- the device panel ----

// The device panel takes the place of its container's plain binding.
void HMIMain::initDeviceScene(QObject *root)
{
    mpDeviceScene = new DeviceScene(QStringLiteral("deviceScene"), root, this);
    if (MORV_TYPES::eSCENE_DEVICE < mScenes.size()) {
        delete mScenes.at(MORV_TYPES::eSCENE_DEVICE);
        mScenes[MORV_TYPES::eSCENE_DEVICE] = mpDeviceScene;
    }
}

void HMIMain::connectDeviceScene()
{
    DeviceScene *device = mpDeviceScene;
    connect(device, &SceneBase::showScene, this, &HMIMain::showScene);
    connect(device, &DeviceScene::handleSetZoomLvl, this, &HMIMain::handleSetZoomLvl);
    connect(device, &DeviceScene::handleSetLedLvl, this, &HMIMain::handleSetLedLvl);
    connect(device, &DeviceScene::reelSetFrequency, this, &HMIMain::handleReelSetFrequency);
    connect(device, &DeviceScene::sonakSetVolume, this, &HMIMain::handleSonakSetVolume);
    connect(device, &DeviceScene::sonakSetFrequency, this, &HMIMain::handleSonakSetFrequency);
    connect(device, &DeviceScene::requestSetManualExposureStatus, mpDBusHandler,
            &DBusHandler::requestSetManualExposureStatus);
}

// ---- the photo comment ----

// A reel photo's comment carries the laps saved on the device panel.
void HMIMain::connectPhotoComment()
{
    DeviceScene *device = mpDeviceScene;
    mpHomeScene->setSavedLapsSource([device] { return device->getSavedDisplacementString(); });
}
