#ifndef MEDIAVIEWERSCENE_H
#define MEDIAVIEWERSCENE_H

#include "DamageCatalog.h"
#include "MediaViewerTypes.h"
#include "MenuTypes.h"
#include "SceneBase.h"

#include <QFileInfoList>
#include <QVector>

class GalleryToolbar;
class HMIMain;
class MediaPopoutContainer;
class MediaToolbar;
class MenuSettingColumn;
class QmlGenericObject;

// One medium of the gallery full-screen: a photo with its annotation editor
// and damage catalogue, or a recording with playback, volume and screenshot;
// swipes step through the medium's folder, newest first. The scene keeps its
// own copy of the medium's path and type: the gallery's tile is only valid
// while it is handed over.
class MediaViewerScene : public SceneBase
{
    Q_OBJECT
public:
    using QmlObjectBase::setProperty;

    MediaViewerScene(QString objectName, QObject *parent, HMIMain *shell);
    ~MediaViewerScene() override;

    MEDIA_VIEWER::eSTATE state() const { return mState; }
    QString mediaPath() const { return mMediaPath; }
    bool isVideo() const { return mbVideo; }
    int videoStatus() const { return mVideoStatus; }
    bool isEdited() const { return mbEdited; }
    int volumeIndex() const { return mVolumeIndex; }
    int selectedDamage() const { return mSelectedDamage; }
    const QVector<DAMAGE_CATALOG::tDamage> &damages() const { return mDamages; }
    // An annotated photo is being written.
    bool isSaving() const { return !mPendingEdit.isEmpty(); }
    GalleryToolbar *topToolbar() const { return mpTopToolbar; }
    MediaToolbar *bottomToolbar() const { return mpBottomToolbar; }
    MediaPopoutContainer *popout() const { return mpPopout; }
    MenuSettingColumn *damageColumn() const { return mpDmgColumn; }

    // The name beside the photo for its annotated copy: base name, "_", the
    // first free number 1 to 999, suffix; empty when every number is taken.
    static QString getImageEditFile(const QString &path);
    // The photos and recordings (by their ".thumb") of a folder, newest first.
    static QFileInfoList getMediaList(const QString &folder);
    static QFileInfoList getVideoList(const QString &folder);
    // Neighbours by absolute path, no wrap-around; empty for an empty list.
    static QString getNextInList(const QFileInfoList &list, const QString &file);
    static QString getPreviousInList(const QFileInfoList &list, const QString &file);
    // The oldest recording of its folder (true for a folder without any).
    static bool isLastVideo(const QString &file);

signals:
    void sendMediaViewerEvent(MEDIA_VIEWER::eEVENT event);
    // The end of a save of the annotated photo, after the card was synced.
    void annotationSaved(QString path, bool ok);

public slots:
    void onButtonClick(int id) override;
    void setExtraData(void *tile) override;
    void onMediaViewerEvent(MEDIA_VIEWER::eEVENT event);
    void updateVideoState(int status);
    void onSwatchSelected(QString colour);
    void onImageEdited(bool edited);
    void onSliderUpdate(int id, int position);
    void processNextMedia();
    void processPreviousMedia();
    // The document has written (or failed to write) a grabbed picture.
    void onImageSaved(QString path, bool ok);
    // The document could not open the photo or recording shown.
    void onMediaUnavailable();

protected:
    void setChildQmlObject(QObject *item) override;
    void setChildVisibility(bool visible) override;

private:
    void transitionToState(MEDIA_VIEWER::eSTATE state);
    void processImageView(int event);
    void processImageEdit(int event);
    void processVideoView(int event);
    void processDmgCatOpen(int event);
    void processDmgCatEdit(int event);
    void unhandled(int event);

    void showImage();
    void startEditor();
    void startVideo();
    void playPause();
    void processNextVideo();
    void processMedia(const QString &file);
    void toggleInformation(const QString &file);
    void toggleVolume();
    void closePopout();
    void toggleSwatchTray();
    void closeSwatchTray();
    void onMaskPressed();
    void selectDamageRow(int id);
    void takeScreenshot();
    void saveImageEdit();
    void finishImageEdit(bool ok);
    void askDelete();
    void deleteMedia();
    void confirmDamageEdit();
    void loadDamages(MENU_COLUMN::eDMG_CAT_ROW_TYPE kind);
    void setTitleBar(MEDIA_VIEWER::eBACK_EXIT_BUTTON button, MEDIA_VIEWER::eTITLE_BAR_ACTION action);
    void setCanvasTool(MEDIA_VIEWER::eCANVAS_MODE mode, const QString &text);
    void createPopup(int type);
    void showLoadingPopup();
    void closePopup();
    void invokeDocument(const char *function, const QVariant &argument = QVariant());
    void connectDocument(const char *signal, const char *slot);
    void syncCard();
    bool isAvailable(const QString &file);
    void showUnavailable();
    void clearNotice();
    bool isNoticeShown() const;
    void closeOverlays();

    HMIMain *mpShell;
    GalleryToolbar *mpTopToolbar = nullptr;
    MediaPopoutContainer *mpPopout = nullptr;
    MediaToolbar *mpBottomToolbar = nullptr;
    QmlGenericObject *mpCanvas = nullptr;
    QmlGenericObject *mpTitleRow = nullptr;
    QmlGenericObject *mpColDmgCat = nullptr;
    QmlGenericObject *mpBgPickers = nullptr;
    QmlGenericObject *mpTitleBarAction = nullptr;
    MenuSettingColumn *mpDmgColumn = nullptr;

    MEDIA_VIEWER::eSTATE mState = MEDIA_VIEWER::IMG_VIEW;
    bool mbHasMedia = false;
    QString mMediaPath;
    bool mbVideo = false;
    int mVideoStatus = MEDIA_VIEWER::VIDEO_STOPPED;
    bool mbEdited = false;
    QVector<DAMAGE_CATALOG::tDamage> mDamages;
    int mSelectedDamage = -1;
    int mVolumeIndex = 0;
    QString mPendingEdit;
    QString mPendingShot;
    // The medium the open delete question is about.
    QString mDeleteAskedFor;
};

#endif // MEDIAVIEWERSCENE_H
