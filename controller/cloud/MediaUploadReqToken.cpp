/*
 * Builds the JSON request for an upload address from the metadata of one file. set() stores the
 * inputs and draws a session id; toJson() then assembles the object, with actionProps() and
 * mediaMetadata() supplying the nested parts and the static helpers deriving barcode, aspect ratio
 * and media type. Call set() first, or the session id and response topic go out empty.
 */
#include "MediaUploadReqToken.h"

#include <QDateTime>
#include <QDebug>
#include <QFileInfo>
#include <QUuid>

#include <cstdlib>

namespace {

// Euclid's algorithm: 1920 and 1080 leave 840, 240, 120 and then 0, so the result is 120. With b =
// 0 it returns a.
quint64 gcd(quint64 a, quint64 b)
{
    while (b != 0) {
        const quint64 r = a % b;
        a = b;
        b = r;
    }
    return a;
}

}

void MediaUploadReqToken::set(const QString &responseTopic, const QString &custID, const Metadata &metadata,
                              const QJsonObject &context)
{
    // A new id for every set(), so that a reply matched by session id is not taken for the answer
    // to an earlier request.
    assignSessionID();
    mResponseTopic = responseTopic;
    mCustID = custID;
    mMetadata = metadata;
    mContext = context;
}

void MediaUploadReqToken::assignSessionID()
{
    mSessionID = QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QJsonObject MediaUploadReqToken::toJson() const
{
    // Read once, so that the outer and the nested "created" carry the same time.
    const QString created = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    QJsonObject obj;
    obj.insert(QStringLiteral("version"), QStringLiteral("1.0"));
    obj.insert(QStringLiteral("sessionID"), mSessionID);
    obj.insert(QStringLiteral("responseTopic"), mResponseTopic);
    obj.insert(QStringLiteral("custID"), mCustID);
    obj.insert(QStringLiteral("actionProps"), actionProps(created));
    obj.insert(QStringLiteral("created"), created);
    obj.insert(QStringLiteral("context"), mContext);
    return obj;
}

QJsonObject MediaUploadReqToken::actionProps(const QString &created) const
{
    // Folders are stripped before the barcode is parsed, so an underscore in a folder name does
    // not count.
    const QString name = QFileInfo(mMetadata.fileName).fileName();
    QJsonObject props;
    props.insert(QStringLiteral("mediaType"), mediaType(mMetadata.type));
    props.insert(QStringLiteral("fileName"), name);
    props.insert(QStringLiteral("barcodedata"), parseBarcode(name));
    props.insert(QStringLiteral("fileSize"), QJsonValue(static_cast<qint64>(mMetadata.size)));
    props.insert(QStringLiteral("mediaMetadata"), mediaMetadata());
    props.insert(QStringLiteral("created"), created);
    return props;
}

QJsonObject MediaUploadReqToken::mediaMetadata() const
{
    QJsonObject meta;
    meta.insert(QStringLiteral("resolution"), QStringLiteral("%1x%2")
                                                      .arg(static_cast<uint>(mMetadata.width))
                                                      .arg(static_cast<uint>(mMetadata.height)));
    meta.insert(QStringLiteral("aspectRatio"), aspectRatio(mMetadata.width, mMetadata.height));
    meta.insert(QStringLiteral("orientation"), QStringLiteral("landscape"));
    meta.insert(QStringLiteral("length"), mMetadata.length);
    meta.insert(QStringLiteral("bitrate"), mMetadata.bitrate);
    meta.insert(QStringLiteral("framerate"), mMetadata.framerate);
    return meta;
}

QString MediaUploadReqToken::parseBarcode(const QString &fileName)
{
    const int underscore = fileName.indexOf(QLatin1Char('_'));
    if (underscore < 0) {
        qWarning().noquote() << "malformed filename while parsing barcode: " + fileName;
        return QString();
    }
    const QString code = fileName.left(underscore);
    // "12345_001.jpg" gives "12345"; "DCF01_001.jpg" gives empty text, because "DCF" anywhere
    // before the underscore rules the code out.
    return code.contains(QLatin1String("DCF")) ? QString() : code;
}

QString MediaUploadReqToken::aspectRatio(int width, int height)
{
    // Equal sides end here, so at least one of the two is non-zero below and g cannot be 0 when it
    // divides.
    if (width == height)
        return width == 0 ? QStringLiteral("0:0") : QStringLiteral("1:1");
    // gcd() takes unsigned values, hence the absolute ones. 1920 by 1080 has g = 120 and gives
    // "16:9"; 640 by 0 gives "1:0".
    const qint64 g = static_cast<qint64>(gcd(std::llabs(width), std::llabs(height)));
    return QStringLiteral("%1:%2").arg(width / g).arg(height / g);
}

QString MediaUploadReqToken::mediaType(int fileType)
{
    switch (fileType) {
    case VALD_FILE_HANDLER::IMAGE:
    case VALD_FILE_HANDLER::PHOTO:
    case VALD_FILE_HANDLER::PNG_IMAGE:
        return QStringLiteral("image");
    case VALD_FILE_HANDLER::THUMBNAIL:
        return QStringLiteral("thumb");
    case VALD_FILE_HANDLER::VIDEO:
    case VALD_FILE_HANDLER::RECORDING:
        return QStringLiteral("video");
    case VALD_FILE_HANDLER::AUDIO:
    case VALD_FILE_HANDLER::WAV_AUDIO:
        return QStringLiteral("audio");
    // Any other type still yields a request, carrying this text as its media type.
    default:
        return QStringLiteral("???");
    }
}
