#ifndef SELECTIVEEXPOSUREHANDLER_H
#define SELECTIVEEXPOSUREHANDLER_H

#include "QmlObjectBase.h"

#include <QImage>
#include <QObject>

class HMIMain;

// Press and hold on the live picture: the manual exposure moves one step at
// a time until the square around the point has a medium brightness. Each step
// waits for a new frame and, except with the camera module, for the
// controller's echo of the value.
class SelectiveExposureHandler : public QObject, public QmlObjectBase
{
    Q_OBJECT
public:
    SelectiveExposureHandler(QString objectName, QObject *qmlParent, HMIMain *main);
    ~SelectiveExposureHandler() override;

    static double getAvgLuminanceOfImage(const QImage &image);

signals:
    void requestSetManualExposureStatus(bool isEnabled);
    void requestSetExposureValue(int value);

public slots:
    void onStartSelectiveExposure();
    void grabExposureSquare();
    void onFrameAvailable();
    void onUpdateManualExposureValue(int value);
    void onProcessImage(const QVariant &imgData);

protected:
    void setChildQmlObject(QObject *) override {}
    void setChildVisibility(bool) override {}

private:
    bool isCameraModule() const;
    void finish();

    HMIMain *mpMain;
    bool mbNewFrame = false;
    bool mbExposureConfirmed = true;
    bool mbGrabStarting = false;
};

#endif // SELECTIVEEXPOSUREHANDLER_H
