// GLib's headers name a struct member "signals": include them before any Qt header.
#include <gst/gl/gl.h>

#include "SharedGLDisplay.h"

#include <QtGlobal>

SharedGLDisplay::~SharedGLDisplay()
{
    release();
}

void SharedGLDisplay::prepare()
{
    std::lock_guard<std::mutex> locker(mLock);
    makeLocked();
}

// A failed attempt leaves nothing: the next pipeline tries again.
void SharedGLDisplay::makeLocked()
{
    // mDisplay and mContext are set together, so this one pointer tells whether both exist.
    if (mContext)
        return;
    GstGLDisplay *display = gst_gl_display_new();
    GstGLContext *context = nullptr;
    GError *error = nullptr;
    // Both display calls below require the caller to hold the display's object lock.
    GST_OBJECT_LOCK(display);
    const bool made = gst_gl_display_create_context(display, nullptr, &context, &error)
            && gst_gl_display_add_context(display, context);
    GST_OBJECT_UNLOCK(display);
    if (!made) {
        qWarning("no shared GL context: %s", error ? error->message : "?");
        // The context can exist although the attempt failed, when it was created but could not be
        // added to the display.
        if (context)
            gst_object_unref(context);
        gst_object_unref(display);
    } else {
        // The references pass to the members, and release() drops them.
        mDisplay = display;
        mContext = context;
    }
    g_clear_error(&error);
}

void SharedGLDisplay::shareWith(GstElement *top)
{
    if (!top)
        return;
    std::lock_guard<std::mutex> locker(mLock);
    // Not prepare(), which would lock the non-recursive mLock a second time.
    makeLocked();
    // The pipeline is left as it was, without a shared display.
    if (!mContext)
        return;
    // TRUE makes the context persistent, so the element keeps it when it returns to the NULL
    // state.
    GstContext *context = gst_context_new(GST_GL_DISPLAY_CONTEXT_TYPE, TRUE);
    gst_context_set_gl_display(context, mDisplay);
    gst_element_set_context(top, context);
    // The element holds its own reference by now.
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
    // Cleared so that the destructor can follow an explicit release(), and a later shareWith()
    // makes a new pair.
    mContext = nullptr;
    mDisplay = nullptr;
}
