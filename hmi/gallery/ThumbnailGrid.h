#ifndef THUMBNAILGRID_H
#define THUMBNAILGRID_H

#include "GalleryTypes.h"
#include "QmlGenericObject.h"

#include <QFileInfo>
#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QVector>

class AlbumRow;
class MediaThumbnail;

// One page of the gallery at a time: six photos and recordings (the numbered
// camera folders, or one album) or two albums. Keeps the lists, the page
// offsets and the selection across pages, and deletes selected media.
class ThumbnailGrid : public QObject, public QmlGenericObject
{
    Q_OBJECT
public:
    using QmlObjectBase::setProperty;

    ThumbnailGrid(QString objectName, QObject *parentItem);
    ~ThumbnailGrid() override;

    void init();
    // The album stays the caller's; it must live while the grid shows it.
    void setGridType(THUMBNAIL_GRID::eGRID_TYPE type, QFileInfo *album);
    void pageUp(bool multiSelect);
    void pageDown(bool multiSelect);

    void enableMultiSelect(bool on);
    void clearSelectedThumnailsList() { mSelectedThumbs.clear(); }
    void clearSelectedAlbumsList() { mSelectedAlbums.clear(); }
    QList<THUMBNAIL_GRID::tThumbnail> getSelectedThumbnails() const { return mSelectedThumbs; }
    QString getLastSelectedAlbumPath() const;
    int getNumSelectedThumbs() const;
    int getNumSelectedAlbums() const;
    bool areAblumsAvalible() const { return !mAlbumList.isEmpty(); }

    void deleteSelectedThumbs();
    void deleteSelectedAlbums();
    // A file the controller removed, relative to the card's media folder.
    void deleteMedia(const QString &relativePath);

    THUMBNAIL_GRID::eGRID_TYPE gridType() const { return mGridType; }
    const QVector<MediaThumbnail *> &thumbnails() const { return mThumbnails; }
    const QVector<AlbumRow *> &albumRows() const { return mAlbumRows; }
    // The whole list; while the card is still being listed, waits for it.
    const QList<QFileInfo> &fileList();
    const QList<QFileInfo> &albumList() const { return mAlbumList; }
    int thumbOffset() const { return mThumbOffset; }
    int albumOffset() const { return mAlbumOffset; }

    // The photo and video counts of an album row's details.
    static QString albumDetails(int photoCount, int videoCount);
    // The whole card's pictures and recording thumbnails as the gallery lists
    // them, newest first (the worker's listing).
    static QFileInfoList listCard();
    // The cover of an album: its newest picture or recording thumbnail; empty without one.
    static QString albumCover(const QFileInfo &album);

signals:
    void thumbNailsSelected(int cnt);
    void thumbNailClicked(MediaThumbnail *pThumb);
    void albumsSelected(int cnt);
    void albumClicked(QFileInfo album);
    void enablePageUp(bool enable);
    void enablePageDown(bool enable);

private slots:
    void onThumbnailClick(int thumbIdx);
    void onAlbumClick(int albumIdx);
    void onCardListed();

private:
    void updateThumbnailFileList(QFileInfo *album);
    void loadFileList(QFileInfo *album);
    void takeCardListing();
    void refreshShownPage();
    void updateThumbnails(int start, bool multiSelect);
    void addThumbnail(int id, MEDIA_THUMB::eTHUMB_TYPE type, QString path, QString dateText);
    void deleteThumbnail(int slot, bool deleteFiles);
    void deleteThumbnails(bool deleteFiles);
    void removeSelectedThumbsFromList(const QString &path);
    void updateAlbumsList();
    void updateAlbums(int start, bool multiSelect);
    void processAddAlbum(int albumIdx, int row);
    void addAlbum(int id, QString path, QString coverPath, QString name, int photoCount, int videoCount);
    void deleteAlbum(int row, bool deleteFolder);
    void deleteAlbums(bool deleteFolders);
    void removeSelectedAlbumsFromList(const QString &path);
    void layOutPage();
    void updatePagingButtons();
    void rebuildPage(bool multiSelect);

    QVector<MediaThumbnail *> mThumbnails;
    QVector<AlbumRow *> mAlbumRows;
    bool mbMultiSelect = false;
    THUMBNAIL_GRID::eGRID_TYPE mGridType = THUMBNAIL_GRID::NONE;
    QFileInfo *mpAlbum = nullptr;
    // The card's first pages come at once from its newest folders; the
    // whole list follows from a worker. Until it has come, mFileList holds
    // only those pages and mFileCount says how long the whole list is.
    QList<QFileInfo> mFileList;
    int mFileCount = 0;
    bool mbListingPending = false;
    QFutureWatcher<QFileInfoList> mListingWatcher;
    QList<QFileInfo> mAlbumList;
    int mThumbOffset = 0;
    int mAlbumOffset = 0;
    QList<THUMBNAIL_GRID::tThumbnail> mSelectedThumbs;
    QList<THUMBNAIL_GRID::tThumbnail> mSelectedAlbums;
};

#endif // THUMBNAILGRID_H
