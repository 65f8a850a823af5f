/*
 * Runs the state machine that turns device lists and sensor reports into starting and stopping the
 * tilt controller and the temperature monitor. processUpdateUSBImager() and updateUIUSensor() emit
 * imagerEvent, which the object receives itself; processImagerEvents() then hands the event to the
 * handler of the current mState. A transition stores the new state and emits ENTRY, and that
 * state's work begins there. mSensorType filters repeated reports and tells the tilt controller
 * which sensor to serve, so its resets are part of the sequence.
 */
#include "ImagerHandler.h"
#include "CalibrationHandler.h"
#include "DravikMain.h"
#include "HardwareThread.h"
#include "UIUController.h"
#include "UIUFinder.h"

#include <QDebug>
#include <QThread>

using namespace MORV_IMAGER;

QString MORV_IMAGER::stateName(int state)
{
    switch (state) {
    case IDLE: return QStringLiteral("IDLE");
    case FIND_UIU: return QStringLiteral("FIND UIU");
    case PROC_UIU: return QStringLiteral("PROC UIU");
    default: return QStringLiteral("???");
    }
}

QString MORV_IMAGER::eventName(int event)
{
    switch (event) {
    case ENTRY: return QStringLiteral("ENTRY");
    case IMAGER_FOUND: return QStringLiteral("IMAGER FOUND");
    case IMAGER_LOST: return QStringLiteral("IMAGER LOST");
    case UIU_FOUND: return QStringLiteral("UIU FOUND");
    case UIU_LOST: return QStringLiteral("UIU LOST");
    default: return QStringLiteral("???");
    }
}

ImagerHandler::ImagerHandler(DravikMain &main, VideoDeviceSource *source, V4L2ControlDevice *device)
    : ImagerHandlerBase(main, source, device)
    , mCalibration(main.calibration())
    , mUIUFinder(new UIUFinder(UIU_FINDER_BUS))
    , mFinderThread(new QThread)
{
    // The finder has to live in its thread before that thread starts: init() then runs there, and
    // startFinder and stopFinder arrive there as queued calls.
    mUIUFinder->moveToThread(mFinderThread);
    connect(mFinderThread, &QThread::started, mUIUFinder, &UIUFinder::init);
    connect(mUIUFinder, &UIUFinder::updateUIUType, this, &ImagerHandler::updateUIUSensor);
    connect(this, &ImagerHandler::startFinder, mUIUFinder, &UIUFinder::start);
    connect(this, &ImagerHandler::stopFinder, mUIUFinder, &UIUFinder::stop);
    connect(this, &ImagerHandler::imagerEvent, this, &ImagerHandler::processImagerEvents);
    mFinderThread->start(QThread::TimeCriticalPriority);
}

// The blocking call waits for the finder thread's event loop to run stop(); with no loop running
// it would wait forever, hence the isRunning() check.
ImagerHandler::~ImagerHandler()
{
    // The finder's timer must stop in its own thread before that thread ends.
    if (mFinderThread->isRunning())
        QMetaObject::invokeMethod(mUIUFinder, &UIUFinder::stop, Qt::BlockingQueuedConnection);
    // The thread has to be over before the finder that lives in it is deleted.
    HARDWARE_THREAD::stopAndWait(mFinderThread);
    delete mUIUFinder;
    delete mFinderThread;
    stopThreads();
}

void ImagerHandler::processUpdateUSBImager(const VideoNamespace::VideoNodeList &nodes)
{
    // A list whose first node is not connected counts as lost, whatever follows it. Repeated lists
    // are harmless: IDLE ignores IMAGER_LOST, and the other two states ignore IMAGER_FOUND.
    if (!nodes.nodes.isEmpty() && nodes.nodes.first().connected)
        emit imagerEvent(IMAGER_FOUND);
    else
        emit imagerEvent(IMAGER_LOST);
}

void ImagerHandler::updateUIUSensor(VALD_UIU::eSENSOR_TYPE type)
{
    if (type == mSensorType)
        return;
    // Stored before the emit, because the nested handling may enter PROC_UIU and read mSensorType
    // in startUIUProcessing() before the emit returns.
    mSensorType = type;
    emit imagerEvent(type == VALD_UIU::SENSOR_NONE ? UIU_LOST : UIU_FOUND);
}

void ImagerHandler::processImagerEvents(eEVENT ev)
{
    qWarning().noquote() << stateName(mState) + QStringLiteral("-----[") + eventName(ev) + QStringLiteral("]---");
    switch (mState) {
    case IDLE: processIdle(ev); break;
    case FIND_UIU: processFindUIU(ev); break;
    case PROC_UIU: processUIUAngles(ev); break;
    }
}

void ImagerHandler::transitionToState(eSTATE state)
{
    // The state must change first: ENTRY is dispatched by mState inside the emit, so the other
    // order would run the old state's entry again.
    mState = state;
    emit imagerEvent(ENTRY);
}

void ImagerHandler::processIdle(eEVENT ev)
{
    switch (ev) {
    case ENTRY: mSensorType = VALD_UIU::SENSOR_NONE; break;
    case IMAGER_FOUND: transitionToState(FIND_UIU); break;
    default: break;
    }
}

void ImagerHandler::processFindUIU(eEVENT ev)
{
    switch (ev) {
    case ENTRY:
        // Forgetting the type lets the finder's next report of the same sensor pass the comparison
        // in updateUIUSensor().
        mSensorType = VALD_UIU::SENSOR_NONE;
        startUIUFinder();
        break;
    case IMAGER_LOST:
        stopUIUFinder();
        // The temperature monitor can still be running here, since UIU_LOST leaves PROC_UIU
        // without stopping it.
        enableTempSensor(false);
        transitionToState(IDLE);
        break;
    // The finder is left running, as its later report of no sensor is what becomes UIU_LOST.
    case UIU_FOUND: transitionToState(PROC_UIU); break;
    default: break;
    }
}

void ImagerHandler::processUIUAngles(eEVENT ev)
{
    switch (ev) {
    case ENTRY:
        initializeTempSensor();
        startUIUProcessing();
        enableTempSensor(true);
        break;
    case IMAGER_LOST:
        stopUIUProcessing();
        stopUIUFinder();
        enableTempSensor(false);
        transitionToState(IDLE);
        break;
    case UIU_LOST:
        stopUIUProcessing();
        transitionToState(FIND_UIU);
        break;
    default: break;
    }
}

void ImagerHandler::startUIUFinder()
{
    emit startFinder();
}

void ImagerHandler::stopUIUFinder()
{
    emit stopFinder();
}

void ImagerHandler::startUIUProcessing()
{
    mUIUController->init(mSensorType, mUIUFinder->getI2cBus(), UIUController::POLL_MSEC);
    // A failed start is treated as a lost sensor: the nested UIU_LOST has already returned the
    // machine to FIND_UIU and restarted the finder when this method returns.
    if (!mUIUController->start()) {
        qWarning() << "uiu controller couldnt init";
        emit imagerEvent(UIU_LOST);
        return;
    }
    // Each processing run connects again; the unique connections keep an angle from being
    // delivered twice.
    connect(mUIUController, &UIUController::updateRollAngle, this, &ImagerHandler::updateRollAngle,
            Qt::UniqueConnection);
    connect(mUIUController, &UIUController::updatePitchAngle, this, &ImagerHandler::updatePitchAngle,
            Qt::UniqueConnection);
    connect(mUIUController, &UIUController::updateI2CError, this, &ImagerHandler::updateUIUI2CError,
            Qt::UniqueConnection);
}

void ImagerHandler::stopUIUProcessing()
{
    mUIUController->stop();
    disconnect(mUIUController, &UIUController::updateRollAngle, this, &ImagerHandler::updateRollAngle);
    disconnect(mUIUController, &UIUController::updatePitchAngle, this, &ImagerHandler::updatePitchAngle);
    disconnect(mUIUController, &UIUController::updateI2CError, this, &ImagerHandler::updateUIUI2CError);
}

void ImagerHandler::initializeTempSensor()
{
    int bus = 0;
    int addr = 0;
    unsigned char limit = 0;
    mCalibration->getTempSensor_I2CBus(bus);
    mCalibration->getTempSensor_I2CSlaveAddr(addr);
    if (mCalibration->getTempSensor_maxValue(limit))
        initTempSensor(bus, addr, limit);
    else
        qWarning() << "problem with temperature bridge chip cals";
    enableTempSensor(true);
}
