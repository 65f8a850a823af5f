/*
 * Joins the D-Bus handler and the RTSP server by signals alone, so neither calls the other
 * directly. The constructor makes the connections before the bus or the server thread can raise an
 * event.
 */
#include "LumarisMain.h"

LumarisMain::LumarisMain()
{
    QObject::connect(&mServer, &RTSPServer::clientConnected, &mDbus, &DbusHandler::sendClientConnected);
    QObject::connect(&mServer, &RTSPServer::clientsDisconnected, &mDbus, &DbusHandler::sendAllClientsDisconnected);
    QObject::connect(&mServer, &RTSPServer::updateStreamingStatus, &mDbus, &DbusHandler::updateStreamingStatus);
    // The answer comes back through the first two connections, as connected or disconnected.
    QObject::connect(&mDbus, &DbusHandler::internalRequestClientStatus, &mServer, &RTSPServer::requestClientStatus);
    QObject::connect(&mDbus, &DbusHandler::internalRequestZoom, &mServer, &RTSPServer::updateZoom);
    QObject::connect(&mDbus, &DbusHandler::internalRequestUiuAngle, &mServer, &RTSPServer::updateAngle);
    QObject::connect(&mDbus, &DbusHandler::internalRequestTextOverlay, &mServer, &RTSPServer::updateTextOverlay);
    QObject::connect(&mDbus, &DbusHandler::internalRequestTimeStampEnable, &mServer,
                     &RTSPServer::updateTimeStampEnabled);
    // Closes nothing: the server only reports whether recorded clients remain.
    QObject::connect(&mDbus, &DbusHandler::ipAddrDisconnected, &mServer, &RTSPServer::finishClosedConnection);
    QObject::connect(&mDbus, &DbusHandler::internalRequestStreamResolution, &mServer,
                     &RTSPServer::updateStreamResolution);
    QObject::connect(&mDbus, &DbusHandler::cleanupRtspClients, &mServer, &RTSPServer::cleanupRtspClients);
}

bool LumarisMain::initDbus()
{
    return mDbus.init();
}

// GStreamer must be initialised before the thread starts, as run() builds its pipeline factory
// straight away. Returns without waiting for the port to be opened.
void LumarisMain::start(int argc, char **argv)
{
    mServer.init(argc, argv);
    mServer.start();
}
