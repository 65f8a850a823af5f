#ifndef AETHRAFWREPORTEDVERSIONTOKEN_H
#define AETHRAFWREPORTEDVERSIONTOKEN_H

#include <QByteArray>
#include <QJsonObject>

// The firmware number the unit reports to its device shadow.
class AethraFWReportedVersionToken
{
public:
    explicit AethraFWReportedVersionToken(int version);

    QJsonObject toJson() const;
    QByteArray toBytes() const;

private:
    int mVersion;
};

#endif // AETHRAFWREPORTEDVERSIONTOKEN_H
