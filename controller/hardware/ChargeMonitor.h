#ifndef CHARGEMONITOR_H
#define CHARGEMONITOR_H

#include "DkTypes.h"
#include "i2c.h"

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <pthread.h>

// The charger chip's registers: input source control (0), system status (8)
// and faults (9).
namespace BATTERY {
struct regInputSourceControl {
    unsigned char value = 0;
    bool highImpedance() const { return value & 0x80; }
    int vindpmBits() const { return (value >> 3) & 0x0f; }
    double vindpm() const { return 3.88 + 0.08 * vindpmBits(); }
    int iinlimBits() const { return value & 0x07; }
    double iinlim() const;
};
struct regSystemStatus {
    unsigned char value = 0;
    int vbusStat() const { return (value >> 6) & 3; }
    int chrgStat() const { return (value >> 4) & 3; }
    bool dpmStat() const { return value & 0x08; }
    bool pgStat() const { return value & 0x04; }
    bool thermStat() const { return value & 0x02; }
    bool vsysStat() const { return value & 0x01; }
};
struct regFaultStatus {
    unsigned char value = 0;
    bool watchdog() const { return value & 0x80; }
    bool otg() const { return value & 0x40; }
    int charge() const { return (value >> 4) & 3; }
    bool battery() const { return value & 0x08; }
    bool ntc1() const { return value & 0x02; }
    bool ntc2() const { return value & 0x01; }
};
enum eCHARGE_STATUS { NOT_CHARGING = 0, PRE_CHARGE = 1, FAST_CHARGING = 2, CHARGE_DONE = 3 };
constexpr unsigned char MAXED_INPUT_LIMITS = 0x0F;
}

// Polls the battery charger from a thread of its own: whether the battery
// is charging, the charger's input state, and the input limits forced to
// their highest while it fast-charges from an adapter.
class ChargeMonitor : public QObject
{
    Q_OBJECT
public:
    static constexpr int REG_INPUT_SOURCE = 0;
    static constexpr int REG_SYSTEM_STATUS = 8;
    static constexpr int REG_FAULT = 9;

    ChargeMonitor();
    ~ChargeMonitor() override;

    // Starts the poll thread; the thread-creation result, 0 on success.
    int start(int bus, int addr);
    // Ends the poll thread and waits for it; safe to call twice.
    void stop();
    bool isRunning() const { return mThreadStarted; }
    void setPollPeriod(int msec) { mPollMSec = msec; }

    // The one charger monitor; its poll thread reaches it through this.
    static ChargeMonitor *theChargeMonitor;

    static void *thrdReadRegister(void *argument);
    static void setDPMSetting(int addr, BATTERY::regInputSourceControl &reg, DK_TYPES::eHARDWARE_TYPE type);
    static void resetDPMSetting(int addr, BATTERY::regInputSourceControl &reg, DK_TYPES::eHARDWARE_TYPE type);

    static QString getString(BATTERY::regFaultStatus reg);
    static QString getString(BATTERY::regSystemStatus reg);
    static QString getString(BATTERY::regInputSourceControl reg);

signals:
    void chargeStatus(bool isCharging);
    void chargeData(DK_TYPES::tDbusChargeData chgData);

private:
    struct tThreadArg {
        int addr;
        DK_TYPES::eHARDWARE_TYPE type;
    };
    void poll(const tThreadArg &arg);
    bool sleepCycle();

    i2c mI2C;
    std::atomic<bool> mRun { true };
    std::mutex mLock;
    std::condition_variable mWake;
    std::atomic<int> mPollMSec { 1000 };
    pthread_t mThread {};
    bool mThreadStarted = false;
    tThreadArg mArg { 0, DK_TYPES::HW_TYPE_DEFAULT };
};

#endif // CHARGEMONITOR_H
