// The RTSP server a user would write around a launch line: gst-rtsp-server
// serving one shared media at /vald, and nothing else. The benchmark runs it
// beside lumaris on the same picture.
//
//   minimal_rtsp_server PORT "( launch line )"
#include <gst/gst.h>
#include <gst/rtsp-server/rtsp-server.h>

#include "ValdGst.h"

#include <cstdio>

int main(int argc, char **argv)
{
    gst_init(&argc, &argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PORT \"( launch line )\"\n", argv[0]);
        return 2;
    }
    // The unit's own elements (glupisup) are there for any program on it.
    ValdGst::registerElements();

    GMainLoop *loop = g_main_loop_new(nullptr, FALSE);
    GstRTSPServer *server = gst_rtsp_server_new();
    gst_rtsp_server_set_address(server, "127.0.0.1");
    gst_rtsp_server_set_service(server, argv[1]);
    GstRTSPMountPoints *mounts = gst_rtsp_server_get_mount_points(server);
    GstRTSPMediaFactory *factory = gst_rtsp_media_factory_new();
    gst_rtsp_media_factory_set_launch(factory, argv[2]);
    gst_rtsp_media_factory_set_shared(factory, TRUE);
    gst_rtsp_mount_points_add_factory(mounts, "/vald", factory);
    g_object_unref(mounts);
    if (gst_rtsp_server_attach(server, nullptr) == 0) {
        std::fprintf(stderr, "cannot listen on port %s\n", argv[1]);
        return 1;
    }
    std::printf("serving rtsp://127.0.0.1:%s/vald\n", argv[1]);
    std::fflush(stdout);
    g_main_loop_run(loop);
    return 0;
}
