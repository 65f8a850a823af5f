#ifndef MORVTYPES_H
#define MORVTYPES_H

// The vocabulary shared by the units of pomelux: scenes, units, application
// states and the value sets of the stored settings.

#include <QMetaType>

namespace MORV_TYPES {

constexpr const char SOFTWARE_VERSION[] = "02.11.26";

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

enum eSONAK_FREQUENCY {
    eSONAK_50HZ = 0,
    eSONAK_60HZ = 1,
    eSONAK_512HZ = 2,
    eSONAK_640HZ = 3,
    eSONAK_33KHZ_ACTIVE = 4,
    eSONAK_33KHZ_PASSIVE = 5
};

}

Q_DECLARE_METATYPE(MORV_TYPES::eSCENES)
Q_DECLARE_METATYPE(MORV_TYPES::eUNITS)
Q_DECLARE_METATYPE(MORV_TYPES::eAPP_STATUS)

#endif // MORVTYPES_H
