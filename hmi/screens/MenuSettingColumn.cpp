/*
 * Builds the pages of a slide-in settings menu and keeps their rows up to date. Loading a page
 * empties the column with clearColumn, then creates rows through the add methods, which collect
 * toggle, entry and radio rows in mRows and sliders in mSliders. Later calls reach a row by its
 * index in mRows, not by the button id it was given. Values come from the loader's arguments or
 * from the settings and accessory mode behind mpMain, with defaults when there is no main object.
 * The time and date pages use a number wheel on the pickers object instead of rows.
 */
#include "MenuSettingColumn.h"

#include "ClockNumberWheel.h"
#include "DateNumberWheel.h"
#include "HMIMain.h"
#include "MenuRowSetting.h"
#include "MenuRowSlider.h"
#include "PersistenceHandler.h"
#include "QmlGenericObject.h"
#include "SettingsList.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>

using bluetoothDevices::bluetoothDeviceList;

namespace {

// Languages are numbered 0 to 25 here, and loadLanguages passes each number to
// SettingsList::getLanguage, so this count has to match the names available there.
const int LANGUAGE_COUNT = 26;
// Applied to lap distances in imperial units: 10 m become 32.808 and are shown as 32.81.
const double METRES_TO_FEET = 3.2808;

}

MenuSettingColumn::MenuSettingColumn(QmlGenericObject *column, QmlGenericObject *pickers, HMIMain *main)
    : mpMain(main)
    , mpColumn(column)
    , mpPickers(pickers)
{
}

MenuSettingColumn::~MenuSettingColumn()
{
    // Rows, sliders and wheels belong to this object; the column, the pickers and the main object
    // do not and are left alone. A wheel that was never built is nullptr, which delete accepts.
    qDeleteAll(mRows);
    qDeleteAll(mSliders);
    delete mClockWheel;
    delete mDateWheel;
}

// The position in mRows is the index that getRow, isActivated and the other index-based row
// methods expect. Sliders do not pass through here and so do not shift it: on the device page row
// 0 is Emission Frequency, although three sliders are added before it.
void MenuSettingColumn::appendRow(MenuRowSetting *row)
{
    mRows.append(row);
}

void MenuSettingColumn::addToggleRow(int id, QString title, QString iconFile, bool activated, bool isLast,
                                     bool enabled)
{
    auto *row = new MenuRowSetting(id, mpColumn, isLast);
    row->setToggleData(title, iconFile, activated, enabled);
    appendRow(row);
}

void MenuSettingColumn::addEntryRow(int id, QString title, QString value, QString iconFile, bool isLast,
                                    bool enabled)
{
    auto *row = new MenuRowSetting(id, mpColumn, isLast);
    row->setEntryData(title, value, iconFile, true);
    row->setEnabled(enabled);
    appendRow(row);
}

void MenuSettingColumn::addRadioRow(int id, QString title, bool activated, bool isLast)
{
    auto *row = new MenuRowSetting(id, mpColumn, isLast);
    row->setRadioData(title, activated, true);
    appendRow(row);
}

void MenuSettingColumn::addDmgCatRow(int id, QString text, MENU_COLUMN::eDMG_CAT_ROW_TYPE kind, bool isLast)
{
    auto *row = new MenuRowSetting(id, mpColumn, isLast);
    row->setDmgCatData(text, kind == MENU_COLUMN::eDMG_CAT_PLUS, true);
    appendRow(row);
}

void MenuSettingColumn::addBluetoothDevice(int id, QString name, MENU_COLUMN::eBLT_CON_STAT_TYPE state, bool isLast)
{
    // The row has its own enum for the state, so the value is translated by name rather than cast.
    // A state other than paired or connected stays disconnected.
    MENU_ROW::eBLT_CON_STAT_TYPE rowState = MENU_ROW::eBLT_DISCONNECTED;
    if (state == MENU_COLUMN::eBLT_PAIRED)
        rowState = MENU_ROW::eBLT_PAIRED;
    else if (state == MENU_COLUMN::eBLT_CONNECTED)
        rowState = MENU_ROW::eBLT_CONNECTED;
    auto *row = new MenuRowSetting(id, mpColumn, isLast);
    row->setBltConnData(name, rowState, true);
    appendRow(row);
}

// Wi-Fi entries reuse the Bluetooth row but need only two of its three states; paired does not
// occur.
void MenuSettingColumn::addWifiDevice(int id, QString name, bool connected, bool isLast)
{
    addBluetoothDevice(id, name, connected ? MENU_COLUMN::eBLT_CONNECTED : MENU_COLUMN::eBLT_DISCONNECTED, isLast);
}

// Sliders get no button id and are counted apart from the rows, in the order they are added. On
// the device page getSlider(3) is Volume.
void MenuSettingColumn::addSliderRow(QString title, QString value, int numPositions, int position)
{
    auto *slider = new MenuRowSlider(mpColumn);
    slider->setSliderData(title, value, numPositions, position);
    mSliders.append(slider);
}

void MenuSettingColumn::addSliderRow(QString title, QString value, int position)
{
    auto *slider = new MenuRowSlider(mpColumn);
    slider->setSliderData(title, value, position);
    mSliders.append(slider);
}

// Frees the row, so a pointer obtained from getRow for it is no longer valid. The rows behind it
// move up by one index but get no new button id here: after deleting index 0 from ids 100, 101 and
// 102, index 0 holds id 101.
void MenuSettingColumn::deleteRow(int index)
{
    if (!isRowIndex(index)) {
        qWarning().noquote() << "idx(" << index << ") > size (" << mRows.size() << ")";
        return;
    }
    delete mRows.takeAt(index);
}

void MenuSettingColumn::deleteSlider(int index)
{
    if (index < 0 || index >= mSliders.size())
        return;
    delete mSliders.takeAt(index);
}

void MenuSettingColumn::clearColumn()
{
    // Counting down keeps the remaining indexes valid, because takeAt moves later rows forward.
    // Counting up through three rows would remove the first and the third and leave the second
    // behind.
    for (int i = mRows.size() - 1; i >= 0; --i)
        deleteRow(i);
    for (int i = mSliders.size() - 1; i >= 0; --i)
        deleteSlider(i);
    // Takes the view index back to the top, so that the next page does not inherit the position of
    // the last one.
    jumpToRow(0);
    delete mClockWheel;
    // The wheel pointers outlive the wheels, so they are reset at once; otherwise the next
    // clearColumn or the destructor would delete the same wheel again.
    mClockWheel = nullptr;
    delete mDateWheel;
    mDateWheel = nullptr;
    if (mpPickers)
        mpPickers->setVisibility(false);
}

// Returns nullptr for an index outside the column and, unlike getSlider, logs nothing. The row
// stays owned by this object.
MenuRowSetting *MenuSettingColumn::getRow(int index) const
{
    return isRowIndex(index) ? mRows.at(index) : nullptr;
}

MenuRowSlider *MenuSettingColumn::getSlider(int index) const
{
    if (index < 0 || index >= mSliders.size()) {
        qWarning().noquote() << "Slider idx " << index << " does not exist!";
        return nullptr;
    }
    return mSliders.at(index);
}

void MenuSettingColumn::jumpToRow(int index)
{
    if (mpColumn)
        mpColumn->setProperty("idxInView", index);
}

// A false result can mean three things: the row is off, the index does not exist, or the row is
// neither a toggle nor a radio row.
bool MenuSettingColumn::isActivated(int index) const
{
    if (!isRowIndex(index)) {
        qWarning().noquote() << "invalid idx" << index;
        return false;
    }
    const MenuRowSetting *row = mRows.at(index);
    if (row->type() != MENU_ROW::eROW_TOGGLE && row->type() != MENU_ROW::eROW_RADIO)
        return false;
    return row->isActivated();
}

// Changes this one row only. Choosing a radio option this way does not switch off its neighbours;
// setEnabledRadioRow(int) does that.
void MenuSettingColumn::setActivated(int index, bool on)
{
    if (!isRowIndex(index)) {
        qWarning().noquote() << "invalid idx " << index;
        return;
    }
    mRows.at(index)->setActivated(on);
}

bool MenuSettingColumn::toggleRow(int index)
{
    if (!isRowIndex(index)) {
        qWarning().noquote() << "invalid idx " << index;
        return false;
    }
    MenuRowSetting *row = mRows.at(index);
    // A radio row is refused here, so a second click on the chosen option cannot switch it off.
    if (row->type() != MENU_ROW::eROW_TOGGLE)
        return false;
    return row->toggleActivated();
}

bool MenuSettingColumn::enableRow(int index, bool enabled)
{
    if (!isRowIndex(index)) {
        qWarning().noquote() << "invalid idx " << index;
        return false;
    }
    return mRows.at(index)->setEnabled(enabled);
}

// Selects one radio row and switches off the other enabled ones. The index counts all rows, so on
// the auto-off page, where the toggle is row 0, index 2 picks the second duration. Disabled radio
// rows keep their state, and an index that matches no enabled radio row leaves all enabled ones
// off.
void MenuSettingColumn::setEnabledRadioRow(int index)
{
    for (int i = 0; i < mRows.size(); ++i) {
        MenuRowSetting *row = mRows.at(i);
        if (row->type() == MENU_ROW::eROW_RADIO && row->isEnabled())
            row->setActivated(i == index);
    }
}

// Sets several radio rows at once, and more than one may be on. Entries are matched by row index,
// so a row of another kind still uses up its entry: KEEP, ON, OFF on a toggle followed by two
// radio rows switches the first radio row on and the second off.
void MenuSettingColumn::setEnabledRadioRow(QVector<MENU_COLUMN::eRADIO_BUTTON_STATE> states)
{
    // The shorter of the two lists sets the limit; rows without an entry keep their state, and
    // surplus entries are ignored.
    const int count = qMin(states.size(), mRows.size());
    for (int i = 0; i < count; ++i) {
        MenuRowSetting *row = mRows.at(i);
        if (row->type() != MENU_ROW::eROW_RADIO)
            continue;
        if (states.at(i) == MENU_COLUMN::eRADIO_ON)
            row->setActivated(true);
        else if (states.at(i) == MENU_COLUMN::eRADIO_OFF)
            row->setActivated(false);
    }
}

// The result says only that the row exists. The row's kind is not checked, so the caller must pass
// the index of the hotspot row.
bool MenuSettingColumn::enableHotSpot(int index, QString ssid)
{
    if (!isRowIndex(index)) {
        qWarning().noquote() << "invalid index for hotspot row" << index;
        return false;
    }
    mRows.at(index)->setSSID(ssid);
    return true;
}

// An empty name shows the translated "No Device Connected" text. On the main page the Bluetooth
// row is index 3.
void MenuSettingColumn::setBTConnectedDeviceName(int index, QString name)
{
    if (!isRowIndex(index)) {
        qWarning().noquote() << "invalid index for bluetooth row" << index << mRows.size();
        return;
    }
    mRows.at(index)->setValue(getTranslatedBluetoothName(name));
}

QString MenuSettingColumn::getTranslatedBluetoothName(QString const &name)
{
    return name.isEmpty() ? QObject::tr("No Device Connected") : name;
}

// Without a main object or persistence handler this gives a default-constructed list, so callers
// need no null check of their own.
SettingsList MenuSettingColumn::settings() const
{
    if (mpMain && mpMain->mPersistenceHandler)
        return mpMain->mPersistenceHandler->getSettingsList();
    return SettingsList();
}

// Without a main object the mode counts as eACCESSORY_NONE, which greys out self-leveling and
// units but leaves the zoom toggle enabled.
MORV_TYPES::eACCESSORY_MODE MenuSettingColumn::accessoryMode() const
{
    return mpMain ? mpMain->mAccessoryMode : MORV_TYPES::eACCESSORY_NONE;
}

// Self-levelling can be switched only with the Quell module.
bool MenuSettingColumn::getIsUIUEnabled() const
{
    return accessoryMode() == MORV_TYPES::eACCESSORY_QUELL;
}

// With the two plain reel modes the toggle shows on whatever the stored setting says, and
// getIsUIUEnabled greys it out at the same time. In the other modes the stored value is shown,
// even where the row is greyed out.
bool MenuSettingColumn::getIsUIUActivated() const
{
    const MORV_TYPES::eACCESSORY_MODE mode = accessoryMode();
    if (mode == MORV_TYPES::eACCESSORY_REEL_DIN9 || mode == MORV_TYPES::eACCESSORY_REEL_WIFI)
        return true;
    return settings().getUIU();
}

bool MenuSettingColumn::getIsUIUClampEnabled() const
{
    const MORV_TYPES::eACCESSORY_MODE mode = accessoryMode();
    return mode != MORV_TYPES::eACCESSORY_REEL_DIN9 && mode != MORV_TYPES::eACCESSORY_REEL_WIFI
            && mode != MORV_TYPES::eACCESSORY_SONAK_REEL_WIFI;
}

// The forced modes here are one fewer than the disabled modes in getIsUIUClampEnabled: with
// eACCESSORY_SONAK_REEL_WIFI the row is greyed out but still shows the stored setting.
bool MenuSettingColumn::getIsUIUClampActivated() const
{
    const MORV_TYPES::eACCESSORY_MODE mode = accessoryMode();
    if (mode == MORV_TYPES::eACCESSORY_REEL_DIN9 || mode == MORV_TYPES::eACCESSORY_REEL_WIFI)
        return true;
    return settings().getClampUIU();
}

bool MenuSettingColumn::getIsUnitsEnabled() const
{
    const MORV_TYPES::eACCESSORY_MODE mode = accessoryMode();
    return mode != MORV_TYPES::eACCESSORY_NONE && mode != MORV_TYPES::eACCESSORY_QUELL;
}

bool MenuSettingColumn::getIsHotspotActivated() const
{
    return settings().getWifi();
}

// Takes a row index, not a button id. A start behind the last row changes nothing.
void MenuSettingColumn::enableRowsFrom(int first, bool enabled)
{
    for (int i = first; i < mRows.size(); ++i)
        enableRow(i, enabled);
}

// Each row's id is base plus its index, so with base 100 the Units row has id 105 and index 5.
// Inserting a row in the middle moves the ids and indexes of all later rows, and the code that
// handles them has to follow.
void MenuSettingColumn::loadMainSettings(int base, int damageCount, QString const &connectedDevice,
                                         QString const &hotspotTitle)
{
    clearColumn();
    const SettingsList list = settings();
    // Read once for both the Time and the Date row, so the two cannot fall on different sides of
    // midnight.
    const QDateTime now = QDateTime::currentDateTime();
    addToggleRow(base, QObject::tr("Self-leveling"), QStringLiteral("Velquin_t5100_Icons_96px_Up.svg"),
                 getIsUIUActivated(), false, getIsUIUEnabled());
    addToggleRow(base + 1, QObject::tr("Zoom while self-leveling"), QStringLiteral("Velquin_t5100_Icons_96px_Clamp.svg"),
                 getIsUIUClampActivated(), false, getIsUIUClampEnabled());
    addToggleRow(base + 2, hotspotTitle, QStringLiteral("Velquin_t5100_Icons_96px_Wi-Fi.svg"), getIsHotspotActivated(),
                 false, true);
    addEntryRow(base + 3, QObject::tr("Bluetooth"), getTranslatedBluetoothName(connectedDevice),
                QStringLiteral("Velquin_t5100_Icons_96px_Bluetooth.svg"), false, true);
    addEntryRow(base + 4, QObject::tr("Screen Brightness"), SettingsList::getBrightness(list.getScreenBrightness()),
                QStringLiteral("Velquin_t5100_Icons_96px_LED-Plus.svg"), false, true);
    addEntryRow(base + 5, QObject::tr("Units"), SettingsList::getUnit(list.getUnits()),
                QStringLiteral("Velquin_t5100_Icons_96px_Unit.svg"), false, getIsUnitsEnabled());
    addEntryRow(base + 6, QObject::tr("Time"), now.time().toString(QStringLiteral("hh:mm")),
                QStringLiteral("Velquin_t5100_Icons_96px_Clock.svg"), false, true);
    addEntryRow(base + 7, QObject::tr("Date"), now.date().toString(QStringLiteral("dd.MM.yyyy")),
                QStringLiteral("Velquin_t5100_Icons_96px_Calendar.svg"), false, true);
    addEntryRow(base + 8, QObject::tr("Language"), SettingsList::getLanguage(list.getLanguage()),
                QStringLiteral("Velquin_t5100_Icons_96px_Globe.svg"), false, true);
    addEntryRow(base + 9, QObject::tr("Auto-Off"), list.getAutoOffString(),
                QStringLiteral("Velquin_t5100_Icons_96px_Power.svg"), false, true);
    addToggleRow(base + 10, QObject::tr("Time Stamp"), QStringLiteral("Velquin_t5100_Icons_96px_Picture.svg"),
                 list.getTimeStamp(), false, true);
    addToggleRow(base + 11, QObject::tr("Hide capture button"), QStringLiteral("PhotoCaptureButton.svg"),
                 list.getPinCaptureButton(), false, true);
    // The count is passed as the number for %n, which lets a translation choose its plural form.
    addEntryRow(base + 12, QObject::tr("Damage Catalog"),
                QObject::tr("%n Entries", "number of damage catalog entries", damageCount),
                QStringLiteral("Velquin_t5100_Icons_96px_Catalog.svg"), false, true);
    addEntryRow(base + 13, QObject::tr("Device Information"), QString(),
                QStringLiteral("Velquin_t5100_Icons_96px_Info.svg"), false, true);
    addEntryRow(base + 14, QObject::tr("Factory Reset"), QString(), QStringLiteral("Velquin_t5100_Icons_96px_Reset.svg"),
                true, true);
}

// Mixes sliders and rows in the order they appear. Only the entry rows take ids, from rowBase to
// rowBase + 2; adding a slider between them does not change these ids.
void MenuSettingColumn::loadDeviceSettings(int rowBase, int lightPositions, int lightPosition, int zoomPositions,
                                           int zoomLevel, bool fineZoom, int frequencyPositions, int frequencyLevel,
                                           int volumePositions, int volumeLevel)
{
    clearColumn();
    // The light position already counts from 1, so the text lookup subtracts one. The other levels
    // count from 0 and get one added for the slider: zoom level 2 is looked up as 2 and placed at
    // position 3.
    addSliderRow(QObject::tr("Light Intensity"), SettingsList::getLightIntensity(lightPosition - 1), lightPositions,
                 lightPosition);
    addSliderRow(QObject::tr("Zoom"), SettingsList::getZoom(zoomLevel, fineZoom), zoomPositions, zoomLevel + 1);
    addSliderRow(QObject::tr("Detection Frequency"), SettingsList::getSonakFrequency(frequencyLevel),
                 frequencyPositions, frequencyLevel + 1);
    addEntryRow(rowBase, QObject::tr("Emission Frequency"), QString(),
                QStringLiteral("icon-t5100-SONAK-frequecy_96px.svg"), false, true);
    addSliderRow(QObject::tr("Volume"), SettingsList::getVolume(volumeLevel), volumePositions, volumeLevel + 1);
    addEntryRow(rowBase + 1, QObject::tr("Meter Counter Laps"), QString(),
                QStringLiteral("Velquin_t5100_Statusbar-Icons_96px_Section.svg"), true, true);
    addEntryRow(rowBase + 2, QObject::tr("Manual Exposure"), QString(),
                QStringLiteral("Velquin_t5100_Icons_96px_LED-Plus.svg"), true, true);
}

void MenuSettingColumn::loadBrightness(int, int level)
{
    clearColumn();
    // The level counts from 0 and the slider position from 1, so level 0 stands at position 1.
    addSliderRow(QObject::tr("Screen"), SettingsList::getBrightness(level), level + 1);
}

// The options are compared one by one, so a units value that is neither metric nor imperial leaves
// both radio rows off.
void MenuSettingColumn::loadUnits(int base, int units)
{
    clearColumn();
    addRadioRow(base, SettingsList::getUnit(MORV_TYPES::eUNITS_METRIC), units == MORV_TYPES::eUNITS_METRIC, false);
    addRadioRow(base + 1, SettingsList::getUnit(MORV_TYPES::eUNITS_IMPERIAL), units == MORV_TYPES::eUNITS_IMPERIAL,
                true);
}

void MenuSettingColumn::loadTime(int hour, int minute)
{
    // Has to come before the other steps: it hides the pickers and deletes any wheel, so running
    // it later would undo the page just built.
    clearColumn();
    if (mpPickers)
        mpPickers->setVisibility(true);
    mClockWheel = new ClockNumberWheel(mpPickers, hour, minute);
}

void MenuSettingColumn::loadDate(int day, int month, int year)
{
    clearColumn();
    if (mpPickers)
        mpPickers->setVisibility(true);
    // The wheel is kept in mDateWheel until the next clearColumn deletes it; mClockWheel is
    // nullptr at this point, so at most one wheel exists.
    mDateWheel = new DateNumberWheel(mpPickers, day, month, year);
}

// Row index and language number are the same, and the id is base plus that number. A language
// outside 0 to 25 leaves every row off.
void MenuSettingColumn::loadLanguages(int base, int language)
{
    clearColumn();
    for (int i = 0; i < LANGUAGE_COUNT; ++i)
        addRadioRow(base + i, SettingsList::getLanguage(i), i == language, i == LANGUAGE_COUNT - 1);
}

void MenuSettingColumn::loadAutoOff(int base, bool autoOffOn, int autoOffValue)
{
    clearColumn();
    // Marked as last although three rows follow, so the toggle ends its own group and the
    // durations form a second one.
    addToggleRow(base, QObject::tr("Auto-Off"), QString(), autoOffOn, true, true);
    // The duration with number i sits at row index i + 1 and has id base + 1 + i, because the
    // toggle takes index 0. For autoOffValue 1 the row at index 2 is on.
    for (int i = 0; i < 3; ++i)
        addRadioRow(base + 1 + i, SettingsList::getAutoOffValue(i), i == autoOffValue, i == 2);
    // The durations are greyed out while auto-off is off.
    enableRowsFrom(1, autoOffOn);
}

// Shows the given entries in their order; an empty list leaves an empty column.
void MenuSettingColumn::loadDmgCat(int base, QVector<DAMAGE_CATALOG::tDamage> damages,
                                   MENU_COLUMN::eDMG_CAT_ROW_TYPE kind)
{
    clearColumn();
    for (int i = 0; i < damages.size(); ++i) {
        const DAMAGE_CATALOG::tDamage &damage = damages.at(i);
        // The id comes from the damage's own id, not from its place in the list. Entries with ids
        // 1 and 4 get base + 1 and base + 4 but sit at indexes 0 and 1, so a clicked id must not
        // be used as a row index.
        addDmgCatRow(base + damage.id, damage.damage, kind, i == damages.size() - 1);
    }
}

// The software version is compiled in, while serial and Kelda version come from the caller and are
// shown as given, even when empty.
void MenuSettingColumn::loadInfo(int base, QString serial, QString keldaVersion)
{
    clearColumn();
    addEntryRow(base, QObject::tr("Software Version"), QLatin1String(MORV_TYPES::SOFTWARE_VERSION), QString(), false,
                true);
    addEntryRow(base + 1, QObject::tr("Hardware Serial"), serial, QString(), false, true);
    addEntryRow(base + 2, QObject::tr("Kelda Version"), keldaVersion, QString(), false, true);
    addEntryRow(base + 3, QObject::tr("Licenses"), QString(), QString(), true, true);
}

void MenuSettingColumn::loadMeterLaps(int base, QVector<double> laps, int units)
{
    clearColumn();
    addEntryRow(base, QObject::tr("Clear Laps"), QString(), QStringLiteral("Velquin_t5100_Icons_96px_Delete.svg"),
                false, true);
    // Newest first; each lap shows the distance since the one before.
    int shown = 0;
    for (int i = laps.size() - 1; i >= 0; --i) {
        // The laps are running totals, so the one before is subtracted; the first has none and
        // stands as it is. Totals of 2.0, 5.0 and 9.5 m give Lap 3 with 4.50, Lap 2 with 3.00 and
        // Lap 1 with 2.00.
        double distance = i > 0 ? laps.at(i) - laps.at(i - 1) : laps.at(i);
        if (units == MORV_TYPES::eUNITS_IMPERIAL)
            distance *= METRES_TO_FEET;
        ++shown;
        // Ids follow the order on screen while the title keeps the lap's own number: with three
        // laps, base + 1 is Lap 3 and base + 3 is Lap 1. The id base itself belongs to Clear Laps.
        addEntryRow(base + shown, QObject::tr("Lap %1").arg(i + 1),
                    QObject::tr("%1%2").arg(distance, 0, 'f', 2).arg(SettingsList::getUnitShort(units)), QString(),
                    false, true);
    }
}

void MenuSettingColumn::loadReelSonde(int base, SETTINGS::eREEL_FREQUENCY_VALUES value)
{
    clearColumn();
    // One value holds both the frequency and the power state, and an odd value means power on. The
    // enum's ON values therefore have to stay odd and its OFF values even.
    const bool sondeOn = value % 2 == 1;
    addToggleRow(base, SettingsList::getReelFrequencyOptionString(SETTINGS::eREEL_SONDE_POWER), QString(), sondeOn,
                 true, true);
    // Both the OFF and the ON value select the row, so the chosen frequency stays visible, though
    // greyed out, while the sonde is off.
    addRadioRow(base + 1, SettingsList::getReelFrequencyOptionString(SETTINGS::eREEL_LIST_512HZ),
                value == SETTINGS::eREEL_512HZ_OFF || value == SETTINGS::eREEL_512HZ_ON, false);
    addRadioRow(base + 2, SettingsList::getReelFrequencyOptionString(SETTINGS::eREEL_LIST_640HZ),
                value == SETTINGS::eREEL_640HZ_OFF || value == SETTINGS::eREEL_640HZ_ON, false);
    addRadioRow(base + 3, SettingsList::getReelFrequencyOptionString(SETTINGS::eREEL_LIST_33KHZ),
                value == SETTINGS::eREEL_33KHZ_OFF || value == SETTINGS::eREEL_33KHZ_ON, false);
    enableRowsFrom(1, sondeOn);
}

// Turns the JSON array into one list entry per element, in the same order. Text that is not valid
// JSON, or whose top level is not an array, gives an empty list. A missing name or address becomes
// an empty string.
QVector<bluetoothDeviceList> MenuSettingColumn::parseBluetoothDevices(const QString &json)
{
    QVector<bluetoothDeviceList> devices;
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8());
    if (!doc.isArray())
        return devices;
    const QJsonArray array = doc.array();
    for (const QJsonValue &value : array) {
        const QJsonObject obj = value.toObject();
        bluetoothDeviceList device;
        device.name = obj.value(QLatin1String("DeviceName")).toString();
        device.address = obj.value(QLatin1String("DeviceAddress")).toString();
        const int paired = obj.value(QLatin1String("PairedStatus")).toInt(0);
        // Only 1 and 2 are kept; a missing, non-numeric or other value such as 5 becomes 0,
        // disconnected. loadBluetoothDevices relies on this range when it casts the status to the
        // enum.
        device.status = paired == 1 || paired == 2 ? paired : 0;
        devices.append(device);
    }
    return devices;
}

void MenuSettingColumn::loadBluetoothDevices(int base, QString deviceListJson, MENU_COLUMN::eBLT_CON_STAT_TYPE)
{
    const QVector<bluetoothDeviceList> devices = parseBluetoothDevices(deviceListJson);
    // Unchanged results leave the page alone, so rows do not flicker per scan.
    if (devices == mBtDeviceList)
        return;
    mBtDeviceList = devices;
    clearColumn();
    for (int i = 0; i < devices.size(); ++i) {
        addBluetoothDevice(base + i, devices.at(i).name, MENU_COLUMN::eBLT_CON_STAT_TYPE(devices.at(i).status),
                           i == devices.size() - 1);
    }
}
