/*
 * Searches for audio devices through the adapter and pairs, connects and removes them by running
 * bluetoothctl, one command at a time. A request either starts a command or waits in a queue; when
 * the command ends, its whole answer is classified, which reports a result or starts the next
 * step. mPendingAddress, mbRetry and mbRemoveAll carry a request across several commands. The
 * device list is shared by search and commands, so status changes made during a search are noted
 * and merged at its end. A watchdog has its own thread, and PulseAudio names come from separate
 * shell lookups.
 */
#include "BluetoothHandler.h"
#include "BluetoothAdapter.h"
#include "DkTypes.h"
#include "SysEnv.h"
#include "ValdProcess.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace {

// awk prints the second word of the first matching Name line, which is the source's name. Without
// a Bluetooth source the output is empty.
const char SOURCE_LOOKUP[] = "pactl list sources | grep bluez_source | grep Name | awk 'NR==1{print $2}'";
const char SINK_LOOKUP[] = "pactl list sinks | grep bluez_sink | grep Name | awk 'NR==1{print $2}'";

// The answer as text up to its first zero byte, lower case.
QString answerText(const QByteArray &output)
{
    // Lower case matters to classifyAnswer, whose marker search is case-sensitive: a marker has to
    // be written in lower case to match.
    const int nul = output.indexOf('\0');
    return QString::fromLocal8Bit(nul < 0 ? output : output.left(nul)).toLower();
}

// By address; a record known only by its name (an address the watchdog's
// parse could not find) by name.
bool sameDevice(const BluetoothHandler::bluetoothDevices &a, const BluetoothHandler::bluetoothDevices &b)
{
    // Both addresses are needed for this test. reportDisconnected can note a device with a name
    // and an empty address, and that record must still match the full one.
    if (!a.address.isEmpty() && !b.address.isEmpty())
        return a.address == b.address;
    return a.name == b.name;
}

}

BluetoothHandler::BluetoothHandler(BluetoothAdapter *adapter, QObject *parent)
    : QObject(parent)
    , mAdapter(adapter ? adapter : BluetoothAdapter::create())
    , mProcess(new ValdProcess(this))
    , mCommandTimer(new QTimer(this))
    , mWatchdogThread(new QThread(this))
    , mWatchdog(this)
    , mCommandTimeoutMSec(SysEnv::msec("BLUETOOTH_COMMAND_TIMEOUT_MS", COMMAND_TIMEOUT_MSEC))
    , mLookupTimeoutMSec(SysEnv::msec("BLUETOOTH_LOOKUP_TIMEOUT_MS", LOOKUP_TIMEOUT_MSEC))
{
    // The handler owns the adapter from here on, whether it was passed in or created above without
    // a parent.
    mAdapter->setParent(this);
    mWatchdogThread->setObjectName(QStringLiteral("btwatchdog"));
    connect(mAdapter, &BluetoothAdapter::deviceDiscovered, this, &BluetoothHandler::bluetoothDeviceDiscovered);
    connect(mAdapter, &BluetoothAdapter::discoveryFinished, this, &BluetoothHandler::bluetoothDeviceDiscoveryFinished);
    connect(mProcess, &QProcess::readyReadStandardOutput, this, &BluetoothHandler::readBluetoothProcessStdOut);
    connect(mProcess, &QProcess::readyReadStandardError, this, &BluetoothHandler::readBluetoothProcessStdErr);
    connect(mProcess, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            &BluetoothHandler::commandFinished);
    // QProcess sends no finished() for a program that could not start. Without this call
    // mbCommandRunning would stay true and all later requests would wait for good. Other errors
    // are left alone, as a crash is followed by finished().
    connect(mProcess, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            commandFinished();
    });
    mCommandTimer->setSingleShot(true);
    connect(mCommandTimer, &QTimer::timeout, this, &BluetoothHandler::commandTimedOut);
}

BluetoothHandler::~BluetoothHandler()
{
    mWatchdog.stop();
    // The thread has to end before the watchdog member and the thread object are destroyed. For a
    // thread that was not started, wait() returns at once.
    mWatchdogThread->quit();
    mWatchdogThread->wait();
    if (mProcess->state() != QProcess::NotRunning) {
        // Cut off before the kill, since finished() would otherwise run commandFinished, which
        // could start the next waiting command during destruction.
        mProcess->disconnect(this);
        mProcess->kill();
        mProcess->waitForFinished(1000);
    }
}

bool BluetoothHandler::init()
{
    // A failed init deletes the adapter and leaves the pointer null, so a later call returns false
    // as well. This is why the other methods test mAdapter before using it.
    const bool valid = mAdapter && mAdapter->isValid();
    if (mAdapter)
        mAdapter->setLowEnergyDiscoveryTimeout(LOW_ENERGY_TIMEOUT_MSEC);
    if (valid) {
        mAdapter->powerOn();
        mAdapter->setHostMode(QBluetoothLocalDevice::HostDiscoverable);
        // Moved before the thread starts: a slot called through a signal runs in the thread its
        // object lives in, so start() then runs in the watchdog's own thread.
        mWatchdog.moveToThread(mWatchdogThread);
        connect(mWatchdogThread, &QThread::started, &mWatchdog, &BluetoothWatchdog::start, Qt::UniqueConnection);
        connect(mWatchdogThread, &QThread::finished, &mWatchdog, &BluetoothWatchdog::stop, Qt::UniqueConnection);
        mWatchdogThread->start(QThread::InheritPriority);
        mbInitialised = true;
    } else {
        delete mAdapter;
        mAdapter = nullptr;
        qCritical() << "No Local Bluetooth Device Has Been Found";
    }
    return valid;
}

// ---- device search and list ----

void BluetoothHandler::startBluetoothDiscovery()
{
    // Initialises on first use. The empty text reported on failure differs from a search that
    // found nothing, which reports the JSON array "[]".
    if (!mbInitialised && !init()) {
        emit bluetoothFinishedScanning(QString());
        return;
    }
    // The devices listed last stay until this search ends: a request for
    // one of them, or a report sent meanwhile, still finds them.
    mSearchDevices.clear();
    // From here to the end of the search, noteSearchChange records status changes, which it
    // otherwise ignores.
    mbSearching = true;
    mAdapter->stopDiscovery();
    mAdapter->startDiscovery();
}

void BluetoothHandler::bluetoothDeviceDiscovered(const QBluetoothDeviceInfo &device)
{
    // The service classes are bit flags; a device that does not announce the audio service is left
    // out of the list.
    if (!(device.serviceClasses() & QBluetoothDeviceInfo::AudioService))
        return;
    bluetoothDevices found;
    found.name = device.name();
    found.address = device.address().toString();
    const QBluetoothLocalDevice::Pairing pairing =
            mAdapter ? mAdapter->pairingStatus(device.address()) : QBluetoothLocalDevice::Unpaired;
    // Only a paired device is checked for a connection. An unpaired one keeps the status a new
    // record starts with.
    if (pairing == QBluetoothLocalDevice::Paired || pairing == QBluetoothLocalDevice::AuthorizedPaired)
        found.pairedStatus = connectedDevices().contains(device.address()) ? Connected : Paired;
    // What the search finds is newer than a change noted before, except a
    // removal of ours: the adapter may still list that device as paired.
    for (const tSearchChange &change : qAsConst(mSearchChanges)) {
        if (change.ownRemoval && sameDevice(change.device, found))
            found.pairedStatus = Unpaired;
    }
    mSearchDevices.append(found);
}

void BluetoothHandler::bluetoothDeviceDiscoveryFinished()
{
    // A finish signal outside a search of ours leaves the list alone and only reports it again.
    // Otherwise the new list must be in place before applySearchChanges, which looks for missing
    // devices in it, and both come before the report.
    if (mbSearching) {
        mFoundDevices = mSearchDevices;
        mSearchDevices.clear();
        mbSearching = false;
        applySearchChanges();
    }
    emit bluetoothFinishedScanning(jsonWrapFoundBluetoothDevices());
}

void BluetoothHandler::setPairedStatus(int index, int status, bool ownRemoval)
{
    // The index must come from a lookup in the present list, as it is not checked here. Changing a
    // status through this method also tells a running search about it.
    mFoundDevices[index].pairedStatus = status;
    noteSearchChange(mFoundDevices.at(index), ownRemoval);
}

// The devices the search has found so far take the change at once; those it
// finds later are reported as they stand then.
void BluetoothHandler::noteSearchChange(const bluetoothDevices &device, bool ownRemoval)
{
    if (!mbSearching)
        return;
    for (bluetoothDevices &found : mSearchDevices) {
        if (sameDevice(found, device))
            found.pairedStatus = device.pairedStatus;
    }
    // One note per device, the latest replacing the earlier. A device we removed and that then
    // connects again ends with Connected and ownRemoval false, so the search may list it as paired
    // again.
    for (tSearchChange &change : mSearchChanges) {
        if (sameDevice(change.device, device)) {
            change = { device, ownRemoval };
            return;
        }
    }
    mSearchChanges.append({ device, ownRemoval });
}

// A device that connected while the search ran and that the search did not
// find stays listed.
void BluetoothHandler::applySearchChanges()
{
    // Only connected devices are added. A paired or unpaired one that the search missed is dropped
    // with the old list.
    for (const tSearchChange &change : qAsConst(mSearchChanges)) {
        if (change.device.pairedStatus != Connected)
            continue;
        const bool listed = std::any_of(mFoundDevices.cbegin(), mFoundDevices.cend(),
                                        [&change](const bluetoothDevices &device) {
                                            return sameDevice(device, change.device);
                                        });
        if (!listed)
            mFoundDevices.append(change.device);
    }
    // Emptied so that an old removal does not mark a device as unpaired in the next search.
    mSearchChanges.clear();
}

QString BluetoothHandler::jsonWrapFoundBluetoothDevices()
{
    QJsonArray list;
    for (const bluetoothDevices &device : qAsConst(mFoundDevices)) {
        // Writing the list can also change the connection state. A device listed as connected
        // while the handler knows of none is adopted and announced, and that signal goes out
        // before the report that carries the returned text. With the state then set, a second
        // connected device in the list is not announced.
        if (device.pairedStatus == Connected && mConnectionStatus != Connected) {
            mConnectedName = device.name;
            mConnectionStatus = Connected;
            emit bluetoothConnectionStatus(true, device.name);
        }
        // Keys in alphabetical order; names are outside text, escaped by the writer.
        QJsonObject entry;
        entry.insert(QStringLiteral("DeviceAddress"), device.address);
        entry.insert(QStringLiteral("DeviceName"), device.name);
        entry.insert(QStringLiteral("PairedStatus"), device.pairedStatus);
        list.append(entry);
    }
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

int BluetoothHandler::getBluetoothDeviceLocationFromAddress(const QString &address) const
{
    // The index holds only until the list is replaced at the end of a search; -1 means not listed.
    for (int i = 0; i < mFoundDevices.size(); ++i) {
        if (mFoundDevices.at(i).address == address)
            return i;
    }
    return -1;
}

int BluetoothHandler::getBluetoothDeviceLocationFromName(const QString &name) const
{
    for (int i = 0; i < mFoundDevices.size(); ++i) {
        if (mFoundDevices.at(i).name == name)
            return i;
    }
    return -1;
}

int BluetoothHandler::getFirstPairedDeviceIndex() const
{
    for (int i = 0; i < mFoundDevices.size(); ++i) {
        // Counts connected devices as well as paired ones, since both rank above Unpaired.
        if (mFoundDevices.at(i).pairedStatus > Unpaired)
            return i;
    }
    return -1;
}

QList<QBluetoothAddress> BluetoothHandler::connectedDevices() const
{
    // Without an adapter the answer is an empty list, which callers read as nothing connected.
    return mAdapter ? mAdapter->connectedDevices() : QList<QBluetoothAddress>();
}

// ---- requests ----

bool BluetoothHandler::deferWhileBusy(std::function<void()> request)
{
    // The caller passes a repeat of its own call, with the arguments copied, and must return at
    // once when this gives true. False means no command runs and the caller goes on itself.
    if (!mbCommandRunning)
        return false;
    qDebug() << "bluetoothctl busy: request waits for the running command";
    mWaitingRequests.enqueue(std::move(request));
    return true;
}

void BluetoothHandler::runNextRequest()
{
    // Stops as soon as a request starts a command. One that ends without a command, such as
    // pairing with an unlisted device, lets the next follow directly.
    while (!mbCommandRunning && !mWaitingRequests.isEmpty())
        mWaitingRequests.dequeue()();
}

void BluetoothHandler::pairBluetoothDevice(QString btDeviceAddress)
{
    if (deferWhileBusy([this, btDeviceAddress] { pairBluetoothDevice(btDeviceAddress); }))
        return;
    const int index = getBluetoothDeviceLocationFromAddress(btDeviceAddress);
    if (index < 0) {
        qWarning() << "Couldnt find bluetooth device:" << btDeviceAddress << "to pair with";
        emit bluetoothConnectionStatus(false, QString::fromLatin1(NO_DEVICE_CONNECTED));
        return;
    }
    // Remembered across the commands that follow: classifyAnswer uses it to find the device that
    // an answer concerns, and to resume the pairing after a disconnect.
    mPendingAddress = btDeviceAddress;
    if (!mAdapter) {
        qWarning() << "Local bluetooth device is missing, how did we get here? nobody will ever know";
        return;
    }
    if (!mAdapter->connectedDevices().isEmpty()) {
        // The pairing goes on once the connected device has gone.
        disconnectBluetoothDevice(btDeviceAddress);
    } else if (mAdapter->pairingStatus(QBluetoothAddress(mFoundDevices.at(index).address))
               == QBluetoothLocalDevice::Paired) {
        qDebug() << "Device already paired, attempting connection";
        connectBluetoothDevice(mFoundDevices.at(index));
    } else {
        runCommand({ QStringLiteral("pair"), btDeviceAddress });
    }
}

void BluetoothHandler::connectBluetoothDevice(const bluetoothDevices &device)
{
    // The result comes later through classifyAnswer, which also calls this after a successful
    // pairing and for the second try.
    runCommand({ QStringLiteral("connect"), device.address });
}

void BluetoothHandler::disconnectBluetoothDevice(QString btDeviceAddress)
{
    if (deferWhileBusy([this, btDeviceAddress] { disconnectBluetoothDevice(btDeviceAddress); }))
        return;
    if (btDeviceAddress.contains(QLatin1String(DISCONNECT_ALL_BLUETOOTH_DEVICES_FAKE_ADDRESS))) {
        qDebug() << "Removing All Paired Devices";
        // Set before the command, so that the answer to the disconnect leads on to the removals.
        // With nothing connected there is no disconnect to wait for, and the removals start
        // directly.
        mbRemoveAll = true;
        if (connectedDevices().isEmpty()) {
            removeNextDevice();
            return;
        }
    }
    // Whatever the address, the client disconnects the connected device.
    runCommand({ QStringLiteral("disconnect") });
}

void BluetoothHandler::removeNextDevice()
{
    // Removes one device for each answer. With two paired devices, the first "removed" answer
    // starts the second command and the second answer ends the chain here, with a last report from
    // deviceRemoved.
    const int index = getFirstPairedDeviceIndex();
    if (index < 0) {
        qDebug() << "done removing devices";
        mbRemoveAll = false;
        deviceRemoved();
        return;
    }
    const bluetoothDevices device = mFoundDevices.at(index);
    qDebug() << "removing device:" << device.name;
    runCommand({ QStringLiteral("remove"), device.address });
    // Marked at once and not on the answer, so the next call picks the next device. As a removal
    // of ours, it also overrides a running search that still finds the device paired.
    setPairedStatus(index, Unpaired, true);
}

// ---- the command process ----

void BluetoothHandler::runCommand(const QStringList &arguments)
{
    if (deferWhileBusy([this, arguments] { runCommand(arguments); }))
        return;
    // Set before the start, so that a request arriving while the client runs is queued and does
    // not start the same process again.
    mbCommandRunning = true;
    mAnswer.clear();
    mProcess->start(QString::fromLatin1(BLUETOOTHCTL_CMD), arguments);
    mCommandTimer->start(mCommandTimeoutMSec);
}

void BluetoothHandler::readBluetoothProcessStdOut()
{
    // The answer is classified whole, once the client has ended: progress
    // lines come before the result.
    mAnswer.append(mProcess->readAllStandardOutput());
}

void BluetoothHandler::readBluetoothProcessStdErr()
{
    qWarning().noquote() << "BluetoothErr: \n" + QString::fromLocal8Bit(mProcess->readAllStandardError());
}

void BluetoothHandler::commandTimedOut()
{
    qWarning() << "bluetoothctl did not end within" << mCommandTimeoutMSec << "ms; its answer so far counts";
    // The kill makes the process finish, and commandFinished then handles the partial answer in
    // the same way as a complete one.
    mProcess->kill();
}

void BluetoothHandler::commandFinished()
{
    // Reached from both finished() and a failed start; an end that was already handled is ignored.
    if (!mbCommandRunning)
        return;
    mCommandTimer->stop();
    mAnswer.append(mProcess->readAllStandardOutput());
    // Cleared before the answer is classified. Otherwise the next step, such as connecting after
    // pairing, would be queued behind the waiting requests and not run at once.
    mbCommandRunning = false;
    const QString answer = answerText(mAnswer);
    mAnswer.clear();
    classifyAnswer(answer);
    // If classifyAnswer has started a follow-up command, this does nothing, so a pair and connect
    // sequence is not split by a waiting request.
    runNextRequest();
}

void BluetoothHandler::classifyAnswer(const QString &answer)
{
    const int index = getBluetoothDeviceLocationFromAddress(mPendingAddress);
    // A copy, since the branches below can change the list. It is an empty record when the pending
    // device is not listed.
    const bluetoothDevices subject = index < 0 ? bluetoothDevices() : mFoundDevices.at(index);
    const auto has = [&answer](const char *marker) { return answer.contains(QLatin1String(marker)); };

    // The first marker found decides, whatever else the answer contains, so the order of these
    // tests is part of the logic.
    if (has(BLUETOOTH_RETURN_NO_AVAIL)) {
        qWarning() << "Bluetooth Device: " << subject.name << "Cannot Be Found";
        emit bluetoothConnectionStatus(false, QString::fromLatin1(NO_DEVICE_CONNECTED));
        emit bluetoothFinishedScanning(jsonWrapFoundBluetoothDevices());
        mbRetry = false;
    } else if (has(BLUETOOTH_RETURN_PAIR_SUC)) {
        qDebug() << "Bluetooth Device Has Paired Successfully";
        mbRetry = false;
        connectBluetoothDevice(subject);
    } else if (has(BLUETOOTH_RETURN_CONNECT_FAILED) && !mbRetry) {
        qWarning() << "Bluetooth Device Connection Has Failed. Trying Again";
        // Allows one more try. If the connection fails again, both failure tests are skipped
        // because mbRetry is set, and the retry branch near the end reports that no device is
        // connected.
        mbRetry = true;
        connectBluetoothDevice(subject);
    } else if (has(BLUETOOTH_RETURN_PAIR_FAILED) && !mbRetry) {
        qWarning() << "Bluetooth Device Pairing Has Failed. Trying Again";
        mbRetry = true;
        pairBluetoothDevice(subject.address);
    } else if (has(BLUETOOTH_RETURN_CONNECT_SUCCESS) || has(BLUETOOTH_RETURN_CONNECTED)) {
        // Cleared now that the request is complete; a later disconnect would otherwise be taken as
        // a step of it and start pairing again.
        mPendingAddress.clear();
        mbRetry = false;
        deviceConnected(subject.name, subject.address);
    } else if (has(BLUETOOTH_RETURN_DEVICE_DISCONNECTED)) {
        deviceDisconnected();
        // An address still pending means the disconnect only made room for that device, so its
        // pairing starts over with nothing connected.
        if (!mPendingAddress.isEmpty())
            pairBluetoothDevice(subject.address);
        else if (mbRemoveAll)
            removeNextDevice();
    } else if (has(BLUETOOTH_RETURN_DEVICE_REMOVED)) {
        deviceRemoved();
        if (mbRemoveAll)
            removeNextDevice();
    } else if (mbRetry) {
        mbRetry = false;
        mPendingAddress.clear();
        qWarning() << "exhausted all retries. GFY";
        emit bluetoothConnectionStatus(false, QString::fromLatin1(NO_DEVICE_CONNECTED));
    } else {
        qWarning().noquote() << "Unhandled Bluetoothctl return:" << answer;
    }
}

// ---- connection reports ----

void BluetoothHandler::deviceConnected(QString name, QString address)
{
    qDebug() << "Bluetooth device connected:" << name;
    const int index = getBluetoothDeviceLocationFromName(name);
    // A device the list does not hold is added as connected and noted, so it also survives the end
    // of a running search.
    if (index >= 0) {
        setPairedStatus(index, Connected);
    } else {
        qDebug() << "New device found";
        mFoundDevices.append({ name, address, Connected });
        noteSearchChange(mFoundDevices.last());
    }
    mConnectedName = name;
    mConnectionStatus = Connected;
    emit bluetoothConnectionStatus(true, name);
}

void BluetoothHandler::deviceDisconnected()
{
    qDebug() << "Bluetooth device has been disconnected";
    reportDisconnected();
}

void BluetoothHandler::reportDisconnected()
{
    if (!mConnectedName.isEmpty()) {
        // The entry drops to Paired before the list is written below. Left as Connected, it would
        // be announced as connected again by jsonWrapFoundBluetoothDevices once mConnectionStatus
        // is reset.
        const int index = getBluetoothDeviceLocationFromName(mConnectedName);
        if (index >= 0)
            setPairedStatus(index, Paired);
        else
            noteSearchChange({ mConnectedName, QString(), Paired });
    }
    // With the name gone, a repeated report at the next check sends the signals again but changes
    // no entry.
    mConnectedName.clear();
    mConnectionStatus = Unpaired;
    emit bluetoothConnectionStatus(false, QString::fromLatin1(NO_DEVICE_CONNECTED));
    emit bluetoothFinishedScanning(jsonWrapFoundBluetoothDevices());
}

void BluetoothHandler::deviceRemoved()
{
    qDebug() << "Bluetooth device has been removed";
    // Resets only the connection state; the entry's own status was already set by
    // removeNextDevice.
    mConnectedName.clear();
    mConnectionStatus = Unpaired;
    emit bluetoothConnectionStatus(false, QString::fromLatin1(NO_DEVICE_CONNECTED));
    emit bluetoothFinishedScanning(jsonWrapFoundBluetoothDevices());
}

// Every 10 s: no device connected is reported at each check, and logged only
// when the check before found one (or there was none before).
void BluetoothHandler::checkConnectedDevices()
{
    const bool none = connectedDevices().isEmpty();
    // For checks that find connected, none, none, the second differs from the one before and is
    // logged, while the third only reports. A check that finds a device just updates the flag.
    const bool changed = none != mbNoDeviceAtCheck;
    mbNoDeviceAtCheck = none;
    if (!none)
        return;
    if (!changed) {
        reportDisconnected();
        return;
    }
    qWarning() << "device disconnected";
    deviceDisconnected();
}

// ---- PulseAudio ----

QString BluetoothHandler::execCmdLine(QString program, QStringList arguments)
{
    return execCmdLine(program, arguments, QProcessEnvironment());
}

// The whole pipeline goes at the limit, not only the shell: the child leads
// a process group of its own.
QString BluetoothHandler::execCmdLine(const QString &program, const QStringList &arguments,
                                      const QProcessEnvironment &environment)
{
    const ValdProcess::tResult result = ValdProcess::run(program, arguments, environment, mLookupTimeoutMSec);
    // Partial output is dropped here, unlike a bluetoothctl answer cut short. The caller gets the
    // same empty text as for a lookup without a match.
    if (result.timedOut) {
        qWarning() << program << "did not end within" << mLookupTimeoutMSec << "ms";
        return QString();
    }
    // Trimming removes the line end that awk prints after the name.
    return QString::fromLocal8Bit(result.output).trimmed();
}

// The sound server is found through the runtime folder, which only the
// lookup's children get.
QString BluetoothHandler::pulseAudioLookup(const char *pipeline)
{
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), DK_TYPES::runtimeDir());
    // The shell is needed for the pipes in the lookup text.
    return execCmdLine(QString::fromLatin1(SHELL_CMD), { QStringLiteral("-c"), QString::fromLatin1(pipeline) },
                       environment);
}

// The recording's PulseAudio source is given the server's socket itself
// (ValdPipelineBase), so this process's environment stays as it is.
QString BluetoothHandler::getBluetoothSrc()
{
    // Waits for the lookup to end, so the caller can be held up to the lookup time limit.
    return pulseAudioLookup(SOURCE_LOOKUP);
}

QString BluetoothHandler::getBluetoothSink()
{
    // The same lookup for playback: the first Bluetooth sink, or empty text when there is none.
    return pulseAudioLookup(SINK_LOOKUP);
}
