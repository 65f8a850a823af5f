/*
 * Backs the stored settings with one vector that has its full length from construction on, so
 * getters can be called before the first set() and then yield 0 or false. The static functions
 * work without an object.
 */
#ifndef SETTINGSLIST_H
#define SETTINGSLIST_H

#include "MorvTypes.h"

#include <QString>
#include <QVector>

// A read-only snapshot of the eleven stored settings, with typed getters,
// and the texts that menu rows, sliders and the status bar show for values.
class SettingsList
{
public:
    // Sizes the vector and caps the copy in set(). It must stay greater than every eSETTING_
    // index, since QVector::at() does not grow the vector.
    static constexpr int SETTINGS_COUNT = 11;

    SettingsList();

    void set(QVector<int> &values);

    bool getUIU() const;
    bool getClampUIU() const;
    bool getWifi() const;
    int getScreenBrightness() const;
    int getUnits() const;
    int getLanguage() const;
    bool getAutoOff() const;
    int getAutoOffValue() const;
    bool getTimeStamp() const;
    bool getPinCaptureButton() const;
    // Not backed by a stored value: the answer stays false whatever set() received.
    bool getSonde() const { return false; }

    QString getAutoOffString() const;

    static QString getBrightness(int level);
    static QString getUnit(int units);
    static QString getUnitShort(int units);
    static QString getLanguage(int language);
    static QString getAutoOffValue(int value);
    static QString getLightIntensity(int level);
    static QString getZoom(int step, bool tenthSteps);
    static QString getVolume(int step);
    static QString getSonakFrequency(int frequency);
    static QString getReelFrequencyOptionString(SETTINGS::eREEL_FREQUENCY_LIST option);
    static QString getReelFrequencyValueString(SETTINGS::eREEL_FREQUENCY_VALUES value);

private:
    // Just the value 1 counts as on; 2 or -1 reads as off.
    bool isOn(int index) const { return mValues.at(index) == 1; }

    QVector<int> mValues;
};

#endif // SETTINGSLIST_H
