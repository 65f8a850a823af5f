#ifndef SIMI2CBUS_H
#define SIMI2CBUS_H

#include <QString>

// SMBus byte access to "/dev/i2c-N" (under the simulation root). On the unit
// that is the kernel's i2c-dev node; in a simulation it is a folder holding
// one folder per device ("0x1d") and one file per register ("0x0d") with the
// value in decimal. A file "error" in a device folder makes every access to
// that device fail with the negative code it holds; "CODE N" makes only the
// next N accesses fail, after which the file is removed. A register file
// holding several values answers one per read, the last one from then on;
// a negative value is a failed read of that register alone, and so is an
// empty file. Read register files stay open (SimRegisterFiles).
class SimI2CBus
{
public:
    static QString busPath(int bus);
    static bool isSimulatedBus(int bus);

    // 0..255, or a negative errno-style code.
    static int readByte(int bus, int address, int reg);
    static int writeByte(int bus, int address, int reg, int value);
    static bool deviceAnswers(int bus, int address);

    // Used by tests and the simulation to lay out and drive devices.
    static QString devicePath(int bus, int address);
    static QString registerPath(int bus, int address, int reg);
};

#endif // SIMI2CBUS_H
