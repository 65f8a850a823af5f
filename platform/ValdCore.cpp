/*
 * Formats Qt log messages as single lines on standard error. setFormattedDebugOutput() stores the
 * program name and threshold before it installs the handler, which therefore finds both from its
 * first message on.
 */
#include "ValdCore.h"

#include <QDateTime>
#include <QMutex>

#include <cstdio>

namespace {

QByteArray gProgramName;
int gMinLevel = 0;

// Qt's own enum values do not follow severity (QtInfoMsg comes after QtFatalMsg), so comparing
// levels needs this ranking.
int levelRank(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return 0;
    case QtInfoMsg: return 1;
    case QtWarningMsg: return 2;
    case QtCriticalMsg: return 3;
    case QtFatalMsg: return 4;
    }
    return 0;
}

const char *levelTag(QtMsgType type)
{
    static const char *const tags[] = { "D", "I", "W", "C", "F" };
    return tags[levelRank(type)];
}

// Unknown or empty text ranks 0, which drops nothing.
int rankOf(const QByteArray &text)
{
    static const char *const names[] = { "debug", "info", "warning", "critical", "fatal" };
    for (int i = 0; i < 5; ++i) {
        if (text == names[i])
            return i;
    }
    return 0;
}

void formattedOutput(QtMsgType type, const QMessageLogContext &, const QString &msg)
{
    static QMutex lock;
    // With "warning" the threshold is 2, dropping debug and info. Fatal has the top rank, so it
    // passes each threshold and reaches the abort.
    if (levelRank(type) < gMinLevel)
        return;
    const QByteArray stamp = QDateTime::currentDateTime()
            .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")).toLatin1();
    {
        // Keeps lines from several threads from mixing.
        QMutexLocker guard(&lock);
        std::fprintf(stderr, "%s [%s] %s: %s\n", stamp.constData(), levelTag(type),
                     gProgramName.constData(), msg.toLocal8Bit().constData());
        std::fflush(stderr);
    }
    if (type == QtFatalMsg)
        std::abort();
}

}

void ValdCore::setFormattedDebugOutput(const QString &name)
{
    gProgramName = name.toLocal8Bit();
    gMinLevel = rankOf(qgetenv("VALD_LOG_LEVEL").toLower());
    qInstallMessageHandler(formattedOutput);
}
