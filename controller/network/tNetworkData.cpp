/*
 * Builds the hotspot's name and the access-point daemon's configuration from a MAC text and a pass
 * phrase shared by the whole process. loadPassPhrase() must run before getHostApdConf() for the
 * setting to show in the text.
 */
#include "tNetworkData.h"
#include "SysEnv.h"
#include "WifiCredentialCheck.h"

#include <QDebug>

QString tNetworkData::SsidPrefix = QStringLiteral("TorvaTiskeHD:");
QString tNetworkData::SsidSuffix;
QString tNetworkData::PassPhrase = QString::fromLatin1(tNetworkData::DEFAULT_PASSPHRASE);

void tNetworkData::loadPassPhrase()
{
    const QString value = SysEnv::setting("HOTSPOT_PASSPHRASE", QString::fromLatin1(DEFAULT_PASSPHRASE));
    if (WifiCredentialCheck::isValidPassphrase(value)) {
        PassPhrase = value;
        return;
    }
    qWarning() << "hotspot pass phrase setting refused, the default is used";
    // Written again because an earlier call may have stored another value.
    PassPhrase = QString::fromLatin1(DEFAULT_PASSPHRASE);
}

QString tNetworkData::hotspotSsid(const QString &macAddress)
{
    // A MAC text ending in "ee:ff" adds just these five characters, colon included, to the prefix.
    return SsidPrefix + macAddress.right(NumberOfMacCharToInclude) + SsidSuffix;
}

QString tNetworkData::getHostApdConf() const
{
    // Uses the macAddress member, so it must be filled in first; an empty one leaves only prefix
    // and suffix.
    const QString broadcastSsid = hotspotSsid(macAddress);
    qDebug() << "The broadcast SSID is " << broadcastSsid;
    // Each setting ends with its line, so a line break inside the pass phrase would begin another
    // setting; loadPassPhrase() refuses such values.
    return QStringLiteral("ssid=") + broadcastSsid + QStringLiteral("\n"
           "interface=wlan1\n"
           "driver=nl80211\n"
           "hw_mode=a\n"
           "channel=36\n"
           "macaddr_acl=0\n"
           "auth_algs=1\n"
           "ignore_broadcast_ssid=0\n"
           "ieee80211n=1\n"
           "ieee80211h=1\n"
           "ieee80211d=1\n"
           "country_code=US\n"
           "vht_oper_centr_freq_seg0_idx=42\n"
           "vht_oper_chwidth=2\n"
           "vht_capab=[HT40+]\n"
           "wpa=2\n"
           "wpa_passphrase=") + PassPhrase + QStringLiteral("\n"
           "wpa_key_mgmt=WPA-PSK\n"
           "wpa_pairwise=TKIP\n"
           "rsn_pairwise=CCMP\n");
}
