#ifndef WIFIBASECLASS_H
#define WIFIBASECLASS_H

#include "DkTypes.h"
#include "WifiTypes.h"
#include "tNetworkData.h"

#include <QByteArray>
#include <QMutex>
#include <QFile>
#include <QObject>

#include <atomic>

// The platform-independent half of the Wi-Fi: a state machine that combines
// the active mode with the presence of a streaming client, and the three
// mode-change requests (hotspot, Wi-Fi Direct, infrastructure network). All
// that touches the system is left to the virtual operations.
//
// Lives in the Wi-Fi thread; every slot runs there, one at a time.
class wifiBaseClass : public QObject
{
    Q_OBJECT
public:
    explicit wifiBaseClass(QObject *parent = nullptr);
    ~wifiBaseClass() override;

    virtual QString readMacAddress() = 0;
    virtual QString readIPAddress() = 0;
    virtual QString readSSID() = 0;
    virtual bool enableHotspot() = 0;
    virtual bool disableHotspot() = 0;
    virtual bool restartHotspot() = 0;
    virtual int connect2WLAN(const QString &ssid, const QString &passphrase) = 0;
    virtual bool enableP2p() = 0;
    virtual int getWifiMode() = 0;
    virtual void startWLAN();
    virtual void removeP2pGroup() = 0;
    virtual void killWpaSupplicant() = 0;
    virtual QString getHostAPDPath() = 0;

    // True when content holds ssid="<ssid>" and psk="<passphrase>".
    bool wpaContainsCredentials(const QByteArray &content, const QString &ssid, const QString &passphrase);

    // The infrastructure network joined or to join. Safe from any thread.
    QString ssid() const;
    // Safe from any thread.
    WIFI::eWIFI_CONN_STATE state() const { return mState; }

signals:
    void sendWifiEvent(WIFI::eWIFI_CONN_EVENT event);
    void setStatusLED(DK_TYPES::eLEDStatus status);
    void connectedToInfra(QString ssid, QString ipAddr, QString macAddr);
    void disconnectedInfra();
    void sendWifiState(DK_TYPES::eLEDErrorCodes status);
    void enableAllCpuCores(bool enable);
    void startP2pWpsPbcTimer();
    void stopP2pWpsPbcTimer();

public slots:
    void setSSID(QString ssid);
    void setPassphrase(QString passphrase);
    void setHotspot();
    void setP2p();
    void stopWifi();
    void setHostApdSSID();

private slots:
    void handleWifiEvent(WIFI::eWIFI_CONN_EVENT event);

protected:
    void transitionToState(WIFI::eWIFI_CONN_STATE state);
    void storeSsid(const QString &ssid);
    // The hotspot came up: its address is kept and the machine told.
    void hotspotStarted();
    // Tear-down before a new mode: Wi-Fi Direct leaves its group.
    void leaveP2p();
    // Opens a file that holds keys for reading and writing; a new one is
    // created owner-only, an existing one narrowed to that before it is read.
    static bool openOwnerOnly(QFile &file, const QString &path);

    tNetworkData mNetworkData;

private:
    void processUnknownConn(WIFI::eWIFI_CONN_EVENT event);
    void processHotSpotNotConn(WIFI::eWIFI_CONN_EVENT event);
    void processHotSpotAppConn(WIFI::eWIFI_CONN_EVENT event);
    void processInfraSearching(WIFI::eWIFI_CONN_EVENT event);
    void processInfraConnSSID(WIFI::eWIFI_CONN_EVENT event);
    void processInfraConnApp(WIFI::eWIFI_CONN_EVENT event);
    void processP2pNotConn(WIFI::eWIFI_CONN_EVENT event);
    void processP2pConnApp(WIFI::eWIFI_CONN_EVENT event);
    // The hotspot states share one table, as do the Wi-Fi Direct ones.
    void processHotSpot(WIFI::eWIFI_CONN_EVENT event);
    void processP2p(WIFI::eWIFI_CONN_EVENT event);
    void reportConnectedToInfra();
    void unhandled(WIFI::eWIFI_CONN_EVENT event);

    std::atomic<WIFI::eWIFI_CONN_STATE> mState { WIFI::WIFI_STATE_UNKNOWN };
    mutable QMutex mSsidLock;
};

#endif // WIFIBASECLASS_H
