#ifndef HESVIK_MQTTCLIENT_H
#define HESVIK_MQTTCLIENT_H

#include "RepeatedLog.h"
#include "ValdMqttClient.h"

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTimer>

#include <deque>
#include <functional>

// The relay's link to the unit's broker: takes the play, pause and dmesg
// requests under eng/log/request and publishes pipe packets and kernel-log
// lines under eng/log/update. A lost broker is connected again, with waits
// that grow up to 30 s.
class MQTTClient : public QObject
{
    Q_OBJECT
public:
    MQTTClient();
    ~MQTTClient() override;

    void connect();

    void publishTopic(const QString &topic, const QByteArray &payload, bool retain);
    void publishTopic(const QString &topic, int value, bool retain);
    void publishTopic(const QString &topic, bool value, bool retain);
    void publishTopic(const QString &topic, double value, bool retain);

    // What eng/log/update/log carries for the packet numbered count.
    static QByteArray logMessage(quint32 count, const QByteArray &body);

    // The broker client (none before connect()); it outlives a lost link.
    const ValdMqttClient *brokerClient() const { return mpClient; }

    // Messages wait here while the broker takes them slower than they come:
    // up to queueLimit() bytes of payload (setting HESVIK_QUEUE_BYTES, at
    // most 64 MiB), the oldest dropped to make room; a lost link drops
    // them all.
    qint64 queuedBytes() const { return mQueuedBytes; }
    qint64 queueLimit() const { return mQueueLimit; }
    // Messages dropped from the queue since the start, for either reason.
    qint64 droppedCount() const { return mDropped; }

public slots:
    void packetData(const QByteArray &data);
    void dmesgData(const QString &line);

signals:
    void doPopFifo(bool isConn);
    void dumpDmesg();
    // The queue is filling: the pipe is best left alone until it is let go
    // (the broker took enough, or took nothing for a while and the oldest go).
    void holdPipe(bool hold);

private slots:
    void onConnected();
    void onDisconnected();
    void onSubscribed(const QString &topic, quint8 qos);
    void onUnsubscribed(const QString &topic);
    void onReceived(const QString &topic, const QByteArray &payload);
    void onClientError(ValdMqttClient::eError err);
    void sendQueued();
    void brokerStalled();

private:
    using tHandler = std::function<void(const QString &, const QByteArray &)>;

    void processLogPlay(const QString &topic, const QByteArray &payload);
    void processLogPause(const QString &topic, const QByteArray &payload);
    void processRqDmesg(const QString &topic, const QByteArray &payload);
    bool isConnected() const;
    void enqueue(const QString &topic, const QByteArray &payload, bool retain);
    void dropOldest();
    void setPipeHeld(bool hold);

    ValdMqttClient *mpClient = nullptr;
    QMap<QString, tHandler> mFuncMap;
    quint32 mPktCount = 0;
    // Packets and lines dropped while the broker is away: one line, then a count.
    RepeatedLog mNotConnectedLog { QStringLiteral("client is not connected") };

    struct tQueued {
        QString topic;
        QByteArray payload;
        bool retain;
    };
    std::deque<tQueued> mQueue;
    qint64 mQueuedBytes = 0;
    qint64 mQueueLimit;
    qint64 mDropped = 0;
    bool mbPipeHeld = false;
    // The broker took nothing while the pipe was held: it is not waited for.
    bool mbStalled = false;
    QTimer mStallTimer;
    // One line when dropping begins, one with the count when the queue is empty again.
    RepeatedLog mDropLog { QStringLiteral("the broker takes messages slower than they come: the oldest dropped") };
};

#endif // HESVIK_MQTTCLIENT_H
