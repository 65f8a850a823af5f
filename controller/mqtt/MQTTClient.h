#ifndef MQTTCLIENT_H
#define MQTTCLIENT_H

#include "DkTypes.h"
#include "ValdMqttClient.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

// The controller's client of a camera handle's broker: reads the handle's
// camera, LED, battery, versions and update status, and sends it requests
// (LED, video source, capture mode, picture controls, address, SSID, pings,
// firmware files). It keeps trying to connect every 5 s until it is
// connected; a lost connection is the caller's to make again.
class MQTTClient : public QObject
{
    Q_OBJECT
public:
    static constexpr int CONNECT_DELAY_MSEC = 2000;
    static constexpr int RETRY_MSEC = 5000;

    MQTTClient();
    ~MQTTClient() override;

    void init(const QString &host, int port);
    static QString getClientID();
    // true: the client object is forgotten (neither disconnected nor deleted).
    void updateMqttClient(bool forget);
    void setHandleUbootVersion(const QString &version) { mUbootVersion = version; }

    void publishTopic(const QString &topic, const QByteArray &payload, bool retain);
    void publishTopic(const QString &topic, int value, bool retain);
    void publishTopic(const QString &topic, bool value, bool retain);
    void publishTopic(const QString &topic, double value, bool retain);

    bool isConnected() const;
    const ValdMqttClient *client() const { return mClient; }
    bool isRetrying() const { return mReconnectTimer->isActive(); }
    // The five filters subscribed on every connection.
    static const QStringList &subscribeTopicList();

signals:
    void mqttClientConnected();
    void mqttClientDisconnected();
    void updateReceivedMqttImagerStatus(DK_TYPES::eMQTT_IMAGER_STATUS status);
    void updateReceivedMqttLedLevel(int ledLevel);
    void updateCaptureMode(int mode);
    void updateMediaRqMode(int mode);
    void updateHandleCameraBtnToggled();
    void updateVideoSrc(int videoSrc);
    void updateBatteryPercent(int battPercent);
    void updateBatteryChargingStatus(bool isCharging);
    void updateHandleSwVersion(QString version);
    void updateHandleUbootVersion(QString version);
    void updateHandleSwStatus(int status);
    void updateHandleUbootStatus(int status);
    void pubHandleIPAddress();

public slots:
    void connectToBroker();
    void disconnectFromBroker();
    void enableMqttReconn();
    void checkMqttConn();
    void disableMqttReconn();

    void updateIpAddr(QString ipAddr);
    void updateWifiSsid(QString ssid);
    void requestUpdateVideoSrc(int videoSrc);
    void sendHandlePing();
    void requestHandleSetLedLevel(int action, int lvl);
    void notifyCaptureMode(int mode);
    void updateHandleImageProps(DK_TYPES::tImageProperties props);
    void rqHandleCreateFile(QString checksum);
    void rqHandleUploadFile(QString path);
    void rqHandleUpdateFile();
    void rqHandleUbootCreateFile(QString checksum);
    void rqHandleUbootUploadFile(QString path);
    void rqHandleUbootUpdateFile();
    void requestHandleDisconnect();

private slots:
    void onConnected();
    void onDisconnected();
    void onReceived(const QString &topic, const QByteArray &payload);
    void onClientError(ValdMqttClient::eError err);

private:
    void startConnecting();
    // The update name of root/update/<name>; false (with a warning) otherwise.
    static bool updateLeaf(const QString &topic, const char *root, QString &leaf);
    void processCamera(const QString &topic, const QByteArray &payload);
    void processLed(const QString &topic, const QByteArray &payload);
    void processBattery(const QString &topic, const QByteArray &payload);
    void processVersion(const QString &topic, const QByteArray &payload);
    void processFiles(const QString &topic, const QByteArray &payload);

    ValdMqttClient *mClient = nullptr;
    int mPingCount = 0;
    QTimer *mReconnectTimer;
    QString mUbootVersion;
};

#endif // MQTTCLIENT_H
