// The whole controller on a private bus with the simulated reel joined over
// Wi-Fi: the project object's wiring of the reel link, what reaches D-Bus and
// in which order, the live picture switched to the reel and back, and the
// bus's requests reaching the reel.

#include "DBusHandler.h"
#include "DeviceHandler.h"
#include "FakeDBusService.h"
#include "ProjectMain.h"
#include "ReelHandler.h"
#include "ReelTestSupport.h"
#include "ReelUpdater.h"
#include "SimReel.h"
#include "TestBus.h"
#include "ValdPipeline.h"

#include <QDBusInterface>

#include <algorithm>

#include <gst/gst.h>

using namespace REEL_TEST;

namespace {
const QString XML_DIR = QStringLiteral(VALD_SOURCE_DIR "/common/dbus/");
}

class tst_ReelLink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void reelJoinsOverWifi();
    void reportsReachTheBus();
    void reelAsksTheUnit();
    void busRequestsReachTheReel();
    void reelLeaves();
    void promptWithoutFirmwareOutlivesTheReel();
    void wiredReelReachesTheAccessoryHandler();

private:
    ReelHandler *reel() const { return mUnit.main->projectMain()->reelHandler(); }
    DBusHandler *dbus() const { return mUnit.main->dbusHandler(); }

    TestBus mBus;
    Unit mUnit;
    std::unique_ptr<FakeDBusService> mLumaris;
    std::unique_ptr<SimReel> mSimReel;
    std::unique_ptr<ReelPeer> mPeer;
    std::unique_ptr<QSignalSpy> mWifiStatus;
    std::unique_ptr<QSignalSpy> mOrder;
    QStringList mBusOrder;
};

void tst_ReelLink::initTestCase()
{
    gst_init(nullptr, nullptr);
    QVERIFY(mBus.start());
    mLumaris.reset(new FakeDBusService(XML_DIR + QStringLiteral("com.valdrix.Lumaris.xml")));
    QVERIFY(mLumaris->start());
    qputenv("VALD_REEL_WIFI_ADDRESS", "127.0.0.1");
    qputenv("VALD_REEL_VIDEO_PORT", QByteArray::number(TestBroker::freeUdpPort()));
    qputenv("VALD_UI_VIDEO_PORT", QByteArray::number(TestBroker::freeUdpPort()));
    qputenv("VALD_RECORDER_VIDEO_PORT", QByteArray::number(TestBroker::freeUdpPort()));
    qputenv("VALD_STREAM_VIDEO_PORT", QByteArray::number(TestBroker::freeUdpPort()));
    QVERIFY(mUnit.start());
    // The unit carries reel firmware: a new link with another version is offered an update.
    QVERIFY(mUnit.sim->writeFile(QStringLiteral("/mnt/userdata/reelupdate.tar"), "reel firmware"));
    // Not associated, no reel known: the link waits in state 0.
    mUnit.main->persistence()->setWifiMode(DK_TYPES::WIFI_MODE_HOTSPOT);
    mUnit.main->persistence()->setLastKnownReelSsid(QString());

    DBusHandler *bus = dbus();
    auto record = [this](const QString &text) { mBusOrder << text; };
    connect(bus, &DBusHandler::reelWifiStatus, this, [record](int s) { record(QStringLiteral("wifi %1").arg(s)); });
    connect(bus, &DBusHandler::reelSwVersion, this, [record](const QString &v) { record(QStringLiteral("version ") + v); });
    connect(bus, &DBusHandler::reelBattery, this, [record](int p) { record(QStringLiteral("battery %1").arg(p)); });
    connect(bus, &DBusHandler::reelSondeFrequency, this, [record](int f) { record(QStringLiteral("sonde %1").arg(f)); });
    connect(bus, &DBusHandler::reelDisplacement, this, [record](double) { record(QStringLiteral("meter")); });
    connect(bus, &DBusHandler::zoomStatus, this, [record](double z) { record(QStringLiteral("zoom %1").arg(z)); });
    connect(bus, &DBusHandler::UIUStatus, this, [record](bool on) { record(QStringLiteral("uiu %1").arg(on)); });
    connect(bus, &DBusHandler::unitsStatus, this, [record](int u) { record(QStringLiteral("units %1").arg(u)); });
    connect(bus, &DBusHandler::reelUpgradeStatus, this,
            [record](int s, int e) { record(QStringLiteral("upgrade %1,%2").arg(s).arg(e)); });
    mUnit.main->init();
}

void tst_ReelLink::cleanupTestCase()
{
    mSimReel.reset();
    mPeer.reset();
    mUnit.stop();
    mLumaris.reset();
}

void tst_ReelLink::reelJoinsOverWifi()
{
    SimReel::tOptions options;
    options.brokerPort = mUnit.broker.port();
    options.password = PASSWORD;
    options.videoPort = qEnvironmentVariableIntValue("VALD_REEL_VIDEO_PORT");
    options.ssid = REEL_SSID;
    options.reportMSec = 300;
    mSimReel.reset(new SimReel(options));
    QVERIFY(mSimReel->start());
    mPeer.reset(new ReelPeer(mUnit.broker.port()));
    QVERIFY(mPeer->start());
    QSignalSpy ssid(dbus(), &DBusHandler::connectedSsid);

    mUnit.associate(REEL_SSID);
    QTRY_COMPARE_WITH_TIMEOUT(reel()->getReelWifiState(), MORV_REEL::WIFI_STATE_MQTT_CONNECTED, WAIT_MS);
    QVERIFY(mUnit.main->projectMain()->isReelLinkUp());
    QCOMPARE(mUnit.main->projectMain()->reelWifiState(), 4);
    // The live picture is the reel's stream, on the Wi-Fi address.
    QCOMPARE(int(mUnit.main->videoPipeline()->videoSource()), int(VIDEO_SRC_REEL_WIFI));
    QVERIFY(QTest::qWaitFor([&] {
        for (const QList<QVariant> &args : qAsConst(ssid))
            if (args.at(0).toString() == REEL_SSID && args.at(1).toInt() == 0)
                return true;
        return false;
    }, WAIT_MS));
    // The reel tells its access point's name; one that would break the Wi-Fi
    // daemon's file is not kept.
    QVERIFY(mPeer->waitFor(QStringLiteral("reel/ipv4/request/set")));
    mPeer->publish(QStringLiteral("reel/ssid/update/ssid"), REEL_SSID.toUtf8());
    QTRY_COMPARE_WITH_TIMEOUT(mUnit.main->persistence()->getLastKnownReelSsid(), REEL_SSID, WAIT_MS);
    QSignalSpy led(dbus(), &DBusHandler::ledStatus);
    mPeer->publish(QStringLiteral("reel/ssid/update/ssid"), "Kelda:9\nnetwork={");
    mPeer->publish(QStringLiteral("reel/led/update/level"), "9");
    QTRY_VERIFY_WITH_TIMEOUT(spyTexts(led).contains(QStringLiteral("9")), WAIT_MS);
    QCOMPARE(reel()->lastKnownReelSsid(), REEL_SSID);
    QCOMPARE(mUnit.main->persistence()->getLastKnownReelSsid(), REEL_SSID);
}

void tst_ReelLink::reportsReachTheBus()
{
    QTRY_VERIFY_WITH_TIMEOUT(mBusOrder.contains(QStringLiteral("meter")), WAIT_MS);
    QTRY_VERIFY_WITH_TIMEOUT(mBusOrder.contains(QStringLiteral("battery 87")), WAIT_MS);
    QTRY_VERIFY_WITH_TIMEOUT(mBusOrder.contains(QStringLiteral("units 0")), WAIT_MS);
    const auto at = [this](const QString &text) { return mBusOrder.indexOf(text); };
    QVERIFY2(at("wifi 3") >= 0 && at("wifi 3") < at("wifi 4"), qPrintable(mBusOrder.join(QLatin1String("; "))));
    QVERIFY(at("wifi 4") < at("version 01.05.00"));
    // The first version of the new link starts one automatic check, before
    // the version goes out; the battery goes to the updater before the bus.
    QVERIFY(at("upgrade 0,2") >= 0 && at("upgrade 0,2") < at("version 01.05.00"));
    QCOMPARE(mBusOrder.count(QStringLiteral("upgrade 0,2")), 1);
    const QStringList beforeBattery = mBusOrder.mid(at("wifi 4"), at("battery 87") - at("wifi 4"));
    QVERIFY(beforeBattery.indexOf(QRegularExpression(QStringLiteral("^upgrade \\d,3$"))) >= 0);
    QVERIFY(mBusOrder.contains(QStringLiteral("sonde 0")));
    QVERIFY(mBusOrder.contains(QStringLiteral("zoom 1")));
}

void tst_ReelLink::reelAsksTheUnit()
{
    QSignalSpy roll(mUnit.main.get(), &DravikMain::mqttUpdateImagerUIUAngle);
    mPeer->publish(QStringLiteral("reel/uiu/update/roll"), "30");
    QTRY_COMPARE_WITH_TIMEOUT(roll.count(), 1, WAIT_MS);
    QCOMPARE(roll.first().at(0).toInt(), 30);

    // Up-Is-Up doubles the reel's zoom for the picture, not for the bus.
    QSignalSpy zoom(dbus(), &DBusHandler::zoomStatus);
    mPeer->publish(QStringLiteral("reel/uiu/update/set"), "1");
    mPeer->publish(QStringLiteral("reel/zoom/update/set"), "1.5");
    QTRY_COMPARE_WITH_TIMEOUT(zoom.count(), 1, WAIT_MS);
    QCOMPARE(zoom.first().at(0).toDouble(), 1.5);
    QCOMPARE(mUnit.main->videoPipeline()->zoomLevel(), 3.0);

    mPeer->publish(QStringLiteral("reel/clock/update/get"), QByteArray());
    QVERIFY(mPeer->waitFor(QStringLiteral("reel/clock/request/set")));
    QVERIFY(mPeer->waitFor(QStringLiteral("reel/clock/request/status")));
    const QString clock = QString::fromUtf8(mPeer->payloadsOf(QStringLiteral("reel/clock/request/set")).last());
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$")).match(clock).hasMatch(),
             qPrintable(clock));
    QCOMPARE(mPeer->payloadsOf(QStringLiteral("reel/clock/request/status")).last(), QByteArray("0"));

    QSignalSpy exposure(dbus(), &DBusHandler::manualExposureValue);
    QSignalSpy manual(dbus(), &DBusHandler::manualExposureStatus);
    mPeer->publish(QStringLiteral("reel/exposure/update/level"), "12");
    mPeer->publish(QStringLiteral("reel/exposure/update/status"), "1");
    QTRY_COMPARE_WITH_TIMEOUT(manual.count(), 1, WAIT_MS);
    QCOMPARE(exposure.first().at(0).toInt(), 12);
    QCOMPARE(manual.first().at(0).toBool(), true);

    QSignalSpy engineering(dbus(), &DBusHandler::engineeringReelInfo);
    mUnit.main->projectMain()->handleRequestEngineeringInfo();
    QTRY_COMPARE_WITH_TIMEOUT(engineering.count(), 1, WAIT_MS);
    QCOMPARE(engineering.first().at(0).toStringList().size(), 17);
}

void tst_ReelLink::busRequestsReachTheReel()
{
    QSignalSpy sonde(dbus(), &DBusHandler::reelSondeFrequency);
    dbus()->requestReelSetFrequency(2);
    QCOMPARE(sonde.count(), 1);
    QCOMPARE(sonde.first().at(0).toInt(), 2);
    QVERIFY(mPeer->waitFor(QStringLiteral("reel/sonde/request/set")));
    QCOMPARE(mPeer->payloadsOf(QStringLiteral("reel/sonde/request/set")).last(), QByteArray("2"));

    dbus()->requestSetReelZero();
    QVERIFY(mPeer->waitFor(QStringLiteral("reel/meter/request/zero")));
    dbus()->requestSetUnits(1);
    QVERIFY(mPeer->waitFor(QStringLiteral("reel/unit/request/set")));
    QCOMPARE(mPeer->payloadsOf(QStringLiteral("reel/unit/request/set")).last(), QByteArray("1"));
    dbus()->requestSetExposureValue(9);
    QVERIFY(mPeer->waitFor(QStringLiteral("reel/exposure/request/level")));
    QCOMPARE(mPeer->payloadsOf(QStringLiteral("reel/exposure/request/level")).last(), QByteArray("9"));

    // The new link's version differs: the automatic check passed both
    // batteries and waits at the prompt. The user cancels; a confirmation
    // at idle is refused; the user's own start runs the checks again.
    ReelUpdater *updater = reel()->getReelUpdater();
    QTRY_COMPARE_WITH_TIMEOUT(int(updater->state()), int(DK_TYPES::REEL_UPDATE_PROMPT), WAIT_MS);
    QSignalSpy upgrade(dbus(), &DBusHandler::reelUpgradeStatus);
    dbus()->requestReelSetUpgradeEvent(5);
    QCOMPARE(spyTexts(upgrade), QStringList({ "5|5", "0|0" }));
    upgrade.clear();
    dbus()->requestReelSetUpgradeEvent(4);
    QCOMPARE(spyTexts(upgrade), QStringList({ "0|4" }));
    upgrade.clear();
    dbus()->requestReelSetUpgradeEvent(1);
    QTRY_COMPARE_WITH_TIMEOUT(int(updater->state()), int(DK_TYPES::REEL_UPDATE_PROMPT), WAIT_MS);
    QCOMPARE(spyTexts(upgrade).mid(0, 4), QStringList({ "0|1", "1|0", "1|4", "3|0" }));
    QVERIFY(spyTexts(upgrade).endsWith(QStringLiteral("5|0")));
    dbus()->requestReelSetUpgradeEvent(5);
    QCOMPARE(int(updater->state()), int(DK_TYPES::REEL_UPDATE_IDLE));
    QCOMPARE(mPeer->requestCount(QStringLiteral("reel/upgrade/")), 0);

    dbus()->requestResetToDefaults();
    QTRY_COMPARE_WITH_TIMEOUT(mUnit.main->persistence()->getLastKnownReelSsid(), QString(), WAIT_MS);
}

void tst_ReelLink::reelLeaves()
{
    mBusOrder.clear();
    mUnit.associate(QString());
    QTRY_COMPARE_WITH_TIMEOUT(reel()->getReelWifiState(), MORV_REEL::WIFI_STATE_DISCONNECTED, WAIT_MS);
    // The bus hears of the state and the picture and link follow it on their
    // own queues: wait for them rather than read at once.
    QTRY_VERIFY_WITH_TIMEOUT(!mBusOrder.filter(QStringLiteral("wifi ")).isEmpty(), WAIT_MS);
    QCOMPARE(mBusOrder.filter(QStringLiteral("wifi ")), QStringList({ "wifi 0" }));
    QTRY_COMPARE_WITH_TIMEOUT(int(mUnit.main->videoPipeline()->videoSource()), int(VIDEO_SRC_NONE), WAIT_MS);
    QTRY_VERIFY_WITH_TIMEOUT(!mUnit.main->projectMain()->isReelLinkUp(), WAIT_MS);
}

// Every battery report of the reel reaches the updater as its own event
// (state|3), whatever the state: the reel reports on its own clock, so those
// can fall anywhere in a sequence seen on the bus.
static QStringList withoutBatteryReports(QStringList texts)
{
    texts.erase(std::remove_if(texts.begin(), texts.end(),
                               [](const QString &t) { return t.endsWith(QLatin1String("|3")); }),
                texts.end());
    return texts;
}

// Over the bus, as a client asks it: with no reel firmware on the unit the
// version alone offers the update, the prompt waits for the user's answer
// even once the reel has gone, and the confirmation ends in the transfer's
// failure (no file); nothing reaches the reel.
void tst_ReelLink::promptWithoutFirmwareOutlivesTheReel()
{
    const QString firmware = mUnit.sim->path(QStringLiteral("/mnt/userdata/reelupdate.tar"));
    QVERIFY(QFile::remove(firmware));
    QDBusInterface dravik(QStringLiteral("com.valdrix.Dravik"), QStringLiteral("/"),
                          QStringLiteral("com.valdrix.Dravik"), QDBusConnection::systemBus());
    QSignalSpy upgrade(&dravik, SIGNAL(reelUpgradeStatus(int,int)));
    QSignalSpy wifi(&dravik, SIGNAL(reelWifiStatus(int)));
    ReelUpdater *updater = reel()->getReelUpdater();

    // The new link's own check offers nothing without the file.
    mUnit.associate(REEL_SSID);
    QTRY_COMPARE_WITH_TIMEOUT(reel()->getReelWifiState(), MORV_REEL::WIFI_STATE_MQTT_CONNECTED, WAIT_MS);
    // The check's failure and the idle state's entry are two bus signals:
    // wait for both, so the second is not taken for the next request's.
    QTRY_VERIFY_WITH_TIMEOUT(spyTexts(upgrade).join(QLatin1Char(' ')).contains(QStringLiteral("2|5 0|0")), WAIT_MS);
    QCOMPARE(int(updater->state()), int(DK_TYPES::REEL_UPDATE_IDLE));

    upgrade.clear();
    QCOMPARE(dravik.call(QStringLiteral("requestReelSetUpgradeEvent"), 1).type(), QDBusMessage::ReplyMessage);
    QTRY_VERIFY_WITH_TIMEOUT(spyTexts(upgrade).contains(QStringLiteral("5|0")), WAIT_MS);
    QCOMPARE(withoutBatteryReports(spyTexts(upgrade)).mid(0, 3), QStringList({ "0|1", "1|0", "1|4" }));
    QCOMPARE(int(updater->state()), int(DK_TYPES::REEL_UPDATE_PROMPT));

    wifi.clear();
    mUnit.associate(QString());
    QTRY_VERIFY_WITH_TIMEOUT(spyTexts(wifi).contains(QStringLiteral("0")), WAIT_MS);
    QCOMPARE(int(updater->state()), int(DK_TYPES::REEL_UPDATE_PROMPT));

    upgrade.clear();
    QTest::ignoreMessage(QtWarningMsg, "handle update file is not on the filesystem");
    QCOMPARE(dravik.call(QStringLiteral("requestReelSetUpgradeEvent"), 4).type(), QDBusMessage::ReplyMessage);
    QTRY_COMPARE_WITH_TIMEOUT(withoutBatteryReports(spyTexts(upgrade)), QStringList({ "5|4", "6|0", "6|5", "0|0" }),
                              WAIT_MS);
    QCOMPARE(mPeer->requestCount(QStringLiteral("reel/upgrade/")), 0);
}

void tst_ReelLink::wiredReelReachesTheAccessoryHandler()
{
    const QByteArray plug = "rndis_host 1-1:1.0 usb0: register 'rndis_host' at usb-ci_hdrc.1-1, RNDIS device\n";
    const QByteArray unplug = "rndis_host 1-1:1.0 usb0: unregister 'rndis_host' usb-ci_hdrc.1-1, RNDIS device\n";
    QByteArray log = mUnit.sim->readFile(QStringLiteral("/sim/dmesg.txt"));
    QSignalSpy imager(dbus(), &DBusHandler::imagerStatus);

    log += plug;
    QVERIFY(mUnit.sim->writeFile(QStringLiteral("/sim/dmesg.txt"), log));
    QTRY_VERIFY_WITH_TIMEOUT(reel()->isReelDin9Connected(), WAIT_MS);
    QCOMPARE(mUnit.main->projectMain()->reelDin9Link(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(int(mUnit.main->videoPipeline()->videoSource()), int(VIDEO_SRC_REEL_DIN9), WAIT_MS);
    QTRY_COMPARE_WITH_TIMEOUT(mUnit.main->projectMain()->deviceHandler()->deviceCode(), 8, WAIT_MS);
    QTRY_VERIFY_WITH_TIMEOUT(!imager.isEmpty() && imager.last().at(5).toInt() == 8, WAIT_MS);
    QTRY_COMPARE_WITH_TIMEOUT(reel()->getReelMqttClient()->linkState(), int(ReelMQTTClient::LINK_CONNECTED), WAIT_MS);
    QVERIFY(mUnit.main->projectMain()->isReelLinkUp());

    log += unplug;
    QVERIFY(mUnit.sim->writeFile(QStringLiteral("/sim/dmesg.txt"), log));
    QTRY_VERIFY_WITH_TIMEOUT(!reel()->isReelDin9Connected(), WAIT_MS);
    QTRY_COMPARE_WITH_TIMEOUT(int(mUnit.main->videoPipeline()->videoSource()), int(VIDEO_SRC_NONE), WAIT_MS);
    QTRY_COMPARE_WITH_TIMEOUT(mUnit.main->projectMain()->deviceHandler()->deviceCode(), -1, WAIT_MS);
}

QTEST_MAIN(tst_ReelLink)
#include "tst_reellink.moc"
