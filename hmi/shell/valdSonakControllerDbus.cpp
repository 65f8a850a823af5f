/*
 * Turns the locator service's D-Bus signals into typed Qt signals. init() creates the proxy and
 * names a private slot for each bus signal; the slots cast plain integers to enums and emit at
 * once. Only the version is remembered, so that a status report repeating it announces the status
 * alone.
 */
#include "valdSonakControllerDbus.h"

#include "sonakcontroller_interface.h"

#include <QDebug>

valdSonakControllerDbus::valdSonakControllerDbus()
    : DBusListenerBase(QStringLiteral("com.valdrix.valdSONAKcontroller"), QStringLiteral("/"))
{
    // Registered by name so that signals carrying these enums can be queued to receivers in other
    // threads.
    qRegisterMetaType<MORV_TYPES::eSW_VERSIONS>("MORV_TYPES::eSW_VERSIONS");
    qRegisterMetaType<SONAK::eSONAK_MODE>("SONAK::eSONAK_MODE");
    qRegisterMetaType<SONAK::eSONAK_FREQUENCY>("SONAK::eSONAK_FREQUENCY");
    qRegisterMetaType<SONAK::eLINEFINDER_VOLUME>("SONAK::eLINEFINDER_VOLUME");
    qRegisterMetaType<SONAK::eLINEFINDER_ARROW>("SONAK::eLINEFINDER_ARROW");
    qRegisterMetaType<SONAK::eLINEFINDER_STATUS>("SONAK::eLINEFINDER_STATUS");
}

valdSonakControllerDbus::~valdSonakControllerDbus()
{
    // The proxy has no parent object to free it; if init() was not run, this deletes a null
    // pointer.
    delete mpProxy;
    mpProxy = nullptr;
}

bool valdSonakControllerDbus::init()
{
    mpProxy = new ComValdrixValdSONAKcontrollerInterface(mService, mPath, QDBusConnection::systemBus());
    if (!mpProxy) {
        qWarning("SONAKController DBus Handle is NULL");
        return false;
    }
    // The remote name comes first, then the local slot with the "1" that Qt's SLOT() macro would
    // add. The slot is named differently because this class already has a signal with the remote
    // name.
    addSignal(QStringLiteral("sonakUpdateDataReport"),
              QStringLiteral("1sonakDataReport(int,int,int,double,int,bool)"));
    addSignal(QStringLiteral("sonakUpdatePresent"), QStringLiteral("1sonakPresent(bool)"));
    addSignal(QStringLiteral("sonakUpdateVolume"), QStringLiteral("1sonakVolume(int)"));
    addSignal(QStringLiteral("sonakUpdateParameters"), QStringLiteral("1sonakParameters(int,int)"));
    // The remote appStatus arrives in sonakStatus(), so the two names must be looked up here.
    addSignal(QStringLiteral("appStatus"), QStringLiteral("1sonakStatus(int,QString)"));
    return connectSignals();
}

// Mode, frequency and arrow are converted by unchecked casts; signal level, depth and presence
// pass through as received.
void valdSonakControllerDbus::sonakDataReport(int mode, int freq, int siglvl, double depth, int arrow, bool isPresent)
{
    emit sonakUpdateDataReport(static_cast<SONAK::eSONAK_MODE>(mode), static_cast<SONAK::eSONAK_FREQUENCY>(freq),
                               siglvl, depth, static_cast<SONAK::eLINEFINDER_ARROW>(arrow), isPresent);
}

void valdSonakControllerDbus::sonakPresent(bool isPresent)
{
    emit sonakUpdatePresent(isPresent);
}

void valdSonakControllerDbus::sonakVolume(int volume)
{
    emit sonakUpdateVolume(static_cast<SONAK::eLINEFINDER_VOLUME>(volume));
}

void valdSonakControllerDbus::sonakParameters(int mode, int frequency)
{
    emit sonakUpdateParameters(static_cast<SONAK::eSONAK_MODE>(mode), static_cast<SONAK::eSONAK_FREQUENCY>(frequency));
}

void valdSonakControllerDbus::sonakStatus(int status, const QString &appVersion)
{
    // Sent before the version check, so receivers get the status even when the version is
    // unchanged.
    emit sonakUpdateAppStatus(static_cast<SONAK::eLINEFINDER_STATUS>(status));
    if (appVersion != mLastVersion) {
        mLastVersion = appVersion;
        emit updateSWVersion(MORV_TYPES::eSW_VERSION_SONAK, appVersion);
    }
}
