#include "HomeScene.h"

#include "Fyldex.h"
#include "HMIMain.h"
#include "Metadata.h"
#include "MorvToolbar.h"
#include "QmlGenericObject.h"
#include "SettingsList.h"
#include "StatusBar.h"
#include "SysEnv.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

#include <cmath>
#include <cstdio>

using namespace MORV_TYPES;
using namespace HOMESCENE;

namespace {

// Before the photo's flash, and before the locator is asked for a depth.
const int CAPTURE_DELAY_MS = 500;
// A grab that never reports must not leave its empty placeholder on the card.
const int PHOTO_WRITE_TIMEOUT_MS = 10000;

// The controller's pipeline states.
enum eGST_STATUS {
    eGST_INIT = 0,
    eGST_IDLE = 1,
    eGST_IDLE_ABORTED = 2,
    eGST_DISPLAY = 3,
    eGST_RTSP = 4,
    eGST_PIC = 5,
    eGST_VIDEO = 6,
    eGST_DISP_RTSP_VID = 7,
    eGST_DISP_RTSP = 8,
    eGST_DISP_VID = 9,
    eGST_RTSP_VID = 10
};

// A recording runs alone or beside the display and RTSP branches.
bool isRecordingStatus(int status)
{
    return status == eGST_VIDEO || status == eGST_DISP_RTSP_VID || status == eGST_DISP_VID
           || status == eGST_RTSP_VID;
}

// ... and ends back at idle or at what runs beside it.
bool isRecordingEndStatus(int status)
{
    return status == eGST_IDLE || status == eGST_DISPLAY || status == eGST_RTSP || status == eGST_DISP_RTSP;
}

}

HomeScene::HomeScene(QString objectName, QObject *qmlParent, HMIMain *main)
    : SceneBase(std::move(objectName))
    , mpMain(main)
{
    findQmlObject(qmlParent);
}

HomeScene::~HomeScene()
{
    delete mpToolbar;
    delete mpPhotoPreview;
    delete mpRecordingTimer;
    delete mpManualExposure;
    delete mpStatusBar;
}

QString HomeScene::gstStatusName(int status)
{
    static const char *const NAMES[] = { "GST INIT",  "GST IDLE",          "GST IDLE_ABORTED", "GST DISPLAY",
                                         "GST RTSP",  "GST PIC",           "GST VIDEO",        "GST DISP_RTSP_VID",
                                         "GST DISP_RTSP", "GST DISP_VID", "GST RTSP_VID" };
    if (status < 0 || status >= int(sizeof(NAMES) / sizeof(NAMES[0])))
        return QStringLiteral("???");
    return QLatin1String(NAMES[status]);
}

void HomeScene::setChildQmlObject(QObject *obj)
{
    mpToolbar = new MorvToolbar(QStringLiteral("bottomToolbar"), obj, this);
    mpPhotoPreview = new QmlGenericObject(QStringLiteral("photoPreview"), obj);
    mpRecordingTimer = new QmlGenericObject(QStringLiteral("recordingTimer"), obj);
    mpManualExposure = new QmlGenericObject(QStringLiteral("manualExposure"), obj);
    mpStatusBar = new StatusBar(QStringLiteral("topStatusbar"), obj);
    mpStatusBar->init();
    mpPhotoPreview->setId(eBTN_PREVIEW);

    connect(mpToolbar, &MorvToolbar::showPhotoFlash, this, &HomeScene::showPhotoFlash);
    if (mpToolbar->qmlObject())
        connect(mpToolbar->qmlObject(), SIGNAL(buttonClick(int)), this, SLOT(onButtonClick(int)));
    if (mpStatusBar->qmlObject())
        connect(mpStatusBar->qmlObject(), SIGNAL(zeroMeterCounter()), this, SLOT(onZeroMeterCounter()));
    if (QObject *exposure = mpManualExposure->qmlObject()) {
        connect(exposure, SIGNAL(exit()), this, SLOT(onExposureSliderExit()));
        connect(exposure, SIGNAL(updateValue(int)), this, SIGNAL(requestSetExposureValue(int)));
    }
}

void HomeScene::setChildVisibility(bool visible)
{
    if (visible)
        mpToolbar->init();
}

void HomeScene::onButtonClick(int btnID)
{
    restartAutoHideTimer();
    switch (btnID) {
    case eBTN_START:
        handleRecordingEvent(eCAPTURE_START);
        break;
    case eBTN_STOP:
        handleRecordingEvent(eCAPTURE_STOP);
        break;
    case eBTN_PREVIEW:
        emit showScene(eSCENE_GALLERY, nullptr);
        break;
    case eBTN_SONAK_CLOSE:
    case eBTN_POPUP_LEFT:
        closePopup();
        break;
    case eBTN_POPUP_RIGHT:
        emit requestSetReelZero();
        closePopup();
        break;
    default:
        break;
    }
}

void HomeScene::restartAutoHideTimer()
{
    if (mpQmlObject)
        QMetaObject::invokeMethod(mpQmlObject, "restartAutoHideTimer");
}

// ---- photos ----

void HomeScene::showPhotoFlash(bool show)
{
    if (!show)
        return;
    const QString path = reservePhotoName();
    if (path.isEmpty()) {
        refuseCapture("photo");
        return;
    }
    const eACCESSORY_MODE mode = mpMain->mAccessoryMode;
    const bool reel = mode == eACCESSORY_REEL_DIN9 || mode == eACCESSORY_REEL_WIFI;
    const QString grab = grabPathOf(path);
    mPhotosInWriting.insert(grab, { path, reel ? photoComment() : QString() });
    emit requestTakePicture(grab);
    QTimer::singleShot(SysEnv::msec("PHOTO_WRITE_TIMEOUT_MS", PHOTO_WRITE_TIMEOUT_MS), this,
                       [this, grab] { giveUpPhoto(grab); });
    QTimer::singleShot(CAPTURE_DELAY_MS, this, [this, path] {
        setProperty("flashFileName", QUrl::fromLocalFile(path).toString());
        setProperty("displayPhotoFlash", true);
    });
}

// The grab writes the file later: an empty file holds the name meanwhile,
// so a second press takes the next one instead of overwriting the first.
QString HomeScene::reservePhotoName()
{
    const QString path = Fyldex::getNextFileName(VALD_FILE_HANDLER::SD_CARD, VALD_FILE_HANDLER::PHOTO);
    if (path.isEmpty())
        return path;
    QFile placeholder(path);
    if (!placeholder.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        qWarning().noquote() << "could not hold the photo name" << path;
    return path;
}

// A hidden file beside the photo, its own for each grab, with the photo's
// suffix (the grab's format follows it): a grab that lands after its photo
// was given up never writes over a name that another photo holds by then.
QString HomeScene::grabPathOf(const QString &photoPath)
{
    const QFileInfo photo(photoPath);
    return QStringLiteral("%1/.%2.grab%3.%4")
            .arg(photo.path(), photo.completeBaseName())
            .arg(++mGrabCount)
            .arg(photo.suffix());
}

// Renamed over the empty file that held the name: the photo appears whole.
bool HomeScene::placeGrab(const QString &grabPath, const QString &photoPath)
{
    if (::rename(QFile::encodeName(grabPath).constData(), QFile::encodeName(photoPath).constData()) == 0)
        return true;
    qWarning().noquote() << "photo" << photoPath << "could not be moved into place";
    QFile::remove(grabPath);
    return false;
}

void HomeScene::setSavedLapsSource(std::function<QString()> source)
{
    mSavedLaps = std::move(source);
}

// The reel's displacement now, then the saved laps, newest first.
QString HomeScene::photoComment() const
{
    const QString laps = mSavedLaps ? mSavedLaps() : QString();
    return QStringLiteral("Displacement: ") + mpMain->getCurrentDisplacementString() + laps;
}

// The comment and the flush follow the written file, however slow the grab.
void HomeScene::onPictureSaved(const QString &grabPath, bool ok)
{
    if (mAbandonedGrabs.remove(grabPath)) {
        qWarning().noquote() << "late photo" << grabPath << "dropped";
        QFile::remove(grabPath);
        return;
    }
    if (!mPhotosInWriting.contains(grabPath))
        return;
    const tPhotoInWriting photo = mPhotosInWriting.take(grabPath);
    if (!ok || !placeGrab(grabPath, photo.path)) {
        qWarning().noquote() << "photo" << photo.path << "could not be written";
        QFile::remove(grabPath);
        removePlaceholder(photo.path);
        return;
    }
    if (!photo.comment.isEmpty()) {
        // The comment needs no figures of the photo: nothing is read first.
        if (Metadata().setComment(QFileInfo(photo.path), photo.comment) != 0)
            qWarning().noquote() << "no comment written to" << photo.path;
    }
    mpMain->sync();
}

void HomeScene::giveUpPhoto(const QString &grabPath)
{
    if (!mPhotosInWriting.contains(grabPath))
        return;
    const QString path = mPhotosInWriting.take(grabPath).path;
    mAbandonedGrabs.insert(grabPath);
    qWarning().noquote() << "photo" << path << "was not written in time";
    removePlaceholder(path);
}

void HomeScene::removePlaceholder(const QString &path)
{
    if (QFileInfo(path).size() == 0)
        QFile::remove(path);
}

// The card gave no name (its numbering held elsewhere, no folder to number
// in): nothing is taken, and the screen says so.
void HomeScene::refuseCapture(const char *what)
{
    qWarning("%s refused: the card gives no file name", what);
    if (mpQmlObject)
        QMetaObject::invokeMethod(mpQmlObject, "showCaptureRefused");
}

// ---- recordings ----

void HomeScene::handleRecordingEvent(eCAPTURE_EVENT event)
{
    switch (event) {
    case eCAPTURE_START:
        // Both names first: with either missing nothing is grabbed or asked,
        // as the controller would record an empty name into its own memory.
        mThumbnailPath = Fyldex::getNextFileName(VALD_FILE_HANDLER::SD_CARD, VALD_FILE_HANDLER::THUMBNAIL);
        mVideoPath = mThumbnailPath.isEmpty()
                ? QString()
                : Fyldex::getNextFileName(VALD_FILE_HANDLER::SD_CARD, VALD_FILE_HANDLER::RECORDING);
        if (mVideoPath.isEmpty()) {
            mThumbnailPath.clear();
            refuseCapture("recording");
            break;
        }
        emit requestCaptureThumb(mThumbnailPath);
        mRecordingState = eREC_STARTING;
        // The controller knows the card by the unit's own path.
        emit requestStartVideo(SysEnv::unitPath(mVideoPath));
        showLoadingPopup();
        break;
    case eCAPTURE_STOP:
        mbStopRequested = true;
        showLoadingPopup();
        emit requestStopVideo();
        break;
    case eCAPTURE_ABORT:
        mbStopRequested = true;
        showLoadingPopup();
        emit requestAbortVideoRecording();
        break;
    default:
        qWarning().noquote() << "Unhandled recording event " << event;
        break;
    }
}

void HomeScene::updateGstStatus(int status)
{
    if (mRecordingState == eREC_STARTING) {
        closePopup();
        if (isRecordingStatus(status)) {
            startedRecording();
        } else if (status == eGST_IDLE) {
            refuseRecording();
        } else if (status == eGST_IDLE_ABORTED) {
            qWarning().noquote() << "Video recording request was aborted, deleting " << mVideoPath << " and "
                                 << mThumbnailPath;
            deleteRecordingFiles();
            refuseRecording();
        } else {
            qWarning().noquote() << "Unhandled gst status: " << gstStatusName(status);
        }
    } else if (mRecordingState == eREC_RECORDING) {
        if (isRecordingEndStatus(status)) {
            endRecording();
        } else if (status == eGST_IDLE_ABORTED) {
            deleteRecordingFiles();
            endRecording();
        } else {
            qWarning().noquote() << "Unhandled gst status in video recording state: " << gstStatusName(status);
        }
    }
}

// A controller that starts records nothing, and the one that ended reports
// no end: the recording ends here, its file keeps what was written. A start
// that never got so far as a file is a refused one.
void HomeScene::controllerRestarted()
{
    if (mRecordingState == eREC_IDLE)
        return;
    qWarning("the controller started again: its recording ended with the one before");
    if (mRecordingState == eREC_STARTING) {
        closePopup();
        if (!QFileInfo::exists(mVideoPath)) {
            refuseRecording();
            return;
        }
    }
    endRecording();
}

void HomeScene::startedRecording()
{
    mpRecordingTimer->setProperty("isRunning", true);
    mpToolbar->setCaptureMode(eCAPTURE_RECORDING);
    mRecordingState = eREC_RECORDING;
    mbStopRequested = false;
}

// A start that never recorded leaves no thumbnail behind, even one whose
// grab is still on its way.
void HomeScene::refuseRecording()
{
    qWarning("Unable to start video recording, going back to idle state");
    emit requestDiscardThumb(mThumbnailPath);
    Fyldex::deleteFile(mThumbnailPath);
    mRecordingState = eREC_IDLE;
}

void HomeScene::deleteRecordingFiles()
{
    emit requestDiscardThumb(mThumbnailPath);
    Fyldex::deleteFile(mThumbnailPath);
    Fyldex::deleteFile(mVideoPath);
}

void HomeScene::endRecording()
{
    mRecordingState = eREC_IDLE;
    mbStopRequested = false;
    mpMain->sync();
    mpToolbar->setCaptureMode(eCAPTURE_VIDEO);
    mpRecordingTimer->setProperty("isRunning", false);
    MorvPopup *popup = MorvPopup::pMorvPopupInstance;
    if (!popup || popup->popupType() == POPUP::LOADING)
        closePopup();
}

// Called at each low-card report: one stop per recording, also for one that
// started after the first report.
void HomeScene::saveRecording()
{
    if (mRecordingState == eREC_RECORDING && !mbStopRequested)
        handleRecordingEvent(eCAPTURE_STOP);
}

void HomeScene::abortRecording()
{
    if (mRecordingState == eREC_RECORDING)
        handleRecordingEvent(eCAPTURE_ABORT);
}

// ---- status bar values ----

void HomeScene::updateZoomLvl(double pos)
{
    qDebug("lvl=%0.2f", pos);
    mpStatusBar->setZoom(static_cast<int>(pos * 100));
}

void HomeScene::updateLEDLvl(int pos)
{
    qDebug("pos=%d", pos);
    mpStatusBar->setLED(pos);
}

void HomeScene::updateSonakFreqLvl(SONAK::eSONAK_FREQUENCY sliderPos)
{
    mSonakFreq = sliderPos;
    mpStatusBar->setSonakFrequency(SettingsList::getSonakFrequency(sliderPos));
}

void HomeScene::updateReelFreqLvl(SETTINGS::eREEL_FREQUENCY_VALUES sliderPos)
{
    mReelFreq = sliderPos;
    mpStatusBar->setReelFrequency(SettingsList::getReelFrequencyValueString(sliderPos));
}

void HomeScene::updateVolumeLvl(int sliderPos)
{
    mpStatusBar->setVolume(50 * (sliderPos - 1));
}

// ---- locator ----

// From the fourth report on, the integer mean of the four newest.
void HomeScene::setSONAKPosition(int pos)
{
    tPositionHistory &h = mPositionHistory;
    h.values.prepend(pos);
    h.sum = 0;
    int shown = pos;
    if (h.values.size() > h.depth) {
        for (int v : qAsConst(h.values))
            h.sum += v;
        h.mean = static_cast<float>(h.sum / h.values.size());
        h.roundedMean = static_cast<int>(std::round(h.mean));
        h.values.removeLast();
        shown = h.roundedMean;
    }
    setProperty("sonakPosition", shown);
}

void HomeScene::setSONAKSignalStrength(int pct)
{
    setProperty("sonakSigStrengthPct", pct);
}

void HomeScene::getSONAKMeasurement()
{
    QTimer::singleShot(CAPTURE_DELAY_MS, this, [this] {
        showLoadingPopup();
        emit sonakSetMode();
    });
}

void HomeScene::setSONAKDepth(const QString &depth)
{
    closePopup();
    createSonakPopup(depth, mSonakFreq);
    mpStatusBar->setDepth(depth);
}

// ---- reel meter and manual exposure ----

void HomeScene::onZeroMeterCounter()
{
    createPopup(POPUP::METER_ZERO_COUNTER);
}

void HomeScene::onExposureSliderExit()
{
    emit requestSetManualExposureStatus(false);
}

void HomeScene::updateReelDistance(const QString &reelDistance)
{
    setProperty("reelDistance", reelDistance);
}

void HomeScene::setManualExposureSliderVisibility(bool isVisible)
{
    setProperty("displayManualExposSlider", isVisible);
}

bool HomeScene::getManualExposureSliderVisibility()
{
    return mpManualExposure->getProperty("visible").toBool();
}

void HomeScene::setManualExposureLevel(int level)
{
    mpManualExposure->setProperty("sliderValue", level);
}

double HomeScene::getManualExposureLevel()
{
    return mpManualExposure->getProperty("sliderValue").toDouble();
}

void HomeScene::handlePinCaptureButtonStatus(bool isVisible)
{
    setProperty("pinCaptureButton", isVisible);
}

// ---- popups ----

void HomeScene::createPopup(POPUP::ePOPUP_TYPE type)
{
    MorvPopup::openFor(mpQmlObject, eBTN_POPUP_LEFT, eBTN_POPUP_RIGHT, type, this);
}

void HomeScene::createSonakPopup(const QString &depth, SONAK::eSONAK_FREQUENCY freq)
{
    MorvPopup *popup = MorvPopup::getInstance(mpQmlObject);
    popup->setSonakPopup(eBTN_SONAK_CLOSE, depth, SettingsList::getSonakFrequency(freq));
    if (popup->qmlObject())
        connect(popup->qmlObject(), SIGNAL(buttonClick(int)), this, SLOT(onButtonClick(int)), Qt::UniqueConnection);
}

void HomeScene::showLoadingPopup()
{
    MorvPopup::getInstance(mpQmlObject)->enablePopupLoading();
}

void HomeScene::closePopup()
{
    MorvPopup::closeFor(this);
}
