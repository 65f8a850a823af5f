#ifndef VALDI2CDEVICE_H
#define VALDI2CDEVICE_H

// Stand-in for the hardware library's I2C device: one device at a 7-bit
// address on "/dev/i2c-N", reached through SimI2CBus.
class ValdI2CDevice
{
public:
    ValdI2CDevice(int bus, int address);

    // The register's value 0..255, or a negative error code.
    int readByte(int reg);
    // 0 on success, a negative error code otherwise.
    int writeByte(int reg, int value);

    // 0x100 when a device answers at the address, 0 when none does.
    static int deviceExists(int bus, int address);

    int bus() const { return mBus; }
    int address() const { return mAddress; }

private:
    int mBus;
    int mAddress;
};

#endif // VALDI2CDEVICE_H
