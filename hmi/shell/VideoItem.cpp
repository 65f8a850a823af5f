/*
 * Draws a video surface's frames in the scene graph. A repaint passes the previous node to the
 * surface's sink and takes back the node to show, or builds a black rectangle when there is no
 * surface or no sink. The item enters itself in the surface's set, through which new frames
 * trigger repaints, and leaves it on a change of surface or on destruction.
 */
#include "VideoItem.h"

#include "VideoSurface.h"

#include <gst/gst.h>

#include <QQmlEngine>
#include <QSGFlatColorMaterial>
#include <QSGGeometryNode>

VideoItem::VideoItem(QQuickItem *parent)
    : QQuickItem(parent)
    , d(new tPrivate)
{
    // Without this flag Qt Quick does not call updatePaintNode() for the item.
    setFlag(QQuickItem::ItemHasContents, true);
}

VideoItem::~VideoItem()
{
    // Takes the item out of the surface's set first; otherwise the next frame would call update()
    // on a deleted item.
    setSurface(nullptr);
    delete d;
}

void VideoItem::registerType()
{
    qmlRegisterAnonymousType<VideoSurface>("VideoItem", 1);
    qmlRegisterType<VideoItem>("VideoItem", 1, 0, "VideoItem");
}

VideoSurface *VideoItem::surface() const
{
    return d->surface.data();
}

void VideoItem::setSurface(VideoSurface *surface)
{
    // The QPointer reads as null once the surface is destroyed, so a dead surface's set is not
    // touched.
    if (d->surface)
        d->surface->mItems.remove(this);
    d->surface = surface;
    d->surfaceDirty = true;
    if (surface)
        surface->mItems.insert(this);
}

// Render thread, while the GUI thread is blocked.
QSGNode *VideoItem::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    const QRectF r = boundingRect();
    if (d->surfaceDirty) {
        // The old node was built for the previous surface, so it is dropped here and not handed on
        // for reuse.
        delete oldNode;
        oldNode = nullptr;
        d->surfaceDirty = false;
    }
    if (d->surface && d->surface->sink()) {
        QSGNode *node = nullptr;
        // The node is returned through the last argument and stays null if no handler supplies
        // one.
        g_signal_emit_by_name(d->surface->sink(), "update-node", static_cast<void *>(oldNode), r.x(), r.y(),
                              r.width(), r.height(), &node);
        return node;
    }
    return placeholderNode(oldNode, r);
}

QSGNode *VideoItem::placeholderNode(QSGNode *oldNode, const QRectF &r)
{
    auto *node = static_cast<QSGGeometryNode *>(oldNode);
    if (!node) {
        node = new QSGGeometryNode;
        auto *material = new QSGFlatColorMaterial;
        material->setColor(Qt::black);
        node->setMaterial(material);
        node->setFlag(QSGNode::OwnsMaterial);
        // A new node has no geometry yet. Clearing the remembered area makes a non-empty item
        // differ below, even at an unchanged size.
        d->targetArea = QRectF();
    }
    if (r != d->targetArea) {
        auto *geometry = new QSGGeometry(QSGGeometry::defaultAttributes_Point2D(), 4);
        geometry->setDrawingMode(QSGGeometry::DrawTriangleStrip);
        QSGGeometry::Point2D *v = geometry->vertexDataAsPoint2D();
        v[0].set(r.x(), r.y());
        v[1].set(r.x(), r.height());
        v[2].set(r.width(), r.y());
        v[3].set(r.width(), r.height());
        node->setGeometry(geometry);
        node->setFlag(QSGNode::OwnsGeometry);
        d->targetArea = r;
    }
    return node;
}
