/*
 * Drives the cloud state machine from the main thread by calling its event methods and emitting
 * its helpers' signals by hand, then checks its state, the media queue, the queue's thread and the
 * logged text. Every case runs on a fresh TestSim made in init() and calls start() itself, since
 * only the case knows whether the unit is registered; start() builds DravikMain and takes mCloud
 * from it. Warnings are announced with QTest::ignoreMessage before the call that logs them, and
 * one that does not come fails the case. logOf() collects the messages of a single step instead.
 */
#include "AethraBase.h"
#include "AethraMQTTClient.h"
#include "AethraPersistence.h"
#include "CmdOptions.h"
#include "DravikMain.h"
#include "Fyldex.h"
#include "MediaQueue.h"
#include "RESTHandler.h"
#include "TestSim.h"
#include "ValdQRCode.h"

#include <QtTest>

#include <QSemaphore>
#include <QThread>

#include <atomic>
#include <chrono>
#include <thread>

#include <memory>

namespace {

const QString kThing = QStringLiteral("02:1A:7D:4C:EE:FF");
// Lies in a numbered folder of the internal memory, so it qualifies both as a capture and for the
// startup scan.
const QString kPhoto = QStringLiteral("/mnt/mmc/DCIM/100VALDC/DCF_0001.jpg");

// Filled by keepLog, which as a plain function pointer has no other place to put the text; logOf()
// clears it before each step.
QStringList logged;

void keepLog(QtMsgType, const QMessageLogContext &, const QString &text)
{
    logged << text;
}

}

// The cloud state machine on a simulated unit without a reachable cloud:
// states, events, QR codes and the hand-off of a downloaded package.
class TestAethraBase : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void newUnitWaitsForRegistration();
    void registeredUnitGoesOnlineWithTheInternet();
    void qrCodes_data();
    void qrCodes();
    void firmwareIsHandedOverOnceWhileCharging();
    void linkChangeDuringTheUpdateStillCounts();
    void busyQueueThreadDoesNotHoldTheMainThread();
    void startupScanQueuesTheInternalMemory();

private:
    void start(bool registered);
    QStringList logOf(const std::function<void()> &step);

    std::unique_ptr<TestSim> mSim;
    std::unique_ptr<DravikMain> mMain;
    // Set by start() from mMain and not cleared in cleanup(), so use it only after start().
    AethraBase *mCloud = nullptr;
};

void TestAethraBase::initTestCase()
{
    // Nothing answers here; nothing may be looked up either.
    qputenv("VALD_CLOUD_AUTH_HOST", "127.0.0.1");
    qputenv("VALD_CLOUD_AUTH_PORT", "1");
    qputenv("VALD_CLOUD_MQTT_PORT", "1");
    // One hour, far beyond the 30 s waits used here, so that no timed reconnect falls into a case.
    qputenv("VALD_CLOUD_RECONNECT_MS", "3600000");
}

void TestAethraBase::init()
{
    mSim.reset(new TestSim);
    QVERIFY(mSim->writeFile(kPhoto, "photo"));
}

// The unit's objects go before the simulated unit they were built on, the reverse of how they were
// made.
void TestAethraBase::cleanup()
{
    mMain.reset();
    mSim.reset();
}

// Credentials must be stored before init(), which finds the unit registered or not. Both kinds end
// in IDLE, as the internet has not been reported yet.
void TestAethraBase::start(bool registered)
{
    if (registered) {
        AethraPersistence store;
        // On the fresh simulated unit open() is expected to return false, yet the store takes the
        // credentials afterwards.
        QVERIFY(!store.open());
        QVERIFY(store.storeCloudCredentials({ { PERSISTENCE::CUST_ID, "ACME-7" },
                                              { PERSISTENCE::CERTIFICATE_PEM, "cert" },
                                              { PERSISTENCE::PRIVATE_KEY, "key" },
                                              { PERSISTENCE::PUBLIC_KEY, "pub" },
                                              { PERSISTENCE::DATA_ENDPOINT, "127.0.0.1" },
                                              { PERSISTENCE::CREDENTIAL_ENDPOINT, "127.0.0.1" } }));
    }
    CmdOptions::reset();
    mMain.reset(new DravikMain);
    mCloud = mMain->aethra();
    mCloud->setStorageLocations({ "/mnt/sdcard/DCIM/", "/mnt/mmc/DCIM/", "/mnt/usb/DCIM/" });
    if (registered)
        QTest::ignoreMessage(QtWarningMsg, "registered, but no internet yet");
    mCloud->init(kThing);
    QCOMPARE(mCloud->restHandler()->isRegistered(), registered);
    QCOMPARE(mCloud->state(), AETHRA::IDLE);
}

// While the step runs, keepLog replaces the test library's own handler, so warnings inside it need
// no ignoreMessage. The step must do its work before it returns: the old handler is back right
// after it.
QStringList TestAethraBase::logOf(const std::function<void()> &step)
{
    logged.clear();
    const QtMessageHandler old = qInstallMessageHandler(keepLog);
    step();
    qInstallMessageHandler(old);
    return logged;
}

void TestAethraBase::newUnitWaitsForRegistration()
{
    start(false);
    // Captured before registration: not queued, in IDLE nor in REGISTER.
    QTest::ignoreMessage(QtWarningMsg, "media captured not handled");
    mCloud->processMediaCaptured(kPhoto);
    QTest::ignoreMessage(QtWarningMsg, "internet connected, but not registered yet");
    mCloud->processInternetStatus(true);
    QCOMPARE(mCloud->state(), AETHRA::REGISTER);
    QVERIFY(mCloud->isInternetConnected());
    QTest::ignoreMessage(QtWarningMsg, "media captured not handled");
    mCloud->processMediaCaptured(kPhoto);
    QVERIFY(mCloud->mediaQueue()->queued().isEmpty());
    QTest::ignoreMessage(QtWarningMsg, "internet not handled");
    // Reporting the same link state twice is only warned about and leaves the state as it is, here
    // in REGISTER and below in IDLE.
    mCloud->processInternetStatus(true);
    QCOMPARE(mCloud->state(), AETHRA::REGISTER);
    mCloud->processInternetStatus(false);
    QCOMPARE(mCloud->state(), AETHRA::IDLE);
    QTest::ignoreMessage(QtWarningMsg, "No internet not handled");
    mCloud->processInternetStatus(false);
    QCOMPARE(mCloud->state(), AETHRA::IDLE);
    QCOMPARE(mCloud->mqttClient()->state(), AethraMQTTClient::NO_CLIENT);
    QVERIFY(!mCloud->mediaQueue()->thread()->isRunning());
}

void TestAethraBase::registeredUnitGoesOnlineWithTheInternet()
{
    start(true);
    QThread *queueThread = mCloud->mediaQueue()->thread();
    mCloud->processInternetStatus(true);
    QCOMPARE(mCloud->state(), AETHRA::MEDIA);
    QVERIFY(mCloud->mqttClient()->state() != AethraMQTTClient::NO_CLIENT);
    // The state changes within the call, but the thread starts and stops on its own time, hence
    // the waiting checks.
    QTRY_VERIFY(queueThread->isRunning());

    // Offline: no connection, no queue, but still the media state.
    mCloud->processInternetStatus(false);
    QCOMPARE(mCloud->state(), AETHRA::MEDIA);
    QTRY_VERIFY(!queueThread->isRunning());
    QVERIFY(!mCloud->mqttClient()->isConnectedToBroker());
    mCloud->processMediaCaptured(kPhoto);
    QCOMPARE(mCloud->mediaQueue()->queued(), QStringList { kPhoto });
    // The queue's entry is a slot: reachable by name, refusing what is not the unit's media.
    bool added = false;
    // invokeMethod returns whether the slot was found and called; added is the slot's own answer.
    // The direct call is needed to get that answer back, and the queue's thread is stopped at this
    // point.
    QVERIFY(QMetaObject::invokeMethod(mCloud->mediaQueue(), "addMedia", Qt::DirectConnection,
                                      Q_RETURN_ARG(bool, added), Q_ARG(QString, QStringLiteral("/etc/passwd"))));
    QVERIFY(!added);
    QVERIFY(QMetaObject::invokeMethod(mCloud->mediaQueue(), "addMedia", Qt::DirectConnection,
                                      Q_RETURN_ARG(bool, added), Q_ARG(QString, kPhoto)));
    QVERIFY(added);
    // The queue does not drop duplicates: one entry comes from the capture, the other from
    // addMedia.
    QCOMPARE(mCloud->mediaQueue()->queued(), QStringList({ kPhoto, kPhoto }));

    // Back online at once: the queue runs again.
    mCloud->processInternetStatus(true);
    mCloud->processInternetStatus(false);
    mCloud->processInternetStatus(true);
    QTRY_VERIFY(queueThread->isRunning());
    QVERIFY(mCloud->mqttClient()->state() != AethraMQTTClient::NO_CLIENT);
    ValdQRCode again(R"({"action":"register","version":"1.0","custID":"OTHER","custProps":{}})");
    // A registered unit logs the code and nothing more, even for another customer.
    const QStringList log = logOf([this, &again] { mCloud->processQRCode(again); });
    QCOMPARE(log, QStringList { "processing a qr code:  AETHRA_REG_QR" });
}

// warning is text expected after the first log line, where empty means that no further line may
// come. context is the job the MQTT client holds afterwards, empty when the code set none.
void TestAethraBase::qrCodes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("context");
    QTest::newRow("context, before registration")
            << R"({"action":"set_context","version":"1.0","custProps":{"job":"J-12"}})" << "" << "J-12";
    QTest::newRow("context of another version")
            << R"({"action":"set_context","version":"2.0","custProps":{"job":"J-12"}})"
            << "not processing QR code type  0" << "";
    QTest::newRow("wifi") << "WIFI:S:Workshop;T:WPA;P:pipe-camera-2026;;" << "" << "";
    QTest::newRow("registration without customer")
            << R"({"action":"register","version":"1.0","custID":"","custProps":{}})"
            << "not processing QR code type  0" << "";
    QTest::newRow("unknown") << "just text" << "not processing QR code type  0" << "";
}

void TestAethraBase::qrCodes()
{
    QFETCH(QString, code);
    QFETCH(QString, warning);
    QFETCH(QString, context);
    start(false);
    ValdQRCode qr(code);
    const QStringList log = logOf([this, &qr] { mCloud->processQRCode(qr); });
    QVERIFY(log.value(0).startsWith("processing a qr code: "));
    // An empty warning is contained in any text, so this line proves nothing for those rows; the
    // size check below does. For "just text" the remainder is the one "not processing" line, which
    // matches.
    QCOMPARE(log.mid(1).join('|').contains(warning), true);
    if (warning.isEmpty())
        QCOMPARE(log.size(), 1);
    QCOMPARE(mCloud->mqttClient()->context().value("job").toString(), context);
    QCOMPARE(mCloud->state(), AETHRA::IDLE);
}

void TestAethraBase::firmwareIsHandedOverOnceWhileCharging()
{
    start(true);
    QSignalSpy updates(mCloud, &AethraBase::updateLinuxFW);
    mCloud->processInternetStatus(true);
    // Stands in for a finished download; no package is written to the unit.
    emit mCloud->restHandler()->FWUpdateReady(RESTHandler::UPDATE_PACKAGE);
    QCOMPARE(mCloud->firmwarePath(), RESTHandler::UPDATE_PACKAGE);
    MediaQueue *queue = mCloud->mediaQueue();
    // Emitted from the main thread, the signal is handled before emit returns, so the state can be
    // checked at once. Without a charger the package keeps waiting.
    emit queue->mediaQueueEmpty();
    QCOMPARE(mCloud->state(), AETHRA::MEDIA);

    mCloud->updateChargeStatus(true);
    emit queue->mediaQueueEmpty();
    QCOMPARE(mCloud->state(), AETHRA::FWUPD);
    // The next event, a capture as any other, starts the update; the file is not queued.
    mCloud->processMediaCaptured(kPhoto);
    QCOMPARE(updates.count(), 1);
    QCOMPARE(updates.first().first().toString(), RESTHandler::UPDATE_PACKAGE);
    QVERIFY(!queue->queued().contains(kPhoto));
    QCOMPARE(mCloud->state(), AETHRA::MEDIA);
    QVERIFY(mCloud->firmwarePath().isEmpty());
    // Still charging and still empty, but the path was cleared at the hand-over, so nothing is
    // handed over again.
    for (int i = 0; i < 3; ++i)
        emit queue->mediaQueueEmpty();
    QCOMPARE(updates.count(), 1);
}

// The queue thread busy with a file when the link comes back: the main
// thread does not wait for it, and the queue runs again once it is free.
void TestAethraBase::busyQueueThreadDoesNotHoldTheMainThread()
{
    start(true);
    QThread *queueThread = mCloud->mediaQueue()->thread();
    mCloud->processInternetStatus(true);
    QTRY_VERIFY(queueThread->isRunning());
    // entered: the queue's thread is inside the blocking call; busy: lets it out; finish: the main
    // thread got through both link changes.
    QSemaphore entered, busy, finish;
    std::atomic<bool> rescued { false };
    QMetaObject::invokeMethod(
            mCloud->mediaQueue(), [&entered, &busy] { entered.release(); busy.acquire(); }, Qt::QueuedConnection);
    // Checked before the rescue thread exists, because a failing check returns at once and
    // destroying an unjoined std::thread ends the program.
    QVERIFY(entered.tryAcquire(1, 30000));
    // Frees the queue's thread in any case; a main thread that waited for it
    // is seen by the rescue having come.
    std::thread rescue([&busy, &finish, &rescued] {
        // If the link changes below block, finish is not released, this times out after 30 s,
        // rescued becomes true and releasing busy frees both threads. Otherwise finish comes early
        // and rescued stays false.
        if (!finish.tryAcquire(1, 30000))
            rescued = true;
        busy.release();
    });
    mCloud->processInternetStatus(false);
    mCloud->processInternetStatus(true);
    // Kept for the check after join(), so that a failure cannot leave the thread unjoined.
    const bool waited = rescued.load();
    finish.release();
    rescue.join();
    QVERIFY(!waited);
    QCOMPARE(mCloud->state(), AETHRA::MEDIA);
    // The stop ends, then the queue starts again by itself.
    QSignalSpy restarted(queueThread, &QThread::started);
    // wait() accepts only a start that comes while it runs, not an earlier one.
    QVERIFY(restarted.wait(30000));
    QVERIFY(queueThread->isRunning());
}

// In FWUPD a capture only triggers the update and is dropped; a lost link triggers it too but must
// also take the unit offline.
void TestAethraBase::linkChangeDuringTheUpdateStillCounts()
{
    start(true);
    QSignalSpy updates(mCloud, &AethraBase::updateLinuxFW);
    mCloud->processInternetStatus(true);
    emit mCloud->restHandler()->FWUpdateReady(RESTHandler::UPDATE_PACKAGE);
    mCloud->updateChargeStatus(true);
    emit mCloud->mediaQueue()->mediaQueueEmpty();
    QCOMPARE(mCloud->state(), AETHRA::FWUPD);
    mCloud->processInternetStatus(false);
    QCOMPARE(updates.count(), 1);
    QCOMPARE(mCloud->state(), AETHRA::MEDIA);
    QTRY_VERIFY(!mCloud->mediaQueue()->thread()->isRunning());
    QVERIFY(!mCloud->mqttClient()->isConnectedToBroker());
}

// The internal memory's numbered folders, every file oldest first; nothing
// of the SD card, nothing outside the numbered folders.
void TestAethraBase::startupScanQueuesTheInternalMemory()
{
    const QString second = QStringLiteral("/mnt/mmc/DCIM/101VALDC/DCF_0002.mkv");
    QVERIFY(mSim->writeFile(second, "video"));
    QVERIFY(mSim->writeFile(QStringLiteral("/mnt/mmc/DCIM/Album/DCF_0003.jpg"), "album"));
    QVERIFY(mSim->writeFile(QStringLiteral("/mnt/sdcard/DCIM/100VALDC/DCF_0004.jpg"), "card"));
    // Set before start(), whose init() does the scan. The settings are static and outlive the
    // case's objects, so they are emptied again below.
    Fyldex::init(QStringLiteral("VALDC"), QStringLiteral("/mnt/mmc/DCIM/"), QStringLiteral("mmcblk1p7"),
                 QStringLiteral("/mnt/sdcard/DCIM/"), QStringLiteral("mmcblk0p1"), QString(), QString());
    // Unregistered on purpose: the scan fills the queue even where a capture would be refused.
    start(false);
    QCOMPARE(mCloud->mediaQueue()->queued(), QStringList({ kPhoto, second }));
    Fyldex::init(QString(), QString(), QString(), QString(), QString(), QString(), QString());

    // Nothing there: an empty queue.
    mMain.reset();
    // The files are still there, but no storage folder is set any more. The old DravikMain is
    // released first because start() builds the new one before its reset() would drop the old.
    start(false);
    QVERIFY(mCloud->mediaQueue()->queued().isEmpty());
}

QTEST_GUILESS_MAIN(TestAethraBase)
#include "tst_aethrabase.moc"
