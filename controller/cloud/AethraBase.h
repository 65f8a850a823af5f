#ifndef AETHRABASE_H
#define AETHRABASE_H

#include "AethraSSL.h"

#include <QObject>
#include <QTimer>
#include <QString>
#include <QStringList>

#include <atomic>

class AethraMQTTClient;
class AethraPersistence;
class DravikMain;
class MediaQueue;
class QThread;
class RESTHandler;
class ValdQRCode;

namespace AETHRA {
enum eSTATE { IDLE = 0, REGISTER = 1, MEDIA = 2, FWUPD = 3 };
enum eEVENT { INTERNET = 0, NO_INTERNET = 1, REGISTERED = 2, MEDIA_CAPTURED = 3, UPDATE_FW = 4 };
const char *stateName(eSTATE state);
const char *eventName(eEVENT event);
}

// The controller's one entry to the cloud: owns the credential store, the
// HTTPS client, the cloud broker's client and the upload queue with its
// thread, and decides when the unit registers, when it is online and uploads,
// and when a downloaded firmware package goes to the system update.
class AethraBase : public QObject
{
    Q_OBJECT
public:
    explicit AethraBase(DravikMain &main);
    ~AethraBase() override;

    // The media folders (unit paths) that files to upload must lie in; before init().
    void setStorageLocations(const QStringList &locations);
    void init(const QString &thingName);

    AETHRA::eSTATE state() const { return mState; }
    bool isInternetConnected() const { return mInternet.load(); }
    bool isCharging() const { return mCharging; }
    QString firmwarePath() const { return mFirmwarePath; }
    QString thingName() const { return mThingName; }
    RESTHandler *restHandler() const { return mRest; }
    AethraMQTTClient *mqttClient() const { return mMqtt; }
    MediaQueue *mediaQueue() const { return mQueue; }
    AethraPersistence *store() const { return mStore; }

signals:
    void aethraEvent(AETHRA::eEVENT event, QString arg = QString());
    void updateLinuxFW(QString path);

public slots:
    void processQRCode(ValdQRCode &qrcode);
    void processInternetStatus(bool connected);
    void processMediaCaptured(QString path);
    void updateChargeStatus(bool isCharging);

private slots:
    void registrationComplete(AethraSSL &sslConfig, QString custID, QString mqttURL);
    void onFWUpdateReady(QString path);
    void onFirmwareOffered();
    void onUpdateEnded();
    void onMediaQueueEmpty();
    void onAethraEvent(AETHRA::eEVENT event, QString arg);
    void onConnectionLost();
    void reconnect();
    void onQueueThreadFinished();

private:
    void transitionToState(AETHRA::eSTATE state);
    void stateIdle(AETHRA::eEVENT event, const QString &arg);
    void stateRegister(AETHRA::eEVENT event, const QString &arg);
    void stateMedia(AETHRA::eEVENT event, const QString &arg);
    void stateFWUpdate(AETHRA::eEVENT event, const QString &arg);
    void handleElsewhere(AETHRA::eEVENT event);
    void goOnline();
    void goOffline();
    void startQueue();
    void stopQueue();
    void notHandled(AETHRA::eEVENT event);

    DravikMain &mMain;
    QString mEnvironment;
    AethraPersistence *mStore;
    RESTHandler *mRest;
    AethraMQTTClient *mMqtt;
    QString mThingName;
    AETHRA::eSTATE mState = AETHRA::IDLE;
    // Where the machine returns once an update attempt has ended.
    AETHRA::eSTATE mStateBeforeUpdate = AETHRA::IDLE;
    MediaQueue *mQueue;
    QThread *mQueueThread;
    // Started and its end not yet reported; asked to quit; to start again once ended.
    bool mbQueueRunning = false;
    bool mbQueueQuitting = false;
    bool mbQueueRestart = false;
    bool mCharging = false;
    QString mFirmwarePath;
    std::atomic<bool> mInternet { false };
    // A broker that went away is tried again while the unit is online.
    QTimer mReconnectTimer;
};

#endif // AETHRABASE_H
