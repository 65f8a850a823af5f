#ifndef V4L2TYPES_H
#define V4L2TYPES_H

#include <QMetaType>
#include <QString>

// The camera module's picture controls as the controller handles them. Each
// enumerator is the V4L2 control id itself, so it goes to the ioctls as is.
namespace V4L2 {

enum eCONTROL : unsigned long {
    BRIGHTNESS = 0x00980900,
    CONTRAST = 0x00980901,
    SATURATION = 0x00980902,
    HUE = 0x00980903,
    GAMMA = 0x00980910,
    GAIN = 0x00980913,
    WHITE_BALANCE = 0x0098091A,
    SHARPNESS = 0x0098091B,
    EXPOSURE_ABSOLUTE = 0x009A0902, // units of 100 us
    EXPOSURE_AUTO = 0x009A0901,     // 1 manual, 3 aperture priority
    AUTO_FOCUS_METHOD = 0x00981A02  // the camera driver's own control
};

// One control as read from the camera. defaultValue is the value it had
// when the node was opened, not the driver's default.
struct tVidCtl {
    bool valid = false;
    QString name;
    int min = 0;
    int max = 0;
    int step = 0;
    int value = 0;
    int defaultValue = 0;
};

}

Q_DECLARE_METATYPE(V4L2::eCONTROL)

#endif // V4L2TYPES_H
