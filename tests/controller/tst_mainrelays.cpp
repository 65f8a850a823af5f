/*
 * Calls the slots of one running DravikMain, or emits the signals of its workers, and records with
 * signal spies what it passes on to the bus, the pipeline, the reel hooks and the device MQTT
 * interface. A fake Lumaris service stands in for the streaming server on the private bus, and a
 * simulated file tree for the hardware. The object is built once in initTestCase and shared, so
 * zoom, network name and status carry over from test to test; each test sets up the state it
 * depends on or puts it back at its end.
 */
#include "ButtonHandler.h"
#include "CmdOptions.h"
#include "DBusHandler.h"
#include "DeviceHandler.h"
#include "DravikMain.h"
#include "FakeDBusService.h"
#include "HMIHandler.h"
#include "Persistence.h"
#include "RNDISMonitor.h"
#include "ProjectMain.h"
#include "TestBus.h"
#include "TestSim.h"
#include "ValdPipeline.h"
#include "atmelController.h"

#include <QtTest>

#include <memory>

namespace {

const QString XML_DIR = QStringLiteral(VALD_SOURCE_DIR "/common/dbus/");

// The project hooks of the product line with a reel link that the test sets.
class ReelProject : public ProjectMainMorvBase
{
public:
    using ProjectMainMorvBase::ProjectMainMorvBase;
    // Empty, so the extra project object made in exposureRouting starts nothing through this hook.
    void morvInit() override {}
    // The exposure routing asks these two for the link state; the test changes the answers through
    // the plain members below.
    int reelWifiState() const override { return wifi; }
    int reelDin9Link() const override { return din9; }
    int wifi = 0;
    int din9 = 0;
};

}

// dravik's main object started on a private bus with a simulated unit: its
// relays between the bus, the hardware, the pipeline and the project hooks,
// and the signals it keeps for the device MQTT interface and the cloud.
class TestMainRelays : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void zoomRelay_data();
    void zoomRelay();
    void clampResendsTheZoom();
    void imagerToggle();
    void runTimeAccumulates();
    void appStatusToDeviceCode_data();
    void appStatusToDeviceCode();
    void reelClockText_data();
    void reelClockText();
    void exposureRouting_data();
    void exposureRouting();
    void lastKnownNetworkKeepsNoPassphrase();
    void infrastructureLinkReports();
    void ledFlashDoesNotBlock();
    void keyPressSendsNoHardKey();
    void imagerRecordPublishesCameraChanges();
    void microphoneAndCaptureRows();
    void hardwareRevisionOfTheBoard();
    void workersGoWithTheirThreads();

private:
    // Members are destroyed in reverse order, so the main object goes before the service, the file
    // tree and the bus it uses, even when cleanupTestCase has not run.
    TestBus mBus;
    std::unique_ptr<TestSim> mSim;
    std::unique_ptr<FakeDBusService> mLumaris;
    std::unique_ptr<DravikMain> mMain;
};

void TestMainRelays::initTestCase()
{
    QVERIFY(mBus.start());
    mSim.reset(new TestSim);
    // Started before the main object, so that calls made during its set-up already find a
    // receiver.
    mLumaris.reset(new FakeDBusService(XML_DIR + QStringLiteral("com.valdrix.Lumaris.xml")));
    QVERIFY(mLumaris->start());
    // Taking this part off the simulated board has to precede init(), which starts the link that
    // looks for it; hardwareRevisionOfTheBoard expects the revision that follows from its absence.
    QVERIFY(QDir(mSim->path(QStringLiteral("/dev/i2c-3/0x6b"))).removeRecursively());
    CmdOptions::reset();
    mMain.reset(new DravikMain);
    // The periods are set while the link is not yet running; init() starts it.
    mMain->hmiHandler()->mAtmelController->setPollPeriods(0, 5);
    mMain->init();
}

void TestMainRelays::cleanupTestCase()
{
    // The main object is torn down first, while the fake service and the simulated files are still
    // there for its last calls. The file tree stays until the test object itself goes.
    mMain.reset();
    mLumaris.reset();
}

void TestMainRelays::zoomRelay_data()
{
    QTest::addColumn<bool>("upIsUp");
    QTest::addColumn<bool>("clamp");
    QTest::addColumn<int>("action");
    QTest::addColumn<double>("level");
    QTest::addColumn<double>("pipeline");
    QTest::addColumn<double>("stream");
    // Both flags together double the level for the pipeline and the stream: 1.5 becomes 3.0. With
    // either flag off, as in the next two rows, the level passes unscaled.
    QTest::newRow("Up-Is-Up and clamp") << true << true << 0 << 1.5 << 3.0 << 3.0;
    QTest::newRow("clamp without Up-Is-Up") << false << true << 0 << 1.5 << 1.5 << 1.5;
    QTest::newRow("Up-Is-Up without clamp") << true << false << 0 << 2.0 << 2.0 << 2.0;
    // Action 7 is not known, so its level 9.0 is ignored and the kept 2.0 is sent again, doubled
    // to 4.0 by the two flags.
    QTest::newRow("unknown action re-sends") << true << true << 7 << 9.0 << 4.0 << 4.0;
}

void TestMainRelays::zoomRelay()
{
    QFETCH(bool, upIsUp);
    QFETCH(bool, clamp);
    QFETCH(int, action);
    QFETCH(double, level);
    QFETCH(double, pipeline);
    QFETCH(double, stream);
    // Gives each row the same starting level, whatever the row before left behind.
    mMain->handleZoomAction(0, 2.0);
    mMain->updateUIUStatus(upIsUp);
    mMain->updateUiUClampStatus(clamp);
    if (action != 0)
        mMain->handleZoomAction(0, 2.0);
    QSignalSpy bus(mMain->dbusHandler(), &DBusHandler::zoomStatus);
    QSignalSpy mqtt(mMain.get(), &DravikMain::mqttUpdateZoomLevel);
    QSignalSpy reel(mMain->projectMain(), &ProjectMainMorvBase::requestSetReelZoomLevel);
    QSignalSpy streamed(mLumaris.get(), &FakeDBusService::called);

    mMain->handleZoomAction(action, level);
    // The controller keeps the unscaled level: action 0 replaces it, while another action leaves
    // the 2.0 set above. Bus, MQTT and reel hear this value; only the pipeline and the streaming
    // server get the scaled one.
    const double kept = action == 0 ? level : 2.0;
    QCOMPARE(mMain->videoPipeline()->zoomLevel(), pipeline);
    QCOMPARE(bus.last().at(0).toDouble(), kept);
    QCOMPARE(mqtt.last().at(0).toDouble(), kept);
    QCOMPARE(reel.last().at(0).toDouble(), kept);
    // The streaming server gets the scaled level (calls of the set-up may
    // still be on their way).
    const auto streamedLevel = [&streamed, stream] {
        // Each recorded call holds the method name first and its argument list second. All of them
        // are searched, because zoom calls from the set-up may come before the wanted one.
        for (const QList<QVariant> &c : qAsConst(streamed))
            if (c.at(0).toString() == QLatin1String("requestUpdateZoom")
                && qFuzzyCompare(c.at(1).toList().at(0).toDouble(), stream))
                return true;
        return false;
    };
    // The call crosses the bus to the fake service and is recorded later, so the check is repeated
    // while events are processed.
    QTRY_VERIFY_WITH_TIMEOUT(streamedLevel(), 30000);
}

void TestMainRelays::clampResendsTheZoom()
{
    // Clamp goes off first, so that switching it on below is a real change with a level of 1.5
    // already in place.
    mMain->updateUiUClampStatus(false);
    mMain->updateUIUStatus(true);
    mMain->handleZoomAction(0, 1.5);
    QSignalSpy reel(mMain->projectMain(), &ProjectMainMorvBase::requestSetReelZoomLevel);
    QSignalSpy bus(mMain->dbusHandler(), &DBusHandler::zoomStatus);
    // The new flag alone has to re-send the zoom: the pipeline moves from 1.5 to 3.0, while bus
    // and reel are told the unscaled 1.5 again. The spies were attached after the zoom action, so
    // what they hold comes from this call.
    mMain->updateUiUClampStatus(true);
    QCOMPARE(mMain->videoPipeline()->zoomLevel(), 3.0);
    QCOMPARE(bus.last().at(0).toDouble(), 1.5);
    QCOMPARE(reel.last().at(0).toDouble(), 1.5);
}

void TestMainRelays::imagerToggle()
{
    QSignalSpy idx(mMain.get(), &DravikMain::setImagerIdx);
    // Action 3 toggles between the first two cameras, giving 1 and then 0 although the second
    // argument is 0 both times. Action 0 takes the second argument as the index itself.
    mMain->handleImagerAction(3, 0);
    mMain->handleImagerAction(3, 0);
    mMain->handleImagerAction(0, 5);
    QCOMPARE(idx.count(), 3);
    QCOMPARE(int(idx.at(0).at(0).value<uchar>()), 1);
    QCOMPARE(int(idx.at(1).at(0).value<uchar>()), 0);
    QCOMPARE(int(idx.at(2).at(0).value<uchar>()), 5);
    // An unknown action is answered with a warning and sends no index, so the count stays at 3.
    QTest::ignoreMessage(QtWarningMsg, "invalid action 2");
    mMain->handleImagerAction(2, 0);
    QCOMPARE(idx.count(), 3);
}

void TestMainRelays::runTimeAccumulates()
{
    // Only the ticks of this test: the clock's own are held back meanwhile.
    ClockHandler *clock = mMain->clockHandler();
    // Verified, because a connection that was not found would leave the clock ticking into the
    // counts below.
    QVERIFY(disconnect(clock, SIGNAL(updateDateTime(CLOCK::tDateTime)), mMain.get(),
                       SLOT(updateDateTime(CLOCK::tDateTime))));
    // A tick the clock's thread queued before the disconnect is still on its
    // way: deliver it now, before the spies count.
    QCoreApplication::sendPostedEvents(mMain.get(), QEvent::MetaCall);
    CLOCK::tDateTime dt;
    dt.dateTime = QDateTime::currentDateTime();
    QSignalSpy mqtt(mMain.get(), &DravikMain::mqttUpdateDateTime);
    QSignalSpy reel(mMain->projectMain(), &ProjectMainMorvBase::requestSetReelDateTime);
    // The controller reads its own clock somewhere inside each call: the
    // readings around the calls bound the time it can have counted.
    QElapsedTimer watch;
    watch.start();
    mMain->updateDateTime(dt);
    const qint64 firstEnded = watch.elapsed();
    // Read after the first tick, which may itself have added the time since an earlier tick of the
    // clock; what follows is then due to the second tick alone.
    const int before = mMain->persistence()->getTotalRuntime();
    // Waits a little over two seconds, so that cutting to whole seconds still leaves at least 2.
    QTRY_VERIFY_WITH_TIMEOUT(watch.elapsed() - firstEnded >= 2100, 30000);
    const qint64 secondBegan = watch.elapsed();
    mMain->updateDateTime(dt);
    const qint64 secondEnded = watch.elapsed();
    // Whole seconds of the time between the ticks: at least two.
    const int added = mMain->persistence()->getTotalRuntime() - before;
    // The shortest possible span runs from the end of the first call to the start of the second,
    // the longest from before the first to after the second. With calls ending at 5 ms and running
    // from 2110 to 2112 ms, both bounds are 2; on a slow machine they may differ, and any value
    // between them passes.
    const int least = int((secondBegan - firstEnded) / 1000);
    const int most = int(secondEnded / 1000);
    QVERIFY2(added >= least && added <= most,
             qPrintable(QStringLiteral("added %1 s, between %2 and %3 expected").arg(added).arg(least).arg(most)));
    QCOMPARE(mqtt.count(), 2);
    QCOMPARE(reel.count(), 2);
    // Gives the clock back to the main object for the tests that follow.
    connect(clock, SIGNAL(updateDateTime(CLOCK::tDateTime)), mMain.get(), SLOT(updateDateTime(CLOCK::tDateTime)));
}

void TestMainRelays::appStatusToDeviceCode_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("discards");
    QTest::addColumn<bool>("reelShutdown");
    QTest::newRow("ready") << 0 << 0 << false << false;
    QTest::newRow("initializing") << 1 << 1 << false << false;
    // Code 3 stands for every shutdown reason in this table: 2, 13, 15 and 17 all map to it, and
    // these are also the rows that tell the reel to shut down.
    QTest::newRow("generic shutdown") << 2 << 3 << false << true;
    QTest::newRow("update in progress") << 3 << 4 << false << false;
    QTest::newRow("update success") << 4 << 5 << false << false;
    // Any road's failure: the MQTT handler removes its own package itself.
    QTest::newRow("update failure") << 5 << 6 << false << false;
    // The timeout and the failed download are the two rows that also ask the MQTT side to discard
    // its file.
    QTest::newRow("update timeout") << 6 << 7 << true << false;
    QTest::newRow("battery check") << 7 << 8 << false << false;
    QTest::newRow("download in progress") << 10 << 11 << false << false;
    QTest::newRow("download failed") << 11 << 12 << true << false;
    QTest::newRow("download success") << 12 << 13 << false << false;
    QTest::newRow("low external battery") << 13 << 3 << false << true;
    QTest::newRow("battery temperature") << 15 << 3 << false << true;
    QTest::newRow("auto off") << 17 << 3 << false << true;
    // A status past the end of the table falls back to code 0, the same as ready, and does not
    // read beyond it.
    QTest::newRow("beyond the table") << 18 << 0 << false << false;
}

void TestMainRelays::appStatusToDeviceCode()
{
    QFETCH(int, status);
    QFETCH(int, code);
    QFETCH(bool, discards);
    QFETCH(bool, reelShutdown);
    // Both signals write into one list, so the comparison also proves that the discard request
    // comes before the code.
    QStringList order;
    auto a = connect(mMain.get(), &DravikMain::mqttDeleteCreateFile, this, [&] { order << "discard"; });
    auto b = connect(mMain.get(), &DravikMain::mqttUpdateDeviceStatus, this,
                     [&](int c) { order << QStringLiteral("code %1").arg(c); });
    QSignalSpy reel(mMain->projectMain(), &ProjectMainMorvBase::requestSetReelShutdown);
    mMain->updateAppStatus(DK_TYPES::eAppStatus(status));
    // The lambdas hold references to locals of this function and the main object outlives it, so
    // they must be gone before it returns; the closing status change below would also add to the
    // list.
    disconnect(a);
    disconnect(b);
    QStringList expected;
    if (discards)
        expected << "discard";
    expected << QStringLiteral("code %1").arg(code);
    QCOMPARE(order, expected);
    QCOMPARE(DravikMain::deviceStatusCode(status), code);
    QCOMPARE(reel.count(), reelShutdown ? 1 : 0);
    // The reel receives the original status, not the device code: 13 arrives as 13, although MQTT
    // hears 3.
    if (reelShutdown)
        QCOMPARE(int(reel.first().at(0).value<DK_TYPES::eAppStatus>()), status);
    // Puts the shared object back to ready, so that a shutdown or update status does not reach the
    // next row or test.
    mMain->updateAppStatus(DK_TYPES::APP_STATUS_READY);
}

void TestMainRelays::reelClockText_data()
{
    QTest::addColumn<int>("dateFmt");
    QTest::addColumn<int>("timeFmt");
    QTest::addColumn<QString>("text");
    // The sample date and time tell the formats apart: 29 cannot be a month, and 14 h reads as 02
    // with PM in the 12-hour form.
    QTest::newRow("month first, 24 h") << 1 << 2 << "01-29-26 14:05:09";
    QTest::newRow("year first, 12 h") << 3 << 1 << "2026-01-29 02:05:09 PM";
    QTest::newRow("day first, 24 h") << 2 << 2 << "29-01-26 14:05:09";
}

void TestMainRelays::reelClockText()
{
    QFETCH(int, dateFmt);
    QFETCH(int, timeFmt);
    QFETCH(QString, text);
    CLOCK::tDateTime dt;
    dt.dateFmt = CLOCK::eDATE_FMT(dateFmt);
    dt.timeFmt = CLOCK::eTIME_FMT(timeFmt);
    dt.dateTime = QDateTime(QDate(2026, 1, 29), QTime(14, 5, 9));
    QSignalSpy reel(mMain->projectMain(), &ProjectMainMorvBase::requestSetReelDateTime);
    mMain->updateDateTime(dt);
    // The clock is connected again, but its queued ticks cannot run between the call and this
    // line, as no events are processed here; the last report is therefore the one just caused.
    QCOMPARE(reel.last().at(0).toString(), text);
}

void TestMainRelays::exposureRouting_data()
{
    QTest::addColumn<int>("wifi");
    QTest::addColumn<int>("din9");
    QTest::addColumn<bool>("toReel");
    QTest::newRow("no reel") << 0 << 0 << false;
    // The boundary lies between 2 and 3: a reel still connecting does not take the exposure, one
    // with Wi-Fi up does. A wired reel is enough by itself, even with the Wi-Fi state at 0.
    QTest::newRow("reel Wi-Fi connecting") << 2 << 0 << false;
    QTest::newRow("reel Wi-Fi connected") << 3 << 0 << true;
    QTest::newRow("reel MQTT connected") << 4 << 0 << true;
    QTest::newRow("wired reel") << 0 << 1 << true;
}

void TestMainRelays::exposureRouting()
{
    QFETCH(int, wifi);
    QFETCH(int, din9);
    QFETCH(bool, toReel);
    // A second project object on the same main object: its reel signals are its own, while the
    // local path leads to the main object's bus handler, which is why that one is watched below.
    ReelProject project(*mMain);
    project.wifi = wifi;
    project.din9 = din9;
    QSignalSpy reelValue(&project, &ProjectMainMorvBase::requestSetReelExposureValue);
    QSignalSpy reelStatus(&project, &ProjectMainMorvBase::requestSetReelExposureStatus);
    QSignalSpy localValue(mMain->dbusHandler(), &DBusHandler::manualExposureValue);
    QSignalSpy localStatus(mMain->dbusHandler(), &DBusHandler::manualExposureStatus);
    project.updateExposureValue(20);
    project.updateExposureStatus(true);
    QCOMPARE(reelValue.count(), toReel ? 1 : 0);
    QCOMPARE(reelStatus.count(), toReel ? 1 : 0);
    // Exactly one side gets each value; sending to both or to neither fails here.
    QCOMPARE(localValue.count(), toReel ? 0 : 1);
    QCOMPARE(localStatus.count(), toReel ? 0 : 1);
    if (toReel)
        QCOMPARE(reelValue.first().at(0).toInt(), 20);
}

void TestMainRelays::lastKnownNetworkKeepsNoPassphrase()
{
    QSignalSpy wpa(mMain.get(), &DravikMain::updateWPASupp);
    QSignalSpy name(mMain.get(), &DravikMain::setNetworkSSID);
    // The passphrase has to reach the WPA set-up signal, while the stored record gets the name
    // alone. The raw bytes of the persistence file are searched below, so it would be found under
    // whatever key it had been stored.
    mMain->setLastKnownSSID(QStringLiteral("HomeNet"), QStringLiteral("Zq7-passphrase-xy"));
    QCOMPARE(mMain->persistence()->getLastKnownSSID(), QStringLiteral("HomeNet"));
    QCOMPARE(name.last().at(0).toString(), QStringLiteral("HomeNet"));
    QCOMPARE(wpa.last(), (QVariantList { "HomeNet", "Zq7-passphrase-xy" }));
    QVERIFY(!mSim->readFile(QStringLiteral("/mnt/appdata/persistence.db")).contains("Zq7-passphrase-xy"));

    // Leaving the network forgets it.
    QSignalSpy left(mMain.get(), &DravikMain::disconnectFromInfra);
    mMain->handleDisconnectFromInfra();
    QCOMPARE(left.count(), 1);
    // Reads back as empty, so no network name is left over as the last known one.
    QCOMPARE(mMain->persistence()->getLastKnownSSID(), QString());
}

void TestMainRelays::infrastructureLinkReports()
{
    QSignalSpy ssid(mMain->dbusHandler(), &DBusHandler::connectedSsid);
    QSignalSpy start(mMain.get(), &DravikMain::startIpBroadcast);
    QSignalSpy stop(mMain.get(), &DravikMain::stopIpBroadcast);
    QSignalSpy events(mMain.get(), &DravikMain::sendWifiEvent);
    mMain->connectedToInfra(QStringLiteral("Office"), QStringLiteral("10.1.2.3"), QStringLiteral("aa:bb:cc:dd:ee:ff"));
    QCOMPARE(start.last(), (QVariantList { "10.1.2.3", "aa:bb:cc:dd:ee:ff" }));
    // The second value goes with the state: 0 with a name while connected, -2 with an empty name
    // after a disconnect, -3 with an empty name after a failed attempt.
    QCOMPARE(ssid.last(), (QVariantList { "Office", 0 }));
    QCOMPARE(mMain->wifiSsid(), QStringLiteral("Office"));

    mMain->disconnectedInfra();
    QCOMPARE(stop.count(), 1);
    QCOMPARE(ssid.last(), (QVariantList { "", -2 }));
    QCOMPARE(events.last().at(0).toInt(), 8);

    mMain->handleWifiState(DK_TYPES::WIFI_CONNECTED);
    // The name survives disconnectedInfra(): a bare connected state carries no name, so the one
    // remembered from connectedToInfra is reported again.
    QCOMPARE(ssid.last(), (QVariantList { "Office", 0 }));
    mMain->handleWifiState(DK_TYPES::WIFI_ERR_CONNECT_FAILED);
    QCOMPARE(ssid.last(), (QVariantList { "", -3 }));
}

void TestMainRelays::ledFlashDoesNotBlock()
{
    QElapsedTimer took;
    took.start();
    mMain->handleWifiState(DK_TYPES::WIFI_FLASH_STATUS_LED);
    // The call has to return at once and leave the flashing to go on; the check below shows that
    // it is still under way after the return.
    QVERIFY2(took.elapsed() < 1000, "the flash must run on its own timer");
    QVERIFY(mMain->hmiHandler()->mAtmelController->isFlashing());
}

// A key press is no hard-key report; the microcontroller link's own key
// reports still reach the bus.
void TestMainRelays::keyPressSendsNoHardKey()
{
    QSignalSpy key(mMain->dbusHandler(), &DBusHandler::hardKey);
    QSignalSpy pressed(mMain->hmiHandler()->mButtonHandler, &ButtonHandlerBase::buttonEvent);
    // Key 3 sits three lines above the first key's GPIO 132, so its file is that of gpio135, and
    // the button event is expected to carry 3.
    const QString line = QStringLiteral("/sys/class/gpio/gpio%1/value").arg(132 + 3);
    // The line is active low: 0 holds the key down and the 1 written below lets it go.
    QVERIFY(mSim->writeFile(line, "0"));
    QElapsedTimer held;
    held.start();
    // Keeps the key down for 300 ms while events are still processed, so that the polling sees a
    // steady press and not a short glitch.
    QTRY_VERIFY(held.elapsed() >= 300);
    QVERIFY(mSim->writeFile(line, "1"));
    QTRY_COMPARE_WITH_TIMEOUT(pressed.count(), 1, 30000);
    QCOMPARE(pressed.first().at(0).toInt(), 3);
    // Whatever the press queued through the link's thread towards the bus
    // arrives before this point.
    QObject *link = mMain->hmiHandler()->mAtmelController;
    // A blocking call into the link's thread returns once everything queued there earlier has been
    // handled. It is skipped when the link lives in this thread, since waiting for oneself would
    // deadlock.
    if (link->thread() != QThread::currentThread())
        QVERIFY(QMetaObject::invokeMethod(link, [] {}, Qt::BlockingQueuedConnection));
    // Delivers what the link's thread has queued back to this one; only then does a count of 0
    // mean that no hard key was sent.
    QCoreApplication::processEvents();
    QCOMPARE(key.count(), 0);

    // The counter-check: a report from the link itself does arrive on the bus, so the 0 above is
    // not due to a missing connection.
    emit mMain->hmiHandler()->mAtmelController->updateHardkey(2);
    QTRY_COMPARE(key.count(), 1);
    QCOMPARE(key.first().at(0).toInt(), 2);
}

// A camera record reaches the bus each time; the device MQTT interface hears
// of the camera only when its index changes.
void TestMainRelays::imagerRecordPublishesCameraChanges()
{
    QSignalSpy bus(mMain->dbusHandler(), &DBusHandler::imagerStatus);
    QSignalSpy camera(mMain.get(), &DravikMain::mqttUpdateImagerCameraStatus);
    QSignalSpy cameras(mMain.get(), &DravikMain::mqttUpdateImagerCameraNCams);
    DK_TYPES::tDBusImagerData record;
    record.numCam = 2;
    record.currCam = 0;
    mMain->updateImager(record);
    mMain->updateImager(record);
    // The index is passed on as one byte: 257 becomes 257 - 256 = 1, which differs from 0 and is
    // published as a change.
    record.currCam = 257;
    mMain->updateImager(record);
    QCOMPARE(bus.count(), 3);
    // The repeated record with camera 0 adds nothing here, although the bus still got all three;
    // the number of cameras is published along with the index.
    QCOMPARE(camera.count(), 2);
    QCOMPARE(camera.at(0).at(0).value<uchar>(), uchar(0));
    QCOMPARE(camera.at(1).at(0).value<uchar>(), uchar(1));
    QCOMPARE(cameras.count(), 2);
    QCOMPARE(cameras.at(0).at(0).toInt(), 2);
}

void TestMainRelays::microphoneAndCaptureRows()
{
    // Emitted from the test's thread, so a default connection to an object living in this thread
    // runs at once and the result can be checked on the next line, without waiting.
    emit mMain->hmiHandler()->mAtmelController->setMicEnabled(true);
    QVERIFY(mMain->isMicEnabled());
    QVERIFY(mMain->videoPipeline()->isMicrophoneEnabled());
    emit mMain->hmiHandler()->mAtmelController->setMicEnabled(false);
    QVERIFY(!mMain->videoPipeline()->isMicrophoneEnabled());

    QSignalSpy status(mMain.get(), &DravikMain::mqttUpdateMediaStatus);
    QSignalSpy action(mMain.get(), &DravikMain::mqttUpdateRqHostCapture);
    emit mMain->videoPipeline()->captureStatus(2);
    emit mMain->videoPipeline()->captureAction(4);
    // 2 is still a valid capture status and 3 is not, just as 4 and 5 are for the action; the
    // refused ones give a warning and never reach MQTT, so both counts stay at 1.
    QTest::ignoreMessage(QtWarningMsg, "invalid capture status: 3");
    emit mMain->videoPipeline()->captureStatus(3);
    QTest::ignoreMessage(QtWarningMsg, "invalid capture action: 5");
    emit mMain->videoPipeline()->captureAction(5);
    QCOMPARE(status.count(), 1);
    QCOMPARE(status.first().at(0).toInt(), 2);
    QCOMPARE(action.count(), 1);
    QCOMPARE(action.first().at(0).toInt(), 4);
}

void TestMainRelays::hardwareRevisionOfTheBoard()
{
    // This board lacks the part at bus 3, 0x6b: the link reads revision 0
    // (it holds 1 until it has read the board).
    QTRY_COMPARE_WITH_TIMEOUT(mMain->hardwareRevision(), 0, 30000);
    QSignalSpy rev(mMain->dbusHandler(), &DBusHandler::hardwareRevision);
    // Asking for the property makes the handler send its current value again, so the spy need not
    // have seen the original change.
    mMain->dbusHandler()->requestProp(QStringLiteral("hardwareRevision"));
    QCOMPARE(rev.last().at(0).toInt(), 0);
}

// Each worker thread of the project object hands its worker to deletion
// when the thread object goes; the whole unit is still torn down once, by
// cleanupTestCase.
void TestMainRelays::workersGoWithTheirThreads()
{
    ProjectMainMorvBase *project = mMain->projectMain();
    for (QObject *worker : { static_cast<QObject *>(project->deviceHandler()),
                             static_cast<QObject *>(project->rndisMonitor()) }) {
        QThread *thread = worker->thread();
        // The worker must really have been moved; otherwise the connection tested below would
        // belong to the test's own thread.
        QVERIFY(thread != QThread::currentThread());
        // A disconnect finds only a connection that is there; it is made again.
        QVERIFY2(QObject::disconnect(thread, SIGNAL(destroyed()), worker, SLOT(deleteLater())),
                 qPrintable(thread->objectName()));
        // Without this the worker would no longer be deleted when cleanupTestCase takes the main
        // object and its threads down.
        QVERIFY(QObject::connect(thread, SIGNAL(destroyed()), worker, SLOT(deleteLater())));
    }
}

QTEST_GUILESS_MAIN(TestMainRelays)
#include "tst_mainrelays.moc"
