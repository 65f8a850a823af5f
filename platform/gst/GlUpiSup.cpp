#include "GlUpiSup.h"

#include <cmath>

struct _ValdGlUpiSup
{
    GstBin parent;
    GstElement *transform;
    gdouble zoom;
    gint zrot;
};

G_DEFINE_TYPE(ValdGlUpiSup, vald_gl_upisup, GST_TYPE_BIN)

namespace {

enum { PROP_0, PROP_ZOOM, PROP_ZROT };

constexpr gdouble MIN_ZOOM = 0.01;
constexpr gdouble MAX_ZOOM = 100.0;
// Closer to 1 than this moves no pixel of a full-HD picture (the streaming
// server asks for 1.00001 when it means no zoom): taken as no zoom, so that an
// unturned picture passes through instead of being drawn again.
constexpr gdouble NO_ZOOM_TOLERANCE = 0.0001;

void applyTransform(ValdGlUpiSup *self)
{
    if (!self->transform)
        return;
    const bool noZoom = std::fabs(self->zoom - 1.0) < NO_ZOOM_TOLERANCE;
    const gfloat scale = noZoom ? 1.0f : static_cast<gfloat>(self->zoom);
    g_object_set(self->transform, "rotation-z", static_cast<gfloat>(self->zrot % 360),
                 "scale-x", scale, "scale-y", scale, nullptr);
}

void setProperty(GObject *object, guint id, const GValue *value, GParamSpec *pspec)
{
    ValdGlUpiSup *self = VALD_GL_UPISUP(object);
    GST_OBJECT_LOCK(self);
    switch (id) {
    case PROP_ZOOM:
        self->zoom = g_value_get_double(value);
        break;
    case PROP_ZROT:
        self->zrot = g_value_get_int(value);
        break;
    default:
        GST_OBJECT_UNLOCK(self);
        G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, pspec);
        return;
    }
    GST_OBJECT_UNLOCK(self);
    applyTransform(self);
}

void getProperty(GObject *object, guint id, GValue *value, GParamSpec *pspec)
{
    ValdGlUpiSup *self = VALD_GL_UPISUP(object);
    GST_OBJECT_LOCK(self);
    switch (id) {
    case PROP_ZOOM:
        g_value_set_double(value, self->zoom);
        break;
    case PROP_ZROT:
        g_value_set_int(value, self->zrot);
        break;
    default:
        G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, pspec);
        break;
    }
    GST_OBJECT_UNLOCK(self);
}

void addGhostPad(GstElement *bin, GstElement *inner, const char *name)
{
    GstPad *target = gst_element_get_static_pad(inner, name);
    gst_element_add_pad(bin, gst_ghost_pad_new(name, target));
    gst_object_unref(target);
}

}

static void vald_gl_upisup_class_init(ValdGlUpiSupClass *klass)
{
    GObjectClass *objectClass = G_OBJECT_CLASS(klass);
    objectClass->set_property = setProperty;
    objectClass->get_property = getProperty;

    const auto flags = static_cast<GParamFlags>(G_PARAM_READWRITE | G_PARAM_STATIC_STRINGS
                                                | GST_PARAM_CONTROLLABLE);
    g_object_class_install_property(objectClass, PROP_ZOOM,
        g_param_spec_double("zoom", "Zoom", "Zoom factor of the picture", MIN_ZOOM, MAX_ZOOM, 1.0, flags));
    g_object_class_install_property(objectClass, PROP_ZROT,
        g_param_spec_int("zrot", "Z rotation", "Rotation of the picture in degrees",
                         G_MININT, G_MAXINT, 0, flags));

    GstElementClass *elementClass = GST_ELEMENT_CLASS(klass);
    gst_element_class_set_static_metadata(elementClass, "GL rotate and zoom", "Filter/Effect/Video",
                                          "Rotates and zooms GL video", "Vald");
    static GstStaticPadTemplate sinkTemplate = GST_STATIC_PAD_TEMPLATE(
        "sink", GST_PAD_SINK, GST_PAD_ALWAYS, GST_STATIC_CAPS("video/x-raw(memory:GLMemory)"));
    static GstStaticPadTemplate srcTemplate = GST_STATIC_PAD_TEMPLATE(
        "src", GST_PAD_SRC, GST_PAD_ALWAYS, GST_STATIC_CAPS("video/x-raw(memory:GLMemory)"));
    gst_element_class_add_static_pad_template(elementClass, &sinkTemplate);
    gst_element_class_add_static_pad_template(elementClass, &srcTemplate);
}

static void vald_gl_upisup_init(ValdGlUpiSup *self)
{
    self->zoom = 1.0;
    self->zrot = 0;
    self->transform = gst_element_factory_make("gltransformation", "transform");
    if (!self->transform) {
        GST_WARNING_OBJECT(self, "gltransformation is missing: the picture passes unchanged");
        GstElement *identity = gst_element_factory_make("identity", "transform");
        gst_bin_add(GST_BIN(self), identity);
        addGhostPad(GST_ELEMENT(self), identity, "sink");
        addGhostPad(GST_ELEMENT(self), identity, "src");
        return;
    }
    // Orthographic, so that zoom 1 and angle 0 leave the picture exactly as it came.
    g_object_set(self->transform, "ortho", TRUE, nullptr);
    gst_bin_add(GST_BIN(self), self->transform);
    addGhostPad(GST_ELEMENT(self), self->transform, "sink");
    addGhostPad(GST_ELEMENT(self), self->transform, "src");
}
