// GLib's headers name a struct member "signals": include them before any Qt header.
#include <gst/gl/gl.h>

#include "SharedGLDisplay.h"

#include <QtGlobal>

SharedGLDisplay::~SharedGLDisplay()
{
    if (mPreparing.valid())
        mPreparing.wait();
    release();
}

void SharedGLDisplay::prepare()
{
    std::lock_guard<std::mutex> locker(mLock);
    if (mbTried || mPreparing.valid())
        return;
    mPreparing = std::async(std::launch::async, [this] { make(); });
}

void SharedGLDisplay::make()
{
    std::lock_guard<std::mutex> locker(mLock);
    if (mbTried)
        return;
    mbTried = true;
    mDisplay = gst_gl_display_new();
    GError *error = nullptr;
    GST_OBJECT_LOCK(mDisplay);
    if (gst_gl_display_create_context(mDisplay, nullptr, &mContext, &error))
        gst_gl_display_add_context(mDisplay, mContext);
    else
        qWarning("no shared GL context: %s", error ? error->message : "?");
    GST_OBJECT_UNLOCK(mDisplay);
    g_clear_error(&error);
}

void SharedGLDisplay::shareWith(GstElement *top)
{
    if (!top)
        return;
    make();
    std::lock_guard<std::mutex> locker(mLock);
    if (!mContext)
        return;
    GstContext *context = gst_context_new(GST_GL_DISPLAY_CONTEXT_TYPE, TRUE);
    gst_context_set_gl_display(context, mDisplay);
    gst_element_set_context(top, context);
    gst_context_unref(context);
}

bool SharedGLDisplay::hasContext()
{
    std::lock_guard<std::mutex> locker(mLock);
    return mContext != nullptr;
}

void SharedGLDisplay::release()
{
    std::lock_guard<std::mutex> locker(mLock);
    if (mContext)
        gst_object_unref(mContext);
    if (mDisplay)
        gst_object_unref(mDisplay);
    mContext = nullptr;
    mDisplay = nullptr;
    mbTried = false;
}
