#ifndef INTERNETCHECK_H
#define INTERNETCHECK_H

#include <QByteArray>
#include <QObject>
#include <QString>

#include "StopFlag.h"

#include <atomic>

// Pings a public probe address (setting INTERNET_PROBE_ADDRESS) every 500 ms
// in a thread of its own and reports each change of reachability.
class InternetCheck : public QObject
{
    Q_OBJECT
public:
    static constexpr const char PERCENT_PACKET_LOSS_REGEX[] = "([0-9]*%)";
    static constexpr const char PING_RES_INTERNET_CONN[] = "0%";
    static constexpr const char DEFAULT_PROBE_ADDRESS[] = "8.8.8.8";
    static constexpr int PERIOD_MSEC = 500;

    explicit InternetCheck(QObject *parent = nullptr);

    void processPingResult(const QByteArray &output);
    // Ends the loop (and a running probe) at once; safe from any thread.
    void stop()
    {
        mbStopRequested = true;
        mbRunning = false;
    }
    QString probeAddress() const { return mProbe; }

public slots:
    void start();
    void sendInternetStatus(bool isConn);

signals:
    void internetConnected(bool isConn);

private:
    void checkThrd();

    bool mLastStatus = false;
    QString mProbe;
    StopFlag mbRunning;
    std::atomic<bool> mbStopRequested { false };
};

#endif // INTERNETCHECK_H
