#ifndef VALDSONAKCONTROLLERDBUS_H
#define VALDSONAKCONTROLLERDBUS_H

#include "DBusListenerBase.h"

class ComValdrixValdSONAKcontrollerInterface;

// dravik's client of the locator controller: hears whether the locator is
// attached and asks it to start or pause its measurement.
class valdSonakControllerDbus : public DBusListenerBase
{
    Q_OBJECT
public:
    static constexpr const char *SERVICE_NAME = "com.valdrix.valdSONAKcontroller";

    valdSonakControllerDbus();
    ~valdSonakControllerDbus() override;

    bool init();

signals:
    void sonakUpdatePresent(bool isPresent);

public slots:
    void requestSonakPlay(bool play);

private slots:
    void sonakPresent(bool isPresent);

private:
    ComValdrixValdSONAKcontrollerInterface *mProxy = nullptr;
};

#endif // VALDSONAKCONTROLLERDBUS_H
