/*
 * Forwards the locator controller's presence signal as a Qt signal and turns play requests into
 * calls on a system-bus proxy, which init() creates.
 */
#include "valdSonakControllerDbus.h"
#include "sonakcontroller_interface.h"

#include <QDBusConnection>
#include <QDebug>

valdSonakControllerDbus::valdSonakControllerDbus()
    : DBusListenerBase(QString::fromLatin1(SERVICE_NAME), QStringLiteral("/"))
{
}

valdSonakControllerDbus::~valdSonakControllerDbus()
{
    delete mProxy;
}

bool valdSonakControllerDbus::init()
{
    mProxy = new ComValdrixValdSONAKcontrollerInterface(QString::fromLatin1(SERVICE_NAME), QStringLiteral("/"),
                                                        QDBusConnection::systemBus(), nullptr);
    // The leading 1 is the code SLOT() puts before a signature, needed because the slot is passed
    // as plain text.
    addSignal(QStringLiteral("sonakUpdatePresent"), QStringLiteral("1sonakPresent(bool)"));
    return connectSignals();
}

void valdSonakControllerDbus::sonakPresent(bool isPresent)
{
    emit sonakUpdatePresent(isPresent);
}

void valdSonakControllerDbus::requestSonakPlay(bool play)
{
    // Requests that arrive before init() are dropped with a warning.
    if (!mProxy) {
        qWarning() << "sonak controller dbus handler is null";
        return;
    }
    if (play)
        mProxy->sonakPlay();
    else
        mProxy->sonakPause();
}
