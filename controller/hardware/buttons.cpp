#include "buttons.h"
#include "SysEnv.h"
#include "ValdProcess.h"

#include <QDebug>
#include <QFile>

// Outside any namespace, as the resource's initialiser is declared there.
static void initFileAssets()
{
    Q_INIT_RESOURCE(file_assets);
}

namespace {

const char *const INTERFACES_FILE = "/etc/network/interfaces";
const char *const HOTSPOT_INTERFACES = ":/file_assets/hotspot_interfaces.conf";

}

bool buttons::sEngKey2 = false;
bool buttons::sEngKey4 = false;
bool buttons::sEngToggled = false;
bool buttons::sHotspotKey1 = false;
bool buttons::sHotspotKey2 = false;
bool buttons::sHotspotForced = false;

buttons::buttons(QObject *parent)
    : ButtonHandlerBase(parent)
{
    initFileAssets();
    // After the base's own handlers: the short or long press is decided first.
    connect(this, &ButtonHandlerBase::buttonEvent, this, &buttons::processButtonEvent);
    connect(this, &ButtonHandlerBase::buttonRelease, this, &buttons::processButtonRelease);
    connect(this, &ButtonHandlerBase::buttonLongPress, this, &buttons::processButtonLongPress);
}

void buttons::processButtonEvent(int btnIdx, bool longPress)
{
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
    checkEngineeringChord(btnIdx, RELEASED);
    checkHotspotChord(btnIdx, RELEASED);
}

void buttons::processButtonLongPress(int btnIdx)
{
    checkEngineeringChord(btnIdx, LONG_PRESSED);
    checkHotspotChord(btnIdx, LONG_PRESSED);
}

// Keys 2 and 4 held together.
void buttons::checkEngineeringChord(int btnIdx, eKeyState state)
{
    if (state == RELEASED || btnIdx == 0 || btnIdx == 1 || btnIdx == 3) {
        sEngKey2 = sEngKey4 = sEngToggled = false;
        return;
    }
    if (btnIdx == 2)
        sEngKey2 = true;
    else if (btnIdx == 4)
        sEngKey4 = true;
    if (sEngKey2 && sEngKey4 && !sEngToggled && pressedMSec(2) > mChordMSec) {
        sEngToggled = true;
        qDebug("------------------------- enter/exit Engineering Mode --------------------------");
        emit toggleEngMenu();
    }
}

// Keys 1 and 2 held together.
void buttons::checkHotspotChord(int btnIdx, eKeyState state)
{
    if (state == RELEASED || btnIdx == 0 || btnIdx == 3 || btnIdx == 4) {
        sHotspotKey1 = sHotspotKey2 = sHotspotForced = false;
        return;
    }
    if (btnIdx == 1)
        sHotspotKey1 = true;
    else if (btnIdx == 2)
        sHotspotKey2 = true;
    if (sHotspotKey1 && sHotspotKey2 && !sHotspotForced && pressedMSec(2) > mChordMSec) {
        sHotspotForced = true;
        qDebug("------------------ FORCED HOTSPOT MODE -------------------");
        forceHotspot();
    }
}

void buttons::forceHotspot()
{
    emit forcedHotSpot();
    const QString interfaces = SysEnv::path(QString::fromLatin1(INTERFACES_FILE));
    const bool removed = QFile::remove(interfaces);
    const bool copied = QFile::copy(QString::fromLatin1(HOTSPOT_INTERFACES), interfaces);
    // A copy of a resource is read-only; the Wi-Fi side replaces this file again.
    if (copied)
        QFile::setPermissions(interfaces, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    if (removed && copied)
        qDebug("updated the /etc/network/interfaces file for the hotspot file");
    else
        qWarning("problem forcing hotspot mode");
    ValdProcess::run(QStringLiteral("update-rc.d"), { QStringLiteral("hostapd"), QStringLiteral("defaults") });
    ValdProcess::run(QStringLiteral("reboot"));
}
