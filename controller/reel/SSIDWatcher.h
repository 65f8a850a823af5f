#ifndef SSIDWATCHER_H
#define SSIDWATCHER_H

#include <QObject>
#include <QString>

#include "StopFlag.h"

// Polls the association of a Wi-Fi interface ("iw <interface> link") every
// 500 ms in a thread of its own and reports the SSID whenever it changes; the
// first poll always reports, empty when not associated.
class SSIDWatcher : public QObject
{
    Q_OBJECT
public:
    explicit SSIDWatcher(const QString &interface);
    ~SSIDWatcher() override;

    // One poll: the associated SSID, empty when none or when the tool fails.
    QString getSSID();
    // Ends the poll loop at its next check; called directly from any thread.
    void stop() { mbRunning = false; }

public slots:
    void start();

signals:
    void ssidChanged(QString ssid);

private:
    StopFlag mbRunning;
    QString mSsid;
    QString mInterface;
    QString mCommand;
};

#endif // SSIDWATCHER_H
