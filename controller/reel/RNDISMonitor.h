#ifndef RNDISMONITOR_H
#define RNDISMONITOR_H

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "StopFlag.h"

// Watches the kernel log for the reel on the wired (DIN9) connector, which
// the RNDIS host driver registers as usb0: gives usb0 the unit's address on
// that link and reports the link up, and down when the driver lets go.
// Polls every 500 ms in a thread of its own. The log is read, never cleared
// (other readers need it): the monitor remembers how far it has read.
class RNDISMonitor : public QObject
{
    Q_OBJECT
public:
    RNDISMonitor();
    ~RNDISMonitor() override;

    // Starts a program (the whole command line when args is empty); -1 when
    // it does not start within 1000 ms or does not end within finishMSec
    // (-1: no limit; an overrun is killed). Otherwise its exit code as a
    // signed 8-bit value, its standard error in errors and its standard
    // output in output, when given.
    int execCmdLine(const QString &command, const QStringList &args, QByteArray &errors, int finishMSec,
                    QByteArray *output = nullptr);

public slots:
    void start();
    // Ends the poll loop at its next check; called directly from any thread.
    void stop();

signals:
    void updateReelDin9Status(bool status);

private:
    enum eDriverEvent { DRIVER_REGISTER, DRIVER_UNREGISTER };

    void poll();
    // The driver's register and unregister lines logged since the last read, oldest first.
    QList<eDriverEvent> newDriverEvents();
    QList<QByteArray> unreadLines(const QByteArray &log);
    bool bringUpLink();

    StopFlag mbRunning;
    bool mbLinkUp = false;
    bool mbRegistered = false;  // the driver holds the reel; usb0 not configured yet
    int mLinesRead = 0;
    QByteArray mLastLineRead;
};

#endif // RNDISMONITOR_H
