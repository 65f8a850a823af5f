#include "../cloud/UpdateTestSupport.h"
#include "DBusHandler.h"
#include "Fyldex.h"
#include "HMIHandler.h"
#include "HandlerFixture.h"
#include "SimBoard.h"
#include "TestBus.h"
#include "TransferFile.h"
#include "atmelController.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QSemaphore>
#include <QtTest>

#include <memory>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace VALD_MQTT;

namespace {

QByteArray sha256(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

}

// The file-system and file-transfer requests of the device API: what a
// client learns about the cards, fetches from them and pushes onto them.
class TestMqttFiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fileSystemRequests();
    void downloadSendsTheWholeFile();
    void uploadArrivesByteForByte();
    void requestsAreAnsweredWhileAnUploadIsWritten();
    void transferRequestsWaitForTheUploadBeingWritten();
    void refusedUploadLeavesTheOthersWhole();
    void requestsWaitingForTheWriterAreBounded();
    void requestsSentWhileTheUnitIsHeldAreAllAnswered();
    void wrongChecksumLeavesTheCardAsItWas();
    void namesThatAreNotPlainAreRefused_data();
    void namesThatAreNotPlainAreRefused();
    void namesTooLongForTheCardAreRefused_data();
    void namesTooLongForTheCardAreRefused();
    void uploadFromAnotherHandleIsRefused();
    void unwritableUploadReportsFailure();
    void linkInTheTemporaryPlaceIsNeverFollowed();
    void updateInstallsOnlyAVerifiedUpload();
    void deleteOnlyReachesTheUserInterface();
    void discardRemovesOnlyWhatTheTransferWrote();
    void secondUpdateRequestLeavesTheRunningUpdate();
    void transferDuringAnUpdateIsRefused_data();
    void transferDuringAnUpdateIsRefused();
    void uploadWrittenIntoAnUpdateIsRefused();
    void otherRoadsFailureLeavesTheTransfer_data();
    void otherRoadsFailureLeavesTheTransfer();
    void ownFailedUpdateRemovesItsPackage_data();
    void ownFailedUpdateRemovesItsPackage();
    void discardLeavesAUsersFileAtTheName_data();
    void discardLeavesAUsersFileAtTheName();
    void uploadReplacedWhileWrittenIsNotPlaced();
    void packageOfAnUpdateFailedUnreadGoes_data();
    void packageOfAnUpdateFailedUnreadGoes();
    void updateReadsOnlyTheVerifiedUpload_data();
    void updateReadsOnlyTheVerifiedUpload();

private:
    // start, create and upload of one file on the SD card under one handle.
    QStringList transfer(const QString &name, const QByteArray &bytes, const QByteArray &checksum,
                         const QString &handle = QStringLiteral("h3"));
    bool uploadWithMosquittoPub(const QString &topic, const QString &file);
    // The writer waits before each upload until the test lets one go.
    std::shared_ptr<QSemaphore> holdWriter();
    // The button board reports 75 %: the update machine's battery check passes.
    void setGoodBattery();
    QString card(const QString &name) const { return mFx.sim().path(QStringLiteral("/mnt/sdcard/") + name); }
    // What a user's copy onto the card does to a name: "renamed over" (a file
    // renamed onto it), "made again" (the file deleted and a new one made,
    // which may get the freed inode), or nothing ("as written").
    void putUsersFileAt(const QString &path, const QString &how);
    // A user's write into the existing file, which keeps its inode: "copied
    // onto" (cp onto the name), "written over" (the shell's >), "saved in
    // place" (an editor writing over the old bytes, then cutting the rest).
    void writeInto(const QString &path, const QByteArray &content, const QString &how);
    QStringList cardEntries() const;
    // The update machine and, as DravikMain wires them, the update road.
    OtaUpdateHandler *wireUpdateRoad();
    // The update's worker waits before it reads the package until the test lets it go.
    std::shared_ptr<QSemaphore> holdUpdate();
    // A package with these commands, signed with the unit's key or not.
    QByteArray package(const QByteArray &commands, bool sign = true);

    QTemporaryDir mKeyDir;
    UpdateTest::tKeys mKeys;
    TestBus mBus;
    TestBroker mBroker;
    mutable HandlerFixture mFx;
};

void TestMqttFiles::initTestCase()
{
    mKeys = UpdateTest::makeKeys(mKeyDir.path(), QStringLiteral("unit"));
    QVERIFY(!mKeys.publicKey.isEmpty());
    QVERIFY(mBus.start());
    QVERIFY(mBroker.startAuthenticated());
    mBroker.exportSettings();
}

void TestMqttFiles::init()
{
    QVERIFY(mFx.start(mBroker));
    Fyldex::init(QStringLiteral("VALDC"), QStringLiteral("/mnt/mmc/DCIM/"), QStringLiteral("mmcblk1p7"),
                 QStringLiteral("/mnt/sdcard/DCIM/"), QStringLiteral("mmcblk0p1"), QString(), QString());
    QVERIFY(mFx.sim().writeFile(QStringLiteral("/proc/partitions"), "179 1 7761920 mmcblk0p1\n179 9 65536 mmcblk1p7\n"));
}

void TestMqttFiles::cleanup()
{
    mFx.stop();
}

QStringList TestMqttFiles::cardEntries() const
{
    return QDir(mFx.sim().path(QStringLiteral("/mnt/sdcard"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

QStringList TestMqttFiles::transfer(const QString &name, const QByteArray &bytes, const QByteArray &checksum,
                                    const QString &handle)
{
    QStringList seen;
    seen << mFx.request("device/upgrade/request/start", checksum) << mFx.signalsSeen;
    seen << mFx.request("files/files/sd/request/create/" + handle, name.toUtf8()) << mFx.signalsSeen;
    seen << mFx.request("files/files/sd/request/upload/" + handle, bytes) << mFx.signalsSeen;
    return seen;
}

bool TestMqttFiles::uploadWithMosquittoPub(const QString &topic, const QString &file)
{
    mFx.client().clear();
    mFx.signalsSeen.clear();
    const int status = QProcess::execute(
            QStringLiteral("mosquitto_pub"),
            { "-h", "127.0.0.1", "-p", QString::number(mBroker.port()), "-u", TestBroker::CLIENT_USER, "-P",
              QString::fromUtf8(mBroker.password(TestBroker::CLIENT_USER)), "-t", topic, "-f", file });
    return status == 0 && mFx.settle();
}

std::shared_ptr<QSemaphore> TestMqttFiles::holdWriter()
{
    auto release = std::make_shared<QSemaphore>();
    mFx.api().setWriterHold([release] { release->acquire(); });
    return release;
}

OtaUpdateHandler *TestMqttFiles::wireUpdateRoad()
{
    OtaUpdateHandler *ota = mFx.wireUpdateMachine();
    QObject::connect(&mFx.api(), SIGNAL(updateLinuxFW(QString)), &mFx.main(), SLOT(updateLinuxFW(QString)));
    return ota;
}

std::shared_ptr<QSemaphore> TestMqttFiles::holdUpdate()
{
    auto release = std::make_shared<QSemaphore>();
    mFx.main().setUpdateHold([release] { release->acquire(); });
    return release;
}

QByteArray TestMqttFiles::package(const QByteArray &commands, bool sign)
{
    QTemporaryDir stage;
    if (!UpdateTest::installKey(mFx.sim(), mKeys))
        return QByteArray();
    return UpdateTest::readFile(UpdateTest::makePackage(stage.filePath(QStringLiteral("p")), { { "app", "new app" } },
                                                        commands, sign ? mKeys.privateKey : QString()));
}

void TestMqttFiles::setGoodBattery()
{
    QVERIFY(SimBoard::setExtBattery(850));
    atmelController *link = mFx.main().hmiHandler()->mAtmelController;
    QVERIFY(link->setCalData(mFx.main().calibration()));
    link->setPollPeriods(0, 2);
    link->start();
    QTRY_COMPARE_WITH_TIMEOUT(link->lastReportedPercentage(), 75, 10000);
}

void TestMqttFiles::fileSystemRequests()
{
    mFx.sim().setStandInOutput(QStringLiteral("df"),
                               "Filesystem 1K-blocks Used Available Use% Mounted on\n"
                               "/dev/mmcblk0p1 4000 1000 3000 25% /mnt/sdcard\n");
    QVERIFY(mFx.sim().writeFile(QStringLiteral("/mnt/sdcard/DCIM/100VALDC/DCF_0001.jpg"), "jpeg"));

    QCOMPARE(mFx.request("files/filesystem/sd/request/getStatus/h1"), QStringList { "files/filesystem/sd/update/status/h1=ready" });
    const QByteArray size = "0x" + QByteArray::number(Fyldex::getRemainingBytes(VALD_FILE_HANDLER::SD_CARD), 16);
    QVERIFY(size != "0x0");
    QCOMPARE(mFx.request("files/filesystem/sd/request/getSize/h1"),
             QStringList { "files/filesystem/sd/update/size/h1=" + QString::fromLatin1(size) });
    QCOMPARE(mFx.request("files/filesystem/sd/request/getPct/h1"), QStringList { "files/filesystem/sd/update/size/h1=75" });

    const QStringList list = mFx.request("files/filesystem/sd/request/getFileList/h1");
    QCOMPARE(list.size(), 1);
    QVERIFY(list.first().startsWith("files/filesystem/sd/update/fileList/h1="));
    const QJsonArray files = QJsonDocument::fromJson(list.first().mid(list.first().indexOf('=') + 1).toUtf8()).array();
    QCOMPARE(files.size(), 1);
    QCOMPARE(files.at(0).toObject().value("filename").toString(), QStringLiteral("100VALDC/DCF_0001.jpg"));

    QCOMPARE(mFx.request("files/filesystem/sd/request/format/h1"), QStringList { "error:invalid topic" });
    // No location for USB storage on this unit: the dispatch answers, no status goes out.
    QCOMPARE(mFx.request("files/filesystem/usb/request/getStatus/h1"), QStringList { "error:card not supported" });
}

void TestMqttFiles::downloadSendsTheWholeFile()
{
    QByteArray photo(300000, '\0');
    for (int i = 0; i < photo.size(); ++i)
        photo[i] = static_cast<char>(i * 7);
    QVERIFY(mFx.sim().writeFile(QStringLiteral("/mnt/sdcard/DCIM/100VALDC/DCF_0001.jpg"), "first"));
    QVERIFY(mFx.sim().writeFile(QStringLiteral("/mnt/sdcard/DCIM/101VALDC/DCF_0042.jpg"), photo));

    mFx.client().clear();
    QVERIFY(mFx.client().publish("files/files/sd/request/get/h2", "DCF_0042.jpg"));
    QVERIFY(mFx.client().waitFor("files/files/sd/update/file/h2"));
    QCOMPARE(mFx.client().messagesOn("files/files/sd/update/file/h2").first().second, photo);

    QCOMPARE(mFx.request("files/files/sd/request/get/h2", "DCF_0099.jpg"), QStringList { "error:file not found" });
    // One message carries the whole file: a file beyond the message limit
    // is not read into memory.
    qputenv("VALD_MQTT_MAX_MESSAGE_BYTES", QByteArray::number(photo.size() - 1));
    QCOMPARE(mFx.request("files/files/sd/request/get/h2", "DCF_0042.jpg"), QStringList { "error:file not found" });
    qunsetenv("VALD_MQTT_MAX_MESSAGE_BYTES");
    QCOMPARE(mFx.request("files/files/sd/request/get/h2", "../DCF_0001.jpg"), QStringList { "error:invalid payload" });
}

void TestMqttFiles::uploadArrivesByteForByte()
{
    QByteArray package(1 << 20, '\0');
    for (int i = 0; i < package.size(); ++i)
        package[i] = static_cast<char>((i * 31) ^ (i >> 8));
    QTemporaryDir dir;
    QFile source(dir.filePath("update.tar"));
    QVERIFY(source.open(QIODevice::WriteOnly) && source.write(package) == package.size());
    source.close();

    QCOMPARE(mFx.request("device/upgrade/request/start", sha256(package)), QStringList());
    QCOMPARE(mFx.request("files/files/sd/request/create/h3", "update.tar"), QStringList());
    QCOMPARE(mFx.signalsSeen, QStringList { "updateUpgradeEvent(10)" });
    // The target is only there once a verified upload put it there.
    QVERIFY(!QFile::exists(card("update.tar")));
    QVERIFY(uploadWithMosquittoPub("files/files/sd/request/upload/h3", source.fileName()));
    QCOMPARE(mFx.published(), QStringList());
    QCOMPARE(mFx.signalsSeen, QStringList { "updateUpgradeEvent(12)" });
    QCOMPARE(mFx.sim().readFile("/mnt/sdcard/update.tar"), package);
    QCOMPARE(cardEntries(), QStringList { "update.tar" });
}

// A large upload is written and checked while the unit goes on answering:
// an LED request sent right behind it is answered before the upload's end.
void TestMqttFiles::requestsAreAnsweredWhileAnUploadIsWritten()
{
    QByteArray package(48 << 20, '\0');
    for (int i = 0; i < package.size(); i += 512)
        package[i] = static_cast<char>(i >> 9);
    QCOMPARE(mFx.request("device/upgrade/request/start", sha256(package)), QStringList());
    QCOMPARE(mFx.request("files/files/sd/request/create/h3", "big.tar"), QStringList());

    QStringList order;
    QObject::connect(&mFx.client().client(), &ValdMqttClient::received, this, [&order](const QString &topic) {
        if (topic == QLatin1String("imager/LED/update/status"))
            order << QStringLiteral("LED answered");
    });
    QObject::connect(&mFx.api(), &MQTTHandler::updateUpgradeEvent, this,
                     [&order](DK_TYPES::eAppStatus e) { order << QStringLiteral("upload %1").arg(e); });
    QVERIFY(mFx.client().publish("files/files/sd/request/upload/h3", package));
    QVERIFY(mFx.client().publish("imager/LED/request/get", QByteArray()));
    QTRY_COMPARE_WITH_TIMEOUT(order.size(), 2, 60000);
    QCOMPARE(order, (QStringList { "LED answered", "upload 12" }));
    QCOMPARE(mFx.sim().readFile("/mnt/sdcard/big.tar"), package);
}

// Transfer requests that come while an upload is written are taken in
// their order once it is: the update after the upload finds it verified.
void TestMqttFiles::transferRequestsWaitForTheUploadBeingWritten()
{
    QByteArray package(16 << 20, 'u');
    mFx.api().setInstallGate([] { return true; });
    QCOMPARE(mFx.request("device/upgrade/request/start", sha256(package)), QStringList());
    QCOMPARE(mFx.request("files/files/sd/request/create/h3", "queued.tar"), QStringList());
    mFx.signalsSeen.clear();
    QVERIFY(mFx.client().publish("files/files/sd/request/upload/h3", package));
    QVERIFY(mFx.client().publish("files/files/sd/request/update/h3", "queued.tar"));
    QVERIFY(mFx.settle());
    QCOMPARE(mFx.signalsSeen, (QStringList { "updateUpgradeEvent(12)", "updateUpgradeEvent(3)",
                                             "updateLinuxFW(/mnt/sdcard/queued.tar)" }));
    QCOMPARE(mFx.sim().readFile("/mnt/sdcard/queued.tar"), package);
}

// One upload is written (its writer held), a second waits behind it: a
// third is refused on its own. Both others arrive whole and the update
// machine, still following the transfer, lets the last one be installed.
void TestMqttFiles::refusedUploadLeavesTheOthersWhole()
{
    setGoodBattery();
    OtaUpdateHandler *ota = mFx.wireUpdateMachine();
    const std::shared_ptr<QSemaphore> release = holdWriter();
    auto letGo = qScopeGuard([release] { release->release(100); });
    const QByteArray first = "the first package";
    const QByteArray second = "the second package";
    QCOMPARE(mFx.request("device/upgrade/request/start", sha256(first)), QStringList());
    QCOMPARE(mFx.request("files/files/sd/request/create/h3", "a.tar"), QStringList());
    QCOMPARE(ota->state(), OtaUpdateHandler::STATE_DOWNLOADING);

    mFx.client().clear();
    mFx.signalsSeen.clear();
    QVERIFY(mFx.client().publish("files/files/sd/request/upload/h3", first));
    QVERIFY(mFx.client().publish("device/upgrade/request/start", sha256(second)));
    QVERIFY(mFx.client().publish("files/files/sd/request/upload/h3", second));
    QVERIFY(mFx.markerAnswered());
    QVERIFY(mFx.api().isWritingUpload());
    QVERIFY(mFx.published().isEmpty());
    QVERIFY(QFile::exists(TransferFile::tempPath(card("a.tar"))));

    QVERIFY(mFx.client().publish("files/files/sd/request/upload/h3", "a third"));
    QVERIFY(mFx.markerAnswered());
    QCOMPARE(mFx.published(), QStringList { "error:invalid handle" });
    QCOMPARE(mFx.signalsSeen, QStringList());
    QVERIFY(QFile::exists(TransferFile::tempPath(card("a.tar"))));
    QCOMPARE(ota->state(), OtaUpdateHandler::STATE_DOWNLOADING);

    release->release();
    QTRY_COMPARE_WITH_TIMEOUT(mFx.signalsSeen.size(), 2, MqttTestClient::WAIT_MSEC);
    QCOMPARE(mFx.signalsSeen, (QStringList { "updateUpgradeEvent(12)", "updateUpgradeEvent(7)" }));
    QCOMPARE(mFx.sim().readFile("/mnt/sdcard/a.tar"), first);
    release->release();
    QVERIFY(mFx.settle());
    QCOMPARE(mFx.signalsSeen, (QStringList { "updateUpgradeEvent(12)", "updateUpgradeEvent(7)",
                                             "updateUpgradeEvent(12)" }));
    QCOMPARE(mFx.published(), QStringList { "error:invalid handle" });
    QCOMPARE(mFx.sim().readFile("/mnt/sdcard/a.tar"), second);
    QCOMPARE(cardEntries(), QStringList { "a.tar" });

    QCOMPARE(ota->state(), OtaUpdateHandler::STATE_DOWNLOADING);
    QCOMPARE(mFx.request("files/files/sd/request/update/h3", "a.tar"), QStringList());
    QCOMPARE(mFx.signalsSeen, (QStringList { "updateUpgradeEvent(3)", "updateLinuxFW(/mnt/sdcard/a.tar)" }));
}

// What waits behind the upload being written is bounded in count and in
// the bytes the payloads hold; past a bound a request is refused with a
// device error and the others go on.
void TestMqttFiles::requestsWaitingForTheWriterAreBounded()
{
    const std::shared_ptr<QSemaphore> release = holdWriter();
    auto letGo = qScopeGuard([release] { release->release(100); });
    const QByteArray bytes = "package";
    QCOMPARE(mFx.request("device/upgrade/request/start", sha256(bytes)), QStringList());
    QCOMPARE(mFx.request("files/files/sd/request/create/h3", "a.tar"), QStringList());
    QVERIFY(mFx.client().publish("files/files/sd/request/upload/h3", bytes));
    QVERIFY(mFx.markerAnswered());
    QVERIFY(mFx.api().isWritingUpload());

    mFx.client().clear();
    for (int i = 0; i < MQTTHandler::MAX_WAITING_REQUESTS; ++i)
        QVERIFY(mFx.client().publish("files/files/sd/request/get/h9", "none.jpg"));
    QVERIFY(mFx.markerAnswered());
    QVERIFY(mFx.published().isEmpty());
    QVERIFY(mFx.client().publish("files/files/sd/request/get/h9", "none.jpg"));
    QVERIFY(mFx.markerAnswered());
    QCOMPARE(mFx.published(), QStringList { "error:invalid handle" });
    release->release();
    QVERIFY(mFx.settle());
    QCOMPARE(mFx.published().count("error:file not found"), MQTTHandler::MAX_WAITING_REQUESTS);
    QCOMPARE(mFx.published().count("error:invalid handle"), 1);
    QCOMPARE(mFx.sim().readFile("/mnt/sdcard/a.tar"), bytes);

    // Bytes: a waiting upload and a name together beyond one message.
    const int limit = 4096;
    qputenv("VALD_MQTT_MAX_MESSAGE_BYTES", QByteArray::number(limit));
    auto unset = qScopeGuard([] { qunsetenv("VALD_MQTT_MAX_MESSAGE_BYTES"); });
    const QByteArray waiting(limit - 100, 'w');
    QCOMPARE(mFx.request("device/upgrade/request/start", sha256(waiting)), QStringList());
    mFx.signalsSeen.clear();
    QVERIFY(mFx.client().publish("files/files/sd/request/upload/h3", bytes));
    QVERIFY(mFx.client().publish("files/files/sd/request/upload/h3", waiting));
    QVERIFY(mFx.markerAnswered());
    QVERIFY(mFx.api().isWritingUpload());
    mFx.client().clear();
    QVERIFY(mFx.client().publish("files/files/sd/request/get/h9", QByteArray(200, 'n')));
    QVERIFY(mFx.markerAnswered());
    QCOMPARE(mFx.published(), QStringList { "error:invalid handle" });
    QVERIFY(mFx.client().publish("files/files/sd/request/get/h9", "none.jpg"));
    QVERIFY(mFx.markerAnswered());
    QCOMPARE(mFx.published(), QStringList { "error:invalid handle" });
    release->release(2);
    QVERIFY(mFx.settle());
    QCOMPARE(mFx.published(), (QStringList { "error:invalid handle", "error:file not found" }));
    // The first upload no longer matched the new checksum; the waiting one did.
    QCOMPARE(mFx.signalsSeen, (QStringList { "updateUpgradeEvent(11)", "updateUpgradeEvent(12)" }));
    QCOMPARE(mFx.sim().readFile("/mnt/sdcard/a.tar"), waiting);
}

// Requests pile up at the broker while the unit's thread is held (its
// subscriptions are QoS 0, which the broker queues without a limit of
// count); once it runs again every one is answered.
void TestMqttFiles::requestsSentWhileTheUnitIsHeldAreAllAnswered()
{
    const int count = 3000;
    const QString answer = QStringLiteral("files/filesystem/sd/update/status/h9");
    mFx.client().clear();
    QProcess pub;
    pub.start(QStringLiteral("mosquitto_pub"),
              { "-h", "127.0.0.1", "-p", QString::number(mBroker.port()), "-u", TestBroker::CLIENT_USER, "-P",
                QString::fromUtf8(mBroker.password(TestBroker::CLIENT_USER)), "-t",
                "files/filesystem/sd/request/getStatus/h9", "-l" });
    QVERIFY(pub.waitForStarted());
    pub.write(QByteArray("x\n").repeated(count));
    pub.closeWriteChannel();
    // Blocks this thread, the unit's: nothing is read meanwhile.
    QVERIFY(pub.waitForFinished(60000));
    QCOMPARE(pub.exitCode(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(mFx.client().messagesOn(answer).size(), count, 120000);
    QVERIFY(mFx.settle());
    QCOMPARE(mFx.client().messagesOn(answer).size(), count);
    QCOMPARE(mFx.client().messagesOn(mFx.ERRORS).size(), 0);
}

void TestMqttFiles::wrongChecksumLeavesTheCardAsItWas()
{
    const QByteArray old = "the old content, longer than the new one";
    QVERIFY(mFx.sim().writeFile("/mnt/sdcard/keep.tar", old));
    const QByteArray bytes = "new bytes";

    QCOMPARE(transfer("keep.tar", bytes, sha256("other bytes")),
             QStringList({ "updateUpgradeEvent(7)", "updateUpgradeEvent(10)", "updateUpgradeEvent(11)" }));
    QCOMPARE(mFx.sim().readFile("/mnt/sdcard/keep.tar"), old);
    QCOMPARE(cardEntries(), QStringList { "keep.tar" });

    // The same handle may send the right bytes again.
    QCOMPARE(mFx.request("device/upgrade/request/start", sha256(bytes)), QStringList());
    QCOMPARE(mFx.request("files/files/sd/request/upload/h3", "wrong"), QStringList());
    QCOMPARE(mFx.signalsSeen, QStringList { "updateUpgradeEvent(11)" });
    QCOMPARE(mFx.request("files/files/sd/request/upload/h3", bytes), QStringList());
    QCOMPARE(mFx.signalsSeen, QStringList { "updateUpgradeEvent(12)" });
    QCOMPARE(mFx.sim().readFile("/mnt/sdcard/keep.tar"), bytes);
}

void TestMqttFiles::namesThatAreNotPlainAreRefused_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("parent") << QByteArray("../outside.tar");
    QTest::newRow("dot dot") << QByteArray("..");
    QTest::newRow("absolute") << QByteArray("/mnt/appdata/outside.tar");
    QTest::newRow("sub-folder") << QByteArray("DCIM/outside.tar");
    QTest::newRow("control character") << QByteArray("out\x01side.tar");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("empty before NUL") << QByteArray("\0name", 5);
    // The unit's own hidden form: it would go as a leftover at the next start.
    QTest::newRow("the unit's transfer form") << QByteArray(".notes.vald-part");
}

void TestMqttFiles::namesThatAreNotPlainAreRefused()
{
    QFETCH(QByteArray, name);
    const QByteArray bytes = "payload";
    QCOMPARE(mFx.request("device/upgrade/request/start", sha256(bytes)), QStringList());
    QCOMPARE(mFx.request("files/files/sd/request/create/h4", name), QStringList { "error:invalid payload" });
    QCOMPARE(mFx.signalsSeen, QStringList { "updateUpgradeEvent(11)" });
    // The transfer was forgotten: an upload under its handle goes nowhere.
    QCOMPARE(mFx.request("files/files/sd/request/upload/h4", bytes), QStringList { "error:invalid handle" });
    QCOMPARE(mFx.request("files/files/sd/request/update/h4", name), QStringList { "error:invalid handle" });
    QCOMPARE(mFx.signalsSeen, QStringList { "updateUpgradeEvent(5)" });
    QCOMPARE(mFx.request("files/files/sd/request/delete/h4", name), QStringList { "error:invalid payload" });
    QCOMPARE(mFx.request("files/files/sd/request/get/h4", name), QStringList { "error:invalid payload" });
    QVERIFY(mFx.signalsSeen.isEmpty());

    QVERIFY(cardEntries().isEmpty());
    QVERIFY(!QFile::exists(mFx.sim().path("/mnt/outside.tar")));
    QVERIFY(!QFile::exists(mFx.sim().path("/mnt/appdata/outside.tar")));
}

void TestMqttFiles::namesTooLongForTheCardAreRefused_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("taken");
    QTest::newRow("300 characters") << 300 << false;
    QTest::newRow("255: the upload's own name would be longer") << 255 << false;
    QTest::newRow("250: the upload's own name would be longer") << 250 << false;
    QTest::newRow("249: the upload's own name would be longer") << 249 << false;
    QTest::newRow("245: the upload's own name would be longer") << 245 << false;
    QTest::newRow("244: both fit") << 244 << true;
}

// A name the card cannot hold, or cannot hold while the upload is written
// under its longer name, is refused at the create with a device error.
void TestMqttFiles::namesTooLongForTheCardAreRefused()
{
    QFETCH(int, length);
    QFETCH(bool, taken);
    const QByteArray name = QByteArray(length - 4, 'n') + ".tar";
    const QByteArray bytes = "payload";
    QCOMPARE(mFx.request("device/upgrade/request/start", sha256(bytes)), QStringList());
    QCOMPARE(mFx.request("files/files/sd/request/create/h4", name),
             taken ? QStringList() : QStringList { "error:invalid payload" });
    QCOMPARE(mFx.signalsSeen, QStringList { taken ? "updateUpgradeEvent(10)" : "updateUpgradeEvent(11)" });
    QCOMPARE(mFx.request("files/files/sd/request/upload/h4", bytes),
             taken ? QStringList() : QStringList { "error:invalid handle" });
    QCOMPARE(cardEntries(), taken ? QStringList { QString::fromLatin1(name) } : QStringList());
}

void TestMqttFiles::uploadFromAnotherHandleIsRefused()
{
    const QByteArray bytes = "payload";
    QCOMPARE(mFx.request("device/upgrade/request/start", sha256(bytes)), QStringList());
    QCOMPARE(mFx.request("files/files/sd/request/create/h5", "a.tar"), QStringList());
    QCOMPARE(mFx.request("files/files/sd/request/upload/other", bytes), QStringList { "error:invalid handle" });
    QCOMPARE(mFx.signalsSeen, QStringList { "updateUpgradeEvent(11)" });
    // The transfer is forgotten, also for its own handle.
    QCOMPARE(mFx.request("files/files/sd/request/upload/h5", bytes), QStringList { "error:invalid handle" });
    QVERIFY(cardEntries().isEmpty());
}

void TestMqttFiles::unwritableUploadReportsFailure()
{
    const QByteArray bytes = "payload";
    QCOMPARE(mFx.request("device/upgrade/request/start", sha256(bytes)), QStringList());
    QCOMPARE(mFx.request("files/files/sd/request/create/h6", "a.tar"), QStringList());
    // Something that is not a file takes the upload's place between the create and the upload.
    QVERIFY(QDir().mkpath(TransferFile::tempPath(card("a.tar"))));
    QCOMPARE(mFx.request("files/files/sd/request/upload/h6", bytes), QStringList());
    QCOMPARE(mFx.signalsSeen, QStringList { "updateUpgradeEvent(11)" });
    QVERIFY(!QFile::exists(card("a.tar")));
}

// A link planted where the upload is written first, before the create or
// between create and upload: the file it points at stays as it was, the
// upload lands in a new owner-only file.
void TestMqttFiles::linkInTheTemporaryPlaceIsNeverFollowed()
{
    const QByteArray victim = "root's own file";
    QVERIFY(mFx.sim().writeFile("/mnt/appdata/victim.conf", victim));
    const QString target = mFx.sim().path("/mnt/appdata/victim.conf");
    const QByteArray bytes = "payload of the upload";
    QVERIFY(QFile::link(target, TransferFile::tempPath(card("b.tar"))));
    QCOMPARE(mFx.request("device/upgrade/request/start", sha256(bytes)), QStringList());
    QCOMPARE(mFx.request("files/files/sd/request/create/h8", "b.tar"), QStringList());
    QCOMPARE(mFx.signalsSeen, QStringList { "updateUpgradeEvent(10)" });
    QCOMPARE(mFx.sim().readFile("/mnt/appdata/victim.conf"), victim);

    QVERIFY(QFile::link(target, TransferFile::tempPath(card("b.tar"))));
    QCOMPARE(mFx.request("files/files/sd/request/upload/h8", bytes), QStringList());
    QCOMPARE(mFx.signalsSeen, QStringList { "updateUpgradeEvent(12)" });
    QCOMPARE(mFx.sim().readFile("/mnt/appdata/victim.conf"), victim);
    QCOMPARE(mFx.sim().readFile("/mnt/sdcard/b.tar"), bytes);
    const QFileInfo written(card("b.tar"));
    QVERIFY(!written.isSymLink());
    QCOMPARE(int(written.permissions() & 0x0077), 0);
    QCOMPARE(cardEntries(), QStringList { "b.tar" });
}

void TestMqttFiles::updateInstallsOnlyAVerifiedUpload()
{
    const QByteArray bytes = "package";
    bool allowed = true;
    mFx.api().setInstallGate([&allowed] { return allowed; });

    // Created, never uploaded: nothing verified.
    QCOMPARE(mFx.request("device/upgrade/request/start", sha256(bytes)), QStringList());
    QCOMPARE(mFx.request("files/files/sd/request/create/h7", "u.tar"), QStringList());
    QCOMPARE(mFx.request("files/files/sd/request/update/h7", "u.tar"), QStringList { "error:invalid handle" });
    QCOMPARE(mFx.signalsSeen, QStringList { "updateUpgradeEvent(5)" });

    // Verified, but asked for under another handle: refused, and the transfer is forgotten.
    transfer("u.tar", bytes, sha256(bytes), "h7");
    QCOMPARE(mFx.request("files/files/sd/request/update/h8", "u.tar"), QStringList { "error:invalid handle" });
    QCOMPARE(mFx.signalsSeen, QStringList { "updateUpgradeEvent(5)" });
    QCOMPARE(mFx.request("files/files/sd/request/update/h7", "u.tar"), QStringList { "error:invalid handle" });

    // Verified, but the update machine does not allow it (no good battery check).
    transfer("u.tar", bytes, sha256(bytes), "h7");
    allowed = false;
    QCOMPARE(mFx.request("files/files/sd/request/update/h7", "u.tar"), QStringList { "error:invalid handle" });
    QCOMPARE(mFx.signalsSeen, QStringList({ "updateUpgradeEvent(3)", "updateUpgradeEvent(5)" }));

    // Verified and allowed: the update road gets the file of the transfer, whatever the payload names.
    transfer("u.tar", bytes, sha256(bytes), "h7");
    allowed = true;
    QCOMPARE(mFx.request("files/files/sd/request/update/h7", "other.tar"), QStringList());
    QCOMPARE(mFx.signalsSeen, QStringList({ "updateUpgradeEvent(3)", "updateLinuxFW(/mnt/sdcard/u.tar)" }));
    // One update per verified upload.
    QCOMPARE(mFx.request("files/files/sd/request/update/h7", "u.tar"), QStringList { "error:invalid handle" });

    // A new start after the upload asks for a new upload.
    transfer("u.tar", bytes, sha256(bytes), "h7");
    QCOMPARE(mFx.request("device/upgrade/request/start", sha256(bytes)), QStringList());
    QCOMPARE(mFx.request("files/files/sd/request/update/h7", "u.tar"), QStringList { "error:invalid handle" });
}

void TestMqttFiles::deleteOnlyReachesTheUserInterface()
{
    QVERIFY(mFx.sim().writeFile(QStringLiteral("/mnt/mmc/DCIM/100VALDC/DCF_0003.jpg"), "jpeg"));
    QCOMPARE(mFx.request("files/files/mmc/request/delete/h9", "DCF_0003.jpg"), QStringList());
    QCOMPARE(mFx.signalsSeen, QStringList { "deleteFile(1,DCF_0003.jpg)" });
    QVERIFY(QFile::exists(mFx.sim().path("/mnt/mmc/DCIM/100VALDC/DCF_0003.jpg")));
    QCOMPARE(mFx.request("files/files/mmc/request/rename/h9", "DCF_0003.jpg"), QStringList { "error:invalid topic" });
}

void TestMqttFiles::discardRemovesOnlyWhatTheTransferWrote()
{
    // A file that was there before, with an upload that failed: it stays.
    QVERIFY(mFx.sim().writeFile("/mnt/sdcard/keep.tar", "old"));
    transfer("keep.tar", "new", sha256("other"));
    mFx.api().deleteCreateFile();
    QCOMPARE(mFx.sim().readFile("/mnt/sdcard/keep.tar"), QByteArray("old"));

    // A file the transfer wrote whole: the failed update removes it.
    transfer("new.tar", "new", sha256("new"));
    QVERIFY(QFile::exists(card("new.tar")));
    mFx.api().deleteCreateFile();
    QCOMPARE(cardEntries(), QStringList { "keep.tar" });
    mFx.api().deleteCreateFile();
    QCOMPARE(cardEntries(), QStringList { "keep.tar" });
}

// A second update request on the same handle while its update runs (the
// package still being read) gets its error and nothing else: the running
// update keeps its status and its package and ends as it would have. A
// refused request of another road and a refused upload meanwhile leave it
// too.
void TestMqttFiles::secondUpdateRequestLeavesTheRunningUpdate()
{
    setGoodBattery();
    OtaUpdateHandler *ota = wireUpdateRoad();
    const QByteArray bytes = package("MKDIR,,/mnt/appdata/done\n");
    QVERIFY(!bytes.isEmpty());
    const std::shared_ptr<QSemaphore> release = holdUpdate();
    auto letGo = qScopeGuard([release] { release->release(100); });
    QSignalSpy result(&mFx.main(), &DravikMain::sendFWUpdateStatus);
    transfer("update.tar", bytes, sha256(bytes));
    QCOMPARE(mFx.request("files/files/sd/request/update/h3", "update.tar"), QStringList());
    QCOMPARE(mFx.signalsSeen, (QStringList { "updateUpgradeEvent(3)", "updateLinuxFW(/mnt/sdcard/update.tar)" }));
    QVERIFY(mFx.main().isUpdateRunning());

    QCOMPARE(mFx.request("files/files/sd/request/update/h3", "update.tar"), QStringList { "error:invalid handle" });
    QCOMPARE(mFx.signalsSeen, QStringList());
    mFx.main().dbusHandler()->requestUpdateFW(QStringLiteral("/etc/update.tar"));
    QCOMPARE(int(mFx.main().appStatus()), int(DK_TYPES::APP_STATUS_SW_UPDATE_IN_PROGRESS));
    QCOMPARE(ota->state(), OtaUpdateHandler::STATE_INSTALLING);
    QCOMPARE(mFx.request("files/files/sd/request/upload/other", "junk"), QStringList { "error:invalid handle" });
    QCOMPARE(mFx.sim().readFile("/mnt/sdcard/update.tar"), bytes);

    release->release();
    QTRY_COMPARE_WITH_TIMEOUT(result.count(), 1, 60000);
    QCOMPARE(result.at(0).at(0).toBool(), true);
    QVERIFY(QFileInfo(mFx.sim().path(QStringLiteral("/mnt/appdata/done"))).isDir());
    QTRY_COMPARE_WITH_TIMEOUT(mFx.sim().callsOf(QStringLiteral("reboot")).size(), 1, 10000);
}

void TestMqttFiles::transferDuringAnUpdateIsRefused_data()
{
    QTest::addColumn<QByteArray>("replace");
    QTest::newRow("the package stays where it is") << QByteArray();
    // What a user's copy onto the card does while the update runs.
    QTest::newRow("another file takes the package's name") << QByteArray("printf other >.n && mv .n update.tar");
    QTest::newRow("the package deleted and made again") << QByteArray("rm update.tar && printf other >update.tar");
    QTest::newRow("the package written into") << QByteArray("printf other >update.tar");
}

// While an update runs (its package still being read), another client's
// transfer, and the running one's, get device error 3 at every step and no
// status: the update keeps its status and its package and ends as it would
// have. At its end the package goes only if its path still names the file
// that was read, with the bytes read.
void TestMqttFiles::transferDuringAnUpdateIsRefused()
{
    QFETCH(QByteArray, replace);
    const bool replaced = !replace.isEmpty();
    setGoodBattery();
    OtaUpdateHandler *ota = wireUpdateRoad();
    const QByteArray commands = replaced ? "SCRIPT,,cd \"$VALD_SIM_ROOT/mnt/sdcard\" && " + replace + "\n"
                                         : QByteArray("MKDIR,,/mnt/appdata/done\n");
    const QByteArray bytes = package(commands);
    QVERIFY(!bytes.isEmpty());
    const std::shared_ptr<QSemaphore> release = holdUpdate();
    auto letGo = qScopeGuard([release] { release->release(100); });
    QSignalSpy result(&mFx.main(), &DravikMain::sendFWUpdateStatus);
    transfer("update.tar", bytes, sha256(bytes));
    QCOMPARE(mFx.request("files/files/sd/request/update/h3", "update.tar"), QStringList());
    QVERIFY(mFx.main().isUpdateRunning());

    const QByteArray other = "a second client's package";
    const QStringList refused { "error:invalid handle" };
    QCOMPARE(mFx.request("device/upgrade/request/start", sha256(other)), refused);
    QCOMPARE(mFx.signalsSeen, QStringList());
    QCOMPARE(mFx.request("files/files/sd/request/create/h4", "update.tar"), refused);
    QCOMPARE(mFx.signalsSeen, QStringList());
    QCOMPARE(mFx.request("files/files/sd/request/upload/h4", other), refused);
    QCOMPARE(mFx.signalsSeen, QStringList());
    QCOMPARE(mFx.request("files/files/sd/request/create/h3", "next.tar"), refused);
    QCOMPARE(mFx.request("files/files/sd/request/upload/h3", other), refused);
    QCOMPARE(mFx.signalsSeen, QStringList());
    QCOMPARE(int(mFx.main().appStatus()), int(DK_TYPES::APP_STATUS_SW_UPDATE_IN_PROGRESS));
    QCOMPARE(ota->state(), OtaUpdateHandler::STATE_INSTALLING);
    QCOMPARE(cardEntries(), QStringList { "update.tar" });
    QCOMPARE(mFx.sim().readFile("/mnt/sdcard/update.tar"), bytes);

    release->release();
    QTRY_COMPARE_WITH_TIMEOUT(result.count(), 1, 60000);
    QCOMPARE(result.at(0).at(0).toBool(), true);
    if (replaced) {
        QCOMPARE(mFx.sim().readFile("/mnt/sdcard/update.tar"), QByteArray("other"));
    } else {
        QVERIFY(QFileInfo(mFx.sim().path(QStringLiteral("/mnt/appdata/done"))).isDir());
        QCOMPARE(cardEntries(), QStringList());
    }
    QTRY_COMPARE_WITH_TIMEOUT(mFx.sim().callsOf(QStringLiteral("reboot")).size(), 1, 10000);
}

// An upload being written when an update of another road starts is not put
// in place while that update runs, and shows no status: its own error only.
void TestMqttFiles::uploadWrittenIntoAnUpdateIsRefused()
{
    setGoodBattery();
    mFx.wireUpdateMachine();
    const QByteArray update = package("MKDIR,,/mnt/appdata/done\n");
    QVERIFY(!update.isEmpty());
    QVERIFY(mFx.sim().writeFile(QStringLiteral("/mnt/appdata/update.tar"), update));
    const QByteArray bytes = "the upload";
    QCOMPARE(mFx.request("device/upgrade/request/start", sha256(bytes)), QStringList());
    QCOMPARE(mFx.request("files/files/sd/request/create/h3", "a.tar"), QStringList());
    const std::shared_ptr<QSemaphore> writer = holdWriter();
    auto letWriterGo = qScopeGuard([writer] { writer->release(100); });
    QVERIFY(mFx.client().publish("files/files/sd/request/upload/h3", bytes));
    QVERIFY(mFx.markerAnswered());
    QVERIFY(mFx.api().isWritingUpload());

    const std::shared_ptr<QSemaphore> release = holdUpdate();
    auto letGo = qScopeGuard([release] { release->release(100); });
    QSignalSpy result(&mFx.main(), &DravikMain::sendFWUpdateStatus);
    mFx.main().updateLinuxFW(QStringLiteral("/mnt/appdata/update.tar"));
    QVERIFY(mFx.main().isUpdateRunning());
    mFx.client().clear();
    mFx.signalsSeen.clear();
    writer->release();
    QVERIFY(mFx.settle());
    QCOMPARE(mFx.published(), QStringList { "error:invalid handle" });
    QCOMPARE(mFx.signalsSeen, QStringList());
    QCOMPARE(cardEntries(), QStringList());

    release->release();
    QTRY_COMPARE_WITH_TIMEOUT(result.count(), 1, 60000);
    QCOMPARE(result.at(0).at(0).toBool(), true);
    QVERIFY(!QFile::exists(mFx.sim().path(QStringLiteral("/mnt/appdata/update.tar"))));
}

void TestMqttFiles::otherRoadsFailureLeavesTheTransfer_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("an update that fails") << false;
    QTest::newRow("a request refused") << true;
}

// An update of another road (D-Bus, the card, the cloud) fails or is
// refused while a transfer has a verified upload in place and the next one
// on its way: both stay, and the transfer goes on to its own update.
void TestMqttFiles::otherRoadsFailureLeavesTheTransfer()
{
    QFETCH(bool, refused);
    setGoodBattery();
    mFx.wireUpdateMachine();
    const QByteArray first = "the first package";
    const QByteArray second = "the second package";
    transfer("a.tar", first, sha256(first));
    QCOMPARE(mFx.signalsSeen, QStringList { "updateUpgradeEvent(12)" });
    const std::shared_ptr<QSemaphore> release = holdWriter();
    auto letGo = qScopeGuard([release] { release->release(100); });
    QCOMPARE(mFx.request("device/upgrade/request/start", sha256(second)), QStringList());
    QVERIFY(mFx.client().publish("files/files/sd/request/upload/h3", second));
    QVERIFY(mFx.markerAnswered());
    QVERIFY(mFx.api().isWritingUpload());
    QVERIFY(TransferFile::isBeingWritten(card("a.tar")));

    QSignalSpy result(&mFx.main(), &DravikMain::sendFWUpdateStatus);
    QSignalSpy refusal(mFx.main().dbusHandler(), &DBusHandler::fWStatus);
    if (refused) {
        mFx.main().dbusHandler()->requestUpdateFW(QStringLiteral("/etc/update.tar"));
        QTRY_COMPARE_WITH_TIMEOUT(refusal.count(), 1, 10000);
    } else {
        const QByteArray unsigned_ = package("MKDIR,,/mnt/appdata/done\n", false);
        QVERIFY(!unsigned_.isEmpty());
        QVERIFY(mFx.sim().writeFile(QStringLiteral("/mnt/appdata/update.tar"), unsigned_));
        mFx.main().updateLinuxFW(QStringLiteral("/mnt/appdata/update.tar"));
        QTRY_COMPARE_WITH_TIMEOUT(result.count(), 1, 60000);
        QCOMPARE(result.at(0).at(0).toBool(), false);
    }
    QCOMPARE(mFx.sim().readFile("/mnt/sdcard/a.tar"), first);
    QVERIFY(TransferFile::isBeingWritten(card("a.tar")));

    mFx.signalsSeen.clear();
    release->release();
    QVERIFY(mFx.settle());
    QCOMPARE(mFx.signalsSeen, QStringList { "updateUpgradeEvent(12)" });
    QCOMPARE(mFx.sim().readFile("/mnt/sdcard/a.tar"), second);
    QVERIFY(!TransferFile::isBeingWritten(card("a.tar")));
    QCOMPARE(cardEntries(), QStringList { "a.tar" });
    QCOMPARE(mFx.request("files/files/sd/request/update/h3", "a.tar"), QStringList());
    QCOMPARE(mFx.signalsSeen, (QStringList { "updateUpgradeEvent(3)", "updateLinuxFW(/mnt/sdcard/a.tar)" }));
}

void TestMqttFiles::ownFailedUpdateRemovesItsPackage_data()
{
    QTest::addColumn<QByteArray>("meanwhile"); // shell run by the package on the card, then it fails
    QTest::addColumn<QStringList>("left");
    QTest::newRow("refused unread") << QByteArray() << QStringList();
    QTest::newRow("renamed during the install") << QByteArray("mv update.tar moved.tar && printf other >update.tar")
                                                << QStringList({ "moved.tar", "update.tar" });
    QTest::newRow("deleted and made again") << QByteArray("rm update.tar && printf other >update.tar")
                                            << QStringList { "update.tar" };
    QTest::newRow("written into during the install") << QByteArray("printf other >update.tar")
                                                     << QStringList { "update.tar" };
}

// The transfer's own update fails: its package goes, but never a file that
// took its name meanwhile (a user's copy onto the card), nor the package
// once the user's bytes were written into it.
void TestMqttFiles::ownFailedUpdateRemovesItsPackage()
{
    QFETCH(QByteArray, meanwhile);
    QFETCH(QStringList, left);
    setGoodBattery();
    wireUpdateRoad();
    const QByteArray bytes = meanwhile.isEmpty()
            ? package("MKDIR,,/mnt/appdata/done\n", false)
            : package("SCRIPT,,cd \"$VALD_SIM_ROOT/mnt/sdcard\" && " + meanwhile + " && false\n");
    QVERIFY(!bytes.isEmpty());
    QSignalSpy result(&mFx.main(), &DravikMain::sendFWUpdateStatus);
    transfer("update.tar", bytes, sha256(bytes));
    QCOMPARE(mFx.request("files/files/sd/request/update/h3", "update.tar"), QStringList());
    QTRY_COMPARE_WITH_TIMEOUT(result.count(), 1, 60000);
    QCOMPARE(result.at(0).at(0).toBool(), false);
    QCOMPARE(cardEntries(), left);
    if (left.contains(QStringLiteral("update.tar")))
        QCOMPARE(mFx.sim().readFile("/mnt/sdcard/update.tar"), QByteArray("other"));
    QVERIFY(!QFileInfo::exists(mFx.sim().path(QStringLiteral("/mnt/appdata/done"))));
}

void TestMqttFiles::writeInto(const QString &path, const QByteArray &content, const QString &how)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat before {};
    QCOMPARE(::stat(native.constData(), &before), 0);
    if (how == QLatin1String("copied onto")) {
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("users.tar"));
        QVERIFY(UpdateTest::writeFile(source, content));
        QCOMPARE(QProcess::execute(QStringLiteral("cp"), { source, path }), 0);
    } else if (how == QLatin1String("written over")) {
        QCOMPARE(QProcess::execute(QStringLiteral("sh"), { "-c", "printf %s \"$1\" >\"$2\"", "sh", QString::fromUtf8(content), path }), 0);
    } else {
        const int fd = ::open(native.constData(), O_WRONLY);
        QVERIFY(fd >= 0);
        const bool written = ::pwrite(fd, content.constData(), size_t(content.size()), 0) == content.size()
                && ::ftruncate(fd, content.size()) == 0;
        ::close(fd);
        QVERIFY(written);
    }
    struct stat after {};
    QCOMPARE(::stat(native.constData(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(UpdateTest::readFile(path), content);
}

void TestMqttFiles::putUsersFileAt(const QString &path, const QString &how)
{
    const QByteArray native = QFile::encodeName(path);
    if (how == QLatin1String("written over")) {
        writeInto(path, "the user's file", how);
    } else if (how == QLatin1String("renamed over")) {
        const QString beside = QFileInfo(path).path() + QStringLiteral("/users.copy");
        QVERIFY(mFx.sim().writeFile(beside.mid(mFx.sim().root().size()), "the user's file"));
        QCOMPARE(::rename(QFile::encodeName(beside).constData(), native.constData()), 0);
    } else if (how == QLatin1String("made again")) {
        QCOMPARE(::unlink(native.constData()), 0);
        QVERIFY(mFx.sim().writeFile(path.mid(mFx.sim().root().size()), "the user's file"));
    }
}

void TestMqttFiles::discardLeavesAUsersFileAtTheName_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("how");
    for (const char *road : { "an upload failing its checksum", "an upload under another handle",
                              "the update machine's time-out", "an update asked under another handle" }) {
        for (const char *how : { "as written", "renamed over", "made again", "written over" })
            QTest::addRow("%s, %s", road, how) << QString::fromLatin1(road) << QString::fromLatin1(how);
    }
}

// A verified upload, then a failure of its transfer, which discards what the
// transfer wrote: its file goes, but never a file a user put at its name
// meanwhile, even one that got the inode the unit's file had, nor the
// user's bytes written into the file itself.
void TestMqttFiles::discardLeavesAUsersFileAtTheName()
{
    QFETCH(QString, road);
    QFETCH(QString, how);
    setGoodBattery();
    OtaUpdateHandler *ota = mFx.wireUpdateMachine();
    const QByteArray bytes = "the package";
    transfer("up.tar", bytes, sha256(bytes));
    QCOMPARE(mFx.signalsSeen, QStringList { "updateUpgradeEvent(12)" });
    QCOMPARE(ota->state(), OtaUpdateHandler::STATE_DOWNLOADING);
    putUsersFileAt(card("up.tar"), how);

    if (road == QLatin1String("an upload failing its checksum")) {
        QCOMPARE(mFx.request("files/files/sd/request/upload/h3", "wrong bytes"), QStringList());
        QCOMPARE(mFx.signalsSeen, QStringList { "updateUpgradeEvent(11)" });
    } else if (road == QLatin1String("an upload under another handle")) {
        QCOMPARE(mFx.request("files/files/sd/request/upload/other", bytes), QStringList { "error:invalid handle" });
        QCOMPARE(mFx.signalsSeen, QStringList { "updateUpgradeEvent(11)" });
    } else if (road == QLatin1String("the update machine's time-out")) {
        ota->setResponseTimeout(1);
        QTRY_COMPARE_WITH_TIMEOUT(int(mFx.main().appStatus()), int(DK_TYPES::APP_STATUS_SW_UPDATE_TIMEOUT), 10000);
    } else {
        QCOMPARE(mFx.request("files/files/sd/request/update/other", "up.tar"), QStringList { "error:invalid handle" });
        QCOMPARE(mFx.signalsSeen, QStringList { "updateUpgradeEvent(5)" });
    }
    if (how == QLatin1String("as written")) {
        QCOMPARE(cardEntries(), QStringList());
    } else {
        QCOMPARE(cardEntries(), QStringList { "up.tar" });
        QCOMPARE(mFx.sim().readFile("/mnt/sdcard/up.tar"), QByteArray("the user's file"));
    }
}

// A file a user puts at the upload's hidden name while it is written is
// neither put in place nor removed; the upload fails.
void TestMqttFiles::uploadReplacedWhileWrittenIsNotPlaced()
{
    mFx.wireUpdateMachine();
    const QByteArray bytes = "the package";
    QCOMPARE(mFx.request("device/upgrade/request/start", sha256(bytes)), QStringList());
    QCOMPARE(mFx.request("files/files/sd/request/create/h3", "up.tar"), QStringList());
    const std::shared_ptr<QSemaphore> release = holdWriter();
    auto letGo = qScopeGuard([release] { release->release(100); });
    mFx.signalsSeen.clear();
    QVERIFY(mFx.client().publish("files/files/sd/request/upload/h3", bytes));
    QVERIFY(mFx.markerAnswered());
    QVERIFY(mFx.api().isWritingUpload());
    const QString hidden = TransferFile::tempPath(card("up.tar"));
    putUsersFileAt(hidden, QStringLiteral("made again"));
    release->release();
    QVERIFY(mFx.settle());
    QCOMPARE(mFx.signalsSeen, QStringList { "updateUpgradeEvent(11)" });
    QCOMPARE(cardEntries(), QStringList { QFileInfo(hidden).fileName() });
    QCOMPARE(mFx.sim().readFile("/mnt/sdcard/" + QFileInfo(hidden).fileName()), QByteArray("the user's file"));
}

void TestMqttFiles::packageOfAnUpdateFailedUnreadGoes_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("as written") << QStringLiteral("as written");
    QTest::newRow("renamed over") << QStringLiteral("renamed over");
    QTest::newRow("made again") << QStringLiteral("made again");
}

// The transfer's own update fails before it has read the package (its work
// folder cannot be made): the package goes all the same, as the card's
// update offer would show it again; a file a user put at its name stays.
void TestMqttFiles::packageOfAnUpdateFailedUnreadGoes()
{
    QFETCH(QString, how);
    setGoodBattery();
    wireUpdateRoad();
    const QByteArray bytes = package("MKDIR,,/mnt/appdata/done\n");
    QVERIFY(!bytes.isEmpty());
    const std::shared_ptr<QSemaphore> release = holdUpdate();
    auto letGo = qScopeGuard([release] { release->release(100); });
    QSignalSpy result(&mFx.main(), &DravikMain::sendFWUpdateStatus);
    transfer("update.tar", bytes, sha256(bytes));
    QCOMPARE(mFx.request("files/files/sd/request/update/h3", "update.tar"), QStringList());
    QVERIFY(mFx.main().isUpdateRunning());
    // No folder can be made where the work folder goes.
    const QString tmp = mFx.sim().path(QStringLiteral("/tmp"));
    QVERIFY(QDir(tmp).removeRecursively());
    QVERIFY(mFx.sim().writeFile(QStringLiteral("/tmp"), "not a folder"));
    auto restore = qScopeGuard([tmp] { QFile::remove(tmp) && QDir().mkpath(tmp); });
    putUsersFileAt(card("update.tar"), how);

    release->release();
    QTRY_COMPARE_WITH_TIMEOUT(result.count(), 1, 60000);
    QCOMPARE(result.at(0).at(0).toBool(), false);
    if (how == QLatin1String("as written")) {
        QCOMPARE(cardEntries(), QStringList());
    } else {
        QCOMPARE(cardEntries(), QStringList { "update.tar" });
        QCOMPARE(mFx.sim().readFile("/mnt/sdcard/update.tar"), QByteArray("the user's file"));
    }
    QVERIFY(!QFileInfo::exists(mFx.sim().path(QStringLiteral("/mnt/appdata/done"))));
}

void TestMqttFiles::updateReadsOnlyTheVerifiedUpload_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("usersPackage"); // the user's file is a package signed with the unit's key
    QTest::addColumn<bool>("afterRequest"); // put there after the update request, before the read
    QTest::newRow("untouched") << QString() << false << false;
    QTest::newRow("deleted, a new file made at the name") << QStringLiteral("made again") << false << false;
    QTest::newRow("another file renamed over it") << QStringLiteral("renamed over") << false << false;
    QTest::newRow("moved to a second name, a new file at the name") << QStringLiteral("second name") << false << false;
    QTest::newRow("a signed package renamed over it") << QStringLiteral("renamed over") << true << false;
    QTest::newRow("a signed package made at the name") << QStringLiteral("made again") << true << false;
    QTest::newRow("a signed package renamed over it before the read") << QStringLiteral("renamed over") << true << true;
    // Writes into the file itself: its name and inode stay, its bytes do not.
    QTest::newRow("a signed package copied onto it") << QStringLiteral("copied onto") << true << false;
    QTest::newRow("a signed package copied onto it before the read") << QStringLiteral("copied onto") << true << true;
    QTest::newRow("a note written over it") << QStringLiteral("written over") << false << false;
    QTest::newRow("a note written over it before the read") << QStringLiteral("written over") << false << true;
    QTest::newRow("a signed package saved in place") << QStringLiteral("saved in place") << true << false;
}

// The update of a verified upload reads that very file, and installs only
// the bytes verified. A file a user puts at its name, or writes into it
// (before the update request, or after it but before the read), is neither
// installed nor removed: the update fails (status 5, then ready), nothing of
// the user's runs, and nothing on the card changes.
void TestMqttFiles::updateReadsOnlyTheVerifiedUpload()
{
    QFETCH(QString, how);
    QFETCH(bool, usersPackage);
    QFETCH(bool, afterRequest);
    setGoodBattery();
    wireUpdateRoad();
    const QByteArray bytes = package("MKDIR,,/mnt/appdata/done\n");
    const QByteArray users = usersPackage ? package("MKDIR,,/mnt/appdata/users\n") : QByteArray("the user's file");
    QVERIFY(!bytes.isEmpty() && !users.isEmpty());
    const std::shared_ptr<QSemaphore> release = holdUpdate();
    auto letGo = qScopeGuard([release] { release->release(100); });
    QSignalSpy result(&mFx.main(), &DravikMain::sendFWUpdateStatus);
    QSignalSpy statuses(&mFx.main(), &DravikMain::mqttUpdateDeviceStatus);
    transfer("update.tar", bytes, sha256(bytes));
    QCOMPARE(mFx.signalsSeen.last(), QStringLiteral("updateUpgradeEvent(12)"));

    const auto putUsersFile = [&] {
        const QString path = card("update.tar");
        if (how == QLatin1String("second name")) {
            QCOMPARE(::rename(QFile::encodeName(path).constData(), QFile::encodeName(card("kept.tar")).constData()), 0);
            QVERIFY(mFx.sim().writeFile(QStringLiteral("/mnt/sdcard/update.tar"), users));
        } else if (how == QLatin1String("renamed over")) {
            QVERIFY(mFx.sim().writeFile(QStringLiteral("/mnt/sdcard/users.copy"), users));
            QCOMPARE(::rename(QFile::encodeName(card("users.copy")).constData(), QFile::encodeName(path).constData()), 0);
        } else if (how == QLatin1String("made again")) {
            QCOMPARE(::unlink(QFile::encodeName(path).constData()), 0);
            QVERIFY(mFx.sim().writeFile(QStringLiteral("/mnt/sdcard/update.tar"), users));
        } else if (!how.isEmpty()) {
            writeInto(path, users, how);
        }
    };
    if (!afterRequest)
        putUsersFile();
    QCOMPARE(mFx.request("files/files/sd/request/update/h3", "update.tar"), QStringList());
    QCOMPARE(mFx.signalsSeen, (QStringList { "updateUpgradeEvent(3)", "updateLinuxFW(/mnt/sdcard/update.tar)" }));
    if (afterRequest)
        putUsersFile();
    release->release();
    QTRY_COMPARE_WITH_TIMEOUT(result.count(), 1, 60000);

    if (how.isEmpty()) {
        QCOMPARE(result.at(0).at(0).toBool(), true);
        QVERIFY(QFileInfo(mFx.sim().path(QStringLiteral("/mnt/appdata/done"))).isDir());
        QCOMPARE(cardEntries(), QStringList());
        QTRY_COMPARE_WITH_TIMEOUT(mFx.sim().callsOf(QStringLiteral("reboot")).size(), 1, 10000);
        return;
    }
    QCOMPARE(result.at(0).at(0).toBool(), false);
    QTRY_COMPARE(int(mFx.main().appStatus()), int(DK_TYPES::APP_STATUS_READY));
    QVERIFY(statuses.contains(QVariantList { DravikMain::deviceStatusCode(DK_TYPES::APP_STATUS_SW_UPDATE_FAILURE) }));
    QVERIFY(!QFileInfo::exists(mFx.sim().path(QStringLiteral("/mnt/appdata/done"))));
    QVERIFY(!QFileInfo::exists(mFx.sim().path(QStringLiteral("/mnt/appdata/users"))));
    QCOMPARE(mFx.sim().readFile("/mnt/sdcard/update.tar"), users);
    if (how == QLatin1String("second name")) {
        QCOMPARE(cardEntries(), QStringList({ "kept.tar", "update.tar" }));
        QCOMPARE(mFx.sim().readFile("/mnt/sdcard/kept.tar"), bytes);
    } else {
        QCOMPARE(cardEntries(), QStringList { "update.tar" });
    }
    QVERIFY(mFx.sim().callsOf(QStringLiteral("reboot")).isEmpty());
}

QTEST_GUILESS_MAIN(TestMqttFiles)
#include "tst_mqttfiles.moc"
