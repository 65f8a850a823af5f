#ifndef ZOOMHANDLER_H
#define ZOOMHANDLER_H

#include <QVector>

class CalibrationHandler;

// The calibrated zoom steps: the factors the calibration file lists under
// "zoomFactors", in file order, and the step up, down and toggle from a zoom.
// With no factors there is no step to take: every answer is the zoom given.
class ZoomHandler
{
public:
    // dravik uses the one instance; a test may make its own.
    ZoomHandler() = default;
    static ZoomHandler *getInstance();

    void init(CalibrationHandler &calibration);

    double rangeLimitZoomLevel(double zoom) const;
    // A level a request may set: a finite number within the zoom steps
    // (any positive one while no steps are known).
    bool isZoomLevelInRange(double zoom) const;
    double getNextZoomLevel(double zoom) const;
    double getPrevZoomLevel(double zoom) const;
    double toggleZoomLevel(double zoom) const;
    int getZoomIdx(double zoom) const;

    const QVector<double> &zoomFactors() const { return mZoomFactors; }

private:
    static ZoomHandler *zoomHandlerInstance;
    QVector<double> mZoomFactors;
};

#endif // ZOOMHANDLER_H
