#ifndef NETINTERFACES_H
#define NETINTERFACES_H

#include <QString>
#include <QStringList>
#include <QVector>

// The machine's network interfaces and their IPv4 addresses, in the order the
// system lists them. In a simulation they are the folders of sys/class/net
// under the root, ordered by their "ifindex" file, each with its addresses
// in an "ipv4" file, one per line (a file the simulated unit's scripts write),
// its hardware address in "address"; it counts as up while it has addresses.
// Its addresses have a broadcast address unless its "flags" file (as in
// sysfs, hexadecimal) lacks IFF_BROADCAST.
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
        bool up = false;
    };

    static QVector<tInterface> list();

private:
    static QVector<tInterface> systemList();
    static QVector<tInterface> simulatedList();
};

#endif // NETINTERFACES_H
