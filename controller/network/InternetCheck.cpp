/*
 * Pings one address again and again and turns the output into a connected or not connected state.
 * start() blocks its thread in checkThrd() until stop() is called; processPingResult() judges each
 * output, and sendInternetStatus() passes on changes alone.
 */
#include "InternetCheck.h"
#include "SysEnv.h"
#include "ValdProcess.h"

#include <QDebug>
#include <QRegularExpression>

InternetCheck::InternetCheck(QObject *parent)
    : QObject(parent)
    , mProbe(SysEnv::setting("INTERNET_PROBE_ADDRESS", QString::fromLatin1(DEFAULT_PROBE_ADDRESS)))
{
}

void InternetCheck::start()
{
    checkThrd();
}

void InternetCheck::checkThrd()
{
    while (mbRunning.sleepWhileRunning(PERIOD_MSEC)) {
        // ping's own deadline bounds the probe; a stop ends it at once.
        const ValdProcess::tResult result =
                ValdProcess::run(QStringLiteral("ping"),
                                 { mProbe, QStringLiteral("-w"), QStringLiteral("1"), QStringLiteral("-c"), QStringLiteral("1") },
                                 QProcessEnvironment(), 0, false, &mbStopRequested);
        // A probe cut short by stop() may have no summary and would then be read as a lost
        // connection.
        if (!mbRunning)
            break;
        processPingResult(result.output);
    }
}

void InternetCheck::processPingResult(const QByteArray &output)
{
    static const QRegularExpression loss(QString::fromLatin1(PERCENT_PACKET_LOSS_REGEX));
    // The first per-cent figure is the summary's packet loss.
    const QRegularExpressionMatch match = loss.match(QString::fromLocal8Bit(output));
    // A summary with "100% packet loss" gives "100%", and an output without any figure gives no
    // match; both count as not connected.
    sendInternetStatus(match.hasMatch() && match.captured(1) == QLatin1String(PING_RES_INTERNET_CONN));
}

void InternetCheck::sendInternetStatus(bool isConn)
{
    // mLastStatus starts false, so a first probe that fails reports nothing.
    if (isConn == mLastStatus)
        return;
    qWarning() << "** internet " << (isConn ? "CONNECTED" : "NOT CONNECTED");
    mLastStatus = isConn;
    emit internetConnected(isConn);
}
