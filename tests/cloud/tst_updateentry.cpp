#include "CmdOptions.h"
#include "DravikMain.h"
#include "MQTTHandler.h"
#include "wifiController.h"
#include "Persistence.h"
#include "TestSim.h"
#include "UpdateTestSupport.h"

#include <QtTest>

#include <memory>

using namespace UpdateTest;

namespace {
const QString PACKAGE = QStringLiteral("/mnt/appdata/update.tar");
}

// DravikMain's update entry: the result, the reboot or the way back to
// ready, the address announcement in infrastructure mode, one at a time.
class TestUpdateEntry : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void successReboots();
    void failureReturnsToReady_data();
    void failureReturnsToReady();
    void oneUpdateAtATime();
    void failedRestartEndsTheUpdate();
    void packageEndsAsItsRoadSays_data();
    void packageEndsAsItsRoadSays();
    void mqttRoadReadsOnlyTheHandedUpload();

private:
    bool putPackage(const QString &unitPath, bool sign, const QByteArray &commands = "MKDIR,,/mnt/appdata/done\n");

    QTemporaryDir mKeyDir;
    QTemporaryDir mStage;
    tKeys mKeys;
    std::unique_ptr<TestSim> mSim;
    std::unique_ptr<DravikMain> mMain;
};

void TestUpdateEntry::initTestCase()
{
    mKeys = makeKeys(mKeyDir.path(), QStringLiteral("unit"));
    QVERIFY(!mKeys.publicKey.isEmpty());
}

void TestUpdateEntry::init()
{
    mSim.reset(new TestSim);
    QVERIFY(installKey(*mSim, mKeys));
    CmdOptions::reset();
    mMain.reset(new DravikMain);
    mMain->persistence()->init();
}

void TestUpdateEntry::cleanup()
{
    mMain.reset();
    mSim.reset();
}

bool TestUpdateEntry::putPackage(const QString &unitPath, bool sign, const QByteArray &commands)
{
    const QString package = makePackage(mStage.filePath(QStringLiteral("p")), { { "app", "a" } }, commands,
                                        sign ? mKeys.privateKey : QString());
    return placePackage(*mSim, package, unitPath);
}

void TestUpdateEntry::successReboots()
{
    QVERIFY(putPackage(PACKAGE, true));
    QSignalSpy result(mMain.get(), &DravikMain::sendFWUpdateStatus);
    QSignalSpy notice(mMain.get(), &DravikMain::sendRestartNotice);
    mSim->clearCalls();

    // The package is read on a worker; its commands then run here.
    mMain->updateLinuxFW(PACKAGE);
    QTRY_COMPARE_WITH_TIMEOUT(result.count(), 1, 60000);
    QVERIFY(QFileInfo(mSim->path(QStringLiteral("/mnt/appdata/done"))).isDir());
    QCOMPARE(int(mMain->appStatus()), 4);
    QCOMPARE(result.at(0).at(0).toBool(), true);
    QCOMPARE(notice.count(), 1);
    QVERIFY(mSim->callsOf(QStringLiteral("reboot")).isEmpty());

    QTRY_COMPARE(mSim->callsOf(QStringLiteral("reboot")).size(), 1);
    QVERIFY(mSim->calls().contains(QStringList { "sh", "-c", "sync && sync && reboot" }));
    QCOMPARE(int(mMain->appStatus()), 4);
}

void TestUpdateEntry::failureReturnsToReady_data()
{
    QTest::addColumn<int>("wifiMode");
    QTest::addColumn<int>("announcementPauses");
    QTest::newRow("hotspot") << int(DK_TYPES::WIFI_MODE_HOTSPOT) << 0;
    QTest::newRow("infrastructure: the announcement pauses") << int(DK_TYPES::WIFI_MODE_INFRASTRUCTURE) << 1;
}

void TestUpdateEntry::failureReturnsToReady()
{
    QFETCH(int, wifiMode);
    QFETCH(int, announcementPauses);
    // The mode the Wi-Fi controller runs in decides, not the stored one
    // (its thread is not started here).
    mMain->persistence()->setWifiMode(DK_TYPES::WIFI_MODE_HOTSPOT + DK_TYPES::WIFI_MODE_INFRASTRUCTURE - wifiMode);
    mMain->wifi()->setMemberVars(static_cast<DK_TYPES::eWIFIMode>(wifiMode), QString());
    QVERIFY(putPackage(PACKAGE, false));
    QSignalSpy result(mMain.get(), &DravikMain::sendFWUpdateStatus);
    QSignalSpy ignore(mMain.get(), &DravikMain::ignoreMqttClientDisconnected);
    QSignalSpy pause(mMain.get(), &DravikMain::pauseIpBroadcast);
    QSignalSpy resume(mMain.get(), &DravikMain::resumeIpBroadcast);
    QTest::ignoreMessage(QtCriticalMsg, "FW update status error  10");

    QSignalSpy statuses(mMain.get(), &DravikMain::mqttUpdateDeviceStatus);
    QSignalSpy discard(mMain.get(), &DravikMain::mqttDeleteCreateFile);
    const QVariantList failed { DravikMain::deviceStatusCode(DK_TYPES::APP_STATUS_SW_UPDATE_FAILURE) };
    mMain->updateLinuxFW(PACKAGE);
    QCOMPARE(pause.count(), announcementPauses);
    // Status 5 first; the result and the return to ready follow it.
    QTRY_VERIFY_WITH_TIMEOUT(statuses.contains(failed), 60000);
    QCOMPARE(result.count(), 0);

    QTRY_COMPARE(int(mMain->appStatus()), 0);
    QCOMPARE(result.count(), 1);
    QCOMPARE(result.at(0).at(0).toBool(), false);
    QCOMPARE(ignore.count(), 1);
    QCOMPARE(ignore.at(0).at(0).toBool(), false);
    QCOMPARE(resume.count(), announcementPauses);
    QVERIFY(QFile::exists(mSim->path(PACKAGE)));
    QVERIFY(mSim->callsOf(QStringLiteral("reboot")).isEmpty());
    // A transfer over MQTT is not this update's: it stays.
    QCOMPARE(discard.count(), 0);
}

// Every road ends in updateLinuxFW: a second package while one has not
// ended (its reboot or its return to ready pending) is refused.
void TestUpdateEntry::oneUpdateAtATime()
{
    const QString second = QStringLiteral("/mnt/appdata/second.tar");
    // Both made before the first is read: the package reader serves one
    // package at a time.
    QVERIFY(putPackage(second, true, "MKDIR,,/mnt/appdata/second\n"));
    QVERIFY(putPackage(PACKAGE, false));
    QTest::ignoreMessage(QtCriticalMsg, "FW update status error  10");
    QSignalSpy result(mMain.get(), &DravikMain::sendFWUpdateStatus);
    mMain->updateLinuxFW(PACKAGE);
    QTest::ignoreMessage(QtWarningMsg, "update refused: another update is running: \"/mnt/appdata/second.tar\"");
    mMain->updateLinuxFW(second);
    QVERIFY(!QFile::exists(mSim->path(QStringLiteral("/mnt/appdata/second"))));

    QTRY_COMPARE_WITH_TIMEOUT(result.count(), 1, 60000);
    QCOMPARE(int(mMain->appStatus()), 0);
    mMain->updateLinuxFW(second);
    QTRY_COMPARE_WITH_TIMEOUT(int(mMain->appStatus()), 4, 60000);
    QVERIFY(QFile::exists(mSim->path(QStringLiteral("/mnt/appdata/second"))));
    QVERIFY(putPackage(PACKAGE, true));
    QTest::ignoreMessage(QtWarningMsg, "update refused: another update is running: \"/mnt/appdata/update.tar\"");
    mMain->updateLinuxFW(PACKAGE);
    QVERIFY(QFile::exists(mSim->path(PACKAGE)));
}

// The restart after an installed package fails: the update has failed
// (the new software does not run) and later updates are taken again.
void TestUpdateEntry::failedRestartEndsTheUpdate()
{
    mSim->setStandInExit(QStringLiteral("reboot"), 1);
    QVERIFY(putPackage(PACKAGE, true));
    QSignalSpy result(mMain.get(), &DravikMain::sendFWUpdateStatus);
    QSignalSpy ignore(mMain.get(), &DravikMain::ignoreMqttClientDisconnected);
    QTest::ignoreMessage(QtCriticalMsg, "reboot failed, exit code 1");
    QTest::ignoreMessage(QtCriticalMsg, "no restart after the update");
    mMain->updateLinuxFW(PACKAGE);
    QTRY_COMPARE_WITH_TIMEOUT(mSim->callsOf(QStringLiteral("reboot")).size(), 1, 60000);
    QTRY_COMPARE_WITH_TIMEOUT(result.count(), 2, 10000);
    QCOMPARE(result.at(0).at(0).toBool(), true);
    QCOMPARE(result.at(1).at(0).toBool(), false);
    QTRY_COMPARE(int(mMain->appStatus()), 0);
    QVERIFY(!mMain->isUpdateRunning());
    QCOMPARE(ignore.count(), 1);

    const QString second = QStringLiteral("/mnt/appdata/second.tar");
    QVERIFY(putPackage(second, true, "MKDIR,,/mnt/appdata/second\n"));
    mSim->setStandInExit(QStringLiteral("reboot"), 0);
    mMain->updateLinuxFW(second);
    QTRY_COMPARE_WITH_TIMEOUT(mSim->callsOf(QStringLiteral("reboot")).size(), 2, 60000);
    QVERIFY(QFile::exists(mSim->path(QStringLiteral("/mnt/appdata/second"))));
    QCOMPARE(int(mMain->appStatus()), 4);
    QVERIFY(mMain->isUpdateRunning());
}

void TestUpdateEntry::packageEndsAsItsRoadSays_data()
{
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<QByteArray>("meanwhile"); // shell run by the package in the package's folder, or nothing
    QTest::addColumn<bool>("packageGoes");
    const QByteArray moved = "mv update.tar moved.tar && printf other >update.tar";
    // On ext4 the new file takes the inode number the deleted one freed,
    // unless the package is still held open.
    const QByteArray remade = "rm update.tar && printf other >update.tar";
    for (const bool succeeds : { true, false }) {
        const char *outcome = succeeds ? "succeeds" : "fails";
        QTest::addRow("%s", outcome) << succeeds << QByteArray() << succeeds;
        QTest::addRow("%s, renamed meanwhile", outcome) << succeeds << moved << false;
        QTest::addRow("%s, deleted and made again", outcome) << succeeds << remade << false;
        QTest::addRow("%s, written into meanwhile", outcome) << succeeds << QByteArray("printf other >update.tar") << false;
    }
}

// One end for every road and outcome: the package goes after a success and
// stays after a failure (a failed upload of the device MQTT transfer is that
// handler's to remove); never a file that took its path while the update
// ran, nor the package once other bytes were written into it. Every road shows the update running (status 3) from its start until
// its result.
void TestUpdateEntry::packageEndsAsItsRoadSays()
{
    QFETCH(bool, succeeds);
    QFETCH(QByteArray, meanwhile);
    QFETCH(bool, packageGoes);
    QByteArray commands = "MKDIR,,/mnt/appdata/done\n";
    if (!meanwhile.isEmpty())
        commands += "SCRIPT,,cd \"$VALD_SIM_ROOT/mnt/appdata\" && " + meanwhile + "\n";
    if (!succeeds)
        commands += "SCRIPT,,false\n";
    QVERIFY(putPackage(PACKAGE, true, commands));
    QSignalSpy result(mMain.get(), &DravikMain::sendFWUpdateStatus);
    QSignalSpy statuses(mMain.get(), &DravikMain::mqttUpdateDeviceStatus);
    if (!succeeds)
        QTest::ignoreMessage(QtCriticalMsg, "FW update status error  10");

    mMain->updateLinuxFW(PACKAGE);
    QCOMPARE(int(mMain->appStatus()), int(DK_TYPES::APP_STATUS_SW_UPDATE_IN_PROGRESS));
    QTRY_COMPARE_WITH_TIMEOUT(result.count(), 1, 60000);
    QCOMPARE(result.at(0).at(0).toBool(), succeeds);
    const DK_TYPES::eAppStatus end =
            succeeds ? DK_TYPES::APP_STATUS_SW_UPDATE_SUCCESS : DK_TYPES::APP_STATUS_SW_UPDATE_FAILURE;
    QVERIFY(statuses.size() >= 2);
    QCOMPARE(statuses.at(0).at(0).toInt(), DravikMain::deviceStatusCode(DK_TYPES::APP_STATUS_SW_UPDATE_IN_PROGRESS));
    QCOMPARE(statuses.at(1).at(0).toInt(), DravikMain::deviceStatusCode(end));
    QVERIFY(QFileInfo(mSim->path(QStringLiteral("/mnt/appdata/done"))).isDir());
    if (meanwhile.isEmpty()) {
        QCOMPARE(QFile::exists(mSim->path(PACKAGE)), !packageGoes);
    } else {
        QCOMPARE(mSim->readFile(PACKAGE), QByteArray("other"));
        QCOMPARE(QFile::exists(mSim->path(QStringLiteral("/mnt/appdata/moved.tar"))), meanwhile.startsWith("mv"));
    }
}

// The device MQTT handler's request, wired as the unit wires it, installs
// only the upload the handler verified and holds: with none handed over, a
// valid package at the path is refused unread and stays, the update fails
// (status 5, then ready). The same package from another road installs.
void TestUpdateEntry::mqttRoadReadsOnlyTheHandedUpload()
{
    MQTTHandler *mqtt = mMain->mqttHandler();
    QVERIFY(connect(mqtt, SIGNAL(updateLinuxFW(QString)), mMain.get(), SLOT(updateLinuxFW(QString))));
    QVERIFY(putPackage(PACKAGE, true));
    const QByteArray package = mSim->readFile(PACKAGE);
    QSignalSpy result(mMain.get(), &DravikMain::sendFWUpdateStatus);
    QSignalSpy statuses(mMain.get(), &DravikMain::mqttUpdateDeviceStatus);
    QTest::ignoreMessage(QtCriticalMsg, "FW update status error  10");

    emit mqtt->updateLinuxFW(PACKAGE);
    QTRY_COMPARE_WITH_TIMEOUT(result.count(), 1, 60000);
    QCOMPARE(result.at(0).at(0).toBool(), false);
    QVERIFY(statuses.contains(QVariantList { DravikMain::deviceStatusCode(DK_TYPES::APP_STATUS_SW_UPDATE_FAILURE) }));
    QTRY_COMPARE(int(mMain->appStatus()), int(DK_TYPES::APP_STATUS_READY));
    QVERIFY(!QFileInfo::exists(mSim->path(QStringLiteral("/mnt/appdata/done"))));
    QCOMPARE(mSim->readFile(PACKAGE), package);

    mMain->updateLinuxFW(PACKAGE);
    QTRY_COMPARE_WITH_TIMEOUT(result.count(), 2, 60000);
    QCOMPARE(result.at(1).at(0).toBool(), true);
    QVERIFY(QFileInfo(mSim->path(QStringLiteral("/mnt/appdata/done"))).isDir());
}

QTEST_GUILESS_MAIN(TestUpdateEntry)
#include "tst_updateentry.moc"
