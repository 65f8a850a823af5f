#ifndef BLUETOOTHADAPTER_H
#define BLUETOOTHADAPTER_H

#include <QBluetoothAddress>
#include <QBluetoothDeviceInfo>
#include <QBluetoothLocalDevice>
#include <QList>
#include <QObject>

// The local Bluetooth adapter and its device search, as the Bluetooth
// handler uses them. The unit has the Qt Bluetooth ones (QtBluetoothAdapter);
// the simulation and the tests have SimBluetoothAdapter (setting
// BLUETOOTH_ADAPTER=sim), since no adapter exists there.
class BluetoothAdapter : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The adapter the settings ask for.
    static BluetoothAdapter *create(QObject *parent = nullptr);

    virtual bool isValid() const = 0;
    virtual void powerOn() = 0;
    virtual void setHostMode(QBluetoothLocalDevice::HostMode mode) = 0;
    virtual QBluetoothLocalDevice::Pairing pairingStatus(const QBluetoothAddress &address) const = 0;
    virtual QList<QBluetoothAddress> connectedDevices() const = 0;

    virtual void setLowEnergyDiscoveryTimeout(int msec) = 0;
    virtual void startDiscovery() = 0;
    virtual void stopDiscovery() = 0;

signals:
    void deviceDiscovered(const QBluetoothDeviceInfo &info);
    void discoveryFinished();
};

#endif // BLUETOOTHADAPTER_H
