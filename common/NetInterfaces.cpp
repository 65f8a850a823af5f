/*
 * Lists the network interfaces with their IPv4 addresses, either from Qt or from a folder tree
 * laid out like sysfs. list() picks the source by the SysEnv root, and both sources fill the same
 * tInterface, so callers need not know which one answered. addressesOfUp() then works on such a
 * list without asking the system again.
 */
#include "NetInterfaces.h"
#include "SysEnv.h"

#include <QDir>
#include <QFile>
#include <QNetworkInterface>

#include <algorithm>

namespace {

// Reads at most 4096 bytes; a file that cannot be opened gives an empty array, which callers treat
// like an empty file.
QByteArray readSmallFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(4096) : QByteArray();
}

// The bits of a sysfs "flags" file that matter here.
const uint IFF_UP_FLAG = 0x1;
const uint IFF_BROADCAST_FLAG = 0x2;
const uint IFF_RUNNING_FLAG = 0x40;

}

QVector<NetInterfaces::tInterface> NetInterfaces::list()
{
    return SysEnv::root() == QLatin1String("/") ? systemList() : simulatedList();
}

QStringList NetInterfaces::addressesOfUp(const QVector<tInterface> &interfaces)
{
    QStringList addresses;
    for (const tInterface &iface : interfaces) {
        if (iface.up)
            addresses += iface.ipv4;
    }
    return addresses;
}

QVector<NetInterfaces::tInterface> NetInterfaces::systemList()
{
    QVector<tInterface> result;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &iface : interfaces) {
        tInterface entry { iface.name(), {}, {}, iface.hardwareAddress(),
                           bool(iface.flags() & QNetworkInterface::IsUp),
                           bool(iface.flags() & QNetworkInterface::IsRunning) };
        const auto addresses = iface.addressEntries();
        for (const QNetworkAddressEntry &address : addresses) {
            if (address.ip().protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            entry.ipv4.append(address.ip().toString());
            // The interface's own address is stored, not the broadcast address; entries without
            // one, as on point-to-point links, stay out of this list.
            if (!address.broadcast().isNull())
                entry.broadcastIpv4.append(address.ip().toString());
        }
        result.append(entry);
    }
    return result;
}

QVector<NetInterfaces::tInterface> NetInterfaces::simulatedList()
{
    // Keeps the sort key beside the entry, since tInterface has no index.
    struct tIndexed {
        int index;
        tInterface iface;
    };
    QVector<tIndexed> found;
    const QDir net(SysEnv::path(QStringLiteral("/sys/class/net")));
    const QStringList names = net.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : names) {
        bool ok = false;
        int index = readSmallFile(net.filePath(name + QStringLiteral("/ifindex"))).trimmed().toInt(&ok);
        // An interface without a readable index sorts behind those that have one.
        if (!ok)
            index = INT_MAX;
        // Upper case, as QNetworkInterface writes hardware addresses, so both sources compare
        // equal.
        tInterface iface { name, {}, {}, QString::fromLatin1(readSmallFile(net.filePath(name + QStringLiteral("/address"))).trimmed()).toUpper(),
                           false, false };
        const QList<QByteArray> lines = readSmallFile(net.filePath(name + QStringLiteral("/ipv4"))).split('\n');
        for (const QByteArray &line : lines) {
            if (!line.trimmed().isEmpty())
                iface.ipv4.append(QString::fromLatin1(line.trimmed()));
        }
        bool hasFlags = false;
        // Base 0 takes the base from the prefix: "0x1003" is read as hexadecimal and means up and
        // with broadcast, but not running, as 0x40 is not set. A missing or unreadable file leaves
        // hasFlags false.
        const uint flags = readSmallFile(net.filePath(name + QStringLiteral("/flags"))).trimmed().toUInt(&hasFlags, 0);
        if (!hasFlags || (flags & IFF_BROADCAST_FLAG))
            iface.broadcastIpv4 = iface.ipv4;
        // Without flags, having an address stands for being up and running.
        iface.up = hasFlags ? bool(flags & IFF_UP_FLAG) : !iface.ipv4.isEmpty();
        iface.running = hasFlags ? bool(flags & IFF_RUNNING_FLAG) : !iface.ipv4.isEmpty();
        found.append({ index, iface });
    }
    // Stable, so that interfaces with equal or missing indexes keep the name order of entryList().
    std::stable_sort(found.begin(), found.end(), [](const tIndexed &a, const tIndexed &b) { return a.index < b.index; });
    QVector<tInterface> result;
    for (const tIndexed &f : qAsConst(found))
        result.append(f.iface);
    return result;
}
