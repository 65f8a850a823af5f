/*
 * Turns the key signals of the base poller into application signals. A press event maps one key to
 * one action, while long presses and releases also feed two chord trackers. Each tracker keeps its
 * progress in a static record, so it is shared by every instance of the class. A completed chord
 * either toggles the engineering menu or installs the hotspot network configuration and reboots.
 */
#include "buttons.h"
#include "InterfacesFile.h"
#include "SysEnv.h"
#include "ValdProcess.h"

#include <QDebug>
#include <QFile>

namespace {

const char *const HOTSPOT_INTERFACES = ":/file_assets/hotspot_interfaces.conf";

}

// The engineering menu: keys 2 and 4; the forced hotspot: keys 1 and 2.
buttons::tChord buttons::sEngChord = { 2, 4, false, false, false };
buttons::tChord buttons::sHotspotChord = { 1, 2, false, false, false };

buttons::buttons(QObject *parent)
    : ButtonHandlerBase(parent)
{
    // After the base's own handlers: the short or long press is decided first.
    connect(this, &ButtonHandlerBase::buttonEvent, this, &buttons::processButtonEvent);
    connect(this, &ButtonHandlerBase::buttonRelease, this, &buttons::processButtonRelease);
    connect(this, &ButtonHandlerBase::buttonLongPress, this, &buttons::processButtonLongPress);
}

void buttons::processButtonEvent(int btnIdx, bool longPress)
{
    // Only key 0 distinguishes a long press; keys 1 to 4 act the same for either length.
    switch (btnIdx) {
    case 0:
        if (longPress)
            emit startShutdownProcess(-1);
        else
            emit captureAction(4);
        break;
    case 1: emit ledAction(1, 0); break;
    case 2: emit ledAction(2, 0); break;
    case 3: emit imagerAction(3, 0); break;
    case 4: emit zoomAction(3, 1.0); break;
    default: break;
    }
}

void buttons::processButtonRelease(int btnIdx)
{
    // Called only to reset the chords, since a release always returns false.
    checkChord(sEngChord, btnIdx, RELEASED);
    checkChord(sHotspotChord, btnIdx, RELEASED);
}

void buttons::processButtonLongPress(int btnIdx)
{
    if (checkChord(sEngChord, btnIdx, LONG_PRESSED)) {
        qDebug("------------------------- enter/exit Engineering Mode --------------------------");
        emit toggleEngMenu();
    }
    if (checkChord(sHotspotChord, btnIdx, LONG_PRESSED)) {
        qDebug("------------------ FORCED HOTSPOT MODE -------------------");
        forceHotspot();
    }
}

// Any release, and a long press of another key, start the chord over. It
// fires with both keys long-pressed once key 2 has been down long enough.
bool buttons::checkChord(tChord &chord, int btnIdx, eKeyState state) const
{
    if (state == RELEASED || (btnIdx != chord.first && btnIdx != chord.second)) {
        chord.firstHeld = chord.secondHeld = chord.fired = false;
        return false;
    }
    if (btnIdx == chord.first)
        chord.firstHeld = true;
    else
        chord.secondHeld = true;
    // Key 2 belongs to both chords, so its hold time serves for either. With the default 3500, a
    // long press arriving at 3500 ms is refused and one at 3501 ms fires.
    if (!chord.firstHeld || !chord.secondHeld || chord.fired || pressedMSec(2) <= mChordMSec)
        return false;
    // Stays set until a reset, so further long-press signals from the same hold cannot fire again.
    chord.fired = true;
    return true;
}

void buttons::forceHotspot()
{
    emit forcedHotSpot();
    if (InterfacesFile::install(QString::fromLatin1(HOTSPOT_INTERFACES)))
        qDebug("updated the /etc/network/interfaces file for the hotspot file");
    else
        qWarning("problem forcing hotspot mode");
    // Registers hostapd in the boot runlevels, so it starts after the reboot below.
    ValdProcess::run(QStringLiteral("update-rc.d"), { QStringLiteral("hostapd"), QStringLiteral("defaults") });
    ValdProcess::run(QStringLiteral("reboot"));
}
