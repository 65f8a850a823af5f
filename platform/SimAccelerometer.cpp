/*
 * Converts a roll and pitch into gravity counts on three axes and writes them as register bytes of
 * a simulated device. create() comes first, since a simulated write to a device without a folder
 * fails; setTilt() does the geometry and leaves the register layout to setAxes().
 */
#include "SimAccelerometer.h"
#include "SimI2CBus.h"

#include <QDir>

#include <cmath>

namespace {

constexpr double PI = 3.14159265358979323846;

bool writeAll(int bus, int address, const int (&regs)[][2], int count)
{
    bool ok = true;
    // The write stands before "&& ok" so that the remaining registers are still written after a
    // failure.
    for (int i = 0; i < count; ++i)
        ok = SimI2CBus::writeByte(bus, address, regs[i][0], regs[i][1]) == 0 && ok;
    return ok;
}

}

bool SimAccelerometer::create(int bus, eCHIP chip)
{
    // mkpath() also makes the bus folder, without which the write below would go to a real bus
    // node.
    if (!QDir().mkpath(SimI2CBus::devicePath(bus, chip)))
        return false;
    if (chip == NXP_MMA8652)
        return SimI2CBus::writeByte(bus, chip, 0x0D, 0x4A) == 0;
    return true;
}

bool SimAccelerometer::setAxes(int bus, eCHIP chip, int x, int y, int z)
{
    if (chip == NXP_MMA8652) {
        const int regs[][2] = { { 0x01, x & 0xff }, { 0x03, y & 0xff }, { 0x05, z & 0xff } };
        return writeAll(bus, chip, regs, 3);
    }
    // Low and high byte of a two's complement sample: -4096 becomes 0x00 and 0xF0.
    const int regs[][2] = { { 0x04, x & 0xff }, { 0x05, (x >> 8) & 0xff }, { 0x02, y & 0xff },
                            { 0x03, (y >> 8) & 0xff }, { 0x06, z & 0xff }, { 0x07, (z >> 8) & 0xff } };
    return writeAll(bus, chip, regs, 6);
}

bool SimAccelerometer::setTilt(int bus, eCHIP chip, double rollDeg, double pitchDeg)
{
    const double g = chip == NXP_MMA8652 ? NXP_ONE_G : MEMSIC_ONE_G;
    const double roll = rollDeg * PI / 180.0;
    const double pitch = pitchDeg * PI / 180.0;
    // Gravity in the camera's frame, then the chip's mounting signs.
    const int x = static_cast<int>(std::lround(-g * std::sin(pitch)));
    const int y = static_cast<int>(std::lround(g * std::cos(pitch) * std::sin(roll)));
    // Level on the NXP chip gives 0, 0, 64, passed on as z = -64.
    const int z = static_cast<int>(std::lround(g * std::cos(pitch) * std::cos(roll)));
    return setAxes(bus, chip, x, chip == MEMSIC_MC3635 ? -y : y, -z);
}
