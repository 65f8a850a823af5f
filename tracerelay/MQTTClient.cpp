#include "MQTTClient.h"
#include "SysEnv.h"

#include <QDebug>

namespace {

const char *const MQTT_BROKER_IP = "127.0.0.1";
const int MQTT_BROKER_PORT = 1883;
const char *const CLIENT_ID = "Hesvik";
const char *const USER_NAME = "hesvik";
const char *const DEFAULT_PASSWORD = "Pumq4wyd7k";
// As the controller's clients: first wait after a loss, doubled up to the longest.
const int RECONNECT_FIRST_MSEC = 1000;
const int RECONNECT_MAX_MSEC = 30000;

const QString TOPIC_ENG_LOG_UPD_LOG = QStringLiteral("eng/log/update/log");
const QString TOPIC_ENG_LOG_UPD_DMESG = QStringLiteral("eng/log/update/dmesg");
const QString TOPIC_ENG_LOG_REQ_PLAY = QStringLiteral("eng/log/request/play");
const QString TOPIC_ENG_LOG_REQ_PAUSE = QStringLiteral("eng/log/request/pause");
const QString TOPIC_ENG_LOG_REQ_DMESG = QStringLiteral("eng/log/request/dmesg");

}

MQTTClient::MQTTClient() = default;

MQTTClient::~MQTTClient()
{
    if (mpClient)
        mpClient->disconnect(this);
    delete mpClient;
}

void MQTTClient::connect()
{
    if (mpClient)
        return;
    mpClient = new ValdMqttClient(SysEnv::setting("LOCAL_MQTT_HOST", QString::fromLatin1(MQTT_BROKER_IP)),
                              static_cast<quint16>(SysEnv::port("LOCAL_MQTT_PORT", MQTT_BROKER_PORT)));
    mpClient->setClientId(QString::fromLatin1(CLIENT_ID));
    mpClient->setUsername(QString::fromLatin1(USER_NAME));
    mpClient->setPassword(SysEnv::setting("HESVIK_MQTT_PASSWORD", QString::fromLatin1(DEFAULT_PASSWORD)).toUtf8());
    // A relay that stays down after a broker restart relays nothing ever again.
    mpClient->setAutoReconnect(true, RECONNECT_FIRST_MSEC, RECONNECT_MAX_MSEC);

    QObject::connect(mpClient, &ValdMqttClient::connected, this, &MQTTClient::onConnected);
    QObject::connect(mpClient, &ValdMqttClient::disconnected, this, &MQTTClient::onDisconnected);
    QObject::connect(mpClient, &ValdMqttClient::unsubscribed, this, &MQTTClient::onUnsubscribed);
    QObject::connect(mpClient, &ValdMqttClient::subscribed, this, &MQTTClient::onSubscribed);
    QObject::connect(mpClient, &ValdMqttClient::received, this, &MQTTClient::onReceived);
    QObject::connect(mpClient, &ValdMqttClient::error, this, &MQTTClient::onClientError);

    mFuncMap.insert(TOPIC_ENG_LOG_REQ_PLAY, [this](const QString &t, const QByteArray &p) { processLogPlay(t, p); });
    mFuncMap.insert(TOPIC_ENG_LOG_REQ_PAUSE, [this](const QString &t, const QByteArray &p) { processLogPause(t, p); });
    mFuncMap.insert(TOPIC_ENG_LOG_REQ_DMESG, [this](const QString &t, const QByteArray &p) { processRqDmesg(t, p); });

    mpClient->connectToHost();
}

bool MQTTClient::isConnected() const
{
    return mpClient && mpClient->isConnectedToHost();
}

void MQTTClient::publishTopic(const QString &topic, const QByteArray &payload, bool retain)
{
    if (!isConnected()) {
        qWarning() << "not connected";
        return;
    }
    mpClient->publish(topic, payload, retain);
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

void MQTTClient::packetData(const QByteArray &data)
{
    if (!isConnected()) {
        mNotConnectedLog.occurred();
        return;
    }
    QByteArray message = QStringLiteral("%1").arg(mPktCount, 5, 10, QLatin1Char('0')).toUtf8();
    message += " - ";
    message += data;
    message.replace('\x01', "\x1b[32m").replace('\x02', "\x1b[36m").replace('\x03', "\x1b[31m");
    message += "\x1b[0m";
    publishTopic(TOPIC_ENG_LOG_UPD_LOG, message, false);
    ++mPktCount;
}

void MQTTClient::dmesgData(const QString &line)
{
    if (!isConnected()) {
        mNotConnectedLog.occurred();
        return;
    }
    publishTopic(TOPIC_ENG_LOG_UPD_DMESG, line.toUtf8(), false);
}

void MQTTClient::onConnected()
{
    mNotConnectedLog.ended();
    for (const QString &topic : { TOPIC_ENG_LOG_REQ_PLAY, TOPIC_ENG_LOG_REQ_PAUSE, TOPIC_ENG_LOG_REQ_DMESG })
        mpClient->subscribe(topic, 0);
}

void MQTTClient::onDisconnected()
{
    // The client connects again by itself and subscribes anew once it is back.
    qWarning() << "disconnected from broker";
}

void MQTTClient::onSubscribed(const QString &topic, quint8 qos)
{
    qDebug() << "SUBSCRIBED to" << topic << "@" << qos;
}

void MQTTClient::onUnsubscribed(const QString &topic)
{
    qDebug() << "UNSUBSCRIBED from" << topic << "@" << 0;
}

void MQTTClient::onReceived(const QString &topic, const QByteArray &payload)
{
    const auto handler = mFuncMap.constFind(topic);
    if (handler != mFuncMap.constEnd())
        (*handler)(topic, payload);
}

void MQTTClient::onClientError(ValdMqttClient::eError err)
{
    qCritical() << "Error: " << static_cast<int>(err);
}

void MQTTClient::processLogPlay(const QString &, const QByteArray &)
{
    qCritical() << "play the stream";
    emit doPopFifo(true);
}

void MQTTClient::processLogPause(const QString &, const QByteArray &)
{
    qCritical() << "pause the stream";
    emit doPopFifo(false);
}

void MQTTClient::processRqDmesg(const QString &, const QByteArray &)
{
    qCritical() << "dump dmesg ";
    emit dumpDmesg();
}
