#ifndef ATMELCONTROLLERBASE_H
#define ATMELCONTROLLERBASE_H

#include "DkTypes.h"
#include "GPIOCtrl.h"

#include <QFile>
#include <QMutex>
#include <QQueue>
#include <QThread>
#include <QTimer>
#include <QVector>
#include <QWaitCondition>

#include <atomic>

class CalibrationHandler;
class Sleeper;
class ValdI2CDevice;

namespace ATMEL_CTRL {
enum eCOLOR {
    Black = 0, White, Red, Lime, Blue, Yellow, Cyan, Magenta, Silver, Gray, Maroon, Olive, Green, Purple, Teal,
    Navy, Same = 16
};
struct tRGB { unsigned char r, g, b; };

// One bootloader packet: an Intel HEX data record of 16 bytes.
struct bootPacket_struct {
    quint8 byteCount = 0;
    quint16 address = 0;
    quint8 recordType = 0;
    QVector<quint8> data;
    quint8 checksum = 0;
};

// Results of a firmware update.
enum eFW_UPDATE_RESULT {
    FW_I2C_FAILED = 2, FW_NEVER_ENTERED_DOWNLOAD = 3, FW_SUCCESS = 5, FW_BAD_CHECKSUM = 6, FW_BAD_READBACK = 7,
    FW_NO_PACKETS = 9
};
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
    // The bootloader update: the HEX file in 16-byte packets through the
    // packet register, the status checked after every fourth packet.
    virtual int upgradeFirmware(QString path);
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
    // The last percentage reported, for other threads; -1 before the first.
    int batteryPercentage() const { return mReportedPct; }
    bool isCharging() const { return mCharging; }
    const QVector<GPIO_CTRL::tGPIO> &buttonBoardGPIOs() const { return mBtnBrdGPIOs; }

    // Steps of the firmware update.
    void createFirmwarePackets();
    bool parseHexLine(ATMEL_CTRL::bootPacket_struct *packet);
    static bool isHexRecord(const QByteArray &line);
    static quint8 generateChecksum(ATMEL_CTRL::bootPacket_struct *packet);
    int sendPacket(int index);
    void enterBootloaderMode();
    void exitBootloaderMode();
    const QVector<ATMEL_CTRL::bootPacket_struct> &firmwarePackets() const { return mPackets; }
    void setHexFilePath(const QString &path) { mHexPath = path; }
    bool isFirmwareUpdating() const { return mFWUpdate; }

    static QString colourName(int colour);
    static QString pwmModeName(int mode);

signals:
    void updateBattStatus(int adc, int pct);
    void updateHardkey(int hardkey);
    void updateFWVersion(int fwVersion);
    // With fewer arguments: reason 2, and no delay of its own (-1).
    void startShutdownProcess(int timeoutMSec = -1,
                              DK_TYPES::eAppStatus reason = DK_TYPES::APP_STATUS_GENERIC_SHUTDOWN);
    void updateAtmelFW(QString path);
    void updateLEDLevel(int level);
    void takePicture(QString path);
    void videoCapture();
    void zoomAction(int action, double lvl = 1.0);
    void setMicEnabled(bool isEnabled);
    void chargeStatus(bool isCharging);

public slots:
    void setChargingStatus(bool isCharging);

protected:
    void run() override;
    void pollCycle();
    void reportPercentage(int pct);
    // One report waits for the object's thread at a time: while that thread
    // is busy, each cycle's reading replaces the waiting one.
    void postBattStatus(int adc, int pct);
    // Sleeps in the poll thread; false when the link is being stopped.
    bool pause(int msec);
    bool stopping() const { return mStop; }

    void setBatteryADC(int adc) { mBattADC = adc; }
    void setHardwareRevision(int rev) { mHardwareRevision = rev; }
    void setFirmwareUpdate(bool running) { mFWUpdate = running; }

private:
    void startFlash(ATMEL_CTRL::eCOLOR colour, uchar n);
    int sendAllPackets();
    void addPacket(ATMEL_CTRL::bootPacket_struct packet, bool changed);
    bool takeWholePackets(ATMEL_CTRL::bootPacket_struct &record, bool changed);
    void padToPageEnd();
    void setBootLine(int index, int direction, int value);
    void flashEnded();
    void deliverBattStatus();

    std::atomic<bool> mFWUpdate { false };
    bool mCharging = false;
    int mBattLimits[6] = {};
    QVector<GPIO_CTRL::tGPIO> mBtnBrdGPIOs;
    Sleeper *mSleeper;
    ValdI2CDevice *mI2C = nullptr;
    ATMEL_CTRL::tReadingFilter mPercentage;
    std::atomic<int> mBattADC { 0 };
    std::atomic<int> mFWVersion { 0 };
    std::atomic<int> mReportedPct { -1 };
    std::atomic<int> mHardwareRevision { 1 };
    // adc in the high half, pct in the low half.
    std::atomic<qint64> mWaitingBattStatus { 0 };
    std::atomic<bool> mbBattStatusWaits { false };

    QVector<ATMEL_CTRL::bootPacket_struct> mPackets;
    QFile mHexFile;
    QString mHexPath;
    quint8 mPacketsSinceStatus = 0;
    bool mHexBad = false;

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
