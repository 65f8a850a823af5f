#ifndef STATUSBAR_H
#define STATUSBAR_H

#include "QmlGenericObject.h"

#include <QObject>

// The strip at the top of the live view: each setter writes one property of
// "topStatusbar"; the document picks icons, colours and what shows.
class StatusBar : public QObject, public QmlGenericObject
{
    Q_OBJECT
public:
    StatusBar(QString objectName, QObject *qmlParent);
    ~StatusBar() override;

    void init();
    using QmlObjectBase::setProperty;

public slots:
    void setBatteryStatus(int level, bool charging);
    void setBattIconVisibility(bool visible);
    void setReelBatteryStatus(int level);
    void setReelBatterySharedStatus(bool shared);
    void setMemoryLevel(int percent);
    void setWifi(bool on);
    void setBluetooth(bool on);
    void setSSID(const QString &ssid);
    void setZoom(int percent);
    void setLED(int level);
    void setSonakFrequency(const QString &text);
    void setReelFrequency(const QString &text);
    void setVolume(int percent);
    void setDepth(const QString &depth);
    // The clock refreshes quickly for a while after the time was set.
    void updateClock();

private:
    QmlGenericObject *mpClock = nullptr;
};

#endif // STATUSBAR_H
