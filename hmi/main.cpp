#include <gst/gst.h>
#include <glib-unix.h>

#include "CmdOptions.h"
#include "DBusListenerBase.h"
#include "HMIMain.h"
#include "HmiEnvironment.h"
#include "MorvTranslator.h"
#include "ValdCore.h"
#include "VideoHandler.h"
#include "VideoItem.h"
#include "VideoSurface.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>

#include <csignal>

namespace {

gboolean quitOnSignal(gpointer)
{
    qInfo("termination requested");
    QCoreApplication::quit();
    return G_SOURCE_CONTINUE;
}

}

int main(int argc, char **argv)
{
    HMI_ENVIRONMENT::setProcessEnvironment();
    gst_init(nullptr, nullptr);
    ValdCore::setFormattedDebugOutput(QStringLiteral("Pomelux"));
    QGuiApplication app(argc, argv);

    // Qt runs on GLib's default context here, so this fires in the event loop.
    g_unix_signal_add(SIGTERM, quitOnSignal, nullptr);
    g_unix_signal_add(SIGINT, quitOnSignal, nullptr);

    VideoItem::registerType();
    CmdOptions::setCmdOptions(app);
    // The user interface cannot work without the controller's signals.
    DBusListenerBase::setRefusalFatal(true);
    QQmlApplicationEngine engine;

    // Created here, on the GUI thread: the video sink announces its frames
    // from the thread that created it.
    VideoHandler *videoHandler = VideoHandler::getInstance();
    QQmlContext *context = engine.rootContext();
    context->setContextProperty(QStringLiteral("rootItem"), MorvTranslator::getInstance());
    context->setContextProperty(QStringLiteral("videoSurface"), videoHandler->mpVideoSurface);
    context->setContextProperty(QStringLiteral("bezelOffset"), CmdOptions::bezelOffset());
    engine.load(QUrl(QStringLiteral("qrc:/qml/main.qml")));

    HMIMain *hmi = nullptr;
    if (engine.rootObjects().isEmpty()) {
        qCritical("root object is null");
    } else {
        hmi = new HMIMain(engine.rootObjects().first(), videoHandler);
        hmi->init();
    }
    const int status = app.exec();
    // Nothing may run beside the exit's destructors of statics: the live
    // picture's decoding and the shell's monitor threads end here.
    videoHandler->stop();
    delete hmi;
    return status;
}
