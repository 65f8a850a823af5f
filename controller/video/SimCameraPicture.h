#ifndef SIMCAMERAPICTURE_H
#define SIMCAMERAPICTURE_H

typedef struct _GstElement GstElement;

// The simulated camera module's picture as its exposure makes it: the
// element named "exposure" of the camera's stand-in line (a videobalance)
// takes a brightness that follows the exposure controls the simulated
// module's driver holds (SimV4L2ControlDevice). Automatic exposure leaves
// the stand-in's picture as it is; manual exposure lightens it above the
// module's default exposure time and darkens it below.
class SimCameraPicture
{
public:
    static constexpr const char *ELEMENT_NAME = "exposure";

    // Takes the line's "exposure" element, if it has one, as the picture.
    static void attach(GstElement *line);
    static void setExposure(bool manual, int absolute);
    // videobalance brightness, -1 to 1.
    static double brightnessFor(bool manual, int absolute);
};

#endif // SIMCAMERAPICTURE_H
