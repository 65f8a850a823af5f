#ifndef BENCHGOAL_H
#define BENCHGOAL_H

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// One judged figure, in the line every benchmark prints:
//   WHAT: FIGURE (goal GOAL): met | NOT met
inline bool printGoal(const char *what, const std::string &figure, const char *goal, bool met)
{
    std::printf("%s: %s (goal %s): %s\n", what, figure.c_str(), goal, met ? "met" : "NOT met");
    std::fflush(stdout);
    return met;
}

// printf into a string, for the figure of a goal line.
inline std::string benchText(const char *format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// A goal's limit: the environment variable NAME when it holds a number
// (to tighten a goal, or to show that a miss fails the run), else FALLBACK.
inline double benchGoal(const char *name, double fallback)
{
    const char *text = std::getenv(name);
    char *end = nullptr;
    const double value = text ? std::strtod(text, &end) : 0.0;
    return text && end != text && *end == '\0' ? value : fallback;
}

// The median of rounds' figures, -1 for none: what a paired benchmark judges,
// as a shared machine's load moves single rounds either way.
inline double benchMedian(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const size_t half = values.size() / 2;
    return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

#endif // BENCHGOAL_H
