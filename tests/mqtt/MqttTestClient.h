/*
 * Wraps an MQTT client so that a test can connect, subscribe and publish, then look back at what
 * came in. The waiting calls turn the event loop through a QSignalSpy until the client signals,
 * and return false on a timeout. Received messages stay in one spy until clear(), so a lookup also
 * finds those that came before it.
 */
#ifndef MQTTTESTCLIENT_H
#define MQTTTESTCLIENT_H

#include "TestBroker.h"
#include "ValdMqttClient.h"

#include <QPair>
#include <QSignalSpy>

// A client of the unit's broker under one of the unit's users, keeping
// every message it receives in order.
class MqttTestClient
{
public:
    using tMessage = QPair<QString, QByteArray>;
    static constexpr int WAIT_MSEC = 20000;

    MqttTestClient(const TestBroker &broker, const char *user, const QString &id)
        : mClient(QStringLiteral("127.0.0.1"), static_cast<quint16>(broker.port()))
        , mGot(&mClient, &ValdMqttClient::received)
    {
        mClient.setClientId(id);
        mClient.setUsername(QString::fromLatin1(user));
        mClient.setPassword(broker.password(QString::fromLatin1(user)));
    }

    bool connect()
    {
        // The spy has to exist before connectToHost(), or an early signal would be missed.
        QSignalSpy up(&mClient, &ValdMqttClient::connected);
        mClient.connectToHost();
        return up.wait(WAIT_MSEC);
    }
    bool subscribe(const QString &filter)
    {
        QSignalSpy acked(&mClient, &ValdMqttClient::subscribed);
        return mClient.subscribe(filter) && acked.wait(WAIT_MSEC);
    }
    bool publish(const QString &topic, const QByteArray &payload, bool retain = false)
    {
        return mClient.publish(topic, payload, retain);
    }

    QList<tMessage> messages() const
    {
        QList<tMessage> all;
        for (const QList<QVariant> &m : mGot)
            all << tMessage(m.at(0).toString(), m.at(1).toByteArray());
        return all;
    }
    QList<tMessage> messagesOn(const QString &topic) const
    {
        QList<tMessage> on;
        for (const tMessage &m : messages()) {
            if (m.first == topic)
                on << m;
        }
        return on;
    }
    // Waits until a message on the topic has come (with the payload, when given).
    bool waitFor(const QString &topic, const QByteArray &payload = QByteArray())
    {
        auto seen = [&] {
            for (const tMessage &m : messages()) {
                // A null payload matches anything, while an empty non-null one matches just an
                // empty message.
                if (m.first == topic && (payload.isNull() || m.second == payload))
                    return true;
            }
            return false;
        };
        // The store is checked before waiting, so a message already kept ends the call at once.
        // Each arrival on whatever topic restarts the WAIT_MSEC limit, so the whole call can last
        // longer.
        while (!seen()) {
            if (!mGot.wait(WAIT_MSEC))
                return false;
        }
        return true;
    }
    void clear() { mGot.clear(); }
    ValdMqttClient &client() { return mClient; }

private:
    ValdMqttClient mClient;
    // Declared after mClient because it is built on that object.
    QSignalSpy mGot;
};

#endif // MQTTTESTCLIENT_H
