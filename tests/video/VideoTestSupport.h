#ifndef VIDEOTESTSUPPORT_H
#define VIDEOTESTSUPPORT_H

#include "TestBroker.h"
#include "ValdPipeline.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>

#include <QHostAddress>
#include <QSize>
#include <QUdpSocket>

#include <memory>

// What the video tests share: the camera module's stand-in, free loopback
// ports, decoded-picture sizes and a pipeline that shows what it built.
namespace VIDEO_TEST {

constexpr const char *CAMERA_STAND_IN =
        "videotestsrc is-live=true ! video/x-raw,format=I420,width=1280,height=720,framerate=30/1 ! jpegenc";

inline int freeUdpPort()
{
    return TestBroker::freeUdpPort();
}

// The recording tests' stand-ins: the camera module, the microphone, the
// wired reel's address on loopback.
inline void useRecordingStandIns()
{
    qputenv("VALD_CAMERA_SOURCE", CAMERA_STAND_IN);
    qputenv("VALD_AUDIO_SOURCE", "audiotestsrc is-live=true");
    qputenv("VALD_REEL_USB_ADDRESS", "127.0.0.1");
}

// Free loopback ports for the display branch's clients and the reel's
// stream; returns the reel's.
inline int useFreeVideoPorts()
{
    for (const char *key : { "VALD_UI_VIDEO_PORT", "VALD_RECORDER_VIDEO_PORT", "VALD_STREAM_VIDEO_PORT" })
        qputenv(key, QByteArray::number(freeUdpPort()));
    const int reelPort = freeUdpPort();
    qputenv("VALD_REEL_VIDEO_PORT", QByteArray::number(reelPort));
    return reelPort;
}

// Pulls the next sample of an appsink of the pipeline; null after the wait.
inline GstSample *pullSample(GstElement *pipeline, const char *sinkName, int timeoutSec = 10)
{
    GstElement *sink = gst_bin_get_by_name(GST_BIN(pipeline), sinkName);
    GstSample *sample = gst_app_sink_try_pull_sample(GST_APP_SINK(sink), timeoutSec * GST_SECOND);
    gst_object_unref(sink);
    return sample;
}

// The size of the next decoded picture; empty when none came in time.
inline QSize pullFrameSize(GstElement *pipeline, const char *sinkName, int timeoutSec = 10)
{
    GstSample *sample = pullSample(pipeline, sinkName, timeoutSec);
    if (!sample)
        return QSize();
    GstStructure *s = gst_caps_get_structure(gst_sample_get_caps(sample), 0);
    int w = 0, h = 0;
    gst_structure_get_int(s, "width", &w);
    gst_structure_get_int(s, "height", &h);
    gst_sample_unref(sample);
    return QSize(w, h);
}

// True once the raw fake sink holds a picture that a photo request takes.
inline bool hasFrame(const ValdPipelineBase &pipeline)
{
    GstSample *sample = nullptr;
    if (pipeline.rawFakeSink())
        g_object_get(pipeline.rawFakeSink(), "last-sample", &sample, nullptr);
    if (sample)
        gst_sample_unref(sample);
    return sample != nullptr;
}

// A whole JPEG picture.
inline bool isJpeg(const QByteArray &data)
{
    return data.startsWith("\xff\xd8") && data.endsWith("\xff\xd9");
}

// The reel's stream on its port on loopback: RTP/JPEG or RTP/H.264.
class ReelSender
{
public:
    explicit ReelSender(int port, bool h264 = false)
    {
        const QString encode = h264 ? QStringLiteral("openh264enc complexity=low ! rtph264pay config-interval=1 pt=96")
                                    : QStringLiteral("jpegenc ! rtpjpegpay");
        const QString line = QStringLiteral("videotestsrc is-live=true ! video/x-raw,format=I420,width=640,height=360,"
                                            "framerate=15/1 ! %1 ! udpsink host=127.0.0.1 port=%2")
                                     .arg(encode)
                                     .arg(port);
        mPipeline = gst_parse_launch(line.toUtf8().constData(), nullptr);
        gst_element_set_state(mPipeline, GST_STATE_PLAYING);
    }
    ~ReelSender()
    {
        gst_element_set_state(mPipeline, GST_STATE_NULL);
        gst_object_unref(mPipeline);
    }

private:
    GstElement *mPipeline;
};

// Starts the live pipeline on the camera module ("camera") or on the wired
// reel, whose sender lives as long as the returned object.
inline std::unique_ptr<ReelSender> startSource(ValdPipeline &pipeline, const QString &source, int reelPort)
{
    pipeline.init();
    if (source == QLatin1String("camera")) {
        VideoNamespace::VideoNodeList nodes;
        nodes.updateNode(QStringLiteral("/dev/video0"), true);
        pipeline.updateVideoNode(nodes);
        return nullptr;
    }
    std::unique_ptr<ReelSender> reel(new ReelSender(reelPort));
    pipeline.enableReelDin9Video(true);
    return reel;
}

// The static GStreamer callbacks reach the pipeline through
// theValdPipelineBase, the first one made (the one of the test's DravikMain):
// the pipeline under test takes that place while it lives.
class CallbackTarget
{
public:
    explicit CallbackTarget(ValdPipelineBase *pipeline) : mPrevious(ValdPipelineBase::theValdPipelineBase)
    {
        ValdPipelineBase::theValdPipelineBase = pipeline;
    }
    ~CallbackTarget() { ValdPipelineBase::theValdPipelineBase = mPrevious; }
    CallbackTarget(const CallbackTarget &) = delete;
    CallbackTarget &operator=(const CallbackTarget &) = delete;

private:
    ValdPipelineBase *mPrevious;
};

// The live pipeline, ended and freed with the test's object, with a view of
// the elements it built.
class TestPipeline : public ValdPipeline
{
public:
    explicit TestPipeline(DravikMain &main) : ValdPipeline(main) {}
    ~TestPipeline() override
    {
        if (mPipeline) {
            gst_element_set_state(mPipeline, GST_STATE_NULL);
            gst_object_unref(mPipeline);
            mPipeline = nullptr;
        }
    }
    GstElement *element(const char *name) const
    {
        GstElement *e = gst_bin_get_by_name(GST_BIN(mPipeline), name);
        if (e)
            gst_object_unref(e);
        return e;
    }

private:
    CallbackTarget mTarget { this };
};

}

#endif // VIDEOTESTSUPPORT_H
