#include "VideoSurface.h"

#include "VideoItem.h"

#include <gst/gst.h>

VideoSurface::VideoSurface(QObject *parent)
    : QObject(parent)
{
}

VideoSurface::~VideoSurface() = default;

GstElement *VideoSurface::videoSink()
{
    // Must run on the GUI thread: the element announces frames from the
    // thread that created it.
    mpSink = gst_element_factory_make("qtquick2videosink", nullptr);
    if (mpSink)
        g_signal_connect(mpSink, "update", G_CALLBACK(&VideoSurface::onUpdateThunk), this);
    return mpSink;
}

void VideoSurface::onUpdateThunk(GstElement *, void *data)
{
    static_cast<VideoSurface *>(data)->onUpdate();
}

void VideoSurface::onUpdate()
{
    emit frameAvailable();
    for (VideoItem *item : qAsConst(mItems))
        item->update();
}
