/*
 * Taps rows, keys and popup buttons with mouse events and checks where a tap ends: in the state
 * and QML properties of the scenes, in the stored settings, or in the calls recorded by fake D-Bus
 * services. Signals emitted by those services travel the other way, through the shell to the
 * screens. Window, shell, simulated unit and stores are built once and shared; init() closes the
 * popup, clears the accessory and goes home, but settings and recorded calls carry over. Tests
 * therefore set the values they start from and compare call counts with one taken before. Bus
 * traffic needs the event loop, so its effects are awaited with the QTRY macros.
 */
#include "DocsImage.h"
#include "EngMenuscene.h"
#include "FakeDBusService.h"
#include "ForkWitness.h"
#include "HMIMain.h"
#include "HmiLinkHelpers.h"
#include "HmiTestHelpers.h"
#include "MainQml.h"
#include "LicensesScene.h"
#include "AutoOff.h"
#include "MenuRowSetting.h"
#include "MenuRowSlider.h"
#include "MenuScene.h"
#include "MenuSettingColumn.h"
#include "ClockNumberWheel.h"
#include "MorvPopup.h"
#include "MorvTranslator.h"
#include "PersistenceHandler.h"
#include "TestBroker.h"
#include "TestBus.h"
#include "TestSim.h"
#include "ValdMqttClient.h"
#include "VideoItem.h"
#include "WholeTexts.h"

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QtTest>

#include <sys/stat.h>

#include <functional>

using namespace PERSISTENCE;

// The settings menu, the engineering screen and the licence viewer on the
// real main window and shell, against a fake controller and locator on a
// private bus, pressed in a real window on the X display of the test run.
class TestSettingsMenu : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the slots in the order they are declared here, with init() before each test and
    // each data row. As stored settings and recorded calls outlast a test, moving a slot can
    // change what a later one starts from.
    void initTestCase();
    void init();
    void cleanupTestCase();

    void backTargets_data();
    void backTargets();
    void hotspotAsksOnlyWithReelOnWifi_data();
    void hotspotAsksOnlyWithReelOnWifi();
    void leavingDateAndTimeSendsThem();
    void pagesReachStoresAndController();
    void controllerReportsRefreshMainRows();
    void factoryResetKeepsLanguageAndReboots();
    void factoryResetWithFailedStoreDoesNotReboot();
    void bluetoothScanLoopAndVanishedDevice();
    void bluetoothInstantAnswersKeepTheScanRate_data();
    void bluetoothInstantAnswersKeepTheScanRate();
    void bluetoothRescanEndsWithThePage();
    void damageTextIsShownPlain();
    void mainRowsShowWholeTexts();
    void languageTitleFollowsThePick();
    void engineeringScreen();
    void engineeringScreenWithHotspot();
    void engineeringScreenListsEveryAddress_data();
    void engineeringScreenListsEveryAddress();
    void hungIwgetidLeavesScreenResponding();
    void engineeringUpdates();
    void accessoryChangeReachesScreens();
    void wifiSwitchGoesThroughTheBroker();
    void childrenLeaveTheProgramsMemoryAlone();
    void licenceViewerComesBackToInformation();
    void chosenLanguageReachesMenuAndPopup();

private:
    MenuScene *menu() const { return mMain->mpMenuScene; }
    MenuSettingColumn *column() const { return menu()->column(); }
    QQuickItem *find(const QString &name, QQuickItem *from = nullptr) const;
    QQuickItem *find(const char *name) const { return find(QLatin1String(name)); }
    QQuickItem *rowItem(int index) const;
    void tap(QQuickItem *item);
    void tapRow(int index);
    // Taps again until the row takes it (a row ignores presses for 250 ms).
    bool tapRowUntil(int index, const std::function<bool()> &taken);
    void tapBack() { tap(find(QLatin1String("titleButton"), find("titleRow"))); }
    void tapPopup(const char *button);
    // The engineering screen's keypad, when it asks, takes the code.
    void passKeypad();
    void showMenu();
    int stored(eSETTINGS id) const { return mMain->mPersistenceHandler->getSetting(id); }
    // Writes to the store directly, past the rows and their handling of a tap; tests use it to fix
    // a starting value or to put one back.
    void store(eSETTINGS id, int value) { mMain->mPersistenceHandler->updateSetting(id, value); }
    QVector<QVariantList> callsOf(const FakeDBusService &service, const QString &member) const;
    // The result is empty both when the member was not called and when its last call had no
    // arguments, so it can prove a call only where arguments are expected.
    QVariantList lastCallOf(const QString &member) const
    {
        const QVector<QVariantList> calls = callsOf(*mController, member);
        return calls.isEmpty() ? QVariantList() : calls.last();
    }
    // Gives -1 when no popup is open. 0 cannot serve for that, because it is the type of the popup
    // that takes a damage text.
    int popupType() const;
    void shoot(const QString &name);

    // Members are destroyed in reverse order, so the bus, declared first, outlives the simulated
    // unit, the fakes and the engine that depend on it.
    TestBus mBus;
    QScopedPointer<TestSim> mSim;
    QScopedPointer<FakeDBusService> mController;
    QScopedPointer<FakeDBusService> mLocator;
    QScopedPointer<QQmlApplicationEngine> mEngine;
    QQuickWindow *mWindow = nullptr;
    // Owned through a plain pointer and deleted in cleanupTestCase, because it has to go before
    // mEngine, whose root object it was given.
    HMIMain *mMain = nullptr;
};

void TestSettingsMenu::initTestCase()
{
    // A type has to be registered with the meta-object system before it can travel in a queued
    // signal or be recorded by a QSignalSpy.
    qRegisterMetaType<QProcess::ExitStatus>();
    // The order of the steps matters: the bus comes before the services that register on it, and
    // the simulated unit with its translations before the shell that reads them.
    QVERIFY(mBus.start());
    mSim.reset(new TestSim);
    QVERIFY(HmiTest::installTranslations(mSim->root()) == 25);
    // Both fakes are built from the interface descriptions in the source tree and are running
    // before HMIMain exists, so that the shell's first calls find a service.
    mController.reset(new FakeDBusService(QStringLiteral(VALD_SOURCE_DIR "/common/dbus/com.valdrix.Dravik.xml")));
    QVERIFY(mController->start());
    mLocator.reset(
            new FakeDBusService(QStringLiteral(VALD_SOURCE_DIR "/common/dbus/com.valdrix.valdSONAKcontroller.xml")));
    QVERIFY(mLocator->start());

    mEngine.reset(new QQmlApplicationEngine);
    mWindow = HmiTest::loadMainQml(*mEngine);
    QVERIFY(mWindow);
    mMain = new HMIMain(mEngine->rootObjects().first(), nullptr);
    mMain->init();
    // The helpers and tests dereference these scene pointers without looking, so a scene that
    // init() did not make stops the run here.
    QVERIFY(mMain->mpMenuScene && mMain->mpEngMenuScene && mMain->mpLicensesScene);
    // Mouse clicks and grabWindow() need a window that is really on the display; without this wait
    // the first taps could be lost.
    QVERIFY(QTest::qWaitForWindowExposed(mWindow));
}

void TestSettingsMenu::init()
{
    // A test that failed halfway can leave its popup open. It is closed first, so that popupType()
    // starts at -1 for the next one.
    MorvPopup::closePopup();
    mMain->mAccessoryMode = MORV_TYPES::eACCESSORY_NONE;
    mMain->showScene(MORV_TYPES::eSCENE_HOME, nullptr);
}

void TestSettingsMenu::cleanupTestCase()
{
    // The shell goes first, while the root object it was built on still exists.
    delete mMain;
    // Objects released with deleteLater() wait for an event loop, and none runs here any more.
    // Sending the events by hand destroys those objects while the engine is still alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    mEngine.reset();
}

// Without a starting item the whole window is searched. Names such as "titleButton" occur in more
// than one screen, so callers pass the screen or popup they mean.
QQuickItem *TestSettingsMenu::find(const QString &name, QQuickItem *from) const
{
    return HmiTest::findItem(from ? from : mWindow->contentItem(), name);
}

// A missing row is passed on as a null item, which the check in tapRow() reports instead of
// crashing.
QQuickItem *TestSettingsMenu::rowItem(int index) const
{
    MenuRowSetting *row = column()->getRow(index);
    return row ? qobject_cast<QQuickItem *>(row->qmlObject()) : nullptr;
}

void TestSettingsMenu::tap(QQuickItem *item)
{
    // QVERIFY returns from this helper alone: for a null item the test is marked as failed, no
    // click is sent, and the calling test runs on.
    QVERIFY(item);
    // The click goes to the item's middle in window coordinates: an unscaled item of 100 x 40
    // placed at (10, 20) is clicked at (60, 40).
    QTest::mouseClick(mWindow, Qt::LeftButton, Qt::NoModifier,
                      item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}

// Pages the column so that the row is in view, as the paging buttons would.
void TestSettingsMenu::tapRow(int index)
{
    QQuickItem *row = rowItem(index);
    QVERIFY(row);
    // Laid out: below the rows before it that are shown.
    int shownBefore = 0;
    // Hidden rows take no room in the column, so they must not be counted: with row 2 hidden, row
    // 5 belongs at four row heights, not five.
    for (int i = 0; i < index; ++i)
        shownBefore += rowItem(i)->isVisible() ? 1 : 0;
    // Waits for the layout to settle. A tap computed from a row that is still moving would land on
    // its neighbour.
    QTRY_COMPARE(row->y(), shownBefore * row->height());
    // Rows are shown in groups of four and idxInView is the first of the group: row 14 gives 14 -
    // 2 = 12, row 3 gives 0.
    find("colMenuSettings")->setProperty("idxInView", index - index % 4);
    tap(row);
}

bool TestSettingsMenu::tapRowUntil(int index, const std::function<bool()> &taken)
{
    // The condition is first looked at after a tap, so one tap is sent even if it holds already.
    // Its effect has to show within 100 ms, or the row is tapped again; on a row that toggles,
    // that second tap could switch back. Five seconds allow for many tries past a row's pause.
    QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        tapRow(index);
        if (QTest::qWaitFor(taken, 100))
            return true;
    }
    return false;
}

void TestSettingsMenu::tapPopup(const char *button)
{
    // Checked before the pointer is used, as a popup that did not open leaves it null. The button
    // is then looked up below the popup's own item, apart from equal names elsewhere in the
    // window.
    QVERIFY(MorvPopup::pMorvPopupInstance);
    auto *popup = qobject_cast<QQuickItem *>(MorvPopup::pMorvPopupInstance->qmlObject());
    tap(find(QLatin1String(button), popup));
}

int TestSettingsMenu::popupType() const
{
    return MorvPopup::pMorvPopupInstance ? MorvPopup::pMorvPopupInstance->popupType() : -1;
}

void TestSettingsMenu::showMenu()
{
    // Opens the main page and returns once it can be tapped. The state changes at once, but the
    // panel slides in, and until it rests at x = 535 the positions of its rows are still changing.
    mMain->showScene(MORV_TYPES::eSCENE_MENU, nullptr);
    QCOMPARE(menu()->state(), MENU::eSTATE_MAIN);
    QTRY_COMPARE(find("menuPanel")->x(), 535.0);
    // Row 14 at fourteen row heights means that the rows before it are there, shown and laid out.
    QTRY_COMPARE(rowItem(14)->y(), 14 * rowItem(14)->height());
}

// Lists the arguments of each recorded call of one member, in the order of arrival and since the
// service's start. Calls of earlier tests are included, so a caller that wants its own calls takes
// the size first and expects that size plus one.
QVector<QVariantList> TestSettingsMenu::callsOf(const FakeDBusService &service, const QString &member) const
{
    QVector<QVariantList> args;
    for (const FakeDBusService::tCall &call : service.calls()) {
        if (call.member == member)
            args.append(call.args);
    }
    return args;
}

void TestSettingsMenu::passKeypad()
{
    QQuickItem *keypad = find("securityScreen");
    // The screen does not ask in every case, so a keypad that stays hidden is no failure and
    // nothing is typed.
    if (keypad->isVisible()) {
        for (const char *key : { "key5", "key0", "key3", "key1", "key>>" })
            tap(find(QLatin1String(key), keypad));
        // The taps that follow would otherwise hit the keypad, which lies over the screen until
        // the code is accepted.
        QTRY_VERIFY(!keypad->isVisible());
    }
}

void TestSettingsMenu::shoot(const QString &name)
{
    // The picture is saved under the path docsImage() gives and is compared with nothing: a test
    // fails here only when the window cannot be grabbed or the file cannot be written.
    const QImage shot = mWindow->grabWindow();
    QVERIFY(!shot.isNull());
    QVERIFY(shot.save(TestPictures::docsImage(name)));
}

// Every page's back button returns to the main page scrolled to the rows of
// the page it was opened from; the main page's button leaves the menu.
void TestSettingsMenu::backTargets_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("backTo");
    // The last column is the row rounded down to its group of four, as tapRow() does it: 3 gives
    // 0, 6 gives 4, 9 gives 8, 13 gives 12.
    QTest::newRow("bluetooth") << 3 << int(MENU::eSTATE_BLUETOOTH) << 0;
    QTest::newRow("brightness") << 4 << int(MENU::eSTATE_SCR_BRTNSS) << 4;
    QTest::newRow("units") << 5 << int(MENU::eSTATE_UNITS) << 4;
    QTest::newRow("time") << 6 << int(MENU::eSTATE_TIME) << 4;
    QTest::newRow("date") << 7 << int(MENU::eSTATE_DATE) << 4;
    QTest::newRow("language") << 8 << int(MENU::eSTATE_LANG) << 8;
    QTest::newRow("auto-off") << 9 << int(MENU::eSTATE_AUTO_OFF) << 8;
    QTest::newRow("damage catalogue") << 12 << int(MENU::eSTATE_DMG_CAT) << 12;
    QTest::newRow("information") << 13 << int(MENU::eSTATE_INFO) << 12;
}

void TestSettingsMenu::backTargets()
{
    QFETCH(int, row);
    QFETCH(int, page);
    QFETCH(int, backTo);
    // With the locator the units row can be changed too.
    mMain->mAccessoryMode = MORV_TYPES::eACCESSORY_SONAK;
    showMenu();
    // The main page looks the same for each data row, so its picture is taken in one of them.
    if (row == 3)
        shoot(QStringLiteral("settings-main.png"));
    tapRow(row);
    QCOMPARE(int(menu()->state()), page);
    if (row == 6)
        shoot(QStringLiteral("settings-time-wheels.png"));
    tapBack();
    QCOMPARE(menu()->state(), MENU::eSTATE_MAIN);
    // tapRow() had set this very value before the page opened, so the check is that the way there
    // and back ends on it.
    QCOMPARE(find("colMenuSettings")->property("idxInView").toInt(), backTo);
    // These buttons belong to the information page. Row 13 is the case that had them enabled and
    // has to switch them off again.
    QCOMPARE(find("menuScene")->property("enableEngMenuButtons").toBool(), false);
    if (row == 13) {
        tapBack();   // the main page's own button: home
        QCOMPARE(menu()->state(), MENU::eSTATE_OFF);
        QCOMPARE(find("menuScene")->property("enableMenu").toBool(), false);
    }
}

void TestSettingsMenu::hotspotAsksOnlyWithReelOnWifi_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("asks");
    // Each accessory mode gets a row named after its number. Modes 4 and 5 ask before the hotspot
    // is switched on, the others switch it without a popup.
    for (int mode = 0; mode <= 5; ++mode)
        QTest::newRow(qPrintable(QString::number(mode))) << mode << (mode == 4 || mode == 5);
}

void TestSettingsMenu::hotspotAsksOnlyWithReelOnWifi()
{
    QFETCH(int, mode);
    QFETCH(bool, asks);
    // The line with ignore_broadcast_ssid stands before the real one and also contains "ssid=", so
    // a plain search for that text would make "0" the network's name. The colons in the real name
    // have to survive as well.
    QVERIFY(mSim->writeFile(QStringLiteral("/etc/hostapd.conf"),
                            "interface=wlan1\nignore_broadcast_ssid=0\nssid=valdap:00:11\nchannel=6\n"));
    // Stored as off, so that the tap on row 2 has something to switch on whatever the test before
    // left behind.
    store(eSETTING_WIFI, 0);
    mMain->mAccessoryMode = MORV_TYPES::eACCESSORY_MODE(mode);
    showMenu();
    QCOMPARE(column()->getRow(2)->getProperty("title").toString(), QStringLiteral("Hotspot"));
    const int requestsBefore = callsOf(*mController, QStringLiteral("requestEnableHotspot")).size();
    tapRow(2);
    if (asks) {
        QCOMPARE(popupType(), 33);
        // Abort has to leave the stored value, the page and the controller as they were; the
        // single request counted further down also covers this tap.
        tapPopup("btnLeft");   // Abort
        QCOMPARE(popupType(), -1);
        QCOMPARE(stored(eSETTING_WIFI), 0);
        QCOMPARE(menu()->state(), MENU::eSTATE_MAIN);
        // The row was tapped a moment ago and may still be ignoring presses, so a single tap could
        // be lost here.
        QVERIFY(tapRowUntil(2, [this] { return popupType() == 33; }));
        tapPopup("btnRight");   // Yes
    }
    QCOMPARE(popupType(), -1);
    QCOMPARE(stored(eSETTING_WIFI), 1);
    // The setting is stored within the tap, but the call has to cross the bus before the fake
    // records it.
    QTRY_COMPARE(callsOf(*mController, QStringLiteral("requestEnableHotspot")).size(), requestsBefore + 1);
    QVERIFY(column()->isActivated(2));
    // The network's name, not the line that only mentions "ssid".
    QCOMPARE(column()->getRow(2)->getProperty("title").toString(), QStringLiteral("valdap:00:11"));
    QCOMPARE(menu()->state(), MENU::eSTATE_MAIN);
}

void TestSettingsMenu::leavingDateAndTimeSendsThem()
{
    showMenu();
    const int datesBefore = callsOf(*mController, QStringLiteral("requestSetDate")).size();
    tapRow(7);
    QVERIFY(column()->mDateWheel);
    // The wheel is left untouched, so leaving the page has to send today's date, in the order day,
    // month, year.
    const QDate today = QDate::currentDate();
    tapBack();
    QTRY_COMPARE(callsOf(*mController, QStringLiteral("requestSetDate")).size(), datesBefore + 1);
    QCOMPARE(callsOf(*mController, QStringLiteral("requestSetDate")).last(),
             QVariantList({ today.day(), today.month(), today.year() }));

    // A moved wheel, then a tap on the live view: the wheel's time, then home.
    tapRow(6);
    ClockNumberWheel *wheel = column()->mClockWheel;
    QVERIFY(wheel);
    auto *wheelItem = qobject_cast<QQuickItem *>(wheel->qmlObject());
    QQuickItem *hours = find(QStringLiteral("hourWheel"), wheelItem);
    // Waits until the minute wheel stands to the right of the hour wheel. Before that the two
    // overlap, and the tap could reach the wrong one.
    QTRY_VERIFY(find(QStringLiteral("minuteWheel"), wheelItem)->x() > hours->x() + hours->width());
    tap(find(QStringLiteral("wheelDown"), hours));
    // isSet tells a wheel that was moved from one that merely shows the time; the tap must have
    // arrived before the time is read.
    QTRY_COMPARE(wheel->time()->isSet, 1);
    // Copied by value, because the wheel is gone once the page is left and its time must still be
    // there for the comparison.
    const tWheelTime chosen = *wheel->time();
    const int timesBefore = callsOf(*mController, QStringLiteral("requestSetTime")).size();
    // This area leaves the whole menu at once, without passing the main page; the time still has
    // to be sent on the way out.
    tap(find("exitArea"));
    QTRY_COMPARE(callsOf(*mController, QStringLiteral("requestSetTime")).size(), timesBefore + 1);
    QCOMPARE(callsOf(*mController, QStringLiteral("requestSetTime")).last(),
             QVariantList({ chosen.hour, chosen.minute }));
    QCOMPARE(menu()->state(), MENU::eSTATE_OFF);
    QCOMPARE(find("menuScene")->property("enableMenu").toBool(), false);
    QVERIFY(!column()->mClockWheel);
}

void TestSettingsMenu::pagesReachStoresAndController()
{
    // The directory is made first, since the brightness file can be written only into a directory
    // that exists.
    QDir().mkpath(mSim->path(QStringLiteral("/sys/class/backlight/backlight")));
    const QString backlight = QStringLiteral("/sys/class/backlight/backlight/brightness");
    mMain->mAccessoryMode = MORV_TYPES::eACCESSORY_SONAK;
    store(eSETTING_UNITS, 0);
    showMenu();

    // Brightness: without the external battery the panel stays at 40 %.
    QVERIFY(mController->emitSignal(QStringLiteral("battStatus"), { 0, -2, false }));
    QTRY_COMPARE(popupType(), 18);   // plug in the external battery
    tapPopup("btnRight");
    QTRY_COMPARE(popupType(), -1);
    tapRow(4);
    MenuRowSlider *slider = column()->getSlider(0);
    QVERIFY(slider);
    auto *smooth = find(QStringLiteral("smoothSlider"), qobject_cast<QQuickItem *>(slider->qmlObject()));
    QTRY_VERIFY(smooth->width() > 0);
    tap(smooth);   // the middle: step 3 of 5
    // Levels count from 0, and level n lights the panel with (n + 1) * 51 of 255: 1 gives 102, 2
    // gives 153, 4 gives 255. The slider stands where it was tapped, at 2, while the store and the
    // panel stay at the limit of 1.
    QTRY_COMPARE(stored(eSETTING_SCREEN_BRIGHTNESS), 1);
    QCOMPARE(mSim->readFile(backlight), QByteArray("102"));
    QCOMPARE(slider->position(), 2);
    // The pack plugged back in: the level chosen before the limit comes back.
    QVERIFY(mController->emitSignal(QStringLiteral("battStatus"), { 900, 80, false }));
    // Nothing in this test chose level 4, so it is the one held before the limit. The 2 tapped
    // during the limit is dropped, and the same tap has to be made again to count.
    QTRY_COMPARE(stored(eSETTING_SCREEN_BRIGHTNESS), 4);
    QCOMPARE(mSim->readFile(backlight), QByteArray("255"));
    tap(smooth);
    QTRY_COMPARE(stored(eSETTING_SCREEN_BRIGHTNESS), 2);
    QCOMPARE(mSim->readFile(backlight), QByteArray("153"));
    tapBack();

    // Units: asked for, stored when the controller reports them.
    tapRow(5);
    tapRow(1);
    QTRY_COMPARE(lastCallOf(QStringLiteral("requestSetUnits")), QVariantList({ 1 }));
    // The tap alone changes nothing in the store. Were it written at once, the unit and its
    // display could disagree after a refused request.
    QCOMPARE(stored(eSETTING_UNITS), 0);
    QVERIFY(mController->emitSignal(QStringLiteral("unitsStatus"), { 1 }));
    QTRY_COMPARE(stored(eSETTING_UNITS), 1);
    QVERIFY(column()->isActivated(1) && !column()->isActivated(0));
    tapBack();
    QCOMPARE(column()->getRow(5)->value(), QStringLiteral("imperial"));

    // Auto-off: the toggle frees the durations and starts the timer.
    store(eSETTING_AUTO_OFF, 0);
    // With auto-off stored as off, the rows of the durations have to start disabled.
    tapRow(9);
    QVERIFY(!column()->getRow(3)->isEnabled());
    tapRow(0);
    QVERIFY(column()->getRow(3)->isEnabled());
    QCOMPARE(stored(eSETTING_AUTO_OFF), 1);
    QVERIFY(AutoOff::getInstance()->isRunning());
    tapRow(3);
    // Row 0 is the switch and the durations follow it, so row 3 is stored as 3 - 1 = 2, which
    // makes the timer 30 minutes.
    QCOMPARE(stored(eSETTING_AUTO_OFF_VALUE), 2);
    QCOMPARE(AutoOff::getInstance()->timeoutMins(), 30);
    // Row 0 was tapped shortly before and may not take the press yet; the stopped timer shows when
    // it did.
    QVERIFY(tapRowUntil(0, [] { return !AutoOff::getInstance()->isRunning(); }));
    QCOMPARE(stored(eSETTING_AUTO_OFF), 0);
    tapBack();

    // Time stamp: stored and asked for.
    store(eSETTING_TIMESTAMP, 0);
    showMenu();
    tapRow(10);
    QCOMPARE(stored(eSETTING_TIMESTAMP), 1);
    QTRY_COMPARE(lastCallOf(QStringLiteral("gstRequest")), QVariantList({ 9, QString() }));
    QCOMPARE(mWindow->property("hasTimeStamp").toBool(), true);
}

void TestSettingsMenu::controllerReportsRefreshMainRows()
{
    // Switched off first, so that the report of the controller further down has something to
    // change.
    store(eSETTING_SELF_LEVELING, 0);
    showMenu();
    QVERIFY(!column()->getRow(0)->isEnabled());
    // The Quell module arrives: self-levelling can be switched.
    mMain->mAccessoryMode = MORV_TYPES::eACCESSORY_QUELL;
    // The mode was set in the field directly, which tells no screen, so the rows have to be asked
    // to read it again.
    menu()->refreshSettings();
    QVERIFY(column()->getRow(0)->isEnabled());
    tapRow(0);
    QTRY_COMPARE(lastCallOf(QStringLiteral("requestEnableUIU")), QVariantList({ true }));
    QVERIFY(!column()->isActivated(0));   // only the report changes it
    QVERIFY(mController->emitSignal(QStringLiteral("UIUStatus"), { true }));
    QTRY_VERIFY(column()->isActivated(0));
    QCOMPARE(stored(eSETTING_SELF_LEVELING), 1);
    // A reel: the row is shown on and fixed.
    mMain->mAccessoryMode = MORV_TYPES::eACCESSORY_REEL_WIFI;
    menu()->refreshSettings();
    QVERIFY(!column()->getRow(0)->isEnabled());
    QVERIFY(!column()->getRow(1)->isEnabled() && column()->isActivated(1));
    // The shell switching the hotspot on.
    store(eSETTING_WIFI, 0);
    const int requests = callsOf(*mController, QStringLiteral("requestEnableHotspot")).size();
    // The shell's way in, without a tap: it has to store the setting and ask the controller, just
    // as the row does.
    menu()->updateHotspotEnable(true);
    QCOMPARE(stored(eSETTING_WIFI), 1);
    QTRY_COMPARE(callsOf(*mController, QStringLiteral("requestEnableHotspot")).size(), requests + 1);
    menu()->updateHotspotEnable(true);   // no change: nothing asked
    QCOMPARE(stored(eSETTING_WIFI), 1);
    // The report above stored self-levelling as on, and settings outlast the test, so it is
    // switched off again.
    store(eSETTING_SELF_LEVELING, 0);
}

void TestSettingsMenu::factoryResetKeepsLanguageAndReboots()
{
    // Each value differs from what a reset leaves: language 3 must survive, while 1 and 2 have to
    // become 0. With zeros to begin with, the checks would prove nothing.
    store(eSETTING_LANGUAGE, 3);
    store(eSETTING_TIMESTAMP, 1);
    store(eSETTING_AUTO_OFF_VALUE, 2);
    showMenu();
    // Abort first: back to the main page at its last rows.
    tapRow(14);
    QCOMPARE(popupType(), 9);
    tapPopup("btnLeft");
    QCOMPARE(popupType(), -1);
    // Row 14 belongs to the group that starts at 12, so the user is back at the row just tapped.
    QCOMPARE(find("colMenuSettings")->property("idxInView").toInt(), 12);
    const int reboots = callsOf(*mController, QStringLiteral("requestSystemReboot")).size();
    tapRow(14);
    tapPopup("btnRight");
    // The reboot is asked for at the end of the reset, so its call marks the moment from which the
    // settings can be checked. The reset is given 20 seconds instead of the usual five.
    QTRY_COMPARE_WITH_TIMEOUT(callsOf(*mController, QStringLiteral("requestSystemReboot")).size(), reboots + 1,
                              20000);
    QVERIFY(!callsOf(*mController, QStringLiteral("requestResetToDefaults")).isEmpty());
    QCOMPARE(popupType(), -1);
    QCOMPARE(stored(eSETTING_LANGUAGE), 3);
    QCOMPARE(stored(eSETTING_TIMESTAMP), 0);
    QCOMPARE(stored(eSETTING_AUTO_OFF_VALUE), 0);
    QCOMPARE(menu()->state(), MENU::eSTATE_MAIN);
    // A real unit would be restarting now. Here the window lives on, and the splash would stay
    // over it for the tests to come.
    mWindow->setProperty("showShutdownSplash", false);
    // Language 1 is English, whose texts later tests compare.
    store(eSETTING_LANGUAGE, 1);
}

void TestSettingsMenu::factoryResetWithFailedStoreDoesNotReboot()
{
    const QString dbFile = mSim->path(QStringLiteral("/mnt/appdata/Morvt5100.db"));
    showMenu();
    const int reboots = callsOf(*mController, QStringLiteral("requestSystemReboot")).size();
    // With the table renamed, the database still opens but statements on SETTINGS fail, which
    // gives a store that cannot be reset without damaging its contents.
    QVERIFY(HmiTest::runSql(dbFile, { QStringLiteral("ALTER TABLE SETTINGS RENAME TO SETTINGS_AWAY") }));
    tapRow(14);
    tapPopup("btnRight");
    // The popup closes when the attempt is over, failed or not. The reboot calls can be counted
    // only after that; before it, a missing call would mean nothing.
    QTRY_COMPARE_WITH_TIMEOUT(popupType(), -1, 20000);
    QCOMPARE(menu()->state(), MENU::eSTATE_MAIN);
    // Renamed back before the last two checks, so that a failure of those does not leave the later
    // tests without their settings table.
    QVERIFY(HmiTest::runSql(dbFile, { QStringLiteral("ALTER TABLE SETTINGS_AWAY RENAME TO SETTINGS") }));
    QCOMPARE(callsOf(*mController, QStringLiteral("requestSystemReboot")).size(), reboots);
    QCOMPARE(mWindow->property("showShutdownSplash").toBool(), false);
}

void TestSettingsMenu::bluetoothScanLoopAndVanishedDevice()
{
    const QString scan = QStringLiteral("requestBtDeviceStartDiscovery");
    // The second name contains markup, so that a row which interpreted it would differ from the
    // text expected below.
    const QString two = QStringLiteral(
            R"([{"DeviceName":"Box","DeviceAddress":"AA:01","PairedStatus":1},)"
            R"({"DeviceName":"Ear <i>pods</i>","DeviceAddress":"AA:02","PairedStatus":0}])");
    const QString one = QStringLiteral(R"([{"DeviceName":"Box","DeviceAddress":"AA:01","PairedStatus":1}])");
    showMenu();
    const int scans = callsOf(*mController, scan).size();
    tapRow(3);
    QCOMPARE(menu()->state(), MENU::eSTATE_BLUETOOTH);
    QTRY_COMPARE(callsOf(*mController, scan).size(), scans + 1);
    // The page opens without rows: devices appear with the first result, not from an earlier
    // visit.
    QCOMPARE(column()->getRowCnt(), 0);
    QCOMPARE(find("menuScene")->property("titleBarActionBtn").toInt(), 3);

    // Each result reloads the rows and starts the next scan.
    QVERIFY(mController->emitSignal(QStringLiteral("btDevicesDiscovered"), { two }));
    QTRY_COMPARE(column()->getRowCnt(), 2);
    // The next scan waits for the rest of a scan's time, about 3 s, so the usual five seconds of
    // QTRY_COMPARE would be tight.
    QTRY_COMPARE_WITH_TIMEOUT(callsOf(*mController, scan).size(), scans + 2, 15000);
    QCOMPARE(column()->getRow(1)->getProperty("title").toString(), QStringLiteral("Ear <i>pods</i>"));
    shoot(QStringLiteral("settings-bluetooth.png"));

    // The tapped device vanishes before the answer: nothing is sent.
    tapRow(1);
    QCOMPARE(popupType(), 36);
    // The list is replaced while the popup is still asking about its second entry. The answer must
    // not be applied to whatever stands at that place now.
    QVERIFY(mController->emitSignal(QStringLiteral("btDevicesDiscovered"), { one }));
    QTRY_COMPARE(column()->getRowCnt(), 1);
    tapPopup("btnRight");
    QCOMPARE(popupType(), -1);
    // Expects no call at all instead of comparing counts, and the check after the second attempt
    // expects a single one. This works because no other test here connects a device.
    QVERIFY(callsOf(*mController, QStringLiteral("requestConnectToDevice")).isEmpty());

    // A listed device is asked for; the loading popup waits for the report.
    QTRY_COMPARE(rowItem(0)->y(), 0.0);
    tapRow(0);
    QCOMPARE(popupType(), 36);
    tapPopup("btnRight");
    QCOMPARE(popupType(), 6);
    QTRY_COMPARE(callsOf(*mController, QStringLiteral("requestConnectToDevice")),
                 QVector<QVariantList>({ { QStringLiteral("AA:01") } }));
    // The report, not the request, closes the loading popup; until it comes, the user cannot start
    // a second connection.
    QVERIFY(mController->emitSignal(QStringLiteral("BtDeviceConnectionStatus"), { true, QStringLiteral("Box") }));
    QTRY_COMPARE(popupType(), -1);

    // The connected device's row asks to disconnect; Abort sends nothing.
    QVERIFY(tapRowUntil(0, [this] { return popupType() == 37; }));
    tapPopup("btnLeft");
    QVERIFY(callsOf(*mController, QStringLiteral("requestBtDisconnectDevice")).isEmpty());
    tap(find("btnTitleBarAction"));
    QCOMPARE(popupType(), 39);
    tapPopup("btnRight");
    // The title bar's button sends a different address from that of the listed device, AA:01.
    QTRY_COMPARE(callsOf(*mController, QStringLiteral("requestBtDisconnectDevice")),
                 QVector<QVariantList>({ { QStringLiteral("DD:DD:DD:DD:DD") } }));
    // Without this report the loading popup would stay, and the main page would go on showing the
    // device.
    QVERIFY(mController->emitSignal(QStringLiteral("BtDeviceConnectionStatus"), { false, QString() }));
    QTRY_COMPARE(popupType(), -1);
    tapBack();
    QCOMPARE(column()->getRow(3)->value(), QStringLiteral("No Device Connected"));
}

// A controller that answers each scan at once (no adapter: an empty text)
// makes the open page scan no faster than a real scan takes, 3 s.
void TestSettingsMenu::bluetoothInstantAnswersKeepTheScanRate_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("no adapter") << QString();
    QTest::newRow("instant list") << QStringLiteral(R"([{"DeviceName":"Box","DeviceAddress":"AA:01","PairedStatus":0}])");
}

void TestSettingsMenu::bluetoothInstantAnswersKeepTheScanRate()
{
    QFETCH(QString, answer);
    const QString scan = QStringLiteral("requestBtDeviceStartDiscovery");
    showMenu();
    const int before = callsOf(*mController, scan).size();
    // Counts the answers given, starting from the calls made before, so the check at the end can
    // tell a quiet page from a fake that did not answer.
    int answered = before;
    QMetaObject::Connection echo = connect(mController.data(), &FakeDBusService::called, this,
                                           [&](const QString &member, const QVariantList &) {
        // The answer is sent from a zero timer, after the handling of the call has returned, so
        // that it arrives as a separate signal, as fast as a controller could manage.
        if (member == scan)
            QTimer::singleShot(0, this, [&] {
                ++answered;
                mController->emitSignal(QStringLiteral("btDevicesDiscovered"), { answer });
            });
    });
    QElapsedTimer open;
    open.start();
    tapRow(3);
    QCOMPARE(menu()->state(), MENU::eSTATE_BLUETOOTH);
    QTest::qWait(7000);
    const int scans = callsOf(*mController, scan).size() - before;
    // The bound uses the measured time, because a busy machine may keep the page open longer than
    // the 7 s asked for. Dividing by 2850 instead of 3000 allows for timers that fire a little
    // early: 7000 ms permit 1 + 2 = 3 scans, 8600 ms permit 1 + 3 = 4.
    const qint64 openMs = open.elapsed();
    tapBack();
    // The connected lambda refers to local variables of this function, so it is cut before they go
    // out of scope.
    disconnect(echo);
    QVERIFY2(answered > before, "the controller never answered");
    // One at the opening, then one per 3 s at most.
    QVERIFY2(scans >= 2 && scans <= 1 + int(openMs / 2850), qPrintable(QString::number(scans)));
    const int afterLeaving = callsOf(*mController, scan).size();
    // Longer than the 3 s between two scans: one that was still scheduled when the page was left
    // would show up in this time.
    QTest::qWait(3500);
    QCOMPARE(callsOf(*mController, scan).size(), afterLeaving);
}

// Leaving the page ends its scan loop: back on it before the next scan was
// due, it asks for one scan and waits for that one's answer.
void TestSettingsMenu::bluetoothRescanEndsWithThePage()
{
    const QString scan = QStringLiteral("requestBtDeviceStartDiscovery");
    const QString one = QStringLiteral(R"([{"DeviceName":"Box","DeviceAddress":"AA:01","PairedStatus":0}])");
    showMenu();
    const int before = callsOf(*mController, scan).size();
    tapRow(3);
    QCOMPARE(menu()->state(), MENU::eSTATE_BLUETOOTH);
    QTRY_COMPARE(callsOf(*mController, scan).size(), before + 1);
    // An answer at once: the next scan waits for the rest of a scan's time.
    QVERIFY(mController->emitSignal(QStringLiteral("btDevicesDiscovered"), { one }));
    QTRY_COMPARE(column()->getRowCnt(), 1);
    // Left right after the answer, while the next scan is still waiting for its time; that pending
    // scan is the one under test.
    tapBack();
    QCOMPARE(menu()->state(), MENU::eSTATE_MAIN);
    tapRow(3);
    QCOMPARE(menu()->state(), MENU::eSTATE_BLUETOOTH);
    QTRY_COMPARE(callsOf(*mController, scan).size(), before + 2);
    // Past the time the left page's rescan was due, no answer meanwhile.
    QTest::qWait(4000);
    // One scan for each of the two openings. A third would come from the first visit's timer, as
    // the second scan has had no answer that could start another.
    QCOMPARE(callsOf(*mController, scan).size(), before + 2);
    tapBack();
}

// At the unit's 1024 x 600 every main row shows its title and value whole
// (not elided, broken only between words, inside the row): the value takes
// what the title leaves, wraps and gets smaller before it is cut.
void TestSettingsMenu::mainRowsShowWholeTexts()
{
    showMenu();
    // Whether a text fits depends on the width, so the results would mean nothing in a window of
    // another size.
    QCOMPARE(mWindow->width(), 1024);
    // Faults are collected and compared at the end, so that one run names each text that is cut
    // and not just the first.
    QStringList cut;
    for (int i = 0; i < column()->getRowCnt(); ++i) {
        QQuickItem *row = rowItem(i);
        QVERIFY(row);
        for (const char *part : { "rowTitle", "rowValue" }) {
            QQuickItem *text = find(QLatin1String(part), row);
            // A row may lack one of the two parts, hide it or leave it empty; there is nothing to
            // cut then.
            if (text && text->isVisible() && !text->property("text").toString().isEmpty()) {
                const QString fault = HmiTest::textFault(text);
                if (!fault.isEmpty())
                    cut << text->property("text").toString() + QLatin1Char(' ') + fault;
            }
        }
    }
    QCOMPARE(cut, QStringList());
    // Makes sure that row 3 was measured with this long value and not with a shorter device name
    // left over from another test.
    QCOMPARE(column()->getRow(3)->value(), QStringLiteral("No Device Connected"));
}

// The language page's title is evaluated again when a language is picked
// there, so it reads in the new one at once.
void TestSettingsMenu::languageTitleFollowsThePick()
{
    const int before = stored(eSETTING_LANGUAGE);
    showMenu();
    QVERIFY(tapRowUntil(8, [this] { return menu()->state() == MENU::eSTATE_LANG; }));
    QQuickItem *title = find("titleRow");
    // The planted word goes away only if the title is written again. Without it, the check would
    // depend on the two languages having different words.
    title->setProperty("title", QStringLiteral("stale"));
    // Picks a language that is not the current one, since tapping the current one would change
    // nothing. The row's index is also the number stored: row 2 stores 2, row 3 stores 3.
    const int other = before == 2 ? 3 : 2;
    QVERIFY(tapRowUntil(other, [&] { return stored(eSETTING_LANGUAGE) == other; }));
    QTRY_COMPARE(title->property("title").toString(), QCoreApplication::translate("QObject", "Language"));
    // Puts the earlier language back by a tap, which checks the title a second time in the other
    // direction.
    QVERIFY(tapRowUntil(before, [&] { return stored(eSETTING_LANGUAGE) == before; }));
    QCOMPARE(title->property("title").toString(), QCoreApplication::translate("QObject", "Language"));
    tapBack();
}

void TestSettingsMenu::damageTextIsShownPlain()
{
    // Quotation marks could upset a query and tags could be drawn as bold text, so one entry
    // carries both on its way through the store to the row.
    const QString text = QStringLiteral("Joint \"offset\" <b>wide</b>");
    showMenu();
    tapRow(12);
    QCOMPARE(menu()->state(), MENU::eSTATE_DMG_CAT);
    const int entries = column()->getRowCnt();
    QVERIFY(entries > 0);
    tap(find("btnTitleBarAction"));
    QCOMPARE(popupType(), 0);
    auto *popup = qobject_cast<QQuickItem *>(MorvPopup::pMorvPopupInstance->qmlObject());
    // The text is put into the input field directly; typing on the popup's keyboard is not part of
    // this test.
    find(QStringLiteral("popupTextInput"), popup)->setProperty("text", text);
    tapPopup("btnRight");
    QTRY_COMPARE(column()->getRowCnt(), entries + 1);
    QTRY_COMPARE(popupType(), -1);
    // A new entry is added at the end, so the last row is the one to inspect and, below, to
    // delete.
    const int last = column()->getRowCnt() - 1;
    QQuickItem *title = find(QStringLiteral("rowTitle"), rowItem(last));
    QCOMPARE(title->property("text").toString(), text);
    // Comparing the text is not enough, since a rich text element holds the same string but draws
    // it without its tags.
    QCOMPARE(title->property("textFormat").toInt(), int(Qt::PlainText));

    // Deleting it again.
    tapRow(last);
    QCOMPARE(popupType(), 1);
    tapPopup("btnRight");
    QCOMPARE(column()->getRowCnt(), entries);
    QTRY_COMPARE(popupType(), -1);
}

void TestSettingsMenu::engineeringScreen()
{
    showMenu();
    tapRow(13);
    QCOMPARE(menu()->state(), MENU::eSTATE_INFO);
    QQuickItem *hold = find("engHoldArea");
    QCOMPARE(find("menuScene")->property("enableEngMenuButtons").toBool(), true);
    // Held for three seconds.
    const QPoint at = hold->mapToScene(QPointF(hold->width() / 2, hold->height() / 2)).toPoint();
    QTest::mousePress(mWindow, Qt::LeftButton, Qt::NoModifier, at);
    QQuickItem *eng = find("engMenuScene");
    // The button stays pressed while this wait runs the event loop, which lets the three seconds
    // of holding pass. Ten seconds leave room for a slow machine.
    QTRY_VERIFY_WITH_TIMEOUT(eng->isVisible(), 10000);
    // Released by hand, or the window would still count the button as pressed at the next tap.
    QTest::mouseRelease(mWindow, Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(menu()->state(), MENU::eSTATE_OFF);

    // The keypad: a wrong code, backspace, the right code.
    QQuickItem *keypad = find("securityScreen");
    QVERIFY(keypad->isVisible());
    for (const char *key : { "key1", "key2", "key3", "key4", "key>>" })
        tap(find(QLatin1String(key), keypad));
    QVERIFY(keypad->isVisible());
    QCOMPARE(find(QStringLiteral("typedCode"), keypad)->property("text").toString(), QStringLiteral("1234"));
    // Five presses for four digits: the last one meets an empty field and must not spoil the code
    // typed next.
    for (int i = 0; i < 5; ++i)
        tap(find(QStringLiteral("key<<"), keypad));
    for (const char *key : { "key5", "key0", "key3", "key1", "key>>" })
        tap(find(QLatin1String(key), keypad));
    QTRY_VERIFY(!keypad->isVisible());
    QVERIFY(!eng->property("morvPin").isValid());   // the code is never in the document

    // Asked once a second while shown.
    const int asked = callsOf(*mController, QStringLiteral("requestEngineeringInfo")).size();
    // Two more calls are awaited, because a single one could be the request made on showing the
    // screen and would not prove a repetition.
    QTRY_VERIFY_WITH_TIMEOUT(callsOf(*mController, QStringLiteral("requestEngineeringInfo")).size() >= asked + 2, 10000);

    // Runtime in whole minutes, from the controller's list.
    auto info = [](int runtime) {
        // The list is read by position: entry 4 is the number of power cycles, here 12, entry 5
        // the runtime and entry 6 the first temperature, shown with two decimals.
        return QStringList{ "812", "77", "41", "0", "12", QString::number(runtime), "48.5", "47.25", "1900",
                            "/dev/video0", "1", "1", "0" };
    };
    QVERIFY(mController->emitSignal(QStringLiteral("engineeringInfo"), { info(59) }));
    // The count of 12 tells that the list has arrived. A runtime of 0 could not, as it may look
    // the same before. 59 / 60 rounds down to 0, and 60 in the next list gives 1.
    QTRY_COMPARE(eng->property("totalPwrCycleCnt").toInt(), 12);
    QCOMPARE(eng->property("totalRuntime").toInt(), 0);
    QCOMPARE(eng->property("thermZone0Temp").toString(), QStringLiteral("48.50 \u00b0C"));
    QVERIFY(mController->emitSignal(QStringLiteral("engineeringInfo"), { info(60) }));
    QTRY_COMPARE(eng->property("totalRuntime").toInt(), 1);
    shoot(QStringLiteral("engineering-main.png"));

    // Page 2: the locator's buttons act only while it reports signal strength.
    tap(find("btnPageNext"));
    QCOMPARE(eng->property("pageNumber").toInt(), 2);
    tap(find("btnSonak1024"));   // Calibrate
    QVERIFY(callsOf(*mLocator, QStringLiteral("sonakCalibrate")).isEmpty());
    // The frequencies form a ring: one step back from the first, 50 Hz, lands on the last, 33 kHz
    // passive, and one step forward returns to 50 Hz.
    tap(find("btnFreqPrev"));
    QCOMPARE(eng->property("sonakFreq").toString(), QStringLiteral("33 kHz\npassive"));
    tap(find("btnFreqNext"));
    QCOMPARE(eng->property("sonakFreq").toString(), QStringLiteral("50 Hz"));
    tap(find("btnFreqNext"));
    QCOMPARE(eng->property("sonakFreq").toString(), QStringLiteral("60 Hz"));
    // This report makes the screen show a signal strength, which is what lets the buttons act; the
    // raw 300 appears as 240.
    QVERIFY(mLocator->emitSignal(QStringLiteral("sonakUpdateDataReport"), { 1, 1, 300, 0.0, 0, true }));
    QTRY_COMPARE(eng->property("sonakStatus").toInt(), 1);
    QCOMPARE(eng->property("sonakSigStren").toString(), QStringLiteral("240"));
    tap(find("btnSonak1024"));
    QTRY_COMPARE(callsOf(*mLocator, QStringLiteral("sonakCalibrate")), QVector<QVariantList>({ { 1 } }));
    QCOMPARE(find("sonakStatusText")->property("text").toString(), QStringLiteral("calibrating..."));
    tap(find("btnSonak1025"));   // inert again until the next report
    QVERIFY(callsOf(*mLocator, QStringLiteral("sonakBalance")).isEmpty());
    tap(find("btnPagePrev"));

    // Exit: the settings menu; the poll stops.
    tap(find("btnExit"));
    QTRY_VERIFY(!eng->isVisible());
    QCOMPARE(menu()->state(), MENU::eSTATE_MAIN);
}

void TestSettingsMenu::hungIwgetidLeavesScreenResponding()
{
    const QString iwgetid = mSim->binDir() + QStringLiteral("/iwgetid");
    // The entry is a link to a program named standin. Opened for writing without removing it, the
    // script would be written through the link into that program.
    QFile::remove(iwgetid);
    QFile script(iwgetid);
    QVERIFY(script.open(QIODevice::WriteOnly));
    // With exec the shell becomes the sleep itself, so ending the child ends the process that
    // hangs and leaves no sleep behind.
    script.write("#!/bin/sh\nexec sleep 600\n");
    // Closed before it is run: the text has to be on disk, and Linux refuses to execute a file
    // that is open for writing.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    EngMenuscene *eng = mMain->mpEngMenuScene;
    // Connected before the screen is shown, so that a signal sent early is not missed.
    QSignalSpy written(eng, &EngMenuscene::wifiDataUpdated);
    QElapsedTimer shown;
    shown.start();
    mMain->showScene(MORV_TYPES::eSCENE_ENG_MENU, nullptr);
    // Far below the child's 600 s, and far above a busy machine's slowest showing.
    QVERIFY(shown.elapsed() < 30000);
    // The query is still running here, which proves that showing the screen started it and did not
    // wait for it.
    QVERIFY(eng->isWifiQueryRunning());
    // The screen answers while the child hangs.
    passKeypad();
    tap(find("btnPageNext"));
    QCOMPARE(find("engMenuScene")->property("pageNumber").toInt(), 2);
    tap(find("btnPagePrev"));
    QVERIFY(eng->isWifiQueryRunning());
    // The query is given up: no network name, offline.
    QVERIFY(written.wait(15000));
    QVERIFY(!eng->isWifiQueryRunning());
    QCOMPARE(find("engMenuScene")->property("wifiMode").toString(), QStringLiteral("offline"));
    QCOMPARE(find("engMenuScene")->property("wifiSSID").toString(), QString());
    QFile::remove(iwgetid);
    // The target is relative to the link's own folder, so it names the standin in the same
    // directory. Later tests need this entry to get a network name again.
    QVERIFY(QFile::link(QStringLiteral("standin"), iwgetid));
}

// The hotspot up as the controller starts it: the screen and the information
// page show what the simulated unit's wlan1 has.
void TestSettingsMenu::engineeringScreenWithHotspot()
{
    const QString hotspot = QStringLiteral("TorvaTiskeHD:EE:FF");
    // The configuration is written before the start script runs, so the name is there when the
    // hotspot comes up.
    QVERIFY(mSim->writeFile(QStringLiteral("/etc/hostapd.conf"), "interface=wlan1\nssid=" + hotspot.toUtf8() + "\n"));
    QProcess script;
    script.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    script.start(mSim->binDir() + QStringLiteral("/starthostapd.sh"), { QStringLiteral("wlan1") });
    // The screen reads the interface once on being shown, so the script has to be finished by
    // then.
    QVERIFY(script.waitForFinished(10000) && script.exitCode() == 0);

    showMenu();
    tapRow(13);
    QCOMPARE(menu()->state(), MENU::eSTATE_INFO);
    // The information page shows the same hardware address as the engineering screen checked
    // below.
    QCOMPARE(column()->getRow(1)->value(), QStringLiteral("02:1A:7D:4C:EE:FF"));

    EngMenuscene *eng = mMain->mpEngMenuScene;
    QSignalSpy written(eng, &EngMenuscene::wifiDataUpdated);
    mMain->showScene(MORV_TYPES::eSCENE_ENG_MENU, nullptr);
    QVERIFY(written.wait(15000));
    QQuickItem *screen = find("engMenuScene");
    QCOMPARE(screen->property("wifiMode").toString(), QStringLiteral("hotspot"));
    QCOMPARE(screen->property("wifiMAC").toString(), QStringLiteral("02:1A:7D:4C:EE:FF"));
    QCOMPARE(screen->property("wifiIP").toString(), QStringLiteral("192.168.2.1"));
    // As iwgetid prints it: a hotspot's name keeps its line end.
    QCOMPARE(screen->property("wifiSSID").toString().trimmed(), hotspot);
    passKeypad();
    shoot(QStringLiteral("engineering-hotspot.png"));

    script.start(mSim->binDir() + QStringLiteral("/stophostapd.sh"), { QStringLiteral("wlan1") });
    QVERIFY(script.waitForFinished(10000));
    // Left in place, the file would give the hotspot row of later tests this network's name.
    QFile::remove(mSim->path(QStringLiteral("/etc/hostapd.conf")));
}

void TestSettingsMenu::engineeringScreenListsEveryAddress_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("ip");
    // Entries are a path below /sys/class/net, "=" and the file's content. In the flags, bit 0x1
    // means up, 0x8 loopback and 0x40 running: 0x9 is the loopback, up; 0x1003 is up, 0x1002 is
    // not, and 0x1042 runs without being up.
    const QStringList loopback = { "lo/ipv4=127.0.0.1", "lo/flags=0x9" };
    // 0x10d1 contains the up bit and 0x10 for point-to-point but not 0x2 for broadcast, so a test
    // for a broadcast address would wrongly drop this interface.
    const QStringList tunnel = { "tun0/ifindex=5", "tun0/flags=0x10d1", "tun0/ipv4=10.8.0.6" };
    // A link without a broadcast address (a point-to-point link) counts.
    QTest::newRow("every interface up") << loopback + QStringList{ "wlan1/ipv4=192.168.2.1", "wlan1/flags=0x1003" }
                                                    + tunnel
                                        << "192.168.2.1\n10.8.0.6";
    // A switched-off interface keeps its address, which the unit does not have.
    QTest::newRow("wired link down") << loopback + QStringList{ "wlan1/ipv4=192.168.2.1", "wlan1/flags=0x1003",
                                                                "eth0/ifindex=2", "eth0/flags=0x1002",
                                                                "eth0/ipv4=192.168.7.3" }
                                                 + tunnel
                                     << "192.168.2.1\n10.8.0.6";
    // "---" says that the Wi-Fi is on but there is no address to list. In the last case the Wi-Fi
    // is neither up nor running; the text is then empty, although the tunnel has an address.
    QTest::newRow("Wi-Fi up, no address") << loopback + QStringList{ "wlan1/flags=0x1003" } << "---";
    QTest::newRow("Wi-Fi running, not up") << loopback + QStringList{ "wlan1/flags=0x1042", "wlan1/ipv4=192.168.2.1" }
                                                        + tunnel
                                           << "10.8.0.6";
    QTest::newRow("Wi-Fi down") << loopback + QStringList{ "wlan1/flags=0x1002", "wlan1/ipv4=192.168.2.1" } + tunnel
                                << "";
}

// Every IPv4 address of the interfaces that are up but the local host's, in the
// order of the interfaces, while the Wi-Fi interface is up or running.
void TestSettingsMenu::engineeringScreenListsEveryAddress()
{
    QFETCH(QStringList, files);
    QFETCH(QString, ip);
    const QString net = QStringLiteral("/sys/class/net/");
    // Only the simulated unit's own folders stay, whatever the case found.
    QStringList written;
    // Runs on leaving the function, also when a check fails and returns early. The folders tun0
    // and eth0 exist for this test alone and go completely; from lo and wlan1 only the files
    // written here are removed.
    const auto restore = qScopeGuard([&] {
        for (const char *extra : { "tun0", "eth0" })
            QDir(mSim->path(net + QLatin1String(extra))).removeRecursively();
        for (const QString &file : qAsConst(written))
            QFile::remove(mSim->path(net + file));
    });
    for (const QString &file : qAsConst(files)) {
        const int eq = file.indexOf(QLatin1Char('='));
        // Noted before the write, so that the guard also cleans up after a write that failed
        // partway.
        written << file.left(eq);
        QVERIFY(mSim->writeFile(net + file.left(eq), file.mid(eq + 1).toLatin1() + '\n'));
    }

    EngMenuscene *eng = mMain->mpEngMenuScene;
    QSignalSpy read(eng, &EngMenuscene::wifiDataUpdated);
    mMain->showScene(MORV_TYPES::eSCENE_ENG_MENU, nullptr);
    QVERIFY(read.wait(15000));
    QQuickItem *screen = find("engMenuScene");
    QCOMPARE(screen->property("wifiIP").toString(), ip);
    // Types the code if asked, so that the keypad does not stay open over the screen for the next
    // data row.
    passKeypad();
}

// An accessory plugged in through the controller's imager report: the
// engineering screen forgets the last accessory, the main rows follow, and
// the camera module switches the hotspot on. Depth reports and a short
// engineering list still reach the screen.
void TestSettingsMenu::accessoryChangeReachesScreens()
{
    EngMenuscene *eng = mMain->mpEngMenuScene;
    showMenu();
    store(eSETTING_WIFI, 0);
    // init() clears the accessory mode but not the plugged device. Reporting none first makes the
    // next report a real change, whatever was plugged before.
    mMain->updateDin9Device(MORV_TYPES::eDIN9_NONE);
    eng->updateMeterCount(4242);
    eng->updateVideoNode(QStringLiteral("/dev/video9"));
    const int enables = callsOf(*mController, QStringLiteral("requestEnableHotspot")).size();

    mMain->updateDin9Device(MORV_TYPES::eDIN9_QUELL);
    QCOMPARE(int(mMain->mAccessoryMode), int(MORV_TYPES::eACCESSORY_QUELL));
    QCOMPARE(eng->getProperty("meterCounts").toInt(), 0);
    QCOMPARE(eng->getProperty("videoNode").toString(), QStringLiteral("???"));
    QCOMPARE(stored(eSETTING_WIFI), 1);
    QTRY_COMPARE(callsOf(*mController, QStringLiteral("requestEnableHotspot")).size(), enables + 1);
    QVERIFY(column()->getRow(2)->getProperty("isActivated").toBool());
    QVERIFY(column()->getRow(0)->isEnabled());

    // A depth of 1.0 appears as 39.37, the number of inches in a metre.
    mMain->handleSonakUpdateDataReport(SONAK::eSONAK_MODE_DEPTH, SONAK::eSONAK_FREQUENCY(0), 0, 1.0,
                                       SONAK::eLINEFINDER_ARROW(0), true);
    QCOMPARE(eng->getProperty("sonakDepth").toString(), QStringLiteral("39.37"));
    // Nine entries instead of the usual thirteen: those present are still taken, with 120 giving a
    // runtime of 2.
    mMain->updateEngineeringInfo({ "812", "77", "41", "0", "31", "120", "48.5", "47.25", "1900" });
    QCOMPARE(eng->getProperty("totalPwrCycleCnt").toInt(), 31);
    QCOMPARE(eng->getProperty("totalRuntime").toInt(), 2);
    // Unplugged again, so that the shell does not carry the module into the next test.
    mMain->updateDin9Device(MORV_TYPES::eDIN9_NONE);
}

// The hotspot switch goes to the unit's broker under pomelux's login, as a
// program with its arguments, never through a shell.
void TestSettingsMenu::wifiSwitchGoesThroughTheBroker()
{
    const QByteArray password = "ui-secret-42";
    TestBroker broker;
    QVERIFY(broker.startWithPassword(QStringLiteral("pomelux"), password));
    // Port and password reach the shell through the environment, so both are set before the first
    // request is made.
    qputenv("VALD_LOCAL_MQTT_PORT", QByteArray::number(broker.port()));
    qputenv("VALD_UI_MQTT_PASSWORD", password);
    ValdMqttClient peer(QStringLiteral("127.0.0.1"), broker.port());
    // A broker drops a client when another connects under the same id, so the listener needs its
    // own, even though it shares the login.
    peer.setClientId(QStringLiteral("wifipeer"));
    peer.setUsername(QStringLiteral("pomelux"));
    peer.setPassword(password);
    QList<QPair<QString, QByteArray>> seen;
    connect(&peer, &ValdMqttClient::received, this,
            [&](const QString &topic, const QByteArray &payload) { seen << qMakePair(topic, payload); });
    QSignalSpy subscribed(&peer, &ValdMqttClient::subscribed);
    peer.connectToHost();
    QTRY_VERIFY_WITH_TIMEOUT(peer.isConnectedToHost(), 10000);
    peer.subscribe(QStringLiteral("config/wifi/request/#"), 0);
    // wait() reports a signal that arrives while it waits; the second half accepts one recorded
    // already. The subscription has to stand before the first request, because the broker does not
    // keep an ordinary message for a late listener.
    QVERIFY(subscribed.wait(10000) || !subscribed.isEmpty());
    // The counts at the end of the test cover the calls made from here on.
    mSim->clearCalls();

    // The login's folder is made at the first request, here where the test
    // finds it.
    static QTemporaryDir tmp;
    // A null array stands for a variable that was not set, which is then removed again instead of
    // being left behind empty.
    const QByteArray tmpBefore = qEnvironmentVariableIsSet("TMPDIR") ? qgetenv("TMPDIR") : QByteArray();
    // The directory is static and so lasts until the program ends: the login in it is written
    // once, and requests made after this test still need it.
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    mMain->setWifiOn(true);
    // Once the message has arrived, the login's folder has been made, so TMPDIR can go back to
    // what it was.
    QTRY_COMPARE_WITH_TIMEOUT(seen.size(), 1, 10000);
    if (tmpBefore.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmpBefore);
    const QStringList folders = QDir(tmp.path()).entryList({ QStringLiteral("pomelux-mqtt-*") }, QDir::Dirs);
    QCOMPARE(folders.size(), 1);
    const QByteArray login = QFile::encodeName(tmp.filePath(folders.first() + QStringLiteral("/mosquitto_pub")));
    // The file's identity and time of writing.
    const auto written = [&login] {
        // A rewrite in place changes the time of writing and a replacement changes the inode, so
        // either shows in the text. A file that is missing gives an empty string.
        struct stat st {};
        if (::stat(login.constData(), &st) != 0)
            return QString();
        return QStringLiteral("%1 %2.%3").arg(st.st_ino).arg(st.st_mtim.tv_sec).arg(st.st_mtim.tv_nsec);
    };
    const QString first = written();
    // Rules out a missing file, as two empty texts would also compare equal later.
    QVERIFY(!first.isEmpty());
    mMain->setWifiOn(false);
    QTRY_COMPARE_WITH_TIMEOUT(seen.size(), 2, 10000);
    // Quick offs and ons: all arrive, in the order asked (the last one
    // holds), and no request ever finds the login being written: it is
    // written once.
    constexpr int QUICK = 4;
    for (int i = 0; i < QUICK; ++i) {
        mMain->setWifiOn(false);
        mMain->setWifiOn(true);
    }
    // Two requests from before plus four pairs make ten messages, none merged or dropped.
    QTRY_COMPARE_WITH_TIMEOUT(seen.size(), 2 + 2 * QUICK, 20000);
    QCOMPARE(written(), first);
    qunsetenv("VALD_LOCAL_MQTT_PORT");
    qunsetenv("VALD_UI_MQTT_PASSWORD");
    const auto on = qMakePair(QStringLiteral("config/wifi/request/setHotspot/cfg03"), QByteArray());
    const auto off = qMakePair(QStringLiteral("config/wifi/request/setWifiOff/cfg03"), QByteArray());
    // The expected order: on, off, then off and on four times. The whole list is compared, so a
    // swapped pair fails just as a missing message does.
    QList<QPair<QString, QByteArray>> asked { on, off };
    for (int i = 0; i < QUICK; ++i)
        asked << off << on;
    QCOMPARE(seen, asked);
    // The last request was on, and the status bar has to agree with it.
    QCOMPARE(find("topStatusbar")->property("iconWifiOn").toBool(), true);
    const QVector<QStringList> calls = mSim->callsOf(QStringLiteral("mosquitto_pub"));
    QCOMPARE(calls.size(), 2 + 2 * QUICK);
    // The login reaches the broker, never a command line.
    for (const QStringList &call : calls)
        QVERIFY(!call.join(QLatin1Char(' ')).contains(QString::fromLatin1(password)));
    // The simulated unit records runs of sh, as engineeringUpdates() relies on, so an empty list
    // means that no shell took part.
    QVERIFY(mSim->callsOf(QStringLiteral("sh")).isEmpty());
}

// What the shell feeds the engineering screen, and its own buttons.
void TestSettingsMenu::engineeringUpdates()
{
    EngMenuscene *eng = mMain->mpEngMenuScene;
    auto prop = [eng](const char *name) { return eng->getProperty(name); };
    // Made before the calls below, so that the message about the invalid controller is caught.
    HmiTest::LogRecorder log;
    eng->updateReelTemp(-1);
    QCOMPARE(prop("reelTemp").toString(), QStringLiteral("???"));
    eng->updateReelTemp(41);
    QCOMPARE(prop("reelTemp").toString(), QStringLiteral("41.00 \u00b0C"));
    eng->updateProCpuTemp(-1.0);
    QCOMPARE(prop("accessoryThermZone0Temp").toString(), QStringLiteral("???"));
    eng->updateProGpuTemp(55.5);
    QCOMPARE(prop("accessoryThermZone1Temp").toString(), QStringLiteral("55.50 \u00b0C"));
    eng->setSONAKDepth(1.0);
    QCOMPARE(prop("sonakDepth").toString(), QStringLiteral("39.37"));
    // A controller number out of range is logged and must not fall through to one of the two real
    // properties.
    eng->updateDacControllerExist(MORV_TYPES::eDAC_CTRL(3), true);
    QVERIFY(log.text().contains(QStringLiteral("Invalid dac controller!!")));
    QCOMPARE(prop("dacControllerOneExist").toBool(), false);
    eng->setComponentSWVer(MORV_TYPES::eSW_VERSION_CONTROLLER, QStringLiteral("3.1"));
    // An unknown component is ignored: the version set just before stays.
    eng->setComponentSWVer(MORV_TYPES::eSW_VERSIONS(7), QStringLiteral("x"));
    QCOMPARE(prop("dravikVersion").toString(), QStringLiteral("3.1"));
    QCOMPARE(prop("uiVersion").toString(), QStringLiteral("02.11.26"));
    eng->updateBattStatus(700, 12, false);
    QCOMPARE(prop("isBattExt").toBool(), false);
    QCOMPARE(prop("battADC").toInt(), 700);

    // The reel's list reaches the screen only with a reel attached.
    QStringList reel{ "0", "0", "38", "0", "0", "0", "61.5", "60.0", "0", "/dev/video2", "1", "0", "1", "0", "1",
                      "4242", "1" };
    // Sent without an accessory, so its 4242 is not meant for the screen. The second list differs
    // in entry 15 alone, and the awaited 4343 identifies it.
    QVERIFY(mController->emitSignal(QStringLiteral("engineeringReelInfo"), { reel }));
    mMain->mAccessoryMode = MORV_TYPES::eACCESSORY_REEL_DIN9;
    reel[15] = QStringLiteral("4343");
    QVERIFY(mController->emitSignal(QStringLiteral("engineeringReelInfo"), { reel }));
    QTRY_COMPARE(prop("meterCounts").toInt(), 4343);
    QCOMPARE(prop("dacControllerOneExist").toBool(), true);
    QCOMPARE(prop("dacControllerTwoExist").toBool(), false);
    QCOMPARE(prop("videoNode").toString(), QStringLiteral("/dev/video2"));
    QCOMPARE(prop("accessoryThermZone0Temp").toString(), QStringLiteral("61.50 \u00b0C"));
    eng->resetAllAccessoryValues();
    QCOMPARE(prop("meterCounts").toInt(), 0);
    // The charge goes back to -1 and not to 0, since 0 would be a real reading of an empty
    // battery.
    QCOMPARE(prop("reelBattPct").toInt(), -1);
    QCOMPARE(prop("videoNode").toString(), QStringLiteral("???"));
    QCOMPARE(prop("accessoryThermZone0Temp").toString(), QStringLiteral("???"));
    QCOMPARE(prop("dacControllerOneExist").toBool(), false);

    // Data logging flips at once and is asked for.
    const bool logging = prop("isDataLogging").toBool();
    eng->onButtonClick(0x405);
    // Compared with the opposite of the value read before, so the test works whichever way logging
    // was set.
    QCOMPARE(prop("isDataLogging").toBool(), !logging);
    QTRY_COMPARE(lastCallOf(QStringLiteral("requestSetDataLogging")), QVariantList({ !logging }));

    QCOMPARE(EngMenuscene::getNextFreq(SONAK::eSONAK_33KHZ_PASSIVE), SONAK::eSONAK_50HZ);
    QCOMPARE(EngMenuscene::getPrevFreq(SONAK::eSONAK_50HZ), SONAK::eSONAK_33KHZ_PASSIVE);
    // A number outside the ring gives the text for unknown and does not read past the known names.
    QCOMPARE(EngMenuscene::frequencyText(9), QStringLiteral("???"));

    // Force Hotspot runs the unit's script, then reads the Wi-Fi data again.
    QSignalSpy written(eng, &EngMenuscene::wifiDataUpdated);
    // Cleared here, so that the first recorded run of sh is the one this button starts.
    mSim->clearCalls();
    eng->onButtonClick(0x200);
    QVERIFY(written.wait(20000));
    QVERIFY(!mSim->callsOf(QStringLiteral("sh")).isEmpty());
    // A recorded call begins with the program's own name, and the script's path lies inside the
    // simulated root.
    QCOMPARE(mSim->callsOf(QStringLiteral("sh")).first(),
             QStringList({ QStringLiteral("sh"), mSim->path(QStringLiteral("/mnt/appdata/starthostapd.sh")) }));
}

// The children the program runs for files (the card's sync after a gallery
// change), now and then (the engineering screen's network name) and without
// waiting (the Wi-Fi request) are spawned, never forked: a fork is a copy of
// the program, with its signal handlers, until the child's program starts,
// and write-protects all its memory, so each page written next faults.
void TestSettingsMenu::childrenLeaveTheProgramsMemoryAlone()
{
    ForkWitness pages;
    EngMenuscene *eng = mMain->mpEngMenuScene;
    QSignalSpy written(eng, &EngMenuscene::wifiDataUpdated);
    mSim->clearCalls();
    // Each entry pairs a program's name with an action that returns after the child was started.
    // The second and third have to wait for that themselves, because the shell starts those
    // children without blocking.
    const QVector<QPair<QString, std::function<void()>>> children {
        { QStringLiteral("sync"), [this] { mMain->sync(); } },
        { QStringLiteral("iwgetid"), [this, &written] {
              mMain->showScene(MORV_TYPES::eSCENE_ENG_MENU, nullptr);
              QVERIFY(written.wait(15000));
          } },
        { QStringLiteral("mosquitto_pub"), [this] {
              mMain->setWifiOn(false);
              QTRY_VERIFY_WITH_TIMEOUT(!mSim->callsOf(QStringLiteral("mosquitto_pub")).isEmpty(), 15000);
          } },
    };
    for (const auto &child : children) {
        child.second();
        // Without a recorded run, a low number of faults would mean nothing, as there would have
        // been no child to cause them.
        QVERIFY2(!mSim->callsOf(child.first).isEmpty(), qPrintable(child.first));
        // Read after each child, so that a fork is charged to the program that caused it.
        const long faults = pages.faultsOnWrite();
        // 16384 pages; a forked child costs a fault for every one of them.
        QVERIFY2(faults < 1000, qPrintable(QStringLiteral("%1: %2 page faults").arg(child.first).arg(faults)));
    }
}

void TestSettingsMenu::licenceViewerComesBackToInformation()
{
    showMenu();
    tapRow(13);
    tapRow(3);   // Licenses
    QQuickItem *viewer = find("licensesScene");
    QTRY_VERIFY(viewer->isVisible());
    QVERIFY(viewer->property("licText").toString().startsWith(QStringLiteral("THIRD-PARTY SOFTWARE")));
    tap(find(QStringLiteral("btnPageDown"), viewer));
    // The text of the second page is kept and serves as its mark when the viewer is opened again.
    const QString second = viewer->property("licText").toString();
    shoot(QStringLiteral("licences-viewer.png"));
    tap(find(QStringLiteral("titleButton"), viewer));
    QTRY_VERIFY(!viewer->isVisible());
    // The viewer returns to the page it was opened from and not to the main page, with that page's
    // buttons enabled again.
    QCOMPARE(menu()->state(), MENU::eSTATE_INFO);
    QCOMPARE(find("menuScene")->property("enableEngMenuButtons").toBool(), true);
    // Reopened on the page it was left on.
    tapRow(3);
    QTRY_VERIFY(viewer->isVisible());
    QCOMPARE(viewer->property("licText").toString(), second);
}

// Choosing a language on its page: the main page and a popup come in that
// language, and English brings the source texts back.
void TestSettingsMenu::chosenLanguageReachesMenuAndPopup()
{
    // Puts English back into the store even if a check fails midway, since the tests compare
    // English texts.
    auto english = qScopeGuard([this] { store(eSETTING_LANGUAGE, MorvTranslator::ENGLISH); });
    showMenu();
    tapRow(8);
    QCOMPARE(menu()->state(), MENU::eSTATE_LANG);
    tapRow(0);   // Deutsch
    QTRY_COMPARE(stored(eSETTING_LANGUAGE), 0);
    // The translator has to follow the store, or the texts would change only after a restart.
    QCOMPARE(MorvTranslator::getInstance()->language(), 0);
    tapBack();
    QCOMPARE(menu()->state(), MENU::eSTATE_MAIN);
    // The main page was built before the pick, so its rows have to be filled anew on the way back.
    QCOMPARE(column()->getRow(8)->getProperty("title").toString(), QStringLiteral("Sprache"));
    QCOMPARE(column()->getRow(8)->getProperty("value").toString(), QStringLiteral("Deutsch"));

    // Leaving and reopening the menu checks the other way to these texts: a menu opened while the
    // language is already German.
    mMain->showScene(MORV_TYPES::eSCENE_HOME, nullptr);
    showMenu();
    QCOMPARE(find("titleRow")->property("title").toString(), QStringLiteral("Einstellungen"));
    QCOMPARE(column()->getRow(4)->getProperty("title").toString(), QStringLiteral("Bildschirmhelligkeit"));
    QCOMPARE(column()->getRow(3)->getProperty("value").toString(), QStringLiteral("Kein Gerät verbunden"));
    QCOMPARE(column()->getRow(14)->getProperty("title").toString(), QStringLiteral("Werkseinstellungen"));
    shoot(QStringLiteral("settings-german.png"));

    // The popup is opened after the change, and its question and both of its buttons have to come
    // translated.
    tapRow(14);
    QCOMPARE(popupType(), 9);
    auto *popup = qobject_cast<QQuickItem *>(MorvPopup::pMorvPopupInstance->qmlObject());
    QCOMPARE(find(QStringLiteral("popupText"), popup)->property("text").toString(),
             QStringLiteral("Möchten Sie wirklich auf Werkseinstellungen zurücksetzen?"));
    QCOMPARE(popup->property("leftBtnText").toString(), QStringLiteral("Abbrechen"));
    QCOMPARE(popup->property("rightBtnText").toString(), QStringLiteral("Zurücksetzen"));
    tapPopup("btnLeft");
    QCOMPARE(popupType(), -1);

    // The row was tapped earlier and the popup has just closed, so the tap is repeated until the
    // language page is open.
    QVERIFY(tapRowUntil(8, [this] { return menu()->state() == MENU::eSTATE_LANG; }));
    tapRow(1);   // English
    QTRY_COMPARE(stored(eSETTING_LANGUAGE), int(MorvTranslator::ENGLISH));
    tapBack();
    QCOMPARE(column()->getRow(8)->getProperty("title").toString(), QStringLiteral("Language"));
    QCOMPARE(column()->getRow(8)->getProperty("value").toString(), QStringLiteral("English"));
}

// The class with Q_OBJECT is defined in a source file and not in a header, so the moc output has
// to be included below it; without that the program does not link.
QTEST_MAIN(TestSettingsMenu)
#include "tst_settingsmenu.moc"
