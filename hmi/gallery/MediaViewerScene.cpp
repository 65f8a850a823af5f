/*
 * Shows one photo or recording at a time and lets the user annotate it, delete it or step through
 * its folder. Presses and popup answers become events, which the handler of the current mState
 * acts on; transitionToState enters a view by sending it ON_LOAD. The medium is held as a path,
 * which setExtraData must deliver before the scene is made visible. Saving takes two steps: a
 * pending name is noted and given to the document, and the document's later report is matched
 * against that name.
 */
#include "MediaViewerScene.h"

#include "Fyldex.h"
#include "GalleryToolbar.h"
#include "HMIMain.h"
#include "MediaPopoutContainer.h"
#include "MediaThumbnail.h"
#include "MediaToolbar.h"
#include "MenuRowSlider.h"
#include "MenuSettingColumn.h"
#include "MorvPopup.h"

#include <QDebug>
#include <QDir>
#include <QMetaMethod>
#include <QTimer>

#include <algorithm>

using namespace MEDIA_VIEWER;

namespace {

constexpr int LAST_EDIT_NUMBER = 999;
// How long the loading popup stays up after an entry was added or deleted, counted from the return
// of the catalogue call.
constexpr int DAMAGE_ADD_CLOSE_MS = 250;
constexpr int DAMAGE_DELETE_CLOSE_MS = 500;

// A recording is listed by its ".thumb" picture, so it appears once and the video file itself is
// not matched.
const QStringList MEDIA_FILTERS = { QStringLiteral("*.thumb"), QStringLiteral("*.jpg") };
const QStringList VIDEO_FILTERS = { QStringLiteral("*.thumb") };

QString fileNameOf(const QString &path)
{
    // A path without a slash comes back whole, and an empty one gives an empty name, since split
    // still returns one element.
    return path.split(QLatin1Char('/')).last();
}

QString absolute(const QString &path)
{
    return QFileInfo(path).absoluteFilePath();
}

QFileInfoList newestFirst(const QString &folder, const QStringList &filters)
{
    // QDir::Time puts the newest first and Reversed turns that into oldest first; the std::reverse
    // below brings the newest back to the front. Stepping to the next medium therefore means going
    // to an older one.
    QFileInfoList list = Fyldex::getDirectoryContents(QDir(folder), filters, QDir::Time | QDir::Reversed);
    std::reverse(list.begin(), list.end());
    return list;
}

int indexOf(const QFileInfoList &list, const QString &file)
{
    // Both sides are compared as absolute paths, so a relative path still finds its entry.
    const QString wanted = absolute(file);
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).absoluteFilePath() == wanted)
            return i;
    }
    return -1;
}

}

MediaViewerScene::MediaViewerScene(QString objectName, QObject *parent, HMIMain *shell)
    : SceneBase(std::move(objectName))
    , mpShell(shell)
{
    qRegisterMetaType<MEDIA_VIEWER::eEVENT>("MEDIA_VIEWER::eEVENT");
    findQmlObject(parent);
}

MediaViewerScene::~MediaViewerScene()
{
    // The damage column was built on mpColDmgCat and mpBgPickers, so it goes before these two.
    delete mpDmgColumn;
    delete mpTopToolbar;
    delete mpPopout;
    delete mpBottomToolbar;
    delete mpCanvas;
    delete mpTitleRow;
    delete mpTitleBarAction;
    delete mpColDmgCat;
    delete mpBgPickers;
}

// ---- binding and showing ----

void MediaViewerScene::setChildQmlObject(QObject *item)
{
    mpTopToolbar = new GalleryToolbar(QStringLiteral("topToolbar"), item);
    mpPopout = new MediaPopoutContainer(QStringLiteral("popoutContainer"), item);
    mpBottomToolbar = new MediaToolbar(QStringLiteral("bottomToolbar"), item);
    mpCanvas = new QmlGenericObject(QStringLiteral("canvas"), item);
    mpTitleRow = new QmlGenericObject(QStringLiteral("titleRow"), item);
    mpTitleBarAction = new QmlGenericObject(QStringLiteral("btnTitleBarAction"), item);
    // These ids let onButtonClick tell the title row (back) from the title bar's action button.
    mpTitleRow->setId(BTN_TITLE_ROW);
    mpTitleBarAction->setId(BTN_TITLE_ACTION);
    mpColDmgCat = new QmlGenericObject(QStringLiteral("colDmgCat"), item);
    mpBgPickers = new QmlGenericObject(QStringLiteral("bgPickers"), item);
    // Needs the two wrappers created just above, so it has to follow them.
    mpDmgColumn = new MenuSettingColumn(mpColDmgCat, mpBgPickers, mpShell);
    item->setProperty("maskButtonID", static_cast<int>(BTN_MASK));
    // Direct, so an event is handled completely before the emit returns. transitionToState relies
    // on this: once it is back, the new view has been set up, and code after it may build on that.
    connect(this, &MediaViewerScene::sendMediaViewerEvent, this, &MediaViewerScene::onMediaViewerEvent,
            Qt::DirectConnection);
    // The document's signals are declared in QML and unknown to the compiler, hence the string
    // form of connect here and in connectDocument.
    if (QObject *bar = mpBottomToolbar->qmlObject())
        connect(bar, SIGNAL(buttonClick(int)), this, SLOT(onButtonClick(int)));
    connectDocument(SIGNAL(videoStatus(int)), SLOT(updateVideoState(int)));
    connectDocument(SIGNAL(colorSelected(QString)), SLOT(onSwatchSelected(QString)));
    connectDocument(SIGNAL(imageEdited(bool)), SLOT(onImageEdited(bool)));
    connectDocument(SIGNAL(nextMedia()), SLOT(processNextMedia()));
    connectDocument(SIGNAL(previousMedia()), SLOT(processPreviousMedia()));
    // The document reports every grab, also one that failed or never completed.
    connectDocument(SIGNAL(screenShotSaved(QString,bool)), SLOT(onImageSaved(QString,bool)));
    connectDocument(SIGNAL(imageEditSaved(QString,bool)), SLOT(onImageSaved(QString,bool)));
    connectDocument(SIGNAL(mediaUnavailable()), SLOT(onMediaUnavailable()));
}

// A document without one of the signals still binds (the shell's placeholder).
void MediaViewerScene::connectDocument(const char *signal, const char *slot)
{
    // SIGNAL() puts a digit in front of the signature; the + 1 skips it, so "2videoStatus(int)" is
    // looked up as "videoStatus(int)".
    const QByteArray normalized = QMetaObject::normalizedSignature(signal + 1);
    if (mpQmlObject->metaObject()->indexOfSignal(normalized.constData()) < 0) {
        qWarning().noquote() << "media viewer document has no signal" << normalized;
        return;
    }
    connect(mpQmlObject, signal, this, slot);
}

void MediaViewerScene::setExtraData(void *tile)
{
    // The gallery frees its tiles on any rebuild: copy what the viewer needs now.
    const auto *thumb = static_cast<const MediaThumbnail *>(tile);
    // The cast from void cannot check the type: the caller has to pass a MediaThumbnail or null.
    // Null clears the path and leaves mbHasMedia false, which setChildVisibility does not accept
    // when showing.
    mbHasMedia = thumb != nullptr;
    mMediaPath = thumb ? thumb->getPath() : QString();
    mbVideo = thumb && thumb->getType() == MEDIA_THUMB::VIDEO;
}

void MediaViewerScene::setChildVisibility(bool visible)
{
    QObject *bar = mpTopToolbar->qmlObject();
    if (!visible) {
        // Leaving takes down the notice, popup, pop-out and tray, so the next medium starts
        // without them. The top toolbar is disconnected here and connected again on showing.
        clearNotice();
        closeOverlays();
        if (bar)
            disconnect(bar, SIGNAL(buttonClick(int)), this, SLOT(onButtonClick(int)));
        return;
    }
    mpTopToolbar->init();
    // UniqueConnection keeps a second show without a hide between them from delivering each press
    // twice.
    if (bar)
        connect(bar, SIGNAL(buttonClick(int)), this, SLOT(onButtonClick(int)), Qt::UniqueConnection);
    // qFatal ends the program, so setExtraData must have been given a tile before the scene is
    // shown.
    if (!mbHasMedia)
        qFatal("!!!!!!!!!! THUMBNAIL IS NULL !!!!!!!!!!!");
    transitionToState(mbVideo ? VID_VIEW : IMG_VIEW);
}

// ---- buttons ----

void MediaViewerScene::onButtonClick(int id)
{
    switch (id) {
    // These button ids share their values with the events of the same name, so they are cast and
    // sent on; the ids below need a mapping.
    case BACK_EXIT: case EDIT: case INFO: case DELETE: case SAVE: case POPUP_ABORT: case POPUP_CONFIRM:
        emit sendMediaViewerEvent(static_cast<eEVENT>(id));
        break;
    case BTN_PLAY_PAUSE: emit sendMediaViewerEvent(PLAY_PAUSE); break;
    case BTN_SKIP: processNextVideo(); break;
    case BTN_SPEAKER: toggleVolume(); break;
    case BTN_SCREENSHOT: emit sendMediaViewerEvent(SCREENSHOT); break;
    case BTN_ARROW: setCanvasTool(CANVAS_ARROW, QString()); break;
    case BTN_CIRCLE: setCanvasTool(CANVAS_ELLIPSE, QString()); break;
    // Text does not set a canvas tool yet: the pick list opens first, and the canvas gets its text
    // mode when a row is chosen.
    case BTN_TEXT: transitionToState(DMG_CAT_OPEN); break;
    case BTN_SWATCH: toggleSwatchTray(); break;
    case BTN_MASK: onMaskPressed(); break;
    case BTN_TITLE_ROW: emit sendMediaViewerEvent(BACK_EXIT); break;
    case BTN_TITLE_ACTION: emit sendMediaViewerEvent(DMG_ACTION); break;
    default:
        // Rows of the damage catalogue count up from this base; an unknown id below it is ignored.
        if (id >= BTN_DMG_ROW_BASE)
            selectDamageRow(id);
        break;
    }
}

void MediaViewerScene::onMaskPressed()
{
    // A press beside the pop-out acts as a second press of the button that opened it, so closing
    // takes the same path as the toggle.
    if (mpPopout->type() == MEDIA_POPOUT::INFO)
        onButtonClick(INFO);
    else if (mpPopout->type() == MEDIA_POPOUT::VOLUME)
        onButtonClick(BTN_SPEAKER);
}

void MediaViewerScene::selectDamageRow(int id)
{
    // The row id carries the damage's own id: BTN_DMG_ROW_BASE + 7 means damage 7. The loop turns
    // it into a position in mDamages, which is what mSelectedDamage holds, because ids need not
    // match positions.
    const int damageId = id - BTN_DMG_ROW_BASE;
    for (int i = 0; i < mDamages.size(); ++i) {
        if (mDamages.at(i).id == damageId) {
            mSelectedDamage = i;
            break;
        }
    }
    emit sendMediaViewerEvent(DMG_ROW);
}

// ---- the state machine ----

void MediaViewerScene::transitionToState(eSTATE state)
{
    // Set before the event goes out, so that ON_LOAD reaches the new state's handler and not the
    // old one's. Calling this with the current state loads the view afresh.
    mState = state;
    emit sendMediaViewerEvent(ON_LOAD);
}

void MediaViewerScene::onMediaViewerEvent(eEVENT event)
{
    switch (mState) {
    case IMG_VIEW: processImageView(event); break;
    case IMG_EDIT: processImageEdit(event); break;
    case VID_VIEW: processVideoView(event); break;
    case DMG_CAT_OPEN:
        // The pick list lies over the editor, which handles the event after it.
        processDmgCatOpen(event);
        // Save and popup answers are served here, as processDmgCatOpen ignores them. ON_LOAD also
        // passes through, so startEditor sets up toolbar and tools again under the list.
        processImageEdit(event);
        break;
    case DMG_CAT_EDIT: processDmgCatEdit(event); break;
    default: qWarning().noquote() << "unhandled state " << "???"; break;
    }
}

void MediaViewerScene::unhandled(int event)
{
    qDebug().noquote() << "unhandled event " + eventName(event);
}

void MediaViewerScene::processImageView(int event)
{
    switch (event) {
    case ON_LOAD: showImage(); break;
    case BACK_EXIT: emit showScene(MORV_TYPES::eSCENE_GALLERY); break;
    case EDIT: transitionToState(IMG_EDIT); break;
    case INFO: toggleInformation(mMediaPath); break;
    case DELETE: askDelete(); break;
    case POPUP_ABORT: closePopup(); break;
    // The delete question is the one this view asks, so a confirmation means delete; deleteMedia
    // still checks which file was meant.
    case POPUP_CONFIRM: deleteMedia(); break;
    default: unhandled(event); break;
    }
}

void MediaViewerScene::processImageEdit(int event)
{
    switch (event) {
    case ON_LOAD: startEditor(); break;
    // Unsaved drawing brings up a question first; without it the editor closes at once.
    case BACK_EXIT:
        if (mbEdited)
            createPopup(POPUP::DISCARD_CHANGES);
        else
            transitionToState(IMG_VIEW);
        break;
    case SAVE: saveImageEdit(); break;
    case POPUP_ABORT: closePopup(); break;
    case POPUP_CONFIRM:
        closePopup();
        // Cleared before the view changes, so the discarded drawing does not raise the question
        // again.
        mbEdited = false;
        transitionToState(IMG_VIEW);
        break;
    default: unhandled(event); break;
    }
}

void MediaViewerScene::processVideoView(int event)
{
    switch (event) {
    case ON_LOAD: startVideo(); break;
    case BACK_EXIT:
        // Paused first, so that the recording does not play on behind the gallery.
        invokeDocument("pauseVideo");
        emit showScene(MORV_TYPES::eSCENE_GALLERY);
        break;
    // mMediaPath names the ".thumb" picture, but the details wanted are those of the recording
    // beside it.
    case INFO: toggleInformation(MediaThumbnail::videoPathOf(mMediaPath)); break;
    case DELETE: askDelete(); break;
    case PLAY_PAUSE: playPause(); break;
    case SCREENSHOT: takeScreenshot(); break;
    case POPUP_ABORT: closePopup(); break;
    case POPUP_CONFIRM: deleteMedia(); break;
    default: unhandled(event); break;
    }
}

void MediaViewerScene::processDmgCatOpen(int event)
{
    switch (event) {
    case ON_LOAD:
        // The PLUS rows are for picking a text to place on the photo; processDmgCatEdit loads the
        // MINUS rows, where a press asks to delete the entry.
        loadDamages(MENU_COLUMN::eDMG_CAT_PLUS);
        setTitleBar(BUTTON_CANCEL, ACTION_EDIT);
        setProperty("isDmgCatVisible", true);
        break;
    case BACK_EXIT:
        setProperty("isDmgCatVisible", false);
        transitionToState(IMG_EDIT);
        break;
    case DMG_ACTION: transitionToState(DMG_CAT_EDIT); break;
    case DMG_ROW:
        // The selection is -1 after a deletion and may not fit the list, so it is checked before
        // use.
        if (mSelectedDamage < 0 || mSelectedDamage >= mDamages.size())
            break;
        setCanvasTool(CANVAS_TEXT, mDamages.at(mSelectedDamage).damage);
        // Hides the list but leaves mState at DMG_CAT_OPEN. The editor keeps working because this
        // state passes its events on, and code that asks whether the editor is active has to test
        // for both states.
        setProperty("isDmgCatVisible", false);
        break;
    // Silent on purpose of the order of calls: processImageEdit gets the event next and logs it if
    // it has no use for it either.
    default: break;
    }
}

void MediaViewerScene::processDmgCatEdit(int event)
{
    switch (event) {
    case ON_LOAD:
        loadDamages(MENU_COLUMN::eDMG_CAT_MINUS);
        setTitleBar(BUTTON_BACK, ACTION_ADD);
        setProperty("isDmgCatVisible", true);
        break;
    case BACK_EXIT: transitionToState(DMG_CAT_OPEN); break;
    case POPUP_ABORT: closePopup(); break;
    // Two questions can be open in this state, so confirmDamageEdit looks at the popup's type to
    // tell adding from deleting.
    case POPUP_CONFIRM: confirmDamageEdit(); break;
    case DMG_ACTION: createPopup(POPUP::NEW_ENTRY); break;
    case DMG_ROW: createPopup(POPUP::DELETE_ENTRY); break;
    default: unhandled(event); break;
    }
}

// ---- the views ----

void MediaViewerScene::showImage()
{
    // Removes the notice of the medium shown before; the check at the end may put up a new one for
    // this photo.
    clearNotice();
    mpTopToolbar->setToolbarTitle(fileNameOf(mMediaPath));
    mpTopToolbar->setToolbarEditInfoDelete();
    mpTopToolbar->setExitBackButton(GALLERY_TOOLBAR::BACK);
    setProperty("mediaMode", static_cast<int>(MODE_IMAGE));
    // The path is set before photoFailed is read below, so the flag is asked for after the
    // document has been given this photo.
    setProperty("imgPath", MediaThumbnail::encodePath(mMediaPath));
    // The same photo again (back from the editor, a swipe at the folder's
    // end) is not loaded again: the document still knows it failed.
    if (!isAvailable(mMediaPath) || getProperty("photoFailed").toBool())
        showUnavailable();
}

// The editor draws over whatever the photo shows, also nothing.
void MediaViewerScene::startEditor()
{
    clearNotice();
    const QString edited = getImageEditFile(mMediaPath);
    // The title shows the name a save would take now, with a star for "not saved yet": editing
    // 0042.jpg shows "0042_1.jpg*", or "0042_2.jpg*" if the first copy exists.
    mpTopToolbar->setToolbarTitle(QStringLiteral("%1*").arg(fileNameOf(edited)));
    mpTopToolbar->setToolbarCheck();
    mpTopToolbar->setExitBackButton(GALLERY_TOOLBAR::BACK);
    // An empty colour is not in the table and gives the red swatch, unless addButton puts in a
    // colour picked earlier.
    mpBottomToolbar->setImageEditButtons(BTN_ARROW, QString());
    setProperty("mediaMode", static_cast<int>(MODE_EDIT));
}

void MediaViewerScene::startVideo()
{
    clearNotice();
    mpTopToolbar->setExitBackButton(GALLERY_TOOLBAR::EXIT);
    const QString video = MediaThumbnail::videoPathOf(mMediaPath);
    // The player reports changes only: a recording shown again (a swipe at
    // the folder's end, or reopened while it still plays) starts afresh, so
    // what it reports matches the status below.
    setProperty("vidPath", QString());
    setProperty("vidPath", video);
    // The volume index belongs to the scene, so a level chosen for one recording is applied to the
    // next as well.
    setProperty("vidVolume", VOLUME_FS_VALUE[mVolumeIndex]);
    mpTopToolbar->setToolbarTitle(fileNameOf(video));
    mpTopToolbar->setToolbarInfoDelete();
    setProperty("mediaMode", static_cast<int>(MODE_VIDEO));
    mpBottomToolbar->setVideoCtrlButtons(BTN_PLAY_PAUSE);
    // Has to follow the creation of the buttons, because it changes the play button and disables
    // the screenshot button. It also resets mVideoStatus, on which the start below depends.
    updateVideoState(VIDEO_STOPPED);
    // Skip goes to recordings alone and is disabled on the oldest one in the folder.
    mpBottomToolbar->enableButton(BTN_SKIP, !isLastVideo(mMediaPath));
    // A tile whose recording is gone (taken by the cloud upload, deleted on a
    // computer) shows a player that never starts: say why. The view stays,
    // for Delete, Info or a swipe.
    if (!isAvailable(video))
        showUnavailable();
    // The status was just set to stopped, so playPause asks the document to play.
    emit sendMediaViewerEvent(PLAY_PAUSE);
}

bool MediaViewerScene::isAvailable(const QString &file)
{
    const QFileInfo info(file);
    // A folder, a missing file and an empty path are all refused.
    return info.isFile() && info.isReadable();
}

// Only while a photo or recording is viewed; one notice at a time.
void MediaViewerScene::onMediaUnavailable()
{
    if ((mState != IMG_VIEW && mState != VID_VIEW) || isNoticeShown())
        return;
    showUnavailable();
}

// The notice stays over the medium until another is shown or the view is left.
void MediaViewerScene::showUnavailable()
{
    qWarning().noquote() << "cannot open" << mMediaPath;
    // The text itself is the flag: isNoticeShown tests whether it is empty, so clearing the text
    // also ends the notice.
    setProperty("noticeText", tr("This file cannot be opened."));
}

void MediaViewerScene::clearNotice()
{
    setProperty("noticeText", QString());
}

bool MediaViewerScene::isNoticeShown() const
{
    return !getProperty("noticeText").toString().isEmpty();
}

// What lies over the medium belongs to it: a question left open would come
// back over the next medium shown and answer for that one.
void MediaViewerScene::closeOverlays()
{
    // The popup is one shared instance. It is closed here when its item lies in this document, and
    // one that belongs elsewhere is left alone.
    const MorvPopup *popup = MorvPopup::pMorvPopupInstance;
    if (popup && popup->qmlObject() && popup->qmlObject()->parent() == mpQmlObject)
        closePopup();
    // Cleared even if no popup of this scene was open, so a late confirmation finds no file to
    // delete.
    mDeleteAskedFor.clear();
    closePopout();
    if (getProperty("isSwatchVisible").toBool())
        closeSwatchTray();
}

// By the status the player last reported (stopped at each video start): the
// player's own state still reads "playing" right after a pause call, so a
// swipe back to the same recording would pause it again.
void MediaViewerScene::playPause()
{
    invokeDocument(mVideoStatus == VIDEO_PLAYING ? "pauseVideo" : "playVideo");
}

void MediaViewerScene::updateVideoState(int status)
{
    mVideoStatus = status;
    const bool playing = status == VIDEO_PLAYING;
    mpBottomToolbar->setPlayPauseButton(playing ? TOOLBAR::PAUSE : TOOLBAR::PLAY);
    // A screenshot can be taken while the recording is paused, not while it plays or is stopped.
    mpBottomToolbar->enableButton(BTN_SCREENSHOT, status == VIDEO_PAUSED);
}

// ---- stepping through the folder ----

QFileInfoList MediaViewerScene::getMediaList(const QString &folder)
{
    return newestFirst(folder, MEDIA_FILTERS);
}

QFileInfoList MediaViewerScene::getVideoList(const QString &folder)
{
    return newestFirst(folder, VIDEO_FILTERS);
}

QString MediaViewerScene::getNextInList(const QFileInfoList &list, const QString &file)
{
    if (list.isEmpty())
        return QString();
    const int at = indexOf(list, file);
    // A file that is not in the list, such as a picture of another type, is treated like the first
    // entry, so the second one follows it, or the first if there is no other.
    if (at < 0)
        return list.at(list.size() > 1 ? 1 : 0).absoluteFilePath();
    // Stops at the end instead of wrapping round: in c, b, a the next after c is b, and after a it
    // is a again. The cast gives std::min two arguments of the same type whatever type size() has.
    return list.at(std::min(at + 1, static_cast<int>(list.size()) - 1)).absoluteFilePath();
}

QString MediaViewerScene::getPreviousInList(const QFileInfoList &list, const QString &file)
{
    if (list.isEmpty())
        return QString();
    const int at = indexOf(list, file);
    // max covers two cases: the first entry (0 - 1) and a file not found (-1 - 1) both lead to
    // position 0.
    return list.at(std::max(at - 1, 0)).absoluteFilePath();
}

bool MediaViewerScene::isLastVideo(const QString &file)
{
    const QFileInfoList list = getVideoList(QFileInfo(file).absolutePath());
    // The list runs from newest to oldest, so its last entry is the oldest. An empty list counts
    // as the end, and last() is then not called.
    return list.isEmpty() || list.last().absoluteFilePath() == absolute(file);
}

void MediaViewerScene::processNextMedia()
{
    invokeDocument("pauseVideo");
    // The folder is read again on each step, so files added or deleted in the meantime are taken
    // into account.
    processMedia(getNextInList(getMediaList(QFileInfo(mMediaPath).absolutePath()), mMediaPath));
}

void MediaViewerScene::processPreviousMedia()
{
    invokeDocument("pauseVideo");
    processMedia(getPreviousInList(getMediaList(QFileInfo(mMediaPath).absolutePath()), mMediaPath));
}

void MediaViewerScene::processNextVideo()
{
    // Photos in between are passed over: with v2.thumb, p.jpg and v1.thumb in the folder, skip
    // goes from v2 to v1, where a swipe would stop at p.
    processMedia(getNextInList(getVideoList(QFileInfo(mMediaPath).absolutePath()), mMediaPath));
}

// An empty list (an album of PNG pictures only) gives no file: the medium
// shown stays.
void MediaViewerScene::processMedia(const QString &file)
{
    if (file.isEmpty())
        return;
    // Stepping yields a bare path without a tile, so the type is read from the suffix.
    const bool video = QFileInfo(file).suffix().toLower() == VALD_FILE_HANDLER::THUMB_FILE_EXT;
    // Path and type are set before the transition, because the view's ON_LOAD reads the path at
    // once.
    mMediaPath = file;
    mbVideo = video;
    transitionToState(video ? VID_VIEW : IMG_VIEW);
}

// ---- pop-outs, tray and tools ----

void MediaViewerScene::toggleInformation(const QString &file)
{
    // Rows already shown mean that a pop-out is open, and this press closes it.
    if (mpPopout->getRowCount() > 0) {
        closePopout();
        return;
    }
    mpTopToolbar->setLightButtonTheme(GALLERY_TOOLBAR::BTN_INFO);
    mpPopout->setInfoPopoutData(QFileInfo(file));
}

// The information or volume pop-out, with the button that opened it back to normal.
void MediaViewerScene::closePopout()
{
    // Read before the type is reset at the end, since it decides which button goes back to dark.
    const MEDIA_POPOUT::ePOPOUT_TYPE type = mpPopout->type();
    if (type == MEDIA_POPOUT::NONE && mpPopout->getRowCount() == 0)
        return;
    // The slider is fetched and disconnected while the pop-out still has its type. Without this,
    // reopening the volume could connect the same slider twice.
    if (MenuRowSlider *slider = mpPopout->getSlider(0); slider && slider->qmlObject())
        disconnect(slider->qmlObject(), SIGNAL(sliderUpdate(int,int)), this, SLOT(onSliderUpdate(int,int)));
    if (type == MEDIA_POPOUT::VOLUME)
        mpBottomToolbar->setButtonDarkTheme(BTN_SPEAKER);
    else
        mpTopToolbar->setDarkButtonTheme(GALLERY_TOOLBAR::BTN_INFO);
    mpPopout->setType(MEDIA_POPOUT::NONE);
}

void MediaViewerScene::toggleVolume()
{
    if (mpPopout->type() != MEDIA_POPOUT::NONE) {
        closePopout();
        return;
    }
    mpBottomToolbar->setButtonLightTheme(BTN_SPEAKER);
    // The type is set before the slider is asked for, because the slider belongs to the volume
    // pop-out.
    mpPopout->setType(MEDIA_POPOUT::VOLUME);
    MenuRowSlider *slider = mpPopout->getSlider(0);
    if (!slider)
        return;
    if (slider->qmlObject())
        connect(slider->qmlObject(), SIGNAL(sliderUpdate(int,int)), this, SLOT(onSliderUpdate(int,int)));
    // The slider counts from 1 and the tables from 0: index 0 is shown as position 1.
    // onSliderUpdate takes the 1 off again.
    slider->setSliderData(QString::fromLatin1(VOLUME_LEVELS[mVolumeIndex]), mVolumeIndex + 1);
}

void MediaViewerScene::onSliderUpdate(int, int position)
{
    // Positions outside 1 to VOLUME_STEPS are dropped, which keeps the index between 0 and
    // VOLUME_STEPS - 1 for both tables.
    if (position < 1 || position > VOLUME_STEPS)
        return;
    mVolumeIndex = position - 1;
    setProperty("vidVolume", VOLUME_FS_VALUE[mVolumeIndex]);
    if (MenuRowSlider *slider = mpPopout->getSlider(0))
        slider->setValue(QString::fromLatin1(VOLUME_LEVELS[mVolumeIndex]));
}

void MediaViewerScene::toggleSwatchTray()
{
    // Whether the tray is open is held in the document's property alone, so there is no second
    // flag to keep in step.
    if (getProperty("isSwatchVisible").toBool()) {
        closeSwatchTray();
        return;
    }
    setProperty("isSwatchVisible", true);
    mpBottomToolbar->setButtonLightTheme(BTN_SWATCH);
}

void MediaViewerScene::closeSwatchTray()
{
    setProperty("isSwatchVisible", false);
    mpBottomToolbar->setButtonDarkTheme(BTN_SWATCH);
}

void MediaViewerScene::onSwatchSelected(QString colour)
{
    mpBottomToolbar->setSwatchColor(colour);
    closeSwatchTray();
}

void MediaViewerScene::onImageEdited(bool edited)
{
    // Reported by the document; it decides whether leaving the editor asks about discarding
    // changes.
    mbEdited = edited;
}

void MediaViewerScene::setCanvasTool(eCANVAS_MODE mode, const QString &text)
{
    // Mode and text are set together: arrow and circle pass an empty text, which removes a damage
    // text left from an earlier choice.
    mpCanvas->setProperty("mode", static_cast<int>(mode));
    mpCanvas->setProperty("annotationText", text);
}

// ---- files ----

QString MediaViewerScene::getImageEditFile(const QString &path)
{
    // Without a photo there is no folder to write into, only the program's own.
    if (path.isEmpty())
        return QString();
    const QFileInfo photo(path);
    const QString folder = photo.path() + QLatin1Char('/');
    const QString name = photo.fileName();
    // The last dot counts, so "a.b.jpg" splits into "a.b" and ".jpg". A name without a dot gets
    // the number at its end.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot < 0 ? name : name.left(dot);
    const QString extension = dot < 0 ? QString() : name.mid(dot);
    // Takes the first free number: with 0042_1.jpg present, 0042.jpg gives 0042_2.jpg. Editing the
    // copy 0042_1.jpg itself gives 0042_1_1.jpg. The name is looked up, not reserved.
    for (int n = 1; n <= LAST_EDIT_NUMBER; ++n) {
        const QString candidate = folder + base + QLatin1Char('_') + QString::number(n) + extension;
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
    // With all numbers taken the result is empty, and saveImageEdit then reports a failure instead
    // of overwriting a copy.
    return QString();
}

// The card may give no name (its numbering held elsewhere, no folder to
// number in): nothing is taken, and the screen says so as the live view does.
void MediaViewerScene::takeScreenshot()
{
    const QString name = Fyldex::getNextFileName(VALD_FILE_HANDLER::SD_CARD, VALD_FILE_HANDLER::PHOTO);
    if (name.isEmpty()) {
        qWarning("no free photo name for the screenshot");
        invokeDocument("showCaptureRefused");
        return;
    }
    // Noted before the call: if the document cannot start the grab, invokeDocument reports the
    // failure at once, and onImageSaved recognises it by this name.
    mPendingShot = name;
    invokeDocument("saveVideoScreenShot", name);
}

void MediaViewerScene::saveImageEdit()
{
    if (isSaving())
        return;
    showLoadingPopup();
    // Worked out again, because the name shown when the editor opened may have been taken since.
    const QString edited = getImageEditFile(mMediaPath);
    if (edited.isEmpty()) {
        qWarning().noquote() << "every annotated name of" << mMediaPath << "is taken; nothing is written";
        closePopup();
        emit annotationSaved(QString(), false);
        return;
    }
    mpTopToolbar->setToolbarTitle(fileNameOf(edited));
    // Set before the call for the same reason as mPendingShot: a failed start is reported from
    // inside invokeDocument.
    mPendingEdit = edited;
    invokeDocument("saveImageEdit", edited);
}

void MediaViewerScene::onImageSaved(QString path, bool ok)
{
    // Reports for a name that is not pending are ignored. The empty path needs its own test,
    // because the pending names are empty too when nothing is being saved and would match it.
    if (path.isEmpty() || (path != mPendingEdit && path != mPendingShot))
        return;
    if (path == mPendingShot) {
        mPendingShot.clear();
        if (ok)
            syncCard();
        else
            qWarning().noquote() << "screenshot not written:" << path;
    }
    if (path == mPendingEdit)
        finishImageEdit(ok);
}

// The view moves to the annotated copy only once it is on the card.
void MediaViewerScene::finishImageEdit(bool ok)
{
    const QString path = mPendingEdit;
    // Copied first, then cleared, so a second report of the same file no longer matches in
    // onImageSaved.
    mPendingEdit.clear();
    closePopup();
    if (!ok) {
        qWarning().noquote() << "annotated photo not written:" << path;
        // The drawing still exists only on the screen, so leaving the editor must ask before it is
        // lost.
        mbEdited = true;
        // Both states mean the editor is in use, since choosing a damage text leaves the state at
        // DMG_CAT_OPEN. The star returns to the title because the copy was not written.
        if (mState == IMG_EDIT || mState == DMG_CAT_OPEN)
            mpTopToolbar->setToolbarTitle(QStringLiteral("%1*").arg(fileNameOf(path)));
        emit annotationSaved(path, false);
        return;
    }
    syncCard();
    // From here the annotated copy is the medium, so a further edit, delete or swipe starts from
    // it and the photo it was made from stays as it is.
    mMediaPath = path;
    mbVideo = false;
    setProperty("isDmgCatVisible", false);
    transitionToState(IMG_VIEW);
    emit annotationSaved(path, true);
}

void MediaViewerScene::askDelete()
{
    // Set before the popup opens. Closing the popup or leaving the scene clears it, which
    // withdraws the question.
    mDeleteAskedFor = mMediaPath;
    createPopup(POPUP::DELETE_FILES);
}

void MediaViewerScene::deleteMedia()
{
    // The answer counts only for the file the question was asked about.
    const QString asked = mDeleteAskedFor;
    // Copied and cleared first, so one question allows one deletion and a repeated confirmation is
    // refused below.
    mDeleteAskedFor.clear();
    if (asked.isEmpty() || asked != mMediaPath) {
        qWarning().noquote() << "delete answered for" << asked << "while" << mMediaPath << "is shown; nothing deleted";
        closePopup();
        return;
    }
    // A recording must not play on in the background once its file is gone.
    if (mbVideo)
        invokeDocument("pauseVideo");
    // For a recording the path is its ".thumb" picture, and the call removes the video beside it
    // as well.
    MediaThumbnail::deleteMediaFiles(mMediaPath);
    syncCard();
    closePopup();
    emit showScene(MORV_TYPES::eSCENE_GALLERY);
}

void MediaViewerScene::syncCard()
{
    if (mpShell)
        mpShell->sync();
}

// ---- damage catalogue ----

void MediaViewerScene::loadDamages(MENU_COLUMN::eDMG_CAT_ROW_TYPE kind)
{
    DamageCatalog *catalog = mpShell ? mpShell->mDamageCatalog : nullptr;
    // Without a shell or catalogue the list is empty and the column is loaded with no damages.
    mDamages = catalog ? catalog->getCurrentLanguageDamages() : QVector<DAMAGE_CATALOG::tDamage>();
    // The base passed here is the one selectDamageRow subtracts; the two must stay the same.
    mpDmgColumn->loadDmgCat(BTN_DMG_ROW_BASE, mDamages, kind);
}

void MediaViewerScene::setTitleBar(eBACK_EXIT_BUTTON button, eTITLE_BAR_ACTION action)
{
    mpTitleRow->setProperty("title", tr("Damage Catalog"));
    mpTitleRow->setProperty("buttonType", static_cast<int>(button));
    setProperty("titleBarActionBtn", static_cast<int>(action));
}

void MediaViewerScene::confirmDamageEdit()
{
    MorvPopup *popup = MorvPopup::pMorvPopupInstance;
    DamageCatalog *catalog = mpShell ? mpShell->mDamageCatalog : nullptr;
    // Without a popup or a catalogue the confirmation has no effect.
    if (!popup || !catalog)
        return;
    if (popup->popupType() == POPUP::NEW_ENTRY) {
        // The text is read before the popup is switched to its loading display.
        const QString text = popup->getTextEntry();
        showLoadingPopup();
        catalog->addDamage(text);
        // Passing this as context drops the timer if the scene is destroyed first. Entering the
        // state again reloads the rows, so the new entry shows up once the popup is gone.
        QTimer::singleShot(DAMAGE_ADD_CLOSE_MS, this, [this]() {
            closePopup();
            transitionToState(DMG_CAT_EDIT);
        });
    } else if (popup->popupType() == POPUP::DELETE_ENTRY) {
        if (mSelectedDamage < 0 || mSelectedDamage >= mDamages.size()) {
            closePopup();
            return;
        }
        showLoadingPopup();
        // The id is taken from mDamages before the list is reloaded below; afterwards the old
        // position could mean another entry, so the selection is reset.
        catalog->deleteDamage(mDamages.at(mSelectedDamage).id);
        mSelectedDamage = -1;
        QTimer::singleShot(DAMAGE_DELETE_CLOSE_MS, this, [this]() { closePopup(); });
        loadDamages(MENU_COLUMN::eDMG_CAT_MINUS);
    }
}

// ---- popups and the document ----

void MediaViewerScene::createPopup(int type)
{
    // The two answers are given event values, so the state that asked the question can handle them
    // like any other event.
    MorvPopup::openFor(mpQmlObject, POPUP_ABORT, POPUP_CONFIRM, static_cast<POPUP::ePOPUP_TYPE>(type), this);
}

void MediaViewerScene::showLoadingPopup()
{
    MorvPopup::getInstance(mpQmlObject)->enablePopupLoading();
}

void MediaViewerScene::closePopup()
{
    // A question that was closed can no longer be confirmed. deleteMedia therefore copies the path
    // before it gets here.
    mDeleteAskedFor.clear();
    MorvPopup::closeFor(this);
}

void MediaViewerScene::invokeDocument(const char *function, const QVariant &argument)
{
    if (!mpQmlObject)
        return;
    // An invalid QVariant stands for "no argument". Functions written in QML take their parameters
    // as QVariant, so the argument is passed in that type and not as a string.
    const bool ok = argument.isValid()
            ? QMetaObject::invokeMethod(mpQmlObject, function, Q_ARG(QVariant, argument))
            : QMetaObject::invokeMethod(mpQmlObject, function);
    if (ok)
        return;
    qWarning().noquote() << "media viewer document cannot" << function;
    // A grab that cannot start is reported as failed at once.
    if (argument.isValid())
        onImageSaved(argument.toString(), false);
}
