#ifndef DEVICETYPES_H
#define DEVICETYPES_H

// The pages of the device panel, the events that drive them and the kind of
// the title row's own button.

#include <QMetaType>

namespace DEVICE {

enum eSTATE {
    eSTATE_OFF = 0,
    eSTATE_MAIN = 1,
    eSTATE_LAPS = 2,
    eSTATE_REEL_SONDE = 3,
    eSTATE_MANUAL_EXPOSURE = 4
};

// Numbered like the inputs that raise them.
enum eEVENT {
    eEVENT_LOAD = 0,
    eEVENT_ROW_CLICK = 1,
    eEVENT_BACK_BTN = 2,
    eEVENT_TITLE_ACTN = 3,
    eEVENT_LGHT_SLIDR_POS = 4,
    eEVENT_ZOOM_SLIDR_POS = 5,
    eEVENT_SONAK_FREQ_SLIDR_POS = 6,
    eEVENT_VOLUME_SLIDR_POS = 7,
    eEVENT_POP_ABRT = 8,
    eEVENT_POP_CFRM = 9,
    eEVENT_EXIT_MENU = 10
};

enum eBACK_EXIT_BUTTON {
    eBUTTON_BACK = 0,
    eBUTTON_EXIT = 1
};

// Names for the log; "???" for values without one.
const char *stateName(int state);
const char *eventName(int event);

}

Q_DECLARE_METATYPE(DEVICE::eEVENT)

#endif // DEVICETYPES_H
