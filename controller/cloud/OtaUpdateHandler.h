#ifndef OTAUPDATEHANDLER_H
#define OTAUPDATEHANDLER_H

#include "DkTypes.h"

#include <QObject>
#include <QTimer>

class DravikMain;

// Follows a system update pushed by a client of the device MQTT interface:
// checks the battery at the start, watches the transfer with a response
// timer and turns every step into the controller's application status.
class OtaUpdateHandler : public QObject
{
    Q_OBJECT
public:
    enum eState { STATE_IDLE = 0, STATE_BATT_CHECK = 1, STATE_DOWNLOADING = 2, STATE_INSTALLING = 3 };
    // Setting VALD_UPDATE_RESPONSE_TIMEOUT_MS overrides it.
    static constexpr int RESPONSE_TIMEOUT_MSEC = 120000;
    static constexpr int MIN_BATTERY_PERCENT = 50;

    explicit OtaUpdateHandler(DravikMain &main);

    // The upgrade events of the device MQTT handler (its signal
    // updateUpgradeEvent(DK_TYPES::eAppStatus)), delivered directly.
    void connectUpgradeEvents(QObject *mqttHandler);

    eState state() const { return mState; }
    bool isTimerActive() const { return mResponseTimer.isActive(); }
    int remainingTime() const { return mResponseTimer.remainingTime(); }
    void setResponseTimeout(int msec) { mResponseTimer.setInterval(msec); }
    int responseTimeout() const { return mResponseTimer.interval(); }
    // An update may be installed: the battery was good and the upload
    // arrived whole, and the machine now waits for its installation.
    bool isInstallAllowed() const { return mState == STATE_INSTALLING; }

signals:
    void updateEvent(DK_TYPES::eAppStatus event);
    void requestFWUpdatingInfoPopup();

public slots:
    void handleOtaEvent(DK_TYPES::eAppStatus event);
    void handleFwStatus(bool isOk);

private slots:
    void updateParser(DK_TYPES::eAppStatus event);
    void onResponseTimeout();

private:
    void transitionToState(eState state);
    void stateIdle(DK_TYPES::eAppStatus event);
    void stateBattCheck(DK_TYPES::eAppStatus event);
    void stateDownloading(DK_TYPES::eAppStatus event);
    void stateInstalling(DK_TYPES::eAppStatus event);
    bool isBattOkForUpdate();

    DravikMain &mMain;
    eState mState = STATE_IDLE;
    bool mDownloadVerified = false;
    // The transfer timed out while an update of any road ran.
    bool mbTimeoutHeld = false;
    QTimer mResponseTimer;
};

#endif // OTAUPDATEHANDLER_H
