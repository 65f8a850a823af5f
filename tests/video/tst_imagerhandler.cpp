/*
 * Checks how an ImagerHandler moves between IDLE, FIND_UIU and PROC_UIU as camera nodes come and
 * go, and what it does with tilt, temperature and manual exposure on the way. init() gives each
 * test a new simulated board, DravikMain and camera, and waits until the device monitor has sent
 * its start-up list. From then on the tests play the monitor's part by emitting devConnect
 * themselves. Results are read from the handler's state and signals, from the D-Bus handler's
 * signals and from the control values left in the simulated camera.
 */
#include "DBusHandler.h"
#include "DevMonitor.h"
#include "DravikMain.h"
#include "ImagerHandler.h"
#include "SimAccelerometer.h"
#include "SimV4L2Camera.h"
#include "TempSensorMonitor.h"
#include "TestSim.h"
#include "UIUController.h"
#include "UIUFinder.h"
#include "V4L2Helper.h"

#include <QtTest>

#include <climits>

#include <memory>

using namespace MORV_IMAGER;
using VideoNamespace::VideoNodeList;

namespace {

// Keeps the entries in the order given, which matters because the handler goes by the first one;
// see firstNodeDecides().
VideoNodeList nodes(std::initializer_list<std::pair<const char *, bool>> entries)
{
    VideoNodeList list;
    // As the monitor sends them: a node that went is still listed, unplugged.
    for (const auto &e : entries)
        list.nodes.append(VideoNamespace::VideoNode(QString::fromLatin1(e.first), e.second));
    return list;
}

}

// The imager handler against the simulated board (tilt sensor on bus 1,
// temperature sensor on bus 3) and a simulated camera node.
class TestImagerHandler : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void plugFindProcessUnplug();
    void firstNodeDecides();
    void cameraWithoutTiltSensor();
    void rollOnlyWithUpIsUp();
    void simulatedHeadReportsItsPitchAtOnce();
    void manualExposure_data();
    void manualExposure();
    void manualExposureStatus_data();
    void manualExposureStatus();
    void setCurrentVideoNodeOpensTheNode();

private:
    void plug();

    std::unique_ptr<TestSim> mSim;
    std::unique_ptr<DravikMain> mMain;
    std::unique_ptr<ImagerHandler> mHandler;
    // A plain pointer to the camera handed to the handler, for setting up and reading its
    // controls. cleanup() does not clear it, so use it only between init() and cleanup().
    SimV4L2Camera *mCamera = nullptr;
};

void TestImagerHandler::init()
{
    mSim.reset(new TestSim);
    mMain.reset(new DravikMain);
    mCamera = SimV4L2Camera::fullCamera();
    mHandler.reset(new ImagerHandler(*mMain, nullptr, mCamera));
    // Short intervals, so that the finder and the temperature monitor report soon and the tests
    // need not wait long.
    mHandler->uiuFinder()->setProbeInterval(2);
    mHandler->tempMonitor()->setPollInterval(5);
    // The monitor's start-up list (nothing attached) comes first.
    QSignalSpy startUp(mHandler->devMonitor(), &DevMonitor::devConnect);
    // With this list out of the way, the node lists a test emits later are not mixed up with it.
    // wait() needs the signal to come after the spy was made.
    QVERIFY(startUp.wait());
    QCOMPARE(mHandler->state(), IDLE);
}

void TestImagerHandler::cleanup()
{
    // Reverse order of init(): the handler was given a reference to *mMain, so it must go first,
    // and the simulated board goes last.
    mHandler.reset();
    mMain.reset();
    mSim.reset();
}

void TestImagerHandler::plug()
{
    // The handler reacts before emit returns, which is why tests compare the state right after
    // plug() without waiting.
    emit mHandler->devMonitor()->devConnect(nodes({ { "/dev/video0", true } }));
}

void TestImagerHandler::plugFindProcessUnplug()
{
    // Nothing attached: the start-up list is empty and changes nothing.
    emit mHandler->devMonitor()->devConnect(VideoNodeList());
    QCOMPARE(mHandler->state(), IDLE);
    QVERIFY(!mHandler->v4l2Helper()->isOpen());

    plug();
    QCOMPARE(mHandler->state(), FIND_UIU);
    QVERIFY(mHandler->v4l2Helper()->isOpen());

    // The finder's report of the NXP chip starts measuring and the camera's
    // temperature monitor.
    QTRY_COMPARE_WITH_TIMEOUT(mHandler->state(), PROC_UIU, 30000);
    QCOMPARE(mHandler->sensorType(), VALD_UIU::SENSOR_NXP_MMA8652);
    QVERIFY(mHandler->uiuController()->isRunning());
    QVERIFY(mHandler->isTempSensorRunning());
    // The monitor polls on its own interval, so the first reading may come some time after
    // PROC_UIU is reached.
    QTRY_COMPARE_WITH_TIMEOUT(mHandler->tempMonitor()->lastTemperature(), 35, 30000);

    emit mHandler->devMonitor()->devConnect(nodes({ { "/dev/video0", false } }));
    QCOMPARE(mHandler->state(), IDLE);
    QVERIFY(!mHandler->uiuController()->isRunning());
    QVERIFY(!mHandler->v4l2Helper()->isOpen());
    // State, controller and camera are checked at once after the unplug, but the temperature
    // monitor may take a while to stop, hence the wait.
    QTRY_VERIFY_WITH_TIMEOUT(!mHandler->isTempSensorRunning(), 30000);

    // Plugged again: a new search.
    plug();
    QTRY_COMPARE_WITH_TIMEOUT(mHandler->state(), PROC_UIU, 30000);
}

// /dev/video1 is plugged in the second list, yet the handler goes to IDLE and closes the camera,
// because the first entry, /dev/video0, is unplugged.
void TestImagerHandler::firstNodeDecides()
{
    plug();
    QCOMPARE(mHandler->state(), FIND_UIU);
    // The monitor's removal list leads with the node that went.
    emit mHandler->devMonitor()->devConnect(nodes({ { "/dev/video0", false }, { "/dev/video1", true } }));
    QCOMPARE(mHandler->state(), IDLE);
    QVERIFY(!mHandler->v4l2Helper()->isOpen());
}

void TestImagerHandler::cameraWithoutTiltSensor()
{
    // Takes the tilt sensor at address 0x1d off bus 1 before the camera is plugged, so the finder
    // has nothing to find there.
    QVERIFY(QDir(mSim->path(QStringLiteral("/dev/i2c-1/0x1d"))).removeRecursively());
    QSignalSpy report(mHandler->uiuFinder(), &UIUFinder::updateUIUType);
    plug();
    QVERIFY(report.wait());
    QCOMPARE(report.last().at(0).value<VALD_UIU::eSENSOR_TYPE>(), VALD_UIU::SENSOR_NONE);
    // A report of SENSOR_NONE does not end the search state: the handler stays in FIND_UIU and
    // starts neither measuring nor the temperature monitor.
    QCOMPARE(mHandler->state(), FIND_UIU);
    QVERIFY(!mHandler->isTempSensorRunning());
    QVERIFY(!mHandler->uiuController()->isRunning());
}

void TestImagerHandler::rollOnlyWithUpIsUp()
{
    QSignalSpy roll(mHandler.get(), &ImagerHandlerBase::requestRotateRoll);
    QSignalSpy pitch(mHandler.get(), &ImagerHandlerBase::requestRotatePitch);
    QSignalSpy status(mHandler.get(), &ImagerHandlerBase::updateUIUStatus);
    plug();
    QTRY_COMPARE_WITH_TIMEOUT(mHandler->state(), PROC_UIU, 30000);

    QVERIFY(SimAccelerometer::setTilt(1, SimAccelerometer::NXP_MMA8652, 90.0, -30.0));
    // Compares the last value rather than the first, since readings from before the new tilt may
    // have been reported already.
    QTRY_VERIFY_WITH_TIMEOUT(!roll.isEmpty() && roll.last().at(0).toInt() == 90, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!pitch.isEmpty() && pitch.last().at(0).toInt() == -30, 30000);

    mHandler->enableUIU(false);
    // Switching off turns the picture back with a roll of 0 before the call returns.
    QCOMPARE(roll.last().at(0).toInt(), 0);
    QCOMPARE(status.last().at(0).toBool(), false);
    const int rollsBefore = roll.size();
    QVERIFY(SimAccelerometer::setTilt(1, SimAccelerometer::NXP_MMA8652, 45.0, -10.0));
    // The pitch of -10 shows that the new tilt has been measured. An unchanged roll count after
    // that means the roll of 45 was held back, not that it is still to come.
    QTRY_VERIFY_WITH_TIMEOUT(pitch.last().at(0).toInt() == -10, 30000);
    QCOMPARE(roll.size(), rollsBefore);

    // Switched on again: the roll in force at once.
    mHandler->enableUIU(true);
    // 45 was set while the roll was switched off, so measuring went on in the meantime and the
    // value is passed on without a new turn.
    QCOMPARE(roll.last().at(0).toInt(), 45);
    QCOMPARE(status.last().at(0).toBool(), true);
}

// The simulated board's tilt sensor, as laid out, reads as a sensor at rest
// does (its offset, not exact zeros): its pitch is reported without a turn,
// so the stream's overlay has its number from the start.
void TestImagerHandler::simulatedHeadReportsItsPitchAtOnce()
{
    QSignalSpy pitch(mHandler.get(), &ImagerHandlerBase::requestRotatePitch);
    QSignalSpy roll(mHandler.get(), &ImagerHandlerBase::requestRotateRoll);
    plug();
    QTRY_COMPARE_WITH_TIMEOUT(mHandler->state(), PROC_UIU, 30000);
    // Waiting for a pitch first makes sure a measurement has been handled; without it the check
    // for no roll could pass simply by being early.
    QTRY_VERIFY_WITH_TIMEOUT(!pitch.isEmpty(), 30000);
    QCOMPARE(pitch.last().at(0).toInt(), -1);
    // Held upright: no turn of the picture.
    QVERIFY(roll.isEmpty());
}

void TestImagerHandler::manualExposure_data()
{
    QTest::addColumn<bool>("camera");
    QTest::addColumn<int>("value");
    // "set" is the absolute exposure left in the camera, "reported" the value announced through
    // the D-Bus handler.
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("reported");
    QTest::addColumn<QString>("warning");

    // Absolute exposure from 3 to 2047 (250 in force before): ten steps a
    // value; beyond the range, the nearest end with a warning.
    const QString above = QStringLiteral("Exposure is out of maximum range: 2047");
    const QString below = QStringLiteral("Exposure is out of minimum range: 3");
    // The camera gets 3 + 10 * value, so 0 gives 3, 100 gives 1003 and 204 gives 2043.
    QTest::newRow("0") << true << 0 << 3 << 0 << QString();
    QTest::newRow("100") << true << 100 << 1003 << 100 << QString();
    QTest::newRow("204, the top") << true << 204 << 2043 << 204 << QString();
    // 3 + 10 * 205 is 2053, past 2047, so the camera gets 2047. The report is worked back from
    // that: (2047 - 3) / 10 is 204 in whole numbers.
    QTest::newRow("205") << true << 205 << 2047 << 204 << above;
    QTest::newRow("300") << true << 300 << 2047 << 204 << above;
    // Ten times INT_MAX does not fit an int; the result must still be the upper end, not a wrapped
    // number.
    QTest::newRow("INT_MAX") << true << INT_MAX << 2047 << 204 << above;
    QTest::newRow("-1") << true << -1 << 3 << 0 << below;
    QTest::newRow("-99999") << true << -99999 << 3 << 0 << below;
    QTest::newRow("INT_MIN") << true << INT_MIN << 3 << 0 << below;
    // No camera open: no range, nothing set, 0 reported.
    QTest::newRow("no camera") << false << 5 << 250 << 0 << "Exposure is out of maximum range: 0";
}

void TestImagerHandler::manualExposure()
{
    QFETCH(bool, camera);
    QFETCH(int, value);
    QFETCH(int, set);
    QFETCH(int, reported);
    QFETCH(QString, warning);

    if (camera)
        plug();
    // Plugging the camera must not change the exposure by itself, or the "set" column would prove
    // nothing.
    QCOMPARE(mCamera->controls[V4L2::EXPOSURE_ABSOLUTE].value, 250);
    QSignalSpy report(mMain->dbusHandler(), &DBusHandler::manualExposureValue);
    // Must be announced before the call, and it also works as a check: QtTest fails the test if
    // the expected message does not come.
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, warning.toUtf8().constData());
    if (!camera)
        QTest::ignoreMessage(QtWarningMsg, "fd is not open");
    mHandler->setManualExposureValue(value);
    QCOMPARE(mCamera->controls[V4L2::EXPOSURE_ABSOLUTE].value, set);
    // One report for each request, also when the value was cut to the range or no camera is open.
    QCOMPARE(report.size(), 1);
    QCOMPARE(report.last().at(0).toInt(), reported);
}

void TestImagerHandler::manualExposureStatus_data()
{
    QTest::addColumn<bool>("refuses");
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("enable");
    QTest::addColumn<bool>("reported");

    // In V4L2 an automatic exposure control of 1 means manual and 3 means aperture priority.
    // "before" is the value the camera holds ahead of the request.
    QTest::newRow("manual") << false << 3 << true << true;
    QTest::newRow("automatic") << false << 1 << false << false;
    // The report follows the camera, not the request: when the change is refused, 3 stays in force
    // and false is reported, while in the next row 1 was there already and true is reported.
    QTest::newRow("refused") << true << 3 << true << false;
    QTest::newRow("refused, already manual") << true << 1 << true << true;
}

void TestImagerHandler::manualExposureStatus()
{
    QFETCH(bool, refuses);
    QFETCH(int, before);
    QFETCH(bool, enable);
    QFETCH(bool, reported);

    // Prepared before plug(), since opening the node reads the camera's controls.
    mCamera->controls[V4L2::EXPOSURE_AUTO].value = before;
    mCamera->controls[V4L2::EXPOSURE_AUTO].refusesSet = refuses;
    plug();
    // Made after plug(), so that just the report caused by the request is counted.
    QSignalSpy report(mMain->dbusHandler(), &DBusHandler::manualExposureStatus);
    if (refuses)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^failure setting control 0x9A0901 ")));
    mHandler->setManualExposureStatus(enable);
    QCOMPARE(report.size(), 1);
    QCOMPARE(report.last().at(0).toBool(), reported);
}

// A new node is opened and its controls read; the same node again reads
// nothing; an empty node closes the helper.
void TestImagerHandler::setCurrentVideoNodeOpensTheNode()
{
    V4L2Helper *helper = mHandler->v4l2Helper();
    QVERIFY(!helper->isOpen());
    mHandler->setCurrentVideoNode(QStringLiteral("/dev/video0"));
    QVERIFY(helper->isOpen());
    QCOMPARE(helper->mControlMap.size(), 11);
    // Opening has already cost some ioctl calls; the count serves as the baseline that shows
    // whether a later call touched the camera again.
    const int calls = mCamera->ioctlCalls;
    QVERIFY(calls > 0);

    mHandler->setCurrentVideoNode(QStringLiteral("/dev/video0"));
    QCOMPARE(mCamera->ioctlCalls, calls);

    // A different node is read anew even though the helper is already open.
    mHandler->setCurrentVideoNode(QStringLiteral("/dev/video1"));
    QVERIFY(helper->isOpen());
    QVERIFY(mCamera->ioctlCalls > calls);

    mHandler->setCurrentVideoNode(QString());
    QVERIFY(!helper->isOpen());
    // Closing also drops the controls that were read, so none of the old camera's ranges stay
    // behind.
    QVERIFY(helper->mControlMap.isEmpty());

    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("could not open .*missing.*")));
    QTest::ignoreMessage(QtCriticalMsg, "cant open vid");
    // The helper is closed at this point, and a node that cannot be opened must leave it closed,
    // with two critical messages logged.
    mHandler->setCurrentVideoNode(QStringLiteral("/dev/missing"));
    QVERIFY(!helper->isOpen());
}

QTEST_GUILESS_MAIN(TestImagerHandler)
#include "tst_imagerhandler.moc"
