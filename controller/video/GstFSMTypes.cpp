/*
 * Gives states and events readable names for the log by using their values as indexes into fixed
 * tables.
 */
#include "GstFSMTypes.h"

namespace GstFSMTypes {

QString stateName(int state)
{
    // The order must follow FSMState exactly: a state inserted in the enumeration but not here
    // shifts the names after it.
    static const char *const names[] = {
        "GST_STATE_INIT", "GST_STATE_IDLE", "GST_STATE_IDLE_ABORTED", "GST_STATE_DISPLAY", "GST_STATE_RTSP",
        "GST_STATE_PIC", "GST_STATE_VIDEO", "GST_STATE_DISP_RTSP_VIDEO", "GST_STATE_DISP_RTSP",
        "GST_STATE_DISP_VIDEO", "GST_STATE_RTSP_VIDEO"
    };
    if (state < 0 || state >= int(sizeof(names) / sizeof(names[0])))
        return QStringLiteral("???");
    return QString::fromLatin1(names[state]);
}

QString eventName(int event)
{
    // Indexed by FSMEvent, with the same need for matching order; 13 gives
    // "GST_EVENT_RAW_BLOCKED".
    static const char *const names[] = {
        "GST_EVENT_INIT", "GST_EVENT_INIT_RAW", "GST_EVENT_START_DISP", "GST_EVENT_STOP_DISP",
        "GST_EVENT_START_RTSP", "GST_EVENT_STOP_RTSP", "GST_EVENT_START_PIC", "GST_EVENT_STOP_PIC",
        "GST_EVENT_START_VIDEO_REQUEST", "GST_EVENT_START_VIDEO", "GST_EVENT_STOP_VIDEO_REQUEST",
        "GST_EVENT_STOP_VIDEO", "GST_EVENT_ABORT_VIDEO", "GST_EVENT_RAW_BLOCKED", "GST_EVENT_START_AUDIO",
        "GST_EVENT_SHUT_IT_DOWN_RIGHT_NOW"
    };
    if (event < 0 || event >= int(sizeof(names) / sizeof(names[0])))
        return QStringLiteral("???");
    return QString::fromLatin1(names[event]);
}

}
