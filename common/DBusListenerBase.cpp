/*
 * Subscribes a QObject's slots to another service's signals on the system bus. Entries gather in a
 * map keyed by signal name, and nothing reaches the bus until connectSignals() hands each one to
 * connectDBusSignal(), which reports a refusal by a log line and its result, or by ending the
 * process.
 */
#include "DBusListenerBase.h"

#include <QDBusConnection>
#include <QDebug>

#include <cerrno>
#include <cstring>

bool DBusListenerBase::sRefusalFatal = false;

DBusListenerBase::DBusListenerBase(const QString &service, const QString &path)
    : QObject(nullptr)
    , mService(service)
    , mPath(path)
{
}

DBusListenerBase::~DBusListenerBase() = default;

void DBusListenerBase::addSignal(const QString &signal, const QString &slot)
{
    mSignals.insert(signal, slot);
}

bool DBusListenerBase::connectSignals()
{
    // Walk a copy: a slot run meanwhile may add entries for a later call.
    const QMap<QString, QString> entries = mSignals;
    // Stays true for an empty map, so true does not prove that anything was subscribed.
    bool allConnected = true;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        if (!connectDBusSignal(it.key(), it.value()))
            allConnected = false;
    }
    return allConnected;
}

bool DBusListenerBase::connectDBusSignal(const QString &signal, const QString &slot)
{
    // Named so that the bytes outlive the connect call; the messages below use the same pointer.
    const QByteArray slotText = slot.toUtf8();
    const bool ok = QDBusConnection::systemBus().connect(mService, mPath, mService, signal, this,
                                                         slotText.constData());
    if (!ok) {
        const char *format = "%s: problem connecting %s to %s (%s)";
        const QByteArray service = mService.toUtf8();
        const QByteArray name = signal.toUtf8();
        // One flag for all listeners in the process. qFatal does not return, so the first refusal
        // then also ends the loop in connectSignals().
        if (sRefusalFatal)
            qFatal(format, service.constData(), name.constData(), slotText.constData(), std::strerror(errno));
        qCritical(format, service.constData(), name.constData(), slotText.constData(), std::strerror(errno));
    }
    return ok;
}

void DBusListenerBase::setRefusalFatal(bool fatal)
{
    sRefusalFatal = fatal;
}
