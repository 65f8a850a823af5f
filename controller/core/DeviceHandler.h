#ifndef DEVICEHANDLER_H
#define DEVICEHANDLER_H

#include "DkTypes.h"
#include "VideoNodeList.h"

#include <QList>
#include <QObject>

#include <atomic>
#include <memory>

class DravikMain;
class QTimer;
class ValdGPIO;

namespace DEVICE_HDLR {
enum eEVENTS {
    USB_DEVICE_CONNECTED = 0,
    USB_DEVICE_DISCONNECTED = 1,
    SONAK_PRESENT = 2,
    SONAK_ABSENT = 3,
    REEL_DIN9_CONNECTED = 4,
    REEL_DIN9_DISCONNECTED = 5
};

// The accessory at the DIN9 connector; also the currCam of imagerStatus.
enum eDEVICE { DEVICE_NONE = -1, DEVICE_QUELL = 6, DEVICE_SONAK = 7, DEVICE_REEL_DIN9 = 8 };

constexpr const char GPIO_SEL0[] = "GPIO7_B6";
constexpr const char GPIO_SEL1[] = "GPIO7_B7";
constexpr int IMAGER_UPDATE_MSEC = 500;
}

Q_DECLARE_METATYPE(DEVICE_HDLR::eEVENTS)

// Follows which accessory sits at the DIN9 connector: the camera module (a
// V4L2 node), the locator (its service) or the reel's wired link. Runs in a
// thread of its own; every change adjusts Up-Is-Up, the temperature status
// and the video source, and every 500 ms the camera-state record goes out.
// What belongs to the main thread (imager handler, settings, project object)
// is called there through queued invocations.
class DeviceHandler : public QObject
{
    Q_OBJECT
public:
    explicit DeviceHandler(DravikMain &main);
    ~DeviceHandler() override;

    // Read from other threads as one integer.
    int deviceCode() const { return mDeviceCode.load(); }
    void setImagerUpdateInterval(int msec);

    // The record sent for an accessory code.
    static DK_TYPES::tDBusImagerData imagerRecord(int deviceCode);

signals:
    void deviceEvent(DEVICE_HDLR::eEVENTS event);
    void updateImager(DK_TYPES::tDBusImagerData imgr);
    void enableReelDin9Video(bool isConnected);
    void requestPlaySonak(bool play);

public slots:
    void start();
    void handleUsbConnectionStatus(VideoNamespace::VideoNodeList nodes);
    void handleSonakConnectionStatus(bool isConnected);
    void handleReelDin9ConnectionStatus(bool isConnected);

private slots:
    void devHdlrParser(DEVICE_HDLR::eEVENTS event);
    void onImagerUpdateTimeout();

private:
    void stateNone(DEVICE_HDLR::eEVENTS event);
    void stateQuell(DEVICE_HDLR::eEVENTS event);
    void stateSonak(DEVICE_HDLR::eEVENTS event);
    void stateReelDin9(DEVICE_HDLR::eEVENTS event);
    void noteAttachment(DEVICE_HDLR::eEVENTS event);
    void takeStillAttached();
    void setDeviceCode(int code) { mDeviceCode.store(code); }
    // In the main thread: Up-Is-Up as stored, or off.
    void enableStoredUIU();
    void disableUIU();
    void clearTempStatus();
    int reelWifiState() const;

    DravikMain &mMain;
    std::atomic<int> mDeviceCode { DEVICE_HDLR::DEVICE_NONE };
    // What the sources last reported attached, the newest plug last.
    QList<DEVICE_HDLR::eDEVICE> mAttached;
    QTimer *mImagerUpdateTimer;
    std::unique_ptr<ValdGPIO> mSel0;
    std::unique_ptr<ValdGPIO> mSel1;
};

#endif // DEVICEHANDLER_H
