// The live picture in a QML window of the user interface's size, for the
// live-picture benchmark. By default pomelux's receiver and video item
// (VideoHandler, VideoSurface, VideoItem); with --bare the same launch line
// built by gst_parse_launch, ending in the same scene-graph sink, drawn by a
// minimal item: the work any receiver of this stream must do.
//
// Both are measured over the same stretch. dravik's display branch sends each
// frame to the recorder port as well, the same RTP packets; a thread here
// stamps the last packet of every frame (RTP marker) as it arrives there, by
// its RTP timestamp. Probes on the depayloader of the window's chain tell the
// RTP timestamp of each frame it passes on (by the frame's presentation
// time), and when the window synchronises its scene the sink's last sample is
// the frame it draws. A frame's latency is the time from its own stamp to the
// first swap that showed it: a window that falls behind shows old frames, and
// their latency counts in full. CPU time is the whole process's over the
// frames that arrived while counting, so frames the window never showed
// still count as sent.
// Prints "shown mean_ms p95_ms cpu_ms_per_frame arrived" after FRAMES shown
// frames.
#include <gst/gst.h>

#include "SysEnv.h"
#include "VideoHandler.h"
#include "VideoItem.h"
#include "VideoSurface.h"

#include <QGuiApplication>
#include <QMutex>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

QMutex gLock;
std::atomic<int> gArrived { 0 };
std::atomic<bool> gRunning { true };

// The last few hundred entries of KEY -> VALUE, newest last (a second at
// most: a frame drawn later than that has no stamp left and is not counted).
template <typename K, typename V> class Recent
{
public:
    void add(K key, V value)
    {
        mEntries.emplace_back(key, value);
        if (mEntries.size() > 512)
            mEntries.pop_front();
    }
    bool find(K key, V *value) const
    {
        for (auto e = mEntries.rbegin(); e != mEntries.rend(); ++e) {
            if (e->first == key) {
                *value = e->second;
                return true;
            }
        }
        return false;
    }

private:
    std::deque<std::pair<K, V>> mEntries;
};

// Under gLock: when each frame's last packet reached the recorder port, by
// RTP timestamp, and the RTP timestamp of each frame out of the window's
// depayloader, by presentation time.
Recent<quint32, Clock::time_point> gMarkers;
Recent<GstClockTime, quint32> gFrames;
// The depayloader's streaming thread only: the packet it is taking in.
quint32 gPacketStamp = 0;

quint32 rtpTimestamp(const unsigned char *packet)
{
    return quint32(packet[4]) << 24 | quint32(packet[5]) << 16 | quint32(packet[6]) << 8 | packet[7];
}

void stampMarkers(int port)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in addr {};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
        std::perror("bind recorder port");
        std::exit(1);
    }
    timeval timeout { 0, 200000 };
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    unsigned char packet[65536];
    while (gRunning) {
        const ssize_t n = ::recv(fd, packet, sizeof packet, 0);
        if (n >= 12 && (packet[1] & 0x80)) {
            const Clock::time_point now = Clock::now();
            QMutexLocker lock(&gLock);
            gMarkers.add(rtpTimestamp(packet), now);
            ++gArrived;
        }
    }
    ::close(fd);
}

// The depayloader pushes a frame out while it takes in the frame's last
// packet, on the same thread: the packet's RTP timestamp is the frame's.
GstPadProbeReturn packetIn(GstPad *, GstPadProbeInfo *info, gpointer)
{
    GstMapInfo map;
    GstBuffer *buffer = GST_PAD_PROBE_INFO_BUFFER(info);
    if (buffer && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
        if (map.size >= 12)
            gPacketStamp = rtpTimestamp(map.data);
        gst_buffer_unmap(buffer, &map);
    }
    return GST_PAD_PROBE_OK;
}

GstPadProbeReturn frameOut(GstPad *, GstPadProbeInfo *info, gpointer)
{
    GstBuffer *buffer = GST_PAD_PROBE_INFO_BUFFER(info);
    if (buffer && GST_BUFFER_PTS_IS_VALID(buffer)) {
        QMutexLocker lock(&gLock);
        gFrames.add(GST_BUFFER_PTS(buffer), gPacketStamp);
    }
    return GST_PAD_PROBE_OK;
}

void watchDepayloader(GstElement *pipeline, const char *name)
{
    GstElement *depay = gst_bin_get_by_name(GST_BIN(pipeline), name);
    if (!depay) {
        std::fprintf(stderr, "no depayloader %s in the chain\n", name);
        std::exit(1);
    }
    GstPad *in = gst_element_get_static_pad(depay, "sink");
    GstPad *out = gst_element_get_static_pad(depay, "src");
    gst_pad_add_probe(in, GST_PAD_PROBE_TYPE_BUFFER, packetIn, nullptr, nullptr);
    gst_pad_add_probe(out, GST_PAD_PROBE_TYPE_BUFFER, frameOut, nullptr, nullptr);
    gst_object_unref(in);
    gst_object_unref(out);
    gst_object_unref(depay);
}

double cpuMs()
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3 + usage.ru_stime.tv_sec * 1e3
            + usage.ru_stime.tv_usec / 1e3;
}

// Latency of each shown frame and CPU per arrived frame, after a warm-up.
class FrameMeter
{
public:
    FrameMeter(int frames, QGuiApplication &app) : mFrames(frames), mApp(app) { }

    void setSink(GstElement *sink) { mSink = sink; }

    // Render thread, the scene synchronised: the frame the sink holds now is
    // the one this frame draws.
    void synchronised()
    {
        GstSample *sample = nullptr;
        if (mSink)
            g_object_get(mSink, "last-sample", &sample, nullptr);
        GstBuffer *buffer = sample ? gst_sample_get_buffer(sample) : nullptr;
        QMutexLocker lock(&gLock);
        mDrawnKnown = buffer && GST_BUFFER_PTS_IS_VALID(buffer) && gFrames.find(GST_BUFFER_PTS(buffer), &mDrawnStamp)
                && gMarkers.find(mDrawnStamp, &mDrawnMarker);
        if (sample)
            gst_sample_unref(sample);
    }

    // Render thread: the window showed what it drew; a frame counts at its
    // first showing.
    void swapped()
    {
        const Clock::time_point now = Clock::now();
        QMutexLocker lock(&gLock);
        if (!mDrawnKnown || (mCounted && mDrawnStamp == mLastStamp))
            return;
        mCounted = true;
        mLastStamp = mDrawnStamp;
        if (++mSeen == WARMUP) {
            mCpuStart = cpuMs();
            mArrivedStart = gArrived;
        }
        if (mSeen <= WARMUP)
            return;
        mLatencies.push_back(std::chrono::duration<double, std::milli>(now - mDrawnMarker).count());
        if (int(mLatencies.size()) == mFrames)
            finish();
    }

private:
    static constexpr int WARMUP = 15;

    void finish()
    {
        const int arrived = std::max(1, gArrived - mArrivedStart);
        const double cpu = (cpuMs() - mCpuStart) / arrived;
        std::vector<double> sorted = mLatencies;
        std::sort(sorted.begin(), sorted.end());
        double sum = 0;
        for (double l : sorted)
            sum += l;
        std::printf("%d %.2f %.2f %.2f %d\n", mFrames, sum / mFrames, sorted[size_t(mFrames * 0.95)], cpu, arrived);
        std::fflush(stdout);
        QMetaObject::invokeMethod(&mApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }

    const int mFrames;
    QGuiApplication &mApp;
    GstElement *mSink = nullptr;
    bool mDrawnKnown = false;
    quint32 mDrawnStamp = 0;
    Clock::time_point mDrawnMarker;
    bool mCounted = false;
    quint32 mLastStamp = 0;
    std::vector<double> mLatencies;
    double mCpuStart = 0;
    int mArrivedStart = 0;
    int mSeen = 0;
};

}

// The least an item can do to show the sink: repaint on its "update" and
// draw the node of its "update-node".
class BareVideo : public QQuickItem
{
    Q_OBJECT
public:
    explicit BareVideo(QQuickItem *parent = nullptr) : QQuickItem(parent) { setFlag(ItemHasContents, true); }

    void setSink(GstElement *sink)
    {
        mSink = sink;
        g_signal_connect(sink, "update", G_CALLBACK(&BareVideo::onUpdate), this);
    }

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *) override
    {
        QSGNode *node = nullptr;
        g_signal_emit_by_name(mSink, "update-node", static_cast<void *>(oldNode), x(), y(), width(), height(), &node);
        return node;
    }

private:
    static void onUpdate(GstElement *, BareVideo *self)
    {
        self->update();
    }

    GstElement *mSink = nullptr;
};

namespace {

const char WINDOW_SIZE[] = "width: 1024; height: 600";

QObject *load(QQuickView &view, const QByteArray &qml)
{
    QQmlComponent component(view.engine());
    component.setData(qml, QUrl());
    QObject *root = component.create(view.rootContext());
    if (!root) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        std::exit(1);
    }
    view.setContent(QUrl(), &component, root);
    return root;
}

void showReceiver(QQuickView &view, FrameMeter &meter)
{
    VideoItem::registerType();
    VideoHandler *handler = VideoHandler::getInstance();
    view.rootContext()->setContextProperty(QStringLiteral("videoSurface"), handler->mpVideoSurface);
    load(view, QByteArray("import QtQuick 2.9\nimport VideoItem 1.0\nVideoItem { surface: videoSurface; ")
                       + WINDOW_SIZE + " }");
    watchDepayloader(handler->pipeline(), "jpeg_depayloader");
    meter.setSink(handler->mpVideoSurface->sink());
}

// The receiver's chain as one launch line, the UDP source as it sets it.
GstElement *bareLaunch()
{
    const QByteArray line = "udpsrc address=127.0.0.1 port=" + QByteArray::number(SysEnv::port("UI_VIDEO_PORT", 5006))
            + " buffer-size=3145728"
              " caps=\"application/x-rtp,payload=(int)26,encoding-name=(string)JPEG,media=(string)video\""
              " ! rtpjpegdepay name=depay ! jpegparse ! jpegdec ! videoconvert ! video/x-raw,format=I420"
              " ! qtquick2videosink name=sink sync=false";
    GError *error = nullptr;
    GstElement *pipeline = gst_parse_launch(line.constData(), &error);
    if (!pipeline || error) {
        std::fprintf(stderr, "bare pipeline: %s\n", error ? error->message : "not built");
        std::exit(1);
    }
    return pipeline;
}

GstElement *showBare(QQuickView &view, FrameMeter &meter)
{
    qmlRegisterType<BareVideo>("Bench", 1, 0, "BareVideo");
    auto *item = static_cast<BareVideo *>(
            load(view, QByteArray("import QtQuick 2.9\nimport Bench 1.0\nBareVideo { ") + WINDOW_SIZE + " }"));
    // Built here, on the GUI thread, as the receiver builds its own: the sink
    // announces frames from the thread that created it.
    GstElement *pipeline = bareLaunch();
    GstElement *sink = gst_bin_get_by_name(GST_BIN(pipeline), "sink");
    item->setSink(sink);
    meter.setSink(sink);
    gst_object_unref(sink);
    watchDepayloader(pipeline, "depay");
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    return pipeline;
}

}

int main(int argc, char **argv)
{
    gst_init(&argc, &argv);
    QGuiApplication app(argc, argv);
    const bool bare = app.arguments().contains(QStringLiteral("--bare"));
    const int frames = qEnvironmentVariableIntValue("FRAMES") > 0 ? qEnvironmentVariableIntValue("FRAMES") : 150;
    std::thread stamper(stampMarkers, SysEnv::port("RECORDER_VIDEO_PORT", 5577));

    FrameMeter meter(frames, app);
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    GstElement *barePipeline = nullptr;
    if (bare)
        barePipeline = showBare(view, meter);
    else
        showReceiver(view, meter);
    // Emitted on the render thread.
    QObject::connect(&view, &QQuickWindow::afterSynchronizing, &view, [&meter] { meter.synchronised(); },
                     Qt::DirectConnection);
    QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&meter] { meter.swapped(); }, Qt::DirectConnection);
    view.resize(1024, 600);
    view.show();
    const int rc = app.exec();
    gRunning = false;
    stamper.join();
    if (barePipeline) {
        gst_element_set_state(barePipeline, GST_STATE_NULL);
        gst_object_unref(barePipeline);
    }
    return rc;
}

#include "uireceiver.moc"
