#ifndef BLUETOOTHWATCHDOG_H
#define BLUETOOTHWATCHDOG_H

#include <QObject>
#include <QString>

#include "StopFlag.h"

#include <atomic>

class BluetoothHandler;

// Every 10 s, in a thread of its own, has the Bluetooth handler check that a
// device is still connected. The check itself runs in the handler's thread:
// the adapter belongs there.
class BluetoothWatchdog : public QObject
{
    Q_OBJECT
public:
    static constexpr int PERIOD_MSEC = 10000;

    explicit BluetoothWatchdog(BluetoothHandler *handler);

    // A "bluetoothctl info" answer: reports its device to the handler as
    // connected (in the handler's thread).
    void parseBluetoothCtlOutput(QString output);
    void setPeriod(int msec) { mPeriodMSec = msec; }
    bool isRunning() const { return mbRunning; }

public slots:
    void start();
    // Ends the loop at its next check; safe from any thread.
    void stop();

private:
    BluetoothHandler *mHandler;
    StopFlag mbRunning;
    std::atomic<int> mPeriodMSec { PERIOD_MSEC };
};

#endif // BLUETOOTHWATCHDOG_H
