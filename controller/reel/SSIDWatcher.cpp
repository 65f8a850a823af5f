/*
 * Runs the "iw" tool in a loop, cuts the network name out of its text and emits it when it differs
 * from the last one. start() occupies the calling thread until mbRunning is cleared.
 */
#include "SSIDWatcher.h"
#include "InfrastructureNetworkManager.h"


namespace {

const int POLL_MSEC = 500;

}

SSIDWatcher::SSIDWatcher(const QString &interface)
    : mInterface(interface)
    , mCommand(QStringLiteral("iw ") + interface + QStringLiteral(" link"))
{
}

SSIDWatcher::~SSIDWatcher()
{
    mbRunning = false;
}

void SSIDWatcher::start()
{
    while (mbRunning.sleepWhileRunning(POLL_MSEC)) {
        const QString ssid = getSSID();
        // A null mSsid means nothing was reported yet. getSSID() returns an empty but non-null
        // string for no network, so this first-poll test holds only once.
        if (mSsid.isNull() || ssid != mSsid) {
            mSsid = ssid;
            emit ssidChanged(ssid);
        }
    }
}

QString SSIDWatcher::getSSID()
{
    QByteArray errors;
    const QByteArray output = InfrastructureNetworkManager::execCmdLine(mCommand, {}, errors);
    const QByteArray lower = output.toLower();
    if (lower.contains("not connected") || lower.contains("iw [options] command"))
        return QStringLiteral("");
    const int mark = output.indexOf("SSID: ");
    // Without an SSID line (an error text, say) the interface is not associated.
    if (mark < 0)
        return QStringLiteral("");
    // 6 is the length of "SSID: ". With "SSID: home\n" at mark 1, begin is 7, end is 11 and the 4
    // bytes "home" are taken.
    const int begin = mark + 6;
    int end = output.indexOf('\n', begin);
    if (end < 0)
        end = output.size();
    QByteArray ssid = output.mid(begin, end - begin);
    const int nul = ssid.indexOf('\0');
    if (nul >= 0)
        ssid.truncate(nul);
    const QString text = QString::fromLatin1(ssid);
    return text.isNull() ? QStringLiteral("") : text;
}
