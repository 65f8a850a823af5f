#ifndef MEDIACAPTUREBUTTON_H
#define MEDIACAPTUREBUTTON_H

#include "MorvTypes.h"
#include "QmlGenericObject.h"

// The capture button in the middle of the toolbar: its look and the id it
// sends follow the capture mode.
class MediaCaptureButton : public QmlGenericObject
{
public:
    MediaCaptureButton(QString objectName, QObject *qmlParent);
    ~MediaCaptureButton() override;

    void setMode(MORV_TYPES::eMEDIA_CAPTURE_MODE mode);
    void setButtonIds(int photo, int start, int stop);
};

#endif // MEDIACAPTUREBUTTON_H
