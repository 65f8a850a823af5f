#ifndef HARDWARETHREAD_H
#define HARDWARETHREAD_H

#include <QThread>

// Helpers for the polling loops of the board-hardware classes, which run
// endless loops on threads of their own.
namespace HARDWARE_THREAD {

// Sleeps for msec in short slices so that an interruption request on the
// current thread ends the wait early. False when the thread is asked to stop.
bool sleepUnlessInterrupted(int msec);

// Asks a worker thread to end its loop and event loop, and waits for it.
void stopAndWait(QThread *thread);

}

#endif // HARDWARETHREAD_H
