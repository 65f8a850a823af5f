#ifndef MEDIAUPLOADRESPTOKEN_H
#define MEDIAUPLOADRESPTOKEN_H

#include <QJsonObject>
#include <QMetaType>
#include <QString>

// The cloud's answer to an upload request: where to put the file, or why not.
class MediaUploadRespToken
{
public:
    void set(const QJsonObject &reply);
    bool isError() const { return !errorCode.isEmpty(); }

    QString version;
    QString sessionID;
    QString success;
    QString uploadUrl;
    QString method;
    QJsonObject headers;
    QString errorCode;
    QString errorMessage;
    // Not part of the reply: the file name of the request it answers, set
    // by the cloud client once the session id matched.
    QString requestFile;
};

Q_DECLARE_METATYPE(MediaUploadRespToken)

#endif // MEDIAUPLOADRESPTOKEN_H
