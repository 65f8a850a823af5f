#ifndef TEMPSENSORMONITOR_H
#define TEMPSENSORMONITOR_H

#include "DkTypes.h"

#include <QObject>

#include <atomic>

class ValdI2CDevice;

// Watches the camera's I2C temperature sensor: programs the calibrated
// over-temperature limit into it, then reads the temperature and the alarm
// flag every poll period and reports both. Runs on a thread of its own; the
// loop ends when that thread is asked to stop.
class TempSensorMonitor : public QObject
{
    Q_OBJECT
public:
    enum eREGISTERS { REG_TEMPERATURE = 0, REG_FLAGS = 1, REG_LIMIT = 3 };
    static constexpr int ALARM_FLAG = 0x10;
    static constexpr int POLL_MSEC = 5000;

    TempSensorMonitor();
    ~TempSensorMonitor() override;

    void init(int bus, int addr, uchar maxValue);
    bool getIsTempSensorOk();
    // The last reported temperature, -1 before the first report.
    int lastTemperature() const { return mLastTemp; }
    void setPollInterval(int msec) { mPollMsec = msec; }

public slots:
    void runTempSensorMonitorThrd();

signals:
    void updateCurrentTemp(int temp, DK_TYPES::eTEMP_STATUS status);

private:
    std::atomic<bool> mRunning{ false };
    ValdI2CDevice *mDevice = nullptr;
    uchar mMaxValue = 0;
    std::atomic<int> mLastTemp{ -1 };
    int mBus = 0;
    int mAddr = 0;
    std::atomic<int> mPollMsec{ POLL_MSEC };
};

#endif // TEMPSENSORMONITOR_H
