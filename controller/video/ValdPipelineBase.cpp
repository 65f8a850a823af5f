#include "ValdPipelineBase.h"
#include "GstFSM.h"
#include "SysEnv.h"

#include <QDebug>

using namespace GstFSMTypes;

ValdPipelineBase *ValdPipelineBase::theValdPipelineBase = nullptr;

namespace {

constexpr int DISPLAY_SINK_BUFFER_SIZE = 2097152;
constexpr int LEAKY_UPSTREAM = 1;
constexpr int LEAKY_DOWNSTREAM = 2;

// Links a new request pad of the tee to the branch's queue; returns the tee
// pad, which stays requested even when the link fails.
GstPad *hangOnTee(GstElement *tee, GstElement *queue, const char *failure)
{
    GstPad *teePad = gst_element_request_pad_simple(tee, ValdGstTypes::SRC_REQUEST_PAD);
    GstPad *queuePad = gst_element_get_static_pad(queue, ValdGstTypes::SINK_PAD);
    if (!teePad || gst_pad_link(teePad, queuePad) != GST_PAD_LINK_OK)
        qCritical() << failure;
    gst_object_unref(queuePad);
    return teePad;
}

// Releases an element that was created but never added to a bin.
void dropUnused(GstElement *element)
{
    if (element)
        gst_object_unref(gst_object_ref_sink(element));
}

}

ValdPipelineBase::ValdPipelineBase(DravikMain &main)
    : QObject(nullptr)
    , mMain(main)
    , mFsm(new GstFSM(this))
{
    if (!theValdPipelineBase)
        theValdPipelineBase = this;
}

ValdPipelineBase::~ValdPipelineBase()
{
    if (mPipeline && gst_element_set_state(mPipeline, GST_STATE_NULL) == GST_STATE_CHANGE_FAILURE)
        qCritical() << "Unable to set the pipeline to the NULL state";
    if (theValdPipelineBase == this)
        theValdPipelineBase = nullptr;
    delete mFsm;
}

void ValdPipelineBase::init()
{
    mFsm->parser(GST_EVENT_INIT);
}

int ValdPipelineBase::uiVideoPort()
{
    return SysEnv::port("UI_VIDEO_PORT", 5006);
}

int ValdPipelineBase::recorderVideoPort()
{
    return SysEnv::port("RECORDER_VIDEO_PORT", 5577);
}

int ValdPipelineBase::streamServerVideoPort()
{
    return SysEnv::port("STREAM_VIDEO_PORT", 5005);
}

void ValdPipelineBase::updateVideoNode(VideoNamespace::VideoNodeList)
{
}

bool ValdPipelineBase::getIsVideoPipelinePlaying()
{
    return false;
}

void ValdPipelineBase::linkRTSPEncoder()
{
    linkEncoder();
}

void ValdPipelineBase::unlinkRTSPEncoder()
{
    unlinkEncoder();
}

void ValdPipelineBase::linkFakeSink()
{
    if (mRawFakeSink && mRawQueue)
        return;

    mRawQueue = gst_element_factory_make(ValdGstTypes::QUEUE, ValdGstTypes::RAW_FAKESINK_QUEUE_NAME);
    mRawFakeSink = gst_element_factory_make(ValdGstTypes::FAKESINK, ValdGstTypes::RAW_FAKESINK_NAME);
    if (!mRawQueue || !mRawFakeSink || !mRawTee || !mPipeline) {
        qCritical() << "failed to create fakesink";
        dropUnused(mRawQueue);
        dropUnused(mRawFakeSink);
        mRawQueue = mRawFakeSink = nullptr;
        return;
    }

    gst_bin_add_many(GST_BIN(mPipeline), mRawQueue, mRawFakeSink, nullptr);
    g_object_set(mRawQueue, ValdGstTypes::LEAKY, LEAKY_UPSTREAM, nullptr);
    g_object_set(mRawFakeSink, "enable-last-sample", TRUE, nullptr);

    if (!gst_element_link(mRawQueue, mRawFakeSink)) {
        qCritical() << "Failed to link fakesink pipeline";
        return;
    }

    if (GstPad *teePad = hangOnTee(mRawTee, mRawQueue, "raw Tee could not be linked to fakesink."))
        gst_object_unref(teePad);

    gst_element_sync_state_with_parent(mRawFakeSink);
    gst_element_sync_state_with_parent(mRawQueue);
}

void ValdPipelineBase::unlinkFakeSink()
{
    if (!mRawQueue || !mRawFakeSink)
        return;
    gst_element_set_state(mRawFakeSink, GST_STATE_NULL);
    gst_element_set_state(mRawQueue, GST_STATE_NULL);
    GstPad *queuePad = gst_element_get_static_pad(mRawQueue, ValdGstTypes::SINK_PAD);
    GstPad *teePad = gst_pad_get_peer(queuePad);
    if (teePad) {
        gst_pad_unlink(teePad, queuePad);
        gst_element_release_request_pad(mRawTee, teePad);
        gst_object_unref(teePad);
    }
    gst_object_unref(queuePad);
    gst_bin_remove_many(GST_BIN(mPipeline), mRawQueue, mRawFakeSink, nullptr);
    mRawQueue = mRawFakeSink = nullptr;
}

void ValdPipelineBase::linkDisplayPipeline(GstElement *tee, VALD_GST_TYPES::ePayloaderType type,
                                           const QString &extraClients)
{
    if (mDisplayQueue && mDisplayUdpSink)
        return;

    const bool passthrough = type == VALD_GST_TYPES::PAYLOADER_PASSTHROUGH;
    mDisplayQueue = gst_element_factory_make(ValdGstTypes::QUEUE, nullptr);
    mDisplayUdpSink = gst_element_factory_make(ValdGstTypes::UDPSINK, nullptr);
    if (type == VALD_GST_TYPES::PAYLOADER_H264)
        mDisplayPayloader = gst_element_factory_make(ValdGstTypes::RTPH264PAY, nullptr);
    else if (type == VALD_GST_TYPES::PAYLOADER_JPEG)
        mDisplayPayloader = gst_element_factory_make(ValdGstTypes::RTPJPEGPAY, nullptr);
    if (!mDisplayQueue || !mDisplayUdpSink || (!passthrough && !mDisplayPayloader) || !tee || !mPipeline) {
        qCritical() << (passthrough ? "failed to create the passthrough display pipeline elements"
                                    : "failed to create the display pipeline elements");
        for (GstElement *e : { mDisplayQueue, mDisplayUdpSink, mDisplayPayloader })
            dropUnused(e);
        mDisplayQueue = mDisplayUdpSink = mDisplayPayloader = nullptr;
        return;
    }

    QString clients = QStringLiteral("127.0.0.1:%1").arg(uiVideoPort());
    if (!extraClients.isEmpty())
        clients += QLatin1Char(',') + extraClients;
    g_object_set(mDisplayUdpSink, "clients", clients.toUtf8().constData(), "buffer-size", DISPLAY_SINK_BUFFER_SIZE,
                 ValdGstTypes::SYNC, TRUE, nullptr);
    g_object_set(mDisplayQueue, ValdGstTypes::LEAKY, LEAKY_DOWNSTREAM, nullptr);

    gst_bin_add_many(GST_BIN(mPipeline), mDisplayQueue, mDisplayUdpSink, nullptr);
    if (mDisplayPayloader) {
        gst_bin_add(GST_BIN(mPipeline), mDisplayPayloader);
        if (type == VALD_GST_TYPES::PAYLOADER_H264)
            g_object_set(mDisplayPayloader, "config-interval", 1, nullptr);
        if (!gst_element_link_many(mDisplayQueue, mDisplayPayloader, mDisplayUdpSink, nullptr))
            qCritical() << "failed to link display pipeline";
    } else if (!gst_element_link(mDisplayQueue, mDisplayUdpSink)) {
        qCritical() << "failed to link passthrough display pipeline";
    }

    mDisplayTeePad = hangOnTee(tee, mDisplayQueue, "provided tee could not be linked: ");

    if (mDisplayPayloader)
        gst_element_sync_state_with_parent(mDisplayPayloader);
    gst_element_sync_state_with_parent(mDisplayQueue);
    gst_element_sync_state_with_parent(mDisplayUdpSink);
}

void ValdPipelineBase::unlinkDisplayPipeline(GstElement *tee)
{
    if (!mDisplayQueue || !mDisplayUdpSink)
        return;
    for (GstElement *e : { mDisplayQueue, mDisplayPayloader, mDisplayUdpSink })
        if (e)
            gst_element_set_state(e, GST_STATE_NULL);

    if (mDisplayTeePad) {
        GstPad *queuePad = gst_element_get_static_pad(mDisplayQueue, ValdGstTypes::SINK_PAD);
        if (!gst_pad_unlink(mDisplayTeePad, queuePad))
            qCritical() << "provided tee could not be unlinked.";
        gst_object_unref(queuePad);
        gst_element_release_request_pad(tee, mDisplayTeePad);
        gst_object_unref(mDisplayTeePad);
        mDisplayTeePad = nullptr;
    }
    releaseDisplayElements();
}

void ValdPipelineBase::unlinkH264DisplayPipeline(GstElement *tee)
{
    // A branch without a payloader comes apart the same way.
    unlinkDisplayPipeline(tee);
}

void ValdPipelineBase::releaseDisplayElements()
{
    for (GstElement *e : { mDisplayQueue, mDisplayPayloader, mDisplayUdpSink })
        if (e)
            gst_bin_remove(GST_BIN(mPipeline), e);
    mDisplayQueue = mDisplayPayloader = mDisplayUdpSink = nullptr;
}

void ValdPipelineBase::blockRawPipeline()
{
    setPipelinePaused();
    if (mRawQueue) {
        GstPad *pad = gst_element_get_static_pad(mRawQueue, ValdGstTypes::SRC_PAD);
        gst_pad_add_probe(pad,
                          GstPadProbeType(GST_PAD_PROBE_TYPE_IDLE | GST_PAD_PROBE_TYPE_BLOCK
                                          | GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM),
                          sRawFakeSinkBlockedCallback, this, nullptr);
        gst_object_unref(pad);
    }
    setPipelinePlaying();
}

// Runs at once on the calling thread when the queue is idle, else later on
// its streaming thread; the state machine queues the latter to its own thread.
GstPadProbeReturn ValdPipelineBase::sRawFakeSinkBlockedCallback(GstPad *pad, GstPadProbeInfo *info, gpointer data)
{
    gst_pad_remove_probe(pad, GST_PAD_PROBE_INFO_ID(info));
    static_cast<ValdPipelineBase *>(data)->mFsm->parser(GST_EVENT_RAW_BLOCKED);
    return GST_PAD_PROBE_DROP;
}

void ValdPipelineBase::sendPictureLocation()
{
    emit pictureCreated(mPictureFile);
}

void ValdPipelineBase::sendVideoLocation()
{
    emit videoCreated(mVideoFile);
}

void ValdPipelineBase::setPipelinePlaying()
{
    qDebug() << "setting pipeline to playing";
    if (!mPipeline)
        return;
    if (gst_element_set_state(mPipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
        qCritical() << "Unable to set the pipeline to the playing state";
    else
        gst_bin_recalculate_latency(GST_BIN(mPipeline));
}

void ValdPipelineBase::setPipelinePaused()
{
    qDebug() << "setting pipeline to paused";
    if (mPipeline && gst_element_set_state(mPipeline, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE)
        qCritical() << "Unable to set the pipeline to the paused state";
}

void ValdPipelineBase::setPipelineNull()
{
    if (!mPipeline)
        return;
    gst_element_send_event(mPipeline, gst_event_new_eos());
    if (gst_element_set_state(mPipeline, GST_STATE_NULL) == GST_STATE_CHANGE_FAILURE)
        qCritical() << "Unable to set the pipeline to the NULL state";
}
