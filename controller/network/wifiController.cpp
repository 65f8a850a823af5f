/*
 * Turns each mode request into a run of child processes, then judges success from exit codes,
 * error text, interface addresses and tool output. Every child goes through runChild(), which
 * applies a time limit and the stop flag, so a slow script holds up the calling thread but not
 * beyond its limit. setMemberVars() has to come before init(), because init() picks the start path
 * from the mode and name stored there. A mode start ends in setMode(), and later steps such as
 * removing a Wi-Fi Direct group look at that mode to decide whether they apply. Progress is
 * reported through signals, not only through return values.
 */
#include "wifiController.h"
#include "InterfacesFile.h"
#include "NetInterfaces.h"
#include "SysEnv.h"
#include "WifiCredentialCheck.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <algorithm>

using namespace WIFI;

namespace {

const char HOSTAPD_CONF[] = "/etc/hostapd.conf";
const char WPA_SUPPLICANT_CONF[] = "/etc/wpa_supplicant.conf";
const char WPA_CONTROL_SOCKET[] = "/var/run/wpa_supplicant/wlan1";
const char MAC_ADDRESS_FILE[] = "/sys/class/net/wlan1/address";
const char START_HOSTAPD[] = "/mnt/appdata/starthostapd.sh";
const char CHECK_HOSTAPD[] = "/mnt/appdata/checkhostapd.sh";
const char STOP_HOSTAPD[] = "/mnt/appdata/stophostapd.sh";
const char START_INFRA[] = "/mnt/appdata/startinfra.sh";
const char START_WIFI_DIRECT[] = "/mnt/appdata/startwifidirect.sh";
// The ":/" prefix names a Qt resource built into the program, not a file on the device.
const char HOTSPOT_INTERFACES[] = ":/file_assets/hotspot_interfaces.conf";
const char WIFI_INTERFACES[] = ":/file_assets/wifi_interfaces.conf";
// Prints the name of the group interface when it exists and nothing otherwise. It is a pipeline,
// so it has to be run through sh -c.
const char P2P_INTERFACE_CHECK[] = "ifconfig | grep p2p-wlan1-0 | awk '{print $1}'";
// Generous: hostapd, wpa_supplicant and a DHCP exchange take seconds.
const int DEFAULT_SCRIPT_LIMIT_MSEC = 120000;
// For short commands such as iw, wpa_cli and killall. udhcpc waits for a DHCP answer and therefore
// runs under the script limit.
const int DEFAULT_TOOL_LIMIT_MSEC = 30000;

// Start of every wpa_supplicant.conf written here. updateWPASupp() compares the whole file with
// this text plus the network block, so changing one character here makes the next join rewrite a
// file that was otherwise up to date.
const char VALD_WPA_SUPPLICANT_DEFAULT[] =
    "country=US\n"
    "ctrl_interface=/var/run/wpa_supplicant\n"
    "update_config=1\n"
    "device_name=RTL8821\n"
    "manufacturer=Realtek\n"
    "model_name=RTW_STA\n"
    "model_number=WLAN_CU\n"
    "serial_number=12345\n"
    "device_type=1-0050F204-1\n"
    "os_version=01020300\n"
    "config_methods=virtual_display virtual_push_button keypad\n"
    "\n\n";

QString wlan()
{
    return QString::fromLatin1(wifiController::INTERFACE);
}

QString p2pInterface()
{
    return QString::fromLatin1(wifiController::P2P_INTERFACE);
}

// Text up to the first zero byte, as UTF-8.
QString utf8Text(const QByteArray &bytes)
{
    // Without a zero byte indexOf() gives -1 and the whole array is converted; "ab\0cd" gives
    // "ab".
    const int nul = bytes.indexOf('\0');
    return QString::fromUtf8(nul < 0 ? bytes : bytes.left(nul));
}

}

wifiController::wifiController()
    : mScriptLimitMSec(DEFAULT_SCRIPT_LIMIT_MSEC)
    , mToolLimitMSec(DEFAULT_TOOL_LIMIT_MSEC)
{
    // Registered by name so that the type can travel as an argument of a queued signal between
    // threads.
    qRegisterMetaType<DK_TYPES::eLEDStatus>("DK_TYPES::eLEDStatus");
    tNetworkData::loadPassPhrase();
    // The base class only asks for the timer by signal; the timer itself is created, kept and
    // deleted in these two slots.
    connect(this, &wifiBaseClass::startP2pWpsPbcTimer, this, &wifiController::onStartP2pWpsPbcTimer);
    connect(this, &wifiBaseClass::stopP2pWpsPbcTimer, this, &wifiController::onStopP2pWpsPbcTimer);
}

wifiController::~wifiController() = default;

// The limits are read when a child is about to start, so a new value applies to the next child and
// not to one already running.
void wifiController::setChildTimeLimits(int scriptMSec, int toolMSec)
{
    mScriptLimitMSec = scriptMSec;
    mToolLimitMSec = toolMSec;
}

// The flag is never cleared again in this class: after this call the object can start no further
// program.
void wifiController::requestStop()
{
    mStopping = true;
}

// ---- child processes ----

ValdProcess::tResult wifiController::runChild(const QString &command, const QStringList &args, bool keepDescriptors,
                                              int timeoutMs, const QByteArray &input)
{
    // After a stop request the caller gets the same default result as for a program that could not
    // be started, so no caller needs a separate test for stopping.
    if (mStopping)
        return ValdProcess::tResult();
    ValdProcess proc;
    proc.mKeepDescriptors = keepDescriptors;
    QElapsedTimer clock;
    clock.start();
    proc.start(command, args, QIODevice::ReadWrite);
    // The start has no short limit of its own: a fork or exec that fails is
    // reported at once, while a loaded machine may run the new child only
    // seconds later. The command's limit bounds start and run together.
    if (!proc.waitForStarted(timeoutMs > 0 ? timeoutMs : -1)) {
        qWarning() << "could not start" << command << proc.errorString();
        return ValdProcess::tResult();
    }
    proc.write(input);
    // Closing the channel gives the child an end of file. A tool that reads its input to the end
    // would otherwise wait until its time limit.
    proc.closeWriteChannel();
    // What the start used up is taken off the limit: with 30000 ms and a start of 400 ms, 29600 ms
    // remain. The floor of 1 keeps a slow start from turning the rest into zero or a negative
    // number, which for the start above means no limit at all.
    const int left = timeoutMs > 0 ? std::max(1, timeoutMs - int(clock.elapsed())) : timeoutMs;
    const ValdProcess::tResult result = proc.finish(left, &mStopping);
    if (result.timedOut)
        qWarning() << command << "did not finish within" << timeoutMs << "ms; stopped";
    return result;
}

QByteArray wifiController::execCmdLine(QString command, QStringList args, QByteArray &standardError,
                                       bool keepDescriptors, int timeoutMs)
{
    const ValdProcess::tResult r = runChild(command, args, keepDescriptors, timeoutMs);
    // When nothing was started, standardError keeps what the caller had in it. The exit code is
    // not passed on, so callers of this method can judge only by the text.
    if (!r.started)
        return QByteArray();
    standardError = r.errors;
    return r.output;
}

int wifiController::execScript(QString command, QStringList args, int timeoutMs)
{
    const ValdProcess::tResult r = runChild(command, args, false, timeoutMs);
    if (!r.finished)
        return -1;
    // Exit codes are narrowed to a signed byte: 0 and 1 stay as they are, 255 becomes -1. A script
    // that exits with 255 therefore looks the same as one that did not finish.
    return static_cast<qint8>(r.exitCode);
}

QByteArray wifiController::runTool(const QString &program, const QStringList &args, bool keepDescriptors)
{
    QByteArray errors;
    return execCmdLine(program, args, errors, keepDescriptors, mToolLimitMSec);
}

// ---- controller, hotspot ----

void wifiController::setMemberVars(DK_TYPES::eWIFIMode mode, QString lastSsid)
{
    mWifiMode = mode;
    mLastSsid = lastSsid;
    // Uses the address held in mNetworkData, whereas mMacAddress, which is handed to the scripts,
    // is read from the system just below.
    mHotspotSsid = tNetworkData::SsidPrefix + mNetworkData.macAddress.right(tNetworkData::NumberOfMacCharToInclude);
    mMacAddress = readMacAddress();
}

QString wifiController::readMacAddress()
{
    QFile file(SysEnv::path(QString::fromLatin1(MAC_ADDRESS_FILE)));
    QString mac;
    if (file.open(QIODevice::ReadOnly)) {
        // The system file ends in a newline. simplified() trims it, and the cut at the first blank
        // keeps only the first word. If the file cannot be opened, the result is an empty string.
        const QByteArray text = file.read(79).simplified();
        const int blank = text.indexOf(' ');
        mac = QString::fromUtf8(blank < 0 ? text : text.left(blank));
    } else {
        qCritical() << "missing wlan1 interface ";
    }
    return mac.toUpper();
}

QString wifiController::getHostAPDPath()
{
    return QString::fromLatin1(HOSTAPD_CONF);
}

int wifiController::getWifiMode()
{
    return mWifiMode;
}

void wifiController::setMode(DK_TYPES::eWIFIMode mode)
{
    mWifiMode = mode;
    emit setWifiMode(mode);
}

bool wifiController::restartHotspot()
{
    return true;
}

// Any text on the script's error output counts as a failure, whatever its exit code, so a script
// that prints a mere warning there makes the start fail. mMacAddress must already be set by
// setMemberVars().
bool wifiController::startHostapdScript()
{
    const ValdProcess::tResult r = runChild(QString::fromLatin1(START_HOSTAPD), { wlan(), mMacAddress }, false,
                                            mScriptLimitMSec);
    qDebug().noquote() << "[START] - hostapd" << r.output << "\n err:" << r.errors;
    // A script that did not start or did not finish has started nothing.
    return r.started && r.finished && r.errors.isEmpty();
}

bool wifiController::enableHotspot()
{
    bool ok = startHostapdScript();
    // The check script is optional; without it the result of the first start stands. Any answer
    // but 0, including the -1 of a check that did not finish, leads to one more start, and the
    // result of that second start replaces the first.
    if (QFile::exists(SysEnv::path(QString::fromLatin1(CHECK_HOSTAPD)))
            && execScript(QString::fromLatin1(CHECK_HOSTAPD), {}, mScriptLimitMSec) != 0) {
        qWarning() << "******* Either HOSTAPD or DNSMASQ is NOT running restart hostapd script *******";
        ok = startHostapdScript();
    } else {
        qDebug() << "******* BOTH HOSTAPD or DNSMASQ are up and running *******";
    }
    InterfacesFile::install(QString::fromLatin1(HOTSPOT_INTERFACES));
    // Reached on failure too, so the mode reads hotspot even when false is returned. Callers must
    // use the return value to learn whether the hotspot came up.
    setMode(DK_TYPES::WIFI_MODE_HOTSPOT);
    emit setWifiSsid(mHotspotSsid, false);
    return ok;
}

bool wifiController::disableHotspot()
{
    const ValdProcess::tResult r = runChild(QString::fromLatin1(STOP_HOSTAPD), { wlan() }, false, mScriptLimitMSec);
    qDebug().noquote() << "[STOP] - hostapd" << r.output << "\n err:" << r.errors;
    return r.ok();
}

// ---- infrastructure ----

void wifiController::init()
{
    // A mode other than these three starts nothing. The infrastructure case goes through
    // startWLAN() and not connect2WLAN(), so the configuration file is used as it stands and no
    // pass phrase is needed.
    switch (getWifiMode()) {
    case DK_TYPES::WIFI_MODE_HOTSPOT:
        setHotspot();
        break;
    case DK_TYPES::WIFI_MODE_DIRECT:
        setP2p();
        break;
    case DK_TYPES::WIFI_MODE_INFRASTRUCTURE:
        emit sendWifiEvent(WIFI_EVENT_INFRA_SEARCHING);
        setSSID(mLastSsid);
        startWLAN();
        break;
    default:
        break;
    }
}

// Emits the searching event first and exactly one sendWifiState() last, with the same code that is
// returned. The connected event does not come from here but from wlanSSIDCheck(), once the
// interface reports a network name.
int wifiController::connect2WLAN(const QString &ssid, const QString &passphrase)
{
    emit sendWifiEvent(WIFI_EVENT_INFRA_SEARCHING);
    qDebug().noquote() << "[FOUND AP] - " + ssid + " Attempting to connect...";
    int result = updateWPASupp(ssid, passphrase);
    // At this point WIFI_CONNECTED means only that the configuration file holds the network;
    // joining is tried in the next branch.
    if (result != DK_TYPES::WIFI_CONNECTED) {
        emit sendWifiEvent(WIFI_EVENT_INFRA_FAILED);
    } else if (connect2SSID(ssid, UDHCPC_RETRIES)) {
        wlanSSIDCheck();
    } else {
        emit sendWifiEvent(WIFI_EVENT_INFRA_FAILED);
        result = DK_TYPES::WIFI_ERR_CONNECT_FAILED;
    }
    emit sendWifiState(static_cast<DK_TYPES::eLEDErrorCodes>(result));
    return result;
}

int wifiController::updateWPASupp(const QString &ssid, const QString &passphrase)
{
    // Checked before anything is opened, created or run.
    if (!WifiCredentialCheck::isValidSsid(ssid) || !WifiCredentialCheck::isValidPassphrase(passphrase)) {
        qWarning() << "network name or pass phrase refused; wpa_supplicant.conf left as it was";
        return DK_TYPES::WIFI_ERR_CONNECT_FAILED;
    }
    // It holds the network's pre-shared key.
    QFile file;
    if (!openOwnerOnly(file, SysEnv::path(QString::fromLatin1(WPA_SUPPLICANT_CONF)))) {
        qDebug() << "[FILE OPEN] - wpa_supplicant.conf *ERROR*";
        return DK_TYPES::WIFI_ERR_CONFIG_FILE;
    }
    QByteArray block;
    // The block is made before the file is changed, so a failing tool leaves the earlier network
    // in place.
    if (!networkBlock(ssid, passphrase, block)) {
        qWarning() << "wpa_passphrase failed; wpa_supplicant.conf left as it was";
        return DK_TYPES::WIFI_ERR_CONNECT_FAILED;
    }
    // The pass phrase is no longer in the file in plain text, so the file
    // holds the network when it holds exactly its block.
    const QByteArray content = QByteArray(VALD_WPA_SUPPLICANT_DEFAULT) + block;
    // The comparison works because the same name and pass phrase give the same derived key each
    // time. Any other difference, for example an edit saved by wpa_supplicant under
    // update_config=1, leads to a full rewrite.
    if (file.readAll() == content) {
        qDebug() << "wpa_supplicant.conf already contains SSID " << ssid;
        return DK_TYPES::WIFI_CONNECTED;
    }
    // The file holds one network at a time: the old text is dropped, not added to. readAll() left
    // the position at the end, and the new text has to begin at offset 0.
    file.resize(0);
    file.seek(0);
    file.write(content);
    qDebug().noquote() << "[NEW NETWORK] Adding " + ssid + "to wpa_supplicant.conf";
    return DK_TYPES::WIFI_CONNECTED;
}

bool wifiController::networkBlock(const QString &ssid, const QString &passphrase, QByteArray &block)
{
    // Without the pass phrase argument the tool reads it from its input.
    const ValdProcess::tResult r = runChild(QStringLiteral("wpa_passphrase"), { ssid }, false, mToolLimitMSec,
                                            passphrase.toUtf8() + '\n');
    // Whatever the tool prints ahead of the block, such as its note about reading from the input,
    // is cut off here.
    const int start = r.output.indexOf("network={");
    if (!r.ok() || start < 0)
        return false;
    // block is touched only on success; after a false return it still holds what the caller put
    // in.
    block.clear();
    for (const QByteArray &line : r.output.mid(start).split('\n')) {
        // Of the lines network={, ssid="Home", #psk="...", psk=... and }, only the commented one
        // is dropped, which keeps the readable pass phrase out of the file. The empty piece that
        // split() yields after the last newline is skipped as well.
        if (!line.trimmed().startsWith("#psk=") && !line.isEmpty())
            block += line + '\n';
    }
    return true;
}

// Success is judged by whether wlan1 has an IPv4 address, not by the script's result. The earlier
// daemon is stopped first, so a failed attempt does not leave the previous connection's daemon
// running.
bool wifiController::connect2SSID(QString ssid, int retries)
{
    killWpaSupplicant();
    // Arguments are passed without a shell, so the quotes are part of what the script receives:
    // "Home" arrives with both quote characters.
    const ValdProcess::tResult start = runChild(QString::fromLatin1(START_INFRA),
                                                { wlan(), mMacAddress, QLatin1Char('"') + ssid + QLatin1Char('"') },
                                                false, mScriptLimitMSec);
    qDebug().noquote() << "[START] - infra" << start.output << "\n err:" << start.errors;
    mNetworkData.ipAddress = readIPAddress();
    qDebug() << "wlan1 ip address = " << mNetworkData.ipAddress;
    // With an address after the script the loop is skipped. With retries at 3, udhcpc runs at most
    // three times; its -n option makes it exit when it gets no lease. At the default limit of 120
    // s per run, the script and three retries can take 8 minutes.
    for (int n = 1; mNetworkData.ipAddress.isEmpty() && n <= retries; ++n) {
        qDebug() << "Connect retry" << n;
        QByteArray errors;
        const QByteArray out = execCmdLine(QStringLiteral("udhcpc"), { QStringLiteral("-i"), wlan(), QStringLiteral("-n") },
                                           errors, false, mScriptLimitMSec);
        qDebug().noquote() << "[RESTART] - networking(with dhcp): \n\n" << out << "\n err:" << errors;
        mNetworkData.ipAddress = readIPAddress();
        if (mNetworkData.ipAddress.isEmpty())
            qDebug() << "ipaddress is empty, try again";
    }
    if (mNetworkData.ipAddress.isEmpty())
        return false;
    // The name is read back from the interface, so the name stored and announced is that of the
    // network actually joined.
    const QString joined = readSSID();
    storeSsid(joined);
    qDebug() << "mac Address: " << mNetworkData.macAddress;
    qDebug() << "assigned IP Address: " << mNetworkData.ipAddress;
    qDebug() << "connected to SSID: " << joined;
    InterfacesFile::install(QString::fromLatin1(WIFI_INTERFACES));
    setMode(DK_TYPES::WIFI_MODE_INFRASTRUCTURE);
    emit setWifiSsid(joined, true);
    return true;
}

void wifiController::startWLAN()
{
    // The empty third argument stands where connect2SSID() passes the quoted network name.
    const ValdProcess::tResult r = runChild(QString::fromLatin1(START_INFRA), { wlan(), mMacAddress, QString() }, false,
                                            mScriptLimitMSec);
    qDebug().noquote() << "[START] - infra" << r.output << "\n err:" << r.errors;
    // The daemon of this mode now runs: the next request must tear it down.
    setMode(DK_TYPES::WIFI_MODE_INFRASTRUCTURE);
}

int wifiController::disconnectFromInfra()
{
    int result = 0;
    QByteArray errors;
    // The file written by updateWPASupp() has a single network block, and wpa_supplicant numbers
    // networks from 0.
    execCmdLine(QStringLiteral("wpa_cli"), { QStringLiteral("remove_network"), QStringLiteral("0") }, errors, false,
                mToolLimitMSec);
    if (!errors.isEmpty()) {
        qWarning() << "Couldn't disconnect from WLAN";
        qWarning() << "Error is" << errors;
        result = -8;
    }
    QFile file(SysEnv::path(QString::fromLatin1(WPA_SUPPLICANT_CONF)));
    if (!file.open(QIODevice::ReadWrite | QIODevice::Text)) {
        qDebug() << "[FILE OPEN] - wpa_supplicant.conf *ERROR*";
        // This code replaces a -8 from the step above, so the caller sees only the file error.
        return DK_TYPES::WIFI_ERR_CONFIG_FILE;
    }
    // Emptied even when wpa_cli reported an error. The next updateWPASupp() then finds a
    // difference and writes the full text again.
    file.resize(0);
    return result;
}

// Neither result is looked at, so a call with no daemon running or no socket present goes on like
// any other.
void wifiController::killWpaSupplicant()
{
    runTool(QStringLiteral("killall"), { QStringLiteral("wpa_supplicant") });
    runTool(QStringLiteral("rm"), { SysEnv::path(QString::fromLatin1(WPA_CONTROL_SOCKET)) });
}

QString wifiController::readIPAddress()
{
    QString result;
    const QVector<NetInterfaces::tInterface> interfaces = NetInterfaces::list();
    for (const NetInterfaces::tInterface &iface : interfaces) {
        // The test is for containing the name, so p2p-wlan1-0 matches as well as wlan1. There is
        // no early exit: when several matching interfaces have an address, the last one in the
        // list is returned.
        if (!iface.name.contains(wlan()) || iface.broadcastIpv4.isEmpty())
            continue;
        result = iface.broadcastIpv4.first();
        qDebug() << "Setting wlan ipv4 to " << result;
    }
    if (result.isEmpty())
        qWarning() << "Couldn't determine wlan ipv4!";
    return result;
}

QString wifiController::readSSID()
{
    const QByteArray out = runTool(QStringLiteral("iw"), { wlan(), QStringLiteral("link") });
    // Without a link iw prints "Not connected."; the text is lowered first so that its capital
    // does not matter.
    if (out.toLower().contains("not connected"))
        return QString();
    const int start = out.indexOf("SSID: ");
    if (start < 0)
        return QString();
    // 6 is the length of "SSID: ". From "SSID: Home" and a newline, the text between the two is
    // taken, giving "Home"; without a newline, the -1 below takes everything to the end.
    const int from = start + 6;
    const int end = out.indexOf('\n', from);
    return utf8Text(out.mid(from, end < 0 ? -1 : end - from));
}

void wifiController::wlanSSIDCheck()
{
    const QString current = readSSID();
    if (!current.isEmpty()) {
        qDebug() << "Network Switched to:" << current;
        emit sendWifiEvent(WIFI_EVENT_INFRA_SSID_CONNECTED);
    } else {
        qDebug() << "SSID connection lost";
    }
    // Also stored when empty, so lastSsid() loses the earlier name once the link is found to be
    // gone.
    mLastSsid = current;
}

void wifiController::setNetworkSSID(const QString &ssid)
{
    storeSsid(ssid);
}

// ---- Wi-Fi Direct ----

bool wifiController::enableP2p()
{
    // The return value speaks of Wi-Fi Direct alone: false is returned even when the fallback
    // hotspot came up, in which case the mode is already hotspot and hotspotStarted() has been
    // called.
    if (startWifiDirectScript()) {
        setMode(DK_TYPES::WIFI_MODE_DIRECT);
        return true;
    }
    qWarning() << "FAILED to enable WiFi direct mode switching to Hotspot mode!!";
    if (enableHotspot())
        hotspotStarted();
    else
        qWarning() << "Enable Hotspot failed.";
    return false;
}

bool wifiController::startWifiDirectScript()
{
    const QString mac = readMacAddress();
    // The script gets the address in both forms, for example 00:11:22:33:44:55 and 001122334455.
    const QStringList args { wlan(), mac, removeMACAddrColons(readMacAddress()) };
    // Each attempt starts from a stopped daemon. With the default limits one attempt can take 210
    // s (two tools for the stop, the script, the check: 30 + 30 + 120 + 30), so all three can take
    // 630 s.
    for (int attempt = 0; attempt < 3; ++attempt) {
        killWpaSupplicant();
        QByteArray scriptErrors;
        const QByteArray scriptOut = execCmdLine(QString::fromLatin1(START_WIFI_DIRECT), args, scriptErrors, false,
                                                 mScriptLimitMSec);
        qDebug().noquote() << "[Start P2P] - " << scriptOut << " err:" << scriptErrors;
        QByteArray checkErrors;
        const QByteArray checkOut = execCmdLine(QStringLiteral("sh"),
                                                { QStringLiteral("-c"), QString::fromLatin1(P2P_INTERFACE_CHECK) },
                                                checkErrors, false, mToolLimitMSec);
        qDebug().noquote() << "[P2P Interface Check] - " << checkOut << " err:" << checkErrors;
        // This message overrules the interface check: an attempt whose script reports it has
        // failed even if the interface is listed.
        if (scriptOut.toLower().contains("ap-disabled"))
            continue;
        if (checkOut.toLower().contains(P2P_INTERFACE)) {
            qDebug() << "WiFi Direct active!!";
            return true;
        }
    }
    return false;
}

void wifiController::removeP2pGroup()
{
    // Depends on the mode still being Wi-Fi Direct, so it has to be called before setMode()
    // records the next one; afterwards it does nothing.
    if (getWifiMode() != DK_TYPES::WIFI_MODE_DIRECT)
        return;
    const QByteArray out = runTool(QStringLiteral("wpa_cli"), { QStringLiteral("p2p_group_remove"), p2pInterface() },
                                   true);
    qDebug().noquote() << "P2P group removed " << out;
}

void wifiController::onStartP2pWpsPbcTimer()
{
    // A repeated request keeps the running timer and its phase. The first tick comes 15 s after
    // the start, not at once.
    if (mWpsPbcTimer)
        return;
    mWpsPbcTimer = new QTimer(this);
    mWpsPbcTimer->setInterval(WPS_PBC_PERIOD_MSEC);
    connect(mWpsPbcTimer, &QTimer::timeout, this, &wifiController::enableP2pWpsPbc);
    mWpsPbcTimer->start();
}

void wifiController::onStopP2pWpsPbcTimer()
{
    if (!mWpsPbcTimer || !mWpsPbcTimer->isActive())
        return;
    mWpsPbcTimer->stop();
    disconnect(mWpsPbcTimer, &QTimer::timeout, this, &wifiController::enableP2pWpsPbc);
    delete mWpsPbcTimer;
    // The start slot takes a non-null pointer as a running timer; without this reset it could
    // never start another.
    mWpsPbcTimer = nullptr;
}

void wifiController::enableP2pWpsPbc()
{
    qDebug() << "WiFi direct wps pbc timer!!";
    // The option and its value form one argument, -ip2p-wlan1-0, which directs the command to the
    // group interface and not to wlan1.
    runTool(QStringLiteral("wpa_cli"), { QLatin1String("-i") + p2pInterface(), QStringLiteral("wps_pbc") }, true);
}

void wifiController::saveP2pClientMacAddr()
{
    // A list that is already filled is kept, so repeated calls add no duplicates. A new list is
    // read only after removeP2pClientMacAddr() has cleared the old one.
    if (getWifiMode() != DK_TYPES::WIFI_MODE_DIRECT || !mPeerAddresses.isEmpty())
        return;
    const QByteArray out = runTool(QStringLiteral("wpa_cli"),
                                   { QLatin1String("-i") + p2pInterface(), QStringLiteral("p2p_peers") }, true);
    // wpa_cli lists one address per line; the empty part after the last newline is dropped.
    const QStringList peers = utf8Text(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &peer : peers) {
        mPeerAddresses.append(peer);
        qDebug() << "Peer P2P MAC addr saved = " << peer;
    }
}

void wifiController::removeP2pClientMacAddr()
{
    // Like the group removal, this must run while the mode is still Wi-Fi Direct; otherwise the
    // saved addresses stay in the list.
    if (getWifiMode() != DK_TYPES::WIFI_MODE_DIRECT || mPeerAddresses.isEmpty())
        return;
    for (const QString &peer : qAsConst(mPeerAddresses)) {
        if (peer.isEmpty())
            continue;
        const QStringList args { QLatin1String("-i") + p2pInterface(), QStringLiteral("p2p_remove_client"), peer };
        qDebug().noquote() << "P2P remove clients command = " << QStringLiteral("wpa_cli ") + args.join(QLatin1Char(' '));
        const QByteArray out = runTool(QStringLiteral("wpa_cli"), args, true);
        qDebug().noquote() << "P2P clients removed " << out;
    }
    // Cleared whatever the tool answered, so a removal that failed is not tried again.
    mPeerAddresses.clear();
}

QString wifiController::removeMACAddrColons(QString mac)
{
    return mac.remove(QLatin1Char(':'));
}
