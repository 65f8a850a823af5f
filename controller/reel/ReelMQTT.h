/*
 * Fixes the topic names and text forms through which the MQTT client and the reel understand each
 * other. A root plus "/update/+" is a subscription filter, the same root plus "/update" is the key
 * of its decoder in the client, and the leaf that remains picks the signal. The full request
 * topics are written out separately, so a change to a root has to be repeated in its update topic
 * and its requests. The codecs carry numbers as decimal text and flags as "1" or "0".
 */
#ifndef REELMQTT_H
#define REELMQTT_H

// The reel's MQTT topic tree and the payload codecs both sides speak.
// From the reel: root + "/update/" + leaf; to the reel: root + "/request/" + leaf.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace REEL_MQTT {

// Goes into the filters and into the pattern with which the client cuts the leaf off a topic, so
// both change together.
constexpr const char UPDATE[] = "update";
constexpr const char REQUEST[] = "request";

// Roots, in subscription order.
constexpr const char TOPIC_REEL_VERSION[] = "reel/version";
constexpr const char TOPIC_REEL_BATTERY[] = "reel/battery";
constexpr const char TOPIC_REEL_METER[] = "reel/meter";
constexpr const char TOPIC_REEL_UNIT[] = "reel/unit";
constexpr const char TOPIC_REEL_SONDE[] = "reel/sonde";
constexpr const char TOPIC_REEL_LED[] = "reel/led";
constexpr const char TOPIC_REEL_ZOOM[] = "reel/zoom";
// Topic comparison is case-sensitive, so "FW" has to keep its capitals. This root and the uboot
// root have one decoder between them in the client.
constexpr const char TOPIC_REEL_UPGRADE_FW[] = "reel/upgrade/FW";
constexpr const char TOPIC_REEL_UPGRADE_UBOOT[] = "reel/upgrade/uboot";
constexpr const char TOPIC_REEL_TEMPERATURE[] = "reel/temperature";
constexpr const char TOPIC_REEL_UIU[] = "reel/uiu";
constexpr const char TOPIC_REEL_POWER[] = "reel/power";
constexpr const char TOPIC_REEL_SSID[] = "reel/ssid";
constexpr const char TOPIC_REEL_EXPOSURE[] = "reel/exposure";
constexpr const char TOPIC_REEL_CLOCK[] = "reel/clock";
constexpr const char TOPIC_REEL_ENGINEERING[] = "reel/engineering";
constexpr const char TOPIC_REEL_IPV4[] = "reel/ipv4";

// Leaves.
constexpr const char SUBTOPIC_STATUS[] = "status";
// A leaf may hold letters only: the client's patterns accept no digit, underscore or hyphen there,
// and a message with such a leaf would find no decoder.
constexpr const char SUBTOPIC_LENGTH[] = "length";
constexpr const char SUBTOPIC_PERCENT[] = "percent";
constexpr const char SUBTOPIC_ADC[] = "adc";
constexpr const char SUBTOPIC_SW[] = "SW";
constexpr const char SUBTOPIC_UBOOT[] = "uboot";
// The direction gives the meaning: under "update" the reel asks the unit for its value, under
// "request" the unit asks the reel.
constexpr const char SUBTOPIC_GET[] = "get";
// Under "update" the reel hands the unit a new value, under "request" the unit hands one to the
// reel.
constexpr const char SUBTOPIC_SET[] = "set";
constexpr const char SUBTOPIC_LEVEL[] = "level";
constexpr const char SUBTOPIC_CREATE[] = "create";
constexpr const char SUBTOPIC_INFO[] = "info";
constexpr const char SUBTOPIC_UPLOAD[] = "upload";
constexpr const char SUBTOPIC_UPGRADE[] = "upgrade";
// Matched letter by letter against the reel's topic, so the spelling has to stay as it is.
constexpr const char SUBTOPIC_CELCIUS[] = "celcius";
constexpr const char SUBTOPIC_ZERO[] = "zero";
// Comes with firmware updates; the client raises the start event for it whatever number the
// payload holds.
constexpr const char SUBTOPIC_START[] = "start";
constexpr const char SUBTOPIC_SHUTDOWN[] = "shutdown";
constexpr const char SUBTOPIC_ROLL[] = "roll";
constexpr const char SUBTOPIC_PITCH[] = "pitch";
constexpr const char SUBTOPIC_SSID[] = "ssid";
constexpr const char SUBTOPIC_SHARED[] = "shared";

// Update topics of the roots (the keys of the client's dispatch map).
constexpr const char TOPIC_REEL_VERSION_UPDATE[] = "reel/version/update";
// Each of these has to equal its root plus "/update", because the client looks them up by dropping
// the last level: "reel/battery/update/adc" becomes "reel/battery/update".
constexpr const char TOPIC_REEL_BATTERY_UPDATE[] = "reel/battery/update";
constexpr const char TOPIC_REEL_METER_UPDATE[] = "reel/meter/update";
constexpr const char TOPIC_REEL_UNIT_UPDATE[] = "reel/unit/update";
constexpr const char TOPIC_REEL_SONDE_UPDATE[] = "reel/sonde/update";
constexpr const char TOPIC_REEL_LED_UPDATE[] = "reel/led/update";
constexpr const char TOPIC_REEL_ZOOM_UPDATE[] = "reel/zoom/update";
constexpr const char TOPIC_REEL_UPGRADE_FW_UPDATE[] = "reel/upgrade/FW/update";
constexpr const char TOPIC_REEL_UPGRADE_UBOOT_UPDATE[] = "reel/upgrade/uboot/update";
constexpr const char TOPIC_REEL_TEMPERATURE_UPDATE[] = "reel/temperature/update";
constexpr const char TOPIC_REEL_UIU_UPDATE[] = "reel/uiu/update";
constexpr const char TOPIC_REEL_POWER_UPDATE[] = "reel/power/update";
constexpr const char TOPIC_REEL_SSID_UPDATE[] = "reel/ssid/update";
constexpr const char TOPIC_REEL_EXPOSURE_UPDATE[] = "reel/exposure/update";
constexpr const char TOPIC_REEL_CLOCK_UPDATE[] = "reel/clock/update";
constexpr const char TOPIC_REEL_ENGINEERING_UPDATE[] = "reel/engineering/update";
constexpr const char TOPIC_REEL_IPV4_UPDATE[] = "reel/ipv4/update";

// Requests to the reel.
constexpr const char TOPIC_REEL_VERSION_REQUEST_GET[] = "reel/version/request/get";
constexpr const char TOPIC_REEL_BATT_REQUEST_GET[] = "reel/battery/request/get";
constexpr const char TOPIC_REEL_METER_REQUEST_GET[] = "reel/meter/request/get";
constexpr const char TOPIC_REEL_METER_REQUEST_ZERO[] = "reel/meter/request/zero";
constexpr const char TOPIC_REEL_UNIT_REQUEST_SET[] = "reel/unit/request/set";
constexpr const char TOPIC_REEL_UNIT_REQUEST_GET[] = "reel/unit/request/get";
constexpr const char TOPIC_REEL_SONDE_REQUEST_SET_FREQ[] = "reel/sonde/request/set";
// Sent with the payload "-1", while the other get requests carry "1".
constexpr const char TOPIC_REEL_SONDE_REQUEST_GET_FREQ[] = "reel/sonde/request/get";
constexpr const char TOPIC_REEL_LED_REQUEST_SET[] = "reel/led/request/set";
constexpr const char TOPIC_REEL_LED_REQUEST_GET[] = "reel/led/request/get";
constexpr const char TOPIC_REEL_ZOOM_REQUEST_SET[] = "reel/zoom/request/set";
constexpr const char TOPIC_REEL_ZOOM_REQUEST_GET[] = "reel/zoom/request/get";
// The upgrade topics come in threes: create carries a checksum, upload the content of the file,
// and upgrade just the flag "1".
constexpr const char TOPIC_REEL_UPGRADE_FW_REQUEST_CREATE[] = "reel/upgrade/FW/request/create";
constexpr const char TOPIC_REEL_UPGRADE_FW_REQUEST_UPLOAD[] = "reel/upgrade/FW/request/upload";
constexpr const char TOPIC_REEL_UPGRADE_FW_REQUEST_UPGRADE[] = "reel/upgrade/FW/request/upgrade";
constexpr const char TOPIC_REEL_UPGRADE_UBOOT_REQUEST_CREATE[] = "reel/upgrade/uboot/request/create";
constexpr const char TOPIC_REEL_UPGRADE_UBOOT_REQUEST_UPLOAD[] = "reel/upgrade/uboot/request/upload";
constexpr const char TOPIC_REEL_UPGRADE_UBOOT_REQUEST_UPGRADE[] = "reel/upgrade/uboot/request/upgrade";
constexpr const char TOPIC_REEL_TEMPERATURE_REQUEST_GET[] = "reel/temperature/request/get";
constexpr const char TOPIC_REEL_UIU_REQUEST_GET[] = "reel/uiu/request/get";
constexpr const char TOPIC_REEL_UIU_REQUEST_SET[] = "reel/uiu/request/set";
constexpr const char TOPIC_REEL_IPV4_REQUEST_SET[] = "reel/ipv4/request/set";
constexpr const char TOPIC_REEL_POWER_REQUEST_SHUTDOWN[] = "reel/power/request/shutdown";
constexpr const char TOPIC_REEL_EXPOSURE_REQUEST_LEVEL[] = "reel/exposure/request/level";
constexpr const char TOPIC_REEL_EXPOSURE_REQUEST_STATUS[] = "reel/exposure/request/status";
constexpr const char TOPIC_REEL_CLOCK_REQUEST_SET[] = "reel/clock/request/set";
constexpr const char TOPIC_REEL_CLOCK_REQUEST_STATUS[] = "reel/clock/request/status";
constexpr const char TOPIC_REEL_ENGINEERING_REQUEST_GET[] = "reel/engineering/request/get";

// The seventeen filters, each root's update topic + "/+", in the order they are subscribed.
extern const QStringList SUBSCRIBE_TOPIC_LIST;

// Payload codecs. Readers return false where the text does not parse.
bool readInt(const QByteArray &payload, int &value);
// As with readInt, value is left alone on failure. The decimal separator is a point whatever the
// system locale.
bool readDouble(const QByteArray &payload, double &value);
// Taken modulo 65536: -1 reads as 65535, 65536 as 0.
int toUnsigned16(int value);
// UTF-8 up to the first zero byte.
QString readText(const QByteArray &payload);
// Split at every comma, empty fields kept ("a,,b" gives three fields).
QStringList readList(const QByteArray &payload);

// Plain decimal with a leading minus where needed, so -1 becomes "-1".
QByteArray intPayload(int value);
// General form, 6 significant digits: 2.0 -> "2", 1234567 -> "1.23457e+06".
QByteArray doublePayload(double value);
// Writes "1" or "0"; the client reads flags more loosely and takes each nonzero number as set.
QByteArray flagPayload(bool value);

} // namespace REEL_MQTT

#endif // REELMQTT_H
