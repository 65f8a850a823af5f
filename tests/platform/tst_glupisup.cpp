#include <gst/app/gstappsink.h>
#include <gst/gst.h>

#include "GLibCriticals.h"
#include "ValdGst.h"

#include <QScopeGuard>
#include <QtTest>

#include <atomic>
#include <cmath>
#include <cstdlib>

// Our glupisup element: it rotates and zooms real GL video. Frames are
// compared with the unchanged picture at mapped points of the colour bars.
class TestGlUpiSup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void propertiesAndDefaults();
    void transformsThePicture_data();
    void transformsThePicture();
    void noZoomPassesThrough_data();
    void noZoomPassesThrough();
    void switchesWhileRunning();
    void transformReadyBeforeTheFirstTurn();
    void turnsAgainAndAgain();

private:
    struct tRgb {
        int r = 0, g = 0, b = 0;
        int distance(const tRgb &o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
        QString name() const { return QStringLiteral("(%1,%2,%3)").arg(r).arg(g).arg(b); }
    };
    struct tFrame {
        int width = 0;
        int height = 0;
        QByteArray rgba;
        tRgb at(double x, double y) const;
    };
    tFrame grab(double zoom, int zrot, bool *passedThrough = nullptr, QString *format = nullptr);
    static tFrame frameOf(GstSample *sample);
    // Where the picture's colour bars are not as zoom and turn put them.
    QString misplacedBar(const tFrame &frame, double zoom, int zrot) const;
    tFrame mReference;
};

namespace {

// Which frames left the stage as the very buffers that came in.
class StageWatch
{
public:
    explicit StageWatch(GstElement *pipeline)
    {
        GstElement *uiu = gst_bin_get_by_name(GST_BIN(pipeline), "uiu");
        mSink = gst_element_get_static_pad(uiu, "sink");
        mSrc = gst_element_get_static_pad(uiu, "src");
        gst_object_unref(uiu);
        mInProbe = gst_pad_add_probe(mSink, GST_PAD_PROBE_TYPE_BUFFER, onIn, this, nullptr);
        mCapsProbe = gst_pad_add_probe(mSink, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, onEvent, this, nullptr);
        mOutProbe = gst_pad_add_probe(mSrc, GST_PAD_PROBE_TYPE_BUFFER, onOut, this, nullptr);
    }
    // Also when a failed check leaves the pipeline running.
    ~StageWatch()
    {
        gst_pad_remove_probe(mSink, mInProbe);
        gst_pad_remove_probe(mSink, mCapsProbe);
        gst_pad_remove_probe(mSrc, mOutProbe);
        gst_object_unref(mSink);
        gst_object_unref(mSrc);
    }
    // The format the stage is given: what its neighbours negotiated with it.
    QString format() const
    {
        GstCaps *caps = gst_pad_get_current_caps(mSink);
        if (!caps)
            return QString();
        const QString name = QString::fromLatin1(gst_structure_get_string(gst_caps_get_structure(caps, 0), "format"));
        gst_caps_unref(caps);
        return name;
    }
    std::atomic<int> untouched { 0 };
    std::atomic<int> drawn { 0 };
    // Caps the stage was given: each one a negotiation of its neighbours.
    std::atomic<int> capsEvents { 0 };

private:
    static GstPadProbeReturn onIn(GstPad *, GstPadProbeInfo *info, gpointer data)
    {
        static_cast<StageWatch *>(data)->mLastIn = GST_PAD_PROBE_INFO_BUFFER(info);
        return GST_PAD_PROBE_OK;
    }
    static GstPadProbeReturn onEvent(GstPad *, GstPadProbeInfo *info, gpointer data)
    {
        if (GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_CAPS)
            ++static_cast<StageWatch *>(data)->capsEvents;
        return GST_PAD_PROBE_OK;
    }
    static GstPadProbeReturn onOut(GstPad *, GstPadProbeInfo *info, gpointer data)
    {
        auto *self = static_cast<StageWatch *>(data);
        if (GST_PAD_PROBE_INFO_BUFFER(info) == self->mLastIn.load())
            ++self->untouched;
        else
            ++self->drawn;
        return GST_PAD_PROBE_OK;
    }
    GstPad *mSink = nullptr;
    GstPad *mSrc = nullptr;
    gulong mInProbe = 0;
    gulong mOutProbe = 0;
    gulong mCapsProbe = 0;
    std::atomic<GstBuffer *> mLastIn { nullptr };
};

// A live test picture through the stage, the last frame kept at its sink;
// stopped and released as it goes.
struct RunningStage
{
    RunningStage()
    {
        pipeline = gst_parse_launch(
            "videotestsrc is-live=true ! video/x-raw,format=I420,width=320,height=240,framerate=30/1 ! glupload "
            "! glcolorconvert ! glupisup name=uiu ! glcolorconvert ! gldownload ! video/x-raw,format=I420 "
            "! videoconvert ! video/x-raw,format=RGBA ! appsink name=sink max-buffers=1 drop=true", nullptr);
        if (!pipeline)
            return;
        uiu = gst_bin_get_by_name(GST_BIN(pipeline), "uiu");
        sink = gst_bin_get_by_name(GST_BIN(pipeline), "sink");
    }
    ~RunningStage()
    {
        if (!pipeline)
            return;
        gst_element_set_state(pipeline, GST_STATE_NULL);
        gst_object_unref(sink);
        gst_object_unref(uiu);
        gst_object_unref(pipeline);
    }
    GstElement *pipeline = nullptr;
    GstElement *uiu = nullptr;
    GstElement *sink = nullptr;
};

}

TestGlUpiSup::tRgb TestGlUpiSup::tFrame::at(double x, double y) const
{
    const int px = qBound(0, int(x * width), width - 1);
    const int py = qBound(0, int(y * height), height - 1);
    const auto *p = reinterpret_cast<const uchar *>(rgba.constData()) + (py * width + px) * 4;
    return { p[0], p[1], p[2] };
}

void TestGlUpiSup::initTestCase()
{
    gst_init(nullptr, nullptr);
    ValdGst::registerElements();
    QVERIFY2(ValdGst::glAvailable(), "GL video needs a display: run under xvfb-run (scripts/test does)");
    mReference = grab(1.0, 0);
    QCOMPARE(mReference.width, 320);
}

TestGlUpiSup::tFrame TestGlUpiSup::frameOf(GstSample *sample)
{
    tFrame frame;
    GstStructure *caps = gst_caps_get_structure(gst_sample_get_caps(sample), 0);
    gst_structure_get_int(caps, "width", &frame.width);
    gst_structure_get_int(caps, "height", &frame.height);
    GstMapInfo map;
    gst_buffer_map(gst_sample_get_buffer(sample), &map, GST_MAP_READ);
    frame.rgba = QByteArray(reinterpret_cast<const char *>(map.data), int(map.size));
    gst_buffer_unmap(gst_sample_get_buffer(sample), &map);
    return frame;
}

TestGlUpiSup::tFrame TestGlUpiSup::grab(double zoom, int zrot, bool *passedThrough, QString *format)
{
    GstElement *pipeline = gst_parse_launch(
        "videotestsrc num-buffers=1 ! video/x-raw,format=I420,width=320,height=240 ! glupload ! glcolorconvert "
        "! glupisup name=uiu ! glcolorconvert ! gldownload ! video/x-raw,format=I420 ! videoconvert "
        "! video/x-raw,format=RGBA "
        "! appsink name=sink", nullptr);
    GstElement *uiu = gst_bin_get_by_name(GST_BIN(pipeline), "uiu");
    g_object_set(uiu, "zoom", zoom, "zrot", zrot, nullptr);
    gst_object_unref(uiu);
    GstElement *sink = gst_bin_get_by_name(GST_BIN(pipeline), "sink");
    StageWatch watch(pipeline);
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstSample *sample = gst_app_sink_try_pull_sample(GST_APP_SINK(sink), 10 * GST_SECOND);
    tFrame frame;
    if (sample) {
        frame = frameOf(sample);
        gst_sample_unref(sample);
    }
    if (passedThrough)
        *passedThrough = watch.untouched == 1 && watch.drawn == 0;
    if (format)
        *format = watch.format();
    gst_object_unref(sink);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    return frame;
}

void TestGlUpiSup::propertiesAndDefaults()
{
    GstElement *uiu = gst_element_factory_make("glupisup", "uiu");
    QVERIFY(uiu);
    double zoom = 0;
    int zrot = -1;
    g_object_get(uiu, "zoom", &zoom, "zrot", &zrot, nullptr);
    QCOMPARE(zoom, 1.0);
    QCOMPARE(zrot, 0);
    g_object_set(uiu, "zoom", 2.00001, "zrot", -90, nullptr);
    g_object_get(uiu, "zoom", &zoom, "zrot", &zrot, nullptr);
    QCOMPARE(zoom, 2.00001);
    QCOMPARE(zrot, -90);
    gst_object_unref(uiu);
}

void TestGlUpiSup::transformsThePicture_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("zrot");
    QTest::newRow("unchanged") << 1.0 << 0;
    QTest::newRow("upside down") << 1.0 << 180;
    QTest::newRow("quarter turn") << 1.0 << 90;
    QTest::newRow("three quarters") << 1.0 << 270;
    QTest::newRow("against the clock") << 1.0 << -90;
    QTest::newRow("full turn") << 1.0 << 360;
    QTest::newRow("zoom 2") << 2.0 << 0;
    QTest::newRow("zoom 2 upside down") << 2.0 << 180;
    QTest::newRow("zoom 1.5 quarter turn") << 1.5 << 90;
}

// A point of the picture moves to centre + zoom * rotation * (point - centre),
// in pixels (a turned picture keeps its proportions), rows running down: a
// quarter turn takes the picture's left to its top.
QString TestGlUpiSup::misplacedBar(const tFrame &frame, double zoom, int zrot) const
{
    if (frame.width != mReference.width || frame.height != mReference.height)
        return QStringLiteral("size %1x%2").arg(frame.width).arg(frame.height);
    const double angle = (zrot % 360) * M_PI / 180.0;
    const double w = frame.width, h = frame.height;
    // Middles of the upper colour bars, away from their edges.
    for (int bar = 2; bar <= 4; ++bar) {
        const double sx = (bar + 0.5) / 7.0;
        const double sy = 0.3;
        const double dx = (sx - 0.5) * w, dy = (sy - 0.5) * h;
        const double ox = 0.5 + zoom * (std::cos(angle) * dx - std::sin(angle) * dy) / w;
        const double oy = 0.5 + zoom * (std::sin(angle) * dx + std::cos(angle) * dy) / h;
        const tRgb want = mReference.at(sx, sy);
        const tRgb got = frame.at(ox, oy);
        if (want.distance(got) >= 48)
            return QStringLiteral("bar %1: want %2 got %3").arg(bar).arg(want.name(), got.name());
    }
    return QString();
}

void TestGlUpiSup::transformsThePicture()
{
    QFETCH(double, zoom);
    QFETCH(int, zrot);
    const tFrame frame = grab(zoom, zrot);
    const QString misplaced = misplacedBar(frame, zoom, zrot);
    QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced));
    if (zoom == 1.0 && zrot % 360 != 0) {
        // Turned really differs from the original where bars differ.
        QVERIFY(frame.at(0.2, 0.2).distance(mReference.at(0.2, 0.2)) > 48);
    }
}

void TestGlUpiSup::noZoomPassesThrough_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("zrot");
    QTest::addColumn<bool>("passedThrough");
    QTest::newRow("zoom 1") << 1.0 << 0 << true;
    QTest::newRow("the server's zoom 1") << 1.00001 << 0 << true;
    QTest::newRow("zoom 1.01") << 1.01 << 0 << false;
    QTest::newRow("the server's zoom 1, turned") << 1.00001 << 90 << false;
}

// Nothing to draw: the frame leaves the stage as the very buffer that came,
// and the picture is the same. Either way the stage takes the stream in its
// own format (the colour converts beside it leave it alone).
void TestGlUpiSup::noZoomPassesThrough()
{
    QFETCH(double, zoom);
    QFETCH(int, zrot);
    QFETCH(bool, passedThrough);
    bool passed = !passedThrough;
    QString format;
    const tFrame frame = grab(zoom, zrot, &passed, &format);
    QCOMPARE(passed, passedThrough);
    QCOMPARE(format, QStringLiteral("I420"));
    if (passedThrough)
        QCOMPARE(frame.rgba, mReference.rgba);
    else
        QVERIFY(frame.rgba != mReference.rgba);
}

// Turning and zooming a running stream, and back: the frames go through or
// around the transform, and nothing is negotiated again (a negotiation
// stalls the stream while the GL elements beside the stage set up anew).
void TestGlUpiSup::switchesWhileRunning()
{
    RunningStage running;
    QVERIFY(running.pipeline);
    GstElement *uiu = running.uiu;
    GstElement *sink = running.sink;
    GstElement *pipeline = running.pipeline;
    StageWatch watch(pipeline);
    // However the test ends: stopped before the watch's probes go, so no
    // streaming or GL thread outlives the test into the process's exit.
    const auto stop = qScopeGuard([&] { gst_element_set_state(pipeline, GST_STATE_NULL); });
    gst_element_set_state(pipeline, GST_STATE_PLAYING);

    struct tStep {
        double zoom;
        int zrot;
        bool untouched;
    };
    const tStep steps[] = { { 1.0, 0, true }, { 1.00001, 180, false }, { 1.00001, 0, true },
                            { 2.00001, 0, false }, { 1.00001, 360, true } };
    for (const tStep &step : steps) {
        g_object_set(uiu, "zoom", step.zoom, "zrot", step.zrot, nullptr);
        const QString what = QStringLiteral("zoom %1 turned %2").arg(step.zoom).arg(step.zrot);
        // Frames on their way when the setting changed may still show the old one.
        bool seen = false;
        for (int i = 0; i < 300 && !seen; ++i) {
            const int untouched = watch.untouched, drawn = watch.drawn;
            GstSample *sample = gst_app_sink_try_pull_sample(GST_APP_SINK(sink), 10 * GST_SECOND);
            QVERIFY2(sample, qPrintable(what + QStringLiteral(": no frame")));
            const tFrame frame = frameOf(sample);
            gst_sample_unref(sample);
            const bool wentAround = watch.untouched > untouched && watch.drawn == drawn;
            // The test picture's lower part changes from frame to frame.
            const int bars = mReference.rgba.size() / 2;
            const bool same = frame.rgba.left(bars) == mReference.rgba.left(bars);
            seen = step.untouched ? wentAround && same : watch.drawn > drawn && !same;
        }
        QVERIFY2(seen, qPrintable(what));
        QCOMPARE(watch.format(), QStringLiteral("I420"));
    }
    QCOMPARE(watch.capsEvents.load(), 1);
}

// The transform sets up (pool, shader, the renderer's code) with the
// stream's first picture, its drawing dropped, not at the first turn, which
// would stall the stream meanwhile.
void TestGlUpiSup::transformReadyBeforeTheFirstTurn()
{
    RunningStage running;
    QVERIFY(running.pipeline);
    StageWatch watch(running.pipeline);
    const auto stop = qScopeGuard([&] { gst_element_set_state(running.pipeline, GST_STATE_NULL); });
    gst_element_set_state(running.pipeline, GST_STATE_PLAYING);
    for (int i = 0; i < 3; ++i) {
        GstSample *sample = gst_app_sink_try_pull_sample(GST_APP_SINK(running.sink), 10 * GST_SECOND);
        QVERIFY(sample);
        gst_sample_unref(sample);
    }
    QCOMPARE(watch.drawn.load(), 0);
    GstElement *transform = gst_bin_get_by_name(GST_BIN(running.uiu), "transform");
    QVERIFY(transform);
    GstPad *drawnOut = gst_element_get_static_pad(transform, "src");
    GstCaps *caps = gst_pad_get_current_caps(drawnOut);
    gst_object_unref(drawnOut);
    gst_object_unref(transform);
    QVERIFY2(caps, "the transform is not set up before the first turn");
    gst_caps_unref(caps);
}

// Turned and straightened again and again in one stream: each turn shows
// the turned picture, each straightening the picture as it came, and no
// frame leaves the stage in another format than its caps say.
void TestGlUpiSup::turnsAgainAndAgain()
{
    GLibCriticals criticals;
    RunningStage running;
    QVERIFY(running.pipeline);
    GstElement *uiu = running.uiu;
    GstElement *sink = running.sink;
    GstElement *pipeline = running.pipeline;
    gst_element_set_state(pipeline, GST_STATE_PLAYING);

    struct tStep {
        double zoom;
        int zrot;
    };
    const tStep steps[] = { { 1.0, 180 }, { 1.0, 0 }, { 1.0, 180 }, { 1.0, 0 }, { 2.0, 0 },
                            { 1.0, 0 },   { 1.0, 180 }, { 1.0, 0 }, { 2.0, 180 }, { 1.0, 0 } };
    for (const tStep &step : steps) {
        g_object_set(uiu, "zoom", step.zoom, "zrot", step.zrot, nullptr);
        const QString what = QStringLiteral("zoom %1 turned %2").arg(step.zoom).arg(step.zrot);
        // Frames on their way when the setting changed may still show the old
        // one; then every frame shows the new one.
        QString misplaced = QStringLiteral("no frame");
        int shown = 0;
        for (int i = 0; i < 300 && shown < 10; ++i) {
            GstSample *sample = gst_app_sink_try_pull_sample(GST_APP_SINK(sink), 10 * GST_SECOND);
            QVERIFY2(sample, qPrintable(what + QStringLiteral(": no frame")));
            const tFrame frame = frameOf(sample);
            gst_sample_unref(sample);
            misplaced = misplacedBar(frame, step.zoom, step.zrot);
            if (shown > 0 || misplaced.isEmpty())
                QVERIFY2(misplaced.isEmpty(), qPrintable(what + QStringLiteral(": ") + misplaced));
            shown += misplaced.isEmpty();
        }
        QVERIFY2(shown == 10, qPrintable(what + QStringLiteral(": ") + misplaced));
        QCOMPARE(criticals.count(), 0);
    }
}

QTEST_GUILESS_MAIN(TestGlUpiSup)
#include "tst_glupisup.moc"
