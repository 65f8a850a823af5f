#ifndef TNETWORKDATA_H
#define TNETWORKDATA_H

#include <QString>

// What the Wi-Fi side knows of wlan1, and the identity of the unit's own
// hotspot (one per process).
struct tNetworkData
{
    static QString SsidPrefix;
    static QString SsidSuffix;
    static constexpr int NumberOfMacCharToInclude = 5;
    // The hotspot's WPA2 pass phrase: setting HOTSPOT_PASSPHRASE.
    static QString PassPhrase;
    static constexpr const char DEFAULT_PASSPHRASE[] = "VESKOlumeQT";

    // Re-reads the pass-phrase setting; a value that could break the
    // configuration file is refused for the default.
    static void loadPassPhrase();
    // Prefix, the last five characters of the MAC text (all of a shorter
    // one), suffix.
    static QString hotspotSsid(const QString &macAddress);

    // The access-point daemon's configuration for the hotspot of macAddress.
    QString getHostApdConf() const;

    QString ipAddress;
    QString macAddress;
    QString ssid;
};

#endif // TNETWORKDATA_H
