#ifndef DKTYPES_H
#define DKTYPES_H

// The vocabulary shared by the units of dravik: the product-variant
// predicates, the DK_TYPES enums, records and constants.

#include <QMetaType>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QVector>

#ifndef VALD_PROJECT_NAME
#define VALD_PROJECT_NAME "tiske"
#endif

constexpr const char PROJ_LAMPYR[] = "lampyr";
constexpr const char PROJ_ZR5XXX[] = "zr5xxx";
constexpr const char PROJ_DRUVO[] = "druvo";
constexpr const char PROJ_TISKE[] = "tiske";
constexpr const char PROJ_KELDA[] = "kelda";

namespace PROJECT_DETAIL {
constexpr bool sameText(const char *a, const char *b)
{
    return *a == *b && (*a == '\0' || sameText(a + 1, b + 1));
}
constexpr bool isProject(const char *name)
{
    return sameText(VALD_PROJECT_NAME, name);
}
}

constexpr bool lampyrProject() { return PROJECT_DETAIL::isProject(PROJ_LAMPYR); }
constexpr bool zr5xxxProject() { return PROJECT_DETAIL::isProject(PROJ_ZR5XXX); }
constexpr bool druvoProject() { return PROJECT_DETAIL::isProject(PROJ_DRUVO); }
constexpr bool tiskeProject() { return PROJECT_DETAIL::isProject(PROJ_TISKE); }
constexpr bool keldaProject() { return PROJECT_DETAIL::isProject(PROJ_KELDA); }
constexpr bool morvProject() { return tiskeProject() || druvoProject() || keldaProject(); }

// HTML entities used by the video overlays.
constexpr const char ANGLE_SYMBOL[] = "&#8737;";
constexpr const char DEGREE_SYMBOL[] = "&#0176;";

namespace MORV_PIPELINE {
// The unit's own address on the wired reel link (usb0).
constexpr const char REEL_USB_IPV4_ADDRESS[] = "192.168.7.3";
}

namespace DK_TYPES {

constexpr const char SOFTWARE_VERSION_STRING[] = "01.29.26";
constexpr const char REEL_RNDIS_MQTT_IP[] = "192.168.7.3";
constexpr const char REEL_MQTT_IP[] = "192.168.2.1";
// The reel's brokers as this unit reaches them (settings REEL_MQTT_IP, and
// REEL_USB_ADDRESS, which is also usb0's own address and where the wired
// reel's video arrives), and their port (REEL_MQTT_PORT).
QString reelMqttIp();
QString reelRndisMqttIp();
int reelMqttPort();
// The runtime folder (XDG_RUNTIME_DIR) of the unit's sound server and
// compositor, under the simulation root. It goes to the children that need
// it and, as the server's socket, to the recording's PulseAudio source;
// never into this process's environment, which other threads read.
constexpr const char RUNTIME_DIR[] = "/tmp/.xdg";
QString runtimeDir();
QString pulseServer();

// Shape of a camera-handle network name: alphanumeric words joined by colons.
inline const QRegularExpression &regExHdleSSID()
{
    static const QRegularExpression re(QStringLiteral("([A-Za-z0-9]+(:[A-Za-z0-9]+)+)"));
    return re;
}

enum eAppStatus : int {
    APP_STATUS_READY = 0,
    APP_STATUS_INITIALIZING = 1,
    APP_STATUS_GENERIC_SHUTDOWN = 2,
    APP_STATUS_SW_UPDATE_IN_PROGRESS = 3,
    APP_STATUS_SW_UPDATE_SUCCESS = 4,
    APP_STATUS_SW_UPDATE_FAILURE = 5,
    APP_STATUS_SW_UPDATE_TIMEOUT = 6,
    APP_STATUS_SW_UPDATE_BATT_CHECK_IN_PROGRESS = 7,
    APP_STATUS_SW_UPDATE_BATT_CHECK_FAILURE = 8,
    APP_STATUS_SW_UPDATE_BATT_CHECK_SUCCESS = 9,
    APP_STATUS_SW_UPDATE_DOWNLOAD_IN_PROGRESS = 10,
    APP_STATUS_SW_UPDATE_DOWNLOAD_FAIL = 11,
    APP_STATUS_SW_UPDATE_DOWNLOAD_SUCCESS = 12,
    APP_STATUS_SHUTDOWN_LOW_EXT_BATT = 13,
    APP_STATUS_SHUTDOWN_LOW_INT_BATT = 14,
    APP_STATUS_SHUTDOWN_BATT_TEMP = 15,
    APP_STATUS_SHUTDOWN_BUTTON_PRESS = 16,
    APP_STATUS_SHUTDOWN_AUTO_OFF = 17
};

// The text the shutdown path logs for a status; "???" outside 0..17.
QString appStatusText(int status);
bool isAppStatus(int value);

enum eWIFIMode { WIFI_MODE_INFRASTRUCTURE = 0, WIFI_MODE_HOTSPOT = 1, WIFI_MODE_DIRECT = 2 };

enum eTEMP_STATUS : int { TEMP_NORMAL = 0, TEMP_OVER_TEMPERATURE = 1 };

enum eImagerTypes { NONE = 0, UVC = 1, DIGITAL = 2, ANALOG = 3, CCIR656 = 4 };

// Status LED pattern numbers handed to the microcontroller link.
enum eLEDStatus {
    LED_STATUS_0 = 0, LED_STATUS_1, LED_STATUS_2, LED_STATUS_3, LED_STATUS_4, LED_STATUS_5, LED_STATUS_6,
    LED_STATUS_7, LED_STATUS_8, LED_STATUS_9, LED_STATUS_SHUTDOWN = 10, LED_STATUS_11, LED_STATUS_12,
    LED_STATUS_13
};

enum eLEDErrorCodes {
    WIFI_CONNECTED = 0,
    WIFI_ERR_CONFIG_FILE = -1,
    WIFI_ERR_DISCONNECTED = -2,
    WIFI_ERR_CONNECT_FAILED = -3,
    WIFI_FLASH_STATUS_LED = 7
};

enum eLEDStates {
    LED_PICTURE_TAKEN = 3,
    LED_RECORDING_STARTED = 4,
    LED_RECORDING_STOPPED = 5,
    LED_RTSP_STARTED = 6,
    LED_RTSP_STOPPED = 7
};

enum eUNITS : int { UNITS_METRES = 0, UNITS_FEET = 1 };

// Passed between D-Bus and the reel as its integer, never interpreted here;
// an integer outside them is refused where it comes in.
enum eREEL_FREQUENCY : int {
    REEL_FREQUENCY_512HZ_OFF = 0, REEL_FREQUENCY_512HZ_ON, REEL_FREQUENCY_640HZ_OFF, REEL_FREQUENCY_640HZ_ON,
    REEL_FREQUENCY_33KHZ_OFF, REEL_FREQUENCY_33KHZ_ON
};

enum eSTATUS_REEL_UPDATE : int {
    REEL_UPDATE_IDLE = 0, REEL_UPDATE_VERSION_CHECK, REEL_UPDATE_AUTO_VERSION_CHECK, REEL_UPDATE_DEVICE_BATT_CHECK,
    REEL_UPDATE_REEL_BATT_CHECK, REEL_UPDATE_PROMPT, REEL_UPDATE_DOWNLOADING, REEL_UPDATE_INSTALLING, REEL_UPDATE_NONE
};

enum eEVENT_REEL_UPDATE : int {
    REEL_EVENT_ENTRY = 0, REEL_EVENT_START, REEL_EVENT_AUTO_START, REEL_EVENT_CHECK_BATTERY, REEL_EVENT_SUCCESS,
    REEL_EVENT_FAIL
};

inline bool isUnits(int value) { return value == UNITS_METRES || value == UNITS_FEET; }
inline bool isReelFrequency(int value) { return value >= REEL_FREQUENCY_512HZ_OFF && value <= REEL_FREQUENCY_33KHZ_ON; }
inline bool isReelUpdateEvent(int value) { return value >= REEL_EVENT_ENTRY && value <= REEL_EVENT_FAIL; }

// As the microcontroller link reads it from the board.
enum eHARDWARE_REVISION { HW_REV_UNKNOWN = 0 };

// The charger's hardware type flag for its input-limit settings.
enum eHARDWARE_TYPE { HW_TYPE_DEFAULT = 0 };

// Carried as integers by the device MQTT and D-Bus interfaces; no behaviour
// of the controller core depends on them. The fixed type lets them hold any
// integer a peer sends.
enum eMIC_STATUS : int { MIC_STATUS_OFF = 0, MIC_STATUS_ON = 1 };
enum eBARCODE_STATUS : int { BARCODE_STATUS_IDLE = 0 };
enum eMQTT_IMAGER_STATUS : int { MQTT_IMAGER_STATUS_NONE = 0 };
enum eZR5_IMAGER_STATUS : int { ZR5_IMAGER_STATUS_NONE = 0 };
enum eHDLE_AUTO_CONNECT_STATUS : int { HDLE_AUTO_CONNECT_NONE = 0 };
enum eHANDLE_AUTO_CONNECT_REQUEST : int { HANDLE_AUTO_CONNECT_REQUEST_NONE = 0 };

struct tDBusImagerData {
    int nReg = 0;
    int fw = 0;
    int status = 0;
    bool uiu = false;
    int numCam = 0;
    int currCam = 0;
    int fmt = 0;
    int minLED = 0;
    int maxLED = 0;
    int hres = 0;
    int vres = 0;
    int color = 0;
};

struct tImageProperties {
    int brightness = 0;
    int contrast = 0;
    int saturation = 0;
    int hue = 0;
    int gamma = 0;
    int gain = 0;
    int sharpness = 0;
};

struct tDbusChargeData {
    int type = 0;
    int status = 0;
    double vindpm = 0.0;
    double iinlim = 0.0;
};

struct tInfraWifiInfo {
    bool connected = false;
    QString ssid;
    int quality = 0;
    int level = -1000;
    int noise = -1000;
};

// The engineering record: the controller's own health values, answered on
// D-Bus and written as one row of the data log. -1 (-1.0) means not known yet.
struct tMorvEngInfo {
    int battAdc = -1;
    int battPercent = -1;
    int reelTemp = -1;
    QString appStatus;
    int powerCycles = 0;
    int runTimeSec = 0;
    double cpuTemp = -1.0;
    double gpuTemp = -1.0;
    int battTempAdc = -1;
    QString videoNode = QStringLiteral("???");
    bool tempSensorPresent = false;
    bool uiuPresent = false;
    bool dataLogging = false;
};

// The thirteen texts of the record, in field order: "N/A" for a value not
// known yet, temperatures with one decimal, flags as "1" or "0".
QStringList engInfoText(const tMorvEngInfo &info);

// One access point a scan found.
namespace INFRASTRUCTURE {
struct tWifiNetwork {
    QString ssid;
    int level = 0;          // dBm
    int quality = 0;        // 0 (below -80 dBm) to 3 (-64 dBm and above)
    bool secured = false;
    bool connected = false; // the network the interface was joined to
};
using tWifiList = QVector<tWifiNetwork>;
}

} // namespace DK_TYPES

namespace INFRASTRUCTURE = DK_TYPES::INFRASTRUCTURE;

namespace VALD_MQTT {
// The storage named by the device MQTT interface.
enum eFILE_SYSTEM_TYPES { FS_SDCARD = 0, FS_INTERNAL = 1, FS_USB = 2 };
// The file type number a file record carries.
enum eFILE_TYPE : int {};
}

Q_DECLARE_METATYPE(DK_TYPES::eAppStatus)
Q_DECLARE_METATYPE(DK_TYPES::eTEMP_STATUS)
Q_DECLARE_METATYPE(DK_TYPES::eLEDStatus)
Q_DECLARE_METATYPE(DK_TYPES::eLEDErrorCodes)
Q_DECLARE_METATYPE(DK_TYPES::eHARDWARE_REVISION)
Q_DECLARE_METATYPE(DK_TYPES::eMQTT_IMAGER_STATUS)
Q_DECLARE_METATYPE(DK_TYPES::tDBusImagerData)
Q_DECLARE_METATYPE(DK_TYPES::tInfraWifiInfo)
Q_DECLARE_METATYPE(DK_TYPES::tDbusChargeData)
Q_DECLARE_METATYPE(DK_TYPES::tMorvEngInfo)
Q_DECLARE_METATYPE(VALD_MQTT::eFILE_SYSTEM_TYPES)
Q_DECLARE_METATYPE(DK_TYPES::eUNITS)
Q_DECLARE_METATYPE(DK_TYPES::eREEL_FREQUENCY)
Q_DECLARE_METATYPE(DK_TYPES::eEVENT_REEL_UPDATE)
Q_DECLARE_METATYPE(DK_TYPES::eSTATUS_REEL_UPDATE)
Q_DECLARE_METATYPE(DK_TYPES::INFRASTRUCTURE::tWifiList)

namespace DK_TYPES {
// Registers the queued-signal types under their namespace-qualified names, as
// connections made by signature text name them.
void registerMetaTypes();
}

#endif // DKTYPES_H
