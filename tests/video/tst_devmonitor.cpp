/*
 * Checks DevMonitor against a source scripted by the test, so no real device node is needed.
 * Events queued by the test cross a mutex and a condition variable to the waiting monitor, and the
 * resulting node lists come back through the devConnect signal. A QSignalSpy records them and
 * small helpers flatten each list to a string for comparison. The path parsing and the list itself
 * are tested directly, without a monitor.
 */
#include "DevMonitor.h"
#include "VideoDeviceSource.h"

#include <QtTest>

#include <condition_variable>
#include <mutex>

using namespace VideoNamespace;

namespace {

// The kernel's side: device events handed in by the test, and which nodes
// answer the capability query with video capture.
class KernelStandIn : public VideoDeviceSource
{
public:
    // Read without the lock, like the two fields below, so the tests fill them before the monitor
    // is constructed.
    QStringList present;
    QSet<QString> captureNodes;
    bool openFails = false;

    void event(const QString &action, const QString &node)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mEvents.append({ action, node });
        mWake.notify_all();
    }

    bool isValid() const override { return true; }
    QStringList enumerate() override { return present; }
    bool open() override { return !openFails; }
    // Blocks until there is an event or a wake-up. The caller's vector is replaced, not extended,
    // and the queue is emptied under the same lock, so no event is delivered twice. A wake-up with
    // nothing queued returns 0.
    int waitForEvents(QVector<tDeviceEvent> &events) override
    {
        std::unique_lock<std::mutex> lock(mMutex);
        mWake.wait(lock, [this] { return !mEvents.isEmpty() || mWoken; });
        mWoken = false;
        events = mEvents;
        mEvents.clear();
        return events.size();
    }
    void wake() override
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mWoken = true;
        mWake.notify_all();
    }
    bool isCaptureNode(const QString &node) override { return captureNodes.contains(node); }

private:
    std::mutex mMutex;
    std::condition_variable mWake;
    QVector<tDeviceEvent> mEvents;
    // Remembers a wake-up that comes before the wait, which a bare notify would lose. The next
    // return from waitForEvents() clears it.
    bool mWoken = false;
};

// Joins the nodes in list order, "+" for connected and "-" for not: video0 connected and video2
// gone give "/dev/video0+ /dev/video2-". An empty list gives an empty string.
QString text(const VideoNodeList &list)
{
    QStringList out;
    for (const VideoNode &n : list.nodes)
        out << n.devNode + (n.connected ? QStringLiteral("+") : QStringLiteral("-"));
    return out.join(QLatin1Char(' '));
}

// Needs at least one recorded signal, since last() may not be called on an empty spy.
QString lastList(QSignalSpy &spy)
{
    return text(spy.last().at(0).value<VideoNodeList>());
}

}

class TestDevMonitor : public QObject
{
    Q_OBJECT
private slots:
    void nodeIndex_data();
    void nodeIndex();
    void listKeepsOneEntryPerPath();
    void startUpScanAndLateList();
    void startUpWithoutCamera();
    void plugAndUnplug();
    void monitorFailureEndsWithFailureStatus();
};

void TestDevMonitor::nodeIndex_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("index");
    QTest::newRow("/dev/video12") << QStringLiteral("/dev/video12") << 12;
    QTest::newRow("no number") << QStringLiteral("/dev/videoX") << 0;
    QTest::newRow("empty") << QString() << 0;
}

void TestDevMonitor::nodeIndex()
{
    QFETCH(QString, path);
    QFETCH(int, index);
    QCOMPARE(VideoNode(path, true).index, index);
    // A path without a number gives 0, so -1 tells a node built without any path apart.
    QCOMPARE(VideoNode().index, -1);
}

void TestDevMonitor::listKeepsOneEntryPerPath()
{
    VideoNodeList list;
    QVERIFY(!list.contains(QStringLiteral("/dev/video0"), true));
    // A path that is not listed yet is not added when it is reported as disconnected.
    list.updateNode(QStringLiteral("/dev/video1"), false);
    QCOMPARE(text(list), QString());
    list.updateNode(QStringLiteral("/dev/video0"), true);
    list.updateNode(QStringLiteral("/dev/video2"), true);
    list.updateNode(QStringLiteral("/dev/video0"), true);
    QCOMPARE(text(list), QStringLiteral("/dev/video0+ /dev/video2+"));
    // A match needs both the connected flag and the whole path; a prefix such as "/dev/video" is
    // not enough.
    QVERIFY(!list.contains(QStringLiteral("/dev/video0"), false));
    QVERIFY(!list.contains(QStringLiteral("/dev/video"), true));
    // The flag changes in place: the entry keeps its position and stays until removeNode().
    list.updateNode(QStringLiteral("/dev/video0"), false);
    QCOMPARE(text(list), QStringLiteral("/dev/video0- /dev/video2+"));
    list.removeNode(QStringLiteral("/dev/video0"));
    QCOMPARE(text(list), QStringLiteral("/dev/video2+"));

    VideoNodeList other;
    other.updateNode(QStringLiteral("/dev/video2"), true);
    QVERIFY(list.equals(other));
}

void TestDevMonitor::startUpScanAndLateList()
{
    auto *kernel = new KernelStandIn;
    kernel->present = QStringList { QStringLiteral("/dev/video0"), QStringLiteral("/dev/video1") };
    kernel->captureNodes = { QStringLiteral("/dev/video0") };
    DevMonitor monitor(nullptr, kernel);
    QSignalSpy lists(&monitor, &DevMonitor::devConnect);

    monitor.enumerateDevice();
    // One list per scanned node, capture-capable or not.
    QCOMPARE(lists.count(), 2);
    QCOMPARE(text(lists.at(0).at(0).value<VideoNodeList>()), QStringLiteral("/dev/video0+"));
    QCOMPARE(lastList(lists), QStringLiteral("/dev/video0+"));

    // A further list comes only once the event loop runs, and repeats the same content.
    QVERIFY(lists.wait());
    QCOMPARE(lists.count(), 3);
    QCOMPARE(lastList(lists), QStringLiteral("/dev/video0+"));
}

void TestDevMonitor::startUpWithoutCamera()
{
    DevMonitor monitor(nullptr, new KernelStandIn);
    QSignalSpy lists(&monitor, &DevMonitor::devConnect);
    monitor.enumerateDevice();
    // No node scanned means no list from the scan; the empty one that follows is the first that
    // receivers get.
    QCOMPARE(lists.count(), 0);
    QVERIFY(lists.wait());
    QCOMPARE(lists.count(), 1);
    QCOMPARE(lastList(lists), QString());
}

void TestDevMonitor::plugAndUnplug()
{
    auto *kernel = new KernelStandIn;
    kernel->captureNodes = { QStringLiteral("/dev/video0"), QStringLiteral("/dev/video2") };
    DevMonitor monitor(nullptr, kernel);
    QSignalSpy lists(&monitor, &DevMonitor::devConnect);
    QVERIFY(lists.wait()); // the start-up list
    monitor.start();

    // A removed node shows as "-" in one list and is gone from the next: removing video0 gives
    // "video0- video2+", the following event gives "video2+". A null list marks an event that must
    // not be reported; a stray report would show in the count of the step after it.
    const struct { const char *action, *node, *list; } steps[] = {
        { "add", "/dev/video0", "/dev/video0+" },
        { "add", "/dev/video1", "/dev/video0+" },  // a metadata node is not listed
        { "add", "/dev/video0", "/dev/video0+" },  // updated in place
        { "add", "/dev/video2", "/dev/video0+ /dev/video2+" },
        { "remove", "/dev/video0", "/dev/video0- /dev/video2+" },
        { "remove", "/dev/video9", "/dev/video2+" }, // not listed: list unchanged
        { "remove", "/dev/video2", "/dev/video2-" },
        { "change", "/dev/video2", nullptr },
        { "add", "/dev/video0", "/dev/video0+" },
    };
    for (const auto &step : steps) {
        const int before = lists.count();
        kernel->event(QString::fromLatin1(step.action), QString::fromLatin1(step.node));
        if (!step.list)
            continue;
        // The list may be there already, and wait() would then sit out its timeout waiting for
        // another one.
        QVERIFY(lists.count() > before || lists.wait());
        QCOMPARE(lists.count(), before + 1);
        QCOMPARE(lastList(lists), QString::fromLatin1(step.list));
    }
}

// Must stay the last test: it ends the application's event loops.
void TestDevMonitor::monitorFailureEndsWithFailureStatus()
{
    auto *kernel = new KernelStandIn;
    kernel->openFails = true;
    DevMonitor monitor(nullptr, kernel);
    monitor.start();
    // The status is read as the return value of a loop the test runs itself, so the failure has to
    // end it from within.
    QEventLoop loop;
    QCOMPARE(loop.exec(), EXIT_FAILURE);
}

QTEST_GUILESS_MAIN(TestDevMonitor)
#include "tst_devmonitor.moc"
