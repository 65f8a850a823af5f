/*
 * Operates one GPIO line through the text files of its sysfs folder, opening the file anew for
 * each access. The constructor derives the number from the pin name and then sets the line up; a
 * failure is logged, not thrown. In a simulation the same code also creates the folder and files
 * that a kernel would provide.
 */
#include "ValdGPIO.h"
#include "SysEnv.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

// Opening for writing creates a missing file, which is how a simulated line gets its attributes.
bool writeAttr(const QString &path, const QByteArray &text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.write(text);
    return true;
}

// The texts stand in the order of the eGPIO_EDGE values; a value out of range gives "none".
const char *edgeText(VALD_GPIO::eGPIO_EDGE edge)
{
    static const char *const texts[] = { "both", "falling", "rising", "none" };
    return edge >= 0 && edge <= 3 ? texts[edge] : "none";
}

}

ValdGPIO::ValdGPIO(const QString &name, VALD_GPIO::eGPIO_DIRECTION direction, VALD_GPIO::eGPIO_EDGE edge,
                   bool activeLow, int value)
    : mName(name)
    , mNumber(numberOf(name))
{
    // A name that gave -1 skips setup(), so no line with a negative number is exported.
    if (mNumber < 0 || !setup(direction, edge, activeLow, value))
        qWarning() << "[ERROR] - gpio setup failed" << name << mNumber;
}

int ValdGPIO::numberOf(const QString &name)
{
    static const QRegularExpression shape(QStringLiteral("^GPIO(\\d+)_([A-D])(\\d)$"));
    const QRegularExpressionMatch m = shape.match(name);
    if (!m.hasMatch())
        return -1;
    return m.captured(1).toInt() * 32 + (m.captured(2).at(0).unicode() - 'A') * 8 + m.captured(3).toInt();
}

QString ValdGPIO::linePath(int number)
{
    return SysEnv::path(QStringLiteral("/sys/class/gpio/gpio%1").arg(number));
}

bool ValdGPIO::setup(VALD_GPIO::eGPIO_DIRECTION direction, VALD_GPIO::eGPIO_EDGE edge, bool activeLow, int value)
{
    const QString dir = linePath(mNumber);
    // A line already present is not exported again, which the kernel would refuse.
    if (!QDir(dir).exists()) {
        writeAttr(SysEnv::path(QStringLiteral("/sys/class/gpio/export")), QByteArray::number(mNumber));
        // No kernel exports lines in a simulation: lay the line out ourselves.
        if (SysEnv::isSimulated())
            QDir().mkpath(dir);
    }
    const QDir line(dir);
    // Direction goes first because sysfs refuses a value on an input, and active_low precedes the
    // value because it decides how the value is understood. Failures of edge and active_low do not
    // affect the result.
    bool ok = writeAttr(line.filePath(QStringLiteral("direction")), direction == VALD_GPIO::OUTPUT ? "out" : "in");
    writeAttr(line.filePath(QStringLiteral("edge")), edgeText(edge));
    writeAttr(line.filePath(QStringLiteral("active_low")), activeLow ? "1" : "0");
    // An output is driven to its start value. A simulated input gets one only when no value file
    // exists, so a level placed there beforehand survives.
    if (direction == VALD_GPIO::OUTPUT)
        ok = write(value) == 0 && ok;
    else if (SysEnv::isSimulated() && !QFile::exists(line.filePath(QStringLiteral("value"))))
        writeAttr(line.filePath(QStringLiteral("value")), QByteArray::number(value ? 1 : 0));
    return ok;
}

int ValdGPIO::read()
{
    QFile f(QDir(linePath(mNumber)).filePath(QStringLiteral("value")));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return f.readAll().trimmed().toInt() ? 1 : 0;
}

int ValdGPIO::write(int level)
{
    return writeAttr(QDir(linePath(mNumber)).filePath(QStringLiteral("value")), level ? "1" : "0") ? 0 : -1;
}
