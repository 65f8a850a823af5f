/*
 * Runs the Wi-Fi link as a state machine and switches it between hotspot, infrastructure and Wi-Fi
 * Direct. setHotspot(), setP2p() and setPassphrase() leave the mode in use, bring up the new one
 * and emit sendWifiEvent. That signal reaches handleWifiEvent(), which picks the handler for
 * mState; handlers move on through transitionToState(), which also announces LED and CPU core
 * changes. The network name must be stored with setSSID() before setPassphrase() connects to it.
 * The remaining methods write the hotspot's configuration and compare stored credentials.
 */
#include "wifiBaseClass.h"

#include <QDebug>
#include <QFile>
#include <QMutexLocker>

#include "SysEnv.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace WIFI;

namespace {

// What a state shows to the outside: an LED code and whether all CPU cores are wanted.
struct tStateOutput {
    int ledCode;    // -1: the state announces nothing
    bool allCores;
};

// All cores are asked for in the three states with an app connected. States without a case, such
// as WIFI_STATE_INFRA_CONN_SSID_AGAIN, yield -1 and so leave LED and cores as they are.
tStateOutput stateOutput(int state)
{
    switch (state) {
    case WIFI_STATE_HOTSPOT_NOT_CONN: return { DK_TYPES::LED_STATUS_2, false };
    case WIFI_STATE_HOTSPOT_APP_CONN: return { DK_TYPES::LED_STATUS_3, true };
    case WIFI_STATE_INFRA_SEARCHING: return { DK_TYPES::LED_STATUS_4, false };
    case WIFI_STATE_INFRA_CONN_SSID: return { DK_TYPES::LED_STATUS_5, false };
    case WIFI_STATE_INFRA_CONN_APP: return { DK_TYPES::LED_STATUS_6, true };
    case WIFI_STATE_P2P_NOT_CONN: return { DK_TYPES::LED_STATUS_7, false };
    case WIFI_STATE_P2P_CONN_APP: return { DK_TYPES::LED_STATUS_8, true };
    default: return { -1, false };
    }
}

}

wifiBaseClass::wifiBaseClass(QObject *parent)
    : QObject(parent)
{
    // Qt must know the type by name to queue the event between threads.
    qRegisterMetaType<WIFI::eWIFI_CONN_EVENT>("WIFI::eWIFI_CONN_EVENT");
    // Emitted in this object's own thread, an event is handled before emit returns; from another
    // thread it is queued and handled later, in this object's thread.
    connect(this, &wifiBaseClass::sendWifiEvent, this, &wifiBaseClass::handleWifiEvent, Qt::AutoConnection);
}

wifiBaseClass::~wifiBaseClass() = default;

void wifiBaseClass::startWLAN()
{
}

QString wifiBaseClass::ssid() const
{
    // The same mutex guards storeSsid(), so a reader in another thread gets a whole name, old or
    // new. The other fields of mNetworkData are used without it.
    QMutexLocker lock(&mSsidLock);
    return mNetworkData.ssid;
}

void wifiBaseClass::storeSsid(const QString &ssid)
{
    QMutexLocker lock(&mSsidLock);
    mNetworkData.ssid = ssid;
}

void wifiBaseClass::transitionToState(WIFI::eWIFI_CONN_STATE state)
{
    // Set before the signals, so that an event raised by a directly connected slot is judged by
    // the new state.
    mState = state;
    const tStateOutput out = stateOutput(state);
    if (out.ledCode < 0)
        return;
    emit setStatusLED(static_cast<DK_TYPES::eLEDStatus>(out.ledCode));
    emit enableAllCpuCores(out.allCores);
}

void wifiBaseClass::handleWifiEvent(WIFI::eWIFI_CONN_EVENT event)
{
    switch (mState) {
    case WIFI_STATE_UNKNOWN: processUnknownConn(event); break;
    case WIFI_STATE_HOTSPOT_NOT_CONN: processHotSpotNotConn(event); break;
    case WIFI_STATE_HOTSPOT_APP_CONN: processHotSpotAppConn(event); break;
    case WIFI_STATE_INFRA_SEARCHING: processInfraSearching(event); break;
    case WIFI_STATE_INFRA_CONN_SSID:
    // Both states react alike; they differ only in that entering the second one announces nothing.
    case WIFI_STATE_INFRA_CONN_SSID_AGAIN: processInfraConnSSID(event); break;
    case WIFI_STATE_INFRA_CONN_APP: processInfraConnApp(event); break;
    case WIFI_STATE_P2P_NOT_CONN: processP2pNotConn(event); break;
    case WIFI_STATE_P2P_CONN_APP: processP2pConnApp(event); break;
    default: break;
    }
}

void wifiBaseClass::unhandled(WIFI::eWIFI_CONN_EVENT event)
{
    qWarning().noquote() << "unhandled event " + WIFI::eventName(event);
}

// Both callers change the state first, so receivers of connectedToInfra are told after the LED
// signals have gone out.
void wifiBaseClass::reportConnectedToInfra()
{
    const QString ip = readIPAddress();
    const QString mac = readMacAddress();
    const QString ssid = readSSID();
    emit connectedToInfra(ssid, ip, mac);
}

// Only an event that names a mode leads out of the unknown state; app or SSID events are logged
// and change nothing.
void wifiBaseClass::processUnknownConn(WIFI::eWIFI_CONN_EVENT event)
{
    switch (event) {
    case WIFI_EVENT_HOTSPOT_ACTIVE: transitionToState(WIFI_STATE_HOTSPOT_NOT_CONN); break;
    case WIFI_EVENT_INFRA_SEARCHING: transitionToState(WIFI_STATE_INFRA_SEARCHING); break;
    case WIFI_EVENT_P2P_ACTIVE: transitionToState(WIFI_STATE_P2P_NOT_CONN); break;
    default: unhandled(event); break;
    }
}

void wifiBaseClass::processHotSpotNotConn(WIFI::eWIFI_CONN_EVENT event)
{
    processHotSpot(event);
}

void wifiBaseClass::processHotSpotAppConn(WIFI::eWIFI_CONN_EVENT event)
{
    processHotSpot(event);
}

// Shared by both hotspot states, as the target depends on the event alone. A repeated
// WIFI_EVENT_HOTSPOT_ACTIVE is logged as unhandled and does not drop a connected app's state.
void wifiBaseClass::processHotSpot(WIFI::eWIFI_CONN_EVENT event)
{
    switch (event) {
    case WIFI_EVENT_INFRA_SEARCHING: transitionToState(WIFI_STATE_INFRA_SEARCHING); break;
    case WIFI_EVENT_P2P_ACTIVE: transitionToState(WIFI_STATE_P2P_NOT_CONN); break;
    case WIFI_EVENT_APP_CONNECTED: transitionToState(WIFI_STATE_HOTSPOT_APP_CONN); break;
    case WIFI_EVENT_APP_DISCONNECTED: transitionToState(WIFI_STATE_HOTSPOT_NOT_CONN); break;
    default: unhandled(event); break;
    }
}

void wifiBaseClass::processInfraSearching(WIFI::eWIFI_CONN_EVENT event)
{
    switch (event) {
    case WIFI_EVENT_HOTSPOT_ACTIVE:
        qWarning() << "illegal jump to hotspot";
        transitionToState(WIFI_STATE_HOTSPOT_NOT_CONN);
        break;
    // Reports the loss but stays in the searching state, so a later success is still accepted.
    case WIFI_EVENT_INFRA_FAILED:
        emit disconnectedInfra();
        break;
    // Already searching: taken silently, without a new LED signal or a log line.
    case WIFI_EVENT_INFRA_SEARCHING:
        break;
    case WIFI_EVENT_INFRA_SSID_CONNECTED:
        transitionToState(WIFI_STATE_INFRA_CONN_SSID);
        reportConnectedToInfra();
        break;
    // The state goes back to hotspot here, but the hotspot itself is brought up by the sender of
    // the event, as setPassphrase() does.
    case WIFI_EVENT_INFRA_SSID_NOT_FOUND:
        qWarning() << "Could not find the ssid. Reverting back to hotspot";
        transitionToState(WIFI_STATE_HOTSPOT_NOT_CONN);
        break;
    case WIFI_EVENT_INFRA_CREDENTIALS_FAILED:
        qWarning() << "SSID/passphrase credentials error. Reverting back to hotspot";
        transitionToState(WIFI_STATE_HOTSPOT_NOT_CONN);
        break;
    case WIFI_EVENT_P2P_ACTIVE: transitionToState(WIFI_STATE_P2P_NOT_CONN); break;
    case WIFI_EVENT_APP_DISCONNECTED: transitionToState(WIFI_STATE_INFRA_SEARCHING); break;
    default: unhandled(event); break;
    }
}

void wifiBaseClass::processInfraConnSSID(WIFI::eWIFI_CONN_EVENT event)
{
    switch (event) {
    case WIFI_EVENT_HOTSPOT_ACTIVE:
        transitionToState(WIFI_STATE_HOTSPOT_NOT_CONN);
        // Leaving for hotspot or Wi-Fi Direct means the network is gone, so listeners are told;
        // going back to searching does not emit this.
        emit disconnectedInfra();
        break;
    case WIFI_EVENT_INFRA_SEARCHING: transitionToState(WIFI_STATE_INFRA_SEARCHING); break;
    case WIFI_EVENT_INFRA_SSID_CONNECTED:
        // A second connect report keeps the LED as it is but sends name, IP and MAC again, since
        // they may have changed.
        transitionToState(WIFI_STATE_INFRA_CONN_SSID_AGAIN);
        reportConnectedToInfra();
        break;
    case WIFI_EVENT_P2P_ACTIVE:
        transitionToState(WIFI_STATE_P2P_NOT_CONN);
        emit disconnectedInfra();
        break;
    case WIFI_EVENT_APP_CONNECTED: transitionToState(WIFI_STATE_INFRA_CONN_APP); break;
    case WIFI_EVENT_APP_DISCONNECTED: transitionToState(WIFI_STATE_INFRA_CONN_SSID); break;
    default: unhandled(event); break;
    }
}

void wifiBaseClass::processInfraConnApp(WIFI::eWIFI_CONN_EVENT event)
{
    switch (event) {
    case WIFI_EVENT_HOTSPOT_ACTIVE:
        transitionToState(WIFI_STATE_HOTSPOT_NOT_CONN);
        emit disconnectedInfra();
        break;
    case WIFI_EVENT_P2P_ACTIVE:
        transitionToState(WIFI_STATE_P2P_NOT_CONN);
        emit disconnectedInfra();
        break;
    // Losing the app does not lose the network, so only the state steps back and no
    // disconnectedInfra is sent.
    case WIFI_EVENT_APP_DISCONNECTED: transitionToState(WIFI_STATE_INFRA_CONN_SSID); break;
    default: unhandled(event); break;
    }
}

void wifiBaseClass::processP2pNotConn(WIFI::eWIFI_CONN_EVENT event)
{
    processP2p(event);
}

void wifiBaseClass::processP2pConnApp(WIFI::eWIFI_CONN_EVENT event)
{
    processP2p(event);
}

// Serves both Wi-Fi Direct states in the way processHotSpot() serves the hotspot pair: app events
// switch between the two, and the other modes' events lead away.
void wifiBaseClass::processP2p(WIFI::eWIFI_CONN_EVENT event)
{
    switch (event) {
    case WIFI_EVENT_HOTSPOT_ACTIVE: transitionToState(WIFI_STATE_HOTSPOT_NOT_CONN); break;
    case WIFI_EVENT_INFRA_SEARCHING: transitionToState(WIFI_STATE_INFRA_SEARCHING); break;
    case WIFI_EVENT_APP_CONNECTED: transitionToState(WIFI_STATE_P2P_CONN_APP); break;
    case WIFI_EVENT_APP_DISCONNECTED: transitionToState(WIFI_STATE_P2P_NOT_CONN); break;
    default: unhandled(event); break;
    }
}

void wifiBaseClass::setSSID(QString ssid)
{
    storeSsid(ssid);
}

void wifiBaseClass::hotspotStarted()
{
    // Stored before the event goes out, so whoever reacts to it directly finds the new address in
    // place.
    mNetworkData.ipAddress = readIPAddress();
    emit sendWifiEvent(WIFI_EVENT_HOTSPOT_ACTIVE);
}

void wifiBaseClass::leaveP2p()
{
    emit stopP2pWpsPbcTimer();
    // wpa_supplicant manages the group, so the group is removed before the supplicant is killed.
    removeP2pGroup();
    killWpaSupplicant();
}

void wifiBaseClass::setHotspot()
{
    // Only the other two modes have something to take down. With the hotspot already in use,
    // enableHotspot() is simply called again.
    switch (getWifiMode()) {
    case DK_TYPES::WIFI_MODE_INFRASTRUCTURE: killWpaSupplicant(); break;
    case DK_TYPES::WIFI_MODE_DIRECT: leaveP2p(); break;
    default: break;
    }
    qDebug() << "[ENABLING HOTSPOT]";
    // On failure no event is sent, so mState stays what it was although the former mode has been
    // left.
    if (enableHotspot())
        hotspotStarted();
    else
        qWarning() << "Enable Hotspot failed.";
}

void wifiBaseClass::setP2p()
{
    switch (getWifiMode()) {
    case DK_TYPES::WIFI_MODE_INFRASTRUCTURE: killWpaSupplicant(); break;
    case DK_TYPES::WIFI_MODE_HOTSPOT: stopWifi(); break;
    default: break;
    }
    qDebug() << "[ENABLING WIFI DIRECT]";
    if (enableP2p()) {
        emit sendWifiEvent(WIFI_EVENT_P2P_ACTIVE);
        // The timer starts only after the mode is up; on failure it is stopped, as an earlier call
        // may have left it running.
        emit startP2pWpsPbcTimer();
    } else {
        qWarning() << "Enable Wifi Direct mode failed.";
        emit stopP2pWpsPbcTimer();
    }
}

void wifiBaseClass::setPassphrase(QString passphrase)
{
    switch (getWifiMode()) {
    case DK_TYPES::WIFI_MODE_HOTSPOT: stopWifi(); break;
    case DK_TYPES::WIFI_MODE_DIRECT: leaveP2p(); break;
    default: break;
    }
    // Must precede the attempt: the hotspot and Wi-Fi Direct handlers do not accept the result
    // events sent below, while the searching state does.
    emit sendWifiEvent(WIFI_EVENT_INFRA_SEARCHING);
    const int result = connect2WLAN(ssid(), passphrase);
    if (result == DK_TYPES::WIFI_CONNECTED) {
        emit sendWifiEvent(WIFI_EVENT_INFRA_SSID_CONNECTED);
        return;
    }
    if (result == DK_TYPES::WIFI_ERR_CONFIG_FILE)
        qDebug() << "error opening wpa_supplicant.conf";
    else if (result == DK_TYPES::WIFI_ERR_CONNECT_FAILED)
        qDebug() << "connect failed";
    // Moves the searching state back to hotspot. The WIFI_EVENT_HOTSPOT_ACTIVE that follows from
    // hotspotStarted() then finds that state already set and is only logged.
    emit sendWifiEvent(WIFI_EVENT_INFRA_SSID_NOT_FOUND);
    qDebug() << "Default to Access Point [ENABLING AP MODE]";
    if (enableHotspot())
        hotspotStarted();
    else
        qWarning() << "Enable Hotspot failed.";
    qDebug().noquote() << QStringLiteral("mac: %1. ip: %2").arg(mNetworkData.macAddress, mNetworkData.ipAddress);
}

void wifiBaseClass::stopWifi()
{
    if (!disableHotspot())
        qWarning() << "could not disable hotspot";
}

// Opens path for reading and writing with access for its owner alone, creating it if needed. Old
// content is kept, so the caller can compare it before replacing it. On false, no descriptor stays
// open.
bool wifiBaseClass::openOwnerOnly(QFile &file, const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // The mode given to open() applies to a newly created file only, so one that already exists
    // has its rights narrowed here. Once file.open() succeeds, the QFile closes the descriptor;
    // until then it must be closed by hand.
    if (::fchmod(fd, 0600) == 0 && file.open(fd, QIODevice::ReadWrite | QIODevice::Text, QFileDevice::AutoCloseHandle))
        return true;
    ::close(fd);
    return false;
}

void wifiBaseClass::setHostApdSSID()
{
    // It holds the hotspot's pass phrase.
    QFile file;
    if (!openOwnerOnly(file, SysEnv::path(getHostAPDPath()))) {
        qWarning() << "cannot open hostapd file for writing";
        return;
    }
    // Needed before both the name comparison and getHostApdConf(), which builds the name from this
    // field.
    mNetworkData.macAddress = readMacAddress();
    const QString broadcastSsid = tNetworkData::hotspotSsid(mNetworkData.macAddress);
    qDebug() << "The broadcast SSID is " << broadcastSsid;
    const QByteArray content = file.readAll();
    if (content.contains((QStringLiteral("ssid=") + broadcastSsid).toLocal8Bit())
            && content.contains(tNetworkData::PassPhrase.toLocal8Bit()) && content.contains("ctrl_interface")) {
        qDebug() << "hostapd.conf is already set ";
        return;
    }
    qDebug() << "hostapd.conf does not contain all the necessary configurations. Replace file contents";
    file.resize(0);
    // readAll() left the position at the old end; writing from there would put a gap of zero bytes
    // before the new text.
    file.seek(0);
    file.write(mNetworkData.getHostApdConf().toLocal8Bit());
    // Closing flushes the buffered text to the file, which must be complete before the hotspot
    // restarts with it.
    file.close();
    restartHotspot();
}

// True only if both the name and the pass phrase occur in content as quoted values. The closing
// quote is part of the search, so "home" does not match an entry ssid="home2". The log line speaks
// of the ssid alone, but says "DOESNT contain" also when just the pass phrase differs.
bool wifiBaseClass::wpaContainsCredentials(const QByteArray &content, const QString &ssid, const QString &passphrase)
{
    const QByteArray ssidText = (QStringLiteral("ssid=\"") + ssid + QLatin1Char('"')).toLocal8Bit();
    const QByteArray pskText = (QStringLiteral("psk=\"") + passphrase + QLatin1Char('"')).toLocal8Bit();
    const bool contains = content.contains(ssidText) && content.contains(pskText);
    qDebug().noquote() << (contains ? " wpa contains ssid" : " wpa DOESNT contain ssid") << ssid;
    return contains;
}
