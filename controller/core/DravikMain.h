#ifndef DRAVIKMAIN_H
#define DRAVIKMAIN_H

#include "ClockHandler.h"
#include "DkTypes.h"
#include "HeldFile.h"
#include "VideoNodeList.h"

#include <QElapsedTimer>
#include <QObject>

#include <atomic>
#include <functional>
#include <optional>

class AethraBase;
class CalibrationHandler;
class DBusHandler;
class HMIHandler;
class ImagerHandler;
class MQTTHandler;
class MSDCMonitor;
class ProjectMain;
class QThread;
class ValdPipeline;
class Persistence;
class EngMenuHandler;
class QTimer;
class ValdQRCode;
class wifiController;
class BluetoothHandler;
class InternetCheck;
class UdpBroadcaster;
class linuxUpdater;

// The root object of dravik: creates every handler, owns it for the whole
// run, wires the handlers to each other and starts their threads. Handlers
// get a reference to it and reach their siblings through its accessors.
class DravikMain : public QObject
{
    Q_OBJECT
public:
    DravikMain();
    ~DravikMain() override;

    void init();

    CalibrationHandler *calibration() const { return mCalibration; }
    DBusHandler *dbusHandler() const { return mDBusHandler; }
    HMIHandler *hmiHandler() const { return mHMIHandler; }
    ImagerHandler *imagerHandler() const { return mImagerHandler; }
    ProjectMain *projectMain() const { return mProjectMain; }
    MSDCMonitor *msdcMonitor() const { return mMSDCMonitor; }
    ValdPipeline *videoPipeline() const { return mPipeline; }
    // The pause after each microcontroller update attempt (3 s on the unit).
    void setAtmelUpdatePause(int msec) { mAtmelUpdatePauseMSec = msec; }
    Persistence *persistence() const { return mPersistence; }
    ClockHandler *clockHandler() const { return mClockHandler; }
    // Lives in the Wi-Fi thread; only its thread-safe reads (getWifiMode(),
    // ssid(), readIPAddress(), readMacAddress()) may be called from here.
    wifiController *wifi() const { return mWifiController; }
    EngMenuHandler *engMenuHandler() const { return mEngMenuHandler; }
    MQTTHandler *mqttHandler() const { return mMqttHandler; }
    BluetoothHandler *bluetooth() const { return mBluetooth; }
    UdpBroadcaster *udpBroadcaster() const { return mUdpBroadcaster; }
    InternetCheck *internetCheck() const { return mInternetCheck; }
    AethraBase *aethra() const { return mAethra; }
    DK_TYPES::eAppStatus appStatus() const { return mAppStatus; }
    // A system update has been taken and has not ended (failed, or the
    // restart into it pending).
    bool isUpdateRunning() const { return mUpdateRunning; }
    // Runs on the update's worker before the package is read (tests hold
    // an update there).
    void setUpdateHold(std::function<void()> hold) { mUpdateHold = std::move(hold); }
    double zoomLevel() const { return mZoomLevel; }
    bool isUIUEnabled() const { return mUIUEnabled; }
    bool isUIUClamped() const { return mUIUClamped; }
    bool isMicEnabled() const { return mMicEnabled; }
    // The Wi-Fi controller's current network as it last reported or was told.
    QString wifiSsid() const { return mWifiSsid; }
    // The device MQTT status code of an application status.
    static int deviceStatusCode(int appStatus);
    // Ends a running recording with a complete file before the unit goes
    // down (bounded wait); nothing when none runs.
    void endRecording();
    // As the microcontroller link read it from the board.
    int hardwareRevision() const;
    // A failed reboot command is logged; onFailure then runs, when given.
    void restartUnit(int msec, std::function<void()> onFailure = {});

signals:
    void setTime(int hr, int min);
    void setDate(int day, int month, int year);
    void setTimezone(QString timezone);

public slots:
    void updateAppStatus(DK_TYPES::eAppStatus status);
    void updateUSBImagerNodes(VideoNamespace::VideoNodeList nodes);
    void handleSetTime(int hour, int min);
    void handleSetDate(int day, int month, int year);
    void handleSetTimezone(QString timezone);
    void updateDateTime(CLOCK::tDateTime dt);

    // Requests from the D-Bus service.
    void handleZoomAction(int action, double lvl);
    void handleLEDAction(int action, int lvl);
    void handleImagerAction(int action, int camIdx);
    void handleUIUAction(int action, bool enable);
    void updateUiUClampStatus(bool enabled);
    void updateUIUStatus(bool enabled);
    void updateZoomLevel(double lvl);
    double getZoomScaleFactor();
    void updateLinuxFW(const QString &path);
    void updateAtmelFW(const QString &path);
    void isRTSPClientConnected(bool connected);
    void handleSystemReboot();
    void startShutdownProcess(int timeoutMSec, DK_TYPES::eAppStatus reason);
    void startShutdownProcess(int timeoutMSec);
    void startShutdownProcess();
    void setStatusLED(DK_TYPES::eLEDStatus status);
    void updateBattStatus(int adc, int pct);
    void updateChargeStatus(bool isCharging);
    void updateBtnBrdFWVer(int fw);
    void handleCurrentTemp(int temp, DK_TYPES::eTEMP_STATUS status);
    void updateLEDLevel(int lvl);
    void msdcConnected(bool isConnected);
    double getCpuTemperature();
    double getGpuTemperature();
    void shutdownTimerExp();
    void handleGstAction(int request, const QString &arg);
    void handleSetDataLogging(bool isEnabled);
    void handleSwitchToHotspot();
    void handleSwitchHotspotOff();
    void handleDisconnectFromInfra();
    void connectToInfra(const QString &ssid, const QString &pw);
    void resetLastKnownSsid();
    void setLastKnownSSID(const QString &ssid, const QString &passphrase);
    void updateQRCode(ValdQRCode &qrcode);
    void updateInternetStatus(bool connected);
    void updateMediaCapture(const QString &path);
    void requestRotateRoll(int angle);
    void requestRotatePitch(int angle);
    void handleCaptureAction(int action);
    void handleSetExposureValue(int value);
    void handleSetManualExposureStatus(bool isEnabled);
    void handleHDMIStatus(QString status);
    void handleCaptureStatus(int status);
    void setMicEnabled(bool isEnabled);
    void handleDeleteFile(VALD_MQTT::eFILE_SYSTEM_TYPES card, QString filePath);
    void updateBluetoothFoundDevices(QString devicesFound);
    void updateBtDeviceConnectionStatus(bool status, QString name);
    // A camera record: to the bus; the index and the camera count to the
    // device MQTT interface when the index changed.
    void updateImager(DK_TYPES::tDBusImagerData imager);

    // Reports of the Wi-Fi controller.
    void handleWifiState(DK_TYPES::eLEDErrorCodes code);
    void connectedToInfra(QString ssid, QString ip, QString mac);
    void disconnectedInfra();
    void updateWifiStats(DK_TYPES::tInfraWifiInfo info);
    void setWifiMode(int mode);
    void setWifiSsid(QString ssid, bool dbUpdate);

signals:
    void retryAtmelFW(QString path);
    void logProjectData();
    void setImagerIdx(uchar idx);
    void setHotspot();
    void disableHotspot();
    void startWLAN();
    void connect2WLAN(const QString &ssid, const QString &pw);
    void stopWifi();
    void enableHotspot();
    void disconnectFromInfra();
    void setNetworkSSID(const QString &ssid);
    void updateWPASupp(const QString &ssid, const QString &passphrase);
    void wlanSSIDCheck();
    void sendRTSPClientsStatus(bool connected);
    void stopBarcode();
    void sendRestartNotice();
    void handleHdmiStatus(QString status);
    // Requests to the Wi-Fi controller that nothing here emits.
    void setHostApdSSID();
    void setSSID(QString ssid);
    void notifyWifiMode(int mode);
    void notifyWifiSsid(QString ssid);

    // System updates: the result (true just before the restart, false 200 ms
    // after a failure); the MQTT client's and the address announcement's
    // hooks while an update runs in infrastructure mode.
    void sendFWUpdateStatus(bool ok);
    void ignoreMqttClientDisconnected(bool ignore);
    void pauseIpBroadcast();
    void resumeIpBroadcast();
    void disconnectFromWifiAp();
    // Streaming clients present (7) or gone (8), for the Wi-Fi controller.
    void sendWifiEvent(int event);
    // The UDP address announcement.
    void startIpBroadcast(QString ip, QString mac);
    void stopIpBroadcast();

    // Towards the device MQTT interface, named after its publishing slots.
    void mqttUpdateDeviceStatus(int code);
    void mqttDeleteCreateFile();
    void mqttUpdateBattLevel(int pct);
    void mqttUpdateBattCharging(bool isCharging);
    void mqttUpdateBtnBrdVers(int fw);
    void mqttUpdateRqHostCapture(int action);
    void mqttUpdateMediaStatus(int status);
    void mqttUpdateImagerUIUAngle(int angle);
    void mqttUpdateImagerCameraStatus(uchar camIdx);
    void mqttUpdateImagerCameraNCams(int nCams);
    void mqttUpdateWifiStats(DK_TYPES::tInfraWifiInfo info);
    void mqttUpdateLedLevel(int lvl);
    void mqttUpdateZoomLevel(double lvl);
    void mqttUpdateUIUEnabled(bool enabled);
    void mqttUpdateDateTime(CLOCK::tDateTime dt);

    // Towards the cloud part.
    void processQRCode(ValdQRCode &qrcode);
    void processInternetStatus(bool connected);
    void processMediaCaptured(QString path);
    void updateCloudCharging(bool isCharging);

private slots:
    // The cloud: its feeds, its start, then the internet check; part of init().
    void initAethra();

private:
    struct tStorage {
        QString folderSuffix;
        QString sdLocation, sdBlock;
        QString usbLocation, usbBlock;
        QString mmcLocation, mmcBlock;
    };
    // The media roots: the DCIM folders of the calibration file's storages.
    tStorage readStorageLocations() const;
    void setConsoleGraphicsMode();
    void connectDBusHandler();
    void connectHMIHardware();
    void connectImagerHandler();
    void connectVideoPipeline();
    void startMSDCMonitor();
    void initUpdates();
    void publishAppStatus(DK_TYPES::eAppStatus status);
    void failUpdate();
    void finishFailedUpdate();
    void startUpdate(const QString &path, const std::optional<HeldFile::tChecked> &required);
    void startUpdateUnpack(const QString &path, const std::optional<HeldFile::tChecked> &required);
    void applyLinuxFW(const QString &path, linuxUpdater &updater, bool unpacked);
    bool isInfrastructureMode();
    void initWifi();
    void powerOff();
    // The device MQTT interface: its feeds, its requests, then its connection.
    void initMqtt();
    // The address announcement's feeds.
    void connectIpBroadcast();
    // The Wi-Fi link monitor's reports, then its start.
    void startWifiInfoMonitor();
    // The internet check in its own thread.
    void startInternetCheck();
    void stopNetworkMonitors();
    // Bluetooth requests and reports of the D-Bus service; the headset's
    // microphone for the recordings.
    void connectBluetooth();
    void connectMqttRequests();

    int mAtmelRetryCount = 0;
    int mCurrentCamIdx = -1;
    // The camera index of the last record updateImager() saw.
    int mImagerCamIdx = -1;
    bool mUIUEnabled;
    bool mUIUClamped = false;
    double mZoomLevel = 1.0;
    bool mMicEnabled = false;
    QElapsedTimer *mRunTimer = nullptr;
    DK_TYPES::eAppStatus mAppStatus = DK_TYPES::APP_STATUS_READY;

    CalibrationHandler *mCalibration = nullptr;
    DBusHandler *mDBusHandler = nullptr;
    HMIHandler *mHMIHandler = nullptr;
    ImagerHandler *mImagerHandler = nullptr;
    ProjectMain *mProjectMain = nullptr;
    MSDCMonitor *mMSDCMonitor = nullptr;
    QThread *mMSDCThread = nullptr;
    ValdPipeline *mPipeline = nullptr;
    Persistence *mPersistence = nullptr;
    ClockHandler *mClockHandler = nullptr;
    EngMenuHandler *mEngMenuHandler = nullptr;
    wifiController *mWifiController = nullptr;
    QThread *mWifiThread = nullptr;
    MQTTHandler *mMqttHandler = nullptr;
    AethraBase *mAethra = nullptr;
    QTimer *mShutdownTimer = nullptr;
    // On the board an accepted power-off ends the unit: no later shutdown
    // timer asks again.
    bool mbPowerOffAsked = false;
    int mAtmelUpdatePauseMSec = 3000;
    // From the start of a system update until its failure is reported; a
    // successful one ends in the reboot.
    bool mUpdateRunning = false;
    QThread *mUpdateWorker = nullptr;
    std::atomic<bool> mUpdateStop { false };
    std::function<void()> mUpdateHold;
    QString mWifiSsid;
    UdpBroadcaster *mUdpBroadcaster = nullptr;
    InternetCheck *mInternetCheck = nullptr;
    QThread *mInternetThread = nullptr;
    BluetoothHandler *mBluetooth = nullptr;
};

#endif // DRAVIKMAIN_H
