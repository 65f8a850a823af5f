/*
 * Turns a run of occurred() calls into one warning at the first and a total at ended(): three
 * calls give "(3 times in all)", a single one no second line.
 */
#include "RepeatedLog.h"

#include <QtGlobal>

RepeatedLog::RepeatedLog(QString text)
    : mText(std::move(text))
{
}

void RepeatedLog::occurred()
{
    ++mCount;
    if (mbActive)
        return;
    mbActive = true;
    qWarning("%s", qPrintable(mText));
}

void RepeatedLog::ended()
{
    if (!mbActive)
        return;
    if (mCount > 1)
        qWarning("%s (%lld times in all)", qPrintable(mText), static_cast<long long>(mCount));
    mbActive = false;
    mCount = 0;
}
