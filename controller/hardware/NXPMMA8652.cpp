/*
 * Reads 8-bit samples from the accelerometer and packs each into the error-and-sample word of the
 * base class. Y and Z are served from the burst of the last X read while it is unused, so a caller
 * that polls Y, Z, X gets Y and Z from the cycle before.
 */
#include "NXPMMA8652.h"

#include <QDebug>

NXPMMA8652::NXPMMA8652(int bus, int address)
    : UIUSensorBase(bus, address)
{
}

bool NXPMMA8652::isMMA8652Device()
{
    // A failed read is negative and so never equals the ID.
    return readByte(NXP_MMA8652::WHO_AM_I) == NXP_MMA8652::DEVICE_ID;
}

bool NXPMMA8652::initDevice()
{
    if (!isMMA8652Device()) {
        qWarning() << "device is not the correct one. Expected " << NXP_MMA8652::DEVICE_ID << "got"
                   << readByte(NXP_MMA8652::WHO_AM_I);
        return false;
    }
    writeByte(NXP_MMA8652::CTRL_REG1, 0x02);
    writeByte(NXP_MMA8652::CTRL_REG1, 0x01);
    qDebug() << "Accelerometer ID is Good";
    return true;
}

int NXPMMA8652::twosComplimentToDecimal(short value)
{
    // Bit 7 is the sign: 0x7F stays 127, 0xF0 (240) becomes -16.
    return (value & 0x80) ? value - 256 : value;
}

int NXPMMA8652::get8BitSensor(int reg)
{
    const int value = readByte(reg);
    if (value < 0)
        return errorWord(value);
    return sampleWord(twosComplimentToDecimal(static_cast<short>(value)));
}

void NXPMMA8652::readAllAxes()
{
    mX = mY = mZ = 0;
    mX = get8BitSensor(NXP_MMA8652::OUT_X_MSB);
    mY = get8BitSensor(NXP_MMA8652::OUT_Y_MSB);
    mZ = get8BitSensor(NXP_MMA8652::OUT_Z_MSB);
    mXFresh = false;
    mYFresh = true;
    mZFresh = true;
}

int NXPMMA8652::getXSensor()
{
    readAllAxes();
    return mX;
}

int NXPMMA8652::getYSensor()
{
    // With the burst already handed out, all three axes are read again, which also renews Z.
    if (!mYFresh)
        readAllAxes();
    mYFresh = false;
    return mY;
}

int NXPMMA8652::getZSensor()
{
    if (!mZFresh)
        readAllAxes();
    mZFresh = false;
    return mZ;
}
