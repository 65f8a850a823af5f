/*
 * Builds menu rows, sliders, wheels and whole settings pages inside a QML document, then compares
 * the C++ wrappers' members with the properties of the items they drive. One window and its root
 * object are loaded in initTestCase and shared by the whole run, while init makes a new
 * simulation, main object, settings store and column before each test function and data row. Input
 * arrives through wrapper calls or through real mouse clicks, whose ids the document collects in
 * the root's "clicks" list. Items are released by deferred delete, so cleanup has to wait for the
 * shared parents to empty before the next test starts.
 */
#include "ClockNumberWheel.h"
#include "DateNumberWheel.h"
#include "HMIMain.h"
#include "HmiLinkHelpers.h"
#include "MenuRowPaging.h"
#include "MenuRowSetting.h"
#include "MenuRowSlider.h"
#include "MenuScene.h"
#include "MenuSettingColumn.h"
#include "MorvTranslator.h"
#include "PersistenceHandler.h"
#include "QmlGenericObject.h"
#include "TestSim.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

using namespace PERSISTENCE;

// The menu toolkit in a real Qt Quick window: rows, slider rows, wheels, the
// paging row, the column and its page loaders, against a real settings store.
class TestMenuToolkit : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls the private slots itself: initTestCase once before the tests, init and cleanup
    // around each test and each data row. A slot ending in _data fills the table for the test of
    // the same name and is not run as a test.
    void initTestCase();
    void init();
    void cleanup();

    void rowSizeAndSeparator_data();
    void rowSizeAndSeparator();
    void rowGuards_data();
    void rowGuards();
    void rowCounterAndRelease();
    void rowPressReportsIdOnceAndNotWhenDisabled();
    void rowThemesAndOutsideTextIsPlain();

    void sliderRow();
    void sliderPressReportsStep();

    void clockWheelRecordsOnlyUserMoves();
    void dateWheel_data();
    void dateWheel();

    void pagingRow();

    void clearColumnAndWheelsGo();
    void rowStateOperations();
    void radioGroupSkipsDisabledRows_data();
    void radioGroupSkipsDisabledRows();
    void indexGuards();
    void predicates_data();
    void predicates();

    void mainPage();
    void meterLaps_data();
    void meterLaps();
    void plainPages();
    void bluetoothDevices();
    void damageCatalogIds();
    void menuWithoutDocumentTakesReports();

private:
    // Null until initTestCase has loaded the document, so the helpers built on it need that step
    // first.
    QQuickItem *host() const { return mView->rootObject(); }
    QQuickItem *columnItem() const { return host()->findChild<QQuickItem *>(QStringLiteral("colMenuSettings")); }
    // Gives null when the wrapper's object is not a QQuickItem; callers use the result without
    // checking it.
    QQuickItem *itemOf(const QmlObjectBase &wrapper) const { return qobject_cast<QQuickItem *>(wrapper.qmlObject()); }
    QList<int> clicks() const;
    void clickItem(QQuickItem *item, QPointF at = QPointF(-1, -1));
    // Writes straight to the store. Pages read it while they load, so call this before the load
    // function whose rows should show the value.
    void setStored(eSETTINGS id, int value) { mMain->mPersistenceHandler->updateSetting(id, value); }

    // C++ destroys members in reverse order of declaration, so the column goes first, then the
    // wrappers and the main object whose raw pointers it was given, and the view last. Keep this
    // order when adding members.
    QScopedPointer<QQuickView> mView;
    QScopedPointer<TestSim> mSim;
    QScopedPointer<HMIMain> mMain;
    QScopedPointer<QmlGenericObject> mColumnObj;
    QScopedPointer<QmlGenericObject> mPickerObj;
    QScopedPointer<MenuSettingColumn> mColumn;
};

void TestMenuToolkit::initTestCase()
{
    // Makes the enum known to the meta-type system, which a queued signal or a signal spy needs to
    // carry it as an argument.
    qRegisterMetaType<QProcess::ExitStatus>();
    // The tests compare shown text with English literals such as "connected" or "15 Minutes", so
    // the language is fixed before a page is built.
    MorvTranslator::getInstance()->setLanguage(MorvTranslator::ENGLISH);
    mView.reset(new QQuickView);
    // Has to be set before setSource: bindings that use rootItem are evaluated while the document
    // loads and would find the name undefined.
    mView->engine()->rootContext()->setContextProperty(QStringLiteral("rootItem"), MorvTranslator::getInstance());
    // The directory macro must expand to a string literal, because it is joined to the file name
    // by literal concatenation.
    mView->setSource(QUrl::fromLocalFile(QStringLiteral(VALD_TEST_QML_DIR "/MenuHost.qml")));
    // After a good load errors() is empty, and first() must not be called on an empty list, hence
    // the check inside the message.
    QVERIFY2(mView->rootObject(), qPrintable(mView->errors().isEmpty() ? QString() : mView->errors().first().toString()));
    mView->show();
    // Layout and mouse delivery depend on a window that is really on screen; without the wait the
    // first clicks could miss.
    QVERIFY(QTest::qWaitForWindowExposed(mView.data()));
}

void TestMenuToolkit::init()
{
    // Tear down users before what they use: the column holds raw pointers to the main object and
    // the wrappers. On the first test these are null and the resets do nothing.
    mColumn.reset();
    mMain.reset();
    // Dropped in a step of its own, because reset(new TestSim) would construct the new simulation
    // before deleting the old one and two would exist for a moment.
    mSim.reset();
    mSim.reset(new TestSim);
    // mkpath also creates the missing parents, so the store below is handed a folder that exists.
    QDir().mkpath(mSim->path(QStringLiteral("/mnt/appdata")));
    mMain.reset(new HMIMain(nullptr, nullptr));
    mMain->mPersistenceHandler = new PersistenceHandler(mSim->path(QStringLiteral("/mnt/appdata/")));
    mColumnObj.reset(new QmlGenericObject(QStringLiteral("colMenuSettings"), host()));
    mPickerObj.reset(new QmlGenericObject(QStringLiteral("bgPickers"), host()));
    QVERIFY(mColumnObj->isValid() && mPickerObj->isValid());
    // The column gets plain pointers from the scoped ones, so the two wrappers and the main object
    // must outlive it.
    mColumn.reset(new MenuSettingColumn(mColumnObj.data(), mPickerObj.data(), mMain.data()));
    // The root object survives from test to test, so ids clicked earlier would otherwise show up
    // in this test's list.
    host()->setProperty("clicks", QVariantList());
}

void TestMenuToolkit::cleanup()
{
    // Releases the column's rows, sliders and wheels first; the waits below would time out while
    // they were still held. An item left behind thus fails the test that left it and not the next
    // one.
    mColumn.reset();
    // Released items leave their parents at the next turn of the loop.
    QTRY_COMPARE(columnItem()->childItems().size(), 0);
    // Sliders built directly by the slider tests hang under this second parent, which the column
    // check does not cover.
    QTRY_COMPARE(host()->findChild<QQuickItem *>(QStringLiteral("sliderHost"))->childItems().size(), 0);
}

QList<int> TestMenuToolkit::clicks() const
{
    // Keeps the order of the presses and keeps repeats, which lets the tests tell one report of an
    // id from two.
    QList<int> ids;
    for (const QVariant &v : host()->property("clicks").toList())
        ids.append(v.toInt());
    return ids;
}

void TestMenuToolkit::clickItem(QQuickItem *item, QPointF at)
{
    // A negative x, as in the default argument, selects the centre whatever y is. Other points are
    // in the item's own coordinates.
    if (at.x() < 0)
        at = QPointF(item->width() / 2, item->height() / 2);
    // The position is mapped at the moment of the call, so the item must already be laid out,
    // otherwise the click lands where it used to be.
    QTest::mouseClick(mView.data(), Qt::LeftButton, Qt::NoModifier, item->mapToScene(at).toPoint());
}

void TestMenuToolkit::rowSizeAndSeparator_data()
{
    QTest::addColumn<bool>("isLast");
    QTest::addColumn<int>("separatorWd");
    // A separator inside a group is shorter than the row; the one closing a group spans the full
    // row width of 1024.
    QTest::newRow("inside a group") << false << 492;
    QTest::newRow("last of a group") << true << 1024;
}

void TestMenuToolkit::rowSizeAndSeparator()
{
    QFETCH(bool, isLast);
    // Lives on the stack and is parented to the shared column item, so it is released on return,
    // before cleanup waits for that item to empty.
    MenuRowSetting row(300, columnItem(), isLast);
    QVERIFY(row.isValid());
    QCOMPARE(itemOf(row)->parentItem(), columnItem());
    QCOMPARE(row.getProperty("width").toInt(), 1024);
    QCOMPARE(row.getProperty("height").toDouble(), 100.0);
    QTEST(row.getProperty("separatorWd").toInt(), "separatorWd");
    QCOMPARE(row.getProperty("separatorThiccness").toInt(), 3);
    QCOMPARE(row.getProperty("separatorColor").value<QColor>(), QColor("#434343"));
    QCOMPARE(row.getProperty("titleFontSz").toInt(), 19);
    QCOMPARE(row.getProperty("buttonId").toInt(), 300);
    // No setType call has been made, and -1 is the kind of a row that has not been given one.
    QCOMPARE(int(row.type()), -1);
}

// Each setter applies to some kinds only; the others leave member and QML alone.
void TestMenuToolkit::rowGuards_data()
{
    // The kind is the number cast to eROW_TYPE; -1 stands for a row on which setType is not
    // called. The three flags say which setters must take effect on that kind.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("valueTaken");
    QTest::addColumn<bool>("iconTaken");
    QTest::addColumn<bool>("stateTaken");
    QTest::newRow("unset") << -1 << false << false << false;
    QTest::newRow("toggle") << 0 << false << true << true;
    QTest::newRow("entry") << 1 << true << true << false;
    QTest::newRow("radio") << 2 << false << false << true;
    QTest::newRow("damage") << 3 << true << false << false;
    QTest::newRow("bluetooth") << 4 << true << false << false;
}

void TestMenuToolkit::rowGuards()
{
    QFETCH(int, kind);
    QFETCH(bool, valueTaken);
    QFETCH(bool, iconTaken);
    QFETCH(bool, stateTaken);
    MenuRowSetting row(1, columnItem(), false);
    if (kind >= 0)
        row.setType(MENU_ROW::eROW_TYPE(kind));
    // Read before the setter runs, because the QML item may carry a default text of its own. A
    // refused setValue must leave exactly that text, while the wrapper's member stays empty.
    const QString valueBefore = row.getProperty("value").toString();
    row.setValue(QStringLiteral("v"));
    QCOMPARE(row.value(), valueTaken ? QStringLiteral("v") : QString());
    QCOMPARE(row.getProperty("value").toString(), valueTaken ? QStringLiteral("v") : valueBefore);

    row.setIconSrc(QStringLiteral("a.svg"));
    QCOMPARE(row.getProperty("iconSrc").toString(), iconTaken ? QStringLiteral("qrc:///images/a.svg") : QString());
    if (iconTaken) {
        row.setIconSrc(QString());
        QCOMPARE(row.getProperty("iconSrc").toString(), QString());
    }

    // Returns the state after the call. The row starts off, so a kind that can be activated
    // answers true and the others stay at false.
    QCOMPARE(row.toggleActivated(), stateTaken);
    QCOMPARE(row.getProperty("isActivated").toBool(), stateTaken);
    // Enabling has no guard by kind: each row of the table, the unset one included, must accept
    // it.
    QCOMPARE(row.setEnabled(false), false);
    QCOMPARE(row.getProperty("isRowEnabled").toBool(), false);
}

void TestMenuToolkit::rowCounterAndRelease()
{
    // The counter is static and numbers the object names, so it is put at 0 to make the names
    // below predictable.
    MenuRowSetting::mObjId = 0;
    QPointer<QObject> item;
    {
        // The three rows take the numbers 0, 1 and 2, which leaves the counter at 3 and makes c
        // "MenuRowSetting2".
        MenuRowSetting a(1, columnItem(), false), b(2, columnItem(), false), c(3, columnItem(), false);
        QCOMPARE(c.objectName(), QStringLiteral("MenuRowSetting2"));
        QCOMPARE(MenuRowSetting::mObjId, 3);
        // A QPointer turns null when its object is deleted, so it shows how long the item outlives
        // its wrapper.
        item = c.qmlObject();
    }
    // The destructors count back down at once, although the QML items are still waiting for the
    // event loop.
    QCOMPARE(MenuRowSetting::mObjId, 0);
    QVERIFY(item);   // released with a deferred delete
    // Retrying runs the event loop, and that is what carries out the deferred delete.
    QTRY_VERIFY(!item);
    MenuRowSetting next(4, columnItem(), false);
    QCOMPARE(next.objectName(), QStringLiteral("MenuRowSetting0"));
}

void TestMenuToolkit::rowPressReportsIdOnceAndNotWhenDisabled()
{
    mColumn->addEntryRow(700, QStringLiteral("Entry"), QStringLiteral("x"), QStringLiteral("a.svg"), false, true);
    mColumn->addEntryRow(701, QStringLiteral("Off"), QString(), QString(), false, false);
    QQuickItem *first = itemOf(*mColumn->getRow(0));
    QQuickItem *second = itemOf(*mColumn->getRow(1));
    // The column places its items in a later layout pass. Until the second row has moved down by
    // the row height of 100, both could lie at the same spot and a click could reach the wrong
    // one.
    QTRY_COMPARE(second->y(), 100.0);
    clickItem(first);
    clickItem(first);   // within the debounce time
    QCOMPARE(clicks(), QList<int>({ 700 }));
    clickItem(second);
    QCOMPARE(clicks(), QList<int>({ 700 }));
    // Clicks again on each retry until the debounce time is over and a second id arrives. The
    // macro evaluates the expression once more after it has become true, and the debounce swallows
    // that extra click, so the count stays at 2.
    QTRY_VERIFY_WITH_TIMEOUT((clickItem(first), clicks().size() == 2), 5000);
    QCOMPARE(clicks(), QList<int>({ 700, 700 }));
}

void TestMenuToolkit::rowThemesAndOutsideTextIsPlain()
{
    MenuRowSetting row(1, columnItem(), true);
    row.setLightTheme();
    QCOMPARE(row.getProperty("bgColor").value<QColor>(), QColor("#ffffff"));
    QCOMPARE(row.getProperty("titleFontColor").value<QColor>(), QColor("#2b2b2b"));
    QCOMPARE(row.getProperty("valueFontColor").value<QColor>(), QColor("#9a9a9a"));
    QCOMPARE(row.getProperty("separatorColor").value<QColor>(), QColor("#dadada"));
    // Quotes and tags stand in for text that comes from outside; they must be shown literally and
    // not be read as rich text.
    const QString outside = QStringLiteral("\"Pipe\" <b>crack</b>");
    row.setDmgCatData(outside, false, true);
    auto *title = itemOf(row)->findChild<QQuickItem *>(QStringLiteral("rowTitle"));
    QCOMPARE(title->property("text").toString(), outside);
    QCOMPARE(title->property("textFormat").toInt(), int(Qt::PlainText));
    // With false as its second argument, setDmgCatData shows the minus sign as the row's value.
    QCOMPARE(row.value(), QStringLiteral("-"));
    row.setBltConnData(QStringLiteral("Speaker"), MENU_ROW::eBLT_CONNECTED, true);
    QCOMPARE(row.getProperty("value").toString(), QStringLiteral("connected"));
    // A state with no text of its own must yield an empty value, and not leave "connected" from
    // the call before.
    row.setBltConnData(QStringLiteral("Speaker"), MENU_ROW::eBLT_CON_STAT_TYPE(7), true);
    QCOMPARE(row.getProperty("value").toString(), QString());
}

void TestMenuToolkit::sliderRow()
{
    auto *sliderHost = host()->findChild<QQuickItem *>(QStringLiteral("sliderHost"));
    MenuRowSlider slider(sliderHost);
    QCOMPARE(slider.getProperty("width").toDouble(), 512.0);
    QCOMPARE(slider.getProperty("height").toInt(), 160);
    QCOMPARE(slider.getProperty("separatorThiccness").toInt(), 2);
    QCOMPARE(slider.getProperty("separatorWd").toDouble(), 512.0);
    // The signal is looked up on the QML object by its signature, so the string form SIGNAL() is
    // used; there is no C++ member to point to.
    QSignalSpy moved(slider.qmlObject(), SIGNAL(sliderUpdate(int,int)));
    slider.setSliderData(QStringLiteral("Zoom"), QStringLiteral("1.0x"), 3);
    // The call with three arguments gives title, value and position, and the number of positions
    // remains 5.
    QCOMPARE(slider.getProperty("numSliderPositions").toInt(), 5);
    QCOMPARE(slider.getProperty("position").toInt(), 3);
    auto *handle = itemOf(slider)->findChild<QQuickItem *>(QStringLiteral("sliderHandle"));
    auto *smooth = itemOf(slider)->findChild<QQuickItem *>(QStringLiteral("smoothSlider"));
    // Positions count from 1 and spread evenly: position 3 of 5 is (3 - 1) / (5 - 1) = 0.5, so the
    // handle's centre lies at half the width.
    QCOMPARE(handle->x() + handle->width() / 2, smooth->width() / 2);
    // Setting the slider from the program must not emit sliderUpdate; otherwise it would look like
    // a user's move.
    QCOMPARE(moved.count(), 0);
    slider.setDarkTheme();
    QCOMPARE(slider.getProperty("sliderDisColor").value<QColor>(), QColor("#3e3e3e"));
    slider.setLightTheme();
    QCOMPARE(slider.getProperty("sliderEnColor").value<QColor>(), QColor("#2b2b2b"));
    // In the form with four arguments the third is the number of positions, here 11, and no longer
    // the position.
    slider.setSliderData(QStringLiteral("Light"), QStringLiteral("2/4"), 11, 7);
    QCOMPARE(slider.getProperty("numSliderPositions").toInt(), 11);
    QCOMPARE(slider.title(), QStringLiteral("Light"));
}

void TestMenuToolkit::sliderPressReportsStep()
{
    auto *sliderHost = host()->findChild<QQuickItem *>(QStringLiteral("sliderHost"));
    MenuRowSlider slider(sliderHost);
    slider.setProperty("sliderId", 42);
    slider.setPosition(1);
    QSignalSpy moved(slider.qmlObject(), SIGNAL(sliderUpdate(int,int)));
    auto *smooth = itemOf(slider)->findChild<QQuickItem *>(QStringLiteral("smoothSlider"));
    // The click point below is a fraction of the width, so it can only be worked out once layout
    // has given the slider one.
    QTRY_VERIFY(smooth->width() > 0);
    // Step 4 of 5 sits at three quarters of the slider.
    clickItem(smooth, QPointF(smooth->width() * 0.75, smooth->height() / 2));
    QCOMPARE(moved.count(), 1);
    // The signal carries the slider's id first and the new step second: (4 - 1) / (5 - 1) = 0.75
    // is where the click went.
    QCOMPARE(moved.first(), QVariantList({ 42, 4 }));
    auto *handle = itemOf(slider)->findChild<QQuickItem *>(QStringLiteral("sliderHandle"));
    QCOMPARE(handle->x() + handle->width() / 2, smooth->width() * 0.75);
    // The program moving it back is silent and moves the handle.
    slider.setPosition(1);
    QCOMPARE(handle->x() + handle->width() / 2, 0.0);
    QCOMPARE(moved.count(), 1);
}

void TestMenuToolkit::clockWheelRecordsOnlyUserMoves()
{
    // Must exist before the wheel is used, since the log is checked for the line written when the
    // user moves it.
    HmiTest::LogRecorder log;
    mColumn->loadTime(23, 5);
    ClockNumberWheel *wheel = mColumn->mClockWheel;
    QVERIFY(wheel && wheel->isValid());
    QVERIFY(mPickerObj->getProperty("visible").toBool());
    QCOMPARE(itemOf(*wheel)->width(), 512.0);
    QCOMPARE(wheel->getProperty("hour").toInt(), 23);
    QCOMPARE(wheel->getProperty("minute").toInt(), 5);
    // The wheel shows 23:05 but has recorded nothing: loading starting values does not count as a
    // choice by the user.
    QCOMPARE(wheel->time()->isSet, 0);
    auto *hours = itemOf(*wheel)->findChild<QQuickItem *>(QStringLiteral("hourWheel"));
    auto *minutes = itemOf(*wheel)->findChild<QQuickItem *>(QStringLiteral("minuteWheel"));
    QTRY_VERIFY(minutes->x() > hours->x() + hours->width());   // laid out
    // The down arrow moves on to the next value, so 23 wraps to 0.
    clickItem(hours->findChild<QQuickItem *>(QStringLiteral("wheelDown")));
    QTRY_COMPARE(wheel->time()->isSet, 1);
    QVERIFY2(wheel->time()->hour == 0, qPrintable(log.text()));
    // One move records the whole time on show, so the untouched minute is stored along with the
    // new hour.
    QCOMPARE(wheel->time()->minute, 5);
    QVERIFY(log.text().contains(QStringLiteral("The time is: 00:05")));
    clickItem(hours->findChild<QQuickItem *>(QStringLiteral("wheelUp")));
    QTRY_COMPARE(wheel->time()->hour, 23);
}

// Starting values, one arrow press, and what the wheels then show and report.
void TestMenuToolkit::dateWheel_data()
{
    // The three vectors hold day, month and year in that order. "after" is checked twice, against
    // the recorded date and against what the wheels show.
    QTest::addColumn<QVector<int>>("start");
    QTest::addColumn<QVector<int>>("shown");
    QTest::addColumn<QString>("press");     // wheel and arrow, empty for none
    QTest::addColumn<QVector<int>>("after");
    // The down arrow leads to February, which has no 31st. The day then falls back to 1, and not
    // to the last day of the month.
    QTest::newRow("31 Jan, month on: no 31 Feb") << QVector<int>{ 31, 1, 2024 } << QVector<int>{ 31, 1, 2024 }
                                              << "monthWheel/wheelDown" << QVector<int>{ 1, 2, 2024 };
    QTest::newRow("29 Feb 2024 kept, 2025 has none") << QVector<int>{ 29, 2, 2024 } << QVector<int>{ 29, 2, 2024 }
                                                  << "yearWheel/wheelDown" << QVector<int>{ 1, 2, 2025 };
    // 2040 is outside the year wheel, which shows 2019 in its place. Going up from 2019 wraps to
    // 2037, so these two are the ends of the wheel.
    QTest::newRow("2040 shows 2019, up wraps to 2037") << QVector<int>{ 10, 6, 2040 } << QVector<int>{ 10, 6, 2019 }
                                                    << "yearWheel/wheelUp" << QVector<int>{ 10, 6, 2037 };
    QTest::newRow("day wraps 30 to 1 in June") << QVector<int>{ 30, 6, 2030 } << QVector<int>{ 30, 6, 2030 }
                                            << "dayWheel/wheelDown" << QVector<int>{ 1, 6, 2030 };
}

void TestMenuToolkit::dateWheel()
{
    QFETCH(QVector<int>, start);
    QFETCH(QVector<int>, shown);
    QFETCH(QString, press);
    QFETCH(QVector<int>, after);
    mColumn->loadDate(start[0], start[1], start[2]);
    DateNumberWheel *wheel = mColumn->mDateWheel;
    QVERIFY(wheel && wheel->isValid());
    // Looks the item up on each call, so the same helper serves before and after the press.
    auto value = [&](const char *name) {
        return itemOf(*wheel)->findChild<QQuickItem *>(QLatin1String(name))->property("value").toInt();
    };
    QCOMPARE(QVector<int>({ value("dayWheel"), value("monthWheel"), value("yearWheel") }), shown);
    // Day 0 does not exist in a date and means that nothing has been recorded yet.
    QCOMPARE(wheel->date()->day, 0);
    auto *years = itemOf(*wheel)->findChild<QQuickItem *>(QStringLiteral("yearWheel"));
    QTRY_VERIFY(years->x() > itemOf(*wheel)->width() / 2);   // laid out
    const QStringList path = press.split(QLatin1Char('/'));
    // The arrows have the same names in each wheel, so the wheel is found first and the arrow is
    // searched beneath it.
    auto *target = itemOf(*wheel)->findChild<QQuickItem *>(path[0]);
    clickItem(target->findChild<QQuickItem *>(path[1]));
    QTRY_COMPARE(QVector<int>({ wheel->date()->day, wheel->date()->month, wheel->date()->year }), after);
    QCOMPARE(QVector<int>({ value("dayWheel"), value("monthWheel"), value("yearWheel") }), after);
}

void TestMenuToolkit::pagingRow()
{
    // The paging buttons belong to the host document; the wrapper created below attaches to them
    // by name and does not build them.
    auto *pagingItem = host()->findChild<QQuickItem *>(QStringLiteral("pagingBtns"));
    QQuickItem *up = pagingItem->findChild<QQuickItem *>(QStringLiteral("btnPageUp"));
    QQuickItem *down = pagingItem->findChild<QQuickItem *>(QStringLiteral("btnPageDown"));
    clickItem(up);
    QCOMPARE(clicks(), QList<int>({ 16 }));   // the document's own ids before init
    MenuRowPaging paging(QStringLiteral("pagingBtns"), host());
    // Replaces the document's ids: from here the up button reports 1280 and the down button 1281.
    paging.init(1280, 1281);
    clickItem(up);
    clickItem(down);
    QCOMPARE(clicks(), QList<int>({ 16, 1280, 1281 }));
    // A disabled button swallows the press, so the next two clicks add a single 1281.
    paging.enableUpButton(false);
    clickItem(up);
    clickItem(down);
    QCOMPARE(clicks(), QList<int>({ 16, 1280, 1281, 1281 }));
    paging.enableUpButton(true);
    paging.hide();
    QCOMPARE(pagingItem->isVisible(), false);
    paging.show();
    QCOMPARE(pagingItem->isVisible(), true);
}

void TestMenuToolkit::clearColumnAndWheelsGo()
{
    // Set to values a fresh column would not have, so that clearColumn has something to reset.
    mColumnObj->setProperty("idxInView", 5);
    mPickerObj->setVisibility(true);
    mColumn->clearColumn();
    QCOMPARE(mColumnObj->getProperty("idxInView").toInt(), 0);
    QCOMPARE(mPickerObj->getProperty("visible").toBool(), false);

    mColumn->loadTime(7, 5);
    QPointer<QObject> wheelItem = mColumn->mClockWheel->qmlObject();
    QCOMPARE(mColumn->mClockWheel->time()->isSet, 0);
    // Loading another page gives up the wheel: the pointer is null and the picker background
    // hidden on return, while the QML item follows at a later turn of the loop.
    mColumn->loadUnits(512, 0);
    QVERIFY(!mColumn->mClockWheel);
    QCOMPARE(mPickerObj->getProperty("visible").toBool(), false);
    QTRY_VERIFY(!wheelItem);
    mColumn->loadDate(1, 1, 2024);
    mColumn->loadInfo(1280, QString(), QString());
    QVERIFY(!mColumn->mDateWheel);
}

void TestMenuToolkit::rowStateOperations()
{
    // Rows are addressed by index and not by id: the toggle is 0, the radio 1 and the entry 2.
    mColumn->addToggleRow(1, QStringLiteral("t"), QString(), false, false, true);
    mColumn->addRadioRow(2, QStringLiteral("r"), true, false);
    mColumn->addEntryRow(3, QStringLiteral("e"), QStringLiteral("v"), QString(), true, true);
    QCOMPARE(mColumn->toggleRow(0), true);
    QCOMPARE(mColumn->toggleRow(1), false);   // a radio does not toggle
    QCOMPARE(mColumn->isActivated(1), true);
    QCOMPARE(mColumn->toggleRow(2), false);
    QCOMPARE(mColumn->isActivated(2), false);
    mColumn->setActivated(1, false);
    QCOMPARE(mColumn->isActivated(1), false);
    QCOMPARE(mColumn->enableRow(2, false), false);
    // An empty name stands for no connection and is replaced by a translated text; a real name is
    // shown unchanged.
    mColumn->setBTConnectedDeviceName(2, QString());
    QCOMPARE(mColumn->getRow(2)->value(), QStringLiteral("No Device Connected"));
    QCOMPARE(MenuSettingColumn::getTranslatedBluetoothName(QStringLiteral("Box")), QStringLiteral("Box"));
    // The entries go by row index, so the first meets the toggle and is ignored, the second
    // switches the radio on, and the entry row has none.
    mColumn->setEnabledRadioRow(QVector<MENU_COLUMN::eRADIO_BUTTON_STATE>{ MENU_COLUMN::eRADIO_OFF,
                                                                          MENU_COLUMN::eRADIO_ON });
    QCOMPARE(mColumn->isActivated(0), true);   // a toggle is left alone
    QCOMPARE(mColumn->isActivated(1), true);
    QVERIFY(mColumn->enableHotSpot(0, QStringLiteral("valdap")));
    QCOMPARE(mColumn->getRow(0)->getProperty("title").toString(), QStringLiteral("valdap"));
    // The hotspot name goes to the QML item alone; the wrapper's own title keeps the text it was
    // created with.
    QCOMPARE(mColumn->getRow(0)->title(), QStringLiteral("t"));
    mColumn->addSliderRow(QStringLiteral("s"), QStringLiteral("v"), 2);
    // Sliders are kept in a list of their own and do not raise the row count.
    QCOMPARE(mColumn->getRowCnt(), 3);
    // Later rows move up: the entry row goes from index 2 to index 1, so an index saved earlier is
    // stale after a delete.
    mColumn->deleteRow(1);
    QCOMPARE(mColumn->getRow(1)->title(), QStringLiteral("e"));
}

void TestMenuToolkit::radioGroupSkipsDisabledRows_data()
{
    QTest::addColumn<bool>("radiosEnabled");
    QTest::addColumn<QVector<bool>>("expected");   // rows 0..3
    // The pick is row 2. Disabled radios ignore it and row 1 stays on; enabled ones hand over from
    // row 1 to row 2. Row 0 is the toggle and stays on in both cases.
    QTest::newRow("disabled radios keep their state") << false << QVector<bool>{ true, true, false, false };
    QTest::newRow("enabled radios follow the pick") << true << QVector<bool>{ true, false, true, false };
}

void TestMenuToolkit::radioGroupSkipsDisabledRows()
{
    QFETCH(bool, radiosEnabled);
    // Value 0 loads the page with its radios disabled, value 1 with them enabled.
    mColumn->loadReelSonde(512, SETTINGS::eREEL_FREQUENCY_VALUES(radiosEnabled ? 1 : 0));
    // Toggle stays on regardless: switch it on for both rows of the table.
    mColumn->setActivated(0, true);
    mColumn->setEnabledRadioRow(2);
    QVector<bool> states;
    for (int i = 0; i < 4; ++i)
        states.append(mColumn->isActivated(i));
    QTEST(states, "expected");
}

void TestMenuToolkit::indexGuards()
{
    HmiTest::LogRecorder log;
    // With one row in the column, 0 is the only valid index; the calls below go past both ends and
    // must be refused without touching that row.
    mColumn->addToggleRow(1, QStringLiteral("t"), QString(), false, true, true);
    QVERIFY(!mColumn->getRow(-1));
    QVERIFY(!mColumn->getRow(1));
    QVERIFY(!mColumn->getSlider(0));
    QVERIFY(log.text().contains(QStringLiteral("Slider idx  0  does not exist!")));
    QCOMPARE(mColumn->isActivated(3), false);
    QCOMPARE(mColumn->toggleRow(-1), false);
    QCOMPARE(mColumn->enableRow(1, true), false);
    mColumn->deleteRow(4);
    QVERIFY(log.text().contains(QStringLiteral("idx( 4 ) > size ( 1 )")));
    // There is no slider at all here, so this must return without doing anything.
    mColumn->deleteSlider(0);
    QVERIFY(!mColumn->enableHotSpot(9, QString()));
    mColumn->setBTConnectedDeviceName(9, QString());
    QVERIFY(log.text().contains(QStringLiteral("invalid index for bluetooth row 9 1")));
    QCOMPARE(mColumn->getRowCnt(), 1);
}

// Self-levelling, clamp and units rows against the accessory and the store.
void TestMenuToolkit::predicates_data()
{
    // The mode is cast to eACCESSORY_MODE. The self-levelling row stays on in each mode, as
    // stored, and mode 1 is the one in which it can be changed.
    QTest::addColumn<int>("mode");
    // uiuEnabled, uiuActivated, clampEnabled, clampActivated, unitsEnabled
    QTest::addColumn<QVector<bool>>("expected");
    // Stored: self-levelling on, clamp off.
    QTest::newRow("0 none") << 0 << QVector<bool>{ false, true, true, false, false };
    QTest::newRow("1 quell") << 1 << QVector<bool>{ true, true, true, false, false };
    QTest::newRow("2 sonak") << 2 << QVector<bool>{ false, true, true, false, true };
    // Here the clamp row reads on although the store holds off, and it is disabled, so the
    // accessory overrides the setting. Mode 5 disables the row too but leaves it off.
    QTest::newRow("3 reel din9") << 3 << QVector<bool>{ false, true, false, true, true };
    QTest::newRow("4 reel wifi") << 4 << QVector<bool>{ false, true, false, true, true };
    QTest::newRow("5 sonak reel wifi") << 5 << QVector<bool>{ false, true, false, false, true };
}

void TestMenuToolkit::predicates()
{
    QFETCH(int, mode);
    // Both values are written for each table row, so the expectations do not lean on the store's
    // defaults.
    setStored(eSETTING_SELF_LEVELING, 1);
    setStored(eSETTING_CLAMP_SELF_LEVELING, 0);
    mMain->mAccessoryMode = MORV_TYPES::eACCESSORY_MODE(mode);
    const QVector<bool> got{ mColumn->getIsUIUEnabled(), mColumn->getIsUIUActivated(),
                             mColumn->getIsUIUClampEnabled(), mColumn->getIsUIUClampActivated(),
                             mColumn->getIsUnitsEnabled() };
    // Reports against the "expected" column. The page is loaded afterwards, to show that its rows
    // 0, 1 and 5 follow the same predicates.
    QTEST(got, "expected");
    // The main page shows the same.
    mColumn->loadMainSettings(256, 0, QString(), QStringLiteral("Hotspot"));
    QCOMPARE(mColumn->getRow(0)->isEnabled(), got[0]);
    QCOMPARE(mColumn->getRow(0)->isActivated(), got[1]);
    QCOMPARE(mColumn->getRow(1)->isEnabled(), got[2]);
    QCOMPARE(mColumn->getRow(1)->isActivated(), got[3]);
    QCOMPARE(mColumn->getRow(5)->isEnabled(), got[4]);
}

void TestMenuToolkit::mainPage()
{
    // Stored before the load, because the page takes its values from the store when it is built.
    setStored(eSETTING_WIFI, 1);
    setStored(eSETTING_SCREEN_BRIGHTNESS, 2);
    setStored(eSETTING_UNITS, 1);
    setStored(eSETTING_TIMESTAMP, 1);
    setStored(eSETTING_AUTO_OFF, 1);
    setStored(eSETTING_AUTO_OFF_VALUE, 1);
    mColumn->loadMainSettings(256, 15, QString(), QStringLiteral("valdap:x"));
    QCOMPARE(mColumn->getRowCnt(), 15);
    // The id is the page's base plus the row index: 256 for the first row, 270 for the last.
    for (int i = 0; i < 15; ++i)
        QCOMPARE(mColumn->getRow(i)->id(), 256 + i);
    // Type 0 is a toggle and 1 an entry. Stored values are indexes: brightness 2 reads "60%", and
    // auto-off 1 reads "15 Minutes".
    struct { int row; int type; const char *title; const char *value; } rows[] = {
        { 2, 0, "valdap:x", "" }, { 3, 1, "Bluetooth", "No Device Connected" }, { 4, 1, "Screen Brightness", "60%" },
        { 5, 1, "Units", "imperial" }, { 8, 1, "Language", "English" }, { 9, 1, "Auto-Off", "15 Minutes" },
        { 10, 0, "Time Stamp", "" }, { 12, 1, "Damage Catalog", "15 Entries" }, { 14, 1, "Factory Reset", "" },
    };
    for (const auto &r : rows) {
        const MenuRowSetting *row = mColumn->getRow(r.row);
        QCOMPARE(int(row->type()), r.type);
        QCOMPARE(row->title(), QString::fromUtf8(r.title));
        QCOMPARE(row->value(), QString::fromUtf8(r.value));
    }
    QVERIFY(mColumn->getRow(2)->isActivated());
    QVERIFY(mColumn->getRow(10)->isActivated());
    QVERIFY(!mColumn->getRow(11)->isActivated());
    QCOMPARE(mColumn->getRow(6)->value(), QTime::currentTime().toString(QStringLiteral("hh:mm")));
    QCOMPARE(mColumn->getRow(7)->value(), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    QCOMPARE(mColumn->getRow(12)->iconPath(), QStringLiteral("qrc:///images/Velquin_t5100_Icons_96px_Catalog.svg"));
    // The last row of the page closes a group and has the full-width separator; the row above it
    // has the short one.
    QCOMPARE(mColumn->getRow(14)->getProperty("separatorWd").toInt(), 1024);
    QCOMPARE(mColumn->getRow(13)->getProperty("separatorWd").toInt(), 492);
}

void TestMenuToolkit::meterLaps_data()
{
    QTest::addColumn<int>("units");
    QTest::addColumn<QStringList>("values");
    // The input holds running totals and the page shows the length of each lap, newest first: 30.0
    // - 25.5 = 4.50, 25.5 - 10.0 = 15.50, and 10.0 from the start.
    QTest::newRow("metres") << 0 << QStringList{ "4.50m", "15.50m", "10.00m" };
    // The same lengths times about 3.2808: 4.5 m gives 14.76 ft, 15.5 m gives 50.85 ft and 10 m
    // gives 32.81 ft.
    QTest::newRow("feet") << 1 << QStringList{ "14.76ft", "50.85ft", "32.81ft" };
}

void TestMenuToolkit::meterLaps()
{
    QFETCH(int, units);
    QFETCH(QStringList, values);
    mColumn->loadMeterLaps(256, { 10.0, 25.5, 30.0 }, units);
    QCOMPARE(mColumn->getRowCnt(), 4);
    QCOMPARE(mColumn->getRow(0)->title(), QStringLiteral("Clear Laps"));
    QCOMPARE(mColumn->getRow(0)->id(), 256);
    for (int k = 1; k <= 3; ++k) {
        QCOMPARE(mColumn->getRow(k)->id(), 256 + k);
        // Row 0 is the clear button, and laps are numbered from the oldest, so row 1 is lap 3 and
        // row 3 is lap 1.
        QCOMPARE(mColumn->getRow(k)->title(), QStringLiteral("Lap %1").arg(4 - k));
        QCOMPARE(mColumn->getRow(k)->value(), values.at(k - 1));
    }
    // With no laps the clear row is still there, alone.
    mColumn->loadMeterLaps(256, {}, units);
    QCOMPARE(mColumn->getRowCnt(), 1);
}

void TestMenuToolkit::plainPages()
{
    // An "off" value still remembers the frequency: the toggle is off and the radios are disabled,
    // yet the last one stays marked.
    mColumn->loadReelSonde(512, SETTINGS::eREEL_33KHZ_OFF);
    QCOMPARE(mColumn->isActivated(0), false);
    QCOMPARE(mColumn->isActivated(3), true);
    for (int i = 1; i <= 3; ++i)
        QVERIFY(!mColumn->getRow(i)->isEnabled());

    // Choice 2 marks row 3, since row 0 is the toggle. The mark stays visible while the disabled
    // timer locks the radios.
    mColumn->loadAutoOff(1024, false, 2);
    QCOMPARE(mColumn->getRowCnt(), 4);
    QCOMPARE(mColumn->isActivated(0), false);
    QCOMPARE(mColumn->getRow(3)->title(), QStringLiteral("30 Minutes"));
    QVERIFY(mColumn->isActivated(3));
    QVERIFY(!mColumn->getRow(3)->isEnabled());

    // 2 matches neither of the two units, so no radio is marked and nothing is chosen in its
    // place.
    mColumn->loadUnits(512, 2);
    QCOMPARE(mColumn->getRowCnt(), 2);
    QVERIFY(!mColumn->isActivated(0) && !mColumn->isActivated(1));

    // Twenty-six languages, so index 25 is the last row: its id is 768 + 25 = 793 and it closes
    // the group.
    mColumn->loadLanguages(768, 25);
    QCOMPARE(mColumn->getRowCnt(), 26);
    QVERIFY(mColumn->isActivated(25));
    QCOMPARE(mColumn->getRow(25)->id(), 793);
    QCOMPARE(mColumn->getRow(25)->getProperty("separatorWd").toInt(), 1024);

    mColumn->loadInfo(1280, QStringLiteral("00:11:22:33:44:55"), QStringLiteral("1.2"));
    QCOMPARE(mColumn->getRow(0)->value(), QStringLiteral("02.11.26"));
    QCOMPARE(mColumn->getRow(3)->title(), QStringLiteral("Licenses"));
    QVERIFY(mColumn->getRow(3)->iconPath().isEmpty());

    // This page has a slider and no rows. Positions count from 1, so index 3 becomes position 4
    // and reads "80%".
    mColumn->loadBrightness(0, 3);
    QCOMPARE(mColumn->getRowCnt(), 0);
    QCOMPARE(mColumn->getSlider(0)->value(), QStringLiteral("80%"));
    QCOMPARE(mColumn->getSlider(0)->position(), 4);

    mColumn->loadDeviceSettings(0, 5, 3, 11, 4, true, 6, 2, 3, 1);
    QCOMPARE(mColumn->getRowCnt(), 3);
    QCOMPARE(mColumn->getSliderCnt(), 4);
    QCOMPARE(mColumn->getSlider(0)->value(), QStringLiteral("2/4"));
    QCOMPARE(mColumn->getSlider(1)->value(), QStringLiteral("1.4x"));
    QCOMPARE(mColumn->getSlider(1)->position(), 5);
    QCOMPARE(mColumn->getSlider(3)->value(), QStringLiteral("50%"));
    QCOMPARE(mColumn->getRow(1)->title(), QStringLiteral("Meter Counter Laps"));
    // Items appear in call order: the emission row sits between sliders 2 and 3.
    const QList<QQuickItem *> order = columnItem()->childItems();
    // Rows and sliders are indexed separately, so their order on screen can be read only from the
    // children of the shared parent.
    QCOMPARE(order.indexOf(itemOf(*mColumn->getRow(0))) + 1, order.indexOf(itemOf(*mColumn->getSlider(3))));
}

void TestMenuToolkit::bluetoothDevices()
{
    const QString two = QStringLiteral(
            R"([{"DeviceName":"Box","DeviceAddress":"AA:01","PairedStatus":1},)"
            R"({"DeviceName":"Ear","DeviceAddress":"AA:02","PairedStatus":0}])");
    // Status 1 reads as paired, 0 as disconnected and, further down, 2 as connected. Ids are the
    // base plus the index in the list.
    mColumn->loadBluetoothDevices(1536, two);
    QCOMPARE(mColumn->getRowCnt(), 2);
    QPointer<QObject> firstItem = mColumn->getRow(0)->qmlObject();
    QCOMPARE(mColumn->getRow(0)->value(), QStringLiteral("paired"));
    QCOMPARE(mColumn->getRow(1)->value(), QStringLiteral("disconnected"));
    QCOMPARE(mColumn->getRow(1)->id(), 1537);
    QCOMPARE(mColumn->mBtDeviceList.at(1).address, QStringLiteral("AA:02"));

    mColumn->loadBluetoothDevices(1536, two);   // the same list: rows untouched
    QCOMPARE(mColumn->getRow(0)->qmlObject(), firstItem.data());

    QString changed = two;
    changed.replace(QStringLiteral("\"PairedStatus\":1"), QStringLiteral("\"PairedStatus\":2"));
    mColumn->loadBluetoothDevices(1536, changed);
    QCOMPARE(mColumn->getRow(0)->value(), QStringLiteral("connected"));
    // The old item cannot have lent its address to the new one: its delete is deferred and the
    // event loop has not run since.
    QVERIFY(mColumn->getRow(0)->qmlObject() != firstItem.data());

    // Text that does not parse clears both the rows and the stored device list, so no old devices
    // remain on show.
    mColumn->loadBluetoothDevices(1536, QStringLiteral("{not json"));
    QCOMPARE(mColumn->getRowCnt(), 0);
    QVERIFY(mColumn->mBtDeviceList.isEmpty());
    // An array element that is not an object still takes a row, and an unknown status such as 5
    // reads as disconnected.
    mColumn->loadBluetoothDevices(1536, QStringLiteral("[1, {\"PairedStatus\":5}]"));
    QCOMPARE(mColumn->getRowCnt(), 2);
    QCOMPARE(mColumn->getRow(1)->value(), QStringLiteral("disconnected"));
}

void TestMenuToolkit::damageCatalogIds()
{
    const QVector<DAMAGE_CATALOG::tDamage> damages{ { 3, QStringLiteral("Crack"), 1 },
                                                    { 7, QStringLiteral("Root"), 1 } };
    mColumn->loadDmgCat(1536, damages, MENU_COLUMN::eDMG_CAT_MINUS);
    // The id is the base plus the damage's own id, not its index: 1536 + 3 = 1539 and 1536 + 7 =
    // 1543. A click can thus be traced to the damage.
    QCOMPARE(mColumn->getRow(0)->id(), 1539);
    QCOMPARE(mColumn->getRow(1)->id(), 1543);
    QCOMPARE(mColumn->getRow(1)->value(), QStringLiteral("-"));
    QCOMPARE(mColumn->getRow(1)->getProperty("separatorWd").toInt(), 1024);
    mColumn->loadDmgCat(1280, damages, MENU_COLUMN::eDMG_CAT_PLUS);
    QCOMPARE(mColumn->getRow(0)->value(), QStringLiteral("+"));
    mColumn->loadDmgCat(1536, {}, MENU_COLUMN::eDMG_CAT_MINUS);
    QCOMPARE(mColumn->getRowCnt(), 0);
}

// Expands to main(), which runs the slots in the order the class declares them. The definition
// after it is fine, since the class has already declared that slot.
QTEST_MAIN(TestMenuToolkit)
// The shell may pass reports on before the menu's document is bound: the
// menu stores them and leaves the missing column alone.
void TestMenuToolkit::menuWithoutDocumentTakesReports()
{
    // Built without a parent document, so it has no column; the one made in init belongs to the
    // fixture and is not connected to this menu.
    MenuScene menu(QStringLiteral("menuScene"), nullptr, mMain.data());
    QCOMPARE(menu.column(), nullptr);
    menu.updateUIUEnable(true);
    menu.updateUnits(MORV_TYPES::eUNITS(1));
    menu.updateScreenBrightnessSlider(SETTINGS::eSCREEN_PCT(2));
    menu.updateHotspotEnable(true);
    // Refreshing works on the column's rows, so it must notice that there is no column and return.
    menu.refreshSettings();
    // The reports must have reached the store even though there was no row to update.
    QCOMPARE(mMain->mPersistenceHandler->getSetting(eSETTING_SELF_LEVELING), 1);
    QCOMPARE(mMain->mPersistenceHandler->getSetting(eSETTING_UNITS), 1);
}

#include "tst_menutoolkit.moc"
