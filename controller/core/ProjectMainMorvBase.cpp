#include "ProjectMainMorvBase.h"
#include "CmdOptions.h"
#include "DBusHandler.h"
#include "DataLogger.h"
#include "DeviceHandler.h"
#include "DevMonitor.h"
#include "DravikMain.h"
#include "HDMIMonitor.h"
#include "HMIHandler.h"
#include "ImagerHandler.h"
#include "Persistence.h"
#include "SysEnv.h"
#include "TempSensorMonitor.h"
#include "UIUController.h"
#include "ValdPipeline.h"
#include "atmelController.h"
#include "valdSonakControllerDbus.h"

#include <QThread>

namespace {
// gstRequest codes of the video time stamp.
constexpr int GST_TIME_STAMP_ON = 9;
constexpr int GST_TIME_STAMP_OFF = 10;
}

ProjectMainMorvBase::ProjectMainMorvBase(DravikMain &main)
    : ProjectMainBase(main)
    , mDeviceHandler(new DeviceHandler(main))
    , mDataLogger(new DataLogger(SysEnv::path(QString::fromLatin1(DATA_LOG_PATH))))
    , mHDMIMonitor(new HDMIMonitor(main))
    , mEngInfo(new DK_TYPES::tMorvEngInfo)
{
    qRegisterMetaType<DK_TYPES::eHARDWARE_REVISION>("DK_TYPES::eHARDWARE_REVISION");
}

ProjectMainMorvBase::~ProjectMainMorvBase()
{
    if (mDeviceThread) {
        mDeviceThread->quit();
        mDeviceThread->wait();
        delete mDeviceThread;
    }
    delete mDeviceHandler;
    delete mHDMIMonitor;
    delete mDataLogger;
    delete mEngInfo;
}

void ProjectMainMorvBase::init()
{
    qRegisterMetaType<DK_TYPES::eREEL_FREQUENCY>("DK_TYPES::eREEL_FREQUENCY");
    connect(&mMain, SIGNAL(handleHdmiStatus(QString)), this, SLOT(handleHDMIStatus(QString)));
    connectAccessoryHandler();
    startAccessoryThread();

    DBusHandler *dbus = mMain.dbusHandler();
    connect(dbus, SIGNAL(handleRequestEngineeringInfo()), this, SLOT(handleRequestEngineeringInfo()));
    connect(this, SIGNAL(currentTemp(int,DK_TYPES::eTEMP_STATUS)), dbus,
            SLOT(updateCurrentTemp(int,DK_TYPES::eTEMP_STATUS)));
    connect(dbus, SIGNAL(handleSetExposureValue(int)), this, SLOT(updateExposureValue(int)));
    connect(dbus, SIGNAL(handleSetManualExposureStatus(bool)), this, SLOT(updateExposureStatus(bool)));
    connect(&mMain, SIGNAL(sendRTSPClientsStatus(bool)), dbus, SLOT(updateRTSPClientsStatus(bool)));

    connect(mDataLogger, SIGNAL(requestDataPacket()), this, SLOT(logProjectData()));
    connect(&mMain, SIGNAL(logProjectData()), this, SLOT(logProjectData()));
    const bool enabled = mMain.persistence()->getIsDataLoggingEnabled() || CmdOptions::mLogFuelGaugeData;
    mDataLogger->init(mEngInfo, enabled);

    morvInit();
}

void ProjectMainMorvBase::connectAccessoryHandler()
{
    DeviceHandler *dev = mDeviceHandler;
    connect(mMain.imagerHandler()->devMonitor(), SIGNAL(devConnect(VideoNamespace::VideoNodeList)), dev,
            SLOT(handleUsbConnectionStatus(VideoNamespace::VideoNodeList)));
    valdSonakControllerDbus *locator = mMain.dbusHandler()->sonakController();
    connect(locator, SIGNAL(sonakUpdatePresent(bool)), dev, SLOT(handleSonakConnectionStatus(bool)));
    connect(dev, SIGNAL(updateImager(DK_TYPES::tDBusImagerData)), mMain.dbusHandler(),
            SLOT(updateImager(DK_TYPES::tDBusImagerData)));
    connect(dev, SIGNAL(requestPlaySonak(bool)), locator, SLOT(requestSonakPlay(bool)));
    connect(dev, SIGNAL(enableReelDin9Video(bool)), mMain.videoPipeline(), SLOT(enableReelDin9Video(bool)));
}

void ProjectMainMorvBase::startAccessoryThread()
{
    mDeviceThread = new QThread;
    mDeviceThread->setObjectName(QStringLiteral("deviceHandler"));
    mDeviceHandler->moveToThread(mDeviceThread);
    connect(mDeviceThread, SIGNAL(started()), mDeviceHandler, SLOT(start()));
    mDeviceThread->start(QThread::LowPriority);
}

bool ProjectMainMorvBase::isReelLinkUp() const
{
    const int wifi = reelWifiState();
    return reelDin9Link() == 1 || wifi == REEL_WIFI_CONNECTED || wifi == REEL_WIFI_MQTT_CONNECTED;
}

void ProjectMainMorvBase::updateLEDLevel(int level)
{
    emit requestSetReelLedLevel(level);
}

double ProjectMainMorvBase::hdmiZoomLevel(bool upIsUp, double level) const
{
    // With Up-Is-Up the picture is scaled: the HDMI output shows what the
    // pipeline was last given.
    return upIsUp ? mMain.videoPipeline()->zoomLevel() : level;
}

void ProjectMainMorvBase::updateZoomLevel(double level)
{
    mHDMIMonitor->updateZoomLevel(hdmiZoomLevel(mMain.isUIUEnabled(), level));
    emit requestSetReelZoomLevel(level);
}

void ProjectMainMorvBase::updateBattLevel(int adc, int percent)
{
    mEngInfo->battAdc = adc;
    mEngInfo->battPercent = percent;
}

void ProjectMainMorvBase::updateUIUStatus(bool enabled)
{
    mHDMIMonitor->updateZoomLevel(hdmiZoomLevel(enabled, mMain.zoomLevel()));
    emit requestSetReelUiU(enabled);
}

void ProjectMainMorvBase::updateRollAngle(int angle)
{
    mHDMIMonitor->updateUiUAngle(angle);
}

void ProjectMainMorvBase::updateCurrentTemp(int temp, DK_TYPES::eTEMP_STATUS status)
{
    // Over temperature pauses the live picture until the camera has cooled.
    const DK_TYPES::eTEMP_STATUS stored = currentTempStatus();
    if (status == DK_TYPES::TEMP_OVER_TEMPERATURE && stored == DK_TYPES::TEMP_NORMAL) {
        storeTempStatus(status);
        mMain.videoPipeline()->setPipelinePaused();
    } else if (status == DK_TYPES::TEMP_NORMAL && stored == DK_TYPES::TEMP_OVER_TEMPERATURE) {
        storeTempStatus(status);
        mMain.videoPipeline()->setPipelinePlaying();
    }
    // The measured value goes out with the status, so that the user sees the
    // camera's temperature and not a placeholder.
    storeTemperature(temp);
    updateCurrentTempStatus(status);
}

void ProjectMainMorvBase::updateAppStatus(DK_TYPES::eAppStatus status)
{
    switch (status) {
    case DK_TYPES::APP_STATUS_GENERIC_SHUTDOWN:
    case DK_TYPES::APP_STATUS_SHUTDOWN_LOW_EXT_BATT:
    case DK_TYPES::APP_STATUS_SHUTDOWN_LOW_INT_BATT:
    case DK_TYPES::APP_STATUS_SHUTDOWN_BATT_TEMP:
    case DK_TYPES::APP_STATUS_SHUTDOWN_BUTTON_PRESS:
    case DK_TYPES::APP_STATUS_SHUTDOWN_AUTO_OFF:
        emit requestSetReelShutdown(status);
        break;
    default:
        break;
    }
}

QString ProjectMainMorvBase::reelDateTimeText(const CLOCK::tDateTime &dateTime)
{
    QString dateFmt = QStringLiteral("dd/MM/yy");
    if (dateTime.dateFmt == CLOCK::DATE_FMT_MONTH_FIRST)
        dateFmt = QStringLiteral("MM/dd/yy");
    else if (dateTime.dateFmt == CLOCK::DATE_FMT_YEAR_FIRST)
        dateFmt = QStringLiteral("yyyy/MM/dd");
    const QString timeFmt =
            dateTime.timeFmt == CLOCK::TIME_FMT_24H ? QStringLiteral("hh:mm:ss") : QStringLiteral("hh:mm:ss A");
    const QString text = dateTime.dateTime.date().toString(dateFmt) + QLatin1Char(' ')
            + dateTime.dateTime.time().toString(timeFmt);
    return QString(text).replace(QLatin1Char('/'), QLatin1Char('-'));
}

void ProjectMainMorvBase::updateDateTime(CLOCK::tDateTime dateTime)
{
    emit requestSetReelDateTime(reelDateTimeText(dateTime));
}

void ProjectMainMorvBase::updateGstAction(int request, QString arg)
{
    Q_UNUSED(arg)
    if (request == GST_TIME_STAMP_ON)
        emit requestSetReelClockStatus(true);
    else if (request == GST_TIME_STAMP_OFF)
        emit requestSetReelClockStatus(false);
}

void ProjectMainMorvBase::updateDataLoggingEnabled(bool enabled)
{
    if (enabled)
        mDataLogger->start();
    else
        mDataLogger->stop();
}

void ProjectMainMorvBase::updateExposureValue(int value)
{
    if (isReelLinkUp())
        emit requestSetReelExposureValue(value);
    else
        mMain.handleSetExposureValue(value);
}

void ProjectMainMorvBase::updateExposureStatus(bool isEnabled)
{
    if (isReelLinkUp())
        emit requestSetReelExposureStatus(isEnabled);
    else
        mMain.handleSetManualExposureStatus(isEnabled);
}

void ProjectMainMorvBase::handleHDMIStatus(QString status)
{
    mHDMIMonitor->handleHDMIStatus(status);
}

void ProjectMainMorvBase::compileProjectData()
{
    ImagerHandler *imager = mMain.imagerHandler();
    atmelController *link = mMain.hmiHandler()->mAtmelController;
    mEngInfo->battAdc = link->batteryADC();
    mEngInfo->battPercent = link->batteryPercentage();
    mEngInfo->reelTemp = imager->tempMonitor()->lastTemperature();
    mEngInfo->appStatus = DK_TYPES::appStatusText(mMain.appStatus());
    mEngInfo->powerCycles = mMain.persistence()->getPowerCycleCount();
    mEngInfo->runTimeSec = mMain.persistence()->getTotalRuntime();
    mEngInfo->cpuTemp = mMain.getCpuTemperature();
    mEngInfo->gpuTemp = mMain.getGpuTemperature();
    mEngInfo->battTempAdc = link->batteryTempADC();
    mEngInfo->videoNode = mMain.videoPipeline()->videoNode();
    mEngInfo->tempSensorPresent = imager->tempMonitor()->getIsTempSensorOk();
    mEngInfo->uiuPresent = imager->uiuController()->getIsUIUControllerOk();
    mEngInfo->dataLogging = mDataLogger->isLogging();
}

void ProjectMainMorvBase::handleRequestEngineeringInfo()
{
    compileProjectData();
    mMain.dbusHandler()->updateEngineeringInfo(DK_TYPES::engInfoText(*mEngInfo));
    if (isReelLinkUp())
        emit requestGetReelEngineeringInfo();
}

void ProjectMainMorvBase::logProjectData()
{
    compileProjectData();
    mDataLogger->logData(mEngInfo);
}
