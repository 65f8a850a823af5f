/*
 * Drives the device panel in the shell's real window and checks both directions: presses must
 * become requests recorded by the fake controller and locator, and reported states must move the
 * sliders, rows and titles. A test usually calls setAccessory(), then showPanel(), then pressRow()
 * or pressSlider(), which wait for the layout, page to the item and click until the press is
 * taken. One HmiUnit is shared by the tests; init() resets only popup and scene, so laps, units
 * and zoom carry over from one test to the next. The two tests with the real controller replace
 * that unit with a fresh one and therefore come last.
 */
#include "DocsImage.h"
#include "DeviceScene.h"
#include "HmiUnit.h"
#include "MainQml.h"
#include "MenuRowSetting.h"
#include "MenuRowSlider.h"
#include "MenuSettingColumn.h"
#include "MorvPopup.h"
#include "MorvTranslator.h"
#include "PersistenceHandler.h"
#include "PrivateXServer.h"
#include "TestBus.h"
#include "TiedProcess.h"

#include <gst/gst.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <functional>

using HmiTest::HmiUnit;

namespace {

// Row pressed and the state asked for.
using tPresses = QVector<QPair<int, int>>;

// Arguments of an imagerStatus report in the order of the signal. Only the fifth and sixth vary
// between the accessories; the others stay fixed.
QVariantList imager(int numCam, int din9)
{
    return { 1, 1, 0, false, numCam, din9, 255, 0, 4, 1280, 720, 0 };
}

// Pixels near one colour inside a rectangle of the picture.
int pixelsOf(const QImage &image, const QRect &area, const QColor &colour)
{
    int count = 0;
    // Clipping keeps pixelColor() inside the picture. An area wholly outside, or a null picture,
    // leaves an empty rectangle whose bottom lies above its top, so the count is 0.
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Sum of the differences of the three channels. Against white, (250, 240, 245) gives 5
            // + 15 + 10 = 30 and counts; (240, 240, 240) gives 45 and does not.
            const int distance = qAbs(c.red() - colour.red()) + qAbs(c.green() - colour.green())
                                 + qAbs(c.blue() - colour.blue());
            count += distance < 40 ? 1 : 0;
        }
    }
    return count;
}

}

// Needed to pass the type through addColumn and QFETCH. The macro cannot take a type with a comma
// in it, hence the alias, and it must stand outside any namespace.
Q_DECLARE_METATYPE(tPresses)

// The device panel on the real main window and shell, against a stand-in
// controller and locator on a private bus; presses are X input (xdotool) in a
// real window on an X server of the test's own.
class TestDeviceScene : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void sliderPressesBecomeRequests_data();
    void sliderPressesBecomeRequests();
    void zoomReportsMoveTheSlider_data();
    void zoomReportsMoveTheSlider();
    void ledReportsMoveTheSlider();
    void mainPageFollowsTheAccessory_data();
    void mainPageFollowsTheAccessory();
    void sondePressSequences_data();
    void sondePressSequences();
    void lapsInFeetAndTheirComment();
    void clearLapsAsksOnlyWithLaps();
    void pagingByShownRows();
    void unknownIdsAreLogged_data();
    void unknownIdsAreLogged();
    void manualExposureLeavesForTheLiveView();
    void panelCloses_data();
    void panelCloses();
    void realControllerAnswersLightAndZoom();
    void realControllerZoomStops_data();
    void realControllerZoomStops();

private:
    // The accessors below start from mUnit at each call, so they follow when a test replaces the
    // unit. Pointers a test has stored from them do not.
    HMIMain *shell() const { return mUnit->hmi; }
    DeviceScene *scene() const { return shell()->mpDeviceScene; }
    MenuSettingColumn *column() const { return scene()->column(); }
    QQuickItem *sceneItem() const { return qobject_cast<QQuickItem *>(scene()->qmlObject()); }
    // An item of the device panel's document (the settings menu has the same names).
    QQuickItem *item(const char *name) const { return sceneItem()->findChild<QQuickItem *>(QLatin1String(name)); }
    // Passes a null parent on as a null result, so lookups can be nested and checked once at the
    // end.
    static QQuickItem *child(QQuickItem *from, const char *name)
    {
        return from ? from->findChild<QQuickItem *>(QLatin1String(name)) : nullptr;
    }
    QQuickItem *rowItem(int index) const;
    QQuickItem *sliderItem(int index) const;
    // Integer arithmetic: a sceneHeight of 720 gives rows of 120 and sliders of (720 - 360) / 2 =
    // 180.
    int rowHeight() const { return mUnit->window->property("sceneHeight").toInt() / 6; }
    int sliderHeight() const { return (mUnit->window->property("sceneHeight").toInt() - 3 * rowHeight()) / 2; }
    bool xClick(QQuickItem *target, QPointF local = QPointF(-1, -1), int clicks = 1)
    {
        return HmiUnit::click(target, local, clicks);
    }
    bool pressUntil(QQuickItem *target, const std::function<bool()> &taken, QPointF local = QPointF(-1, -1));
    bool pressRow(int index);
    bool pressSlider(int index, int step);
    // The step the slider's handle is drawn on (0 when it lies on none).
    int knobStep(int index) const;
    bool startRealController(TiedProcess &dravik);
    bool setAccessory(int mode);
    void showPanel();
    bool report(const QString &name, const QVariantList &args) { return mUnit->report(name, args); }
    QVariantList lastCall(const FakeDBusService &service, const QString &member) const;
    int callCount(const FakeDBusService &service, const QString &member) const;
    bool settled();
    bool scrollTo(QQuickItem *target);
    int whiteIn(const QImage &shot, QQuickItem *area) const;
    QImage shoot(const QString &name);

    // Declared before mUnit, so the bus outlives the unit that uses it.
    TestBus mBus;
    QScopedPointer<HmiUnit> mUnit;
};

void TestDeviceScene::initTestCase()
{
    QVERIFY(mBus.start());
    gst_init(nullptr, nullptr);
    // Set before the unit is created, so the shell finds it from the start. A free port keeps runs
    // at the same time from taking each other's.
    qputenv("VALD_UI_VIDEO_PORT", QByteArray::number(TestBroker::freeUdpPort()));
    mUnit.reset(new HmiUnit);
    QVERIFY(mUnit->start());
    QVERIFY(shell()->mpDeviceScene);
}

void TestDeviceScene::init()
{
    // Runs before every data row, not just once per test. A popup left open by a failed row would
    // otherwise cover the next one.
    MorvPopup::closePopup();
    shell()->showScene(MORV_TYPES::eSCENE_HOME, nullptr);
    // The panel is fully out when its x is minus its width. Waiting for this keeps the next test
    // from opening it while it still slides.
    QTRY_COMPARE(item("devicePanel")->x(), -item("devicePanel")->width());
}

void TestDeviceScene::cleanupTestCase()
{
    mUnit.reset();
    // No event loop runs after this point, so objects that were handed to deleteLater() are
    // deleted here by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QQuickItem *TestDeviceScene::rowItem(int index) const
{
    MenuRowSetting *row = column()->getRow(index);
    return row ? qobject_cast<QQuickItem *>(row->qmlObject()) : nullptr;
}

QQuickItem *TestDeviceScene::sliderItem(int index) const
{
    // The count is checked before getSlider() is called, so a page with fewer sliders gives a null
    // item instead of a request for a slider it lacks.
    MenuRowSlider *slider = index < column()->getSliderCnt() ? column()->getSlider(index) : nullptr;
    return slider ? qobject_cast<QQuickItem *>(slider->qmlObject()) : nullptr;
}

// Presses again until the press is taken (a row ignores presses for 250 ms
// after one, and the X server may still be moving the pointer).
bool TestDeviceScene::pressUntil(QQuickItem *target, const std::function<bool()> &taken, QPointF local)
{
    // Each press gets a second to show its effect, and new presses start for ten seconds. The
    // condition must turn true within that second, or the press is repeated: a slow "add lap"
    // would then add two. False means that the click could not be delivered or that no press was
    // taken.
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        if (!xClick(target, local))
            return false;
        if (QTest::qWaitFor(taken, 1000))
            return true;
    }
    return false;
}

bool TestDeviceScene::pressRow(int index)
{
    QQuickItem *row = rowItem(index);
    // The order matters: until the page is settled, items of the page before may still stand in
    // the column and the positions used for paging would be wrong.
    if (!row || !settled() || !scrollTo(row))
        return false;
    // Created after the paging, so it holds only signals that come from here on.
    QSignalSpy clicks(sceneItem(), SIGNAL(buttonClick(int)));
    // Read before the press, because a row's press can load another page and replace the row.
    const int id = row->property("buttonId").toInt();
    return pressUntil(row, [&] {
        for (const QList<QVariant> &args : qAsConst(clicks)) {
            if (args.value(0).toInt() == id)
                return true;
        }
        return false;
    });
}

// Pages with the paging buttons, as a user would, until the item shows whole.
bool TestDeviceScene::scrollTo(QQuickItem *target)
{
    QQuickItem *col = item("colMenuSettings");
    QQuickItem *area = col->parentItem();
    // The limit ends the search for an item that never fits whole, for example one taller than the
    // area.
    for (int page = 0; page < 20; ++page) {
        const int idx = col->property("idxInView").toInt();
        qreal before = 0;
        // Hidden items count in idxInView but take no height, so only the visible ones before the
        // index add up to the column's offset.
        for (int i = 0; i < idx && i < col->childItems().size(); ++i)
            before += col->childItems().at(i)->isVisible() ? col->childItems().at(i)->height() : 0;
        // Waits until the column has come to rest at y = -before, because paging presses are
        // ignored while it moves. Both sides are shifted by 1 since qFuzzyCompare does not work
        // when a value is 0: at the top this compares 1 with 1, not 0 with -0.
        if (!QTest::qWaitFor([&] { return qFuzzyCompare(1 + col->y(), 1 - before); }, 5000))
            return false;
        // Mapped into the column's parent, the fixed area through which the column is seen, so a
        // negative top means that the item lies above it. The half pixel below allows for
        // rounding.
        const QRectF r = target->mapRectToItem(area, QRectF(0, 0, target->width(), target->height()));
        if (r.top() >= -0.5 && r.bottom() <= area->height() + 0.5)
            return true;
        QQuickItem *button = child(item("pagingRow"), r.top() < 0 ? "btnPageUp" : "btnPageDown");
        // Only the index is awaited here; the next turn of the loop waits for the movement itself.
        if (!pressUntil(button, [&] { return col->property("idxInView").toInt() != idx; }))
            return false;
    }
    return false;
}

// Steps are 1-based; a press on the step the handle stands on moves nothing.
bool TestDeviceScene::pressSlider(int index, int step)
{
    QQuickItem *row = sliderItem(index);
    QQuickItem *smooth = row ? row->findChild<QQuickItem *>(QStringLiteral("smoothSlider")) : nullptr;
    if (!smooth || !smooth->isVisible() || !settled() || !scrollTo(row))
        return false;
    const int positions = smooth->property("numPositions").toInt();
    // The steps are spread evenly from the left edge to the right edge. On a slider 400 wide with
    // 5 positions, step 3 is pressed at 2 * 400 / 4 = 200. A single position would divide by zero
    // and is pressed at 0.
    const qreal x = positions > 1 ? (step - 1) * smooth->width() / (positions - 1) : 0;
    QSignalSpy moved(row, SIGNAL(sliderUpdate(int,int)));
    // The second argument of sliderUpdate is the step. Looking at the last signal lets a press
    // that landed on another step be followed by a better one.
    return pressUntil(smooth, [&] { return !moved.isEmpty() && moved.last().value(1).toInt() == step; },
                      QPointF(x, smooth->height() / 2));
}

int TestDeviceScene::knobStep(int index) const
{
    // Reads where the handle is drawn, not the position property, so a handle that stayed behind
    // its value is noticed. With 5 steps on a width of 400, a centre within a pixel of 200 is step
    // 3; between two steps the answer is 0.
    QQuickItem *smooth = child(sliderItem(index), "smoothSlider");
    QQuickItem *handle = child(smooth, "sliderHandle");
    if (!handle)
        return 0;
    const int steps = smooth->property("numPositions").toInt();
    const qreal centre = handle->x() + handle->width() / 2;
    for (int step = 1; step <= steps; ++step) {
        if (qAbs(centre - (step - 1) * smooth->width() / qMax(1, steps - 1)) < 1)
            return step;
    }
    return 0;
}

// The stand-in controller plays the accessory: the DIN9 device of the
// imager record and the reel's Wi-Fi link.
bool TestDeviceScene::setAccessory(int mode)
{
    // Indexed by the mode, which must lie in 0 to 5; -1 stands for no device. Modes 0 and 4 share
    // -1 and modes 2 and 5 share 7, so only the Wi-Fi link tells each pair apart.
    static const int DIN9[] = { -1, 6, 7, 8, -1, 7 };
    const bool wifi = mode == 4 || mode == 5;
    // The link is taken down first, so that one left from an earlier test cannot turn mode 2 into
    // 5 or mode 0 into 4. Mode 5, for example, reports link 0, then device 7 with one camera, then
    // link 4.
    if (!report(QStringLiteral("reelWifiStatus"), { 0 })
        || !report(QStringLiteral("imagerStatus"), imager(DIN9[mode] == -1 ? 0 : 1, DIN9[mode]))
        || (wifi && !report(QStringLiteral("reelWifiStatus"), { 4 })))
        return false;
    // The reports reach the shell later, so this waits until it has worked out the same mode from
    // them, then lets the rest settle.
    return QTest::qWaitFor([&] { return int(shell()->mAccessoryMode) == mode; }, 10000) && mUnit->settle();
}

void TestDeviceScene::showPanel()
{
    shell()->showScene(MORV_TYPES::eSCENE_DEVICE, nullptr);
    // The state has to change within showScene() itself; only the slide and the layout are waited
    // for.
    QCOMPARE(scene()->state(), DEVICE::eSTATE_MAIN);
    QTRY_COMPARE(item("devicePanel")->x(), 0.0);
    QVERIFY(settled());
}

// The page's items alone in the column (those of the page before are
// released later), laid out.
bool TestDeviceScene::settled()
{
    return HmiTest::columnSettled(item("colMenuSettings"), column()->getRowCnt() + column()->getSliderCnt());
}

int TestDeviceScene::whiteIn(const QImage &shot, QQuickItem *area) const
{
    // The grabbed picture is in device pixels, the item's geometry in logical ones. At a ratio of
    // 2 an item at x = 10 starts at pixel 20.
    const qreal dpr = shot.devicePixelRatio();
    const QRectF r = area->mapRectToScene(QRectF(0, 0, area->width(), area->height()));
    return pixelsOf(shot, QRectF(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr).toRect(), Qt::white);
}

QVariantList TestDeviceScene::lastCall(const FakeDBusService &service, const QString &member) const
{
    // Searches the whole record and keeps the latest match. Without a match the list is empty, and
    // callers read it with value(0), which is then an invalid variant and not an access out of
    // range.
    QVariantList last;
    for (const FakeDBusService::tCall &call : service.calls()) {
        if (call.member == member)
            last = call.args;
    }
    return last;
}

int TestDeviceScene::callCount(const FakeDBusService &service, const QString &member) const
{
    // Counts since the service began recording, across tests, so callers compare with a count
    // taken before the press.
    int count = 0;
    for (const FakeDBusService::tCall &call : service.calls())
        count += call.member == member ? 1 : 0;
    return count;
}

QImage TestDeviceScene::shoot(const QString &name)
{
    // Saving overwrites the picture of that name among the documentation's images, so a run renews
    // them. A failed grab is returned as a null image and is not saved.
    const QImage shot = mUnit->window->grabWindow();
    if (!shot.isNull())
        shot.save(TestPictures::docsImage(name));
    return shot;
}

// A press on a slider step asks for that step; the light and zoom sliders
// wait for the controller's report, the locator's texts change at once.
void TestDeviceScene::sliderPressesBecomeRequests_data()
{
    // Slider numbers on the main page are the same for every accessory: 0 light, 1 zoom, 2
    // frequency, 3 volume.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("slider");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("toLocator");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");

    const QString led = QStringLiteral("requestSetLEDIntensity");
    const QString zoom = QStringLiteral("requestSetZoomLevel");
    const QString volume = QStringLiteral("sonakSetVolume");
    const QString frequency = QStringLiteral("sonakSetFrequency");
    // Light, volume and frequency ask for the step less one: light step 3 asks for 2. Camera zoom
    // goes in halves, so step 5 is 1 + 4 * 0.5 = 3.0. Reel zoom goes in tenths, so step 11 is 1 +
    // 10 * 0.1 = 2.0 and step 2 is 1.1.
    QTest::newRow("camera light 3") << 1 << 0 << 3 << false << led << QVariant(2) << QString();
    QTest::newRow("camera light 1") << 1 << 0 << 1 << false << led << QVariant(0) << QString();
    QTest::newRow("camera zoom 5") << 1 << 1 << 5 << false << zoom << QVariant(3.0) << QString();
    QTest::newRow("camera zoom 2") << 1 << 1 << 2 << false << zoom << QVariant(1.5) << QString();
    QTest::newRow("wired reel zoom 11") << 3 << 1 << 11 << false << zoom << QVariant(2.0) << QString();
    QTest::newRow("wired reel zoom 6") << 3 << 1 << 6 << false << zoom << QVariant(1.5) << QString();
    QTest::newRow("wifi reel zoom 2") << 4 << 1 << 2 << false << zoom << QVariant(1.1) << QString();
    QTest::newRow("wifi reel light 5") << 4 << 0 << 5 << false << led << QVariant(4) << QString();
    QTest::newRow("locator volume 1") << 2 << 3 << 1 << true << volume << QVariant(0) << QStringLiteral("0%");
    QTest::newRow("locator volume 3") << 2 << 3 << 3 << true << volume << QVariant(2) << QStringLiteral("100%");
    QTest::newRow("locator on reel volume 2") << 5 << 3 << 2 << true << volume << QVariant(1) << QStringLiteral("50%");
    QTest::newRow("locator frequency 4") << 2 << 2 << 4 << true << frequency << QVariant(3) << QStringLiteral("640 Hz");
    QTest::newRow("locator on reel frequency 6") << 5 << 2 << 6 << true << frequency << QVariant(5)
                                                 << QStringLiteral("33 kHz Passive");
}

void TestDeviceScene::sliderPressesBecomeRequests()
{
    QFETCH(int, mode);
    QFETCH(int, slider);
    QFETCH(int, step);
    QFETCH(bool, toLocator);
    QFETCH(QString, member);
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    QVERIFY(setAccessory(mode));
    showPanel();
    MenuRowSlider *row = column()->getSlider(slider);
    // Taken before the handle is moved away below, as that extra press must not change the text of
    // a light or zoom slider either.
    const QString textBefore = row->value();
    // The handle must leave its step for the press to count.
    if (sliderItem(slider)->property("position").toInt() == step)
        QVERIFY(pressSlider(slider, step == 1 ? 2 : 1));
    const FakeDBusService &service = toLocator ? mUnit->locator : mUnit->controller;
    QVERIFY(pressSlider(slider, step));
    // Integers and zoom factors are both compared as doubles, so one column serves all rows; the
    // tolerance absorbs rounding in factors such as 1.1. Waiting also passes over the older call
    // left by the press that moved the handle away.
    QTRY_VERIFY(qAbs(lastCall(service, member).value(0).toDouble() - value.toDouble()) < 1e-9
                && lastCall(service, member).size() == 1);
    if (text.isEmpty()) {
        QCOMPARE(row->value(), textBefore);
    } else {
        QCOMPARE(row->value(), text);
        // The text is checked twice, in the C++ object and in the property that the QML item
        // shows.
        QCOMPARE(row->getProperty("value").toString(), text);
    }
}

// The controller's zoom report sets the slider by the accessory's mapping;
// a zoom that no slider has leaves it where it was, and one beyond the
// camera's slider shows on its last step.
void TestDeviceScene::zoomReportsMoveTheSlider_data()
{
    // Rows with two reports first set a known step and then send the one in question. "Kept out"
    // means that the second changes nothing: the reel at 1.4x stays on step 5 after 3.5. Reel
    // steps are tenths, so 1.35 rounds to 1.4 and step 5; camera steps are halves, so 1.75 rounds
    // to 2.0 and step 3.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QVector<double>>("reports");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    QTest::newRow("reel 1.35 rounds up") << 3 << QVector<double>{ 1.35 } << 5 << "1.4x";
    QTest::newRow("reel 1.15 rounds up") << 4 << QVector<double>{ 1.15 } << 3 << "1.2x";
    QTest::newRow("reel 3.5 is kept out") << 3 << QVector<double>{ 1.35, 3.5 } << 5 << "1.4x";
    QTest::newRow("reel 2.0") << 4 << QVector<double>{ 2.0 } << 11 << "2.0x";
    QTest::newRow("camera 2.0") << 1 << QVector<double>{ 2.0 } << 3 << "2.0x";
    QTest::newRow("camera 1.75 rounds up") << 1 << QVector<double>{ 1.75 } << 3 << "2.0x";
    // Positions 6 to 11 are the reels': the camera's slider shows them on its last step.
    QTest::newRow("camera 3.5 on the last step") << 1 << QVector<double>{ 2.0, 3.5 } << 5 << "3.0x";
    QTest::newRow("camera 4.0 on the last step") << 1 << QVector<double>{ 1.5, 4.0 } << 5 << "3.0x";
    QTest::newRow("camera 6.5 is kept out") << 1 << QVector<double>{ 2.0, 6.5 } << 3 << "2.0x";
    QTest::newRow("camera 0.5 is kept out") << 1 << QVector<double>{ 2.0, 0.5 } << 3 << "2.0x";
}

void TestDeviceScene::zoomReportsMoveTheSlider()
{
    QFETCH(int, mode);
    QFETCH(QVector<double>, reports);
    QFETCH(int, position);
    QFETCH(QString, text);
    QVERIFY(setAccessory(mode));
    showPanel();
    // Puts the slider on step 1 first, so a step left by an earlier row cannot pass for the result
    // of this one.
    QVERIFY(report(QStringLiteral("zoomStatus"), { 1.0 }));
    QTRY_COMPARE(column()->getSlider(1)->position(), 1);
    for (double zoom : reports)
        QVERIFY(report(QStringLiteral("zoomStatus"), { zoom }));
    // A report that is kept out gives no change to wait for, so everything is left to settle
    // before the comparison.
    QVERIFY(mUnit->settle());
    MenuRowSlider *slider = column()->getSlider(1);
    QCOMPARE(slider->position(), position);
    QCOMPARE(slider->getProperty("position").toInt(), position);
    QCOMPARE(slider->getProperty("value").toString(), text);
    // A ten step zoom has 11 positions, since both ends, 1.0 and 2.0, have one.
    QCOMPARE(slider->getProperty("numSliderPositions").toInt(), DeviceScene::is10StepZoom(
                                                                     MORV_TYPES::eACCESSORY_MODE(mode)) ? 11 : 5);
}

void TestDeviceScene::ledReportsMoveTheSlider()
{
    QVERIFY(setAccessory(1));
    showPanel();
    QVERIFY(report(QStringLiteral("ledStatus"), { 2 }));
    MenuRowSlider *slider = column()->getSlider(0);
    // The level counts from 0 and the position from 1, so level 2 stands on position 3 while the
    // text reads 2/4.
    QTRY_COMPARE(slider->position(), 3);
    QCOMPARE(slider->getProperty("value").toString(), QStringLiteral("2/4"));
    QCOMPARE(child(sliderItem(0), "sliderValue")->property("text").toString(),
             QStringLiteral("2/4"));

    // Reports on another page take effect when the main page is back.
    QVERIFY(setAccessory(3));
    showPanel();
    QVERIFY(pressRow(1));   // laps
    QCOMPARE(scene()->state(), DEVICE::eSTATE_LAPS);
    QVERIFY(report(QStringLiteral("ledStatus"), { 4 }));
    QVERIFY(report(QStringLiteral("zoomStatus"), { 1.5 }));
    QVERIFY(mUnit->settle());
    // The laps page has no sliders, so the two reports just sent have nothing to move yet and must
    // be remembered by the scene.
    QCOMPARE(column()->getSliderCnt(), 0);
    // On a page below the main one this button leads back; on the main page the same button closes
    // the panel.
    QVERIFY(xClick(child(item("titleRow"), "titleButton")));
    QTRY_COMPARE(scene()->state(), DEVICE::eSTATE_MAIN);
    QCOMPARE(column()->getSlider(0)->position(), 5);
    QCOMPARE(column()->getSlider(0)->value(), QStringLiteral("4/4"));
    // The same 1.5 is step 6 on a reel, in tenths, and step 2 on the camera, in halves, as the end
    // of this test shows.
    QCOMPARE(column()->getSlider(1)->position(), 6);
    QCOMPARE(column()->getSlider(1)->value(), QStringLiteral("1.5x"));

    // The camera's slider has five steps: a reel's step 8 (1.7x) and a camera
    // report past 3.0 leave the handle on its last step, under its own text.
    QVERIFY(report(QStringLiteral("zoomStatus"), { 1.7 }));
    QTRY_COMPARE(column()->getSlider(1)->position(), 8);
    QVERIFY(setAccessory(1));
    QVERIFY(report(QStringLiteral("zoomStatus"), { 3.5 }));
    QVERIFY(mUnit->settle());
    // A change of accessory closes the panel, so it is opened again for the camera's page.
    showPanel();
    MenuRowSlider *zoom = column()->getSlider(1);
    QCOMPARE(zoom->getProperty("numSliderPositions").toInt(), 5);
    QCOMPARE(zoom->getProperty("position").toInt(), 5);
    QCOMPARE(zoom->value(), QStringLiteral("3.0x"));
    QVERIFY(report(QStringLiteral("zoomStatus"), { 1.5 }));
    QTRY_COMPARE(zoom->position(), 2);
    QCOMPARE(zoom->value(), QStringLiteral("1.5x"));
}

// Title, shown items and paging of the main page by accessory; each
// picture in the README.
void TestDeviceScene::mainPageFollowsTheAccessory_data()
{
    // The sliders are listed as light, zoom, frequency, volume, and the rows as emission
    // frequency, laps, manual exposure. An empty picture name ends the test before the screenshot.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QVector<bool>>("sliders");
    QTest::addColumn<QVector<bool>>("rows");
    QTest::addColumn<bool>("paging");
    QTest::addColumn<QString>("picture");
    QTest::newRow("none") << 0 << "Device Settings" << QVector<bool>{ false, false, false, false }
                          << QVector<bool>{ false, false, true } << false << QString();
    QTest::newRow("camera") << 1 << "Camera Settings" << QVector<bool>{ true, true, false, false }
                            << QVector<bool>{ false, false, true } << false << "device-main-camera.png";
    QTest::newRow("locator") << 2 << "SONAK Settings" << QVector<bool>{ false, false, true, true }
                             << QVector<bool>{ false, false, false } << false << QString();
    QTest::newRow("wired reel") << 3 << "Kelda Settings" << QVector<bool>{ true, true, false, false }
                                << QVector<bool>{ true, true, true } << true << QString();
    QTest::newRow("wifi reel") << 4 << "Kelda Settings" << QVector<bool>{ true, true, false, false }
                               << QVector<bool>{ true, true, true } << true << QString();
    QTest::newRow("locator and reel") << 5 << "Kelda & SONAK Settings" << QVector<bool>{ false, false, true, true }
                                      << QVector<bool>{ true, true, false } << true
                                      << "device-main-locator-reel.png";
}

void TestDeviceScene::mainPageFollowsTheAccessory()
{
    QFETCH(int, mode);
    QFETCH(QString, title);
    QFETCH(QVector<bool>, sliders);
    QFETCH(QVector<bool>, rows);
    QFETCH(bool, paging);
    QFETCH(QString, picture);
    QVERIFY(setAccessory(mode));
    showPanel();
    QCOMPARE(item("titleRow")->property("title").toString(), title);
    QCOMPARE(item("titleRow")->property("buttonType").toInt(), 1);
    // All items exist for every accessory and only their visibility differs. Indexes into sliders
    // and rows therefore mean the same in every mode.
    QCOMPARE(column()->getSliderCnt(), 4);
    QCOMPARE(column()->getRowCnt(), 3);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(sliderItem(i)->isVisible(), sliders.at(i));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(rowItem(i)->isVisible(), rows.at(i));
    QCOMPARE(item("pagingRow")->isVisible(), paging);
    QCOMPARE(sceneItem()->property("maxRowsPerPage").toInt(), 3);
    QCOMPARE(sceneItem()->property("titleBarActionBtn").toInt(), 0);
    // Heights from the scene: a sixth for a row, half the rest for a slider.
    QCOMPARE(int(rowItem(2)->height()), rowHeight());
    QCOMPARE(int(sliderItem(0)->height()), sliderHeight());
    if (picture.isEmpty())
        return;
    const QImage shot = shoot(picture);
    QVERIFY(!shot.isNull());
    // White title and slider on black; the paging row's arrows only where
    // the page has them.
    QVERIFY(whiteIn(shot, item("titleRow")) > 200);
    QVERIFY(whiteIn(shot, sliderItem(sliders.at(0) ? 0 : 2)) > 200);
    // Compared with the flag, not just tested: a page without paging must have 40 white pixels or
    // fewer there.
    QCOMPARE(whiteIn(shot, item("pagingRow")) > 40, paging);
}

// The sonde page follows the reel's reports only; each row press asks the
// reel for the state it stands for.
void TestDeviceScene::sondePressSequences_data()
{
    QTest::addColumn<int>("start");
    // Row pressed (0 power, 1 512 Hz, 2 640 Hz, 3 33 kHz) and the state asked for, -1 none.
    QTest::addColumn<tPresses>("presses");
    // States pair up as off and on: 0 and 1 for 512 Hz, 2 and 3 for 640 Hz, 4 and 5 for 33 kHz.
    // The first sequence starts at 1: the 512 Hz row asks for 0, the 33 kHz row is refused while
    // off, and power asks for 1 again.
    QTest::newRow("512 off by its own row, 33 kHz dead while off, power back")
            << 1 << tPresses{ { 1, 0 }, { 3, -1 }, { 0, 1 } };
    QTest::newRow("switching frequency while on") << 1 << tPresses{ { 2, 3 }, { 3, 5 } };
    QTest::newRow("power keeps the frequency") << 5 << tPresses{ { 0, 4 }, { 0, 5 } };
    QTest::newRow("640 off, then on again") << 3 << tPresses{ { 2, 2 }, { 0, 3 } };
}

void TestDeviceScene::sondePressSequences()
{
    QFETCH(int, start);
    QFETCH(tPresses, presses);
    QVERIFY(setAccessory(4));
    QVERIFY(report(QStringLiteral("reelSondeFrequency"), { start }));
    showPanel();
    QVERIFY(pressRow(0));   // emission frequency
    QCOMPARE(scene()->state(), DEVICE::eSTATE_REEL_SONDE);
    QCOMPARE(item("titleRow")->property("title").toString(), QStringLiteral("Kelda Sonde Frequency"));
    QCOMPARE(item("pagingRow")->isVisible(), false);
    QCOMPARE(column()->getRowCnt(), 4);
    int state = start;
    // An odd state is on, and half of it picks the frequency's row. State 5 is on with row 3
    // active, as 5 / 2 = 2 = 3 - 1. State 4 keeps row 3 active, so the frequency is remembered,
    // but rows 1 to 3 are disabled.
    auto shows = [this](int s) {
        const bool on = s % 2 == 1;
        bool ok = column()->isActivated(0) == on;
        for (int row = 1; row <= 3; ++row)
            ok = ok && column()->isActivated(row) == (s / 2 == row - 1) && column()->getRow(row)->isEnabled() == on;
        return ok;
    };
    QVERIFY(shows(state));
    for (const auto &press : presses) {
        const int before = callCount(mUnit->controller, QStringLiteral("requestReelSetFrequency"));
        if (press.second < 0) {
            // A disabled row takes no press, and the page refuses it as well.
            QVERIFY(xClick(rowItem(press.first)));
            // Row ids are 512 plus the row's index. Calling the slot directly goes past the
            // disabled QML item and reaches the scene's own check.
            scene()->onButtonClick(512 + press.first);
            // Nothing is expected to happen, so there is no condition to wait for; the pause gives
            // a wrong request time to arrive.
            QTest::qWait(300);
            QCOMPARE(callCount(mUnit->controller, QStringLiteral("requestReelSetFrequency")), before);
            continue;
        }
        QVERIFY(pressRow(press.first));
        QTRY_COMPARE(callCount(mUnit->controller, QStringLiteral("requestReelSetFrequency")), before + 1);
        QCOMPARE(lastCall(mUnit->controller, QStringLiteral("requestReelSetFrequency")), QVariantList{ press.second });
        // Nothing changes until the reel answers.
        QVERIFY(shows(state));
        // The fake reel answers with just what was asked for, so the next press starts from this
        // state.
        state = press.second;
        QVERIFY(report(QStringLiteral("reelSondeFrequency"), { state }));
        QTRY_VERIFY(shows(state));
    }
    if (QTest::currentDataTag() == QLatin1String("switching frequency while on")) {
        const QImage shot = shoot(QStringLiteral("device-sonde.png"));
        QVERIFY(!shot.isNull());
        QVERIFY(whiteIn(shot, rowItem(0)) > 200);
        QVERIFY(whiteIn(shot, rowItem(3)) > 100);
    }
    // 7 lies outside the states 0 to 5, and the toggle then answers with 512 Hz off.
    QCOMPARE(DeviceScene::toggleSondeFrequency(SETTINGS::eREEL_FREQUENCY_VALUES(7)), SETTINGS::eREEL_512HZ_OFF);
}

// 32.81 ft is kept as 10.0006 m and shown, and written to a photo's
// comment, as 32.81 ft again; a change of units shows the laps anew.
void TestDeviceScene::lapsInFeetAndTheirComment()
{
    QVERIFY(setAccessory(3));
    QVERIFY(report(QStringLiteral("unitsStatus"), { 1 }));
    QTRY_COMPARE(shell()->mPersistenceHandler->getSetting(PERSISTENCE::eSETTING_UNITS), 1);
    showPanel();
    // Laps outlive the page and the test, so numbers and counts below are taken relative to this
    // one.
    const int lapsBefore = scene()->laps().size();
    QVERIFY(pressRow(1));
    QCOMPARE(scene()->state(), DEVICE::eSTATE_LAPS);
    QCOMPARE(item("titleRow")->property("title").toString(), QStringLiteral("Lap Information"));
    QCOMPARE(item("titleRow")->property("buttonType").toInt(), 0);
    QCOMPARE(sceneItem()->property("titleBarActionBtn").toInt(), 1);
    QCOMPARE(sceneItem()->property("maxRowsPerPage").toInt(), 4);
    QVERIFY(item("pagingRow")->isVisible());

    QVERIFY(report(QStringLiteral("reelDisplacement"), { 32.81 }));
    QTRY_COMPARE(shell()->reelDisplacement(), 32.81);
    QQuickItem *add = item("btnTitleBarAction");
    QVERIFY(add->isVisible());
    QVERIFY(pressUntil(add, [&] { return scene()->laps().size() == lapsBefore + 1; }));
    // Laps are kept in metres whatever unit is shown: 32.81 / 3.2808 = 10.0006. The tolerance is
    // tight enough to tell factors apart, as 32.81 * 0.3048 = 10.00049 would miss by 0.00011 and
    // fail.
    QVERIFY(qAbs(scene()->laps().constLast() - 10.0006) < 1e-4);
    // Row 0 is the one that clears the laps; the newest lap always takes row 1 and pushes the
    // older ones down.
    QCOMPARE(column()->getRow(1)->title(), QStringLiteral("Lap %1").arg(lapsBefore + 1));
    QCOMPARE(column()->getRow(1)->value(), QStringLiteral("32.81ft"));

    QVERIFY(report(QStringLiteral("reelDisplacement"), { 50.0 }));
    QTRY_COMPARE(shell()->reelDisplacement(), 50.0);
    QVERIFY(pressUntil(add, [&] { return scene()->laps().size() == lapsBefore + 2; }));
    // A lap is the distance since the one before, not the reel's reading: 50.00 - 32.81 = 17.19.
    QCOMPARE(column()->getRow(1)->value(), QStringLiteral("17.19ft"));
    // Newest first, like the rows. Only the start is compared, because laps from before this test
    // would follow.
    QVERIFY(scene()->getSavedDisplacementString().startsWith(
            QStringLiteral("\nLap %1: 17.19ft\nLap %2: 32.81ft").arg(lapsBefore + 2).arg(lapsBefore + 1)));
    const QImage shot = shoot(QStringLiteral("device-laps.png"));
    QVERIFY(!shot.isNull());
    QVERIFY(whiteIn(shot, add) > 100);
    QVERIFY(whiteIn(shot, rowItem(2)) > 100);

    // Back to metres: the page shows the same laps in metres.
    QVERIFY(report(QStringLiteral("unitsStatus"), { 0 }));
    QTRY_COMPARE(column()->getRow(2)->value(), QStringLiteral("10.00m"));
    // The stored metres are shown as they are: 17.19 ft was kept as about 5.24 m.
    QCOMPARE(column()->getRow(1)->value(), QStringLiteral("5.24m"));
    QVERIFY(scene()->getSavedDisplacementString().startsWith(
            QStringLiteral("\nLap %1: 5.24m\nLap %2: 10.00m").arg(lapsBefore + 2).arg(lapsBefore + 1)));
}

void TestDeviceScene::clearLapsAsksOnlyWithLaps()
{
    QVERIFY(setAccessory(5));
    showPanel();
    QVERIFY(pressRow(1));
    QCOMPARE(scene()->state(), DEVICE::eSTATE_LAPS);
    // Makes sure there is a lap to clear when no earlier test has left one, for example when this
    // test runs alone.
    if (scene()->laps().isEmpty()) {
        QVERIFY(report(QStringLiteral("reelDisplacement"), { 4.0 }));
        QTRY_COMPARE(shell()->reelDisplacement(), 4.0);
        QVERIFY(pressUntil(item("btnTitleBarAction"), [&] { return !scene()->laps().isEmpty(); }));
    }
    const QVector<double> laps = scene()->laps();

    // Abort keeps them.
    QVERIFY(pressRow(0));
    // Reads -1 as long as no popup exists, so the wait ends only when one of type 41 is open.
    QTRY_COMPARE(MorvPopup::pMorvPopupInstance ? MorvPopup::pMorvPopupInstance->popupType() : -1, 41);
    auto *popup = qobject_cast<QQuickItem *>(MorvPopup::pMorvPopupInstance->qmlObject());
    // A closed popup shows as a null instance pointer. The item found above belongs to that popup,
    // so it has to be looked up anew for the next one.
    QVERIFY(pressUntil(child(popup, "btnLeft"), [] { return !MorvPopup::pMorvPopupInstance; }));
    QCOMPARE(scene()->laps(), laps);

    // A confirmation of another popup only closes it and reloads the page.
    MorvPopup::getInstance(sceneItem())->setPopupType(8, 9, POPUP::DELETE_ENTRY);
    // Id 9 is the popup's confirmation. The signal is emitted on the scene directly, because this
    // popup was opened by the test and not by the laps page.
    QVERIFY(QMetaObject::invokeMethod(sceneItem(), "buttonClick", Q_ARG(int, 9)));
    QVERIFY(!MorvPopup::pMorvPopupInstance);
    QCOMPARE(scene()->laps(), laps);
    QCOMPARE(scene()->state(), DEVICE::eSTATE_LAPS);

    // OK clears them.
    QVERIFY(pressRow(0));
    QTRY_VERIFY(MorvPopup::pMorvPopupInstance);
    popup = qobject_cast<QQuickItem *>(MorvPopup::pMorvPopupInstance->qmlObject());
    QVERIFY(pressUntil(child(popup, "btnRight"), [] { return !MorvPopup::pMorvPopupInstance; }));
    QVERIFY(scene()->laps().isEmpty());
    // Only the row that clears the laps is left.
    QCOMPARE(column()->getRowCnt(), 1);
    QCOMPARE(scene()->getSavedDisplacementString(), QString());

    // No laps: "Clear Laps" opens nothing.
    QVERIFY(pressRow(0));
    // A fixed pause, since the popup must not appear and there is nothing to wait for.
    QTest::qWait(300);
    QVERIFY(!MorvPopup::pMorvPopupInstance);
}

// The paging buttons move by shown rows of differing heights; a press while
// the column moves is ignored.
void TestDeviceScene::pagingByShownRows()
{
    QVERIFY(setAccessory(3));
    showPanel();
    QQuickItem *col = item("colMenuSettings");
    QQuickItem *paging = item("pagingRow");
    QQuickItem *up = child(paging, "btnPageUp");
    QQuickItem *down = child(paging, "btnPageDown");
    QCOMPARE(paging->property("isUpEnabled").toBool(), false);
    QCOMPARE(paging->property("isDnEnabled").toBool(), true);
    QVERIFY(pressUntil(down, [&] { return col->property("idxInView").toInt() != 0; }));
    // Light, zoom and emission passed: the laps row stands below the title.
    QCOMPARE(col->property("idxInView").toInt(), 5);
    QTRY_COMPARE(int(col->y()), -(2 * sliderHeight() + rowHeight()));
    QCOMPARE(paging->property("isDnEnabled").toBool(), false);
    QCOMPARE(paging->property("isUpEnabled").toBool(), true);
    QVERIFY(pressUntil(up, [&] { return col->property("idxInView").toInt() == 0; }));
    QTRY_COMPARE(col->y(), 0.0);

    // Ten laps, four a page: two quick presses move one page.
    QVERIFY(pressRow(1));
    QVERIFY(report(QStringLiteral("unitsStatus"), { 0 }));
    // Adds only what is missing from earlier tests. Id 13 is the title bar's action, emitted
    // directly because the real button is tested elsewhere; each reading differs from the last, so
    // the wait below cannot end on an old one.
    for (int i = scene()->laps().size(); i < 10; ++i) {
        QVERIFY(report(QStringLiteral("reelDisplacement"), { 3.0 * (i + 1) }));
        QTRY_COMPARE(shell()->reelDisplacement(), 3.0 * (i + 1));
        QVERIFY(QMetaObject::invokeMethod(sceneItem(), "buttonClick", Q_ARG(int, 13)));
    }
    QVERIFY(scene()->laps().size() >= 10);
    QVERIFY(settled());
    QCOMPARE(col->property("idxInView").toInt(), 0);
    // Shows that both clicks arrived. Without it, a single move could also mean that the second
    // click was lost on the way.
    QSignalSpy pressed(down, SIGNAL(pressedWithId(int)));
    QVERIFY(xClick(down, QPointF(-1, -1), 2));
    QTRY_COMPARE(pressed.size(), 2);
    QTRY_COMPARE(col->property("idxInView").toInt(), 4);
    const qreal lapRow = rowItem(0)->height();
    QTRY_COMPARE(col->y(), -4 * lapRow);
    // Read again after the movement has ended: the second press must be dropped, not kept for
    // later.
    QCOMPARE(col->property("idxInView").toInt(), 4);
    QVERIFY(pressUntil(down, [&] { return col->property("idxInView").toInt() == 8; }));
    QTRY_COMPARE(col->y(), -8 * lapRow);
}

void TestDeviceScene::unknownIdsAreLogged_data()
{
    // Page 1 is the main page, 2 the laps and 3 the sonde page. Ids 10 and 11 are reported as row
    // clicks with a bad argument, while 516 lies past the last sonde row, 512 + 3, and is reported
    // as an unknown button.
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("warning");
    const QString row = QStringLiteral("unhandled row click arg  %1");
    for (int page : { 1, 2, 3 }) {
        const QString name = QString::fromLatin1(DEVICE::stateName(page));
        QTest::newRow(qPrintable(name + " 10")) << page << 10 << row.arg(10);
        QTest::newRow(qPrintable(name + " 11")) << page << 11 << row.arg(11);
        QTest::newRow(qPrintable(name + " 516")) << page << 516 << QStringLiteral("unknown button ID 516");
    }
    QTest::newRow("sonde page title action") << 3 << 13 << QStringLiteral("unhandled event  TITLE_ACTN");
    QTest::newRow("main page popup answer") << 1 << 9 << QStringLiteral("unhandled event  POP_CFRM");
}

void TestDeviceScene::unknownIdsAreLogged()
{
    QFETCH(int, page);
    QFETCH(int, id);
    QFETCH(QString, warning);
    // Mode 4 is used because its main page has both the emission row (0) and the laps row (1) that
    // lead to the other pages.
    QVERIFY(setAccessory(4));
    showPanel();
    if (page != 1)
        QVERIFY(pressRow(page == 2 ? 1 : 0));
    QCOMPARE(int(scene()->state()), page);
    // Opening the page may have logged something, so the log is emptied to tie the warning to this
    // id.
    mUnit->log.clear();
    QVERIFY(QMetaObject::invokeMethod(sceneItem(), "buttonClick", Q_ARG(int, id)));
    QVERIFY2(mUnit->log.text().contains(warning), qPrintable(mUnit->log.text()));
    // An unknown id must leave the page as it was.
    QCOMPARE(int(scene()->state()), page);
}

void TestDeviceScene::manualExposureLeavesForTheLiveView()
{
    QVERIFY(setAccessory(1));
    showPanel();
    const int before = callCount(mUnit->controller, QStringLiteral("requestSetManualExposureStatus"));
    // Row 2 is manual exposure. One press has two effects: it asks the controller to switch manual
    // exposure on, and it closes the panel so that the live view is free.
    QVERIFY(pressRow(2));
    QCOMPARE(scene()->state(), DEVICE::eSTATE_OFF);
    QCOMPARE(sceneItem()->property("enableMenu").toBool(), false);
    QTRY_COMPARE(callCount(mUnit->controller, QStringLiteral("requestSetManualExposureStatus")), before + 1);
    QCOMPARE(lastCall(mUnit->controller, QStringLiteral("requestSetManualExposureStatus")), QVariantList({ true }));
    QTRY_COMPARE(item("devicePanel")->x(), -item("devicePanel")->width());
}

// A tap on the live view half, the close button, or a new accessory close
// the panel; the live view is what is left.
void TestDeviceScene::panelCloses_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("tap on the live view") << "tap";
    QTest::newRow("close button") << "close";
    QTest::newRow("accessory changes") << "accessory";
}

void TestDeviceScene::panelCloses()
{
    QFETCH(QString, how);
    QVERIFY(setAccessory(3));
    showPanel();
    QQuickItem *panel = item("devicePanel");
    if (how == QLatin1String("tap")) {
        // The panel's own half takes no such tap.
        QVERIFY(xClick(item("exitArea"), QPointF(-1, -1)));
    } else if (how == QLatin1String("close")) {
        QVERIFY(xClick(child(item("titleRow"), "titleButton")));
    } else {
        QVERIFY(setAccessory(1));
    }
    QTRY_COMPARE(scene()->state(), DEVICE::eSTATE_OFF);
    QCOMPARE(sceneItem()->property("enableMenu").toBool(), false);
    // The state is off as soon as the panel is told to close; the slide takes longer and is
    // awaited separately.
    QTRY_COMPARE(panel->x(), -panel->width());
    QVERIFY(mUnit->window->findChild<QQuickItem *>(QStringLiteral("homeScene"))->isVisible());
}

// The camera module's light and zoom through the real controller: requests
// in, ledStatus and zoomStatus back onto the sliders.
void TestDeviceScene::realControllerAnswersLightAndZoom()
{
    // One simulated unit at a time: the first gives its bus name and root back.
    mUnit.reset();
    // Two steps are needed: reset(new HmiUnit) alone would build the second unit while the first
    // still exists.
    mUnit.reset(new HmiUnit);
    TiedProcess dravik;
    QVERIFY(startRealController(dravik));
    showPanel();
    QVERIFY(pressSlider(0, 4));
    // The fake controller never answers by itself, but this one does: the text changes only when
    // its ledStatus comes back, so the limit is longer than usual. Step 4 is level 3.
    QTRY_COMPARE_WITH_TIMEOUT(column()->getSlider(0)->value(), QStringLiteral("3/4"), 15000);
    QVERIFY(pressSlider(1, 3));
    QTRY_COMPARE_WITH_TIMEOUT(column()->getSlider(1)->value(), QStringLiteral("2.0x"), 15000);
    QCOMPARE(column()->getSlider(1)->position(), 3);
    // The zoom reported by the controller must reach the live video as well as the slider.
    QTRY_COMPARE(mUnit->window->property("videoScaleFactor").toDouble(), 2.0);
    HmiTest::stopProcess(dravik);
    // The process must have ended by itself, not crashed.
    QCOMPARE(dravik.exitStatus(), QProcess::NormalExit);
}

// The simulated unit with the camera module plugged in, the real controller
// and the shell on it.
bool TestDeviceScene::startRealController(TiedProcess &dravik)
{
    // An empty file stands for the camera's video device. It is written before the controller
    // starts, so the camera is there from the beginning.
    if (!mUnit->sim.writeFile(QStringLiteral("/sim/video4linux/video0"), QByteArray()))
        return false;
    if (!mUnit->startController(dravik, QStringLiteral(DRAVIK_BIN))) {
        qWarning("%s", dravik.readAll().constData());
        return false;
    }
    // The shell is started after the controller, and the wait is skipped if that start fails.
    // Without a camera report within 20 seconds the process is stopped here; after true, stopping
    // it is up to the caller.
    const bool camera = mUnit->start(false) && QTest::qWaitFor([this] {
        return shell()->mAccessoryMode == MORV_TYPES::eACCESSORY_QUELL;
    }, 20000);
    if (!camera) {
        qWarning("dravik reported no camera module with the simulated camera plugged in");
        HmiTest::stopProcess(dravik);
    }
    return camera;
}

// The camera module's zoom stops against the real controller's zoom steps:
// the unit's own calibration takes every stop; a level its steps do not
// cover is refused, and the handle goes back to the level in force.
void TestDeviceScene::realControllerZoomStops_data()
{
    QTest::addColumn<QByteArray>("factors"); // empty: the unit's own
    QTest::addColumn<QVector<int>>("presses");
    QTest::addColumn<QVector<int>>("steps");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("the unit's steps") << QByteArray() << QVector<int>{ 5, 4, 2 } << QVector<int>{ 5, 4, 2 }
                                      << QStringList{ "3.0x", "2.5x", "1.5x" };
    // Step 3 is 2.0x and is accepted. Steps 5 and 4 would be 3.0x and 2.5x, beyond these factors,
    // so the handle returns to step 3 both times. Step 2 is 1.5x and is accepted again.
    QTest::newRow("steps up to 2.0") << QByteArray("[1.0, 1.5, 2.0]") << QVector<int>{ 3, 5, 4, 2 }
                                     << QVector<int>{ 3, 3, 3, 2 } << QStringList{ "2.0x", "2.0x", "2.0x", "1.5x" };
}

void TestDeviceScene::realControllerZoomStops()
{
    QFETCH(QByteArray, factors);
    QFETCH(QVector<int>, presses);
    QFETCH(QVector<int>, steps);
    QFETCH(QStringList, texts);
    mUnit.reset();
    mUnit.reset(new HmiUnit);
    if (!factors.isEmpty()) {
        const QString file = QStringLiteral("/mnt/app/bin/valdSettings.json");
        // The file is read, changed in one entry and written back, so the rest of the calibration
        // stays. This has to be done before the controller is started.
        QJsonObject calibration = QJsonDocument::fromJson(mUnit->sim.readFile(file)).object();
        calibration.insert(QStringLiteral("zoomFactors"), QJsonDocument::fromJson(factors).array());
        QVERIFY(mUnit->sim.writeFile(file, QJsonDocument(calibration).toJson()));
    }
    TiedProcess dravik;
    QVERIFY(startRealController(dravik));
    showPanel();
    MenuRowSlider *zoom = column()->getSlider(1);
    for (int i = 0; i < presses.size(); ++i) {
        // True only means that the slider asked for the step; whether the controller takes it
        // shows in the checks below.
        QVERIFY(pressSlider(1, presses.at(i)));
        // The drawn handle is awaited first, since a refused press leaves it away from the level
        // in force until it is put back. After that the C++ position and the QML property must
        // agree with it.
        QTRY_COMPARE_WITH_TIMEOUT(knobStep(1), steps.at(i), 15000);
        QTRY_COMPARE_WITH_TIMEOUT(zoom->value(), texts.at(i), 15000);
        QCOMPARE(zoom->position(), steps.at(i));
        QCOMPARE(sliderItem(1)->property("position").toInt(), steps.at(i));
    }
    HmiTest::stopProcess(dravik);
    QCOMPARE(dravik.exitStatus(), QProcess::NormalExit);
}

VALD_PRIVATE_X_TEST_MAIN(TestDeviceScene)
#include "tst_devicescene.moc"
