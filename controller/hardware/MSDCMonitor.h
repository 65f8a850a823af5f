#ifndef MSDCMONITOR_H
#define MSDCMONITOR_H

#include <QObject>
#include <QString>

#include <atomic>

// Watches the board's USB device controller. While a computer holds the
// mass-storage link the user-data partition must not be mounted here, so it
// is released before the link is reported, and mounted again when the cable
// is pulled. The loop runs on a thread of its own and ends when that thread
// is asked to stop.
class MSDCMonitor : public QObject
{
    Q_OBJECT
public:
    static constexpr int POLL_MSEC = 500;
    static constexpr int REMOUNT_DELAY_MSEC = 1000;
    // Plain unmounts of a busy partition before the lazy one (3 s of polls).
    static constexpr int PLAIN_UNMOUNT_TRIES = 6;
    static constexpr const char *STATE_FILE = "/sys/class/udc/ff580000.usb/state";
    static constexpr const char *MOUNT_POINT = "/mnt/userdata";

    explicit MSDCMonitor(const QString &userdataPartition);

    // The unit's periods are 500 ms between polls and 1 s before a re-mount.
    void setPeriods(int pollMsec, int remountDelayMsec);

    // True when the partition is no longer mounted here (also when it was
    // not mounted to begin with).
    bool unmountUserData();
    bool mountUserData();

public slots:
    void start();

signals:
    void msdcConnected(bool isConnected);

private:
    void handleState(const QByteArray &state, QByteArray &lastState);

    std::atomic<bool> mRunning{ false };
    bool mReleasePending = false;
    // Unmounts tried for the present link.
    int mUnmountTries = 0;
    QString mUserdataPartition;
    int mPollMsec = POLL_MSEC;
    int mRemountDelayMsec = REMOUNT_DELAY_MSEC;
};

#endif // MSDCMONITOR_H
