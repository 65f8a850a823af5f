#ifndef VIDEOSURFACE_H
#define VIDEOSURFACE_H

#include <QObject>
#include <QSet>

typedef struct _GstElement GstElement;
class VideoItem;

// The link between the receiver's scene-graph video sink and the items that
// show it: each frame the sink announces repaints every item of the set.
class VideoSurface : public QObject
{
    Q_OBJECT
public:
    explicit VideoSurface(QObject *parent = nullptr);
    ~VideoSurface() override;

    // A new sink element for a chain; every call creates one.
    GstElement *videoSink();
    GstElement *sink() const { return mpSink; }

signals:
    void frameAvailable();

private:
    friend class VideoItem;
    static void onUpdateThunk(GstElement *sink, void *data);
    void onUpdate();

    GstElement *mpSink = nullptr;
    QSet<VideoItem *> mItems;
};

#endif // VIDEOSURFACE_H
