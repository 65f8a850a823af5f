/*
 * Watches a battery charger over I2C from its own thread and reports by signal. start opens the
 * bus and launches the thread, which finds the object through theChargeMonitor and runs poll until
 * stop clears mRun, wakes it and joins it. Each cycle reads the status and input registers, raises
 * the input limits when they are below the maximum during fast charging, and then sleeps. The
 * getString overloads turn register values into readable text.
 */
#include "ChargeMonitor.h"

#include <QDebug>

// Points to the object constructed last; the thread entry and the register writes go through it.
ChargeMonitor *ChargeMonitor::theChargeMonitor = nullptr;

double BATTERY::regInputSourceControl::iinlim() const
{
    // Indexed by the raw field, so the order is the register's own coding: 2 means 0.5 A. The
    // texts in getString use the same order.
    static const double amperes[] = { 0.1, 0.15, 0.5, 0.9, 1.0, 1.5, 2.0, 3.0 };
    return amperes[iinlimBits()];
}

ChargeMonitor::ChargeMonitor()
    : QObject(nullptr)
{
    theChargeMonitor = this;
}

ChargeMonitor::~ChargeMonitor()
{
    // The poll thread uses this object: it ends before the memory goes.
    stop();
    // A later object may have taken the pointer over; it must then stay as it is.
    if (theChargeMonitor == this)
        theChargeMonitor = nullptr;
}

int ChargeMonitor::start(int bus, int addr)
{
    if (mThreadStarted)
        return 0;
    mI2C.i2c_setDevice(bus);
    // The argument is a member because the new thread reads it through a pointer, possibly after
    // start has returned.
    mArg = { addr, DK_TYPES::HW_TYPE_DEFAULT };
    // Set before the thread exists, since poll would otherwise leave at its first test. It also
    // allows a start after a stop.
    mRun = true;
    const int rc = pthread_create(&mThread, nullptr, &ChargeMonitor::thrdReadRegister, &mArg);
    // Stays false when creation fails, so stop does not join a thread that never ran. The caller
    // gets the pthread error number.
    mThreadStarted = rc == 0;
    return rc;
}

void ChargeMonitor::stop()
{
    {
        // The flag changes under the lock so that the wake-up cannot fall between the sleeper's
        // test of mRun and its wait.
        std::lock_guard<std::mutex> lock(mLock);
        mRun = false;
        mWake.notify_all();
    }
    // Joining happens after the lock is released, because the thread needs that lock to return
    // from its wait. Calling stop on the poll thread itself would make it join itself.
    if (mThreadStarted) {
        pthread_join(mThread, nullptr);
        mThreadStarted = false;
    }
}

bool ChargeMonitor::sleepCycle()
{
    std::unique_lock<std::mutex> lock(mLock);
    // wait_for returns the result of the predicate, so true here means that the interval ran out
    // and polling goes on; false means stop was called.
    return !mWake.wait_for(lock, std::chrono::milliseconds(mPollMSec.load()), [this] { return !mRun; });
}

void *ChargeMonitor::thrdReadRegister(void *argument)
{
    const tThreadArg arg = *static_cast<tThreadArg *>(argument);
    if (theChargeMonitor)
        theChargeMonitor->poll(arg);
    return nullptr;
}

void ChargeMonitor::poll(const tThreadArg &arg)
{
    bool first = true;
    bool odd = false;
    BATTERY::regSystemStatus status;
    while (mRun) {
        // A failed read is no register value: the cycle is skipped.
        const int system = mI2C.i2c_read(arg.addr, REG_SYSTEM_STATUS);
        // first makes the initial status go out even if it equals the default value of status.
        // After that a change in any bit emits again, even when the charging flag stays the same.
        if (system >= 0 && (first || system != status.value)) {
            status.value = static_cast<unsigned char>(system);
            const int charge = status.chrgStat();
            emit chargeStatus(charge == BATTERY::PRE_CHARGE || charge == BATTERY::FAST_CHARGING);
            first = false;
        }
        if (system >= 0)
            mI2C.i2c_read(arg.addr, REG_FAULT);
        const int source = system >= 0 ? mI2C.i2c_read(arg.addr, REG_INPUT_SOURCE) : -1;
        BATTERY::regInputSourceControl input;
        // A failed read stores 0xFF here, so the later uses of input test source first.
        input.value = static_cast<unsigned char>(source);
        // Bit 0 is clear for 0 (unknown) and 2 (adapter port), and set for 1 (USB host) and 3
        // (OTG).
        const bool adapterSide = !(status.vbusStat() & 1);
        if (source >= 0 && adapterSide && status.chrgStat() == BATTERY::FAST_CHARGING
            && (input.value & 0x7f) != BATTERY::MAXED_INPUT_LIMITS) {
            qCritical("current DPM setting isnt maxed out, max it out");
            // Works on a copy, so the data sent for this cycle still shows the limits as they were
            // read.
            BATTERY::regInputSourceControl fixed = input;
            resetDPMSetting(arg.addr, fixed, arg.type);
        }
        // A stop during the sleep leaves the loop at once, without sending this cycle's data.
        if (!sleepCycle())
            break;
        // Data goes out in every second cycle at most, and after the sleep, so the values are one
        // interval old. The first cycle sends none.
        if (odd && source >= 0) {
            DK_TYPES::tDbusChargeData data;
            data.type = status.vbusStat();
            data.status = status.chrgStat();
            data.vindpm = input.vindpm();
            data.iinlim = input.iinlim();
            emit chargeData(data);
        }
        odd = !odd;
    }
}

void ChargeMonitor::setDPMSetting(int addr, BATTERY::regInputSourceControl &reg, DK_TYPES::eHARDWARE_TYPE type)
{
    if (type == 1 || !theChargeMonitor)
        return;
    theChargeMonitor->mI2C.i2c_write(addr, REG_INPUT_SOURCE, reg.value);
}

void ChargeMonitor::resetDPMSetting(int addr, BATTERY::regInputSourceControl &reg, DK_TYPES::eHARDWARE_TYPE type)
{
    if (type == 1)
        return;
    // The caller's register value is replaced as well, not just the one in the chip.
    reg.value = BATTERY::MAXED_INPUT_LIMITS;
    setDPMSetting(addr, reg, type);
}

namespace {

QString bits(int value, int count)
{
    // Pads with zeros to the field width: value 2 with count 3 gives "010".
    return QStringLiteral("%1").arg(value, count, 2, QLatin1Char('0'));
}

const char *pick(bool set, const char *yes, const char *no)
{
    return set ? yes : no;
}

}

QString ChargeMonitor::getString(BATTERY::regFaultStatus reg)
{
    static const char *const charge[] = { "Normal", "Input Fault (OVP or bad src)", "Thermal Shutdown",
                                          "Charge Timer Expiration" };
    // The temporary strings behind qPrintable live until the whole call ends, so they must stay
    // inside this expression.
    return QString::asprintf("\n --- FaultReg = 0x%0X ---\n watchdog fault = (%s) %s\n otg fault      = (%s) %s\n"
                             " charge fault   = (%s) %s\n batt fault     = (%s) %s\n ntc fault 1    = (%s) %s\n"
                             " ntc fault 2    = (%s) %s",
                             reg.value, qPrintable(bits(reg.watchdog(), 1)), pick(reg.watchdog(), "WDT expiration", "Normal"),
                             qPrintable(bits(reg.otg(), 1)),
                             pick(reg.otg(), "VBUS overloaded in OTG, or VBUS OVP, or batt too low", "Normal"),
                             qPrintable(bits(reg.charge(), 2)), charge[reg.charge()],
                             qPrintable(bits(reg.battery(), 1)), pick(reg.battery(), "", "Normal"),
                             qPrintable(bits(reg.ntc1(), 1)), pick(reg.ntc1(), "COLD", "Normal"),
                             qPrintable(bits(reg.ntc2(), 1)), pick(reg.ntc2(), "HOT", "Normal"));
}

QString ChargeMonitor::getString(BATTERY::regSystemStatus reg)
{
    static const char *const vbus[] = { "Unknown (no input or DPDM detection incomplete)", "USB host",
                                        "Adapter port", "OTG" };
    static const char *const charge[] = { "Not Charging", "Pre Charge", "Fast Charging", "Charge Termination Done" };
    return QString::asprintf("\n --- SystReg = 0x%0X ---\n VBUS Stat   = (%s) %s\n CHRG Stat   = (%s) %s\n"
                             " DPM Stat    = (%s) %s\n PG Stat     = (%s) %s\n Therm Stat  = (%s) %s\n"
                             " VSYS Stat   = (%s) %s",
                             reg.value, qPrintable(bits(reg.vbusStat(), 2)), vbus[reg.vbusStat()],
                             qPrintable(bits(reg.chrgStat(), 2)), charge[reg.chrgStat()],
                             qPrintable(bits(reg.dpmStat(), 1)), pick(reg.dpmStat(), "VINDPM or IINDPM", "Not DPM"),
                             qPrintable(bits(reg.pgStat(), 1)), pick(reg.pgStat(), "Power Good", "Not Power Good"),
                             qPrintable(bits(reg.thermStat(), 1)), pick(reg.thermStat(), "In Thermal Regulation", "Normal"),
                             qPrintable(bits(reg.vsysStat(), 1)),
                             pick(reg.vsysStat(), "In VSYSMIN regulation (BAT < VSYSMIN)",
                                  "Not in VSYSMIN regulation (BAT > VSYSMIN)"));
}

QString ChargeMonitor::getString(BATTERY::regInputSourceControl reg)
{
    static const char *const current[] = { "100mA", "150mA", "500mA", "900mA", "1A", "1.5A", "2A", "3A" };
    const int v = reg.vindpmBits();
    // The voltage code is printed as two pairs of bits: 6 gives "01" and "10", which read together
    // as 0110.
    return QString::asprintf("\n --- SrcCtrlReg = 0x%0X ---\n EN HI Z              = (%s) %s\n"
                             " Input Voltage Limit  = (%s%s) %0.2fV\n Input Current Limit  = (%s) %s",
                             reg.value, qPrintable(bits(reg.highImpedance(), 1)),
                             pick(reg.highImpedance(), "Enable", "Disable"), qPrintable(bits(v >> 2, 2)),
                             qPrintable(bits(v & 3, 2)), reg.vindpm(), qPrintable(bits(reg.iinlimBits(), 3)),
                             current[reg.iinlimBits()]);
}
