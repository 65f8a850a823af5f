/*
 * Interprets the register block of the imager-connector board and presents it as a D-Bus structure
 * or as readable text. Both forms take their values through the same accessors, so the rules for
 * resolution, acceleration and accelerometer presence are the same in each. Nothing here talks to
 * the board: the results are as current as the bytes last stored with set().
 */
#include "TWIRegisters.h"

#include <QStringList>

QString TWIRegisters::formatText(int format)
{
    switch (format) {
    case LVDS: return QStringLiteral("LVDS");
    case NTSC: return QStringLiteral("NTSC");
    case PAL: return QStringLiteral("PAL");
    case USB: return QStringLiteral("USB");
    case CCIR656: return QStringLiteral("CCIR656");
    default: return QStringLiteral("UNKNOWN");
    }
}

// Firmware 5 sends the axis as one signed byte in the low register.
int TWIRegisters::gSensor(int highOffset) const
{
    // The low register follows the high one, hence the + 1. With firmware 5 a low byte of 0xF0
    // gives -16; otherwise the pair 0xFF, 0xF0 gives -16 through the cast to short.
    if (at(FW_VERSION) == 5)
        return static_cast<signed char>(at(highOffset + 1));
    return static_cast<short>(pair(highOffset));
}

bool TWIRegisters::hasAccelerometer() const
{
    // A board that does not set the flag still counts as having an accelerometer when either
    // sample is not 0. The answer can therefore change with the samples while the flag is not 1.
    return at(ACCEL_FLAG) == 1 || gSensor1() != 0 || gSensor2() != 0;
}

DK_TYPES::tDBusImagerData TWIRegisters::getDBusImager() const
{
    DK_TYPES::tDBusImagerData imager;
    // The same register is the plugged-in marker, so this is 42 while an imager is detected.
    imager.nReg = at(NUM_REGISTERS);
    imager.fw = at(FW_VERSION);
    imager.status = at(STATUS);
    imager.uiu = hasAccelerometer();
    imager.numCam = at(NUM_SENSORS);
    imager.currCam = at(CURRENT_SENSOR);
    imager.fmt = at(VIDEO_FORMAT);
    imager.minLED = at(MIN_LED);
    imager.maxLED = at(MAX_LED);
    imager.hres = horizontalResolution();
    imager.vres = verticalResolution();
    imager.color = at(COLOR_SPACE);
    return imager;
}

QString TWIRegisters::getRegisterString() const
{
    const auto line = [](const char *label, const QString &value) {
        return QStringLiteral("    %1 %2").arg(QLatin1String(label), value);
    };
    QStringList lines { QStringLiteral("cFast Connector Register Set:") };
    // The version is shown in hexadecimal: 10 appears as 0xA.
    lines << line("Number of Registers:", QString::number(at(NUM_REGISTERS)))
          << line("cFast Connector FW Version:", QStringLiteral("0x") + QString::number(at(FW_VERSION), 16).toUpper())
          << line("cFast Connector Status:", QString::number(at(STATUS)))
          << line("Imager has Accelerometer :", hasAccelerometer() ? QStringLiteral("TRUE") : QStringLiteral("FALSE"))
          << line("Number of CMOS Sensors:", QString::number(at(NUM_SENSORS)))
          << line("Imager Output Video Format:", formatText(format()))
          << line("Maximum LED Current Allowed:", QString::number(at(MAX_LED)))
          << line("Minimum LED Current Allowed:", QString::number(at(MIN_LED)))
          << line("Output Resolution:",
                  QStringLiteral("%1 x %2").arg(horizontalResolution()).arg(verticalResolution()))
          << line("Output Colorspace:", QString::number(at(COLOR_SPACE)))
          << line("Current CMOS Sensor Selected:", QString::number(at(CURRENT_SENSOR)));
    return lines.join(QLatin1Char('\n'));
}
