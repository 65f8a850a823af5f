#ifndef DEVICESCENE_H
#define DEVICESCENE_H

#include "DeviceTypes.h"
#include "MorvPopup.h"
#include "MorvTypes.h"
#include "SceneBase.h"

#include <QString>
#include <QVector>

class HMIMain;
class MenuSettingColumn;
class QmlGenericObject;

// The device panel: the settings of the attached accessory (light, zoom,
// locator frequency and volume, the reel's sonde, meter-counter laps, the way
// into manual exposure) on a small page state machine over the menu column.
// Requests leave as signals for the shell; the controller's answers come back
// through the shell into the update slots.
class DeviceScene : public SceneBase
{
    Q_OBJECT
public:
    DeviceScene(QString objectName, QObject *qmlParent, HMIMain *main);
    ~DeviceScene() override;

    void setVisibility(bool visible) override;

    DEVICE::eSTATE state() const { return mState; }
    MenuSettingColumn *column() const { return mpMenuColumn; }
    QVector<double> laps() const { return mLaps; }
    // The saved laps for a photo's comment, newest first; empty without laps.
    QString getSavedDisplacementString() const;

    static SETTINGS::eREEL_FREQUENCY_VALUES toggleSondeFrequency(SETTINGS::eREEL_FREQUENCY_VALUES freq);
    static bool is10StepZoom(MORV_TYPES::eACCESSORY_MODE mode);

signals:
    void handleSetLedLvl(int lvl);
    void handleSetZoomLvl(double val);
    void reelSetFrequency(SETTINGS::eREEL_FREQUENCY_VALUES freq);
    void sonakSetFrequency(SONAK::eSONAK_FREQUENCY freq);
    void sonakSetVolume(int vol);
    void requestSetManualExposureStatus(bool isVisible);
    void sendMenuEvent(DEVICE::eEVENT event, int arg);

public slots:
    void onButtonClick(int btnID) override;
    void updateLedSlider(int level);
    void updateZoomSlider(double level);
    void updateReelSondeFrequency(SETTINGS::eREEL_FREQUENCY_VALUES freq);
    void refreshLaps();

protected:
    void setChildQmlObject(QObject *obj) override;
    void setChildVisibility(bool visible) override;

private slots:
    void onMenuEvent(DEVICE::eEVENT event, int arg);
    void onSliderUpdate(int id, int pos);
    void onExitSettings();
    void initDeviceSettings(MORV_TYPES::eACCESSORY_MODE mode);

private:
    void transitionToState(DEVICE::eSTATE state, int arg = -1);
    void unhandledEvent(DEVICE::eEVENT event);
    void unhandledRowClick(int arg);

    void processMainSetting(DEVICE::eEVENT event, int arg);
    void processMeterLapsSettings(DEVICE::eEVENT event, int arg);
    void processReelSondeSettings(DEVICE::eEVENT event, int arg);
    void processManualExposureSettings(DEVICE::eEVENT event, int arg);

    void loadMainPage();
    void processMainRowClick(int arg);
    void processSondeRowClick(int arg);
    void processLightIntensity(int pos);
    void processZoom(int pos);
    void processSonakFrequency(int pos);
    void processVolume(int pos);
    void processLapInfoAppend();
    void processLapInfoClear();
    void processMeterLapsPopup();

    void createPopup(POPUP::ePOPUP_TYPE type);
    void closePopup();
    void setTitleBar(const QString &title, DEVICE::eBACK_EXIT_BUTTON button);
    void showPagingButtons(bool show);
    void setMaxRowsPerPage(int rows);

    MORV_TYPES::eACCESSORY_MODE accessoryMode() const;
    int units() const;
    int zoomPositions(MORV_TYPES::eACCESSORY_MODE mode) const;
    int shownZoomPosition(MORV_TYPES::eACCESSORY_MODE mode) const;

    QmlGenericObject *mpColumnObj = nullptr;
    QmlGenericObject *mpTitleRow = nullptr;
    QmlGenericObject *mpPickers = nullptr;
    QmlGenericObject *mpActionButton = nullptr;
    QmlGenericObject *mpPagingRow = nullptr;
    HMIMain *mpMain;
    DEVICE::eSTATE mState = DEVICE::eSTATE_MAIN;
    MenuSettingColumn *mpMenuColumn = nullptr;
    // Light slider position: the LED level + 1.
    int mLedPosition = 0;
    SONAK::eSONAK_FREQUENCY mSonakFrequency = SONAK::eSONAK_50HZ;
    // Zoom slider position, 1 to 11.
    int mZoomPosition = 1;
    // Volume slider position - 1.
    int mVolumeIndex = 0;
    SETTINGS::eREEL_FREQUENCY_VALUES mReelSondeState = SETTINGS::eREEL_512HZ_OFF;
    // Meter counts at each lap, in metres, oldest first.
    QVector<double> mLaps;
};

#endif // DEVICESCENE_H
