#ifndef SHAREDGLDISPLAY_H
#define SHAREDGLDISPLAY_H

#include <mutex>

typedef struct _GstElement GstElement;
typedef struct _GstGLDisplay GstGLDisplay;
typedef struct _GstGLContext GstGLContext;

// One GL display with one context, made once and held until release(), for
// every pipeline of a program that draws through GL. Their GL elements take
// the context the display already has before they make one of their own, so
// a new pipeline neither pays for a new context (a GL thread, the driver's
// screen, a few hundred milliseconds on a software renderer) nor leaves one
// behind when it goes.
class SharedGLDisplay
{
public:
    SharedGLDisplay() = default;
    SharedGLDisplay(const SharedGLDisplay &) = delete;
    SharedGLDisplay &operator=(const SharedGLDisplay &) = delete;
    ~SharedGLDisplay();

    // Makes the display and its context now, ahead of the first pipeline.
    // It waits for the GL thread's start: the driver reads the environment
    // there, which must not change meanwhile (setenv beside getenv crashes),
    // so the caller is the thread that changes it.
    void prepare();
    // Gives the display to a pipeline before it leaves the NULL state (made
    // here first if it is not yet); nothing when no GL context can be made.
    void shareWith(GstElement *top);
    // Whether a context was made and is held.
    bool hasContext();
    void release();

private:
    void makeLocked();

    std::mutex mLock;
    GstGLDisplay *mDisplay = nullptr;
    GstGLContext *mContext = nullptr;
};

#endif // SHAREDGLDISPLAY_H
