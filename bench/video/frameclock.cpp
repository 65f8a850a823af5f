// An RTSP viewer that writes down when each picture reaches it: one line a
// picture, "<wall clock seconds> <picture time seconds>", on standard output,
// until SIGINT or SIGTERM. bench/video/turn-switch.sh counts the pictures a
// viewer lost around each turn of the picture from these lines.
//
//   vald_frame_clock rtsp://127.0.0.1:8554/vald
#include <gst/gst.h>

#include <glib-unix.h>

#include <cstdio>

namespace {

GstPadProbeReturn sPicture(GstPad *, GstPadProbeInfo *info, gpointer)
{
    GstBuffer *buffer = GST_PAD_PROBE_INFO_BUFFER(info);
    const double pts = GST_BUFFER_PTS_IS_VALID(buffer) ? double(GST_BUFFER_PTS(buffer)) / GST_SECOND : -1.0;
    std::printf("%.6f %.6f\n", double(g_get_real_time()) / G_USEC_PER_SEC, pts);
    std::fflush(stdout);
    return GST_PAD_PROBE_OK;
}

gboolean sQuit(gpointer loop)
{
    g_main_loop_quit(static_cast<GMainLoop *>(loop));
    return G_SOURCE_REMOVE;
}

gboolean sBus(GstBus *, GstMessage *message, gpointer loop)
{
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR || GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS) {
        GError *error = nullptr;
        if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
            gst_message_parse_error(message, &error, nullptr);
            std::fprintf(stderr, "viewer: %s\n", error->message);
            g_error_free(error);
        }
        g_main_loop_quit(static_cast<GMainLoop *>(loop));
    }
    return G_SOURCE_CONTINUE;
}

}

int main(int argc, char **argv)
{
    gst_init(&argc, &argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s RTSP_URL\n", argv[0]);
        return 2;
    }
    // The pictures as a viewer's player gets them, whole, as they come (not decoded:
    // the viewer is a phone, not a load on the unit's processors).
    gchar *line = g_strdup_printf("rtspsrc location=%s latency=200 ! rtpjpegdepay "
                                  "! fakesink name=screen sync=false", argv[1]);
    GError *error = nullptr;
    GstElement *pipeline = gst_parse_launch(line, &error);
    g_free(line);
    if (!pipeline) {
        std::fprintf(stderr, "viewer: %s\n", error ? error->message : "no pipeline");
        return 1;
    }
    GstElement *screen = gst_bin_get_by_name(GST_BIN(pipeline), "screen");
    GstPad *pad = gst_element_get_static_pad(screen, "sink");
    gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, sPicture, nullptr, nullptr);
    gst_object_unref(pad);
    gst_object_unref(screen);

    GMainLoop *loop = g_main_loop_new(nullptr, FALSE);
    g_unix_signal_add(SIGINT, sQuit, loop);
    g_unix_signal_add(SIGTERM, sQuit, loop);
    GstBus *bus = gst_element_get_bus(pipeline);
    gst_bus_add_watch(bus, sBus, loop);
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    g_main_loop_run(loop);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_bus_remove_watch(bus);
    gst_object_unref(bus);
    gst_object_unref(pipeline);
    g_main_loop_unref(loop);
    return 0;
}
