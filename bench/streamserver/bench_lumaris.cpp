// Streaming-server benchmark: CPU per served frame of lumaris with one and two
// clients, against a minimal gst-rtsp-server serving the same launch line, and
// the latency that lumaris adds between its RTP input and an RTSP client.
// Both are measured in pairs (the two servers back to back, or watching the
// same change at once), so that a busy machine weighs on both alike.
// Goals: CPU per frame within 1.1x of the minimal server's with one and with
// two clients (one shared media), at least 0.95x its frames per second, and
// at most half a frame (30 fps) of added latency. What zoom, turn and overlays
// cost (the lumaris+ row) is shown beside: the minimal server does none of it.
//
//   xvfb-run -a build/bench/streamserver/bench_lumaris
#include <gst/app/gstappsink.h>
#include <gst/rtsp-server/rtsp-server.h>

#include "../BenchGoal.h"
#include "RTSPServer.h"
#include "RtspViewer.h"
#include "ServerConfig.h"
#include "TestBroker.h"
#include "TestBus.h"
#include "ValdGst.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QHostAddress>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

constexpr int WARM_UP_MS = 2000;
constexpr int MEASURE_MS = 5000;
// The machine is shared: each round measures both servers back to back (the
// first of them alternating), and the ratio of the pair is what counts.
constexpr int CPU_ROUNDS = 5;
constexpr int LATENCY_ROUNDS = 15;
constexpr double FRAME_MS = 1000.0 / 30;

double median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const size_t half = values.size() / 2;
    return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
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

struct tServer {
    const char *name;
    qint64 pid;
    QString url;
};

void printRow(const char *name, int clients, const std::vector<double> &cpu, const std::vector<double> &fps)
{
    std::printf("%-10s %8d %16.2f %12.1f\n", name, clients, median(cpu), median(fps));
}

// Each server's median CPU per frame and frames per second with `clients`
// viewers, and the median of the rounds' ratios of lumaris to the minimal
// server; judged against the goals unless only shown.
bool comparePaired(const tServer &lumaris, const tServer &minimal, int clients, bool judged = true)
{
    const tServer *servers[2] = { &lumaris, &minimal };
    std::vector<double> cpu[2], fps[2], ratios;
    for (int round = 0; round < CPU_ROUNDS; ++round) {
        tServed served[2];
        for (int turn = 0; turn < 2; ++turn) {
            const int which = (round + turn) % 2;
            served[which] = cpuPerFrame(servers[which]->pid, servers[which]->url, clients);
        }
        for (int which = 0; which < 2; ++which) {
            if (served[which].cpuMsPerFrame > 0)
                cpu[which].push_back(served[which].cpuMsPerFrame);
            fps[which].push_back(served[which].framesPerSecond);
        }
        if (served[0].cpuMsPerFrame > 0 && served[1].cpuMsPerFrame > 0)
            ratios.push_back(served[0].cpuMsPerFrame / served[1].cpuMsPerFrame);
    }
    printRow(lumaris.name, clients, cpu[0], fps[0]);
    printRow(minimal.name, clients, cpu[1], fps[1]);
    std::printf("%-10s %8d %16.2f   (median of %zu paired rounds, from %.2f to %.2f)\n", "ratio", clients,
                median(ratios), ratios.size(), ratios.empty() ? 0 : *std::min_element(ratios.begin(), ratios.end()),
                ratios.empty() ? 0 : *std::max_element(ratios.begin(), ratios.end()));
    std::fflush(stdout);
    if (!judged)
        return true;
    const double ratio = median(ratios);
    const double fpsRatio = median(fps[1]) > 0 ? median(fps[0]) / median(fps[1]) : 0;
    const std::string what = benchText("%s CPU per frame, %d client(s)", lumaris.name, clients);
    bool met = printGoal(what.c_str(), benchText("%.2fx the minimal server's", ratio), "<= 1.1x",
                         !ratios.empty() && ratio <= 1.1);
    const std::string rate = benchText("%s frames per second, %d client(s)", lumaris.name, clients);
    met = printGoal(rate.c_str(), benchText("%.1f, %.2fx the minimal server's", median(fps[0]), fpsRatio), ">= 0.95x",
                    fpsRatio >= 0.95)
            && met;
    return met;
}

bool callLumaris(const char *method, const QVariant &argument)
{
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("com.valdrix.Lumaris"), QStringLiteral("/"),
                                                      QStringLiteral("com.valdrix.Lumaris"), QLatin1String(method));
    call << argument;
    return QDBusConnection::systemBus().call(call).type() == QDBusMessage::ReplyMessage;
}

// What lumaris's own settings cost over the plain line: a zoomed and turned
// picture is drawn again in GL, the time stamp and angle text are blended in.
void compareSettings(const tServer &lumaris, const tServer &minimal)
{
    const bool set = callLumaris("requestUpdateZoom", 2.0) && callLumaris("requestUpdateUiuAngle", 90)
        && callLumaris("requestUpdateTextOverlay", QStringLiteral("90"))
        && callLumaris("requestUpdateTimeStampEnabled", true);
    if (!set) {
        std::printf("lumaris refused a setting: no row with zoom, angle and time stamp\n");
        return;
    }
    std::printf("lumaris zoomed 2x, turned 90 degrees, angle text and time stamp on:\n");
    tServer zoomed = lumaris;
    zoomed.name = "lumaris+";
    comparePaired(zoomed, minimal, 1, false);
    callLumaris("requestUpdateZoom", 1.0);
    callLumaris("requestUpdateUiuAngle", 0);
    callLumaris("requestUpdateTimeStampEnabled", false);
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

// Turns the picture light or dark and gives, for each watcher, the time until
// it saw the change (-1 when it did not within 10 s: a machine run flat out
// fills the line's leaky queues, a second each).
std::vector<double> latencyRound(GstElement *source, const std::vector<LumaWatcher *> &watchers)
{
    const bool toLight = !watchers.front()->light.load();
    const gint64 start = g_get_monotonic_time();
    gst_util_set_object_arg(G_OBJECT(source), "pattern", toLight ? "white" : "black");
    const auto allSaw = [&] {
        return std::all_of(watchers.begin(), watchers.end(), [&](LumaWatcher *w) { return w->light.load() == toLight; });
    };
    for (int i = 0; i < 5000 && !allSaw(); ++i)
        QThread::msleep(2);
    std::vector<double> latencies;
    for (LumaWatcher *watcher : watchers) {
        const gint64 changedAt = watcher->changedAt.load();
        const bool saw = watcher->light.load() == toLight && changedAt >= start;
        latencies.push_back(saw ? (changedAt - start) / 1000.0 : -1);
    }
    return latencies;
}

// The three clients watch the same change at once: straight from the RTP
// port, through lumaris and through the minimal server.
bool compareLatency(GstElement *source, LumaWatcher &direct, LumaWatcher &lumaris, LumaWatcher &minimal)
{
    QThread::msleep(WARM_UP_MS);
    std::vector<double> straight, throughLumaris, throughMinimal, added;
    for (int round = 0; round < LATENCY_ROUNDS; ++round) {
        const std::vector<double> l = latencyRound(source, { &direct, &lumaris, &minimal });
        if (l[0] >= 0)
            straight.push_back(l[0]);
        if (l[1] >= 0)
            throughLumaris.push_back(l[1]);
        if (l[2] >= 0)
            throughMinimal.push_back(l[2]);
        if (l[1] >= 0 && l[2] >= 0)
            added.push_back(l[1] - l[2]);
        QThread::msleep(300);
    }
    const double addedMs = median(added);
    std::printf("latency, medians of %d rounds: straight from the RTP port %.1f ms, through the minimal server %.1f ms, "
                "through lumaris %.1f ms\n",
                LATENCY_ROUNDS, median(straight), median(throughMinimal), median(throughLumaris));
    std::printf("lumaris over the minimal server, paired in %zu rounds: %.1f ms (%.2f frames at 30 fps)\n",
                added.size(), addedMs, addedMs / FRAME_MS);
    std::fflush(stdout);
    return printGoal("lumaris added latency", benchText("%+.1f ms over the minimal server", addedMs),
                     "<= half a frame at 30 fps", !added.empty() && addedMs <= FRAME_MS / 2);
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
    const int lumarisRtp = TestBroker::freeUdpPort(), minimalRtp = TestBroker::freeUdpPort(),
              directRtp = TestBroker::freeUdpPort();
    const int lumarisPort = TestBroker::freePort();
    const int minimalPort = TestBroker::freePort();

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
    const tServer lumarisServer { "lumaris", lumaris.processId(), lumarisUrl };
    const tServer minimalServer { "minimal", minimal.processId(), minimalUrl };
    std::printf("1280x720 at 30 fps, GL %s\n", ValdGst::glAvailable() ? "on" : "off");
    std::printf("%-10s %8s %16s %12s\n", "server", "clients", "CPU ms / frame", "frames / s");
    bool met = true;
    for (int clients = 1; clients <= 2; ++clients)
        met = comparePaired(lumarisServer, minimalServer, clients) && met;

    // As an RTSP client sees it: the launch line's own work (decode, GL,
    // overlays, encode) is in both servers.
    const QByteArray rtspSource = "rtspsrc latency=0 protocols=tcp location=";
    {
        LumaWatcher direct("udpsrc port=" + QByteArray::number(directRtp) + " address=127.0.0.1 caps=\"application/x-rtp,"
                           "media=video,clock-rate=90000,encoding-name=JPEG,payload=26\"");
        LumaWatcher throughLumaris(rtspSource + lumarisUrl.toLatin1());
        LumaWatcher throughMinimal(rtspSource + minimalUrl.toLatin1());
        met = compareLatency(source, direct, throughLumaris, throughMinimal) && met;
    }
    compareSettings(lumarisServer, minimalServer);

    lumaris.terminate();
    minimal.kill();
    lumaris.waitForFinished(5000);
    minimal.waitForFinished(5000);
    gst_element_set_state(sender, GST_STATE_NULL);
    gst_object_unref(source);
    gst_object_unref(sender);
    return met ? 0 : 1;
}
