/*
 * Plays the cloud's side of the MQTT traffic with a single client on the broker's plain listener.
 * The client subscribes to three topic filters, and what arrives goes through onReceived, which
 * picks a handler by topic. The request handlers record the request, emit a signal and, unless
 * their mode is SILENT, publish a reply to the topic that the request itself names. Firmware
 * offers are kept per unit in mDesired: a delta goes out when an offer is made and again after a
 * report of another version. start() has to come first, because publish() returns false without a
 * client.
 */
#include "TestCloudService.h"
#include "TestCloud.h"
#include "ValdMqttClient.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QSignalSpy>

namespace {

const QString UPLOAD_REQUESTS = QStringLiteral("+/cmd/+/upload-media/req");
const QString FIRMWARE_REQUESTS = QStringLiteral("+/cmd/+/firmware-update/req");
const QString SHADOW_UPDATES = QStringLiteral("$aws/things/+/shadow/update");

QJsonObject objectOf(const QByteArray &payload)
{
    return QJsonDocument::fromJson(payload).object();
}

QByteArray bytesOf(const QJsonObject &obj)
{
    return QJsonDocument(obj).toJson(QJsonDocument::Compact);
}

}

TestCloudService::TestCloudService(TestCloud &cloud)
    : mCloud(cloud)
{
}

TestCloudService::~TestCloudService()
{
    // The client has no parent object, so it is deleted here.
    delete mClient;
}

bool TestCloudService::start()
{
    // start() may be called again: the old client goes first, and the count and the ready flag
    // fall back with it.
    delete mClient;
    mSubscribed = 0;
    mReady = false;
    mClient = new ValdMqttClient(QStringLiteral("127.0.0.1"), static_cast<quint16>(mCloud.brokerPort()));
    mClient->setClientId(QStringLiteral("test-cloud-service"));
    // A broker restart is part of what the tests do.
    mClient->setAutoReconnect(true, 200, 1000);
    // This runs on a reconnect too, so the filters are subscribed anew. Without the reset the
    // count would go on to 4, 5 and 6, and ready would not be reported a second time.
    connect(mClient, &ValdMqttClient::connected, this, [this] {
        mSubscribed = 0;
        for (const QString &filter : { UPLOAD_REQUESTS, FIRMWARE_REQUESTS, SHADOW_UPDATES })
            mClient->subscribe(filter);
    });
    connect(mClient, &ValdMqttClient::subscribed, this, [this] {
        // The 3 is the number of filters in the list above and has to change with it.
        if (++mSubscribed == 3) {
            mReady = true;
            emit ready();
        }
    });
    connect(mClient, &ValdMqttClient::disconnected, this, [this] { mReady = false; });
    connect(mClient, &ValdMqttClient::received, this, &TestCloudService::onReceived);
    // The spy exists before the connection is begun, so the signal cannot be missed. A timeout
    // gives false.
    QSignalSpy readySpy(this, &TestCloudService::ready);
    mClient->connectToHost();
    return readySpy.wait(15000);
}

bool TestCloudService::publish(const QString &topic, const QByteArray &payload)
{
    return mClient && mClient->publish(topic, payload);
}

void TestCloudService::onReceived(const QString &topic, const QByteArray &payload)
{
    // "$aws/things/UNIT/shadow/update" splits into five levels with the unit at index 2. The delta
    // topic has six and would not match.
    const QStringList levels = topic.split(QLatin1Char('/'));
    if (topic.endsWith(QLatin1String("/upload-media/req")))
        onUploadRequest(objectOf(payload));
    else if (topic.endsWith(QLatin1String("/firmware-update/req")))
        onFirmwareRequest(objectOf(payload));
    else if (levels.value(0) == QLatin1String("$aws") && levels.size() == 5)
        onShadowUpdate(levels.value(2), objectOf(payload));
}

QString TestCloudService::uploadPath(const QJsonObject &request)
{
    // A missing member reads as an empty string, so a request without a file name gives a path
    // that ends in a slash.
    const QString name = request.value("actionProps").toObject().value("fileName").toString();
    return QStringLiteral("/media/%1/%2").arg(request.value("custID").toString(), name);
}

void TestCloudService::onUploadRequest(const QJsonObject &request)
{
    mUploadRequests.append(request);
    emit uploadRequested(request);
    if (mUploadMode != SILENT)
        replyUpload(request, mUploadMode == REFUSE);
}

void TestCloudService::replyUpload(const QJsonObject &request, bool refuse)
{
    // The session ID goes back as it came. Note that success is the string "true" here, while the
    // firmware reply carries a boolean.
    QJsonObject reply { { "version", "1.0" }, { "sessionID", request.value("sessionID") } };
    if (refuse) {
        reply.insert("error", QJsonObject { { "code", "UPLOAD_REFUSED" }, { "message", "no room" } });
    } else {
        reply.insert("success", "true");
        // The signature in the query is what a real store checks.
        reply.insert("data", QJsonObject { { "uploadUrl", mCloud.url(uploadPath(request)) + "?signature=test" },
                                           { "method", "PUT" },
                                           { "headers", QJsonObject { { "Content-Type", "application/octet-stream" } } } });
    }
    publish(request.value("responseTopic").toString(), bytesOf(reply));
}

QString TestCloudService::firmwarePath(const QString &version) const
{
    return QStringLiteral("/firmware/%1.tar").arg(version);
}

void TestCloudService::offerFirmware(const QString &thing, const QString &version, const QByteArray &package)
{
    // The package is in the file store before the delta goes out, so a unit that reacts at once
    // finds it there.
    mCloud.offerFile(firmwarePath(version), package);
    mDesired.insert(thing, version);
    sendDelta(thing);
}

void TestCloudService::clearOffers()
{
    mDesired.clear();
    mFirmwareRequests.clear();
    mCloud.clearOffered();
}

void TestCloudService::offerFirmwareToAll(const QString &version, const QByteArray &package)
{
    const QStringList things = reportingThings();
    for (const QString &thing : things)
        offerFirmware(thing, version, package);
}

// Callers make sure that mDesired has an entry for the unit; without one the delta would carry an
// empty version.
void TestCloudService::sendDelta(const QString &thing)
{
    const QJsonObject state { { "firmwareVersion", mDesired.value(thing) } };
    publish(QStringLiteral("$aws/things/%1/shadow/update/delta").arg(thing),
            bytesOf(QJsonObject { { "version", 1 }, { "state", state } }));
}

void TestCloudService::onShadowUpdate(const QString &thing, const QJsonObject &update)
{
    const QString version =
            update.value("state").toObject().value("reported").toObject().value("firmwareVersion").toString();
    // The multi-hash keeps earlier reports of the unit as well, and values() lists the newest
    // first. An update that reports no version is kept as an empty one and counts as different
    // from any offer that is not empty.
    mReported.insert(thing, version.toUtf8());
    emit versionReported(thing, version);
    // As the real shadow does: the difference is sent while it lasts.
    if (mDesired.contains(thing) && mDesired.value(thing) != version)
        sendDelta(thing);
}

void TestCloudService::onFirmwareRequest(const QJsonObject &request)
{
    mFirmwareRequests.append(request);
    emit firmwareRequested(request);
    if (mFirmwareMode != SILENT)
        replyFirmware(request, mFirmwareMode == REFUSE);
}

void TestCloudService::replyFirmware(const QJsonObject &request, bool refuse)
{
    const QString version = request.value("firmwareVersion").toString();
    const QJsonObject reply = refuse ? QJsonObject { { "success", false }, { "URL", "no such firmware" } }
                                     : QJsonObject { { "success", true },
                                                     { "URL", mCloud.url(firmwarePath(version)) + "?signature=test" } };
    publish(request.value("responseTopic").toString(), bytesOf(reply));
}
