// libfyldex on a card of numbered folders, beside the lines a user would write
// for the same card:
//   listing: the gallery's listing of the whole card (ThumbnailGrid::listCard,
//     its worker's call: the pictures and recording thumbnails of the
//     numbered folders through libfyldex, newest first), against the
//     cheapest line that gives the same names in the same order (`find` of
//     the numbered folders with the gallery's patterns, one `sort` into the
//     gallery's order: ListingLine.h), run as a process; both sides' lists
//     are checked to be the same; goal: the medians of its wall time and of
//     its CPU time each within 1.2x of the line's (FYLDEX_LISTING_GOAL sets
//     the limit: a low one shows a miss);
//   every file of the numbered folders, each folder oldest first (the
//     listing of MQTT and the cloud): shown beside, not judged;
//   next file name: shown, not judged (it writes and syncs its folder's
//     mark, so its time is the card's, not the listing's).
// Rounds are paired and take turns in order, so a busy machine weighs on
// both sides alike. Exit 1 on a missed goal.
//   bench_fyldex [--files N]... [--rounds R]   (cards of 10,000 and 50,000 files)

#include "BenchGoal.h"
#include "ListingLine.h"
#include "hmi/BenchFigure.h"
#include "Fyldex.h"
#include "ThumbnailGrid.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <functional>
#include <sys/resource.h>

using namespace VALD_FILE_HANDLER;

namespace {

const int FILES_PER_FOLDER = 9990;
const int WAIT_MS = 600000;

// Numbered folders of at most FILES_PER_FOLDER files: a photo for every third
// number (every tenth of them a PNG), a recording with its thumbnail for the
// others, a second apart, as a camera writes them. The pictures the gallery
// lists (photos and thumbnails), by count.
int makeCard(const QString &root, int files)
{
    const QDateTime first = QDateTime::fromSecsSinceEpoch(1709820300);
    int made = 0;
    int pictures = 0;
    for (int folder = 100; made < files; ++folder) {
        const QString path = QStringLiteral("%1/%2ABC").arg(root).arg(folder);
        QDir().mkpath(path);
        for (int n = 1, inFolder = 0; made < files && inFolder < FILES_PER_FOLDER; ++n) {
            const QStringList extensions = n % 30 == 0 ? QStringList { QStringLiteral("png") }
                    : n % 3 == 0                       ? QStringList { QStringLiteral("jpg") }
                                                       : QStringList { QStringLiteral("avi"), QStringLiteral("thumb") };
            for (const QString &extension : extensions) {
                QFile f(QStringLiteral("%1/DCF_%2.%3").arg(path).arg(n, 4, 10, QLatin1Char('0')).arg(extension));
                f.open(QIODevice::WriteOnly);
                f.setFileTime(first.addSecs(made), QFileDevice::FileModificationTime);
                pictures += extension != QLatin1String("avi");
                ++made;
                ++inFolder;
            }
        }
    }
    return pictures;
}

// One side's round: its wall time and the CPU time it took (this thread's,
// or the line's processes'), in microseconds. CPU time is what a shared
// machine disturbs least: its other programs stretch the wall time of the
// line's three process starts more than a listing's.
struct tRound
{
    qint64 wallUs;
    qint64 cpuUs;
};

qint64 threadCpuUs()
{
    timespec now {};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

// CPU time of the ended child processes waited for, theirs included.
qint64 childrenCpuUs()
{
    rusage usage {};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    return (qint64(usage.ru_utime.tv_sec) + usage.ru_stime.tv_sec) * 1000000 + usage.ru_utime.tv_usec
            + usage.ru_stime.tv_usec;
}

tRound timeIt(const std::function<void()> &work, qint64 (*cpuClock)())
{
    const qint64 cpu = cpuClock();
    QElapsedTimer timer;
    timer.start();
    work();
    return { timer.nsecsElapsed() / 1000, cpuClock() - cpu };
}

// The user's line, in a shell, from its start to its end.
tRound timeLine(const QStringList &folders, bool *ok)
{
    QProcess shell;
    shell.setStandardOutputFile(QProcess::nullDevice());
    return timeIt(
            [&] {
                shell.start(QStringLiteral("sh"), galleryListingArguments(folders));
                *ok = shell.waitForFinished(WAIT_MS) && shell.exitStatus() == QProcess::NormalExit
                        && shell.exitCode() == 0 && *ok;
            },
            childrenCpuUs);
}

struct tSide
{
    tBenchFigure wall;
    tBenchFigure cpu;
    void add(const tRound &round)
    {
        wall.add(round.wallUs);
        cpu.add(round.cpuUs);
    }
};

struct tPair
{
    tSide fyldex;
    tSide line;
};

// Both sides once a round, the first side taking turns.
tPair pairedRounds(int rounds, const std::function<tRound()> &fyldex, const std::function<tRound()> &line)
{
    tPair pair;
    for (int i = 0; i < rounds; ++i) {
        if (i % 2 == 0) {
            pair.fyldex.add(fyldex());
            pair.line.add(line());
        } else {
            pair.line.add(line());
            pair.fyldex.add(fyldex());
        }
    }
    return pair;
}

bool benchCard(int files, int rounds)
{
    QTemporaryDir card;
    const QString root = card.filePath(QStringLiteral("DCIM"));
    const int pictures = makeCard(root, files);
    std::fflush(stderr);
    Fyldex::init(QStringLiteral("ABC"), QString(), QString(), root + QLatin1Char('/'), QString(), QString(), QString());
    const QFileInfoList folders = Fyldex::getDCIMFolders(SD_CARD);
    std::printf("\ncard of %d files in %d numbered folders, %d paired rounds\n", files, folders.size(), rounds);

    QStringList folderPaths;
    for (const QFileInfo &folder : folders)
        folderPaths << folder.absoluteFilePath();
    const bool same = sameListing(ThumbnailGrid::listCard(), galleryListingPaths(folderPaths));
    std::printf("the line lists the gallery's names in its order: %s\n", same ? "yes" : "NO");
    bool ok = same;
    int listed = 0;
    const tPair listing = pairedRounds(
            rounds, [&] { return timeIt([&] { listed = ThumbnailGrid::listCard().size(); }, threadCpuUs); },
            [&] { return timeLine(folderPaths, &ok); });
    int all = 0;
    tBenchFigure allFiles;
    for (int i = 0; i < rounds; ++i)
        allFiles.add(timeIt([&] { all = Fyldex::getDirectoryContents(SD_CARD, DCIM_FOLDERS).size(); }, threadCpuUs).wallUs);
    QString name;
    tBenchFigure naming;
    for (int i = 0; i < rounds; ++i)
        naming.add(timeIt([&] { name = Fyldex::getNextFileName(SD_CARD, RECORDING); }, threadCpuUs).wallUs);

    std::printf("%d pictures and thumbnails listed by the gallery, %d files in all, next name %s\n", listed, all,
                qPrintable(QDir(card.path()).relativeFilePath(name)));
    printBenchLine("gallery listing, wall", listing.fyldex.wall);
    printBenchLine("find | sort, the gallery's, wall", listing.line.wall);
    printBenchLine("gallery listing, CPU", listing.fyldex.cpu);
    printBenchLine("find | sort, the gallery's, CPU", listing.line.cpu);
    printBenchLine("libfyldex listing of every file, wall", allFiles);
    printBenchLine("libfyldex next file name, wall", naming);
    const bool whole = listed == pictures && all == files;
    if (!ok || !whole)
        std::printf("a line failed or a listing is short: a miss\n");
    const double goal = benchGoal("FYLDEX_LISTING_GOAL", 1.2);
    bool met = ok && whole;
    met = printBenchGoal("gallery listing / find | sort, wall", listing.fyldex.wall, listing.line.wall, goal) && met;
    return printBenchGoal("gallery listing / find | sort, CPU", listing.fyldex.cpu, listing.line.cpu, goal) && met;
}

}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QList<int> cards;
    int rounds = 15;
    const QStringList arguments = app.arguments();
    for (int i = 1; i + 1 < arguments.size(); i += 2) {
        if (arguments.at(i) == QLatin1String("--files"))
            cards << arguments.at(i + 1).toInt();
        else if (arguments.at(i) == QLatin1String("--rounds"))
            rounds = arguments.at(i + 1).toInt();
    }
    if (cards.isEmpty())
        cards = { 10000, 50000 };
    bool met = true;
    for (const int files : qAsConst(cards))
        met = benchCard(files, qMax(1, rounds)) && met;
    return met ? 0 : 1;
}
