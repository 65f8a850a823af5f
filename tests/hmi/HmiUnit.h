#ifndef HMIUNIT_H
#define HMIUNIT_H

#include "FakeDBusService.h"
#include "HMIMain.h"
#include "TestBroker.h"
#include "HmiLinkHelpers.h"
#include "MorvPopup.h"
#include "MorvTranslator.h"
#include "TestSim.h"
#include "VideoHandler.h"
#include "VideoItem.h"
#include "VideoSurface.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

namespace HmiTest {

inline QString serviceXml(const char *name)
{
    return QStringLiteral(VALD_SOURCE_DIR "/common/dbus/") + QLatin1String(name);
}

// The card in the simulated unit: its block listed or not, and what df says.
inline void insertCard(const TestSim &sim, bool present)
{
    sim.writeFile(QStringLiteral("/proc/partitions"),
                  present ? "major minor  #blocks  name\n 179 1 62333952 mmcblk0p1\n" : "major minor  #blocks  name\n");
}

inline void setCardSpace(const TestSim &sim, qint64 totalKiB, qint64 freeKiB)
{
    const QByteArray df = "Filesystem     1K-blocks      Used Available Use% Mounted on\n/dev/mmcblk0p1 "
                          + QByteArray::number(totalKiB) + " " + QByteArray::number(totalKiB - freeKiB) + " "
                          + QByteArray::number(freeKiB) + " 50% /mnt/sdcard\n";
    sim.setStandInOutput(QStringLiteral("df"), df);
}

// pomelux's main object on the real main.qml in a real window, against a
// recording controller and locator on the test's bus, in a simulated unit.
class HmiUnit
{
public:
    HmiUnit()
        : controller(serviceXml("com.valdrix.Dravik.xml"))
        , locator(serviceXml("com.valdrix.valdSONAKcontroller.xml"))
    {
        QDir().mkpath(sim.path(QStringLiteral("/sys/class/backlight/backlight")));
        insertCard(sim, true);
        setCardSpace(sim, 62333952, 31166976);
    }

    ~HmiUnit()
    {
        delete hmi;
        MorvPopup::closePopup();
    }

    // withController false: a real controller owns the name on the bus.
    // withVideo: the live picture is drawn. The video sink keeps to the GL
    // context of the first window that draws it, so one test of a run may.
    // withInit false: the test calls hmi->init() itself.
    bool start(bool withController = true, bool withVideo = false, bool withInit = true)
    {
        if ((withController && !controller.start()) || !locator.start())
            return fail("the fake services could not take their names");
        static const bool registered = (VideoItem::registerType(), true);
        Q_UNUSED(registered)
        VideoHandler *video = VideoHandler::getInstance();
        QQmlContext *context = engine.rootContext();
        context->setContextProperty(QStringLiteral("rootItem"), MorvTranslator::getInstance());
        context->setContextProperty(QStringLiteral("videoSurface"),
                                    withVideo ? video->mpVideoSurface : static_cast<QObject *>(nullptr));
        context->setContextProperty(QStringLiteral("bezelOffset"), 5);
        engine.load(QUrl(QStringLiteral("qrc:/qml/main.qml")));
        if (engine.rootObjects().isEmpty())
            return fail("main.qml did not load");
        window = engine.rootObjects().first()->findChild<QQuickWindow *>(QStringLiteral("parentForm"));
        hmi = new HMIMain(engine.rootObjects().first(), video);
        if (withInit)
            hmi->init();
        if (!window)
            return fail("no window parentForm");
        return QTest::qWaitForWindowExposed(window, 20000) || fail("the window was not exposed");
    }

    bool fail(const char *why)
    {
        fprintf(stderr, "HmiUnit: %s\n", why);
        return false;
    }

    bool report(const QString &name, const QVariantList &args) { return controller.emitSignal(name, args); }

    // Reports travel in order: once this one is shown, those before it were handled.
    bool settle()
    {
        const int mark = ++mSentinel + 1000;
        if (!report(QStringLiteral("rotationPitch"), { mark }))
            return false;
        return QTest::qWaitFor([&] { return window->property("rotationPitch").toInt() == mark; }, 30000);
    }

    QStringList callsOf(const QString &member) const
    {
        QStringList out;
        for (const FakeDBusService::tCall &call : controller.calls()) {
            if (call.member != member)
                continue;
            QStringList args;
            for (const QVariant &arg : call.args)
                args << arg.toString();
            out << args.join(QLatin1Char(','));
        }
        return out;
    }

    // The popup types opened so far, in order, as the main object logs them.
    QVector<int> popupsOpened() const
    {
        static const QRegularExpression line(QStringLiteral("create popup in the container, type ->  (\\d+)"));
        QVector<int> types;
        for (const QString &l : log.lines()) {
            const QRegularExpressionMatch m = line.match(l);
            if (m.hasMatch())
                types << m.captured(1).toInt();
        }
        return types;
    }

    int popupType() const
    {
        return MorvPopup::pMorvPopupInstance ? MorvPopup::pMorvPopupInstance->popupType() : -1;
    }

    int logCount(const QString &text) const
    {
        int n = 0;
        for (const QString &l : log.lines())
            n += l.contains(text) ? 1 : 0;
        return n;
    }

    // Presses a button of the open popup with the X server's pointer.
    bool clickPopupButton(const char *objectName) const
    {
        if (!MorvPopup::pMorvPopupInstance)
            return false;
        auto *button = MorvPopup::pMorvPopupInstance->qmlObject()->findChild<QQuickItem *>(QLatin1String(objectName));
        if (!button || !button->isVisible())
            return false;
        return click(button);
    }

    // Presses with the X server's pointer at a point of an item (its middle
    // by default), clicks times.
    static bool click(QQuickItem *item, QPointF local = QPointF(-1, -1), int clicks = 1)
    {
        if (!item)
            return false;
        if (local.x() < 0)
            local = QPointF(item->width() / 2, item->height() / 2);
        const QPoint at = item->mapToGlobal(local).toPoint();
        return QProcess::execute(QStringLiteral("xdotool"),
                                 { QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                                   QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(clicks),
                                   QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("1") })
               == 0;
    }

    // The real controller in the unit's simulation, once it owns its name.
    bool startController(QProcess &dravik, const QString &program) const
    {
        qputenv("VALD_RECORDER_VIDEO_PORT", QByteArray::number(TestBroker::freeUdpPort()));
        qputenv("VALD_STREAM_VIDEO_PORT", QByteArray::number(TestBroker::freeUdpPort()));
        // The simulated camera connector; the camera films a picture of its own,
        // unlike the still picture shown without a camera.
        qputenv("VALD_VIDEO_DEVICE_SOURCE", "sim");
        const QString still = cameraPicture();
        qputenv("VALD_CAMERA_SOURCE",
                QStringLiteral("filesrc location=\"%1\" ! pngdec ! videoconvert ! videoscale ! "
                               "video/x-raw,format=I420,width=1280,height=720 ! imagefreeze is-live=true ! "
                               "video/x-raw,framerate=30/1 ! jpegenc")
                        .arg(still)
                        .toUtf8());
        qputenv("VALD_AUDIO_SOURCE", "audiotestsrc is-live=true");
        dravik.setProcessChannelMode(QProcess::MergedChannels);
        dravik.start(program, QStringList());
        return dravik.waitForStarted() && QTest::qWaitFor([] {
            return QDBusConnection::systemBus().interface()->isServiceRegistered(QStringLiteral("com.valdrix.Dravik"));
        }, 20000);
    }

    // What the simulated camera films: rings of a pipe on a dark ground.
    QString cameraPicture() const
    {
        const QString file = sim.path(QStringLiteral("/sim/camera.png"));
        if (QFileInfo::exists(file))
            return file;
        QImage picture(1280, 720, QImage::Format_RGB32);
        picture.fill(QColor(24, 30, 40));
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor rings[] = { QColor(150, 110, 70), QColor(90, 120, 60), QColor(200, 190, 170), QColor(20, 20, 20) };
        int radius = 340;
        for (const QColor &ring : rings) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(ring);
            painter.drawEllipse(QPoint(560, 360), radius, radius);
            radius -= 80;
        }
        painter.fillRect(QRect(1000, 80, 200, 560), QColor(210, 60, 40));
        painter.end();
        return picture.save(file) ? file : QString();
    }

    QByteArray backlight() const
    {
        return sim.readFile(QStringLiteral("/sys/class/backlight/backlight/brightness"));
    }

    LogRecorder log;
    TestSim sim;
    FakeDBusService controller;
    FakeDBusService locator;
    QQmlApplicationEngine engine;
    QQuickWindow *window = nullptr;
    HMIMain *hmi = nullptr;

private:
    int mSentinel = 0;
};

}

#endif // HMIUNIT_H
