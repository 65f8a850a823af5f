#ifndef SIMBLUETOOTHADAPTER_H
#define SIMBLUETOOTHADAPTER_H

#include "BluetoothAdapter.h"

#include <QVector>

// The simulated unit's adapter: present while /sim/bluetooth exists under the
// root; the devices in reach are the lines of /sim/bluetooth/devices
// ("address<TAB>name<TAB>class of device, hex<TAB>pairing 0-2<TAB>connected
// 0/1"), read at each question, so that the bluetoothctl stand-in, a test or
// scripts/sim-board can change them while the unit runs.
class SimBluetoothAdapter : public BluetoothAdapter
{
    Q_OBJECT
public:
    struct tDevice {
        QBluetoothAddress address;
        QString name;
        quint32 classOfDevice = 0;
        int pairing = 0;
        bool connected = false;
    };

    explicit SimBluetoothAdapter(QObject *parent = nullptr);

    static QVector<tDevice> readDevices();

    bool isValid() const override;
    void powerOn() override;
    void setHostMode(QBluetoothLocalDevice::HostMode mode) override;
    QBluetoothLocalDevice::Pairing pairingStatus(const QBluetoothAddress &address) const override;
    QList<QBluetoothAddress> connectedDevices() const override;

    void setLowEnergyDiscoveryTimeout(int msec) override;
    void startDiscovery() override;
    void stopDiscovery() override;

    bool isPowered() const { return mPowered; }
    QBluetoothLocalDevice::HostMode hostMode() const { return mHostMode; }
    int lowEnergyDiscoveryTimeout() const { return mLowEnergyTimeout; }
    int discoveryStarts() const { return mDiscoveryStarts; }
    // Ends the search under way now, as its time running out would.
    void endSearch();

private:
    void reportDevices(int search);

    bool mPowered = false;
    QBluetoothLocalDevice::HostMode mHostMode = QBluetoothLocalDevice::HostPoweredOff;
    int mLowEnergyTimeout = -1;
    int mDiscoveryStarts = 0;
    // Ends a search's reports when a newer search or a stop comes first.
    int mSearch = 0;
    bool mbSearching = false;
};

#endif // SIMBLUETOOTHADAPTER_H
