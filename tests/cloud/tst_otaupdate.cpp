/*
 * Drives the update state machine with the numeric status events that a client's transfer
 * produces, and checks the state, the response timer, the events raised and the status the
 * application shows in the end. Each test gets a new simulated unit and a new main object. Most
 * tests first bring a battery percentage in through the button board link, because a start event
 * is judged by it. The last test lets a client's transfer expire while a real package is being
 * installed by another road, with a semaphore holding the install still for the checks.
 */
#include "CmdOptions.h"
#include "DravikMain.h"
#include "HMIHandler.h"
#include "OtaUpdateHandler.h"
#include "ProjectMain.h"
#include "SimBoard.h"
#include "TestSim.h"
#include "UpdateTestSupport.h"
#include "atmelController.h"

#include <QSemaphore>
#include <QtTest>

#include <memory>

using S = DK_TYPES::eAppStatus;
using Events = QVector<int>;

// Stands for the device MQTT handler: the source of the upgrade events.
class UpgradeEvents : public QObject
{
    Q_OBJECT
signals:
    void updateUpgradeEvent(DK_TYPES::eAppStatus event);
};

// The over-the-air update machine of the project object, on a simulated
// unit whose battery the button board reports.
class TestOtaUpdate : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void checksTheBatteryAtTheStart_data();
    void checksTheBatteryAtTheStart();
    void followsAWholeUpdate();
    void timesOut_data();
    void timesOut();
    void responseTimeoutSetting_data();
    void responseTimeoutSetting();
    void uploadsPushTheTimeoutBack();
    void failedDownloadStopsTheTimer();
    void installsNothingWithoutStartAndUpload();
    void startWhileBusyIsOnlyReported();
    void otherRoadsEndInIdle();
    void transferTimeoutWaitsForARunningUpdate_data();
    void transferTimeoutWaitsForARunningUpdate();

private:
    // Starts the button board link with the 18 V pack at adc and waits until
    // the link has accepted the percentage.
    void setBattery(int adc, int pct);
    void send(std::initializer_list<int> events);
    // Every event raised, sorted.
    Events events() const;

    // Declared before mMain, so that the simulated unit outlives the main object on destruction
    // too.
    std::unique_ptr<TestSim> mSim;
    std::unique_ptr<DravikMain> mMain;
    // Not owned; init() fetches it anew from each main object, and it must not be used after
    // cleanup().
    OtaUpdateHandler *mOta = nullptr;
    // One sender for all tests. init() connects each new handler to it, and Qt drops a connection
    // when its receiver is destroyed.
    UpgradeEvents mMqtt;
    std::unique_ptr<QSignalSpy> mEvents;
    QTemporaryDir mKeyDir;
};

// The simulation and the reset options come first, so the main object starts up on them.
void TestOtaUpdate::init()
{
    mSim.reset(new TestSim);
    CmdOptions::reset();
    mMain.reset(new DravikMain);
    mOta = mMain->projectMain()->otaUpdateHandler();
    mOta->connectUpgradeEvents(&mMqtt);
    // The spy is connected last. Qt calls slots in the order of connection, so an earlier slot
    // that raises a further event gets that one recorded before its own cause.
    mEvents.reset(new QSignalSpy(mOta, &OtaUpdateHandler::updateEvent));
}

// Takes down in the reverse order of init(): the spy, the object it watches, then the unit below.
void TestOtaUpdate::cleanup()
{
    mEvents.reset();
    mMain.reset();
    mSim.reset();
}

// A failed check in here returns from this helper only; the calling test runs on, already marked
// as failed.
void TestOtaUpdate::setBattery(int adc, int pct)
{
    QVERIFY(SimBoard::setExtBattery(adc));
    atmelController *link = mMain->hmiHandler()->mAtmelController;
    QVERIFY(link->setCalData(mMain->calibration()));
    link->setPollPeriods(0, 2);
    link->start();
    // The percentage arrives through the running link some time after start(), so it is polled for
    // up to 10 s.
    QTRY_COMPARE_WITH_TIMEOUT(link->lastReportedPercentage(), pct, 10000);
}

// Nothing is waited for between the events. Tests look at the state right after this call, so the
// machine has to handle each event within the emit.
void TestOtaUpdate::send(std::initializer_list<int> events)
{
    for (int e : events)
        emit mMqtt.updateUpgradeEvent(S(e));
}

Events TestOtaUpdate::events() const
{
    Events out;
    for (const QList<QVariant> &args : *mEvents)
        out << int(args.at(0).value<DK_TYPES::eAppStatus>());
    // A verdict raised inside an event reaches the spy before that event
    // does: compare what was raised, the order shows in the final status.
    std::sort(out.begin(), out.end());
    return out;
}

void TestOtaUpdate::checksTheBatteryAtTheStart_data()
{
    QTest::addColumn<int>("adc"); // 0: no reading yet
    QTest::addColumn<int>("pct");
    QTest::addColumn<int>("verdict");
    QTest::newRow("75 %") << 850 << 75 << 9;
    // 50 % passes and 25 % does not, which puts the limit above 25 and at 50 at most.
    QTest::newRow("50 % is enough") << 800 << 50 << 9;
    QTest::newRow("25 %") << 760 << 25 << 8;
    // With adc 0 setBattery() is skipped, so the -1 only fills the column.
    QTest::newRow("no reading yet") << 0 << -1 << 8;
}

// The verdict is the status that stays: 7 is reported first.
void TestOtaUpdate::checksTheBatteryAtTheStart()
{
    QFETCH(int, adc);
    QFETCH(int, pct);
    QFETCH(int, verdict);
    if (adc)
        setBattery(adc, pct);
    send({ 7 });
    QCOMPARE(events(), (Events { 7, verdict }));
    QCOMPARE(int(mMain->appStatus()), verdict);
    // Acceptance waits for the client's next step with the timer running; a refusal goes straight
    // back to idle with no timer.
    QCOMPARE(mOta->state(), verdict == 9 ? OtaUpdateHandler::STATE_BATT_CHECK : OtaUpdateHandler::STATE_IDLE);
    QCOMPARE(mOta->isTimerActive(), verdict == 9);
}

void TestOtaUpdate::followsAWholeUpdate()
{
    setBattery(850, 75);
    QSignalSpy popup(mOta, &OtaUpdateHandler::requestFWUpdatingInfoPopup);
    send({ 7, 10 });
    QCOMPARE(mOta->state(), OtaUpdateHandler::STATE_DOWNLOADING);
    QCOMPARE(popup.count(), 1);
    // A client may finish more than one upload. Each 12 keeps the machine downloading, and the
    // install stays barred until 3 arrives.
    send({ 12, 12 });
    QVERIFY(mOta->isTimerActive());
    QVERIFY(!mOta->isInstallAllowed());
    send({ 3 });
    QCOMPARE(mOta->state(), OtaUpdateHandler::STATE_INSTALLING);
    QVERIFY(mOta->isInstallAllowed());
    QVERIFY(!mOta->isTimerActive());
    QCOMPARE(int(mMain->appStatus()), 3);

    // The test emits the main object's own signal in place of a real install. A success keeps the
    // state at installing, so the failure sent next still finds it there and can lead to idle.
    emit mMain->sendFWUpdateStatus(true);
    QCOMPARE(mOta->state(), OtaUpdateHandler::STATE_INSTALLING);
    QCOMPARE(int(mMain->appStatus()), 4);
    emit mMain->sendFWUpdateStatus(false);
    QCOMPARE(mOta->state(), OtaUpdateHandler::STATE_IDLE);
    // The client sent 7, 10, 12, 12 and 3; the machine added 9 after the battery check, and the
    // two results added 4 and 5.
    QCOMPARE(events(), (Events { 3, 4, 5, 7, 9, 10, 12, 12 }));
}

void TestOtaUpdate::timesOut_data()
{
    QTest::addColumn<QList<int>>("after");
    // Each row stops one step later, so the wait is tested in each place where the client can fall
    // silent.
    QTest::newRow("no create after the battery check") << QList<int> {};
    QTest::newRow("no upload after the create") << QList<int> { 10 };
    // Download done (12) shows the buttonless update popup; the timeout's
    // status 6 replaces it when no install request follows.
    QTest::newRow("no install after a verified upload") << QList<int> { 10, 12 };
}

void TestOtaUpdate::timesOut()
{
    QFETCH(QList<int>, after);
    setBattery(850, 75);
    // Set before the start event, so that the first wait is already the short one.
    mOta->setResponseTimeout(100);
    send({ 7 });
    for (int event : after)
        send({ event });
    QTRY_COMPARE(mOta->state(), OtaUpdateHandler::STATE_IDLE);
    // The timeout is reported once, not again after the return to idle.
    QCOMPARE(events().count(6), 1);
    QCOMPARE(int(mMain->appStatus()), 6);
    QVERIFY(!mOta->isTimerActive());
}

void TestOtaUpdate::responseTimeoutSetting_data()
{
    QTest::addColumn<QByteArray>("setting");
    QTest::addColumn<int>("msec");
    QTest::newRow("unset") << QByteArray() << 120000;
    // Only a positive number is taken; anything else falls back to 120000 ms, two minutes.
    QTest::newRow("set") << QByteArray("2500") << 2500;
    QTest::newRow("zero") << QByteArray("0") << 120000;
    QTest::newRow("negative") << QByteArray("-5") << 120000;
    QTest::newRow("not a number") << QByteArray("soon") << 120000;
}

void TestOtaUpdate::responseTimeoutSetting()
{
    QFETCH(QByteArray, setting);
    // A null array marks the row in which the variable must be absent, not merely empty.
    if (setting.isNull())
        qunsetenv("VALD_UPDATE_RESPONSE_TIMEOUT_MS");
    else
        qputenv("VALD_UPDATE_RESPONSE_TIMEOUT_MS", setting);
    // A handler of its own, because the setting is read during construction: the variable is gone
    // again before the value is asked for. Removing it also keeps it from later tests.
    OtaUpdateHandler ota(*mMain);
    qunsetenv("VALD_UPDATE_RESPONSE_TIMEOUT_MS");
    QTEST(ota.responseTimeout(), "msec");
}

void TestOtaUpdate::uploadsPushTheTimeoutBack()
{
    setBattery(850, 75);
    mOta->setResponseTimeout(4000);
    send({ 7, 10 });
    // Waits until over a second of the 4000 ms has passed. More than 3000 ms left after the next
    // 12 then proves that the timer was started afresh.
    QTRY_VERIFY(mOta->remainingTime() < 3000);
    send({ 12 });
    QVERIFY(mOta->remainingTime() > 3000);
    QCOMPARE(mOta->state(), OtaUpdateHandler::STATE_DOWNLOADING);
    QCOMPARE(events().count(6), 0);
}

// Leaving downloading on a failed download leaves no timer behind that
// would report a time-out in idle.
void TestOtaUpdate::failedDownloadStopsTheTimer()
{
    setBattery(850, 75);
    send({ 7, 10, 11 });
    QCOMPARE(mOta->state(), OtaUpdateHandler::STATE_IDLE);
    QVERIFY(!mOta->isTimerActive());
    QCOMPARE(int(mMain->appStatus()), 11);
}

void TestOtaUpdate::installsNothingWithoutStartAndUpload()
{
    // Without a 7 first, none of these leaves idle. They are still passed on, which is why the
    // application shows 3 in the end.
    send({ 3, 10, 11, 12, 3 });
    QCOMPARE(mOta->state(), OtaUpdateHandler::STATE_IDLE);
    QVERIFY(!mOta->isInstallAllowed());
    QCOMPARE(int(mMain->appStatus()), 3);

    setBattery(850, 75);
    // Drops the events of the first part, so the next comparison sees the second sequence alone.
    mEvents->clear();
    QTest::ignoreMessage(QtWarningMsg, "update refused: no verified upload");
    // Here the start is valid but no 12 came, so the 3 is answered with 5 and the transfer ends.
    send({ 7, 10, 3 });
    QCOMPARE(events(), (Events { 3, 5, 7, 9, 10 }));
    QCOMPARE(mOta->state(), OtaUpdateHandler::STATE_IDLE);
    QVERIFY(!mOta->isInstallAllowed());
    QVERIFY(!mOta->isTimerActive());
    QCOMPARE(int(mMain->appStatus()), 5);
}

void TestOtaUpdate::startWhileBusyIsOnlyReported()
{
    setBattery(850, 75);
    send({ 7, 10, 7 });
    // A single 9 shows that the second 7 started no new battery check, though it did become the
    // shown status.
    QCOMPARE(events(), (Events { 7, 7, 9, 10 }));
    QCOMPARE(mOta->state(), OtaUpdateHandler::STATE_DOWNLOADING);
    QCOMPARE(int(mMain->appStatus()), 7);
}

// An update from D-Bus or the cloud bypasses the machine; its result still
// arrives and changes nothing in idle.
void TestOtaUpdate::otherRoadsEndInIdle()
{
    emit mMain->sendFWUpdateStatus(true);
    emit mMain->sendFWUpdateStatus(false);
    QCOMPARE(events(), (Events { 4, 5 }));
    QCOMPARE(mOta->state(), OtaUpdateHandler::STATE_IDLE);
    QVERIFY(!mOta->isTimerActive());
}

void TestOtaUpdate::transferTimeoutWaitsForARunningUpdate_data()
{
    QTest::addColumn<QList<int>>("transfer"); // the client's steps before the other road's update
    QTest::addColumn<bool>("succeeds");
    // Three stages of the transfer with both outcomes make six rows.
    for (const bool succeeds : { true, false }) {
        const char *outcome = succeeds ? "succeeds" : "fails";
        QTest::addRow("after the start, the update %s", outcome) << QList<int> { 7 } << succeeds;
        QTest::addRow("after the create, the update %s", outcome) << QList<int> { 7, 10 } << succeeds;
        QTest::addRow("after a verified upload, the update %s", outcome) << QList<int> { 7, 10, 12 } << succeeds;
    }
}

// A client's transfer times out while an update of another road (D-Bus,
// the card, the cloud) is read and installed: the update keeps its status 3
// until its own result. After a success the unit restarts; after a failure
// the transfer's time-out ends it once the failure is reported.
void TestOtaUpdate::transferTimeoutWaitsForARunningUpdate()
{
    QFETCH(QList<int>, transfer);
    QFETCH(bool, succeeds);
    const QString package = QStringLiteral("/mnt/appdata/update.tar");
    const UpdateTest::tKeys keys = UpdateTest::makeKeys(mKeyDir.path(), QStringLiteral("unit"));
    QVERIFY(UpdateTest::installKey(*mSim, keys));
    const QString made = UpdateTest::makePackage(mKeyDir.filePath(QStringLiteral("p")), { { "app", "a" } },
                                                 "MKDIR,,/mnt/appdata/done\n", succeeds ? keys.privateKey : QString());
    QVERIFY(UpdateTest::placePackage(*mSim, made, package));
    setBattery(850, 75);
    for (int event : transfer)
        send({ event });
    const OtaUpdateHandler::eState transferState = mOta->state();
    QVERIFY(mOta->isTimerActive());

    // Shared ownership, because the hold function stays with the main object and may outlive this
    // test function. It blocks the update's own thread; the test's thread has to go on to the
    // checks and the release.
    const auto release = std::make_shared<QSemaphore>();
    mMain->setUpdateHold([release] { release->acquire(); });
    // If a check fails early, this still lets the update go, so that cleanup() does not meet a
    // blocked one.
    auto letGo = qScopeGuard([release] { release->release(100); });
    QSignalSpy result(mMain.get(), &DravikMain::sendFWUpdateStatus);
    mMain->updateLinuxFW(package);
    QCOMPARE(int(mMain->appStatus()), int(DK_TYPES::APP_STATUS_SW_UPDATE_IN_PROGRESS));
    // Created after the update has reported its start, so the list holds only what follows; while
    // the update is held, it must stay empty.
    QSignalSpy statuses(mMain.get(), &DravikMain::mqttUpdateDeviceStatus);
    mEvents->clear();
    // The timer is already running with the long default, so the setter has to apply to a running
    // timer as well for the wait below to end.
    mOta->setResponseTimeout(1);
    QTRY_VERIFY(!mOta->isTimerActive());
    // Gives anything the time-out has queued a chance to run before the test claims that nothing
    // changed.
    QCoreApplication::processEvents();
    QCOMPARE(int(mMain->appStatus()), int(DK_TYPES::APP_STATUS_SW_UPDATE_IN_PROGRESS));
    QCOMPARE(statuses.count(), 0);
    QCOMPARE(events(), Events());
    QCOMPARE(mOta->state(), transferState);
    QVERIFY(QFile::exists(mSim->path(package)));

    // Announced before the release, because the failing update may log as soon as it goes on.
    if (!succeeds)
        QTest::ignoreMessage(QtCriticalMsg, "FW update status error  10");
    release->release();
    QTRY_COMPARE_WITH_TIMEOUT(result.count(), 1, 60000);
    QCOMPARE(result.at(0).at(0).toBool(), succeeds);
    if (succeeds) {
        // The package's script creates this folder, so its presence proves that the script ran.
        QVERIFY(QFileInfo(mSim->path(QStringLiteral("/mnt/appdata/done"))).isDir());
        QCOMPARE(int(mMain->appStatus()), int(DK_TYPES::APP_STATUS_SW_UPDATE_SUCCESS));
        // The restart follows the success report, so it gets a wait of its own.
        QTRY_COMPARE_WITH_TIMEOUT(mSim->callsOf(QStringLiteral("reboot")).size(), 1, 10000);
        QCOMPARE(events().count(6), 0);
        return;
    }
    // After a failure the postponed time-out is made up for: it is reported once, and only then
    // does the unit become ready.
    QTRY_COMPARE_WITH_TIMEOUT(int(mMain->appStatus()), int(DK_TYPES::APP_STATUS_READY), 10000);
    QCOMPARE(events().count(6), 1);
    QCOMPARE(mOta->state(), OtaUpdateHandler::STATE_IDLE);
    QList<int> codes;
    for (const QList<QVariant> &args : statuses)
        codes << args.at(0).toInt();
    const QList<int> expected { DravikMain::deviceStatusCode(DK_TYPES::APP_STATUS_SW_UPDATE_FAILURE),
                                DravikMain::deviceStatusCode(DK_TYPES::APP_STATUS_SW_UPDATE_TIMEOUT),
                                DravikMain::deviceStatusCode(DK_TYPES::APP_STATUS_READY) };
    // Only the last three reports are fixed: failure, time-out, ready. Others may come before
    // them.
    QCOMPARE(codes.mid(codes.size() - 3), expected);
    QVERIFY(QFile::exists(mSim->path(package)));
}

QTEST_GUILESS_MAIN(TestOtaUpdate)
#include "tst_otaupdate.moc"
