/*
 * Fills one JSON object in the constructor and hands it out afterwards, either as indented text or
 * as a value to nest in a larger document.
 */
#include "JSONFile.h"

#include <QJsonDocument>

JSONFile::JSONFile(const QString &moddate, const QString &modtime, VALD_MQTT::eFILE_TYPE type,
                   const QString &filename, const QString &size)
{
    mObject.insert(QStringLiteral("moddate"), moddate);
    mObject.insert(QStringLiteral("modtime"), modtime);
    mObject.insert(QStringLiteral("type"), static_cast<int>(type));
    mObject.insert(QStringLiteral("filename"), filename);
    mObject.insert(QStringLiteral("size"), size);
}

// Delegates to the text constructor, so size is a JSON string in both cases: 255 becomes "0xff"
// and 0 becomes "0x0".
JSONFile::JSONFile(const QString &moddate, const QString &modtime, VALD_MQTT::eFILE_TYPE type,
                   const QString &filename, unsigned int size)
    : JSONFile(moddate, modtime, type, filename, QStringLiteral("0x") + QString::number(size, 16))
{
}

QByteArray JSONFile::getByteArray() const
{
    return QJsonDocument(mObject).toJson(QJsonDocument::Indented);
}

QJsonValue JSONFile::getJsonValue() const
{
    return mObject;
}
