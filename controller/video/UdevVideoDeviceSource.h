#ifndef UDEVVIDEODEVICESOURCE_H
#define UDEVVIDEODEVICESOURCE_H

#include "VideoDeviceSource.h"

struct udev;
struct udev_monitor;

// The unit's video device news: a udev monitor on "video4linux" read through
// epoll, and VIDIOC_QUERYCAP on the node.
class UdevVideoDeviceSource : public VideoDeviceSource
{
public:
    UdevVideoDeviceSource();
    ~UdevVideoDeviceSource() override;

    bool isValid() const override { return mUdev != nullptr; }
    QStringList enumerate() override;
    bool open() override;
    int waitForEvents(QVector<tDeviceEvent> &events) override;
    void wake() override;
    bool isCaptureNode(const QString &devNode) override;

private:
    struct udev *mUdev = nullptr;
    struct udev_monitor *mMonitor = nullptr;
    int mMonitorFd = -1;
    int mEpollFd = -1;
    int mWakeFd = -1;
};

#endif // UDEVVIDEODEVICESOURCE_H
