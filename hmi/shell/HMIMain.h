#ifndef HMIMAIN_H
#define HMIMAIN_H

#include "MorvTypes.h"
#include "SceneBase.h"

#include <QVector>

class CalibrationHandler;
class DamageCatalog;
class DBusHandler;
class EngMenuscene;
class LicensesScene;
class MenuScene;
class PersistenceHandler;
class PowerButtonMonitor;
class QmlGenericObject;
class QThread;
class StorageMonitor;
class VideoHandler;

// The root controller of pomelux, bound to the main window "parentForm": it
// owns the stores, binds the scenes and makes the connections between them.
class HMIMain : public SceneBase
{
    Q_OBJECT
public:
    HMIMain(QObject *rootObject, VideoHandler *videoHandler);
    ~HMIMain() override;

    // Second half of the start-up: settings file, stores, stored settings,
    // then the live view.
    void init();

    PersistenceHandler *mPersistenceHandler = nullptr;
    DamageCatalog *mDamageCatalog = nullptr;
    DBusHandler *mpDBusHandler;
    // 0 no card (the value before the first report), 1 low, 2 ok.
    int mMemoryState = 0;
    MORV_TYPES::eACCESSORY_MODE mAccessoryMode = MORV_TYPES::eACCESSORY_NONE;
    // Hardware address of the Wi-Fi interface, and the reel's software version.
    QString mHardwareSerial;
    QString mReelSwVersion;

    // The settings menu, the engineering screen and the licence viewer.
    MenuScene *mpMenuScene = nullptr;
    EngMenuscene *mpEngMenuScene = nullptr;
    LicensesScene *mpLicensesScene = nullptr;

signals:
    void updateZoomLvl(double lvl);
    void updateLEDLvl(int lvl);
    void updateUIUEnable(bool enabled);
    void finishedScanningDevices();

public slots:
    void onButtonClick(int btnID) override;
    void onShowScene(MORV_TYPES::eSCENES scene, void *pData = nullptr);
    void requestEnableTimeStamp(bool enable);
    void requestShutdownSystem(int msec, MORV_TYPES::eAPP_STATUS reason);
    // The factory reset, from a pool thread; false when a store could not be reset.
    bool handleResetToDefaults();
    void clearPairedBluetoothDevices();

    // Requests of the settings screens.
    void handleSetTime(int hour, int minute);
    void handleSetDate(int day, int month, int year);
    void handleEnableUIU(bool enable);
    void handleUiUClampStatus(bool enable);
    void handleUnits(MORV_TYPES::eUNITS units);
    void handleBtDeviceScanRequst();
    void handleBtConnectToDevice(const QString &address);
    void handleBtDisconnectFromDevice(const QString &address);
    void requestWifiChangeToHotspot(bool on);
    void handleSetScreenBrightness(SETTINGS::eSCREEN_PCT level);
    void requestRebootSystem();
    void performShutdownTasks();

    // Reports of the controller and the locator; the screens that show them
    // are connected here as they come.
    void updateAppStatus(MORV_TYPES::eAPP_STATUS status);
    void setComponentSWVer(MORV_TYPES::eSW_VERSIONS component, const QString &version);
    void updateHardwareRevision(MORV_TYPES::eHARDWARE_REVISION hwRev);
    void updateZoomStatus(double lvl);
    void updateBattStatus(MORV_TYPES::tBatteryInformation info);
    void updateImagerStatus(MORV_TYPES::tDBusImagerData data);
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

protected:
    void setChildQmlObject(QObject *obj) override;
    void setChildVisibility(bool) override {}

private:
    void applyAutoOff();
    void initMediaLibrary();
    void connectControllerListener();
    void connectSonakListener();
    void initSettingsScenes(QObject *root);
    void connectSettingsScenes();
    void readHardwareSerial();

    CalibrationHandler *mpCalibrationHandler;
    // Containers of the scenes in main.qml, by MORV_TYPES::eSCENES.
    QVector<QmlObjectBase *> mScenes;
    MORV_TYPES::eSCENES mCurrentScene = MORV_TYPES::eSCENE_NONE;
    VideoHandler *mpVideoHandler;
    PowerButtonMonitor *mpPowerButtonMonitor;
    StorageMonitor *mpStorageMonitor = nullptr;
    QThread *mpStorageThread = nullptr;
    int mAppStatus = -1;
    int mBattLevel = -2;
    bool mUIUEnabled = false;
    bool mUIUClamped = false;
    double mReelDisplacement = 0.0;
    SONAK::eSONAK_MODE mSonakMode = SONAK::eSONAK_MODE_DISCONNECTED;
};

#endif // HMIMAIN_H
