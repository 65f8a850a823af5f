// Memory of the turn-and-zoom stage over many switches on a running stream:
// each round turns the picture (the frames go through the GL transform),
// waits for a turned frame, turns it back (the frames go around it) and
// waits for an untouched one. The resident set swings by a few frames as
// buffers come and go, so each block of rounds counts with its lowest
// sample; the growth per round is a straight line fitted over the blocks
// after the warm-up.
//
// Each turn makes the stage's neighbours negotiate again: the colour
// converts beside it switch between passing the frames on and converting
// them to RGBA and back, and the transform, when the frames come back
// through it, negotiates its buffers anew. GStreamer's GL library keeps the
// frame buffer of each such negotiation of a GL filter (about 3 KB with
// its depth buffer in Mesa's llvmpipe) until the line stops: a plain line of
// stock elements whose gltransformation is only asked to negotiate again
// does the same. So the same rounds run on a plain GL line without
// glupisup that does this GL work (a caps filter switches the converts
// alike, the transform negotiates again at every turn); what the stage adds
// above that line is ours, and that is judged (GOAL_KB_PER_ROUND, 4 KB). The
// stage's own figure, each line's heap in use and a line without GL (a stock
// element's property changed as often) are shown beside.
// Each line runs in a process of its own, so none inherits another's heap.
// Exits 1 on a missed goal.
//
//   xvfb-run -a build/bench/streamserver/glupisup_soak [ROUNDS]
#include <gst/app/gstappsink.h>
#include <gst/gst.h>

#include "../BenchGoal.h"
#include "ValdGst.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <malloc.h>
#include <string>
#include <vector>

namespace {

constexpr int DEFAULT_ROUNDS = 400;
constexpr int WARM_UP_ROUNDS = 50;
constexpr int BLOCK_ROUNDS = 25;
// A leak of a frame's worth of anything, or of a GL object per switch, shows
// at once; allocator noise stays well below.
constexpr double GOAL_KB_PER_ROUND = 4.0;

double residentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atof(line.c_str() + 6);
    }
    return 0;
}

// Bytes the heap hands out now, in KB: what the process's own allocations
// hold, apart from what the allocator keeps and the driver maps itself.
double heapKb()
{
    const struct mallinfo2 info = ::mallinfo2();
    return double(info.uordblks + info.hblkhd) / 1024.0;
}

// Least-squares slope per round of the blocks' lowest samples.
double slope(const std::vector<double> &samples)
{
    std::vector<double> values;
    for (size_t i = 0; i + BLOCK_ROUNDS <= samples.size(); i += BLOCK_ROUNDS)
        values.push_back(*std::min_element(samples.begin() + long(i), samples.begin() + long(i + BLOCK_ROUNDS)));
    const double n = double(values.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        sx += double(i);
        sy += values[i];
        sxx += double(i) * double(i);
        sxy += double(i) * values[i];
    }
    const double d = n * sxx - sx * sx;
    return d > 0 ? (n * sxy - sx * sy) / d / BLOCK_ROUNDS : 0;
}

struct tStage {
    GstElement *pipeline = nullptr;
    GstElement *element = nullptr;
    GstElement *sink = nullptr;
};

tStage start(const char *line, const char *name)
{
    tStage stage;
    stage.pipeline = gst_parse_launch(line, nullptr);
    if (!stage.pipeline)
        return stage;
    stage.element = gst_bin_get_by_name(GST_BIN(stage.pipeline), name);
    stage.sink = gst_bin_get_by_name(GST_BIN(stage.pipeline), "sink");
    gst_element_set_state(stage.pipeline, GST_STATE_PLAYING);
    return stage;
}

void stop(tStage &stage)
{
    gst_element_set_state(stage.pipeline, GST_STATE_NULL);
    gst_object_unref(stage.sink);
    gst_object_unref(stage.element);
    gst_object_unref(stage.pipeline);
}

// Two frames after a change: the second was made with the new setting.
bool frames(tStage &stage)
{
    for (int i = 0; i < 2; ++i) {
        GstSample *sample = gst_app_sink_try_pull_sample(GST_APP_SINK(stage.sink), 10 * GST_SECOND);
        if (!sample)
            return false;
        gst_sample_unref(sample);
    }
    return true;
}

struct tSamples {
    std::vector<double> resident;
    std::vector<double> heap;
};

// Resident set and heap after each round past the warm-up, or none when a frame did not come.
template <typename Switch>
tSamples soak(tStage &stage, int rounds, Switch change)
{
    tSamples samples;
    for (int round = 0; round < rounds; ++round) {
        change(stage.element, true);
        if (!frames(stage))
            return {};
        change(stage.element, false);
        if (!frames(stage))
            return {};
        if (round >= WARM_UP_ROUNDS) {
            samples.resident.push_back(residentKb());
            samples.heap.push_back(heapKb());
        }
    }
    return samples;
}

const char *const HEAD = "videotestsrc is-live=true ! video/x-raw,format=I420,width=640,height=360,framerate=30/1 ";
const char *const TAIL = " ! video/x-raw,format=I420 ! appsink name=sink max-buffers=2 drop=true sync=false";

// One line's rounds in this process; prints "RESULT first last slope heapSlope" (KB).
int runLine(const std::string &line, int rounds)
{
    tStage stage;
    tSamples samples;
    if (line == "stage") {
        stage = start((std::string(HEAD) + "! glupload ! glcolorconvert ! glupisup name=stage ! glcolorconvert ! gldownload"
                       + TAIL).c_str(),
                      "stage");
        samples = soak(stage, rounds, [](GstElement *e, bool turned) {
            g_object_set(e, "zrot", turned ? 90 : 0, "zoom", turned ? 2.00001 : 1.00001, nullptr);
        });
    } else if (line == "gl") {
        // The same GL work in stock elements: the converts switch as the
        // stage's neighbours do (converting to RGBA and back while turned,
        // passing the stream's format on after) and the transform negotiates
        // its buffers again at every turn, as it does when the frames come
        // back through it.
        stage = start((std::string(HEAD) + "! glupload ! glcolorconvert ! capsfilter name=stage"
                       " caps=video/x-raw(memory:GLMemory),format=I420 ! glcolorconvert"
                       " ! gltransformation name=transform rotation-z=90 ! glcolorconvert ! gldownload" + TAIL).c_str(),
                      "stage");
        GstElement *transform = gst_bin_get_by_name(GST_BIN(stage.pipeline), "transform");
        GstPad *transformSrc = transform ? gst_element_get_static_pad(transform, "src") : nullptr;
        samples = soak(stage, rounds, [transformSrc](GstElement *e, bool turned) {
            GstCaps *caps = gst_caps_from_string(turned ? "video/x-raw(memory:GLMemory),format=RGBA"
                                                        : "video/x-raw(memory:GLMemory),format=I420");
            g_object_set(e, "caps", caps, nullptr);
            gst_caps_unref(caps);
            if (turned && transformSrc)
                gst_pad_mark_reconfigure(transformSrc);
        });
        if (transformSrc)
            gst_object_unref(transformSrc);
        if (transform)
            gst_object_unref(transform);
    } else {
        stage = start((std::string(HEAD) + "! videoflip name=stage" + TAIL).c_str(), "stage");
        samples = soak(stage, rounds, [](GstElement *e, bool turned) {
            gst_util_set_object_arg(G_OBJECT(e), "video-direction", turned ? "180" : "identity");
        });
    }
    if (stage.pipeline)
        stop(stage);
    if (samples.resident.empty())
        return 1;
    std::printf("RESULT %.0f %.0f %.3f %.3f\n", samples.resident.front(), samples.resident.back(),
                slope(samples.resident), slope(samples.heap));
    return 0;
}

struct tLine {
    bool ok = false;
    double first = 0;
    double last = 0;
    double slope = 0;
    double heapSlope = 0;
};

// The line's rounds in a process of its own.
tLine measure(const char *self, const char *line, int rounds)
{
    const std::string count = std::to_string(rounds);
    const char *argv[] = { self, "--line", line, count.c_str(), nullptr };
    gchar *out = nullptr;
    gint status = 0;
    tLine result;
    if (!g_spawn_sync(nullptr, const_cast<gchar **>(argv), nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, &out, nullptr,
                      &status, nullptr))
        return result;
    const char *row = out ? std::strstr(out, "RESULT ") : nullptr;
    result.ok = g_spawn_check_wait_status(status, nullptr) && row
            && std::sscanf(row, "RESULT %lf %lf %lf %lf", &result.first, &result.last, &result.slope,
                           &result.heapSlope) == 4;
    g_free(out);
    if (!result.ok)
        std::fprintf(stderr, "the %s line failed or a frame did not come\n", line);
    return result;
}

}

int main(int argc, char **argv)
{
    gst_init(&argc, &argv);
    ValdGst::registerElements();
    if (!ValdGst::glAvailable()) {
        std::fprintf(stderr, "GL video needs a display: run under xvfb-run\n");
        return 1;
    }
    if (argc > 3 && std::string(argv[1]) == "--line")
        return runLine(argv[2], std::atoi(argv[3]));
    const int rounds = argc > 1 ? std::max(WARM_UP_ROUNDS + 3 * BLOCK_ROUNDS, std::atoi(argv[1])) : DEFAULT_ROUNDS;
    const char *self = "/proc/self/exe";
    // One after the other: two GL lines at once on llvmpipe starve each
    // other's frames on a busy machine.
    const tLine stage = measure(self, "stage", rounds);
    const tLine gl = measure(self, "gl", rounds);
    const tLine plain = measure(self, "plain", rounds);
    if (!stage.ok || !gl.ok || !plain.ok) {
        printGoal("glupisup memory per switch round", "not measured: a line failed or a frame did not come",
                  "measured", false);
        return 1;
    }
    std::printf("%d rounds (turned and back), the first %d not counted, each line in a process of its own\n", rounds,
                WARM_UP_ROUNDS);
    std::printf("glupisup:                %6.0f KB to %6.0f KB resident, %6.2f KB a round (heap %6.2f KB)\n",
                stage.first, stage.last, stage.slope, stage.heapSlope);
    std::printf("plain GL line, same turns: %6.0f KB to %6.0f KB resident, %6.2f KB a round (heap %6.2f KB)\n", gl.first,
                gl.last, gl.slope, gl.heapSlope);
    std::printf("no GL (videoflip):       %6.0f KB to %6.0f KB resident, %6.2f KB a round (heap %6.2f KB)\n",
                plain.first, plain.last, plain.slope, plain.heapSlope);
    const double ours = stage.slope - gl.slope;
    const double goal = benchGoal("GOAL_KB_PER_ROUND", GOAL_KB_PER_ROUND);
    const bool met = printGoal("glupisup resident growth per switch round above the plain GL line",
                               benchText("%.2f KB (%.2f against %.2f KB, fitted over %d rounds in blocks of %d)", ours,
                                         stage.slope, gl.slope, rounds - WARM_UP_ROUNDS, BLOCK_ROUNDS),
                               benchText("<= %.1f KB", goal).c_str(), ours <= goal);
    return met ? 0 : 1;
}
