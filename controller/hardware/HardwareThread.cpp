#include "HardwareThread.h"

#include <QDeadlineTimer>

namespace {
constexpr int SLICE_MSEC = 20;
}

bool HARDWARE_THREAD::sleepUnlessInterrupted(int msec)
{
    QThread *self = QThread::currentThread();
    QDeadlineTimer deadline(msec);
    while (!self->isInterruptionRequested()) {
        const qint64 left = deadline.remainingTime();
        if (left <= 0)
            return true;
        QThread::msleep(static_cast<unsigned long>(qMin<qint64>(left, SLICE_MSEC)));
    }
    return false;
}

void HARDWARE_THREAD::stopAndWait(QThread *thread)
{
    if (!thread)
        return;
    thread->requestInterruption();
    thread->quit();
    thread->wait();
}
