#include "AethraMQTTClient.h"
#include "FirmwareOffers.h"
#include "TestCloud.h"
#include "TestCloudService.h"
#include "ValdMqttClient.h"

#include <QtNetwork>
#include <QtTest>

#include <memory>

namespace {

const int kWait = 20000;
const QByteArray kPackage = "package of 347";

QByteArray report(const QString &version)
{
    return QJsonDocument(QJsonObject { { "state", QJsonObject { { "reported", QJsonObject { { "firmwareVersion", version } } } } } })
            .toJson(QJsonDocument::Compact);
}

}

// The simulation's test cloud offers the newest package of its folder to each
// unit only until the unit has taken it: the controller's cloud client, which
// reports the same firmware number after every install, must not be led to
// download and install it again at each connection.
class TestFirmwareOffers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void offeredUntilTaken_data();
    void offeredUntilTaken();

private:
    // The deltas sent to the unit until the cloud's marker came after them.
    int deltasUntilMarker(const QString &thing);

    TestCloud mCloud;
    std::unique_ptr<TestCloudService> mService;
    // Sees the cloud's deltas, in the order the cloud sent them with its marker.
    std::unique_ptr<ValdMqttClient> mObserver;
    QStringList mSeen;
};

void TestFirmwareOffers::initTestCase()
{
    QVERIFY(mCloud.start());
    QVERIFY(mCloud.startBroker());
    mService.reset(new TestCloudService(mCloud));
    QVERIFY(mService->start());
    mService->setFirmwareMode(TestCloudService::ANSWER);
    qputenv("VALD_CLOUD_MQTT_PORT", QByteArray::number(mCloud.tlsBrokerPort()));
    mObserver.reset(new ValdMqttClient(QStringLiteral("127.0.0.1"), static_cast<quint16>(mCloud.brokerPort())));
    mObserver->setClientId(QStringLiteral("observer"));
    QSignalSpy subscribed(mObserver.get(), &ValdMqttClient::subscribed);
    connect(mObserver.get(), &ValdMqttClient::connected, this, [this] {
        mObserver->subscribe(QStringLiteral("$aws/things/+/shadow/update/delta"));
        mObserver->subscribe(QStringLiteral("test/marker"));
    });
    connect(mObserver.get(), &ValdMqttClient::received, this,
            [this](const QString &topic, const QByteArray &) { mSeen << topic; });
    mObserver->connectToHost();
    QTRY_COMPARE_WITH_TIMEOUT(subscribed.count(), 2, kWait);
}

int TestFirmwareOffers::deltasUntilMarker(const QString &thing)
{
    mService->publish(QStringLiteral("test/marker"), "after");
    if (!QTest::qWaitFor([this] { return mSeen.contains(QStringLiteral("test/marker")); }, kWait))
        return -1;
    return int(mSeen.mid(0, mSeen.indexOf(QStringLiteral("test/marker"))).count(
            QStringLiteral("$aws/things/%1/shadow/update/delta").arg(thing)));
}

void TestFirmwareOffers::offeredUntilTaken_data()
{
    QTest::addColumn<bool>("fetch");
    QTest::addColumn<bool>("reportsIt");
    QTest::addColumn<bool>("offeredAgain");
    QTest::newRow("asked and fetched") << true << false << false;
    QTest::newRow("reported as installed") << false << true << false;
    QTest::newRow("asked, never fetched") << false << false << true;
}

void TestFirmwareOffers::offeredUntilTaken()
{
    QFETCH(bool, fetch);
    QFETCH(bool, reportsIt);
    QFETCH(bool, offeredAgain);
    const QString thing = QStringLiteral("unit-%1").arg(QTest::currentDataTag()).replace(' ', '-').remove(',');
    QTemporaryDir folder;
    QFile tar(folder.filePath(QStringLiteral("347.tar")));
    QVERIFY(tar.open(QIODevice::WriteOnly) && tar.write(kPackage) == kPackage.size());
    tar.close();
    mService->clearOffers();
    FirmwareOffers offers(*mService, mCloud, folder.path());
    offers.poll();

    const TestPki &pki = mCloud.pki();
    AethraSSL ssl(QString::fromUtf8(pki.pem("client.key")), QString::fromUtf8(pki.pem("client.crt")),
                  QString::fromUtf8(pki.pem("ca.crt")));
    AethraMQTTClient unit;
    unit.init(QStringLiteral("test"));
    unit.setCredentials(QStringLiteral("ACME-7"), QStringLiteral("localhost"), ssl, thing);
    QSignalSpy available(&unit, &AethraMQTTClient::firmwareUpdateAvailable);
    QSignalSpy reported(mService.get(), &TestCloudService::versionReported);
    unit.connect();
    QVERIFY(available.wait(kWait));

    if (fetch) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setCaCertificates({ QSslCertificate(pki.pem("ca.crt")) });
        QNetworkRequest request(QUrl(available.first().first().toString()));
        request.setSslConfiguration(tls);
        QNetworkAccessManager net;
        std::unique_ptr<QNetworkReply> reply(net.get(request));
        QSignalSpy done(reply.get(), &QNetworkReply::finished);
        QVERIFY(reply->isFinished() || done.wait(kWait));
        QCOMPARE(reply->readAll(), kPackage);
    }
    if (reportsIt) {
        const int before = reported.count();
        QVERIFY(mService->publish(QStringLiteral("$aws/things/%1/shadow/update").arg(thing), report("347")));
        QTRY_VERIFY_WITH_TIMEOUT(reported.count() > before, kWait);
    }
    QCOMPARE(offers.isTaken(thing, QStringLiteral("347")), !offeredAgain);

    // The unit comes back (after its reboot) and reports its number again.
    QVERIFY(deltasUntilMarker(thing) >= 0);
    mSeen.clear();
    const int before = reported.count();
    unit.connect();
    QTRY_VERIFY_WITH_TIMEOUT(reported.count() > before, kWait);
    const QString delta = QStringLiteral("$aws/things/%1/shadow/update/delta").arg(thing);
    if (offeredAgain) {
        QTRY_VERIFY_WITH_TIMEOUT(mSeen.contains(delta), kWait);
    } else {
        // Two rounds of the cloud's marker: whatever the report started has been sent.
        for (int round = 0; round < 2; ++round) {
            QVERIFY(deltasUntilMarker(thing) >= 0);
            mSeen.removeAll(QStringLiteral("test/marker"));
        }
        QVERIFY2(!mSeen.contains(delta), "offered again");
    }

    // What was taken stays taken when the cloud starts again.
    FirmwareOffers restarted(*mService, mCloud, folder.path());
    QCOMPARE(restarted.isTaken(thing, QStringLiteral("347")), !offeredAgain);
}

QTEST_MAIN(TestFirmwareOffers)
#include "tst_firmwareoffers.moc"
