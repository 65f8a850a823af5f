#include "CoarseTimer.h"
#include "UdpBroadcaster.h"

#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QtTest>

// The address announcement as a device on the network receives it: the
// announcer sends to a loopback port of the test instead of the broadcast.
class TestUdpBroadcaster : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void datagramLayout_data();
    void datagramLayout();
    void workedDatagramArrives();
    void repeatedPairKeepsPeriod();
    void newAddressRestartsPeriod();
    void emptyAddressSilences();
    void stopForgetsPair();

private:
    // The next datagram, or empty when none comes within the bound.
    QByteArray nextDatagram(int msec = 10000);
    QUdpSocket mReceiver;
};

namespace {
const char IP[] = "192.168.1.23";
const char MAC[] = "00:11:22:AA:BB:CC";
}

void TestUdpBroadcaster::initTestCase()
{
    QVERIFY(mReceiver.bind(QHostAddress(QHostAddress::LocalHost), 0));
    qputenv("VALD_IP_BROADCAST_ADDRESS", "127.0.0.1");
    qputenv("VALD_IP_BROADCAST_PORT", QByteArray::number(mReceiver.localPort()));
}

// Each case hears only its own announcer.
void TestUdpBroadcaster::init()
{
    while (mReceiver.hasPendingDatagrams())
        mReceiver.receiveDatagram();
}

QByteArray TestUdpBroadcaster::nextDatagram(int msec)
{
    if (!mReceiver.hasPendingDatagrams()) {
        QSignalSpy ready(&mReceiver, &QUdpSocket::readyRead);
        if (!ready.wait(msec))
            return QByteArray();
    }
    return mReceiver.receiveDatagram().data();
}

void TestUdpBroadcaster::datagramLayout_data()
{
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("mac");
    QTest::addColumn<QByteArray>("datagram");
    QTest::newRow("worked example") << IP << MAC
                                    << QByteArray("\x1f\x0c" "192.168.1.23" "00:11:22:AA:BB:CC");
    QTest::newRow("short address") << "10.0.0.7" << MAC << QByteArray("\x1b\x08" "10.0.0.7" "00:11:22:AA:BB:CC");
    // Lengths are single bytes: a pair of 300 bytes wraps.
    QTest::newRow("lengths modulo 256") << QString(260, QLatin1Char('1')) << QString(40, QLatin1Char('A'))
                                        << QByteArray("\x2e\x04") + QByteArray(260, '1') + QByteArray(40, 'A');
}

void TestUdpBroadcaster::datagramLayout()
{
    QFETCH(QString, ip);
    QFETCH(QString, mac);
    QFETCH(QByteArray, datagram);
    UdpBroadcaster udp;
    QCOMPARE(udp.datagram(), QByteArray(2, '\0'));
    udp.startIpBroadcast(ip, mac);
    QCOMPARE(udp.datagram(), datagram);
    QVERIFY(udp.isAnnouncing());
}

void TestUdpBroadcaster::workedDatagramArrives()
{
    UdpBroadcaster udp;
    QElapsedTimer elapsed;
    elapsed.start();
    QTest::ignoreMessage(QtDebugMsg, "received ip information(192.168.1.23 - 00:11:22:AA:BB:CC). Start UDP broadcast");
    udp.startIpBroadcast(QString::fromLatin1(IP), QString::fromLatin1(MAC));
    const QByteArray first = nextDatagram();
    // The first datagram of a pair goes out one period after the start.
    QVERIFY2(elapsed.elapsed() >= coarseEarliestMs(UdpBroadcaster::PERIOD_MSEC),
             qPrintable(QString::number(elapsed.elapsed())));
    QCOMPARE(first.size(), 31);
    QCOMPARE(quint8(first.at(0)), quint8(31));
    QCOMPARE(quint8(first.at(1)), quint8(12));
    QCOMPARE(first.mid(2, 12), QByteArray(IP));
    QCOMPARE(first.mid(14), QByteArray(MAC));
    // ... and again every period.
    QCOMPARE(nextDatagram(), first);
}

void TestUdpBroadcaster::repeatedPairKeepsPeriod()
{
    UdpBroadcaster udp;
    udp.startIpBroadcast(QString::fromLatin1(IP), QString::fromLatin1(MAC));
    QTest::qWait(500);
    const int left = udp.msecToNextDatagram();
    QVERIFY(left < UdpBroadcaster::PERIOD_MSEC - 300);
    // A join is reported twice: the repeat is silent and keeps the phase.
    udp.startIpBroadcast(QString::fromLatin1(IP), QString::fromLatin1(MAC));
    QVERIFY(udp.msecToNextDatagram() <= left);
    QVERIFY(udp.isAnnouncing());
}

void TestUdpBroadcaster::newAddressRestartsPeriod()
{
    UdpBroadcaster udp;
    udp.startIpBroadcast(QString::fromLatin1(IP), QString::fromLatin1(MAC));
    QTest::qWait(500);
    const int left = udp.msecToNextDatagram();
    udp.startIpBroadcast(QStringLiteral("192.168.1.99"), QString::fromLatin1(MAC));
    QVERIFY(udp.msecToNextDatagram() > left);
    // No datagram of the old address follows the change.
    const QByteArray next = nextDatagram();
    QCOMPARE(next.mid(2, 12), QByteArray("192.168.1.99"));
    QCOMPARE(quint8(next.at(0)), quint8(31));
}

void TestUdpBroadcaster::emptyAddressSilences()
{
    UdpBroadcaster udp;
    // Silent and given nothing: nothing changes, nothing is said.
    udp.startIpBroadcast(QString(), QString());
    QVERIFY(!udp.isAnnouncing());

    udp.startIpBroadcast(QString::fromLatin1(IP), QString::fromLatin1(MAC));
    QVERIFY(!nextDatagram().isEmpty());
    QTest::ignoreMessage(QtWarningMsg, "mac or ip address is empty");
    udp.startIpBroadcast(QString(), QString::fromLatin1(MAC));
    QVERIFY(!udp.isAnnouncing());
    QVERIFY(nextDatagram(UdpBroadcaster::PERIOD_MSEC + 1000).isEmpty());

    // The report with an address starts the announcement.
    udp.startIpBroadcast(QString::fromLatin1(IP), QString::fromLatin1(MAC));
    QCOMPARE(nextDatagram().mid(2, 12), QByteArray(IP));
}

void TestUdpBroadcaster::stopForgetsPair()
{
    UdpBroadcaster udp;
    udp.startIpBroadcast(QString::fromLatin1(IP), QString::fromLatin1(MAC));
    udp.stopIpBroadcast();
    QVERIFY(!udp.isAnnouncing());
    QCOMPARE(udp.datagram(), QByteArray(2, '\0'));
    // The same pair as before announces again.
    QTest::ignoreMessage(QtDebugMsg, "received ip information(192.168.1.23 - 00:11:22:AA:BB:CC). Start UDP broadcast");
    udp.startIpBroadcast(QString::fromLatin1(IP), QString::fromLatin1(MAC));
    QVERIFY(udp.isAnnouncing());
    QCOMPARE(nextDatagram().size(), 31);
}

QTEST_GUILESS_MAIN(TestUdpBroadcaster)
#include "tst_udpbroadcaster.moc"
