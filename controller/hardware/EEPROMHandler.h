#ifndef EEPROMHANDLER_H
#define EEPROMHANDLER_H

#include "ValdI2CDevice.h"

#include <QByteArray>
#include <QString>

// A short byte string (a network name) kept in an I2C EEPROM from address 0
// on, one byte per address, with no length or terminator; it is written only
// when it differs from what is stored.
class EEPROMHandler : public ValdI2CDevice
{
public:
    static constexpr int DEFAULT_BUS = 3;
    static constexpr int ADDRESS = 0x50;
    static constexpr int WRITE_CYCLE_MSEC = 10;

    EEPROMHandler();
    explicit EEPROMHandler(int bus);

    // The bytes at from .. to - 1; shorter when a read fails on the way.
    QByteArray readEEPROM(int from, int to);
    void writeEEPROM(const QByteArray &data);
    void updateEEPROM(const QByteArray &data);
    void updateEEPROM(const QString &text);
};

#endif // EEPROMHANDLER_H
