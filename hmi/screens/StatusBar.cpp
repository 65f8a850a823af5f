/*
 * Writes status values to the QML status bar by property name and keeps no copy of them. The clock
 * is a separate object below the bar: init creates it, and updateClock does nothing before that.
 */
#include "StatusBar.h"

StatusBar::StatusBar(QString objectName, QObject *qmlParent)
    : QmlGenericObject(objectName, qmlParent)
{
}

StatusBar::~StatusBar()
{
    delete mpClock;
}

void StatusBar::init()
{
    // A repeated call keeps the existing clock, and without a QML object none is created.
    if (!mpClock && mpQmlObject)
        mpClock = new QmlGenericObject(QStringLiteral("txtClockIcon"), mpQmlObject);
}

// The second argument is not used; only the level is passed on.
void StatusBar::setBatteryStatus(int level, bool)
{
    setProperty("battReported", true);
    setProperty("iconBattLevel", level);
}

void StatusBar::setBattIconVisibility(bool visible)
{
    setProperty("showBattIcon", visible);
}

void StatusBar::setReelBatteryStatus(int level)
{
    setProperty("reelBattReported", true);
    setProperty("iconReelBattLevel", level);
}

void StatusBar::setReelBatterySharedStatus(bool shared)
{
    // The value is inverted: a shared battery turns the reel's own icon off.
    setProperty("showReelBattIcon", !shared);
}

void StatusBar::setMemoryLevel(int percent)
{
    setProperty("sdReported", true);
    setProperty("iconSDLevel", percent);
}

void StatusBar::setWifi(bool on)
{
    setProperty("iconWifiOn", on);
}

void StatusBar::setBluetooth(bool on)
{
    setProperty("iconBtOn", on);
}

void StatusBar::setSSID(const QString &ssid)
{
    setProperty("connectedSSID", ssid);
}

void StatusBar::setZoom(int percent)
{
    setProperty("iconZoomLevel", percent);
}

void StatusBar::setLED(int level)
{
    // Level 3 gives the text 3/4; the upper number is fixed here.
    setProperty("iconLEDLevel", QStringLiteral("%1/%2").arg(level).arg(4));
}

void StatusBar::setSonakFrequency(const QString &text)
{
    setProperty("iconSonakFrequencyVal", text);
}

void StatusBar::setReelFrequency(const QString &text)
{
    setProperty("iconReelFrequencyVal", text);
}

void StatusBar::setVolume(int percent)
{
    setProperty("iconVolumePct", percent);
}

void StatusBar::setDepth(const QString &depth)
{
    setProperty("iconDepthVal", depth);
}

void StatusBar::updateClock()
{
    if (mpClock)
        mpClock->setProperty("isFastUpdates", true);
}
