/*
 * Checks a clock handler by the commands it runs and the records it publishes. Each test makes a
 * TestSim first, whose calls() lists the command lines, and then the handler, whose records a
 * QSignalSpy or a Receiver collects. A setter has to match on both sides: the exact commands in
 * their order, and the number of records. Refused input must run nothing, publish nothing and give
 * a warning. The last two tests start the handler's thread, whose records reach the test only
 * while the test's event loop runs.
 */
#include "ClockHandler.h"
#include "TestSim.h"

#include <QtTest>

namespace {

// The command expected after each date command. Lists are compared whole, so an added argument or
// another order of arguments fails the test.
const QStringList HWCLOCK{ "hwclock", "-w", "--localtime" };
// Compiled zone files begin with the letters TZif. The accepted rows of setTimezone hold nothing
// else of a real zone, so these first bytes are enough to pass.
const QByteArray ZONE_FILE("TZif2 a zone file");

// Collects the published records in the test's thread.
class Receiver : public QObject
{
    Q_OBJECT
public:
    QVector<CLOCK::tDateTime> records;
public slots:
    // Connected as queued, so it runs in the thread the Receiver lives in and not in the
    // handler's. That is why records needs no lock.
    void take(CLOCK::tDateTime dt) { records.append(dt); }
};

// The time of day given to date as "--s=<y-m-d> h:m:s".
QTime timeOfDay(const QString &arg)
{
    // Everything after the first blank is the time: "--s=2024-7-3 9:5:7" gives "9:5:7", which the
    // single-letter format reads without leading zeros. An argument without a blank gives an empty
    // text and so an invalid time.
    return QTime::fromString(arg.section(QLatin1Char(' '), 1), QStringLiteral("H:m:s"));
}

}

class TestClockHandler : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void setTimeRunsDateAndWritesHardwareClock_data();
    void setTimeRunsDateAndWritesHardwareClock();
    void setDateKeepsTheCurrentTimeOfDay();
    void setDateAndTimeSetsBothAndPublishesTwice();
    void unreadableDateAndTimeIsRefused_data();
    void unreadableDateAndTimeIsRefused();
    void impossibleDateIsRefused_data();
    void impossibleDateIsRefused();
    void formatsApplyFromTheNextRecord();
    void setTimezone_data();
    void setTimezone();
    void publishesPeriodicallyFromItsThread();
    void stopsWithoutWaitingAPeriod();
};

void TestClockHandler::initTestCase()
{
    // The spies and the queued connections keep copies of the record, for which Qt has to know its
    // type under the name the signal uses. This runs once, before the first test.
    qRegisterMetaType<CLOCK::tDateTime>("CLOCK::tDateTime");
}

void TestClockHandler::setTimeRunsDateAndWritesHardwareClock_data()
{
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<QString>("arg");
    // Hour and minute are written as plain numbers, 9 and 5 as "9:5", while the seconds are the
    // fixed text "00".
    QTest::newRow("no leading zeros") << 9 << 5 << "--s=9:5:00";
    QTest::newRow("evening") << 23 << 59 << "--s=23:59:00";
}

void TestClockHandler::setTimeRunsDateAndWritesHardwareClock()
{
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(QString, arg);
    TestSim sim;
    ClockHandler clock;
    QSignalSpy published(&clock, &ClockHandler::updateDateTime);
    clock.setTime(hour, minute);
    // Comparing the whole list proves three things at once: both commands ran, date came before
    // hwclock, and nothing else was started.
    QCOMPARE(sim.calls(), QVector<QStringList>({ { "date", "+%T", arg }, HWCLOCK }));
    QCOMPARE(published.size(), 1);
    const auto record = published.first().first().value<CLOCK::tDateTime>();
    QVERIFY(record.dateTime.isValid());
    // No format was set in this test, so these are the formats a new handler starts with.
    QCOMPARE(record.dateFmt, CLOCK::DATE_FMT_DAY_FIRST);
    QCOMPARE(record.timeFmt, CLOCK::TIME_FMT_12H);
}

void TestClockHandler::setDateKeepsTheCurrentTimeOfDay()
{
    // Nothing was published yet: only the current time can be used.
    TestSim sim;
    ClockHandler clock;
    QSignalSpy published(&clock, &ClockHandler::updateDateTime);
    // One second of slack before the call; the check below also rounds this down to a whole
    // second.
    const QTime before = QTime::currentTime().addMSecs(-1000);
    clock.setDate(3, 7, 2024);
    const QTime after = QTime::currentTime();

    const QVector<QStringList> calls = sim.calls();
    QCOMPARE(calls.size(), 2);
    // Only the first two words are constant. The third holds the current time and is taken apart
    // below.
    QCOMPARE(calls.at(0).mid(0, 2), QStringList({ "date", "+%F%T" }));
    QVERIFY2(calls.at(0).at(2).startsWith(QStringLiteral("--s=2024-7-3 ")), qPrintable(calls.at(0).at(2)));
    const QTime set = timeOfDay(calls.at(0).at(2));
    // The command carries whole seconds, so the time set may lie up to 999 ms before the call.
    // With the call at 10:00:05.700, before is 10:00:04.700 and is rounded down to 10:00:04.000;
    // the time set, 10:00:05, lies between that and after.
    QVERIFY2(set.isValid() && set >= before.addMSecs(-before.msec()) && set <= after, qPrintable(calls.at(0).at(2)));
    QCOMPARE(calls.at(1), HWCLOCK);
    QCOMPARE(published.size(), 1);
}

void TestClockHandler::setDateAndTimeSetsBothAndPublishesTwice()
{
    TestSim sim;
    ClockHandler clock;
    QSignalSpy published(&clock, &ClockHandler::updateDateTime);
    // One text becomes a date command and a time command, each followed by hwclock and each
    // publishing a record. The 59 seconds are dropped: the time command sets 14:5:00.
    clock.setDateAndTime(QStringLiteral("2024-07-03 14:05:59"));
    const QVector<QStringList> calls = sim.calls();
    QCOMPARE(calls.size(), 4);
    QVERIFY(calls.at(0).at(2).startsWith(QStringLiteral("--s=2024-7-3 ")));
    QCOMPARE(calls.at(1), HWCLOCK);
    QCOMPARE(calls.at(2), QStringList({ "date", "+%T", "--s=14:5:00" }));
    QCOMPARE(calls.at(3), HWCLOCK);
    QCOMPARE(published.size(), 2);
}

void TestClockHandler::unreadableDateAndTimeIsRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("words") << "tomorrow at noon";
    QTest::newRow("month 13") << "2024-13-03 14:05:59";
    QTest::newRow("hour 25") << "2024-07-03 25:05:59";
    QTest::newRow("empty") << "";
    // This row and the next two can be read as years, but lie outside the range that can be set.
    // They get the same warning as a text that is no date at all.
    QTest::newRow("year 1900") << "1900-07-03 14:05:59";
    QTest::newRow("year 2100") << "2100-07-03 14:05:59";
    QTest::newRow("year 99999") << "99999-07-03 14:05:59";
}

void TestClockHandler::unreadableDateAndTimeIsRefused()
{
    QFETCH(QString, text);
    TestSim sim;
    ClockHandler clock;
    QSignalSpy published(&clock, &ClockHandler::updateDateTime);
    // An expected message that never comes fails the test, so this line also demands the warning.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("date and time not understood")));
    clock.setDateAndTime(text);
    QVERIFY(sim.calls().isEmpty());
    QCOMPARE(published.size(), 0);
}

// Dates the clocks cannot hold reach neither date nor hwclock.
void TestClockHandler::impossibleDateIsRefused_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::newRow("year 99999") << 1 << 1 << 99999;
    QTest::newRow("year 1900") << 1 << 1 << 1900;
    // The rows for 1969 and 2038 are the direct neighbours of the two ends of the range, 1 January
    // 1970 and 31 December 2037, which the test checks as settable.
    QTest::newRow("year 1969") << 31 << 12 << 1969;
    QTest::newRow("year 2038") << 1 << 1 << 2038;
    // The year is in range here; the day does not exist even in the leap year 2024.
    QTest::newRow("30 February") << 30 << 2 << 2024;
}

void TestClockHandler::impossibleDateIsRefused()
{
    QFETCH(int, day);
    QFETCH(int, month);
    QFETCH(int, year);
    TestSim sim;
    ClockHandler clock;
    QSignalSpy published(&clock, &ClockHandler::updateDateTime);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("date refused")));
    clock.setDate(day, month, year);
    QVERIFY(sim.calls().isEmpty());
    QCOMPARE(published.size(), 0);
    QVERIFY(!ClockHandler::isSettableDate(day, month, year));
    QVERIFY(ClockHandler::isSettableDate(1, 1, 1970) && ClockHandler::isSettableDate(31, 12, 2037));
}

void TestClockHandler::formatsApplyFromTheNextRecord()
{
    TestSim sim;
    ClockHandler clock;
    QSignalSpy published(&clock, &ClockHandler::updateDateTime);
    clock.forceUpdate();
    clock.setTimeFormat(CLOCK::TIME_FMT_24H);
    clock.setDateFormat(CLOCK::DATE_FMT_YEAR_FIRST);
    // Still one record after both format setters: they store the format and publish nothing
    // themselves.
    QCOMPARE(published.size(), 1);
    clock.forceUpdate();
    QCOMPARE(published.size(), 2);
    const auto first = published.at(0).first().value<CLOCK::tDateTime>();
    const auto second = published.at(1).first().value<CLOCK::tDateTime>();
    // Compared as numbers, so that a renumbered enumeration shows up here.
    QCOMPARE(int(first.dateFmt), 2);
    QCOMPARE(int(first.timeFmt), 1);
    QCOMPARE(int(second.dateFmt), 3);
    QCOMPARE(int(second.timeFmt), 2);
    QVERIFY(second.dateTime >= first.dateTime);
    QVERIFY(sim.calls().isEmpty());
}

void TestClockHandler::setTimezone_data()
{
    QTest::addColumn<QString>("zone");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("warning");
    QTest::newRow("zone of the tree") << "/usr/share/zoneinfo/Europe/Berlin" << true << "";
    // The link's target, Europe/Berlin, lies inside the tree, so following the link does not lead
    // out of it.
    QTest::newRow("link inside the tree") << "/usr/share/zoneinfo/CET" << true << "";
    QTest::newRow("missing") << "/usr/share/zoneinfo/Nowhere/City" << false << "does not exist";
    QTest::newRow("outside the tree") << "/mnt/sdcard/zone" << false << "is not a zone file";
    // The path resolves to /mnt/sdcard/zone, which does hold the zone bytes. Only its place can be
    // the reason for the refusal.
    QTest::newRow("climbs out of the tree") << "/usr/share/zoneinfo/../../../mnt/sdcard/zone" << false << "is not a zone file";
    QTest::newRow("link out of the tree") << "/usr/share/zoneinfo/Escape" << false << "is not a zone file";
    QTest::newRow("table, not a zone") << "/usr/share/zoneinfo/zone.tab" << false << "is not a zone file";
    QTest::newRow("folder") << "/usr/share/zoneinfo/Europe" << false << "is not a zone file";
    QTest::newRow("relative") << "Europe/Berlin" << false << "does not exist";
}

void TestClockHandler::setTimezone()
{
    QFETCH(QString, zone);
    QFETCH(bool, accepted);
    QFETCH(QString, warning);
    TestSim sim;
    QVERIFY(sim.writeFile(QStringLiteral("/usr/share/zoneinfo/UTC"), ZONE_FILE));
    QVERIFY(sim.writeFile(QStringLiteral("/usr/share/zoneinfo/Europe/Berlin"), ZONE_FILE));
    QVERIFY(sim.writeFile(QStringLiteral("/usr/share/zoneinfo/zone.tab"), "DE\t+5230+01322\tEurope/Berlin\n"));
    QVERIFY(sim.writeFile(QStringLiteral("/mnt/sdcard/zone"), ZONE_FILE));
    // A relative target is resolved from the folder of the link, here the simulated zoneinfo
    // folder.
    QVERIFY(QFile::link(QStringLiteral("Europe/Berlin"), sim.path(QStringLiteral("/usr/share/zoneinfo/CET"))));
    QVERIFY(QFile::link(sim.path(QStringLiteral("/mnt/sdcard/zone")), sim.path(QStringLiteral("/usr/share/zoneinfo/Escape"))));
    const QString localtime = sim.path(QStringLiteral("/etc/localtime"));
    const QString utc = sim.path(QStringLiteral("/usr/share/zoneinfo/UTC"));
    // The time zone link exists beforehand and names UTC. A refused zone must leave it so, which
    // tells a refusal from a link that was removed or replaced.
    QVERIFY(QFile::link(utc, localtime));

    ClockHandler clock;
    QSignalSpy published(&clock, &ClockHandler::updateDateTime);
    // Only the refused rows expect a message. The text is escaped because it is used as a pattern,
    // and it may match any part of the message.
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(warning)));
    clock.setTimezone(zone);

    QVERIFY(QFileInfo(localtime).isSymLink());
    // The link names the file that was checked, not the name asked for.
    QCOMPARE(QFileInfo(localtime).symLinkTarget(), accepted ? QFileInfo(sim.path(zone)).canonicalFilePath() : utc);
    QCOMPARE(published.size(), 0);
    QVERIFY(sim.calls().isEmpty());
}

void TestClockHandler::publishesPeriodicallyFromItsThread()
{
    TestSim sim;
    Receiver receiver;
    {
        // The inner block destroys the handler before the records are read, while receiver
        // outlives it. No new record can arrive during the checks.
        ClockHandler clock(20);
        QCOMPARE(clock.objectName(), QStringLiteral("ClockThr"));
        // Both formats are set before the thread starts, because the loop below expects them in
        // every record, the first one included.
        clock.setDateFormat(CLOCK::DATE_FMT_YEAR_FIRST);
        clock.setTimeFormat(CLOCK::TIME_FMT_24H);
        connect(&clock, &ClockHandler::updateDateTime, &receiver, &Receiver::take, Qt::QueuedConnection);
        clock.start(QThread::InheritPriority);
        QTRY_VERIFY(receiver.records.size() >= 3);
    }
    // Delivers what was still queued when the handler went away, so that these records are checked
    // and counted too.
    QCoreApplication::processEvents();
    for (int i = 0; i < receiver.records.size(); ++i) {
        QCOMPARE(int(receiver.records.at(i).dateFmt), 3);
        QCOMPARE(int(receiver.records.at(i).timeFmt), 2);
        if (i > 0)
            QVERIFY(receiver.records.at(i).dateTime >= receiver.records.at(i - 1).dateTime);
    }
    // Every pass writes the hardware clock before it publishes.
    const QVector<QStringList> hwclock = sim.callsOf(QStringLiteral("hwclock"));
    // At least as many, not equal: a pass that ends between its write and its record leaves one
    // write more.
    QVERIFY(hwclock.size() >= receiver.records.size());
    QCOMPARE(hwclock.first(), HWCLOCK);
}

void TestClockHandler::stopsWithoutWaitingAPeriod()
{
    TestSim sim;
    Receiver receiver;
    // On the heap, so that the delete below can be timed by itself.
    auto *clock = new ClockHandler;
    connect(clock, &ClockHandler::updateDateTime, &receiver, &Receiver::take, Qt::QueuedConnection);
    clock->start();
    // The first pass runs at once, not after a period.
    QTRY_COMPARE_WITH_TIMEOUT(receiver.records.size(), 1, 10000);
    QElapsedTimer stopping;
    stopping.start();
    delete clock;
    // A destructor that let the thread sleep out its wait would need nearly a whole period, well
    // over this third.
    QVERIFY(stopping.elapsed() < ClockHandler::PERIOD_MSEC / 3);
}

QTEST_GUILESS_MAIN(TestClockHandler)
#include "tst_clockhandler.moc"
