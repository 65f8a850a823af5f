#ifndef LAUNCHEDRTSPCLIENT_H
#define LAUNCHEDRTSPCLIENT_H

#include <QByteArray>
#include <QString>

// gst-launch-1.0 as an RTSP client we did not write: it plays the stream,
// decodes ten JPEG frames and ends.
class LaunchedRtspClient
{
public:
    // Runs the client to its end, keeping the event loop turning. True when
    // it decoded the frames, whatever its exit code: rtspsrc can post an
    // error while it shuts down after the end of stream (its PAUSE request
    // meets its own teardown's flush), which spoils the code only.
    bool decodesFrames(const QString &url, int msec);

    // What the client printed, for a failure message.
    const QByteArray &output() const { return mOutput; }

private:
    QByteArray mOutput;
};

#endif // LAUNCHEDRTSPCLIENT_H
