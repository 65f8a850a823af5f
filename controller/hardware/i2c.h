#ifndef I2C_H
#define I2C_H

#include <functional>

union i2c_smbus_data;

// Byte access to the registers of a device on "/dev/i2c-N" with SMBus
// transfers through i2c-dev, three attempts per access. Each call opens the
// bus, transfers and closes it again. A simulated bus (SimI2CBus) is answered
// from its register files. Messages go to standard error.
class i2c
{
public:
    i2c();

    void i2c_setDevice(int bus);
    int bus() const { return mBus; }

    // 0..255; -1 the bus did not open; the negated errno when the address
    // could not be selected; -2 when all three attempts failed.
    int i2c_read(int address, int reg);
    // 0 on success, otherwise as i2c_read.
    int i2c_write(int address, int reg, int value);

    static int open_i2c_dev(int bus, char *fileName, unsigned size, int quiet);
    static int i2c_smbus_access(int fd, char readWrite, unsigned char command, int size, i2c_smbus_data *data);
    static int i2c_smbus_read_byte_data(int fd, unsigned char command);
    static int i2c_smbus_write_byte_data(int fd, unsigned char command, unsigned char value);

private:
    using tTransfer = std::function<int()>;
    int openDevice(int address, int reg, bool reading);
    static int readAttempts(const tTransfer &transfer);
    int writeAttempts(const tTransfer &transfer, int reg, int value);

    int mBus = -1;
};

#endif // I2C_H
