/*
 * Holds a copy of the board's registers as plain bytes and decodes them on demand. Callers fill it
 * with set() and read through the named offsets or the derived accessors; no decoded value is
 * cached, so each answer follows the bytes at once.
 */
#ifndef TWIREGISTERS_H
#define TWIREGISTERS_H

#include "DkTypes.h"

#include <QString>

#include <array>

// The register block of the imager-connector board, byte for byte as the
// board numbers its registers, with the meaning of each.
class TWIRegisters
{
public:
    static constexpr int SIZE = 42;
    // Register 0 holds this value ('*') while an imager is plugged in.
    static constexpr int IMAGER_DETECTED = 42;

    // Offsets are the board's own register numbers. Each HIGH offset must be directly followed by
    // its LOW one, because pair() and gSensor() read highOffset + 1.
    enum eOffsets {
        NUM_REGISTERS = 0,
        FW_VERSION = 1,
        STATUS = 2,
        ACCEL_FLAG = 3,
        NUM_SENSORS = 4,
        VIDEO_FORMAT = 5,
        MAX_LED = 6,
        MIN_LED = 7,
        HRES_HIGH = 8,
        HRES_LOW = 9,
        VRES_HIGH = 10,
        VRES_LOW = 11,
        COLOR_SPACE = 12,
        GSENSOR1_HIGH = 14,
        GSENSOR1_LOW = 15,
        GSENSOR2_HIGH = 16,
        GSENSOR2_LOW = 17,
        CURRENT_SENSOR = 27
    };

    enum eVideoFormat { LVDS = 0, NTSC = 1, PAL = 2, USB = 3, CCIR656 = 4 };

    // The array has no initialiser of its own; without clear() its bytes would be indeterminate.
    TWIRegisters() { clear(); }

    void clear() { mBytes.fill(0); }
    // std::array::at throws std::out_of_range for 42 and above, and for a negative offset too,
    // which the cast turns into a huge one.
    unsigned char at(int offset) const { return mBytes.at(static_cast<size_t>(offset)); }
    void set(int offset, unsigned char value) { mBytes.at(static_cast<size_t>(offset)) = value; }

    bool isImagerDetected() const { return at(NUM_REGISTERS) == IMAGER_DETECTED; }
    int format() const { return at(VIDEO_FORMAT); }
    static QString formatText(int format);
    int horizontalResolution() const { return pair(HRES_HIGH); }
    int verticalResolution() const { return pair(VRES_HIGH); }
    int gSensor1() const { return gSensor(GSENSOR1_HIGH); }
    int gSensor2() const { return gSensor(GSENSOR2_HIGH); }
    bool hasAccelerometer() const;

    DK_TYPES::tDBusImagerData getDBusImager() const;
    QString getRegisterString() const;

private:
    // High byte first and unsigned: 0x02, 0x80 gives 640.
    int pair(int highOffset) const { return (at(highOffset) << 8) | at(highOffset + 1); }
    int gSensor(int highOffset) const;

    std::array<unsigned char, SIZE> mBytes;
};

#endif // TWIREGISTERS_H
