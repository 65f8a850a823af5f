// The gallery over a card of many photos and recordings, in a real window:
//   - showing the gallery until its first page is drawn with its pictures,
//     against libfyldex's listing of the same folders (the listing the gallery
//     asks for) in the same round; goal: on cards of 10,000 files and more
//     within 1.5x of the listing. The gallery lists the whole card on a worker
//     while it draws the first page; the time until that list has come is
//     judged too: within 1.5x of the listing and a page turn done one after
//     the other, so the page drawn first costs the whole no more. Each
//     round's first page holds six pictures not drawn before (copies of the
//     first page's pictures made newest, removed afterwards), so no round
//     draws from the picture cache; the window has drawn a page before the
//     rounds, as the program's home screen has before the gallery opens;
//   - the gallery's listing of the card (ThumbnailGrid::listCard, its
//     worker's call through libfyldex) against the cheapest line a user would
//     write for the same names in the same order: `find` of the numbered
//     folders with the gallery's name patterns and one `sort` into the
//     gallery's order (ListingLine.h), both lists checked to be the same;
//     goal: within 1.2x of the line; `ls -t` of the folders shown beside;
//   - a page turn near the start, in the middle and at the end of the list,
//     the places taking turns three page turns at a time; goal: every place
//     within 1.5x of the cheapest;
//   - entering edit mode until drawn, against the least change of the same
//     window until drawn (one pixel's colour: one frame of the whole window,
//     the floor of any change shown), each timed from a settled window;
//     goals: the floor is a lower bound (its median at most edit mode's,
//     a tenth left for the rounds' noise),
//     and edit mode within 2x of it.
// Goals are judged by the median rounds; the best rounds are printed beside.
// Exits 1 when a goal is missed. Run it on a display (xvfb-run -a vald_gallery_bench):
//   vald_gallery_bench [--files N] [--rounds R] [--card DCIM] [--goal-scale F]
// Without --card it makes a card of N (10,000) files with scripts/make-sdcard;
// a card given is written to during the first-page rounds (six copies a round,
// removed again). --goal-scale multiplies every limit (below 1 forces a miss).

#include "BenchFigure.h"
#include "../ListingLine.h"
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
// The first page is judged against its listing on cards this large: on a
// smaller card one page's drawing outweighs the listing.
const int LARGE_CARD = 10000;

struct tOptions
{
    int files = 10000;
    int rounds = 7;
    QString card;
    double goalScale = 1.0;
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
        else if (args.at(i) == QLatin1String("--goal-scale"))
            o.goalScale = args.at(i + 1).toDouble();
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

    // Nothing left from earlier work: the page pictured, old items gone and a
    // further frame shown, so a timed change pays for itself alone.
    void settle()
    {
        grid()->fileList();
        waitDrawn([this] { return !grid()->thumbnails().isEmpty() ? pictured() : true; });
        waitDrawn([] { return true; });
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

// The user's line, timed from its start to its end.
qint64 timeLine(const QString &program, const QStringList &arguments, bool *ok)
{
    QProcess line;
    line.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    line.start(program, arguments);
    *ok = line.waitForFinished(WAIT_MS) && line.exitStatus() == QProcess::NormalExit && line.exitCode() == 0 && *ok;
    return timer.nsecsElapsed() / 1000;
}

QStringList numberedFolders()
{
    QStringList folders;
    for (const QFileInfo &folder : Fyldex::getDCIMFolders(SD_CARD))
        folders << folder.absoluteFilePath();
    return folders;
}

// The gallery's listing, beside the line that gives the same and `ls -t` on the same folders.
struct tListings
{
    tBenchFigure fyldex;
    tBenchFigure line;
    tBenchFigure ls;
    int listed = 0;
    bool same = false;
};

tListings listings(int rounds, bool *ok)
{
    tListings figures;
    const QStringList folders = numberedFolders();
    figures.same = sameListing(ThumbnailGrid::listCard(), galleryListingPaths(folders));
    *ok = figures.same && *ok;
    const QStringList ls = QStringList { QStringLiteral("-t"), QStringLiteral("--") } + folders;
    for (int i = 0; i < rounds; ++i) {
        // The sides take turns in going first.
        const auto library = [&figures] {
            QElapsedTimer timer;
            timer.start();
            figures.listed = ThumbnailGrid::listCard().size();
            figures.fyldex.add(timer.nsecsElapsed() / 1000);
        };
        if (i % 2 == 0)
            library();
        figures.line.add(timeLine(QStringLiteral("sh"), galleryListingArguments(folders), ok));
        if (i % 2 != 0)
            library();
        figures.ls.add(timeLine(QStringLiteral("ls"), ls, ok));
    }
    return figures;
}

// Six copies of the first page's pictures, newer than anything in the first
// picture's folder, so the next first page draws pictures never drawn before.
// Copies stay in the first picture's folder and name pass (a ".png" is listed
// apart from ".jpg" and ".thumb"), so all six lead the list.
QStringList addFreshPage(const QList<QFileInfo> &shown, int round)
{
    QStringList added;
    if (shown.isEmpty())
        return added;
    const QFileInfo &lead = shown.first();
    const bool leadPng = lead.suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) == 0;
    const QDateTime time = lead.lastModified().addSecs(3600 + 60 * round);
    for (int slot = 0; slot < THUMBNAIL_GRID::THUMBS_PER_PAGE; ++slot) {
        QFileInfo source = slot < shown.size() ? shown.at(slot) : lead;
        const bool png = source.suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) == 0;
        if (source.absolutePath() != lead.absolutePath() || png != leadPng)
            source = lead;
        const QString copy = QStringLiteral("%1/bench_%2_%3.%4")
                                     .arg(lead.absolutePath()).arg(round).arg(slot).arg(source.suffix());
        QFile file(copy);
        if (!QFile::copy(source.absoluteFilePath(), copy) || !file.open(QIODevice::ReadWrite)
            || !file.setFileTime(time, QFileDevice::FileModificationTime))
            std::fprintf(stderr, "could not add %s\n", qPrintable(copy));
        added << copy;
    }
    return added;
}

// Showing the gallery until its first page is drawn, each round beside one
// listing of the same card.
void firstPages(GalleryWindow &w, int rounds, tBenchFigure *listing, tBenchFigure *built, tBenchFigure *shown,
                tBenchFigure *whole, bool *ok)
{
    QStringList added;
    for (int i = 0; i < rounds; ++i) {
        added += addFreshPage(w.grid()->fileList(), i);
        QElapsedTimer listed;
        listed.start();
        Fyldex::getImageList(SD_CARD, true, DCIM_FOLDERS);
        listing->add(listed.nsecsElapsed() / 1000);
        QElapsedTimer timer;
        timer.start();
        shown->add(w.timeDrawn([&] {
            w.scene()->setVisibility(true);
            built->add(timer.nsecsElapsed() / 1000);
        }, ok));
        w.grid()->fileList();
        whole->add(timer.nsecsElapsed() / 1000);
        w.scene()->setVisibility(false);
        w.settle();
    }
    for (const QString &copy : qAsConst(added))
        QFile::remove(copy);
}

// Page turns downwards near the start, in the middle and at the end of the
// list, each to a page not shown before. The places take turns, a few turns
// at a time in an order that rotates, so a machine that grows busier or
// quieter meanwhile weighs on all three alike; each place's pages follow on
// from where its last turns ended (the pages passed over on the way there
// were never drawn: the window only draws once it has come).
struct tPlaces
{
    tBenchFigure turns[3];
};

tPlaces pageTurns(GalleryWindow &w, const int (&starts)[3], int turns, bool *ok)
{
    const int perVisit = 3;
    tPlaces places;
    int at[3] = { starts[0], starts[1], starts[2] };
    for (int visit = 0; visit * perVisit < turns; ++visit) {
        for (int k = 0; k < 3; ++k) {
            const int place = (visit + k) % 3;
            pageTo(w.scene(), w.grid(), at[place]);
            w.settle();
            for (int i = 0; i < perVisit && visit * perVisit + i < turns; ++i)
                places.turns[place].add(w.timeDrawn([&w] { w.scene()->onButtonClick(GALLERY::PAGE_DOWN); }, ok));
            at[place] = w.grid()->thumbOffset();
        }
    }
    return places;
}

bool goal(const char *what, const tBenchFigure &figure, const tBenchFigure &base, double limit, double scale)
{
    return printBenchGoal(what, figure, base, limit * scale);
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

    // The window draws a page once, as the program's home screen has drawn
    // pictures and text before the gallery first opens.
    w.timeDrawn([&w] { w.scene()->setVisibility(true); }, &ok);
    w.scene()->setVisibility(false);
    w.settle();

    const tListings lines = listings(rounds, &ok);
    tBenchFigure listing;
    tBenchFigure shown;
    tBenchFigure built;
    tBenchFigure whole;
    firstPages(w, rounds, &listing, &built, &shown, &whole, &ok);
    // The list again without the copies.
    w.timeDrawn([&w] { w.scene()->setVisibility(true); }, &ok);

    const int files = w.grid()->fileList().size();
    const int lastPage = (files - 1) / THUMBNAIL_GRID::THUMBS_PER_PAGE * THUMBNAIL_GRID::THUMBS_PER_PAGE;
    const int turns = std::min(3 * rounds, std::max(1, files / THUMBNAIL_GRID::THUMBS_PER_PAGE / 3));
    const int step = turns * THUMBNAIL_GRID::THUMBS_PER_PAGE;
    const int starts[3] = { 0,
                            std::max(0, lastPage / 2 / THUMBNAIL_GRID::THUMBS_PER_PAGE * THUMBNAIL_GRID::THUMBS_PER_PAGE),
                            std::max(0, lastPage - step) };
    const tPlaces places = pageTurns(w, starts, turns, &ok);
    const tBenchFigure &nearStart = places.turns[0];
    const tBenchFigure &middle = places.turns[1];
    const tBenchFigure &atEnd = places.turns[2];

    tBenchFigure edit;
    tBenchFigure leastChange;
    // Both are about one frame, so the floor's goal is judged over more
    // rounds, taken in turns in either order.
    const int frameRounds = std::max(15, 3 * rounds);
    for (int i = 0; i < frameRounds; ++i) {
        for (int side = 0; side < 2; ++side) {
            w.settle();
            if ((side + i) % 2 == 0) {
                leastChange.add(w.timeDrawn([&w] { w.touchPixel(); }, &ok));
                continue;
            }
            edit.add(w.timeDrawn([&w] { w.scene()->onButtonClick(GALLERY::EDIT); }, &ok));
            w.scene()->onButtonClick(GALLERY::BACK_EXIT);
        }
    }

    std::printf("card of %d files listed by libfyldex (%d shown in the gallery), %d rounds, %s\n", lines.listed,
                files, rounds,
                qPrintable(w.window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software
                                   ? QStringLiteral("software renderer") : QStringLiteral("OpenGL")));
    std::printf("the line lists the gallery's names in its order: %s\n", lines.same ? "yes" : "NO");
    printBenchLine("gallery's listing (libfyldex)", lines.fyldex);
    printBenchLine("find | sort, the gallery's", lines.line);
    printBenchLine("ls -t of the numbered folders", lines.ls);
    printBenchLine("listing beside the first pages", listing);
    printBenchLine("gallery shown, page built", built);
    printBenchLine("gallery shown, first page drawn", shown);
    printBenchLine("gallery shown, whole card listed", whole);
    printBenchLine("page turn near the start", nearStart);
    printBenchLine("page turn in the middle", middle);
    printBenchLine("page turn at the end", atEnd);
    printBenchLine("edit mode entered, drawn", edit);
    printBenchLine("least change drawn (one pixel)", leastChange);
    const double scale = options.goalScale;

    const tBenchFigure *cheapest = &nearStart;
    for (const tBenchFigure *place : { &middle, &atEnd }) {
        if (place->median() < cheapest->median())
            cheapest = place;
    }
    // The whole card listed beside the first page, against doing one after the other.
    tBenchFigure serial;
    for (size_t i = 0; i < listing.all.size(); ++i)
        serial.add(listing.all.at(i) + cheapest->median());
    bool met = goal("whole card listed / listing then a page turn", whole, serial, 1.5, scale);
    if (lines.listed >= LARGE_CARD) {
        met = goal("first page drawn / listing", shown, listing, 1.5, scale) && met;
    } else {
        std::printf("first page drawn / listing: ratio of the medians %.2f (judged on cards of %d files and more)\n",
                    benchRatio(shown.median(), listing.median()), LARGE_CARD);
    }
    met = goal("gallery's listing / find | sort", lines.fyldex, lines.line, 1.2, scale) && met;
    met = goal("page turn, middle / cheapest place", middle, *cheapest, 1.5, scale) && met;
    met = goal("page turn, end / cheapest place", atEnd, *cheapest, 1.5, scale) && met;
    met = goal("page turn, start / cheapest place", nearStart, *cheapest, 1.5, scale) && met;
    // A floor that costs more than what it bounds bounds nothing; both are a
    // frame of the whole window, so a tenth is left for the rounds' noise.
    met = goal("least change / edit mode (the floor a lower bound)", leastChange, edit, 1.1, scale) && met;
    met = goal("edit mode / least change drawn", edit, leastChange, 2.0, scale) && met;
    if (!ok)
        std::printf("some page was not drawn within %d ms, or a line a user would write failed: NOT met\n", WAIT_MS);
    return ok && met ? 0 : 1;
}
