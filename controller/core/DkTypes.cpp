#include "DkTypes.h"
#include "SysEnv.h"

QString DK_TYPES::appStatusText(int status)
{
    static const char *const texts[] = {
        "Ready",
        "Initializing",
        "Generic Shutdown",
        "Software Update in Progress",
        "Software Update Success",
        "Software Update Failure",
        "Software Update Timeout",
        "Software Update Batt Check in Progress",
        "Software Update Batt Check Failure",
        "Software Update Batt Check Success",
        "Software Update Download in Progress",
        "Software Update Download Fail",
        "Software Update Download Success",
        "Shutdown Low External Battery",
        "Shutdown Low Internal Battery",
        "Shutdown Battery Temperature",
        "Shutdown Button Press",
        "Shutdown Auto Off",
    };
    if (status < 0 || status > APP_STATUS_SHUTDOWN_AUTO_OFF)
        return QStringLiteral("???");
    return QString::fromLatin1(texts[status]);
}

bool DK_TYPES::isAppStatus(int value)
{
    return value >= APP_STATUS_READY && value <= APP_STATUS_SHUTDOWN_AUTO_OFF;
}

QString DK_TYPES::reelMqttIp()
{
    return SysEnv::setting("REEL_MQTT_IP", QString::fromLatin1(REEL_MQTT_IP));
}

QString DK_TYPES::reelRndisMqttIp()
{
    return SysEnv::setting("REEL_USB_ADDRESS", QString::fromLatin1(REEL_RNDIS_MQTT_IP));
}

int DK_TYPES::reelMqttPort()
{
    return SysEnv::port("REEL_MQTT_PORT", 1883);
}

void DK_TYPES::registerMetaTypes()
{
    qRegisterMetaType<DK_TYPES::eAppStatus>("DK_TYPES::eAppStatus");
    qRegisterMetaType<DK_TYPES::tDBusImagerData>("DK_TYPES::tDBusImagerData");
    qRegisterMetaType<DK_TYPES::tInfraWifiInfo>("DK_TYPES::tInfraWifiInfo");
    qRegisterMetaType<DK_TYPES::eTEMP_STATUS>("DK_TYPES::eTEMP_STATUS");
    qRegisterMetaType<VALD_MQTT::eFILE_SYSTEM_TYPES>("VALD_MQTT::eFILE_SYSTEM_TYPES");
    qRegisterMetaType<DK_TYPES::eUNITS>("DK_TYPES::eUNITS");
    qRegisterMetaType<DK_TYPES::eREEL_FREQUENCY>("DK_TYPES::eREEL_FREQUENCY");
    qRegisterMetaType<DK_TYPES::eEVENT_REEL_UPDATE>("DK_TYPES::eEVENT_REEL_UPDATE");
    qRegisterMetaType<DK_TYPES::eSTATUS_REEL_UPDATE>("DK_TYPES::eSTATUS_REEL_UPDATE");
    qRegisterMetaType<DK_TYPES::INFRASTRUCTURE::tWifiList>("DK_TYPES::INFRASTRUCTURE::tWifiList");
}

namespace {

QString numberOrNA(int value)
{
    return value == -1 ? QStringLiteral("N/A") : QString::number(value);
}

QString degreesOrNA(double value)
{
    return value == -1.0 ? QStringLiteral("N/A") : QString::number(value, 'f', 1);
}

QString flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

}

QStringList DK_TYPES::engInfoText(const tMorvEngInfo &info)
{
    return { numberOrNA(info.battAdc),
             numberOrNA(info.battPercent),
             numberOrNA(info.reelTemp),
             info.appStatus,
             QString::number(info.powerCycles),
             QString::number(info.runTimeSec),
             degreesOrNA(info.cpuTemp),
             degreesOrNA(info.gpuTemp),
             numberOrNA(info.battTempAdc),
             info.videoNode.isEmpty() ? QStringLiteral("N/A") : info.videoNode,
             flag(info.tempSensorPresent),
             flag(info.uiuPresent),
             flag(info.dataLogging) };
}

QString DK_TYPES::runtimeDir()
{
    return SysEnv::path(QString::fromLatin1(RUNTIME_DIR));
}

// Where a client with that runtime folder finds the server.
QString DK_TYPES::pulseServer()
{
    return QStringLiteral("unix:") + runtimeDir() + QStringLiteral("/pulse/native");
}
