#ifndef FORKWITNESS_H
#define FORKWITNESS_H

#include <sys/resource.h>

#include <cstddef>
#include <vector>

// Memory that shows whether this process forked: a fork write-protects
// every page, so each page written afterwards faults once more (with a child
// still to exec, it is copied). A child spawned without a copy costs nothing.
class ForkWitness
{
public:
    static constexpr int SIZE = 64 * 1024 * 1024;
    static constexpr int PAGE = 4096;

    // The page faults of this thread while it writes every page once: about
    // SIZE / PAGE (16384) after a fork, next to none without.
    long faultsOnWrite()
    {
        const long before = minorFaults();
        for (int i = 0; i < SIZE; i += PAGE)
            mPages[std::size_t(i)] = char(i);
        return minorFaults() - before;
    }

private:
    static long minorFaults()
    {
        rusage usage {};
        getrusage(RUSAGE_THREAD, &usage);
        return usage.ru_minflt;
    }

    std::vector<char> mPages = std::vector<char>(SIZE, 1);
};

#endif // FORKWITNESS_H
