/*
 * Defines the shared numbers and records by which the gallery's parts refer to states, events,
 * buttons and tiles. Several enums overlap in value on purpose or by range, so a number has
 * meaning only together with its namespace.
 */
#ifndef GALLERYTYPES_H
#define GALLERYTYPES_H

#include <QMetaType>
#include <QString>

// The vocabulary of the gallery: its states and events, the toolbar's buttons,
// the tiles' selection modes and types, the grid's records, the pop-out types.
namespace GALLERY {

enum eSTATE {
    GAL_MAIN = 0,
    GAL_EDIT = 1,
    GAL_MEDIA_SEL = 2,
    GAL_MOVE = 3,
    AL_MAIN = 4,
    AL_EDIT = 5,
    AL_GAL_EDIT = 6,
    AL_GAL_MEDIA_SEL = 7,
    AL_MEDIA_SEL = 8,
    AL_VIEW = 9
};

enum eEVENT {
    ON_LOAD = 0,
    BACK_EXIT = 256,
    ADD = 512,
    EDIT = 513,
    INFO = 514,
    DELETE = 515,
    NEXT = 516,
    CHECK = 517,
    MASK = 518,
    TAB_GALLERY = 768,
    TAB_ALBUM = 769,
    ITEM_SELECTED = 1025,
    VIEW_ALBUM = 1026,
    POPUP_ABORT = 1027,
    POPUP_CONFIRM = 1028,
    PAGE_UP = 1280,
    PAGE_DOWN = 1281,
    EXIT_MASK = 153
};

QString eventName(int event);

}

namespace GALLERY_TOOLBAR {

// These values equal the events of the same name in GALLERY::eEVENT, so a button id can serve as
// an event unchanged; change both together.
enum eACTION_BUTTONS {
    BTN_BACK_EXIT = 256,
    BTN_ADD = 512,
    BTN_EDIT = 513,
    BTN_INFO = 514,
    BTN_DELETE = 515,
    BTN_NEXT = 516,
    BTN_CHECK = 517
};

// Not the events of the same name, which are 768 and 769.
enum eGALLERY_TABS {
    TAB_GALLERY = 0,
    TAB_ALBUM = 1
};

enum eBACK_EXIT_BUTTON {
    BACK = 0,
    EXIT = 1
};

}

namespace SELECTABLE_MEDIA {

enum eMULTI_SELECT_MODE {
    HIDDEN = 0,
    UNSELECTED = 1,
    SELECTED = 2
};

}

namespace MEDIA_THUMB {

enum eTHUMB_TYPE {
    IMAGE = 0,
    VIDEO = 1
};

}

namespace THUMBNAIL_GRID {

enum eGRID_TYPE {
    NONE = 0,
    THUMBNAILS = 1,
    ALBUMS = 2
};

constexpr int THUMBS_PER_PAGE = 6;
constexpr int ALBUMS_PER_PAGE = 2;
// Both bases also occur as events (ADD and BACK_EXIT), so a bare id does not tell a tile from a
// toolbar button.
constexpr int THUMB_BUTTON_BASE = 512;
constexpr int ALBUM_BUTTON_BASE = 256;

// One selected entry of the gallery.
struct tThumbnail {
    QString filePath;
    QString videoPath;
    // -1 until a slot is assigned.
    int slot = -1;
};

}

namespace MEDIA_POPOUT {

enum ePOPOUT_TYPE {
    NONE = 0,
    INFO = 1,
    VOLUME = 2,
    DATA_TX = 3
};

}

// Lets a QVariant hold an event.
Q_DECLARE_METATYPE(GALLERY::eEVENT)

#endif // GALLERYTYPES_H
