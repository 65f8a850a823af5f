/*
 * Abstract base that turns broker messages into typed calls on a subclass, and typed results back
 * into messages. A map of parser functions links incoming topics to the process_ methods, whose
 * counterparts are the virtual operations a subclass supplies. Results travel the other way
 * through the update_ publishers and the publishTopic overloads, ending as a sent message or as
 * one in the hold queue. Both directions share the client pointer, while the status and version
 * fields back the getters. The topic parsing helpers are static and work on their arguments alone.
 */
#ifndef MQTTBASE_H
#define MQTTBASE_H

#include "DkTypes.h"
#include "ValdMqttClient.h"
#include "ValdMqttTopics.h"

#include <QByteArray>
#include <QJsonArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// The device API on the unit's own broker: the client, the request filters
// and their parsers, and the publishers of the update topics. A request
// reaches one handler operation (implemented by MQTTHandler); what is
// published while the broker is away waits in a bounded hold queue, and
// the retained state is published again after every reconnection.
class MQTTBase : public QObject
{
    Q_OBJECT
public:
    // Keeps the retain flag beside topic and payload, so that a message sent later still goes out
    // the way its publisher asked for.
    struct tMqttTopicAndMessage {
        QString topic;
        QByteArray payload;
        // A broker stores the last retained message of a topic and hands it to later subscribers;
        // false suits one-off answers that a newcomer should not see.
        bool retain = false;
    };

    // Beyond this many held messages the oldest of the same topic goes first.
    static constexpr int HOLD_QUEUE_LIMIT = 256;
    // Waits between reconnection attempts: doubled after each failure.
    static constexpr int RECONNECT_FIRST_MSEC = 1000;
    // Doubling from 1000 gives 1000, 2000, 4000, 8000 and 16000; the next step, 32000, would pass
    // this cap.
    static constexpr int RECONNECT_MAX_MSEC = 30000;

    explicit MQTTBase(QObject *parent = nullptr);
    ~MQTTBase() override;

    void init(const QString &host, int port);
    // Static so that MQTTClient can ask for the same ID without owning an MQTTBase.
    static QString getClientID();
    // A payload read as UTF-8 text up to its first NUL byte.
    static QString textUpToNul(const QByteArray &payload);

    // Wrap text in a QByteArray before calling. A bare string literal would pick the bool
    // overload, because C++ prefers the built-in pointer-to-bool conversion over constructing a
    // QByteArray.
    void publishTopic(const QString &topic, const QByteArray &payload, bool retain);
    // Also the match for a uchar, which promotes to int.
    void publishTopic(const QString &topic, int value, bool retain);
    void publishTopic(const QString &topic, bool value, bool retain);
    void publishTopic(const QString &topic, double value, bool retain);

    void subscribeToSignals(const QStringList &extraFilters);

    // The three forms differ in the words they hand back: leaf; leaf and handle; card, leaf and
    // handle. Test the result before using the output arguments.
    static bool getSubTopic(const QString &topic, const QString &root, QString &leaf);
    static bool getSubTopic(const QString &topic, const QString &root, QString &leaf, QString &handle);
    static bool getSubTopic(const QString &topic, const QString &root, QString &card, QString &leaf, QString &handle);

    bool isConnected() const;
    // Null until a client has been set, so callers must check it. The const pointer lets them look
    // at the client but not reconfigure it.
    const ValdMqttClient *client() const { return mClient; }
    QStringList topicFilters() const { return mTopicFilters; }
    // Returned by value: the caller gets a snapshot that later sends and holds do not change.
    QVector<tMqttTopicAndMessage> pendingMessages() const { return mPendingMessages; }
    VALD_MQTT::eDEVICE_STATUS deviceStatus() const { return mDeviceStatus; }
    VALD_MQTT::eMEDIA_STATUS mediaStatus() const { return mMediaStatus; }
    QString swVersion() const { return mSWVersion; }
    QString btnBrdVersion() const { return mBtnBrdVersion; }

signals:
    // Declared for the controller's wiring; the device API never asks for a shutdown.
    void startShutdownProcess(int timeoutMSec = -1,
                              DK_TYPES::eAppStatus reason = DK_TYPES::APP_STATUS_GENERIC_SHUTDOWN);

public slots:
    // The pure virtual slots from here on make the class abstract. A connection made to the base
    // slot still reaches the override of the subclass.
    virtual void connectedToBroker(bool connected) = 0;
    virtual void topicSubscribed(QString topic, bool subscribed, uchar qos) = 0;
    virtual bool isCardSupported(VALD_MQTT::eFILE_SYSTEM_TYPES card) = 0;
    virtual void device_status_battery(QString leaf) = 0;
    virtual void device_status_info(QString leaf) = 0;
    virtual void device_status_version(QString leaf) = 0;
    virtual void device_status_time(QString leaf, QString text) = 0;
    // Not pure, unlike most of its neighbours: a subclass may leave it out and inherit the base
    // body. The same holds for device_upgrade.
    virtual void device_status_hdmi(QString leaf, QString text);
    virtual void device_status_mic(QString leaf, int value) = 0;
    virtual void device_upgrade(QString leaf, QString text);
    virtual void imager_LED(QString leaf, uchar level) = 0;
    virtual void imager_zoom(QString leaf, double zoom) = 0;
    virtual void imager_camera(QString leaf, uchar camIdx) = 0;
    virtual void imager_UIU(QString leaf, bool enable) = 0;
    virtual void media_mode(QString leaf, int mode) = 0;
    virtual void media_status(QString leaf) = 0;
    virtual void media_capture(VALD_MQTT::eFILE_SYSTEM_TYPES card, QString leaf) = 0;
    virtual void media_upload(VALD_MQTT::eFILE_SYSTEM_TYPES card, QString leaf) = 0;
    virtual void media_barcode(QString leaf, bool flag) = 0;
    // The handle that comes with a request is also a parameter of the update_files_ publishers,
    // which lets an implementation pass it back so the requester can match the answer.
    virtual void files_filesystem(VALD_MQTT::eFILE_SYSTEM_TYPES card, QString leaf, QString handle) = 0;
    // Takes the payload as raw bytes rather than text, so file content with NUL bytes can pass
    // through whole.
    virtual void files_files(VALD_MQTT::eFILE_SYSTEM_TYPES card, QString leaf, QString handle,
                             QByteArray payload) = 0;
    virtual void config_wifi(QString leaf, QString handle, QString text) = 0;
    virtual void eng_log(QString leaf, QString handle) = 0;
    virtual void eng_mfg(QString leaf, QString handle, QString text) = 0;

    // Publishers of the update topics.
    void update_device_status(VALD_MQTT::eDEVICE_STATUS status);
    void update_device_error(VALD_MQTT::eDEVICE_ERROR err);
    void update_device_status_battery_statusBattery(int pct);
    void update_device_status_battery_statusCharging(bool isCharging);
    void update_device_status_info(QString partNumber, QString serialNumber, QString uuid, QString boardID);
    void update_device_status_version(QString SW, QString btnBrd, bool request = false);
    void update_device_status_time(QString time);
    void update_device_status_hdmi(QString status);
    void update_device_status_mic(int status);
    void update_imager_led_status(uchar ledValue);
    void update_imager_zoom_status(double zoomValue);
    void update_imager_camera_status(uchar camIdx);
    void update_imager_camera_ncams(int nCams);
    void update_imager_UIU_status(bool uiuValue);
    void update_imager_UIU_angle(int angle);
    void update_media_mode_status(int status);
    void update_media_status_status(VALD_MQTT::eMEDIA_STATUS status);
    // Without an argument this reports MEDIA_CAPTURE_NONE, so callers that mean a real capture
    // state must name it.
    void update_media_status_capture(VALD_MQTT::eMEDIA_CAPTURE capture = VALD_MQTT::MEDIA_CAPTURE_NONE);
    void update_media_capture_path(VALD_MQTT::eFILE_SYSTEM_TYPES card, QString path);
    void update_media_barcode_start();
    void update_media_barcode_stop();
    void update_media_barcode_status(bool status);
    void update_files_filesystem_status(VALD_MQTT::eFILE_SYSTEM_TYPES card, VALD_MQTT::eFILE_SYSTEM_STATUS status,
                                        QString handle);
    // A 64-bit size, since an int ends at 2147483647 bytes, just under 2 GiB. It fits no
    // publishTopic overload directly: int, bool and double are equally good matches, which makes
    // the call ambiguous, so it has to be converted first.
    void update_files_filesystem_size(VALD_MQTT::eFILE_SYSTEM_TYPES card, qulonglong size, QString handle);
    void update_files_filesystem_pct(VALD_MQTT::eFILE_SYSTEM_TYPES card, int size, QString handle);
    void update_files_filesystem_filelist(VALD_MQTT::eFILE_SYSTEM_TYPES card, QJsonArray fileList, QString handle);
    void update_files_files_file(VALD_MQTT::eFILE_SYSTEM_TYPES card, QString filepath, QString handle);
    void updateWifiStats(DK_TYPES::tInfraWifiInfo wifiInfo);
    void update_config_wifi_ssid(QString ssid);
    void update_config_wifi_sigqual(int qual);
    void update_config_wifi_siglvl(int lvl);
    void update_config_wifi_noiselvl(int lvl);
    void update_config_wifi_mode(int mode);
    void update_eng_log_log(QString logFilePath, QString handle);

protected:
    // The map starts empty, so it must be filled before any request can find its parser.
    void setFuncMap();
    // Sends the retained state of the previous connection, then the hold
    // queue oldest first, so each retained topic ends on its newest value.
    void publishHeldMessages();

    // The process_ methods share the signature stored in mFuncMap; a new parser has to keep it to
    // be registered there.
    void process_device_status_battery(const QString &topic, const QByteArray &payload);
    void process_device_status_info(const QString &topic, const QByteArray &payload);
    void process_device_status_version(const QString &topic, const QByteArray &payload);
    void process_device_status_time(const QString &topic, const QByteArray &payload);
    void process_device_status_hdmi(const QString &topic, const QByteArray &payload);
    void process_device_status_mic(const QString &topic, const QByteArray &payload);
    void process_device_upgrade(const QString &topic, const QByteArray &payload);
    void process_imager_LED(const QString &topic, const QByteArray &payload);
    void process_imager_zoom(const QString &topic, const QByteArray &payload);
    void process_imager_camera(const QString &topic, const QByteArray &payload);
    void process_imager_UIU(const QString &topic, const QByteArray &payload);
    void process_media_mode(const QString &topic, const QByteArray &payload);
    void process_media_status(const QString &topic, const QByteArray &payload);
    void process_media_capture(const QString &topic, const QByteArray &payload);
    void process_media_upload(const QString &topic, const QByteArray &payload);
    void process_media_barcode(const QString &topic, const QByteArray &payload);
    void process_files_filesystem(const QString &topic, const QByteArray &payload);
    void process_files_files(const QString &topic, const QByteArray &payload);
    void process_config_wifi(const QString &topic, const QByteArray &payload);
    void process_eng_log(const QString &topic, const QByteArray &payload);
    void process_eng_mfg(const QString &topic, const QByteArray &payload);

    // Stays null until a client is created; code that can run before then must test it.
    ValdMqttClient *mClient = nullptr;
    // Keys are unique: registering a second parser under the same key replaces the first.
    QMap<QString, std::function<void(const QString &, const QByteArray &)>> mFuncMap;
    QString mSWVersion = QStringLiteral("0");
    QString mBtnBrdVersion = QStringLiteral("2");
    // Starts as busy, and the media status below as not ready, so the getters claim no readiness
    // before a status has been set.
    VALD_MQTT::eDEVICE_STATUS mDeviceStatus = VALD_MQTT::DEVICE_STATUS_BUSY;
    VALD_MQTT::eMEDIA_STATUS mMediaStatus = VALD_MQTT::MEDIA_STATUS_NOT_READY;
    // Order matters here: messages are appended in the order of publishing, and sending them out
    // of order could leave an older value as the last one on a topic.
    QVector<tMqttTopicAndMessage> mPendingMessages;
    QStringList mTopicFilters;

private slots:
    void onConnected();
    void onDisconnected();
    void onSubscribed(const QString &topic, quint8 qos);
    void onUnsubscribed(const QString &topic);
    void onReceived(const QString &topic, const QByteArray &payload);
    void onClientError(ValdMqttClient::eError err);

private:
    void send(const tMqttTopicAndMessage &message);
    void hold(const tMqttTopicAndMessage &message);
    bool dispatch(const QString &topic, const QByteArray &payload);
    // The card of a topic word that names a configured storage; device error 5 otherwise.
    bool supportedCard(const QString &word, VALD_MQTT::eFILE_SYSTEM_TYPES &card);
    // A leaf-only request: device error 1 when the topic does not parse.
    bool leafOf(const QString &topic, const char *root, QString &leaf);
    // Two outputs for the request families whose operations take a handle, such as config_wifi and
    // eng_log.
    bool leafAndHandleOf(const QString &topic, const char *root, QString &leaf, QString &handle);
    // root/<card word>/tail; nothing for a value that names no card.
    void publishCardTopic(const char *root, VALD_MQTT::eFILE_SYSTEM_TYPES card, const QString &tail,
                          const QByteArray &payload);

    // The last value sent on each retained topic, for the next connection.
    QMap<QString, tMqttTopicAndMessage> mRetainedState;
};

#endif // MQTTBASE_H
