/*
 * Runs the reel's firmware update as a state machine: version check, unit battery, reel battery,
 * prompt, transfer, install, then idle again. User answers, reel reports, battery values and the
 * time limit all end up in handleReelUpgradeEvent(), which hands the event to the method of the
 * current state. That method either runs its step on ENTRY or calls transitionToState(), which
 * raises ENTRY for the next state. With everything in one thread, raise() runs the handler nested,
 * so a single start can pass through several states before the first call returns. Steps that need
 * an outside answer just return and leave the machine waiting.
 */
#include "ReelUpdater.h"
#include "DravikMain.h"
#include "HMIHandler.h"
#include "ReelHandler.h"
#include "ReelMQTTClient.h"
#include "SysEnv.h"
#include "atmelController.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QFile>
#include <QTimer>

using namespace DK_TYPES;

namespace {

// Fallbacks for the settings read in timeLimitMSec(), in milliseconds: one minute for a battery
// value, ten for the transfer, fifteen for the install.
const int DEFAULT_BATTERY_LIMIT_MSEC = 60000;
const int DEFAULT_TRANSFER_LIMIT_MSEC = 600000;
const int DEFAULT_INSTALL_LIMIT_MSEC = 900000;

// Guards the name table in eventName() and separates events a state may quietly ignore from values
// that are no event and get a warning.
bool inRange(int event)
{
    return event >= REEL_EVENT_ENTRY && event <= REEL_EVENT_FAIL;
}

}

// No Qt parent is set, so the owner in the Qt sense does not delete this object; the pointer to
// the owner is used without checks and has to outlive it.
ReelUpdater::ReelUpdater(ReelHandler *owner)
    : QObject(nullptr)
    , mpReelHandler(owner)
    , mpTimeLimit(new QTimer(this))
{
    DK_TYPES::registerMetaTypes();
    mpTimeLimit->setSingleShot(true);
    connect(mpTimeLimit, &QTimer::timeout, this, &ReelUpdater::onTimeLimit);
    // This signal reaches the machine unfiltered, while reelUpgradeReport below passes the state
    // check in handleReelReportedEvent() first.
    connect(owner, &ReelHandler::updateReelUpgradeEvent, this, &ReelUpdater::handleReelUpgradeEvent);
    // Closes the loop for raise(): within one thread the connection is direct, so the event is
    // fully handled by the time raise() returns, and mUpdateState may have changed by then.
    connect(this, &ReelUpdater::upgradeEvent, this, &ReelUpdater::handleReelUpgradeEvent);
    connect(owner, &ReelHandler::reelUpgradeReport, this, &ReelUpdater::handleReelReportedEvent);
}

ReelUpdater::~ReelUpdater() = default;

QString ReelUpdater::updateFilePath()
{
    return SysEnv::path(QString::fromLatin1(REEL_UPDATE_FILE_DEST) + QString::fromLatin1(REEL_UPDATE_FILE_NAME));
}

QString ReelUpdater::stateName(int state)
{
    static const char *const names[] = { "IDLE", "VERSION CHECK", "AUTO VERSION CHECK", "MORV BATTERY CHECK",
                                         "REEL UPDATE PROMPT", "UPDATE PROMPT", "DOWNLOADING", "INSTALLING",
                                         "NONE" };
    return QString::fromLatin1(state >= 0 && state <= REEL_UPDATE_NONE ? names[state] : "???");
}

QString ReelUpdater::eventName(int event)
{
    static const char *const names[] = { "ENTRY", "START", "AUTO START", "CHECK BATTERY", "SUCCESS", "FAIL" };
    return QString::fromLatin1(inRange(event) ? names[event] : "???");
}

int ReelUpdater::timeLimitMSec(eSTATUS_REEL_UPDATE state)
{
    switch (state) {
    case REEL_UPDATE_DEVICE_BATT_CHECK:
    case REEL_UPDATE_REEL_BATT_CHECK:
        return SysEnv::msec("REEL_UPDATE_BATTERY_TIMEOUT_MS", DEFAULT_BATTERY_LIMIT_MSEC, 0);
    case REEL_UPDATE_DOWNLOADING: return SysEnv::msec("REEL_UPDATE_TRANSFER_TIMEOUT_MS", DEFAULT_TRANSFER_LIMIT_MSEC, 0);
    case REEL_UPDATE_INSTALLING: return SysEnv::msec("REEL_UPDATE_INSTALL_TIMEOUT_MS", DEFAULT_INSTALL_LIMIT_MSEC, 0);
    // The prompt lands here too: it waits for the user without a limit.
    default: return 0;
    }
}

// ---- entries ----

void ReelUpdater::handleReelUpgradeEvent(eEVENT_REEL_UPDATE event)
{
    // Emitting before the switch keeps the reports in order although handling nests: a SUCCESS in
    // the version check is reported before the ENTRY of the battery check it leads to.
    emit updateUpgradeStatus(mUpdateState, event);
    switch (mUpdateState) {
    case REEL_UPDATE_IDLE: stateIdle(event); break;
    case REEL_UPDATE_VERSION_CHECK: stateVersionCheck(event); break;
    case REEL_UPDATE_AUTO_VERSION_CHECK: stateAutoVersionCheck(event); break;
    case REEL_UPDATE_DEVICE_BATT_CHECK: stateMorvBatteryCheck(event); break;
    case REEL_UPDATE_REEL_BATT_CHECK: stateReelBatteryCheck(event); break;
    case REEL_UPDATE_PROMPT: statePrompt(event); break;
    case REEL_UPDATE_DOWNLOADING: stateDownloading(event); break;
    case REEL_UPDATE_INSTALLING: stateInstalling(event); break;
    case REEL_UPDATE_NONE: stateNone(event); break;
    default: qWarning() << "Unhandled reel upgrade state " << int(mUpdateState); break;
    }
}

void ReelUpdater::handleUserUpgradeEvent(eEVENT_REEL_UPDATE event)
{
    // SUCCESS from the user means consent, hence only at the prompt; taken while downloading, it
    // would start the install before the reel had answered. START passes in any state, but only
    // the idle state acts on it.
    const bool taken = event == REEL_EVENT_START || event == REEL_EVENT_FAIL
            || (event == REEL_EVENT_SUCCESS && mUpdateState == REEL_UPDATE_PROMPT);
    if (taken)
        handleReelUpgradeEvent(event);
    else
        refuse(event, "user");
}

void ReelUpdater::handleReelReportedEvent(eEVENT_REEL_UPDATE event)
{
    // A late result, for example one arriving after the time limit has returned the machine to
    // idle, is refused here and cannot be mistaken for the answer to a battery check or the
    // prompt.
    const bool result = event == REEL_EVENT_SUCCESS || event == REEL_EVENT_FAIL;
    const bool waiting = mUpdateState == REEL_UPDATE_DOWNLOADING || mUpdateState == REEL_UPDATE_INSTALLING;
    if (event == REEL_EVENT_START || (result && waiting))
        handleReelUpgradeEvent(event);
    else
        refuse(event, "reel");
}

void ReelUpdater::refuse(eEVENT_REEL_UPDATE event, const char *source)
{
    // Reported like any other, so the user interface sees what came; the
    // machine does not move.
    emit updateUpgradeStatus(mUpdateState, event);
    if (!inRange(event)) {
        warnUnhandled(event);
        return;
    }
    qWarning().noquote() << "reel upgrade event" << eventName(event) << "from the" << source << "not taken in state"
                         << stateName(mUpdateState);
}

void ReelUpdater::warnUnhandled(eEVENT_REEL_UPDATE event) const
{
    qWarning().noquote().nospace() << "Unhandle event " << eventName(event) << " in state "
                                   << stateName(mUpdateState);
}

void ReelUpdater::transitionToState(eSTATUS_REEL_UPDATE state)
{
    // State and timer are set before ENTRY is raised because the entry step may move on at once.
    // The nested call then stops this timer and starts its own; armed after raise(), the timer of
    // the older state would replace that of the newer one.
    mUpdateState = state;
    mpTimeLimit->stop();
    const int limit = timeLimitMSec(state);
    if (limit > 0)
        mpTimeLimit->start(limit);
    raise(REEL_EVENT_ENTRY);
}

void ReelUpdater::onTimeLimit()
{
    qWarning().noquote() << "reel upgrade: no answer in state" << stateName(mUpdateState) << "within"
                         << timeLimitMSec(mUpdateState) << "ms";
    // Handled like a failure reported by the reel: each state with a limit goes back to idle on
    // FAIL.
    raise(REEL_EVENT_FAIL);
}

// ---- states ----

void ReelUpdater::onResult(eEVENT_REEL_UPDATE event, eSTATUS_REEL_UPDATE onSuccess, eSTATUS_REEL_UPDATE onFail)
{
    if (event == REEL_EVENT_SUCCESS)
        transitionToState(onSuccess);
    else if (event == REEL_EVENT_FAIL)
        transitionToState(onFail);
    else if (!inRange(event))
        warnUnhandled(event);
}

void ReelUpdater::stateIdle(eEVENT_REEL_UPDATE event)
{
    // The only state that acts on a start, so a second START during a running update changes
    // nothing.
    if (event == REEL_EVENT_START)
        transitionToState(REEL_UPDATE_VERSION_CHECK);
    else if (event == REEL_EVENT_AUTO_START)
        transitionToState(REEL_UPDATE_AUTO_VERSION_CHECK);
    else if (!inRange(event))
        warnUnhandled(event);
}

void ReelUpdater::stateVersionCheck(eEVENT_REEL_UPDATE event)
{
    // SUCCESS here means that the versions differ and an update is due. FAIL goes through NONE, so
    // a listener sees that state before idle; the automatic check goes straight to idle.
    if (event == REEL_EVENT_ENTRY)
        checkReelVersion();
    else
        onResult(event, REEL_UPDATE_DEVICE_BATT_CHECK, REEL_UPDATE_NONE);
}

void ReelUpdater::stateAutoVersionCheck(eEVENT_REEL_UPDATE event)
{
    if (event == REEL_EVENT_ENTRY)
        checkAutoUpdate();
    else
        onResult(event, REEL_UPDATE_DEVICE_BATT_CHECK, REEL_UPDATE_IDLE);
}

void ReelUpdater::stateMorvBatteryCheck(eEVENT_REEL_UPDATE event)
{
    // CHECK_BATTERY repeats the reading without a transition, so the time limit keeps running from
    // the entry.
    if (event == REEL_EVENT_ENTRY || event == REEL_EVENT_CHECK_BATTERY)
        checkMorvBattery();
    else
        onResult(event, REEL_UPDATE_REEL_BATT_CHECK, REEL_UPDATE_IDLE);
}

void ReelUpdater::stateReelBatteryCheck(eEVENT_REEL_UPDATE event)
{
    if (event == REEL_EVENT_ENTRY || event == REEL_EVENT_CHECK_BATTERY)
        checkReelBattery();
    else
        onResult(event, REEL_UPDATE_PROMPT, REEL_UPDATE_IDLE);
}

void ReelUpdater::statePrompt(eEVENT_REEL_UPDATE event)
{
    onResult(event, REEL_UPDATE_DOWNLOADING, REEL_UPDATE_IDLE);
}

void ReelUpdater::stateDownloading(eEVENT_REEL_UPDATE event)
{
    if (event == REEL_EVENT_ENTRY)
        startReelUpgradeDownload();
    else
        onResult(event, REEL_UPDATE_INSTALLING, REEL_UPDATE_IDLE);
}

void ReelUpdater::stateInstalling(eEVENT_REEL_UPDATE event)
{
    // Both results lead to idle; they differ only in the event already sent with
    // updateUpgradeStatus.
    if (event == REEL_EVENT_ENTRY)
        startReelUpgradeInstall();
    else
        onResult(event, REEL_UPDATE_IDLE, REEL_UPDATE_IDLE);
}

void ReelUpdater::stateNone(eEVENT_REEL_UPDATE event)
{
    // A state of passage: its own ENTRY moves it on to idle.
    if (event == REEL_EVENT_ENTRY)
        transitionToState(REEL_UPDATE_IDLE);
    else if (!inRange(event))
        warnUnhandled(event);
}

// ---- steps ----

void ReelUpdater::checkReelVersion()
{
    const QString version = mpReelHandler->getReelSwVersion();
    const QString expected = QString::fromLatin1(REEL_EXPECTED_SW_VERSION);
    // Compared as plain text, so any difference counts, an empty or a higher version included.
    if (version == expected) {
        raise(REEL_EVENT_FAIL);
        return;
    }
    qWarning().noquote().nospace() << "Reel Version " << version << " is outdated from version " << expected;
    raise(REEL_EVENT_SUCCESS);
}

// A new link offers an update only when the unit has the reel's firmware to
// give: without the file the offer could only end in failure.
void ReelUpdater::checkAutoUpdate()
{
    if (!QFile::exists(updateFilePath())) {
        qInfo() << "reel version not checked: no reel firmware file";
        raise(REEL_EVENT_FAIL);
        return;
    }
    checkReelVersion();
}

int ReelUpdater::morvBatteryPercent() const
{
    // Without a handler or controller the result is -1, which checkBattery() takes as not measured
    // yet.
    HMIHandler *hmi = mpReelHandler->main().hmiHandler();
    return hmi && hmi->mAtmelController ? hmi->mAtmelController->batteryPercentage() : -1;
}

void ReelUpdater::checkMorvBattery()
{
    checkBattery(morvBatteryPercent());
}

void ReelUpdater::checkReelBattery()
{
    checkBattery(mpReelHandler->getReelBatteryPercent());
}

void ReelUpdater::checkBattery(int percent)
{
    // Not measured yet: the report that comes decides.
    if (percent == -1)
        return;
    reportBattery(percent);
}

void ReelUpdater::reportBattery(int percent)
{
    // The threshold itself is not enough: 50 raises FAIL, 51 raises SUCCESS.
    raise(percent > BATTERY_THRESHOLD ? REEL_EVENT_SUCCESS : REEL_EVENT_FAIL);
}

void ReelUpdater::handleMorvBatteryUpdate(int adcvalue, int battPct)
{
    // The state check matters because SUCCESS has a meaning in other states as well: a good
    // battery value raised while downloading would move the machine on to the install.
    Q_UNUSED(adcvalue)
    if (mUpdateState == REEL_UPDATE_DEVICE_BATT_CHECK)
        reportBattery(battPct);
}

void ReelUpdater::handleReelBatteryUpdate(int battPct)
{
    if (mUpdateState == REEL_UPDATE_REEL_BATT_CHECK)
        reportBattery(battPct);
}

bool ReelUpdater::isReelBrokerConnected() const
{
    return mpReelHandler->getReelMqttClient()->linkState() == ReelMQTTClient::LINK_CONNECTED;
}

void ReelUpdater::startReelUpgradeDownload()
{
    // The checksum comes first since it also proves the file present, within the size limit and
    // readable before anything is sent to the reel.
    const QString checksum = getUpgradeFileChecksum();
    if (checksum.isEmpty()) {
        raise(REEL_EVENT_FAIL);
        return;
    }
    // Requests to a broker that is not there are dropped: no answer would come.
    if (!isReelBrokerConnected()) {
        qWarning() << "reel upgrade: the reel's broker is not connected";
        raise(REEL_EVENT_FAIL);
        return;
    }
    ReelMQTTClient *client = mpReelHandler->getReelMqttClient();
    // The checksum request goes out before the file. Nothing is raised here on success: the state
    // lasts until the reel reports a result, the user cancels or the time limit ends it.
    client->request_set_reel_upgrade_fw_create(checksum);
    client->request_set_reel_upgrade_fw_upload(updateFilePath());
}

void ReelUpdater::startReelUpgradeInstall()
{
    if (!isReelBrokerConnected()) {
        qWarning() << "reel upgrade: the reel's broker is not connected";
        raise(REEL_EVENT_FAIL);
        return;
    }
    // Returns without an event, as the transfer does; the reel's report or the time limit decides.
    mpReelHandler->getReelMqttClient()->request_set_reel_upgrade_fw_upgrade();
}

QString ReelUpdater::getUpgradeFileChecksum()
{
    QFile file(updateFilePath());
    if (!file.exists()) {
        qWarning() << "handle update file is not on the filesystem";
        return QString();
    }
    // The file goes to the reel whole, in one message.
    if (file.size() > ReelMQTTClient::maxFileBytes()) {
        qWarning() << "handle update file larger than" << ReelMQTTClient::maxFileBytes() << "bytes";
        return QString();
    }
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // Read in pieces: the file is never in memory whole here.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // False when the device could not be read to its end, so a partial read gives an empty string
    // and not the hash of a truncated file.
    const bool read = hash.addData(&file);
    file.close();
    return read ? QString::fromLatin1(hash.result().toHex()) : QString();
}
