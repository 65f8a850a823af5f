#ifndef WIFICONTROLLER_H
#define WIFICONTROLLER_H

#include "ValdProcess.h"
#include "wifiBaseClass.h"

#include <QVector>

#include <atomic>

class QTimer;

// The Linux Wi-Fi of wlan1: the hotspot (hostapd and dnsmasq through the
// scripts in /mnt/appdata), infrastructure networks (wpa_supplicant, udhcpc)
// and Wi-Fi Direct groups. Runs in the Wi-Fi thread; every outside program
// is waited for there, each within a time limit, so a hung script delays
// later requests but never blocks them for good.
class wifiController : public wifiBaseClass
{
    Q_OBJECT
public:
    static constexpr const char INTERFACE[] = "wlan1";
    static constexpr const char P2P_INTERFACE[] = "p2p-wlan1-0";
    static constexpr int WPS_PBC_PERIOD_MSEC = 15000;
    static constexpr int UDHCPC_RETRIES = 3;

    wifiController();
    ~wifiController() override;

    // Start values, set in the main thread before the Wi-Fi thread runs.
    void setMemberVars(DK_TYPES::eWIFIMode mode, QString lastSsid);

    QString readMacAddress() override;
    QString readIPAddress() override;
    QString readSSID() override;
    bool restartHotspot() override;
    QString getHostAPDPath() override;
    // Safe from any thread.
    int getWifiMode() override;

    // Longest run of a start/stop script and of any other program; an
    // overrun is killed and counts as a failure.
    void setChildTimeLimits(int scriptMSec, int toolMSec);
    // Safe from any thread: kills a running child and refuses new ones, so
    // the Wi-Fi thread can end.
    void requestStop();

    QString lastSsid() const { return mLastSsid; }
    QString hotspotSsid() const { return mHotspotSsid; }
    QString macAddress() const { return mMacAddress; }
    QVector<QString> peerAddresses() const { return mPeerAddresses; }
    QTimer *wpsPbcTimer() const { return mWpsPbcTimer; }

signals:
    void setWifiMode(int mode);
    void setWifiSsid(QString ssid, bool dbUpdate);

public slots:
    void init();
    bool enableHotspot() override;
    bool disableHotspot() override;
    int connect2WLAN(const QString &ssid, const QString &passphrase) override;
    int updateWPASupp(const QString &ssid, const QString &passphrase);
    void startWLAN() override;
    int disconnectFromInfra();
    void killWpaSupplicant() override;
    void wlanSSIDCheck();
    void setNetworkSSID(const QString &ssid);
    bool enableP2p() override;
    void removeP2pGroup() override;
    void onStartP2pWpsPbcTimer();
    void onStopP2pWpsPbcTimer();
    void saveP2pClientMacAddr();
    void removeP2pClientMacAddr();

private slots:
    void enableP2pWpsPbc();

private:
    QByteArray execCmdLine(QString command, QStringList args, QByteArray &standardError, bool keepDescriptors,
                           int timeoutMs);
    int execScript(QString command, QStringList args, int timeoutMs);
    // Both of the above: start within 1 s, then wait at most timeoutMs.
    // input goes to the child's standard input (secrets never go on its
    // command line, which every local user can read).
    ValdProcess::tResult runChild(const QString &command, const QStringList &args, bool keepDescriptors,
                                  int timeoutMs, const QByteArray &input = QByteArray());
    // wpa_passphrase's network block, without its plain-text pass phrase line.
    bool networkBlock(const QString &ssid, const QString &passphrase, QByteArray &block);
    bool startHostapdScript();
    bool connect2SSID(QString ssid, int retries);
    bool startWifiDirectScript();
    QString removeMACAddrColons(QString mac);
    void setMode(DK_TYPES::eWIFIMode mode);
    QByteArray runTool(const QString &program, const QStringList &args, bool keepDescriptors = false);

    QString mLastSsid;
    std::atomic<int> mWifiMode { DK_TYPES::WIFI_MODE_INFRASTRUCTURE };
    QString mHotspotSsid;
    QTimer *mWpsPbcTimer = nullptr;
    QVector<QString> mPeerAddresses;
    QString mMacAddress;

    std::atomic<int> mScriptLimitMSec;
    std::atomic<int> mToolLimitMSec;
    std::atomic<bool> mStopping { false };
};

#endif // WIFICONTROLLER_H
