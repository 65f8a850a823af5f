/*
 * Drives the gallery scene the way a user would: mouse presses go into the real window, and the
 * results are read back from the scene's state, the grid, the toolbar and the files on the
 * simulated card. One GalleryShell is built for the whole run and shared by the cases, so init()
 * has to undo what the case before it left behind. The tap helpers find an item in QML, wait until
 * it can be pressed and click its place in the window. Deletes ordered by the controller arrive as
 * bus signals, so their effects are waited for and not compared at once. The expected counts rest
 * on the card that GalleryCard installs: eight files in the gallery, six to a page, and six
 * albums, two to a page.
 */
#include "DocsImage.h"
#include "AlbumRow.h"
#include "FakeDBusService.h"
#include "GalleryCard.h"
#include "GalleryShell.h"
#include "GalleryScene.h"
#include "GalleryToolbar.h"
#include "GalleryToolbarButton.h"
#include "HMIMain.h"
#include "MediaPopoutContainer.h"
#include "MediaThumbnail.h"
#include "MenuRowSetting.h"
#include "MorvPopup.h"
#include "MorvTranslator.h"
#include "PrivateXServer.h"
#include "TestBus.h"
#include "TestSim.h"
#include "ThumbnailGrid.h"
#include "VideoItem.h"

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

using namespace GALLERY;

namespace {
// Bound of the waits on things the machine does at its own pace (pictures
// decoded, bus signals); generous, since the tests run beside others.
const int WAIT_MS = 15000;
}

// The gallery through the real main window and shell, pressed in a real
// window, over the fixture card, against a fake controller on a private bus.
class TestGalleryScene : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls these three by their names: initTestCase() once before the cases, init()
    // before each case and each data row, cleanupTestCase() once at the end.
    void initTestCase();
    void init();
    void cleanupTestCase();

    // The cases run in the order declared here. One with a partner ending in _data runs once for
    // each row that partner adds.
    void tabsAndBackToHome();
    void selectAndDelete();
    void moveToAlbum();
    void backingOutOfMoveLeavesNothingSelected();
    void neverAnEmptyPageWhileFilesExist_data();
    void neverAnEmptyPageWhileFilesExist();
    void abortInAlbumSelection();
    void albumViewInformationAndMask();
    void albumCountsWhatItsPageShows_data();
    void albumCountsWhatItsPageShows();
    void tileTapHandsTheTileToTheViewer();
    void controllerDeleteRemovesFileAndTile();
    void controllerDeleteWhileTheAlbumListShows();
    void controllerDeleteDuringMultiSelect_data();
    void controllerDeleteDuringMultiSelect();
    void controllerDeleteOfTheOnlySelectedFile();
    void pressRightBehindPageTurnOpensTheRowShown();
    void createRenameAndDeleteAlbum();

private:
    GalleryScene *scene() const { return mMain->mpGalleryScene; }
    ThumbnailGrid *grid() const { return scene()->grid(); }
    // Gives null for a null object or one that is not a visual item; tap() then reports the
    // failure.
    QQuickItem *item(QObject *o) const { return qobject_cast<QQuickItem *>(o); }
    // Path on the test machine of a file given relative to the card's DCIM folder, so that plain
    // QFile calls can check it.
    QString dcim(const QString &relative) const { return GalleryCard::dcimOf(*mSim) + QLatin1Char('/') + relative; }
    void tap(QQuickItem *target, QPointF at = QPointF(-1, -1));
    void tapButton(GALLERY_TOOLBAR::eACTION_BUTTONS id);
    // An item that is not found comes back as null and fails in tap(), so the finders need no
    // check of their own.
    void tapBack() { tap(mScene->findChild<QQuickItem *>(QStringLiteral("btnBackExit"))); }
    void tapTab(const char *name) { tap(mScene->findChild<QQuickItem *>(QLatin1String(name))); }
    // The slot counts within the page shown, not within the whole file list. Three tiles make a
    // row: slot 4 is column 1, row 1.
    void tapTile(int slot) { tapInGrid(item(grid()->thumbnails().at(slot)->qmlObject()), slot % 3, slot / 3); }
    void tapAlbum(int row) { tapInGrid(item(grid()->albumRows().at(row)->qmlObject()), 0, row); }
    void tapInGrid(QQuickItem *entry, int column, int row);
    void postClick(QPointF at);
    void tapPopup(const char *button);
    void typeIntoPopup(const QString &text);
    void showAlbum(const QString &name);
    // Turns pages until the album shows, then presses its row. It returns right after the press,
    // since opening or selecting an album may change the list being looped over.
    void tapAlbumNamed(const QString &name)
    {
        pageTo(name);
        for (int row = 0; row < grid()->albumRows().size(); ++row) {
            if (QFileInfo(grid()->albumRows().at(row)->getPath()).fileName() == name)
                return tapAlbum(row);
        }
    }
    void pageTo(const QString &album);
    // Gives -1 while no pop-up is open, so comparing with -1 is how the cases check that one has
    // closed.
    int popupType() const { return MorvPopup::pMorvPopupInstance ? MorvPopup::pMorvPopupInstance->popupType() : -1; }
    bool picturesShown() const;
    QString title() const { return scene()->toolbar()->getProperty("title").toString(); }
    QList<int> buttonIds() const;
    // Counts the sync calls the simulator has recorded since init() cleared its list, so only
    // those of the running case.
    int syncs() const { return mSim->callsOf(QStringLiteral("sync")).size(); }
    void shoot(const QString &name);

    // Declared before mShell so that it outlives it: members are destroyed in reverse order.
    TestBus mBus;
    QScopedPointer<GalleryShell> mShell;
    // The plain pointers below are taken from the shell in initTestCase() and are of no use once
    // cleanupTestCase() has reset it.
    TestSim *mSim = nullptr;
    FakeDBusService *mController = nullptr;
    QQuickWindow *mWindow = nullptr;
    QQuickItem *mScene = nullptr;
    HMIMain *mMain = nullptr;
};

void TestGalleryScene::initTestCase()
{
    // The bus comes first, since the shell's fake controller talks over it.
    QVERIFY(mBus.start());
    mShell.reset(new GalleryShell);
    QVERIFY(mShell->start());
    mSim = &mShell->sim;
    mController = &mShell->controller;
    mWindow = mShell->window;
    mMain = mShell->main;
    QVERIFY(mMain->mpGalleryScene);
    // Root of the scene's QML; the cases look up buttons and pictures below it by object name.
    mScene = item(scene()->qmlObject());
    // Clicks and grabbed pictures need a window that is really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(mWindow));
}

// Every case starts on a fresh card, in the camera folders' gallery at its first page.
void TestGalleryScene::init()
{
    // A case that failed halfway may have left a pop-up open, which would take the presses of the
    // next one.
    MorvPopup::closePopup();
    // The gallery is left before the card is replaced and entered again afterwards, so that it is
    // shown over the new files.
    mMain->showScene(MORV_TYPES::eSCENE_HOME, nullptr);
    QVERIFY(GalleryCard::install(*mSim));
    // Has to follow the install, so that syncs() starts from zero for the case itself.
    mSim->clearCalls();
    mMain->showScene(MORV_TYPES::eSCENE_GALLERY, nullptr);
    QTRY_VERIFY(mScene->isVisible());
    // Back leads towards the main lists; from the album list the tab leads on.
    for (int i = 0; i < 5 && scene()->state() != GAL_MAIN; ++i) {
        if (scene()->state() == AL_MAIN)
            tapTab("btnGalleryTab");
        else
            tapBack();
    }
    QCOMPARE(scene()->state(), GAL_MAIN);
    // The page offsets outlive a case too, and the slots used by the cases hold only on the first
    // page.
    while (grid()->thumbOffset() > 0)
        scene()->onButtonClick(PAGE_UP);
    while (grid()->albumOffset() > 0) {
        // pageUp() turns the list that the grid is showing, so the grid is switched to the albums
        // before each turn and back to the tiles after the loop.
        grid()->setGridType(THUMBNAIL_GRID::ALBUMS, nullptr);
        grid()->pageUp(false);
    }
    grid()->setGridType(THUMBNAIL_GRID::THUMBNAILS, nullptr);
}

void TestGalleryScene::cleanupTestCase()
{
    // Takes the shell down here, while the bus and the application are still running.
    mShell.reset();
}

// Clicks an item at a point in its own coordinates. A negative x, as in the default argument,
// stands for the centre.
void TestGalleryScene::tap(QQuickItem *target, QPointF at)
{
    QVERIFY(target);
    // An item not laid out yet has width 0, and its centre would then fall on its corner.
    QTRY_VERIFY_WITH_TIMEOUT(target->isVisible() && target->width() > 0, WAIT_MS);
    if (at.x() < 0)
        at = QPointF(target->width() / 2, target->height() / 2);
    // The window takes the click in its own coordinates, so the press goes through the normal
    // delivery and lands on whatever lies on top at that point.
    QTest::mouseClick(mWindow, Qt::LeftButton, Qt::NoModifier, target->mapToScene(at).toPoint());
}

// Pressed where the user sees the cell, from the grid's own geometry. A page is
// placed as it is built, so the entry is in its cell before any frame is drawn
// and a press right after a page change reaches it.
void TestGalleryScene::tapInGrid(QQuickItem *entry, int column, int row)
{
    QVERIFY(entry);
    QQuickItem *gridItem = entry->parentItem();
    QVERIFY(gridItem);
    // The 5 is the gap between cells and has to agree with the grid's QML. Column 1, row 1 gives
    // (thumbWd + 5, thumbHt + 5).
    const QPointF cell(column * (gridItem->property("thumbWd").toReal() + 5),
                       row * (gridItem->property("thumbHt").toReal() + 5));
    // Compared at once, without a wait: an entry that slides into its place later would fail here.
    QCOMPARE(entry->position(), cell);
    // The grid is pressed at the computed cell, not the entry itself, so a misplaced entry could
    // not draw the click along with it.
    tap(gridItem, cell + QPointF(entry->width() / 2, entry->height() / 2));
}

// Queued for the window, to arrive in one pass with whatever is queued beside it.
void TestGalleryScene::postClick(QPointF at)
{
    const QPointF global = mWindow->mapToGlobal(at.toPoint());
    // postEvent() takes ownership of the event, which is why it is made with new. The last but one
    // argument holds the buttons down after the event: left for the press, none for the release.
    QCoreApplication::postEvent(mWindow, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                         Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(mWindow, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                         Qt::NoButton, Qt::NoModifier));
}

void TestGalleryScene::tapButton(GALLERY_TOOLBAR::eACTION_BUTTONS id)
{
    // Looked up in the toolbar as it is now, so pressing a button that the present state does not
    // offer fails with its id in the message.
    GalleryToolbarButton *button = scene()->toolbar()->getButton(id);
    QVERIFY2(button, qPrintable(QString::number(id)));
    tap(item(button->qmlObject()));
}

// In these cases btnLeft backs out of the pop-up and btnRight carries its action out.
void TestGalleryScene::tapPopup(const char *button)
{
    QVERIFY(MorvPopup::pMorvPopupInstance);
    tap(MorvPopup::pMorvPopupInstance->qmlObject()->findChild<QQuickItem *>(QLatin1String(button)));
}

void TestGalleryScene::typeIntoPopup(const QString &text)
{
    QVERIFY(MorvPopup::pMorvPopupInstance);
    QObject *input = MorvPopup::pMorvPopupInstance->qmlObject()->findChild<QObject *>(QStringLiteral("popupTextInput"));
    QVERIFY(input);
    // Sets the whole text at once instead of sending keys, so a name already filled in, as when
    // renaming, is replaced and not added to.
    QVERIFY(input->setProperty("text", text));
}

// Ids in toolbar order; comparing the lists therefore checks the order of the buttons as well as
// which ones are there.
QList<int> TestGalleryScene::buttonIds() const
{
    QList<int> ids;
    for (GalleryToolbarButton *button : scene()->toolbar()->buttons())
        ids << button->id();
    return ids;
}

// Looks at the page shown before it presses, so an album already on it costs no page turn. It only
// pages down: with six albums in pages of two, two presses lead from the first page to the last.
// After five pages without a match the case fails with the album's name.
void TestGalleryScene::pageTo(const QString &album)
{
    for (int i = 0; i < 5; ++i) {
        for (AlbumRow *row : grid()->albumRows()) {
            if (QFileInfo(row->getPath()).fileName() == album)
                return;
        }
        tap(mScene->findChild<QQuickItem *>(QStringLiteral("btnPageDown")));
    }
    QFAIL(qPrintable(album));
}

// Opens an album from the gallery's main list and waits until its page is up.
void TestGalleryScene::showAlbum(const QString &name)
{
    tapTab("btnAlbumTab");
    QCOMPARE(scene()->state(), AL_MAIN);
    tapAlbumNamed(name);
    QTRY_COMPARE(scene()->state(), AL_VIEW);
}

// Every picture on the screen has loaded (they load on threads of their own).
bool TestGalleryScene::picturesShown() const
{
    // Searched afresh on each call, since a page change replaces the tiles. Hidden pictures are
    // passed over, and with no pictures at all the answer is true. A visible picture that fails to
    // load never becomes Ready, so a wait on this function then runs into its timeout.
    const QList<QQuickItem *> images = mScene->findChildren<QQuickItem *>(QStringLiteral("thumbImage"));
    return std::all_of(images.cbegin(), images.cend(), [](const QQuickItem *image) {
        return !image->isVisible() || image->property("status").toInt() == 1; // Image.Ready
    });
}

void TestGalleryScene::shoot(const QString &name)
{
    // Items waiting in deleteLater() are destroyed first, so that tiles of an earlier page are
    // neither waited for nor drawn.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY_WITH_TIMEOUT(picturesShown(), WAIT_MS);
    const QImage shot = mWindow->grabWindow();
    QVERIFY(!shot.isNull());
    QVERIFY(shot.save(TestPictures::docsImage(name)));
}

// ---- scenarios ----

void TestGalleryScene::tabsAndBackToHome()
{
    QCOMPARE(title(), QString());
    QCOMPARE(buttonIds(), QList<int>({ EDIT }));
    QCOMPARE(grid()->thumbnails().size(), 6);
    // Eight files at six to a page leave two for a second page, so paging down is possible.
    QVERIFY(mScene->findChild<QQuickItem *>(QStringLiteral("btnPageDown"))->property("isEnabled").toBool());
    shoot(QStringLiteral("gallery-page.png"));
    tapTab("btnAlbumTab");
    QCOMPARE(scene()->state(), AL_MAIN);
    QCOMPARE(grid()->albumRows().size(), 2);
    tap(mScene->findChild<QQuickItem *>(QStringLiteral("btnPageDown")));
    // The offset counts albums, not pages: one page of two rows moves it from 0 to 2.
    QCOMPARE(grid()->albumOffset(), 2);
    QCOMPARE(grid()->albumRows().size(), 2);
    shoot(QStringLiteral("gallery-albums.png"));
    tap(mScene->findChild<QQuickItem *>(QStringLiteral("btnPageUp")));
    QCOMPARE(grid()->albumOffset(), 0);
    // Pressing the tab that is already open must leave the state as it is.
    tapTab("btnAlbumTab");
    QCOMPARE(scene()->state(), AL_MAIN);
    tapTab("btnGalleryTab");
    QCOMPARE(scene()->state(), GAL_MAIN);
    // Set up before the press, so that it records the signal the press sends. From the main list
    // Back asks for the home scene exactly once.
    QSignalSpy shown(scene(), &SceneBase::showScene);
    tapBack();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.last().at(0).value<MORV_TYPES::eSCENES>(), MORV_TYPES::eSCENE_HOME);
    QTRY_VERIFY(!mScene->isVisible());
}

void TestGalleryScene::selectAndDelete()
{
    tapButton(GALLERY_TOOLBAR::BTN_EDIT);
    QCOMPARE(scene()->state(), GAL_EDIT);
    QCOMPARE(title(), QStringLiteral("Edit Gallery"));
    // Nothing is selected yet, so there is nothing to delete or move and the toolbar is empty.
    QVERIFY(buttonIds().isEmpty());
    tapTile(2); // DCF_0007.thumb
    QCOMPARE(scene()->state(), GAL_MEDIA_SEL);
    QCOMPARE(title(), QStringLiteral("1 File(s) Selected"));
    QCOMPARE(buttonIds(), QList<int>({ DELETE, NEXT }));
    tapTile(0); // DCF_0005.png
    QCOMPARE(title(), QStringLiteral("2 File(s) Selected"));
    shoot(QStringLiteral("gallery-edit-selection.png"));
    // A second tap takes the tile out of the selection again, which leaves only DCF_0007 for the
    // delete.
    tapTile(0);
    tapButton(GALLERY_TOOLBAR::BTN_DELETE);
    QCOMPARE(popupType(), int(POPUP::DELETE_FILES));
    tapPopup("btnLeft"); // Abort only closes
    QCOMPARE(popupType(), -1);
    // Aborting keeps the selection, so Delete can be pressed again straight away.
    QCOMPARE(scene()->state(), GAL_MEDIA_SEL);
    tapButton(GALLERY_TOOLBAR::BTN_DELETE);
    tapPopup("btnRight");
    QTRY_COMPARE(popupType(), -1);
    QCOMPARE(scene()->state(), GAL_MAIN);
    // The tile is the .thumb picture of a recording; deleting it has to take the .avi of the same
    // name along.
    QVERIFY(!QFile::exists(dcim(QStringLiteral("101MORV/DCF_0007.thumb"))));
    QVERIFY(!QFile::exists(dcim(QStringLiteral("101MORV/DCF_0007.avi"))));
    // The tile that was tapped twice must survive.
    QVERIFY(QFile::exists(dcim(QStringLiteral("100MORV/DCF_0005.png"))));
    QVERIFY(syncs() >= 1);
    // Eight files less one. The .avi has no entry of its own in the list, so it does not change
    // the count.
    QCOMPARE(grid()->fileList().size(), 7);
    QCOMPARE(grid()->thumbnails().first()->multiSelectMode(), SELECTABLE_MEDIA::HIDDEN);
}

void TestGalleryScene::moveToAlbum()
{
    tapButton(GALLERY_TOOLBAR::BTN_EDIT);
    tapTile(2); // DCF_0007.thumb with its recording
    tapTile(1); // DCF_0008.jpg
    tapButton(GALLERY_TOOLBAR::BTN_NEXT);
    // Next turns the grid into the album list, where a tap picks the target instead of opening the
    // album.
    QCOMPARE(scene()->state(), GAL_MOVE);
    QCOMPARE(title(), QStringLiteral("Move to"));
    QCOMPARE(grid()->gridType(), THUMBNAIL_GRID::ALBUMS);
    pageTo(QStringLiteral("thumbs"));
    // thumbs is the second row of the page it is on.
    tapAlbum(1);
    QTRY_COMPARE(scene()->state(), GAL_MAIN);
    QCOMPARE(popupType(), -1);
    // A static flag shared by the scenes; it has to be down again once the move is over.
    QVERIFY(!GalleryScene::isMovingFiles);
    // Two tiles, but three files: the recording travels with its picture. Each must be in the new
    // folder and gone from the old one.
    for (const char *moved : { "DCF_0007.thumb", "DCF_0007.avi", "DCF_0008.jpg" }) {
        QVERIFY2(QFile::exists(dcim(QStringLiteral("thumbs/") + QLatin1String(moved))), moved);
        QVERIFY2(!QFile::exists(dcim(QStringLiteral("101MORV/") + QLatin1String(moved))), moved);
    }
    QVERIFY(syncs() >= 1);
    // The gallery lists the camera folders only, so files moved into an album drop out of it:
    // eight less two.
    QCOMPARE(grid()->fileList().size(), 6);
}

// Checks that a selection dropped with Back does not come back: after it, one newly tapped file
// must be the only one selected and the only one deleted.
void TestGalleryScene::backingOutOfMoveLeavesNothingSelected()
{
    tapButton(GALLERY_TOOLBAR::BTN_EDIT);
    tapTile(1);
    tapTile(3);
    tapButton(GALLERY_TOOLBAR::BTN_NEXT);
    tapBack();
    QCOMPARE(scene()->state(), GAL_MAIN);
    // Leaving the move has to empty the selection itself, not just hide the boxes.
    QVERIFY(grid()->getSelectedThumbnails().isEmpty());
    tapButton(GALLERY_TOOLBAR::BTN_EDIT);
    tapTile(4); // DCF_0004.jpg
    QCOMPARE(title(), QStringLiteral("1 File(s) Selected"));
    tapButton(GALLERY_TOOLBAR::BTN_DELETE);
    tapPopup("btnRight");
    QTRY_COMPARE(scene()->state(), GAL_MAIN);
    QVERIFY(!QFile::exists(dcim(QStringLiteral("100MORV/DCF_0004.jpg"))));
    // Eight less one. Had tiles 1 and 3 stayed selected, they would have gone too and left five.
    QCOMPARE(grid()->fileList().size(), 7);
}

void TestGalleryScene::neverAnEmptyPageWhileFilesExist_data()
{
    QTest::addColumn<bool>("move");
    QTest::addColumn<int>("state");
    QTest::addColumn<QStringList>("shown");
    // The gallery stands at offset 6 when its last two files leave. Six remain, which fill one
    // page, so the grid has to go back to offset 0 or it would show nothing.
    QTest::newRow("files of the last page moved")
            << true << int(GAL_MAIN)
            << QStringList({ "DCF_0005.png", "DCF_0008.jpg", "DCF_0007.thumb", "DCF_0006.jpg", "DCF_0004.jpg",
                             "DCF_0003.thumb" });
    // The album holds two files, so the gallery's offset of 6 must not be carried over into it.
    QTest::newRow("album opened from the second page") << false << int(AL_VIEW)
                                                       << QStringList({ "DCF_0002.jpg", "DCF_0001.jpg" });
}

// From the gallery's last page: its files moved into an album, or an album opened.
void TestGalleryScene::neverAnEmptyPageWhileFilesExist()
{
    QFETCH(bool, move);
    QFETCH(int, state);
    QFETCH(QStringList, shown);
    tap(mScene->findChild<QQuickItem *>(QStringLiteral("btnPageDown")));
    // Starting point of both rows: the second page, with the last two of eight files.
    QCOMPARE(grid()->thumbOffset(), 6);
    QCOMPARE(grid()->thumbnails().size(), 2);
    if (move) {
        tapButton(GALLERY_TOOLBAR::BTN_EDIT);
        tapTile(0);
        tapTile(1);
        tapButton(GALLERY_TOOLBAR::BTN_NEXT);
        QCOMPARE(scene()->state(), GAL_MOVE);
        tapAlbumNamed(QStringLiteral("thumbs"));
    } else {
        tapTab("btnAlbumTab");
        tapAlbumNamed(QStringLiteral("Pipe run #2"));
    }
    // Compared as int, since the data column holds the state as an int.
    QTRY_COMPARE(int(scene()->state()), state);
    QStringList names;
    for (MediaThumbnail *tile : grid()->thumbnails())
        names << QFileInfo(tile->getPath()).fileName();
    QCOMPARE(names, shown);
    // The first page is shown, so there is nothing above it and paging up is off.
    QCOMPARE(grid()->thumbOffset(), 0);
    QVERIFY(!mScene->findChild<QQuickItem *>(QStringLiteral("btnPageUp"))->property("isEnabled").toBool());
    QTRY_VERIFY_WITH_TIMEOUT(picturesShown(), WAIT_MS);
}

void TestGalleryScene::createRenameAndDeleteAlbum()
{
    tapTab("btnAlbumTab");
    tapButton(GALLERY_TOOLBAR::BTN_EDIT);
    QCOMPARE(scene()->state(), AL_EDIT);
    QCOMPARE(title(), QStringLiteral("Edit Album"));
    // A refused name creates nothing.
    tapButton(GALLERY_TOOLBAR::BTN_ADD);
    QCOMPARE(popupType(), int(POPUP::NEW_ALBUM));
    // Joined to the DCIM folder this would name /mnt/sdcard/escape, outside it; the check below
    // looks at that very place.
    typeIntoPopup(QStringLiteral("../escape"));
    tapPopup("btnRight");
    QTRY_COMPARE(scene()->state(), AL_MAIN);
    QVERIFY(!QFileInfo::exists(mSim->path(QStringLiteral("/mnt/sdcard/escape"))));
    QCOMPARE(grid()->albumList().size(), 6);

    tapButton(GALLERY_TOOLBAR::BTN_EDIT);
    tapButton(GALLERY_TOOLBAR::BTN_ADD);
    // The leading dot is dropped: the folder made is "Manhole 4", not a hidden one.
    typeIntoPopup(QStringLiteral(".Manhole 4"));
    tapPopup("btnRight");
    QTRY_COMPARE(scene()->state(), AL_MAIN);
    QVERIFY(QFileInfo(dcim(QStringLiteral("Manhole 4"))).isDir());
    QCOMPARE(grid()->albumList().size(), 7);

    // Rename onto an existing album is refused; both stay as they were.
    tapButton(GALLERY_TOOLBAR::BTN_EDIT);
    tapAlbumNamed(QStringLiteral("Manhole 4"));
    QCOMPARE(scene()->state(), AL_MEDIA_SEL);
    // With exactly one album selected Edit means rename, so the button is offered beside Delete.
    QCOMPARE(buttonIds(), QList<int>({ DELETE, EDIT }));
    // The new album has pushed this one down. It is the first row of the second page on the fresh
    // card, and with "Manhole 4" sorted in before it, the second.
    QCOMPARE(QFileInfo(grid()->albumRows().at(1)->getPath()).fileName(), QStringLiteral("Pipe run #2"));
    tapAlbum(1); // a second album: no rename
    QCOMPARE(title(), QStringLiteral("2 Album(s) Selected"));
    QCOMPARE(buttonIds(), QList<int>({ DELETE }));
    tapAlbum(1);
    QCOMPARE(title(), QStringLiteral("1 Album(s) Selected"));
    QCOMPARE(buttonIds(), QList<int>({ DELETE, EDIT }));
    tapButton(GALLERY_TOOLBAR::BTN_EDIT);
    QCOMPARE(popupType(), int(POPUP::RENAME));
    // The pop-up opens with the present name already filled in.
    QCOMPARE(MorvPopup::pMorvPopupInstance->getTextEntry(), QStringLiteral("Manhole 4"));
    typeIntoPopup(QStringLiteral("Recordings"));
    tapPopup("btnRight");
    QTRY_COMPARE(scene()->state(), AL_MAIN);
    QVERIFY(QFileInfo(dcim(QStringLiteral("Manhole 4"))).isDir());
    // The album whose name was asked for still has its files, so it was neither replaced nor
    // merged.
    QVERIFY(QFile::exists(dcim(QStringLiteral("Recordings/DCF_0002.avi"))));

    // A rename keeps the album in its folder.
    tapButton(GALLERY_TOOLBAR::BTN_EDIT);
    tapAlbumNamed(QStringLiteral("Manhole 4"));
    tapButton(GALLERY_TOOLBAR::BTN_EDIT);
    typeIntoPopup(QStringLiteral("Main sewer"));
    tapPopup("btnRight");
    QTRY_COMPARE(scene()->state(), AL_MAIN);
    QVERIFY(!QFileInfo::exists(dcim(QStringLiteral("Manhole 4"))));
    QVERIFY(QFileInfo(dcim(QStringLiteral("Main sewer"))).isDir());

    tapButton(GALLERY_TOOLBAR::BTN_EDIT);
    tapAlbumNamed(QStringLiteral("Main sewer"));
    tapButton(GALLERY_TOOLBAR::BTN_DELETE);
    QCOMPARE(popupType(), int(POPUP::DELETE_ALBUM));
    tapPopup("btnRight");
    QTRY_COMPARE(scene()->state(), AL_MAIN);
    QVERIFY(!QFileInfo::exists(dcim(QStringLiteral("Main sewer"))));
    QCOMPARE(grid()->albumList().size(), 6);
    // Three changes reached the card: the album made, the one successful rename and the delete.
    QVERIFY(syncs() >= 3);
}

// Unlike the abort of a file delete, which stays in the selection, this one leads back to the
// album list and drops the selection.
void TestGalleryScene::abortInAlbumSelection()
{
    tapTab("btnAlbumTab");
    tapButton(GALLERY_TOOLBAR::BTN_EDIT);
    tapAlbum(0);
    tapButton(GALLERY_TOOLBAR::BTN_DELETE);
    tapPopup("btnLeft");
    QTRY_COMPARE(scene()->state(), AL_MAIN);
    QCOMPARE(popupType(), -1);
    QVERIFY(grid()->getLastSelectedAlbumPath().isEmpty());
    QVERIFY(QFileInfo::exists(dcim(QStringLiteral("100MORV/DCF_0001.jpg"))));
    QCOMPARE(grid()->albumRows().first()->multiSelectMode(), SELECTABLE_MEDIA::HIDDEN);
}

// Opens an album's information and closes it in two ways: by a press on the mask that covers the
// page, and by pressing the Info button again.
void TestGalleryScene::albumViewInformationAndMask()
{
    showAlbum(QStringLiteral("Pipe run #2"));
    QCOMPARE(title(), QStringLiteral("Pipe run #2"));
    QCOMPARE(buttonIds(), QList<int>({ INFO, EDIT }));
    QCOMPARE(grid()->thumbnails().size(), 2);
    tapButton(GALLERY_TOOLBAR::BTN_INFO);
    MediaPopoutContainer *popout = scene()->popout();
    QCOMPARE(popout->getRowCount(), 4);
    // The id the mask sends when pressed; the same 518 is passed to onButtonClick() further down.
    QCOMPARE(mScene->property("maskButtonID").toInt(), 518);
    auto *mask = mScene->findChild<QQuickItem *>(QStringLiteral("exitButton"));
    QTRY_VERIFY(mask->isVisible());
    // The button is white while the information is open and fully transparent once it is closed.
    QCOMPARE(scene()->toolbar()->getButton(GALLERY_TOOLBAR::BTN_INFO)->getProperty("bgColor").value<QColor>(),
             QColor(Qt::white));
    shoot(QStringLiteral("gallery-album-information.png"));
    tap(mask, QPointF(100, 100));
    QCOMPARE(popout->getRowCount(), 0);
    QTRY_VERIFY(!mask->isVisible());
    QCOMPARE(scene()->toolbar()->getButton(GALLERY_TOOLBAR::BTN_INFO)->getProperty("bgColor").value<QColor>().alpha(), 0);
    scene()->onButtonClick(517);
    // Ids that arrive with no pop-out open have to leave it closed.
    scene()->onButtonClick(518); // no pop-out: nothing
    QCOMPARE(popout->getRowCount(), 0);
    tapButton(GALLERY_TOOLBAR::BTN_INFO);
    tapButton(GALLERY_TOOLBAR::BTN_INFO); // the Info button stays above the mask
    QCOMPARE(popout->getRowCount(), 0);
    tapBack();
    QCOMPARE(scene()->state(), AL_MAIN);
}

void TestGalleryScene::albumCountsWhatItsPageShows_data()
{
    QTest::addColumn<QString>("album");
    QTest::addColumn<QString>("details");
    QTest::addColumn<QStringList>("shown");
    // The PNG is a photo of the page, the row and the information alike.
    QTest::newRow("camera folder with a PNG")
            << "100MORV" << "4 photo(s), 1 video(s)"
            << QStringList({ "DCF_0005.png", "DCF_0004.jpg", "DCF_0003.thumb", "DCF_0002.jpg", "DCF_0001.jpg" });
    // Its recording has no picture: nothing to show, nothing counted.
    QTest::newRow("recording without its picture") << "Videos only" << "0 photo(s), 0 video(s)" << QStringList();
}

// The row pressed in the album list, the album's page and its information.
void TestGalleryScene::albumCountsWhatItsPageShows()
{
    QFETCH(QString, album);
    QFETCH(QString, details);
    QFETCH(QStringList, shown);
    tapTab("btnAlbumTab");
    pageTo(album);
    // Stays empty if the album is not among the rows, and the compare below then fails.
    QString rowDetails;
    for (AlbumRow *row : grid()->albumRows()) {
        if (QFileInfo(row->getPath()).fileName() == album)
            rowDetails = row->getProperty("details").toString();
    }
    QCOMPARE(rowDetails, details);
    tapAlbumNamed(album);
    QTRY_COMPARE(scene()->state(), AL_VIEW);
    QStringList names;
    for (MediaThumbnail *tile : grid()->thumbnails())
        names << QFileInfo(tile->getPath()).fileName();
    QCOMPARE(names, shown);
    tapButton(GALLERY_TOOLBAR::BTN_INFO);
    QCOMPARE(scene()->popout()->getRowCount(), 4);
    // The second row of the information holds the same text as the row in the album list.
    QCOMPARE(scene()->popout()->getRow(1)->value(), details);
    // Closes the information first, so that Back is pressed on the plain album page.
    tapButton(GALLERY_TOOLBAR::BTN_INFO);
    tapBack();
    QCOMPARE(scene()->state(), AL_MAIN);
}

// The viewer is handed the tapped tile; coming back shows the album again.
void TestGalleryScene::tileTapHandsTheTileToTheViewer()
{
    showAlbum(QStringLiteral("Recordings"));
    QSignalSpy shown(scene(), &SceneBase::showScene);
    tapTile(0);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.last().at(0).value<MORV_TYPES::eSCENES>(), MORV_TYPES::eSCENE_MEDIA_VIEWER);
    // The tile travels through the signal as void *, so the type named here has to be the one the
    // scene put in.
    auto *tile = static_cast<MediaThumbnail *>(shown.last().at(1).value<void *>());
    QCOMPARE(tile->getPath(), dcim(QStringLiteral("Recordings/DCF_0002.thumb")));
    // The tile of a .thumb is a video, although its own file is a picture.
    QCOMPARE(tile->getType(), MEDIA_THUMB::VIDEO);
    QTRY_VERIFY(!mScene->isVisible());
    // No tile is handed in on the way back; the scene has to remember the open album by itself.
    mMain->showScene(MORV_TYPES::eSCENE_GALLERY, nullptr);
    QCOMPARE(scene()->state(), AL_VIEW);
    QCOMPARE(title(), QStringLiteral("Recordings"));
}

void TestGalleryScene::controllerDeleteRemovesFileAndTile()
{
    // Makes sure the file deleted next is on the page shown, so that its tile has to go as well.
    QCOMPARE(grid()->thumbnails().at(1)->getPath(), dcim(QStringLiteral("101MORV/DCF_0008.jpg")));
    QVERIFY(mController->emitSignal(QStringLiteral("deleteFile"), { 1, QStringLiteral("101MORV/DCF_0008.jpg") }));
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(dcim(QStringLiteral("101MORV/DCF_0008.jpg"))), WAIT_MS);
    // The file disappears before the list is read again, so the list gets a wait of its own.
    QTRY_COMPARE_WITH_TIMEOUT(grid()->fileList().size(), 7, WAIT_MS);
    // The tiles behind the gap move up: DCF_0007 was in slot 2 and is now in slot 1.
    QCOMPARE(grid()->thumbnails().at(1)->getPath(), dcim(QStringLiteral("101MORV/DCF_0007.thumb")));
    QTRY_VERIFY(syncs() >= 1);
    // Outside the card, and an album's file: both stay.
    const QString outside = mSim->path(QStringLiteral("/mnt/x"));
    QVERIFY(QFile(outside).open(QIODevice::WriteOnly));
    // Two levels up from /mnt/sdcard/DCIM is /mnt, so this path leads to the file just made there.
    QVERIFY(mController->emitSignal(QStringLiteral("deleteFile"), { 1, QStringLiteral("../../x") }));
    // Recordings is an album and not a camera folder.
    QVERIFY(mController->emitSignal(QStringLiteral("deleteFile"), { 1, QStringLiteral("Recordings/DCF_0001.thumb") }));
    // Signals come in order: once this one is done, the two before it were handled.
    QVERIFY(mController->emitSignal(QStringLiteral("deleteFile"), { 1, QStringLiteral("100MORV/DCF_0001.jpg") }));
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(dcim(QStringLiteral("100MORV/DCF_0001.jpg"))), WAIT_MS);
    // Seven less one: of the last three requests only the camera folder's file was deleted.
    QTRY_COMPARE_WITH_TIMEOUT(grid()->fileList().size(), 6, WAIT_MS);
    QVERIFY(QFile::exists(outside));
    QVERIFY(QFile::exists(dcim(QStringLiteral("Recordings/DCF_0001.thumb"))));
}

void TestGalleryScene::controllerDeleteDuringMultiSelect_data()
{
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("titleAfter");
    QTest::addColumn<int>("selectedAfter");
    QTest::newRow("one of the two selected") << "101MORV/DCF_0008.jpg" << int(GAL_MEDIA_SEL) << "1 File(s) Selected" << 1;
    // DCF_0001 is on the second page and not selected, so the count in the title stays at two.
    QTest::newRow("one not selected") << "100MORV/DCF_0001.jpg" << int(GAL_MEDIA_SEL) << "2 File(s) Selected" << 2;
}

// The page is built again with its selection boxes; the title counts what
// is still selected, and a delete then takes only that.
void TestGalleryScene::controllerDeleteDuringMultiSelect()
{
    QFETCH(QString, deleted);
    QFETCH(int, state);
    QFETCH(QString, titleAfter);
    QFETCH(int, selectedAfter);
    tapButton(GALLERY_TOOLBAR::BTN_EDIT);
    tapTile(2); // DCF_0007.thumb
    tapTile(1); // DCF_0008.jpg
    QCOMPARE(title(), QStringLiteral("2 File(s) Selected"));
    QVERIFY(mController->emitSignal(QStringLiteral("deleteFile"), { 1, deleted }));
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(dcim(deleted)), WAIT_MS);
    // Both rows delete one of the eight files.
    QTRY_COMPARE_WITH_TIMEOUT(grid()->fileList().size(), 7, WAIT_MS);
    QCOMPARE(int(scene()->state()), state);
    QTRY_COMPARE(title(), titleAfter);
    QCOMPARE(grid()->getNumSelectedThumbs(), selectedAfter);
    // A page built again without its boxes would no longer let the user change the selection.
    for (MediaThumbnail *tile : grid()->thumbnails())
        QVERIFY(tile->multiSelectMode() != SELECTABLE_MEDIA::HIDDEN);
    // The boxes drawn have to agree with the count the grid keeps.
    int ticked = 0;
    for (MediaThumbnail *tile : grid()->thumbnails())
        ticked += tile->isSelected() ? 1 : 0;
    QCOMPARE(ticked, selectedAfter);

    tapButton(GALLERY_TOOLBAR::BTN_DELETE);
    QCOMPARE(popupType(), int(POPUP::DELETE_FILES));
    tapPopup("btnRight");
    QTRY_COMPARE(popupType(), -1);
    QCOMPARE(scene()->state(), GAL_MAIN);
    // DCF_0007 is still selected in both rows, so this delete takes it and its recording each
    // time.
    QVERIFY(!QFile::exists(dcim(QStringLiteral("101MORV/DCF_0007.thumb"))));
    QVERIFY(!QFile::exists(dcim(QStringLiteral("101MORV/DCF_0007.avi"))));
    // Six files are left if one was still selected, five if both were.
    QCOMPARE(grid()->fileList().size(), 7 - selectedAfter);
}

// The only file selected is gone: nothing is selected, the scene is back in
// its edit mode, and a tap selects anew.
void TestGalleryScene::controllerDeleteOfTheOnlySelectedFile()
{
    tapButton(GALLERY_TOOLBAR::BTN_EDIT);
    tapTile(1); // DCF_0008.jpg
    QCOMPARE(scene()->state(), GAL_MEDIA_SEL);
    QVERIFY(mController->emitSignal(QStringLiteral("deleteFile"), { 1, QStringLiteral("101MORV/DCF_0008.jpg") }));
    QTRY_COMPARE_WITH_TIMEOUT(scene()->state(), GAL_EDIT, WAIT_MS);
    QCOMPARE(title(), QStringLiteral("Edit Gallery"));
    QCOMPARE(grid()->getNumSelectedThumbs(), 0);
    QVERIFY(buttonIds().isEmpty());
    // UNSELECTED shows an empty box, HIDDEN shows none; edit mode needs the first.
    for (MediaThumbnail *tile : grid()->thumbnails())
        QCOMPARE(tile->multiSelectMode(), SELECTABLE_MEDIA::UNSELECTED);
    tapTile(0);
    QCOMPARE(scene()->state(), GAL_MEDIA_SEL);
    QCOMPARE(title(), QStringLiteral("1 File(s) Selected"));
}

// The album list in selection mode stays what it is: no photo tiles beside
// the rows, the selection boxes kept, the folder's figures brought up to date.
void TestGalleryScene::controllerDeleteWhileTheAlbumListShows()
{
    tapTab("btnAlbumTab");
    tapButton(GALLERY_TOOLBAR::BTN_EDIT);
    QCOMPARE(grid()->albumRows().size(), 2);
    QCOMPARE(QFileInfo(grid()->albumRows().at(1)->getPath()).fileName(), QStringLiteral("101MORV"));
    // Kept to compare with later: a photo less must change the text of this row.
    const QString details = grid()->albumRows().at(1)->getProperty("details").toString();
    QVERIFY(mController->emitSignal(QStringLiteral("deleteFile"), { 1, QStringLiteral("101MORV/DCF_0008.jpg") }));
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(dcim(QStringLiteral("101MORV/DCF_0008.jpg"))), WAIT_MS);
    // The row is fetched anew at each try, since the list may be built again when the signal is
    // handled.
    QTRY_VERIFY_WITH_TIMEOUT(grid()->albumRows().at(1)->getProperty("details").toString() != details, WAIT_MS);
    QCOMPARE(scene()->state(), AL_EDIT);
    QVERIFY(grid()->thumbnails().isEmpty());
    QCOMPARE(grid()->albumRows().size(), 2);
    for (AlbumRow *row : grid()->albumRows())
        QVERIFY(row->multiSelectMode() != SELECTABLE_MEDIA::HIDDEN);
    QSignalSpy shown(scene(), &SceneBase::showScene);
    // In edit mode a tap selects the row; it must neither open the album nor ask for another
    // scene.
    tapAlbum(0);
    QCOMPARE(grid()->getNumSelectedAlbums(), 1);
    QCOMPARE(shown.size(), 0);
}

// A press on a row right behind the page-down press, both taken in one pass
// before a frame is drawn: the row drawn there on the new page opens.
void TestGalleryScene::pressRightBehindPageTurnOpensTheRowShown()
{
    tapTab("btnAlbumTab");
    QCOMPARE(grid()->albumOffset(), 0);
    // Lets the first page settle, so that the two clicks are the only thing going on.
    QTRY_VERIFY_WITH_TIMEOUT(picturesShown(), WAIT_MS);
    QQuickItem *pageDown = mScene->findChild<QQuickItem *>(QStringLiteral("btnPageDown"));
    QQuickItem *gridItem = item(grid()->qmlObject());
    postClick(pageDown->mapToScene(QPointF(pageDown->width() / 2, pageDown->height() / 2)));
    // Half a cell down is the middle of the first row, at the place it has on both pages.
    postClick(gridItem->mapToScene(QPointF(gridItem->width() / 2, gridItem->property("thumbHt").toReal() / 2)));
    // Delivers both clicks here, in the order posted and with no frame between them.
    QCoreApplication::sendPostedEvents(mWindow);
    QTRY_COMPARE_WITH_TIMEOUT(scene()->state(), AL_VIEW, WAIT_MS);
    // The first album of the second page. A press that still reached the old page would open the
    // album that stood in that place before.
    QCOMPARE(title(), QStringLiteral("Pipe run #2"));
}

VALD_PRIVATE_X_TEST_MAIN(TestGalleryScene)
#include "tst_galleryscene.moc"
