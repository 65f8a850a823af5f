#ifndef REELHANDLER_H
#define REELHANDLER_H

#include "DkTypes.h"
#include "MorvReel.h"

#include <QObject>
#include <QString>

#include <atomic>

class DravikMain;
class InfrastructureNetworkManager;
class QThread;
class QTimer;
class ReelMQTTClient;
class ReelUpdater;
class SSIDWatcher;

// The cable reel's link: decides when and over which link (the reel's access
// point joined on wlan1, or the wired DIN9 link) the unit talks to the reel,
// runs the Wi-Fi link's state machine, relays what the reel reports to the
// rest of the unit and passes the unit's requests on to the reel. Lives in
// the main thread; the scanner and the SSID watcher have threads of their own.
class ReelHandler : public QObject
{
    Q_OBJECT
public:
    static constexpr const char WLAN_IFACE[] = "wlan1";
    static constexpr const char REEL_WIFI_PASS_DEFAULT[] = "lumen5082";

    explicit ReelHandler(DravikMain &main);
    ~ReelHandler() override;

    void init();

    // Read from any thread (the accessory handler reads them from its own).
    MORV_REEL::eREEL_WIFI_STATE getReelWifiState() const { return mState.load(); }
    bool isReelDin9Connected() const { return mbDin9Connected.load(); }
    bool isReelLinkUp() const;
    // Main thread only.
    QString getReelSwVersion() const { return mReelSwVersion; }
    int getReelBatteryPercent() const { return mReelBatteryPercent; }
    ReelMQTTClient *getReelMqttClient() const { return mpReelClient; }
    ReelUpdater *getReelUpdater() const { return mpReelUpdater; }
    double getZoomScaleFactor() const { return mbUiuEnabled ? 2.0 : 1.0; }
    QString lastKnownReelSsid() const { return mLastKnownReelSsid; }
    int wifiMode() const { return mWifiMode; }
    DravikMain &main() const { return mMain; }

    // The passphrase of the reel's access point: setting REEL_WIFI_PASS.
    static QString reelWifiPassphrase();
    // Where the reel's Wi-Fi video arrives: setting REEL_WIFI_ADDRESS, else
    // the address of wlan1 as the Wi-Fi controller reads it.
    QString wifiVideoAddress() const;
    // Pause before a broker connection that follows two or more failures in
    // a row: setting REEL_MQTT_RETRY_MS.
    static int brokerRetryMSec();

signals:
    // Link side.
    void wifiEvent(MORV_REEL::eREEL_WIFI_EVENT event);
    void updateReelWifiStatus(int status);
    void enableReelWifiVideo(bool enable);
    void reelDIN9ConnectionStatus(bool isConnected);
    void startScanForNetwork();
    void requestConnectToInfra(QString ssid, QString pass);
    void updateConnectedSsid(QString ssid, int error_code);

    // Data side.
    void reelDisplacement(double displacement);
    void reelBattery(int percent);
    void reelBatteryAdc(int adc);
    void reelBatteryShared(bool isShared);
    void reelSondeFrequency(DK_TYPES::eREEL_FREQUENCY freq);
    void reelLedLevel(int level);
    void reelZoomLevel(double level, double sf);
    void reelSwVersion(QString version);
    void reelUnits(DK_TYPES::eUNITS units);
    void reelUiU(bool isEnabled);
    void currentTemp(int temp, DK_TYPES::eTEMP_STATUS tempStatus);
    // The link's own update events (auto start, check battery).
    void updateReelUpgradeEvent(DK_TYPES::eEVENT_REEL_UPDATE event);
    // The reel's own update reports, which the updater takes only where the
    // reel has a say.
    void reelUpgradeReport(DK_TYPES::eEVENT_REEL_UPDATE event);

public slots:
    // Link side.
    void handleConnectedSsid(QString ssid);
    void handleFoundNetworks(DK_TYPES::INFRASTRUCTURE::tWifiList networks);
    void handleReelMqttStatus(bool isConnected);
    void handleReelDin9Status(bool isConnected);
    void connectedToInfra(QString ssid, QString ip, QString mac);
    void disconnectedInfra();
    void handleSwitchToHotspot();
    void handleDisableHotspot();
    void resetLastKnownReelSsid();
    void handleReelSsid(QString ssid);

    // Reports of the reel.
    void handleReelDisplacement(double displacement);
    void handleReelBattery(int percent);
    void handleReelBatteryAdc(int adc);
    void handleReelBatteryShared(bool isShared);
    void handleReelSondeFrequency(DK_TYPES::eREEL_FREQUENCY freq);
    void handleReelLedLevel(int level);
    void handleReelUiUEnabled(bool isEnabled);
    void handleSendReelUiuStatus();
    void handleReelUiuRoll(int angle);
    void handleReelUiuPitch(int angle);
    void handleReelZoomLevel(double level);
    void handleSendReelZoomLevel();
    void handleReelSwVersion(QString version);
    void handleReelUpgradeEvent(DK_TYPES::eEVENT_REEL_UPDATE event);
    void handleReelTemperature(int temp, DK_TYPES::eTEMP_STATUS tempStatus);
    // Also called directly by the client once the ipv4 topic is subscribed.
    void handleReelIpv4();
    void handleSendReelUnits();
    void handleReelUnits(DK_TYPES::eUNITS units);
    void handleGetClockInfo();

    // Requests of the unit.
    void requestSetReelFrequency(DK_TYPES::eREEL_FREQUENCY freq);
    void requestSetReelUnits(DK_TYPES::eUNITS units);
    void requestSetReelZero();
    void requestSetReelLedLevel(int level);
    void requestSetReelZoomLevel(double level);
    void requestSetReelUiU(bool isEnabled);
    void requestSetReelExposureValue(int value);
    void requestSetReelExposureStatus(bool isEnabled);
    void requestSetReelShutdown(DK_TYPES::eAppStatus reason);
    void requestSetReelClockStatus(bool isEnabled);
    void requestSetReelDateTime(QString dateTime);
    void requestGetReelEngineeringInfo();

private slots:
    void processWifiEvent(MORV_REEL::eREEL_WIFI_EVENT event);
    void handleWifiMode(int mode);
    void connectBroker();

private:
    void connectClientSignals();
    void startWorkerThreads();
    void transitionToState(MORV_REEL::eREEL_WIFI_STATE state);
    void raise(MORV_REEL::eREEL_WIFI_EVENT event) { emit wifiEvent(event); }

    void stateDisconnected(MORV_REEL::eREEL_WIFI_EVENT event);
    void stateScanInProgress(MORV_REEL::eREEL_WIFI_EVENT event);
    void stateConnectInProgress(MORV_REEL::eREEL_WIFI_EVENT event);
    void stateConnected(MORV_REEL::eREEL_WIFI_EVENT event);
    void stateMqttConnected(MORV_REEL::eREEL_WIFI_EVENT event);

    void disconnectedStep();
    void scanStep();
    void joinStep();
    void brokerStep();
    void retryBroker();
    void videoStep();

    void applyZoom();
    bool isExposureAllowed() const;

    DravikMain &mMain;
    ReelMQTTClient *mpReelClient;
    InfrastructureNetworkManager *mpNetworkManager;
    SSIDWatcher *mpSsidWatcher;
    QString mConnectedSsid;
    std::atomic<MORV_REEL::eREEL_WIFI_STATE> mState { MORV_REEL::WIFI_STATE_DISCONNECTED };
    std::atomic<bool> mbDin9Connected { false };
    QString mReelSwVersion;
    int mWifiMode = -1;
    QString mLastKnownReelSsid;
    DK_TYPES::eUNITS mUnits = DK_TYPES::eUNITS(0);
    bool mbUiuEnabled = false;
    double mZoomLevel = 1.0;
    int mReelBatteryAdc = -1;
    int mReelBatteryPercent = -1;
    bool mbReelBatteryShared = false;
    ReelUpdater *mpReelUpdater;
    bool mbAutoVersionCheck = true;

    QString mReelWifiPass;
    QThread *mpScanThread = nullptr;
    QThread *mpWatcherThread = nullptr;
    // Failed Wi-Fi broker attempts since the last connection: the first
    // retry goes at once, later ones after a pause.
    int mBrokerFailures = 0;
    QTimer *mpBrokerRetryTimer;
};

#endif // REELHANDLER_H
