#ifndef DBUSLISTENERBASE_H
#define DBUSLISTENERBASE_H

#include <QMap>
#include <QObject>
#include <QString>

// Base of the classes that hear the signals of another service on the system
// bus. A subclass names the service and path, lists each remote signal with
// the local slot that is to receive it, then subscribes them all at once.
// The interface name of every subscription is the service name.
class DBusListenerBase : public QObject
{
    Q_OBJECT
public:
    DBusListenerBase(const QString &service, const QString &path);
    ~DBusListenerBase() override;

    // slot is in the form the string-based connect takes: "1name(types)".
    // A second entry for the same signal replaces the first.
    void addSignal(const QString &signal, const QString &slot);

    // Subscribes every entry in ascending order of the signal name; the rest
    // are still tried after a refusal. False when any subscription failed.
    bool connectSignals();
    bool connectDBusSignal(const QString &signal, const QString &slot);

    // A program for which a refused subscription is fatal (the user interface
    // cannot work without its signals) sets this once at start-up.
    static void setRefusalFatal(bool fatal);

protected:
    QString mService;
    QString mPath;
    QMap<QString, QString> mSignals;

private:
    static bool sRefusalFatal;
};

#endif // DBUSLISTENERBASE_H
