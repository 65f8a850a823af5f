/*
 * Runs a blocking loop that pings the address once per period and judges the packet loss
 * percentage in ping's output. The loop lasts until its stop flag is cleared, while start() and
 * stop() merely switch pinging on and off inside it. Lost answers add up in a counter that an
 * answer, stop() or a new address sets back to zero.
 */
#include "ConnectionMonitor.h"
#include "ValdProcess.h"

#include <QDebug>
#include <QRegularExpression>
#include <QThread>

ConnectionMonitor::ConnectionMonitor(const QString &address, QObject *parent)
    : QObject(parent)
    , mProcess(new ValdProcess(this))
    , mAddress(address)
{
    connect(mProcess, &QProcess::readyReadStandardOutput, this, &ConnectionMonitor::processStdOut);
    connect(mProcess, &QProcess::readyReadStandardError, this, &ConnectionMonitor::processStdErr);
    connect(mProcess, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            [this](int exitCode) { processFinished(exitCode); });
}

ConnectionMonitor::~ConnectionMonitor()
{
    mbRunning = false;
}

void ConnectionMonitor::buildArguments()
{
    mArguments = QStringList { QStringLiteral("-W"), QString::fromLatin1(PING_TIMEOUT_SEC), QStringLiteral("-c"),
                               QString::fromLatin1(PING_COUNT), mAddress };
}

void ConnectionMonitor::runConnectionThread()
{
    buildArguments();
    // Sleeps before the first ping, so nothing is sent until one period has passed.
    while (mbRunning.sleepWhileRunning(mPeriodMSec)) {
        if (!mbEnabled)
            continue;
        if (mProcess->state() == QProcess::NotRunning && !mAddress.isEmpty()) {
            mProcess->start(QString::fromLatin1(PING_CMD), mArguments);
            // The loop does not return to an event loop between pings, so the process signals
            // arrive during this wait and processStdOut() runs inside it. A ping still running
            // afterwards keeps the next pass from starting another.
            mProcess->waitForFinished(PING_WAIT_MSEC);
        } else if (mProcess->state() == QProcess::NotRunning) {
            qDebug() << "i dont know what the process is doing";
        }
    }
}

void ConnectionMonitor::processStdOut()
{
    static const QRegularExpression pct(QString::fromLatin1(PING_PCT_REGEX));
    const QRegularExpressionMatch match = pct.match(QString::fromLocal8Bit(mProcess->readAllStandardOutput()));
    if (!match.hasMatch())
        return;
    // One ping per run makes the loss all or nothing: "100% packet loss" captures "100%" and
    // counts as a drop.
    if (match.captured(1) != QLatin1String("0%")) {
        ++mDropCount;
        qDebug() << "Connection drop detected, count:" << int(mDropCount);
        if (mDropCount >= DROPS_TO_REPORT) {
            emit connectionStatus(false);
            mbEnabled = false;
            mDropCount = 0;
        }
    } else if (mDropCount > 0) {
        mDropCount = 0;
        qDebug() << "Connection restored";
        emit connectionStatus(true);
    }
}

void ConnectionMonitor::processStdErr()
{
    qWarning().noquote() << "err " + QString::fromLocal8Bit(mProcess->readAllStandardError());
}

void ConnectionMonitor::processFinished(int exitCode)
{
    Q_UNUSED(exitCode)
}

void ConnectionMonitor::setIpAddress(QString ipAddress)
{
    mbEnabled = false;
    mAddress = ipAddress;
    mDropCount = 0;
    // The argument list holds its own copy of the address, so it has to be rebuilt after a change.
    buildArguments();
    // Blocks the caller for a whole period before pinging is enabled again.
    QThread::msleep(static_cast<unsigned long>(mPeriodMSec.load()));
    mbEnabled = true;
}

void ConnectionMonitor::start()
{
    mbEnabled = true;
}

void ConnectionMonitor::stop()
{
    mbEnabled = false;
    mDropCount = 0;
}
