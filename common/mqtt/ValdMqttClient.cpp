#include "ValdMqttClient.h"
#include "SysEnv.h"

#include <QHostInfo>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <mosquitto.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

const int kKeepAliveSec = 60;
const int kKeepAliveCheckMSec = 1000;

void initLibrary()
{
    static const int rc = mosquitto_lib_init();
    Q_UNUSED(rc)
}

// An encrypted key must fail here rather than ask for a pass phrase on the terminal.
int noPassphrase(char *, int, int, void *)
{
    return 0;
}

QString sslErrorText()
{
    const unsigned long e = ERR_peek_last_error();
    char text[256] = {};
    if (e)
        ERR_error_string_n(e, text, sizeof text);
    ERR_clear_error();
    return QString::fromLatin1(text);
}

int addCaCertificates(SSL_CTX *ctx, const QByteArray &pem)
{
    BIO *bio = BIO_new_mem_buf(pem.constData(), pem.size());
    int count = 0;
    while (X509 *ca = PEM_read_bio_X509(bio, nullptr, noPassphrase, nullptr)) {
        if (X509_STORE_add_cert(SSL_CTX_get_cert_store(ctx), ca) == 1)
            ++count;
        X509_free(ca);
    }
    BIO_free(bio);
    ERR_clear_error();  // the end of the list reads as an error
    return count;
}

bool useCertificate(SSL_CTX *ctx, const QByteArray &certPem, const QByteArray &keyPem)
{
    BIO *certBio = BIO_new_mem_buf(certPem.constData(), certPem.size());
    X509 *cert = PEM_read_bio_X509(certBio, nullptr, noPassphrase, nullptr);
    BIO_free(certBio);
    BIO *keyBio = BIO_new_mem_buf(keyPem.constData(), keyPem.size());
    EVP_PKEY *key = PEM_read_bio_PrivateKey(keyBio, nullptr, noPassphrase, nullptr);
    BIO_free(keyBio);
    const bool ok = cert && key && SSL_CTX_use_certificate(ctx, cert) == 1
            && SSL_CTX_use_PrivateKey(ctx, key) == 1 && SSL_CTX_check_private_key(ctx) == 1;
    X509_free(cert);
    EVP_PKEY_free(key);
    return ok;
}

bool isIpAddress(const QByteArray &host)
{
    unsigned char buf[sizeof(struct in6_addr)];
    return inet_pton(AF_INET, host.constData(), buf) == 1 || inet_pton(AF_INET6, host.constData(), buf) == 1;
}

// A named broker is reached at the address looked up for it, but must still
// hear its name in the handshake (hosts that serve many names choose their
// certificate by it); the name is the one the certificate is checked against.
void sendServerName(const SSL *ssl, int where, int)
{
    if (!(where & SSL_CB_HANDSHAKE_START))
        return;
    SSL *s = const_cast<SSL *>(ssl);
    if (const char *name = X509_VERIFY_PARAM_get0_host(SSL_get0_param(s), 0))
        SSL_set_tlsext_host_name(s, name);
}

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

ValdMqttClient::ValdMqttClient(const QString &host, quint16 port, QObject *parent)
    : QObject(parent)
    , mHost(host)
    , mPort(port)
    , mKeepAliveTimer(new QTimer(this))
    , mReconnectTimer(new QTimer(this))
{
    qRegisterMetaType<ValdMqttClient::eError>("ValdMqttClient::eError");
    initLibrary();
    mKeepAliveTimer->setInterval(kKeepAliveCheckMSec);
    connect(mKeepAliveTimer, &QTimer::timeout, this, &ValdMqttClient::keepAlive);
    mReconnectTimer->setSingleShot(true);
    connect(mReconnectTimer, &QTimer::timeout, this, &ValdMqttClient::connectToHost);
}

ValdMqttClient::~ValdMqttClient()
{
    if (mLookupId >= 0)
        QHostInfo::abortHostLookup(mLookupId);
    if (mMosq && mState == eStateConnected)
        mosquitto_disconnect(mMosq);
    releaseHandle();
    if (mSslCtx)
        SSL_CTX_free(mSslCtx);
}

bool ValdMqttClient::setTlsCredentials(const QByteArray &caPem, const QByteArray &certPem, const QByteArray &keyPem)
{
    initLibrary();
    SSL_CTX *ctx = SSL_CTX_new(TLS_client_method());
    if (!ctx) {
        mErrorString = sslErrorText();
        return false;
    }
    SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
    QString problem;
    if (addCaCertificates(ctx, caPem) == 0)
        problem = QStringLiteral("no usable CA certificate");
    else if (!useCertificate(ctx, certPem, keyPem))
        problem = QStringLiteral("client certificate or key not usable: ") + sslErrorText();
    // libmosquitto leaves the peer's name to a context of our own.
    const QByteArray host = mHost.toUtf8();
    X509_VERIFY_PARAM *param = SSL_CTX_get0_param(ctx);
    if (problem.isEmpty()) {
        const bool ip = isIpAddress(host);
        const int set = ip ? X509_VERIFY_PARAM_set1_ip_asc(param, host.constData())
                           : X509_VERIFY_PARAM_set1_host(param, host.constData(), host.size());
        if (set != 1)
            problem = QStringLiteral("host name not usable for TLS: ") + mHost;
        if (!ip)
            SSL_CTX_set_info_callback(ctx, sendServerName);
    }
    if (!problem.isEmpty()) {
        mErrorString = problem;
        SSL_CTX_free(ctx);
        return false;
    }
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
    if (mSslCtx)
        SSL_CTX_free(mSslCtx);
    mSslCtx = ctx;
    return true;
}

void ValdMqttClient::setAutoReconnect(bool enabled, int intervalMSec, int maxIntervalMSec)
{
    mbAutoReconnect = enabled;
    mReconnectFirstMSec = intervalMSec;
    mReconnectMaxMSec = qMax(intervalMSec, maxIntervalMSec);
    mReconnectWaitMSec = intervalMSec;
    if (!enabled)
        mReconnectTimer->stop();
}

void ValdMqttClient::connectToHost()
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
    // libmosquitto would look the name up in this thread and hold the event loop.
    mLookupId = QHostInfo::lookupHost(mHost, this, &ValdMqttClient::hostFound);
}

void ValdMqttClient::hostFound(const QHostInfo &info)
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

void ValdMqttClient::startConnect(const QString &address)
{
    const QByteArray id = mClientId.toUtf8();
    mMosq = mosquitto_new(id.isEmpty() ? nullptr : id.constData(), true, this);
    if (!mMosq) {
        mState = eStateDisconnected;
        failWith(eErrorSocket, QStringLiteral("cannot create the MQTT client"));
        emitLater();
        return;
    }
    mosquitto_connect_callback_set(mMosq, &ValdMqttClient::onConnect);
    mosquitto_disconnect_callback_set(mMosq, &ValdMqttClient::onDisconnect);
    mosquitto_subscribe_callback_set(mMosq, &ValdMqttClient::onSubscribe);
    mosquitto_unsubscribe_callback_set(mMosq, &ValdMqttClient::onUnsubscribe);
    mosquitto_message_callback_set(mMosq, &ValdMqttClient::onMessage);
    // Only a TLS link has anything to tell there; with a log callback set,
    // libmosquitto formats a line for every packet it sends.
    if (mSslCtx)
        mosquitto_log_callback_set(mMosq, &ValdMqttClient::onLog);
    mosquitto_int_option(mMosq, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
    if (!mUsername.isEmpty() || !mPassword.isEmpty()) {
        const QByteArray user = mUsername.toUtf8();
        mosquitto_username_pw_set(mMosq, user.constData(), mPassword.isEmpty() ? nullptr : mPassword.constData());
    }
    if (mSslCtx) {
        // Without this libmosquitto wants CA files on disk.
        mosquitto_int_option(mMosq, MOSQ_OPT_SSL_CTX_WITH_DEFAULTS, 0);
        mosquitto_void_option(mMosq, MOSQ_OPT_SSL_CTX, mSslCtx);
    }
    const QByteArray host = address.toUtf8();
    const int rc = mosquitto_connect_async(mMosq, host.constData(), mPort, kKeepAliveSec);
    settle(rc);
    if (mMosq)
        mKeepAliveTimer->start();
    emitLater();
}

void ValdMqttClient::disconnectFromHost()
{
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

QByteArray ValdMqttClient::payloadOf(int value)
{
    return QByteArray::number(value);
}

QByteArray ValdMqttClient::payloadOf(bool value)
{
    return value ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
}

QByteArray ValdMqttClient::payloadOf(double value)
{
    return QByteArray::number(value, 'g', 6);
}

bool ValdMqttClient::publish(const QString &topic, const QByteArray &payload, bool retain)
{
    if (mState != eStateConnected)
        return false;
    const QByteArray t = topic.toUtf8();
    const int rc = mosquitto_publish(mMosq, nullptr, t.constData(), payload.size(), payload.constData(), 0, retain);
    if (rc != MOSQ_ERR_SUCCESS) {
        mErrorString = QString::fromUtf8(mosquitto_strerror(rc));
        return false;
    }
    watchSocket();
    return true;
}

bool ValdMqttClient::isSendBacklogged() const
{
    return mMosq && mosquitto_want_write(mMosq);
}

bool ValdMqttClient::subscribe(const QString &filter, quint8 qos)
{
    if (mState != eStateConnected)
        return false;
    const QByteArray f = filter.toUtf8();
    int mid = 0;
    const int rc = mosquitto_subscribe(mMosq, &mid, f.constData(), qos);
    if (rc != MOSQ_ERR_SUCCESS) {
        mErrorString = QString::fromUtf8(mosquitto_strerror(rc));
        return false;
    }
    mPendingSubscribe.insert(mid, filter);
    watchSocket();
    return true;
}

bool ValdMqttClient::unsubscribe(const QString &filter)
{
    if (mState != eStateConnected)
        return false;
    const QByteArray f = filter.toUtf8();
    int mid = 0;
    const int rc = mosquitto_unsubscribe(mMosq, &mid, f.constData());
    if (rc != MOSQ_ERR_SUCCESS) {
        mErrorString = QString::fromUtf8(mosquitto_strerror(rc));
        return false;
    }
    mPendingUnsubscribe.insert(mid, filter);
    watchSocket();
    return true;
}

// libmosquitto calls these only from inside the loop functions called by this
// object; they record what happened, and settle() acts on it afterwards.

void ValdMqttClient::onConnect(mosquitto *, void *obj, int rc)
{
    auto *self = static_cast<ValdMqttClient *>(obj);
    if (rc == 0) {
        self->mState = eStateConnected;
        self->mReconnectWaitMSec = self->mReconnectFirstMSec;
        self->mEvents.append({ tEvent::Connected, {}, {}, 0 });
        return;
    }
    self->failWith(eErrorRefused, QString::fromUtf8(mosquitto_connack_string(rc)));
}

void ValdMqttClient::onDisconnect(mosquitto *, void *obj, int rc)
{
    static_cast<ValdMqttClient *>(obj)->endAttempt(rc);
}

void ValdMqttClient::onSubscribe(mosquitto *, void *obj, int mid, int count, const int *granted)
{
    auto *self = static_cast<ValdMqttClient *>(obj);
    const QString topic = self->mPendingSubscribe.take(mid);
    const int qos = count > 0 ? granted[0] : 0x80;
    if (qos >= 0x80) {
        self->mErrorString = QStringLiteral("subscription refused: ") + topic;
        self->mEvents.append({ tEvent::Error, topic, {}, eErrorSubscription });
        return;
    }
    self->mEvents.append({ tEvent::Subscribed, topic, {}, qos });
}

void ValdMqttClient::onUnsubscribe(mosquitto *, void *obj, int mid)
{
    auto *self = static_cast<ValdMqttClient *>(obj);
    self->mEvents.append({ tEvent::Unsubscribed, self->mPendingUnsubscribe.take(mid), {}, 0 });
}

int ValdMqttClient::maxMessageBytes()
{
    return static_cast<int>(SysEnv::bytes("MQTT_MAX_MESSAGE_BYTES", 134217728, std::numeric_limits<int>::max()));
}

void ValdMqttClient::onMessage(mosquitto *, void *obj, const mosquitto_message *msg)
{
    auto *self = static_cast<ValdMqttClient *>(obj);
    if (msg->payloadlen > self->mMaxMessageBytes) {
        qWarning("dropped a message of %d bytes on %s", msg->payloadlen, msg->topic);
        return;
    }
    // The payload is taken over rather than copied here: libmosquitto still
    // holds the whole packet it was read from, and a large upload would be
    // in memory three times. It becomes a QByteArray once that packet is gone.
    auto *m = const_cast<mosquitto_message *>(msg);
    self->mEvents.append({ tEvent::Received, QString::fromUtf8(msg->topic),
                           std::shared_ptr<char>(static_cast<char *>(m->payload), ::free), msg->payloadlen });
    m->payload = nullptr;
    m->payloadlen = 0;
}

void ValdMqttClient::onLog(mosquitto *, void *obj, int level, const char *text)
{
    // Certificate and handshake failures are told only here.
    if (level == MOSQ_LOG_ERR && qstrncmp(text, "OpenSSL", 7) == 0) {
        auto *self = static_cast<ValdMqttClient *>(obj);
        if (self->mTlsError.isEmpty())
            self->mTlsError = QString::fromUtf8(text);
    }
}

void ValdMqttClient::readReady()
{
    if (!mMosq)
        return;
    const int rc = mosquitto_loop_read(mMosq, 1);
    if (rc == MOSQ_ERR_SUCCESS)
        checkHandshakeSocket();
    settle(rc);
    emitEvents();
}

void ValdMqttClient::writeReady()
{
    if (!mMosq)
        return;
    int rc = mosquitto_loop_write(mMosq, 1);
    // A TLS handshake that waited for the socket goes on in the read call;
    // with nothing to read that call does no harm.
    if (rc == MOSQ_ERR_SUCCESS && mSslCtx && mMosq)
        rc = mosquitto_loop_read(mMosq, 1);
    if (rc == MOSQ_ERR_SUCCESS)
        checkHandshakeSocket();
    settle(rc);
    emitEvents();
}

void ValdMqttClient::keepAlive()
{
    if (!mMosq) {
        mKeepAliveTimer->stop();
        return;
    }
    settle(mosquitto_loop_misc(mMosq));
    emitEvents();
}

void ValdMqttClient::checkHandshakeSocket()
{
    // libmosquitto takes a failed connect under a TLS handshake as "try
    // again" and would spin on the dead socket until the keep-alive runs out.
    if (!mMosq || !mSslCtx || mState != eStateConnecting || mbAttemptEnded)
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

void ValdMqttClient::settle(int rc)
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

void ValdMqttClient::endAttempt(int rc)
{
    if (mbAttemptEnded)
        return;
    mbAttemptEnded = true;
    mAttemptRc = rc;
    if (rc != MOSQ_ERR_SUCCESS && !mbFailureReported)
        mErrorString = QString::fromUtf8(mosquitto_strerror(rc));
}

void ValdMqttClient::finishAttempt()
{
    const bool wasConnected = mState == eStateConnected;
    releaseHandle();
    mState = eStateDisconnected;
    mPendingSubscribe.clear();
    mPendingUnsubscribe.clear();
    if (wasConnected)
        mEvents.append({ tEvent::Disconnected, {}, {}, 0 });
    else if (!mbClosing && !mbFailureReported) {
        if (!mTlsError.isEmpty() || mAttemptRc == MOSQ_ERR_TLS)
            failWith(eErrorTls, mTlsError.isEmpty() ? mErrorString : mTlsError);
        else
            failWith(eErrorSocket, mErrorString);
    }
    if (mbAutoReconnect && !mbClosing) {
        if (wasConnected)
            mReconnectWaitMSec = mReconnectFirstMSec;
        mReconnectTimer->start(mReconnectWaitMSec);
        mReconnectWaitMSec = qMin(mReconnectWaitMSec * 2, mReconnectMaxMSec);
    }
}

void ValdMqttClient::releaseHandle()
{
    mKeepAliveTimer->stop();
    dropNotifiers();
    mWatchedFd = -1;
    mbSendBacklogged = false;
    if (mMosq) {
        mosquitto_destroy(mMosq);
        mMosq = nullptr;
    }
}

void ValdMqttClient::watchSocket()
{
    const int fd = mMosq ? mosquitto_socket(mMosq) : -1;
    if (fd != mWatchedFd) {
        dropNotifiers();
        mWatchedFd = fd;
        if (fd >= 0) {
            mReadNotifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
            connect(mReadNotifier, &QSocketNotifier::activated, this, &ValdMqttClient::readReady);
            mWriteNotifier = new QSocketNotifier(fd, QSocketNotifier::Write, this);
            connect(mWriteNotifier, &QSocketNotifier::activated, this, &ValdMqttClient::writeReady);
        }
    }
    const bool backlogged = isSendBacklogged();
    if (mWriteNotifier)
        mWriteNotifier->setEnabled(backlogged);
    // Any write may clear it (a keep-alive ping sends what waits before it);
    // told from the event loop, as publish() itself may be the caller.
    if (mbSendBacklogged && !backlogged && mState == eStateConnected)
        QMetaObject::invokeMethod(this, &ValdMqttClient::sendBacklogCleared, Qt::QueuedConnection);
    mbSendBacklogged = backlogged;
}

void ValdMqttClient::dropNotifiers()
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

void ValdMqttClient::failWith(eError err, const QString &text)
{
    mbFailureReported = true;
    mErrorString = text;
    mEvents.append({ tEvent::Error, {}, {}, err });
}

void ValdMqttClient::emitLater()
{
    if (!mEvents.isEmpty())
        QMetaObject::invokeMethod(this, &ValdMqttClient::emitEvents, Qt::QueuedConnection);
}

void ValdMqttClient::emitEvents()
{
    // A receiver may delete this client or end its connection.
    QPointer<ValdMqttClient> self(this);
    while (self && !mEvents.isEmpty()) {
        tEvent e = mEvents.takeFirst();
        switch (e.kind) {
        case tEvent::Connected:
            emit connected();
            break;
        case tEvent::Disconnected:
            emit disconnected();
            break;
        case tEvent::Subscribed:
            emit subscribed(e.topic, static_cast<quint8>(e.value));
            break;
        case tEvent::Unsubscribed:
            emit unsubscribed(e.topic);
            break;
        case tEvent::Received: {
            const QByteArray payload(e.payload.get(), e.payload ? e.value : 0);
            e.payload.reset();
            emit received(e.topic, payload);
            break;
        }
        case tEvent::Error:
            emit error(static_cast<eError>(e.value));
            break;
        }
    }
}
