/*
 * Builds the shadow update that tells the cloud which firmware runs: version 42 becomes
 * {"state":{"reported":{"firmwareVersion":"42"}}}, which AethraMQTTClient publishes once its delta
 * subscription is confirmed.
 */
#include "AethraFWReportedVersionToken.h"
#include "JsonHelper.h"

AethraFWReportedVersionToken::AethraFWReportedVersionToken(int version)
    : mVersion(version)
{
}

QJsonObject AethraFWReportedVersionToken::toJson() const
{
    // The shadow holds the number as text.
    const QJsonObject reported { { QStringLiteral("firmwareVersion"), QString::number(mVersion) } };
    return QJsonObject { { QStringLiteral("state"), QJsonObject { { QStringLiteral("reported"), reported } } } };
}

QByteArray AethraFWReportedVersionToken::toBytes() const
{
    QJsonObject obj = toJson();
    return JsonHelper::getBytes(obj);
}
