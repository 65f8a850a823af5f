/*
 * Packs an offered firmware version, kept as text, and the topic on which AethraMQTTClient awaits
 * the answer into the JSON request that it publishes.
 */
#include "AethraFWReqToken.h"
#include "JsonHelper.h"

AethraFWReqToken::AethraFWReqToken(const QString &firmwareVersion, const QString &responseTopic)
    : mFirmwareVersion(firmwareVersion)
    , mResponseTopic(responseTopic)
{
}

QJsonObject AethraFWReqToken::toJson() const
{
    return QJsonObject { { QStringLiteral("firmwareVersion"), mFirmwareVersion },
                         { QStringLiteral("responseTopic"), mResponseTopic } };
}

QByteArray AethraFWReqToken::toBytes() const
{
    QJsonObject obj = toJson();
    return JsonHelper::getBytes(obj);
}
