// pomelux's live-picture receiver and video item alone in a window, for the
// live-picture latency benchmark. dravik's display branch sends each frame to
// the recorder port as well; a thread here stamps the last packet of every
// frame (RTP marker) as it arrives there. A frame's latency is the time from
// that stamp to the first swap of the window after the sink announced it.
// Prints "frames mean_ms p95_ms cpu_ms_per_frame" after FRAMES frames.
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
#include <QQuickView>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

QMutex gLock;
Clock::time_point gLastMarker;
bool gHaveMarker = false;
std::atomic<bool> gRunning { true };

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
            QMutexLocker lock(&gLock);
            gLastMarker = Clock::now();
            gHaveMarker = true;
        }
    }
    ::close(fd);
}

double cpuMs()
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3 + usage.ru_stime.tv_sec * 1e3
            + usage.ru_stime.tv_usec / 1e3;
}

}

int main(int argc, char **argv)
{
    gst_init(&argc, &argv);
    QGuiApplication app(argc, argv);
    const int frames = qEnvironmentVariableIntValue("FRAMES") > 0 ? qEnvironmentVariableIntValue("FRAMES") : 150;
    const int warmup = 15;
    std::thread stamper(stampMarkers, SysEnv::port("RECORDER_VIDEO_PORT", 5577));

    VideoItem::registerType();
    VideoHandler *handler = VideoHandler::getInstance();
    QQuickView view;
    view.rootContext()->setContextProperty(QStringLiteral("videoSurface"), handler->mpVideoSurface);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    QQmlComponent component(view.engine());
    component.setData(QByteArrayLiteral("import QtQuick 2.9\nimport VideoItem 1.0\n"
                                        "VideoItem { width: 1024; height: 600; surface: videoSurface }"),
                      QUrl());
    view.setContent(QUrl(), &component, component.create(view.rootContext()));
    view.resize(1024, 600);
    view.show();

    // Marker time of the frame the sink announced last; all under gLock.
    Clock::time_point pendingMarker;
    bool pending = false;
    std::vector<double> latencies;
    double cpuStart = 0;
    int seen = 0;
    QObject::connect(handler, &VideoHandler::frameAvailable, [&] {
        QMutexLocker lock(&gLock);
        if (gHaveMarker) {
            pendingMarker = gLastMarker;
            pending = true;
        }
    });
    // Emitted on the render thread.
    QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&] {
        QMutexLocker lock(&gLock);
        if (!pending)
            return;
        pending = false;
        if (++seen == warmup)
            cpuStart = cpuMs();
        if (seen <= warmup)
            return;
        latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - pendingMarker).count());
        if (int(latencies.size()) == frames) {
            const double cpu = (cpuMs() - cpuStart) / frames;
            std::vector<double> sorted = latencies;
            std::sort(sorted.begin(), sorted.end());
            double sum = 0;
            for (double l : sorted)
                sum += l;
            std::printf("%d %.2f %.2f %.2f\n", frames, sum / frames, sorted[size_t(frames * 0.95)], cpu);
            std::fflush(stdout);
            QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
        }
    }, Qt::DirectConnection);
    const int rc = app.exec();
    gRunning = false;
    stamper.join();
    return rc;
}
