#ifndef DRAVIKMAIN_H
#define DRAVIKMAIN_H

#include "DkTypes.h"

#include <QElapsedTimer>
#include <QObject>

class CalibrationHandler;
class DBusHandler;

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
    DK_TYPES::eAppStatus appStatus() const { return mAppStatus; }

public slots:
    void updateAppStatus(DK_TYPES::eAppStatus status);

private:
    void setConsoleGraphicsMode();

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
};

#endif // DRAVIKMAIN_H
