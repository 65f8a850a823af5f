#include "HardwareThread.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QWaitCondition>

namespace {

// One wake-up for every hardware loop: a stop is rare, and each sleeper
// checks its own thread's request.
QMutex &sleepLock()
{
    static QMutex lock;
    return lock;
}

QWaitCondition &sleepers()
{
    static QWaitCondition condition;
    return condition;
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
