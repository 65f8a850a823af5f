#ifndef JSONFILE_H
#define JSONFILE_H

#include "DkTypes.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// One media file described as a JSON object, with the five keys of the
// media-file library's file records.
class JSONFile
{
public:
    JSONFile(const QString &moddate, const QString &modtime, VALD_MQTT::eFILE_TYPE type, const QString &filename,
             const QString &size);
    // The size as "0x" and the byte count in lower-case hexadecimal.
    JSONFile(const QString &moddate, const QString &modtime, VALD_MQTT::eFILE_TYPE type, const QString &filename,
             unsigned int size);

    QByteArray getByteArray() const;
    QJsonValue getJsonValue() const;

private:
    QJsonObject mObject;
};

#endif // JSONFILE_H
