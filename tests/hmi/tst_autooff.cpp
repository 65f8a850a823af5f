/*
 * Checks the auto-off countdown through the one AutoOff instance shared by the whole process:
 * which timeouts it accepts, when it runs, and the single shutdown request at expiry. The instance
 * and its timeout outlive a test function, so init() stops the timer and the tests set a timeout
 * of their own first. A press is simulated by emitting requestRefreshTimer on the instance.
 * Expected intervals follow from 20 ms per minute.
 */
#include "AutoOff.h"
#include "CoarseTimer.h"

#include <QtTest>

// The auto-off countdown, with a minute shortened to a few milliseconds.
class TestAutoOff : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void pressesDoNotStartAStoppedTimer();
    void invalidTimeoutsAreIgnored_data();
    void invalidTimeoutsAreIgnored();
    void newTimeoutRestartsRunningTimer();
    void expiryRequestsOneShutdown();
    void pressPostponesExpiry();
};

void TestAutoOff::initTestCase()
{
    // QSignalSpy can record the status argument only when its type is known to the meta-type
    // system.
    qRegisterMetaType<MORV_TYPES::eAPP_STATUS>();
    qputenv("VALD_AUTO_OFF_MINUTE_MS", "20");
}

void TestAutoOff::init()
{
    AutoOff::getInstance()->stop();
}

void TestAutoOff::pressesDoNotStartAStoppedTimer()
{
    AutoOff *autoOff = AutoOff::getInstance();
    autoOff->setTimeoutMins(5);
    for (int i = 0; i < 3; ++i)
        emit autoOff->requestRefreshTimer();
    QVERIFY(!autoOff->isRunning());
}

void TestAutoOff::invalidTimeoutsAreIgnored_data()
{
    QTest::addColumn<int>("minutes");
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -5;
}

void TestAutoOff::invalidTimeoutsAreIgnored()
{
    QFETCH(int, minutes);
    AutoOff *autoOff = AutoOff::getInstance();
    autoOff->setTimeoutMins(15);
    autoOff->start();
    // The refused value must leave the running countdown at 15 minutes, 300 ms here.
    autoOff->setTimeoutMins(minutes);
    QCOMPARE(autoOff->timeoutMins(), 15);
    QVERIFY(autoOff->isRunning());
    QCOMPARE(autoOff->intervalMs(), 15 * 20);
}

void TestAutoOff::newTimeoutRestartsRunningTimer()
{
    AutoOff *autoOff = AutoOff::getInstance();
    autoOff->setTimeoutHours(1);
    QCOMPARE(autoOff->timeoutMins(), 60);
    autoOff->setTimeoutMins(30);
    autoOff->start();
    autoOff->setTimeoutMins(5);
    QVERIFY(autoOff->isRunning());
    QCOMPARE(autoOff->intervalMs(), 5 * 20);
}

void TestAutoOff::expiryRequestsOneShutdown()
{
    AutoOff *autoOff = AutoOff::getInstance();
    QSignalSpy spy(autoOff, &AutoOff::requestShutdown);
    autoOff->setTimeoutMins(1);
    autoOff->start();
    QVERIFY(spy.wait());
    QVERIFY(!autoOff->isRunning());
    // Stopped after expiry: presses do not bring it back.
    emit autoOff->requestRefreshTimer();
    // Five shortened minutes: a timer revived by the press would have asked for a second shutdown
    // by now.
    QTest::qWait(100);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 0);
    QCOMPARE(spy.at(0).at(1).value<MORV_TYPES::eAPP_STATUS>(), MORV_TYPES::eAPP_SHUTDOWN_AUTO_OFF);
}

void TestAutoOff::pressPostponesExpiry()
{
    AutoOff *autoOff = AutoOff::getInstance();
    QSignalSpy spy(autoOff, &AutoOff::requestShutdown);
    autoOff->setTimeoutMins(10);   // 200 ms here
    autoOff->start();
    QElapsedTimer clock;
    clock.start();
    QTest::qWait(120);
    emit autoOff->requestRefreshTimer();
    QVERIFY(spy.wait());
    // The press at 120 ms restarts the 200 ms, so expiry falls near 320 ms; without the restart it
    // would come near 200 ms.
    QVERIFY(clock.elapsed() >= 120 + coarseEarliestMs(200));
}

QTEST_GUILESS_MAIN(TestAutoOff)
#include "tst_autooff.moc"
