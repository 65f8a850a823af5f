/*
 * Picks five texts out of the nested registration reply and tells whether all of them arrived.
 */
#include "AethraRespRegistrationToken.h"

void AethraRespRegistrationToken::processRegData(const QJsonObject &reply)
{
    // A missing or wrongly typed key gives an empty object or string, so a malformed reply ends as
    // empty fields that isValid() catches. Each call overwrites all five, leaving nothing from an
    // earlier reply.
    const QJsonObject auth = reply.value(QStringLiteral("authResult")).toObject();
    const QJsonObject keyPair = auth.value(QStringLiteral("keyPair")).toObject();
    const QJsonObject endpoints = reply.value(QStringLiteral("endpoints")).toObject();
    certificate = auth.value(QStringLiteral("certificatePem")).toString();
    privateKey = keyPair.value(QStringLiteral("PrivateKey")).toString();
    publicKey = keyPair.value(QStringLiteral("PublicKey")).toString();
    credentialEndpoint = endpoints.value(QStringLiteral("credentialEndpoint")).toString();
    dataEndpoint = endpoints.value(QStringLiteral("dataATSEndpoint")).toString();
}

bool AethraRespRegistrationToken::isValid() const
{
    return !privateKey.isEmpty() && !publicKey.isEmpty() && !certificate.isEmpty() && !credentialEndpoint.isEmpty()
            && !dataEndpoint.isEmpty();
}
