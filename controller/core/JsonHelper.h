#ifndef JSONHELPER_H
#define JSONHELPER_H

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// Conversions between JSON objects and their text.
class JsonHelper
{
public:
    static QString getFormattedJSON(QJsonObject &obj);
    static QByteArray getBytes(QJsonObject &obj);
    static bool isJSONObject(QByteArray &text);
    static bool isJSONObject(QString &text);
    // The top-level object, or an empty object when the text is not one.
    static QJsonObject getJSONObject(QByteArray &text);
    static QJsonObject getJSONObject(QString &text);
};

#endif // JSONHELPER_H
