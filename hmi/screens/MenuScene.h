/*
 * Declares the interface between the settings menu and the shell. Much of it works in pairs: a
 * signal asks for a change, and an update slot later reports what the device did, which is when
 * settings such as the units are stored. The private state handlers share one signature and are
 * called through onMenuEvent, working on the common column, selection and pending action.
 */
#ifndef MENUSCENE_H
#define MENUSCENE_H

#include "DamageCatalog.h"
#include "MenuTypes.h"
#include "MorvTypes.h"
#include "SceneBase.h"

#include <QElapsedTimer>
#include <QString>
#include <QVector>

class HMIMain;
class MenuSettingColumn;
class QmlGenericObject;
class QTimer;

// The settings menu: a page state machine over the menu column. Taps, popup
// answers, slider moves and the end of a Bluetooth scan become events that
// the current page's handler processes; requests leave as signals that the
// shell connects.
class MenuScene : public SceneBase
{
    Q_OBJECT
public:
    MenuScene(QString objectName, QObject *parent, HMIMain *shell);
    ~MenuScene() override;

    void setVisibility(bool visible) override;

    MENU::eSTATE state() const { return mState; }
    // Null until the QML object is bound; the scene keeps ownership.
    MenuSettingColumn *column() const { return mpMenuColumn; }
    // Hotspot name for the Wi-Fi row in the given state.
    static QString hotspotTitle(bool hotspotOn);
    // The hotspot's network name as the controller configured it (empty: none).
    static QString configuredHotspotSsid();

    // Set from outside. It is read when the Bluetooth page loads and at each scan end, so it must
    // be up to date before the end of a scan is reported.
    QString mDiscoveredDevices;

signals:
    void handleSetTime(int hour, int minute);
    void handleSetDate(int day, int month, int year);
    void handleTimestamp(bool enable);
    // A request, not a result: the row follows when updateUIUEnable is called.
    void handleEnableUIU(bool enable);
    void handleUiUClampStatus(bool enable);
    void handlePinCaptureButtonStatus(bool pinned);
    void handleUnits(MORV_TYPES::eUNITS units);
    void handleBtDeviceScanRequst();
    void handleBtConnectToDevice(QString deviceAddress);
    // Also carries the reserved address that removes all pairings.
    void handleBtDisconnectFromDevice(QString deviceAddress);
    void requestWifiChangeToHotspot(bool isHotspot);
    void requestSetScreenBrightness(SETTINGS::eSCREEN_PCT pct);
    void requestReelSetUpgradeEvent(MORV_TYPES::REEL::eEVENT_REEL_UPDATE event);
    void requestRebootSystem();
    // The language changed: the live view shows its frequency texts again.
    void requestRefreshFrequencyTexts();
    // The menu's internal event channel, connected directly to onMenuEvent.
    void sendMenuEvent(MENU::eEVENT event, int arg);
    void sendMenuEvent(MENU::eEVENT event);

public slots:
    void onButtonClick(int btnID) override;
    // Deletes the int it is given.
    void setExtraData(void *pData) override;

    void refreshSettings();
    void updateUIUEnable(bool enabled);
    void updateUnits(MORV_TYPES::eUNITS units);
    void updateHotspotEnable(bool enabled);
    void updateScreenBrightnessSlider(SETTINGS::eSCREEN_PCT pct);
    void closeBluetoothScanningPopup();
    void loadIntoInfoScreen();
    void handleBluetoothPopupConfirm();
    // Call this after failed attempts too, with the unchanged name, because it also closes the
    // loading popup.
    void updateConnectedBluetoothDeviceName(const QString &name);
    void clearConnectedBluetoothDevices();
    void onMenuEvent(MENU::eEVENT event, int arg);
    void onSliderUpdate(int id, int pos);
    void onOpenEngMenu();
    void onExitSettings();
    void onDateTimeUpdates();
    void onFactoryResetFinished(bool succeeded);
    void onTemporaryPopupTimerFinished();

protected:
    void setChildQmlObject(QObject *obj) override;
    void setChildVisibility(bool visible) override;

private:
    // For eSTATE_MAIN, arg is the row to jump to; -1 means the top.
    void transitionToState(MENU::eSTATE state, int arg = -1);
    void unhandledEvent(MENU::eEVENT event);
    void setTitleBar(const QString &title, MENU::eBACK_EXIT_BUTTON button);
    void setPagingButtons(bool on);
    void setPageHeader(const QString &title, MENU::eBACK_EXIT_BUTTON button, bool paging);
    // Call it after the transition to the main page.
    void leaveClockPage(MENU::eEVENT event);
    void showPopup(int type);
    void closePopup();
    bool mainRowsOnScreen() const;
    int settingValue(int id) const;
    void storeSetting(int id, int value);
    void switchHotspot(bool on);
    void refreshHotspotRow();
    void loadMainPage(int row);
    int connectedDeviceLocation() const;
    bool isListedAddress(const QString &address) const;
    void requestBluetoothScan();
    void rescanBluetooth();
    void startFactoryReset();
    void confirmDamagePopup();

    // Each handler prepares its page or popup on eEVENT_LOAD and logs events it does not know.
    void stateMain(MENU::eEVENT event, int arg);
    void stateHotspot(MENU::eEVENT event, int arg);
    void stateBrightness(MENU::eEVENT event, int arg);
    void stateBluetooth(MENU::eEVENT event, int arg);
    void stateUnits(MENU::eEVENT event, int arg);
    void stateTime(MENU::eEVENT event, int arg);
    void stateDate(MENU::eEVENT event, int arg);
    void stateLanguage(MENU::eEVENT event, int arg);
    void stateAutoOff(MENU::eEVENT event, int arg);
    void stateDamageCatalog(MENU::eEVENT event, int arg);
    void stateInfo(MENU::eEVENT event, int arg);
    void stateFactoryReset(MENU::eEVENT event, int arg);

    QmlGenericObject *mpColumnObj = nullptr;
    QmlGenericObject *mpTitleRow = nullptr;
    QmlGenericObject *mpPickers = nullptr;
    QmlGenericObject *mpActionButton = nullptr;
    // Not owned, and may be null.
    HMIMain *mpShell;
    // Starts as eSTATE_MAIN although nothing is loaded yet, so slots called early must check
    // mpMenuColumn.
    MENU::eSTATE mState = MENU::eSTATE_MAIN;
    MenuSettingColumn *mpMenuColumn = nullptr;
    // Owned copy of the damages on display; a deletion is carried out only for an id found in it.
    QVector<DAMAGE_CATALOG::tDamage> *mpDamages;
    // List index on the Bluetooth page, damage id in the catalogue.
    int mSelectedValue = -1;
    // The address of the tapped device: a later scan may reorder the list.
    QString mSelectedAddress;
    QTimer *mpRefreshTimer;
    QTimer *mpBtRescanTimer;
    // Restarted with each scan request, to space the scans.
    QElapsedTimer mBtScanClock;
    // Runs from 0 to REFRESH_TICKS.
    int mRefreshTicks = 0;
    // One-shot request to go on to the information page at the next load of the main page.
    bool mbOpenInfo = false;
    // Empty when no device is connected.
    QString mConnectedDevice;
    // Holds an eBT_ACTION value; it is an int because that enum is local to the source file.
    int mPendingBtAction = 0;
};

#endif // MENUSCENE_H
