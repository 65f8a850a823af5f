#include <gst/gl/gl.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include "DravikMain.h"
#include "GLibCriticals.h"
#include "GstBranch.h"
#include "GstFSM.h"
#include "MediaCheck.h"
#include "RtpReceiver.h"
#include "TestSim.h"
#include "ValdGst.h"
#include "ValdPipeline.h"
#include "VideoTestSupport.h"

#include <QtNetwork>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

using namespace VIDEO_TEST;

using namespace GstFSMTypes;

namespace {

const QString STORAGE = QStringLiteral("/mnt/sdcard/DCIM/");

// The pipeline under test, with the light states it sends.
class Pipeline : public ValdPipeline
{
public:
    explicit Pipeline(DravikMain &main) : ValdPipeline(main)
    {
        setStorageLocations({ STORAGE, QStringLiteral("/mnt/mmc/DCIM/") });
    }
    ~Pipeline() override
    {
        unlinkVideoPipelineWUpIsUp();
        if (mPipeline) {
            gst_element_set_state(mPipeline, GST_STATE_NULL);
            gst_object_unref(mPipeline);
            mPipeline = nullptr;
        }
    }

    QVector<int> lights;
    // What it reported and announced since it was made.
    QSignalSpy reports { this, &ValdPipelineBase::updateGstStatus };
    QSignalSpy created { this, &ValdPipelineBase::videoCreated };

    // Ends the running recording; true once it is announced.
    bool stopRecording()
    {
        const int before = created.count();
        processDbusRequest(1, QString());
        return QTest::qWaitFor([&] { return created.count() > before; }, 20000);
    }
    bool hasMainElement(const char *name) const
    {
        GstElement *e = mPipeline ? gst_bin_get_by_name(GST_BIN(mPipeline), name) : nullptr;
        if (e)
            gst_object_unref(e);
        return e != nullptr;
    }
    bool hasRecordElement(const char *name) const
    {
        GstElement *e = recordPipeline() ? gst_bin_get_by_name(GST_BIN(recordPipeline()), name) : nullptr;
        if (e)
            gst_object_unref(e);
        return e != nullptr;
    }
    template <typename T> T recordProperty(const char *element, const char *property) const
    {
        T value {};
        GstElement *e = gst_bin_get_by_name(GST_BIN(recordPipeline()), element);
        if (e) {
            g_object_get(e, property, &value, nullptr);
            gst_object_unref(e);
        }
        return value;
    }
    // The GL context the recording's upload to GL draws through (a
    // reference), or null.
    GstGLContext *recordGlContext() const
    {
        GstGLContext *context = nullptr;
        GstIterator *it = gst_bin_iterate_recurse(GST_BIN(recordPipeline()));
        GValue item = G_VALUE_INIT;
        while (!context && gst_iterator_next(it, &item) == GST_ITERATOR_OK) {
            auto *element = GST_ELEMENT(g_value_get_object(&item));
            GstElementFactory *factory = gst_element_get_factory(element);
            if (factory && g_str_equal(GST_OBJECT_NAME(factory), "glupload"))
                context = gst_gl_base_filter_get_gl_context(GST_GL_BASE_FILTER(element));
            g_value_reset(&item);
        }
        g_value_unset(&item);
        gst_iterator_free(it);
        return context;
    }
    QString recordText(const char *element, const char *property) const
    {
        gchar *text = recordProperty<gchar *>(element, property);
        const QString out = QString::fromUtf8(text);
        g_free(text);
        return out;
    }
    // An error of an element of the recording, as its bus brings it.
    void postErrorOnRecording(const char *element, GQuark domain, int code)
    {
        GstElement *sender = gst_bin_get_by_name(GST_BIN(recordPipeline()), element);
        GError *error = g_error_new_literal(domain, code, "forced by the test");
        gst_element_post_message(sender, gst_message_new_error(GST_OBJECT(sender), error, "forced by the test"));
        g_error_free(error);
        gst_object_unref(sender);
    }
    // What the recording's state query answers, whatever the line does.
    bool answersPlaying = false;
    bool getIsVideoPipelinePlaying() override
    {
        return answersPlaying || ValdPipeline::getIsVideoPipelinePlaying();
    }
    // Whether caps have reached the raw tee from the camera chain.
    bool cameraNegotiated() const
    {
        GstPad *input = gst_element_get_static_pad(mRawTee, "sink");
        GstCaps *caps = gst_pad_get_current_caps(input);
        gst_object_unref(input);
        if (caps)
            gst_caps_unref(caps);
        return caps != nullptr;
    }
    // Opens the valve "camera_hold" of a camera stand-in that has one.
    void releaseCamera()
    {
        if (GstElement *hold = gst_bin_get_by_name(GST_BIN(mPipeline), "camera_hold")) {
            g_object_set(hold, "drop", FALSE, nullptr);
            gst_object_unref(hold);
        }
    }
    void useCamera()
    {
        VideoNamespace::VideoNodeList nodes;
        nodes.updateNode(QStringLiteral("/dev/video0"), true);
        updateVideoNode(nodes);
    }
    void removeCamera()
    {
        VideoNamespace::VideoNodeList nodes;
        nodes.nodes.append(VideoNamespace::VideoNode(QStringLiteral("/dev/video0"), false));
        updateVideoNode(nodes);
    }

protected:
    void sendLightStateEvent(DK_TYPES::eLEDStates state) override { lights << int(state); }

private:
    CallbackTarget mTarget { this };
};

// The pad that feeds the recording muxer's pictures (a reference), or null.
GstPad *pictureInputPeer(GstElement *recording)
{
    GstElement *mux = recording ? gst_bin_get_by_name(GST_BIN(recording), "videomux") : nullptr;
    if (!mux)
        return nullptr;
    GstPad *peer = nullptr;
    gst_element_foreach_sink_pad(
            mux,
            [](GstElement *, GstPad *input, gpointer found) -> gboolean {
                if (!g_str_has_prefix(GST_PAD_NAME(input), "video"))
                    return TRUE;
                *static_cast<GstPad **>(found) = gst_pad_get_peer(input);
                return FALSE;
            },
            &peer);
    gst_object_unref(mux);
    return peer;
}

// A pad of the line's element of that name (a reference), or none.
GstPad *namedPad(GstElement *line, const char *element, const char *pad)
{
    GstElement *found = gst_bin_get_by_name(GST_BIN(line), element);
    if (!found)
        return nullptr;
    GstPad *result = gst_element_get_static_pad(found, pad);
    gst_object_unref(found);
    return result;
}

// The timestamps of the pictures passing a pad. The probe's data outlives
// the trace while a picture is in the probe: a failed check can end the
// test with the line still running.
class PadTrace
{
public:
    explicit PadTrace(GstPad *pad) : mPad(pad)
    {
        mProbe = gst_pad_add_probe(mPad, GST_PAD_PROBE_TYPE_BUFFER, onBuffer, new std::shared_ptr<tSeen>(mSeen),
                                   [](gpointer seen) { delete static_cast<std::shared_ptr<tSeen> *>(seen); });
    }
    ~PadTrace()
    {
        gst_pad_remove_probe(mPad, mProbe);
        gst_object_unref(mPad);
    }
    QVector<GstClockTime> stamps() const
    {
        QMutexLocker lock(&mSeen->mutex);
        return mSeen->stamps;
    }
    int count() const { return stamps().size(); }
    GstClockTime last() const
    {
        const QVector<GstClockTime> all = stamps();
        return all.isEmpty() ? 0 : all.last();
    }

private:
    struct tSeen {
        QMutex mutex;
        QVector<GstClockTime> stamps;
    };
    static GstPadProbeReturn onBuffer(GstPad *, GstPadProbeInfo *info, gpointer data)
    {
        tSeen &seen = **static_cast<std::shared_ptr<tSeen> *>(data);
        QMutexLocker lock(&seen.mutex);
        seen.stamps << GST_BUFFER_PTS(GST_PAD_PROBE_INFO_BUFFER(info));
        return GST_PAD_PROBE_OK;
    }
    GstPad *mPad = nullptr;
    gulong mProbe = 0;
    std::shared_ptr<tSeen> mSeen = std::make_shared<tSeen>();
};

// The longest step in seconds between consecutive stamps, of the steps
// that end from FROM on.
double longestStep(const QVector<GstClockTime> &stamps, GstClockTime from)
{
    GstClockTimeDiff longest = 0;
    for (int i = 1; i < stamps.size(); ++i)
        if (stamps.at(i) >= from)
            longest = qMax(longest, GST_CLOCK_DIFF(stamps.at(i - 1), stamps.at(i)));
    return double(longest) / GST_SECOND;
}

// The media type of the fake sink's last buffer; empty without one.
QString lastSampleType(const Pipeline &pipeline)
{
    GstSample *sample = nullptr;
    g_object_get(pipeline.rawFakeSink(), "last-sample", &sample, nullptr);
    if (!sample)
        return QString();
    GstCaps *caps = gst_sample_get_caps(sample);
    const QString type = caps ? QString::fromUtf8(gst_structure_get_name(gst_caps_get_structure(caps, 0))) : QString();
    gst_sample_unref(sample);
    return type;
}

}

class TestRecording : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void recordingIsACompleteFile_data();
    void recordingIsACompleteFile();
    void recordingEndsWithoutFile_data();
    void recordingEndsWithoutFile();
    void recordingTakesTheLinePreparedForIt_data();
    void recordingTakesTheLinePreparedForIt();
    void stageStartedAheadServesTheRecording_data();
    void stageStartedAheadServesTheRecording();
    void stageStartedAheadGoesWithAnUnusedLine();
    void overlappingRequestsEndTheFirstRecording_data();
    void overlappingRequestsEndTheFirstRecording();
    void refusedRequestWhileStartingChangesNothing();
    void recordingsDrawThroughOneGLContext();
    void heldThreadLosesNoPictures_data();
    void heldThreadLosesNoPictures();
    void abortedStartLeavesNoFile();
    void startStopBurstLeavesNoEmptyFile();
    void recordingThatNeverPlaysIsGivenUp();
    void writeErrorEndsWithTheFile_data();
    void writeErrorEndsWithTheFile();
    void shutdownFinishesTheRecording();
    void lateLineEndsTheFileAtTheMuxer_data();
    void lateLineEndsTheFileAtTheMuxer();
    void busWatchStartsOnThePipelinesOwnChange_data();
    void busWatchStartsOnThePipelinesOwnChange();
    void pictureRefusedWithoutAPicture_data();
    void pictureRefusedWithoutAPicture();
    void pictureRightAfterTheReel_data();
    void pictureRightAfterTheReel();
    void sourceSwitchFinishesTheRecording();
    void picturesInDisplayStates();
    void rtspStartStopBesideARecording();
    void rtspServerRequests();
    void overlaysFollowTheRequests();
    void unturnedPictureGoesRoundTheGLStage();
    void straighteningLosesNoPictures();
    void everyTurnReachesTheFile();
    void stalledEncoderHoldsBoundedBytes_data();
    void stalledEncoderHoldsBoundedBytes();
    void branchStaysStoppedUntilRemoved();
    void frameCapture_data();
    void frameCapture();
    void pictureRequestCompletesEveryTime();
    void requests_data();
    void requests();
    void testStepsCycle();

private:
    bool needGl();
    QString hostPath(const QString &unitPath) const { return mSim.path(unitPath); }
    // Once the fake sink holds a JPEG again, a photo asked for at file is
    // announced and is that JPEG (removed again).
    void photoOnceAPictureIsThere(Pipeline &pipeline, QSignalSpy &pictures, const QString &file);
    // Starts a recording into the file and waits for report 6 and some
    // content; false when it did not get there.
    bool startRecording(Pipeline &pipeline, QSignalSpy &reports, const QString &file);
    // Waits for report 6 and some content of the recording asked for.
    bool recordingUnderWay(QSignalSpy &reports, const QString &file);
    // The same from the wired reel, on a pipeline not yet started.
    bool startReelRecording(Pipeline &pipeline, const QString &file);
    // The same from the camera module, turned so that its pictures take the GL stage.
    bool startTurnedRecording(Pipeline &pipeline, const QString &file);

    TestSim mSim;
    DravikMain *mMain = nullptr;
    int mReelPort = 0;
};

void TestRecording::initTestCase()
{
    gst_init(nullptr, nullptr);
    ValdGst::registerElements();
    QDir(mSim.root()).mkpath(QStringLiteral("mnt/sdcard/DCIM/100VALDC"));
    mMain = new DravikMain;
    useRecordingStandIns();
}

void TestRecording::init()
{
    mReelPort = useFreeVideoPorts();
}

bool TestRecording::needGl()
{
    return ValdGst::glAvailable();
}

bool TestRecording::startRecording(Pipeline &pipeline, QSignalSpy &reports, const QString &file)
{
    pipeline.processDbusRequest(0, file);
    return recordingUnderWay(reports, file);
}

bool TestRecording::recordingUnderWay(QSignalSpy &reports, const QString &file)
{
    if (!QTest::qWaitFor([&] { return reports.contains({ int(GST_STATE_VIDEO) }); }, 20000))
        return false;
    // A few frames and some sound in the file.
    return QTest::qWaitFor([&] { return QFileInfo(hostPath(file)).size() > 200000; }, 20000);
}

bool TestRecording::startReelRecording(Pipeline &pipeline, const QString &file)
{
    pipeline.init();
    pipeline.enableReelDin9Video(true);
    return startRecording(pipeline, pipeline.reports, file);
}

bool TestRecording::startTurnedRecording(Pipeline &pipeline, const QString &file)
{
    pipeline.init();
    pipeline.useCamera();
    pipeline.processUpdateRollAngle(90);
    return startRecording(pipeline, pipeline.reports, file);
}

void TestRecording::recordingIsACompleteFile_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("microphone");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("codecs");
    const QStringList av { "mjpeg", "vorbis" };
    // Blanks, "!" and "name=value" in the path change nothing of the line.
    QTest::newRow("camera module, microphone")
            << "camera" << true << STORAGE + "100VALDC/rec one ! name=x filesink.avi" << av;
    QTest::newRow("camera module, microphone off") << "camera" << false << STORAGE + "100VALDC/mute.avi"
                                                   << QStringList { "mjpeg" };
    QTest::newRow("wired reel, microphone") << "reel" << true << STORAGE + "100VALDC/reel.avi" << av;
}

void TestRecording::recordingIsACompleteFile()
{
    QFETCH(QString, source);
    QFETCH(bool, microphone);
    QFETCH(QString, file);
    QFETCH(QStringList, codecs);
    if (source == QLatin1String("camera") && !needGl())
        QSKIP("no GL here for the camera line");

    Pipeline pipeline(*mMain);
    const std::unique_ptr<ReelSender> reel = startSource(pipeline, source, mReelPort);
    pipeline.processDbusRequest(microphone ? 15 : 16, QString());
    QSignalSpy &reports = pipeline.reports;
    QSignalSpy &created = pipeline.created;

    QVERIFY(startRecording(pipeline, reports, file));
    QCOMPARE(reports.count(), 1);
    QCOMPARE(pipeline.hasRecordElement("micsrc"), microphone);
    QCOMPARE(pipeline.hasRecordElement("uiu"), source == QLatin1String("camera"));

    QVERIFY(pipeline.stopRecording());
    QCOMPARE(created.count(), 1);
    QCOMPARE(created.first().first().toString(), file);
    QCOMPARE(reports.last().first().toInt(), int(GST_STATE_IDLE));
    QCOMPARE(pipeline.fsm()->state(), GST_STATE_IDLE);
    QCOMPARE(pipeline.recordPipeline(), nullptr);
    QCOMPARE(pipeline.lights, QVector<int>({ 4, 5 }));

    const MediaCheck media = MediaCheck::of(hostPath(file));
    QVERIFY2(media.container.startsWith(QLatin1String("matroska")), qPrintable(media.container));
    QCOMPARE(media.codecs, codecs);
    QVERIFY(media.duration > 0);
    QVERIFY(media.decodesToEnd);
    // Nothing beside the one file.
    QCOMPARE(QDir(hostPath(STORAGE + "100VALDC")).entryList(QDir::Files).filter(QFileInfo(file).fileName()).size(), 1);
    QFile::remove(hostPath(file));
}

// While the unit is idle the next recording's line is parsed; a request
// whose line is that text takes it, with the turn and zoom of the moment,
// and a request for another line (the source switched before the idle
// came) parses its own. A line once taken is never taken again.
void TestRecording::recordingTakesTheLinePreparedForIt_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("switchToReel");
    QTest::newRow("camera module, turned and zoomed once prepared") << "camera" << false;
    QTest::newRow("wired reel") << "reel" << false;
    QTest::newRow("switched to the reel right before the request") << "camera" << true;
}

void TestRecording::recordingTakesTheLinePreparedForIt()
{
    QFETCH(QString, source);
    QFETCH(bool, switchToReel);
    if (source == QLatin1String("camera") && !needGl())
        QSKIP("no GL here for the camera line");
    Pipeline pipeline(*mMain);
    const std::unique_ptr<ReelSender> reel = startSource(pipeline, source, mReelPort);
    const std::unique_ptr<ReelSender> laterReel(switchToReel ? new ReelSender(mReelPort) : nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(pipeline.nextRecording().line(), 20000);
    GstElement *prepared = GST_ELEMENT(gst_object_ref(pipeline.nextRecording().line()));
    QCOMPARE(GST_STATE(prepared), GST_STATE_NULL);
    pipeline.processUpdateZoomLevel(1.5);
    pipeline.processUpdateRollAngle(30);
    QCOMPARE(pipeline.nextRecording().line(), prepared);
    if (switchToReel)
        pipeline.enableReelDin9Video(true);

    const QString file = STORAGE + "100VALDC/prepared.avi";
    QVERIFY(startRecording(pipeline, pipeline.reports, file));
    GstElement *used = GST_ELEMENT(gst_object_ref(pipeline.recordPipeline()));
    const bool camera = source == QLatin1String("camera") && !switchToReel;
    QCOMPARE(used == prepared, !switchToReel);
    QCOMPARE(pipeline.hasRecordElement("uiu"), camera);
    if (camera) {
        QCOMPARE(pipeline.recordProperty<gdouble>("uiu", "zoom"), 1.5);
        QCOMPARE(pipeline.recordProperty<gint>("uiu", "zrot"), 30);
    }
    QVERIFY(pipeline.stopRecording());
    QVERIFY(MediaCheck::of(hostPath(file)).decodesToEnd);
    QFile::remove(hostPath(file));

    // The next one is a new line, prepared again, and records as well.
    QTRY_VERIFY_WITH_TIMEOUT(pipeline.nextRecording().line(), 20000);
    QVERIFY(pipeline.nextRecording().line() != used);
    QVERIFY(pipeline.nextRecording().line() != prepared);
    GstElement *second = pipeline.nextRecording().line();
    QVERIFY(startRecording(pipeline, pipeline.reports, file));
    QCOMPARE(pipeline.recordPipeline(), second);
    QVERIFY(pipeline.stopRecording());
    QVERIFY(MediaCheck::of(hostPath(file)).decodesToEnd);
    QFile::remove(hostPath(file));
    gst_object_unref(used);
    gst_object_unref(prepared);
}

namespace {

// The transform inside the prepared line's GL stage (a reference), or null.
GstElement *stageTransform(GstElement *line)
{
    GstElement *stage = line ? gst_bin_get_by_name(GST_BIN(line), "uiu") : nullptr;
    GstElement *transform = stage ? gst_bin_get_by_name(GST_BIN(stage), "transform") : nullptr;
    if (stage)
        gst_object_unref(stage);
    return transform;
}

GstCaps *stageCaps(GstElement *line)
{
    GstCaps *caps = nullptr;
    GstElement *filter = gst_bin_get_by_name(GST_BIN(line), "uiu_caps");
    g_object_get(filter, "caps", &caps, nullptr);
    gst_object_unref(filter);
    return caps;
}

// The transform of the camera's next line once its stage, started ahead,
// has drawn its picture (a reference), or null.
GstElement *warmedTransform(Pipeline &pipeline)
{
    if (!QTest::qWaitFor([&] { return pipeline.nextRecording().line() != nullptr; }, 20000))
        return nullptr;
    GstElement *transform = stageTransform(pipeline.nextRecording().line());
    if (transform && !QTest::qWaitFor([&] { return GST_GL_FILTER(transform)->fbo != nullptr; }, 20000)) {
        gst_object_unref(transform);
        return nullptr;
    }
    return transform;
}

bool hasStage(GstElement *line)
{
    GstElement *transform = stageTransform(line);
    if (transform)
        gst_object_unref(transform);
    return transform != nullptr;
}

// The state of the line's element of that factory (the first one found).
GstState factoryState(GstElement *line, const char *factory)
{
    GstState state = GST_STATE_VOID_PENDING;
    GstIterator *it = gst_bin_iterate_elements(GST_BIN(line));
    GValue item = G_VALUE_INIT;
    while (state == GST_STATE_VOID_PENDING && gst_iterator_next(it, &item) == GST_ITERATOR_OK) {
        auto *element = GST_ELEMENT(g_value_get_object(&item));
        GstElementFactory *made = gst_element_get_factory(element);
        if (made && g_str_equal(GST_OBJECT_NAME(made), factory))
            state = GST_STATE(element);
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(it);
    return state;
}

GstState elementState(GstElement *line, const char *name)
{
    GstElement *element = gst_bin_get_by_name(GST_BIN(line), name);
    const GstState state = element ? GST_STATE(element) : GST_STATE_VOID_PENDING;
    if (element)
        gst_object_unref(element);
    return state;
}

}

// The next camera recording's GL stage is started and draws a picture of the
// camera's stream while the unit is idle, the rest of its line untouched
// (its source binds no port); the recording that takes the line draws its
// turned or zoomed pictures with the framebuffer made then, and the next
// line's stage is warmed with the pictures' caps that recording brought.
void TestRecording::stageStartedAheadServesTheRecording_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("angle");
    QTest::newRow("turned") << 1.0 << 90;
    QTest::newRow("zoomed") << 2.0 << 0;
    // Its pictures go round the stage until the turn.
    QTest::newRow("straight, then turned while recording") << 1.0 << 0;
}

void TestRecording::stageStartedAheadServesTheRecording()
{
    QFETCH(double, zoom);
    QFETCH(int, angle);
    if (!needGl())
        QSKIP("no GL here for the camera line");
    GLibCriticals criticals;
    Pipeline pipeline(*mMain);
    const std::unique_ptr<ReelSender> reel = startSource(pipeline, QStringLiteral("camera"), mReelPort);
    GstElement *transform = warmedTransform(pipeline);
    QVERIFY(transform);
    GstElement *prepared = pipeline.nextRecording().line();
    GstGLFramebuffer *framebuffer = GST_GL_FILTER(transform)->fbo;
    QCOMPARE(GST_STATE(prepared), GST_STATE_NULL);
    QCOMPARE(factoryState(prepared, "udpsrc"), GST_STATE_NULL);
    QCOMPARE(elementState(prepared, "uiu_download"), GST_STATE_PLAYING);
    GstCaps *warmedWith = stageCaps(prepared);

    pipeline.processUpdateZoomLevel(zoom);
    pipeline.processUpdateRollAngle(angle);
    const QString file = STORAGE + "100VALDC/warm.avi";
    QVERIFY(startRecording(pipeline, pipeline.reports, file));
    QCOMPARE(pipeline.recordPipeline(), prepared);
    if (angle == 0 && zoom == 1.0)
        pipeline.processUpdateRollAngle(180);
    GstPad *output = namedPad(prepared, "uiu_caps", "src");
    {
        // Pictures through the stage, with the framebuffer made ahead.
        PadTrace drawn(GST_PAD(gst_object_ref(output)));
        QTRY_VERIFY_WITH_TIMEOUT(drawn.count() > 3, 20000);
    }
    gst_object_unref(output);
    if (angle != 0 || zoom != 1.0)
        QCOMPARE(GST_GL_FILTER(transform)->fbo, framebuffer);
    // The caps it was warmed with are those the pictures brought.
    GstCaps *brought = stageCaps(prepared);
    QVERIFY2(gst_caps_is_equal(brought, warmedWith), qPrintable(QString::fromUtf8(gst_caps_to_string(brought))));
    QVERIFY(pipeline.stopRecording());
    QCOMPARE(GST_STATE(transform), GST_STATE_NULL);
    const MediaCheck media = MediaCheck::of(hostPath(file));
    QVERIFY(media.decodesToEnd);
    QVERIFY(media.duration > 0);
    QFile::remove(hostPath(file));

    // The next line is warm again, with the caps the recording brought.
    QTRY_VERIFY_WITH_TIMEOUT(pipeline.nextRecording().line() && pipeline.nextRecording().line() != prepared, 20000);
    GstElement *next = stageTransform(pipeline.nextRecording().line());
    QTRY_VERIFY_WITH_TIMEOUT(GST_GL_FILTER(next)->fbo, 20000);
    GstCaps *nextCaps = stageCaps(pipeline.nextRecording().line());
    QVERIFY(gst_caps_is_equal(nextCaps, brought));
    gst_object_unref(next);
    for (GstCaps *caps : { warmedWith, brought, nextCaps })
        gst_caps_unref(caps);
    gst_object_unref(transform);
    QCOMPARE(criticals.count(), 0);
}

// A line prepared for a source that went away is released with its stage
// stopped, never disposed of while it runs.
void TestRecording::stageStartedAheadGoesWithAnUnusedLine()
{
    if (!needGl())
        QSKIP("no GL here for the camera line");
    GLibCriticals criticals;
    Pipeline pipeline(*mMain);
    const std::unique_ptr<ReelSender> reel = startSource(pipeline, QStringLiteral("camera"), mReelPort);
    GstElement *transform = warmedTransform(pipeline);
    QVERIFY(transform);
    const ReelSender laterReel(mReelPort);
    pipeline.enableReelDin9Video(true);
    QTRY_VERIFY_WITH_TIMEOUT(!hasStage(pipeline.nextRecording().line()), 20000);
    QCOMPARE(GST_STATE(transform), GST_STATE_NULL);
    gst_object_unref(transform);
    // The reel's line records as ever.
    const QString file = STORAGE + "100VALDC/after.avi";
    QVERIFY(startRecording(pipeline, pipeline.reports, file));
    QVERIFY(pipeline.stopRecording());
    QVERIFY(MediaCheck::of(hostPath(file)).decodesToEnd);
    QFile::remove(hostPath(file));
    QCOMPARE(criticals.count(), 0);
}

void TestRecording::recordingEndsWithoutFile_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("plays");
    QTest::newRow("abort request") << "abort" << true;
    QTest::newRow("error on the recording bus") << "error" << true;
    QTest::newRow("file cannot be opened") << "no directory" << false;
    // As without a display or EGL: the GL stage fails at its first picture.
    QTest::newRow("GL stage fails at start") << "no gl" << false;
}

void TestRecording::recordingEndsWithoutFile()
{
    QFETCH(QString, how);
    QFETCH(bool, plays);
    if (!needGl())
        QSKIP("no GL here for the camera line");

    // Without GL from the start: the context made with the camera's picture
    // fails as well.
    if (how == QLatin1String("no gl"))
        qputenv("GST_GL_WINDOW", "none-here");
    // Given back whatever ends the case, or every later case is without GL.
    const auto giveGlBack = qScopeGuard([] { qunsetenv("GST_GL_WINDOW"); });
    Pipeline pipeline(*mMain);
    pipeline.init();
    pipeline.useCamera();
    QSignalSpy &reports = pipeline.reports;
    QSignalSpy &created = pipeline.created;

    if (plays) {
        QVERIFY(startRecording(pipeline, reports, STORAGE + "100VALDC/gone.avi"));
        if (how == QLatin1String("abort"))
            pipeline.processDbusRequest(14, QString());
        else
            pipeline.postErrorOnRecording("video_enc", GST_STREAM_ERROR, GST_STREAM_ERROR_ENCODE);
    } else if (how == QLatin1String("no gl")) {
        pipeline.processDbusRequest(0, STORAGE + "100VALDC/gone.avi");
    } else {
        pipeline.processDbusRequest(0, STORAGE + "missing/gone.avi");
    }
    QTRY_VERIFY_WITH_TIMEOUT(reports.contains({ int(GST_STATE_IDLE_ABORTED) }), 20000);
    qunsetenv("GST_GL_WINDOW");
    QCOMPARE(pipeline.fsm()->state(), GST_STATE_IDLE_ABORTED);
    QVERIFY(!pipeline.fsm()->isVideoActive());
    QCOMPARE(pipeline.recordPipeline(), nullptr);
    QCOMPARE(reports.last().first().toInt(), int(GST_STATE_IDLE_ABORTED));
    // The line may count as playing before its first picture fails.
    if (how != QLatin1String("no gl"))
        QCOMPARE(reports.count(), plays ? 2 : 1);
    QCOMPARE(created.count(), 0);
    // A recording that never played leaves no file a player would refuse.
    if (!plays)
        QVERIFY(!QFile::exists(hostPath(STORAGE + "100VALDC/gone.avi")));
    QFile::remove(hostPath(STORAGE + "100VALDC/gone.avi"));

    // The next recording starts as usual.
    reports.clear();
    QVERIFY(startRecording(pipeline, reports, STORAGE + "100VALDC/after.avi"));
    QVERIFY(pipeline.stopRecording());
    QCOMPARE(created.count(), 1);
    QFile::remove(hostPath(STORAGE + "100VALDC/after.avi"));
}

// A second record request, or a stop, right after a start: the recording
// that starts is ended as soon as it wrote something, with a file a player
// opens; the second request names no file of its own.
void TestRecording::overlappingRequestsEndTheFirstRecording_data()
{
    QTest::addColumn<int>("second");
    QTest::newRow("second start") << 0;
    QTest::newRow("stop") << 1;
}

void TestRecording::overlappingRequestsEndTheFirstRecording()
{
    QFETCH(int, second);
    if (!needGl())
        QSKIP("no GL here for the camera line");
    Pipeline pipeline(*mMain);
    pipeline.init();
    pipeline.useCamera();
    QSignalSpy &reports = pipeline.reports;
    QSignalSpy &created = pipeline.created;
    const QString first = STORAGE + "100VALDC/first.avi";
    const QString other = STORAGE + "100VALDC/second.avi";

    // Both before the event loop runs: the first cannot have played yet.
    pipeline.processDbusRequest(0, first);
    QVERIFY(pipeline.recordPipeline());
    QVERIFY(pipeline.fsm()->isVideoStarting());
    pipeline.processDbusRequest(second, second == 0 ? other : QString());
    QCOMPARE(reports.count(), 0);

    QTRY_COMPARE_WITH_TIMEOUT(created.count(), 1, 30000);
    QCOMPARE(created.first().first().toString(), first);
    QVector<int> got;
    for (const QList<QVariant> &report : qAsConst(reports))
        got << report.first().toInt();
    QCOMPARE(got, QVector<int>({ int(GST_STATE_VIDEO), int(GST_STATE_IDLE) }));
    QCOMPARE(pipeline.recordPipeline(), nullptr);
    QVERIFY(!pipeline.fsm()->isVideoActive());
    QVERIFY(!pipeline.fsm()->isVideoStarting());
    QVERIFY(!QFile::exists(hostPath(other)));
    const MediaCheck media = MediaCheck::of(hostPath(first));
    QVERIFY(media.duration > 0);
    QVERIFY(media.decodesToEnd);

    // The next request starts a new recording as usual.
    QVERIFY(startRecording(pipeline, reports, other));
    QVERIFY(pipeline.stopRecording());
    QCOMPARE(created.last().first().toString(), other);
    for (const QString &file : { first, other })
        QFile::remove(hostPath(file));
}

// The camera line's GL context is made with the camera's live picture and
// held: no recording waits for a context of its own or leaves one behind.
void TestRecording::recordingsDrawThroughOneGLContext()
{
    if (!needGl())
        QSKIP("no GL here for the camera line");
    Pipeline pipeline(*mMain);
    pipeline.init();
    pipeline.useCamera();
    GstGLContext *contexts[2] = {};
    for (GstGLContext *&context : contexts) {
        const QString file = STORAGE + "100VALDC/gl.avi";
        QVERIFY(startRecording(pipeline, pipeline.reports, file));
        context = pipeline.recordGlContext();
        QVERIFY(context);
        QVERIFY(pipeline.stopRecording());
        QFile::remove(hostPath(file));
    }
    // The first is still referenced here, so a second context made by the
    // second line could not be the same object.
    QCOMPARE(contexts[1], contexts[0]);
    for (GstGLContext *context : contexts)
        gst_object_unref(context);
}

// The GL thread of a recording spends its first second on the stages'
// shaders, and more on a busy unit; what arrives meanwhile waits in the
// queue before the GL stage instead of being lost before it. Held here for a
// known time. Judged where the pictures enter that queue: a machine too slow
// to draw every turned picture loses the queue's oldest by design, which
// says nothing of the pictures that came while the GL thread was busy.
// A decode held up on a busy processor (a turned picture's GL threads share
// it) must not hold up the jitter buffer either, which keeps no more than
// 50 ms and drops the next pictures' packets beyond that.
void TestRecording::heldThreadLosesNoPictures_data()
{
    QTest::addColumn<bool>("glThread");
    QTest::newRow("GL thread") << true;
    QTest::newRow("decoder's thread") << false;
}

namespace {

// Holds the decoder's thread at its next picture, as a busy processor would.
void holdDecoder(GstPad *queueIn, std::atomic<bool> &released)
{
    gst_pad_add_probe(queueIn, GST_PAD_PROBE_TYPE_BUFFER,
                      [](GstPad *, GstPadProbeInfo *, gpointer done) {
                          g_usleep(600000);
                          static_cast<std::atomic<bool> *>(done)->store(true);
                          return GST_PAD_PROBE_REMOVE;
                      },
                      &released, nullptr);
}

void holdGlThread(GstGLContext *context, std::atomic<bool> &released)
{
    // From a thread of its own: the call returns once the GL thread has run it.
    std::thread([context, &released] {
        gst_gl_context_thread_add(context, [](GstGLContext *, gpointer) { g_usleep(600000); }, nullptr);
        released = true;
    }).detach();
}

}

void TestRecording::heldThreadLosesNoPictures()
{
    QFETCH(bool, glThread);
    if (!needGl())
        QSKIP("no GL here for the camera line");
    Pipeline pipeline(*mMain);
    const QString file = STORAGE + "100VALDC/held.avi";
    QVERIFY(startTurnedRecording(pipeline, file));
    GstElement *line = pipeline.recordPipeline();
    QVERIFY(line);
    GstPad *queueIn = namedPad(line, "uiu_q", "sink");
    QVERIFY(queueIn);
    PadTrace queued(queueIn);
    QTRY_VERIFY_WITH_TIMEOUT(queued.count() > 5, 20000);
    GstGLContext *context = pipeline.recordGlContext();
    QVERIFY(context);
    const GstClockTime heldFrom = gst_element_get_current_running_time(line);
    std::atomic<bool> released { false };
    if (glThread)
        holdGlThread(context, released);
    else
        holdDecoder(queueIn, released);
    QTRY_VERIFY_WITH_TIMEOUT(released, 20000);
    gst_object_unref(context);
    const GstClockTime heldTo = gst_element_get_current_running_time(line);
    // Pictures from well after the hold queued, and drawn into the file.
    QTRY_VERIFY_WITH_TIMEOUT(queued.last() > heldTo + GST_SECOND, 20000);
    const qint64 size = QFileInfo(hostPath(file)).size();
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(hostPath(file)).size() > size + 500000, 20000);
    QVERIFY(pipeline.stopRecording());
    QVERIFY(MediaCheck::of(hostPath(file)).decodesToEnd);

    // Pictures lost before the queue leave a step of the hold's length; a
    // frame interval is 67 ms, and a busy machine makes a few of them.
    const double gap = longestStep(queued.stamps(), heldFrom);
    QVERIFY2(gap > 0 && gap < 0.4, qPrintable(QStringLiteral("longest step between queued pictures %1 s").arg(gap)));
    QFile::remove(hostPath(file));
}

void TestRecording::refusedRequestWhileStartingChangesNothing()
{
    if (!needGl())
        QSKIP("no GL here for the camera line");
    Pipeline pipeline(*mMain);
    pipeline.init();
    pipeline.useCamera();
    QSignalSpy &reports = pipeline.reports;
    const QString file = STORAGE + "100VALDC/kept.avi";
    pipeline.processDbusRequest(0, file);
    QTest::ignoreMessage(QtWarningMsg,
                         "gst request 0 refused: file not in a storage location: \"/mnt/appdata/x.avi\"");
    pipeline.processDbusRequest(0, QStringLiteral("/mnt/appdata/x.avi"));
    QVERIFY(pipeline.fsm()->isVideoStarting());
    QVERIFY(!pipeline.fsm()->isStopWhenStarted());
    QCOMPARE(reports.count(), 0);

    // It plays, and goes on playing.
    QTRY_VERIFY_WITH_TIMEOUT(reports.contains({ int(GST_STATE_VIDEO) }), 30000);
    QVERIFY(QTest::qWaitFor([&] { return QFileInfo(hostPath(file)).size() > 200000; }, 20000));
    QVERIFY(pipeline.fsm()->isVideoActive());
    QCOMPARE(reports.count(), 1);
    QVERIFY(pipeline.stopRecording());
    QVERIFY(MediaCheck::of(hostPath(file)).decodesToEnd);
    QVERIFY(!QFile::exists(hostPath(QStringLiteral("/mnt/appdata/x.avi"))));
    QFile::remove(hostPath(file));
}

void TestRecording::abortedStartLeavesNoFile()
{
    if (!needGl())
        QSKIP("no GL here for the camera line");
    Pipeline pipeline(*mMain);
    pipeline.init();
    pipeline.useCamera();
    QSignalSpy &reports = pipeline.reports;
    const QString file = STORAGE + "100VALDC/aborted.avi";
    pipeline.processDbusRequest(0, file);
    QVERIFY(QFile::exists(hostPath(file)));
    pipeline.processDbusRequest(14, QString());
    QCOMPARE(reports.count(), 1);
    QCOMPARE(reports.first().first().toInt(), int(GST_STATE_IDLE_ABORTED));
    QCOMPARE(pipeline.recordPipeline(), nullptr);
    QVERIFY(!QFile::exists(hostPath(file)));
    // Nothing of it reports later.
    QVERIFY(!QTest::qWaitFor([&] { return reports.count() > 1; }, 1500));
    QCOMPARE(pipeline.created.count(), 0);
}

// Start and stop in quick turns, as a burst of requests brings them: every
// file left on the card is a recording a player opens.
void TestRecording::startStopBurstLeavesNoEmptyFile()
{
    if (!needGl())
        QSKIP("no GL here for the camera line");
    const QString folder = STORAGE + "burst/";
    QDir(hostPath(STORAGE)).mkpath(QStringLiteral("burst"));
    Pipeline pipeline(*mMain);
    pipeline.init();
    pipeline.useCamera();
    QSignalSpy &created = pipeline.created;
    constexpr int rounds = 5;
    for (int round = 0; round < rounds; ++round) {
        pipeline.processDbusRequest(0, folder + QStringLiteral("b%1.avi").arg(round));
        pipeline.processDbusRequest(1, QString());
        pipeline.processDbusRequest(0, folder + QStringLiteral("x%1.avi").arg(round));
        QTRY_COMPARE_WITH_TIMEOUT(created.count(), round + 1, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!pipeline.fsm()->isVideoActive() && !pipeline.fsm()->isVideoStarting(), 30000);
    }
    const QFileInfoList files = QDir(hostPath(folder)).entryInfoList(QDir::Files);
    QCOMPARE(files.size(), rounds);
    for (const QFileInfo &file : files) {
        QVERIFY2(file.fileName().startsWith(QLatin1Char('b')), qPrintable(file.fileName()));
        QVERIFY2(MediaCheck::of(file.filePath()).duration > 0, qPrintable(file.fileName()));
        QFile::remove(file.filePath());
    }
}

// The reel sends nothing: the line never comes to play, and nothing but
// its time limit would end it.
void TestRecording::recordingThatNeverPlaysIsGivenUp()
{
    qputenv("VALD_RECORDING_START_TIMEOUT_MS", "1500");
    Pipeline pipeline(*mMain);
    pipeline.init();
    pipeline.enableReelDin9Video(true);
    QSignalSpy &reports = pipeline.reports;
    const QString file = STORAGE + "100VALDC/never.avi";
    pipeline.processDbusRequest(0, file);
    QVERIFY(pipeline.recordPipeline());
    QVERIFY(pipeline.fsm()->isVideoStarting());
    QTest::ignoreMessage(QtWarningMsg, "the recording did not start in time; aborting it");
    QTRY_VERIFY_WITH_TIMEOUT(!reports.isEmpty(), 20000);
    qunsetenv("VALD_RECORDING_START_TIMEOUT_MS");
    QCOMPARE(reports.count(), 1);
    QCOMPARE(reports.first().first().toInt(), int(GST_STATE_IDLE_ABORTED));
    QVERIFY(!pipeline.fsm()->isVideoStarting());
    QCOMPARE(pipeline.recordPipeline(), nullptr);
    QVERIFY(!QFile::exists(hostPath(file)));
    QCOMPARE(pipeline.created.count(), 0);

    // The next request starts anew once the reel sends.
    ReelSender reel(mReelPort);
    QVERIFY(startRecording(pipeline, reports, file));
    QVERIFY(pipeline.stopRecording());
    QVERIFY(MediaCheck::of(hostPath(file)).decodesToEnd);
    QFile::remove(hostPath(file));
}

// The file sink cannot write (card full or gone): the recording ends as a
// stop ends it, announced, with what reached the file; any other error of
// the line aborts it (recordingEndsWithoutFile).
void TestRecording::writeErrorEndsWithTheFile_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("no space left") << int(GST_RESOURCE_ERROR_NO_SPACE_LEFT);
    QTest::newRow("write failed") << int(GST_RESOURCE_ERROR_WRITE);
}

void TestRecording::writeErrorEndsWithTheFile()
{
    QFETCH(int, code);
    ReelSender reel(mReelPort);
    Pipeline pipeline(*mMain);
    QSignalSpy &reports = pipeline.reports;
    const QString file = STORAGE + "100VALDC/written.avi";
    QVERIFY(startReelRecording(pipeline, file));
    QTest::ignoreMessage(QtWarningMsg, "the recording file takes no more; ending the recording");
    pipeline.postErrorOnRecording("videosink", GST_RESOURCE_ERROR, code);
    // The sources' stopped streams that follow end nothing more.
    pipeline.postErrorOnRecording("videomux", GST_STREAM_ERROR, GST_STREAM_ERROR_FAILED);

    QTRY_COMPARE_WITH_TIMEOUT(pipeline.created.count(), 1, 20000);
    QCOMPARE(pipeline.created.first().first().toString(), file);
    QCOMPARE(reports.count(), 2);
    QCOMPARE(reports.last().first().toInt(), int(GST_STATE_IDLE));
    QCOMPARE(pipeline.recordPipeline(), nullptr);
    const MediaCheck media = MediaCheck::of(hostPath(file));
    QVERIFY(media.duration > 0);
    QVERIFY(media.decodesToEnd);
    QVERIFY(!QTest::qWaitFor([&] { return reports.count() > 2; }, 1500));
    QFile::remove(hostPath(file));
}

// The live pipeline shut for the HDMI output: the running recording gets
// its end of stream first, and its file is complete and announced.
void TestRecording::shutdownFinishesTheRecording()
{
    ReelSender reel(mReelPort);
    Pipeline pipeline(*mMain);
    QSignalSpy &reports = pipeline.reports;
    const QString file = STORAGE + "100VALDC/shut.avi";
    QVERIFY(startReelRecording(pipeline, file));

    pipeline.processShutItDownRightNow();
    QCOMPARE(pipeline.created.count(), 1);
    QCOMPARE(pipeline.created.first().first().toString(), file);
    QCOMPARE(reports.last().first().toInt(), int(GST_STATE_IDLE));
    QCOMPARE(pipeline.fsm()->state(), GST_STATE_INIT);
    QVERIFY(!pipeline.fsm()->isVideoActive());
    QCOMPARE(pipeline.recordPipeline(), nullptr);
    const MediaCheck media = MediaCheck::of(hostPath(file));
    QVERIFY(media.duration > 0);
    QVERIFY(media.decodesToEnd);
    QFile::remove(hostPath(file));

    // The next start brings the live pipeline back.
    pipeline.init();
    QCOMPARE(pipeline.fsm()->state(), GST_STATE_IDLE);
}

// A line so far behind (a busy unit) that its end of stream cannot reach
// the muxer in time: the muxer ends the file with what it has, so the file
// is complete at power-off and after a source switch all the same. Held here
// before the muxer's picture input, not left to the load of the machine.
void TestRecording::lateLineEndsTheFileAtTheMuxer_data()
{
    QTest::addColumn<bool>("powerOff");
    QTest::newRow("power-off, reel") << true;
    QTest::newRow("source switch, camera module") << false;
}

void TestRecording::lateLineEndsTheFileAtTheMuxer()
{
    QFETCH(bool, powerOff);
    if (!powerOff && !needGl())
        QSKIP("no GL here for the camera line");
    ReelSender reel(mReelPort);
    Pipeline pipeline(*mMain);
    const QString file = STORAGE + "100VALDC/late.avi";
    if (powerOff) {
        QVERIFY(startReelRecording(pipeline, file));
    } else {
        pipeline.init();
        pipeline.useCamera();
        QVERIFY(startRecording(pipeline, pipeline.reports, file));
    }
    GstPad *held = pictureInputPeer(pipeline.recordPipeline());
    QVERIFY(held);
    gst_pad_add_probe(held, GstPadProbeType(GST_PAD_PROBE_TYPE_BLOCK | GST_PAD_PROBE_TYPE_DATA_DOWNSTREAM),
                      [](GstPad *, GstPadProbeInfo *, gpointer) { return GST_PAD_PROBE_OK; }, nullptr, nullptr);
    gst_object_unref(held);

    QTest::ignoreMessage(QtWarningMsg, "the recording's line is behind; the file ends with what reached the muxer");
    if (powerOff)
        pipeline.endRecording();
    else
        pipeline.removeCamera();
    QTRY_COMPARE_WITH_TIMEOUT(pipeline.created.count(), 1, 30000);
    QCOMPARE(pipeline.created.first().first().toString(), file);
    QCOMPARE(pipeline.reports.last().first().toInt(), int(GST_STATE_IDLE));
    QCOMPARE(pipeline.recordPipeline(), nullptr);
    const MediaCheck media = MediaCheck::of(hostPath(file));
    QVERIFY(media.duration > 0);
    QVERIFY(media.decodesToEnd);
    QFile::remove(hostPath(file));
}

// Each element of the recording reports its own change to playing before
// the pipeline does; only the pipeline's own report starts the recording.
void TestRecording::busWatchStartsOnThePipelinesOwnChange_data()
{
    QTest::addColumn<bool>("fromPipeline");
    QTest::addColumn<int>("oldState");
    QTest::addColumn<int>("newState");
    QTest::addColumn<bool>("starts");
    QTest::newRow("an element to playing") << false << int(GST_STATE_PAUSED) << int(GST_STATE_PLAYING) << false;
    QTest::newRow("the pipeline to paused") << true << int(GST_STATE_READY) << int(GST_STATE_PAUSED) << false;
    QTest::newRow("the pipeline back to paused") << true << int(GST_STATE_PLAYING) << int(GST_STATE_PAUSED) << false;
    QTest::newRow("the pipeline to playing") << true << int(GST_STATE_PAUSED) << int(GST_STATE_PLAYING) << true;
}

void TestRecording::busWatchStartsOnThePipelinesOwnChange()
{
    QFETCH(bool, fromPipeline);
    QFETCH(int, oldState);
    QFETCH(int, newState);
    QFETCH(bool, starts);
    Pipeline pipeline(*mMain);
    pipeline.init();
    pipeline.answersPlaying = true;
    GstElement *line = gst_parse_launch("fakesrc ! fakesink name=sink", nullptr);
    GstElement *sink = gst_bin_get_by_name(GST_BIN(line), "sink");
    GstMessage *message = gst_message_new_state_changed(GST_OBJECT(fromPipeline ? line : sink), GstState(oldState),
                                                        GstState(newState), GST_STATE_VOID_PENDING);
    QVERIFY(ValdPipelineBase::sVideoPipelineCallback(nullptr, message, nullptr));
    gst_message_unref(message);
    gst_object_unref(sink);
    gst_object_unref(line);

    QCOMPARE(pipeline.reports.count(), starts ? 1 : 0);
    QCOMPARE(pipeline.fsm()->isVideoActive(), starts);
    QCOMPARE(pipeline.fsm()->state(), starts ? GST_STATE_VIDEO : GST_STATE_IDLE);
    if (starts)
        QCOMPARE(pipeline.reports.first().first().toInt(), int(GST_STATE_VIDEO));
}

// While the reel feeds the raw tee there is no picture to write: its RTP
// packets are no photo. The request is refused as the state machine refuses
// an event: nothing reported (a report would read as a recording's answer),
// nothing announced, nothing left pending.
void TestRecording::pictureRefusedWithoutAPicture_data()
{
    QTest::addColumn<bool>("stillFirst");
    QTest::newRow("reel from the start: no fake-sink branch") << false;
    QTest::newRow("reel after the still picture: its packets in the fake sink") << true;
}

void TestRecording::pictureRefusedWithoutAPicture()
{
    QFETCH(bool, stillFirst);
    ReelSender reel(mReelPort);
    Pipeline pipeline(*mMain);
    if (stillFirst) {
        pipeline.init();
        QTRY_VERIFY_WITH_TIMEOUT(hasFrame(pipeline), 10000);
    }
    pipeline.enableReelDin9Video(true);
    QCOMPARE(pipeline.fsm()->state(), GST_STATE_IDLE);
    QCOMPARE(pipeline.rawFakeSink() != nullptr, stillFirst);
    if (stillFirst)
        QTRY_COMPARE_WITH_TIMEOUT(lastSampleType(pipeline), QStringLiteral("application/x-rtp"), 10000);
    QSignalSpy pictures(&pipeline, &ValdPipelineBase::pictureCreated);
    QSignalSpy &reports = pipeline.reports;
    const QString file = STORAGE + "100VALDC/reel.jpg";

    QTest::ignoreMessage(QtWarningMsg, "no picture to take from the live source");
    pipeline.processDbusRequest(6, file);
    QVERIFY(!pipeline.fsm()->isPicturePending());
    QVERIFY(!QTest::qWaitFor([&] { return !reports.isEmpty() || !pictures.isEmpty(); }, 1500));
    QVERIFY(!QFile::exists(hostPath(file)));
    QVERIFY(pipeline.lights.isEmpty());

    if (stillFirst) {
        // The writing judges the very sample it would write, as the source may
        // have changed since the request was taken: a packet is no photo.
        QTest::ignoreMessage(QtWarningMsg, "no picture to take from the live source");
        QVERIFY(!pipeline.savePicture(file));
        QVERIFY(!QFile::exists(hostPath(file)));

        // Back on the still picture, the next request takes its photo.
        pipeline.enableReelDin9Video(false);
        photoOnceAPictureIsThere(pipeline, pictures, file);
    }
}

void TestRecording::photoOnceAPictureIsThere(Pipeline &pipeline, QSignalSpy &pictures, const QString &file)
{
    QTRY_COMPARE_WITH_TIMEOUT(lastSampleType(pipeline), QStringLiteral("image/jpeg"), 10000);
    const int before = pictures.count();
    pipeline.processDbusRequest(6, file);
    QTRY_COMPARE_WITH_TIMEOUT(pictures.count(), before + 1, 10000);
    QFile f(hostPath(file));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(isJpeg(f.readAll()));
    f.remove();
}

// Just after the reel, the fake sink holds no picture until the new source's
// first one reaches it (held back here, so that the request falls in that
// time): the photo is judged by what the sink holds, not by the source, and
// refused as on the reel: nothing lit, nothing pending, nothing announced.
// Once the picture is there, it is the photo.
void TestRecording::pictureRightAfterTheReel_data()
{
    QTest::addColumn<bool>("toCamera");
    QTest::newRow("back to the still picture") << false;
    QTest::newRow("on to the camera") << true;
}

void TestRecording::pictureRightAfterTheReel()
{
    QFETCH(bool, toCamera);
    ReelSender reel(mReelPort);
    Pipeline pipeline(*mMain);
    pipeline.init();
    QTRY_VERIFY_WITH_TIMEOUT(hasFrame(pipeline), 10000);
    pipeline.enableReelDin9Video(true);
    QTRY_COMPARE_WITH_TIMEOUT(lastSampleType(pipeline), QStringLiteral("application/x-rtp"), 10000);

    GstPad *sinkPad = gst_element_get_static_pad(pipeline.rawFakeSink(), "sink");
    const gulong holdBack = gst_pad_add_probe(
            sinkPad, GST_PAD_PROBE_TYPE_BUFFER,
            +[](GstPad *, GstPadProbeInfo *, gpointer) { return GST_PAD_PROBE_DROP; }, nullptr, nullptr);
    if (toCamera)
        pipeline.useCamera();
    else
        pipeline.enableReelDin9Video(false);
    QCOMPARE(pipeline.videoSource(), toCamera ? VIDEO_SRC_QUELL : VIDEO_SRC_NONE);
    QCOMPARE(lastSampleType(pipeline), QString());

    QSignalSpy pictures(&pipeline, &ValdPipelineBase::pictureCreated);
    const int reports = pipeline.reports.count();
    // A generated name: the request lights the unit's LED when it is taken.
    QTest::ignoreMessage(QtWarningMsg, "no picture to take from the live source");
    pipeline.processDbusRequest(6, QString());
    QVERIFY(!pipeline.fsm()->isPicturePending());
    QVERIFY(!QTest::qWaitFor([&] { return !pictures.isEmpty() || pipeline.reports.count() > reports; }, 1500));
    QVERIFY(pipeline.lights.isEmpty());

    gst_pad_remove_probe(sinkPad, holdBack);
    gst_object_unref(sinkPad);
    photoOnceAPictureIsThere(pipeline, pictures, STORAGE + "100VALDC/after-reel.jpg");
}

void TestRecording::sourceSwitchFinishesTheRecording()
{
    if (!needGl())
        QSKIP("no GL here for the camera line");
    Pipeline pipeline(*mMain);
    pipeline.init();
    pipeline.useCamera();
    QSignalSpy &reports = pipeline.reports;
    QSignalSpy &created = pipeline.created;
    const QString file = STORAGE + "100VALDC/switch.avi";
    QVERIFY(startRecording(pipeline, reports, file));

    // The switch does not wait on this thread for the end of the file: the
    // still picture is up at once, the file's end comes from the bus.
    pipeline.removeCamera();
    QCOMPARE(pipeline.videoSource(), VIDEO_SRC_NONE);
    QCOMPARE(created.count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(created.count(), 1, 30000);
    QCOMPARE(created.first().first().toString(), file);
    QCOMPARE(reports.last().first().toInt(), int(GST_STATE_IDLE));
    QCOMPARE(pipeline.fsm()->state(), GST_STATE_IDLE);
    QVERIFY(!pipeline.fsm()->isVideoActive());
    QCOMPARE(pipeline.recordPipeline(), nullptr);

    const MediaCheck media = MediaCheck::of(hostPath(file));
    QCOMPARE(media.codecs, QStringList({ "mjpeg", "vorbis" }));
    QVERIFY(media.duration > 0);
    QVERIFY(media.decodesToEnd);
    QFile::remove(hostPath(file));
}

// In every display state a photo is taken and announced; none is left
// pending, and the next raw block is the RTSP branch's.
void TestRecording::picturesInDisplayStates()
{
    Pipeline pipeline(*mMain);
    pipeline.init();
    QTRY_VERIFY_WITH_TIMEOUT(hasFrame(pipeline), 10000);
    QSignalSpy pictures(&pipeline, &ValdPipelineBase::pictureCreated);
    pipeline.processDbusRequest(4, QString());
    for (int round = 1; round <= 2; ++round) {
        const QString file = STORAGE + QStringLiteral("100VALDC/disp%1.jpg").arg(round);
        pipeline.processDbusRequest(6, file);
        QTRY_COMPARE_WITH_TIMEOUT(pictures.count(), round, 10000);
        QVERIFY(!pipeline.fsm()->isPicturePending());
        QVERIFY(QFile::remove(hostPath(file)));
    }
    pipeline.processDbusRequest(5, QString());
    pipeline.processDbusRequest(2, QString());
    QCOMPARE(pipeline.fsm()->state(), GST_STATE_RTSP);
    QTRY_VERIFY_WITH_TIMEOUT(pipeline.hasMainElement("udpsink"), 60000);
    pipeline.processDbusRequest(4, QString());
    QCOMPARE(pipeline.fsm()->state(), GST_STATE_DISP_RTSP);
    pipeline.processDbusRequest(6, STORAGE + "100VALDC/disp3.jpg");
    QTRY_COMPARE_WITH_TIMEOUT(pictures.count(), 3, 10000);
    QVERIFY(!pipeline.fsm()->isPicturePending());
    QVERIFY(QFile::remove(hostPath(STORAGE + "100VALDC/disp3.jpg")));
}

// The RTSP UDP branch comes and goes many times while a recording runs: its
// teardown runs on the main thread, and nothing stalls or breaks.
void TestRecording::rtspStartStopBesideARecording()
{
    if (!needGl())
        QSKIP("no GL here for the camera line");
    const int rtspPort = freeUdpPort();
    qputenv("VALD_RTSP_UDP_PORT", QByteArray::number(rtspPort));
    Pipeline pipeline(*mMain);
    pipeline.init();
    pipeline.useCamera();
    pipeline.processDbusRequest(2, QString());
    QTRY_VERIFY_WITH_TIMEOUT(pipeline.hasMainElement("udpsink"), 60000);
    QSignalSpy &reports = pipeline.reports;
    const QString file = STORAGE + "100VALDC/beside.avi";
    pipeline.processDbusRequest(0, file);
    QTRY_VERIFY_WITH_TIMEOUT(reports.contains({ int(GST_STATE_RTSP_VIDEO) }), 30000);

    constexpr int rounds = 200;
    for (int round = 0; round < rounds; ++round) {
        pipeline.processDbusRequest(3, QString());
        QCOMPARE(pipeline.fsm()->state(), GST_STATE_VIDEO);
        QTRY_VERIFY_WITH_TIMEOUT(!pipeline.hasMainElement("udpsink"), 60000);
        pipeline.processDbusRequest(2, QString());
        QCOMPARE(pipeline.fsm()->state(), GST_STATE_RTSP_VIDEO);
        QTRY_VERIFY_WITH_TIMEOUT(pipeline.hasMainElement("udpsink"), 60000);
    }
    QVERIFY(pipeline.fsm()->isVideoActive());
    {
        // The stream still carries pictures.
        std::unique_ptr<RtpReceiver> receiver(RtpReceiver::h264(rtspPort));
        QCOMPARE(receiver->frameSize(), QSize(1280, 720));
    }

    // Stopped during the recording, then started again after it.
    pipeline.processDbusRequest(3, QString());
    QTRY_VERIFY_WITH_TIMEOUT(!pipeline.hasMainElement("udpsink"), 60000);
    QVERIFY(pipeline.stopRecording());
    QCOMPARE(pipeline.fsm()->state(), GST_STATE_IDLE);
    const MediaCheck media = MediaCheck::of(hostPath(file));
    QVERIFY(media.duration > 0);
    QVERIFY(media.decodesToEnd);
    QFile::remove(hostPath(file));
    std::unique_ptr<RtpReceiver> receiver(RtpReceiver::h264(rtspPort));
    pipeline.processDbusRequest(2, QString());
    QTRY_VERIFY_WITH_TIMEOUT(pipeline.hasMainElement("udpsink"), 60000);
    QCOMPARE(receiver->frameSize(), QSize(1280, 720));
    pipeline.processDbusRequest(3, QString());
    QTRY_VERIFY_WITH_TIMEOUT(!pipeline.hasMainElement("encodeTee"), 60000);
    QVERIFY(!pipeline.hasMainElement("udpsink"));
}

// The streaming server's start and stop: the RTSP branch and the light.
void TestRecording::rtspServerRequests()
{
    qputenv("VALD_RTSP_UDP_PORT", QByteArray::number(freeUdpPort()));
    Pipeline pipeline(*mMain);
    pipeline.init();
    QSignalSpy &reports = pipeline.reports;
    pipeline.processStartRTSPServer();
    QCOMPARE(pipeline.fsm()->state(), GST_STATE_RTSP);
    QCOMPARE(pipeline.lights, QVector<int>({ DK_TYPES::LED_RTSP_STARTED }));
    QTRY_VERIFY_WITH_TIMEOUT(pipeline.hasMainElement("udpsink"), 60000);
    QVERIFY(pipeline.hasMainElement("encodeTee"));

    pipeline.processStopRTSPServer();
    QCOMPARE(pipeline.fsm()->state(), GST_STATE_IDLE);
    QCOMPARE(pipeline.lights, QVector<int>({ DK_TYPES::LED_RTSP_STARTED, DK_TYPES::LED_RTSP_STOPPED }));
    QTRY_VERIFY_WITH_TIMEOUT(!pipeline.hasMainElement("encodeTee"), 60000);
    QVERIFY(!pipeline.hasMainElement("udpsink"));

    // A stop with nothing streaming is refused by the machine; the light
    // still follows the request.
    const int before = reports.count();
    pipeline.processStopRTSPServer();
    QCOMPARE(reports.count(), before);
    QCOMPARE(pipeline.lights.last(), int(DK_TYPES::LED_RTSP_STOPPED));
    // The start and its raw block report the RTSP state, the stop idle.
    QVERIFY(reports.count() >= 2);
    for (int i = 0; i < reports.count() - 1; ++i)
        QCOMPARE(reports.at(i).first().toInt(), int(GST_STATE_RTSP));
    QCOMPARE(reports.last().first().toInt(), int(GST_STATE_IDLE));
}

void TestRecording::overlaysFollowTheRequests()
{
    if (!needGl())
        QSKIP("no GL here for the camera line");
    Pipeline pipeline(*mMain);
    pipeline.init();
    pipeline.useCamera();
    pipeline.processUpdatePitchAngle(12);
    pipeline.processUpdateZoomLevel(1.5);
    pipeline.processUpdateRollAngle(30);
    pipeline.processDbusRequest(10, QString());
    QSignalSpy reports(&pipeline, &ValdPipelineBase::updateGstStatus);
    QVERIFY(startRecording(pipeline, reports, STORAGE + "100VALDC/overlay.avi"));

    // What the launch wrote.
    QCOMPARE(pipeline.recordProperty<gdouble>("uiu", "zoom"), 1.5);
    QCOMPARE(pipeline.recordProperty<gint>("uiu", "zrot"), 30);
    QCOMPARE(pipeline.recordText("clockTS", "time-format"), QStringLiteral("%d/%m/%y %H:%M"));
    QCOMPARE(pipeline.recordProperty<gboolean>("clockTS", "silent"), TRUE);
    QCOMPARE(pipeline.recordText("pitch", "text"), QStringLiteral("&#8737;: 12&#0176;"));

    // And what changes while it runs.
    pipeline.processDbusRequest(9, QString());
    QCOMPARE(pipeline.recordProperty<gboolean>("clockTS", "silent"), FALSE);
    pipeline.processDbusRequest(10, QString());
    QCOMPARE(pipeline.recordProperty<gboolean>("clockTS", "silent"), TRUE);
    pipeline.processUpdatePitchAngle(-7);
    QCOMPARE(pipeline.recordText("pitch", "text"), QStringLiteral("&#8737;: -7&#0176;"));
    pipeline.processUpdateZoomLevel(2.0);
    QCOMPARE(pipeline.recordProperty<gdouble>("uiu", "zoom"), 2.0);
    pipeline.processUpdateRollAngle(90);
    QCOMPARE(pipeline.recordProperty<gint>("uiu", "zrot"), 90);

    pipeline.processDbusRequest(14, QString());
    QTRY_VERIFY_WITH_TIMEOUT(reports.contains({ int(GST_STATE_IDLE_ABORTED) }), 30000);
    QFile::remove(hostPath(STORAGE + "100VALDC/overlay.avi"));
}

// Neither turned nor zoomed, the camera line's pictures go round the GL
// stage (a draw that changes nothing costs most of the line); a turn or zoom
// during the recording takes them through it, and back round when undone.
void TestRecording::unturnedPictureGoesRoundTheGLStage()
{
    if (!needGl())
        QSKIP("no GL here for the camera line");
    // Counted by probes on the running line: they outlive it, also when a
    // failed check leaves it running until the pipeline goes.
    std::atomic<int> drawn { 0 }, recorded { 0 };
    Pipeline pipeline(*mMain);
    pipeline.init();
    pipeline.useCamera();
    // The streaming server's "no zoom" counts as none.
    pipeline.processUpdateZoomLevel(1.00001);
    pipeline.processUpdateRollAngle(0);
    QSignalSpy reports(&pipeline, &ValdPipelineBase::updateGstStatus);
    const QString file = STORAGE + "100VALDC/round.avi";
    QVERIFY(startRecording(pipeline, reports, file));

    auto count = [](GstPad *, GstPadProbeInfo *, gpointer counter) {
        ++*static_cast<std::atomic<int> *>(counter);
        return GST_PAD_PROBE_OK;
    };
    GstElement *stage = gst_bin_get_by_name(GST_BIN(pipeline.recordPipeline()), "uiu");
    QVERIFY(stage);
    GstPad *stageOut = gst_element_get_static_pad(stage, "src");
    gst_pad_add_probe(stageOut, GST_PAD_PROBE_TYPE_BUFFER, count, &drawn, nullptr);
    GstPad *muxIn = pictureInputPeer(pipeline.recordPipeline());
    QVERIFY(muxIn);
    gst_pad_add_probe(muxIn, GST_PAD_PROBE_TYPE_BUFFER, count, &recorded, nullptr);

    QTRY_VERIFY_WITH_TIMEOUT(recorded >= 15, 30000);
    // The recording's first picture alone takes the GL way, which it sets up
    // before the first turn needs it.
    QVERIFY2(drawn <= 1, qPrintable(QStringLiteral("%1 through the stage").arg(drawn)));
    GstPad *glWayOut = namedPad(pipeline.recordPipeline(), "uiu_download", "src");
    QVERIFY(glWayOut);
    GstCaps *glWayCaps = gst_pad_get_current_caps(glWayOut);
    gst_object_unref(glWayOut);
    QVERIFY2(glWayCaps, "the GL way is not set up before the first turn");
    gst_caps_unref(glWayCaps);

    // Turned: drawn from the next picture on, and recorded as before.
    pipeline.processUpdateRollAngle(90);
    QTRY_VERIFY_WITH_TIMEOUT(drawn >= 10, 30000);
    const int recordedTurned = recorded;
    QTRY_VERIFY_WITH_TIMEOUT(recorded >= recordedTurned + 10, 30000);

    // Straight again, zoomed: still drawn.
    pipeline.processUpdateRollAngle(360);
    pipeline.processUpdateZoomLevel(1.5);
    int drawnZoomed = drawn;
    QTRY_VERIFY_WITH_TIMEOUT(drawn >= drawnZoomed + 10, 30000);

    // Neither: round the stage again, the recording going on.
    pipeline.processUpdateZoomLevel(1.0);
    const int drawnBefore = drawn;
    const int recordedBefore = recorded;
    QTRY_VERIFY_WITH_TIMEOUT(recorded >= recordedBefore + 15, 30000);
    QVERIFY2(drawn <= drawnBefore + 2, qPrintable(QStringLiteral("%1 more drawn").arg(drawn - drawnBefore)));

    gst_object_unref(muxIn);
    gst_object_unref(stageOut);
    gst_object_unref(stage);
    QVERIFY(pipeline.stopRecording());
    const MediaCheck media = MediaCheck::of(hostPath(file));
    QVERIFY(media.decodesToEnd);
    QFile::remove(hostPath(file));
}


// Pictures that waited before a busy GL stage come out in one run when the
// next goes round it again: none of them may be lost after the stage, or the
// recording stands still there. The GL thread is held so that a second of
// them waits, whatever the machine; what the queue before the stage drops
// (its oldest, by design) is not judged.
void TestRecording::straighteningLosesNoPictures()
{
    if (!needGl())
        QSKIP("no GL here for the camera line");
    Pipeline pipeline(*mMain);
    const QString file = STORAGE + "100VALDC/straight.avi";
    QVERIFY(startTurnedRecording(pipeline, file));
    GstElement *line = pipeline.recordPipeline();
    QVERIFY(line);
    GstPad *joinOut = namedPad(line, "uiu_join", "src");
    QVERIFY(joinOut);
    PadTrace joined(joinOut);
    GstPad *muxIn = pictureInputPeer(line);
    QVERIFY(muxIn);
    PadTrace recorded(muxIn);
    QTRY_VERIFY_WITH_TIMEOUT(recorded.count() > 10, 30000);

    GstGLContext *context = pipeline.recordGlContext();
    QVERIFY(context);
    std::atomic<bool> released { false };
    std::thread holder([&] {
        gst_gl_context_thread_add(context, [](GstGLContext *, gpointer) { g_usleep(1500000); }, nullptr);
        released = true;
    });
    // Straightened while pictures wait for the held GL thread.
    const bool waiting = QTest::qWaitFor(
            [&] { return pipeline.recordProperty<guint64>("uiu_q", "current-level-time") >= 500 * GST_MSECOND; },
            20000);
    const GstClockTime straightened = gst_element_get_current_running_time(line);
    pipeline.processUpdateRollAngle(0);
    QTRY_VERIFY_WITH_TIMEOUT(released, 20000);
    holder.join();
    gst_object_unref(context);
    QVERIFY(waiting);
    QTRY_VERIFY_WITH_TIMEOUT(recorded.last() > straightened + 2 * GST_SECOND, 30000);
    QVERIFY(pipeline.stopRecording());

    const QVector<GstClockTime> encoded = recorded.stamps();
    int lost = 0;
    for (GstClockTime stamp : joined.stamps())
        lost += stamp > encoded.first() && stamp < encoded.last() && !encoded.contains(stamp);
    // A frame or two may go to a machine too busy to encode in time; the
    // run of pictures that waited is several times that.
    QVERIFY2(lost <= 2, qPrintable(QStringLiteral("%1 pictures of the stage lost before the encoder").arg(lost)));
    QVERIFY(MediaCheck::of(hostPath(file)).decodesToEnd);
    QFile::remove(hostPath(file));
}

// Turned and straightened again and again during one recording, the
// straightening's notice coming late, as on a busy unit: pictures still
// take the GL stage while it already passes them round its transform.
// Each turn reaches the file, and no picture leaves the stage in another
// format than its caps say.
void TestRecording::everyTurnReachesTheFile()
{
    if (!needGl())
        QSKIP("no GL here for the camera line");
    GLibCriticals criticals;
    Pipeline pipeline(*mMain);
    const QString file = STORAGE + "100VALDC/turns.avi";
    QVERIFY(startTurnedRecording(pipeline, file));
    GstElement *line = pipeline.recordPipeline();
    QVERIFY(line);
    GstElement *stage = gst_bin_get_by_name(GST_BIN(line), "uiu");
    QVERIFY(stage);
    const auto release = qScopeGuard([&] { gst_object_unref(stage); });
    GstPad *stageOut = gst_element_get_static_pad(stage, "src");
    PadTrace drawn(stageOut);
    GstPad *wayIn = namedPad(line, "uiu_way", "sink");
    QVERIFY(wayIn);
    PadTrace came(wayIn);
    GstPad *muxIn = pictureInputPeer(line);
    QVERIFY(muxIn);
    PadTrace recorded(muxIn);
    QTRY_VERIFY_WITH_TIMEOUT(recorded.count() > 10, 30000);

    const int switches = 8;
    for (int change = 0; change < switches; ++change) {
        const bool straighten = change % 2 == 0;
        if (straighten) {
            g_object_freeze_notify(G_OBJECT(stage));
            pipeline.processUpdateRollAngle(0);
            const int before = drawn.count();
            QTRY_VERIFY_WITH_TIMEOUT(drawn.count() >= before + 3, 20000);
            g_object_thaw_notify(G_OBJECT(stage));
        } else {
            pipeline.processUpdateRollAngle(90);
        }
        const int before = recorded.count();
        QTRY_VERIFY2_WITH_TIMEOUT(recorded.count() >= before + 15,
                                  qPrintable(QStringLiteral("change %1: %2 pictures recorded")
                                                     .arg(change).arg(recorded.count() - before)),
                                  30000);
    }
    QCOMPARE(criticals.count(), 0);
    QVERIFY(pipeline.stopRecording());

    const QVector<GstClockTime> encoded = recorded.stamps();
    int lost = 0;
    for (GstClockTime stamp : came.stamps())
        lost += stamp > encoded.first() && stamp < encoded.last() && !encoded.contains(stamp);
    QVERIFY2(lost <= 2 * switches, qPrintable(QStringLiteral("%1 pictures lost").arg(lost)));
    QVERIFY(MediaCheck::of(hostPath(file)).decodesToEnd);
    QFile::remove(hostPath(file));
}

// An encoder that stops taking pictures: the queue before it holds two
// seconds of the camera's pictures, by their bytes too, and drops the
// oldest beyond them.
void TestRecording::stalledEncoderHoldsBoundedBytes_data()
{
    QTest::addColumn<bool>("cameraLate");
    QTest::newRow("camera negotiated before the request") << false;
    // The camera's caps held back until the recording's line is there.
    QTest::newRow("camera negotiating after the request") << true;
}

void TestRecording::stalledEncoderHoldsBoundedBytes()
{
    QFETCH(bool, cameraLate);
    if (!needGl())
        QSKIP("no GL here for the camera line");
    if (cameraLate)
        qputenv("VALD_CAMERA_SOURCE", QByteArray(CAMERA_STAND_IN) + " ! valve name=camera_hold drop=true");
    Pipeline pipeline(*mMain);
    pipeline.init();
    pipeline.useCamera();
    qputenv("VALD_CAMERA_SOURCE", CAMERA_STAND_IN);
    const QString file = STORAGE + "100VALDC/stalled.avi";
    if (cameraLate) {
        pipeline.processDbusRequest(0, file);
        QVERIFY(pipeline.recordPipeline());
        QVERIFY(!pipeline.cameraNegotiated());
        pipeline.releaseCamera();
        QVERIFY(recordingUnderWay(pipeline.reports, file));
    } else {
        QVERIFY(startRecording(pipeline, pipeline.reports, file));
    }
    GstElement *line = pipeline.recordPipeline();
    QVERIFY(line);
    GstPad *queueIn = namedPad(line, "encoder_q", "sink");
    QVERIFY(queueIn);
    GstCaps *caps = gst_pad_get_current_caps(queueIn);
    gst_object_unref(queueIn);
    QVERIFY(caps);
    GstVideoInfo picture;
    QVERIFY(gst_video_info_from_caps(&picture, caps));
    gst_caps_unref(caps);
    // The camera chain hands on 15 pictures a second.
    const guint bound = guint(GST_VIDEO_INFO_SIZE(&picture) * 2 * 15);
    QCOMPARE(pipeline.recordProperty<guint>("encoder_q", "max-size-bytes"), bound);
    QCOMPARE(pipeline.recordProperty<guint64>("encoder_q", "max-size-time"), 2 * GST_SECOND);
    QCOMPARE(pipeline.recordProperty<gint>("encoder_q", "leaky"), 2);

    GstPad *encoderIn = namedPad(line, "video_enc", "sink");
    QVERIFY(encoderIn);
    const gulong stall = gst_pad_add_probe(encoderIn, GST_PAD_PROBE_TYPE_BLOCK_DOWNSTREAM,
                                           [](GstPad *, GstPadProbeInfo *, gpointer) { return GST_PAD_PROBE_OK; },
                                           nullptr, nullptr);
    // Until the queue has dropped pictures for a while: full, by bytes or time.
    guint most = 0;
    int fullSamples = 0;
    QVERIFY(QTest::qWaitFor([&] {
        const guint bytes = pipeline.recordProperty<guint>("encoder_q", "current-level-bytes");
        most = qMax(most, bytes);
        fullSamples += bytes + GST_VIDEO_INFO_SIZE(&picture) > bound
                || pipeline.recordProperty<guint64>("encoder_q", "current-level-time") > GST_SECOND * 19 / 10;
        return fullSamples > 20;
    }, 60000));
    gst_pad_remove_probe(encoderIn, stall);
    gst_object_unref(encoderIn);
    QVERIFY2(most <= bound, qPrintable(QStringLiteral("%1 bytes held, bound %2").arg(most).arg(bound)));
    QVERIFY(pipeline.stopRecording());
    QVERIFY(MediaCheck::of(hostPath(file)).decodesToEnd);
    QFile::remove(hostPath(file));
}

// A branch being taken out of the running pipeline: a state change of the
// pipeline before the removal (an asynchronous one ends on a streaming
// thread) must not start it again, or its streaming thread outlives it.
void TestRecording::branchStaysStoppedUntilRemoved()
{
    GstElement *pipeline = gst_parse_launch(
            "videotestsrc is-live=true ! video/x-raw,width=64,height=48 ! tee name=t allow-not-linked=true "
            "t. ! queue name=q ! fakesink name=s",
            nullptr);
    QVERIFY(pipeline);
    QCOMPARE(gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE, false);
    QCOMPARE(gst_element_get_state(pipeline, nullptr, nullptr, 30 * GST_SECOND), GST_STATE_CHANGE_SUCCESS);
    GstElement *queue = gst_bin_get_by_name(GST_BIN(pipeline), "q");
    GstElement *sink = gst_bin_get_by_name(GST_BIN(pipeline), "s");
    GST_BRANCH::stopForRemoval(sink);
    GST_BRANCH::stopForRemoval(queue);

    gst_element_set_state(pipeline, GST_STATE_PAUSED);
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    gst_element_get_state(pipeline, nullptr, nullptr, 30 * GST_SECOND);
    GstState state = GST_STATE_VOID_PENDING;
    gst_element_get_state(queue, &state, nullptr, 0);
    QCOMPARE(state, GST_STATE_NULL);
    GstPad *src = gst_element_get_static_pad(queue, "src");
    QCOMPARE(gst_pad_get_task_state(src), GST_TASK_STOPPED);
    gst_object_unref(src);

    gst_bin_remove_many(GST_BIN(pipeline), queue, sink, nullptr);
    gst_object_unref(queue);
    gst_object_unref(sink);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
}

void TestRecording::frameCapture_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QString>("warning");
    QTest::newRow("storage folder") << STORAGE + "100VALDC/frame.jpg" << true << QString();
    QTest::newRow("directory that does not exist")
            << STORAGE + "nowhere/frame.jpg" << false << QStringLiteral("Could not save frame: .*");
    QTest::newRow("outside the storage locations")
            << QStringLiteral("/mnt/appdata/frame.jpg") << false
            << QStringLiteral("gst request 13 refused: file not in a storage location: .*");
    QTest::newRow("no path at all")
            << QString() << false << QStringLiteral("gst request 13 refused: file not in a storage location: .*");
    QTest::newRow("way out of the storage")
            << STORAGE + "../../appdata/frame.jpg" << false
            << QStringLiteral("gst request 13 refused: file not in a storage location: .*");
}

void TestRecording::frameCapture()
{
    QFETCH(QString, file);
    QFETCH(bool, written);
    QFETCH(QString, warning);

    Pipeline pipeline(*mMain);
    pipeline.init();
    QSignalSpy reports(&pipeline, &ValdPipelineBase::updateGstStatus);
    QTRY_VERIFY_WITH_TIMEOUT(hasFrame(pipeline), 10000);
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    pipeline.processDbusRequest(13, file);

    if (!file.isEmpty())
        QCOMPARE(QFile::exists(hostPath(file)), written);
    if (written) {
        QFile f(hostPath(file));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(isJpeg(f.readAll()));
        QVERIFY(MediaCheck::of(hostPath(file)).decodesToEnd);
        QCOMPARE(MediaCheck::of(hostPath(file)).codecs, QStringList({ "mjpeg" }));
        f.remove();
    }
    QCOMPARE(reports.count(), 0);
}

void TestRecording::pictureRequestCompletesEveryTime()
{
    Pipeline pipeline(*mMain);
    pipeline.init();
    QTRY_VERIFY_WITH_TIMEOUT(hasFrame(pipeline), 10000);
    QSignalSpy created(&pipeline, &ValdPipelineBase::pictureCreated);
    QSignalSpy reports(&pipeline, &ValdPipelineBase::updateGstStatus);
    for (int round = 1; round <= 3; ++round) {
        const QString file = STORAGE + QStringLiteral("100VALDC/pic%1.jpg").arg(round);
        pipeline.processDbusRequest(6, file);
        QTRY_COMPARE_WITH_TIMEOUT(created.count(), round, 10000);
        QCOMPARE(created.last().first().toString(), file);
        QVERIFY(!pipeline.fsm()->isPicturePending());
        QFile f(hostPath(file));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(isJpeg(f.readAll()));
        f.remove();
    }
    QCOMPARE(pipeline.fsm()->state(), GST_STATE_IDLE);
    QVERIFY(reports.count() >= 3);
    for (const QList<QVariant> &report : qAsConst(reports))
        QCOMPARE(report.first().toInt(), int(GST_STATE_IDLE));
}

// One request each, on a fresh pipeline showing the still picture:
// reports, light states, stored settings and the warning logged.
void TestRecording::requests_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QVector<int>>("reports");
    QTest::addColumn<QVector<int>>("lights");
    QTest::addColumn<QString>("changed");
    QTest::addColumn<QString>("warning");

    const QVector<int> none;
    QTest::newRow("1 stop, nothing recording") << 1 << none << none << QString() << QString();
    QTest::newRow("2 RTSP start") << 2 << QVector<int> { 4, 4 } << none << QString() << QString();
    QTest::newRow("3 RTSP stop, not streaming") << 3 << none << none << QString() << QString();
    QTest::newRow("4 display start") << 4 << QVector<int> { 3 } << none << QString() << QString();
    QTest::newRow("5 display stop, not displaying") << 5 << none << none << QString() << QString();
    QTest::newRow("9 time stamp on") << 9 << none << none << "timestamp" << QString();
    QTest::newRow("10 time stamp off") << 10 << none << none << QString() << QString();
    QTest::newRow("11 meter stamp on") << 11 << none << none << "meterstamp" << QString();
    QTest::newRow("12 meter stamp off") << 12 << none << none << QString() << QString();
    QTest::newRow("14 abort, nothing recording") << 14 << QVector<int> { 2 } << none << QString() << QString();
    QTest::newRow("15 microphone on") << 15 << none << none << QString() << QString();
    QTest::newRow("16 microphone off") << 16 << none << none << "microphone" << QString();
    QTest::newRow("17 unknown") << 17 << none << none << QString() << "invalid GST request: 17";
    QTest::newRow("-1 unknown") << -1 << none << none << QString() << "invalid GST request: -1";
    // Nothing to record from: the request's failure report, not silence.
    QTest::newRow("0 record, still picture: no line")
            << 0 << QVector<int> { 2 } << QVector<int> { 4 } << QString()
            << "cannot link video pipeline with videosrc NONE";
    QTest::newRow("0 record outside the storage")
            << 100 << QVector<int> { 2 } << none << QString()
            << "gst request 0 refused: file not in a storage location: \"/mnt/appdata/x.avi\"";
}

void TestRecording::requests()
{
    QFETCH(int, code);
    QFETCH(QVector<int>, reports);
    QFETCH(QVector<int>, lights);
    QFETCH(QString, changed);
    QFETCH(QString, warning);

    Pipeline pipeline(*mMain);
    pipeline.init();
    QSignalSpy spy(&pipeline, &ValdPipelineBase::updateGstStatus);
    const bool micBefore = pipeline.isMicrophoneEnabled();
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    if (code == 100)
        pipeline.processDbusRequest(0, QStringLiteral("/mnt/appdata/x.avi"));
    else
        pipeline.processDbusRequest(code, code == 0 ? STORAGE + "100VALDC/none.avi" : QString());

    QVector<int> got;
    for (const QList<QVariant> &report : qAsConst(spy))
        got << report.first().toInt();
    QVERIFY2(got == reports, qPrintable(QStringLiteral("reports %1").arg(QStringList([&] {
                 QStringList t; for (int r : got) t << QString::number(r); return t; }()).join(','))));
    QCOMPARE(pipeline.lights, lights);
    QCOMPARE(pipeline.isTimeStampEnabled(), changed == QLatin1String("timestamp"));
    QCOMPARE(pipeline.isMeterStampEnabled(), changed == QLatin1String("meterstamp"));
    QCOMPARE(pipeline.isMicrophoneEnabled(), changed == QLatin1String("microphone") ? !micBefore : micBefore);
    QCOMPARE(pipeline.zoomLevel(), 1.0);
    QCOMPARE(pipeline.rollAngle(), 0);
    QCOMPARE(pipeline.recordPipeline(), nullptr);
    QVERIFY(!QFile::exists(hostPath(STORAGE + "100VALDC/none.avi")));
}

// The test zoom walks 1.0, 1.33, 1.66, 2.0 round; the test roll climbs by
// 10 to 360, then starts again at 0. Both counters live for the process.
void TestRecording::testStepsCycle()
{
    Pipeline pipeline(*mMain);
    QVector<double> zooms;
    for (int i = 0; i < 8; ++i) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("This is a test function only.*")));
        pipeline.processDbusRequest(7, QString());
        zooms << pipeline.zoomLevel();
    }
    const QVector<double> table { 1.0, 1.33, 1.66, 2.0 };
    const int start = table.indexOf(zooms.first());
    QVERIFY(start >= 0);
    for (int i = 0; i < zooms.size(); ++i)
        QCOMPARE(zooms.at(i), table.at((start + i) % 4));

    QVector<int> angles;
    for (int i = 0; i < 40; ++i) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("This is a test function only.*")));
        pipeline.processDbusRequest(8, QString());
        angles << pipeline.rollAngle();
    }
    int wraps = 0;
    for (int i = 1; i < angles.size(); ++i) {
        if (angles.at(i - 1) == 360) {
            QCOMPARE(angles.at(i), 0);
            ++wraps;
        } else {
            QCOMPARE(angles.at(i), angles.at(i - 1) + 10);
        }
    }
    QCOMPARE(wraps, 1);
    QVERIFY(pipeline.lights.isEmpty());
}

QTEST_GUILESS_MAIN(TestRecording)
#include "tst_recording.moc"
