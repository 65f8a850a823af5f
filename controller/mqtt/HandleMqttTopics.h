/*
 * Supplies the topic strings for talking to a camera handle's broker as compile-time constants.
 * Some are base topics and leaves to be joined by the user, others are complete topics. Being
 * constexpr, they have internal linkage, so several source files can include them without clashing
 * definitions.
 */
#ifndef HANDLEMQTTTOPICS_H
#define HANDLEMQTTTOPICS_H

// The topics of a camera handle's broker, as the handle names them.

namespace VALD_MQTT_CLIENT {

// The direction word goes between base topic and leaf: imager/LED, request and set give
// imager/LED/request/set.
constexpr const char REQUEST[] = "request";
constexpr const char UPDATE[] = "update";

constexpr const char TOPIC_IMAGER_CAMERA[] = "imager/camera";
constexpr const char TOPIC_IMAGER_LED[] = "imager/LED";
constexpr const char TOPIC_STATUS_BATTERY[] = "device/status/battery";
constexpr const char TOPIC_STATUS_VERSION[] = "device/status/version";
constexpr const char TOPIC_FILES_FILES[] = "files/files";

// Leaves carry no slash; the code that joins them has to add it.
constexpr const char SUBTOPIC_STATUS[] = "status";
constexpr const char SUBTOPIC_NCAMS[] = "NCams";
constexpr const char SUBTOPIC_SET[] = "set";
constexpr const char SUBTOPIC_MODE[] = "mode";
constexpr const char SUBTOPIC_MEDIA_RQ_MODE[] = "mediaRq";
constexpr const char SUBTOPIC_BTN_TOGGLED[] = "btnToggled";
constexpr const char SUBTOPIC_BATTERY_PCNT[] = "battery";
constexpr const char SUBTOPIC_BATTERY_CHARGING[] = "charging";
constexpr const char SUBTOPIC_SW[] = "SW";
constexpr const char SUBTOPIC_UBOOT[] = "uboot";
constexpr const char SUBTOPIC_CAMERA_SOURCE_RQ[] = "sourceRequest";

// Complete from here on. The direction word is written out in each string, so changing REQUEST or
// UPDATE does not reach them.
constexpr const char TOPIC_NETWORK_IPADDR[] = "config/network/update/ipaddr";
constexpr const char TOPIC_NETWORK_PING[] = "config/network/update/ping";
constexpr const char TOPIC_WIFI_SSID[] = "config/wifi/update/ssid";
constexpr const char TOPIC_WIFI_DISCONNECT[] = "config/wifi/update/disconnect";
constexpr const char TOPIC_REQUEST_IMAGE_LED_SET[] = "imager/LED/request/set";
constexpr const char TOPIC_REQUEST_IMAGE_LED_INCR[] = "imager/LED/request/increment";
constexpr const char TOPIC_REQUEST_IMAGE_LED_DECR[] = "imager/LED/request/decrement";
constexpr const char TOPIC_CAPTURE_MODE_NOTIFY[] = "imager/camera/request/notifyMode";
constexpr const char TOPIC_REQUEST_IMAGER_PROP_SET[] = "imager/properties/request/set";
constexpr const char TOPIC_FILES_FILES_CREATE_SW[] = "files/files/request/create/SW";
constexpr const char TOPIC_FILES_FILES_UPLOAD_SW[] = "files/files/request/upload/SW";
// The word update is the operation asked for here, below request, and not the direction word
// UPDATE.
constexpr const char TOPIC_FILES_FILES_UPDATE_SW[] = "files/files/request/update/SW";
constexpr const char TOPIC_FILES_FILES_CREATE_UBOOT[] = "files/files/request/create/uboot";
constexpr const char TOPIC_FILES_FILES_UPLOAD_UBOOT[] = "files/files/request/upload/uboot";
constexpr const char TOPIC_FILES_FILES_UPDATE_UBOOT[] = "files/files/request/update/uboot";

} // namespace VALD_MQTT_CLIENT

#endif // HANDLEMQTTTOPICS_H
