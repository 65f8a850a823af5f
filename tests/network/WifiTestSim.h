/*
 * Lets network tests change the simulated unit by writing small files under its root: interface
 * addresses, networks in reach and the associated network. The class holds no state of its own, so
 * a change counts as soon as it is written.
 */
#ifndef WIFITESTSIM_H
#define WIFITESTSIM_H

#include "TestSim.h"

#include <QFile>

// A simulated unit whose wlan1 (MAC 02:1a:7d:4c:ee:ff) can be given
// addresses and networks in reach; the stand-in scripts act on the same files.
class WifiTestSim : public TestSim
{
public:
    static constexpr const char MAC[] = "02:1A:7D:4C:EE:FF";
    static constexpr const char HOTSPOT_SSID[] = "TorvaTiskeHD:EE:FF";

    void setAddress(const QString &iface, const QByteArray &ipv4) const
    {
        writeFile(QStringLiteral("/sys/class/net/") + iface + QStringLiteral("/ipv4"), ipv4 + '\n');
    }
    void clearAddress(const QString &iface) const
    {
        QFile::remove(path(QStringLiteral("/sys/class/net/") + iface + QStringLiteral("/ipv4")));
    }
    void addNetwork(const QByteArray &ssid, const QByteArray &passphrase) const
    {
        // Rewrites the whole file with one more line, so networks add up and a repeated SSID is
        // listed twice.
        QByteArray all = readFile(QStringLiteral("/sim/wifi/networks"));
        writeFile(QStringLiteral("/sim/wifi/networks"), all + ssid + '\t' + passphrase + '\n');
    }
    void setAssociated(const QByteArray &ssid) const
    {
        writeFile(QStringLiteral("/sim/wifi/link"), ssid + '\n');
    }
    QStringList argsOf(const QString &program, int index = 0) const
    {
        // The program's name is cut off. An index past the last call gives an empty list, just
        // like a call without arguments.
        const QVector<QStringList> calls = callsOf(program);
        return index < calls.size() ? calls.at(index).mid(1) : QStringList();
    }
};

#endif // WIFITESTSIM_H
