// GLib's headers name a struct member "signals": include them before any Qt header.
#include <gst/gl/gl.h>

#include "DravikMain.h"
#include "GstFSM.h"
#include "HDMIMonitor.h"
#include "RtpReceiver.h"
#include "TestSim.h"
#include "ValdGst.h"
#include "ValdPipeline.h"

#include <QtNetwork>
#include <QtTest>

#include <atomic>

#include <unistd.h>

using namespace GstFSMTypes;

namespace {

using namespace VIDEO_TEST;

// A branch comes or goes on the streaming thread's time.
const int kBranchWait = 120000;

// The live pipeline with a recording whose end of stream arrives a moment
// after it is asked to stop, as the recording pipeline's bus reports it.
class Pipeline : public TestPipeline
{
public:
    explicit Pipeline(DravikMain &main) : TestPipeline(main) { mVideoFile = QStringLiteral("/mnt/sdcard/v.mkv"); }

    // Running on the camera module or on the still picture.
    void start(bool camera)
    {
        init();
        if (!camera)
            return;
        VideoNamespace::VideoNodeList nodes;
        nodes.updateNode(QStringLiteral("/dev/video0"), true);
        updateVideoNode(nodes);
    }

    bool recording = false;
    int recordingStops = 0;

protected:
    bool getIsVideoPipelinePlaying() override { return recording; }
    void stopVideo(bool) override
    {
        if (!recording)
            return;
        recording = false;
        ++recordingStops;
        QTimer::singleShot(0, this, [this] { mFsm->parser(GST_EVENT_STOP_VIDEO); });
    }
};

}

// The picture's ways out besides the display branch: the RTSP UDP branch on
// a running pipeline, and the HDMI output that takes the camera over.
class TestVideoOutputs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void rtspBranchStartsAndStops_data();
    void rtspBranchStartsAndStops();
    void encoderTeeProbeWithoutEncoder();
    void hdmiLaunchLines_data();
    void hdmiLaunchLines();
    void hdmiTakesAndReturnsThePicture_data();
    void hdmiTakesAndReturnsThePicture();
    void hdmiIgnoresOtherTexts();
    void hdmiConnectEndsRecording();
    void hdmiUnpluggedWhileConnecting();
    void hdmiCompositorPause_data();
    void hdmiCompositorPause();

private:
    TestSim mSim;
    DravikMain *mMain = nullptr;
    int mUiPort = 0;
    int mRtspPort = 0;
};

void TestVideoOutputs::initTestCase()
{
    gst_init(nullptr, nullptr);
    ValdGst::registerElements();
    mMain = new DravikMain;
    qputenv("VALD_CAMERA_SOURCE", CAMERA_STAND_IN);
    qputenv("VALD_REEL_USB_ADDRESS", "127.0.0.1");
}

void TestVideoOutputs::cleanupTestCase()
{
    delete mMain;
}

void TestVideoOutputs::init()
{
    mUiPort = freeUdpPort();
    mRtspPort = freeUdpPort();
    qputenv("VALD_UI_VIDEO_PORT", QByteArray::number(mUiPort));
    qputenv("VALD_RECORDER_VIDEO_PORT", QByteArray::number(freeUdpPort()));
    qputenv("VALD_STREAM_VIDEO_PORT", QByteArray::number(freeUdpPort()));
    qputenv("VALD_RTSP_UDP_PORT", QByteArray::number(mRtspPort));
    mSim.clearCalls();
}

void TestVideoOutputs::rtspBranchStartsAndStops_data()
{
    QTest::addColumn<bool>("camera");
    QTest::newRow("still picture") << false;
    QTest::newRow("camera module") << true;
}

void TestVideoOutputs::rtspBranchStartsAndStops()
{
    QFETCH(bool, camera);
    Pipeline pipeline(*mMain);
    pipeline.start(camera);
    QCOMPARE(pipeline.fsm()->state(), GST_STATE_IDLE);

    for (int round = 0; round < 2; ++round) {
        std::unique_ptr<RtpReceiver> receiver(RtpReceiver::h264(mRtspPort));
        pipeline.fsm()->parser(GST_EVENT_START_RTSP);
        QCOMPARE(pipeline.fsm()->state(), GST_STATE_RTSP);
        // Linked once the raw junction blocks, on the streaming thread's
        // time: a busy machine may take a while.
        QTRY_VERIFY_WITH_TIMEOUT(pipeline.element("udpsink"), kBranchWait);
        QVERIFY(pipeline.element("encodeTee"));
        for (int frame = 0; frame < 5; ++frame)
            QCOMPARE(receiver->frameSize(), QSize(1280, 720));

        // The UDP branch and the encoder branch go; the display branch stays.
        pipeline.fsm()->parser(GST_EVENT_STOP_RTSP);
        QCOMPARE(pipeline.fsm()->state(), GST_STATE_IDLE);
        // Taken down on the next frame at the raw tee, once the encoder has
        // finished the one it holds: on a machine loaded many times over
        // this took 50 s.
        QTRY_VERIFY_WITH_TIMEOUT(!pipeline.element("encodeTee"), kBranchWait);
        QVERIFY(!pipeline.element("udpsink"));
        QVERIFY(!pipeline.encoderTee());
        std::unique_ptr<RtpReceiver> ui(RtpReceiver::jpeg(mUiPort));
        QCOMPARE(ui->frameSize(), QSize(1280, 720));
    }
}

void TestVideoOutputs::encoderTeeProbeWithoutEncoder()
{
    Pipeline pipeline(*mMain);
    pipeline.init();
    // A recording without the in-pipeline encoder: RTSP from there links
    // nothing, and its stop has nothing to remove.
    pipeline.fsm()->parser(GST_EVENT_START_VIDEO);
    QCOMPARE(pipeline.fsm()->state(), GST_STATE_VIDEO);
    pipeline.fsm()->parser(GST_EVENT_START_RTSP);
    QCOMPARE(pipeline.fsm()->state(), GST_STATE_RTSP_VIDEO);
    pipeline.fsm()->parser(GST_EVENT_STOP_RTSP);
    QCOMPARE(pipeline.fsm()->state(), GST_STATE_VIDEO);
    QVERIFY(!pipeline.element("encodeTee"));
    QVERIFY(!pipeline.element("udpsink"));
}

void TestVideoOutputs::hdmiLaunchLines_data()
{
    QTest::addColumn<int>("rotation");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QString>("tail");
    QTest::newRow("upright") << 0 << 1.0 << "glupisup name=uiu zrot=0 zoom=1 ";
    QTest::newRow("turned and zoomed") << -90 << 2.5 << "glupisup name=uiu zrot=-90 zoom=2.5 ";
    QTest::newRow("six digits") << 45 << 1.23456789 << "glupisup name=uiu zrot=45 zoom=1.23457 ";
}

void TestVideoOutputs::hdmiLaunchLines()
{
    QFETCH(int, rotation);
    QFETCH(double, zoom);
    QFETCH(QString, tail);
    Pipeline pipeline(*mMain);
    HDMIMonitor hdmi(*mMain, &pipeline);
    // Received while inactive: only stored, for the next launch.
    hdmi.updateUiUAngle(rotation);
    hdmi.updateZoomLevel(zoom);
    const QString sink = tail + QStringLiteral("! glimagesinkelement sync=false async=false");
    QCOMPARE(hdmi.reelLaunchLine(QStringLiteral("192.168.7.3")),
             QStringLiteral("udpsrc uri=udp://192.168.7.3:%1 do-timestamp=true "
                            "! application/x-rtp,payload=96,encoding-name=H264,media=video,profile=main "
                            "! rtph264depay ! queue leaky=1 ! avdec_h264 ! video/x-raw,format=I420 ! queue leaky=1 "
                            "! glupload ! glcolorconvert ! ")
                             .arg(ValdPipeline::reelVideoPort())
                     + sink);
    QVERIFY(hdmi.quellLaunchLine().startsWith(QLatin1String(CAMERA_STAND_IN)));
    QVERIFY(hdmi.quellLaunchLine().endsWith(
            QStringLiteral(" ! image/jpeg,width=1280,height=720,framerate=30/1 ! jpegparse ! jpegdec "
                           "! video/x-raw,format=I420 ! queue leaky=1 ! glupload ! glcolorconvert ! ")
            + sink));
}

void TestVideoOutputs::hdmiTakesAndReturnsThePicture_data()
{
    QTest::addColumn<bool>("camera");
    QTest::newRow("camera module") << true;
    QTest::newRow("still picture") << false;
}

void TestVideoOutputs::hdmiTakesAndReturnsThePicture()
{
    QFETCH(bool, camera);
    if (!ValdGst::glAvailable())
        QSKIP("no GL here");
    Pipeline pipeline(*mMain);
    pipeline.start(camera);
    const VideoSource source = pipeline.videoSource();
    {
        std::unique_ptr<RtpReceiver> ui(RtpReceiver::jpeg(mUiPort));
        QCOMPARE(ui->frameSize(), QSize(1280, 720));
    }

    // The compositor's start notes the runtime folder it was given.
    mSim.setStandInHook(QStringLiteral("launchWeston.sh"),
                        "printf '%s\\n' \"$XDG_RUNTIME_DIR\" >\"$VALD_SIM_ROOT/tmp/weston-runtime\"\n");
    char **const environment = environ;
    const QStringList variables = QProcessEnvironment::systemEnvironment().toStringList();
    HDMIMonitor hdmi(*mMain, &pipeline);
    hdmi.setPauses(0, 0);
    hdmi.handleHDMIStatus(QStringLiteral("connected"));
    QVERIFY(hdmi.isActive());
    QCOMPARE(pipeline.fsm()->state(), GST_STATE_INIT);
    QTRY_COMPARE_WITH_TIMEOUT(mSim.callsOf(QStringLiteral("launchWeston.sh")).size(), 1, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(mSim.readFile(QStringLiteral("/tmp/weston-runtime")).trimmed(),
                              mSim.path(QStringLiteral("/tmp/.xdg")).toLocal8Bit(), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(mSim.callsOf(QStringLiteral("killall")),
                              (QVector<QStringList>{ { "killall", "weston" } }), 30000);

    // The display pipeline shows the picture, turned and zoomed as asked.
    GstElement *uiu = gst_bin_get_by_name(GST_BIN(hdmi.hdmiPipeline()), "uiu");
    QVERIFY(uiu);
    std::atomic<int> frames{ 0 };
    GstPad *src = gst_element_get_static_pad(uiu, "src");
    gst_pad_add_probe(src, GST_PAD_PROBE_TYPE_BUFFER,
                      [](GstPad *, GstPadProbeInfo *, gpointer data) {
                          ++*static_cast<std::atomic<int> *>(data);
                          return GST_PAD_PROBE_OK;
                      },
                      &frames, nullptr);
    gst_object_unref(src);
    QTRY_VERIFY_WITH_TIMEOUT(frames > 5, 20000);
    // The sink draws on a display of its own kind, never into a Wayland
    // session; this process's environment, which other threads read, was
    // left alone for it.
    GstElement *sink = nullptr;
    GstIterator *sinks = gst_bin_iterate_sinks(GST_BIN(hdmi.hdmiPipeline()));
    GValue item = G_VALUE_INIT;
    if (gst_iterator_next(sinks, &item) == GST_ITERATOR_OK)
        sink = GST_ELEMENT(g_value_dup_object(&item));
    g_value_unset(&item);
    gst_iterator_free(sinks);
    QVERIFY(sink);
    GstGLContext *glContext = nullptr;
    g_object_get(sink, "context", &glContext, nullptr);
    gst_object_unref(sink);
    QVERIFY(glContext);
    GstGLDisplay *glDisplay = gst_gl_context_get_display(glContext);
    QVERIFY(!(gst_gl_display_get_handle_type(glDisplay) & GST_GL_DISPLAY_TYPE_WAYLAND));
    gst_object_unref(glDisplay);
    gst_object_unref(glContext);
    QCOMPARE(environ, environment);
    QCOMPARE(QProcessEnvironment::systemEnvironment().toStringList(), variables);
    hdmi.updateUiUAngle(90);
    hdmi.updateZoomLevel(2.0);
    gint zrot = 0;
    gdouble zoom = 0;
    g_object_get(uiu, "zrot", &zrot, "zoom", &zoom, nullptr);
    gst_object_unref(uiu);
    QCOMPARE(zrot, 90);
    QCOMPARE(zoom, 2.0);

    // Gone again: the main pipeline returns with the source it had.
    hdmi.handleHDMIStatus(QStringLiteral("disconnected"));
    QVERIFY(!hdmi.isActive());
    QVERIFY(!hdmi.hdmiPipeline());
    QCOMPARE(environ, environment);
    QCOMPARE(QProcessEnvironment::systemEnvironment().toStringList(), variables);
    QTRY_COMPARE_WITH_TIMEOUT(mSim.callsOf(QStringLiteral("killall")).size(), 2, 30000);
    QCOMPARE(pipeline.fsm()->state(), GST_STATE_IDLE);
    QCOMPARE(pipeline.videoSource(), source);
    std::unique_ptr<RtpReceiver> ui(RtpReceiver::jpeg(mUiPort));
    QCOMPARE(ui->frameSize(), QSize(1280, 720));
}

void TestVideoOutputs::hdmiIgnoresOtherTexts()
{
    Pipeline pipeline(*mMain);
    pipeline.init();
    HDMIMonitor hdmi(*mMain, &pipeline);
    hdmi.setPauses(0, 0);
    for (const char *text : { "disconnected", "Connected", "connected ", "" })
        hdmi.handleHDMIStatus(QString::fromLatin1(text));
    QVERIFY(!hdmi.isActive());
    QCOMPARE(pipeline.fsm()->state(), GST_STATE_IDLE);
    QVERIFY(mSim.callsOf(QStringLiteral("killall")).isEmpty());
}

void TestVideoOutputs::hdmiConnectEndsRecording()
{
    Pipeline pipeline(*mMain);
    pipeline.init();
    pipeline.fsm()->parser(GST_EVENT_START_VIDEO);
    pipeline.recording = true;
    QVERIFY(pipeline.fsm()->isVideoActive());
    QSignalSpy created(&pipeline, &ValdPipelineBase::videoCreated);

    HDMIMonitor hdmi(*mMain, &pipeline);
    hdmi.setPauses(0, 0);
    // A second "connected" while the recording ends, as a repeated report
    // of the device interface brings it: the output counts as active from
    // the first on, and the second changes nothing.
    QTimer::singleShot(0, this, [&hdmi] { hdmi.handleHDMIStatus(QStringLiteral("connected")); });
    hdmi.handleHDMIStatus(QStringLiteral("connected"));
    QVERIFY(hdmi.isActive());
    // Nothing waits on this thread: the recording ends from the event loop.
    QCOMPARE(created.size(), 0);
    QCOMPARE(pipeline.fsm()->state(), GST_STATE_VIDEO);

    // Ended as a stop request ends it: the file is reported, the flag clear,
    // and only then is the camera taken, once.
    QTRY_COMPARE_WITH_TIMEOUT(pipeline.fsm()->state(), GST_STATE_INIT, 30000);
    QCOMPARE(pipeline.recordingStops, 1);
    QCOMPARE(created.size(), 1);
    QCOMPARE(created.first().at(0).toString(), QStringLiteral("/mnt/sdcard/v.mkv"));
    QVERIFY(!pipeline.fsm()->isVideoActive());
    QVERIFY(hdmi.isActive());
    QTRY_COMPARE_WITH_TIMEOUT(mSim.callsOf(QStringLiteral("launchWeston.sh")).size(), 1, 30000);
    QVERIFY(!QTest::qWaitFor([&] { return mSim.callsOf(QStringLiteral("launchWeston.sh")).size() > 1; }, 1500));
    QCOMPARE(mSim.callsOf(QStringLiteral("killall")).size(), 1);

    hdmi.handleHDMIStatus(QStringLiteral("disconnected"));
    QVERIFY(!hdmi.isActive());
    QCOMPARE(pipeline.fsm()->state(), GST_STATE_IDLE);
    QTRY_COMPARE_WITH_TIMEOUT(mSim.callsOf(QStringLiteral("killall")).size(), 2, 30000);
}

// Unplugged while the recording still ends: the main pipeline was never
// taken and stays as it is.
void TestVideoOutputs::hdmiUnpluggedWhileConnecting()
{
    Pipeline pipeline(*mMain);
    pipeline.init();
    pipeline.fsm()->parser(GST_EVENT_START_VIDEO);
    pipeline.recording = true;
    QSignalSpy created(&pipeline, &ValdPipelineBase::videoCreated);
    HDMIMonitor hdmi(*mMain, &pipeline);
    hdmi.setPauses(0, 0);
    hdmi.handleHDMIStatus(QStringLiteral("connected"));
    hdmi.handleHDMIStatus(QStringLiteral("disconnected"));
    QVERIFY(!hdmi.isActive());
    QTRY_COMPARE_WITH_TIMEOUT(created.size(), 1, 30000);
    QCOMPARE(pipeline.fsm()->state(), GST_STATE_IDLE);
    QVERIFY(!QTest::qWaitFor([&] { return !mSim.callsOf(QStringLiteral("launchWeston.sh")).isEmpty(); }, 1500));
    QVERIFY(mSim.callsOf(QStringLiteral("killall")).isEmpty());
    QVERIFY(!hdmi.hdmiPipeline());
}

// The compositor's start gets its time as a timer: "connected" returns with
// the camera taken and the compositor started, and the display pipeline
// follows once the pause has run out. Unplugged during the pause, the
// connect is undone and the pause's end brings nothing.
void TestVideoOutputs::hdmiCompositorPause_data()
{
    QTest::addColumn<bool>("unplugged");
    QTest::newRow("pause runs out") << false;
    QTest::newRow("unplugged during the pause") << true;
}

void TestVideoOutputs::hdmiCompositorPause()
{
    QFETCH(bool, unplugged);
    if (!unplugged && !ValdGst::glAvailable())
        QSKIP("no GL here");
    constexpr int pause = 1500;
    Pipeline pipeline(*mMain);
    pipeline.start(true);
    HDMIMonitor hdmi(*mMain, &pipeline);
    hdmi.setPauses(pause, 0);
    hdmi.handleHDMIStatus(QStringLiteral("connected"));
    // Back at once: nothing waited for the pause on this thread.
    QVERIFY(hdmi.isActive());
    QVERIFY(!hdmi.hdmiPipeline());
    QCOMPARE(pipeline.fsm()->state(), GST_STATE_INIT);
    QTRY_COMPARE_WITH_TIMEOUT(mSim.callsOf(QStringLiteral("launchWeston.sh")).size(), 1, 30000);

    if (!unplugged) {
        QTRY_VERIFY_WITH_TIMEOUT(hdmi.hdmiPipeline(), 30000);
        QVERIFY(hdmi.isActive());
        hdmi.handleHDMIStatus(QStringLiteral("disconnected"));
        QVERIFY(!hdmi.hdmiPipeline());
    } else {
        hdmi.handleHDMIStatus(QStringLiteral("disconnected"));
        QVERIFY(!QTest::qWaitFor([&] { return hdmi.hdmiPipeline() != nullptr; }, pause + 1500));
    }
    // Either way the main pipeline has its camera back.
    QVERIFY(!hdmi.isActive());
    QCOMPARE(pipeline.fsm()->state(), GST_STATE_IDLE);
    QCOMPARE(pipeline.videoSource(), VIDEO_SRC_QUELL);
    QTRY_COMPARE_WITH_TIMEOUT(mSim.callsOf(QStringLiteral("killall")).size(), 2, 30000);
    QCOMPARE(mSim.callsOf(QStringLiteral("launchWeston.sh")).size(), 1);
    std::unique_ptr<RtpReceiver> ui(RtpReceiver::jpeg(mUiPort));
    QCOMPARE(ui->frameSize(), QSize(1280, 720));
}

QTEST_GUILESS_MAIN(TestVideoOutputs)
#include "tst_videooutputs.moc"
