/*
 * Binds a bus and address and forwards each access to SimI2CBus, holding no descriptor, so
 * construction touches no hardware and cannot fail.
 */
#include "ValdI2CDevice.h"
#include "SimI2CBus.h"

ValdI2CDevice::ValdI2CDevice(int bus, int address)
    : mBus(bus)
    , mAddress(address)
{
}

int ValdI2CDevice::readByte(int reg)
{
    return SimI2CBus::readByte(mBus, mAddress, reg);
}

int ValdI2CDevice::writeByte(int reg, int value)
{
    return SimI2CBus::writeByte(mBus, mAddress, reg, value);
}

int ValdI2CDevice::deviceExists(int bus, int address)
{
    return SimI2CBus::deviceAnswers(bus, address) ? 0x100 : 0;
}
