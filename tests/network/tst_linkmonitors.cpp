/*
 * Feeds link figures, network names and ping outputs to three monitors and checks the signals,
 * records and command lines that come out. The data-driven cases call one step of a monitor
 * directly in the test thread, while the loop cases let a monitor run in another thread and wait
 * for its signals. WifiInfoMonitor is reached through getInstance(), so what one case leaves in it
 * could reach the next; cleanup() shuts it down in between. Where a case uses a TestSim, it is
 * created before the monitor, so that the files and scripted answers are in place when the monitor
 * looks for them.
 */
#include "ConnectionMonitor.h"
#include "InternetCheck.h"
#include "TestSim.h"
#include "WifiInfoMonitor.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QThread>
#include <QtTest>

#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

// The Wi-Fi link monitor, the internet check and the connection monitor,
// each in its own thread as the controller runs them, against a simulated
// /proc/net/wireless and scripted ping answers.
namespace {

// The two heading lines that stand before the interface lines. Each row appends its own interface
// lines, so the monitor has to get past these headings to find wlan1.
const QByteArray PROC_HEAD = "Inter-| sta-|   Quality        |   Discarded packets               | Missed | WE\n"
                             " face | tus | link level noise |  nwid  crypt   frag  retry   misc | beacon | 22\n";
const QByteArray PING_OK = "PING 192.0.2.1 (192.0.2.1) 56(84) bytes of data.\n"
                           "64 bytes from 192.0.2.1: icmp_seq=1 ttl=117 time=12.3 ms\n\n"
                           "--- 192.0.2.1 ping statistics ---\n"
                           "1 packets transmitted, 1 received, 0% packet loss, time 0ms\n";
// The summary differs from PING_OK in the figure that decides, 100% instead of 0%. No reply line
// comes before it.
const QByteArray PING_LOST = "PING 192.0.2.1 (192.0.2.1) 56(84) bytes of data.\n\n"
                             "--- 192.0.2.1 ping statistics ---\n"
                             "1 packets transmitted, 0 received, 100% packet loss, time 0ms\n";

// Runs a blocking loop in a thread of its own and ends it on destruction.
struct LoopThread {
    // A QThread must have finished before it is destroyed, so a case has to call end() before its
    // LoopThread goes out of scope. A scope guard declared after the LoopThread does this in time,
    // because locals are destroyed in reverse order.
    QThread thread;
    template <typename Worker, typename Start>
    LoopThread(Worker *worker, Start start)
    {
        // A QObject with a parent cannot be moved to another thread, so the cases create their
        // workers without one and delete them themselves.
        worker->moveToThread(&thread);
        // The worker is the receiver and already belongs to the new thread, so the start function
        // runs there and may block without holding up the test.
        QObject::connect(&thread, &QThread::started, worker, start);
        thread.start();
    }
    // Gives false when the thread is still running after msec. quit() ends only an event loop, so
    // a start function that blocks must be told to return first, by stop() or endLoop(). A second
    // call on a finished thread gives true at once, which lets a guard repeat what the case has
    // already done.
    bool end(int msec = 10000)
    {
        thread.quit();
        return thread.wait(static_cast<unsigned long>(msec));
    }
};

using Info = DK_TYPES::tInfraWifiInfo;

}

class TestLinkMonitors : public QObject
{
    Q_OBJECT
private slots:
    // QSignalSpy and queued connections can carry a type of our own only once the meta-type system
    // knows it, so this comes before the first case.
    void initTestCase() { DK_TYPES::registerMetaTypes(); }
    void cleanup();
    void wirelessFigures_data();
    void wirelessFigures();
    void association_data();
    void association();
    void simulatedAssociation();
    void kernelRequestOnPlainInterface();
    void oneLoopReportsEachPeriod();
    void pingSummaries_data();
    void pingSummaries();
    void internetCheckLoop();
    void connectionMonitorDropsAndRestores();
    void connectionMonitorWithoutAddress();
};

// Qt Test calls this after each data row too, not just after each function. The rows that expect
// 0, -1000 and -1000 depend on a record that no earlier row has filled.
void TestLinkMonitors::cleanup()
{
    WifiInfoMonitor::shutdown();
}

void TestLinkMonitors::wirelessFigures_data()
{
    QTest::addColumn<QByteArray>("proc");
    QTest::addColumn<int>("quality");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("noise");
    // The trailing dots are not part of the numbers: "57.  -53.  -256" has to give 57, -53 and
    // -256.
    QTest::newRow("figures") << PROC_HEAD + "wlan1: 0000   57.  -53.  -256        0      0      0      0      0        0\n"
                             << 57 << -53 << -256;
    // Taking the first interface line would give 10 and -90, and letting the last wlan1 line win
    // would give 11 and -99. Only the middle line gives 70, -40 and -95.
    QTest::newRow("first wlan1 line only")
            << PROC_HEAD + "wlan0: 0000   10.  -90.  -256  0 0 0 0 0 0\n"
                           "wlan1: 0000   70.  -40.  -95  0 0 0 0 0 0\n"
                           "wlan1: 0000   11.  -99.  -99  0 0 0 0 0 0\n"
            << 70 << -40 << -95;
    // Three integers are not enough: the figures stay as they were.
    QTest::newRow("three integers") << PROC_HEAD + "wlan1: 0000   57.  -53.\n" << 0 << -1000 << -1000;
    QTest::newRow("no wlan1 line") << PROC_HEAD + "wlan0: 0000   10.  -90.  -256  0 0 0 0 0 0\n" << 0 << -1000 << -1000;
    // An empty value stands for a file that does not exist, not for an empty file;
    // wirelessFigures() removes the file for it.
    QTest::newRow("no file") << QByteArray() << 0 << -1000 << -1000;
}

void TestLinkMonitors::wirelessFigures()
{
    QFETCH(QByteArray, proc);
    QFETCH(int, quality);
    QFETCH(int, level);
    QFETCH(int, noise);
    TestSim sim;
    if (!proc.isEmpty()) {
        sim.writeFile(QStringLiteral("/proc/net/wireless"), proc);
    } else {
        QFile::remove(sim.path(QStringLiteral("/proc/net/wireless")));
        // An announced message that does not appear fails the case, so this also checks that the
        // missing file is reported.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^could not open procfile")));
    }
    WifiInfoMonitor *monitor = WifiInfoMonitor::getInstance();
    monitor->updateWifiMetrics();
    QCOMPARE(monitor->info().quality, quality);
    QCOMPARE(monitor->info().level, level);
    QCOMPARE(monitor->info().noise, noise);
}

void TestLinkMonitors::association_data()
{
    QTest::addColumn<bool>("answers");
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("ssid");
    QTest::newRow("associated") << true << QByteArray("Workshop") << 8 << true << "Workshop";
    QTest::newRow("request fails") << false << QByteArray("Workshop") << 8 << false << "";
    QTest::newRow("empty name") << true << QByteArray() << 0 << false << "";
    // The buffer is filled to its last byte, with no zero to end the name, and the reported length
    // of 40 is beyond it. The name must still be cut at 32.
    QTest::newRow("at most 32 bytes") << true << QByteArray(33, 'N') << 40 << true << QString(32, QLatin1Char('N'));
    // The size 9 is given because a plain C string would end at the zero byte and lose "junk". The
    // length covers all 9 bytes, yet only the 4 before the zero count.
    QTest::newRow("up to the zero byte") << true << QByteArray("Cafe\0junk", 9) << 9 << true << "Cafe";
    // The buffer holds all 8 letters, but the reported length of 4 makes the name "Work".
    QTest::newRow("length counts") << true << QByteArray("Workshop") << 4 << true << "Work";
    // The length is in bytes: the second letter takes two, so 6 characters make 7.
    QTest::newRow("UTF-8") << true << QByteArray("K\xc3\xa4ller") << 7 << true << QString::fromUtf8("K\xc3\xa4ller");
}

void TestLinkMonitors::association()
{
    QFETCH(bool, answers);
    QFETCH(QByteArray, buffer);
    QFETCH(int, length);
    QFETCH(bool, connected);
    QFETCH(QString, ssid);
    TestSim sim;
    sim.writeFile(QStringLiteral("/proc/net/wireless"), PROC_HEAD + "wlan1: 0000   57.  -53.  -256  0 0 0 0 0 0\n");
    WifiInfoMonitor *monitor = WifiInfoMonitor::getInstance();
    QByteArray asked;
    // The query captures locals by reference and must not run once the case is over. checkOnce()
    // calls it directly here, and no loop is started.
    monitor->setEssidQuery([&](int, const char *iface, QByteArray &buf, int &len) {
        asked = iface;
        // The kernel gets a zero-filled 33-byte buffer.
        if (buf != QByteArray(WifiInfoMonitor::ESSID_BUFFER_SIZE, '\0'))
            return false;
        // qMin() keeps the copy within the monitor's buffer, whatever a row supplies.
        std::memcpy(buf.data(), buffer.constData(), size_t(qMin(buffer.size(), buf.size())));
        len = length;
        return answers;
    });
    QSignalSpy reports(monitor, &WifiInfoMonitor::updateInfraSSID);
    monitor->checkOnce();
    QCOMPARE(asked, QByteArray("wlan1"));
    QCOMPARE(reports.count(), connected ? 1 : 0);
    const Info info = monitor->info();
    QCOMPARE(info.connected, connected);
    QCOMPARE(info.ssid, ssid);
    // The file offers 57 and -53 in each row. Without an association the record must still show 0
    // and -1000, so figures alone do not count as a link.
    QCOMPARE(info.quality, connected ? 57 : 0);
    QCOMPARE(info.level, connected ? -53 : -1000);
    if (connected) {
        const Info sent = reports.first().first().value<Info>();
        QCOMPARE(sent.ssid, ssid);
        QCOMPARE(sent.noise, -256);
    }
}

// The simulated unit's association comes from the file the Wi-Fi stand-ins keep.
void TestLinkMonitors::simulatedAssociation()
{
    TestSim sim;
    sim.writeFile(QStringLiteral("/proc/net/wireless"), PROC_HEAD + "wlan1: 0000   60.  -50.  -90  0 0 0 0 0 0\n");
    WifiInfoMonitor *monitor = WifiInfoMonitor::getInstance();
    QSignalSpy reports(monitor, &WifiInfoMonitor::updateInfraSSID);
    monitor->checkOnce();
    // The figures are there but the link file is not, so nothing may be reported yet.
    QCOMPARE(reports.count(), 0);
    sim.writeFile(QStringLiteral("/sim/wifi/link"), "Workshop\n");
    monitor->checkOnce();
    QCOMPARE(reports.count(), 1);
    QCOMPARE(monitor->info().ssid, QStringLiteral("Workshop"));
    QCOMPARE(monitor->info().quality, 60);
    // Gone from the network: the record is reset and nothing more is sent.
    QFile::remove(sim.path(QStringLiteral("/sim/wifi/link")));
    monitor->checkOnce();
    QCOMPARE(reports.count(), 1);
    QCOMPARE(monitor->info().level, -1000);
}

// Outside a simulation the kernel is asked; an interface without wireless
// extensions refuses the request.
void TestLinkMonitors::kernelRequestOnPlainInterface()
{
    qunsetenv("VALD_SIM_ROOT");
    qunsetenv("VALD_SIM_BIN");
    const int sock = ::socket(AF_INET, SOCK_DGRAM, 0);
    QVERIFY(sock >= 0);
    // The start values differ from the zero-filled buffer that the monitor itself passes; the
    // request has to be refused whatever the buffer holds.
    QByteArray buffer(WifiInfoMonitor::ESSID_BUFFER_SIZE, 'x');
    int length = -1;
    QVERIFY(!WifiInfoMonitor::queryEssid(sock, "lo", buffer, length));
    ::close(sock);
}

void TestLinkMonitors::oneLoopReportsEachPeriod()
{
    TestSim sim;
    sim.writeFile(QStringLiteral("/proc/net/wireless"), PROC_HEAD + "wlan1: 0000   57.  -53.  -256  0 0 0 0 0 0\n");
    sim.writeFile(QStringLiteral("/sim/wifi/link"), "Workshop\n");
    const int period = 200;
    WifiInfoMonitor *monitor = WifiInfoMonitor::getInstance();
    monitor->setPeriod(period);

    // Guards stamps and emitter, which the monitor's thread writes while the test thread polls the
    // count.
    QMutex lock;
    QVector<qint64> stamps;
    QElapsedTimer clock;
    clock.start();
    QThread *emitter = nullptr;
    // With a direct connection the lambda runs in the thread that emits, so currentThread() names
    // the monitor's thread. A queued one would record the receiver's thread and a later time.
    connect(monitor, &WifiInfoMonitor::updateInfraSSID, monitor, [&](const Info &) {
        QMutexLocker hold(&lock);
        stamps.append(clock.elapsed());
        emitter = QThread::currentThread();
    }, Qt::DirectConnection);
    QTest::ignoreMessage(QtDebugMsg, "starting wifi check thread");
    monitor->init();
    // A repeated init() must not start a second loop; the gaps checked below would show one.
    monitor->init();
    const auto reported = [&] {
        QMutexLocker hold(&lock);
        return stamps.size();
    };
    QTRY_VERIFY_WITH_TIMEOUT(reported() >= 5, 20000);
    // The checks below read stamps and emitter without the lock, and the lambda refers to locals
    // of this case, so the loop has to be over first.
    WifiInfoMonitor::shutdown();
    QVERIFY(emitter != QThread::currentThread());
    // One loop: the reports are a period apart, never two at once.
    for (int i = 1; i < stamps.size(); ++i)
        QVERIFY2(stamps.at(i) - stamps.at(i - 1) >= period - 60, qPrintable(QString::number(stamps.at(i) - stamps.at(i - 1))));
    // The first report also waits for a period: with 200 ms it may come no earlier than 140 ms
    // after the clock was started.
    QVERIFY(stamps.first() >= period - 60);
}

// The emitted column lists changes, not results, and the check starts out as without internet.
// That is why a first loss gives an empty list and three good answers give a single true.
void TestLinkMonitors::pingSummaries_data()
{
    QTest::addColumn<QList<QByteArray>>("outputs");
    QTest::addColumn<QVariantList>("emitted");
    QTest::newRow("start without internet") << QList<QByteArray> { PING_LOST, PING_LOST } << QVariantList {};
    QTest::newRow("no output") << QList<QByteArray> { QByteArray() } << QVariantList {};
    QTest::newRow("internet comes") << QList<QByteArray> { PING_LOST, PING_OK } << QVariantList { true };
    QTest::newRow("stays up") << QList<QByteArray> { PING_OK, PING_OK, PING_OK } << QVariantList { true };
    // The empty output at the end counts as no internet as well, but that is no change, so no
    // second false follows.
    QTest::newRow("goes away") << QList<QByteArray> { PING_OK, PING_LOST, QByteArray() }
                               << QVariantList { true, false };
    QTest::newRow("cannot send") << QList<QByteArray> { PING_OK, "ping: connect: Network is unreachable\n" }
                                 << QVariantList { true, false };
    // The first per-cent figure decides.
    QTest::newRow("first figure") << QList<QByteArray> { "1 packets transmitted, 1 received, 0% packet loss, 100% x\n" }
                                  << QVariantList { true };
    // From the start state, silence means that half the packets lost does not count as internet.
    QTest::newRow("50%") << QList<QByteArray> { "2 packets transmitted, 1 received, 50% packet loss\n" }
                         << QVariantList {};
}

void TestLinkMonitors::pingSummaries()
{
    QFETCH(QList<QByteArray>, outputs);
    QFETCH(QVariantList, emitted);
    InternetCheck check;
    QSignalSpy changes(&check, &InternetCheck::internetConnected);
    for (const QByteArray &output : outputs)
        check.processPingResult(output);
    // Each entry of the spy is the argument list of one signal; its first argument is the new
    // status.
    QVariantList got;
    for (const QVariantList &args : changes)
        got.append(args.first());
    QCOMPARE(got, emitted);
}

void TestLinkMonitors::internetCheckLoop()
{
    TestSim sim;
    // Set before the InternetCheck is created, which must already know the address when
    // probeAddress() is read below.
    qputenv("VALD_INTERNET_PROBE_ADDRESS", "192.0.2.1");
    // Worked through: the loss changes nothing, the first answer gives true, the second is no
    // change, and the last loss gives false. That makes the expected list true, false.
    sim.addStandInAnswers(QStringLiteral("ping"), { PING_LOST, PING_OK, PING_OK, PING_LOST + "@exit 1" });
    auto *check = new InternetCheck;
    QCOMPARE(check->probeAddress(), QStringLiteral("192.0.2.1"));
    QVariantList got;
    QThread *main = QThread::currentThread();
    bool inMain = true;
    // The test object is the receiver, so the signal is queued to the main thread and got needs no
    // lock. inMain checks just that.
    connect(check, &InternetCheck::internetConnected, this, [&](bool up) {
        got.append(up);
        inMain = inMain && QThread::currentThread() == main;
    });
    LoopThread loop(check, &InternetCheck::start);
    // Also runs when a failed check leaves the function early. The order matters: the loop is told
    // to stop, the thread is waited for, and only then is the object deleted that the thread was
    // using.
    auto ending = qScopeGuard([&] {
        check->stop();
        loop.end();
        delete check;
    });
    QTRY_COMPARE_WITH_TIMEOUT(got, (QVariantList { true, false }), 30000);
    QVERIFY(inMain);
    // Stopped while it runs, the loop ends and its thread with it.
    check->stop();
    QVERIFY(loop.end());
    const QVector<QStringList> calls = sim.callsOf(QStringLiteral("ping"));
    // Four answers were needed for the two changes; the loop may have sent further pings before it
    // was stopped, so the count is a lower bound.
    QVERIFY(calls.size() >= 4);
    QCOMPARE(calls.first(), (QStringList { "ping", "192.0.2.1", "-w", "1", "-c", "1" }));
    qunsetenv("VALD_INTERNET_PROBE_ADDRESS");
}

void TestLinkMonitors::connectionMonitorDropsAndRestores()
{
    TestSim sim;
    sim.addStandInAnswers(QStringLiteral("ping"), { PING_LOST, PING_OK });
    // These five follow the two answers queued above, so seven pings are scripted in all.
    sim.addStandInAnswers(QStringLiteral("ping"), QVector<QByteArray>(5, PING_LOST + "@exit 1").toList());
    auto *monitor = new ConnectionMonitor(QStringLiteral("192.168.1.1"));
    // Shortens the pause between pings; set before the thread starts, so the loop does not see it
    // change.
    monitor->setPeriod(100);
    QVariantList got;
    connect(monitor, &ConnectionMonitor::connectionStatus, this, [&](bool up) { got.append(up); });
    monitor->start();
    LoopThread loop(monitor, &ConnectionMonitor::runConnectionThread);
    auto ending = qScopeGuard([&] {
        monitor->endLoop();
        loop.end();
        delete monitor;
    });
    // One drop then an answer: restored; five drops: gone, and the watch ends.
    QTRY_COMPARE_WITH_TIMEOUT(got, (QVariantList { true, false }), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!monitor->isEnabled(), 10000);
    QCOMPARE(monitor->dropCount(), 0);
    const int pings = sim.callsOf(QStringLiteral("ping")).size();
    // Two pings for the drop and the recovery plus five drops in a row make seven. The single drop
    // at the start does not count towards the five.
    QCOMPARE(pings, 7);
    QCOMPARE(sim.callsOf(QStringLiteral("ping")).first(),
             (QStringList { "ping", "-W", "2", "-c", "1", "192.168.1.1" }));
    // Five periods of 100 ms, long enough for a watch that had not ended to show another ping.
    QTest::qWait(500);
    QCOMPARE(sim.callsOf(QStringLiteral("ping")).size(), pings);
    monitor->endLoop();
    QVERIFY(loop.end());
}

void TestLinkMonitors::connectionMonitorWithoutAddress()
{
    TestSim sim;
    auto *monitor = new ConnectionMonitor(QString());
    monitor->setPeriod(50);
    monitor->start();
    QTest::ignoreMessage(QtDebugMsg, "i dont know what the process is doing");
    LoopThread loop(monitor, &ConnectionMonitor::runConnectionThread);
    // Six periods of 50 ms in which a watch without an address must not ping.
    QTest::qWait(300);
    monitor->endLoop();
    QVERIFY(loop.end());
    QVERIFY(sim.callsOf(QStringLiteral("ping")).isEmpty());
    // A new address: the watch runs on it after its pause.
    monitor->setIpAddress(QStringLiteral("10.0.0.1"));
    // The thread has ended, so this looks only at the switch that setIpAddress() turns on again
    // and at the arguments prepared for the next run.
    QVERIFY(monitor->isEnabled());
    QCOMPARE(monitor->arguments().last(), QStringLiteral("10.0.0.1"));
    monitor->stop();
    QVERIFY(!monitor->isEnabled());
    delete monitor;
}

// Gives the cases a core application without a display. Its event loop delivers the queued signals
// while a QTRY macro or qWait() waits.
QTEST_GUILESS_MAIN(TestLinkMonitors)
#include "tst_linkmonitors.moc"
