// The gallery over a card of many photos and recordings, in a real window:
//   - showing the gallery until its first page is drawn with its pictures,
//     against libfyldex's listing of the same folders (the listing the gallery
//     asks for); goal: within 1.5x of the listing;
//   - a page turn near the start, in the middle and at the end of the list;
//     goal: every place within 1.5x of the cheapest;
//   - entering edit mode until drawn, against the least change of the same
//     window until drawn (one pixel's colour: one frame of the whole window,
//     the floor of any change shown); goal: within 2x of it.
// Goals are judged by the median rounds; the best rounds are printed beside.
// Run it on a display (xvfb-run -a vald_gallery_bench):
//   vald_gallery_bench [--files N] [--rounds R] [--card DCIM]
// Without --card it makes a card of N (10,000) files with scripts/make-sdcard.

#include "BenchFigure.h"
#include "FrameWaiter.h"
#include "Fyldex.h"
#include "GalleryScene.h"
#include "GalleryTypes.h"
#include "MediaThumbnail.h"
#include "MorvTranslator.h"
#include "ThumbnailGrid.h"

#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace VALD_FILE_HANDLER;

namespace {

const char *const SUFFIX = "MORV";
const int WAIT_MS = 30000;

struct tOptions
{
    int files = 10000;
    int rounds = 7;
    QString card;
};

tOptions parse(const QStringList &args)
{
    tOptions o;
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args.at(i) == QLatin1String("--files"))
            o.files = args.at(i + 1).toInt();
        else if (args.at(i) == QLatin1String("--rounds"))
            o.rounds = std::max(1, args.at(i + 1).toInt());
        else if (args.at(i) == QLatin1String("--card"))
            o.card = args.at(i + 1);
    }
    return o;
}

bool makeCard(const QString &dcim, int files)
{
    std::printf("making a card of %d files in %s ...\n", files, qPrintable(dcim));
    std::fflush(stdout);
    QProcess script;
    script.setProcessChannelMode(QProcess::ForwardedChannels);
    script.start(QStringLiteral(VALD_SOURCE_DIR "/scripts/make-sdcard"),
                 { dcim, QLatin1String(SUFFIX), QStringLiteral("--many"), QString::number(files) });
    return script.waitForFinished(-1) && script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0;
}

// The window and the gallery scene on it, with the gallery's own document.
class GalleryWindow
{
public:
    bool load()
    {
        mEngine.rootContext()->setContextProperty(QStringLiteral("rootItem"), MorvTranslator::getInstance());
        QQmlComponent component(&mEngine);
        component.setData("import QtQuick 2.9\nItem { width: 1024; height: 600\n"
                          "GalleryScene { objectName: \"galleryScene\"; anchors.fill: parent; visible: false }\n"
                          "Rectangle { objectName: \"benchDot\"; width: 1; height: 1; color: \"#000000\" } }",
                          QUrl(QStringLiteral("qrc:/qml/GalleryBench.qml")));
        mRoot = qobject_cast<QQuickItem *>(component.create());
        if (!mRoot) {
            for (const QQmlError &error : component.errors())
                std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
            return false;
        }
        mRoot->setParentItem(mWindow.contentItem());
        mWindow.resize(1024, 600);
        // Wakes the waits below now and then, should no event come.
        mTick.start(50);
        mWindow.show();
        mScene.reset(new GalleryScene(QStringLiteral("galleryScene"), mRoot, nullptr));
        return mScene->isValid() && waitDrawn([] { return true; });
    }

    GalleryScene *scene() const { return mScene.data(); }
    ThumbnailGrid *grid() const { return mScene->grid(); }
    QQuickWindow *window() { return &mWindow; }

    // Until ready() holds and a frame begun after that was shown.
    bool waitDrawn(const std::function<bool()> &ready) { return mFrameWaiter.waitDrawn(ready); }

    // Every tile of the page has its picture (or gave up on it).
    bool pictured() const
    {
        for (MediaThumbnail *tile : grid()->thumbnails()) {
            auto *image = tile->qmlObject()->findChild<QQuickItem *>(QStringLiteral("thumbImage"));
            const int status = image ? image->property("status").toInt() : 0;
            if (status != 1 && status != 3) // Ready, Error
                return false;
        }
        return !grid()->thumbnails().isEmpty();
    }

    // The least change a window can show: one pixel's colour. Drawing it is
    // a frame of the whole window with one node changed, which any change of
    // the gallery costs at least (a window only asked to update may skip a
    // frame that has no changes).
    void touchPixel()
    {
        auto *dot = mRoot->findChild<QQuickItem *>(QStringLiteral("benchDot"));
        mDot = !mDot;
        dot->setProperty("color", QColor(mDot ? 0x010101 : 0x000000));
    }

    // Times work() up to the frame that shows its result with the pictures.
    qint64 timeDrawn(const std::function<void()> &work, bool *ok)
    {
        QElapsedTimer timer;
        timer.start();
        work();
        *ok = waitDrawn([this] { return pictured(); }) && *ok;
        return timer.nsecsElapsed() / 1000;
    }

private:
    QQmlEngine mEngine;
    QQuickWindow mWindow;
    QQuickItem *mRoot = nullptr;
    QScopedPointer<GalleryScene> mScene;
    QTimer mTick;
    bool mDot = false;
    FrameWaiter mFrameWaiter { mWindow, WAIT_MS };
};

void pageTo(GalleryScene *scene, ThumbnailGrid *grid, int offset)
{
    while (grid->thumbOffset() > offset) {
        scene->onButtonClick(GALLERY::PAGE_UP);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    while (grid->thumbOffset() < offset) {
        scene->onButtonClick(GALLERY::PAGE_DOWN);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Page turns downwards from the page at start, each to a page not shown before.
tBenchFigure pageTurns(GalleryWindow &w, int start, int rounds, bool *ok)
{
    tBenchFigure figure;
    pageTo(w.scene(), w.grid(), start);
    w.waitDrawn([&w] { return w.pictured(); });
    for (int i = 0; i < rounds; ++i)
        figure.add(w.timeDrawn([&w] { w.scene()->onButtonClick(GALLERY::PAGE_DOWN); }, ok));
    return figure;
}

}

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const tOptions options = parse(app.arguments());
    QTemporaryDir scratch;
    QString dcim = options.card;
    if (dcim.isEmpty()) {
        dcim = scratch.filePath(QStringLiteral("DCIM"));
        if (!makeCard(dcim, options.files)) {
            std::fprintf(stderr, "could not make the card\n");
            return 2;
        }
    }
    Fyldex::init(QLatin1String(SUFFIX), QString(), QString(), QDir(dcim).absolutePath() + QLatin1Char('/'),
                 QString(), QString(), QString());
    GalleryWindow w;
    if (!w.load()) {
        std::fprintf(stderr, "the gallery did not load\n");
        return 2;
    }
    const int rounds = options.rounds;
    bool ok = true;

    tBenchFigure listing;
    int listed = 0;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        listed = Fyldex::getImageList(SD_CARD, true, DCIM_FOLDERS).size();
        listing.add(timer.nsecsElapsed() / 1000);
    }

    tBenchFigure shown;
    tBenchFigure built;
    for (int i = 0; i < rounds; ++i) {
        w.scene()->setVisibility(false);
        w.waitDrawn([] { return true; });
        QElapsedTimer timer;
        timer.start();
        shown.add(w.timeDrawn([&] {
            w.scene()->setVisibility(true);
            built.add(timer.nsecsElapsed() / 1000);
        }, &ok));
    }
    const int files = w.grid()->fileList().size();
    const int lastPage = (files - 1) / THUMBNAIL_GRID::THUMBS_PER_PAGE * THUMBNAIL_GRID::THUMBS_PER_PAGE;
    const int turns = std::min(2 * rounds, std::max(1, files / THUMBNAIL_GRID::THUMBS_PER_PAGE / 3));
    const int step = turns * THUMBNAIL_GRID::THUMBS_PER_PAGE;
    const tBenchFigure nearStart = pageTurns(w, 0, turns, &ok);
    const tBenchFigure middle = pageTurns(w, std::max(0, lastPage / 2 / THUMBNAIL_GRID::THUMBS_PER_PAGE * THUMBNAIL_GRID::THUMBS_PER_PAGE),
                                     turns, &ok);
    const tBenchFigure atEnd = pageTurns(w, std::max(0, lastPage - step), turns, &ok);

    tBenchFigure edit;
    tBenchFigure leastChange;
    for (int i = 0; i < rounds; ++i) {
        edit.add(w.timeDrawn([&w] { w.scene()->onButtonClick(GALLERY::EDIT); }, &ok));
        w.scene()->onButtonClick(GALLERY::BACK_EXIT);
        w.waitDrawn([] { return true; });
        leastChange.add(w.timeDrawn([&w] { w.touchPixel(); }, &ok));
    }

    std::printf("card of %d files listed by libfyldex, %d in the gallery, %d rounds, %s\n", listed, files, rounds,
                qPrintable(w.window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software
                                   ? QStringLiteral("software renderer") : QStringLiteral("OpenGL")));
    printBenchLine("libfyldex listing (gallery's)", listing);
    printBenchLine("gallery shown, page built", built);
    printBenchLine("gallery shown, first page drawn", shown);
    printBenchLine("page turn near the start", nearStart);
    printBenchLine("page turn in the middle", middle);
    printBenchLine("page turn at the end", atEnd);
    printBenchLine("edit mode entered, drawn", edit);
    printBenchLine("least change drawn (one pixel)", leastChange);
    bool met = printBenchGoal("first page drawn / listing", shown, listing, 1.5);
    const tBenchFigure *cheapest = &nearStart;
    for (const tBenchFigure *place : { &middle, &atEnd }) {
        if (place->median() < cheapest->median())
            cheapest = place;
    }
    met = printBenchGoal("page turn, middle / cheapest place", middle, *cheapest, 1.5) && met;
    met = printBenchGoal("page turn, end / cheapest place", atEnd, *cheapest, 1.5) && met;
    met = printBenchGoal("page turn, start / cheapest place", nearStart, *cheapest, 1.5) && met;
    met = printBenchGoal("edit mode / least change drawn", edit, leastChange, 2.0) && met;
    if (leastChange.median() > edit.median())
        std::printf("the least change cost more than edit mode: the floor is no lower bound here\n");
    if (!ok)
        std::printf("some page was not drawn within %d ms\n", WAIT_MS);
    return ok && met ? 0 : 1;
}
