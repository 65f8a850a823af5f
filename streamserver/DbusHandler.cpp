/*
 * Passes calls and events between D-Bus and the streaming server as Qt signals, keeping no state
 * of its own. A request slot emits one signal for the server to act on. Client events take two
 * steps, through an internal signal and a private slot that init() connects, so they reach the bus
 * only after init().
 */
#include "DbusHandler.h"

#include "lumaris_adaptor.h"

#include <QDBusConnection>
#include <QDBusError>

#include <cstdio>

DbusHandler::DbusHandler(QObject *parent)
    : QObject(parent)
{
}

// Call it once: a second call would double the connections and the adaptor, and with them the
// signals sent.
bool DbusHandler::init()
{
    connect(this, &DbusHandler::internalClientConnected, this, &DbusHandler::dbusSendConnected);
    connect(this, &DbusHandler::internalAllClientsDisconnected, this, &DbusHandler::dbusSendDisconnected);
    // Must exist before registerObject(), which by default exports an object's adaptors and hooks
    // up their signals.
    new LumarisAdaptor(this);   // relays our signals; owned by this object

    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.registerService(QString::fromLatin1(SERVICE_NAME))) {
        std::printf("Failed to register dbus service\n");
        std::fflush(stdout);
        qWarning("%s", qPrintable(bus.lastError().message()));
        return false;
    }
    if (!bus.registerObject(QString::fromLatin1(OBJECT_PATH), this)) {
        std::printf("Fail to register dbus object!\n");
        std::fflush(stdout);
        return false;
    }
    return true;
}

// Values pass through unchecked; limits such as the overlay's text length are kept by the server.
void DbusHandler::requestClientStatus() { emit internalRequestClientStatus(); }
void DbusHandler::requestUpdateZoom(double zoom) { emit internalRequestZoom(zoom); }
void DbusHandler::requestUpdateDisconnectedIpAddr(const QString &ipAddr) { emit ipAddrDisconnected(ipAddr); }
void DbusHandler::requestUpdateUiuAngle(int angle) { emit internalRequestUiuAngle(angle); }
void DbusHandler::requestUpdateTextOverlay(const QString &text) { emit internalRequestTextOverlay(text); }
void DbusHandler::requestUpdateTimeStampEnabled(bool isEnabled) { emit internalRequestTimeStampEnable(isEnabled); }
void DbusHandler::requestStreamResolution(int res) { emit internalRequestStreamResolution(res); }
void DbusHandler::requestRtspClientCleanup() { emit cleanupRtspClients(); }
void DbusHandler::updateStreamingStatus(int status) { emit streamingStatus(status); }
void DbusHandler::sendClientConnected() { emit internalClientConnected(); }
void DbusHandler::sendAllClientsDisconnected() { emit internalAllClientsDisconnected(); }
void DbusHandler::dbusSendConnected() { emit clientConnected(); }
void DbusHandler::dbusSendDisconnected() { emit allClientsDisconnected(); }
