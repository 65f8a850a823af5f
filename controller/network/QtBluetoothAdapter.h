/*
 * Declares the adapter that answers through Qt's own Bluetooth classes, so that callers need to
 * know only the BluetoothAdapter interface.
 */
#ifndef QTBLUETOOTHADAPTER_H
#define QTBLUETOOTHADAPTER_H

#include "BluetoothAdapter.h"

class QBluetoothDeviceDiscoveryAgent;

// The unit's adapter through Qt Bluetooth (BlueZ).
class QtBluetoothAdapter : public BluetoothAdapter
{
    Q_OBJECT
public:
    explicit QtBluetoothAdapter(QObject *parent = nullptr);

    bool isValid() const override;
    void powerOn() override;
    void setHostMode(QBluetoothLocalDevice::HostMode mode) override;
    QBluetoothLocalDevice::Pairing pairingStatus(const QBluetoothAddress &address) const override;
    QList<QBluetoothAddress> connectedDevices() const override;

    void setLowEnergyDiscoveryTimeout(int msec) override;
    void startDiscovery() override;
    void stopDiscovery() override;

private:
    // Both are created in the constructor as children of this object, which deletes them; nothing
    // else may delete them.
    QBluetoothLocalDevice *mDevice;
    QBluetoothDeviceDiscoveryAgent *mAgent;
};

#endif // QTBLUETOOTHADAPTER_H
