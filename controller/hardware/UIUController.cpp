/*
 * Turns accelerometer samples into roll and pitch. setSensorType picks the driver and the axis
 * signs, start() initialises the device and wakes the loop, and each cycle feeds signed samples to
 * the averager and emits an angle that has changed. The driver pointer is used under mDriverLock,
 * because it may be replaced while the loop runs.
 */
#include "UIUController.h"
#include "HardwareThread.h"
#include "MemsicMC3635.h"
#include "NXPMMA8652.h"

#include <QDebug>
#include <QMutexLocker>
#include <QThread>

UIUController::UIUController()
    : QObject(nullptr)
{
    qRegisterMetaType<VALD_UIU::eSENSOR_TYPE>("VALD_UIU::eSENSOR_TYPE");
}

UIUController::~UIUController()
{
    QMutexLocker lock(&mDriverLock);
    delete mDriver;
}

int UIUController::init(VALD_UIU::eSENSOR_TYPE type, int bus, int intervalMs)
{
    mBus = bus;
    mIntervalMs = intervalMs;
    mAddress = setSensorType(type, bus);
    return mAddress;
}

// The new driver is not initialised here; start() does that.
int UIUController::setSensorType(VALD_UIU::eSENSOR_TYPE type, int bus)
{
    UIUSensorBase *driver = nullptr;
    int address = 0;
    bool negateY = false;
    if (type == VALD_UIU::SENSOR_MEMSIC_MC3635) {
        address = VALD_UIU::MEMSIC_I2C_ADDRESS;
        driver = new MemsicMC3635(bus, address);
        negateY = true;
    } else if (type == VALD_UIU::SENSOR_NXP_MMA8652) {
        address = VALD_UIU::NXP_I2C_ADDRESS;
        driver = new NXPMMA8652(bus, address);
    } else {
        // qFatal ends the program. The finder can report SENSOR_NONE, so a caller must sort that
        // out before coming here.
        qFatal("sensor not currently supported");
    }
    QMutexLocker lock(&mDriverLock);
    delete mDriver;
    mDriver = driver;
    mNegateZ = true;
    mNegateY = negateY;
    mNegateX = false;
    return address;
}

bool UIUController::start()
{
    {
        QMutexLocker lock(&mDriverLock);
        // A missing driver or a failed initialisation leaves the loop asleep.
        mRunning = mDriver && mDriver->initDevice();
    }
    if (mRunning)
        HARDWARE_THREAD::wakeSleepers();
    return mRunning;
}

void UIUController::stop()
{
    mRunning = false;
}

bool UIUController::getIsUIUControllerOk()
{
    return ValdI2CDevice::deviceExists(mBus, mAddress) == 0x100;
}

void UIUController::initProcessLoop()
{
    // Stopped, the loop sleeps until started again rather than waking every
    // interval for nothing; the camera side is stopped for most of a session.
    while (HARDWARE_THREAD::sleepUntilSet(mRunning)) {
        runCycle();
        if (!HARDWARE_THREAD::sleepUnlessInterrupted(mIntervalMs))
            break;
    }
}

short UIUController::applySign(int sample, bool negate)
{
    // A 16-bit two's-complement negation: -32768 stays -32768.
    return static_cast<short>(negate ? -sample : sample);
}

void UIUController::runCycle()
{
    // Held for the whole cycle, signals included. The mutex is not recursive, so a directly
    // connected slot must not call setSensorType() or start(), or it would block on its own lock.
    QMutexLocker lock(&mDriverLock);
    // stop() takes no lock and may have come since the loop woke.
    if (!mDriver || !mRunning)
        return;
    const int y = mDriver->getYSensor();
    if (const int err = UIUSensorBase::errorOf(y)) {
        qWarning() << "y axis error";
        emit updateI2CError(err);
        return;
    }
    const int z = mDriver->getZSensor();
    if (const int err = UIUSensorBase::errorOf(z)) {
        qWarning() << "z axis error";
        emit updateI2CError(err);
        return;
    }
    // Stored only once both reads have succeeded, so roll is never computed from a new Y and an
    // old Z.
    mAverager.addYSample(applySign(UIUSensorBase::sampleOf(y), mNegateY));
    mAverager.addZSample(applySign(UIUSensorBase::sampleOf(z), mNegateZ));
    calculateRollAngle();

    // X comes last: a failure here costs only the pitch, as the roll is already reported.
    const int x = mDriver->getXSensor();
    if (const int err = UIUSensorBase::errorOf(x)) {
        qWarning() << "x axis error " << err;
        emit updateI2CError(err);
        return;
    }
    mAverager.addXSample(applySign(UIUSensorBase::sampleOf(x), mNegateX));
    calculatePitchAngle();
}

void UIUController::calculateRollAngle()
{
    const double roll = mAverager.getAvgRollAngle();
    // An exact comparison is enough to suppress repeats, and 0 as the first angle is not emitted
    // either, since the last value starts at 0.
    if (roll != mLastRoll) {
        mLastRoll = roll;
        emit updateRollAngle(roll);
    }
}

void UIUController::calculatePitchAngle()
{
    const double pitch = mAverager.getAvgPitchAngle();
    if (pitch != mLastPitch) {
        mLastPitch = pitch;
        emit updatePitchAngle(pitch);
    }
}
