/*
 * Declares the accelerometer driver that builds each axis sample from a pair of byte registers and
 * serves the tilt controller through the UIUSensorBase interface. Register addresses and the codes
 * for mode, resolution and range are kept in a namespace of their own. The controller calls
 * initDevice first and polls the axes only if it succeeded.
 */
#ifndef MEMSICMC3635_H
#define MEMSICMC3635_H

#include "UIUSensorBase.h"

namespace MEMSIC {
enum eREGISTERS {
    // The X pair lies above the Y pair, so the axes do not follow address order.
    XOUT_LSB = 0x04, XOUT_MSB = 0x05,
    YOUT_LSB = 0x02, YOUT_MSB = 0x03,
    ZOUT_LSB = 0x06, ZOUT_MSB = 0x07,
    FEATURE_1 = 0x0D, INIT_1 = 0x0F, MODE_C = 0x10, RANGE_C = 0x15, INIT_3 = 0x1A,
    DMX = 0x20, DMY = 0x21, DMZ = 0x22, RESET = 0x24, INIT_2 = 0x28
};
enum eACCELEROMETER_MODE { MODE_SLEEP = 0, MODE_STANDBY = 1, MODE_CWAKE = 2 };
enum eACCELEROMETER_RESOLUTION { RESOLUTION_14BIT = 4 };
enum eACCELEROMETER_RANGE { RANGE_2G = 0 };
}

// The MEMSIC accelerometer: each axis is a signed 16-bit sample of two
// registers, the low byte read first.
class MemsicMC3635 : public UIUSensorBase
{
public:
    MemsicMC3635(int bus, int address);

    bool initDevice() override;
    int getXSensor() override;
    int getYSensor() override;
    int getZSensor() override;

    void reset();
    void setI2CFeature();
    void init1();
    void initDriveMotionRegisters();
    void init23();
    void setRange(int resolution, int range);
    void setMode(int mode);
    int getMode();
    int getSensor(int lowRegister, int highRegister);
};

#endif // MEMSICMC3635_H
