#include <gst/gst.h>

#include "LaunchedRtspClient.h"
#include "LumarisUnderTest.h"
#include "RawRtspClient.h"
#include "RtspViewer.h"
#include "TiedProcess.h"

#include <QtTest>

#include <csignal>

namespace {

// Seconds; the server allows five more before a session counts as expired.
constexpr int SESSION_TIMEOUT_S = 5;
// Far beyond the time-out and the server's five seconds: a session still
// there then is never removed.
constexpr int EXPIRY_BOUND_MS = 60000;

}

// Viewers that go without a word (a phone out of the hotspot's range): no
// TEARDOWN, no RTCP, their connection left open. The streaming server in this
// process on a private system bus, with a short session time-out.
class TestSessionExpiry : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void silentViewersLeaveTheirPlaces();
    void silentConnectionLeavesTheMap();
    void silentSessionBesideAViewer();

private:
    QString url() const { return mUnit.url(); }
    bool clientStatusIsConnected() { return mUnit.clientStatusIsConnected(); }
    // gst-launch-1.0 over UDP, as a phone's player; true once it decodes,
    // false when it ended first. What it printed goes to output.
    bool startUdpViewer(QProcess &viewer, QByteArray &output);
    bool startUdpViewer(QProcess &viewer);

    LumarisUnderTest mUnit;
};

void TestSessionExpiry::initTestCase()
{
    qputenv("VALD_RTSP_SESSION_TIMEOUT", QByteArray::number(SESSION_TIMEOUT_S));
    QVERIFY(mUnit.init());
    QCOMPARE(mUnit.lumaris->server().sessionTimeout(), unsigned(SESSION_TIMEOUT_S));
    QVERIFY(mUnit.start());
}

void TestSessionExpiry::cleanupTestCase()
{
    mUnit.stop();
}

void TestSessionExpiry::init()
{
    // What the test before caused has arrived once this is answered.
    clientStatusIsConnected();
    mUnit.connected->clear();
    mUnit.disconnected->clear();
}

bool TestSessionExpiry::startUdpViewer(QProcess &viewer)
{
    QByteArray output;
    return startUdpViewer(viewer, output);
}

bool TestSessionExpiry::startUdpViewer(QProcess &viewer, QByteArray &output)
{
    viewer.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    viewer.setProcessEnvironment(env);
    viewer.start(QStringLiteral("gst-launch-1.0"),
                 { QStringLiteral("-v"), QStringLiteral("rtspsrc"), QStringLiteral("location=") + url(),
                   QStringLiteral("protocols=udp"), QStringLiteral("!"), QStringLiteral("rtpjpegdepay"),
                   QStringLiteral("!"), QStringLiteral("jpegdec"), QStringLiteral("!"), QStringLiteral("fakesink"),
                   QStringLiteral("silent=false") });
    if (!viewer.waitForStarted())
        return false;
    // fakesink prints a line for each decoded frame.
    const auto decodes = [&] { return (output += viewer.readAll()).contains("last-message = chain"); };
    (void)QTest::qWaitFor([&] { return decodes() || viewer.state() == QProcess::NotRunning; }, 30000);
    return decodes();
}

// Both of the server's places taken by viewers that stopped talking: the next
// viewer is refused until their sessions expire, then served; the controller
// hears that they have gone.
void TestSessionExpiry::silentViewersLeaveTheirPlaces()
{
    TiedProcess first, second;
    QVERIFY(startUdpViewer(first));
    QVERIFY(startUdpViewer(second));
    QVERIFY(clientStatusIsConnected());
    ::kill(pid_t(first.processId()), SIGSTOP);
    ::kill(pid_t(second.processId()), SIGSTOP);

    TiedProcess third;
    QByteArray refused;
    QVERIFY(!startUdpViewer(third, refused));
    QVERIFY2(refused.contains("503"), refused.constData());

    mUnit.disconnected->clear();
    QTRY_VERIFY_WITH_TIMEOUT(!mUnit.disconnected->isEmpty(), EXPIRY_BOUND_MS);
    QVERIFY(!clientStatusIsConnected());
    mUnit.disconnected->clear();
    LaunchedRtspClient next;
    QVERIFY2(next.decodesFrames(url(), 30000), next.output().constData());
    QTRY_COMPARE_WITH_TIMEOUT(mUnit.disconnected->count(), 1, 30000);
    for (QProcess *silent : { &first, &second }) {
        silent->kill();
        silent->waitForFinished();
    }
}

// The connection of a silent client stays open: its session still leaves the
// map, the connection is closed, and a viewer from another address is served.
void TestSessionExpiry::silentConnectionLeavesTheMap()
{
    RawRtspClient silent;
    QVERIFY(silent.connectFrom(QStringLiteral("127.0.0.2"), mUnit.rtspPort));
    QCOMPARE(silent.describe(), 200);
    QCOMPARE(silent.setupOverUdp(), 200);
    QCOMPARE(silent.play(), 200);
    QVERIFY(clientStatusIsConnected());

    QVERIFY(silent.closedByServer(EXPIRY_BOUND_MS));
    QTRY_VERIFY_WITH_TIMEOUT(!mUnit.disconnected->isEmpty(), 30000);
    QVERIFY(!clientStatusIsConnected());

    RtspViewer viewer;
    QVERIFY(viewer.start(url()));
    QTRY_VERIFY_WITH_TIMEOUT(viewer.frames() > 5, 30000);
    QVERIFY(clientStatusIsConnected());
    mUnit.disconnected->clear();
    viewer.stop();
    QTRY_COMPARE_WITH_TIMEOUT(mUnit.disconnected->count(), 1, 30000);
}

// A silent session from the address of a viewer that watches on over UDP: it
// leaves, the viewer keeps its picture long past the time-out (its RTCP keeps
// its own session), and nobody is told that all have gone until it goes.
void TestSessionExpiry::silentSessionBesideAViewer()
{
    RtspViewer viewer;
    QVERIFY(viewer.start(url(), "udp"));
    QTRY_VERIFY_WITH_TIMEOUT(viewer.frames() > 5, 30000);
    RawRtspClient silent;
    QVERIFY(silent.connectFrom(QStringLiteral("127.0.0.1"), mUnit.rtspPort));
    QCOMPARE(silent.describe(), 200);
    QCOMPARE(silent.setupOverUdp(), 200);
    QCOMPARE(silent.play(), 200);

    QVERIFY(silent.closedByServer(EXPIRY_BOUND_MS));
    // The stream comes at 15 frames a second at most: these frames take
    // longer than a time-out and the server's five seconds, twice over.
    const int frames = viewer.frames();
    QTRY_VERIFY_WITH_TIMEOUT(viewer.frames() > frames + 15 * 2 * (SESSION_TIMEOUT_S + 5), 90000);
    QVERIFY(!viewer.ended());
    QVERIFY(clientStatusIsConnected());
    QVERIFY(mUnit.disconnected->isEmpty());

    viewer.stop();
    QTRY_COMPARE_WITH_TIMEOUT(mUnit.disconnected->count(), 1, 30000);
}

QTEST_GUILESS_MAIN(TestSessionExpiry)
#include "tst_sessionexpiry.moc"
