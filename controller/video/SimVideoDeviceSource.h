#ifndef SIMVIDEODEVICESOURCE_H
#define SIMVIDEODEVICESOURCE_H

#include "VideoDeviceSource.h"

// The simulated unit's camera connector: each file in the folder
// /sim/video4linux of the simulation root is a capture node of that name
// under /dev ("video0" is /dev/video0). scripts/sim-board plugs and unplugs
// the camera module by making and removing the file; the folder is watched
// with inotify.
class SimVideoDeviceSource : public VideoDeviceSource
{
public:
    static constexpr const char *FOLDER = "/sim/video4linux";

    SimVideoDeviceSource();
    ~SimVideoDeviceSource() override;

    bool isValid() const override { return true; }
    QStringList enumerate() override;
    bool open() override;
    int waitForEvents(QVector<tDeviceEvent> &events) override;
    void wake() override;
    bool isCaptureNode(const QString &devNode) override;

private:
    QString folder() const;

    int mNotifyFd = -1;
    int mWakeFd = -1;
};

#endif // SIMVIDEODEVICESOURCE_H
