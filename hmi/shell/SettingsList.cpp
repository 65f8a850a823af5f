#include "SettingsList.h"

#include "MorvTranslator.h"
#include "PersistenceTypes.h"

#include <QObject>

using namespace PERSISTENCE;

SettingsList::SettingsList()
    : mValues(SETTINGS_COUNT, 0)
{
}

void SettingsList::set(QVector<int> &values)
{
    // The shorter length wins: surplus values are ignored, and settings beyond the end of a short
    // vector keep what they had. With 9 values, indices 0 to 8 are overwritten while 9 and 10 stay
    // as they were.
    const int count = qMin(values.size(), SETTINGS_COUNT);
    for (int i = 0; i < count; ++i)
        mValues[i] = values.at(i);
}

bool SettingsList::getUIU() const { return isOn(eSETTING_SELF_LEVELING); }
bool SettingsList::getClampUIU() const { return isOn(eSETTING_CLAMP_SELF_LEVELING); }
bool SettingsList::getWifi() const { return isOn(eSETTING_WIFI); }
int SettingsList::getScreenBrightness() const { return mValues.at(eSETTING_SCREEN_BRIGHTNESS); }
int SettingsList::getUnits() const { return mValues.at(eSETTING_UNITS); }
int SettingsList::getLanguage() const { return mValues.at(eSETTING_LANGUAGE); }
bool SettingsList::getAutoOff() const { return isOn(eSETTING_AUTO_OFF); }
int SettingsList::getAutoOffValue() const { return mValues.at(eSETTING_AUTO_OFF_VALUE); }
bool SettingsList::getTimeStamp() const { return isOn(eSETTING_TIMESTAMP); }
bool SettingsList::getPinCaptureButton() const { return isOn(eSETTING_PIN_CAPTURE_BUTTON); }

QString SettingsList::getAutoOffString() const
{
    // The switch and the duration are separate settings, so a duration stays stored while auto-off
    // is disabled and must not be shown then. With the switch at 1 and the duration at 1 the text
    // is "15 Minutes".
    if (!getAutoOff())
        return QObject::tr("Off");
    return getAutoOffValue(mValues.at(eSETTING_AUTO_OFF_VALUE));
}

QString SettingsList::getBrightness(int level)
{
    // Full brightness has no case of its own: it shares the default with unknown levels, so an
    // unexpected value reads as 100%.
    switch (level) {
    case SETTINGS::eSCREEN_20: return QStringLiteral("20%");
    case SETTINGS::eSCREEN_40: return QStringLiteral("40%");
    case SETTINGS::eSCREEN_60: return QStringLiteral("60%");
    case SETTINGS::eSCREEN_80: return QStringLiteral("80%");
    default: return QStringLiteral("100%");
    }
}

QString SettingsList::getUnit(int units)
{
    // Anything but metric and imperial reads as counts, including values outside the enum.
    switch (units) {
    case MORV_TYPES::eUNITS_METRIC: return QObject::tr("metric");
    case MORV_TYPES::eUNITS_IMPERIAL: return QObject::tr("imperial");
    default: return QStringLiteral("counts");
    }
}

QString SettingsList::getUnitShort(int units)
{
    switch (units) {
    case MORV_TYPES::eUNITS_METRIC: return QObject::tr("m");
    case MORV_TYPES::eUNITS_IMPERIAL: return QObject::tr("ft");
    default: return QStringLiteral("counts");
    }
}

QString SettingsList::getLanguage(int language)
{
    // The name comes from the translator, so the list of languages is not repeated here.
    return MorvTranslator::nativeName(language);
}

QString SettingsList::getAutoOffValue(int value)
{
    // Takes a position in the list of durations, not minutes: 0 is 5 minutes, 1 is 15, and
    // everything else is 30.
    switch (value) {
    case 0: return QObject::tr("5 Minutes");
    case 1: return QObject::tr("15 Minutes");
    default: return QObject::tr("30 Minutes");
    }
}

QString SettingsList::getLightIntensity(int level)
{
    // Levels 0 to 3 print as they are and any other value counts as 4, so 2 gives "2/4" while both
    // 4 and -1 give "4/4".
    return QStringLiteral("%1/4").arg(level >= 0 && level <= 3 ? level : 4);
}

QString SettingsList::getZoom(int step, bool tenthSteps)
{
    // The same step means a different zoom in each mode, so the caller has to pass the mode the
    // step was chosen in: step 3 is "1.3x" in tenths but "2.5x" in halves.
    if (tenthSteps) {
        // Eleven positions run from 1.0x to 2.0x; a step outside 0 to 9 takes the last one.
        const int tenths = step >= 0 && step <= 9 ? step : 10;
        return QStringLiteral("%1x").arg(1.0 + tenths / 10.0, 0, 'f', 1);
    }
    // Five positions run from 1.0x to 3.0x; a step outside 0 to 3 takes the last one. One fixed
    // decimal keeps whole values in the same form, as in "2.0x".
    const int halves = step >= 0 && step <= 3 ? step : 4;
    return QStringLiteral("%1x").arg(1.0 + halves / 2.0, 0, 'f', 1);
}

QString SettingsList::getVolume(int step)
{
    switch (step) {
    case 0: return QStringLiteral("0%");
    case 1: return QStringLiteral("50%");
    case 2: return QStringLiteral("100%");
    default: return QStringLiteral("???");
    }
}

QString SettingsList::getSonakFrequency(int frequency)
{
    // The number is handed to tr() for %n, so all the Hz entries share one source text. The second
    // argument tells them apart for translators and is part of the lookup key: editing it detaches
    // the existing translation.
    switch (frequency) {
    case SONAK::eSONAK_50HZ: return QObject::tr("%n Hz", "SONAK frequency slider value of 50Hz", 50);
    case SONAK::eSONAK_60HZ: return QObject::tr("%n Hz", "SONAK frequency slider value of 60Hz", 60);
    case SONAK::eSONAK_512HZ: return QObject::tr("%n Hz", "SONAK frequency slider value of 512Hz", 512);
    case SONAK::eSONAK_640HZ: return QObject::tr("%n Hz", "SONAK frequency slider value of 640Hz", 640);
    case SONAK::eSONAK_33KHZ_ACTIVE:
        return QObject::tr("%n kHz Active", "SONAK frequency slider value of 33KHz active", 33);
    case SONAK::eSONAK_33KHZ_PASSIVE:
        return QObject::tr("%n kHz Passive", "SONAK frequency slider value of 33KHz passive", 33);
    default: return QStringLiteral("???");
    }
}

QString SettingsList::getReelFrequencyOptionString(SETTINGS::eREEL_FREQUENCY_LIST option)
{
    // The first entry names a power switch rather than a frequency, so this list is worded
    // separately from the values below.
    switch (option) {
    case SETTINGS::eREEL_SONDE_POWER:
        return QObject::tr("Sonde Power", "Slider to enable or disable selected sonde frequency");
    case SETTINGS::eREEL_LIST_512HZ: return QObject::tr("%n Hz", "Reel frequency slider value of 512Hz", 512);
    case SETTINGS::eREEL_LIST_640HZ: return QObject::tr("%n Hz", "Reel frequency slider value of 640Hz", 640);
    case SETTINGS::eREEL_LIST_33KHZ: return QObject::tr("%n kHz", "Reel frequency slider value of 33kHz", 33);
    default: return QStringLiteral("???");
    }
}

QString SettingsList::getReelFrequencyValueString(SETTINGS::eREEL_FREQUENCY_VALUES value)
{
    // One integer carries both the frequency and whether it is on, so each frequency has its own
    // off value. The three "Off" texts differ in their disambiguation and can therefore be
    // translated separately.
    switch (value) {
    case SETTINGS::eREEL_512HZ_OFF:
        return QObject::tr("Off", "Slider to enable or disable selected sonde frequency");
    case SETTINGS::eREEL_512HZ_ON: return QObject::tr("%n Hz", "Reel frequency slider value of 512Hz", 512);
    case SETTINGS::eREEL_640HZ_OFF: return QObject::tr("Off", "Reel frequency slider value of 640Hz");
    case SETTINGS::eREEL_640HZ_ON: return QObject::tr("%n Hz", "Reel frequency slider value of 640Hz", 640);
    case SETTINGS::eREEL_33KHZ_OFF: return QObject::tr("Off", "Reel frequency slider value of 33kHz");
    case SETTINGS::eREEL_33KHZ_ON: return QObject::tr("%n kHz", "Reel frequency slider value of 33kHz", 33);
    default: return QStringLiteral("???");
    }
}
