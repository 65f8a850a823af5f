#ifndef LOOPWAIT_H
#define LOOPWAIT_H

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

// The event loop of the video benchmarks: run it for a while, or until a
// condition holds (false after WAIT_MS: a busy machine takes long to start GL).
namespace LOOP_WAIT {

constexpr int WAIT_MS = 120000;

inline void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Sleeps between events: processEvents() with a time limit never waits (it
// drops WaitForMoreEvents), and its spin is counted as the work of the
// process it runs in, dravik's in the recording benchmark. The tick wakes the
// wait for conditions that no event of this thread announces.
template <typename F> bool waitFor(F done)
{
    QElapsedTimer t;
    t.start();
    QTimer tick;
    tick.start(10);
    while (!done() && t.elapsed() < WAIT_MS)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}

}

#endif // LOOPWAIT_H
