#ifndef REELMQTTCLIENT_H
#define REELMQTTCLIENT_H

#include "DkTypes.h"
#include "RepeatedLog.h"
#include "ValdMqttClient.h"

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

// The unit's client of the cable reel's MQTT broker: one connection at a
// time, the reel's update topics turned into typed signals, one slot per
// request to the reel. Lives in the main thread; the owner decides when to
// connect and reconnect. Requests made while the broker is not connected are
// dropped.
class ReelMQTTClient : public QObject
{
    Q_OBJECT
public:
    // The largest file sent to the reel, whole in one message: setting
    // VALD_REEL_UPDATE_MAX_BYTES (128 MiB).
    static qint64 maxFileBytes();
    enum eLinkState { LINK_CONNECTING = 1, LINK_CONNECTED = 2, LINK_DISCONNECTED = 3 };

    // The owner's slot handleReelIpv4() is called directly when the ipv4
    // subscription is acknowledged. The owner is not the Qt parent.
    explicit ReelMQTTClient(QObject *owner = nullptr);
    ~ReelMQTTClient() override;

    void connectToBroker(const QString &host, int port);
    void disconnectClient();
    int linkState() const { return mConnState; }

    static QString getClientID();
    // The login's password: setting REEL_MQTT_PASSWORD; never logged.
    static QByteArray brokerPassword();
    static bool getSubTopic(const QString &topic, const QString &root, QString &leaf);

    void setFuncMap();
    void connectedToBroker(bool connected);
    void topicSubscribed(const QString &topic, bool subscribed, quint8 qos);

    void publishTopic(const QString &topic, const QByteArray &payload, bool retain) const;
    void publishTopic(const QString &topic, int value, bool retain) const;
    void publishTopic(const QString &topic, bool value, bool retain) const;
    void publishTopic(const QString &topic, double value, bool retain) const;

signals:
    void updateReelMqttStatus(bool connected);
    void updateReelDisplacement(double displacement);
    void updateReelBattery(int percent);
    void updateReelBatteryAdc(int adc);
    void updateReelBatteryShared(bool isShared);
    void updateReelSondeFrequency(DK_TYPES::eREEL_FREQUENCY freq);
    void updateReelLedLevel(int level);
    void updateSetReelZoomLevel(double level);
    void updateGetReelZoomLevel();
    void updateReelSwVersion(QString version);
    void updateReelUpgradeEvent(DK_TYPES::eEVENT_REEL_UPDATE event);
    void updateReelUpgradeStart(); // the reel's start request arrives as updateReelUpgradeEvent(START)
    void updateReelTemperature(int temp, DK_TYPES::eTEMP_STATUS tempStatus);
    void updateSetReelUiuStatus(bool isEnabled);
    void updateGetReelUiuStatus();
    void updateReelUiuRoll(int angle);
    void updateReelUiuPitch(int angle);
    void updateReelIpv4();
    void updateReelSSID(QString payload);
    void updateGetReelUnits();
    void updateSetReelUnits(DK_TYPES::eUNITS units);
    void updateReelShutdown(int msec, DK_TYPES::eAppStatus reason);
    void updateGetClockInfo();
    void updateReelEngineeringInfo(QStringList info);
    void updateReelExposureValue(int value);
    void updateReelExposureStatus(bool status);

public slots:
    void request_set_reel_imager_led(int level);
    void request_set_reel_sonde_frequency(DK_TYPES::eREEL_FREQUENCY freq);
    void request_get_reel_sonde_frequency();
    void request_set_reel_zoom(double level);
    void request_set_reel_upgrade_fw_create(QString checksum);
    void request_set_reel_upgrade_fw_upload(QString filePath);
    void request_set_reel_upgrade_fw_upgrade();
    void request_set_reel_upgrade_uboot_create(QByteArray checkSum);
    void request_set_reel_upgrade_uboot_upload(QByteArray filePath);
    void request_set_reel_upgrade_uboot_upgrade();
    void request_set_reel_uiu(bool isEnabled);
    void request_set_reel_ipv4(QString ipv4);
    void request_set_reel_units(DK_TYPES::eUNITS units);
    void request_set_reel_meter_zero();
    void request_set_reel_exposure_level(int level);
    void request_set_reel_exposure_status(bool isEnabled);
    void request_set_reel_shutdown(DK_TYPES::eAppStatus reason);
    void request_set_reel_clock_status(bool isEnabled);
    void request_set_reel_clock_value(QString dateTime);
    void request_get_reel_version();
    void request_get_reel_temperature();
    void request_get_reel_displacement();
    void request_get_reel_units();
    void request_get_reel_uiu();
    void request_get_reel_zoom();
    void request_get_reel_led();
    void request_get_reel_batt_info();
    void request_get_reel_engineering_info();

private slots:
    void onConnected();
    void onDisconnected();
    void onSubscribed(const QString &topic, quint8 qos);
    void onUnsubscribed(const QString &topic);
    void onReceived(const QString &topic, const QByteArray &payload);
    void onClientError(ValdMqttClient::eError err);

private:
    using tHandler = std::function<void(const QString &, const QByteArray &)>;

    void releaseClient();
    void publishFile(const QString &topic, const QString &filePath) const;
    bool leafOf(const QString &topic, const char *root, QString &leaf) const;
    // Zero when empty; false when a non-empty payload does not parse. With
    // logValue a non-empty payload's value is logged, parsed or not.
    static bool numberOrZero(const QByteArray &payload, int &value, bool logValue);
    static bool numberOrZero(const QByteArray &payload, double &value, bool logValue);

    void process_reel_version(const QString &topic, const QByteArray &payload);
    void process_reel_battery(const QString &topic, const QByteArray &payload);
    void process_reel_meter(const QString &topic, const QByteArray &payload);
    void process_reel_unit(const QString &topic, const QByteArray &payload);
    void process_reel_sonde(const QString &topic, const QByteArray &payload);
    void process_reel_led(const QString &topic, const QByteArray &payload);
    void process_reel_zoom(const QString &topic, const QByteArray &payload);
    void process_reel_upgrade(const QString &topic, const QByteArray &payload);
    void process_reel_temperature(const QString &topic, const QByteArray &payload);
    void process_reel_uiu(const QString &topic, const QByteArray &payload);
    void process_reel_ipv4(const QString &topic, const QByteArray &payload);
    void process_reel_power(const QString &topic, const QByteArray &payload);
    void process_reel_ssid(const QString &topic, const QByteArray &payload);
    void process_reel_exposure(const QString &topic, const QByteArray &payload);
    void process_reel_clock(const QString &topic, const QByteArray &payload);
    void process_reel_engineering(const QString &topic, const QByteArray &payload);

    void reel_version(const QString &leaf, const QString &text);
    void reel_battery(const QString &leaf, int value);
    void reel_meter(const QString &leaf, double value);
    void reel_unit(const QString &leaf, int value);
    void reel_sonde(const QString &leaf, int value);
    void reel_led(const QString &leaf, int value);
    void reel_zoom(const QString &leaf, double value);
    void reel_upgrade_fw(const QString &leaf, int value);
    void reel_upgrade_uboot(const QString &leaf, int value);
    void reel_temperature(const QString &leaf, const QStringList &fields);
    void reel_uiu(const QString &leaf, const QByteArray &payload);
    void reel_ipv4(const QString &leaf);
    void reel_power(const QString &leaf, int value);
    void reel_ssid(const QString &leaf, const QString &text);
    void reel_exposure(const QString &leaf, int value);
    void reel_clock(const QString &leaf);
    void reel_engineering(const QString &leaf, const QStringList &fields);

    ValdMqttClient *mpMqttClient = nullptr;
    int mConnState = LINK_DISCONNECTED;
    QPointer<QObject> mpReelHandler;
    QMap<QString, tHandler> mFuncMap;
    QByteArray mPassword;
    // Requests while the reel's broker is away: one line, then a count.
    mutable RepeatedLog mNotConnectedLog { QStringLiteral("not connected") };
    // Failed connections, one line per kind until a connection succeeds.
    RepeatedLog mErrorLog { QString() };
    ValdMqttClient::eError mLastError = ValdMqttClient::eErrorNone;
    // Where the attempts since the last connection went.
    QString mAttemptHost;
};

#endif // REELMQTTCLIENT_H
