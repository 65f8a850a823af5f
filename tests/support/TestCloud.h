#ifndef TESTCLOUD_H
#define TESTCLOUD_H

#include "TestBroker.h"
#include "TestPki.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QSslSocket>
#include <QString>
#include <QTcpServer>

#include <functional>

// A cloud service on loopback for one test: an HTTPS server with the
// registration endpoint POST /api/auth (it hands out the client certificate
// "client" of its own test authority), a file store that keeps what is PUT
// and serves what the test offers by GET, and an MQTT broker on TLS that
// requires a client certificate of that authority.
class TestCloud : public QTcpServer
{
    Q_OBJECT
public:
    struct tRequest {
        QByteArray method;
        QByteArray path;
        QHash<QByteArray, QByteArray> headers;
        QByteArray body;
    };
    enum eMode { ANSWER, NEVER_ANSWER };

    TestCloud();
    ~TestCloud() override;

    // Makes the authority and listens on 127.0.0.1. serverCert names the
    // certificate the server shows ("server", or "server-other" of an
    // authority nobody trusts).
    bool start(const QString &serverCert = QStringLiteral("server"));
    bool startBroker();
    // Fixed ports for start() and startBroker() (0: a free one).
    void setPorts(int httpsPort, int tlsBrokerPort) { mHttpsPort = httpsPort; mTlsPort = tlsBrokerPort; }
    void useServerCertificate(const QString &name) { mServerCert = name; }

    int httpsPort() const { return serverPort(); }
    // The broker's plain listener (for the cloud's own side) and its TLS
    // listener, which requires a client certificate (for units).
    int brokerPort() const { return mBroker.port(); }
    int tlsBrokerPort() const { return mTlsPort; }
    bool restartBroker() { return mBroker.restart(); }
    void stopBroker() { mBroker.stop(); }
    // The broker host a registration hands out ("127.0.0.1" unless set).
    void setDataEndpoint(const QString &host) { mDataEndpoint = host; }
    QString url(const QString &path) const;
    TestPki &pki() { return mPki; }

    // The registration reply; members can be taken out to make it incomplete.
    QJsonObject registrationReply();
    void setRegistrationReply(const QJsonObject &reply) { mRegistrationReply = reply; mCustomReply = true; }
    void resetRegistrationReply() { mCustomReply = false; }
    void setStatus(int status) { mStatus = status; }
    void setMode(eMode mode) { mMode = mode; }
    // What GET serves at a path; with holdAfter >= 0 only that many bytes go
    // out until releaseHeld().
    void offerFile(const QString &path, const QByteArray &content, int holdAfter = -1);
    void releaseHeld();
    // Nothing offered any more.
    void clearOffered() { mOffered.clear(); mHoldAfter = -1; }

    // Where a PUT is kept beside the cloud's memory (the path without its
    // query, the body): false when it could not be kept. A PUT is answered
    // 200 only once it is kept, otherwise with an error and kept nowhere.
    using tStore = std::function<bool(const QByteArray &path, const QByteArray &body)>;
    void setStore(tStore store) { mStore = std::move(store); }

    QList<tRequest> requests() const { return mRequests; }
    QByteArray stored(const QString &path) const { return mStored.value(path.toUtf8()); }
    void clearStored() { mStored.clear(); }

signals:
    void requestReceived(const QByteArray &method, const QByteArray &path);
    void partSent();

protected:
    void incomingConnection(qintptr handle) override;

private:
    void readRequest(QSslSocket *socket);
    void answer(QSslSocket *socket, const tRequest &request);
    void reply(QSslSocket *socket, int status, const QByteArray &body, qint64 length = -1);

    TestPki mPki;
    TestBroker mBroker;
    int mHttpsPort = 0;
    int mTlsPort = 0;
    QString mDataEndpoint = QStringLiteral("127.0.0.1");
    QString mServerCert;
    QHash<QSslSocket *, QByteArray> mBuffers;
    QList<tRequest> mRequests;
    QHash<QByteArray, QByteArray> mStored;
    tStore mStore;
    QHash<QByteArray, QByteArray> mOffered;
    int mHoldAfter = -1;
    QPointer<QSslSocket> mHeldSocket;
    QByteArray mHeldRest;
    QJsonObject mRegistrationReply;
    bool mCustomReply = false;
    int mStatus = 200;
    eMode mMode = ANSWER;
};

#endif // TESTCLOUD_H
