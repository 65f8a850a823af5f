// Next-name and listing on a numbered folder of 10,000 media files, against a
// bare read of the same folder. Goal: each within twice its bare read.
//   bench_fyldex [rounds]

#include "BenchGoal.h"
#include "Fyldex.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

using namespace VALD_FILE_HANDLER;

namespace {

// Best of the rounds, in microseconds: the least disturbed by the machine.
qint64 bestOf(int rounds, const std::function<void()> &work)
{
    qint64 best = -1;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        const qint64 us = timer.nsecsElapsed() / 1000;
        if (best < 0 || us < best)
            best = us;
    }
    return best;
}

bool report(const char *what, qint64 us, const char *baseline, qint64 baseUs)
{
    const double ratio = baseUs > 0 ? double(us) / double(baseUs) : 0.0;
    return printGoal(what,
                     benchText("%lld us, %.2fx the %s (%lld us)", static_cast<long long>(us), ratio, baseline,
                               static_cast<long long>(baseUs)),
                     "<= 2x", ratio <= 2.0);
}

}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? QByteArray(argv[1]).toInt() : 20;
    QTemporaryDir card;
    const QString folder = card.filePath(QStringLiteral("DCIM/100ABC"));
    QDir().mkpath(folder);
    // 5,000 recordings with their thumbnails.
    for (int n = 1; n <= 5000; ++n) {
        for (const char *ext : { "avi", "thumb" }) {
            QFile f(QStringLiteral("%1/DCF_%2.%3").arg(folder).arg(n, 4, 10, QLatin1Char('0')).arg(QLatin1String(ext)));
            f.open(QIODevice::WriteOnly);
        }
    }
    std::fflush(stderr);
    Fyldex::init(QStringLiteral("ABC"), QString(), QString(), card.filePath(QStringLiteral("DCIM/")), QString(),
                 QString(), QString());
    std::printf("folder of %u files, best of %d rounds\n", QDir(folder).count() - 2, rounds);

    const qint64 bareNames = bestOf(rounds, [&] {
        QDir(folder).entryList(QDir::Files | QDir::NoSymLinks, QDir::Unsorted);
    });
    const qint64 bareInfo = bestOf(rounds, [&] {
        for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Unsorted))
            file.lastModified();
    });
    QString name;
    const qint64 nextName = bestOf(rounds, [&] { name = Fyldex::getNextFileName(SD_CARD, RECORDING); });
    int count = 0;
    const qint64 listing = bestOf(rounds, [&] { count = Fyldex::getDirectoryContents(SD_CARD, DCIM_FOLDERS).size(); });

    std::printf("next name %s, %d files listed\n", qPrintable(QDir(card.path()).relativeFilePath(name)), count);
    bool met = report("next file name", nextName, "bare read of the names", bareNames);
    met = report("listing, oldest first", listing, "bare read with times", bareInfo) && met;
    return met ? 0 : 1;
}
