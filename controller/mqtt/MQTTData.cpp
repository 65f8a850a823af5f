/*
 * Passes the controller's status values on to the MQTT publishers inherited from MQTTBase and
 * cleans up after file transfers. Most status slots store the value before publishing it, so
 * MQTTHandler can answer a later get request from the stored copy. The cleanup works on the held
 * files that MQTTHandler's transfer steps fill, with both paths derived from the name in
 * mCreateFile.
 */
#include "MQTTData.h"
#include "TavoTopics.h"
#include "TransferFile.h"

#include <QDebug>

#include <cerrno>

MQTTData::MQTTData(QObject *parent)
    : MQTTBase(parent)
{
}

MQTTData::~MQTTData() = default;

QString MQTTData::deviceTimeText(int dateFormat, int timeFormat, const QDateTime &dateTime)
{
    QString datePattern;
    switch (dateFormat) {
    case CLOCK::DATE_FMT_MONTH_FIRST: datePattern = QStringLiteral("MM/dd/yy"); break;
    case CLOCK::DATE_FMT_YEAR_FIRST: datePattern = QStringLiteral("yyyy/MM/dd"); break;
    default: datePattern = QStringLiteral("dd/MM/yy"); break;
    }
    // The A makes Qt count hh in twelve hours: 14:07:09 becomes 02:07:09 PM. Formats other than
    // TIME_FMT_24H end up here too.
    const QString timePattern = timeFormat == CLOCK::TIME_FMT_24H ? QStringLiteral("hh:mm:ss")
                                                                  : QStringLiteral("hh:mm:ss A");
    // An invalid dateTime, such as mDateTime before the first updateDateTime, formats as two empty
    // parts, leaving a single space.
    QString text = dateTime.toString(datePattern) + QLatin1Char(' ') + dateTime.toString(timePattern);
    return text.replace(QLatin1Char('/'), QLatin1Char('-'));
}

void MQTTData::updateLedLevel(int level)
{
    mLedLevel = level;
    update_imager_led_status(static_cast<uchar>(level & 0xFF));
}

void MQTTData::updateZoomLevel(double lvl)
{
    mZoomLevel = lvl;
    update_imager_zoom_status(lvl);
}

void MQTTData::updateDateTime(CLOCK::tDateTime dateTime)
{
    mDateFormat = dateTime.dateFmt;
    mTimeFormat = dateTime.timeFmt;
    mDateTime = dateTime.dateTime;
    update_device_status_time(deviceTimeText(mDateFormat, mTimeFormat, mDateTime));
}

// MQTTHandler answers a get by passing mbUIUEnabled back in here, so skipping unchanged values
// would leave that request without a reply.
void MQTTData::updateUIUEnabled(bool enabled)
{
    mbUIUEnabled = enabled;
    update_imager_UIU_status(enabled);
}

void MQTTData::updateHDMIStatus(QString status)
{
    mHDMIStatus = status;
    update_device_status_hdmi(status);
}

void MQTTData::updateMicrophoneStatus(int status)
{
    mMicStatus = status;
    update_device_status_mic(status);
}

void MQTTData::updateBarcodeStatus(bool status)
{
    mbBarcodeStatus = status;
    update_media_barcode_status(status);
}

void MQTTData::updateMediaModeStatus(int status)
{
    mMediaModeStatus = status;
    update_media_mode_status(status);
}

void MQTTData::updateWifiMode(int mode)
{
    update_config_wifi_mode(mode);
}

void MQTTData::updateWifiSsid(QString ssid)
{
    update_config_wifi_ssid(ssid);
}

void MQTTData::updateTavoRingLight(int ledLevel)
{
    publishTopic(QString::fromLatin1(TavoTopics::IN_RING_LIGHT), ledLevel, false);
}

void MQTTData::updateTavoZoom(double zoom)
{
    publishTopic(QString::fromLatin1(TavoTopics::IN_ZOOM), zoom, false);
}

void MQTTData::updateTavoUpIsUp(bool upIsUp)
{
    // The head reads an integer, not "true" or "false".
    publishTopic(QString::fromLatin1(TavoTopics::IN_UP_IS_UP), upIsUp ? 1 : 0, false);
}

void MQTTData::deleteCreateFile()
{
    // Empty before the first create request and after one with a refused name; neither path can be
    // derived then.
    const QString target = mCreateFile.fileName();
    if (target.isEmpty())
        return;
    // Letting mUploadFile go also discards an upload still being written: uploadWritten then has
    // no held file to put in place.
    removeHeld(mUploadFile, TransferFile::tempPath(target));
    // A file that was there before the transfer is never held: it stays.
    removeHeld(mWrittenFile, target);
}

void MQTTData::removeHeld(HeldFile &file, const QString &path)
{
    switch (file.removeIfNamedBy(path)) {
    case HeldFile::ANOTHER_FILE:
        qWarning() << "left in place: its name names another file by now:" << path;
        break;
    case HeldFile::CHANGED:
        qWarning() << "left in place: written into since it was verified:" << path;
        break;
    case HeldFile::FAILED:
        qWarning() << "error removing :" << path << "errno =" << errno;
        break;
    case HeldFile::REMOVED:
    // NOT_HELD is ordinary, for instance once processUpdateFile has moved mWrittenFile into
    // mHandedPackage.
    case HeldFile::NOT_THERE:
    case HeldFile::NOT_HELD:
        break;
    }
    // Released whatever the outcome, so a file left in place is not tried again by a later
    // cleanup.
    file.release();
}
