#include "HMIMain.h"

#include "AutoOff.h"
#include "CalibrationHandler.h"
#include "DBusHandler.h"
#include "DamageCatalog.h"
#include "Fyldex.h"
#include "PersistenceHandler.h"
#include "PowerButtonMonitor.h"
#include "QmlGenericObject.h"
#include "StorageMonitor.h"
#include "SysEnv.h"
#include "VideoHandler.h"
#include "dravikDbus.h"
#include "valdSonakControllerDbus.h"

#include <QThread>

using namespace PERSISTENCE;

namespace {

// objectNames of the scene containers, by MORV_TYPES::eSCENES.
const char *const SCENE_NAMES[] = { nullptr, "homeScene", "menuScene", "deviceScene", "galleryScene",
                                    "mediaViewerScene", "engMenuScene", "licensesScene" };

// Below this the card counts as full: recording stops and capture is blocked.
const qint64 LOW_MEMORY_BYTES = 31457280;

int autoOffMinutes(int value)
{
    switch (value) {
    case 0: return 5;
    case 1: return 15;
    case 2: return 30;
    default: return 0;
    }
}

}

HMIMain::HMIMain(QObject *rootObject, VideoHandler *videoHandler)
    : SceneBase(QStringLiteral("parentForm"))
    , mpDBusHandler(new DBusHandler())
    , mpCalibrationHandler(new CalibrationHandler())
    , mpVideoHandler(videoHandler)
    , mpPowerButtonMonitor(new PowerButtonMonitor())
{
    qRegisterMetaType<MORV_TYPES::eAPP_STATUS>("MORV_TYPES::eAPP_STATUS");
    qRegisterMetaType<MORV_TYPES::eSCENES>("MORV_TYPES::eSCENES");
    findQmlObject(rootObject);
    connect(this, &SceneBase::showScene, this, &HMIMain::onShowScene);
    connect(AutoOff::getInstance(), &AutoOff::requestShutdown, this, &HMIMain::requestShutdownSystem);
}

HMIMain::~HMIMain()
{
    if (mpStorageThread) {
        mpStorageMonitor->stop();
        mpStorageThread->quit();
        mpStorageThread->wait();
    }
    delete mpStorageThread;
    delete mpStorageMonitor;
    delete mpPowerButtonMonitor;
    delete mpDBusHandler;
    qDeleteAll(mScenes);
    delete mDamageCatalog;
    delete mPersistenceHandler;
    delete mpCalibrationHandler;
}

void HMIMain::setChildQmlObject(QObject *obj)
{
    for (const char *name : SCENE_NAMES)
        mScenes.append(name ? new QmlGenericObject(QString::fromLatin1(name), obj) : nullptr);

    // The monitor's loop never returns to an event loop; its reports queue over.
    mpStorageMonitor = new StorageMonitor();
    mpStorageThread = new QThread();
    mpStorageMonitor->moveToThread(mpStorageThread);
    connect(mpStorageThread, &QThread::started, mpStorageMonitor, &StorageMonitor::init);
    connect(mpStorageMonitor, &StorageMonitor::updateMemoryLevel, this, &HMIMain::updateMemoryLevel);

    mpDBusHandler->init();
    connectControllerListener();
    connectSonakListener();
    mpDBusHandler->requestGetProp(QStringLiteral("hardwareRevision"));
}

void HMIMain::connectControllerListener()
{
    dravikDbus *l = mpDBusHandler->mpDravikDbus;
    connect(l, &dravikDbus::updateAppStatus, this, &HMIMain::updateAppStatus);
    connect(l, &dravikDbus::updateSWVersion, this, &HMIMain::setComponentSWVer);
    connect(l, &dravikDbus::updateHardwareRevision, this, &HMIMain::updateHardwareRevision);
    connect(l, &dravikDbus::updateZoomStatus, this, &HMIMain::updateZoomStatus);
    connect(l, &dravikDbus::updateBattStatus, this, &HMIMain::updateBattStatus);
    connect(l, &dravikDbus::updateImagerStatus, this, &HMIMain::updateImagerStatus);
    connect(l, &dravikDbus::updateChargeData, this, &HMIMain::updateChargeData);
    connect(l, &dravikDbus::updateFwStatus, this, &HMIMain::updateFwStatus);
    connect(l, &dravikDbus::updateLedStatus, this, &HMIMain::updateLedStatus);
    connect(l, &dravikDbus::updateUIUStatus, this, &HMIMain::updateUIUStatus);
    connect(l, &dravikDbus::updateUnitsStatus, this, &HMIMain::updateUnits);
    connect(l, &dravikDbus::updateEngineeringInfo, this, &HMIMain::updateEngineeringInfo);
    connect(l, &dravikDbus::updateEngineeringReelInfo, this, &HMIMain::updateReelEngineeringInfo);
    connect(l, &dravikDbus::updateRotationRoll, this, &HMIMain::updateRotationRoll);
    connect(l, &dravikDbus::updateRotationPitch, this, &HMIMain::updateRotationPitch);
    connect(l, &dravikDbus::updateMSDCStatus, this, &HMIMain::updateMSDCConnected);
    connect(l, &dravikDbus::updateReelWifiStatus, this, &HMIMain::updateReelWifiStatus);
    connect(l, &dravikDbus::updateReelBattery, this, &HMIMain::updateReelBattery);
    connect(l, &dravikDbus::updateReelBatteryAdc, this, &HMIMain::updateReelBatteryAdc);
    connect(l, &dravikDbus::updateReelBatteryShared, this, &HMIMain::updateReelBatteryShared);
    connect(l, &dravikDbus::updateReelSondeFrequency, this, &HMIMain::updateReelSondeFrequency);
    connect(l, &dravikDbus::updateReelSwVersion, this, &HMIMain::updateReelSwVersion);
    connect(l, &dravikDbus::updateReelUpgradeStatus, this, &HMIMain::updateReelUpgradeStatus);
    connect(l, &dravikDbus::updateReelDisplacement, this, &HMIMain::updateReelDisplacement);
    connect(l, &dravikDbus::updateBtDeviceConnectionStatus, this, &HMIMain::updateDeviceConnectionStatus);
    connect(l, &dravikDbus::updateDeviceDiscoverd, this, &HMIMain::updateDeviceDiscovery);
    connect(l, &dravikDbus::updateConnectedSsid, this, &HMIMain::onSSIDChanged);
    connect(l, &dravikDbus::updateImagerTempInfo, this, &HMIMain::onImagerTempInfo);
    connect(l, &dravikDbus::updateManualExposureValue, this, &HMIMain::updateManualExposureValue);
    connect(l, &dravikDbus::updateManualExposureStatus, this, &HMIMain::updateManualExposureStatus);
    connect(l, &dravikDbus::updateRTSPClientStatus, this, &HMIMain::updateRTSPClientStatus);
    // updateGstStatus (home scene) and updateDeleteFile (gallery) go to their
    // screens, which connect them when they are built.
}

void HMIMain::connectSonakListener()
{
    valdSonakControllerDbus *l = mpDBusHandler->mpSonakDbus;
    connect(l, &valdSonakControllerDbus::sonakUpdateDataReport, this, &HMIMain::handleSonakUpdateDataReport);
    connect(l, &valdSonakControllerDbus::sonakUpdateAppStatus, this, &HMIMain::handleSonakStatus);
    connect(l, &valdSonakControllerDbus::updateSWVersion, this, &HMIMain::setComponentSWVer);
}

void HMIMain::init()
{
    const bool calsOk = mpCalibrationHandler->init();
    qDebug().noquote() << "cals ok = " << (calsOk ? "true" : "false");

    QString dir;
    if (mpCalibrationHandler->getPersistencePath(dir))
        mPersistenceHandler = new PersistenceHandler(SysEnv::path(dir));
    else
        qWarning("could not get persistence path");

    if (mpCalibrationHandler->getDmgCatalogPath(dir)) {
        const int language = mPersistenceHandler ? mPersistenceHandler->getSetting(eSETTING_LANGUAGE) : -1;
        mDamageCatalog = new DamageCatalog(SysEnv::path(dir), language);
    } else {
        qWarning("could not get damage catalog path");
    }
    if (mPersistenceHandler && mDamageCatalog)
        connect(mPersistenceHandler, &PersistenceHandler::updateLanguage, mDamageCatalog,
                &DamageCatalog::updateLanguage);

    if (mPersistenceHandler) {
        applyAutoOff();
        requestEnableTimeStamp(mPersistenceHandler->getSetting(eSETTING_TIMESTAMP) != 0);
    }
    mpPowerButtonMonitor->init();
    connect(mpPowerButtonMonitor, &PowerButtonMonitor::requestShutdown, this, &HMIMain::requestShutdownSystem,
            Qt::UniqueConnection);
    initMediaLibrary();
    // Started once the library knows the card, so the first measurement finds it.
    if (mpStorageThread)
        mpStorageThread->start();
    mpDBusHandler->requestSetManualExposureStatus(false);
    emit showScene(MORV_TYPES::eSCENE_HOME);
}

// The user interface works on the SD card only.
void HMIMain::initMediaLibrary()
{
    QString suffix, location, block;
    mpCalibrationHandler->getFileHandler_getFolderSuffix(suffix);
    mpCalibrationHandler->getFileHandler_getSDLocation(location);
    mpCalibrationHandler->getFileHandler_getSD_Blk(block);
    if (!location.isEmpty() && !location.endsWith(QLatin1Char('/')))
        location.append(QLatin1Char('/'));
    if (!location.isEmpty())
        location.append(QStringLiteral("DCIM/"));
    Fyldex::init(suffix, QString(), QString(), location, block, QString(), QString());
}

void HMIMain::applyAutoOff()
{
    const int value = mPersistenceHandler->getSetting(eSETTING_AUTO_OFF_VALUE);
    const int enabled = mPersistenceHandler->getSetting(eSETTING_AUTO_OFF);
    AutoOff *autoOff = AutoOff::getInstance();
    autoOff->setTimeoutMins(autoOffMinutes(value));
    if (enabled == 1)
        autoOff->start();
}

void HMIMain::onButtonClick(int)
{
}

void HMIMain::onShowScene(MORV_TYPES::eSCENES scene, void *)
{
    mCurrentScene = scene;
    for (int i = 0; i < mScenes.size(); ++i) {
        if (mScenes.at(i) && i != scene)
            mScenes.at(i)->setVisibility(false);
    }
    if (scene > MORV_TYPES::eSCENE_NONE && scene < mScenes.size() && mScenes.at(scene))
        mScenes.at(scene)->setVisibility(true);
}

void HMIMain::requestEnableTimeStamp(bool enable)
{
    mpDBusHandler->requestEnableTimeStamp(enable);
    QmlObjectBase::setProperty("hasTimeStamp", enable);
}

void HMIMain::requestShutdownSystem(int msec, MORV_TYPES::eAPP_STATUS reason)
{
    QmlObjectBase::setProperty("showShutdownSplash", true);
    mpDBusHandler->requestShutdown(msec, reason);
}

void HMIMain::handleResetToDefaults()
{
    // Either store moves its own reset to the thread that owns its connection.
    if (mPersistenceHandler)
        mPersistenceHandler->resetToDefaults();
    mpDBusHandler->requestResetToDefaults();
    if (mDamageCatalog)
        mDamageCatalog->resetDmgDB();
}

void HMIMain::performShutdownTasks()
{
    QmlObjectBase::setProperty("showShutdownSplash", true);
}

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
    default:
        break;
    }
}

void HMIMain::updateMemoryLevel(int percent, qint64 freeBytes)
{
    if (percent == 0)
        mMemoryState = 0;
    else if (freeBytes < LOW_MEMORY_BYTES)
        mMemoryState = 1;
    else
        mMemoryState = 2;
}

void HMIMain::updateZoomStatus(double lvl)
{
    emit updateZoomLvl(lvl);
}

void HMIMain::updateLedStatus(int lvl)
{
    qDebug("LED=%d", lvl);
    emit updateLEDLvl(lvl);
}

void HMIMain::updateUIUStatus(bool enabled)
{
    mUIUEnabled = enabled;
    emit updateUIUEnable(enabled);
}

void HMIMain::updateBattStatus(MORV_TYPES::tBatteryInformation info)
{
    mBattLevel = info.pct;
}

void HMIMain::updateReelDisplacement(double displacement)
{
    mReelDisplacement = displacement;
}

void HMIMain::updateReelSwVersion(const QString &version)
{
    mReelSwVersion = version;
}

// The screens these reports are for are connected here as they are built.
void HMIMain::setComponentSWVer(MORV_TYPES::eSW_VERSIONS, const QString &) {}
void HMIMain::updateHardwareRevision(MORV_TYPES::eHARDWARE_REVISION) {}
void HMIMain::updateImagerStatus(MORV_TYPES::tDBusImagerData) {}
void HMIMain::updateChargeData(MORV_TYPES::tDbusChargeData) {}
void HMIMain::updateFwStatus(bool) {}
void HMIMain::updateUnits(MORV_TYPES::eUNITS) {}
void HMIMain::updateEngineeringInfo(const QStringList &) {}
void HMIMain::updateReelEngineeringInfo(const QStringList &) {}
void HMIMain::updateRotationRoll(int) {}
void HMIMain::updateRotationPitch(int) {}
void HMIMain::updateMSDCConnected(bool) {}
void HMIMain::updateReelWifiStatus(int) {}
void HMIMain::updateReelBattery(int) {}
void HMIMain::updateReelBatteryAdc(int) {}
void HMIMain::updateReelBatteryShared(bool) {}
void HMIMain::updateReelSondeFrequency(SETTINGS::eREEL_FREQUENCY_VALUES) {}
void HMIMain::updateReelUpgradeStatus(MORV_TYPES::REEL::eSTATUS_REEL_UPDATE, MORV_TYPES::REEL::eEVENT_REEL_UPDATE) {}
void HMIMain::updateDeviceConnectionStatus(bool, const QString &) {}
void HMIMain::updateDeviceDiscovery(const QString &) {}
void HMIMain::onSSIDChanged(const QString &, int) {}
void HMIMain::onImagerTempInfo(int, MORV_TYPES::eIMAGER_TEMP_STATUS) {}
void HMIMain::updateManualExposureValue(int) {}
void HMIMain::updateManualExposureStatus(bool) {}
void HMIMain::updateRTSPClientStatus(bool) {}
void HMIMain::handleSonakUpdateDataReport(SONAK::eSONAK_MODE, SONAK::eSONAK_FREQUENCY, int, double,
                                          SONAK::eLINEFINDER_ARROW, bool) {}
void HMIMain::handleSonakStatus(SONAK::eLINEFINDER_STATUS) {}
