#include "DBusHandler.h"
#include "DravikMain.h"
#include "FakeDBusService.h"
#include "InternetCheck.h"
#include "TestBus.h"
#include "UdpBroadcaster.h"
#include "ValdPipeline.h"
#include "WifiTestSim.h"
#include "wifiController.h"

#include <gst/gst.h>

#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QtTest>

// The announcer, the monitors and the Bluetooth handler as the main object
// wires them: a join of the simulated Wi-Fi is announced on loopback, the
// internet check and the link monitor reach their receivers, and the
// Bluetooth requests and reports of the D-Bus service reach the handler.
class TestNetworkMain : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void announcesJoinedNetwork();
    void monitorsReport();
    void bluetoothThroughDBusHandler();

private:
    static const int WAIT = 30000;
    TestBus mBus;
    FakeDBusService *mLumaris = nullptr;
};

void TestNetworkMain::initTestCase()
{
    gst_init(nullptr, nullptr);
    QVERIFY(mBus.start());
    mLumaris = new FakeDBusService(QStringLiteral(VALD_SOURCE_DIR "/common/dbus/com.valdrix.Lumaris.xml"), this);
    QVERIFY(mLumaris->start());
}

void TestNetworkMain::announcesJoinedNetwork()
{
    WifiTestSim sim;
    sim.addNetwork("IEEE", "password");
    QUdpSocket receiver;
    QVERIFY(receiver.bind(QHostAddress(QHostAddress::LocalHost), 0));
    qputenv("VALD_IP_BROADCAST_ADDRESS", "127.0.0.1");
    qputenv("VALD_IP_BROADCAST_PORT", QByteArray::number(receiver.localPort()));
    DravikMain main;
    main.init();
    QTRY_COMPARE_WITH_TIMEOUT(int(main.wifi()->state()), 0, WAIT);

    main.connectToInfra(QStringLiteral("IEEE"), QStringLiteral("password"));
    QSignalSpy ready(&receiver, &QUdpSocket::readyRead);
    QVERIFY(ready.wait(WAIT));
    const QByteArray expected = QByteArray("\x1f\x0c") + "192.168.1.77" + WifiTestSim::MAC;
    QCOMPARE(receiver.receiveDatagram().data(), expected);
    UdpBroadcaster *udp = main.udpBroadcaster();

    // Around an update the announcement pauses, then goes on with the
    // interface's current address.
    emit main.pauseIpBroadcast();
    QVERIFY(!udp->isAnnouncing());
    emit main.resumeIpBroadcast();
    QVERIFY(udp->isAnnouncing());
    QCOMPARE(udp->datagram(), expected);

    main.disconnectedInfra();
    QVERIFY(!udp->isAnnouncing());
    qunsetenv("VALD_IP_BROADCAST_ADDRESS");
    qunsetenv("VALD_IP_BROADCAST_PORT");
}

void TestNetworkMain::monitorsReport()
{
    WifiTestSim sim;
    sim.addStandInAnswers(QStringLiteral("ping"), { "1 packets transmitted, 1 received, 0% packet loss, time 0ms\n" });
    sim.writeFile(QStringLiteral("/proc/net/wireless"), "wlan1: 0000   57.  -53.  -256  0 0 0 0 0 0\n");
    DravikMain main;
    QSignalSpy internet(&main, &DravikMain::processInternetStatus);
    QSignalSpy stats(&main, &DravikMain::mqttUpdateWifiStats);
    main.init();
    // Associated once the hotspot's start is over (it leaves any network).
    QTRY_COMPARE_WITH_TIMEOUT(int(main.wifi()->state()), 0, WAIT);
    sim.setAssociated("Workshop");
    QVERIFY(main.internetCheck()->thread() != QThread::currentThread());
    QTRY_COMPARE_WITH_TIMEOUT(internet.count(), 1, WAIT);
    QCOMPARE(internet.first().first().toBool(), true);
    // The link monitor reports every 5 s while associated.
    QTRY_VERIFY_WITH_TIMEOUT(!stats.isEmpty(), WAIT);
    const auto info = stats.first().first().value<DK_TYPES::tInfraWifiInfo>();
    QVERIFY(info.connected);
    QCOMPARE(info.ssid, QStringLiteral("Workshop"));
    QCOMPARE(info.quality, 57);
    QCOMPARE(info.level, -53);
    QCOMPARE(info.noise, -256);
}

void TestNetworkMain::bluetoothThroughDBusHandler()
{
    WifiTestSim sim;
    qputenv("VALD_BLUETOOTH_ADAPTER", "sim");
    sim.writeFile(QStringLiteral("/sim/bluetooth/devices"), "00:11:22:33:44:01\tHeadset A\t0x240404\t0\t0\n");
    sim.addStandInAnswers(QStringLiteral("bluetoothctl"), { "Pairing successful\n", "Connection successful\n" });
    DravikMain main;
    main.init();
    qunsetenv("VALD_BLUETOOTH_ADAPTER");
    DBusHandler *d = main.dbusHandler();
    QSignalSpy lists(d, SIGNAL(btDevicesDiscovered(QString)));
    QSignalSpy status(d, SIGNAL(BtDeviceConnectionStatus(bool,QString)));
    // No headset: the recording takes the board's microphone, no lookup runs.
    QCOMPARE(main.videoPipeline()->bluetoothAudioSource(), QString());

    d->requestBtDeviceStartDiscovery();
    // The search takes a real search's time; the watchdog's first check may
    // report the list as it stands before that.
    const QList<QVariant> found { QStringLiteral(
            "[{\"DeviceAddress\":\"00:11:22:33:44:01\",\"DeviceName\":\"Headset A\",\"PairedStatus\":0}]") };
    QTRY_VERIFY_WITH_TIMEOUT(lists.contains(found), WAIT);
    d->requestConnectToDevice(QStringLiteral("00:11:22:33:44:01"));
    QTRY_VERIFY_WITH_TIMEOUT(status.contains(QVariantList({ true, QStringLiteral("Headset A") })), WAIT);

    // The connected headset's microphone is the recording's source.
    sim.writeFile(QStringLiteral("/sim/bluetooth/devices"), "00:11:22:33:44:01\tHeadset A\t0x240404\t1\t1\n");
    sim.addStandInAnswers(QStringLiteral("pactl"),
                          { "Source #1\n\tName: bluez_source.00_11_22_33_44_01.handsfree_head_unit\n" });
    QCOMPARE(main.videoPipeline()->bluetoothAudioSource(),
             QStringLiteral("bluez_source.00_11_22_33_44_01.handsfree_head_unit"));

    d->requestBtDisconnectDevice(QStringLiteral("00:11:22:33:44:01"));
    QTRY_COMPARE_WITH_TIMEOUT(sim.callsOf(QStringLiteral("bluetoothctl")).size(), 3, WAIT);
    QCOMPARE(sim.callsOf(QStringLiteral("bluetoothctl")).last(), QStringList({ "bluetoothctl", "disconnect" }));
}

QTEST_GUILESS_MAIN(TestNetworkMain)
#include "tst_networkmain.moc"
