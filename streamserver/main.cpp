#include "FrameMemory.h"
#include "LumarisMain.h"
#include "SignalWatch.h"
#include "ValdCore.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    // Frames reuse the heap; a viewer's media returns what it freed at its end.
    FRAME_MEMORY::keepFramesInHeap();
    ValdCore::setFormattedDebugOutput(QStringLiteral("lumaris"));
    QCoreApplication app(argc, argv);
    // Made first, so that it watches until everything else has gone.
    SignalWatch signalWatch;
    signalWatch.start();

    LumarisMain lumaris;
    if (!lumaris.initDbus())
        return 1;
    lumaris.start(argc, argv);
    const int status = app.exec();
    lumaris.server().stopServer();
    return status;
}
