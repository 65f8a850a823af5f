#ifndef BLUETOOTHHANDLER_H
#define BLUETOOTHHANDLER_H

#include "BluetoothWatchdog.h"

#include <QBluetoothAddress>
#include <QBluetoothDeviceInfo>
#include <QObject>
#include <QQueue>
#include <QStringList>
#include <QVector>

#include <functional>

class QProcessEnvironment;

class BluetoothAdapter;
class QThread;
class QTimer;
class ValdProcess;

// Bluetooth audio devices: finds headsets with the adapter's device search,
// pairs, connects, disconnects and removes them with bluetoothctl (one
// command at a time; a request that comes while one runs waits for it), and
// reports the found list (JSON) and the connection to D-Bus. Main thread.
class BluetoothHandler : public QObject
{
    Q_OBJECT
public:
    enum BTConnectionStatus { Unpaired = 0, Paired = 1, Connected = 2 };
    Q_ENUM(BTConnectionStatus)

    struct bluetoothDevices {
        QString name;
        QString address;
        int pairedStatus = Unpaired;
    };

    static constexpr const char BLUETOOTH_RETURN_NO_AVAIL[] = "not available";
    static constexpr const char BLUETOOTH_RETURN_PAIR_SUC[] = "pairing successful";
    static constexpr const char BLUETOOTH_RETURN_CONNECT_FAILED[] = "failed to connect";
    static constexpr const char BLUETOOTH_RETURN_PAIR_FAILED[] = "failed to pair";
    static constexpr const char BLUETOOTH_RETURN_CONNECT_SUCCESS[] = "connection successful";
    static constexpr const char BLUETOOTH_RETURN_CONNECTED[] = "connected: yes";
    static constexpr const char BLUETOOTH_RETURN_DEVICE_DISCONNECTED[] = "successful disconnected";
    static constexpr const char BLUETOOTH_RETURN_DEVICE_REMOVED[] = "device has been removed";
    static constexpr const char BLUETOOTHCTL_CMD[] = "bluetoothctl";
    static constexpr const char SHELL_CMD[] = "sh";
    static constexpr const char DISCONNECT_ALL_BLUETOOTH_DEVICES_FAKE_ADDRESS[] = "DD:DD:DD:DD:DD";
    static constexpr const char NO_DEVICE_CONNECTED[] = "No Device Connected";
    static constexpr int LOW_ENERGY_TIMEOUT_MSEC = 3000;
    // Longest run of one bluetoothctl command (setting BLUETOOTH_COMMAND_TIMEOUT_MS)
    // and of a PulseAudio lookup (BLUETOOTH_LOOKUP_TIMEOUT_MS).
    static constexpr int COMMAND_TIMEOUT_MSEC = 30000;
    static constexpr int LOOKUP_TIMEOUT_MSEC = 3000;

    // Takes the adapter over; without one, the adapter the settings ask for.
    explicit BluetoothHandler(BluetoothAdapter *adapter = nullptr, QObject *parent = nullptr);
    ~BluetoothHandler() override;

    bool init();
    int getBluetoothDeviceLocationFromAddress(const QString &address) const;
    int getBluetoothDeviceLocationFromName(const QString &name) const;
    int getFirstPairedDeviceIndex() const;
    QString jsonWrapFoundBluetoothDevices();
    void removeNextDevice();
    void deviceConnected(QString name, QString address);
    void deviceDisconnected();
    void deviceRemoved();
    // Standard output of a program, trimmed; empty when it overran its limit.
    QString execCmdLine(QString program, QStringList arguments);
    QString getBluetoothSrc();
    QString getBluetoothSink();

    // The adapter's connected devices (none without an adapter), for the
    // recording's choice of microphone.
    QList<QBluetoothAddress> connectedDevices() const;
    BluetoothAdapter *adapter() const { return mAdapter; }
    BluetoothWatchdog *watchdog() { return &mWatchdog; }
    QVector<bluetoothDevices> foundDevices() const { return mFoundDevices; }
    QString connectedName() const { return mConnectedName; }
    int connectionStatus() const { return mConnectionStatus; }
    bool isInitialised() const { return mbInitialised; }
    bool isCommandRunning() const { return mbCommandRunning; }

public slots:
    void startBluetoothDiscovery();
    void pairBluetoothDevice(QString btDeviceAddress);
    void disconnectBluetoothDevice(QString btDeviceAddress);
    void connectBluetoothDevice(const bluetoothDevices &device);
    void bluetoothDeviceDiscovered(const QBluetoothDeviceInfo &device);
    void bluetoothDeviceDiscoveryFinished();
    void readBluetoothProcessStdOut();
    void readBluetoothProcessStdErr();
    // The watchdog's check, run here where the adapter lives.
    void checkConnectedDevices();

signals:
    void bluetoothFinishedScanning(QString btFoundDevices);
    void bluetoothConnectionStatus(bool btDeviceConnectionStatus, QString btDeviceName);

private:
    void runCommand(const QStringList &arguments);
    void commandFinished();
    void commandTimedOut();
    void classifyAnswer(const QString &answer);
    // A request that comes while a command runs waits until the process is free.
    bool deferWhileBusy(std::function<void()> request);
    void runNextRequest();
    // Reports that no device is connected, and sends the list again.
    void reportDisconnected();
    // A state change made while a search runs: the handler's own removals
    // hold against what the search finds later, other changes do not.
    struct tSearchChange {
        bluetoothDevices device;
        bool ownRemoval = false;
    };

    // A change of a listed device's state; one made while a search runs is
    // kept for the search's list as well.
    void setPairedStatus(int index, int status, bool ownRemoval = false);
    void noteSearchChange(const bluetoothDevices &device, bool ownRemoval = false);
    void applySearchChanges();
    QString pulseAudioLookup(const char *pipeline);
    QString execCmdLine(const QString &program, const QStringList &arguments,
                        const QProcessEnvironment &environment);

    BluetoothAdapter *mAdapter;
    ValdProcess *mProcess;
    QTimer *mCommandTimer;
    QThread *mWatchdogThread;
    BluetoothWatchdog mWatchdog;
    QString mPendingAddress;
    // The devices of the last search that ended (plus those that connected
    // without being found), those of the search under way, and the states
    // that changed while it runs: the devices it found before a change take
    // the change, those it finds after it keep what it found.
    QVector<bluetoothDevices> mFoundDevices;
    QVector<bluetoothDevices> mSearchDevices;
    QVector<tSearchChange> mSearchChanges;
    bool mbSearching = false;
    QString mConnectedName;
    int mConnectionStatus = Unpaired;
    bool mbRetry = false;
    bool mbRemoveAll = false;
    bool mbInitialised = false;
    bool mbCommandRunning = false;
    // What the last watchdog check found: its state is logged when it changes.
    bool mbNoDeviceAtCheck = false;
    QByteArray mAnswer;
    QQueue<std::function<void()>> mWaitingRequests;
    int mCommandTimeoutMSec;
    int mLookupTimeoutMSec;
};

Q_DECLARE_METATYPE(BluetoothHandler::bluetoothDevices)

#endif // BLUETOOTHHANDLER_H
