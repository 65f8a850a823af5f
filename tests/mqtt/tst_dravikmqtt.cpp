/*
 * Starts a private bus and broker, launches the dravik program against a simulated unit and checks
 * what it publishes from start to shutdown. The client subscribes to everything before the program
 * starts, so the start-up messages are kept in its store. The test waits for one message of a
 * group and then reads others from that store. The last step asks for a shutdown over D-Bus and
 * looks for the result on MQTT, which ties the two interfaces together.
 */
#include "MqttTestClient.h"
#include "TestBroker.h"
#include "TestBus.h"
#include "TestSim.h"
#include "TiedProcess.h"

#include <QtDBus>
#include <QtTest>

using tMessage = MqttTestClient::tMessage;

namespace {
const int kWait = MqttTestClient::WAIT_MSEC;
}

// The real dravik on the simulated unit publishes its state on the unit's
// broker, as a client of the unit reads it.
class TestDravikMqtt : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void unitStateReachesClients();

private:
    QByteArray lastOn(const MqttTestClient &client, const QString &topic) const;

    TestBus mBus;
    TestBroker mBroker;
};

void TestDravikMqtt::initTestCase()
{
    QVERIFY(mBus.start());
    QVERIFY(mBroker.startAuthenticated());
    mBroker.exportSettings();
}

QByteArray TestDravikMqtt::lastOn(const MqttTestClient &client, const QString &topic) const
{
    const QList<tMessage> on = client.messagesOn(topic);
    // Nothing waits here and a null array means no message yet, so a caller first waits for the
    // topic or for one that arrives after it.
    return on.isEmpty() ? QByteArray() : on.last().second;
}

void TestDravikMqtt::unitStateReachesClients()
{
    TestSim sim;
    MqttTestClient client(mBroker, TestBroker::CLIENT_USER, QStringLiteral("phone"));
    QVERIFY(client.connect());
    QVERIFY(client.subscribe(QStringLiteral("#")));

    TiedProcess dravik;
    dravik.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    dravik.start(QStringLiteral(DRAVIK_BIN), { "-s", "12", "-u", "sim-unit" });
    QVERIFY(dravik.waitForStarted());

    QVERIFY(client.waitFor("device/update/status", "ready"));
    QVERIFY(client.waitFor("device/status/info/update/boardID", "VB5100-R3"));
    // This and the next check do not wait: both values must have arrived by the time boardID has.
    QCOMPARE(lastOn(client, "device/status/info/update/serialNumber"), QByteArray("12"));
    QCOMPARE(lastOn(client, "device/status/info/update/uuid"), QByteArray("sim-unit"));
    QVERIFY(client.waitFor("device/update/errors"));
    QVERIFY(lastOn(client, "device/update/errors").endsWith(" - none"));
    // The clock's report, in the unit's year-first 24-hour form.
    QVERIFY(client.waitFor("device/status/time/update/deviceTime"));
    const QByteArray time = lastOn(client, "device/status/time/update/deviceTime");
    QVERIFY2(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$").match(QString::fromLatin1(time)).hasMatch(),
             time);
    // The simulated button board's battery reading.
    QVERIFY(client.waitFor("device/status/battery/update/battery"));
    bool isNumber = false;
    // isNumber tells a real 0 from empty or non-numeric text, for which toInt() also returns 0.
    const int pct = lastOn(client, "device/status/battery/update/battery").toInt(&isNumber);
    QVERIFY(isNumber && pct >= 0 && pct <= 100);

    // A shutdown reason shows as the device status.
    QDBusInterface dbus(QStringLiteral("com.valdrix.Dravik"), QStringLiteral("/"), QStringLiteral("com.valdrix.Dravik"),
                        QDBusConnection::systemBus());
    // NoBlock sends the call without waiting for a reply; the status message below shows that it
    // took effect.
    dbus.call(QDBus::NoBlock, QStringLiteral("requestShutdown"), 60000, 17);
    QVERIFY(client.waitFor("device/update/status", "shutting down"));

    dravik.terminate();
    QVERIFY(dravik.waitForFinished(kWait));
}

QTEST_GUILESS_MAIN(TestDravikMqtt)
#include "tst_dravikmqtt.moc"
