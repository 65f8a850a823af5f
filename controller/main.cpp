#include <gst/gst.h>
#include <glib-unix.h>

#include "CmdOptions.h"
#include "DravikMain.h"
#include "FrameMemory.h"
#include "ValdCore.h"
#include "ValdGst.h"

#include <QCoreApplication>
#include <csignal>

namespace {

gboolean quitOnSignal(gpointer data)
{
    qInfo("termination requested");
    // A recording in progress is ended with a complete file first.
    static_cast<DravikMain *>(data)->endRecording();
    QCoreApplication::quit();
    return G_SOURCE_CONTINUE;
}

}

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
    // Qt runs on GLib's default context here, so this fires in the event loop.
    g_unix_signal_add(SIGTERM, quitOnSignal, &dravik);
    g_unix_signal_add(SIGINT, quitOnSignal, &dravik);
    dravik.init();
    return app.exec();
}
