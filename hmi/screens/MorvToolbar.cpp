/*
 * Runs the toolbar of the home scene: it forwards button clicks and keeps the capture button in
 * step with accessory, battery, memory card and capture mode. Reports may arrive before the
 * buttons exist; they are stored in members, and init applies them once the buttons are built.
 * Each report ends in updateCaptureButton, which decides from all stored values together. Clicks
 * arrive from QML as one signal with a button id and lead to a scene change, a mode switch or a
 * capture.
 */
#include "MorvToolbar.h"

#include "AutoOff.h"
#include "HomeScene.h"
#include "MediaCaptureButton.h"
#include "MorvToolbarButton.h"

#include <QDebug>

using namespace MORV_TYPES;

MorvToolbar::MorvToolbar(QString objectName, QObject *qmlParent, HomeScene *home)
    : QmlGenericObject(std::move(objectName), qmlParent)
    , mpHomeScene(home)
{
}

MorvToolbar::~MorvToolbar()
{
    delete mpDeviceButton;
    delete mpGalleryButton;
    delete mpModeButton;
    delete mpMenuButton;
    delete mpCaptureButton;
}

// The buttons exist once the scene was shown the first time.
void MorvToolbar::init()
{
    // Without the QML object the flag stays unset, so a later call can still succeed. Once it is
    // set, further calls do nothing, which prevents a second set of buttons and a doubled click
    // connection.
    if (mbInitialised || !mpQmlObject)
        return;
    mbInitialised = true;
    mpDeviceButton = new MorvToolbarButton(QStringLiteral("btnDevice"), mpQmlObject);
    mpGalleryButton = new MorvToolbarButton(QStringLiteral("btnGallery"), mpQmlObject);
    mpModeButton = new MorvToolbarButton(QStringLiteral("btnSwitchModes"), mpQmlObject);
    mpMenuButton = new MorvToolbarButton(QStringLiteral("btnMenu"), mpQmlObject);
    mpCaptureButton = new MediaCaptureButton(QStringLiteral("btnCapture"), mpQmlObject);
    mpDeviceButton->setId(eBTN_DEVICE);
    mpGalleryButton->setId(eBTN_GALLERY);
    mpModeButton->setId(eBTN_SWITCH_MODES);
    mpMenuButton->setId(eBTN_MENU);
    mpCaptureButton->setButtonIds(eBTN_CAPTURE_PHOTO, eBTN_CAPTURE_START, eBTN_CAPTURE_STOP);
    connect(mpQmlObject, SIGNAL(buttonClick(int)), this, SLOT(onButtonClick(int)));
    // What was reported before the buttons existed.
    setCaptureMode(mCaptureMode);
    updateCaptureButton();
}

void MorvToolbar::updateVideoSrc(eACCESSORY_MODE mode)
{
    mAccessoryMode = mode;
    updateCaptureButton();
}

void MorvToolbar::updateBatteryLevelOk(bool ok)
{
    mBatteryFlag = ok ? eFLAG_OK : eFLAG_NOT_OK;
    updateCaptureButton();
}

void MorvToolbar::updateMemoryLevelOk(bool ok)
{
    mMemoryFlag = ok ? eFLAG_OK : eFLAG_NOT_OK;
    updateCaptureButton();
}

// A battery never reported counts as good, a card never reported as bad.
void MorvToolbar::updateCaptureButton()
{
    // The two SONAK modes ignore battery and memory card. The Quell and reel modes need both: with
    // nothing reported yet the button stays disabled until the card is reported good.
    switch (mAccessoryMode) {
    case eACCESSORY_SONAK:
    case eACCESSORY_SONAK_REEL_WIFI:
        enableCaptureButton(true);
        break;
    case eACCESSORY_QUELL:
    case eACCESSORY_REEL_DIN9:
    case eACCESSORY_REEL_WIFI:
        enableCaptureButton(mBatteryFlag != eFLAG_NOT_OK && mMemoryFlag == eFLAG_OK);
        break;
    default:
        enableCaptureButton(false);
        break;
    }
}

void MorvToolbar::enableCaptureButton(bool enabled)
{
    // Before init there is no button; the state is not lost, because init calls
    // updateCaptureButton again.
    if (mpCaptureButton)
        mpCaptureButton->setProperty("isEnabled", enabled);
}

void MorvToolbar::setCaptureMode(eMEDIA_CAPTURE_MODE mode)
{
    // Checked before anything is stored, so an unknown mode leaves the current one and both
    // buttons unchanged.
    switch (mode) {
    case eCAPTURE_PHOTO:
    case eCAPTURE_VIDEO:
    case eCAPTURE_RECORDING:
        break;
    default:
        qWarning().noquote() << "cannot mode to " << mode;
        return;
    }
    mCaptureMode = mode;
    if (mpCaptureButton)
        mpCaptureButton->setMode(mode);
    // Recording is left out, so the mode button keeps showing the mode that was set before.
    if (mpModeButton && mode != eCAPTURE_RECORDING)
        mpModeButton->setProperty("isPhotoCaptureMode", mode == eCAPTURE_PHOTO);
}

void MorvToolbar::onButtonClick(int btnID)
{
    // Comes before the switch, so any click, even one with an unknown id, asks for the auto-off
    // timer to be refreshed.
    AutoOff::getInstance()->requestRefreshTimer();
    switch (btnID) {
    case eBTN_DEVICE:
        emit mpHomeScene->showScene(eSCENE_DEVICE, nullptr);
        break;
    case eBTN_GALLERY:
        emit mpHomeScene->showScene(eSCENE_GALLERY, nullptr);
        break;
    case eBTN_MENU:
        emit mpHomeScene->showScene(eSCENE_MENU, nullptr);
        break;
    case eBTN_CAPTURE_PHOTO:
    case eBTN_CAPTURE_START:
    case eBTN_CAPTURE_STOP:
        // The accessory decides who handles the capture: in the SONAK modes the click requests a
        // measurement from the home scene, whatever the capture mode is.
        if (mAccessoryMode == eACCESSORY_SONAK || mAccessoryMode == eACCESSORY_SONAK_REEL_WIFI)
            processCaptureSonak();
        else
            processCaptureButtonClick();
        break;
    case eBTN_SWITCH_MODES:
        processSwitchModesClick();
        break;
    default:
        qWarning().noquote() << "unhandled button ID" << btnID;
        break;
    }
}

void MorvToolbar::processCaptureButtonClick()
{
    if (mCaptureMode == eCAPTURE_PHOTO)
        emit showPhotoFlash(true);
    else if (mCaptureMode > eCAPTURE_RECORDING)
        qWarning("unhandled capture mode");
}

void MorvToolbar::processSwitchModesClick()
{
    // Switches between photo and video only. During a recording the request is refused with a
    // warning and the mode stays.
    if (mCaptureMode == eCAPTURE_PHOTO)
        setCaptureMode(eCAPTURE_VIDEO);
    else if (mCaptureMode == eCAPTURE_VIDEO)
        setCaptureMode(eCAPTURE_PHOTO);
    else
        qWarning("cannot change modes at this time");
}

void MorvToolbar::processCaptureSonak()
{
    mpHomeScene->getSONAKMeasurement();
}
