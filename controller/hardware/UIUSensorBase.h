#ifndef UIUSENSORBASE_H
#define UIUSENSORBASE_H

#include "ValdI2CDevice.h"

#include <QMetaType>

namespace VALD_UIU {
// The accelerometer on the camera side, by what answers on the bus.
enum eSENSOR_TYPE { SENSOR_NONE = -1, SENSOR_NXP_MMA8652 = 1, SENSOR_MEMSIC_MC3635 = 2 };
constexpr int NXP_I2C_ADDRESS = 0x1D;
constexpr int MEMSIC_I2C_ADDRESS = 0x4C;
}

Q_DECLARE_METATYPE(VALD_UIU::eSENSOR_TYPE)

// A three-axis accelerometer of the tilt controller. An axis read returns one
// word: the low 16 bits hold the I2C error code (0 when the read succeeded),
// the high 16 bits the signed sample.
class UIUSensorBase : public ValdI2CDevice
{
public:
    UIUSensorBase(int bus, int address);
    virtual ~UIUSensorBase();

    virtual bool initDevice() = 0;
    virtual int getXSensor() = 0;
    virtual int getYSensor() = 0;
    virtual int getZSensor() = 0;

    static int sampleWord(int sample);
    static int errorWord(int code);
    // The error half as the signed code it came from, and the signed sample.
    static int errorOf(int word);
    static int sampleOf(int word);
};

#endif // UIUSENSORBASE_H
