#ifndef DRAVIKMAIN_H
#define DRAVIKMAIN_H

#include "ClockHandler.h"
#include "DkTypes.h"

#include <QElapsedTimer>
#include <QObject>

class CalibrationHandler;
class DBusHandler;
class ImagerHardware;
class MSDCMonitor;
class Persistence;
class ProjectMain;
class QThread;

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
    Persistence *persistence() const { return mPersistence; }
    ClockHandler *clockHandler() const { return mClockHandler; }
    ImagerHardware *imagerHardware() const { return mImagerHardware; }
    ProjectMain *projectMain() const { return mProjectMain; }
    MSDCMonitor *msdcMonitor() const { return mMSDCMonitor; }
    DK_TYPES::eAppStatus appStatus() const { return mAppStatus; }

signals:
    void setTime(int hr, int min);
    void setDate(int day, int month, int year);
    void setTimezone(QString timezone);
    void logProjectData();

public slots:
    void updateAppStatus(DK_TYPES::eAppStatus status);
    void handleSetTime(int hour, int min);
    void handleSetDate(int day, int month, int year);
    void handleSetTimezone(QString timezone);
    void updateDateTime(CLOCK::tDateTime dt);
    void handleCurrentTemp(int temp, DK_TYPES::eTEMP_STATUS status);
    void updateLEDLevel(int lvl);
    void handleLEDAction(int action, int lvl);
    void handleSetDataLogging(bool isEnabled);
    void msdcConnected(bool isConnected);
    double getCpuTemperature();
    double getGpuTemperature();

private:
    void setConsoleGraphicsMode();
    void startMSDCMonitor();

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
    Persistence *mPersistence = nullptr;
    ClockHandler *mClockHandler = nullptr;
    ImagerHardware *mImagerHardware = nullptr;
    ProjectMain *mProjectMain = nullptr;
    MSDCMonitor *mMSDCMonitor = nullptr;
    QThread *mMSDCThread = nullptr;
};

#endif // DRAVIKMAIN_H
