#include "DBusHandler.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDebug>

#include <cstdlib>

DBusHandler::DBusHandler(DravikMain &main)
    : QObject(nullptr)
    , mMain(main)
{
}

void DBusHandler::init()
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.registerService(QString::fromLatin1(SERVICE_NAME))) {
        qWarning() << "could not register D-Bus service" << SERVICE_NAME << bus.lastError().message();
        std::exit(1);
    }
    if (!bus.registerObject(QString::fromLatin1(OBJECT_PATH), this, QDBusConnection::ExportScriptableSignals)) {
        qWarning() << "could not register D-Bus object" << OBJECT_PATH << bus.lastError().message();
        std::exit(1);
    }
}

void DBusHandler::updateAppStatus(DK_TYPES::eAppStatus status, bool sendNow)
{
    mAppStatus = status;
    Q_UNUSED(sendNow)
}

void DBusHandler::updateGstStatus(int status)
{
    emit gstStatus(status);
}
