#ifndef METADATA_H
#define METADATA_H

#include "ValdFileHandler.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMetaType>
#include <QString>

// What the gallery, the upload queue and the cloud client know of one media
// file or folder. A plain value: copied between threads, owned by its holder.
class Metadata
{
public:
    Metadata();
    Metadata(const Metadata &other);
    Metadata &operator=(const Metadata &other);
    Metadata(VALD_FILE_HANDLER::eFileTypes fileType, const QFileInfo &file);

    void setType(VALD_FILE_HANDLER::eFileTypes fileType);
    int getMediaCategory() const;

    void set(VALD_FILE_HANDLER::eFileTypes fileType, const QFileInfo &file);
    void setFile(const QFileInfo &file);
    void setDirectorySize(const QFileInfo &folder);
    void setDirectoryContent(const QFileInfo &folder);
    void setResolution(const QFileInfo &file);
    void setLength(const QFileInfo &file);
    void setBitrate(const QFileInfo &file);
    void setFramerate(const QFileInfo &file);

    // Writes the text as the photo's EXIF user comment: 0 written, 1 not.
    int setComment(const QFileInfo &photo, const QString &text) const;

    VALD_FILE_HANDLER::eFileTypes type;
    QString fileName;
    qint64 size;
    QDateTime created;
    QDateTime lastModified;
    int width;
    int height;
    int length;         // seconds
    int bitrate;        // kbit/s
    int framerate;      // frames per second
    int imageCount;
    int thumbCount;
    int videoCount;
    int audioCount;
};

Q_DECLARE_METATYPE(Metadata)

#endif // METADATA_H
