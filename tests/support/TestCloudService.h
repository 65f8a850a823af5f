#ifndef TESTCLOUDSERVICE_H
#define TESTCLOUDSERVICE_H

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class TestCloud;
class ValdMqttClient;

// The cloud's side of the MQTT traffic of a TestCloud, on the broker's plain
// listener: answers upload requests with an address in the file store and
// firmware requests with the address of an offered package, and keeps a
// device shadow per unit that sends a delta while the firmware a unit
// reports is not the one offered. Each kind of reply can be withheld or
// turned into an error, and sent by hand later.
class TestCloudService : public QObject
{
    Q_OBJECT
public:
    enum eMode { ANSWER, SILENT, REFUSE };

    explicit TestCloudService(TestCloud &cloud);
    ~TestCloudService() override;

    // Connects to the cloud's broker; true once its subscriptions stand.
    bool start();
    bool isReady() const { return mReady; }

    void setUploadMode(eMode mode) { mUploadMode = mode; }
    void setFirmwareMode(eMode mode) { mFirmwareMode = mode; }

    // Offers a package as firmware version to the unit, through its shadow.
    void offerFirmware(const QString &thing, const QString &version, const QByteArray &package);
    // Offers it to every unit seen so far.
    void offerFirmwareToAll(const QString &version, const QByteArray &package);
    QString firmwarePath(const QString &version) const;
    // The unit's shadow back to wanting nothing: no more deltas for it.
    void withdrawOffer(const QString &thing) { mDesired.remove(thing); }
    // Every unit that has reported its firmware so far.
    QStringList reportingThings() const { return mReported.uniqueKeys(); }
    // Every unit's shadow back to wanting nothing, the offered packages gone
    // and the requests seen forgotten: a fresh cloud for the next case.
    void clearOffers();

    void replyUpload(const QJsonObject &request, bool refuse = false);
    void replyFirmware(const QJsonObject &request, bool refuse = false);
    bool publish(const QString &topic, const QByteArray &payload);

    QList<QJsonObject> uploadRequests() const { return mUploadRequests; }
    QList<QJsonObject> firmwareRequests() const { return mFirmwareRequests; }
    QList<QByteArray> reportedVersions(const QString &thing) const { return mReported.values(thing); }
    // Where the file of an upload request goes in the file store.
    static QString uploadPath(const QJsonObject &request);

signals:
    void ready();
    void uploadRequested(const QJsonObject &request);
    void firmwareRequested(const QJsonObject &request);
    void versionReported(const QString &thing, const QString &version);

private:
    void onReceived(const QString &topic, const QByteArray &payload);
    void onUploadRequest(const QJsonObject &request);
    void onFirmwareRequest(const QJsonObject &request);
    void onShadowUpdate(const QString &thing, const QJsonObject &update);
    void sendDelta(const QString &thing);

    TestCloud &mCloud;
    ValdMqttClient *mClient = nullptr;
    int mSubscribed = 0;
    bool mReady = false;
    eMode mUploadMode = ANSWER;
    eMode mFirmwareMode = ANSWER;
    QList<QJsonObject> mUploadRequests;
    QList<QJsonObject> mFirmwareRequests;
    QHash<QString, QString> mDesired;
    QMultiHash<QString, QByteArray> mReported;
};

#endif // TESTCLOUDSERVICE_H
