#include "HardwareThread.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QWaitCondition>

namespace {

// One wake-up for every hardware loop: a stop is rare, and each sleeper
// checks its own thread's request. Never destroyed: a loop still asleep
// while the program exits must not wait on a destroyed condition.
QMutex &sleepLock()
{
    static auto *lock = new QMutex;
    return *lock;
}

QWaitCondition &sleepers()
{
    static auto *condition = new QWaitCondition;
    return *condition;
}

}

bool HARDWARE_THREAD::sleepUnlessInterrupted(int msec)
{
    QThread *self = QThread::currentThread();
    QDeadlineTimer deadline(qMax(msec, 0));
    QMutexLocker lock(&sleepLock());
    while (!self->isInterruptionRequested()) {
        if (deadline.hasExpired())
            return true;
        sleepers().wait(&sleepLock(), deadline);
    }
    return false;
}

bool HARDWARE_THREAD::sleepUntilSet(const std::atomic<bool> &flag)
{
    QThread *self = QThread::currentThread();
    QMutexLocker lock(&sleepLock());
    while (!self->isInterruptionRequested()) {
        if (flag)
            return true;
        sleepers().wait(&sleepLock());
    }
    return false;
}

void HARDWARE_THREAD::wakeSleepers()
{
    // Under the lock: a loop between its check of the flag and its wait cannot miss it.
    QMutexLocker lock(&sleepLock());
    sleepers().wakeAll();
}

void HARDWARE_THREAD::interrupt(QThread *thread)
{
    if (!thread)
        return;
    // Under the lock: a loop between its check and its wait cannot miss it.
    QMutexLocker lock(&sleepLock());
    thread->requestInterruption();
    sleepers().wakeAll();
}

void HARDWARE_THREAD::stopAndWait(QThread *thread)
{
    if (!thread)
        return;
    interrupt(thread);
    thread->quit();
    thread->wait();
}
