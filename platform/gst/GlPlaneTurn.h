#ifndef GLPLANETURN_H
#define GLPLANETURN_H

#include <gst/gl/gl.h>

// The drawing inside "glupisup": turns (zrot, degrees) and zooms (zoom,
// factor) GL video in its own format, each plane drawn on its own, so that
// neither side of the stage converts colours and a turn changes no caps.
G_BEGIN_DECLS

#define VALD_TYPE_GL_PLANE_TURN (vald_gl_plane_turn_get_type())
G_DECLARE_FINAL_TYPE(ValdGlPlaneTurn, vald_gl_plane_turn, VALD, GL_PLANE_TURN, GstGLFilter)

// Sets the turn and zoom of the next pictures drawn.
void vald_gl_plane_turn_set(ValdGlPlaneTurn *self, gdouble zoom, gint zrot);

G_END_DECLS

#endif // GLPLANETURN_H
