#include "AethraBase.h"
#include "AethraMQTTClient.h"
#include "AethraPersistence.h"
#include "CmdOptions.h"
#include "DravikMain.h"
#include "Fyldex.h"
#include "MediaQueue.h"
#include "Persistence.h"
#include "RESTHandler.h"
#include "SysEnv.h"
#include "TestCloud.h"
#include "TestCloudService.h"
#include "TestSim.h"
#include "UpdateTestSupport.h"
#include "ValdQRCode.h"

#include <QtTest>

#include <memory>

using namespace UpdateTest;

namespace {

const int kWait = 30000;
const QString kThing = QStringLiteral("02:1A:7D:4C:EE:FF");
const QString kCertDir = QStringLiteral("/mnt/appdata/certs");
const QString kRegistration = QStringLiteral(
        R"({"action":"register","version":"1.0","custID":"ACME-7","custProps":{"site":"north"}})");
const QString kPackage = QStringLiteral("/mnt/appdata/update.tar");

}

// The whole cloud part of a simulated unit against the local test cloud:
// registration from a QR code, uploads of captured media, a firmware offer
// that ends in the signed update road, and recovery from what goes wrong.
class TestAethraCloud : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void fullRoad();
    void failedUpdateWaitsForANewOffer();
    void newerOfferReplacesTheWaitingPackage();
    void offerDuringTheInstallLeavesThePackage();
    void packageLeftOnDiskNeverRuns();
    void lostAndRefusedUploadReplies();
    void lateUploadReplyChangesNothing();
    void brokerRestart();
    void offlineHandsTheFileBackAndGoneFilesAreDropped();
    void onlyStorageMediaIsQueued();
    void uploadedRecordingTakesItsThumbnail();
    void failedStoreKeepsTheFile();
    void uploadedPhotoKeepsItsNumber();

private:
    void goOnline();
    // A photo written where the unit keeps it; returns its unit path.
    QString capture(const QByteArray &content);
    QJsonObject nextUploadRequest(QSignalSpy &spy);
    QString storePath(const QString &unitPath) const;
    QByteArray package(bool signedByTheUnit, const QString &madeFolder = QStringLiteral("done"));

    TestCloud mCloud;
    std::unique_ptr<TestCloudService> mService;
    QTemporaryDir mKeyDir;
    QTemporaryDir mStage;
    tKeys mKeys;
    std::unique_ptr<TestSim> mSim;
    std::unique_ptr<DravikMain> mMain;
    AethraBase *mCloudPart = nullptr;
    std::unique_ptr<QSignalSpy> mUpdates;
    // Empty-queue reports, counted in this thread.
    int mEmptyReports = 0;
};

void TestAethraCloud::initTestCase()
{
    mKeys = makeKeys(mKeyDir.path(), QStringLiteral("unit"));
    QVERIFY(!mKeys.publicKey.isEmpty());
    mCloud.setDataEndpoint(QStringLiteral("localhost"));
    QVERIFY(mCloud.start());
    QVERIFY(mCloud.startBroker());
    mService.reset(new TestCloudService(mCloud));
    QVERIFY(mService->start());
    qputenv("VALD_CLOUD_AUTH_HOST", "127.0.0.1");
    qputenv("VALD_CLOUD_AUTH_PORT", QByteArray::number(mCloud.httpsPort()));
    qputenv("VALD_CLOUD_MQTT_PORT", QByteArray::number(mCloud.tlsBrokerPort()));
    qputenv("VALD_CLOUD_BROKER_CA", (kCertDir + "/test-cloud-ca.pem").toUtf8());
    qputenv("VALD_CLOUD_RECONNECT_MS", "300");
    qRegisterMetaType<MediaUploadRespToken>();
}

void TestAethraCloud::init()
{
    qunsetenv("VALD_CLOUD_REPLY_TIMEOUT_MS");
    qunsetenv("VALD_CLOUD_DOWNLOAD_MAX_BYTES");
    mService->setUploadMode(TestCloudService::ANSWER);
    mService->setFirmwareMode(TestCloudService::ANSWER);
    // No earlier case's offer or package reaches this one.
    mService->clearOffers();
    mCloud.clearStored();
    mSim.reset(new TestSim);
    QVERIFY(installKey(*mSim, mKeys));
    QVERIFY(QDir().mkpath(mSim->path(kCertDir)));
    // The test authority stands for the cloud's, for HTTPS and the broker.
    QVERIFY(mSim->writeFile(kCertDir + "/test-cloud-ca.pem", mCloud.pki().pem("ca.crt")));
    QVERIFY(QDir().mkpath(mSim->path("/mnt/mmc/DCIM/100VALDC")));
    Fyldex::init(QStringLiteral("VALDC"), QStringLiteral("/mnt/mmc/DCIM/"), QStringLiteral("mmcblk1p7"),
                 QStringLiteral("/mnt/sdcard/DCIM/"), QStringLiteral("mmcblk0p1"), QStringLiteral("/mnt/usb/DCIM/"),
                 QStringLiteral("sda1"));
    CmdOptions::reset();
    mMain.reset(new DravikMain);
    mMain->persistence()->init();
    mCloudPart = mMain->aethra();
    // As DravikMain::initAethra wires it.
    connect(mCloudPart, &AethraBase::updateLinuxFW, mMain.get(), &DravikMain::updateLinuxFW);
    mUpdates.reset(new QSignalSpy(mCloudPart, &AethraBase::updateLinuxFW));
    mCloudPart->setStorageLocations({ "/mnt/sdcard/DCIM/", "/mnt/mmc/DCIM/", "/mnt/usb/DCIM/" });
    mCloudPart->init(kThing);
    mEmptyReports = 0;
    connect(mCloudPart->mediaQueue(), &MediaQueue::mediaQueueEmpty, this, [this] { ++mEmptyReports; });
}

void TestAethraCloud::cleanup()
{
    mCloud.setStore(nullptr);
    mUpdates.reset();
    mMain.reset();
    mSim.reset();
}

void TestAethraCloud::goOnline()
{
    QCOMPARE(mCloudPart->state(), AETHRA::IDLE);
    mCloudPart->processInternetStatus(true);
    QCOMPARE(mCloudPart->state(), AETHRA::REGISTER);
    ValdQRCode code(kRegistration);
    mCloudPart->processQRCode(code);
    QTRY_COMPARE_WITH_TIMEOUT(mCloudPart->state(), AETHRA::MEDIA, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(mCloudPart->mqttClient()->isConnectedToBroker(), kWait);
}

QString TestAethraCloud::capture(const QByteArray &content)
{
    const QString path = SysEnv::unitPath(
            Fyldex::getNextFileName(VALD_FILE_HANDLER::INTERNAL_MEMORY, VALD_FILE_HANDLER::PHOTO));
    if (!mSim->writeFile(path, content))
        return QString();
    mCloudPart->processMediaCaptured(path);
    return path;
}

QJsonObject TestAethraCloud::nextUploadRequest(QSignalSpy &spy)
{
    const int seen = spy.count();
    if (!QTest::qWaitFor([&spy, seen] { return spy.count() > seen; }, kWait))
        return QJsonObject();
    return spy.at(seen).first().toJsonObject();
}

QString TestAethraCloud::storePath(const QString &unitPath) const
{
    return "/media/ACME-7/" + QFileInfo(unitPath).fileName();
}

QByteArray TestAethraCloud::package(bool signedByTheUnit, const QString &madeFolder)
{
    const QString path = makePackage(mStage.filePath(QStringLiteral("p")), { { "app", "a" } },
                                     "MKDIR,,/mnt/appdata/" + madeFolder.toUtf8() + "\n",
                                     signedByTheUnit ? mKeys.privateKey : QString());
    return readFile(path);
}

void TestAethraCloud::fullRoad()
{
    goOnline();
    QCOMPARE(mCloudPart->store()->getAethraCredential(PERSISTENCE::CUST_ID), QStringLiteral("ACME-7"));

    // Two files in order; the first is deleted only once the second is up.
    mService->setUploadMode(TestCloudService::SILENT);
    QSignalSpy requests(mService.get(), &TestCloudService::uploadRequested);
    const QString first = capture("first photo");
    const QString second = capture("second photo");
    const QJsonObject firstRequest = nextUploadRequest(requests);
    QCOMPARE(firstRequest.value("actionProps").toObject().value("fileName").toString(), QFileInfo(first).fileName());
    mService->replyUpload(firstRequest);
    QTRY_COMPARE_WITH_TIMEOUT(mCloud.stored(storePath(first)), QByteArray("first photo"), kWait);
    const QJsonObject secondRequest = nextUploadRequest(requests);
    QCOMPARE(secondRequest.value("actionProps").toObject().value("fileName").toString(),
             QFileInfo(second).fileName());
    QVERIFY(QFileInfo::exists(mSim->path(first)));
    mService->replyUpload(secondRequest);
    QTRY_COMPARE_WITH_TIMEOUT(mCloud.stored(storePath(second)), QByteArray("second photo"), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(mSim->path(first)), kWait);
    QVERIFY(QFileInfo::exists(mSim->path(second)));

    // A newer firmware: downloaded, kept until the unit charges, then installed.
    const QByteArray fw = package(true);
    mService->offerFirmware(kThing, QStringLiteral("347"), fw);
    QTRY_COMPARE_WITH_TIMEOUT(mCloudPart->firmwarePath(), kPackage, kWait);
    QCOMPARE(mSim->readFile(kPackage), fw);
    const int reports = mEmptyReports;
    QTRY_VERIFY_WITH_TIMEOUT(mEmptyReports >= reports + 2, kWait);
    QCOMPARE(mUpdates->count(), 0);
    mCloudPart->updateChargeStatus(true);
    QTRY_COMPARE_WITH_TIMEOUT(mUpdates->count(), 1, kWait);
    QCOMPARE(mUpdates->first().first().toString(), kPackage);
    // The package is read on a worker, then its commands run.
    QTRY_COMPARE_WITH_TIMEOUT(int(mMain->appStatus()), int(DK_TYPES::APP_STATUS_SW_UPDATE_SUCCESS), kWait);
    QVERIFY(QFileInfo(mSim->path(QStringLiteral("/mnt/appdata/done"))).isDir());
    QCOMPARE(mCloudPart->state(), AETHRA::MEDIA);
    QVERIFY(mCloudPart->firmwarePath().isEmpty());
}

void TestAethraCloud::failedUpdateWaitsForANewOffer()
{
    goOnline();
    mCloudPart->updateChargeStatus(true);
    const QByteArray unsigned_ = package(false);
    QTest::ignoreMessage(QtCriticalMsg, "FW update status error  10");
    QSignalSpy failed(mMain.get(), &DravikMain::sendFWUpdateStatus);
    mService->offerFirmware(kThing, QStringLiteral("347"), unsigned_);
    QTRY_COMPARE_WITH_TIMEOUT(mUpdates->count(), 1, kWait);
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, kWait);
    QTRY_COMPARE_WITH_TIMEOUT(int(mMain->appStatus()), int(DK_TYPES::APP_STATUS_READY), kWait);
    QCOMPARE(mCloudPart->state(), AETHRA::MEDIA);

    // The queue keeps reporting itself empty: no second attempt.
    const int reports = mEmptyReports;
    QTRY_VERIFY_WITH_TIMEOUT(mEmptyReports >= reports + 3, kWait);
    // Media captured meanwhile is uploaded, not taken as a trigger.
    const QString photo = capture("after the update");
    QTRY_COMPARE_WITH_TIMEOUT(mCloud.stored(storePath(photo)), QByteArray("after the update"), kWait);
    QCOMPARE(mUpdates->count(), 1);

    // A new offer is downloaded and tried.
    const int requests = mService->firmwareRequests().size();
    const int failures = failed.count();
    QTest::ignoreMessage(QtCriticalMsg, "FW update status error  10");
    mService->offerFirmware(kThing, QStringLiteral("348"), unsigned_);
    QTRY_COMPARE_WITH_TIMEOUT(mUpdates->count(), 2, kWait);
    QCOMPARE(mService->firmwareRequests().size(), requests + 1);
    QTRY_VERIFY_WITH_TIMEOUT(failed.count() > failures, kWait);
}

// Not charging, a package waits; a newer offer takes its place, and the
// newer one is what gets installed.
void TestAethraCloud::newerOfferReplacesTheWaitingPackage()
{
    // The shadow wants what the unit runs: no earlier case's offer comes back.
    mService->offerFirmware(kThing, QStringLiteral("346"), QByteArray());
    goOnline();
    const QByteArray older = package(true, QStringLiteral("older"));
    const QByteArray newer = package(true, QStringLiteral("newer"));
    QVERIFY(older != newer);
    mService->offerFirmware(kThing, QStringLiteral("347"), older);
    QTRY_COMPARE_WITH_TIMEOUT(mCloudPart->firmwarePath(), kPackage, kWait);
    QCOMPARE(mSim->readFile(kPackage), older);
    mService->offerFirmware(kThing, QStringLiteral("348"), newer);
    QTRY_COMPARE_WITH_TIMEOUT(mSim->readFile(kPackage), newer, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(mCloudPart->restHandler()->isFirmwareReady(), kWait);
    QCOMPARE(mUpdates->count(), 0);
    mCloudPart->updateChargeStatus(true);
    QTRY_COMPARE_WITH_TIMEOUT(mUpdates->count(), 1, kWait);
    // The package is read on a worker, then its commands run.
    QTRY_COMPARE_WITH_TIMEOUT(int(mMain->appStatus()), int(DK_TYPES::APP_STATUS_SW_UPDATE_SUCCESS), kWait);
    QVERIFY(QFileInfo(mSim->path(QStringLiteral("/mnt/appdata/newer"))).isDir());
    QVERIFY(!QFileInfo::exists(mSim->path(QStringLiteral("/mnt/appdata/older"))));
}

// A newer offer while the package is checked: neither asked for nor
// downloaded over it; the package handed on is the one installed.
void TestAethraCloud::offerDuringTheInstallLeavesThePackage()
{
    const QByteArray first = package(true, QStringLiteral("first"));
    const QByteArray second = package(true, QStringLiteral("second"));
    goOnline();
    mCloudPart->updateChargeStatus(true);
    // The package's check waits in its first tar run until released.
    mSim->setStandInHook(QStringLiteral("tar"),
                         "while [ ! -f \"$VALD_SIM_ROOT/sim/go\" ]; do sleep 0.1; done\nexec tar \"$@\"\n");
    mService->offerFirmware(kThing, QStringLiteral("347"), first);
    QTRY_COMPARE_WITH_TIMEOUT(mUpdates->count(), 1, kWait);
    // The running update shows as one on every road.
    QTRY_COMPARE_WITH_TIMEOUT(int(mMain->appStatus()), int(DK_TYPES::APP_STATUS_SW_UPDATE_IN_PROGRESS), kWait);

    mService->offerFirmware(kThing, QStringLiteral("348"), second);
    const int reports = mEmptyReports;
    QTRY_VERIFY_WITH_TIMEOUT(mEmptyReports >= reports + 3, kWait);
    QCOMPARE(mService->firmwareRequests().size(), 1);
    QCOMPARE(mSim->readFile(kPackage), first);

    QVERIFY(mSim->writeFile("/sim/go", ""));
    QTRY_COMPARE_WITH_TIMEOUT(int(mMain->appStatus()), int(DK_TYPES::APP_STATUS_SW_UPDATE_SUCCESS), kWait);
    QVERIFY(QFileInfo(mSim->path(QStringLiteral("/mnt/appdata/first"))).isDir());
    QVERIFY(!QFileInfo::exists(mSim->path(QStringLiteral("/mnt/appdata/second"))));
    QCOMPARE(mUpdates->count(), 1);
}

// A signed package left on the disk is never taken up: not after a failed
// download, not for an unsigned offer, which is refused itself.
void TestAethraCloud::packageLeftOnDiskNeverRuns()
{
    const QByteArray left = package(true, QStringLiteral("left"));
    const QByteArray offered = package(true, QStringLiteral("offered"));
    const QByteArray unsigned_ = package(false);
    QVERIFY(mSim->writeFile(kPackage, left));
    goOnline();
    mCloudPart->updateChargeStatus(true);

    // The offer's download fails (beyond the size limit).
    qputenv("VALD_CLOUD_DOWNLOAD_MAX_BYTES", QByteArray::number(offered.size() - 1));
    QSignalSpy downloadFailed(mCloudPart->restHandler(), &RESTHandler::firmwareDownloadFailed);
    mService->offerFirmware(kThing, QStringLiteral("347"), offered);
    QTRY_COMPARE_WITH_TIMEOUT(downloadFailed.count(), 1, kWait);
    qunsetenv("VALD_CLOUD_DOWNLOAD_MAX_BYTES");
    const int reports = mEmptyReports;
    QTRY_VERIFY_WITH_TIMEOUT(mEmptyReports >= reports + 3, kWait);
    QCOMPARE(mUpdates->count(), 0);
    QCOMPARE(mSim->readFile(kPackage), left);

    // An unsigned package: downloaded, tried once and refused.
    QTest::ignoreMessage(QtCriticalMsg, "FW update status error  10");
    QSignalSpy failed(mMain.get(), &DravikMain::sendFWUpdateStatus);
    mService->offerFirmware(kThing, QStringLiteral("348"), unsigned_);
    QTRY_COMPARE_WITH_TIMEOUT(mUpdates->count(), 1, kWait);
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, kWait);
    QCOMPARE(failed.first().first().toBool(), false);
    for (const char *made : { "/mnt/appdata/left", "/mnt/appdata/offered", "/mnt/appdata/done" })
        QVERIFY2(!QFileInfo::exists(mSim->path(QString::fromLatin1(made))), made);
    const int after = mEmptyReports;
    QTRY_VERIFY_WITH_TIMEOUT(mEmptyReports >= after + 3, kWait);
    QCOMPARE(mUpdates->count(), 1);
}

void TestAethraCloud::lostAndRefusedUploadReplies()
{
    qputenv("VALD_CLOUD_REPLY_TIMEOUT_MS", "1000");
    goOnline();
    QSignalSpy requests(mService.get(), &TestCloudService::uploadRequested);
    mService->setUploadMode(TestCloudService::SILENT);
    const QString photo = capture("lost reply");
    const QJsonObject lost = nextUploadRequest(requests);
    // No reply: asked again after the time-out.
    const QJsonObject again = nextUploadRequest(requests);
    QCOMPARE(again.value("actionProps").toObject().value("fileName"), lost.value("actionProps").toObject().value("fileName"));
    QVERIFY(again.value("sessionID") != lost.value("sessionID"));
    // Refused: back into the queue and asked again.
    mService->replyUpload(again, true);
    const QJsonObject third = nextUploadRequest(requests);
    mService->replyUpload(third);
    QTRY_COMPARE_WITH_TIMEOUT(mCloud.stored(storePath(photo)), QByteArray("lost reply"), kWait);
}

void TestAethraCloud::lateUploadReplyChangesNothing()
{
    qputenv("VALD_CLOUD_REPLY_TIMEOUT_MS", "2000");
    goOnline();
    QSignalSpy requests(mService.get(), &TestCloudService::uploadRequested);
    mService->setUploadMode(TestCloudService::SILENT);
    const QString a = capture("photo a");
    const QString b = capture("photo b");
    const QJsonObject forA = nextUploadRequest(requests);
    // A times out and goes behind B; its reply comes only now.
    const QJsonObject forB = nextUploadRequest(requests);
    QCOMPARE(forB.value("actionProps").toObject().value("fileName").toString(), QFileInfo(b).fileName());
    const int puts = mCloud.requests().size();
    mService->replyUpload(forA);
    mService->replyUpload(forB);
    QTRY_COMPARE_WITH_TIMEOUT(mCloud.stored(storePath(b)), QByteArray("photo b"), kWait);
    QVERIFY(mCloud.stored(storePath(a)).isEmpty());
    QCOMPARE(mCloud.requests().size(), puts + 1);
    mService->replyUpload(nextUploadRequest(requests));
    QTRY_COMPARE_WITH_TIMEOUT(mCloud.stored(storePath(a)), QByteArray("photo a"), kWait);
}

void TestAethraCloud::brokerRestart()
{
    goOnline();
    QSignalSpy lost(mCloudPart->mqttClient(), &AethraMQTTClient::connectionLost);
    QVERIFY(mCloud.restartBroker());
    QTRY_VERIFY_WITH_TIMEOUT(mService->isReady(), kWait);
    // The old link counts as up until the unit notices it gone: a capture
    // before that asks over a dead link and waits for its reply's time-out.
    QTRY_VERIFY_WITH_TIMEOUT(!lost.isEmpty(), 3 * kWait);
    // Back by itself while the internet is there: attempts come every 10 s
    // and each TLS handshake can take long on a loaded machine.
    QTRY_VERIFY_WITH_TIMEOUT(mCloudPart->mqttClient()->isConnectedToBroker(), 3 * kWait);
    const QString photo = capture("after the restart");
    QTRY_COMPARE_WITH_TIMEOUT(mCloud.stored(storePath(photo)), QByteArray("after the restart"), kWait);
}

void TestAethraCloud::offlineHandsTheFileBackAndGoneFilesAreDropped()
{
    goOnline();
    mService->setUploadMode(TestCloudService::SILENT);
    QSignalSpy requests(mService.get(), &TestCloudService::uploadRequested);
    const QString a = capture("photo a");
    QVERIFY(!nextUploadRequest(requests).isEmpty());
    // Offline while its address is awaited: the file goes back, first in line.
    mCloudPart->processInternetStatus(false);
    QTRY_COMPARE_WITH_TIMEOUT(mCloudPart->mediaQueue()->queued(), QStringList { a }, kWait);
    const QString b = capture("photo b");
    QCOMPARE(mCloudPart->mediaQueue()->queued(), QStringList({ a, b }));

    // A is removed from the unit meanwhile: dropped, B goes on.
    QVERIFY(QFile::remove(mSim->path(a)));
    mService->setUploadMode(TestCloudService::ANSWER);
    mCloudPart->processInternetStatus(true);
    QTRY_COMPARE_WITH_TIMEOUT(mCloud.stored(storePath(b)), QByteArray("photo b"), kWait);
    QVERIFY(mCloudPart->mediaQueue()->queued().isEmpty());
    int forA = 0;
    for (const QVariantList &args : qAsConst(requests))
        forA += args.first().toJsonObject().value("actionProps").toObject().value("fileName") == QFileInfo(a).fileName();
    QCOMPARE(forA, 1);
}

void TestAethraCloud::onlyStorageMediaIsQueued()
{
    // Before registration a capture is not queued at all.
    const QString early = capture("taken before registration");
    QVERIFY(mCloudPart->mediaQueue()->queued().isEmpty());
    goOnline();
    mService->setUploadMode(TestCloudService::SILENT);
    QVERIFY(mSim->writeFile("/mnt/appdata/secret.db", "x"));
    for (const QString &outside : { QStringLiteral("/mnt/appdata/secret.db"),
                                    QStringLiteral("/mnt/mmc/DCIM/../../appdata/secret.db"), QStringLiteral("relative.jpg") })
        mCloudPart->processMediaCaptured(outside);
    QVERIFY(mCloudPart->mediaQueue()->queued().isEmpty());
    mService->setUploadMode(TestCloudService::ANSWER);
    const QString photo = capture("taken once online");
    QTRY_COMPARE_WITH_TIMEOUT(mCloud.stored(storePath(photo)), QByteArray("taken once online"), kWait);
    QVERIFY(mCloud.stored(storePath(early)).isEmpty());
    QVERIFY(QFileInfo::exists(mSim->path("/mnt/appdata/secret.db")));
}

// A recording leaves the unit with its thumbnail, or the gallery keeps a
// tile of a recording that is not there.
void TestAethraCloud::uploadedRecordingTakesItsThumbnail()
{
    goOnline();
    const QString video = QStringLiteral("/mnt/mmc/DCIM/100VALDC/DCF_0009.avi");
    const QString thumbnail = QStringLiteral("/mnt/mmc/DCIM/100VALDC/DCF_0009.thumb");
    const QString otherThumbnail = QStringLiteral("/mnt/mmc/DCIM/100VALDC/DCF_0008.thumb");
    QVERIFY(mSim->writeFile(video, "recording"));
    QVERIFY(mSim->writeFile(thumbnail, "its thumbnail"));
    QVERIFY(mSim->writeFile(otherThumbnail, "another recording's thumbnail"));
    mCloudPart->processMediaCaptured(video);
    QTRY_COMPARE_WITH_TIMEOUT(mCloud.stored(storePath(video)), QByteArray("recording"), kWait);
    QVERIFY(QFileInfo::exists(mSim->path(thumbnail)));
    const QString photo = capture("photo after the recording");
    QTRY_COMPARE_WITH_TIMEOUT(mCloud.stored(storePath(photo)), QByteArray("photo after the recording"), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(mSim->path(video)), kWait);
    QVERIFY(!QFileInfo::exists(mSim->path(thumbnail)));
    QVERIFY(QFileInfo::exists(mSim->path(otherThumbnail)));
    QVERIFY(QFileInfo::exists(mSim->path(photo)));
}

// A store that fails is an error answer: the unit keeps its copy and sends
// it again, and deletes it only once the cloud has it.
void TestAethraCloud::failedStoreKeepsTheFile()
{
    goOnline();
    const int earlier = mCloud.requests().size();
    int failures = 1;
    mCloud.setStore([&failures](const QByteArray &, const QByteArray &) { return failures-- <= 0; });
    const QString a = capture("photo a");
    const QString b = capture("photo b");
    QTRY_COMPARE_WITH_TIMEOUT(mCloud.stored(storePath(b)), QByteArray("photo b"), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(mCloud.stored(storePath(a)), QByteArray("photo a"), kWait);
    // A's store failed once, B's and A's second went through.
    QCOMPARE(failures, -2);
    // B, up first, went once A was up at last; A stays until the next one is.
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(mSim->path(b)), kWait);
    QVERIFY(QFileInfo::exists(mSim->path(a)));
    int putsOfA = 0;
    const QList<TestCloud::tRequest> requests = mCloud.requests().mid(earlier);
    for (const TestCloud::tRequest &request : requests)
        putsOfA += request.method == "PUT" && request.path.startsWith(storePath(a).toUtf8());
    QCOMPARE(putsOfA, 2);
}

// An uploaded photo is deleted from the unit once the next file (here a
// recording of the card) is up; the next photo must not take its number, or
// its upload lands on the first one's name in the cloud and the first is lost.
void TestAethraCloud::uploadedPhotoKeepsItsNumber()
{
    goOnline();
    const QString first = capture("first photo");
    QCOMPARE(QFileInfo(first).fileName(), QStringLiteral("DCF_0001.jpg"));
    QTRY_COMPARE_WITH_TIMEOUT(mCloud.stored(storePath(first)), QByteArray("first photo"), kWait);
    const QString recording = QStringLiteral("/mnt/sdcard/DCIM/100VALDC/DCF_0007.avi");
    QVERIFY(mSim->writeFile(recording, "recording"));
    mCloudPart->processMediaCaptured(recording);
    QTRY_COMPARE_WITH_TIMEOUT(mCloud.stored(storePath(recording)), QByteArray("recording"), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(mSim->path(first)), kWait);

    const QString second = capture("second photo");
    QVERIFY(QFileInfo(second).fileName() != QFileInfo(first).fileName());
    QTRY_COMPARE_WITH_TIMEOUT(mCloud.stored(storePath(second)), QByteArray("second photo"), kWait);
    QCOMPARE(mCloud.stored(storePath(first)), QByteArray("first photo"));
}

QTEST_GUILESS_MAIN(TestAethraCloud)
#include "tst_aethracloud.moc"
