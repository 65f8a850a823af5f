#ifndef MQTTHANDLER_H
#define MQTTHANDLER_H

#include "MQTTData.h"

class DravikMain;

// The controller's device API object: the connect sequence, the status
// values the controller reports directly, and the request operations.
class MQTTHandler : public MQTTData
{
    Q_OBJECT
public:
    // The software version the API reports.
    static constexpr const char SW_VERSION[] = "346";

    explicit MQTTHandler(DravikMain &main, QObject *parent = nullptr);
    ~MQTTHandler() override;

    // Which storages the calibration names, then connects to the unit's broker.
    void init(bool mmc, bool sd, bool usb);

    bool isCardConnected(VALD_MQTT::eFILE_SYSTEM_TYPES card);
    int battLevel() const { return mBattLevel; }
    bool isBattCharging() const { return mbBattCharging; }

signals:
    void setSSID(QString ssid);
    void setPassphrase(QString passphrase);
    void setHotspot();
    void stopWifi();
    void updateLinuxFW(QString file);
    void hdmiStatus(QString status);
    void deleteFile(VALD_MQTT::eFILE_SYSTEM_TYPES card, QString filePath);
    void updateUpgradeEvent(DK_TYPES::eAppStatus event);

public slots:
    void updateBattLevel(int pct);
    void updateBattCharging(bool isCharging);
    void updateSWVersions(bool request);
    void updateBtnBrdVers(int version);
    void updateRqHostCapture(int action);
    void updateMediaStatus(int status);

    void connectedToBroker(bool connected) override;
    void topicSubscribed(QString topic, bool subscribed, uchar qos) override;
    bool isCardSupported(VALD_MQTT::eFILE_SYSTEM_TYPES card) override;

    void device_status_battery(QString leaf) override;
    void device_status_info(QString leaf) override;
    void device_status_version(QString leaf) override;
    void device_status_time(QString leaf, QString text) override;
    void device_status_mic(QString leaf, int value) override;
    void imager_LED(QString leaf, uchar level) override;
    void imager_zoom(QString leaf, double zoom) override;
    void imager_camera(QString leaf, uchar camIdx) override;
    void imager_UIU(QString leaf, bool enable) override;
    void media_mode(QString leaf, int mode) override;
    void media_status(QString leaf) override;
    void media_capture(VALD_MQTT::eFILE_SYSTEM_TYPES card, QString leaf) override;
    void media_upload(VALD_MQTT::eFILE_SYSTEM_TYPES card, QString leaf) override;
    void media_barcode(QString leaf, bool flag) override;
    void files_filesystem(VALD_MQTT::eFILE_SYSTEM_TYPES card, QString leaf, QString handle) override;
    void files_files(VALD_MQTT::eFILE_SYSTEM_TYPES card, QString leaf, QString handle, QByteArray payload) override;
    void config_wifi(QString leaf, QString handle, QString text) override;
    void eng_log(QString leaf, QString handle) override;
    void eng_mfg(QString leaf, QString handle, QString text) override;

private:
    // A request this build does not serve yet: answered as an invalid topic.
    void notServed(const char *operation, const QString &leaf);

    DravikMain &mMain;
    QString mCreateHandle;
    QString mUpgradeChecksum;
    QString mWifiHandle;
    int mBattLevel = -1;
    bool mbBattCharging = false;
    bool mbMMCSupported = false;
    bool mbSDSupported = false;
    bool mbUSBSupported = false;
};

#endif // MQTTHANDLER_H
