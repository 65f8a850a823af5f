/*
 * Declares the toolbar's button numbers, the requests it takes and the state it keeps between
 * them. Level updates and the capture mode come in through public methods, clicks come in through
 * the private slot, and showPhotoFlash goes out as a signal. QObject has to stay the first base
 * class, because Qt's moc requires it.
 */
#ifndef MORVTOOLBAR_H
#define MORVTOOLBAR_H

#include "MorvTypes.h"
#include "QmlGenericObject.h"

#include <QObject>

class HomeScene;
class MediaCaptureButton;
class MorvToolbarButton;

// The live view's bottom toolbar: device, gallery, capture, mode and menu.
// It decides when the capture button may be used and what a press does.
class MorvToolbar : public QObject, public QmlGenericObject
{
    Q_OBJECT
public:
    // Each value is spelled out, so inserting a name does not shift the others.
    enum eBUTTON_ID {
        eBTN_DEVICE = 256,
        eBTN_GALLERY = 257,
        eBTN_CAPTURE_PHOTO = 258,
        eBTN_CAPTURE_START = 259,
        eBTN_CAPTURE_STOP = 260,
        eBTN_SWITCH_MODES = 261,
        eBTN_MENU = 262
    };

    MorvToolbar(QString objectName, QObject *qmlParent, HomeScene *home);
    ~MorvToolbar() override;

    void init();
    void updateVideoSrc(MORV_TYPES::eACCESSORY_MODE mode);
    void updateBatteryLevelOk(bool ok);
    void updateMemoryLevelOk(bool ok);
    void updateCaptureButton();
    void enableCaptureButton(bool enabled);
    void setCaptureMode(MORV_TYPES::eMEDIA_CAPTURE_MODE mode);
    MORV_TYPES::eMEDIA_CAPTURE_MODE captureMode() const { return mCaptureMode; }
    void processCaptureButtonClick();
    void processSwitchModesClick();
    void processCaptureSonak();

signals:
    void showPhotoFlash(bool show);

private slots:
    void onButtonClick(int btnID);

private:
    // Unknown is a state of its own, apart from a reported bad level. As eFLAG_NOT_OK is 1 and so
    // counts as true, compare with the names and not by truth.
    enum eFLAG { eFLAG_UNKNOWN = 0, eFLAG_NOT_OK = 1, eFLAG_OK = 2 };

    // This pointer has no default, unlike the button pointers below, so the constructor has to set
    // it.
    HomeScene *mpHomeScene;
    bool mbInitialised = false;
    MORV_TYPES::eMEDIA_CAPTURE_MODE mCaptureMode = MORV_TYPES::eCAPTURE_PHOTO;
    MorvToolbarButton *mpDeviceButton = nullptr;
    MorvToolbarButton *mpGalleryButton = nullptr;
    MorvToolbarButton *mpModeButton = nullptr;
    MorvToolbarButton *mpMenuButton = nullptr;
    MediaCaptureButton *mpCaptureButton = nullptr;
    int mBatteryFlag = eFLAG_UNKNOWN;
    int mMemoryFlag = eFLAG_UNKNOWN;
    MORV_TYPES::eACCESSORY_MODE mAccessoryMode = MORV_TYPES::eACCESSORY_NONE;
};

#endif // MORVTOOLBAR_H
