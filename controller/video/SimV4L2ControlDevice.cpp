/*
 * Answers V4L2 control requests from a table in memory instead of a kernel driver. open() needs
 * the node's file to exist, loads the default controls and returns a made-up descriptor; ioctl()
 * then queries, reads and writes those controls until close(). Failures look like a system call's,
 * -1 with errno set. mLock guards the table and the descriptor, and exposure values are passed on
 * to SimCameraPicture.
 */
#include "SimV4L2ControlDevice.h"

#include "SimCameraPicture.h"
#include "SimVideoDeviceSource.h"
#include "SysEnv.h"
#include "V4L2Types.h"

#include <QFileInfo>
#include <QMutexLocker>

#include <cerrno>
#include <cstring>
#include <linux/videodev2.h>

namespace {

// Not a descriptor of this process: nothing is ever read or closed through it.
const int SIM_FD = 0x5600;

int fail(int err)
{
    errno = err;
    return -1;
}

}

// Each entry gives name, minimum, maximum and value. The table is built afresh per call, so it
// still supplies the defaults after the device's own copy has been written to.
QMap<unsigned int, SimV4L2ControlDevice::tControl> SimV4L2ControlDevice::moduleControls()
{
    return {
        { V4L2::BRIGHTNESS, { "Brightness", 0, 255, 128 } },
        { V4L2::CONTRAST, { "Contrast", 0, 95, 40 } },
        { V4L2::SATURATION, { "Saturation", 0, 100, 64 } },
        { V4L2::HUE, { "Hue", -2000, 2000, 0 } },
        { V4L2::GAMMA, { "Gamma", 100, 300, 120 } },
        { V4L2::GAIN, { "Gain", 0, 8, 4 } },
        { V4L2::WHITE_BALANCE, { "White Balance Temperature", 2800, 6500, 4600 } },
        { V4L2::SHARPNESS, { "Sharpness", 0, 7, 2 } },
        { V4L2::EXPOSURE_ABSOLUTE, { "Exposure, Absolute", 3, 2047, 250 } },
        // 1 manual, 3 aperture priority (automatic).
        { V4L2::EXPOSURE_AUTO, { "Auto Exposure", 0, 3, 3 } },
        { V4L2::AUTO_FOCUS_METHOD, { "Focus Method", 0, 2, 1 } },
    };
}

// The node's name under /dev is the name of its file at the connector.
int SimV4L2ControlDevice::open(const QString &path)
{
    // Only the last part of the path counts: /dev/video0 looks for the file video0 in the source's
    // folder.
    const QString name = QFileInfo(path).fileName();
    const QString node = SysEnv::path(QString::fromLatin1(SimVideoDeviceSource::FOLDER) + QLatin1Char('/') + name);
    if (name.isEmpty() || !QFileInfo(node).isFile())
        return fail(ENOENT);
    QMutexLocker lock(&mLock);
    // Every open starts from the defaults, dropping earlier writes, and the picture is brought
    // back in line with them.
    mControls = moduleControls();
    mFd = SIM_FD;
    showExposure();
    return mFd;
}

void SimV4L2ControlDevice::close(int fd)
{
    QMutexLocker lock(&mLock);
    if (fd == mFd)
        mFd = -1;
}

int SimV4L2ControlDevice::ioctl(int fd, unsigned long request, void *arg)
{
    QMutexLocker lock(&mLock);
    // After close() mFd is -1, so a caller passing -1 would match it; the second test refuses
    // that.
    if (fd != mFd || mFd < 0)
        return fail(EBADF);
    if (request == VIDIOC_QUERYCTRL) {
        auto *query = static_cast<v4l2_queryctrl *>(arg);
        // Checked before the lookup, because operator[] on the map would insert an entry for an
        // unknown id.
        if (!mControls.contains(query->id))
            return fail(EINVAL);
        const tControl &c = mControls[query->id];
        query->minimum = c.min;
        query->maximum = c.max;
        query->step = 1;
        // Taken from a fresh table, since c.value may have been changed by a write.
        query->default_value = moduleControls().value(query->id).value;
        query->flags = 0;
        // Zeroing the field and copying one byte less than its size keeps the name terminated.
        std::memset(query->name, 0, sizeof(query->name));
        std::strncpy(reinterpret_cast<char *>(query->name), c.name.constData(), sizeof(query->name) - 1);
        return 0;
    }
    if (request != VIDIOC_G_CTRL && request != VIDIOC_S_CTRL)
        return fail(ENOTTY);
    auto *control = static_cast<v4l2_control *>(arg);
    if (!mControls.contains(control->id))
        return fail(EINVAL);
    tControl &c = mControls[control->id];
    if (request == VIDIOC_G_CTRL) {
        control->value = c.value;
        return 0;
    }
    // Out-of-range values are refused, not clamped, and the old value stays: exposure 2047 is
    // taken, 2048 fails.
    if (control->value < c.min || control->value > c.max)
        return fail(ERANGE);
    c.value = control->value;
    if (control->id == V4L2::EXPOSURE_AUTO || control->id == V4L2::EXPOSURE_ABSOLUTE)
        showExposure();
    return 0;
}

// The module's picture follows its exposure.
void SimV4L2ControlDevice::showExposure()
{
    // Runs with mLock held, and setExposure() takes the picture's lock inside it. Code holding the
    // picture's lock must therefore never call back into something that takes mLock; the static
    // moduleControls() it uses does not.
    SimCameraPicture::setExposure(mControls.value(V4L2::EXPOSURE_AUTO).value == 1,
                                  mControls.value(V4L2::EXPOSURE_ABSOLUTE).value);
}
