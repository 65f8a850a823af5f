#ifndef ALBUMROW_H
#define ALBUMROW_H

#include "SelectableMediaBase.h"

// One album of the gallery's album list: its cover, name and counts. The
// lower of the two rows of a page draws no separator.
class AlbumRow : public SelectableMediaBase
{
public:
    explicit AlbumRow(QObject *parentItem);
    explicit AlbumRow(QmlGenericObject *parent);
    ~AlbumRow() override;

    void setData(int id, QString path, QString thumbPath, QString title, QString details);
    QString getPath() const { return mPath; }

    static int mObjId;

private:
    QString mPath;
};

#endif // ALBUMROW_H
