/*
 * Plays a Bluetooth adapter from a folder and a text file. Questions about devices read the file
 * afresh through readDevices(), while power, host mode and search state live in the object. A
 * search is driven by two timers, one reporting the devices and one ending it; both carry the
 * number of their search, and mSearch decides whether they still count.
 */
#include "SimBluetoothAdapter.h"
#include "SysEnv.h"

#include <QDir>
#include <QFile>
#include <QTimer>

namespace {
QString simFolder()
{
    return SysEnv::path(QStringLiteral("/sim/bluetooth"));
}
}

SimBluetoothAdapter::SimBluetoothAdapter(QObject *parent)
    : BluetoothAdapter(parent)
{
}

// A file that cannot be opened gives an empty list, and lines with fewer than five fields are
// skipped. Class "5a020c" is read as 0x5a020c; a number that cannot be parsed becomes 0, which
// means unpaired or not connected.
QVector<SimBluetoothAdapter::tDevice> SimBluetoothAdapter::readDevices()
{
    QVector<tDevice> devices;
    QFile file(simFolder() + QStringLiteral("/devices"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return devices;
    while (!file.atEnd()) {
        const QStringList fields = QString::fromUtf8(file.readLine()).remove(QLatin1Char('\n')).split(QLatin1Char('\t'));
        if (fields.size() < 5)
            continue;
        tDevice device;
        device.address = QBluetoothAddress(fields.at(0));
        device.name = fields.at(1);
        device.classOfDevice = fields.at(2).toUInt(nullptr, 16);
        device.pairing = fields.at(3).toInt();
        device.connected = fields.at(4).toInt() != 0;
        devices.append(device);
    }
    return devices;
}

bool SimBluetoothAdapter::isValid() const
{
    return QDir(simFolder()).exists();
}

void SimBluetoothAdapter::powerOn()
{
    mPowered = true;
    // Only a switched-off adapter changes its mode here; one already discoverable stays so.
    if (mHostMode == QBluetoothLocalDevice::HostPoweredOff)
        mHostMode = QBluetoothLocalDevice::HostConnectable;
}

void SimBluetoothAdapter::setHostMode(QBluetoothLocalDevice::HostMode mode)
{
    mHostMode = mode;
    // Keeps mPowered in step with the mode, as powerOn() does from the other side.
    mPowered = mode != QBluetoothLocalDevice::HostPoweredOff;
}

QBluetoothLocalDevice::Pairing SimBluetoothAdapter::pairingStatus(const QBluetoothAddress &address) const
{
    for (const tDevice &device : readDevices()) {
        if (device.address == address)
            return QBluetoothLocalDevice::Pairing(device.pairing);
    }
    return QBluetoothLocalDevice::Unpaired;
}

QList<QBluetoothAddress> SimBluetoothAdapter::connectedDevices() const
{
    QList<QBluetoothAddress> connected;
    if (!isValid())
        return connected;
    for (const tDevice &device : readDevices()) {
        if (device.connected)
            connected.append(device.address);
    }
    return connected;
}

void SimBluetoothAdapter::setLowEnergyDiscoveryTimeout(int msec)
{
    mLowEnergyTimeout = msec;
}

void SimBluetoothAdapter::startDiscovery()
{
    ++mDiscoveryStarts;
    // The new number also voids the timers of a search still under way, so starting twice needs no
    // stop in between.
    const int search = ++mSearch;
    mbSearching = true;
    // As the real agent does, a search reports the devices in reach as it
    // finds them, here at once, and ends after as long as the real agent
    // searches (its low-energy time-out), unless the setting shortens it.
    const int searchMSec = SysEnv::msec("SIM_BLUETOOTH_SCAN_MS", qMax(0, mLowEnergyTimeout), 0);
    // Runs from the event loop, so no device is reported before startDiscovery() has returned.
    QTimer::singleShot(0, this, [this, search] { reportDevices(search); });
    QTimer::singleShot(searchMSec, this, [this, search] {
        if (search == mSearch)
            endSearch();
    });
}

void SimBluetoothAdapter::stopDiscovery()
{
    // Timers already set cannot be taken back; the changed number makes them do nothing. No
    // discoveryFinished is emitted for a stop.
    ++mSearch;
    mbSearching = false;
}

void SimBluetoothAdapter::endSearch()
{
    if (!mbSearching)
        return;
    // The search is closed before the signal, so a slot that starts a new search at once does not
    // have it stopped again.
    stopDiscovery();
    emit discoveryFinished();
}

void SimBluetoothAdapter::reportDevices(int search)
{
    if (search != mSearch)
        return;
    for (const tDevice &device : readDevices())
        emit deviceDiscovered(QBluetoothDeviceInfo(device.address, device.name, device.classOfDevice));
}
