#include "GlUpiSup.h"

#include "GlPlaneTurn.h"

#include <cmath>

struct _ValdGlUpiSup
{
    GstBin parent;
    GstElement *transform;
    GstPad *sinkPad;
    GstPad *srcPad;
    // The ghost pad's own handling, which leads through the transform.
    GstPadEventFunction throughEvent;
    GstPadQueryFunction throughSinkQuery;
    GstPadChainFunction throughChain;
    GstPadChainListFunction throughChainList;
    gdouble zoom;
    gint zrot;
    gboolean idle;      // under the object lock
    gint through;       // atomic: the last frame went through the transform, which has the stream's events
    gboolean warm;      // streaming thread: the transform has drawn a picture
    gint warming;       // atomic: what the transform draws now is dropped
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

bool isNoZoom(gdouble zoom)
{
    return std::fabs(zoom - 1.0) < NO_ZOOM_TOLERANCE;
}

bool isIdle(ValdGlUpiSup *self)
{
    GST_OBJECT_LOCK(self);
    const bool idle = self->idle;
    GST_OBJECT_UNLOCK(self);
    return idle;
}

// --- the way around the transform -------------------------------------------
// The transform draws the picture in its own format, plane by plane, so a
// turn changes no caps: the stage's neighbours negotiate once and a switch
// between the two ways renegotiates nothing, reallocates nothing and
// compiles no shader. A picture that is neither turned nor zoomed goes
// around the transform as the very buffer that came.

gboolean sinkQuery(GstPad *pad, GstObject *parent, GstQuery *query)
{
    ValdGlUpiSup *self = VALD_GL_UPISUP(parent);
    // Both ways hand the same buffers on, so downstream's pool serves both.
    if (GST_QUERY_TYPE(query) == GST_QUERY_ALLOCATION)
        return gst_pad_peer_query(self->srcPad, query);
    return self->throughSinkQuery(pad, parent, query);
}

gboolean storeForTransform(GstPad *, GstEvent **event, gpointer inner)
{
    gst_pad_store_sticky_event(static_cast<GstPad *>(inner), *event);
    return TRUE;
}

// The transform missed the stream's events while the frames went around it:
// they go to it again, in their order, before its next frame (the very
// events it has already seen are not sent twice).
void catchUpTransform(GstPad *sinkPad)
{
    GstProxyPad *inner = gst_proxy_pad_get_internal(GST_PROXY_PAD(sinkPad));
    gst_pad_sticky_events_foreach(sinkPad, storeForTransform, inner);
    gst_object_unref(inner);
}

// Which way this frame or event takes; the transform is caught up when the
// stream comes back to it. Streaming thread only.
bool throughTransform(ValdGlUpiSup *self)
{
    const bool through = !isIdle(self);
    if (through && !g_atomic_int_get(&self->through))
        catchUpTransform(self->sinkPad);
    g_atomic_int_set(&self->through, through);
    return through;
}

gboolean sinkEvent(GstPad *pad, GstObject *parent, GstEvent *event)
{
    ValdGlUpiSup *self = VALD_GL_UPISUP(parent);
    // A flush comes from another thread: it follows the way as it is.
    const bool through = GST_EVENT_IS_SERIALIZED(event) ? throughTransform(self) : !isIdle(self);
    if (!through)
        return gst_pad_push_event(self->srcPad, event);
    return self->throughEvent(pad, parent, event);
}

// The transform's first picture sets it up (its pool, its shader, the
// renderer's code for it): a second or more on a busy software renderer. It
// is drawn with the stream's first picture, its result dropped, so that the
// first turn finds it ready.
void warmUp(ValdGlUpiSup *self, GstPad *pad, GstObject *parent, GstBuffer *buffer)
{
    self->warm = TRUE;
    catchUpTransform(self->sinkPad);
    g_atomic_int_set(&self->warming, 1);
    self->throughChain(pad, parent, gst_buffer_ref(buffer));
    g_atomic_int_set(&self->warming, 0);
}

GstPadProbeReturn dropWarmUp(GstPad *, GstPadProbeInfo *, gpointer data)
{
    auto *self = static_cast<ValdGlUpiSup *>(data);
    return g_atomic_int_get(&self->warming) ? GST_PAD_PROBE_DROP : GST_PAD_PROBE_OK;
}

GstFlowReturn sinkChain(GstPad *pad, GstObject *parent, GstBuffer *buffer)
{
    ValdGlUpiSup *self = VALD_GL_UPISUP(parent);
    if (!throughTransform(self)) {
        if (!self->warm)
            warmUp(self, pad, parent, buffer);
        return gst_pad_push(self->srcPad, buffer);
    }
    self->warm = TRUE;
    return self->throughChain(pad, parent, buffer);
}

GstFlowReturn sinkChainList(GstPad *pad, GstObject *parent, GstBufferList *list)
{
    ValdGlUpiSup *self = VALD_GL_UPISUP(parent);
    if (!throughTransform(self))
        return gst_pad_push_list(self->srcPad, list);
    return self->throughChainList(pad, parent, list);
}

void routeAroundTransform(ValdGlUpiSup *self)
{
    GstPad *sink = self->sinkPad;
    self->throughEvent = GST_PAD_EVENTFUNC(sink);
    self->throughSinkQuery = GST_PAD_QUERYFUNC(sink);
    self->throughChain = GST_PAD_CHAINFUNC(sink);
    self->throughChainList = GST_PAD_CHAINLISTFUNC(sink);
    gst_pad_set_event_function(sink, sinkEvent);
    gst_pad_set_query_function(sink, sinkQuery);
    gst_pad_set_chain_function(sink, sinkChain);
    gst_pad_set_chain_list_function(sink, sinkChainList);
}

// --- properties ---------------------------------------------------------------

// Hands the turn and zoom to the transform and tells whether a picture now
// goes through it.
void applyTransform(ValdGlUpiSup *self)
{
    GST_OBJECT_LOCK(self);
    const gdouble zoom = self->zoom;
    const gint zrot = self->zrot % 360;
    self->idle = isNoZoom(zoom) && zrot == 0;
    GST_OBJECT_UNLOCK(self);
    if (VALD_IS_GL_PLANE_TURN(self->transform))
        vald_gl_plane_turn_set(VALD_GL_PLANE_TURN(self->transform), isNoZoom(zoom) ? 1.0 : zoom, zrot);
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
    // The next frame takes the way these values ask for.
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

GstPad *addGhostPad(GstElement *bin, GstElement *inner, const char *name)
{
    GstPad *target = gst_element_get_static_pad(inner, name);
    GstPad *pad = gst_ghost_pad_new(name, target);
    gst_element_add_pad(bin, pad);
    gst_object_unref(target);
    return pad;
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
    self->idle = TRUE;
    self->transform = GST_ELEMENT(g_object_new(VALD_TYPE_GL_PLANE_TURN, "name", "transform", nullptr));
    gst_bin_add(GST_BIN(self), self->transform);
    self->sinkPad = addGhostPad(GST_ELEMENT(self), self->transform, "sink");
    self->srcPad = addGhostPad(GST_ELEMENT(self), self->transform, "src");
    GstPad *drawn = gst_element_get_static_pad(self->transform, "src");
    gst_pad_add_probe(drawn, GST_PAD_PROBE_TYPE_BUFFER, dropWarmUp, self, nullptr);
    gst_object_unref(drawn);
    routeAroundTransform(self);
}
