/*
 * Drives one MQTT client through connecting, firmware offers and media uploads against a broker
 * and a cloud service run by the test. Broker and service start once and live through all tests,
 * while init() builds a new client for each test or data row. Because the service keeps its
 * records between tests, a test notes a count first and looks at what came after it. Most cases
 * follow one path: connectClient(), a message published by the service, then a wait on a signal or
 * a state. Where nothing should happen, a later message that does have an effect shows that the
 * earlier one was passed over.
 */
#include "AethraMQTTClient.h"
#include "TestCloud.h"
#include "TestCloudService.h"
#include "ValdMqttClient.h"

#include <QtTest>

#include <QJsonDocument>

#include <memory>

namespace {

// Milliseconds, and an upper limit only: the waits end as soon as their condition holds, so a long
// value costs time only when something fails.
const int kWait = 20000;
const QString kThing = QStringLiteral("02:1A:7D:4C:EE:FF");
const QString kEnv = QStringLiteral("test");

Metadata photo(const QString &name)
{
    Metadata m;
    m.type = VALD_FILE_HANDLER::PHOTO;
    m.fileName = name;
    m.size = 1234;
    m.width = 1280;
    m.height = 720;
    return m;
}

// Compact output has no line breaks or padding.
QByteArray bytes(const QJsonObject &obj)
{
    return QJsonDocument(obj).toJson(QJsonDocument::Compact);
}

// Takes a QJsonValue so that the same helper can send the version as text, delta("347"), or as a
// number, delta(347).
QByteArray delta(const QJsonValue &version)
{
    return bytes(QJsonObject { { "state", QJsonObject { { "firmwareVersion", version } } } });
}

// Filled by keepLog() and kept at file level because a Qt message handler is a plain function with
// no object attached. A test clears it before installing the handler.
QStringList logged;

// While installed, this takes the place of the usual output: messages are stored and not printed.
void keepLog(QtMsgType, const QMessageLogContext &, const QString &text)
{
    logged << text;
}

}

// The cloud broker's client against the local test cloud: TLS broker with
// client certificates, the cloud's side answering or not as each case needs.
class TestAethraMQTTClient : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void connectsAndReportsItsFirmware();
    void firmwareOffers_data();
    void firmwareOffers();
    void oneFirmwareAtATime();
    void firmwareReplies_data();
    void firmwareReplies();
    void unrequestedFirmwareReplyIsIgnored();
    void newerOfferReplacesTheWaitingFirmware();
    void lostFirmwareReplyFreesTheNextOffer();
    void uploadRequests();
    void uploadRepliesAreMatchedToTheRequest();
    void uploadReplyLogsNoToken();
    void disconnectionAndNewConnections();
    void brokerRestart();
    void refusedBrokerCertificate();
    void passwordIsASettingNeverLogged();

private:
    void connectClient();
    AethraSSL credentials(const QString &ca = QStringLiteral("ca"));
    QList<QJsonObject> newFirmwareRequests(int before, int count);
    QJsonObject requestUpload(QSignalSpy &requested, const QString &name);

    // Members are destroyed in reverse order: the client goes first, then the service, and last
    // the cloud that the service was built from.
    TestCloud mCloud;
    std::unique_ptr<TestCloudService> mService;
    std::unique_ptr<AethraMQTTClient> mClient;
};

void TestAethraMQTTClient::initTestCase()
{
    QVERIFY(mCloud.start());
    QVERIFY(mCloud.startBroker());
    mService.reset(new TestCloudService(mCloud));
    QVERIFY(mService->start());
    // The port is known once the broker runs, and it reaches the client through the environment,
    // since setCredentials() takes a host but no port. This has to come before the first
    // connect().
    qputenv("VALD_CLOUD_MQTT_PORT", QByteArray::number(mCloud.tlsBrokerPort()));
}

void TestAethraMQTTClient::init()
{
    // Undoes what lostFirmwareReplyFreesTheNextOffer() sets. Clearing it here works even when that
    // test stops early, because a failed check returns from the test function at once.
    qunsetenv("VALD_CLOUD_REPLY_TIMEOUT_MS");
    // With both modes silent, tests send the replies themselves through replyUpload(),
    // replyFirmware() or publish(), and so decide their order and timing.
    mService->setUploadMode(TestCloudService::SILENT);
    mService->setFirmwareMode(TestCloudService::SILENT);
    mClient.reset(new AethraMQTTClient);
    mClient->init(kEnv);
}

void TestAethraMQTTClient::cleanup()
{
    // Drops the client with its connection and offer state before the next test; mService and its
    // records stay.
    mClient.reset();
}

// Key and certificate are the same in each call; only the authority changes. "other-ca" picks
// other-ca.crt, which refusedBrokerCertificate() uses to make the handshake fail.
AethraSSL TestAethraMQTTClient::credentials(const QString &ca)
{
    const TestPki &pki = mCloud.pki();
    return AethraSSL(QString::fromUtf8(pki.pem("client.key")), QString::fromUtf8(pki.pem("client.crt")),
                     QString::fromUtf8(pki.pem(ca + ".crt")));
}

void TestAethraMQTTClient::connectClient()
{
    AethraSSL ssl = credentials();
    QVERIFY(ssl.isValid());
    // A name, looked up without holding the event loop.
    mClient->setCredentials("ACME-7", "localhost", ssl, kThing);
    // The spy is set up before connect(), so the report cannot slip by before anyone listens.
    QSignalSpy reported(mService.get(), &TestCloudService::versionReported);
    mClient->connect();
    // Checked before the event loop runs again: connect() has to return while the connection is
    // still being made.
    QCOMPARE(mClient->state(), AethraMQTTClient::CONNECTING);
    // Waiting for the version report, not just for the connection, means that the service has
    // already recorded it when this helper returns. Tests rely on that when they count reports.
    QVERIFY(reported.wait(kWait));
    QCOMPARE(mClient->state(), AethraMQTTClient::READY);
}

// Asks for an upload address; the request as the cloud saw it (empty when none came).
QJsonObject TestAethraMQTTClient::requestUpload(QSignalSpy &requested, const QString &name)
{
    // The number of requests seen so far is also the index of the next one: with one already
    // recorded, seen is 1 and the new request is at(1). This lets a test use one spy for several
    // requests.
    const int seen = requested.count();
    mClient->requestMediaUpload(photo(name));
    if (!QTest::qWaitFor([&requested, seen] { return requested.count() > seen; }, kWait))
        return QJsonObject();
    return requested.at(seen).first().toJsonObject();
}

QList<QJsonObject> TestAethraMQTTClient::newFirmwareRequests(int before, int count)
{
    // Waits for at least count requests, then returns all that came after before. With before 3
    // and count 2 it waits for a total of 5 and returns from index 3 on. The list can be shorter
    // after a timeout or longer when too many came, so callers check its size.
    const bool arrived = QTest::qWaitFor(
            [this, before, count] { return mService->firmwareRequests().size() >= before + count; }, kWait);
    Q_UNUSED(arrived) // the callers compare what came
    return mService->firmwareRequests().mid(before);
}

void TestAethraMQTTClient::connectsAndReportsItsFirmware()
{
    QVERIFY(!mClient->isConnectedToBroker());
    // A client that has been through init() but not connect() is in this state; brokerRestart()
    // expects the same one after a lost connection.
    QCOMPARE(mClient->state(), AethraMQTTClient::NO_CLIENT);
    const int before = mService->reportedVersions(kThing).size();
    connectClient();
    QVERIFY(mClient->isConnectedToBroker());
    QCOMPARE(mService->reportedVersions(kThing).size(), before + 1);
    // The running version is 346 throughout these tests, which is why 347 and above count as newer
    // in the offers below.
    QCOMPARE(mService->reportedVersions(kThing).first(), QByteArray("346"));
    // The command topics start with the environment given to init(); the shadow topics do not
    // contain it.
    QCOMPARE(mClient->uploadRequestTopic(), "test/cmd/" + kThing + "/upload-media/req");
    QCOMPARE(mClient->uploadResponseTopic(), "test/cmd/" + kThing + "/upload-media/res");
    QCOMPARE(mClient->shadowUpdateTopic(), "$aws/things/" + kThing + "/shadow/update");
    QCOMPARE(mClient->shadowDeltaTopic(), "$aws/things/" + kThing + "/shadow/update/delta");
    QCOMPARE(mClient->firmwareRequestTopic(), "test/cmd/" + kThing + "/firmware-update/req");
    QCOMPARE(mClient->firmwareResponseTopic(), "test/cmd/" + kThing + "/firmware-update/res");
}

// An empty requested column means that the offer must be passed over.
void TestAethraMQTTClient::firmwareOffers_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("requested");
    QTest::newRow("newer") << delta("347") << "347";
    // Tells a comparison of numbers from one of text: 1200 is above 346, but as text "1200" sorts
    // before "346".
    QTest::newRow("much newer") << delta("1200") << "1200";
    QTest::newRow("the running one") << delta("346") << "";
    QTest::newRow("older") << delta("12") << "";
    QTest::newRow("a number, not text") << delta(347) << "";
    QTest::newRow("not a number") << delta("347b") << "";
    QTest::newRow("no state") << bytes(QJsonObject { { "firmwareVersion", "347" } }) << "";
    QTest::newRow("not json") << QByteArray("347") << "";
}

void TestAethraMQTTClient::firmwareOffers()
{
    QFETCH(QByteArray, payload);
    QFETCH(QString, requested);
    connectClient();
    const int before = mService->firmwareRequests().size();
    QVERIFY(mService->publish(mClient->shadowDeltaTopic(), payload));
    // A later offer shows that the first was handled.
    if (requested.isEmpty())
        QVERIFY(mService->publish(mClient->shadowDeltaTopic(), delta("999")));
    // For a row that must be passed over, the one request has to be for 999. Had the client
    // wrongly asked for 346, say, that request would come first and the version check below would
    // fail.
    const QList<QJsonObject> requests = newFirmwareRequests(before, 1);
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().value("firmwareVersion").toString(), requested.isEmpty() ? "999" : requested);
    QCOMPARE(requests.first().value("responseTopic").toString(), mClient->firmwareResponseTopic());
    QCOMPARE(mClient->firmwareOffer(), AethraMQTTClient::OFFER_REQUESTED);
}

void TestAethraMQTTClient::oneFirmwareAtATime()
{
    connectClient();
    QSignalSpy available(mClient.get(), &AethraMQTTClient::firmwareUpdateAvailable);
    const int before = mService->firmwareRequests().size();
    QVERIFY(mService->publish(mClient->shadowDeltaTopic(), delta("347")));
    // The reply is built from the request as the service received it, so the request is kept for
    // later.
    const QJsonObject request = newFirmwareRequests(before, 1).first();
    // Asked for, then on its way, then ready: never asked for again.
    QVERIFY(mService->publish(mClient->shadowDeltaTopic(), delta("347")));
    // While a request is open, even a newer version is passed over; 348 does not replace 347 here.
    QVERIFY(mService->publish(mClient->shadowDeltaTopic(), delta("348")));
    mService->replyFirmware(request);
    QVERIFY(available.wait(kWait));
    QCOMPARE(mClient->firmwareOffer(), AethraMQTTClient::OFFER_DOWNLOADING);
    // The test plays the downloader's part: these calls move the offer on from DOWNLOADING to
    // READY, and onFirmwareUsed() then ends the attempt.
    mClient->onFirmwareReady();
    QCOMPARE(mClient->firmwareOffer(), AethraMQTTClient::OFFER_READY);
    QVERIFY(mService->publish(mClient->shadowDeltaTopic(), delta("347")));
    QCOMPARE(newFirmwareRequests(before, 1).size(), 1);
    mClient->onFirmwareUsed();
    // After the attempt a new offer is asked for again.
    QVERIFY(mService->publish(mClient->shadowDeltaTopic(), delta("347")));
    const QList<QJsonObject> requests = newFirmwareRequests(before, 2);
    // Two in total: the first 347 and the one after onFirmwareUsed(). The offers sent in between
    // must not add to the count.
    QCOMPARE(requests.size(), 2);
    QCOMPARE(available.count(), 1);
    // Only the start is compared, so the address may carry a query after the path.
    QVERIFY(available.first().first().toString().startsWith(mCloud.url("/firmware/347.tar")));

    // A download that fails lets the next offer through too.
    mService->replyFirmware(requests.at(1));
    QVERIFY(available.wait(kWait));
    mClient->onFirmwareDownloadFailed();
    QCOMPARE(mClient->firmwareOffer(), AethraMQTTClient::OFFER_NONE);
}

// A package waiting for the charger gives way to a newer offer, not to the
// same or an older one.
void TestAethraMQTTClient::newerOfferReplacesTheWaitingFirmware()
{
    connectClient();
    QSignalSpy available(mClient.get(), &AethraMQTTClient::firmwareUpdateAvailable);
    const int before = mService->firmwareRequests().size();
    QVERIFY(mService->publish(mClient->shadowDeltaTopic(), delta("348")));
    mService->replyFirmware(newFirmwareRequests(before, 1).first());
    QVERIFY(available.wait(kWait));
    mClient->onFirmwareReady();
    QCOMPARE(mClient->firmwareOffer(), AethraMQTTClient::OFFER_READY);
    // Older, equal, newer, in that order. If either of the first two were accepted, it would take
    // the place of 349 as the second request. Unlike an open request, a package in the READY state
    // does give way to a higher version.
    QVERIFY(mService->publish(mClient->shadowDeltaTopic(), delta("347")));
    QVERIFY(mService->publish(mClient->shadowDeltaTopic(), delta("348")));
    QVERIFY(mService->publish(mClient->shadowDeltaTopic(), delta("349")));
    const QList<QJsonObject> requests = newFirmwareRequests(before, 2);
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests.at(1).value("firmwareVersion").toString(), QStringLiteral("349"));
    QCOMPARE(mClient->firmwareOffer(), AethraMQTTClient::OFFER_REQUESTED);
    QCOMPARE(mClient->offeredVersion(), QStringLiteral("349"));
    mService->replyFirmware(requests.at(1));
    // wait() looks for a new emission, so the one for 348 does not satisfy it; the address for 349
    // is then the second entry, at(1).
    QVERIFY(available.wait(kWait));
    QVERIFY(available.at(1).first().toString().startsWith(mCloud.url("/firmware/349.tar")));
}

void TestAethraMQTTClient::firmwareReplies_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("downloads");
    // The state is held as an int, so the enum needs no registration for use in a test table.
    QTest::addColumn<int>("offerAfter");
    QTest::newRow("valid") << bytes({ { "success", true }, { "URL", "https://store.example/fw.tar?sig=1" } }) << true
                           << int(AethraMQTTClient::OFFER_DOWNLOADING);
    // An object that is not a valid reply still answers the request: the offer goes back to NONE
    // and nothing is downloaded.
    QTest::newRow("no URL") << bytes({ { "success", true }, { "URL", "" } }) << false
                            << int(AethraMQTTClient::OFFER_NONE);
    QTest::newRow("success as text") << bytes({ { "success", "true" }, { "URL", "https://store.example/fw.tar" } })
                                     << false << int(AethraMQTTClient::OFFER_NONE);
    QTest::newRow("refused") << bytes({ { "success", false }, { "URL", "no such firmware" } }) << false
                             << int(AethraMQTTClient::OFFER_NONE);
    // "[1]" is an array, not an object. It does not count as an answer, so the request stays open.
    QTest::newRow("not json") << QByteArray("[1]") << false << int(AethraMQTTClient::OFFER_REQUESTED);
}

void TestAethraMQTTClient::firmwareReplies()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, downloads);
    QFETCH(int, offerAfter);
    connectClient();
    QSignalSpy available(mClient.get(), &AethraMQTTClient::firmwareUpdateAvailable);
    const int before = mService->firmwareRequests().size();
    QVERIFY(mService->publish(mClient->shadowDeltaTopic(), delta("347")));
    // The result is not needed, but the wait is: a reply that arrives before the client has asked
    // would be ignored as unrequested.
    newFirmwareRequests(before, 1);
    QVERIFY(mService->publish(mClient->firmwareResponseTopic(), reply));
    // The state is REQUESTED before and after such a reply, so there is no change to wait for. A
    // valid reply sent next settles it: exactly one signal, with the second address.
    if (offerAfter == AethraMQTTClient::OFFER_REQUESTED) {
        // Still waiting: the next valid reply is taken.
        QVERIFY(mService->publish(mClient->firmwareResponseTopic(),
                                  bytes({ { "success", true }, { "URL", "https://store.example/next.tar" } })));
        QVERIFY(available.wait(kWait));
        QCOMPARE(available.count(), 1);
        QCOMPARE(available.first().first().toString(), QStringLiteral("https://store.example/next.tar"));
        return;
    }
    // The offer stands at REQUESTED until the reply is handled, so reaching the expected state
    // shows that it was. The signal count is compared only after that.
    QTRY_COMPARE_WITH_TIMEOUT(int(mClient->firmwareOffer()), offerAfter, kWait);
    QCOMPARE(available.count(), downloads ? 1 : 0);
    if (downloads)
        QCOMPARE(available.first().first().toString(), QStringLiteral("https://store.example/fw.tar?sig=1"));
}

void TestAethraMQTTClient::unrequestedFirmwareReplyIsIgnored()
{
    connectClient();
    QSignalSpy available(mClient.get(), &AethraMQTTClient::firmwareUpdateAvailable);
    const int before = mService->firmwareRequests().size();
    QVERIFY(mService->publish(mClient->firmwareResponseTopic(),
                              bytes({ { "success", true }, { "URL", "https://elsewhere.example/evil.tar" } })));
    // Acts as a marker: once the request for 347 has arrived, the reply published before it should
    // have been handled. A state of DOWNLOADING or a signal would mean that it was accepted.
    QVERIFY(mService->publish(mClient->shadowDeltaTopic(), delta("347")));
    newFirmwareRequests(before, 1);
    QCOMPARE(available.count(), 0);
    QCOMPARE(mClient->firmwareOffer(), AethraMQTTClient::OFFER_REQUESTED);
}

// An unanswered request is not sent again; after its time the shadow's next
// delta asks afresh.
void TestAethraMQTTClient::lostFirmwareReplyFreesTheNextOffer()
{
    // Shortens the reply time to 300 ms. It is set after init() has built the client but before it
    // connects.
    qputenv("VALD_CLOUD_REPLY_TIMEOUT_MS", "300");
    connectClient();
    QSignalSpy available(mClient.get(), &AethraMQTTClient::firmwareUpdateAvailable);
    const int before = mService->firmwareRequests().size();
    QVERIFY(mService->publish(mClient->shadowDeltaTopic(), delta("347")));
    QCOMPARE(newFirmwareRequests(before, 1).size(), 1);
    // No call from the test brings this about; the client has to give up the request by itself.
    // The same version, 347, may then be asked for a second time.
    QTRY_COMPARE_WITH_TIMEOUT(mClient->firmwareOffer(), AethraMQTTClient::OFFER_NONE, kWait);
    QVERIFY(mService->publish(mClient->shadowDeltaTopic(), delta("347")));
    const QList<QJsonObject> requests = newFirmwareRequests(before, 2);
    QCOMPARE(requests.size(), 2);
    mService->replyFirmware(requests.at(1));
    QVERIFY(available.wait(kWait));
}

void TestAethraMQTTClient::uploadRequests()
{
    connectClient();
    // A second, plain client on the broker's other port reads the requests as raw bytes, which the
    // service's parsed objects would not show.
    ValdMqttClient observer("127.0.0.1", static_cast<quint16>(mCloud.brokerPort()));
    QSignalSpy up(&observer, &ValdMqttClient::connected);
    observer.connectToHost();
    QVERIFY(up.wait(kWait));
    QSignalSpy acked(&observer, &ValdMqttClient::subscribed);
    QVERIFY(observer.subscribe(mClient->uploadRequestTopic()));
    // The broker has to confirm the subscription before the first upload request goes out, or the
    // observer could miss it.
    QVERIFY(acked.wait(kWait));
    QSignalSpy raw(&observer, &ValdMqttClient::received);

    mClient->requestMediaUpload(photo("DCF_0001.jpg"));
    // Version "2.0" is refused and "1.0" accepted. Setting the wrong one again after the right one
    // must leave "north" in place, so the three requests carry no site, no site and "north".
    QRCODE::tContextQRCode wrong { "2.0", QJsonObject { { "site", "south" } } };
    mClient->setContext(wrong);
    mClient->requestMediaUpload(photo("ACME_0002.jpg"));
    QRCODE::tContextQRCode context { "1.0", QJsonObject { { "site", "north" } } };
    mClient->setContext(context);
    mClient->setContext(wrong);
    mClient->requestMediaUpload(photo("DCF_0003.jpg"));
    QTRY_COMPARE_WITH_TIMEOUT(raw.count(), 3, kWait);

    QStringList sessions;
    for (int i = 0; i < 3; ++i) {
        // Each entry holds the arguments of one received() signal; the payload is the second.
        const QByteArray payload = raw.at(i).at(1).toByteArray();
        QVERIFY2(!payload.contains('\n'), "one line");
        const QJsonObject request = QJsonDocument::fromJson(payload).object();
        QCOMPARE(request.value("custID").toString(), QStringLiteral("ACME-7"));
        QCOMPARE(request.value("responseTopic").toString(), mClient->uploadResponseTopic());
        const QJsonObject ctx = request.value("context").toObject();
        QCOMPARE(ctx.value("site").toString(), i < 2 ? QString() : QStringLiteral("north"));
        sessions << request.value("sessionID").toString();
    }
    // From the file name ACME_0002.jpg, the part before the underscore becomes the barcode data.
    QCOMPARE(QJsonDocument::fromJson(raw.at(1).at(1).toByteArray())
                     .object().value("actionProps").toObject().value("barcodedata").toString(),
             QStringLiteral("ACME"));
    // removeDuplicates() returns how many entries it removed, so 0 means three different session
    // IDs.
    QCOMPARE(sessions.removeDuplicates(), 0);
}

void TestAethraMQTTClient::uploadRepliesAreMatchedToTheRequest()
{
    connectClient();
    // The token has to be known to Qt's type system for the spy to store it and value() to give it
    // back.
    qRegisterMetaType<MediaUploadRespToken>();
    QSignalSpy replies(mClient.get(), &AethraMQTTClient::uploadMedia);
    QSignalSpy requested(mService.get(), &TestCloudService::uploadRequested);
    const QJsonObject first = requestUpload(requested, QStringLiteral("DCF_0001.jpg"));
    // Sent while the first request is still unanswered; from here on, only the second session is
    // awaited.
    const QJsonObject second = requestUpload(requested, QStringLiteral("DCF_0002.jpg"));
    QVERIFY(!second.isEmpty());

    // The first request's reply comes late: it must not give the second file its address.
    mService->replyUpload(first);
    mService->replyUpload(second);
    QVERIFY(replies.wait(kWait));
    // The reply to the first request was sent earlier, so had it been accepted, it would be the
    // first entry here.
    const auto token = replies.first().first().value<MediaUploadRespToken>();
    QCOMPARE(token.sessionID, second.value("sessionID").toString());
    QCOMPARE(token.requestFile, QStringLiteral("DCF_0002.jpg"));
    QVERIFY(token.uploadUrl.startsWith(mCloud.url("/media/ACME-7/DCF_0002.jpg")));

    // A repeated reply is stale too; an error reply is passed on.
    mClient->requestMediaUpload(photo("DCF_0003.jpg"));
    QVERIFY(requested.wait(kWait));
    mService->replyUpload(second);
    // The third request is at index 2, and the true flag makes the service answer with an error.
    mService->replyUpload(requested.at(2).first().toJsonObject(), true);
    QVERIFY(replies.wait(kWait));
    // One signal for the second file and one for the error; the repeated reply must not add a
    // third.
    QCOMPARE(replies.count(), 2);
    const auto error = replies.at(1).first().value<MediaUploadRespToken>();
    QVERIFY(error.isError());
    QCOMPARE(error.errorCode, QStringLiteral("UPLOAD_REFUSED"));
    QCOMPARE(error.requestFile, QStringLiteral("DCF_0003.jpg"));
}

// Upload headers and the address's query grant access to the store.
void TestAethraMQTTClient::uploadReplyLogsNoToken()
{
    connectClient();
    QSignalSpy replies(mClient.get(), &AethraMQTTClient::uploadMedia);
    QSignalSpy requested(mService.get(), &TestCloudService::uploadRequested);
    const QJsonObject request = requestUpload(requested, QStringLiteral("DCF_0001.jpg"));
    QVERIFY(!request.isEmpty());
    const QJsonObject data { { "uploadUrl", "https://store.example/DCF_0001.jpg?X-Signature=SIGNED-QUERY" },
                             { "method", "PUT" },
                             { "headers", QJsonObject { { "Authorization", "Bearer SECRET-TOKEN" } } } };
    // Capture starts after the request was sent, so the log covers the handling of the reply and
    // little else.
    logged.clear();
    const QtMessageHandler old = qInstallMessageHandler(keepLog);
    QVERIFY(mService->publish(mClient->uploadResponseTopic(),
                              bytes({ { "version", "1.0" }, { "sessionID", request.value("sessionID") },
                                      { "success", "true" }, { "data", data } })));
    // The result is kept and checked only after the old handler is back, because a failed QVERIFY
    // returns at once and would leave keepLog() installed for the tests that follow.
    const bool replied = replies.wait(kWait);
    qInstallMessageHandler(old);
    QVERIFY(replied);
    // The receiver still gets the full header value, as the upload needs it; only the log has to
    // do without.
    QCOMPARE(replies.first().first().value<MediaUploadRespToken>().headers.value("Authorization").toString(),
             QStringLiteral("Bearer SECRET-TOKEN"));
    const QString log = logged.join('\n');
    // The header's name may be logged. Finding it also shows that the reply was logged at all,
    // without which the next check would prove nothing.
    QVERIFY(log.contains("Authorization"));
    QVERIFY2(!log.contains("SECRET-TOKEN") && !log.contains("SIGNED-QUERY"), qPrintable(log));
}

void TestAethraMQTTClient::disconnectionAndNewConnections()
{
    connectClient();
    QSignalSpy replies(mClient.get(), &AethraMQTTClient::uploadMedia);
    QSignalSpy requested(mService.get(), &TestCloudService::uploadRequested);
    mClient->requestMediaUpload(photo("DCF_0001.jpg"));
    QVERIFY(requested.wait(kWait));
    mClient->disconnectClient();
    QCOMPARE(mClient->state(), AethraMQTTClient::CLOSED);
    QVERIFY(!mClient->isConnectedToBroker());
    // This answers a request made on the connection just closed. It must not surface later either,
    // which the count of 0 after reconnecting checks.
    mService->replyUpload(requested.first().first().toJsonObject());
    // Has to come before the call that logs it. The test also fails if this warning does not
    // appear.
    QTest::ignoreMessage(QtWarningMsg, "not connected");
    mClient->publishTopic(mClient->shadowUpdateTopic(), "{}", false);

    // Again, and a second connect() while up: one report per connection.
    const int reports = mService->reportedVersions(kThing).size();
    connectClient();
    connectClient();
    // The second connectClient() starts from READY, goes through CONNECTING again and reports once
    // more, hence two.
    QCOMPARE(mService->reportedVersions(kThing).size(), reports + 2);
    QCOMPARE(replies.count(), 0);
    // The one connection still works.
    const int before = mService->firmwareRequests().size();
    QVERIFY(mService->publish(mClient->shadowDeltaTopic(), delta("347")));
    QCOMPARE(newFirmwareRequests(before, 1).size(), 1);
}

void TestAethraMQTTClient::brokerRestart()
{
    connectClient();
    QVERIFY(mCloud.restartBroker());
    // A connection lost from the broker's side ends in NO_CLIENT, whereas disconnectClient() leads
    // to CLOSED.
    QTRY_COMPARE_WITH_TIMEOUT(mClient->state(), AethraMQTTClient::NO_CLIENT, kWait);
    QVERIFY(!mClient->isConnectedToBroker());
    // The service uses the same broker and has to be back first, since connectClient() waits for a
    // version report that only the service can see.
    QTRY_VERIFY_WITH_TIMEOUT(mService->isReady(), kWait);
    connectClient();
    QVERIFY(mClient->isConnectedToBroker());
}

void TestAethraMQTTClient::refusedBrokerCertificate()
{
    // The client is given an authority other than the broker's own, so the handshake fails on the
    // client's side.
    AethraSSL ssl = credentials("other-ca");
    mClient->setCredentials("ACME-7", "127.0.0.1", ssl, kThing);
    mClient->connect();
    QTRY_COMPARE_WITH_TIMEOUT(mClient->state(), AethraMQTTClient::FAILED, kWait);
    QVERIFY(!mClient->isConnectedToBroker());
    // A good one after it.
    connectClient();
}

void TestAethraMQTTClient::passwordIsASettingNeverLogged()
{
    qputenv("VALD_CLOUD_MQTT_PASSWORD", "s3cret-Pw-77");
    logged.clear();
    const QtMessageHandler old = qInstallMessageHandler(keepLog);
    connectClient();
    mClient->disconnectClient();
    // Connects again without a new setCredentials(), so the log covers a reconnection with the
    // stored settings as well.
    mClient->connect();
    QTRY_VERIFY_WITH_TIMEOUT(mClient->isConnectedToBroker(), kWait);
    qInstallMessageHandler(old);
    qunsetenv("VALD_CLOUD_MQTT_PASSWORD");
    // With an empty log the loop below would pass without checking a single line.
    QVERIFY(!logged.isEmpty());
    // Searching for the first part of the password also catches a line that prints it cut short.
    for (const QString &line : qAsConst(logged))
        QVERIFY2(!line.contains("s3cret"), qPrintable(line));
}

// Runs on a QCoreApplication: the event loop that the waits need is there, but no display is
// required.
QTEST_GUILESS_MAIN(TestAethraMQTTClient)
#include "tst_aethramqttclient.moc"
