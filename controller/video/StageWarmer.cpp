#include "StageWarmer.h"

#include <gst/video/video.h>

#include <QDebug>

namespace {

// The picture is read as the line reads it (a GL picture is downloaded only
// then), and goes no further.
GstPadProbeReturn sReadAndDrop(GstPad *, GstPadProbeInfo *info, gpointer)
{
    if (GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_BUFFER) {
        GstBuffer *picture = GST_PAD_PROBE_INFO_BUFFER(info);
        GstMapInfo map;
        if (gst_buffer_map(picture, &map, GST_MAP_READ))
            gst_buffer_unmap(picture, &map);
    }
    return GST_PAD_PROBE_DROP;
}

}

StageWarmer::~StageWarmer()
{
    stop();
}

void StageWarmer::start(GstElement *line, const QStringList &stage, GstCaps *caps)
{
    stop();
    if (!line || !caps || stage.isEmpty())
        return;
    for (const QString &name : stage) {
        GstElement *element = gst_bin_get_by_name(GST_BIN(line), name.toUtf8().constData());
        if (!element) {
            qWarning().noquote() << "no stage element" << name << "to start ahead";
            release(false);
            return;
        }
        gst_element_set_locked_state(element, TRUE);
        mStage.push_back(element);
    }
    gst_caps_ref(caps);
    mThread = std::thread([this, caps] {
        warm(caps);
        gst_caps_unref(caps);
    });
}

// On the warm-up's thread: the line's own thread waits for it before it
// touches the stage again.
void StageWarmer::warm(GstCaps *caps)
{
    GstVideoInfo info;
    GstPad *in = gst_element_get_static_pad(mStage.front(), "sink");
    GstPad *out = gst_element_get_static_pad(mStage.back(), "src");
    bool started = in && out && gst_video_info_from_caps(&info, caps);
    // Nothing of the picture leaves the stage: the rest of the line is not started.
    const gulong drop = out ? gst_pad_add_probe(out, GST_PAD_PROBE_TYPE_DATA_DOWNSTREAM, sReadAndDrop, nullptr, nullptr) : 0;
    for (auto element = mStage.rbegin(); started && element != mStage.rend(); ++element)
        started = gst_element_set_state(*element, GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE;
    GstFlowReturn flow = GST_FLOW_ERROR;
    if (started) {
        GstSegment segment;
        gst_segment_init(&segment, GST_FORMAT_TIME);
        gst_pad_send_event(in, gst_event_new_stream_start("stage-warm-up"));
        gst_pad_send_event(in, gst_event_new_caps(caps));
        gst_pad_send_event(in, gst_event_new_segment(&segment));
        GstBuffer *picture = gst_buffer_new_allocate(nullptr, info.size, nullptr);
        gst_buffer_memset(picture, 0, 0x80, info.size);
        GST_BUFFER_PTS(picture) = 0;
        flow = gst_pad_chain(in, picture);
    }
    if (drop)
        gst_pad_remove_probe(out, drop);
    // What the stage said meanwhile (its changes of state) is no news for
    // the recording's bus watch.
    if (GstBus *bus = gst_element_get_bus(mStage.front())) {
        gst_bus_set_flushing(bus, TRUE);
        gst_bus_set_flushing(bus, FALSE);
        gst_object_unref(bus);
    }
    mbWarm = started && flow == GST_FLOW_OK;
    if (!mbWarm)
        qWarning() << "the stage did not start ahead:" << gst_flow_get_name(flow);
    if (in)
        gst_object_unref(in);
    if (out)
        gst_object_unref(out);
}

bool StageWarmer::wait()
{
    if (mThread.joinable())
        mThread.join();
    if (!mbWarm)
        release(true);
    return mbWarm;
}

void StageWarmer::handOver()
{
    if (mThread.joinable())
        mThread.join();
    release(false);
}

void StageWarmer::stop()
{
    if (mThread.joinable())
        mThread.join();
    release(true);
}

void StageWarmer::release(bool stopStage)
{
    for (GstElement *element : mStage) {
        if (stopStage)
            gst_element_set_state(element, GST_STATE_NULL);
        gst_element_set_locked_state(element, FALSE);
        gst_object_unref(element);
    }
    mStage.clear();
    mbWarm = false;
}
