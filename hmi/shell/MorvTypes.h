#ifndef MORVTYPES_H
#define MORVTYPES_H

// The vocabulary shared by the units of pomelux: scenes, units, application
// states and the value sets of the stored settings.

#include <QMetaType>

namespace MORV_TYPES {

constexpr const char SOFTWARE_VERSION[] = "02.11.26";

// Colours of menu rows, sliders and icon buttons.
constexpr const char MENU_ROW_LT_THEME_BG_COLOR[] = "#ffffff";
constexpr const char MENU_ROW_LT_THEME_DK_GREY[] = "#2b2b2b";
constexpr const char MENU_ROW_LT_THEME_LT_GREY[] = "#9a9a9a";
constexpr const char MENU_ROW_LT_THEME_SEP_COLOR[] = "#dadada";
constexpr const char MENU_ROW_DK_THEME_BG_COLOR[] = "#000000";
constexpr const char MENU_ROW_DK_THEME_TITLE_COLOR[] = "#ffffff";
constexpr const char MENU_ROW_DK_THEME_VALUE_COLOR[] = "#696969";
constexpr const char MENU_ROW_DK_THEME_SEP_COLOR[] = "#434343";
constexpr const char MENU_SLIDER_DK_THEME_SLIDER_EN_COLOR[] = "#ffffff";
constexpr const char MENU_SLIDER_DK_THEME_SLIDER_DIS_COLOR[] = "#3e3e3e";
constexpr const char MORV_ICON_LT_THEME_BG_COLOR[] = "#ffffff";
constexpr const char MORV_ICON_DK_THEME_BG_COLOR[] = "transparent";

enum eSCENES {
    eSCENE_NONE = 0,
    eSCENE_HOME = 1,
    eSCENE_MENU = 2,
    eSCENE_DEVICE = 3,
    eSCENE_GALLERY = 4,
    eSCENE_MEDIA_VIEWER = 5,
    eSCENE_ENG_MENU = 6,
    eSCENE_LICENSES = 7
};

enum eUNITS {
    eUNITS_METRIC = 0,
    eUNITS_IMPERIAL = 1,
    eUNITS_COUNTS = 2
};

enum eACCESSORY_MODE {
    eACCESSORY_NONE = 0,
    eACCESSORY_QUELL = 1,
    eACCESSORY_SONAK = 2,
    eACCESSORY_REEL_DIN9 = 3,
    eACCESSORY_REEL_WIFI = 4,
    eACCESSORY_SONAK_REEL_WIFI = 5
};

// The live view's capture button: photo, video ready, video recording.
enum eMEDIA_CAPTURE_MODE {
    eCAPTURE_PHOTO = 0,
    eCAPTURE_VIDEO = 2,
    eCAPTURE_RECORDING = 3
};

// The controller's application states, with the controller's numbers.
enum eAPP_STATUS {
    eAPP_READY = 0,
    eAPP_INITIALISING = 1,
    eAPP_SHUTDOWN = 2,
    eAPP_UPDATE_IN_PROGRESS = 3,
    eAPP_UPDATE_SUCCESS = 4,
    eAPP_UPDATE_FAILURE = 5,
    eAPP_UPDATE_TIMEOUT = 6,
    eAPP_BATT_CHECK_IN_PROGRESS = 7,
    eAPP_BATT_CHECK_FAILURE = 8,
    eAPP_BATT_CHECK_SUCCESS = 9,
    eAPP_DOWNLOAD_IN_PROGRESS = 10,
    eAPP_DOWNLOAD_FAILURE = 11,
    eAPP_DOWNLOAD_SUCCESS = 12,
    eAPP_SHUTDOWN_LOW_EXT_BATT = 13,
    eAPP_SHUTDOWN_LOW_INT_BATT = 14,
    eAPP_SHUTDOWN_BATT_TEMP = 15,
    eAPP_SHUTDOWN_POWER_BUTTON = 16,
    eAPP_SHUTDOWN_AUTO_OFF = 17
};

enum eDAC_CTRL {
    eDAC_CTRL_1 = 1,
    eDAC_CTRL_2 = 2
};

enum eSW_VERSIONS {
    eSW_VERSION_UI = 0,
    eSW_VERSION_CONTROLLER = 1,
    eSW_VERSION_BUTTON_BOARD = 2,
    eSW_VERSION_SONAK = 3
};

// Plain integer enumerations with the controller's numbers; values it does
// not name pass through unchanged.
enum eHARDWARE_REVISION : int {};
// The device on the DIN9 connector, as the controller reports it in the
// current-camera field; other values pass through.
enum eDIN9_DEVICE : int {
    eDIN9_NONE = -1,
    eDIN9_QUELL = 6,
    eDIN9_SONAK = 7,
    eDIN9_REEL = 8
};

enum eIMAGER_TEMP_STATUS {
    eIMAGER_TEMP_NORMAL = 0,
    eIMAGER_TEMP_OVER = 1
};

namespace REEL {
enum eSTATUS_REEL_UPDATE : int {};
enum eEVENT_REEL_UPDATE {
    eREEL_UPDATE_ENTRY = 0,
    eREEL_UPDATE_START = 1,
    eREEL_UPDATE_AUTO_START = 2,
    eREEL_UPDATE_CHECK_BATTERY = 3,
    eREEL_UPDATE_SUCCESS = 4,
    eREEL_UPDATE_FAIL = 5
};
}

struct tBatteryInformation {
    int adc = 0;
    int pct = 0;
    bool isCharging = false;
};

struct tDBusImagerData {
    int nReg = 0;
    int fw = 0;
    int status = 0;
    bool uiu = false;
    int numCam = 0;
    int currCam = 0;
    int fmt = 255;
    int minLED = 0;
    int maxLED = 0;
    int hres = 0;
    int vres = 0;
    int color = 0;
};

struct tDbusChargeData {
    int type = 0;
    int status = 0;
    double vindpm = 3.8;
    double iinlim = 0.1;
};

}

namespace SETTINGS {

enum eSCREEN_PCT {
    eSCREEN_20 = 0,
    eSCREEN_40 = 1,
    eSCREEN_60 = 2,
    eSCREEN_80 = 3,
    eSCREEN_100 = 4
};

enum eUNIT_TYPE {
    eUNIT_METRIC = 0,
    eUNIT_IMPERIAL = 1
};

enum eREEL_FREQUENCY_VALUES {
    eREEL_512HZ_OFF = 0,
    eREEL_512HZ_ON = 1,
    eREEL_640HZ_OFF = 2,
    eREEL_640HZ_ON = 3,
    eREEL_33KHZ_OFF = 4,
    eREEL_33KHZ_ON = 5
};

enum eREEL_FREQUENCY_LIST {
    eREEL_SONDE_POWER = 0,
    eREEL_LIST_512HZ = 1,
    eREEL_LIST_640HZ = 2,
    eREEL_LIST_33KHZ = 3
};

}

namespace SONAK {

// The locator passes its own values through; a fixed type keeps any of them defined.
enum eSONAK_FREQUENCY : int {
    eSONAK_50HZ = 0,
    eSONAK_60HZ = 1,
    eSONAK_512HZ = 2,
    eSONAK_640HZ = 3,
    eSONAK_33KHZ_ACTIVE = 4,
    eSONAK_33KHZ_PASSIVE = 5
};

// The locator passes its own values through; a fixed type keeps any of them defined.
enum eSONAK_MODE : int {
    eSONAK_MODE_DISCONNECTED = 0,
    eSONAK_MODE_SIGNAL_STRENGTH = 1,
    eSONAK_MODE_DEPTH = 2,
    eSONAK_MODE_CALIBRATE = 3,
    eSONAK_MODE_BALANCE = 5
};

// Passed through from the locator as they come.
enum eLINEFINDER_VOLUME : int {};
enum eLINEFINDER_ARROW : int {};
enum eLINEFINDER_STATUS : int {};

}

Q_DECLARE_METATYPE(MORV_TYPES::eSCENES)
Q_DECLARE_METATYPE(MORV_TYPES::eUNITS)
Q_DECLARE_METATYPE(MORV_TYPES::eAPP_STATUS)
Q_DECLARE_METATYPE(MORV_TYPES::eSW_VERSIONS)
Q_DECLARE_METATYPE(MORV_TYPES::eHARDWARE_REVISION)
Q_DECLARE_METATYPE(MORV_TYPES::eIMAGER_TEMP_STATUS)
Q_DECLARE_METATYPE(MORV_TYPES::REEL::eSTATUS_REEL_UPDATE)
Q_DECLARE_METATYPE(MORV_TYPES::REEL::eEVENT_REEL_UPDATE)
Q_DECLARE_METATYPE(MORV_TYPES::tBatteryInformation)
Q_DECLARE_METATYPE(MORV_TYPES::tDBusImagerData)
Q_DECLARE_METATYPE(MORV_TYPES::tDbusChargeData)
Q_DECLARE_METATYPE(SETTINGS::eREEL_FREQUENCY_VALUES)
Q_DECLARE_METATYPE(SONAK::eSONAK_FREQUENCY)
Q_DECLARE_METATYPE(SONAK::eSONAK_MODE)
Q_DECLARE_METATYPE(SONAK::eLINEFINDER_VOLUME)
Q_DECLARE_METATYPE(SONAK::eLINEFINDER_ARROW)
Q_DECLARE_METATYPE(SONAK::eLINEFINDER_STATUS)

#endif // MORVTYPES_H
