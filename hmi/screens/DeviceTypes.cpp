/*
 * Turns the numeric states and events of the device panel into log names through bounds-checked
 * table lookups.
 */
#include "DeviceTypes.h"

const char *DEVICE::stateName(int state)
{
    static const char *const names[] = { "OFF", "MAIN", "LAPS", "REEL SONDE", "MANUAL EXPOSURE" };
    // The int cast keeps the comparison signed.
    if (state < 0 || state >= int(sizeof(names) / sizeof(names[0])))
        return "???";
    return names[state];
}

// The two locator sliders have no log name of their own.
const char *DEVICE::eventName(int event)
{
    // Position equals event number, so 8 gives POP_ABRT; new events must keep that order.
    static const char *const names[] = { "LOAD",     "ROW_CLICK", "BACK_BTN", "TITLE_ACTN", "LGHT_SLIDR_POS",
                                         "ZOOM_SLIDR_POS", "???", "???",    "POP_ABRT",   "POP_CFRM",
                                         "EXIT MENU" };
    if (event < 0 || event >= int(sizeof(names) / sizeof(names[0])))
        return "???";
    return names[event];
}
