/*
 * Reads the cloud's JSON reply into plain fields, filling either the upload data or the error.
 */
#include "MediaUploadRespToken.h"

namespace {

// A value of another JSON type reads as empty text.
QString text(const QJsonObject &obj, const char *key)
{
    return obj.value(QLatin1String(key)).toString();
}

}

void MediaUploadRespToken::set(const QJsonObject &reply)
{
    version = text(reply, "version");
    sessionID = text(reply, "sessionID");
    success = text(reply, "success");
    const QJsonObject error = reply.value(QStringLiteral("error")).toObject();
    // A missing "error", or one that is no object, reads as empty. Only one side is written, so
    // use a fresh token for each reply.
    if (error.isEmpty()) {
        const QJsonObject data = reply.value(QStringLiteral("data")).toObject();
        uploadUrl = text(data, "uploadUrl");
        method = text(data, "method");
        headers = data.value(QStringLiteral("headers")).toObject();
        return;
    }
    errorCode = text(error, "code");
    errorMessage = text(error, "message");
}
