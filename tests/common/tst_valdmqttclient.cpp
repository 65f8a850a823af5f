/*
 * Runs ValdMqttClient against a real broker on this machine, from plain publishing and subscribing
 * to login, TLS, reconnection and threads. The helpers turn the client's signals into blocking
 * steps: they start a spy, make the call, then run the event loop until the signal comes or time
 * runs out. Cases needing nothing special share one broker; those that stop it or need their own
 * configuration start another. To show that a message was not delivered, a case publishes a marker
 * last and looks at what came before it, instead of waiting for silence.
 */
#include "ValdMqttClient.h"
#include "TestBroker.h"
#include "TestPki.h"

#include <QtTest>

#include <atomic>
#include <memory>

namespace {

// Milliseconds for one wait. QSignalSpy::wait returns as soon as the signal comes, so the long
// bound is meant for slow machines and is used up when the awaited signal stays away.
const int kWait = 20000;
// An address, so no name lookup takes part; the cases about lookup build their client with a host
// name instead.
const char *const kHost = "127.0.0.1";

// Returns a client that is not connected yet, so credentials and reconnection can still be set.
// Two clients alive at once on one broker need different ids: an MQTT broker drops the older
// connection when its id connects again.
std::unique_ptr<ValdMqttClient> newClient(int port, const QString &id)
{
    auto c = std::make_unique<ValdMqttClient>(QString::fromLatin1(kHost), static_cast<quint16>(port));
    c->setClientId(id);
    return c;
}

// True once the client reports its connection. Errors are not watched here, so a refused
// connection shows as false only after the whole of kWait.
bool connectAndWait(ValdMqttClient &c)
{
    QSignalSpy up(&c, &ValdMqttClient::connected);
    c.connectToHost();
    // wait() sees only signals that come after it starts; the count covers one emitted inside
    // connectToHost() itself.
    return up.wait(kWait) || up.count() == 1;
}

// Subscribes to all filters first, then waits for as many acknowledgements. They are counted, not
// matched by topic, so no earlier subscription of this client may still be waiting for its own.
bool subscribeAndWait(ValdMqttClient &c, const QStringList &filters)
{
    QSignalSpy acks(&c, &ValdMqttClient::subscribed);
    for (const QString &f : filters) {
        if (!c.subscribe(f))
            return false;
    }
    // One wait may end after a single acknowledgement or after several, so the count decides. With
    // two filters acknowledged together the loop waits once, otherwise twice.
    while (acks.count() < filters.size()) {
        if (!acks.wait(kWait))
            return false;
    }
    return true;
}

// Topics received, up to and including the first on "end/marker".
QStringList topicsUntilMarker(QSignalSpy &spy)
{
    // Relies on the broker keeping the order of one publisher's messages: with the marker
    // published last, a topic missing when it arrives was not delivered, rather than late. The spy
    // is searched before each wait, as the marker may be in it already.
    auto hasMarker = [&spy] {
        for (const QList<QVariant> &args : qAsConst(spy)) {
            if (args.at(0).toString() == QLatin1String("end/marker"))
                return true;
        }
        return false;
    };
    while (!hasMarker()) {
        // On a timeout what has come so far is still returned, so the caller's comparison fails on
        // the missing marker and prints the list.
        if (!spy.wait(kWait))
            break;
    }
    QStringList topics;
    for (const QList<QVariant> &args : qAsConst(spy))
        topics << args.at(0).toString();
    return topics;
}

}

// Qt Test runs the private slots in the order declared, and a slot ending in _data fills the table
// for the one it is named after. A failed QVERIFY or QCOMPARE returns from its function at once,
// so clients and brokers are held in objects that clean up on leaving.
class TestValdMqttClient : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void publishesAndReceives_data();
    void publishesAndReceives();
    void oversizedMessagesAreDroppedUnread();
    void wildcards_data();
    void wildcards();
    void acknowledgesEachSubscriptionByTopic();
    void retainedMessagesReachLaterSubscribers();
    void login_data();
    void login();
    void unreachableBrokerIsAnError();
    void brokerGoingAwayIsADisconnection();
    void ownDisconnection();
    void reconnectsOnlyWhenAsked();
    void reconnectionBacksOff();
    void tls_data();
    void tls();
    void unusableTlsMaterialIsRefused_data();
    void unusableTlsMaterialIsRefused();
    void namedBroker_data();
    void namedBroker();
    void disconnectionDuringTheLookup();
    void signalsArriveOnTheOwningThread();
    void linkOutlivesAHeldOwner();

private:
    // Shared by many cases and stopped by none of them. They keep apart by topic, and a retained
    // message has to be cleared again by the case that left it.
    TestBroker mBroker;
    TestPki mPki;
};

// Qt Test calls this before the other slots and skips them all if it fails, so they may count on a
// running broker and on the certificates.
void TestValdMqttClient::initTestCase()
{
    QVERIFY(mBroker.start());
    QVERIFY(mPki.make());
}

void TestValdMqttClient::publishesAndReceives_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("retain");
    QByteArray big(5 * 1024 * 1024, '\0');
    // i * 7 alone repeats every 256 bytes; i / 4096 shifts the pattern from block to block. Byte 0
    // is 0 and byte 4096 is 1, so swapped or repeated neighbouring blocks show in the comparison.
    for (int i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7 + i / 4096);
    QTest::newRow("text") << QByteArray("hello") << false;
    QTest::newRow("empty") << QByteArray() << false;
    // The length is given because the constructor would otherwise stop at the first zero byte and
    // keep only "a".
    QTest::newRow("binary with zero bytes") << QByteArray("a\0b\0\xff", 5) << false;
    QTest::newRow("5 MB") << big << false;
    QTest::newRow("5 MB retained") << big << true;
}

void TestValdMqttClient::publishesAndReceives()
{
    QFETCH(QByteArray, payload);
    QFETCH(bool, retain);
    auto sub = newClient(mBroker.port(), "sub");
    auto pub = newClient(mBroker.port(), "pub");
    QVERIFY(connectAndWait(*sub));
    QVERIFY(connectAndWait(*pub));
    // The row's name in the topic keeps one row's messages from reaching another's subscription.
    const QString topic = QStringLiteral("pr/") + QTest::currentDataTag();
    QVERIFY(subscribeAndWait(*sub, { topic }));

    // The spy has to exist before the publish, as it records only what is emitted during its life.
    QSignalSpy got(sub.get(), &ValdMqttClient::received);
    QVERIFY(pub->publish(topic, payload, retain));
    QVERIFY(got.wait(kWait));
    QCOMPARE(got.count(), 1);
    QCOMPARE(got.at(0).at(0).toString(), topic);
    QCOMPARE(got.at(0).at(1).toByteArray(), payload);

    // The same way back, from the receiving client.
    QSignalSpy back(pub.get(), &ValdMqttClient::received);
    QVERIFY(subscribeAndWait(*pub, { topic + "/back" }));
    QVERIFY(sub->publish(topic + "/back", payload));
    QVERIFY(back.wait(kWait));
    QCOMPARE(back.at(0).at(1).toByteArray(), payload);
    // An empty retained message makes the broker forget the one it kept, which it would otherwise
    // hand to later subscribers on the shared broker.
    if (retain)
        QVERIFY(pub->publish(topic, QByteArray(), true));
}

// A message beyond the limit is never copied into the program; those
// around it arrive as usual.
void TestValdMqttClient::oversizedMessagesAreDroppedUnread()
{
    // The variable is set only while the first client is made, so that client takes up the limit
    // and the publisher, made after it is unset, does not.
    qputenv("VALD_MQTT_MAX_MESSAGE_BYTES", "1000");
    auto sub = newClient(mBroker.port(), "small");
    qunsetenv("VALD_MQTT_MAX_MESSAGE_BYTES");
    auto pub = newClient(mBroker.port(), "pubbig");
    QVERIFY(connectAndWait(*sub));
    QVERIFY(connectAndWait(*pub));
    QVERIFY(subscribeAndWait(*sub, { "big/#", "end/marker" }));
    QSignalSpy got(sub.get(), &ValdMqttClient::received);
    // Has to be announced before the warning comes, and the test fails if it never does. The limit
    // itself still passes: 1000 bytes arrive, 1001 are dropped.
    QTest::ignoreMessage(QtWarningMsg, "dropped a message of 1001 bytes on big/over");
    QVERIFY(pub->publish("big/at", QByteArray(1000, 'a')));
    QVERIFY(pub->publish("big/over", QByteArray(1001, 'b')));
    QVERIFY(pub->publish("end/marker", "x"));
    QCOMPARE(topicsUntilMarker(got), (QStringList { "big/at", "end/marker" }));
    QCOMPARE(got.first().at(1).toByteArray(), QByteArray(1000, 'a'));
}

void TestValdMqttClient::wildcards_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("published");
    QTest::addColumn<QStringList>("expected");
    // A "+" stands for exactly one level: "w/b/c/d" has one too many, while "w/b/d" and "x/b/c"
    // differ in a level that is fixed.
    QTest::newRow("middle level") << "w/+/c" << QStringList { "w/b/c", "w/x/c", "w/b/d", "w/b/c/d", "x/b/c" }
                                  << QStringList { "w/b/c", "w/x/c" };
    // An empty level is still a level: "w/status/request/" has a fourth, empty one and matches,
    // "w/status/request" has only three and does not.
    QTest::newRow("last level, also empty")
            << "w/status/request/+"
            << QStringList { "w/status/request/get", "w/status/request", "w/status/request/", "w/status/request/a/b" }
            << QStringList { "w/status/request/get", "w/status/request/" };
    // Each "+" needs a level of its own, so "play" without a further level is not enough.
    QTest::newRow("two levels") << "w/log/request/+/+"
                                << QStringList { "w/log/request/play", "w/log/request/play/h1" }
                                << QStringList { "w/log/request/play/h1" };
}

void TestValdMqttClient::wildcards()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, published);
    QFETCH(QStringList, expected);
    auto sub = newClient(mBroker.port(), "wsub");
    auto pub = newClient(mBroker.port(), "wpub");
    QVERIFY(connectAndWait(*sub));
    QVERIFY(connectAndWait(*pub));
    QVERIFY(subscribeAndWait(*sub, { filter, "end/marker" }));
    QSignalSpy got(sub.get(), &ValdMqttClient::received);
    for (const QString &t : qAsConst(published))
        QVERIFY(pub->publish(t, t.toUtf8()));
    QVERIFY(pub->publish("end/marker", QByteArray()));
    // Expected topics are listed in the order published, since a single client publishes them all.
    QCOMPARE(topicsUntilMarker(got), expected + QStringList { "end/marker" });
}

void TestValdMqttClient::acknowledgesEachSubscriptionByTopic()
{
    auto c = newClient(mBroker.port(), "acks");
    QVERIFY(!c->subscribe("a/b"));  // not connected yet
    QVERIFY(connectAndWait(*c));

    const QStringList filters { "ack/one/+", "ack/two", "end/marker" };
    // A spy beside the one inside subscribeAndWait(), which is gone when that returns; this one
    // keeps the topics and their order.
    QSignalSpy acks(c.get(), &ValdMqttClient::subscribed);
    QVERIFY(subscribeAndWait(*c, filters));
    QStringList acked;
    for (const QList<QVariant> &args : qAsConst(acks)) {
        acked << args.at(0).toString();
        QCOMPARE(args.at(1).toInt(), 0);
    }
    QCOMPARE(acked, filters);

    // "#" is allowed only as the last level, so the call itself says no and there is no
    // acknowledgement to wait for.
    QVERIFY(!c->subscribe("bad/#/filter"));
    QSignalSpy gone(c.get(), &ValdMqttClient::unsubscribed);
    QVERIFY(c->unsubscribe("ack/two"));
    QVERIFY(gone.wait(kWait));
    QCOMPARE(gone.at(0).at(0).toString(), QStringLiteral("ack/two"));

    // The client hears its own messages through the broker. "ack/one/x" still arriving shows that
    // only the one filter was given up.
    QSignalSpy got(c.get(), &ValdMqttClient::received);
    QVERIFY(c->publish("ack/two", "x"));
    QVERIFY(c->publish("ack/one/x", "x"));
    QVERIFY(c->publish("end/marker", "x"));
    QCOMPARE(topicsUntilMarker(got), QStringList({ "ack/one/x", "end/marker" }));
}

void TestValdMqttClient::retainedMessagesReachLaterSubscribers()
{
    auto pub = newClient(mBroker.port(), "rpub");
    QVERIFY(connectAndWait(*pub));
    // Only the marker is subscribed to, so the first message received is the marker. Without that
    // wait the late client could subscribe early enough to get "ret/gone" as a live message.
    QVERIFY(subscribeAndWait(*pub, { "end/marker" }));
    QSignalSpy own(pub.get(), &ValdMqttClient::received);
    QVERIFY(pub->publish("ret/kept", "kept", true));
    QVERIFY(pub->publish("ret/gone", "gone", false));
    QVERIFY(pub->publish("end/marker", QByteArray()));
    QVERIFY(own.wait(kWait));  // the broker has handled all three

    auto late = newClient(mBroker.port(), "rlate");
    QVERIFY(connectAndWait(*late));
    // Made before subscribing, unlike in the other cases: the broker sends retained messages in
    // answer to the subscription, so they can arrive while subscribeAndWait() is still running.
    QSignalSpy got(late.get(), &ValdMqttClient::received);
    QVERIFY(subscribeAndWait(*late, { "ret/+", "end/marker" }));
    QVERIFY(late->publish("end/marker", QByteArray()));
    QCOMPARE(topicsUntilMarker(got), QStringList({ "ret/kept", "end/marker" }));
    QCOMPARE(got.at(0).at(1).toByteArray(), QByteArray("kept"));
    // Clears the kept message from the shared broker.
    QVERIFY(pub->publish("ret/kept", QByteArray(), true));
}

void TestValdMqttClient::login_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("right password") << "relay" << QByteArray("s3cret") << true;
    QTest::newRow("wrong password") << "relay" << QByteArray("Pumq4wyd7k") << false;
    // Has the password of the known user, so the name alone is what is wrong.
    QTest::newRow("unknown user") << "other" << QByteArray("s3cret") << false;
    QTest::newRow("anonymous") << "" << QByteArray() << false;
}

void TestValdMqttClient::login()
{
    QFETCH(QString, user);
    QFETCH(QByteArray, password);
    QFETCH(bool, accepted);
    TestBroker broker;
    const QString pwFile = QDir(broker.configDir()).filePath("passwords");
    // The file is written before the broker starts, as its configuration names it. A tool that
    // cannot be run gives a nonzero result too, so the row fails here and not later as a puzzling
    // refusal.
    QCOMPARE(QProcess::execute("mosquitto_passwd", { "-b", "-c", pwFile, "relay", "s3cret" }), 0);
    QVERIFY(broker.start("allow_anonymous false\npassword_file " + pwFile.toUtf8() + "\n"));

    auto c = newClient(broker.port(), "login");
    c->setUsername(user);
    c->setPassword(password);
    QSignalSpy up(c.get(), &ValdMqttClient::connected);
    QSignalSpy failed(c.get(), &ValdMqttClient::error);
    c->connectToHost();
    QVERIFY(accepted ? up.wait(kWait) : failed.wait(kWait));
    // The wait above covers only the expected signal; the counts show that the other one did not
    // come as well.
    QCOMPARE(up.count(), accepted ? 1 : 0);
    QCOMPARE(failed.count(), accepted ? 0 : 1);
    if (!accepted) {
        QCOMPARE(failed.at(0).at(0).value<ValdMqttClient::eError>(), ValdMqttClient::eErrorRefused);
        QVERIFY2(c->errorString().contains("not authorised"), qPrintable(c->errorString()));
        QCOMPARE(c->state(), ValdMqttClient::eStateDisconnected);
    }
}

// A link that never came up is told by error() alone, without disconnected(). Losing an
// established link is the reverse, as the next case shows.
void TestValdMqttClient::unreachableBrokerIsAnError()
{
    auto c = newClient(TestBroker::freePort(), "nobody");
    QSignalSpy failed(c.get(), &ValdMqttClient::error);
    QSignalSpy down(c.get(), &ValdMqttClient::disconnected);
    c->connectToHost();
    QVERIFY(failed.wait(kWait));
    QCOMPARE(failed.at(0).at(0).value<ValdMqttClient::eError>(), ValdMqttClient::eErrorSocket);
    QVERIFY(!c->errorString().isEmpty());
    QCOMPARE(down.count(), 0);
    QCOMPARE(c->state(), ValdMqttClient::eStateDisconnected);
    QVERIFY(!c->publish("a", "b"));
}

void TestValdMqttClient::brokerGoingAwayIsADisconnection()
{
    TestBroker broker;
    QVERIFY(broker.start());
    auto c = newClient(broker.port(), "left");
    QVERIFY(connectAndWait(*c));
    QVERIFY(subscribeAndWait(*c, { "a/+" }));
    QSignalSpy down(c.get(), &ValdMqttClient::disconnected);
    QSignalSpy failed(c.get(), &ValdMqttClient::error);
    broker.stop();
    QVERIFY(down.wait(kWait));
    QCOMPARE(down.count(), 1);
    QCOMPARE(failed.count(), 0);
    QVERIFY(!c->isConnectedToHost());
    QVERIFY(!c->publish("a/b", "x"));

    // The client keeps the port it was made with, so the broker has to come back on the same one.
    QVERIFY(broker.restart());
    QVERIFY(connectAndWait(*c));  // when asked again
}

void TestValdMqttClient::ownDisconnection()
{
    auto c = newClient(mBroker.port(), "own");
    QVERIFY(connectAndWait(*c));
    QSignalSpy down(c.get(), &ValdMqttClient::disconnected);
    QSignalSpy failed(c.get(), &ValdMqttClient::error);
    c->disconnectFromHost();
    // The signal may be emitted inside disconnectFromHost(), where wait() would miss it, so the
    // count is looked at first.
    QVERIFY(down.count() == 1 || down.wait(kWait));
    QCOMPARE(failed.count(), 0);
    QCOMPARE(c->state(), ValdMqttClient::eStateDisconnected);
    QVERIFY(connectAndWait(*c));  // the same client connects again
}

void TestValdMqttClient::reconnectsOnlyWhenAsked()
{
    TestBroker broker;
    QVERIFY(broker.start());
    auto c = newClient(broker.port(), "again");
    c->setAutoReconnect(true, 50);
    QVERIFY(connectAndWait(*c));
    QSignalSpy down(c.get(), &ValdMqttClient::disconnected);
    // Made after the first connection, so what it records can only be the client coming back by
    // itself.
    QSignalSpy up(c.get(), &ValdMqttClient::connected);
    broker.stop();
    QVERIFY(down.wait(kWait));
    QVERIFY(broker.restart());
    QVERIFY(up.wait(kWait));
    QVERIFY(c->isConnectedToHost());

    // Asked to stop, it stays stopped.
    c->disconnectFromHost();
    QTRY_COMPARE(c->state(), ValdMqttClient::eStateDisconnected);
    c->setAutoReconnect(false);
}

void TestValdMqttClient::reconnectionBacksOff()
{
    TestBroker broker;
    QVERIFY(broker.start());
    // Started and stopped at once: the broker then has a port that restart() takes up again, with
    // nobody listening on it meanwhile.
    broker.stop();
    auto c = newClient(broker.port(), "patient");
    c->setAutoReconnect(true, 20, 70);
    QSignalSpy failed(c.get(), &ValdMqttClient::error);
    c->connectToHost();
    // Each failed attempt doubles the wait, up to the longest.
    QList<int> waits;
    while (waits.size() < 4) {
        QVERIFY(failed.wait(kWait));
        waits << c->reconnectWait();
    }
    // The first wait is 20: one failure doubles it to 40, the next would make 80 and is held at
    // 70, where it stays.
    QCOMPARE(waits, (QList<int> { 40, 70, 70, 70 }));

    QSignalSpy up(c.get(), &ValdMqttClient::connected);
    QVERIFY(broker.restart());
    QVERIFY(up.wait(kWait));
    // A connection puts the wait back to the first one.
    QCOMPARE(c->reconnectWait(), 20);

    // A lost link is tried again after the first wait.
    QSignalSpy down(c.get(), &ValdMqttClient::disconnected);
    broker.stop();
    QVERIFY(down.wait(kWait));
    // Doubled once from 20, which shows that the loss began a new series instead of going on from
    // 70.
    QCOMPARE(c->reconnectWait(), 40);
    QVERIFY(broker.restart());
    QVERIFY(up.wait(kWait));
    c->disconnectFromHost();
}

// Each failing row changes one thing from the good one: the CA the client trusts, the client's
// certificate and key, or the listener it turns to.
void TestValdMqttClient::tls_data()
{
    QTest::addColumn<QString>("trusted");
    QTest::addColumn<QString>("cert");
    QTest::addColumn<QString>("listener");
    QTest::addColumn<ValdMqttClient::eError>("expected");
    QTest::newRow("good") << "ca" << "client" << "tls" << ValdMqttClient::eErrorNone;
    QTest::newRow("unknown broker CA") << "other-ca" << "client" << "tls" << ValdMqttClient::eErrorTls;
    QTest::newRow("broker certificate for another address")
            << "ca" << "client" << "wrong ip" << ValdMqttClient::eErrorTls;
    QTest::newRow("client certificate of another CA")
            << "ca" << "client-other" << "tls" << ValdMqttClient::eErrorTls;
    QTest::newRow("nobody listening") << "ca" << "client" << "none" << ValdMqttClient::eErrorSocket;
}

void TestValdMqttClient::tls()
{
    QFETCH(QString, trusted);
    QFETCH(QString, cert);
    QFETCH(QString, listener);
    QFETCH(ValdMqttClient::eError, expected);
    const TestPki &pki = mPki;
    const int tlsPort = TestBroker::freePort();
    const int wrongPort = TestBroker::freePort();
    TestBroker broker;
    // One broker with two listeners serves every row; the row only picks the port. For "none"
    // another free port is taken, where neither listens.
    QVERIFY(broker.start(pki.listener(tlsPort, "server") + pki.listener(wrongPort, "server-wrong-ip")));
    const int port = listener == "tls" ? tlsPort : listener == "wrong ip" ? wrongPort : TestBroker::freePort();

    auto c = newClient(port, "tls");
    QVERIFY(c->setTlsCredentials(pki.pem(trusted + ".crt"), pki.pem(cert + ".crt"), pki.pem(cert + ".key")));
    QSignalSpy up(c.get(), &ValdMqttClient::connected);
    QSignalSpy failed(c.get(), &ValdMqttClient::error);
    c->connectToHost();
    QVERIFY(expected == ValdMqttClient::eErrorNone ? up.wait(kWait) : failed.wait(kWait));
    if (expected != ValdMqttClient::eErrorNone) {
        QCOMPARE(up.count(), 0);
        const auto err = failed.at(0).at(0).value<ValdMqttClient::eError>();
        // A broker that refuses our certificate hangs up after the handshake;
        // the reset can overtake its alert.
        const bool resetInstead = cert == "client-other" && err == ValdMqttClient::eErrorSocket;
        QVERIFY2(err == expected || resetInstead, qPrintable(c->errorString()));
        QVERIFY2(!c->errorString().isEmpty(), "the failure is told");
        return;
    }
    QVERIFY(subscribeAndWait(*c, { "tls/+" }));
    QSignalSpy got(c.get(), &ValdMqttClient::received);
    // A TLS record carries at most 16 KB, so this message spans at least 192 of them, and both
    // directions are tried as the client receives what it sent.
    const QByteArray big(3 * 1024 * 1024, 'x');
    QVERIFY(c->publish("tls/big", big));
    QVERIFY(got.wait(kWait));
    QCOMPARE(got.at(0).at(1).toByteArray(), big);
}

void TestValdMqttClient::namedBroker_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("listener");
    QTest::addColumn<ValdMqttClient::eError>("expected");
    QTest::newRow("name the certificate holds") << "localhost" << "tls" << ValdMqttClient::eErrorNone;
    QTest::newRow("name the certificate lacks") << "localhost" << "wrong ip" << ValdMqttClient::eErrorTls;
    // The ending .invalid is reserved and never resolves, so the row depends on no real host. A
    // failed lookup counts as a socket error, not a TLS one.
    QTest::newRow("name nobody knows") << "no-such-broker.invalid" << "tls" << ValdMqttClient::eErrorSocket;
}

// The name is looked up in the background; the certificate is checked against it.
void TestValdMqttClient::namedBroker()
{
    QFETCH(QString, host);
    QFETCH(QString, listener);
    QFETCH(ValdMqttClient::eError, expected);
    const int tlsPort = TestBroker::freePort();
    const int wrongPort = TestBroker::freePort();
    TestBroker broker;
    QVERIFY(broker.start(mPki.listener(tlsPort, "server") + mPki.listener(wrongPort, "server-wrong-ip")));
    // Built directly, as newClient() always uses the address.
    ValdMqttClient c(host, static_cast<quint16>(listener == "tls" ? tlsPort : wrongPort));
    QVERIFY(c.setTlsCredentials(mPki.pem("ca.crt"), mPki.pem("client.crt"), mPki.pem("client.key")));
    QSignalSpy up(&c, &ValdMqttClient::connected);
    QSignalSpy failed(&c, &ValdMqttClient::error);
    c.connectToHost();
    // Already connecting when the call returns, before the lookup has given a result.
    QCOMPARE(c.state(), ValdMqttClient::eStateConnecting);
    QVERIFY(expected == ValdMqttClient::eErrorNone ? up.wait(kWait) : failed.wait(kWait));
    if (expected == ValdMqttClient::eErrorNone) {
        QVERIFY(subscribeAndWait(c, { "named/+" }));
        return;
    }
    QCOMPARE(up.count(), 0);
    QCOMPARE(failed.at(0).at(0).value<ValdMqttClient::eError>(), expected);
    QCOMPARE(c.state(), ValdMqttClient::eStateDisconnected);
}

void TestValdMqttClient::disconnectionDuringTheLookup()
{
    ValdMqttClient c(QStringLiteral("localhost"), static_cast<quint16>(mBroker.port()));
    QSignalSpy up(&c, &ValdMqttClient::connected);
    QSignalSpy failed(&c, &ValdMqttClient::error);
    c.connectToHost();
    // No event loop runs between the two calls, so the disconnection comes before this thread can
    // handle anything the lookup posts to it.
    c.disconnectFromHost();
    QCOMPARE(c.state(), ValdMqttClient::eStateDisconnected);
    // Gives the lookup time to finish. The shared broker is listening, so a result still acted
    // upon would show as a connection.
    QTest::qWait(500);
    QCOMPARE(up.count(), 0);
    QCOMPARE(failed.count(), 0);
    // And it can connect again.
    QVERIFY(connectAndWait(c));
}

void TestValdMqttClient::unusableTlsMaterialIsRefused_data()
{
    QTest::addColumn<QString>("ca");
    QTest::addColumn<QString>("cert");
    QTest::addColumn<QString>("key");
    QTest::newRow("no CA") << "" << "client.crt" << "client.key";
    QTest::newRow("no key") << "ca.crt" << "client.crt" << "";
    // Both files are readable by themselves; the pair is refused because the key does not belong
    // to the certificate.
    QTest::newRow("key of another certificate") << "ca.crt" << "client.crt" << "server.key";
    QTest::newRow("certificate as key") << "ca.crt" << "client.crt" << "client.crt";
}

void TestValdMqttClient::unusableTlsMaterialIsRefused()
{
    QFETCH(QString, ca);
    QFETCH(QString, cert);
    QFETCH(QString, key);
    const TestPki &pki = mPki;
    auto pem = [&pki](const QString &name) { return name.isEmpty() ? QByteArray() : pki.pem(name); };
    // Never connected, so the port does not matter: the material is judged when it is set, not at
    // the handshake.
    ValdMqttClient c(QString::fromLatin1(kHost), 1);
    QVERIFY(!c.setTlsCredentials(pem(ca), pem(cert), pem(key)));
    QVERIFY(!c.errorString().isEmpty());
    // A refusal leaves the client usable: the same object takes a good set afterwards.
    QVERIFY(c.setTlsCredentials(pki.pem("ca.crt"), pki.pem("client.crt"), pki.pem("client.key")));
}

void TestValdMqttClient::signalsArriveOnTheOwningThread()
{
    QThread worker;
    worker.start();
    auto *c = new ValdMqttClient(QString::fromLatin1(kHost), static_cast<quint16>(mBroker.port()));
    c->setClientId("threaded");
    // Has to be called from the thread that owns the object so far, and on an object without a
    // parent. From here on the client is reached only through invokeMethod().
    c->moveToThread(&worker);
    // Written on the worker and read by the test's thread, hence atomic.
    std::atomic<QThread *> connectedOn { nullptr };
    std::atomic<QThread *> receivedOn { nullptr };
    std::atomic<bool> acked { false };
    // A direct connection runs the lambda on the thread that emits, so it records where the signal
    // came from. A queued one would always run on the worker and hide a signal emitted elsewhere.
    // The lambdas form a chain: connected subscribes, the acknowledgement publishes, and the
    // message received ends it.
    connect(c, &ValdMqttClient::connected, c, [&] {
        connectedOn = QThread::currentThread();
        c->subscribe("thread/x");
    }, Qt::DirectConnection);
    connect(c, &ValdMqttClient::subscribed, c, [&] {
        acked = true;
        c->publish("thread/x", "hi");
    }, Qt::DirectConnection);
    connect(c, &ValdMqttClient::received, c, [&] { receivedOn = QThread::currentThread(); }, Qt::DirectConnection);
    QMetaObject::invokeMethod(c, &ValdMqttClient::connectToHost, Qt::QueuedConnection);
    // Set last in the chain, so the other two values are there once this one is.
    QTRY_VERIFY_WITH_TIMEOUT(receivedOn.load() != nullptr, kWait);
    QCOMPARE(connectedOn.load(), &worker);
    QCOMPARE(receivedOn.load(), &worker);
    QVERIFY(acked);
    // The client is deleted on its own thread, where no event of it can be running at the same
    // time. Blocking makes sure it is gone before the worker's loop ends and before the variables
    // its lambdas refer to.
    QMetaObject::invokeMethod(c, [c] { delete c; }, Qt::BlockingQueuedConnection);
    worker.quit();
    // Destroying a QThread that still runs ends the program, so its end is awaited.
    worker.wait();
}

// The owner's thread held far longer than the broker waits for a sign of
// life (one and a half keep-alive intervals, here 7.5 s): the connection stays,
// and what arrived meanwhile is handed over afterwards, before what came later.
void TestValdMqttClient::linkOutlivesAHeldOwner()
{
    // Set while both clients are made, as both belong to the thread that is held below.
    qputenv("VALD_MQTT_KEEPALIVE_SEC", "5");
    auto c = newClient(mBroker.port(), "held");
    auto other = newClient(mBroker.port(), "other");
    qunsetenv("VALD_MQTT_KEEPALIVE_SEC");
    QVERIFY(connectAndWait(*c));
    QVERIFY(connectAndWait(*other));
    QVERIFY(subscribeAndWait(*c, { "held/+" }));
    QSignalSpy down(c.get(), &ValdMqttClient::disconnected);
    QSignalSpy got(c.get(), &ValdMqttClient::received);
    QVERIFY(other->publish("held/first", "1"));
    QVERIFY(c->publish("held/own", "2"));

    // Unlike QTest::qWait() this runs no event loop, so nothing is handled on this thread
    // meanwhile. It lasts twice the 7.5 s after which the broker would give up.
    QThread::sleep(15);  // as a long command holds the controller's main thread

    QVERIFY(other->publish("held/end", "3"));
    QTRY_VERIFY_WITH_TIMEOUT(got.count() == 3, kWait);
    QStringList topics;
    for (const QList<QVariant> &m : qAsConst(got))
        topics << m.at(0).toString();
    const QStringList before = topics.mid(0, 2);
    // Compared as a set: the two came from different publishers, and the broker owes them no order
    // between each other.
    QCOMPARE(QSet<QString>(before.begin(), before.end()), (QSet<QString> { "held/first", "held/own" }));
    QCOMPARE(topics.last(), QStringLiteral("held/end"));
    QCOMPARE(down.count(), 0);
    QVERIFY(c->isConnectedToHost());
}

// Runs with a QCoreApplication, so no display is needed. The .moc file is included below because
// the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestValdMqttClient)
#include "tst_valdmqttclient.moc"
