#ifndef SIMACCELEROMETER_H
#define SIMACCELEROMETER_H

// Drives a simulated accelerometer on a SimI2CBus bus: writes the axis
// registers that a camera held at a given roll and pitch would show, for
// either chip the camera side can carry. Both chips are mounted so that the
// Z axis reads negative and, on the MEMSIC chip, the Y axis too.
class SimAccelerometer
{
public:
    enum eCHIP { NXP_MMA8652 = 0x1D, MEMSIC_MC3635 = 0x4C };
    // Counts of one g: 8-bit samples on the NXP chip, 14-bit on the MEMSIC chip.
    static constexpr int NXP_ONE_G = 64;
    static constexpr int MEMSIC_ONE_G = 4096;

    // Lays out the device folder with its identification register.
    static bool create(int bus, eCHIP chip);
    // Roll 0..359 about the camera's axis, pitch -90..90 (negative: up).
    static bool setTilt(int bus, eCHIP chip, double rollDeg, double pitchDeg);
    // Raw axis samples as the chip would report them.
    static bool setAxes(int bus, eCHIP chip, int x, int y, int z);
};

#endif // SIMACCELEROMETER_H
