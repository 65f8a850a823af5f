#ifndef UDPBROADCASTER_H
#define UDPBROADCASTER_H

#include <QByteArray>
#include <QHostAddress>
#include <QObject>

class QTimer;
class QUdpSocket;

// Tells the devices of an infrastructure network where the unit is: every
// 2000 ms one datagram [total length][IP length][IP text][MAC text] to the
// broadcast address, port 39624 (both settings). Main thread only.
class UdpBroadcaster : public QObject
{
    Q_OBJECT
public:
    static constexpr int PERIOD_MSEC = 2000;
    static constexpr int DEFAULT_PORT = 39624;

    explicit UdpBroadcaster(QObject *parent = nullptr);
    ~UdpBroadcaster() override;

    bool isAnnouncing() const;
    // Time left of the running period; -1 while silent.
    int msecToNextDatagram() const;
    // The datagram of the stored pair, as the next period sends it.
    QByteArray datagram() const;

public slots:
    void startIpBroadcast(QString ipAddr, QString macAddr);
    void stopIpBroadcast();
    void onTimerExpired();

private:
    void startTimer();

    QUdpSocket *mSocket;
    QTimer *mTimer;
    QHostAddress mDestination;
    quint16 mPort;
    quint8 mTotalLength = 0;
    quint8 mIpLength = 0;
    QByteArray mIpBytes;
    QByteArray mMacBytes;
};

#endif // UDPBROADCASTER_H
