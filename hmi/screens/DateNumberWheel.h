#ifndef DATENUMBERWHEEL_H
#define DATENUMBERWHEEL_H

#include "MenuTypes.h"
#include "QmlGenericObject.h"

#include <QObject>

// The day, month and year wheels of the date page. A zero day in the record
// means the user has not moved a wheel yet.
class DateNumberWheel : public QObject, public QmlGenericObject
{
    Q_OBJECT
public:
    DateNumberWheel(QObject *pickerItem, int day, int month, int year);
    DateNumberWheel(QmlGenericObject *picker, int day, int month, int year);
    ~DateNumberWheel() override;

    const tWheelDate *date() const { return mDate; }

private slots:
    void onDateUpdate(int day, int month, int year);

private:
    tWheelDate *mDate;
};

#endif // DATENUMBERWHEEL_H
