#include "Fyldex.h"
#include "HandlerFixture.h"
#include "TestBus.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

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
    void requestsSentWhileTheUnitIsHeldAreAllAnswered();
    void wrongChecksumLeavesTheCardAsItWas();
    void namesThatAreNotPlainAreRefused_data();
    void namesThatAreNotPlainAreRefused();
    void uploadFromAnotherHandleIsRefused();
    void unwritableUploadReportsFailure();
    void linkInTheTemporaryPlaceIsNeverFollowed();
    void updateInstallsOnlyAVerifiedUpload();
    void deleteOnlyReachesTheUserInterface();
    void discardRemovesOnlyWhatTheTransferWrote();

private:
    // start, create and upload of one file on the SD card under one handle.
    QStringList transfer(const QString &name, const QByteArray &bytes, const QByteArray &checksum,
                         const QString &handle = QStringLiteral("h3"));
    bool uploadWithMosquittoPub(const QString &topic, const QString &file);
    QString card(const QString &name) const { return mFx.sim().path(QStringLiteral("/mnt/sdcard/") + name); }
    QStringList cardEntries() const;

    TestBus mBus;
    TestBroker mBroker;
    mutable HandlerFixture mFx;
};

void TestMqttFiles::initTestCase()
{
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
    QCOMPARE(mFx.request("device/upgrade/request/start", sha256(package)), QStringList());
    QCOMPARE(mFx.request("files/files/sd/request/create/h3", "queued.tar"), QStringList());
    mFx.signalsSeen.clear();
    QVERIFY(mFx.client().publish("files/files/sd/request/upload/h3", package));
    QVERIFY(mFx.client().publish("files/files/sd/request/update/h3", "queued.tar"));
    QVERIFY(mFx.settle());
    QCOMPARE(mFx.signalsSeen, (QStringList { "updateUpgradeEvent(12)", "updateUpgradeEvent(3)",
                                             "updateUpgradeEvent(5)" }));
    QCOMPARE(mFx.sim().readFile("/mnt/sdcard/queued.tar"), package);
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
    QCOMPARE(mFx.request("files/files/sd/request/delete/h4", name), QStringList { "error:invalid payload" });
    QVERIFY(mFx.signalsSeen.isEmpty());

    QVERIFY(cardEntries().isEmpty());
    QVERIFY(!QFile::exists(mFx.sim().path("/mnt/outside.tar")));
    QVERIFY(!QFile::exists(mFx.sim().path("/mnt/appdata/outside.tar")));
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
    QVERIFY(QDir().mkpath(card(".a.tar.part")));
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
    QVERIFY(QFile::link(target, card(".b.tar.part")));
    QCOMPARE(mFx.request("device/upgrade/request/start", sha256(bytes)), QStringList());
    QCOMPARE(mFx.request("files/files/sd/request/create/h8", "b.tar"), QStringList());
    QCOMPARE(mFx.signalsSeen, QStringList { "updateUpgradeEvent(10)" });
    QCOMPARE(mFx.sim().readFile("/mnt/appdata/victim.conf"), victim);

    QVERIFY(QFile::link(target, card(".b.tar.part")));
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

QTEST_GUILESS_MAIN(TestMqttFiles)
#include "tst_mqttfiles.moc"
