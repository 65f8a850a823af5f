/*
 * Simulates hardware through text files: setters write a register, fault or key state with
 * writeText, registerValue reads a register back, and heal deletes a fault file. The boolean
 * results let a test stop at a failed setup step.
 */
#ifndef SIMBOARD_H
#define SIMBOARD_H

#include "SimI2CBus.h"
#include "SysEnv.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

// Drives the simulated button board, charger and keys of a TestSim root, as
// laid out by the simulated unit's calibration file.
namespace SimBoard {

constexpr int BTN_BUS = 1;
constexpr int BTN_ADDR = 42;
constexpr int CHG_BUS = 2;
constexpr int CHG_ADDR = 107;
constexpr int FIRST_KEY_GPIO = 132;

inline bool writeText(const QString &path, const QByteArray &text)
{
    // A failed mkpath shows up as a failed open. QSaveFile replaces the target only on commit, so
    // a reader finds the old or the new text, not half of it.
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size() && f.commit();
}

inline bool setRegister(int bus, int addr, int reg, int value)
{
    return writeText(SimI2CBus::registerPath(bus, addr, reg), QByteArray::number(value));
}

inline int registerValue(int bus, int addr, int reg)
{
    // -1 means the file can't be opened; text that isn't one number, such as "6 5", gives 0.
    QFile f(SimI2CBus::registerPath(bus, addr, reg));
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toInt() : -1;
}

inline bool setPair(int highReg, int lowReg, int value)
{
    // 700 is stored as 2 in highReg and 188 in lowReg, since 2 * 256 + 188 = 700.
    return setRegister(BTN_BUS, BTN_ADDR, highReg, value >> 8) && setRegister(BTN_BUS, BTN_ADDR, lowReg, value & 0xff);
}

inline bool setExtBattery(int adc) { return setPair(4, 5, adc); }
inline bool setIntBattery(int adc) { return setPair(6, 7, adc); }
inline bool setBattTemp(int adc) { return setPair(8, 9, adc); }

// The next count accesses to the device fail (0: every access, until healed).
inline bool failAccesses(int bus, int addr, int count)
{
    const QString path = QDir(SimI2CBus::devicePath(bus, addr)).filePath(QStringLiteral("error"));
    return writeText(path, count > 0 ? "-5 " + QByteArray::number(count) : QByteArray("-5"));
}

inline bool heal(int bus, int addr)
{
    QFile::remove(QDir(SimI2CBus::devicePath(bus, addr)).filePath(QStringLiteral("error")));
    return true;
}

inline bool setKey(int index, bool pressed)
{
    // Keys are active low: pressing index 0 writes "0" to gpio132.
    return writeText(SysEnv::path(QStringLiteral("/sys/class/gpio/gpio%1/value").arg(FIRST_KEY_GPIO + index)),
                     pressed ? "0" : "1");
}

}

#endif // SIMBOARD_H
