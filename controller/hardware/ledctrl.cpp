/*
 * Drives channel 0 of a sysfs PWM chip from a table that gives each LED level a percentage.
 * setMaxLedSteps() fixes the number of levels, clearStepVector() sizes the table to it, and
 * configurePWM() fills the table and sets up the channel; they are needed in that order, because
 * setLEDStep() ignores an index outside the table. setLevel() then looks up the percentage and
 * setIntensity() turns it into a duty time of the stored period.
 */
#include "ledctrl.h"
#include "SysEnv.h"

#include <QDebug>
#include <QFile>

#include <cmath>

namespace {

// Sysfs attributes take the bare value: no line end. Only the opening can
// fail here; what the kernel makes of the value is not reported back.
bool writeAttribute(const QString &path, const QByteArray &value)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    f.write(value);
    f.close();
    return true;
}

}

ledctrl::ledctrl(QObject *parent)
    : QObject(parent)
{
}

QString ledctrl::chipPath(int chip, const QString &file)
{
    return SysEnv::path(QStringLiteral("/sys/class/pwm/pwmchip%1/%2").arg(chip).arg(file));
}

void ledctrl::setMaxLedSteps(int maxStep)
{
    // Level 0 counts too, so a maxStep of 10 gives 11 levels, 0 to 10. The count is cut to a byte:
    // maxStep may be at most 254, as 255 would wrap to 0 levels.
    mNumLevels = static_cast<unsigned char>(maxStep + 1);
    if (mCurrentLevel >= mNumLevels) {
        qWarning() << "Max led steps reached! Setting led level to current max step";
        setLevel(mNumLevels - 1);
    }
}

void ledctrl::clearStepVector()
{
    mSteps = QVector<int>(mNumLevels, 0);
}

void ledctrl::setLEDStep(int percent, unsigned index)
{
    // Both limits are needed: setMaxLedSteps() changes the count without resizing the table, so
    // the two can differ until clearStepVector() runs.
    if (index >= mNumLevels || index >= static_cast<unsigned>(mSteps.size()))
        return;
    mSteps[static_cast<int>(index)] = percent;
}

int ledctrl::getLEDPWM(unsigned index) const
{
    if (index >= mNumLevels || index >= static_cast<unsigned>(mSteps.size()))
        return 0;
    return mSteps.at(static_cast<int>(index));
}

void ledctrl::setLEDCurrentSteps(int maxPercent, int minPercent)
{
    const int levels = mNumLevels;
    if (levels == 0)
        return;
    if (minPercent < MIN_LIT_PERCENT)
        minPercent = MIN_LIT_PERCENT;
    setLEDStep(0, 0);
    // With a single lit level there is no interval to spread; it gets the maximum.
    const double slope = levels > 2 ? double(maxPercent - minPercent) / (levels - 2) : 0.0;
    // The line is laid so that level 1 gets the minimum and the top level the maximum. With 11
    // levels, a minimum of 10 and a maximum of 100, the slope is 90 / 9 = 10 and the offset 0:
    // level 5 gets 50, and level 10 reaches 100, which becomes TOP_PERCENT.
    const double offset = levels > 2 ? minPercent - slope : double(maxPercent);
    for (int i = 1; i < levels; ++i) {
        int value = static_cast<int>(std::fma(slope, double(i), offset));
        if (value >= 100)
            value = TOP_PERCENT;
        qDebug() << "setting step " << i << "with " << value;
        setLEDStep(value, static_cast<unsigned>(i));
    }
}

int ledctrl::configurePWM(int chip, int periodNs, int dutyNs)
{
    mChip = chip;
    setLEDCurrentSteps(mMaxLEDCurrent, 0);
    // Duty before period, and the polarity last, all while the channel is off.
    int rc = exportPWM(chip);
    rc |= enablePWM(chip, 0);
    rc |= setDutyCycle(chip, dutyNs);
    rc |= setPeriod(chip, periodNs);
    // The kernel refuses a polarity change while the channel is enabled. An empty mPolarity leaves
    // the present one in place.
    if (!mPolarity.isEmpty())
        rc |= exportPolarity(chip, mPolarity);
    return rc;
}

int ledctrl::exportPWM(int chip)
{
    if (writeAttribute(chipPath(chip, QStringLiteral("export")), "0"))
        return 0;
    qCritical() << "[ERROR] - exporting PWM " << chip;
    return -1;
}

int ledctrl::enablePWM(int chip, int on)
{
    if (writeAttribute(chipPath(chip, QStringLiteral("pwm0/enable")), QByteArray::number(on)))
        return 0;
    qCritical() << "[ERROR] - enabling/disabling PWM " << chip;
    return -1;
}

int ledctrl::setDutyCycle(int chip, int dutyNs)
{
    if (writeAttribute(chipPath(chip, QStringLiteral("pwm0/duty_cycle")), QByteArray::number(dutyNs)))
        return 0;
    qDebug() << "[ERROR] - setting PWM duty cycle " << chip;
    return -1;
}

int ledctrl::setPeriod(int chip, int periodNs)
{
    // Stored even if the write fails; setIntensity() computes its duty times from it.
    mPeriodNs = periodNs;
    if (writeAttribute(chipPath(chip, QStringLiteral("pwm0/period")), QByteArray::number(periodNs)))
        return 0;
    qCritical() << "[ERROR] - setting PWM period " << chip;
    return -1;
}

int ledctrl::exportPolarity(int chip, const QString &polarity)
{
    if (writeAttribute(chipPath(chip, QStringLiteral("pwm0/polarity")), polarity.toUtf8()))
        return 0;
    qDebug() << "[ERROR] - setting PWM polarity " << chip << "did you disable it first?";
    return -1;
}

int ledctrl::setIntensity(int chip, int percent)
{
    if (percent <= 0)
        return enablePWM(chip, 0);
    int rc = enablePWM(chip, 1);
    // Dividing by 100.0 keeps the fraction that integer division would lose: 25 percent of a 40000
    // ns period gives 10000 ns.
    rc |= setDutyCycle(chip, static_cast<int>(percent / 100.0 * mPeriodNs));
    return rc;
}

int ledctrl::setLevel(int level)
{
    if (!isLevel(level)) {
        qDebug("led=%d out of range", level);
        // Sends the unchanged level so that listeners can return to it. incrementLED() and
        // decrementLED() rely on this check at both ends of the range, and 0 is returned there as
        // for a success.
        emit updateLedLevel(mCurrentLevel);
        return 0;
    }
    mCurrentLevel = level;
    const int rc = setIntensity(mChip, getLEDPWM(static_cast<unsigned>(level)));
    emit updateLedLevel(level);
    return rc;
}

int ledctrl::incrementLED()
{
    return setLevel(mCurrentLevel + 1);
}

int ledctrl::decrementLED()
{
    return setLevel(mCurrentLevel - 1);
}
