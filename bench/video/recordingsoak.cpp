// Recordings in a row on dravik's live pipeline with the test camera, for the
// soak benchmark: "ROUNDS SECONDS FOLDER" records ROUNDS files of SECONDS
// each and prints the process's resident memory after the first and after
// the last recording, and their difference; then starts and stops the RTSP
// branch ROUNDS times and prints the same. GStreamer is shut down at the
// end, so that GST_TRACERS=leaks reports what outlived it.
#include <gst/gst.h>

#include "FrameMemory.h"
#include "DravikMain.h"
#include "GstFSM.h"
#include "ValdGst.h"
#include "ValdPipeline.h"
#include "LoopWait.h"

#include <QFile>

using namespace LOOP_WAIT;

namespace {

// Resident memory of this process in KiB.
long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

}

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

        long first = 0;
        printf("round rss_kib\n");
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
            const long rss = residentKiB();
            if (round == 1)
                first = rss;
            printf("%d %ld\n", round, rss);
            fflush(stdout);
        }
        const long last = residentKiB();
        printf("recordings: after the first: %ld KiB, after the last: %ld KiB, grown: %ld KiB\n", first, last,
               last - first);

        // The RTSP branch and the encoder branch come and go as often.
        auto branchThere = [&] {
            GstElement *sink = gst_bin_get_by_name(GST_BIN(pipeline.pipeline()), "udpsink");
            if (sink)
                gst_object_unref(sink);
            return sink != nullptr;
        };
        long rtspFirst = 0;
        for (int round = 1; round <= rounds && status == 0; ++round) {
            pipeline.processDbusRequest(2, QString());
            if (!waitFor(branchThere))
                status = 1;
            runFor(200);
            pipeline.processDbusRequest(3, QString());
            if (!waitFor([&] { return !branchThere() && !pipeline.encoderTee(); }))
                status = 1;
            if (round == 1)
                rtspFirst = residentKiB();
        }
        const long rtspLast = residentKiB();
        printf("RTSP branch: after the first: %ld KiB, after the last: %ld KiB, grown: %ld KiB\n", rtspFirst,
               rtspLast, rtspLast - rtspFirst);
        pipeline.processShutItDownRightNow();
    }
    gst_deinit();
    return status;
}
