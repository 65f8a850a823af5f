#ifndef ATMELCONTROLLERBASE_H
#define ATMELCONTROLLERBASE_H

#include "DkTypes.h"
#include "GPIOCtrl.h"

#include <QMutex>
#include <QQueue>
#include <QThread>
#include <QTimer>
#include <QVector>
#include <QWaitCondition>

#include <atomic>

class CalibrationHandler;
class ValdI2CDevice;

namespace ATMEL_CTRL {
enum eCOLOR {
    Black = 0, White, Red, Lime, Blue, Yellow, Cyan, Magenta, Silver, Gray, Maroon, Olive, Green, Purple, Teal,
    Navy, Same = 16
};
struct tRGB { unsigned char r, g, b; };
extern const tRGB RGBColors[16];

// A reading counts once it has been read four times in a row: the first
// makes it the candidate, three more confirm it.
struct tReadingFilter {
    int last = -1;
    int confirmations = 3;
    int repeats = 0;
    int candidate = -1;
    // True when this reading became the one that counts.
    bool add(int value);
};
}

// The link to the button board's microcontroller, which measures the
// batteries: a thread that polls it every cycle, filters the battery
// percentage the product computes and reports it with the firmware version.
class atmelControllerBase : public QThread
{
    Q_OBJECT
public:
    explicit atmelControllerBase(QObject *parent = nullptr);
    ~atmelControllerBase() override;

    // Ends the poll loop and waits for the thread; safe to call twice.
    void stop();
    // Pauses of the poll thread: before the first cycle, and between cycles.
    void setPollPeriods(int startDelayMSec, int cycleMSec);

    virtual void setBatteryLimits(QVector<int> &limits);
    virtual bool setCalData(CalibrationHandler *cal);
    virtual void init() {}
    virtual int readBatteryADC();
    virtual int setGPIOs(QVector<GPIO_CTRL::tGPIO> &list);
    virtual int upgradeFirmware(QString path) = 0;
    virtual int controlStatusLED(signed char status);
    virtual int controlLEDState(DK_TYPES::eLEDStates state);
    virtual void handleZoomUpdate(double level) { Q_UNUSED(level) }
    virtual void writeAXP2858Register(uchar reg, uchar value);
    virtual int readAXP2858Register(uchar reg);
    virtual void handleLEDAction(int action, int level) { Q_UNUSED(action) Q_UNUSED(level) }
    virtual int getTwiBatteryADCHighReg() = 0;
    virtual int getTwiBatteryADCLowReg() = 0;
    virtual int getTwiFailureTestReg() = 0;
    virtual int getTwiPacketDownloadReg() = 0;
    virtual int getTwiStatusReg() = 0;
    virtual int getTwiFWVersionReg() = 0;
    // A percentage, or -1 when this cycle has no valid reading.
    virtual int readBatteryPercentage() = 0;
    virtual int selectLEDMode(uchar mode) = 0;
    virtual int selectLEDColor(uchar r, uchar g, uchar b) = 0;
    virtual int selectLEDFlashRate(signed char rate) = 0;

    void setI2CData(int bus, int addr);
    // The register's byte, or a negative code when the read failed or was
    // refused during a firmware update: never a value the caller could use.
    int readReg(int reg, bool duringUpdate);
    // Two registers as high * 256 + low, the first named read first; -1
    // when either read failed.
    int readReg16(int highReg, int lowReg, bool lowFirst);
    int writeReg(int reg, int value, bool duringUpdate);

    int controlLED(ATMEL_CTRL::eCOLOR colour, uchar mode);
    int controlLEDRGB(uchar r, uchar g, uchar b);
    // Flashes n times; the flash is held 2 n seconds by a timer, and a flash
    // asked for meanwhile follows when it ends.
    void ledFlash(ATMEL_CTRL::eCOLOR colour, uchar n);
    bool isFlashing() const { return mFlashTimer.isActive(); }

    int hardwareRevision() const { return mHardwareRevision; }
    int batteryADC() const { return mBattADC; }
    int firmwareVersion() const { return mFWVersion; }
    int lastReportedPercentage() const { return mPercentage.last; }
    bool isCharging() const { return mCharging; }
    const QVector<GPIO_CTRL::tGPIO> &buttonBoardGPIOs() const { return mBtnBrdGPIOs; }

    static QString colourName(int colour);
    static QString pwmModeName(int mode);

signals:
    void updateBattStatus(int adc, int pct);
    void updateHardkey(int hardkey);
    void updateFWVersion(int fwVersion);
    void startShutdownProcess(int timeoutMSec, DK_TYPES::eAppStatus reason);
    void updateAtmelFW(QString path);
    void updateLEDLevel(int level);
    void takePicture(QString path);
    void videoCapture();
    void zoomAction(int action, double lvl);
    void setMicEnabled(bool isEnabled);
    void chargeStatus(bool isCharging);

public slots:
    void setChargingStatus(bool isCharging);

protected:
    void run() override;
    void pollCycle();
    void reportPercentage(int pct);
    // Sleeps in the poll thread; false when the link is being stopped.
    bool pause(int msec);
    bool stopping() const { return mStop; }

    void setBatteryADC(int adc) { mBattADC = adc; }
    void setHardwareRevision(int rev) { mHardwareRevision = rev; }
    void setFirmwareUpdate(bool running) { mFWUpdate = running; }

private:
    void startFlash(ATMEL_CTRL::eCOLOR colour, uchar n);
    void flashEnded();

    std::atomic<bool> mFWUpdate { false };
    bool mCharging = false;
    int mBattLimits[6] = {};
    QVector<GPIO_CTRL::tGPIO> mBtnBrdGPIOs;
    ValdI2CDevice *mI2C = nullptr;
    ATMEL_CTRL::tReadingFilter mPercentage;
    std::atomic<int> mBattADC { 0 };
    std::atomic<int> mFWVersion { 0 };
    std::atomic<int> mHardwareRevision { 1 };

    std::atomic<bool> mStop { false };
    QMutex mStopLock;
    QWaitCondition mStopWake;
    int mStartDelayMSec = 3000;
    int mCycleMSec = 500;

    struct tFlash { ATMEL_CTRL::eCOLOR colour; uchar n; };
    QTimer mFlashTimer;
    QQueue<tFlash> mPendingFlashes;
};

#endif // ATMELCONTROLLERBASE_H
