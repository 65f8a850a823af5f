#include <glib-unix.h>

#include "LumarisMain.h"
#include "ValdCore.h"

#include <QCoreApplication>

#include <csignal>

namespace {

gboolean quitOnSignal(gpointer)
{
    QCoreApplication::quit();
    return G_SOURCE_CONTINUE;
}

}

int main(int argc, char **argv)
{
    ValdCore::setFormattedDebugOutput(QStringLiteral("lumaris"));
    QCoreApplication app(argc, argv);
    // Qt runs on GLib's default context, so these fire in the event loop.
    g_unix_signal_add(SIGTERM, quitOnSignal, nullptr);
    g_unix_signal_add(SIGINT, quitOnSignal, nullptr);

    LumarisMain lumaris;
    if (!lumaris.initDbus())
        return 1;
    lumaris.start(argc, argv);
    const int status = app.exec();
    lumaris.server().stopServer();
    return status;
}
