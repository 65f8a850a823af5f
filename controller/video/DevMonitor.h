#ifndef DEVMONITOR_H
#define DEVMONITOR_H

#include "VideoNodeList.h"

#include <QMutex>
#include <QThread>

#include <memory>

class QCoreApplication;
class QTimer;
class VideoDeviceSource;

// Keeps the list of V4L2 capture nodes attached to the unit. Its thread waits
// for the kernel's device events; every add or remove, every node of the
// start-up scan and, once, shortly after start-up, the whole list goes out
// with devConnect.
class DevMonitor : public QThread
{
    Q_OBJECT
public:
    // Without a source the kernel's udev events and V4L2 are used.
    explicit DevMonitor(QCoreApplication *app = nullptr, VideoDeviceSource *source = nullptr);
    ~DevMonitor() override;

    void enumerateDevice();
    void processdeviceNode(bool added, const QString &devNode);

    // Ends the thread's wait; the unit never needs it, tests and shut-down do.
    void stop();

    // udev and V4L2, or the simulated connector when the setting
    // VIDEO_DEVICE_SOURCE is "sim".
    static VideoDeviceSource *defaultSource();

signals:
    void devConnect(VideoNamespace::VideoNodeList devnodes);

protected:
    void run() override;

private slots:
    void onConnTimerExp();

private:
    static void fail(const char *message);
    VideoNamespace::VideoNodeList copyList();

    std::unique_ptr<VideoDeviceSource> mSource;
    QMutex mListLock;
    VideoNamespace::VideoNodeList mNodeList;
    QTimer *mConnTimer;
    QCoreApplication *mApp;
};

#endif // DEVMONITOR_H
