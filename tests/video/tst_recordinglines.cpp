/*
 * Records from a simulated camera or a reel sender through a ValdPipeline and reads the finished
 * files back. init() puts new UDP ports in the environment before a test sets up its Pipeline; the
 * test then picks a source, sends numbered requests through processDbusRequest and follows the
 * result through the signal spies, the state machine and the growing file. The pipeline is given
 * unit paths, while the checks use hostPath() to find the same file under the simulated root.
 */
#include <gst/gst.h>

#include "DravikMain.h"
#include "GstFSM.h"
#include "MediaCheck.h"
#include "RtpReceiver.h"
#include "TestSim.h"
#include "ValdGst.h"
#include "ValdPipeline.h"
#include "VideoTestSupport.h"

#include <QtNetwork>
#include <QtTest>

using namespace VIDEO_TEST;
using namespace GstFSMTypes;

namespace {

const QString STORAGE = QStringLiteral("/mnt/sdcard/DCIM/100VALDC/");
const int kWait = 30000;

// Which launch line a recording takes.
enum Line { DEFAULT_LINE, H264_CAMERA, H264_REEL, REEL_TURNED, IN_PIPELINE };

class Pipeline : public TestPipeline
{
public:
    explicit Pipeline(DravikMain &main) : TestPipeline(main)
    {
        setStorageLocations({ QStringLiteral("/mnt/sdcard/DCIM/"), QStringLiteral("/mnt/mmc/DCIM/") });
    }
    // A failed check returns from the test at once, perhaps with a recording still running, so the
    // video pipeline is unlinked here while this object is still whole.
    ~Pipeline() override { unlinkVideoPipelineWUpIsUp(); }

    // Read by linkVideoPipeline(), so it must be set before the request that starts a recording.
    Line line = DEFAULT_LINE;
    // The spies are members, made after the base constructor has run, so signals sent during it
    // are not counted. The first argument of a report is the state.
    QSignalSpy reports { this, &ValdPipelineBase::updateGstStatus };
    QSignalSpy created { this, &ValdPipelineBase::videoCreated };

    using ValdPipeline::linkJpegReelPipeline;
    using ValdPipeline::unlinkJpegReelPipeline;
    using ValdPipeline::unlinkRawPipeline;
    void useCamera()
    {
        VideoNamespace::VideoNodeList nodes;
        nodes.updateNode(QStringLiteral("/dev/video0"), true);
        updateVideoNode(nodes);
    }
    // False as well when there is no record pipeline. The lookup returns a reference of its own,
    // which has to be dropped.
    bool recordHas(const char *name) const
    {
        GstElement *e = recordPipeline() ? gst_bin_get_by_name(GST_BIN(recordPipeline()), name) : nullptr;
        if (e)
            gst_object_unref(e);
        return e != nullptr;
    }

protected:
    // Puts the line chosen by the test in place of the unit's own choice. requestSequences()
    // leaves it at DEFAULT_LINE and so takes the base class path.
    void linkVideoPipeline() override
    {
        switch (line) {
        case H264_CAMERA: linkH264VideoPipelineWUpIsUp(); break;
        case H264_REEL: linkH264VideoPipelineWOUpIsUp(); break;
        case REEL_TURNED: linkReelJpegVideoPipeline(); break;
        case IN_PIPELINE: linkVideoPipelineWOUpIsUp(); break;
        case DEFAULT_LINE: ValdPipeline::linkVideoPipeline(); break;
        }
    }
    void sendLightStateEvent(DK_TYPES::eLEDStates) override {}
};

bool isRecordingState(int state)
{
    return state == GST_STATE_VIDEO || state == GST_STATE_DISP_RTSP_VIDEO || state == GST_STATE_DISP_VIDEO
            || state == GST_STATE_RTSP_VIDEO;
}

// Holds the thread that brings the sound source to playing, as a busy unit
// may, before it goes on with the elements it has left.
GstBusSyncReply holdAsSoundStarts(GstBus *, GstMessage *message, gpointer)
{
    // A sync handler runs in the thread that posts the message, so sleeping here stalls the very
    // thread that changes the state. Other messages pass without delay.
    if (GST_MESSAGE_TYPE(message) != GST_MESSAGE_STATE_CHANGED
        || qstrcmp(GST_MESSAGE_SRC_NAME(message), ValdGstTypes::AUDIOSRC_NAME) != 0)
        return GST_BUS_PASS;
    GstState now = GST_STATE_NULL;
    gst_message_parse_state_changed(message, nullptr, &now, nullptr);
    // The source also reports its lower states on the way up; just the step to playing is held,
    // for 300 * 1000 microseconds, or 0.3 s.
    if (now == GST_STATE_PLAYING)
        g_usleep(300 * 1000);
    return GST_BUS_PASS;
}

}

// One step of a request sequence: the request, then the state it leads to.
struct RequestStep {
    // Number given to processDbusRequest. In the sequences below 0 starts a recording or stops a
    // running one, 1 stops it, 2 and 3 bring an RTSP client and take it away, 4 and 5 do the same
    // for the display.
    int code;
    int state;
};
Q_DECLARE_METATYPE(RequestStep)

// The recording lines beside the two the unit uses, the reel chain that
// takes the reel's stream as JPEG, and recordings through every state.
class TestRecordingLines : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void linesMakeCompleteFiles_data();
    void linesMakeCompleteFiles();
    void jpegReelChain();
    void requestSequences_data();
    void requestSequences();

private:
    QString hostPath(const QString &unitPath) const { return mSim.path(unitPath); }
    QString nextFile() { return STORAGE + QStringLiteral("seq%1.avi").arg(++mFiles); }

    TestSim mSim;
    DravikMain *mMain = nullptr;
    int mReelPort = 0;
    int mUiPort = 0;
    int mFiles = 0;
};

void TestRecordingLines::initTestCase()
{
    gst_init(nullptr, nullptr);
    ValdGst::registerElements();
    QDir(mSim.root()).mkpath(QStringLiteral("mnt/sdcard/DCIM/100VALDC"));
    mMain = new DravikMain;
    qputenv("VALD_CAMERA_SOURCE", CAMERA_STAND_IN);
    qputenv("VALD_AUDIO_SOURCE", "audiotestsrc is-live=true");
    qputenv("VALD_REEL_USB_ADDRESS", "127.0.0.1");
}

// Qt Test calls this before each data row, so ports are picked anew for a row and are in the
// environment before its Pipeline exists.
void TestRecordingLines::init()
{
    mUiPort = freeUdpPort();
    qputenv("VALD_UI_VIDEO_PORT", QByteArray::number(mUiPort));
    for (const char *key : { "VALD_RECORDER_VIDEO_PORT", "VALD_STREAM_VIDEO_PORT", "VALD_RTSP_UDP_PORT" })
        qputenv(key, QByteArray::number(freeUdpPort()));
    mReelPort = freeUdpPort();
    qputenv("VALD_REEL_VIDEO_PORT", QByteArray::number(mReelPort));
}

void TestRecordingLines::linesMakeCompleteFiles_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("codecs");
    QTest::addColumn<bool>("turned");
    QTest::addColumn<bool>("heldAsSoundStarts");
    const QStringList h264 { "h264", "vorbis" };
    QTest::newRow("camera module, H.264, turned") << int(H264_CAMERA) << "camera" << h264 << true << false;
    QTest::newRow("reel's H.264 as it is") << int(H264_REEL) << "reel h264" << h264 << false << false;
    QTest::newRow("reel turned, with the clock") << int(REEL_TURNED) << "reel jpeg" << QStringList { "mjpeg", "vorbis" }
                                                 << true << false;
    QTest::newRow("branch of the main pipeline") << int(IN_PIPELINE) << "camera" << h264 << false << false;
    // A busy unit holds the main thread as the sound source starts: what
    // follows the source must be up by then.
    QTest::newRow("branch, main thread held as the sound starts") << int(IN_PIPELINE) << "camera" << h264 << false
                                                                   << true;
}

void TestRecordingLines::linesMakeCompleteFiles()
{
    QFETCH(int, line);
    QFETCH(QString, source);
    QFETCH(QStringList, codecs);
    QFETCH(bool, turned);
    QFETCH(bool, heldAsSoundStarts);
    if (turned && !ValdGst::glAvailable())
        QSKIP("no GL here for the rotation");

    // Declared before the pipeline so that it is destroyed after it, and the sender outlives its
    // reader.
    std::unique_ptr<ReelSender> reel;
    Pipeline pipeline(*mMain);
    pipeline.line = Line(line);
    pipeline.init();
    if (source == QLatin1String("camera")) {
        pipeline.useCamera();
    } else {
        reel.reset(new ReelSender(mReelPort, source.endsWith(QLatin1String("h264"))));
        pipeline.enableReelDin9Video(true);
    }
    // The handler has to be on the bus before the record request starts the sound source. The bus
    // reference obtained here is ours to release.
    if (heldAsSoundStarts) {
        GstBus *bus = gst_element_get_bus(pipeline.pipeline());
        gst_bus_set_sync_handler(bus, holdAsSoundStarts, nullptr, nullptr);
        gst_object_unref(bus);
    }
    pipeline.processUpdateZoomLevel(1.5);
    // Named by the enum value, so both IN_PIPELINE rows write line4.avi; the first removes its
    // file at the end, before the second starts.
    const QString file = STORAGE + QStringLiteral("line%1.avi").arg(line);
    pipeline.processDbusRequest(0, file);
    QTRY_VERIFY_WITH_TIMEOUT(pipeline.reports.contains({ int(GST_STATE_VIDEO) }), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(hostPath(file)).size() > 100000, kWait);
    // recordHas() looks in the record pipeline, so the branch of the main pipeline is left out of
    // these checks.
    if (line != IN_PIPELINE) {
        QCOMPARE(pipeline.recordHas("uiu"), turned);
        QCOMPARE(pipeline.recordHas("clockTS"), turned);
    }

    pipeline.processDbusRequest(1, QString());
    // Stopping may take time, so wait for the announcement. The idle report and the removal of the
    // record elements are then checked without waiting and must already be done.
    QTRY_COMPARE_WITH_TIMEOUT(pipeline.created.count(), 1, kWait);
    QCOMPARE(pipeline.created.first().first().toString(), file);
    QCOMPARE(pipeline.reports.last().first().toInt(), int(GST_STATE_IDLE));
    QCOMPARE(pipeline.recordPipeline(), nullptr);
    QVERIFY(!pipeline.element(ValdGstTypes::VIDEO_QUEUE_NAME));

    const MediaCheck media = MediaCheck::of(hostPath(file));
    // The container is Matroska although the file name ends in .avi.
    QVERIFY2(media.container.startsWith(QLatin1String("matroska")), qPrintable(media.container));
    QCOMPARE(media.codecs, codecs);
    QVERIFY(media.duration > 0);
    QVERIFY(media.decodesToEnd);
    QFile::remove(hostPath(file));
}

void TestRecordingLines::jpegReelChain()
{
    ReelSender reel(mReelPort, false);
    Pipeline pipeline(*mMain);
    pipeline.init();
    pipeline.enableReelDin9Video(true);
    pipeline.unlinkRawPipeline();
    pipeline.linkJpegReelPipeline(true);
    QVERIFY(pipeline.element("reeludpsrc"));
    GstCaps *caps = nullptr;
    g_object_get(pipeline.element(ValdGstTypes::RAW_CAPS_NAME), "caps", &caps, nullptr);
    // The structure belongs to the caps, and g_object_get returned a reference to those, so the
    // fields are read before the unref.
    GstStructure *rtp = gst_caps_get_structure(caps, 0);
    QCOMPARE(QString::fromLatin1(gst_structure_get_string(rtp, "encoding-name")), QStringLiteral("JPEG"));
    int payload = 0;
    gst_structure_get_int(rtp, "payload", &payload);
    // 26 is the static RTP payload type for JPEG.
    QCOMPARE(payload, 26);
    gst_caps_unref(caps);
    std::unique_ptr<RtpReceiver> ui(RtpReceiver::jpeg(mUiPort));
    QCOMPARE(ui->frameSize(), QSize(640, 360));
    pipeline.unlinkJpegReelPipeline();
    QVERIFY(!pipeline.element("reeludpsrc"));
}

// Request sequences from idle, with an RTSP client and with a display: every
// recording ends in a complete file, and none leaves the machine stuck.
void TestRecordingLines::requestSequences_data()
{
    QTest::addColumn<QList<RequestStep>>("steps");
    QTest::addColumn<int>("files");
    const int idle = GST_STATE_IDLE, rtsp = GST_STATE_RTSP, display = GST_STATE_DISPLAY;
    QTest::newRow("no client: record, stop, record, stop")
            << QList<RequestStep> { { 0, GST_STATE_VIDEO }, { 1, idle }, { 0, GST_STATE_VIDEO }, { 1, idle } } << 2;
    QTest::newRow("RTSP client: record, stop, record, stop")
            << QList<RequestStep> { { 2, rtsp },
                                    { 0, GST_STATE_RTSP_VIDEO },
                                    { 1, rtsp },
                                    { 0, GST_STATE_RTSP_VIDEO },
                                    { 1, rtsp },
                                    { 3, idle } }
            << 2;
    // The first recording here is stopped by a second request 0, the other by request 1.
    QTest::newRow("display: record, stop, record, stop")
            << QList<RequestStep> { { 4, display },
                                    { 0, GST_STATE_DISP_VIDEO },
                                    { 0, display },
                                    { 0, GST_STATE_DISP_VIDEO },
                                    { 1, display },
                                    { 5, idle } }
            << 2;
    QTest::newRow("display on and off, then record")
            << QList<RequestStep> { { 4, display }, { 5, idle }, { 0, GST_STATE_VIDEO }, { 1, idle } } << 1;
    QTest::newRow("display comes and goes while recording")
            << QList<RequestStep> { { 0, GST_STATE_VIDEO },
                                    { 4, GST_STATE_DISP_VIDEO },
                                    { 5, GST_STATE_VIDEO },
                                    { 1, idle } }
            << 1;
    // Request 14 ends the second recording without a videoCreated signal: two files are started,
    // but one is announced.
    QTest::newRow("display and RTSP client")
            << QList<RequestStep> { { 4, display },
                                    { 2, GST_STATE_DISP_RTSP },
                                    { 0, GST_STATE_DISP_RTSP_VIDEO },
                                    { 1, GST_STATE_DISP_RTSP },
                                    { 0, GST_STATE_DISP_RTSP_VIDEO },
                                    { 14, GST_STATE_DISP_RTSP },
                                    { 3, display },
                                    { 5, idle } }
            << 1;
}

void TestRecordingLines::requestSequences()
{
    QFETCH(QList<RequestStep>, steps);
    QFETCH(int, files);
    ReelSender reel(mReelPort, false);
    Pipeline pipeline(*mMain);
    pipeline.init();
    pipeline.enableReelDin9Video(true);

    QStringList written;
    for (const RequestStep &step : qAsConst(steps)) {
        const int before = pipeline.created.count();
        // Worked out before the request, as the state changes with it. In GST_STATE_DISP_VIDEO a
        // request 0 is a stop and carries no file name; in GST_STATE_DISPLAY it starts a recording
        // with the next name.
        const bool stopping = isRecordingState(pipeline.fsm()->state()) && (step.code == 0 || step.code == 1);
        const QString file = step.code == 0 && !stopping ? nextFile() : QString();
        pipeline.processDbusRequest(step.code, file);
        QTRY_COMPARE_WITH_TIMEOUT(int(pipeline.fsm()->state()), step.state, kWait);
        QCOMPARE(pipeline.reports.last().first().toInt(), step.state);
        // A display that joins a running recording also leads to a recording state, but with an
        // empty name, so no new file is expected then.
        if (isRecordingState(step.state) && !file.isEmpty()) {
            written << file;
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(hostPath(file)).size() > 100000, kWait);
        }
        // The announcement must have come by the time the new state is seen, hence no wait here.
        if (stopping)
            QCOMPARE(pipeline.created.count(), before + 1);
        QCOMPARE(pipeline.fsm()->isVideoActive(), isRecordingState(step.state));
        QCOMPARE(pipeline.recordPipeline() != nullptr, isRecordingState(step.state));
    }

    QCOMPARE(pipeline.created.count(), files);
    for (const QList<QVariant> &announced : qAsConst(pipeline.created)) {
        const QString file = announced.first().toString();
        QVERIFY(written.contains(file));
        const MediaCheck media = MediaCheck::of(hostPath(file));
        QCOMPARE(media.codecs, QStringList({ "mjpeg", "vorbis" }));
        QVERIFY(media.duration > 0);
        QVERIFY(media.decodesToEnd);
    }
    // Goes through written, not created, so that the unannounced file of request 14 is removed
    // too.
    for (const QString &file : qAsConst(written))
        QFile::remove(hostPath(file));
}

QTEST_GUILESS_MAIN(TestRecordingLines)
#include "tst_recordinglines.moc"
