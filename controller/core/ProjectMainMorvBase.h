#ifndef PROJECTMAINMORVBASE_H
#define PROJECTMAINMORVBASE_H

#include "MorvReel.h"
#include "ProjectMainBase.h"

#include <QThread>

class DataLogger;
class DeviceHandler;
class HDMIMonitor;
class OtaUpdateHandler;
class RNDISMonitor;
class ReelHandler;

// The product line's hooks: owns the accessory handler, the data logger and
// the HDMI output monitor, wires them to the D-Bus handler, the pipeline and
// the main object, and turns the hooks into requests for the reel, the HDMI
// output and the pipeline. The reel link reaches it through the request
// signals below and the link-state hooks.
class ProjectMainMorvBase : public ProjectMainBase
{
    Q_OBJECT
public:
    static constexpr const char *DATA_LOG_PATH = "/mnt/sdcard/dataLog.csv";
    // The reel link's Wi-Fi states that count.
    static constexpr int REEL_WIFI_CONNECTED = MORV_REEL::WIFI_STATE_CONNECTED;
    static constexpr int REEL_WIFI_MQTT_CONNECTED = MORV_REEL::WIFI_STATE_MQTT_CONNECTED;

    explicit ProjectMainMorvBase(DravikMain &main);
    ~ProjectMainMorvBase() override;

    void init() override;
    virtual void morvInit() = 0;

    // The reel link controller's Wi-Fi state and wired-link flag (1 while
    // the wired link is up); safe from any thread.
    virtual int reelWifiState() const;
    virtual int reelDin9Link() const;
    bool isReelLinkUp() const;

    void compileProjectData();
    // The reel's clock text: date and time in the formats of the record,
    // every "/" turned into "-".
    static QString reelDateTimeText(const CLOCK::tDateTime &dateTime);

    DeviceHandler *deviceHandler() const { return mDeviceHandler; }
    DataLogger *dataLogger() const { return mDataLogger; }
    HDMIMonitor *hdmiMonitor() const { return mHDMIMonitor; }
    OtaUpdateHandler *otaUpdateHandler() const { return mOtaUpdateHandler; }
    ReelHandler *reelHandler() const { return mReelHandler; }
    RNDISMonitor *rndisMonitor() const { return mRNDISMonitor; }
    const DK_TYPES::tMorvEngInfo &engineeringRecord() const { return *mEngInfo; }

public slots:
    void updateLEDLevel(int level) override;
    void updateZoomLevel(double level) override;
    void updateBattLevel(int adc, int percent) override;
    void updateUIUStatus(bool enabled) override;
    void updateRollAngle(int angle) override;
    void updateCurrentTemp(int temp, DK_TYPES::eTEMP_STATUS status) override;
    void updateAppStatus(DK_TYPES::eAppStatus status) override;
    void updateDateTime(CLOCK::tDateTime dateTime) override;
    void updateGstAction(int request, QString arg) override;
    void updateDataLoggingEnabled(bool enabled) override;
    void updateExposureValue(int value) override;
    void updateExposureStatus(bool isEnabled) override;

    void handleHDMIStatus(QString status);
    void handleRequestEngineeringInfo();

signals:
    void requestSetReelLedLevel(int level);
    void requestSetReelZoomLevel(double level);
    void requestSetReelUiU(bool enabled);
    void requestSetReelShutdown(DK_TYPES::eAppStatus reason);
    void requestSetReelClockStatus(bool isEnabled);
    void requestSetReelDateTime(QString dateTime);
    void requestSetReelExposureValue(int value);
    void requestSetReelExposureStatus(bool isEnabled);
    // The reel is asked for its own engineering values.
    void requestGetReelEngineeringInfo();

private slots:
    void logProjectData();

private:
    void connectAccessoryHandler();
    void startAccessoryThread();
    // A thread of its own for a worker whose start() slot runs when it starts.
    QThread *startWorkerThread(QObject *worker, const QString &name, QThread::Priority priority);
    // The reel link: its reports, the requests to it, its start and the
    // wired-link monitor's thread.
    void initReel();
    void connectReelReports();
    void connectReelRequests();
    void startRNDISThread();
    double hdmiZoomLevel(bool upIsUp, double level) const;

    DeviceHandler *mDeviceHandler = nullptr;
    ReelHandler *mReelHandler = nullptr;
    RNDISMonitor *mRNDISMonitor = nullptr;
    QThread *mRNDISThread = nullptr;
    DataLogger *mDataLogger = nullptr;
    HDMIMonitor *mHDMIMonitor = nullptr;
    OtaUpdateHandler *mOtaUpdateHandler = nullptr;
    DK_TYPES::tMorvEngInfo *mEngInfo = nullptr;
    QThread *mDeviceThread = nullptr;
};

#endif // PROJECTMAINMORVBASE_H
