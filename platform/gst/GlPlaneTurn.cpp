/*
 * Turns and zooms GL video by drawing each plane of a frame through one shader into the matching
 * plane of the output buffer. A frame goes from filterBuffer() to drawPlanes() on the GL thread,
 * then through drawOnePlane() to the callback drawPlane(), with tDraw and tPlane carrying the
 * arguments. The shader and framebuffer exist between glStart() and glStop(). The zoom and angle
 * may be set from another thread and are copied once per frame under the object lock. Both pads
 * carry the same caps, so the input's video info describes the output too.
 */
#include "GlPlaneTurn.h"

#include <gst/gl/gstglfuncs.h>

#include <cmath>

struct _ValdGlPlaneTurn
{
    // GObject requires the parent instance to be the first member, as the casts between the types
    // depend on it.
    GstGLFilter parent;
    GstGLShader *shader;      // GL thread
    GstGLFramebuffer *target; // GL thread
    gdouble zoom;             // under the object lock
    gint zrot;                // under the object lock
};

// Also defines vald_gl_plane_turn_parent_class, through which glStart() and glStop() reach the
// base class, and ties in the class_init and init functions below by their names.
G_DEFINE_TYPE(ValdGlPlaneTurn, vald_gl_plane_turn, GST_TYPE_GL_FILTER)

namespace {

// Each output point takes the input at centre + back * (point - centre), in
// pixels of the picture, whatever the plane's own size: the turn is the same
// on a luma plane and on its smaller chroma planes. Outside the picture the
// plane's black.
const char *const TURN_FRAGMENT =
    "#ifdef GL_ES\n"
    "precision highp float;\n"
    "#endif\n"
    "varying vec2 v_texcoord;\n"
    "uniform sampler2D tex;\n"
    "uniform mat2 back;\n"
    "uniform vec2 size;\n"
    "uniform vec4 outside;\n"
    "void main ()\n"
    "{\n"
    "  vec2 from = back * ((v_texcoord - 0.5) * size) / size + 0.5;\n"
    "  if (from.x < 0.0 || from.x > 1.0 || from.y < 0.0 || from.y > 1.0)\n"
    "    gl_FragColor = outside;\n"
    "  else\n"
    "    gl_FragColor = texture2D (tex, from);\n"
    "}\n";

constexpr double PI = 3.14159265358979323846;

// Lives on the stack of drawOnePlane(); the framebuffer call runs its callback before it returns,
// so the pointers stay valid.
struct tPlane {
    ValdGlPlaneTurn *self;
    GstGLMemory *input;
    const float *back;
    float outside[4];
};

// The callback for the GL thread returns nothing, so drawn carries the result back to
// filterBuffer().
struct tDraw {
    ValdGlPlaneTurn *self;
    GstBuffer *input;
    GstBuffer *output;
    gboolean drawn;
};

// From an output point back to the input point it shows (column-major): the
// turn undone, then the zoom; rows run downwards, so a positive angle turns
// the picture clockwise as seen.
void backMatrix(gdouble zoom, gint zrot, float back[4])
{
    const double angle = (zrot % 360) * PI / 180.0;
    // Zoom 2 and angle 90 give c = 0 and s = 0.5, so back is { 0, -0.5, 0.5, 0 }. The output point
    // 100 pixels right of the centre then shows the input point 50 pixels above it. The zoom must
    // not be 0.
    const double c = std::cos(angle) / zoom;
    const double s = std::sin(angle) / zoom;
    back[0] = float(c);
    back[1] = float(-s);
    back[2] = float(s);
    back[3] = float(c);
}

// Black of a plane: no light on the luma plane (at its range's foot), no
// colour on a chroma plane, opaque black for RGB.
void planeBlack(const GstVideoInfo &info, guint plane, float outside[4])
{
    const bool yuv = GST_VIDEO_INFO_IS_YUV(&info);
    const bool fullRange = info.colorimetry.range == GST_VIDEO_COLOR_RANGE_0_255;
    // Video range puts black at 16 of 255, about 0.063. A range that is not marked as 0..255, an
    // unknown one included, is treated as video range.
    const float foot = yuv && !fullRange ? 16.0f / 255.0f : 0.0f;
    // Plane 0 is the luma plane in each YUV format of the pad templates, so a higher index means
    // chroma, whose neutral value is 0.5.
    const float level = yuv && plane > 0 ? 0.5f : foot;
    outside[0] = level;
    // NV12 and NV21 keep both chroma components in one plane, so the second needs the neutral
    // value too. For RGB it is the same black as the first.
    outside[1] = yuv && plane > 0 ? 0.5f : level;
    outside[2] = yuv ? 0.0f : level;
    outside[3] = 1.0f;
}

// Called by the framebuffer with the output plane's texture attached as the target, so what is
// drawn here lands in that plane.
gboolean drawPlane(gpointer data)
{
    auto *plane = static_cast<tPlane *>(data);
    GstGLFilter *filter = GST_GL_FILTER(plane->self);
    const GstGLFuncs *gl = GST_GL_BASE_FILTER(filter)->context->gl_vtable;
    GstGLShader *shader = plane->self->shader;
    gst_gl_shader_use(shader);
    gl->ActiveTexture(GL_TEXTURE0);
    gl->BindTexture(GL_TEXTURE_2D, gst_gl_memory_get_texture_id(plane->input));
    // Turned or zoomed points fall between texels, so neighbours are blended instead of the
    // nearest one being taken.
    gl->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The sampler takes the number of the texture unit, 0 for GL_TEXTURE0 chosen above.
    gst_gl_shader_set_uniform_1i(shader, "tex", 0);
    // back is already column-major, hence no transposing, which GLES2 would not accept either.
    gst_gl_shader_set_uniform_matrix_2fv(shader, "back", 1, FALSE, plane->back);
    // The whole picture's size, even for a smaller chroma plane. Turning in pixels keeps a picture
    // that is not square from being skewed: at 1920x1080, zoom 1 and 90 degrees, the middle of the
    // right edge is 960 pixels from the centre and maps to y = -960 / 1080 + 0.5, about -0.39, so
    // it shows the outside colour.
    gst_gl_shader_set_uniform_2f(shader, "size", float(GST_VIDEO_INFO_WIDTH(&filter->in_info)),
                                 float(GST_VIDEO_INFO_HEIGHT(&filter->in_info)));
    gst_gl_shader_set_uniform_4fv(shader, "outside", 1, plane->outside);
    // Uses the attribute locations that glStart() stored in the filter.
    gst_gl_filter_draw_fullscreen_quad(filter);
    gl->BindTexture(GL_TEXTURE_2D, 0);
    return TRUE;
}

bool drawOnePlane(tDraw *draw, guint index, const float back[4])
{
    // Memory and plane share an index. Peeking takes no reference, so nothing is released here.
    GstMemory *in = gst_buffer_peek_memory(draw->input, index);
    GstMemory *out = gst_buffer_peek_memory(draw->output, index);
    // Has to precede the casts to GstGLMemory below.
    if (!gst_is_gl_memory(in) || !gst_is_gl_memory(out))
        return false;
    GstMapInfo inMap, outMap;
    // Mapping with GST_MAP_GL brings the texture up to date if the newer data is in system memory.
    // The write mapping of the output likewise marks its texture as the newer copy, so a later CPU
    // reader gets the drawn picture.
    if (!gst_memory_map(in, &inMap, static_cast<GstMapFlags>(GST_MAP_READ | GST_MAP_GL)))
        return false;
    if (!gst_memory_map(out, &outMap, static_cast<GstMapFlags>(GST_MAP_WRITE | GST_MAP_GL))) {
        // From here on each way out has to undo the input's mapping.
        gst_memory_unmap(in, &inMap);
        return false;
    }
    tPlane plane { draw->self, reinterpret_cast<GstGLMemory *>(in), back, {} };
    planeBlack(GST_GL_FILTER(draw->self)->in_info, index, plane.outside);
    // Both mappings stay in place until the draw is done.
    const bool drawn = gst_gl_framebuffer_draw_to_texture(draw->self->target, reinterpret_cast<GstGLMemory *>(out),
                                                          drawPlane, &plane);
    gst_memory_unmap(out, &outMap);
    gst_memory_unmap(in, &inMap);
    return drawn;
}

void drawPlanes(GstGLContext *, gpointer data)
{
    auto *draw = static_cast<tDraw *>(data);
    ValdGlPlaneTurn *self = draw->self;
    // Held only for the copy, so a caller of vald_gl_plane_turn_set() does not wait for the
    // drawing, and the planes of one frame share one turn.
    GST_OBJECT_LOCK(self);
    const gdouble zoom = self->zoom;
    const gint zrot = self->zrot;
    GST_OBJECT_UNLOCK(self);
    float back[4];
    backMatrix(zoom, zrot, back);
    const guint planes = GST_VIDEO_INFO_N_PLANES(&GST_GL_FILTER(self)->in_info);
    // One memory per plane is needed, because drawOnePlane() fetches them by index. Shader and
    // target are null outside the time between glStart() and glStop().
    draw->drawn = self->shader && self->target && gst_buffer_n_memory(draw->input) >= planes
            && gst_buffer_n_memory(draw->output) >= planes;
    // Stops at the first plane that fails, and the frame is then reported as failed.
    for (guint i = 0; draw->drawn && i < planes; ++i)
        draw->drawn = drawOnePlane(draw, i, back);
}

gboolean filterBuffer(GstGLFilter *filter, GstBuffer *input, GstBuffer *output)
{
    tDraw draw { VALD_GL_PLANE_TURN(filter), input, output, FALSE };
    GstGLContext *context = GST_GL_BASE_FILTER(filter)->context;
    // Already on the context's thread, the call can be made directly. Otherwise
    // gst_gl_context_thread_add() waits for the function to finish, so draw may live on this stack
    // and its result is ready afterwards.
    if (gst_gl_context_get_current() == context)
        drawPlanes(context, &draw);
    else
        gst_gl_context_thread_add(context, drawPlanes, &draw);
    return draw.drawn;
}

gboolean glStart(GstGLBaseFilter *base)
{
    // The base class goes first; glStop() runs in the reverse order.
    if (!GST_GL_BASE_FILTER_CLASS(vald_gl_plane_turn_parent_class)->gl_start(base))
        return FALSE;
    ValdGlPlaneTurn *self = VALD_GL_PLANE_TURN(base);
    GError *error = nullptr;
    // The stage list is variadic and ends with the null pointer. The fragment text has no version
    // line and is declared for both ES and compatibility profiles, matching its old-style varying
    // and gl_FragColor.
    self->shader = gst_gl_shader_new_link_with_stages(
        base->context, &error, gst_glsl_stage_new_default_vertex(base->context),
        gst_glsl_stage_new_with_string(base->context, GL_FRAGMENT_SHADER, GST_GLSL_VERSION_NONE,
                                       static_cast<GstGLSLProfile>(GST_GLSL_PROFILE_ES
                                                                   | GST_GLSL_PROFILE_COMPATIBILITY),
                                       TURN_FRAGMENT),
        nullptr);
    if (!self->shader) {
        GST_ELEMENT_ERROR(self, RESOURCE, NOT_FOUND, ("the turn's shader failed"), ("%s", error ? error->message : "?"));
        g_clear_error(&error);
        return FALSE;
    }
    GstGLFilter *filter = GST_GL_FILTER(base);
    // The names come from GStreamer's default vertex stage. The full-screen quad feeds its corners
    // through these two locations.
    filter->draw_attr_position_loc = gst_gl_shader_get_attribute_location(self->shader, "a_position");
    filter->draw_attr_texture_loc = gst_gl_shader_get_attribute_location(self->shader, "a_texcoord");
    // Without a depth buffer: it would have to match the size of each plane.
    self->target = gst_gl_framebuffer_new(base->context);
    return TRUE;
}

void glStop(GstGLBaseFilter *base)
{
    ValdGlPlaneTurn *self = VALD_GL_PLANE_TURN(base);
    // g_clear_object() accepts null and resets the pointer, so a stop after a failed start works
    // and drawPlanes() sees that the objects are gone.
    g_clear_object(&self->shader);
    g_clear_object(&self->target);
    GST_GL_BASE_FILTER_CLASS(vald_gl_plane_turn_parent_class)->gl_stop(base);
}

// A turn keeps the format, the size and the memory of the picture.
GstCaps *sameCaps(GstBaseTransform *, GstPadDirection, GstCaps *caps, GstCaps *filter)
{
    // The filter stands first so that its order of preference is kept. Both branches give the
    // caller a reference of its own and leave the arguments' references alone.
    return filter ? gst_caps_intersect_full(filter, caps, GST_CAPS_INTERSECT_FIRST) : gst_caps_ref(caps);
}

GstCaps *fixateSame(GstBaseTransform *, GstPadDirection, GstCaps *caps, GstCaps *othercaps)
{
    // GstBaseTransform hands over othercaps, so it is released here, while caps is only borrowed.
    // gst_caps_fixate() in turn consumes the intersection.
    GstCaps *same = gst_caps_intersect(othercaps, caps);
    gst_caps_unref(othercaps);
    return gst_caps_fixate(same);
}

}

void vald_gl_plane_turn_set(ValdGlPlaneTurn *self, gdouble zoom, gint zrot)
{
    // Both values change under one lock, so a frame cannot mix a new zoom with an old angle. They
    // take effect with the next frame drawn; the zoom must not be 0, as backMatrix() divides by
    // it.
    GST_OBJECT_LOCK(self);
    self->zoom = zoom;
    self->zrot = zrot;
    GST_OBJECT_UNLOCK(self);
}

static void vald_gl_plane_turn_class_init(ValdGlPlaneTurnClass *klass)
{
    GstElementClass *elementClass = GST_ELEMENT_CLASS(klass);
    gst_element_class_set_static_metadata(elementClass, "GL plane turn", "Filter/Effect/Video",
                                          "Turns and zooms GL video plane by plane", "Vald");
    // The same formats as on the source pad, since no conversion takes place. The 2D texture
    // target matches the shader's sampler2D and the GL_TEXTURE_2D bindings.
    static GstStaticPadTemplate sinkTemplate = GST_STATIC_PAD_TEMPLATE(
        "sink", GST_PAD_SINK, GST_PAD_ALWAYS,
        GST_STATIC_CAPS(GST_VIDEO_CAPS_MAKE_WITH_FEATURES(GST_CAPS_FEATURE_MEMORY_GL_MEMORY,
                                                          "{ I420, YV12, Y42B, Y444, NV12, NV21, RGBA, RGBx, "
                                                          "BGRA, BGRx }")
                        ", texture-target = (string) 2D"));
    static GstStaticPadTemplate srcTemplate = GST_STATIC_PAD_TEMPLATE(
        "src", GST_PAD_SRC, GST_PAD_ALWAYS,
        GST_STATIC_CAPS(GST_VIDEO_CAPS_MAKE_WITH_FEATURES(GST_CAPS_FEATURE_MEMORY_GL_MEMORY,
                                                          "{ I420, YV12, Y42B, Y444, NV12, NV21, RGBA, RGBx, "
                                                          "BGRA, BGRx }")
                        ", texture-target = (string) 2D"));
    gst_element_class_add_static_pad_template(elementClass, &sinkTemplate);
    gst_element_class_add_static_pad_template(elementClass, &srcTemplate);

    GstBaseTransformClass *transformClass = GST_BASE_TRANSFORM_CLASS(klass);
    transformClass->transform_caps = sameCaps;
    transformClass->fixate_caps = fixateSame;
    // Input and output caps are equal by design; with TRUE the base class would pass buffers
    // through untouched and filterBuffer() would not be called.
    transformClass->passthrough_on_same_caps = FALSE;

    GstGLBaseFilterClass *baseClass = GST_GL_BASE_FILTER_CLASS(klass);
    baseClass->supported_gl_api = static_cast<GstGLAPI>(GST_GL_API_OPENGL | GST_GL_API_OPENGL3 | GST_GL_API_GLES2);
    baseClass->gl_start = glStart;
    baseClass->gl_stop = glStop;

    // This hook receives whole buffers and so reaches each plane, where filter_texture would get a
    // single texture.
    GST_GL_FILTER_CLASS(klass)->filter = filterBuffer;
}

static void vald_gl_plane_turn_init(ValdGlPlaneTurn *self)
{
    // GObject fills the instance with zeros, and a zoom of 0 would divide by zero. With 1.0 and 0
    // the matrix is the identity, so the picture passes unturned until a turn is set.
    self->zoom = 1.0;
    self->zrot = 0;
}
