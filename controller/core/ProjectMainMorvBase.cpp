/*
 * Turns the events of the main object into requests for the reel, the HDMI monitor, the pipeline
 * and the data logger. The constructor only creates the handlers; init() connects them and starts
 * the worker threads. Hooks meant for the reel emit a request signal instead of calling
 * ReelHandler, while the reel's reports run straight from it to the D-Bus handler. One engineering
 * record, mEngInfo, is refilled from the live objects before it is shown or logged. The destructor
 * ends each thread before it deletes the worker that ran there.
 */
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
#include "OtaUpdateHandler.h"
#include "Persistence.h"
#include "RNDISMonitor.h"
#include "ReelHandler.h"
#include "ReelUpdater.h"
#include "SysEnv.h"
#include "TempSensorMonitor.h"
#include "UIUController.h"
#include "ValdPipeline.h"
#include "atmelController.h"
#include "valdSonakControllerDbus.h"
#include "wifiController.h"

#include <QThread>

namespace {
// gstRequest codes of the video time stamp.
constexpr int GST_TIME_STAMP_ON = 9;
constexpr int GST_TIME_STAMP_OFF = 10;
}

ProjectMainMorvBase::ProjectMainMorvBase(DravikMain &main)
    : ProjectMainBase(main)
    , mDeviceHandler(new DeviceHandler(main))
    , mReelHandler(new ReelHandler(main))
    , mRNDISMonitor(new RNDISMonitor)
    , mDataLogger(new DataLogger(SysEnv::path(QString::fromLatin1(DATA_LOG_PATH))))
    , mHDMIMonitor(new HDMIMonitor(main))
    , mOtaUpdateHandler(new OtaUpdateHandler(main))
    , mEngInfo(new DK_TYPES::tMorvEngInfo)
{
    // A signal that crosses threads is queued, and Qt can copy its arguments only when their type
    // is registered under the name used in the connection.
    qRegisterMetaType<DK_TYPES::eHARDWARE_REVISION>("DK_TYPES::eHARDWARE_REVISION");
}

// The thread pointers are still null if init() never ran, hence the two checks. A QThread must not
// be destroyed while it runs, and a worker must not be freed while one of its slots may still be
// executing, so the order is quit, wait, delete the thread, delete the worker.
ProjectMainMorvBase::~ProjectMainMorvBase()
{
    delete mOtaUpdateHandler;
    // The reel link first: its workers report into the handlers below.
    mRNDISMonitor->stop();
    if (mRNDISThread) {
        // quit() only ends the event loop and takes effect once a running slot has returned. That
        // is why stop() comes before it: wait() blocks without a time limit.
        mRNDISThread->quit();
        mRNDISThread->wait();
        delete mRNDISThread;
    }
    delete mRNDISMonitor;
    delete mReelHandler;
    if (mDeviceThread) {
        mDeviceThread->quit();
        mDeviceThread->wait();
        delete mDeviceThread;
    }
    delete mDeviceHandler;
    delete mHDMIMonitor;
    // The logger was given the record's address in init(), so it goes before the record does.
    delete mDataLogger;
    delete mEngInfo;
}

// Expects mMain to have its D-Bus, imager, HMI, pipeline and persistence objects already, as they
// are used without a check; only wifi() may be null. Must run only once: a second call would
// repeat the connections, so that slots run twice per signal, and would overwrite the thread
// pointers.
void ProjectMainMorvBase::init()
{
    qRegisterMetaType<DK_TYPES::eREEL_FREQUENCY>("DK_TYPES::eREEL_FREQUENCY");
    connect(&mMain, SIGNAL(handleHdmiStatus(QString)), this, SLOT(handleHDMIStatus(QString)));
    // Connected before the thread starts, so that no report sent from the worker's start() is
    // lost.
    connectAccessoryHandler();
    startAccessoryThread();

    DBusHandler *dbus = mMain.dbusHandler();
    connect(dbus, SIGNAL(handleRequestEngineeringInfo()), this, SLOT(handleRequestEngineeringInfo()));
    // The temperature slots of this object end in currentTemp, so this one connection carries
    // their updates to D-Bus.
    connect(this, SIGNAL(currentTemp(int,DK_TYPES::eTEMP_STATUS)), dbus,
            SLOT(updateCurrentTemp(int,DK_TYPES::eTEMP_STATUS)));
    connect(dbus, SIGNAL(handleSetExposureValue(int)), this, SLOT(updateExposureValue(int)));
    connect(dbus, SIGNAL(handleSetManualExposureStatus(bool)), this, SLOT(updateExposureStatus(bool)));
    connect(&mMain, SIGNAL(sendRTSPClientsStatus(bool)), dbus, SLOT(updateRTSPClientsStatus(bool)));
    initReel();

    // A request from the logger makes logProjectData() fill the record and hand it back through
    // logData(); mMain can trigger the same path.
    connect(mDataLogger, SIGNAL(requestDataPacket()), this, SLOT(logProjectData()));
    connect(&mMain, SIGNAL(logProjectData()), this, SLOT(logProjectData()));
    // Either source is enough: with the stored setting off and the command-line option on, enabled
    // is still true.
    const bool enabled = mMain.persistence()->getIsDataLoggingEnabled() || CmdOptions::mLogFuelGaugeData;
    mDataLogger->init(mEngInfo, enabled);

    // Comes last, so that the derived class finds the connections, threads and logger in place.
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
    // The wired-link state goes from the RNDIS monitor to the reel handler, connected in
    // connectReelRequests(), and from there to the accessory handler.
    connect(mReelHandler, SIGNAL(reelDIN9ConnectionStatus(bool)), dev, SLOT(handleReelDin9ConnectionStatus(bool)));
    connect(dev, SIGNAL(requestPlaySonak(bool)), locator, SLOT(requestSonakPlay(bool)));
    connect(&mMain, SIGNAL(sendFWUpdateStatus(bool)), mMain.dbusHandler(), SLOT(updateFWStatus(bool)));
    connect(dev, SIGNAL(enableReelDin9Video(bool)), mMain.videoPipeline(), SLOT(enableReelDin9Video(bool)));
}

void ProjectMainMorvBase::startAccessoryThread()
{
    mDeviceThread = startWorkerThread(mDeviceHandler, QStringLiteral("deviceHandler"), QThread::LowPriority);
}

// The worker must have no parent, since Qt refuses to move a child object to another thread. The
// new thread has no parent either, so the caller owns it and has to quit, wait for and delete it.
QThread *ProjectMainMorvBase::startWorkerThread(QObject *worker, const QString &name, QThread::Priority priority)
{
    QThread *thread = new QThread;
    thread->setObjectName(name);
    worker->moveToThread(thread);
    // The worker now belongs to the new thread, so its start() runs there and not in the caller.
    // The slot is looked up by name at run time: a worker without a start() slot would only cause
    // a warning and stay idle.
    connect(thread, SIGNAL(started()), worker, SLOT(start()));
    // The destructor still deletes the worker right after its thread; that
    // removes this pending deletion with it.
    connect(thread, SIGNAL(destroyed()), worker, SLOT(deleteLater()));
    thread->start(priority);
    return thread;
}

// ---- the reel link ----

void ProjectMainMorvBase::initReel()
{
    // All wiring is done before the reel handler's init() and before the monitor's thread runs, so
    // that the first status finds its receivers.
    connectReelReports();
    connectReelRequests();
    mReelHandler->init();
    startRNDISThread();
}

void ProjectMainMorvBase::connectReelReports()
{
    ReelHandler *reel = mReelHandler;
    DBusHandler *dbus = mMain.dbusHandler();
    connect(reel, SIGNAL(updateReelWifiStatus(int)), dbus, SLOT(updateReelWifiStatus(int)));
    connect(reel, SIGNAL(reelBattery(int)), dbus, SLOT(updateReelBattery(int)));
    connect(reel, SIGNAL(reelBatteryAdc(int)), dbus, SLOT(updateReelBatteryAdc(int)));
    connect(reel, SIGNAL(reelBatteryShared(bool)), dbus, SLOT(updateReelBatteryShared(bool)));
    connect(reel, SIGNAL(reelSondeFrequency(DK_TYPES::eREEL_FREQUENCY)), dbus,
            SLOT(updateReelSondeFrequency(DK_TYPES::eREEL_FREQUENCY)));
    connect(reel, SIGNAL(reelLedLevel(int)), dbus, SLOT(updateLedLevel(int)));
    connect(reel, SIGNAL(reelZoomLevel(double,double)), dbus, SLOT(updateZoomLevel(double,double)));
    connect(reel, SIGNAL(reelSwVersion(QString)), dbus, SLOT(updateReelSwVersion(QString)));
    connect(reel->getReelUpdater(), SIGNAL(updateUpgradeStatus(DK_TYPES::eSTATUS_REEL_UPDATE,DK_TYPES::eEVENT_REEL_UPDATE)),
            dbus, SLOT(updateReelUpgradeStatus(DK_TYPES::eSTATUS_REEL_UPDATE,DK_TYPES::eEVENT_REEL_UPDATE)));
    connect(reel, SIGNAL(reelDisplacement(double)), dbus, SLOT(updateReelDisplacement(double)));
    connect(reel, SIGNAL(reelUnits(DK_TYPES::eUNITS)), dbus, SLOT(updateUnitsStatus(DK_TYPES::eUNITS)));
    connect(reel, SIGNAL(reelUiU(bool)), dbus, SLOT(updateUIUStatus(bool)));
    connect(reel, SIGNAL(enableReelWifiVideo(bool)), mMain.videoPipeline(), SLOT(enableReelWifiVideo(bool)));
    // The reel's temperature goes straight to D-Bus. On this path it does not pass
    // updateCurrentTemp() of this class, so it neither changes the stored status nor pauses the
    // picture.
    connect(reel, SIGNAL(currentTemp(int,DK_TYPES::eTEMP_STATUS)), dbus,
            SLOT(updateCurrentTemp(int,DK_TYPES::eTEMP_STATUS)));
    // Request and outcome take different paths: the request goes to mMain, the outcome comes back
    // from wifiController through the connections made in connectReelRequests().
    connect(reel, SIGNAL(requestConnectToInfra(QString,QString)), &mMain, SLOT(connectToInfra(QString,QString)));
    connect(reel, SIGNAL(updateConnectedSsid(QString,int)), dbus, SLOT(updateConnectedSsid(QString,int)));
}

void ProjectMainMorvBase::connectReelRequests()
{
    ReelHandler *reel = mReelHandler;
    ReelUpdater *updater = reel->getReelUpdater();
    DBusHandler *dbus = mMain.dbusHandler();
    connect(this, SIGNAL(requestSetReelLedLevel(int)), reel, SLOT(requestSetReelLedLevel(int)));
    connect(this, SIGNAL(requestSetReelZoomLevel(double)), reel, SLOT(requestSetReelZoomLevel(double)));
    connect(this, SIGNAL(requestSetReelUiU(bool)), reel, SLOT(requestSetReelUiU(bool)));
    connect(this, SIGNAL(requestSetReelShutdown(DK_TYPES::eAppStatus)), reel,
            SLOT(requestSetReelShutdown(DK_TYPES::eAppStatus)));
    connect(this, SIGNAL(requestSetReelClockStatus(bool)), reel, SLOT(requestSetReelClockStatus(bool)));
    connect(this, SIGNAL(requestSetReelDateTime(QString)), reel, SLOT(requestSetReelDateTime(QString)));
    connect(dbus, SIGNAL(reelSetFrequency(DK_TYPES::eREEL_FREQUENCY)), reel,
            SLOT(requestSetReelFrequency(DK_TYPES::eREEL_FREQUENCY)));
    // The user's answers reach the updater through its D-Bus entry, which
    // takes only what the user may decide.
    connect(dbus, SIGNAL(reelSetUpgradeEvent(DK_TYPES::eEVENT_REEL_UPDATE)), updater,
            SLOT(handleUserUpgradeEvent(DK_TYPES::eEVENT_REEL_UPDATE)));
    connect(dbus, SIGNAL(updateUnits(DK_TYPES::eUNITS)), reel, SLOT(requestSetReelUnits(DK_TYPES::eUNITS)));
    connect(dbus, SIGNAL(setReelZero()), reel, SLOT(requestSetReelZero()));
    connect(dbus, SIGNAL(resetLastKnownReelSsid()), reel, SLOT(resetLastKnownReelSsid()));
    // SIGNAL() is matched as text at run time, so the name must be spelled exactly as it is
    // declared. On a mismatch connect() only warns and returns false, and the build still
    // succeeds.
    connect(dbus, SIGNAL(handleEnableHotpot()), reel, SLOT(handleSwitchToHotspot()));
    connect(dbus, SIGNAL(handleDisableHotspot()), reel, SLOT(handleDisableHotspot()));
    connect(this, SIGNAL(requestSetReelExposureValue(int)), reel, SLOT(requestSetReelExposureValue(int)));
    connect(this, SIGNAL(requestSetReelExposureStatus(bool)), reel, SLOT(requestSetReelExposureStatus(bool)));
    connect(this, SIGNAL(requestGetReelEngineeringInfo()), reel, SLOT(requestGetReelEngineeringInfo()));
    // Without a Wi-Fi controller these two connections are left out, and the reel handler gets no
    // word of the infra network from here.
    if (wifiController *wifi = mMain.wifi()) {
        connect(wifi, SIGNAL(connectedToInfra(QString,QString,QString)), reel,
                SLOT(connectedToInfra(QString,QString,QString)));
        connect(wifi, SIGNAL(disconnectedInfra()), reel, SLOT(disconnectedInfra()));
    }
    connect(mRNDISMonitor, SIGNAL(updateReelDin9Status(bool)), reel, SLOT(handleReelDin9Status(bool)));
    // The updater is fed both battery states, one through the Atmel controller and the reel's own
    // from the reel handler.
    connect(mMain.hmiHandler()->mAtmelController, SIGNAL(updateBattStatus(int,int)), updater,
            SLOT(handleMorvBatteryUpdate(int,int)));
    connect(reel, SIGNAL(reelBattery(int)), updater, SLOT(handleReelBatteryUpdate(int)));
}

void ProjectMainMorvBase::startRNDISThread()
{
    mRNDISThread = startWorkerThread(mRNDISMonitor, QStringLiteral("rndisMonitor"), QThread::InheritPriority);
}

int ProjectMainMorvBase::reelWifiState() const
{
    return mReelHandler->getReelWifiState();
}

int ProjectMainMorvBase::reelDin9Link() const
{
    return mReelHandler->isReelDin9Connected() ? 1 : 0;
}

// Either link is enough. The wired flag is tested first, so the Wi-Fi state is read only when
// there is no wired link. Both come from virtual hooks, so overriding one of them changes the
// answer here too.
bool ProjectMainMorvBase::isReelLinkUp() const
{
    return reelDin9Link() == 1 || MORV_REEL::isWifiLinkUp(reelWifiState());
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

// The two receivers may get different levels. With Up-Is-Up on, a requested 2.0 and a pipeline
// last given 2.5, the HDMI monitor gets 2.5 and the reel 2.0; with it off, both get 2.0.
void ProjectMainMorvBase::updateZoomLevel(double level)
{
    mHDMIMonitor->updateZoomLevel(hdmiZoomLevel(mMain.isUIUEnabled(), level));
    emit requestSetReelZoomLevel(level);
}

// Only keeps the values, nothing is sent. compileProjectData() later overwrites both fields with
// the Atmel controller's readings.
void ProjectMainMorvBase::updateBattLevel(int adc, int percent)
{
    mEngInfo->battAdc = adc;
    mEngInfo->battPercent = percent;
}

// The new state is taken from the argument, so the result does not depend on whether mMain has
// stored it yet. Switching on gives the HDMI monitor the pipeline's zoom, switching off gives it
// mMain's.
void ProjectMainMorvBase::updateUIUStatus(bool enabled)
{
    mHDMIMonitor->updateZoomLevel(hdmiZoomLevel(enabled, mMain.zoomLevel()));
    emit requestSetReelUiU(enabled);
}

void ProjectMainMorvBase::updateRollAngle(int angle)
{
    mHDMIMonitor->updateUiUAngle(angle);
}

// The pipeline is touched on a change between normal and over temperature, not on each report: the
// sequence normal, over, over, normal pauses it once and starts it once. The currentTemp signal
// goes out on every call, changed or not.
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
    // The base slot emits the temperature it holds, so the value has to be stored before this
    // call.
    updateCurrentTempStatus(status);
}

// Only the shutdown states concern the reel. The reason is passed on unchanged, and other states
// are dropped.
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

// Day first and the 12-hour clock are the fallbacks for a format value not tested here. With month
// first and the 12-hour clock, day 7 of month 3 at 14:05:09 gives 03-07, the two-digit year after
// another dash, then 02:05:09 PM.
QString ProjectMainMorvBase::reelDateTimeText(const CLOCK::tDateTime &dateTime)
{
    QString dateFmt = QStringLiteral("dd/MM/yy");
    if (dateTime.dateFmt == CLOCK::DATE_FMT_MONTH_FIRST)
        dateFmt = QStringLiteral("MM/dd/yy");
    else if (dateTime.dateFmt == CLOCK::DATE_FMT_YEAR_FIRST)
        dateFmt = QStringLiteral("yyyy/MM/dd");
    const QString timeFmt =
            dateTime.timeFmt == CLOCK::TIME_FMT_24H ? QStringLiteral("hh:mm:ss") : QStringLiteral("hh:mm:ss A");
    // An invalid date or time formats to an empty string, so a record with neither gives just the
    // separating space.
    const QString text = dateTime.dateTime.date().toString(dateFmt) + QLatin1Char(' ')
            + dateTime.dateTime.time().toString(timeFmt);
    // replace() changes its string in place and text is const, hence the copy.
    return QString(text).replace(QLatin1Char('/'), QLatin1Char('-'));
}

void ProjectMainMorvBase::updateDateTime(CLOCK::tDateTime dateTime)
{
    emit requestSetReelDateTime(reelDateTimeText(dateTime));
}

// Only the two time-stamp codes reach the reel: 9 switches its clock on, 10 switches it off. Any
// other code is ignored here.
void ProjectMainMorvBase::updateGstAction(int request, QString arg)
{
    Q_UNUSED(arg)
    if (request == GST_TIME_STAMP_ON)
        emit requestSetReelClockStatus(true);
    else if (request == GST_TIME_STAMP_OFF)
        emit requestSetReelClockStatus(false);
}

// Acts on the logger alone; this slot does not write the stored setting that init() reads at the
// next start.
void ProjectMainMorvBase::updateDataLoggingEnabled(bool enabled)
{
    if (enabled)
        mDataLogger->start();
    else
        mDataLogger->stop();
}

// The link is checked on each call, so the value goes to the reel while a link is up and to mMain
// otherwise, never to both.
void ProjectMainMorvBase::updateExposureValue(int value)
{
    if (isReelLinkUp())
        emit requestSetReelExposureValue(value);
    else
        mMain.handleSetExposureValue(value);
}

// Makes the same choice as updateExposureValue(), so that value and manual mode reach the same
// camera side as long as the link does not change between the calls.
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

// Refreshes the shared record by asking the live objects; nothing is emitted. It has to run before
// the record is read, which otherwise holds what the previous call or updateBattLevel() left
// there.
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

// Sends the local values at once and asks the reel for its own afterwards, so the D-Bus answer
// does not wait for the reel. Without a link the second step is left out.
void ProjectMainMorvBase::handleRequestEngineeringInfo()
{
    compileProjectData();
    mMain.dbusHandler()->updateEngineeringInfo(DK_TYPES::engInfoText(*mEngInfo));
    if (isReelLinkUp())
        emit requestGetReelEngineeringInfo();
}

// The record is filled first because logData() is handed a pointer to it, not a set of fresh
// values.
void ProjectMainMorvBase::logProjectData()
{
    compileProjectData();
    mDataLogger->logData(mEngInfo);
}
