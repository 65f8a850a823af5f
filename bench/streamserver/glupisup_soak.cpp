// Memory of the turn-and-zoom stage over many switches on a running stream:
// each round turns the picture (the frames go through the GL transform),
// waits for a turned frame, turns it back (the frames go around it) and
// waits for an untouched one. The resident set swings by a few frames as
// buffers come and go, so each block of rounds counts with its lowest
// sample. Judged: the growth per round, a straight line fitted over the
// blocks after the warm-up; beside it the same rounds of a plain line that
// only changes a stock element's property. Exits 1 on a missed goal.
//
//   xvfb-run -a build/bench/streamserver/glupisup_soak [ROUNDS]
#include <gst/app/gstappsink.h>
#include <gst/gst.h>

#include "../BenchGoal.h"
#include "ValdGst.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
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

// Resident set after each round past the warm-up, or empty when a frame did not come.
template <typename Switch>
std::vector<double> soak(tStage &stage, int rounds, Switch change)
{
    std::vector<double> samples;
    for (int round = 0; round < rounds; ++round) {
        change(stage.element, true);
        if (!frames(stage))
            return {};
        change(stage.element, false);
        if (!frames(stage))
            return {};
        if (round >= WARM_UP_ROUNDS)
            samples.push_back(residentKb());
    }
    return samples;
}

}

int main(int argc, char **argv)
{
    gst_init(&argc, &argv);
    ValdGst::registerElements();
    const int rounds = argc > 1 ? std::max(WARM_UP_ROUNDS + 3 * BLOCK_ROUNDS, std::atoi(argv[1])) : DEFAULT_ROUNDS;
    if (!ValdGst::glAvailable()) {
        std::fprintf(stderr, "GL video needs a display: run under xvfb-run\n");
        return 1;
    }
    const char *head = "videotestsrc is-live=true ! video/x-raw,format=I420,width=640,height=360,framerate=30/1 ";
    const char *tail = " ! video/x-raw,format=I420 ! appsink name=sink max-buffers=2 drop=true sync=false";

    const std::string stageLine = std::string(head)
        + "! glupload ! glcolorconvert ! glupisup name=stage ! glcolorconvert ! gldownload" + tail;
    tStage stage = start(stageLine.c_str(), "stage");
    const std::vector<double> stageKb = soak(stage, rounds, [](GstElement *e, bool turned) {
        g_object_set(e, "zrot", turned ? 90 : 0, "zoom", turned ? 2.00001 : 1.00001, nullptr);
    });
    stop(stage);

    // The floor: a stock element's property changed as often, no GL.
    const std::string plainLine = std::string(head) + "! videoflip name=stage" + tail;
    tStage plain = start(plainLine.c_str(), "stage");
    const std::vector<double> plainKb = soak(plain, rounds, [](GstElement *e, bool turned) {
        gst_util_set_object_arg(G_OBJECT(e), "video-direction", turned ? "180" : "identity");
    });
    stop(plain);

    if (stageKb.empty() || plainKb.empty()) {
        printGoal("glupisup memory per switch round", "not measured: a frame did not come", "measured", false);
        return 1;
    }
    std::printf("%d rounds (turned and back), the first %d not counted\n", rounds, WARM_UP_ROUNDS);
    std::printf("glupisup: %.0f KB to %.0f KB resident; plain videoflip: %.0f KB to %.0f KB\n", stageKb.front(),
                stageKb.back(), plainKb.front(), plainKb.back());
    const double perRound = slope(stageKb);
    const bool met = printGoal("glupisup resident growth per switch round",
                               benchText("%.2f KB (fitted over %zu rounds in blocks of %d; plain videoflip %.2f KB)",
                                         perRound, stageKb.size(), BLOCK_ROUNDS, slope(plainKb)),
                               benchText("<= %.1f KB", GOAL_KB_PER_ROUND).c_str(), perRound <= GOAL_KB_PER_ROUND);
    return met ? 0 : 1;
}
