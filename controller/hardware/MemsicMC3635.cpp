/*
 * Configures a three-axis sensor through single-register writes and returns each axis as a packed
 * sample or error word. initDevice puts the chip in standby and resets it before configuring, and
 * selects the measuring mode last. Results of the writes are not checked one by one; the mode read
 * back at the end decides.
 */
#include "MemsicMC3635.h"

#include <QDebug>
#include <QThread>

MemsicMC3635::MemsicMC3635(int bus, int address)
    : UIUSensorBase(bus, address)
{
}

bool MemsicMC3635::initDevice()
{
    // Every step runs; the mode read at the end tells whether the chip measures.
    reset();
    QThread::msleep(10);
    setI2CFeature();
    init1();
    initDriveMotionRegisters();
    init23();
    setRange(MEMSIC::RESOLUTION_14BIT, MEMSIC::RANGE_2G);
    setMode(MEMSIC::MODE_CWAKE);
    const int mode = getMode();
    // A negative mode is a failed read and must be ruled out before masking, as its low bits could
    // match by chance.
    return mode >= 0 && (mode & 0x07) == MEMSIC::MODE_CWAKE;
}

void MemsicMC3635::reset()
{
    setMode(MEMSIC::MODE_STANDBY);
    writeByte(MEMSIC::RESET, 0x02);
}

void MemsicMC3635::setI2CFeature()
{
    writeByte(MEMSIC::FEATURE_1, 0x40);
}

void MemsicMC3635::init1()
{
    const int value = readByte(MEMSIC::INIT_1);
    // Only 0x40 triggers the write; 0x42 is written but 0x43 is expected back. Other values leave
    // the register as it is.
    if (value == 0x40) {
        writeByte(MEMSIC::INIT_1, 0x42);
        const int readBack = readByte(MEMSIC::INIT_1);
        if (readBack != 0x43)
            qWarning() << "sw startup not complete. readback = " << Qt::hex << readBack;
    } else if (value == 0x45) {
        qWarning() << "sensor init not complete. wait and try again";
    }
}

void MemsicMC3635::initDriveMotionRegisters()
{
    qDebug() << "init dmx";
    writeByte(MEMSIC::DMX, 0x01);
    qDebug() << "init dmy";
    writeByte(MEMSIC::DMY, 0x80);
    qDebug() << "init dmz";
    writeByte(MEMSIC::DMZ, 0x00);
}

void MemsicMC3635::init23()
{
    writeByte(MEMSIC::INIT_2, 0x00);
    writeByte(MEMSIC::INIT_3, 0x00);
}

void MemsicMC3635::setRange(int resolution, int range)
{
    // Range goes to bits 4 to 6 and resolution to bits 0 to 2: range 1 with resolution 3 would
    // give 0x13.
    writeByte(MEMSIC::RANGE_C, ((range * 16) & 0x70) | (resolution & 0x07));
}

void MemsicMC3635::setMode(int mode)
{
    writeByte(MEMSIC::MODE_C, mode & 0x07);
}

int MemsicMC3635::getMode()
{
    return readByte(MEMSIC::MODE_C);
}

int MemsicMC3635::getSensor(int lowRegister, int highRegister)
{
    const int low = readByte(lowRegister);
    const int high = readByte(highRegister);
    // When both reads fail, the low byte's error is the one reported.
    if (low < 0)
        return errorWord(low);
    if (high < 0)
        return errorWord(high);
    // The cast to short restores the sign: high 0xFF and low 0xFE give 65534, which becomes -2.
    return sampleWord(static_cast<short>(high * 256 + low));
}

int MemsicMC3635::getXSensor()
{
    return getSensor(MEMSIC::XOUT_LSB, MEMSIC::XOUT_MSB);
}

int MemsicMC3635::getYSensor()
{
    return getSensor(MEMSIC::YOUT_LSB, MEMSIC::YOUT_MSB);
}

int MemsicMC3635::getZSensor()
{
    return getSensor(MEMSIC::ZOUT_LSB, MEMSIC::ZOUT_MSB);
}
