#ifndef RESTHANDLER_H
#define RESTHANDLER_H

#include "AethraReqRegistrationToken.h"
#include "AethraRespRegistrationToken.h"
#include "AethraSSL.h"

#include <QFile>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSaveFile>
#include <QSslError>
#include <QString>
#include <QUrl>

#include <memory>

class AethraPersistence;
class QIODevice;
class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class ValdQRCode;

// The cloud's HTTPS client: registers the unit from a registration code and
// stores what comes back, installs the cloud's root certificates, uploads
// media to the URLs the cloud hands out and downloads offered firmware.
// Lives in the main thread; every request is asynchronous and times out.
class RESTHandler : public QObject
{
    Q_OBJECT
public:
    static const QString CA_CERTIFICATE;
    static const QString S3_CERTIFICATE;
    static const QString FILE_ASSETS_CA_CERTIFICATE;
    static const QString FILE_ASSETS_S3_CERTIFICATE;
    static const QString UPDATE_PACKAGE;

    explicit RESTHandler(AethraPersistence &store, QObject *parent = nullptr);
    ~RESTHandler() override;

    void init(const QString &environment, const QString &baseUrl, const QString &certificatePath,
              const QString &certSymLink, const QString &s3SymLink, const QString &module, const QString &apiVersion);
    bool processRegistrationQRCode(ValdQRCode &code, const QString &thingName);

    bool isRegistered() const { return mRegistered; }
    QString custID() const { return mCustID; }
    // A downloaded package waits to be installed.
    bool isFirmwareReady() const { return mFirmwareReady; }
    // The package was handed on and its install has not ended yet.
    bool isFirmwareInUse() const { return mFirmwareInUse; }
    // The largest firmware package downloaded, setting VALD_CLOUD_DOWNLOAD_MAX_BYTES.
    static qint64 maxDownloadBytes();
    QByteArray caCertificate() const { return mCACertificate; }
    QString getAuthURL() const;

    void loadCACertificates();
    static void copyAndCreateSymlink(const QString &source, const QString &destination, const QString &link);
    static QJsonObject getJsonObject(QNetworkReply *reply);

signals:
    void internalRequestRegister();
    void registrationComplete(AethraSSL &sslConfig, QString custID, QString mqttURL);
    void uploadComplete(bool isSuccess);
    void FWUpdateReady(QString path);
    // An offered package did not arrive whole.
    void firmwareDownloadFailed();

public slots:
    void uploadMedia(const QString &path, const QString &url);
    void onFirmwareUpdateAvailable(const QString &s3url);
    // Ends the running upload without a result: its requester gave it up.
    void cancelUpload();
    // The ready package was handed on for installing: no download replaces
    // it until releaseFirmware().
    void useFirmware();
    // The install of the package has ended; a new offer may be downloaded.
    void releaseFirmware();

private slots:
    void registerDevice();
    void onRegistrationComplete(QNetworkReply *reply);
    void updateRegistrationData(AethraSSL &sslConfig, const QString &mqttUrl);
    void onUploadComplete(QNetworkReply *reply);
    void updateFileDownloadComplete(QNetworkReply *reply);
    void sslErrors(QNetworkReply *reply, const QList<QSslError> &errors);

private:
    using tHandler = void (RESTHandler::*)(QNetworkReply *);

    void httpPost(const QString &url, QJsonObject &body, tHandler handler);
    QNetworkReply *httpPut(const QString &url, QIODevice *body, tHandler handler);
    void httpGetLargeFile(const QUrl &url, tHandler handler, QIODevice *sink);
    QNetworkRequest request(const QUrl &url) const;
    void bind(QNetworkReply *reply, tHandler handler);
    void storeCredentials();
    static void logReplyError(QNetworkReply *reply);
    static QString loggableUrl(const QUrl &url);

    bool mRegistered = false;
    QString mEnvironment;
    QString mBaseUrl;
    QString mCertificatePath;
    QString mCertSymLink;
    QString mS3SymLink;
    QString mModule;
    QString mApiVersion;
    QByteArray mCACertificate;
    QString mCustID;
    AethraPersistence &mStore;
    QNetworkAccessManager *mManager;
    std::unique_ptr<AethraReqRegistrationToken> mRegRequest;
    std::unique_ptr<AethraRespRegistrationToken> mRegResponse;
    std::unique_ptr<QFile> mUploadFile;
    QPointer<QNetworkReply> mUploadReply;
    std::unique_ptr<QSaveFile> mDownloadFile;
    bool mFirmwareReady = false;
    bool mFirmwareInUse = false;
};

#endif // RESTHANDLER_H
