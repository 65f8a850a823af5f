/*
 * Prints the version, passes on the options and runs the relay in Qt's event loop.
 */
#include "CmdOptions.h"
#include "TraceRelay.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

const char *const SW_VERSION = "v24.09.20";

}

int main(int argc, char *argv[])
{
    std::fprintf(stderr, "Hesvik - %s\n", SW_VERSION);
    QCoreApplication app(argc, argv);
    CmdOptions::setCmdOptions(app.arguments());

    // Declared after app, so it is destroyed while app still exists.
    TraceRelay relay;
    relay.start();
    return app.exec();
}
