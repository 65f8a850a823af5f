#ifndef VIDEODEVICESOURCE_H
#define VIDEODEVICESOURCE_H

#include <QString>
#include <QStringList>
#include <QVector>

// Where the device monitor learns about V4L2 nodes: the kernel's udev events
// of the "video4linux" subsystem and the node's capability query. The unit
// uses UdevVideoDeviceSource; tests put the kernel's side in their place.
class VideoDeviceSource
{
public:
    struct tDeviceEvent {
        QString action; // "add", "remove", "change", ...
        QString devNode;
    };

    virtual ~VideoDeviceSource() = default;

    // False when the event source could not be created at all.
    virtual bool isValid() const = 0;
    // The video nodes present now that hang on a USB device, in scan order.
    virtual QStringList enumerate() = 0;
    // Prepares waiting; false (after logging why) when that is impossible.
    virtual bool open() = 0;
    // Blocks until events arrive or wake() is called. Returns the number of
    // events, 0 after a wake-up, or -1 with errno set.
    virtual int waitForEvents(QVector<tDeviceEvent> &events) = 0;
    // Ends a waitForEvents() in progress, from any thread.
    virtual void wake() = 0;
    // The node opens and reports video capture in its device capabilities.
    virtual bool isCaptureNode(const QString &devNode) = 0;
};

#endif // VIDEODEVICESOURCE_H
