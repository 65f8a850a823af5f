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

template <typename F> bool waitFor(F done)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < WAIT_MS)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    return done();
}

}

#endif // LOOPWAIT_H
