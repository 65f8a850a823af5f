/*
 * Programs a temperature limit into the I2C sensor and polls reading and alarm flag until the
 * thread is stopped. init() must come before the loop starts, since it replaces the device without
 * a lock and supplies the limit the loop depends on.
 */
#include "TempSensorMonitor.h"
#include "HardwareThread.h"
#include "ValdI2CDevice.h"

#include <QDebug>

TempSensorMonitor::TempSensorMonitor()
    : QObject(nullptr)
{
}

TempSensorMonitor::~TempSensorMonitor()
{
    mRunning = false;
    delete mDevice;
}

void TempSensorMonitor::init(int bus, int addr, uchar maxValue)
{
    mBus = bus;
    mAddr = addr;
    mMaxValue = maxValue;
    delete mDevice;
    mDevice = new ValdI2CDevice(bus, addr);
}

bool TempSensorMonitor::getIsTempSensorOk()
{
    return ValdI2CDevice::deviceExists(mBus, mAddr) == 0x100;
}

void TempSensorMonitor::runTempSensorMonitorThrd()
{
    // Only the answer 0 refuses here, while getIsTempSensorOk asks for exactly 0x100.
    if (!mDevice || ValdI2CDevice::deviceExists(mBus, mAddr) == 0) {
        qWarning() << "Temperature sensor monitoring refused, device does not exist! ";
        return;
    }
    if (mMaxValue == 0) {
        qWarning() << "Max temp was not set, skipping temperature sensor monitoring! ";
        return;
    }
    mDevice->writeByte(REG_LIMIT, mMaxValue);

    // Over temperature on the sensor's own alarm; normal again only once the
    // temperature has fallen to 80 % of the limit.
    const double releaseLevel = 0.8 * mMaxValue;
    DK_TYPES::eTEMP_STATUS status = DK_TYPES::TEMP_NORMAL;
    mRunning = true;
    while (mRunning) {
        if (!HARDWARE_THREAD::sleepUnlessInterrupted(mPollMsec))
            break;
        const int t = mDevice->readByte(REG_TEMPERATURE);
        const int f = mDevice->readByte(REG_FLAGS);
        // A failed read sends no report, and both the status and the last temperature stand.
        if (t < 0 || f < 0)
            continue;
        // With a limit of 80 the release level is 64: at 70 without an alarm the status stays as
        // it was. A reading of 0 does not raise the alarm.
        if (t != 0 && (f & ALARM_FLAG))
            status = DK_TYPES::TEMP_OVER_TEMPERATURE;
        else if (t <= releaseLevel)
            status = DK_TYPES::TEMP_NORMAL;
        mLastTemp = t;
        emit updateCurrentTemp(t, status);
    }
    mRunning = false;
}
