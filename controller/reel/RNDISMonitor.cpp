#include "RNDISMonitor.h"
#include "DkTypes.h"
#include "InfrastructureNetworkManager.h"
#include "ValdProcess.h"

#include <QDebug>

namespace {

const int POLL_MSEC = 500;
const char REGISTER_TEXT[] = "register 'rndis_host'";
const char UNREGISTER_TEXT[] = "unregister 'rndis_host'";
const char USB_NETMASK[] = "255.255.255.0";

}

RNDISMonitor::RNDISMonitor()
    : QObject(nullptr)
{
}

RNDISMonitor::~RNDISMonitor()
{
    mbRunning = false;
}

void RNDISMonitor::stop()
{
    mbRunning = false;
}

void RNDISMonitor::start()
{
    while (mbRunning.sleepWhileRunning(POLL_MSEC))
        poll();
}

void RNDISMonitor::poll()
{
    // Taken in log order, so an unplug and a new plug between two polls
    // report the link down and up again; the latest line decides.
    const QList<eDriverEvent> events = newDriverEvents();
    for (eDriverEvent event : events) {
        if (event == DRIVER_REGISTER) {
            mbRegistered = true;
            continue;
        }
        mbRegistered = false;
        if (mbLinkUp) {
            qDebug() << "RNDIS unregistered!!!";
            mbLinkUp = false;
            emit updateReelDin9Status(false);
        }
    }
    // A failed bring-up is tried again at the next poll while the reel stays.
    if (mbRegistered && !mbLinkUp && bringUpLink()) {
        mbLinkUp = true;
        emit updateReelDin9Status(true);
    }
}

bool RNDISMonitor::bringUpLink()
{
    QByteArray errors;
    const QStringList args = { QStringLiteral("usb0"), QStringLiteral("up"), DK_TYPES::reelRndisMqttIp(),
                               QStringLiteral("netmask"), QString::fromLatin1(USB_NETMASK) };
    return execCmdLine(QStringLiteral("ifconfig"), args, errors,
                       InfrastructureNetworkManager::toolTimeLimitMSec()) == 0;
}

QList<RNDISMonitor::eDriverEvent> RNDISMonitor::newDriverEvents()
{
    QByteArray errors;
    QByteArray log;
    QList<eDriverEvent> events;
    if (execCmdLine(QStringLiteral("dmesg"), {}, errors, InfrastructureNetworkManager::toolTimeLimitMSec(), &log) != 0)
        return events;
    const QList<QByteArray> lines = unreadLines(log);
    for (const QByteArray &line : lines) {
        // An unregister line holds the register text as well.
        if (line.contains(UNREGISTER_TEXT))
            events << DRIVER_UNREGISTER;
        else if (line.contains(REGISTER_TEXT))
            events << DRIVER_REGISTER;
    }
    return events;
}

QList<QByteArray> RNDISMonitor::unreadLines(const QByteArray &log)
{
    QList<QByteArray> lines = log.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    int from = 0;
    if (!mLastLineRead.isEmpty()) {
        // The ring buffer drops its oldest lines: find the last line read
        // again; when it is gone (the log was cleared) every line is new.
        if (mLinesRead <= lines.size() && lines.at(mLinesRead - 1) == mLastLineRead)
            from = mLinesRead;
        else
            from = lines.lastIndexOf(mLastLineRead) + 1;
    }
    mLinesRead = lines.size();
    mLastLineRead = lines.isEmpty() ? QByteArray() : lines.last();
    return lines.mid(from);
}

int RNDISMonitor::execCmdLine(const QString &command, const QStringList &args, QByteArray &errors, int finishMSec,
                              QByteArray *output)
{
    const ValdProcess::tResult result = ValdProcess::run(command, args, finishMSec);
    errors = result.errors;
    if (result.timedOut)
        qWarning() << "killed after its time limit:" << command << args;
    if (!result.finished)
        return -1;
    if (output)
        *output = result.output;
    return static_cast<qint8>(result.exitCode);
}
