// Recordings in a row on dravik's live pipeline with the test camera, for the
// soak benchmark: "ROUNDS SECONDS FOLDER" records ROUNDS files of SECONDS
// each and prints the process's resident memory after each ("recording N MB"),
// then starts and stops the RTSP branch ROUNDS times and prints the same
// ("rtsp N MB"); the script judges their trends. GStreamer is shut down at the
// end, so that GST_TRACERS=leaks reports what outlived it.
#include <gst/gst.h>

#include "FrameMemory.h"
#include "DravikMain.h"
#include "GstFSM.h"
#include "ValdGst.h"
#include "ValdPipeline.h"
#include "LoopWait.h"
#include "../ProcessCpu.h"

using namespace LOOP_WAIT;

int main(int argc, char **argv)
{
    // As dravik does, so that the soak measures what the unit keeps.
    FRAME_MEMORY::keepFramesMapped();
    gst_init(&argc, &argv);
    ValdGst::registerElements();
    int status = 0;
    {
        QCoreApplication app(argc, argv);
        const QStringList args = app.arguments();
        const int rounds = args.value(1, QStringLiteral("50")).toInt();
        const int seconds = args.value(2, QStringLiteral("3")).toInt();
        const QString folder = args.value(3, QStringLiteral("/mnt/sdcard/DCIM/100VALDC"));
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
            runFor(seconds * 1000);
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
