/*
 * Tests the way from accelerometer registers to reported tilt, and the search for the chip that is
 * fitted. The two chip drivers return each axis as a word that holds a sample or an error,
 * AverageAngle turns averaged samples into whole degrees, and UIUController polls on a thread of
 * its own and signals angles and errors. UIUFinder probes the bus and reports a sensor type once
 * its answer has been steady. The chips are directories on a simulated bus, so a test can tilt,
 * break or remove one while the loop runs. The chip has to be created before the controller that
 * is to find it.
 */
#include "AverageAngle.h"
#include "HardwareThread.h"
#include "MemsicMC3635.h"
#include "NXPMMA8652.h"
#include "SimAccelerometer.h"
#include "SimI2CBus.h"
#include "TestSim.h"
#include "ThreadSpy.h"
#include "UIUController.h"
#include "UIUFinder.h"

#include <QtTest>

#include <functional>
#include <memory>

namespace {

constexpr int BUS = 1;

// A controller polling on its own thread, as the camera side runs it.
class ControllerRun
{
public:
    // Members are built in the order of their declaration, so controller has to stay declared
    // ahead of the three spies that connect to it.
    explicit ControllerRun(VALD_UIU::eSENSOR_TYPE type)
        : controller(new UIUController)
        , roll(controller, &UIUController::updateRollAngle)
        , pitch(controller, &UIUController::updatePitchAngle)
        , errors(controller, &UIUController::updateI2CError)
    {
        // init runs here, before the move to the thread, so its result can be asked for as soon as
        // the constructor returns.
        controller->init(type, BUS, 1);
        controller->moveToThread(&thread);
        // wakeUpsOf finds the thread by this name. It is set before the start, and Linux keeps
        // only 15 characters of a thread name, so it has to stay short.
        thread.setObjectName(QStringLiteral("tiltLoop"));
        QObject::connect(&thread, &QThread::started, controller, &UIUController::initProcessLoop,
                         Qt::QueuedConnection);
        thread.start();
    }
    // The loop works on the controller, so the thread is stopped first. The spies are destroyed
    // after this body, when nothing can signal any more.
    ~ControllerRun()
    {
        HARDWARE_THREAD::stopAndWait(&thread);
        delete controller;
    }
    // 0.0 also stands for no report yet. An angle is reported when it changes, so a pitch that
    // stays 0 may bring no report, and tests that expect 0 rely on this value.
    double lastRoll() const { return roll.isEmpty() ? 0.0 : roll.last().at(0).toDouble(); }
    double lastPitch() const { return pitch.isEmpty() ? 0.0 : pitch.last().at(0).toDouble(); }

    UIUController *controller;
    QThread thread;
    ThreadSpy roll;
    ThreadSpy pitch;
    ThreadSpy errors;
};

// An empty bus: the simulated unit carries an NXP chip on it.
void emptyBus()
{
    QDir(SimI2CBus::busPath(BUS)).removeRecursively();
    // The bus directory itself comes back, so the bus is there and only its chips are missing.
    QDir().mkpath(SimI2CBus::busPath(BUS));
}

// The voluntary context switches of this process's thread named NAME; -1
// when there is none.
long wakeUpsOf(const QString &name)
{
    // Linux lists each thread of the process as a directory here, with its name in comm and its
    // counters in status.
    const QStringList tasks = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &task : tasks) {
        const QString dir = QStringLiteral("/proc/self/task/") + task;
        QFile comm(dir + QStringLiteral("/comm"));
        // The name ends in a newline, hence the trim. A thread that ended after the listing cannot
        // be opened and is passed over.
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != name.toLatin1())
            continue;
        QFile status(dir + QStringLiteral("/status"));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        // Matching from the start of the line keeps out "nonvoluntary_ctxt_switches:", which
        // contains the same words.
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("voluntary_ctxt_switches:"))
                return line.mid(line.indexOf(':') + 1).trimmed().toLong();
    }
    return -1;
}

SimAccelerometer::eCHIP chipOf(VALD_UIU::eSENSOR_TYPE type)
{
    return type == VALD_UIU::SENSOR_NXP_MMA8652 ? SimAccelerometer::NXP_MMA8652 : SimAccelerometer::MEMSIC_MC3635;
}

}

class TestTilt : public QObject
{
    Q_OBJECT
private slots:
    void averagedAngles_data();
    void averagedAngles();
    void axisWords_data();
    void axisWords();
    void nxpHandsOutBurstOnce();
    void memsicStartSequence();
    void missingChipDoesNotStart_data();
    void missingChipDoesNotStart();
    void tiltGivesRollAndPitch_data();
    void tiltGivesRollAndPitch();
    void constantRollReportedOnce();
    void readErrors();
    void stoppedLoopSleeps();
    void finderChoosesSensor_data();
    void finderChoosesSensor();
    void finderNeedsSteadyAnswer();
};

void TestTilt::averagedAngles_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("z");
    QTest::addColumn<int>("roll");
    QTest::addColumn<int>("pitch");
    QTest::newRow("level") << 0 << 0 << 1000 << 0 << 0;
    QTest::newRow("roll 90") << 0 << 1000 << 0 << 90 << 0;
    QTest::newRow("roll 270") << 0 << -1000 << 0 << 270 << 0;
    QTest::newRow("upside down") << 0 << 0 << -1000 << 180 << 0;
    // The pitch has the opposite sign of X: 500 against 866 is an angle of 30 degrees, reported as
    // -30.
    QTest::newRow("pitch -30") << 500 << 0 << 866 << 0 << -30;
    QTest::newRow("pitch 30") << -500 << 0 << 866 << 0 << 30;
    // With all axes at 0 there is no direction to compute; both angles have to come out as 0.
    QTest::newRow("nothing measured") << 0 << 0 << 0 << 0 << 0;
    // Two squares of 32768 already add up to 2147483648, one more than a 32-bit int holds. Y and Z
    // equally negative give -135 degrees, which is 225. X against the length of Y and Z, 32768 to
    // about 46341, gives 35.26, cut to 35.
    QTest::newRow("full scale does not overflow") << -32768 << -32768 << -32768 << 225 << 35;
}

void TestTilt::averagedAngles()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, z);
    AverageAngle avg;
    // Fills the whole window with one value, so the average has to equal the sample exactly.
    for (int i = 0; i < AverageAngle::WINDOW; ++i) {
        avg.addXSample(static_cast<short>(x));
        avg.addYSample(static_cast<short>(y));
        avg.addZSample(static_cast<short>(z));
    }
    QCOMPARE(avg.getAverageSensors(), (std::vector<int>{ x, y, z }));
    QTEST(avg.getAvgRollAngle(), "roll");
    QTEST(avg.getAvgPitchAngle(), "pitch");
}

void TestTilt::axisWords_data()
{
    QTest::addColumn<int>("chip");
    QTest::addColumn<QList<int>>("registers");   // X: NXP one byte, MEMSIC low then high
    QTest::addColumn<int>("sample");
    QTest::newRow("nxp -128") << int(SimAccelerometer::NXP_MMA8652) << QList<int>{ 0x80 } << -128;
    QTest::newRow("nxp 127") << int(SimAccelerometer::NXP_MMA8652) << QList<int>{ 0x7f } << 127;
    QTest::newRow("nxp -1") << int(SimAccelerometer::NXP_MMA8652) << QList<int>{ 0xff } << -1;
    // The low byte comes first: 0x00 and 0x80 make 0x8000, which is -32768 as a signed 16-bit
    // value. In the same way 0x02 and 0x01 make 2 + 256 = 258.
    QTest::newRow("memsic -32768") << int(SimAccelerometer::MEMSIC_MC3635) << QList<int>{ 0x00, 0x80 } << -32768;
    QTest::newRow("memsic -1") << int(SimAccelerometer::MEMSIC_MC3635) << QList<int>{ 0xff, 0xff } << -1;
    QTest::newRow("memsic 258") << int(SimAccelerometer::MEMSIC_MC3635) << QList<int>{ 0x02, 0x01 } << 258;
}

void TestTilt::axisWords()
{
    QFETCH(int, chip);
    QFETCH(QList<int>, registers);
    QFETCH(int, sample);
    TestSim sim;
    // The enum value is also the chip's bus address, which is why chip is passed as the address
    // below.
    const auto c = static_cast<SimAccelerometer::eCHIP>(chip);
    QVERIFY(SimAccelerometer::create(BUS, c));
    std::unique_ptr<UIUSensorBase> sensor;
    if (c == SimAccelerometer::NXP_MMA8652) {
        SimI2CBus::writeByte(BUS, chip, 0x01, registers.at(0));
        sensor.reset(new NXPMMA8652(BUS, chip));
    } else {
        SimI2CBus::writeByte(BUS, chip, 0x04, registers.at(0));
        SimI2CBus::writeByte(BUS, chip, 0x05, registers.at(1));
        sensor.reset(new MemsicMC3635(BUS, chip));
    }
    // Sample and error are taken from the word separately, so a sample of -1 is not mistaken for a
    // failed read.
    const int word = sensor->getXSensor();
    QCOMPARE(UIUSensorBase::errorOf(word), 0);
    QCOMPARE(UIUSensorBase::sampleOf(word), sample);

    // A failed read: the low half holds the code, the high half nothing.
    sim.writeFile(SimI2CBus::devicePath(BUS, chip).mid(sim.root().size()) + QStringLiteral("/error"), "-5");
    const int failed = sensor->getXSensor();
    // -5 in 16 bits is 65536 - 5 = 65531, or 0xfffb. The upper half must stay 0, so the sign of
    // the code must not spread into it.
    QCOMPARE(failed & 0xffff, 0xfffb);
    QCOMPARE(failed >> 16, 0);
    QCOMPARE(UIUSensorBase::errorOf(failed), -5);
}

void TestTilt::nxpHandsOutBurstOnce()
{
    TestSim sim;
    QVERIFY(SimAccelerometer::create(BUS, SimAccelerometer::NXP_MMA8652));
    SimAccelerometer::setAxes(BUS, SimAccelerometer::NXP_MMA8652, 1, 2, 3);
    NXPMMA8652 nxp(BUS, 0x1d);
    QCOMPARE(UIUSensorBase::sampleOf(nxp.getXSensor()), 1);
    // The chip changes between the reads: if Y and Z were fetched now, they would give 5 and 6 and
    // no longer belong to the X already handed out.
    SimAccelerometer::setAxes(BUS, SimAccelerometer::NXP_MMA8652, 4, 5, 6);
    // Y and Z come from the burst of the X read, once each.
    QCOMPARE(UIUSensorBase::sampleOf(nxp.getYSensor()), 2);
    QCOMPARE(UIUSensorBase::sampleOf(nxp.getZSensor()), 3);
    // The kept Y has been used up, so this call reads the chip again and gets the new value.
    QCOMPARE(UIUSensorBase::sampleOf(nxp.getYSensor()), 5);
    QCOMPARE(UIUSensorBase::sampleOf(nxp.getZSensor()), 6);
}

void TestTilt::memsicStartSequence()
{
    TestSim sim;
    QVERIFY(SimAccelerometer::create(BUS, SimAccelerometer::MEMSIC_MC3635));
    MemsicMC3635 memsic(BUS, 0x4c);
    QVERIFY(memsic.initDevice());
    // Pairs of register and value. Only what the registers hold at the end is compared, so the
    // order of the writes is not checked here.
    const QList<QPair<int, int>> expected{ { 0x10, 0x02 }, { 0x24, 0x02 }, { 0x0d, 0x40 }, { 0x20, 0x01 },
                                           { 0x21, 0x80 }, { 0x22, 0x00 }, { 0x28, 0x00 }, { 0x1a, 0x00 },
                                           { 0x15, 0x04 } };
    for (const auto &reg : expected)
        QCOMPARE(SimI2CBus::readByte(BUS, 0x4c, reg.first), reg.second);
}

void TestTilt::missingChipDoesNotStart_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("nxp") << int(VALD_UIU::SENSOR_NXP_MMA8652);
    QTest::newRow("memsic") << int(VALD_UIU::SENSOR_MEMSIC_MC3635);
}

void TestTilt::missingChipDoesNotStart()
{
    QFETCH(int, type);
    TestSim sim;
    emptyBus();
    UIUController controller;
    const int address = controller.init(VALD_UIU::eSENSOR_TYPE(type), BUS, 1);
    // init returns the address belonging to the sensor type even when no chip answers, so the
    // address alone does not tell whether one is there.
    QCOMPARE(address, type == VALD_UIU::SENSOR_NXP_MMA8652 ? 0x1d : 0x4c);
    QVERIFY(!controller.getIsUIUControllerOk());
    // Set after init has run, so the warning has to come from start(), which asks the chip for its
    // identity.
    if (type == VALD_UIU::SENSOR_NXP_MMA8652)
        QTest::ignoreMessage(QtWarningMsg, "device is not the correct one. Expected  74 got -6");
    QVERIFY(!controller.start());
    QVERIFY(!controller.isRunning());
}

void TestTilt::tiltGivesRollAndPitch_data()
{
    QTest::addColumn<int>("type");
    // rollIn and pitchIn are the tilt given to the simulated chip, roll and pitch the whole
    // degrees expected back. For a roll of 300 the chip's grid gives -59.998, which is cut to -59,
    // and -59 + 360 = 301.
    QTest::addColumn<double>("rollIn");
    QTest::addColumn<double>("pitchIn");
    QTest::addColumn<int>("roll");
    QTest::addColumn<int>("pitch");
    const int nxp = VALD_UIU::SENSOR_NXP_MMA8652;
    const int memsic = VALD_UIU::SENSOR_MEMSIC_MC3635;
    QTest::newRow("nxp roll 90") << nxp << 90.0 << 0.0 << 90 << 0;
    QTest::newRow("nxp roll 180") << nxp << 180.0 << 0.0 << 180 << 0;
    QTest::newRow("nxp roll 270") << nxp << 270.0 << 0.0 << 270 << 0;
    QTest::newRow("nxp roll 45") << nxp << 45.0 << 0.0 << 45 << 0;
    QTest::newRow("nxp pitch -30") << nxp << 0.0 << -30.0 << 0 << -30;
    QTest::newRow("nxp pitch 60, roll 90") << nxp << 90.0 << 60.0 << 90 << 60;
    QTest::newRow("memsic roll 90") << memsic << 90.0 << 0.0 << 90 << 0;
    QTest::newRow("memsic roll 30") << memsic << 30.0 << 0.0 << 30 << 0;
    // Truncated toward zero: 300 is -59.998 degrees on the chip's grid.
    QTest::newRow("memsic roll 300") << memsic << 300.0 << 0.0 << 301 << 0;
    QTest::newRow("memsic roll 180, pitch 45") << memsic << 180.0 << 45.0 << 180 << 45;
    QTest::newRow("memsic pitch -75") << memsic << 0.0 << -75.0 << 0 << -75;
}

void TestTilt::tiltGivesRollAndPitch()
{
    QFETCH(int, type);
    QFETCH(double, rollIn);
    QFETCH(double, pitchIn);
    QFETCH(int, roll);
    QFETCH(int, pitch);
    TestSim sim;
    const auto sensor = VALD_UIU::eSENSOR_TYPE(type);
    QVERIFY(SimAccelerometer::create(BUS, chipOf(sensor)));
    QVERIFY(SimAccelerometer::setTilt(BUS, chipOf(sensor), rollIn, pitchIn));

    ControllerRun run(sensor);
    QVERIFY(run.controller->getIsUIUControllerOk());
    QVERIFY(run.controller->start());
    // Waits because the angles come from the other thread, and the first ones may be averages over
    // a window that is not yet full.
    QTRY_COMPARE(run.lastRoll(), double(roll));
    QTRY_COMPARE(run.lastPitch(), double(pitch));
    QVERIFY(run.errors.isEmpty());
}

void TestTilt::constantRollReportedOnce()
{
    TestSim sim;
    QVERIFY(SimAccelerometer::create(BUS, SimAccelerometer::MEMSIC_MC3635));
    // Y 1000 against Z 0 after the mounting signs: every partial average reads 90.
    QVERIFY(SimAccelerometer::setAxes(BUS, SimAccelerometer::MEMSIC_MC3635, 0, -1000, 0));
    ControllerRun run(VALD_UIU::SENSOR_MEMSIC_MC3635);
    QVERIFY(run.controller->start());
    QTRY_VERIFY(!run.roll.isEmpty());
    // Pitch is computed after the roll of a cycle; once it has come, several cycles have run.
    QVERIFY(SimAccelerometer::setAxes(BUS, SimAccelerometer::MEMSIC_MC3635, 500, -1000, 0));
    // Only X was changed, and roll comes from Y and Z, so the pitch moves while the roll stays at
    // 90 and must not be reported a second time.
    QTRY_VERIFY(!run.pitch.isEmpty());
    QCOMPARE(run.roll.count(), 1);
    QCOMPARE(run.roll.at(0).at(0).toDouble(), 90.0);
}

void TestTilt::readErrors()
{
    TestSim sim;
    QVERIFY(SimAccelerometer::create(BUS, SimAccelerometer::MEMSIC_MC3635));
    QVERIFY(SimAccelerometer::setTilt(BUS, SimAccelerometer::MEMSIC_MC3635, 90.0, 0.0));
    ControllerRun run(VALD_UIU::SENSOR_MEMSIC_MC3635);
    QVERIFY(run.controller->start());
    QTRY_COMPARE(run.lastRoll(), 90.0);

    // A failing chip: every cycle reports its error, and no angle moves.
    const QString dev = SimI2CBus::devicePath(BUS, 0x4c).mid(sim.root().size());
    sim.writeFile(dev + QStringLiteral("/error"), "-5");
    // Three errors show that the loop goes on polling after a failed read.
    QTRY_VERIFY(run.errors.count() >= 3);
    const int rolls = run.roll.count();
    for (const QVariantList &e : run.errors.records())
        QCOMPARE(e.at(0).toInt(), -5);

    // Back again: the angles follow the new tilt; the poll never stopped.
    QFile::remove(sim.path(dev + QStringLiteral("/error")));
    QVERIFY(SimAccelerometer::setTilt(BUS, SimAccelerometer::MEMSIC_MC3635, 180.0, 0.0));
    QTRY_COMPARE(run.lastRoll(), 180.0);
    QVERIFY(run.roll.count() > rolls);

    // Stopped, it idles: a new tilt gives no new angle.
    run.controller->stop();
    // Gives a cycle that was under way at the stop time to finish, so that its report is not
    // counted as a new one below.
    QTest::qWait(20);
    const int settled = run.roll.count();
    QVERIFY(SimAccelerometer::setTilt(BUS, SimAccelerometer::MEMSIC_MC3635, 90.0, 0.0));
    QTest::qWait(50);
    QCOMPARE(run.roll.count(), settled);
}

// Stopped (before its first start and after a stop), the loop does not wake
// every interval: at 1 ms it would wake hundreds of times in the window. A
// start wakes it at once.
void TestTilt::stoppedLoopSleeps()
{
    TestSim sim;
    QVERIFY(SimAccelerometer::create(BUS, SimAccelerometer::MEMSIC_MC3635));
    QVERIFY(SimAccelerometer::setTilt(BUS, SimAccelerometer::MEMSIC_MC3635, 90.0, 0.0));
    ControllerRun run(VALD_UIU::SENSOR_MEMSIC_MC3635);
    // The name appears only once the thread is running; until then the function returns -1.
    QTRY_VERIFY(wakeUpsOf(QStringLiteral("tiltLoop")) >= 0);
    // The first round covers the loop before its first start, the second the loop after a stop.
    for (int round = 0; round < 2; ++round) {
        // The loop settles into its sleep first (a stop ends the cycle under way).
        QTest::qWait(50);
        const long before = wakeUpsOf(QStringLiteral("tiltLoop"));
        QTest::qWait(300);
        // Two wake-ups are allowed as slack, far below what polling at the interval would cause in
        // 300 ms.
        QVERIFY2(wakeUpsOf(QStringLiteral("tiltLoop")) - before <= 2,
                 qPrintable(QStringLiteral("woke %1 times").arg(wakeUpsOf(QStringLiteral("tiltLoop")) - before)));
        const int rolls = run.roll.count();
        // The tilt has to differ from the last reported one, or the start would bring no roll
        // report: 180 in the first round, back to 90 in the second.
        QVERIFY(SimAccelerometer::setTilt(BUS, SimAccelerometer::MEMSIC_MC3635, round ? 90.0 : 180.0, 0.0));
        QVERIFY(run.controller->start());
        QTRY_VERIFY(run.roll.count() > rolls);
        run.controller->stop();
    }
}

void TestTilt::finderChoosesSensor_data()
{
    QTest::addColumn<bool>("nxp");
    QTest::addColumn<bool>("memsic");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("probes");
    // An answer has to hold for five probes. The finder begins with "none", so an empty bus is
    // reported at the fifth, while a chip first changes the answer and takes one probe more.
    QTest::newRow("none") << false << false << int(VALD_UIU::SENSOR_NONE) << 5;
    QTest::newRow("nxp") << true << false << int(VALD_UIU::SENSOR_NXP_MMA8652) << 6;
    QTest::newRow("memsic") << false << true << int(VALD_UIU::SENSOR_MEMSIC_MC3635) << 6;
    QTest::newRow("both: nxp first") << true << true << int(VALD_UIU::SENSOR_NXP_MMA8652) << 6;
}

namespace {
// Returns the number of the probe that brought the first report, or 0 if none came within the
// limit. The spy has to be empty at the call, or the first probe would seem to have reported.
int probesUntilReport(UIUFinder &finder, QSignalSpy &spy, int limit, const std::function<void(int)> &before = {})
{
    for (int probe = 1; probe <= limit; ++probe) {
        if (before)
            before(probe);
        // The finder lives in the calling thread, so the slot runs at once and the spy can be read
        // right after it; no timer is involved.
        QMetaObject::invokeMethod(&finder, "onPollTimerExp");
        if (!spy.isEmpty())
            return probe;
    }
    return 0;
}
}

void TestTilt::finderChoosesSensor()
{
    QFETCH(bool, nxp);
    QFETCH(bool, memsic);
    QFETCH(int, type);
    QFETCH(int, probes);
    TestSim sim;
    emptyBus();
    if (nxp)
        SimAccelerometer::create(BUS, SimAccelerometer::NXP_MMA8652);
    if (memsic)
        SimAccelerometer::create(BUS, SimAccelerometer::MEMSIC_MC3635);

    UIUFinder finder(BUS);
    QSignalSpy spy(&finder, &UIUFinder::updateUIUType);
    QCOMPARE(probesUntilReport(finder, spy, 20), probes);
    // takeFirst also empties the spy for the second run of probes below.
    QCOMPARE(spy.takeFirst().at(0).value<VALD_UIU::eSENSOR_TYPE>(), VALD_UIU::eSENSOR_TYPE(type));
    // Started again with nothing changed, the kept answer comes at the fifth probe.
    finder.stop();
    QCOMPARE(probesUntilReport(finder, spy, 20), 5);
    QCOMPARE(spy.takeFirst().at(0).value<VALD_UIU::eSENSOR_TYPE>(), VALD_UIU::eSENSOR_TYPE(type));

    // On its own thread and timer, as the camera side runs it.
    UIUFinder *threaded = new UIUFinder(BUS);
    threaded->setProbeInterval(1);
    QThread thread;
    threaded->moveToThread(&thread);
    // init runs in the new thread before its event loop takes up the queued start, so the finder
    // is set up by the time it is started.
    connect(&thread, &QThread::started, threaded, &UIUFinder::init);
    ThreadSpy threadedSpy(threaded, &UIUFinder::updateUIUType);
    thread.start();
    QMetaObject::invokeMethod(threaded, &UIUFinder::start, Qt::QueuedConnection);
    QVERIFY(threadedSpy.wait());
    QCOMPARE(threadedSpy.at(0).at(0).value<VALD_UIU::eSENSOR_TYPE>(), VALD_UIU::eSENSOR_TYPE(type));
    // Blocks until stop has run in the finder's own thread, so probing has ended before the thread
    // is shut down and the finder deleted.
    QMetaObject::invokeMethod(threaded, &UIUFinder::stop, Qt::BlockingQueuedConnection);
    HARDWARE_THREAD::stopAndWait(&thread);
    delete threaded;
}

void TestTilt::finderNeedsSteadyAnswer()
{
    TestSim sim;
    emptyBus();
    UIUFinder finder(BUS);
    QSignalSpy spy(&finder, &UIUFinder::updateUIUType);
    // A sensor that answers only at every other probe is never reported.
    const auto flicker = [](int probe) {
        // Odd probes find the chip and even ones an empty bus, so no answer comes twice in a row
        // and the count never builds up.
        if (probe % 2)
            SimAccelerometer::create(BUS, SimAccelerometer::NXP_MMA8652);
        else
            QDir(SimI2CBus::devicePath(BUS, SimAccelerometer::NXP_MMA8652)).removeRecursively();
    };
    // 40 probes are far more than the six after which a steady chip is reported; 0 means that no
    // report came.
    QCOMPARE(probesUntilReport(finder, spy, 40, flicker), 0);
}

QTEST_GUILESS_MAIN(TestTilt)
#include "tst_tilt.moc"
