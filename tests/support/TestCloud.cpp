/*
 * Plays a cloud service for tests as a small HTTPS server on the loopback address.
 * incomingConnection() sets up TLS, readRequest() gathers bytes until a request is whole, then
 * records and signals it, and answer() chooses the reply. PUT bodies end up in mStored; GET serves
 * what offerFile() put in mOffered and can stop midway until releaseHeld(). startBroker() adds an
 * MQTT broker with certificates from the same mPki.
 */
#include "TestCloud.h"

#include <QFile>
#include <QJsonDocument>
#include <QSslConfiguration>
#include <QSslKey>

TestCloud::TestCloud() = default;

TestCloud::~TestCloud()
{
    close();
}

bool TestCloud::start(const QString &serverCert)
{
    mServerCert = serverCert;
    // The certificates are made before listening, since each connection loads them from mPki.
    return mPki.make() && listen(QHostAddress::LocalHost, quint16(mHttpsPort));
}

bool TestCloud::startBroker()
{
    // The TLS port is chosen once, so a broker started again is found at the same place.
    if (mTlsPort == 0)
        mTlsPort = TestBroker::freePort();
    return mBroker.start(mPki.listener(mTlsPort, QStringLiteral("server")));
}

QString TestCloud::url(const QString &path) const
{
    return QStringLiteral("https://127.0.0.1:%1%2").arg(serverPort()).arg(path);
}

QJsonObject TestCloud::registrationReply()
{
    if (mCustomReply)
        return mRegistrationReply;
    const QJsonObject keyPair { { "PrivateKey", QString::fromUtf8(mPki.pem("client.key")) },
                                { "PublicKey", QString::fromUtf8(mPki.publicKey("client")) } };
    const QJsonObject auth { { "certificatePem", QString::fromUtf8(mPki.pem("client.crt")) },
                             { "keyPair", keyPair } };
    const QJsonObject endpoints { { "credentialEndpoint", mDataEndpoint }, { "dataATSEndpoint", mDataEndpoint } };
    return QJsonObject { { "authResult", auth }, { "endpoints", endpoints } };
}

void TestCloud::offerFile(const QString &path, const QByteArray &content, int holdAfter)
{
    mOffered.insert(path.toUtf8(), content);
    // One value serves all offered files, so the latest call decides; a negative one sends them
    // whole.
    mHoldAfter = holdAfter;
}

void TestCloud::releaseHeld()
{
    if (mHeldSocket) {
        mHeldSocket->write(mHeldRest);
        mHeldSocket->disconnectFromHost();
    }
    mHeldRest.clear();
}

void TestCloud::incomingConnection(qintptr handle)
{
    auto *socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(handle)) {
        delete socket;
        return;
    }
    QSslConfiguration conf = socket->sslConfiguration();
    conf.setLocalCertificate(QSslCertificate(mPki.pem(mServerCert + ".crt")));
    conf.setPrivateKey(QSslKey(mPki.pem(mServerCert + ".key"), QSsl::Rsa));
    conf.setPeerVerifyMode(QSslSocket::VerifyNone);
    socket->setSslConfiguration(conf);
    connect(socket, &QSslSocket::readyRead, this, [this, socket] { readRequest(socket); });
    connect(socket, &QSslSocket::disconnected, this, [this, socket] {
        // The buffers are keyed by socket pointer: a left-over entry could pass old bytes to a new
        // socket at the same address.
        mBuffers.remove(socket);
        socket->deleteLater();
    });
    socket->startServerEncryption();
}

void TestCloud::readRequest(QSslSocket *socket)
{
    QByteArray &buffer = mBuffers[socket];
    buffer += socket->readAll();
    // A request may arrive in pieces; until the blank line after the headers is there, the bytes
    // just wait in the buffer.
    const int end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    tRequest request;
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.path = first.value(1);
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines[i].indexOf(':');
        // Header names are case-insensitive in HTTP, hence the lower case. trimmed() also removes
        // the carriage return that split('\n') leaves.
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    const int length = request.headers.value("content-length").toInt();
    // The 4 stands for the blank line's bytes: with end at 100 and a length of 20, the request is
    // whole at 124 bytes. Without a Content-Length the length is 0.
    if (buffer.size() < end + 4 + length)
        return;
    request.body = buffer.mid(end + 4, length);
    buffer.clear();
    mRequests.append(request);
    emit requestReceived(request.method, request.path);
    // In another mode the request is still recorded and signalled, but no reply is sent from here.
    if (mMode == ANSWER)
        answer(socket, request);
}

void TestCloud::answer(QSslSocket *socket, const tRequest &request)
{
    if (mStatus != 200) {
        reply(socket, mStatus, "{\"message\":\"refused\"}");
        return;
    }
    // Store addresses carry a signature in their query.
    const QByteArray path = request.path.split('?').first();
    if (request.method == "POST" && path == "/api/auth") {
        reply(socket, 200, QJsonDocument(registrationReply()).toJson(QJsonDocument::Compact));
    } else if (request.method == "PUT") {
        // mStore is asked before anything is kept, so a refused upload leaves no entry in mStored.
        if (mStore && !mStore(path, request.body)) {
            reply(socket, 500, "{\"message\":\"not stored\"}");
            return;
        }
        // Found by the whole address and by its path alone.
        mStored.insert(request.path, request.body);
        mStored.insert(path, request.body);
        reply(socket, 200, QByteArray());
    } else if (request.method == "GET" && mOffered.contains(path)) {
        const QByteArray content = mOffered.value(path);
        if (mHoldAfter < 0) {
            reply(socket, 200, content);
            return;
        }
        // Of 1000 bytes with mHoldAfter at 300, the header announces 1000, 300 are sent and 700
        // wait in mHeldRest.
        reply(socket, 200, content.left(mHoldAfter), content.size());
        mHeldSocket = socket;
        mHeldRest = content.mid(mHoldAfter);
        // Signalled last, so that a slot may call releaseHeld() at once.
        emit partSent();
    } else {
        reply(socket, 404, "{\"message\":\"not found\"}");
    }
}

void TestCloud::reply(QSslSocket *socket, int status, const QByteArray &body, qint64 length)
{
    const qint64 total = length < 0 ? body.size() : length;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Error") + "\r\n";
    head += "Content-Type: application/json\r\nConnection: close\r\nContent-Length: " + QByteArray::number(total)
            + "\r\n\r\n";
    socket->write(head + body);
    // A partial body keeps the connection open for the rest. disconnectFromHost() first sends what
    // is still waiting to be written.
    if (total == body.size())
        socket->disconnectFromHost();
}
