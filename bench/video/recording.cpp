// dravik's main object with the test camera, for the recording benchmark:
// "record ROUNDS SECONDS FOLDER" times gstRequest(0) to gstStatus(6) and
// gstRequest(1) to the finished file over the system bus, and the process
// CPU spent per recorded frame beyond the live picture; "live" only shows
// the live picture (for the bare line run beside it); "soak ROUNDS SECONDS
// FOLDER" records ROUNDS times and prints the resident memory after the first
// recording and after the last.
#include <gst/gst.h>

#include "FrameMemory.h"
#include "DravikMain.h"
#include "ValdGst.h"
#include "ValdPipeline.h"
#include "LoopWait.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QFile>
#include <QTimer>

#include <sys/resource.h>

using namespace LOOP_WAIT;

namespace {

double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

int frameCount(const QString &file)
{
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"), { "-v", "error", "-select_streams", "v:0", "-count_frames",
                                             "-show_entries", "stream=nb_read_frames", "-of", "csv=p=0", file });
    probe.waitForFinished(60000);
    return probe.readAllStandardOutput().trimmed().toInt();
}

double rssMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return -1;
}

class Caller : public QObject
{
    Q_OBJECT
public:
    Caller()
        : mBus(QDBusConnection::connectToBus(QDBusConnection::SystemBus, QStringLiteral("bench")))
    {
        mBus.connect(QStringLiteral("com.valdrix.Dravik"), QStringLiteral("/"), QStringLiteral("com.valdrix.Dravik"),
                     QStringLiteral("gstStatus"), this, SLOT(onStatus(int)));
    }
    void gstRequest(int request, const QString &arg)
    {
        QDBusMessage m = QDBusMessage::createMethodCall(QStringLiteral("com.valdrix.Dravik"), QStringLiteral("/"),
                                                        QStringLiteral("com.valdrix.Dravik"),
                                                        QStringLiteral("gstRequest"));
        m.setArguments({ request, arg });
        mBus.asyncCall(m);
    }
    int last = -1;
private slots:
    void onStatus(int status) { last = status; }
private:
    QDBusConnection mBus;
};

}

int main(int argc, char **argv)
{
    // As dravik does, so that the soak measures what the unit keeps.
    FRAME_MEMORY::keepFramesMapped();
    gst_init(&argc, &argv);
    ValdGst::registerElements();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    DravikMain main;
    main.init();
    VideoNamespace::VideoNodeList nodes;
    nodes.updateNode(QStringLiteral("/dev/video0"), true);
    main.updateUSBImagerNodes(nodes);
    if (args.value(1) != QLatin1String("record") && args.value(1) != QLatin1String("soak"))
        return app.exec();

    const int rounds = args.value(2, QStringLiteral("3")).toInt();
    const int seconds = args.value(3, QStringLiteral("5")).toInt();
    const QString folder = args.value(4);
    ValdPipeline *pipeline = main.videoPipeline();
    QString created;
    QObject::connect(pipeline, &ValdPipelineBase::videoCreated, [&](const QString &file) { created = file; });
    Caller caller;
    const bool soak = args.value(1) == QLatin1String("soak");

    runFor(2000);
    double cpu0 = cpuSeconds();
    runFor(seconds * 1000);
    const double liveRate = (cpuSeconds() - cpu0) / seconds;

    if (soak)
        printf("recording rss_mb\n0 %.1f\n", rssMegabytes());
    else
        printf("round start_ms stop_ms frames recording_cpu_ms_per_frame\n");
    double firstRss = 0;
    for (int round = 1; round <= rounds; ++round) {
        const QString file = QStringLiteral("%1/bench%2.avi").arg(folder).arg(round);
        created.clear();
        caller.last = -1;
        QElapsedTimer t;
        t.start();
        caller.gstRequest(0, file);
        if (!waitFor([&] { return caller.last == 6; })) {
            // On stdout: the soak script keeps only the figures and these lines.
            printf("recording %d: no recording status (6) within %d s of the start request (last status %d)\n", round,
                   WAIT_MS / 1000, caller.last);
            return 1;
        }
        const qint64 startMs = t.elapsed();
        cpu0 = cpuSeconds();
        QElapsedTimer span;
        span.start();
        runFor(seconds * 1000);
        t.restart();
        caller.gstRequest(1, QString());
        if (!waitFor([&] { return !created.isEmpty(); })) {
            printf("recording %d: no finished file within %d s of the stop request\n", round, WAIT_MS / 1000);
            return 1;
        }
        const qint64 stopMs = t.elapsed();
        if (soak) {
            // What the finished recording leaves behind, once its teardown ran.
            runFor(500);
            const double rss = rssMegabytes();
            if (round == 1)
                firstRss = rss;
            if (round == 1 || round == rounds || round % 10 == 0)
                printf("%d %.1f\n", round, rss);
            if (round == rounds)
                printf("dravik RSS after the first recording %.1f MB, after the last (%d) %.1f MB, growth %+.1f MB\n",
                       firstRss, rounds, rss, rss - firstRss);
            fflush(stdout);
            continue;
        }
        const double recordingCpu = cpuSeconds() - cpu0 - liveRate * span.elapsed() / 1000.0;
        const int frames = frameCount(QStringLiteral("%1%2").arg(qEnvironmentVariable("VALD_SIM_ROOT"), file));
        printf("%d %lld %lld %d %.2f\n", round, startMs, stopMs, frames, frames ? 1000 * recordingCpu / frames : 0.0);
        fflush(stdout);
    }
    return 0;
}

#include "recording.moc"
