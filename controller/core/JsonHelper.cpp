/*
 * Turns JSON objects into indented text and back; the QString variants go through the QByteArray
 * ones as UTF-8.
 */
#include "JsonHelper.h"

#include <QJsonDocument>

QString JsonHelper::getFormattedJSON(QJsonObject &obj)
{
    return QString::fromUtf8(getBytes(obj));
}

QByteArray JsonHelper::getBytes(QJsonObject &obj)
{
    return QJsonDocument(obj).toJson(QJsonDocument::Indented);
}

bool JsonHelper::isJSONObject(QByteArray &text)
{
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &err);
    // Valid JSON is not enough: [1] parses without error and still gives false.
    return err.error == QJsonParseError::NoError && doc.isObject();
}

bool JsonHelper::isJSONObject(QString &text)
{
    QByteArray bytes = text.toUtf8();
    return isJSONObject(bytes);
}

QJsonObject JsonHelper::getJSONObject(QByteArray &text)
{
    // A failed parse gives a null document, whose object() is empty, just as for the text {}.
    return QJsonDocument::fromJson(text).object();
}

QJsonObject JsonHelper::getJSONObject(QString &text)
{
    QByteArray bytes = text.toUtf8();
    return getJSONObject(bytes);
}
