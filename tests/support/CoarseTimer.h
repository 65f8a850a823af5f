#ifndef COARSETIMER_H
#define COARSETIMER_H

#include <QtGlobal>

// Qt lets a coarse timer (QTimer's default) fire up to 5 % before its
// interval, and keeps time in whole milliseconds: the earliest a timer of
// this interval may be seen to fire, counted from just before its start.
constexpr qint64 coarseEarliestMs(int intervalMs)
{
    return intervalMs - intervalMs / 20 - 2;
}

#endif // COARSETIMER_H
