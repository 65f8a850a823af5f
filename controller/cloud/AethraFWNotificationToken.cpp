#include "AethraFWNotificationToken.h"

AethraFWNotificationToken::AethraFWNotificationToken(QJsonObject &delta)
{
    processShadowDelta(delta);
}

void AethraFWNotificationToken::processShadowDelta(QJsonObject &delta)
{
    // A number or anything else but text reads as no version.
    const QJsonObject state = delta.value(QStringLiteral("state")).toObject();
    mVersion = state.value(QStringLiteral("firmwareVersion")).toString();
}

int AethraFWNotificationToken::getVersionInt() const
{
    bool ok = false;
    const int v = mVersion.toInt(&ok, 10);
    return ok ? v : -1;
}
