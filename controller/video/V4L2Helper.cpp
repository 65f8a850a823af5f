/*
 * Reads and sets camera controls through a V4L2ControlDevice, which is either the kernel or a
 * simulated module. init() opens the node and fills mControlMap, with the values found then kept
 * as the defaults to return to. Reading and setting both go through queryControl() first, so a
 * missing or disabled control is turned away before its value is touched. The map changes only
 * after the camera has accepted a value.
 */
#include "V4L2Helper.h"
#include "SimV4L2ControlDevice.h"
#include "SysEnv.h"
#include "V4L2ControlDevice.h"

#include <QDebug>

#include <cerrno>
#include <cstring>
#include <linux/videodev2.h>

namespace {

// Start values of resetToInitValues().
const QMap<V4L2::eCONTROL, unsigned long> initControlMap = {
    { V4L2::BRIGHTNESS, 128 }, { V4L2::CONTRAST, 40 }, { V4L2::SATURATION, 64 }, { V4L2::HUE, 0 },
    { V4L2::GAMMA, 120 },      { V4L2::GAIN, 4 },      { V4L2::SHARPNESS, 2 },
};

QString errorText(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

}

// Takes ownership of the device: it is held in a unique_ptr and deleted with the helper, so the
// caller must not delete it.
V4L2Helper::V4L2Helper(V4L2ControlDevice *device)
    : QObject(nullptr)
    , mDevice(device ? device : defaultDevice())
{
}

// The simulated unit's camera module answers its controls itself.
V4L2ControlDevice *V4L2Helper::defaultDevice()
{
    // Both branches return a new object, which the constructor's unique_ptr takes over.
    if (SysEnv::setting("VIDEO_DEVICE_SOURCE", QString()) == QLatin1String("sim"))
        return new SimV4L2ControlDevice;
    return new V4L2ControlDevice;
}

V4L2Helper::~V4L2Helper()
{
    // mDevice still exists while this body runs, so the descriptor is closed through the same
    // device that opened it.
    closeVideo();
}

const QVector<V4L2::eCONTROL> &V4L2Helper::controlOrder()
{
    static const QVector<V4L2::eCONTROL> order = {
        V4L2::BRIGHTNESS, V4L2::CONTRAST, V4L2::SATURATION,        V4L2::HUE,
        V4L2::GAMMA,      V4L2::GAIN,     V4L2::WHITE_BALANCE,     V4L2::SHARPNESS,
        V4L2::EXPOSURE_ABSOLUTE, V4L2::EXPOSURE_AUTO, V4L2::AUTO_FOCUS_METHOD,
    };
    return order;
}

QString V4L2Helper::getControlString(unsigned long id)
{
    switch (id) {
    case 0x00980900: return QStringLiteral("brightness");
    case 0x00980901: return QStringLiteral("contrast");
    case 0x00980902: return QStringLiteral("saturation");
    case 0x00980903: return QStringLiteral("hue");
    case 0x00980910: return QStringLiteral("gamma");
    case 0x00980913: return QStringLiteral("gain");
    case 0x0098091A: return QStringLiteral("white bal");
    case 0x0098091B: return QStringLiteral("sharpness");
    case 0x00981A02: return QStringLiteral("auto focus method");
    case 0x009A0902: return QStringLiteral("absolute exposure");
    case 0x009A0903: return QStringLiteral("exposure auto");
    // An id outside this list still gives a printable text, so log lines built from it stay whole.
    default: return QStringLiteral("???");
    }
}

bool V4L2Helper::openVideo(const QString &devNode)
{
    // The old value of mFd is overwritten, so a node still open has to be closed first, as init()
    // does.
    mFd = mDevice->open(SysEnv::path(devNode));
    if (mFd < 0) {
        // errno is copied before anything is logged, because the logging may itself change it.
        const int err = errno;
        qCritical().noquote() << QStringLiteral("could not open ") + devNode << errorText(err);
        return false;
    }
    return true;
}

void V4L2Helper::closeVideo()
{
    if (mFd >= 0)
        mDevice->close(mFd);
    mFd = -1;
    // The values belong to the node just closed; an empty map keeps them from being taken for
    // those of the next camera.
    mControlMap.clear();
}

void V4L2Helper::init(const QString &devNode)
{
    // Closing first also empties the map, so it stays empty when the new node cannot be opened.
    closeVideo();
    if (!openVideo(devNode)) {
        qCritical() << "cant open vid";
        return;
    }
    for (V4L2::eCONTROL control : controlOrder())
        mControlMap[control] = getV4L2Control(control);
    // What the camera holds at this moment becomes the target of resetControlsToDefaults(),
    // whatever default the driver states.
    for (V4L2::tVidCtl &ctl : mControlMap)
        ctl.defaultValue = ctl.value;
}

// The control query shared by reading and setting; false (after the
// warning) when the control is missing or disabled.
bool V4L2Helper::queryControl(unsigned long id, V4L2::tVidCtl &ctl)
{
    v4l2_queryctrl query;
    std::memset(&query, 0, sizeof(query));
    query.id = static_cast<__u32>(id);
    if (mDevice->ioctl(mFd, VIDIOC_QUERYCTRL, &query) < 0) {
        qWarning().noquote() << QStringLiteral("controls not supported for ") + getControlString(id);
        return false;
    }
    if (query.flags & V4L2_CTRL_FLAG_DISABLED) {
        qWarning().noquote() << QStringLiteral("controls disabled for ") + getControlString(id);
        return false;
    }
    ctl.min = query.minimum;
    ctl.max = query.maximum;
    ctl.step = query.step;
    const char *name = reinterpret_cast<const char *>(query.name);
    // The name is a fixed array that need not end in a zero byte, so its length is limited to the
    // array's size.
    ctl.name = QString::fromUtf8(name, static_cast<int>(strnlen(name, sizeof(query.name))));
    return true;
}

// Failure comes back in two forms, both with valid false: an entirely blank entry when the query
// fails, or one with name and range filled in when only reading the value fails.
V4L2::tVidCtl V4L2Helper::getV4L2Control(unsigned long id)
{
    V4L2::tVidCtl ctl;
    if (!queryControl(id, ctl))
        return V4L2::tVidCtl();
    v4l2_control control;
    std::memset(&control, 0, sizeof(control));
    control.id = static_cast<__u32>(id);
    if (mDevice->ioctl(mFd, VIDIOC_G_CTRL, &control) < 0) {
        qCritical().noquote() << QStringLiteral("cant get the ctl ") + getControlString(id);
        return ctl;
    }
    ctl.valid = true;
    ctl.value = control.value;
    return ctl;
}

bool V4L2Helper::setV4L2Control(unsigned long id, int value)
{
    V4L2::tVidCtl ctl;
    // The query also supplies the name for the messages below. The value is not compared with the
    // range here; one outside it is left to the device to handle.
    if (!queryControl(id, ctl))
        return false;
    v4l2_control control;
    std::memset(&control, 0, sizeof(control));
    control.id = static_cast<__u32>(id);
    control.value = value;
    if (mDevice->ioctl(mFd, VIDIOC_S_CTRL, &control) < 0) {
        const int err = errno;
        qWarning("failure setting control 0x%0X %s to %d (%s)", static_cast<unsigned>(id), qPrintable(ctl.name),
                 value, qPrintable(errorText(err)));
        return false;
    }
    qDebug("success setting %s to %d ", qPrintable(ctl.name), value);
    return true;
}

void V4L2Helper::updateVideoControl(V4L2::eCONTROL control, int val)
{
    if (mFd < 0) {
        qWarning() << "fd is not open";
        return;
    }
    // The map takes the new value only on success, so after a refusal it still shows the last one
    // accepted.
    if (setV4L2Control(control, val))
        mControlMap[control].value = val;
}

void V4L2Helper::resetControlsToDefaults()
{
    // If brightness was 100 at init() and was later moved to 140, it is set to 100 again. QMap
    // goes through its keys in ascending order, so EXPOSURE_AUTO (0x009A0901) is set before
    // EXPOSURE_ABSOLUTE (0x009A0902).
    for (auto it = mControlMap.begin(); it != mControlMap.end(); ++it) {
        qWarning().noquote() << QStringLiteral("resetting ") + it->name << QStringLiteral("to ") << it->defaultValue;
        if (setV4L2Control(it.key(), it->defaultValue))
            it->value = it->defaultValue;
    }
}

void V4L2Helper::resetToInitValues()
{
    // Works from the fixed table and not from what init() read, so the camera's state at opening
    // plays no part. A refused control is logged by setV4L2Control() and the rest still follow.
    for (auto it = initControlMap.cbegin(); it != initControlMap.cend(); ++it)
        setV4L2Control(it.key(), static_cast<int>(it.value()));
}

void V4L2Helper::printVideoControls()
{
    // qAsConst keeps the loop from detaching, and so copying, the map when its data is shared.
    for (const V4L2::tVidCtl &ctl : qAsConst(mControlMap)) {
        if (!ctl.valid) {
            qDebug() << "INVALID CONTROL";
            continue;
        }
        // A control with minimum 0, value 128, maximum 255, step 1 and default 128 ends in
        // [0/128/255/1{128}].
        qDebug().noquote() << QStringLiteral("%1 - [min/value/max/(step){default}] = [%2/%3/%4/%5{%6}]")
                                      .arg(ctl.name)
                                      .arg(ctl.min)
                                      .arg(ctl.value)
                                      .arg(ctl.max)
                                      .arg(ctl.step)
                                      .arg(ctl.defaultValue);
    }
}
