/*
 * Runs the atmelController of a complete DravikMain on the simulated board and checks the battery
 * reports, shutdown requests and version reports it sends. init() builds a fresh simulation and
 * application before each test row, and cleanup() removes them in reverse order. Some tests call
 * the link's methods directly; others attach a Recorder, start polling through startLink() and
 * wait in QTRY macros until enough signals have arrived. Inputs and bus errors go in through
 * SimBoard, before the link starts or while it runs.
 */
#include "CalibrationHandler.h"
#include "CmdOptions.h"
#include "DravikMain.h"
#include "HMIHandler.h"
#include "SimBoard.h"
#include "TestSim.h"
#include "atmelController.h"

#include <QtTest>

namespace {

// Collects the link's reports in the test's thread.
class Recorder : public QObject
{
    Q_OBJECT
public:
    // The recorder is the context object of its connections, so signals emitted in another thread
    // are queued to the thread that created it and the vectors need no lock. Nothing is appended
    // until that thread runs its event loop, as the QTRY macros do.
    explicit Recorder(atmelController *link)
    {
        connect(link, &atmelController::updateBattStatus, this,
                [this](int adc, int pct) { battery.append(qMakePair(adc, pct)); });
        connect(link, &atmelController::updateFWVersion, this, [this](int v) { versions.append(v); });
        // The reason is stored as an int so that a request compares directly with the plain
        // numbers in the data tables, for example (3000, 13).
        connect(link, &atmelController::startShutdownProcess, this,
                [this](int msec, DK_TYPES::eAppStatus reason) { shutdowns.append(qMakePair(msec, int(reason))); });
    }
    QVector<QPair<int, int>> battery;
    QVector<int> versions;
    QVector<QPair<int, int>> shutdowns;
};

}

// The battery logic of the button board's microcontroller on the simulated
// unit: the calibrated pack tables, the shutdowns, failed reads.
class TestBattery : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void filter_data();
    void filter();
    void percentages_data();
    void percentages();
    void shutdownEveryCycle_data();
    void shutdownEveryCycle();
    void failedReadsChangeNothing_data();
    void failedReadsChangeNothing();
    void failingTemperatureKeepsBatteryReports();
    void failedVersionReadReportsZero();
    void shortSignalFormsCarryTheirDefaults();
    void flashLeavesMainThreadFree();
    void heldMainThreadGetsOneReport();
    void incompleteCalibration();

private:
    // Looks the controller up through mMain on each call, so it stays right after
    // incompleteCalibration() has replaced mMain.
    atmelController *link() const { return mMain->hmiHandler()->mAtmelController; }
    void startLink();

    TestSim *mSim = nullptr;
    DravikMain *mMain = nullptr;
};

void TestBattery::init()
{
    mSim = new TestSim;
    // The options are static and incompleteCalibration() points them at another config file;
    // without the reset before DravikMain is built, that choice would carry over into the next
    // test.
    CmdOptions::reset();
    mMain = new DravikMain;
}

void TestBattery::cleanup()
{
    // The application goes first, so that it never outlives the simulated unit it works on.
    delete mMain;
    mMain = nullptr;
    delete mSim;
    mSim = nullptr;
}

void TestBattery::startLink()
{
    // Calibration and poll periods are set before start(), so the very first cycle already has its
    // tables and the short pace. At about 2 ms per cycle, dozens of reports fit easily into the
    // five seconds a QTRY macro waits by default.
    QVERIFY(link()->setCalData(mMain->calibration()));
    link()->setPollPeriods(0, 2);
    link()->start();
}

void TestBattery::filter_data()
{
    // Both lists run in step, one expected value per reading. In the second row the 50 at the
    // fifth place is followed by a 60, which breaks the run; counting begins again at the seventh
    // place, so 50 is first reported at the tenth, the fourth 50 in a row.
    QTest::addColumn<QVector<int>>("readings");
    QTest::addColumn<QVector<int>>("reported");
    // -1: nothing reported in that cycle.
    QTest::newRow("steady from the start") << QVector<int> { 60, 60, 60, 60, 60 }
                                           << QVector<int> { -1, -1, -1, 60, 60 };
    QTest::newRow("a change needs four readings") << QVector<int> { 60, 60, 60, 60, 50, 60, 50, 50, 50, 50 }
                                                  << QVector<int> { -1, -1, -1, 60, 60, 60, 60, 60, 60, 50 };
    QTest::newRow("a single odd reading never counts") << QVector<int> { 75, 75, 75, 75, 50, 75, 75 }
                                                       << QVector<int> { -1, -1, -1, 75, 75, 75, 75 };
}

void TestBattery::filter()
{
    QFETCH(QVector<int>, readings);
    QFETCH(QVector<int>, reported);
    // The filter is tested on its own, without the link. Its last value is noted after every
    // add(), so a reading accepted one step too early or too late makes the lists differ.
    ATMEL_CTRL::tReadingFilter f;
    QVector<int> out;
    for (int r : readings) {
        f.add(r);
        out.append(f.last);
    }
    QCOMPARE(out, reported);
}

void TestBattery::percentages_data()
{
    QTest::addColumn<int>("external");
    QTest::addColumn<int>("internal");
    QTest::addColumn<int>("pct");
    QTest::addColumn<int>("shutdown");
    // 18 V pack 900 850 800 760 730 700, 12 V pack 600 570 540 510 490 470,
    // threshold 100: the 18 V pack from 650, the 12 V pack from 285.
    QTest::newRow("18V above full") << 950 << 1000 << 100 << 0;
    QTest::newRow("18V full") << 900 << 1000 << 100 << 0;
    // The percentage moves in steps and is not interpolated: a reading gets the highest level it
    // has reached. 820 lies between 800 (50 percent) and 850 (75 percent) and gives 50, while 729
    // misses 730 (10 percent) by one count and gives 0.
    QTest::newRow("18V between 50 and 75") << 820 << 1000 << 50 << 0;
    QTest::newRow("18V at 10") << 730 << 1000 << 10 << 0;
    QTest::newRow("18V just below 10") << 729 << 1000 << 0 << 0;
    // An empty pack expects no request in this table, although shutdownEveryCycle() sees reason 13
    // for the same 690. That request comes with the polling, not from a bare call of
    // readBatteryPercentage().
    QTest::newRow("18V below empty") << 690 << 1000 << 0 << 0;
    QTest::newRow("18V boundary") << 650 << 1000 << 0 << 0;
    // One count decides which table applies: 650 is an empty 18 V pack, but 649 is judged as a 12
    // V pack and, being above 600, counts as full.
    QTest::newRow("12V below 18V boundary") << 649 << 1000 << 100 << 0;
    QTest::newRow("12V at 25") << 515 << 1000 << 25 << 0;
    QTest::newRow("12V empty") << 470 << 1000 << 0 << 0;
    QTest::newRow("12V below empty") << 460 << 1000 << 0 << 0;
    QTest::newRow("12V boundary") << 285 << 1000 << 0 << 0;
    // Three ranges meet here: from 285 up there is a 12 V pack, from 101 to 284 the result is -1
    // for no pack, and at 100 or below the unit runs on its internal battery, normally shown as
    // -2.
    QTest::newRow("no pack, above threshold") << 284 << 1000 << -1 << 0;
    QTest::newRow("internal at threshold") << 100 << 1000 << -2 << 0;
    QTest::newRow("internal low") << 80 << 700 << -2 << 14;
    QTest::newRow("internal last shutdown reading") << 80 << 794 << -2 << 14;
    QTest::newRow("internal above shutdown") << 80 << 795 << -2 << 0;
    QTest::newRow("internal nearly empty") << 80 << 58 << -2 << 14;
    // At 57 the result changes from -2 to 0 while the shutdown request stays the same as at 58. A
    // reading of 0 in the next row is treated differently: it gives -2 and asks for no shutdown.
    QTest::newRow("internal empty") << 80 << 57 << 0 << 14;
    QTest::newRow("internal reads 0") << 80 << 0 << -2 << 0;
    QTest::newRow("external reads 0") << 0 << 1000 << -2 << 0;
}

// The link is not started here, so the reading is taken in the test's own thread and the spy can
// be checked as soon as the call returns. A result of 0 does not tell the source, since an empty
// pack gives it too; the closing condition therefore also looks at the external reading to catch
// the empty internal battery.
void TestBattery::percentages()
{
    QFETCH(int, external);
    QFETCH(int, internal);
    QFETCH(int, pct);
    QFETCH(int, shutdown);
    QVERIFY(link()->setCalData(mMain->calibration()));
    // Both expected values lie midway between neighbouring levels: (700 + 600) / 2 = 650 between
    // the empty 18 V and the full 12 V pack, and (470 + 100) / 2 = 285 between the empty 12 V pack
    // and the threshold.
    QCOMPARE(link()->boundary18V(), 650);
    QCOMPARE(link()->boundary12V(), 285);
    QVERIFY(SimBoard::setExtBattery(external));
    QVERIFY(SimBoard::setIntBattery(internal));
    QSignalSpy shutdowns(link(), &atmelController::startShutdownProcess);

    QCOMPARE(link()->readBatteryPercentage(), pct);
    // An external reading of 0 is expected back as 1; other readings come back unchanged.
    QCOMPARE(link()->batteryADC(), external == 0 ? 1 : external);
    QCOMPARE(shutdowns.count(), shutdown ? 1 : 0);
    if (shutdown) {
        QCOMPARE(shutdowns.at(0).at(0).toInt(), 3000);
        QCOMPARE(shutdowns.at(0).at(1).value<DK_TYPES::eAppStatus>(), DK_TYPES::eAppStatus(shutdown));
    }
    // On the internal battery the pulse line goes high.
    if (pct == -2 || (external <= 100 && pct == 0))
        QTRY_COMPARE(mSim->readFile(QStringLiteral("/sys/class/gpio/gpio265/value")), QByteArray("1"));
}

void TestBattery::shutdownEveryCycle_data()
{
    QTest::addColumn<int>("external");
    QTest::addColumn<int>("internal");
    QTest::addColumn<int>("temperature");
    QTest::addColumn<int>("reason");
    QTest::newRow("empty pack") << 690 << 1000 << 512 << 13;
    QTest::newRow("empty internal battery") << 80 << 700 << 512 << 14;
    // A lower reading means a hotter battery: 84 asks for the shutdown and 85 does not. By that
    // rule 0 would be the hottest of all, so the last row makes sure that it is not taken as a
    // temperature.
    QTest::newRow("hot battery") << 920 << 1000 << 84 << 15;
    QTest::newRow("warm battery") << 920 << 1000 << 85 << 0;
    QTest::newRow("no temperature reading") << 920 << 1000 << 0 << 0;
}

// The poll loop asks for the shutdown again in every cycle while the cause
// stays, always with its own reason.
void TestBattery::shutdownEveryCycle()
{
    QFETCH(int, external);
    QFETCH(int, internal);
    QFETCH(int, temperature);
    QFETCH(int, reason);
    QVERIFY(SimBoard::setExtBattery(external));
    QVERIFY(SimBoard::setIntBattery(internal));
    QVERIFY(SimBoard::setBattTemp(temperature));
    Recorder rec(link());
    startLink();

    QTRY_VERIFY(rec.battery.size() >= 4);
    const int seen = rec.battery.size();
    // Twenty more reports give a repeated request time to show up, and for reason 0 they make the
    // empty list meaningful. The later limit of 10 requests stays well below the 24 or more
    // reports, so the test proves repetition without demanding one request per report.
    QTRY_VERIFY(rec.battery.size() >= seen + 20);
    if (reason == 0) {
        QVERIFY(rec.shutdowns.isEmpty());
        return;
    }
    QVERIFY2(rec.shutdowns.size() >= 10, qPrintable(QString::number(rec.shutdowns.size())));
    for (const auto &request : qAsConst(rec.shutdowns))
        QCOMPARE(request, qMakePair(3000, reason));
}

void TestBattery::failedReadsChangeNothing_data()
{
    QTest::addColumn<int>("failures");
    // An access gives up after three failed attempts, as retries() in tst_i2cbus.cpp shows. The
    // counts here lie below, at and far beyond that number.
    QTest::newRow("one read") << 1;
    QTest::newRow("two reads") << 2;
    QTest::newRow("three reads") << 3;
    QTest::newRow("a whole cycle and more") << 13;
}

// A failed register read is no reading: the reports stay as they were.
void TestBattery::failedReadsChangeNothing()
{
    QFETCH(int, failures);
    QVERIFY(SimBoard::setExtBattery(920));
    Recorder rec(link());
    startLink();
    QTRY_VERIFY(rec.battery.size() >= 2);
    QTRY_VERIFY(rec.versions.size() >= 2);

    QVERIFY(SimBoard::failAccesses(SimBoard::BTN_BUS, SimBoard::BTN_ADDR, failures));
    // The error file disappears once the injected failures are used up. Only reports counted after
    // that show that the link has recovered.
    QTRY_VERIFY(!QFile::exists(SimI2CBus::devicePath(SimBoard::BTN_BUS, SimBoard::BTN_ADDR) + "/error"));
    const int seen = rec.battery.size();
    QTRY_VERIFY(rec.battery.size() >= seen + 8);
    // Stopping first keeps firmwareVersion() from moving on between the check of the last recorded
    // version and the check of the link's own value.
    link()->stop();

    for (const auto &report : qAsConst(rec.battery))
        QCOMPARE(report, qMakePair(920, 100));
    // A failed version read is reported as 0 until the next good one.
    for (int version : qAsConst(rec.versions))
        QVERIFY(version == 16 || version == 0);
    QCOMPARE(rec.versions.last(), 16);
    QCOMPARE(link()->firmwareVersion(), 16);
}

// While the temperature cannot be read, the battery is still measured and
// reported, and its empty-pack shutdown still comes.
void TestBattery::failingTemperatureKeepsBatteryReports()
{
    QVERIFY(SimBoard::setExtBattery(690));
    // A negative number in the register file makes its reads fail, here for as long as the test
    // runs. The link is expected to show this as a batteryTempADC() of -1.
    QVERIFY(SimBoard::writeText(SimI2CBus::registerPath(SimBoard::BTN_BUS, SimBoard::BTN_ADDR, 8), "-5"));
    Recorder rec(link());
    startLink();
    QTRY_VERIFY(rec.battery.size() >= 6);
    QTRY_VERIFY(rec.shutdowns.size() >= 2);
    link()->stop();
    QCOMPARE(rec.battery.first(), qMakePair(690, 0));
    for (const auto &request : qAsConst(rec.shutdowns))
        QCOMPARE(request, qMakePair(3000, 13));
    QCOMPARE(link()->batteryTempADC(), -1);
}

void TestBattery::failedVersionReadReportsZero()
{
    QVERIFY(SimBoard::setExtBattery(920));
    // The text is a sequence of readings: two good ones of 16, then a failure that stays in force
    // for the reads that follow.
    QVERIFY(SimBoard::writeText(SimI2CBus::registerPath(SimBoard::BTN_BUS, SimBoard::BTN_ADDR, 2), "16 16 -5"));
    Recorder rec(link());
    startLink();
    // The product's own report, the first reading, then the failed ones.
    QTRY_COMPARE(rec.versions, (QVector<int> { 16, 16, 0 }));
    // More cycles with failing reads pass before the list is compared again, which shows that an
    // unchanged 0 is reported once and not in every cycle.
    QTRY_VERIFY(rec.battery.size() >= 8);
    link()->stop();
    QCOMPARE(rec.versions, (QVector<int> { 16, 16, 0 }));
    QCOMPARE(link()->firmwareVersion(), 0);
}

void TestBattery::flashLeavesMainThreadFree()
{
    bool ran = false;
    link()->ledFlash(ATMEL_CTRL::Red, 7);
    link()->ledFlash(ATMEL_CTRL::Blue, 1);
    // The timer alone would prove little, because it would also fire after a blocking ledFlash().
    // That isFlashing() still holds once the timer has run shows that the calls returned before
    // the flashing was over.
    QTimer::singleShot(0, this, [&ran] { ran = true; });
    QTRY_VERIFY(ran);
    QVERIFY(link()->isFlashing());
}

// A main thread held by a long command (an update's script) takes one
// report when it is free again, with the latest reading, not one for every
// cycle it missed.
void TestBattery::heldMainThreadGetsOneReport()
{
    QVERIFY(SimBoard::setExtBattery(920));
    Recorder rec(link());
    startLink();
    QTRY_VERIFY(rec.battery.size() >= 2);
    QVERIFY(SimBoard::setExtBattery(820));
    // The loop polls every 2 ms: a few hundred cycles pass meanwhile, the
    // new reading among them.
    QThread::msleep(600);
    // msleep() runs no event loop, so nothing has been recorded since the new reading was set. The
    // difference after processEvents() is exactly what was delivered in one go.
    const int before = rec.battery.size();
    QCoreApplication::processEvents();
    const int burst = rec.battery.size() - before;
    // Two are allowed because the polling goes on: while the waiting report is being delivered,
    // another cycle can add the next one.
    QVERIFY2(burst >= 1 && burst <= 2, qPrintable(QString::number(burst)));
    QCOMPARE(rec.battery.last(), qMakePair(820, 50));
    // And reports go on as before.
    QTRY_VERIFY(rec.battery.size() >= before + burst + 10);
    link()->stop();
}

void TestBattery::incompleteCalibration()
{
    QJsonDocument doc = QJsonDocument::fromJson(mSim->readFile(QStringLiteral("/mnt/app/bin/valdSettings.json")));
    QJsonObject root = doc.object();
    QJsonObject hmi = root.value(QStringLiteral("hmi")).toObject();
    // Five levels instead of six: the lowest, 470, is missing. QJsonObject has value semantics, so
    // the changed copy must be inserted into root again to have an effect.
    hmi.insert(QStringLiteral("metabo12V"), QJsonArray { 600, 570, 540, 510, 490 });
    root.insert(QStringLiteral("hmi"), hmi);
    QVERIFY(mSim->writeFile(QStringLiteral("/mnt/app/bin/short.json"), QJsonDocument(root).toJson()));
    delete mMain;
    CmdOptions::setConfigFile("/mnt/app/bin/short.json");
    mMain = new DravikMain;
    // The expected message must be announced before the call that logs it, and the test fails if
    // it does not come.
    QTest::ignoreMessage(QtCriticalMsg, "couldn't get the cal data");
    QVERIFY(!link()->setCalData(mMain->calibration()));
    // The 18 V table in this file is complete, yet its boundary stays 0: a calibration with one
    // short table is refused as a whole.
    QCOMPARE(link()->boundary18V(), 0);
}

// The shorter forms reach whoever listens to the full signal, by name too.
void TestBattery::shortSignalFormsCarryTheirDefaults()
{
    // Attached by signature text to the two-argument signals, while the emits below leave
    // arguments out. The missing ones must arrive filled in: 500 gets the generic reason, an empty
    // call also gets -1 as its time, and zoom action 3 gets the level 1.0.
    QSignalSpy shutdowns(link(), SIGNAL(startShutdownProcess(int,DK_TYPES::eAppStatus)));
    QSignalSpy zooms(link(), SIGNAL(zoomAction(int,double)));
    emit link()->startShutdownProcess(500);
    emit link()->startShutdownProcess();
    emit link()->zoomAction(3);
    QCOMPARE(shutdowns.count(), 2);
    QCOMPARE(shutdowns.at(0).at(0).toInt(), 500);
    QCOMPARE(shutdowns.at(0).at(1).value<DK_TYPES::eAppStatus>(), DK_TYPES::APP_STATUS_GENERIC_SHUTDOWN);
    QCOMPARE(shutdowns.at(1).at(0).toInt(), -1);
    QCOMPARE(shutdowns.at(1).at(1).value<DK_TYPES::eAppStatus>(), DK_TYPES::APP_STATUS_GENERIC_SHUTDOWN);
    QCOMPARE(zooms.count(), 1);
    QCOMPARE(zooms.first(), (QVariantList { 3, 1.0 }));
    // Connections made with SIGNAL() text find a signal only by its exact signature, so the
    // one-argument forms must be listed in the meta object too.
    QVERIFY(link()->metaObject()->indexOfSignal("startShutdownProcess(int)") >= 0);
    QVERIFY(link()->metaObject()->indexOfSignal("zoomAction(int)") >= 0);
}

QTEST_GUILESS_MAIN(TestBattery)
#include "tst_battery.moc"
