/*
 * Runs the unit's session with the cloud broker and the two exchanges carried over it, firmware
 * offers and media uploads. init() and setCredentials() must come before connect(), which builds a
 * fresh ValdMqttClient from what they stored. After the login it subscribes, and incoming messages
 * reach their handler through a map keyed by topic. A firmware offer moves through mOffer from
 * request to download, waiting package and installation, with AethraBase and RESTHandler reporting
 * the later steps back.
 */
#include "AethraMQTTClient.h"
#include "AethraFWNotificationToken.h"
#include "AethraFWReportedVersionToken.h"
#include "AethraFWReqToken.h"
#include "AethraFWRespToken.h"
#include "JsonHelper.h"
#include "MediaUploadReqToken.h"
#include "SysEnv.h"

#include <QDebug>
#include <QJsonDocument>
#include <QSslCertificate>
#include <QSslKey>
#include <QUrl>

namespace {

const char DEFAULT_PASSWORD[] = "Pumq4wyd7k";

// An unanswered firmware request no longer blocks a new offer after this long.
int replyTimeoutMs()
{
    return SysEnv::msec("CLOUD_REPLY_TIMEOUT_MS", 60000);
}

// Download and upload addresses are signed: their query grants access to
// the file, so only the rest of them goes to the log.
QString withoutQuery(const QString &url)
{
    return QUrl(url).toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo);
}

}

AethraMQTTClient::AethraMQTTClient()
{
    qRegisterMetaType<MediaUploadRespToken>("MediaUploadRespToken");
    qRegisterMetaType<Metadata>("Metadata");
    mReplyTimer.setSingleShot(true);
    QObject::connect(&mReplyTimer, &QTimer::timeout, this, &AethraMQTTClient::onReplyTimeout);
}

AethraMQTTClient::~AethraMQTTClient()
{
    disconnectClient();
}

void AethraMQTTClient::init(const QString &environment)
{
    mEnvironment = environment;
}

void AethraMQTTClient::setCredentials(const QString &custID, const QString &mqttURL, AethraSSL &sslConfig,
                                      const QString &thingName)
{
    mCustID = custID;
    mBrokerHost = mqttURL;
    mThingName = thingName;
    mSSL = sslConfig;
}

// Each attempt starts with a new ValdMqttClient, so no signal of the old connection reaches this
// object any more. An offer already downloading or waiting survives, because RESTHandler fetches
// the package outside this connection.
void AethraMQTTClient::connect()
{
    releaseClient();
    // A request of the old connection is answered on its subscription, if at all.
    if (mOffer == OFFER_REQUESTED) {
        mReplyTimer.stop();
        mOffer = OFFER_NONE;
    }
    const int port = SysEnv::port("CLOUD_MQTT_PORT", DEFAULT_PORT);
    mClient.reset(new ValdMqttClient(mBrokerHost, static_cast<quint16>(port)));
    const QSslConfiguration &tls = mSSL.configuration();
    QByteArray caPem;
    for (const QSslCertificate &ca : tls.caCertificates())
        caPem += ca.toPem();
    // No connectionLost follows this failure, so AethraBase does not start its reconnect timer;
    // the next try comes with another call of connect().
    if (!mClient->setTlsCredentials(caPem, tls.localCertificate().toPem(), tls.privateKey().toPem())) {
        qCritical().noquote() << "Error: TLS credentials not usable: " + mClient->errorString();
        setState(FAILED);
        return;
    }
    mClient->setClientId(mThingName);
    mClient->setUsername(QStringLiteral("vald_%1").arg(mThingName));
    mClient->setPassword(SysEnv::setting("CLOUD_MQTT_PASSWORD", QString::fromLatin1(DEFAULT_PASSWORD)).toUtf8());

    // Everything is set up before connectToHost(): the slots, the topics that are subscribed after
    // the login, and the CONNECTING state, without which onClientError() would not report a failed
    // attempt.
    ValdMqttClient *c = mClient.get();
    QObject::connect(c, &ValdMqttClient::connected, this, &AethraMQTTClient::onConnected);
    QObject::connect(c, &ValdMqttClient::disconnected, this, &AethraMQTTClient::onDisconnected);
    QObject::connect(c, &ValdMqttClient::unsubscribed, this, &AethraMQTTClient::onUnsubscribed);
    QObject::connect(c, &ValdMqttClient::subscribed, this, &AethraMQTTClient::onSubscribed);
    QObject::connect(c, &ValdMqttClient::received, this, &AethraMQTTClient::onReceived);
    QObject::connect(c, &ValdMqttClient::error, this, &AethraMQTTClient::onClientError);
    setFuncMap();
    setState(CONNECTING);
    qDebug().noquote() << "connecting to the cloud broker" << mBrokerHost << port;
    c->connectToHost();
}

void AethraMQTTClient::disconnectClient()
{
    // An attempt still on its way is ended too: the unit must not come online
    // after it was told the internet is gone.
    if (!mClient || mClient->state() == ValdMqttClient::eStateDisconnected)
        return;
    setState(CLOSED);
    // The signals are cut first, so that this intended end does not come back through
    // onDisconnected() as connectionLost. The client object stays in mClient until connect()
    // replaces it.
    mClient->disconnect(this);
    mClient->disconnectFromHost();
}

void AethraMQTTClient::releaseClient()
{
    if (!mClient)
        return;
    mClient->disconnect(this);
    ValdMqttClient *old = mClient.release();
    old->disconnectFromHost();
    // It may be the sender of the signal being handled.
    old->deleteLater();
}

// Rebuilt at each connect(), as the thing name may have changed. With environment "test" and thing
// "u7", upload requests go to test/cmd/u7/upload-media/req and answers arrive on
// test/cmd/u7/upload-media/res. The keys must equal the subscribed topics exactly, since
// onReceived() looks them up as they are.
void AethraMQTTClient::setFuncMap()
{
    mUploadReqTopic = QStringLiteral("%1/cmd/%2/upload-media/req").arg(mEnvironment, mThingName);
    mUploadRespTopic = QStringLiteral("%1/cmd/%2/upload-media/res").arg(mEnvironment, mThingName);
    mShadowUpdateTopic = QStringLiteral("$aws/things/%1/shadow/update").arg(mThingName);
    mShadowDeltaTopic = QStringLiteral("$aws/things/%1/shadow/update/delta").arg(mThingName);
    mFWReqTopic = QStringLiteral("%1/cmd/%2/firmware-update/req").arg(mEnvironment, mThingName);
    mFWRespTopic = QStringLiteral("%1/cmd/%2/firmware-update/res").arg(mEnvironment, mThingName);
    mFuncMap.clear();
    mFuncMap.insert(mUploadRespTopic, [this](const QString &t, QByteArray &p) { processMediaUploadRespTopic(t, p); });
    mFuncMap.insert(mShadowDeltaTopic, [this](const QString &t, QByteArray &p) { processFWUpdateDeltaTopic(t, p); });
    mFuncMap.insert(mFWRespTopic, [this](const QString &t, QByteArray &p) { processFWUpdateRespTopic(t, p); });
}

void AethraMQTTClient::onConnected()
{
    connectedToBroker(true);
}

void AethraMQTTClient::onDisconnected()
{
    connectedToBroker(false);
}

void AethraMQTTClient::onSubscribed(const QString &topic, quint8 qos)
{
    topicSubscribed(topic, true, qos);
}

void AethraMQTTClient::onUnsubscribed(const QString &topic)
{
    topicSubscribed(topic, false, 0);
}

void AethraMQTTClient::connectedToBroker(bool connected)
{
    if (!connected) {
        qWarning() << "disconnected from broker";
        setState(NO_CLIENT);
        // The client goes before connectionLost is emitted, so a listener that connects again at
        // once starts from an empty mClient.
        releaseClient();
        emit connectionLost();
        return;
    }
    setState(CONNECTED);
    for (const QString &topic : { mUploadRespTopic, mShadowDeltaTopic, mFWRespTopic })
        mClient->subscribe(topic, 0);
}

void AethraMQTTClient::topicSubscribed(const QString &topic, bool subscribed, quint8 qos)
{
    qDebug().noquote() << (subscribed ? "SUBSCRIBED to" : "UNSUBSCRIBED from") << topic << "@" << qos;
    if (!subscribed)
        return;
    setState(READY);
    // Reported only now, so the delta that answers it cannot be missed.
    if (topic == mShadowDeltaTopic)
        publishTopic(mShadowUpdateTopic, AethraFWReportedVersionToken(FIRMWARE_VERSION).toBytes(), false);
}

void AethraMQTTClient::onReceived(const QString &topic, const QByteArray &payload)
{
    const auto handler = mFuncMap.constFind(topic);
    if (handler == mFuncMap.constEnd())
        return;
    QByteArray bytes = payload;
    handler.value()(topic, bytes);
}

void AethraMQTTClient::onClientError(ValdMqttClient::eError err)
{
    qCritical() << "Error: " << static_cast<int>(err) << (mClient ? mClient->errorString() : QString());
    // A failure before the login is turned into connectionLost, which lets AethraBase schedule
    // another attempt. In other states the error is only logged; the end of an established link
    // arrives through onDisconnected().
    if (mState.load() != CONNECTING)
        return;
    setState(FAILED);
    emit connectionLost();
}

// A message that cannot be sent is dropped with a warning, and the caller is not told: a firmware
// request lost this way is cleared by mReplyTimer.
void AethraMQTTClient::publishTopic(const QString &topic, const QByteArray &payload, bool retain)
{
    if (!mClient || !mClient->isConnectedToHost() || !mClient->publish(topic, payload, retain))
        qWarning() << "not connected";
}

void AethraMQTTClient::setContext(QRCODE::tContextQRCode &context)
{
    // Any version other than the exact text 1.0 leaves the earlier context in place. Accepted
    // properties go into each later upload request.
    if (context.version != QLatin1String("1.0")) {
        qWarning() << "!!! Context QR code is NOT valid !!!";
        return;
    }
    mContext.version = context.version;
    mContext.custProps = context.custProps;
}

// ---- firmware offer ----

void AethraMQTTClient::processFWUpdateDeltaTopic(const QString &, QByteArray &payload)
{
    if (!JsonHelper::isJSONObject(payload)) {
        qWarning() << "shadow delta is not a json object" << payload;
        return;
    }
    QJsonObject delta = JsonHelper::getJSONObject(payload);
    const AethraFWNotificationToken token(delta);
    const int version = token.getVersionInt();
    qDebug() << "FW update request to " << version << "str = " << token.getVersion();
    qDebug() << "Current FW version = " << FIRMWARE_VERSION;
    // Compared as numbers, so 10 is newer than 9. Text that is no decimal number arrives as -1 and
    // ends here too, as long as FIRMWARE_VERSION is not lower.
    if (version <= FIRMWARE_VERSION) {
        qDebug() << "do not need to update to this version";
        return;
    }
    // One firmware at a time while it is asked for, arriving or installed; a
    // package that waits to be installed gives way to a newer one.
    const bool newerThanWaiting = mOffer == OFFER_READY && version > mOfferVersion.toInt();
    // With 12 waiting, an offer of 13 passes and a repeated 12 stops here; while 12 is still
    // requested, downloading or installing, 13 stops here as well.
    if (mOffer != OFFER_NONE && !newerThanWaiting) {
        qDebug().noquote() << "firmware" << mOfferVersion << "already on its way; offer of" << token.getVersion()
                           << "not requested";
        return;
    }
    qDebug() << "version needs to be updated, get the S3URL";
    requestFirmware(token.getVersion());
}

void AethraMQTTClient::requestFirmware(const QString &version)
{
    // Set before publishing, because processFWUpdateRespTopic() accepts a reply only in this
    // state. If the request cannot be sent, the timer still runs and frees the offer after the
    // timeout, 60000 ms by default.
    mOffer = OFFER_REQUESTED;
    mOfferVersion = version;
    publishTopic(mFWReqTopic, AethraFWReqToken(version, mFWRespTopic).toBytes(), false);
    mReplyTimer.start(replyTimeoutMs());
}

void AethraMQTTClient::onReplyTimeout()
{
    if (mOffer != OFFER_REQUESTED)
        return;
    // Not asked again: the shadow's next delta brings the offer back.
    qWarning().noquote() << "no reply to the request for firmware" << mOfferVersion;
    mOffer = OFFER_NONE;
}

void AethraMQTTClient::processFWUpdateRespTopic(const QString &topic, QByteArray &payload)
{
    qDebug().noquote() << topic;
    // An unreadable reply leaves the request open and its timer running, so a proper answer can
    // still arrive in time.
    if (!JsonHelper::isJSONObject(payload)) {
        qDebug() << "firmware reply is not a json object" << payload;
        return;
    }
    // Only the answer to this unit's own request may start a download.
    if (mOffer != OFFER_REQUESTED) {
        qWarning() << "firmware reply without a request: ignored";
        return;
    }
    mReplyTimer.stop();
    QJsonObject reply = JsonHelper::getJSONObject(payload);
    const AethraFWRespToken token(reply);
    // A reply counts only with a boolean success and a URL that is not empty; otherwise getError()
    // returns the URL field as the error text.
    if (!token.isValid()) {
        qWarning().noquote() << "error with token. " + token.getError();
        mOffer = OFFER_NONE;
        return;
    }
    // Set before the signal, because onFirmwareReady() and onFirmwareDownloadFailed() act only in
    // this state and a directly connected receiver may report within the emit.
    mOffer = OFFER_DOWNLOADING;
    qDebug().noquote() << "firmware" << mOfferVersion << "at" << withoutQuery(token.getURL());
    emit firmwareUpdateAvailable(token.getURL());
}

void AethraMQTTClient::onFirmwareReady()
{
    if (mOffer == OFFER_DOWNLOADING)
        mOffer = OFFER_READY;
}

void AethraMQTTClient::onFirmwareDownloadFailed()
{
    if (mOffer == OFFER_DOWNLOADING)
        mOffer = OFFER_NONE;
}

void AethraMQTTClient::onFirmwareInstalling()
{
    // A newer version may have been requested while the waiting package goes to installation.
    // Stopping the timer and leaving OFFER_REQUESTED ends that request: its late reply is ignored.
    mReplyTimer.stop();
    mOffer = OFFER_INSTALLING;
}

void AethraMQTTClient::onFirmwareUsed()
{
    mOffer = OFFER_NONE;
    mOfferVersion.clear();
}

// ---- media upload ----

void AethraMQTTClient::requestMediaUpload(Metadata metadata)
{
    MediaUploadReqToken request;
    request.set(mUploadRespTopic, mCustID, metadata, mContext.custProps);
    QByteArray payload = QJsonDocument(request.toJson()).toJson(QJsonDocument::Indented);
    // Qt escapes line breaks inside JSON strings, so removing the newlines of the indented form
    // touches layout only and yields one line that keeps its indentation spaces.
    payload.replace('\n', QByteArray());
    // A reply to an earlier request is stale from now on.
    mUploadSession = request.sessionID();
    mUploadFile = metadata.fileName;
    publishTopic(mUploadReqTopic, payload, false);
}

void AethraMQTTClient::processMediaUploadRespTopic(const QString &, QByteArray &payload)
{
    qDebug() << "media upload response: ";
    if (!JsonHelper::isJSONObject(payload)) {
        qWarning() << "payload is not a json object " << payload;
        return;
    }
    MediaUploadRespToken token;
    token.set(JsonHelper::getJSONObject(payload));
    // Only the latest upload request is open, and its first matching reply closes it. The empty
    // check matters because a reply with an empty session would otherwise equal a cleared
    // mUploadSession.
    if (mUploadSession.isEmpty() || token.sessionID != mUploadSession) {
        qWarning().noquote() << "upload reply of another request (session" << token.sessionID << "): ignored";
        return;
    }
    mUploadSession.clear();
    token.requestFile = mUploadFile;
    if (token.isError()) {
        qCritical().noquote() << "error with media request " + token.errorCode + " " + token.errorMessage;
    } else {
        qDebug().noquote() << "version: " + token.version;
        qDebug().noquote() << "sessionID: " + token.sessionID;
        qDebug().noquote() << "success: " + token.success;
        qDebug().noquote() << "URL: " + withoutQuery(token.uploadUrl);
        qDebug().noquote() << "method: " + token.method;
        // Header values can be tokens: only their names are shown.
        qDebug().noquote() << "Headers" << token.headers.keys().join(QStringLiteral(", "));
    }
    // Errors are passed on as well, with requestFile naming the file, so the receiver must test
    // isError() before it uses the address.
    emit uploadMedia(token);
}
