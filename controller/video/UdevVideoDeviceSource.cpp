/*
 * Finds USB cameras through libudev and waits for news of them. The constructor sets up the
 * monitor, open() puts its descriptor and a wake eventfd into one epoll set, and waitForEvents()
 * blocks on that set until a device changes or wake() is called. A failure in the constructor is
 * not reported there: it leaves null pointers or a descriptor of -1, which enumerate() and open()
 * check for.
 */
#include "UdevVideoDeviceSource.h"
#include "SysEnv.h"

#include <QDebug>

#include <libudev.h>
#include <linux/videodev2.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

constexpr int MAX_EVENTS = 5;

// udev returns null for an attribute or property the device lacks, and neither a %s nor the event
// strings should be handed that.
const char *text(const char *value)
{
    return value ? value : "";
}

}

UdevVideoDeviceSource::UdevVideoDeviceSource()
    : mUdev(udev_new())
{
    if (!mUdev)
        return;
    // The "udev" source reports a device after udev's rules have been applied, when its node has
    // been set up; the "kernel" source would report it earlier.
    mMonitor = udev_monitor_new_from_netlink(mUdev, "udev");
    if (!mMonitor)
        return;
    // The filter goes in before receiving is switched on, so that no other subsystem's events get
    // queued. From then on events collect in the socket, and a camera plugged in between
    // enumerate() and the first wait is still reported.
    udev_monitor_filter_add_match_subsystem_devtype(mMonitor, "video4linux", nullptr);
    udev_monitor_enable_receiving(mMonitor);
    mMonitorFd = udev_monitor_get_fd(mMonitor);
}

UdevVideoDeviceSource::~UdevVideoDeviceSource()
{
    // mMonitorFd is not closed here: it belongs to the monitor and goes with its last reference.
    if (mEpollFd >= 0)
        ::close(mEpollFd);
    if (mWakeFd >= 0)
        ::close(mWakeFd);
    if (mMonitor)
        udev_monitor_unref(mMonitor);
    if (mUdev)
        udev_unref(mUdev);
}

QStringList UdevVideoDeviceSource::enumerate()
{
    QStringList nodes;
    if (!mUdev)
        return nodes;
    struct udev_enumerate *enumerate = udev_enumerate_new(mUdev);
    udev_enumerate_add_match_subsystem(enumerate, "video4linux");
    udev_enumerate_scan_devices(enumerate);
    struct udev_list_entry *entry;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate)) {
        struct udev_device *dev = udev_device_new_from_syspath(mUdev, udev_list_entry_get_name(entry));
        if (!dev)
            continue;
        // The parent is borrowed from dev and lives as long as it does, so only dev is released
        // below. A node without a USB parent is left out of the list.
        struct udev_device *usb = udev_device_get_parent_with_subsystem_devtype(dev, "usb", "usb_device");
        qDebug("Dev node path: %s", text(udev_device_get_devnode(dev)));
        if (usb) {
            qDebug("usb = %s:%s", text(udev_device_get_sysattr_value(usb, "idVendor")),
                   text(udev_device_get_sysattr_value(usb, "idProduct")));
            qDebug("manufacturer = %s", text(udev_device_get_sysattr_value(usb, "manufacturer")));
            qDebug("product = %s", text(udev_device_get_sysattr_value(usb, "product")));
            qDebug("serial = %s", text(udev_device_get_sysattr_value(usb, "serial")));
            nodes.append(QString::fromUtf8(text(udev_device_get_devnode(dev))));
        }
        udev_device_unref(dev);
    }
    udev_enumerate_unref(enumerate);
    return nodes;
}

bool UdevVideoDeviceSource::open()
{
    mEpollFd = epoll_create1(EPOLL_CLOEXEC);
    if (mEpollFd < 0) {
        qCritical() << "error creating epoll";
        return false;
    }
    epoll_event ev {};
    ev.events = EPOLLIN;
    ev.data.fd = mMonitorFd;
    // mMonitorFd is still -1 when the constructor gave up early, so a source without a monitor
    // fails to open here.
    if (mMonitorFd < 0 || epoll_ctl(mEpollFd, EPOLL_CTL_ADD, mMonitorFd, &ev) < 0) {
        qCritical() << "Fail to add fd to epoll";
        ::close(mEpollFd);
        mEpollFd = -1;
        return false;
    }
    mWakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    // The source opens even without an eventfd; wake() then does nothing and only a device event
    // ends the wait.
    if (mWakeFd >= 0) {
        ev.data.fd = mWakeFd;
        epoll_ctl(mEpollFd, EPOLL_CTL_ADD, mWakeFd, &ev);
    }
    return true;
}

int UdevVideoDeviceSource::waitForEvents(QVector<tDeviceEvent> &events)
{
    events.clear();
    epoll_event ready[MAX_EVENTS];
    const int count = epoll_wait(mEpollFd, ready, MAX_EVENTS, -1);
    if (count < 0)
        return -1;
    qDebug("Got %d uevent message", count);
    for (int i = 0; i < count; ++i) {
        if (ready[i].data.fd == mWakeFd) {
            eventfd_t value;
            // Sets the counter back to zero, so that several wakes count as one and the next
            // epoll_wait() blocks again.
            eventfd_read(mWakeFd, &value);
            continue;
        }
        if (ready[i].data.fd != mMonitorFd || !(ready[i].events & EPOLLIN))
            continue;
        // One device is taken per wait. epoll is level-triggered here, so further queued devices
        // make the next epoll_wait() return at once.
        struct udev_device *dev = udev_monitor_receive_device(mMonitor);
        if (!dev)
            continue;
        qDebug("   Action: %s", text(udev_device_get_action(dev)));
        qDebug("   Node: %s", text(udev_device_get_devnode(dev)));
        qDebug("   Subsystem: %s", text(udev_device_get_subsystem(dev)));
        qDebug("   Devtype: %s", text(udev_device_get_devtype(dev)));
        qDebug("   Driver: %s", text(udev_device_get_driver(dev)));
        qDebug("   dev path: %s", text(udev_device_get_devpath(dev)));
        events.append({ QString::fromUtf8(text(udev_device_get_action(dev))),
                        QString::fromUtf8(text(udev_device_get_devnode(dev))) });
        udev_device_unref(dev);
    }
    // Gives 0 when only a wake came in, which the caller can tell from the -1 of a failed wait.
    return events.size();
}

void UdevVideoDeviceSource::wake()
{
    if (mWakeFd >= 0)
        eventfd_write(mWakeFd, 1);
}

bool UdevVideoDeviceSource::isCaptureNode(const QString &devNode)
{
    const int fd = ::open(SysEnv::path(devNode).toUtf8().constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        qWarning() << "could not open fd for video node:" << devNode;
        return false;
    }
    v4l2_capability caps;
    // A failed VIDIOC_QUERYCAP leaves the zeros in place, and the node then counts as no capture
    // node.
    std::memset(&caps, 0, sizeof(caps));
    ::ioctl(fd, VIDIOC_QUERYCAP, &caps);
    ::close(fd);
    // device_caps describes this node alone, while capabilities covers the whole device: a
    // camera's metadata node would pass a test of the latter.
    return caps.device_caps & V4L2_CAP_VIDEO_CAPTURE;
}
