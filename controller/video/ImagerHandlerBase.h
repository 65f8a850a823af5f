#ifndef IMAGERHANDLERBASE_H
#define IMAGERHANDLERBASE_H

#include "DkTypes.h"
#include "VideoNodeList.h"

#include <QObject>
#include <QString>

class DevMonitor;
class DravikMain;
class QThread;
class TempSensorMonitor;
class UIUController;
class V4L2ControlDevice;
class V4L2Helper;
class VideoDeviceSource;
class ledctrl;

// The camera side's hardware: the V4L2 device monitor and picture controls,
// the flashlight LED, the camera's temperature monitor and the Up-Is-Up tilt
// controller, each worker on a thread of its own. Relays roll and pitch,
// carries out the manual-exposure requests and reports Up-Is-Up. What a
// device list means for the imager is the concrete handler's.
class ImagerHandlerBase : public QObject
{
    Q_OBJECT
public:
    // Without a source and a device the kernel's udev events and V4L2 ioctls
    // are used; tests put simulated ones in their place.
    explicit ImagerHandlerBase(DravikMain &main, VideoDeviceSource *source = nullptr,
                               V4L2ControlDevice *device = nullptr);
    ~ImagerHandlerBase() override;

    void init();
    void initImagers();
    void enableUIU(bool en);
    bool isUIUEnabled() const { return mbUIUEnabled; }

    TempSensorMonitor *tempMonitor() const { return mTempSensorMonitor; }
    UIUController *uiuController() const { return mUIUController; }
    ledctrl *ledController() const { return mLedCtrl; }
    DevMonitor *devMonitor() const { return mDevMonitor; }
    V4L2Helper *v4l2Helper() const { return mV4L2Helper; }
    bool isTempSensorRunning() const;

    virtual void processUpdateUSBImager(const VideoNamespace::VideoNodeList &nodes) = 0;
    virtual void initLEDCtrl();
    virtual void initTempSensor(int bus, int addr, unsigned char limit);

public slots:
    void setManualExposureValue(int value);
    void setManualExposureStatus(bool isEnabled);
    void setCurrentVideoNode(QString videoNode);

signals:
    void requestRotateRoll(int angle);
    void requestRotatePitch(int angle);
    void updateUIUStatus(bool enabled);
    // Declared for the wiring; nothing on this unit emits them.
    void updateImager(DK_TYPES::tDBusImagerData imgr);
    void captureAction(int action);
    void zoomAction(int action, double lvl);
    void microphoneAction(DK_TYPES::eMIC_STATUS status);
    void barcodeScanAction(bool status);
    void ledAction(int action, int lvl);

protected slots:
    void updateUIUI2CError(int err);
    void updateRollAngle(double angle);
    void updatePitchAngle(double angle);
    void enableTempSensor(bool isEnabled);

private slots:
    void updateConnectedUSBDevices(VideoNamespace::VideoNodeList nodes);

protected:
    // Ends the worker threads; the destructor calls it at the latest.
    void stopThreads();

    DravikMain &mMain;
    TempSensorMonitor *mTempSensorMonitor = nullptr;
    UIUController *mUIUController = nullptr;
    ledctrl *mLedCtrl = nullptr;
    DevMonitor *mDevMonitor = nullptr;
    QThread *mTempThread = nullptr;
    QThread *mUIUThread = nullptr;
    bool mbUIUEnabled;
    V4L2Helper *mV4L2Helper = nullptr;
    QString mCurrentVideoNode;
};

#endif // IMAGERHANDLERBASE_H
