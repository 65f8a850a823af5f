/*
 * Talks to the handle through a broker: requests go out as published messages, and its updates
 * come back as Qt signals. init builds the client, wires its signals and schedules the first
 * attempt; a timer then retries until a tick finds the connection up. Each successful connection
 * subscribes to a fixed filter list, and a filter's position in that list also selects the parser
 * for its messages. The parsers check topic and payload before they emit anything. Publishing
 * needs a live connection: without one the message is dropped with a warning, not queued.
 */
#include "MQTTClient.h"
#include "HandleMqttTopics.h"
#include "MQTTBase.h"
#include "SysEnv.h"

#include <QDebug>
#include <QFile>
#include <QRegularExpression>

using namespace VALD_MQTT_CLIENT;

namespace {

const char *const DEFAULT_HANDLE_LOGIN = "qw4tomxelp";

// Roots "a/b" and leaf "c" give "a/b/c". The slash is added here, so neither side should bring its
// own, or an empty topic level appears.
QString join(const char *root, const char *leaf)
{
    return QString::fromLatin1(root) + QLatin1Char('/') + QLatin1String(leaf);
}

// Empty: 0. A decimal number: its low 8 bits. Anything else: false.
bool byteValue(const QByteArray &payload, int &value)
{
    // The empty payload is handled apart because toInt reports a failure for it, while here it
    // counts as a valid 0.
    bool ok = true;
    const int v = payload.isEmpty() ? 0 : payload.toInt(&ok);
    // "300" becomes 44 and "-1" becomes 255, so callers see 0 to 255. Text such as "abc" leaves 0
    // here, but the false result tells the caller to drop it.
    value = v & 0xFF;
    return ok;
}

// ok separates a file that could not be opened from one that is empty, as both return no bytes.
QByteArray fileContent(const QString &path, bool &ok)
{
    QFile file(path);
    ok = file.open(QIODevice::ReadOnly);
    return ok ? file.readAll() : QByteArray();
}

}

MQTTClient::MQTTClient()
    : mReconnectTimer(new QTimer)
{
    qDebug() << "mqttClient::ctor ";
    // Registered by name so the enum can be carried as a signal argument over queued connections.
    qRegisterMetaType<DK_TYPES::eMQTT_IMAGER_STATUS>("DK_TYPES::eMQTT_IMAGER_STATUS");
    mReconnectTimer->setInterval(RETRY_MSEC);
}

MQTTClient::~MQTTClient()
{
    // Neither object is given a parent here, so both are deleted by hand; deleting a null client
    // does nothing.
    delete mClient;
    delete mReconnectTimer;
}

const QStringList &MQTTClient::subscribeTopicList()
{
    // The order is a contract with the parser table in onReceived: entry i here belongs to parser
    // i there, so add or move entries in both. Each "+" stands for exactly one topic level, and
    // the files family has two, a leaf and a name.
    static const QStringList list {
        join(TOPIC_IMAGER_CAMERA, UPDATE) + QStringLiteral("/+"),
        join(TOPIC_IMAGER_LED, UPDATE) + QStringLiteral("/+"),
        join(TOPIC_STATUS_BATTERY, UPDATE) + QStringLiteral("/+"),
        join(TOPIC_STATUS_VERSION, UPDATE) + QStringLiteral("/+"),
        join(TOPIC_FILES_FILES, UPDATE) + QStringLiteral("/+/+"),
    };
    return list;
}

// ---- set-up and connection ----

void MQTTClient::init(const QString &host, int port)
{
    if (isConnected()) {
        qWarning() << "MQTT client already connected";
        return;
    }
    qDebug() << "MQTTClient::init" << host << port;
    // Reached only without a live connection, so init may be called again, for example with
    // another host, and the previous client is replaced.
    delete mClient;
    mClient = new ValdMqttClient(host, static_cast<quint16>(port));
    qDebug() << "is client null " << "false";
    // The ID and login are set before connecting, because MQTT sends them in its opening packet.
    mClient->setClientId(getClientID());
    // Settings of the unit; the password is never logged.
    mClient->setUsername(SysEnv::setting("HANDLE_MQTT_USER", QString::fromLatin1(DEFAULT_HANDLE_LOGIN)));
    mClient->setPassword(SysEnv::setting("HANDLE_MQTT_PASSWORD", QString::fromLatin1(DEFAULT_HANDLE_LOGIN)).toUtf8());
    connect(mClient, &ValdMqttClient::connected, this, &MQTTClient::onConnected);
    connect(mClient, &ValdMqttClient::disconnected, this, &MQTTClient::onDisconnected);
    connect(mClient, &ValdMqttClient::received, this, &MQTTClient::onReceived);
    connect(mClient, &ValdMqttClient::error, this, &MQTTClient::onClientError);
    // Returns to the event loop first, so init ends before any attempt is made. With this as
    // context, the call is dropped if the object is destroyed during the delay.
    QTimer::singleShot(CONNECT_DELAY_MSEC, this, &MQTTClient::startConnecting);
}

QString MQTTClient::getClientID()
{
    return MQTTBase::getClientID();
}

void MQTTClient::startConnecting()
{
    // The retry timer starts right after the first attempt instead of on an error, so an attempt
    // that gets no answer is repeated too.
    connectToBroker();
    enableMqttReconn();
}

void MQTTClient::connectToBroker()
{
    if (mClient)
        mClient->connectToHost();
}

void MQTTClient::disconnectFromBroker()
{
    if (mClient)
        mClient->disconnectFromHost();
}

void MQTTClient::updateMqttClient(bool forget)
{
    if (forget)
        mClient = nullptr;
}

// False without a client as well as with an unconnected one. Code that has seen true may therefore
// use mClient without its own null test, as publishTopic does.
bool MQTTClient::isConnected() const
{
    return mClient && mClient->isConnectedToHost();
}

void MQTTClient::enableMqttReconn()
{
    qDebug() << "MQTT connection retry started..!!";
    // checkMqttConn calls this again on each failed tick; the unique connection keeps that from
    // stacking up several checks per timeout. Starting a running timer begins a full interval
    // anew.
    connect(mReconnectTimer, &QTimer::timeout, this, &MQTTClient::checkMqttConn, Qt::UniqueConnection);
    mReconnectTimer->start();
}

void MQTTClient::checkMqttConn()
{
    // The tick after a successful connection ends the polling. Once stopped, it resumes only
    // through another enableMqttReconn call.
    if (isConnected()) {
        disableMqttReconn();
        return;
    }
    connectToBroker();
    enableMqttReconn();
}

void MQTTClient::disableMqttReconn()
{
    mReconnectTimer->stop();
    disconnect(mReconnectTimer, &QTimer::timeout, this, &MQTTClient::checkMqttConn);
    qDebug() << "MQTT connection retry stopped..!!";
}

void MQTTClient::onConnected()
{
    qDebug() << "MQTTClient::connectedToBroker " << "true";
    if (!isConnected()) {
        qWarning() << "MQTT Client disconnected from the broker";
    } else {
        qWarning() << "Mqtt client subscribing to signals...";
        // Subscribing on every connect, not once in init, restores the filters after a
        // reconnection. QoS 0 means delivery at most once, so an update lost on the way is not
        // repeated.
        for (const QString &filter : subscribeTopicList())
            mClient->subscribe(filter, 0);
    }
    emit mqttClientConnected();
}

void MQTTClient::onDisconnected()
{
    qDebug() << "MQTTClient::connectedToBroker " << "false";
    qDebug() << "MQTT client disconnected";
    emit mqttClientDisconnected();
}

void MQTTClient::onClientError(ValdMqttClient::eError err)
{
    qCritical() << "Mqtt client error: " << static_cast<int>(err);
}

// ---- publishing ----

void MQTTClient::publishTopic(const QString &topic, const QByteArray &payload, bool retain)
{
    // The typed overloads below all end here, so this one test covers every request. The caller
    // gets no result and must not assume the message went out.
    if (!isConnected()) {
        qWarning() << "mqtt clinet is not connected to host";
        return;
    }
    mClient->publish(topic, payload, retain);
}

void MQTTClient::publishTopic(const QString &topic, int value, bool retain)
{
    publishTopic(topic, ValdMqttClient::payloadOf(value), retain);
}

void MQTTClient::publishTopic(const QString &topic, bool value, bool retain)
{
    publishTopic(topic, ValdMqttClient::payloadOf(value), retain);
}

void MQTTClient::publishTopic(const QString &topic, double value, bool retain)
{
    publishTopic(topic, ValdMqttClient::payloadOf(value), retain);
}

// ---- requests to the handle ----

void MQTTClient::updateIpAddr(QString ipAddr)
{
    publishTopic(QString::fromLatin1(TOPIC_NETWORK_IPADDR), ipAddr.toUtf8(), false);
}

void MQTTClient::updateWifiSsid(QString ssid)
{
    publishTopic(QString::fromLatin1(TOPIC_WIFI_SSID), ssid.toUtf8(), false);
}

void MQTTClient::requestUpdateVideoSrc(int videoSrc)
{
    publishTopic(join(TOPIC_IMAGER_CAMERA, SUBTOPIC_CAMERA_SOURCE_RQ), videoSrc, false);
}

void MQTTClient::sendHandlePing()
{
    // The counter moves on even if the ping is dropped for lack of a connection, since the
    // argument is evaluated before publishTopic tests it. Pings after an outage can thus show a
    // gap in numbers.
    publishTopic(QString::fromLatin1(TOPIC_NETWORK_PING), mPingCount++, false);
}

// Action 0 sends lvl, while 1 and 2 send a plain true and ignore it: (0, 40) publishes 40, (1, 40)
// publishes true. Other actions publish nothing.
void MQTTClient::requestHandleSetLedLevel(int action, int lvl)
{
    switch (action) {
    case 0: publishTopic(QString::fromLatin1(TOPIC_REQUEST_IMAGE_LED_SET), lvl, false); break;
    case 1: publishTopic(QString::fromLatin1(TOPIC_REQUEST_IMAGE_LED_INCR), true, false); break;
    case 2: publishTopic(QString::fromLatin1(TOPIC_REQUEST_IMAGE_LED_DECR), true, false); break;
    default: break;
    }
}

void MQTTClient::notifyCaptureMode(int mode)
{
    publishTopic(QString::fromLatin1(TOPIC_CAPTURE_MODE_NOTIFY), mode, false);
}

void MQTTClient::updateHandleImageProps(DK_TYPES::tImageProperties props)
{
    // The fields carry no names, so their order is the format. Values 1 to 7 in the order below
    // give "1;2;3;4;5;6;7"; swapping two would silently change their meaning for the reader.
    const QString text = QStringLiteral("%1;%2;%3;%4;%5;%6;%7")
                                 .arg(props.brightness).arg(props.contrast).arg(props.saturation).arg(props.hue)
                                 .arg(props.gamma).arg(props.gain).arg(props.sharpness);
    qDebug().noquote() << "updateHandleImageProps publishing msg:" << text;
    publishTopic(QString::fromLatin1(TOPIC_REQUEST_IMAGER_PROP_SET), text.toUtf8(), false);
}

void MQTTClient::rqHandleCreateFile(QString checksum)
{
    // Sends only the checksum and does not wait for an answer. Status messages from the handle
    // arrive separately, through processFiles.
    publishTopic(QString::fromLatin1(TOPIC_FILES_FILES_CREATE_SW), checksum.toLocal8Bit(), false);
}

void MQTTClient::rqHandleUploadFile(QString path)
{
    bool ok = false;
    // The whole file is read into memory and goes out as a single message. An empty file still
    // publishes an empty payload; one that cannot be opened publishes nothing.
    const QByteArray content = fileContent(path, ok);
    if (!ok) {
        qWarning() << "couldnt open the file" << path;
        return;
    }
    publishTopic(QString::fromLatin1(TOPIC_FILES_FILES_UPLOAD_SW), content, false);
}

void MQTTClient::rqHandleUpdateFile()
{
    publishTopic(QString::fromLatin1(TOPIC_FILES_FILES_UPDATE_SW), true, false);
}

void MQTTClient::rqHandleUbootCreateFile(QString checksum)
{
    publishTopic(QString::fromLatin1(TOPIC_FILES_FILES_CREATE_UBOOT), checksum.toLocal8Bit(), false);
}

void MQTTClient::rqHandleUbootUploadFile(QString path)
{
    qCritical() << "trying to send a uboot file over mqtt to the handle";
    qDebug().noquote() << "uboot version to send: " << mUbootVersion;
    bool ok = false;
    const QByteArray content = fileContent(path, ok);
    if (!ok) {
        qWarning() << "Error opening the uboot bin file" << path;
        return;
    }
    // The version goes directly in front of the file bytes with no separator: version "12" and
    // content "AB" become "12AB". A change in the version's length therefore shifts where the
    // content begins.
    publishTopic(QString::fromLatin1(TOPIC_FILES_FILES_UPLOAD_UBOOT), mUbootVersion.toLatin1() + content, false);
}

void MQTTClient::rqHandleUbootUpdateFile()
{
    qCritical() << "request the handle to update";
    publishTopic(QString::fromLatin1(TOPIC_FILES_FILES_UPDATE_UBOOT), true, false);
}

void MQTTClient::requestHandleDisconnect()
{
    publishTopic(QString::fromLatin1(TOPIC_WIFI_DISCONNECT), true, false);
}

// ---- updates from the handle ----

void MQTTClient::onReceived(const QString &topic, const QByteArray &payload)
{
    using tProcess = void (MQTTClient::*)(const QString &, const QByteArray &);
    // Indexed with the position in subscribeTopicList, so both need the same order and length.
    static const tProcess families[] = { &MQTTClient::processCamera, &MQTTClient::processLed,
                                         &MQTTClient::processBattery, &MQTTClient::processVersion,
                                         &MQTTClient::processFiles };
    if (topic.contains(QLatin1String(UPDATE))) {
        static const QRegularExpression wildcardTail(QStringLiteral("(/\\+.*$)"));
        const QStringList &filters = subscribeTopicList();
        for (int i = 0; i < filters.size(); ++i) {
            // Cuts the filter from its first "/+", so "a/b/+/+" is compared as "a/b". The first
            // filter contained in the topic wins, and no later parser is tried.
            if (topic.contains(QString(filters.at(i)).remove(wildcardTail))) {
                (this->*families[i])(topic, payload);
                return;
            }
        }
    }
    qWarning().noquote() << " invalid topic " << topic;
}

bool MQTTClient::updateLeaf(const QString &topic, const char *root, QString &leaf)
{
    // Only the end of the topic is anchored, so levels in front of root are accepted. The leaf may
    // hold letters but no digit or underscore, and an empty one still matches; callers reject it
    // when they compare names.
    const QRegularExpression re(QStringLiteral("%1/%2/([a-z|A-Z]*)$").arg(QLatin1String(root), QLatin1String(UPDATE)));
    const QRegularExpressionMatch m = re.match(topic);
    if (!m.hasMatch()) {
        qWarning() << "Invalid topic";
        return false;
    }
    leaf = m.captured(1);
    return true;
}

void MQTTClient::processCamera(const QString &topic, const QByteArray &payload)
{
    QString leaf;
    int value = 0;
    // The payload is checked before the leaf is known, so text that is not a number drops the
    // message for every camera leaf, even the button one that ignores the value.
    if (!updateLeaf(topic, TOPIC_IMAGER_CAMERA, leaf) || !byteValue(payload, value))
        return;
    qDebug() << "msg: " << value;
    if (leaf == QLatin1String(SUBTOPIC_NCAMS)) {
        qDebug() << "ncams update: " << value;
    } else if (leaf == QLatin1String(SUBTOPIC_STATUS)) {
        qDebug() << "status update: " << value;
        // The cast does not check the range: receivers can get any number from 0 to 255, including
        // ones without an enumerator.
        emit updateReceivedMqttImagerStatus(static_cast<DK_TYPES::eMQTT_IMAGER_STATUS>(value));
    } else if (leaf == QLatin1String(SUBTOPIC_MODE)) {
        qDebug() << "mode update: " << value;
        emit updateCaptureMode(value);
    } else if (leaf == QLatin1String(SUBTOPIC_MEDIA_RQ_MODE)) {
        qDebug() << "media request mode update: " << value;
        emit updateMediaRqMode(value);
    } else if (leaf == QLatin1String(SUBTOPIC_BTN_TOGGLED)) {
        qDebug() << "btn toggled update: " << value;
        emit updateHandleCameraBtnToggled();
    } else if (leaf == QLatin1String(SUBTOPIC_SET)) {
        qDebug() << "video src set update: " << value;
        emit updateVideoSrc(value);
    } else {
        qWarning() << "Invalid topic";
    }
}

// Only the set leaf leads to a signal; the level is passed on as the 0 to 255 result of byteValue,
// without a further limit.
void MQTTClient::processLed(const QString &topic, const QByteArray &payload)
{
    QString leaf;
    int value = 0;
    if (!updateLeaf(topic, TOPIC_IMAGER_LED, leaf) || !byteValue(payload, value))
        return;
    qDebug() << "ledLevel: " << value;
    if (leaf == QLatin1String(SUBTOPIC_SET)) {
        qDebug() << "set led level update: " << value;
        emit updateReceivedMqttLedLevel(value);
    } else {
        qWarning() << "Invalid topic";
    }
}

void MQTTClient::processBattery(const QString &topic, const QByteArray &payload)
{
    QString leaf;
    int value = 0;
    if (!updateLeaf(topic, TOPIC_STATUS_BATTERY, leaf) || !byteValue(payload, value))
        return;
    if (leaf == QLatin1String(SUBTOPIC_BATTERY_PCNT))
        emit updateBatteryPercent(value);
    else if (leaf == QLatin1String(SUBTOPIC_BATTERY_CHARGING))
        emit updateBatteryChargingStatus(value != 0);
    else
        qWarning() << "Invalid topic";
}

void MQTTClient::processVersion(const QString &topic, const QByteArray &payload)
{
    QString leaf;
    if (!updateLeaf(topic, TOPIC_STATUS_VERSION, leaf))
        return;
    // A version is text, so it skips byteValue and is cut at the first NUL, which drops any
    // padding behind it.
    const QString version = MQTTBase::textUpToNul(payload);
    qDebug().noquote() << "Got version status: " << version;
    if (leaf == QLatin1String(SUBTOPIC_SW)) {
        // Emitted ahead of the version in both branches, so directly connected receivers handle
        // the address request first.
        emit pubHandleIPAddress();
        emit updateHandleSwVersion(version);
    } else if (leaf == QLatin1String(SUBTOPIC_UBOOT)) {
        emit pubHandleIPAddress();
        emit updateHandleUbootVersion(version);
    } else {
        qWarning() << "Invalid topic";
    }
}

void MQTTClient::processFiles(const QString &topic, const QByteArray &payload)
{
    // Differs from updateLeaf in having a second captured level, the name, which may also contain
    // digits.
    const QRegularExpression re(QStringLiteral("%1/%2/([a-z|A-Z]*)/([a-z|A-Z|0-9]*)$")
                                        .arg(QLatin1String(TOPIC_FILES_FILES), QLatin1String(UPDATE)));
    const QRegularExpressionMatch m = re.match(topic);
    if (!m.hasMatch()) {
        qWarning().noquote() << "Invalid topic:" << topic;
        return;
    }
    bool isNumber = false;
    // Read as a full int, unlike in the other numeric parsers: "300" stays 300 and negative values
    // survive. An empty payload fails here instead of counting as 0.
    const int value = payload.toInt(&isNumber);
    // A bad number and a wrong leaf share this exit, so the warning may print a leaf that is
    // itself valid.
    if (!isNumber || m.captured(1) != QLatin1String(SUBTOPIC_STATUS)) {
        qWarning().noquote() << "Invalid subtopic:" << m.captured(1);
        return;
    }
    const QString name = m.captured(2);
    if (name == QLatin1String(SUBTOPIC_SW)) {
        qDebug() << "update the handle update SW status" << value;
        emit updateHandleSwStatus(value);
    } else if (name == QLatin1String(SUBTOPIC_UBOOT)) {
        qDebug() << "update the handle update uboot status" << value;
        emit updateHandleUbootStatus(value);
    } else {
        qWarning().noquote() << "Invalid subtopic handle:" << name;
    }
}
