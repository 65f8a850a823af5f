#ifndef WIFICREDENTIALCHECK_H
#define WIFICREDENTIALCHECK_H

#include <QString>

// Network names and pass phrases come from D-Bus, MQTT, the reel and the
// settings, and end up inside quoted values of the daemons' configuration
// files and on command lines. Only values that cannot break out of those
// quotes or lines get through.
class WifiCredentialCheck
{
public:
    static constexpr int MAX_SSID_BYTES = 32;
    static constexpr int MIN_PASSPHRASE_LENGTH = 8;
    static constexpr int MAX_PASSPHRASE_LENGTH = 63;

    // 1 to 32 bytes of UTF-8, no control character, no double quote.
    static bool isValidSsid(const QString &ssid);
    // 8 to 63 bytes (as the daemons count them), no control character, no
    // double quote.
    static bool isValidPassphrase(const QString &passphrase);

private:
    static bool hasUnsafeCharacter(const QString &text);
};

#endif // WIFICREDENTIALCHECK_H
