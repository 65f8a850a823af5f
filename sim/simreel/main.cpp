// valdsimreel: the simulated cable reel (see SimReel). The broker password
// comes from VALD_REEL_MQTT_PASSWORD (default: the reel's), never from the
// command line, where other users could read it.

#include "ReelMQTTClient.h"
#include "SimReel.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <glib-unix.h>
#include <gst/gst.h>

#include <csignal>

namespace {

// GLib calls this from the event loop and not inside the signal handler, so calling into Qt is
// allowed here. Continuing keeps the source installed for a repeated signal.
gboolean quitOnSignal(gpointer)
{
    QCoreApplication::quit();
    return G_SOURCE_CONTINUE;
}

}

// The event loop must exist before the reel, whose timer and client need it. The reel is declared
// after app and is therefore destroyed first, which stops the video while the application object
// still lives.
int main(int argc, char *argv[])
{
    // Takes GStreamer's own --gst options out of argv; the parser below would end the program over
    // them as unknown.
    gst_init(&argc, &argv);
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated cable reel"));
    parser.addHelpOption();
    const QCommandLineOption host(QStringLiteral("host"), QStringLiteral("Reel broker address."), QStringLiteral("address"),
                                  QStringLiteral("127.0.0.1"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Reel broker port."), QStringLiteral("port"),
                                  QStringLiteral("1883"));
    const QCommandLineOption videoHost(QStringLiteral("video-host"), QStringLiteral("Where the video goes."),
                                       QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption videoPort(QStringLiteral("video-port"), QStringLiteral("Video port (0: none)."),
                                       QStringLiteral("port"), QStringLiteral("5600"));
    // Has no default, so without it the value is empty and no access point is published.
    const QCommandLineOption ssid(QStringLiteral("ssid"), QStringLiteral("The reel's access point, published."),
                                  QStringLiteral("ssid"));
    parser.addOptions({ host, port, videoHost, videoPort, ssid });
    parser.process(app);

    SimReel::tOptions options;
    options.brokerHost = parser.value(host);
    options.brokerPort = parser.value(port).toInt();
    options.password = ReelMQTTClient::brokerPassword();
    options.videoHost = parser.value(videoHost);
    // Text that is no number gives 0, which here means no video.
    options.videoPort = parser.value(videoPort).toInt();
    options.ssid = parser.value(ssid);
    SimReel reel(options);
    // Only a video failure ends the program; a broker that is not there yet is tried again by the
    // client.
    if (!reel.start())
        return 1;
    // Qt runs on GLib's default context, so these fire in the event loop.
    g_unix_signal_add(SIGTERM, quitOnSignal, nullptr);
    g_unix_signal_add(SIGINT, quitOnSignal, nullptr);
    return app.exec();
}
