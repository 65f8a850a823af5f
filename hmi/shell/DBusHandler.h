/*
 * Declares the object that carries the user interface's requests to two D-Bus services and holds
 * the listeners that report back. A request leaves through a slot here, and its effect returns
 * later as a signal of mpDravikDbus or mpSonakDbus, which HMIMain connects to its own slots. This
 * split fixes the order of use: init() first, then the connections to the listeners, then the
 * first requests.
 */
#ifndef DBUSHANDLER_H
#define DBUSHANDLER_H

#include "MorvTypes.h"

#include <QObject>
#include <QString>

class ComValdrixDravikInterface;
class ComValdrixValdSONAKcontrollerInterface;
class dravikDbus;
class valdSonakControllerDbus;

// pomelux's only way to ask the controller and the locator for anything.
// Each slot is one asynchronous call whose reply is never awaited nor read;
// what comes back arrives as signals of the two listeners owned here.
class DBusHandler : public QObject
{
    Q_OBJECT
public:
    DBusHandler();
    ~DBusHandler() override;

    // Creates the proxies and subscribes the signals of both services.
    bool init();
    void getProperty(const char *name);

    // HMIMain connects to the signals of both listeners straight after init(), so both pointers
    // must be valid by then.
    dravikDbus *mpDravikDbus;
    valdSonakControllerDbus *mpSonakDbus;

public slots:
    void requestGetProp(const QString &prop);
    void requestGstAction(int action, const QString &arg = QString());
    void requestStartVideo(const QString &path);
    void requestStopVideo();
    void requestAbortVideoRecording();
    void requestTakePicture(const QString &path);
    void requestCaptureThumbnail(const QString &path);
    void requestEnableTimeStamp(bool enable);
    void requestEnableMeterStamp(bool enable);
    void requestSetZoom(double lvl);
    void requestSetLedLvl(int lvl);
    void requestRotateRoll(int angle);
    void requestRotatePitch(int angle);
    void requestEnableUIU(bool en);
    void requestSetUIUClampStatus(bool en);
    // HMIMain connects the update watcher to this slot with Qt::DirectConnection, so it runs in
    // whichever thread emits the signal and cannot count on being in the main thread.
    void requestUpdateFW(const QString &path);
    void requestShutdown(int msec, MORV_TYPES::eAPP_STATUS reason);
    void requestSystemReboot();
    void requestSetTime(int hour, int minute);
    void requestSetDate(int day, int month, int year);
    void requestSetExposureValue(int value);
    void requestSetManualExposureStatus(bool isEnabled);
    void requestEngineeringInfo();
    void requestSetDataLogging(bool isEnabled);
    void requestSetUnits(MORV_TYPES::eUNITS unit);
    void requestSetReelZero();
    void requestReelSetFrequency(SETTINGS::eREEL_FREQUENCY_VALUES freq);
    void requestReelSetUpgradeEvent(MORV_TYPES::REEL::eEVENT_REEL_UPDATE event);
    // HMIMain::handleResetToDefaults() runs on a pool thread and invokes this slot by its name in
    // a string, which queues the call to this object's thread. After a rename that caller would
    // still compile but no longer find the slot.
    void requestResetToDefaults();
    void requestBtDeviceStartDiscovery();
    void requestConnectToDevice(const QString &btDeviceAddress);
    void requestBtDisconnectDevice(const QString &btDeviceAddress);
    void requestEnableHotspot();
    void requestDisableHotspot();
    void requestDisableInfra();
    void requestDisableAllWifi();
    void requestConnectToInfra(const QString &ssid, const QString &passphrase);

    void sonakSetVolume(SONAK::eLINEFINDER_VOLUME volume);
    void sonakSetFrequency(SONAK::eSONAK_FREQUENCY freq);
    void sonakSetMode(SONAK::eSONAK_MODE mode);
    void sonakCalibrate(SONAK::eSONAK_FREQUENCY freq);
    void sonakBalance(SONAK::eSONAK_FREQUENCY freq);
    void sonakDepthMeas(SONAK::eSONAK_FREQUENCY freq);
    void sonakGetDataReport();

    void getPropZoom() {}
    void getPropBattery() {}
    void getAllProps();

private:
    ComValdrixDravikInterface *dravikProxy() const;
    ComValdrixValdSONAKcontrollerInterface *sonakProxy() const;
};

#endif // DBUSHANDLER_H
