/*
 * Places the day, month and year wheels in a picker item and records what they report. The
 * constructor seeds the QML properties and then connects dateChanged, whose slot overwrites the
 * record behind date(). The record is freed with this object.
 */
#include "DateNumberWheel.h"

#include <QDebug>

DateNumberWheel::DateNumberWheel(QObject *pickerItem, int day, int month, int year)
    : QObject(nullptr)
    , QmlGenericObject(QStringLiteral("DateNumberWheel"), 0, pickerItem,
                       QUrl(QStringLiteral("qrc:/qml/DateNumberWheel.qml")))
    , mDate(new tWheelDate())
{
    QmlObjectBase::setProperty("day", day);
    QmlObjectBase::setProperty("month", month);
    QmlObjectBase::setProperty("year", year);
    if (pickerItem) {
        QmlObjectBase::setProperty("width", pickerItem->property("width").toDouble());
        QmlObjectBase::setProperty("height", pickerItem->property("height").toDouble());
    }
    // Connected last, so that writing the starting values cannot fill mDate and pass for a choice
    // by the user.
    if (mpQmlObject)
        connect(mpQmlObject, SIGNAL(dateChanged(int,int,int)), this, SLOT(onDateUpdate(int,int,int)));
}

DateNumberWheel::DateNumberWheel(QmlGenericObject *picker, int day, int month, int year)
    : DateNumberWheel(picker ? picker->qmlObject() : static_cast<QObject *>(nullptr), day, month, year)
{
}

DateNumberWheel::~DateNumberWheel()
{
    delete mDate;
    if (mpQmlObject)
        mpQmlObject->deleteLater();
}

void DateNumberWheel::onDateUpdate(int day, int month, int year)
{
    // Pads with zeros: 7, 3, 2024 is logged as 07-03-2024.
    qDebug().noquote() << QStringLiteral("The date(dd-mm-yyyy) is: %1-%2-%3")
                                  .arg(day, 2, 10, QLatin1Char('0'))
                                  .arg(month, 2, 10, QLatin1Char('0'))
                                  .arg(year, 4, 10, QLatin1Char('0'));
    *mDate = { day, month, year };
}
