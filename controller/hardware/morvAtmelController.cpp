/*
 * Reads battery and temperature values from the microcontroller's registers, turns them into
 * percentages and shutdown requests, and pulses a GPIO line from a pool thread. The process
 * methods judge one reading per call and ask for a shutdown through requestShutdown. The pulse
 * state is shared between the controller and the running task, so the destructor ends the task's
 * wait without joining it.
 */
#include "morvAtmelController.h"
#include "ValdGPIO.h"
#include "ValdI2CDevice.h"

#include <QDebug>
#include <QThreadPool>

#include <condition_variable>
#include <mutex>

// The line pulsed while the unit runs on its internal battery. Shared with
// the pulse task, which may outlive the controller by up to one period.
struct morvAtmelController::tPulse {
    tPulse()
        : line(QStringLiteral("GPIO8_B1"), VALD_GPIO::OUTPUT, VALD_GPIO::EDGE_RISING, false, 0)
    {
    }
    // False when the controller went away meanwhile.
    bool hold(int msec)
    {
        // The predicate guards against spurious wake-ups, and a call made after end() returns
        // false at once.
        std::unique_lock<std::mutex> lock(mutex);
        return !wake.wait_for(lock, std::chrono::milliseconds(msec), [this] { return ended; });
    }
    void end()
    {
        // Setting the flag under the mutex keeps a waiter from missing it between its test and its
        // sleep.
        std::lock_guard<std::mutex> lock(mutex);
        ended = true;
        wake.notify_all();
    }

    ValdGPIO line;
    std::atomic<bool> running { false };
    // Read afresh for each half, so a change made during the high half already applies to the low
    // one.
    std::atomic<int> halfPeriodMSec { 2000 };
    std::mutex mutex;
    std::condition_variable wake;
    bool ended = false;
};

morvAtmelController::morvAtmelController(QObject *parent)
    : atmelControllerBase(parent)
    , m18VTable(new MORV_ATMEL_CTRL::tMetaboBattery)
    , m12VTable(new MORV_ATMEL_CTRL::tMetaboBattery)
    , mPulse(std::make_shared<tPulse>())
{
    // Sampled once: tempCheckEnabled keeps this level for the controller's lifetime.
    ValdGPIO check(QStringLiteral("GPIO8_A1"), VALD_GPIO::INPUT, VALD_GPIO::EDGE_BOTH, false, 1);
    mTempCheckLevel = check.read();
}

morvAtmelController::~morvAtmelController()
{
    stop();
    mPulse->end();
    delete m18VTable;
    delete m12VTable;
}

void morvAtmelController::init()
{
    setObjectName(QStringLiteral("atmelThread"));
    emit updateFWVersion(PROJECT_FW_VERSION);
    qWarning() << objectName() << "Thread started " << QThread::currentThreadId();
    setHardwareRevision(ValdI2CDevice::deviceExists(3, 0x6B) == 0x100 ? 1 : 0);
}

int morvAtmelController::readBatteryADC()
{
    // A reading of 0 is reported as 1, while a negative failure value passes through.
    const int adc = readReg16(4, 5, true);
    return adc == 0 ? 1 : adc;
}

// This board's microcontroller is not updated by the controller.
int morvAtmelController::upgradeFirmware(QString path)
{
    Q_UNUSED(path)
    return ATMEL_CTRL::FW_SUCCESS;
}

void morvAtmelController::checkAtmelFWVersionMatchesProject()
{
    const int version = readReg16(getTwiFWVersionReg(), getTwiFWVersionReg() + 1, false);
    const int reported = firmwareVersion();
    if (version < 0 || version == PROJECT_FW_VERSION || version == reported)
        return;
    emit updateAtmelFW(getAtmelFWUpdateFilePath());
    qWarning() << "Atmel FW Version does not match: Expected " << PROJECT_FW_VERSION << " Got: " << version;
    emit updateFWVersion(reported);
}

int morvAtmelController::readExtBatteryADC()
{
    return readBatteryADC();
}

int morvAtmelController::readIntBatteryADC()
{
    return readReg16(6, 7, true);
}

int morvAtmelController::readBatteryTempADC()
{
    return readReg16(8, 9, false);
}

bool morvAtmelController::filterTemperature(int &accepted)
{
    // A failed read leaves the filter, the published value and accepted as they were.
    const int t = readBatteryTempADC();
    if (t < 0)
        return false;
    mTemperature.add(t);
    accepted = mTemperature.last;
    mBattTempADC = accepted;
    return true;
}

// Asked again every cycle while the condition holds; the main object's
// shutdown takes the first and lets the others pass.
void morvAtmelController::requestShutdown(DK_TYPES::eAppStatus reason)
{
    emit startShutdownProcess(SHUTDOWN_DELAY_MSEC, reason);
}

void morvAtmelController::processBatteryTempADC(int adc)
{
    if (mTempCheckLevel == 1 && adc >= 1 && adc <= BATT_TEMP_HOT_ADC)
        requestShutdown(DK_TYPES::APP_STATUS_SHUTDOWN_BATT_TEMP);
}

int morvAtmelController::processExtBatteryPercentage(const MORV_ATMEL_CTRL::tMetaboBattery &table, int adc)
{
    // Takes the highest step not above adc. If 10 % stood at 300 and 25 % at 400, a reading of 350
    // would give 10; below the first step it is 0.
    int pct = 0;
    for (auto it = table.adc.cbegin(); it != table.adc.cend(); ++it) {
        if (it.value() > adc)
            break;
        pct = it.key();
    }
    const int emptyAdc = table.adc.value(MORV_ATMEL_CTRL::PCT_0);
    // One low reading is not enough: the last reported percentage must already be 0.
    if (lastReportedPercentage() == 0 && adc < emptyAdc) {
        qCritical("!!!!!!!!!!! Shutoff: Adc is outside of bounds, ADC = %d !!!!!!!!!!!", adc);
        requestShutdown(DK_TYPES::APP_STATUS_SHUTDOWN_LOW_EXT_BATT);
    }
    return pct;
}

// The argument is ignored. A reading of 40 asks for a shutdown and returns 0, 500 asks for one and
// returns -2, 900 only returns -2, and a failed read returns -1.
int morvAtmelController::processIntBatteryPercentage(unsigned int)
{
    const int internal = readIntBatteryADC();
    int result = -1;
    if (internal >= 1 && internal < INT_BATT_SHUTDOWN_ADC) {
        qCritical("!!!!!!!!!!! Shutdown Internal Battery adc shutdown = %d pct = 0, ADC = %d !!!!!!!!!!!",
                  INT_BATT_SHUTDOWN_ADC, internal);
        requestShutdown(DK_TYPES::APP_STATUS_SHUTDOWN_LOW_INT_BATT);
        result = internal <= INT_BATT_EMPTY_ADC ? 0 : -2;
    } else if (internal >= 0) {
        result = -2;
    }
    // Each task makes one pulse, so this call per cycle keeps the line pulsing.
    startPulse();
    return result;
}

bool morvAtmelController::isPulseRunning() const
{
    return mPulse->running;
}

void morvAtmelController::setPulsePeriod(int msec)
{
    mPulse->halfPeriodMSec = msec;
}

void morvAtmelController::startPulse()
{
    // Only the caller that turns running from false to true starts a task.
    if (mPulse->running.exchange(true))
        return;
    // The task holds this copy instead of the controller, which may be gone before it ends.
    std::shared_ptr<tPulse> pulse = mPulse;
    QThreadPool::globalInstance()->start([pulse] {
        pulse->line.write(1);
        if (pulse->hold(pulse->halfPeriodMSec)) {
            pulse->line.write(0);
            pulse->hold(pulse->halfPeriodMSec);
        } else {
            pulse->line.write(0);
        }
        pulse->running = false;
    });
}
