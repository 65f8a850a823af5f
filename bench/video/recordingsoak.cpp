// Recordings in a row on dravik's live pipeline with the test camera, for the
// soak benchmark: "ROUNDS SECONDS FOLDER [TURNS]" records ROUNDS files of
// SECONDS each and prints the process's resident memory after each
// ("recording N MB"); with TURNS, each recording is turned and straightened,
// zoomed and unzoomed TURNS times as the controller does, so that its pictures
// switch between the way round the GL stage and the way through it; then starts and stops the RTSP branch ROUNDS times and prints the same
// ("rtsp N MB"); the script judges their trends. GStreamer is shut down at the
// end, so that GST_TRACERS=leaks reports what outlived it.
#include <atomic>

#include <gst/gst.h>

#include "FrameMemory.h"
#include "DravikMain.h"
#include "GstFSM.h"
#include "ValdGst.h"
#include "ValdGstTypes.h"
#include "ValdPipeline.h"
#include "LoopWait.h"
#include "../ProcessCpu.h"

using namespace LOOP_WAIT;

namespace {

// Pictures out of the recording's GL stage, counted on its output.
GstPadProbeReturn countPicture(GstPad *, GstPadProbeInfo *, gpointer counter)
{
    ++*static_cast<std::atomic<int> *>(counter);
    return GST_PAD_PROBE_OK;
}

// Turns and straightens, zooms and unzooms the recording TURNS times over
// SECONDS, as the controller sets roll and zoom. Each turn or zoom must take
// the pictures through the stage (some drawn by it); false when one did not.
bool turnDuringRecording(ValdPipeline &pipeline, int turns, int seconds)
{
    GstElement *stage = gst_bin_get_by_name(GST_BIN(pipeline.recordPipeline()), ValdGstTypes::UIU_NAME);
    if (!stage)
        return false;
    std::atomic<int> drawn { 0 };
    GstPad *out = gst_element_get_static_pad(stage, ValdGstTypes::SRC_PAD);
    const gulong probe = gst_pad_add_probe(out, GST_PAD_PROBE_TYPE_BUFFER, countPicture, &drawn, nullptr);
    // Four changes a turn: turned, straight, zoomed, unzoomed.
    const int step = seconds * 1000 / (4 * turns);
    bool switched = true;
    auto through = [&] {
        const int before = drawn;
        switched = waitFor([&] { return drawn > before; }) && switched;
        runFor(step);
    };
    for (int turn = 0; turn < turns; ++turn) {
        pipeline.processUpdateRollAngle(90 * (1 + turn % 3));
        through();
        pipeline.processUpdateRollAngle(0);
        runFor(step);
        pipeline.processUpdateZoomLevel(1.5 + turn % 2);
        through();
        pipeline.processUpdateZoomLevel(1.0);
        runFor(step);
    }
    gst_pad_remove_probe(out, probe);
    gst_object_unref(out);
    gst_object_unref(stage);
    return switched;
}

}

int main(int argc, char **argv)
{
    // As dravik does, so that the soak measures what the unit keeps.
    FRAME_MEMORY::keepFramesInHeap();
    gst_init(&argc, &argv);
    ValdGst::registerElements();
    int status = 0;
    {
        QCoreApplication app(argc, argv);
        const QStringList args = app.arguments();
        const int rounds = args.value(1, QStringLiteral("50")).toInt();
        const int seconds = args.value(2, QStringLiteral("3")).toInt();
        const QString folder = args.value(3, QStringLiteral("/mnt/sdcard/DCIM/100VALDC"));
        const int turns = args.value(4, QStringLiteral("0")).toInt();
        DravikMain main;
        ValdPipeline &pipeline = *main.videoPipeline();
        pipeline.setStorageLocations({ folder });
        pipeline.init();
        VideoNamespace::VideoNodeList nodes;
        nodes.updateNode(QStringLiteral("/dev/video0"), true);
        pipeline.updateVideoNode(nodes);
        int created = 0;
        QObject::connect(&pipeline, &ValdPipelineBase::videoCreated, [&] { ++created; });
        runFor(1000);

        for (int round = 1; round <= rounds && status == 0; ++round) {
            const QString file = QStringLiteral("%1/soak%2.avi").arg(folder).arg(round % 2);
            pipeline.processDbusRequest(0, file);
            if (!waitFor([&] { return pipeline.fsm()->isVideoActive(); })) {
                status = 1;
                break;
            }
            if (turns > 0 && !turnDuringRecording(pipeline, turns, seconds)) {
                fprintf(stderr, "recording %d: a turn or zoom did not take the pictures through the GL stage\n",
                        round);
                status = 1;
            } else if (turns == 0) {
                runFor(seconds * 1000);
            }
            pipeline.processDbusRequest(1, QString());
            if (!waitFor([&] { return created == round; }))
                status = 1;
            runFor(200);
            printf("recording %d %.1f\n", round, processRssMB(QCoreApplication::applicationPid()));
            fflush(stdout);
        }

        // The RTSP branch and the encoder branch come and go as often.
        auto branchThere = [&] {
            GstElement *sink = gst_bin_get_by_name(GST_BIN(pipeline.pipeline()), "udpsink");
            if (sink)
                gst_object_unref(sink);
            return sink != nullptr;
        };
        for (int round = 1; round <= rounds && status == 0; ++round) {
            pipeline.processDbusRequest(2, QString());
            if (!waitFor(branchThere))
                status = 1;
            runFor(200);
            pipeline.processDbusRequest(3, QString());
            if (!waitFor([&] { return !branchThere() && !pipeline.encoderTee(); }))
                status = 1;
            printf("rtsp %d %.1f\n", round, processRssMB(QCoreApplication::applicationPid()));
            fflush(stdout);
        }
        pipeline.processShutItDownRightNow();
    }
    gst_deinit();
    return status;
}
