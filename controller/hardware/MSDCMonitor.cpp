#include "MSDCMonitor.h"
#include "HardwareThread.h"
#include "MountTable.h"
#include "SysEnv.h"
#include "ValdProcess.h"

#include <QDebug>
#include <QFile>

namespace {

constexpr int COMMAND_TIMEOUT_MSEC = 60000;

QString failureText(const ValdProcess::tResult &r)
{
    if (!r.started)
        return QStringLiteral("could not be started");
    if (!r.finished)
        return QStringLiteral("did not finish");
    const QString errors = QString::fromLocal8Bit(r.errors).trimmed();
    return QStringLiteral("exit code %1 %2").arg(r.exitCode).arg(errors);
}

}

MSDCMonitor::MSDCMonitor(const QString &userdataPartition)
    : QObject(nullptr)
    , mUserdataPartition(userdataPartition)
{
}

void MSDCMonitor::setPeriods(int pollMsec, int remountDelayMsec)
{
    mPollMsec = pollMsec;
    mRemountDelayMsec = remountDelayMsec;
}

void MSDCMonitor::start()
{
    mRunning = true;
    QByteArray lastState;
    while (mRunning && HARDWARE_THREAD::sleepUnlessInterrupted(mPollMsec)) {
        QFile f(SysEnv::path(QString::fromLatin1(STATE_FILE)));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            qWarning() << "!!! cant open the udc device for reading !!! ";
            continue;
        }
        const QByteArray state = f.readAll().trimmed();
        f.close();
        handleState(state, lastState);
    }
    mRunning = false;
}

void MSDCMonitor::handleState(const QByteArray &state, QByteArray &lastState)
{
    // A partition that could not be released is tried again at each poll.
    const bool retryRelease = mReleasePending && state == "configured";
    if (state == lastState && !retryRelease)
        return;
    if (state == "not attached" && !lastState.isEmpty()) {
        mReleasePending = false;
        mountUserData();
        emit msdcConnected(false);
    } else if (state == "configured") {
        // The computer gets the partition only once it is no longer mounted
        // here; two writers would corrupt its file system.
        if (!mReleasePending)
            mUnmountTries = 0;
        mReleasePending = !unmountUserData();
        if (!mReleasePending)
            emit msdcConnected(true);
    } else {
        mReleasePending = false;
    }
    lastState = state;
}

bool MSDCMonitor::unmountUserData()
{
    const int tries = ++mUnmountTries;
    if (tries == 1)
        qWarning() << "unmounting userdata...";
    // Already released (a second "configured", or never mounted at all):
    // nothing to do, and the link may be reported.
    if (!MountTable::isMountPoint(QString::fromLatin1(MOUNT_POINT)))
        return true;
    // A partition kept busy here is detached lazily after a few tries: its
    // file system leaves the mount table at once, and what still holds it
    // here can no longer reach it by its path.
    const bool lazy = tries > PLAIN_UNMOUNT_TRIES;
    if (tries == PLAIN_UNMOUNT_TRIES + 1)
        qWarning() << "userdata is busy, unmounting it lazily";
    QStringList arguments { QString::fromLatin1(MOUNT_POINT) };
    if (lazy)
        arguments.prepend(QStringLiteral("-l"));
    ValdProcess::run(QStringLiteral("sync"), QStringList(), COMMAND_TIMEOUT_MSEC);
    const ValdProcess::tResult r = ValdProcess::run(QStringLiteral("umount"), arguments, COMMAND_TIMEOUT_MSEC);
    if (!r.ok()) {
        // Tried again at each poll; told once per link.
        if (tries == 1)
            qWarning() << "userdata stays mounted, the computer's link is not reported: umount" << failureText(r);
        return false;
    }
    return true;
}

bool MSDCMonitor::mountUserData()
{
    qWarning() << "re-mounting userdata...";
    if (mUserdataPartition.isEmpty()) {
        qWarning() << "no userdata partition in the calibration, not re-mounted";
        return false;
    }
    QThread::msleep(static_cast<unsigned long>(mRemountDelayMsec));
    // What a computer wrote there runs as nobody special and opens no device.
    const ValdProcess::tResult r = ValdProcess::run(
        QStringLiteral("mount"),
        { QStringLiteral("-o"), QStringLiteral("nosuid,nodev"), QStringLiteral("/dev/") + mUserdataPartition,
          QString::fromLatin1(MOUNT_POINT) },
        COMMAND_TIMEOUT_MSEC);
    if (!r.ok()) {
        qWarning() << "could not re-mount userdata: mount" << failureText(r);
        return false;
    }
    return true;
}
