#include "DravikMain.h"
#include "AethraBase.h"
#include "CalibrationHandler.h"
#include "CmdOptions.h"
#include "ButtonHandler.h"
#include "ChargeMonitor.h"
#include "DBusHandler.h"
#include "HMIHandler.h"
#include "HardwareThread.h"
#include "DevMonitor.h"
#include "ImagerHandler.h"
#include "MQTTHandler.h"
#include "MSDCMonitor.h"
#include "OtaUpdateHandler.h"
#include "ProjectMain.h"
#include "TempSensorMonitor.h"
#include "ledctrl.h"
#include "atmelController.h"
#include "Fyldex.h"
#include "Persistence.h"
#include "EngMenuHandler.h"
#include "SysEnv.h"
#include "ValdProcess.h"
#include "ValdQRCode.h"
#include "ValdPipeline.h"
#include "ZoomHandler.h"
#include "ValdUpdateCreator.h"
#include "linuxUpdater.h"
#include "wifiController.h"
#include "BluetoothHandler.h"
#include "InternetCheck.h"
#include "UdpBroadcaster.h"
#include "WifiInfoMonitor.h"
#include "WifiCredentialCheck.h"

#include <QDebug>
#include <QFile>
#include <QThread>
#include <QTimer>

#include <cstdlib>
#include <memory>

#include <fcntl.h>
#include <unistd.h>
#include <sys/ioctl.h>
#include <linux/kd.h>

namespace {
constexpr int SHUTDOWN_DEFAULT_MSEC = 1000;
const char LINE_36[] = "====================================";
}

DravikMain::DravikMain()
    : mUIUEnabled(CmdOptions::mUpIsUpEnabled)
    , mRunTimer(new QElapsedTimer)
{
    mCalibration = new CalibrationHandler(*this);
    mDBusHandler = new DBusHandler(*this);
    mHMIHandler = new HMIHandler(*this);
    mImagerHandler = new ImagerHandler(*this);
    mUdpBroadcaster = new UdpBroadcaster(this);
    mEngMenuHandler = new EngMenuHandler;
    mMqttHandler = new MQTTHandler(*this);
    mPipeline = new ValdPipeline(*this);
    mPersistence = new Persistence(*this);
    mWifiController = new wifiController;
    mClockHandler = new ClockHandler;
    mAethra = new AethraBase(*this);
    mBluetooth = new BluetoothHandler(nullptr, this);
    mProjectMain = new ProjectMain(*this);

    // Nothing may read a calibration value before this point.
    if (!mCalibration->init()) {
        qCritical("init problem with calibrations.... exiting");
        std::exit(-1);
    }

    DK_TYPES::registerMetaTypes();

    QString userdata;
    mCalibration->getFileHandler_getUserdataPart(userdata);
    mMSDCMonitor = new MSDCMonitor(userdata);
}

DravikMain::~DravikMain()
{
    if (mUpdateWorker) {
        mUpdateStop = true;
        mUpdateWorker->wait();
        delete mUpdateWorker;
    }
    stopNetworkMonitors();
    // Waits for the upload queue's thread.
    delete mAethra;
    if (mWifiThread) {
        // Ends a running Wi-Fi child at once rather than at its time limit.
        mWifiController->requestStop();
        mWifiThread->quit();
        mWifiThread->wait();
        delete mWifiThread;
    }
    delete mWifiController;
    delete mCalibration;
    delete mPipeline;
    delete mDBusHandler;
    // Ends the microcontroller and charger threads before anything goes.
    delete mHMIHandler;
    delete mImagerHandler;
    delete mPersistence;
    delete mClockHandler;
    delete mEngMenuHandler;
    delete mMqttHandler;
    delete mShutdownTimer;
    if (mMSDCThread) {
        // The monitor deletes itself when its thread ends.
        HARDWARE_THREAD::stopAndWait(mMSDCThread);
        delete mMSDCThread;
    } else {
        delete mMSDCMonitor;
    }
    delete mProjectMain;
    delete mRunTimer;
}

void DravikMain::init()
{
    mRunTimer->start();

    const tStorage storage = readStorageLocations();
    Fyldex::init(storage.folderSuffix, storage.mmcLocation, storage.mmcBlock, storage.sdLocation, storage.sdBlock,
                 storage.usbLocation, storage.usbBlock);
    mDBusHandler->setStorageLocations({ storage.sdLocation, storage.mmcLocation, storage.usbLocation });
    mPipeline->setStorageLocations({ storage.sdLocation, storage.mmcLocation, storage.usbLocation });

    mPersistence->init();
    mPersistence->setPowerCycleCount(mPersistence->getPowerCycleCount() + 1);
    initAethra();

    ZoomHandler::getInstance()->init(*mCalibration);

    mDBusHandler->init();
    mImagerHandler->init();

    connectHMIHardware();
    connectDBusHandler();
    connectImagerHandler();
    connectVideoPipeline();
    connect(mClockHandler, SIGNAL(updateDateTime(CLOCK::tDateTime)), this, SLOT(updateDateTime(CLOCK::tDateTime)));
    connect(this, SIGNAL(setTime(int,int)), mClockHandler, SLOT(setTime(int,int)));
    connect(this, SIGNAL(setDate(int,int,int)), mClockHandler, SLOT(setDate(int,int,int)));
    connect(this, SIGNAL(setTimezone(QString)), mClockHandler, SLOT(setTimezone(QString)));
    connectBluetooth();
    connectIpBroadcast();
    initUpdates();

    setConsoleGraphicsMode();

    mHMIHandler->init();
    initWifi();
    mProjectMain->init();
    initMqtt();

    mPipeline->init();

    mClockHandler->setDateFormat(CLOCK::DATE_FMT_YEAR_FIRST);
    mClockHandler->setTimeFormat(CLOCK::TIME_FMT_24H);
    mClockHandler->start(QThread::InheritPriority);

    updateAppStatus(mAppStatus);

    startWifiInfoMonitor();
    startMSDCMonitor();
}

DravikMain::tStorage DravikMain::readStorageLocations() const
{
    tStorage st;
    mCalibration->getFileHandler_getFolderSuffix(st.folderSuffix);
    mCalibration->getFileHandler_getSDLocation(st.sdLocation);
    mCalibration->getFileHandler_getSD_Blk(st.sdBlock);
    mCalibration->getFileHandler_getUSBLocation(st.usbLocation);
    mCalibration->getFileHandler_getUSB_Blk(st.usbBlock);
    mCalibration->getFileHandler_MMCLocation(st.mmcLocation);
    mCalibration->getFileHandler_MMC_Blk(st.mmcBlock);
    for (QString *location : { &st.sdLocation, &st.mmcLocation, &st.usbLocation }) {
        if (!location->isEmpty())
            location->append(QStringLiteral("DCIM/"));
    }
    return st;
}

int DravikMain::deviceStatusCode(int appStatus)
{
    return VALD_MQTT::deviceStatusOf(appStatus);
}

void DravikMain::updateAppStatus(DK_TYPES::eAppStatus status)
{
    // A transfer over MQTT that timed out or failed leaves no file behind.
    // An update failure (5) comes from every road, so it discards nothing
    // here: the MQTT handler removes its own failed upload, by the file it
    // holds, when the result comes (handedUpdateEnded); a package of
    // another road stays.
    if (status == DK_TYPES::APP_STATUS_SW_UPDATE_TIMEOUT || status == DK_TYPES::APP_STATUS_SW_UPDATE_DOWNLOAD_FAIL)
        emit mqttDeleteCreateFile();
    // While a power-off is due its reason stays the status everyone sees;
    // only another shutdown request replaces it.
    if (mShutdownTimer) {
        qDebug() << "shutting down: status kept instead of" << DK_TYPES::appStatusText(status);
        return;
    }
    publishAppStatus(status);
}

// A change goes out at once: what follows it (an update's commands, the
// shutdown's sync) may hold the main loop, and with it the periodic report,
// for as long as it runs.
void DravikMain::publishAppStatus(DK_TYPES::eAppStatus status)
{
    const bool changed = status != mAppStatus;
    mAppStatus = status;
    mDBusHandler->updateAppStatus(status, changed);
    mProjectMain->updateAppStatus(status);
    emit mqttUpdateDeviceStatus(deviceStatusCode(status));
}

void DravikMain::updateUSBImagerNodes(VideoNamespace::VideoNodeList nodes)
{
    mPipeline->updateVideoNode(nodes);
}

void DravikMain::handleSetTime(int hour, int min)
{
    qDebug("setTime: %02d:%02d:%02d", hour, min, 0);
    emit setTime(hour, min);
}

void DravikMain::handleSetDate(int day, int month, int year)
{
    qDebug("setDate: %04d:%02d:%02d", year, month, day);
    emit setDate(day, month, year);
}

void DravikMain::handleSetTimezone(QString timezone)
{
    qDebug() << "Setting localtime to timezone:" << timezone;
    emit setTimezone(timezone);
}

void DravikMain::updateDateTime(CLOCK::tDateTime dt)
{
    // Whole seconds since the previous tick; the remainder is dropped.
    const qint64 seconds = mRunTimer->restart() / 1000;
    const qint64 total = mPersistence->getTotalRuntime() + seconds;
    mPersistence->setTotalRuntime(total < 0 ? 0 : static_cast<int>(total));
    emit mqttUpdateDateTime(dt);
    mProjectMain->updateDateTime(dt);
}

void DravikMain::setConsoleGraphicsMode()
{
    const int fd = ::open(SysEnv::path(QStringLiteral("/dev/tty1")).toLocal8Bit().constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return;
    ::ioctl(fd, KDSETMODE, KD_GRAPHICS);
    ::close(fd);
}

void DravikMain::connectDBusHandler()
{
    DBusHandler *d = mDBusHandler;
    connect(d, SIGNAL(ledAction(int,int)), this, SLOT(handleLEDAction(int,int)));
    connect(d, SIGNAL(zoomAction(int,double)), this, SLOT(handleZoomAction(int,double)));
    connect(d, SIGNAL(imagerAction(int,int)), this, SLOT(handleImagerAction(int,int)));
    connect(d, SIGNAL(UIUAction(int,bool)), this, SLOT(handleUIUAction(int,bool)));
    connect(d, SIGNAL(updateAtmelFW(QString)), this, SLOT(updateAtmelFW(QString)));
    connect(d, SIGNAL(updateLinuxFW(QString)), this, SLOT(updateLinuxFW(QString)));
    connect(d, SIGNAL(isRTSPClientConnected(bool)), this, SLOT(isRTSPClientConnected(bool)));
    connect(d, SIGNAL(handleSetTime(int,int)), this, SLOT(handleSetTime(int,int)));
    connect(d, SIGNAL(handleSetDate(int,int,int)), this, SLOT(handleSetDate(int,int,int)));
    connect(d, SIGNAL(handleSetTimezone(QString)), this, SLOT(handleSetTimezone(QString)));
    connect(d, SIGNAL(handleSystemReboot()), this, SLOT(handleSystemReboot()));
    connect(d, SIGNAL(handleEnableHotpot()), this, SLOT(handleSwitchToHotspot()));
    connect(d, SIGNAL(handleDisableHotspot()), this, SLOT(handleSwitchHotspotOff()));
    connect(d, SIGNAL(handleDiconnectFromInfra()), this, SLOT(handleDisconnectFromInfra()));
    connect(d, SIGNAL(setDataLogging(bool)), this, SLOT(handleSetDataLogging(bool)));
    connect(d, SIGNAL(handleConnectToInfra(QString,QString)), this, SLOT(connectToInfra(QString,QString)));
    connect(d, SIGNAL(resetLastKnownSsid()), this, SLOT(resetLastKnownSsid()));
    connect(d, SIGNAL(setLastKnownSSID(QString,QString)), this, SLOT(setLastKnownSSID(QString,QString)));
    connect(d, SIGNAL(UIUClampStatus(bool)), this, SLOT(updateUiUClampStatus(bool)));
    connect(d, SIGNAL(startShutdownProcess(int,DK_TYPES::eAppStatus)), this,
            SLOT(startShutdownProcess(int,DK_TYPES::eAppStatus)));
    connect(d, SIGNAL(gstAction(int,QString)), this, SLOT(handleGstAction(int,QString)));
}

int DravikMain::hardwareRevision() const
{
    return mHMIHandler->mAtmelController->hardwareRevision();
}

// ---- relays of the D-Bus requests ----
// Handlers not part of this build yet (device MQTT, cloud, Wi-Fi, UDP
// announcement) get what is relayed to them through the signals of this object.

double DravikMain::getZoomScaleFactor()
{
    return mUIUEnabled && mUIUClamped ? 2.0 : 1.0;
}

void DravikMain::handleZoomAction(int action, double lvl)
{
    const ZoomHandler *zoom = ZoomHandler::getInstance();
    switch (action) {
    case 0: mZoomLevel = lvl; break;
    case 1: mZoomLevel = zoom->getNextZoomLevel(mZoomLevel); break;
    case 2: mZoomLevel = zoom->getPrevZoomLevel(mZoomLevel); break;
    case 3: mZoomLevel = zoom->toggleZoomLevel(mZoomLevel); break;
    default: break;
    }
    qDebug("action=%d lvl=%0.2f", action, lvl);
    if (!lampyrProject()) {
        mPipeline->processUpdateZoomLevel(mZoomLevel * getZoomScaleFactor());
        mHMIHandler->mAtmelController->handleZoomUpdate(mZoomLevel);
    }
    updateZoomLevel(mZoomLevel);
}

void DravikMain::updateZoomLevel(double lvl)
{
    mDBusHandler->updateZoomLevel(lvl, getZoomScaleFactor());
    emit mqttUpdateZoomLevel(lvl);
    mProjectMain->updateZoomLevel(lvl);
}

void DravikMain::handleLEDAction(int action, int lvl)
{
    ledctrl *led = mImagerHandler->ledController();
    if (action == 0) {
        qDebug("led=%d", lvl);
        led->setLevel(lvl);
    } else if (action == 1) {
        qDebug("led=INC");
        led->incrementLED();
    } else if (action == 2) {
        qDebug("led=DEC");
        led->decrementLED();
    }
}

void DravikMain::handleImagerAction(int action, int camIdx)
{
    if (action == 0) {
        emit setImagerIdx(static_cast<uchar>(camIdx));
    } else if (action == 3) {
        mCurrentCamIdx = mCurrentCamIdx == 1 ? 0 : 1;
        emit setImagerIdx(static_cast<uchar>(mCurrentCamIdx));
    } else {
        qWarning() << "invalid action" << action;
    }
}

void DravikMain::handleUIUAction(int action, bool enable)
{
    bool value = mUIUEnabled;
    if (action == 0)
        value = enable;
    else if (action == 3)
        value = !mUIUEnabled;
    else
        qWarning() << "invalid action" << action;
    mPersistence->setUiUEnabled(value ? 1 : 0);
    mImagerHandler->enableUIU(value);
}

void DravikMain::updateUIUStatus(bool enabled)
{
    mUIUEnabled = enabled;
    mPipeline->processUpdateZoomLevel(mZoomLevel * getZoomScaleFactor());
    mDBusHandler->updateZoomLevel(mZoomLevel, getZoomScaleFactor());
    mDBusHandler->updateUIUStatus(enabled);
    emit mqttUpdateUIUEnabled(enabled);
    mProjectMain->updateUIUStatus(enabled);
}

void DravikMain::updateUiUClampStatus(bool enabled)
{
    mUIUClamped = enabled;
    mPipeline->processUpdateZoomLevel(mZoomLevel * getZoomScaleFactor());
    mDBusHandler->updateZoomLevel(mZoomLevel, getZoomScaleFactor());
    mProjectMain->updateZoomLevel(mZoomLevel);
}

void DravikMain::initUpdates()
{
    QString sdCard;
    mCalibration->getFileHandler_getSDLocation(sdCard);
    mDBusHandler->setSDCardRoot(sdCard);
    ValdUpdateCreator::clearAll();
    // A package reader killed part-way leaves its copy of the payload in memory.
    for (const QString &left : ValdUpdateCreator::removePayloadLeftovers())
        qWarning().noquote() << "removed a payload copy left behind:" << left;
}

void DravikMain::updateLinuxFW(const QString &path)
{
    // The device MQTT handler hands over the upload it verified and holds:
    // only that very file is read, whatever the path names by now, and only
    // the bytes it verified are installed.
    std::optional<HeldFile::tChecked> required;
    if (const auto *mqtt = qobject_cast<const MQTTHandler *>(sender()))
        required = mqtt->handedPackage();
    startUpdate(path, required);
}

// Every road (D-Bus, MQTT, cloud) ends here, so one flag keeps updates from
// overlapping. The package is checked and unpacked on the worker
// "updateUnpack"; only its commands then run in the main thread.
void DravikMain::startUpdate(const QString &path, const std::optional<HeldFile::tChecked> &required)
{
    if (mUpdateRunning) {
        // No status and no result: both belong to the running update, and
        // a failure here would read as its end.
        qWarning() << "update refused: another update is running:" << path;
        return;
    }
    mUpdateRunning = true;
    // Shown as running on every road (the MQTT one has said so already), so
    // the user interface offers no other update meanwhile.
    if (mAppStatus != DK_TYPES::APP_STATUS_SW_UPDATE_IN_PROGRESS)
        updateAppStatus(DK_TYPES::APP_STATUS_SW_UPDATE_IN_PROGRESS);
    if (isInfrastructureMode())
        emit pauseIpBroadcast();
    startUpdateUnpack(path, required);
}

// The package is checked and unpacked on a worker: a hostile archive may
// take until the time limit, and D-Bus, MQTT and the battery shutdowns must
// be served meanwhile. Its commands then run here.
void DravikMain::startUpdateUnpack(const QString &path, const std::optional<HeldFile::tChecked> &required)
{
    auto unpacked = std::make_shared<bool>(false);
    // Keeps which file it opened, for the package's removal at the end.
    auto updater = std::make_shared<linuxUpdater>();
    UpdateSignature::tLimits limits = UpdateSignature::tLimits::fromSettings();
    limits.stop = &mUpdateStop;
    mUpdateWorker = QThread::create([path, limits, required, unpacked, updater, hold = mUpdateHold] {
        if (hold)
            hold();
        *unpacked = updater->unpackPackage(path, limits, required);
    });
    mUpdateWorker->setObjectName(QStringLiteral("updateUnpack"));
    connect(mUpdateWorker, &QThread::finished, this, [this, path, unpacked, updater] {
        mUpdateWorker->deleteLater();
        mUpdateWorker = nullptr;
        applyLinuxFW(path, *updater, *unpacked);
    });
    mUpdateWorker->start(QThread::LowPriority);
}

void DravikMain::applyLinuxFW(const QString &path, linuxUpdater &updater, bool unpacked)
{
    // The package ends before anything else may write to the card: the
    // update still runs.
    const int result = updater.finishPackage(*this, path, unpacked);
    updater.cleanup();
    if (result == linuxUpdater::UPDATE_DONE) {
        updateAppStatus(DK_TYPES::APP_STATUS_SW_UPDATE_SUCCESS);
        emit sendFWUpdateStatus(true);
        // Without the restart the new software does not run: the update
        // has failed, and it must not keep later ones out.
        restartUnit(200, [this] {
            qCritical() << "no restart after the update";
            failUpdate();
        });
        return;
    }
    qCritical() << "FW update status error " << result;
    failUpdate();
}

void DravikMain::failUpdate()
{
    updateAppStatus(DK_TYPES::APP_STATUS_SW_UPDATE_FAILURE);
    QTimer::singleShot(200, this, &DravikMain::finishFailedUpdate);
}

void DravikMain::finishFailedUpdate()
{
    emit sendFWUpdateStatus(false);
    emit ignoreMqttClientDisconnected(false);
    if (isInfrastructureMode())
        emit resumeIpBroadcast();
    updateAppStatus(DK_TYPES::APP_STATUS_READY);
    mUpdateRunning = false;
}

bool DravikMain::isInfrastructureMode()
{
    // The controller's own mode: the stored one lags while it changes.
    return mWifiController->getWifiMode() == DK_TYPES::WIFI_MODE_INFRASTRUCTURE;
}

void DravikMain::updateAtmelFW(const QString &path)
{
    // Three attempts that all asked for a retry use the count up: later
    // requests wait for the next start.
    if (mAtmelRetryCount > 2)
        return;
    const int status = mHMIHandler->mAtmelController->upgradeFirmware(path);
    qCritical("atmel update status = %d", status);
    QThread::msleep(static_cast<unsigned long>(mAtmelUpdatePauseMSec));
    if (status == 2) {
        qDebug("Retry Attempt #%d", mAtmelRetryCount);
        ++mAtmelRetryCount;
        emit retryAtmelFW(path);
    } else {
        mAtmelRetryCount = 0;
    }
}

void DravikMain::setStatusLED(DK_TYPES::eLEDStatus status)
{
    mHMIHandler->mAtmelController->controlStatusLED(static_cast<signed char>(status));
}

void DravikMain::updateBattStatus(int adc, int pct)
{
    mDBusHandler->updateBattLevel(adc, pct);
    emit mqttUpdateBattLevel(pct);
    mProjectMain->updateBattLevel(adc, pct);
}

void DravikMain::updateChargeStatus(bool isCharging)
{
    mDBusHandler->updateChargeStatus(isCharging);
    emit mqttUpdateBattCharging(isCharging);
    emit updateCloudCharging(isCharging);
}

void DravikMain::updateBtnBrdFWVer(int fw)
{
    mDBusHandler->updateButtonBoardFW(fw);
    emit mqttUpdateBtnBrdVers(fw);
}

void DravikMain::connectImagerHandler()
{
    ImagerHandler *imager = mImagerHandler;
    connect(imager, SIGNAL(requestRotateRoll(int)), this, SLOT(requestRotateRoll(int)));
    connect(imager, SIGNAL(requestRotatePitch(int)), this, SLOT(requestRotatePitch(int)));
    connect(imager, SIGNAL(updateUIUStatus(bool)), this, SLOT(updateUIUStatus(bool)));
    connect(imager, SIGNAL(captureAction(int)), this, SLOT(handleCaptureAction(int)));
    connect(imager, SIGNAL(ledAction(int,int)), this, SLOT(handleLEDAction(int,int)));
    connect(imager, SIGNAL(zoomAction(int,double)), this, SLOT(handleZoomAction(int,double)));
    connect(imager->tempMonitor(), SIGNAL(updateCurrentTemp(int,DK_TYPES::eTEMP_STATUS)), this,
            SLOT(handleCurrentTemp(int,DK_TYPES::eTEMP_STATUS)));
    connect(imager->ledController(), SIGNAL(updateLedLevel(int)), this, SLOT(updateLEDLevel(int)));
    connect(imager->devMonitor(), SIGNAL(devConnect(VideoNamespace::VideoNodeList)), this,
            SLOT(updateUSBImagerNodes(VideoNamespace::VideoNodeList)));
}

void DravikMain::connectVideoPipeline()
{
    connect(mPipeline, &ValdPipelineBase::updateTimeStampEnabled, mDBusHandler,
            &DBusHandler::requestUpdateTimeStampEnabled);
    connect(mPipeline, SIGNAL(captureAction(int)), this, SLOT(handleCaptureAction(int)));
    connect(mPipeline, SIGNAL(captureStatus(int)), this, SLOT(handleCaptureStatus(int)));
}

void DravikMain::requestRotateRoll(int angle)
{
    emit mqttUpdateImagerUIUAngle(angle);
    mPipeline->processUpdateRollAngle(angle);
    mDBusHandler->requestRotateRoll(angle);
    mProjectMain->updateRollAngle(angle);
}

void DravikMain::requestRotatePitch(int angle)
{
    mDBusHandler->requestRotatePitch(angle);
    mPipeline->processUpdatePitchAngle(angle);
    mProjectMain->updatePitchAngle(angle);
}

namespace {
// Logs a capture report; true when it is one the device MQTT interface knows.
bool knownCaptureValue(const char *what, int value, int last)
{
    qDebug().noquote() << QStringLiteral("capture %1:").arg(QLatin1String(what)) << value;
    if (value >= 0 && value <= last)
        return true;
    qWarning().noquote() << QStringLiteral("invalid capture %1:").arg(QLatin1String(what)) << value;
    return false;
}
}

void DravikMain::handleCaptureAction(int action)
{
    if (knownCaptureValue("action", action, 4))
        emit mqttUpdateRqHostCapture(action);
}

void DravikMain::handleCaptureStatus(int status)
{
    if (knownCaptureValue("status", status, 2))
        emit mqttUpdateMediaStatus(status);
}

void DravikMain::setMicEnabled(bool isEnabled)
{
    mMicEnabled = isEnabled;
    mPipeline->enableMicrophone(isEnabled);
}

void DravikMain::handleDeleteFile(VALD_MQTT::eFILE_SYSTEM_TYPES card, QString filePath)
{
    mDBusHandler->updateDeleteFile(card, filePath);
}

void DravikMain::updateBluetoothFoundDevices(QString devicesFound)
{
    mDBusHandler->updateBluetoothFoundDevices(devicesFound);
}

void DravikMain::updateBtDeviceConnectionStatus(bool status, QString name)
{
    mDBusHandler->updateBtDeviceConnectionStatus(status, name);
}

void DravikMain::updateImager(DK_TYPES::tDBusImagerData imager)
{
    mDBusHandler->updateImager(imager);
    if (imager.currCam == mImagerCamIdx)
        return;
    mImagerCamIdx = imager.currCam;
    emit mqttUpdateImagerCameraStatus(static_cast<uchar>(imager.currCam & 0xff));
    emit mqttUpdateImagerCameraNCams(imager.numCam);
}

void DravikMain::handleSetExposureValue(int value)
{
    mImagerHandler->setManualExposureValue(value);
}

void DravikMain::handleSetManualExposureStatus(bool isEnabled)
{
    mImagerHandler->setManualExposureStatus(isEnabled);
}

void DravikMain::handleHDMIStatus(QString status)
{
    emit handleHdmiStatus(status);
}

void DravikMain::connectHMIHardware()
{
    atmelController *link = mHMIHandler->mAtmelController;
    connect(link, SIGNAL(updateBattStatus(int,int)), this, SLOT(updateBattStatus(int,int)));
    connect(link, SIGNAL(updateFWVersion(int)), this, SLOT(updateBtnBrdFWVer(int)));
    connect(link, SIGNAL(updateHardkey(int)), mDBusHandler, SLOT(updateHardkey(int)));
    connect(link, SIGNAL(updateAtmelFW(QString)), this, SLOT(updateAtmelFW(QString)));
    connect(this, SIGNAL(retryAtmelFW(QString)), this, SLOT(updateAtmelFW(QString)));
    connect(link, SIGNAL(startShutdownProcess(int,DK_TYPES::eAppStatus)), this,
            SLOT(startShutdownProcess(int,DK_TYPES::eAppStatus)));
    connect(mHMIHandler->mChargeMonitor, SIGNAL(chargeStatus(bool)), this, SLOT(updateChargeStatus(bool)));
    connect(link, SIGNAL(chargeStatus(bool)), this, SLOT(updateChargeStatus(bool)));
    connect(link, SIGNAL(updateLEDLevel(int)), this, SLOT(updateLEDLevel(int)));
    connect(link, SIGNAL(zoomAction(int,double)), this, SLOT(handleZoomAction(int,double)));
    connect(link, SIGNAL(setMicEnabled(bool)), this, SLOT(setMicEnabled(bool)));

    connect(link, SIGNAL(takePicture(QString)), mPipeline, SLOT(processTakePicture(QString)));
    connect(link, SIGNAL(videoCapture()), mPipeline, SLOT(processVideoCapture()));

    ButtonHandler *keys = mHMIHandler->mButtonHandler;
    connect(keys, SIGNAL(takePicture(QString)), mPipeline, SLOT(processTakePicture(QString)));
    connect(keys, SIGNAL(videoCapture()), mPipeline, SLOT(processVideoCapture()));
    connect(keys, SIGNAL(captureAction(int)), this, SLOT(handleCaptureAction(int)));
    connect(keys, SIGNAL(ledAction(int,int)), this, SLOT(handleLEDAction(int,int)));
    connect(keys, SIGNAL(zoomAction(int,double)), this, SLOT(handleZoomAction(int,double)));
    connect(keys, SIGNAL(imagerAction(int,int)), this, SLOT(handleImagerAction(int,int)));
}

void DravikMain::isRTSPClientConnected(bool connected)
{
    if (connected) {
        qDebug() << "rtsp has some clients connected";
        emit sendWifiEvent(WIFI::WIFI_EVENT_APP_CONNECTED);
    } else {
        qDebug() << "there are 0 clients connected";
        emit sendWifiEvent(WIFI::WIFI_EVENT_APP_DISCONNECTED);
        emit stopBarcode();
    }
    emit sendRTSPClientsStatus(connected);
}

void DravikMain::handleSystemReboot()
{
    qCritical() << "!!!!!!!!!!! Rebooting the Unit NOW !!!!!!!!!!!";
    restartUnit(0);
}

void DravikMain::restartUnit(int msec, std::function<void()> onFailure)
{
    emit sendRestartNotice();
    QTimer::singleShot(msec, this, [onFailure] {
        const ValdProcess::tResult reboot = ValdProcess::run(
                QStringLiteral("sh"), { QStringLiteral("-c"), QStringLiteral("sync && sync && reboot") }, -1);
        if (reboot.ok())
            return;
        qCritical() << "reboot failed, exit code" << reboot.exitCode;
        if (onFailure)
            onFailure();
    });
}

// Each request (battery poll, key, bus) runs the whole sequence with its own
// reason and timer; the unit goes down when the first timer expires.
void DravikMain::startShutdownProcess(int timeoutMSec, DK_TYPES::eAppStatus reason)
{
    publishAppStatus(reason);
    emit logProjectData();
    qDebug("Shutting down due to reason %s", qPrintable(DK_TYPES::appStatusText(reason)));
    // The running recording gets a complete file before the sync.
    endRecording();
    if (!ValdProcess::run(QStringLiteral("sync"), QStringList(), -1).started)
        qWarning("Could not perform file system sync on shutdown");
    setStatusLED(DK_TYPES::LED_STATUS_SHUTDOWN);
    if (!lampyrProject())
        handleDisconnectFromInfra();
    mShutdownTimer = new QTimer(this);
    mShutdownTimer->setSingleShot(true);
    connect(mShutdownTimer, &QTimer::timeout, this, &DravikMain::shutdownTimerExp);
    mShutdownTimer->start(timeoutMSec == -1 ? SHUTDOWN_DEFAULT_MSEC : timeoutMSec);
    mImagerHandler->devMonitor()->quit();
    mDBusHandler->blankScreen(true);
}

void DravikMain::endRecording()
{
    mPipeline->endRecording();
}

void DravikMain::shutdownTimerExp()
{
    if (QTimer *fired = qobject_cast<QTimer *>(sender())) {
        fired->deleteLater();
        if (fired == mShutdownTimer)
            mShutdownTimer = nullptr;
    }
    powerOff();
}

// Every shutdown timer ends here. A power-off that was accepted is asked
// once: a timer that fires after it (one per request while a drained pack is
// polled) would otherwise block the main loop in another sync and power-off
// each. One that failed is asked again by the next timer.
void DravikMain::powerOff()
{
    if (mbPowerOffAsked)
        return;
    qCritical() << "!!!!!!!!!!! Shutdown the Unit NOW !!!!!!!!!!!";
    mbPowerOffAsked = ValdProcess::run(QStringLiteral("sh"),
                                       { QStringLiteral("-c"), QStringLiteral("sync && sync && poweroff -n -f") }, -1)
                              .ok();
    if (!mbPowerOffAsked)
        qCritical() << "power-off failed";
}

void DravikMain::handleGstAction(int request, const QString &arg)
{
    mPipeline->processDbusRequest(request, arg);
    mProjectMain->updateGstAction(request, arg);
}

void DravikMain::handleSetDataLogging(bool isEnabled)
{
    mPersistence->setDataLoggingEnabled(isEnabled);
    mProjectMain->updateDataLoggingEnabled(isEnabled);
}

// The same road as every other way back to the hotspot (setHotspot): it
// leaves a joined network first, so the address announcement of that network
// stops with it.
void DravikMain::handleSwitchToHotspot()
{
    emit stopWifi();
    emit setHotspot();
}

void DravikMain::handleSwitchHotspotOff()
{
    emit disableHotspot();
    emit startWLAN();
    mDBusHandler->updateConnectedSsid(mWifiController->ssid(), DK_TYPES::WIFI_CONNECTED);
    isRTSPClientConnected(false);
}

void DravikMain::handleDisconnectFromInfra()
{
    mPersistence->setLastKnownSSID(QString());
    emit disconnectFromInfra();
}

void DravikMain::handleWifiState(DK_TYPES::eLEDErrorCodes code)
{
    mDBusHandler->updateConnectedSsid(code == DK_TYPES::WIFI_CONNECTED ? mWifiSsid : QString(), code);
    // The flash runs on the link's own timer; the main loop goes on meanwhile.
    if (code == DK_TYPES::WIFI_FLASH_STATUS_LED)
        mHMIHandler->mAtmelController->ledFlash(ATMEL_CTRL::Red, 7);
}

void DravikMain::connectedToInfra(QString ssid, QString ip, QString mac)
{
    mWifiSsid = ssid;
    emit startIpBroadcast(ip, mac);
    qCritical() << LINE_36;
    qCritical() << "connected infrastructure WIFI" << ssid << ip;
    qCritical() << LINE_36;
    mDBusHandler->updateConnectedSsid(ssid, DK_TYPES::WIFI_CONNECTED);
    if (ssid.isEmpty())
        isRTSPClientConnected(false);
}

void DravikMain::disconnectedInfra()
{
    qCritical() << LINE_36;
    qCritical() << "disconnected infrastructure WIFI";
    qCritical() << LINE_36;
    emit stopIpBroadcast();
    mDBusHandler->updateConnectedSsid(QString(), DK_TYPES::WIFI_ERR_DISCONNECTED);
    isRTSPClientConnected(false);
}

void DravikMain::updateWifiStats(DK_TYPES::tInfraWifiInfo info)
{
    emit mqttUpdateWifiStats(info);
}

void DravikMain::setWifiMode(int mode)
{
    mPersistence->setWifiMode(mode);
    emit notifyWifiMode(mode);
}

void DravikMain::setWifiSsid(QString ssid, bool dbUpdate)
{
    mWifiSsid = ssid;
    if (dbUpdate)
        mPersistence->setLastKnownSSID(ssid);
    emit notifyWifiSsid(ssid);
}

void DravikMain::connectToInfra(const QString &ssid, const QString &pw)
{
    qDebug() << "Attempting To Connect To Infra";
    emit connect2WLAN(ssid, pw);
}

void DravikMain::resetLastKnownSsid()
{
    mPersistence->resetLastKnownSSID();
    emit setSSID(mPersistence->getLastKnownSSID());
}

void DravikMain::setLastKnownSSID(const QString &ssid, const QString &passphrase)
{
    // What the Wi-Fi controller would refuse for its file is not kept either.
    if (!WifiCredentialCheck::isValidSsid(ssid) || !WifiCredentialCheck::isValidPassphrase(passphrase)) {
        qWarning() << "last known network refused: name or pass phrase not accepted; nothing stored";
        return;
    }
    // Only the name is kept; the pass phrase goes to the Wi-Fi controller alone.
    mPersistence->setLastKnownSSID(ssid);
    mWifiSsid = ssid;
    emit setNetworkSSID(ssid);
    emit updateWPASupp(ssid, passphrase);
}

void DravikMain::updateQRCode(ValdQRCode &qrcode)
{
    emit processQRCode(qrcode);
}

void DravikMain::updateInternetStatus(bool connected)
{
    emit wlanSSIDCheck();
    emit processInternetStatus(connected);
}

void DravikMain::updateMediaCapture(const QString &path)
{
    emit processMediaCaptured(path);
}

void DravikMain::startShutdownProcess(int timeoutMSec)
{
    startShutdownProcess(timeoutMSec, DK_TYPES::APP_STATUS_GENERIC_SHUTDOWN);
}

void DravikMain::startShutdownProcess()
{
    startShutdownProcess(-1, DK_TYPES::APP_STATUS_GENERIC_SHUTDOWN);
}

void DravikMain::startMSDCMonitor()
{
    mMSDCThread = new QThread;
    mMSDCMonitor->moveToThread(mMSDCThread);
    connect(mMSDCMonitor, SIGNAL(msdcConnected(bool)), this, SLOT(msdcConnected(bool)));
    connect(mMSDCThread, SIGNAL(started()), mMSDCMonitor, SLOT(start()));
    connect(mMSDCThread, SIGNAL(finished()), mMSDCMonitor, SLOT(deleteLater()));
    mMSDCThread->start(QThread::LowPriority);
}

void DravikMain::handleCurrentTemp(int temp, DK_TYPES::eTEMP_STATUS status)
{
    mProjectMain->updateCurrentTemp(temp, status);
}

void DravikMain::updateLEDLevel(int lvl)
{
    mDBusHandler->updateLedLevel(lvl);
    emit mqttUpdateLedLevel(lvl);
    mProjectMain->updateLEDLevel(lvl);
}

void DravikMain::msdcConnected(bool isConnected)
{
    mDBusHandler->updateMSDCStatus(isConnected);
    if (isConnected)
        return;
    // Gives the USB port back its device role once the computer has gone.
    const ValdProcess::tResult r = ValdProcess::run(QStringLiteral("/mnt/appdata/restartUSB.sh"));
    if (!r.ok())
        qWarning() << "restartUSB.sh failed, exit code" << r.exitCode;
}

namespace {

double readThermalZone(const QString &unitPath)
{
    QFile f(SysEnv::path(unitPath));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qWarning() << "could not open " << unitPath;
        return 0.0;
    }
    QByteArray text = f.readAll();
    const int nul = text.indexOf('\0');
    if (nul >= 0)
        text.truncate(nul);
    text.replace('\n', QByteArray());
    // Millidegrees Celsius; text that is no number reads as 0.
    return text.toDouble() / 1000.0;
}

}

double DravikMain::getCpuTemperature()
{
    return readThermalZone(QStringLiteral("/sys/devices/virtual/thermal/thermal_zone0/temp"));
}

double DravikMain::getGpuTemperature()
{
    return readThermalZone(QStringLiteral("/sys/devices/virtual/thermal/thermal_zone1/temp"));
}

// ---- Wi-Fi ----

void DravikMain::initWifi()
{
    qRegisterMetaType<DK_TYPES::eLEDErrorCodes>("DK_TYPES::eLEDErrorCodes");
    qRegisterMetaType<DK_TYPES::eLEDStatus>("DK_TYPES::eLEDStatus");
    wifiController *wifi = mWifiController;
    wifi->setHostApdSSID();
    wifi->setMemberVars(static_cast<DK_TYPES::eWIFIMode>(mPersistence->getWifiMode()),
                        mPersistence->getLastKnownSSID());

    mWifiThread = new QThread;
    mWifiThread->setObjectName(QStringLiteral("wifi"));
    wifi->moveToThread(mWifiThread);
    connect(mWifiThread, &QThread::started, wifi, &wifiController::init);
    // The destructor still deletes the controller right after its thread;
    // that removes this pending deletion with it.
    connect(mWifiThread, &QObject::destroyed, wifi, &QObject::deleteLater);

    // Requests: queued calls, carried out one at a time in the Wi-Fi thread.
    const Qt::ConnectionType queued = Qt::QueuedConnection;
    connect(this, &DravikMain::setHostApdSSID, wifi, &wifiBaseClass::setHostApdSSID, queued);
    connect(this, &DravikMain::setHotspot, wifi, &wifiBaseClass::setHotspot, queued);
    connect(this, &DravikMain::setSSID, wifi, &wifiBaseClass::setSSID, queued);
    connect(this, &DravikMain::disableHotspot, wifi, &wifiController::disableHotspot, queued);
    connect(this, &DravikMain::startWLAN, wifi, &wifiController::startWLAN, queued);
    connect(this, &DravikMain::connect2WLAN, wifi, &wifiController::connect2WLAN, queued);
    connect(this, &DravikMain::stopWifi, wifi, &wifiBaseClass::stopWifi, queued);
    connect(this, &DravikMain::enableHotspot, wifi, &wifiController::enableHotspot, queued);
    connect(this, &DravikMain::disconnectFromInfra, wifi, &wifiController::disconnectFromInfra, queued);
    connect(this, &DravikMain::setNetworkSSID, wifi, &wifiController::setNetworkSSID, queued);
    connect(this, &DravikMain::updateWPASupp, wifi, &wifiController::updateWPASupp, queued);
    connect(this, &DravikMain::wlanSSIDCheck, wifi, &wifiController::wlanSSIDCheck, queued);
    connect(this, &DravikMain::sendWifiEvent, wifi,
            [wifi](int event) { emit wifi->sendWifiEvent(WIFI::eWIFI_CONN_EVENT(event)); }, queued);

    // Reports: queued back into the main thread.
    connect(wifi, &wifiBaseClass::sendWifiState, this, &DravikMain::handleWifiState, queued);
    connect(wifi, &wifiBaseClass::setStatusLED, this, &DravikMain::setStatusLED, queued);
    connect(wifi, &wifiBaseClass::connectedToInfra, this, &DravikMain::connectedToInfra, queued);
    connect(wifi, &wifiBaseClass::disconnectedInfra, this, &DravikMain::disconnectedInfra, queued);
    connect(wifi, &wifiController::setWifiMode, this, &DravikMain::setWifiMode, queued);
    connect(wifi, &wifiController::setWifiSsid, this, &DravikMain::setWifiSsid, queued);

    mWifiThread->start(QThread::HighestPriority);
}

// ---- address announcement, link and internet monitors ----

void DravikMain::connectIpBroadcast()
{
    UdpBroadcaster *udp = mUdpBroadcaster;
    connect(this, &DravikMain::startIpBroadcast, udp, &UdpBroadcaster::startIpBroadcast);
    connect(this, &DravikMain::stopIpBroadcast, udp, &UdpBroadcaster::stopIpBroadcast);
    connect(this, &DravikMain::pauseIpBroadcast, udp, &UdpBroadcaster::stopIpBroadcast);
    connect(this, &DravikMain::resumeIpBroadcast, udp,
            [this, udp] { udp->startIpBroadcast(mWifiController->readIPAddress(), mWifiController->readMacAddress()); });
}

void DravikMain::startWifiInfoMonitor()
{
    connect(WifiInfoMonitor::getInstance(), &WifiInfoMonitor::updateInfraSSID, this, &DravikMain::updateWifiStats,
            Qt::QueuedConnection);
    WifiInfoMonitor::getInstance()->init();
}

void DravikMain::startInternetCheck()
{
    mInternetCheck = new InternetCheck;
    mInternetThread = new QThread;
    mInternetThread->setObjectName(QStringLiteral("internet"));
    mInternetCheck->moveToThread(mInternetThread);
    connect(mInternetCheck, &InternetCheck::internetConnected, this, &DravikMain::updateInternetStatus,
            Qt::QueuedConnection);
    connect(mInternetThread, &QThread::started, mInternetCheck, &InternetCheck::start);
    connect(mInternetThread, &QThread::finished, mInternetCheck, &QObject::deleteLater);
    mInternetThread->start(QThread::InheritPriority);
}

void DravikMain::stopNetworkMonitors()
{
    WifiInfoMonitor::shutdown();
    if (mInternetThread) {
        // The check deletes itself as its thread ends.
        mInternetCheck->stop();
        mInternetThread->quit();
        mInternetThread->wait();
        delete mInternetThread;
        mInternetThread = nullptr;
        mInternetCheck = nullptr;
    }
}

// ---- Bluetooth ----

void DravikMain::connectBluetooth()
{
    BluetoothHandler *bt = mBluetooth;
    connect(mDBusHandler, &DBusHandler::handleBtDeviceStartDiscoveryRequest, bt,
            &BluetoothHandler::startBluetoothDiscovery);
    connect(mDBusHandler, &DBusHandler::handleBtDeviceConnectRequest, bt, &BluetoothHandler::pairBluetoothDevice);
    connect(mDBusHandler, &DBusHandler::handleBtDeviceDisconnectDeviceRequest, bt,
            &BluetoothHandler::disconnectBluetoothDevice);
    connect(bt, &BluetoothHandler::bluetoothFinishedScanning, this, &DravikMain::updateBluetoothFoundDevices);
    connect(bt, &BluetoothHandler::bluetoothConnectionStatus, this, &DravikMain::updateBtDeviceConnectionStatus);
    mPipeline->setBluetoothSourceLookup(
            [bt] { return bt->connectedDevices().isEmpty() ? QString() : bt->getBluetoothSrc(); });
}

// ---- device MQTT interface ----

void DravikMain::initMqtt()
{
    MQTTHandler *m = mMqttHandler;
    connect(this, &DravikMain::mqttUpdateDeviceStatus, m,
            [m](int code) { m->update_device_status(static_cast<VALD_MQTT::eDEVICE_STATUS>(code)); });
    connect(this, &DravikMain::mqttDeleteCreateFile, m, &MQTTData::deleteCreateFile);
    connect(this, &DravikMain::mqttUpdateBattLevel, m, &MQTTHandler::updateBattLevel);
    connect(this, &DravikMain::mqttUpdateBattCharging, m, &MQTTHandler::updateBattCharging);
    connect(this, &DravikMain::mqttUpdateBtnBrdVers, m, &MQTTHandler::updateBtnBrdVers);
    connect(this, &DravikMain::mqttUpdateRqHostCapture, m, &MQTTHandler::updateRqHostCapture);
    connect(this, &DravikMain::mqttUpdateMediaStatus, m, &MQTTHandler::updateMediaStatus);
    connect(this, &DravikMain::mqttUpdateImagerUIUAngle, m, &MQTTBase::update_imager_UIU_angle);
    connect(this, &DravikMain::mqttUpdateImagerCameraStatus, m, &MQTTBase::update_imager_camera_status);
    connect(this, &DravikMain::mqttUpdateImagerCameraNCams, m, &MQTTBase::update_imager_camera_ncams);
    connect(this, &DravikMain::mqttUpdateWifiStats, m, &MQTTBase::updateWifiStats);
    connect(this, &DravikMain::mqttUpdateLedLevel, m, &MQTTData::updateLedLevel);
    connect(this, &DravikMain::mqttUpdateZoomLevel, m, &MQTTData::updateZoomLevel);
    connect(this, &DravikMain::mqttUpdateUIUEnabled, m, &MQTTData::updateUIUEnabled);
    connect(this, &DravikMain::mqttUpdateDateTime, m, &MQTTData::updateDateTime);

    connect(m, SIGNAL(startShutdownProcess(int,DK_TYPES::eAppStatus)), this,
            SLOT(startShutdownProcess(int,DK_TYPES::eAppStatus)));
    connect(m, SIGNAL(ledAction(int,int)), this, SLOT(handleLEDAction(int,int)));
    connect(m, SIGNAL(zoomAction(int,double)), this, SLOT(handleZoomAction(int,double)));
    connect(m, SIGNAL(imagerAction(int,int)), this, SLOT(handleImagerAction(int,int)));
    connect(m, SIGNAL(UIUAction(int,bool)), this, SLOT(handleUIUAction(int,bool)));
    connect(m, SIGNAL(hdmiStatus(QString)), this, SLOT(handleHDMIStatus(QString)));
    connect(m, SIGNAL(updateLinuxFW(QString)), this, SLOT(updateLinuxFW(QString)));
    connect(m, &MQTTHandler::deleteFile, this, &DravikMain::handleDeleteFile);
    connectMqttRequests();

    const tStorage storage = readStorageLocations();
    m->init(!storage.mmcLocation.isEmpty(), !storage.sdLocation.isEmpty(), !storage.usbLocation.isEmpty());
}

// The device MQTT requests that go to the Wi-Fi thread and to the update road.
void DravikMain::connectMqttRequests()
{
    MQTTHandler *m = mMqttHandler;
    wifiController *wifi = mWifiController;
    const Qt::ConnectionType queued = Qt::QueuedConnection;
    connect(m, &MQTTHandler::setSSID, wifi, &wifiBaseClass::setSSID, queued);
    connect(m, &MQTTHandler::setPassphrase, wifi, &wifiBaseClass::setPassphrase, queued);
    connect(m, &MQTTHandler::setHotspot, wifi, &wifiBaseClass::setHotspot, queued);
    connect(m, &MQTTHandler::stopWifi, wifi, &wifiBaseClass::stopWifi, queued);

    OtaUpdateHandler *ota = mProjectMain->otaUpdateHandler();
    ota->connectUpgradeEvents(m);
    m->setInstallGate([ota] { return ota->isInstallAllowed(); });
}

// ---- cloud ----

void DravikMain::initAethra()
{
    AethraBase *cloud = mAethra;
    connect(this, &DravikMain::processQRCode, cloud, &AethraBase::processQRCode);
    connect(this, &DravikMain::processInternetStatus, cloud, &AethraBase::processInternetStatus);
    connect(this, &DravikMain::processMediaCaptured, cloud, &AethraBase::processMediaCaptured);
    connect(this, &DravikMain::updateCloudCharging, cloud, &AethraBase::updateChargeStatus);

    const tStorage storage = readStorageLocations();
    cloud->setStorageLocations({ storage.sdLocation, storage.mmcLocation, storage.usbLocation });
    cloud->init(mWifiController->readMacAddress());

    DBusHandler *d = mDBusHandler;
    connect(d, SIGNAL(updateQRCode(ValdQRCode&)), this, SLOT(updateQRCode(ValdQRCode&)));
    connect(d, SIGNAL(updateInternetStatus(bool)), this, SLOT(updateInternetStatus(bool)));
    connect(d, SIGNAL(updateMediaCapture(QString)), this, SLOT(updateMediaCapture(QString)));
    connect(mPipeline, &ValdPipelineBase::pictureCreated, this, &DravikMain::updateMediaCapture);
    connect(mPipeline, &ValdPipelineBase::videoCreated, this, &DravikMain::updateMediaCapture);
    connect(mPipeline, &ValdPipelineBase::updateGstStatus, d, &DBusHandler::updateGstStatus);
    connect(cloud, &AethraBase::updateLinuxFW, this, &DravikMain::updateLinuxFW);
    startInternetCheck();
}
