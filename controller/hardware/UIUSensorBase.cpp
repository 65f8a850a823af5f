/*
 * Packs a sample or an error code into one word and unpacks it again.
 */
#include "UIUSensorBase.h"

#include <cstdint>

UIUSensorBase::UIUSensorBase(int bus, int address)
    : ValdI2CDevice(bus, address)
{
}

UIUSensorBase::~UIUSensorBase() = default;

int UIUSensorBase::sampleWord(int sample)
{
    // -2 becomes 0xFFFE0000, with a zero error half.
    return static_cast<int>(static_cast<uint32_t>(static_cast<uint16_t>(sample)) << 16);
}

int UIUSensorBase::errorWord(int code)
{
    return static_cast<int>(static_cast<uint16_t>(code));
}

int UIUSensorBase::errorOf(int word)
{
    // Error -19 is stored as 0x0000FFED and comes back as -19.
    return static_cast<int16_t>(static_cast<uint32_t>(word) & 0xffffu);
}

int UIUSensorBase::sampleOf(int word)
{
    return static_cast<int16_t>(static_cast<uint32_t>(word) >> 16);
}
