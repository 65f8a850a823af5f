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
    if (!bus.registerObject(QString::fromLatin1(OBJECT_PATH), this,
                            QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportScriptableSignals)) {
        qWarning() << "could not register D-Bus object" << OBJECT_PATH << bus.lastError().message();
        std::exit(1);
    }
}

void DBusHandler::updateAppStatus(DK_TYPES::eAppStatus status, bool sendNow)
{
    mAppStatus = status;
    Q_UNUSED(sendNow)
}

void DBusHandler::requestSetLEDLevel(int lvl)
{
    emit ledAction(lvl == 0 ? 1 : 2, 0);
}

void DBusHandler::requestSetLEDIntensity(int lvl)
{
    emit ledAction(0, lvl);
}

void DBusHandler::requestEngineeringInfo()
{
    emit handleRequestEngineeringInfo();
}

void DBusHandler::requestSetDataLogging(bool isEnabled)
{
    emit setDataLogging(isEnabled);
}

void DBusHandler::updateLedLevel(int lvl)
{
    emit ledStatus(lvl);
}

void DBusHandler::updateEngineeringInfo(const QStringList &infoList)
{
    emit engineeringInfo(infoList);
}

void DBusHandler::updateMSDCStatus(bool connected)
{
    emit msdcStatus(connected);
}

void DBusHandler::updateCurrentTemp(int temp, DK_TYPES::eTEMP_STATUS status)
{
    emit currentTemp(temp, status);
}
