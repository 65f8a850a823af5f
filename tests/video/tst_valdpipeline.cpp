/*
 * Runs a live video pipeline on loopback UDP ports and checks which source feeds it and what
 * leaves it. Before each test new ports go into environment variables, and the Pipeline built
 * afterwards is driven by camera node lists, reel switches or state machine events. Its overrides
 * answer for the accessory and the Wi-Fi link, so a test sets those answers and then triggers the
 * switch. Results are read from real sockets, a receiving GStreamer chain, element properties and
 * signal spies. Much of the work happens on streaming threads, so checks wait with a time limit
 * instead of expecting a result at once.
 */
#include <gst/gst.h>
#include <gst/app/gstappsink.h>
#include <gst/rtp/gstrtpbuffer.h>

#include "DravikMain.h"
#include "GstFSM.h"
#include "TestSim.h"
#include "VideoTestSupport.h"
#include "ValdPipeline.h"

#include <QtNetwork>
#include <QtTest>

#include <climits>

using namespace GstFSMTypes;

namespace {

using namespace VIDEO_TEST;

// Builds a 12-byte RTP header followed by a payload that differs with each sequence number, so a
// lost, swapped or altered packet shows in a plain byte comparison. For seq 7 the payload is "reel
// payload 7" and 700 bytes of value 7, which makes 726 bytes in all.
QByteArray rtpPacket(quint16 seq)
{
    QByteArray packet(12, '\0');
    // 0x80 is RTP version 2 with no padding, extension or contributing sources, so the header is
    // exactly 12 bytes long.
    packet[0] = char(0x80);
    packet[1] = char(96);
    // The sequence number goes in network byte order, high byte first. The timestamp in bytes 4 to
    // 7 stays zero, and byte 11 is the low byte of the stream's source identifier.
    packet[2] = char(seq >> 8);
    packet[3] = char(seq & 0xff);
    packet[11] = char(0x2a);
    packet.append(QByteArray("reel payload ").append(QByteArray::number(seq)).append(700, char(seq)));
    return packet;
}

// Gives the expected client list in the same form as Pipeline::displayClients(), so the two
// compare as strings.
QString clientList(std::initializer_list<int> ports)
{
    QStringList list;
    for (int port : ports)
        list << QStringLiteral("127.0.0.1:%1").arg(port);
    list.sort();
    return list.join(QLatin1Char(','));
}

// A live reel chain completes its change to playing only with the first
// packet, so the state reached is what is asked for, not the state change.
bool waitPlaying(GstElement *pipeline)
{
    if (!pipeline)
        return false;
    // Up to 200 waits of 50 ms bound the whole wait at about 10 seconds. A single call may return
    // sooner, when GStreamer has nothing to wait for.
    for (int i = 0; i < 200; ++i) {
        GstState state = GST_STATE_NULL, pending = GST_STATE_NULL;
        gst_element_get_state(pipeline, &state, &pending, 50 * GST_MSECOND);
        // Paused with playing pending counts as success, because a reel chain without packets
        // stays there. Asking for playing alone would fail each test that switches to a reel and
        // sends nothing.
        if (state == GST_STATE_PLAYING || (state == GST_STATE_PAUSED && pending == GST_STATE_PLAYING))
            return true;
    }
    return false;
}

// The pipeline under test, with a view of what it built; the test stands in
// for the accessory handler and the reel link, whose reports it gives.
class Pipeline : public TestPipeline
{
public:
    explicit Pipeline(DravikMain &main) : TestPipeline(main) {}

    // INT_MIN means that no answer is forced. A value such as -1 could not mark this, since
    // accessoryDevice() itself returns -1 when there is neither a wired reel nor a camera.
    int accessory = INT_MIN;
    bool din9 = false;
    bool wifiUp = false;
    int pictureBlocks = 0;
    // Once set, this stays set, so a single call on a wrong thread in any round is still seen at
    // the end of the test.
    bool pictureBlockOffThread = false;

    QString displayClients() const
    {
        gchar *clients = nullptr;
        // For a string property g_object_get hands over a newly allocated copy, which has to be
        // freed here.
        g_object_get(mDisplayUdpSink, "clients", &clients, nullptr);
        // The sink keeps its own order.
        QStringList list = QString::fromUtf8(clients).split(QLatin1Char(','));
        g_free(clients);
        list.sort();
        return list.join(QLatin1Char(','));
    }

protected:
    // As the accessory handler decides: the wired reel, else a camera module
    // while one is listed.
    int accessoryDevice() const override
    {
        // A forced value wins over the other two inputs. Otherwise the wired reel comes before the
        // camera: with din9 set the answer is 8 even while a node is listed, and 6 needs din9
        // clear and a node present.
        if (accessory != INT_MIN)
            return accessory;
        return din9 ? 8 : videoNode().isEmpty() ? -1 : 6;
    }
    int reelWifiLinkState() const override { return wifiUp ? 4 : 0; }
    // Replaces the real picture work with a count and a thread check, so a test sees that the
    // request arrived without a picture being taken.
    void blockPicturePipeline() override
    {
        ++pictureBlocks;
        // thread() is the thread this object lives in, which is the test's own thread, as the
        // pipelines are created there.
        pictureBlockOffThread |= QThread::currentThread() != thread();
    }
};

// Receives RTP/JPEG payload 26 on a loopback port: the packets as they come
// and the decoded pictures.
class RtpJpegReceiver
{
public:
    explicit RtpJpegReceiver(int port)
    {
        // Each branch after the tee has its own queue and so its own thread. Both sinks drop old
        // buffers beyond four, because a test may read only one of them: a full sink without drop
        // would block its queue and, through the tee, starve the other branch.
        const QString line = QStringLiteral(
                "udpsrc address=127.0.0.1 port=%1 caps=\"application/x-rtp,media=video,clock-rate=90000,"
                "encoding-name=JPEG,payload=26\" ! tee name=t "
                "t. ! queue ! appsink name=packets sync=false max-buffers=4 drop=true "
                "t. ! queue ! rtpjpegdepay ! jpegdec ! appsink name=frames sync=false max-buffers=4 drop=true")
                .arg(port);
        mPipeline = gst_parse_launch(line.toUtf8().constData(), nullptr);
        gst_element_set_state(mPipeline, GST_STATE_PLAYING);
    }
    ~RtpJpegReceiver()
    {
        // GStreamer requires an element to be in the NULL state before its last reference goes.
        // The change also stops the streaming threads and closes the socket.
        gst_element_set_state(mPipeline, GST_STATE_NULL);
        gst_object_unref(mPipeline);
    }

    // Reads the type from a raw packet ahead of the depayloader. Returns -1 when no packet came or
    // the buffer does not map as RTP, which no real payload type can equal.
    int payloadType()
    {
        GstSample *sample = pull("packets");
        if (!sample)
            return -1;
        GstRTPBuffer rtp = GST_RTP_BUFFER_INIT;
        int pt = -1;
        // The buffer belongs to the sample, so it is unmapped before the sample is released and is
        // not released by itself.
        if (gst_rtp_buffer_map(gst_sample_get_buffer(sample), GST_MAP_READ, &rtp)) {
            pt = gst_rtp_buffer_get_payload_type(&rtp);
            gst_rtp_buffer_unmap(&rtp);
        }
        gst_sample_unref(sample);
        return pt;
    }
    QSize frameSize() { return pullFrameSize(mPipeline, "frames"); }

private:
    GstSample *pull(const char *sinkName) { return pullSample(mPipeline, sinkName); }
    GstElement *mPipeline;
};

}

// Qt Test runs init() before each test function and each data row, so a row gets its own ports and
// its own Pipeline, while mMain is made once and shared by them all.
class TestValdPipeline : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void localOutputsCarryRtpJpeg_data();
    void localOutputsCarryRtpJpeg();
    void reelPacketsAreForwardedUnchanged();
    void fakeSinkBranchOutlivesASourceSwitch();
    void switching_data();
    void switching();
    void rawBlockReachesTheMachineOnItsThread();
    void displayBranchIsLinkedOnce();
    void cameraErrorsAreOnlyLogged();

private:
    void applyStep(Pipeline &pipeline, const QString &step);

    TestSim mSim;
    DravikMain *mMain = nullptr;
    int mUiPort = 0, mRecorderPort = 0, mStreamPort = 0, mReelPort = 0;
};

void TestValdPipeline::initTestCase()
{
    gst_init(nullptr, nullptr);
    mMain = new DravikMain;
    qputenv("VALD_CAMERA_SOURCE", CAMERA_STAND_IN);
    // The two reel addresses reach the same loopback interface but are spelled differently, so
    // switching() can tell from the source element's URI which reel was chosen.
    qputenv("VALD_REEL_USB_ADDRESS", "127.0.0.1");
    qputenv("VALD_REEL_WIFI_ADDRESS", "localhost");
}

void TestValdPipeline::init()
{
    mUiPort = freeUdpPort();
    mRecorderPort = freeUdpPort();
    mStreamPort = freeUdpPort();
    mReelPort = freeUdpPort();
    // The ports are handed over through the environment, so this has to come before a test builds
    // its Pipeline.
    qputenv("VALD_UI_VIDEO_PORT", QByteArray::number(mUiPort));
    qputenv("VALD_RECORDER_VIDEO_PORT", QByteArray::number(mRecorderPort));
    qputenv("VALD_STREAM_VIDEO_PORT", QByteArray::number(mStreamPort));
    qputenv("VALD_REEL_VIDEO_PORT", QByteArray::number(mReelPort));
}

void TestValdPipeline::localOutputsCarryRtpJpeg_data()
{
    QTest::addColumn<bool>("camera");
    QTest::addColumn<QString>("output");
    for (bool camera : { false, true })
        for (const char *output : { "ui", "recorder", "streamserver" })
            QTest::newRow(qPrintable(QStringLiteral("%1 to %2").arg(camera ? "camera" : "still picture", output)))
                    << camera << QString::fromLatin1(output);
}

void TestValdPipeline::localOutputsCarryRtpJpeg()
{
    QFETCH(bool, camera);
    QFETCH(QString, output);
    const int port = output == QLatin1String("ui") ? mUiPort
            : output == QLatin1String("recorder")  ? mRecorderPort
                                                   : mStreamPort;
    // The receiver listens before the pipeline starts. UDP keeps nothing for a port that is not
    // open yet.
    RtpJpegReceiver receiver(port);
    Pipeline pipeline(*mMain);
    pipeline.init();
    if (camera) {
        VideoNamespace::VideoNodeList nodes;
        nodes.updateNode(QStringLiteral("/dev/video0"), true);
        pipeline.updateVideoNode(nodes);
    }
    QCOMPARE(pipeline.videoSource(), camera ? VIDEO_SRC_QUELL : VIDEO_SRC_NONE);
    QCOMPARE(pipeline.fsm()->state(), GST_STATE_IDLE);
    QVERIFY(waitPlaying(pipeline.pipeline()));
    QCOMPARE(pipeline.displayClients(), clientList({ mUiPort, mRecorderPort, mStreamPort }));

    QCOMPARE(receiver.payloadType(), 26);
    // A steady stream, not a first frame only.
    for (int frame = 0; frame < 10; ++frame)
        QCOMPARE(receiver.frameSize(), QSize(1280, 720));
}

void TestValdPipeline::reelPacketsAreForwardedUnchanged()
{
    // Plain sockets are used here instead of RtpJpegReceiver, because the comparison is about
    // whole datagrams, header included, and the payload is no real video.
    QUdpSocket ui, recorder, streamServer, reel;
    QVERIFY(ui.bind(QHostAddress::LocalHost, mUiPort));
    QVERIFY(recorder.bind(QHostAddress::LocalHost, mRecorderPort));
    QVERIFY(streamServer.bind(QHostAddress::LocalHost, mStreamPort));

    Pipeline pipeline(*mMain);
    pipeline.init();
    pipeline.enableReelDin9Video(true);
    QCOMPARE(pipeline.videoSource(), VIDEO_SRC_REEL_DIN9);
    QVERIFY(waitPlaying(pipeline.pipeline()));
    // With the reel as source the stream server is no longer a client, unlike with the still
    // picture or the camera.
    QCOMPARE(pipeline.displayClients(), clientList({ mUiPort, mRecorderPort }));
    // What the still picture sent before the switch.
    for (QUdpSocket *s : { &ui, &recorder, &streamServer })
        while (s->hasPendingDatagrams())
            s->receiveDatagram();

    QVector<QByteArray> sent;
    for (quint16 seq = 1; seq <= 10; ++seq) {
        sent << rtpPacket(seq);
        reel.writeDatagram(sent.last(), QHostAddress::LocalHost, quint16(mReelPort));
    }
    for (QUdpSocket *s : { &ui, &recorder }) {
        QVector<QByteArray> received;
        while (received.size() < sent.size()) {
            // Pending datagrams are checked first, since waiting for a new arrival could time out
            // while some are already queued. After 10 seconds of silence the loop ends and the
            // shorter list fails the comparison instead of hanging.
            if (!s->hasPendingDatagrams() && !s->waitForReadyRead(10000))
                break;
            received << s->receiveDatagram().data();
        }
        // Compares number, order and content at once.
        QCOMPARE(received, sent);
    }
    // Checked last, when both other sockets have received all ten packets, so a copy sent here as
    // well would have had time to arrive.
    QVERIFY(!streamServer.hasPendingDatagrams());
}

void TestValdPipeline::fakeSinkBranchOutlivesASourceSwitch()
{
    Pipeline pipeline(*mMain);
    pipeline.init();
    GstElement *fakeSink = pipeline.rawFakeSink();
    QVERIFY(fakeSink);
    // Gives the caps of the last buffer that reached the fake sink, or a null string before the
    // first one, which fails startsWith() and lets the caller try again. The sample is a reference
    // of our own, while its caps are only borrowed from it.
    auto lastCaps = [fakeSink]() -> QString {
        GstSample *sample = nullptr;
        g_object_get(fakeSink, "last-sample", &sample, nullptr);
        if (!sample)
            return QString();
        gchar *caps = gst_caps_to_string(gst_sample_get_caps(sample));
        const QString text = QString::fromUtf8(caps);
        g_free(caps);
        gst_sample_unref(sample);
        return text;
    };
    QTRY_VERIFY_WITH_TIMEOUT(lastCaps().startsWith(QLatin1String("image/jpeg")), 10000);

    pipeline.enableReelDin9Video(true);
    QVERIFY(waitPlaying(pipeline.pipeline()));
    // The same element must still be there after the switch, not a new one of the same name, so
    // the pointers are compared.
    QCOMPARE(pipeline.rawFakeSink(), fakeSink);
    QCOMPARE(pipeline.element("rawfakesink"), fakeSink);

    QUdpSocket reel;
    const QByteArray packet = rtpPacket(7);
    QByteArray last;
    QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                // The packet is sent again on each try, because one sent before the new source
                // listens is lost.
                reel.writeDatagram(packet, QHostAddress::LocalHost, quint16(mReelPort));
                GstSample *sample = nullptr;
                g_object_get(fakeSink, "last-sample", &sample, nullptr);
                if (!sample)
                    return false;
                GstMapInfo map;
                GstBuffer *buffer = gst_sample_get_buffer(sample);
                if (gst_buffer_map(buffer, &map, GST_MAP_READ)) {
                    // This constructor copies the bytes, so the array stays valid after the unmap.
                    last = QByteArray(reinterpret_cast<const char *>(map.data), int(map.size));
                    gst_buffer_unmap(buffer, &map);
                }
                gst_sample_unref(sample);
                return last == packet;
            }(),
            10000);
    QVERIFY(lastCaps().startsWith(QLatin1String("application/x-rtp")));
}

// Plays one word-coded step, such as "cam+ /dev/video0 /dev/video2": all the nodes named go into
// one list and reach the pipeline in a single update. An unknown step marks the test as failed,
// but returns only from this function.
void TestValdPipeline::applyStep(Pipeline &pipeline, const QString &step)
{
    const QStringList words = step.split(QLatin1Char(' '));
    const QString what = words.first();
    if (what == QLatin1String("cam+") || what == QLatin1String("cam-")) {
        VideoNamespace::VideoNodeList nodes;
        for (int i = 1; i < words.size(); ++i)
            nodes.nodes.append(VideoNamespace::VideoNode(words.at(i), what == QLatin1String("cam+")));
        pipeline.updateVideoNode(nodes);
    } else if (what == QLatin1String("din9+") || what == QLatin1String("din9-")) {
        // The flag is set before the switch, so accessoryDevice() already gives the new answer if
        // it is asked during the call. The Wi-Fi step keeps the same order.
        pipeline.din9 = what.endsWith(QLatin1Char('+'));
        pipeline.enableReelDin9Video(pipeline.din9);
    } else if (what == QLatin1String("wifi+") || what == QLatin1String("wifi-")) {
        pipeline.wifiUp = what.endsWith(QLatin1Char('+'));
        pipeline.enableReelWifiVideo(pipeline.wifiUp);
    } else if (what == QLatin1String("locator")) {
        // Only changes what accessoryDevice() answers from now on. The pipeline is not told, so
        // the effect shows with a later step.
        pipeline.accessory = 7;
    } else {
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
}

void TestValdPipeline::switching_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("node");

    const QString v0 = QStringLiteral("/dev/video0");
    QTest::newRow("start-up: still picture") << QStringList() << int(VIDEO_SRC_NONE) << QString();
    QTest::newRow("camera plugged") << QStringList({ "cam+ /dev/video0" }) << int(VIDEO_SRC_QUELL) << v0;
    QTest::newRow("camera removed") << QStringList({ "cam+ /dev/video0", "cam- /dev/video0" })
                                    << int(VIDEO_SRC_NONE) << QString();
    // With the link still up, removing the camera must lead to the Wi-Fi reel, not to the still
    // picture.
    QTest::newRow("camera removed, Wi-Fi reel up")
            << QStringList({ "wifi+", "cam+ /dev/video0", "cam- /dev/video0" }) << int(VIDEO_SRC_REEL_WIFI)
            << QString();
    QTest::newRow("wired reel on") << QStringList({ "din9+" }) << int(VIDEO_SRC_REEL_DIN9) << QString();
    QTest::newRow("wired reel off") << QStringList({ "din9+", "din9-" }) << int(VIDEO_SRC_NONE) << QString();
    // The node is expected to stay listed although the reel is now the source: current node and
    // current source are separate things.
    QTest::newRow("wired reel takes over the camera")
            << QStringList({ "cam+ /dev/video0", "din9+" }) << int(VIDEO_SRC_REEL_DIN9) << v0;
    QTest::newRow("wired reel off, Wi-Fi reel up")
            << QStringList({ "wifi+", "din9+", "din9-" }) << int(VIDEO_SRC_REEL_WIFI) << QString();
    QTest::newRow("Wi-Fi reel on") << QStringList({ "wifi+" }) << int(VIDEO_SRC_REEL_WIFI) << QString();
    QTest::newRow("Wi-Fi reel off") << QStringList({ "wifi+", "wifi-" }) << int(VIDEO_SRC_NONE) << QString();
    QTest::newRow("Wi-Fi reel on keeps the camera")
            << QStringList({ "cam+ /dev/video0", "wifi+" }) << int(VIDEO_SRC_QUELL) << v0;
    QTest::newRow("Wi-Fi reel on keeps the wired reel")
            << QStringList({ "din9+", "wifi+" }) << int(VIDEO_SRC_REEL_DIN9) << QString();
    QTest::newRow("Wi-Fi reel off keeps the camera")
            << QStringList({ "cam+ /dev/video0", "wifi-" }) << int(VIDEO_SRC_QUELL) << v0;
    // The forced accessory value 7 is neither the wired reel's nor the camera's, and with it the
    // source stays on the Wi-Fi reel although the link went down.
    QTest::newRow("Wi-Fi reel off, locator attached")
            << QStringList({ "wifi+", "locator", "wifi-" }) << int(VIDEO_SRC_REEL_WIFI) << QString();
    // At the last step din9 is clear and /dev/video0 is still listed, so accessoryDevice() answers
    // 6 and the camera comes back.
    QTest::newRow("Wi-Fi reel off, camera listed behind the wired reel")
            << QStringList({ "cam+ /dev/video0", "din9+", "wifi+", "din9-", "wifi-" }) << int(VIDEO_SRC_QUELL) << v0;
    // One path is the beginning of the other, so matching nodes by prefix would take the second
    // camera for the first and keep /dev/video10.
    QTest::newRow("/dev/video1 is not /dev/video10")
            << QStringList({ "cam+ /dev/video10", "cam+ /dev/video1" }) << int(VIDEO_SRC_QUELL)
            << QStringLiteral("/dev/video1");
    // No current node stands for any node: a removal falls back as from a camera.
    QTest::newRow("no current node: a removal falls back from the wired reel")
            << QStringList({ "din9+", "cam- /dev/video0" }) << int(VIDEO_SRC_NONE) << QString();
    QTest::newRow("no current node: a removal falls back to the Wi-Fi reel")
            << QStringList({ "wifi+", "din9+", "cam- /dev/video0" }) << int(VIDEO_SRC_REEL_WIFI) << QString();
    QTest::newRow("no current node, still picture: a removal changes nothing")
            << QStringList({ "cam- /dev/video0" }) << int(VIDEO_SRC_NONE) << QString();
    QTest::newRow("/dev/video10 removed keeps /dev/video1")
            << QStringList({ "cam+ /dev/video1", "cam- /dev/video10" }) << int(VIDEO_SRC_QUELL)
            << QStringLiteral("/dev/video1");
    QTest::newRow("two new cameras: the last one")
            << QStringList({ "cam+ /dev/video0 /dev/video2" }) << int(VIDEO_SRC_QUELL)
            << QStringLiteral("/dev/video2");
}

void TestValdPipeline::switching()
{
    QFETCH(QStringList, steps);
    QFETCH(int, source);
    QFETCH(QString, node);

    Pipeline pipeline(*mMain);
    pipeline.init();
    for (const QString &step : qAsConst(steps))
        applyStep(pipeline, step);

    // Names are compared instead of numbers, so that a failure message is readable.
    QCOMPARE(videoSourceName(pipeline.videoSource()), videoSourceName(source));
    QCOMPARE(pipeline.videoNode(), node);
    QVERIFY(waitPlaying(pipeline.pipeline()));
    // Exactly the chain of that source feeds the raw tee.
    QCOMPARE(pipeline.element("pluginimager") != nullptr, source == VIDEO_SRC_NONE);
    QCOMPARE(pipeline.element("camera") != nullptr, source == VIDEO_SRC_QUELL);
    GstElement *reel = pipeline.element("reeludpsrc");
    QCOMPARE(reel != nullptr, source == VIDEO_SRC_REEL_DIN9 || source == VIDEO_SRC_REEL_WIFI);
    if (reel) {
        gchar *uri = nullptr;
        g_object_get(reel, "uri", &uri, nullptr);
        const QString host = source == VIDEO_SRC_REEL_DIN9 ? QStringLiteral("127.0.0.1") : QStringLiteral("localhost");
        QCOMPARE(QString::fromUtf8(uri), QStringLiteral("udp://%1:%2").arg(host).arg(mReelPort));
        g_free(uri);
    }
}

void TestValdPipeline::rawBlockReachesTheMachineOnItsThread()
{
    Pipeline pipeline(*mMain);
    pipeline.init();
    QVERIFY(waitPlaying(pipeline.pipeline()));
    // The spy starts after the pipeline is up, so reports from the start do not count.
    QSignalSpy reports(&pipeline, &ValdPipelineBase::updateGstStatus);

    for (int round = 1; round <= 3; ++round) {
        pipeline.fsm()->parser(GST_EVENT_START_PIC);
        // Waiting runs the event loop, which lets a call queued from a streaming thread arrive.
        // The count must equal the round, so each start brings exactly one block before its stop
        // is sent.
        QTRY_COMPARE_WITH_TIMEOUT(pipeline.pictureBlocks, round, 10000);
        pipeline.fsm()->parser(GST_EVENT_STOP_PIC);
    }
    QVERIFY(!pipeline.pictureBlockOffThread);
    // Three rounds with two events each give six reports.
    QCOMPARE(reports.count(), 6);
    QVERIFY(waitPlaying(pipeline.pipeline()));
}

void TestValdPipeline::displayBranchIsLinkedOnce()
{
    Pipeline pipeline(*mMain);
    pipeline.init();
    const QString first = pipeline.displayClients();
    // This port and the address passed below differ from the ones in use, so a second linking
    // would show in the client list whichever of them it took. init() sets the variable again for
    // the next test.
    qputenv("VALD_UI_VIDEO_PORT", "1");
    // The qualified name runs the base class's own version directly, past any override.
    pipeline.ValdPipelineBase::linkDisplayPipeline(nullptr, VALD_GST_TYPES::PAYLOADER_PASSTHROUGH, QStringLiteral("127.0.0.1:2"));
    QCOMPARE(pipeline.displayClients(), first);
}

namespace {

// A Qt message handler is a plain function without a context argument, so what it collects has to
// live outside the test object.
QStringList gCriticals;

void collectCriticals(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtCriticalMsg)
        gCriticals << text;
}

}

// The camera chain's error watch logs the error and its debug text and
// changes nothing: the node list decides when the camera went.
void TestValdPipeline::cameraErrorsAreOnlyLogged()
{
    Pipeline pipeline(*mMain);
    pipeline.init();
    applyStep(pipeline, QStringLiteral("cam+ /dev/video0"));
    QVERIFY(waitPlaying(pipeline.pipeline()));
    // Set up after the camera is running, so the zero expected at the end covers only the posted
    // errors.
    QSignalSpy reports(&pipeline, &ValdPipelineBase::updateGstStatus);
    gCriticals.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectCriticals);

    GstElement *camera = pipeline.element("camera");
    QVERIFY(camera);
    // The second error carries no debug text, which must be logged as "none".
    for (const char *debug : { "unplugged by the test", static_cast<const char *>(nullptr) }) {
        GError *error = g_error_new_literal(GST_RESOURCE_ERROR, GST_RESOURCE_ERROR_READ, "device gone");
        // The message takes its own copy of the error, so ours is freed afterwards. Posting hands
        // the message itself over to the bus.
        gst_element_post_message(camera, gst_message_new_error(GST_OBJECT(camera), error, debug));
        g_error_free(error);
    }
    // Two errors with two lines each make four. The result is kept and checked only after the old
    // handler is back, because a failing QVERIFY returns at once and would leave the collector
    // installed.
    const bool logged = QTest::qWaitFor([] { return gCriticals.size() >= 4; }, 10000);
    qInstallMessageHandler(previous);
    QVERIFY(logged);
    // Only the first four lines are compared, so later critical messages do not disturb the
    // result.
    QCOMPARE(gCriticals.mid(0, 4), QStringList({ "Error received from element camera: device gone\n",
                                                 "Debugging information: unplugged by the test\n",
                                                 "Error received from element camera: device gone\n",
                                                 "Debugging information: none\n" }));
    QCOMPARE(pipeline.videoSource(), VIDEO_SRC_QUELL);
    QCOMPARE(pipeline.fsm()->state(), GST_STATE_IDLE);
    QCOMPARE(reports.count(), 0);
}

// Runs on a QCoreApplication: no display is needed, but there is an event loop for timers, sockets
// and queued calls.
QTEST_GUILESS_MAIN(TestValdPipeline)
#include "tst_valdpipeline.moc"
