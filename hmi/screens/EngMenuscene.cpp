/*
 * Drives the engineering screen by writing QML properties and turning button ids into signals.
 * Showing it starts a Wi-Fi read and a one-second poll for engineering data; the set and update
 * methods pass incoming values on to the document. Outside programs run through startChild, which
 * hands their output to a member callback; a stored watcher pointer marks each as running until
 * that callback clears it. The selected Sonak frequency is kept here and goes out with each
 * calibrate, balance or depth request.
 */
#include "EngMenuscene.h"

#include "MenuScene.h"
#include "NetInterfaces.h"
#include "SysEnv.h"
#include "ValdProcess.h"

#include <QDebug>
#include <QFutureWatcher>
#include <QHostAddress>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

namespace {

enum eBUTTON_ID {
    eBTN_EXIT = 0x100,
    eBTN_FORCE_HOTSPOT = 0x200,
    eBTN_CALIBRATE = 0x400,
    eBTN_BALANCE = 0x401,
    eBTN_FREQ_PREV = 0x402,
    eBTN_FREQ_NEXT = 0x403,
    eBTN_DEPTH_MEAS = 0x404,
    eBTN_DATA_LOGGING = 0x405
};

const int POLL_INTERVAL_MS = 1000;
const char DEFAULT_ACCESS_CODE[] = "5031";
const double METRES_TO_INCHES = 39.3701;
// Outside programs get a bounded time; the screen never waits for them.
const int SSID_QUERY_TIMEOUT_MS = 3000;
const int HOTSPOT_SCRIPT_TIMEOUT_MS = 30000;
const char HOTSPOT_SCRIPT[] = "/mnt/appdata/starthostapd.sh";

}

EngMenuscene::EngMenuscene(QString objectName, QObject *parent, const QString &wifiInterface)
    : SceneBase(objectName)
    , mpPollTimer(new QTimer())
    , mWifiInterface(wifiInterface)
    , mAccessCode(QLatin1String(DEFAULT_ACCESS_CODE))
{
    findQmlObject(parent);
}

EngMenuscene::~EngMenuscene()
{
    // The timer was created without a parent, so no QObject tree frees it.
    delete mpPollTimer;
}

void EngMenuscene::setAccessCode(const QString &code)
{
    mAccessCode = code;
}

void EngMenuscene::setChildQmlObject(QObject *obj)
{
    setComponentSWVer(MORV_TYPES::eSW_VERSION_UI, QLatin1String(MORV_TYPES::SOFTWARE_VERSION));
    QmlObjectBase::setProperty("thermZone0Name", "Cpu Temp: ");
    QmlObjectBase::setProperty("thermZone1Name", "Gpu Temp: ");
    connect(mpPollTimer, &QTimer::timeout, this, &EngMenuscene::onPollTimerExp);
    mpPollTimer->setInterval(POLL_INTERVAL_MS);
    QmlObjectBase::setProperty("sonakFreq", frequencyText(mSonakFrequency));
    // The signal is declared in the QML document and has no C++ member pointer, hence the string
    // form of connect.
    connect(obj, SIGNAL(accessCodeEntered(QString)), this, SLOT(onAccessCodeEntered(QString)));
}

void EngMenuscene::setChildVisibility(bool visible)
{
    if (visible) {
        readWifiData();
        // The timer first fires after a full interval, so the first request goes out a second
        // after showing.
        mpPollTimer->start();
    } else {
        mpPollTimer->stop();
    }
}

void EngMenuscene::onPollTimerExp()
{
    emit requestEngineeringInfo();
}

void EngMenuscene::onAccessCodeEntered(const QString &code)
{
    // An empty configured code matches nothing, not even empty input; a wrong code leaves the
    // security screen up.
    if (!mAccessCode.isEmpty() && code == mAccessCode)
        QmlObjectBase::setProperty("isSecurityScreenVisible", false);
}

QString EngMenuscene::frequencyText(int frequency)
{
    switch (frequency) {
    case SONAK::eSONAK_50HZ: return QStringLiteral("50 Hz");
    case SONAK::eSONAK_60HZ: return QStringLiteral("60 Hz");
    case SONAK::eSONAK_512HZ: return QStringLiteral("512 Hz");
    case SONAK::eSONAK_640HZ: return QStringLiteral("640 Hz");
    case SONAK::eSONAK_33KHZ_ACTIVE: return QStringLiteral("33 kHz\nactive");
    case SONAK::eSONAK_33KHZ_PASSIVE: return QStringLiteral("33 kHz\npassive");
    default: return QStringLiteral("???");
    }
}

// Steps by numeric value and wraps at the top: 33 kHz passive gives 50 Hz. This needs consecutive
// enumerators with 50 Hz lowest and 33 kHz passive highest; one added outside that range would be
// skipped.
SONAK::eSONAK_FREQUENCY EngMenuscene::getNextFreq(SONAK::eSONAK_FREQUENCY frequency)
{
    return frequency >= SONAK::eSONAK_33KHZ_PASSIVE ? SONAK::eSONAK_50HZ : SONAK::eSONAK_FREQUENCY(frequency + 1);
}

// Mirror of getNextFreq: 50 Hz gives 33 kHz passive, so both buttons walk the same ring in
// opposite directions.
SONAK::eSONAK_FREQUENCY EngMenuscene::getPrevFreq(SONAK::eSONAK_FREQUENCY frequency)
{
    return frequency <= SONAK::eSONAK_50HZ ? SONAK::eSONAK_33KHZ_PASSIVE : SONAK::eSONAK_FREQUENCY(frequency - 1);
}

// Two fixed decimals and a degree sign: 41.5 gives "41.50 °C".
QString EngMenuscene::temperatureText(double value)
{
    return QStringLiteral("%1 %2C").arg(value, 0, 'f', 2).arg(QChar(0x00B0));
}

void EngMenuscene::onButtonClick(int btnID)
{
    switch (btnID) {
    case eBTN_EXIT:
        emit showScene(MORV_TYPES::eSCENE_MENU, nullptr);
        break;
    case eBTN_FORCE_HOTSPOT:
        forceHotspot();
        break;
    // The three Sonak actions show their mode at once, without waiting for a report, and write the
    // property directly, leaving mSonakStatus as it was.
    case eBTN_CALIBRATE:
        qWarning().noquote() << "calibrate the sonak at freq " << frequencyText(mSonakFrequency);
        emit requestCalibrate(mSonakFrequency);
        QmlObjectBase::setProperty("sonakStatus", int(SONAK::eSONAK_MODE_CALIBRATE));
        break;
    case eBTN_BALANCE:
        qWarning().noquote() << "balance the sonak at freq " << frequencyText(mSonakFrequency);
        QmlObjectBase::setProperty("sonakStatus", int(SONAK::eSONAK_MODE_BALANCE));
        emit requestBalance(mSonakFrequency);
        break;
    // Only the selection and its label change; nothing is sent until an action button is pressed.
    case eBTN_FREQ_PREV:
        mSonakFrequency = getPrevFreq(mSonakFrequency);
        QmlObjectBase::setProperty("sonakFreq", frequencyText(mSonakFrequency));
        break;
    case eBTN_FREQ_NEXT:
        mSonakFrequency = getNextFreq(mSonakFrequency);
        QmlObjectBase::setProperty("sonakFreq", frequencyText(mSonakFrequency));
        break;
    case eBTN_DEPTH_MEAS:
        qWarning().noquote() << "request depth meas at freq " << frequencyText(mSonakFrequency);
        emit requestDepthMeas(mSonakFrequency);
        QmlObjectBase::setProperty("sonakStatus", int(SONAK::eSONAK_MODE_DEPTH));
        break;
    case eBTN_DATA_LOGGING: {
        // This class keeps no copy of the logging state, so the toggle reads it back from the
        // document. The screen changes at once, before the request is answered.
        const bool on = !getProperty("isDataLogging").toBool();
        updateIsDataLogging(on);
        emit requestSetDataLogging(on);
        break;
    }
    default:
        break;
    }
}

bool EngMenuscene::isWifiQueryRunning() const
{
    // The watcher pointer doubles as the busy flag. onSsidRead clears it first, so this is already
    // false when wifiDataUpdated is emitted.
    return mpSsidQuery != nullptr;
}

// Runs a child on a pool thread, so the screen never waits for it; the child
// is spawned, never a copy of this program, and one that overstays its time
// is killed with its process group and counts as having printed nothing.
QObject *EngMenuscene::startChild(const QString &program, const QStringList &arguments, int timeoutMs,
                                  void (EngMenuscene::*onDone)(const QByteArray &))
{
    // Owned by the screen: destroying the screen drops the watcher and its callback, but doesn't
    // cancel the pool task.
    auto *watcher = new QFutureWatcher<ValdProcess::tResult>(this);
    // Connected before setFuture, or a quick child could finish unnoticed. The lambda is reached
    // through the event loop of the watcher's thread, so the caller has stored the returned
    // pointer before onDone sets it back to null.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, program, onDone] {
        const ValdProcess::tResult result = watcher->result();
        watcher->deleteLater();
        if (result.timedOut)
            qWarning().noquote() << program << "did not end in time";
        (this->*onDone)(result.finished ? result.output : QByteArray());
    });
    // Captured by copy, because the task can still run after this call has returned and its
    // reference parameters are gone.
    watcher->setFuture(QtConcurrent::run(QThreadPool::globalInstance(), [program, arguments, timeoutMs] {
        return ValdProcess::run(program, arguments, timeoutMs);
    }));
    return watcher;
}

void EngMenuscene::readWifiData()
{
    QString mac;
    QString ip;
    // The interfaces as the unit, or the simulated unit, has them.
    const QVector<NetInterfaces::tInterface> interfaces = NetInterfaces::list();
    for (const NetInterfaces::tInterface &iface : interfaces) {
        if (iface.name != mWifiInterface)
            continue;
        mac = iface.hardwareAddress;
        // An interface that is neither up nor running keeps its MAC but shows no address; if no
        // name matches, both fields end up empty.
        if (iface.up || iface.running) {
            // The machine's addresses leave out those of interfaces that are down.
            const QStringList addresses = NetInterfaces::addressesOfUp(interfaces);
            for (int i = 0; i < addresses.size(); ++i) {
                const QString &address = addresses.at(i);
                // Compares parsed addresses, not text, to leave out the IPv4 loopback; with
                // nothing else left, the field shows "---".
                if (QHostAddress(address) == QHostAddress(QHostAddress::LocalHost))
                    continue;
                qDebug().noquote() << "   " << i << ") " << address;
                ip += address + QLatin1Char('\n');
            }
            if (ip.isEmpty())
                ip = QStringLiteral("---");
            else
                ip.chop(1);
        }
    }
    // Stored before the query starts, because onSsidRead builds the fallback hotspot name from it.
    mWifiMAC = mac;
    QmlObjectBase::setProperty("wifiMAC", mac);
    QmlObjectBase::setProperty("wifiIP", ip);
    // One query at a time; a running one answers for this request too.
    if (!mpSsidQuery) {
        mpSsidQuery = startChild(QStringLiteral("iwgetid"), { QStringLiteral("-r") }, SSID_QUERY_TIMEOUT_MS,
                                 &EngMenuscene::onSsidRead);
    }
}

void EngMenuscene::onSsidRead(const QByteArray &output)
{
    // Cleared before the signal below, so a handler that calls for another read can start a new
    // query.
    mpSsidQuery = nullptr;
    QString ssid = QString::fromUtf8(output.constData(), int(qstrnlen(output.constData(), uint(output.size()))));
    QString mode = QStringLiteral("offline");
    // The name the controller gave its hotspot; the fixed pattern only when
    // it configured none.
    QString hotspotSsid = MenuScene::configuredHotspotSsid();
    if (hotspotSsid.isEmpty())
        hotspotSsid = QStringLiteral("valdap:%1").arg(mWifiMAC);
    qWarning().noquote() << "ssid = " << ssid << "hotspot ssid = " << hotspotSsid;
    // A substring test, because the output may still end in a newline here. Otherwise the newline
    // is removed and the rest decides: "depot\n" becomes "depot" and infra, while the empty output
    // of a timed-out query stays offline.
    if (ssid.contains(hotspotSsid)) {
        mode = QStringLiteral("hotspot");
    } else {
        ssid.remove(QLatin1Char('\n'));
        if (!ssid.isEmpty())
            mode = QStringLiteral("infra");
    }
    QmlObjectBase::setProperty("wifiMode", mode);
    QmlObjectBase::setProperty("wifiSSID", ssid);
    emit wifiDataUpdated();
}

void EngMenuscene::forceHotspot()
{
    // Presses while the script still runs are ignored, so this screen never has two runs at once.
    if (mpHotspotScript)
        return;
    mpHotspotScript = startChild(QStringLiteral("sh"), { SysEnv::path(QLatin1String(HOTSPOT_SCRIPT)) }, HOTSPOT_SCRIPT_TIMEOUT_MS,
                                 &EngMenuscene::onHotspotScriptDone);
}

void EngMenuscene::onHotspotScriptDone(const QByteArray &)
{
    // Also reached when the script timed out, so the button works again and the Wi-Fi fields are
    // refreshed whatever the outcome.
    mpHotspotScript = nullptr;
    readWifiData();
}

void EngMenuscene::updateBattStatus(int adc, int pct, bool isExternal)
{
    QmlObjectBase::setProperty("battADC", adc);
    QmlObjectBase::setProperty("battPct", pct);
    QmlObjectBase::setProperty("isBattExt", isExternal);
}

void EngMenuscene::setComponentSWVer(MORV_TYPES::eSW_VERSIONS component, const QString &version)
{
    switch (component) {
    case MORV_TYPES::eSW_VERSION_UI: QmlObjectBase::setProperty("uiVersion", version); break;
    case MORV_TYPES::eSW_VERSION_CONTROLLER: QmlObjectBase::setProperty("dravikVersion", version); break;
    case MORV_TYPES::eSW_VERSION_BUTTON_BOARD: QmlObjectBase::setProperty("btnBrdVersion", version); break;
    case MORV_TYPES::eSW_VERSION_SONAK: QmlObjectBase::setProperty("sonakVersion", version); break;
    default: break;
    }
}

void EngMenuscene::setSONAKStatus(SONAK::eSONAK_MODE status)
{
    if (status == mSonakStatus)
        return;
    mSonakStatus = status;
    QmlObjectBase::setProperty("sonakStatus", int(status));
}

void EngMenuscene::setSONAKDepth(double metres)
{
    // Arrives in metres and is shown in inches: 2 m gives "78.74".
    QmlObjectBase::setProperty("sonakDepth", QString::number(metres * METRES_TO_INCHES, 'f', 2));
}

void EngMenuscene::setSONAKSignStren(int strength)
{
    QmlObjectBase::setProperty("sonakSigStren", QString::number(strength));
    setSONAKStatus(SONAK::eSONAK_MODE_SIGNAL_STRENGTH);
    // Not redundant: the call above returns early when signal strength is already the cached mode,
    // yet an action button may have changed the property since without touching that cache.
    QmlObjectBase::setProperty("sonakStatus", int(SONAK::eSONAK_MODE_SIGNAL_STRENGTH));
}

void EngMenuscene::updateReelBattPct(int pct) { QmlObjectBase::setProperty("reelBattPct", pct); }
void EngMenuscene::updateReelBattAdc(int adc) { QmlObjectBase::setProperty("reelBattADC", adc); }
void EngMenuscene::updateMeterCount(int counts) { QmlObjectBase::setProperty("meterCounts", counts); }

void EngMenuscene::updateReelTemp(int temp)
{
    QmlObjectBase::setProperty("reelTemp", temp == -1 ? QStringLiteral("???") : temperatureText(temp));
}

void EngMenuscene::updateProCpuTemp(double temp)
{
    QmlObjectBase::setProperty("accessoryThermZone0Temp", temp == -1.0 ? QStringLiteral("???") : temperatureText(temp));
}

void EngMenuscene::updateProGpuTemp(double temp)
{
    QmlObjectBase::setProperty("accessoryThermZone1Temp", temp == -1.0 ? QStringLiteral("???") : temperatureText(temp));
}

void EngMenuscene::updateTemperature(double cpuTemp, double gpuTemp, int batteryTemp)
{
    QmlObjectBase::setProperty("thermZone0Temp", temperatureText(cpuTemp));
    QmlObjectBase::setProperty("thermZone1Temp", temperatureText(gpuTemp));
    QmlObjectBase::setProperty("batteryTemp", QString::number(batteryTemp));
}

void EngMenuscene::updateTotalPowerCycleCount(int counts)
{
    QmlObjectBase::setProperty("totalPwrCycleCnt", counts);
}

void EngMenuscene::updateTotalRuntime(int seconds)
{
    // Whole minutes, remainder cut off: 3599 seconds gives 59.
    QmlObjectBase::setProperty("totalRuntime", seconds / 60);
}

void EngMenuscene::updateUiuControllerStatus(bool present) { QmlObjectBase::setProperty("uiuControllerStatus", present); }
void EngMenuscene::updateVideoNode(const QString &node) { QmlObjectBase::setProperty("videoNode", node); }
void EngMenuscene::updateOstrelExist(bool present) { QmlObjectBase::setProperty("ostrelExist", present); }
void EngMenuscene::updateTempSensorExist(bool present) { QmlObjectBase::setProperty("tempSensorExist", present); }
void EngMenuscene::updateBridgeChipExist(bool present) { QmlObjectBase::setProperty("bridgeChipExist", present); }
void EngMenuscene::updateIsDataLogging(bool on) { QmlObjectBase::setProperty("isDataLogging", on); }

void EngMenuscene::updateDacControllerExist(MORV_TYPES::eDAC_CTRL controller, bool present)
{
    switch (controller) {
    case MORV_TYPES::eDAC_CTRL_1: QmlObjectBase::setProperty("dacControllerOneExist", present); break;
    case MORV_TYPES::eDAC_CTRL_2: QmlObjectBase::setProperty("dacControllerTwoExist", present); break;
    default: qWarning("Invalid dac controller!!"); break;
    }
}

// Returns the accessory fields to their unknown state through the normal update methods, so the -1
// markers are handled in one place. The unit's own readings, data logging and the Sonak fields
// stay untouched. A new accessory field needs a line here, or its last value stays on screen.
void EngMenuscene::resetAllAccessoryValues()
{
    updateReelBattPct(-1);
    updateReelBattAdc(-1);
    updateReelTemp(-1);
    updateMeterCount(0);
    updateProCpuTemp(-1.0);
    updateProGpuTemp(-1.0);
    updateUiuControllerStatus(false);
    updateVideoNode(QStringLiteral("???"));
    updateDacControllerExist(MORV_TYPES::eDAC_CTRL_1, false);
    updateDacControllerExist(MORV_TYPES::eDAC_CTRL_2, false);
    updateOstrelExist(false);
    updateTempSensorExist(false);
    updateBridgeChipExist(false);
}
