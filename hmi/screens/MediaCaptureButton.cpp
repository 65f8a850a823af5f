/*
 * Forwards the capture mode and the photo, start and stop button ids to the QML item as
 * properties, keeping no copy on the C++ side.
 */
#include "MediaCaptureButton.h"

MediaCaptureButton::MediaCaptureButton(QString objectName, QObject *qmlParent)
    : QmlGenericObject(std::move(objectName), qmlParent)
{
}

MediaCaptureButton::~MediaCaptureButton() = default;

void MediaCaptureButton::setMode(MORV_TYPES::eMEDIA_CAPTURE_MODE mode)
{
    setProperty("currentCaptureMode", static_cast<int>(mode));
}

void MediaCaptureButton::setButtonIds(int photo, int start, int stop)
{
    setProperty("imgCapBtnId", photo);
    setProperty("vidStartBtnId", start);
    setProperty("vidStopBtnId", stop);
}
