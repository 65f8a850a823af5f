#include "AethraFWRespToken.h"

AethraFWRespToken::AethraFWRespToken(QJsonObject &reply)
{
    processJsonData(reply);
}

void AethraFWRespToken::processJsonData(QJsonObject &reply)
{
    // Only a true boolean is success; text such as "true" is not.
    mSuccess = reply.value(QStringLiteral("success")).toBool(false);
    mUrl = reply.value(QStringLiteral("URL")).toString();
}

QString AethraFWRespToken::getError() const
{
    return isValid() ? QStringLiteral("No Error found") : mUrl;
}
