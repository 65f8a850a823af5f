// dravik's main object with the test camera, for the recording benchmark:
// "record ROUNDS SECONDS FOLDER" times gstRequest(0) to gstStatus(6) and
// gstRequest(1) to the finished file over the system bus, counts the frames
// in the file, the longest gap between two of them and the CPU time of this
// process (dravik's threads, not its child processes) per recorded frame
// beyond the live picture. After each recording two floors record the same
// live stream for as long, one after the other:
// - the line dravik ran, written back as a launch line from its running
//   pipeline (every element and link, the branch its pictures do not take
//   included), in one process of its own for all rounds ("bare"), so that it
//   is as warm as dravik from its second round on, over the same spans;
// - the line a user would write, gst-launch-1.0 decoding, overlaying a clock
//   and encoding again, a fresh process each round: its CPU time is counted
//   from its pipeline going to playing (its start-up, the plugin registry
//   read by every new process, is no recording's work) to its end.
// "soak ROUNDS SECONDS FOLDER" records ROUNDS times and prints the resident
// memory after each recording. ZOOM and ANGLE (environment) turn and zoom
// the picture before the first recording. WAYS (environment, words of
// "straight", "turned", "zoomed"; default all three) makes each round of
// "record" one recording of each way, their order turned by one each round,
// so that no way always follows the same one; the way ends each row.
#include <gst/gst.h>

#include "FrameMemory.h"
#include "DravikMain.h"
#include "ValdGst.h"
#include "ValdPipeline.h"
#include "LoopWait.h"
#include "../ProcessCpu.h"
#include "SharedGLDisplay.h"
#include "ValdGstTypes.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QFile>
#include <QTimer>

#include <csignal>
#include <sys/resource.h>

using namespace LOOP_WAIT;

namespace {

double seconds(const rusage &usage)
{
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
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

struct tWay {
    QString name;
    double zoom;
    int angle;
};

// The ways a round records: the picture straight, turned by the tilt sensor
// (Up-Is-Up) and zoomed by the user, each through its own road in the line.
QVector<tWay> waysToRecord()
{
    const QVector<tWay> all { { QStringLiteral("straight"), 1.0, 0 }, { QStringLiteral("turned"), 1.0, 90 },
                              { QStringLiteral("zoomed"), 2.0, 0 } };
    const QStringList asked = qEnvironmentVariable("WAYS", QStringLiteral("straight turned zoomed"))
                                      .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QVector<tWay> ways;
    for (const tWay &way : all)
        if (asked.contains(way.name))
            ways << way;
    return ways;
}

double duration(const QString &file)
{
    return probe(file, { "-show_entries", "format=duration" }).toDouble();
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
    qint64 stopMs = 0;
};

// A value as a launch line takes it: quoted where it holds more than a word.
QString launchValue(const GValue *value)
{
    QString text;
    if (G_VALUE_HOLDS_STRING(value)) {
        text = QString::fromUtf8(g_value_get_string(value));
    } else {
        gchar *serialized = gst_value_serialize(value);
        if (!serialized)
            return QString();
        text = QString::fromUtf8(serialized);
        g_free(serialized);
        // Caps and structures come quoted and escaped already.
        const bool quoted = text.size() > 1 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"'));
        if (quoted
            || (!text.contains(QLatin1Char(' ')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('!'))))
            return text;
    }
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// An element as a launch line writes it: its factory, its name and every
// property that differs from its default (objects and state left out).
QString launchElement(GstElement *element, QString *problem)
{
    GstElementFactory *factory = gst_element_get_factory(element);
    if (!factory) {
        *problem = QStringLiteral("%1 has no factory").arg(QString::fromUtf8(GST_ELEMENT_NAME(element)));
        return QString();
    }
    QString text = QString::fromUtf8(gst_plugin_feature_get_name(GST_PLUGIN_FEATURE(factory)));
    text += QStringLiteral(" name=") + QString::fromUtf8(GST_ELEMENT_NAME(element));
    guint count = 0;
    GParamSpec **specs = g_object_class_list_properties(G_OBJECT_GET_CLASS(element), &count);
    for (guint i = 0; i < count; ++i) {
        GParamSpec *spec = specs[i];
        const GType type = spec->value_type;
        const bool settable = (spec->flags & G_PARAM_READABLE) && (spec->flags & G_PARAM_WRITABLE);
        const bool plain = !G_TYPE_IS_OBJECT(type) && !G_TYPE_IS_INTERFACE(type) && type != G_TYPE_POINTER
                && (!G_TYPE_IS_BOXED(type) || type == GST_TYPE_CAPS || type == GST_TYPE_STRUCTURE);
        if (!settable || !plain || !g_strcmp0(spec->name, "name") || !g_strcmp0(spec->name, "parent"))
            continue;
        GValue value = G_VALUE_INIT;
        g_value_init(&value, type);
        g_object_get_property(G_OBJECT(element), spec->name, &value);
        if (!g_param_value_defaults(spec, &value)) {
            const QString written = launchValue(&value);
            if (!written.isEmpty())
                text += QLatin1Char(' ') + QString::fromUtf8(spec->name) + QLatin1Char('=') + written;
        }
        g_value_unset(&value);
    }
    g_free(specs);
    return text;
}

// A pad as a launch line names it: "element.pad", or "element." for a
// request pad the line cannot ask for by its name: a source pad (a tee or an
// output-selector numbers its pads itself, in the order the line is written)
// or a name its template does not give (a funnel's); that one the line asks
// for by its caps.
QString launchPad(GstElement *element, GstPad *pad)
{
    const QString name = QString::fromUtf8(GST_PAD_NAME(pad));
    const QString text = QString::fromUtf8(GST_ELEMENT_NAME(element)) + QLatin1Char('.');
    GstPadTemplate *padTemplate = GST_PAD_PAD_TEMPLATE(pad);
    if (!padTemplate || GST_PAD_TEMPLATE_PRESENCE(padTemplate) != GST_PAD_REQUEST)
        return text + name;
    const QString pattern = QString::fromUtf8(GST_PAD_TEMPLATE_NAME_TEMPLATE(padTemplate));
    const QString prefix = pattern.left(pattern.indexOf(QLatin1Char('%')));
    bool numbered = false;
    name.mid(prefix.size()).toUInt(&numbered);
    return GST_PAD_IS_SINK(pad) && name.startsWith(prefix) && numbered ? text + name : text;
}

// The links from ELEMENT's source pads, each as "element.pad ! peer.pad".
// An output-selector sends its pictures to the pad it was first asked for
// until told otherwise: its active pad's link comes first, so the bare line's
// pictures take the way dravik's take (round the GL stage, or through it).
QStringList linksFrom(GstElement *element)
{
    QStringList links;
    GstPad *active = nullptr;
    if (g_object_class_find_property(G_OBJECT_GET_CLASS(element), "active-pad"))
        g_object_get(element, "active-pad", &active, nullptr);
    GstIterator *pads = gst_element_iterate_src_pads(element);
    GValue item = G_VALUE_INIT;
    while (gst_iterator_next(pads, &item) == GST_ITERATOR_OK) {
        GstPad *pad = GST_PAD(g_value_get_object(&item));
        if (GstPad *peer = gst_pad_get_peer(pad)) {
            if (GstElement *next = gst_pad_get_parent_element(peer)) {
                const QString link = launchPad(element, pad) + QStringLiteral(" ! ") + launchPad(next, peer);
                if (pad == active)
                    links.prepend(link);
                else
                    links << link;
                gst_object_unref(next);
            }
            gst_object_unref(peer);
        }
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(pads);
    if (active)
        gst_object_unref(active);
    return links;
}

// The running recording line of dravik written back as a launch line, so that
// the bare line is the same line (elements, queues, jitter buffer, overlays,
// encoder) whatever dravik builds: every element, then every link by its
// pads' names. Branches that carry nothing at the moment are written too: the
// GL stage that an unturned picture goes round is built, set playing and
// ready for a turn in dravik's line, and so in the bare one.
QString describeLine(GstElement *pipeline, QString *problem)
{
    QStringList elements;
    QStringList links;
    GstIterator *children = gst_bin_iterate_sorted(GST_BIN(pipeline));
    GValue item = G_VALUE_INIT;
    while (problem->isEmpty() && gst_iterator_next(children, &item) == GST_ITERATOR_OK) {
        GstElement *element = GST_ELEMENT(g_value_get_object(&item));
        // A bin of the line's own making would be written without its content.
        GstElementFactory *factory = gst_element_get_factory(element);
        if (GST_IS_BIN(element) && factory && !g_strcmp0(GST_OBJECT_NAME(factory), "bin"))
            *problem = QStringLiteral("%1 is a bin").arg(QString::fromUtf8(GST_ELEMENT_NAME(element)));
        else
            elements.prepend(launchElement(element, problem));
        // Sorted from the sinks up: written from the sources down, so that
        // request pads are asked for in the order dravik's line asked.
        links = linksFrom(element) + links;
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(children);
    return problem->isEmpty() ? (elements + links).join(QLatin1Char(' ')) : QString();
}

// Answers the decoder's allocation query before the GL stage's queue, as
// dravik does on its camera line (ValdPipeline::keepDecoderOffGL).
GstPadProbeReturn answerAllocation(GstPad *, GstPadProbeInfo *info, gpointer)
{
    return GST_QUERY_TYPE(GST_PAD_PROBE_INFO_QUERY(info)) == GST_QUERY_ALLOCATION ? GST_PAD_PROBE_HANDLED
                                                                                  : GST_PAD_PROBE_OK;
}

// Waits on the line's bus for a message of TYPES from SOURCE (any source when
// null); an error ends the wait. False after the wait limit or on an error.
bool waitBus(GstBus *bus, GstElement *source, GstMessageType types, GstState playing = GST_STATE_VOID_PENDING)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < WAIT_MS) {
        GstMessage *message = gst_bus_timed_pop_filtered(bus, 100 * GST_MSECOND,
                                                         GstMessageType(types | GST_MESSAGE_ERROR));
        if (!message)
            continue;
        bool done = false;
        if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
            GError *error = nullptr;
            gst_message_parse_error(message, &error, nullptr);
            fprintf(stderr, "bare line: %s\n", error ? error->message : "error");
            g_clear_error(&error);
            gst_message_unref(message);
            return false;
        }
        if (!source || GST_MESSAGE_SRC(message) == GST_OBJECT(source)) {
            GstState newState = GST_STATE_VOID_PENDING;
            if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_STATE_CHANGED)
                gst_message_parse_state_changed(message, nullptr, &newState, nullptr);
            done = playing == GST_STATE_VOID_PENDING || newState == playing;
        }
        gst_message_unref(message);
        if (done)
            return true;
    }
    return false;
}

// One round of the bare line, in the process of its own ("bare") so that its
// CPU time is the line's alone: the line that dravik ran, made as dravik
// makes it (the same allocation answer, a GL context made before and shared,
// as dravik's live picture holds one), timed over the same spans: from
// building it to its pipeline playing (dravik: its status 6), SECONDS, then
// from its end of stream to its file closed. Prints "start_ms stop_ms
// cpu_seconds".
int bareLine(SharedGLDisplay &gl, const QString &file, int seconds, const QString &description)
{
    const double cpu0 = cpuSeconds();
    QElapsedTimer t;
    t.start();
    GError *error = nullptr;
    GstElement *line = gst_parse_launch(description.toUtf8().constData(), &error);
    if (!line || error) {
        fprintf(stderr, "bare line: %s\n", error ? error->message : "not built");
        printf("-1 -1 0\n");
        fflush(stdout);
        return 1;
    }
    gst_object_ref_sink(line);
    if (GstElement *sink = gst_bin_get_by_name(GST_BIN(line), ValdGstTypes::VIDEOSINK_NAME)) {
        g_object_set(sink, ValdGstTypes::LOCATION, file.toUtf8().constData(), nullptr);
        gst_object_unref(sink);
    }
    if (GstElement *queue = gst_bin_get_by_name(GST_BIN(line), ValdGstTypes::UIU_QUEUE_NAME)) {
        GstPad *pad = gst_element_get_static_pad(queue, ValdGstTypes::SINK_PAD);
        gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_QUERY_DOWNSTREAM, answerAllocation, nullptr, nullptr);
        gst_object_unref(pad);
        gst_object_unref(queue);
    }
    gl.shareWith(line);
    GstBus *bus = gst_element_get_bus(line);
    gst_element_set_state(line, GST_STATE_PLAYING);
    const bool playing = waitBus(bus, line, GST_MESSAGE_STATE_CHANGED, GST_STATE_PLAYING);
    const qint64 startMs = t.elapsed();
    bool ended = false;
    if (playing) {
        // An error meanwhile ends the round early.
        QElapsedTimer run;
        run.start();
        while (run.elapsed() < seconds * 1000) {
            if (GstMessage *m = gst_bus_timed_pop_filtered(bus, 100 * GST_MSECOND, GST_MESSAGE_ERROR)) {
                gst_message_unref(m);
                fprintf(stderr, "bare line: an error while recording\n");
                break;
            }
        }
        t.restart();
        gst_element_send_event(line, gst_event_new_eos());
        ended = waitBus(bus, nullptr, GST_MESSAGE_EOS);
    }
    gst_element_set_state(line, GST_STATE_NULL);
    const qint64 stopMs = t.elapsed();
    gst_object_unref(bus);
    gst_object_unref(line);
    printf("%lld %lld %.3f\n", playing ? startMs : -1LL, ended ? stopMs : -1LL, cpuSeconds() - cpu0);
    fflush(stdout);
    return playing && ended ? 0 : 1;
}

// "bare": rounds of the bare line, one a line "FILE<TAB>SECONDS<TAB>LINE" on
// standard input, in one process: warm from its second round on, as dravik is.
int bareRounds()
{
    SharedGLDisplay gl;
    gl.prepare();
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return 1;
    int status = 0;
    for (QByteArray request = in.readLine(); !request.isEmpty(); request = in.readLine()) {
        const QStringList parts = QString::fromUtf8(request.trimmed()).split(QLatin1Char('\t'));
        status |= bareLine(gl, parts.value(0), parts.value(1).toInt(), parts.value(2));
    }
    return status;
}

// Frames, length, gap and CPU per frame of a floor's file.
tFigures fileFigures(const QString &file, double cpuSeconds)
{
    tFigures figures;
    figures.frames = frameCount(file);
    figures.gapMs = longestGapMs(file);
    figures.cpuMsPerFrame = figures.frames ? 1000 * cpuSeconds / figures.frames : 0;
    figures.seconds = duration(file);
    return figures;
}

// The bare line's round in its process, while dravik's live picture goes on
// here; its frames and times, its CPU time per frame as it measured it.
tFigures bareRound(QProcess &floor, const QString &file, int seconds, const QString &description)
{
    QFile::remove(file);
    floor.write(QStringLiteral("%1\t%2\t%3\n").arg(file).arg(seconds).arg(description).toUtf8());
    // dravik's events go on meanwhile.
    if (!waitFor([&] { return floor.canReadLine() || floor.state() == QProcess::NotRunning; }) || !floor.canReadLine())
        return {};
    const QStringList out = QString::fromLatin1(floor.readLine().trimmed()).split(QLatin1Char(' '));
    tFigures figures = fileFigures(file, out.value(2).toDouble());
    figures.startMs = out.value(0).toLongLong();
    figures.stopMs = out.value(1).toLongLong();
    return figures;
}

// The line a user would write for the same job, on the same stream for as
// long: gst-launch-1.0 decodes, overlays a clock and encodes again into the
// same container. Its CPU time from its pipeline's change to playing to its
// end (what the process spent before is the start of any program).
tFigures launchRound(const QString &file, int length)
{
    QFile::remove(file);
    const QString line =
            QStringLiteral("udpsrc address=127.0.0.1 port=%1 do-timestamp=true "
                           "! application/x-rtp,media=video,clock-rate=90000,encoding-name=JPEG,payload=26 "
                           "! rtpjitterbuffer latency=50 ! rtpjpegdepay ! jpegdec ! clockoverlay ! jpegenc "
                           "! matroskamux ! filesink location=%2")
                    .arg(ValdPipelineBase::recorderVideoPort())
                    .arg(file);
    rusage before {};
    getrusage(RUSAGE_CHILDREN, &before);
    QProcess launch;
    launch.setStandardErrorFile(file + QStringLiteral(".log"));
    launch.start(QStringLiteral("gst-launch-1.0"), QStringList { QStringLiteral("-e") } + line.split(QLatin1Char(' ')));
    double msAtPlaying = -1;
    QByteArray said;
    const bool playing = launch.waitForStarted() && waitFor([&] {
        said += launch.readAllStandardOutput();
        return said.contains("Setting pipeline to PLAYING") || launch.state() == QProcess::NotRunning;
    }) && launch.state() == QProcess::Running;
    if (playing)
        msAtPlaying = processCpuMs(launch.processId());
    runFor(length * 1000);
    // A line that never started or already ended has no id (0): kill(0)
    // would interrupt this whole process group, the script included.
    if (launch.processId() > 0)
        ::kill(pid_t(launch.processId()), SIGINT);
    if (!waitFor([&] {
            launch.readAllStandardOutput();
            return launch.state() == QProcess::NotRunning;
        })) {
        launch.kill();
        launch.waitForFinished();
        return {};
    }
    rusage after {};
    getrusage(RUSAGE_CHILDREN, &after);
    if (msAtPlaying < 0)
        return {};
    const double cpu = seconds(after) - seconds(before) - msAtPlaying / 1000.0;
    return fileFigures(file, cpu);
}

}

int main(int argc, char **argv)
{
    // As dravik does, so that the soak measures what the unit keeps.
    FRAME_MEMORY::keepFramesInHeap();
    gst_init(&argc, &argv);
    ValdGst::registerElements();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("bare"))
        return bareRounds();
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
    const bool turnedByHand = qEnvironmentVariableIsSet("ZOOM") || qEnvironmentVariableIsSet("ANGLE");
    if (qEnvironmentVariableIsSet("ZOOM"))
        pipeline->processUpdateZoomLevel(qEnvironmentVariable("ZOOM").toDouble());
    if (qEnvironmentVariableIsSet("ANGLE"))
        pipeline->processUpdateRollAngle(qEnvironmentVariableIntValue("ANGLE"));

    QString created;
    QObject::connect(pipeline, &ValdPipelineBase::videoCreated, [&](const QString &file) { created = file; });
    Caller caller;
    const bool soak = args.value(1) == QLatin1String("soak");
    // With ZOOM or ANGLE every recording takes the picture as they say; a
    // soak's recordings are all alike.
    const bool oneWay = turnedByHand || soak;
    const QVector<tWay> ways = oneWay ? QVector<tWay> { { QStringLiteral("asked"), 0, 0 } } : waysToRecord();

    runFor(2000);
    double cpu0 = cpuSeconds();
    runFor(seconds * 1000);
    const double liveRate = (cpuSeconds() - cpu0) / seconds;

    if (soak)
        printf("recording rss_mb\n0 %.1f\n", processRssMB(QCoreApplication::applicationPid()));
    else
        printf("round start_ms bare_start_ms stop_ms bare_stop_ms frames bare_frames frames_ratio cpu_ms_per_frame "
               "bare_cpu_ms_per_frame cpu_ratio seconds bare_seconds gap_ms bare_gap_ms launch_frames "
               "launch_frames_ratio launch_cpu_ms_per_frame launch_cpu_ratio start_ratio way\n");
    // The bare line's process, started once: warm from its second round on.
    const QString root = qEnvironmentVariable("VALD_SIM_ROOT");
    QProcess floor;
    floor.setStandardErrorFile(root + QStringLiteral("/bare.avi.log"));
    if (!soak) {
        floor.start(QCoreApplication::applicationFilePath(), { QStringLiteral("bare") });
        floor.waitForStarted();
    }
    for (int recording = 0; recording < rounds * ways.size(); ++recording) {
        const int round = recording / ways.size() + 1;
        const tWay &way = ways.at((recording + round - 1) % ways.size());
        if (!oneWay) {
            // Set while the unit is idle, as the tilt sensor or the user would,
            // a while before the request.
            pipeline->processUpdateZoomLevel(way.zoom);
            pipeline->processUpdateRollAngle(way.angle);
            runFor(1000);
        }
        const QString file = oneWay ? QStringLiteral("%1/bench%2.avi").arg(folder).arg(round)
                                  : QStringLiteral("%1/bench%2-%3.avi").arg(folder).arg(round).arg(way.name);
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
        // The line as dravik runs it, for the bare round; reading it is no
        // work of dravik's.
        QString line;
        const double describing = cpuSeconds();
        if (!soak) {
            QString problem;
            line = describeLine(pipeline->recordPipeline(), &problem);
            if (line.isEmpty()) {
                printf("recording %d: dravik's line cannot be written as a launch line: %s\n", round,
                       qPrintable(problem));
                return 1;
            }
            if (round == 1)
                fprintf(stderr, "the bare line: %s\n", qPrintable(line));
        }
        cpu0 += cpuSeconds() - describing;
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
            printf("%d %.1f\n", round, processRssMB(QCoreApplication::applicationPid()));
            fflush(stdout);
            continue;
        }
        // From the request to the finished file, as the bare line's whole run.
        const double recordingCpu = cpuSeconds() - cpu0 - liveRate * span.elapsed() / 1000.0;
        const tFigures own = fileFigures(root + file, recordingCpu);
        const tFigures bare = bareRound(floor, root + QStringLiteral("/bare.avi"), seconds, line);
        // The user's line neither turns nor zooms: it stands beside the straight recordings.
        const tFigures launch = way.angle == 0 && way.zoom <= 1.0
                ? launchRound(root + QStringLiteral("/launch.avi"), seconds)
                : tFigures {};
        auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
        printf("%d %lld %lld %lld %lld %d %d %.2f %.1f %.1f %.2f %.2f %.2f %d %d %d %.2f %.1f %.2f %.2f %s\n", round, startMs,
               bare.startMs, stopMs, bare.stopMs, own.frames, bare.frames, ratio(own.frames, bare.frames),
               own.cpuMsPerFrame, bare.cpuMsPerFrame, ratio(own.cpuMsPerFrame, bare.cpuMsPerFrame), own.seconds,
               bare.seconds, own.gapMs, bare.gapMs, launch.frames, ratio(own.frames, launch.frames),
               launch.cpuMsPerFrame, ratio(own.cpuMsPerFrame, launch.cpuMsPerFrame),
               ratio(double(startMs), double(bare.startMs)), qPrintable(way.name));
        fflush(stdout);
    }
    floor.closeWriteChannel();
    floor.waitForFinished();
    return 0;
}

#include "recording.moc"
