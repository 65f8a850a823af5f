/*
 * Passes each call straight to the system call of the same name, leaving errno as the kernel set
 * it.
 */
#include "V4L2ControlDevice.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

int V4L2ControlDevice::open(const QString &path)
{
    return ::open(path.toUtf8().constData(), O_RDWR | O_CLOEXEC);
}

void V4L2ControlDevice::close(int fd)
{
    ::close(fd);
}

int V4L2ControlDevice::ioctl(int fd, unsigned long request, void *arg)
{
    int rc;
    // A signal can interrupt the call before it is done; that is no failure of the control, so it
    // is repeated.
    do {
        rc = ::ioctl(fd, request, arg);
    } while (rc < 0 && errno == EINTR);
    return rc;
}
