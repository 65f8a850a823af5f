#ifndef BENCHGOAL_H
#define BENCHGOAL_H

#include <cstdarg>
#include <cstdio>
#include <string>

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

#endif // BENCHGOAL_H
