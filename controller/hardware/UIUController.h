#ifndef UIUCONTROLLER_H
#define UIUCONTROLLER_H

#include "AverageAngle.h"
#include "UIUSensorBase.h"

#include <QMutex>
#include <QObject>

#include <atomic>

// Measures the camera's roll and pitch with the accelerometer that the finder
// found: polls it on a thread of its own and reports the angles in whole
// degrees whenever they change. The loop ends when its thread is asked to
// stop (requestInterruption), so the program can exit.
class UIUController : public QObject
{
    Q_OBJECT
public:
    static constexpr int POLL_MSEC = 50;

    UIUController();
    ~UIUController() override;

    int init(VALD_UIU::eSENSOR_TYPE type, int bus, int intervalMs);
    int setSensorType(VALD_UIU::eSENSOR_TYPE type, int bus);
    bool start();
    void stop();
    bool isRunning() const { return mRunning; }
    bool getIsUIUControllerOk();
    // The roll last reported, 0 before the first report.
    double currentRollAngle() const { return mLastRoll; }

    void calculateRollAngle();
    void calculatePitchAngle();

public slots:
    void initProcessLoop();

signals:
    void updateRollAngle(double angle);
    void updatePitchAngle(double angle);
    void updateI2CError(int err);

private:
    void runCycle();
    static short applySign(int sample, bool negate);

    // The driver is replaced from the main thread while the loop may read it.
    QMutex mDriverLock;
    UIUSensorBase *mDriver = nullptr;
    AverageAngle mAverager;
    bool mNegateZ = false;
    bool mNegateY = false;
    bool mNegateX = false;
    double mLastPitch = 0.0;
    std::atomic<double> mLastRoll{ 0.0 };
    std::atomic<bool> mRunning{ false };
    std::atomic<int> mIntervalMs{ POLL_MSEC };
    std::atomic<int> mBus{ 0 };
    std::atomic<int> mAddress{ 0 };
};

#endif // UIUCONTROLLER_H
