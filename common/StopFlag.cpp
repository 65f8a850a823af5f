#include "StopFlag.h"

#include <QDeadlineTimer>
#include <QMutexLocker>

StopFlag &StopFlag::operator=(bool running)
{
    // Under the lock: a loop between its check and its wait cannot miss it.
    QMutexLocker lock(&mLock);
    mbRunning = running;
    if (!running)
        mWake.wakeAll();
    return *this;
}

bool StopFlag::sleepWhileRunning(int msec)
{
    QDeadlineTimer deadline(qMax(msec, 0));
    QMutexLocker lock(&mLock);
    while (mbRunning && !deadline.hasExpired())
        mWake.wait(&mLock, deadline);
    return mbRunning;
}
