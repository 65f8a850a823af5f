/*
 * Passes the adapter interface on to two Qt objects: the local device answers for power, host
 * mode, pairing and connections, and the discovery agent does the searching. Search results come
 * back as signals, not as return values.
 */
#include "QtBluetoothAdapter.h"

#include <QBluetoothDeviceDiscoveryAgent>

QtBluetoothAdapter::QtBluetoothAdapter(QObject *parent)
    : BluetoothAdapter(parent)
    , mDevice(new QBluetoothLocalDevice(this))
    , mAgent(new QBluetoothDeviceDiscoveryAgent(this))
{
    // The agent's signals are tied straight to the base class's signals. Qt ends a cancelled
    // search with canceled(), which is not connected here, so stopDiscovery() leads to no
    // discoveryFinished.
    connect(mAgent, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, this, &BluetoothAdapter::deviceDiscovered);
    connect(mAgent, &QBluetoothDeviceDiscoveryAgent::finished, this, &BluetoothAdapter::discoveryFinished);
}

bool QtBluetoothAdapter::isValid() const
{
    return mDevice->isValid();
}

void QtBluetoothAdapter::powerOn()
{
    mDevice->powerOn();
}

void QtBluetoothAdapter::setHostMode(QBluetoothLocalDevice::HostMode mode)
{
    mDevice->setHostMode(mode);
}

QBluetoothLocalDevice::Pairing QtBluetoothAdapter::pairingStatus(const QBluetoothAddress &address) const
{
    return mDevice->pairingStatus(address);
}

QList<QBluetoothAddress> QtBluetoothAdapter::connectedDevices() const
{
    return mDevice->connectedDevices();
}

void QtBluetoothAdapter::setLowEnergyDiscoveryTimeout(int msec)
{
    mAgent->setLowEnergyDiscoveryTimeout(msec);
}

void QtBluetoothAdapter::startDiscovery()
{
    mAgent->start();
}

void QtBluetoothAdapter::stopDiscovery()
{
    mAgent->stop();
}
