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
    qWarning() << "unmounting userdata...";
    // Already released (a second "configured", or never mounted at all):
    // nothing to do, and the link may be reported.
    if (!MountTable::isMountPoint(QString::fromLatin1(MOUNT_POINT)))
        return true;
    ValdProcess::run(QStringLiteral("sync"), QStringList(), COMMAND_TIMEOUT_MSEC);
    const ValdProcess::tResult r = ValdProcess::run(QStringLiteral("umount"),
                                                    { QString::fromLatin1(MOUNT_POINT) }, COMMAND_TIMEOUT_MSEC);
    if (!r.ok()) {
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
    const ValdProcess::tResult r = ValdProcess::run(
        QStringLiteral("mount"), { QStringLiteral("/dev/") + mUserdataPartition, QString::fromLatin1(MOUNT_POINT) },
        COMMAND_TIMEOUT_MSEC);
    if (!r.ok()) {
        qWarning() << "could not re-mount userdata: mount" << failureText(r);
        return false;
    }
    return true;
}
