/*
 * Moves the manual exposure by one level per picture until the mean brightness of a grabbed square
 * is medium. grabExposureSquare asks the QML object for a picture; onProcessImage measures it and
 * either finishes or requests the next level, then tries to grab again. Two flags pace this loop:
 * onFrameAvailable sets mbNewFrame, onUpdateManualExposureValue and finish set
 * mbExposureConfirmed, and a grab uses up both.
 */
#include "SelectiveExposureHandler.h"

#include "HMIMain.h"
#include "HomeScene.h"

#include <QDebug>
#include <QQuickItemGrabResult>
#include <QTimer>

using namespace MORV_TYPES;

namespace {

// Medium brightness lies strictly between 40 % and 60 % of full scale.
const double LUMINANCE_LOW = 102;
// The mean is a whole number and both bounds are excluded, so 103 to 152 ends the loop.
const double LUMINANCE_HIGH = 153;
const int EXPOSURE_MIN = 0;
const int EXPOSURE_MAX = 100;
// Other accessories take a while to switch manual exposure on.
const int SHOW_AGAIN_MS = 2000;

}

SelectiveExposureHandler::SelectiveExposureHandler(QString objectName, QObject *qmlParent, HMIMain *main)
    : QObject(nullptr)
    , QmlObjectBase(std::move(objectName))
    , mpMain(main)
{
    // The lookup has to come first, because both connections need mpQmlObject.
    findQmlObject(qmlParent);
    if (mpQmlObject) {
        connect(mpQmlObject, SIGNAL(processImage(QVariant)), this, SLOT(onProcessImage(QVariant)));
        connect(mpQmlObject, SIGNAL(startSelectiveExposure()), this, SLOT(onStartSelectiveExposure()));
    }
}

SelectiveExposureHandler::~SelectiveExposureHandler() = default;

bool SelectiveExposureHandler::isCameraModule() const
{
    return mpMain->mAccessoryMode == eACCESSORY_QUELL;
}

void SelectiveExposureHandler::onStartSelectiveExposure()
{
    HomeScene *home = mpMain->mpHomeScene;
    if (home && !home->getManualExposureSliderVisibility()) {
        emit requestSetManualExposureStatus(true);
        // Even a delay of 0 runs the lambda from the event loop, after this method has returned.
        // The grab below may therefore find the square still hidden and do nothing; the first
        // picture is then taken from onFrameAvailable.
        QTimer::singleShot(isCameraModule() ? 0 : SHOW_AGAIN_MS, this, [this] { setVisibility(true); });
    } else {
        setVisibility(true);
    }
    grabExposureSquare();
}

void SelectiveExposureHandler::grabExposureSquare()
{
    if (!isVisible())
        return;
    if (mbNewFrame && (mbExposureConfirmed || isCameraModule())) {
        // Both flags are cleared before QML is called, so an answer arriving during the call
        // cannot use the same frame twice.
        mbNewFrame = false;
        mbExposureConfirmed = false;
        // If QML answers at once, onProcessImage calls back into this method; the guard keeps a
        // second grab from starting inside the first.
        if (!mbGrabStarting) {
            mbGrabStarting = true;
            QMetaObject::invokeMethod(mpQmlObject, "processImageSquare");
            mbGrabStarting = false;
        }
        return;
    }
    if (!mbNewFrame)
        qWarning("Refusing frame grab, still waiting on next frame");
    if (!mbExposureConfirmed)
        qWarning("Refusing frame grab, still waiting on confirmation that exposure was set");
}

void SelectiveExposureHandler::onFrameAvailable()
{
    mbNewFrame = true;
    if (isVisible())
        grabExposureSquare();
}

// The echoed value is not compared with the requested one; its arrival alone confirms the step.
void SelectiveExposureHandler::onUpdateManualExposureValue(int)
{
    mbExposureConfirmed = true;
    if (!isCameraModule())
        grabExposureSquare();
}

// Ending sends no new exposure value, so no echo would follow. Setting the flag here lets the next
// run take its first picture.
void SelectiveExposureHandler::finish()
{
    QMetaObject::invokeMethod(mpQmlObject, "finishDisplay");
    mbExposureConfirmed = true;
}

void SelectiveExposureHandler::onProcessImage(const QVariant &imgData)
{
    const eACCESSORY_MODE mode = mpMain->mAccessoryMode;
    if (mode != eACCESSORY_QUELL && mode != eACCESSORY_REEL_DIN9 && mode != eACCESSORY_REEL_WIFI) {
        qWarning("Not a kelda or QUELL, cant adjust exposure automatically");
        return;
    }
    auto *result = qobject_cast<QQuickItemGrabResult *>(imgData.value<QObject *>());
    if (!result) {
        qWarning("Invalid grab result.");
        return;
    }
    const double lum = getAvgLuminanceOfImage(result->image());
    if (lum > LUMINANCE_LOW && lum < LUMINANCE_HIGH) {
        finish();
        qDebug() << "Selective exposure done, luminance =" << lum;
        return;
    }
    const int level = static_cast<int>(mpMain->mpHomeScene->getManualExposureLevel());
    // A mean of 90 is about 0.35 of full scale, so level 40 becomes 41; a mean of 160 is about
    // 0.63, so it becomes 39.
    if (lum / 255 < 0.5) {
        if (level >= EXPOSURE_MAX) {
            finish();
            qWarning("Cant set exposure higher");
            return;
        }
        emit requestSetExposureValue(level + 1);
    } else {
        if (level <= EXPOSURE_MIN) {
            finish();
            qWarning("Cant set exposure lower");
            return;
        }
        emit requestSetExposureValue(level - 1);
    }
    grabExposureSquare();
}

// BT.709 luma; the running sum is truncated after every pixel, as the
// exposure loop has always measured it.
double SelectiveExposureHandler::getAvgLuminanceOfImage(const QImage &image)
{
    if (image.isNull()) {
        qWarning("QImage is null.");
        return 0;
    }
    // The 32-bit format lets each scan line be read as an array of QRgb.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    int sum = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            sum = static_cast<int>(0.7152 * qGreen(line[x]) + 0.2126 * qRed(line[x]) + 0.0722 * qBlue(line[x]) + sum);
    }
    const int pixels = rgb.width() * rgb.height();
    // Whole-number division: two pure green pixels add up to 182 and then 364, giving 182.
    return pixels > 0 ? static_cast<double>(sum / pixels) : 0;
}
