#ifndef WIFIINFOMONITOR_H
#define WIFIINFOMONITOR_H

#include "DkTypes.h"

#include <QByteArray>
#include <QObject>

#include "StopFlag.h"
#include <functional>

class QThread;

// Reports every 5 s, while wlan1 is associated, its network and the link
// quality, signal and noise of /proc/net/wireless. One instance per process;
// its loop runs in a thread of its own.
class WifiInfoMonitor : public QObject
{
    Q_OBJECT
public:
    static constexpr const char PROC_WIRELES_PATH[] = "/proc/net/wireless";
    static constexpr const char REGEX_MATCH_INTS[] = " (-?\\d+)";
    static constexpr const char INTERFACE[] = "wlan1";
    static constexpr int PERIOD_MSEC = 5000;
    static constexpr int ESSID_BUFFER_SIZE = 33;

    // Asks the kernel for an interface's SSID on an open socket: false when
    // the request fails, else the buffer's bytes and the length reported.
    using EssidQuery = std::function<bool(int socket, const char *interface, QByteArray &buffer, int &length)>;

    static WifiInfoMonitor *getInstance();
    // Ends the loop and its thread; the instance goes with them (shutdown).
    static void shutdown();

    void init();
    // The real wireless request on the unit; the simulated association
    // (sim/wifi/link under the root) in a simulation.
    static bool queryEssid(int socket, const char *interface, QByteArray &buffer, int &length);
    void setEssidQuery(EssidQuery query) { mEssidQuery = std::move(query); }
    void setPeriod(int msec) { mPeriodMSec = msec; }
    // Ends the loop at its next check; safe from any thread.
    void stop() { mbRunning = false; }

    // Read in the worker thread only; tests call these where no loop runs.
    void updateWifiMetrics();
    void checkOnce();
    DK_TYPES::tInfraWifiInfo info() const { return mInfo; }

signals:
    void updateInfraSSID(DK_TYPES::tInfraWifiInfo info);

public slots:
    void checkWifi();

private:
    WifiInfoMonitor();
    ~WifiInfoMonitor() override;
    void readSsid(int socket);

    static WifiInfoMonitor *mpInstance;
    DK_TYPES::tInfraWifiInfo mInfo;
    StopFlag mbRunning;
    QThread *mThread;
    EssidQuery mEssidQuery;
    int mPeriodMSec = PERIOD_MSEC;
};

#endif // WIFIINFOMONITOR_H
