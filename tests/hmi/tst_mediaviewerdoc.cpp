/*
 * Drives the QML scene of a photo and recording viewer in a real window and checks what a user
 * would see or touch. One simulated unit, one window and one root item are shared by the whole
 * run, while init() makes a new toolbar object for each test and cleanup() puts the shared scene
 * back. A test sets properties on the root by name, calls its QML functions through call(), sends
 * mouse events to the window, then reads back properties, signals and grabbed frames. Playback,
 * slides, layout and saves finish later than the call that starts them, so the tests wait on those
 * with the QTRY macros. main() must have a display of its own running before the application
 * object exists.
 */
#include "GalleryCard.h"
#include "PrivateXServer.h"
#include "MediaToolbar.h"
#include "MenuSettingColumn.h"
#include "MorvTranslator.h"
#include "QmlGenericObject.h"
#include "TestSim.h"
#include "ToolbarButton.h"

#include <QImage>
#include <QPainter>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <functional>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A named pipe with a writer and no data yet: a player reading it stays in
// its opening until finish() writes the content and closes it. Closed on
// every way out, as a player left reading the pipe blocks its own stop.
class OpeningFile
{
public:
    // When mkfifo() fails, for example because the path is already taken, mWriter stays -1 and
    // isOpen() returns false, so a test checks isOpen() before it hands the path to the player.
    explicit OpeningFile(const QString &path) : mPath(path)
    {
        const QByteArray name = QFile::encodeName(path);
        // Opening a pipe for writing alone would block here until a reader came. On Linux O_RDWR
        // returns at once, and the descriptor then counts as a writer, so a reader waits for data
        // instead of seeing the end of the file.
        if (mkfifo(name.constData(), 0600) == 0)
            mWriter = open(name.constData(), O_RDWR);
    }
    ~OpeningFile()
    {
        // A QThread must not be destroyed while it runs, so the feeder is waited for before the
        // scoped pointer deletes it.
        if (mFeeder)
            mFeeder->wait();
        // Still set only when finish() was not called. Closing it then ends the pipe for a reader
        // that is still waiting.
        if (mWriter >= 0)
            close(mWriter);
    }
    bool isOpen() const { return mWriter >= 0; }
    QString path() const { return mPath; }
    // Written from a thread of its own: the reader may need the main thread
    // before the pipe has room for all of it.
    void finish(const QByteArray &content = QByteArray())
    {
        // The descriptor changes hands: the thread closes it, and mWriter becomes -1 so that the
        // destructor does not close the same number a second time.
        const int writer = std::exchange(mWriter, -1);
        // Both captures are copies, so the thread does not depend on the caller's byte array,
        // which may be a temporary such as the result of readAll().
        mFeeder.reset(QThread::create([writer, content] {
            for (qsizetype done = 0; done < content.size();) {
                // A write to a pipe may take fewer bytes than it is given, so the loop goes on
                // from the count already done. With empty content it does not run at all, and the
                // reader gets an end of file with no data.
                const ssize_t n = write(writer, content.constData() + done, size_t(content.size() - done));
                // An error ends the loop but not the thread's work: the close below still happens,
                // so the reader is not left waiting.
                if (n <= 0)
                    break;
                done += n;
            }
            close(writer);
        }));
        mFeeder->start();
    }

private:
    QString mPath;
    int mWriter = -1;
    QScopedPointer<QThread> mFeeder;
};

// Runs a step on each signal it is connected to until the step says done.
class OnSignal : public QObject
{
    Q_OBJECT
public:
    // The step is run on the thread that emits the signal, inside the emission, when both objects
    // live in the same thread as they do here.
    explicit OnSignal(std::function<bool()> step) : mStep(std::move(step)) {}
    bool fired() const { return mbDone; }
public slots:
    // A slot is needed because the test connects with the string form of connect(), which cannot
    // take a lambda. As long as the step returns false the next signal runs it again; after the
    // first true further signals are ignored.
    void fire()
    {
        if (!mbDone)
            mbDone = mStep();
    }

private:
    std::function<bool()> mStep;
    bool mbDone = false;
};

}

// The media viewer's document and its bottom toolbar in a real window over
// the fixture card of a simulated unit: photo and recording shown, swipes,
// drawing, saving and grabbing, the side menu, the colour tray and the masks.
class TestMediaViewerDoc : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs initTestCase() once, then init() and cleanup() around every test function and
    // around every row of a data table. A slot ending in _data fills the table of the test with
    // the same name and is not a test itself.
    void initTestCase();
    void init();
    void cleanup();

    void photoShows();
    void timeTexts_data();
    void timeTexts();
    void progressBarAndBubble_data();
    void progressBarAndBubble();
    void recordingEndsPausedOnFirstFrame();
    void recordingInAlbumWithHash();
    void quickSwipesPastRecordings();
    void playPressWhileLastFileOpens();
    void playWithinTheTurnAfterOpening();
    void swipe_data();
    void swipe();
    void tapsDuringSlideDoNothing();
    void oneShapePerToolPress_data();
    void oneShapePerToolPress();
    void leavingEditorClearsShapes();
    void saveWritesPhotoAsShown_data();
    void saveWritesPhotoAsShown();
    void saveToUnwritablePathReportsFailure();
    void screenshotWritesFrame();
    void screenshotFailureLiftsFlash_data();
    void screenshotFailureLiftsFlash();
    void colourTray();
    void sideMenuPaging();
    void popoutMasks();

    void toolbarButtonSets();
    void toolbarSwatchTable_data();
    void toolbarSwatchTable();
    void toolbarSwatchRemembered();
    void toolbarEnableAndPress();
    void toolbarPlayPauseOnLeftmost();
    void toolbarDeleteAndMissingIds();
    void toolbarVolumeMasks();

private:
    // Gives the path in the host's file system, which QFile and the document can open. The unit's
    // own path for the same file starts with /mnt/sdcard/DCIM and is what TestSim::readFile()
    // takes.
    QString dcim(const QString &relative) const { return GalleryCard::dcimOf(*mSim) + QLatin1Char('/') + relative; }
    // Searches the object tree below the root by objectName. A name that is not there gives a null
    // pointer, which most callers use without a check, so renaming an object in the QML crashes
    // the test instead of failing it.
    QQuickItem *child(const char *name) const { return mRoot->findChild<QQuickItem *>(QLatin1String(name)); }
    QObject *canvas() const { return mRoot->findChild<QObject *>(QStringLiteral("canvas")); }
    QVariant call(QObject *target, const char *function, const QVariant &arg = QVariant());
    // Maps a point of an item to window pixels, with any scaling of the item applied, and rounds
    // it to whole pixels as mouse events need.
    QPoint at(QQuickItem *item, QPointF local) const { return item->mapToScene(local).toPoint(); }
    void drag(QPoint from, QPoint to, int steps = 8);
    void showPhoto(const QString &path);
    void playRecording(const QString &path);
    void waitToolbarsSettled();
    void startOpening(const QString &path);
    int finishedShapes() const { return canvas()->property("finishedShapes").toInt(); }
    QVector<QQuickItem *> rowButtons() const;
    void pressButton(QQuickItem *button);

    // Members are destroyed in reverse order of declaration, so the view with its player goes
    // before the simulated unit whose card holds the files.
    QScopedPointer<TestSim> mSim;
    QScopedPointer<QQuickView> mView;
    // Owned by the view, so it is not deleted here. It stays the same object for the whole run,
    // which is why state left on it would reach the next test.
    QQuickItem *mRoot = nullptr;
    // Owned by the test object: made in init() and deleted in cleanup(), so it is valid only while
    // a test runs.
    MediaToolbar *mToolbar = nullptr;
    // Holds the named pipes and the screenshots. The folder and its content are removed when the
    // test object goes.
    QTemporaryDir mOut;
};

void TestMediaViewerDoc::initTestCase()
{
    // A failed check in this function makes QtTest skip the test functions, so they may rely on
    // the card, the window and mRoot being there.
    mSim.reset(new TestSim);
    QVERIFY(GalleryCard::install(*mSim));
    mView.reset(new QQuickView);
    // Set before the source is loaded, because bindings that use rootItem are evaluated while the
    // document is being created.
    mView->rootContext()->setContextProperty(QStringLiteral("rootItem"), MorvTranslator::getInstance());
    mView->setSource(QUrl(QStringLiteral("qrc:/qml/MediaViewerScene.qml")));
    QCOMPARE(mView->status(), QQuickView::Ready);
    // Fixed numbers in the tests rest on this width: four toolbar buttons of 256 fill it, and the
    // table of the progress bar counts with 1024.
    mView->resize(1024, 600);
    mView->show();
    QVERIFY(QTest::qWaitForWindowExposed(mView.data()));
    mRoot = mView->rootObject();
    // The id that a touch on a mask reports. popoutMasks() and toolbarVolumeMasks() expect 1033
    // and tell it apart from the ids of the buttons.
    mRoot->setProperty("maskButtonID", 1033);
}

void TestMediaViewerDoc::init()
{
    // Set again for every test, since screenshotFailureLiftsFlash() lowers it to 1500 and
    // cleanup() does not put it back.
    mRoot->setProperty("grabBoundMs", 5000);
    // A new toolbar object has no remembered swatch colour, so a colour chosen in one test or
    // table row does not reach the next.
    mToolbar = new MediaToolbar(QStringLiteral("bottomToolbar"), mRoot);
    QVERIFY(mToolbar->isValid());
}

void TestMediaViewerDoc::cleanup()
{
    // Paused first, so that a recording started by the test does not play on behind the next one.
    call(mRoot, "pauseVideo");
    mRoot->setProperty("isDmgCatVisible", false);
    mRoot->setProperty("isSwatchVisible", false);
    mRoot->findChild<QObject *>(QStringLiteral("popoutContainer"))->setProperty("type", 0);
    mRoot->setProperty("mediaMode", 0);
    canvas()->setProperty("mode", -1);
    // These flags come after mode and mediaMode because those can change them: choosing a tool
    // hides both toolbars, and entering video mode copies the top toolbar's flag to the bottom
    // one.
    child("topToolbar")->setProperty("isShowing", true);
    child("bottomToolbar")->setProperty("isShowing", true);
    delete mToolbar;
    mToolbar = nullptr;
    // Deferred deletions posted so far are carried out now. Otherwise items on their way out could
    // still be counted in the next test, for instance among the children of the button row.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // screenshotFailureLiftsFlash() hides the window, and a failed check there returns before it
    // is shown again. A hidden window would spoil the tests that follow.
    if (!mView->isExposed()) {
        mView->show();
        QVERIFY(QTest::qWaitForWindowExposed(mView.data()));
    }
    // The next test often begins with a tap, and a tap is ignored while a toolbar slides.
    waitToolbarsSettled();
}

// Functions written in QML take and return QVariant as seen from C++, so both the argument and the
// result are passed as that type. An invalid arg means a call without arguments. When no function
// matches, the result stays an invalid QVariant. The call runs directly, so the result is there on
// return.
QVariant TestMediaViewerDoc::call(QObject *target, const char *function, const QVariant &arg)
{
    QVariant result;
    if (arg.isValid())
        QMetaObject::invokeMethod(target, function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, arg));
    else
        QMetaObject::invokeMethod(target, function, Q_RETURN_ARG(QVariant, result));
    return result;
}

void TestMediaViewerDoc::drag(QPoint from, QPoint to, int steps)
{
    QTest::mousePress(mView.data(), Qt::LeftButton, Qt::NoModifier, from);
    // Moves in equal parts, so the scene sees a finger travelling and not a jump: 120 pixels in 8
    // steps is 15 pixels a move. The last step lands exactly on the end point.
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(mView.data(), from + (to - from) * i / steps);
    QTest::mouseRelease(mView.data(), Qt::LeftButton, Qt::NoModifier, to);
}

// As in the other helpers with checks, a failed check returns from the helper and not from the
// test. The test is marked as failed but its next lines still run.
void TestMediaViewerDoc::showPhoto(const QString &path)
{
    // The image path is handed over percent-encoded, slashes included: "run #2/a" becomes
    // "run%20%232%2Fa". The encoded text is plain ASCII, so fromLatin1 loses nothing. Recordings
    // differ: vidPath takes the plain path.
    mRoot->setProperty("imgPath", QString::fromLatin1(QUrl::toPercentEncoding(path)));
    mRoot->setProperty("mediaMode", 0);
    QTRY_COMPARE(child("photo")->property("status").toInt(), 1); // Image.Ready
}

void TestMediaViewerDoc::playRecording(const QString &path)
{
    // The spy exists before the path changes, so the stop report of an earlier recording is
    // recorded too. That is why the wait looks at the last report and not the first.
    QSignalSpy status(mRoot, SIGNAL(videoStatus(int)));
    mRoot->setProperty("vidPath", path);
    mRoot->setProperty("mediaMode", 1);
    call(mRoot, "playPauseVideo");
    // A recording shown before is stopped first (2), then this one plays (0).
    QTRY_VERIFY_WITH_TIMEOUT(!status.isEmpty() && status.last().first().toInt() == 0, 15000);
    // 1 is the report for paused, which also comes at the end of a recording. Found here, it would
    // mean the press had paused the player on the way to playing.
    for (const QList<QVariant> &args : status)
        QVERIFY(args.first().toInt() != 1);
}

// The player takes the pipe and plays it, and stays in its opening.
void TestMediaViewerDoc::startOpening(const QString &path)
{
    mRoot->setProperty("mediaMode", 1);
    mRoot->setProperty("vidPath", path);
    call(mRoot, "playPauseVideo");
    // The player reports playing although no byte has come through the pipe, which makes this the
    // sign that it has taken the file and now waits inside the opening.
    QTRY_COMPARE(child("videoPlayback")->property("playbackState").toInt(), 1); // MediaPlayer.PlayingState
}

void TestMediaViewerDoc::waitToolbarsSettled()
{
    QQuickItem *top = child("topToolbar");
    // Shown, the top toolbar sits at 0; hidden, it sits one own height above the window, so 80
    // high gives -80. The bottom one mirrors this: one height above the lower edge, or just below
    // it. The macro works out both sides again on every try.
    QTRY_COMPARE(top->y(), top->property("isShowing").toBool() ? 0.0 : -top->height());
    QQuickItem *bottom = child("bottomToolbar");
    const double shown = mRoot->height() - bottom->height();
    QTRY_COMPARE(bottom->y(), bottom->property("isShowing").toBool() ? shown : mRoot->height());
}

QVector<QQuickItem *> TestMediaViewerDoc::rowButtons() const
{
    QVector<QQuickItem *> items;
    // Goes through the toolbar's own list and not the children of the row, because the row may
    // still hold items that wait for their deferred deletion. The pointers are good only until the
    // button set changes.
    for (ToolbarButton *button : mToolbar->buttons())
        items << qobject_cast<QQuickItem *>(button->qmlObject());
    return items;
}

// A real click at the middle of the button, so whatever lies on top gets it. The mask tests rely
// on this: a covered button must not see the press.
void TestMediaViewerDoc::pressButton(QQuickItem *button)
{
    QTest::mouseClick(mView.data(), Qt::LeftButton, Qt::NoModifier,
                      at(button, QPointF(button->width() / 2, button->height() / 2)));
}

// ---- views ----

// "Pipe run #2" holds a red photo: the path reaches the document encoded and
// the photo really shows in its 16:9 box under the toolbar.
void TestMediaViewerDoc::photoShows()
{
    showPhoto(dcim(QStringLiteral("Pipe run #2/DCF_0001.jpg")));
    QQuickItem *photo = child("photo");
    // 80 is the height of the top toolbar. The photo takes the rest of the scene's height, so in a
    // scene 600 high the box is 520 high and about 924.4 wide, with some 49.8 left free on each
    // side.
    QCOMPARE(photo->y(), 80.0);
    QCOMPARE(photo->height(), mRoot->height() - 80);
    QVERIFY(qAbs(photo->width() - photo->height() * 16 / 9) < 1);
    QCOMPARE(photo->x(), (mRoot->width() - photo->width()) / 2);
    QColor pixel;
    const QPoint centre = at(photo, QPointF(photo->width() / 2, photo->height() / 2));
    // An image that is ready may not be in a drawn frame yet, so frames are grabbed until the red
    // arrives. The limits are loose because JPEG does not keep colours exactly. The assignment in
    // the first operand runs before the green and blue checks read the pixel.
    QTRY_VERIFY_WITH_TIMEOUT((pixel = mView->grabWindow().pixelColor(centre)).red() > 200 && pixel.green() < 60
                                     && pixel.blue() < 60, 5000);
    QVERIFY(!child("videoPlayback")->isVisible());
    QVERIFY(!child("videoProgressBar")->isVisible());
    QVERIFY(!child("bottomToolbar")->isVisible());
}

void TestMediaViewerDoc::timeTexts_data()
{
    // The text is rounded to the nearest second, halves upward: 4400 ms is 0:04 and 4500 ms is
    // 0:05. Rounding has to come before the split into minutes, or 59600 ms would read 0:60 and
    // not 1:00. 754 s is 12 times 60 plus 34.
    QTest::addColumn<double>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0:00";
    QTest::newRow("4.4 s") << 4400.0 << "0:04";
    QTest::newRow("4.5 s") << 4500.0 << "0:05";
    QTest::newRow("59.6 s") << 59600.0 << "1:00";
    QTest::newRow("754 s") << 754000.0 << "12:34";
    QTest::newRow("12:40") << 760000.0 << "12:40";
}

void TestMediaViewerDoc::timeTexts()
{
    QFETCH(double, ms);
    QFETCH(QString, text);
    QCOMPARE(call(child("videoProgressBar"), "timeText", ms).toString(), text);
}

// Percent of the total to the nearest whole number, the bar as wide as that
// part of the screen, and the bubble stopping at both ends of the bar.
void TestMediaViewerDoc::progressBarAndBubble_data()
{
    QTest::addColumn<double>("elapsed");
    QTest::addColumn<int>("percent");
    QTest::addColumn<double>("boxX");
    QTest::addColumn<double>("pointerCentre");
    // Width 1024, total 10 s; the box is 76 wide.
    QTest::newRow("start") << 0.0 << 0 << 0.0 << 0.0;
    // 200 of 10000 ms is 2 percent, and 2 percent of 1024 is 20.48. A box of 76 centred there
    // would begin at -17.52, so it stops at 0 while the pointer still marks 20.48.
    QTest::newRow("near start") << 200.0 << 2 << 0.0 << 20.48;
    QTest::newRow("middle") << 5000.0 << 50 << 512.0 - 38 << 512.0;
    // 99 percent of 1024 is 1013.76. A centred box would begin at 975.76 and run off the screen,
    // so it stops at 948 and the pointer sits 65.76 inside it.
    QTest::newRow("near stop") << 9900.0 << 99 << 1024.0 - 76 << 1013.76;
    QTest::newRow("end") << 10000.0 << 100 << 1024.0 - 76 << 1024.0;
}

void TestMediaViewerDoc::progressBarAndBubble()
{
    QFETCH(double, elapsed);
    QFETCH(int, percent);
    QFETCH(double, boxX);
    QFETCH(double, pointerCentre);
    mRoot->setProperty("mediaMode", 1);
    QQuickItem *bar = child("videoProgressBar");
    // The bar is the same item in every row, so the numbers of the row before are cleared first.
    call(bar, "reset");
    call(bar, "total", 10000.0);
    QCOMPARE(bar->property("totalTime").toString(), QStringLiteral("0:10"));
    call(bar, "elapsed", elapsed);
    QCOMPARE(bar->property("progressPercent").toInt(), percent);
    auto *red = bar->findChild<QQuickItem *>(QStringLiteral("progressBar"));
    QCOMPARE(red->width(), bar->width() * percent / 100);
    QCOMPARE(red->height(), 12.0);
    auto *bubble = bar->findChild<QQuickItem *>(QStringLiteral("progressBubble"));
    // The bubble follows the bar's end as laid out (whole-percent steps).
    const double target = red->width();
    auto *box = bubble->findChild<QQuickItem *>(QStringLiteral("bubbleBox"));
    QVariantMap layout = call(bubble, "layout", target).toMap();
    QVERIFY(qAbs(box->x() - layout.value(QStringLiteral("box")).toDouble()) < 0.01);
    // The function is asked here with the exact position from the table, independent of how the
    // bar was laid out. The pointer is given relative to the box, so the sum of both is the place
    // on the screen.
    layout = call(bubble, "layout", elapsed / 10000.0 * 1024).toMap();
    QVERIFY2(qAbs(layout.value(QStringLiteral("box")).toDouble() - boxX) < 0.01, qPrintable(QString::number(layout.value(QStringLiteral("box")).toDouble())));
    QVERIFY(qAbs(layout.value(QStringLiteral("box")).toDouble() + layout.value(QStringLiteral("pointer")).toDouble()
                 - pointerCentre) < 0.01);
    // A target beyond the 1024 wide bar has no layout, and the function answers null instead of a
    // clamped position.
    QVERIFY(call(bubble, "layout", 1100.0).isNull());
    call(bar, "reset");
    QCOMPARE(bar->property("progressPercent").toInt(), 0);
    QCOMPARE(bar->property("elapsedTime").toString(), QStringLiteral("0:00"));
    QCOMPARE(bar->property("totalMs").toDouble(), 0.0);
}

// The fixture's recordings last one second: playing reports 0, the end
// reports paused with the first frame on screen (the ball, not black).
void TestMediaViewerDoc::recordingEndsPausedOnFirstFrame()
{
    // playRecording() has a spy of its own that ends with it. This one keeps listening, so the
    // report at the end of the recording is caught even when it comes early.
    QSignalSpy status(mRoot, SIGNAL(videoStatus(int)));
    playRecording(dcim(QStringLiteral("100MORV/DCF_0003.avi")));
    QQuickItem *video = child("videoPlayback");
    QQuickItem *bar = child("videoProgressBar");
    QTRY_VERIFY_WITH_TIMEOUT(bar->property("totalMs").toDouble() > 500, 10000);
    QCOMPARE(bar->property("totalTime").toString(), QStringLiteral("0:01"));
    QTRY_VERIFY_WITH_TIMEOUT(status.last().first().toInt() == 1, 15000);
    QCOMPARE(video->property("playbackState").toInt(), 2); // MediaPlayer.PausedState
    // The player goes back to the start after it has paused, so the position may reach 0 a little
    // after the report.
    QTRY_COMPARE(video->property("position").toInt(), 0);
    QCOMPARE(bar->property("elapsedTime").toString(), QStringLiteral("0:00"));
    const QRect area(at(video, QPointF(0, 0)), video->size().toSize());
    int bright = 0;
    // Looks at every second pixel in both directions and counts the bright ones, starting from
    // zero with each new grab. A black picture counts 0, while more than 20 samples can only come
    // from something light in the frame.
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
        const QImage shot = mView->grabWindow().copy(area);
        bright = 0;
        for (int y = 0; y < shot.height(); y += 2)
            for (int x = 0; x < shot.width(); x += 2)
                bright += qGray(shot.pixel(x, y)) > 200 ? 1 : 0;
        return bright > 20;
    }()), 5000);
    // A release on the bar seeks there: the middle of one second.
    QTest::mouseClick(mView.data(), Qt::LeftButton, Qt::NoModifier, at(bar, QPointF(bar->width() / 2, bar->height() - 4)));
    // Half of a one second recording is 500 ms. The margin of 150 leaves room for a player that
    // seeks to a nearby frame.
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(video->property("position").toInt() - 500) < 150, 5000);
    // Played again, the total comes back for the bar.
    status.clear();
    // The spy was cleared just before, so the first report belongs to this press. It must be
    // playing at once: the same file is still loaded and there is nothing to stop.
    call(mRoot, "playPauseVideo");
    QTRY_VERIFY_WITH_TIMEOUT(!status.isEmpty() && status.first().first().toInt() == 0, 10000);
    QVERIFY(bar->property("totalMs").toDouble() > 500);
    QTRY_VERIFY_WITH_TIMEOUT(bar->property("progressPercent").toInt() > 0, 10000);
}

// A "#" in an album's name stays part of the file name.
void TestMediaViewerDoc::recordingInAlbumWithHash()
{
    const QString file = dcim(QStringLiteral("Pipe run #2/DCF_0009.avi"));
    // The album holds no recording under this name, and QFile::copy() does not overwrite, so the
    // check would fail if the file already existed. In a URL everything after a bare "#" is a
    // fragment, which would cut the path off at "Pipe run ".
    QVERIFY(QFile::copy(dcim(QStringLiteral("100MORV/DCF_0003.avi")), file));
    playRecording(file);
    QTRY_VERIFY_WITH_TIMEOUT(child("videoProgressBar")->property("totalMs").toDouble() > 500, 10000);
}

// Swipes past recordings quicker than the player opens them: taken down while
// it opens a file, GStreamer's player aborts the program. The viewer ends on
// the last recording, ready to play.
void TestMediaViewerDoc::quickSwipesPastRecordings()
{
    // Recordings alternate with empty paths, so each step either gives the player a file or takes
    // one away.
    const QStringList paths { dcim(QStringLiteral("100MORV/DCF_0003.avi")), QString(),
                              dcim(QStringLiteral("Recordings/DCF_0001.avi")), QString() };
    mRoot->setProperty("mediaMode", 1);
    // The fixed seed gives the same waits on every run, between 0 and 39 ms each.
    QRandomGenerator random(7);
    for (int i = 0; i < 400; ++i) {
        mRoot->setProperty("vidPath", paths.at(i % paths.size()));
        // 9 and 4 share no factor, so the presses walk through all four entries, the empty ones
        // included: step 0 hits entry 0, step 9 entry 1, step 18 entry 2, step 27 entry 3.
        if (i % 9 == 0)
            call(mRoot, "playPauseVideo");
        // Anywhere from no time to a quick thumb's swipe between two files.
        QTest::qWait(int(random.bounded(40)));
    }
    // This file is not in the loop above, so the player has to open it anew and cannot pass with
    // something left over from the swipes.
    playRecording(dcim(QStringLiteral("Recordings/DCF_0002.avi")));
    QTRY_VERIFY_WITH_TIMEOUT(child("videoProgressBar")->property("totalMs").toDouble() > 500, 10000);
}

// A press while the last file still opens is meant for the file just shown,
// not for the one still opening.
void TestMediaViewerDoc::playPressWhileLastFileOpens()
{
    OpeningFile opening(mOut.filePath(QStringLiteral("opening.avi")));
    QVERIFY(opening.isOpen());
    startOpening(opening.path());

    // Made after startOpening(), so reports of the pipe's own start are not counted.
    QSignalSpy status(mRoot, SIGNAL(videoStatus(int)));
    mRoot->setProperty("vidPath", dcim(QStringLiteral("Recordings/DCF_0002.avi")));
    // The player's state is still playing, because of the pipe. A plain toggle on that state would
    // pause and report 1, which the loop below rules out.
    call(mRoot, "playPauseVideo");
    // Ends the pipe with no content. The opening is over, though with nothing to play, and the
    // waiting file can be taken up.
    opening.finish();
    QTRY_VERIFY_WITH_TIMEOUT(!status.isEmpty() && status.last().first().toInt() == 0, 15000);
    for (const QList<QVariant> &args : status)
        QVERIFY(args.first().toInt() != 1);
    QVERIFY(child("videoPlayback")->property("source").toUrl().path().endsWith(QLatin1String("DCF_0002.avi")));
}

// The player's report that the last file opened applies the waiting change
// a turn later. A recording swiped to and played within that turn plays on.
void TestMediaViewerDoc::playWithinTheTurnAfterOpening()
{
    OpeningFile opening(mOut.filePath(QStringLiteral("opened.avi")));
    QVERIFY(opening.isOpen());
    startOpening(opening.path());
    // This change has to wait, since the pipe is still opening. The step below replaces it before
    // it is applied.
    mRoot->setProperty("vidPath", dcim(QStringLiteral("Recordings/DCF_0001.avi")));

    QObject *player = child("videoPlayback");
    // The step captures its surroundings by reference. player and next are declared before opened,
    // so they outlive it, and opened goes before the pipe.
    const QString next = dcim(QStringLiteral("Recordings/DCF_0002.avi"));
    // Connected after the document's own handler, so it runs in the same turn.
    OnSignal opened([&] {
        // While the player still loads, the step returns false and stays armed. Any other status
        // means the opening has come to an end.
        if (player->property("status").toInt() == 2) // MediaPlayer.Loading
            return false;
        // Both lines run inside the player's own signal, before control returns to the event loop
        // where the waiting change would be applied.
        mRoot->setProperty("vidPath", next);
        call(mRoot, "playVideo");
        return true;
    });
    // Slots run in the order they were connected. The document connected its handler when it was
    // loaded, so it comes before this one.
    QVERIFY(connect(player, SIGNAL(statusChanged()), &opened, SLOT(fire())));
    QFile recording(dcim(QStringLiteral("100MORV/DCF_0003.avi")));
    QVERIFY(recording.open(QIODevice::ReadOnly));
    // The bytes of a real recording, so this opening ends in success, unlike the empty pipe of
    // playPressWhileLastFileOpens().
    opening.finish(recording.readAll());
    QTRY_VERIFY_WITH_TIMEOUT(opened.fired(), 15000);
    // Well after the turn: the recording swiped to has played on.
    QTRY_VERIFY_WITH_TIMEOUT(player->property("position").toInt() > 200, 15000);
    QCOMPARE(player->property("playbackState").toInt(), 1); // MediaPlayer.PlayingState
    QVERIFY(player->property("source").toUrl().path().endsWith(QLatin1String("Recordings/DCF_0002.avi")));
}

// A drag of up to 100 pixels is a tap (toolbars toggle); beyond, a swipe.
void TestMediaViewerDoc::swipe_data()
{
    QTest::addColumn<int>("distance");
    QTest::addColumn<int>("next");
    QTest::addColumn<int>("previous");
    QTest::addColumn<bool>("toggles");
    // The limit is strict: exactly 100 is still a tap and 101 is a swipe. Dragging right asks for
    // the previous medium, dragging left for the next.
    QTest::newRow("100 right") << 100 << 0 << 0 << true;
    QTest::newRow("101 right") << 101 << 0 << 1 << false;
    QTest::newRow("100 left") << -100 << 0 << 0 << true;
    QTest::newRow("101 left") << -101 << 1 << 0 << false;
    QTest::newRow("tap") << 0 << 0 << 0 << true;
}

void TestMediaViewerDoc::swipe()
{
    QFETCH(int, distance);
    QFETCH(int, next);
    QFETCH(int, previous);
    QFETCH(bool, toggles);
    showPhoto(dcim(QStringLiteral("100MORV/DCF_0001.jpg")));
    QSignalSpy nextSpy(mRoot, SIGNAL(nextMedia()));
    QSignalSpy previousSpy(mRoot, SIGNAL(previousMedia()));
    // Starts on the side away from the drag's direction, so both the start and the end stay well
    // inside the window.
    const QPoint from(distance > 0 ? 300 : 700, 300);
    const QPoint to = from + QPoint(distance, 0);
    QTest::mousePress(mView.data(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(mView.data(), from + QPoint(distance / 2, 0));
    QTest::mouseMove(mView.data(), to);
    // The indicator of the side dragged from grows: 200 x (1 - 2^-d).
    auto *left = child("swipeIndicatorLeft");
    auto *right = child("swipeIndicatorRight");
    // The drag counts in hundreds of pixels: 100 gives 200 x (1 - 1/2) = 100, 101 gives about
    // 100.7 and so 101 after rounding, and a tap gives 0. The width nears 200 but does not reach
    // it.
    const double expected = 200 * (1 - std::pow(2.0, -std::abs(distance) / 100.0));
    QCOMPARE(qRound((distance > 0 ? left : right)->width()), qRound(expected));
    QCOMPARE((distance > 0 ? right : left)->width(), 0.0);
    QTest::mouseRelease(mView.data(), Qt::LeftButton, Qt::NoModifier, to);
    // The signals are sent while the release is handled, so the counts can be read without
    // waiting.
    QCOMPARE(nextSpy.count(), next);
    QCOMPARE(previousSpy.count(), previous);
    // cleanup() left the toolbar shown, so a toggle shows as false here.
    QCOMPARE(child("topToolbar")->property("isShowing").toBool(), !toggles);
    QCOMPARE(left->width(), 0.0);
    QCOMPARE(right->width(), 0.0);
}

void TestMediaViewerDoc::tapsDuringSlideDoNothing()
{
    showPhoto(dcim(QStringLiteral("100MORV/DCF_0001.jpg")));
    QQuickItem *top = child("topToolbar");
    QTest::mouseClick(mView.data(), Qt::LeftButton, Qt::NoModifier, QPoint(500, 300));
    QVERIFY(!top->property("isShowing").toBool());
    // The click comes 20 ms after the last one, while the toolbar is still sliding out. Had it
    // counted, the flag would be true again.
    QTest::mouseClick(mView.data(), Qt::LeftButton, Qt::NoModifier, QPoint(520, 300), 20);
    QVERIFY(!top->property("isShowing").toBool());
    QTRY_COMPARE(top->y(), -80.0);
    QTest::mouseClick(mView.data(), Qt::LeftButton, Qt::NoModifier, QPoint(500, 320));
    QVERIFY(top->property("isShowing").toBool());
    QTRY_COMPARE(top->y(), 0.0);
    // Entering video mode, the bottom toolbar takes the top one's flag.
    QTest::mouseClick(mView.data(), Qt::LeftButton, Qt::NoModifier, QPoint(500, 300));
    QVERIFY(!top->property("isShowing").toBool());
    waitToolbarsSettled();
    // Set against the top toolbar's flag on purpose. With both equal, the copy made on entering
    // video mode could not be seen.
    child("bottomToolbar")->setProperty("isShowing", true);
    mRoot->setProperty("mediaMode", 1);
    QVERIFY(!child("bottomToolbar")->property("isShowing").toBool());
    // With the toolbar out the progress bar sits at the bottom of the scene.
    QQuickItem *bar = child("videoProgressBar");
    QTRY_COMPARE(bar->y() + bar->height(), mRoot->height());
}

// ---- editor ----

void TestMediaViewerDoc::oneShapePerToolPress_data()
{
    // The modes are 0 for a circle, 1 for an arrow and 2 for text, with -1 for no tool. The length
    // is a horizontal drag in window pixels.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("length");
    QTest::newRow("circle") << 0 << 120;
    QTest::newRow("arrow") << 1 << 150;
    QTest::newRow("text") << 2 << 60;
    QTest::newRow("small circle") << 0 << 2;
}

void TestMediaViewerDoc::oneShapePerToolPress()
{
    QFETCH(int, mode);
    QFETCH(int, length);
    showPhoto(dcim(QStringLiteral("100MORV/DCF_0001.jpg")));
    mRoot->setProperty("mediaMode", 2);
    QObject *c = canvas();
    QSignalSpy edited(mRoot, SIGNAL(imageEdited(bool)));
    // Text with markup characters, so the check further down can tell plain text from interpreted
    // text.
    c->setProperty("annotationText", QStringLiteral("<b>Crack</b> & root"));
    c->setProperty("mode", mode);
    // A tool slides both toolbars out.
    QVERIFY(!child("topToolbar")->property("isShowing").toBool());
    QVERIFY(!child("bottomToolbar")->property("isShowing").toBool());
    // A press during the slide would be ignored, and no shape would come of it.
    waitToolbarsSettled();
    const QPoint from(300, 300);
    drag(from, from + QPoint(length, 0));
    QCOMPARE(finishedShapes(), 1);
    QCOMPARE(edited.count(), 1);
    QCOMPARE(edited.first().first().toBool(), true);
    // A tool is good for one shape: the release puts the mode back to none, so every further shape
    // needs a new choice.
    QCOMPARE(c->property("mode").toInt(), -1);
    // The release brought the toolbars back.
    QVERIFY(child("topToolbar")->property("isShowing").toBool());

    const QVariantList shapes = c->property("movableObjectsList").toList();
    auto *shape = qvariant_cast<QQuickItem *>(shapes.first().toMap().value(QStringLiteral("object")));
    QVERIFY(shape);
    // Shapes are measured on a canvas 1080 high that is scaled to the photo's height. For a photo
    // 520 high the scale is about 0.48, so a drag of 120 window pixels is a circle of about 249 on
    // the canvas.
    const double scale = child("photo")->height() / 1080;
    if (mode == 0) {
        const double diameter = std::max(5.0, length / scale);
        QVERIFY2(qAbs(shape->width() - diameter) < 3, qPrintable(QString::number(shape->width())));
        QCOMPARE(shape->width(), shape->height());
        // A drag of 2 is about 4.2 on the canvas, below the smallest diameter, so the width must
        // be exactly 5.
        if (length < 5)
            QCOMPARE(shape->width(), 5.0);
        QCOMPARE(shape->property("circleColor").value<QColor>(), QColor(Qt::red));
    } else if (mode == 1) {
        QVERIFY(qAbs(shape->width() - length / scale) < 3);
        QCOMPARE(shape->height(), 6.0);
        // A level arrow may come out just above 0 or just below 360 degrees, since the angle wraps
        // there.
        QVERIFY(shape->property("angleView").toDouble() < 1 || shape->property("angleView").toDouble() > 359);
    } else {
        auto *text = shape->findChild<QQuickItem *>(QStringLiteral("dmgText"));
        QCOMPARE(text->property("text").toString(), QStringLiteral("<b>Crack</b> & root"));
        QCOMPARE(text->property("textFormat").toInt(), 0); // Text.PlainText
        // The text followed the finger.
        const QPointF end = qobject_cast<QQuickItem *>(c)->mapFromScene(QPointF(from + QPoint(length, 0)));
        QVERIFY(qAbs(shape->x() - end.x()) < 3 && qAbs(shape->y() - end.y()) < 3);
    }

    // Without a tool a press draws nothing, and only toggles the toolbars.
    waitToolbarsSettled();
    drag(QPoint(500, 350), QPoint(600, 400));
    QCOMPARE(finishedShapes(), 1);
    QCOMPARE(edited.count(), 1);
    QVERIFY(!child("topToolbar")->property("isShowing").toBool());
}

// Leaving the editor removes every shape; the photo stays as it was.
void TestMediaViewerDoc::leavingEditorClearsShapes()
{
    const QString file = dcim(QStringLiteral("100MORV/DCF_0001.jpg"));
    // Read through the unit's own path, so the bytes compared are those on the simulated card.
    const QByteArray before = mSim->readFile(QStringLiteral("/mnt/sdcard/DCIM/100MORV/DCF_0001.jpg"));
    showPhoto(file);
    mRoot->setProperty("mediaMode", 2);
    canvas()->setProperty("mode", 1);
    waitToolbarsSettled();
    drag(QPoint(300, 300), QPoint(500, 400));
    // The first shape used up its tool, so the second needs the mode set again, and another wait
    // for the toolbars that slide out.
    canvas()->setProperty("mode", 0);
    waitToolbarsSettled();
    drag(QPoint(600, 300), QPoint(700, 400));
    QCOMPARE(finishedShapes(), 2);
    const QVariantList shapes = canvas()->property("movableObjectsList").toList();
    // A QPointer turns null when its object is deleted. This proves the shape itself is gone and
    // not just dropped from the list, which may happen a little after the count reaches 0.
    QPointer<QObject> first = qvariant_cast<QObject *>(shapes.first().toMap().value(QStringLiteral("object")));
    mRoot->setProperty("mediaMode", 0);
    QCOMPARE(finishedShapes(), 0);
    QTRY_VERIFY(first.isNull());
    QVERIFY(child("swipeArea")->isVisible());
    QCOMPARE(mSim->readFile(QStringLiteral("/mnt/sdcard/DCIM/100MORV/DCF_0001.jpg")), before);
}

// The save is the photo as shown, stretched to 1920 x 1080 whatever its own
// size, with the shapes on it; it reports the file once written.
void TestMediaViewerDoc::saveWritesPhotoAsShown_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("640 x 360") << QSize(640, 360);
    QTest::newRow("1280 x 720") << QSize(1280, 720);
}

void TestMediaViewerDoc::saveWritesPhotoAsShown()
{
    QFETCH(QSize, size);
    // Left half green, right half blue.
    QImage source(size, QImage::Format_RGB32);
    source.fill(QColor(0, 160, 0));
    // The painter is a temporary that ends with this statement, so painting is finished before the
    // image is saved.
    QPainter(&source).fillRect(QRect(size.width() / 2, 0, size.width() / 2, size.height()), QColor(0, 0, 200));
    const QString photoFile = dcim(QStringLiteral("100MORV/DCF_0020.jpg"));
    QVERIFY(source.save(photoFile, "JPEG", 95));
    showPhoto(photoFile);
    mRoot->setProperty("mediaMode", 2);
    QObject *c = canvas();
    auto *canvasItem = qobject_cast<QQuickItem *>(c);
    // An arrow along canvas row 800, from x 200 to 900.
    c->setProperty("mode", 1);
    waitToolbarsSettled();
    drag(at(canvasItem, QPointF(200, 800)), at(canvasItem, QPointF(900, 800)));
    QCOMPARE(finishedShapes(), 1);

    // Both spies are made after the drawing, so the edited(true) of the arrow is not counted and
    // the one report seen is the false that the save sends.
    QSignalSpy saved(mRoot, SIGNAL(imageEditSaved(QString, bool)));
    QSignalSpy edited(mRoot, SIGNAL(imageEdited(bool)));
    const QString target = dcim(QStringLiteral("100MORV/DCF_0020_1.jpg"));
    call(mRoot, "saveImageEdit", target);
    QCOMPARE(edited.count(), 1);
    QCOMPARE(edited.first().first().toBool(), false);
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 10000);
    QCOMPARE(saved.first().at(0).toString(), target);
    QCOMPARE(saved.first().at(1).toBool(), true);

    const QImage out(target);
    QCOMPARE(out.size(), QSize(1920, 1080));
    // Wide limits, because the picture has been through JPEG twice: once as the source and once as
    // the save.
    auto isGreen = [&](int x, int y) { const QColor p = out.pixelColor(x, y); return p.green() > 110 && p.blue() < 80 && p.red() < 80; };
    auto isBlue = [&](int x, int y) { const QColor p = out.pixelColor(x, y); return p.blue() > 140 && p.green() < 80 && p.red() < 80; };
    // At its own size the photo would put blue at 0.75 of its width.
    QVERIFY(isGreen(300, 300));
    // Picks a point that is green only when the photo was stretched. For 640 x 360 it is (320 +
    // 640) / 2 = 480, for 1280 x 720 it is (640 + 960) / 2 = 800. Both lie left of 960, the middle
    // of the saved picture, but right of the photo's own middle.
    QVERIFY(isGreen((size.width() / 2 + std::min(size.width(), 960)) / 2, 100));
    QVERIFY(isGreen(900, 1000));
    QVERIFY(isBlue(1100, 100));
    QVERIFY(isBlue(1800, 1000));
    // The arrow, red over green, within a few rows of where it was drawn.
    int red = 0;
    // The arrow is 6 high around row 800, so the scan of rows 790 to 814 leaves room for rounding
    // in the drag. Column 550 is the middle of its run from 200 to 900. Three red rows are enough,
    // as the edges mix with the green.
    for (int y = 790; y < 815; ++y) {
        const QColor p = out.pixelColor(550, y);
        red += p.red() > 180 && p.green() < 90 ? 1 : 0;
    }
    QVERIFY2(red >= 3, qPrintable(QString::number(red)));
}

void TestMediaViewerDoc::saveToUnwritablePathReportsFailure()
{
    showPhoto(dcim(QStringLiteral("100MORV/DCF_0001.jpg")));
    mRoot->setProperty("mediaMode", 2);
    QSignalSpy saved(mRoot, SIGNAL(imageEditSaved(QString, bool)));
    // The folders in this path do not exist, so the file cannot be created.
    const QString target = mOut.path() + QStringLiteral("/missing/folder/x.jpg");
    call(mRoot, "saveImageEdit", target);
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 10000);
    QCOMPARE(saved.first().at(1).toBool(), false);
    QVERIFY(!QFile::exists(target));
}

void TestMediaViewerDoc::screenshotWritesFrame()
{
    playRecording(dcim(QStringLiteral("101MORV/DCF_0007.avi")));
    call(mRoot, "pauseVideo");
    QSignalSpy saved(mRoot, SIGNAL(screenShotSaved(QString, bool)));
    const QString target = mOut.path() + QStringLiteral("/DCF_0100.jpg");
    call(mRoot, "saveVideoScreenShot", target);
    QQuickItem *flash = child("screenShotFlash");
    // The flash is up as soon as the call returns, while the grab is still under way.
    QVERIFY(flash->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 10000);
    QCOMPARE(saved.first().at(1).toBool(), true);
    QCOMPARE(QImage(target).size(), QSize(1920, 1080));
    QTRY_VERIFY(!flash->isVisible());
}

// A grab that fails, cannot start or never completes still lifts the flash.
void TestMediaViewerDoc::screenshotFailureLiftsFlash_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("unwritable path") << "unwritable";
    QTest::newRow("cannot start") << "hidden window";
    QTest::newRow("never completes") << "hidden after start";
}

void TestMediaViewerDoc::screenshotFailureLiftsFlash()
{
    QFETCH(QString, how);
    playRecording(dcim(QStringLiteral("101MORV/DCF_0007.avi")));
    call(mRoot, "pauseVideo");
    // Below the 10 s that the test waits, so a grab that never completes is given up and reported
    // in time.
    mRoot->setProperty("grabBoundMs", 1500);
    QSignalSpy saved(mRoot, SIGNAL(screenShotSaved(QString, bool)));
    QString target = mOut.path() + QStringLiteral("/shot.jpg");
    if (how == QLatin1String("unwritable"))
        target = mOut.path() + QStringLiteral("/missing/shot.jpg");
    // Hidden before the call, the window cannot be grabbed. Hidden after it, further down, the
    // grab has begun but gets no frame to finish with.
    if (how == QLatin1String("hidden window"))
        mView->hide();
    call(mRoot, "saveVideoScreenShot", target);
    if (how == QLatin1String("hidden after start"))
        mView->hide();
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 10000);
    QCOMPARE(saved.first().at(1).toBool(), false);
    QTRY_VERIFY(!child("screenShotFlash")->isVisible());
    QVERIFY(!QFile::exists(target));
    // Rendering starts again here, which is when the grab given up earlier could still complete.
    mView->show();
    QVERIFY(QTest::qWaitForWindowExposed(mView.data()));
    // A late completion of the abandoned grab writes nothing.
    QTest::qWait(300);
    QCOMPARE(saved.count(), 1);
    QVERIFY(!QFile::exists(target));
}

void TestMediaViewerDoc::colourTray()
{
    showPhoto(dcim(QStringLiteral("100MORV/DCF_0001.jpg")));
    mRoot->setProperty("mediaMode", 2);
    mRoot->setProperty("isSwatchVisible", true);
    QQuickItem *tray = child("colorTray");
    QTRY_VERIFY(tray->isVisible());
    QCOMPARE(tray->x(), mRoot->width() / 2);
    QCOMPARE(tray->height(), mRoot->height() - 200);
    // A touch on the scene outside the tray and the swatch column does nothing.
    QSignalSpy clicks(mRoot, SIGNAL(buttonClick(int)));
    QSignalSpy colours(mRoot, SIGNAL(colorSelected(QString)));
    // This point is in the left half, and the tray begins at the middle of the scene.
    QTest::mouseClick(mView.data(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 300));
    QCOMPARE(finishedShapes(), 0);
    QVERIFY(child("topToolbar")->property("isShowing").toBool());
    // Blue is the third of the first row.
    QQuickItem *blue = nullptr;
    const QList<QQuickItem *> cells = child("swatchGrid")->childItems();
    for (QQuickItem *cell : cells) {
        // The cell is found by its colour and its place is checked afterwards. Index 2 in a grid
        // of three columns and four rows is the last cell of the top row, so it begins at two
        // thirds of the tray's width.
        if (cell->property("swatchColor").toString() == QLatin1String("#0000ff"))
            blue = cell;
    }
    QVERIFY(blue);
    QCOMPARE(cells.indexOf(blue), 2);
    QTRY_COMPARE(blue->x(), tray->width() * 2 / 3);
    QCOMPARE(blue->width(), tray->width() / 3);
    QCOMPARE(blue->height(), tray->height() / 4);
    pressButton(blue);
    QCOMPARE(colours.count(), 1);
    QCOMPARE(colours.first().first().toString(), QStringLiteral("#0000ff"));
    QVERIFY(!mRoot->property("isSwatchVisible").toBool());
    QCOMPARE(canvas()->property("penColor").value<QColor>(), QColor(0, 0, 255));
    // Shapes drawn afterwards take it.
    canvas()->setProperty("mode", 0);
    waitToolbarsSettled();
    drag(QPoint(300, 300), QPoint(400, 300));
    const QVariantList shapes = canvas()->property("movableObjectsList").toList();
    auto *shape = qvariant_cast<QQuickItem *>(shapes.last().toMap().value(QStringLiteral("object")));
    QCOMPARE(shape->property("circleColor").value<QColor>(), QColor(0, 0, 255));
    // cleanup() does not touch the pen colour, so red is put back here for tests that count on it,
    // as oneShapePerToolPress() does.
    canvas()->setProperty("penColor", QColor(Qt::red));
    QCOMPARE(clicks.count(), 0);
}

// Nine entries: pages start at rows 1, 5 and 9; down is off on the last.
void TestMediaViewerDoc::sideMenuPaging()
{
    // Both wrappers are declared before the loader that receives their addresses, so they outlive
    // it.
    QmlGenericObject column(QStringLiteral("colDmgCat"), mRoot);
    QmlGenericObject pickers(QStringLiteral("bgPickers"), mRoot);
    QVERIFY(column.isValid() && pickers.isValid());
    MenuSettingColumn loader(&column, &pickers, nullptr);
    QVector<DAMAGE_CATALOG::tDamage> damages;
    for (int i = 0; i < 9; ++i)
        damages.append({ 10 + i, QStringLiteral("<i>Damage %1</i>").arg(i + 1), 1 });
    // Rows get the base 1280 plus the id of the damage. The second entry has id 11, so its press
    // is expected as 1291 below.
    loader.loadDmgCat(1280, damages, MENU_COLUMN::eDMG_CAT_PLUS);
    mRoot->setProperty("isDmgCatVisible", true);
    QQuickItem *menu = child("dmgCatMenu");
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(!child("topToolbar")->isVisible());
    QQuickItem *col = child("colDmgCat");
    auto *paging = child("pagingRow");
    auto *up = paging->findChild<QQuickItem *>(QStringLiteral("btnPageUp"));
    auto *down = paging->findChild<QQuickItem *>(QStringLiteral("btnPageDown"));
    const double rowHt = mRoot->height() / 6;
    QCOMPARE(col->property("idxInView").toInt(), 0);
    // On the first page the column begins one row down. Showing the page that starts at index n
    // moves it to (1 - n) rows: index 4 gives -3 rows and index 8 gives -7.
    QCOMPARE(col->y(), rowHt);
    QVERIFY(!paging->property("isUpEnabled").toBool());
    QVERIFY(paging->property("isDnEnabled").toBool());

    // A row reports its id through the root.
    QSignalSpy clicks(mRoot, SIGNAL(buttonClick(int)));
    QQuickItem *second = col->childItems().at(1);
    QTRY_COMPARE(second->y(), rowHt);
    pressButton(second);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.first().first().toInt(), 1291);

    const int firsts[] = { 4, 8 };
    for (int first : firsts) {
        pressButton(down);
        QCOMPARE(col->property("idxInView").toInt(), first);
        // Pressed again while it moves: nothing.
        pressButton(down);
        QCOMPARE(col->property("idxInView").toInt(), first);
        // The slide must have ended before the loop presses again, as a press during it is
        // ignored.
        QTRY_COMPARE(col->y(), (1 - first) * rowHt);
    }
    QVERIFY(!paging->property("isDnEnabled").toBool());
    QVERIFY(paging->property("isUpEnabled").toBool());
    pressButton(down);
    QCOMPARE(col->property("idxInView").toInt(), 8);
    pressButton(up);
    QCOMPARE(col->property("idxInView").toInt(), 4);
    QTRY_COMPARE(col->y(), -3 * rowHt);
    // The paging buttons are the document's own: the scene hears nothing.
    QCOMPARE(clicks.count(), 1);

    // Title and action buttons report through the root.
    auto *title = child("titleRow");
    // The two buttons get ids of their own here, so that the reports can be told apart by number.
    title->setProperty("buttonId", 1034);
    child("btnTitleBarAction")->setProperty("buttonId", 1035);
    pressButton(title->findChild<QQuickItem *>(QStringLiteral("titleButton")));
    pressButton(child("btnTitleBarAction"));
    QCOMPARE(clicks.count(), 3);
    QCOMPARE(clicks.at(1).first().toInt(), 1034);
    QCOMPARE(clicks.at(2).first().toInt(), 1035);
    mRoot->setProperty("titleBarActionBtn", 0);
    QVERIFY(child("btnTitleBarAction")->property("iconSrc").toString().endsWith(QLatin1String("Plus.svg")));
    mRoot->setProperty("titleBarActionBtn", 1);
    QVERIFY(child("btnTitleBarAction")->property("iconSrc").toString().endsWith(QLatin1String("Edit.svg")));

    // Fewer rows later: the page shown still holds some.
    loader.loadDmgCat(1280, damages.mid(0, 3), MENU_COLUMN::eDMG_CAT_MINUS);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_COMPARE(col->property("idxInView").toInt(), 0);
    col->setProperty("animatePaging", false);
}

// With a pop-out open, masks send the mask id: the whole top toolbar but the
// information button, the swipe area, and in the bottom toolbar by type.
void TestMediaViewerDoc::popoutMasks()
{
    showPhoto(dcim(QStringLiteral("100MORV/DCF_0001.jpg")));
    QObject *popout = mRoot->findChild<QObject *>(QStringLiteral("popoutContainer"));
    auto *topMask = child("topToolbarMask");
    QVERIFY(!topMask->isVisible());
    popout->setProperty("type", 1);
    QVERIFY(topMask->isVisible());
    // With type 1 a strip of 80 pixels stays free for the information button; with type 2 the mask
    // covers the full width.
    QCOMPARE(topMask->width(), mRoot->width() - 80);
    popout->setProperty("type", 2);
    QCOMPARE(topMask->width(), mRoot->width());
    QSignalSpy clicks(mRoot, SIGNAL(buttonClick(int)));
    QTest::mouseClick(mView.data(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 40));
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.first().first().toInt(), 1033);
    // The swipe area's mask shows while the pop-out has rows.
    QQuickItem *colData = child("colData");
    QQuickItem row;
    row.setSize(QSizeF(100, 50));
    // This sets only the visual parent. The row stays owned by this function and is taken out
    // again before it goes out of scope.
    row.setParentItem(colData);
    QTRY_VERIFY(child("swipeMask")->isVisible());
    QTest::mouseClick(mView.data(), Qt::LeftButton, Qt::NoModifier, QPoint(700, 400));
    QCOMPARE(clicks.count(), 2);
    QCOMPARE(clicks.last().first().toInt(), 1033);
    // The same touch without a mask would have been a tap and hidden the toolbars.
    QVERIFY(child("topToolbar")->property("isShowing").toBool());
    row.setParentItem(nullptr);
    QTRY_VERIFY(!child("swipeMask")->isVisible());
}

// ---- bottom toolbar ----

void TestMediaViewerDoc::toolbarButtonSets()
{
    mRoot->setProperty("mediaMode", 1);
    // mObjId is shared by all toolbar buttons and follows how many are alive, so the test compares
    // with the value found here and does not assume 0.
    const int before = ToolbarButton::mObjId;
    mToolbar->setVideoCtrlButtons(1024);
    QCOMPARE(ToolbarButton::mObjId, before + 4);
    const QString prefix = QStringLiteral("qrc:///images/Velquin_t5100_Icons_96px_");
    const QStringList video { "Play", "Skip", "Speaker", "Screenshot" };
    QVector<QQuickItem *> items = rowButtons();
    QCOMPARE(items.size(), 4);
    for (int i = 0; i < 4; ++i) {
        // Ids run upward from the base given to the setter, in the order of the row: 1024 is play,
        // 1027 the screenshot.
        QCOMPARE(mToolbar->buttons().at(i)->id(), 1024 + i);
        QCOMPARE(items.at(i)->property("buttonId").toInt(), 1024 + i);
        QCOMPARE(items.at(i)->property("srcImage").toString(), prefix + video.at(i) + QStringLiteral(".svg"));
        QCOMPARE(items.at(i)->width(), 256.0);
        QCOMPARE(items.at(i)->height(), 200.0);
        QCOMPARE(items.at(i)->property("imgWd").toDouble(), 120.0);
        QCOMPARE(items.at(i)->property("imgHt").toDouble(), 120.0);
        QVERIFY(items.at(i)->property("isEnabled").toBool());
    }
    QCOMPARE(mToolbar->getButton(1026)->lightIcon(), prefix + QStringLiteral("Speaker_light.svg"));
    QVERIFY(mToolbar->getButton(1024)->lightIcon().isEmpty());
    // The four fill the screen's width, left to right.
    QTRY_COMPARE(at(items.at(3), QPointF()).x(), 768);
    QCOMPARE(at(items.at(0), QPointF()).x(), 0);

    QPointer<QQuickItem> old = items.first();
    mToolbar->setImageEditButtons(1029);
    // Four buttons went and four came, so the counter is unchanged: the old ones leave the count
    // at once although their QML items live on until the deferred deletion.
    QCOMPARE(ToolbarButton::mObjId, before + 4);
    const QStringList edit { "Up", "Circle", "Text", "ColorSwatch_red" };
    items = rowButtons();
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(mToolbar->buttons().at(i)->id(), 1029 + i);
        QCOMPARE(items.at(i)->property("srcImage").toString(), prefix + edit.at(i) + QStringLiteral(".svg"));
    }
    QCOMPARE(mToolbar->getButton(1032)->lightIcon(), prefix + QStringLiteral("ColorSwatch_red_light.svg"));
    QTRY_VERIFY(old.isNull());
    QCOMPARE(child("rowButtonArray")->childItems().size(), 4);
    QTRY_COMPARE(at(items.at(1), QPointF()).x(), 256);
    // Presses report the button's id through the toolbar item.
    QSignalSpy clicks(child("bottomToolbar"), SIGNAL(buttonClick(int)));
    mRoot->setProperty("mediaMode", 2);
    pressButton(items.at(1));
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.first().first().toInt(), 1030);
    canvas()->setProperty("mode", -1);
}

void TestMediaViewerDoc::toolbarSwatchTable_data()
{
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("name");
    QTest::newRow("red") << "#ff0000" << "red";
    QTest::newRow("green") << "#00ff00" << "green";
    QTest::newRow("blue") << "#0000ff" << "blue";
    QTest::newRow("orange") << "#ff870e" << "orange";
    QTest::newRow("yellow") << "#ffff00" << "yellow";
    QTest::newRow("violet") << "#b00ecc" << "violet";
    QTest::newRow("pink") << "#e359e3" << "pink";
    QTest::newRow("cyan") << "#00ffff" << "cyan";
    QTest::newRow("brown") << "#8b4513" << "brown";
    QTest::newRow("light grey") << "#dcdcdc" << "ltgrey";
    QTest::newRow("dark grey") << "#696969" << "dkgrey";
    QTest::newRow("black") << "#000000" << "black";
    // Keys are compared letter by letter, so the case matters. Whatever is not a key falls back to
    // the red icons.
    QTest::newRow("upper case is no key") << "#0000FF" << "red";
    QTest::newRow("unknown") << "#123456" << "red";
    QTest::newRow("empty") << "" << "red";
}

// Every key is a colour of the tray, and every icon is in the resources.
void TestMediaViewerDoc::toolbarSwatchTable()
{
    QFETCH(QString, colour);
    QFETCH(QString, name);
    mToolbar->setImageEditButtons(1029);
    mToolbar->setSwatchColor(colour);
    const QString icon = QStringLiteral("qrc:///images/Velquin_t5100_Icons_96px_ColorSwatch_") + name;
    QCOMPARE(mToolbar->rememberedSwatch().icon, icon + QStringLiteral(".svg"));
    QCOMPARE(mToolbar->rememberedSwatch().lightIcon, icon + QStringLiteral("_light.svg"));
    QCOMPARE(rowButtons().last()->property("srcImage").toString(), icon + QStringLiteral(".svg"));
    QVERIFY(QFile::exists(icon.mid(3) + QStringLiteral(".svg")));
    QVERIFY(QFile::exists(icon.mid(3) + QStringLiteral("_light.svg")));
    // The rows that fall back to red carry no real key, so they are left out of the comparison
    // with the tray.
    if (name != QLatin1String("red") || colour == QLatin1String("#ff0000"))
        QVERIFY(mRoot->property("trayColors").toStringList().contains(colour));
}

// The chosen colour stays for later edit sets, which pass no colour.
void TestMediaViewerDoc::toolbarSwatchRemembered()
{
    mToolbar->setImageEditButtons(1029);
    mToolbar->setSwatchColor(QStringLiteral("#0000ff"));
    // Switching to the video set removes the swatch button. The colour has to survive in the
    // toolbar object itself for the next edit set to pick it up.
    mToolbar->setVideoCtrlButtons(1024);
    QCOMPARE(mToolbar->getButton(1027)->icon(), QStringLiteral("qrc:///images/Velquin_t5100_Icons_96px_Screenshot.svg"));
    mToolbar->setImageEditButtons(1029);
    ToolbarButton *swatch = mToolbar->getButton(1032);
    QCOMPARE(swatch->icon(), QStringLiteral("qrc:///images/Velquin_t5100_Icons_96px_ColorSwatch_blue.svg"));
    // The light theme swaps in the light icon on a white background; the dark theme brings back
    // the normal icon on a transparent one.
    mToolbar->setButtonLightTheme(1032);
    QCOMPARE(swatch->getProperty("srcImage").toString(),
             QStringLiteral("qrc:///images/Velquin_t5100_Icons_96px_ColorSwatch_blue_light.svg"));
    QCOMPARE(swatch->getProperty("bgColor").toString(), QStringLiteral("#ffffff"));
    mToolbar->setButtonDarkTheme(1032);
    QCOMPARE(swatch->getProperty("srcImage").toString(), swatch->icon());
    QCOMPARE(swatch->getProperty("bgColor").toString(), QStringLiteral("transparent"));
    // A toolbar made later (a new viewer) starts red.
    MediaToolbar fresh(QStringLiteral("bottomToolbar"), mRoot);
    // Nothing is remembered before a colour is chosen. The edit set then shows its red icon, as
    // toolbarButtonSets() checks.
    QVERIFY(fresh.rememberedSwatch().icon.isEmpty());
}

// A disabled button shows its mask and ignores presses.
void TestMediaViewerDoc::toolbarEnableAndPress()
{
    mRoot->setProperty("mediaMode", 1);
    mToolbar->setVideoCtrlButtons(1024);
    QSignalSpy clicks(child("bottomToolbar"), SIGNAL(buttonClick(int)));
    QQuickItem *shot = rowButtons().at(3);
    mToolbar->enableButton(1027, false);
    QVERIFY(!shot->property("isEnabled").toBool());
    // Waits for the row's layout, because the pixel read below depends on the final place of the
    // button.
    QTRY_VERIFY(at(shot, QPointF()).x() == 768);
    waitToolbarsSettled();
    const QPoint centre = at(shot, QPointF(128, 100));
    // The icon is 120 wide in a button of 256 and so spans 68 to 188. 100 pixels right of the
    // middle is 228, plain background in both grabs, where the mask alone makes the difference.
    const QColor masked = mView->grabWindow().pixelColor(centre + QPoint(100, 0));
    pressButton(shot);
    QCOMPARE(clicks.count(), 0);
    mToolbar->enableButton(1027, true);
    const QColor plain = mView->grabWindow().pixelColor(centre + QPoint(100, 0));
    QVERIFY2(qGray(masked.rgb()) + 40 < qGray(plain.rgb()),
             qPrintable(QStringLiteral("%1 %2").arg(masked.name(), plain.name())));
    pressButton(shot);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.first().first().toInt(), 1027);
    mToolbar->enableButton(4711, false); // no such button: nothing
}

void TestMediaViewerDoc::toolbarPlayPauseOnLeftmost()
{
    const QString prefix = QStringLiteral("qrc:///images/Velquin_t5100_Icons_96px_");
    mToolbar->setPlayPauseButton(TOOLBAR::PAUSE); // no buttons: nothing
    mToolbar->setVideoCtrlButtons(1024);
    mToolbar->setPlayPauseButton(TOOLBAR::PAUSE);
    QCOMPARE(rowButtons().first()->property("srcImage").toString(), prefix + QStringLiteral("Pause.svg"));
    mToolbar->setPlayPauseButton(TOOLBAR::PLAY);
    QCOMPARE(rowButtons().first()->property("srcImage").toString(), prefix + QStringLiteral("Play.svg"));
    QVERIFY(mToolbar->buttons().first()->lightIcon().isEmpty());
    mToolbar->setImageEditButtons(1029);
    // Acts on the first button whatever set is shown. Here it replaces the icon of the edit set's
    // first button, while the id stays 1029.
    mToolbar->setPlayPauseButton(TOOLBAR::PAUSE);
    QCOMPARE(rowButtons().first()->property("srcImage").toString(), prefix + QStringLiteral("Pause.svg"));
    QCOMPARE(mToolbar->buttons().first()->id(), 1029);
}

void TestMediaViewerDoc::toolbarDeleteAndMissingIds()
{
    mToolbar->setVideoCtrlButtons(1024);
    // The warning is part of what is tested: QtTest fails the test if this exact message does not
    // come.
    QTest::ignoreMessage(QtWarningMsg, "idx( 4 ) > size ( 4 )");
    // The argument is a position in the row and not an id. With four buttons 0 to 3 are valid, so
    // 4 must leave the row as it is.
    mToolbar->deleteButton(4);
    QCOMPARE(mToolbar->buttons().size(), 4);
    mToolbar->deleteButton(1);
    QCOMPARE(mToolbar->buttons().size(), 3);
    // Position 1 held id 1025, and the buttons behind it moved up by one.
    QVERIFY(!mToolbar->getButton(1025));
    QCOMPARE(mToolbar->buttons().at(1)->id(), 1026);
    // The button is gone, so both theme calls must pass over the missing id without effect.
    mToolbar->setButtonLightTheme(1025);
    mToolbar->setButtonDarkTheme(1025);
    // The new one's name differs from every live one.
    mToolbar->addButton(1025, QStringLiteral("qrc:///images/Velquin_t5100_Icons_96px_Skip.svg"), QString());
    QSet<QString> names;
    for (ToolbarButton *button : mToolbar->buttons())
        names.insert(button->objectName());
    QCOMPARE(names.size(), 4);
    const int live = ToolbarButton::mObjId;
    mToolbar->clearButtons();
    QCOMPARE(mToolbar->buttons().size(), 0);
    QCOMPARE(ToolbarButton::mObjId, live - 4);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(child("rowButtonArray")->childItems().size(), 0);
}

// With the volume pop-out open only the speaker stays free; with the
// information pop-out none does. A mask touch reaches the root as the mask id.
void TestMediaViewerDoc::toolbarVolumeMasks()
{
    mRoot->setProperty("mediaMode", 1);
    mToolbar->setVideoCtrlButtons(1024);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QObject *popout = mRoot->findChild<QObject *>(QStringLiteral("popoutContainer"));
    popout->setProperty("type", 2);
    QQuickItem *bar = child("bottomToolbar");
    // The left mask covers the first two buttons, 0 to 512, and the right mask the fourth, 768 to
    // 1024. The speaker between them, from 512 to 768, stays free.
    QCOMPARE(bar->findChild<QQuickItem *>(QStringLiteral("leftMask"))->width(), 512.0);
    QCOMPARE(bar->findChild<QQuickItem *>(QStringLiteral("rightMask"))->width(), 256.0);
    QSignalSpy toolbarClicks(bar, SIGNAL(buttonClick(int)));
    QSignalSpy rootClicks(mRoot, SIGNAL(buttonClick(int)));
    const QVector<QQuickItem *> items = rowButtons();
    QTRY_COMPARE(at(items.at(2), QPointF()).x(), 512);
    for (int i : { 0, 1, 3 })
        pressButton(items.at(i));
    // A masked press must not also reach the button below: the toolbar hears nothing and the root
    // hears three mask ids.
    QCOMPARE(toolbarClicks.count(), 0);
    QCOMPARE(rootClicks.count(), 3);
    for (const QList<QVariant> &args : rootClicks)
        QCOMPARE(args.first().toInt(), 1033);
    pressButton(items.at(2));
    QCOMPARE(toolbarClicks.count(), 1);
    QCOMPARE(toolbarClicks.first().first().toInt(), 1026);

    popout->setProperty("type", 1);
    // With type 1 the left mask alone spans the whole width, so the right one is not needed and
    // the speaker is covered too.
    QCOMPARE(bar->findChild<QQuickItem *>(QStringLiteral("leftMask"))->width(), 1024.0);
    QVERIFY(!bar->findChild<QQuickItem *>(QStringLiteral("rightMask"))->isVisible());
    pressButton(items.at(2));
    QCOMPARE(toolbarClicks.count(), 1);
    QCOMPARE(rootClicks.count(), 4);
    popout->setProperty("type", 0);
    QCOMPARE(bar->findChild<QQuickItem *>(QStringLiteral("leftMask"))->width(), 0.0);
    pressButton(items.at(0));
    QCOMPARE(toolbarClicks.count(), 2);
}

// On an X server of its own: a window of this test must not take the X
// input (xdotool) of the tests beside it.
int main(int argc, char **argv)
{
    // Started before the application object, which connects to its display when it is constructed.
    // Being declared first it is also destroyed last, after the window and the application.
    HmiTest::PrivateXServer xServer;
    if (!xServer.start()) {
        fprintf(stderr, "no X server of the test's own (Xvfb)\n");
        return 1;
    }
    QGuiApplication app(argc, argv);
    // Declared after the application, so the window it holds is closed while the application still
    // exists.
    TestMediaViewerDoc test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_mediaviewerdoc.moc"
