#include "GlUpiSup.h"

#include <cmath>

struct _ValdGlUpiSup
{
    GstBin parent;
    GstElement *transform;
    GstPad *sinkPad;
    GstPad *srcPad;
    // The ghost pads' own handling, which leads through the transform.
    GstPadEventFunction throughEvent;
    GstPadQueryFunction throughSinkQuery;
    GstPadQueryFunction throughSrcQuery;
    GstPadChainFunction throughChain;
    GstPadChainListFunction throughChainList;
    gdouble zoom;
    gint zrot;
    gboolean idle;      // under the object lock
    gint bypassing;     // atomic: the stream's caps go around the transform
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

bool isBypassing(ValdGlUpiSup *self)
{
    return g_atomic_int_get(&self->bypassing) != 0;
}

GstPad *transformPad(ValdGlUpiSup *self, const char *name)
{
    return gst_element_get_static_pad(self->transform, name);
}

// --- the way around the transform -------------------------------------------
// The transform draws only RGBA: with it in the way the GL colour converts
// beside it turn every frame into RGBA and back, which costs far more than
// the transform itself. A picture that is neither turned nor zoomed keeps its
// format and memory and goes around it; turned or zoomed, the stage asks its
// neighbours to negotiate again and the frames go through it.

// What the stage takes (or gives) while idle: whatever the other side takes,
// untouched, and beside it what the transform takes.
GstCaps *idleCaps(ValdGlUpiSup *self, GstPad *pad, GstPad *otherSide, const char *transformPadName,
                  GstCaps *filter)
{
    // The stage's own pad templates (its ghost pads have none).
    GstPadTemplate *padTemplate = gst_element_class_get_pad_template(GST_ELEMENT_GET_CLASS(self), GST_PAD_NAME(pad));
    GstCaps *template_ = padTemplate ? gst_pad_template_get_caps(padTemplate) : gst_caps_new_any();
    GstCaps *passing = gst_pad_peer_query_caps(otherSide, filter);
    GstCaps *caps = gst_caps_intersect_full(passing, template_, GST_CAPS_INTERSECT_FIRST);
    gst_caps_unref(passing);
    gst_caps_unref(template_);
    GstPad *inner = transformPad(self, transformPadName);
    caps = gst_caps_merge(caps, gst_pad_query_caps(inner, filter));
    gst_object_unref(inner);
    return caps;
}

bool idleAccepts(ValdGlUpiSup *self, GstPad *otherSide, const char *transformPadName, GstCaps *caps)
{
    GstPad *inner = transformPad(self, transformPadName);
    const bool accepted = gst_pad_query_accept_caps(inner, caps) || gst_pad_peer_query_accept_caps(otherSide, caps);
    gst_object_unref(inner);
    return accepted;
}

// Answers a caps query of one side while idle; false when the transform's own answer counts.
bool answerIdle(ValdGlUpiSup *self, GstPad *pad, GstPad *otherSide, const char *transformPadName, GstQuery *query)
{
    if (!isIdle(self))
        return false;
    if (GST_QUERY_TYPE(query) == GST_QUERY_CAPS) {
        GstCaps *filter = nullptr;
        gst_query_parse_caps(query, &filter);
        GstCaps *caps = idleCaps(self, pad, otherSide, transformPadName, filter);
        gst_query_set_caps_result(query, caps);
        gst_caps_unref(caps);
        return true;
    }
    if (GST_QUERY_TYPE(query) == GST_QUERY_ACCEPT_CAPS) {
        GstCaps *caps = nullptr;
        gst_query_parse_accept_caps(query, &caps);
        gst_query_set_accept_caps_result(query, idleAccepts(self, otherSide, transformPadName, caps));
        return true;
    }
    return false;
}

gboolean sinkQuery(GstPad *pad, GstObject *parent, GstQuery *query)
{
    ValdGlUpiSup *self = VALD_GL_UPISUP(parent);
    if (answerIdle(self, pad, self->srcPad, "sink", query))
        return TRUE;
    if (GST_QUERY_TYPE(query) == GST_QUERY_ALLOCATION && isBypassing(self))
        return gst_pad_peer_query(self->srcPad, query);
    return self->throughSinkQuery(pad, parent, query);
}

gboolean srcQuery(GstPad *pad, GstObject *parent, GstQuery *query)
{
    ValdGlUpiSup *self = VALD_GL_UPISUP(parent);
    if (answerIdle(self, pad, self->sinkPad, "src", query))
        return TRUE;
    return self->throughSrcQuery(pad, parent, query);
}

struct tResend {
    GstPad *inner;
    GstEvent *caps;
    bool capsStored;
};

gboolean storeForTransform(GstPad *, GstEvent **event, gpointer data)
{
    auto *resend = static_cast<tResend *>(data);
    if (GST_EVENT_TYPE(*event) >= GST_EVENT_CAPS && !resend->capsStored) {
        gst_pad_store_sticky_event(resend->inner, resend->caps);
        resend->capsStored = true;
    }
    if (GST_EVENT_TYPE(*event) != GST_EVENT_CAPS)
        gst_pad_store_sticky_event(resend->inner, *event);
    return TRUE;
}

// The transform missed the stream's events while the frames went around it:
// they go to it again, in their order, with the new caps in their place.
void catchUpTransform(GstPad *sinkPad, GstEvent *caps)
{
    GstProxyPad *inner = gst_proxy_pad_get_internal(GST_PROXY_PAD(sinkPad));
    tResend resend { GST_PAD(inner), caps, false };
    gst_pad_sticky_events_foreach(sinkPad, storeForTransform, &resend);
    if (!resend.capsStored)
        gst_pad_store_sticky_event(resend.inner, caps);
    gst_object_unref(inner);
}

// The transform tells its output caps only when they differ from what it
// last told: back from a time around it with the same caps as before, it
// tells nothing, and the stage's neighbour would take its RGBA frames for
// the stream's own format that went around meanwhile.
void announceTransformOutput(ValdGlUpiSup *self)
{
    GstPad *out = transformPad(self, "src");
    GstCaps *made = gst_pad_get_current_caps(out);
    gst_object_unref(out);
    if (!made)
        return;
    GstCaps *told = gst_pad_get_current_caps(self->srcPad);
    if (!told || !gst_caps_is_equal(made, told)) {
        GST_DEBUG_OBJECT(self, "telling the transform's caps again: %" GST_PTR_FORMAT, made);
        gst_pad_push_event(self->srcPad, gst_event_new_caps(made));
    }
    if (told)
        gst_caps_unref(told);
    gst_caps_unref(made);
}

gboolean routeCaps(ValdGlUpiSup *self, GstPad *pad, GstObject *parent, GstEvent *event)
{
    GstCaps *caps = nullptr;
    gst_event_parse_caps(event, &caps);
    GstPad *inner = transformPad(self, "sink");
    const bool through = !isIdle(self) && gst_pad_query_accept_caps(inner, caps);
    gst_object_unref(inner);
    if (!through) {
        GST_DEBUG_OBJECT(self, "frames go around the transform: %" GST_PTR_FORMAT, caps);
        g_atomic_int_set(&self->bypassing, 1);
        return gst_pad_push_event(self->srcPad, event);
    }
    GST_DEBUG_OBJECT(self, "frames go through the transform: %" GST_PTR_FORMAT, caps);
    if (!isBypassing(self))
        return self->throughEvent(pad, parent, event);
    catchUpTransform(pad, event);
    g_atomic_int_set(&self->bypassing, 0);
    const gboolean taken = self->throughEvent(pad, parent, event);
    if (taken)
        announceTransformOutput(self);
    return taken;
}

gboolean sinkEvent(GstPad *pad, GstObject *parent, GstEvent *event)
{
    ValdGlUpiSup *self = VALD_GL_UPISUP(parent);
    if (GST_EVENT_TYPE(event) == GST_EVENT_CAPS)
        return routeCaps(self, pad, parent, event);
    if (isBypassing(self))
        return gst_pad_push_event(self->srcPad, event);
    return self->throughEvent(pad, parent, event);
}

GstFlowReturn sinkChain(GstPad *pad, GstObject *parent, GstBuffer *buffer)
{
    ValdGlUpiSup *self = VALD_GL_UPISUP(parent);
    if (isBypassing(self))
        return gst_pad_push(self->srcPad, buffer);
    return self->throughChain(pad, parent, buffer);
}

GstFlowReturn sinkChainList(GstPad *pad, GstObject *parent, GstBufferList *list)
{
    ValdGlUpiSup *self = VALD_GL_UPISUP(parent);
    if (isBypassing(self))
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
    self->throughSrcQuery = GST_PAD_QUERYFUNC(self->srcPad);
    gst_pad_set_event_function(sink, sinkEvent);
    gst_pad_set_query_function(sink, sinkQuery);
    gst_pad_set_chain_function(sink, sinkChain);
    gst_pad_set_chain_list_function(sink, sinkChainList);
    gst_pad_set_query_function(self->srcPad, srcQuery);
}

// --- properties ---------------------------------------------------------------

// Sets the transform and tells whether the stage went from idle to busy or back.
bool applyTransform(ValdGlUpiSup *self)
{
    if (!self->transform)
        return false;
    GST_OBJECT_LOCK(self);
    const gdouble zoom = self->zoom;
    const gint zrot = self->zrot % 360;
    const gboolean idle = isNoZoom(zoom) && zrot == 0;
    const bool changed = idle != self->idle;
    self->idle = idle;
    GST_OBJECT_UNLOCK(self);
    const gfloat scale = isNoZoom(zoom) ? 1.0f : static_cast<gfloat>(zoom);
    g_object_set(self->transform, "rotation-z", static_cast<gfloat>(zrot), "scale-x", scale, "scale-y", scale,
                 nullptr);
    return changed;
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
    // The neighbours negotiate again on their next frame: through the
    // transform in RGBA, or around it in the stream's own format.
    if (applyTransform(self))
        gst_pad_push_event(self->sinkPad, gst_event_new_reconfigure());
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
    self->transform = gst_element_factory_make("gltransformation", "transform");
    if (!self->transform) {
        GST_WARNING_OBJECT(self, "gltransformation is missing: the picture passes unchanged");
        GstElement *identity = gst_element_factory_make("identity", "transform");
        gst_bin_add(GST_BIN(self), identity);
        self->sinkPad = addGhostPad(GST_ELEMENT(self), identity, "sink");
        self->srcPad = addGhostPad(GST_ELEMENT(self), identity, "src");
        return;
    }
    // Orthographic, so that zoom 1 and angle 0 leave the picture exactly as it came.
    g_object_set(self->transform, "ortho", TRUE, nullptr);
    gst_bin_add(GST_BIN(self), self->transform);
    self->sinkPad = addGhostPad(GST_ELEMENT(self), self->transform, "sink");
    self->srcPad = addGhostPad(GST_ELEMENT(self), self->transform, "src");
    routeAroundTransform(self);
}
