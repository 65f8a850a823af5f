/*
 * Probes two fixed I2C addresses on a timer and reports the answer once it has stayed the same
 * long enough. init() must run in the finder's own thread before start(), which does nothing
 * without a timer.
 */
#include "UIUFinder.h"

#include <QTimer>

UIUFinder::UIUFinder(int bus)
    : QObject(nullptr)
    , mBus(bus)
{
    qRegisterMetaType<VALD_UIU::eSENSOR_TYPE>("VALD_UIU::eSENSOR_TYPE");
}

bool UIUFinder::isNXPUIUSensor() const
{
    return ValdI2CDevice::deviceExists(mBus, VALD_UIU::NXP_I2C_ADDRESS) == 0x100;
}

bool UIUFinder::isMEMSICUIUSensor() const
{
    return ValdI2CDevice::deviceExists(mBus, VALD_UIU::MEMSIC_I2C_ADDRESS) == 0x100;
}

void UIUFinder::init()
{
    // Created here so that the timer belongs to the finder's own thread.
    mTimer = new QTimer(this);
    mTimer->setInterval(mProbeMsec);
    connect(mTimer, &QTimer::timeout, this, &UIUFinder::onPollTimerExp);
}

void UIUFinder::start()
{
    if (mTimer && !mTimer->isActive())
        mTimer->start();
}

void UIUFinder::stop()
{
    mRepeatCount = 0;
    if (mTimer)
        mTimer->stop();
}

void UIUFinder::onPollTimerExp()
{
    int answer = VALD_UIU::SENSOR_NONE;
    // If both addresses answer, the NXP sensor wins.
    if (isNXPUIUSensor())
        answer = VALD_UIU::SENSOR_NXP_MMA8652;
    else if (isMEMSICUIUSensor())
        answer = VALD_UIU::SENSOR_MEMSIC_MC3635;

    if (answer != mLastAnswer) {
        mLastAnswer = answer;
        mRepeatCount = 0;
        return;
    }
    // A new answer is recorded at one probe, the next four raise the count from 0 to 4, and the
    // sixth finds 4 > 3 and reports. An answer equal to the remembered one, such as none at the
    // beginning, is reported at the fifth.
    if (mRepeatCount > REPEATS) {
        emit updateUIUType(static_cast<VALD_UIU::eSENSOR_TYPE>(answer));
        stop();
    } else {
        ++mRepeatCount;
    }
}
