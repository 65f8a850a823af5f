#ifndef GALLERYSCENE_H
#define GALLERYSCENE_H

#include "GalleryTypes.h"
#include "SceneBase.h"

#include <QFileInfo>
#include <QList>

class GalleryToolbar;
class HMIMain;
class MediaPopoutContainer;
class MediaThumbnail;
class MenuRowPaging;
class QmlGenericObject;
class ThumbnailGrid;

// The gallery: the camera folders' photos and recordings, the albums and one
// album's files, with the flows that select, delete and move files and create,
// rename and delete albums. A ten-state machine driven by button ids.
class GalleryScene : public SceneBase
{
    Q_OBJECT
public:
    GalleryScene(QString objectName, QObject *parent, HMIMain *main);
    ~GalleryScene() override;

    GALLERY::eSTATE state() const { return mState; }
    GalleryToolbar *toolbar() const { return mpToolbar; }
    ThumbnailGrid *grid() const { return mpGrid; }
    MediaPopoutContainer *popout() const { return mpPopout; }
    MenuRowPaging *paging() const { return mpPaging; }
    QFileInfo currentAlbum() const { return mpCurrentAlbum ? *mpCurrentAlbum : QFileInfo(); }

    // Empty, or the name without one leading dot; a name that is no plain
    // folder name (empty after that, "/", "..", a second leading dot, NUL) is empty.
    static QString sanitizeAlbumName(const QString &name);

    static bool isMovingFiles;

signals:
    void sendGalleryEvent(GALLERY::eEVENT event, int arg = -1);

public slots:
    void onButtonClick(int id) override;
    void onItemSelected(int count);
    void onMediaClicked(MediaThumbnail *tile);
    void onAlbumClicked(QFileInfo album);
    void deleteMedia(QString filePath);
    void onTemporaryPopupTimerFinished();
    void enablePageUp(bool enable);
    void enablePageDown(bool enable);

private slots:
    void onGalleryEvent(GALLERY::eEVENT event, int arg);

protected:
    void setChildQmlObject(QObject *item) override;
    void setChildVisibility(bool visible) override;

private:
    void transitionToState(GALLERY::eSTATE state, int arg = -1);
    void processGalleryMain(int event, int arg);
    void processGalleryEdit(int event, int arg);
    void processGalleryMediaSel(int event, int arg);
    void processGalleryMoveToAlbum(int event, int arg);
    void processAlbumMain(int event, int arg);
    void processAlbumEdit(int event, int arg);
    void processAlbumGalleryEdit(int event, int arg);
    void processAlbumGalleryEditSel(int event, int arg);
    void processAlbumMediaSel(int event, int arg);
    void processAlbumView(int event, int arg);
    // The shared events of the two file-selection states.
    void processMediaSel(int event, int arg, GALLERY::eSTATE back, GALLERY::eSTATE none);
    // The shared events of the two edit-mode states.
    void processEditMode(int event, int arg, GALLERY::eSTATE listState, GALLERY::eSTATE selectedState);
    void enterEdit(const QString &title);
    void enterMain(GALLERY_TOOLBAR::eGALLERY_TABS tab);
    void leaveMultiSelect(bool albums);
    void unhandled(int event);
    void moveFilesToAlbum();
    void createAlbum();
    void renameAlbum();
    void openPopup(int type, const QString &text);
    void showBusyPopup();
    void closePopup();
    void connectVisibleSignals(bool on);
    void syncFiles();
    QString filesSelectedTitle(int count) const;
    QString albumsSelectedTitle(int count) const;

    HMIMain *mpMain;
    GalleryToolbar *mpToolbar = nullptr;
    ThumbnailGrid *mpGrid = nullptr;
    MenuRowPaging *mpPaging = nullptr;
    MediaPopoutContainer *mpPopout = nullptr;
    QmlGenericObject *mpExitMask = nullptr;
    QFileInfo *mpCurrentAlbum = nullptr;
    GALLERY::eSTATE mState = GALLERY::GAL_MAIN;
    QList<THUMBNAIL_GRID::tThumbnail> mFilesToMove;
    bool mbPagingMultiSelect = false;
    bool mbRename = false;
    bool mbPopupConnected = false;
};

#endif // GALLERYSCENE_H
