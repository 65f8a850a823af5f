#ifndef MEDIATHUMBNAIL_H
#define MEDIATHUMBNAIL_H

#include "SelectableMediaBase.h"

// One photo or recording of the gallery's grid: the picture (a recording's
// ".thumb" picture) with its date, a play mark for recordings. The media
// viewer reads its path and type while it is handed the tile.
class MediaThumbnail : public SelectableMediaBase
{
public:
    explicit MediaThumbnail(QObject *parentItem);
    explicit MediaThumbnail(QmlGenericObject *parent);
    ~MediaThumbnail() override;

    void setData(int id, MEDIA_THUMB::eTHUMB_TYPE type, QString path, QString timestamp);
    // The recording beside a ".thumb" picture; empty for anything else.
    QString getVideoPath() const;
    static QString videoPathOf(const QString &path);
    // Deletes the picture and, for a recording, the recording.
    void deleteThumb();
    static void deleteMediaFiles(const QString &path);

    QString getPath() const { return mFilePath; }
    MEDIA_THUMB::eTHUMB_TYPE getType() const { return mType; }

    QString mFilePath;
    MEDIA_THUMB::eTHUMB_TYPE mType = MEDIA_THUMB::IMAGE;
    static int mObjId;

private:
    void applySize();
};

Q_DECLARE_METATYPE(MediaThumbnail *)

#endif // MEDIATHUMBNAIL_H
