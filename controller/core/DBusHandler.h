#ifndef DBUSHANDLER_H
#define DBUSHANDLER_H

#include "DkTypes.h"

#include <QObject>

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
    // The live pipeline's state, published as it is.
    void updateGstStatus(int status);

signals:
    Q_SCRIPTABLE void gstStatus(int status);

private:
    DravikMain &mMain;
    DK_TYPES::eAppStatus mAppStatus = DK_TYPES::APP_STATUS_READY;
};

#endif // DBUSHANDLER_H
