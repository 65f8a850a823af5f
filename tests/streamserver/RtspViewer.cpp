/*
 * Plays an RTSP URL in a pipeline whose sink calls countFrame() for each decoded frame. That
 * happens on a GStreamer thread, hence the atomic counter, while ended() polls the bus from the
 * caller's thread and needs no GLib main loop.
 */
#include <gst/gst.h>

#include "RtspViewer.h"

namespace {

void countFrame(GstElement *, GstBuffer *, GstPad *, gpointer frames)
{
    ++*static_cast<std::atomic<int> *>(frames);
}

}

RtspViewer::~RtspViewer()
{
    stop();
}

bool RtspViewer::start(const QString &url, const char *protocols)
{
    stop();
    const QByteArray line = "rtspsrc protocols=" + QByteArray(protocols) + " latency=0 location=" + url.toLatin1()
        + " ! rtpjpegdepay ! jpegdec ! fakesink name=sink signal-handoffs=true sync=false";
    mPipeline = gst_parse_launch(line.constData(), nullptr);
    if (!mPipeline)
        return false;
    GstElement *sink = gst_bin_get_by_name(GST_BIN(mPipeline), "sink");
    g_signal_connect(sink, "handoff", G_CALLBACK(countFrame), &mFrames);
    gst_object_unref(sink);
    // Reset before PLAYING so that no early frame is lost; stop() leaves the count readable.
    mFrames = 0;
    mEnded = false;
    return gst_element_set_state(mPipeline, GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE;
}

bool RtspViewer::ended()
{
    // A popped message is gone from the bus, so the result is remembered until the next start().
    if (!mPipeline || mEnded)
        return mEnded;
    GstBus *bus = gst_element_get_bus(mPipeline);
    GstMessage *message = gst_bus_pop_filtered(bus, static_cast<GstMessageType>(GST_MESSAGE_ERROR | GST_MESSAGE_EOS));
    gst_object_unref(bus);
    if (message) {
        mEnded = true;
        gst_message_unref(message);
    }
    return mEnded;
}

void RtspViewer::stop()
{
    if (!mPipeline)
        return;
    gst_element_set_state(mPipeline, GST_STATE_NULL);
    gst_object_unref(mPipeline);
    mPipeline = nullptr;
}
