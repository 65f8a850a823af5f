/*
 * Runs branches of ValdPipelineBase on real GStreamer pipelines and judges them from outside:
 * written files by ffprobe and ffmpeg, sent video by an RTP receiver, the rest by element names,
 * tee pad counts and log lines. BasePipeline puts a JPEG test source in front of a raw tee and
 * forwards the link and unlink hooks to the base class, which hangs its branches on that tee.
 * initTestCase has to run first: it initialises GStreamer, makes the simulated folders and creates
 * the DravikMain that the pipelines share. Buffers flow on GStreamer's own threads, so results are
 * polled with a time limit.
 */
#include <gst/gst.h>

#include "DravikMain.h"
#include "GstFSM.h"
#include "MediaCheck.h"
#include "RtpReceiver.h"
#include "TestBroker.h"
#include "TestSim.h"
#include "ValdGst.h"
#include "ValdPipelineBase.h"
#include "VideoTestSupport.h"

#include <QtTest>

using namespace GstFSMTypes;

namespace {

// A path as the unit sees it, which is what the pipeline is given. To open the same file from the
// test, pass it through hostPath.
const QString STORAGE = QStringLiteral("/mnt/sdcard/DCIM/100VALDC/");
// Milliseconds. The polls return as soon as their condition holds, so a large bound costs time
// only when something fails.
const int kWait = 30000;

// The base pipeline with the smallest source of its own: JPEG test
// pictures into the raw tee, as the camera module gives them. Every
// recording and picture hook is the base class's own.
class BasePipeline : public ValdPipelineBase
{
public:
    explicit BasePipeline(DravikMain &main) : ValdPipelineBase(main) {}
    ~BasePipeline() override
    {
        // Null when the test never started the pipeline, as with the headset and remux tests.
        if (mPipeline) {
            // Going to the null state stops the streaming threads; GStreamer requires it before
            // the last reference to an element is dropped.
            gst_element_set_state(mPipeline, GST_STATE_NULL);
            gst_object_unref(mPipeline);
            mPipeline = nullptr;
        }
    }

    // Read when the picture branch is linked, so set it before asking for a picture.
    VALD_GST_TYPES::ePictureEncoder pictureEncoder = VALD_GST_TYPES::PICTURE_JPEG;
    // The spies count from construction and are not reset: the second picture of one pipeline is
    // expected as count 2, not 1.
    QSignalSpy pictures { this, &ValdPipelineBase::pictureCreated };
    QSignalSpy videos { this, &ValdPipelineBase::videoCreated };

    using ValdPipelineBase::blockEncoderPipeline;
    GstElement *rawTee() const { return mRawTee; }
    GstElement *displayQueue() const { return mDisplayQueue; }
    // Gives -1 before the raw tee exists, to tell that from a tee with 0 branches. Tests compare
    // the count before and after a branch is linked or removed.
    int teePads() const { return mRawTee ? int(mRawTee->numsrcpads) : -1; }
    using ValdPipelineBase::linkVideoPipeline;
    using ValdPipelineBase::makeAudioSource;
    using ValdPipelineBase::startVideo;
    using ValdPipelineBase::stopVideo;
    // The base's own body: the main pipeline to the null state.
    void unlinkRawPipeline() override { ValdPipelineBase::unlinkRawPipeline(); }
    // Takes a unit path. Set it before the recording branch is linked or remuxVideo is called.
    void setVideoFile(const QString &file) { mVideoFile = file; }
    void linkEncoderBranch() { linkEncoder(); }
    bool has(const char *name) const
    {
        // The lookup also searches nested bins and returns a new reference. It is dropped at once,
        // and afterwards the pointer is compared with null but not followed.
        GstElement *e = gst_bin_get_by_name(GST_BIN(mPipeline), name);
        if (e)
            gst_object_unref(e);
        return e != nullptr;
    }
    bool hasFrame() const
    {
        // A sink's last-sample stays null until a first buffer reaches it, so this tells whether
        // data has flowed through the tee. The fake sink must be linked when this is called.
        GstSample *sample = nullptr;
        g_object_get(mRawFakeSink, "last-sample", &sample, nullptr);
        if (sample)
            gst_sample_unref(sample);
        return sample != nullptr;
    }

protected:
    void linkRawPipeline() override
    {
        // The order matters: the tee must be in the pipeline before branches hang on it, and the
        // branches must be there before playing starts, because a tee with no linked output
        // returns a not-linked error that stops the source.
        mPipeline = gst_pipeline_new(ValdGstTypes::PIPELINE_NAME);
        // TRUE makes ghost pads for unconnected ends, so the encoder's output becomes a pad of the
        // bin and the bin links to the tee like a single element.
        GstElement *source = gst_parse_bin_from_description(
                "videotestsrc is-live=true ! video/x-raw,format=I420,width=1280,height=720,framerate=15/1 ! jpegenc",
                TRUE, nullptr);
        mRawTee = gst_element_factory_make(ValdGstTypes::TEE, ValdGstTypes::RAW_TEE_NAME);
        // The pipeline takes ownership of both elements here; mRawTee is a borrowed pointer from
        // now on.
        gst_bin_add_many(GST_BIN(mPipeline), source, mRawTee, nullptr);
        gst_element_link(source, mRawTee);
        linkFakeSink();
        linkDisplayPipeline();
        setPipelinePlaying();
        // Sent last, with the branches in place and playing requested; startPipeline expects the
        // idle state as soon as init returns.
        mFsm->parser(GST_EVENT_INIT_RAW);
    }
    void linkDisplayPipeline() override
    {
        // The tee already carries JPEG, so the display branch needs a payloader but no encoder.
        // RtpReceiver::jpeg can read what it sends.
        ValdPipelineBase::linkDisplayPipeline(mRawTee, VALD_GST_TYPES::PAYLOADER_JPEG, QString());
    }
    void unlinkDisplayPipeline() override { ValdPipelineBase::unlinkDisplayPipeline(mRawTee); }
    void linkPicturePipeline() override
    {
        ValdPipelineBase::linkPicturePipeline(mRawTee, pictureEncoder, mPictureFile);
    }
    void unlinkPicturePipeline() override { ValdPipelineBase::unlinkPicturePipeline(mRawTee); }
    void linkEncoder() override
    {
        // The tee goes in by address so that the base can set it; unlinkEncoder hands the same
        // member back.
        ValdPipelineBase::linkEncoder(mRawTee, VALD_GST_TYPES::ENCODER_H264, &mEncoderTee);
    }
    void unlinkEncoder() override { ValdPipelineBase::unlinkEncoder(mRawTee, mEncoderTee); }
    void sendLightStateEvent(DK_TYPES::eLEDStates) override {}
    QString getTimeStampFormat() override { return QStringLiteral("%H:%M"); }
    QString getCustomPicFilePath() override { return QString(); }
    QString getCustomVidFilePath() override { return QString(); }

private:
    // As a member it is destroyed after the destructor's body, so static callbacks still find this
    // object while the pipeline is being stopped.
    VIDEO_TEST::CallbackTarget mTarget { this };
};

// Every line the program logs while it lives, for tests that look at them.
class LogRecorder
{
public:
    // The previous handler sits in a static because a Qt message handler is a plain function
    // without user data. Keep one recorder alive at a time: a second would store record as its own
    // predecessor and call itself without end.
    LogRecorder() { sPrevious = qInstallMessageHandler(record); }
    ~LogRecorder() { qInstallMessageHandler(sPrevious); }
    static bool contains(const QString &text)
    {
        // Streaming threads log too, so the list is read and written under the lock.
        QMutexLocker locker(&sLock);
        for (const QString &line : qAsConst(sLines))
            if (line.contains(text))
                return true;
        return false;
    }
    static void clear()
    {
        QMutexLocker locker(&sLock);
        sLines.clear();
    }

private:
    static void record(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        {
            // The lock ends with this inner block. Holding it during the call below would deadlock
            // if the previous handler logged something itself, as QMutex is not recursive.
            QMutexLocker locker(&sLock);
            sLines << message;
        }
        // Passing the line on keeps Qt Test's output and its ignoreMessage expectations working
        // while a recorder is installed.
        sPrevious(type, context, message);
    }
    static QtMessageHandler sPrevious;
    static QMutex sLock;
    // Static, so lines outlive the recorder that took them. A test waiting for a text that may
    // have been logged before must call clear first.
    static QStringList sLines;
};
QtMessageHandler LogRecorder::sPrevious = nullptr;
QMutex LogRecorder::sLock;
QStringList LogRecorder::sLines;

}

// The base class's own branches, which the product replaces or does not
// call, each on a running pipeline.
class TestBaseBranches : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds these by name: initTestCase runs before the tests, and a slot ending in _data
    // supplies the rows for the test of the same name.
    void initTestCase();
    void pictureBranchWritesOneFrame_data();
    void pictureBranchWritesOneFrame();
    void recordingInTheMainPipeline_data();
    void recordingInTheMainPipeline();
    void headsetMicrophoneNamesItsServer();
    void remuxKeepsTheRecording();
    void queueReport();
    void queueCallbacksReportAFullQueue();
    void mainBusCallbackLogs();
    void encoderBlockAndRawUnlink();
    void fakeSinkBranchComesOff();
    void displayBranchWithoutPayloaderComesOff();

private:
    // Maps a unit path into the simulated root, where ffprobe, QFile and the other host-side
    // checks can open it.
    QString hostPath(const QString &unitPath) const { return mSim.path(unitPath); }
    void startPipeline(BasePipeline &pipeline);

    TestSim mSim;
    DravikMain *mMain = nullptr;
};

void TestBaseBranches::initTestCase()
{
    // Must precede any other GStreamer call, including the registration of the program's own
    // elements on the next line.
    gst_init(nullptr, nullptr);
    ValdGst::registerElements();
    // GStreamer's filesink creates no folders, so the targets of pictures and recordings must
    // exist beforehand.
    QDir(mSim.root()).mkpath(QStringLiteral("mnt/sdcard/DCIM/100VALDC"));
    QDir(mSim.root()).mkpath(QStringLiteral("tmp"));
    mMain = new DravikMain;
    // A generated tone replaces the microphone, so recordings need no sound hardware. The headset
    // test takes this variable away for a moment.
    qputenv("VALD_AUDIO_SOURCE", "audiotestsrc is-live=true");
    qputenv("VALD_UI_VIDEO_PORT", QByteArray::number(TestBroker::freeUdpPort()));
}

void TestBaseBranches::startPipeline(BasePipeline &pipeline)
{
    pipeline.init();
    QCOMPARE(pipeline.fsm()->state(), GST_STATE_IDLE);
    // The state is checked directly after init, but the first frame comes later from a streaming
    // thread, hence the poll. Picture and recording branches then start on a tee that is already
    // delivering.
    QTRY_VERIFY_WITH_TIMEOUT(pipeline.hasFrame(), kWait);
}

void TestBaseBranches::pictureBranchWritesOneFrame_data()
{
    // Stored as int because QFETCH needs a type known to Qt's meta-type system; the test casts it
    // back to the enum.
    QTest::addColumn<int>("encoder");
    QTest::addColumn<bool>("timeStamp");
    QTest::addColumn<QString>("codec");
    // The tee's frames are JPEG already, so passing them through must also give what ffprobe calls
    // mjpeg.
    QTest::newRow("as it is") << int(VALD_GST_TYPES::PICTURE_PASSTHROUGH) << false << "mjpeg";
    QTest::newRow("PNG") << int(VALD_GST_TYPES::PICTURE_PNG) << false << "png";
    QTest::newRow("JPEG") << int(VALD_GST_TYPES::PICTURE_JPEG) << false << "mjpeg";
    QTest::newRow("JPEG with the clock") << int(VALD_GST_TYPES::PICTURE_JPEG) << true << "mjpeg";
}

// Twice in a row: the branch comes and goes, and each time the file holds
// one decodable picture of the frame.
void TestBaseBranches::pictureBranchWritesOneFrame()
{
    QFETCH(int, encoder);
    QFETCH(bool, timeStamp);
    QFETCH(QString, codec);
    BasePipeline pipeline(*mMain);
    pipeline.pictureEncoder = VALD_GST_TYPES::ePictureEncoder(encoder);
    pipeline.processDbusRequest(timeStamp ? 9 : 10, QString());
    startPipeline(pipeline);

    // The second round shows that the first left nothing behind that blocks a new branch, such as
    // an element of the same name.
    for (int round = 1; round <= 2; ++round) {
        const QString file = STORAGE + QStringLiteral("picture%1").arg(round);
        pipeline.processTakePicture(file);
        QTRY_COMPARE_WITH_TIMEOUT(pipeline.pictures.count(), round, 2 * kWait);
        QCOMPARE(pipeline.pictures.last().first().toString(), file);
        // Checked without a retry: when the pictureCreated signal has been seen, the branch must
        // already be gone and the request closed.
        QVERIFY(!pipeline.fsm()->isPicturePending());
        QVERIFY(!pipeline.has(ValdGstTypes::RAW_PICTURE_QUEUE_NAME));
        QVERIFY(!pipeline.has(ValdGstTypes::PICTURESINK_NAME));

        const MediaCheck media = MediaCheck::of(hostPath(file));
        QCOMPARE(media.codecs, QStringList { codec });
        QVERIFY(media.decodesToEnd);
        QProcess frames;
        frames.start(QStringLiteral("ffprobe"), { "-v", "error", "-count_frames", "-show_entries",
                                                 "stream=nb_read_frames,width,height", "-of", "csv=p=0",
                                                 hostPath(file) });
        QVERIFY(frames.waitForFinished(kWait));
        // ffprobe prints fields in its own order, not the order asked for: width, height, then the
        // count of decoded frames. The 1 proves that a single frame was written.
        QCOMPARE(frames.readAllStandardOutput().trimmed(), QByteArray("1280,720,1"));
        // The next row uses the same names, so a leftover file could pass for a new one.
        QFile::remove(hostPath(file));
    }
    QCOMPARE(pipeline.fsm()->state(), GST_STATE_IDLE);
}

void TestBaseBranches::recordingInTheMainPipeline_data()
{
    QTest::addColumn<bool>("throughProbe");
    QTest::addColumn<bool>("microphone");
    QTest::newRow("linked at once, microphone") << false << true;
    QTest::newRow("linked from the encoder tee's probe, microphone") << true << true;
    QTest::newRow("linked at once, no microphone") << false << false;
}

// The recording branch behind the encoder tee writes H.264 in Matroska; its
// stop lets the end of stream reach the file before the branch goes.
void TestBaseBranches::recordingInTheMainPipeline()
{
    QFETCH(bool, throughProbe);
    QFETCH(bool, microphone);
    BasePipeline pipeline(*mMain);
    pipeline.processDbusRequest(microphone ? 15 : 16, QString());
    startPipeline(pipeline);
    const QString file = STORAGE + QStringLiteral("inpipeline.mkv");
    pipeline.setVideoFile(file);

    if (throughProbe) {
        // With an encoder tee already present, startVideo leaves the linking to a probe on that
        // tee, so the sink appears some time after the call and has to be awaited.
        pipeline.linkEncoderBranch();
        QVERIFY(pipeline.encoderTee());
        pipeline.startVideo(false);
        QTRY_VERIFY_WITH_TIMEOUT(pipeline.has(ValdGstTypes::VIDEOSINK_NAME), kWait);
    } else {
        // This path links before it returns and also brings the encoder branch, which the test has
        // not linked itself.
        pipeline.linkVideoPipeline();
        QVERIFY(pipeline.has(ValdGstTypes::ENCODER_TEE_NAME));
    }
    QVERIFY(pipeline.has(ValdGstTypes::VIDEO_QUEUE_NAME));
    QCOMPARE(pipeline.has(ValdGstTypes::AUDIOSRC_NAME), microphone);
    pipeline.fsm()->parser(GST_EVENT_START_VIDEO);
    QCOMPARE(pipeline.fsm()->state(), GST_STATE_VIDEO);
    // Waits for real video data, since a file that merely exists might hold no more than a header.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(hostPath(file)).size() > 100000, kWait);

    pipeline.stopVideo(true);
    // The stop is not finished when stopVideo returns; the end of stream still has to travel to
    // the file. videoCreated marks the file as complete.
    QTRY_COMPARE_WITH_TIMEOUT(pipeline.videos.count(), 1, kWait);
    QCOMPARE(pipeline.videos.first().first().toString(), file);
    QCOMPARE(pipeline.fsm()->state(), GST_STATE_IDLE);
    QVERIFY(!pipeline.has(ValdGstTypes::VIDEO_QUEUE_NAME));
    QVERIFY(!pipeline.has(ValdGstTypes::AUDIOSRC_NAME));
    // The encoder branch stays for whatever else hangs on it.
    QVERIFY(pipeline.has(ValdGstTypes::ENCODER_TEE_NAME));

    const MediaCheck media = MediaCheck::of(hostPath(file));
    // MediaCheck sorts the codec names, so the order of the streams in the file does not matter.
    QCOMPARE(media.codecs, microphone ? QStringList({ "h264", "vorbis" }) : QStringList({ "h264" }));
    // The duration stays at -1 when the file has none, so this fails for a recording that was
    // never closed properly.
    QVERIFY(media.duration > 0);
    QVERIFY(media.decodesToEnd);
    QFile::remove(hostPath(file));
}

// A connected headset's microphone is reached through the sound server of
// the unit's runtime folder, named on the source itself: this process's
// environment, which other threads read, does not carry the folder.
void TestBaseBranches::headsetMicrophoneNamesItsServer()
{
    GstElementFactory *pulse = gst_element_factory_find("pulsesrc");
    if (!pulse)
        QSKIP("no PulseAudio source here");
    gst_object_unref(pulse);
    const QString headset = QStringLiteral("bluez_source.00_11_22_33_44_01.handsfree_head_unit");
    BasePipeline pipeline(*mMain);
    pipeline.setBluetoothSourceLookup([headset] { return headset; });
    const QByteArray stand = qgetenv("VALD_AUDIO_SOURCE");
    qunsetenv("VALD_AUDIO_SOURCE");
    GstElement *source = pipeline.makeAudioSource();
    qputenv("VALD_AUDIO_SOURCE", stand);
    QVERIFY(source);
    // A new element has a floating reference; sinking it makes it the test's own, to be released
    // below.
    gst_object_ref_sink(source);
    gchar *device = nullptr;
    gchar *server = nullptr;
    g_object_get(source, "device", &device, "server", &server, nullptr);
    // Texts are copied out and everything is freed before the comparisons, since a failed one
    // returns at once.
    const QString factory = QString::fromUtf8(GST_OBJECT_NAME(gst_element_get_factory(source)));
    const QString deviceText = QString::fromUtf8(device);
    const QString serverText = QString::fromUtf8(server);
    g_free(device);
    g_free(server);
    gst_object_unref(source);
    QCOMPARE(factory, QStringLiteral("pulsesrc"));
    QCOMPARE(deviceText, headset);
    QCOMPARE(serverText, QStringLiteral("unix:") + hostPath(QStringLiteral("/tmp/.xdg/pulse/native")));
}

// The temporary recording becomes the recording file with the same streams
// and the same length.
void TestBaseBranches::remuxKeepsTheRecording()
{
    const QString temp = hostPath(QString::fromLatin1(ValdGstTypes::TEMP_VIDEO_NAME));
    QProcess make;
    // Both streams last about 3 seconds: 45 frames at 15 per second, and 130 buffers of
    // audiotestsrc's default 1024 samples at 44100 Hz, or 3.02 seconds. The fixed buffer counts
    // make the tool end by itself.
    make.start(QStringLiteral("gst-launch-1.0"),
               { "-q", "videotestsrc", "num-buffers=45", "!", "video/x-raw,width=320,height=240,framerate=15/1", "!",
                 "openh264enc", "!", "h264parse", "!", "matroskamux", "name=m", "!", "filesink",
                 "location=" + temp, "audiotestsrc", "num-buffers=130", "!", "audio/x-raw,rate=44100", "!",
                 "lamemp3enc", "!", "mpegaudioparse", "!", "m." });
    QVERIFY(make.waitForFinished(kWait));
    QCOMPARE(make.exitCode(), 0);
    const MediaCheck original = MediaCheck::of(temp);
    QCOMPARE(original.codecs, QStringList({ "h264", "mp3" }));

    BasePipeline pipeline(*mMain);
    const QString file = STORAGE + QStringLiteral("remuxed.avi");
    pipeline.setVideoFile(file);
    pipeline.remuxVideo();
    // The remux runs on after the call returns, so the flag must be set here and is then polled
    // until it clears.
    QVERIFY(pipeline.isRemuxing());
    QTRY_VERIFY_WITH_TIMEOUT(!pipeline.isRemuxing(), kWait);

    const MediaCheck remuxed = MediaCheck::of(hostPath(file));
    // The file is named .avi, yet its content must be Matroska. ffprobe reports a list of names
    // for that format, so only the start is compared.
    QVERIFY2(remuxed.container.startsWith(QLatin1String("matroska")), qPrintable(remuxed.container));
    QCOMPARE(remuxed.codecs, original.codecs);
    // A tenth of a second is one and a half frames at 15 per second.
    QVERIFY2(qAbs(remuxed.duration - original.duration) < 0.1,
             qPrintable(QStringLiteral("%1 against %2").arg(remuxed.duration).arg(original.duration)));
    QVERIFY(remuxed.decodesToEnd);
    QFile::remove(hostPath(file));
    // Removing the source also sets up the failing remux that follows.
    QFile::remove(temp);

    // Nothing to remux: it ends by itself, with a warning.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^remux failed in .*")));
    pipeline.remuxVideo();
    QTRY_VERIFY_WITH_TIMEOUT(!pipeline.isRemuxing(), kWait);
}

void TestBaseBranches::queueReport()
{
    GstElement *queue = gst_element_factory_make("queue", "q");
    // The queue reads max-size-time as a 64-bit number of nanoseconds. GST_SECOND has that width,
    // which matters in a variable argument list; the report shows it as 2 seconds.
    g_object_set(queue, "max-size-buffers", 5, "max-size-bytes", 1000, "max-size-time", 2 * GST_SECOND, nullptr);
    // Must be declared before the call. The test fails if the line is not logged at debug level,
    // so both the log and the returned text are checked.
    QTest::ignoreMessage(QtDebugMsg, "[q] RUNNING: level buffers = 0/5. level bytes = 0/1000. level sec = 0/2");
    QCOMPARE(ValdPipelineBase::printQStatus(queue, QStringLiteral("RUNNING"), QStringLiteral("q"), false),
             QStringLiteral("[q] RUNNING: level buffers = 0/5. level bytes = 0/1000. level sec = 0/2"));
    gst_object_unref(gst_object_ref_sink(queue));
}

// A queue whose consumer is slow fills up: its overrun is reported with
// the level at its limit, as a warning.
void TestBaseBranches::queueCallbacksReportAFullQueue()
{
    LogRecorder log;
    // Setting the byte and time limits to 0 switches them off, leaving 3 buffers as the limit.
    // identity sleeps 200000 microseconds per buffer, so 5 leave per second, fewer than the source
    // makes.
    GstElement *pipeline = gst_parse_launch("videotestsrc is-live=true ! video/x-raw,width=64,height=48 "
                                            "! queue name=slowq max-size-buffers=3 max-size-bytes=0 max-size-time=0 "
                                            "! identity sleep-time=200000 ! fakesink",
                                            nullptr);
    GstElement *queue = gst_bin_get_by_name(GST_BIN(pipeline), "slowq");
    g_signal_connect(queue, "overrun", G_CALLBACK(ValdPipelineBase::sQOverrunCallback), nullptr);
    g_signal_connect(queue, "pushing", G_CALLBACK(ValdPipelineBase::sQPushingCallback), nullptr);
    g_signal_connect(queue, "running", G_CALLBACK(ValdPipelineBase::sQRunningCallback), nullptr);
    g_signal_connect(queue, "underrun", G_CALLBACK(ValdPipelineBase::sQUnderrunCallback), nullptr);
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    QTRY_VERIFY_WITH_TIMEOUT(LogRecorder::contains(QStringLiteral("[slowq] OVERRUN: full buffers = 3/3. ")), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(LogRecorder::contains(QStringLiteral("[slowq] RUNNING: ")), kWait);
    // Stops the streaming threads, and with them the queue's callbacks, before the references are
    // released.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(queue);
    gst_object_unref(pipeline);
}

void TestBaseBranches::mainBusCallbackLogs()
{
    GstElement *pipeline = gst_parse_launch("fakesrc name=src ! fakesink", nullptr);
    GstBus *bus = gst_pipeline_get_bus(GST_PIPELINE(pipeline));
    // The watch is served by the GLib main context, so nothing is logged until qWaitFor below runs
    // the event loop. That is why the expected messages may be declared after the posting.
    const guint watch = gst_bus_add_watch(bus, ValdPipelineBase::sMainBusCallback, nullptr);
    GstElement *src = gst_bin_get_by_name(GST_BIN(pipeline), "src");
    GError *error = g_error_new_literal(GST_RESOURCE_ERROR, GST_RESOURCE_ERROR_READ, "camera gone");
    gst_element_post_message(src, gst_message_new_error(GST_OBJECT(src), error, "from the test"));
    // Message constructors copy the error, so one error serves both and is freed afterwards. The
    // null debug text is what must be logged as "none".
    gst_element_post_message(src, gst_message_new_warning(GST_OBJECT(src), error, nullptr));
    g_error_free(error);
    QTest::ignoreMessage(QtWarningMsg, "Error received from element src: camera gone");
    QTest::ignoreMessage(QtWarningMsg, "Debugging information: from the test");
    QTest::ignoreMessage(QtWarningMsg, "Warning received from element src: camera gone");
    QTest::ignoreMessage(QtWarningMsg, "Debugging information: none");
    QVERIFY(QTest::qWaitFor([&] { return !gst_bus_have_pending(bus); }, kWait));
    g_source_remove(watch);
    gst_object_unref(src);
    gst_object_unref(bus);
    gst_object_unref(pipeline);
}

// The encoder tee's block reaches the state machine once the tee is idle;
// the base's raw unlink stops the whole pipeline.
void TestBaseBranches::encoderBlockAndRawUnlink()
{
    LogRecorder log;
    BasePipeline pipeline(*mMain);
    startPipeline(pipeline);
    // Without an encoder tee there is nothing to block, and the call reports false.
    QVERIFY(!pipeline.blockEncoderPipeline());
    pipeline.linkEncoderBranch();
    QVERIFY(pipeline.encoderTee());
    // Drops earlier lines, so the event awaited below can only come from the block requested next.
    LogRecorder::clear();
    // True means the block was requested; it takes effect later, which the log line shows.
    QVERIFY(pipeline.blockEncoderPipeline());
    QTRY_VERIFY_WITH_TIMEOUT(LogRecorder::contains(QStringLiteral("Got Event: GST_EVENT_RAW_BLOCKED")), kWait);
    QCOMPARE(pipeline.fsm()->state(), GST_STATE_IDLE);

    pipeline.unlinkRawPipeline();
    GstState state = GST_STATE_VOID_PENDING;
    // A timeout of 0 asks for the present state without waiting. The variable starts as
    // VOID_PENDING, so an unwritten value cannot pass for the null state.
    gst_element_get_state(pipeline.pipeline(), &state, nullptr, 0);
    QCOMPARE(state, GST_STATE_NULL);
}

// Nothing in the product takes the fake-sink branch off; done on a running
// pipeline it leaves the tee and the other branches as they were, and it can
// be hung on again.
void TestBaseBranches::fakeSinkBranchComesOff()
{
    BasePipeline pipeline(*mMain);
    startPipeline(pipeline);
    const int pads = pipeline.teePads();
    QVERIFY(pipeline.has("rawqueue"));

    pipeline.unlinkFakeSink();
    QVERIFY(!pipeline.rawFakeSink());
    QVERIFY(!pipeline.has("rawqueue"));
    QVERIFY(!pipeline.has("rawfakesink"));
    QCOMPARE(pipeline.teePads(), pads - 1);
    // A second removal must do nothing, in particular not release another branch's pad.
    pipeline.unlinkFakeSink();
    QCOMPARE(pipeline.teePads(), pads - 1);
    // The display branch still sends.
    std::unique_ptr<RtpReceiver> ui(RtpReceiver::jpeg(qEnvironmentVariableIntValue("VALD_UI_VIDEO_PORT")));
    // A decoded picture of the source's size proves that the tee still delivers after losing a
    // branch.
    QCOMPARE(ui->frameSize(), QSize(1280, 720));

    pipeline.linkFakeSink();
    QCOMPARE(pipeline.teePads(), pads);
    // Unlinking dropped the old sink and its last sample, so a frame here has come through the new
    // branch.
    QTRY_VERIFY_WITH_TIMEOUT(pipeline.hasFrame(), kWait);
}

// A display branch that forwards the tee's packets as they are comes off the
// tee it was hung on, elements and pad with it.
void TestBaseBranches::displayBranchWithoutPayloaderComesOff()
{
    BasePipeline pipeline(*mMain);
    startPipeline(pipeline);
    const int pads = pipeline.teePads();
    // Qualified because BasePipeline's override without arguments hides the base's version that
    // takes a tee. This removes the JPEG branch hung on at start, making room for the other kind.
    pipeline.ValdPipelineBase::unlinkDisplayPipeline(pipeline.rawTee());
    QCOMPARE(pipeline.teePads(), pads - 1);

    pipeline.ValdPipelineBase::linkDisplayPipeline(pipeline.rawTee(), VALD_GST_TYPES::PAYLOADER_PASSTHROUGH,
                                                   QString());
    QVERIFY(pipeline.displayQueue());
    QCOMPARE(pipeline.teePads(), pads);
    // The passthrough branch has its own removal method, which takes the tee it hangs on; it must
    // clear the display queue pointer and give the pad back.
    pipeline.unlinkH264DisplayPipeline(pipeline.rawTee());
    QVERIFY(!pipeline.displayQueue());
    QCOMPARE(pipeline.teePads(), pads - 1);
    QTRY_VERIFY_WITH_TIMEOUT(pipeline.hasFrame(), kWait);
    // Again: the second branch is as the first.
    pipeline.ValdPipelineBase::linkDisplayPipeline(pipeline.rawTee(), VALD_GST_TYPES::PAYLOADER_PASSTHROUGH,
                                                   QString());
    QCOMPARE(pipeline.teePads(), pads);
    pipeline.unlinkH264DisplayPipeline(pipeline.rawTee());
    QCOMPARE(pipeline.teePads(), pads - 1);
}

// Runs on a QCoreApplication: the tests need an event loop for polling and signals, but no
// display.
QTEST_GUILESS_MAIN(TestBaseBranches)
#include "tst_basebranches.moc"
