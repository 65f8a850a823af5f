#ifndef VALDSONAKCONTROLLERDBUS_H
#define VALDSONAKCONTROLLERDBUS_H

#include "DBusListenerBase.h"
#include "MorvTypes.h"

class ComValdrixValdSONAKcontrollerInterface;

// Hears the locator service's signals and re-emits them typed; its version
// is passed on only when it changes. Owns the locator proxy the request
// layer calls through.
class valdSonakControllerDbus : public DBusListenerBase
{
    Q_OBJECT
public:
    valdSonakControllerDbus();
    ~valdSonakControllerDbus() override;

    bool init();
    ComValdrixValdSONAKcontrollerInterface *proxy() const { return mpProxy; }

signals:
    void sonakUpdateDataReport(SONAK::eSONAK_MODE mode, SONAK::eSONAK_FREQUENCY freq, int siglvl, double depth,
                               SONAK::eLINEFINDER_ARROW arrow, bool isPresent);
    void sonakUpdatePresent(bool isPresent);
    void sonakUpdateVolume(SONAK::eLINEFINDER_VOLUME volume);
    void sonakUpdateParameters(SONAK::eSONAK_MODE mode, SONAK::eSONAK_FREQUENCY frequency);
    void sonakUpdateAppStatus(SONAK::eLINEFINDER_STATUS status);
    void updateSWVersion(MORV_TYPES::eSW_VERSIONS component, QString version);

private slots:
    void sonakDataReport(int mode, int freq, int siglvl, double depth, int arrow, bool isPresent);
    void sonakPresent(bool isPresent);
    void sonakVolume(int volume);
    void sonakParameters(int mode, int frequency);
    void sonakStatus(int status, const QString &appVersion);

private:
    ComValdrixValdSONAKcontrollerInterface *mpProxy = nullptr;
    QString mLastVersion;
};

#endif // VALDSONAKCONTROLLERDBUS_H
