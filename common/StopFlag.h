#ifndef STOPFLAG_H
#define STOPFLAG_H

#include <QMutex>
#include <QWaitCondition>

#include <atomic>

// The run flag of a worker's polling loop. Between rounds the loop sleeps in
// sleepWhileRunning(), on a wait condition that clearing the flag from any
// thread wakes at once: a loop sleeping in short slices to notice a stop
// woke tens of times a second for nothing, beside a live picture.
class StopFlag
{
public:
    explicit StopFlag(bool running = true) : mbRunning(running) {}
    StopFlag(const StopFlag &) = delete;
    StopFlag &operator=(const StopFlag &) = delete;

    // Setting false wakes a loop asleep in sleepWhileRunning().
    StopFlag &operator=(bool running);
    operator bool() const { return mbRunning.load(); }

    // Sleeps msec unless the flag is cleared meanwhile; returns the flag.
    bool sleepWhileRunning(int msec);

private:
    std::atomic<bool> mbRunning;
    QMutex mLock;
    QWaitCondition mWake;
};

#endif // STOPFLAG_H
