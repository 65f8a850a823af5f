#include <gst/gst.h>

#include "CmdOptions.h"
#include "DravikMain.h"
#include "FrameMemory.h"
#include "TerminationSignal.h"
#include "ValdCore.h"
#include "ValdGst.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstring>

int main(int argc, char **argv)
{
    // Frames reuse the heap; a recording returns what it freed at its end.
    FRAME_MEMORY::keepFramesInHeap();
    gst_init(&argc, &argv);
    ValdGst::registerElements();
    ValdCore::setFormattedDebugOutput(QStringLiteral("dravik"));
    QCoreApplication app(argc, argv);

    CmdOptions::setOpts(argc, argv);
    DravikMain dravik;
    TerminationSignal termination;
    QObject::connect(&termination, &TerminationSignal::requested, &dravik, [&dravik] {
        qInfo("termination requested");
        // A recording in progress is ended with a complete file first.
        dravik.endRecording();
        QCoreApplication::quit();
    });
    if (!termination.install())
        qWarning("SIGTERM and SIGINT could not be taken over: %s", strerror(errno));
    dravik.init();
    return app.exec();
}
