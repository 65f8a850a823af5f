#ifndef LOOPSLEEP_H
#define LOOPSLEEP_H

#include <atomic>

// The monitors' loops block their threads; they sleep in short slices so
// that a stop request from another thread ends them at once.
namespace LOOP_SLEEP {

// Sleeps msec unless running turns false meanwhile; returns running.
bool sleepWhileRunning(int msec, const std::atomic<bool> &running);

}

#endif // LOOPSLEEP_H
