#ifndef HMIMAIN_H
#define HMIMAIN_H

#include "MorvPopup.h"
#include "MorvTypes.h"
#include "PersistenceTypes.h"
#include "SceneBase.h"

#include <QHash>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <memory>

class CalibrationHandler;
class DamageCatalog;
class DBusHandler;
class DeviceScene;
class EngMenuscene;
class GalleryScene;
class HomeScene;
class MediaViewerScene;
class MorvToolbar;
class SelectiveExposureHandler;
class StatusBar;
class LicensesScene;
class MenuScene;
class PersistenceHandler;
class PowerButtonMonitor;
class QmlGenericObject;
class QTemporaryDir;
class QThread;
class QThreadPool;
class QTimer;
class StorageMonitor;
class SWUpdateWatcher;
class VideoHandler;

// The root controller of pomelux, bound to the main window "parentForm": it
// owns the stores, binds the scenes, makes the connections between scenes,
// the controller link and the monitors, and turns the controller's reports
// into what the window shows.
class HMIMain : public SceneBase
{
    Q_OBJECT
public:
    HMIMain(QObject *rootObject, VideoHandler *videoHandler);
    ~HMIMain() override;

    // Second half of the start-up: settings file, stores, stored settings,
    // then the live view and the background monitors.
    void init();

    bool isBattOkForUpdate() const;
    bool isBattValidForReading() const;
    // A popup waits for the user's answer; read by the update watcher's thread.
    bool isAnswerAwaited() const;
    QString getCurrentDisplacementString() const;
    MORV_TYPES::eACCESSORY_MODE din9DeviceToAccessory(MORV_TYPES::eDIN9_DEVICE device) const;
    QByteArray execCmdLine(const QString &cmd, const QStringList &args, QByteArray &err);

    PersistenceHandler *mPersistenceHandler = nullptr;
    DamageCatalog *mDamageCatalog = nullptr;
    DBusHandler *mpDBusHandler;
    SWUpdateWatcher *mpSWUpdateWatcher;
    QString mWlanMacAddress;
    QString mReelSwVersion;
    MORV_TYPES::eACCESSORY_MODE mAccessoryMode = MORV_TYPES::eACCESSORY_NONE;
    // 0 no card (the value before the first report), 1 low, 2 ok; read by
    // the update watcher's thread.
    std::atomic<int> mMemoryState { 0 };

    // The settings menu, the engineering screen and the licence viewer.
    MenuScene *mpMenuScene = nullptr;
    EngMenuscene *mpEngMenuScene = nullptr;
    LicensesScene *mpLicensesScene = nullptr;
    // The gallery.
    GalleryScene *mpGalleryScene = nullptr;
    // The media viewer, shown with a gallery tile.
    MediaViewerScene *mpMediaViewerScene = nullptr;

    // The live view and its tap-to-expose square.
    HomeScene *mpHomeScene = nullptr;
    // The device panel; the last reel length it takes for a lap, in the
    // unit of the units setting.
    DeviceScene *mpDeviceScene = nullptr;
    double reelDisplacement() const { return mReelDisplacement; }

signals:
    void updateZoomLvl(double lvl);
    void updateLEDLvl(int lvl);
    void updateUIUEnable(bool enabled);
    void finishedScanningDevices();

public slots:
    void onButtonClick(int btnID) override;
    void showScene(MORV_TYPES::eSCENES scene, void *pData = nullptr);
    void sync();
    // The factory reset, from a pool thread; false when a store could not be reset.
    bool handleResetToDefaults();
    void clearPairedBluetoothDevices();

    // Device actions of the scenes.
    void handleSetScreenBrightness(SETTINGS::eSCREEN_PCT level);
    void handleSetTime(int hour, int minute);
    void handleSetDate(int day, int month, int year);
    void handleSetZoomLvl(double lvl);
    void handleSetLedLvl(int lvl);
    void handleEnableUIU(bool enabled);
    void handleUiUClampStatus(bool enabled);
    void handleUnits(MORV_TYPES::eUNITS units);
    void requestEnableTimeStamp(bool enable);
    void handleSetExposureValue(int value);
    void handleSonakSetVolume(int position);
    void handleSonakSetFrequency(SONAK::eSONAK_FREQUENCY freq);
    void handleSonakSetMode();
    void handleReelSetFrequency(SETTINGS::eREEL_FREQUENCY_VALUES freq);
    void requestWifiChangeToHotspot(bool isHotspot);
    void handleBtDeviceScanRequst();
    void handleBtConnectToDevice(const QString &address);
    void handleBtDisconnectFromDevice(const QString &address);
    void setBluetoothOn(bool on);
    void setWifiOn(bool on);

    // Reports of the controller and the locator.
    void updateAppStatus(MORV_TYPES::eAPP_STATUS status);
    void setComponentSWVer(MORV_TYPES::eSW_VERSIONS component, const QString &version);
    void updateHardwareRevision(MORV_TYPES::eHARDWARE_REVISION hwRev);
    void updateZoomStatus(double lvl);
    void handleQmlZoom(double level);
    void updateBattStatus(MORV_TYPES::tBatteryInformation info);
    void updateImagerStatus(MORV_TYPES::tDBusImagerData data);
    void updateDin9Device(MORV_TYPES::eDIN9_DEVICE device);
    void updateChargeData(MORV_TYPES::tDbusChargeData data);
    void updateFwStatus(bool isOk);
    void updateLedStatus(int lvl);
    void updateUIUStatus(bool enabled);
    void updateUnits(MORV_TYPES::eUNITS units);
    void updateEngineeringInfo(const QStringList &list);
    void updateReelEngineeringInfo(const QStringList &list);
    void updateRotationRoll(int angle);
    void updateRotationPitch(int angle);
    void updateMSDCConnected(bool connected);
    void onUSBSplashTimerExp();
    void updateReelWifiStatus(int status);
    void updateReelBattery(int percent);
    void updateReelBatteryAdc(int adc);
    void updateReelBatteryShared(bool isShared);
    void updateReelSondeFrequency(SETTINGS::eREEL_FREQUENCY_VALUES freq);
    void updateReelSwVersion(const QString &version);
    void updateReelUpgradeStatus(MORV_TYPES::REEL::eSTATUS_REEL_UPDATE status,
                                 MORV_TYPES::REEL::eEVENT_REEL_UPDATE event);
    void updateReelDisplacement(double displacement);
    void updateDeviceConnectionStatus(bool connected, const QString &name);
    void updateDeviceDiscovery(const QString &text);
    void onSSIDChanged(const QString &ssid, int errorCode);
    void onImagerTempInfo(int temp, MORV_TYPES::eIMAGER_TEMP_STATUS status);
    void updateManualExposureValue(int value);
    void updateManualExposureStatus(bool on);
    void updateRTSPClientStatus(bool isConnected);
    void handleSonakUpdateDataReport(SONAK::eSONAK_MODE mode, SONAK::eSONAK_FREQUENCY freq, int level,
                                     double depth, SONAK::eLINEFINDER_ARROW arrow, bool present);
    void handleSonakStatus(SONAK::eLINEFINDER_STATUS status);
    void updateMemoryLevel(int percent, qint64 freeBytes);

    // Capture, popups and the way down.
    void captureThumbnail(const QString &path);
    void onThumbnailCaptured(const QString &thumbPath);
    void discardThumbnail(const QString &path);
    void requestTakePicture(const QString &imgPath);
    void showPluginBatteryPopup();
    void showReelPowerDownBatteryPopup();
    void showSWUpdatePopup();
    void showFWInfoPopup();
    void withdrawSWUpdatePopup();
    void showMorvFwUpdateFailPopup();
    void showMorvBattFailPopupMorvUpgrade();
    void showMorvBattFailPopupReelUpgrade();
    void showReelBattFailPopupReelUpgrade();
    void showMorvReelBattFailPopupReelUpgrade();
    void showMetaboPopup();
    void showReelWarningPopup();
    void requestShutdownSystem(int msec = 0,
                               MORV_TYPES::eAPP_STATUS reason = MORV_TYPES::eAPP_SHUTDOWN);
    void requestRebootSystem();
    void performShutdownTasks();

protected:
    void setChildQmlObject(QObject *obj) override;
    void setChildVisibility(bool) override {}

private slots:
    void createPopup(POPUP::ePOPUP_TYPE type);
    void closePopup();
    // The controller's bus name got a new owner.
    void controllerRestarted();

private:
    static QString mosquittoLoginFolder();
    static bool writeMosquittoLogin(const QString &path);
    void connectControllerListener();
    void connectSonakListener();
    void connectMonitors();
    void initMediaLibrary();
    void applyStoredSettings();
    void askControllerState();
    void sendControllerSettings();
    void applyAutoOff();
    void startUpdateWatcher();
    void showUpdateFailure();
    void closePopupOfType(POPUP::ePOPUP_TYPE type);
    bool isPopupShown(POPUP::ePOPUP_TYPE type) const;
    void readWlanAddress();
    void initSettingsScenes(QObject *root);
    void connectSettingsScenes();
    void initGallery(QObject *root);
    void initMediaViewer(QObject *root);
    bool saveOpenAnnotation();
    void waitForAnnotation();
    void initLiveView(QObject *root);
    void connectLiveView();
    StatusBar *statusBar() const;
    MorvToolbar *toolbar() const;
    void initDeviceScene(QObject *root);
    void connectDeviceScene();
    void connectPhotoComment();
    int setting(PERSISTENCE::eSETTINGS id) const;
    void storeSetting(PERSISTENCE::eSETTINGS id, int value);
    void writeBacklight(int level);
    void processReelUpdateTorvaBatteryCheck(MORV_TYPES::REEL::eEVENT_REEL_UPDATE event);
    void processReelUpdateReelBatteryCheck(MORV_TYPES::REEL::eEVENT_REEL_UPDATE event);
    void processReelUpdateDownloading(MORV_TYPES::REEL::eEVENT_REEL_UPDATE event);
    void processReelUpdateInstalling(MORV_TYPES::REEL::eEVENT_REEL_UPDATE event);
    QString displacementText() const;
    bool isSonakMode() const;

    CalibrationHandler *mpCalibrationHandler;
    double mZoomLvl = 1.0;
    double mSonakDepth = 0.0;
    bool mbUIUEnabled = false;
    bool mbClamp = false;
    bool mbPictureControlsSet = false;
    bool mbMassStorage = false;
    // Pending thumbnails: the grab's private file and where it goes, in order.
    QStringList mThumbGrabs;
    QHash<QString, QString> mThumbDestinations;
    std::unique_ptr<QTemporaryDir> mpGrabDir;
    int mThumbCount = 0;
    QVector<int> mPendingExposure;
    bool mbRTSPClient = false;
    int mRequestedBrightness = SETTINGS::eSCREEN_100;
    MORV_TYPES::eSCENES mCurrentScene = MORV_TYPES::eSCENE_NONE;
    bool mbMemoryPopupShown = false;
    bool mbNoExternalBattery = false;
    bool mbUpdateBattPopupAllowed = true;
    bool mbPluginPopupShown = false;
    std::atomic<int> mBattLevel { -2 };
    int mBattReading = -1;
    // Reel battery warnings shown at 5 %, 10 %, 15 %, and the power-down popup.
    bool mReelWarnings[4] = { false, false, false, false };
    int mReelBattery = 0;
    int mReelBatteryAdc = 0;
    bool mbReelBatteryShared = false;
    int mAccessoryTemp = -1;
    bool mbTempPopupShown = false;
    int mTempStatus = 0;
    int mSonakMode = SONAK::eSONAK_MODE_DISCONNECTED;
    double mReelDisplacement = 0.0;
    MORV_TYPES::eUNITS mUnits = MORV_TYPES::eUNITS_METRIC;
    MORV_TYPES::eDIN9_DEVICE mDin9Device = MORV_TYPES::eDIN9_NONE;
    bool mbReelWifi = false;
    MORV_TYPES::eHARDWARE_REVISION mHwRevision = MORV_TYPES::eHARDWARE_REVISION(0);
    int mPopupType = POPUP::NONE;
    MORV_TYPES::eAPP_STATUS mAppStatus = MORV_TYPES::eAPP_INITIALISING;
    bool mbBluetoothOn = false;
    bool mbWifiOn = false;

    QmlGenericObject *mpPopupContainer = nullptr;
    // The scenes in main.qml, by MORV_TYPES::eSCENES (none at 0).
    QVector<QmlObjectBase *> mScenes;
    SelectiveExposureHandler *mpSelectiveExposure = nullptr;
    StorageMonitor *mpStorageMonitor = nullptr;
    QThread *mpStorageThread = nullptr;
    PowerButtonMonitor *mpPowerButtonMonitor;
    QTimer *mpUSBSplashTimer;
    VideoHandler *mpVideoHandler;
    QThread *mpUpdateThread = nullptr;
    // The Wi-Fi requests, one after the other in the order asked.
    QThreadPool *mpWifiRequests;
};

#endif // HMIMAIN_H
