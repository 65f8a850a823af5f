#ifndef SIMV4L2CAMERA_H
#define SIMV4L2CAMERA_H

#include "SimV4L2ControlDevice.h"
#include "V4L2ControlDevice.h"
#include "V4L2Helper.h"

#include <QMap>

#include <cerrno>
#include <cstring>
#include <linux/videodev2.h>

// A camera node's control side as the kernel answers it: controls that are
// present, absent, disabled, unreadable or that refuse values. Values out
// of a control's range are refused as a driver refuses them.
class SimV4L2Camera : public V4L2ControlDevice
{
public:
    // A control of the module, and how this camera misbehaves with it.
    struct tControl : SimV4L2ControlDevice::tControl {
        bool disabled = false;
        bool unreadable = false;
        bool refusesSet = false;
    };

    QMap<unsigned long, tControl> controls;
    int ioctlCalls = 0;

    // Every control the helper reads, as the simulated unit's camera module has them.
    static SimV4L2Camera *fullCamera()
    {
        auto *cam = new SimV4L2Camera;
        const auto module = SimV4L2ControlDevice::moduleControls();
        for (auto it = module.cbegin(); it != module.cend(); ++it)
            cam->controls.insert(it.key(), { *it });
        return cam;
    }

    int open(const QString &path) override
    {
        if (path.endsWith(QLatin1String("missing"))) {
            errno = ENOENT;
            return -1;
        }
        return 42;
    }
    void close(int) override {}
    int ioctl(int, unsigned long request, void *arg) override
    {
        ++ioctlCalls;
        if (request == VIDIOC_QUERYCTRL) {
            auto *q = static_cast<v4l2_queryctrl *>(arg);
            if (!controls.contains(q->id))
                return fail(EINVAL);
            const tControl &c = controls[q->id];
            q->minimum = c.min;
            q->maximum = c.max;
            q->step = 1;
            q->flags = c.disabled ? V4L2_CTRL_FLAG_DISABLED : 0;
            std::strncpy(reinterpret_cast<char *>(q->name), c.name.constData(), sizeof(q->name) - 1);
            return 0;
        }
        auto *ctl = static_cast<v4l2_control *>(arg);
        if (!controls.contains(ctl->id))
            return fail(EINVAL);
        tControl &c = controls[ctl->id];
        if (request == VIDIOC_G_CTRL) {
            if (c.unreadable)
                return fail(EIO);
            ctl->value = c.value;
            return 0;
        }
        if (request == VIDIOC_S_CTRL) {
            if (c.refusesSet || ctl->value < c.min || ctl->value > c.max)
                return fail(ERANGE);
            c.value = ctl->value;
            return 0;
        }
        return fail(ENOTTY);
    }

private:
    static int fail(int err)
    {
        errno = err;
        return -1;
    }
};

#endif // SIMV4L2CAMERA_H
