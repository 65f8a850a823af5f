#include "MqttLink.h"
#include "SysEnv.h"
#include "ValdMqttClient.h"

#include <QHostInfo>
#include <QSocketNotifier>
#include <QTimer>

#include <mosquitto.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// IPv4 first: brokers on loopback often listen on 127.0.0.1 only.
QString pickAddress(const QHostInfo &info)
{
    for (const QHostAddress &a : info.addresses()) {
        if (a.protocol() == QAbstractSocket::IPv4Protocol)
            return a.toString();
    }
    return info.addresses().isEmpty() ? QString() : info.addresses().first().toString();
}

}

MqttLink::MqttLink(const QString &host, quint16 port)
    : mHost(host)
    , mPort(port)
    , mKeepAliveTimer(new QTimer(this))
    , mReconnectTimer(new QTimer(this))
    , mMaxMessageBytes(ValdMqttClient::maxMessageBytes())
    , mKeepAliveSec(keepAliveSec())
{
    // Looked at often enough that the ping goes well before the broker's limit.
    mKeepAliveTimer->setInterval(qMin(1000, mKeepAliveSec * 250));
    connect(mKeepAliveTimer, &QTimer::timeout, this, &MqttLink::keepAlive);
    mReconnectTimer->setSingleShot(true);
    connect(mReconnectTimer, &QTimer::timeout, this, &MqttLink::reconnect);
}

MqttLink::~MqttLink()
{
    shutdown();
}

int MqttLink::keepAliveSec()
{
    return static_cast<int>(SysEnv::number("MQTT_KEEPALIVE_SEC", 60, 5, 65535));
}

bool MqttLink::isIpAddress(const QByteArray &host)
{
    unsigned char buf[sizeof(struct in6_addr)];
    return inet_pton(AF_INET, host.constData(), buf) == 1 || inet_pton(AF_INET6, host.constData(), buf) == 1;
}

bool MqttLink::isSendBacklogged() const
{
    // Said before the look, so that an end of the backlog the link sees
    // meanwhile is told; an answer "no" owes nothing.
    mbBacklogTold = true;
    const bool backlogged = mbWantWrite || mInTransitBytes > IN_TRANSIT_LIMIT;
    if (!backlogged)
        mbBacklogTold = false;
    return backlogged;
}

void MqttLink::delivered(qint64 bytes)
{
    mUndeliveredBytes -= bytes;
    if (mbReadPaused)
        QMetaObject::invokeMethod(this, &MqttLink::updateReading, Qt::QueuedConnection);
}

void MqttLink::configure(const tConfig &config)
{
    if (mConfig.sslCtx)
        SSL_CTX_free(mConfig.sslCtx);
    mConfig = config;
}

void MqttLink::setAutoReconnect(bool enabled, int intervalMSec, int maxIntervalMSec)
{
    mbAutoReconnect = enabled;
    mReconnectFirstMSec = intervalMSec;
    mReconnectMaxMSec = qMax(intervalMSec, maxIntervalMSec);
    mReconnectWaitMSec = intervalMSec;
    if (!enabled)
        mReconnectTimer->stop();
}

void MqttLink::reconnect()
{
    if (mState == eStateDisconnected)
        connectToHost();
}

void MqttLink::connectToHost()
{
    if (mState != eStateDisconnected)
        return;
    mReconnectTimer->stop();
    mbClosing = false;
    mbAttemptEnded = false;
    mAttemptRc = MOSQ_ERR_SUCCESS;
    mbFailureReported = false;
    mTlsError.clear();
    mState = eStateConnecting;
    if (isIpAddress(mHost.toUtf8())) {
        startConnect(mHost);
        return;
    }
    // libmosquitto would look the name up in this thread and hold its loop.
    mLookupId = QHostInfo::lookupHost(mHost, this, &MqttLink::hostFound);
}

void MqttLink::hostFound(const QHostInfo &info)
{
    mLookupId = -1;
    if (mState != eStateConnecting || mMosq)
        return;
    const QString address = pickAddress(info);
    if (address.isEmpty()) {
        mErrorString = QStringLiteral("host not found: ") + mHost;
        finishAttempt();
        emitEvents();
        return;
    }
    startConnect(address);
}

void MqttLink::startConnect(const QString &address)
{
    const QByteArray id = mConfig.clientId.toUtf8();
    mMosq = mosquitto_new(id.isEmpty() ? nullptr : id.constData(), true, this);
    if (!mMosq) {
        mState = eStateDisconnected;
        failWith(ValdMqttClient::eErrorSocket, QStringLiteral("cannot create the MQTT client"));
        emitLater();
        return;
    }
    mosquitto_connect_callback_set(mMosq, &MqttLink::onConnect);
    mosquitto_disconnect_callback_set(mMosq, &MqttLink::onDisconnect);
    mosquitto_subscribe_callback_set(mMosq, &MqttLink::onSubscribe);
    mosquitto_unsubscribe_callback_set(mMosq, &MqttLink::onUnsubscribe);
    mosquitto_message_callback_set(mMosq, &MqttLink::onMessage);
    // Only a TLS link has anything to tell there; with a log callback set,
    // libmosquitto formats a line for every packet it sends.
    if (mConfig.sslCtx)
        mosquitto_log_callback_set(mMosq, &MqttLink::onLog);
    mosquitto_int_option(mMosq, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
    if (!mConfig.username.isEmpty() || !mConfig.password.isEmpty()) {
        const QByteArray user = mConfig.username.toUtf8();
        mosquitto_username_pw_set(mMosq, user.constData(),
                                  mConfig.password.isEmpty() ? nullptr : mConfig.password.constData());
    }
    if (mConfig.sslCtx) {
        // Without this libmosquitto wants CA files on disk.
        mosquitto_int_option(mMosq, MOSQ_OPT_SSL_CTX_WITH_DEFAULTS, 0);
        mosquitto_void_option(mMosq, MOSQ_OPT_SSL_CTX, mConfig.sslCtx);
    }
    const QByteArray host = address.toUtf8();
    const int rc = mosquitto_connect_async(mMosq, host.constData(), mPort, mKeepAliveSec);
    settle(rc);
    if (mMosq)
        mKeepAliveTimer->start();
    emitLater();
}

void MqttLink::disconnectFromHost(quint64 epoch)
{
    mEpoch = epoch;
    mReconnectTimer->stop();
    if (mLookupId >= 0) {
        QHostInfo::abortHostLookup(mLookupId);
        mLookupId = -1;
        mState = eStateDisconnected;
        return;
    }
    if (!mMosq)
        return;
    mbClosing = true;
    // Messages not yet handed over belong to a link the owner has given up.
    mEvents.erase(std::remove_if(mEvents.begin(), mEvents.end(),
                                 [](const tEvent &e) { return e.kind == tEvent::Received; }),
                  mEvents.end());
    if (mState == eStateConnected) {
        // The link ends when the broker has the DISCONNECT, which may wait
        // behind a large publication.
        settle(mosquitto_disconnect(mMosq));
    } else {
        finishAttempt();
    }
    emitLater();
}

void MqttLink::shutdown()
{
    mReconnectTimer->stop();
    if (mLookupId >= 0)
        QHostInfo::abortHostLookup(mLookupId);
    mLookupId = -1;
    if (mMosq && mState == eStateConnected)
        mosquitto_disconnect(mMosq);
    releaseHandle();
    mState = eStateDisconnected;
    mEvents.clear();
    configure(tConfig());
}

void MqttLink::publish(const QString &topic, const QByteArray &payload, bool retain)
{
    mInTransitBytes -= payload.size() + topic.size();
    if (mState != eStateConnected) {
        // Gone before the owner heard of it; a QoS 0 message is lost with
        // the link.
        watchSocket();
        return;
    }
    const QByteArray t = topic.toUtf8();
    const int rc = mosquitto_publish(mMosq, nullptr, t.constData(), payload.size(), payload.constData(), 0, retain);
    if (rc != MOSQ_ERR_SUCCESS)
        qWarning("MQTT publish on %s failed: %s", t.constData(), mosquitto_strerror(rc));
    watchSocket();
    emitLater();
}

void MqttLink::subscribe(const QString &filter, quint8 qos)
{
    if (mState != eStateConnected)
        return;
    const QByteArray f = filter.toUtf8();
    int mid = 0;
    const int rc = mosquitto_subscribe(mMosq, &mid, f.constData(), qos);
    if (rc != MOSQ_ERR_SUCCESS) {
        qWarning("MQTT subscription to %s failed: %s", f.constData(), mosquitto_strerror(rc));
        return;
    }
    mPendingSubscribe.insert(mid, filter);
    watchSocket();
    emitLater();
}

void MqttLink::unsubscribe(const QString &filter)
{
    if (mState != eStateConnected)
        return;
    const QByteArray f = filter.toUtf8();
    int mid = 0;
    const int rc = mosquitto_unsubscribe(mMosq, &mid, f.constData());
    if (rc != MOSQ_ERR_SUCCESS) {
        qWarning("MQTT unsubscription from %s failed: %s", f.constData(), mosquitto_strerror(rc));
        return;
    }
    mPendingUnsubscribe.insert(mid, filter);
    watchSocket();
    emitLater();
}

void MqttLink::addEvent(tEvent::eKind kind, const QString &topic, int value, std::shared_ptr<char> raw)
{
    tEvent e;
    e.kind = kind;
    e.topic = topic;
    e.raw = std::move(raw);
    e.value = value;
    e.errorString = mErrorString;
    mEvents.append(e);
}

// libmosquitto calls these only from inside the loop functions called by this
// object; they record what happened, and settle() acts on it afterwards.

void MqttLink::onConnect(mosquitto *, void *obj, int rc)
{
    auto *self = static_cast<MqttLink *>(obj);
    if (rc == 0) {
        self->mState = eStateConnected;
        self->mReconnectWaitMSec = self->mReconnectFirstMSec;
        self->addEvent(tEvent::Connected);
        return;
    }
    self->failWith(ValdMqttClient::eErrorRefused, QString::fromUtf8(mosquitto_connack_string(rc)));
}

void MqttLink::onDisconnect(mosquitto *, void *obj, int rc)
{
    static_cast<MqttLink *>(obj)->endAttempt(rc);
}

void MqttLink::onSubscribe(mosquitto *, void *obj, int mid, int count, const int *granted)
{
    auto *self = static_cast<MqttLink *>(obj);
    const QString topic = self->mPendingSubscribe.take(mid);
    const int qos = count > 0 ? granted[0] : 0x80;
    if (qos >= 0x80) {
        self->mErrorString = QStringLiteral("subscription refused: ") + topic;
        self->addEvent(tEvent::Error, topic, ValdMqttClient::eErrorSubscription);
        return;
    }
    self->addEvent(tEvent::Subscribed, topic, qos);
}

void MqttLink::onUnsubscribe(mosquitto *, void *obj, int mid)
{
    auto *self = static_cast<MqttLink *>(obj);
    self->addEvent(tEvent::Unsubscribed, self->mPendingUnsubscribe.take(mid));
}

void MqttLink::onMessage(mosquitto *, void *obj, const mosquitto_message *msg)
{
    auto *self = static_cast<MqttLink *>(obj);
    if (msg->payloadlen > self->mMaxMessageBytes) {
        qWarning("dropped a message of %d bytes on %s", msg->payloadlen, msg->topic);
        return;
    }
    // The payload is taken over rather than copied here: libmosquitto still
    // holds the whole packet it was read from, and a large upload would be
    // in memory three times. It becomes a QByteArray once that packet is gone.
    auto *m = const_cast<mosquitto_message *>(msg);
    self->addEvent(tEvent::Received, QString::fromUtf8(msg->topic), msg->payloadlen,
                   std::shared_ptr<char>(static_cast<char *>(m->payload), ::free));
    m->payload = nullptr;
    m->payloadlen = 0;
}

void MqttLink::onLog(mosquitto *, void *obj, int level, const char *text)
{
    // Certificate and handshake failures are told only here.
    if (level == MOSQ_LOG_ERR && qstrncmp(text, "OpenSSL", 7) == 0) {
        auto *self = static_cast<MqttLink *>(obj);
        if (self->mTlsError.isEmpty())
            self->mTlsError = QString::fromUtf8(text);
    }
}

void MqttLink::readReady()
{
    if (!mMosq)
        return;
    const int rc = mosquitto_loop_read(mMosq, 1);
    if (rc == MOSQ_ERR_SUCCESS)
        checkHandshakeSocket();
    settle(rc);
    emitEvents();
}

void MqttLink::writeReady()
{
    if (!mMosq)
        return;
    int rc = mosquitto_loop_write(mMosq, 1);
    // A TLS handshake that waited for the socket goes on in the read call;
    // with nothing to read that call does no harm.
    if (rc == MOSQ_ERR_SUCCESS && mConfig.sslCtx && mMosq)
        rc = mosquitto_loop_read(mMosq, 1);
    if (rc == MOSQ_ERR_SUCCESS)
        checkHandshakeSocket();
    settle(rc);
    emitEvents();
}

void MqttLink::keepAlive()
{
    if (!mMosq) {
        mKeepAliveTimer->stop();
        return;
    }
    settle(mosquitto_loop_misc(mMosq));
    emitEvents();
}

void MqttLink::checkHandshakeSocket()
{
    // libmosquitto takes a failed connect under a TLS handshake as "try
    // again" and would spin on the dead socket until the keep-alive runs out.
    if (!mMosq || !mConfig.sslCtx || mState != eStateConnecting || mbAttemptEnded)
        return;
    const int fd = mosquitto_socket(mMosq);
    if (fd < 0)
        return;
    int err = 0;
    socklen_t len = sizeof err;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0)
        err = errno;
    if (err == 0) {
        // The error itself may already have gone to OpenSSL's write: then the
        // socket reads as ended without ever having had a peer.
        char byte;
        sockaddr_storage peer;
        socklen_t peerLen = sizeof peer;
        if (::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0
                && ::getpeername(fd, reinterpret_cast<sockaddr *>(&peer), &peerLen) != 0 && errno == ENOTCONN)
            err = ECONNREFUSED;
    }
    if (err == 0)
        return;
    if (!mbFailureReported)
        mErrorString = QString::fromLocal8Bit(std::strerror(err));
    mbAttemptEnded = true;
    mAttemptRc = MOSQ_ERR_ERRNO;
}

void MqttLink::settle(int rc)
{
    if (!mMosq)
        return;
    if (rc != MOSQ_ERR_SUCCESS && rc != MOSQ_ERR_CONN_PENDING)
        endAttempt(rc);
    if (mbAttemptEnded)
        finishAttempt();
    else
        watchSocket();
}

void MqttLink::endAttempt(int rc)
{
    if (mbAttemptEnded)
        return;
    mbAttemptEnded = true;
    mAttemptRc = rc;
    if (rc != MOSQ_ERR_SUCCESS && !mbFailureReported)
        mErrorString = QString::fromUtf8(mosquitto_strerror(rc));
}

void MqttLink::finishAttempt()
{
    const bool wasConnected = mState == eStateConnected;
    releaseHandle();
    mState = eStateDisconnected;
    mPendingSubscribe.clear();
    mPendingUnsubscribe.clear();
    if (mbAutoReconnect && !mbClosing) {
        if (wasConnected)
            mReconnectWaitMSec = mReconnectFirstMSec;
        mReconnectTimer->start(mReconnectWaitMSec);
        mReconnectWaitMSec = qMin(mReconnectWaitMSec * 2, mReconnectMaxMSec);
    }
    if (wasConnected)
        addEvent(tEvent::Disconnected);
    else if (!mbClosing && !mbFailureReported) {
        if (!mTlsError.isEmpty() || mAttemptRc == MOSQ_ERR_TLS)
            failWith(ValdMqttClient::eErrorTls, mTlsError.isEmpty() ? mErrorString : mTlsError);
        else
            failWith(ValdMqttClient::eErrorSocket, mErrorString);
    } else {
        addEvent(tEvent::Ended);
    }
}

void MqttLink::releaseHandle()
{
    mKeepAliveTimer->stop();
    dropNotifiers();
    mWatchedFd = -1;
    if (mMosq) {
        mosquitto_destroy(mMosq);
        mMosq = nullptr;
    }
    mbWantWrite = false;
}

void MqttLink::watchSocket()
{
    const int fd = mMosq ? mosquitto_socket(mMosq) : -1;
    if (fd != mWatchedFd) {
        dropNotifiers();
        mWatchedFd = fd;
        if (fd >= 0) {
            mReadNotifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
            connect(mReadNotifier, &QSocketNotifier::activated, this, &MqttLink::readReady);
            mWriteNotifier = new QSocketNotifier(fd, QSocketNotifier::Write, this);
            connect(mWriteNotifier, &QSocketNotifier::activated, this, &MqttLink::writeReady);
            updateReading();
        }
    }
    mbWantWrite = mMosq && mosquitto_want_write(mMosq);
    if (mWriteNotifier)
        mWriteNotifier->setEnabled(mbWantWrite);
    // Any write may end it (a keep-alive ping sends what waits before it).
    if (!mbWantWrite && mInTransitBytes <= IN_TRANSIT_LIMIT && mState == eStateConnected
            && mbBacklogTold.exchange(false))
        addEvent(tEvent::BacklogCleared);
}

void MqttLink::updateReading()
{
    // Checked again after the pause is set: the owner may have caught up
    // between the count and the flag.
    if (mbReadPaused && mUndeliveredBytes <= mMaxMessageBytes)
        mbReadPaused = false;
    if (mReadNotifier)
        mReadNotifier->setEnabled(!mbReadPaused);
}

void MqttLink::dropNotifiers()
{
    // They may be the senders of the call that got here.
    for (QSocketNotifier *n : { mReadNotifier, mWriteNotifier }) {
        if (n) {
            n->setEnabled(false);
            n->deleteLater();
        }
    }
    mReadNotifier = nullptr;
    mWriteNotifier = nullptr;
}

void MqttLink::failWith(int err, const QString &text)
{
    mbFailureReported = true;
    mErrorString = text;
    addEvent(tEvent::Error, QString(), err);
}

void MqttLink::emitLater()
{
    if (!mEvents.isEmpty())
        QMetaObject::invokeMethod(this, &MqttLink::emitEvents, Qt::QueuedConnection);
}

void MqttLink::emitEvents()
{
    bool pause = false;
    while (!mEvents.isEmpty()) {
        tEvent e = mEvents.takeFirst();
        // The link as it is now: a batch that ends in a lost link tells so
        // from its first event on.
        e.state = mState;
        e.reconnectWaitMSec = mReconnectWaitMSec;
        e.epoch = mEpoch;
        if (e.kind == tEvent::Received) {
            e.payload = QByteArray(e.raw.get(), e.raw ? e.value : 0);
            e.raw.reset();
            mUndeliveredBytes += e.payload.size();
            pause = pause || mUndeliveredBytes > mMaxMessageBytes;
        }
        emit event(e);
    }
    if (pause) {
        mbReadPaused = true;
        updateReading();
    }
}
