// dravik's live pipeline alone in a process, for the live-picture benchmark:
// "still" runs it on the still picture, "camera" on the camera module (the
// camera source setting stands in for the V4L2 device).
#include <gst/gst.h>

#include "DravikMain.h"
#include "ValdPipeline.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    gst_init(&argc, &argv);
    QCoreApplication app(argc, argv);
    DravikMain main;
    ValdPipeline &pipeline = *main.videoPipeline();
    pipeline.init();
    if (app.arguments().value(1) == QLatin1String("camera")) {
        VideoNamespace::VideoNodeList nodes;
        nodes.updateNode(QStringLiteral("/dev/video0"), true);
        pipeline.updateVideoNode(nodes);
    }
    return app.exec();
}
