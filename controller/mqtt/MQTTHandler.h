#ifndef MQTTHANDLER_H
#define MQTTHANDLER_H

#include "MQTTData.h"

#include <QList>

#include <functional>

class QThread;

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
    // The verified upload handed with the last updateLinuxFW, which the
    // install must read: the file of this identity with the content of
    // this checksum, or nothing. Inode 0 (no file) when none was handed.
    HeldFile::tChecked handedPackage() const { return mHandedPackage.checked(); }
    // Asked after an update request of a verified upload: true when the
    // update machine lets it be installed. Without a gate nothing is installed.
    void setInstallGate(std::function<bool()> gate) { mInstallGate = std::move(gate); }
    // A file name from a payload: a plain name, never a path, never one of
    // the unit's own hidden transfer files. Every request naming a file
    // passes here.
    static bool isPlainFileName(const QString &name);
    int battLevel() const { return mBattLevel; }
    // An upload is written to the card and checked on a thread of its own;
    // the other requests are answered meanwhile.
    bool isWritingUpload() const { return mUploadWriter != nullptr; }
    // Runs on the writer's thread before each upload is written (tests hold
    // the writer with it).
    void setWriterHold(std::function<void()> hold) { mWriterHold = std::move(hold); }
    // Requests that wait behind an upload being written: at most this many,
    // their payloads together at most the size of one message.
    static constexpr int MAX_WAITING_REQUESTS = 64;
    bool isBattCharging() const { return mbBattCharging; }
    // Removes what uploads cut short left in the cards' roots (init runs it).
    void removeUploadLeftovers();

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
    void device_status_hdmi(QString leaf, QString text) override;
    void device_status_mic(QString leaf, int value) override;
    void device_upgrade(QString leaf, QString text) override;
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

protected:
    void processDownloadFile(VALD_MQTT::eFILE_SYSTEM_TYPES card, QString name, QString handle);
    void processCreateFile(VALD_MQTT::eFILE_SYSTEM_TYPES card, QString name, QString handle);
    void processUploadFile(VALD_MQTT::eFILE_SYSTEM_TYPES card, QByteArray bytes, QString handle);
    void processUpdateFile(VALD_MQTT::eFILE_SYSTEM_TYPES card, QString name, QString handle);
    void processDeleteFile(VALD_MQTT::eFILE_SYSTEM_TYPES card, QString name);

private:
    void invalidTopic();
    // The unit path of a name on a card's location, checked to stay inside
    // it; empty for a card without a location or a name that is not plain.
    QString cardFilePath(VALD_MQTT::eFILE_SYSTEM_TYPES card, const QString &name) const;
    QString cardLocation(VALD_MQTT::eFILE_SYSTEM_TYPES card) const;
    // The upload is written beside the target and renamed into place once
    // its checksum matches. Returns the open temporary file, or -1.
    int createTransferFile() const;
    void uploadWritten(bool written, const QByteArray &sum, const QString &target);
    static bool placeUpload(const HeldFile &upload, const QString &temp, const QString &target);
    // The end of any update: when the one this transfer handed its package
    // to failed, the package goes here, by the file held (a file that took
    // its name stays). The one removal of a failed upload.
    void handedUpdateEnded(bool succeeded);
    void endTransfer();
    void refuseUpdate();
    // True (the request answered with device error 3) while any update runs.
    bool refusedWhileUpdating(const char *refusal, const QString &subject);
    // Transfer requests that come while an upload is written wait for it,
    // in order; at most one more upload waits. Past the bounds a request is
    // refused on its own, with a device error.
    bool deferWhileWriting(std::function<void()> request, bool isUpload, qint64 bytes);
    void runDeferred();

    DravikMain &mMain;
    QString mCreateHandle;
    QString mUpgradeChecksum;
    QString mWifiHandle;
    // The unit path of the transfer's target, and the same once an upload
    // of this exchange was verified against mUpgradeChecksum.
    QString mCreatePath;
    QString mVerifiedPath;
    // The verified upload handed to the install (held), and its host path.
    HeldFile mHandedPackage;
    QString mHandedPath;
    std::function<bool()> mInstallGate;
    QThread *mUploadWriter = nullptr;
    std::function<void()> mWriterHold;
    struct tDeferred {
        std::function<void()> request;
        bool isUpload;
        qint64 bytes;
    };
    QList<tDeferred> mDeferred;
    qint64 mDeferredBytes = 0;
    int mBattLevel = -1;
    bool mbBattCharging = false;
    bool mbMMCSupported = false;
    bool mbSDSupported = false;
    bool mbUSBSupported = false;
};

#endif // MQTTHANDLER_H
