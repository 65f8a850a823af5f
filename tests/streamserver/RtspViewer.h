#ifndef RTSPVIEWER_H
#define RTSPVIEWER_H

#include <QString>

#include <atomic>

typedef struct _GstElement GstElement;

// An RTSP client in this process (rtspsrc, over TCP unless told otherwise)
// that decodes the JPEG frames it receives and counts them.
class RtspViewer
{
public:
    RtspViewer() = default;
    ~RtspViewer();

    bool start(const QString &url, const char *protocols = "tcp");
    void stop();

    int frames() const { return mFrames.load(); }
    // An error or the end of the stream was posted.
    bool ended();

private:
    GstElement *mPipeline = nullptr;
    std::atomic<int> mFrames { 0 };
    bool mEnded = false;
};

#endif // RTSPVIEWER_H
