/*
 * Runs the wireless tools for wlan1 and turns their text output into a list of reel networks. A
 * scan first stores the name wlan1 is joined to, then runs the scan tool and parses its output;
 * the order matters because the parser marks a network as connected by comparing it with that
 * stored name. The calls block their thread while the tools run and during the fixed sleeps. A
 * scan that fails still reports an empty list, so whoever asked hears back.
 */
#include "InfrastructureNetworkManager.h"
#include "SysEnv.h"
#include "ValdProcess.h"

#include <QDebug>
#include <QThread>

#include <algorithm>

namespace {

const char SCAN_COMMAND[] = "iwlist wlan1 scan";
const char ESSID_COMMAND[] = "iwconfig wlan1";
const char REEL_SSID_MARK[] = "Kelda:";
const int START_DELAY_MSEC = 50;
const int SETTLE_MSEC = 250;
const int DEFAULT_TOOL_LIMIT_MSEC = 15000;

// Cuts a name at its first NUL byte, so that bytes after it do not disturb the comparison of
// SSIDs; without a NUL the whole array is used.
QString textUpToNul(const QByteArray &bytes)
{
    const int nul = bytes.indexOf('\0');
    return QString::fromUtf8(nul < 0 ? bytes : bytes.left(nul));
}

}

int InfrastructureNetworkManager::toolTimeLimitMSec()
{
    return SysEnv::msec("REEL_TOOL_TIMEOUT_MS", DEFAULT_TOOL_LIMIT_MSEC);
}

QByteArray InfrastructureNetworkManager::execCmdLine(const QString &command, const QStringList &args,
                                                     QByteArray &errors)
{
    // A hung tool must not stop the worker's scans or polls for good.
    const ValdProcess::tResult result = ValdProcess::run(command, args, toolTimeLimitMSec());
    errors = result.errors;
    if (result.started && !result.finished)
        qWarning() << "killed after its time limit:" << command << args;
    // Output of an unfinished run is dropped whole, so the parsers do not see a half-written list;
    // errors is set either way.
    return result.finished ? result.output : QByteArray();
}

int InfrastructureNetworkManager::qualityOf(int level)
{
    if (level >= -64)
        return 3;
    if (level >= -70)
        return 2;
    if (level >= -80)
        return 1;
    return 0;
}

// The sleeps of 50, 250 and 250 ms give a scan started here a floor of 550 ms, which also paces
// ReelHandler's repeated scans.
void InfrastructureNetworkManager::start()
{
    QThread::msleep(START_DELAY_MSEC);
    scanForNetworks();
}

void InfrastructureNetworkManager::connectToSSID(QString SSID, QString Password)
{
    emit requestConnectionToInfra(SSID, Password);
}

QString InfrastructureNetworkManager::connectedSSID()
{
    QByteArray errors;
    const QByteArray output = execCmdLine(QString::fromLatin1(ESSID_COMMAND), {}, errors);
    QThread::msleep(SETTLE_MSEC);
    if (!errors.isEmpty())
        qWarning() << "Wifi Error While Looking For Connected SSID" << "Error Is" << errors;
    if (output.isEmpty()) {
        emit connectionStatus(QString());
        return QString();
    }
    const int essid = output.indexOf("ESSID:");
    if (essid < 0)
        return QString();
    const int begin = essid + 7; // past the colon and the opening quote
    // With ESSID:"abc" at position 0, begin is 7, end is 10 and the name is the 3 bytes between.
    const int end = output.indexOf('"', begin);
    if (end < 0) {
        emit connectionStatus(QString());
        return QString();
    }
    return textUpToNul(output.mid(begin, end - begin));
}

void InfrastructureNetworkManager::scanForNetworks()
{
    mConnectedSsid = connectedSSID();
    QByteArray errors;
    const QByteArray output = execCmdLine(QString::fromLatin1(SCAN_COMMAND), {}, errors);
    QThread::msleep(SETTLE_MSEC);
    if (!errors.isEmpty())
        qWarning() << "Wifi Error While Scanning For SSID's" << "Error Is: " << errors;
    parseScan(output);
    emit networksUpdated(mNetworks);
}

int InfrastructureNetworkManager::signalLevelAt(const QByteArray &output, int pos)
{
    // The whole number: "-100" must not read as -10.
    int end = pos;
    if (end < output.size() && (output.at(end) == '-' || output.at(end) == '+'))
        ++end;
    // Sign included, at most 6 characters are taken: "-64 dBm" gives -64, which qualityOf rates 3.
    while (end < output.size() && end - pos < 6 && output.at(end) >= '0' && output.at(end) <= '9')
        ++end;
    bool ok = false;
    const int level = output.mid(pos, end - pos).toInt(&ok);
    return ok ? level : 0;
}

void InfrastructureNetworkManager::parseScan(const QByteArray &output)
{
    static const QByteArray ssidMark("SSID:");
    static const QByteArray levelMark("Signal level=");
    mNetworks.clear();
    int pos = 0;
    while (pos < output.size()) {
        const int s = output.indexOf(ssidMark, pos);
        if (s < 0)
            break;
        // The mark takes 5 bytes and the opening quote 1. The mark also matches inside "ESSID:",
        // from its second letter.
        const int nameStart = s + 6;
        const int q = output.indexOf('"', nameStart);
        if (q < 0)
            break;
        const QString ssid = textUpToNul(output.mid(nameStart, q - nameStart));
        // The entry ends where the next SSID mark begins, so a WPA2 line of the following network
        // does not count for this one.
        int next = output.indexOf(ssidMark, q);
        if (next < 0)
            next = output.size();
        const int w = output.indexOf("WPA2", q);
        const bool secured = w >= 0 && w < next;
        const int l = output.indexOf(levelMark, secured ? w : q);
        if (l < 0)
            break;
        // Moved on before the filters below, so a skipped entry is not read again and the loop
        // ends.
        pos = l + levelMark.size();
        if (!secured || ssid.isEmpty() || !ssid.contains(QLatin1String(REEL_SSID_MARK)))
            continue;
        // Several access points can share one name; the first in scan order is kept, with its
        // level.
        const bool known = std::any_of(mNetworks.cbegin(), mNetworks.cend(),
                                       [&ssid](const DK_TYPES::INFRASTRUCTURE::tWifiNetwork &n) { return n.ssid == ssid; });
        if (known)
            continue;
        DK_TYPES::INFRASTRUCTURE::tWifiNetwork network;
        network.ssid = ssid;
        network.level = signalLevelAt(output, pos);
        network.quality = qualityOf(network.level);
        network.secured = true;
        network.connected = ssid == mConnectedSsid;
        mNetworks.append(network);
    }
}
