// The reel's MQTT client against a real mosquitto with a password file: the
// reel's side is played by mosquitto_pub and a second client.

#include "ReelMQTT.h"
#include "ReelMQTTClient.h"
#include "TestBroker.h"
#include "TestSim.h"
#include "ValdMqttClient.h"

#include <QMetaMethod>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <map>
#include <memory>

namespace {

// The broker's password file, the watching client and mosquitto_pub all use this login. It is not
// handed to ReelMQTTClient, so it has to match the login that client uses by itself, or
// connectClient() fails.
const char USER[] = "Valdrix";
const QByteArray PASSWORD = "Pumq4wyd7k";
// Bounds each single wait, not a whole test. A test with several waits can take a multiple of it
// before it fails.
const int WAIT_MS = 10000;

// Every message logged while the handler is installed. init() empties it, so the counts in a test
// cover that test alone.
QStringList gLog;
QtMessageHandler gPreviousHandler = nullptr;

// Keeps the text for the tests, then passes the message on so that it still shows up in the normal
// output.
void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    gLog << text;
    if (gPreviousHandler)
        gPreviousHandler(type, context, text);
}

// Compares only the start of a line, so a longer line with the same beginning counts too: "Error:
// 1" would also match "Error: 1 (5 times in all)".
int logCount(const QString &start)
{
    int n = 0;
    for (const QString &line : qAsConst(gLog))
        n += line.startsWith(start) ? 1 : 0;
    return n;
}

// A signal argument as text: enums as their number, lists as "size:a,b".
QString argText(const QVariant &v)
{
    // The size in front tells an empty list, "0:", from a list holding one empty string, "1:". The
    // text alone would be the same for both.
    if (v.userType() == QMetaType::QStringList)
        return QString::number(v.toStringList().size()) + QLatin1Char(':') + v.toStringList().join(QLatin1Char(','));
    // Reading the value through an int pointer relies on the enumeration being stored as an int.
    if (QMetaType::typeFlags(v.userType()) & QMetaType::IsEnumeration)
        return QString::number(*static_cast<const int *>(v.constData()));
    return v.toString();
}

// Joins the arguments with a bar, as in "3000|16". A signal without arguments and one with a
// single empty string both give an empty text, so a row that expects "" does not tell them apart.
QString argsText(const QList<QVariant> &args)
{
    QStringList parts;
    for (const QVariant &v : args)
        parts << argText(v);
    return parts.join(QLatin1Char('|'));
}

}

// The unit's reel link as far as the client calls it.
class ReelOwner : public QObject
{
    Q_OBJECT
public:
    // Not owned. init() sets it once both objects exist, because the client's constructor already
    // needs the owner.
    ReelMQTTClient *client = nullptr;
    int ipv4Calls = 0;
public slots:
    // Answers by calling back into the client, which publishes the address as
    // reel/ipv4/request/set. That message is the last of the requests that follow a connection,
    // and connectClient() waits for it.
    void handleReelIpv4()
    {
        ++ipv4Calls;
        client->request_set_reel_ipv4(QStringLiteral("192.168.7.3"));
    }
};

// Each test gets a fresh client under test and a second client that plays the reel, both on one
// broker that lives for the whole run. Messages to the unit go out through publishAsReel() and are
// checked on the signal spies; messages from the unit are collected in mSeen by the second client.
// Most tests call connectClient() first and then clear what the connection itself produced.
class tst_ReelMqttClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void codecs();
    void topicTree();
    void getSubTopic_data();
    void getSubTopic();
    void connectionSubscribesAndAsks();
    void decoders_data();
    void decoders();
    void requests_data();
    void requests();
    void fileUpload();
    void secondConnectWhileConnectingDoesNothing();
    void reconnectsToAnotherBroker();
    void brokerGoneGivesOneStatusFalse();
    void refusedLoginGivesStatusFalse();
    void absentBrokerIsLoggedOnce();
    void publishingWithoutLink();

private:
    bool connectClient();
    bool publishAsReel(const QString &topic, const QByteArray &payload);
    bool waitForSentinel();
    QList<QPair<QString, QByteArray>> requestsSeen() const { return mSeen; }
    bool waitForRequest(const QString &topic, QByteArray *payload = nullptr);

    TestSim mSim;
    TestBroker mBroker;
    std::unique_ptr<ValdMqttClient> mReel;   // the reel's side, watching the requests
    std::unique_ptr<ReelOwner> mOwner;
    std::unique_ptr<ReelMQTTClient> mClient;
    // One spy for each signal the client declares, keyed by the bare signal name. A lookup with a
    // misspelt name inserts an empty pointer, so the names used in the tests must match the
    // signals exactly.
    std::map<QByteArray, std::unique_ptr<QSignalSpy>> mSpies;
    // Requests in the order of arrival, as topic and payload. It only grows during a test unless
    // the test clears it.
    QList<QPair<QString, QByteArray>> mSeen;
    // Not reset between tests, so each marker text is used once in a run.
    int mSentinel = 0;
};

void tst_ReelMqttClient::initTestCase()
{
    gPreviousHandler = qInstallMessageHandler(recordMessage);
    // The spies can only store arguments whose types are registered, so this has to come before
    // init() creates the first spy.
    DK_TYPES::registerMetaTypes();
    qRegisterMetaType<ValdMqttClient::eError>("ValdMqttClient::eError");
    QVERIFY(mBroker.startWithPassword(QString::fromLatin1(USER), PASSWORD));
}

// Puts back the handler that was active before initTestCase().
void tst_ReelMqttClient::cleanupTestCase()
{
    qInstallMessageHandler(gPreviousHandler);
}

void tst_ReelMqttClient::init()
{
    gLog.clear();
    mSeen.clear();
    // Returns before anything is created. cleanup() can still follow, since resetting an empty
    // pointer does nothing.
    if (!mBroker.port() || !QTest::currentTestFunction())
        return;
    mReel.reset(new ValdMqttClient(QStringLiteral("127.0.0.1"), mBroker.port()));
    mReel->setUsername(QString::fromLatin1(USER));
    mReel->setPassword(PASSWORD);
    // Created before connectToHost(), so the signal cannot come before somebody listens.
    QSignalSpy up(mReel.get(), &ValdMqttClient::connected);
    mReel->connectToHost();
    QVERIFY(up.wait(WAIT_MS));
    // Connected before the subscriptions are made, so no request can arrive unrecorded.
    connect(mReel.get(), &ValdMqttClient::received, this,
            [this](const QString &topic, const QByteArray &payload) { mSeen << qMakePair(topic, payload); });
    QSignalSpy subscribed(mReel.get(), &ValdMqttClient::subscribed);
    // A plus sign matches exactly one topic level. This filter takes reel/led/request/set but not
    // reel/upgrade/FW/request/create, which has one level more and needs the second filter. No
    // topic matches both, so each request is recorded once.
    mReel->subscribe(QStringLiteral("reel/+/request/+"));
    mReel->subscribe(QStringLiteral("reel/upgrade/+/request/+"));
    // Both acknowledgements must be in before the client under test connects. Otherwise its first
    // requests could pass through the broker before anyone is subscribed to them.
    QTRY_COMPARE_WITH_TIMEOUT(subscribed.count(), 2, WAIT_MS);

    mOwner.reset(new ReelOwner);
    mClient.reset(new ReelMQTTClient(mOwner.get()));
    mOwner->client = mClient.get();
    mSpies.clear();
    const QMetaObject *mo = mClient->metaObject();
    // Starting at methodOffset() leaves out the signals inherited from the base class. Spying on
    // every remaining signal is what lets decoders() prove that a message caused no other report.
    for (int i = mo->methodOffset(); i < mo->methodCount(); ++i) {
        const QMetaMethod m = mo->method(i);
        // QSignalSpy expects the form the SIGNAL() macro produces, which is the signature with a
        // "2" in front.
        if (m.methodType() == QMetaMethod::Signal)
            mSpies[m.name()].reset(new QSignalSpy(mClient.get(), QByteArray("2" + m.methodSignature()).constData()));
    }
}

// Takes things down in the reverse order of their use: the spies watch the client, and the client
// was given a pointer to the owner, so each goes before what it depends on.
void tst_ReelMqttClient::cleanup()
{
    mSpies.clear();
    mClient.reset();
    mOwner.reset();
    mReel.reset();
}

// Returns true only when the link is reported up and the address request has reached the reel's
// side. As that request comes last, mSeen then holds the whole opening sequence, and a test can
// clear it without stragglers turning up later.
bool tst_ReelMqttClient::connectClient()
{
    QSignalSpy &status = *mSpies["updateReelMqttStatus"];
    mClient->connectToBroker(QStringLiteral("127.0.0.1"), mBroker.port());
    if (!status.wait(WAIT_MS) || !status.last().at(0).toBool())
        return false;
    // The last acknowledgement asks for the unit's address.
    return waitForRequest(QString::fromLatin1(REEL_MQTT::TOPIC_REEL_IPV4_REQUEST_SET));
}

// Finds the oldest matching entry, including one that came before the call. A test that expects a
// repeat of a topic has to clear mSeen first. The payload argument is left alone when nothing is
// found.
bool tst_ReelMqttClient::waitForRequest(const QString &topic, QByteArray *payload)
{
    auto find = [&] {
        for (const auto &seen : qAsConst(mSeen)) {
            if (seen.first == topic) {
                if (payload)
                    *payload = seen.second;
                return true;
            }
        }
        return false;
    };
    QElapsedTimer waited;
    waited.start();
    // qWait() runs the event loop, without which the second client would never receive anything.
    while (!find() && waited.elapsed() < WAIT_MS)
        QTest::qWait(20);
    // Looks once more, because the request may have come in during the last 20 ms slice.
    return find();
}

bool tst_ReelMqttClient::publishAsReel(const QString &topic, const QByteArray &payload)
{
    // QoS 1: the broker has routed the message when the program ends, so
    // what follows reaches the unit after it.
    QProcess pub;
    QStringList args = { QStringLiteral("-p"), QString::number(mBroker.port()), QStringLiteral("-u"),
                         QString::fromLatin1(USER), QStringLiteral("-P"), QString::fromLatin1(PASSWORD),
                         QStringLiteral("-q"), QStringLiteral("1"), QStringLiteral("-t"), topic };
    // An empty payload is sent with -n, as a message of zero length. Anything else goes through
    // standard input with -s, which carries zero bytes that a command line argument would cut off.
    args << (payload.isEmpty() ? QStringList { QStringLiteral("-n") } : QStringList { QStringLiteral("-s") });
    pub.start(QStringLiteral("mosquitto_pub"), args);
    if (!pub.waitForStarted(WAIT_MS))
        return false;
    pub.write(payload);
    // With -s the program reads until the end of its input, so it publishes nothing until the
    // channel is closed.
    pub.closeWriteChannel();
    return pub.waitForFinished(WAIT_MS) && pub.exitCode() == 0;
}

// Publishes a marker as a software version and waits for it to come back as a signal. Since it was
// sent after the message under test, its arrival means that message has been handled, so a missing
// signal is a real result and not just a late one.
bool tst_ReelMqttClient::waitForSentinel()
{
    const QString mark = QStringLiteral("sentinel-%1").arg(++mSentinel);
    if (!publishAsReel(QStringLiteral("reel/version/update/SW"), mark.toUtf8()))
        return false;
    QSignalSpy &versions = *mSpies["updateReelSwVersion"];
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < WAIT_MS) {
        // Searches the whole list, because a version reported by the test itself can stand before
        // the marker. Only the marker is taken out, so the "version" row of decoders() still finds
        // its one signal.
        for (int i = 0; i < versions.count(); ++i) {
            if (versions.at(i).at(0).toString() == mark) {
                versions.removeAt(i);
                return true;
            }
        }
        // Ends early when a signal arrives. The short limit only brings the loop back to check the
        // total time.
        versions.wait(200);
    }
    return false;
}

void tst_ReelMqttClient::codecs()
{
    using namespace REEL_MQTT;
    // Values are reduced modulo 65536: -1 becomes 65535, and 70000 becomes 70000 - 65536 = 4464.
    QCOMPARE(toUnsigned16(-1), 65535);
    QCOMPARE(toUnsigned16(65536), 0);
    QCOMPARE(toUnsigned16(70000), 4464);
    // Numbers are written with at most six significant digits and no trailing zeros, so 1234567
    // loses its last digit and becomes 1.23457e+06.
    QCOMPARE(doublePayload(2.0), QByteArray("2"));
    QCOMPARE(doublePayload(1.5), QByteArray("1.5"));
    QCOMPARE(doublePayload(1234567), QByteArray("1.23457e+06"));
    QCOMPARE(doublePayload(0.00001), QByteArray("1e-05"));
    QCOMPARE(intPayload(-1), QByteArray("-1"));
    QCOMPARE(flagPayload(true), QByteArray("1"));
    QCOMPARE(flagPayload(false), QByteArray("0"));
    // The length is given explicitly because the array would otherwise end at the zero byte, and
    // the cut made by readText() would go untested.
    QCOMPARE(readText(QByteArray("Kelda\0tail", 10)), QStringLiteral("Kelda"));
    // Empty parts are kept, which is why an empty payload gives a list with one empty string and
    // not an empty list.
    QCOMPARE(readList("a,,b"), QStringList({ "a", "", "b" }));
    QCOMPARE(readList(""), QStringList({ "" }));
    int i = 7;
    // 4294967296 is 2 to the power of 32 and does not fit an int. It is refused instead of
    // wrapping to 0, and a refused value leaves the variable at 7.
    QVERIFY(!readInt("4294967296", i));
    QVERIFY(!readInt("x", i));
    QCOMPARE(i, 7);
    QVERIFY(readInt("-2147483648", i));
    QCOMPARE(i, int(-2147483648LL));
    double d = 0;
    QVERIFY(readDouble("2.5e3", d));
    QCOMPARE(d, 2500.0);
}

// The order counts as well as the content, because the client subscribes in this order and
// connectionSubscribesAndAsks() checks the log against the same list. The two upgrade branches
// have their own entries since a plus sign covers one level only.
void tst_ReelMqttClient::topicTree()
{
    const QStringList expected = {
        "reel/version/update/+", "reel/battery/update/+", "reel/meter/update/+", "reel/unit/update/+",
        "reel/sonde/update/+", "reel/led/update/+", "reel/zoom/update/+", "reel/upgrade/FW/update/+",
        "reel/upgrade/uboot/update/+", "reel/temperature/update/+", "reel/uiu/update/+", "reel/power/update/+",
        "reel/ssid/update/+", "reel/exposure/update/+", "reel/clock/update/+", "reel/engineering/update/+",
        "reel/ipv4/update/+",
    };
    QCOMPARE(REEL_MQTT::SUBSCRIBE_TOPIC_LIST, expected);
    QCOMPARE(QString::fromLatin1(REEL_MQTT::TOPIC_REEL_BATTERY_UPDATE), QStringLiteral("reel/battery/update"));
    QVERIFY(ReelMQTTClient::getClientID().startsWith(QLatin1String("t5100_")));
    // Six characters of prefix and five more after it.
    QCOMPARE(ReelMQTTClient::getClientID().size(), 11);
}

void tst_ReelMqttClient::getSubTopic_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("root");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("leaf");
    QTest::newRow("leaf") << "reel/battery/update/percent" << "reel/battery" << true << "percent";
    QTest::newRow("empty leaf") << "reel/version/update/" << "reel/version" << true << "";
    // The root matches, but a leaf with a digit in it is not accepted.
    QTest::newRow("digit") << "reel/version/update/SW2" << "reel/version" << false << "";
    QTest::newRow("other root") << "reel/upgrade/uboot/update/status" << "reel/upgrade/FW" << false << "";
    QTest::newRow("no leaf level") << "reel/battery/update" << "reel/battery" << false << "";
}

void tst_ReelMqttClient::getSubTopic()
{
    QFETCH(QString, topic);
    QFETCH(QString, root);
    QFETCH(bool, found);
    QFETCH(QString, leaf);
    // The starting text shows whether a failed match leaves the output argument alone. An empty
    // string could not be told from an empty leaf.
    QString got = QStringLiteral("untouched");
    QCOMPARE(ReelMQTTClient::getSubTopic(topic, root, got), found);
    QCOMPARE(got, found ? leaf : QStringLiteral("untouched"));
}

void tst_ReelMqttClient::connectionSubscribesAndAsks()
{
    QVERIFY(connectClient());
    QCOMPARE(mClient->linkState(), int(ReelMQTTClient::LINK_CONNECTED));
    QCOMPARE(mSpies["updateReelMqttStatus"]->count(), 1);

    QStringList subscribed;
    for (const QString &line : qAsConst(gLog)) {
        // Takes the text between the first two quotation marks, so a line such as SUBSCRIBED to
        // "reel/led/update/+" yields reel/led/update/+.
        if (line.startsWith(QLatin1String("SUBSCRIBED to")))
            subscribed << line.section(QLatin1Char('"'), 1, 1);
    }
    QCOMPARE(subscribed, REEL_MQTT::SUBSCRIBE_TOPIC_LIST);

    // In acknowledgement order: version, battery, meter, unit, sonde, LED,
    // zoom ask for their value; the clock's goes to the owner by signal and
    // the ipv4 root's by a direct call.
    const QList<QPair<QString, QByteArray>> expected = {
        { "reel/version/request/get", "1" }, { "reel/battery/request/get", "1" },
        { "reel/meter/request/get", "1" },   { "reel/unit/request/get", "1" },
        { "reel/sonde/request/get", "-1" },  { "reel/led/request/get", "1" },
        { "reel/zoom/request/get", "1" },    { "reel/ipv4/request/set", "192.168.7.3" },
    };
    // Compares the full list, so an additional, missing or reordered request fails the test.
    QCOMPARE(mSeen, expected);
    QCOMPARE(mSpies["updateGetClockInfo"]->count(), 1);
    QCOMPARE(mOwner->ipv4Calls, 1);
}

void tst_ReelMqttClient::decoders_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QByteArray>("signal");   // empty: nothing is reported
    QTest::addColumn<QString>("args");

    // The payload is passed as a byte array so that zero bytes inside it survive. The other
    // columns are plain Latin-1 text.
    auto row = [](const char *name, const char *topic, const QByteArray &payload, const char *signal, const char *args) {
        QTest::newRow(name) << QString::fromLatin1(topic) << payload << QByteArray(signal) << QString::fromLatin1(args);
    };
    row("battery empty", "reel/battery/update/percent", "", "updateReelBattery", "0");
    row("battery abc", "reel/battery/update/percent", "abc", "", "");
    // The level is reported as an unsigned 16-bit number, so -1 arrives as 65535 and 65536 as 0.
    row("battery -1", "reel/battery/update/percent", "-1", "updateReelBattery", "65535");
    row("battery 65536", "reel/battery/update/percent", "65536", "updateReelBattery", "0");
    row("battery adc", "reel/battery/update/adc", "1234", "updateReelBatteryAdc", "1234");
    // Any number other than 0 counts as true here, and an empty payload reads as 0. The "uiu set"
    // leaf differs: an empty payload there reports nothing.
    row("battery shared 2", "reel/battery/update/shared", "2", "updateReelBatteryShared", "true");
    row("battery shared empty", "reel/battery/update/shared", "", "updateReelBatteryShared", "false");
    row("battery other leaf", "reel/battery/update/volts", "3", "", "");
    row("meter", "reel/meter/update/length", "12.5", "updateReelDisplacement", "12.5");
    row("meter exponent", "reel/meter/update/length", "1e2", "updateReelDisplacement", "100");
    row("meter text", "reel/meter/update/length", "far", "", "");
    row("unit set", "reel/unit/update/set", "1", "updateSetReelUnits", "1");
    // This leaf carries no value to the signal, but the payload still has to be empty or a number:
    // "x" is ignored.
    row("unit get empty", "reel/unit/update/get", "", "updateGetReelUnits", "");
    row("unit get 0", "reel/unit/update/get", "0", "updateGetReelUnits", "");
    row("unit get x", "reel/unit/update/get", "x", "", "");
    row("sonde", "reel/sonde/update/status", "5", "updateReelSondeFrequency", "5");
    // A value outside its enumeration is refused, never cast.
    row("sonde 33", "reel/sonde/update/status", "33", "", "");
    row("sonde -1", "reel/sonde/update/status", "-1", "", "");
    row("unit set 2", "reel/unit/update/set", "2", "", "");
    row("firmware status 6", "reel/upgrade/FW/update/status", "6", "", "");
    row("shutdown 18", "reel/power/update/shutdown", "18", "", "");
    row("shutdown -1", "reel/power/update/shutdown", "-1", "", "");
    row("led -2", "reel/led/update/level", "-2", "updateReelLedLevel", "65534");
    row("zoom set", "reel/zoom/update/set", "1.5", "updateSetReelZoomLevel", "1.5");
    row("zoom get", "reel/zoom/update/get", "", "updateGetReelZoomLevel", "");
    row("firmware status", "reel/upgrade/FW/update/status", "4", "updateReelUpgradeEvent", "4");
    // The start leaf reports event 1 regardless of the number sent, here 9.
    row("firmware start", "reel/upgrade/FW/update/start", "9", "updateReelUpgradeEvent", "1");
    row("u-boot status", "reel/upgrade/uboot/update/status", "3", "", "");
    row("temperature", "reel/temperature/update/celcius", "45,1", "updateReelTemperature", "45|1");
    // The two fields are treated differently. An unreadable first field becomes 0 and the signal
    // is still sent, while an unreadable second field, as in the next row, suppresses it.
    row("temperature x,0", "reel/temperature/update/celcius", "x,0", "updateReelTemperature", "0|0");
    row("temperature 45,x", "reel/temperature/update/celcius", "45,x", "", "");
    row("temperature no comma", "reel/temperature/update/celcius", "45", "", "");
    row("temperature empty", "reel/temperature/update/celcius", "", "", "");
    row("roll", "reel/uiu/update/roll", "-12", "updateReelUiuRoll", "-12");
    row("pitch", "reel/uiu/update/pitch", "7", "updateReelUiuPitch", "7");
    row("pitch text", "reel/uiu/update/pitch", "up", "", "");
    row("uiu set 2", "reel/uiu/update/set", "2", "updateSetReelUiuStatus", "true");
    row("uiu set empty", "reel/uiu/update/set", "", "", "");
    // Any text will do as long as there is some; the next row shows that an empty payload is
    // ignored.
    row("uiu get", "reel/uiu/update/get", "?", "updateGetReelUiuStatus", "");
    row("uiu get empty", "reel/uiu/update/get", "", "", "");
    row("ipv4 get", "reel/ipv4/update/get", "", "updateReelIpv4", "");
    // Only the second argument comes from the payload. The 3000 is supplied on the unit's side.
    row("shutdown", "reel/power/update/shutdown", "16", "updateReelShutdown", "3000|16");
    row("ssid empty", "reel/ssid/update/ssid", "", "updateReelSSID", "");
    // Seven characters, the zero byte and four more make 12. Only the part before the zero is
    // reported.
    row("ssid cut at zero", "reel/ssid/update/ssid", QByteArray("Kelda:1\0junk", 12), "updateReelSSID", "Kelda:1");
    row("ssid other leaf", "reel/ssid/update/name", "x", "", "");
    // Text that is not a number is reported as false here, not dropped as it is for the pitch.
    row("exposure status on", "reel/exposure/update/status", "on", "updateReelExposureStatus", "false");
    row("exposure status 1", "reel/exposure/update/status", "1", "updateReelExposureStatus", "true");
    row("exposure level empty", "reel/exposure/update/level", "", "updateReelExposureValue", "0");
    row("exposure level", "reel/exposure/update/level", "-3", "updateReelExposureValue", "-3");
    row("exposure empty leaf", "reel/exposure/update/", "5", "", "");
    row("clock get", "reel/clock/update/get", "", "updateGetClockInfo", "");
    row("engineering a,,b", "reel/engineering/update/info", "a,,b", "updateReelEngineeringInfo", "3:a,,b");
    row("engineering empty", "reel/engineering/update/info", "", "updateReelEngineeringInfo", "1:");
    row("version", "reel/version/update/SW", "01.02.03", "updateReelSwVersion", "01.02.03");
    row("version empty", "reel/version/update/SW", "", "", "");
    row("version u-boot", "reel/version/update/uboot", "2020", "", "");
    row("version SW2", "reel/version/update/SW2", "9", "", "");
    row("version empty leaf", "reel/version/update/", "9", "", "");
}

void tst_ReelMqttClient::decoders()
{
    QFETCH(QString, topic);
    QFETCH(QByteArray, payload);
    QFETCH(QByteArray, signal);
    QFETCH(QString, args);
    QVERIFY(connectClient());
    // Connecting has already fired signals, at least the link status and the clock request, and
    // these must not count for the message under test.
    for (auto &spy : mSpies)
        spy.second->clear();

    QVERIFY(publishAsReel(topic, payload));
    QVERIFY(waitForSentinel());
    // The expected signal must have fired exactly once and every other one not at all. With an
    // empty signal name no key matches, so all spies have to be silent.
    for (auto &spy : mSpies) {
        if (spy.first == signal) {
            QCOMPARE(spy.second->count(), 1);
            QCOMPARE(argsText(spy.second->first()), args);
        } else {
            QVERIFY2(spy.second->isEmpty(), spy.first.constData());
        }
    }
}

void tst_ReelMqttClient::requests_data()
{
    QTest::addColumn<int>("request");
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QByteArray>("payload");
    const QList<std::tuple<const char *, const char *, QByteArray>> rows = {
        { "led", "reel/led/request/set", "5" },
        { "sonde set", "reel/sonde/request/set", "3" },
        { "sonde get", "reel/sonde/request/get", "-1" },
        { "zoom 2.0", "reel/zoom/request/set", "2" },
        { "zoom 1.5", "reel/zoom/request/set", "1.5" },
        { "zoom 1234567", "reel/zoom/request/set", "1.23457e+06" },
        { "firmware create", "reel/upgrade/FW/request/create", "ab12" },
        { "firmware upgrade", "reel/upgrade/FW/request/upgrade", "1" },
        { "u-boot create", "reel/upgrade/uboot/request/create", QByteArray("\x01\x02", 2) },
        { "u-boot upgrade", "reel/upgrade/uboot/request/upgrade", "1" },
        { "uiu on", "reel/uiu/request/set", "1" },
        { "ipv4", "reel/ipv4/request/set", "10.0.0.7" },
        { "units feet", "reel/unit/request/set", "1" },
        { "meter zero", "reel/meter/request/zero", "0" },
        { "exposure level", "reel/exposure/request/level", "-3" },
        { "exposure off", "reel/exposure/request/status", "0" },
        { "shutdown", "reel/power/request/shutdown", "16" },
        { "clock status", "reel/clock/request/status", "1" },
        { "clock value", "reel/clock/request/set", "2024-03-05 14:07:09" },
        { "version get", "reel/version/request/get", "1" },
        { "temperature get", "reel/temperature/request/get", "1" },
        { "meter get", "reel/meter/request/get", "1" },
        { "units get", "reel/unit/request/get", "1" },
        { "uiu get", "reel/uiu/request/get", "1" },
        { "zoom get", "reel/zoom/request/get", "1" },
        { "led get", "reel/led/request/get", "1" },
        { "battery get", "reel/battery/request/get", "1" },
        { "engineering get", "reel/engineering/request/get", "1" },
    };
    // The row number is the only link to the list of calls in requests(). Row 3, "zoom 2.0", runs
    // calls.at(3), so a new request must be added at the same position in both lists.
    for (int i = 0; i < rows.size(); ++i)
        QTest::newRow(std::get<0>(rows[i])) << i << QString::fromLatin1(std::get<1>(rows[i])) << std::get<2>(rows[i]);
}

void tst_ReelMqttClient::requests()
{
    QFETCH(int, request);
    QFETCH(QString, topic);
    QFETCH(QByteArray, payload);
    QVERIFY(connectClient());
    // The opening sequence contains some of the same topics, such as reel/version/request/get.
    // Left in place, it would satisfy waitForRequest() before the call under test had sent
    // anything.
    mSeen.clear();
    ReelMQTTClient *c = mClient.get();
    const QList<std::function<void()>> calls = {
        [c] { c->request_set_reel_imager_led(5); },
        [c] { c->request_set_reel_sonde_frequency(static_cast<DK_TYPES::eREEL_FREQUENCY>(3)); },
        [c] { c->request_get_reel_sonde_frequency(); },
        [c] { c->request_set_reel_zoom(2.0); },
        [c] { c->request_set_reel_zoom(1.5); },
        [c] { c->request_set_reel_zoom(1234567); },
        [c] { c->request_set_reel_upgrade_fw_create(QStringLiteral("ab12")); },
        [c] { c->request_set_reel_upgrade_fw_upgrade(); },
        [c] { c->request_set_reel_upgrade_uboot_create(QByteArray("\x01\x02", 2)); },
        [c] { c->request_set_reel_upgrade_uboot_upgrade(); },
        [c] { c->request_set_reel_uiu(true); },
        [c] { c->request_set_reel_ipv4(QStringLiteral("10.0.0.7")); },
        [c] { c->request_set_reel_units(DK_TYPES::UNITS_FEET); },
        [c] { c->request_set_reel_meter_zero(); },
        [c] { c->request_set_reel_exposure_level(-3); },
        [c] { c->request_set_reel_exposure_status(false); },
        [c] { c->request_set_reel_shutdown(DK_TYPES::APP_STATUS_SHUTDOWN_BUTTON_PRESS); },
        [c] { c->request_set_reel_clock_status(true); },
        [c] { c->request_set_reel_clock_value(QStringLiteral("2024-03-05 14:07:09")); },
        [c] { c->request_get_reel_version(); },
        [c] { c->request_get_reel_temperature(); },
        [c] { c->request_get_reel_displacement(); },
        [c] { c->request_get_reel_units(); },
        [c] { c->request_get_reel_uiu(); },
        [c] { c->request_get_reel_zoom(); },
        [c] { c->request_get_reel_led(); },
        [c] { c->request_get_reel_batt_info(); },
        [c] { c->request_get_reel_engineering_info(); },
    };
    calls.at(request)();
    QByteArray got;
    QVERIFY(waitForRequest(topic, &got));
    QCOMPARE(got, payload);
    // One call must lead to one message, with nothing else sent beside it.
    QCOMPARE(mSeen.size(), 1);
}

void tst_ReelMqttClient::fileUpload()
{
    QVERIFY(connectClient());
    mSeen.clear();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("reelupdate.tar"));
    // 300 KiB in which every byte value occurs, zero included, because steps of 7 run through all
    // 256 values before they repeat. Treating the file as text or cutting it short would change
    // the result.
    QByteArray content(300 * 1024, '\0');
    for (int i = 0; i < content.size(); ++i)
        content[i] = char(i * 7);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();

    mClient->request_set_reel_upgrade_fw_upload(dir.filePath(QStringLiteral("missing.tar")));
    QCOMPARE(logCount(QStringLiteral("couldnt open the file")), 1);
    mClient->request_set_reel_upgrade_fw_upload(path);
    mClient->request_set_reel_upgrade_uboot_upload(path.toUtf8());
    QByteArray got;
    // Waiting for the second upload is enough, as the first was sent before it on the same
    // connection and is already in mSeen.
    QVERIFY(waitForRequest(QStringLiteral("reel/upgrade/uboot/request/upload"), &got));
    QCOMPARE(got, content);
    // The missing file sent nothing: only the two good uploads arrived.
    QCOMPARE(mSeen.size(), 2);
    QCOMPARE(mSeen.first().first, QStringLiteral("reel/upgrade/FW/request/upload"));
    QCOMPARE(mSeen.first().second, content);
}

void tst_ReelMqttClient::secondConnectWhileConnectingDoesNothing()
{
    QSignalSpy &status = *mSpies["updateReelMqttStatus"];
    mClient->connectToBroker(QStringLiteral("127.0.0.1"), mBroker.port());
    // No event loop has run since the call, so the connection cannot be complete yet and the next
    // call is sure to meet the connecting state.
    QCOMPARE(mClient->linkState(), int(ReelMQTTClient::LINK_CONNECTING));
    // The address and port differ from the first call on purpose. If this call were acted on, a
    // second "connecting" line would appear in the log.
    mClient->connectToBroker(QStringLiteral("127.0.0.2"), 1);
    QVERIFY(status.wait(WAIT_MS));
    QCOMPARE(status.count(), 1);
    QCOMPARE(status.first().at(0).toBool(), true);
    QCOMPARE(logCount(QStringLiteral("connecting to mqtt client ip")), 1);
    // Connected: another call changes nothing either.
    mClient->connectToBroker(QStringLiteral("127.0.0.2"), 1);
    QCOMPARE(mClient->linkState(), int(ReelMQTTClient::LINK_CONNECTED));
    QCOMPARE(logCount(QStringLiteral("connecting to mqtt client ip")), 1);
}

void tst_ReelMqttClient::reconnectsToAnotherBroker()
{
    QVERIFY(connectClient());
    TestBroker other;
    QVERIFY(other.startWithPassword(QString::fromLatin1(USER), PASSWORD));
    ValdMqttClient otherReel(QStringLiteral("127.0.0.1"), other.port());
    otherReel.setUsername(QString::fromLatin1(USER));
    otherReel.setPassword(PASSWORD);
    QSignalSpy up(&otherReel, &ValdMqttClient::connected);
    otherReel.connectToHost();
    QVERIFY(up.wait(WAIT_MS));
    QSignalSpy subscribed(&otherReel, &ValdMqttClient::subscribed);
    // One filter is enough here, because the requests sent after connecting include none from the
    // upgrade branch.
    otherReel.subscribe(QStringLiteral("reel/+/request/+"));
    QVERIFY(subscribed.wait(WAIT_MS));
    QSignalSpy otherRequests(&otherReel, &ValdMqttClient::received);

    mClient->disconnectClient();
    QCOMPARE(mClient->linkState(), int(ReelMQTTClient::LINK_DISCONNECTED));
    QCOMPARE(logCount(QStringLiteral("Disconnecting client")), 1);
    // Disconnecting on request changes the link state without sending a status signal.
    QCOMPARE(mSpies["updateReelMqttStatus"]->count(), 1);   // only the first connection's

    mSeen.clear();
    mClient->connectToBroker(QStringLiteral("127.0.0.1"), other.port());
    // Eight is the length of the opening sequence listed in connectionSubscribesAndAsks().
    QTRY_VERIFY_WITH_TIMEOUT(otherRequests.count() >= 8, WAIT_MS);
    QCOMPARE(otherRequests.first().at(0).toString(), QStringLiteral("reel/version/request/get"));
    // The second client is still connected to the first broker and must see none of the new
    // traffic.
    QVERIFY(mSeen.isEmpty());
}

void tst_ReelMqttClient::brokerGoneGivesOneStatusFalse()
{
    // A broker of its own, so that stopping it does not cut off the shared one that later tests
    // use.
    TestBroker reelBroker;
    QVERIFY(reelBroker.startWithPassword(QString::fromLatin1(USER), PASSWORD));
    QSignalSpy &status = *mSpies["updateReelMqttStatus"];
    mClient->connectToBroker(QStringLiteral("127.0.0.1"), reelBroker.port());
    QVERIFY(status.wait(WAIT_MS));
    // Taking the entry out leaves the spy empty, so the next check sees only what the stop causes.
    QCOMPARE(status.takeFirst().at(0).toBool(), true);

    reelBroker.stop();
    QVERIFY(status.wait(WAIT_MS));
    QCOMPARE(status.takeFirst().at(0).toBool(), false);
    QCOMPARE(mClient->linkState(), int(ReelMQTTClient::LINK_DISCONNECTED));
    QCOMPARE(logCount(QStringLiteral("disconnected from broker")), 1);

    // The owner connects again with a new client: whatever the old one
    // still had to report never arrived.
    QVERIFY(reelBroker.restart());
    mClient->connectToBroker(QStringLiteral("127.0.0.1"), reelBroker.port());
    QVERIFY(status.wait(WAIT_MS));
    // A late "false" from the lost connection would show up here as a second entry.
    QCOMPARE(status.count(), 1);
    QCOMPARE(status.first().at(0).toBool(), true);
}

void tst_ReelMqttClient::refusedLoginGivesStatusFalse()
{
    mClient.reset();
    // The variable has to be set only while the client is constructed. It is removed straight
    // after, and the login is still refused, so the value is read in the constructor.
    qputenv("VALD_REEL_MQTT_PASSWORD", "not-the-password");
    ReelMQTTClient client;
    qunsetenv("VALD_REEL_MQTT_PASSWORD");
    QSignalSpy status(&client, &ReelMQTTClient::updateReelMqttStatus);
    client.connectToBroker(QStringLiteral("127.0.0.1"), mBroker.port());
    QVERIFY(status.wait(WAIT_MS));
    QCOMPARE(status.count(), 1);
    QCOMPARE(status.first().at(0).toBool(), false);
    QCOMPARE(client.linkState(), int(ReelMQTTClient::LINK_DISCONNECTED));
    QCOMPARE(logCount(QStringLiteral("Error: ")), 1);
    // The password must not appear in any log line, not even in the one about the refused login.
    for (const QString &line : qAsConst(gLog))
        QVERIFY2(!line.contains(QLatin1String("not-the-password")), qPrintable(line));

    // A broker that is not there fails the same way.
    status.clear();
    client.connectToBroker(QStringLiteral("127.0.0.1"), TestBroker::freePort());
    QVERIFY(status.wait(WAIT_MS));
    QCOMPARE(status.count(), 1);
    QCOMPARE(status.first().at(0).toBool(), false);
}

void tst_ReelMqttClient::absentBrokerIsLoggedOnce()
{
    // The link tries an absent broker every second: one line, then a count
    // once a connection succeeds.
    mClient.reset();
    ReelMQTTClient client;
    QSignalSpy status(&client, &ReelMQTTClient::updateReelMqttStatus);
    gLog.clear();
    // Also the number expected in the closing line. The count includes the first failure, which
    // was written out in full, so five tries give "5 times in all" and not four.
    const int tries = 5;
    for (int i = 0; i < tries; ++i) {
        client.connectToBroker(QStringLiteral("127.0.0.1"), TestBroker::freePort());
        QVERIFY(status.wait(WAIT_MS));
        QCOMPARE(status.last().at(0).toBool(), false);
    }
    QCOMPARE(logCount(QStringLiteral("Error: ")), 1);
    // Checked before the successful connection, because the summary line begins with the same text
    // and would be counted too.
    QCOMPARE(logCount(QStringLiteral("Error: 1")), 1);
    client.connectToBroker(QStringLiteral("127.0.0.1"), mBroker.port());
    QTRY_VERIFY_WITH_TIMEOUT(status.last().at(0).toBool(), WAIT_MS);
    QCOMPARE(gLog.filter(QStringLiteral("Error: 1 (%1 times in all)").arg(tries)).size(), 1);
}

void tst_ReelMqttClient::publishingWithoutLink()
{
    // A flood of LED and zoom requests without a reel writes one line, not one each.
    mClient->request_get_reel_version();
    // With the version request before the loop this makes 1 + 50 + 50 = 101 dropped requests, the
    // number expected in the summary once the link is up.
    for (int i = 0; i < 50; ++i) {
        mClient->request_set_reel_imager_led(i % 5);
        mClient->request_set_reel_zoom(i % 3);
    }
    QCOMPARE(logCount(QStringLiteral("not connected")), 1);
    // A client on its way to the broker drops requests silently.
    mClient->connectToBroker(QStringLiteral("127.0.0.1"), mBroker.port());
    // Cleared after connectToBroker(), whose own log line would otherwise spoil the check. No
    // event loop runs before the request, so the client is still connecting when it is made.
    gLog.clear();
    mClient->request_set_reel_meter_zero();
    QVERIFY(gLog.isEmpty());
    QVERIFY(waitForRequest(QStringLiteral("reel/ipv4/request/set")));
    // Once the link is up, the repeats are told as a count.
    QCOMPARE(gLog.filter(QStringLiteral("not connected (101 times in all)")).size(), 1);
    // The request made while connecting is dropped and not kept for later: it is still absent
    // after the opening sequence has gone out.
    for (const auto &seen : qAsConst(mSeen))
        QVERIFY(seen.first != QLatin1String("reel/meter/request/zero"));
}

// Runs the tests with an event loop but without a GUI, so no display is needed. The moc file is
// included below because the classes with Q_OBJECT are defined in this source file.
QTEST_GUILESS_MAIN(tst_ReelMqttClient)
#include "tst_reelmqttclient.moc"
