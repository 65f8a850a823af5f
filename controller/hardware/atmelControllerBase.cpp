#include "atmelControllerBase.h"
#include "CalibrationHandler.h"
#include "CmdOptions.h"
#include "SysEnv.h"
#include "ValdI2CDevice.h"
#include "gpio.h"

#include <QDebug>
#include <QFile>

namespace ATMEL_CTRL {
const tRGB RGBColors[16] = {
    { 0, 0, 0 }, { 255, 255, 255 }, { 255, 0, 0 }, { 0, 255, 0 }, { 0, 0, 255 }, { 255, 255, 0 },
    { 0, 255, 255 }, { 255, 0, 255 }, { 192, 192, 192 }, { 128, 128, 128 }, { 128, 0, 0 }, { 128, 128, 0 },
    { 0, 128, 0 }, { 128, 0, 128 }, { 0, 128, 128 }, { 0, 0, 128 },
};
}

namespace {

// One lock for the power-management chip's register file, process-wide.
QMutex gAxpLock;

QString axpRegisterFile()
{
    return SysEnv::path(QStringLiteral("/sys/class/axp/axp_reg"));
}

QString hexByte(uchar v)
{
    return QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0'));
}

}

atmelControllerBase::atmelControllerBase(QObject *parent)
    : QThread(parent)
{
    mFlashTimer.setSingleShot(true);
    connect(&mFlashTimer, &QTimer::timeout, this, &atmelControllerBase::flashEnded);
}

atmelControllerBase::~atmelControllerBase()
{
    // The poll thread uses the I2C device: it ends before the device goes.
    stop();
    delete mI2C;
}

void atmelControllerBase::stop()
{
    {
        QMutexLocker lock(&mStopLock);
        mStop = true;
        mStopWake.wakeAll();
    }
    if (isRunning())
        wait();
}

void atmelControllerBase::setPollPeriods(int startDelayMSec, int cycleMSec)
{
    mStartDelayMSec = startDelayMSec;
    mCycleMSec = cycleMSec;
}

bool atmelControllerBase::pause(int msec)
{
    QMutexLocker lock(&mStopLock);
    if (!mStop)
        mStopWake.wait(&mStopLock, static_cast<unsigned long>(qMax(0, msec)));
    return !mStop;
}

void atmelControllerBase::setBatteryLimits(QVector<int> &limits)
{
    if (limits.size() != 6)
        qFatal("incorrect number of battery ADCValues");
    std::copy(limits.cbegin(), limits.cend(), mBattLimits);
}

bool atmelControllerBase::setCalData(CalibrationHandler *cal)
{
    int bus = -1;
    int addr = -1;
    QVector<GPIO_CTRL::tGPIO> list;
    const bool busOk = cal->getButtonBoard_I2CBus(bus);
    const bool addrOk = cal->getButtonBoard_I2CAddr(addr);
    const bool gpiosOk = cal->getButtonBoard_GPIOS(list);
    if (!busOk || !addrOk || !gpiosOk)
        return false;
    setI2CData(bus, addr);
    setGPIOs(list);
    return true;
}

int atmelControllerBase::readBatteryADC()
{
    return readReg16(getTwiBatteryADCHighReg(), getTwiBatteryADCLowReg(), false);
}

int atmelControllerBase::setGPIOs(QVector<GPIO_CTRL::tGPIO> &list)
{
    if (list.size() != 2)
        qFatal("incorrect number of GPIOs");
    mBtnBrdGPIOs = list;
    return gpio::configureIO(&mBtnBrdGPIOs);
}

// This board's status light is not driven by the controller.
int atmelControllerBase::controlStatusLED(signed char status)
{
    Q_UNUSED(status)
    return 1;
}

int atmelControllerBase::controlLEDState(DK_TYPES::eLEDStates state)
{
    Q_UNUSED(state)
    return 1;
}

void atmelControllerBase::setI2CData(int bus, int addr)
{
    delete mI2C;
    mI2C = new ValdI2CDevice(bus, addr);
}

int atmelControllerBase::readReg(int reg, bool duringUpdate)
{
    if (mFWUpdate && !duringUpdate) {
        qWarning() << "cannot read reg " << reg << "during FW update";
        return -3;
    }
    if (!mI2C)
        return -19;
    return mI2C->readByte(reg);
}

int atmelControllerBase::readReg16(int highReg, int lowReg, bool lowFirst)
{
    const int first = readReg(lowFirst ? lowReg : highReg, false);
    if (first < 0)
        return -1;
    const int second = readReg(lowFirst ? highReg : lowReg, false);
    if (second < 0)
        return -1;
    return lowFirst ? second * 256 + first : first * 256 + second;
}

int atmelControllerBase::writeReg(int reg, int value, bool duringUpdate)
{
    if (mFWUpdate && !duringUpdate) {
        qWarning() << "cannot write reg " << reg << ", val" << value << "during FW update";
        return -3;
    }
    if (!mI2C)
        return -19;
    return mI2C->writeByte(reg, value);
}

void atmelControllerBase::setChargingStatus(bool isCharging)
{
    mCharging = isCharging;
}

void atmelControllerBase::run()
{
    setObjectName(QStringLiteral("battCheckThrd"));
    qWarning() << objectName() << "Thread started " << QThread::currentThreadId();
    init();
    if (!pause(mStartDelayMSec) || CmdOptions::mIgnoreAtmel)
        return;
    do {
        pollCycle();
    } while (pause(mCycleMSec) && !CmdOptions::mIgnoreAtmel);
}

void atmelControllerBase::pollCycle()
{
    const int pct = readBatteryPercentage();
    if (pct != -1)
        reportPercentage(pct);

    // A failed read is no version: the last good one stands.
    const int version = readReg(getTwiFWVersionReg(), false);
    if (version >= 0 && version != mFWVersion) {
        mFWVersion = version;
        emit updateFWVersion(version);
    }
}

bool ATMEL_CTRL::tReadingFilter::add(int value)
{
    if (value == last)
        repeats = 0;
    else if (value == candidate)
        ++repeats;
    else
        repeats = 0;
    candidate = value;
    if (repeats < confirmations)
        return false;
    last = value;
    repeats = 0;
    return true;
}

// Until a new percentage counts, the last one is repeated with the current
// reading.
void atmelControllerBase::reportPercentage(int pct)
{
    if (mPercentage.add(pct))
        emit updateBattStatus(mBattADC, pct);
    else if (mPercentage.last != -1)
        emit updateBattStatus(mBattADC, mPercentage.last);
}

QString atmelControllerBase::colourName(int colour)
{
    static const char *const names[] = { "Black", "White", "Red", "Lime", "Blue", "Yellow", "Cyan", "Magenta",
                                         "Silver", "Gray", "Maroon", "Olive", "Green", "Purple", "Teal", "Navy" };
    if (colour >= 0 && colour < 16)
        return QLatin1String(names[colour]);
    return colour == ATMEL_CTRL::Same ? QStringLiteral("Same") : QStringLiteral("???");
}

QString atmelControllerBase::pwmModeName(int mode)
{
    static const char *const names[] = { "PWM OFF", "PWM ON", "PWM FLASH", "PWM FADE" };
    const int pwm = mode & 0x0f;
    return pwm < 4 ? QLatin1String(names[pwm]) : QStringLiteral("???");
}

int atmelControllerBase::controlLED(ATMEL_CTRL::eCOLOR colour, uchar mode)
{
    if (colour >= 0 && colour < 16) {
        const ATMEL_CTRL::tRGB &rgb = ATMEL_CTRL::RGBColors[colour];
        controlLEDRGB(rgb.r, rgb.g, rgb.b);
    }
    if ((mode & 0xf0) == 0xf0)
        mode = static_cast<uchar>((mode & 0x0f) | 0xe0);
    const int result = selectLEDMode(mode);
    qDebug() << "Color" << colourName(colour) << "Mode" << pwmModeName(mode);
    return result;
}

int atmelControllerBase::controlLEDRGB(uchar r, uchar g, uchar b)
{
    return selectLEDColor(r, g, b);
}

void atmelControllerBase::ledFlash(ATMEL_CTRL::eCOLOR colour, uchar n)
{
    if (mFlashTimer.isActive()) {
        mPendingFlashes.enqueue({ colour, n });
        return;
    }
    startFlash(colour, n);
}

void atmelControllerBase::startFlash(ATMEL_CTRL::eCOLOR colour, uchar n)
{
    controlLED(ATMEL_CTRL::Same, 0);
    controlLED(colour, static_cast<uchar>((n * 16 + 2) & 0xfe));
    mFlashTimer.start(2000 * n);
}

void atmelControllerBase::flashEnded()
{
    if (!mPendingFlashes.isEmpty()) {
        const tFlash next = mPendingFlashes.dequeue();
        startFlash(next.colour, next.n);
    }
}

void atmelControllerBase::writeAXP2858Register(uchar reg, uchar value)
{
    QMutexLocker lock(&gAxpLock);
    QFile f(axpRegisterFile());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return;
    f.write(QStringLiteral("0x%1%2").arg(hexByte(reg), hexByte(value)).toLatin1());
}

int atmelControllerBase::readAXP2858Register(uchar reg)
{
    QMutexLocker lock(&gAxpLock);
    QFile f(axpRegisterFile());
    if (!f.open(QIODevice::ReadWrite | QIODevice::Text))
        return -1;
    f.write(QStringLiteral("0x%1").arg(hexByte(reg)).toLatin1());
    f.flush();
    f.seek(0);
    const QByteArray answer = f.readAll().trimmed();
    return answer.right(2).toInt(nullptr, 16);
}
