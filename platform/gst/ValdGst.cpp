/*
 * Puts two element names into GStreamer's registry and finds out with a trial pipeline whether GL
 * video runs here. The trial uses glupisup itself, so glAvailable registers the elements before it
 * probes. Both results sit in function-local statics: the work is done at the first call, and a
 * failure is kept for the life of the process just like a success.
 */
#include "ValdGst.h"

#include "GlUpiSup.h"

#include <gst/gst.h>

namespace ValdGst {

namespace {

// "glimagesinkelement": the unit's GL sink of the HDMI output. Here it is
// GStreamer's own GL image sink under that name (same "sync" and "async").
bool registerGlImageSinkElement()
{
    GstElementFactory *factory = gst_element_factory_find("glimagesink");
    if (!factory)
        return false;
    // Loading returns its own reference, possibly to another object than the factory found above;
    // the element type is read from that one, as it is known only once the plugin is loaded.
    GstPluginFeature *loaded = gst_plugin_feature_load(GST_PLUGIN_FEATURE(factory));
    gst_object_unref(factory);
    if (!loaded)
        return false;
    const GType type = gst_element_factory_get_element_type(GST_ELEMENT_FACTORY(loaded));
    gst_object_unref(loaded);
    return gst_element_register(nullptr, "glimagesinkelement", GST_RANK_NONE, type);
}

}

void registerElements()
{
    static const bool registered =
        gst_element_register(nullptr, "glupisup", GST_RANK_NONE, VALD_TYPE_GL_UPISUP)
        && registerGlImageSinkElement();
    (void)registered;
}

namespace {

bool runGlProbe()
{
    GError *error = nullptr;
    GstElement *probe = gst_parse_launch(
        "videotestsrc num-buffers=1 ! video/x-raw,format=I420,width=64,height=64 ! glupload ! glcolorconvert "
        "! glupisup ! glcolorconvert ! gldownload ! fakesink", &error);
    if (!probe) {
        GST_WARNING("GL probe could not be built: %s", error ? error->message : "?");
        g_clear_error(&error);
        return false;
    }
    gst_element_set_state(probe, GST_STATE_PLAYING);
    GstBus *bus = gst_element_get_bus(probe);
    // Waits at most 60 seconds; a timeout gives a null message and counts as no GL, as an error
    // does.
    GstMessage *message = gst_bus_timed_pop_filtered(bus, 60 * GST_SECOND,
        static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    const bool ok = message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
    if (message)
        gst_message_unref(message);
    gst_object_unref(bus);
    gst_element_set_state(probe, GST_STATE_NULL);
    gst_object_unref(probe);
    return ok;
}

}

bool glAvailable()
{
    registerElements();
    static const bool available = runGlProbe();
    return available;
}

}
