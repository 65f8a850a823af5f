#ifndef DBUSHANDLER_H
#define DBUSHANDLER_H

#include <QObject>
#include <QString>

// The D-Bus face of lumaris: the adaptor calls these slots, which hand each
// request on as a signal; the server's events come back as D-Bus signals,
// always sent from the main thread.
class DbusHandler : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *SERVICE_NAME = "com.valdrix.Lumaris";
    static constexpr const char *OBJECT_PATH = "/";

    explicit DbusHandler(QObject *parent = nullptr);

    // Creates the adaptor and registers service and object on the system bus;
    // false when the bus refuses either.
    bool init();

public slots:
    void requestClientStatus();
    void requestUpdateZoom(double zoom);
    void requestUpdateDisconnectedIpAddr(const QString &ipAddr);
    void requestUpdateUiuAngle(int angle);
    void requestUpdateTextOverlay(const QString &text);
    void requestUpdateTimeStampEnabled(bool isEnabled);
    void requestStreamResolution(int res);
    void requestRtspClientCleanup();
    void updateStreamingStatus(int status);
    void sendClientConnected();
    void sendAllClientsDisconnected();

signals:
    // Relayed to D-Bus by the adaptor.
    void clientConnected();
    void allClientsDisconnected();
    void streamingStatus(int status);

    void internalRequestClientStatus();
    void internalRequestZoom(double zoom);
    void ipAddrDisconnected(const QString &ipAddr);
    void internalRequestUiuAngle(int angle);
    void internalRequestTextOverlay(const QString &text);
    void internalRequestTimeStampEnable(bool isEnabled);
    void internalRequestStreamResolution(int res);
    void cleanupRtspClients();
    void internalClientConnected();
    void internalAllClientsDisconnected();

private slots:
    void dbusSendConnected();
    void dbusSendDisconnected();
};

#endif // DBUSHANDLER_H
