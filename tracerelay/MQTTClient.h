#ifndef HESVIK_MQTTCLIENT_H
#define HESVIK_MQTTCLIENT_H

#include "RepeatedLog.h"
#include "ValdMqttClient.h"

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>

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

public slots:
    void packetData(const QByteArray &data);
    void dmesgData(const QString &line);

signals:
    void doPopFifo(bool isConn);
    void dumpDmesg();

private slots:
    void onConnected();
    void onDisconnected();
    void onSubscribed(const QString &topic, quint8 qos);
    void onUnsubscribed(const QString &topic);
    void onReceived(const QString &topic, const QByteArray &payload);
    void onClientError(ValdMqttClient::eError err);

private:
    using tHandler = std::function<void(const QString &, const QByteArray &)>;

    void processLogPlay(const QString &topic, const QByteArray &payload);
    void processLogPause(const QString &topic, const QByteArray &payload);
    void processRqDmesg(const QString &topic, const QByteArray &payload);
    bool isConnected() const;

    ValdMqttClient *mpClient = nullptr;
    QMap<QString, tHandler> mFuncMap;
    quint32 mPktCount = 0;
    // Packets and lines dropped while the broker is away: one line, then a count.
    RepeatedLog mNotConnectedLog { QStringLiteral("client is not connected") };
};

#endif // HESVIK_MQTTCLIENT_H
