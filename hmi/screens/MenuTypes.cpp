#include "MenuTypes.h"

const char *MENU::eventName(int event)
{
    static const char *const names[] = { "LOAD", "ROW_CLICK", "BACK_BTN", "TITLE_ACTN", "SLIDR_POS", "POP_ABRT",
                                         "POP_CFRM", "EXIT MENU", "REEL ERR WIFI", "REEL ERR VIDEO",
                                         "REEL UPDATING", "BLUETOOTH_END_SCAN" };
    if (event < 0 || event >= int(sizeof(names) / sizeof(names[0])))
        return "???";
    return names[event];
}
