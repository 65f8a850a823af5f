/*
 * Runs the gallery screen as a state machine over file lists, album lists, selections and moves.
 * Button clicks and grid signals become events, and onGalleryEvent() passes each to the handler of
 * the state in mState. transitionToState() stores a new state and sends ON_LOAD, so each state
 * sets up its own toolbar and grid. Popups answer through the same button slot with POPUP_ABORT
 * and POPUP_CONFIRM, which the current state interprets. setChildQmlObject() has to create the
 * child objects before any event is handled.
 */
#include "GalleryScene.h"

#include "Fyldex.h"
#include "GalleryToolbar.h"
#include "HMIMain.h"
#include "MediaPopoutContainer.h"
#include "MediaThumbnail.h"
#include "MenuRowPaging.h"
#include "MorvPopup.h"
#include "ThumbnailGrid.h"

#include <QDebug>
#include <QDir>

using namespace GALLERY;
using GALLERY_TOOLBAR::eGALLERY_TABS;

// Shared by all scene objects; moveFilesToAlbum() uses it to refuse a second move while one is
// running.
bool GalleryScene::isMovingFiles = false;

GalleryScene::GalleryScene(QString objectName, QObject *parent, HMIMain *main)
    : SceneBase(std::move(objectName))
    , mpMain(main)
{
    qRegisterMetaType<GALLERY::eEVENT>("GALLERY::eEVENT");
    findQmlObject(parent);
}

GalleryScene::~GalleryScene()
{
    closePopup();
    delete mpToolbar;
    delete mpGrid;
    delete mpPaging;
    delete mpPopout;
    delete mpExitMask;
    delete mpCurrentAlbum;
}

void GalleryScene::setChildQmlObject(QObject *item)
{
    mpToolbar = new GalleryToolbar(QStringLiteral("toolbar"), item);
    mpGrid = new ThumbnailGrid(QStringLiteral("gridThumbnails"), item);
    mpPaging = new MenuRowPaging(QStringLiteral("pagingBtns"), item);
    mpPopout = new MediaPopoutContainer(QStringLiteral("popoutContainer"), item);
    mpExitMask = new QmlGenericObject(QStringLiteral("exitButton"), item);
    item->setProperty("maskButtonID", static_cast<int>(MASK));
    mpPaging->init(PAGE_UP, PAGE_DOWN);
    mpExitMask->setId(EXIT_MASK);
    // The direct connection turns each emit into a nested call: the handler has finished by the
    // time emit returns. Handlers rely on this when they change state or send BACK_EXIT in the
    // middle of their work.
    connect(this, &GalleryScene::sendGalleryEvent, this, &GalleryScene::onGalleryEvent, Qt::DirectConnection);
    connect(mpGrid, &ThumbnailGrid::enablePageUp, this, &GalleryScene::enablePageUp);
    connect(mpGrid, &ThumbnailGrid::enablePageDown, this, &GalleryScene::enablePageDown);
}

// mState is kept while the scene is hidden, so showing it again reloads the state it was left in.
// The reload comes last because ON_LOAD configures the same toolbar and grid that init() prepares.
void GalleryScene::setChildVisibility(bool visible)
{
    if (visible) {
        mpToolbar->init();
        mpGrid->init();
    }
    connectVisibleSignals(visible);
    if (visible)
        transitionToState(mState, -1);
}

// Clicks and selections reach the scene only while it is visible. Qt::UniqueConnection keeps a
// repeated show from connecting twice, which would deliver each click twice.
void GalleryScene::connectVisibleSignals(bool on)
{
    QObject *bar = mpToolbar->qmlObject();
    if (on) {
        if (bar)
            connect(bar, SIGNAL(buttonClick(int)), this, SLOT(onButtonClick(int)), Qt::UniqueConnection);
        connect(mpGrid, &ThumbnailGrid::thumbNailsSelected, this, &GalleryScene::onItemSelected, Qt::UniqueConnection);
        connect(mpGrid, &ThumbnailGrid::albumsSelected, this, &GalleryScene::onItemSelected, Qt::UniqueConnection);
        connect(mpGrid, &ThumbnailGrid::thumbNailClicked, this, &GalleryScene::onMediaClicked, Qt::UniqueConnection);
        connect(mpGrid, &ThumbnailGrid::albumClicked, this, &GalleryScene::onAlbumClicked, Qt::UniqueConnection);
        return;
    }
    if (bar)
        disconnect(bar, SIGNAL(buttonClick(int)), this, SLOT(onButtonClick(int)));
    disconnect(mpGrid, &ThumbnailGrid::thumbNailsSelected, this, &GalleryScene::onItemSelected);
    disconnect(mpGrid, &ThumbnailGrid::albumsSelected, this, &GalleryScene::onItemSelected);
    disconnect(mpGrid, &ThumbnailGrid::thumbNailClicked, this, &GalleryScene::onMediaClicked);
    disconnect(mpGrid, &ThumbnailGrid::albumClicked, this, &GalleryScene::onAlbumClicked);
}

// ---- slots ----

void GalleryScene::onButtonClick(int id)
{
    switch (id) {
    case EXIT_MASK:
        mpToolbar->setDarkButtonTheme(GALLERY_TOOLBAR::BTN_INFO);
        mpPopout->setType(MEDIA_POPOUT::NONE);
        break;
    case BACK_EXIT: case ADD: case EDIT: case INFO: case DELETE: case NEXT:
    case TAB_GALLERY: case TAB_ALBUM: case POPUP_ABORT: case POPUP_CONFIRM:
        // These button ids double as eEVENT values, hence the plain cast. A click carries no
        // selection count, so -1 goes along.
        emit sendGalleryEvent(static_cast<eEVENT>(id), -1);
        break;
    case MASK:
        // A click on the mask replays the INFO button, whose handler in the album view closes a
        // popout that has rows.
        if (mpPopout->type() == MEDIA_POPOUT::INFO)
            onButtonClick(INFO);
        break;
    case PAGE_UP:
        mpGrid->pageUp(mbPagingMultiSelect);
        break;
    case PAGE_DOWN:
        mpGrid->pageDown(mbPagingMultiSelect);
        break;
    default:
        break;
    }
}

void GalleryScene::onItemSelected(int count)
{
    emit sendGalleryEvent(ITEM_SELECTED, count);
}

// The viewer is handed the tile itself; it copies what it needs at once.
void GalleryScene::onMediaClicked(MediaThumbnail *tile)
{
    emit showScene(MORV_TYPES::eSCENE_MEDIA_VIEWER, tile);
}

void GalleryScene::onAlbumClicked(QFileInfo album)
{
    qDebug().noquote() << "clicked album" << album.fileName();
    // One QFileInfo is allocated and then overwritten, so the pointer given to the grid stays the
    // same from album to album. It must be filled before the event is sent, because the handlers
    // of VIEW_ALBUM read it at once: AL_MAIN opens the album, GAL_MOVE uses it as the destination.
    if (!mpCurrentAlbum)
        mpCurrentAlbum = new QFileInfo(album);
    else
        *mpCurrentAlbum = album;
    emit sendGalleryEvent(VIEW_ALBUM, -1);
}

void GalleryScene::deleteMedia(QString filePath)
{
    mpGrid->deleteMedia(filePath);
    syncFiles();
}

// Deletes and renames also call this directly as their closing step. BACK_EXIT goes last, and the
// handler of the current selection state answers it by clearing the selection and returning to its
// list.
void GalleryScene::onTemporaryPopupTimerFinished()
{
    syncFiles();
    closePopup();
    emit sendGalleryEvent(BACK_EXIT, -1);
}

void GalleryScene::enablePageUp(bool enable)
{
    mpPaging->enableUpButton(enable);
}

void GalleryScene::enablePageDown(bool enable)
{
    mpPaging->enableDownButton(enable);
}

void GalleryScene::syncFiles()
{
    if (mpMain)
        mpMain->sync();
}

// ---- the state machine ----

void GalleryScene::transitionToState(eSTATE state, int arg)
{
    // The state has to change before the emit, since the event runs at once in the handler that
    // mState names. For the selection states arg is the number of selected items, which ON_LOAD
    // puts in the title.
    mState = state;
    emit sendGalleryEvent(ON_LOAD, arg);
}

void GalleryScene::onGalleryEvent(eEVENT event, int arg)
{
    switch (mState) {
    case GAL_MAIN: processGalleryMain(event, arg); break;
    case GAL_EDIT: processGalleryEdit(event, arg); break;
    case GAL_MEDIA_SEL: processGalleryMediaSel(event, arg); break;
    case GAL_MOVE: processGalleryMoveToAlbum(event, arg); break;
    case AL_MAIN: processAlbumMain(event, arg); break;
    case AL_EDIT: processAlbumEdit(event, arg); break;
    case AL_GAL_EDIT: processAlbumGalleryEdit(event, arg); break;
    case AL_GAL_MEDIA_SEL: processAlbumGalleryEditSel(event, arg); break;
    case AL_MEDIA_SEL: processAlbumMediaSel(event, arg); break;
    case AL_VIEW: processAlbumView(event, arg); break;
    default: qWarning().noquote() << "unhandled state " << "???"; break;
    }
}

void GalleryScene::unhandled(int event)
{
    qWarning().noquote() << "unhandled event " + eventName(event);
}

void GalleryScene::enterMain(eGALLERY_TABS tab)
{
    mpToolbar->setToolbarEdit();
    mpToolbar->setToolbarTitle(QString());
    mpToolbar->setActiveTab(tab);
    mpToolbar->setExitBackButton(GALLERY_TOOLBAR::EXIT);
    // The top-level lists pass no album; processAlbumView() passes the opened one.
    if (tab == GALLERY_TOOLBAR::TAB_GALLERY)
        mpGrid->setGridType(THUMBNAIL_GRID::THUMBNAILS, nullptr);
    else
        mpGrid->setGridType(THUMBNAIL_GRID::ALBUMS, nullptr);
}

// mbPagingMultiSelect repeats the grid's multi-select mode for the page buttons, which hand it to
// pageUp() and pageDown(). Code that switches the mode has to keep the two in step.
void GalleryScene::enterEdit(const QString &title)
{
    mpGrid->enableMultiSelect(true);
    mbPagingMultiSelect = true;
    mpToolbar->setToolbarTitle(title);
    mpToolbar->setExitBackButton(GALLERY_TOOLBAR::BACK);
}

// The grid keeps separate selections for files and albums, and the flag picks the one to empty.
// Leaving by the wrong flag would keep the old selection alive.
void GalleryScene::leaveMultiSelect(bool albums)
{
    mpGrid->enableMultiSelect(false);
    mbPagingMultiSelect = false;
    if (albums)
        mpGrid->clearSelectedAlbumsList();
    else
        mpGrid->clearSelectedThumnailsList();
}

// tr() puts the count in place of %n and picks the plural form of the language; untranslated, 3
// gives "3 File(s) Selected".
QString GalleryScene::filesSelectedTitle(int count) const
{
    return tr("%n File(s) Selected", "gallery files multiselect text", count);
}

QString GalleryScene::albumsSelectedTitle(int count) const
{
    return tr("%n Album(s) Selected", "gallery albums multiselect text", count);
}

void GalleryScene::processGalleryMain(int event, int)
{
    switch (event) {
    case ON_LOAD: enterMain(GALLERY_TOOLBAR::TAB_GALLERY); break;
    case BACK_EXIT: emit showScene(MORV_TYPES::eSCENE_HOME); break;
    case EDIT: transitionToState(GAL_EDIT); break;
    // This tab is already open. Without the case the click would be logged as unhandled.
    case TAB_GALLERY: break;
    case TAB_ALBUM: transitionToState(AL_MAIN); break;
    default: unhandled(event); break;
    }
}

// Edit mode over a list of files: back leaves it for the list, a selection
// moves on to the selected state.
void GalleryScene::processEditMode(int event, int arg, eSTATE listState, eSTATE selectedState)
{
    switch (event) {
    case ON_LOAD:
        mpToolbar->setToolbarNone();
        enterEdit(tr("Edit Gallery", "title viewed when the gallery is in edit mode"));
        break;
    case BACK_EXIT:
        leaveMultiSelect(false);
        transitionToState(listState);
        break;
    case ITEM_SELECTED:
        // A count of 0 leaves edit mode as it is; a count of 2 moves on and reaches the next title
        // as arg.
        if (arg > 0)
            transitionToState(selectedState, arg);
        break;
    default: unhandled(event); break;
    }
}

void GalleryScene::processGalleryEdit(int event, int arg)
{
    processEditMode(event, arg, GAL_MAIN, GAL_MEDIA_SEL);
}

// Serves file selections made in the gallery and in an album. BACK_EXIT leads to back, and
// deselecting the last file leads to none, which is the edit mode with nothing selected.
void GalleryScene::processMediaSel(int event, int arg, eSTATE back, eSTATE none)
{
    switch (event) {
    case ON_LOAD:
        mpToolbar->setToolbarNextDelete();
        mpToolbar->setToolbarTitle(filesSelectedTitle(arg));
        mFilesToMove.clear();
        mpToolbar->setExitBackButton(GALLERY_TOOLBAR::BACK);
        break;
    case BACK_EXIT:
        leaveMultiSelect(false);
        transitionToState(back);
        break;
    case DELETE:
        openPopup(POPUP::DELETE_FILES, QString());
        break;
    case NEXT:
        // The selection is taken while the grid still shows files, because loading GAL_MOVE
        // switches it to albums.
        mFilesToMove = mpGrid->getSelectedThumbnails();
        transitionToState(GAL_MOVE);
        break;
    case ITEM_SELECTED:
        if (arg == 0)
            transitionToState(none);
        else
            mpToolbar->setToolbarTitle(filesSelectedTitle(arg));
        break;
    case POPUP_ABORT:
        closePopup();
        break;
    // Deletion is the only popup this state opens, so a confirmation can only mean that.
    case POPUP_CONFIRM:
        showBusyPopup();
        mpGrid->deleteSelectedThumbs();
        mbPagingMultiSelect = false;
        // Its BACK_EXIT comes back into this handler as a nested call, since mState has not
        // changed yet, and that call ends multi-select and moves to the back state.
        onTemporaryPopupTimerFinished();
        break;
    default: unhandled(event); break;
    }
}

void GalleryScene::processGalleryMediaSel(int event, int arg)
{
    processMediaSel(event, arg, GAL_MAIN, GAL_EDIT);
}

// Shows the album list as a choice of destination: a click on an album sends VIEW_ALBUM, which
// here starts the move instead of opening the album. Both ways out lead to GAL_MAIN, even when the
// files were selected inside an album.
void GalleryScene::processGalleryMoveToAlbum(int event, int)
{
    switch (event) {
    case ON_LOAD:
        mpToolbar->setToolbarNone();
        mpGrid->enableMultiSelect(false);
        mbPagingMultiSelect = false;
        mpToolbar->setToolbarTitle(tr("Move to"));
        mpToolbar->setExitBackButton(GALLERY_TOOLBAR::BACK);
        mpGrid->setGridType(THUMBNAIL_GRID::ALBUMS, nullptr);
        break;
    case BACK_EXIT:
        leaveMultiSelect(false);
        transitionToState(GAL_MAIN);
        break;
    // Listed so that these events pass silently instead of being logged as unhandled.
    case ADD: case EDIT: case INFO: case DELETE: case TAB_GALLERY: case TAB_ALBUM:
    case ITEM_SELECTED: case POPUP_ABORT: case POPUP_CONFIRM:
        break;
    case VIEW_ALBUM:
        moveFilesToAlbum();
        break;
    default: unhandled(event); break;
    }
}

void GalleryScene::moveFilesToAlbum()
{
    // Guards against a second VIEW_ALBUM that comes in before the loop below is done. The flag has
    // to be cleared on every way out after it is set, or no later move would start.
    if (isMovingFiles) {
        qWarning("files are being moved, dont disturb");
        return;
    }
    isMovingFiles = true;
    showBusyPopup();
    const QString album = currentAlbum().fileName();
    // The file and its videoPath go in one call, both bound for the same album. The album is given
    // by folder name, not by path.
    for (const THUMBNAIL_GRID::tThumbnail &file : qAsConst(mFilesToMove))
        Fyldex::moveToFolder({ file.filePath, file.videoPath }, VALD_FILE_HANDLER::SD_CARD, album);
    qWarning("close popup and transition to gal main");
    isMovingFiles = false;
    mpGrid->enableMultiSelect(false);
    mpGrid->clearSelectedThumnailsList();
    // One sync after the loop covers all the moved files.
    syncFiles();
    closePopup();
    transitionToState(GAL_MAIN);
}

void GalleryScene::processAlbumMain(int event, int)
{
    switch (event) {
    case ON_LOAD: enterMain(GALLERY_TOOLBAR::TAB_ALBUM); break;
    case BACK_EXIT: emit showScene(MORV_TYPES::eSCENE_HOME); break;
    case EDIT: transitionToState(AL_EDIT); break;
    case TAB_GALLERY: transitionToState(GAL_MAIN); break;
    case TAB_ALBUM: break;
    // onAlbumClicked() has stored the album before this event arrives, so AL_VIEW can load it
    // straight away.
    case VIEW_ALBUM: transitionToState(AL_VIEW); break;
    default: unhandled(event); break;
    }
}

void GalleryScene::processAlbumEdit(int event, int arg)
{
    switch (event) {
    case ON_LOAD:
        mpToolbar->setToolbarAdd();
        enterEdit(tr("Edit Album"));
        break;
    case BACK_EXIT:
        leaveMultiSelect(true);
        transitionToState(AL_MAIN);
        break;
    case ADD:
        openPopup(POPUP::NEW_ALBUM, QString());
        break;
    case ITEM_SELECTED:
        if (arg >= 1)
            transitionToState(AL_MEDIA_SEL, arg);
        break;
    case POPUP_ABORT:
        closePopup();
        break;
    // The state stays AL_EDIT while the popup is open, and the new-album popup is the only one
    // opened here.
    case POPUP_CONFIRM:
        createAlbum();
        break;
    default: unhandled(event); break;
    }
}

void GalleryScene::createAlbum()
{
    showBusyPopup();
    // The text is read before closePopup(). An empty result stands for an empty entry as well as a
    // rejected name, and in both cases no folder is made.
    const QString name = sanitizeAlbumName(MorvPopup::getInstance(mpQmlObject)->getTextEntry());
    if (!name.isEmpty()) {
        Fyldex::createFolder(VALD_FILE_HANDLER::SD_CARD, name);
        syncFiles();
        closePopup();
        mpGrid->setGridType(THUMBNAIL_GRID::ALBUMS, nullptr);
    } else {
        closePopup();
        qWarning("cant make empty folder");
    }
    mpGrid->enableMultiSelect(false);
    mbPagingMultiSelect = false;
    transitionToState(AL_MAIN);
}

// Edit mode for the files of an opened album. Back leads to the album list, not to the album it
// was entered from.
void GalleryScene::processAlbumGalleryEdit(int event, int arg)
{
    processEditMode(event, arg, AL_MAIN, AL_GAL_MEDIA_SEL);
}

void GalleryScene::processAlbumGalleryEditSel(int event, int arg)
{
    processMediaSel(event, arg, AL_MAIN, AL_GAL_EDIT);
}

void GalleryScene::processAlbumMediaSel(int event, int arg)
{
    switch (event) {
    case ON_LOAD:
        mpToolbar->setToolbarDelete();
        mpToolbar->addEditButton();
        mpToolbar->setToolbarTitle(albumsSelectedTitle(arg));
        break;
    case BACK_EXIT:
        leaveMultiSelect(true);
        transitionToState(AL_MAIN);
        break;
    case EDIT: {
        // The rename and delete popups both answer with POPUP_CONFIRM, and this flag tells them
        // apart. It must be false again once the rename ends, or the next delete confirmation
        // would rename instead.
        mbRename = true;
        const QString name = QFileInfo(mpGrid->getLastSelectedAlbumPath()).fileName();
        openPopup(POPUP::RENAME, name);
        break;
    }
    case DELETE:
        openPopup(POPUP::DELETE_ALBUM, QString());
        break;
    case ITEM_SELECTED:
        if (arg == 0) {
            transitionToState(AL_EDIT);
            break;
        }
        // Editing here means renaming a single album, so the edit button is added when the count
        // is exactly 1, and a count of 2 or more sets the delete toolbar.
        if (arg == 1)
            mpToolbar->addEditButton();
        else
            mpToolbar->setToolbarDelete();
        mpToolbar->setToolbarTitle(albumsSelectedTitle(arg));
        break;
    // Unlike in the file selection, where abort only closes the popup, here it also drops the
    // selection. The BACK_EXIT it sends returns to the album list before mbRename is reset.
    case POPUP_ABORT:
        mpGrid->clearSelectedAlbumsList();
        closePopup();
        emit sendGalleryEvent(BACK_EXIT, -1);
        mbRename = false;
        break;
    case POPUP_CONFIRM:
        if (mbRename) {
            renameAlbum();
        } else {
            showBusyPopup();
            mpGrid->deleteSelectedAlbums();
            onTemporaryPopupTimerFinished();
        }
        break;
    default: unhandled(event); break;
    }
}

// A rename stays in the album's folder and never replaces another folder.
void GalleryScene::renameAlbum()
{
    const QString name = sanitizeAlbumName(MorvPopup::getInstance(mpQmlObject)->getTextEntry());
    const QString oldPath = mpGrid->getLastSelectedAlbumPath();
    const QString parentPath = QFileInfo(oldPath).absolutePath();
    if (name.isEmpty()) {
        closePopup();
        qWarning("can't have empty folder");
    } else {
        const QString newPath = parentPath + QLatin1Char('/') + name;
        // The tests run left to right, so a missing path or a taken name stops before the rename
        // is tried. Confirming the unchanged name counts as taken too, because the folder itself
        // exists. With "/media/Trip" and the entry "Rome", newPath is "/media/Rome".
        if (oldPath.isEmpty() || QFileInfo::exists(newPath) || !QDir().rename(oldPath, newPath))
            qWarning().noquote() << "Couldn't rename " + oldPath + " to " + newPath;
    }
    mbRename = false;
    // The selection may be cleared only now, after oldPath has been read from it. Success and
    // failure share this ending, which leads back to the album list.
    mpGrid->clearSelectedAlbumsList();
    showBusyPopup();
    onTemporaryPopupTimerFinished();
}

void GalleryScene::processAlbumView(int event, int)
{
    switch (event) {
    case ON_LOAD:
        mpToolbar->setToolbarEditInfo();
        mpToolbar->setToolbarTitle(currentAlbum().fileName());
        mpToolbar->setExitBackButton(GALLERY_TOOLBAR::BACK);
        // The scene keeps ownership of the album object; the grid gets only the pointer.
        mpGrid->setGridType(THUMBNAIL_GRID::THUMBNAILS, mpCurrentAlbum);
        break;
    case BACK_EXIT: transitionToState(AL_MAIN); break;
    case EDIT: transitionToState(AL_GAL_EDIT); break;
    case INFO:
        // INFO works as a toggle: rows in the popout mean it is open, so it is closed and the
        // button turns dark. With no rows it is filled from the current album and the button turns
        // light.
        if (mpPopout->getRowCount() > 0) {
            mpToolbar->setDarkButtonTheme(GALLERY_TOOLBAR::BTN_INFO);
            mpPopout->setType(MEDIA_POPOUT::NONE);
        } else {
            mpToolbar->setLightButtonTheme(GALLERY_TOOLBAR::BTN_INFO);
            mpPopout->setInfoPopoutData(currentAlbum());
        }
        break;
    case ADD: case DELETE: case TAB_GALLERY: case TAB_ALBUM: case ITEM_SELECTED:
    case POPUP_ABORT: case POPUP_CONFIRM:
        break;
    default: unhandled(event); break;
    }
}

// ---- popups ----

void GalleryScene::openPopup(int type, const QString &text)
{
    MorvPopup *popup = MorvPopup::getInstance(mpQmlObject);
    popup->setPopupType(POPUP_ABORT, POPUP_CONFIRM, static_cast<POPUP::ePOPUP_TYPE>(type), text);
    // This connection is made without Qt::UniqueConnection, so the flag has to prevent a second
    // one. Two connections would run each confirmation twice, for example deleting or creating
    // again.
    if (!mbPopupConnected && popup->qmlObject()) {
        connect(popup->qmlObject(), SIGNAL(buttonClick(int)), this, SLOT(onButtonClick(int)));
        mbPopupConnected = true;
    }
}

void GalleryScene::showBusyPopup()
{
    MorvPopup::getInstance(mpQmlObject)->enablePopupLoading();
}

void GalleryScene::closePopup()
{
    // Uses the static pointer rather than getInstance(), so closing does not ask for an instance,
    // which matters when the destructor calls this. The flag is reset even if the popup object is
    // gone, so the next openPopup() connects afresh.
    if (mbPopupConnected && MorvPopup::pMorvPopupInstance && MorvPopup::pMorvPopupInstance->qmlObject())
        disconnect(MorvPopup::pMorvPopupInstance->qmlObject(), SIGNAL(buttonClick(int)), this,
                   SLOT(onButtonClick(int)));
    mbPopupConnected = false;
    MorvPopup::closePopup();
}

// Removes one leading dot and then lets Fyldex::isPlainFolderName() decide. ".trip" is checked as
// "trip", while "..trip" is checked as ".trip". A refused name comes back empty, which callers
// treat like no entry.
QString GalleryScene::sanitizeAlbumName(const QString &name)
{
    if (name.isEmpty())
        return name;
    const QString stripped = name.startsWith(QLatin1Char('.')) ? name.mid(1) : name;
    return Fyldex::isPlainFolderName(stripped) ? stripped : QString();
}
