/*
 * Declares a menu column that owns its rows, sliders and number wheels and works on QML objects
 * handed in from outside. Rows and sliders are kept in separate lists with separate indexes, both
 * starting at 0 and following the order of the add calls. The getters for the accessory-dependent
 * rows supply the on and enabled states that the main page is built with.
 */
#ifndef MENUSETTINGCOLUMN_H
#define MENUSETTINGCOLUMN_H

#include "DamageCatalog.h"
#include "MenuTypes.h"
#include "MorvTypes.h"

#include <QString>
#include <QVector>

class ClockNumberWheel;
class DateNumberWheel;
class HMIMain;
class MenuRowSetting;
class MenuRowSlider;
class QmlGenericObject;
class SettingsList;

// Fills a scene's slide-in menu with rows: builds them inside the scene's QML
// Column in call order, numbers them with button ids, keeps their state and
// deletes them when the page changes. The page loaders hold which rows each
// page has; the scene decides when a page loads and what an id does.
class MenuSettingColumn
{
public:
    // None of the three pointers is taken over; the destructor deletes only what this object
    // created. Null checks cover the column in jumpToRow, the pickers' visibility and the main
    // object.
    MenuSettingColumn(QmlGenericObject *column, QmlGenericObject *pickers, HMIMain *main);
    ~MenuSettingColumn();

    void addToggleRow(int id, QString title, QString iconFile, bool activated, bool isLast, bool enabled);
    void addEntryRow(int id, QString title, QString value, QString iconFile, bool isLast, bool enabled);
    void addRadioRow(int id, QString title, bool activated, bool isLast);
    void addDmgCatRow(int id, QString text, MENU_COLUMN::eDMG_CAT_ROW_TYPE kind, bool isLast);
    void addBluetoothDevice(int id, QString name, MENU_COLUMN::eBLT_CON_STAT_TYPE state, bool isLast);
    void addWifiDevice(int id, QString name, bool connected, bool isLast);
    void addSliderRow(QString title, QString value, int numPositions, int position);
    void addSliderRow(QString title, QString value, int position);

    // Later rows move up by one index, so indexes stored by a caller have to be adjusted.
    void deleteRow(int index);
    void deleteSlider(int index);
    void clearColumn();

    MenuRowSetting *getRow(int index) const;
    MenuRowSlider *getSlider(int index) const;
    int getRowCnt() const { return mRows.size(); }
    int getSliderCnt() const { return mSliders.size(); }
    void jumpToRow(int index);

    bool isActivated(int index) const;
    void setActivated(int index, bool on);
    bool toggleRow(int index);
    bool enableRow(int index, bool enabled);
    // Exclusive choice: one row on, the other enabled radio rows off.
    void setEnabledRadioRow(int index);
    // Free choice: each row follows its own entry, and eRADIO_KEEP leaves it as it is.
    void setEnabledRadioRow(QVector<MENU_COLUMN::eRADIO_BUTTON_STATE> states);
    bool enableHotSpot(int index, QString ssid);
    void setBTConnectedDeviceName(int index, QString name);
    static QString getTranslatedBluetoothName(QString const &name);

    bool getIsUIUEnabled() const;
    bool getIsUIUActivated() const;
    bool getIsUIUClampEnabled() const;
    bool getIsUIUClampActivated() const;
    bool getIsUnitsEnabled() const;
    bool getIsHotspotActivated() const;

    // Page loaders: each clears the column and builds one whole page.
    void loadMainSettings(int base, int damageCount, QString const &connectedDevice, QString const &hotspotTitle);
    void loadDeviceSettings(int rowBase, int lightPositions, int lightPosition, int zoomPositions, int zoomLevel,
                            bool fineZoom, int frequencyPositions, int frequencyLevel, int volumePositions,
                            int volumeLevel);
    void loadBrightness(int, int level);
    void loadUnits(int base, int units);
    void loadTime(int hour, int minute);
    void loadDate(int day, int month, int year);
    void loadLanguages(int base, int language);
    void loadAutoOff(int base, bool autoOffOn, int autoOffValue);
    void loadDmgCat(int base, QVector<DAMAGE_CATALOG::tDamage> damages, MENU_COLUMN::eDMG_CAT_ROW_TYPE kind);
    void loadInfo(int base, QString serial, QString keldaVersion);
    void loadMeterLaps(int base, QVector<double> laps, int units);
    void loadReelSonde(int base, SETTINGS::eREEL_FREQUENCY_VALUES value);
    void loadBluetoothDevices(int base, QString deviceListJson,
                              MENU_COLUMN::eBLT_CON_STAT_TYPE = MENU_COLUMN::eBLT_DISCONNECTED);

    // The wheels exist only while the time or date page is shown and are nullptr otherwise, so
    // check before each use. This object deletes them.
    ClockNumberWheel *mClockWheel = nullptr;
    DateNumberWheel *mDateWheel = nullptr;
    // The devices last put on the Bluetooth page, kept to detect whether a new scan result
    // differs.
    QVector<bluetoothDevices::bluetoothDeviceList> mBtDeviceList;

private:
    // Shared range check of the index-based row methods; negative indexes are rejected, and an
    // empty column accepts none.
    bool isRowIndex(int index) const { return index >= 0 && index < mRows.size(); }
    SettingsList settings() const;
    MORV_TYPES::eACCESSORY_MODE accessoryMode() const;
    void appendRow(MenuRowSetting *row);
    void enableRowsFrom(int first, bool enabled);
    static QVector<bluetoothDevices::bluetoothDeviceList> parseBluetoothDevices(const QString &json);

    HMIMain *mpMain;
    QmlGenericObject *mpColumn;
    QmlGenericObject *mpPickers;
    // Owning list in display order. Removing an entry without deleting it would leak the row.
    QVector<MenuRowSetting *> mRows;
    QVector<MenuRowSlider *> mSliders;
};

#endif // MENUSETTINGCOLUMN_H
