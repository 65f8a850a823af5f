#include "DBusHandler.h"
#include "DravikMain.h"
#include "FakeDBusService.h"
#include "Persistence.h"
#include "ProjectMain.h"
#include "ReelHandler.h"
#include "TestBus.h"
#include "UdpBroadcaster.h"
#include "WifiTestSim.h"
#include "wifiController.h"

#include <QtDBus>
#include <QtTest>

#include <algorithm>

// The controller's Wi-Fi as the main object runs it: the controller in its
// own thread, the requests of D-Bus queued to it, its reports back on D-Bus
// and in the settings.
namespace {

// Other parts of the running controller start programs too: only the order
// of the Wi-Fi's own calls counts.
// The reel link's SSID watcher reports wlan1's association on the same bus
// signal; only the Wi-Fi controller's own reports count here.
void leaveOutReelReports(DravikMain &main)
{
    QObject::disconnect(main.projectMain()->reelHandler(), &ReelHandler::updateConnectedSsid, main.dbusHandler(),
                        nullptr);
}

int firstCall(const WifiTestSim &sim, const char *program)
{
    const QVector<QStringList> calls = sim.calls();
    for (int i = 0; i < calls.size(); ++i) {
        if (calls.at(i).first() == QLatin1String(program))
            return i;
    }
    return -1;
}

}

class TestWifiMain : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void startsHotspotInItsThread();
    void joinRequests();
    void hotspotRequests();
    void refusedLastKnownNetworkIsNotStored_data();
    void refusedLastKnownNetworkIsNotStored();

private:
    static const int WAIT = 30000;
    int cleanupRequests() const;
    TestBus mBus;
    FakeDBusService *mLumaris = nullptr;
};

void TestWifiMain::initTestCase()
{
    QVERIFY(mBus.start());
    mLumaris = new FakeDBusService(QStringLiteral(VALD_SOURCE_DIR "/common/dbus/com.valdrix.Lumaris.xml"), this);
    QVERIFY(mLumaris->start());
}

int TestWifiMain::cleanupRequests() const
{
    const QVector<FakeDBusService::tCall> calls = mLumaris->calls();
    return int(std::count_if(calls.begin(), calls.end(), [](const FakeDBusService::tCall &call) {
        return call.member == QLatin1String("requestRtspClientCleanup");
    }));
}

void TestWifiMain::startsHotspotInItsThread()
{
    WifiTestSim sim;
    DravikMain main;
    main.init();
    wifiController *wifi = main.wifi();
    QVERIFY(wifi->thread() != QThread::currentThread());
    QCOMPARE(wifi->thread()->priority(), QThread::HighestPriority);
    QTRY_COMPARE_WITH_TIMEOUT(int(wifi->state()), 0, WAIT);
    QCOMPARE(sim.argsOf(QStringLiteral("starthostapd.sh")), (QStringList { "wlan1", WifiTestSim::MAC }));
    QVERIFY(sim.readFile(QStringLiteral("/etc/hostapd.conf")).startsWith("ssid=TorvaTiskeHD:EE:FF\n"));
    QTRY_COMPARE_WITH_TIMEOUT(main.persistence()->getWifiMode(), 1, WAIT);
    QCOMPARE(wifi->getWifiMode(), 1);

    // The streaming server's clients come and go as queued events 7 and 8.
    QVERIFY(mLumaris->emitSignal(QStringLiteral("clientConnected")));
    QTRY_COMPARE_WITH_TIMEOUT(int(wifi->state()), 1, WAIT);
    QVERIFY(mLumaris->emitSignal(QStringLiteral("allClientsDisconnected")));
    QTRY_COMPARE_WITH_TIMEOUT(int(wifi->state()), 0, WAIT);
}

void TestWifiMain::joinRequests()
{
    WifiTestSim sim;
    sim.addNetwork("IEEE", "password");
    DravikMain main;
    main.init();
    wifiController *wifi = main.wifi();
    QTRY_COMPARE_WITH_TIMEOUT(int(wifi->state()), 0, WAIT);
    leaveOutReelReports(main);
    QSignalSpy reported(main.dbusHandler(), SIGNAL(connectedSsid(QString,int)));

    // A name that could rewrite the daemon's file is refused as a failed join.
    const int cleanups = cleanupRequests();
    main.connectToInfra(QStringLiteral("x\"\nnetwork={"), QStringLiteral("password"));
    QTRY_COMPARE_WITH_TIMEOUT(reported.count(), 2, WAIT);
    // The link report of the failed attempt, then the join's result.
    QCOMPARE(reported.at(0), (QVariantList { "", -2 }));
    QCOMPARE(reported.at(1), (QVariantList { "", -3 }));
    QVERIFY(!QFile::exists(sim.path(QStringLiteral("/etc/wpa_supplicant.conf"))));
    QVERIFY(sim.callsOf(QStringLiteral("wpa_passphrase")).isEmpty());
    reported.clear();

    main.connectToInfra(QStringLiteral("IEEE"), QStringLiteral("password"));
    QTRY_COMPARE_WITH_TIMEOUT(reported.count(), 2, WAIT);
    QVERIFY(reported.contains(QVariantList { "IEEE", 0 }));
    QCOMPARE(reported.at(0), reported.at(1));
    QTRY_COMPARE_WITH_TIMEOUT(main.persistence()->getLastKnownSSID(), QStringLiteral("IEEE"), WAIT);
    QCOMPARE(main.persistence()->getWifiMode(), 0);
    QCOMPARE(int(wifi->state()), 3);
    // The streaming server keeps its viewers; it drops them itself.
    QCOMPARE(cleanupRequests(), cleanups);

    // The internet check's change re-reads the association.
    reported.clear();
    main.updateInternetStatus(true);
    QTRY_COMPARE_WITH_TIMEOUT(int(wifi->state()), 5, WAIT);
    QTRY_COMPARE_WITH_TIMEOUT(reported.count(), 1, WAIT);
    QCOMPARE(reported.first(), (QVariantList { "IEEE", 0 }));

    // The stored network prepares the file and joins nothing.
    sim.clearCalls();
    main.setLastKnownSSID(QStringLiteral("Office"), QStringLiteral("office pass 1"));
    QTRY_VERIFY_WITH_TIMEOUT(sim.readFile(QStringLiteral("/etc/wpa_supplicant.conf")).contains("ssid=\"Office\""),
                             WAIT);
    QTRY_COMPARE_WITH_TIMEOUT(wifi->ssid(), QStringLiteral("Office"), WAIT);
    QVERIFY(sim.callsOf(QStringLiteral("startinfra.sh")).isEmpty());

    // Back to the hotspot over the bus, as the settings do: the joined
    // network is left and its address no longer announced.
    QVERIFY(main.udpBroadcaster()->isAnnouncing());
    sim.clearCalls();
    QDBusConnection caller = QDBusConnection::connectToBus(QDBusConnection::SystemBus, QStringLiteral("caller"));
    const QDBusMessage request = QDBusMessage::createMethodCall(
            QStringLiteral("com.valdrix.Dravik"), QStringLiteral("/"), QStringLiteral("com.valdrix.Dravik"),
            QStringLiteral("requestEnableHotspot"));
    QCOMPARE(caller.call(request, QDBus::BlockWithGui, WAIT).type(), QDBusMessage::ReplyMessage);
    QDBusConnection::disconnectFromBus(QStringLiteral("caller"));
    QTRY_COMPARE_WITH_TIMEOUT(int(wifi->state()), 0, WAIT);
    QTRY_VERIFY_WITH_TIMEOUT(!main.udpBroadcaster()->isAnnouncing(), WAIT);
    QVERIFY(sim.callsOf(QStringLiteral("killall")).contains(QStringList { "killall", "wpa_supplicant" }));
    QVERIFY(firstCall(sim, "killall") < firstCall(sim, "starthostapd.sh"));
    QTRY_COMPARE_WITH_TIMEOUT(main.persistence()->getWifiMode(), 1, WAIT);
}

void TestWifiMain::hotspotRequests()
{
    WifiTestSim sim;
    DravikMain main;
    main.init();
    wifiController *wifi = main.wifi();
    QTRY_COMPARE_WITH_TIMEOUT(int(wifi->state()), 0, WAIT);
    leaveOutReelReports(main);
    QSignalSpy reported(main.dbusHandler(), SIGNAL(connectedSsid(QString,int)));
    sim.clearCalls();
    const int cleanups = cleanupRequests();

    main.handleSwitchHotspotOff();
    QCOMPARE(reported.count(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(sim.callsOf(QStringLiteral("startinfra.sh")).size(), 1, WAIT);
    QVERIFY(firstCall(sim, "stophostapd.sh") < firstCall(sim, "startinfra.sh"));
    QTRY_COMPARE_WITH_TIMEOUT(main.persistence()->getWifiMode(), 0, WAIT);
    QTRY_COMPARE_WITH_TIMEOUT(wifi->getWifiMode(), 0, WAIT);
    QCOMPARE(cleanupRequests(), cleanups);

    sim.clearCalls();
    main.handleSwitchToHotspot();
    QTRY_COMPARE_WITH_TIMEOUT(sim.callsOf(QStringLiteral("starthostapd.sh")).size(), 1, WAIT);
    QVERIFY(firstCall(sim, "stophostapd.sh") < firstCall(sim, "starthostapd.sh"));
    QTRY_COMPARE_WITH_TIMEOUT(main.persistence()->getWifiMode(), 1, WAIT);

    // The main object's own hotspot signal starts the daemons in the Wi-Fi thread.
    sim.clearCalls();
    emit main.enableHotspot();
    QTRY_COMPARE_WITH_TIMEOUT(sim.callsOf(QStringLiteral("starthostapd.sh")).size(), 1, WAIT);
    QVERIFY(sim.callsOf(QStringLiteral("stophostapd.sh")).isEmpty());
    QCOMPARE(wifi->getWifiMode(), 1);

    sim.clearCalls();
    sim.writeFile(QStringLiteral("/etc/wpa_supplicant.conf"), "ctrl_interface=/var/run/wpa_supplicant\n");
    main.handleDisconnectFromInfra();
    QTRY_COMPARE_WITH_TIMEOUT(sim.callsOf(QStringLiteral("wpa_cli")).size(), 1, WAIT);
    QTRY_COMPARE_WITH_TIMEOUT(sim.readFile(QStringLiteral("/etc/wpa_supplicant.conf")), QByteArray(), WAIT);

    // A result other than a join reports no network name.
    reported.clear();
    main.handleWifiState(DK_TYPES::WIFI_FLASH_STATUS_LED);
    QCOMPARE(reported.count(), 1);
    QCOMPARE(reported.first(), (QVariantList { "", 7 }));
}

// requestSetLastKnownSSID over the bus with what the Wi-Fi controller
// refuses for its file: the settings keep the network they had, and no
// setting grows by what was refused.
void TestWifiMain::refusedLastKnownNetworkIsNotStored_data()
{
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<QString>("passphrase");
    QTest::newRow("100000-character name") << QString(100000, QLatin1Char('N')) << "office pass 1";
    QTest::newRow("33-byte name") << QString(33, QLatin1Char('n')) << "office pass 1";
    QTest::newRow("quote in the name") << "Off\"ice" << "office pass 1";
    QTest::newRow("line break in the name") << "Off\nnetwork={" << "office pass 1";
    QTest::newRow("empty name") << "" << "office pass 1";
    QTest::newRow("pass phrase too short") << "Workshop" << "short";
    QTest::newRow("100000-character pass phrase") << "Workshop" << QString(100000, QLatin1Char('p'));
}

void TestWifiMain::refusedLastKnownNetworkIsNotStored()
{
    QFETCH(QString, ssid);
    QFETCH(QString, passphrase);
    WifiTestSim sim;
    DravikMain main;
    main.init();
    wifiController *wifi = main.wifi();
    QTRY_COMPARE_WITH_TIMEOUT(int(wifi->state()), 0, WAIT);
    QDBusConnection caller = QDBusConnection::connectToBus(QDBusConnection::SystemBus, QStringLiteral("caller"));
    const auto setLastKnown = [&caller](const QString &name, const QString &phrase) {
        QDBusMessage m = QDBusMessage::createMethodCall(QStringLiteral("com.valdrix.Dravik"), QStringLiteral("/"),
                                                        QStringLiteral("com.valdrix.Dravik"),
                                                        QStringLiteral("requestSetLastKnownSSID"));
        m.setArguments({ name, phrase });
        return caller.call(m, QDBus::BlockWithGui, WAIT).type() == QDBusMessage::ReplyMessage;
    };
    QVERIFY(setLastKnown(QStringLiteral("Office"), QStringLiteral("office pass 1")));
    QTRY_COMPARE_WITH_TIMEOUT(wifi->ssid(), QStringLiteral("Office"), WAIT);
    QTRY_VERIFY_WITH_TIMEOUT(sim.readFile(QStringLiteral("/etc/wpa_supplicant.conf")).contains("ssid=\"Office\""),
                             WAIT);
    const QByteArray conf = sim.readFile(QStringLiteral("/etc/wpa_supplicant.conf"));
    const qint64 dbSize = QFileInfo(sim.path(QStringLiteral("/mnt/appdata/persistence.db"))).size();

    // The request is carried out by the time its reply comes.
    QSignalSpy handedOn(&main, &DravikMain::updateWPASupp);
    QVERIFY(setLastKnown(ssid, passphrase));
    QCOMPARE(main.persistence()->getLastKnownSSID(), QStringLiteral("Office"));
    QCOMPARE(main.wifiSsid(), QStringLiteral("Office"));
    QCOMPARE(handedOn.count(), 0);
    QCOMPARE(wifi->ssid(), QStringLiteral("Office"));
    QCOMPARE(sim.readFile(QStringLiteral("/etc/wpa_supplicant.conf")), conf);
    QVERIFY(QFileInfo(sim.path(QStringLiteral("/mnt/appdata/persistence.db"))).size() <= dbSize);
    QDBusConnection::disconnectFromBus(QStringLiteral("caller"));
}

QTEST_GUILESS_MAIN(TestWifiMain)
#include "tst_wifimain.moc"
