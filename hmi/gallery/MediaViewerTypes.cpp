/*
 * Holds the viewer's volume tables, indexed by volume step, and turns an event number into
 * readable text.
 */
#include "MediaViewerTypes.h"

// Both tables share one index, so they must change together: step 3 is "75%" here and 0.75 below.
const char *const MEDIA_VIEWER::VOLUME_LEVELS[VOLUME_STEPS] = { "0%", "25%", "50%", "75%", "100%" };
const double MEDIA_VIEWER::VOLUME_FS_VALUE[VOLUME_STEPS] = { 0.0, 0.25, 0.5, 0.75, 1.0 };

QString MEDIA_VIEWER::eventName(int event)
{
    switch (event) {
    case ON_LOAD: return QStringLiteral("onLoad");
    case BACK_EXIT: return QStringLiteral("BackExit");
    case EDIT: return QStringLiteral("Edit");
    case INFO: return QStringLiteral("Info");
    case DELETE: return QStringLiteral("Delete");
    case SAVE: return QStringLiteral("Save");
    case PLAY_PAUSE: return QStringLiteral("PlayPause");
    case SCREENSHOT: return QStringLiteral("Screenshot");
    case POPUP_ABORT: return QStringLiteral("abort");
    case POPUP_CONFIRM: return QStringLiteral("confirm");
    case DMG_ACTION: return QStringLiteral("dmgAction");
    case DMG_ROW: return QStringLiteral("dmgRow");
    // The parameter is a plain int, so a number without an event, such as button id 1024, ends
    // here.
    default: return QStringLiteral("???");
    }
}
