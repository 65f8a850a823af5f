/*
 * Decides whether a network name or pass phrase may be used, by its length in UTF-8 bytes and by a
 * character check that both share. An empty text fails either way.
 */
#include "WifiCredentialCheck.h"

bool WifiCredentialCheck::hasUnsafeCharacter(const QString &text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char('"'))
            return true;
        switch (c.category()) {
        case QChar::Other_Control:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return true;
        default:
            break;
        }
    }
    return false;
}

bool WifiCredentialCheck::isValidSsid(const QString &ssid)
{
    // Bytes count, not characters: sixteen "ü" at two bytes each already fill the 32.
    const int bytes = ssid.toUtf8().size();
    return bytes > 0 && bytes <= MAX_SSID_BYTES && !hasUnsafeCharacter(ssid);
}

bool WifiCredentialCheck::isValidPassphrase(const QString &passphrase)
{
    const int bytes = passphrase.toUtf8().size();
    return bytes >= MIN_PASSPHRASE_LENGTH && bytes <= MAX_PASSPHRASE_LENGTH && !hasUnsafeCharacter(passphrase);
}
