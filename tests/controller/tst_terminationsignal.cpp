// SIGTERM and SIGINT reach the event loop as a signal; a forked child that has
// not run its program yet ends at them instead of waiting on, as one left
// waiting for a parent that died would.

#include "TerminationSignal.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

class TestTerminationSignal : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void signalReachesTheLoop_data();
    void signalReachesTheLoop();
    void childBeforeItsProgramEnds_data();
    void childBeforeItsProgramEnds();

private:
    TerminationSignal mTermination;
};

void TestTerminationSignal::initTestCase()
{
    QVERIFY(mTermination.install());
    // Once only: a second owner would take the handler from the first.
    TerminationSignal second;
    QVERIFY(!second.install());
}

void TestTerminationSignal::signalReachesTheLoop_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void TestTerminationSignal::signalReachesTheLoop()
{
    QFETCH(int, signal);
    QSignalSpy requested(&mTermination, &TerminationSignal::requested);
    QVERIFY(::kill(::getpid(), signal) == 0);
    QVERIFY(requested.wait(10000));
    QCOMPARE(requested.count(), 1);
    QCOMPARE(requested.first().at(0).toInt(), signal);
}

void TestTerminationSignal::childBeforeItsProgramEnds_data()
{
    signalReachesTheLoop_data();
}

void TestTerminationSignal::childBeforeItsProgramEnds()
{
    QFETCH(int, signal);
    int goAhead[2];
    QVERIFY(::pipe(goAhead) == 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // As a process start waits for its parent's go-ahead before exec.
        char byte;
        while (true)
            [[maybe_unused]] const ssize_t n = ::read(goAhead[0], &byte, 1);
    }
    ::close(goAhead[0]);
    QVERIFY(::kill(child, signal) == 0);
    int status = 0;
    QElapsedTimer waited;
    waited.start();
    pid_t ended = 0;
    while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 && waited.elapsed() < 10000)
        QTest::qWait(20);
    if (ended == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    ::close(goAhead[1]);
    QCOMPARE(ended, child);
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(WTERMSIG(status), signal);
}

QTEST_GUILESS_MAIN(TestTerminationSignal)
#include "tst_terminationsignal.moc"
