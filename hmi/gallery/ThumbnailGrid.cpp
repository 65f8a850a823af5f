/*
 * Shows the gallery page by page, as media tiles or album rows, and handles clicks, selection and
 * deletion on them. setGridType loads a list, then updateThumbnails or updateAlbums corrects the
 * page offset, fills the page and reports which paging buttons apply. For the whole card a short
 * list of the newest entries is drawn first, and the worker's full list replaces it through
 * onCardListed. The selection is kept as paths, apart from the tiles, so it outlasts a page change
 * and is used to tick the boxes again.
 */
#include "ThumbnailGrid.h"

#include "AlbumRow.h"
#include "Fyldex.h"
#include "FyldexReport.h"
#include "MediaThumbnail.h"

#include <QDebug>
#include <QDir>
#include <QtConcurrent>

#include <algorithm>

using namespace THUMBNAIL_GRID;
using namespace VALD_FILE_HANDLER;

namespace {

// The start of the page to show: the one asked for, or the last page that
// has entries when the list has shrunk below it (files moved or deleted,
// another album opened); a page past the end would show nothing.
int pageStart(int start, int count, int pageSize)
{
    if (start < count)
        return std::max(0, start);
    // With 13 entries and pages of 6, a start of 18 gives (13 - 1) / 6 * 6 = 12. The - 1 matters
    // when the last page is full: 12 entries give 6, where 12 / 6 * 6 would name an empty page.
    return count > 0 ? (count - 1) / pageSize * pageSize : 0;
}

bool inList(const QList<tThumbnail> &list, const QString &path)
{
    return std::any_of(list.cbegin(), list.cend(), [&](const tThumbnail &t) { return t.filePath == path; });
}

void removeFirst(QList<tThumbnail> &list, const QString &path)
{
    // Leaves the loop right after the removal, so the shifted indexes don't matter; an unknown
    // path changes nothing.
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).filePath == path) {
            list.removeAt(i);
            return;
        }
    }
}

}

// parentItem goes to the QML base alone. As a QObject the grid has no parent, so no parent object
// deletes it.
ThumbnailGrid::ThumbnailGrid(QString objectName, QObject *parentItem)
    : QObject(nullptr)
    , QmlGenericObject(std::move(objectName), parentItem)
{
    // Queued connections can carry these signal arguments only if their types are registered by
    // name.
    qRegisterMetaType<MediaThumbnail *>("MediaThumbnail*");
    qRegisterMetaType<QFileInfo>("QFileInfo");
    // The watcher reports through the event loop of the grid's thread, so the slot may touch the
    // lists and tiles although the listing ran elsewhere.
    connect(&mListingWatcher, &QFutureWatcherBase::finished, this, &ThumbnailGrid::onCardListed);
}

ThumbnailGrid::~ThumbnailGrid()
{
    // false frees the tiles and leaves the files on the card.
    deleteThumbnails(false);
    deleteAlbums(false);
}

void ThumbnailGrid::init()
{
}

// Tiles and rows share one QML parent, so the other kind is removed before a page is filled. Both
// offsets survive the switch, which brings the user back to the page left earlier. Thumbnails and
// albums both start with multi-select off, but the selection lists are not cleared here.
void ThumbnailGrid::setGridType(eGRID_TYPE type, QFileInfo *album)
{
    mGridType = type;
    if (type == THUMBNAILS) {
        deleteAlbums(false);
        updateThumbnailFileList(album);
        setProperty("columns", 3);
    } else if (type == ALBUMS) {
        deleteThumbnails(false);
        updateAlbumsList();
        setProperty("columns", 1);
    } else {
        setProperty("columns", 0);
    }
}

void ThumbnailGrid::pageUp(bool multiSelect)
{
    // Stops at 0, so the first page stays where it is.
    if (mGridType == THUMBNAILS)
        mThumbOffset = std::max(0, mThumbOffset - THUMBS_PER_PAGE);
    else if (mGridType == ALBUMS)
        mAlbumOffset = std::max(0, mAlbumOffset - ALBUMS_PER_PAGE);
    rebuildPage(multiSelect);
}

void ThumbnailGrid::pageDown(bool multiSelect)
{
    // The offset may run past the end here; the rebuild pulls it back through pageStart and stores
    // the corrected value.
    if (mGridType == THUMBNAILS)
        mThumbOffset += THUMBS_PER_PAGE;
    else if (mGridType == ALBUMS)
        mAlbumOffset += ALBUMS_PER_PAGE;
    rebuildPage(multiSelect);
}

// Draws from the lists already held, without loading them again as refreshShownPage does.
void ThumbnailGrid::rebuildPage(bool multiSelect)
{
    if (mGridType == THUMBNAILS)
        updateThumbnails(mThumbOffset, multiSelect);
    else if (mGridType == ALBUMS)
        updateAlbums(mAlbumOffset, multiSelect);
}

// ---- selection ----

void ThumbnailGrid::enableMultiSelect(bool on)
{
    // Also decides how the next click is handled: open the entry or toggle its box. Turning the
    // mode on unticks the tiles shown but leaves the selection lists alone, so the update methods
    // tick the boxes again afterwards.
    mbMultiSelect = on;
    if (mGridType == THUMBNAILS) {
        for (MediaThumbnail *tile : qAsConst(mThumbnails))
            tile->enableMultiSelectMode(on);
    } else if (mGridType == ALBUMS) {
        for (AlbumRow *row : qAsConst(mAlbumRows))
            row->enableMultiSelectMode(on);
    }
}

QString ThumbnailGrid::getLastSelectedAlbumPath() const
{
    // The last one ticked, since entries are appended in click order; it may be on another page.
    return mSelectedAlbums.isEmpty() ? QString() : mSelectedAlbums.last().filePath;
}

int ThumbnailGrid::getNumSelectedThumbs() const
{
    // Counts the tiles of the page shown, while thumbNailsSelected reports the whole selection:
    // two ticked on the first page and one on the second give 1 here and 3 there.
    return static_cast<int>(std::count_if(mThumbnails.cbegin(), mThumbnails.cend(),
                                          [](const MediaThumbnail *t) { return t->isSelected(); }));
}

int ThumbnailGrid::getNumSelectedAlbums() const
{
    return static_cast<int>(std::count_if(mAlbumRows.cbegin(), mAlbumRows.cend(),
                                          [](const AlbumRow *r) { return r->isSelected(); }));
}

void ThumbnailGrid::onThumbnailClick(int thumbIdx)
{
    // Button ids are the base plus the slot on the page, not the index in the file list.
    const int slot = thumbIdx - THUMB_BUTTON_BASE;
    qDebug().nospace() << "clicked thumbnail[" << slot << "]";
    if (slot < 0 || slot >= mThumbnails.size())
        return;
    MediaThumbnail *tile = mThumbnails.at(slot);
    if (!mbMultiSelect) {
        // The receiver gets the grid's own tile, which a later page reuses for another entry or
        // deletes, so it must not keep the pointer.
        emit thumbNailClicked(tile);
        return;
    }
    // toggleSelected returns the new state, which keeps the selection list in step with the box.
    if (tile->toggleSelected())
        mSelectedThumbs.append({ tile->mFilePath, tile->getVideoPath(), slot });
    else
        removeSelectedThumbsFromList(tile->mFilePath);
    emit thumbNailsSelected(mSelectedThumbs.size());
}

void ThumbnailGrid::onAlbumClick(int albumIdx)
{
    const int row = albumIdx - ALBUM_BUTTON_BASE;
    qDebug().nospace() << "clicked album[" << row << "]";
    if (row < 0 || row >= mAlbumRows.size())
        return;
    if (!mbMultiSelect) {
        // The row counts from the top of the page, so the offset is added: row 1 at offset 2 is
        // entry 3. value() yields an empty QFileInfo for an index outside the list.
        emit albumClicked(mAlbumList.value(row + mAlbumOffset));
        return;
    }
    AlbumRow *album = mAlbumRows.at(row);
    // The video path stays empty, as an album is deleted as a whole folder.
    if (album->toggleSelected())
        mSelectedAlbums.append({ album->getPath(), QString(), row });
    else
        removeSelectedAlbumsFromList(album->getPath());
    emit albumsSelected(mSelectedAlbums.size());
}

void ThumbnailGrid::removeSelectedThumbsFromList(const QString &path)
{
    removeFirst(mSelectedThumbs, path);
}

void ThumbnailGrid::removeSelectedAlbumsFromList(const QString &path)
{
    removeFirst(mSelectedAlbums, path);
}

// ---- thumbnail pages ----

void ThumbnailGrid::updateThumbnailFileList(QFileInfo *album)
{
    loadFileList(album);
    updateThumbnails(mThumbOffset, false);
}

// Fills the list without drawing. An album is read completely at once; null means the whole card,
// where the first request reaches just to the end of the current page, so offset 12 asks for 18
// entries.
void ThumbnailGrid::loadFileList(QFileInfo *album)
{
    // Kept for the reloads after a deletion, which is why the caller's object has to stay alive.
    mpAlbum = album;
    // Drops a listing still running for an earlier load: when it finishes, onCardListed finds the
    // flag down and ignores it.
    mbListingPending = false;
    if (album) {
        mFileList = Fyldex::getAlbumMedia(album->absoluteFilePath());
        std::reverse(mFileList.begin(), mFileList.end());
        mFileCount = mFileList.size();
        return;
    }
    // Listing a large card takes longer than drawing a page: the page shown
    // comes from the newest folders, the rest from a worker meanwhile.
    mFileList = Fyldex::getNewestImages(SD_CARD, true, DCIM_FOLDERS, mThumbOffset + THUMBS_PER_PAGE, &mFileCount);
    mbListingPending = true;
    mListingWatcher.setFuture(QtConcurrent::run(&ThumbnailGrid::listCard));
}

// Runs on a worker thread while the grid goes on, so it is static and must not use the grid's
// members.
QFileInfoList ThumbnailGrid::listCard()
{
    QFileInfoList files = Fyldex::getImageList(SD_CARD, true, DCIM_FOLDERS);
    std::reverse(files.begin(), files.end());
    return files;
}

// The worker's list, once it has come (a list started by an earlier load
// is not waited for: setFuture left it).
void ThumbnailGrid::takeCardListing()
{
    if (!mbListingPending)
        return;
    // Lowered as the list is taken, so the finished signal that follows an early call does
    // nothing.
    mbListingPending = false;
    // Blocks until the worker is done if the list is needed before the signal has come.
    mFileList = mListingWatcher.result();
    // Replaces the count given by the quick listing, so count and list agree from here on.
    mFileCount = mFileList.size();
}

const QList<QFileInfo> &ThumbnailGrid::fileList()
{
    takeCardListing();
    return mFileList;
}

// The page follows the whole list: the same entries leave its tiles as they
// are, a card changed since the page's listing shows on it.
void ThumbnailGrid::onCardListed()
{
    if (!mbListingPending)
        return;
    takeCardListing();
    // The grid may have changed to albums meanwhile; the list is then stored but not drawn.
    if (mGridType == THUMBNAILS)
        updateThumbnails(mThumbOffset, mbMultiSelect);
}

// Fills the page that contains start. With 18 of 40 entries listed, the page at 12 ends at 18 and
// can be drawn at once; the page at 18 ends at 24 and has to wait for the worker.
void ThumbnailGrid::updateThumbnails(int start, bool multiSelect)
{
    // A page beyond the entries listed so far waits for the whole list.
    if (std::min(pageStart(start, mFileCount, THUMBS_PER_PAGE) + THUMBS_PER_PAGE, mFileCount) > mFileList.size())
        takeCardListing();
    // Worked out again, because taking the full list may have changed the count.
    start = mThumbOffset = pageStart(start, mFileCount, THUMBS_PER_PAGE);
    // The entries on this page: 13 entries and a start of 12 give 1. The outer max keeps an empty
    // list at 0.
    const int n = std::max(0, std::min({ int(mFileList.size()) - start, mFileCount - start, THUMBS_PER_PAGE }));
    // The page's tiles are kept and given the new entries: making QML items
    // costs about as much as decoding the pictures. Only a shorter page frees some.
    for (int slot = mThumbnails.size() - 1; slot >= n; --slot)
        deleteThumbnail(slot, false);
    for (int slot = 0; slot < n; ++slot) {
        const QFileInfo &file = mFileList.at(start + slot);
        // A recording is listed by its thumbnail picture, so the type has to be found from the
        // file.
        const auto type = Fyldex::isRecordingThumb(file) ? MEDIA_THUMB::VIDEO : MEDIA_THUMB::IMAGE;
        const QString date = FYLDEX_REPORT::creationTime(file).toString(QStringLiteral("dd.MM.yyyy"));
        if (slot < mThumbnails.size())
            mThumbnails.at(slot)->setData(THUMB_BUTTON_BASE + slot, type, file.absoluteFilePath(), date);
        else
            addThumbnail(THUMB_BUTTON_BASE + slot, type, file.absoluteFilePath(), date);
    }
    layOutPage();
    updatePagingButtons();
    // Must come before the ticks are restored: it resets the reused tiles, which would otherwise
    // keep the tick of the entry they showed before.
    enableMultiSelect(multiSelect);
    if (!multiSelect)
        return;
    for (MediaThumbnail *tile : qAsConst(mThumbnails)) {
        if (inList(mSelectedThumbs, tile->mFilePath))
            tile->setSelected(true);
    }
}

void ThumbnailGrid::addThumbnail(int id, MEDIA_THUMB::eTHUMB_TYPE type, QString path, QString dateText)
{
    auto *tile = new MediaThumbnail(mpQmlObject);
    tile->setData(id, type, std::move(path), std::move(dateText));
    mThumbnails.append(tile);
    // The signal belongs to the QML item, so it is connected by name; without an item there is
    // nothing to connect.
    if (tile->qmlObject())
        connect(tile->qmlObject(), SIGNAL(buttonClick(int)), this, SLOT(onThumbnailClick(int)));
}

void ThumbnailGrid::deleteThumbnail(int slot, bool deleteFiles)
{
    if (slot < 0 || slot >= mThumbnails.size())
        return;
    MediaThumbnail *tile = mThumbnails.at(slot);
    // Has to happen while the tile exists, since the path is read from it.
    if (deleteFiles) {
        tile->deleteThumb();
        removeSelectedThumbsFromList(tile->mFilePath);
    }
    // The QML item is deleted later than its tile, so a press could still arrive, with an id that
    // by then may belong to another tile.
    if (tile->qmlObject())
        disconnect(tile->qmlObject(), SIGNAL(buttonClick(int)), this, SLOT(onThumbnailClick(int)));
    // Moves the later tiles down by one, which is why the loops that call this run from the last
    // slot to the first.
    mThumbnails.removeAt(slot);
    delete tile;
}

void ThumbnailGrid::deleteThumbnails(bool deleteFiles)
{
    for (int slot = mThumbnails.size() - 1; slot >= 0; --slot)
        deleteThumbnail(slot, deleteFiles);
}

// Deletes in two passes. The first takes the ticked tiles of the page shown, and deleteThumbnail
// also strikes them from the selection, so the second doesn't meet them again.
void ThumbnailGrid::deleteSelectedThumbs()
{
    for (int slot = mThumbnails.size() - 1; slot >= 0; --slot) {
        MediaThumbnail *tile = mThumbnails.at(slot);
        if (!tile->isSelected())
            continue;
        qDebug().noquote() << "request to delete " << tile->mFilePath << tile->getVideoPath();
        deleteThumbnail(slot, true);
    }
    // What remains was ticked on other pages and has no tile here, so its files are deleted by
    // path, a recording's video along with its thumbnail.
    for (const tThumbnail &entry : qAsConst(mSelectedThumbs)) {
        qWarning().noquote() << "deleting file(s)  " << entry.filePath << entry.videoPath;
        Fyldex::deleteFile(entry.filePath);
        if (!entry.videoPath.isEmpty())
            Fyldex::deleteFile(entry.videoPath);
    }
    mSelectedThumbs.clear();
    // Reads the list again and leaves multi-select off; if the last page is gone, pageStart steps
    // back to the one before.
    updateThumbnailFileList(mpAlbum);
}

// The controller names a file below the card's media folder. Only a file of
// the numbered camera folders is removed, matched on its canonical path, so a
// name that climbs out of the folder or points elsewhere removes nothing.
void ThumbnailGrid::deleteMedia(const QString &relativePath)
{
    // Compares whole path parts: "a/../b" is refused, while a name such as "a..b" passes.
    if (relativePath.isEmpty() || QDir::isAbsolutePath(relativePath)
        || relativePath.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return;
    const QString root = Fyldex::getStorageDir(SD_CARD).absolutePath();
    // The canonical path has links resolved and is empty when the file doesn't exist; the call
    // then ends without touching the page.
    const QString target = QFileInfo(root + QLatin1Char('/') + relativePath).canonicalFilePath();
    if (target.isEmpty())
        return;
    const QFileInfoList files = Fyldex::getDirectoryContents(SD_CARD, DCIM_FOLDERS);
    for (const QFileInfo &file : files) {
        // Both sides are canonical, so two spellings of the same file match.
        if (file.canonicalFilePath() != target)
            continue;
        Fyldex::deleteFile(file.absoluteFilePath());
        // A recording's thumbnail takes its video with it.
        const QString video = MediaThumbnail::videoPathOf(file.absoluteFilePath());
        if (!video.isEmpty())
            Fyldex::deleteFile(video);
        // Remembered to tell afterwards whether the deleted file was part of the selection.
        const int selected = mSelectedThumbs.size();
        removeSelectedThumbsFromList(file.absoluteFilePath());
        refreshShownPage();
        // The count shown in the title follows a selection that lost a file.
        if (mbMultiSelect && mSelectedThumbs.size() != selected)
            emit thumbNailsSelected(mSelectedThumbs.size());
        return;
    }
}

// Only the page that shows is built again, with its selection boxes as they were.
void ThumbnailGrid::refreshShownPage()
{
    if (mGridType == THUMBNAILS) {
        loadFileList(mpAlbum);
        // Passing the current mode keeps the boxes, and the ticks come back from the selection
        // list.
        updateThumbnails(mThumbOffset, mbMultiSelect);
    } else if (mGridType == ALBUMS) {
        mAlbumList = Fyldex::getFolders(SD_CARD, ALL_FOLDERS);
        updateAlbums(mAlbumOffset, mbMultiSelect);
    }
}

// ---- album pages ----

void ThumbnailGrid::updateAlbumsList()
{
    mAlbumList = Fyldex::getFolders(SD_CARD, ALL_FOLDERS);
    updateAlbums(mAlbumOffset, false);
}

void ThumbnailGrid::updateAlbums(int start, bool multiSelect)
{
    // Unlike the thumbnails, album rows are not reused: the old ones are deleted and new ones made
    // for each page.
    start = mAlbumOffset = pageStart(start, mAlbumList.size(), ALBUMS_PER_PAGE);
    deleteAlbums(false);
    // Five albums and a start of 4 leave one row; an empty list leaves none.
    const int n = std::min(static_cast<int>(mAlbumList.size()) - start, ALBUMS_PER_PAGE);
    for (int row = 0; row < n; ++row)
        processAddAlbum(start + row, row);
    layOutPage();
    updatePagingButtons();
    enableMultiSelect(multiSelect);
    if (!multiSelect)
        return;
    for (AlbumRow *row : qAsConst(mAlbumRows)) {
        if (inList(mSelectedAlbums, row->getPath()))
            row->setSelected(true);
    }
}

// The newest entry the album's page shows.
QString ThumbnailGrid::albumCover(const QFileInfo &album)
{
    const QFileInfoList media = Fyldex::getAlbumMedia(album.absoluteFilePath());
    // The media come oldest first, so the last entry is the one loadFileList puts at the front
    // when the album is opened.
    return media.isEmpty() ? QString() : media.last().absoluteFilePath();
}

void ThumbnailGrid::processAddAlbum(int albumIdx, int row)
{
    const QFileInfo &folder = mAlbumList.at(albumIdx);
    const tMediaCount count = Fyldex::countAlbumMedia(folder.absoluteFilePath());
    // The id follows the row on the page, as onAlbumClick expects; albumIdx is used just to find
    // the folder.
    addAlbum(ALBUM_BUTTON_BASE + row, folder.absoluteFilePath(), albumCover(folder), folder.fileName(), count.photos,
             count.recordings);
}

QString ThumbnailGrid::albumDetails(int photoCount, int videoCount)
{
    // tr() puts the number in place of %n and picks the plural form of the language. Without a
    // translation, 3 and 1 give "3 photo(s), 1 video(s)". The texts belong to the QObject
    // translation context.
    return QStringLiteral("%1, %2")
            .arg(QObject::tr("%n photo(s)", "# of photos on the album details", photoCount),
                 QObject::tr("%n video(s)", "# of videos on the album details", videoCount));
}

void ThumbnailGrid::addAlbum(int id, QString path, QString coverPath, QString name, int photoCount, int videoCount)
{
    auto *row = new AlbumRow(mpQmlObject);
    row->setData(id, std::move(path), std::move(coverPath), std::move(name), albumDetails(photoCount, videoCount));
    mAlbumRows.append(row);
    if (row->qmlObject())
        connect(row->qmlObject(), SIGNAL(buttonClick(int)), this, SLOT(onAlbumClick(int)));
}

void ThumbnailGrid::deleteAlbum(int row, bool deleteFolder)
{
    if (row < 0 || row >= mAlbumRows.size())
        return;
    AlbumRow *album = mAlbumRows.at(row);
    // Deletes the folder from the card and strikes it from the selection before the row, which
    // holds the path, is freed.
    if (deleteFolder) {
        qWarning().noquote() << "deleting the folder " << album->getPath();
        Fyldex::deleteFolder(album->getPath());
        removeSelectedAlbumsFromList(album->getPath());
    }
    if (album->qmlObject())
        disconnect(album->qmlObject(), SIGNAL(buttonClick(int)), this, SLOT(onAlbumClick(int)));
    mAlbumRows.removeAt(row);
    delete album;
}

void ThumbnailGrid::deleteAlbums(bool deleteFolders)
{
    // From the last row up, as deleteAlbum shifts the rows behind the removed one.
    for (int row = mAlbumRows.size() - 1; row >= 0; --row)
        deleteAlbum(row, deleteFolders);
}

// Works in two passes like deleteSelectedThumbs: first the ticked rows shown, then the folders
// ticked on other pages.
void ThumbnailGrid::deleteSelectedAlbums()
{
    for (int row = mAlbumRows.size() - 1; row >= 0; --row) {
        AlbumRow *album = mAlbumRows.at(row);
        if (!album->isSelected())
            continue;
        qDebug().noquote() << "request to delete " << album->getPath();
        deleteAlbum(row, true);
    }
    for (const tThumbnail &entry : qAsConst(mSelectedAlbums)) {
        qWarning().noquote() << "deleting the folder " << entry.filePath;
        Fyldex::deleteFolder(entry.filePath);
    }
    mSelectedAlbums.clear();
    // Reads the folders again, so the page and the paging buttons match what is left on the card.
    updateAlbumsList();
}

// The grid places its entries only when it next prepares a frame; until then
// a new page's entries all sit in the first cell, the last one on top, and a
// press that comes in before that frame would reach it. Placed at once, a press
// always reaches the entry where it is drawn.
void ThumbnailGrid::layOutPage()
{
    if (mpQmlObject)
        QMetaObject::invokeMethod(mpQmlObject, "forceLayout");
}

void ThumbnailGrid::updatePagingButtons()
{
    int count = 0;
    int offset = 0;
    int pageSize = 0;
    if (mGridType == THUMBNAILS) {
        // The count of the whole list, not the size of mFileList, which may hold just the first
        // pages while the worker runs.
        count = mFileCount;
        offset = mThumbOffset;
        pageSize = THUMBS_PER_PAGE;
    } else if (mGridType == ALBUMS) {
        count = mAlbumList.size();
        offset = mAlbumOffset;
        pageSize = ALBUMS_PER_PAGE;
    } else {
        // Without a page type no signal is sent, so the paging buttons keep their state.
        return;
    }
    emit enablePageUp(offset != 0);
    // True while entries follow this page: of 13, offset 6 leaves 7, more than 6; offset 12 leaves
    // 1, so this is the last page.
    emit enablePageDown(count - offset > pageSize);
}
