// The reel firmware updater with the reel's answers scripted: a simulated
// reel that checks the file against its checksum, or a silent peer on the
// reel's broker. Every report is (state, event).

#include "ReelHandler.h"
#include "ReelTestSupport.h"
#include "ReelUpdater.h"
#include "SimReel.h"

#include <QCryptographicHash>

using namespace REEL_TEST;
using namespace DK_TYPES;

namespace {

// The 20 bytes repeated 4000 times make 80000 bytes. The size test sets its limit at that number
// and at one below it.
const QByteArray FIRMWARE = QByteArray("reel firmware image ").repeated(4000);
const QString FIRMWARE_PATH = QStringLiteral("/mnt/userdata/reelupdate.tar");

// A reel link started on the unit, its updater's reports as "state,event".
struct Updating {
    // The order of these members matters: updater is taken from handler and reports attaches to
    // updater, so each needs the one above it to be initialised first.
    ReelHandler handler;
    ReelUpdater *updater = handler.getReelUpdater();
    QSignalSpy reports { updater, &ReelUpdater::updateUpgradeStatus };

    // init() runs in the body, after reports is attached, so a report made during init() is
    // recorded too.
    explicit Updating(DravikMain &main) : handler(main) { handler.init(); }

    // Reads the spy without emptying it. A test that wants just the reports of its next step
    // clears reports first.
    QStringList taken() const { return spyTexts(reports).replaceInStrings(QStringLiteral("|"), QStringLiteral(",")); }
    int state() const { return updater->state(); }
    bool brokerUp() const { return handler.getReelMqttClient()->linkState() == ReelMQTTClient::LINK_CONNECTED; }
    // The automatic check of the first version report ends at once on the
    // expected version; the reel then reports the one given.
    void reelReports(const QString &version)
    {
        // The updater is idle again after both calls, so a START that follows is reported as
        // "0,1".
        handler.handleReelSwVersion(QString::fromLatin1(ReelUpdater::REEL_EXPECTED_SW_VERSION));
        handler.handleReelSwVersion(version);
        reports.clear();
    }
    // The cast lets numbers outside the enum through, which the "event 9" rows need.
    void user(int event) { updater->handleUserUpgradeEvent(eEVENT_REEL_UPDATE(event)); }
    // Goes in through the handler and not straight to the updater. The route decides: success at
    // the prompt is taken from the user and refused from the reel.
    void reel(int event) { handler.handleReelUpgradeEvent(eEVENT_REEL_UPDATE(event)); }
};

}

// Key to the expected reports: state 0 is idle, 1 the user's version check, 2 the automatic one, 3
// the unit's battery check, 4 the reel's, 5 the prompt, 6 the transfer and 7 the install. Event 0
// is the entry into a state, 1 start, 2 automatic start, 4 success and 5 failure. So "3,4", "4,0"
// reads: the unit's battery is good, the reel's check is entered. The unit is started once for all
// tests; init() renews the peer, the firmware file and the settings.
class tst_ReelUpdater : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void goodUpdateWithTheReel();
    void equalVersion();
    void newLinkOffersOnlyAFirmwareThere_data();
    void newLinkOffersOnlyAFirmwareThere();
    void checksumOfTheFile();
    void batteries_data();
    void batteries();
    void lostLinkTimesOut_data();
    void lostLinkTimesOut();
    void transferWithoutBrokerFailsAtOnce();
    void missingFileFails();
    void fileOverTheLimitFails();
    void eachSourceDecidesOnlyItsPart_data();
    void eachSourceDecidesOnlyItsPart();

private:
    // Brings the updater to a state with the silent peer as the reel.
    void reach(Updating &u, int state);

    Unit mUnit;
    std::unique_ptr<ReelPeer> mPeer;
};

void tst_ReelUpdater::initTestCase()
{
    QVERIFY(mUnit.start());
}

void tst_ReelUpdater::cleanupTestCase()
{
    // The peer is a client of the unit's broker, so it goes before the unit stops.
    mPeer.reset();
    mUnit.stop();
}

void tst_ReelUpdater::init()
{
    // Environment variables last for the whole process, and the tests that set these leave them
    // set. A shortened limit would otherwise reach into the next test.
    qunsetenv("VALD_REEL_UPDATE_BATTERY_TIMEOUT_MS");
    qunsetenv("VALD_REEL_UPDATE_TRANSFER_TIMEOUT_MS");
    qunsetenv("VALD_REEL_UPDATE_INSTALL_TIMEOUT_MS");
    qunsetenv("VALD_REEL_UPDATE_MAX_BYTES");
    // Some tests delete or empty the file, so it is written anew before each one.
    QVERIFY(mUnit.sim->writeFile(FIRMWARE_PATH, FIRMWARE));
    // The tests count requests from zero, so each gets a peer with no history.
    mPeer.reset(new ReelPeer(mUnit.broker.port()));
    QVERIFY(mPeer->start());
}

// Walks the states in their numeric order, each condition adding one step, up to the transfer at
// most; the install needs one more event from the caller. A failed check in here returns from this
// helper alone, so a caller has to ask QTest::currentTestFailed() to stop as well.
void tst_ReelUpdater::reach(Updating &u, int state)
{
    u.handler.handleReelDin9Status(true);
    // The broker link has to be up before the transfer: without it state 6 fails at once, as
    // transferWithoutBrokerFailsAtOnce() shows.
    QTRY_VERIFY_WITH_TIMEOUT(u.brokerUp(), WAIT_MS);
    // With the reel's battery known beforehand, state 4 passes without waiting, and one report of
    // the unit's battery leads from 3 to 5.
    u.handler.handleReelBattery(80);
    u.reelReports(QStringLiteral("01.00.00"));
    if (state >= REEL_UPDATE_DEVICE_BATT_CHECK)
        u.user(REEL_EVENT_START);
    if (state >= REEL_UPDATE_PROMPT)
        u.updater->handleMorvBatteryUpdate(700, 80);
    if (state >= REEL_UPDATE_DOWNLOADING) {
        u.user(REEL_EVENT_SUCCESS);
        // The upload has arrived but this peer does not answer it, so the updater stays in state 6
        // for the test to act on.
        QVERIFY(mPeer->waitFor(QStringLiteral("reel/upgrade/FW/request/upload")));
    }
    QCOMPARE(u.state(), state);
    u.reports.clear();
}

void tst_ReelUpdater::goodUpdateWithTheReel()
{
    SimReel::tOptions options;
    options.brokerPort = mUnit.broker.port();
    options.password = PASSWORD;
    options.videoPort = 0;
    options.reportMSec = 3600000;
    SimReel reel(options);
    QVERIFY(reel.start());
    Updating u(*mUnit.main);
    u.handler.handleReelDin9Status(true);
    // The new link's version differs: the automatic check waits for the
    // unit's battery, the reel's is already known.
    QTRY_COMPARE_WITH_TIMEOUT(u.state(), int(REEL_UPDATE_DEVICE_BATT_CHECK), WAIT_MS);
    // 87 percent is above half. Waiting for it here lets the next step run through state 4 in one
    // call, so its reports can be compared without a wait.
    QTRY_COMPARE_WITH_TIMEOUT(u.handler.getReelBatteryPercent(), 87, WAIT_MS);
    QCOMPARE(u.taken().mid(0, 4), QStringList({ "0,2", "2,0", "2,4", "3,0" }));
    u.reports.clear();

    u.updater->handleMorvBatteryUpdate(700, 80);
    QCOMPARE(u.taken(), QStringList({ "3,4", "4,0", "4,4", "5,0" }));
    u.reports.clear();
    // From here the simulated reel's answers drive the updater: the transfer's success leads to
    // state 7, the install's success back to idle.
    u.user(REEL_EVENT_SUCCESS);
    QTRY_COMPARE_WITH_TIMEOUT(u.state(), int(REEL_UPDATE_IDLE), WAIT_MS);
    QCOMPARE(u.taken(), QStringList({ "5,4", "6,0", "6,4", "7,0", "7,4", "0,0" }));

    const QString checksum = QString::fromLatin1(QCryptographicHash::hash(FIRMWARE, QCryptographicHash::Sha256).toHex());
    // The watching client is another subscriber: the reel may have answered
    // before the broker hands it the last request.
    QTRY_COMPARE_WITH_TIMEOUT(mPeer->payloadsOf(QStringLiteral("reel/upgrade/FW/request/upgrade")), QList<QByteArray>({ "1" }), WAIT_MS);
    // These two were sent before the upgrade request that has just arrived, so they need no wait
    // of their own. The create request carries the checksum in hex, the upload the bare file.
    QCOMPARE(mPeer->payloadsOf(QStringLiteral("reel/upgrade/FW/request/create")), QList<QByteArray>({ checksum.toLatin1() }));
    QCOMPARE(mPeer->payloadsOf(QStringLiteral("reel/upgrade/FW/request/upload")), QList<QByteArray>({ FIRMWARE }));
    QStringList order;
    // The peer records other topics as well, so the list is narrowed to the upgrade requests and
    // cut to the last part of the topic.
    for (const auto &r : qAsConst(mPeer->requests))
        if (r.first.startsWith(QLatin1String("reel/upgrade/")))
            order << r.first.section(QLatin1Char('/'), -1);
    QCOMPARE(order, QStringList({ "create", "upload", "upgrade" }));
    // The file stays for a later update.
    QCOMPARE(mUnit.sim->readFile(FIRMWARE_PATH), FIRMWARE);
}

// An equal version ends both checks with event 5, but just the user's check passes through state 8
// on its way to idle. The automatic one goes from 2 straight to 0.
void tst_ReelUpdater::equalVersion()
{
    Updating u(*mUnit.main);
    u.handler.handleReelSwVersion(QString::fromLatin1(ReelUpdater::REEL_EXPECTED_SW_VERSION));
    QCOMPARE(u.taken(), QStringList({ "0,2", "2,0", "2,5", "0,0" }));
    u.reports.clear();
    u.user(REEL_EVENT_START);
    QCOMPARE(u.taken(), QStringList({ "0,1", "1,0", "1,5", "8,0", "0,0" }));
    QCOMPARE(mPeer->requestCount(QStringLiteral("reel/upgrade/")), 0);
}

// The automatic check of a new link with another version goes on to the
// battery checks and the prompt only when the firmware file is there; the
// user's own check goes on either way.
void tst_ReelUpdater::newLinkOffersOnlyAFirmwareThere_data()
{
    QTest::addColumn<bool>("file");
    QTest::addColumn<QStringList>("automatic");
    QTest::newRow("firmware file") << true << QStringList({ "0,2", "2,0", "2,4", "3,0" });
    QTest::newRow("no firmware file") << false << QStringList({ "0,2", "2,0", "2,5", "0,0" });
}

void tst_ReelUpdater::newLinkOffersOnlyAFirmwareThere()
{
    QFETCH(bool, file);
    QFETCH(QStringList, automatic);
    if (!file)
        QVERIFY(QFile::remove(mUnit.sim->path(FIRMWARE_PATH)));
    Updating u(*mUnit.main);
    u.handler.handleReelSwVersion(QStringLiteral("01.00.00"));
    QCOMPARE(u.taken(), automatic);
    // Ends the battery check that the row with a file is in. In the other row the updater is idle
    // already and stays so.
    u.updater->handleUserUpgradeEvent(REEL_EVENT_FAIL);
    QCOMPARE(u.state(), int(REEL_UPDATE_IDLE));
    u.reports.clear();
    u.user(REEL_EVENT_START);
    // Both rows expect the same here, since the user's check does not depend on the file.
    QCOMPARE(u.taken(), QStringList({ "0,1", "1,0", "1,4", "3,0" }));
    QCOMPARE(mPeer->requestCount(QStringLiteral("reel/upgrade/")), 0);
}

void tst_ReelUpdater::checksumOfTheFile()
{
    QCOMPARE(ReelUpdater::getUpgradeFileChecksum(),
             QString::fromLatin1(QCryptographicHash::hash(FIRMWARE, QCryptographicHash::Sha256).toHex()));
    // An empty file still has a checksum, the SHA-256 of zero bytes. That keeps it apart from an
    // absent file, which gives an empty string.
    QVERIFY(mUnit.sim->writeFile(FIRMWARE_PATH, QByteArray()));
    QCOMPARE(ReelUpdater::getUpgradeFileChecksum(),
             QStringLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
    QFile::remove(mUnit.sim->path(FIRMWARE_PATH));
    QCOMPARE(ReelUpdater::getUpgradeFileChecksum(), QString());
}

void tst_ReelUpdater::batteries_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("reel");
    QTest::addColumn<QStringList>("reports");
    // Half is not enough: 51 passes and 50 fails. The unit is checked first, so when it fails
    // state 4 is not entered and the reel's 80 does not count.
    QTest::newRow("both above half") << 51 << 80 << QStringList({ "3,4", "4,0", "4,4", "5,0" });
    QTest::newRow("unit at half") << 50 << 80 << QStringList({ "3,5", "0,0" });
    QTest::newRow("unit on its inner battery") << -2 << 80 << QStringList({ "3,5", "0,0" });
    QTest::newRow("reel at half") << 90 << 50 << QStringList({ "3,4", "4,0", "4,5", "0,0" });
}

void tst_ReelUpdater::batteries()
{
    QFETCH(int, unit);
    QFETCH(int, reel);
    QFETCH(QStringList, reports);
    Updating u(*mUnit.main);
    // Reported before the check begins, so state 4 can decide as soon as it is entered.
    u.handler.handleReelBattery(reel);
    u.reelReports(QStringLiteral("01.00.00"));
    u.user(REEL_EVENT_START);
    QCOMPARE(u.taken(), QStringList({ "0,1", "1,0", "1,4", "3,0" }));
    u.reports.clear();
    u.updater->handleMorvBatteryUpdate(700, unit);
    QCOMPARE(u.taken(), reports);
}

void tst_ReelUpdater::lostLinkTimesOut_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QByteArray>("setting");
    QTest::newRow("unit battery never reported") << int(REEL_UPDATE_DEVICE_BATT_CHECK)
                                                 << QByteArray("VALD_REEL_UPDATE_BATTERY_TIMEOUT_MS");
    QTest::newRow("transfer unanswered") << int(REEL_UPDATE_DOWNLOADING)
                                         << QByteArray("VALD_REEL_UPDATE_TRANSFER_TIMEOUT_MS");
    QTest::newRow("install unanswered") << int(REEL_UPDATE_INSTALLING)
                                        << QByteArray("VALD_REEL_UPDATE_INSTALL_TIMEOUT_MS");
}

void tst_ReelUpdater::lostLinkTimesOut()
{
    QFETCH(int, state);
    QFETCH(QByteArray, setting);
    // Set before the updater exists and before the state is entered. Just the limit of the state
    // under test is cut to 600 ms.
    qputenv(setting.constData(), "600");
    Updating u(*mUnit.main);
    if (state == REEL_UPDATE_INSTALLING) {
        reach(u, REEL_UPDATE_DOWNLOADING);
        u.reel(REEL_EVENT_SUCCESS);
        QCOMPARE(u.taken(), QStringList({ "6,4", "7,0" }));
        // The install's limit runs from here: nothing may be waited for first.
        u.reports.clear();
    } else {
        reach(u, state);
    }
    // A check that failed inside reach() has returned from there only; going on would wait for a
    // timeout in the wrong state.
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE_WITH_TIMEOUT(u.state(), int(REEL_UPDATE_IDLE), WAIT_MS);
    // A timeout is reported as a failure of the state it hit, so an unanswered transfer gives
    // "6,5" and then "0,0".
    QCOMPARE(u.taken(), QStringList({ QStringLiteral("%1,5").arg(state), "0,0" }));
}

// No link is ever reported up here, so there is no broker connection. State 6 is entered and fails
// within the same call, without waiting for the transfer's time limit.
void tst_ReelUpdater::transferWithoutBrokerFailsAtOnce()
{
    Updating u(*mUnit.main);
    u.handler.handleReelBattery(80);
    u.reelReports(QStringLiteral("01.00.00"));
    u.user(REEL_EVENT_START);
    u.updater->handleMorvBatteryUpdate(700, 80);
    QCOMPARE(u.state(), int(REEL_UPDATE_PROMPT));
    u.reports.clear();
    u.user(REEL_EVENT_SUCCESS);
    QCOMPARE(u.taken(), QStringList({ "5,4", "6,0", "6,5", "0,0" }));
}

void tst_ReelUpdater::missingFileFails()
{
    Updating u(*mUnit.main);
    reach(u, REEL_UPDATE_PROMPT);
    // The file goes away after the checks have passed, so the failure has to come from the
    // transfer itself.
    QFile::remove(mUnit.sim->path(FIRMWARE_PATH));
    // The warning is also required: Qt Test fails the test when an announced message does not
    // come.
    QTest::ignoreMessage(QtWarningMsg, "handle update file is not on the filesystem");
    u.user(REEL_EVENT_SUCCESS);
    QCOMPARE(u.taken(), QStringList({ "5,4", "6,0", "6,5", "0,0" }));
    QCOMPARE(mPeer->requestCount(QStringLiteral("reel/upgrade/")), 0);
}

// The file goes to the reel whole in one message: one over the limit is
// neither read into memory nor sent.
void tst_ReelUpdater::fileOverTheLimitFails()
{
    Updating u(*mUnit.main);
    reach(u, REEL_UPDATE_PROMPT);
    // The limit is set after the prompt is reached and still applies, so it is not fixed when the
    // link starts. Here it is 79999 for a file of 80000 bytes.
    qputenv("VALD_REEL_UPDATE_MAX_BYTES", QByteArray::number(FIRMWARE.size() - 1));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("larger than")));
    u.user(REEL_EVENT_SUCCESS);
    QCOMPARE(u.taken(), QStringList({ "5,4", "6,0", "6,5", "0,0" }));
    QCOMPARE(mPeer->requestCount(QStringLiteral("reel/upgrade/")), 0);
    // At the limit it goes.
    qputenv("VALD_REEL_UPDATE_MAX_BYTES", QByteArray::number(FIRMWARE.size()));
    // The limit is inclusive. Asking for the checksum shows that the file is accepted, without a
    // second transfer.
    QVERIFY(!ReelUpdater::getUpgradeFileChecksum().isEmpty());
}

void tst_ReelUpdater::eachSourceDecidesOnlyItsPart_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("event");
    QTest::addColumn<int>("to");

    const int idle = REEL_UPDATE_IDLE, battery = REEL_UPDATE_DEVICE_BATT_CHECK, prompt = REEL_UPDATE_PROMPT,
              transfer = REEL_UPDATE_DOWNLOADING;
    // Refused: reported, nothing moves.
    QTest::newRow("user success while idle") << idle << "user" << 4 << idle;
    QTest::newRow("user entry while idle") << idle << "user" << 0 << idle;
    QTest::newRow("user event 9 while idle") << idle << "user" << 9 << idle;
    // Success is also the event that ends a battery check. Taken from the user, it would lead past
    // the check.
    QTest::newRow("user success skips no battery check") << battery << "user" << 4 << battery;
    QTest::newRow("user success during the transfer") << transfer << "user" << 4 << transfer;
    QTest::newRow("user entry does not re-run the transfer") << transfer << "user" << 0 << transfer;
    // Event 2 belongs to the updater's own check of a new link. The reel may start an update with
    // event 1, as the last row shows.
    QTest::newRow("reel auto start") << idle << "reel" << 2 << idle;
    QTest::newRow("reel success at the prompt") << prompt << "reel" << 4 << prompt;
    QTest::newRow("reel failure in the battery check") << battery << "reel" << 5 << battery;
    QTest::newRow("reel entry during the transfer") << transfer << "reel" << 0 << transfer;
    QTest::newRow("reel event 9") << transfer << "reel" << 9 << transfer;
    // Taken.
    QTest::newRow("user confirms the prompt") << prompt << "user" << 4 << transfer;
    QTest::newRow("user cancels the transfer") << transfer << "user" << 5 << idle;
    QTest::newRow("reel's transfer done") << transfer << "reel" << 4 << int(REEL_UPDATE_INSTALLING);
    QTest::newRow("reel's transfer failed") << transfer << "reel" << 5 << idle;
    // The reported version differs from the expected one, so the version check passes at once and
    // the updater comes to rest in state 3.
    QTest::newRow("reel starts an update") << idle << "reel" << 1 << battery;
}

void tst_ReelUpdater::eachSourceDecidesOnlyItsPart()
{
    QFETCH(int, from);
    QFETCH(QString, source);
    QFETCH(int, event);
    QFETCH(int, to);
    Updating u(*mUnit.main);
    reach(u, from);
    if (QTest::currentTestFailed())
        return;

    if (source == QLatin1String("user"))
        u.user(event);
    else
        u.reel(event);
    // The first report names the state in which the event arrived, whether it was taken or
    // refused. value(0) gives an empty string when there is no report, so the comparison fails
    // without an assert.
    QCOMPARE(u.taken().value(0), QStringLiteral("%1,%2").arg(from).arg(event));
    QCOMPARE(u.state(), to);
    if (from == to)
        QCOMPARE(u.reports.count(), 1);
    // The transfer ran once, whatever came later: a request sent after the
    // event arrives behind anything the event sent.
    if (from == REEL_UPDATE_DOWNLOADING) {
        u.handler.requestSetReelZero();
        QVERIFY(mPeer->waitFor(QStringLiteral("reel/meter/request/zero")));
        // The one create request is the one that reach() caused.
        QCOMPARE(mPeer->payloadsOf(QStringLiteral("reel/upgrade/FW/request/create")).size(), 1);
    }
}

QTEST_MAIN(tst_ReelUpdater)
#include "tst_reelupdater.moc"
