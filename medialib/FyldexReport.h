#ifndef FYLDEXREPORT_H
#define FYLDEXREPORT_H

// Internal to the library: how it reports on standard error, and the one
// time stamp its records carry.

#include <QDateTime>
#include <QFileInfo>
#include <QString>

#include <cstdio>

namespace FYLDEX_REPORT {

constexpr const char *CYAN = "\033[36m";
constexpr const char *RED = "\033[31m";
constexpr const char *RESET = "\033[0m";

// format takes the colour, then the reset.
inline void say(const char *format)
{
    std::fprintf(stderr, format, CYAN, RESET);
}

// format takes the colour, the path, then the reset.
inline void say(const char *format, const QString &path)
{
    std::fprintf(stderr, format, CYAN, path.toUtf8().constData(), RESET);
}

// What the records call the creation time: on Linux the last status change.
inline QDateTime creationTime(const QFileInfo &file)
{
#if QT_VERSION >= QT_VERSION_CHECK(5, 10, 0)
    return file.metadataChangeTime();
#else
    return file.created();
#endif
}

}

#endif // FYLDEXREPORT_H
