/*
 * Declares the two faces of the controller listener: private slots that take the plain types D-Bus
 * delivers, and public signals that carry the program's own enums and structs. A report enters
 * through a slot and leaves through the matching update signal, passing a cached last value on the
 * way for some reports. The object must have gone through init() before proxy() gives anything but
 * null.
 */
#ifndef DRAVIKDBUS_H
#define DRAVIKDBUS_H

#include "DBusListenerBase.h"
#include "MorvTypes.h"

#include <QStringList>

// Only pointers to these classes are used here, so includers do not need the generated interface
// header. The source file includes it, because deleting the proxy requires the complete type.
class ComValdrixDravikInterface;
class QDBusServiceWatcher;

// Hears the controller's signals and re-emits them typed. Versions, imager
// and charger reports that repeat unchanged are not passed on again. Owns
// the controller proxy the request layer calls through.
class dravikDbus : public DBusListenerBase
{
    Q_OBJECT
public:
    dravikDbus();
    ~dravikDbus() override;

    // Creates the proxy and subscribes every signal.
    bool init();
    // Null before init(). The object stays owned by this listener, so callers must not delete it
    // or use it after the listener is gone.
    ComValdrixDravikInterface *proxy() const { return mpProxy; }

signals:
    // The controller's name got an owner: the controller (re)started.
    void controllerStarted();
    // Emitted for each status report, including one that repeats the last status.
    void updateAppStatus(MORV_TYPES::eAPP_STATUS status);
    // The component says whose version it is. One controller report can emit this twice, once for
    // the controller and once for the button board.
    void updateSWVersion(MORV_TYPES::eSW_VERSIONS component, QString version);
    void updateHardwareRevision(MORV_TYPES::eHARDWARE_REVISION hwRev);
    void updateZoomStatus(double lvl);
    void updateBattStatus(MORV_TYPES::tBatteryInformation info);
    // Structs and enums are passed by value, and their types are registered in the constructor; a
    // new custom type in a signal needs the same before it can be queued to another thread.
    void updateImagerStatus(MORV_TYPES::tDBusImagerData data);
    void updateChargeData(MORV_TYPES::tDbusChargeData data);
    void updateDeleteFile(QString filePath);
    void updateFwStatus(bool isOk);
    void updateLedStatus(int lvl);
    void updateUIUStatus(bool enabled);
    void updateUnitsStatus(MORV_TYPES::eUNITS units);
    void updateEngineeringInfo(QStringList infoList);
    void updateEngineeringReelInfo(QStringList infoList);
    void updateRotationRoll(int angle);
    void updateRotationPitch(int angle);
    void updateGstStatus(int status);
    void updateMSDCStatus(bool connected);
    void updateReelWifiStatus(int status);
    void updateReelBattery(int percent);
    void updateReelBatteryAdc(int adc);
    void updateReelBatteryShared(bool isShared);
    void updateReelSondeFrequency(SETTINGS::eREEL_FREQUENCY_VALUES freq);
    void updateReelSwVersion(QString version);
    void updateReelUpgradeStatus(MORV_TYPES::REEL::eSTATUS_REEL_UPDATE status,
                                 MORV_TYPES::REEL::eEVENT_REEL_UPDATE event);
    void updateReelDisplacement(double displacement);
    void updateBtDeviceConnectionStatus(bool connected, QString name);
    void updateDeviceDiscoverd(QString devices);
    void updateConnectedSsid(QString ssid, int errorCode);
    void updateImagerTempInfo(int temp, MORV_TYPES::eIMAGER_TEMP_STATUS status);
    void updateManualExposureValue(int value);
    void updateManualExposureStatus(bool status);
    void updateRTSPClientStatus(bool isConnected);

private slots:
    // These slots are found by name and parameter types through the text table in the source file,
    // so a change here must be repeated there. A const QString & parameter is written as QString
    // in that table.
    void appStatus(int status, const QString &version, const QString &btnbrd);
    void hardwareRevision(int hwRev);
    void zoomStatus(double lvl);
    void battStatus(int adc, int pct, bool charge);
    void imagerStatus(int nReg, int fw, int status, bool uiu, int numCam, int currCam, int fmt, int minLED,
                      int maxLED, int hres, int vres, int color);
    void chargeData(int type, int status, double vindpm, double iinlim);
    // The card number is received but not passed on by updateDeleteFile().
    void deleteFile(int card, const QString &filePath);
    void fWStatus(bool isOk);
    void ledStatus(int lvl);
    void UIUStatus(bool enabled);
    void unitsStatus(int units);
    void engineeringInfo(const QStringList &infoList);
    void engineeringReelInfo(const QStringList &infoList);
    void rotationRoll(int angle);
    void rotationPitch(int angle);
    void gstStatus(int status);
    void msdcStatus(bool connected);
    void reelWifiStatus(int status);
    void reelBattery(int percent);
    void reelBatteryAdc(int adc);
    void reelBatteryShared(bool isShared);
    void reelSondeFrequency(int freq);
    void reelSwVersion(const QString &version);
    void reelUpgradeStatus(int status, int event);
    void reelDisplacement(double displacement);
    void BtDeviceConnectionStatus(bool btDeviceConnectionStatus, const QString &btDeviceName);
    void btDevicesDiscovered(const QString &discoveredDevices);
    void connectedSsid(const QString &ssid, int error_code);
    void currentTemp(int temp, int status);
    void manualExposureValue(int value);
    void manualExposureStatus(bool status);
    void rtspClientStatus(bool isConnected);

private:
    ComValdrixDravikInterface *mpProxy = nullptr;
    // Created in init() as a child of this object, which is why the destructor does not delete it.
    QDBusServiceWatcher *mpWatcher = nullptr;
    // Last versions announced. They are not cleared when the controller restarts, so a restart
    // with unchanged versions emits no updateSWVersion().
    QString mLastVersion;
    QString mLastBtnBrdVersion;
    // Last reports passed on, kept only to recognise a repeat.
    MORV_TYPES::tDBusImagerData mLastImager;
    MORV_TYPES::tDbusChargeData mLastCharge;
};

#endif // DRAVIKDBUS_H
