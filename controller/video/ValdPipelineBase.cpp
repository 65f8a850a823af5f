#include "ValdPipelineBase.h"
#include "DravikMain.h"
#include "Fyldex.h"
#include "GstBranch.h"
#include "GstFSM.h"
#include "HMIHandler.h"
#include "PathGuard.h"
#include "atmelController.h"
#include "SysEnv.h"
#include "TransferFile.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <iterator>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

using namespace GstFSMTypes;

ValdPipelineBase *ValdPipelineBase::theValdPipelineBase = nullptr;

namespace {

constexpr int DISPLAY_SINK_BUFFER_SIZE = 2097152;
constexpr int LEAKY_UPSTREAM = 1;
constexpr int LEAKY_DOWNSTREAM = 2;

// Links a new request pad of the tee to the branch's queue; returns the tee
// pad, which stays requested even when the link fails. The branch must be in
// the pipeline's state already: a tee hands any failed push of one branch
// (flushing, end of stream) back to its source, whose task then stops, and
// with it every branch.
GstPad *hangOnTee(GstElement *tee, GstElement *queue, const char *failure)
{
    GstPad *teePad = gst_element_request_pad_simple(tee, ValdGstTypes::SRC_REQUEST_PAD);
    GstPad *queuePad = gst_element_get_static_pad(queue, ValdGstTypes::SINK_PAD);
    if (!teePad || gst_pad_link(teePad, queuePad) != GST_PAD_LINK_OK)
        qCritical() << failure;
    gst_object_unref(queuePad);
    return teePad;
}

// Takes a branch's queue off its tee and gives the tee pad back.
void unhangFromTee(GstElement *tee, GstPad *&teePad, GstElement *queue, const char *failure)
{
    if (!teePad)
        return;
    GstPad *queuePad = gst_element_get_static_pad(queue, ValdGstTypes::SINK_PAD);
    if (!gst_pad_unlink(teePad, queuePad))
        qCritical() << failure;
    gst_object_unref(queuePad);
    if (tee)
        gst_element_release_request_pad(tee, teePad);
    gst_object_unref(teePad);
    teePad = nullptr;
}

// A sink of a branch added to the running live pipeline: it must not wait to
// preroll, which would take the whole pipeline through an asynchronous state
// change; on a busy machine the branch then got no data at all.
void joinsRunningPipeline(GstElement *sink)
{
    g_object_set(sink, ValdGstTypes::ASYNC, FALSE, nullptr);
}

// Releases an element that was created but never added to a bin.
void dropUnused(GstElement *element)
{
    if (element)
        gst_object_unref(gst_object_ref_sink(element));
}

// True when every element of a branch was made.
template <size_t N>
bool allMade(GstElement **(&branch)[N])
{
    for (GstElement **e : branch) {
        if (!*e)
            return false;
    }
    return true;
}

// Releases a branch that could not be made whole and clears its members.
template <size_t N>
void dropBranch(GstElement **(&branch)[N])
{
    for (GstElement **e : branch) {
        dropUnused(*e);
        *e = nullptr;
    }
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
    if (mEncoderCapsValue)
        gst_caps_unref(mEncoderCapsValue);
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
    finishRtspTeardown();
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

    gst_element_sync_state_with_parent(mRawFakeSink);
    gst_element_sync_state_with_parent(mRawQueue);
    if (GstPad *teePad = hangOnTee(mRawTee, mRawQueue, "raw Tee could not be linked to fakesink."))
        gst_object_unref(teePad);
}

void ValdPipelineBase::unlinkFakeSink()
{
    if (!mRawQueue || !mRawFakeSink)
        return;
    GST_BRANCH::stopForRemoval(mRawFakeSink);
    GST_BRANCH::stopForRemoval(mRawQueue);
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

    if (mDisplayPayloader)
        gst_element_sync_state_with_parent(mDisplayPayloader);
    gst_element_sync_state_with_parent(mDisplayQueue);
    gst_element_sync_state_with_parent(mDisplayUdpSink);
    mDisplayTeePad = hangOnTee(tee, mDisplayQueue, "provided tee could not be linked: ");
}

void ValdPipelineBase::unlinkDisplayPipeline(GstElement *tee)
{
    if (!mDisplayQueue || !mDisplayUdpSink)
        return;
    for (GstElement *e : { mDisplayQueue, mDisplayPayloader, mDisplayUdpSink })
        GST_BRANCH::stopForRemoval(e);

    unhangFromTee(tee, mDisplayTeePad, mDisplayQueue, "provided tee could not be unlinked.");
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
                          sRawFakeSinkBlockedCallback, nullptr, nullptr);
        gst_object_unref(pad);
    }
    setPipelinePlaying();
}

// Runs at once on the calling thread when the queue is idle, else later on
// its streaming thread; the state machine queues the latter to its own thread.
GstPadProbeReturn ValdPipelineBase::sRawFakeSinkBlockedCallback(GstPad *pad, GstPadProbeInfo *info, gpointer)
{
    gst_pad_remove_probe(pad, GST_PAD_PROBE_INFO_ID(info));
    if (theValdPipelineBase)
        theValdPipelineBase->mFsm->parser(GST_EVENT_RAW_BLOCKED);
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

void ValdPipelineBase::stopOnceWritten()
{
    mFsm->parser(GST_EVENT_STOP_VIDEO_REQUEST);
}

void ValdPipelineBase::discardUnfinishedRecording(bool neverPlayed)
{
    if (mVideoFile.isEmpty())
        return;
    const QFileInfo file(SysEnv::path(mVideoFile));
    if (file.exists() && (neverPlayed || file.size() == 0 || !recordingHoldsPicture())) {
        qDebug() << "removing the unfinished recording" << file.filePath();
        QFile::remove(file.filePath());
    }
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

// ---- encoder and RTSP UDP branches ----

int ValdPipelineBase::rtspUdpPort()
{
    return SysEnv::port("RTSP_UDP_PORT", 5007);
}

namespace {

// The H.264 encoder: x264enc as on the unit, else openh264enc with the same
// intent (every frame a key frame, fast).
GstElement *makeH264Encoder()
{
    GstElement *encoder = gst_element_factory_make(ValdGstTypes::ENCODER, ValdGstTypes::ENCODER_NAME);
    if (encoder) {
        gst_util_set_object_arg(G_OBJECT(encoder), "tune", "zerolatency");
        gst_util_set_object_arg(G_OBJECT(encoder), "speed-preset", "veryfast");
        g_object_set(encoder, "key-int-max", 1, nullptr);
        return encoder;
    }
    encoder = gst_element_factory_make(ValdGstTypes::OPENH264ENC, ValdGstTypes::ENCODER_NAME);
    if (encoder) {
        g_object_set(encoder, "gop-size", 1, nullptr);
        gst_util_set_object_arg(G_OBJECT(encoder), "complexity", "low");
    }
    return encoder;
}

}

void ValdPipelineBase::linkEncoder(GstElement *inputTee, VALD_GST_TYPES::ePipelineEncoder encoder,
                                   GstElement **outputTee)
{
    // One encoder branch: one left by an RTSP stop during a recording serves
    // the next start.
    if (mEncoderQueue)
        return;
    const bool h264 = encoder == VALD_GST_TYPES::ENCODER_H264;
    mEncoderCaps = gst_element_factory_make(ValdGstTypes::CAPSFILTER, ValdGstTypes::ENC_CAPS_NAME);
    mEncoderQueue = gst_element_factory_make(ValdGstTypes::QUEUE, ValdGstTypes::ENCODER_QUEUE_NAME);
    // The tee carries JPEG; the encoder takes raw video at its frame rate.
    mEncoderDecoder = gst_element_factory_make(ValdGstTypes::JPEGDEC, nullptr);
    mEncoderConvert = gst_element_factory_make(ValdGstTypes::VIDEOCONVERT, nullptr);
    mEncoderRate = gst_element_factory_make(ValdGstTypes::VIDEORATE, nullptr);
    mEncoder = h264 ? makeH264Encoder() : gst_element_factory_make(ValdGstTypes::JPEGENC, ValdGstTypes::ENCODER_NAME);
    *outputTee = gst_element_factory_make(ValdGstTypes::TEE, ValdGstTypes::ENCODER_TEE_NAME);
    if (mEncoderCapsValue)
        gst_caps_unref(mEncoderCapsValue);
    mEncoderCapsValue = gst_caps_new_simple(h264 ? "video/x-h264" : "image/jpeg", "framerate", GST_TYPE_FRACTION, 30,
                                            1, "width", G_TYPE_INT, 1280, "height", G_TYPE_INT, 720, nullptr);
    GstElement *branch[] = { mEncoderQueue, mEncoderDecoder, mEncoderConvert, mEncoderRate, mEncoder, mEncoderCaps,
                             *outputTee };
    if (!mEncoderCaps || !mEncoderQueue || !mEncoderDecoder || !mEncoderConvert || !mEncoderRate || !mEncoder
        || !*outputTee || !inputTee || !mPipeline) {
        qCritical() << "Could not make all encoder elements";
        for (GstElement *e : branch)
            dropUnused(e);
        mEncoderCaps = mEncoderQueue = mEncoderDecoder = mEncoderConvert = mEncoderRate = mEncoder = *outputTee =
                nullptr;
        return;
    }
    g_object_set(mEncoderCaps, ValdGstTypes::CAPS, mEncoderCapsValue, nullptr);
    // Between two branches the tee may have none: without this it refuses
    // the frame, and the encoder branch stops for good.
    g_object_set(*outputTee, "allow-not-linked", TRUE, nullptr);

    for (GstElement *e : branch)
        gst_bin_add(GST_BIN(mPipeline), e);
    if (!gst_element_link_many(mEncoderQueue, mEncoderDecoder, mEncoderConvert, mEncoderRate, mEncoder,
                               mEncoderCaps, *outputTee, nullptr))
        qCritical() << "failed to link encoder pipeline";

    for (GstElement *e : branch)
        gst_element_sync_state_with_parent(e);
    mEncoderTeePad = hangOnTee(inputTee, mEncoderQueue, "encoder Tee could not be linked.");
}

void ValdPipelineBase::unlinkEncoder(GstElement *inputTee, GstElement *outputTee)
{
    if (!mEncoderQueue)
        return;
    GstElement *branch[] = { mEncoder, mEncoderRate, mEncoderConvert, mEncoderDecoder, mEncoderCaps, mEncoderQueue,
                             outputTee };
    for (GstElement *e : branch)
        GST_BRANCH::stopForRemoval(e);
    unhangFromTee(inputTee, mEncoderTeePad, mEncoderQueue, "encoder Tee could not be unlinked.");
    for (GstElement *e : branch)
        if (e)
            gst_bin_remove(GST_BIN(mPipeline), e);
    mEncoder = mEncoderRate = mEncoderConvert = mEncoderDecoder = mEncoderCaps = mEncoderQueue = nullptr;
    if (outputTee == mEncoderTee)
        mEncoderTee = nullptr;
}

void ValdPipelineBase::linkUDPPipeline()
{
    finishRtspTeardown();
    if (mUdpQueue)
        return;
    mUdpQueue = gst_element_factory_make(ValdGstTypes::QUEUE, ValdGstTypes::UDP_QUEUE_NAME);
    mUdpPayloader = gst_element_factory_make(ValdGstTypes::RTPH264PAY, nullptr);
    mUdpSink = gst_element_factory_make(ValdGstTypes::UDPSINK, ValdGstTypes::UDPSINK_NAME);
    if (!mUdpQueue || !mUdpPayloader || !mUdpSink || !mEncoderTee) {
        qCritical() << "failed to create the UDP pipeline elements";
        for (GstElement *e : { mUdpQueue, mUdpPayloader, mUdpSink })
            dropUnused(e);
        mUdpQueue = mUdpPayloader = mUdpSink = nullptr;
        return;
    }
    g_object_set(mUdpSink, "host", "127.0.0.1", ValdGstTypes::PORT, rtspUdpPort(), nullptr);
    joinsRunningPipeline(mUdpSink);
    // Parameter sets with every key frame, so a receiver can start anywhere.
    g_object_set(mUdpPayloader, "config-interval", -1, nullptr);

    gst_bin_add_many(GST_BIN(mPipeline), mUdpQueue, mUdpPayloader, mUdpSink, nullptr);
    if (!gst_element_link_many(mUdpQueue, mUdpPayloader, mUdpSink, nullptr))
        qCritical() << "failed to link udpsink";
    for (GstElement *e : { mUdpQueue, mUdpPayloader, mUdpSink })
        gst_element_sync_state_with_parent(e);
    mUdpTeePad = hangOnTee(mEncoderTee, mUdpQueue, "udp's encoder Tee could not be linked: ");
}

void ValdPipelineBase::unlinkUDPPipeline()
{
    if (!mUdpQueue)
        return;
    for (GstElement *e : { mUdpQueue, mUdpPayloader, mUdpSink })
        GST_BRANCH::stopForRemoval(e);
    unhangFromTee(mEncoderTee, mUdpTeePad, mUdpQueue, "udp enc Tee could not be unlinked.");
    for (GstElement *e : { mUdpQueue, mUdpPayloader, mUdpSink })
        gst_bin_remove(GST_BIN(mPipeline), e);
    mUdpQueue = mUdpPayloader = mUdpSink = nullptr;
}

void ValdPipelineBase::startUDP(bool viaRawBlock)
{
    finishRtspTeardown();
    if (viaRawBlock) {
        blockRawPipeline();
        return;
    }
    if (!mEncoderTee)
        return;
    GstPad *sink = gst_element_get_static_pad(mEncoderTee, ValdGstTypes::SINK_PAD);
    mPendingEncoderAction = 2;
    gst_pad_add_probe(sink, GST_PAD_PROBE_TYPE_BLOCK_DOWNSTREAM, sEncoderTeeBlockingCallback,
                      new tProbeAction{ this, 2 }, [](gpointer data) { delete static_cast<tProbeAction *>(data); });
    gst_object_unref(sink);
}

void ValdPipelineBase::stopUDP(bool alsoUnlinkEncoder)
{
    // A UDP branch not linked yet is not linked at all.
    if (mPendingEncoderAction == 2)
        mPendingEncoderAction = 0;
    GstPad *pad = alsoUnlinkEncoder ? mEncoderTeePad : mUdpTeePad;
    if (!pad)
        return;
    mRtspTeardown = std::max(mRtspTeardown, alsoUnlinkEncoder ? 2 : 1);
    gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BLOCK_DOWNSTREAM, sUnlinkUDPPipelineBlockingCallback,
                      new tUnlinkRequest{ this, alsoUnlinkEncoder },
                      [](gpointer data) { delete static_cast<tUnlinkRequest *>(data); });
}

// The encoder tee stays blocked while the main thread links the branch; a
// link from this streaming thread raced the main thread's stop, which then
// found no pad to take the branch off.
GstPadProbeReturn ValdPipelineBase::sEncoderTeeBlockingCallback(GstPad *pad, GstPadProbeInfo *info, gpointer data)
{
    // The record names its pipeline: the static pointer is only the first.
    auto *request = static_cast<tProbeAction *>(data);
    if (request->queued.exchange(true))
        return GST_PAD_PROBE_OK;
    ValdPipelineBase *self = request->pipeline;
    const int action = request->action;
    const gulong id = GST_PAD_PROBE_INFO_ID(info);
    GstPad *blocked = GST_PAD(gst_object_ref(pad));
    QMetaObject::invokeMethod(
            self,
            [self, action, blocked, id] {
                self->linkAtEncoderTee(action);
                gst_pad_remove_probe(blocked, id);
                gst_object_unref(blocked);
            },
            Qt::QueuedConnection);
    return GST_PAD_PROBE_OK;
}

void ValdPipelineBase::linkAtEncoderTee(int action)
{
    if (action != mPendingEncoderAction)
        return;
    mPendingEncoderAction = 0;
    if (action == 1)
        linkVideoPipeline();
    else if (action == 2)
        linkUDPPipeline();
    else
        qWarning() << "invalid encoder tee blocking action:" << action;
}

// Runs on a streaming thread: releasing this very pad or stopping elements
// here can wait on the thread itself. The probe drops what comes until the
// main thread has taken the branch down (and the pad with the probe).
GstPadProbeReturn ValdPipelineBase::sUnlinkUDPPipelineBlockingCallback(GstPad *, GstPadProbeInfo *info,
                                                                      gpointer data)
{
    auto *request = static_cast<tUnlinkRequest *>(data);
    if ((GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM)
        && GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_EOS)
        qDebug() << "got eos on raw tee";
    if (!request->eosSent.exchange(true)) {
        ValdPipelineBase *self = request->pipeline;
        QMetaObject::invokeMethod(self, [self] { self->finishRtspTeardown(); }, Qt::QueuedConnection);
    }
    return GST_PAD_PROBE_DROP;
}

void ValdPipelineBase::finishRtspTeardown()
{
    if (mRtspTeardown == 0)
        return;
    const bool withEncoder = mRtspTeardown == 2;
    mRtspTeardown = 0;
    // The end of stream goes into the encoder only when it goes as well: an
    // encoder left for a recording must go on, or the branches behind it
    // would end and a later RTSP start would find it dead.
    if (withEncoder && mEncoderQueue)
        gst_element_send_event(mEncoderQueue, gst_event_new_eos());
    unlinkUDPPipeline();
    if (withEncoder)
        unlinkRTSPEncoder();
}

// ---- requests ----

void ValdPipelineBase::setStorageLocations(const QStringList &locations)
{
    mStorageLocations = locations;
}

void ValdPipelineBase::processDbusRequest(int request, QString arg)
{
    // Only these name a file to be written; any path must stay inside the
    // storage locations, whoever asks. A record request while one runs is a
    // stop and names no file; a frame has no generated name to fall back on.
    const bool recordStart = request == 0 && !mFsm->isVideoActive() && !mFsm->isVideoStarting();
    // While a recording starts, a record request with a path is a stop, but
    // one naming a place it may not write is refused and changes nothing.
    const bool startingCheck = request == 0 && mFsm->isVideoStarting() && !arg.isEmpty();
    const bool writesFile = recordStart || startingCheck || request == 6 || request == 13;
    const bool refused = arg.isEmpty() ? request == 13 : !PathGuard::isInside(arg, mStorageLocations);
    if (writesFile && refused) {
        qWarning() << "gst request" << request << "refused: file not in a storage location:" << arg;
        // The recording's own failure report, so a caller waiting for it
        // is not left waiting.
        if (recordStart)
            mFsm->parser(GST_EVENT_ABORT_VIDEO);
        return;
    }

    static int idx = 0;
    static int uiuAngle = 0;
    static const double testZoom[] = { 1.0, 1.33, 1.66, 2.0 };

    switch (request) {
    case 0: processVideoCapture(arg); break;
    case 1:
        if (mFsm->isVideoActive() || mFsm->isVideoStarting())
            processVideoCapture(QString());
        break;
    case 2: mFsm->parser(GST_EVENT_START_RTSP); break;
    case 3: mFsm->parser(GST_EVENT_STOP_RTSP); break;
    case 4: mFsm->parser(GST_EVENT_START_DISP); break;
    case 5: mFsm->parser(GST_EVENT_STOP_DISP); break;
    case 6: processTakePicture(arg); break;
    case 7:
        qWarning() << "This is a test function only. it does not comply with recommended data flow of the zoom "
                      "request/response";
        processUpdateZoomLevel(testZoom[idx]);
        idx = idx == 3 ? 0 : idx + 1;
        break;
    case 8:
        qWarning() << "This is a test function only. it does not comply with recommended data flow ";
        uiuAngle += 10;
        if (uiuAngle > 360)
            uiuAngle = 0;
        processUpdateRollAngle(uiuAngle);
        break;
    case 9:
    case 10:
        setTimeStamp(request == 9);
        emit updateTimeStampEnabled(request == 9);
        break;
    case 11: setMeterStamp(true); break;
    case 12: setMeterStamp(false); break;
    case 13: saveFrame(arg); break;
    case 14: mFsm->parser(GST_EVENT_ABORT_VIDEO); break;
    case 15: enableMicrophone(true); break;
    case 16: enableMicrophone(false); break;
    default: qWarning().noquote() << QStringLiteral("invalid GST request: ") + QString::number(request); break;
    }
}

void ValdPipelineBase::processTakePicture(QString location)
{
    if (mFsm->isPicturePending())
        return;
    if (mFsm->isVideoActive()) {
        processVideoCapture(QString());
        return;
    }
    if (!holdsPicture()) {
        // No picture to write, and without a fake-sink branch no raw block
        // would ever answer: refused as the machine refuses an event, with
        // nothing reported (a report would read as a recording's).
        qWarning() << "no picture to take from the live source";
        return;
    }
    if (location.isEmpty()) {
        // The numbering may give none (its lock held elsewhere, no folder to
        // number in): refused like a taken name, nothing blocked or lit.
        const QString name = getCustomPicFilePath();
        if (name.isEmpty()) {
            qWarning() << "picture refused: no file name to write it to";
            return;
        }
        sendLightStateEvent(DK_TYPES::LED_PICTURE_TAKEN);
        mPictureFile = name;
    } else if (Fyldex::isTaken(SysEnv::path(location))) {
        qWarning().noquote() << "picture refused: a file is there already: " + location;
        return;
    } else {
        mPictureFile = location;
    }
    qDebug() << "Setting filename to" << mPictureFile;
    mFsm->parser(GST_EVENT_START_PIC);
}

void ValdPipelineBase::processVideoCapture(QString location)
{
    if (mFsm->isVideoActive()) {
        mFsm->parser(GST_EVENT_STOP_VIDEO_REQUEST);
        sendLightStateEvent(DK_TYPES::LED_RECORDING_STOPPED);
        return;
    }
    if (mFsm->isVideoStarting()) {
        // The file name stays the starting recording's.
        mFsm->stopWhenStarted();
        sendLightStateEvent(DK_TYPES::LED_RECORDING_STOPPED);
        return;
    }
    mVideoFile = location.isEmpty() ? getCustomVidFilePath() : location;
    if (mVideoFile.isEmpty()) {
        // The numbering gave no name: no line is built for a file sink
        // without one, and the recording's own failure report answers.
        qWarning() << "recording refused: no file name to record to";
        mFsm->parser(GST_EVENT_ABORT_VIDEO);
        return;
    }
    qDebug().noquote() << QStringLiteral("setting filename to: ") + mVideoFile;
    mFsm->parser(GST_EVENT_START_VIDEO_REQUEST);
    sendLightStateEvent(DK_TYPES::LED_RECORDING_STARTED);
}

void ValdPipelineBase::processVideoCapture()
{
    processVideoCapture(QString());
}

void ValdPipelineBase::processStartRTSPServer()
{
    mFsm->parser(GST_EVENT_START_RTSP);
    sendLightStateEvent(DK_TYPES::LED_RTSP_STARTED);
}

void ValdPipelineBase::processStopRTSPServer()
{
    mFsm->parser(GST_EVENT_STOP_RTSP);
    sendLightStateEvent(DK_TYPES::LED_RTSP_STOPPED);
}

void ValdPipelineBase::processShutItDownRightNow()
{
    mFsm->parser(GST_EVENT_SHUT_IT_DOWN_RIGHT_NOW);
}

void ValdPipelineBase::processUpdateRollAngle(int angle)
{
    mRollAngle = angle;
    if (mUiu)
        g_object_set(mUiu, ValdGstTypes::Z_ROTATION, angle, nullptr);
}

void ValdPipelineBase::processUpdatePitchAngle(int angle)
{
    mPitchAngle = angle;
    updateOverlay(QStringLiteral("Pitch: %1").arg(angle));
}

void ValdPipelineBase::processUpdateZoomLevel(double zoom)
{
    mZoom = zoom;
    if (mUiu)
        g_object_set(mUiu, ValdGstTypes::ZOOM, zoom, nullptr);
}

void ValdPipelineBase::setTimeStamp(bool enable)
{
    mbTimeStamp = enable;
}

void ValdPipelineBase::setMeterStamp(bool enable)
{
    mbMeterStamp = enable;
}

void ValdPipelineBase::enableMicrophone(bool enable)
{
    mbMicrophoneEnabled = enable;
}

void ValdPipelineBase::updateOverlay(const QString &text)
{
    if (mPitchOverlay)
        g_object_set(mPitchOverlay, ValdGstTypes::TEXT, text.toUtf8().constData(), nullptr);
}

void ValdPipelineBase::sendLightStateEvent(DK_TYPES::eLEDStates state)
{
    HMIHandler *hmi = mMain.hmiHandler();
    atmelControllerBase *controller = hmi ? hmi->mAtmelController : nullptr;
    if (controller)
        controller->controlLEDState(state);
}

// ---- frame capture ----

namespace {

// Renamed into place only while nothing is there: the file appears whole and
// never replaces another.
bool placeNewFile(const QByteArray &part, const QByteArray &file)
{
    if (::renameat2(AT_FDCWD, part.constData(), AT_FDCWD, file.constData(), RENAME_NOREPLACE) == 0)
        return true;
    qWarning().noquote() << "frame not saved to" << QString::fromUtf8(file) << qt_error_string(errno);
    ::unlink(part.constData());
    return false;
}

// Hidden beside the file it becomes and held as being written until it has
// its name, so that no removal of leftovers takes it meanwhile.
bool writeNewFile(const QString &partPath, const QByteArray &file, const guint8 *data, gsize size)
{
    bool placing = false;
    const QByteArray content = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    const bool saved = TransferFile::writeHeld(partPath, content, false, [&](const QByteArray &part) {
        placing = true;
        return placeNewFile(part, file);
    }, 0666);
    // A failed placing has said why.
    if (!saved && !placing)
        qWarning().noquote() << "Could not save frame:" << partPath << qt_error_string(errno);
    return saved;
}

GstSample *lastSampleOf(GstElement *fakeSink)
{
    GstSample *sample = nullptr;
    if (fakeSink)
        g_object_get(fakeSink, "last-sample", &sample, nullptr);
    return sample;
}

bool isPicture(GstSample *sample)
{
    GstCaps *caps = sample ? gst_sample_get_caps(sample) : nullptr;
    return caps && !gst_caps_is_empty(caps) && gst_structure_has_name(gst_caps_get_structure(caps, 0), "image/jpeg");
}

// Writes the sample's buffer as it is and releases the sample.
bool writeSample(GstSample *sample, const QString &path, bool replace)
{
    bool saved = false;
    GstBuffer *buffer = gst_sample_get_buffer(sample);
    GstMapInfo map;
    if (buffer && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
        const QString target = SysEnv::path(path);
        const QByteArray file = target.toUtf8();
        if (replace) {
            GError *error = nullptr;
            saved = g_file_set_contents(file.constData(), reinterpret_cast<const gchar *>(map.data),
                                        gssize(map.size), &error);
            if (!saved) {
                qWarning("Could not save frame: %s", error->message);
                g_error_free(error);
            }
        } else {
            saved = writeNewFile(TransferFile::tempPath(target), file, map.data, map.size);
        }
        gst_buffer_unmap(buffer, &map);
    }
    gst_sample_unref(sample);
    return saved;
}

}

bool ValdPipelineBase::holdsPicture() const
{
    GstSample *sample = lastSampleOf(mRawFakeSink);
    const bool picture = isPicture(sample);
    if (sample)
        gst_sample_unref(sample);
    return picture;
}

bool ValdPipelineBase::saveFrame(const QString &path)
{
    qDebug() << "saving frame to:" << path;
    GstSample *sample = lastSampleOf(mRawFakeSink);
    if (!sample) {
        qCritical() << "couldnt get last sample from fakesink" << qt_error_string(errno);
        return false;
    }
    qDebug() << "sample is good";
    return writeSample(sample, path, true);
}

// Judged by the very sample it writes: the source may have changed since
// the request was taken.
bool ValdPipelineBase::savePicture(const QString &path)
{
    qDebug() << "saving picture to:" << path;
    GstSample *sample = lastSampleOf(mRawFakeSink);
    if (!isPicture(sample)) {
        qWarning() << "no picture to take from the live source";
        if (sample)
            gst_sample_unref(sample);
        return false;
    }
    // A photo never replaces a file, whatever came there since the request.
    return writeSample(sample, path, false);
}

// ---- microphone branch ----

QString ValdPipelineBase::audioSourceDescription()
{
    return SysEnv::setting("AUDIO_SOURCE", QString());
}

GstElement *ValdPipelineBase::makeAudioSource()
{
    const QString description = audioSourceDescription();
    if (!description.isEmpty()) {
        GError *error = nullptr;
        // One element stays itself; a chain becomes a bin with a source pad.
        const QByteArray text = description.toUtf8();
        GstElement *source = description.contains(QLatin1Char('!'))
                ? gst_parse_bin_from_description(text.constData(), TRUE, &error)
                : gst_parse_launch(text.constData(), &error);
        if (error) {
            qCritical() << "audio source description:" << error->message;
            g_error_free(error);
        }
        if (source)
            gst_object_set_name(GST_OBJECT(source), ValdGstTypes::AUDIOSRC_NAME);
        return source;
    }
    const QString headset = bluetoothAudioSource();
    if (headset.isEmpty()) {
        GstElement *source = gst_element_factory_make(ValdGstTypes::ALSASRC, ValdGstTypes::AUDIOSRC_NAME);
        if (source)
            g_object_set(source, ValdGstTypes::DEVICE, "hw:0,0", nullptr);
        return source;
    }
    GstElement *source = gst_element_factory_make(ValdGstTypes::PULSESRC, ValdGstTypes::AUDIOSRC_NAME);
    // The server of the unit's runtime folder, named here: this process's
    // environment does not carry the folder.
    if (source)
        g_object_set(source, ValdGstTypes::DEVICE, headset.toUtf8().constData(), "server",
                     DK_TYPES::pulseServer().toUtf8().constData(), nullptr);
    return source;
}

void ValdPipelineBase::linkAudio(GstElement *bin)
{
    mAudioCaps = gst_element_factory_make(ValdGstTypes::CAPSFILTER, ValdGstTypes::AUDIO_CAPS_NAME);
    mRecordQueue = gst_element_factory_make(ValdGstTypes::QUEUE, ValdGstTypes::RECORD_QUEUE_NAME);
    mAudioConvert = gst_element_factory_make(ValdGstTypes::AUDIO_CONVERT, ValdGstTypes::AUDIO_CONVERT_NAME);
    mAudioResample = gst_element_factory_make(ValdGstTypes::AUDIO_RESAMPLE, ValdGstTypes::AUDIO_RESAMPLE_NAME);
    mAudioEncoder = gst_element_factory_make(ValdGstTypes::VORBISENC, ValdGstTypes::AUDIO_ENC_NAME);
    mAudioQueue = gst_element_factory_make(ValdGstTypes::QUEUE, ValdGstTypes::AUDIO_QUEUE_NAME);
    mAudioSource = makeAudioSource();

    GstElement **branch[] = { &mAudioSource, &mAudioCaps, &mRecordQueue, &mAudioConvert,
                              &mAudioResample, &mAudioEncoder, &mAudioQueue };
    if (!(bin && mMux && allMade(branch))) {
        qCritical() << "failed to create the audio pipeline elements";
        dropBranch(branch);
        return;
    }

    GstCaps *caps = gst_caps_new_simple("audio/x-raw", "rate", G_TYPE_INT, 44100, nullptr);
    g_object_set(mAudioCaps, ValdGstTypes::CAPS, caps, nullptr);
    gst_caps_unref(caps);

    for (GstElement **e : branch)
        gst_bin_add(GST_BIN(bin), *e);
    if (!gst_element_link_many(mAudioSource, mAudioCaps, mRecordQueue, mAudioConvert, mAudioResample, mAudioEncoder,
                               mAudioQueue, nullptr))
        qCritical() << "failed to link audio";

    GstPad *queuePad = gst_element_get_static_pad(mAudioQueue, ValdGstTypes::SRC_PAD);
    mAudioMuxPad = gst_element_request_pad_simple(mMux, ValdGstTypes::AUDIO_REQUEST_PAD);
    if (!mAudioMuxPad || gst_pad_link(queuePad, mAudioMuxPad) != GST_PAD_LINK_OK)
        qCritical() << "audio src could not be linked to mux";

    // Downstream first: in a running pipeline, a source started before the
    // elements after it pushes into a flushing pad and stops for good.
    for (auto e = std::rbegin(branch); e != std::rend(branch); ++e)
        gst_element_sync_state_with_parent(**e);
    gst_object_unref(queuePad);
}

void ValdPipelineBase::unlinkAudio(GstElement *bin)
{
    GstElement **branch[] = { &mAudioSource, &mAudioCaps, &mRecordQueue, &mAudioConvert,
                              &mAudioResample, &mAudioEncoder, &mAudioQueue };
    if (!mAudioSource || !bin)
        return;
    for (GstElement **e : branch)
        GST_BRANCH::stopForRemoval(*e);

    GstPad *queuePad = gst_element_get_static_pad(mAudioQueue, ValdGstTypes::SRC_PAD);
    if (!mAudioMuxPad || !gst_pad_unlink(queuePad, mAudioMuxPad))
        qCritical() << "audio could not be unlinked.";
    gst_object_unref(queuePad);
    if (mAudioMuxPad) {
        if (mMux)
            gst_element_release_request_pad(mMux, mAudioMuxPad);
        gst_object_unref(mAudioMuxPad);
        mAudioMuxPad = nullptr;
    }
    for (GstElement **e : branch) {
        gst_bin_remove(GST_BIN(bin), *e);
        *e = nullptr;
    }
}

// ---- recording bus ----

gboolean ValdPipelineBase::sVideoPipelineCallback(GstBus *, GstMessage *message, gpointer)
{
    ValdPipelineBase *self = theValdPipelineBase;
    if (!self)
        return FALSE;
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_EOS:
        printf("we reached EOS\n");
        fflush(stdout);
        self->mFsm->parser(GST_EVENT_STOP_VIDEO);
        break;
    case GST_MESSAGE_STATE_CHANGED: {
        // Only the pipeline's own change counts: each child reports one too,
        // and every query of the pipeline's state may wait on this thread.
        if (!GST_IS_PIPELINE(GST_MESSAGE_SRC(message)))
            break;
        GstState oldState, newState;
        gst_message_parse_state_changed(message, &oldState, &newState, nullptr);
        if (oldState == GST_STATE_PAUSED && newState == GST_STATE_PLAYING && self->getIsVideoPipelinePlaying())
            self->mFsm->parser(GST_EVENT_START_VIDEO);
        break;
    }
    case GST_MESSAGE_ERROR: {
        GError *error = nullptr;
        gchar *debug = nullptr;
        gst_message_parse_error(message, &error, &debug);
        qWarning("Error received from element %s: %s\n", GST_OBJECT_NAME(message->src), error->message);
        qWarning("Debugging information: %s\n", debug ? debug : "none");
        gst_object_default_error(GST_MESSAGE_SRC(message), error, debug);
        const bool ends = self->endRecordingOnError(GST_MESSAGE_SRC(message), error);
        g_clear_error(&error);
        g_free(debug);
        if (!ends)
            self->mFsm->parser(GST_EVENT_ABORT_VIDEO);
        break;
    }
    default:
        break;
    }
    return TRUE;
}

void ValdPipelineBase::unlinkRawPipeline()
{
    if (mPipeline && gst_element_set_state(mPipeline, GST_STATE_NULL) == GST_STATE_CHANGE_FAILURE)
        qCritical() << "Unable to set the pipeline to the NULL state";
}

// ---- main bus and queue levels ----

gboolean ValdPipelineBase::sMainBusCallback(GstBus *, GstMessage *message, gpointer)
{
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_EOS:
        qDebug() << "main pipeline reached EOS";
        break;
    case GST_MESSAGE_ERROR:
    case GST_MESSAGE_WARNING: {
        GError *error = nullptr;
        gchar *debug = nullptr;
        const bool isError = GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR;
        if (isError)
            gst_message_parse_error(message, &error, &debug);
        else
            gst_message_parse_warning(message, &error, &debug);
        qWarning("%s received from element %s: %s", isError ? "Error" : "Warning", GST_OBJECT_NAME(message->src),
                 error->message);
        qWarning("Debugging information: %s", debug ? debug : "none");
        g_clear_error(&error);
        g_free(debug);
        break;
    }
    case GST_MESSAGE_STATE_CHANGED:
        if (GST_MESSAGE_SRC(message) == GST_OBJECT(theValdPipelineBase ? theValdPipelineBase->mPipeline : nullptr)) {
            GstState oldState, newState;
            gst_message_parse_state_changed(message, &oldState, &newState, nullptr);
            qDebug("main pipeline: %s -> %s", gst_element_state_get_name(oldState),
                   gst_element_state_get_name(newState));
        }
        break;
    default:
        break;
    }
    return TRUE;
}

namespace {

struct tQueueLevel {
    guint64 level = 0;
    guint64 max = 0;
    const char *label() const { return max != 0 && level >= max ? "full" : "level"; }
};

}

QString ValdPipelineBase::printQStatus(GstElement *queue, const QString &event, const QString &name, bool warn)
{
    guint buffers = 0, maxBuffers = 0, bytes = 0, maxBytes = 0;
    guint64 time = 0, maxTime = 0;
    g_object_get(queue, "current-level-buffers", &buffers, "current-level-bytes", &bytes, "current-level-time", &time,
                 "max-size-buffers", &maxBuffers, "max-size-bytes", &maxBytes, "max-size-time", &maxTime, nullptr);
    const tQueueLevel b { buffers, maxBuffers }, y { bytes, maxBytes }, t { time, maxTime };
    const QString report = QStringLiteral("[%11] %7: %8 buffers = %1/%2. %9 bytes = %3/%4. %10 sec = %5/%6")
                                   .arg(buffers)
                                   .arg(maxBuffers)
                                   .arg(bytes)
                                   .arg(maxBytes)
                                   .arg(double(time) / GST_SECOND)
                                   .arg(double(maxTime) / GST_SECOND)
                                   .arg(event, QLatin1String(b.label()), QLatin1String(y.label()),
                                        QLatin1String(t.label()), name);
    if (warn)
        qWarning().noquote() << report;
    else
        qDebug().noquote() << report;
    return report;
}

void ValdPipelineBase::sQOverrunCallback(GstElement *queue, gpointer)
{
    printQStatus(queue, QStringLiteral("OVERRUN"), QString::fromUtf8(GST_OBJECT_NAME(queue)), true);
}

void ValdPipelineBase::sQPushingCallback(GstElement *queue, gpointer)
{
    printQStatus(queue, QStringLiteral("PUSHING"), QString::fromUtf8(GST_OBJECT_NAME(queue)), false);
}

void ValdPipelineBase::sQRunningCallback(GstElement *queue, gpointer)
{
    printQStatus(queue, QStringLiteral("RUNNING"), QString::fromUtf8(GST_OBJECT_NAME(queue)), false);
}

void ValdPipelineBase::sQUnderrunCallback(GstElement *queue, gpointer)
{
    printQStatus(queue, QStringLiteral("UNDERRUN"), QString::fromUtf8(GST_OBJECT_NAME(queue)), true);
}

// ---- recording inside the main pipeline ----

void ValdPipelineBase::startVideo(bool viaRawBlock)
{
    if (viaRawBlock) {
        blockRawPipeline();
        return;
    }
    if (!mEncoderTee)
        return;
    GstPad *sink = gst_element_get_static_pad(mEncoderTee, ValdGstTypes::SINK_PAD);
    mPendingEncoderAction = 1;
    gst_pad_add_probe(sink, GstPadProbeType(GST_PAD_PROBE_TYPE_IDLE | GST_PAD_PROBE_TYPE_BLOCK_DOWNSTREAM),
                      sEncoderTeeBlockingCallback, new tProbeAction{ this, 1 },
                      [](gpointer data) { delete static_cast<tProbeAction *>(data); });
    gst_object_unref(sink);
}

void ValdPipelineBase::linkVideoPipeline()
{
    if (mVideoQueue)
        return;
    // The encoder branch may run already for the RTSP branch; one is enough.
    if (!mEncoderTee)
        linkEncoder();
    mVideoQueue = gst_element_factory_make(ValdGstTypes::QUEUE, ValdGstTypes::VIDEO_QUEUE_NAME);
    mVideoParser = gst_element_factory_make(ValdGstTypes::H264PARSE, nullptr);
    mMux = gst_element_factory_make(ValdGstTypes::MATROSKAMUX, ValdGstTypes::MATROSKAMUX_NAME);
    mMuxQueue = gst_element_factory_make(ValdGstTypes::QUEUE, nullptr);
    mVideoSink = gst_element_factory_make(ValdGstTypes::FILESINK, ValdGstTypes::VIDEOSINK_NAME);
    GstElement **branch[] = { &mVideoQueue, &mVideoParser, &mMux, &mMuxQueue, &mVideoSink };
    if (!(mEncoderTee && mPipeline && allMade(branch))) {
        qCritical() << "Could not make all videosink elements";
        dropBranch(branch);
        return;
    }
    g_object_set(mVideoSink, ValdGstTypes::LOCATION, SysEnv::path(mVideoFile).toUtf8().constData(), nullptr);
    joinsRunningPipeline(mVideoSink);
    for (GstElement **e : branch)
        gst_bin_add(GST_BIN(mPipeline), *e);
    if (!gst_element_link(mVideoQueue, mVideoParser))
        qCritical() << "failed to link video queue with encoder parser";
    if (!gst_element_link_many(mMux, mMuxQueue, mVideoSink, nullptr))
        qCritical() << "failed to link videosink with mux";
    GstPad *parserPad = gst_element_get_static_pad(mVideoParser, ValdGstTypes::SRC_PAD);
    GstPad *muxPad = gst_element_request_pad_simple(mMux, ValdGstTypes::VIDEO_REQUEST_PAD);
    if (!muxPad || gst_pad_link(parserPad, muxPad) != GST_PAD_LINK_OK)
        qCritical() << "matroskamux could not be linked.";
    gst_object_unref(parserPad);
    if (muxPad)
        gst_object_unref(muxPad);
    watchRecordingEnd();
    for (GstElement **e : branch)
        gst_element_sync_state_with_parent(*e);
    // The muxer is up before the sound reaches it, and still takes new
    // inputs: no picture has reached it yet.
    if (mbMicrophoneEnabled)
        linkAudio(mPipeline);
    mVideoTeePad = hangOnTee(mEncoderTee, mVideoQueue, "video's encoder Tee could not be linked.");
}

// The file is complete once the end of stream reached the file sink; only
// then may the branch be taken down, and the machine hears of it.
void ValdPipelineBase::watchRecordingEnd()
{
    GstPad *pad = gst_element_get_static_pad(mVideoSink, ValdGstTypes::SINK_PAD);
    gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM,
                      [](GstPad *, GstPadProbeInfo *info, gpointer data) {
                          if (GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_EOS)
                              static_cast<ValdPipelineBase *>(data)->mFsm->parser(GST_EVENT_STOP_VIDEO);
                          return GST_PAD_PROBE_OK;
                      },
                      this, nullptr);
    gst_object_unref(pad);
}

void ValdPipelineBase::unlinkVideoPipeline()
{
    if (!mVideoQueue)
        return;
    if (mAudioSource)
        unlinkAudio(mPipeline);
    GstElement **branch[] = { &mVideoSink, &mMuxQueue, &mMux, &mVideoParser, &mVideoQueue };
    for (GstElement **e : branch)
        GST_BRANCH::stopForRemoval(*e);
    unhangFromTee(mEncoderTee, mVideoTeePad, mVideoQueue, "video enc Tee could not be unlinked.");
    for (GstElement **e : branch) {
        gst_bin_remove(GST_BIN(mPipeline), *e);
        *e = nullptr;
    }
}

void ValdPipelineBase::stopVideo(bool)
{
    if (mPendingEncoderAction == 1)
        mPendingEncoderAction = 0;
    if (!mVideoTeePad)
        return;
    gst_pad_add_probe(mVideoTeePad, GST_PAD_PROBE_TYPE_BLOCK_DOWNSTREAM, sUnlinkVideoPipelineBlockingCallback,
                      new tUnlinkRequest{ this, false },
                      [](gpointer data) { delete static_cast<tUnlinkRequest *>(data); });
}

// Holds the recording's tee pad while its end of stream runs through the
// branch; the branch comes off when the end reached the file.
GstPadProbeReturn ValdPipelineBase::sUnlinkVideoPipelineBlockingCallback(GstPad *pad, GstPadProbeInfo *info,
                                                                        gpointer data)
{
    Q_UNUSED(pad)
    auto *request = static_cast<tUnlinkRequest *>(data);
    ValdPipelineBase *self = request->pipeline;
    if ((GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM)
        && GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_EOS) {
        qDebug() << "got eos on raw tee";
        return GST_PAD_PROBE_DROP;
    }
    // The probe stays until the pad goes: nothing more enters the branch.
    if (request->eosSent)
        return GST_PAD_PROBE_DROP;
    request->eosSent = true;
    if (self->mVideoQueue)
        gst_element_send_event(self->mVideoQueue, gst_event_new_eos());
    if (self->mbMicrophoneEnabled && self->mAudioSource)
        gst_element_send_event(self->mAudioSource, gst_event_new_eos());
    if (request->unlinkEncoder)
        QMetaObject::invokeMethod(self, [self] { self->unlinkEncoder(); }, Qt::QueuedConnection);
    return GST_PAD_PROBE_DROP;
}

// ---- remux ----

void ValdPipelineBase::remuxVideo()
{
    if (mRemuxPipeline)
        return;
    GstElement *pipeline = gst_parse_launch("filesrc name=remuxFileVidSrc ! matroskademux name=remuxdemux "
                                            "matroskamux name=remuxmux ! filesink name=remuxsink",
                                            nullptr);
    if (!pipeline) {
        qCritical() << "Unable to build the remux pipeline";
        return;
    }
    mRemuxPipeline = GST_ELEMENT(gst_object_ref_sink(pipeline));
    auto named = [this](const char *name) { return gst_bin_get_by_name(GST_BIN(mRemuxPipeline), name); };
    GstElement *source = named("remuxFileVidSrc");
    GstElement *sink = named("remuxsink");
    GstElement *demux = named("remuxdemux");
    g_object_set(source, ValdGstTypes::LOCATION,
                 SysEnv::path(QString::fromLatin1(ValdGstTypes::TEMP_VIDEO_NAME)).toUtf8().constData(), nullptr);
    g_object_set(sink, ValdGstTypes::LOCATION, SysEnv::path(mVideoFile).toUtf8().constData(), nullptr);
    // Every stream the recording holds goes into the new file as it is, each
    // through a queue of its own: the demuxer pushes all of them from one
    // thread, and the muxer waits for data on every input.
    g_signal_connect(demux, "pad-added", G_CALLBACK(+[](GstElement *, GstPad *pad, gpointer data) {
                         GstElement *mux = gst_bin_get_by_name(GST_BIN(data), "remuxmux");
                         GstElement *queue = gst_element_factory_make(ValdGstTypes::QUEUE, nullptr);
                         gst_bin_add(GST_BIN(data), queue);
                         GstPad *queueSink = gst_element_get_static_pad(queue, ValdGstTypes::SINK_PAD);
                         GstPad *queueSrc = gst_element_get_static_pad(queue, ValdGstTypes::SRC_PAD);
                         GstPad *muxPad = gst_element_get_compatible_pad(mux, pad, nullptr);
                         if (!muxPad || gst_pad_link(queueSrc, muxPad) != GST_PAD_LINK_OK
                             || gst_pad_link(pad, queueSink) != GST_PAD_LINK_OK)
                             qCritical() << "remux: stream could not be linked to the muxer";
                         gst_element_sync_state_with_parent(queue);
                         for (GstPad *p : { queueSink, queueSrc, muxPad })
                             if (p)
                                 gst_object_unref(p);
                         gst_object_unref(mux);
                     }),
                     mRemuxPipeline);
    for (GstElement *e : { source, sink, demux })
        gst_object_unref(e);
    GstBus *bus = gst_pipeline_get_bus(GST_PIPELINE(mRemuxPipeline));
    mRemuxBusWatch = gst_bus_add_watch(bus, sParseLaunchEOSCallback, this);
    gst_object_unref(bus);
    if (gst_element_set_state(mRemuxPipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
        qCritical() << "Unable to set the remux pipeline to the playing state";
}

gboolean ValdPipelineBase::sParseLaunchEOSCallback(GstBus *, GstMessage *message, gpointer data)
{
    auto *self = static_cast<ValdPipelineBase *>(data);
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_EOS:
        qDebug() << "Parsed Launch reached EOS";
        self->releaseRemux();
        return FALSE;
    case GST_MESSAGE_ERROR: {
        // A file that cannot be remuxed ends the remux too.
        GError *error = nullptr;
        gst_message_parse_error(message, &error, nullptr);
        qWarning("remux failed in %s: %s", GST_OBJECT_NAME(message->src), error->message);
        g_clear_error(&error);
        self->releaseRemux();
        return FALSE;
    }
    default:
        printf("msg: %s\n", GST_MESSAGE_TYPE_NAME(message));
        fflush(stdout);
        return TRUE;
    }
}

void ValdPipelineBase::releaseRemux()
{
    if (!mRemuxPipeline)
        return;
    gst_element_set_state(mRemuxPipeline, GST_STATE_NULL);
    gst_object_unref(mRemuxPipeline);
    mRemuxPipeline = nullptr;
    mRemuxBusWatch = 0;
}

// ---- picture branch ----

void ValdPipelineBase::linkPicturePipeline(GstElement *tee, VALD_GST_TYPES::ePictureEncoder encoder,
                                           const QString &file)
{
    if (mPictureQueue)
        return;
    const bool encode = encoder != VALD_GST_TYPES::PICTURE_PASSTHROUGH;
    mPictureQueue = gst_element_factory_make(ValdGstTypes::QUEUE, ValdGstTypes::RAW_PICTURE_QUEUE_NAME);
    mPictureCaps = gst_element_factory_make(ValdGstTypes::CAPSFILTER, nullptr);
    mPictureSink = gst_element_factory_make(ValdGstTypes::FILESINK, ValdGstTypes::PICTURESINK_NAME);
    if (encode) {
        // The tee carries JPEG here: the encoders take raw pictures.
        mPictureDecoder = gst_element_factory_make(ValdGstTypes::JPEGDEC, nullptr);
        mPictureConvert = gst_element_factory_make(ValdGstTypes::VIDEOCONVERT, nullptr);
        mPictureEncoder = gst_element_factory_make(
                encoder == VALD_GST_TYPES::PICTURE_PNG ? ValdGstTypes::PNGENC : ValdGstTypes::JPEGENC,
                ValdGstTypes::PIC_ENC_NAME);
        if (mbTimeStamp)
            mPictureClock = gst_element_factory_make(ValdGstTypes::CLOCK_OVERLAY, ValdGstTypes::CLOCK_OVERLAY_NAME);
    }
    GstElement **branch[] = { &mPictureQueue, &mPictureDecoder, &mPictureConvert, &mPictureClock,
                              &mPictureCaps, &mPictureEncoder, &mPictureSink };
    const bool complete = tee && mPipeline && mPictureQueue && mPictureCaps && mPictureSink
            && (!encode || (mPictureDecoder && mPictureConvert && mPictureEncoder && (!mbTimeStamp || mPictureClock)));
    if (!complete) {
        qCritical() << "failed to create the picture pipeline elements";
        dropBranch(branch);
        return;
    }
    // One picture is taken: the encoder is never handed more than one frame to wait on.
    g_object_set(mPictureQueue, ValdGstTypes::LEAKY, LEAKY_UPSTREAM, "max-size-buffers", 1, nullptr);
    g_object_set(mPictureSink, ValdGstTypes::LOCATION, SysEnv::path(file).toUtf8().constData(), nullptr);
    joinsRunningPipeline(mPictureSink);
    if (encoder == VALD_GST_TYPES::PICTURE_PNG) {
        // No frame rate: one picture has none, and the sources run at 15/1.
        GstCaps *caps = gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "RGBA", "width", G_TYPE_INT, 1280,
                                            "height", G_TYPE_INT, 720, nullptr);
        g_object_set(mPictureCaps, ValdGstTypes::CAPS, caps, nullptr);
        gst_caps_unref(caps);
    }
    if (mPictureClock) {
        g_object_set(mPictureClock, ValdGstTypes::TIME_FORMAT, getTimeStampFormat().toUtf8().constData(),
                     "shaded-background", TRUE, "font-desc", "Vera, 12", "valignment", 1, "halignment", 1, "ypad", 100,
                     nullptr);
    }
    GstElement *previous = nullptr;
    bool linked = true;
    for (GstElement **e : branch) {
        if (!*e)
            continue;
        gst_bin_add(GST_BIN(mPipeline), *e);
        if (previous)
            linked = linked && gst_element_link(previous, *e);
        previous = *e;
    }
    if (!linked)
        qCritical() << "failed to link the picture pipeline";
    for (GstElement **e : branch)
        if (*e)
            gst_element_sync_state_with_parent(*e);
    mPictureTeePad = hangOnTee(tee, mPictureQueue, "picture Tee could not be linked.");
}

void ValdPipelineBase::unlinkPicturePipeline(GstElement *tee)
{
    if (!mPictureQueue)
        return;
    GstElement **branch[] = { &mPictureQueue, &mPictureDecoder, &mPictureConvert, &mPictureClock,
                              &mPictureCaps, &mPictureEncoder, &mPictureSink };
    for (GstElement **e : branch)
        GST_BRANCH::stopForRemoval(*e);
    unhangFromTee(tee, mPictureTeePad, mPictureQueue, "picture Tee could not be unlinked.");
    for (GstElement **e : branch) {
        if (*e)
            gst_bin_remove(GST_BIN(mPipeline), *e);
        *e = nullptr;
    }
}

void ValdPipelineBase::blockPicturePipeline()
{
    // One record for both probes, freed when the last of them goes with its
    // pad (both stay until the branch is taken down).
    const int holders = (mPictureTeePad ? 1 : 0) + (mPictureSink ? 1 : 0);
    if (holders == 0)
        return;
    auto *state = new tPictureProbeState{ this };
    state->holders = holders;
    GDestroyNotify release = [](gpointer data) {
        auto *record = static_cast<tPictureProbeState *>(data);
        if (--record->holders == 0)
            delete record;
    };
    if (mPictureTeePad)
        gst_pad_add_probe(mPictureTeePad, GST_PAD_PROBE_TYPE_BLOCK_DOWNSTREAM,
                          sRawTeeSrcPadPicturePipelineBlockingCallback, state, release);
    if (mPictureSink) {
        GstPad *sink = gst_element_get_static_pad(mPictureSink, ValdGstTypes::SINK_PAD);
        gst_pad_add_probe(sink, GST_PAD_PROBE_TYPE_BUFFER, sPictureSinkDataBlockingCallback, state, release);
        gst_object_unref(sink);
    }
}

// The first buffer at the file marks the picture done; any later one would
// make a second picture in the file and is dropped.
GstPadProbeReturn ValdPipelineBase::sPictureSinkDataBlockingCallback(GstPad *, GstPadProbeInfo *, gpointer data)
{
    auto *state = static_cast<tPictureProbeState *>(data);
    return state->done.exchange(true) ? GST_PAD_PROBE_DROP : GST_PAD_PROBE_PASS;
}

GstPadProbeReturn ValdPipelineBase::sRawTeeSrcPadPicturePipelineBlockingCallback(GstPad *pad, GstPadProbeInfo *info,
                                                                                gpointer data)
{
    auto *state = static_cast<tPictureProbeState *>(data);
    ValdPipelineBase *self = state->pipeline;
    const bool eos = (GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM)
            && GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_EOS;
    if (eos)
        qDebug() << "got eos on raw tee";
    if (!state->done && !eos)
        return GST_PAD_PROBE_PASS;
    // Once the queue has its end of stream it refuses every frame, and the tee
    // would hand that refusal back to the source, stopping the live picture:
    // nothing passes here any more until the branch is gone.
    if (state->ending.exchange(true))
        return eos ? GST_PAD_PROBE_PASS : GST_PAD_PROBE_DROP;
    if (state->done) {
        qDebug() << "sending eos to picture queue";
        gst_element_send_event(self->mPictureQueue, gst_event_new_eos());
    }
    // Off the streaming thread: the branch goes on the pipeline's thread,
    // where the state machine then hears of the picture.
    QMetaObject::invokeMethod(
            self,
            [self] {
                self->unlinkPicturePipeline();
                self->mFsm->parser(GST_EVENT_STOP_PIC);
            },
            Qt::QueuedConnection);
    return eos ? GST_PAD_PROBE_PASS : GST_PAD_PROBE_DROP;
}

// ---- encoder tee block ----

bool ValdPipelineBase::blockEncoderPipeline()
{
    if (!mEncoderTee)
        return false;
    // A tee's data enters at its sink pad; idle there means idle for all of it.
    GstPad *pad = gst_element_get_static_pad(mEncoderTee, ValdGstTypes::SINK_PAD);
    gst_pad_add_probe(pad,
                      GstPadProbeType(GST_PAD_PROBE_TYPE_IDLE | GST_PAD_PROBE_TYPE_BLOCK
                                      | GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM),
                      sRawFakeSinkBlockedCallback, nullptr, nullptr);
    gst_object_unref(pad);
    return true;
}
