#ifndef MENUTYPES_H
#define MENUTYPES_H

// The vocabulary of the menu toolkit and the settings menu: row kinds, the
// states of a Bluetooth row, the menu pages and their events.

#include <QMetaType>
#include <QString>

namespace MENU_ROW {

enum eROW_TYPE {
    eROW_NONE = -1,
    eROW_TOGGLE = 0,
    eROW_ENTRY = 1,
    eROW_RADIO = 2,
    eROW_DMG_CAT = 3,
    eROW_BLUETOOTH = 4
};

enum eBLT_CON_STAT_TYPE {
    eBLT_DISCONNECTED = 0,
    eBLT_PAIRED = 1,
    eBLT_CONNECTED = 2
};

// Separator of a dark menu row, written when the row is built.
constexpr const char SEPARATOR_COLOR[] = "#434343";

// A row wrapper's class-wide counter when a wrapper goes: one less, and back
// to 0 once it went below.
inline void releaseObjId(int &counter)
{
    if (counter >= 0)
        --counter;
    else
        counter = 0;
}

}

namespace MENU_COLUMN {

enum eDMG_CAT_ROW_TYPE {
    eDMG_CAT_PLUS = 0,
    eDMG_CAT_MINUS = 1
};

enum eBLT_CON_STAT_TYPE {
    eBLT_DISCONNECTED = 0,
    eBLT_PAIRED = 1,
    eBLT_CONNECTED = 2
};

enum eRADIO_BUTTON_STATE {
    eRADIO_KEEP = 0,
    eRADIO_ON = 1,
    eRADIO_OFF = 2
};

}

namespace bluetoothDevices {

// One Bluetooth audio device as the settings menu lists it.
struct bluetoothDeviceList {
    QString name;
    QString address;
    int status = 0; // 0 disconnected, 1 paired, 2 connected

    bool operator==(const bluetoothDeviceList &other) const
    {
        return name == other.name && address == other.address && status == other.status;
    }
    bool operator!=(const bluetoothDeviceList &other) const { return !(*this == other); }
};

}

// What the time and date wheels last reported.
struct tWheelTime {
    int isSet = 0;
    int hour = 0;
    int minute = 0;
};

struct tWheelDate {
    int day = 0;
    int month = 0;
    int year = 0;
};

namespace MENU {

enum eSTATE {
    eSTATE_OFF = 0,
    eSTATE_MAIN = 1,
    eSTATE_HOTSPOT = 2,
    eSTATE_SCR_BRTNSS = 3,
    eSTATE_BLUETOOTH = 4,
    eSTATE_UNITS = 5,
    eSTATE_TIME = 6,
    eSTATE_DATE = 7,
    eSTATE_LANG = 8,
    eSTATE_AUTO_OFF = 9,
    eSTATE_DMG_CAT = 10,
    eSTATE_INFO = 11,
    eSTATE_FACT_RESET = 12
};

enum eEVENT {
    eEVENT_LOAD = 0,
    eEVENT_ROW_CLICK = 1,
    eEVENT_BACK_BTN = 2,
    eEVENT_TITLE_ACTN = 3,
    eEVENT_SLIDR_POS = 4,
    eEVENT_POP_ABRT = 5,
    eEVENT_POP_CFRM = 6,
    eEVENT_EXIT_MENU = 7,
    eEVENT_REEL_ERR_WIFI = 8,
    eEVENT_REEL_ERR_VIDEO = 9,
    eEVENT_REEL_UPDATING = 10,
    eEVENT_BLUETOOTH_END_SCAN = 11
};

// The kind of the title row's own button.
enum eBACK_EXIT_BUTTON {
    eBUTTON_BACK = 0,
    eBUTTON_EXIT = 1
};

const char *eventName(int event);

}

Q_DECLARE_METATYPE(MENU::eEVENT)

#endif // MENUTYPES_H
