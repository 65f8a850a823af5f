// dravik's main object with the test camera, for the recording benchmark:
// "record ROUNDS SECONDS FOLDER" times gstRequest(0) to gstStatus(6) and
// gstRequest(1) to the finished file over the system bus, counts the frames
// in the file, the longest gap between two of them and the process CPU spent
// per recorded frame beyond the live picture; after each recording the same line runs bare in gst-launch-1.0
// on the same live stream for as long, and its frames and CPU are printed
// beside (gltransformation where the unit has glupisup, whose stand-in is
// registered inside dravik only). "live" only shows the live picture;
// "soak ROUNDS SECONDS FOLDER" records ROUNDS times and prints the resident
// memory after the first recording and after the last.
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
#include <QFileInfo>
#include <QTimer>

#include <csignal>
#include <sys/resource.h>

using namespace LOOP_WAIT;

namespace {

double seconds(const rusage &usage)
{
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double cpuSeconds(int who = RUSAGE_SELF)
{
    rusage usage {};
    getrusage(who, &usage);
    return seconds(usage);
}

QString probe(const QString &file, const QStringList &what)
{
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"), QStringList { "-v", "error" } + what + QStringList { "-of", "csv=p=0", file });
    probe.waitForFinished(60000);
    return QString::fromLatin1(probe.readAllStandardOutput().trimmed());
}

int frameCount(const QString &file)
{
    return probe(file, { "-select_streams", "v:0", "-count_frames", "-show_entries", "stream=nb_read_frames" }).toInt();
}

// The longest step between the timestamps of consecutive video frames, in
// ms: pictures the line lost show as a step of several frame intervals.
int longestGapMs(const QString &file)
{
    const QStringList stamps =
            probe(file, { "-select_streams", "v:0", "-show_entries", "frame=best_effort_timestamp_time" })
                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    double longest = 0;
    for (int i = 1; i < stamps.size(); ++i)
        longest = qMax(longest, stamps.at(i).toDouble() - stamps.at(i - 1).toDouble());
    return qRound(longest * 1000);
}

double duration(const QString &file)
{
    return probe(file, { "-show_entries", "format=duration" }).toDouble();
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

struct tFigures {
    int frames = 0;
    int gapMs = 0;
    double cpuMsPerFrame = 0;
    double seconds = 0;
    qint64 startMs = 0;
};

// The camera-module line as gst-launch-1.0 runs it, on dravik's stream. Its
// jitter buffer drops what comes later than its latency, as dravik's does: a
// line that keeps late pictures instead writes a backlog that dravik's line
// leaves out on purpose, and the two would not count the same frames.
QString bareLine(const QString &file)
{
    return QStringLiteral(
                   "udpsrc address=127.0.0.1 port=%1 do-timestamp=true buffer-size=5242880 "
                   "! application/x-rtp,payload=26 ! rtpjitterbuffer latency=50 drop-on-latency=true ! rtpjpegdepay ! jpegdec "
                   "! video/x-raw,format=I420 ! queue leaky=2 ! glupload ! glcolorconvert ! gltransformation "
                   "! glcolorconvert ! gldownload ! video/x-raw,format=I420 ! clockoverlay "
                   "time-format=\"%d/%m/%y %H:%M\" shaded-background=true font-desc=\"Vera, 12\" valignment=2 "
                   "halignment=0 ypad=50 xpad=125 ! textoverlay ! queue leaky=2 ! jpegenc "
                   "! matroskamux name=videomux ! filesink location=\"%2\" "
                   "audiotestsrc is-live=true ! audio/x-raw,rate=44100 ! queue ! audioconvert ! audioresample "
                   "! vorbisenc ! queue ! videomux.")
            .arg(qEnvironmentVariable("VALD_RECORDER_VIDEO_PORT"), file);
}

// The bare line for SECONDS, ended as a user ends gst-launch-1.0 (-e: the
// end of stream reaches the file); its whole CPU time per frame.
tFigures bareRound(const QString &file, int seconds)
{
    QFile::remove(file);
    const double cpu0 = cpuSeconds(RUSAGE_CHILDREN);
    QProcess line;
    line.setStandardOutputFile(QProcess::nullDevice());
    line.setStandardErrorFile(file + QStringLiteral(".log"));
    // One word per element and property, as a shell hands them over.
    line.start(QStringLiteral("gst-launch-1.0"), QStringList { "-q", "-e" } + QProcess::splitCommand(bareLine(file)));
    if (!line.waitForStarted())
        return {};
    QElapsedTimer t;
    t.start();
    // Timed from its first data in the file, as dravik's from its status.
    waitFor([&] { return QFileInfo(file).size() > 0 || line.state() == QProcess::NotRunning; });
    const qint64 startMs = t.elapsed();
    runFor(seconds * 1000);
    // Never 0, which would be the whole process group.
    if (line.processId() > 0)
        ::kill(pid_t(line.processId()), SIGINT);
    if (!waitFor([&] { return line.state() == QProcess::NotRunning; }))
        line.kill();
    line.waitForFinished();
    const double cpu = cpuSeconds(RUSAGE_CHILDREN) - cpu0;
    tFigures figures;
    figures.frames = frameCount(file);
    figures.gapMs = longestGapMs(file);
    figures.cpuMsPerFrame = figures.frames ? 1000 * cpu / figures.frames : 0;
    figures.seconds = duration(file);
    figures.startMs = startMs;
    return figures;
}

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
        printf("round start_ms bare_start_ms stop_ms frames bare_frames frames_ratio cpu_ms_per_frame bare_cpu_ms_per_frame "
               "cpu_ratio seconds bare_seconds gap_ms bare_gap_ms\n");
    double firstRss = 0;
    for (int round = 1; round <= rounds; ++round) {
        const QString file = QStringLiteral("%1/bench%2.avi").arg(folder).arg(round);
        created.clear();
        caller.last = -1;
        QElapsedTimer t;
        t.start();
        QElapsedTimer span;
        span.start();
        cpu0 = cpuSeconds();
        caller.gstRequest(0, file);
        if (!waitFor([&] { return caller.last == 6; })) {
            // On stdout: the soak script keeps only the figures and these lines.
            printf("recording %d: no recording status (6) within %d s of the start request (last status %d)\n", round,
                   WAIT_MS / 1000, caller.last);
            return 1;
        }
        const qint64 startMs = t.elapsed();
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
        // From the request to the finished file, as the bare line's whole run.
        const double recordingCpu = cpuSeconds() - cpu0 - liveRate * span.elapsed() / 1000.0;
        const QString path = QStringLiteral("%1%2").arg(qEnvironmentVariable("VALD_SIM_ROOT"), file);
        const int frames = frameCount(path);
        const int gapMs = longestGapMs(path);
        const double length = duration(path);
        const double cpuMs = frames ? 1000 * recordingCpu / frames : 0.0;
        const tFigures bare = bareRound(QStringLiteral("%1/bare.avi").arg(qEnvironmentVariable("VALD_SIM_ROOT")),
                                        seconds);
        printf("%d %lld %lld %lld %d %d %.2f %.1f %.1f %.2f %.2f %.2f %d %d\n", round, startMs, bare.startMs, stopMs, frames,
               bare.frames, bare.frames ? double(frames) / bare.frames : 0.0, cpuMs, bare.cpuMsPerFrame,
               bare.cpuMsPerFrame > 0 ? cpuMs / bare.cpuMsPerFrame : 0.0, length, bare.seconds, gapMs, bare.gapMs);
        fflush(stdout);
    }
    return 0;
}

#include "recording.moc"
