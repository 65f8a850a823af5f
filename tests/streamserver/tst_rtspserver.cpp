/*
 * Drives one running streaming server from both ends: requests go in through the D-Bus proxy or
 * straight to the server object, and the effect is read back from element properties in the live
 * pipeline, from the recorded signals and from the frames that RTSP clients count. The unit is
 * started once in initTestCase() and shared by the test functions, so zoom, angle, overlay text
 * and clock carry over from one to the next. Qt Test runs the slots in the order they are
 * declared, and some expect values that an earlier one left. Tests with viewers therefore finish
 * by waiting until all clients are reported gone.
 */
#include <gst/gst.h>
#include <gst/rtsp-server/rtsp-server.h>

#include "LaunchedRtspClient.h"
#include "LumarisUnderTest.h"
#include "RawRtspClient.h"
#include "RtspViewer.h"
#include "GLibCriticals.h"
#include "ValdGst.h"

#include <QUdpSocket>
#include <QtTest>

#include <functional>
#include <memory>

// The streaming server in this process on a private system bus, fed with
// RTP/JPEG on a free loopback port and watched by real RTSP clients.
class TestRtspServer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void settingsBeforeTheFirstMediaAreApplied();
    void requestsChangeTheStream_data();
    void requestsChangeTheStream();
    void realClientsReceiveFrames();
    void twoSessionsFromOneAddressAndNoThird();
    void secondAddressIsRefusedAndFirstPlaysOn();
    void sessionKeepsItsOwnClientAddress();
    void everyAcceptedSessionIsWatched();
    void disconnectReportFromTheController();
    void cleanupEndsEverySession();
    void streamModes_data();
    void streamModes();
    void viewersWatchThroughAModeChange();
    void viewerSeesEveryTurn();
    void pauseHoldsTheViewersPicture();
    void longOverlayTextIsCut_data();
    void longOverlayTextIsCut();
    void viewerSessionsShareOneGlContext();
    void stopStreamEndsTheViewersStream();

private:
    // The GL context the current media downloads its frames with (a new reference).
    GstObject *glContextOfTheStream();
    // Waits until the viewer's frame count has stayed the same for a second.
    static bool settles(const RtspViewer &viewer);
    // Reads a property of a named element in the current media. The result is an invalid QVariant
    // when there is no media, no element of that name, or a property type other than double, int,
    // boolean or string.
    QVariant streamProperty(const char *element, const char *property);
    QString url() const;
    bool clientStatusIsConnected();
    // Runs the action and waits for the allClientsDisconnected it causes.
    bool allGoneAfter(const std::function<void()> &action);

    LumarisUnderTest mUnit;
    // Can only go from true to false: one signal on another thread is remembered until
    // realClientsReceiveFrames() checks it.
    bool mSignalsOnMainThread = true;
};

void TestRtspServer::initTestCase()
{
    QVERIFY(mUnit.init());
    // The direct connection runs the lambda in whatever thread emits the signal, which is what
    // makes the thread comparison mean something. A queued connection would run it in this
    // object's thread and hide a signal emitted elsewhere.
    for (auto signal : { &DbusHandler::clientConnected, &DbusHandler::allClientsDisconnected }) {
        connect(&mUnit.lumaris->dbus(), signal, this, [this] {
            mSignalsOnMainThread = mSignalsOnMainThread && QThread::currentThread() == qApp->thread();
        }, Qt::DirectConnection);
    }

    // Requested before the server thread has built anything.
    mUnit.proxy->requestUpdateZoom(2.0);
    mUnit.proxy->requestUpdateUiuAngle(180);
    mUnit.proxy->requestUpdateTextOverlay(QStringLiteral("12"));
    mUnit.proxy->requestUpdateTimeStampEnabled(true);
    // Nobody has connected yet.
    QVERIFY(!clientStatusIsConnected());

    QVERIFY(mUnit.start());
}

void TestRtspServer::cleanupTestCase()
{
    mUnit.stop();
}

void TestRtspServer::init()
{
    // Runs before each test function and before each data row, so the signal counts that the tests
    // compare start from zero. The settings of the unit are not reset here.
    mUnit.connected->clear();
    mUnit.disconnected->clear();
    mUnit.status->clear();
}

QString TestRtspServer::url() const
{
    return mUnit.url();
}

QVariant TestRtspServer::streamProperty(const char *element, const char *property)
{
    GstRTSPMedia *media = mUnit.lumaris->server().currentMedia();
    if (!media)
        return QVariant();
    // Three references are held from here on: the media from currentMedia(), its top element and
    // the child found by name. Each is given back below, on the path where it was obtained.
    GstElement *top = gst_rtsp_media_get_element(media);
    GstElement *child = gst_bin_get_by_name(GST_BIN(top), element);
    QVariant result;
    if (child) {
        // The value starts without a type; g_object_get_property() gives it the property's own
        // type, and the checks below pick the matching getter by that.
        GValue value = G_VALUE_INIT;
        g_object_get_property(G_OBJECT(child), property, &value);
        if (G_VALUE_HOLDS_DOUBLE(&value))
            result = g_value_get_double(&value);
        else if (G_VALUE_HOLDS_INT(&value))
            result = g_value_get_int(&value);
        else if (G_VALUE_HOLDS_BOOLEAN(&value))
            result = bool(g_value_get_boolean(&value));
        else if (G_VALUE_HOLDS_STRING(&value))
            result = QString::fromUtf8(g_value_get_string(&value));
        g_value_unset(&value);
        gst_object_unref(child);
    }
    gst_object_unref(top);
    g_object_unref(media);
    return result;
}

bool TestRtspServer::clientStatusIsConnected()
{
    return mUnit.clientStatusIsConnected();
}

bool TestRtspServer::allGoneAfter(const std::function<void()> &action)
{
    // Cleared before the action, so a report left from earlier cannot satisfy the wait. The wait
    // keeps the event loop running while the report is on its way, and gives false after 30
    // seconds without one.
    mUnit.disconnected->clear();
    action();
    return QTest::qWaitFor([this] { return !mUnit.disconnected->isEmpty(); }, 30000);
}

void TestRtspServer::settingsBeforeTheFirstMediaAreApplied()
{
    // These are the values requested in initTestCase(), seen as the pipeline holds them. The zoom
    // arrives with 0.00001 added, 2.0 becoming 2.00001; the angle arrives unchanged; the text is
    // wrapped in character references for an angle sign and a degree sign; and "silent" is the
    // opposite of the enabled flag that was sent.
    QCOMPARE(streamProperty("uiu", "zoom").toDouble(), 2.00001);
    QCOMPARE(streamProperty("uiu", "zrot").toInt(), 180);
    QCOMPARE(streamProperty("textoverlay", "text").toString(), QStringLiteral("&#8737;: 12&#0176;"));
    QCOMPARE(streamProperty("clockTS", "silent").toBool(), false);
}

// The last row for each property stays in force after the test: zoom 1.5, angle -90, an empty
// pitch and the clock on. streamModes() expects that zoom, text and clock on the media it looks
// at, so new rows or another order here can break it.
void TestRtspServer::requestsChangeTheStream_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QVariant>("argument");
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("zoom") << "requestUpdateZoom" << QVariant(1.5) << QByteArray("uiu") << QByteArray("zoom")
                          << QVariant(1.50001);
    QTest::newRow("angle") << "requestUpdateUiuAngle" << QVariant(-90) << QByteArray("uiu") << QByteArray("zrot")
                           << QVariant(-90);
    QTest::newRow("pitch") << "requestUpdateTextOverlay" << QVariant(QStringLiteral("-7.5")) << QByteArray("textoverlay")
                           << QByteArray("text") << QVariant(QStringLiteral("&#8737;: -7.5&#0176;"));
    QTest::newRow("empty pitch") << "requestUpdateTextOverlay" << QVariant(QString()) << QByteArray("textoverlay")
                                 << QByteArray("text") << QVariant(QStringLiteral("&#8737;: &#0176;"));
    QTest::newRow("clock off") << "requestUpdateTimeStampEnabled" << QVariant(false) << QByteArray("clockTS")
                               << QByteArray("silent") << QVariant(true);
    QTest::newRow("clock on") << "requestUpdateTimeStampEnabled" << QVariant(true) << QByteArray("clockTS")
                              << QByteArray("silent") << QVariant(false);
}

void TestRtspServer::requestsChangeTheStream()
{
    QFETCH(QString, method);
    QFETCH(QVariant, argument);
    QFETCH(QByteArray, element);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, expected);
    mUnit.proxy->asyncCall(method, argument);
    // The answer is not used. The call is a round trip to the unit: asyncCall() returns without
    // waiting, and once this later call is answered the request before it has been handled, so the
    // property read next shows its effect.
    clientStatusIsConnected();
    const QVariant value = streamProperty(element.constData(), property.constData());
    // Comparing as doubles makes QCOMPARE allow for rounding, to about one part in 10^12. The
    // 0.00001 added to the zoom is far larger than that, so 1.5 in place of 1.50001 would still
    // fail.
    if (expected.type() == QVariant::Double)
        QCOMPARE(value.toDouble(), expected.toDouble());
    else
        QCOMPARE(value, expected);
}

void TestRtspServer::realClientsReceiveFrames()
{
    LaunchedRtspClient client;
    QVERIFY2(client.decodesFrames(url(), 30000), client.output().constData());

    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
                { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-rtsp_transport"), QStringLiteral("tcp"),
                  QStringLiteral("-show_entries"), QStringLiteral("stream=codec_name,width,height"),
                  QStringLiteral("-of"), QStringLiteral("compact"), url() });
    QVERIFY(probe.waitForStarted());
    // Polls the process while the event loop runs. QProcess::waitForFinished() would block this
    // thread instead, and the unit's signals are expected on it.
    QVERIFY(QTest::qWaitFor([&] { return probe.state() == QProcess::NotRunning; }, 30000));
    QCOMPARE(probe.exitCode(), 0);
    QCOMPARE(probe.readAllStandardOutput().trimmed(), QByteArray("stream|codec_name=mjpeg|width=320|height=240"));

    QVERIFY(mUnit.connected->count() >= 2);
    // One report for each client's leaving, the second one after ffprobe.
    QTRY_COMPARE_WITH_TIMEOUT(mUnit.disconnected->count(), 2, 30000);
    // Checked last, when signals of both kinds have arrived; before that the flag could still hold
    // its initial true.
    QVERIFY(mSignalsOnMainThread);
}

// One address may hold two sessions. The third viewer starts, but its stream ends without a frame,
// and the frame counts taken after that must still grow for the other two. The connected count is
// 3 all the same, because it counts connections and includes the refused one. Only the leaving of
// the last accepted viewer counts as everybody gone.
void TestRtspServer::twoSessionsFromOneAddressAndNoThird()
{
    RtspViewer first, second, third;
    QVERIFY(first.start(url()));
    QVERIFY(second.start(url()));
    QTRY_VERIFY_WITH_TIMEOUT(first.frames() > 5 && second.frames() > 5, 20000);
    QVERIFY(third.start(url()));
    QTRY_VERIFY_WITH_TIMEOUT(third.ended(), 20000);
    QCOMPARE(third.frames(), 0);
    third.stop();
    const int firstFrames = first.frames();
    const int secondFrames = second.frames();
    QTRY_VERIFY_WITH_TIMEOUT(first.frames() > firstFrames + 5 && second.frames() > secondFrames + 5, 20000);
    QVERIFY(!first.ended() && !second.ended());
    QCOMPARE(mUnit.connected->count(), 3);
    QVERIFY(clientStatusIsConnected());

    first.stop();
    QVERIFY(clientStatusIsConnected());
    QVERIFY(allGoneAfter([&] { second.stop(); }));
    QVERIFY(!clientStatusIsConnected());
}

void TestRtspServer::secondAddressIsRefusedAndFirstPlaysOn()
{
    RtspViewer viewer;
    QVERIFY(viewer.start(url()));
    QTRY_VERIFY_WITH_TIMEOUT(viewer.frames() > 5, 20000);

    RawRtspClient other;
    QVERIFY(other.connectFrom(QStringLiteral("127.0.0.2"), mUnit.rtspPort));
    QCOMPARE(other.describe(), 200);
    QCOMPARE(other.setup(), 200);
    QCOMPARE(other.play(), 454);            // its session was removed at once
    QTRY_COMPARE_WITH_TIMEOUT(mUnit.connected->count(), 2, 30000);
    other.close();

    const int frames = viewer.frames();
    QTRY_VERIFY_WITH_TIMEOUT(viewer.frames() > frames + 5, 20000);
    QVERIFY(!viewer.ended());
    // The refused client's going leaves the first one recorded.
    QVERIFY(clientStatusIsConnected());
    QVERIFY(mUnit.disconnected->isEmpty());

    QVERIFY(allGoneAfter([&] { viewer.stop(); }));
}

// Two connections open before either sets up: each session is recorded with
// its own connection's address, so the second address is still refused.
void TestRtspServer::sessionKeepsItsOwnClientAddress()
{
    RawRtspClient first, other;
    QVERIFY(first.connectFrom(QStringLiteral("127.0.0.1"), mUnit.rtspPort));
    QVERIFY(other.connectFrom(QStringLiteral("127.0.0.2"), mUnit.rtspPort));
    QTRY_COMPARE_WITH_TIMEOUT(mUnit.connected->count(), 2, 30000);
    QCOMPARE(first.describe(), 200);
    QCOMPARE(first.setup(), 200);
    QCOMPARE(first.play(), 200);
    QCOMPARE(other.describe(), 200);
    QCOMPARE(other.setup(), 200);
    QCOMPARE(other.play(), 454);
    other.close();
    QVERIFY(clientStatusIsConnected());
    QVERIFY(allGoneAfter([&] { first.close(); }));
}

// Sessions set up and torn down on one connection stay recorded until it
// closes; a third one must be watched as well, or nobody is told that all left.
void TestRtspServer::everyAcceptedSessionIsWatched()
{
    RawRtspClient client;
    QVERIFY(client.connectFrom(QStringLiteral("127.0.0.1"), mUnit.rtspPort));
    QCOMPARE(client.describe(), 200);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(client.setup(), 200);
        QCOMPARE(client.teardown(), 200);
    }
    QVERIFY(clientStatusIsConnected());
    QVERIFY(allGoneAfter([&] { client.close(); }));
    QVERIFY(!clientStatusIsConnected());
}

void TestRtspServer::disconnectReportFromTheController()
{
    // With no client recorded, a report for any address, here one that never connected, is
    // answered with allClientsDisconnected. Further down a client is recorded and its connection
    // is open: the same report for its own address then changes nothing, and only closing the
    // connection does.
    QVERIFY(allGoneAfter([&] { mUnit.proxy->requestUpdateDisconnectedIpAddr(QStringLiteral("192.168.1.20")); }));

    RawRtspClient client;
    QVERIFY(client.connectFrom(QStringLiteral("127.0.0.1"), mUnit.rtspPort));
    QCOMPARE(client.describe(), 200);
    QCOMPARE(client.setup(), 200);
    mUnit.disconnected->clear();
    mUnit.proxy->requestUpdateDisconnectedIpAddr(QStringLiteral("127.0.0.1"));
    // Also the round trip that lets the report be handled first; without it the empty check on the
    // next line could pass merely by being early.
    QVERIFY(clientStatusIsConnected());
    QVERIFY(mUnit.disconnected->isEmpty());
    QVERIFY(allGoneAfter([&] { client.close(); }));
}

void TestRtspServer::cleanupEndsEverySession()
{
    RtspViewer first, second;
    QVERIFY(first.start(url()));
    QVERIFY(second.start(url()));
    QTRY_VERIFY_WITH_TIMEOUT(first.frames() > 5 && second.frames() > 5, 20000);
    // The viewers are not stopped here: both streams have to end from the server's side, and the
    // report has to follow from that alone.
    QVERIFY(allGoneAfter([&] { mUnit.proxy->requestRtspClientCleanup(); }));
    QTRY_VERIFY_WITH_TIMEOUT(first.ended() && second.ended(), 20000);
    QVERIFY(!clientStatusIsConnected());
}

// The expected statuses also tell streamModes() whether a new media must appear. A single -1 means
// the mode was turned down and the media stays, as for 480; two entries mean a rebuild, a 2 first
// and then the outcome, as 2 and 720 for 720, or 2 and -2 for 0.
void TestRtspServer::streamModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("statuses");
    QTest::newRow("3 is read-only") << 3 << QList<int> { -1 };
    QTest::newRow("5 is read-only") << 5 << QList<int> { -1 };
    QTest::newRow("unknown 480") << 480 << QList<int> { -1 };
    QTest::newRow("1080") << 1080 << QList<int> { 2, 1080 };
    QTest::newRow("720") << 720 << QList<int> { 2, 720 };
    QTest::newRow("0 is no resolution") << 0 << QList<int> { 2, -2 };
    QTest::newRow("-2 is no resolution") << -2 << QList<int> { 2, -2 };
}

void TestRtspServer::streamModes()
{
    QFETCH(int, mode);
    QFETCH(QList<int>, statuses);
    // This reference is kept until the two pointers have been compared. If the old media were
    // freed during the change, the new one could be allocated at the same address and look like
    // the old one.
    GstRTSPMedia *before = mUnit.lumaris->server().currentMedia();
    mUnit.proxy->requestStreamResolution(mode);
    QTRY_COMPARE_WITH_TIMEOUT(mUnit.status->count(), statuses.size(), 30000);
    for (int i = 0; i < statuses.size(); ++i)
        QCOMPARE(mUnit.status->at(i).at(0).toInt(), statuses.at(i));
    GstRTSPMedia *after = mUnit.lumaris->server().currentMedia();
    // A change really builds a new media, with the stored settings on it.
    QCOMPARE(after != before, statuses.size() > 1);
    g_object_unref(before);
    g_object_unref(after);
    QCOMPARE(streamProperty("uiu", "zoom").toDouble(), 1.50001);
    QCOMPARE(streamProperty("textoverlay", "text").toString(), QStringLiteral("&#8737;: &#0176;"));
    QCOMPARE(streamProperty("clockTS", "silent").toBool(), false);
}

// Two viewers watch through a change: both keep their picture, on the media
// that plays, and a zoom after the change reaches that media.
void TestRtspServer::viewersWatchThroughAModeChange()
{
    RtspViewer first;
    RtspViewer second;
    QVERIFY(first.start(url()));
    QVERIFY(second.start(url()));
    QTRY_VERIFY_WITH_TIMEOUT(first.frames() > 5 && second.frames() > 5, 30000);
    GstRTSPMedia *watched = mUnit.lumaris->server().currentMedia();
    QVERIFY(mUnit.lumaris->server().isServing());

    mUnit.proxy->requestStreamResolution(1080);
    QTRY_COMPARE_WITH_TIMEOUT(mUnit.status->count(), 2, 20000);
    QCOMPARE(mUnit.status->at(1).at(0).toInt(), 1080);
    GstRTSPMedia *playing = mUnit.lumaris->server().currentMedia();
    // Unlike in streamModes(), where nobody watches and a change builds a new media, the one being
    // watched has to stay the same object through the change.
    QCOMPARE(playing, watched);
    g_object_unref(watched);
    g_object_unref(playing);

    const int firstBefore = first.frames();
    const int secondBefore = second.frames();
    QTRY_VERIFY_WITH_TIMEOUT(first.frames() > firstBefore + 10 && second.frames() > secondBefore + 10, 30000);
    QVERIFY(!first.ended());
    QVERIFY(!second.ended());

    mUnit.proxy->requestUpdateZoom(3.0);
    clientStatusIsConnected();
    QCOMPARE(streamProperty("uiu", "zoom").toDouble(), 3.00001);
    // Back to the value that the newly built stream is checked for at the end, 1.50001.
    mUnit.proxy->requestUpdateZoom(1.5);
    clientStatusIsConnected();

    QVERIFY(allGoneAfter([&] {
        first.stop();
        second.stop();
    }));

    // Nobody watches any more: the next change builds the stream anew.
    RtspViewer next;
    QVERIFY(next.start(url()));
    QTRY_VERIFY_WITH_TIMEOUT(next.frames() > 5, 30000);
    QCOMPARE(streamProperty("uiu", "zoom").toDouble(), 1.50001);
    QVERIFY(allGoneAfter([&] { next.stop(); }));
}

// Turned and straightened again and again, and zoomed, while a viewer
// watches: the picture goes on at each change, and no frame leaves the GL
// stage in another format than its caps say.
void TestRtspServer::viewerSeesEveryTurn()
{
    GLibCriticals criticals;
    // Earlier tests left another zoom and angle behind, so the picture is first made plain and
    // straight.
    mUnit.proxy->requestUpdateZoom(1.0);
    mUnit.proxy->requestUpdateUiuAngle(0);
    RtspViewer viewer;
    QVERIFY(viewer.start(url()));
    QTRY_VERIFY_WITH_TIMEOUT(viewer.frames() > 5, 30000);

    // Each entry differs from the one before it, so every step is a real change. Zoom and angle
    // travel as two requests: going from 1.0 and 0 to 2.0 and 90 passes through zoom 2.0 with
    // angle 0 on the way.
    const QList<QPair<double, int>> changes = { { 1.0, 90 }, { 1.0, 0 }, { 1.0, 90 }, { 1.0, 0 }, { 1.0, 10 },
                                                { 1.0, 0 },  { 2.0, 0 }, { 1.0, 0 }, { 2.0, 90 }, { 1.0, 0 } };
    for (const auto &change : changes) {
        mUnit.proxy->requestUpdateZoom(change.first);
        mUnit.proxy->requestUpdateUiuAngle(change.second);
        clientStatusIsConnected();
        const int before = viewer.frames();
        // More than 15 new frames are asked for, so a few that were already on their way when the
        // change was made are not enough to pass.
        QTRY_VERIFY2_WITH_TIMEOUT(viewer.frames() > before + 15,
                                  qPrintable(QStringLiteral("zoom %1 turned %2: %3 frames")
                                                     .arg(change.first).arg(change.second)
                                                     .arg(viewer.frames() - before)),
                                  20000);
        QVERIFY(!viewer.ended());
    }
    QCOMPARE(criticals.count(), 0);
    QVERIFY(allGoneAfter([&] { viewer.stop(); }));
}

bool TestRtspServer::settles(const RtspViewer &viewer)
{
    // Frames already on their way still arrive after a pause, so the count is compared with itself
    // a second later until it stands still. Counts of 40, 47 and 47 succeed on the second try; a
    // stream that keeps running gives false after 20 tries, about 20 seconds.
    for (int tries = 0; tries < 20; ++tries) {
        const int before = viewer.frames();
        QTest::qWait(1000);
        if (viewer.frames() == before)
            return true;
    }
    return false;
}

// A pause while viewers watch really holds the shared stream, and play goes on.
void TestRtspServer::pauseHoldsTheViewersPicture()
{
    RtspViewer viewer;
    QVERIFY(viewer.start(url()));
    QTRY_VERIFY_WITH_TIMEOUT(viewer.frames() > 5, 30000);

    QVERIFY(mUnit.lumaris->server().pauseStream());
    QVERIFY(settles(viewer));
    const int held = viewer.frames();
    QTest::qWait(1500);
    QCOMPARE(viewer.frames(), held);

    QVERIFY(mUnit.lumaris->server().playStream());
    QTRY_VERIFY_WITH_TIMEOUT(viewer.frames() > held + 10, 30000);
    QVERIFY(!viewer.ended());
    QVERIFY(allGoneAfter([&] { viewer.stop(); }));
}

void TestRtspServer::longOverlayTextIsCut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // The bound is 256 UTF-16 units, so 122880 characters become 256. The next row has 255 digits
    // and 100 characters of two units, 455 in all: unit 256 would be the first half of a pair, so
    // 255 remain. Exactly 256 passes uncut.
    QTest::newRow("120 KB") << QString(120 * 1024, QLatin1Char('7')) << QString(256, QLatin1Char('7'));
    // The cut falls inside a character of two UTF-16 units: it goes whole.
    QString wide(255, QLatin1Char('7'));
    for (int i = 0; i < 100; ++i)
        wide += QString::fromUtf8("\xF0\x9F\x98\x80");
    QTest::newRow("never half a character") << wide << QString(255, QLatin1Char('7'));
    QTest::newRow("at the bound") << QString(256, QLatin1Char('8')) << QString(256, QLatin1Char('8'));
}

// A text far beyond what the overlay draws at frame rate is cut, and says so;
// the picture goes on.
void TestRtspServer::longOverlayTextIsCut()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    RtspViewer viewer;
    QVERIFY(viewer.start(url()));
    QTRY_VERIFY_WITH_TIMEOUT(viewer.frames() > 5, 30000);

    // Has to be set up before the request. Qt Test fails the function if an announced message
    // never comes, so the warning is required for a text over the bound, with both lengths in it,
    // such as 455 cut to 255.
    if (text.size() > 256)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^overlay text of %1 characters cut to %2")
                                                                  .arg(text.size()).arg(shown.size())));
    mUnit.proxy->requestUpdateTextOverlay(text);
    clientStatusIsConnected();
    QCOMPARE(streamProperty("textoverlay", "text").toString(),
             QStringLiteral("&#8737;: ") + shown + QStringLiteral("&#0176;"));
    const int before = viewer.frames();
    QTRY_VERIFY_WITH_TIMEOUT(viewer.frames() > before + 10, 30000);

    mUnit.proxy->requestUpdateTextOverlay(QString());
    clientStatusIsConnected();
    QVERIFY(allGoneAfter([&] { viewer.stop(); }));
}

// Finds the element by the name of its factory, which does not depend on what it is called in the
// pipeline, and searches nested bins too. Gives null when there is no media, no gldownload, or no
// context set on it yet; otherwise the caller has to unref the result.
GstObject *TestRtspServer::glContextOfTheStream()
{
    GstRTSPMedia *media = mUnit.lumaris->server().currentMedia();
    if (!media)
        return nullptr;
    GstElement *top = gst_rtsp_media_get_element(media);
    GstObject *context = nullptr;
    GstIterator *it = gst_bin_iterate_recurse(GST_BIN(top));
    GValue item = G_VALUE_INIT;
    while (!context && gst_iterator_next(it, &item) == GST_ITERATOR_OK) {
        auto *element = GST_ELEMENT(g_value_get_object(&item));
        GstElementFactory *factory = gst_element_get_factory(element);
        if (factory && qstrcmp(GST_OBJECT_NAME(factory), "gldownload") == 0)
            g_object_get(element, "context", &context, nullptr);
        // Drops the reference to this element but keeps the value's type, so the iterator can fill
        // it again.
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(it);
    gst_object_unref(top);
    g_object_unref(media);
    return context;
}

// Every viewer session after the last one left is served a new media; they all
// draw through one GL context (a display and context of their own per media
// were never given back whole).
void TestRtspServer::viewerSessionsShareOneGlContext()
{
    if (!ValdGst::glAvailable())
        QSKIP("no GL here");
    // The references are held until all comparisons are done. A media or context freed between
    // sessions could otherwise have its address used again, and two different objects would
    // compare as equal.
    QList<GstRTSPMedia *> medias;
    QList<GstObject *> contexts;
    for (int session = 0; session < 3; ++session) {
        RtspViewer viewer;
        QVERIFY(viewer.start(url()));
        QTRY_VERIFY_WITH_TIMEOUT(viewer.frames() > 5, 30000);
        medias << mUnit.lumaris->server().currentMedia();
        contexts << glContextOfTheStream();
        QVERIFY(allGoneAfter([&] { viewer.stop(); }));
    }
    // Needed before the comparisons below, since contexts that were all null would be equal as
    // well.
    QVERIFY(contexts.first());
    for (int i = 1; i < medias.size(); ++i) {
        QVERIFY(medias.at(i) != medias.at(i - 1));
        QCOMPARE(contexts.at(i), contexts.first());
    }
    for (GstRTSPMedia *media : qAsConst(medias))
        g_object_unref(media);
    for (GstObject *context : qAsConst(contexts))
        gst_object_unref(context);
}

// Nothing in the unit calls it: it ends the stream of whoever watches.
void TestRtspServer::stopStreamEndsTheViewersStream()
{
    {
        // A server that has built nothing has no media to stop: the call must return after the
        // warning, which ignoreMessage() makes obligatory.
        RTSPServer idle;
        QTest::ignoreMessage(QtWarningMsg, "media element is null");
        idle.stopStream();
    }
    RtspViewer viewer;
    QVERIFY(viewer.start(url()));
    QTRY_VERIFY_WITH_TIMEOUT(viewer.frames() > 5, 30000);
    QVERIFY(!viewer.ended());
    mUnit.lumaris->server().stopStream();
    QTRY_VERIFY_WITH_TIMEOUT(viewer.ended(), 30000);
    // The viewer's stream has ended but it has not been stopped yet. The earlier reports are
    // cleared first, so the one awaited here has to come once it lets go.
    QVERIFY(allGoneAfter([&] { viewer.stop(); }));

    // The next viewer is served a new stream.
    RtspViewer next;
    QVERIFY(next.start(url()));
    QTRY_VERIFY_WITH_TIMEOUT(next.frames() > 5, 30000);
    QVERIFY(allGoneAfter([&] { next.stop(); }));
}

QTEST_GUILESS_MAIN(TestRtspServer)
#include "tst_rtspserver.moc"
