/*
 * Offers a single countdown through getInstance, since the constructor is private. Its end is only
 * announced by requestShutdown; a receiver has to do the switching off.
 */
#ifndef AUTOOFF_H
#define AUTOOFF_H

#include "MorvTypes.h"

#include <QObject>

class QTimer;

// Powers the unit off after a number of minutes without a button press.
class AutoOff : public QObject
{
    Q_OBJECT
public:
    static AutoOff *getInstance();
    ~AutoOff() override;

    int timeoutMins() const { return mTimeoutMins; }
    bool isRunning() const;
    int intervalMs() const;

signals:
    void requestRefreshTimer();
    void requestShutdown(int msec, MORV_TYPES::eAPP_STATUS reason);

public slots:
    void setTimeoutMins(int minutes);
    void setTimeoutHours(int hours);
    void start();
    void stop();

private slots:
    void onRefreshTimer();
    void onTimerExpired();

private:
    AutoOff();

    static AutoOff *pAutoOffInstance;
    QTimer *mpTimer;
    // Stays 0 until a valid timeout is set, and start does nothing until then.
    int mTimeoutMins = 0;
    int mMinuteMs;
};

#endif // AUTOOFF_H
