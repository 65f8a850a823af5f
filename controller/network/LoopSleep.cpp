/*
 * Sleeps in slices of at most 50 ms, so 120 ms becomes 50, 50 and 20, checking running before
 * each.
 */
#include "LoopSleep.h"

#include <QThread>

#include <algorithm>

namespace {
constexpr int STOP_CHECK_MSEC = 50;
}

bool LOOP_SLEEP::sleepWhileRunning(int msec, const std::atomic<bool> &running)
{
    for (int slept = 0; slept < msec && running; slept += STOP_CHECK_MSEC)
        QThread::msleep(static_cast<unsigned long>(std::min(STOP_CHECK_MSEC, msec - slept)));
    return running;
}
