#ifndef TESTBUS_H
#define TESTBUS_H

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

    bool start();
    void stop();
    QString address() const { return mAddress; }

private:
    QTemporaryDir mDir;
    QProcess mDaemon;
    QString mAddress;
};

#endif // TESTBUS_H
