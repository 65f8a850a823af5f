#ifndef MORVREEL_H
#define MORVREEL_H

// The reel link's Wi-Fi states (the value of D-Bus reelWifiStatus) and the
// events of its state machine. The link counts as up while the wired link is
// up or the Wi-Fi state is CONNECTED or MQTT_CONNECTED.
namespace MORV_REEL {

enum eREEL_WIFI_STATE : int {
    WIFI_STATE_DISCONNECTED = 0,
    WIFI_STATE_SCAN_IN_PROG = 1,
    WIFI_STATE_CONNECT_IN_PROG = 2,
    WIFI_STATE_CONNECTED = 3,
    WIFI_STATE_MQTT_CONNECTED = 4
};

enum eREEL_WIFI_EVENT : int {
    WIFI_EVENT_ENTRY = 0,
    WIFI_EVENT_SCAN = 1,
    WIFI_EVENT_DISCONNECTED = 2,
    WIFI_EVENT_NETWORK_FOUND = 3,
    WIFI_EVENT_WIFI_CONNECTED = 4,
    WIFI_EVENT_MQTT_CONNECTED = 5
};

inline bool isWifiLinkUp(int state)
{
    return state == WIFI_STATE_CONNECTED || state == WIFI_STATE_MQTT_CONNECTED;
}

} // namespace MORV_REEL

#endif // MORVREEL_H
