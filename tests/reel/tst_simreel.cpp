// The simulated reel against the unit's reel MQTT client on a real broker
// with the reel's password file: the link comes up, the gets are answered,
// requests reach the reel and its picture arrives on the video port.

#include "ReelMQTTClient.h"
#include "SimReel.h"
#include "TestBroker.h"
#include "TestSim.h"

#include <QCryptographicHash>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "../video/RtpReceiver.h"

#include <memory>

namespace {

const int WAIT_MS = 15000;

}

class tst_SimReel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void answersTheUnit();
    void firmwareTransfer();

private:
    // A reel on the test's broker, connected.
    bool startReel(SimReel &reel);
    SimReel::tOptions options(int videoPort) const;

    TestSim mSim;
    TestBroker mBroker;
};

void tst_SimReel::initTestCase()
{
    DK_TYPES::registerMetaTypes();
    QVERIFY(mBroker.startWithPassword(QStringLiteral("Valdrix"), ReelMQTTClient::brokerPassword()));
}

SimReel::tOptions tst_SimReel::options(int videoPort) const
{
    SimReel::tOptions o;
    o.brokerPort = mBroker.port();
    o.password = ReelMQTTClient::brokerPassword();
    o.videoPort = videoPort;
    return o;
}

bool tst_SimReel::startReel(SimReel &reel)
{
    QSignalSpy reelUp(&reel, &SimReel::connected);
    return reel.start() && reelUp.wait(WAIT_MS);
}

void tst_SimReel::answersTheUnit()
{
    const int videoPort = TestBroker::freeUdpPort();
    std::unique_ptr<RtpReceiver> video(RtpReceiver::jpeg(videoPort));
    SimReel::tOptions fast = options(videoPort);
    fast.reportMSec = 100;
    SimReel reel(fast);
    QVERIFY(startReel(reel));

    ReelMQTTClient unit;
    QSignalSpy status(&unit, &ReelMQTTClient::updateReelMqttStatus);
    QSignalSpy version(&unit, &ReelMQTTClient::updateReelSwVersion);
    QSignalSpy battery(&unit, &ReelMQTTClient::updateReelBattery);
    QSignalSpy meter(&unit, &ReelMQTTClient::updateReelDisplacement);
    QSignalSpy sonde(&unit, &ReelMQTTClient::updateReelSondeFrequency);
    QSignalSpy units(&unit, &ReelMQTTClient::updateSetReelUnits);
    QSignalSpy led(&unit, &ReelMQTTClient::updateReelLedLevel);
    QSignalSpy engineering(&unit, &ReelMQTTClient::updateReelEngineeringInfo);
    unit.connectToBroker(QStringLiteral("127.0.0.1"), mBroker.port());
    QVERIFY(status.wait(WAIT_MS));
    QCOMPARE(status.first().at(0).toBool(), true);

    // The gets of the connection are answered; the meter runs.
    QTRY_VERIFY_WITH_TIMEOUT(!version.isEmpty(), WAIT_MS);
    QCOMPARE(version.last().at(0).toString(), QStringLiteral("01.05.00"));
    QTRY_VERIFY_WITH_TIMEOUT(!battery.isEmpty() && !sonde.isEmpty() && !units.isEmpty() && !led.isEmpty(), WAIT_MS);
    QCOMPARE(battery.last().at(0).toInt(), 87);
    QTRY_VERIFY_WITH_TIMEOUT(meter.count() >= 3, WAIT_MS);
    QVERIFY(meter.last().at(0).toDouble() > 0.0);

    // Requests reach the reel.
    QSignalSpy requests(&reel, &SimReel::requestReceived);
    meter.clear();
    unit.request_set_reel_meter_zero();
    QTRY_VERIFY_WITH_TIMEOUT(!meter.isEmpty() && meter.first().at(0).toDouble() == 0.0, WAIT_MS);
    led.clear();
    unit.request_set_reel_imager_led(5);
    QTRY_VERIFY_WITH_TIMEOUT(!led.isEmpty(), WAIT_MS);
    QCOMPARE(led.last().at(0).toInt(), 5);
    unit.request_get_reel_engineering_info();
    QTRY_VERIFY_WITH_TIMEOUT(!engineering.isEmpty(), WAIT_MS);
    QCOMPARE(engineering.first().at(0).toStringList().size(), 17);
    QVERIFY(!requests.isEmpty());

    QCOMPARE(video->frameSize(), QSize(1280, 720));
}

void tst_SimReel::firmwareTransfer()
{
    SimReel reel(options(0));
    QVERIFY(startReel(reel));
    ReelMQTTClient unit;
    QSignalSpy status(&unit, &ReelMQTTClient::updateReelMqttStatus);
    QSignalSpy events(&unit, &ReelMQTTClient::updateReelUpgradeEvent);
    unit.connectToBroker(QStringLiteral("127.0.0.1"), mBroker.port());
    QVERIFY(status.wait(WAIT_MS));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("reelupdate.tar"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(64 * 1024, 'r'));
    f.close();
    const QByteArray sum = QCryptographicHash::hash(QByteArray(64 * 1024, 'r'), QCryptographicHash::Sha256).toHex();
    unit.request_set_reel_upgrade_fw_create(QString::fromLatin1(sum));
    unit.request_set_reel_upgrade_fw_upload(path);
    QVERIFY(events.wait(WAIT_MS));
    QCOMPARE(events.first().at(0).value<DK_TYPES::eEVENT_REEL_UPDATE>(), DK_TYPES::REEL_EVENT_SUCCESS);
    unit.request_set_reel_upgrade_fw_create(QStringLiteral("0000"));
    unit.request_set_reel_upgrade_fw_upload(path);
    QTRY_COMPARE_WITH_TIMEOUT(events.count(), 2, WAIT_MS);
    QCOMPARE(events.last().at(0).value<DK_TYPES::eEVENT_REEL_UPDATE>(), DK_TYPES::REEL_EVENT_FAIL);
}

int main(int argc, char *argv[])
{
    gst_init(&argc, &argv);
    QCoreApplication app(argc, argv);
    tst_SimReel test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_simreel.moc"
