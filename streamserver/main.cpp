#include "FrameMemory.h"
#include "LumarisMain.h"
#include "SignalWatch.h"
#include "ValdCore.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    // Without it about 30 MB more over ten viewer sessions.
    FRAME_MEMORY::keepFramesMapped();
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
