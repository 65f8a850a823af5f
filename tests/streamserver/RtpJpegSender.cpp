/*
 * Builds and runs one GStreamer pipeline that encodes a live test picture as JPEG and sends it by
 * RTP to a loopback port; start() ends a running one first.
 */
#include <gst/gst.h>

#include "RtpJpegSender.h"

#include <QByteArray>

RtpJpegSender::~RtpJpegSender()
{
    stop();
}

bool RtpJpegSender::start(int port, int width, int height, int fps)
{
    stop();
    const QByteArray line = QByteArray("videotestsrc is-live=true ! video/x-raw,format=I420,width=")
        + QByteArray::number(width) + ",height=" + QByteArray::number(height) + ",framerate="
        + QByteArray::number(fps) + "/1 ! jpegenc ! rtpjpegpay pt=26 ! udpsink host=127.0.0.1 port="
        + QByteArray::number(port);
    mPipeline = gst_parse_launch(line.constData(), nullptr);
    return mPipeline && gst_element_set_state(mPipeline, GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE;
}

void RtpJpegSender::stop()
{
    if (!mPipeline)
        return;
    // GStreamer requires the NULL state before a pipeline's last reference is dropped.
    gst_element_set_state(mPipeline, GST_STATE_NULL);
    gst_object_unref(mPipeline);
    mPipeline = nullptr;
}
