#ifndef SIMV4L2CONTROLDEVICE_H
#define SIMV4L2CONTROLDEVICE_H

#include "V4L2ControlDevice.h"

#include <QByteArray>
#include <QMap>
#include <QMutex>

// The simulated unit's camera module as its driver answers control ioctls:
// a node opens while its file lies in /sim/video4linux of the simulation
// root (scripts/sim-board camera plug), and holds the picture and exposure
// controls of the module with their ranges; each opening starts from the
// module's defaults. Values outside a control's range are refused. The
// picture of the camera's stand-in follows the exposure (SimCameraPicture).
class SimV4L2ControlDevice : public V4L2ControlDevice
{
public:
    struct tControl {
        QByteArray name;
        int min = 0;
        int max = 0;
        int value = 0;
    };
    // The module's controls, with their ranges and the values they start at.
    static QMap<unsigned int, tControl> moduleControls();

    int open(const QString &path) override;
    void close(int fd) override;
    int ioctl(int fd, unsigned long request, void *arg) override;

private:
    void showExposure();

    QMutex mLock;
    QMap<unsigned int, tControl> mControls;
    int mFd = -1;
};

#endif // SIMV4L2CONTROLDEVICE_H
