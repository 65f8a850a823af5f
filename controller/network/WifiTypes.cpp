#include "WifiTypes.h"

QString WIFI::eventName(int event)
{
    switch (event) {
    case WIFI_EVENT_HOTSPOT_ACTIVE: return QStringLiteral("hotspot active");
    case WIFI_EVENT_INFRA_SEARCHING: return QStringLiteral("infra searching");
    case WIFI_EVENT_INFRA_SSID_CONNECTED: return QStringLiteral("infra SSID connected");
    case WIFI_EVENT_INFRA_SSID_NOT_FOUND: return QStringLiteral("infra SSID not found");
    case WIFI_EVENT_INFRA_CREDENTIALS_FAILED: return QStringLiteral("infra credentials failed");
    case WIFI_EVENT_P2P_ACTIVE: return QStringLiteral("p2p active");
    case WIFI_EVENT_APP_CONNECTED: return QStringLiteral("app connected");
    case WIFI_EVENT_APP_DISCONNECTED: return QStringLiteral("app disconnected");
    default: return QStringLiteral("???");
    }
}
