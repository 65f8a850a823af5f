#ifndef INFRASTRUCTURENETWORKMANAGER_H
#define INFRASTRUCTURENETWORKMANAGER_H

#include "DkTypes.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

// Scans wlan1 for the reel's access points ("Kelda:" in the name, WPA2) on
// request, in a thread of its own, and reports them in scan order.
class InfrastructureNetworkManager : public QObject
{
    Q_OBJECT
public:
    InfrastructureNetworkManager() = default;

    // The ESSID wlan1 is associated with; empty when none.
    QString connectedSSID();

    // Runs a tool (the whole command line when args is empty) and returns its
    // standard output, its standard error in errors. A run that outlasts the
    // time limit (setting REEL_TOOL_TIMEOUT_MS) is killed and yields nothing.
    static QByteArray execCmdLine(const QString &command, const QStringList &args, QByteArray &errors);
    static int toolTimeLimitMSec();

    // 3 from -64 dBm up, 2 from -70, 1 from -80, else 0.
    static int qualityOf(int level);

public slots:
    void start();
    void scanForNetworks();
    void connectToSSID(QString SSID, QString Password);

signals:
    void networksUpdated(DK_TYPES::INFRASTRUCTURE::tWifiList networkList);
    void requestConnectionToInfra(QString ssid, QString password);
    void connectionStatus(QString ssid);

private:
    void parseScan(const QByteArray &output);
    static int signalLevelAt(const QByteArray &output, int pos);

    DK_TYPES::INFRASTRUCTURE::tWifiList mNetworks;
    QString mConnectedSsid;
};

#endif // INFRASTRUCTURENETWORKMANAGER_H
