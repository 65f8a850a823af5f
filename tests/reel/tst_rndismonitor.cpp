// The wired reel link monitor on a stand-in kernel log that grows, as the
// kernel's does.

#include "RNDISMonitor.h"
#include "TestSim.h"
#include "ThreadSpy.h"

#include <QSaveFile>
#include <QThread>
#include <QtTest>

#include <memory>

namespace {

const int WAIT_MS = 15000;
// The second boot line names rndis_host and says "registered" without being a plug.
// plugAndUnplug() checks that it causes no report.
const QByteArray BOOT = "[    0.000000] Booting Linux on physical CPU 0x0\n"
                        "[    1.250000] usbcore: registered new interface driver rndis_host\n";
const QByteArray PLUG = "rndis_host 1-1:1.0 usb0: register 'rndis_host' at usb-ci_hdrc.1-1, RNDIS device\n";
// This line contains the text "register 'rndis_host'" inside "unregister", so a plain search for
// the plug text would match it too.
const QByteArray UNPLUG = "rndis_host 1-1:1.0 usb0: unregister 'rndis_host' usb-ci_hdrc.1-1, RNDIS device\n";

}

class tst_RndisMonitor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void execCmdLine();
    void plugBeforeStart();
    void plugAndUnplug();
    void failedBringUpIsRetried();
    void plugAndUnplugBetweenPolls();
    void unplugAndPlugBetweenPolls();
    void logClearedByOthers();
    void hungLogReaderIsCut();

private:
    void startMonitor();
    void appendLog(const QByteArray &lines, int stamp = -1);
    // Waits until the monitor has read the log n more times.
    bool waitForReads(int n);
    // The next report ("true" or "false"), waiting for it; "(none)" when none came.
    QString nextReport()
    {
        // Reports already in the spy are handed out first; waiting with one at hand could miss it.
        if (mStatus->count() == mTaken && !mStatus->wait(WAIT_MS))
            return QStringLiteral("(none)");
        return mStatus->at(mTaken++).at(0).toBool() ? QStringLiteral("true") : QStringLiteral("false");
    }
    int ifconfigCalls() const { return mSim->callsOf(QStringLiteral("ifconfig")).size(); }

    std::unique_ptr<TestSim> mSim;
    std::unique_ptr<QThread> mThread;
    RNDISMonitor *mMonitor = nullptr;
    std::unique_ptr<ThreadSpy> mStatus;
    int mTaken = 0;
    // The whole log so far. The file is written from it each time, so clearing it makes the next
    // write a log that starts anew.
    QByteArray mLog;
    // Goes on counting from test to test, so lines with equal text get different stamps.
    int mStamp = 100;
};

void tst_RndisMonitor::init()
{
    mSim.reset(new TestSim);
    mLog.clear();
    appendLog(BOOT);
}

void tst_RndisMonitor::cleanup()
{
    // execCmdLine() starts no thread, so there may be nothing to stop. Otherwise the monitor is
    // deleted after its thread has ended.
    if (mThread) {
        mMonitor->stop();
        mThread->quit();
        QVERIFY(mThread->wait(WAIT_MS));
        delete mMonitor;
        mMonitor = nullptr;
    }
    mStatus.reset();
    mThread.reset();
    // The log was only ever read.
    const auto reads = mSim->callsOf(QStringLiteral("dmesg"));
    // A plain call reads the buffer, while an option such as -c would also clear it for other
    // readers.
    for (const QStringList &call : reads)
        QCOMPARE(call, QStringList({ "dmesg" }));
    mSim.reset();
}

void tst_RndisMonitor::startMonitor()
{
    mThread.reset(new QThread);
    mMonitor = new RNDISMonitor;
    mMonitor->moveToThread(mThread.get());
    connect(mThread.get(), &QThread::started, mMonitor, &RNDISMonitor::start);
    // Attached before the thread starts, since a plug already in the log may be reported at the
    // first poll.
    mStatus.reset(new ThreadSpy(mMonitor, &RNDISMonitor::updateReelDin9Status));
    mTaken = 0;
    mThread->start(QThread::InheritPriority);
}

void tst_RndisMonitor::appendLog(const QByteArray &lines, int stamp)
{
    // Each line with its time stamp, as the kernel writes it; the file is
    // replaced whole, so a reader never sees half a line.
    for (const QByteArray &line : lines.split('\n')) {
        // The final line break leaves an empty piece after the split.
        if (line.isEmpty())
            continue;
        // A line that brings its own stamp is kept as it is. Others get the next one: with mStamp
        // at 100, PLUG becomes "[  101.000000] rndis_host ...".
        mLog += line.startsWith('[') ? line : QByteArray("[  ") + QByteArray::number(stamp < 0 ? ++mStamp : stamp)
                                              + ".000000] " + line;
        mLog += '\n';
    }
    QSaveFile f(mSim->path(QStringLiteral("/sim/dmesg.txt")));
    // QSaveFile does not create directories, so the folder has to exist before open().
    QDir().mkpath(QFileInfo(f.fileName()).path());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(mLog);
    QVERIFY(f.commit());
}

bool tst_RndisMonitor::waitForReads(int n)
{
    // Counts from the calls on record now, so earlier polls do not help to reach n.
    const int target = mSim->callsOf(QStringLiteral("dmesg")).size() + n;
    QElapsedTimer waited;
    waited.start();
    while (mSim->callsOf(QStringLiteral("dmesg")).size() < target && waited.elapsed() < WAIT_MS)
        QTest::qWait(20);
    // Reports made before the last read are delivered by now.
    QCoreApplication::processEvents();
    return mSim->callsOf(QStringLiteral("dmesg")).size() >= target;
}

void tst_RndisMonitor::execCmdLine()
{
    RNDISMonitor monitor;
    QByteArray errors;
    QByteArray output;
    mSim->setStandInOutput(QStringLiteral("ifconfig"), "usb0 up\n");
    QCOMPARE(monitor.execCmdLine(QStringLiteral("ifconfig usb0"), {}, errors, -1, &output), 0);
    QCOMPARE(output, QByteArray("usb0 up\n"));
    // Exit code 255 comes out as -1, the same value as a program that cannot start or is cut at
    // its limit. Other codes, such as 1, pass unchanged.
    mSim->setStandInExit(QStringLiteral("ifconfig"), 255);
    QCOMPARE(monitor.execCmdLine(QStringLiteral("ifconfig"), { QStringLiteral("usb0") }, errors, -1), -1);
    mSim->setStandInExit(QStringLiteral("ifconfig"), 1);
    QCOMPARE(monitor.execCmdLine(QStringLiteral("ifconfig"), { QStringLiteral("usb0") }, errors, -1), 1);
    QCOMPARE(monitor.execCmdLine(QStringLiteral("no-such-program"), {}, errors, -1), -1);
    QVERIFY(mSim->writeFile(QStringLiteral("/sim/hang/ifconfig"), QByteArray()));
    QCOMPARE(monitor.execCmdLine(QStringLiteral("ifconfig"), {}, errors, 300), -1);
}

void tst_RndisMonitor::plugBeforeStart()
{
    appendLog(PLUG);
    startMonitor();
    QCOMPARE(nextReport(), QStringLiteral("true"));
    QCOMPARE(mSim->callsOf(QStringLiteral("ifconfig")),
             QVector<QStringList>({ { "ifconfig", "usb0", "up", "192.168.7.3", "netmask", "255.255.255.0" } }));
    // The register line is not taken again.
    QVERIFY(waitForReads(3));
    QCOMPARE(mStatus->count(), mTaken);
    QCOMPARE(ifconfigCalls(), 1);
}

void tst_RndisMonitor::plugAndUnplug()
{
    qputenv("VALD_REEL_USB_ADDRESS", "127.0.0.1");
    startMonitor();
    QVERIFY(waitForReads(2));
    // The boot lines alone must not configure usb0.
    QCOMPARE(ifconfigCalls(), 0);
    QCOMPARE(mStatus->count(), mTaken);

    appendLog(PLUG);
    QCOMPARE(nextReport(), QStringLiteral("true"));
    // The fourth entry is the address, after the program, usb0 and up.
    QCOMPARE(mSim->callsOf(QStringLiteral("ifconfig")).value(0).value(3), QStringLiteral("127.0.0.1"));
    qunsetenv("VALD_REEL_USB_ADDRESS");

    appendLog(UNPLUG);
    QCOMPARE(nextReport(), QStringLiteral("false"));
    QVERIFY(waitForReads(3));
    QCOMPARE(mStatus->count(), mTaken);
    QCOMPARE(ifconfigCalls(), 1);

    // Plugged again.
    appendLog(PLUG);
    QCOMPARE(nextReport(), QStringLiteral("true"));
    QCOMPARE(ifconfigCalls(), 2);
}

// A plug counts as done only when ifconfig succeeds. Until then the monitor tries again and
// reports nothing, and after the success it stops trying.
void tst_RndisMonitor::failedBringUpIsRetried()
{
    mSim->setStandInExit(QStringLiteral("ifconfig"), 1);
    startMonitor();
    appendLog(PLUG);
    QTRY_VERIFY_WITH_TIMEOUT(ifconfigCalls() >= 3, WAIT_MS);
    QCOMPARE(mStatus->count(), mTaken);
    QFile::remove(mSim->path(QStringLiteral("/sim/exit/ifconfig")));
    QCOMPARE(nextReport(), QStringLiteral("true"));
    QVERIFY(waitForReads(3));
    QCOMPARE(mStatus->count(), mTaken);
}

// With the link down, a plug and its unplug read together cancel out: no report and no ifconfig.
// The first read comes before them, so they arrive as new lines.
void tst_RndisMonitor::plugAndUnplugBetweenPolls()
{
    startMonitor();
    QVERIFY(waitForReads(1));
    appendLog(PLUG + UNPLUG);
    QVERIFY(waitForReads(3));
    QCOMPARE(mStatus->count(), mTaken);
    QCOMPARE(ifconfigCalls(), 0);
    appendLog(PLUG);
    QCOMPARE(nextReport(), QStringLiteral("true"));
}

void tst_RndisMonitor::unplugAndPlugBetweenPolls()
{
    appendLog(PLUG);
    startMonitor();
    QCOMPARE(nextReport(), QStringLiteral("true"));
    // A new device: down, then up again with usb0 configured anew.
    appendLog(UNPLUG + PLUG);
    QCOMPARE(nextReport(), QStringLiteral("false"));
    QCOMPARE(nextReport(), QStringLiteral("true"));
    QCOMPARE(ifconfigCalls(), 2);
}

void tst_RndisMonitor::logClearedByOthers()
{
    appendLog(PLUG);
    startMonitor();
    QCOMPARE(nextReport(), QStringLiteral("true"));
    // Someone else cleared the ring buffer: what follows is all new.
    mLog.clear();
    appendLog("[ 900.000000] eth0: link up\n");
    QVERIFY(waitForReads(2));
    // The plug line is gone from the log, yet the link still counts as up: a vanished line is no
    // unplug.
    QCOMPARE(mStatus->count(), mTaken);
    appendLog(UNPLUG);
    QCOMPARE(nextReport(), QStringLiteral("false"));
}

void tst_RndisMonitor::hungLogReaderIsCut()
{
    qputenv("VALD_REEL_TOOL_TIMEOUT_MS", "800");
    QVERIFY(mSim->writeFile(QStringLiteral("/sim/hang/dmesg"), QByteArray()));
    startMonitor();
    // A second read shows that the first, hung one was cut after 800 ms and that polling went on.
    QVERIFY(waitForReads(2));
    QFile::remove(mSim->path(QStringLiteral("/sim/hang/dmesg")));
    qunsetenv("VALD_REEL_TOOL_TIMEOUT_MS");
    appendLog(PLUG);
    QCOMPARE(nextReport(), QStringLiteral("true"));
}

QTEST_GUILESS_MAIN(tst_RndisMonitor)
#include "tst_rndismonitor.moc"
