#ifndef IMAGERHANDLER_H
#define IMAGERHANDLER_H

#include "ImagerHandlerBase.h"
#include "UIUSensorBase.h"

class CalibrationHandler;
class UIUFinder;

namespace MORV_IMAGER {

enum eSTATE { IDLE = 0, FIND_UIU = 1, PROC_UIU = 2 };
enum eEVENT { ENTRY = 0, IMAGER_FOUND = 1, IMAGER_LOST = 2, UIU_FOUND = 3, UIU_LOST = 4 };

// "IDLE", "FIND UIU", ...; "???" outside the enumeration.
QString stateName(int state);
QString eventName(int event);

}

// The camera module's detection: a connected camera starts the search for
// its tilt sensor on I2C; once found, the tilt controller and the camera's
// temperature monitor run until the sensor or the camera goes. Events are
// handled on the main thread as they are emitted, nested in the emitter.
class ImagerHandler : public ImagerHandlerBase
{
    Q_OBJECT
public:
    static constexpr int UIU_FINDER_BUS = 1;

    explicit ImagerHandler(DravikMain &main, VideoDeviceSource *source = nullptr,
                           V4L2ControlDevice *device = nullptr);
    ~ImagerHandler() override;

    void processUpdateUSBImager(const VideoNamespace::VideoNodeList &nodes) override;

    MORV_IMAGER::eSTATE state() const { return mState; }
    VALD_UIU::eSENSOR_TYPE sensorType() const { return mSensorType; }
    UIUFinder *uiuFinder() const { return mUIUFinder; }

signals:
    void imagerEvent(MORV_IMAGER::eEVENT ev);
    void startFinder();
    void stopFinder();

private slots:
    void processImagerEvents(MORV_IMAGER::eEVENT ev);
    void updateUIUSensor(VALD_UIU::eSENSOR_TYPE type);

private:
    void transitionToState(MORV_IMAGER::eSTATE state);
    void processIdle(MORV_IMAGER::eEVENT ev);
    void processFindUIU(MORV_IMAGER::eEVENT ev);
    void processUIUAngles(MORV_IMAGER::eEVENT ev);
    void startUIUFinder();
    void stopUIUFinder();
    void startUIUProcessing();
    void stopUIUProcessing();
    void initializeTempSensor();

    CalibrationHandler *mCalibration;
    UIUFinder *mUIUFinder;
    QThread *mFinderThread;
    VALD_UIU::eSENSOR_TYPE mSensorType = VALD_UIU::SENSOR_NONE;
    MORV_IMAGER::eSTATE mState = MORV_IMAGER::IDLE;
};

#endif // IMAGERHANDLER_H
