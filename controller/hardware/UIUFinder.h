#ifndef UIUFINDER_H
#define UIUFINDER_H

#include "UIUSensorBase.h"

#include <QObject>

class QTimer;

// Probes the I2C bus for either accelerometer and reports which one answers,
// once the same answer has been seen at five probes in a row; then it stops.
class UIUFinder : public QObject
{
    Q_OBJECT
public:
    static constexpr int PROBE_MSEC = 125;
    static constexpr int REPEATS = 3;

    explicit UIUFinder(int bus);

    int getI2cBus() const { return mBus; }
    bool isNXPUIUSensor() const;
    bool isMEMSICUIUSensor() const;
    // Before init(): the probe period (125 ms on the unit).
    void setProbeInterval(int msec) { mProbeMsec = msec; }

public slots:
    void init();
    void start();
    void stop();

signals:
    void updateUIUType(VALD_UIU::eSENSOR_TYPE type);

private slots:
    void onPollTimerExp();

private:
    QTimer *mTimer = nullptr;
    int mBus;
    int mLastAnswer = VALD_UIU::SENSOR_NONE;
    int mRepeatCount = 0;
    int mProbeMsec = PROBE_MSEC;
};

#endif // UIUFINDER_H
