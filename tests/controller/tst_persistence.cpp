/*
 * Tests the settings store behind DravikMain::persistence() from two sides: values go in and out
 * through its setters and getters, while the sqlite3 command looks at the same file from outside.
 * Each test has a TestSim of its own and prepares older content, or a missing folder, before
 * init() is called. init() is expected to answer false where the file can be used and true where
 * its folder is gone. The last test instead runs the dravik program twice and reads the power
 * cycle count it leaves.
 */
#include "DravikMain.h"
#include "Persistence.h"
#include "TestBus.h"
#include "TestSim.h"
#include "ValdProcess.h"
#include "TiedProcess.h"

#include <QtDBus>
#include <QtTest>

namespace {

const char DB[] = "/mnt/appdata/persistence.db";
// The 16 columns in the order SELECT * must give them. The expected rows below are written in this
// order, so a column added or moved here has to be changed in them too.
const char COLUMNS[] = "wifimode|upisup|currentimager|zoomlevel|ledlevel|ssid|hdleconninfo|fwstatus|reelSsid|units|"
                       "freq|streamingRes|lineFreq|runTime|powerCycleCnt|dataLogging";

// Runs a statement on the settings file with the sqlite3 command, as the
// user interface does.
QString sqlite(const QString &statement, const QStringList &options = QStringList())
{
    // The options go before the file name, as sqlite3 expects them. trimmed() drops the line feed
    // that ends the output, so callers can compare with plain text.
    const ValdProcess::tResult r = ValdProcess::run(QStringLiteral("sqlite3"),
                                                    options + QStringList{ QString::fromLatin1(DB), statement });
    return QString::fromUtf8(r.output).trimmed();
}

// With -header the first output line holds the column names, so a comparison also covers which
// columns exist and their order.
QString generalRow()
{
    return sqlite(QStringLiteral("SELECT * FROM general;"), { QStringLiteral("-header") });
}

QString header(const QString &row)
{
    return QString::fromLatin1(COLUMNS) + QLatin1Char('\n') + row;
}

// What the program logs while one of these lives.
QStringList sLogged;
// Qt takes a plain function pointer as message handler, so the lambda captures nothing and the
// texts go to a list outside the struct. The list is not emptied here: a test clears it before it
// starts a capture.
struct tLogCapture {
    QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
        sLogged << text;
    });
    // Runs too when a failed check returns early from the test, so later messages reach the former
    // handler again.
    ~tLogCapture() { qInstallMessageHandler(previous); }
};

}

class TestPersistence : public QObject
{
    Q_OBJECT
private slots:
    void freshFileHoldsEveryDefault();
    void schemaChangeKeepsValues_data();
    void schemaChangeKeepsValues();
    void settingsRoundTrip();
    void networkNamesAreBound_data();
    void networkNamesAreBound();
    void wifiMode_data();
    void wifiMode();
    void unopenedFileAnswersFallbacks();
    void startCountsPowerCyclesAndStartsClock();
};

void TestPersistence::freshFileHoldsEveryDefault()
{
    TestSim sim;
    DravikMain main;
    Persistence *db = main.persistence();
    sLogged.clear();
    {
        // The inner block ends the capture before the log is examined.
        tLogCapture capture;
        QCOMPARE(db->init(), false);
    }
    // A new file has nothing to keep: only its version is read (0.0) before
    // its tables are made.
    const QStringList missing = sLogged.filter(QStringLiteral("no such table"));
    QVERIFY2(missing.size() == 1 && missing.first().contains(QLatin1String("problem executing getVersion query")),
             qPrintable(sLogged.join(QLatin1Char('\n'))));
    QVERIFY2(!sLogged.filter(QStringLiteral("database version = 0.0 expected 2.11")).isEmpty(),
             qPrintable(sLogged.join(QLatin1Char('\n'))));
    QCOMPARE(sqlite(QStringLiteral("SELECT major, minor FROM VERSION;")), QStringLiteral("2|11"));
    QCOMPARE(generalRow(), header(QStringLiteral("2|0|0|0|0||0|346||0|0|720|60|0|0|0")));
    // In the row above both names print as nothing, just as NULL would. The type tells the two
    // apart: a new file holds empty texts.
    QCOMPARE(sqlite(QStringLiteral("SELECT typeof(ssid), typeof(reelSsid) FROM general;")), QStringLiteral("text|text"));

    // The first read turns the stored Wi-Fi Direct into hotspot for good.
    QCOMPARE(db->getWifiMode(), 1);
    QCOMPARE(sqlite(QStringLiteral("select wifimode from general;")), QStringLiteral("1"));
}

// Three files that need a rebuild: version 2.10 below the expected 2.11, version 3.0 above it, and
// one without a VERSION table, for which the list of statements is empty.
void TestPersistence::schemaChangeKeepsValues_data()
{
    QTest::addColumn<QStringList>("version");
    const QStringList older{ "CREATE TABLE VERSION(major int primary key, minor int)", "INSERT INTO VERSION VALUES(2,10)" };
    const QStringList newer{ "CREATE TABLE VERSION(major int primary key, minor int)", "INSERT INTO VERSION VALUES(3,0)" };
    QTest::newRow("older version") << older;
    QTest::newRow("newer program's file") << newer;
    QTest::newRow("no version table") << QStringList();
}

void TestPersistence::schemaChangeKeepsValues()
{
    QFETCH(QStringList, version);
    TestSim sim;
    // An older schema: no data-logging column yet, a column since removed.
    QStringList fixture{ "CREATE TABLE general (wifimode INTEGER, upisup INTEGER, ssid TEXT, fwstatus INTEGER, "
                         "runTime INTEGER, powerCycleCnt INTEGER, oldcol INTEGER)",
                         "INSERT INTO general VALUES (0, 1, 'Site ''B'' net', 300, 500, 7, 99)" };
    fixture += version;
    // The old file has to be complete before init() opens it; a statement that fails ends the test
    // here.
    for (const QString &sql : fixture)
        QVERIFY(ValdProcess::run(QStringLiteral("sqlite3"), { QString::fromLatin1(DB), sql }).ok());

    DravikMain main;
    QCOMPARE(main.persistence()->init(), false);
    QCOMPARE(sqlite(QStringLiteral("SELECT * FROM VERSION;")), QStringLiteral("2|11"));
    // Values follow their column names, not their positions: wifimode 0, upisup 1, ssid, fwstatus
    // 300, runTime 500 and powerCycleCnt 7 are kept. The 99 of oldcol is gone, and columns the old
    // table lacked get the defaults of a new file, such as 720 and 60.
    QCOMPARE(generalRow(), header(QStringLiteral("0|1|0|0|0|Site 'B' net|0|300||0|0|720|60|500|7|0")));
    // Numbers kept as text would print the same in the row above, so their type is checked
    // separately.
    QCOMPARE(sqlite(QStringLiteral("SELECT typeof(wifimode), typeof(runTime) FROM general;")), QStringLiteral("integer|integer"));
    QCOMPARE(main.persistence()->getLastKnownSSID(), QStringLiteral("Site 'B' net"));
    QCOMPARE(main.persistence()->getTotalRuntime(), 500);
}

void TestPersistence::settingsRoundTrip()
{
    TestSim sim;
    DravikMain main;
    Persistence *db = main.persistence();
    QCOMPARE(db->init(), false);

    db->setUiUEnabled(1);
    db->setTotalRuntime(123456);
    db->setPowerCycleCount(42);
    db->setDataLoggingEnabled(true);
    db->setLastKnownReelSsid(QStringLiteral("REEL:01:AB"));
    QCOMPARE(db->getUiUEnabled(), 1);
    QCOMPARE(db->getTotalRuntime(), 123456);
    QCOMPARE(db->getPowerCycleCount(), 42);
    QCOMPARE(db->getIsDataLoggingEnabled(), true);
    QCOMPARE(db->getLastKnownReelSsid(), QStringLiteral("REEL:01:AB"));
    db->setDataLoggingEnabled(false);
    QCOMPARE(db->getIsDataLoggingEnabled(), false);

    // A reopened file gives the same values without any rebuild.
    DravikMain again;
    QCOMPARE(again.persistence()->init(), false);
    QCOMPARE(again.persistence()->getTotalRuntime(), 123456);
    // The wifimode is still the default 2 because getWifiMode(), which would turn it into 1, is
    // not called in this test. The last 0 is the data logging switched off again above.
    QCOMPARE(generalRow(), header(QStringLiteral("2|1|0|0|0||0|346|REEL:01:AB|0|0|720|60|123456|42|0")));
}

// The first two names hold quotes that would end a text literal if the name were pasted into the
// statement; the third checks that characters outside ASCII survive.
void TestPersistence::networkNamesAreBound_data()
{
    QTest::addColumn<bool>("reel");
    QTest::addColumn<QString>("name");
    QTest::newRow("ssid quote") << false << QStringLiteral("Joe's \"net\"; DROP TABLE general;--");
    QTest::newRow("reel quote") << true << QStringLiteral("reel' OR '1'='1");
    QTest::newRow("ssid unicode") << false << QStringLiteral("Café ☕");
}

void TestPersistence::networkNamesAreBound()
{
    QFETCH(bool, reel);
    QFETCH(QString, name);
    TestSim sim;
    DravikMain main;
    Persistence *db = main.persistence();
    QCOMPARE(db->init(), false);
    // The same flag picks the column for the direct look into the file and, below, the setter and
    // getter that belong to it.
    const QString column = reel ? QStringLiteral("reelSsid") : QStringLiteral("ssid");
    auto set = [&](const QString &value) { reel ? db->setLastKnownReelSsid(value) : db->setLastKnownSSID(value); };
    auto get = [&] { return reel ? db->getLastKnownReelSsid() : db->getLastKnownSSID(); };

    set(name);
    QCOMPARE(get(), name);
    // One row left means that the table was not dropped and that no row was added.
    QCOMPARE(sqlite(QStringLiteral("SELECT count(*) FROM general;")), QStringLiteral("1"));

    // The empty name is stored as NULL and reads back empty.
    set(QString());
    QCOMPARE(sqlite(QStringLiteral("SELECT %1 IS NULL FROM general;").arg(column)), QStringLiteral("1"));
    QCOMPARE(get(), QString());
}

// "read" is what the getter returns and "left" what the file holds afterwards. "left" is a text
// because it is compared with the output of sqlite3.
void TestPersistence::wifiMode_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("read");
    QTest::addColumn<QString>("left");
    QTest::newRow("infrastructure") << 0 << 0 << "0";
    QTest::newRow("hotspot") << 1 << 1 << "1";
    QTest::newRow("direct becomes hotspot") << 2 << 1 << "1";
    QTest::newRow("unknown kept") << 3 << 3 << "3";
}

void TestPersistence::wifiMode()
{
    QFETCH(int, stored);
    QFETCH(int, read);
    QFETCH(QString, left);
    TestSim sim;
    DravikMain main;
    Persistence *db = main.persistence();
    QCOMPARE(db->init(), false);
    db->setWifiMode(stored);
    // The getter has to run before the file is examined, since it is the read that rewrites the
    // mode: a stored 2 stays 2 until then.
    QCOMPARE(db->getWifiMode(), read);
    QCOMPARE(sqlite(QStringLiteral("select wifimode from general;")), left);
}

void TestPersistence::unopenedFileAnswersFallbacks()
{
    TestSim sim;
    // Without its folder the database file cannot be created, which is how the test gets a store
    // that is not open.
    QVERIFY(QDir(sim.path(QStringLiteral("/mnt/appdata"))).removeRecursively());
    DravikMain main;
    Persistence *db = main.persistence();
    QCOMPARE(db->init(), true);
    // Each expected warning is announced before the call that logs it; one that never comes fails
    // the test.
    QTest::ignoreMessage(QtWarningMsg, "couldnt update the wifi mode: db not open");
    db->setWifiMode(0);
    QTest::ignoreMessage(QtWarningMsg, "couldnt update the last known ssid: db not open");
    db->setLastKnownSSID(QStringLiteral("x"));
    // The 0 and the "x" set above were dropped, so the getters give fixed answers. These can
    // differ from the defaults of a new file: getUiUEnabled() gives 1 here, while a new file holds
    // 0 for upisup.
    QCOMPARE(db->getWifiMode(), 1);
    QCOMPARE(db->getUiUEnabled(), 1);
    QCOMPARE(db->getLastKnownSSID(), QString());
    QCOMPARE(db->getLastKnownReelSsid(), QString());
    QCOMPARE(db->getTotalRuntime(), 0);
    QCOMPARE(db->getPowerCycleCount(), 0);
    QCOMPARE(db->getIsDataLoggingEnabled(), false);
    // Neither init() nor the setters may bring the folder back.
    QVERIFY(!QFileInfo::exists(sim.path(QStringLiteral("/mnt/appdata"))));
}

void TestPersistence::startCountsPowerCyclesAndStartsClock()
{
    TestBus bus;
    QVERIFY(bus.start());
    TestSim sim;
    // Both starts share one simulated unit, so the database and the list of recorded calls carry
    // over: after the second start there are two hwclock calls and the count is 2.
    for (int start = 1; start <= 2; ++start) {
        TiedProcess dravik;
        dravik.setProcessChannelMode(QProcess::ForwardedChannels);
        dravik.start(QStringLiteral(DRAVIK_BIN), QStringList());
        QVERIFY(dravik.waitForStarted());
        // The clock's first pass writes the hardware clock right after the start.
        QTRY_VERIFY_WITH_TIMEOUT(sim.callsOf(QStringLiteral("hwclock")).size() == start, 10000);
        // The program is asked to end rather than killed, and must leave with exit code 0 before
        // its file is read.
        dravik.terminate();
        QVERIFY(dravik.waitForFinished(10000));
        QCOMPARE(dravik.exitCode(), 0);
        QCOMPARE(sqlite(QStringLiteral("select powerCycleCnt from general;")), QString::number(start));
    }
    QCOMPARE(sim.callsOf(QStringLiteral("hwclock")).first(), QStringList({ "hwclock", "-w", "--localtime" }));
}

// The macro's main() makes a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestPersistence)
#include "tst_persistence.moc"
