#ifndef MQTTLINK_H
#define MQTTLINK_H

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

struct mosquitto;
struct mosquitto_message;
struct ssl_ctx_st;
class QHostInfo;
class QSocketNotifier;
class QTimer;

// The network side of ValdMqttClient: libmosquitto driven by the event loop
// of a thread of its own, so that the socket is read, written and kept alive
// however long the client's owner is busy. Everything it has to tell goes out
// as one queued stream of events, in the order it happened.
class MqttLink : public QObject
{
    Q_OBJECT
public:
    enum eState {
        eStateDisconnected,
        eStateConnecting,
        eStateConnected,
    };

    struct tEvent {
        // Ended: an attempt given up without a word of its own.
        enum eKind { Connected, Disconnected, Subscribed, Unsubscribed, Received, Error, BacklogCleared, Ended } kind;
        QString topic;
        QByteArray payload;
        // A received payload as libmosquitto allocated it, until the event
        // goes out as a whole byte array; value is its length.
        std::shared_ptr<char> raw;
        int value = 0;
        // The link as it was when this went out.
        int state = eStateDisconnected;
        QString errorString;
        int reconnectWaitMSec = 0;
        // The owner's disconnections the link had heard of.
        quint64 epoch = 0;
    };

    // What the owner set for the next connection.
    struct tConfig {
        QString clientId;
        QString username;
        QByteArray password;
        // A reference of the link's own; null for plain TCP.
        ssl_ctx_st *sslCtx = nullptr;
    };

    MqttLink(const QString &host, quint16 port);
    ~MqttLink() override;

    static bool isIpAddress(const QByteArray &host);
    // Setting VALD_MQTT_KEEPALIVE_SEC (60, at least 5, libmosquitto's
    // least): the broker drops a client that sends nothing for one and a
    // half times as long.
    static int keepAliveSec();

    // Safe from any thread.
    bool isSendBacklogged() const;
    void addInTransit(qint64 bytes) { mInTransitBytes += bytes; }
    void delivered(qint64 bytes);

    // The rest runs on the link's thread.
    void configure(const tConfig &config);
    void setAutoReconnect(bool enabled, int intervalMSec, int maxIntervalMSec);
    void connectToHost();
    void disconnectFromHost(quint64 epoch);
    void publish(const QString &topic, const QByteArray &payload, bool retain);
    void subscribe(const QString &filter, quint8 qos);
    void unsubscribe(const QString &filter);
    void shutdown();

    // A sender may hand over this much before the link has taken it.
    static const qint64 IN_TRANSIT_LIMIT = 1 << 20;

signals:
    void event(const MqttLink::tEvent &e);

private:
    static void onConnect(mosquitto *, void *obj, int rc);
    static void onDisconnect(mosquitto *, void *obj, int rc);
    static void onSubscribe(mosquitto *, void *obj, int mid, int count, const int *granted);
    static void onUnsubscribe(mosquitto *, void *obj, int mid);
    static void onMessage(mosquitto *, void *obj, const mosquitto_message *msg);
    static void onLog(mosquitto *, void *obj, int level, const char *text);

    void addEvent(tEvent::eKind kind, const QString &topic = QString(), int value = 0,
                  std::shared_ptr<char> raw = nullptr);
    void startConnect(const QString &address);
    void hostFound(const QHostInfo &info);
    void readReady();
    void writeReady();
    void keepAlive();
    void checkHandshakeSocket();
    void settle(int rc);
    void endAttempt(int rc);
    void finishAttempt();
    void releaseHandle();
    void watchSocket();
    void updateReading();
    void dropNotifiers();
    void failWith(int err, const QString &text);
    void emitEvents();
    void emitLater();
    void reconnect();

    QString mHost;
    quint16 mPort;
    tConfig mConfig;

    mosquitto *mMosq = nullptr;
    eState mState = eStateDisconnected;
    bool mbClosing = false;         // the owner asked for the end of the connection
    bool mbAttemptEnded = false;    // libmosquitto gave the connection up
    int mAttemptRc = 0;
    bool mbFailureReported = false;
    QString mTlsError;
    QString mErrorString;
    QHash<int, QString> mPendingSubscribe;
    QHash<int, QString> mPendingUnsubscribe;
    QList<tEvent> mEvents;
    quint64 mEpoch = 0;

    int mLookupId = -1;
    int mWatchedFd = -1;
    QSocketNotifier *mReadNotifier = nullptr;
    QSocketNotifier *mWriteNotifier = nullptr;
    QTimer *mKeepAliveTimer = nullptr;
    QTimer *mReconnectTimer = nullptr;
    bool mbAutoReconnect = false;
    int mReconnectFirstMSec = 5000;
    int mReconnectMaxMSec = 5000;
    int mReconnectWaitMSec = 5000;
    int mMaxMessageBytes;
    int mKeepAliveSec;

    // Shared with the owner's thread.
    std::atomic<bool> mbWantWrite { false };
    std::atomic<qint64> mInTransitBytes { 0 };
    // The owner was told "backlogged" and waits to hear the end of it.
    mutable std::atomic<bool> mbBacklogTold { false };
    // Received and not yet taken by the owner; above the largest message
    // the socket is left unread until the owner catches up.
    std::atomic<qint64> mUndeliveredBytes { 0 };
    std::atomic<bool> mbReadPaused { false };
};

Q_DECLARE_METATYPE(MqttLink::tEvent)

#endif // MQTTLINK_H
