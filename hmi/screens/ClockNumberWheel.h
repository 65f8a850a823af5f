#ifndef CLOCKNUMBERWHEEL_H
#define CLOCKNUMBERWHEEL_H

#include "MenuTypes.h"
#include "QmlGenericObject.h"

#include <QObject>

// The hour and minute wheels of the time page. Keeps what the wheels last
// reported; the starting values written at construction are not reported.
class ClockNumberWheel : public QObject, public QmlGenericObject
{
    Q_OBJECT
public:
    ClockNumberWheel(QObject *pickerItem, int hour, int minute);
    ClockNumberWheel(QmlGenericObject *picker, int hour, int minute);
    ~ClockNumberWheel() override;

    const tWheelTime *time() const { return mTime; }

private slots:
    void onClockUpdate(int hour, int min);

private:
    tWheelTime *mTime;
};

#endif // CLOCKNUMBERWHEEL_H
