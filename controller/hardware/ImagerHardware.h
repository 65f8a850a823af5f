#ifndef IMAGERHARDWARE_H
#define IMAGERHARDWARE_H

#include "UIUSensorBase.h"

#include <QObject>

class DravikMain;
class QThread;
class TempSensorMonitor;
class UIUController;
class UIUFinder;
class ledctrl;

// The camera side's own hardware: the flashlight LED, the temperature monitor
// and the tilt sensor with its finder, each worker on a thread of its own.
// The imager handler is meant to own these; until it exists, DravikMain owns
// this object in its place, and the tilt part follows the sensor the finder
// reports (find the sensor, then measure; a lost sensor is searched again).
class ImagerHardware : public QObject
{
    Q_OBJECT
public:
    enum eUIU_STATE { FIND_UIU = 0, PROC_UIU = 1 };
    static constexpr int UIU_FINDER_BUS = 1;

    explicit ImagerHardware(DravikMain &main);
    ~ImagerHardware() override;

    // Configures the LED, starts the tilt controller's and the finder's
    // threads and begins the search for the tilt sensor.
    void init();
    void initLEDCtrl();
    void initializeTempSensor();
    void enableTempSensor(bool enable);
    void enableUIU(bool enable);
    // Ends every worker thread; called by the destructor at the latest.
    void stop();

    ledctrl *ledController() const { return mLedCtrl; }
    TempSensorMonitor *tempMonitor() const { return mTempMonitor; }
    UIUController *uiuController() const { return mUIUController; }
    UIUFinder *uiuFinder() const { return mUIUFinder; }
    eUIU_STATE uiuState() const { return mUIUState; }

public slots:
    void updateUIUSensor(VALD_UIU::eSENSOR_TYPE type);
    void updateRollAngle(double angle);
    void updatePitchAngle(double angle);
    void updateUIUI2CError(int rc);

signals:
    void startFinder();
    void stopFinder();
    void requestRotateRoll(int angle);
    void requestRotatePitch(int angle);
    void updateUIUStatus(bool enabled);

private:
    void transitionToState(eUIU_STATE state);
    void stateFindUIU();
    void stateProcUIU();
    bool startUIUProcessing();
    void stopUIUProcessing();

    DravikMain &mMain;
    ledctrl *mLedCtrl = nullptr;
    TempSensorMonitor *mTempMonitor = nullptr;
    QThread *mTempThread = nullptr;
    UIUController *mUIUController = nullptr;
    QThread *mUIUThread = nullptr;
    UIUFinder *mUIUFinder = nullptr;
    QThread *mFinderThread = nullptr;
    VALD_UIU::eSENSOR_TYPE mSensorType = VALD_UIU::SENSOR_NONE;
    eUIU_STATE mUIUState = FIND_UIU;
    bool mUIUEnabled;
    bool mTempSensorConfigured = false;
};

#endif // IMAGERHARDWARE_H
