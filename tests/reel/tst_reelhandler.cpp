// The reel link controller on the simulated air of wlan1 (the stand-ins of
// iw, iwlist and iwconfig) and a real broker with the reel's login: the Wi-Fi
// link's state table, the wired link, the hotspot, the broker's retries, the
// reel's SSID, and what the reel reports and the unit asks.

#include "HDMIMonitor.h"
#include "LogRecorder.h"
#include "ProjectMain.h"
#include "ReelHandler.h"
#include "ReelTestSupport.h"
#include "ReelUpdater.h"
#include "ValdPipeline.h"

#include <QElapsedTimer>

using namespace REEL_TEST;
using MORV_REEL::eREEL_WIFI_STATE;

namespace {

// One reel link controller started on the unit, with a view of its link reports.
struct Link {
    // Declared first because the spies below take the handler's address and its client while the
    // members are being built. Members are destroyed in reverse order, so the handler also
    // outlives its spies.
    ReelHandler handler;
    QSignalSpy status { &handler, &ReelHandler::updateReelWifiStatus };
    QSignalSpy video { &handler, &ReelHandler::enableReelWifiVideo };
    QSignalSpy join { &handler, &ReelHandler::requestConnectToInfra };
    QSignalSpy ssid { &handler, &ReelHandler::updateConnectedSsid };
    QSignalSpy din9 { &handler, &ReelHandler::reelDIN9ConnectionStatus };
    // Asked for before init() has run, so the handler must have its client ready from its
    // constructor on.
    QSignalSpy mqtt { handler.getReelMqttClient(), &ReelMQTTClient::updateReelMqttStatus };

    // init() runs in the body, after every spy is connected, so that reports sent while the link
    // starts are recorded too.
    explicit Link(DravikMain &main) : handler(main) { handler.init(); }

    int state() const { return handler.getReelWifiState(); }
    // The wired link up with the reel's side on its broker; true once the
    // client has asked for the first values, the address last of them.
    bool wiredTo(ReelPeer &reel)
    {
        // The peer goes first, so that it is already there when the plug makes the client connect
        // and send its first values.
        if (!reel.start())
            return false;
        handler.handleReelDin9Status(true);
        // Two waits in a row, each with its own WAIT_MS. The second one makes sure that the
        // client's opening messages are through before a test counts messages of its own.
        return QTest::qWaitFor([this] { return brokerUp(); }, WAIT_MS)
                && reel.waitFor(QStringLiteral("reel/ipv4/request/set"));
    }
    bool brokerUp() const { return handler.getReelMqttClient()->linkState() == ReelMQTTClient::LINK_CONNECTED; }
    // Counts a report with any name, the empty one included. It tells that the handler has looked
    // at the air once, not that a network was found.
    bool firstReport() { return QTest::qWaitFor([this] { return ssid.count() > 0; }, WAIT_MS); }
    bool reportedSsid(const QString &name)
    {
        // Searches all reports so far and not just the newest, so a name that was reported before
        // the call counts as well.
        return QTest::qWaitFor([&] {
            // qAsConst keeps the range loop from detaching, and so copying, the spy's list on each
            // poll.
            for (const QList<QVariant> &args : qAsConst(ssid))
                if (args.at(0).toString() == name)
                    return true;
            return false;
        }, WAIT_MS);
    }
};

}

// Each test builds its own Link, or a bare handler, on one shared unit and broker. init() brings
// the unit back to a known state before every test and every data row, so no row depends on the
// link of the one before.
class tst_ReelHandler : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void startUp_data();
    void startUp();
    void wiredPlugWhileOnWifi();
    void hotspotWhileConnected();
    void resetWhileScanning();
    void refusedBrokerIsRetriedSpaced();
    void droppedBrokerComesBack_data();
    void droppedBrokerComesBack();
    void reelSsidIsChecked_data();
    void reelSsidIsChecked();
    void reports_data();
    void reports();
    void batteryReachesTheUpdaterFirst();
    void versionArmsOneCheckPerLink();
    void zoomFollowsUpIsUp();
    void requests_data();
    void requests();
    void wifiLinkCarriesRequests();

private:
    Unit mUnit;
    // Kept apart from the environment variable, because a test may point that variable at a dead
    // port and needs the real one to come back to.
    int mBrokerPort = 0;
};

void tst_ReelHandler::initTestCase()
{
    QVERIFY(mUnit.start());
    // Read only after the unit has started, when its broker has a port to tell.
    mBrokerPort = mUnit.broker.port();
}

void tst_ReelHandler::cleanupTestCase()
{
    mUnit.stop();
}

// The common ground of all rows: the real broker's port, the default retry time, no association,
// an empty air, hotspot mode and no known reel. A test changes what it needs before it makes its
// Link.
void tst_ReelHandler::init()
{
    // Set anew for each row, so that a test which failed with the port changed does not pull down
    // those after it.
    qputenv("VALD_REEL_MQTT_PORT", QByteArray::number(mBrokerPort));
    qunsetenv("VALD_REEL_MQTT_RETRY_MS");
    mUnit.associate(QString());
    mUnit.airShows({});
    mUnit.main->persistence()->setWifiMode(DK_TYPES::WIFI_MODE_HOTSPOT);
    mUnit.main->persistence()->setLastKnownReelSsid(QString());
    // Comes last, so that the recorded calls belong to the test alone. startUp() checks that some
    // rows never call iwlist, which a leftover call would spoil.
    mUnit.sim->clearCalls();
}

void tst_ReelHandler::startUp_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("known");
    QTest::addColumn<bool>("associated");
    QTest::addColumn<bool>("inRange");
    // The exact run of Wi-Fi states expected: 1 scanning, 2 joining, 3 connected, 4 connected with
    // the broker up. The body also picks its path by the length: four entries play a whole join, a
    // single "1" an endless scan, none a link that stays at rest.
    QTest::addColumn<QStringList>("statuses");
    QTest::addColumn<QStringList>("video");

    QTest::newRow("nothing known") << 0 << QString() << false << false << QStringList() << QStringList({ "false" });
    QTest::newRow("hotspot, reel known") << 1 << REEL_SSID << false << true << QStringList()
                                         << QStringList({ "false" });
    QTest::newRow("reel known and in range") << 0 << REEL_SSID << false << true
                                             << QStringList({ "1", "2", "3", "4" })
                                             << QStringList({ "false", "true" });
    QTest::newRow("reel known, not in range") << 0 << REEL_SSID << false << false << QStringList({ "1" })
                                              << QStringList({ "false" });
    // The association alone is enough: in hotspot mode and with no reel known, the machine skips
    // scan and join, enters at 3 and never reports the video as off.
    QTest::newRow("already associated") << 1 << QString() << true << false << QStringList({ "3", "4" })
                                        << QStringList({ "true" });
}

void tst_ReelHandler::startUp()
{
    QFETCH(int, mode);
    QFETCH(QString, known);
    QFETCH(bool, associated);
    QFETCH(bool, inRange);
    QFETCH(QStringList, statuses);
    QFETCH(QStringList, video);

    mUnit.main->persistence()->setWifiMode(mode);
    mUnit.main->persistence()->setLastKnownReelSsid(known);
    mUnit.associate(associated ? REEL_SSID : QString());
    mUnit.airShows(inRange ? QStringList({ QStringLiteral("Office"), REEL_SSID }) : QStringList({ "Office" }));
    // Mode, known name and air are set before this line, because making the Link already starts
    // the handler.
    Link link(*mUnit.main);
    // For the rows without a status this wait is what gives the start time to run; the comparison
    // with an empty list further down would pass at once.
    QVERIFY(link.firstReport());

    // Here the test plays the Wi-Fi controller: it takes the join request, puts the unit on the
    // reel's network and then calls connectedToInfra() itself.
    if (statuses.size() == 4) {
        // The Wi-Fi controller joins the reel's access point and reports it.
        QTRY_COMPARE_WITH_TIMEOUT(link.join.count(), 1, WAIT_MS);
        QCOMPARE(argsText(link.join.first()), REEL_SSID + QStringLiteral("|lumen5082"));
        mUnit.associate(REEL_SSID);
        QVERIFY(link.reportedSsid(REEL_SSID));
        // Seeing the reel's SSID on the air does not finish the join. The machine stays in state 2
        // until connectedToInfra() is called, which takes it to 3 and on to the broker.
        QCOMPARE(link.state(), int(MORV_REEL::WIFI_STATE_CONNECT_IN_PROG));
        link.handler.connectedToInfra(REEL_SSID, QStringLiteral("192.168.2.10"), QString());
    }
    // value(0) gives an empty string on an empty list, where at(0) would assert. Three or more
    // scans must still leave a single "1" in the statuses, since a repeated scan is no new state.
    if (statuses.value(0) == QLatin1String("1") && statuses.size() == 1) {
        // Scans run back to back while the reel is not found.
        QTRY_VERIFY_WITH_TIMEOUT(mUnit.sim->callsOf(QStringLiteral("iwlist")).size() >= 3, WAIT_MS);
    }
    QTRY_COMPARE_WITH_TIMEOUT(spyTexts(link.status), statuses, WAIT_MS);
    // Compared without a wait, so the video report has to be out by the time the last status is
    // seen.
    QCOMPARE(spyTexts(link.video), video);
    QCOMPARE(link.brokerUp(), statuses.endsWith(QStringLiteral("4")));
    if (statuses.isEmpty())
        QVERIFY(mUnit.sim->callsOf(QStringLiteral("iwlist")).isEmpty());
    // One request for a whole join, and none when the unit was associated from the start or the
    // reel was not found.
    QCOMPARE(link.join.count(), statuses.size() == 4 ? 1 : 0);
}

void tst_ReelHandler::wiredPlugWhileOnWifi()
{
    mUnit.associate(REEL_SSID);
    Link link(*mUnit.main);
    QTRY_COMPARE_WITH_TIMEOUT(link.state(), int(MORV_REEL::WIFI_STATE_MQTT_CONNECTED), WAIT_MS);
    // The spies are emptied once the Wi-Fi link is complete, so the lists below hold only what
    // plug and unplug cause. The plug's own spy has nothing in it yet.
    link.status.clear();
    link.video.clear();
    link.mqtt.clear();

    link.handler.handleReelDin9Status(true);
    QCOMPARE(spyTexts(link.din9), QStringList({ "true" }));
    // Checked right after the call, without a wait: the plug takes the Wi-Fi machine from 4 back
    // to 3 before it returns, because the broker link now belongs to the cable.
    QCOMPARE(spyTexts(link.status), QStringList({ "3" }));
    QVERIFY(link.handler.isReelDin9Connected());
    // The wired broker comes up; its report does not move the Wi-Fi machine.
    QTRY_VERIFY_WITH_TIMEOUT(link.brokerUp(), WAIT_MS);
    // The broker is up and the machine still stands at 3, not 4. Were the wired broker's report to
    // count here, the Wi-Fi video would be switched on while the cable is in use.
    QCOMPARE(link.state(), int(MORV_REEL::WIFI_STATE_CONNECTED));
    QVERIFY(link.video.isEmpty());

    // A repeated plug report changes nothing and is not passed on.
    link.handler.handleReelDin9Status(true);
    QCOMPARE(link.din9.count(), 1);

    // Unplugging hands the broker link back to Wi-Fi. The machine had stayed at 3, so it needs no
    // new scan or join: once the broker answers it goes to 4 and the video is enabled again.
    link.handler.handleReelDin9Status(false);
    QCOMPARE(spyTexts(link.din9), QStringList({ "true", "false" }));
    QTRY_COMPARE_WITH_TIMEOUT(link.state(), int(MORV_REEL::WIFI_STATE_MQTT_CONNECTED), WAIT_MS);
    QCOMPARE(spyTexts(link.status), QStringList({ "3", "4" }));
    QCOMPARE(spyTexts(link.video), QStringList({ "true" }));
}

void tst_ReelHandler::hotspotWhileConnected()
{
    mUnit.main->persistence()->setWifiMode(DK_TYPES::WIFI_MODE_INFRASTRUCTURE);
    mUnit.main->persistence()->setLastKnownReelSsid(REEL_SSID);
    mUnit.associate(REEL_SSID);
    Link link(*mUnit.main);
    // Watches the controller and not the handler, as the request to leave the network goes out
    // through it.
    QSignalSpy leave(mUnit.main.get(), &DravikMain::disconnectFromInfra);
    QTRY_COMPARE_WITH_TIMEOUT(link.state(), int(MORV_REEL::WIFI_STATE_MQTT_CONNECTED), WAIT_MS);
    link.status.clear();
    link.video.clear();

    // The disconnected step runs for the mode, then again on entering 0.
    link.handler.handleSwitchToHotspot();
    QCOMPARE(spyTexts(link.status), QStringList({ "0" }));
    QCOMPARE(spyTexts(link.video), QStringList({ "false", "false" }));
    // Although the disconnected step ran twice, the unit is asked to leave the network only once.
    QCOMPARE(leave.count(), 1);
    QVERIFY(!link.brokerUp());
    QCOMPARE(link.handler.wifiMode(), int(DK_TYPES::WIFI_MODE_HOTSPOT));

    // In state 0 a second switch is without effect: no new status and no second request to leave.
    link.handler.handleSwitchToHotspot();
    QCOMPARE(link.status.count(), 1);
    QCOMPARE(leave.count(), 1);

    link.handler.handleDisableHotspot();
    // The first "0" is from the switch to the hotspot. Disabling it adds "0" and then "1": the
    // machine reports its rest state again and, with the reel's name still stored, starts to scan.
    QCOMPARE(spyTexts(link.status), QStringList({ "0", "0", "1" }));
    QTRY_VERIFY_WITH_TIMEOUT(!mUnit.sim->callsOf(QStringLiteral("iwlist")).isEmpty(), WAIT_MS);
}

void tst_ReelHandler::resetWhileScanning()
{
    mUnit.main->persistence()->setWifiMode(DK_TYPES::WIFI_MODE_INFRASTRUCTURE);
    mUnit.main->persistence()->setLastKnownReelSsid(REEL_SSID);
    // The reel is known but init() left the air empty, so the machine keeps scanning and the reset
    // is sure to fall into a scan.
    Link link(*mUnit.main);
    QTRY_COMPARE_WITH_TIMEOUT(link.state(), int(MORV_REEL::WIFI_STATE_SCAN_IN_PROG), WAIT_MS);

    link.handler.resetLastKnownReelSsid();
    // The stored name is gone as soon as the call returns, while the machine leaves its scan state
    // only later, hence the wait that follows.
    QCOMPARE(mUnit.main->persistence()->getLastKnownReelSsid(), QString());
    // The next scan step finds no name and gives up.
    QTRY_COMPARE_WITH_TIMEOUT(link.state(), int(MORV_REEL::WIFI_STATE_DISCONNECTED), WAIT_MS);
    QCOMPARE(spyTexts(link.status).last(), QStringLiteral("0"));
    QVERIFY(link.join.isEmpty());
}

void tst_ReelHandler::refusedBrokerIsRetriedSpaced()
{
    const int retryMSec = 400;
    // A port nobody listens on, so that the attempts are refused and do not hang until a timeout.
    qputenv("VALD_REEL_MQTT_PORT", QByteArray::number(TestBroker::freePort()));
    qputenv("VALD_REEL_MQTT_RETRY_MS", QByteArray::number(retryMSec));
    mUnit.associate(REEL_SSID);
    // Made before the Link, so that the line of the very first attempt is in the record.
    LogRecorder log;
    Link link(*mUnit.main);
    QElapsedTimer clock;
    clock.start();
    QList<qint64> failures;
    // Only reports of a failure are timed. The success at the end must not enter the list, as the
    // gaps are taken between neighbours.
    connect(link.handler.getReelMqttClient(), &ReelMQTTClient::updateReelMqttStatus, this,
            [&](bool up) { if (!up) failures << clock.elapsed(); });

    // Five failures give four gaps: the first retry and three spaced ones.
    QTRY_VERIFY_WITH_TIMEOUT(failures.size() >= 5, WAIT_MS);
    // A broker that refuses does not cost the Wi-Fi link: the machine holds state 3 and does not
    // go back to scanning.
    QCOMPARE(link.state(), int(MORV_REEL::WIFI_STATE_CONNECTED));
    // The attempts and their failure are logged once, not at every retry.
    QVERIFY2(log.count(QStringLiteral("connecting to mqtt client ip")) == 1, qPrintable(log.text()));
    QVERIFY2(log.count(QStringLiteral("Error: ")) == 1, qPrintable(log.text()));
    // The first retry goes at once, the later ones wait.
    QVERIFY2(failures.at(1) - failures.at(0) < retryMSec, qPrintable(QString::number(failures.at(1) - failures.at(0))));
    // With failures at 0, 10, 410, 810 and 1210 ms the gaps from the second on are 400 each. The
    // bound is 350, which leaves 50 ms for an early timer.
    for (int i = 2; i < 5; ++i)
        QVERIFY2(failures.at(i) - failures.at(i - 1) >= retryMSec - 50,
                 qPrintable(QString::number(failures.at(i) - failures.at(i - 1))));

    // The broker back: the next attempt connects.
    qputenv("VALD_REEL_MQTT_PORT", QByteArray::number(mBrokerPort));
    // The variable changed while the link was running, so this passes only if the client reads the
    // port afresh for an attempt.
    QTRY_COMPARE_WITH_TIMEOUT(link.state(), int(MORV_REEL::WIFI_STATE_MQTT_CONNECTED), WAIT_MS);
    QVERIFY2(log.count(QStringLiteral("connecting to mqtt client ip")) == 1, qPrintable(log.text()));
    // The retries that were not logged one by one are summed up in a single line once the outage
    // is over.
    QVERIFY2(log.count(QStringLiteral("times in all")) == 1, qPrintable(log.text()));
}

void tst_ReelHandler::droppedBrokerComesBack_data()
{
    QTest::addColumn<bool>("wired");
    QTest::newRow("wifi") << false;
    QTest::newRow("wired") << true;
}

// The reel's broker goes away while the link is up and comes back: the
// client connects to it again by itself, over Wi-Fi and over the cable.
void tst_ReelHandler::droppedBrokerComesBack()
{
    QFETCH(bool, wired);
    qputenv("VALD_REEL_MQTT_RETRY_MS", "200");
    // The wired row stays off the reel's network, so that Wi-Fi cannot be what brings the broker
    // back.
    mUnit.associate(wired ? QString() : REEL_SSID);
    Link link(*mUnit.main);
    if (wired) {
        // Lets the handler finish its first look at the air before the plug comes.
        QVERIFY(link.firstReport());
        link.handler.handleReelDin9Status(true);
    }
    QTRY_VERIFY_WITH_TIMEOUT(link.brokerUp(), WAIT_MS);
    if (!wired)
        QCOMPARE(link.state(), int(MORV_REEL::WIFI_STATE_MQTT_CONNECTED));
    link.mqtt.clear();

    mUnit.broker.stop();
    // Three reports take the test past the loss itself and into the retries, so the broker returns
    // to a client that has already failed to reconnect.
    QTRY_VERIFY_WITH_TIMEOUT(link.mqtt.count() >= 3, WAIT_MS);
    QVERIFY(!link.brokerUp());
    QVERIFY(mUnit.broker.restart());
    QTRY_VERIFY_WITH_TIMEOUT(link.brokerUp(), WAIT_MS);
    QCOMPARE(spyTexts(link.mqtt).last(), QStringLiteral("true"));
    // The machine follows the client's report and may reach 4 a little later, hence a wait. On the
    // cable there is no such state; the plug must simply still count as connected after the
    // outage.
    if (!wired)
        QTRY_COMPARE_WITH_TIMEOUT(link.state(), int(MORV_REEL::WIFI_STATE_MQTT_CONNECTED), WAIT_MS);
    else
        QVERIFY(link.handler.isReelDin9Connected());
}

void tst_ReelHandler::reelSsidIsChecked_data()
{
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<QString>("kept");
    // The name stored first in every row. A refused name must leave it in place, so a row that
    // expects it means "refused".
    const QString before = QStringLiteral("Kelda:1");
    QTest::newRow("a reel's name") << "Kelda:77" << "Kelda:77";
    QTest::newRow("line feed") << "Kelda:2\nnetwork={" << before;
    QTest::newRow("carriage return") << "Kelda:2\r" << before;
    QTest::newRow("tab") << "Kelda:\t2" << before;
    QTest::newRow("double quote") << "Kelda:\"2" << before;
    // The limit is 32 bytes, the longest SSID that Wi-Fi allows; this row sits on it and is kept,
    // the next is one over.
    QTest::newRow("32 bytes") << QString(32, QLatin1Char('k')) << QString(32, QLatin1Char('k'));
    QTest::newRow("33 bytes") << QString(33, QLatin1Char('k')) << before;
    // Length counts in UTF-8 bytes, not characters: 31 letters of one byte and one of two make 33,
    // so the name is refused although it has 32 characters.
    QTest::newRow("32 characters, 33 bytes") << QString(31, QLatin1Char('k')) + QChar(0xe9) << before;
    // The empty name is no refusal: it replaces the stored one, and the reel is forgotten.
    QTest::newRow("empty clears") << QString() << QString();
}

void tst_ReelHandler::reelSsidIsChecked()
{
    QFETCH(QString, ssid);
    QFETCH(QString, kept);
    // A bare handler without init(): checking and storing a name needs no running link.
    ReelHandler handler(*mUnit.main);
    handler.handleReelSsid(QStringLiteral("Kelda:1"));
    handler.handleReelSsid(ssid);
    QCOMPARE(handler.lastKnownReelSsid(), kept);
    // The handler's own copy and the stored setting must agree, or a restart would look for
    // another reel than the one in use.
    QCOMPARE(mUnit.main->persistence()->getLastKnownReelSsid(), kept);
}

void tst_ReelHandler::reports_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("what");     // a signal of the handler, or a request topic to the reel
    QTest::addColumn<QString>("expected");

    QTest::newRow("meter count") << "reel/meter/update/length" << QByteArray("12.5") << "reelDisplacement(double)"
                                 << "12.5";
    QTest::newRow("battery reading") << "reel/battery/update/adc" << QByteArray("700") << "reelBatteryAdc(int)"
                                     << "700";
    QTest::newRow("battery shared") << "reel/battery/update/shared" << QByteArray("1") << "reelBatteryShared(bool)"
                                    << "true";
    // The signature has to match the signal's declaration with its full type names, because
    // reports() looks the signal up by this text.
    QTest::newRow("sonde") << "reel/sonde/update/status" << QByteArray("2")
                           << "reelSondeFrequency(DK_TYPES::eREEL_FREQUENCY)" << "2";
    QTest::newRow("LED") << "reel/led/update/level" << QByteArray("5") << "reelLedLevel(int)" << "5";
    QTest::newRow("units") << "reel/unit/update/set" << QByteArray("1") << "reelUnits(DK_TYPES::eUNITS)" << "1";
    // One payload carries two values: the part before the comma becomes the temperature, the part
    // after it the status.
    QTest::newRow("temperature") << "reel/temperature/update/celcius" << QByteArray("41,1")
                                 << "currentTemp(int,DK_TYPES::eTEMP_STATUS)" << "41|1";
    QTest::newRow("Up-Is-Up") << "reel/uiu/update/set" << QByteArray("1") << "reelUiU(bool)" << "true";
    QTest::newRow("zoom, scale 1") << "reel/zoom/update/set" << QByteArray("1.5") << "reelZoomLevel(double,double)"
                                   << "1.5|1";
    QTest::newRow("version") << "reel/version/update/SW" << QByteArray("01.05.00") << "reelSwVersion(QString)"
                             << "01.05.00";
    QTest::newRow("zoom asked before any report") << "reel/zoom/update/get" << QByteArray()
                                                  << "reel/zoom/request/set" << "1";
    QTest::newRow("units asked before any report") << "reel/unit/update/get" << QByteArray()
                                                   << "reel/unit/request/set" << "0";
    // The answer is the unit's own value and not an echo of the payload: "1" comes in with the
    // question and "0" goes back.
    QTest::newRow("Up-Is-Up asked") << "reel/uiu/update/get" << QByteArray("1") << "reel/uiu/request/set" << "0";
    QTest::newRow("address asked on the wired link") << "reel/ipv4/update/get" << QByteArray()
                                                     << "reel/ipv4/request/set" << "127.0.0.1";
}

void tst_ReelHandler::reports()
{
    QFETCH(QString, topic);
    QFETCH(QByteArray, payload);
    QFETCH(QString, what);
    QFETCH(QString, expected);

    Link link(*mUnit.main);
    ReelPeer reel(mBrokerPort);
    QVERIFY(link.wiredTo(reel));
    // The client has already sent its first values, the address among them, so an answer shows
    // only as one message more than this count.
    const int before = reel.payloadsOf(what).size();

    if (what.startsWith(QLatin1String("reel/"))) {
        reel.publish(topic, payload);
        QVERIFY(reel.waitFor(what, before + 1));
        QCOMPARE(QString::fromUtf8(reel.payloadsOf(what).last()), expected);
        return;
    }
    // The "2" is the mark that the SIGNAL() macro puts before a signature; it is added by hand
    // because the name is known only at run time.
    QSignalSpy spy(&link.handler, QByteArray("2" + what.toLatin1()).constData());
    // A mistyped signature fails here at once and not as a puzzling timeout below.
    QVERIFY(spy.isValid());
    reel.publish(topic, payload);
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, WAIT_MS);
    QCOMPARE(argsText(spy.first()), expected);
}

void tst_ReelHandler::batteryReachesTheUpdaterFirst()
{
    Link link(*mUnit.main);
    // Both lambdas write into one list, which shows the order of signals from two different
    // objects; separate spies could not.
    QStringList order;
    connect(link.handler.getReelUpdater(), &ReelUpdater::updateUpgradeStatus, this,
            [&](DK_TYPES::eSTATUS_REEL_UPDATE s, DK_TYPES::eEVENT_REEL_UPDATE e) {
                // The percentage is read inside the updater's signal, so "sees 37" proves that the
                // handler stored the value before it told the updater.
                order << QStringLiteral("updater %1,%2 sees %3").arg(s).arg(e).arg(link.handler.getReelBatteryPercent());
            });
    connect(&link.handler, &ReelHandler::reelBattery, this, [&](int pct) { order << QStringLiteral("battery %1").arg(pct); });
    ReelPeer reel(mBrokerPort);
    QVERIFY(link.wiredTo(reel));

    reel.publish(QStringLiteral("reel/battery/update/percent"), "37");
    QTRY_COMPARE_WITH_TIMEOUT(order.size(), 2, WAIT_MS);
    QCOMPARE(order, QStringList({ "updater 0,3 sees 37", "battery 37" }));
}

void tst_ReelHandler::versionArmsOneCheckPerLink()
{
    Link link(*mUnit.main);
    QSignalSpy checks(&link.handler, &ReelHandler::updateReelUpgradeEvent);
    QSignalSpy versions(&link.handler, &ReelHandler::reelSwVersion);
    // Up to date, so that the check ends at once.
    link.handler.handleReelSwVersion(QString::fromLatin1(ReelUpdater::REEL_EXPECTED_SW_VERSION));
    // The second version is passed on like the first but starts no check: two version reports
    // stand against a single event "2".
    link.handler.handleReelSwVersion(QString::fromLatin1(ReelUpdater::REEL_EXPECTED_SW_VERSION));
    QCOMPARE(versions.count(), 2);
    QCOMPARE(spyTexts(checks), QStringList({ "2" }));

    // A new link arms the next check: the wired reel goes, the Wi-Fi link is down.
    link.handler.handleReelDin9Status(true);
    // Another version over the cable starts no check either: the one allowed has been spent, and
    // plugging in does not renew it.
    link.handler.handleReelSwVersion(QStringLiteral("01.00.00"));
    QCOMPARE(checks.count(), 1);
    link.handler.handleReelDin9Status(false);
    link.handler.handleReelSwVersion(QString::fromLatin1(ReelUpdater::REEL_EXPECTED_SW_VERSION));
    QCOMPARE(spyTexts(checks), QStringList({ "2", "2" }));
}

void tst_ReelHandler::zoomFollowsUpIsUp()
{
    Link link(*mUnit.main);
    ValdPipeline *pipeline = mUnit.main->videoPipeline();
    QSignalSpy zoom(&link.handler, &ReelHandler::reelZoomLevel);
    QSignalSpy uiu(&link.handler, &ReelHandler::reelUiU);

    link.handler.handleReelUiUEnabled(true);
    QCOMPARE(mUnit.main->persistence()->getUiUEnabled(), 1);
    link.handler.handleReelZoomLevel(1.5);
    // Up-Is-Up doubles the zoom for the picture only: 1.5 from the reel becomes 3.0 in the
    // pipeline, while the signal still says 1.5.
    QCOMPARE(pipeline->zoomLevel(), 3.0);
    QCOMPARE(spyTexts(zoom), QStringList({ "1.5|1" }));

    link.handler.handleReelUiUEnabled(false);
    // Switching Up-Is-Up off applies the last zoom again without its factor, 3.0 back to 1.5, and
    // needs no new report from the reel.
    QCOMPARE(pipeline->zoomLevel(), 1.5);
    QCOMPARE(mUnit.main->persistence()->getUiUEnabled(), 0);
    QCOMPARE(spyTexts(uiu), QStringList({ "true", "false" }));
}

void tst_ReelHandler::requests_data()
{
    // A word that picks the call in requests(), with a number after it where the call takes one.
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("payload");
    QTest::newRow("meter zero") << "zero" << "reel/meter/request/zero" << "0";
    QTest::newRow("sonde frequency") << "frequency 3" << "reel/sonde/request/set" << "3";
    QTest::newRow("units") << "units 1" << "reel/unit/request/set" << "1";
    QTest::newRow("LED") << "led 4" << "reel/led/request/set" << "4";
    QTest::newRow("zoom") << "zoom 2.5" << "reel/zoom/request/set" << "2.5";
    QTest::newRow("Up-Is-Up") << "uiu 1" << "reel/uiu/request/set" << "1";
    QTest::newRow("exposure value") << "exposure 7" << "reel/exposure/request/level" << "7";
    QTest::newRow("manual exposure") << "manual 1" << "reel/exposure/request/status" << "1";
    QTest::newRow("shutdown") << "shutdown 16" << "reel/power/request/shutdown" << "16";
    QTest::newRow("clock stamp") << "stamp 1" << "reel/clock/request/status" << "1";
    QTest::newRow("clock text") << "clock" << "reel/clock/request/set" << "14-12-26 15:00:00";
    QTest::newRow("engineering values") << "engineering" << "reel/engineering/request/get" << "1";
}

void tst_ReelHandler::requests()
{
    QFETCH(QString, request);
    QFETCH(QString, topic);
    QFETCH(QString, payload);

    Link link(*mUnit.main);
    ReelPeer reel(mBrokerPort);
    QVERIFY(link.wiredTo(reel));
    // The clock's status also answers the reel's subscription.
    const int before = reel.payloadsOf(topic).size();
    QSignalSpy sonde(&link.handler, &ReelHandler::reelSondeFrequency);
    QSignalSpy units(&link.handler, &ReelHandler::reelUnits);

    const QString word = request.section(QLatin1Char(' '), 0, 0);
    // toInt() gives 0 where there is no number and also for "2.5", which is why the zoom branch
    // passes its value as a literal.
    const int n = request.section(QLatin1Char(' '), 1, 1).toInt();
    ReelHandler &h = link.handler;
    // A word that no branch knows sends nothing, and the row then fails in the wait for its topic.
    if (word == QLatin1String("zero")) h.requestSetReelZero();
    else if (word == QLatin1String("frequency")) h.requestSetReelFrequency(DK_TYPES::eREEL_FREQUENCY(n));
    else if (word == QLatin1String("units")) h.requestSetReelUnits(DK_TYPES::eUNITS(n));
    else if (word == QLatin1String("led")) h.requestSetReelLedLevel(n);
    else if (word == QLatin1String("zoom")) h.requestSetReelZoomLevel(2.5);
    else if (word == QLatin1String("uiu")) h.requestSetReelUiU(n != 0);
    else if (word == QLatin1String("exposure")) h.requestSetReelExposureValue(n);
    else if (word == QLatin1String("manual")) h.requestSetReelExposureStatus(n != 0);
    else if (word == QLatin1String("shutdown")) h.requestSetReelShutdown(DK_TYPES::eAppStatus(n));
    else if (word == QLatin1String("stamp")) h.requestSetReelClockStatus(n != 0);
    else if (word == QLatin1String("clock")) h.requestSetReelDateTime(QStringLiteral("14-12-26 15:00:00"));
    else if (word == QLatin1String("engineering")) h.requestGetReelEngineeringInfo();

    QVERIFY(reel.waitFor(topic, before + 1));
    QCOMPARE(QString::fromUtf8(reel.payloadsOf(topic).last()), payload);
    // Frequency and units reach D-Bus at once, without the reel's answer.
    QCOMPARE(spyTexts(sonde), word == QLatin1String("frequency") ? QStringList({ "3" }) : QStringList());
    QCOMPARE(spyTexts(units), word == QLatin1String("units") ? QStringList({ "1" }) : QStringList());
}

void tst_ReelHandler::wifiLinkCarriesRequests()
{
    Link link(*mUnit.main);
    ReelPeer reel(mBrokerPort);
    // The reel listens before the unit joins its network, so that the client's first messages are
    // not missed.
    QVERIFY(reel.start());
    mUnit.associate(REEL_SSID);
    QTRY_COMPARE_WITH_TIMEOUT(link.state(), int(MORV_REEL::WIFI_STATE_MQTT_CONNECTED), WAIT_MS);
    // The address is the last of the opening values. Waiting for it keeps them apart from the
    // requests made next.
    QVERIFY(reel.waitFor(QStringLiteral("reel/ipv4/request/set")));
    link.handler.requestSetReelExposureValue(3);
    QVERIFY(reel.waitFor(QStringLiteral("reel/exposure/request/level")));
    // The whole list is compared, so a request sent twice would fail as well.
    QCOMPARE(reel.payloadsOf(QStringLiteral("reel/exposure/request/level")), QList<QByteArray>({ "3" }));

    // The units the reel reported stay the answer to its get after a request.
    link.handler.handleReelUnits(DK_TYPES::UNITS_FEET);
    // The request sends "0" for metres. The reel's get is then answered with "1", the feet it
    // reported, so the topic must hold "0" and "1" in that order.
    link.handler.requestSetReelUnits(DK_TYPES::UNITS_METRES);
    reel.publish(QStringLiteral("reel/unit/update/get"), QByteArray());
    QVERIFY(reel.waitFor(QStringLiteral("reel/unit/request/set"), 2));
    QCOMPARE(reel.payloadsOf(QStringLiteral("reel/unit/request/set")), QList<QByteArray>({ "0", "1" }));
}

// The moc output is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(tst_ReelHandler)
#include "tst_reelhandler.moc"
