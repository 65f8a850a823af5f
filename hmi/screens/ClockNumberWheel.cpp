/*
 * Places the hour and minute wheels in a picker item and records what they report. The constructor
 * seeds the QML properties and then connects clockChanged, whose slot overwrites the record behind
 * time(). That record is freed with this object, so a pointer from time() must not outlive it.
 */
#include "ClockNumberWheel.h"

#include <QDebug>

ClockNumberWheel::ClockNumberWheel(QObject *pickerItem, int hour, int minute)
    : QObject(nullptr)
    , QmlGenericObject(QStringLiteral("ClockNumberWheel"), 0, pickerItem,
                       QUrl(QStringLiteral("qrc:/qml/ClockNumberWheel.qml")))
    , mTime(new tWheelTime())
{
    // Qualified because QObject has a setProperty too, and the bare name would be ambiguous.
    QmlObjectBase::setProperty("hour", hour);
    QmlObjectBase::setProperty("minute", minute);
    if (pickerItem) {
        // A one-time copy, not a binding.
        QmlObjectBase::setProperty("width", pickerItem->property("width").toDouble());
        QmlObjectBase::setProperty("height", pickerItem->property("height").toDouble());
    }
    // After the starting values: their echoes are not the user's choice.
    if (mpQmlObject)
        connect(mpQmlObject, SIGNAL(clockChanged(int,int)), this, SLOT(onClockUpdate(int,int)));
}

ClockNumberWheel::ClockNumberWheel(QmlGenericObject *picker, int hour, int minute)
    : ClockNumberWheel(picker ? picker->qmlObject() : static_cast<QObject *>(nullptr), hour, minute)
{
}

ClockNumberWheel::~ClockNumberWheel()
{
    delete mTime;
    if (mpQmlObject)
        mpQmlObject->deleteLater();
}

void ClockNumberWheel::onClockUpdate(int hour, int min)
{
    qDebug().noquote() << QStringLiteral("The time is: %1:%2").arg(hour, 2, 10, QLatin1Char('0'))
                                                                 .arg(min, 2, 10, QLatin1Char('0'));
    *mTime = { 1, hour, min };
}
