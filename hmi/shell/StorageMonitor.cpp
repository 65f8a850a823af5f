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

void StorageMonitor::setLibraryReady()
{
    mLibraryReady = true;
}

void StorageMonitor::init()
{
    while (mRunning) {
        QThread::msleep(1000);
        // The library's locations are written once by the main thread before
        // the flag: read earlier, they could name no card at all.
        if (!mRunning || !mLibraryReady)
            continue;
        // -1: no card when measured. The report is handled later on the main
        // thread, when a card put back meanwhile must not read as full.
        const bool mounted = Fyldex::isMounted(VALD_FILE_HANDLER::SD_CARD);
        mPercent = mounted ? Fyldex::getRemainingPercent(VALD_FILE_HANDLER::SD_CARD) : 0;
        mRemainingBytes = mounted ? Fyldex::getRemainingBytes(VALD_FILE_HANDLER::SD_CARD) : -1;
        emit updateMemoryLevel(static_cast<int>(mPercent), mRemainingBytes);
    }
}
