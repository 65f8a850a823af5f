#include "DocsImage.h"
#include "CmdOptions.h"
#include "CoarseTimer.h"
#include "HmiTestHelpers.h"
#include "HmiUnit.h"
#include "MediaThumbnail.h"
#include "MenuRowSetting.h"
#include "MenuScene.h"
#include "MenuSettingColumn.h"
#include "Fyldex.h"
#include "PersistenceHandler.h"
#include "PrivateXServer.h"
#include "SWUpdateWatcher.h"
#include "TestBroker.h"
#include "TestBus.h"
#include "TiedProcess.h"
#include "TransferFile.h"
#include "ValdMqttClient.h"

#include <gst/gst.h>

#include <QImage>
#include <QScopeGuard>
#include <QScreen>
#include <QtDBus>
#include <QtTest>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

using HmiTest::HmiUnit;

namespace {

struct tReport {
    QString name;
    QVariantList args;
};
using tReports = QVector<tReport>;

QVariantList appStatus(int status)
{
    return { status, QStringLiteral("1.0"), QStringLiteral("2.0") };
}

QVariantList imager(int numCam, int din9)
{
    return { 1, 1, 0, false, numCam, din9, 255, 0, 4, 1280, 720, 0 };
}

QVariantList battery(int pct)
{
    return { 3000, pct, false };
}

void setAge(const QString &file, int secondsAgo)
{
    struct timeval times[2];
    gettimeofday(&times[0], nullptr);
    times[0].tv_sec -= secondsAgo;
    times[1] = times[0];
    lutimes(QFile::encodeName(file).constData(), times);
}

// Pixels of one colour (a popup's button, a splash) in the picture.
int pixelsOf(const QImage &image, const QColor &colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += qAbs(c.red() - colour.red()) + qAbs(c.green() - colour.green()) + qAbs(c.blue() - colour.blue()) < 24;
        }
    }
    return count;
}

// Three storage reports (two df runs each) take at least three passes of the
// update watcher.
bool watcherPassed(const HmiUnit &unit)
{
    const int dfCalls = unit.sim.callsOf(QStringLiteral("df")).size();
    return QTest::qWaitFor([&] { return unit.sim.callsOf(QStringLiteral("df")).size() >= dfCalls + 6; }, 15000);
}

QString docsImage(const char *name)
{
    return TestPictures::docsImage(QLatin1String(name));
}

}

Q_DECLARE_METATYPE(tReports)

// The main object on the real main.qml in a window of the test's X display,
// fed by a recording controller on a private bus: reports in, window,
// popups, requests, backlight and outside programs out.
class TestHmiMain : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void reportSequences_data();
    void reportSequences();
    void scenesShown_data();
    void scenesShown();
    void startUpWithUnreadableSettings();
    void exposureEchoes();
    void unitsConvertTheReelLength();
    void usbSplashOutlastsTheLink();
    void storageByFreeBytes();
    void storageWaitsForTheMediaLibrary();
    void noBluetoothDeviceAtStart();
    void updateOfferedDeclinedAndAccepted();
    void updateWaitsForAKnownBattery();
    void updateOfferFollowsTheFile();
    void archiveBeingReplacedIsNotOffered();
    void lowBatteryOncePerCard();
    void linksAndSubFoldersAreNotTaken();
    void batteryCheckPausesScanning();
    void noOfferWhileAnUpdateRuns_data();
    void noOfferWhileAnUpdateRuns();
    void failureResultResumesTheWatcher();
    void cardWatchedAgainAfterAFailure_data();
    void cardWatchedAgainAfterAFailure();
    void offerWaitsForAnAnsweredPopup();
    void restartedControllerGetsTheSettings();
    void readyEndsTheRunningUpdate();
    void hostileDeviceNameRunsNothing();
    void factoryResetFromAPoolThread();
    void thumbnailsKeepTheirDestinations();
    void thumbnailReplacesOneLeftBehind();
    void shutdownSplash();
    void realControllerTakesTheCardRequest();
    void junkUpdateRequestsLeaveOnePopup();
    void realControllerKeepsTheRunningUpdateShown();
    void realControllerKeepsTheShutdownStatus();
    void slowUpdateShownFromItsStart_data();
    void slowUpdateShownFromItsStart();

private:
    TestBus mBus;
};

void TestHmiMain::initTestCase()
{
    qRegisterMetaType<tReports>();
    QVERIFY(mBus.start());
    gst_init(nullptr, nullptr);
    qputenv("VALD_UI_VIDEO_PORT", QByteArray::number(TestBroker::freeUdpPort()));
    CmdOptions::mbUseMSDC = true;
}

void TestHmiMain::cleanupTestCase()
{
}

void TestHmiMain::reportSequences_data()
{
    QTest::addColumn<tReports>("reports");
    QTest::addColumn<QVector<int>>("popups");
    QTest::addColumn<int>("openPopup");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QByteArray>("backlight");

    auto reel = [](std::initializer_list<int> levels) {
        tReports r;
        for (int level : levels)
            r.append({ "reelBattery", { level } });
        return r;
    };
    QTest::newRow("reel battery steps down") << reel({ 16, 15, 14, 10, 10, 5, 4, 3 }) << QVector<int>{ 19, 19, 19, 8 }
                                             << 8 << QString() << QVariant() << QStringList() << QByteArray("255");
    QTest::newRow("reel battery back above a step warns again")
            << reel({ 15, 16, 15 }) << QVector<int>{ 19, 19 } << 19 << QString() << QVariant() << QStringList()
            << QByteArray("255");
    QTest::newRow("locator on reel wifi, then the link drops")
            << tReports{ { "reelWifiStatus", { 2 } }, { "reelWifiStatus", { 4 } }, { "imagerStatus", imager(1, 7) },
                         { "reelWifiStatus", { 0 } } }
            << QVector<int>{ 20 } << -1 << "accessoryMode" << QVariant(2) << QStringList() << QByteArray("255");
    QTest::newRow("reel over wifi alone")
            << tReports{ { "reelWifiStatus", { 4 } } } << QVector<int>() << -1 << "accessoryMode" << QVariant(4)
            << QStringList() << QByteArray("255");
    QTest::newRow("camera module: light on, zoom scales the picture")
            << tReports{ { "imagerStatus", imager(1, 6) }, { "zoomStatus", { 2.0 } } } << QVector<int>() << -1
            << "videoScaleFactor" << QVariant(2.0) << QStringList{ "requestSetLEDIntensity:1" } << QByteArray("255");
    QTest::newRow("camera gone: light off")
            << tReports{ { "imagerStatus", imager(1, 6) }, { "imagerStatus", imager(0, -1) } } << QVector<int>() << -1
            << "accessoryMode" << QVariant(0) << QStringList{ "requestSetLEDIntensity:1", "requestSetLEDIntensity:0" }
            << QByteArray("255");
    QTest::newRow("unknown DIN9 device counts as none")
            << tReports{ { "imagerStatus", imager(1, 6) }, { "imagerStatus", imager(1, 3) } } << QVector<int>() << -1
            << "accessoryMode" << QVariant(0) << QStringList() << QByteArray("255");
    QTest::newRow("no external pack limits the brightness")
            << tReports{ { "battStatus", battery(-2) } } << QVector<int>{ 18 } << 18 << QString() << QVariant()
            << QStringList() << QByteArray("102");
    QTest::newRow("pack back restores the brightness")
            << tReports{ { "battStatus", battery(-2) }, { "battStatus", battery(80) } } << QVector<int>{ 18 } << 18
            << QString() << QVariant() << QStringList() << QByteArray("255");
    QTest::newRow("revision 1 panel, limited")
            << tReports{ { "hardwareRevision", { 1 } }, { "battStatus", battery(-2) } } << QVector<int>{ 18 } << 18
            << QString() << QVariant() << QStringList() << QByteArray("200");
    QTest::newRow("rtsp viewer limits, leaving restores")
            << tReports{ { "rtspClientStatus", { true } }, { "rtspClientStatus", { false } } } << QVector<int>() << -1
            << QString() << QVariant() << QStringList() << QByteArray("255");
    QTest::newRow("rtsp viewer connected")
            << tReports{ { "rtspClientStatus", { true } } } << QVector<int>() << -1 << QString() << QVariant()
            << QStringList() << QByteArray("102");
    QTest::newRow("empty battery asks once for the charger")
            << tReports{ { "battStatus", battery(0) }, { "battStatus", battery(40) }, { "battStatus", battery(0) } }
            << QVector<int>{ 7 } << 7 << QString() << QVariant() << QStringList() << QByteArray("255");
    QTest::newRow("shutdown status twice")
            << tReports{ { "appStatus", appStatus(13) }, { "appStatus", appStatus(13) } } << QVector<int>() << -1
            << "showShutdownSplash" << QVariant(true) << QStringList() << QByteArray("255");
    QTest::newRow("battery check 8, 9, 8")
            << tReports{ { "appStatus", appStatus(8) }, { "appStatus", appStatus(9) }, { "appStatus", appStatus(8) } }
            << QVector<int>{ 14 } << 14 << QString() << QVariant() << QStringList() << QByteArray("255");
    QTest::newRow("update runs, then fails")
            << tReports{ { "appStatus", appStatus(3) }, { "appStatus", appStatus(5) } } << QVector<int>{ 12, 13 } << 13
            << QString() << QVariant() << QStringList() << QByteArray("255");
    QTest::newRow("client's upload without an install shows nothing")
            << tReports{ { "appStatus", appStatus(7) }, { "appStatus", appStatus(9) }, { "appStatus", appStatus(10) },
                         { "appStatus", appStatus(12) }, { "appStatus", appStatus(6) } }
            << QVector<int>() << -1 << QString() << QVariant() << QStringList() << QByteArray("255");
    QTest::newRow("client's failed download shows nothing")
            << tReports{ { "appStatus", appStatus(7) }, { "appStatus", appStatus(9) }, { "appStatus", appStatus(10) },
                         { "appStatus", appStatus(11) } }
            << QVector<int>() << -1 << QString() << QVariant() << QStringList() << QByteArray("255");
    QTest::newRow("client's upload installed, then fails")
            << tReports{ { "appStatus", appStatus(10) }, { "appStatus", appStatus(12) }, { "appStatus", appStatus(3) },
                         { "appStatus", appStatus(5) } }
            << QVector<int>{ 12, 13 } << 13 << QString() << QVariant() << QStringList() << QByteArray("255");
    QTest::newRow("firmware status not ok")
            << tReports{ { "fWStatus", { false } }, { "fWStatus", { true } } } << QVector<int>{ 13 } << 13 << QString()
            << QVariant() << QStringList() << QByteArray("255");
    QTest::newRow("over temperature once until it cools")
            << tReports{ { "currentTemp", { 80, 1 } }, { "currentTemp", { 81, 1 } }, { "currentTemp", { 60, 0 } },
                         { "currentTemp", { 80, 1 } } }
            << QVector<int>{ 43, 43 } << 43 << QString() << QVariant() << QStringList() << QByteArray("255");
    tReports reelUpdate;
    for (const QPair<int, int> &step : QVector<QPair<int, int>>{ { 1, 0 }, { 3, 3 }, { 4, 0 }, { 5, 0 }, { 6, 0 },
                                                                 { 7, 0 }, { 7, 4 }, { 7, 3 }, { 2, 0 }, { 8, 0 } })
        reelUpdate.append({ "reelUpgradeStatus", { step.first, step.second } });
    QTest::newRow("reel update steps") << reelUpdate << QVector<int>{ 23, 24, 24, 25, 26, 27, 28, 30 } << 30
                                       << QString() << QVariant() << QStringList() << QByteArray("255");
    QTest::newRow("reel update failures")
            << tReports{ { "reelUpgradeStatus", { 3, 5 } }, { "reelUpgradeStatus", { 6, 5 } },
                         { "reelUpgradeStatus", { 4, 5 } } }
            << QVector<int>{ 15, 29, 16 } << 16 << QString() << QVariant() << QStringList() << QByteArray("255");
    // Only the connecting popup goes with the reel; the prompt waits for its
    // answer, and a confirmation without firmware ends in the failure popup.
    QTest::newRow("reel update prompt stays when the reel goes")
            << tReports{ { "reelWifiStatus", { 4 } }, { "reelUpgradeStatus", { 5, 0 } }, { "reelWifiStatus", { 0 } } }
            << QVector<int>{ 25 } << 25 << "accessoryMode" << QVariant(0) << QStringList() << QByteArray("255");
    QTest::newRow("reel update confirmed without firmware")
            << tReports{ { "reelUpgradeStatus", { 5, 0 } }, { "reelUpgradeStatus", { 5, 4 } },
                         { "reelUpgradeStatus", { 6, 0 } }, { "reelUpgradeStatus", { 6, 5 } },
                         { "reelUpgradeStatus", { 0, 0 } } }
            << QVector<int>{ 25, 26, 29 } << 29 << QString() << QVariant() << QStringList() << QByteArray("255");
    QTest::newRow("reel battery quiet behind the reel update's battery popup")
            << tReports{ { "reelUpgradeStatus", { 4, 5 } }, { "reelBattery", { 15 } }, { "reelBattery", { 5 } } }
            << QVector<int>{ 16 } << 16 << QString() << QVariant() << QStringList() << QByteArray("255");
    QTest::newRow("rotation") << tReports{ { "UIUStatus", { true } }, { "rotationRoll", { 30 } } } << QVector<int>()
                              << -1 << "rotationRoll" << QVariant(30.0) << QStringList() << QByteArray("255");
    QTest::newRow("self-levelling off turns the picture back")
            << tReports{ { "rotationRoll", { 30 } }, { "UIUStatus", { false } } } << QVector<int>() << -1
            << "rotationRoll" << QVariant(0.0) << QStringList() << QByteArray("255");
}

void TestHmiMain::reportSequences()
{
    QFETCH(tReports, reports);
    QFETCH(QVector<int>, popups);
    QFETCH(int, openPopup);
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QFETCH(QStringList, requests);
    QFETCH(QByteArray, backlight);

    HmiUnit unit;
    QVERIFY(unit.start());
    QVERIFY(unit.settle());
    unit.log.clear();
    for (const tReport &r : reports)
        QVERIFY(unit.report(r.name, r.args));
    QVERIFY(unit.settle());

    QCOMPARE(unit.popupsOpened(), popups);
    QCOMPARE(unit.popupType(), openPopup);
    if (!property.isEmpty())
        QCOMPARE(unit.window->property(property.toLatin1().constData()), value);
    for (const QString &request : requests) {
        const QString member = request.section(QLatin1Char(':'), 0, 0);
        QTRY_VERIFY2_WITH_TIMEOUT(unit.callsOf(member).contains(request.section(QLatin1Char(':'), 1)),
                                  qPrintable(member + ": " + unit.callsOf(member).join(QLatin1Char(' '))), 10000);
    }
    QCOMPARE(unit.backlight(), backlight);
    if (QTest::currentDataTag() == QLatin1String("shutdown status twice"))
        QCOMPARE(unit.logCount(QStringLiteral("shutdown tasks")), 1);
}

void TestHmiMain::scenesShown_data()
{
    QTest::addColumn<int>("scene");
    QTest::addColumn<QStringList>("visible");
    QTest::newRow("none") << 0 << QStringList();
    QTest::newRow("home") << 1 << QStringList{ "homeScene" };
    QTest::newRow("menu over the live view") << 2 << QStringList{ "homeScene", "menuScene" };
    QTest::newRow("device panel over the live view") << 3 << QStringList{ "homeScene", "deviceScene" };
    QTest::newRow("gallery") << 4 << QStringList{ "galleryScene" };
    QTest::newRow("media viewer") << 5 << QStringList{ "mediaViewerScene" };
    QTest::newRow("engineering") << 6 << QStringList{ "engMenuScene" };
    QTest::newRow("licences") << 7 << QStringList{ "licensesScene" };
    QTest::newRow("out of range changes nothing") << 9 << QStringList{ "homeScene", "menuScene" };
}

void TestHmiMain::scenesShown()
{
    QFETCH(int, scene);
    QFETCH(QStringList, visible);
    HmiUnit unit;
    QVERIFY(unit.start());
    unit.hmi->showScene(MORV_TYPES::eSCENE_MENU);
    // The viewer is shown with the gallery's tile of the medium, never without one.
    QScopedPointer<MediaThumbnail> tile;
    if (scene == MORV_TYPES::eSCENE_MEDIA_VIEWER) {
        const QString photo = unit.sim.path(QStringLiteral("/mnt/sdcard/DCIM/100MORV/DCF_0001.jpg"));
        QVERIFY(QDir().mkpath(QFileInfo(photo).path()));
        QImage picture(64, 36, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(photo, "JPEG"));
        tile.reset(new MediaThumbnail(unit.window->findChild<QQuickItem *>(QStringLiteral("galleryScene"))));
        tile->setData(0, MEDIA_THUMB::IMAGE, photo, QString());
    }
    unit.hmi->showScene(static_cast<MORV_TYPES::eSCENES>(scene), tile.data());
    const QStringList names{ "homeScene", "menuScene", "deviceScene", "galleryScene", "mediaViewerScene",
                             "engMenuScene", "licensesScene" };
    for (const QString &name : names) {
        auto *item = unit.window->findChild<QQuickItem *>(name);
        QVERIFY(item);
        // The settings menu slides in and out: it stays visible, "enableMenu" moves it.
        if (name == QLatin1String("menuScene"))
            QCOMPARE(item->property("enableMenu").toBool(), visible.contains(name));
        else
            QCOMPARE(item->isVisible(), visible.contains(name));
    }
}

// A store without rows answers -1: every setting then takes its factory value.
void TestHmiMain::startUpWithUnreadableSettings()
{
    HmiUnit unit;
    {
        PersistenceHandler store(unit.sim.path(QStringLiteral("/mnt/appdata/")));
        store.updateSetting(PERSISTENCE::eSETTING_UNITS, 1);
    }
    QVERIFY(HmiTest::runSql(unit.sim.path(QStringLiteral("/mnt/appdata/Morvt5100.db")),
                            { QStringLiteral("DELETE FROM SETTINGS") }));
    QVERIFY(unit.start());
    QVERIFY(unit.settle());
    QTRY_COMPARE_WITH_TIMEOUT(unit.callsOf("requestSetManualExposureStatus"), QStringList{ "false" }, 10000);
    QCOMPARE(unit.callsOf("requestSetUnits"), QStringList{ "0" });
    QCOMPARE(unit.callsOf("requestEnableUIU"), QStringList{ "false" });
    QCOMPARE(unit.callsOf("requestSetUIUClampStatus"), QStringList{ "false" });
    QCOMPARE(unit.callsOf("gstRequest"), QStringList{ "10," });
    QCOMPARE(unit.window->property("hasTimeStamp").toBool(), false);
    QCOMPARE(unit.backlight(), QByteArray("255"));
    // The compositor is stopped once the main object draws.
    QTRY_VERIFY_WITH_TIMEOUT(unit.sim.callsOf(QStringLiteral("killall")).contains(QStringList{ "killall", "weston" }),
                             10000);
}

void TestHmiMain::exposureEchoes()
{
    HmiUnit unit;
    QVERIFY(unit.start());
    QVERIFY(unit.settle());
    unit.hmi->handleSetExposureValue(40);
    unit.hmi->handleSetExposureValue(45);
    QTRY_COMPARE_WITH_TIMEOUT(unit.callsOf("requestSetExposureValue"), (QStringList{ "40", "45" }), 10000);
    for (int echo : { 40, 45, 12 })
        QVERIFY(unit.report("manualExposureValue", { echo }));
    QVERIFY(unit.settle());
    QCOMPARE(unit.logCount("refusing exposure slider adjustment callback, previous values are still in queue"), 2);
}

// The reel's length follows a change between metres and feet; the label is
// "ft" for feet only.
void TestHmiMain::unitsConvertTheReelLength()
{
    HmiUnit unit;
    QVERIFY(unit.start());
    QVERIFY(unit.report("unitsStatus", { 0 }));
    QVERIFY(unit.report("reelDisplacement", { 10.0 }));
    QVERIFY(unit.settle());
    QCOMPARE(unit.hmi->getCurrentDisplacementString(), QStringLiteral("10.00m"));
    QVERIFY(unit.report("unitsStatus", { 1 }));
    QVERIFY(unit.settle());
    QCOMPARE(unit.hmi->getCurrentDisplacementString(), QStringLiteral("32.81ft"));
    QVERIFY(unit.report("reelDisplacement", { 33.0 }));
    QVERIFY(unit.report("unitsStatus", { 0 }));
    QVERIFY(unit.settle());
    QCOMPARE(unit.hmi->getCurrentDisplacementString(), QStringLiteral("10.06m"));
    QVERIFY(unit.report("unitsStatus", { 2 }));
    QVERIFY(unit.settle());
    QCOMPARE(unit.hmi->getCurrentDisplacementString(), QStringLiteral("10.06m"));
}

void TestHmiMain::usbSplashOutlastsTheLink()
{
    HmiUnit unit;
    QVERIFY(unit.start());
    QVERIFY(unit.report("msdcStatus", { true }));
    QVERIFY(unit.settle());
    QCOMPARE(unit.window->property("isUSBConnected").toBool(), true);
    // Timed from before the link drops: the splash's 3 s start only once the
    // report arrives.
    QElapsedTimer shown;
    shown.start();
    QVERIFY(unit.report("msdcStatus", { false }));
    QTRY_COMPARE_WITH_TIMEOUT(unit.window->property("isUSBConnected").toBool(), false, 15000);
    QVERIFY2(shown.elapsed() >= coarseEarliestMs(3000), qPrintable(QString::number(shown.elapsed())));
}

// A big card with hundreds of MB free reads 0 %: it is present and ok. Below
// 30 MiB the full-card popup shows once; removing the card resets the state.
void TestHmiMain::storageByFreeBytes()
{
    HmiUnit unit;
    HmiTest::setCardSpace(unit.sim, 1000000000, 500000);
    QVERIFY(unit.start());
    QVERIFY2(Fyldex::isMounted(VALD_FILE_HANDLER::SD_CARD), qPrintable(Fyldex::typeToMmcBlk(VALD_FILE_HANDLER::SD_CARD)));
    QTRY_COMPARE_WITH_TIMEOUT(unit.hmi->mMemoryState.load(), 2, 15000);
    QVERIFY(!unit.popupsOpened().contains(44));
    // A report measured while the card was out, handled once it is back in.
    unit.hmi->updateMemoryLevel(0, -1);
    QCOMPARE(unit.hmi->mMemoryState.load(), 0);
    QVERIFY(!unit.popupsOpened().contains(44));

    HmiTest::setCardSpace(unit.sim, 1000000000, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(unit.hmi->mMemoryState.load(), 1, 15000);
    const int dfCalls = unit.sim.callsOf(QStringLiteral("df")).size();
    QTRY_VERIFY_WITH_TIMEOUT(unit.sim.callsOf(QStringLiteral("df")).size() >= dfCalls + 6, 15000);
    QCOMPARE(unit.popupsOpened().count(44), 1);

    HmiTest::insertCard(unit.sim, false);
    QTRY_COMPARE_WITH_TIMEOUT(unit.hmi->mMemoryState.load(), 0, 15000);
    HmiTest::insertCard(unit.sim, true);
    QTRY_COMPARE_WITH_TIMEOUT(unit.hmi->mMemoryState.load(), 1, 15000);
    QTRY_COMPARE_WITH_TIMEOUT(unit.popupsOpened().count(44), 2, 15000);
}

// The storage thread runs from the binding on, but measures nothing before
// init() has told the media library where the card is.
void TestHmiMain::storageWaitsForTheMediaLibrary()
{
    HmiUnit unit;
    HmiTest::setCardSpace(unit.sim, 1000000000, 500000000);
    // As in a process that has just begun: the library knows no card.
    Fyldex::init(QString(), QString(), QString(), QString(), QString(), QString(), QString());
    QVERIFY(unit.start(true, false, false));
    QObject *statusBar = unit.window->findChild<QObject *>(QStringLiteral("topStatusbar"));
    QVERIFY(statusBar);
    // Two of the monitor's seconds pass before init() runs.
    QTest::qWait(2500);
    QCOMPARE(statusBar->property("sdReported").toBool(), false);
    QVERIFY(unit.sim.callsOf(QStringLiteral("df")).isEmpty());
    unit.hmi->init();
    QTRY_COMPARE_WITH_TIMEOUT(statusBar->property("iconSDLevel").toInt(), 50, 15000);
    QTRY_COMPARE_WITH_TIMEOUT(unit.hmi->mMemoryState.load(), 2, 15000);
}

// Whatever the screens showed before, no Bluetooth device counts as
// connected once init() has run: the status bar's icon is off and the
// settings menu names no headset.
void TestHmiMain::noBluetoothDeviceAtStart()
{
    HmiUnit unit;
    QVERIFY(unit.start(true, false, false));
    QObject *statusBar = unit.window->findChild<QObject *>(QStringLiteral("topStatusbar"));
    QVERIFY(statusBar);
    MenuScene *menu = unit.hmi->mpMenuScene;
    QVERIFY(menu);
    statusBar->setProperty("iconBtOn", true);
    menu->updateConnectedBluetoothDeviceName(QStringLiteral("Field Headset"));
    unit.hmi->init();
    QCOMPARE(statusBar->property("iconBtOn").toBool(), false);
    unit.hmi->showScene(MORV_TYPES::eSCENE_MENU);
    QCOMPARE(menu->state(), MENU::eSTATE_MAIN);
    QCOMPARE(menu->column()->getRow(3)->value(), MenuSettingColumn::getTranslatedBluetoothName(QString()));
}

// The card's archive is offered; declining puts it on the ignore list, a
// newer one waits behind it; accepting hands the controller the unit path.
void TestHmiMain::updateOfferedDeclinedAndAccepted()
{
    HmiUnit unit;
    QVERIFY(unit.start());
    QVERIFY(unit.report("battStatus", battery(80)));
    QVERIFY(unit.settle());
    QVERIFY(unit.sim.writeFile(QStringLiteral("/mnt/sdcard/update.tar"), "archive"));
    setAge(unit.sim.path(QStringLiteral("/mnt/sdcard/update.tar")), 60);
    QTRY_COMPARE_WITH_TIMEOUT(unit.popupType(), int(POPUP::UPDATE_SW), 15000);
    QVERIFY(unit.logCount(QStringLiteral("update file should be /mnt/sdcard/update.tar")) >= 1);
    // Let the live picture and the popup reach the screen.
    QImage shot;
    QTRY_VERIFY_WITH_TIMEOUT((shot = unit.window->grabWindow(), pixelsOf(shot, QColor("#0097ff")) > 500), 15000);
    QVERIFY(shot.save(docsImage("update-offer.png")));

    QVERIFY(unit.clickPopupButton("btnLeft"));
    QTRY_COMPARE_WITH_TIMEOUT(unit.popupType(), -1, 10000);
    QCOMPARE(unit.hmi->mpSWUpdateWatcher->ignoreList(), QStringList{ "/mnt/sdcard/update.tar" });

    // A newer archive is not offered while the declined one lies there, not
    // even after the card came back.
    QVERIFY(unit.sim.writeFile(QStringLiteral("/mnt/sdcard/newer.tar"), "archive 2"));
    HmiTest::insertCard(unit.sim, false);
    QTRY_COMPARE_WITH_TIMEOUT(unit.hmi->mpSWUpdateWatcher->state(), int(UPDATE_WATCHER::eSTATE_CHECK_FILE), 15000);
    HmiTest::insertCard(unit.sim, true);
    QTRY_VERIFY_WITH_TIMEOUT(unit.logCount(QStringLiteral("this file is in the ignorelist")) >= 2, 15000);
    QCOMPARE(unit.popupType(), -1);

    QVERIFY(QFile::remove(unit.sim.path(QStringLiteral("/mnt/sdcard/update.tar"))));
    QTRY_COMPARE_WITH_TIMEOUT(unit.popupType(), int(POPUP::UPDATE_SW), 15000);
    QVERIFY(unit.clickPopupButton("btnRight"));
    QTRY_COMPARE_WITH_TIMEOUT(unit.callsOf("requestUpdateFW"), QStringList{ "/mnt/sdcard/newer.tar" }, 10000);
    QCOMPARE(unit.popupType(), int(POPUP::UPDATE_FW_INFO));
    QCOMPARE(unit.hmi->mpSWUpdateWatcher->state(), int(UPDATE_WATCHER::eSTATE_UPDATE_IN_PROG));

    // The controller refuses or fails: the failure replaces the buttonless popup.
    QVERIFY(unit.report("appStatus", appStatus(5)));
    QTRY_COMPARE_WITH_TIMEOUT(unit.popupType(), int(POPUP::UPDATE_FW_FAIL), 10000);
}

void TestHmiMain::updateWaitsForAKnownBattery()
{
    HmiUnit unit;
    QVERIFY(unit.start());
    QVERIFY(unit.sim.writeFile(QStringLiteral("/mnt/sdcard/update.tar"), "archive"));
    QTRY_VERIFY_WITH_TIMEOUT(unit.logCount(QStringLiteral("got event BATT INVALID")) >= 3, 20000);
    QCOMPARE(unit.popupType(), -1);
    QVERIFY(unit.report("battStatus", battery(75)));
    QTRY_COMPARE_WITH_TIMEOUT(unit.popupType(), int(POPUP::UPDATE_SW), 15000);
}

// Its archive gone from a card still in
// (installed by another road, deleted), the offer stays, and "Update" asks
// the controller, whose failure reaches the screen. The card taken out with
// an offer open closes it and the search starts again.
void TestHmiMain::updateOfferFollowsTheFile()
{
    HmiUnit unit;
    QVERIFY(unit.start());
    QVERIFY(unit.report("battStatus", battery(80)));
    QVERIFY(unit.settle());
    const QString archive = QStringLiteral("/mnt/sdcard/update.tar");
    QVERIFY(unit.sim.writeFile(archive, "archive"));
    QTRY_COMPARE_WITH_TIMEOUT(unit.popupType(), int(POPUP::UPDATE_SW), 15000);
    QVERIFY(QFile::remove(unit.sim.path(archive)));
    // Three storage reports (two df runs each) take at least three watcher passes.
    const int dfCalls = unit.sim.callsOf(QStringLiteral("df")).size();
    QTRY_VERIFY_WITH_TIMEOUT(unit.sim.callsOf(QStringLiteral("df")).size() >= dfCalls + 6, 15000);
    QCOMPARE(unit.popupType(), int(POPUP::UPDATE_SW));
    QCOMPARE(unit.hmi->mpSWUpdateWatcher->state(), int(UPDATE_WATCHER::eSTATE_ASK_UPDATE));

    QVERIFY(unit.clickPopupButton("btnRight"));
    QTRY_COMPARE_WITH_TIMEOUT(unit.callsOf("requestUpdateFW"), QStringList{ archive }, 10000);
    QCOMPARE(unit.popupType(), int(POPUP::UPDATE_FW_INFO));
    QCOMPARE(unit.hmi->mpSWUpdateWatcher->state(), int(UPDATE_WATCHER::eSTATE_UPDATE_IN_PROG));
    QVERIFY(unit.report("appStatus", appStatus(5)));
    QTRY_COMPARE_WITH_TIMEOUT(unit.popupType(), int(POPUP::UPDATE_FW_FAIL), 10000);
    QCOMPARE(unit.popupsOpened().mid(0, 2), (QVector<int>{ 11, 12 }));
    QVERIFY(unit.clickPopupButton("btnRight"));
    QTRY_COMPARE_WITH_TIMEOUT(unit.popupType(), -1, 10000);

    HmiTest::insertCard(unit.sim, false);
    QTRY_COMPARE_WITH_TIMEOUT(unit.hmi->mpSWUpdateWatcher->state(), int(UPDATE_WATCHER::eSTATE_CHECK_FILE), 15000);
    QVERIFY(unit.sim.writeFile(archive, "archive"));
    HmiTest::insertCard(unit.sim, true);
    QTRY_COMPARE_WITH_TIMEOUT(unit.popupType(), int(POPUP::UPDATE_SW), 15000);
    HmiTest::insertCard(unit.sim, false);
    QTRY_COMPARE_WITH_TIMEOUT(unit.popupType(), -1, 15000);
    QCOMPARE(unit.hmi->mpSWUpdateWatcher->state(), int(UPDATE_WATCHER::eSTATE_CHECK_FILE));
    QCOMPARE(unit.callsOf("requestUpdateFW"), QStringList{ archive });
}

// An upload to an archive's name is written beside it and renamed over it
// when whole. While its writer holds it, the archive is not offered and
// "Update" on an offer of it asks for nothing; what an upload cut short left
// (held by nobody) keeps nothing away.
void TestHmiMain::archiveBeingReplacedIsNotOffered()
{
    HmiUnit unit;
    QVERIFY(unit.start());
    QVERIFY(unit.report("battStatus", battery(80)));
    QVERIFY(unit.settle());
    const QString archive = unit.sim.path(QStringLiteral("/mnt/sdcard/update.tar"));
    const QString upload = TransferFile::tempPath(unit.sim.path(QStringLiteral("/mnt/sdcard/update.tar")));
    // A writer as the controller's: the hidden file held while it is written.
    const auto startWriting = [&] {
        const int fd = ::open(QFile::encodeName(upload).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        return fd >= 0 && TransferFile::markWriting(fd) ? fd : -1;
    };
    const auto watcherPasses = [&] {
        // Three storage reports (two df runs each) take at least three watcher passes.
        const int dfCalls = unit.sim.callsOf(QStringLiteral("df")).size();
        return QTest::qWaitFor([&] { return unit.sim.callsOf(QStringLiteral("df")).size() >= dfCalls + 6; }, 15000);
    };
    QVERIFY(unit.sim.writeFile(QStringLiteral("/mnt/sdcard/update.tar"), "the old archive"));
    int writer = startWriting();
    QVERIFY(writer >= 0);
    auto closeWriter = qScopeGuard([&] { ::close(writer); });
    QVERIFY(watcherPasses());
    QCOMPARE(unit.logCount(QStringLiteral("update file should be")), 0);
    QCOMPARE(unit.popupType(), -1);

    // The writer cut short: its file stays behind, held by nobody.
    ::close(writer);
    writer = -1;
    QVERIFY(QFile::exists(upload));
    QTRY_COMPARE_WITH_TIMEOUT(unit.popupType(), int(POPUP::UPDATE_SW), 15000);

    // An upload starts while the offer is open: the offer stays, and
    // "Update" asks for nothing until the new archive is in place.
    writer = startWriting();
    QVERIFY(writer >= 0);
    QVERIFY(watcherPasses());
    QCOMPARE(unit.popupType(), int(POPUP::UPDATE_SW));
    QVERIFY(unit.clickPopupButton("btnRight"));
    QTRY_COMPARE_WITH_TIMEOUT(unit.hmi->mpSWUpdateWatcher->state(), int(UPDATE_WATCHER::eSTATE_CHECK_FILE), 15000);
    QVERIFY(watcherPasses());
    QCOMPARE(unit.popupType(), -1);
    QCOMPARE(unit.callsOf("requestUpdateFW"), QStringList());

    QCOMPARE(::rename(QFile::encodeName(upload).constData(), QFile::encodeName(archive).constData()), 0);
    ::close(writer);
    writer = -1;
    QTRY_COMPARE_WITH_TIMEOUT(unit.popupType(), int(POPUP::UPDATE_SW), 15000);
}

// Too little battery: the popup once for this card, again after the card
// was taken out and put back.
void TestHmiMain::lowBatteryOncePerCard()
{
    HmiUnit unit;
    QVERIFY(unit.start());
    QVERIFY(unit.report("battStatus", battery(30)));
    QVERIFY(unit.settle());
    QVERIFY(unit.sim.writeFile(QStringLiteral("/mnt/sdcard/update.tar"), "archive"));
    QTRY_COMPARE_WITH_TIMEOUT(unit.popupType(), int(POPUP::MORV_FWBATT_CHECK_FAIL), 15000);
    QVERIFY(unit.clickPopupButton("btnRight"));
    QTRY_COMPARE_WITH_TIMEOUT(unit.popupType(), -1, 10000);
    QVERIFY(unit.report("appStatus", appStatus(8)));
    QVERIFY(unit.settle());
    QCOMPARE(unit.popupsOpened().count(14), 1);

    HmiTest::insertCard(unit.sim, false);
    QTRY_COMPARE_WITH_TIMEOUT(unit.hmi->mpSWUpdateWatcher->state(), int(UPDATE_WATCHER::eSTATE_CHECK_FILE), 15000);
    HmiTest::insertCard(unit.sim, true);
    QTRY_COMPARE_WITH_TIMEOUT(unit.popupsOpened().count(14), 2, 15000);
}

void TestHmiMain::linksAndSubFoldersAreNotTaken()
{
    HmiUnit unit;
    QVERIFY(unit.start());
    QVERIFY(unit.report("battStatus", battery(90)));
    QVERIFY(unit.settle());
    const QString card = unit.sim.path(QStringLiteral("/mnt/sdcard"));
    QVERIFY(unit.sim.writeFile(QStringLiteral("/mnt/elsewhere.tar"), "outside"));
    QVERIFY(QFile::link(unit.sim.path(QStringLiteral("/mnt/elsewhere.tar")), card + "/link.tar"));
    QVERIFY(unit.sim.writeFile(QStringLiteral("/mnt/sdcard/sub/inner.tar"), "inner"));
    QVERIFY(QDir().mkpath(card + "/folder.tar"));
    QVERIFY(unit.sim.writeFile(QStringLiteral("/mnt/sdcard/notes.txt"), "text"));
    for (const char *older : { "/link.tar", "/sub/inner.tar", "/folder.tar", "/notes.txt" })
        setAge(card + older, 3600);
    QVERIFY(unit.sim.writeFile(QStringLiteral("/mnt/sdcard/real.tar"), "archive"));
    QTRY_COMPARE_WITH_TIMEOUT(unit.popupType(), int(POPUP::UPDATE_SW), 15000);
    QCOMPARE(unit.logCount(QStringLiteral("update file should be")),
             unit.logCount(QStringLiteral("update file should be /mnt/sdcard/real.tar")));
}

// The controller's failure status lasts 200 ms and may fall between two of
// its reports; the failed result then resumes the card's watcher, once the
// user has answered its notice.
void TestHmiMain::failureResultResumesTheWatcher()
{
    HmiUnit unit;
    QVERIFY(unit.start());
    QVERIFY(unit.report("battStatus", battery(80)));
    QVERIFY(unit.report("appStatus", appStatus(3)));
    QVERIFY(unit.settle());
    QVERIFY(unit.sim.writeFile(QStringLiteral("/mnt/sdcard/update.tar"), "archive"));
    QVERIFY(watcherPassed(unit));
    QCOMPARE(unit.logCount(QStringLiteral("update file should be")), 0);

    QVERIFY(unit.report("fWStatus", { false }));
    QVERIFY(unit.report("appStatus", appStatus(0)));
    QTRY_COMPARE_WITH_TIMEOUT(unit.popupType(), int(POPUP::UPDATE_FW_FAIL), 10000);
    QVERIFY(watcherPassed(unit));
    QCOMPARE(unit.popupType(), int(POPUP::UPDATE_FW_FAIL));
    QVERIFY(unit.clickPopupButton("btnRight"));
    QTRY_COMPARE_WITH_TIMEOUT(unit.popupsOpened().count(int(POPUP::UPDATE_SW)), 1, 15000);
}

void TestHmiMain::cardWatchedAgainAfterAFailure_data()
{
    QTest::addColumn<bool>("accepted"); // "Update" pressed on the offer first
    QTest::addColumn<tReports>("reports");
    const tReport running { QStringLiteral("appStatus"), appStatus(3) };
    const tReport failed { QStringLiteral("appStatus"), appStatus(5) };
    const tReport result { QStringLiteral("fWStatus"), { false } };
    const tReport ready { QStringLiteral("appStatus"), appStatus(0) };
    QTest::newRow("offer open: failure status") << false << tReports { failed };
    QTest::newRow("offer open: failed result") << false << tReports { result };
    QTest::newRow("accepted: failure status and result") << true << tReports { running, failed, result, ready };
    QTest::newRow("accepted: failed result") << true << tReports { running, result };
    // Another road's update fails with the card's package on the card.
    QTest::newRow("another road") << false << tReports { running, failed, result, ready };
}

// The failure notice takes the place of whatever was open, the card's offer
// too, and stays until the user presses OK: the card is not offered in its
// place however long it waits, a double tap where OK is starts nothing, and
// the card's package is offered again once the notice is answered.
void TestHmiMain::cardWatchedAgainAfterAFailure()
{
    QFETCH(bool, accepted);
    QFETCH(tReports, reports);
    HmiUnit unit;
    QVERIFY(unit.start());
    QVERIFY(unit.report("battStatus", battery(80)));
    QVERIFY(unit.settle());
    QVERIFY(unit.sim.writeFile(QStringLiteral("/mnt/sdcard/update.tar"), "archive"));
    QTRY_COMPARE_WITH_TIMEOUT(unit.popupType(), int(POPUP::UPDATE_SW), 15000);
    if (accepted) {
        QVERIFY(unit.clickPopupButton("btnRight"));
        QTRY_COMPARE_WITH_TIMEOUT(unit.callsOf("requestUpdateFW"), QStringList{ "/mnt/sdcard/update.tar" }, 10000);
    }
    const int requested = unit.callsOf("requestUpdateFW").size();
    for (const tReport &r : qAsConst(reports))
        QVERIFY(unit.report(r.name, r.args));
    QVERIFY(unit.settle());
    QCOMPARE(unit.popupType(), int(POPUP::UPDATE_FW_FAIL));
    QCOMPARE(unit.popupsOpened().count(int(POPUP::UPDATE_FW_FAIL)), 1);
    for (int pass = 0; pass < 3; ++pass)
        QVERIFY(watcherPassed(unit));
    QCOMPARE(unit.popupType(), int(POPUP::UPDATE_FW_FAIL));
    QCOMPARE(unit.popupsOpened().count(int(POPUP::UPDATE_SW)), 1);

    // The notice is hidden in the very call that closes it: the answer's time.
    auto *notice = qobject_cast<QQuickItem *>(MorvPopup::pMorvPopupInstance->qmlObject());
    QElapsedTimer clock;
    clock.start();
    qint64 answeredAt = -1;
    connect(notice, &QQuickItem::visibleChanged, this, [&] {
        if (answeredAt < 0)
            answeredAt = clock.elapsed();
    });
    auto *ok = notice->findChild<QQuickItem *>(QStringLiteral("btnRight"));
    QVERIFY(HmiUnit::click(ok, QPointF(-1, -1), 2));
    QTRY_COMPARE_WITH_TIMEOUT(unit.popupsOpened().count(int(POPUP::UPDATE_SW)), 2, 15000);
    // Not under the finger that answered: a whole pass of the search first.
    QVERIFY(answeredAt >= 0);
    QVERIFY2(clock.elapsed() - answeredAt >= 950, qPrintable(QString::number(clock.elapsed() - answeredAt)));
    QCOMPARE(unit.popupType(), int(POPUP::UPDATE_SW));
    QCOMPARE(unit.callsOf("requestUpdateFW").size(), requested);
    QVERIFY(unit.logCount(QStringLiteral("update file should be /mnt/sdcard/update.tar")) >= 2);
}

// An offer never takes the place of a popup that waits for the user's
// answer: the card's package is offered once that popup is answered.
void TestHmiMain::offerWaitsForAnAnsweredPopup()
{
    HmiUnit unit;
    QVERIFY(unit.start());
    QVERIFY(unit.report("battStatus", battery(0)));
    QTRY_COMPARE_WITH_TIMEOUT(unit.popupType(), int(POPUP::PLUGIN_BATTERY), 10000);
    QVERIFY(unit.report("battStatus", battery(80)));
    QVERIFY(unit.settle());
    QVERIFY(unit.sim.writeFile(QStringLiteral("/mnt/sdcard/update.tar"), "archive"));
    for (int pass = 0; pass < 2; ++pass)
        QVERIFY(watcherPassed(unit));
    QCOMPARE(unit.popupType(), int(POPUP::PLUGIN_BATTERY));
    QCOMPARE(unit.popupsOpened().count(int(POPUP::UPDATE_SW)), 0);

    QVERIFY(unit.clickPopupButton("btnRight"));
    QTRY_COMPARE_WITH_TIMEOUT(unit.popupType(), int(POPUP::UPDATE_SW), 15000);
}

// The controller holds the clock overlay, self-levelling, its clamp and the
// units only in memory: one that comes back on the bus gets them again.
void TestHmiMain::restartedControllerGetsTheSettings()
{
    HmiUnit unit;
    {
        PersistenceHandler store(unit.sim.path(QStringLiteral("/mnt/appdata/")));
        store.updateSetting(PERSISTENCE::eSETTING_TIMESTAMP, 1);
        store.updateSetting(PERSISTENCE::eSETTING_UNITS, 1);
        store.updateSetting(PERSISTENCE::eSETTING_SELF_LEVELING, 1);
        store.updateSetting(PERSISTENCE::eSETTING_CLAMP_SELF_LEVELING, 1);
    }
    QVERIFY(unit.start());
    QVERIFY(unit.settle());
    QCOMPARE(unit.callsOf("gstRequest"), QStringList{ "9," });
    // A setting changed meanwhile goes as it stands now.
    unit.hmi->mPersistenceHandler->updateSetting(PERSISTENCE::eSETTING_UNITS, 0);

    QDBusConnection owner = QDBusConnection::connectToBus(QDBusConnection::SystemBus,
                                                          QStringLiteral("fake-com.valdrix.Dravik"));
    QVERIFY(owner.unregisterService(QStringLiteral("com.valdrix.Dravik")));
    QVERIFY(owner.registerService(QStringLiteral("com.valdrix.Dravik")));
    QTRY_COMPARE_WITH_TIMEOUT(unit.callsOf("gstRequest"), (QStringList{ "9,", "9," }), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(unit.callsOf("requestSetUnits"), (QStringList{ "1", "0" }), 10000);
    QCOMPARE(unit.callsOf("requestEnableUIU"), (QStringList{ "true", "true" }));
    QCOMPARE(unit.callsOf("requestSetUIUClampStatus"), (QStringList{ "true", "true" }));
    // Zoom and light are reported only on a change: asked for, so that the
    // screen shows the levels of the controller that came back.
    for (const QString prop : { "hardwareRevision", "zoomStatus", "ledStatus" })
        QTRY_VERIFY2_WITH_TIMEOUT(unit.callsOf("requestProp").count(prop) >= 2, qPrintable(prop), 10000);
    QCOMPARE(unit.window->property("hasTimeStamp").toBool(), true);
}

// The microcontroller's update shows as running and returns to ready without
// a result: the running popup goes, and the card is watched again.
void TestHmiMain::readyEndsTheRunningUpdate()
{
    HmiUnit unit;
    QVERIFY(unit.start());
    QVERIFY(unit.report("battStatus", battery(80)));
    QVERIFY(unit.settle());
    const QString archive = QStringLiteral("/mnt/sdcard/update.tar");
    QVERIFY(unit.sim.writeFile(archive, "archive"));
    QTRY_COMPARE_WITH_TIMEOUT(unit.popupType(), int(POPUP::UPDATE_SW), 15000);
    QVERIFY(unit.report("appStatus", appStatus(3)));
    QTRY_COMPARE_WITH_TIMEOUT(unit.popupType(), int(POPUP::UPDATE_FW_INFO), 10000);
    QCOMPARE(unit.hmi->mpSWUpdateWatcher->state(), int(UPDATE_WATCHER::eSTATE_CHECK_FILE));

    // Nothing on the card to offer: the ready unit shows no popup.
    QVERIFY(QFile::remove(unit.sim.path(archive)));
    QVERIFY(unit.report("appStatus", appStatus(0)));
    QVERIFY(unit.settle());
    QCOMPARE(unit.popupType(), -1);
    QVERIFY(unit.sim.writeFile(archive, "archive"));
    QTRY_COMPARE_WITH_TIMEOUT(unit.popupsOpened().count(int(POPUP::UPDATE_SW)), 2, 15000);
    QVERIFY(!unit.popupsOpened().contains(int(POPUP::UPDATE_FW_FAIL)));
}

// While the controller checks its battery the card is not scanned.
void TestHmiMain::batteryCheckPausesScanning()
{
    HmiUnit unit;
    QVERIFY(unit.start());
    QVERIFY(unit.report("battStatus", battery(90)));
    QVERIFY(unit.report("appStatus", appStatus(7)));
    QVERIFY(unit.settle());
    QVERIFY(unit.sim.writeFile(QStringLiteral("/mnt/sdcard/update.tar"), "archive"));
    // Three storage reports (two df runs each) take at least three watcher passes.
    const int dfCalls = unit.sim.callsOf(QStringLiteral("df")).size();
    QTRY_VERIFY_WITH_TIMEOUT(unit.sim.callsOf(QStringLiteral("df")).size() >= dfCalls + 6, 15000);
    QCOMPARE(unit.logCount(QStringLiteral("update file should be")), 0);

    // The client's failed download ends the pause, and shows nothing itself.
    QVERIFY(unit.report("appStatus", appStatus(11)));
    QTRY_COMPARE_WITH_TIMEOUT(unit.popupType(), int(POPUP::UPDATE_SW), 15000);
    QCOMPARE(unit.popupsOpened(), (QVector<int>{ 11 }));
}

// Only the address of a paired device reaches bluetoothctl, as an argument of
// its own; a device's name runs nothing.
void TestHmiMain::hostileDeviceNameRunsNothing()
{
    // The listing below takes longer than the unit's 500 ms: a loaded
    // machine's stand-ins may too.
    const char *const limits[] = { "VALD_BLUETOOTH_DAEMON_CHECK_TIMEOUT_MS", "VALD_BLUETOOTH_PAIRED_LIST_TIMEOUT_MS",
                                   "VALD_BLUETOOTH_INFO_TIMEOUT_MS" };
    for (const char *limit : limits)
        qputenv(limit, "60000");
    const auto restore = qScopeGuard([&limits] {
        for (const char *limit : limits)
            qunsetenv(limit);
    });
    HmiUnit unit;
    QVERIFY(unit.start());
    const QString marker = unit.sim.path(QStringLiteral("/tmp/ran"));
    unit.hmi->clearPairedBluetoothDevices();
    QCOMPARE(unit.logCount(QStringLiteral("bluetoothd IS NOT running, not removing paired devices")), 1);
    QVERIFY(unit.sim.callsOf(QStringLiteral("bluetoothctl")).isEmpty());

    unit.sim.setStandInOutput(QStringLiteral("pidof"), "412\n");
    // A name with a line break ("Phone\nDevice 99:…") makes a line that
    // names a device never paired; each device's own record tells.
    QVERIFY(unit.sim.writeFile(QStringLiteral("/tmp/paired"),
                               "Device AA:BB:CC:DD:EE:01 Headset\n"
                               "Device $(touch " + marker.toLocal8Bit() + ") Evil\n"
                               "Device `touch " + marker.toLocal8Bit() + "` Evil\n"
                               "[NEW] Device 11:22:33:44:55:66 Speaker\n"
                               "Device 11:22:33:44:55:66 $(touch " + marker.toLocal8Bit() + ")\n"
                               "Device AA:BB:CC:DD:EE:02 Phone\n"
                               "Device 99:88:77:66:55:44 Ghost\n"));
    unit.sim.setStandInHook(QStringLiteral("bluetoothctl"),
                            "case \"$1\" in\n"
                            "paired-devices) sleep 1; cat \"$VALD_SIM_ROOT/tmp/paired\" ;;\n"
                            "info) printf 'Device %s (public)\\n\\tName: x\\n' \"$2\"\n"
                            "      case \"$2\" in 99:*) echo '\tPaired: no' ;; *) echo '\tPaired: yes' ;; esac ;;\n"
                            "esac\n");
    unit.hmi->clearPairedBluetoothDevices();
    QVector<QStringList> expected{ { "bluetoothctl", "remove", "11:22:33:44:55:66" },
                                   { "bluetoothctl", "remove", "AA:BB:CC:DD:EE:01" },
                                   { "bluetoothctl", "remove", "AA:BB:CC:DD:EE:02" } };
    auto removals = [&] {
        QVector<QStringList> calls;
        for (const QStringList &c : unit.sim.callsOf(QStringLiteral("bluetoothctl"))) {
            if (c.value(1) == QLatin1String("remove"))
                calls << c;
        }
        std::sort(calls.begin(), calls.end());
        return calls;
    };
    QTRY_COMPARE_WITH_TIMEOUT(removals().size(), 3, 30000);
    QCOMPARE(removals(), expected);
    QCOMPARE(unit.sim.callsOf(QStringLiteral("bluetoothctl")).first(), (QStringList { "bluetoothctl", "paired-devices" }));
    QVERIFY(!QFile::exists(marker));
}

// Run as the settings menu runs it: each store resets on its own thread and
// the controller is asked from the main thread.
void TestHmiMain::factoryResetFromAPoolThread()
{
    HmiUnit unit;
    QVERIFY(unit.start());
    QVERIFY(unit.settle());
    HMIMain *hmi = unit.hmi;
    hmi->mPersistenceHandler->updateSetting(PERSISTENCE::eSETTING_AUTO_OFF, 1);
    HmiTest::WarningRecorder warnings;
    QVERIFY(HmiTest::runOnPoolThread([hmi] { hmi->handleResetToDefaults(); }));
    QTRY_COMPARE_WITH_TIMEOUT(unit.callsOf("requestResetToDefaults").size(), 1, 10000);
    QCOMPARE(hmi->mPersistenceHandler->getSetting(PERSISTENCE::eSETTING_AUTO_OFF), 0);
    for (const QString &line : warnings.lines())
        QVERIFY2(!line.contains(QLatin1String("thread")), qPrintable(line));
}

// Two captures begun before the first completes: each grab goes to its own
// destination; a photo is saved where asked.
void TestHmiMain::thumbnailsKeepTheirDestinations()
{
    HmiUnit unit;
    QVERIFY(unit.start());
    const QString first = unit.sim.path(QStringLiteral("/mnt/sdcard/first.thumb"));
    const QString second = unit.sim.path(QStringLiteral("/mnt/sdcard/second.thumb"));
    unit.hmi->captureThumbnail(first);
    unit.hmi->captureThumbnail(second);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(first) && QFile::exists(second), 15000);
    QCOMPARE(QImage(first, "JPG").size(), QSize(1920, 1080));
    QCOMPARE(QImage(second, "JPG").size(), QSize(1920, 1080));
    QCOMPARE(unit.logCount(QStringLiteral("could not be captured")), 0);

    const QString photo = unit.sim.path(QStringLiteral("/mnt/sdcard/photo.jpg"));
    unit.hmi->requestTakePicture(photo);
    QTRY_COMPARE_WITH_TIMEOUT(QImage(photo).size(), QSize(1920, 1080), 15000);
}

// A thumbnail left behind at the recording's number (its recording deleted)
// gives way to the new grab; a grab that cannot be written is said.
void TestHmiMain::thumbnailReplacesOneLeftBehind()
{
    HmiUnit unit;
    QVERIFY(unit.start());
    const QString left = unit.sim.path(QStringLiteral("/mnt/sdcard/DCIM/100MORV/DCF_0004.thumb"));
    QVERIFY(unit.sim.writeFile(QStringLiteral("/mnt/sdcard/DCIM/100MORV/DCF_0004.thumb"), "an old picture"));
    unit.hmi->captureThumbnail(left);
    QTRY_COMPARE_WITH_TIMEOUT(QImage(left, "JPG").size(), QSize(1920, 1080), 15000);
    QCOMPARE(QDir(QFileInfo(left).path()).entryList({ QStringLiteral("*part") }, QDir::Files | QDir::Hidden),
             QStringList());

    const QString nowhere = unit.sim.path(QStringLiteral("/mnt/sdcard/DCIM/gone/DCF_0005.thumb"));
    unit.hmi->captureThumbnail(nowhere);
    QTRY_COMPARE_WITH_TIMEOUT(unit.logCount(QStringLiteral("could not be written")), 1, 15000);
    QVERIFY(unit.log.text().contains(nowhere));
    QVERIFY(!QFileInfo::exists(nowhere));
}

void TestHmiMain::shutdownSplash()
{
    HmiUnit unit;
    QVERIFY(unit.start());
    QVERIFY(unit.settle());
    unit.hmi->requestShutdownSystem(2500, MORV_TYPES::eAPP_SHUTDOWN_POWER_BUTTON);
    QTRY_COMPARE_WITH_TIMEOUT(unit.callsOf("requestShutdown"), QStringList{ "2500,16" }, 10000);
    QCOMPARE(unit.window->property("showShutdownSplash").toBool(), true);
    // The red splash covers the scene.
    QImage shot;
    const QPoint centre(unit.window->width() / 2, unit.window->height() / 4);
    QTRY_VERIFY_WITH_TIMEOUT((shot = unit.window->grabWindow(), shot.pixelColor(centre) == QColor("#e60000")
                              && pixelsOf(shot, QColor("#e60000")) > shot.width() * shot.height() / 2),
                             15000);
    QVERIFY(shot.save(docsImage("shutdown-splash.png")));

    unit.hmi->requestRebootSystem();
    QTRY_COMPARE_WITH_TIMEOUT(unit.callsOf("requestSystemReboot").size(), 1, 10000);
}

// The real controller on the same bus: at its start it removes what an
// upload cut short left on the card and the copy of a payload that a package
// reader killed part-way left in memory, but neither a user's hidden ".part"
// file nor what the user interface is writing meanwhile; its battery report
// lets the offer through, and "Update" reaches it with the card-root path.
// The controller's battery reports, as the user interface receives them.
class BatteryReports : public QObject
{
    Q_OBJECT
public:
    int lastPct = -1;
public slots:
    void battStatus(int, int pct, bool) { lastPct = pct; }
};

void TestHmiMain::realControllerTakesTheCardRequest()
{
    HmiUnit unit;
    TiedProcess dravik;
    // What an upload cut short when the controller last ended left on the card.
    const QString leftover = TransferFile::tempPath(unit.sim.path(QStringLiteral("/mnt/sdcard/update.tar")));
    QVERIFY(unit.sim.writeFile(QStringLiteral("/mnt/sdcard/") + QFileInfo(leftover).fileName(), "half an upload"));
    // A user's, and one a client made through the file transfer.
    const QStringList users { QStringLiteral("/mnt/sdcard/.notes.part"), QStringLiteral("/mnt/sdcard/.update.tar.part") };
    for (const QString &file : users)
        QVERIFY(unit.sim.writeFile(file, "the user's own"));
    // Written by the user interface while the controller starts.
    const QString written = TransferFile::tempPath(unit.sim.path(QStringLiteral("/mnt/sdcard/DCF_0001.jpg")));
    const QString readerCopy = unit.sim.path(QStringLiteral("/tmp/update.payload-Rd2Xq1/payload"));
    QVERIFY(QDir().mkpath(QFileInfo(readerCopy).path()));
    QVector<int> writers { TransferFile::createHeld(written), TransferFile::createHeld(readerCopy) };
    const auto release = qScopeGuard([&writers] {
        for (const int fd : qAsConst(writers))
            ::close(fd);
    });
    QVERIFY(writers.at(0) >= 0 && writers.at(1) >= 0);
    // A package reader's copy of the payload, the reader killed.
    QVERIFY(unit.sim.writeFile(QStringLiteral("/tmp/update.payload-k4Zt0P/payload"), QByteArray(1 << 20, 'p')));
    QVERIFY(unit.startController(dravik, QStringLiteral(DRAVIK_BIN)));
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(leftover), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(unit.sim.path(QStringLiteral("/tmp/update.payload-k4Zt0P"))), 30000);
    for (const QString &file : users)
        QCOMPARE(unit.sim.readFile(file), QByteArray("the user's own"));
    QVERIFY(QFileInfo::exists(written));
    QVERIFY(QFileInfo::exists(readerCopy));
    BatteryReports battery;
    QVERIFY(QDBusConnection::systemBus().connect(QString(), QStringLiteral("/"), QStringLiteral("com.valdrix.Dravik"),
                                                 QStringLiteral("battStatus"), &battery,
                                                 SLOT(battStatus(int,int,bool))));
    QVERIFY(unit.start(false));
    // An update is offered only on a battery known to be good enough: the
    // link's first readings settle after it starts (slowly on a busy machine).
    QTRY_VERIFY_WITH_TIMEOUT(battery.lastPct >= 50, 90000);
    QVERIFY(unit.sim.writeFile(QStringLiteral("/mnt/sdcard/update.tar"), "not a signed package"));
    QTRY_COMPARE_WITH_TIMEOUT(unit.popupType(), int(POPUP::UPDATE_SW), 30000);
    QVERIFY(unit.clickPopupButton("btnRight"));
    QTRY_COMPARE_WITH_TIMEOUT(unit.popupType(), int(POPUP::UPDATE_FW_INFO), 10000);
    // The controller refuses the unsigned package with a failed-update
    // status, which the user interface shows; its log says why when not.
    QString log;
    const auto failureShown = [&] {
        log += QString::fromLocal8Bit(dravik.readAll());
        return unit.popupType() == POPUP::UPDATE_FW_FAIL;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(failureShown(), qPrintable(QStringLiteral("popup %1; dravik's log:\n%2")
                                                             .arg(unit.popupType()).arg(log.right(4000))),
                              60000);
    HmiTest::stopProcess(dravik);
    QCOMPARE(dravik.exitStatus(), QProcess::NormalExit);
}

// The popup items under the main object's container: how many there are,
// and the most there ever were at once (counted at every change and between
// the event loop's turns, where the screen is drawn).
class PopupItems : public QObject
{
public:
    explicit PopupItems(QQuickItem *container)
        : mContainer(container)
    {
        connect(container, &QQuickItem::childrenChanged, this, &PopupItems::sample);
        mTimer.setInterval(2);
        connect(&mTimer, &QTimer::timeout, this, &PopupItems::sample);
        mTimer.start();
        mLastAdded.start();
    }
    int now() const { return mContainer->childItems().size(); }
    // Milliseconds since a popup item last came.
    qint64 quietFor() const { return mLastAdded.elapsed(); }
    int most = 0;

private:
    void sample()
    {
        const int n = now();
        if (n > mLast)
            mLastAdded.start();
        mLast = n;
        most = qMax(most, n);
    }
    QQuickItem *mContainer;
    QTimer mTimer;
    QElapsedTimer mLastAdded;
    int mLast = 0;
};

// The controller's application status as the user interface receives it.
class StatusReports : public QObject
{
    Q_OBJECT
public:
    QVector<int> statuses;
public slots:
    void appStatus(int status, const QString &, const QString &) { statuses << status; }
};

// Junk on the update topics, once and many times, fast and spaced, also while
// the failure shows: each start ends in the controller's time-out, which shows
// nothing (no install was asked for); each install request without an upload
// fails, and the unit never shows more than one popup; one OK leaves none.
void TestHmiMain::junkUpdateRequestsLeaveOnePopup()
{
    TestBroker broker;
    QVERIFY(broker.startAuthenticated());
    broker.exportSettings();
    qputenv("VALD_UPDATE_RESPONSE_TIMEOUT_MS", "3000");
    HmiUnit unit;
    TiedProcess dravik;
    const bool started = unit.startController(dravik, QStringLiteral(DRAVIK_BIN));
    qunsetenv("VALD_UPDATE_RESPONSE_TIMEOUT_MS");
    QVERIFY(started);
    BatteryReports battery;
    StatusReports status;
    QDBusConnection bus = QDBusConnection::systemBus();
    const QString iface = QStringLiteral("com.valdrix.Dravik");
    QVERIFY(bus.connect(QString(), QStringLiteral("/"), iface, QStringLiteral("battStatus"), &battery,
                        SLOT(battStatus(int,int,bool))));
    QVERIFY(bus.connect(QString(), QStringLiteral("/"), iface, QStringLiteral("appStatus"), &status,
                        SLOT(appStatus(int,QString,QString))));
    QVERIFY(unit.start(false));
    // Below 50 % the request would end in the battery warning instead.
    QTRY_VERIFY_WITH_TIMEOUT(battery.lastPct >= 50, 90000);
    auto *container = unit.engine.rootObjects().first()->findChild<QQuickItem *>(QStringLiteral("poupupContainer"));
    QVERIFY(container);
    PopupItems popups(container);

    // Published from here: a publishing program per message took minutes
    // of the test on a busy machine.
    ValdMqttClient publisher(QStringLiteral("127.0.0.1"), broker.port());
    publisher.setClientId(QStringLiteral("junkpublisher"));
    publisher.setUsername(QString::fromLatin1(TestBroker::CLIENT_USER));
    publisher.setPassword(broker.password(TestBroker::CLIENT_USER));
    publisher.connectToHost();
    QTRY_VERIFY_WITH_TIMEOUT(publisher.isConnectedToHost(), 20000);
    const auto publishOn = [&](const QString &topic, const QByteArray &payload) {
        return publisher.publish(topic, payload);
    };
    const auto publish = [&](const QByteArray &payload) {
        return publishOn(QStringLiteral("device/upgrade/request/start"), payload);
    };
    QByteArray noise(64, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 151 + 7) & 0xff);
    const QList<QByteArray> payloads { QByteArray(), noise, "{\"url\": \"http://",
                                       "{\"url\":\"ftp://x/../y\",\"sha256\":\"zz\"}",
                                       QCryptographicHash::hash("update", QCryptographicHash::Sha256).toHex() };
    const int openedBefore = unit.popupsOpened().size();
    for (const int spacing : { 0, 1500 }) {
        for (const int times : { 1, 5, 20 }) {
            const int reports = status.statuses.size();
            for (const QByteArray &payload : payloads) {
                for (int i = 0; i < times; ++i) {
                    QVERIFY(publish(payload));
                    if (spacing)
                        QTest::qWait(spacing / times);
                }
            }
            // An install asked for without a verified upload: refused.
            for (int i = 0; i < times; ++i)
                QVERIFY(publishOn(QStringLiteral("files/files/sd/request/update/junk%1").arg(i), "update.tar"));
            // A few of the controller's reports later the round is through.
            // Its failure need not open a popup of its own: the status is
            // reported at intervals, and a failure the start's time-out
            // follows within one is never reported.
            QTRY_VERIFY_WITH_TIMEOUT(status.statuses.size() >= reports + 3, 60000);
            QVERIFY2(popups.most <= 1, qPrintable(QStringLiteral("%1 popups at once after %2 × %3 ms")
                                                          .arg(popups.most).arg(times).arg(spacing)));
        }
    }
    QVERIFY(unit.popupsOpened().size() > openedBefore);
    // The last start's time-out (3 s after it at the latest, reported at the
    // next status report) has come once no popup came for a while: it leaves
    // the refused install's failure as it was; then OK. Which of the two
    // failures is reported last depends on how long the installs took to send.
    QElapsedTimer sincePublished;
    sincePublished.start();
    QTRY_VERIFY_WITH_TIMEOUT(sincePublished.elapsed() > 10000 && popups.quietFor() > 10000, 60000);
    QVERIFY2(status.statuses.last() == 5 || status.statuses.last() == 6,
             qPrintable(QString::number(status.statuses.last())));
    QVERIFY(!unit.popupsOpened().contains(int(POPUP::UPDATE_FW_INFO)));
    QCOMPARE(unit.popupType(), int(POPUP::UPDATE_FW_FAIL));
    QVERIFY(unit.clickPopupButton("btnRight"));
    QTRY_COMPARE_WITH_TIMEOUT(popups.now(), 0, 10000);
    // Nothing comes back: a few more of the controller's reports pass.
    const int opened = unit.popupsOpened().size();
    const int reports = status.statuses.size();
    QTRY_VERIFY_WITH_TIMEOUT(status.statuses.size() >= reports + 4, 30000);
    QCOMPARE(unit.popupsOpened().size(), opened);
    QCOMPARE(popups.now(), 0);
    QCOMPARE(popups.most, 1);
    HmiTest::stopProcess(dravik);
}

// The controller's update results as the user interface receives them.
class FwReports : public QObject
{
    Q_OBJECT
public:
    QVector<bool> results;
public slots:
    void fWStatus(bool ok) { results << ok; }
};

namespace {

bool callController(const char *member, const QVariantList &args)
{
    const QString service = QStringLiteral("com.valdrix.Dravik");
    QDBusMessage message = QDBusMessage::createMethodCall(service, QStringLiteral("/"), service, QLatin1String(member));
    message.setArguments(args);
    return QDBusConnection::systemBus().send(message);
}

bool connectReports(QObject *receiver, const char *member, const char *slot)
{
    return QDBusConnection::systemBus().connect(QString(), QStringLiteral("/"), QStringLiteral("com.valdrix.Dravik"),
                                                QLatin1String(member), receiver, slot);
}

// A package of these commands signed with a key of its own, made in the stage
// folder (<stage>/package/update.tar); the unit takes the key's public half.
bool makeSignedPackage(const HmiUnit &unit, const QString &stage, const QByteArray &commandText)
{
    const QString key = stage + QStringLiteral("/key.pem");
    const QString publicKey = stage + QStringLiteral("/key.pub.pem");
    if (QProcess::execute(QStringLiteral("openssl"), { QStringLiteral("genpkey"), QStringLiteral("-algorithm"),
                                                       QStringLiteral("ed25519"), QStringLiteral("-out"), key })
                != 0
        || QProcess::execute(QStringLiteral("openssl"), { QStringLiteral("pkey"), QStringLiteral("-in"), key,
                                                          QStringLiteral("-pubout"), QStringLiteral("-out"), publicKey })
                != 0)
        return false;
    const QString folder = stage + QStringLiteral("/package");
    QFile commands(folder + QStringLiteral("/vald_LinuxUpdate.txt"));
    if (!QDir().mkpath(folder) || !commands.open(QIODevice::WriteOnly) || commands.write(commandText) < 0)
        return false;
    commands.close();
    // Made on the build machine: the tool is not pointed at the simulated unit.
    QProcess create;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("VALD_SIM_ROOT"));
    environment.remove(QStringLiteral("VALD_SIM_BIN"));
    create.setProcessEnvironment(environment);
    create.start(QStringLiteral(VALDUPDATE_BIN), { QStringLiteral("create"), folder, QStringLiteral("update.tar"), key });
    if (!create.waitForFinished(60000) || create.exitCode() != 0)
        return false;
    QFile pub(publicKey);
    return pub.open(QIODevice::ReadOnly) && unit.sim.writeFile(QStringLiteral("/mnt/app/bin/valdUpdateKey.pem"), pub.readAll());
}

// The controller's reports as the user interface receives them.
struct tHeard {
    BatteryReports battery;
    StatusReports status;
    FwReports results;
};

// The real controller and the main object on one bus, once the controller's
// battery report lets an update through (the link's first readings settle
// slowly on a busy machine).
bool startWithRealController(HmiUnit &unit, TiedProcess &dravik, tHeard &heard)
{
    if (!unit.startController(dravik, QStringLiteral(DRAVIK_BIN))) {
        qWarning().noquote() << "dravik did not start:" << dravik.readAll().right(3000);
        return false;
    }
    return connectReports(&heard.battery, "battStatus", SLOT(battStatus(int,int,bool)))
            && connectReports(&heard.status, "appStatus", SLOT(appStatus(int,QString,QString)))
            && connectReports(&heard.results, "fWStatus", SLOT(fWStatus(bool))) && unit.start(false)
            && QTest::qWaitFor([&heard] { return heard.battery.lastPct >= 50; }, 90000);
}

// A copy of the package at a unit path, older than what is copied later.
bool placeOnCard(const HmiUnit &unit, const QString &package, const QString &unitPath)
{
    const QString target = unit.sim.path(unitPath);
    QFile::remove(target);
    if (!QFile::copy(package, target))
        return false;
    setAge(target, 60);
    return true;
}

}

// The real controller refuses a second update while the card's update
// runs (its signed package is being unpacked: tar is held): the screen keeps
// showing the running update.
void TestHmiMain::realControllerKeepsTheRunningUpdateShown()
{
    HmiUnit unit;
    QTemporaryDir stage;
    QVERIFY(stage.isValid());
    QVERIFY(makeSignedPackage(unit, stage.path(), "RESTART\n"));
    const QString folder = stage.filePath(QStringLiteral("package"));

    TiedProcess dravik;
    QVERIFY2(unit.startController(dravik, QStringLiteral(DRAVIK_BIN)), dravik.readAll().right(3000).constData());
    BatteryReports battery;
    StatusReports status;
    QVERIFY(connectReports(&battery, "battStatus", SLOT(battStatus(int,int,bool))));
    QVERIFY(connectReports(&status, "appStatus", SLOT(appStatus(int,QString,QString))));
    QVERIFY(unit.start(false));
    QTRY_VERIFY_WITH_TIMEOUT(battery.lastPct >= 50, 90000);
    // tar marks that it runs, then waits: the update stays in its unpack step.
    const QString held = unit.sim.path(QStringLiteral("/tmp/tar-held"));
    unit.sim.setStandInHook(QStringLiteral("tar"),
                            QByteArray("touch '") + QFile::encodeName(held) + "'\nexec sleep 600\n");
    QVERIFY(QFile::copy(folder + QStringLiteral("/update.tar"),
                        unit.sim.path(QStringLiteral("/mnt/sdcard/update.tar"))));
    QTRY_COMPARE_WITH_TIMEOUT(unit.popupType(), int(POPUP::UPDATE_SW), 30000);
    QVERIFY(unit.clickPopupButton("btnRight"));
    QTRY_COMPARE_WITH_TIMEOUT(unit.popupType(), int(POPUP::UPDATE_FW_INFO), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(held), 60000);

    QVERIFY(callController("requestUpdateFW", { QStringLiteral("/mnt/sdcard/update.tar") }));
    QString log;
    QTRY_VERIFY_WITH_TIMEOUT((log += QString::fromLocal8Bit(dravik.readAll()),
                              log.contains(QLatin1String("update refused: another update is running"))),
                             30000);
    // Whatever the controller answered has come once two more reports came.
    const int reports = status.statuses.size();
    QTRY_VERIFY_WITH_TIMEOUT(status.statuses.size() >= reports + 2, 30000);
    QCOMPARE(unit.popupType(), int(POPUP::UPDATE_FW_INFO));
    QVERIFY(!unit.popupsOpened().contains(int(POPUP::UPDATE_FW_FAIL)));

    HmiTest::stopProcess(dravik);
}

// A failed update while a power-off is due (a long timer) leaves the
// shutdown status on the bus and the splash on the screen.
void TestHmiMain::realControllerKeepsTheShutdownStatus()
{
    HmiUnit unit;
    TiedProcess dravik;
    QVERIFY(unit.startController(dravik, QStringLiteral(DRAVIK_BIN)));
    StatusReports status;
    FwReports results;
    QVERIFY(connectReports(&status, "appStatus", SLOT(appStatus(int,QString,QString))));
    QVERIFY(connectReports(&results, "fWStatus", SLOT(fWStatus(bool))));
    QVERIFY(unit.start(false));
    QVERIFY(callController("requestShutdown", { 600000, int(MORV_TYPES::eAPP_SHUTDOWN_LOW_INT_BATT) }));
    QTRY_VERIFY_WITH_TIMEOUT(status.statuses.contains(int(MORV_TYPES::eAPP_SHUTDOWN_LOW_INT_BATT)), 90000);
    QTRY_VERIFY_WITH_TIMEOUT(unit.window->property("showShutdownSplash").toBool(), 10000);

    QVERIFY(callController("requestUpdateFW", { QStringLiteral("/mnt/appdata/none.tar") }));
    QTRY_COMPARE_WITH_TIMEOUT(results.results, QVector<bool>{ false }, 60000);
    const int reports = status.statuses.size();
    QTRY_VERIFY_WITH_TIMEOUT(status.statuses.size() >= reports + 3, 30000);
    const QVector<int> after = status.statuses.mid(reports - 1);
    QCOMPARE(after, QVector<int>(after.size(), int(MORV_TYPES::eAPP_SHUTDOWN_LOW_INT_BATT)));
    QVERIFY(unit.window->property("showShutdownSplash").toBool());
    HmiTest::stopProcess(dravik);
}

void TestHmiMain::noOfferWhileAnUpdateRuns_data()
{
    QTest::addColumn<bool>("succeeds");
    QTest::newRow("update running, then failed") << false;
    QTest::newRow("update succeeded, restart due") << true;
}

// An update asked for over D-Bus while the card holds an archive: the real
// controller shows it running (status 3) from its start, so the card's offer
// goes and none is raised while it runs, nor after its success (status 4);
// after a failure the card's archive is offered again.
void TestHmiMain::noOfferWhileAnUpdateRuns()
{
    QFETCH(bool, succeeds);
    HmiUnit unit;
    QTemporaryDir stage;
    QVERIFY(stage.isValid());
    QVERIFY(makeSignedPackage(unit, stage.path(), "MKDIR,,/mnt/appdata/done\n"));
    TiedProcess dravik;
    tHeard heard;
    QVERIFY(startWithRealController(unit, dravik, heard));
    const StatusReports &status = heard.status;
    const FwReports &results = heard.results;
    QVERIFY(unit.sim.writeFile(QStringLiteral("/mnt/sdcard/update.tar"), "archive"));
    QTRY_COMPARE_WITH_TIMEOUT(unit.popupType(), int(POPUP::UPDATE_SW), 30000);

    // Held in its unpacking until released, then failing there.
    const QString held = unit.sim.path(QStringLiteral("/tmp/tar-held"));
    const QString release = unit.sim.path(QStringLiteral("/tmp/tar-release"));
    if (!succeeds)
        unit.sim.setStandInHook(QStringLiteral("tar"), QByteArray("touch '") + QFile::encodeName(held) + "'\n"
                                        "while [ ! -e '" + QFile::encodeName(release) + "' ]; do sleep 0.1; done\n"
                                        "exit 2\n");
    QVERIFY(QFile::copy(stage.filePath(QStringLiteral("package/update.tar")),
                        unit.sim.path(QStringLiteral("/mnt/userdata/update.tar"))));
    QVERIFY(callController("requestUpdateFW", { QStringLiteral("/mnt/userdata/update.tar") }));
    const int end = succeeds ? 4 : 3;
    QTRY_VERIFY_WITH_TIMEOUT(status.statuses.contains(end), 60000);
    if (succeeds)
        QVERIFY(QFileInfo(unit.sim.path(QStringLiteral("/mnt/appdata/done"))).isDir());
    else
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(held), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(unit.popupType() != int(POPUP::UPDATE_SW), 10000);
    QCOMPARE(unit.hmi->mpSWUpdateWatcher->state(), int(UPDATE_WATCHER::eSTATE_CHECK_FILE));
    // Three storage reports (two df runs each) take at least three watcher passes.
    const int offers = unit.logCount(QStringLiteral("update file should be"));
    const int dfCalls = unit.sim.callsOf(QStringLiteral("df")).size();
    QTRY_VERIFY_WITH_TIMEOUT(unit.sim.callsOf(QStringLiteral("df")).size() >= dfCalls + 6, 15000);
    QCOMPARE(unit.logCount(QStringLiteral("update file should be")), offers);
    QCOMPARE(unit.popupsOpened().count(int(POPUP::UPDATE_SW)), 1);
    QCOMPARE(status.statuses.last(), end);
    if (succeeds) {
        HmiTest::stopProcess(dravik);
        return;
    }

    // It failed: the notice stays until OK, then the card's archive is offered again.
    QVERIFY(unit.sim.writeFile(QStringLiteral("/tmp/tar-release"), ""));
    QTRY_COMPARE_WITH_TIMEOUT(results.results, QVector<bool>{ false }, 60000);
    QTRY_COMPARE_WITH_TIMEOUT(unit.popupType(), int(POPUP::UPDATE_FW_FAIL), 30000);
    QVERIFY(watcherPassed(unit));
    QCOMPARE(unit.popupsOpened().count(int(POPUP::UPDATE_SW)), 1);
    QVERIFY(unit.clickPopupButton("btnRight"));
    QTRY_COMPARE_WITH_TIMEOUT(unit.popupsOpened().count(int(POPUP::UPDATE_SW)), 2, 30000);
    HmiTest::stopProcess(dravik);
}

void TestHmiMain::slowUpdateShownFromItsStart_data()
{
    QTest::addColumn<bool>("fromTheCard");
    QTest::newRow("asked over D-Bus, the card's offer open") << false;
    QTest::newRow("the card's package accepted on the screen") << true;
}

// A signed package whose first command takes seconds (here until the test
// releases it) and whose second fails; the command holds the controller's
// main loop. Status 3 reaches the bus and MQTT before the command ends; the
// screen shows the update running, without the card's offer, and offers
// nothing meanwhile, not even a package copied to the card; after the
// failure's notice is answered the card's package is offered again.
void TestHmiMain::slowUpdateShownFromItsStart()
{
    QFETCH(bool, fromTheCard);
    TestBroker broker;
    QVERIFY(broker.startAuthenticated());
    broker.exportSettings();
    HmiUnit unit;
    QTemporaryDir stage;
    QVERIFY(stage.isValid());
    const QByteArray started = QFile::encodeName(unit.sim.path(QStringLiteral("/tmp/command-started")));
    const QByteArray release = QFile::encodeName(unit.sim.path(QStringLiteral("/tmp/command-release")));
    QVERIFY(makeSignedPackage(unit, stage.path(),
                              "SCRIPT,,: >'" + started + "'; n=0; while [ ! -e '" + release
                                      + "' ] && [ $n -lt 1800 ]; do sleep 0.1; n=$((n+1)); done\nSCRIPT,,false\n"));
    const QString package = stage.filePath(QStringLiteral("package/update.tar"));

    ValdMqttClient phone(QStringLiteral("127.0.0.1"), broker.port());
    phone.setClientId(QStringLiteral("phone"));
    phone.setUsername(QString::fromLatin1(TestBroker::CLIENT_USER));
    phone.setPassword(broker.password(TestBroker::CLIENT_USER));
    QSignalSpy deviceStatus(&phone, &ValdMqttClient::received);
    QSignalSpy subscribed(&phone, &ValdMqttClient::subscribed);
    phone.connectToHost();
    QTRY_VERIFY_WITH_TIMEOUT(phone.isConnectedToHost(), 20000);
    QVERIFY(phone.subscribe(QStringLiteral("device/update/status")));
    QVERIFY(subscribed.wait(20000));
    const auto mqttSaid = [&](const QByteArray &text) {
        for (const QList<QVariant> &m : qAsConst(deviceStatus)) {
            if (m.at(1).toByteArray() == text)
                return true;
        }
        return false;
    };
    TiedProcess dravik;
    tHeard heard;
    QVERIFY(startWithRealController(unit, dravik, heard));
    const StatusReports &status = heard.status;
    const FwReports &results = heard.results;

    const QString card = QStringLiteral("/mnt/sdcard/update.tar");
    if (fromTheCard)
        QVERIFY(placeOnCard(unit, package, card));
    else
        QVERIFY(unit.sim.writeFile(card, "archive"));
    QTRY_COMPARE_WITH_TIMEOUT(unit.popupType(), int(POPUP::UPDATE_SW), 30000);
    // Asked just after a periodic report: the next one is a second away, more
    // than the package's unpacking takes.
    const int reports = status.statuses.size();
    QTRY_VERIFY_WITH_TIMEOUT(status.statuses.size() > reports, 10000);
    const int statusesBefore = status.statuses.size();
    QString log = QString::fromLocal8Bit(dravik.readAll());
    const int logBefore = log.size();
    if (fromTheCard) {
        QVERIFY(unit.clickPopupButton("btnRight"));
    } else {
        QVERIFY(placeOnCard(unit, package, QStringLiteral("/mnt/userdata/update.tar")));
        QVERIFY(callController("requestUpdateFW", { QStringLiteral("/mnt/userdata/update.tar") }));
    }
    // The controller's log since the request and the statuses it reported
    // say why when the command does not run; an update that ended before it
    // (refused, failed in its check) is told at once.
    const auto commandRunsOrEnded = [&] {
        log += QString::fromLocal8Bit(dravik.readAll());
        return QFile::exists(QFile::decodeName(started)) || !results.results.isEmpty();
    };
    const auto why = [&] {
        // Runs of one status, as "status x times".
        QVector<QPair<int, int>> runs;
        for (int s : status.statuses.mid(statusesBefore)) {
            if (!runs.isEmpty() && runs.last().first == s)
                ++runs.last().second;
            else
                runs.append({ s, 1 });
        }
        QStringList seen;
        for (const auto &run : qAsConst(runs))
            seen << QStringLiteral("%1x%2").arg(run.first).arg(run.second);
        return QStringLiteral("statuses since the request: %1; results: %2\n%3")
                .arg(seen.join(QLatin1Char(' ')))
                .arg(results.results.size())
                .arg(log.mid(logBefore).right(6000));
    };
    QTRY_VERIFY2_WITH_TIMEOUT(commandRunsOrEnded(), qPrintable(why()), 60000);
    QVERIFY2(QFile::exists(QFile::decodeName(started)), qPrintable(why()));
    QTRY_VERIFY_WITH_TIMEOUT(status.statuses.contains(3), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(mqttSaid("update"), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(unit.popupType(), int(POPUP::UPDATE_FW_INFO), 10000);
    QCOMPARE(unit.hmi->mpSWUpdateWatcher->state(),
             int(fromTheCard ? UPDATE_WATCHER::eSTATE_UPDATE_IN_PROG : UPDATE_WATCHER::eSTATE_CHECK_FILE));

    // Copied to the card while the update runs: not offered.
    QVERIFY(unit.sim.writeFile(QStringLiteral("/mnt/sdcard/newer.tar"), "archive 2"));
    const int found = unit.logCount(QStringLiteral("update file should be"));
    QVERIFY(watcherPassed(unit));
    QCOMPARE(unit.logCount(QStringLiteral("update file should be")), found);
    QCOMPARE(unit.popupType(), int(POPUP::UPDATE_FW_INFO));
    QCOMPARE(unit.popupsOpened().count(int(POPUP::UPDATE_SW)), 1);
    QVERIFY(!results.results.contains(false));

    QVERIFY(unit.sim.writeFile(QStringLiteral("/tmp/command-release"), ""));
    QTRY_COMPARE_WITH_TIMEOUT(results.results, QVector<bool>{ false }, 60000);
    QTRY_COMPARE_WITH_TIMEOUT(unit.popupType(), int(POPUP::UPDATE_FW_FAIL), 30000);
    QVERIFY(unit.clickPopupButton("btnRight"));
    QTRY_COMPARE_WITH_TIMEOUT(unit.popupsOpened().count(int(POPUP::UPDATE_SW)), 2, 30000);
    QVERIFY(unit.logCount(QStringLiteral("update file should be /mnt/sdcard/update.tar")) >= 2);
    HmiTest::stopProcess(dravik);
    QCOMPARE(dravik.exitStatus(), QProcess::NormalExit);
}

VALD_PRIVATE_X_TEST_MAIN(TestHmiMain)
#include "tst_hmimain.moc"
