#ifndef MEDIAUPLOADREQTOKEN_H
#define MEDIAUPLOADREQTOKEN_H

#include "Metadata.h"

#include <QJsonObject>
#include <QString>

// The request by which the unit asks the cloud where to upload one file.
class MediaUploadReqToken
{
public:
    void set(const QString &responseTopic, const QString &custID, const Metadata &metadata,
             const QJsonObject &context);
    void assignSessionID();
    QJsonObject toJson() const;

    // The code before the first "_" of a file name; empty for the unit's own names.
    static QString parseBarcode(const QString &fileName);
    static QString aspectRatio(int width, int height);
    static QString mediaType(int fileType);

    QString sessionID() const { return mSessionID; }
    QString responseTopic() const { return mResponseTopic; }
    QString custID() const { return mCustID; }
    const Metadata &metadata() const { return mMetadata; }
    QJsonObject context() const { return mContext; }

private:
    QJsonObject actionProps(const QString &created) const;
    QJsonObject mediaMetadata() const;

    QString mSessionID;
    QString mResponseTopic;
    QString mCustID;
    Metadata mMetadata;
    QJsonObject mContext;
};

#endif // MEDIAUPLOADREQTOKEN_H
