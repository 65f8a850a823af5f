/*
 * Runs one shared countdown and emits requestShutdown when it ends. setTimeoutMins stores the span
 * and start begins counting; changing the span restarts a running countdown from the full time but
 * leaves a stopped one stopped.
 */
#include "AutoOff.h"

#include "SysEnv.h"

#include <QTimer>

AutoOff *AutoOff::pAutoOffInstance = nullptr;

AutoOff *AutoOff::getInstance()
{
    if (!pAutoOffInstance)
        pAutoOffInstance = new AutoOff();
    return pAutoOffInstance;
}

AutoOff::AutoOff()
    : QObject(nullptr)
    , mpTimer(new QTimer())
    // The simulation may shorten a minute (VALD_AUTO_OFF_MINUTE_MS).
    , mMinuteMs(SysEnv::msec("AUTO_OFF_MINUTE_MS", 60000))
{
    connect(this, &AutoOff::requestRefreshTimer, this, &AutoOff::onRefreshTimer);
    connect(mpTimer, &QTimer::timeout, this, &AutoOff::onTimerExpired);
}

AutoOff::~AutoOff()
{
    delete mpTimer;
}

bool AutoOff::isRunning() const
{
    return mpTimer->isActive();
}

int AutoOff::intervalMs() const
{
    // 15 minutes at the default 60000 ms give 900000 ms.
    return mTimeoutMins * mMinuteMs;
}

void AutoOff::setTimeoutMins(int minutes)
{
    // Zero or less keeps the earlier timeout.
    if (minutes < 1)
        return;
    mTimeoutMins = minutes;
    emit requestRefreshTimer();
}

void AutoOff::setTimeoutHours(int hours)
{
    setTimeoutMins(hours * 60);
}

void AutoOff::start()
{
    if (mTimeoutMins < 1)
        return;
    mpTimer->start(intervalMs());
}

void AutoOff::stop()
{
    mpTimer->stop();
}

void AutoOff::onRefreshTimer()
{
    if (mpTimer->isActive())
        mpTimer->start(intervalMs());
}

void AutoOff::onTimerExpired()
{
    // A QTimer repeats by default; stopping it limits each start to one request.
    mpTimer->stop();
    emit requestShutdown(0, MORV_TYPES::eAPP_SHUTDOWN_AUTO_OFF);
}
