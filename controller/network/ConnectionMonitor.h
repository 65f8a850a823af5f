#ifndef CONNECTIONMONITOR_H
#define CONNECTIONMONITOR_H

#include <QObject>
#include <QString>
#include <QStringList>

#include "StopFlag.h"

#include <atomic>

class ValdProcess;

// Watches one address with ping every 3 s while enabled: five lost answers
// report the connection gone (and disable the watch), an answer after a loss
// reports it back. Its loop blocks the thread it runs in.
class ConnectionMonitor : public QObject
{
    Q_OBJECT
public:
    static constexpr const char PING_CMD[] = "ping";
    static constexpr const char PING_PCT_REGEX[] = "([0-9]*%)";
    static constexpr const char PING_COUNT[] = "1";
    static constexpr const char PING_TIMEOUT_SEC[] = "2";
    static constexpr int PERIOD_MSEC = 3000;
    static constexpr int PING_WAIT_MSEC = 5000;
    static constexpr int DROPS_TO_REPORT = 5;

    explicit ConnectionMonitor(const QString &address, QObject *parent = nullptr);
    ~ConnectionMonitor() override;

    // Ends the loop at its next check; safe from any thread.
    void endLoop() { mbRunning = false; }
    void setPeriod(int msec) { mPeriodMSec = msec; }
    bool isEnabled() const { return mbEnabled; }
    int dropCount() const { return mDropCount; }
    QStringList arguments() const { return mArguments; }

signals:
    void connectionStatus(bool connected);

public slots:
    void runConnectionThread();
    void processStdOut();
    void processStdErr();
    void processFinished(int exitCode);
    void setIpAddress(QString ipAddress);
    void start();
    void stop();

private:
    void buildArguments();

    ValdProcess *mProcess;
    QString mAddress;
    QStringList mArguments;
    std::atomic<int> mDropCount { 0 };
    std::atomic<int> mPeriodMSec { PERIOD_MSEC };
    std::atomic<bool> mbEnabled { false };
    StopFlag mbRunning;
};

#endif // CONNECTIONMONITOR_H
