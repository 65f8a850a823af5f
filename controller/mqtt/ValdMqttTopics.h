#ifndef VALDMQTTTOPICS_H
#define VALDMQTTTOPICS_H

// The topic tree of the device MQTT interface: roots, request filters, leaf
// words, and the texts of the status and error values.

#include "DkTypes.h"

#include <QString>
#include <QStringList>

namespace VALD_MQTT {

constexpr const char REQUEST[] = "request";
constexpr const char UPDATE[] = "update";
constexpr const char SYS[] = "$SYS";

constexpr const char TOPIC_DEVICE_STATUS_BATTERY[] = "device/status/battery";
constexpr const char TOPIC_DEVICE_STATUS_INFO[] = "device/status/info";
constexpr const char TOPIC_DEVICE_STATUS_VERSION[] = "device/status/version";
constexpr const char TOPIC_DEVICE_STATUS_TIME[] = "device/status/time";
constexpr const char TOPIC_DEVICE_STATUS_HDMI[] = "device/status/hdmi";
constexpr const char TOPIC_DEVICE_STATUS_MIC[] = "device/status/mic";
constexpr const char TOPIC_DEVICE_UPGRADE[] = "device/upgrade";
constexpr const char TOPIC_IMAGER_LED[] = "imager/LED";
constexpr const char TOPIC_IMAGER_ZOOM[] = "imager/zoom";
constexpr const char TOPIC_IMAGER_CAMERA[] = "imager/camera";
constexpr const char TOPIC_IMAGER_UIU[] = "imager/UIU";
constexpr const char TOPIC_MEDIA_MODE[] = "media/mode";
constexpr const char TOPIC_MEDIA_STATUS[] = "media/status";
constexpr const char TOPIC_MEDIA_CAPTURE[] = "media/capture";
constexpr const char TOPIC_MEDIA_UPLOAD[] = "media/upload";
constexpr const char TOPIC_MEDIA_BARCODE[] = "media/barcode";
constexpr const char TOPIC_FILES_FILESYSTEM[] = "files/filesystem";
constexpr const char TOPIC_FILES_FILES[] = "files/files";
constexpr const char TOPIC_CONFIG_WIFI[] = "config/wifi";
constexpr const char TOPIC_ENG_LOG[] = "eng/log";
constexpr const char TOPIC_ENG_MFG[] = "eng/mfg";

// The request filters in dispatch order: a file-system topic also contains
// "files/files", so its filter must come first.
const QStringList &defaultTopicList();

constexpr const char SUBTOPIC_GET[] = "get";
constexpr const char SUBTOPIC_SET[] = "set";
constexpr const char SUBTOPIC_CLEAR[] = "clear";
constexpr const char SUBTOPIC_CREATE[] = "create";
constexpr const char SUBTOPIC_UPLOAD[] = "upload";
constexpr const char SUBTOPIC_UPDATE[] = "update";
constexpr const char SUBTOPIC_DELETE[] = "delete";
constexpr const char SUBTOPIC_INCREMENT[] = "increment";
constexpr const char SUBTOPIC_DECREMENT[] = "decrement";
constexpr const char SUBTOPIC_SWITCH[] = "switch";
constexpr const char SUBTOPIC_TOGGLE[] = "toggle";
constexpr const char SUBTOPIC_GET_BATT[] = "getBatt";
constexpr const char SUBTOPIC_GET_CHARGE[] = "getCharging";
constexpr const char SUBTOPIC_GET_NCAMS[] = "getNCams";
constexpr const char SUBTOPIC_GET_STATUS[] = "getStatus";
constexpr const char SUBTOPIC_SET_STATUS[] = "setStatus";
constexpr const char SUBTOPIC_GET_SIZE[] = "getSize";
constexpr const char SUBTOPIC_GET_PCT[] = "getPct";
constexpr const char SUBTOPIC_GET_FILELIST[] = "getFileList";
constexpr const char SUBTOPIC_SET_HOTSPOT[] = "setHotspot";
constexpr const char SUBTOPIC_WIFI_OFF[] = "setWifiOff";
constexpr const char SUBTOPIC_SET_INFRA_SSID[] = "setInfraSSID";
constexpr const char SUBTOPIC_SET_INFRA_PASS[] = "setInfraPass";
constexpr const char SUBTOPIC_SET_P2P[] = "setP2P";
constexpr const char SUBTOPIC_SET_UUID[] = "setUUID";
constexpr const char SUBTOPIC_TAKE_PHOTO[] = "takePhoto";
constexpr const char SUBTOPIC_START_VID[] = "startVideo";
constexpr const char SUBTOPIC_STOP_VID[] = "stopVideo";
constexpr const char SUBTOPIC_ANGLE[] = "angle";
constexpr const char SUBTOPIC_START[] = "start";

enum eDEVICE_STATUS {
    DEVICE_STATUS_READY = 0,
    DEVICE_STATUS_BUSY = 1,
    DEVICE_STATUS_ERROR = 2,
    DEVICE_STATUS_SHUTTING_DOWN = 3,
    DEVICE_STATUS_UPDATE = 4,
    DEVICE_STATUS_UPDATE_SUCCESS = 5,
    DEVICE_STATUS_UPDATE_FAILURE = 6,
    DEVICE_STATUS_UPDATE_TIMEOUT = 7,
    DEVICE_STATUS_UPDATE_BATT_CHECK_IN_PROGRESS = 8,
    DEVICE_STATUS_UPDATE_BATT_CHECK_FAILURE = 9,
    DEVICE_STATUS_UPDATE_BATT_CHECK_SUCCESS = 10,
    DEVICE_STATUS_UPDATE_DOWNLOAD_IN_PROGRESS = 11,
    DEVICE_STATUS_UPDATE_DOWNLOAD_FAILURE = 12,
    DEVICE_STATUS_UPDATE_DOWNLOAD_SUCCESS = 13
};

enum eDEVICE_ERROR {
    DEVICE_ERROR_NONE = 0,
    DEVICE_ERROR_INVALID_TOPIC = 1,
    DEVICE_ERROR_INVALID_PAYLOAD = 2,
    DEVICE_ERROR_INVALID_HANDLE = 3,
    DEVICE_ERROR_FILE_NOT_FOUND = 4,
    DEVICE_ERROR_CARD_NOT_SUPPORTED = 5,
    DEVICE_ERROR_CARD_NOT_FOUND = 6,
    DEVICE_ERROR_SSID_NOT_FOUND = 7,
    DEVICE_ERROR_PASSPHRASE_FAIL = 8
};

enum eMEDIA_STATUS { MEDIA_STATUS_READY = 0, MEDIA_STATUS_CAPTURING = 1, MEDIA_STATUS_NOT_READY = 2 };

// Fixed type: the capture actions relayed here run to 4.
enum eMEDIA_CAPTURE : int {
    MEDIA_CAPTURE_NONE = 0,
    MEDIA_CAPTURE_TAKE_PHOTO = 1,
    MEDIA_CAPTURE_START_VIDEO = 2,
    MEDIA_CAPTURE_STOP_VIDEO = 3
};

enum eFILE_SYSTEM_STATUS { FILE_SYSTEM_READY = 0, FILE_SYSTEM_NOT_AVAILABLE = 1 };

// Carried by the media-mode request signal; nothing here interprets it.
enum eMEDIA_MODE { MEDIA_MODE_NONE = 0 };

// Texts as published; a value outside the enumeration gives "????" (status)
// or "???" (the others).
QString deviceStatusText(int status);
QString deviceErrorText(int error);
QString mediaStatusText(int status);
QString mediaCaptureText(int capture);
QString fileSystemStatusText(int status);

// "sd", "mmc", "usb"; empty for any other value.
QString cardWord(int card);
// The card a topic word names, by exact comparison; false for any other word.
bool cardFromWord(const QString &word, eFILE_SYSTEM_TYPES &card);

// The device status that an application status of the controller shows.
eDEVICE_STATUS deviceStatusOf(int appStatus);

} // namespace VALD_MQTT

Q_DECLARE_METATYPE(VALD_MQTT::eDEVICE_STATUS)
Q_DECLARE_METATYPE(VALD_MQTT::eDEVICE_ERROR)
Q_DECLARE_METATYPE(VALD_MQTT::eMEDIA_STATUS)
Q_DECLARE_METATYPE(VALD_MQTT::eMEDIA_CAPTURE)
Q_DECLARE_METATYPE(VALD_MQTT::eFILE_SYSTEM_STATUS)
Q_DECLARE_METATYPE(VALD_MQTT::eMEDIA_MODE)

#endif // VALDMQTTTOPICS_H
