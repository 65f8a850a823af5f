#ifndef V4L2CONTROLDEVICE_H
#define V4L2CONTROLDEVICE_H

#include <QString>

// Where V4L2Helper's control ioctls go: the kernel on the unit. Tests put a
// simulated camera in its place. Results follow the system calls: -1 with
// errno set on failure.
class V4L2ControlDevice
{
public:
    virtual ~V4L2ControlDevice() = default;

    // Opens the node read-write; the descriptor or -1.
    virtual int open(const QString &path);
    virtual void close(int fd);
    virtual int ioctl(int fd, unsigned long request, void *arg);
};

#endif // V4L2CONTROLDEVICE_H
