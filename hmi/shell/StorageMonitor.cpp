#include "StorageMonitor.h"

#include "Fyldex.h"

#include <QThread>

StorageMonitor::StorageMonitor()
    : QObject(nullptr)
{
}

void StorageMonitor::stop()
{
    mRunning = false;
}

void StorageMonitor::init()
{
    mMonitoring = true;
    while (mRunning) {
        QThread::msleep(1000);
        if (!mRunning || !mMonitoring)
            continue;
        mPercent = Fyldex::getRemainingPercent(VALD_FILE_HANDLER::SD_CARD);
        mRemainingBytes = Fyldex::getRemainingBytes(VALD_FILE_HANDLER::SD_CARD);
        emit updateMemoryLevel(static_cast<int>(mPercent), mRemainingBytes);
    }
}
