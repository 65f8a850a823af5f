/*
 * Drives the media viewer inside the running main window with mouse clicks, document signals and
 * controller signals, then checks the viewer's state, the document's properties and the files on a
 * simulated card. One GalleryShell serves all cases, while init reinstalls the card and returns to
 * the live view, because cases add, edit and delete files. A case usually enters through open() or
 * a gallery tile, acts through the tap helpers, which wait until their target can be hit, and
 * reads the outcome through viewer(), gallery() and dcim(). Player status, saves and slides arrive
 * asynchronously, so they are awaited with signal spies or QTRY macros before being judged.
 */
#include "DocsImage.h"
#include "DamageCatalog.h"
#include "FakeDBusService.h"
#include "GalleryCard.h"
#include "GalleryShell.h"
#include "GalleryScene.h"
#include "GalleryToolbar.h"
#include "GalleryToolbarButton.h"
#include "HMIMain.h"
#include "LockHolder.h"
#include "MediaPopoutContainer.h"
#include "MediaThumbnail.h"
#include "MediaToolbar.h"
#include "MediaViewerScene.h"
#include "MenuRowSlider.h"
#include "MenuSettingColumn.h"
#include "MorvPopup.h"
#include "MorvTranslator.h"
#include "TestBus.h"
#include "TestSim.h"
#include "ThumbnailGrid.h"
#include "ToolbarButton.h"
#include "VideoItem.h"

#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

using namespace MEDIA_VIEWER;

namespace {

QString docsImage(const char *name)
{
    return TestPictures::docsImage(QLatin1String(name));
}

// Creates an empty file. WriteOnly also truncates, so an existing file would lose its content.
bool touch(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

}

// The media viewer through the real main window and shell, in a real window,
// over the fixture card, against a fake controller on a private bus.
class TestMediaViewer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void editedNames_data();
    void editedNames();
    void everyEditedNameTakenWritesNothing();
    void videoTileOpensPlaying();
    void swipeAtBothEndsStays();
    void elapsedTimeNeverPassesTheTotal();
    void mixedFolderRunsNewestFirst();
    void volumeLevelPersists();
    void screenshotOnlyWhilePaused();
    void screenshotWithoutAFileNameSaysSo();
    void discardQuestionOnlyAfterDrawing();
    void saveAnnotatedPhoto();
    void damageCatalogPickAndEdit();
    void controllerDeleteWhileShown();
    void shutdownSavesOpenAnnotation();
    void swipeWhereNothingIsListedKeepsThePhoto();
    void mediaThatCannotBeOpenedSaysSo_data();
    void mediaThatCannotBeOpenedSaysSo();
    void editPhotoThatCannotBeOpened();
    void leavingClosesPopupAndPopouts_data();
    void leavingClosesPopupAndPopouts();
    void deleteAnswersOnlyForItsFile();

private:
    MediaViewerScene *viewer() const { return mMain->mpMediaViewerScene; }
    GalleryScene *gallery() const { return mMain->mpGalleryScene; }
    QQuickItem *item(QObject *o) const { return qobject_cast<QQuickItem *>(o); }
    // Looks an item up by objectName below the viewer's document and gives null when there is
    // none.
    QQuickItem *child(const char *name) const { return mScene->findChild<QQuickItem *>(QLatin1String(name)); }
    // Absolute path of a file named relative to the card's picture folder, such as
    // "Recordings/DCF_0001.thumb".
    QString dcim(const QString &relative) const { return GalleryCard::dcimOf(*mSim) + QLatin1Char('/') + relative; }
    // Opens the viewer as the gallery does, with a tile that is gone afterwards.
    void open(const QString &relative);
    // The point is in the target's own coordinates; a negative x, as in the default, stands for
    // its centre.
    void tap(QQuickItem *target, QPointF at = QPointF(-1, -1));
    void tapBottom(int id);
    void waitForBottomToolbar(bool shown);
    void tapTop(GALLERY_TOOLBAR::eACTION_BUTTONS id);
    void tapPopup(const char *button);
    void drawOnCanvas(int tool, QPointF from, QPointF to);
    // Calls the document directly instead of moving a finger. Next leads to the older medium,
    // previous to the newer one.
    void swipe(bool next) { QMetaObject::invokeMethod(mScene, next ? "nextMedia" : "previousMedia"); }
    bool bottomEnabled(int id) const;
    QString title() const { return viewer()->topToolbar()->getProperty("title").toString(); }
    // For a recording this is the name of its ".thumb" file, since the viewer keeps the
    // thumbnail's path; the title shows the ".avi" name instead.
    QString shownFile() const { return QFileInfo(viewer()->mediaPath()).fileName(); }
    // The type of the open popup, or -1 when none is open.
    int popupType() const { return MorvPopup::pMorvPopupInstance ? MorvPopup::pMorvPopupInstance->popupType() : -1; }
    // Counts the sync calls since init cleared the record, so a case sees only those it caused.
    int syncs() const { return mSim->callsOf(QStringLiteral("sync")).size(); }
    void shoot(const char *name);
    // A recording as the unit writes it (Matroska named ".avi" with its ".thumb"), long
    // enough to be seen playing.
    void makeRecording(const QString &relative, int seconds);
    // Until the document reports the player in that state.
    void waitForStatus(QSignalSpy &statuses, int status);
    // The step of a volume slider its knob is drawn on (0 when it lies on none).
    int knobStep(MenuRowSlider *slider) const;
    // Clicks the bar at the place where the knob of that step, counted from 1, belongs.
    void pressSliderStep(MenuRowSlider *slider, int step);

    TestBus mBus;
    QScopedPointer<GalleryShell> mShell;
    // This pointer and those below lead into mShell and are not valid once cleanupTestCase has
    // reset it.
    TestSim *mSim = nullptr;
    FakeDBusService *mController = nullptr;
    QQuickWindow *mWindow = nullptr;
    QQuickItem *mScene = nullptr;
    HMIMain *mMain = nullptr;
    // A member, so that it outlives the case that hands its address to the gallery's grid.
    QFileInfo mAlbum;
};

void TestMediaViewer::initTestCase()
{
    // The bus comes first: the shell brings up the fake controller, which talks over it.
    QVERIFY(mBus.start());
    mShell.reset(new GalleryShell);
    QVERIFY(mShell->start());
    mSim = &mShell->sim;
    mController = &mShell->controller;
    mWindow = mShell->window;
    mMain = mShell->main;
    QVERIFY(viewer());
    QVERIFY(mMain->mDamageCatalog);
    mScene = item(viewer()->qmlObject());
    QVERIFY(mScene);
    // Grabs take long on a test machine run flat out.
    QVERIFY(mScene->setProperty("grabBoundMs", 30000));
    QVERIFY(QTest::qWaitForWindowExposed(mWindow));
}

// Every case starts on a fresh card with the live view shown.
void TestMediaViewer::init()
{
    // A case that failed half way may have left its question open, and it would lie over the next
    // case.
    MorvPopup::closePopup();
    mMain->showScene(MORV_TYPES::eSCENE_HOME, nullptr);
    for (const char *bar : { "topToolbar", "bottomToolbar" })
        child(bar)->setProperty("isShowing", true);
    QVERIFY(GalleryCard::install(*mSim));
    // Cleared last, so that nothing done while resetting counts in syncs().
    mSim->clearCalls();
}

void TestMediaViewer::cleanupTestCase()
{
    // Takes the shell down while the application and the private bus still exist, not in the
    // destructor of the test object.
    mShell.reset();
}

void TestMediaViewer::open(const QString &relative)
{
    // From another scene, as the gallery opens it.
    mMain->showScene(MORV_TYPES::eSCENE_HOME, nullptr);
    QScopedPointer<MediaThumbnail> tile(new MediaThumbnail(static_cast<QObject *>(nullptr)));
    // The gallery represents a recording by its thumbnail file, so the suffix alone decides which
    // kind of tile is built.
    const bool video = relative.endsWith(QLatin1String(".thumb"));
    tile->setData(0, video ? MEDIA_THUMB::VIDEO : MEDIA_THUMB::IMAGE, dcim(relative), QString());
    mMain->showScene(MORV_TYPES::eSCENE_MEDIA_VIEWER, tile.data());
    tile.reset();
    QTRY_VERIFY(mScene->isVisible());
    QCOMPARE(viewer()->mediaPath(), dcim(relative));
}

void TestMediaViewer::tap(QQuickItem *target, QPointF at)
{
    QVERIFY(target);
    // An item not laid out yet has no width, and its centre would fall on its corner.
    QTRY_VERIFY(target->isVisible() && target->width() > 0);
    if (at.x() < 0)
        at = QPointF(target->width() / 2, target->height() / 2);
    QTest::mouseClick(mWindow, Qt::LeftButton, Qt::NoModifier, target->mapToScene(at).toPoint());
}

void TestMediaViewer::tapBottom(int id)
{
    MediaToolbar *bar = viewer()->bottomToolbar();
    ToolbarButton *button = bar->getButton(id);
    QVERIFY2(button, qPrintable(QString::number(id)));
    QQuickItem *target = item(button->qmlObject());
    QVERIFY(target);
    // Once the toolbar stands, the row has dropped the buttons of the last
    // set and has laid out the new one, as the user sees it drawn. A new
    // button stands at x 0 until the row's next layout, and the later ones
    // lie on top: a press before it reaches the last button of the set.
    waitForBottomToolbar(true);
    // Buttons of the last set are removed by deferred deletion and stay children of the row until
    // these events are delivered, so the count below could not match before.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QVector<ToolbarButton *> buttons = bar->buttons();
    QQuickItem *row = target->parentItem();
    QVERIFY(row);
    QTRY_COMPARE(row->childItems().size(), buttons.size());
    const auto laidOut = [this, &buttons] {
        for (int i = 0; i < buttons.size(); ++i) {
            QQuickItem *b = item(buttons.at(i)->qmlObject());
            // Buttons have one width and stand without gaps: with a width of 100 the third must be
            // at x 200. One button still at 0 makes the wait go on.
            if (!b || b->x() != i * b->width())
                return false;
        }
        return true;
    };
    QTRY_VERIFY(laidOut());
    tap(target);
}

void TestMediaViewer::waitForBottomToolbar(bool shown)
{
    auto *bar = item(viewer()->bottomToolbar()->qmlObject());
    QVERIFY(bar);
    QTRY_COMPARE(bar->property("isShowing").toBool(), shown);
    // The property flips when the slide begins, so the position is awaited as well. A bar of
    // height 100 in a scene of height 700 rests at y 600 when shown and at 700, just below the
    // edge, when hidden.
    QTRY_COMPARE(bar->y(), mScene->height() - (shown ? bar->height() : 0));
}

void TestMediaViewer::tapTop(GALLERY_TOOLBAR::eACTION_BUTTONS id)
{
    GalleryToolbarButton *button = viewer()->topToolbar()->getButton(id);
    QVERIFY2(button, qPrintable(QString::number(id)));
    tap(item(button->qmlObject()));
}

void TestMediaViewer::tapPopup(const char *button)
{
    QVERIFY(MorvPopup::pMorvPopupInstance);
    // Searched below the popup's own object, since child() looks only inside the viewer's
    // document.
    tap(MorvPopup::pMorvPopupInstance->qmlObject()->findChild<QQuickItem *>(QLatin1String(button)));
}

bool TestMediaViewer::bottomEnabled(int id) const
{
    ToolbarButton *button = viewer()->bottomToolbar()->getButton(id);
    // False for a disabled button and also when the current set has no such button.
    return button && button->getProperty("isEnabled").toBool();
}

// A tool from the bottom toolbar, then one stroke on the canvas (photo
// coordinates at 1920 x 1080). The tool slides the toolbars out; the stroke's
// end brings them back.
void TestMediaViewer::drawOnCanvas(int tool, QPointF from, QPointF to)
{
    // BTN_TEXT is not tapped, because that would open the damage list again. For a text the caller
    // has already picked an entry, and the canvas is waiting for the stroke.
    if (tool != BTN_TEXT)
        tapBottom(tool);
    waitForBottomToolbar(false);
    QQuickItem *canvas = child("canvas");
    QVERIFY(canvas);
    QTRY_VERIFY(canvas->isVisible());
    const QPoint a = canvas->mapToScene(from).toPoint();
    const QPoint b = canvas->mapToScene(to).toPoint();
    QTest::mousePress(mWindow, Qt::LeftButton, Qt::NoModifier, a);
    // Five moves, 20 ms apart, so that the canvas sees a drag and not a jump: a stroke 600 pixels
    // wide advances by 120 each time, and the fifth move lands on b.
    for (int step = 1; step <= 5; ++step)
        QTest::mouseMove(mWindow, a + (b - a) * step / 5, 20);
    QTest::mouseRelease(mWindow, Qt::LeftButton, Qt::NoModifier, b, 20);
    waitForBottomToolbar(true);
}

void TestMediaViewer::makeRecording(const QString &relative, int seconds)
{
    const QString avi = dcim(relative + QStringLiteral(".avi"));
    QVERIFY(QDir().mkpath(QFileInfo(avi).path()));
    // The picture runs at 15 frames a second, so 20 seconds take 300 buffers.
    const QString frames = QString::number(15 * seconds);
    // An audio test buffer holds 1024 samples by default; at 44100 samples a second 43 of them
    // last about one second, which keeps sound and picture equally long.
    const QString sound = QString::number(43 * seconds);
    // The path is put in before the text is split at spaces, so the relative name must not contain
    // any. No shell is involved: each piece becomes one argument.
    const QStringList pipeline = QStringLiteral(
            "-q matroskamux name=mux ! filesink location=%1 "
            "videotestsrc num-buffers=%2 pattern=ball ! video/x-raw,width=640,height=360,framerate=15/1 "
            "! jpegenc ! queue ! mux. audiotestsrc num-buffers=%3 ! audioconvert ! vorbisenc ! queue ! mux.")
                                         .arg(avi, frames, sound).split(QLatin1Char(' '));
    QCOMPARE(QProcess::execute(QStringLiteral("gst-launch-1.0"), pipeline), 0);
    // The gallery and the viewer find a recording through its thumbnail, so a copy of a fixture
    // thumbnail is placed beside the new file.
    QVERIFY(QFile::copy(dcim(QStringLiteral("Recordings/DCF_0001.thumb")), dcim(relative + QStringLiteral(".thumb"))));
}

void TestMediaViewer::waitForStatus(QSignalSpy &statuses, int status)
{
    // Looks at the latest status alone. A caller waiting for a status the spy may already hold
    // must clear the spy first, or this returns at once.
    QTRY_VERIFY_WITH_TIMEOUT(!statuses.isEmpty() && statuses.last().at(0).toInt() == status, 10000);
    // The scene has to agree with what its document reported.
    QCOMPARE(viewer()->videoStatus(), status);
}

int TestMediaViewer::knobStep(MenuRowSlider *slider) const
{
    auto *bar = slider->qmlObject()->findChild<QQuickItem *>(QStringLiteral("smoothSlider"));
    auto *knob = slider->qmlObject()->findChild<QQuickItem *>(QStringLiteral("sliderHandle"));
    if (!bar || !knob)
        return 0;
    const int steps = bar->property("numPositions").toInt();
    const qreal centre = knob->x() + knob->width() / 2;
    for (int step = 1; step <= steps; ++step) {
        // Step k belongs at (k - 1) * width / (steps - 1): five steps on a bar 400 wide lie at 0,
        // 100, 200, 300 and 400. The knob's centre may be off by less than one pixel.
        if (qAbs(centre - (step - 1) * bar->width() / (steps - 1)) < 1)
            return step;
    }
    return 0;
}

void TestMediaViewer::pressSliderStep(MenuRowSlider *slider, int step)
{
    auto *bar = slider->qmlObject()->findChild<QQuickItem *>(QStringLiteral("smoothSlider"));
    QVERIFY(bar);
    QTRY_VERIFY(bar->isVisible() && bar->width() > 0);
    const int steps = bar->property("numPositions").toInt();
    // The same spacing as in knobStep, so step 4 of 5 on a bar 400 wide is pressed at x 300.
    const QPointF at((step - 1) * bar->width() / (steps - 1), bar->height() / 2);
    QTest::mouseClick(mWindow, Qt::LeftButton, Qt::NoModifier, bar->mapToScene(at).toPoint());
}

void TestMediaViewer::shoot(const char *name)
{
    // Buttons that wait for deletion would otherwise still be in the picture.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(400); // pictures load and toolbars slide asynchronously
    const QImage shot = mWindow->grabWindow();
    QVERIFY(!shot.isNull());
    // Something is drawn: more than a handful of colours.
    QSet<QRgb> colours;
    // Every seventh pixel in both directions is enough to tell a drawn window from a blank one,
    // which would give a single colour.
    for (int y = 0; y < shot.height(); y += 7)
        for (int x = 0; x < shot.width(); x += 7)
            colours.insert(shot.pixel(x, y));
    QVERIFY2(colours.size() > 8, name);
    QVERIFY(shot.save(docsImage(name)));
}

// ---- cases ----

void TestMediaViewer::editedNames_data()
{
    // Each row names a photo, the files that must be there beforehand, and the copy's name, all
    // relative to the picture folder. The rule they check: the lowest free number is put between
    // base name and suffix.
    QTest::addColumn<QString>("photo");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first copy") << "101MORV/DCF_0008.jpg" << QStringList() << "101MORV/DCF_0008_1.jpg";
    QTest::newRow("next free number") << "101MORV/DCF_0008.jpg" << QStringList { "101MORV/DCF_0008_1.jpg" }
                                      << "101MORV/DCF_0008_2.jpg";
    QTest::newRow("gap is used") << "101MORV/DCF_0008.jpg"
                                 << QStringList { "101MORV/DCF_0008_1.jpg", "101MORV/DCF_0008_3.jpg" }
                                 << "101MORV/DCF_0008_2.jpg";
    QTest::newRow("copy of a copy") << "101MORV/DCF_0008_1.jpg" << QStringList { "101MORV/DCF_0008_1.jpg" }
                                    << "101MORV/DCF_0008_1_1.jpg";
    // The name and suffix appear in the folder's name as well.
    QTest::newRow("folder named like the photo") << "DCF_0001.jpg.jpg run/DCF_0001.jpg"
                                                 << QStringList { "DCF_0001.jpg.jpg run/DCF_0001.jpg" }
                                                 << "DCF_0001.jpg.jpg run/DCF_0001_1.jpg";
    QTest::newRow("two dots") << "thumbs/pipe.v2.jpg" << QStringList { "thumbs/pipe.v2.jpg" }
                              << "thumbs/pipe.v2_1.jpg";
}

void TestMediaViewer::editedNames()
{
    QFETCH(QString, photo);
    QFETCH(QStringList, existing);
    QFETCH(QString, expected);
    for (const QString &file : existing) {
        QDir().mkpath(QFileInfo(dcim(file)).path());
        // A file the fixture already has is left alone; touching it would empty it.
        QVERIFY(QFile::exists(dcim(file)) || touch(dcim(file)));
    }
    QCOMPARE(MediaViewerScene::getImageEditFile(dcim(photo)), dcim(expected));
}

void TestMediaViewer::everyEditedNameTakenWritesNothing()
{
    // Numbers 1 to 999 are all the names tried for a copy. With every one taken the result is an
    // empty path.
    for (int n = 1; n <= 999; ++n)
        QVERIFY(touch(dcim(QStringLiteral("101MORV/DCF_0008_%1.jpg").arg(n))));
    QCOMPARE(MediaViewerScene::getImageEditFile(dcim(QStringLiteral("101MORV/DCF_0008.jpg"))), QString());
    // The count is compared only with a second one taken the same way, so it does not matter which
    // entries it includes.
    const int files = QDir(dcim(QStringLiteral("101MORV"))).count();
    open(QStringLiteral("101MORV/DCF_0008.jpg"));
    tapTop(GALLERY_TOOLBAR::BTN_EDIT);
    QCOMPARE(viewer()->state(), IMG_EDIT);
    QSignalSpy saved(viewer(), &MediaViewerScene::annotationSaved);
    // With no name to write to, the failure is reported during the call itself, which is why the
    // spy is read without waiting.
    viewer()->onButtonClick(SAVE);
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.first().at(1).toBool(), false);
    // The editor stays open after a failed save, so the annotation is not dropped.
    QCOMPARE(viewer()->state(), IMG_EDIT);
    QCOMPARE(popupType(), -1);
    // Leaves time for a grab that was started all the same to write its file.
    QTest::qWait(300);
    QCOMPARE(QDir(dcim(QStringLiteral("101MORV"))).count(), files);
    // The file made by touch is still empty, so the save did not fall back to overwriting a copy.
    QCOMPARE(QFileInfo(dcim(QStringLiteral("101MORV/DCF_0008_1.jpg"))).size(), 0);
}

// The newest recording of an album opens playing, and the skip button leads to
// the oldest, where it is off.
void TestMediaViewer::videoTileOpensPlaying()
{
    mMain->showScene(MORV_TYPES::eSCENE_GALLERY, nullptr);
    mAlbum = QFileInfo(dcim(QStringLiteral("Recordings")));
    gallery()->grid()->setGridType(THUMBNAIL_GRID::THUMBNAILS, &mAlbum);
    // The grid fills after the call returns; taking the first tile earlier would find none.
    QTRY_COMPARE(gallery()->grid()->thumbnails().size(), 2);
    MediaThumbnail *tile = gallery()->grid()->thumbnails().first();
    QCOMPARE(tile->getPath(), dcim(QStringLiteral("Recordings/DCF_0002.thumb")));
    // Set up before the click, or a status reported while the recording opens would be missed.
    QSignalSpy statuses(mScene, SIGNAL(videoStatus(int)));
    gallery()->onMediaClicked(tile);
    QTRY_VERIFY(mScene->isVisible());
    QCOMPARE(viewer()->state(), VID_VIEW);
    QCOMPARE(mScene->property("mediaMode").toInt(), int(MODE_VIDEO));
    // The tile carries the thumbnail's path, while the document must be given the recording beside
    // it.
    QCOMPARE(mScene->property("vidPath").toString(), dcim(QStringLiteral("Recordings/DCF_0002.avi")));
    QCOMPARE(title(), QStringLiteral("DCF_0002.avi"));
    waitForStatus(statuses, VIDEO_PLAYING);
    QVERIFY(bottomEnabled(BTN_SKIP));

    // The first recording's playing status would otherwise satisfy the next wait before the second
    // one has started.
    statuses.clear();
    tapBottom(BTN_SKIP);
    QCOMPARE(shownFile(), QStringLiteral("DCF_0001.thumb"));
    QCOMPARE(viewer()->state(), VID_VIEW);
    waitForStatus(statuses, VIDEO_PLAYING);
    QVERIFY(!bottomEnabled(BTN_SKIP));
    tapBottom(BTN_SKIP); // disabled: nothing happens
    QCOMPARE(shownFile(), QStringLiteral("DCF_0001.thumb"));
    // The one-second recording ends paused on its first frame.
    waitForStatus(statuses, VIDEO_PAUSED);
    QVERIFY(bottomEnabled(BTN_SCREENSHOT));

    viewer()->onButtonClick(BACK_EXIT);
    // Back leads to the gallery, the scene from which the viewer was opened.
    QTRY_VERIFY(!mScene->isVisible());
    QTRY_VERIFY(item(gallery()->qmlObject())->isVisible());
}

void TestMediaViewer::swipeAtBothEndsStays()
{
    open(QStringLiteral("100MORV/DCF_0001.jpg")); // the oldest
    // Next means older, and nothing is older than this photo, so it stays. The swipe the other way
    // shows that the list itself was found.
    swipe(true);
    QCOMPARE(shownFile(), QStringLiteral("DCF_0001.jpg"));
    QCOMPARE(viewer()->state(), IMG_VIEW);
    swipe(false);
    QCOMPARE(shownFile(), QStringLiteral("DCF_0002.jpg"));

    open(QStringLiteral("101MORV/DCF_0008.jpg")); // the newest
    swipe(false);
    QCOMPARE(shownFile(), QStringLiteral("DCF_0008.jpg"));
    QCOMPARE(mScene->property("imgPath").toString(),
             MediaThumbnail::encodePath(dcim(QStringLiteral("101MORV/DCF_0008.jpg"))));
    QCOMPARE(title(), QStringLiteral("DCF_0008.jpg"));
    shoot("viewer-photo.png");

    // The only recording of a folder: a swipe pauses it, shows it again and it plays on.
    makeRecording(QStringLiteral("Long/DCF_0001"), 20);
    QSignalSpy statuses(mScene, SIGNAL(videoStatus(int)));
    open(QStringLiteral("Long/DCF_0001.thumb"));
    waitForStatus(statuses, VIDEO_PLAYING);
    // Dropped so that the wait below needs a playing status reported after the swipe.
    statuses.clear();
    swipe(false);
    QCOMPARE(shownFile(), QStringLiteral("DCF_0001.thumb"));
    QCOMPARE(viewer()->state(), VID_VIEW);
    // Gives the pause time to arrive, so the wait does not end on a status from before the swipe
    // took effect.
    QTest::qWait(300);
    waitForStatus(statuses, VIDEO_PLAYING);
    swipe(true);
    // The spy still ends with the playing status of the swipe before; without this pause the wait
    // could pass on that one.
    QTest::qWait(300);
    waitForStatus(statuses, VIDEO_PLAYING);
    QCOMPARE(shownFile(), QStringLiteral("DCF_0001.thumb"));
}

// A recording written as a stream has no length in its header: the player
// estimates it, here from the picture, while the sound plays on past it.
// The elapsed time shown never passes the total shown.
void TestMediaViewer::elapsedTimeNeverPassesTheTotal()
{
    const QString avi = dcim(QStringLiteral("Stream/DCF_0001.avi"));
    QVERIFY(QDir().mkpath(QFileInfo(avi).path()));
    // 75 frames at 15 a second make 5 seconds of picture, while 345 sound buffers of 1024 samples
    // at 44100 a second last about 8. The streamable option keeps the muxer from writing the
    // length into the header.
    const QStringList pipeline = QStringLiteral(
            "-q matroskamux streamable=true name=mux ! filesink location=%1 "
            "videotestsrc num-buffers=75 pattern=ball ! video/x-raw,width=640,height=360,framerate=15/1 "
            "! jpegenc ! queue ! mux. audiotestsrc num-buffers=345 ! audioconvert ! vorbisenc ! queue ! mux.")
                                         .arg(avi).split(QLatin1Char(' '));
    QCOMPARE(QProcess::execute(QStringLiteral("gst-launch-1.0"), pipeline), 0);
    QVERIFY(QFile::copy(dcim(QStringLiteral("Recordings/DCF_0001.thumb")), dcim(QStringLiteral("Stream/DCF_0001.thumb"))));

    QQuickItem *bar = child("videoProgressBar");
    QVERIFY(bar);
    // Turns a "minutes:seconds" text into seconds: "1:05" gives 65, and an empty text gives 0.
    const auto seconds = [](const QString &text) {
        return text.section(QLatin1Char(':'), 0, 0).toInt() * 60 + text.section(QLatin1Char(':'), 1).toInt();
    };
    QStringList past;
    int furthest = 0;
    // Declared after the two variables its handler writes to, so it is destroyed before them.
    QTimer sampler;
    // Both texts are read in one go on the thread that updates them, so each sample is a pair that
    // was on show together.
    connect(&sampler, &QTimer::timeout, this, [&] {
        const QString elapsed = bar->property("elapsedTime").toString();
        const QString total = bar->property("totalTime").toString();
        furthest = qMax(furthest, seconds(elapsed));
        if (seconds(elapsed) > seconds(total))
            past << elapsed + QStringLiteral(" of ") + total;
    });
    // Started before the recording opens, so that the first values shown are sampled too.
    sampler.start(10);
    QSignalSpy statuses(mScene, SIGNAL(videoStatus(int)));
    open(QStringLiteral("Stream/DCF_0001.thumb"));
    waitForStatus(statuses, VIDEO_PLAYING);
    // It ends paused on its first frame.
    QTRY_VERIFY_WITH_TIMEOUT(statuses.last().at(0).toInt() == VIDEO_PAUSED, 60000);
    sampler.stop();
    // Shows that the samples reached beyond the 5 seconds of picture. Without this the check below
    // could pass on a recording that stopped too early to test anything.
    QVERIFY2(furthest >= 7, qPrintable(QString::number(furthest)));
    QVERIFY2(past.isEmpty(), qPrintable(past.join(QStringLiteral(", "))));
    viewer()->onButtonClick(BACK_EXIT);
    QTRY_VERIFY(!mScene->isVisible());
    QVERIFY(QDir(dcim(QStringLiteral("Stream"))).removeRecursively());
}

void TestMediaViewer::mixedFolderRunsNewestFirst()
{
    open(QStringLiteral("100MORV/DCF_0004.jpg"));
    QStringList seen { shownFile() };
    QList<int> states { viewer()->state() };
    // Three swipes reach the oldest medium. The fourth finds nothing older, which is why
    // DCF_0001.jpg is expected twice.
    for (int i = 0; i < 4; ++i) {
        swipe(true);
        seen << shownFile();
        states << viewer()->state();
    }
    QCOMPARE(seen, QStringList({ "DCF_0004.jpg", "DCF_0003.thumb", "DCF_0002.jpg", "DCF_0001.jpg", "DCF_0001.jpg" }));
    QCOMPARE(states, QList<int>({ IMG_VIEW, VID_VIEW, IMG_VIEW, IMG_VIEW, IMG_VIEW }));
    // Three steps back from the oldest: 0002, 0003, 0004.
    for (int i = 0; i < 3; ++i)
        swipe(false);
    QCOMPARE(shownFile(), QStringLiteral("DCF_0004.jpg"));

    // The PNG is not in the list: away from it to the second-newest or the newest.
    open(QStringLiteral("100MORV/DCF_0005.png"));
    // The listed media are 0004, 0003, 0002 and 0001. From a file outside the list, next lands on
    // the second entry, and previous, tried below, on the first.
    swipe(true);
    QCOMPARE(shownFile(), QStringLiteral("DCF_0003.thumb"));
    open(QStringLiteral("100MORV/DCF_0005.png"));
    swipe(false);
    QCOMPARE(shownFile(), QStringLiteral("DCF_0004.jpg"));
}

void TestMediaViewer::volumeLevelPersists()
{
    open(QStringLiteral("Recordings/DCF_0002.thumb"));
    // The document plays at the table value for the index the viewer keeps.
    QCOMPARE(mScene->property("vidVolume").toDouble(), VOLUME_FS_VALUE[viewer()->volumeIndex()]);
    const int before = viewer()->volumeIndex();
    tapBottom(BTN_SPEAKER);
    MediaPopoutContainer *popout = viewer()->popout();
    QCOMPARE(popout->type(), MEDIA_POPOUT::VOLUME);
    MenuRowSlider *slider = popout->getSlider(0);
    QVERIFY(slider);
    QCOMPARE(slider->value(), QString::fromLatin1(VOLUME_LEVELS[before]));
    // Slider positions count from 1 and volume indexes from 0, so index 2 stands at position 3.
    QCOMPARE(slider->position(), before + 1);
    // A white background marks the button while its pop-out is open. On closing it becomes
    // transparent, which is checked below as alpha 0.
    QCOMPARE(viewer()->bottomToolbar()->getButton(BTN_SPEAKER)->getProperty("bgColor").value<QColor>(),
             QColor(Qt::white));
    QCOMPARE(knobStep(slider), before + 1);
    // The knob pressed at the fourth step, as the user moves it.
    pressSliderStep(slider, 4);
    // The fourth step is index 3, which means 0.75 for the player and "75%" on the slider.
    QTRY_COMPARE(viewer()->volumeIndex(), 3);
    QCOMPARE(mScene->property("vidVolume").toDouble(), 0.75);
    QCOMPARE(slider->value(), QStringLiteral("75%"));
    QCOMPARE(knobStep(slider), 4);
    // The slider's own signal outside 1 to 5 changes nothing.
    QMetaObject::invokeMethod(slider->qmlObject(), "sliderUpdate", Q_ARG(int, 0), Q_ARG(int, 6));
    QCOMPARE(viewer()->volumeIndex(), 3);
    QCOMPARE(knobStep(slider), 4);
    // For the picture: the one-second recording ends paused on its first frame
    // (playback itself is checked above and in the document's own test): taken either way.
    (void)QTest::qWaitFor([this]() { return viewer()->videoStatus() == VIDEO_PAUSED; }, 10000);
    shoot("viewer-video.png");
    // A press on a masked button closes the pop-out instead.
    viewer()->onButtonClick(BTN_MASK);
    // The press closed the pop-out and did nothing else: the type is NONE again and the button
    // loses its mark.
    QCOMPARE(popout->type(), MEDIA_POPOUT::NONE);
    QCOMPARE(viewer()->bottomToolbar()->getButton(BTN_SPEAKER)->getProperty("bgColor").value<QColor>().alpha(), 0);

    tapBottom(BTN_SKIP);
    QCOMPARE(shownFile(), QStringLiteral("DCF_0001.thumb"));
    // Another recording starts with the level the user chose, not with a default one.
    QCOMPARE(mScene->property("vidVolume").toDouble(), 0.75);
    tapBottom(BTN_SPEAKER);
    // Fetched again because closing the pop-out drops its slider; the pointer from the first
    // opening must not be used here.
    QCOMPARE(popout->getSlider(0)->value(), QStringLiteral("75%"));
    QCOMPARE(popout->getSlider(0)->position(), 4);
    QCOMPARE(knobStep(popout->getSlider(0)), 4);
    // A second tap on the speaker closes its own pop-out.
    tapBottom(BTN_SPEAKER);
    QCOMPARE(popout->type(), MEDIA_POPOUT::NONE);
    // Another showing keeps it too.
    open(QStringLiteral("100MORV/DCF_0003.thumb"));
    QCOMPARE(mScene->property("vidVolume").toDouble(), 0.75);
}

void TestMediaViewer::screenshotOnlyWhilePaused()
{
    // Twenty seconds, so that it does not reach its end and pause by itself while the case still
    // expects it to play.
    makeRecording(QStringLiteral("Long/DCF_0001"), 20);
    QSignalSpy statuses(mScene, SIGNAL(videoStatus(int)));
    open(QStringLiteral("Long/DCF_0001.thumb"));
    QVERIFY(!bottomEnabled(BTN_SKIP)); // the only recording of its folder
    QVERIFY(!bottomEnabled(BTN_SCREENSHOT)); // stopped
    waitForStatus(statuses, VIDEO_PLAYING);
    QVERIFY(!bottomEnabled(BTN_SCREENSHOT));
    tapBottom(BTN_SCREENSHOT); // disabled: nothing
    // Time for a screenshot to appear if the disabled button had acted after all.
    QTest::qWait(300);
    QVERIFY(!QFile::exists(dcim(QStringLiteral("101MORV/DCF_0009.jpg"))));
    tapBottom(BTN_PLAY_PAUSE);
    waitForStatus(statuses, VIDEO_PAUSED);
    QVERIFY(bottomEnabled(BTN_SCREENSHOT));
    tapBottom(BTN_SCREENSHOT);
    // The next photo of the last numbered folder, not the recording's.
    const QString shot = dcim(QStringLiteral("101MORV/DCF_0009.jpg"));
    // The file can exist before its content is written, so the size is awaited and not mere
    // existence.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(shot).size() > 0, 10000);
    QTRY_VERIFY(syncs() >= 1);
    QImageReader reader(shot);
    // The recording is 640 x 360, yet the screenshot comes out at the full photo size.
    QCOMPARE(reader.size(), QSize(1920, 1080));
    // A screenshot is a photo, and no thumbnail file is written beside it.
    QVERIFY(!QFile::exists(dcim(QStringLiteral("101MORV/DCF_0009.thumb"))));
    QTRY_VERIFY(!child("screenShotFlash")->isVisible()); // it swallows touches a moment longer
    tapBottom(BTN_PLAY_PAUSE);
    waitForStatus(statuses, VIDEO_PLAYING);
    QVERIFY(!bottomEnabled(BTN_SCREENSHOT));
    viewer()->onButtonClick(BACK_EXIT);
    // Leaving the viewer pauses the player, so the recording does not run on behind another scene.
    waitForStatus(statuses, VIDEO_PAUSED);
}

// The card gives no photo name (its numbering held by another program past
// its bound): no screenshot is taken, and the viewer says so with the live
// view's notice; once names come again the screenshot is taken.
void TestMediaViewer::screenshotWithoutAFileNameSaysSo()
{
    makeRecording(QStringLiteral("Long/DCF_0001"), 20);
    QSignalSpy statuses(mScene, SIGNAL(videoStatus(int)));
    open(QStringLiteral("Long/DCF_0001.thumb"));
    waitForStatus(statuses, VIDEO_PLAYING);
    tapBottom(BTN_PLAY_PAUSE);
    waitForStatus(statuses, VIDEO_PAUSED);
    // Shortens the wait for the numbering lock to 300 ms, so that each refused attempt fails
    // quickly.
    qputenv("VALD_NUMBERING_LOCK_MS", "300");
    // Runs on any way out, a failed check included, so that the short bound does not reach later
    // cases.
    const auto restore = qScopeGuard([] { qunsetenv("VALD_NUMBERING_LOCK_MS"); });
    LockHolder holder;
    QVERIFY(holder.hold(GalleryCard::dcimOf(*mSim)));

    QQuickItem *notice = child("screenshotRefusedNotice");
    QVERIFY(notice && !notice->isVisible());
    const QString shot = dcim(QStringLiteral("101MORV/DCF_0009.jpg"));
    // Tried twice, because a refusal must not block the next attempt.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Besides keeping the log quiet, this makes the case fail when the warning does not come,
        // so each attempt has to be refused with it.
        QTest::ignoreMessage(QtWarningMsg, "no free photo name for the screenshot");
        tapBottom(BTN_SCREENSHOT);
        QTRY_VERIFY_WITH_TIMEOUT(notice->isVisible(), 10000);
        QVERIFY(!child("screenShotFlash")->isVisible());
        QVERIFY(!QFile::exists(shot));
        // Nothing was written, so nothing may be synced.
        QCOMPARE(syncs(), 0);
    }
    const QString text = child("screenshotRefusedText")->property("text").toString();
    QCOMPARE(text, QStringLiteral("No file could be created on the SD card. Please try again."));
    QQuickItem *home = mWindow->findChild<QQuickItem *>(QStringLiteral("captureRefusedText"));
    QVERIFY(home);
    // The two notices are separate items in separate documents, so their wording is compared to
    // keep them the same.
    QCOMPARE(home->property("text").toString(), text);
    // The notice goes by itself.
    QTRY_VERIFY_WITH_TIMEOUT(!notice->isVisible(), 20000);

    QVERIFY(holder.release());
    // The same name as before is expected: the refused attempts used up no number.
    tapBottom(BTN_SCREENSHOT);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(shot).size() > 0, 10000);
    QVERIFY(!notice->isVisible());
    QTRY_VERIFY(!child("screenShotFlash")->isVisible()); // it swallows touches a moment longer
    viewer()->onButtonClick(BACK_EXIT);
    waitForStatus(statuses, VIDEO_PAUSED);
}

void TestMediaViewer::discardQuestionOnlyAfterDrawing()
{
    open(QStringLiteral("101MORV/DCF_0008.jpg"));
    tapTop(GALLERY_TOOLBAR::BTN_EDIT);
    QCOMPARE(viewer()->state(), IMG_EDIT);
    // The asterisk marks a name that is offered but not saved yet.
    QCOMPARE(title(), QStringLiteral("DCF_0008_1.jpg*"));
    QCOMPARE(mScene->property("mediaMode").toInt(), int(MODE_EDIT));
    viewer()->onButtonClick(BACK_EXIT);
    QCOMPARE(viewer()->state(), IMG_VIEW);
    // Nothing was drawn, so the editor closes without a question.
    QCOMPARE(popupType(), -1);

    tapTop(GALLERY_TOOLBAR::BTN_EDIT);
    drawOnCanvas(BTN_ARROW, QPointF(300, 300), QPointF(900, 600));
    // Awaited, because a case that leaves too early would find nothing drawn and get no question.
    QTRY_VERIFY(viewer()->isEdited());
    viewer()->onButtonClick(BACK_EXIT);
    QCOMPARE(popupType(), int(POPUP::DISCARD_CHANGES));
    tapPopup("btnLeft"); // abort: still editing
    QCOMPARE(viewer()->state(), IMG_EDIT);
    viewer()->onButtonClick(BACK_EXIT);
    // The right button confirms the discard, and the left one, tapped above, keeps the editor
    // open.
    tapPopup("btnRight");
    QCOMPARE(viewer()->state(), IMG_VIEW);
    QVERIFY(!viewer()->isEdited());
    QVERIFY(!QFile::exists(dcim(QStringLiteral("101MORV/DCF_0008_1.jpg"))));

    // Enters again after a discard: had the drawing mark survived it, leaving would now ask
    // although nothing was drawn.
    tapTop(GALLERY_TOOLBAR::BTN_EDIT);
    viewer()->onButtonClick(BACK_EXIT);
    QCOMPARE(viewer()->state(), IMG_VIEW);
    QCOMPARE(popupType(), -1);

    // Cancel in the pick list: out of the editor, or the question after drawing.
    tapTop(GALLERY_TOOLBAR::BTN_EDIT);
    // BTN_TEXT opens the damage list instead of arming the canvas, so the state changes at once
    // and no stroke follows.
    tapBottom(BTN_TEXT);
    QCOMPARE(viewer()->state(), DMG_CAT_OPEN);
    viewer()->onButtonClick(BTN_TITLE_ROW);
    QCOMPARE(viewer()->state(), IMG_VIEW);
    QCOMPARE(mScene->property("isDmgCatVisible").toBool(), false);
    tapTop(GALLERY_TOOLBAR::BTN_EDIT);
    drawOnCanvas(BTN_CIRCLE, QPointF(500, 500), QPointF(700, 650));
    QTRY_VERIFY(viewer()->isEdited());
    tapBottom(BTN_TEXT);
    viewer()->onButtonClick(BTN_TITLE_ROW);
    // With a drawing on the photo, cancelling the list leads back to the editor, and the question
    // is asked there; the photo view comes only with the answer.
    QCOMPARE(viewer()->state(), IMG_EDIT);
    QCOMPARE(popupType(), int(POPUP::DISCARD_CHANGES));
    tapPopup("btnRight");
    QCOMPARE(viewer()->state(), IMG_VIEW);
}

// The annotated copy is written at 1920 x 1080, synced, then shown; a second
// edit of the photo offers the next name.
void TestMediaViewer::saveAnnotatedPhoto()
{
    open(QStringLiteral("101MORV/DCF_0008.jpg"));
    tapTop(GALLERY_TOOLBAR::BTN_EDIT);
    drawOnCanvas(BTN_CIRCLE, QPointF(800, 400), QPointF(1100, 700));
    QTRY_VERIFY(viewer()->isEdited());
    tapBottom(BTN_SWATCH);
    // The colour choice is a panel of the document, not a popup. Its button is marked white for as
    // long as it is open.
    QCOMPARE(mScene->property("isSwatchVisible").toBool(), true);
    QCOMPARE(viewer()->bottomToolbar()->getButton(BTN_SWATCH)->getProperty("bgColor").value<QColor>(),
             QColor(Qt::white));
    shoot("viewer-editor.png");
    // Sent as the document does when a colour is tapped; choosing one also closes the panel and
    // clears the button's mark.
    QMetaObject::invokeMethod(mScene, "colorSelected", Q_ARG(QString, QStringLiteral("#0000ff")));
    QCOMPARE(mScene->property("isSwatchVisible").toBool(), false);
    QCOMPARE(viewer()->bottomToolbar()->getButton(BTN_SWATCH)->getProperty("bgColor").value<QColor>().alpha(), 0);

    // Set up before the tap, since the save is finished only after an asynchronous grab.
    QSignalSpy saved(viewer(), &MediaViewerScene::annotationSaved);
    tapTop(GALLERY_TOOLBAR::BTN_CHECK);
    // The asterisk is gone as soon as the save is asked for, before the file is known to be
    // written.
    QCOMPARE(title(), QStringLiteral("DCF_0008_1.jpg"));
    QTRY_COMPARE_WITH_TIMEOUT(saved.size(), 1, 10000);
    QCOMPARE(saved.first().at(1).toBool(), true);
    const QString copy = dcim(QStringLiteral("101MORV/DCF_0008_1.jpg"));
    QCOMPARE(saved.first().at(0).toString(), copy);
    // Read right after the saved signal: by then the sync must already have been asked for, so
    // that success is not reported for data still in the cache.
    QVERIFY(syncs() >= 1);
    QCOMPARE(viewer()->state(), IMG_VIEW);
    QCOMPARE(popupType(), -1);
    // The viewer has moved on to the copy, so what follows acts on the copy and not on the
    // original.
    QCOMPARE(viewer()->mediaPath(), copy);
    QCOMPARE(title(), QStringLiteral("DCF_0008_1.jpg"));
    QImage written(copy);
    QCOMPARE(written.size(), QSize(1920, 1080));
    // The original keeps its size of 640 x 360, so the annotation went into the copy alone.
    QVERIFY(QImage(dcim(QStringLiteral("101MORV/DCF_0008.jpg"))).size() == QSize(640, 360));

    open(QStringLiteral("101MORV/DCF_0008.jpg"));
    tapTop(GALLERY_TOOLBAR::BTN_EDIT);
    // The copy with number 1 is now on the card, so number 2 is the next free one.
    QCOMPARE(title(), QStringLiteral("DCF_0008_2.jpg*"));
    viewer()->onButtonClick(BACK_EXIT);
}

void TestMediaViewer::damageCatalogPickAndEdit()
{
    DamageCatalog *catalog = mMain->mDamageCatalog;
    // Taken from the catalogue, not written down as a number, so that the case holds for a list of
    // any length above zero.
    const int count = catalog->getCurrentLanguageDamages().size();
    QVERIFY(count > 0);
    open(QStringLiteral("101MORV/DCF_0006.jpg"));
    tapTop(GALLERY_TOOLBAR::BTN_EDIT);
    tapBottom(BTN_TEXT);
    QCOMPARE(viewer()->state(), DMG_CAT_OPEN);
    QCOMPARE(mScene->property("isDmgCatVisible").toBool(), true);
    QCOMPARE(mScene->property("titleBarActionBtn").toInt(), int(ACTION_EDIT));
    QCOMPARE(child("titleRow")->property("buttonType").toInt(), int(BUTTON_CANCEL));
    QCOMPARE(child("titleRow")->property("title").toString(), QStringLiteral("Damage Catalog"));
    QCOMPARE(viewer()->damageColumn()->getRowCnt(), count);
    shoot("viewer-damage-menu.png");
    // A row id that matches no entry leaves the selection as it was.
    viewer()->onButtonClick(BTN_DMG_ROW_BASE + 100000);
    // -1 stands for no entry selected. The list also stays open, so the user can choose again.
    QCOMPARE(viewer()->selectedDamage(), -1);
    QCOMPARE(mScene->property("isDmgCatVisible").toBool(), true);
    // Row buttons are numbered by the entry's id, not by its place in the list. The second entry
    // is taken to check that its id is turned back into index 1.
    const DAMAGE_CATALOG::tDamage second = viewer()->damages().at(1);
    viewer()->onButtonClick(BTN_DMG_ROW_BASE + second.id);
    QCOMPARE(viewer()->selectedDamage(), 1);
    QCOMPARE(mScene->property("isDmgCatVisible").toBool(), false);
    QCOMPARE(child("canvas")->property("mode").toInt(), int(CANVAS_TEXT));
    QCOMPARE(child("canvas")->property("annotationText").toString(), second.damage);
    // Picking hides the list, but the state stays DMG_CAT_OPEN while the canvas is already in text
    // mode. List visibility must therefore be read from the property, not from the state.
    QCOMPARE(viewer()->state(), DMG_CAT_OPEN);
    drawOnCanvas(BTN_TEXT, QPointF(200, 200), QPointF(260, 240));
    QTRY_VERIFY(viewer()->isEdited());

    // The edit list: add an entry, then delete it.
    tapBottom(BTN_TEXT);
    // The title row's action button depends on the state: in the pick list it opens the edit list,
    // and in the edit list it adds an entry.
    viewer()->onButtonClick(BTN_TITLE_ACTION);
    QCOMPARE(viewer()->state(), DMG_CAT_EDIT);
    QCOMPARE(mScene->property("titleBarActionBtn").toInt(), int(ACTION_ADD));
    QCOMPARE(child("titleRow")->property("buttonType").toInt(), int(BUTTON_BACK));
    viewer()->onButtonClick(BTN_TITLE_ACTION);
    QCOMPARE(popupType(), int(POPUP::NEW_ENTRY));
    QObject *input = MorvPopup::pMorvPopupInstance->qmlObject()->findChild<QObject *>(QStringLiteral("popupTextInput"));
    QVERIFY(input);
    // The markup characters must be stored and come back unchanged, as the comparison below
    // requires.
    input->setProperty("text", QStringLiteral("Root <b>intrusion</b>"));
    tapPopup("btnRight");
    QTRY_COMPARE(popupType(), -1);
    QCOMPARE(viewer()->state(), DMG_CAT_EDIT);
    QCOMPARE(viewer()->damages().size(), count + 1);
    QCOMPARE(viewer()->damageColumn()->getRowCnt(), count + 1);
    // A new entry goes to the end of the list.
    const DAMAGE_CATALOG::tDamage added = viewer()->damages().last();
    QCOMPARE(added.damage, QStringLiteral("Root <b>intrusion</b>"));
    // The same row button that picks an entry in the pick list asks to delete it in the edit list.
    viewer()->onButtonClick(BTN_DMG_ROW_BASE + added.id);
    QCOMPARE(popupType(), int(POPUP::DELETE_ENTRY));
    tapPopup("btnRight");
    QCOMPARE(viewer()->damages().size(), count);
    QCOMPARE(viewer()->damageColumn()->getRowCnt(), count);
    QTRY_COMPARE(popupType(), -1);
    // Checks the catalogue itself and not just the viewer's copy, so the test entry does not stay
    // behind for later cases.
    QCOMPARE(catalog->getCurrentLanguageDamages().size(), count);

    // Back to the pick list, then out: the drawing asks first.
    viewer()->onButtonClick(BTN_TITLE_ROW);
    QCOMPARE(viewer()->state(), DMG_CAT_OPEN);
    viewer()->onButtonClick(BTN_TITLE_ROW);
    // The text placed earlier still counts as a drawing, and the detour through the edit list has
    // not cleared that.
    QCOMPARE(popupType(), int(POPUP::DISCARD_CHANGES));
    tapPopup("btnRight");
    QCOMPARE(viewer()->state(), IMG_VIEW);
}

// The gallery frees its tiles when the controller deletes a file; the viewer
// works from its own copy.
void TestMediaViewer::controllerDeleteWhileShown()
{
    mMain->showScene(MORV_TYPES::eSCENE_GALLERY, nullptr);
    gallery()->grid()->setGridType(THUMBNAIL_GRID::THUMBNAILS, nullptr);
    QTRY_VERIFY(gallery()->grid()->thumbnails().size() > 1);
    MediaThumbnail *tile = gallery()->grid()->thumbnails().at(1);
    QCOMPARE(tile->getPath(), dcim(QStringLiteral("101MORV/DCF_0008.jpg")));
    gallery()->onMediaClicked(tile);
    QTRY_VERIFY(mScene->isVisible());
    QCOMPARE(viewer()->state(), IMG_VIEW);
    // Sent over the bus as the controller does it, with the path relative to the picture folder.
    QVERIFY(mController->emitSignal(QStringLiteral("deleteFile"), { 1, QStringLiteral("101MORV/DCF_0008.jpg") }));
    QTRY_VERIFY(!QFile::exists(dcim(QStringLiteral("101MORV/DCF_0008.jpg"))));
    // Frees the gallery's tiles that wait for deletion, so the viewer is checked at a time when
    // the tile it was opened from no longer exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The path stays although the file is gone, and the viewer does not close by itself.
    QCOMPARE(viewer()->mediaPath(), dcim(QStringLiteral("101MORV/DCF_0008.jpg")));
    swipe(true);
    QCOMPARE(shownFile(), QStringLiteral("DCF_0006.jpg")); // the second entry of [0007, 0006]
    QCOMPARE(viewer()->state(), IMG_VIEW);
    viewer()->onButtonClick(INFO);
    // The information pop-out has four rows; closing it brings the count back to 0.
    QCOMPARE(viewer()->popout()->getRowCount(), 4);
    viewer()->onButtonClick(BTN_MASK);
    QCOMPARE(viewer()->popout()->getRowCount(), 0);
    tapTop(GALLERY_TOOLBAR::BTN_DELETE);
    QCOMPARE(popupType(), int(POPUP::DELETE_FILES));
    tapPopup("btnRight");
    QTRY_VERIFY(!mScene->isVisible());
    QVERIFY(!QFile::exists(dcim(QStringLiteral("101MORV/DCF_0006.jpg"))));
    // The neighbour in the list is untouched: only the photo on show was deleted.
    QVERIFY(QFile::exists(dcim(QStringLiteral("101MORV/DCF_0007.avi"))));
    // One sync at least for the controller's deletion and one for the viewer's.
    QVERIFY(syncs() >= 2);
    QCOMPARE(popupType(), -1);
    QTRY_COMPARE(gallery()->grid()->fileList().size(), 6);
}

// The controller's auto-off status while the editor is open: the annotated
// photo is written whole and synced before the shell goes on.
void TestMediaViewer::shutdownSavesOpenAnnotation()
{
    open(QStringLiteral("100MORV/DCF_0004.jpg"));
    tapTop(GALLERY_TOOLBAR::BTN_EDIT);
    drawOnCanvas(BTN_ARROW, QPointF(100, 900), QPointF(1700, 200));
    QTRY_VERIFY(viewer()->isEdited());
    // Set up before the status is sent, so that the save it triggers cannot be missed.
    QSignalSpy saved(viewer(), &MediaViewerScene::annotationSaved);
    QVERIFY(mController->emitSignal(QStringLiteral("appStatus"), { 17, QString(), QString() }));
    QTRY_COMPARE_WITH_TIMEOUT(saved.size(), 1, 10000);
    QCOMPARE(saved.first().at(1).toBool(), true);
    const QString copy = dcim(QStringLiteral("100MORV/DCF_0004_1.jpg"));
    QImage written(copy);
    // The size can be read only from a complete header, so this also shows that a usable picture
    // was written.
    QCOMPARE(written.size(), QSize(1920, 1080));
    QVERIFY(syncs() >= 1);
    QVERIFY(mWindow->property("showShutdownSplash").toBool());
    // In the other states the shutdown saves nothing.
    emit viewer()->sendMediaViewerEvent(SAVE);
    // After the save the viewer is in the photo view, where the same event must not write a second
    // copy.
    QCOMPARE(saved.size(), 1);
    // The window is shared by all cases, and the splash would still cover it in the next one.
    mWindow->setProperty("showShutdownSplash", false);
}

// The lists take photos and recordings only: in an album of PNG pictures a
// swipe finds nothing, the picture stays, and its edited copy goes beside it.
void TestMediaViewer::swipeWhereNothingIsListedKeepsThePhoto()
{
    QVERIFY(QDir().mkpath(dcim(QStringLiteral("Plans"))));
    QVERIFY(QFile::copy(dcim(QStringLiteral("100MORV/DCF_0005.png")), dcim(QStringLiteral("Plans/plan.png"))));
    // An empty path gives an empty name, not a file called "_1".
    QCOMPARE(MediaViewerScene::getImageEditFile(QString()), QString());
    open(QStringLiteral("Plans/plan.png"));
    swipe(true);
    swipe(false);
    QCOMPARE(viewer()->mediaPath(), dcim(QStringLiteral("Plans/plan.png")));
    QCOMPARE(viewer()->state(), IMG_VIEW);
    QVERIFY(mScene->property("imgPath").toString().endsWith(QStringLiteral("plan.png")));
    tapTop(GALLERY_TOOLBAR::BTN_EDIT);
    QCOMPARE(viewer()->state(), IMG_EDIT);
    // The copy's name keeps the suffix of the original, ".png" here.
    QCOMPARE(title(), QStringLiteral("plan_1.png*"));
    viewer()->onButtonClick(BACK_EXIT);
}

void TestMediaViewer::mediaThatCannotBeOpenedSaysSo_data()
{
    // The content column says what goes into the medium's file: an empty array means that the file
    // is not created at all, and 4096 letters x make one that no decoder accepts. The state is the
    // view expected in spite of it.
    QTest::addColumn<QString>("tile");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("state");
    // A recording the cloud upload took, its thumbnail left behind.
    QTest::newRow("recording gone") << "Recordings/DCF_0003.thumb" << QByteArray() << int(VID_VIEW);
    QTest::newRow("recording unreadable") << "Recordings/DCF_0003.thumb" << QByteArray(4096, 'x') << int(VID_VIEW);
    QTest::newRow("photo unreadable") << "101MORV/DCF_0009.jpg" << QByteArray(4096, 'x') << int(IMG_VIEW);
}

// The viewer says so over the medium and stays, as for any medium: a
// recording is asked to play, and a Delete question answers for that file.
void TestMediaViewer::mediaThatCannotBeOpenedSaysSo()
{
    QFETCH(QString, tile);
    QFETCH(QByteArray, content);
    QFETCH(int, state);
    const bool video = tile.endsWith(QLatin1String(".thumb"));
    if (video)
        QVERIFY(QFile::copy(dcim(QStringLiteral("Recordings/DCF_0001.thumb")), dcim(tile)));
    // For a recording the file that fails is the ".avi" beside the thumbnail, and for a photo it
    // is the tile's own file.
    const QString medium = video ? MediaThumbnail::videoPathOf(dcim(tile)) : dcim(tile);
    if (!content.isEmpty()) {
        QFile file(medium);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QQuickItem *notice = child("unavailableNotice");
    QVERIFY(notice);
    QVERIFY(!notice->isVisible());
    // Set up before opening, because the request to play is sent while the viewer opens.
    QSignalSpy events(viewer(), &MediaViewerScene::sendMediaViewerEvent);
    open(tile);
    QCOMPARE(int(viewer()->state()), state);
    if (video) {
        int playPauses = 0;
        for (const QList<QVariant> &event : qAsConst(events))
            playPauses += event.at(0).value<eEVENT>() == PLAY_PAUSE;
        // Exactly one: a second PLAY_PAUSE would take the first one back.
        QCOMPARE(playPauses, 1);
    }
    QTRY_VERIFY_WITH_TIMEOUT(notice->isVisible(), 15000);
    QCOMPARE(mScene->property("noticeText").toString(), QStringLiteral("This file cannot be opened."));

    tapTop(GALLERY_TOOLBAR::BTN_INFO);
    QCOMPARE(viewer()->popout()->getRowCount(), 4);
    // The same button closes what it opened, so the row count falls back to 0.
    tapTop(GALLERY_TOOLBAR::BTN_INFO);
    QCOMPARE(viewer()->popout()->getRowCount(), 0);
    tapTop(GALLERY_TOOLBAR::BTN_DELETE);
    QCOMPARE(popupType(), int(POPUP::DELETE_FILES));
    // Well past any time the notice might take to go: the view, the notice
    // and the question stay.
    QTest::qWait(4000);
    QVERIFY(mScene->isVisible());
    QCOMPARE(int(viewer()->state()), state);
    QCOMPARE(viewer()->mediaPath(), dcim(tile));
    QVERIFY(notice->isVisible());
    QCOMPARE(popupType(), int(POPUP::DELETE_FILES));
    tapPopup("btnRight");
    QTRY_VERIFY(!mScene->isVisible());
    QTRY_VERIFY(item(gallery()->qmlObject())->isVisible());
    // The notice belongs to the medium just left, and its text is cleared so that it does not show
    // over the next one.
    QCOMPARE(mScene->property("noticeText").toString(), QString());
    QVERIFY(!QFile::exists(dcim(tile)));
    // Deleting a recording takes the thumbnail and the recording together. In the row without a
    // recording it also shows that a missing file does not stop the deletion.
    QVERIFY(!QFile::exists(medium));
}

// The editor works on a photo that cannot be opened: back without drawing
// shows the photo and its notice again; a save writes the shapes alone and
// shows the new photo.
void TestMediaViewer::editPhotoThatCannotBeOpened()
{
    const QString broken = dcim(QStringLiteral("101MORV/DCF_0009.jpg"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    // Closed before the viewer opens the photo, so that the content is on the card and not still
    // in the buffer.
    file.close();
    QQuickItem *notice = child("unavailableNotice");
    open(QStringLiteral("101MORV/DCF_0009.jpg"));
    QTRY_VERIFY_WITH_TIMEOUT(notice->isVisible(), 15000);

    tapTop(GALLERY_TOOLBAR::BTN_EDIT);
    QCOMPARE(viewer()->state(), IMG_EDIT);
    QCOMPARE(title(), QStringLiteral("DCF_0009_1.jpg*"));
    // The editor hides the notice, which would otherwise lie over the canvas.
    QVERIFY(!notice->isVisible());
    viewer()->onButtonClick(BACK_EXIT);
    QCOMPARE(viewer()->state(), IMG_VIEW);
    // Back at once and without waiting: the viewer still knows that this photo cannot be opened.
    QVERIFY(notice->isVisible());

    tapTop(GALLERY_TOOLBAR::BTN_EDIT);
    drawOnCanvas(BTN_ARROW, QPointF(300, 300), QPointF(1200, 800));
    QTRY_VERIFY(viewer()->isEdited());
    QSignalSpy saved(viewer(), &MediaViewerScene::annotationSaved);
    tapTop(GALLERY_TOOLBAR::BTN_CHECK);
    QTRY_COMPARE_WITH_TIMEOUT(saved.size(), 1, 15000);
    const QString copy = dcim(QStringLiteral("101MORV/DCF_0009_1.jpg"));
    QCOMPARE(saved.first().at(0).toString(), copy);
    QCOMPARE(saved.first().at(1).toBool(), true);
    QCOMPARE(viewer()->state(), IMG_VIEW);
    QCOMPARE(viewer()->mediaPath(), copy);
    QCOMPARE(QImage(copy).size(), QSize(1920, 1080));
    // The copy is a readable picture, so the notice of the broken original must not carry over to
    // it.
    QVERIFY(!notice->isVisible());
    QVERIFY(mScene->isVisible());
    viewer()->onButtonClick(BACK_EXIT);
    QTRY_VERIFY(!mScene->isVisible());
}

void TestMediaViewer::leavingClosesPopupAndPopouts_data()
{
    QTest::addColumn<QString>("tile");
    // Names what is opened over the medium: the Delete question, the information rows or, for
    // anything else, the volume slider.
    QTest::addColumn<QString>("open");
    QTest::addColumn<bool>("byNotice");
    QTest::newRow("question, file cannot be opened") << "101MORV/DCF_0008.jpg" << "question" << true;
    QTest::newRow("question") << "101MORV/DCF_0008.jpg" << "question" << false;
    QTest::newRow("information, file cannot be opened") << "101MORV/DCF_0008.jpg" << "information" << true;
    QTest::newRow("volume, file cannot be opened") << "Recordings/DCF_0002.thumb" << "volume" << true;
}

// Whatever lies over a medium goes when the viewer is left, so nothing of it
// comes back over the next medium, where a Delete would remove that one. The
// notice of a file that cannot be opened leaves it all open.
void TestMediaViewer::leavingClosesPopupAndPopouts()
{
    QFETCH(QString, tile);
    // This local hides the member function of the same name, hence this->open below.
    QFETCH(QString, open);
    QFETCH(bool, byNotice);
    this->open(tile);
    GalleryToolbarButton *info = viewer()->topToolbar()->getButton(GALLERY_TOOLBAR::BTN_INFO);
    QVERIFY(info);
    if (open == QLatin1String("question")) {
        tapTop(GALLERY_TOOLBAR::BTN_DELETE);
        QCOMPARE(popupType(), int(POPUP::DELETE_FILES));
    } else if (open == QLatin1String("information")) {
        tapTop(GALLERY_TOOLBAR::BTN_INFO);
        QCOMPARE(viewer()->popout()->getRowCount(), 4);
        QCOMPARE(info->getProperty("bgColor").value<QColor>(), QColor(Qt::white));
    } else {
        tapBottom(BTN_SPEAKER);
        QCOMPARE(viewer()->popout()->type(), MEDIA_POPOUT::VOLUME);
    }
    // Remembered so that the state after the notice can be compared with the state before it,
    // whichever of the three was opened.
    const int popup = popupType();
    const MEDIA_POPOUT::ePOPOUT_TYPE popout = viewer()->popout()->type();
    if (byNotice) {
        // As the document reports a photo or recording it cannot open.
        QVERIFY(QMetaObject::invokeMethod(mScene, "mediaUnavailable"));
        QCOMPARE(mScene->property("noticeText").toString(), QStringLiteral("This file cannot be opened."));
        QCOMPARE(popupType(), popup);
        QCOMPARE(viewer()->popout()->type(), popout);
    }
    // Leaves without answering or closing anything, as when another part of the program changes
    // the scene.
    mMain->showScene(MORV_TYPES::eSCENE_HOME, nullptr);
    QTRY_VERIFY(!mScene->isVisible());
    QCOMPARE(popupType(), -1);
    QCOMPARE(viewer()->popout()->type(), MEDIA_POPOUT::NONE);
    QCOMPARE(viewer()->popout()->getRowCount(), 0);
    // The pop-out has dropped its slider too, so nothing is left to drag once it is hidden.
    QVERIFY(!viewer()->popout()->getSlider(0));
    QCOMPARE(info->getProperty("bgColor").value<QColor>().alpha(), 0);
    // The speaker button belongs to recordings; in the photo rows the toolbar may have none, and
    // the check is skipped.
    if (ToolbarButton *speaker = viewer()->bottomToolbar()->getButton(BTN_SPEAKER))
        QCOMPARE(speaker->getProperty("bgColor").value<QColor>().alpha(), 0);

    // The next medium opens with nothing over it.
    this->open(QStringLiteral("101MORV/DCF_0006.jpg"));
    QCOMPARE(popupType(), -1);
    QCOMPARE(viewer()->popout()->type(), MEDIA_POPOUT::NONE);
    QVERIFY(QFile::exists(dcim(QStringLiteral("101MORV/DCF_0006.jpg"))));
    // The unanswered question has deleted neither the medium it was asked for nor the one opened
    // after it.
    QVERIFY(QFile::exists(dcim(tile)));
}

// A Delete answered after the medium changed under the question deletes nothing.
void TestMediaViewer::deleteAnswersOnlyForItsFile()
{
    open(QStringLiteral("101MORV/DCF_0008.jpg"));
    tapTop(GALLERY_TOOLBAR::BTN_DELETE);
    QCOMPARE(popupType(), int(POPUP::DELETE_FILES));
    // The document is called directly, so the medium changes although the question lies over it.
    swipe(true);
    QCOMPARE(shownFile(), QStringLiteral("DCF_0007.thumb"));
    // Confirms a question that was asked about DCF_0008.jpg while DCF_0007 is on show. The popup
    // closes, and neither of the two may be deleted.
    tapPopup("btnRight");
    QTRY_COMPARE(popupType(), -1);
    for (const char *kept : { "101MORV/DCF_0008.jpg", "101MORV/DCF_0007.thumb", "101MORV/DCF_0007.avi" })
        QVERIFY2(QFile::exists(dcim(QLatin1String(kept))), kept);
    // A deletion carried out closes the viewer, as the second half shows; after this one it stays
    // open.
    QVERIFY(mScene->isVisible());
    // Asked about the medium shown, it deletes that one.
    tapTop(GALLERY_TOOLBAR::BTN_DELETE);
    tapPopup("btnRight");
    QTRY_VERIFY(!mScene->isVisible());
    // Both files of the recording go, while the photo from the first question is still there.
    QVERIFY(!QFile::exists(dcim(QStringLiteral("101MORV/DCF_0007.thumb"))));
    QVERIFY(!QFile::exists(dcim(QStringLiteral("101MORV/DCF_0007.avi"))));
    QVERIFY(QFile::exists(dcim(QStringLiteral("101MORV/DCF_0008.jpg"))));
}

QTEST_MAIN(TestMediaViewer)
#include "tst_mediaviewer.moc"
