#ifndef DBUSHANDLER_H
#define DBUSHANDLER_H

#include "DkTypes.h"

#include <QObject>
#include <QStringList>

class DravikMain;

// Owns dravik's service name on the system bus and publishes its status.
class DBusHandler : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.valdrix.Dravik")
public:
    static constexpr const char *SERVICE_NAME = "com.valdrix.Dravik";
    static constexpr const char *OBJECT_PATH = "/";

    explicit DBusHandler(DravikMain &main);

    // Registers the service and the object; ends the process with status 1
    // when the bus refuses either.
    void init();

    void updateAppStatus(DK_TYPES::eAppStatus status, bool sendNow);

public slots:
    // Methods of the interface.
    Q_SCRIPTABLE void requestSetLEDLevel(int lvl);
    Q_SCRIPTABLE void requestSetLEDIntensity(int lvl);
    Q_SCRIPTABLE void requestEngineeringInfo();
    Q_SCRIPTABLE void requestSetDataLogging(bool isEnabled);

    // Status reports of the controller.
    void updateLedLevel(int lvl);
    void updateEngineeringInfo(const QStringList &infoList);
    void updateMSDCStatus(bool connected);
    void updateCurrentTemp(int temp, DK_TYPES::eTEMP_STATUS status);

signals:
    // Signals of the interface.
    Q_SCRIPTABLE void ledStatus(int lvl);
    Q_SCRIPTABLE void engineeringInfo(const QStringList &infoList);
    Q_SCRIPTABLE void msdcStatus(bool connected);
    Q_SCRIPTABLE void currentTemp(int temp, int status);

    // Requests for the handlers inside the controller.
    void ledAction(int action, int lvl);
    void setDataLogging(bool isEnabled);
    void handleRequestEngineeringInfo();

private:
    DravikMain &mMain;
    DK_TYPES::eAppStatus mAppStatus = DK_TYPES::APP_STATUS_READY;
};

#endif // DBUSHANDLER_H
