#ifndef TESTBUS_H
#define TESTBUS_H

#include "TiedProcess.h"

#include <QProcess>
#include <QTemporaryDir>

// A private dbus-daemon with a system-bus policy, for one test. Start it
// before the first QDBusConnection::systemBus(): it exports
// DBUS_SYSTEM_BUS_ADDRESS for this process and its children.
class TestBus
{
public:
    TestBus() = default;
    ~TestBus();

    // configFile: a bus configuration of the test's own; the default allows
    // everything to everybody.
    bool start(const QString &configFile = QString());
    // The policies of dravik's and lumaris's services for owner and caller
    // group, as the project installs them, on top of the default configuration.
    bool startWithServicePolicy(const QString &owner, const QString &group);
    void stop();
    QString address() const { return mAddress; }

private:
    QTemporaryDir mDir;
    TiedProcess mDaemon;
    QString mAddress;
};

#endif // TESTBUS_H
