/*
 * Turns registration, media upload and firmware offers into asynchronous HTTPS requests and
 * reports each outcome through signals. init() has to come first: it sets the addresses and
 * certificates that later requests are built from, and a unit with stored credentials is announced
 * as registered from there. A request gets its TLS setup and timeout in request() and its
 * completion handler in bind(), which also disposes of the reply. Uploads and downloads keep their
 * file in a member for as long as the reply runs, so one of each can be active. A firmware package
 * moves from arriving to ready to in use, and those states decide whether a new offer is taken.
 */
#include "RESTHandler.h"
#include "AethraPersistence.h"
#include "JsonHelper.h"
#include "SysEnv.h"
#include "ValdQRCode.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QUrl>

const QString RESTHandler::CA_CERTIFICATE = QStringLiteral("root-CA.crt");
const QString RESTHandler::S3_CERTIFICATE = QStringLiteral("Baltimore_CyberTrust_Root.crt");
const QString RESTHandler::FILE_ASSETS_CA_CERTIFICATE = QStringLiteral(":/file_assets/aethra/root-CA.crt");
const QString RESTHandler::FILE_ASSETS_S3_CERTIFICATE =
        QStringLiteral(":/file_assets/aethra/Baltimore_CyberTrust_Root.crt");
const QString RESTHandler::UPDATE_PACKAGE = QStringLiteral("/mnt/appdata/update.tar");

namespace {

// A silent peer must not hold a registration, an upload or the queue forever.
int requestTimeoutMs()
{
    // The transfer timeout counts silence, not total duration: a package that takes an hour still
    // arrives as long as bytes keep coming.
    return SysEnv::msec("CLOUD_REQUEST_TIMEOUT_MS", 60000);
}

}

RESTHandler::RESTHandler(AethraPersistence &store, QObject *parent)
    : QObject(parent)
    , mStore(store)
    , mManager(new QNetworkAccessManager(this))
    , mRegRequest(new AethraReqRegistrationToken)
    , mRegResponse(new AethraRespRegistrationToken)
{
    // The built-in certificates are read from ":/file_assets" in loadCACertificates(), so their
    // resource has to be registered before init() runs.
    Q_INIT_RESOURCE(aethra_certificates);
    // Sender and receiver share a thread, so the emit runs registerDevice() directly, before
    // processRegistrationQRCode() returns.
    connect(this, &RESTHandler::internalRequestRegister, this, &RESTHandler::registerDevice);
    connect(mManager, &QNetworkAccessManager::sslErrors, this, &RESTHandler::sslErrors);
}

RESTHandler::~RESTHandler()
{
    if (mUploadFile)
        mUploadFile->close();
    // Without a commit the QSaveFile drops its temporary file, so a package cut short by shutdown
    // does not appear under its final name.
    if (mDownloadFile)
        mDownloadFile->cancelWriting();
}

// Receivers of registrationComplete must be connected before this call: with a stored customer id
// the signal is emitted from inside it.
void RESTHandler::init(const QString &environment, const QString &baseUrl, const QString &certificatePath,
                       const QString &certSymLink, const QString &s3SymLink, const QString &module,
                       const QString &apiVersion)
{
    mEnvironment = environment;
    mBaseUrl = baseUrl;
    mCertificatePath = certificatePath;
    mCertSymLink = certSymLink;
    mS3SymLink = s3SymLink;
    mModule = module;
    mApiVersion = apiVersion;
    // This must come before the AethraSSL below, which is built from the mCACertificate loaded
    // here.
    loadCACertificates();

    const QString custID = mStore.getAethraCredential(PERSISTENCE::CUST_ID);
    // The customer id stands for the whole set of credentials, because storeCredentials() saves it
    // only together with the others.
    if (custID.isEmpty())
        return;
    mRegistered = true;
    mCustID = custID;
    AethraSSL ssl(mStore.getAethraCredential(PERSISTENCE::PRIVATE_KEY),
                  mStore.getAethraCredential(PERSISTENCE::CERTIFICATE_PEM), QString::fromUtf8(mCACertificate));
    updateRegistrationData(ssl, mStore.getAethraCredential(PERSISTENCE::DATA_ENDPOINT));
}

void RESTHandler::loadCACertificates()
{
    const QString dir = SysEnv::path(mCertificatePath);
    QFile ca(FILE_ASSETS_CA_CERTIFICATE);
    if (ca.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // The bytes stay in memory for the broker connection, while the copy on disk serves the
        // HTTPS requests, which read the certificate directory in request().
        mCACertificate = ca.readAll();
        ca.close();
        copyAndCreateSymlink(FILE_ASSETS_CA_CERTIFICATE, QStringLiteral("%1/%2").arg(dir, CA_CERTIFICATE),
                             QStringLiteral("%1/%2").arg(dir, mCertSymLink));
    } else {
        qCritical() << "cannot open ca certificate";
    }
    // A broker of another authority (the local test cloud) in place of the cloud's.
    const QString brokerCa = SysEnv::setting("CLOUD_BROKER_CA", QString());
    // Only the certificate in memory is replaced; the files installed in the directory stay the
    // built-in ones. If the setting's file cannot be opened, the built-in certificate remains in
    // use.
    if (!brokerCa.isEmpty()) {
        QFile other(SysEnv::path(brokerCa));
        if (other.open(QIODevice::ReadOnly))
            mCACertificate = other.readAll();
        else
            qCritical().noquote() << "cannot open the broker's ca certificate " + brokerCa;
    }
    copyAndCreateSymlink(FILE_ASSETS_S3_CERTIFICATE, QStringLiteral("%1/%2").arg(dir, S3_CERTIFICATE),
                         QStringLiteral("%1/%2").arg(dir, mS3SymLink));
}

void RESTHandler::copyAndCreateSymlink(const QString &source, const QString &destination, const QString &link)
{
    // exists() follows the link, so it is true only when the target is there too. An installed
    // certificate is therefore left as it is, and a dangling link goes on to be removed and made
    // anew.
    if (QFileInfo::exists(link))
        return;
    // A link left pointing at a removed certificate would block the new one.
    if (QFileInfo(link).isSymLink())
        QFile::remove(link);
    // QFile::copy() does not overwrite: a destination that already exists keeps its content and
    // only the link is renewed.
    QFile::copy(source, destination);
    QFile::link(destination, link);
}

// True tells that the code was valid, not that the unit is registered; success shows later as
// registrationComplete.
bool RESTHandler::processRegistrationQRCode(ValdQRCode &code, const QString &thingName)
{
    mRegRequest->setDeviceID(thingName);
    mRegRequest->setQRRegistrationData(code.registration());
    if (!mRegRequest->isValid())
        return false;
    // The customer id comes from the code, not from the cloud's answer, and must be set before the
    // emit because storeCredentials() and updateRegistrationData() read it from the member.
    mCustID = mRegRequest->custID();
    emit internalRequestRegister();
    return true;
}

void RESTHandler::registerDevice()
{
    // The store is asked rather than mRegistered, so what counts is whether credentials were
    // saved.
    if (!mStore.getAethraCredential(PERSISTENCE::CUST_ID).isEmpty()) {
        qWarning() << "already registered";
        return;
    }
    qWarning() << "not registered. register the device";
    QJsonObject body = mRegRequest->toJson();
    httpPost(getAuthURL(), body, &RESTHandler::onRegistrationComplete);
}

void RESTHandler::onRegistrationComplete(QNetworkReply *reply)
{
    if (reply->error() != QNetworkReply::NoError) {
        logReplyError(reply);
        return;
    }
    // A body that is not a JSON object arrives here as an empty object, so isValid() is the one
    // gate before anything is stored.
    mRegResponse->processRegData(getJsonObject(reply));
    if (!mRegResponse->isValid()) {
        qCritical() << "response token is not valid";
        return;
    }
    qDebug() << "registration data rcd & is valid. add to db";
    storeCredentials();
    mRegistered = true;
    AethraSSL ssl(mRegResponse->privateKey, mRegResponse->certificate, QString::fromUtf8(mCACertificate));
    updateRegistrationData(ssl, mRegResponse->dataEndpoint);
}

// Saves the answer under the keys from which init() rebuilds the connection at the next start; it
// reads back the customer id, private key, certificate and data endpoint.
void RESTHandler::storeCredentials()
{
    // All six or none: a customer id without its key would mark the unit
    // registered while it can never connect.
    const bool stored = mStore.storeCloudCredentials({ { PERSISTENCE::CUST_ID, mCustID },
                                                      { PERSISTENCE::CERTIFICATE_PEM, mRegResponse->certificate },
                                                      { PERSISTENCE::PRIVATE_KEY, mRegResponse->privateKey },
                                                      { PERSISTENCE::PUBLIC_KEY, mRegResponse->publicKey },
                                                      { PERSISTENCE::DATA_ENDPOINT, mRegResponse->dataEndpoint },
                                                      { PERSISTENCE::CREDENTIAL_ENDPOINT,
                                                        mRegResponse->credentialEndpoint } });
    if (!stored)
        qCritical() << "registration credentials not stored";
}

void RESTHandler::updateRegistrationData(AethraSSL &sslConfig, const QString &mqttUrl)
{
    // sslConfig is a local variable of the caller, so a receiver must take what it needs during
    // the emit and not keep the reference.
    emit registrationComplete(sslConfig, mCustID, mqttUrl);
}

void RESTHandler::uploadMedia(const QString &path, const QString &url)
{
    // The body of a running upload must not go away under it.
    cancelUpload();
    // The request reads its body from this file while it runs, so the file is a member and lives
    // until onUploadComplete() or cancelUpload() drops it.
    mUploadFile.reset(new QFile(path));
    if (!mUploadFile->open(QIODevice::ReadOnly)) {
        qCritical().noquote() << "couldnt open the file " + path;
        mUploadFile.reset();
        // This result is emitted before uploadMedia() returns, so a caller must be ready for it by
        // the time it calls.
        emit uploadComplete(false);
        return;
    }
    mUploadReply = httpPut(url, mUploadFile.get(), &RESTHandler::onUploadComplete);
}

void RESTHandler::cancelUpload()
{
    if (mUploadReply) {
        qWarning() << "upload given up";
        // Disconnecting comes first because abort() emits finished, which would run
        // onUploadComplete() and report a failure for an upload nobody waits for. It also cuts off
        // the deleteLater() in bind(), hence the one below.
        mUploadReply->disconnect(this);
        mUploadReply->abort();
        mUploadReply->deleteLater();
    }
    mUploadReply.clear();
    // The file goes only after the abort, since the reply reads from it until then.
    mUploadFile.reset();
}

// Moves the package from ready to in use. From here onFirmwareUpdateAvailable() answers offers
// with firmwareDownloadFailed and leaves the file alone.
void RESTHandler::useFirmware()
{
    mFirmwareReady = false;
    mFirmwareInUse = true;
}

void RESTHandler::releaseFirmware()
{
    mFirmwareReady = false;
    mFirmwareInUse = false;
}

qint64 RESTHandler::maxDownloadBytes()
{
    // 4294967296 is 4 * 1024 * 1024 * 1024, that is 4 GiB. The announced length, the arriving
    // parts and the final rest are all held against this limit.
    return SysEnv::bytes("CLOUD_DOWNLOAD_MAX_BYTES", Q_INT64_C(4294967296));
}

void RESTHandler::onUploadComplete(QNetworkReply *reply)
{
    const bool success = reply->error() == QNetworkReply::NoError;
    if (!success)
        logReplyError(reply);
    // Reply and file are cleared before the signal, so that a receiver can start the next upload
    // from its slot without cancelUpload() touching this finished one.
    mUploadReply.clear();
    if (mUploadFile)
        mUploadFile->close();
    mUploadFile.reset();
    emit uploadComplete(success);
}

void RESTHandler::onFirmwareUpdateAvailable(const QString &s3url)
{
    // Never cut a package that is arriving or already handed on for installing.
    if (mDownloadFile) {
        // No failure is signalled here, because the running download will still report its own
        // result; a failure now would be taken for that one's.
        qWarning() << "firmware download already running, offer ignored";
        return;
    }
    if (mFirmwareInUse) {
        qWarning() << "firmware being installed, offer ignored";
        emit firmwareDownloadFailed();
        return;
    }
    // The package is only checked once whole: it comes over TLS or not at all.
    const QUrl url(s3url);
    // QUrl lower-cases the scheme, so "HTTPS" passes as well. An address without a host is refused
    // here rather than after a file has been opened for it.
    if (url.scheme() != QLatin1String("https") || url.host().isEmpty()) {
        qWarning().noquote() << "firmware offered at an address that is not https, offer ignored:"
                             << loggableUrl(url);
        emit firmwareDownloadFailed();
        return;
    }
    const QString path = SysEnv::path(UPDATE_PACKAGE);
    // The cloud only passes on a newer offer than the waiting package.
    if (mFirmwareReady) {
        qWarning() << "a newer firmware replaces the waiting package";
        // The flag falls before the file is removed, so that isFirmwareReady() does not point to a
        // package that is gone. If the new download fails, no package is waiting.
        mFirmwareReady = false;
        QFile::remove(path);
    }
    // QSaveFile writes to a temporary file and renames it on commit(), so the final path does not
    // hold a partial package. While this pointer is set, a download counts as running.
    mDownloadFile.reset(new QSaveFile(path));
    if (!mDownloadFile->open(QIODevice::WriteOnly)) {
        qCritical().noquote() << "could not open " + path;
        mDownloadFile.reset();
        emit firmwareDownloadFailed();
        return;
    }
    httpGetLargeFile(url, &RESTHandler::updateFileDownloadComplete, mDownloadFile.get());
}

void RESTHandler::updateFileDownloadComplete(QNetworkReply *reply)
{
    // Bytes that arrived after the last readyRead are still in the reply and belong to the
    // package. With a limit of 100 and 90 bytes written, a rest of 10 fits and one of 11 is
    // refused.
    const QByteArray rest = reply->readAll();
    qDebug() << "writing the rest of the file " << rest.size();
    const bool fits = mDownloadFile->size() + rest.size() <= maxDownloadBytes();
    if (fits)
        mDownloadFile->write(rest);
    else
        qCritical() << "download larger than" << maxDownloadBytes() << "bytes: refused";
    qDebug() << "close the file";
    if (!fits || reply->error() != QNetworkReply::NoError) {
        // The rest was already read above, so the body size logged here is normally 0.
        logReplyError(reply);
        mDownloadFile->cancelWriting();
        mDownloadFile.reset();
        emit firmwareDownloadFailed();
        return;
    }
    const bool committed = mDownloadFile->commit();
    // The pointer is cleared before any signal, so that a receiver may accept a new offer straight
    // from its slot.
    mDownloadFile.reset();
    if (!committed) {
        qCritical() << "could not write" << UPDATE_PACKAGE;
        emit firmwareDownloadFailed();
        return;
    }
    qDebug() << "fileDownload complete";
    // Set before the emit: a receiver that calls useFirmware() in its slot clears the flag, and
    // setting it afterwards would mark the package as waiting again.
    mFirmwareReady = true;
    emit FWUpdateReady(UPDATE_PACKAGE);
}

// The errors are logged and not ignored, so Qt fails the request and its handler gets the reply
// with an error.
void RESTHandler::sslErrors(QNetworkReply *reply, const QList<QSslError> &errors)
{
    qCritical().noquote() << "TLS errors with" << loggableUrl(reply->url());
    for (const QSslError &e : errors)
        qCritical() << e.errorString();
}

QNetworkRequest RESTHandler::request(const QUrl &url) const
{
    QNetworkRequest req(url);
    req.setTransferTimeout(requestTimeoutMs());
    // The system's trust plus the certificate directory (the system's own on
    // the unit, the simulation's elsewhere).
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // The directory is read again for each request, so certificates added later count without a
    // restart.
    const QString dir = SysEnv::path(mCertificatePath);
    if (!mCertificatePath.isEmpty())
        tls.addCaCertificates(dir + QStringLiteral("/*"), QSsl::Pem, QSslCertificate::PatternSyntax::Wildcard);
    req.setSslConfiguration(tls);
    return req;
}

void RESTHandler::bind(QNetworkReply *reply, tHandler handler)
{
    // With this object as context the handler is not called once the object is gone. Handlers must
    // not delete the reply, and nothing may use it after control returns to the event loop.
    connect(reply, &QNetworkReply::finished, this, [this, reply, handler] {
        (this->*handler)(reply);
        reply->deleteLater();
    });
}

void RESTHandler::httpPost(const QString &url, QJsonObject &body, tHandler handler)
{
    QNetworkRequest req = request(QUrl(url, QUrl::TolerantMode));
    req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    bind(mManager->post(req, JsonHelper::getBytes(body)), handler);
}

QNetworkReply *RESTHandler::httpPut(const QString &url, QIODevice *body, tHandler handler)
{
    // The reply is handed back, unlike in httpPost(), so that cancelUpload() can abort it. The
    // body must stay open until the reply has finished.
    QNetworkReply *reply = mManager->put(request(QUrl(url)), body);
    bind(reply, handler);
    return reply;
}

// The body goes to the sink as it arrives; one longer than the download
// limit is cut off at the first part beyond it and ends as an error.
void RESTHandler::httpGetLargeFile(const QUrl &url, tHandler handler, QIODevice *sink)
{
    QNetworkReply *reply = mManager->get(request(url));
    const qint64 limit = maxDownloadBytes();
    connect(reply, &QNetworkReply::metaDataChanged, this, [reply, limit] {
        // A missing Content-Length reads as 0 and passes, so the count in readyRead below is what
        // bounds such a download.
        if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > limit) {
            qCritical() << "download larger than" << limit << "bytes: refused";
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::readyRead, this, [reply, sink, limit] {
        const QByteArray part = reply->readAll();
        if (sink->size() + part.size() > limit) {
            qCritical() << "download larger than" << limit << "bytes: refused";
            // The abort ends the reply, whose handler destroys the sink; the return keeps this
            // slot from writing to it afterwards.
            reply->abort();
            return;
        }
        qWarning() << "writing part of the file" << part.size() << "bytes";
        sink->write(part);
    });
    bind(reply, handler);
}

QJsonObject RESTHandler::getJsonObject(QNetworkReply *reply)
{
    QByteArray body = reply->readAll();
    if (!JsonHelper::isJSONObject(body)) {
        // Only the size is logged, because a registration answer can carry the private key.
        qDebug() << "unexpected result !!! " << body.size() << "bytes that are not a json object";
        return QJsonObject();
    }
    return JsonHelper::getJSONObject(body);
}

QString RESTHandler::getAuthURL() const
{
    // The environment "dev" and the base "b.c" give the host "iot.dev.b.c", so the base must be a
    // bare domain without scheme or path.
    const QString host = SysEnv::setting(
            "CLOUD_AUTH_HOST", QStringLiteral("iot.%1.%2").arg(mEnvironment, mBaseUrl));
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(host);
    const int port = SysEnv::port("CLOUD_AUTH_PORT", 443);
    // The default port is left out, since QUrl would otherwise print it in the address.
    if (port != 443)
        url.setPort(port);
    url.setPath(QStringLiteral("/api/auth"));
    qDebug() << "auth url: " << url;
    return url.toString();
}

// Addresses carry signed queries and bodies may echo them or hold keys:
// neither goes to the log, nor Qt's error text, which quotes the address.
void RESTHandler::logReplyError(QNetworkReply *reply)
{
    // The status is 0 when no HTTP answer came, as with a refused connection. Reading the body for
    // its size consumes it, so callers must take what they need first.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    qCritical().noquote() << "error =" << int(reply->error()) << "status =" << status << "at"
                          << loggableUrl(reply->url()) << "body of" << reply->readAll().size() << "bytes";
}

QString RESTHandler::loggableUrl(const QUrl &url)
{
    return url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment);
}
