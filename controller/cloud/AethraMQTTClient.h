#ifndef AETHRAMQTTCLIENT_H
#define AETHRAMQTTCLIENT_H

#include "AethraSSL.h"
#include "MediaUploadRespToken.h"
#include "Metadata.h"
#include "ValdMqttClient.h"
#include "ValdQRCode.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>

// The unit's client of the cloud broker: one TLS connection with the
// registration's client certificate. It asks the cloud where to upload each
// file the upload queue hands it, reports the firmware number to the device
// shadow and asks for a newer firmware when the shadow offers one. Lives in
// the main thread; only isConnectedToBroker() is read from the queue's thread.
class AethraMQTTClient : public QObject
{
    Q_OBJECT
public:
    enum eState { NO_CLIENT, CONNECTING, FAILED, CONNECTED, READY, CLOSED };
    Q_ENUM(eState)
    // What became of the last firmware this unit asked for.
    enum eOffer { OFFER_NONE, OFFER_REQUESTED, OFFER_DOWNLOADING, OFFER_READY, OFFER_INSTALLING };
    Q_ENUM(eOffer)

    static constexpr int FIRMWARE_VERSION = 346;
    static constexpr int DEFAULT_PORT = 8883;

    AethraMQTTClient();
    ~AethraMQTTClient() override;

    void init(const QString &environment);
    void setCredentials(const QString &custID, const QString &mqttURL, AethraSSL &sslConfig,
                        const QString &thingName);
    void connect();
    void disconnectClient();
    bool isConnectedToBroker() const { return mState.load() == READY; }
    eState state() const { return mState.load(); }
    void setContext(QRCODE::tContextQRCode &context);
    QJsonObject context() const { return mContext.custProps; }
    void publishTopic(const QString &topic, const QByteArray &payload, bool retain);

    eOffer firmwareOffer() const { return mOffer; }
    QString offeredVersion() const { return mOfferVersion; }

    QString uploadRequestTopic() const { return mUploadReqTopic; }
    QString uploadResponseTopic() const { return mUploadRespTopic; }
    QString shadowUpdateTopic() const { return mShadowUpdateTopic; }
    QString shadowDeltaTopic() const { return mShadowDeltaTopic; }
    QString firmwareRequestTopic() const { return mFWReqTopic; }
    QString firmwareResponseTopic() const { return mFWRespTopic; }

signals:
    void uploadMedia(MediaUploadRespToken token);
    void firmwareUpdateAvailable(QString s3url);
    // The connection ended or could not be made, without being asked to.
    void connectionLost();

public slots:
    void requestMediaUpload(Metadata metadata);
    // The road of an offered firmware after its download address went out.
    void onFirmwareReady();
    void onFirmwareDownloadFailed();
    // The package went to the system update: no offer is asked for meanwhile.
    void onFirmwareInstalling();
    // An update attempt with the package has ended: a new offer may follow.
    void onFirmwareUsed();

private slots:
    void onConnected();
    void onDisconnected();
    void onSubscribed(const QString &topic, quint8 qos);
    void onUnsubscribed(const QString &topic);
    void onReceived(const QString &topic, const QByteArray &payload);
    void onClientError(ValdMqttClient::eError err);
    void onReplyTimeout();

private:
    using tHandler = std::function<void(const QString &, QByteArray &)>;

    void setFuncMap();
    void connectedToBroker(bool connected);
    void topicSubscribed(const QString &topic, bool subscribed, quint8 qos);
    void processFWUpdateDeltaTopic(const QString &topic, QByteArray &payload);
    void processFWUpdateRespTopic(const QString &topic, QByteArray &payload);
    void processMediaUploadRespTopic(const QString &topic, QByteArray &payload);
    void requestFirmware(const QString &version);
    void releaseClient();
    void setState(eState state) { mState.store(state); }

    std::unique_ptr<ValdMqttClient> mClient;
    QString mEnvironment;
    QString mThingName;
    QString mCustID;
    QString mBrokerHost;
    AethraSSL mSSL;
    QRCODE::tContextQRCode mContext;
    QString mUploadReqTopic;
    QString mUploadRespTopic;
    QString mShadowUpdateTopic;
    QString mShadowDeltaTopic;
    QString mFWReqTopic;
    QString mFWRespTopic;
    QHash<QString, tHandler> mFuncMap;
    std::atomic<eState> mState { NO_CLIENT };

    // The one upload request awaiting its reply.
    QString mUploadSession;
    QString mUploadFile;
    eOffer mOffer = OFFER_NONE;
    QString mOfferVersion;
    QTimer mReplyTimer;
};

#endif // AETHRAMQTTCLIENT_H
