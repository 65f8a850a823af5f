/*
 * Gives the owner's thread an asynchronous MQTT client, while a MqttLink on a thread of its own
 * does the socket work. Requests are checked here and posted to the link as queued calls, which
 * run there in the order made; what happened comes back as queued events that onLinkEvent() turns
 * into state and signals. The state kept here is therefore a copy that can lag behind the link.
 * TLS contexts are built here and shared with the link by reference count.
 */
#include "ValdMqttClient.h"
#include "SysEnv.h"

#include <QThread>

#include <mosquitto.h>
#include <mqtt_protocol.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

namespace {

void initLibrary()
{
    // A function-local static is initialised once even when several threads arrive together, so
    // both the constructor and setTlsCredentials() may call this.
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
    // The newest entry of this thread's queue becomes the text; the rest is cleared so that a
    // later failure does not report it. An empty queue gives an empty text.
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
    // A block that cannot be parsed ends the loop just as the end of the text does; certificates
    // added before it still count.
    while (X509 *ca = PEM_read_bio_X509(bio, nullptr, noPassphrase, nullptr)) {
        if (X509_STORE_add_cert(SSL_CTX_get_cert_store(ctx), ca) == 1)
            ++count;
        // The store holds a reference of its own.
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
    // The null tests come first because a failed parse leaves a null pointer. On failure the error
    // queue is left filled: setTlsCredentials() reads the reason from it.
    const bool ok = cert && key && SSL_CTX_use_certificate(ctx, cert) == 1
            && SSL_CTX_use_PrivateKey(ctx, key) == 1 && SSL_CTX_check_private_key(ctx) == 1;
    X509_free(cert);
    EVP_PKEY_free(key);
    return ok;
}

// A named broker is reached at the address looked up for it, but must still
// hear its name in the handshake (hosts that serve many names choose their
// certificate by it); the name is the one the certificate is checked against.
void sendServerName(const SSL *ssl, int where, int)
{
    // At this point the first handshake message has not been built, so a name set now still goes
    // into it.
    if (!(where & SSL_CB_HANDSHAKE_START))
        return;
    SSL *s = const_cast<SSL *>(ssl);
    if (const char *name = X509_VERIFY_PARAM_get0_host(SSL_get0_param(s), 0))
        SSL_set_tlsext_host_name(s, name);
}

}

ValdMqttClient::ValdMqttClient(const QString &host, quint16 port, QObject *parent)
    : QObject(parent)
    , mHost(host)
    , mPort(port)
    , mThread(new QThread)
    , mLink(new MqttLink(host, port))
{
    qRegisterMetaType<ValdMqttClient::eError>("ValdMqttClient::eError");
    qRegisterMetaType<MqttLink::tEvent>("MqttLink::tEvent");
    initLibrary();
    mThread->setObjectName(QStringLiteral("mqttLink"));
    // Neither object has a parent: a QObject with one cannot change threads. The link's timers are
    // its children and move with it.
    mLink->moveToThread(mThread);
    // The deletion runs in the link's thread as that ends, so its timers are destroyed where they
    // lived.
    connect(mThread, &QThread::finished, mLink, &QObject::deleteLater);
    connect(mLink, &MqttLink::event, this, &ValdMqttClient::onLinkEvent, Qt::QueuedConnection);
    mThread->start();
}

ValdMqttClient::~ValdMqttClient()
{
    MqttLink *link = mLink;
    // Blocks until the link has worked through the calls posted earlier and has let go of its
    // socket and TLS context. The thread must still be running, and this must not be called from
    // it, or the wait would never end.
    QMetaObject::invokeMethod(link, [link] { link->shutdown(); }, Qt::BlockingQueuedConnection);
    mThread->quit();
    mThread->wait();
    delete mThread;
    if (mSslCtx)
        SSL_CTX_free(mSslCtx);
}

template <typename F> void ValdMqttClient::toLink(F call)
{
    MqttLink *link = mLink;
    // The callable runs later on another thread, so it must capture by value, not refer to the
    // caller's locals.
    QMetaObject::invokeMethod(link, [link, call] { call(link); }, Qt::QueuedConnection);
}

// The new context is completed before it replaces the old one, so a failure leaves the earlier
// credentials in place. A success takes effect at the next connectToHost().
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
        const bool ip = MqttLink::isIpAddress(host);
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
    // Without this a client handshake would go on even if the broker's certificate failed the
    // check.
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
    if (mSslCtx)
        SSL_CTX_free(mSslCtx);
    mSslCtx = ctx;
    return true;
}

void ValdMqttClient::setAutoReconnect(bool enabled, int intervalMSec, int maxIntervalMSec)
{
    mReconnectWaitMSec = intervalMSec;
    toLink([=](MqttLink *link) { link->setAutoReconnect(enabled, intervalMSec, maxIntervalMSec); });
}

void ValdMqttClient::connectToHost()
{
    if (mState != eStateDisconnected)
        return;
    // Set before the link has heard of it, so that a second call returns at once.
    mState = eStateConnecting;
    mbClosing = false;
    MqttLink::tConfig config { mClientId, mUsername, mPassword, mSslCtx };
    // Taken before the call is queued: setTlsCredentials() may drop the client's reference before
    // the link runs. The link's configure() releases this one when the next configuration replaces
    // it.
    if (config.sslCtx)
        SSL_CTX_up_ref(config.sslCtx);
    toLink([config](MqttLink *link) {
        link->configure(config);
        link->connectToHost();
    });
}

void ValdMqttClient::disconnectFromHost()
{
    mbClosing = true;
    // Messages carry the count the link knew when it sent them. With 0 before this call and 1
    // after, those still queued with 0 are discarded in onLinkEvent().
    const quint64 epoch = ++mEpoch;
    // An attempt given up ends here; a connection, when the broker has heard.
    if (mState == eStateConnecting)
        mState = eStateDisconnected;
    toLink([epoch](MqttLink *link) { link->disconnectFromHost(epoch); });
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
    // Six significant digits: 3.14159265 becomes 3.14159 and 1234567 becomes 1.23457e+06.
    return QByteArray::number(value, 'g', 6);
}

// True means handed to the link, not sent; the message is lost if the connection ends first. The
// checks are made here because the link can only log a refusal.
bool ValdMqttClient::publish(const QString &topic, const QByteArray &payload, bool retain)
{
    if (!isOpen())
        return false;
    const QByteArray t = topic.toUtf8();
    int rc = mosquitto_pub_topic_check2(t.constData(), static_cast<size_t>(t.size()));
    if (rc == MOSQ_ERR_SUCCESS)
        rc = mosquitto_validate_utf8(t.constData(), t.size());
    if (rc == MOSQ_ERR_SUCCESS && static_cast<uint>(payload.size()) > MQTT_MAX_PAYLOAD)
        rc = MOSQ_ERR_PAYLOAD_SIZE;
    if (rc != MOSQ_ERR_SUCCESS) {
        mErrorString = QString::fromUtf8(mosquitto_strerror(rc));
        return false;
    }
    // Counted before posting, so the link cannot subtract first. MqttLink::publish() must subtract
    // the same sum: 100 payload bytes on a topic of 10 characters add 110 and take off 110.
    mLink->addInTransit(payload.size() + topic.size());
    toLink([topic, payload, retain](MqttLink *link) { link->publish(topic, payload, retain); });
    return true;
}

bool ValdMqttClient::isOpen()
{
    // After disconnectFromHost() the state may stay connected until the link reports the end; the
    // closing flag refuses new requests meanwhile.
    if (mState == eStateConnected && !mbClosing)
        return true;
    mErrorString = QString::fromUtf8(mosquitto_strerror(MOSQ_ERR_NO_CONN));
    return false;
}

bool ValdMqttClient::isSendBacklogged() const
{
    // Read directly from the link's atomics, without a queued call. An answer of true also arms
    // the link to report the end of the backlog, which arrives as sendBacklogCleared().
    return mLink->isSendBacklogged();
}

// The broker's answer comes later as subscribed() or error(), or not at all if the link drops
// first. The link opens clean sessions and does not repeat subscriptions, so they must be made
// again after each connected().
bool ValdMqttClient::subscribe(const QString &filter, quint8 qos)
{
    if (!isOpen())
        return false;
    const QByteArray f = filter.toUtf8();
    int rc = mosquitto_sub_topic_check2(f.constData(), static_cast<size_t>(f.size()));
    if (rc == MOSQ_ERR_SUCCESS)
        rc = mosquitto_validate_utf8(f.constData(), f.size());
    if (rc == MOSQ_ERR_SUCCESS && qos > 2)
        rc = MOSQ_ERR_INVAL;
    if (rc != MOSQ_ERR_SUCCESS) {
        mErrorString = QString::fromUtf8(mosquitto_strerror(rc));
        return false;
    }
    toLink([filter, qos](MqttLink *link) { link->subscribe(filter, qos); });
    return true;
}

bool ValdMqttClient::unsubscribe(const QString &filter)
{
    if (!isOpen())
        return false;
    const QByteArray f = filter.toUtf8();
    int rc = mosquitto_sub_topic_check2(f.constData(), static_cast<size_t>(f.size()));
    if (rc == MOSQ_ERR_SUCCESS)
        rc = mosquitto_validate_utf8(f.constData(), f.size());
    if (rc != MOSQ_ERR_SUCCESS) {
        mErrorString = QString::fromUtf8(mosquitto_strerror(rc));
        return false;
    }
    toLink([filter](MqttLink *link) { link->unsubscribe(filter); });
    return true;
}

int ValdMqttClient::maxMessageBytes()
{
    // The default is 128 MiB. The link reads this once when it is built, drops larger messages and
    // stops reading while more than this waits for the owner.
    return static_cast<int>(SysEnv::bytes("MQTT_MAX_MESSAGE_BYTES", 134217728, std::numeric_limits<int>::max()));
}

void ValdMqttClient::onLinkEvent(const MqttLink::tEvent &e)
{
    if (e.kind == MqttLink::tEvent::Received) {
        // Comes before the epoch test because discarded messages must be counted off too, or the
        // link could stay paused.
        mLink->delivered(e.payload.size());
        if (e.epoch != mEpoch)
            return;
    }
    // The cast needs both state enums to keep the same values. The state is stored before the
    // signals go out, so a slot of disconnected() can call connectToHost() straight away.
    mState = static_cast<eState>(e.state);
    mReconnectWaitMSec = e.reconnectWaitMSec;
    if (!e.errorString.isEmpty())
        mErrorString = e.errorString;
    switch (e.kind) {
    case MqttLink::tEvent::Connected:
        emit connected();
        break;
    case MqttLink::tEvent::Disconnected:
        emit disconnected();
        break;
    case MqttLink::tEvent::Subscribed:
        emit subscribed(e.topic, static_cast<quint8>(e.value));
        break;
    case MqttLink::tEvent::Unsubscribed:
        emit unsubscribed(e.topic);
        break;
    case MqttLink::tEvent::Received:
        emit received(e.topic, e.payload);
        break;
    case MqttLink::tEvent::Error:
        emit error(static_cast<eError>(e.value));
        break;
    case MqttLink::tEvent::BacklogCleared:
        emit sendBacklogCleared();
        break;
    // No signal; only the state, wait time and error text above are taken over.
    case MqttLink::tEvent::Ended:
        break;
    }
}
