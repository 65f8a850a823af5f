#ifndef VALDGST_H
#define VALDGST_H

// Our own GStreamer elements that stand in for the unit's built-in ones.
namespace ValdGst {

// Registers "glupisup" and "glimagesinkelement" with GStreamer.
// Call once after gst_init(); later calls do nothing.
void registerElements();

// True when GL video elements can run here (a display or an EGL device is
// available). Found out once by running a one-frame GL pipeline.
bool glAvailable();

}

#endif // VALDGST_H
