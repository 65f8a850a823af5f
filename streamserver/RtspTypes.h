#ifndef RTSPTYPES_H
#define RTSPTYPES_H

#include <QMap>

// Constants shared by every unit of lumaris.
namespace RTSP_TYPES {

inline constexpr const char *SW_VERSION = "03.11.23";

inline constexpr const char *PROJ_NERIT = "nerit";
inline constexpr const char *PROJ_LAMPYR = "lampyr";
inline constexpr const char *PROJ_GLIMRA = "glimra";
inline constexpr const char *PROJ_T5100 = "t5100";
inline constexpr const char *PROJ_KELDA = "kelda";

// Property of a stream mode; bit 0 means that the mode may be requested.
enum ePROPERTY {
    PROPERTY_WRITABLE = 1,
    PROPERTY_READABLE = 2,
    PROPERTY_READ_WRITE = 3
};

inline const QMap<int, ePROPERTY> STREAM_PROP_MAP = {
    { -2, PROPERTY_WRITABLE }, { -1, PROPERTY_WRITABLE }, { 0, PROPERTY_WRITABLE },
    { 1, PROPERTY_WRITABLE }, { 2, PROPERTY_WRITABLE },
    { 3, PROPERTY_READABLE }, { 4, PROPERTY_READABLE }, { 5, PROPERTY_READABLE },
    { 720, PROPERTY_READ_WRITE }, { 1080, PROPERTY_READ_WRITE }
};

// Pango character references framing the overlay value.
inline constexpr const char *ANGLE_SYMBOL = "&#8737;";
inline constexpr const char *DEGREE_SYMBOL = "&#0176;";

}

#endif // RTSPTYPES_H
