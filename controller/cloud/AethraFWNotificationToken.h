#ifndef AETHRAFWNOTIFICATIONTOKEN_H
#define AETHRAFWNOTIFICATIONTOKEN_H

#include <QJsonObject>
#include <QString>

// The firmware the device shadow's delta asks for.
class AethraFWNotificationToken
{
public:
    explicit AethraFWNotificationToken(QJsonObject &delta);

    void processShadowDelta(QJsonObject &delta);
    QString getVersion() const { return mVersion; }
    // The version as a decimal number; -1 when it is not one.
    int getVersionInt() const;

private:
    QString mVersion;
};

#endif // AETHRAFWNOTIFICATIONTOKEN_H
