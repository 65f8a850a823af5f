/*
 * Owns the camera side's hardware helpers and the threads they work on, from wiring in the
 * constructor through init() to stopThreads(). Device lists go first to the concrete handler and
 * then to the V4L2 helper, which opens or closes the first node. Angles from the tilt controller
 * leave as whole numbers, roll only while mbUIUEnabled is set. Exposure requests are written
 * through the V4L2 helper, and its control map supplies the value reported over D-Bus.
 */
#include "ImagerHandlerBase.h"
#include "CalibrationHandler.h"
#include "CmdOptions.h"
#include "DBusHandler.h"
#include "DevMonitor.h"
#include "DravikMain.h"
#include "HardwareThread.h"
#include "TempSensorMonitor.h"
#include "UIUController.h"
#include "V4L2Helper.h"
#include "ledctrl.h"

#include <QDebug>
#include <QThread>

#include <cstring>

namespace {
// 50000 ns is 50 us, a frequency of 20 kHz.
constexpr int PWM_PERIOD_NS = 50000;
}

ImagerHandlerBase::ImagerHandlerBase(DravikMain &main, VideoDeviceSource *source, V4L2ControlDevice *device)
    : QObject(nullptr)
    , mMain(main)
    , mTempSensorMonitor(new TempSensorMonitor)
    , mUIUController(new UIUController)
    , mLedCtrl(new ledctrl(nullptr))
    , mDevMonitor(new DevMonitor(nullptr, source))
    , mTempThread(new QThread)
    , mUIUThread(new QThread)
    , mbUIUEnabled(CmdOptions::mUpIsUpEnabled)
    , mV4L2Helper(new V4L2Helper(device))
{
    qDebug() << "ImagerHandlerBase ctor";
    connect(mDevMonitor, &DevMonitor::devConnect, this, &ImagerHandlerBase::updateConnectedUSBDevices);

    // The controller's poll loop holds its thread from now on; it reads
    // nothing until startUIUProcessing() sets it running.
    connect(mUIUThread, &QThread::started, mUIUController, &UIUController::initProcessLoop, Qt::QueuedConnection);
    mUIUController->moveToThread(mUIUThread);
    mUIUThread->start(QThread::TimeCriticalPriority);

    // This thread is only prepared here; enableTempSensor() starts it, and each start runs the
    // monitor function again through the started signal.
    mTempSensorMonitor->moveToThread(mTempThread);
    connect(mTempThread, &QThread::started, mTempSensorMonitor, &TempSensorMonitor::runTempSensorMonitorThrd);
}

ImagerHandlerBase::~ImagerHandlerBase()
{
    // The workers must be out of their threads before they and the thread objects are deleted.
    stopThreads();
    delete mDevMonitor;
    delete mV4L2Helper;
    delete mTempSensorMonitor;
    delete mUIUController;
    delete mTempThread;
    delete mUIUThread;
    delete mLedCtrl;
}

void ImagerHandlerBase::stopThreads()
{
    mDevMonitor->stop();
    mDevMonitor->wait();
    HARDWARE_THREAD::stopAndWait(mUIUThread);
    HARDWARE_THREAD::stopAndWait(mTempThread);
}

void ImagerHandlerBase::init()
{
    // init() is a step of its own after construction: device lists end in
    // processUpdateUSBImager(), which is pure virtual here, so the concrete handler has to be
    // complete by then.
    initImagers();
    mDevMonitor->enumerateDevice();
    mDevMonitor->start(QThread::TimeCriticalPriority);
}

void ImagerHandlerBase::initImagers()
{
    if (tiskeProject())
        initLEDCtrl();
}

void ImagerHandlerBase::initLEDCtrl()
{
    CalibrationHandler *cal = mMain.calibration();
    int maxCurrent = -1;
    int numSteps = -1;
    int pwm = -1;
    QString polarity;
    // Every getter runs, so each missing value gets its warning.
    const bool haveCurrent = cal->getFlashlight_maxCurrent(maxCurrent);
    const bool haveSteps = cal->getFlashlight_numLEDSteps(numSteps);
    const bool havePwm = cal->getFlashlight_PWM(pwm);
    const bool havePolarity = cal->getFlashlight_polarity(polarity);
    // All or nothing: one missing calibration value leaves the LED controller untouched instead of
    // half configured.
    if (!haveCurrent || !haveSteps || !havePwm || !havePolarity)
        return;
    mLedCtrl->setPolarity(polarity);
    mLedCtrl->setMaxLedSteps(numSteps);
    mLedCtrl->clearStepVector();
    mLedCtrl->setMaxLEDCurrent(maxCurrent);
    mLedCtrl->configurePWM(pwm, PWM_PERIOD_NS, 0);
}

void ImagerHandlerBase::initTempSensor(int bus, int addr, unsigned char limit)
{
    mTempSensorMonitor->init(bus, addr, limit);
}

bool ImagerHandlerBase::isTempSensorRunning() const
{
    return mTempThread->isRunning();
}

void ImagerHandlerBase::enableTempSensor(bool isEnabled)
{
    if (isEnabled) {
        if (!mTempThread->isRunning())
            mTempThread->start(QThread::TimeCriticalPriority);
        return;
    }
    // quit() ends only the event loop, which cannot happen while a slot still occupies the thread,
    // so interrupt() is called as well.
    mTempThread->quit();
    HARDWARE_THREAD::interrupt(mTempThread);
}

void ImagerHandlerBase::enableUIU(bool en)
{
    mbUIUEnabled = en;
    // The roll is sent at once, without waiting for the next angle. Switching off sends 0, because
    // updateRollAngle() stays silent from then on and the last rotation would otherwise remain.
    emit requestRotateRoll(en ? static_cast<int>(mUIUController->currentRollAngle()) : 0);
    emit updateUIUStatus(mbUIUEnabled);
}

void ImagerHandlerBase::updateRollAngle(double angle)
{
    // The cast cuts towards zero: 89.7 gives 89 and -0.6 gives 0. Pitch is cut the same way but
    // does not depend on mbUIUEnabled.
    if (mbUIUEnabled)
        emit requestRotateRoll(static_cast<int>(angle));
}

void ImagerHandlerBase::updatePitchAngle(double angle)
{
    emit requestRotatePitch(static_cast<int>(angle));
}

void ImagerHandlerBase::updateUIUI2CError(int err)
{
    QString text;
    // Errors arrive as negative errno values, so -5 becomes strerror(5), the text for EIO. The two
    // special codes are matched before that general case.
    if (err >= 0)
        text = QStringLiteral("NO ERROR");
    else if (err == -19)
        text = QStringLiteral("FILE DESCRIPTOR");
    else if (err == -1000)
        text = QStringLiteral("NO CAPABILITY");
    else
        text = QString::fromLocal8Bit(std::strerror(-err));
    qCritical().noquote() << QStringLiteral("got i2c error from uiu ") + text;
}

void ImagerHandlerBase::updateConnectedUSBDevices(VideoNamespace::VideoNodeList nodes)
{
    processUpdateUSBImager(nodes);
    // Only the first node counts; every list opens the controls afresh.
    if (nodes.nodes.isEmpty() || !nodes.nodes.first().connected)
        mV4L2Helper->closeVideo();
    else
        mV4L2Helper->init(nodes.nodes.first().devNode);
}

// The exposure goes 10 control steps per value from the control's minimum;
// a value beyond the control's range takes its nearest end. The report is
// the value in force, so that a slider stays in step.
void ImagerHandlerBase::setManualExposureValue(int value)
{
    const V4L2::tVidCtl range = mV4L2Helper->mControlMap.value(V4L2::EXPOSURE_ABSOLUTE);
    // Reckoned in double so that ten times a large value cannot overflow an int. With a range of 3
    // to 2047, value 20 gives 203, while 300 gives 3003 and is held to 2047.
    const double lo = range.min;
    const double hi = range.max;
    double target = lo + 10.0 * value;
    if (target < lo) {
        qWarning().noquote() << QStringLiteral("Exposure is out of minimum range: ") + QString::number(range.min);
        target = lo;
    }
    if (target > hi) {
        qWarning().noquote() << QStringLiteral("Exposure is out of maximum range: ") + QString::number(range.max);
        target = hi;
    }
    mV4L2Helper->updateVideoControl(V4L2::EXPOSURE_ABSOLUTE, static_cast<int>(target));
    const int inForce = mV4L2Helper->mControlMap.value(V4L2::EXPOSURE_ABSOLUTE).value;
    // The inverse of the scaling above: 203 reports 20 again, and the upper end 2047 reports 204,
    // from 204.4.
    mMain.dbusHandler()->updateManualExposureValue(static_cast<int>((inForce - lo) / 10.0));
}

void ImagerHandlerBase::setManualExposureStatus(bool isEnabled)
{
    // In V4L2's exposure modes 1 is manual and 3 is aperture priority, which is automatic. The
    // report compares the value in the control map with 1 instead of echoing the request.
    mV4L2Helper->updateVideoControl(V4L2::EXPOSURE_AUTO, isEnabled ? 1 : 3);
    mMain.dbusHandler()->updateManualExposureStatus(mV4L2Helper->mControlMap.value(V4L2::EXPOSURE_AUTO).value == 1);
}

void ImagerHandlerBase::setCurrentVideoNode(QString videoNode)
{
    // The comparison is with the last node given to this slot; updateConnectedUSBDevices() opens
    // nodes without changing mCurrentVideoNode.
    if (videoNode == mCurrentVideoNode)
        return;
    mCurrentVideoNode = videoNode;
    // The old node is closed in either case, so an empty name simply leaves none open.
    mV4L2Helper->closeVideo();
    if (!videoNode.isEmpty())
        mV4L2Helper->init(videoNode);
}
