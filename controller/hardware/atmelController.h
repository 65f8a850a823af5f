#ifndef ATMELCONTROLLER_H
#define ATMELCONTROLLER_H

#include "morvAtmelController.h"

// The microcontroller link the unit creates: the calibrated pack tables and
// the choice between the internal battery, an 18 V and a 12 V pack.
class atmelController : public morvAtmelController
{
    Q_OBJECT
public:
    explicit atmelController(QObject *parent = nullptr);

    bool setCalData(CalibrationHandler *cal) override;
    int readBatteryPercentage() override;

    int boundary18V() const { return m18VBoundary; }
    int boundary12V() const { return m12VBoundary; }
};

#endif // ATMELCONTROLLER_H
