#ifndef STORAGEMONITOR_H
#define STORAGEMONITOR_H

#include <QObject>

#include <atomic>

// Measures the SD card's free space once a second on a thread of its own
// (a loop without event loop) and reports it; a missing card reads (0, -1).
// The first measurement waits for setLibraryReady().
class StorageMonitor : public QObject
{
    Q_OBJECT
public:
    StorageMonitor();

    // Ends the loop after its current pause, so that the thread can finish.
    void stop();
    // The media library knows where the card is: measuring may begin.
    // Until then the loop only waits (callable from any thread).
    void setLibraryReady();

signals:
    void updateMemoryLevel(int percent, qlonglong remainingBytes);

public slots:
    void init();

private:
    qint64 mRemainingBytes = 0;
    qint64 mPercent = 0;
    std::atomic<bool> mRunning { true };
    std::atomic<bool> mLibraryReady { false };
};

#endif // STORAGEMONITOR_H
