#ifndef VALDMQTTCLIENT_H
#define VALDMQTTCLIENT_H

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include "MqttLink.h"

struct ssl_ctx_st;
class QThread;

// An MQTT 3.1.1 client on libmosquitto. The socket is served on a thread of
// the client's own (MqttLink), so that the connection is kept alive while the
// owner's thread is busy; every signal is emitted on the owner's thread,
// never from inside libmosquitto, in the order things happened. The connect
// does not block (a host name is looked up in the background first). One
// connection at a time; publications go out at QoS 0. A connection that
// fails or ends is not made again unless the owner asks for it with
// setAutoReconnect(), which can back off up to a longest wait.
class ValdMqttClient : public QObject
{
    Q_OBJECT
public:
    enum eError {
        eErrorNone = 0,
        eErrorSocket = 1,        // broker not reachable, or the link ended before the login
        eErrorRefused = 2,       // the broker refused the login
        eErrorTls = 3,           // TLS handshake or certificate check failed
        eErrorSubscription = 4,  // the broker refused a subscription
    };
    Q_ENUM(eError)

    enum eState {
        eStateDisconnected,
        eStateConnecting,
        eStateConnected,
    };
    Q_ENUM(eState)

    ValdMqttClient(const QString &host, quint16 port, QObject *parent = nullptr);
    ~ValdMqttClient() override;

    QString host() const { return mHost; }
    quint16 port() const { return mPort; }

    // Take effect at the next connectToHost().
    void setClientId(const QString &id) { mClientId = id; }
    void setUsername(const QString &name) { mUsername = name; }
    void setPassword(const QByteArray &password) { mPassword = password; }
    // TLS with the CA list, the client certificate and its key in PEM form,
    // held in memory only. The broker's certificate must verify against the
    // CA list and name the host (an IP address or a DNS name). Returns false,
    // with errorString(), when the material cannot be used.
    bool setTlsCredentials(const QByteArray &caPem, const QByteArray &certPem, const QByteArray &keyPem);
    // Off by default: then a failed or lost connection stays down. With a
    // longest wait above the interval, each failed attempt doubles the wait
    // up to it; a connection, or its loss, starts again from the interval.
    void setAutoReconnect(bool enabled, int intervalMSec = 5000, int maxIntervalMSec = 0);
    // The wait after the next failed attempt or lost connection.
    int reconnectWait() const { return mReconnectWaitMSec; }

    eState state() const { return mState; }
    bool isConnectedToHost() const { return mState == eStateConnected; }
    QString errorString() const { return mErrorString; }

    // Payloads of values as the unit's topics carry them: decimal integers,
    // "true"/"false", and numbers with 6 significant digits (1.5, 2, 1.23457e+06).
    static QByteArray payloadOf(int value);
    static QByteArray payloadOf(bool value);
    static QByteArray payloadOf(double value);

    // The longest message taken in or sent out as a whole, setting
    // VALD_MQTT_MAX_MESSAGE_BYTES (128 MiB); the unit's broker refuses
    // longer packets too. A longer incoming message is dropped unread.
    static int maxMessageBytes();

    // Publications wait in the client for the socket: what is published
    // meanwhile queues behind them, in memory and without bound. A sender
    // that bounds its own queue hands over only while this is false (the
    // socket takes what it is given, and little is on its way to the link's
    // thread), and again at sendBacklogCleared().
    bool isSendBacklogged() const;

    // Each returns false, without effect, while the client is not connected.
    bool publish(const QString &topic, const QByteArray &payload, bool retain = false);
    bool subscribe(const QString &filter, quint8 qos = 0);
    bool unsubscribe(const QString &filter);

public slots:
    void connectToHost();
    void disconnectFromHost();

signals:
    void connected();
    void disconnected();
    void subscribed(const QString &topic, quint8 qos);
    void unsubscribed(const QString &topic);
    void received(const QString &topic, const QByteArray &payload);
    void error(ValdMqttClient::eError err);
    // Everything published went out to the socket.
    void sendBacklogCleared();

private:
    void onLinkEvent(const MqttLink::tEvent &e);
    // Connected, and not asked to end the connection.
    bool isOpen();
    // Hands a call to the link's thread, in the order of the calls.
    template <typename F> void toLink(F call);

    QString mHost;
    quint16 mPort;
    QString mClientId;
    QString mUsername;
    QByteArray mPassword;
    ssl_ctx_st *mSslCtx = nullptr;

    // As the events of the link have told it so far.
    eState mState = eStateDisconnected;
    bool mbClosing = false;
    QString mErrorString;
    int mReconnectWaitMSec = 5000;
    // The owner's disconnections: what the link received before the last
    // one belongs to a link given up.
    quint64 mEpoch = 0;

    QThread *mThread = nullptr;
    MqttLink *mLink = nullptr;
};

#endif // VALDMQTTCLIENT_H
