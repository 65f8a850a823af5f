#ifndef DMESGHANDLER_H
#define DMESGHANDLER_H

#include <QObject>
#include <QString>

#include <atomic>

// Takes kernel-log snapshots on a thread of its own. dumpDmesg() is called
// from the main thread; start() is the thread's polling loop, which ends
// only when the thread is asked to stop.
class dmesgHandler : public QObject
{
    Q_OBJECT
public:
    dmesgHandler() = default;

    bool isDumpPending() const { return mbDumpDmesg; }

public slots:
    void dumpDmesg();
    void start();

signals:
    void dmesgData(const QString &line);

private:
    void takeSnapshot();

    std::atomic<bool> mbDumpDmesg { false };
};

#endif // DMESGHANDLER_H
