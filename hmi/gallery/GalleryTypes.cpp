/*
 * Turns an event number into a short text.
 */
#include "GalleryTypes.h"

QString GALLERY::eventName(int event)
{
    switch (event) {
    case ON_LOAD: return QStringLiteral("onLoad");
    case BACK_EXIT: return QStringLiteral("BackExit");
    case ADD: return QStringLiteral("Add");
    case EDIT: return QStringLiteral("Edit");
    case INFO: return QStringLiteral("Info");
    case DELETE: return QStringLiteral("Delete");
    case NEXT: return QStringLiteral("Next");
    case TAB_GALLERY: return QStringLiteral("Gallery");
    case TAB_ALBUM: return QStringLiteral("Album");
    case ITEM_SELECTED: return QStringLiteral("itemSel");
    case VIEW_ALBUM: return QStringLiteral("view Alb");
    case POPUP_ABORT: return QStringLiteral("abort");
    case POPUP_CONFIRM: return QStringLiteral("confirm");
    // CHECK, MASK, PAGE_UP, PAGE_DOWN and EXIT_MASK have no case of their own and end here, as
    // does any number outside the enum.
    default: return QStringLiteral("???");
    }
}
