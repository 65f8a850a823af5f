/*
 * Builds the request filters of the device interface and translates its numeric values to
 * published words. The text functions share one bounds-checked lookup, in which the value itself
 * is the index into a fixed list. Card words also go the other way, through the same list, so the
 * two directions cannot drift apart. Application statuses are mapped to device statuses by a
 * switch and one numeric offset. The lists are function-local statics, built at the first call and
 * only read afterwards.
 */
#include "ValdMqttTopics.h"

namespace VALD_MQTT {

namespace {

// The value is the list index, so each list must keep the order and numbering of its enumeration.
// With 14 texts, 13 gives the last one, while 14 and -1 give the fallback.
QString textOf(int value, const QStringList &texts, const char *other)
{
    return value >= 0 && value < texts.size() ? texts.at(value) : QString::fromLatin1(other);
}

// root/request/+ ; root/+/request/+ for capture and upload; two levels after
// "request" where a handle follows the leaf.
QString filter(const char *root, bool cardLevel, bool handleLevel)
{
    // "+" matches exactly one level. "media/capture" with a card level becomes
    // "media/capture/+/request/+", and "files/files" with both levels becomes
    // "files/files/+/request/+/+".
    return QString::fromLatin1(root) + (cardLevel ? QStringLiteral("/+/") : QStringLiteral("/"))
            + QLatin1String(REQUEST) + (handleLevel ? QStringLiteral("/+/+") : QStringLiteral("/+"));
}

}

const QStringList &defaultTopicList()
{
    // The reference returned stays valid for the life of the program, as the list is built once
    // and kept.
    static const QStringList list {
        filter(TOPIC_DEVICE_STATUS_BATTERY, false, false),
        filter(TOPIC_DEVICE_STATUS_INFO, false, false),
        filter(TOPIC_DEVICE_STATUS_VERSION, false, false),
        filter(TOPIC_DEVICE_STATUS_TIME, false, false),
        filter(TOPIC_DEVICE_STATUS_HDMI, false, false),
        filter(TOPIC_DEVICE_STATUS_MIC, false, false),
        filter(TOPIC_DEVICE_UPGRADE, false, false),
        filter(TOPIC_IMAGER_LED, false, false),
        filter(TOPIC_IMAGER_ZOOM, false, false),
        filter(TOPIC_IMAGER_CAMERA, false, false),
        filter(TOPIC_IMAGER_UIU, false, false),
        filter(TOPIC_MEDIA_MODE, false, false),
        filter(TOPIC_MEDIA_STATUS, false, false),
        filter(TOPIC_MEDIA_CAPTURE, true, false),
        filter(TOPIC_MEDIA_UPLOAD, true, false),
        filter(TOPIC_MEDIA_BARCODE, false, false),
        filter(TOPIC_FILES_FILESYSTEM, true, true),
        filter(TOPIC_FILES_FILES, true, true),
        filter(TOPIC_CONFIG_WIFI, false, true),
        filter(TOPIC_ENG_LOG, false, true),
        filter(TOPIC_ENG_MFG, false, true),
    };
    return list;
}

QString deviceStatusText(int status)
{
    // Entries 0 to 13 follow eDEVICE_STATUS. A text inserted in the middle would shift the meaning
    // of each value after it.
    static const QStringList texts {
        QStringLiteral("ready"),
        QStringLiteral("busy"),
        QStringLiteral("error"),
        QStringLiteral("shutting down"),
        QStringLiteral("update"),
        QStringLiteral("update success"),
        QStringLiteral("update failure"),
        QStringLiteral("update timeout"),
        QStringLiteral("update batt check in progress"),
        QStringLiteral("update batt check failure"),
        QStringLiteral("update batt check success"),
        QStringLiteral("update download in progress"),
        QStringLiteral("update download failure"),
        QStringLiteral("update download success"),
    };
    return textOf(status, texts, "????");
}

QString deviceErrorText(int error)
{
    static const QStringList texts {
        QStringLiteral("none"),
        QStringLiteral("invalid topic"),
        QStringLiteral("invalid payload"),
        QStringLiteral("invalid handle"),
        QStringLiteral("file not found"),
        QStringLiteral("card not supported"),
        QStringLiteral("card not found"),
        QStringLiteral("SSID not found"),
        QStringLiteral("passphrase fail"),
    };
    return textOf(error, texts, "???");
}

QString mediaStatusText(int status)
{
    static const QStringList texts { QStringLiteral("ready"), QStringLiteral("capturing"),
                                     QStringLiteral("not ready") };
    return textOf(status, texts, "???");
}

QString mediaCaptureText(int capture)
{
    static const QStringList texts { QString(), QLatin1String(SUBTOPIC_TAKE_PHOTO), QLatin1String(SUBTOPIC_START_VID),
                                     QLatin1String(SUBTOPIC_STOP_VID) };
    return textOf(capture, texts, "???");
}

QString fileSystemStatusText(int status)
{
    static const QStringList texts { QStringLiteral("ready"), QStringLiteral("not available") };
    return textOf(status, texts, "???");
}

QString cardWord(int card)
{
    static const QStringList words { QStringLiteral("sd"), QStringLiteral("mmc"), QStringLiteral("usb") };
    return textOf(card, words, "");
}

bool cardFromWord(const QString &word, eFILE_SYSTEM_TYPES &card)
{
    // Compares against cardWord for each value, so a new card needs its word there and a place
    // within this range.
    for (int c = FS_SDCARD; c <= FS_USB; ++c) {
        if (word == cardWord(c)) {
            card = static_cast<eFILE_SYSTEM_TYPES>(c);
            return true;
        }
    }
    // The caller's card keeps its old value here, so the result must be checked before card is
    // used.
    return false;
}

eDEVICE_STATUS deviceStatusOf(int appStatus)
{
    using namespace DK_TYPES;
    // Only the start and shutdown statuses are named one by one; the update statuses are caught by
    // the range test after the switch.
    switch (appStatus) {
    case APP_STATUS_INITIALIZING:
        return DEVICE_STATUS_BUSY;
    case APP_STATUS_GENERIC_SHUTDOWN:
    case APP_STATUS_SHUTDOWN_LOW_EXT_BATT:
    case APP_STATUS_SHUTDOWN_LOW_INT_BATT:
    case APP_STATUS_SHUTDOWN_BATT_TEMP:
    case APP_STATUS_SHUTDOWN_BUTTON_PRESS:
    case APP_STATUS_SHUTDOWN_AUTO_OFF:
        return DEVICE_STATUS_SHUTTING_DOWN;
    default:
        break;
    }
    // The update statuses 3 to 12 line up with the device statuses 4 to 13.
    if (appStatus >= APP_STATUS_SW_UPDATE_IN_PROGRESS && appStatus <= APP_STATUS_SW_UPDATE_DOWNLOAD_SUCCESS)
        return static_cast<eDEVICE_STATUS>(appStatus + 1);
    // What neither the switch nor the range names shows as ready, including numbers outside the
    // enumeration. DEVICE_STATUS_ERROR is not a result of this mapping.
    return DEVICE_STATUS_READY;
}

} // namespace VALD_MQTT
