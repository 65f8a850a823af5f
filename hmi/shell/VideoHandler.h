#ifndef VIDEOHANDLER_H
#define VIDEOHANDLER_H

#include <QObject>

typedef struct _GstBus GstBus;
typedef struct _GstElement GstElement;
typedef struct _GstMessage GstMessage;
class VideoSurface;

// Receives the controller's live picture (RTP/JPEG on the user interface's
// UDP port) and hands the decoded frames to the surface's sink. One per
// process, created and started before the QML document is loaded.
class VideoHandler : public QObject
{
    Q_OBJECT
public:
    static VideoHandler *getInstance();
    ~VideoHandler() override;

    VideoSurface *mpVideoSurface;
    GstElement *pipeline() const { return mpPipeline; }

signals:
    void frameAvailable();

public slots:
    void playJPEGUDPStream();
    void playH264UDPStream();
    void playVideoTestSrc();
    void stopVideoTestSrc();
    // Stops the picture for good: no streaming thread left running.
    void stop();

private:
    VideoHandler();
    void init();
    void createPipeLine();
    void clearPipeLine();
    void startFreshPipeline();
    GstElement *makeUdpSource();
    bool addChain(const char *operation, int line, std::initializer_list<GstElement *> chain);
    static int bus_call(GstBus *bus, GstMessage *message, void *data);

    static VideoHandler *pVideoHandlerInstance;
    GstElement *mpPipeline = nullptr;
};

#endif // VIDEOHANDLER_H
