#ifndef HOMESCENE_H
#define HOMESCENE_H

#include "MorvPopup.h"
#include "MorvTypes.h"
#include "SceneBase.h"

#include <QHash>
#include <QSet>
#include <QVector>

#include <functional>

class HMIMain;
class MorvToolbar;
class QmlGenericObject;
class StatusBar;

namespace HOMESCENE {
enum eCAPTURE_EVENT { eCAPTURE_START = 0, eCAPTURE_STOP = 1, eCAPTURE_ABORT = 2 };
enum eRECORDING_STATE { eREC_IDLE = 0, eREC_STARTING = 2, eREC_RECORDING = 3 };
}

// The live view: photos, recordings, the locator's measurement and line
// position, the reel's meter and manual exposure. Requests leave as signals
// that the shell connects; the controller's answers come back as slots.
class HomeScene : public SceneBase
{
    Q_OBJECT
public:
    enum eBUTTON_ID {
        eBTN_START = 259,
        eBTN_STOP = 260,
        eBTN_PREVIEW = 264,
        eBTN_SONAK_CLOSE = 265,
        eBTN_POPUP_LEFT = 266,
        eBTN_POPUP_RIGHT = 267
    };

    HomeScene(QString objectName, QObject *qmlParent, HMIMain *main);
    ~HomeScene() override;

    MorvToolbar *toolbar() const { return mpToolbar; }
    StatusBar *statusBar() const { return mpStatusBar; }
    int recordingState() const { return mRecordingState; }
    static QString gstStatusName(int status);

    void handleRecordingEvent(HOMESCENE::eCAPTURE_EVENT event);
    void getSONAKMeasurement();
    void createSonakPopup(const QString &depth, SONAK::eSONAK_FREQUENCY freq);
    void createPopup(POPUP::ePOPUP_TYPE type);
    void closePopup();
    void restartAutoHideTimer();
    // Where a photo's comment takes the laps saved on the device panel.
    void setSavedLapsSource(std::function<QString()> source);

    // Shown on the status bar; the settings menu shows them again after a
    // change of language.
    SONAK::eSONAK_FREQUENCY mSonakFreq = SONAK::eSONAK_50HZ;
    SETTINGS::eREEL_FREQUENCY_VALUES mReelFreq = SETTINGS::eREEL_512HZ_OFF;

signals:
    void requestTakePicture(const QString &filePath);
    void requestCaptureThumb(const QString &path);
    // A thumbnail whose recording never came: its grab must not land.
    void requestDiscardThumb(const QString &path);
    void requestStartVideo(const QString &filePath);
    void requestStopVideo();
    void requestAbortVideoRecording();
    void requestSetReelZero();
    void sonakSetMode();
    void requestSetExposureValue(int value);
    void requestSetManualExposureStatus(bool isEnabled);

public slots:
    void onButtonClick(int btnID) override;
    void showPhotoFlash(bool show);
    // The window's report that the photo's grab is written (or failed).
    void onPictureSaved(const QString &path, bool ok);
    void updateGstStatus(int status);
    // The controller's name has a new owner: whatever the one before was
    // recording ended with it.
    void controllerRestarted();
    void saveRecording();
    void abortRecording();
    void updateZoomLvl(double pos);
    void updateLEDLvl(int pos);
    void updateSonakFreqLvl(SONAK::eSONAK_FREQUENCY sliderPos);
    void updateReelFreqLvl(SETTINGS::eREEL_FREQUENCY_VALUES sliderPos);
    void updateVolumeLvl(int sliderPos);
    void setSONAKPosition(int pos);
    void setSONAKSignalStrength(int pct);
    void setSONAKDepth(const QString &depth);
    void onZeroMeterCounter();
    void onExposureSliderExit();
    void updateReelDistance(const QString &reelDistance);
    void setManualExposureSliderVisibility(bool isVisible);
    bool getManualExposureSliderVisibility();
    void setManualExposureLevel(int level);
    double getManualExposureLevel();
    void handlePinCaptureButtonStatus(bool isVisible);

protected:
    using QmlObjectBase::setProperty;
    void setChildQmlObject(QObject *obj) override;
    void setChildVisibility(bool visible) override;

private:
    struct tPositionHistory {
        QVector<int> values;
        int roundedMean = 0;
        float mean = 0;
        int sum = 0;
        int depth = 3;
    };

    // A photo's name, held by an empty file, and its EXIF comment (empty: none).
    struct tPhotoInWriting {
        QString path;
        QString comment;
    };

    QString reservePhotoName();
    void refuseCapture(const char *what);
    QString grabPathOf(const QString &photoPath);
    bool placeGrab(const QString &grabPath, const QString &photoPath);
    void giveUpPhoto(const QString &grabPath);
    static void removePlaceholder(const QString &path);
    QString photoComment() const;
    void showLoadingPopup();
    void startedRecording();
    void endRecording();
    void deleteRecordingFiles();
    void refuseRecording();

    HMIMain *mpMain;
    int mRecordingState = HOMESCENE::eREC_IDLE;
    // A stop or abort went out for this recording.
    bool mbStopRequested = false;
    MorvToolbar *mpToolbar = nullptr;
    QmlGenericObject *mpPhotoPreview = nullptr;
    QmlGenericObject *mpRecordingTimer = nullptr;
    QmlGenericObject *mpManualExposure = nullptr;
    StatusBar *mpStatusBar = nullptr;
    tPositionHistory mPositionHistory;
    QString mThumbnailPath;
    QString mVideoPath;
    // Photos by the file their grab is being written to; their names stay
    // taken until the grab is moved into place.
    QHash<QString, tPhotoInWriting> mPhotosInWriting;
    // Grabs given up on: whatever they still write is removed.
    QSet<QString> mAbandonedGrabs;
    int mGrabCount = 0;
    std::function<QString()> mSavedLaps;
};

#endif // HOMESCENE_H
