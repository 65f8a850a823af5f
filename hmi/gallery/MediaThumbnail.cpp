/*
 * Ties a picture's path to its gallery tile and works out which recording belongs to it. setData
 * keeps path and type and passes them on to the QML item; the video path and the deletion are
 * later derived from that kept path. Both also exist as static functions, so a caller with nothing
 * but a path can use them.
 */
#include "MediaThumbnail.h"

#include "Fyldex.h"

#include <QDebug>

int MediaThumbnail::mObjId = 0;

namespace {
const QUrl THUMB_QML(QStringLiteral("qrc:/qml/MediaThumbnail.qml"));
const QString THUMB_SUFFIX = QLatin1Char('.') + VALD_FILE_HANDLER::THUMB_FILE_EXT;
}

MediaThumbnail::MediaThumbnail(QObject *parentItem)
    : SelectableMediaBase(QStringLiteral("MediaThumbnail"), mObjId, parentItem, THUMB_QML)
{
    // The base class was given the count from before this step, so the first tile gets 0.
    ++mObjId;
    applySize();
}

MediaThumbnail::MediaThumbnail(QmlGenericObject *parent)
    : MediaThumbnail(parent ? parent->qmlObject() : nullptr)
{
}

MediaThumbnail::~MediaThumbnail()
{
    --mObjId;
}

void MediaThumbnail::applySize()
{
    if (!mpQmlObject || !mpQmlObject->parent())
        return;
    QObject *parent = mpQmlObject->parent();
    setProperty("width", parent->property("thumbWd").toDouble());
    setProperty("height", parent->property("thumbHt").toDouble());
}

void MediaThumbnail::setData(int id, MEDIA_THUMB::eTHUMB_TYPE type, QString path, QString timestamp)
{
    mFilePath = std::move(path);
    mType = type;
    setId(id);
    setProperty("type", static_cast<int>(type));
    // path was moved from above, so the member has to be read here.
    setProperty("thumbPath", encodePath(mFilePath));
    setProperty("tsText", timestamp);
}

QString MediaThumbnail::getVideoPath() const
{
    return videoPathOf(mFilePath);
}

// Only the file name's ".thumb" suffix names the recording: a "thumb" in a
// folder name is part of the folder.
QString MediaThumbnail::videoPathOf(const QString &path)
{
    if (!path.endsWith(THUMB_SUFFIX) || path.endsWith(QLatin1Char('/') + THUMB_SUFFIX))
        return QString();
    // The dot is kept: "0042.thumb" is cut to "0042." and AVI_FILE_EXT is appended.
    return path.left(path.size() - VALD_FILE_HANDLER::THUMB_FILE_EXT.size()) + VALD_FILE_HANDLER::AVI_FILE_EXT;
}

void MediaThumbnail::deleteThumb()
{
    deleteMediaFiles(mFilePath);
}

void MediaThumbnail::deleteMediaFiles(const QString &path)
{
    const QString video = videoPathOf(path);
    if (!path.isEmpty()) {
        qWarning().noquote() << "deleting file(s) " << path << video;
        Fyldex::deleteFile(path);
    }
    if (!video.isEmpty()) {
        qWarning().noquote() << "deleting video " << video;
        Fyldex::deleteFile(video);
    }
}
