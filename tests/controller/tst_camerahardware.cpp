/*
 * Drives dravik's main object through simulated device files on one side and a D-Bus client on the
 * other, so that each test changes an input and waits for the report that comes back over the bus.
 * One DravikMain, simulator and client serve the whole run, and readings, settings and recorded
 * command calls carry over from test to test. The inputs are polled by dravik, so results are
 * awaited through signal spies or retried checks. Start-up must go bus, simulator, main object,
 * then client, and ends only when the first temperature has been read.
 */
#include <gst/gst.h>

#include "DataLogger.h"
#include "HMIHandler.h"
#include "ValdPipeline.h"
#include "atmelController.h"
#include "DravikMain.h"
#include "DevMonitor.h"
#include "ImagerHandler.h"
#include "MSDCMonitor.h"
#include "Persistence.h"
#include "ProjectMain.h"
#include "SimAccelerometer.h"
#include "TempSensorMonitor.h"
#include "TestBus.h"
#include "TestSim.h"
#include "UIUFinder.h"

#include <QSaveFile>
#include <QtDBus>
#include <QtTest>

#include <climits>
#include <memory>

namespace {

// Waits up to five seconds for a state change in progress to settle, so a test does not compare a
// pipeline that is still on its way to PAUSED or PLAYING.
GstState pipelineState(ValdPipelineBase *pipeline)
{
    GstState state = GST_STATE_VOID_PENDING;
    gst_element_get_state(pipeline->pipeline(), &state, nullptr, 5 * GST_SECOND);
    return state;
}

const char SERVICE[] = "com.valdrix.Dravik";
const char IFACE[] = "com.valdrix.Dravik";

// A client of dravik's service on a connection of its own, as the user
// interface is.
class Client : public QObject
{
    Q_OBJECT
public:
    // Opens a named connection to the given bus address instead of sharing one with dravik, so
    // calls and signals really travel over the bus. The signals are re-emitted as Qt signals
    // below, which lets QSignalSpy watch them.
    explicit Client(const QString &address)
        : mBus(QDBusConnection::connectToBus(address, QStringLiteral("client")))
    {
        // The parameter types in each SLOT string decide which D-Bus signature is matched:
        // (int,int) takes a signal carrying two 32-bit integers. They must change together with
        // the signal.
        listen("currentTemp", SLOT(onCurrentTemp(int,int)));
        listen("ledStatus", SLOT(onLedStatus(int)));
        listen("engineeringInfo", SLOT(onEngineeringInfo(QStringList)));
        listen("msdcStatus", SLOT(onMsdcStatus(bool)));
    }
    // Drops the name only; the connection itself closes when mBus, the last reference held here,
    // is destroyed.
    ~Client() override { QDBusConnection::disconnectFromBus(QStringLiteral("client")); }

    void call(const QString &method, const QVariantList &args = QVariantList())
    {
        QDBusMessage msg = QDBusMessage::createMethodCall(QString::fromLatin1(SERVICE), QStringLiteral("/"),
                                                          QString::fromLatin1(IFACE), method);
        msg.setArguments(args);
        // The pending reply is dropped, so an error reply goes unnoticed here. A test learns the
        // outcome from the signal that follows.
        mBus.asyncCall(msg);
    }

signals:
    void currentTemp(int temp, int status);
    void ledStatus(int lvl);
    void engineeringInfo(const QStringList &info);
    void msdcStatus(bool connected);

private slots:
    void onCurrentTemp(int temp, int status) { emit currentTemp(temp, status); }
    void onLedStatus(int lvl) { emit ledStatus(lvl); }
    void onEngineeringInfo(const QStringList &info) { emit engineeringInfo(info); }
    void onMsdcStatus(bool connected) { emit msdcStatus(connected); }

private:
    void listen(const char *name, const char *slot)
    {
        QVERIFY(mBus.connect(QString::fromLatin1(SERVICE), QStringLiteral("/"), QString::fromLatin1(IFACE),
                             QString::fromLatin1(name), this, slot));
    }
    QDBusConnection mBus;
};

}

// dravik's camera-side hardware, wired as it runs: the simulated sensors on
// one side, a client of the system bus on the other.
class TestCameraHardware : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void overTemperatureReachesDBus();
    void ledStepsOverDBus();
    void tiltGivesPitchAndRoll();
    void engineeringInfoOverDBus();
    void dataLoggingSwitchedOverDBus();
    void usbStorageLinkReachesDBus();

private:
    void setTemperature(int temp, int flags);
    void setUdcState(const QByteArray &state);

    // Members are destroyed in reverse order, so the bus and the simulated files outlast the
    // objects that use them.
    TestBus mBus;
    std::unique_ptr<TestSim> mSim;
    std::unique_ptr<DravikMain> mMain;
    std::unique_ptr<Client> mClient;
};

// Both registers are written as decimal text: setTemperature(90, 0x10) stores "90" and "16".
void TestCameraHardware::setTemperature(int temp, int flags)
{
    // Written while the sensor answers with errors, so no half reading is seen.
    mSim->writeFile(QStringLiteral("/dev/i2c-3/0x4c/error"), "-5");
    mSim->writeFile(QStringLiteral("/dev/i2c-3/0x4c/0x00"), QByteArray::number(temp));
    mSim->writeFile(QStringLiteral("/dev/i2c-3/0x4c/0x01"), QByteArray::number(flags));
    // Removing the error file comes last, which makes both new values visible together.
    QFile::remove(mSim->path(QStringLiteral("/dev/i2c-3/0x4c/error")));
}

void TestCameraHardware::setUdcState(const QByteArray &state)
{
    // QSaveFile writes to a temporary file and renames it on commit, so the polling monitor reads
    // either the old state or the new one, never an empty or half-written file.
    QSaveFile f(mSim->path(QString::fromLatin1(MSDCMonitor::STATE_FILE)));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(state + '\n');
    QVERIFY(f.commit());
}

void TestCameraHardware::initTestCase()
{
    gst_init(nullptr, nullptr);
    QVERIFY(mBus.start());
    mSim.reset(new TestSim);
    // The camera module's picture.
    qputenv("VALD_CAMERA_SOURCE",
            "videotestsrc is-live=true ! video/x-raw,format=I420,width=1280,height=720,framerate=30/1 ! jpegenc");
    mMain.reset(new DravikMain);
    // Short periods keep the waits in the tests brief. They are set before init() starts the work.
    mMain->hmiHandler()->mAtmelController->setPollPeriods(0, 5);
    ImagerHandler *imager = mMain->imagerHandler();
    imager->tempMonitor()->setPollInterval(5);
    imager->uiuFinder()->setProbeInterval(2);
    mMain->msdcMonitor()->setPeriods(5, 0);
    mMain->projectMain()->dataLogger()->setInterval(5);
    QSignalSpy startUp(imager->devMonitor(), &DevMonitor::devConnect);
    mMain->init();
    mClient.reset(new Client(mBus.address()));
    // The monitor's start-up list: nothing attached to this machine.
    QVERIFY(startUp.wait());

    // A camera module is plugged in; the simulated unit carries the NXP
    // chip: the tilt sensor is found and measured, and the temperature
    // monitor starts with it.
    // The user's stored Up-Is-Up setting is on: the camera module gets it.
    mMain->persistence()->setUiUEnabled(1);
    VideoNamespace::VideoNodeList cameras;
    cameras.updateNode(QStringLiteral("/dev/video0"), true);
    // Emitting the monitor's own signal takes the same path as a real hot-plug, without a device.
    emit imager->devMonitor()->devConnect(cameras);
    QTRY_COMPARE(imager->state(), MORV_IMAGER::PROC_UIU);
    QTRY_COMPARE(imager->tempMonitor()->lastTemperature(), 35);
}

void TestCameraHardware::cleanupTestCase()
{
    mClient.reset();
    // Every worker thread ends with dravik's main object.
    mMain.reset();
}

void TestCameraHardware::overTemperatureReachesDBus()
{
    QSignalSpy spy(mClient.get(), &Client::currentTemp);
    // The readings below are chosen around this limit: 90 lies above it, 70 between the release
    // point and the limit, 60 under both.
    QCOMPARE(mSim->readFile(QStringLiteral("/dev/i2c-3/0x4c/0x03")), QByteArray("85"));

    QCOMPARE(pipelineState(mMain->videoPipeline()), GST_STATE_PLAYING);
    setTemperature(90, 0x10);
    // Polling may produce several reports, so the last one counts, not their number. The emptiness
    // check guards last().
    QTRY_VERIFY(!spy.isEmpty() && spy.last() == (QVariantList{ 90, 1 }));
    QCOMPARE(mMain->projectMain()->currentTempStatus(), DK_TYPES::TEMP_OVER_TEMPERATURE);
    // The live picture rests while the camera is too hot.
    QCOMPARE(pipelineState(mMain->videoPipeline()), GST_STATE_PAUSED);

    // Limit 85: normal again only at 68 (80 %) or below.
    setTemperature(70, 0);
    // 70 is under 85 and the flags are clear, yet the status stays 1 because 70 is still above 68.
    QTRY_VERIFY(spy.last() == (QVariantList{ 70, 1 }));
    setTemperature(60, 0);
    QTRY_VERIFY(spy.last() == (QVariantList{ 60, 0 }));
    QCOMPARE(mMain->projectMain()->currentTempStatus(), DK_TYPES::TEMP_NORMAL);
    QCOMPARE(pipelineState(mMain->videoPipeline()), GST_STATE_PLAYING);
}

void TestCameraHardware::ledStepsOverDBus()
{
    QSignalSpy spy(mClient.get(), &Client::ledStatus);
    const auto duty = [this] { return mSim->readFile(QStringLiteral("/sys/class/pwm/pwmchip0/pwm0/duty_cycle")); };
    // The calibrated LED: 80 % at the top of ten steps, a 50 us period.
    QCOMPARE(mSim->readFile(QStringLiteral("/sys/class/pwm/pwmchip0/pwm0/period")), QByteArray("50000"));

    mClient->call(QStringLiteral("requestSetLEDIntensity"), { 10 });
    QVERIFY(spy.wait());
    QCOMPARE(spy.last().at(0).toInt(), 10);
    // Full level gives 80 % of the 50000 period, which is 40000.
    QCOMPARE(duty(), QByteArray("40000"));

    // Level 0 asks for one step up, any other level for one step down.
    mClient->call(QStringLiteral("requestSetLEDLevel"), { 0 });
    // The level is already 10, so the step up changes nothing, but a report must still come or
    // this wait fails.
    QVERIFY(spy.wait());
    QCOMPARE(spy.last().at(0).toInt(), 10);
    mClient->call(QStringLiteral("requestSetLEDLevel"), { 1 });
    QVERIFY(spy.wait());
    QCOMPARE(spy.last().at(0).toInt(), 9);
    // One step down takes off 3500, or 7 % of the period, so the scale is not a plain tenth of
    // 40000 for each step.
    QCOMPARE(duty(), QByteArray("36500"));

    // A level the LED does not have: the LED controller refuses it and
    // reports the level in force, so that a slider goes back to it.
    for (int level : { 11, -1, INT_MAX, INT_MIN }) {
        // Counting before the call shows that each refused level brings exactly one report.
        const int reports = spy.count();
        mClient->call(QStringLiteral("requestSetLEDIntensity"), { level });
        QVERIFY(spy.wait());
        QCOMPARE(spy.count(), reports + 1);
        QCOMPARE(spy.last().at(0).toInt(), 9);
        QCOMPARE(duty(), QByteArray("36500"));
    }
    mClient->call(QStringLiteral("requestSetLEDIntensity"), { 0 });
    QVERIFY(spy.wait());
    QCOMPARE(spy.last().at(0).toInt(), 0);
    QCOMPARE(mSim->readFile(QStringLiteral("/sys/class/pwm/pwmchip0/pwm0/enable")), QByteArray("0"));
}

void TestCameraHardware::tiltGivesPitchAndRoll()
{
    ImagerHandler *imager = mMain->imagerHandler();
    QSignalSpy roll(imager, &ImagerHandler::requestRotateRoll);
    QSignalSpy pitch(imager, &ImagerHandler::requestRotatePitch);
    QVERIFY(SimAccelerometer::setTilt(1, SimAccelerometer::NXP_MMA8652, 90.0, -30.0));
    // The first angle comes out as roll and the second as pitch, both as whole degrees.
    QTRY_VERIFY(!roll.isEmpty() && roll.last().at(0).toInt() == 90);
    QTRY_VERIFY(!pitch.isEmpty() && pitch.last().at(0).toInt() == -30);
    QVERIFY(SimAccelerometer::setTilt(1, SimAccelerometer::NXP_MMA8652, 0.0, 0.0));
    QTRY_COMPARE(roll.last().at(0).toInt(), 0);
}

void TestCameraHardware::engineeringInfoOverDBus()
{
    // The simulated board: a full 18 V pack (920), battery temperature 512.
    atmelController *link = mMain->hmiHandler()->mAtmelController;
    // Both values arrive through the polled link, so they are awaited before the request; the
    // reply is a single snapshot.
    QTRY_VERIFY_WITH_TIMEOUT(link->batteryPercentage() == 100 && link->batteryTempADC() == 512, 15000);
    QSignalSpy spy(mClient.get(), &Client::engineeringInfo);
    mClient->call(QStringLiteral("requestEngineeringInfo"));
    QVERIFY(spy.wait());
    const QStringList info = spy.last().at(0).toStringList();
    // Read from the live object because it depends on the tests run before: 60 after the
    // temperature test, 35 when this one runs alone.
    const QString temp = QString::number(mMain->imagerHandler()->tempMonitor()->lastTemperature());
    const QString runTime = QString::number(mMain->persistence()->getTotalRuntime());
    QCOMPARE(info, (QStringList{ "920", "100", temp, "Ready", "1", runTime, "45.0", "41.5", "512", "/dev/video0", "1",
                                 "1", "0" }));
}

void TestCameraHardware::dataLoggingSwitchedOverDBus()
{
    const QString log = QString::fromLatin1(ProjectMain::DATA_LOG_PATH);
    QVERIFY(!QFile::exists(mSim->path(log)));
    mClient->call(QStringLiteral("requestSetDataLogging"), { true });
    // Three line ends mean the header and at least two complete rows.
    QTRY_VERIFY(mSim->readFile(log).count('\n') >= 3);
    QVERIFY(mMain->persistence()->getIsDataLoggingEnabled());

    mClient->call(QStringLiteral("requestSetDataLogging"), { false });
    // Logging must have stopped before the file is read, or the last row could still be growing.
    QTRY_VERIFY(!mMain->projectMain()->dataLogger()->isLogging());
    QVERIFY(!mMain->persistence()->getIsDataLoggingEnabled());
    // Trimming removes the final line end, which would otherwise give an empty last row and fail
    // the column count.
    const QList<QByteArray> lines = mSim->readFile(log).trimmed().split('\n');
    QCOMPARE(lines.first(), DataLogger::columnNames().join(QLatin1Char(',')).prepend(QStringLiteral("Time,")).toUtf8());
    for (const QByteArray &row : lines.mid(1)) {
        // The time plus the thirteen engineering values. The last one is 1 here and 0 in the
        // engineering test, where logging is off.
        QCOMPARE(row.split(',').size(), 14);
        QVERIFY2(QRegularExpression(QStringLiteral(",920,100,\\d+,Ready,1,\\d+,45.0,41.5,512,/dev/video0,1,1,1$"))
                         .match(QString::fromUtf8(row)).hasMatch(),
                 row.constData());
    }
    QVERIFY(mSim->callsOf(QStringLiteral("sync")).isEmpty());
}

void TestCameraHardware::usbStorageLinkReachesDBus()
{
    QSignalSpy spy(mClient.get(), &Client::msdcStatus);
    setUdcState("configured");
    QVERIFY(spy.wait());
    QCOMPARE(spy.last().at(0).toBool(), true);
    // Checked without a retry: the unmount must already have run when the report arrives. The
    // counts cover the whole run, so no earlier test may cause such a call.
    QCOMPARE(mSim->callsOf(QStringLiteral("umount")).size(), 1);
    QVERIFY(mSim->callsOf(QStringLiteral("restartUSB.sh")).isEmpty());

    setUdcState("not attached");
    QVERIFY(spy.wait());
    QCOMPARE(spy.last().at(0).toBool(), false);
    // Retried, since the restart may follow the report.
    QTRY_COMPARE(mSim->callsOf(QStringLiteral("restartUSB.sh")).size(), 1);
    QCOMPARE(mSim->callsOf(QStringLiteral("mount")).size(), 1);
}

// Provides a QCoreApplication, whose event loop the bus signals and waits need, without a display.
QTEST_GUILESS_MAIN(TestCameraHardware)
#include "tst_camerahardware.moc"
