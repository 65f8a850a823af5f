/*
 * Assembles the GStreamer launch text of the stream and hands it to the media factory.
 * launchLine() joins an RTP/JPEG source, a transform present only when GL is available, and
 * overlays with re-encoding; getLaunchString() sets the result on the factory. The mount path and
 * project name are fixed.
 */
#include <gst/rtsp-server/rtsp-server.h>

#include "ServerConfig.h"

#include "RtspTypes.h"
#include "SysEnv.h"
#include "ValdGst.h"

#include <cstdio>

ServerConfig::ServerConfig(RTSPServer &server)
    : mServer(server)
{
}

QString ServerConfig::getStreamName()
{
    return QStringLiteral("/vald");
}

QString ServerConfig::getCurrentProject()
{
    return QString::fromLatin1(RTSP_TYPES::PROJ_T5100);
}

QString ServerConfig::launchLine() const
{
    // Only the controller on this unit feeds the stream: take RTP from loopback only.
    const QString source = QStringLiteral(
        "udpsrc port=%1 address=127.0.0.1 buffer-size=5242880 do-timestamp=true "
        "caps=\"application/x-rtp, media=video, clock-rate=90000, encoding-name=JPEG, payload=26\" "
        "! rtpjpegdepay ! jpegdec ! queue leaky=2 ! video/x-raw,format=I420")
        .arg(SysEnv::port("LUMARIS_RTP_PORT", 5005));
    // Without GL the picture is served unrotated and unzoomed rather than not at all.
    const QString transform = ValdGst::glAvailable()
        ? QStringLiteral(" ! glupload ! glcolorconvert ! glupisup name=uiu ! glcolorconvert ! gldownload"
                         " ! video/x-raw,format=I420")
        : QString();
    // The RTSP media looks for its payloader by the name pay0, so that name must stay. With
    // leaky=2 a full queue drops its oldest buffers, so a slow encoder costs frames rather than
    // delay.
    const QString overlays = QStringLiteral(
        " ! clockoverlay name=clockTS time-format=\"%d/%m/%y %H:%M\" shaded-background=true "
        "font-desc=\"Vera, 12\" valignment=2 halignment=0 ypad=50 xpad=125"
        " ! textoverlay name=textoverlay shaded-background=true font-desc=\"Vera, 12\" valignment=2 "
        "halignment=0 ypad=39 xpad=1100"
        " ! queue leaky=2 ! jpegenc quality=80 ! rtpjpegpay name=pay0 pt=26");
    // Transform and overlays each bring their own leading "!", so an empty transform still links
    // source to overlays. The parentheses make the parser build one bin.
    return QStringLiteral("( ") + source + transform + overlays + QStringLiteral(" )");
}

void ServerConfig::getLaunchString(GstRTSPMediaFactory *factory)
{
    std::printf("project t5100. jitter buffer=50ms, queue maxsztime=50ms \n");
    std::fflush(stdout);
    if (!ValdGst::glAvailable())
        qWarning("GL is not available here: the stream is served without rotation and zoom");
    gst_rtsp_media_factory_set_launch(factory, launchLine().toUtf8().constData());
}
