#ifndef GLUPISUP_H
#define GLUPISUP_H

#include <gst/gst.h>

// "glupisup": rotates (zrot, degrees) and zooms (zoom, factor) GL video.
// The unit has this element built in; here it is a bin around our own GL
// drawing (GlPlaneTurn) with the same two properties, so every launch line
// that names it works. The picture keeps its format, size and memory.
G_BEGIN_DECLS

#define VALD_TYPE_GL_UPISUP (vald_gl_upisup_get_type())
G_DECLARE_FINAL_TYPE(ValdGlUpiSup, vald_gl_upisup, VALD, GL_UPISUP, GstBin)

G_END_DECLS

#endif // GLUPISUP_H
