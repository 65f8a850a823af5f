#include "MQTTClient.h"
#include "SysEnv.h"

#include <QDebug>

#include <cstddef>
#include <cstring>

namespace {

const char *const MQTT_BROKER_IP = "127.0.0.1";
const int MQTT_BROKER_PORT = 1883;
const char *const CLIENT_ID = "Hesvik";
const char *const USER_NAME = "hesvik";
const char *const DEFAULT_PASSWORD = "Pumq4wyd7k";
// The colour marks 0x01, 0x02 and 0x03 of a packet and what they become:
// green, cyan and red, and the reset after each message.
const int COLOUR_LENGTH = 5;
const char COLOURS[3][COLOUR_LENGTH + 1] = { "\x1b[32m", "\x1b[36m", "\x1b[31m" };
const char COLOUR_RESET[] = "\x1b[0m";
const int RESET_LENGTH = sizeof COLOUR_RESET - 1;
// Log lines held while the broker is slow or stalled: some 40,000 lines of
// 100 bytes, or 64 of the longest packets.
const qint64 DEFAULT_QUEUE_BYTES = 4 * 1024 * 1024;
// The most it may be set to: about a thousand of the longest packets. More is no
// trace buffer but the unit's memory, taken by a broker that stalls.
const qint64 MAX_QUEUE_BYTES = 64 * 1024 * 1024;
// A broker slower than the writers paces the pipe's reading: it is held from
// half the queue's bound to a quarter, so that nothing is dropped. A broker
// that takes nothing for this long is not waited for: the writers must not
// wait on it, and the oldest lines go.
const int STALL_MSEC = 1000;
// As the controller's clients: first wait after a loss, doubled up to the longest.
const int RECONNECT_FIRST_MSEC = 1000;
const int RECONNECT_MAX_MSEC = 30000;

const QString TOPIC_ENG_LOG_UPD_LOG = QStringLiteral("eng/log/update/log");
const QString TOPIC_ENG_LOG_UPD_DMESG = QStringLiteral("eng/log/update/dmesg");
const QString TOPIC_ENG_LOG_REQ_PLAY = QStringLiteral("eng/log/request/play");
const QString TOPIC_ENG_LOG_REQ_PAUSE = QStringLiteral("eng/log/request/pause");
const QString TOPIC_ENG_LOG_REQ_DMESG = QStringLiteral("eng/log/request/dmesg");

bool isColourMark(char c)
{
    return c >= '\x01' && c <= '\x03';
}

// Whether any of the words at c holds a byte below 4 (a mark, or 0x00).
bool hasByteBelowFour(const char *c, int words)
{
    const quint64 fours = 0x0404040404040404ULL;
    const quint64 highBits = 0x8080808080808080ULL;
    quint64 found = 0;
    for (int i = 0; i < words; ++i) {
        quint64 word;
        std::memcpy(&word, c + i * sizeof word, sizeof word);
        found |= (word - fours) & ~word & highBits;
    }
    return found != 0;
}

// The first colour mark in [c, end), or end. Blocks of words where no byte
// is below 4 go at once: log text has few marks, and a large packet would
// otherwise cost a test and a branch for every byte.
const char *nextColourMark(const char *c, const char *end)
{
    const int blockWords = 4;
    const int word = sizeof(quint64);
    while (c != end) {
        while (end - c >= blockWords * word && !hasByteBelowFour(c, blockWords))
            c += blockWords * word;
        while (end - c >= word && !hasByteBelowFour(c, 1))
            c += word;
        const char *const stop = c + qMin<std::ptrdiff_t>(word, end - c);
        for (; c != stop; ++c) {
            if (isColourMark(*c))
                return c;
        }
    }
    return end;
}

}

MQTTClient::MQTTClient()
    : mQueueLimit(SysEnv::bytes("HESVIK_QUEUE_BYTES", DEFAULT_QUEUE_BYTES, MAX_QUEUE_BYTES))
{
    mStallTimer.setSingleShot(true);
    mStallTimer.setInterval(STALL_MSEC);
    QObject::connect(&mStallTimer, &QTimer::timeout, this, &MQTTClient::brokerStalled);
}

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
    QObject::connect(mpClient, &ValdMqttClient::sendBacklogCleared, this, &MQTTClient::sendQueued);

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
    // libmosquitto would hold whatever a stalled broker does not take.
    if (!mQueue.empty() || mpClient->isSendBacklogged()) {
        enqueue(topic, payload, retain);
        return;
    }
    mpClient->publish(topic, payload, retain);
}

void MQTTClient::enqueue(const QString &topic, const QByteArray &payload, bool retain)
{
    while (!mQueue.empty() && mQueuedBytes + payload.size() > mQueueLimit)
        dropOldest();
    mQueue.push_back({ topic, payload, retain });
    mQueuedBytes += payload.size();
    if (!mbStalled && mQueuedBytes >= mQueueLimit / 2)
        setPipeHeld(true);
}

void MQTTClient::setPipeHeld(bool hold)
{
    if (hold == mbPipeHeld)
        return;
    mbPipeHeld = hold;
    if (hold)
        mStallTimer.start();
    else
        mStallTimer.stop();
    emit holdPipe(hold);
}

void MQTTClient::brokerStalled()
{
    mbStalled = true;
    setPipeHeld(false);
}

void MQTTClient::dropOldest()
{
    mQueuedBytes -= mQueue.front().payload.size();
    mQueue.pop_front();
    ++mDropped;
    mDropLog.occurred();
}

void MQTTClient::sendQueued()
{
    bool sent = false;
    while (!mQueue.empty() && isConnected() && !mpClient->isSendBacklogged()) {
        const tQueued &m = mQueue.front();
        mpClient->publish(m.topic, m.payload, m.retain);
        mQueuedBytes -= m.payload.size();
        mQueue.pop_front();
        sent = true;
    }
    if (!sent)
        return;
    mbStalled = false;
    if (mbPipeHeld)
        mStallTimer.start();
    if (mQueuedBytes <= mQueueLimit / 4)
        setPipeHeld(false);
    else if (mQueuedBytes >= mQueueLimit / 2)
        setPipeHeld(true);
    if (mQueue.empty())
        mDropLog.ended();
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
    publishTopic(TOPIC_ENG_LOG_UPD_LOG, logMessage(mPktCount, data), false);
    ++mPktCount;
}

// The sequence number, at least five digits with leading zeros, " - ", the
// body with each colour mark as its terminal colour, and the colour reset;
// built in one pass over the body, as every packet passes here.
QByteArray MQTTClient::logMessage(quint32 count, const QByteArray &body)
{
    char digits[10];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + count % 10);
        count /= 10;
    } while (count > 0);
    const int width = qMax(n, 5);
    // Room for a few marks; more make it grow.
    QByteArray message;
    message.reserve(width + 3 + body.size() + 8 * (COLOUR_LENGTH - 1) + RESET_LENGTH);
    for (int i = width; i > n; --i)
        message.append('0');
    while (n > 0)
        message.append(digits[--n]);
    message.append(" - ", 3);
    // The text between marks goes in runs.
    const char *const end = body.constData() + body.size();
    for (const char *c = body.constData(); c != end;) {
        const char *const mark = nextColourMark(c, end);
        message.append(c, static_cast<int>(mark - c));
        if (mark == end)
            break;
        message.append(COLOURS[*mark - 1], COLOUR_LENGTH);
        c = mark + 1;
    }
    message.append(COLOUR_RESET, RESET_LENGTH);
    return message;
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
    // Dropping for a slow broker ends here, with its own count; what waited
    // for the lost link is lost with it, and said so.
    mDropLog.ended();
    if (!mQueue.empty()) {
        qWarning("the broker link was lost: %lld waiting messages dropped", static_cast<long long>(mQueue.size()));
        mDropped += static_cast<qint64>(mQueue.size());
        mQueue.clear();
    }
    mQueuedBytes = 0;
    mbStalled = false;
    setPipeHeld(false);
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
