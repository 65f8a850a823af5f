#ifndef UNITPROVIDER_H
#define UNITPROVIDER_H

#include "MorvTypes.h"

#include <QString>

// The unit system lengths are shown in, and the status bar's depth text.
class UnitProvider
{
public:
    static UnitProvider *getInstance();

    void setUnits(MORV_TYPES::eUNITS units);
    void setUnits(SETTINGS::eUNIT_TYPE units);
    void setUnits(int units);
    int units() const { return mUnits; }

    static QString toString();
    static QString toDepthString(double metres);

private:
    UnitProvider() = default;

    static UnitProvider *pUnitInstance;
    int mUnits = MORV_TYPES::eUNITS_METRIC;
};

#endif // UNITPROVIDER_H
