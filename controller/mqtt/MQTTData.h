#ifndef MQTTDATA_H
#define MQTTDATA_H

#include "ClockHandler.h"
#include "HeldFile.h"
#include "MQTTBase.h"

#include <QDateTime>
#include <QFile>

// The status values the controller feeds into the device API: each slot
// keeps its value (for the "get" requests) and publishes it. Also the
// publishers of the camera-head topics.
class MQTTData : public MQTTBase
{
    Q_OBJECT
public:
    explicit MQTTData(QObject *parent = nullptr);
    ~MQTTData() override;

    // The device time text: date and time in the given display formats.
    static QString deviceTimeText(int dateFormat, int timeFormat, const QDateTime &dateTime);

    int ledLevel() const { return mLedLevel; }
    double zoomLevel() const { return mZoomLevel; }
    bool isUIUEnabled() const { return mbUIUEnabled; }
    QString hdmiStatus() const { return mHDMIStatus; }

signals:
    void zoomAction(int action, double lvl = 1.0);
    void ledAction(int action, int lvl = 0);
    void UIUAction(int action, bool enable = false);
    void mediaModeAction(VALD_MQTT::eMEDIA_MODE mode);
    void barcodeScanAction(DK_TYPES::eBARCODE_STATUS status);
    void imagerAction(int action, int camIdx = 0);
    void microphoneAction(DK_TYPES::eMIC_STATUS status);

public slots:
    virtual void updateLedLevel(int level);
    virtual void updateZoomLevel(double lvl);
    virtual void updateDateTime(CLOCK::tDateTime dateTime);
    virtual void updateUIUEnabled(bool enabled);
    virtual void updateHDMIStatus(QString status);
    virtual void updateMicrophoneStatus(int status);
    virtual void updateBarcodeStatus(bool status);
    virtual void updateMediaModeStatus(int status);
    virtual void updateWifiMode(int mode);
    virtual void updateWifiSsid(QString ssid);

    void updateTavoRingLight(int ledLevel);
    void updateTavoZoom(double zoom);
    void updateTavoUpIsUp(bool upIsUp);

    // Removes what the file transfer wrote: its temporary file, and the
    // target only when an upload of this transfer put it there; each only
    // while its name still names the very file the transfer made, the
    // target only while it still holds the bytes verified.
    void deleteCreateFile();

protected:
    int mLedLevel = 0;
    double mZoomLevel = 1.0;
    bool mbUIUEnabled = false;
    int mDateFormat = CLOCK::DATE_FMT_DAY_FIRST;
    int mTimeFormat = CLOCK::TIME_FMT_12H;
    QDateTime mDateTime;
    QString mHDMIStatus;
    int mMicStatus = 0;
    bool mbBarcodeStatus = false;
    int mMediaModeStatus = 0;
    // Removes the path while it names the held file, then lets the file go.
    static void removeHeld(HeldFile &file, const QString &path);

    // The target of the file transfer (host path).
    QFile mCreateFile;
    // What the transfer made, each held from its creation: the upload being
    // written at its hidden name, and the verified upload it put at the
    // target. A file a user put at either name meanwhile is none of them.
    HeldFile mUploadFile;
    HeldFile mWrittenFile;
};

#endif // MQTTDATA_H
