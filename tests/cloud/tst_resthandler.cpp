/*
 * Runs the cloud handler against a local HTTPS server and a simulated unit, covering certificates,
 * registration, media uploads and firmware downloads. Server and environment variables last for
 * the whole run, while unit, credential store and handler are rebuilt for each test, so init()
 * puts back whatever a test may have changed. Results are read in three places: the handler's
 * signals, the requests the server recorded, and the files or credentials left behind. Where a
 * failure gives no signal, the tests wait for the end of the network reply instead. The handler's
 * init() has to run before a request is made.
 */
#include "AethraPersistence.h"
#include "RESTHandler.h"
#include "TestCloud.h"
#include "TestSim.h"
#include "ValdQRCode.h"

#include <QtTest>

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <memory>

namespace {

// Global, because a Qt message handler is a plain function and gets no object to write to.
QStringList logged;

// While this is installed, messages go to the list only and do not reach the test framework's own
// handler.
void keepLog(QtMsgType, const QMessageLogContext &, const QString &text)
{
    logged << text;
}

}

using namespace PERSISTENCE;

namespace {

// An upper limit in milliseconds, not a delay: the waits end as soon as their condition holds.
const int kWait = 30000;
// A path on the unit; mSim->path() turns it into the real one below the simulation's folder.
const QString kCertDir = QStringLiteral("/etc/ssl/certs");
// This and the next are names of links within the certificate folder, each leading to a
// certificate file that the handler puts there.
const QString kCaLink = QStringLiteral("ce5e74ef.0");
const QString kS3Link = QStringLiteral("653b494a.0");
const QString kThing = QStringLiteral("02:1A:7D:4C:EE:FF");
const QString kRegistration = QStringLiteral(
        R"({"action":"register","version":"1.0","custID":"ACME-7","custProps":{"site":"north"}})");

// What the latest registrationComplete signal carried. A count of 0 means that none came, and the
// other members then say nothing.
struct tRegistration {
    QString custID;
    QString mqttUrl;
    bool sslValid = false;
    int count = 0;
};

}

class TestRESTHandler : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void installsCertificates();
    void registers();
    void registeredAtStart();
    void incompleteReplyStoresNothing_data();
    void incompleteReplyStoresNothing();
    void refusedRegistration();
    void failedStoreWriteStoresNone();
    void invalidCodeSendsNothing();
    void uploads();
    void uploadFailures_data();
    void uploadFailures();
    void downloadsFirmware();
    void secondOfferDuringDownload();
    void failedDownload();
    void refusedDownloads_data();
    void refusedDownloads();
    void packageInUseIsNotReplaced();

private:
    void newHandler();
    void track();
    // Waits until the handler's requests so far have ended.
    bool waitForReplies(int count);

    // Its list of requests runs on from test to test, so tests note the size first and compare
    // with that.
    TestCloud mCloud;
    std::unique_ptr<TestSim> mSim;
    // Declared before the handler that is built on it, so it is destroyed after it.
    std::unique_ptr<AethraPersistence> mStore;
    std::unique_ptr<RESTHandler> mHandler;
    std::unique_ptr<QSignalSpy> mFinished;
    tRegistration mSeen;
};

// The port is known only once the server runs, so the variables that lead the handler there are
// set after start().
void TestRESTHandler::initTestCase()
{
    QVERIFY(mCloud.start());
    qputenv("VALD_CLOUD_AUTH_HOST", "127.0.0.1");
    qputenv("VALD_CLOUD_AUTH_PORT", QByteArray::number(mCloud.httpsPort()));
}

// Undoes the settings of the previous test first and creates the handler last, when the unit's
// folders and the test's authority are in place.
void TestRESTHandler::init()
{
    qunsetenv("VALD_CLOUD_REQUEST_TIMEOUT_MS");
    qunsetenv("VALD_CLOUD_DOWNLOAD_MAX_BYTES");
    mCloud.useServerCertificate("server");
    mCloud.setStatus(200);
    mCloud.setMode(TestCloud::ANSWER);
    mCloud.resetRegistrationReply();
    mSim.reset(new TestSim);
    QVERIFY(QDir().mkpath(mSim->path("/mnt/appdata")));
    QVERIFY(QDir().mkpath(mSim->path(kCertDir)));
    // The test's authority is one the machine trusts.
    QVERIFY(QFile::copy(mCloud.pki().file("ca.crt"), mSim->path(kCertDir + "/test-ca.pem")));
    mSeen = tRegistration();
    newHandler();
}

void TestRESTHandler::cleanup()
{
    mFinished.reset();
    mHandler.reset();
    mStore.reset();
    mSim.reset();
}

// Also called in the middle of a test to play a restart: the handler and store are new, but the
// simulated disk keeps its files. The old objects go in order of dependence: spy, handler, store.
// mSeen is not cleared here.
void TestRESTHandler::newHandler()
{
    mFinished.reset();
    mHandler.reset();
    mStore.reset();
    mStore.reset(new AethraPersistence);
    QVERIFY(!mStore->open());
    mHandler.reset(new RESTHandler(*mStore));
    track();
}

// The spy needs the handler's network manager, which is found as its child object, so the handler
// must have created it in its constructor.
void TestRESTHandler::track()
{
    // The SSL object comes by reference, so its validity is noted inside the slot and the
    // reference is not kept.
    connect(mHandler.get(), &RESTHandler::registrationComplete, this,
            [this](AethraSSL &ssl, const QString &custID, const QString &mqttUrl) {
                mSeen.custID = custID;
                mSeen.mqttUrl = mqttUrl;
                mSeen.sslValid = ssl.isValid();
                ++mSeen.count;
            });
    mFinished.reset(new QSignalSpy(mHandler->findChild<QNetworkAccessManager *>(), &QNetworkAccessManager::finished));
}

// The count starts at the latest newHandler(), which renews the spy. A false result means that the
// limit ran out.
bool TestRESTHandler::waitForReplies(int count)
{
    const bool ended = QTest::qWaitFor([this, count] { return mFinished->count() >= count; }, kWait);
    // The handler runs on the reply's own end, which follows the manager's.
    QCoreApplication::processEvents();
    return ended;
}

void TestRESTHandler::installsCertificates()
{
    mHandler->init("dev", "example.com", kCertDir, kCaLink, kS3Link, "m", "v1");
    const QString dir = mSim->path(kCertDir);
    QFile resource(RESTHandler::FILE_ASSETS_CA_CERTIFICATE);
    QVERIFY(resource.open(QIODevice::ReadOnly));
    const QByteArray ca = resource.readAll();
    QVERIFY(ca.startsWith("-----BEGIN CERTIFICATE-----"));
    QCOMPARE(mHandler->caCertificate(), ca);
    QCOMPARE(QFileInfo(dir + "/" + kCaLink).symLinkTarget(), QFileInfo(dir + "/root-CA.crt").absoluteFilePath());
    // Reading through the link proves that it leads to the right content, not only to the right
    // name.
    QCOMPARE(mSim->readFile(kCertDir + "/" + kCaLink), ca);
    QCOMPARE(QFileInfo(dir + "/" + kS3Link).symLinkTarget(),
             QFileInfo(dir + "/Baltimore_CyberTrust_Root.crt").absoluteFilePath());
    // The store is empty, so init() has no registration to announce.
    QVERIFY(!mHandler->isRegistered());
    QCOMPARE(mSeen.count, 0);

    // Links in place: nothing is copied again.
    QFile::remove(dir + "/root-CA.crt");
    QVERIFY(mSim->writeFile(kCertDir + "/root-CA.crt", "kept"));
    newHandler();
    mHandler->init("dev", "example.com", kCertDir, kCaLink, kS3Link, "m", "v1");
    // The marker text would be gone if the certificate had been copied again.
    QCOMPARE(mSim->readFile(kCertDir + "/root-CA.crt"), QByteArray("kept"));

    // A link whose certificate was removed is made again.
    QVERIFY(QFile::remove(dir + "/Baltimore_CyberTrust_Root.crt"));
    // The link now points to nothing. QFileInfo::exists() follows links, so it is true below only
    // if the certificate itself is back.
    newHandler();
    mHandler->init("dev", "example.com", kCertDir, kCaLink, kS3Link, "m", "v1");
    QVERIFY(QFileInfo::exists(dir + "/" + kS3Link));
    QVERIFY(mSim->readFile(kCertDir + "/" + kS3Link).startsWith("-----BEGIN CERTIFICATE-----"));
}

void TestRESTHandler::registers()
{
    mHandler->init("dev", "example.com", kCertDir, kCaLink, kS3Link, "m", "v1");
    // Host and port come from the environment variables, not from the domain handed to init().
    QCOMPARE(mHandler->getAuthURL(), QStringLiteral("https://127.0.0.1:%1/api/auth").arg(mCloud.httpsPort()));
    const int before = mCloud.requests().size();
    ValdQRCode code(kRegistration);
    QVERIFY(mHandler->processRegistrationQRCode(code, kThing));
    QTRY_COMPARE_WITH_TIMEOUT(mSeen.count, 1, kWait);

    // Index before is the first request after the size was noted. If none came, value() yields an
    // empty one and the comparisons fail without a crash.
    const TestCloud::tRequest request = mCloud.requests().value(before);
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.path, QByteArray("/api/auth"));
    QCOMPARE(request.headers.value("content-type"), QByteArray("application/json"));
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    QCOMPARE(body.value("deviceID").toString(), kThing);
    QCOMPARE(body.value("custID").toString(), QStringLiteral("ACME-7"));
    // The time sent is the moment the code was parsed, to the second and without a zone.
    QCOMPARE(body.value("created").toString(), code.registration().created.toString("yyyy-MM-ddTHH:mm:ss"));
    QCOMPARE(body.value("custProps").toObject().value("site").toString(), QStringLiteral("north"));

    QCOMPARE(mSeen.custID, QStringLiteral("ACME-7"));
    QCOMPARE(mSeen.mqttUrl, QStringLiteral("127.0.0.1"));
    QVERIFY(mSeen.sslValid);
    QVERIFY(mHandler->isRegistered());
    QCOMPARE(mStore->getAethraCredential(CUST_ID), QStringLiteral("ACME-7"));
    // Key and certificate must arrive in the store byte for byte as the server sent them.
    QCOMPARE(mStore->getAethraCredential(PRIVATE_KEY).toUtf8(), mCloud.pki().pem("client.key"));
    QCOMPARE(mStore->getAethraCredential(CERTIFICATE_PEM).toUtf8(), mCloud.pki().pem("client.crt"));
    QVERIFY(mStore->getAethraCredential(PUBLIC_KEY).startsWith("-----BEGIN PUBLIC KEY-----"));
    QCOMPARE(mStore->getAethraCredential(DATA_ENDPOINT), QStringLiteral("127.0.0.1"));
    QCOMPARE(mStore->getAethraCredential(CREDENTIAL_ENDPOINT), QStringLiteral("127.0.0.1"));

    // A second code finds the stored customer id and sends nothing.
    QTest::ignoreMessage(QtWarningMsg, "already registered");
    ValdQRCode again(kRegistration);
    // The call still returns true: being registered already is no error, it only makes the request
    // needless.
    QVERIFY(mHandler->processRegistrationQRCode(again, kThing));
    QCOMPARE(mCloud.requests().size(), before + 1);
}

void TestRESTHandler::registeredAtStart()
{
    // The announced configuration needs the built-in CA, so store a real set.
    QVERIFY(mStore->storeCloudCredentials({ { CUST_ID, "ACME-9" },
                                            { PRIVATE_KEY, QString::fromUtf8(mCloud.pki().pem("client.key")) },
                                            { CERTIFICATE_PEM, QString::fromUtf8(mCloud.pki().pem("client.crt")) },
                                            { DATA_ENDPOINT, "broker.example" } }));
    bool certificatesThere = false;
    // Looks at the disk at the very moment of the signal, because the certificates have to be in
    // place before a stored registration is announced.
    connect(mHandler.get(), &RESTHandler::registrationComplete, this, [this, &certificatesThere] {
        certificatesThere = QFileInfo::exists(mSim->path(kCertDir + "/" + kCaLink));
    });
    mHandler->init("dev", "example.com", kCertDir, kCaLink, kS3Link, "m", "v1");
    // No wait in between: the stored registration is announced from within init().
    QCOMPARE(mSeen.count, 1);
    QVERIFY(certificatesThere);
    QCOMPARE(mSeen.custID, QStringLiteral("ACME-9"));
    QCOMPARE(mSeen.mqttUrl, QStringLiteral("broker.example"));
    QVERIFY(mSeen.sslValid);
    QVERIFY(mHandler->isRegistered());
}

void TestRESTHandler::incompleteReplyStoresNothing_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("member");
    QTest::newRow("certificate") << "authResult" << "certificatePem";
    QTest::newRow("key pair") << "authResult" << "keyPair";
    QTest::newRow("credential endpoint") << "endpoints" << "credentialEndpoint";
    QTest::newRow("data endpoint") << "endpoints" << "dataATSEndpoint";
    // An empty object name stands for a reply with no members at all.
    QTest::newRow("not an object") << "" << "";
}

void TestRESTHandler::incompleteReplyStoresNothing()
{
    QFETCH(QString, object);
    QFETCH(QString, member);
    QJsonObject reply = mCloud.registrationReply();
    if (object.isEmpty()) {
        reply = QJsonObject();
    } else {
        QJsonObject inner = reply.value(object).toObject();
        inner.remove(member);
        // value() gave a copy, so the shortened object has to be put back into the reply.
        reply.insert(object, inner);
    }
    mCloud.setRegistrationReply(reply);
    mHandler->init("dev", "example.com", kCertDir, kCaLink, kS3Link, "m", "v1");
    QTest::ignoreMessage(QtCriticalMsg, "response token is not valid");
    ValdQRCode code(kRegistration);
    // True means only that the request went out; what is wrong with the reply shows later.
    QVERIFY(mHandler->processRegistrationQRCode(code, kThing));
    QVERIFY(waitForReplies(1));
    QCOMPARE(mSeen.count, 0);
    QVERIFY(!mHandler->isRegistered());
    // The parts that did arrive must not be stored either, or a later start could find half a
    // registration.
    for (auto key : { CUST_ID, PRIVATE_KEY, PUBLIC_KEY, CERTIFICATE_PEM, CREDENTIAL_ENDPOINT, DATA_ENDPOINT })
        QCOMPARE(mStore->getAethraCredential(key), QString());
}

void TestRESTHandler::refusedRegistration()
{
    mCloud.setStatus(403);
    mHandler->init("dev", "example.com", kCertDir, kCaLink, kS3Link, "m", "v1");
    ValdQRCode code(kRegistration);
    QVERIFY(mHandler->processRegistrationQRCode(code, kThing));
    // Refusal gives no registration signal to wait for, so the end of the reply is the cue for the
    // checks.
    QVERIFY(waitForReplies(1));
    QCOMPARE(mSeen.count, 0);
    QCOMPARE(mStore->getAethraCredential(CUST_ID), QString());
}

void TestRESTHandler::failedStoreWriteStoresNone()
{
    QSqlQuery trigger(QSqlDatabase::database(QStringLiteral("aethra")));
    // The trigger makes SQLite abort the insert of one credential of the set. That the others are
    // missing afterwards as well shows that they are written together or not at all.
    QVERIFY(trigger.exec("CREATE TRIGGER refuse BEFORE INSERT ON aethra WHEN NEW.credential = 5 "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    mHandler->init("dev", "example.com", kCertDir, kCaLink, kS3Link, "m", "v1");
    ValdQRCode code(kRegistration);
    QVERIFY(mHandler->processRegistrationQRCode(code, kThing));
    // The registration is announced even though the store refused it; it works for this run but is
    // not kept.
    QTRY_COMPARE_WITH_TIMEOUT(mSeen.count, 1, kWait);
    for (auto key : { CUST_ID, PRIVATE_KEY, PUBLIC_KEY, CERTIFICATE_PEM, CREDENTIAL_ENDPOINT, DATA_ENDPOINT })
        QCOMPARE(mStore->getAethraCredential(key), QString());
}

void TestRESTHandler::invalidCodeSendsNothing()
{
    mHandler->init("dev", "example.com", kCertDir, kCaLink, kS3Link, "m", "v1");
    const int before = mCloud.requests().size();
    // The warning comes from parsing the code, before the handler sees it.
    QTest::ignoreMessage(QtWarningMsg, "invalid registration QR code");
    ValdQRCode code(QStringLiteral(R"({"action":"register","version":"1.0","custID":""})"));
    QVERIFY(!mHandler->processRegistrationQRCode(code, kThing));
    ValdQRCode valid(kRegistration);
    // A valid code with an empty device id is refused as well.
    QVERIFY(!mHandler->processRegistrationQRCode(valid, QString()));
    // Runs the event loop once, so that a request queued by mistake would have its chance to
    // start.
    QTest::qWait(0);
    QCOMPARE(mCloud.requests().size(), before);
}

void TestRESTHandler::uploads()
{
    mHandler->init("dev", "example.com", kCertDir, kCaLink, kS3Link, "m", "v1");
    QByteArray content(300000, '\0');
    // i * 31 alone repeats every 256 bytes. Adding i / 977 shifts the pattern along the file, so
    // byte 0 is 0 but byte 1024 is 1, and a lost block does not go unnoticed.
    for (int i = 0; i < content.size(); ++i)
        content[i] = char(i * 31 + i / 977);
    QVERIFY(mSim->writeFile("/mnt/sdcard/DCIM/100VALD/DCF_0001.jpg", content));
    QSignalSpy done(mHandler.get(), &RESTHandler::uploadComplete);
    mHandler->uploadMedia(mSim->path("/mnt/sdcard/DCIM/100VALD/DCF_0001.jpg"), mCloud.url("/bucket/DCF_0001.jpg?sig=1"));
    // The signal may already have come within the call; wait() would then wait in vain for a
    // second one.
    QVERIFY(done.count() == 1 || done.wait(kWait));
    QCOMPARE(done.first().first().toBool(), true);
    QCOMPARE(mCloud.stored("/bucket/DCF_0001.jpg?sig=1"), content);
}

void TestRESTHandler::uploadFailures_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("missing file") << "missing";
    QTest::newRow("refused certificate") << "certificate";
    QTest::newRow("never answers") << "silent";
    QTest::newRow("server error") << "status";
}

void TestRESTHandler::uploadFailures()
{
    QFETCH(QString, failure);
    mHandler->init("dev", "example.com", kCertDir, kCaLink, kS3Link, "m", "v1");
    QVERIFY(mSim->writeFile("/mnt/sdcard/a.jpg", "jpeg"));
    QString path = mSim->path("/mnt/sdcard/a.jpg");
    // The chosen failure is set up before the upload starts. The 1500 ms limit is set after
    // init(), so it counts only if the handler reads it for the upload itself.
    if (failure == "missing")
        path = mSim->path("/mnt/sdcard/none.jpg");
    else if (failure == "certificate")
        mCloud.useServerCertificate("server-other");
    else if (failure == "silent")
        qputenv("VALD_CLOUD_REQUEST_TIMEOUT_MS", "1500");
    else
        mCloud.setStatus(500);
    if (failure == "silent")
        mCloud.setMode(TestCloud::NEVER_ANSWER);
    QSignalSpy done(mHandler.get(), &RESTHandler::uploadComplete);
    logged.clear();
    const QtMessageHandler old = qInstallMessageHandler(keepLog);
    // The query signs the address: it stays out of the log, as does the body.
    mHandler->uploadMedia(path, mCloud.url("/bucket/a.jpg?sig=SIGNED-QUERY"));
    // The outcome is kept and checked only after the old message handler is back; a failing
    // QVERIFY returns at once and would leave keepLog installed.
    const bool completed = done.count() == 1 || done.wait(kWait);
    qInstallMessageHandler(old);
    QVERIFY(completed);
    // A failure is reported once, even if several errors come together on the way.
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.first().first().toBool(), false);
    QVERIFY(mCloud.stored("/bucket/a.jpg?sig=SIGNED-QUERY").isEmpty());
    const QString log = logged.join('\n');
    QVERIFY2(!log.contains("SIGNED-QUERY"), qPrintable(log));
    // The path without its query has to be in the log, so that a failed upload can be told apart.
    // With the file missing there is no request to name.
    if (failure != "missing")
        QVERIFY2(log.contains("/bucket/a.jpg"), qPrintable(log));
}

void TestRESTHandler::downloadsFirmware()
{
    mHandler->init("dev", "example.com", kCertDir, kCaLink, kS3Link, "m", "v1");
    const QByteArray package(1 << 20, 'p');
    mCloud.offerFile("/fw/update.tar", package);
    // The old file is three times as large as the new one, so a replacement that only overwrote
    // its start would leave a tail of 'o' and fail the comparison.
    QVERIFY(mSim->writeFile(RESTHandler::UPDATE_PACKAGE, QByteArray(3 << 20, 'o')));
    QSignalSpy ready(mHandler.get(), &RESTHandler::FWUpdateReady);
    mHandler->onFirmwareUpdateAvailable(mCloud.url("/fw/update.tar"));
    QVERIFY(ready.wait(kWait));
    QCOMPARE(ready.first().first().toString(), RESTHandler::UPDATE_PACKAGE);
    QCOMPARE(mSim->readFile(RESTHandler::UPDATE_PACKAGE), package);

    QVERIFY(mHandler->isFirmwareReady());

    // A package waiting to be installed gives way to a newer offer: the older
    // file goes at once, the newer one takes its place.
    const QByteArray newer(300000, 'n');
    mCloud.offerFile("/fw/newer.tar", newer);
    mHandler->onFirmwareUpdateAvailable(mCloud.url("/fw/newer.tar"));
    // Checked straight after the call, with no event loop between: the old package is withdrawn
    // before the new download has brought anything.
    QVERIFY(!mHandler->isFirmwareReady());
    QVERIFY(!QFileInfo::exists(mSim->path(RESTHandler::UPDATE_PACKAGE)));
    QVERIFY(ready.wait(kWait));
    QCOMPARE(ready.count(), 2);
    QCOMPARE(mSim->readFile(RESTHandler::UPDATE_PACKAGE), newer);
    QVERIFY(mHandler->isFirmwareReady());
}

void TestRESTHandler::secondOfferDuringDownload()
{
    mHandler->init("dev", "example.com", kCertDir, kCaLink, kS3Link, "m", "v1");
    const QByteArray earlier("earlier package");
    QVERIFY(mSim->writeFile(RESTHandler::UPDATE_PACKAGE, earlier));
    const QByteArray package(512 * 1024, 'n');
    // The server sends a first part and holds the rest until releaseHeld(), which keeps the
    // download open while the second offer comes in.
    mCloud.offerFile("/fw/new.tar", package, 1000);
    QSignalSpy part(&mCloud, &TestCloud::partSent);
    QSignalSpy ready(mHandler.get(), &RESTHandler::FWUpdateReady);
    mHandler->onFirmwareUpdateAvailable(mCloud.url("/fw/new.tar"));
    QVERIFY(part.wait(kWait));
    const int gets = mCloud.requests().size();

    mHandler->onFirmwareUpdateAvailable(mCloud.url("/fw/new.tar"));
    // The file from before is still whole, so the incoming bytes are gathered elsewhere and take
    // its place only when complete.
    QCOMPARE(mSim->readFile(RESTHandler::UPDATE_PACKAGE), earlier);
    mCloud.releaseHeld();
    QVERIFY(ready.wait(kWait));
    QCOMPARE(mSim->readFile(RESTHandler::UPDATE_PACKAGE), package);
    // The same count as before the second offer: a running download is neither doubled nor started
    // again.
    QCOMPARE(mCloud.requests().size(), gets);
}

void TestRESTHandler::failedDownload()
{
    mHandler->init("dev", "example.com", kCertDir, kCaLink, kS3Link, "m", "v1");
    QSignalSpy ready(mHandler.get(), &RESTHandler::FWUpdateReady);
    mHandler->onFirmwareUpdateAvailable(mCloud.url("/fw/absent.tar"));
    // The handler does not announce readiness here, so the reply's end is awaited; after it no
    // file may lie at the package's place.
    QVERIFY(waitForReplies(1));
    QCOMPARE(ready.count(), 0);
    QVERIFY(!QFileInfo::exists(mSim->path(RESTHandler::UPDATE_PACKAGE)));

    // Then a complete one lands whole.
    const QByteArray package(70000, 'q');
    mCloud.offerFile("/fw/update.tar", package);
    mHandler->onFirmwareUpdateAvailable(mCloud.url("/fw/update.tar"));
    QVERIFY(ready.wait(kWait));
    QCOMPARE(mSim->readFile(RESTHandler::UPDATE_PACKAGE), package);
}

// Only a package that comes whole over TLS, within the size limit, is
// announced; the package that waits stays as it was.
void TestRESTHandler::refusedDownloads_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QByteArray>("limit");
    QTest::newRow("plain http") << "http" << QByteArray();
    QTest::newRow("local file") << "file" << QByteArray();
    QTest::newRow("ftp") << "ftp" << QByteArray();
    // One byte less than the 70000 of the package, so the limit is tested at its edge. The next
    // row is exceeded early in the transfer.
    QTest::newRow("larger than the limit") << "https" << QByteArray("69999");
    QTest::newRow("far larger than the limit") << "https" << QByteArray("1000");
}

void TestRESTHandler::refusedDownloads()
{
    QFETCH(QString, scheme);
    QFETCH(QByteArray, limit);
    // init() of the fixture removes this variable again before the next row.
    if (!limit.isEmpty())
        qputenv("VALD_CLOUD_DOWNLOAD_MAX_BYTES", limit);
    mHandler->init("dev", "example.com", kCertDir, kCaLink, kS3Link, "m", "v1");
    QVERIFY(mSim->writeFile(RESTHandler::UPDATE_PACKAGE, "earlier package"));
    mCloud.offerFile("/fw/update.tar", QByteArray(70000, 'q'));
    // The same content also lies on the unit's disk, so the "file" row points to a real file of
    // the right size and can be refused for its scheme alone.
    QVERIFY(mSim->writeFile("/fw/update.tar", QByteArray(70000, 'q')));
    QUrl url(mCloud.url("/fw/update.tar"));
    url.setScheme(scheme);
    if (scheme == QLatin1String("file"))
        url = QUrl::fromLocalFile(mSim->path("/fw/update.tar"));
    QSignalSpy ready(mHandler.get(), &RESTHandler::FWUpdateReady);
    QSignalSpy failed(mHandler.get(), &RESTHandler::firmwareDownloadFailed);
    const int requests = mCloud.requests().size();
    mHandler->onFirmwareUpdateAvailable(url.toString());
    QVERIFY(failed.count() == 1 || failed.wait(kWait));
    QCOMPARE(ready.count(), 0);
    QVERIFY(!mHandler->isFirmwareReady());
    QCOMPARE(mSim->readFile(RESTHandler::UPDATE_PACKAGE), QByteArray("earlier package"));
    // A wrong scheme must be turned down before anything is sent. The https rows do reach the
    // server, since the size shows only there.
    if (scheme != QLatin1String("https"))
        QCOMPARE(mCloud.requests().size(), requests);
}

// From the hand-over until the install has ended, no offer replaces the
// package: it is checked and installed as it was handed on.
void TestRESTHandler::packageInUseIsNotReplaced()
{
    mHandler->init("dev", "example.com", kCertDir, kCaLink, kS3Link, "m", "v1");
    const QByteArray first(70000, 'f');
    mCloud.offerFile("/fw/first.tar", first);
    QSignalSpy ready(mHandler.get(), &RESTHandler::FWUpdateReady);
    mHandler->onFirmwareUpdateAvailable(mCloud.url("/fw/first.tar"));
    QVERIFY(ready.wait(kWait));
    // Marks the hand-over to the installer; from here until releaseFirmware() the file must stay
    // as it is.
    mHandler->useFirmware();
    QVERIFY(mHandler->isFirmwareInUse());

    const QByteArray second(80000, 's');
    mCloud.offerFile("/fw/second.tar", second);
    QSignalSpy failed(mHandler.get(), &RESTHandler::firmwareDownloadFailed);
    const int requests = mCloud.requests().size();
    mHandler->onFirmwareUpdateAvailable(mCloud.url("/fw/second.tar"));
    // Refused within the call itself, so no wait is needed, and no request may have gone out.
    QCOMPARE(failed.count(), 1);
    QCOMPARE(mCloud.requests().size(), requests);
    QCOMPARE(mSim->readFile(RESTHandler::UPDATE_PACKAGE), first);

    // The install has ended: the next offer is downloaded.
    mHandler->releaseFirmware();
    mHandler->onFirmwareUpdateAvailable(mCloud.url("/fw/second.tar"));
    // The same offer that was refused before now goes through, so the refusal left nothing behind
    // that blocks it.
    QVERIFY(ready.wait(kWait));
    QCOMPARE(mSim->readFile(RESTHandler::UPDATE_PACKAGE), second);
}

QTEST_GUILESS_MAIN(TestRESTHandler)
#include "tst_resthandler.moc"
