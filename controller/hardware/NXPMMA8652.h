#ifndef NXPMMA8652_H
#define NXPMMA8652_H

#include "UIUSensorBase.h"

namespace NXP_MMA8652 {
enum eREGISTERS { OUT_X_MSB = 0x01, OUT_Y_MSB = 0x03, OUT_Z_MSB = 0x05, WHO_AM_I = 0x0D, CTRL_REG1 = 0x2A };
constexpr int DEVICE_ID = 0x4A;
}

// The NXP accelerometer: the most significant byte of each axis, read as a
// signed 8-bit sample. An X read fetches all three axes; the Y and Z of that
// burst are each handed out once.
class NXPMMA8652 : public UIUSensorBase
{
public:
    NXPMMA8652(int bus, int address);

    bool initDevice() override;
    int getXSensor() override;
    int getYSensor() override;
    int getZSensor() override;

    bool isMMA8652Device();
    int get8BitSensor(int reg);
    static int twosComplimentToDecimal(short value);

private:
    void readAllAxes();

    bool mXFresh = false;
    bool mYFresh = false;
    bool mZFresh = false;
    int mX = 0;
    int mY = 0;
    int mZ = 0;
};

#endif // NXPMMA8652_H
