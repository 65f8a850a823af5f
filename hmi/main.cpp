#include <gst/gst.h>
#include <glib-unix.h>

#include "CmdOptions.h"
#include "HMIMain.h"
#include "MorvTranslator.h"
#include "SysEnv.h"
#include "ValdCore.h"

#include <QDir>
#include <QFile>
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

void setEnvironment()
{
    qputenv("QT_IM_MODULE", "qtvirtualkeyboard");
    qputenv("QT_VIRTUALKEYBOARD_LAYOUT_PATH",
            SysEnv::path(QStringLiteral("/mnt/appdata/t5100/keyboards")).toLocal8Bit());
    // The unit draws on its panel through EGL. On a desktop (an X display, a
    // virtual one included) the caller's platform and runtime folder stay, so
    // the program also runs in a window, under Xvfb and offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "eglfs");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtimeDir = SysEnv::path(QStringLiteral("/tmp/.xdg"));
        QDir().mkpath(runtimeDir);
        QFile::setPermissions(runtimeDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtimeDir.toLocal8Bit());
    }
}

}

int main(int argc, char **argv)
{
    setEnvironment();
    gst_init(nullptr, nullptr);
    ValdCore::setFormattedDebugOutput(QStringLiteral("Pomelux"));
    QGuiApplication app(argc, argv);

    // Qt runs on GLib's default context here, so this fires in the event loop.
    g_unix_signal_add(SIGTERM, quitOnSignal, nullptr);
    g_unix_signal_add(SIGINT, quitOnSignal, nullptr);

    CmdOptions::setCmdOptions(app);
    QQmlApplicationEngine engine;

    QQmlContext *context = engine.rootContext();
    context->setContextProperty(QStringLiteral("rootItem"), MorvTranslator::getInstance());
    // The live-video receiver fills this with its surface.
    context->setContextProperty(QStringLiteral("videoSurface"), QVariant::fromValue<QObject *>(nullptr));
    context->setContextProperty(QStringLiteral("bezelOffset"), CmdOptions::bezelOffset());
    engine.load(QUrl(QStringLiteral("qrc:/qml/main.qml")));

    if (engine.rootObjects().isEmpty()) {
        qCritical("root object is null");
    } else {
        // Lives as long as the process.
        auto *hmi = new HMIMain(engine.rootObjects().first());
        hmi->init();
    }
    return app.exec();
}
