/*
 * Takes a table of zoom factors from the calibration and answers range, step and nearest-index
 * questions about it. init() fills the table and the queries only read it. The step and index
 * queries first clamp the zoom to the first and last factor, and the searches count on the factors
 * being in ascending order.
 */
#include "ZoomHandler.h"
#include "CalibrationHandler.h"

#include <QDebug>

#include <cmath>

ZoomHandler *ZoomHandler::zoomHandlerInstance = nullptr;

ZoomHandler *ZoomHandler::getInstance()
{
    if (!zoomHandlerInstance)
        zoomHandlerInstance = new ZoomHandler;
    return zoomHandlerInstance;
}

void ZoomHandler::init(CalibrationHandler &calibration)
{
    calibration.getZoomFactors(mZoomFactors);
    for (int i = 0; i < mZoomFactors.size(); ++i)
        qDebug().noquote() << QStringLiteral("zoom lvl %1 = %2").arg(i).arg(mZoomFactors.at(i));
}

double ZoomHandler::rangeLimitZoomLevel(double zoom) const
{
    if (mZoomFactors.isEmpty())
        return zoom;
    if (zoom < mZoomFactors.first())
        return mZoomFactors.first();
    if (zoom > mZoomFactors.last())
        return mZoomFactors.last();
    return zoom;
}

bool ZoomHandler::isZoomLevelInRange(double zoom) const
{
    // Infinity would pass the test for an empty table, so non-finite values are refused first.
    if (!std::isfinite(zoom))
        return false;
    if (mZoomFactors.isEmpty())
        return zoom > 0.0;
    return zoom >= mZoomFactors.first() && zoom <= mZoomFactors.last();
}

// Walks down from the top to the smallest factor above the clamped zoom. With 1, 2, 4 a zoom of
// 1.5 gives 2, and 4 stays 4.
double ZoomHandler::getNextZoomLevel(double zoom) const
{
    if (mZoomFactors.isEmpty())
        return zoom;
    const double current = rangeLimitZoomLevel(zoom);
    int i = mZoomFactors.size() - 1;
    if (!(mZoomFactors.at(i) > current))
        return mZoomFactors.at(i);
    while (i > 0 && mZoomFactors.at(i - 1) > current)
        --i;
    return mZoomFactors.at(i);
}

double ZoomHandler::getPrevZoomLevel(double zoom) const
{
    if (mZoomFactors.isEmpty())
        return zoom;
    const double current = rangeLimitZoomLevel(zoom);
    int i = 0;
    if (!(mZoomFactors.at(i) < current))
        return mZoomFactors.at(i);
    // Stops at the largest factor below the zoom: with 1, 2, 4 a zoom of 3 gives 2.
    while (i + 1 < mZoomFactors.size() && mZoomFactors.at(i + 1) < current)
        ++i;
    return mZoomFactors.at(i);
}

double ZoomHandler::toggleZoomLevel(double zoom) const
{
    if (!mZoomFactors.isEmpty() && zoom == mZoomFactors.last())
        return mZoomFactors.first();
    return getNextZoomLevel(zoom);
}

int ZoomHandler::getZoomIdx(double zoom) const
{
    if (mZoomFactors.isEmpty())
        return 0;
    const double current = rangeLimitZoomLevel(zoom);
    const int exact = mZoomFactors.indexOf(current);
    if (exact >= 0)
        return exact;
    int best = 0;
    for (int i = 1; i < mZoomFactors.size(); ++i) {
        const double d = (mZoomFactors.at(i) - current) * (mZoomFactors.at(i) - current);
        const double bestD = (mZoomFactors.at(best) - current) * (mZoomFactors.at(best) - current);
        // The strict comparison keeps the lower index on a tie: with 1, 2, 4 a zoom of 3 gives
        // index 1.
        if (d < bestD)
            best = i;
    }
    return best;
}
