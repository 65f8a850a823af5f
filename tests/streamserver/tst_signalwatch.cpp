/*
 * The test starts its own executable as a child process for each data row and judges it by exit
 * code and output. main() picks the role: --free or --held leads to child(), which sends itself
 * SIGTERM under a SignalWatch, and anything else runs the Qt test. The signal is meant to end the
 * program, so it needs a process apart from the test's.
 */
#include "SignalWatch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

#include <csignal>
#include <unistd.h>

namespace {

// The program under test, run as a child of this test: it takes SIGTERM
// with its main thread either free or held up.
int child(int argc, char **argv, bool held)
{
    QCoreApplication app(argc, argv);
    SignalWatch watch(500);
    watch.start();
    // The zero timer fires from within exec(), so the signal meets a loop that is already running.
    QTimer::singleShot(0, [held] {
        ::kill(::getpid(), SIGTERM);
        if (held)
            ::sleep(60);   // as a main thread stuck in a call
    });
    const int status = app.exec();
    std::printf("main loop ended\n");
    return status;
}

}

class TestSignalWatch : public QObject
{
    Q_OBJECT
private slots:
    void endsOnSigterm_data();
    void endsOnSigterm();
};

void TestSignalWatch::endsOnSigterm_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("said");
    QTest::newRow("main thread free: the loop ends") << "--free" << 0 << QByteArray("main loop ended");
    QTest::newRow("main thread held: ended after the grace period")
        << "--held" << 1 << QByteArray("not ended 500 ms after the signal: ending now");
}

void TestSignalWatch::endsOnSigterm()
{
    QFETCH(QString, mode);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, said);
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer took;
    took.start();
    process.start(QCoreApplication::applicationFilePath(), { mode });
    QVERIFY(process.waitForFinished(30000));
    // The held child would sleep for 60 s, so ending within 20 s shows that the sleep was cut
    // short.
    QVERIFY2(took.elapsed() < 20000, qPrintable(QString::number(took.elapsed())));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), exitCode);
    QVERIFY2(process.readAll().contains(said), said.constData());
}

int main(int argc, char **argv)
{
    // Only one exact argument selects the child; QTest's own options still reach qExec().
    if (argc == 2 && (qstrcmp(argv[1], "--free") == 0 || qstrcmp(argv[1], "--held") == 0))
        return child(argc, argv, qstrcmp(argv[1], "--held") == 0);
    QCoreApplication app(argc, argv);
    TestSignalWatch test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_signalwatch.moc"
