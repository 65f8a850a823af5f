#ifndef VIDEOITEM_H
#define VIDEOITEM_H

#include <QPointer>
#include <QQuickItem>
#include <QRectF>

class VideoSurface;

// The QML type that draws the surface's sink: on each repaint it asks the
// sink for the scene-graph node of its current frame; without a sink it
// shows a black rectangle.
class VideoItem : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(VideoSurface *surface READ surface WRITE setSurface)
public:
    explicit VideoItem(QQuickItem *parent = nullptr);
    ~VideoItem() override;

    VideoSurface *surface() const;
    void setSurface(VideoSurface *surface);

    static void registerType();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;

private:
    QSGNode *placeholderNode(QSGNode *oldNode, const QRectF &rect);

    struct tPrivate {
        QPointer<VideoSurface> surface;
        bool surfaceDirty = true;
        QRectF targetArea;
    };
    tPrivate *d;
};

#endif // VIDEOITEM_H
