#ifndef CFAST_H
#define CFAST_H

#include "DkTypes.h"
#include "GPIOCtrl.h"
#include "TWIRegisters.h"
#include "i2c.h"

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVector>

#include <atomic>
#include <thread>

class ImagerHardware;

// The imager-connector board: a small controller on I2C that tells which
// camera module is plugged in, selects one of its sensors, resets the imager
// and passes register writes through to it. A sensor switch runs as a state
// machine on a 100 ms timer.
class cFast : public QObject
{
    Q_OBJECT
public:
    static constexpr int I2C_BUS = 2;
    static constexpr int BOARD_ADDRESS = 0x67;
    static constexpr int NO_IMAGER = 255;
    static constexpr int SWITCH_TICK_MSEC = 100;
    // Read-backs that may mismatch before a pass-through write gives up.
    static constexpr int WRITE_ATTEMPTS = 5;
    // Ticks a switch state waits before it repeats its request.
    static constexpr int WAIT_TICKS = 10;
    static constexpr int BLANK_DELAY_TICKS = 9;

    enum eBoardRegisters {
        REG_IMAGER_WRITE_ADDR = 29,
        REG_IMAGER_WRITE_VALUE = 30,
        REG_IMAGER_READ_ADDR = 31,
        REG_IMAGER_READ_VALUE = 32,
        REG_RESET = 41
    };
    enum eSwitchState { IDLE = 0, SUNPLUS_RESET = 1, SRC_IN_PROGRESS = 2, CLEANUP = 3 };

    cFast(const QMap<int, int> &digitalRegs, const QMap<int, int> &ccir656Regs, ImagerHardware &imager);
    explicit cFast(ImagerHardware &imager);
    ~cFast() override;

    static cFast *theCFastHandler;
    static std::atomic<bool> mbIsUIUEnabled;
    static std::atomic<bool> mbCheckGSensor;
    // Set once the G-sensor side is idle; a switch waits for it.
    static std::atomic<bool> mbIsGThreadWaiting;

    // Reads the detect register and, with an imager present, the block.
    void isConnected();
    void read();
    void emitImagerOnDBus();

    int readI2CReg(int reg);
    int writeI2CReg(int reg, int value);
    int readTWIReg(int pos, bool storeOnError);
    void readTWIRegisters();
    int selectImager(int n);
    int resetImager(bool state);
    // The imager register's value, or a negative code.
    int readImagerRegister(int reg);
    // 0 once the read-back matches; -1 when it still differs (or a transfer
    // failed) after WRITE_ATTEMPTS writes.
    int writeImagerRegister(int reg, int value);
    void setImagerRegisters(const QMap<int, int> &regs);

    const TWIRegisters &registers() const { return mRegisters; }
    bool connected() const { return mConnected; }
    int imagerType() const { return mImagerType; }
    bool colorBarEnabled() const { return mColorBarEnabled; }
    int switchState() const { return mSwitchState; }
    bool isSwitching() const { return mSwitchTimer.isActive(); }

public slots:
    void doImagerSwitch(uchar n);
    void setUVCImagerConnected(bool usbConnected, QString devNode);
    void imagerSwitchFSM();
    void enableUIU(bool en);

signals:
    void blankScreen(bool blank);
    void setImagerType(DK_TYPES::eImagerTypes type, QString devNode);
    void requestRotateRoll(int angle);
    void updateImager(DK_TYPES::tDBusImagerData imgr);
    void updateUIUStatus(bool enabled);

private:
    void startGSensorThread();
    void gSensorThread();
    void configureOutputs(int line67, int line72, int line60);
    void stopSwitch();
    void transitionToState(eSwitchState state);
    void stateIdle(int format);
    void stateSunplusReset(int format);
    void stateSrcInProgress(int format);
    void stateCleanup(int format);
    void toggleReset(bool first);
    static bool waitedLongEnough();

    ImagerHardware &mImager;
    bool mConnected = false;
    TWIRegisters mRegisters;
    i2c mI2C;
    uchar mImagerType = NO_IMAGER;
    uchar mOverrideType;
    bool mColorBarEnabled;
    uchar mPendingImager = 0;
    QTimer mSwitchTimer;
    int mSwitchState = IDLE;
    QMap<int, int> mDigitalRegs;
    QMap<int, int> mCCIR656Regs;
    bool mUSBConnected = false;
    QString mUSBDevNode;
    QVector<GPIO_CTRL::tGPIO> mGpios;
    std::thread mGSensorThread;

    static QMutex sI2CMutex;
    static QMutex sRegMutex;
    static int sWaitCount;
    static int sBlankDelay;
};

#endif // CFAST_H
