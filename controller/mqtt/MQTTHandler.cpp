#include "MQTTHandler.h"
#include "CalibrationHandler.h"
#include "CmdOptions.h"
#include "DravikMain.h"
#include "SysEnv.h"

#include <QDebug>

using namespace VALD_MQTT;

constexpr const char MQTTHandler::SW_VERSION[];

MQTTHandler::MQTTHandler(DravikMain &main, QObject *parent)
    : MQTTData(parent)
    , mMain(main)
{
}

MQTTHandler::~MQTTHandler() = default;

void MQTTHandler::init(bool mmc, bool sd, bool usb)
{
    mbMMCSupported = mmc;
    mbSDSupported = sd;
    mbUSBSupported = usb;
    MQTTBase::init(SysEnv::setting("LOCAL_MQTT_HOST", QStringLiteral("127.0.0.1")),
                   SysEnv::port("LOCAL_MQTT_PORT", 1883));
}

bool MQTTHandler::isCardSupported(eFILE_SYSTEM_TYPES card)
{
    switch (card) {
    case FS_SDCARD: return mbSDSupported;
    case FS_INTERNAL: return mbMMCSupported;
    case FS_USB: return mbUSBSupported;
    }
    return false;
}

bool MQTTHandler::isCardConnected(eFILE_SYSTEM_TYPES card)
{
    return isCardSupported(card);
}

void MQTTHandler::connectedToBroker(bool connected)
{
    qDebug().noquote() << "MQTTHandler::connectedToBroker " << (connected ? "true" : "false");
    if (!connected)
        return;
    publishHeldMessages();
    subscribeToSignals({ QStringLiteral("cob/onoff/+") });

    QString boardID;
    if (CalibrationHandler *calibration = mMain.calibration())
        calibration->getBoardID(boardID);
    update_device_status_info(QStringLiteral("N/A"), QString::number(CmdOptions::mSerialNum),
                              QString::fromUtf8(CmdOptions::mUUID), boardID);
    updateBtnBrdVers(mBtnBrdVersion.toInt());
}

void MQTTHandler::topicSubscribed(QString, bool, uchar)
{
}

// ---- values the controller reports directly ----

void MQTTHandler::updateBattLevel(int pct)
{
    mBattLevel = pct;
    update_device_status_battery_statusBattery(pct);
}

void MQTTHandler::updateBattCharging(bool isCharging)
{
    mbBattCharging = isCharging;
    update_device_status_battery_statusCharging(isCharging);
}

void MQTTHandler::updateSWVersions(bool request)
{
    update_device_status_version(QString::fromLatin1(SW_VERSION), mBtnBrdVersion, request);
}

void MQTTHandler::updateBtnBrdVers(int version)
{
    const QString text = QString::number(version);
    if (text == mBtnBrdVersion)
        return;
    mBtnBrdVersion = text;
    updateSWVersions(false);
}

void MQTTHandler::updateRqHostCapture(int action)
{
    update_media_status_capture(static_cast<eMEDIA_CAPTURE>(action));
}

void MQTTHandler::updateMediaStatus(int status)
{
    const bool known = status == MEDIA_STATUS_READY || status == MEDIA_STATUS_CAPTURING;
    update_media_status_status(known ? static_cast<eMEDIA_STATUS>(status) : MEDIA_STATUS_NOT_READY);
}

// ---- request operations ----

void MQTTHandler::notServed(const char *operation, const QString &leaf)
{
    qDebug() << "request not served:" << operation << leaf;
    update_device_error(DEVICE_ERROR_INVALID_TOPIC);
}

void MQTTHandler::device_status_battery(QString leaf)
{
    notServed("device_status_battery", leaf);
}

void MQTTHandler::device_status_info(QString leaf)
{
    notServed("device_status_info", leaf);
}

void MQTTHandler::device_status_version(QString leaf)
{
    notServed("device_status_version", leaf);
}

void MQTTHandler::device_status_time(QString leaf, QString)
{
    notServed("device_status_time", leaf);
}

void MQTTHandler::device_status_mic(QString, int)
{
}

void MQTTHandler::imager_LED(QString leaf, uchar)
{
    notServed("imager_LED", leaf);
}

void MQTTHandler::imager_zoom(QString leaf, double)
{
    notServed("imager_zoom", leaf);
}

void MQTTHandler::imager_camera(QString leaf, uchar)
{
    notServed("imager_camera", leaf);
}

void MQTTHandler::imager_UIU(QString leaf, bool)
{
    notServed("imager_UIU", leaf);
}

void MQTTHandler::media_mode(QString, int)
{
}

void MQTTHandler::media_status(QString leaf)
{
    notServed("media_status", leaf);
}

void MQTTHandler::media_capture(eFILE_SYSTEM_TYPES, QString)
{
    update_device_error(DEVICE_ERROR_INVALID_TOPIC);
}

void MQTTHandler::media_upload(eFILE_SYSTEM_TYPES card, QString leaf)
{
    media_capture(card, leaf);
}

void MQTTHandler::media_barcode(QString, bool)
{
}

void MQTTHandler::files_filesystem(eFILE_SYSTEM_TYPES, QString leaf, QString)
{
    notServed("files_filesystem", leaf);
}

void MQTTHandler::files_files(eFILE_SYSTEM_TYPES, QString leaf, QString, QByteArray)
{
    notServed("files_files", leaf);
}

void MQTTHandler::config_wifi(QString leaf, QString, QString)
{
    notServed("config_wifi", leaf);
}

void MQTTHandler::eng_log(QString leaf, QString)
{
    notServed("eng_log", leaf);
}

void MQTTHandler::eng_mfg(QString leaf, QString, QString)
{
    notServed("eng_mfg", leaf);
}
