#ifndef ENGMENUSCENE_H
#define ENGMENUSCENE_H

#include "MorvTypes.h"
#include "SceneBase.h"

#include <QString>

class QTimer;

// The service screen behind an access code: versions, battery, temperatures,
// Wi-Fi, runtime, data logging, accessory state and the Sonak locator's
// calibration. Asks the controller for engineering data once a second while
// shown; the shell feeds the answers to the update operations.
class EngMenuscene : public SceneBase
{
    Q_OBJECT
public:
    EngMenuscene(QString objectName, QObject *parent, const QString &wifiInterface);
    ~EngMenuscene() override;

    // The code the keypad must be given; kept here, never in the document.
    void setAccessCode(const QString &code);

    static QString frequencyText(int frequency);
    static SONAK::eSONAK_FREQUENCY getNextFreq(SONAK::eSONAK_FREQUENCY frequency);
    static SONAK::eSONAK_FREQUENCY getPrevFreq(SONAK::eSONAK_FREQUENCY frequency);
    static QString temperatureText(double value);

    SONAK::eSONAK_FREQUENCY frequency() const { return mSonakFrequency; }
    bool isWifiQueryRunning() const;

    void updateBattStatus(int adc, int pct, bool isExternal);
    void setComponentSWVer(MORV_TYPES::eSW_VERSIONS component, const QString &version);
    void setSONAKStatus(SONAK::eSONAK_MODE status);
    void setSONAKDepth(double metres);
    void setSONAKSignStren(int strength);
    void updateReelBattPct(int pct);
    void updateReelBattAdc(int adc);
    void updateMeterCount(int counts);
    void updateReelTemp(int temp);
    void updateProCpuTemp(double temp);
    void updateProGpuTemp(double temp);
    void updateUiuControllerStatus(bool present);
    void updateVideoNode(const QString &node);
    void updateOstrelExist(bool present);
    void updateTempSensorExist(bool present);
    void updateBridgeChipExist(bool present);
    void updateIsDataLogging(bool on);
    void updateDacControllerExist(MORV_TYPES::eDAC_CTRL controller, bool present);
    void resetAllAccessoryValues();

signals:
    void requestCalibrate(SONAK::eSONAK_FREQUENCY frequency);
    void requestBalance(SONAK::eSONAK_FREQUENCY frequency);
    void requestDepthMeas(SONAK::eSONAK_FREQUENCY frequency);
    void requestEngineeringInfo();
    void requestSetDataLogging(bool isEnabled);
    // The Wi-Fi fields were written (after iwgetid ended or timed out).
    void wifiDataUpdated();

public slots:
    void onButtonClick(int btnID) override;
    void updateTotalPowerCycleCount(int counts);
    void updateTotalRuntime(int seconds);
    void updateTemperature(double cpuTemp, double gpuTemp, int batteryTemp);
    void onAccessCodeEntered(const QString &code);

protected:
    void setChildQmlObject(QObject *obj) override;
    void setChildVisibility(bool visible) override;

private slots:
    void onPollTimerExp();

private:
    void readWifiData();
    void onSsidRead(const QByteArray &output);
    void forceHotspot();
    QObject *startChild(const QString &program, const QStringList &arguments, int timeoutMs,
                        void (EngMenuscene::*onDone)(const QByteArray &));
    void onHotspotScriptDone(const QByteArray &);

    QTimer *mpPollTimer;
    QString mWifiInterface;
    SONAK::eSONAK_MODE mSonakStatus = SONAK::eSONAK_MODE_DISCONNECTED;
    SONAK::eSONAK_FREQUENCY mSonakFrequency = SONAK::eSONAK_50HZ;
    QString mAccessCode;
    QString mWifiMAC;
    QObject *mpSsidQuery = nullptr;
    QObject *mpHotspotScript = nullptr;
};

#endif // ENGMENUSCENE_H
