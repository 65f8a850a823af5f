#ifndef V4L2HELPER_H
#define V4L2HELPER_H

#include "V4L2Types.h"

#include <QMap>
#include <QObject>

#include <memory>

class V4L2ControlDevice;

// The picture controls of the camera node in use. init() opens the node on
// a descriptor of its own (the camera source streams from it independently)
// and reads a fixed set of controls into mControlMap, which the owner reads
// directly; a control the camera lacks is held with valid false.
class V4L2Helper : public QObject
{
    Q_OBJECT
public:
    // Without a device the kernel's ioctls are used (in the simulated unit,
    // VALD_VIDEO_DEVICE_SOURCE=sim, its camera module's).
    explicit V4L2Helper(V4L2ControlDevice *device = nullptr);
    ~V4L2Helper() override;

    void init(const QString &devNode);
    bool openVideo(const QString &devNode);
    void closeVideo();
    bool isOpen() const { return mFd >= 0; }

    V4L2::tVidCtl getV4L2Control(unsigned long id);
    // Sets the control on the camera; the map is not touched.
    bool setV4L2Control(unsigned long id, int value);
    static QString getControlString(unsigned long id);
    void printVideoControls();

    // The controls init() reads, in the order it reads them.
    static const QVector<V4L2::eCONTROL> &controlOrder();

    QMap<V4L2::eCONTROL, V4L2::tVidCtl> mControlMap;

public slots:
    void updateVideoControl(V4L2::eCONTROL control, int val);
    void resetControlsToDefaults();
    void resetToInitValues();

private:
    static V4L2ControlDevice *defaultDevice();
    bool queryControl(unsigned long id, V4L2::tVidCtl &ctl);

    std::unique_ptr<V4L2ControlDevice> mDevice;
    int mFd = -1;
};

#endif // V4L2HELPER_H
