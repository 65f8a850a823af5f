/*
 * Runs the gallery's grid, toolbar and pop-out inside a real window and compares what they show,
 * signal and delete with literal values taken from a fixture card. One simulated unit and one
 * loaded document serve the whole run, while the card and the grid are set up anew for each test,
 * so a test may delete or add files freely. A typical test changes the card first, then calls
 * setGridType to have it listed, turns pages or taps entries, and finally checks names, paging
 * signals and the files left on disk. Expected names, counts and offsets depend on the fixture, so
 * a change to the card's contents means changing many tables here.
 */
#include "AlbumRow.h"
#include "AutoOff.h"
#include "GalleryCard.h"
#include "GalleryScene.h"
#include "GalleryToolbar.h"
#include "GalleryToolbarButton.h"
#include "MediaPopoutContainer.h"
#include "MediaThumbnail.h"
#include "MenuRowSetting.h"
#include "MenuRowSlider.h"
#include "MorvTranslator.h"
#include "PrivateXServer.h"
#include "TestSim.h"
#include "ThumbnailGrid.h"

#include <QImage>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QtConcurrent>
#include <QtTest>

using namespace THUMBNAIL_GRID;

// The gallery's parts (tiles, grid, toolbar, pop-out) on the gallery's own
// document in a window, over the fixture card of a simulated unit.
class TestGalleryGrid : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this once before everything else, and init and cleanup around each test
    // function, once per row where a _data function supplies rows.
    void initTestCase();
    void init();
    void cleanup();

    void videoPath_data();
    void videoPath();
    void pathReachesQmlEncoded_data();
    void pathReachesQmlEncoded();
    void pictureWithSpaceAndHashLoads();
    void selectionModes();
    void albumRowSeparators();
    void galleryOrderAndTypes();
    void firstPageBeforeTheWholeList_data();
    void firstPageBeforeTheWholeList();
    void paging_data();
    void paging();
    void pageTurnKeepsTilesAndDropsOldPictures();
    void albumPageAfterGalleryPage();
    void noPagePastTheEnd_data();
    void noPagePastTheEnd();
    void selectionAcrossPagesAndDelete();
    void deleteMedia_data();
    void deleteMedia();
    void albumCountsAndCover_data();
    void albumCountsAndCover();
    void albumRowInformationAndPageAgree();
    void deleteSelectedAlbum();
    void albumNames_data();
    void albumNames();
    void fileSizes_data();
    void fileSizes();
    void storageLocation_data();
    void storageLocation();
    void informationPopout();
    void volumePopout();
    void toolbarPositions_data();
    void toolbarPositions();
    void toolbarThemesTabsAndPresses();

private:
    // Gives a path on the host's file system, so tests can pass it straight to QFile and QDir.
    // Without an argument it is the DCIM folder itself, with no slash at the end.
    QString dcim(const QString &relative = QString()) const
    {
        return GalleryCard::dcimOf(*mSim) + (relative.isEmpty() ? QString() : QLatin1Char('/') + relative);
    }
    QStringList pageNames() const;
    // Invokes the tile's QML signal directly, without a mouse event, so no layout or exposed
    // window is needed. The id has to be the tile's own: slot 2 sends 514, which is the id
    // galleryOrderAndTypes expects there.
    void tapTile(int slot) { QMetaObject::invokeMethod(mGrid->thumbnails().at(slot)->qmlObject(), "buttonClick", Q_ARG(int, 512 + slot)); }
    // Album rows use their own id range starting at 256, so row 1 sends 257 and cannot be taken
    // for a tile.
    void tapAlbum(int row) { QMetaObject::invokeMethod(mGrid->albumRows().at(row)->qmlObject(), "buttonClick", Q_ARG(int, 256 + row)); }
    // The newest page's pictures in newest, the others dark green.
    void fillCamera(int count, const QColor &newest = Qt::darkGreen);

    // Declared before mView so that it is destroyed after it: members go in reverse order, and the
    // window's items may still refer to files of the unit until then.
    QScopedPointer<TestSim> mSim;
    QScopedPointer<QQuickView> mView;
    // Owned by the view; never delete it here.
    QQuickItem *mRoot = nullptr;
    // Lives for one test only, created in init and deleted in cleanup. Tiles and rows fetched from
    // it must not be kept beyond that.
    ThumbnailGrid *mGrid = nullptr;
};

void TestGalleryGrid::initTestCase()
{
    mSim.reset(new TestSim);
    GalleryCard::initLibrary();
    mView.reset(new QQuickView);
    // Has to be set before setSource, because the document's bindings are evaluated while it loads
    // and would find rootItem undefined.
    mView->rootContext()->setContextProperty(QStringLiteral("rootItem"), MorvTranslator::getInstance());
    mView->setSource(QUrl(QStringLiteral("qrc:/qml/GalleryScene.qml")));
    // A QML error shows up here as status Error; without this check the later tests would run
    // against a null root object.
    QCOMPARE(mView->status(), QQuickView::Ready);
    mView->resize(1024, 600);
    mView->show();
    // Later tests grab pixels and send mouse clicks, and both need a window that is really on the
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(mView.data()));
    mRoot = mView->rootObject();
}

void TestGalleryGrid::init()
{
    // Puts the fixture card back before each test and each data row. If it fails, the test
    // function is not run and mGrid is still null, which cleanup's delete accepts.
    QVERIFY(GalleryCard::install(*mSim));
    mGrid = new ThumbnailGrid(QStringLiteral("gridThumbnails"), mRoot);
    QVERIFY(mGrid->isValid());
}

void TestGalleryGrid::cleanup()
{
    delete mGrid;
    mGrid = nullptr;
    // Destroys right away what was handed to deleteLater() during the test. Otherwise those
    // objects would linger under the shared root item and could still be found by name in the next
    // test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Lists tiles first and album rows after them, each in slot order. While albums are shown the
// index of a name is therefore also its row number, which albumCountsAndCover uses, and an exact
// comparison also proves that no entry of the other kind is left on the page.
QStringList TestGalleryGrid::pageNames() const
{
    QStringList names;
    for (MediaThumbnail *tile : mGrid->thumbnails())
        names << QFileInfo(tile->getPath()).fileName();
    for (AlbumRow *row : mGrid->albumRows())
        names << QFileInfo(row->getPath()).fileName();
    return names;
}

// Replaces the whole DCIM folder with a single camera folder of small pictures numbered from 1,
// where a higher number means a newer file. A count of 0 leaves that folder empty. Call it before
// setGridType, which is what reads the card.
void TestGalleryGrid::fillCamera(int count, const QColor &newest)
{
    QDir(dcim()).removeRecursively();
    QDir().mkpath(dcim(QStringLiteral("100MORV")));
    for (int i = 1; i <= count; ++i) {
        QImage image(64, 48, QImage::Format_RGB32);
        // With 12 files and 6 to a page, files 7 to 12 get the colour in newest and 1 to 6 are
        // dark green, so each of the two pages has one colour.
        image.fill(i > count - THUMBS_PER_PAGE ? newest : QColor(Qt::darkGreen));
        const QString file = dcim(QStringLiteral("100MORV/DCF_%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
        QVERIFY(image.save(file));
        QFile f(file);
        // setFileTime works only on an open file, hence the reopening after the image has been
        // saved.
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Spaces the files one second apart, all in the past: file 1 is 999 seconds old, file 12
        // is 988. Saved in a quick loop, they would otherwise have nearly equal times and no
        // dependable order.
        f.setFileTime(QDateTime::currentDateTime().addSecs(i - 1000), QFileDevice::FileModificationTime);
    }
}

// ---- tiles ----

void TestGalleryGrid::videoPath_data()
{
    // Only a lower-case .thumb ending leads to an .avi of the same base name in the same folder. A
    // folder called thumbs, a file name that merely contains "thumb" and an upper-case suffix must
    // not be taken for a recording.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("video");
    QTest::newRow("recording") << "/c/DCIM/101MORV/DCF_0007.thumb" << "/c/DCIM/101MORV/DCF_0007.avi";
    QTest::newRow("photo") << "/c/DCIM/100MORV/DCF_0001.jpg" << "";
    QTest::newRow("photo in thumbs") << "/c/DCIM/thumbs/DCF_0001.jpg" << "";
    QTest::newRow("recording in thumbs") << "/c/DCIM/thumbs/DCF_0002.thumb" << "/c/DCIM/thumbs/DCF_0002.avi";
    QTest::newRow("thumb in the name") << "/c/DCIM/100MORV/thumbnail.jpg" << "";
    QTest::newRow("upper case") << "/c/DCIM/100MORV/DCF_0003.THUMB" << "";
    QTest::newRow("empty") << "" << "";
}

void TestGalleryGrid::videoPath()
{
    QFETCH(QString, path);
    QFETCH(QString, video);
    MediaThumbnail tile(mGrid->qmlObject());
    // The type is IMAGE in each row, even for recordings, so the video path must come from the
    // file's suffix and not from the type.
    tile.setData(512, MEDIA_THUMB::IMAGE, path, QString());
    QCOMPARE(tile.getVideoPath(), video);
}

void TestGalleryGrid::pathReachesQmlEncoded_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("encoded");
    QTest::newRow("plain") << "/mnt/sdcard/DCIM/100/DCF_0001.jpg" << "%2Fmnt%2Fsdcard%2FDCIM%2F100%2FDCF_0001.jpg";
    QTest::newRow("space and hash") << "/a/Pipe run #2/x~y-z_.jpg" << "%2Fa%2FPipe%20run%20%232%2Fx~y-z_.jpg";
    QTest::newRow("umlaut") << "/a/\u00fc.jpg" << "%2Fa%2F%C3%BC.jpg";
}

void TestGalleryGrid::pathReachesQmlEncoded()
{
    QFETCH(QString, path);
    QFETCH(QString, encoded);
    MediaThumbnail tile(mGrid->qmlObject());
    tile.setData(512, MEDIA_THUMB::IMAGE, path, QStringLiteral("07.03.2024"));
    QCOMPARE(tile.getProperty("thumbPath").toString(), encoded);
    auto *image = tile.qmlObject()->findChild<QQuickItem *>(QStringLiteral("thumbImage"));
    QVERIFY(image);
    // Checks the other half of the way: from the encoded text the document has to build a local
    // file URL. The pictures named in the table need not exist, since only the source property is
    // read.
    QCOMPARE(image->property("source").toUrl().toString(QUrl::FullyEncoded).left(6), QStringLiteral("file:/"));
}

// The album "Pipe run #2" holds a red photo; the tile must really show it.
void TestGalleryGrid::pictureWithSpaceAndHashLoads()
{
    // A pointer to a folder makes the grid show that folder, while nullptr, as in most tests,
    // makes it show the gallery of the camera folders.
    QFileInfo album(dcim(QStringLiteral("Pipe run #2")));
    mGrid->setGridType(THUMBNAILS, &album);
    QCOMPARE(pageNames(), QStringList({ "DCF_0002.jpg", "DCF_0001.jpg" }));
    MediaThumbnail *red = mGrid->thumbnails().at(1);
    auto *image = red->qmlObject()->findChild<QQuickItem *>(QStringLiteral("thumbImage"));
    QTRY_COMPARE(image->property("status").toInt(), 1); // Image.Ready
    auto *item = qobject_cast<QQuickItem *>(red->qmlObject());
    // mapToScene gives a useful point only after the grid has placed the tile. Slot 1 is the
    // middle one of three columns, so an x above 300 shows that the layout has run.
    QTRY_VERIFY(item->width() > 50 && item->x() > 300); // laid out by the grid
    const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 3)).toPoint();
    QColor pixel;
    // The grabbed pixel is stored on each poll so that red, green and blue are judged on the same
    // frame. The limits leave room for JPEG rounding, and polling gives the scene time to render
    // the decoded picture.
    QTRY_VERIFY_WITH_TIMEOUT((pixel = mView->grabWindow().pixelColor(centre)).red() > 200 && pixel.green() < 60
                                     && pixel.blue() < 60, 5000);
    // The neighbour in slot 0 must show its own blue picture, so a red tile next to it cannot come
    // from one picture painted everywhere.
    QTRY_VERIFY(mView->grabWindow().pixelColor(
                        qobject_cast<QQuickItem *>(mGrid->thumbnails().at(0)->qmlObject())
                                ->mapToScene(QPointF(60, 60)).toPoint()).blue() > 200);
}

// Selection has three states in which HIDDEN means that multi-select is off. In that state
// toggling is refused and setSelected leaves the mode alone; only enableMultiSelectMode(true)
// opens the way to selecting.
void TestGalleryGrid::selectionModes()
{
    MediaThumbnail tile(mGrid->qmlObject());
    QVERIFY(!tile.toggleSelected());
    tile.setSelected(true);
    QCOMPARE(tile.multiSelectMode(), SELECTABLE_MEDIA::HIDDEN);
    tile.enableMultiSelectMode(true);
    QVERIFY(tile.toggleSelected());
    QCOMPARE(tile.getProperty("multiSelectMode").toInt(), 2);
    // Enabling the mode again while the tile is selected starts over with nothing selected.
    tile.enableMultiSelectMode(true);
    QCOMPARE(tile.multiSelectMode(), SELECTABLE_MEDIA::UNSELECTED);
    QVERIFY(!tile.isSelected());
    tile.setData(512, MEDIA_THUMB::VIDEO, dcim(QStringLiteral("100MORV/DCF_0003.thumb")), QString());
    QVERIFY(tile.qmlObject()->findChild<QQuickItem *>(QStringLiteral("playIcon"))->isVisible());
}

// Rows find their place on the page through the static counter mObjId. It must fall again when
// rows are destroyed: the second round expects before + 2 once more, and a counter that only grew
// would stand at before + 4.
void TestGalleryGrid::albumRowSeparators()
{
    const int before = AlbumRow::mObjId;
    for (int round = 0; round < 2; ++round) {
        AlbumRow upper(mGrid->qmlObject());
        AlbumRow lower(mGrid->qmlObject());
        QCOMPARE(AlbumRow::mObjId, before + 2);
        QVERIFY(upper.getProperty("hasSeparator").toBool());
        QVERIFY(!lower.getProperty("hasSeparator").toBool());
    }
    AlbumRow single(mGrid->qmlObject());
    QVERIFY(single.getProperty("hasSeparator").toBool());
    // An album without a cover gets the placeholder image. The title holds markup because folder
    // names are free text, and it has to appear literally instead of as bold type.
    single.setData(256, dcim(QStringLiteral("Videos only")), QString(), QStringLiteral("<b>x</b>"), QString());
    auto *cover = single.qmlObject()->findChild<QObject *>(QStringLiteral("albumCover"));
    QCOMPARE(cover->property("thumbPath").toString(), QStringLiteral("qrc:/images/emptyThumbnail.svg"));
    auto *title = single.qmlObject()->findChild<QObject *>(QStringLiteral("albumTitle"));
    QCOMPARE(title->property("textFormat").toInt(), 0); // Text.PlainText
}

// ---- grid ----

void TestGalleryGrid::galleryOrderAndTypes()
{
    // The spies must exist before setGridType, since the paging signals are sent during that call;
    // last() on a spy that caught nothing would be invalid.
    QSignalSpy up(mGrid, &ThumbnailGrid::enablePageUp);
    QSignalSpy down(mGrid, &ThumbnailGrid::enablePageDown);
    mGrid->setGridType(THUMBNAILS, nullptr);
    QStringList all;
    for (const QFileInfo &file : mGrid->fileList())
        all << file.fileName();
    // The eight entries come from both camera folders, 100MORV and 101MORV, and none from albums
    // such as "Pipe run #2". A recording appears once, by its .thumb, and file numbers alone do
    // not set the order: DCF_0005.png stands before DCF_0008.jpg.
    QCOMPARE(all, QStringList({ "DCF_0005.png", "DCF_0008.jpg", "DCF_0007.thumb", "DCF_0006.jpg", "DCF_0004.jpg",
                                "DCF_0003.thumb", "DCF_0002.jpg", "DCF_0001.jpg" }));
    QCOMPARE(pageNames(), all.mid(0, 6));
    QCOMPARE(mGrid->thumbnails().at(2)->getType(), MEDIA_THUMB::VIDEO);
    QCOMPARE(mGrid->thumbnails().at(1)->getType(), MEDIA_THUMB::IMAGE);
    QCOMPARE(mGrid->thumbnails().at(2)->id(), 514);
    QCOMPARE(mGrid->getProperty("columns").toInt(), 3);
    QCOMPARE(up.last().at(0).toBool(), false);
    QCOMPARE(down.last().at(0).toBool(), true);
    mGrid->pageDown(false);
    // Eight files at six to a page leave two for the second page, after which only paging up is
    // enabled.
    QCOMPARE(pageNames(), all.mid(6));
    QCOMPARE(up.last().at(0).toBool(), true);
    QCOMPARE(down.last().at(0).toBool(), false);
}

void TestGalleryGrid::firstPageBeforeTheWholeList_data()
{
    QTest::addColumn<bool>("turnPage");
    QTest::newRow("a photo taken before the card is listed") << false;
    QTest::newRow("page turned before the card is listed") << true;
}

// The first page shows before the worker has listed the card, with the paging
// buttons of the whole list; the worker's list then takes over: the page
// follows a card that changed meanwhile, and a page beyond the first waits for it.
void TestGalleryGrid::firstPageBeforeTheWholeList()
{
    QFETCH(bool, turnPage);
    QThreadPool *pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    // With one thread in the global pool and the blocker below sitting on it, any listing queued
    // there has to wait until held is released. That makes the moment before the worker's list
    // repeatable.
    pool->setMaxThreadCount(1);
    QSemaphore started;
    QSemaphore held;
    const QFuture<void> blocker = QtConcurrent::run([&] {
        started.release();
        held.acquire();
    });
    // Waits until the blocker really occupies the thread, before the grid gets a chance to queue
    // its own work.
    started.acquire();
    // A failing check returns from the function at once. Without this guard the blocker would then
    // sleep forever and the pool would stay at one thread for the tests that follow. A second
    // release after the explicit ones below only raises the semaphore's count.
    const auto release = qScopeGuard([&] {
        held.release();
        pool->setMaxThreadCount(threads);
    });

    QSignalSpy up(mGrid, &ThumbnailGrid::enablePageUp);
    QSignalSpy down(mGrid, &ThumbnailGrid::enablePageDown);
    mGrid->setGridType(THUMBNAILS, nullptr);
    QCOMPARE(pageNames(), QStringList({ "DCF_0005.png", "DCF_0008.jpg", "DCF_0007.thumb", "DCF_0006.jpg",
                                        "DCF_0004.jpg", "DCF_0003.thumb" }));
    QCOMPARE(up.last().at(0).toBool(), false);
    QCOMPARE(down.last().at(0).toBool(), true);
    // The blocker still holds the only thread, so the page and the button states just checked did
    // not come from a pool worker.
    QVERIFY(!blocker.isFinished());

    if (turnPage) {
        // Turning the page needs the whole list, and it must succeed although the pool's only
        // thread is still held: held is released only after the second page has been checked.
        mGrid->pageDown(false);
        QCOMPARE(pageNames(), QStringList({ "DCF_0002.jpg", "DCF_0001.jpg" }));
        QCOMPARE(up.last().at(0).toBool(), true);
        QCOMPARE(down.last().at(0).toBool(), false);
        held.release();
        QVERIFY(blocker.isFinished() || QTest::qWaitFor([&] { return blocker.isFinished(); }, 20000));
        // Handles events that are already pending, so that a late notice of a finished list is
        // delivered before the next check. That notice must not throw the user back to the first
        // page.
        QTest::qWait(0);
        QCOMPARE(pageNames(), QStringList({ "DCF_0002.jpg", "DCF_0001.jpg" }));
        return;
    }
    // The photo is added after the first page was built and before the worker may run, so only the
    // worker's list can bring it in.
    const QString taken = dcim(QStringLiteral("101MORV/DCF_0009.jpg"));
    QVERIFY(QFile::copy(dcim(QStringLiteral("101MORV/DCF_0008.jpg")), taken));
    held.release();
    // value(1) gives an empty name instead of failing while the page is being refilled, which
    // makes it fit for polling.
    QTRY_COMPARE_WITH_TIMEOUT(pageNames().value(1), QStringLiteral("DCF_0009.jpg"), 20000);
    // The new photo takes slot 1 and pushes the others down by one, so DCF_0003.thumb moves to the
    // second page and the list has nine entries.
    QCOMPARE(pageNames().mid(2), QStringList({ "DCF_0008.jpg", "DCF_0007.thumb", "DCF_0006.jpg", "DCF_0004.jpg" }));
    QCOMPARE(mGrid->fileList().size(), 9);
    QCOMPARE(down.last().at(0).toBool(), true);
}

void TestGalleryGrid::paging_data()
{
    // A secondPage of -1 means that there is none and ends the test after the first page. The rows
    // sit around the page size of 6: exactly six files must not enable paging down, while seven
    // leave one file, the oldest, for page two.
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("firstPage");
    QTest::addColumn<bool>("downEnabled");
    QTest::addColumn<int>("secondPage");
    QTest::newRow("none") << 0 << 0 << false << -1;
    QTest::newRow("six") << 6 << 6 << false << -1;
    QTest::newRow("seven") << 7 << 6 << true << 1;
}

void TestGalleryGrid::paging()
{
    QFETCH(int, files);
    QFETCH(int, firstPage);
    QFETCH(bool, downEnabled);
    QFETCH(int, secondPage);
    fillCamera(files);
    QSignalSpy up(mGrid, &ThumbnailGrid::enablePageUp);
    QSignalSpy down(mGrid, &ThumbnailGrid::enablePageDown);
    mGrid->setGridType(THUMBNAILS, nullptr);
    QCOMPARE(mGrid->thumbnails().size(), firstPage);
    QCOMPARE(up.last().at(0).toBool(), false);
    QCOMPARE(down.last().at(0).toBool(), downEnabled);
    if (secondPage < 0)
        return;
    mGrid->pageDown(false);
    QCOMPARE(mGrid->thumbnails().size(), secondPage);
    QCOMPARE(pageNames(), QStringList({ "DCF_0001.jpg" }));
    mGrid->pageUp(false);
    QCOMPARE(mGrid->thumbOffset(), 0);
    // Paging up on the first page must leave the offset at 0 and not take it below.
    mGrid->pageUp(false);
    QCOMPARE(mGrid->thumbOffset(), 0);
}

// A page turn gives the page's tiles the next entries; a tile never shows the
// picture of the page before while its new one is still being decoded.
void TestGalleryGrid::pageTurnKeepsTilesAndDropsOldPictures()
{
    // Twelve files make two full pages, red on the first and dark green on the second, so one
    // pixel tells which page's picture a tile is showing.
    fillCamera(2 * THUMBS_PER_PAGE, Qt::red);
    mGrid->setGridType(THUMBNAILS, nullptr);
    const QVector<MediaThumbnail *> tiles = mGrid->thumbnails();
    auto *item = qobject_cast<QQuickItem *>(tiles.at(4)->qmlObject());
    // Slot 4 lies in the second row of three columns; a y above 100 shows that the layout has
    // placed it.
    QTRY_VERIFY(item->width() > 50 && item->y() > 100);
    const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 3)).toPoint();
    const auto shown = [&] { return mView->grabWindow().pixelColor(centre); };
    const auto red = [](const QColor &c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; };
    // Qt::darkGreen has a green value of 128, so the lower limit of 80 accepts it with room for
    // JPEG loss.
    const auto green = [](const QColor &c) { return c.red() < 60 && c.green() > 80 && c.blue() < 60; };
    QTRY_VERIFY_WITH_TIMEOUT(red(shown()), 5000);
    mGrid->pageDown(false);
    // Compares pointers: the page turn has to refill the same tile objects, not create new ones.
    QCOMPARE(mGrid->thumbnails(), tiles);
    QCOMPARE(pageNames().first(), QStringLiteral("DCF_0006.jpg"));
    QCOMPARE(tiles.at(4)->id(), THUMB_BUTTON_BASE + 4);
    // Grabs once and does not poll. Waiting here would let the new picture finish loading and hide
    // a tile that first showed the old red one. The same holds for the check after pageUp.
    QVERIFY(!red(shown()));
    QTRY_VERIFY_WITH_TIMEOUT(green(shown()), 5000);
    mGrid->pageUp(false);
    QVERIFY(!green(shown()));
    QTRY_VERIFY_WITH_TIMEOUT(red(shown()), 5000);
}

// Page 2 of the gallery, then an album of two: the album's only page shows.
void TestGalleryGrid::albumPageAfterGalleryPage()
{
    mGrid->setGridType(THUMBNAILS, nullptr);
    mGrid->pageDown(false);
    // Created only after the page turn, so that last() speaks of the switch to the album. The
    // gallery's offset of 6 would lie beyond the album's two files and has to go back to 0.
    QSignalSpy up(mGrid, &ThumbnailGrid::enablePageUp);
    QSignalSpy down(mGrid, &ThumbnailGrid::enablePageDown);
    QFileInfo album(dcim(QStringLiteral("Pipe run #2")));
    mGrid->setGridType(THUMBNAILS, &album);
    QCOMPARE(pageNames(), QStringList({ "DCF_0002.jpg", "DCF_0001.jpg" }));
    QCOMPARE(mGrid->thumbOffset(), 0);
    QCOMPARE(up.last().at(0).toBool(), false);
    QCOMPARE(down.last().at(0).toBool(), false);
}

void TestGalleryGrid::noPagePastTheEnd_data()
{
    // Both cases start on a last page with two entries. Files: 8 less 2 leaves 6, a single full
    // page, so the offset becomes 0. Albums show two to a page: 6 less 2 leaves 4, so the offset
    // falls from 4 to 2 and the second page is shown.
    QTest::addColumn<bool>("albums");
    QTest::addColumn<int>("pageDowns");
    // Selected and deleted through the grid, or gone from the card (moved away) before the list is read again.
    QTest::addColumn<bool>("throughGrid");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QStringList>("shown");
    const QStringList firstFiles { "DCF_0005.png", "DCF_0008.jpg", "DCF_0007.thumb",
                                   "DCF_0006.jpg", "DCF_0004.jpg", "DCF_0003.thumb" };
    QTest::newRow("files of the last page deleted") << false << 1 << true << 0 << firstFiles;
    QTest::newRow("files of the last page moved") << false << 1 << false << 0 << firstFiles;
    QTest::newRow("albums of the last page deleted")
            << true << 2 << true << 2 << QStringList({ "Pipe run #2", "Recordings" });
    QTest::newRow("albums of the last page gone")
            << true << 2 << false << 2 << QStringList({ "Pipe run #2", "Recordings" });
}

// A list that shrank below the page shown shows its last page instead of an empty one.
void TestGalleryGrid::noPagePastTheEnd()
{
    QFETCH(bool, albums);
    QFETCH(int, pageDowns);
    QFETCH(bool, throughGrid);
    QFETCH(int, offset);
    QFETCH(QStringList, shown);
    mGrid->setGridType(albums ? ALBUMS : THUMBNAILS, nullptr);
    for (int i = 0; i < pageDowns; ++i)
        mGrid->pageDown(false);
    const int entries = albums ? mGrid->albumRows().size() : mGrid->thumbnails().size();
    // Makes sure that the test really stands on the last page; with more entries, deleting them
    // would prove nothing about the page that is shown afterwards.
    QCOMPARE(entries, 2);
    QSignalSpy up(mGrid, &ThumbnailGrid::enablePageUp);
    QSignalSpy down(mGrid, &ThumbnailGrid::enablePageDown);
    if (throughGrid) {
        mGrid->enableMultiSelect(true);
        for (int i = 0; i < entries; ++i)
            albums ? tapAlbum(i) : tapTile(i);
        albums ? mGrid->deleteSelectedAlbums() : mGrid->deleteSelectedThumbs();
    } else {
        // Removes the same entries behind the grid's back. The grid learns of it only through the
        // setGridType call that follows, which must read the card again although the type has not
        // changed.
        for (const QString &path : albums ? QStringList({ dcim("Videos only"), dcim("thumbs") })
                                          : QStringList({ dcim("100MORV/DCF_0002.jpg"), dcim("100MORV/DCF_0001.jpg") }))
            QVERIFY(albums ? QDir(path).removeRecursively() : QFile::remove(path));
        mGrid->setGridType(albums ? ALBUMS : THUMBNAILS, nullptr);
    }
    QCOMPARE(pageNames(), shown);
    QCOMPARE(albums ? mGrid->albumOffset() : mGrid->thumbOffset(), offset);
    QCOMPARE(up.last().at(0).toBool(), offset > 0);
    QCOMPARE(down.last().at(0).toBool(), false);
}

void TestGalleryGrid::selectionAcrossPagesAndDelete()
{
    QSignalSpy selected(mGrid, &ThumbnailGrid::thumbNailsSelected);
    QSignalSpy clicked(mGrid, &ThumbnailGrid::thumbNailClicked);
    mGrid->setGridType(THUMBNAILS, nullptr);
    // Outside multi-select a tap reports the tile itself and selects nothing.
    tapTile(2);
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.last().at(0).value<MediaThumbnail *>(), mGrid->thumbnails().at(2));
    mGrid->enableMultiSelect(true);
    tapTile(2); // DCF_0007.thumb
    tapTile(1); // DCF_0008.jpg
    tapTile(1); // and off again
    QCOMPARE(selected.last().at(0).toInt(), 1);
    // The argument is true while multi-select is on, and the selection made on this page has to
    // survive the turn. The next tap then reports 2, the total over both pages.
    mGrid->pageDown(true);
    tapTile(1); // DCF_0001.jpg
    QCOMPARE(selected.last().at(0).toInt(), 2);
    mGrid->pageUp(true);
    // Tiles are reused between pages, so on return their marks must be restored from the
    // remembered selection.
    QVERIFY(mGrid->thumbnails().at(2)->isSelected());
    QVERIFY(!mGrid->thumbnails().at(1)->isSelected());
    // Counts the page on show only, which is 1 here, while getSelectedThumbnails returns the two
    // entries from both pages.
    QCOMPARE(mGrid->getNumSelectedThumbs(), 1);
    const QList<tThumbnail> records = mGrid->getSelectedThumbnails();
    QCOMPARE(records.size(), 2);
    QCOMPARE(records.at(0).videoPath, dcim(QStringLiteral("101MORV/DCF_0007.avi")));
    // The slot is counted within the entry's own page: DCF_0001.jpg is the second tile of page
    // two, hence 1 and not 7.
    QCOMPARE(records.at(1).slot, 1);
    mGrid->deleteSelectedThumbs();
    // Deleting a recording takes both its .thumb and its .avi, although only the .thumb was on the
    // page.
    for (const char *gone : { "101MORV/DCF_0007.thumb", "101MORV/DCF_0007.avi", "100MORV/DCF_0001.jpg" })
        QVERIFY2(!QFile::exists(dcim(QLatin1String(gone))), gone);
    for (const char *kept : { "101MORV/DCF_0008.jpg", "100MORV/DCF_0003.avi", "100MORV/DCF_0002.jpg" })
        QVERIFY2(QFile::exists(dcim(QLatin1String(kept))), kept);
    QCOMPARE(mGrid->fileList().size(), 6);
    QVERIFY(mGrid->getSelectedThumbnails().isEmpty());
    // Deleting also ends multi-select, so the tiles have no selection marks afterwards.
    QCOMPARE(mGrid->thumbnails().first()->multiSelectMode(), SELECTABLE_MEDIA::HIDDEN);
}

void TestGalleryGrid::deleteMedia_data()
{
    // Paths are relative to DCIM, and only a file directly in a camera folder may go. Anything
    // with "..", an absolute path or a file in an album is refused, even where the path leads to a
    // file that the gallery lists. A .thumb takes its .avi along and leaves 7 entries; the .avi
    // alone leaves 8, since the gallery lists the .thumb.
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QStringList>("gone");
    QTest::addColumn<int>("listed");
    QTest::newRow("recording thumbnail") << "101MORV/DCF_0007.thumb"
                                         << QStringList({ "101MORV/DCF_0007.thumb", "101MORV/DCF_0007.avi" }) << 7;
    QTest::newRow("recording") << "101MORV/DCF_0007.avi" << QStringList({ "101MORV/DCF_0007.avi" }) << 8;
    QTest::newRow("photo") << "100MORV/DCF_0002.jpg" << QStringList({ "100MORV/DCF_0002.jpg" }) << 7;
    QTest::newRow("album file") << "Pipe run #2/DCF_0001.jpg" << QStringList() << 8;
    QTest::newRow("climbing out") << "../../sdcard/DCIM/100MORV/DCF_0001.jpg" << QStringList() << 8;
    QTest::newRow("climbing out and in") << "100MORV/../101MORV/DCF_0006.jpg" << QStringList() << 8;
    QTest::newRow("outside") << "../../x.jpg" << QStringList() << 8;
    QTest::newRow("absolute") << "/mnt/sdcard/DCIM/100MORV/DCF_0001.jpg" << QStringList() << 8;
    QTest::newRow("missing") << "100MORV/DCF_0099.jpg" << QStringList() << 8;
}

void TestGalleryGrid::deleteMedia()
{
    QFETCH(QString, relative);
    QFETCH(QStringList, gone);
    QFETCH(int, listed);
    // This is where "../../x.jpg" leads from /mnt/sdcard/DCIM. The file has to exist, or the
    // "outside" row would pass without anything having been refused.
    QVERIFY(mSim->writeFile(QStringLiteral("/mnt/x.jpg"), "x"));
    mGrid->setGridType(THUMBNAILS, nullptr);
    QStringList before;
    // Records each file of the whole simulated unit, not just the card, so that a deletion in the
    // wrong place is noticed as well.
    QDirIterator it(mSim->root(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        before << it.next();
    mGrid->deleteMedia(relative);
    for (const QString &file : before) {
        // Gives the same notation as the table: a file in a camera folder becomes
        // "100MORV/DCF_0002.jpg", the one outside becomes "../../x.jpg".
        const QString rel = QDir(dcim()).relativeFilePath(file);
        QCOMPARE(QFile::exists(file), !gone.contains(rel));
    }
    QCOMPARE(mGrid->fileList().size(), listed);
}

void TestGalleryGrid::albumCountsAndCover_data()
{
    // Covers are given relative to DCIM. A row with a newest file has the test write that file
    // into the album first, to show that being the latest is not enough to become the cover or to
    // change the counts.
    QTest::addColumn<QString>("album");
    QTest::addColumn<QString>("cover");
    QTest::addColumn<QString>("details");
    QTest::addColumn<QString>("newest");
    // PNG photos count as the page shows them; a recording by its picture.
    QTest::newRow("camera folder") << "100MORV" << "100MORV/DCF_0005.png" << "4 photo(s), 1 video(s)" << "";
    QTest::newRow("photos") << "Pipe run #2" << "Pipe run #2/DCF_0002.jpg" << "2 photo(s), 0 video(s)" << "";
    QTest::newRow("only recordings") << "Recordings" << "Recordings/DCF_0002.thumb" << "0 photo(s), 2 video(s)" << "";
    // A recording without its picture is not on the page, so not counted.
    QTest::newRow("only avi") << "Videos only" << "" << "0 photo(s), 0 video(s)" << "";
    QTest::newRow("thumbs") << "thumbs" << "thumbs/DCF_0001.jpg" << "1 photo(s), 0 video(s)" << "";
    // A file the unit does not know is no picture to show: the newest photo covers.
    QTest::newRow("newest of unknown suffix") << "Pipe run #2" << "Pipe run #2/DCF_0002.jpg"
                                              << "2 photo(s), 0 video(s)" << "Pipe run #2/notes.txt";
    QTest::newRow("newest without suffix") << "Recordings" << "Recordings/DCF_0002.thumb"
                                           << "0 photo(s), 2 video(s)" << "Recordings/README";
    QTest::newRow("newest a recording's video") << "Recordings" << "Recordings/DCF_0002.thumb"
                                                << "0 photo(s), 2 video(s)" << "Recordings/DCF_0009.mkv";
}

void TestGalleryGrid::albumCountsAndCover()
{
    QFETCH(QString, album);
    QFETCH(QString, cover);
    QFETCH(QString, details);
    QFETCH(QString, newest);
    if (!newest.isEmpty()) {
        QFile file(dcim(newest));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        // Dated one day ahead, so it is newer than anything on the card whenever the test runs.
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addDays(1), QFileDevice::FileModificationTime));
    }
    mGrid->setGridType(ALBUMS, nullptr);
    QStringList names;
    for (const QFileInfo &folder : mGrid->albumList())
        names << folder.fileName();
    // Upper-case names sort before lower-case ones, which puts "thumbs" after "Videos only". The
    // comparison also protects the loop below, which would never end if the album were not in the
    // list.
    QCOMPARE(names, QStringList({ "100MORV", "101MORV", "Pipe run #2", "Recordings", "Videos only", "thumbs" }));
    QCOMPARE(mGrid->getProperty("columns").toInt(), 1);
    while (!pageNames().contains(album))
        mGrid->pageDown(false);
    AlbumRow *row = mGrid->albumRows().at(pageNames().indexOf(album));
    QCOMPARE(ThumbnailGrid::albumCover(QFileInfo(row->getPath())), cover.isEmpty() ? QString() : dcim(cover));
    QCOMPARE(row->getProperty("details").toString(), details);
    QCOMPARE(row->getProperty("title").toString(), album);
    // The row's picture path is encoded like a tile's, so the expected path goes through the same
    // encodePath.
    QCOMPARE(row->getProperty("thumbPath").toString(), SelectableMediaBase::encodePath(cover.isEmpty() ? QString() : dcim(cover)));
}

// Each folder's row, its information pop-out and its page give the same
// figures: what the page shows, photos and recordings by their tiles.
void TestGalleryGrid::albumRowInformationAndPageAgree()
{
    // Besides the card: a PNG beside a photo, a recording kept without its
    // picture beside two with, and one as Matroska.
    QVERIFY(QFile::copy(dcim(QStringLiteral("100MORV/DCF_0005.png")), dcim(QStringLiteral("thumbs/DCF_0002.png"))));
    QVERIFY(QFile::copy(dcim(QStringLiteral("Videos only/DCF_0001.avi")), dcim(QStringLiteral("Recordings/DCF_0003.avi"))));
    QVERIFY(QFile::copy(dcim(QStringLiteral("Videos only/DCF_0001.avi")), dcim(QStringLiteral("Recordings/DCF_0004.mkv"))));
    // The files added above change one figure only: the PNG raises thumbs to 2 photos. The .avi
    // and the .mkv have no .thumb beside them, so Recordings stays at 2 videos.
    const QHash<QString, QString> expected {
        { "100MORV", "4 photo(s), 1 video(s)" }, { "101MORV", "2 photo(s), 1 video(s)" },
        { "Pipe run #2", "2 photo(s), 0 video(s)" }, { "Recordings", "0 photo(s), 2 video(s)" },
        { "Videos only", "0 photo(s), 0 video(s)" }, { "thumbs", "2 photo(s), 0 video(s)" },
    };
    MediaPopoutContainer popout(QStringLiteral("popoutContainer"), mRoot);
    mGrid->setGridType(ALBUMS, nullptr);
    const QList<QFileInfo> albums = mGrid->albumList();
    QCOMPARE(albums.size(), expected.size());
    for (int i = 0; i < albums.size(); ++i) {
        // A copy that is not const, because setGridType takes a plain pointer to the folder.
        QFileInfo album = albums.at(i);
        const QString name = album.fileName();
        mGrid->setGridType(ALBUMS, nullptr);
        // Albums are visited in list order, so the wanted row is on the page shown or a later one,
        // and paging down is enough to find it.
        while (!pageNames().contains(name))
            mGrid->pageDown(false);
        const QString details = mGrid->albumRows().at(pageNames().indexOf(name))->getProperty("details").toString();
        QCOMPARE(details, expected.value(name));

        popout.setInfoPopoutData(album);
        QCOMPARE(popout.getRow(1)->value(), details);
        // Clears the rows before the next folder. setInfoPopoutData adds to the rows already
        // there, as informationPopout shows, so getRow(1) would otherwise keep giving the first
        // folder's figures.
        popout.setType(MEDIA_POPOUT::NONE);

        mGrid->setGridType(THUMBNAILS, &album);
        // Counting has to start on the first page, or its tiles would be left out of the sum.
        while (mGrid->thumbOffset() > 0)
            mGrid->pageUp(false);
        int photos = 0, videos = 0;
        // The limit of five pages keeps the loop finite should the offset ever stop moving;
        // normally the check for the last page ends it.
        for (int page = 0; page < 5; ++page) {
            for (MediaThumbnail *tile : mGrid->thumbnails())
                ++(tile->getType() == MEDIA_THUMB::VIDEO ? videos : photos);
            if (mGrid->thumbOffset() + THUMBS_PER_PAGE >= mGrid->fileList().size())
                break;
            mGrid->pageDown(false);
        }
        QCOMPARE(QStringLiteral("%1 photo(s), %2 video(s)").arg(photos).arg(videos), details);
        mGrid->setGridType(NONE, nullptr);
    }
}

void TestGalleryGrid::deleteSelectedAlbum()
{
    QSignalSpy selected(mGrid, &ThumbnailGrid::albumsSelected);
    QSignalSpy clicked(mGrid, &ThumbnailGrid::albumClicked);
    mGrid->setGridType(ALBUMS, nullptr);
    // At two albums to a page, the second page holds "Pipe run #2" and "Recordings", so row 1 is
    // "Recordings".
    mGrid->pageDown(false);
    tapAlbum(1);
    QCOMPARE(clicked.last().at(0).value<QFileInfo>().fileName(), QStringLiteral("Recordings"));
    mGrid->enableMultiSelect(true);
    tapAlbum(1);
    QCOMPARE(selected.last().at(0).toInt(), 1);
    QCOMPARE(mGrid->getLastSelectedAlbumPath(), dcim(QStringLiteral("Recordings")));
    mGrid->deleteSelectedAlbums();
    QVERIFY(!QFileInfo::exists(dcim(QStringLiteral("Recordings"))));
    QVERIFY(QFileInfo::exists(dcim(QStringLiteral("Pipe run #2/DCF_0001.jpg"))));
    QCOMPARE(mGrid->albumList().size(), 5);
    // Five albums remain and the page keeps its offset of 2; the next album, "Videos only", moves
    // up into the freed row.
    QCOMPARE(pageNames(), QStringList({ "Pipe run #2", "Videos only" }));
}

void TestGalleryGrid::albumNames_data()
{
    // One leading dot is removed, and what remains is refused if it still starts with a dot,
    // contains a slash or a NUL, or has nothing left. So ".a" becomes "a", while "..a" becomes
    // ".a" and is refused.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "Pipe run" << "Pipe run";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("one dot stripped") << ".a" << "a";
    QTest::newRow("only a dot") << "." << "";
    QTest::newRow("two dots") << ".." << "";
    QTest::newRow("second dot stays and is refused") << "..a" << "";
    QTest::newRow("slash") << "a/b" << "";
    QTest::newRow("climbing") << "../x" << "";
    // The length is given because the text would otherwise end at the NUL and arrive as a harmless
    // "a".
    QTest::newRow("nul") << QString::fromUtf8("a\0b", 3) << "";
}

void TestGalleryGrid::albumNames()
{
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QCOMPARE(GalleryScene::sanitizeAlbumName(typed), name);
}

// ---- pop-out ----

void TestGalleryGrid::fileSizes_data()
{
    // The unit steps up at each full 1024 and one decimal is shown. It is chosen before rounding:
    // 1048575 bytes are just short of 1 MB, so they stay in kB and round to "1024.0 kB".
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << qint64(0) << "0.0 B";
    QTest::newRow("1023") << qint64(1023) << "1023.0 B";
    QTest::newRow("1024") << qint64(1024) << "1.0 kB";
    QTest::newRow("1536") << qint64(1536) << "1.5 kB";
    QTest::newRow("1048575") << qint64(1048575) << "1024.0 kB";
    QTest::newRow("1048576") << qint64(1048576) << "1.0 MB";
    // The first factor is a qint64 so that the product is computed in 64 bits; 3221225472 does not
    // fit into an int.
    QTest::newRow("3 GiB") << qint64(3) * 1024 * 1024 * 1024 << "3.0 GB";
}

void TestGalleryGrid::fileSizes()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(MediaPopoutContainer::getFileSize(bytes), text);
}

void TestGalleryGrid::storageLocation_data()
{
    // The location is the containing folder, written from DCIM on. An album directly below DCIM
    // therefore gives "DCIM", and a path without a DCIM folder has no location. The paths are only
    // taken apart, so they need not exist.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("location");
    QTest::newRow("camera photo") << "/mnt/sdcard/DCIM/100MORV/DCF_0001.jpg" << "DCIM/100MORV";
    QTest::newRow("album on the root") << "/mnt/sdcard/DCIM/Pipe run #2" << "DCIM";
    QTest::newRow("no DCIM") << "/tmp/x.jpg" << "";
}

void TestGalleryGrid::storageLocation()
{
    QFETCH(QString, path);
    QFETCH(QString, location);
    QCOMPARE(MediaPopoutContainer::getMediaStorageLocation(QFileInfo(path)), location);
}

void TestGalleryGrid::informationPopout()
{
    MediaPopoutContainer popout(QStringLiteral("popoutContainer"), mRoot);
    auto *item = qobject_cast<QQuickItem *>(popout.qmlObject());
    popout.setInfoPopoutData(QFileInfo(dcim(QStringLiteral("Recordings"))));
    // Four rows are built for a folder and for a photo alike. Row 1 depends on which it is:
    // counted content for a folder, picture dimensions for a photo.
    QCOMPARE(popout.getRowCount(), 4);
    QCOMPARE(popout.type(), MEDIA_POPOUT::INFO);
    QCOMPARE(item->position(), QPointF(512, 78));
    QCOMPARE(popout.getRow(0)->value(), QStringLiteral("DCIM"));
    QCOMPARE(popout.getRow(1)->title(), QStringLiteral("Content"));
    QCOMPARE(popout.getRow(1)->value(), QStringLiteral("0 photo(s), 2 video(s)"));
    QCOMPARE(popout.getRow(1)->getProperty("height").toDouble(), 100.0);
    QTRY_VERIFY(item->isVisible());

    popout.setType(MEDIA_POPOUT::NONE);
    QCOMPARE(popout.getRowCount(), 0);
    const QFileInfo photo(dcim(QStringLiteral("100MORV/DCF_0001.jpg")));
    popout.setInfoPopoutData(photo);
    QCOMPARE(popout.getRow(0)->value(), QStringLiteral("DCIM/100MORV"));
    QCOMPARE(popout.getRow(1)->title(), QStringLiteral("Dimensions"));
    QCOMPARE(popout.getRow(1)->value(), QStringLiteral("640 x 360"));
    QCOMPARE(popout.getRow(2)->value(), MediaPopoutContainer::getFileSize(photo.size()));
    // Only the form of the date, such as 07.03.2024, 14:05, is checked, because the value depends
    // on when the card was written.
    QVERIFY(popout.getRow(3)->value().contains(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4}, \\d\\d:\\d\\d$"))));
    popout.setInfoPopoutData(photo);
    // A second call without NONE in between appends another four rows. A caller that wants fresh
    // information has to set NONE first.
    QCOMPARE(popout.getRowCount(), 8);
    popout.setType(MEDIA_POPOUT::NONE);
    // NONE also puts the pop-out back to the origin. Its hiding is polled, since it need not be
    // complete when the call returns.
    QCOMPARE(item->position(), QPointF(0, 0));
    QTRY_VERIFY(!item->isVisible());
}

void TestGalleryGrid::volumePopout()
{
    MediaPopoutContainer popout(QStringLiteral("popoutContainer"), mRoot);
    popout.setType(MEDIA_POPOUT::VOLUME);
    QVERIFY(popout.getSlider(0));
    // An index beyond the last slider gives null, and so does index 0 once NONE has cleared the
    // pop-out.
    QVERIFY(!popout.getSlider(1));
    QCOMPARE(popout.getSlider(0)->title(), QStringLiteral("Volume"));
    QCOMPARE(qobject_cast<QQuickItem *>(popout.qmlObject())->position(), QPointF(256, 240));
    popout.setType(MEDIA_POPOUT::NONE);
    QVERIFY(!popout.getSlider(0));
    QCOMPARE(popout.getRowCount(), 0);
}

// ---- toolbar ----

void TestGalleryGrid::toolbarPositions_data()
{
    // Buttons are placed from the right edge inwards, in the order of ids. The first ends at 944 +
    // 80 = 1024, and each further one lies 125 to the left: 819, then 694. That step equals the
    // clickable width, so the touch areas adjoin.
    QTest::addColumn<QString>("set");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QList<int>>("xs");
    QTest::newRow("none") << "setToolbarNone" << QList<int>() << QList<int>();
    QTest::newRow("edit") << "setToolbarEdit" << QList<int>({ 513 }) << QList<int>({ 944 });
    QTest::newRow("next delete") << "setToolbarNextDelete" << QList<int>({ 515, 516 }) << QList<int>({ 944, 819 });
    QTest::newRow("edit info delete") << "setToolbarEditInfoDelete" << QList<int>({ 514, 515, 513 })
                                      << QList<int>({ 944, 819, 694 });
    QTest::newRow("add delete") << "setToolbarAddDelete" << QList<int>({ 515, 512 }) << QList<int>({ 944, 819 });
}

void TestGalleryGrid::toolbarPositions()
{
    QFETCH(QString, set);
    QFETCH(QList<int>, ids);
    QFETCH(QList<int>, xs);
    GalleryToolbar bar(QStringLiteral("toolbar"), mRoot);
    bar.init();
    // Starts from a different set, so that the comparison of ids also proves that its buttons are
    // gone, most plainly in the row that expects none.
    bar.setToolbarCheck();
    // Maps the names in the table to member functions. Each new row needs an entry here: value()
    // returns a null member pointer for an unknown name, and calling through that is undefined.
    const QHash<QString, void (GalleryToolbar::*)()> sets {
        { "setToolbarNone", &GalleryToolbar::setToolbarNone },
        { "setToolbarEdit", &GalleryToolbar::setToolbarEdit },
        { "setToolbarNextDelete", &GalleryToolbar::setToolbarNextDelete },
        { "setToolbarEditInfoDelete", &GalleryToolbar::setToolbarEditInfoDelete },
        { "setToolbarAddDelete", &GalleryToolbar::setToolbarAddDelete },
    };
    (bar.*sets.value(set))();
    QList<int> gotIds, gotXs;
    for (GalleryToolbarButton *button : bar.buttons()) {
        gotIds << button->id();
        gotXs << button->getProperty("x").toInt();
        QCOMPARE(button->getProperty("width").toInt(), 80);
        QCOMPARE(button->getProperty("clickableWidth").toInt(), 125);
    }
    QCOMPARE(gotIds, ids);
    QCOMPARE(gotXs, xs);
}

void TestGalleryGrid::toolbarThemesTabsAndPresses()
{
    GalleryToolbar bar(QStringLiteral("toolbar"), mRoot);
    bar.init();
    // The repeated init must not double any connection; below, one click on the tab has to give
    // exactly one press and one timer refresh.
    bar.init();
    bar.setToolbarEditInfo();
    bar.setLightButtonTheme(GALLERY_TOOLBAR::BTN_INFO);
    GalleryToolbarButton *info = bar.getButton(GALLERY_TOOLBAR::BTN_INFO);
    QCOMPARE(info->getProperty("iconSrc").toString(),
             QStringLiteral("qrc:///images/Velquin_t5100_Icons_96px_Info_light.svg"));
    QCOMPARE(info->getProperty("bgColor").value<QColor>(), QColor(Qt::white));
    // The light theme applies to the named button alone; the other one keeps its transparent
    // background.
    QCOMPARE(bar.getButton(GALLERY_TOOLBAR::BTN_EDIT)->getProperty("bgColor").value<QColor>().alpha(), 0);
    // The same set again (the viewer's next photo): the same items, back in their normal look.
    QObject *infoItem = info->qmlObject();
    bar.setToolbarEditInfo();
    // Both the button object and its QML item are compared, so a set that is merely requested
    // again may not rebuild its items.
    QCOMPARE(bar.getButton(GALLERY_TOOLBAR::BTN_INFO), info);
    QCOMPARE(info->qmlObject(), infoItem);
    QCOMPARE(info->getProperty("iconSrc").toString(), QStringLiteral("qrc:///images/Velquin_t5100_Icons_96px_Info.svg"));
    QCOMPARE(info->getProperty("bgColor").value<QColor>().alpha(), 0);
    bar.setToolbarEditInfoDelete();
    QCOMPARE(bar.buttons().size(), 3);
    bar.setToolbarNone();
    // A theme for a button that is not in the current set has to be ignored, without creating the
    // button.
    bar.setDarkButtonTheme(GALLERY_TOOLBAR::BTN_EDIT);
    QVERIFY(!bar.getButton(GALLERY_TOOLBAR::BTN_EDIT));

    auto *albumTab = mRoot->findChild<QQuickItem *>(QStringLiteral("btnAlbumTab"));
    auto *galleryTab = mRoot->findChild<QQuickItem *>(QStringLiteral("btnGalleryTab"));
    // The signal is declared in QML and has no C++ member to point to, so the spy needs the string
    // form.
    QSignalSpy presses(bar.qmlObject(), SIGNAL(buttonClick(int)));
    QSignalSpy refreshes(AutoOff::getInstance(), &AutoOff::requestRefreshTimer);
    // Sends a real mouse event through the window, unlike tapTile, so the tab's touch area and
    // stacking are tested too.
    QTest::mouseClick(mView.data(), Qt::LeftButton, Qt::NoModifier, albumTab->mapToScene(QPointF(20, 20)).toPoint());
    QCOMPARE(presses.size(), 1);
    QCOMPARE(presses.last().at(0).toInt(), 769);
    QCOMPARE(refreshes.size(), 1);
    QVERIFY(albumTab->property("isSelected").toBool());
    QVERIFY(!galleryTab->property("isSelected").toBool());
    bar.setToolbarTitle(QStringLiteral("Edit Gallery"));
    QVERIFY(!albumTab->isVisible());
    // A title hides the tabs, and a click on the same spot must no longer press one: the count
    // stays at 1.
    QTest::mouseClick(mView.data(), Qt::LeftButton, Qt::NoModifier, albumTab->mapToScene(QPointF(20, 20)).toPoint());
    QCOMPARE(presses.size(), 1);
    bar.setToolbarTitle(QString());
    // Clearing the title brings the tabs back, and the album tab has to be selected still.
    QVERIFY(albumTab->isVisible() && albumTab->property("isSelected").toBool());

    bar.setToolbarEdit();
    auto *edit = qobject_cast<QQuickItem *>(bar.getButton(GALLERY_TOOLBAR::BTN_EDIT)->qmlObject());
    // Empties the spy so that the next count stands for the click on the edit button alone.
    presses.clear();
    QTest::mouseClick(mView.data(), Qt::LeftButton, Qt::NoModifier, edit->mapToScene(QPointF(40, 40)).toPoint());
    QCOMPARE(presses.size(), 1);
    QCOMPARE(presses.last().at(0).toInt(), 513);
    bar.setExitBackButton(GALLERY_TOOLBAR::BACK);
    // The one button serves for both back and exit, and isExit tells the document which of the two
    // to show.
    QCOMPARE(mRoot->findChild<QObject *>(QStringLiteral("btnBackExit"))->property("isExit").toBool(), false);
}

VALD_PRIVATE_X_TEST_MAIN(TestGalleryGrid)
#include "tst_gallerygrid.moc"
