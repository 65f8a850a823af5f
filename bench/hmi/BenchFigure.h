#ifndef BENCHFIGURE_H
#define BENCHFIGURE_H

#include "../BenchGoal.h"

#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <vector>

// Times in microseconds over rounds: the first round (nothing yet in any
// cache), the median, and the best (the least disturbed by the machine).
struct tBenchFigure
{
    std::vector<qint64> all;
    void add(qint64 us) { all.push_back(us); }
    qint64 first() const { return all.empty() ? -1 : all.front(); }
    qint64 best() const { return all.empty() ? -1 : *std::min_element(all.begin(), all.end()); }
    qint64 median() const
    {
        std::vector<qint64> sorted = all;
        std::sort(sorted.begin(), sorted.end());
        return sorted.empty() ? -1 : sorted.at(sorted.size() / 2);
    }
};

// One row: what was timed, then its first, median and best round.
inline void printBenchLine(const char *what, const tBenchFigure &figure)
{
    std::printf("%-36s first %8lld us   median %8lld us   best %8lld us\n", what,
                static_cast<long long>(figure.first()), static_cast<long long>(figure.median()),
                static_cast<long long>(figure.best()));
}

inline double benchRatio(qint64 us, qint64 baseUs)
{
    return baseUs > 0 ? double(us) / double(baseUs) : 0.0;
}

// Rounds taken in turns, side by side: each round's ratio.
inline void printBenchRounds(const char *what, const tBenchFigure &figure, const tBenchFigure &base)
{
    std::printf("%s:", what);
    for (size_t i = 0; i < figure.all.size() && i < base.all.size(); ++i)
        std::printf(" %.2f", benchRatio(figure.all.at(i), base.all.at(i)));
    std::printf("\n");
}

// A goal on the ratio to a floor, judged by the medians (a best round says
// little of what a user meets); the best rounds' ratio is printed beside.
inline bool printBenchGoal(const char *what, const tBenchFigure &figure, const tBenchFigure &base, double limit)
{
    const double median = benchRatio(figure.median(), base.median());
    return printGoal(what,
                     benchText("ratio of the medians %.2f (%lld against %lld us), of the best rounds %.2f", median,
                               static_cast<long long>(figure.median()), static_cast<long long>(base.median()),
                               benchRatio(figure.best(), base.best())),
                     benchText("<= %.1fx", limit).c_str(), median <= limit);
}

#endif // BENCHFIGURE_H
