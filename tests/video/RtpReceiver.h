#ifndef RTPRECEIVER_H
#define RTPRECEIVER_H

#include "VideoTestSupport.h"

#include <QString>

// Receives RTP on a loopback port and decodes it, as a client of the unit
// would: "rtpjpegdepay ! jpegdec" for the display stream, "rtph264depay !
// avdec_h264" for the RTSP UDP branch.
class RtpReceiver
{
public:
    RtpReceiver(int port, const QString &caps, const QString &decode)
    {
        // A receive buffer that holds a burst of key frames: on a busy
        // machine the receiver may be late to read them.
        const QString line = QStringLiteral("udpsrc address=127.0.0.1 port=%1 buffer-size=5242880 caps=\"%2\" ! %3 "
                                            "! appsink name=frames sync=false max-buffers=4 drop=true")
                                     .arg(port)
                                     .arg(caps, decode);
        mPipeline = gst_parse_launch(line.toUtf8().constData(), nullptr);
        gst_element_set_state(mPipeline, GST_STATE_PLAYING);
    }
    ~RtpReceiver()
    {
        gst_element_set_state(mPipeline, GST_STATE_NULL);
        gst_object_unref(mPipeline);
    }

    static RtpReceiver *jpeg(int port)
    {
        return new RtpReceiver(port,
                               QStringLiteral("application/x-rtp,media=video,clock-rate=90000,encoding-name=JPEG,"
                                              "payload=26"),
                               QStringLiteral("rtpjpegdepay ! jpegdec"));
    }
    static RtpReceiver *h264(int port)
    {
        return new RtpReceiver(port,
                               QStringLiteral("application/x-rtp,media=video,clock-rate=90000,encoding-name=H264,"
                                              "payload=96"),
                               QStringLiteral("rtph264depay ! h264parse ! avdec_h264"));
    }

    // The size of the next decoded picture; empty when none came in time.
    // The bound is generous: the first decodable frame can take long to come
    // when the machine is loaded, and only its coming matters.
    QSize frameSize() { return VIDEO_TEST::pullFrameSize(mPipeline, "frames", 60); }
    // The next decoded picture (the caller unrefs it); null when none came in time.
    GstSample *nextSample() { return VIDEO_TEST::pullSample(mPipeline, "frames", 60); }

private:
    GstElement *mPipeline = nullptr;
};

#endif // RTPRECEIVER_H
