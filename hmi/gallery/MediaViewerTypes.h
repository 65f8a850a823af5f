#ifndef MEDIAVIEWERTYPES_H
#define MEDIAVIEWERTYPES_H

#include <QMetaType>
#include <QString>

// The vocabulary of the media viewer: its states, events (numbered like the
// buttons that raise them), the document's modes and the volume steps.
namespace MEDIA_VIEWER {

enum eSTATE {
    IMG_VIEW = 0,
    IMG_EDIT = 1,
    VID_VIEW = 2,
    DMG_CAT_OPEN = 4,
    DMG_CAT_EDIT = 5
};

enum eMEDIA_MODE {
    MODE_IMAGE = 0,
    MODE_VIDEO = 1,
    MODE_EDIT = 2
};

enum eBACK_EXIT_BUTTON {
    BUTTON_BACK = 0,
    BUTTON_CANCEL = 1
};

enum eTITLE_BAR_ACTION {
    ACTION_ADD = 0,
    ACTION_EDIT = 1
};

enum eEVENT {
    ON_LOAD = 0,
    BACK_EXIT = 256,
    EDIT = 513,
    INFO = 514,
    DELETE = 515,
    SAVE = 517,
    PLAY_PAUSE = 518,
    SCREENSHOT = 519,
    POPUP_ABORT = 520,
    POPUP_CONFIRM = 521,
    DMG_ACTION = 522,
    DMG_ROW = 523
};

// Ids of the bottom toolbar, the masks and the side menu.
enum eBUTTON {
    BTN_PLAY_PAUSE = 1024,
    BTN_SKIP = 1025,
    BTN_SPEAKER = 1026,
    BTN_SCREENSHOT = 1027,
    BTN_ARROW = 1029,
    BTN_CIRCLE = 1030,
    BTN_TEXT = 1031,
    BTN_SWATCH = 1032,
    BTN_MASK = 1033,
    BTN_TITLE_ROW = 1034,
    BTN_TITLE_ACTION = 1035,
    BTN_DMG_ROW_BASE = 1280
};

// Canvas tools of the document.
enum eCANVAS_MODE {
    CANVAS_NOTHING = -1,
    CANVAS_ELLIPSE = 0,
    CANVAS_ARROW = 1,
    CANVAS_TEXT = 2
};

// Player states the document reports.
enum eVIDEO_STATUS {
    VIDEO_PLAYING = 0,
    VIDEO_PAUSED = 1,
    VIDEO_STOPPED = 2
};

constexpr int VOLUME_STEPS = 5;
// The slider's text and the document's volume (logarithmic scale) per step.
extern const char *const VOLUME_LEVELS[VOLUME_STEPS];
extern const double VOLUME_FS_VALUE[VOLUME_STEPS];

QString eventName(int event);

}

Q_DECLARE_METATYPE(MEDIA_VIEWER::eEVENT)

#endif // MEDIAVIEWERTYPES_H
