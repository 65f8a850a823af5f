#include "LumarisMain.h"
#include "SignalWatch.h"
#include "ValdCore.h"

#include <QCoreApplication>

#include <malloc.h>

int main(int argc, char **argv)
{
    // Every media allocates and frees its frames anew. Taken from mapped memory
    // they go back to the system when freed; the allocator's default threshold
    // moves up after the first frees, and then they come from the heap, which
    // stays grown (about 30 MB over ten viewer sessions).
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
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
