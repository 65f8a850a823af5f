#include "DBusHandler.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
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
    if (!bus.registerObject(QString::fromLatin1(OBJECT_PATH), this)) {
        qWarning() << "could not register D-Bus object" << OBJECT_PATH << bus.lastError().message();
        std::exit(1);
    }
}

void DBusHandler::updateAppStatus(DK_TYPES::eAppStatus status, bool sendNow)
{
    mAppStatus = status;
    Q_UNUSED(sendNow)
}

void DBusHandler::sendSignal(const QString &name, const QVariantList &arguments)
{
    QDBusMessage message = QDBusMessage::createSignal(QString::fromLatin1(OBJECT_PATH),
                                                      QString::fromLatin1(SERVICE_NAME), name);
    message.setArguments(arguments);
    QDBusConnection::systemBus().send(message);
}

void DBusHandler::sendBatteryStatus()
{
    sendSignal(QStringLiteral("battStatus"), { mBattAdc, mBattPct, mCharging });
}

void DBusHandler::updateBattLevel(int adc, int pct)
{
    mBattAdc = adc;
    mBattPct = pct;
    sendBatteryStatus();
}

void DBusHandler::updateChargeStatus(bool isCharging)
{
    mCharging = isCharging;
    sendBatteryStatus();
}

void DBusHandler::updateButtonBoardFW(int btnbrdVer)
{
    mBtnBrdVersion = QString::number(btnbrdVer);
}

void DBusHandler::updateHardkey(int hk)
{
    sendSignal(QStringLiteral("hardKey"), { hk });
}

void DBusHandler::blankScreen(bool blank)
{
    qDebug() << (blank ? "blank" : "unblank") << " the screen ";
}
