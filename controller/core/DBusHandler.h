/*
 * Carries control traffic between D-Bus clients and the rest of the controller in both directions.
 * A client's call enters a request slot as plain numbers and strings and goes on as a signal, in
 * several cases with a number turned into an enum; reports enter the update slots and go out as
 * signals of simple types. Cached fields link the two directions, so a status can be sent again
 * without asking the hardware. A separate set of stream fields lets a restarted streaming server
 * get its view back. Since init() opens the service to clients, folder limits set before it
 * already hold for the first call.
 */
#ifndef DBUSHANDLER_H
#define DBUSHANDLER_H

#include "DkTypes.h"

#include <QObject>
#include <QStringList>

#include <optional>

// Names are enough here because the header uses these types only through pointers and references.
// Code that calls into one of them must include its full header.
class DravikMain;
class QTimer;
class ValdQRCode;
class valdSonakControllerDbus;
class ComValdrixImgCapturerInterface;
class ComValdrixEngMenuInterface;
class ComValdrixLumarisInterface;

// dravik's service object on the system bus. The adaptor on it relays every
// method call to the slot of the same name here; each slot turns the call
// into a signal for the handler that acts on it. The status slots keep the
// values that clients may ask for again and send the interface's signals.
// It also owns the clients of the streaming server, the image-capture
// service, the engineering menu and the locator.
class DBusHandler : public QObject
{
    Q_OBJECT
public:
    // As static constexpr members these are implicitly inline in C++17, which std::optional
    // already requires, so no definition is needed in a source file.
    static constexpr const char *SERVICE_NAME = "com.valdrix.Dravik";
    // Clients need this path together with the service name; changing either one cuts off existing
    // callers.
    static constexpr const char *OBJECT_PATH = "/";
    // The names of the other services must match what those processes register. The compiler can't
    // check them, so a wrong letter shows up only as failed calls at run time.
    static constexpr const char *LUMARIS_SERVICE = "com.valdrix.Lumaris";
    static constexpr const char *IMGCAPTURER_SERVICE = "com.valdrix.ImgCapturer";
    static constexpr const char *ENGMENU_SERVICE = "com.valdrix.EngMenu";
    // An integer here, while appStatus carries its version as a string, so it has to be converted
    // before it can go out in that signal.
    static constexpr int APP_VERSION = 346;

    // The handler keeps a reference to main, not a copy, so main must outlive it. Passing a parent
    // hands deletion of the handler to Qt's object tree.
    explicit DBusHandler(DravikMain &main, QObject *parent = nullptr);
    ~DBusHandler() override;

    // Registers the service and the object, starts the status timer and the
    // clients; ends the process with status 1 when the bus refuses either.
    void init();

    // Where media and update files may be: file paths that arrive over the
    // bus are refused unless they lie inside one of these (unit paths).
    void setStorageLocations(const QStringList &locations);
    // System-update packages ("*.tar") are also taken directly from this
    // folder, where the user interface finds them.
    void setSDCardRoot(const QString &folder);

    // Returns null until the controller object has been created, so check it when calling early.
    // The handler keeps ownership; callers must not delete the result.
    valdSonakControllerDbus *sonakController() const { return mSonakController; }

    // battStatus carries the ADC value, percentage and charging flag together, but they arrive
    // through two slots, updateBattLevel and updateChargeStatus. The cached fields supply
    // whichever part did not just change.
    void sendBatteryStatus();
    void sendImagerStatus();

public slots:
    // Methods of the interface.
    void requestToggleZoom();
    void requestSetZoomLevel(double lvl);
    void requestSetLEDLevel(int lvl);
    void requestSetLEDIntensity(int lvl);
    void requestSetRotationRoll(int angle);
    void requestSetRotationPitch(int angle);
    void requestSwitchImager();
    void requestUpdateFW(const QString &path);
    // The reason arrives as a bare integer, so a client can send a number that is no shutdown
    // reason at all. startShutdownProcess takes an eAppStatus, and isShutdownStatus tells which of
    // those values count.
    void requestShutdown(int msec, int reason);
    void requestSetImager(int src);
    void requestSetImageProperties(int vidsrc, int brightness, int contrast, int saturation, int hue, int gamma,
                                   int gain, int sharpness);
    void requestSetTime(int hour, int minute);
    void requestSetDate(int day, int month, int year);
    void requestSetTimezone(const QString &timezone);
    void requestEnableUIU(bool en);
    void requestSetUIUClampStatus(bool status);
    void requestProp(const QString &prop);
    void gstRequest(int request);
    // D-Bus tells the two overloads apart by signature, one integer against an integer and a
    // string. gstAction has a single form with both arguments, so the shorter call must supply a
    // string of its own. Connecting by member pointer needs qOverload to choose one.
    void gstRequest(int request, const QString &arg);
    void requestEngineeringInfo();
    void requestSetDataLogging(bool isEnabled);
    void requestSetAethraQRCode(const QString &qr);
    void requestSetAethraEvent(const QString &event);
    void requestSetAethraMediaCapture(const QString &path);
    void requestSystemReboot();
    void requestBtDeviceStartDiscovery();
    void requestConnectToDevice(const QString &btDeviceAddress);
    void requestBtDisconnectDevice(const QString &btDeviceAddress);
    void requestSetUnits(int unit);
    void requestSetExposureValue(int value);
    void requestSetManualExposureStatus(bool isEnabled);
    void requestSetReelZero();
    // Comes in as an integer but leaves through reelSetFrequency as an eREEL_FREQUENCY. A cast
    // alone does not check that the number is one of the enum's values.
    void requestReelSetFrequency(int freq);
    void requestReelSetUpgradeEvent(int event);
    void requestResetToDefaults();
    void requestResetLastKnownSsid();
    void requestConnectToInfra(const QString &ssid, const QString &passphrase);
    void requestEnableHotspot();
    void requestDisableHotspot();
    void requestDisableInfra();
    void requestDisableAllWifi();
    void requestDiconnectFromInfra();
    void requestMqttSubscribeToHandle();
    void requestRenameHandleSsid(const QString &ssid);
    void requestSetLastKnownSSID(const QString &ssid, const QString &passphrase);
    void requestUpdateHandleIpAddr();
    void requestSetVideoSource(int videoSource);
    void notifyCaptureMode(int captureMode);
    void handleAutoConnectReq(int request);
    void sendZr5ImagerStatus(int status);
    void requestDisconnectHandle();

    // Status reports of the controller.
    void updateAppStatus(DK_TYPES::eAppStatus status, bool now);
    // The number is kept as text in mButtonBoardVersion because appStatus sends the board version
    // as a string.
    void updateButtonBoardFW(int btnbrdVer);
    void updateLedLevel(int lvl);
    // Takes two numbers, while zoomStatus reports one. The class likewise keeps mZoomLevel and
    // mStreamZoom as separate values, so do not treat them as interchangeable.
    void updateZoomLevel(double lvl, double sf);
    void updateBattLevel(int adc, int pct);
    void updateChargeStatus(bool isCharging);
    void updateImager(DK_TYPES::tDBusImagerData imgr);
    void updateUIUStatus(bool enabled);
    void updateUnitsStatus(DK_TYPES::eUNITS units);
    void updateEngineeringInfo(const QStringList &infoList);
    void updateReelEngineeringInfo(const QStringList &infoList);
    void updateHardkey(int hk);
    void updateGstStatus(int status);
    void updateMSDCStatus(bool connected);
    void updateDeleteFile(int card, const QString &filePath);
    void updateFWStatus(bool isOk);
    void updateBluetoothFoundDevices(const QString &deviceFound);
    void updateBtDeviceConnectionStatus(bool status, const QString &name);
    void updateReelWifiStatus(int status);
    void updateReelBattery(int percent);
    void updateReelBatteryAdc(int adc);
    void updateReelBatteryShared(bool isShared);
    void updateReelSondeFrequency(DK_TYPES::eREEL_FREQUENCY freq);
    void updateReelSwVersion(const QString &version);
    void updateReelUpgradeStatus(DK_TYPES::eSTATUS_REEL_UPDATE status, DK_TYPES::eEVENT_REEL_UPDATE event);
    void updateReelDisplacement(double displacement);
    void updateConnectedSsid(const QString &ssid, int errorCode);
    void updateCurrentTemp(int temp, DK_TYPES::eTEMP_STATUS status);
    void updateManualExposureValue(int value);
    void updateManualExposureStatus(bool status);
    // Two signals carry this kind of state: rtspClientStatus for bus clients and
    // isRTSPClientConnected for handlers inside the controller.
    void updateRTSPClientsStatus(bool isConnected);

    // Calls into the other services.
    void blankScreen(bool blank);
    void requestRotateRoll(int angle);
    void requestRotatePitch(int angle);
    void requestUpdateTimeStampEnabled(const bool &isEnabled);

    // Signals of the streaming server.
    void rtspClientConnected();
    void allRtspClientsDisconnected();
    void streamingStatus(int status);

signals:
    // Signals of the interface, relayed to the bus by the adaptor.
    void appStatus(int status, const QString &version, const QString &btnbrd);
    void hardwareRevision(int hwRev);
    void ledStatus(int lvl);
    void zoomStatus(double lvl);
    void UIUStatus(bool enabled);
    void unitsStatus(int units);
    void engineeringInfo(const QStringList &infoList);
    void engineeringReelInfo(const QStringList &infoList);
    void rotationRoll(int angle);
    void rotationPitch(int angle);
    void battStatus(int adc, int pct, bool charge);
    void hardKey(int hk);
    // The imager data is spread over twelve basic values instead of being sent as a struct, which
    // would need its own D-Bus type registration. Adding, removing or reordering one changes the
    // signature clients depend on.
    void imagerStatus(int nReg, int fw, int status, bool uiu, int numCam, int currCam, int fmt, int minLED,
                      int maxLED, int hres, int vres, int color);
    void gstStatus(int status);
    void msdcStatus(bool connected);
    void captureMode(int mode);
    void mediaRqMode(int mode);
    void handleCameraBtnToggled();
    void deleteFile(int card, const QString &filePath);
    void fWStatus(bool isOk);
    void reelWifiStatus(int status);
    void reelBattery(int percent);
    void reelBatteryAdc(int adc);
    void reelBatteryShared(bool isShared);
    void reelSondeFrequency(int freq);
    void reelSwVersion(const QString &version);
    void reelUpgradeStatus(int status, int event);
    void btDevicesDiscovered(const QString &discoveredDevices);
    void BtDeviceConnectionStatus(bool btDeviceConnectionStatus, const QString &btDeviceName);
    void reelDisplacement(double displacement);
    void connectedSsid(const QString &ssid, int error_code);
    void receivedMqttImagerStatus(int status);
    void handleBatteryData(int battPercent, bool isCharging);
    void handleSwVersion(const QString &version);
    void receivedHandleSwUpdateStatus(int status);
    void currentTemp(int temp, int status);
    void manualExposureValue(int value);
    void manualExposureStatus(bool status);
    void rtspClientStatus(bool isConnected);

    // Requests for the handlers inside the controller.
    void zoomAction(int action, double lvl);
    void ledAction(int action, int lvl);
    void imagerAction(int action, int camIdx);
    void UIUAction(int action, bool enable);
    void UIUClampStatus(bool status);
    void updateLinuxFW(const QString &path);
    void updateAtmelFW(const QString &path);
    void startShutdownProcess(int msec, DK_TYPES::eAppStatus reason);
    void handleSystemReboot();
    void gstAction(int request, const QString &arg);
    void handleSetTime(int hour, int minute);
    void handleSetDate(int day, int month, int year);
    void handleSetTimezone(const QString &timezone);
    void setDataLogging(bool isEnabled);
    void handleRequestEngineeringInfo();
    void handleSetExposureValue(int value);
    void handleSetManualExposureStatus(bool isEnabled);
    // The code is passed by non-const reference, so a receiver can alter the sender's object. That
    // works only with a direct connection in the same thread, as Qt can't queue such an argument.
    void updateQRCode(ValdQRCode &code);
    void updateInternetStatus(bool connected);
    void updateMediaCapture(const QString &path);
    void handleBtDeviceStartDiscoveryRequest();
    void handleBtDeviceConnectRequest(const QString &btDeviceAddress);
    void handleBtDeviceDisconnectDeviceRequest(const QString &btDeviceAddress);
    void updateUnits(DK_TYPES::eUNITS unit);
    void setReelZero();
    void reelSetFrequency(DK_TYPES::eREEL_FREQUENCY freq);
    void reelSetUpgradeEvent(DK_TYPES::eEVENT_REEL_UPDATE event);
    void resetLastKnownReelSsid();
    void resetLastKnownSsid();
    void handleConnectToInfra(const QString &ssid, const QString &passphrase);
    void setLastKnownSSID(const QString &ssid, const QString &passphrase);
    void handleEnableHotpot();
    void handleDisableHotspot();
    void handleDiconnectFromInfra();
    void isRTSPClientConnected(bool connected);

private slots:
    void onAppStatusTimerExp();
    // A streaming server that (re)starts begins straight and unzoomed, its
    // clock as its own default.
    void sendViewState();

private:
    void subscribeStreamingServer();
    void watchStreamingServer();
    // These senders take no argument, so the new value must be stored in its mStream field before
    // the call, or the server is told the old one.
    void sendStreamAngle();
    void sendStreamZoom();
    void sendStreamPitch();
    void sendStreamTimeStamp();
    // Const covers only the handler: the returned proxy can still be used to make calls. The
    // pointer behind it starts as null.
    ComValdrixLumarisInterface *lumaris() const;
    ComValdrixImgCapturerInterface *imgCapturer() const;
    // With no storage locations set, no path lies inside one, so the rule given at
    // setStorageLocations refuses them all.
    bool isStoragePath(const QString &path) const;
    bool isUpdatePath(const QString &path) const;
    // Only files directly in the folder count. With a root of /card, /card/a.tar qualifies but
    // /card/sub/a.tar does not, and would have to lie in a storage location instead.
    bool isSDCardPackage(const QString &path) const;
    // Returns nothing and can't stop its caller, so the calling slot must return by itself after a
    // refusal.
    void refuseUpdate();
    static bool isShutdownStatus(DK_TYPES::eAppStatus status);

    DravikMain &mMain;
    ComValdrixImgCapturerInterface *mImgCapturer = nullptr;
    ComValdrixEngMenuInterface *mEngMenu = nullptr;
    ComValdrixLumarisInterface *mLumaris = nullptr;
    valdSonakControllerDbus *mSonakController = nullptr;
    QTimer *mAppStatusTimer = nullptr;
    // Starts as ready, so a status sent before the first updateAppStatus reports ready. Held as an
    // int, the type the appStatus signal takes.
    int mAppStatus = DK_TYPES::APP_STATUS_READY;
    QString mButtonBoardVersion;
    double mZoomLevel = 1.0;
    // What the streaming server was last told, for a server that starts later.
    int mStreamAngle = 0;
    // 1.0 matches the unzoomed state in which a streaming server starts, so both sides agree
    // before any zoom has been requested.
    double mStreamZoom = 1.0;
    QString mStreamPitch;
    // Has three states: on, off and never set. A plain bool would turn never set into off and
    // override the server's own default when the view is sent again.
    std::optional<bool> mStreamTimeStamp;
    int mLedLevel = 0;
    // -1 means no reading yet; 0 could not serve, since an empty battery really reports 0 percent.
    int mBattAdc = -1;
    int mBattPercent = -1;
    bool mCharging = false;
    // Has no initialiser here, so its values before the first updateImager are whatever
    // tDBusImagerData gives itself.
    DK_TYPES::tDBusImagerData mImager;
    QStringList mStorageLocations;
    QString mSDCardRoot;
};

#endif // DBUSHANDLER_H
