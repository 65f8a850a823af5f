// Streaming-server benchmark: lumaris beside the server a user would write
// (minimal_rtsp_server: gst-rtsp-server around the same launch line), on the
// same picture, each figure measured in pairs (the two servers back to back,
// or watching the same change at once) so that a busy machine weighs on both
// alike. Goals, at zoom 1 and angle 0 against the minimal server running the
// line without the turn-and-zoom stage: CPU per frame at most 1.2x with one
// and with two clients, at least 0.95x its frames per second, and under one
// frame (30 fps) of added latency. Turned and zoomed, against the minimal
// server running the same line with the stage turned and zoomed alike: CPU
// per frame at most 1.2x (frame rates shown: on two processors neither
// server keeps up, and their rates follow the machine's load). A figure from too few paired rounds is not
// measured, and a miss. VALD_BENCH_TIGHTEN=N makes every goal N times
// stricter (a run that must fail). Exits 1 on a missed goal.
//
//   taskset -c 0,1 xvfb-run -a build/bench/streamserver/bench_lumaris
#include <gst/app/gstappsink.h>
#include <gst/gst.h>

#include "../BenchGoal.h"
#include "../ProcessCpu.h"
#include "RTSPServer.h"
#include "RtspViewer.h"
#include "ServerConfig.h"
#include "SysEnv.h"
#include "TestBroker.h"
#include "TestBus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QTcpSocket>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

constexpr int WARM_UP_MS = 2000;
constexpr int MEASURE_MS = 5000;
// The machine is shared: each round measures both servers back to back (the
// first of them alternating), and the median of the rounds' ratios is judged.
constexpr int CPU_ROUNDS = 5;
constexpr int LATENCY_ROUNDS = 15;
// A figure paired in fewer rounds than this share is not measured.
constexpr double MIN_PAIRED_SHARE = 0.8;
constexpr double FRAME_MS = 1000.0 / 30;
// CPU per frame against the minimal server, turned or not.
constexpr double CPU_GOAL = 1.2;
constexpr double FPS_GOAL = 0.95;
constexpr double TURNED_ZOOM = 2.0;
constexpr int TURNED_ANGLE = 90;

// How many times stricter than the goals the run judges (1: the goals).
double tightening()
{
    static const double factor = std::max(1.0, SysEnv::setting("BENCH_TIGHTEN", QStringLiteral("1")).toDouble());
    return factor;
}

double atMost(double limit)
{
    return limit / tightening();
}

double atLeast(double limit)
{
    return limit * tightening();
}

bool enoughPairs(size_t paired, int rounds)
{
    return paired >= size_t(std::ceil(rounds * MIN_PAIRED_SHARE));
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
    const double cpu0 = processCpuMs(pid);
    const int frames0 = viewers.front()->frames();
    QThread::msleep(MEASURE_MS);
    const double cpu1 = processCpuMs(pid);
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
    std::printf("%-16s %8d %16.2f %12.1f\n", name, clients, benchMedian(cpu), benchMedian(fps));
}

// Each server's median CPU per frame and frames per second with `clients`
// viewers; judged: the median of the rounds' ratios of lumaris to the
// minimal server, and, where both can keep up, the ratio of the median frame
// rates (run flat out, their rates follow what else the processors run).
bool comparePaired(const tServer &lumaris, const tServer &minimal, int clients, double cpuGoal, bool judgeRate)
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
    std::fflush(stdout);

    const double ratio = benchMedian(ratios);
    const bool measured = enoughPairs(ratios.size(), CPU_ROUNDS);
    const double limit = atMost(cpuGoal);
    const std::string what = benchText("%s CPU per frame over %s, %d client(s)", lumaris.name, minimal.name, clients);
    const std::string figure = measured
        ? benchText("%.2fx, median of %zu paired rounds' ratios (from %.2f to %.2f)", ratio, ratios.size(),
                    *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()))
        : benchText("not measured: %zu of %d rounds paired", ratios.size(), CPU_ROUNDS);
    bool met = printGoal(what.c_str(), figure, benchText("<= %.2fx", limit).c_str(), measured && ratio <= limit);

    const double fpsRatio = benchMedian(fps[1]) > 0 ? benchMedian(fps[0]) / benchMedian(fps[1]) : 0;
    const double fpsLimit = atLeast(FPS_GOAL);
    const std::string rate = benchText("%s frames per second, %d client(s)", lumaris.name, clients);
    const std::string rates =
        benchText("%.1f against %.1f, ratio of the medians %.2fx", benchMedian(fps[0]), benchMedian(fps[1]), fpsRatio);
    if (!judgeRate) {
        std::printf("%s: %s (shown, not judged: both run flat out)\n", rate.c_str(), rates.c_str());
        return met;
    }
    return printGoal(rate.c_str(), rates, benchText(">= %.2fx", fpsLimit).c_str(), fpsRatio >= fpsLimit) && met;
}

bool callLumaris(const char *method, const QVariant &argument)
{
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("com.valdrix.Lumaris"), QStringLiteral("/"),
                                                      QStringLiteral("com.valdrix.Lumaris"), QLatin1String(method));
    call << argument;
    return QDBusConnection::systemBus().call(call).type() == QDBusMessage::ReplyMessage;
}

// lumaris turned and zoomed as the minimal server's line with the stage is.
bool compareTurned(const tServer &lumaris, const tServer &minimal)
{
    if (!callLumaris("requestUpdateZoom", TURNED_ZOOM) || !callLumaris("requestUpdateUiuAngle", TURNED_ANGLE)) {
        return printGoal("lumaris CPU per frame turned and zoomed", "not measured: lumaris refused the setting",
                         "measured", false);
    }
    std::printf("zoom %.0f, turned %d degrees:\n", TURNED_ZOOM, TURNED_ANGLE);
    tServer turned = lumaris;
    turned.name = "lumaris turned";
    const bool met = comparePaired(turned, minimal, 1, CPU_GOAL, false);
    callLumaris("requestUpdateZoom", 1.0);
    callLumaris("requestUpdateUiuAngle", 0);
    return met;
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
// port, through lumaris and through the minimal server. Judged: the median
// of the rounds' differences between lumaris and the minimal server.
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
    std::printf("latency, medians of the rounds seen (%zu, %zu, %zu of %d): straight from the RTP port %.1f ms, "
                "through the minimal server %.1f ms, through lumaris %.1f ms\n",
                straight.size(), throughMinimal.size(), throughLumaris.size(), LATENCY_ROUNDS, benchMedian(straight),
                benchMedian(throughMinimal), benchMedian(throughLumaris));
    std::fflush(stdout);
    const double addedMs = benchMedian(added);
    const bool measured = enoughPairs(added.size(), LATENCY_ROUNDS);
    // One frame at 30 fps.
    const double limit = atMost(FRAME_MS);
    const std::string figure = measured
        ? benchText("%+.1f ms (%.2f frames), median of %zu paired rounds' differences", addedMs, addedMs / FRAME_MS,
                    added.size())
        : benchText("not measured: %zu of %d rounds paired", added.size(), LATENCY_ROUNDS);
    return printGoal("lumaris added latency over the minimal server without the stage", figure,
                     benchText("< %.1f ms", limit).c_str(), measured && addedMs < limit);
}

QString lumarisLine(int rtpPort)
{
    qputenv("VALD_LUMARIS_RTP_PORT", QByteArray::number(rtpPort));
    RTSPServer unused;
    return ServerConfig(unused).launchLine();
}

// The stage named in lumaris's line, as it is written there.
const QString STAGE = QStringLiteral(" ! glupisup name=uiu");

}

int main(int argc, char **argv)
{
    gst_init(&argc, &argv);
    QCoreApplication app(argc, argv);

    TestBus bus;
    if (!bus.start()) {
        std::fprintf(stderr, "no private bus\n");
        return 1;
    }
    const int lumarisRtp = TestBroker::freeUdpPort(), plainRtp = TestBroker::freeUdpPort(),
              turnedRtp = TestBroker::freeUdpPort(), directRtp = TestBroker::freeUdpPort();
    const int lumarisPort = TestBroker::freePort(), plainPort = TestBroker::freePort(),
              turnedPort = TestBroker::freePort();

    // The minimal servers' lines: lumaris's own, with the stage left out, and
    // with the stage turned and zoomed as lumaris will be.
    QString plainLine = lumarisLine(plainRtp);
    QString turnedLine = lumarisLine(turnedRtp);
    if (!plainLine.contains(STAGE)) {
        std::fprintf(stderr, "lumaris's line has no turn-and-zoom stage (no GL here?): %s\n", qPrintable(plainLine));
        return 1;
    }
    plainLine.remove(STAGE);
    turnedLine.replace(STAGE, STAGE + QStringLiteral(" zoom=%1 zrot=%2").arg(TURNED_ZOOM + 0.00001).arg(TURNED_ANGLE));

    // One picture, sent alike to every server and straight to the latency baseline.
    QByteArray senderLine = "videotestsrc name=src is-live=true pattern=black ! video/x-raw,format=I420,"
        "width=1280,height=720,framerate=30/1 ! jpegenc ! rtpjpegpay pt=26 ! tee name=t";
    for (int port : { lumarisRtp, plainRtp, turnedRtp, directRtp })
        senderLine += " t. ! queue ! udpsink host=127.0.0.1 port=" + QByteArray::number(port);
    GstElement *sender = gst_parse_launch(senderLine.constData(), nullptr);
    GstElement *source = gst_bin_get_by_name(GST_BIN(sender), "src");
    gst_element_set_state(sender, GST_STATE_PLAYING);

    QProcess lumaris, plain, turned;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VALD_RTSP_PORT"), QString::number(lumarisPort));
    env.insert(QStringLiteral("VALD_RTSP_ADDRESS"), QStringLiteral("127.0.0.1"));
    env.insert(QStringLiteral("VALD_LUMARIS_RTP_PORT"), QString::number(lumarisRtp));
    lumaris.setProcessEnvironment(env);
    for (QProcess *server : { &lumaris, &plain, &turned }) {
        server->setStandardOutputFile(QProcess::nullDevice());
        server->setStandardErrorFile(QProcess::nullDevice());
    }
    lumaris.start(QStringLiteral(LUMARIS_BIN), QStringList());
    plain.start(QStringLiteral(MINIMAL_BIN), { QString::number(plainPort), plainLine });
    turned.start(QStringLiteral(MINIMAL_BIN), { QString::number(turnedPort), turnedLine });
    if (!waitForPort(lumarisPort) || !waitForPort(plainPort) || !waitForPort(turnedPort)) {
        std::fprintf(stderr, "a server did not come up\n");
        return 1;
    }

    const auto url = [](int port) { return QStringLiteral("rtsp://127.0.0.1:%1/vald").arg(port); };
    const tServer lumarisServer { "lumaris", lumaris.processId(), url(lumarisPort) };
    const tServer plainServer { "minimal", plain.processId(), url(plainPort) };
    const tServer turnedServer { "minimal turned", turned.processId(), url(turnedPort) };
    std::printf("1280x720 at 30 fps, JPEG quality 80 in every server\n");
    std::printf("minimal:        %s\n", qPrintable(plainLine));
    std::printf("minimal turned: %s\n", qPrintable(turnedLine));
    if (tightening() > 1)
        std::printf("every goal %.1f times stricter (VALD_BENCH_TIGHTEN)\n", tightening());
    std::printf("%-16s %8s %16s %12s\n", "server", "clients", "CPU ms / frame", "frames / s");
    bool met = true;
    for (int clients = 1; clients <= 2; ++clients)
        met = comparePaired(lumarisServer, plainServer, clients, CPU_GOAL, true) && met;

    // As an RTSP client sees it.
    const QByteArray rtspSource = "rtspsrc latency=0 protocols=tcp location=";
    {
        LumaWatcher direct("udpsrc port=" + QByteArray::number(directRtp) + " address=127.0.0.1 caps=\"application/x-rtp,"
                           "media=video,clock-rate=90000,encoding-name=JPEG,payload=26\"");
        LumaWatcher throughLumaris(rtspSource + lumarisServer.url.toLatin1());
        LumaWatcher throughMinimal(rtspSource + plainServer.url.toLatin1());
        met = compareLatency(source, direct, throughLumaris, throughMinimal) && met;
    }
    met = compareTurned(lumarisServer, turnedServer) && met;

    lumaris.terminate();
    lumaris.waitForFinished(5000);
    for (QProcess *server : { &plain, &turned }) {
        server->kill();
        server->waitForFinished(5000);
    }
    gst_element_set_state(sender, GST_STATE_NULL);
    gst_object_unref(source);
    gst_object_unref(sender);
    std::printf("%s\n", met ? "all goals met" : "a goal was missed");
    return met ? 0 : 1;
}
