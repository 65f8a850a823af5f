/*
 * Queues a named call to the handler's check, sleeps on the stop flag and repeats until stop()
 * clears it, never waiting for a check's result. Separately, the parser cuts address and name out
 * of bluetoothctl text and hands them to deviceConnected().
 */
#include "BluetoothWatchdog.h"
#include "BluetoothHandler.h"

#include <QDebug>

namespace {
constexpr int NAME_PREFIX_LENGTH = 6;   // "Name: "
constexpr int ADDRESS_LENGTH = 17;
}

BluetoothWatchdog::BluetoothWatchdog(BluetoothHandler *handler)
    : mHandler(handler)
{
}

void BluetoothWatchdog::start()
{
    while (mbRunning) {
        QMetaObject::invokeMethod(mHandler, "checkConnectedDevices", Qt::QueuedConnection);
        mbRunning.sleepWhileRunning(mPeriodMSec);
    }
}

void BluetoothWatchdog::stop()
{
    mbRunning = false;
}

void BluetoothWatchdog::parseBluetoothCtlOutput(QString output)
{
    const int device = output.indexOf(QLatin1String("Device"), 0, Qt::CaseInsensitive);
    if (device < 0) {
        qWarning() << "no device in bluetoothctl output";
        return;
    }
    const QString address = output.mid(device + 7, ADDRESS_LENGTH);
    // The name runs from "Name:" to the line break and indent before "Alias".
    QString name;
    const int nameAt = output.indexOf(QLatin1String("Name:"), 0, Qt::CaseInsensitive);
    const int alias = nameAt < 0 ? -1 : output.indexOf(QLatin1String("Alias"), nameAt, Qt::CaseInsensitive);
    if (alias >= 0) {
        const int start = nameAt + NAME_PREFIX_LENGTH;
        // With "Name: Foo", a line break, a tab and "Alias", start is 6 and alias 11, so 11 - 2 -
        // 6 = 3 characters give "Foo". The qMax keeps the length from going negative, as mid()
        // reads -1 as "to the end".
        name = output.mid(start, qMax(0, alias - 2 - start));
    }
    BluetoothHandler *handler = mHandler;
    QMetaObject::invokeMethod(handler, [handler, name, address] { handler->deviceConnected(name, address); });
}
