#include "ProjectMain.h"
#include "CmdOptions.h"
#include "DBusHandler.h"
#include "DataLogger.h"
#include "DravikMain.h"
#include "HDMIMonitor.h"
#include "ImagerHandler.h"
#include "OtaUpdateHandler.h"
#include "Persistence.h"
#include "SysEnv.h"
#include "TempSensorMonitor.h"
#include "UIUController.h"

ProjectMain::ProjectMain(DravikMain &main)
    : QObject(nullptr)
    , mMain(main)
    , mDataLogger(new DataLogger(SysEnv::path(QString::fromLatin1(DATA_LOG_PATH))))
    , mEngInfo(new DK_TYPES::tMorvEngInfo)
{
    mHDMIMonitor = new HDMIMonitor(main);
    mOtaUpdateHandler = new OtaUpdateHandler(main);
}

ProjectMain::~ProjectMain()
{
    delete mOtaUpdateHandler;
    delete mHDMIMonitor;
    delete mDataLogger;
    delete mEngInfo;
}

void ProjectMain::init()
{
    connect(mMain.dbusHandler(), SIGNAL(handleRequestEngineeringInfo()), this, SLOT(handleRequestEngineeringInfo()));
    connect(this, SIGNAL(currentTemp(int,DK_TYPES::eTEMP_STATUS)), mMain.dbusHandler(),
            SLOT(updateCurrentTemp(int,DK_TYPES::eTEMP_STATUS)));
    connect(mDataLogger, SIGNAL(requestDataPacket()), this, SLOT(logProjectData()));
    connect(&mMain, SIGNAL(logProjectData()), this, SLOT(logProjectData()));
    connect(&mMain, SIGNAL(handleHdmiStatus(QString)), this, SLOT(handleHDMIStatus(QString)));
    connect(&mMain, SIGNAL(sendFWUpdateStatus(bool)), mMain.dbusHandler(), SLOT(updateFWStatus(bool)));

    const bool enabled = mMain.persistence()->getIsDataLoggingEnabled() || CmdOptions::mLogFuelGaugeData;
    mDataLogger->init(mEngInfo, enabled);
}

void ProjectMain::compileProjectData()
{
    ImagerHandler *imager = mMain.imagerHandler();
    mEngInfo->reelTemp = imager->tempMonitor()->lastTemperature();
    mEngInfo->appStatus = DK_TYPES::appStatusText(mMain.appStatus());
    mEngInfo->powerCycles = mMain.persistence()->getPowerCycleCount();
    mEngInfo->runTimeSec = mMain.persistence()->getTotalRuntime();
    mEngInfo->cpuTemp = mMain.getCpuTemperature();
    mEngInfo->gpuTemp = mMain.getGpuTemperature();
    // No camera module node is known to this build.
    mEngInfo->videoNode = QString();
    mEngInfo->tempSensorPresent = imager->tempMonitor()->getIsTempSensorOk();
    mEngInfo->uiuPresent = imager->uiuController()->getIsUIUControllerOk();
    mEngInfo->dataLogging = mDataLogger->isLogging();
}

void ProjectMain::updateBattLevel(int adc, int percent)
{
    mEngInfo->battAdc = adc;
    mEngInfo->battPercent = percent;
}

void ProjectMain::updateCurrentTemp(int temp, DK_TYPES::eTEMP_STATUS status)
{
    // The measured value goes out with the status, so that the user sees
    // the camera's temperature and not a placeholder.
    mCurrentTemp = temp;
    updateCurrentTempStatus(status);
}

void ProjectMain::updateCurrentTempStatus(DK_TYPES::eTEMP_STATUS status)
{
    mCurrentTempStatus = status;
    emit currentTemp(mCurrentTemp, status);
}

void ProjectMain::updateDataLoggingEnabled(bool enabled)
{
    if (enabled)
        mDataLogger->start();
    else
        mDataLogger->stop();
}

void ProjectMain::handleRequestEngineeringInfo()
{
    compileProjectData();
    mMain.dbusHandler()->updateEngineeringInfo(DK_TYPES::engInfoText(*mEngInfo));
}

void ProjectMain::logProjectData()
{
    compileProjectData();
    mDataLogger->logData(mEngInfo);
}

void ProjectMain::handleHDMIStatus(QString status)
{
    mHDMIMonitor->handleHDMIStatus(status);
}

void ProjectMain::updateRollAngle(int angle)
{
    mHDMIMonitor->updateUiUAngle(angle);
}

void ProjectMain::updateZoomLevel(double zoom)
{
    mHDMIMonitor->updateZoomLevel(zoom);
}

void ProjectMain::updateUIUStatus(bool enabled)
{
    Q_UNUSED(enabled)
    mHDMIMonitor->updateZoomLevel(mMain.zoomLevel());
}
