#ifndef SHAREDGLDISPLAY_H
#define SHAREDGLDISPLAY_H

#include <future>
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

    // Makes the display and its context on a thread of its own, so that the
    // first pipeline finds them ready; returns at once.
    void prepare();
    // Gives the display to a pipeline before it leaves the NULL state (made
    // here first if it is not yet); nothing when no GL context can be made.
    void shareWith(GstElement *top);
    // Whether a context was made and is held.
    bool hasContext();
    void release();

private:
    void make();

    std::mutex mLock;
    bool mbTried = false;
    GstGLDisplay *mDisplay = nullptr;
    GstGLContext *mContext = nullptr;
    // Last: destroyed first, so its thread ends before the rest goes.
    std::future<void> mPreparing;
};

#endif // SHAREDGLDISPLAY_H
