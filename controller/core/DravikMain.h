#ifndef DRAVIKMAIN_H
#define DRAVIKMAIN_H

#include "DkTypes.h"
#include "VideoNodeList.h"

#include <QElapsedTimer>
#include <QObject>

class DBusHandler;
class ValdPipeline;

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

    DBusHandler *dbusHandler() const { return mDBusHandler; }
    ValdPipeline *videoPipeline() const { return mPipeline; }
    DK_TYPES::eAppStatus appStatus() const { return mAppStatus; }

public slots:
    void updateAppStatus(DK_TYPES::eAppStatus status);
    void updateUSBImagerNodes(VideoNamespace::VideoNodeList nodes);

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

    DBusHandler *mDBusHandler = nullptr;
    ValdPipeline *mPipeline = nullptr;
};

#endif // DRAVIKMAIN_H
