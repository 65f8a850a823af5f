#include "HMIMain.h"

#include "AutoOff.h"
#include "CalibrationHandler.h"
#include "DBusHandler.h"
#include "DamageCatalog.h"
#include "EngMenuscene.h"
#include "Fyldex.h"
#include "LicensesScene.h"
#include "MenuScene.h"
#include "PersistenceHandler.h"
#include "PowerButtonMonitor.h"
#include "QmlGenericObject.h"
#include "StorageMonitor.h"
#include "SysEnv.h"
#include "UnitProvider.h"
#include "ValdProcess.h"
#include "VideoHandler.h"
#include "dravikDbus.h"
#include "valdSonakControllerDbus.h"

#include <QFile>
#include <QNetworkInterface>
#include <QRegularExpression>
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
    initSettingsScenes(obj);

    // The monitor's loop never returns to an event loop; its reports queue over.
    mpStorageMonitor = new StorageMonitor();
    mpStorageThread = new QThread();
    mpStorageMonitor->moveToThread(mpStorageThread);
    connect(mpStorageThread, &QThread::started, mpStorageMonitor, &StorageMonitor::init);
    connect(mpStorageMonitor, &StorageMonitor::updateMemoryLevel, this, &HMIMain::updateMemoryLevel);

    mpDBusHandler->init();
    connectControllerListener();
    connectSonakListener();
    connectSettingsScenes();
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
    if (mpEngMenuScene)
        mpEngMenuScene->setAccessCode(mpCalibrationHandler->getEngAccessCode());
    readHardwareSerial();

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

void HMIMain::onShowScene(MORV_TYPES::eSCENES scene, void *pData)
{
    if (scene > MORV_TYPES::eSCENE_LICENSES)
        return;
    mCurrentScene = scene;
    const bool takesData = scene == MORV_TYPES::eSCENE_HOME || scene == MORV_TYPES::eSCENE_MENU
                           || scene == MORV_TYPES::eSCENE_GALLERY || scene == MORV_TYPES::eSCENE_MEDIA_VIEWER;
    if (takesData && scene < mScenes.size()) {
        if (auto *target = dynamic_cast<SceneBase *>(mScenes.at(scene)))
            target->setExtraData(pData);
    }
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

bool HMIMain::handleResetToDefaults()
{
    // Either store moves its own reset to the thread that owns its connection.
    const bool settingsOk = mPersistenceHandler && mPersistenceHandler->resetToDefaults();
    mpDBusHandler->requestResetToDefaults();
    const bool catalogOk = mDamageCatalog && mDamageCatalog->resetDmgDB();
    clearPairedBluetoothDevices();
    return settingsOk && catalogOk;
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
    if (mpEngMenuScene)
        mpEngMenuScene->updateBattStatus(info.adc, info.pct, info.pct != -2);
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
void HMIMain::updateHardwareRevision(MORV_TYPES::eHARDWARE_REVISION) {}
void HMIMain::updateImagerStatus(MORV_TYPES::tDBusImagerData) {}
void HMIMain::updateChargeData(MORV_TYPES::tDbusChargeData) {}
void HMIMain::updateFwStatus(bool) {}
void HMIMain::updateRotationRoll(int) {}
void HMIMain::updateRotationPitch(int) {}
void HMIMain::updateMSDCConnected(bool) {}
void HMIMain::updateReelWifiStatus(int) {}
void HMIMain::updateReelBatteryShared(bool) {}
void HMIMain::updateReelSondeFrequency(SETTINGS::eREEL_FREQUENCY_VALUES) {}
void HMIMain::updateReelUpgradeStatus(MORV_TYPES::REEL::eSTATUS_REEL_UPDATE, MORV_TYPES::REEL::eEVENT_REEL_UPDATE) {}
void HMIMain::onSSIDChanged(const QString &, int) {}
void HMIMain::updateManualExposureValue(int) {}
void HMIMain::updateManualExposureStatus(bool) {}
void HMIMain::updateRTSPClientStatus(bool) {}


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
        connect(scene, &SceneBase::showScene, this, &HMIMain::onShowScene);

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
    // handlePinCaptureButtonStatus and requestRefreshFrequencyTexts go to the
    // home scene, which connects them when it is built.

    EngMenuscene *eng = mpEngMenuScene;
    connect(eng, &EngMenuscene::requestCalibrate, mpDBusHandler, &DBusHandler::sonakCalibrate);
    connect(eng, &EngMenuscene::requestBalance, mpDBusHandler, &DBusHandler::sonakBalance);
    connect(eng, &EngMenuscene::requestDepthMeas, mpDBusHandler, &DBusHandler::sonakDepthMeas);
    connect(eng, &EngMenuscene::requestEngineeringInfo, mpDBusHandler, &DBusHandler::requestEngineeringInfo);
    connect(eng, &EngMenuscene::requestSetDataLogging, mpDBusHandler, &DBusHandler::requestSetDataLogging);
}

void HMIMain::readHardwareSerial()
{
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &iface : interfaces) {
        if (iface.name().contains(QLatin1String("wlan1")))
            mHardwareSerial = iface.hardwareAddress();
    }
}

void HMIMain::handleSetTime(int hour, int minute)
{
    qDebug("t=%02d:%02d", hour, minute);
    mpDBusHandler->requestSetTime(hour, minute);
}

void HMIMain::handleSetDate(int day, int month, int year)
{
    qDebug("date=%04d/%02d/%02d", year, month, day);
    mpDBusHandler->requestSetDate(day, month, year);
}

void HMIMain::handleEnableUIU(bool enable)
{
    mpDBusHandler->requestEnableUIU(enable);
}

void HMIMain::handleUiUClampStatus(bool enable)
{
    mUIUClamped = enable;
    mpDBusHandler->requestSetUIUClampStatus(enable);
}

void HMIMain::handleUnits(MORV_TYPES::eUNITS units)
{
    mpDBusHandler->requestSetUnits(units);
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

void HMIMain::requestWifiChangeToHotspot(bool on)
{
    if (on)
        mpDBusHandler->requestEnableHotspot();
    else
        mpDBusHandler->requestDisableHotspot();
}

void HMIMain::handleSetScreenBrightness(SETTINGS::eSCREEN_PCT level)
{
    static const int BACKLIGHT[] = { 51, 102, 153, 204, 255 };
    int value = qBound(0, int(level), 4);
    // Without the external battery the panel stays dim.
    if (mBattLevel == -2 && value > SETTINGS::eSCREEN_40)
        value = SETTINGS::eSCREEN_40;
    if (mPersistenceHandler)
        mPersistenceHandler->updateSetting(PERSISTENCE::eSETTING_SCREEN_BRIGHTNESS, value);
    if (mpMenuScene)
        mpMenuScene->updateScreenBrightnessSlider(SETTINGS::eSCREEN_PCT(value));
    QFile file(SysEnv::path(QStringLiteral("/sys/class/backlight/backlight/brightness")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qCritical("[ERROR] - problem opening brightness driver");
        return;
    }
    file.write(QByteArray::number(BACKLIGHT[value]));
}

void HMIMain::requestRebootSystem()
{
    QmlObjectBase::setProperty("showShutdownSplash", true);
    mpDBusHandler->requestSystemReboot();
}

void HMIMain::clearPairedBluetoothDevices()
{
    const int timeoutMs = 5000;
    const ValdProcess::tResult daemon = ValdProcess::run(QStringLiteral("pidof"), { QStringLiteral("bluetoothd") },
                                                         timeoutMs);
    if (!daemon.finished) {
        qWarning("qprocess timed out");
        return;
    }
    if (daemon.output.trimmed().isEmpty()) {
        qWarning("bluetoothd IS NOT running, not removing paired devices");
        return;
    }
    const ValdProcess::tResult paired = ValdProcess::run(QStringLiteral("bluetoothctl"),
                                                         { QStringLiteral("paired-devices") }, timeoutMs);
    if (!paired.finished) {
        qWarning("qprocess timed out");
        return;
    }
    static const QRegularExpression device(QStringLiteral("Device\\s(\\S*)\\s"));
    auto it = device.globalMatch(QString::fromUtf8(paired.output));
    while (it.hasNext())
        ValdProcess::startDetached(QStringLiteral("bluetoothctl"), { QStringLiteral("remove"), it.next().captured(1) });
}

void HMIMain::setComponentSWVer(MORV_TYPES::eSW_VERSIONS component, const QString &version)
{
    if (mpEngMenuScene)
        mpEngMenuScene->setComponentSWVer(component, version);
}

void HMIMain::updateUnits(MORV_TYPES::eUNITS units)
{
    UnitProvider::getInstance()->setUnits(units);
    if (mpMenuScene)
        mpMenuScene->updateUnits(units);
    qDebug().noquote() << "set units to: " << UnitProvider::toString();
}

void HMIMain::updateEngineeringInfo(const QStringList &list)
{
    if (!mpEngMenuScene || list.size() != 13)
        return;
    EngMenuscene *eng = mpEngMenuScene;
    if (mAccessoryMode == MORV_TYPES::eACCESSORY_QUELL) {
        eng->updateVideoNode(list.at(9));
        eng->updateReelTemp(list.at(2).toInt());
        eng->updateTempSensorExist(list.at(10).toInt() != 0);
        eng->updateUiuControllerStatus(list.at(11).toInt() != 0);
    }
    eng->updateTotalPowerCycleCount(list.at(4).toInt());
    eng->updateTotalRuntime(list.at(5).toInt());
    eng->updateTemperature(list.at(6).toDouble(), list.at(7).toDouble(), list.at(8).toInt());
    eng->updateIsDataLogging(list.at(12).toInt() != 0);
}

void HMIMain::updateReelEngineeringInfo(const QStringList &list)
{
    if (!mpEngMenuScene || list.size() != 17 || mAccessoryMode < MORV_TYPES::eACCESSORY_REEL_DIN9)
        return;
    EngMenuscene *eng = mpEngMenuScene;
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

void HMIMain::updateReelBattery(int percent)
{
    if (mpEngMenuScene)
        mpEngMenuScene->updateReelBattPct(percent);
}

void HMIMain::updateReelBatteryAdc(int adc)
{
    if (mpEngMenuScene)
        mpEngMenuScene->updateReelBattAdc(adc);
}

void HMIMain::onImagerTempInfo(int temp, MORV_TYPES::eIMAGER_TEMP_STATUS)
{
    if (mpEngMenuScene)
        mpEngMenuScene->updateReelTemp(temp);
}

void HMIMain::updateDeviceDiscovery(const QString &text)
{
    if (mpMenuScene)
        mpMenuScene->mDiscoveredDevices = text;
    emit finishedScanningDevices();
}

void HMIMain::updateDeviceConnectionStatus(bool connected, const QString &name)
{
    if (!mpMenuScene)
        return;
    if (connected)
        mpMenuScene->updateConnectedBluetoothDeviceName(name);
    else
        mpMenuScene->clearConnectedBluetoothDevices();
}

void HMIMain::handleSonakUpdateDataReport(SONAK::eSONAK_MODE mode, SONAK::eSONAK_FREQUENCY, int level, double depth,
                                          SONAK::eLINEFINDER_ARROW, bool present)
{
    if (!present)
        return;
    mSonakMode = mode;
    if (!mpEngMenuScene)
        return;
    if (mode == SONAK::eSONAK_MODE_SIGNAL_STRENGTH)
        mpEngMenuScene->setSONAKSignStren(qMin(level, 240));
    else if (mode == SONAK::eSONAK_MODE_CALIBRATE || mode == SONAK::eSONAK_MODE_BALANCE)
        mpEngMenuScene->setSONAKDepth(depth);
}

void HMIMain::handleSonakStatus(SONAK::eLINEFINDER_STATUS)
{
    if (!mpEngMenuScene)
        return;
    const bool locator = mAccessoryMode == MORV_TYPES::eACCESSORY_SONAK
                         || mAccessoryMode == MORV_TYPES::eACCESSORY_SONAK_REEL_WIFI;
    mpEngMenuScene->setSONAKStatus(locator ? mSonakMode : SONAK::eSONAK_MODE_DISCONNECTED);
}
