#ifndef DBUSHANDLER_H
#define DBUSHANDLER_H

#include "DkTypes.h"

#include <QObject>

class DravikMain;

// Owns dravik's service name on the system bus and publishes its status.
class DBusHandler : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *SERVICE_NAME = "com.valdrix.Dravik";
    static constexpr const char *OBJECT_PATH = "/";

    explicit DBusHandler(DravikMain &main);

    // Registers the service and the object; ends the process with status 1
    // when the bus refuses either.
    void init();

    void updateAppStatus(DK_TYPES::eAppStatus status, bool sendNow);

    // Sends battStatus with the stored reading and charging flag.
    void sendBatteryStatus();
    QString buttonBoardVersion() const { return mBtnBrdVersion; }

public slots:
    void updateBattLevel(int adc, int pct);
    void updateChargeStatus(bool isCharging);
    void updateButtonBoardFW(int btnbrdVer);
    void updateHardkey(int hk);
    void blankScreen(bool blank);

private:
    void sendSignal(const QString &name, const QVariantList &arguments);

    DravikMain &mMain;
    DK_TYPES::eAppStatus mAppStatus = DK_TYPES::APP_STATUS_READY;
    int mBattAdc = -1;
    int mBattPct = -1;
    bool mCharging = false;
    QString mBtnBrdVersion;
};

#endif // DBUSHANDLER_H
