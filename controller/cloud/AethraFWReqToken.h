#ifndef AETHRAFWREQTOKEN_H
#define AETHRAFWREQTOKEN_H

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// The unit's request for the download address of an offered firmware.
class AethraFWReqToken
{
public:
    AethraFWReqToken(const QString &firmwareVersion, const QString &responseTopic);

    QJsonObject toJson() const;
    QByteArray toBytes() const;

private:
    QString mFirmwareVersion;
    QString mResponseTopic;
};

#endif // AETHRAFWREQTOKEN_H
