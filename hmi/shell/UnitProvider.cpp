/*
 * Holds the process-wide unit choice and formats depths by it. setUnits() acts on the shared
 * instance, and the static text functions read that instance at each call, so a change shows in
 * the next text built.
 */
#include "UnitProvider.h"

#include <QObject>

namespace {
constexpr double FEET_PER_METRE = 3.2808;

QString number(double value)
{
    return QStringLiteral("%1").arg(value, 4, 'f', 2, QLatin1Char('0'));
}
}

UnitProvider *UnitProvider::pUnitInstance = nullptr;

UnitProvider *UnitProvider::getInstance()
{
    if (!pUnitInstance)
        pUnitInstance = new UnitProvider();
    return pUnitInstance;
}

void UnitProvider::setUnits(MORV_TYPES::eUNITS units)
{
    mUnits = units;
}

void UnitProvider::setUnits(SETTINGS::eUNIT_TYPE units)
{
    mUnits = units;
}

void UnitProvider::setUnits(int units)
{
    mUnits = units;
}

QString UnitProvider::toString()
{
    switch (getInstance()->mUnits) {
    case MORV_TYPES::eUNITS_METRIC: return QStringLiteral("metric(m)");
    case MORV_TYPES::eUNITS_IMPERIAL: return QStringLiteral("imperial(ft)");
    case MORV_TYPES::eUNITS_COUNTS: return QStringLiteral("counts");
    default: return QStringLiteral("???");
    }
}

QString UnitProvider::toDepthString(double metres)
{
    switch (getInstance()->mUnits) {
    case MORV_TYPES::eUNITS_METRIC:
        return QObject::tr("%1m", "metric units in the status bar").arg(number(metres));
    case MORV_TYPES::eUNITS_IMPERIAL:
        // Conversion happens only here, for display: 10 metres become 32.808 and read "32.81ft".
        return QObject::tr("%1ft", "imperial units in the status bar").arg(number(metres * FEET_PER_METRE));
    case MORV_TYPES::eUNITS_COUNTS:
        // Counts are printed unscaled, so the caller must pass the count itself.
        return QObject::tr("%1EN", "encode units in the status bar").arg(number(metres));
    default:
        return QString();
    }
}
