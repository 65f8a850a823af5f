/*
 * Runs one GStreamer pipeline at a time, which turns a network or test source into I420 frames for
 * the sink of mpVideoSurface. The first getInstance() call builds the object and starts the JPEG
 * stream straight away. Each play function then discards the current pipeline, fills a new one
 * through addChain() and sets it to PLAYING. Messages from the pipeline's bus end in bus_call(),
 * which logs them and leaves the pipeline as it is.
 */
#include "VideoHandler.h"

#include "SysEnv.h"
#include "VideoSurface.h"

#include <gst/gst.h>

#include <QDebug>

VideoHandler *VideoHandler::pVideoHandlerInstance = nullptr;

namespace {

// Large enough that a burst of big JPEG frames is not dropped in the kernel.
const int UDP_BUFFER_SIZE = 3145728;

// Datagrams carry no type of their own, so the caps must tell the depayloader what arrives. RTP
// reserves payload type 26 for JPEG, while 96 is a dynamic number that gets its meaning from
// encoding-name.
const char JPEG_RTP_CAPS[] = "application/x-rtp, payload=(int)26, encoding-name=(string)JPEG, media=(string)video";
const char H264_RTP_CAPS[] = "application/x-rtp, payload=(int)96, encoding-name=(string)H264, media=(string)video";
const char TEST_CAPS[] = "video/x-raw, width=(int)1024, height=(int)576";
// The sink draws planar frames reliably on every GL driver; packed ones do not.
const char SINK_CAPS[] = "video/x-raw, format=(string)I420";

GstElement *capsFilter(const char *name, const char *caps)
{
    // Returns null when the element cannot be made; addChain() checks for that. The filter keeps
    // its own reference to the caps, so the local one is released.
    GstElement *filter = gst_element_factory_make("capsfilter", name);
    if (filter) {
        GstCaps *parsed = gst_caps_from_string(caps);
        g_object_set(filter, "caps", parsed, nullptr);
        gst_caps_unref(parsed);
    }
    return filter;
}

}

VideoHandler *VideoHandler::getInstance()
{
    // The pointer is stored before init() runs, so a nested getInstance() call during start-up
    // finds this object instead of building a second one.
    if (!pVideoHandlerInstance) {
        pVideoHandlerInstance = new VideoHandler();
        pVideoHandlerInstance->init();
    }
    return pVideoHandlerInstance;
}

VideoHandler::VideoHandler()
    : QObject(nullptr)
    , mpVideoSurface(new VideoSurface())
{
    connect(mpVideoSurface, &VideoSurface::frameAvailable, this, &VideoHandler::frameAvailable);
}

VideoHandler::~VideoHandler()
{
    delete mpVideoSurface;
}

void VideoHandler::init()
{
    if (!mpPipeline)
        createPipeLine();
    playJPEGUDPStream();
}

void VideoHandler::createPipeLine()
{
    mpPipeline = gst_pipeline_new(nullptr);
    GstBus *bus = gst_pipeline_get_bus(GST_PIPELINE(mpPipeline));
    // The watch is served by the default GLib main context, so messages are handled only while
    // that context runs. The pipeline keeps the bus alive after the local reference is dropped.
    gst_bus_add_watch(bus, reinterpret_cast<GstBusFunc>(&VideoHandler::bus_call), nullptr);
    gst_object_unref(bus);
}

void VideoHandler::clearPipeLine()
{
    // GStreamer requires the NULL state before the last reference goes. It also ends the streaming
    // threads and closes the UDP socket, which lets the next pipeline bind the same port.
    gst_element_set_state(mpPipeline, GST_STATE_NULL);
    gst_object_unref(mpPipeline);
    mpPipeline = nullptr;
}

void VideoHandler::stop()
{
    if (mpPipeline)
        clearPipeLine();
}

// Every chain starts in a new, empty pipeline with a bus watch of its own.
void VideoHandler::startFreshPipeline()
{
    // Replaces an existing pipeline but creates none from nothing: the play functions rely on the
    // one made by init().
    if (mpPipeline) {
        clearPipeLine();
        createPipeLine();
    }
}

GstElement *VideoHandler::makeUdpSource()
{
    GstElement *source = gst_element_factory_make("udpsrc", "udp_video_src");
    if (source) {
        // The controller sends from the same unit; nothing else may feed the picture.
        g_object_set(source, "address", "127.0.0.1", "port", SysEnv::port("UI_VIDEO_PORT", 5006), "buffer-size",
                     UDP_BUFFER_SIZE, nullptr);
    }
    return source;
}

// Puts the elements into the pipeline and links them in order; a missing
// element ends the program, as nothing can be shown without it.
bool VideoHandler::addChain(const char *operation, int line, std::initializer_list<GstElement *> chain)
{
    // All elements are checked before the first is added. The operation and line are the caller's,
    // so the message points to the chain that failed.
    for (GstElement *element : chain) {
        if (!element)
            qFatal("one of the gst elements is null %s %d", operation, line);
    }
    GstElement *previous = nullptr;
    bool linked = true;
    for (GstElement *element : chain) {
        // Elements can be linked only inside a common bin, so each is added before it is linked to
        // its predecessor.
        gst_bin_add(GST_BIN(mpPipeline), element);
        // The link call stands first in the condition, so later links are still attempted after
        // one has failed, and a single failure makes the result false.
        if (previous)
            linked = gst_element_link(previous, element) && linked;
        previous = element;
    }
    return linked;
}

void VideoHandler::playJPEGUDPStream()
{
    startFreshPipeline();
    GstElement *source = makeUdpSource();
    GstElement *caps = capsFilter("caps", JPEG_RTP_CAPS);
    GstElement *depay = gst_element_factory_make("rtpjpegdepay", "jpeg_depayloader");
    GstElement *parse = gst_element_factory_make("jpegparse", "jpeg_parser");
    GstElement *decode = gst_element_factory_make("jpegdec", "jpeg_decoder");
    GstElement *convert = gst_element_factory_make("videoconvert", "video_converter");
    GstElement *rawCaps = capsFilter("sink_caps", SINK_CAPS);
    GstElement *sink = mpVideoSurface->videoSink();
    // Without sync the sink shows a frame on arrival instead of waiting for its timestamp, which
    // keeps the delay of the live picture short.
    if (sink)
        g_object_set(sink, "sync", FALSE, nullptr);
    addChain(__func__, __LINE__, { source, caps, depay, parse, decode, convert, rawCaps, sink });
    gst_element_set_state(mpPipeline, GST_STATE_PLAYING);
}

void VideoHandler::playH264UDPStream()
{
    startFreshPipeline();
    GstElement *source = makeUdpSource();
    GstElement *caps = capsFilter("caps", H264_RTP_CAPS);
    GstElement *depay = gst_element_factory_make("rtph264depay", "h264_depayloader");
    // This decoder comes from GStreamer's libav plugin; if that is not installed, addChain() ends
    // the program.
    GstElement *decode = gst_element_factory_make("avdec_h264", "h264_decoder");
    GstElement *convert = gst_element_factory_make("videoconvert", "video_converter");
    GstElement *rawCaps = capsFilter("sink_caps", SINK_CAPS);
    GstElement *sink = mpVideoSurface->videoSink();
    if (sink)
        g_object_set(sink, "sync", FALSE, nullptr);
    // After a failed link the pipeline stays unstarted and the previous picture is already gone;
    // the next play call replaces it.
    if (!addChain(__func__, __LINE__, { source, caps, depay, decode, convert, rawCaps, sink })) {
        qCritical("Failed to link UI h264 pipeline");
        return;
    }
    gst_element_set_state(mpPipeline, GST_STATE_PLAYING);
}

void VideoHandler::playVideoTestSrc()
{
    startFreshPipeline();
    GstElement *source = gst_element_factory_make("videotestsrc", nullptr);
    // Fixes the size of the generated picture at 1024 by 576, as the test source would otherwise
    // negotiate one.
    GstElement *caps = capsFilter("caps2", TEST_CAPS);
    GstElement *convert = gst_element_factory_make("videoconvert", nullptr);
    GstElement *rawCaps = capsFilter("sink_caps", SINK_CAPS);
    GstElement *sink = mpVideoSurface->videoSink();
    addChain(__func__, __LINE__, { source, caps, convert, rawCaps, sink });
    gst_element_set_state(mpPipeline, GST_STATE_PLAYING);
}

void VideoHandler::stopVideoTestSrc()
{
    // Pausing keeps the pipeline and its elements in place; the next play function discards them.
    gst_element_set_state(mpPipeline, GST_STATE_PAUSED);
}

int VideoHandler::bus_call(GstBus *, GstMessage *message, void *)
{
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_EOS:
        qDebug("End of stream");
        break;
    case GST_MESSAGE_ERROR: {
        GError *error = nullptr;
        gchar *details = nullptr;
        // Parsing hands over copies that must be freed here. The details may be null, which
        // g_free() accepts but printing with %s does not.
        gst_message_parse_error(message, &error, &details);
        qDebug("Error: %s", error->message);
        if (details)
            qDebug("Debug details: %s ", details);
        g_free(details);
        g_error_free(error);
        break;
    }
    default:
        break;
    }
    // TRUE keeps the watch installed; FALSE would remove it after the first message.
    return TRUE;
}
