#ifndef AETHRARESPREGISTRATIONTOKEN_H
#define AETHRARESPREGISTRATIONTOKEN_H

#include <QJsonObject>
#include <QString>

// What the cloud answers to a registration: key pair, certificate, endpoints.
class AethraRespRegistrationToken
{
public:
    void processRegData(const QJsonObject &reply);
    bool isValid() const;

    QString privateKey;
    QString publicKey;
    QString certificate;
    QString credentialEndpoint;
    QString dataEndpoint;
};

#endif // AETHRARESPREGISTRATIONTOKEN_H
