#include "DocsImage.h"
#include "DBusHandler.h"
#include "DeviceScene.h"
#include "dravikDbus.h"
#include "HomeScene.h"
#include "HmiUnit.h"
#include "LockHolder.h"
#include "MorvToolbar.h"
#include "PictureDifference.h"
#include "PrivateXServer.h"
#include "SelectiveExposureHandler.h"
#include "StatusBar.h"
#include "SysEnv.h"
#include "TestBroker.h"
#include "TestBus.h"
#include "TiedProcess.h"

#include <gst/gst.h>

#include <QDirIterator>
#include <QImage>
#include <QQmlComponent>
#include <QtDBus>
#include <QDBusServiceWatcher>
#include <QElapsedTimer>
#include <QtTest>

#include <functional>

using HmiTest::HmiUnit;
using TestPictures::difference;

namespace {

QVariantList imager(int numCam, int din9)
{
    return { 1, 1, 0, false, numCam, din9, 255, 0, 4, 1280, 720, 0 };
}

QVariantList battery(int pct)
{
    return { 3000, pct, false };
}

QString docsImage(const char *name)
{
    return TestPictures::docsImage(QLatin1String(name));
}

QQuickItem *item(HmiUnit &unit, const char *name)
{
    return unit.engine.rootObjects().first()->findChild<QQuickItem *>(QLatin1String(name));
}

bool xdotool(const QStringList &args)
{
    return QProcess::execute(QStringLiteral("xdotool"), args) == 0;
}

// A press of the X server's pointer on the middle of an item.
bool press(QQuickItem *target, int holdMs = 0)
{
    if (!target || !target->isVisible())
        return false;
    const QPoint at = target->mapToGlobal(QPointF(target->width() / 2, target->height() / 2)).toPoint();
    // From elsewhere, so the window sees the pointer arrive.
    if (!xdotool({ "mousemove", QString::number(at.x() + 7), QString::number(at.y() + 7) })
        || !xdotool({ "mousemove", QString::number(at.x()), QString::number(at.y()) }))
        return false;
    if (holdMs == 0)
        return xdotool({ "click", "1" });
    // Held while this event loop runs, so the press's own timer can fire.
    QProcess hold;
    hold.start(QStringLiteral("xdotool"),
               { "mousedown", "1", "sleep", QString::number(holdMs / 1000.0), "mouseup", "1" });
    return QTest::qWaitFor([&] { return hold.state() == QProcess::NotRunning; }, 20000) && hold.exitCode() == 0;
}

bool press(HmiUnit &unit, const char *name, int holdMs = 0)
{
    return press(item(unit, name), holdMs);
}

// Press and hold on the picture until manual exposure is asked for: a busy
// machine may deliver a hold late as a tap.
bool holdForExposure(HmiUnit &unit)
{
    const auto asked = [&] {
        return unit.callsOf(QStringLiteral("requestSetManualExposureStatus")).contains(QStringLiteral("true"));
    };
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!press(unit, "liveViewTouchArea", 1500))
            return false;
        if (QTest::qWaitFor(asked, 3000))
            return true;
    }
    return false;
}

QQuickItem *popupButton(const char *name)
{
    QObject *popup = MorvPopup::pMorvPopupInstance ? MorvPopup::pMorvPopupInstance->qmlObject() : nullptr;
    return popup ? popup->findChild<QQuickItem *>(QLatin1String(name)) : nullptr;
}

// Pixels of about one colour.
int pixelsOf(const QImage &image, const QColor &colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += qAbs(c.red() - colour.red()) + qAbs(c.green() - colour.green()) + qAbs(c.blue() - colour.blue())
                     < 24;
        }
    }
    return count;
}

// The card's media files of one extension, by name.
QStringList cardFiles(const HmiUnit &unit, const QString &suffix)
{
    QStringList files;
    QDirIterator it(unit.sim.path(QStringLiteral("/mnt/sdcard/DCIM")), { QStringLiteral("*.") + suffix },
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

QString exifComment(const QString &photo)
{
    QProcess exiv2;
    exiv2.start(QStringLiteral("exiv2"), { "-K", "Exif.Photo.UserComment", "-Pt", photo });
    exiv2.waitForFinished(30000);
    return QString::fromUtf8(exiv2.readAllStandardOutput()).trimmed();
}

int syncCalls(const HmiUnit &unit)
{
    return unit.sim.callsOf(QStringLiteral("sync")).size();
}

// A colour the exposure loop measures at this luminance.
QColor colourMeasuring(int luminance)
{
    for (int v = 0; v < 256; ++v) {
        for (int b = 0; b < 256; ++b) {
            // The picture is drawn only for candidates: most of the 65,536 are not.
            const double c = 0.7152 * v + 0.2126 * v + 0.0722 * b;
            if (int(c) != luminance)
                continue;
            QImage image(75, 75, QImage::Format_RGB32);
            image.fill(QColor(v, v, b));
            if (SelectiveExposureHandler::getAvgLuminanceOfImage(image) == luminance)
                return QColor(v, v, b);
        }
    }
    return QColor();
}

// Laps saved on the device panel's laps page at these reel lengths.
bool saveLaps(HmiUnit &unit, const QVector<double> &lengths)
{
    if (lengths.isEmpty())
        return true;
    DeviceScene *device = unit.hmi->mpDeviceScene;
    unit.hmi->showScene(MORV_TYPES::eSCENE_DEVICE);
    // The meter-laps row of the main page.
    emit device->sendMenuEvent(DEVICE::eEVENT_ROW_CLICK, 1);
    if (device->state() != DEVICE::eSTATE_LAPS)
        return false;
    for (double length : lengths) {
        if (!unit.report(QStringLiteral("reelDisplacement"), { length }) || !unit.settle())
            return false;
        emit device->sendMenuEvent(DEVICE::eEVENT_TITLE_ACTN, -1);
    }
    unit.hmi->showScene(MORV_TYPES::eSCENE_HOME);
    return device->laps().size() == lengths.size();
}

// A battery level, and the image and text colour it shows with.
struct tBatteryLook {
    int level;
    const char *image;
    bool red;
};

// Each level reported through the controller's signal; the rows that do not
// look as expected, by level (empty: all do).
QString batteryMismatches(HmiUnit &unit, const char *icon, const QString &signal,
                          const std::function<QVariantList(int)> &args, const QVector<tBatteryLook> &rows)
{
    QQuickItem *shown = item(unit, icon);
    QStringList wrong;
    for (const tBatteryLook &row : rows) {
        if (!unit.report(signal, args(row.level)) || !unit.settle())
            return QStringLiteral("no report");
        const bool image = shown->property("source").toString().endsWith(QLatin1String(row.image) + ".svg");
        const bool red = shown->property("textColor").value<QColor>() == QColor("#e60000");
        if (!shown->isVisible() || !image || red != row.red)
            wrong << QString::number(row.level);
    }
    return wrong.join(QLatin1Char(' '));
}

// For the real controller: the card under the one block both programs'
// settings name, and the camera module at the simulated connector.
bool insertCardAndCamera(const HmiUnit &unit)
{
    return unit.sim.writeFile(QStringLiteral("/proc/partitions"), "major minor  #blocks  name\n"
                                                                  " 179 1 62333952 mmcblk0p1\n")
           && unit.sim.writeFile(QStringLiteral("/sim/video4linux/video0"), QByteArray());
}

// The requests to start (0), stop (1) or abort (14) a recording.
QStringList recordingRequests(const HmiUnit &unit)
{
    QStringList requests;
    for (const QString &call : unit.callsOf(QStringLiteral("gstRequest"))) {
        if (call.startsWith(QLatin1String("0,")) || call.startsWith(QLatin1String("1,"))
            || call.startsWith(QLatin1String("14,")))
            requests << call;
    }
    return requests;
}

}

// The live view on the real main.qml and main object in a window of the
// test's own X server, pressed with X input, against a recording controller
// on a private bus and a simulated unit with its card.
class TestHomeScene : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void recordingSequences_data();
    void recordingSequences();
    void lowCardSavesGoneCardAborts();
    void cardFullWhileStartingSavesOnce();
    void quickPressesGiveTwoPhotos();
    void noFileNameRefusesTheCapture_data();
    void noFileNameRefusesTheCapture();
    void unwrittenPhotoLeavesNoPlaceholder();
    void lateGrabLeavesTheNextPhoto();
    void reelPhotoCarriesTheDisplacement_data();
    void reelPhotoCarriesTheDisplacement();
    void captureEnabling_data();
    void captureEnabling();
    void toolbarModesAndLock();
    void meterZeroAsksFirst();
    void accessoryModeNames();
    void statusBarIcons();
    void firstReportsClearPlaceholders();
    void reelBatteryLevels();
    void locatorMeasurementAndSmoothing();
    void luminance_data();
    void luminance();
    void exposureLoop_data();
    void exposureLoop();
    void exposureSquareOnlyWithItsAccessories_data();
    void exposureSquareOnlyWithItsAccessories();
    void exposureOffHidesTheSquare();
    void realControllerPhotoAndRecording();
    void controllerRestartEndsTheRecording();

private:
    bool startWithCamera(HmiUnit &unit, int din9 = 6);
    TestBus mBus;
};

void TestHomeScene::initTestCase()
{
    QVERIFY(mBus.start());
    gst_init(nullptr, nullptr);
    qputenv("VALD_UI_VIDEO_PORT", QByteArray::number(TestBroker::freeUdpPort()));
}

bool TestHomeScene::startWithCamera(HmiUnit &unit, int din9)
{
    if (!unit.start())
        return false;
    unit.report(QStringLiteral("imagerStatus"), imager(1, din9));
    if (!unit.settle())
        return false;
    // The card's first measurement enables the capture button.
    return QTest::qWaitFor([&] { return item(unit, "btnCapture")->property("isEnabled").toBool(); }, 20000);
}

// gstStatus reports after a start: what stays on the card, what is shown.
void TestHomeScene::recordingSequences_data()
{
    QTest::addColumn<QVector<int>>("statuses");
    QTest::addColumn<bool>("videoWritten");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("captureMode");
    QTest::addColumn<int>("popup");
    QTest::addColumn<bool>("thumbKept");
    QTest::addColumn<bool>("videoKept");
    QTest::addColumn<int>("syncs");

    using V = QVector<int>;
    QTest::newRow("alone: 6 then 1") << V{ 6, 1 } << true << 0 << 2 << -1 << true << true << 1;
    QTest::newRow("beside the display: 9 then 3") << V{ 9, 3 } << true << 0 << 2 << -1 << true << true << 1;
    QTest::newRow("beside RTSP: 10 then 4") << V{ 10, 4 } << true << 0 << 2 << -1 << true << true << 1;
    QTest::newRow("beside both: 7 then 8") << V{ 7, 8 } << true << 0 << 2 << -1 << true << true << 1;
    QTest::newRow("clients come and go: 9, 7, 6, 10") << V{ 9, 7, 6, 10 } << true << 3 << 3 << -1 << true << true << 0;
    QTest::newRow("no answer: loading stays") << V{} << false << 2 << 2 << 6 << true << false << 0;
    QTest::newRow("refused: 1") << V{ 1 } << false << 0 << 2 << -1 << false << false << 0;
    QTest::newRow("aborted start: 2") << V{ 2 } << true << 0 << 2 << -1 << false << false << 0;
    QTest::newRow("unhandled while starting: 5") << V{ 5 } << false << 2 << 2 << -1 << true << false << 0;
    QTest::newRow("aborted recording: 6, 2") << V{ 6, 2 } << true << 0 << 2 << -1 << false << false << 1;
}

void TestHomeScene::recordingSequences()
{
    QFETCH(QVector<int>, statuses);
    QFETCH(bool, videoWritten);
    QFETCH(int, state);
    QFETCH(int, captureMode);
    QFETCH(int, popup);
    QFETCH(bool, thumbKept);
    QFETCH(bool, videoKept);
    QFETCH(int, syncs);

    HmiUnit unit;
    QVERIFY(startWithCamera(unit));
    HomeScene *home = unit.hmi->mpHomeScene;
    QVERIFY(press(unit, "btnSwitchModes"));
    QTRY_COMPARE(item(unit, "btnCapture")->property("currentCaptureMode").toInt(), 2);
    QVERIFY(press(unit, "btnCapture"));
    QTRY_COMPARE_WITH_TIMEOUT(recordingRequests(unit).size(), 1, 10000);
    const QStringList request = recordingRequests(unit).first().split(QLatin1Char(','));
    QCOMPARE(request.first(), QStringLiteral("0"));
    // The controller gets the unit's own name of the file.
    const QString video = request.at(1);
    QVERIFY2(video.startsWith(QLatin1String("/mnt/sdcard/DCIM/")) && video.endsWith(QLatin1String(".avi")),
             qPrintable(video));
    QCOMPARE(unit.popupType(), int(POPUP::LOADING));
    // The thumbnail lands beside it, with the same number.
    QTRY_COMPARE_WITH_TIMEOUT(cardFiles(unit, QStringLiteral("thumb")).size(), 1, 10000);
    const QString thumb = cardFiles(unit, QStringLiteral("thumb")).first();
    QCOMPARE(QFileInfo(thumb).completeBaseName(), QFileInfo(video).completeBaseName());
    if (videoWritten)
        QVERIFY(unit.sim.writeFile(video, "recorded"));

    const int syncsBefore = syncCalls(unit);
    for (int status : statuses)
        QVERIFY(unit.report(QStringLiteral("gstStatus"), { status }));
    QVERIFY(unit.settle());

    QCOMPARE(home->recordingState(), state);
    QCOMPARE(item(unit, "btnCapture")->property("currentCaptureMode").toInt(), captureMode);
    QCOMPARE(item(unit, "recordingTimer")->property("isRunning").toBool(), state == 3);
    QCOMPARE(item(unit, "bottomToolbar")->property("isLocked").toBool(), state == 3);
    QCOMPARE(unit.popupType(), popup);
    QCOMPARE(QFileInfo::exists(thumb), thumbKept);
    QCOMPARE(QFileInfo::exists(unit.sim.path(video)), videoKept);
    QCOMPARE(syncCalls(unit) - syncsBefore, syncs);
}

// Below 30 MiB free the recording is saved; only a card that is gone aborts it.
void TestHomeScene::lowCardSavesGoneCardAborts()
{
    HmiUnit unit;
    QVERIFY(startWithCamera(unit));
    HomeScene *home = unit.hmi->mpHomeScene;
    home->handleRecordingEvent(HOMESCENE::eCAPTURE_START);
    QVERIFY(unit.report(QStringLiteral("gstStatus"), { 6 }));
    QTRY_COMPARE_WITH_TIMEOUT(home->recordingState(), 3, 10000);

    HmiTest::setCardSpace(unit.sim, 62333952, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(recordingRequests(unit).size(), 2, 10000);
    QCOMPARE(recordingRequests(unit).last(), QStringLiteral("1,"));
    QCOMPARE(unit.popupType(), int(POPUP::SD_CARD_MEMORY_FULL));
    QVERIFY(!item(unit, "btnCapture")->property("isEnabled").toBool());
    QVERIFY(unit.report(QStringLiteral("gstStatus"), { 1 }));
    QTRY_COMPARE_WITH_TIMEOUT(home->recordingState(), 0, 10000);
    // The card-full message stays over the end of the recording.
    QCOMPARE(unit.popupType(), int(POPUP::SD_CARD_MEMORY_FULL));

    HmiTest::setCardSpace(unit.sim, 62333952, 31166976);
    QTRY_VERIFY_WITH_TIMEOUT(item(unit, "btnCapture")->property("isEnabled").toBool(), 10000);
    home->handleRecordingEvent(HOMESCENE::eCAPTURE_START);
    QVERIFY(unit.report(QStringLiteral("gstStatus"), { 6 }));
    QTRY_COMPARE_WITH_TIMEOUT(home->recordingState(), 3, 10000);
    HmiTest::insertCard(unit.sim, false);
    QTRY_COMPARE_WITH_TIMEOUT(recordingRequests(unit).size(), 4, 10000);
    QCOMPARE(recordingRequests(unit).last(), QStringLiteral("14,"));
    // The card stays gone: one abort, not one per report.
    QTest::qWait(2500);
    QCOMPARE(recordingRequests(unit).size(), 4);
}

// The card runs full while the start is on its way: the recording that then
// begins is saved at the next measurement, with one stop request.
void TestHomeScene::cardFullWhileStartingSavesOnce()
{
    HmiUnit unit;
    QVERIFY(startWithCamera(unit));
    HomeScene *home = unit.hmi->mpHomeScene;
    home->handleRecordingEvent(HOMESCENE::eCAPTURE_START);
    QCOMPARE(home->recordingState(), 2);
    HmiTest::setCardSpace(unit.sim, 62333952, 1024);
    QTRY_COMPARE_WITH_TIMEOUT(unit.popupType(), int(POPUP::SD_CARD_MEMORY_FULL), 10000);
    QCOMPARE(recordingRequests(unit).size(), 1);

    QVERIFY(unit.report(QStringLiteral("gstStatus"), { 6 }));
    QTRY_COMPARE_WITH_TIMEOUT(recordingRequests(unit).size(), 2, 10000);
    QCOMPARE(recordingRequests(unit).last(), QStringLiteral("1,"));
    // Later measurements while the stop is on its way ask nothing more.
    QTest::qWait(2500);
    QCOMPARE(recordingRequests(unit).size(), 2);
    QVERIFY(unit.report(QStringLiteral("gstStatus"), { 1 }));
    QTRY_COMPARE_WITH_TIMEOUT(home->recordingState(), 0, 10000);
}

// The grab writes later: a second press must not take the first one's name.
void TestHomeScene::quickPressesGiveTwoPhotos()
{
    HmiUnit unit;
    QVERIFY(startWithCamera(unit));
    QVERIFY(press(unit, "btnCapture"));
    QVERIFY(press(unit, "btnCapture"));
    QStringList photos;
    QTRY_VERIFY_WITH_TIMEOUT((photos = cardFiles(unit, QStringLiteral("jpg")), photos.size() == 2
                              && QImage(photos.at(0)).size() == QSize(1920, 1080)
                              && QImage(photos.at(1)).size() == QSize(1920, 1080)),
                             15000);
    QTRY_COMPARE_WITH_TIMEOUT(syncCalls(unit), 2, 10000);
    // The flash shows the last photo in the preview.
    QTRY_VERIFY_WITH_TIMEOUT(item(unit, "photoPreview")->opacity() > 0, 5000);
}

// The card gives no file name (its numbering held by another program past
// its bound): the capture is refused on the screen, nothing is written and
// the controller is asked for nothing; once names come again it is taken.
void TestHomeScene::noFileNameRefusesTheCapture_data()
{
    QTest::addColumn<bool>("recording");
    QTest::newRow("photo") << false;
    QTest::newRow("recording") << true;
}

void TestHomeScene::noFileNameRefusesTheCapture()
{
    QFETCH(bool, recording);
    HmiUnit unit;
    QVERIFY(startWithCamera(unit));
    HomeScene *home = unit.hmi->mpHomeScene;
    if (recording) {
        QVERIFY(press(unit, "btnSwitchModes"));
        QTRY_COMPARE(item(unit, "btnCapture")->property("currentCaptureMode").toInt(), 2);
    }
    qputenv("VALD_NUMBERING_LOCK_MS", "300");
    const auto restore = qScopeGuard([] { qunsetenv("VALD_NUMBERING_LOCK_MS"); });
    const QString root = unit.sim.path(QStringLiteral("/mnt/sdcard/DCIM"));
    QVERIFY(QDir().mkpath(root));
    LockHolder holder;
    QVERIFY(holder.hold(root));

    QQuickItem *notice = item(unit, "captureRefusedNotice");
    QVERIFY(notice && !notice->isVisible());
    const QStringList media = { QStringLiteral("jpg"), QStringLiteral("thumb"), QStringLiteral("avi") };
    for (int attempt = 0; attempt < 2; ++attempt) {
        QVERIFY(press(unit, "btnCapture"));
        QTRY_VERIFY_WITH_TIMEOUT(notice->isVisible(), 10000);
        QCOMPARE(item(unit, "captureRefusedText")->property("text").toString(),
                 QStringLiteral("No file could be created on the SD card. Please try again."));
        QVERIFY(unit.settle());
        QCOMPARE(recordingRequests(unit), QStringList());
        QCOMPARE(home->recordingState(), 0);
        QCOMPARE(unit.popupType(), -1);
        for (const QString &suffix : media)
            QCOMPARE(cardFiles(unit, suffix), QStringList());
    }
    // The notice goes by itself.
    QTRY_VERIFY_WITH_TIMEOUT(!notice->isVisible(), 20000);

    QVERIFY(holder.release());
    QVERIFY(press(unit, "btnCapture"));
    if (recording) {
        QTRY_COMPARE_WITH_TIMEOUT(recordingRequests(unit).size(), 1, 10000);
        QVERIFY2(recordingRequests(unit).first().endsWith(QLatin1String(".avi")), qPrintable(recordingRequests(unit).first()));
        QCOMPARE(home->recordingState(), 2);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(cardFiles(unit, QStringLiteral("jpg")).size(), 1, 15000);
    }
    QVERIFY(!notice->isVisible());
}

// A grab that never reports: the empty file that held the name goes.
void TestHomeScene::unwrittenPhotoLeavesNoPlaceholder()
{
    HmiUnit unit;
    QVERIFY(startWithCamera(unit));
    qputenv("VALD_PHOTO_WRITE_TIMEOUT_MS", "1500");
    unit.hmi->mpHomeScene->showPhotoFlash(true);
    // Nothing renders while the window is hidden, so the grab never ends.
    unit.window->hide();
    qunsetenv("VALD_PHOTO_WRITE_TIMEOUT_MS");
    QStringList photos = cardFiles(unit, QStringLiteral("jpg"));
    QCOMPARE(photos.size(), 1);
    QCOMPARE(QFileInfo(photos.first()).size(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(cardFiles(unit, QStringLiteral("jpg")).isEmpty(), 10000);
    unit.window->show();
}

// A grab given up on lands after another photo took its name: that photo stays.
void TestHomeScene::lateGrabLeavesTheNextPhoto()
{
    HmiUnit unit;
    QVERIFY(startWithCamera(unit));
    QSignalSpy grabs(unit.window, SIGNAL(imageSaved(QString,bool)));
    qputenv("VALD_PHOTO_WRITE_TIMEOUT_MS", "1500");
    unit.hmi->mpHomeScene->showPhotoFlash(true);
    // Nothing renders while the window is hidden, so the grab waits.
    unit.window->hide();
    qunsetenv("VALD_PHOTO_WRITE_TIMEOUT_MS");
    const QString name = cardFiles(unit, QStringLiteral("jpg")).value(0);
    QVERIFY(!name.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(name), 10000);
    // The next photo holds the name now.
    QFile next(name);
    QVERIFY(next.open(QIODevice::WriteOnly | QIODevice::NewOnly));
    next.write("the next photo");
    next.close();
    unit.window->show();
    QVERIFY(grabs.wait(15000));
    QVERIFY(next.open(QIODevice::ReadOnly));
    QCOMPARE(next.readAll(), QByteArray("the next photo"));
    // The photo and no hidden grab beside it.
    const QStringList left =
            QDir(QFileInfo(name).path()).entryList({ QStringLiteral("*.jpg") }, QDir::Files | QDir::Hidden);
    QCOMPARE(left, QStringList({ QFileInfo(name).fileName() }));
    QCOMPARE(syncCalls(unit), 0);
}

void TestHomeScene::reelPhotoCarriesTheDisplacement_data()
{
    QTest::addColumn<int>("din9");
    QTest::addColumn<bool>("slowGrab");
    QTest::addColumn<QVector<double>>("laps");
    QTest::addColumn<QString>("comment");
    using L = QVector<double>;
    QTest::newRow("reel") << 8 << false << L{} << "charset=Unicode Displacement: 12.34m";
    QTest::newRow("reel, grab slower than the flash") << 8 << true << L{} << "charset=Unicode Displacement: 12.34m";
    // The laps follow, newest first, each as its own length.
    QTest::newRow("reel, two laps saved") << 8 << false << L{ 9.24, 12.34 }
                                          << "charset=Unicode Displacement: 12.34m\nLap 2: 3.10m\nLap 1: 9.24m";
    QTest::newRow("reel, laps, slow grab") << 8 << true << L{ 9.24, 12.34 }
                                           << "charset=Unicode Displacement: 12.34m\nLap 2: 3.10m\nLap 1: 9.24m";
    QTest::newRow("camera module: no comment") << 6 << false << L{} << QString();
}

void TestHomeScene::reelPhotoCarriesTheDisplacement()
{
    QFETCH(int, din9);
    QFETCH(bool, slowGrab);
    QFETCH(QVector<double>, laps);
    QFETCH(QString, comment);
    HmiUnit unit;
    QVERIFY(startWithCamera(unit, din9));
    QVERIFY(saveLaps(unit, laps));
    QVERIFY(unit.report(QStringLiteral("reelDisplacement"), { 12.34 }));
    QVERIFY(unit.settle());
    const int syncsBefore = syncCalls(unit);
    unit.hmi->mpHomeScene->showPhotoFlash(true);
    if (slowGrab) {
        // Nothing renders while the window is hidden, so the grab waits.
        unit.window->hide();
        QTest::qWait(1500);
        QCOMPARE(syncCalls(unit), syncsBefore);
        unit.window->show();
    }
    QTRY_COMPARE_WITH_TIMEOUT(syncCalls(unit), syncsBefore + 1, 15000);
    const QStringList photos = cardFiles(unit, QStringLiteral("jpg"));
    QCOMPARE(photos.size(), 1);
    QCOMPARE(QImage(photos.first()).size(), QSize(1920, 1080));
    QCOMPARE(exifComment(photos.first()), comment);
}

// Accessory x battery x card.
void TestHomeScene::captureEnabling_data()
{
    QTest::addColumn<int>("din9");
    QTest::addColumn<int>("batteryPct");
    QTest::addColumn<int>("cardFreeKiB");
    QTest::addColumn<bool>("enabled");
    const int none = -100;
    const int noCard = -1;
    QTest::newRow("no accessory") << -1 << 80 << 31166976 << false;
    QTest::newRow("camera, battery never reported") << 6 << none << 31166976 << true;
    QTest::newRow("camera, battery good") << 6 << 80 << 31166976 << true;
    QTest::newRow("camera, no external pack") << 6 << -2 << 31166976 << false;
    QTest::newRow("camera, card nearly full") << 6 << 80 << 20000 << false;
    QTest::newRow("camera, no card") << 6 << 80 << noCard << false;
    QTest::newRow("reel, no external pack") << 8 << -2 << 31166976 << false;
    QTest::newRow("reel, good") << 8 << 80 << 31166976 << true;
    QTest::newRow("locator, no pack, no card") << 7 << -2 << noCard << true;
}

void TestHomeScene::captureEnabling()
{
    QFETCH(int, din9);
    QFETCH(int, batteryPct);
    QFETCH(int, cardFreeKiB);
    QFETCH(bool, enabled);
    HmiUnit unit;
    if (cardFreeKiB < 0)
        HmiTest::insertCard(unit.sim, false);
    else
        HmiTest::setCardSpace(unit.sim, 62333952, cardFreeKiB);
    QVERIFY(unit.start());
    QVERIFY(unit.report(QStringLiteral("imagerStatus"), imager(1, din9)));
    if (batteryPct != -100)
        QVERIFY(unit.report(QStringLiteral("battStatus"), battery(batteryPct)));
    QVERIFY(unit.settle());
    // The storage monitor's first figure has come once the bar shows it.
    QTRY_VERIFY_WITH_TIMEOUT(unit.hmi->mMemoryState != 0 || cardFreeKiB < 0, 10000);
    QTest::qWait(200);
    QCOMPARE(item(unit, "btnCapture")->property("isEnabled").toBool(), enabled);
    const QString image = item(unit, "captureImage")->property("source").toString();
    QCOMPARE(image.endsWith(QLatin1String("_disabled.svg")), !enabled);
}

// Mode switching, the lock while recording, ids the toolbar refuses.
void TestHomeScene::toolbarModesAndLock()
{
    HmiUnit unit;
    QVERIFY(startWithCamera(unit));
    HomeScene *home = unit.hmi->mpHomeScene;
    MorvToolbar *bar = home->toolbar();
    QVERIFY(press(unit, "btnSwitchModes"));
    QTRY_COMPARE(bar->captureMode(), MORV_TYPES::eCAPTURE_VIDEO);
    QCOMPARE(item(unit, "btnSwitchModes")->property("isPhotoCaptureMode").toBool(), false);
    QVERIFY(press(unit, "btnSwitchModes"));
    QTRY_COMPARE(bar->captureMode(), MORV_TYPES::eCAPTURE_PHOTO);

    bar->setCaptureMode(MORV_TYPES::eMEDIA_CAPTURE_MODE(1));
    QCOMPARE(bar->captureMode(), MORV_TYPES::eCAPTURE_PHOTO);
    QVERIFY(unit.logCount(QStringLiteral("cannot mode to ")) == 1);

    bar->setCaptureMode(MORV_TYPES::eCAPTURE_VIDEO);
    QVERIFY(press(unit, "btnCapture"));
    // The controller answers the start request, not the press.
    QTRY_COMPARE_WITH_TIMEOUT(recordingRequests(unit).size(), 1, 10000);
    QVERIFY(unit.report(QStringLiteral("gstStatus"), { 9 }));
    QTRY_COMPARE_WITH_TIMEOUT(bar->captureMode(), MORV_TYPES::eCAPTURE_RECORDING, 10000);
    QTRY_VERIFY(item(unit, "bottomToolbar")->property("isLocked").toBool());
    QVERIFY(!item(unit, "liveViewTouchArea")->isVisible());
    QTRY_COMPARE(item(unit, "btnCapture")->opacity(), 0.5);
    // Locked: the mode button sends nothing; asked directly it refuses.
    bar->processSwitchModesClick();
    QCOMPARE(bar->captureMode(), MORV_TYPES::eCAPTURE_RECORDING);
    QCOMPARE(unit.logCount(QStringLiteral("cannot change modes at this time")), 1);
    QVERIFY(press(unit, "btnCapture"));
    QTRY_COMPARE_WITH_TIMEOUT(recordingRequests(unit).size(), 2, 10000);
    QCOMPARE(recordingRequests(unit).last(), QStringLiteral("1,"));
    QVERIFY(unit.report(QStringLiteral("gstStatus"), { 3 }));
    QTRY_COMPARE_WITH_TIMEOUT(bar->captureMode(), MORV_TYPES::eCAPTURE_VIDEO, 10000);
    QVERIFY(!item(unit, "bottomToolbar")->property("isLocked").toBool());

    // A tap on the picture hides both bars, another brings them back.
    QVERIFY(press(unit, "liveViewTouchArea"));
    QTRY_COMPARE(item(unit, "topStatusbar")->property("isShowing").toBool(), false);
    QCOMPARE(item(unit, "bottomToolbar")->property("isShowing").toBool(), false);
    QVERIFY(press(unit, "liveViewTouchArea"));
    QTRY_COMPARE(item(unit, "bottomToolbar")->property("isShowing").toBool(), true);
}

// A tap on the reel's meter read-out asks first; only the right answer
// zeroes the counter.
void TestHomeScene::meterZeroAsksFirst()
{
    HmiUnit unit;
    QVERIFY(unit.start());
    QVERIFY(unit.report(QStringLiteral("imagerStatus"), imager(1, 8)));
    QVERIFY(unit.settle());
    QTRY_VERIFY(item(unit, "meterZeroArea")->isVisible());
    for (const char *answer : { "btnLeft", "btnRight" }) {
        QVERIFY(press(unit, "meterZeroArea"));
        QTRY_COMPARE_WITH_TIMEOUT(unit.popupType(), int(POPUP::METER_ZERO_COUNTER), 5000);
        QVERIFY2(press(popupButton(answer)), answer);
        QTRY_COMPARE_WITH_TIMEOUT(unit.popupType(), -1, 5000);
    }
    // Requests keep their order: a zero sent by the left answer would be here first.
    QTRY_VERIFY_WITH_TIMEOUT(!unit.callsOf(QStringLiteral("requestSetReelZero")).isEmpty(), 5000);
    QCOMPARE(unit.callsOf(QStringLiteral("requestSetReelZero")).size(), 1);

    // Only a reel has a meter.
    QVERIFY(unit.report(QStringLiteral("imagerStatus"), imager(1, 6)));
    QVERIFY(unit.settle());
    QTRY_VERIFY(!item(unit, "meterZeroArea")->isVisible());
}

// The accessory as the engineering screen names it.
void TestHomeScene::accessoryModeNames()
{
    HmiUnit unit;
    QVERIFY(unit.start());
    QQuickItem *home = item(unit, "homeScene");
    const QStringList names = { "None",       "Quell Module", "SONAK", "Kelda DIN9",
                                "Kelda Wifi", "Kelda Wifi w SONAK", "???" };
    for (int mode = 0; mode < names.size(); ++mode) {
        home->setProperty("accessoryMode", mode);
        QVariant name;
        QVERIFY(QMetaObject::invokeMethod(home, "getAccessoryModeString", Q_RETURN_ARG(QVariant, name)));
        QCOMPARE(name.toString(), names.at(mode));
    }
}

void TestHomeScene::statusBarIcons()
{
    HmiUnit unit;
    QVERIFY(unit.start());
    QQuickItem *bar = item(unit, "topStatusbar");
    QQuickItem *batteryIcon = item(unit, "iconBattery");
    QCOMPARE(batteryIcon->property("text").toString(), QStringLiteral(" ???"));

    const QVector<tBatteryLook> unitBattery = { { 100, "Battery-100", false }, { 75, "Battery-80", false },
                                                { 50, "Battery-40", false },   { 25, "Battery-20", false },
                                                { 10, "Battery-Empty", false }, { 0, "Battery-Empty-red", true },
                                                { 60, "Battery-Empty", true } };
    QCOMPARE(batteryMismatches(unit, "iconBattery", QStringLiteral("battStatus"), battery, unitBattery), QString());
    QCOMPARE(batteryIcon->property("text").toString(), QStringLiteral(" 60%"));
    QVERIFY(unit.report(QStringLiteral("battStatus"), battery(-2)));
    QVERIFY(unit.settle());
    QVERIFY(!batteryIcon->isVisible());

    StatusBar *status = unit.hmi->mpHomeScene->statusBar();
    status->setMemoryLevel(24);
    QVERIFY(item(unit, "iconSDCard")->property("source").toString().endsWith("SD-CardFull.svg"));
    status->setMemoryLevel(5);
    QCOMPARE(item(unit, "iconSDCard")->property("text").toString(), QStringLiteral("  5%"));
    status->setMemoryLevel(25);
    QVERIFY(item(unit, "iconSDCard")->property("source").toString().endsWith("SD-Card.svg"));
    status->setLED(0);
    QCOMPARE(bar->property("iconLEDLevel").toString(), QStringLiteral("0/4"));
    unit.hmi->mpHomeScene->updateZoomLvl(1.5);
    QCOMPARE(bar->property("iconZoomLevel").toInt(), 150);
    unit.hmi->mpHomeScene->updateVolumeLvl(3);
    QCOMPARE(bar->property("iconVolumePct").toInt(), 100);

    // Locator on a reel over Wi-Fi: the left group pushes the clock right.
    QVERIFY(unit.report(QStringLiteral("reelWifiStatus"), { 4 }));
    QVERIFY(unit.report(QStringLiteral("imagerStatus"), imager(1, 7)));
    QVERIFY(unit.report(QStringLiteral("reelBatteryShared"), { false }));
    QVERIFY(unit.report(QStringLiteral("reelBattery"), { 5 }));
    QVERIFY(unit.settle());
    QCOMPARE(bar->property("accessoryMode").toInt(), 5);
    for (const char *shown : { "iconReelBattery", "iconReelFrequency", "iconSonakFrequency", "iconVolume", "iconDepth",
                               "iconHeadset", "iconWifi", "iconSDCard" })
        QVERIFY2(item(unit, shown)->isVisible(), shown);
    for (const char *hidden : { "iconLED", "iconZoom" })
        QVERIFY2(!item(unit, hidden)->isVisible(), hidden);
    QVERIFY(item(unit, "iconReelBattery")->property("textColor").value<QColor>() == QColor("#e60000"));
    QQuickItem *left = item(unit, "statusLeftGroup");
    QQuickItem *clock = item(unit, "txtClockIcon");
    QTRY_VERIFY(clock->x() >= left->x() + left->width());

    // Setting the time speeds the clock up once; it slows down by itself.
    unit.hmi->handleSetTime(10, 30);
    QCOMPARE(clock->property("isFastUpdates").toBool(), true);
    QTRY_COMPARE_WITH_TIMEOUT(clock->property("isFastUpdates").toBool(), false, 15000);
}

// A first report equal to the default still replaces " ???".
void TestHomeScene::firstReportsClearPlaceholders()
{
    HmiUnit unit;
    HmiTest::setCardSpace(unit.sim, 62333952, 100);
    QVERIFY(unit.start());
    QQuickItem *reel = item(unit, "iconReelBattery");
    QCOMPARE(reel->property("text").toString(), QStringLiteral(" ???"));
    QTRY_COMPARE_WITH_TIMEOUT(item(unit, "iconSDCard")->property("text").toString(), QStringLiteral("  0%"), 10000);
    QVERIFY(unit.report(QStringLiteral("reelBattery"), { 0 }));
    QVERIFY(unit.settle());
    QCOMPARE(reel->property("text").toString(), QStringLiteral("  0%"));
    QVERIFY(reel->property("source").toString().endsWith(QLatin1String("Battery-Empty-red.svg")));
    QVERIFY(reel->property("textColor").value<QColor>() == QColor("#e60000"));
}

// The reel reports any percent; its table's levels are lower bounds.
void TestHomeScene::reelBatteryLevels()
{
    HmiUnit unit;
    QVERIFY(unit.start());
    QVERIFY(unit.report(QStringLiteral("imagerStatus"), imager(1, 8)));
    QVERIFY(unit.report(QStringLiteral("reelBatteryShared"), { false }));
    QVERIFY(unit.settle());
    // The stamp over the picture never repeats the reel's meter.
    QVERIFY(!item(unit, "meterStampOverlay")->isVisible());
    const QVector<tBatteryLook> rows = { { 100, "Battery-100", false }, { 87, "Battery-80", false },
                                         { 75, "Battery-80", false },   { 60, "Battery-40", false },
                                         { 25, "Battery-20", false },   { 15, "Battery-20", false },
                                         { 12, "Battery-Empty", false }, { 7, "Battery-Empty", true },
                                         { 3, "Battery-Empty-red", true }, { 0, "Battery-Empty-red", true } };
    QCOMPARE(batteryMismatches(unit, "iconReelBattery", QStringLiteral("reelBattery"),
                               [](int level) { return QVariantList{ level }; }, rows),
             QString());
}

// Depth measurement with the capture button, and the line position's smoothing.
void TestHomeScene::locatorMeasurementAndSmoothing()
{
    HmiUnit unit;
    QVERIFY(unit.start());
    QVERIFY(unit.report(QStringLiteral("imagerStatus"), imager(1, 7)));
    QVERIFY(unit.settle());
    QQuickItem *home = item(unit, "homeScene");
    QTRY_VERIFY(item(unit, "btnCapture")->property("isEnabled").toBool());

    const auto report = [&](int mode, int level, double depth, int arrow) {
        return unit.locator.emitSignal(QStringLiteral("sonakUpdateDataReport"),
                                       { mode, 0, level, depth, arrow, true });
    };
    // Arrow in, position shown; each report's level marks it as handled.
    const QVector<QPair<int, int>> positions = { { 2, 2 }, { 2, 2 }, { 0, 0 }, { 1, 1 }, { 0, 0 } };
    int level = 0;
    for (const auto &p : positions) {
        level += 24;
        QVERIFY(report(1, level, 0.0, p.first));
        QTRY_COMPARE_WITH_TIMEOUT(home->property("sonakSigStrengthPct").toInt(), 100 * level / 240, 5000);
        QCOMPARE(home->property("sonakPosition").toInt(), p.second);
    }
    QVERIFY(report(1, 500, 0.0, 2));
    QTRY_COMPARE_WITH_TIMEOUT(home->property("sonakSigStrengthPct").toInt(), 100, 5000);

    QVERIFY(press(unit, "btnCapture"));
    QTRY_COMPARE_WITH_TIMEOUT(unit.popupType(), int(POPUP::LOADING), 5000);
    const auto modeRequests = [&] {
        QVector<int> modes;
        for (const FakeDBusService::tCall &call : unit.locator.calls()) {
            if (call.member == QLatin1String("sonakSetMode"))
                modes << call.args.value(0).toInt();
        }
        return modes;
    };
    QTRY_COMPARE_WITH_TIMEOUT(modeRequests(), QVector<int>{ 2 }, 5000);
    QVERIFY(cardFiles(unit, QStringLiteral("jpg")).isEmpty());
    QVERIFY(report(2, 0, 1.25, 1));
    QTRY_COMPARE_WITH_TIMEOUT(unit.popupType(), int(POPUP::SONAK_MEASURE), 5000);
    QCOMPARE(item(unit, "topStatusbar")->property("iconDepthVal").toString(), QStringLiteral("1.25m"));
    QQuickItem *popup = qobject_cast<QQuickItem *>(MorvPopup::pMorvPopupInstance->qmlObject());
    QCOMPARE(popup->property("sonakMeasurement").toString(), QStringLiteral("1.25m"));

    unit.hmi->mpHomeScene->closePopup();
    // The locator's view: grey ground, red cross and figures.
    QImage shot;
    QTRY_VERIFY_WITH_TIMEOUT((shot = unit.window->grabWindow(), pixelsOf(shot, QColor("#404040")) > 100000
                              && pixelsOf(shot, QColor("#e60000")) > 3000),
                             10000);
    QVERIFY(shot.save(docsImage("home-locator-view.png")));
}

void TestHomeScene::luminance_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<double>("expected");
    QTest::newRow("white") << QColor(Qt::white) << 254.0;
    QTest::newRow("black") << QColor(Qt::black) << 0.0;
    QTest::newRow("pure green") << QColor(0, 255, 0) << 182.0;
    QTest::newRow("pure red") << QColor(255, 0, 0) << 54.0;
}

void TestHomeScene::luminance()
{
    QFETCH(QColor, colour);
    QFETCH(double, expected);
    QImage image(75, 75, QImage::Format_RGB32);
    image.fill(colour);
    QCOMPARE(SelectiveExposureHandler::getAvgLuminanceOfImage(image), expected);
    QCOMPARE(SelectiveExposureHandler::getAvgLuminanceOfImage(QImage()), 0.0);
}

// The loop on solid pictures: one step a frame with the camera module; a
// frame and the controller's echo with a reel.
void TestHomeScene::exposureLoop_data()
{
    QTest::addColumn<int>("din9");
    QTest::addColumn<int>("luminance");
    QTest::addColumn<int>("request");
    // 102 and 153 lie outside; the direction splits at half of 255.
    QTest::newRow("102 is dark: raises") << 6 << 102 << 51;
    QTest::newRow("103 is medium") << 6 << 103 << -1;
    QTest::newRow("127 is medium") << 6 << 127 << -1;
    QTest::newRow("128 is medium") << 6 << 128 << -1;
    QTest::newRow("152 is medium") << 6 << 152 << -1;
    QTest::newRow("153 is bright: lowers") << 6 << 153 << 49;
    QTest::newRow("reel, dark") << 8 << 40 << 51;
    QTest::newRow("reel, bright") << 8 << 254 << 49;
}

void TestHomeScene::exposureLoop()
{
    QFETCH(int, din9);
    QFETCH(int, luminance);
    QFETCH(int, request);
    const QColor colour = colourMeasuring(luminance);
    QVERIFY(colour.isValid());

    HmiUnit unit;
    QVERIFY(unit.start());
    QVERIFY(unit.report(QStringLiteral("imagerStatus"), imager(1, din9)));
    QVERIFY(unit.settle());
    // A solid picture in place of the camera's.
    QQmlComponent component(&unit.engine);
    component.setData(QByteArray("import QtQuick 2.9\nRectangle { anchors.fill: parent; color: \"")
                              + colour.name().toLatin1() + "\" }",
                      QUrl());
    auto *solid = qobject_cast<QQuickItem *>(component.create());
    QVERIFY(solid);
    solid->setParentItem(item(unit, "videoPlayerContainer"));
    VideoHandler *video = VideoHandler::getInstance();
    QQuickItem *square = item(unit, "selectiveExposure");

    QVERIFY(holdForExposure(unit));
    QTRY_VERIFY_WITH_TIMEOUT(square->isVisible(), din9 == 6 ? 2000 : 5000);
    QVERIFY(unit.report(QStringLiteral("manualExposureStatus"), { true }));
    QTRY_VERIFY_WITH_TIMEOUT(item(unit, "manualExposure")->isVisible(), 5000);
    if (luminance == 40)
        QVERIFY(unit.window->grabWindow().save(docsImage("home-exposure-square.png")));

    emit video->frameAvailable();
    const QString done = QStringLiteral("Selective exposure done");
    if (request < 0) {
        QTRY_COMPARE_WITH_TIMEOUT(unit.logCount(done), 1, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!square->isVisible(), 5000);
        QVERIFY(unit.callsOf(QStringLiteral("requestSetExposureValue")).isEmpty());
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(unit.callsOf(QStringLiteral("requestSetExposureValue")),
                              QStringList{ QString::number(request) }, 5000);
    // The next step: a frame alone with the camera module; with a reel it
    // waits for the controller's echo too.
    emit video->frameAvailable();
    if (din9 == 6) {
        QTRY_COMPARE_WITH_TIMEOUT(unit.callsOf(QStringLiteral("requestSetExposureValue")).size(), 2, 5000);
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(
            unit.logCount(QStringLiteral("still waiting on confirmation that exposure was set")) > 0, 5000);
    QCOMPARE(unit.callsOf(QStringLiteral("requestSetExposureValue")).size(), 1);
    QVERIFY(unit.report(QStringLiteral("manualExposureValue"), { request }));
    const int next = request > 50 ? request + 1 : request - 1;
    QTRY_COMPARE_WITH_TIMEOUT(unit.callsOf(QStringLiteral("requestSetExposureValue")).value(1),
                              QString::number(next), 5000);
    QCOMPARE(item(unit, "manualExposure")->property("sliderValue").toInt(), request);
}

// The real controller in the simulated unit: a photo and a recording.
void TestHomeScene::exposureSquareOnlyWithItsAccessories_data()
{
    QTest::addColumn<int>("numCam");
    QTest::addColumn<int>("din9");
    QTest::newRow("nothing attached") << 0 << -1;
    QTest::newRow("locator") << 1 << 7;
}

// Press and hold on the picture offers the square with the camera module
// and the reels only: elsewhere nothing shows and nothing is asked.
void TestHomeScene::exposureSquareOnlyWithItsAccessories()
{
    QFETCH(int, numCam);
    QFETCH(int, din9);
    HmiUnit unit;
    QVERIFY(unit.start());
    QVERIFY(unit.report(QStringLiteral("imagerStatus"), imager(numCam, din9)));
    QVERIFY(unit.settle());
    QQuickItem *square = item(unit, "selectiveExposure");
    QVERIFY(press(unit, "liveViewTouchArea", 1500));
    // Longer than the square's delay after a request in any mode.
    QTest::qWait(3000);
    QVERIFY(!square->isVisible());
    QVERIFY(!unit.callsOf(QStringLiteral("requestSetManualExposureStatus")).contains(QStringLiteral("true")));
    QVERIFY(unit.callsOf(QStringLiteral("requestSetExposureValue")).isEmpty());
}

// The controller switching manual exposure off takes the square away.
void TestHomeScene::exposureOffHidesTheSquare()
{
    HmiUnit unit;
    QVERIFY(startWithCamera(unit));
    QQuickItem *square = item(unit, "selectiveExposure");
    QVERIFY(holdForExposure(unit));
    QTRY_VERIFY_WITH_TIMEOUT(square->isVisible(), 5000);
    QVERIFY(unit.report(QStringLiteral("manualExposureStatus"), { true }));
    QTRY_VERIFY_WITH_TIMEOUT(item(unit, "manualExposure")->isVisible(), 5000);
    QVERIFY(unit.report(QStringLiteral("manualExposureStatus"), { false }));
    QTRY_VERIFY_WITH_TIMEOUT(!square->isVisible(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!item(unit, "manualExposure")->isVisible(), 5000);
}

void TestHomeScene::realControllerPhotoAndRecording()
{
    HmiUnit unit;
    QVERIFY(insertCardAndCamera(unit));
    TiedProcess dravik;
    QVERIFY2(unit.startController(dravik, QStringLiteral(DRAVIK_BIN)), dravik.readAll().constData());
    QVERIFY(unit.start(false, true));
    const bool accessory = QTest::qWaitFor([&] { return unit.hmi->mAccessoryMode != 0; }, 20000);
    if (!accessory)
        HmiTest::stopProcess(dravik);
    QVERIFY2(accessory, "dravik reported no camera module with the simulated camera plugged in");
    QTRY_VERIFY_WITH_TIMEOUT(item(unit, "btnCapture")->property("isEnabled").toBool(), 20000);
    const QImage camera(unit.cameraPicture());
    QVERIFY(!camera.isNull());
    QQuickItem *videoItem = item(unit, "videoPlayer");
    const auto pictureShown = [&](const QImage &shot) {
        const QRectF r = videoItem->mapRectToScene(QRectF(0, 0, videoItem->width(), videoItem->height()));
        return difference(shot.copy(r.toRect()), camera) < 40;
    };
    // The controller's first battery reading, so the picture shows it.
    QTRY_VERIFY_WITH_TIMEOUT(item(unit, "topStatusbar")->property("battReported").toBool(), 20000);
    QImage shot;
    QTRY_VERIFY_WITH_TIMEOUT((shot = unit.window->grabWindow(), pictureShown(shot)), 30000);
    QVERIFY(shot.save(docsImage("home-live-view.png")));

    const int syncsBefore = syncCalls(unit);
    QVERIFY(press(unit, "btnCapture"));
    QTRY_COMPARE_WITH_TIMEOUT(syncCalls(unit), syncsBefore + 1, 15000);
    const QStringList photos = cardFiles(unit, QStringLiteral("jpg"));
    QCOMPARE(photos.size(), 1);
    const QImage photo(photos.first());
    QCOMPARE(photo.size(), QSize(1920, 1080));
    // The photo is the camera's picture, as the live view shows it, grown to 1920 x 1080.
    QQuickItem *container = item(unit, "videoPlayerContainer");
    const double sx = 1920.0 / container->width(), sy = 1080.0 / container->height();
    const QRectF inContainer = videoItem->mapRectToItem(container, QRectF(0, 0, videoItem->width(), videoItem->height()));
    const QRect scaled(qRound(inContainer.x() * sx), qRound(inContainer.y() * sy), qRound(inContainer.width() * sx),
                       qRound(inContainer.height() * sy));
    QVERIFY2(difference(photo.copy(scaled), camera) < 40, qPrintable(QString::number(difference(photo.copy(scaled), camera))));

    // The flash comes after the grab and takes every touch while it shows.
    QTRY_VERIFY_WITH_TIMEOUT(item(unit, "photoPreview")->opacity() > 0, 10000);
    QVERIFY(!item(unit, "photoFlash")->isVisible());
    QVERIFY(press(unit, "btnSwitchModes"));
    QTRY_COMPARE(item(unit, "btnCapture")->property("currentCaptureMode").toInt(), 2);
    QVERIFY(press(unit, "btnCapture"));
    QTRY_COMPARE_WITH_TIMEOUT(unit.hmi->mpHomeScene->recordingState(), 3, 20000);
    QVERIFY(item(unit, "bottomToolbar")->property("isLocked").toBool());
    // The timer has moved on; a busy machine may skip any one second of it.
    QTRY_VERIFY_WITH_TIMEOUT(item(unit, "recordingTime")->property("text").toString() != QLatin1String("00:00"), 20000);
    QVERIFY(unit.window->grabWindow().save(docsImage("recording-locked-toolbar.png")));
    QVERIFY(press(unit, "btnCapture"));
    QTRY_COMPARE_WITH_TIMEOUT(unit.hmi->mpHomeScene->recordingState(), 0, 20000);
    const QStringList videos = cardFiles(unit, QStringLiteral("avi"));
    const QStringList thumbs = cardFiles(unit, QStringLiteral("thumb"));
    QCOMPARE(videos.size(), 1);
    QCOMPARE(thumbs.size(), 1);
    QCOMPARE(QFileInfo(videos.first()).completeBaseName(), QFileInfo(thumbs.first()).completeBaseName());
    QProcess discoverer;
    discoverer.start(QStringLiteral("gst-discoverer-1.0"), { videos.first() });
    QVERIFY(discoverer.waitForFinished(30000));
    const QString info = QString::fromUtf8(discoverer.readAllStandardOutput());
    QVERIFY2(discoverer.exitCode() == 0 && info.contains(QLatin1String("Duration")), qPrintable(info));
    HmiTest::stopProcess(dravik);
}

// The controller ends in the middle of a recording and comes back: the
// screen ends the recording, whose file keeps what was written, and records
// again with the new controller.
void TestHomeScene::controllerRestartEndsTheRecording()
{
    HmiUnit unit;
    QVERIFY(insertCardAndCamera(unit));
    TiedProcess first;
    QVERIFY2(unit.startController(first, QStringLiteral(DRAVIK_BIN)), first.readAll().constData());
    QVERIFY(unit.start(false));
    QTRY_VERIFY_WITH_TIMEOUT(unit.hmi->mAccessoryMode != 0, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(item(unit, "btnCapture")->property("isEnabled").toBool(), 20000);
    HomeScene *home = unit.hmi->mpHomeScene;
    // What the screen heard, shown with the controller's log if it stops
    // recording before its time.
    QStringList heard;
    dravikDbus *controller = unit.hmi->mpDBusHandler->mpDravikDbus;
    connect(controller, &dravikDbus::updateGstStatus, this,
            [&heard](int status) { heard << QStringLiteral("gstStatus %1").arg(status); });
    connect(controller, &dravikDbus::controllerStarted, this, [&heard] { heard << QStringLiteral("controllerStarted"); });
    QByteArray firstLog;
    const auto story = [&] {
        firstLog += first.readAll();
        return QStringLiteral("heard: %1\ncontroller:\n%2")
                .arg(heard.join(QLatin1String(", ")), QString::fromLocal8Bit(firstLog.right(6000)));
    };
    QVERIFY(press(unit, "btnSwitchModes"));
    QTRY_COMPARE(item(unit, "btnCapture")->property("currentCaptureMode").toInt(), 2);
    QVERIFY(press(unit, "btnCapture"));
    QTRY_COMPARE_WITH_TIMEOUT(home->recordingState(), 3, 20000);
    QCOMPARE(cardFiles(unit, QStringLiteral("avi")).size(), 1);
    const QString video = cardFiles(unit, QStringLiteral("avi")).first();
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(video).size() > 0, 20000);
    QVERIFY2(home->recordingState() == 3, qPrintable(story()));

    // Killed outright: nothing reports the end. The screen goes on meanwhile.
    QVERIFY(::kill(pid_t(first.processId()), SIGKILL) == 0);
    QVERIFY(first.waitForFinished(20000));
    QTRY_VERIFY_WITH_TIMEOUT(!QDBusConnection::systemBus().interface()->isServiceRegistered(
                                     QStringLiteral("com.valdrix.Dravik")), 20000);
    QVERIFY2(home->recordingState() == 3, qPrintable(story()));

    // The screen leaves the recording within a bound of the new controller's
    // bus name appearing, however its start goes.
    QElapsedTimer clock;
    clock.start();
    qint64 back = -1;
    QDBusServiceWatcher owner(QStringLiteral("com.valdrix.Dravik"), QDBusConnection::systemBus(),
                              QDBusServiceWatcher::WatchForRegistration);
    connect(&owner, &QDBusServiceWatcher::serviceRegistered, this, [&] { back = clock.elapsed(); });
    TiedProcess second;
    QVERIFY2(unit.startController(second, QStringLiteral(DRAVIK_BIN)), second.readAll().constData());
    QTRY_VERIFY_WITH_TIMEOUT(back >= 0, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(home->recordingState(), 0, 20000);
    QVERIFY2(clock.elapsed() - back < 10000, qPrintable(QStringLiteral("%1 ms\n").arg(clock.elapsed() - back) + story()));
    QCOMPARE(item(unit, "btnCapture")->property("currentCaptureMode").toInt(), 2);
    QVERIFY(!item(unit, "bottomToolbar")->property("isLocked").toBool());
    QVERIFY(!item(unit, "recordingTimer")->property("isRunning").toBool());
    QCOMPARE(unit.popupType(), -1);
    QVERIFY(QFileInfo(video).size() > 0);
    QCOMPARE(cardFiles(unit, QStringLiteral("thumb")).size(), 1);

    // The new controller records the next one. A start asked before its
    // camera line is linked is refused, and asked again.
    QTRY_VERIFY_WITH_TIMEOUT(item(unit, "btnCapture")->property("isEnabled").toBool(), 20000);
    QSignalSpy starts(home, &HomeScene::requestStartVideo);
    for (int attempt = 0; attempt < 10 && home->recordingState() != 3; ++attempt) {
        const int asked = starts.count();
        QVERIFY(press(unit, "btnCapture"));
        QTRY_VERIFY_WITH_TIMEOUT(starts.count() > asked, 20000);
        QTRY_VERIFY2_WITH_TIMEOUT(home->recordingState() == 3 || home->recordingState() == 0, qPrintable(story()),
                                  20000);
    }
    QVERIFY2(home->recordingState() == 3, qPrintable(story()));
    QVERIFY(press(unit, "btnCapture"));
    QTRY_COMPARE_WITH_TIMEOUT(home->recordingState(), 0, 20000);
    QCOMPARE(cardFiles(unit, QStringLiteral("avi")).size(), 2);
    HmiTest::stopProcess(second);
}

VALD_PRIVATE_X_TEST_MAIN(TestHomeScene)
#include "tst_homescene.moc"
