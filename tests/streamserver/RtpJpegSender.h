#ifndef RTPJPEGSENDER_H
#define RTPJPEGSENDER_H

typedef struct _GstElement GstElement;

// What the controller sends the streaming server: live RTP/JPEG (payload 26)
// to a loopback UDP port, from a test picture.
class RtpJpegSender
{
public:
    RtpJpegSender() = default;
    ~RtpJpegSender();

    bool start(int port, int width = 320, int height = 240, int fps = 15);
    void stop();

private:
    GstElement *mPipeline = nullptr;
};

#endif // RTPJPEGSENDER_H
