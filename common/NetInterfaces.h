#ifndef NETINTERFACES_H
#define NETINTERFACES_H

#include <QString>
#include <QStringList>
#include <QVector>

// The machine's network interfaces and their IPv4 addresses, in the order the
// system lists them. In a simulation they are the folders of sys/class/net
// under the root, ordered by their "ifindex" file, each with its addresses
// in an "ipv4" file, one per line (a file the simulated unit's scripts write),
// its hardware address in "address". Its "flags" file (as in sysfs,
// hexadecimal) says whether it is up (IFF_UP) and running (IFF_RUNNING);
// without one it counts as both while it has addresses. Its addresses have a
// broadcast address unless the flags lack IFF_BROADCAST.
class NetInterfaces
{
public:
    struct tInterface {
        QString name;
        // Every IPv4 address of the interface.
        QStringList ipv4;
        // IPv4 addresses of entries that have a broadcast address.
        QStringList broadcastIpv4;
        QString hardwareAddress;
        // Switched on (IFF_UP); a switched-off one keeps its addresses.
        bool up = false;
        // Its link works (IFF_RUNNING).
        bool running = false;
    };

    static QVector<tInterface> list();
    // The machine's IPv4 addresses: those of the interfaces that are up, in
    // their order (as QNetworkInterface::allAddresses lists them).
    static QStringList addressesOfUp(const QVector<tInterface> &interfaces);

private:
    static QVector<tInterface> systemList();
    static QVector<tInterface> simulatedList();
};

#endif // NETINTERFACES_H
