/*
 * Decides from one ADC reading which battery is present and hands the reading to the matching
 * percentage calculation. setCalData has to run first: it fills the pack tables and derives the
 * boundaries that readBatteryPercentage compares against.
 */
#include "atmelController.h"
#include "CalibrationHandler.h"

#include <QDebug>

namespace {

// Calibrated arrays run from 100 % down to 0 %.
void fillTable(MORV_ATMEL_CTRL::tMetaboBattery &table, const QVector<int> &values)
{
    // The order must match the calibration arrays, whose first entry is the full pack.
    static const MORV_ATMEL_CTRL::eMetaboThresholds steps[] = {
        MORV_ATMEL_CTRL::PCT_100, MORV_ATMEL_CTRL::PCT_75, MORV_ATMEL_CTRL::PCT_50,
        MORV_ATMEL_CTRL::PCT_25, MORV_ATMEL_CTRL::PCT_10, MORV_ATMEL_CTRL::PCT_0,
    };
    table.adc.clear();
    for (int i = 0; i < 6; ++i)
        table.adc.insert(steps[i], values.at(i));
}

}

atmelController::atmelController(QObject *parent)
    : morvAtmelController(parent)
{
}

bool atmelController::setCalData(CalibrationHandler *cal)
{
    QVector<int> values18V;
    QVector<int> values12V;
    int threshold = -1;
    const bool ok18V = cal->getArrayOfValues(JSON_KEYS::MORV_METABO18V, values18V, -1);
    const bool ok12V = cal->getArrayOfValues(JSON_KEYS::MORV_METABO12V, values12V, -1);
    cal->getInternalBattThreshold(threshold);
    if (threshold == -1) {
        qWarning("invalid threshold ADC %d. setting default to 100 to be safe", threshold);
        threshold = 100;
    }
    // Checked before anything is stored, so bad arrays leave the old tables and threshold in
    // place.
    if (!ok18V || !ok12V || values18V.size() != 6 || values12V.size() != 6) {
        qCritical("couldn't get the cal data");
        return false;
    }
    fillTable(*m18VTable, values18V);
    fillTable(*m12VTable, values12V);
    mInternalThreshold = threshold;

    const bool result = atmelControllerBase::setCalData(cal);

    const int full12V = m12VTable->adc.value(MORV_ATMEL_CTRL::PCT_100);
    const int empty18V = m18VTable->adc.value(MORV_ATMEL_CTRL::PCT_0);
    const int empty12V = m12VTable->adc.value(MORV_ATMEL_CTRL::PCT_0);
    // Each boundary lies midway between two ranges. With a full 12 V pack at 600 and an empty 18 V
    // pack at 700 it is 650; with a threshold of 100 and an empty 12 V pack at 400 the lower one
    // is 250.
    m18VBoundary = full12V + (empty18V - full12V) / 2;
    m12VBoundary = threshold + (empty12V - threshold) / 2;
    return result;
}

int atmelController::readBatteryPercentage()
{
    // A failed temperature read skips only the temperature check; a failed
    // battery read skips the cycle: the last reported values stand.
    int temperature = -1;
    if (filterTemperature(temperature) && temperature != -1)
        processBatteryTempADC(temperature);

    const int adc = readExtBatteryADC();
    if (adc < 0)
        return -1;
    setBatteryADC(adc);

    int result = -1;
    // Not returned at once: the pack ranges below are still tested and take precedence.
    if (adc <= mInternalThreshold)
        result = processIntBatteryPercentage(static_cast<unsigned int>(adc));
    if (adc >= m18VBoundary)
        return processExtBatteryPercentage(*m18VTable, adc);
    if (adc >= m12VBoundary && adc <= m18VTable->adc.value(MORV_ATMEL_CTRL::PCT_0))
        return processExtBatteryPercentage(*m12VTable, adc);
    // A reading between the internal threshold and the 12 V boundary, say 180 with 100 and 250,
    // belongs to no battery and gives -1, which the poll cycle does not report.
    return result;
}
