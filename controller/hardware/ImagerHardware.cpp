/*
 * Runs the flashlight LED, the temperature monitor and the tilt sensor, with a small state machine
 * for the tilt part. In FIND_UIU the finder searches on its own thread; its updateUIUType signal
 * reaches updateUIUSensor, which moves to PROC_UIU, where the controller is started and its angles
 * are passed on as rotation requests. A lost sensor, or one that cannot be started, leads back to
 * FIND_UIU. The worker objects live on their threads, so stop must end those threads before the
 * destructor deletes anything.
 */
#include "ImagerHardware.h"
#include "CalibrationHandler.h"
#include "CmdOptions.h"
#include "DravikMain.h"
#include "HardwareThread.h"
#include "TempSensorMonitor.h"
#include "UIUController.h"
#include "UIUFinder.h"
#include "ledctrl.h"

#include <QDebug>
#include <QThread>

#include <cstring>

namespace {
// 50000 ns is a period of 50 microseconds, or 20 kHz.
constexpr int PWM_PERIOD_NS = 50000;
}

ImagerHardware::ImagerHardware(DravikMain &main)
    : QObject(nullptr)
    , mMain(main)
    , mUIUEnabled(CmdOptions::mUpIsUpEnabled)
{
    mLedCtrl = new ledctrl(this);

    mTempMonitor = new TempSensorMonitor;
    mTempThread = new QThread;
    // After the move, slots reached through queued or automatic connections run on the worker's
    // thread. The object has no parent, which moveToThread requires, so the destructor deletes it
    // by hand.
    mTempMonitor->moveToThread(mTempThread);
    connect(mTempThread, &QThread::started, mTempMonitor, &TempSensorMonitor::runTempSensorMonitorThrd);

    mUIUController = new UIUController;
    mUIUThread = new QThread;
    mUIUController->moveToThread(mUIUThread);
    connect(mUIUThread, &QThread::started, mUIUController, &UIUController::initProcessLoop, Qt::QueuedConnection);

    mUIUFinder = new UIUFinder(UIU_FINDER_BUS);
    mFinderThread = new QThread;
    mUIUFinder->moveToThread(mFinderThread);
    connect(mFinderThread, &QThread::started, mUIUFinder, &UIUFinder::init);
    connect(mUIUFinder, &UIUFinder::updateUIUType, this, &ImagerHardware::updateUIUSensor);
    connect(this, &ImagerHardware::startFinder, mUIUFinder, &UIUFinder::start);
    connect(this, &ImagerHardware::stopFinder, mUIUFinder, &UIUFinder::stop);
}

ImagerHardware::~ImagerHardware()
{
    stop();
    delete mTempMonitor;
    delete mUIUController;
    delete mUIUFinder;
    delete mTempThread;
    delete mUIUThread;
    delete mFinderThread;
}

void ImagerHardware::init()
{
    initLEDCtrl();
    mUIUThread->start(QThread::InheritPriority);
    mFinderThread->start();
    // The finder's thread is started first, but the order is not critical: startFinder is queued
    // to that thread and handled once its event loop runs.
    transitionToState(FIND_UIU);
}

// Must be called from a thread other than the finder's, because a blocking queued call to one's
// own thread deadlocks. When the finder's thread is not running that call is skipped, so a second
// stop, such as the destructor's, does not hang.
void ImagerHardware::stop()
{
    // The finder's timer must stop in its own thread before that thread ends.
    if (mFinderThread->isRunning())
        QMetaObject::invokeMethod(mUIUFinder, &UIUFinder::stop, Qt::BlockingQueuedConnection);
    HARDWARE_THREAD::stopAndWait(mFinderThread);
    HARDWARE_THREAD::stopAndWait(mUIUThread);
    HARDWARE_THREAD::stopAndWait(mTempThread);
}

void ImagerHardware::initLEDCtrl()
{
    CalibrationHandler *cal = mMain.calibration();
    int maxCurrent = -1;
    int numSteps = -1;
    int pwm = -1;
    QString polarity;
    // One missing value leaves the LED entirely unconfigured; no setting is applied in part.
    if (!cal->getFlashlight_maxCurrent(maxCurrent) || !cal->getFlashlight_numLEDSteps(numSteps)
        || !cal->getFlashlight_PWM(pwm) || !cal->getFlashlight_polarity(polarity))
        return;
    mLedCtrl->setPolarity(polarity);
    mLedCtrl->setMaxLedSteps(numSteps);
    mLedCtrl->clearStepVector();
    mLedCtrl->setMaxLEDCurrent(maxCurrent);
    mLedCtrl->configurePWM(pwm, PWM_PERIOD_NS, 0);
}

void ImagerHardware::initializeTempSensor()
{
    // The calibration is read on the first call only, since the flag is set on either outcome.
    // Later calls, made each time a sensor is found again, just see that the thread runs.
    if (!mTempSensorConfigured) {
        CalibrationHandler *cal = mMain.calibration();
        int bus = -1;
        int addr = -1;
        uchar limit = 0;
        if (cal->getTempSensor_I2CBus(bus) && cal->getTempSensor_I2CSlaveAddr(addr)
            && cal->getTempSensor_maxValue(limit))
            mTempMonitor->init(bus, addr, limit);
        else
            qWarning() << "problem with temperature bridge chip cals";
        mTempSensorConfigured = true;
    }
    enableTempSensor(true);
}

void ImagerHardware::enableTempSensor(bool enable)
{
    if (enable) {
        if (!mTempThread->isRunning())
            mTempThread->start(QThread::InheritPriority);
        return;
    }
    mTempThread->quit();
    mTempThread->requestInterruption();
}

void ImagerHardware::enableUIU(bool enable)
{
    mUIUEnabled = enable;
    // Enabling sends the last known roll at once instead of waiting for the next reading;
    // disabling sends 0 so that no old rotation remains.
    emit requestRotateRoll(enable ? static_cast<int>(mUIUController->currentRollAngle()) : 0);
    emit updateUIUStatus(mUIUEnabled);
}

void ImagerHardware::updateUIUSensor(VALD_UIU::eSENSOR_TYPE type)
{
    // Repeated reports of the same type change nothing, so a running measurement is not restarted.
    if (type == mSensorType)
        return;
    mSensorType = type;
    if (type == VALD_UIU::SENSOR_NONE) {
        if (mUIUState == PROC_UIU) {
            stopUIUProcessing();
            transitionToState(FIND_UIU);
        }
    } else if (mUIUState == FIND_UIU) {
        transitionToState(PROC_UIU);
    }
}

void ImagerHardware::transitionToState(eUIU_STATE state)
{
    mUIUState = state;
    if (state == FIND_UIU)
        stateFindUIU();
    else
        stateProcUIU();
}

void ImagerHardware::stateFindUIU()
{
    // Forgetting the type matters when the same sensor comes back: otherwise updateUIUSensor would
    // take its report for a repeat and never leave the search.
    mSensorType = VALD_UIU::SENSOR_NONE;
    emit startFinder();
}

void ImagerHardware::stateProcUIU()
{
    // On failure the nested transition only clears the type and signals the finder, so the calls
    // between the states end there and do not loop.
    if (!startUIUProcessing()) {
        // The sensor that answered cannot measure: search again.
        transitionToState(FIND_UIU);
        return;
    }
    initializeTempSensor();
}

bool ImagerHardware::startUIUProcessing()
{
    // Uses the type that updateUIUSensor stored just before the transition and the bus from the
    // finder, so both must be known before this runs.
    mUIUController->init(mSensorType, mUIUFinder->getI2cBus(), UIUController::POLL_MSEC);
    if (!mUIUController->start()) {
        qWarning() << "uiu controller couldnt init";
        return false;
    }
    // Unique connections keep a repeated start from delivering each angle twice.
    connect(mUIUController, &UIUController::updateRollAngle, this, &ImagerHardware::updateRollAngle,
            Qt::UniqueConnection);
    connect(mUIUController, &UIUController::updatePitchAngle, this, &ImagerHardware::updatePitchAngle,
            Qt::UniqueConnection);
    connect(mUIUController, &UIUController::updateI2CError, this, &ImagerHardware::updateUIUI2CError,
            Qt::UniqueConnection);
    return true;
}

void ImagerHardware::stopUIUProcessing()
{
    mUIUController->stop();
    disconnect(mUIUController, nullptr, this, nullptr);
}

void ImagerHardware::updateRollAngle(double angle)
{
    // The cast drops the fraction toward zero: 12.9 becomes 12 and -0.9 becomes 0. Only roll
    // depends on mUIUEnabled; pitch is passed on regardless.
    if (mUIUEnabled)
        emit requestRotateRoll(static_cast<int>(angle));
}

void ImagerHardware::updatePitchAngle(double angle)
{
    emit requestRotatePitch(static_cast<int>(angle));
}

void ImagerHardware::updateUIUI2CError(int rc)
{
    QString text;
    if (rc >= 0)
        text = QStringLiteral("NO ERROR");
    else if (rc == -19)
        text = QStringLiteral("FILE DESCRIPTOR");
    else if (rc == -1000)
        text = QStringLiteral("NO CAPABILITY");
    else
        text = QString::fromLocal8Bit(std::strerror(-rc));
    qCritical() << "got i2c error from uiu " << text;
}
