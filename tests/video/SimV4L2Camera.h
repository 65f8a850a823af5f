#ifndef SIMV4L2CAMERA_H
#define SIMV4L2CAMERA_H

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
    struct tControl {
        QByteArray name;
        int min = 0;
        int max = 0;
        int value = 0;
        bool disabled = false;
        bool unreadable = false;
        bool refusesSet = false;
    };

    QMap<unsigned long, tControl> controls;
    int ioctlCalls = 0;

    // Every control the helper reads, as a webcam-like module has them.
    static SimV4L2Camera *fullCamera()
    {
        auto *cam = new SimV4L2Camera;
        cam->controls = {
            { V4L2::BRIGHTNESS, { "Brightness", 0, 255, 128 } },
            { V4L2::CONTRAST, { "Contrast", 0, 95, 40 } },
            { V4L2::SATURATION, { "Saturation", 0, 100, 64 } },
            { V4L2::HUE, { "Hue", -2000, 2000, 0 } },
            { V4L2::GAMMA, { "Gamma", 100, 300, 120 } },
            { V4L2::GAIN, { "Gain", 0, 8, 4 } },
            { V4L2::WHITE_BALANCE, { "White Balance Temperature", 2800, 6500, 4600 } },
            { V4L2::SHARPNESS, { "Sharpness", 0, 7, 2 } },
            { V4L2::EXPOSURE_ABSOLUTE, { "Exposure, Absolute", 3, 2047, 250 } },
            { V4L2::EXPOSURE_AUTO, { "Auto Exposure", 0, 3, 3 } },
            { V4L2::AUTO_FOCUS_METHOD, { "Focus Method", 0, 2, 1 } },
        };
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
