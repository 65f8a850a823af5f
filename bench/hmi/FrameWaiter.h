#ifndef FRAMEWAITER_H
#define FRAMEWAITER_H

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickWindow>

#include <functional>

// Counts a window's shown frames, so a benchmark can wait until a state has
// been drawn.
class FrameWaiter
{
public:
    FrameWaiter(QQuickWindow &window, int waitMs) : mWindow(window), mWaitMs(waitMs)
    {
        // The swap comes from the render thread: counted by an event of this
        // thread, which also wakes a wait below at once (counted directly, the
        // wait would sleep on until some other event came).
        QObject::connect(&window, &QQuickWindow::frameSwapped, &mReceiver, [this] { ++mFrames; },
                         Qt::QueuedConnection);
    }

    // As the program's event loop does, old items included (outside an event
    // loop they would stay until the end).
    static void processEvents()
    {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Until ready() holds and a frame begun after that was shown.
    bool waitDrawn(const std::function<bool()> &ready)
    {
        QElapsedTimer guard;
        guard.start();
        while (!ready()) {
            if (guard.elapsed() > mWaitMs)
                return false;
            processEvents();
        }
        const int frames = mFrames;
        mWindow.update();
        while (mFrames == frames) {
            if (guard.elapsed() > mWaitMs)
                return false;
            processEvents();
        }
        return true;
    }

private:
    QQuickWindow &mWindow;
    QObject mReceiver;
    int mWaitMs;
    int mFrames = 0;
};

#endif // FRAMEWAITER_H
