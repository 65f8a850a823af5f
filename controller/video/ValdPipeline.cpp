#include "ValdPipeline.h"
#include "DeviceHandler.h"
#include "DkTypes.h"
#include "DravikMain.h"
#include "FrameMemory.h"
#include "Fyldex.h"
#include "GstFSM.h"
#include "MorvReel.h"
#include "ProjectMain.h"
#include "ReelHandler.h"
#include "SimCameraPicture.h"
#include "SysEnv.h"
#include "ValdGstTypes.h"

#include <gst/video/video.h>

#include <QDebug>
#include <QTimer>

#include <cmath>
#include <functional>


using namespace GstFSMTypes;

namespace {

constexpr int REEL_SOURCE_BUFFER_SIZE = 5242880;
constexpr int ACCESSORY_NONE = DEVICE_HDLR::DEVICE_NONE;
constexpr int ACCESSORY_QUELL = DEVICE_HDLR::DEVICE_QUELL;
constexpr int ACCESSORY_REEL_DIN9 = DEVICE_HDLR::DEVICE_REEL_DIN9;
constexpr int REEL_WIFI_MQTT_CONNECTED = MORV_REEL::WIFI_STATE_MQTT_CONNECTED;

const char STILL_PICTURE[] = "/mnt/appdata/t5100img.png";

// How long the recording may take to finish its change to playing before
// it counts as not playing; its own message to playing comes later anyway.
constexpr GstClockTime RECORDING_STATE_WAIT = GST_SECOND;
// How long a recording ended by a source switch may take to write its end.
constexpr int RECORDING_EOS_WAIT_MSEC = 5000;
constexpr GstClockTime RECORDING_EOS_WAIT = RECORDING_EOS_WAIT_MSEC * GST_MSECOND;
// How long the muxer may then take to write the file's end by itself.
constexpr int MUXER_EOS_WAIT_MSEC = 3000;
constexpr GstClockTime MUXER_EOS_WAIT = MUXER_EOS_WAIT_MSEC * GST_MSECOND;
// How long a recording stopped while it started may wait for its first data.
constexpr int FIRST_DATA_WAIT_MSEC = 3000;
// How long a recording may take to come to play (setting
// VALD_RECORDING_START_TIMEOUT_MS); a busy GL line takes many seconds.
constexpr int RECORDING_START_WAIT_MSEC = 30000;
// How much of the camera's pictures the queue before the recording's
// encoder holds, by their times and by their bytes.
constexpr guint64 ENCODER_QUEUE_SECONDS = 2;

void dropUnused(GstElement *&element)
{
    if (element)
        gst_object_unref(gst_object_ref_sink(element));
    element = nullptr;
}

// A new reference to the named element of the bin, or null.
GstElement *findElement(GstElement *bin, const char *name)
{
    return bin ? gst_bin_get_by_name(GST_BIN(bin), name) : nullptr;
}

void setCaps(GstElement *capsFilter, GstCaps *caps)
{
    g_object_set(capsFilter, ValdGstTypes::CAPS, caps, nullptr);
    gst_caps_unref(caps);
}

}

QString videoSourceName(int source)
{
    switch (source) {
    case VIDEO_SRC_NONE: return QStringLiteral("NONE");
    case VIDEO_SRC_QUELL: return QStringLiteral("Quell");
    case VIDEO_SRC_REEL_DIN9: return QStringLiteral("REEL DIN9");
    case VIDEO_SRC_REEL_WIFI: return QStringLiteral("REEL wifi");
    default: return QStringLiteral("???");
    }
}

ValdPipeline::ValdPipeline(DravikMain &main)
    : ValdPipelineBase(main)
{
    mbMicrophoneEnabled = true;
}

ValdPipeline::~ValdPipeline()
{
    unlinkVideoPipelineWUpIsUp();
    if (mStageCaps)
        gst_caps_unref(mStageCaps);
}

QString ValdPipeline::reelWiredAddress()
{
    // One value with the wired reel's broker and usb0's own address.
    return DK_TYPES::reelRndisMqttIp();
}

int ValdPipeline::reelVideoPort()
{
    return SysEnv::port("REEL_VIDEO_PORT", 5600);
}

QString ValdPipeline::cameraSourceDescription()
{
    return SysEnv::setting("CAMERA_SOURCE", QString());
}

int ValdPipeline::accessoryDevice() const
{
    const ProjectMain *project = mMain.projectMain();
    return project ? project->deviceHandler()->deviceCode() : ACCESSORY_NONE;
}

int ValdPipeline::reelWifiLinkState() const
{
    const ProjectMain *project = mMain.projectMain();
    return project ? project->reelWifiState() : MORV_REEL::WIFI_STATE_DISCONNECTED;
}

QString ValdPipeline::reelWifiAddress() const
{
    const ProjectMain *project = mMain.projectMain();
    const QString address = project ? project->reelHandler()->wifiVideoAddress() : QString();
    if (address.isEmpty())
        qWarning() << "Couldn't determine wlan ipv4!";
    return address;
}

void ValdPipeline::switchSource(VideoSource source)
{
    unlinkRawPipeline();
    mVideoSource = source;
    linkRawPipeline();
}

void ValdPipeline::enableReelDin9Video(bool enable)
{
    if (enable) {
        if (mVideoSource == VIDEO_SRC_REEL_DIN9) {
            qDebug() << "reel din9 video already set";
            return;
        }
        switchSource(VIDEO_SRC_REEL_DIN9);
        return;
    }
    if (mVideoSource != VIDEO_SRC_REEL_DIN9)
        return;
    switchSource(reelWifiLinkState() == REEL_WIFI_MQTT_CONNECTED ? VIDEO_SRC_REEL_WIFI : VIDEO_SRC_NONE);
}

void ValdPipeline::enableReelWifiVideo(bool enable)
{
    if (enable) {
        if (mVideoSource != VIDEO_SRC_NONE) {
            qDebug() << "wifi video already set";
            return;
        }
        switchSource(VIDEO_SRC_REEL_WIFI);
        return;
    }
    if (mVideoSource != VIDEO_SRC_REEL_WIFI)
        return;
    unlinkRawPipeline();
    switch (accessoryDevice()) {
    case ACCESSORY_QUELL: mVideoSource = VIDEO_SRC_QUELL; break;
    case ACCESSORY_REEL_DIN9: mVideoSource = VIDEO_SRC_REEL_DIN9; break;
    case ACCESSORY_NONE: mVideoSource = VIDEO_SRC_NONE; break;
    default: break; // the locator: the reel chain is built again
    }
    linkRawPipeline();
}

void ValdPipeline::updateVideoNode(VideoNamespace::VideoNodeList nodes)
{
    bool relink = false;
    for (const VideoNamespace::VideoNode &entry : qAsConst(nodes.nodes)) {
        // Whole paths: "/dev/video1" is not "/dev/video10". An empty current
        // node stands for any: a disconnect then falls back all the same.
        const bool isCurrent = entry.devNode == mVideoDevice;
        if ((isCurrent || mVideoDevice.isEmpty()) && !entry.connected) {
            if (mVideoSource != VIDEO_SRC_NONE) {
                unlinkRawPipeline();
                mVideoSource = reelWifiLinkState() == REEL_WIFI_MQTT_CONNECTED ? VIDEO_SRC_REEL_WIFI
                                                                               : VIDEO_SRC_NONE;
                relink = true;
            }
            qDebug() << "video node" << entry.devNode << "disconnected";
            mVideoDevice.clear();
        } else if (entry.connected && !isCurrent) {
            unlinkRawPipeline();
            mVideoDevice = entry.devNode;
            qDebug() << "setting video node to:" << mVideoDevice;
            mVideoSource = VIDEO_SRC_QUELL;
            relink = true;
        }
    }
    if (relink)
        linkRawPipeline();
}

void ValdPipeline::linkRawPipeline()
{
    // A recording ending for a switch is released when its end arrives.
    if (!mbRecordingEnding)
        unlinkVideoPipeline();
    switch (mVideoSource) {
    case VIDEO_SRC_NONE: linkNoImageSrcPipeline(); break;
    case VIDEO_SRC_QUELL:
        // Its recordings draw through GL: the context is made now, not
        // between the request and the first picture.
        mGlDisplay.prepare();
        linkQuellPipeline();
        break;
    case VIDEO_SRC_REEL_DIN9: linkH264ReelPipeline(true); break;
    case VIDEO_SRC_REEL_WIFI: linkH264ReelPipeline(false); break;
    default:
        qDebug().noquote() << QStringLiteral("cannot link pipeline with videosrc ") + videoSourceName(mVideoSource);
        break;
    }
    prepareNextRecording();
}

void ValdPipeline::unlinkRawPipeline()
{
    endRecordingInBackground();
    unlinkDisplayPipeline();
    switch (mVideoSource) {
    case VIDEO_SRC_NONE: unlinkNoImageSrcPipeline(); break;
    case VIDEO_SRC_QUELL: unlinkQuellPipeline(); break;
    case VIDEO_SRC_REEL_DIN9:
    case VIDEO_SRC_REEL_WIFI: unlinkH264ReelPipeline(); break;
    default:
        qDebug().noquote() << QStringLiteral("cannot unlink pipeline with videosrc ")
                + videoSourceName(mVideoSource);
        break;
    }
}

void ValdPipeline::linkDisplayPipeline()
{
    const bool jpeg = mVideoSource == VIDEO_SRC_NONE || mVideoSource == VIDEO_SRC_QUELL;
    QString clients = QStringLiteral("127.0.0.1:%1").arg(recorderVideoPort());
    if (jpeg)
        clients += QStringLiteral(",127.0.0.1:%1").arg(streamServerVideoPort());
    const bool reel = mVideoSource == VIDEO_SRC_REEL_DIN9 || mVideoSource == VIDEO_SRC_REEL_WIFI;
    ValdPipelineBase::linkDisplayPipeline(
            mRawTee, reel ? VALD_GST_TYPES::PAYLOADER_PASSTHROUGH : VALD_GST_TYPES::PAYLOADER_JPEG, clients);
}

void ValdPipeline::unlinkDisplayPipeline()
{
    ValdPipelineBase::unlinkDisplayPipeline(mRawTee);
}

// The RTSP UDP branch payloads H.264, so the encoder branch encodes that.
// The reel's stream is RTP already and is never re-encoded here.
void ValdPipeline::linkEncoder()
{
    if (mVideoSource != VIDEO_SRC_NONE && mVideoSource != VIDEO_SRC_QUELL) {
        qWarning().noquote() << QStringLiteral("no encoder branch for videosrc ") + videoSourceName(mVideoSource);
        return;
    }
    ValdPipelineBase::linkEncoder(mRawTee, VALD_GST_TYPES::ENCODER_H264, &mEncoderTee);
}

void ValdPipeline::unlinkEncoder()
{
    ValdPipelineBase::unlinkEncoder(mRawTee, mEncoderTee);
}

void ValdPipeline::ensurePipeline()
{
    if (!mPipeline)
        mPipeline = gst_pipeline_new(ValdGstTypes::PIPELINE_NAME);
}

void ValdPipeline::addRawTee()
{
    if (mRawTee || !mPipeline)
        return;
    mRawTee = gst_element_factory_make(ValdGstTypes::TEE, ValdGstTypes::RAW_TEE_NAME);
    if (mRawTee)
        gst_bin_add(GST_BIN(mPipeline), mRawTee);
}

void ValdPipeline::finishChainLink(bool withFakeSink)
{
    if (withFakeSink)
        linkFakeSink();
    linkDisplayPipeline();
    if (mVideoSource == VIDEO_SRC_QUELL)
        watchCameraErrors();
    setPipelinePlaying();
    mFsm->parser(GST_EVENT_INIT_RAW);
}

void ValdPipeline::removeChain(std::initializer_list<GstElement **> chain)
{
    setPipelineNull();
    GstElement *first = **chain.begin();
    if (!first)
        return;
    GstElement *last = *(*(chain.end() - 1));
    if (last && mRawTee)
        gst_element_unlink(last, mRawTee);
    for (GstElement **element : chain) {
        if (*element)
            gst_bin_remove(GST_BIN(mPipeline), *element);
        *element = nullptr;
    }
}

void ValdPipeline::linkNoImageSrcPipeline()
{
    ensurePipeline();
    if (!mImageFileSrc) {
        mImageFileSrc = gst_element_factory_make(ValdGstTypes::FILESRC, "pluginimager");
        mImagePngDec = gst_element_factory_make(ValdGstTypes::PNGDEC, nullptr);
        mImageFreeze = gst_element_factory_make(ValdGstTypes::IMAGEFREEZE, nullptr);
        mImageConvert = gst_element_factory_make(ValdGstTypes::VIDEOCONVERT, "imgfrzconvert");
        mImageCaps = gst_element_factory_make(ValdGstTypes::CAPSFILTER, nullptr);
        mImageEncoder = gst_element_factory_make(ValdGstTypes::JPEGENC, "pluginimagerenc");
    }
    addRawTee();
    if (!mImageFileSrc || !mImagePngDec || !mImageFreeze || !mImageConvert || !mImageCaps || !mImageEncoder
        || !mRawTee) {
        qCritical() << "unable to create No Imager Connected elements";
        for (GstElement **e : { &mImageFileSrc, &mImagePngDec, &mImageFreeze, &mImageConvert, &mImageCaps,
                                &mImageEncoder })
            dropUnused(*e);
        return;
    }

    g_object_set(mImageFileSrc, ValdGstTypes::LOCATION,
                 SysEnv::path(QString::fromLatin1(STILL_PICTURE)).toUtf8().constData(), nullptr);
    // Paced by the clock: the fake-sink and display queues leak rather than
    // push back, so a free-running freezer would encode as fast as the CPU
    // allows and its frames would run ahead of the display sink's clock.
    g_object_set(mImageFreeze, "is-live", TRUE, nullptr);
    setCaps(mImageCaps, gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "I420", "width", G_TYPE_INT, 1280,
                                            "height", G_TYPE_INT, 720, "framerate", GST_TYPE_FRACTION, 15, 1,
                                            nullptr));
    gst_bin_add_many(GST_BIN(mPipeline), mImageFileSrc, mImagePngDec, mImageFreeze, mImageConvert, mImageCaps,
                     mImageEncoder, nullptr);
    if (!gst_element_link_many(mImageFileSrc, mImagePngDec, mImageFreeze, mImageConvert, mImageCaps, mImageEncoder,
                               mRawTee, nullptr)) {
        qCritical() << "Failed to link fake raw pipeline";
        return;
    }
    finishChainLink(true);
}

void ValdPipeline::unlinkNoImageSrcPipeline()
{
    removeChain({ &mImageFileSrc, &mImagePngDec, &mImageFreeze, &mImageConvert, &mImageCaps, &mImageEncoder });
}

GstElement *ValdPipeline::makeCameraSource()
{
    const QString description = cameraSourceDescription();
    if (description.isEmpty()) {
        GstElement *source = gst_element_factory_make(ValdGstTypes::V4L2SOURCE, ValdGstTypes::V4L2SOURCE_NAME);
        if (source)
            g_object_set(source, ValdGstTypes::DEVICE, SysEnv::path(mVideoDevice).toUtf8().constData(), "do-timestamp", TRUE,
                         nullptr);
        return source;
    }
    // A stand-in for the camera module, delivering what it delivers.
    GError *error = nullptr;
    GstElement *source = gst_parse_bin_from_description(description.toUtf8().constData(), TRUE, &error);
    if (error) {
        qCritical() << "camera source description:" << error->message;
        g_error_free(error);
    }
    if (source) {
        gst_object_set_name(GST_OBJECT(source), ValdGstTypes::V4L2SOURCE_NAME);
        SimCameraPicture::attach(source);
    }
    return source;
}

void ValdPipeline::linkQuellPipeline()
{
    if (mVideoDevice.isEmpty()) {
        qCritical() << "video node is empty";
        return;
    }
    if (!mPipeline)
        qWarning() << "creating pipeline in quell";
    ensurePipeline();
    if (!mCameraSource) {
        mCameraSource = makeCameraSource();
        mRawCaps = gst_element_factory_make(ValdGstTypes::CAPSFILTER, ValdGstTypes::RAW_CAPS_NAME);
        mCamVideoRate = gst_element_factory_make(ValdGstTypes::VIDEORATE, "cam_videorate");
        mCamVideoRateCaps = gst_element_factory_make(ValdGstTypes::CAPSFILTER, "videorate_caps");
    }
    addRawTee();
    if (!mCameraSource || !mRawCaps || !mCamVideoRate || !mCamVideoRateCaps || !mRawTee) {
        qCritical() << "Failed to create main gst elements";
        for (GstElement **e : { &mCameraSource, &mRawCaps, &mCamVideoRate, &mCamVideoRateCaps })
            dropUnused(*e);
        return;
    }

    setCaps(mRawCaps, gst_caps_new_simple("image/jpeg", "width", G_TYPE_INT, 1280, "height", G_TYPE_INT, 720,
                                          "framerate", GST_TYPE_FRACTION, 30, 1, nullptr));
    setCaps(mCamVideoRateCaps, gst_caps_new_simple("image/jpeg", "width", G_TYPE_INT, 1280, "height", G_TYPE_INT, 720,
                                                   "framerate", GST_TYPE_FRACTION, 15, 1, nullptr));
    g_object_set(mPipeline, "message-forward", TRUE, nullptr);
    gst_bin_add_many(GST_BIN(mPipeline), mCameraSource, mRawCaps, mCamVideoRate, mCamVideoRateCaps, nullptr);
    if (!gst_element_link_many(mCameraSource, mRawCaps, mCamVideoRate, mCamVideoRateCaps, mRawTee, nullptr)) {
        qCritical() << "Failed to link raw pipeline";
        return;
    }
    finishChainLink(true);
}

void ValdPipeline::unlinkQuellPipeline()
{
    removeChain({ &mCameraSource, &mRawCaps, &mCamVideoRate, &mCamVideoRateCaps });
}

void ValdPipeline::linkH264ReelPipeline(bool din9)
{
    linkReelChain(din9, 96, "H264");
}

void ValdPipeline::unlinkH264ReelPipeline()
{
    removeChain({ &mReelSource, &mRawCaps });
}

// The reel's stream taken as RTP/JPEG, which is what the display branch's
// receivers decode; otherwise the same chain as the H.264 one.
void ValdPipeline::linkJpegReelPipeline(bool din9)
{
    linkReelChain(din9, 26, "JPEG");
}

void ValdPipeline::unlinkJpegReelPipeline()
{
    unlinkH264ReelPipeline();
}

void ValdPipeline::linkReelChain(bool din9, int payload, const char *encoding)
{
    ensurePipeline();
    if (!mReelSource) {
        mReelSource = gst_element_factory_make(ValdGstTypes::UDPSRC, "reeludpsrc");
        mRawCaps = gst_element_factory_make(ValdGstTypes::CAPSFILTER, ValdGstTypes::RAW_CAPS_NAME);
    }
    addRawTee();
    if (!mReelSource || !mRawCaps || !mRawTee) {
        qCritical() << "Failed to create main gst elements";
        dropUnused(mReelSource);
        dropUnused(mRawCaps);
        return;
    }

    const QString address = din9 ? reelWiredAddress() : reelWifiAddress();
    const QString uri = QStringLiteral("udp://%1:%2").arg(address).arg(reelVideoPort());
    g_object_set(mReelSource, "uri", uri.toUtf8().constData(), "buffer-size", REEL_SOURCE_BUFFER_SIZE, nullptr);
    setCaps(mRawCaps, gst_caps_new_simple("application/x-rtp", "payload", G_TYPE_INT, payload, "encoding-name",
                                          G_TYPE_STRING, encoding, "media", G_TYPE_STRING, "video", "clock-rate",
                                          G_TYPE_INT, 90000, nullptr));
    g_object_set(mPipeline, "message-forward", TRUE, nullptr);
    gst_bin_add_many(GST_BIN(mPipeline), mReelSource, mRawCaps, nullptr);
    if (!gst_element_link_many(mReelSource, mRawCaps, mRawTee, nullptr)) {
        qCritical() << "Failed to link raw pipeline";
        return;
    }
    finishChainLink(false);
}

void ValdPipeline::watchCameraErrors()
{
    if (mbCameraErrorsWatched)
        return;
    GstBus *bus = gst_pipeline_get_bus(GST_PIPELINE(mPipeline));
    gst_bus_add_signal_watch(bus);
    g_signal_connect(bus, "message::error", G_CALLBACK(sQuellModuleDisconnectCallback), nullptr);
    gst_object_unref(bus);
    mbCameraErrorsWatched = true;
}

gboolean ValdPipeline::sQuellModuleDisconnectCallback(GstBus *, GstMessage *message, gpointer)
{
    if (GST_MESSAGE_TYPE(message) != GST_MESSAGE_ERROR)
        return TRUE;
    GError *error = nullptr;
    gchar *debug = nullptr;
    gst_message_parse_error(message, &error, &debug);
    qCritical("Error received from element %s: %s\n", GST_OBJECT_NAME(message->src), error->message);
    qCritical("Debugging information: %s\n", debug ? debug : "none");
    g_clear_error(&error);
    g_free(debug);
    return TRUE;
}

// ---- recording ----

bool ValdPipeline::getIsVideoPipelinePlaying()
{
    if (!mRecordPipeline) {
        // A branch in the main pipeline plays with it.
        GstState state = GST_STATE_NULL;
        if (hasVideoTeePad() && mPipeline)
            gst_element_get_state(mPipeline, &state, nullptr, 0);
        return state == GST_STATE_PLAYING;
    }
    GstState state = GST_STATE_NULL, pending = GST_STATE_NULL;
    gst_element_get_state(mRecordPipeline, &state, &pending, RECORDING_STATE_WAIT);
    qDebug().noquote() << QStringLiteral("State: ") + QString::fromLatin1(gst_element_state_get_name(state))
            + QStringLiteral(" Pending: ") + QString::fromLatin1(gst_element_state_get_name(pending));
    return state == GST_STATE_PLAYING;
}

void ValdPipeline::startVideo(bool)
{
    if (mRecordPipeline || hasVideoTeePad()) {
        // One recording at a time; the one there goes on.
        qWarning() << "a recording is already there; no second one";
        return;
    }
    linkVideoPipeline();
    if (!mRecordPipeline) {
        // A branch in the main pipeline plays at once; without one there was
        // nothing to record from (or the line did not build), which is
        // reported as the failure of the request, not dropped.
        mFsm->parser(hasVideoTeePad() ? GST_EVENT_START_VIDEO : GST_EVENT_ABORT_VIDEO);
        return;
    }
    GstBus *bus = gst_pipeline_get_bus(GST_PIPELINE(mRecordPipeline));
    mRecordBusWatch = gst_bus_add_watch(bus, sVideoPipelineCallback, nullptr);
    gst_object_unref(bus);
    abortUnlessPlayingIn(recordingStartLimit());
}

int ValdPipeline::recordingStartLimit()
{
    return SysEnv::msec("RECORDING_START_TIMEOUT_MS", RECORDING_START_WAIT_MSEC);
}

// A line that gets no pictures at its port, or a stage that hangs, never
// comes to play; nothing else would end it, so it is given up, its file too.
void ValdPipeline::abortUnlessPlayingIn(int msec)
{
    const quint64 generation = mRecordGeneration;
    QTimer::singleShot(msec, this, [this, generation] {
        if (mRecordPipeline && mRecordGeneration == generation && mFsm->isVideoStarting()) {
            qWarning() << "the recording did not start in time; aborting it";
            mFsm->parser(GST_EVENT_ABORT_VIDEO);
        }
    });
}

namespace {

// What a probe hands to the main thread when its moment comes.
struct tQueuedCall {
    ValdPipeline *pipeline;
    std::function<void()> call;
};

GstPadProbeReturn sQueueCall(GstPad *, GstPadProbeInfo *, gpointer data)
{
    auto *record = static_cast<tQueuedCall *>(data);
    QMetaObject::invokeMethod(record->pipeline, record->call, Qt::QueuedConnection);
    return GST_PAD_PROBE_REMOVE;
}

void sDeleteQueuedCall(gpointer data)
{
    delete static_cast<tQueuedCall *>(data);
}

}

// The stop waits for the first data at the file, so the file is a
// recording, not an empty container; a line that never writes is stopped
// after a while all the same.
void ValdPipeline::stopOnceWritten()
{
    if (!mRecordPipeline) {
        ValdPipelineBase::stopOnceWritten();
        return;
    }
    const quint64 generation = mRecordGeneration;
    auto stop = [this, generation] {
        if (mRecordPipeline && mRecordGeneration == generation && mFsm->isVideoActive())
            mFsm->parser(GST_EVENT_STOP_VIDEO_REQUEST);
    };
    if (GstElement *sink = findElement(mRecordPipeline, ValdGstTypes::VIDEOSINK_NAME)) {
        GstPad *pad = gst_element_get_static_pad(sink, ValdGstTypes::SINK_PAD);
        gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, sQueueCall, new tQueuedCall{ this, stop },
                          sDeleteQueuedCall);
        gst_object_unref(pad);
        gst_object_unref(sink);
    }
    QTimer::singleShot(FIRST_DATA_WAIT_MSEC, this, stop);
}

void ValdPipeline::stopVideo(bool viaRawBlock)
{
    if (mRecordPipeline && getIsVideoPipelinePlaying())
        gst_element_send_event(mRecordPipeline, gst_event_new_eos());
    else if (hasVideoTeePad())
        ValdPipelineBase::stopVideo(viaRawBlock);
}

void ValdPipeline::linkVideoPipeline()
{
    switch (mVideoSource) {
    case VIDEO_SRC_QUELL: linkJPEGVideoPipelineWUpIsUp(); break;
    case VIDEO_SRC_REEL_DIN9:
    case VIDEO_SRC_REEL_WIFI: linkJPEGVideoPipelineWOUpIsUp(); break;
    default:
        qWarning().noquote() << QStringLiteral("cannot link video pipeline with videosrc ")
                + (mVideoSource == VIDEO_SRC_NONE ? QStringLiteral("NONE") : QStringLiteral("???"));
        break;
    }
}

void ValdPipeline::unlinkVideoPipeline()
{
    // A recording outlives a switch to the still picture until its end.
    if (mRecordPipeline || hasVideoTeePad()) {
        unlinkVideoPipelineWUpIsUp();
        unlinkVideoPipelineWOUpIsUp();
        return;
    }
    switch (mVideoSource) {
    case VIDEO_SRC_QUELL:
    case VIDEO_SRC_REEL_DIN9:
    case VIDEO_SRC_REEL_WIFI:
        unlinkVideoPipelineWUpIsUp();
        unlinkVideoPipelineWOUpIsUp();
        break;
    default:
        qWarning().noquote() << QStringLiteral("cannot unlink picture pipeline with videosrc ")
                + QString::number(mVideoSource);
        break;
    }
}

// The recording path is never part of the text: the file sink gets it as
// its property, so no file name can change what the line builds.

// Between the depayloader and the decoder, so that the jitter buffer's
// thread only gathers pictures: a decode that a busy processor held up past
// the buffer's latency (the GL stage's threads of a turned picture share
// it) had it drop the next picture's packets. A second of JPEG pictures.
QString ValdPipeline::jpegQueue()
{
    return leakyQueue(ValdGstTypes::JPEG_QUEUE_NAME, GST_SECOND);
}

// The display branch's RTP/JPEG from the recorder's port, as raw pictures.
// A busy unit gets its pictures late and in runs: the jitter buffer keeps
// no more than its latency, or the end of a recording waits behind seconds
// of old pictures played out at their own pace. The queue before the GL
// stage holds a second of pictures whatever their size (by default ten MB,
// seven of these): the stage's first pictures take most of a second on a
// busy software renderer (the fonts and the first shaders of the process),
// and what the queue cannot hold is lost to the file. More would hold the
// end of a recording behind seconds of pictures on a busy unit.
QString ValdPipeline::cameraLineHead() const
{
    return QStringLiteral("udpsrc address=127.0.0.1 port=%1 do-timestamp=true buffer-size=5242880 "
                          "! application/x-rtp,payload=26 ! rtpjitterbuffer latency=50 drop-on-latency=true "
                          "! rtpjpegdepay ! %2jpegdec ! video/x-raw,format=I420 ! %3")
            .arg(recorderVideoPort())
            .arg(jpegQueue(), leakyQueue(ValdGstTypes::UIU_QUEUE_NAME, GST_SECOND));
}

// Turned and zoomed on the GPU as the current values say (set on the stage
// when the recording starts, so that the text stays the same for every turn
// and a line prepared ahead serves). A picture neither
// turned nor zoomed goes round the GL stage: even with the stage passing
// the picture through, the upload, the conversions and the download add a
// quarter to the line on a software renderer (5.3 against 4.2 ms a 720p
// picture on llvmpipe), for a picture that comes out as it went in. The selector's first way goes round; its second through.
// What comes out of the stage is given the caps of what went in
// (sameCapsBothWays), so the encoder and the muxer see one stream.
// The stage's links name their pads: a link without them has the parser
// search the pads with caps queries, which the GL elements answer slowly,
// and a line not prepared ahead is parsed on the main thread when a
// recording is asked for (some 4 ms of 11 on an idle desktop, twice that on
// a busy one).
QString ValdPipeline::rotationStage() const
{
    return QStringLiteral("output-selector name=%1 %1. ! funnel name=%2 "
                          "glupload name=uiu_upload glcolorconvert name=uiu_convert_in "
                          "glupisup name=uiu glcolorconvert name=uiu_convert_out "
                          "gldownload name=uiu_download "
                          "%1. ! uiu_upload.sink uiu_upload.src ! uiu_convert_in.sink uiu_convert_in.src ! uiu.sink "
                          "uiu.src ! uiu_convert_out.sink uiu_convert_out.src ! uiu_download.sink "
                          "uiu_download.src ! capsfilter name=%3 caps=video/x-raw,format=I420 ! %2. "
                          "%2. ! video/x-raw,format=I420 ! ")
            .arg(QLatin1String(ValdGstTypes::UIU_SELECTOR_NAME), QLatin1String(ValdGstTypes::UIU_JOIN_NAME),
                 QLatin1String(ValdGstTypes::UIU_CAPS_NAME));
}

namespace {

// What the stage would not change: the zoom the stage itself takes as none
// (the streaming server's 1.00001 included) and a whole number of turns.
constexpr double NO_ZOOM_TOLERANCE = 0.0001;

bool leavesPictureAsItIs(double zoom, int angle)
{
    return std::fabs(zoom - 1.0) < NO_ZOOM_TOLERANCE && angle % 360 == 0;
}

}

// The recording's pictures take the GL stage while it has something to do,
// and go round it otherwise; a turn or zoom during the recording switches
// them at the next picture. The first picture takes the GL way whatever the
// turn (the stage leaves an unturned one as it is): the way's elements set
// up with it (pools, the stage's drawing), not at the first turn, where the
// second or more that takes on a busy unit lost the pictures meanwhile.
void ValdPipeline::followTurnAndZoom()
{
    if (!mUiu)
        return;
    sameCapsBothWays();
    g_signal_connect(mUiu, "notify::zoom", G_CALLBACK(sTurnOrZoomChanged), this);
    g_signal_connect(mUiu, "notify::zrot", G_CALLBACK(sTurnOrZoomChanged), this);
    GstElement *selector = findElement(mRecordPipeline, ValdGstTypes::UIU_SELECTOR_NAME);
    if (!selector)
        return;
    chooseWay(selector, mUiu, true);
    GstPad *glWay = gst_element_get_static_pad(selector, "src_1");
    if (glWay) {
        gst_pad_add_probe(glWay, GST_PAD_PROBE_TYPE_BUFFER, sFirstPictureThroughGL, gst_object_ref(mUiu),
                          gst_object_unref);
        gst_object_unref(glWay);
    }
    gst_object_unref(selector);
}

// The GL way's first picture has passed the selector: from the next one on
// the turn and zoom choose the way.
GstPadProbeReturn ValdPipeline::sFirstPictureThroughGL(GstPad *pad, GstPadProbeInfo *, gpointer stage)
{
    GstElement *selector = gst_pad_get_parent_element(pad);
    if (selector) {
        chooseWay(selector, GST_ELEMENT(stage), false);
        gst_object_unref(selector);
    }
    return GST_PAD_PROBE_REMOVE;
}

// Sets the selector's way: round the stage when it would leave the picture
// as it is (unless the GL way is wanted all the same), else through it.
void ValdPipeline::chooseWay(GstElement *selector, GstElement *stage, bool throughGL)
{
    gdouble zoom = 1.0;
    gint angle = 0;
    g_object_get(stage, ValdGstTypes::ZOOM, &zoom, ValdGstTypes::Z_ROTATION, &angle, nullptr);
    GstPad *way = gst_element_get_static_pad(
            selector, !throughGL && leavesPictureAsItIs(zoom, angle) ? "src_0" : "src_1");
    if (way) {
        g_object_set(selector, "active-pad", way, nullptr);
        gst_object_unref(way);
    }
}

// The GL stage writes its pictures in its own colour description (BT.709
// for HD) unless told otherwise; the decoder's pictures are JPEG's (full
// range BT.601). The muxer takes no change of caps within a file, so the
// stage's output is held to the caps of its input, as they come.
void ValdPipeline::sameCapsBothWays()
{
    GstElement *selector = findElement(mRecordPipeline, ValdGstTypes::UIU_SELECTOR_NAME);
    GstElement *stageCaps = findElement(mRecordPipeline, ValdGstTypes::UIU_CAPS_NAME);
    if (selector && stageCaps) {
        GstPad *input = gst_element_get_static_pad(selector, ValdGstTypes::SINK_PAD);
        gst_pad_add_probe(input, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM,
                          [](GstPad *, GstPadProbeInfo *info, gpointer capsFilter) {
                              GstEvent *event = GST_PAD_PROBE_INFO_EVENT(info);
                              if (GST_EVENT_TYPE(event) == GST_EVENT_CAPS) {
                                  GstCaps *caps = nullptr;
                                  gst_event_parse_caps(event, &caps);
                                  holdCaps(GST_ELEMENT(capsFilter), caps);
                              }
                              return GST_PAD_PROBE_OK;
                          },
                          gst_object_ref(stageCaps), gst_object_unref);
        // The next recording's stage is warmed with what comes.
        gst_pad_add_probe(input, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, sKeepStageCaps, this, nullptr);
        gst_object_unref(input);
    }
    if (selector)
        gst_object_unref(selector);
    if (stageCaps)
        gst_object_unref(stageCaps);
}

// A capsfilter told its caps asks its upstream to negotiate again, even
// when they are the caps it holds: the GL stage before it would make its
// framebuffers and buffer pools anew at the next picture.
void ValdPipeline::holdCaps(GstElement *capsFilter, GstCaps *caps)
{
    GstCaps *held = nullptr;
    g_object_get(capsFilter, ValdGstTypes::CAPS, &held, nullptr);
    if (!held || !gst_caps_is_equal(held, caps))
        g_object_set(capsFilter, ValdGstTypes::CAPS, caps, nullptr);
    if (held)
        gst_caps_unref(held);
}

void ValdPipeline::sTurnOrZoomChanged(GObject *stage, GParamSpec *, gpointer data)
{
    auto *self = static_cast<ValdPipeline *>(data);
    GstElement *selector = findElement(self->mRecordPipeline, ValdGstTypes::UIU_SELECTOR_NAME);
    if (!selector)
        return;
    chooseWay(selector, GST_ELEMENT(stage), false);
    gst_object_unref(selector);
}

// Pictures that waited before a GL stage too slow for them come out in one
// run when the next goes round it again (up to "uiu_q"'s second of them).
// Bounded by bytes, as a queue is by default, this queue held seven 720p
// pictures and dropped the rest of the run: the recording stood still for
// up to a second at each switch back. Bounded by time, twice "uiu_q"'s, it
// takes the run whole with the pictures that come while the encoder works
// it off (at one second it still dropped two of a run).
// Its bytes are bounded as soon as the pictures' size is known
// (boundEncoderQueueBytes): by time alone, a lagging encoder let it hold
// some 80 MB of 720p pictures with their times close together.
QString ValdPipeline::encoderQueue()
{
    return leakyQueue(ValdGstTypes::RECORD_ENCODER_QUEUE_NAME, ENCODER_QUEUE_SECONDS * GST_SECOND);
}

// A queue bounded by time alone that drops its oldest pictures when full.
QString ValdPipeline::leakyQueue(const char *name, quint64 maxTime)
{
    return QStringLiteral("queue leaky=2 max-size-buffers=0 max-size-bytes=0 max-size-time=%1 name=%2 ! ")
            .arg(maxTime)
            .arg(QLatin1String(name));
}

// The rate at which the camera chain hands its pictures to the branches, as
// negotiated at the raw tee's input; false while nothing is negotiated there.
bool ValdPipeline::cameraFrameRate(GstPad *rawInput, gint *num, gint *den)
{
    GstCaps *caps = rawInput ? gst_pad_get_current_caps(rawInput) : nullptr;
    const bool known = caps && gst_structure_get_fraction(gst_caps_get_structure(caps, 0), "framerate", num, den)
            && *num > 0 && *den > 0;
    if (caps)
        gst_caps_unref(caps);
    return known;
}

// The encoder's queue holds as many bytes as its seconds of pictures take
// at the camera's rate, in the size the line negotiates. The rate is read
// when the pictures' caps reach the queue: a recording asked for before the
// camera has negotiated gets its pictures only after it has.
void ValdPipeline::boundEncoderQueueBytes()
{
    GstElement *queue = findElement(mRecordPipeline, ValdGstTypes::RECORD_ENCODER_QUEUE_NAME);
    if (!queue)
        return;
    GstPad *rawInput = mRawTee ? gst_element_get_static_pad(mRawTee, ValdGstTypes::SINK_PAD) : nullptr;
    GstPad *input = gst_element_get_static_pad(queue, ValdGstTypes::SINK_PAD);
    gst_pad_add_probe(input, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, sEncoderQueueCaps, rawInput,
                      rawInput ? gst_object_unref : nullptr);
    gst_object_unref(input);
    gst_object_unref(queue);
}

GstPadProbeReturn ValdPipeline::sEncoderQueueCaps(GstPad *pad, GstPadProbeInfo *info, gpointer rawInput)
{
    GstEvent *event = GST_PAD_PROBE_INFO_EVENT(info);
    if (GST_EVENT_TYPE(event) != GST_EVENT_CAPS)
        return GST_PAD_PROBE_OK;
    GstCaps *caps = nullptr;
    gst_event_parse_caps(event, &caps);
    GstVideoInfo picture;
    if (!gst_video_info_from_caps(&picture, caps))
        return GST_PAD_PROBE_OK;
    gint num = 0, den = 1;
    if (!cameraFrameRate(static_cast<GstPad *>(rawInput), &num, &den)) {
        // The reel's stream: the rate its pictures carry, if any.
        num = GST_VIDEO_INFO_FPS_N(&picture);
        den = GST_VIDEO_INFO_FPS_D(&picture);
        if (num <= 0 || den <= 0) {
            qWarning() << "encoder queue: no frame rate known, bounded by time only";
            return GST_PAD_PROBE_OK;
        }
    }
    const guint64 bytes = gst_util_uint64_scale(guint64(GST_VIDEO_INFO_SIZE(&picture)) * ENCODER_QUEUE_SECONDS,
                                                guint64(num), guint64(den));
    GstObject *queue = gst_pad_get_parent(pad);
    g_object_set(queue, "max-size-bytes", guint(qMin<guint64>(bytes, G_MAXUINT)), nullptr);
    gst_object_unref(queue);
    return GST_PAD_PROBE_OK;
}

QString ValdPipeline::clockStage(int ypad, int xpad)
{
    return QStringLiteral("clockoverlay name=clockTS time-format=\"") + getTimeStampFormat()
            + QStringLiteral("\" shaded-background=true font-desc=\"Vera, 12\" valignment=2 halignment=0 ypad=%1 "
                             "xpad=%2 ! ")
                      .arg(ypad)
                      .arg(xpad);
}

void ValdPipeline::linkJPEGVideoPipelineWUpIsUp()
{
    launchRecording(jpegCameraLine(), true, true);
}

void ValdPipeline::linkJPEGVideoPipelineWOUpIsUp()
{
    launchRecording(jpegReelLine(), false, false);
}

QString ValdPipeline::jpegCameraLine()
{
    return cameraLineHead() + rotationStage() + clockStage(50, 125) + QStringLiteral("textoverlay name=pitch ! ")
            + encoderQueue()
            + QStringLiteral("jpegenc name=video_enc ! matroskamux name=videomux ! filesink name=videosink");
}

QString ValdPipeline::jpegReelLine() const
{
    return reelLineHead() + QStringLiteral("jpegenc quality=90 ! matroskamux name=videomux ! filesink name=videosink");
}

// The line a recording asked for now would launch (linkVideoPipeline's
// choice); empty where there is nothing to record from.
QString ValdPipeline::recordingLine()
{
    switch (mVideoSource) {
    case VIDEO_SRC_QUELL: return jpegCameraLine();
    case VIDEO_SRC_REEL_DIN9:
    case VIDEO_SRC_REEL_WIFI: return jpegReelLine();
    default: return QString();
    }
}

// Once the main thread is idle, the next recording's line is parsed for the
// source in use. A request whose line differs (another port, another
// encoder) parses its own.
void ValdPipeline::prepareNextRecording()
{
    if (mbPreparePending)
        return;
    mbPreparePending = true;
    QTimer::singleShot(0, this, [this] {
        mbPreparePending = false;
        if (!mRecordPipeline) {
            mNextRecording.prepare(recordingLine());
            warmNextStage();
        }
    });
}

namespace {

// The decoder's pictures at the camera line's GL stage, as they come from
// the camera module's 720p JPEG at the recorder's port, until a recording
// has shown what comes.
const char CAMERA_PICTURE_CAPS[] =
        "video/x-raw, format=(string)I420, width=(int)1280, height=(int)720, interlace-mode=(string)progressive, "
        "multiview-mode=(string)mono, multiview-flags=(GstVideoMultiviewFlagsSet)0:ffffffff:/right-view-first/"
        "left-flipped/left-flopped/right-flipped/right-flopped/half-aspect/mixed-mono, "
        "pixel-aspect-ratio=(fraction)1/1, chroma-site=(string)jpeg, colorimetry=(string)1:4:0:0, "
        "framerate=(fraction)0/1";

// Any turn takes the picture through the transform rather than round it.
constexpr int WARM_UP_TURN = 90;

}

// The GL stage's elements in their order, as rotationStage() links them.
QStringList ValdPipeline::glStage()
{
    return { QStringLiteral("uiu_upload"), QStringLiteral("uiu_convert_in"), QLatin1String(ValdGstTypes::UIU_NAME),
             QStringLiteral("uiu_convert_out"), QStringLiteral("uiu_download"),
             QLatin1String(ValdGstTypes::UIU_CAPS_NAME) };
}

// The next camera recording's GL stage is started and draws a picture of
// the camera's stream now, on a thread of its own: made at the recording's
// first picture, its shaders, textures and framebuffers took a turned or
// zoomed recording's start from 0.13 to 0.36-0.56 s on a software renderer,
// seconds on a busy one. The request sets the turn and zoom of its moment.
void ValdPipeline::warmNextStage()
{
    GstElement *line = mNextRecording.line();
    GstElement *stage = findElement(line, ValdGstTypes::UIU_NAME);
    GstElement *stageCaps = findElement(line, ValdGstTypes::UIU_CAPS_NAME);
    if (stage && stageCaps) {
        mGlDisplay.shareWith(line);
        if (mGlDisplay.hasContext()) {
            GstCaps *caps = stagePictureCaps();
            g_object_set(stage, ValdGstTypes::Z_ROTATION, WARM_UP_TURN, nullptr);
            // As sameCapsBothWays holds it once the pictures come.
            holdCaps(stageCaps, caps);
            mNextRecording.warmStage(glStage(), caps);
            gst_caps_unref(caps);
        }
    }
    if (stage)
        gst_object_unref(stage);
    if (stageCaps)
        gst_object_unref(stageCaps);
}

GstCaps *ValdPipeline::stagePictureCaps()
{
    std::lock_guard<std::mutex> locker(mStageCapsLock);
    return mStageCaps ? gst_caps_ref(mStageCaps) : gst_caps_from_string(CAMERA_PICTURE_CAPS);
}

GstPadProbeReturn ValdPipeline::sKeepStageCaps(GstPad *, GstPadProbeInfo *info, gpointer data)
{
    GstEvent *event = GST_PAD_PROBE_INFO_EVENT(info);
    if (GST_EVENT_TYPE(event) != GST_EVENT_CAPS)
        return GST_PAD_PROBE_OK;
    GstCaps *caps = nullptr;
    gst_event_parse_caps(event, &caps);
    auto *self = static_cast<ValdPipeline *>(data);
    std::lock_guard<std::mutex> locker(self->mStageCapsLock);
    gst_caps_replace(&self->mStageCaps, caps);
    return GST_PAD_PROBE_OK;
}

// The reel's RTP/JPEG from the recorder's port, as raw pictures.
QString ValdPipeline::reelLineHead() const
{
    return QStringLiteral("udpsrc address=127.0.0.1 port=%1 do-timestamp=true "
                          "! application/x-rtp,payload=26,encoding-name=JPEG,media=video ! rtpjitterbuffer latency=5 "
                          "drop-on-latency=true "
                          "! rtpjpegdepay ! %2jpegparse ! jpegdec ! ")
            .arg(recorderVideoPort())
            .arg(jpegQueue());
}

namespace {

// The H.264 encoder of the recording lines: x264enc as on the unit, else
// openh264enc.
QString h264EncoderDescription()
{
    if (GstElementFactory *x264 = gst_element_factory_find(ValdGstTypes::ENCODER)) {
        gst_object_unref(x264);
        return QStringLiteral("x264enc tune=zerolatency speed-preset=veryfast");
    }
    return QStringLiteral("openh264enc complexity=low");
}

}

// The camera-module line encoding H.264 in place of motion JPEG.
void ValdPipeline::linkH264VideoPipelineWUpIsUp()
{
    launchRecording(cameraLineHead() + rotationStage() + clockStage(50, 125)
                            + QStringLiteral("textoverlay name=pitch ! ") + encoderQueue()
                            + h264EncoderDescription()
                            + QStringLiteral(" ! h264parse ! matroskamux name=videomux ! filesink name=videosink"),
                    true, true);
}

// The reel's H.264, only put into the file: nothing is decoded.
void ValdPipeline::linkH264VideoPipelineWOUpIsUp()
{
    const QString line =
            QStringLiteral("udpsrc address=127.0.0.1 port=%1 do-timestamp=true "
                           "! application/x-rtp,media=video,clock-rate=90000,encoding-name=H264,payload=96 "
                           "! rtpjitterbuffer latency=5 ! rtph264depay ! h264parse ! matroskamux name=videomux "
                           "! filesink name=videosink")
                    .arg(recorderVideoPort());
    launchRecording(line, false, false);
}

// The reel line turned and zoomed, with the clock at the reel's place.
void ValdPipeline::linkReelJpegVideoPipeline()
{
    launchRecording(reelLineHead() + QStringLiteral("video/x-raw,format=I420 ! ") + rotationStage()
                            + clockStage(25, 855)
                            + QStringLiteral("jpegenc quality=90 ! matroskamux name=videomux ! filesink name=videosink"),
                    true, false);
}

// The recording as a branch of the main pipeline behind the encoder tee.
void ValdPipeline::linkVideoPipelineWOUpIsUp()
{
    ValdPipelineBase::linkVideoPipeline();
}

void ValdPipeline::unlinkVideoPipelineWOUpIsUp()
{
    ValdPipelineBase::unlinkVideoPipeline();
}

void ValdPipeline::launchRecording(const QString &description, bool withRotation, bool withPitch)
{
    ++mRecordGeneration;
    mbRecordingEnding = false;
    mbWriteFailed = false;
    mbMuxerEnded = false;
    mbPictureRecorded = false;
    mRecordPipeline = mNextRecording.take(description);
    if (GstElement *sink = findElement(mRecordPipeline, ValdGstTypes::VIDEOSINK_NAME)) {
        g_object_set(sink, ValdGstTypes::LOCATION, SysEnv::path(mVideoFile).toUtf8().constData(), nullptr);
        gst_object_unref(sink);
    }
    initTimeStamp();

    mMux = findElement(mRecordPipeline, ValdGstTypes::MATROSKAMUX_NAME);
    watchFirstPicture();
    boundEncoderQueueBytes();
    if (withRotation) {
        keepDecoderOffGL();
        mGlDisplay.shareWith(mRecordPipeline);
        mUiu = findElement(mRecordPipeline, ValdGstTypes::UIU_NAME);
        if (mUiu)
            g_object_set(mUiu, ValdGstTypes::ZOOM, mZoom, ValdGstTypes::Z_ROTATION, mRollAngle, nullptr);
        followTurnAndZoom();
    }
    if (withPitch) {
        mPitchOverlay = findElement(mRecordPipeline, ValdGstTypes::PITCH_OVERLAY_NAME);
        if (mPitchOverlay)
            g_object_set(mPitchOverlay, "shaded-background", TRUE, "font-desc", "Vera, 12", "valignment", 2,
                         "halignment", 0, "ypad", 39, "xpad", 1100, ValdGstTypes::TEXT,
                         pitchText().toUtf8().constData(), nullptr);
    }
    if (mbMicrophoneEnabled && mRecordPipeline)
        linkAudio(mRecordPipeline);

    if (!mRecordPipeline) {
        qCritical() << "Unable to set the video pipeline to the playing state";
        return;
    }
    g_object_set(mRecordPipeline, "message-forward", TRUE, nullptr);
    if (gst_element_set_state(mRecordPipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
        qCritical() << "Unable to set the video pipeline to the playing state";
    else
        gst_bin_recalculate_latency(GST_BIN(mRecordPipeline));
    // A stage started ahead is no longer held out of the line's changes:
    // the line's end stops it with the rest.
    mNextRecording.handOver();
}

namespace {

GstPadProbeReturn sAnswerAllocation(GstPad *, GstPadProbeInfo *info, gpointer)
{
    return GST_QUERY_TYPE(GST_PAD_PROBE_INFO_QUERY(info)) == GST_QUERY_ALLOCATION ? GST_PAD_PROBE_HANDLED
                                                                                  : GST_PAD_PROBE_OK;
}

}

// The decoder would otherwise take its buffers from the GL upload's pool:
// every picture it writes, and every buffer the pool adds, waits for the GL
// thread, which spends the recording's first second compiling the stages'
// shaders; the jitter buffer's thread waits with it and drops what arrives
// meanwhile, and the file lost that second after its first pictures. The
// allocation query answered before the queue leaves the decoder its own
// buffers in plain memory, which the upload copies on the queue's thread.
void ValdPipeline::keepDecoderOffGL()
{
    GstElement *queue = findElement(mRecordPipeline, ValdGstTypes::UIU_QUEUE_NAME);
    if (!queue)
        return;
    GstPad *pad = gst_element_get_static_pad(queue, ValdGstTypes::SINK_PAD);
    gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_QUERY_DOWNSTREAM, sAnswerAllocation, nullptr, nullptr);
    gst_object_unref(pad);
    gst_object_unref(queue);
}

// The muxer's picture input: once a picture passed, the file is a recording
// worth keeping whatever ends it.
void ValdPipeline::watchFirstPicture()
{
    if (!mMux)
        return;
    gst_element_foreach_sink_pad(
            mMux,
            [](GstElement *, GstPad *pad, gpointer recorded) -> gboolean {
                if (g_str_has_prefix(GST_PAD_NAME(pad), "video"))
                    gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER,
                                      [](GstPad *, GstPadProbeInfo *, gpointer data) {
                                          *static_cast<std::atomic<bool> *>(data) = true;
                                          return GST_PAD_PROBE_REMOVE;
                                      },
                                      recorded, nullptr);
                return TRUE;
            },
            &mbPictureRecorded);
}

void ValdPipeline::unlinkVideoPipelineWUpIsUp()
{
    if (!mRecordPipeline)
        return;
    if (mRecordBusWatch) {
        g_source_remove(mRecordBusWatch);
        mRecordBusWatch = 0;
    }
    if (gst_element_set_state(mRecordPipeline, GST_STATE_NULL) == GST_STATE_CHANGE_FAILURE)
        qCritical() << "unable to set the video pipline to the null state";
    if (mAudioSource)
        unlinkAudio(mRecordPipeline);
    if (mUiu)
        g_signal_handlers_disconnect_by_data(mUiu, this);
    for (GstElement **kept : { &mMux, &mUiu, &mPitchOverlay }) {
        if (*kept)
            gst_object_unref(*kept);
        *kept = nullptr;
    }
    gst_object_unref(mRecordPipeline);
    mRecordPipeline = nullptr;
    mbRecordingEnding = false;
    // The line's streaming and GL threads each filled a malloc arena of their
    // own; what they freed stays with the process until returned (about 30 MB
    // per recording on the desktop's llvmpipe).
    FRAME_MEMORY::returnFreed();
    prepareNextRecording();
}

// A source switch, or a file that can take no more, ends the recording
// without waiting on this thread: the recording reads its own port, so the
// new source may come up at once while the end of stream runs through to the
// muxer; the bus watch then finishes and announces the file. One that does
// not end in time is ended at its muxer (abortUnlessEndedIn).
void ValdPipeline::endRecordingInBackground()
{
    if (!mRecordPipeline || mbRecordingEnding)
        return;
    if (!mFsm->isVideoActive() || !getIsVideoPipelinePlaying()) {
        mFsm->parser(GST_EVENT_ABORT_VIDEO);
        return;
    }
    mbRecordingEnding = true;
    stopVideo(true);
    abortUnlessEndedIn(RECORDING_EOS_WAIT_MSEC);
}

// A line far behind (a busy unit) would hold the end of the file for
// seconds more: what it has not passed on yet is given up, and the muxer
// writes the file's end with what it has. Only a muxer that cannot end
// either aborts the recording.
void ValdPipeline::abortUnlessEndedIn(int msec)
{
    const quint64 generation = mRecordGeneration;
    QTimer::singleShot(msec, this, [this, generation] {
        if (!mRecordPipeline || mRecordGeneration != generation || !mbRecordingEnding)
            return;
        if (endLateLineAtTheMuxer()) {
            abortUnlessEndedIn(MUXER_EOS_WAIT_MSEC);
            return;
        }
        qWarning() << "the recording did not end in time; aborting it";
        mFsm->parser(GST_EVENT_ABORT_VIDEO);
    });
}

// False when the muxer was already told to end (or there is none).
bool ValdPipeline::endLateLineAtTheMuxer()
{
    if (!mMux || mbMuxerEnded)
        return false;
    qWarning() << "the recording's line is behind; the file ends with what reached the muxer";
    endAtTheMuxer();
    return true;
}

// The file sink could not write (the card is full, or gone): the recording
// ends as a stop ends it. The muxer writes its duration in place at the end
// of stream, so what reached the card stays a playable recording. The errors
// that follow from the same failure (each source's stopped stream, the
// muxer's last writes) belong to that end.
bool ValdPipeline::endRecordingOnError(GstObject *source, const GError *error)
{
    if (!mRecordPipeline)
        return false;
    if (mbWriteFailed)
        return true;
    GstElement *sink = findElement(mRecordPipeline, ValdGstTypes::VIDEOSINK_NAME);
    const bool fromSink = sink && source == GST_OBJECT(sink);
    if (sink)
        gst_object_unref(sink);
    if (!fromSink || !mMux || error->domain != GST_RESOURCE_ERROR || !mFsm->isVideoActive())
        return false;
    qWarning() << "the recording file takes no more; ending the recording";
    mbWriteFailed = true;
    mbRecordingEnding = true;
    endAtTheMuxer();
    abortUnlessEndedIn(RECORDING_EOS_WAIT_MSEC);
    return true;
}

// After a failed write the line's streams may have stopped short of the
// muxer (a jitter buffer keeps an end of stream behind its stopped task), and
// a late line holds it behind its backlog, so the end of stream goes
// straight into each of the muxer's inputs, each from
// a thread of its own: one input may be waiting in the muxer for another.
// Once the end has left the muxer the file is as complete as it gets; the
// file sink may fail to write its own end and then never reports it.
void ValdPipeline::endAtTheMuxer()
{
    mbMuxerEnded = true;
    GstPad *output = gst_element_get_static_pad(mMux, ValdGstTypes::SRC_PAD);
    const quint64 generation = mRecordGeneration;
    auto finish = [this, generation] {
        if (mRecordPipeline && mRecordGeneration == generation)
            mFsm->parser(GST_EVENT_STOP_VIDEO);
    };
    gst_pad_add_probe(output, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM,
                      [](GstPad *pad, GstPadProbeInfo *info, gpointer data) {
                          if (GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) != GST_EVENT_EOS)
                              return GST_PAD_PROBE_OK;
                          return sQueueCall(pad, info, data);
                      },
                      new tQueuedCall{ this, finish }, sDeleteQueuedCall);
    gst_object_unref(output);

    gst_element_foreach_sink_pad(
            mMux,
            [](GstElement *mux, GstPad *input, gpointer) -> gboolean {
                gst_element_call_async(
                        mux, [](GstElement *, gpointer pad) { gst_pad_send_event(GST_PAD(pad), gst_event_new_eos()); },
                        gst_object_ref(input), gst_object_unref);
                return TRUE;
            },
            nullptr);
}

// Before the unit goes down or the live pipeline is shut: the end of stream
// must reach the muxer, so the file is complete and announced; waited for,
// and given straight to the muxer when the line is late.
void ValdPipeline::finishRecording()
{
    if (!mRecordPipeline)
        return;
    if (!mFsm->isVideoActive() || !getIsVideoPipelinePlaying()) {
        mFsm->parser(GST_EVENT_ABORT_VIDEO);
        return;
    }
    stopVideo(true);
    bool complete = recordingEndedWithin(RECORDING_EOS_WAIT);
    if (!complete && endLateLineAtTheMuxer())
        complete = recordingEndedWithin(MUXER_EOS_WAIT);
    mFsm->parser(complete ? GST_EVENT_STOP_VIDEO : GST_EVENT_ABORT_VIDEO);
}

// Whether the recording's end of stream (not an error) reaches its bus in time.
bool ValdPipeline::recordingEndedWithin(GstClockTime wait)
{
    GstBus *bus = gst_pipeline_get_bus(GST_PIPELINE(mRecordPipeline));
    GstMessage *end = gst_bus_timed_pop_filtered(bus, wait, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    gst_object_unref(bus);
    const bool complete = end && GST_MESSAGE_TYPE(end) == GST_MESSAGE_EOS;
    if (end)
        gst_message_unref(end);
    return complete;
}

void ValdPipeline::setTimeStamp(bool enable)
{
    if (enable == mbTimeStamp)
        return;
    mbTimeStamp = enable;
    initTimeStamp();
}

void ValdPipeline::initTimeStamp()
{
    GstElement *clock = findElement(mRecordPipeline, ValdGstTypes::CLOCK_OVERLAY_NAME);
    if (!clock)
        return;
    g_object_set(clock, "silent", !mbTimeStamp, nullptr);
    gst_object_unref(clock);
}

QString ValdPipeline::getTimeStampFormat()
{
    return QStringLiteral("%1 %2").arg(QLatin1String(ValdGstTypes::DATE_FMT_DD_MM_YY),
                                       QLatin1String(ValdGstTypes::TIME_FMT_24_HR));
}

QString ValdPipeline::pitchText() const
{
    return QString::fromLatin1(ANGLE_SYMBOL) + QStringLiteral(": %2").arg(mPitchAngle, 0, 10)
            + QString::fromLatin1(DEGREE_SYMBOL);
}

void ValdPipeline::processUpdatePitchAngle(int angle)
{
    mPitchAngle = angle;
    updateOverlay(pitchText());
}

QString ValdPipeline::getCustomPicFilePath()
{
    // Unit paths, as requests give them; resolved where a file is opened.
    return SysEnv::unitPath(Fyldex::getNextFileName(VALD_FILE_HANDLER::INTERNAL_MEMORY, VALD_FILE_HANDLER::PHOTO));
}

QString ValdPipeline::getCustomVidFilePath()
{
    return SysEnv::unitPath(Fyldex::getNextFileName(VALD_FILE_HANDLER::INTERNAL_MEMORY, VALD_FILE_HANDLER::RECORDING));
}

// ---- picture request ----

// This pipeline hangs no picture branch on the raw tee: the raw junction is
// blocked, so the fake sink's frame is the picture, and the request ends
// here, which clears the machine's pending flag.
void ValdPipeline::blockPicturePipeline()
{
    mbPictureWritten = savePicture(mPictureFile);
    mFsm->parser(GST_EVENT_STOP_PIC);
}

void ValdPipeline::sendPictureLocation()
{
    if (!mbPictureWritten) {
        qWarning() << "no picture written to" << mPictureFile;
        return;
    }
    ValdPipelineBase::sendPictureLocation();
}
