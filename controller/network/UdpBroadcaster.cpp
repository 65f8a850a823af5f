/*
 * Announces an address pair by UDP at a fixed period. startIpBroadcast() stores the pair with its
 * lengths and starts the timer, each time-out sends what datagram() builds from the stored fields,
 * and stopIpBroadcast() clears them, so that the same pair is taken as new afterwards.
 */
#include "UdpBroadcaster.h"
#include "SysEnv.h"

#include <QDebug>
#include <QTimer>
#include <QUdpSocket>

namespace {
// The stored bytes read as text: up to their first zero byte.
QByteArray asText(const QByteArray &bytes)
{
    const int nul = bytes.indexOf('\0');
    return nul < 0 ? bytes : bytes.left(nul);
}
}

UdpBroadcaster::UdpBroadcaster(QObject *parent)
    : QObject(parent)
    , mSocket(new QUdpSocket(this))
    , mTimer(new QTimer)
    , mDestination(SysEnv::setting("IP_BROADCAST_ADDRESS", QHostAddress(QHostAddress::Broadcast).toString()))
    , mPort(static_cast<quint16>(SysEnv::port("IP_BROADCAST_PORT", DEFAULT_PORT)))
{
    mTimer->setInterval(PERIOD_MSEC);
    connect(mTimer, &QTimer::timeout, this, &UdpBroadcaster::onTimerExpired);
}

UdpBroadcaster::~UdpBroadcaster()
{
    mTimer->stop();
    // The timer has no parent, unlike the socket, and must be deleted here.
    delete mTimer;
}

bool UdpBroadcaster::isAnnouncing() const
{
    return mTimer->isActive();
}

int UdpBroadcaster::msecToNextDatagram() const
{
    return mTimer->remainingTime();
}

void UdpBroadcaster::startIpBroadcast(QString ipAddr, QString macAddr)
{
    // A repeated report keeps the running period as it is.
    if (ipAddr == QString::fromLocal8Bit(asText(mIpBytes)) && macAddr == QString::fromLocal8Bit(asText(mMacBytes)))
        return;
    qDebug("received ip information(%s - %s). Start UDP broadcast", ipAddr.toUtf8().constData(),
           macAddr.toUtf8().constData());
    mIpBytes = ipAddr.toLocal8Bit();
    mMacBytes = macAddr.toLocal8Bit();
    mIpLength = static_cast<quint8>(mIpBytes.size());
    mTotalLength = static_cast<quint8>(mIpLength + mMacBytes.size() + 2);
    startTimer();
}

void UdpBroadcaster::stopIpBroadcast()
{
    mTimer->stop();
    mTotalLength = 0;
    mIpLength = 0;
    mIpBytes.clear();
    mMacBytes.clear();
}

QByteArray UdpBroadcaster::datagram() const
{
    // The receiver finds the MAC text after the IP length, as no separator stands between the two
    // texts.
    QByteArray data;
    data.append(static_cast<char>(mTotalLength));
    data.append(static_cast<char>(mIpLength));
    data.append(mIpBytes);
    data.append(mMacBytes);
    return data;
}

void UdpBroadcaster::onTimerExpired()
{
    // A failed send (no route yet) is tried again the next period.
    mSocket->writeDatagram(datagram(), mDestination, mPort);
}

void UdpBroadcaster::startTimer()
{
    // With either half missing there is nothing complete to announce, so a timer running for an
    // earlier pair is stopped as well.
    if (mIpBytes.isEmpty() || mMacBytes.isEmpty()) {
        qWarning("mac or ip address is empty");
        mTimer->stop();
        return;
    }
    // Starting a running timer begins its period anew, so a changed pair goes out a full 2000 ms
    // later.
    mTimer->start();
}
