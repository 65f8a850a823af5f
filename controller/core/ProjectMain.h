#ifndef PROJECTMAIN_H
#define PROJECTMAIN_H

#include "DkTypes.h"

#include <QObject>

class DataLogger;
class DravikMain;
class HDMIMonitor;
class OtaUpdateHandler;

// The product's hook object: DravikMain hands it the events that this
// product treats in its own way. This build carries the camera temperature,
// the battery reading, the engineering record, the data log and the HDMI
// output; the reel and accessory parts join it later.
class ProjectMain : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *DATA_LOG_PATH = "/mnt/sdcard/dataLog.csv";

    explicit ProjectMain(DravikMain &main);
    ~ProjectMain() override;

    void init();
    void compileProjectData();

    DataLogger *dataLogger() const { return mDataLogger; }
    HDMIMonitor *hdmiMonitor() const { return mHDMIMonitor; }
    OtaUpdateHandler *otaUpdateHandler() const { return mOtaUpdateHandler; }
    const DK_TYPES::tMorvEngInfo &engineeringRecord() const { return *mEngInfo; }
    DK_TYPES::eTEMP_STATUS currentTempStatus() const { return mCurrentTempStatus; }

public slots:
    void updateBattLevel(int adc, int percent);
    void updateCurrentTemp(int temp, DK_TYPES::eTEMP_STATUS status);
    void updateCurrentTempStatus(DK_TYPES::eTEMP_STATUS status);
    void updateDataLoggingEnabled(bool enabled);
    void handleRequestEngineeringInfo();
    void handleHDMIStatus(QString status);
    void updateRollAngle(int angle);
    void updateZoomLevel(double zoom);
    void updateUIUStatus(bool enabled);

signals:
    void currentTemp(int temp, DK_TYPES::eTEMP_STATUS status);

private slots:
    void logProjectData();

private:
    DravikMain &mMain;
    int mCurrentTemp = -1;
    DK_TYPES::eTEMP_STATUS mCurrentTempStatus = DK_TYPES::TEMP_NORMAL;
    DataLogger *mDataLogger = nullptr;
    HDMIMonitor *mHDMIMonitor = nullptr;
    OtaUpdateHandler *mOtaUpdateHandler = nullptr;
    DK_TYPES::tMorvEngInfo *mEngInfo = nullptr;
};

#endif // PROJECTMAIN_H
