/*
 * Tests the text of a data record and the CSV log written from such records. The logger asks for
 * data with requestDataPacket; whoever hears it calls logData with a record, and one line is
 * appended. Switching the log on, by init() or start(), writes a heading, and switching it off
 * stops the lines. Files live under the TestSim's root, where /proc/mounts can also be written to
 * say whether the card is mounted.
 */
#include "DataLogger.h"
#include "TestSim.h"

#include <QtTest>

namespace {

const char LOG[] = "/mnt/sdcard/dataLog.csv";
// Fourteen names: the logger adds Time itself, and the other thirteen match the texts of
// engInfoText one by one.
const char HEADING[] = "Time,Batt Adc,Batt Pct,REEL TEMP VAL,App Status,TotalPowerCycleCount,TotalRuntime (s),"
                       "CPU Temp(C),GPU Temp(C),Batt Temp ADC,Video Node,Is Temp Sensor OK,Is UIU Controller OK,"
                       "Is Data Logging";

QStringList lines(const TestSim &sim)
{
    QString text = QString::fromUtf8(sim.readFile(QString::fromLatin1(LOG)));
    // Without this, the newline that ends the last line would add an empty entry: "a\nb\n" has to
    // count as two lines.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

}

class TestDataLogger : public QObject
{
    Q_OBJECT
private slots:
    void recordText_data();
    void recordText();
    void logsHeadingAndRows();
    void stopAndStartAddsHeading();
    void nothingWhileOff();
    void writesOnlyWhileTheCardIsMounted();
    void missingCardDropsLines();
};

void TestDataLogger::recordText_data()
{
    QTest::addColumn<DK_TYPES::tMorvEngInfo>("record");
    QTest::addColumn<QString>("text");
    DK_TYPES::tMorvEngInfo fresh;
    fresh.appStatus = QStringLiteral("Ready");
    fresh.videoNode.clear();
    QTest::newRow("nothing known yet") << fresh << "N/A,N/A,N/A,Ready,0,0,N/A,N/A,N/A,N/A,0,0,0";

    DK_TYPES::tMorvEngInfo full;
    full.battAdc = 812;
    full.battPercent = 75;
    full.reelTemp = 41;
    full.appStatus = DK_TYPES::appStatusText(18);
    full.powerCycles = 12;
    full.runTimeSec = 3600;
    full.cpuTemp = 37.0;
    // Temperatures have one decimal, so 0.04 becomes "0.0". It must not turn into N/A, and neither
    // may the 0 of battTempAdc.
    full.gpuTemp = 0.04;
    full.battTempAdc = 0;
    full.videoNode = QStringLiteral("/dev/video1");
    full.tempSensorPresent = true;
    full.uiuPresent = true;
    full.dataLogging = true;
    QTest::newRow("every value") << full << "812,75,41,???,12,3600,37.0,0.0,0,/dev/video1,1,1,1";

    DK_TYPES::tMorvEngInfo odd = full;
    odd.cpuTemp = 41.5;
    odd.gpuTemp = -1.0;
    // The count of power cycles has no value for unknown, so its -1 is written as it is. For the
    // temperature above, -1 means N/A, and for battAdc -2 is a plain number.
    odd.powerCycles = -1;
    odd.battAdc = -2;
    QTest::newRow("only -1 is unknown") << odd << "-2,75,41,???,-1,3600,41.5,N/A,0,/dev/video1,1,1,1";
}

void TestDataLogger::recordText()
{
    QFETCH(DK_TYPES::tMorvEngInfo, record);
    QFETCH(QString, text);
    QCOMPARE(DK_TYPES::engInfoText(record).join(QLatin1Char(',')), text);
    // A text added without a column name, or the reverse, would shift the columns under the
    // heading.
    QCOMPARE(DK_TYPES::engInfoText(record).size(), DataLogger::columnNames().size());
}

// Each row's time is the whole seconds since init when it was written: it
// follows the clock however slow the machine, never a fixed value.
void TestDataLogger::logsHeadingAndRows()
{
    TestSim sim;
    DK_TYPES::tMorvEngInfo record;
    record.appStatus = QStringLiteral("Ready");
    record.reelTemp = 38;
    DataLogger logger(sim.path(QString::fromLatin1(LOG)));
    // A short interval brings the rows quickly; their times still come from the clock and not from
    // the number of rows.
    logger.setInterval(1);
    // The test's clock runs from before init; the logger's starts within
    // initTook of it.
    QElapsedTimer clock;
    // For each row, the test's clock just before and just after it was written. The index is that
    // of the row with the headings left out.
    QVector<QPair<qint64, qint64>> writtenBetween;
    connect(&logger, &DataLogger::requestDataPacket, &logger, [&] {
        // Set at each request, so that the last column of each row shows 1.
        record.dataLogging = logger.isLogging();
        const qint64 before = clock.elapsed();
        logger.logData(&record);
        writtenBetween.append({ before, clock.elapsed() });
    });
    clock.start();
    logger.init(&record, true);
    // The logger's clock started at most this long after the test's, which gives the lower bound
    // below.
    const qint64 initTook = clock.elapsed();
    QVERIFY(logger.isLogging());
    QCOMPARE(lines(sim), QStringList{ HEADING });

    QTRY_VERIFY(lines(sim).size() >= 3);
    logger.stop();
    // The time runs on from init across a stop: a second later, a new start
    // writes a heading and rows of at least one second.
    QTRY_VERIFY_WITH_TIMEOUT(clock.elapsed() >= initTook + 1000, 10000);
    // The number of lines so far is also the index at which the next start must put its heading.
    const int firstRun = lines(sim).size();
    logger.start();
    QTRY_VERIFY(lines(sim).size() >= firstRun + 2);
    logger.stop();

    const QStringList written = lines(sim);
    QCOMPARE(written.first(), QString::fromLatin1(HEADING));
    QCOMPARE(written.at(firstRun), QString::fromLatin1(HEADING));
    QStringList rows = written;
    // Takes out both headings, so that row i belongs to entry i of writtenBetween.
    rows.removeAll(QString::fromLatin1(HEADING));
    QCOMPARE(rows.size(), writtenBetween.size());
    qint64 previous = 0;
    for (int i = 0; i < rows.size(); ++i) {
        const QString row = rows.at(i);
        const int comma = row.indexOf(QLatin1Char(','));
        bool isNumber = false;
        const qint64 seconds = row.left(comma).toLongLong(&isNumber);
        QVERIFY2(isNumber, qPrintable(row));
        QCOMPARE(row.mid(comma + 1), QStringLiteral("N/A,N/A,38,Ready,0,0,N/A,N/A,N/A,???,0,0,1"));
        // With the row begun at 2300 ms and init taking 400 ms, at least 1900 ms have passed for
        // the logger, so its time is 1 or more. The next check gives the upper end: finished at
        // 2310 ms, it is at most 2.
        QVERIFY2(seconds >= (writtenBetween.at(i).first - initTook) / 1000, qPrintable(row));
        QVERIFY2(seconds <= writtenBetween.at(i).second / 1000, qPrintable(row));
        QVERIFY2(seconds >= previous, qPrintable(row));
        previous = seconds;
    }
    // The second run began at least 1000 ms after init had returned. A time counted anew from
    // start() would give 0 here.
    QVERIFY(previous >= 1);
    // Nothing more once stopped, not even from a late request.
    logger.logData(&record);
    QCOMPARE(lines(sim), written);
}

void TestDataLogger::stopAndStartAddsHeading()
{
    TestSim sim;
    sim.writeFile(QString::fromLatin1(LOG), "earlier,line\n");
    DK_TYPES::tMorvEngInfo record;
    DataLogger logger(sim.path(QString::fromLatin1(LOG)));
    logger.init(&record, false);
    QVERIFY(!logger.isLogging());
    QCOMPARE(lines(sim), QStringList{ "earlier,line" });
    logger.start();
    logger.logData(&record);
    logger.stop();
    logger.start();
    // A start while the log is already on writes a heading as well, hence the two headings in a
    // row at the end.
    logger.start();
    // The file is only appended to; every start writes a heading.
    const QStringList written = lines(sim);
    QCOMPARE(written.size(), 5);
    QCOMPARE(written.at(0), QStringLiteral("earlier,line"));
    QCOMPARE(written.at(1), QString::fromLatin1(HEADING));
    QVERIFY(written.at(2).startsWith(QStringLiteral("0,N/A,")));
    QCOMPARE(written.at(3), QString::fromLatin1(HEADING));
    QCOMPARE(written.at(4), QString::fromLatin1(HEADING));
}

void TestDataLogger::nothingWhileOff()
{
    TestSim sim;
    DK_TYPES::tMorvEngInfo record;
    DataLogger logger(sim.path(QString::fromLatin1(LOG)));
    logger.setInterval(1);
    QSignalSpy spy(&logger, &DataLogger::requestDataPacket);
    logger.init(&record, false);
    logger.logData(&record);
    // With an interval of 1, a running timer would have asked many times in these 50 ms.
    QVERIFY(!spy.wait(50));
    QVERIFY(!QFile::exists(sim.path(QString::fromLatin1(LOG))));
    QVERIFY(sim.calls().isEmpty());
}

// The card's mount folder exists on the root file system also without a
// card: nothing is written there until the card is mounted on it.
void TestDataLogger::writesOnlyWhileTheCardIsMounted()
{
    TestSim sim;
    const QString path = sim.path(QString::fromLatin1(LOG));
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    // Names the card's device, but mounted on the root. The table below has the same device on
    // /mnt/sdcard, so only the mount point can make the difference.
    QVERIFY(sim.writeFile(QStringLiteral("/proc/mounts"), "/dev/mmcblk0p1 / ext4 rw 0 0\n"));
    DK_TYPES::tMorvEngInfo record;
    DataLogger logger(path);
    QTest::ignoreMessage(QtCriticalMsg, qPrintable(QStringLiteral("cannot open the file  \"%1\"").arg(path)));
    logger.init(&record, true);
    // Each expected message covers one attempt: the heading of init() and then this record.
    QTest::ignoreMessage(QtCriticalMsg, qPrintable(QStringLiteral("cannot open the file  \"%1\"").arg(path)));
    logger.logData(&record);
    QVERIFY(logger.isLogging());
    QVERIFY(!QFile::exists(path));

    QVERIFY(sim.writeFile(QStringLiteral("/proc/mounts"),
                          "/dev/mmcblk1p2 / ext4 rw 0 0\n/dev/mmcblk0p1 /mnt/sdcard vfat rw 0 0\n"));
    logger.logData(&record);
    // One call adds one line. What was lost while the card was away is not written later.
    QCOMPARE(lines(sim).size(), 1);
    // No child process syncs the file systems: the file is synced itself.
    QVERIFY(sim.callsOf(QStringLiteral("sync")).isEmpty());
    QVERIFY(sim.callsOf(QStringLiteral("sh")).isEmpty());
}

void TestDataLogger::missingCardDropsLines()
{
    TestSim sim;
    const QString path = sim.path(QStringLiteral("/mnt/nocard/dataLog.csv"));
    DK_TYPES::tMorvEngInfo record;
    DataLogger logger(path);
    QTest::ignoreMessage(QtCriticalMsg, qPrintable(QStringLiteral("cannot open the file  \"%1\"").arg(path)));
    logger.init(&record, true);
    QTest::ignoreMessage(QtCriticalMsg, qPrintable(QStringLiteral("cannot open the file  \"%1\"").arg(path)));
    logger.logData(&record);
    // A failed write drops the line but does not switch the log off, so it can go on once the file
    // opens.
    QVERIFY(logger.isLogging());
    QVERIFY(!QFile::exists(path));
}

QTEST_GUILESS_MAIN(TestDataLogger)
#include "tst_datalogger.moc"
