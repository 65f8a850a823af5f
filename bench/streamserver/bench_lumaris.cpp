// Streaming-server benchmark: CPU per served frame of lumaris with one and two
// clients, against a minimal gst-rtsp-server serving the same launch line, and
// the latency that lumaris adds between its RTP input and an RTSP client.
//
//   xvfb-run -a build/bench/streamserver/bench_lumaris
#include <gst/app/gstappsink.h>
#include <gst/rtsp-server/rtsp-server.h>

#include "RTSPServer.h"
#include "RtspViewer.h"
#include "ServerConfig.h"
#include "TestBroker.h"
#include "TestBus.h"
#include "ValdGst.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QThread>
#include <QUdpSocket>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

constexpr int WARM_UP_MS = 2000;
constexpr int MEASURE_MS = 6000;
constexpr int LATENCY_ROUNDS = 10;

int freeUdpPort()
{
    QUdpSocket probe;
    return probe.bind(QHostAddress(QHostAddress::LocalHost), 0) ? probe.localPort() : 0;
}

// The minimal server: the same launch line at /vald, nothing else.
int serveMinimal(int port)
{
    GMainLoop *loop = g_main_loop_new(nullptr, FALSE);
    GstRTSPServer *server = gst_rtsp_server_new();
    gst_rtsp_server_set_address(server, "127.0.0.1");
    gst_rtsp_server_set_service(server, QByteArray::number(port));
    GstRTSPMountPoints *mounts = gst_rtsp_server_get_mount_points(server);
    GstRTSPMediaFactory *factory = gst_rtsp_media_factory_new();
    RTSPServer unused;
    ServerConfig config(unused);
    gst_rtsp_media_factory_set_launch(factory, config.launchLine().toUtf8().constData());
    gst_rtsp_media_factory_set_shared(factory, TRUE);
    gst_rtsp_mount_points_add_factory(mounts, "/vald", factory);
    g_object_unref(mounts);
    gst_rtsp_server_attach(server, nullptr);
    g_main_loop_run(loop);
    return 0;
}

double cpuMs(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    const double ticks = fields.value(11).toDouble() + fields.value(12).toDouble();   // utime, stime
    return ticks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

bool waitForPort(int port)
{
    for (int i = 0; i < 200; ++i) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(port));
        if (socket.waitForConnected(100))
            return true;
        QThread::msleep(100);
    }
    return false;
}

struct tServed {
    double cpuMsPerFrame = -1;
    double framesPerSecond = 0;
};

tServed cpuPerFrame(qint64 pid, const QString &url, int clients)
{
    std::vector<std::unique_ptr<RtspViewer>> viewers;
    for (int i = 0; i < clients; ++i) {
        viewers.push_back(std::make_unique<RtspViewer>());
        viewers.back()->start(url);
    }
    QThread::msleep(WARM_UP_MS);
    const double cpu0 = cpuMs(pid);
    const int frames0 = viewers.front()->frames();
    QThread::msleep(MEASURE_MS);
    const double cpu1 = cpuMs(pid);
    const int frames1 = viewers.front()->frames();
    viewers.clear();
    QThread::msleep(1000);
    tServed served;
    served.framesPerSecond = (frames1 - frames0) * 1000.0 / MEASURE_MS;
    if (frames1 > frames0)
        served.cpuMsPerFrame = (cpu1 - cpu0) / (frames1 - frames0);
    return served;
}

void printServed(const char *name, int clients, const tServed &served)
{
    std::printf("%-10s %8d %16.2f %12.1f\n", name, clients, served.cpuMsPerFrame, served.framesPerSecond);
    std::fflush(stdout);
}

// A client that reports when the centre of its picture turns light or dark.
class LumaWatcher
{
public:
    explicit LumaWatcher(const QByteArray &source)
    {
        const QByteArray line = source + " ! rtpjpegdepay ! jpegdec ! videoconvert ! video/x-raw,format=GRAY8"
                                         " ! appsink name=sink emit-signals=true sync=false max-buffers=2 drop=true";
        mPipeline = gst_parse_launch(line.constData(), nullptr);
        GstElement *sink = gst_bin_get_by_name(GST_BIN(mPipeline), "sink");
        g_signal_connect(sink, "new-sample", G_CALLBACK(onSample), this);
        gst_object_unref(sink);
        gst_element_set_state(mPipeline, GST_STATE_PLAYING);
    }
    ~LumaWatcher()
    {
        gst_element_set_state(mPipeline, GST_STATE_NULL);
        gst_object_unref(mPipeline);
    }
    // Monotonic time in microseconds when the picture last changed to light or dark.
    std::atomic<gint64> changedAt { 0 };
    std::atomic<bool> light { false };

private:
    static GstFlowReturn onSample(GstElement *sink, gpointer data)
    {
        auto *self = static_cast<LumaWatcher *>(data);
        GstSample *sample = gst_app_sink_pull_sample(GST_APP_SINK(sink));
        GstMapInfo map;
        GstBuffer *buffer = gst_sample_get_buffer(sample);
        if (gst_buffer_map(buffer, &map, GST_MAP_READ)) {
            const bool isLight = map.data[map.size / 2] > 128;
            if (isLight != self->light.load()) {
                self->light = isLight;
                self->changedAt = g_get_monotonic_time();
            }
            gst_buffer_unmap(buffer, &map);
        }
        gst_sample_unref(sample);
        return GST_FLOW_OK;
    }
    GstElement *mPipeline = nullptr;
};

double medianLatencyMs(GstElement *source, LumaWatcher &watcher)
{
    std::vector<double> samples;
    for (int round = 0; round < LATENCY_ROUNDS; ++round) {
        const bool toLight = !watcher.light.load();
        const gint64 start = g_get_monotonic_time();
        gst_util_set_object_arg(G_OBJECT(source), "pattern", toLight ? "white" : "black");
        for (int i = 0; i < 500 && watcher.light.load() != toLight; ++i)
            QThread::msleep(2);
        if (watcher.light.load() == toLight)
            samples.push_back((watcher.changedAt.load() - start) / 1000.0);
        QThread::msleep(300);
    }
    if (samples.empty())
        return -1;
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

}

int main(int argc, char **argv)
{
    gst_init(&argc, &argv);
    ValdGst::registerElements();
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--serve") == 0)
        return serveMinimal(atoi(argv[2]));

    TestBus bus;
    if (!bus.start()) {
        std::fprintf(stderr, "no private bus\n");
        return 1;
    }
    const int lumarisRtp = freeUdpPort(), minimalRtp = freeUdpPort(), directRtp = freeUdpPort();
    const int lumarisPort = TestBroker::freePort();
    int minimalPort = TestBroker::freePort();
    while (minimalPort == lumarisPort)
        minimalPort = TestBroker::freePort();

    // One picture, sent alike to both servers and straight to the latency baseline.
    const QByteArray senderLine = "videotestsrc name=src is-live=true pattern=black ! video/x-raw,format=I420,"
        "width=1280,height=720,framerate=30/1 ! jpegenc ! rtpjpegpay pt=26 ! tee name=t "
        "t. ! queue ! udpsink host=127.0.0.1 port=" + QByteArray::number(lumarisRtp)
        + " t. ! queue ! udpsink host=127.0.0.1 port=" + QByteArray::number(minimalRtp)
        + " t. ! queue ! udpsink host=127.0.0.1 port=" + QByteArray::number(directRtp);
    GstElement *sender = gst_parse_launch(senderLine.constData(), nullptr);
    GstElement *source = gst_bin_get_by_name(GST_BIN(sender), "src");
    gst_element_set_state(sender, GST_STATE_PLAYING);

    QProcess lumaris, minimal;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VALD_RTSP_PORT"), QString::number(lumarisPort));
    env.insert(QStringLiteral("VALD_RTSP_ADDRESS"), QStringLiteral("127.0.0.1"));
    env.insert(QStringLiteral("VALD_LUMARIS_RTP_PORT"), QString::number(lumarisRtp));
    lumaris.setProcessEnvironment(env);
    lumaris.setStandardOutputFile(QProcess::nullDevice());
    lumaris.setStandardErrorFile(QProcess::nullDevice());
    lumaris.start(QStringLiteral(LUMARIS_BIN), QStringList());
    env.insert(QStringLiteral("VALD_LUMARIS_RTP_PORT"), QString::number(minimalRtp));
    minimal.setProcessEnvironment(env);
    minimal.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--serve"), QString::number(minimalPort) });
    if (!waitForPort(lumarisPort) || !waitForPort(minimalPort)) {
        std::fprintf(stderr, "a server did not come up\n");
        return 1;
    }

    const QString lumarisUrl = QStringLiteral("rtsp://127.0.0.1:%1/vald").arg(lumarisPort);
    const QString minimalUrl = QStringLiteral("rtsp://127.0.0.1:%1/vald").arg(minimalPort);
    std::printf("1280x720 at 30 fps, GL %s\n", ValdGst::glAvailable() ? "on" : "off");
    std::printf("%-10s %8s %16s %12s\n", "server", "clients", "CPU ms / frame", "frames / s");
    for (int clients = 1; clients <= 2; ++clients) {
        printServed("lumaris", clients, cpuPerFrame(lumaris.processId(), lumarisUrl, clients));
        printServed("minimal", clients, cpuPerFrame(minimal.processId(), minimalUrl, clients));
    }

    double direct = 0;
    {
        LumaWatcher baseline("udpsrc port=" + QByteArray::number(directRtp) + " address=127.0.0.1 caps=\"application/x-rtp,"
                             "media=video,clock-rate=90000,encoding-name=JPEG,payload=26\"");
        QThread::msleep(WARM_UP_MS);
        direct = medianLatencyMs(source, baseline);
    }
    // Through each server, as an RTSP client sees it: the launch line's own
    // work (decode, GL, overlays, encode) is in both.
    const auto servedLatency = [&](const QString &url) {
        LumaWatcher client("rtspsrc latency=0 protocols=tcp location=" + url.toLatin1());
        QThread::msleep(WARM_UP_MS);
        return medianLatencyMs(source, client);
    };
    const double throughLumaris = servedLatency(lumarisUrl);
    const double throughMinimal = servedLatency(minimalUrl);
    std::printf("latency, median of %d: straight from the RTP port %.1f ms; through lumaris %.1f ms (added %.1f ms), "
                "through the minimal server %.1f ms (added %.1f ms); lumaris over the minimal server %.1f ms\n",
                LATENCY_ROUNDS, direct, throughLumaris, throughLumaris - direct, throughMinimal,
                throughMinimal - direct, throughLumaris - throughMinimal);

    lumaris.terminate();
    minimal.kill();
    lumaris.waitForFinished(5000);
    minimal.waitForFinished(5000);
    gst_element_set_state(sender, GST_STATE_NULL);
    gst_object_unref(source);
    gst_object_unref(sender);
    return 0;
}
