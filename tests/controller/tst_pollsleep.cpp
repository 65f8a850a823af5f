#include "HardwareThread.h"
#include "StopFlag.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <functional>

namespace {

// Voluntary context switches of the calling thread: each time it slept.
long ownWakeUps()
{
    QFile status(QStringLiteral("/proc/thread-self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("voluntary_ctxt_switches:"))
            return line.mid(int(sizeof "voluntary_ctxt_switches:") - 1).trimmed().toLong();
    }
    return -1;
}

// The two sleeps a polling loop takes between its rounds, each with the stop
// that ends it from another thread.
struct tSleeper {
    std::function<bool(int msec)> sleep;
    std::function<void(QThread *sleeper)> stop;
};

tSleeper sleeperOf(const QString &kind, StopFlag &flag)
{
    if (kind == QLatin1String("run flag"))
        return { [&flag](int msec) { return flag.sleepWhileRunning(msec); },
                 [&flag](QThread *) { flag = false; } };
    return { [](int msec) { return HARDWARE_THREAD::sleepUnlessInterrupted(msec); },
             [](QThread *sleeper) { HARDWARE_THREAD::interrupt(sleeper); } };
}

}

class TestPollSleep : public QObject
{
    Q_OBJECT
private slots:
    void sleeps_data();
    void stopEndsALongSleepAtOnce();
    void stopEndsALongSleepAtOnce_data() { sleeps_data(); }
    void sleepLastsItsTimeWithoutWakingUp();
    void sleepLastsItsTimeWithoutWakingUp_data() { sleeps_data(); }
    void stoppedLoopDoesNotSleep();
};

void TestPollSleep::sleeps_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("run flag") << QStringLiteral("run flag");
    QTest::newRow("thread interruption") << QStringLiteral("thread interruption");
}

// A stop of a loop asleep for ten minutes ends the sleep, not the next check.
void TestPollSleep::stopEndsALongSleepAtOnce()
{
    QFETCH(QString, kind);
    StopFlag flag;
    const tSleeper sleeper = sleeperOf(kind, flag);
    std::atomic<int> result { -1 };
    std::atomic<bool> asleep { false };
    QThread *thread = QThread::create([&] {
        asleep = true;
        result = sleeper.sleep(600000) ? 1 : 0;
    });
    thread->start();
    QTRY_VERIFY_WITH_TIMEOUT(asleep, 10000);
    sleeper.stop(thread);
    QVERIFY2(thread->wait(10000), "the stop did not wake the sleep");
    QCOMPARE(result.load(), 0);
    delete thread;
}

// Without a stop the sleep takes its whole time and the thread stays asleep
// meanwhile: a loop sleeping in slices woke every 20-50 ms.
void TestPollSleep::sleepLastsItsTimeWithoutWakingUp()
{
    QFETCH(QString, kind);
    StopFlag flag;
    const tSleeper sleeper = sleeperOf(kind, flag);
    const int msec = 1000;
    long wakeUps = -1;
    qint64 slept = -1;
    bool result = false;
    QThread *thread = QThread::create([&] {
        const long before = ownWakeUps();
        QElapsedTimer clock;
        clock.start();
        result = sleeper.sleep(msec);
        slept = clock.elapsed();
        wakeUps = ownWakeUps() - before;
    });
    thread->start();
    QVERIFY(thread->wait(60000));
    delete thread;
    QVERIFY(result);
    QVERIFY2(slept >= msec, qPrintable(QStringLiteral("slept %1 ms").arg(slept)));
    QVERIFY2(wakeUps >= 0 && wakeUps <= 3, qPrintable(QStringLiteral("%1 wake-ups in %2 ms").arg(wakeUps).arg(slept)));
}

void TestPollSleep::stoppedLoopDoesNotSleep()
{
    StopFlag flag;
    flag = false;
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!flag.sleepWhileRunning(600000));
    QVERIFY(clock.elapsed() < 60000);
    QVERIFY(!flag);
    flag = true;
    QVERIFY(flag.sleepWhileRunning(0));
}

QTEST_GUILESS_MAIN(TestPollSleep)
#include "tst_pollsleep.moc"
