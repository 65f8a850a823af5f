/*
 * Keeps the unit linked to the reel over Wi-Fi or the wired DIN9 connector and passes values
 * between the reel's MQTT client and the rest of the program. Wi-Fi reports become events of a
 * state machine that goes from scanning to joining, to the broker and to video; entering a state
 * raises an entry event, which runs that state's step. Both links share one MQTT client, and the
 * wired one takes precedence while its cable is in. Scanning and SSID watching run in two worker
 * threads, which init() sets up and the destructor ends.
 */
#include "ReelHandler.h"
#include "ClockHandler.h"
#include "DBusHandler.h"
#include "DravikMain.h"
#include "HDMIMonitor.h"
#include "InfrastructureNetworkManager.h"
#include "Persistence.h"
#include "ProjectMain.h"
#include "ReelMQTTClient.h"
#include "ReelUpdater.h"
#include "SSIDWatcher.h"
#include "SysEnv.h"
#include "ValdPipeline.h"
#include "WifiCredentialCheck.h"
#include "wifiController.h"

#include <QDebug>
#include <QThread>
#include <QTimer>

using namespace MORV_REEL;

namespace {
const int DEFAULT_BROKER_RETRY_MSEC = 1000;
}

// The network manager and the SSID watcher get no parent, because Qt does not move an object with
// a parent to another thread; the destructor deletes them instead.
ReelHandler::ReelHandler(DravikMain &main)
    : QObject(nullptr)
    , mMain(main)
    , mpReelClient(new ReelMQTTClient(this))
    , mpNetworkManager(new InfrastructureNetworkManager())
    , mpSsidWatcher(new SSIDWatcher(QString::fromLatin1(WLAN_IFACE)))
    , mpReelUpdater(nullptr)
    , mReelWifiPass(reelWifiPassphrase())
    , mpBrokerRetryTimer(new QTimer(this))
{
    // Created in the body, once the other members in the list are set, because it is handed this
    // handler.
    mpReelUpdater = new ReelUpdater(this);
    // One shot per pause: retryBroker() arms the timer again if the next try fails too.
    mpBrokerRetryTimer->setSingleShot(true);
    connect(mpBrokerRetryTimer, &QTimer::timeout, this, &ReelHandler::connectBroker);
}

ReelHandler::~ReelHandler()
{
    // The watcher is told to stop first: quit() ends a thread's event loop but cannot interrupt a
    // slot that is still running, and wait() would then block.
    mpSsidWatcher->stop();
    for (QThread *thread : { mpScanThread, mpWatcherThread }) {
        if (thread) {
            thread->quit();
            // May take as long as a scan in progress, whose two tools each have a default limit of
            // 15000 ms.
            thread->wait();
            delete thread;
        }
    }
    // The workers are deleted only after their threads have ended, since no slot of theirs can be
    // running then.
    delete mpReelUpdater;
    delete mpSsidWatcher;
    delete mpNetworkManager;
    delete mpReelClient;
}

// The setting wins over the built-in default. The handler reads it once, in its constructor, so a
// later change does not reach mReelWifiPass.
QString ReelHandler::reelWifiPassphrase()
{
    return SysEnv::setting("REEL_WIFI_PASS", QString::fromLatin1(REEL_WIFI_PASS_DEFAULT));
}

int ReelHandler::brokerRetryMSec()
{
    return SysEnv::msec("REEL_MQTT_RETRY_MS", DEFAULT_BROKER_RETRY_MSEC, 0);
}

// A configured address wins over the one read from the Wi-Fi controller; without either the result
// is empty.
QString ReelHandler::wifiVideoAddress() const
{
    const QString configured = SysEnv::setting("REEL_WIFI_ADDRESS", QString());
    if (!configured.isEmpty())
        return configured;
    return mMain.wifi() ? mMain.wifi()->readIPAddress() : QString();
}

// True from CONNECTED on, so a link can count as up before the broker has answered;
// isExposureAllowed() is stricter on the Wi-Fi side.
bool ReelHandler::isReelLinkUp() const
{
    return isReelDin9Connected() || isWifiLinkUp(getReelWifiState());
}

// ---- start-up ----

void ReelHandler::init()
{
    // The network list crosses from the scan thread in a queued signal, which Qt can deliver only
    // for registered types.
    qRegisterMetaType<DK_TYPES::INFRASTRUCTURE::tWifiList>("DK_TYPES::INFRASTRUCTURE::tWifiList");
    DK_TYPES::registerMetaTypes();
    mpScanThread = new QThread;
    mpScanThread->setObjectName(QStringLiteral("reelScan"));
    mpWatcherThread = new QThread;
    mpWatcherThread->setObjectName(QStringLiteral("reelSsid"));
    mpNetworkManager->moveToThread(mpScanThread);
    mpSsidWatcher->moveToThread(mpWatcherThread);

    // The connections are made before the threads start: started() is emitted once per start, and
    // the watcher would miss it if connected later.
    connect(this, &ReelHandler::wifiEvent, this, &ReelHandler::processWifiEvent);
    connectClientSignals();
    connect(mpNetworkManager, &InfrastructureNetworkManager::networksUpdated, this,
            &ReelHandler::handleFoundNetworks);
    connect(this, &ReelHandler::startScanForNetwork, mpNetworkManager, &InfrastructureNetworkManager::start);
    connect(mpWatcherThread, &QThread::started, mpSsidWatcher, &SSIDWatcher::start);
    connect(mpWatcherThread, &QObject::destroyed, mpSsidWatcher, &QObject::deleteLater);
    connect(mpSsidWatcher, &SSIDWatcher::ssidChanged, this, &ReelHandler::handleConnectedSsid);
    startWorkerThreads();

    // The stored name goes through the same check as one sent by the reel. No event is raised
    // here; the state machine first moves when a source such as handleConnectedSsid() reports.
    handleReelSsid(mMain.persistence()->getLastKnownReelSsid());
    mWifiMode = mMain.persistence()->getWifiMode();
}

void ReelHandler::connectClientSignals()
{
    ReelMQTTClient *c = mpReelClient;
    connect(c, &ReelMQTTClient::updateReelDisplacement, this, &ReelHandler::handleReelDisplacement);
    connect(c, &ReelMQTTClient::updateReelBattery, this, &ReelHandler::handleReelBattery);
    connect(c, &ReelMQTTClient::updateReelBatteryAdc, this, &ReelHandler::handleReelBatteryAdc);
    connect(c, &ReelMQTTClient::updateReelBatteryShared, this, &ReelHandler::handleReelBatteryShared);
    connect(c, &ReelMQTTClient::updateReelSondeFrequency, this, &ReelHandler::handleReelSondeFrequency);
    connect(c, &ReelMQTTClient::updateReelLedLevel, this, &ReelHandler::handleReelLedLevel);
    connect(c, &ReelMQTTClient::updateSetReelUiuStatus, this, &ReelHandler::handleReelUiUEnabled);
    connect(c, &ReelMQTTClient::updateGetReelUiuStatus, this, &ReelHandler::handleSendReelUiuStatus);
    connect(c, &ReelMQTTClient::updateReelUiuRoll, this, &ReelHandler::handleReelUiuRoll);
    connect(c, &ReelMQTTClient::updateReelUiuPitch, this, &ReelHandler::handleReelUiuPitch);
    connect(c, &ReelMQTTClient::updateSetReelZoomLevel, this, &ReelHandler::handleReelZoomLevel);
    connect(c, &ReelMQTTClient::updateGetReelZoomLevel, this, &ReelHandler::handleSendReelZoomLevel);
    connect(c, &ReelMQTTClient::updateReelSwVersion, this, &ReelHandler::handleReelSwVersion);
    connect(c, &ReelMQTTClient::updateReelUpgradeEvent, this, &ReelHandler::handleReelUpgradeEvent);
    connect(c, &ReelMQTTClient::updateReelTemperature, this, &ReelHandler::handleReelTemperature);
    connect(c, &ReelMQTTClient::updateReelIpv4, this, &ReelHandler::handleReelIpv4);
    connect(c, &ReelMQTTClient::updateReelSSID, this, &ReelHandler::handleReelSsid);
    connect(c, &ReelMQTTClient::updateGetReelUnits, this, &ReelHandler::handleSendReelUnits);
    connect(c, &ReelMQTTClient::updateSetReelUnits, this, &ReelHandler::handleReelUnits);
    connect(c, &ReelMQTTClient::updateGetClockInfo, this, &ReelHandler::handleGetClockInfo);
    connect(c, &ReelMQTTClient::updateReelMqttStatus, this, &ReelHandler::handleReelMqttStatus);

    // These connections are matched by text at run time: a signature that differs from the
    // declaration still compiles, but leaves the signal unconnected with only a warning in the
    // log.
    connect(c, SIGNAL(updateReelShutdown(int,DK_TYPES::eAppStatus)), &mMain,
            SLOT(startShutdownProcess(int,DK_TYPES::eAppStatus)));
    DBusHandler *dbus = mMain.dbusHandler();
    connect(c, SIGNAL(updateReelExposureValue(int)), dbus, SLOT(updateManualExposureValue(int)));
    connect(c, SIGNAL(updateReelExposureStatus(bool)), dbus, SLOT(updateManualExposureStatus(bool)));
    connect(c, SIGNAL(updateReelEngineeringInfo(QStringList)), dbus, SLOT(updateReelEngineeringInfo(QStringList)));
}

void ReelHandler::startWorkerThreads()
{
    mpScanThread->start(QThread::LowPriority);
    mpWatcherThread->start(QThread::LowPriority);
}

// ---- the Wi-Fi link's state machine ----

void ReelHandler::transitionToState(eREEL_WIFI_STATE state)
{
    mState.store(state);
    raise(WIFI_EVENT_ENTRY);
}

void ReelHandler::processWifiEvent(eREEL_WIFI_EVENT event)
{
    if (event == WIFI_EVENT_ENTRY)
        emit updateReelWifiStatus(getReelWifiState());
    // With neither link up, the next version report counts as the first of a new link and starts
    // an update check; see handleReelSwVersion().
    if (!isReelDin9Connected() && !isWifiLinkUp(getReelWifiState()))
        mbAutoVersionCheck = true;
    switch (getReelWifiState()) {
    case WIFI_STATE_DISCONNECTED: stateDisconnected(event); break;
    case WIFI_STATE_SCAN_IN_PROG: stateScanInProgress(event); break;
    case WIFI_STATE_CONNECT_IN_PROG: stateConnectInProgress(event); break;
    case WIFI_STATE_CONNECTED: stateConnected(event); break;
    case WIFI_STATE_MQTT_CONNECTED: stateMqttConnected(event); break;
    }
}

void ReelHandler::stateDisconnected(eREEL_WIFI_EVENT event)
{
    switch (event) {
    case WIFI_EVENT_ENTRY:
    case WIFI_EVENT_DISCONNECTED: disconnectedStep(); break;
    case WIFI_EVENT_SCAN: transitionToState(WIFI_STATE_SCAN_IN_PROG); break;
    case WIFI_EVENT_NETWORK_FOUND: transitionToState(WIFI_STATE_CONNECT_IN_PROG); break;
    case WIFI_EVENT_WIFI_CONNECTED: transitionToState(WIFI_STATE_CONNECTED); break;
    case WIFI_EVENT_MQTT_CONNECTED: transitionToState(WIFI_STATE_MQTT_CONNECTED); break;
    default: qWarning() << "invalid event"; break;
    }
}

void ReelHandler::stateScanInProgress(eREEL_WIFI_EVENT event)
{
    switch (event) {
    case WIFI_EVENT_ENTRY:
    case WIFI_EVENT_SCAN: scanStep(); break;
    case WIFI_EVENT_DISCONNECTED: transitionToState(WIFI_STATE_DISCONNECTED); break;
    case WIFI_EVENT_NETWORK_FOUND: transitionToState(WIFI_STATE_CONNECT_IN_PROG); break;
    case WIFI_EVENT_WIFI_CONNECTED: transitionToState(WIFI_STATE_CONNECTED); break;
    case WIFI_EVENT_MQTT_CONNECTED: transitionToState(WIFI_STATE_MQTT_CONNECTED); break;
    default: qWarning() << "invalid event"; break;
    }
}

void ReelHandler::stateConnectInProgress(eREEL_WIFI_EVENT event)
{
    switch (event) {
    case WIFI_EVENT_ENTRY:
    case WIFI_EVENT_NETWORK_FOUND: joinStep(); break;
    case WIFI_EVENT_SCAN: break;
    case WIFI_EVENT_DISCONNECTED: transitionToState(WIFI_STATE_DISCONNECTED); break;
    // The entry event and this second event both lead to brokerStep() while the state is
    // CONNECTED.
    case WIFI_EVENT_WIFI_CONNECTED:
        transitionToState(WIFI_STATE_CONNECTED);
        raise(WIFI_EVENT_WIFI_CONNECTED);
        break;
    case WIFI_EVENT_MQTT_CONNECTED: transitionToState(WIFI_STATE_MQTT_CONNECTED); break;
    default: qWarning() << "invalid event"; break;
    }
}

void ReelHandler::stateConnected(eREEL_WIFI_EVENT event)
{
    switch (event) {
    case WIFI_EVENT_ENTRY:
    case WIFI_EVENT_WIFI_CONNECTED: brokerStep(); break;
    // A scan request or a found network leads back to joining, not to a new scan.
    case WIFI_EVENT_SCAN:
    case WIFI_EVENT_NETWORK_FOUND: transitionToState(WIFI_STATE_CONNECT_IN_PROG); break;
    case WIFI_EVENT_DISCONNECTED: transitionToState(WIFI_STATE_DISCONNECTED); break;
    case WIFI_EVENT_MQTT_CONNECTED: transitionToState(WIFI_STATE_MQTT_CONNECTED); break;
    default: qWarning() << "invalid event"; break;
    }
}

void ReelHandler::stateMqttConnected(eREEL_WIFI_EVENT event)
{
    switch (event) {
    case WIFI_EVENT_ENTRY:
    case WIFI_EVENT_MQTT_CONNECTED: videoStep(); break;
    case WIFI_EVENT_SCAN: transitionToState(WIFI_STATE_SCAN_IN_PROG); break;
    case WIFI_EVENT_DISCONNECTED: transitionToState(WIFI_STATE_DISCONNECTED); break;
    case WIFI_EVENT_NETWORK_FOUND: transitionToState(WIFI_STATE_CONNECT_IN_PROG); break;
    // The broker is gone but the Wi-Fi is still there: back to CONNECTED, whose step tries the
    // broker again.
    case WIFI_EVENT_WIFI_CONNECTED: transitionToState(WIFI_STATE_CONNECTED); break;
    default: qWarning() << "invalid event"; break;
    }
}

// Also called directly by handleWifiMode(). In infrastructure mode with a known reel it moves
// straight on to scanning, so the machine rests in DISCONNECTED only in another mode or without a
// name.
void ReelHandler::disconnectedStep()
{
    emit enableReelWifiVideo(false);
    if (mWifiMode == DK_TYPES::WIFI_MODE_INFRASTRUCTURE && !mLastKnownReelSsid.isEmpty())
        transitionToState(WIFI_STATE_SCAN_IN_PROG);
    // The client may be serving the wired link, so losing the Wi-Fi leaves it alone while the
    // cable is in.
    if (!isReelDin9Connected()) {
        mpBrokerRetryTimer->stop();
        mpReelClient->disconnectClient();
    }
}

// The condition is the exact opposite of the one that sends disconnectedStep() here, so the two
// states do not bounce between each other. The scan runs in its own thread and answers through
// handleFoundNetworks().
void ReelHandler::scanStep()
{
    if (!mLastKnownReelSsid.isEmpty() && mWifiMode == DK_TYPES::WIFI_MODE_INFRASTRUCTURE)
        emit startScanForNetwork();
    else
        transitionToState(WIFI_STATE_DISCONNECTED);
}

void ReelHandler::joinStep()
{
    // Outside infrastructure mode the way back leads through SCAN_IN_PROG, whose step then falls
    // through to DISCONNECTED.
    if (mWifiMode != DK_TYPES::WIFI_MODE_INFRASTRUCTURE)
        transitionToState(WIFI_STATE_SCAN_IN_PROG);
    else
        emit requestConnectToInfra(mLastKnownReelSsid, mReelWifiPass);
}

void ReelHandler::brokerStep()
{
    // With the cable in, the client belongs to the wired link; connecting it to the Wi-Fi address
    // would take it away.
    if (isReelDin9Connected())
        return;
    retryBroker();
}

void ReelHandler::retryBroker()
{
    // A broker that keeps refusing is tried again at once the first time,
    // then after a pause, so that the main loop does not spin on it.
    if (mBrokerFailures >= 2) {
        // A timer already running is not restarted, so repeated failure reports cannot keep
        // pushing the next try back. With the default, failure 1 is retried at once and failure 2
        // after 1000 ms.
        if (!mpBrokerRetryTimer->isActive())
            mpBrokerRetryTimer->start(brokerRetryMSec());
        return;
    }
    connectBroker();
}

// Also the timer's target, so the link is examined again here: it may have changed during the
// pause. The cable comes first; over Wi-Fi a try is made only in CONNECTED, not after the network
// is lost or once the broker is connected.
void ReelHandler::connectBroker()
{
    if (isReelDin9Connected()) {
        mpReelClient->connectToBroker(DK_TYPES::reelRndisMqttIp(), DK_TYPES::reelMqttPort());
        return;
    }
    if (getReelWifiState() != WIFI_STATE_CONNECTED)
        return;
    mpReelClient->connectToBroker(DK_TYPES::reelMqttIp(), DK_TYPES::reelMqttPort());
}

void ReelHandler::videoStep()
{
    emit enableReelWifiVideo(true);
}

// ---- event sources ----

void ReelHandler::handleConnectedSsid(QString ssid)
{
    const eREEL_WIFI_STATE state = getReelWifiState();
    // During CONNECT_IN_PROG a name raises no event; connectedToInfra() can still end the join. An
    // empty name is ignored while scanning or joining, where having no network is normal and a
    // disconnect event would break off the attempt.
    if (!ssid.isEmpty() && state != WIFI_STATE_CONNECT_IN_PROG)
        raise(WIFI_EVENT_WIFI_CONNECTED);
    else if (ssid.isEmpty()
             && (state == WIFI_STATE_DISCONNECTED || state == WIFI_STATE_CONNECTED
                 || state == WIFI_STATE_MQTT_CONNECTED))
        raise(WIFI_EVENT_DISCONNECTED);
    mConnectedSsid = ssid;
    emit updateConnectedSsid(ssid, 0);
}

void ReelHandler::handleReelMqttStatus(bool isConnected)
{
    // Counts failures in a row; one success lets the next loss be retried without a pause.
    if (isConnected)
        mBrokerFailures = 0;
    else
        ++mBrokerFailures;
    // The wired reel's broker is tried again as long as the cable is in;
    // its reports do not move the Wi-Fi machine.
    if (isReelDin9Connected()) {
        if (!isConnected)
            retryBroker();
        return;
    }
    // Without an SSID the network itself is gone, not just the broker. With one, a lost broker
    // raises WIFI_CONNECTED: CONNECTED then runs brokerStep(), and MQTT_CONNECTED first falls back
    // to CONNECTED.
    if (mConnectedSsid.isEmpty())
        raise(WIFI_EVENT_DISCONNECTED);
    else
        raise(isConnected ? WIFI_EVENT_MQTT_CONNECTED : WIFI_EVENT_WIFI_CONNECTED);
}

void ReelHandler::handleFoundNetworks(DK_TYPES::INFRASTRUCTURE::tWifiList networks)
{
    // Results come from another thread and can arrive late; once a join has begun or the link is
    // up, they must not disturb it.
    const eREEL_WIFI_STATE state = getReelWifiState();
    if (state != WIFI_STATE_DISCONNECTED && state != WIFI_STATE_SCAN_IN_PROG)
        return;
    bool found = false;
    for (const DK_TYPES::INFRASTRUCTURE::tWifiNetwork &network : qAsConst(networks))
        found |= network.ssid == mLastKnownReelSsid;
    if (found) {
        qDebug().nospace() << "Found network \"" << mLastKnownReelSsid << "\", connecting";
        raise(WIFI_EVENT_NETWORK_FOUND);
    } else {
        qDebug().nospace() << "Didnt find network \"" << mLastKnownReelSsid << "\", rescanning";
        // In SCAN_IN_PROG this asks for the next scan at once, so the search goes on until the
        // reel appears, the name is cleared or the mode changes. The pause between rounds comes
        // from the sleeps in the scan thread.
        raise(WIFI_EVENT_SCAN);
    }
}

// A join reported after the switch to hotspot mode, or without a name, does not move the machine.
void ReelHandler::connectedToInfra(QString ssid, QString ip, QString mac)
{
    Q_UNUSED(ip)
    Q_UNUSED(mac)
    if (mWifiMode == DK_TYPES::WIFI_MODE_INFRASTRUCTURE && !ssid.isEmpty())
        raise(WIFI_EVENT_WIFI_CONNECTED);
}

// Raised in any mode; with a known reel in infrastructure mode, disconnectedStep() then starts a
// new search.
void ReelHandler::disconnectedInfra()
{
    raise(WIFI_EVENT_DISCONNECTED);
}

// Moves the one MQTT client between the links. A repeated report is dropped at the top, because
// going on would cut a working broker connection.
void ReelHandler::handleReelDin9Status(bool isConnected)
{
    if (isConnected == isReelDin9Connected())
        return;
    // Stored before the steps below, since brokerStep() and connectBroker() choose the link by
    // this flag.
    mbDin9Connected.store(isConnected);
    emit reelDIN9ConnectionStatus(isConnected);
    const eREEL_WIFI_STATE state = getReelWifiState();
    if (!isConnected && !isWifiLinkUp(state))
        mbAutoVersionCheck = true;
    // A pending retry and the failure count belong to the old link; the new one starts with an
    // immediate try.
    mpBrokerRetryTimer->stop();
    mBrokerFailures = 0;
    mpReelClient->disconnectClient();
    if (isConnected) {
        // The broker session over Wi-Fi has just been closed, so the state goes back to CONNECTED;
        // brokerStep() does nothing there while the cable is in.
        if (state == WIFI_STATE_MQTT_CONNECTED)
            transitionToState(WIFI_STATE_CONNECTED);
        mpReelClient->connectToBroker(DK_TYPES::reelRndisMqttIp(), DK_TYPES::reelMqttPort());
    } else if (state == WIFI_STATE_CONNECTED) {
        // The cable is out but the Wi-Fi is still joined: brokerStep() now connects the client
        // over Wi-Fi.
        raise(WIFI_EVENT_WIFI_CONNECTED);
    }
}

void ReelHandler::handleSwitchToHotspot()
{
    handleWifiMode(DK_TYPES::WIFI_MODE_HOTSPOT);
}

void ReelHandler::handleDisableHotspot()
{
    handleWifiMode(DK_TYPES::WIFI_MODE_INFRASTRUCTURE);
}

void ReelHandler::handleWifiMode(int mode)
{
    if (mode == mWifiMode)
        return;
    // Set before disconnectedStep(), which would otherwise still see infrastructure mode and start
    // a scan.
    mWifiMode = mode;
    if (mode == DK_TYPES::WIFI_MODE_HOTSPOT) {
        disconnectedStep();
        // Relies on the old state, so the change to DISCONNECTED has to stay last; made earlier,
        // this check would fail and the network would not be left.
        if (isWifiLinkUp(getReelWifiState()))
            mMain.handleDisconnectFromInfra();
    }
    transitionToState(WIFI_STATE_DISCONNECTED);
}

// Serves the reel's own report, the stored name at start-up and the reset. It raises no event: a
// new name takes effect when a later step or scan result reads it.
void ReelHandler::handleReelSsid(QString ssid)
{
    // The name ends up in the Wi-Fi daemon's file through the join: one that
    // could break out of it is not kept. An empty one clears.
    if (!ssid.isEmpty() && !WifiCredentialCheck::isValidSsid(ssid)) {
        qWarning() << "reel SSID refused: control character, quote or over"
                   << WifiCredentialCheck::MAX_SSID_BYTES << "bytes";
        return;
    }
    mLastKnownReelSsid = ssid;
    mMain.persistence()->setLastKnownReelSsid(ssid);
}

void ReelHandler::resetLastKnownReelSsid()
{
    handleReelSsid(QString());
}

// ---- reports of the reel ----

void ReelHandler::handleReelDisplacement(double displacement)
{
    emit reelDisplacement(displacement);
}

void ReelHandler::handleReelBattery(int percent)
{
    // Stored before the signals, so a receiver that asks for the percentage during the battery
    // check gets the new one.
    mReelBatteryPercent = percent;
    emit updateReelUpgradeEvent(DK_TYPES::REEL_EVENT_CHECK_BATTERY);
    emit reelBattery(percent);
}

void ReelHandler::handleReelBatteryAdc(int adc)
{
    mReelBatteryAdc = adc;
    emit reelBatteryAdc(adc);
}

void ReelHandler::handleReelBatteryShared(bool isShared)
{
    mbReelBatteryShared = isShared;
    emit reelBatteryShared(isShared);
}

void ReelHandler::handleReelSondeFrequency(DK_TYPES::eREEL_FREQUENCY freq)
{
    emit reelSondeFrequency(freq);
}

void ReelHandler::handleReelLedLevel(int level)
{
    emit reelLedLevel(level);
}

// Multiplies the plain level by the current scale factor and gives the same product to the video
// pipeline and the HDMI monitor; either may be absent and is then skipped.
void ReelHandler::applyZoom()
{
    const double zoom = mZoomLevel * getZoomScaleFactor();
    if (mMain.videoPipeline())
        mMain.videoPipeline()->processUpdateZoomLevel(zoom);
    if (mMain.projectMain() && mMain.projectMain()->hdmiMonitor())
        mMain.projectMain()->hdmiMonitor()->updateZoomLevel(zoom);
}

void ReelHandler::handleReelUiUEnabled(bool isEnabled)
{
    // The flag is stored before applyZoom(), which asks for the scale factor anew.
    mbUiuEnabled = isEnabled;
    mMain.persistence()->setUiUEnabled(isEnabled);
    applyZoom();
    emit reelUiU(isEnabled);
}

// Answers the reel's question with the stored value, as do the zoom and units handlers.
void ReelHandler::handleSendReelUiuStatus()
{
    mpReelClient->request_set_reel_uiu(mbUiuEnabled);
}

void ReelHandler::handleReelUiuRoll(int angle)
{
    mMain.requestRotateRoll(angle);
}

void ReelHandler::handleReelUiuPitch(int angle)
{
    mMain.requestRotatePitch(angle);
}

void ReelHandler::handleReelZoomLevel(double level)
{
    mZoomLevel = level;
    applyZoom();
    // Reports the level without the scale factor, which is applied only to the video.
    emit reelZoomLevel(mZoomLevel, 1.0);
}

void ReelHandler::handleSendReelZoomLevel()
{
    mpReelClient->request_set_reel_zoom(mZoomLevel);
}

void ReelHandler::handleReelSwVersion(QString version)
{
    mReelSwVersion = version;
    if (mbAutoVersionCheck) {
        // Disarmed before the signal, so later version reports on the same link do not start
        // another check. The flag is set again when both links are down.
        mbAutoVersionCheck = false;
        emit updateReelUpgradeEvent(DK_TYPES::REEL_EVENT_AUTO_START);
    }
    emit reelSwVersion(version);
}

// The client's signal updateReelUpgradeEvent ends here and goes out as reelUpgradeReport; this
// class's own signal of the same name carries the battery and auto-start events.
void ReelHandler::handleReelUpgradeEvent(DK_TYPES::eEVENT_REEL_UPDATE event)
{
    emit reelUpgradeReport(event);
}

void ReelHandler::handleReelTemperature(int temp, DK_TYPES::eTEMP_STATUS tempStatus)
{
    emit currentTemp(temp, tempStatus);
}

// Tells the reel the unit's address on the link in use: the fixed one on the cable, else the Wi-Fi
// address.
void ReelHandler::handleReelIpv4()
{
    const QString address = isReelDin9Connected() ? DK_TYPES::reelRndisMqttIp() : wifiVideoAddress();
    mpReelClient->request_set_reel_ipv4(address);
}

void ReelHandler::handleSendReelUnits()
{
    mpReelClient->request_set_reel_units(mUnits);
}

void ReelHandler::handleReelUnits(DK_TYPES::eUNITS units)
{
    mUnits = units;
    emit reelUnits(units);
}

void ReelHandler::handleGetClockInfo()
{
    if (mMain.clockHandler())
        mMain.clockHandler()->forceUpdate();
    // Without a video pipeline the clock is reported as off.
    requestSetReelClockStatus(mMain.videoPipeline() && mMain.videoPipeline()->isTimeStampEnabled());
}

// ---- requests of the unit ----

void ReelHandler::requestSetReelFrequency(DK_TYPES::eREEL_FREQUENCY freq)
{
    emit reelSondeFrequency(freq);
    mpReelClient->request_set_reel_sonde_frequency(freq);
}

void ReelHandler::requestSetReelUnits(DK_TYPES::eUNITS units)
{
    emit reelUnits(units);
    mpReelClient->request_set_reel_units(units);
}

void ReelHandler::requestSetReelZero()
{
    mpReelClient->request_set_reel_meter_zero();
}

void ReelHandler::requestSetReelLedLevel(int level)
{
    mpReelClient->request_set_reel_imager_led(level);
}

// Only sends the level; mZoomLevel and the picture change in handleReelZoomLevel().
void ReelHandler::requestSetReelZoomLevel(double level)
{
    mpReelClient->request_set_reel_zoom(level);
}

void ReelHandler::requestSetReelUiU(bool isEnabled)
{
    mpReelClient->request_set_reel_uiu(isEnabled);
}

// Needs the broker over Wi-Fi, or just the cable. The two exposure requests below are dropped
// silently otherwise, while the other requests go to the client without this check.
bool ReelHandler::isExposureAllowed() const
{
    return getReelWifiState() == WIFI_STATE_MQTT_CONNECTED || isReelDin9Connected();
}

void ReelHandler::requestSetReelExposureValue(int value)
{
    if (isExposureAllowed())
        mpReelClient->request_set_reel_exposure_level(value);
}

void ReelHandler::requestSetReelExposureStatus(bool isEnabled)
{
    if (isExposureAllowed())
        mpReelClient->request_set_reel_exposure_status(isEnabled);
}

void ReelHandler::requestSetReelShutdown(DK_TYPES::eAppStatus reason)
{
    mpReelClient->request_set_reel_shutdown(reason);
}

void ReelHandler::requestSetReelClockStatus(bool isEnabled)
{
    mpReelClient->request_set_reel_clock_status(isEnabled);
}

void ReelHandler::requestSetReelDateTime(QString dateTime)
{
    mpReelClient->request_set_reel_clock_value(dateTime);
}

void ReelHandler::requestGetReelEngineeringInfo()
{
    mpReelClient->request_get_reel_engineering_info();
}
