#ifndef HARDWARETHREAD_H
#define HARDWARETHREAD_H

#include <QThread>

#include <atomic>

// Helpers for the polling loops of the board-hardware classes, which run
// endless loops on threads of their own.
namespace HARDWARE_THREAD {

// Sleeps for msec unless the current thread is interrupted (through
// interrupt() or stopAndWait(), which wake it at once). False when the
// thread is asked to stop.
bool sleepUnlessInterrupted(int msec);

// Sleeps without waking until the flag is set (the setter calls
// wakeSleepers()) or the thread is asked to stop: a loop with nothing to do
// costs nothing. False when the thread is asked to stop.
bool sleepUntilSet(const std::atomic<bool> &flag);

// Wakes every loop asleep, for one whose flag was just set.
void wakeSleepers();

// Asks a worker thread's loop to end, waking it from its sleep.
void interrupt(QThread *thread);

// Asks a worker thread to end its loop and event loop, and waits for it.
void stopAndWait(QThread *thread);

}

#endif // HARDWARETHREAD_H
