#ifndef DRAVIKMAIN_H
#define DRAVIKMAIN_H

#include "DkTypes.h"

#include <QElapsedTimer>
#include <QObject>

class CalibrationHandler;
class DBusHandler;
class HMIHandler;
class QTimer;

// The root object of dravik: creates every handler, owns it for the whole
// run, wires the handlers to each other and starts their threads. Handlers
// get a reference to it and reach their siblings through its accessors.
class DravikMain : public QObject
{
    Q_OBJECT
public:
    DravikMain();
    ~DravikMain() override;

    void init();

    CalibrationHandler *calibration() const { return mCalibration; }
    DBusHandler *dbusHandler() const { return mDBusHandler; }
    HMIHandler *hmiHandler() const { return mHMIHandler; }
    DK_TYPES::eAppStatus appStatus() const { return mAppStatus; }

    // The pause after each microcontroller firmware attempt (3 s on the unit).
    void setAtmelUpdatePause(int msec) { mAtmelUpdatePauseMSec = msec; }

public slots:
    void updateAppStatus(DK_TYPES::eAppStatus status);

    // Board hardware: shutdown, microcontroller, batteries and charger.
    void startShutdownProcess(int timeoutMSec, DK_TYPES::eAppStatus reason);
    void startShutdownProcess(int timeoutMSec);
    void startShutdownProcess();
    void shutdownTimerExp();
    void updateAtmelFW(QString path);
    void setStatusLED(DK_TYPES::eLEDStatus status);
    void updateBattStatus(int adc, int pct);
    void updateChargeStatus(bool isCharging);
    void updateBtnBrdFWVer(int fw);
    void handleDisconnectFromInfra();

signals:
    void retryAtmelFW(QString path);
    void logProjectData();
    void disconnectFromInfra();

private:
    void setConsoleGraphicsMode();
    void connectHMIHardware();

    int mAtmelRetryCount = 0;
    int mCurrentCamIdx = -1;
    bool mUIUEnabled;
    bool mUIUClamped = false;
    double mZoomLevel = 1.0;
    bool mMicEnabled = false;
    QElapsedTimer *mRunTimer = nullptr;
    DK_TYPES::eAppStatus mAppStatus = DK_TYPES::APP_STATUS_READY;

    CalibrationHandler *mCalibration = nullptr;
    DBusHandler *mDBusHandler = nullptr;
    HMIHandler *mHMIHandler = nullptr;
    QTimer *mShutdownTimer = nullptr;
    int mAtmelUpdatePauseMSec = 3000;
};

#endif // DRAVIKMAIN_H
