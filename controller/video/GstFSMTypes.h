#ifndef GSTFSMTYPES_H
#define GSTFSMTYPES_H

#include <QString>

// States and events of the live pipeline's state machine. A state's value is
// what the D-Bus signal gstStatus carries.
namespace GstFSMTypes {

enum FSMState {
    GST_STATE_INIT = 0,
    GST_STATE_IDLE = 1,
    GST_STATE_IDLE_ABORTED = 2,
    GST_STATE_DISPLAY = 3,
    GST_STATE_RTSP = 4,
    GST_STATE_PIC = 5,
    GST_STATE_VIDEO = 6,
    GST_STATE_DISP_RTSP_VIDEO = 7,
    GST_STATE_DISP_RTSP = 8,
    GST_STATE_DISP_VIDEO = 9,
    GST_STATE_RTSP_VIDEO = 10
};

enum FSMEvent {
    GST_EVENT_INIT = 0,
    GST_EVENT_INIT_RAW = 1,
    GST_EVENT_START_DISP = 2,
    GST_EVENT_STOP_DISP = 3,
    GST_EVENT_START_RTSP = 4,
    GST_EVENT_STOP_RTSP = 5,
    GST_EVENT_START_PIC = 6,
    GST_EVENT_STOP_PIC = 7,
    GST_EVENT_START_VIDEO_REQUEST = 8,
    GST_EVENT_START_VIDEO = 9,
    GST_EVENT_STOP_VIDEO_REQUEST = 10,
    GST_EVENT_STOP_VIDEO = 11,
    GST_EVENT_ABORT_VIDEO = 12,
    GST_EVENT_RAW_BLOCKED = 13,
    GST_EVENT_START_AUDIO = 14,
    GST_EVENT_SHUT_IT_DOWN_RIGHT_NOW = 15
};

// The enumerator's name; "???" outside the enumeration.
QString stateName(int state);
QString eventName(int event);

}

#endif // GSTFSMTYPES_H
