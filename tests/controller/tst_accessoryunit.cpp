#include "TestBroker.h"
#include "TestBus.h"
#include "TestSim.h"
#include "TiedProcess.h"

#include <gst/gst.h>

#include <QtDBus>
#include <QScopeGuard>
#include <QtTest>

#include <memory>

#include <signal.h>

namespace {

const QString SERVICE = QStringLiteral("com.valdrix.Dravik");
const QString XML_DIR = QStringLiteral(VALD_SOURCE_DIR "/common/dbus/");
const QString SIM_BOARD = QStringLiteral(VALD_SOURCE_DIR "/scripts/sim-board");
// The camera module's picture: plain green, unlike the still picture; its
// brightness follows the module's exposure, as scripts/run's does.
const QByteArray CAMERA = "videotestsrc is-live=true pattern=solid-color foreground-color=0xff00ff00 "
                          "! video/x-raw,format=I420,width=1280,height=720,framerate=30/1 "
                          "! videobalance name=exposure ! jpegenc";
const QString RECORDING = QStringLiteral("/mnt/sdcard/DCIM/100MEDIA/DCF_0001.avi");
// A battery request powers off this long after it came.
const int BATTERY_SHUTDOWN_DELAY_MSEC = 3000;

// What dravik tells the bus, in the order it came.
class Listener : public QObject
{
    Q_OBJECT
public:
    Listener()
    {
        QDBusConnection bus = QDBusConnection::systemBus();
        for (const char *name : { "imagerStatus", "hardwareRevision", "engineeringInfo", "gstStatus", "appStatus",
                                  "manualExposureStatus", "manualExposureValue" })
            bus.connect(SERVICE, QStringLiteral("/"), SERVICE, QString::fromLatin1(name), this,
                        SLOT(onSignal(QDBusMessage)));
    }
    QVector<QDBusMessage> of(const QString &name) const
    {
        QVector<QDBusMessage> found;
        for (const QDBusMessage &m : messages)
            if (m.member() == name)
                found << m;
        return found;
    }
    int lastCamera() const
    {
        const QVector<QDBusMessage> s = of(QStringLiteral("imagerStatus"));
        return s.isEmpty() ? -100 : s.last().arguments().at(5).toInt();
    }
    QVector<QDBusMessage> messages;

public slots:
    void onSignal(const QDBusMessage &m) { messages << m; }
};

// One pixel; invalid when no frame came.
struct tPixel {
    int red = -1;
    int green = -1;
    int blue = -1;
    bool isValid() const { return red >= 0; }
};

// The live picture as the user interface receives it: the middle pixel.
class Picture
{
public:
    explicit Picture(int port)
    {
        const QString line = QStringLiteral("udpsrc address=127.0.0.1 port=%1 caps=\"application/x-rtp,media=video,"
                                            "clock-rate=90000,encoding-name=JPEG,payload=26\" ! rtpjpegdepay ! jpegdec "
                                            "! videoconvert ! video/x-raw,format=RGB ! appsink name=frames "
                                            "sync=false max-buffers=1 drop=true")
                                     .arg(port);
        mPipeline = gst_parse_launch(line.toUtf8().constData(), nullptr);
        gst_element_set_state(mPipeline, GST_STATE_PLAYING);
    }
    ~Picture()
    {
        gst_element_set_state(mPipeline, GST_STATE_NULL);
        gst_object_unref(mPipeline);
    }
    // True when the next frame is the camera's green.
    bool isGreen()
    {
        const tPixel c = middle();
        return c.isValid() && c.red < 60 && c.green > 200 && c.blue < 60;
    }
    // The middle pixel of the next frame; invalid when none came.
    tPixel middle()
    {
        GstElement *sink = gst_bin_get_by_name(GST_BIN(mPipeline), "frames");
        GstSample *sample = nullptr;
        g_signal_emit_by_name(sink, "try-pull-sample", GstClockTime(2 * GST_SECOND), &sample);
        gst_object_unref(sink);
        if (!sample)
            return tPixel();
        GstStructure *s = gst_caps_get_structure(gst_sample_get_caps(sample), 0);
        int w = 0, h = 0;
        gst_structure_get_int(s, "width", &w);
        gst_structure_get_int(s, "height", &h);
        GstMapInfo map;
        tPixel colour;
        GstBuffer *buffer = gst_sample_get_buffer(sample);
        if (w > 0 && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
            const int stride = (w * 3 + 3) & ~3;
            const guint8 *p = map.data + (h / 2) * stride + (w / 2) * 3;
            colour = { p[0], p[1], p[2] };
            gst_buffer_unmap(buffer, &map);
        }
        gst_sample_unref(sample);
        received = true;
        return colour;
    }
    bool received = false;

private:
    GstElement *mPipeline = nullptr;
};

}

// The simulated unit end to end: the real dravik on a private bus, the
// stand-in outside services, and the board changed by scripts/sim-board as
// a user would change the real one.
class TestAccessoryUnit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cameraModuleSwitchesThePicture();
    void locatorAttachesAndDetaches();
    void connectorTakesOneAccessory();
    void cameraPluggedRightAfterTheReelIsTheAccessory();
    void cameraModuleTakesManualExposure();
    void hardwareRevisionOfTheSimulatedBoard();
    void engineeringRecordShowsTheBattery();
    void drainedPackDuringRecordingLeavesACompleteFile();
    void terminationDuringRecordingLeavesACompleteFile();

private:
    void startDravik();
    void stopDravik();
    bool simBoard(const QStringList &args, QByteArray *errors = nullptr, int *exitCode = nullptr);
    QDBusMessage call(const QString &method, const QVariantList &args = QVariantList());
    int countInFakeOutput(const QByteArray &text);
    void startRecording();

    TestBus mBus;
    std::unique_ptr<TestSim> mSim;
    TiedProcess mFakes;
    QByteArray mFakeOutput;
    TiedProcess mDravik;
    int mUiPort = 0;
    int mReelMqttPort = 0;
    int mReelVideoPort = 0;
};

void TestAccessoryUnit::initTestCase()
{
    gst_init(nullptr, nullptr);
    QVERIFY(mBus.start());
    mSim.reset(new TestSim);
    QDir(mSim->root()).mkpath(QStringLiteral("mnt/sdcard/DCIM/100MEDIA"));
    QDir(mSim->root()).mkpath(QStringLiteral("sim/video4linux"));
    mFakes.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(&mFakes, &QProcess::readyReadStandardOutput, this, [this] { mFakeOutput += mFakes.readAllStandardOutput(); });
    mFakes.start(QStringLiteral(VALDFAKESERVICE_BIN),
                 { "--signals", mSim->path(QStringLiteral("/sim/signals")),
                   XML_DIR + "com.valdrix.valdSONAKcontroller.xml", XML_DIR + "com.valdrix.ImgCapturer.xml" });
    QVERIFY(mFakes.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(mFakeOutput.count("serving ") == 2, 30000);
    mUiPort = TestBroker::freeUdpPort();
    mReelMqttPort = TestBroker::freePort();
    mReelVideoPort = TestBroker::freeUdpPort();
    startDravik();
}

void TestAccessoryUnit::cleanupTestCase()
{
    simBoard({ "reel", "off" });
    stopDravik();
    mFakes.terminate();
    mFakes.waitForFinished(5000);
}

void TestAccessoryUnit::startDravik()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VALD_VIDEO_DEVICE_SOURCE"), QStringLiteral("sim"));
    env.insert(QStringLiteral("VALD_CAMERA_SOURCE"), QString::fromLatin1(CAMERA));
    env.insert(QStringLiteral("VALD_UI_VIDEO_PORT"), QString::number(mUiPort));
    env.insert(QStringLiteral("VALD_AUDIO_SOURCE"), QStringLiteral("audiotestsrc is-live=true"));
    mDravik.setProcessEnvironment(env);
    mDravik.setProcessChannelMode(QProcess::ForwardedChannels);
    mDravik.start(QStringLiteral(DRAVIK_BIN), QStringList());
    QVERIFY(mDravik.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QDBusConnection::systemBus().interface()->isServiceRegistered(SERVICE).value(), 60000);
}

void TestAccessoryUnit::stopDravik()
{
    if (mDravik.state() == QProcess::NotRunning)
        return;
    mDravik.terminate();
    QVERIFY(mDravik.waitForFinished(30000));
    QTRY_VERIFY_WITH_TIMEOUT(!QDBusConnection::systemBus().interface()->isServiceRegistered(SERVICE).value(), 30000);
}

bool TestAccessoryUnit::simBoard(const QStringList &args, QByteArray *errors, int *exitCode)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SIM_ROOT"), mSim->root());
    // The simulated reel's own broker and video port.
    env.insert(QStringLiteral("VALD_REEL_MQTT_PORT"), QString::number(mReelMqttPort));
    env.insert(QStringLiteral("VALD_REEL_VIDEO_PORT"), QString::number(mReelVideoPort));
    p.setProcessEnvironment(env);
    p.start(SIM_BOARD, args);
    const bool ended = p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit;
    if (errors)
        *errors = p.readAllStandardError();
    if (exitCode)
        *exitCode = p.exitCode();
    return ended && p.exitCode() == 0;
}

QDBusMessage TestAccessoryUnit::call(const QString &method, const QVariantList &args)
{
    QDBusMessage m = QDBusMessage::createMethodCall(SERVICE, QStringLiteral("/"), SERVICE, method);
    m.setArguments(args);
    return QDBusConnection::systemBus().call(m, QDBus::Block, 30000);
}

int TestAccessoryUnit::countInFakeOutput(const QByteArray &text)
{
    mFakeOutput += mFakes.readAllStandardOutput();
    return mFakeOutput.count(text);
}

void TestAccessoryUnit::cameraModuleSwitchesThePicture()
{
    Listener bus;
    Picture picture(mUiPort);
    // Nothing at the connector: the still picture, and records of no camera.
    QTRY_VERIFY_WITH_TIMEOUT(bus.lastCamera() == -1, 30000);
    bool green = true;
    QTRY_VERIFY_WITH_TIMEOUT((green = picture.isGreen(), picture.received), 30000);
    QVERIFY(!green);

    QVERIFY(simBoard({ "camera", "plug" }));
    QTRY_VERIFY_WITH_TIMEOUT(bus.lastCamera() == 6, 30000);
    const QList<QVariant> record = bus.of(QStringLiteral("imagerStatus")).last().arguments();
    QCOMPARE(record.at(3).toBool(), true); // Up-Is-Up, as stored
    QCOMPARE(record.at(4).toInt(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(picture.isGreen(), 60000);

    QVERIFY(simBoard({ "camera", "unplug" }));
    QTRY_VERIFY_WITH_TIMEOUT(bus.lastCamera() == -1, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!picture.isGreen() && picture.received, 60000);
}

void TestAccessoryUnit::locatorAttachesAndDetaches()
{
    Listener bus;
    // With nothing attached the locator service is asked to measure.
    QTRY_VERIFY_WITH_TIMEOUT(countInFakeOutput("sonakPlay") >= 2, 30000);
    QVERIFY(simBoard({ "locator", "on" }));
    QTRY_VERIFY_WITH_TIMEOUT(bus.lastCamera() == 7, 30000);
    const int plays = countInFakeOutput("sonakPlay");
    bus.messages.clear();
    QTRY_VERIFY_WITH_TIMEOUT(bus.of(QStringLiteral("imagerStatus")).size() >= 3, 30000);
    QCOMPARE(countInFakeOutput("sonakPlay"), plays);
    QCOMPARE(countInFakeOutput("sonakPause"), 0);

    QVERIFY(simBoard({ "locator", "off" }));
    QTRY_VERIFY_WITH_TIMEOUT(bus.lastCamera() == -1, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(countInFakeOutput("sonakPause"), 1, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(countInFakeOutput("sonakPlay") > plays, 30000);
}

// The unit has one accessory connector: what is plugged stays the accessory,
// and sim-board says what it refused.
void TestAccessoryUnit::connectorTakesOneAccessory()
{
    Listener bus;
    QByteArray errors;
    int exitCode = 0;
    QVERIFY(simBoard({ "camera", "plug" }));
    QTRY_VERIFY_WITH_TIMEOUT(bus.lastCamera() == 6, 30000);
    for (const QStringList &other : { QStringList { "locator", "on" }, QStringList { "reel", "wired" } }) {
        QVERIFY(!simBoard(other, &errors, &exitCode));
        QCOMPARE(exitCode, 2);
        QVERIFY2(errors.contains("refused: the camera module is at the accessory connector"), errors.constData());
    }
    QVERIFY(!QFile::exists(mSim->path(QStringLiteral("/run/reel.pids"))));
    // Records go on showing the camera module.
    bus.messages.clear();
    QTRY_VERIFY_WITH_TIMEOUT(bus.of(QStringLiteral("imagerStatus")).size() >= 4, 30000);
    for (const QDBusMessage &m : bus.of(QStringLiteral("imagerStatus")))
        QCOMPARE(m.arguments().at(5).toInt(), 6);

    QVERIFY(simBoard({ "camera", "unplug" }));
    QTRY_VERIFY_WITH_TIMEOUT(bus.lastCamera() == -1, 30000);
    QVERIFY(simBoard({ "locator", "on" }));
    QTRY_VERIFY_WITH_TIMEOUT(bus.lastCamera() == 7, 30000);
    QVERIFY(!simBoard({ "camera", "plug" }, &errors, &exitCode));
    QVERIFY2(errors.contains("refused: the locator is at the accessory connector"), errors.constData());
    QVERIFY(!QFile::exists(mSim->path(QStringLiteral("/sim/video4linux/video0"))));
    QVERIFY(simBoard({ "locator", "off" }));
    QTRY_VERIFY_WITH_TIMEOUT(bus.lastCamera() == -1, 30000);
}

// The reel's wired link is seen at a look at the kernel log, the camera's
// node at once: plugged right after the reel went, the camera may be
// reported before the reel's removal, and is the accessory all the same.
void TestAccessoryUnit::cameraPluggedRightAfterTheReelIsTheAccessory()
{
    Listener bus;
    Picture picture(mUiPort);
    QVERIFY(simBoard({ "reel", "wired" }));
    QTRY_VERIFY_WITH_TIMEOUT(bus.lastCamera() == 8, 30000);
    // The kernel log is read late, as on a busy unit: a reading hangs (until
    // its time limit), seen when no further reading comes.
    const QString hang = QStringLiteral("/sim/hang/dmesg");
    QVERIFY(mSim->writeFile(hang, QByteArray()));
    const auto removeHang = qScopeGuard([this, hang] { QFile::remove(mSim->path(hang)); });
    int reads = -1;
    QElapsedTimer unchanged;
    const auto readingHangs = [&] {
        const int n = mSim->callsOf(QStringLiteral("dmesg")).size();
        if (n != reads) {
            reads = n;
            unchanged.start();
        }
        return unchanged.elapsed() > 2000;
    };
    QTRY_VERIFY_WITH_TIMEOUT(readingHangs(), 60000);
    QVERIFY(simBoard({ "reel", "off" }));
    QVERIFY(simBoard({ "camera", "plug" }));
    // The picture follows the camera's node at once.
    QTRY_VERIFY_WITH_TIMEOUT(picture.isGreen(), 60000);
    QFile::remove(mSim->path(hang));
    QTRY_VERIFY_WITH_TIMEOUT(mSim->callsOf(QStringLiteral("dmesg")).size() > reads, 60000);
    QTRY_VERIFY_WITH_TIMEOUT(bus.lastCamera() == 6, 30000);
    // It stays: the later records show it too.
    bus.messages.clear();
    QTRY_VERIFY_WITH_TIMEOUT(bus.of(QStringLiteral("imagerStatus")).size() >= 4, 30000);
    for (const QDBusMessage &m : bus.of(QStringLiteral("imagerStatus")))
        QCOMPARE(m.arguments().at(5).toInt(), 6);
    QVERIFY(picture.isGreen());
    QVERIFY(simBoard({ "camera", "unplug" }));
    QTRY_VERIFY_WITH_TIMEOUT(bus.lastCamera() == -1, 30000);
}

// The simulated camera module has the exposure controls of the real one:
// manual exposure is granted and its value echoed while it is plugged.
void TestAccessoryUnit::cameraModuleTakesManualExposure()
{
    Listener bus;
    const auto last = [&bus](const char *name) {
        const QVector<QDBusMessage> found = bus.of(QString::fromLatin1(name));
        return found.isEmpty() ? QVariant() : found.last().arguments().value(0);
    };
    QVERIFY(simBoard({ "camera", "plug" }));
    QTRY_VERIFY_WITH_TIMEOUT(bus.lastCamera() == 6, 30000);
    // The controls open once the connector's node is reported.
    QTRY_VERIFY_WITH_TIMEOUT((call(QStringLiteral("requestSetManualExposureStatus"), { true }),
                              last("manualExposureStatus") == QVariant(true)),
                             30000);
    for (int value : { 20, 0, 204 }) {
        QVERIFY(call(QStringLiteral("requestSetExposureValue"), { value }).type() != QDBusMessage::ErrorMessage);
        QTRY_COMPARE_WITH_TIMEOUT(last("manualExposureValue"), QVariant(value), 30000);
    }
    // Beyond the control's range either way: its nearest end.
    for (const QPair<int, int> &value : { qMakePair(-99999, 0), qMakePair(500, 204) }) {
        const int reports = bus.of(QStringLiteral("manualExposureValue")).size();
        QVERIFY(call(QStringLiteral("requestSetExposureValue"), { value.first }).type()
                != QDBusMessage::ErrorMessage);
        QTRY_VERIFY_WITH_TIMEOUT(bus.of(QStringLiteral("manualExposureValue")).size() > reports, 30000);
        QCOMPARE(last("manualExposureValue"), QVariant(value.second));
    }
    // The picture follows: a short exposure darkens the camera's green, a
    // long one lightens it towards white, automatic exposure gives the
    // camera's own again.
    Picture picture(mUiPort);
    // The recordings after this case want the camera's own green.
    const auto automatic = qScopeGuard([this] { call(QStringLiteral("requestSetManualExposureStatus"), { false }); });
    QVERIFY(call(QStringLiteral("requestSetExposureValue"), { 0 }).type() != QDBusMessage::ErrorMessage);
    tPixel c;
    const auto shown = [&c] { return QStringLiteral("%1 %2 %3").arg(c.red).arg(c.green).arg(c.blue); };
    QTRY_VERIFY2_WITH_TIMEOUT((c = picture.middle()).isValid() && c.green < 225, qPrintable(shown()), 60000);
    QVERIFY(call(QStringLiteral("requestSetExposureValue"), { 100 }).type() != QDBusMessage::ErrorMessage);
    QTRY_VERIFY2_WITH_TIMEOUT((c = picture.middle()).isValid() && c.red > 80 && c.blue > 80, qPrintable(shown()),
                              60000);
    QVERIFY(call(QStringLiteral("requestSetManualExposureStatus"), { false }).type() != QDBusMessage::ErrorMessage);
    QTRY_COMPARE_WITH_TIMEOUT(last("manualExposureStatus"), QVariant(false), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(picture.isGreen(), 60000);

    // Without the module there is nothing to set.
    QVERIFY(simBoard({ "camera", "unplug" }));
    QTRY_VERIFY_WITH_TIMEOUT(bus.lastCamera() == -1, 30000);
    bus.messages.clear();
    QVERIFY(call(QStringLiteral("requestSetManualExposureStatus"), { true }).type() != QDBusMessage::ErrorMessage);
    QTRY_COMPARE_WITH_TIMEOUT(last("manualExposureStatus"), QVariant(false), 30000);
}

void TestAccessoryUnit::hardwareRevisionOfTheSimulatedBoard()
{
    Listener bus;
    // Read by the microcontroller link from the simulated board (the part at
    // bus 3, 0x6b marks revision 1).
    QCOMPARE(call(QStringLiteral("requestProp"), { QStringLiteral("hardwareRevision") }).type(),
             QDBusMessage::ReplyMessage);
    QTRY_VERIFY_WITH_TIMEOUT(!bus.of(QStringLiteral("hardwareRevision")).isEmpty(), 30000);
    QCOMPARE(bus.of(QStringLiteral("hardwareRevision")).first().arguments(), QVariantList { 1 });
}

void TestAccessoryUnit::engineeringRecordShowsTheBattery()
{
    Listener bus;
    QStringList info;
    const auto ask = [&] {
        bus.messages.clear();
        call(QStringLiteral("requestEngineeringInfo"));
        QElapsedTimer waited;
        waited.start();
        while (bus.of(QStringLiteral("engineeringInfo")).isEmpty() && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        const QVector<QDBusMessage> answers = bus.of(QStringLiteral("engineeringInfo"));
        info = answers.isEmpty() ? QStringList() : qdbus_cast<QStringList>(answers.first().arguments().at(0));
        return info.value(1) == QLatin1String("100");
    };
    // The link reports the pack once four readings agree.
    QTRY_VERIFY_WITH_TIMEOUT(ask(), 60000);
    QCOMPARE(info.size(), 13);
    QCOMPARE(info.at(0), QStringLiteral("920"));
    QCOMPARE(info.at(8), QStringLiteral("512"));
}

void TestAccessoryUnit::startRecording()
{
    Listener bus;
    // Recordings are made of the camera module's picture.
    QVERIFY(simBoard({ "camera", "plug" }));
    {
        Picture picture(mUiPort);
        QTRY_VERIFY_WITH_TIMEOUT(picture.isGreen(), 60000);
    }
    QFile::remove(mSim->path(RECORDING));
    call(QStringLiteral("gstRequest"), { 0, RECORDING });
    // A state of the machine with the recording branch (video alone or
    // with display or streaming).
    const auto recording = [&bus] {
        const QVector<QDBusMessage> s = bus.of(QStringLiteral("gstStatus"));
        return !s.isEmpty() && QVector<int> { 6, 7, 9, 10 }.contains(s.last().arguments().at(0).toInt());
    };
    QTRY_VERIFY_WITH_TIMEOUT(recording(), 60000);
    // Some seconds of recording: a few large first pictures can pass the
    // size within half a second, so the time it has played counts too.
    QElapsedTimer playing;
    playing.start();
    QTRY_VERIFY_WITH_TIMEOUT(playing.elapsed() >= 2000 && QFileInfo(mSim->path(RECORDING)).size() > 200000, 60000);
}

void TestAccessoryUnit::drainedPackDuringRecordingLeavesACompleteFile()
{
    mSim->clearCalls();
    startRecording();
    QVERIFY(simBoard({ "pack", "690" }));
    QTRY_VERIFY_WITH_TIMEOUT(!mSim->callsOf(QStringLiteral("poweroff")).isEmpty(), 60000);
    // At the moment the unit powers off the file is whole and plays.
    const QString file = mSim->path(RECORDING);
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"), { "-v", "error", "-show_entries", "format=duration", "-of",
                                             "default=nw=1:nk=1", file });
    QVERIFY(probe.waitForFinished(30000));
    const QByteArray duration = probe.readAllStandardOutput().trimmed();
    QVERIFY2(duration.toDouble() > 0.5, duration.constData());
    QProcess decode;
    decode.start(QStringLiteral("ffmpeg"), { "-v", "error", "-i", file, "-f", "null", "-" });
    QVERIFY(decode.waitForFinished(60000));
    QCOMPARE(decode.exitCode(), 0);
    // The board asks again every cycle while the pack is empty, each request
    // with its own timer. On the unit the first power-off ends it; the
    // stand-in here returns, and no later timer asks again.
    const auto requests = [this] {
        // Each request syncs once, each power-off twice.
        return mSim->callsOf(QStringLiteral("sync")).size() - 2 * mSim->callsOf(QStringLiteral("poweroff")).size();
    };
    const int seen = requests();
    QTRY_VERIFY_WITH_TIMEOUT(requests() >= seen + 2, 60000);
    QVERIFY(!QTest::qWaitFor([this] { return mSim->callsOf(QStringLiteral("poweroff")).size() > 1; },
                             2 * BATTERY_SHUTDOWN_DELAY_MSEC));
    QCOMPARE(mSim->callsOf(QStringLiteral("poweroff")).size(), 1);
    QVERIFY(simBoard({ "pack", "920" }));
}

void TestAccessoryUnit::terminationDuringRecordingLeavesACompleteFile()
{
    stopDravik();
    startDravik();
    startRecording();
    stopDravik();
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"), { "-v", "error", "-show_entries", "format=duration", "-of",
                                             "default=nw=1:nk=1", mSim->path(RECORDING) });
    QVERIFY(probe.waitForFinished(30000));
    const QByteArray duration = probe.readAllStandardOutput().trimmed();
    QVERIFY2(duration.toDouble() > 0.5, ("recording not finished, duration: " + duration).constData());
}

QTEST_GUILESS_MAIN(TestAccessoryUnit)
#include "tst_accessoryunit.moc"
