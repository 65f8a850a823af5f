#ifndef GALLERYSHELL_H
#define GALLERYSHELL_H

#include "FakeDBusService.h"
#include "GalleryCard.h"
#include "HMIMain.h"

#include <QCoreApplication>

// The shell on the real main window over the fixture card, against a fake
// controller. The private bus must be up before start().
struct GalleryShell
{
    TestSim sim;
    FakeDBusService controller { QStringLiteral(VALD_SOURCE_DIR "/common/dbus/com.valdrix.Dravik.xml") };
    QQmlApplicationEngine engine;
    QQuickWindow *window = nullptr;
    HMIMain *main = nullptr;

    bool start()
    {
        if (!GalleryCard::install(sim) || !controller.start())
            return false;
        window = GalleryCard::loadMainWindow(engine);
        if (!window)
            return false;
        main = new HMIMain(engine.rootObjects().first(), nullptr);
        main->init();
        return true;
    }

    ~GalleryShell()
    {
        delete main;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

#endif // GALLERYSHELL_H
