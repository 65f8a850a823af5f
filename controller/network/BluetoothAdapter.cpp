/*
 * Chooses the adapter class at run time from a setting, so callers need only the common interface.
 */
#include "BluetoothAdapter.h"
#include "QtBluetoothAdapter.h"
#include "SimBluetoothAdapter.h"
#include "SysEnv.h"

BluetoothAdapter *BluetoothAdapter::create(QObject *parent)
{
    if (SysEnv::setting("BLUETOOTH_ADAPTER", QString()) == QLatin1String("sim"))
        return new SimBluetoothAdapter(parent);
    return new QtBluetoothAdapter(parent);
}
