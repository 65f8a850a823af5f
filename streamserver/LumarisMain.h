#ifndef LUMARISMAIN_H
#define LUMARISMAIN_H

#include "DbusHandler.h"
#include "RTSPServer.h"

// The streaming server program: the D-Bus service and the RTSP server wired
// together. Requests run D-Bus -> DbusHandler -> RTSPServer on the main
// thread; the server's events come back to DbusHandler queued.
class LumarisMain
{
public:
    LumarisMain();

    // Registers the D-Bus service; false when the bus refuses it.
    bool initDbus();
    // Initialises GStreamer and starts the server thread.
    void start(int argc, char **argv);

    DbusHandler &dbus() { return mDbus; }
    RTSPServer &server() { return mServer; }

private:
    DbusHandler mDbus;
    RTSPServer mServer;
};

#endif // LUMARISMAIN_H
