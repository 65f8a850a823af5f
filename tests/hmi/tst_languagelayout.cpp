/*
 * Drives one real main window through its scenes in one language after another and gathers the
 * layout faults of the texts on show. initTestCase builds the simulated unit, the bus services and
 * the window once, and the four test functions share them, so each has to leave the scenes where
 * the next language can start. A step is made by a button id, a mouse click, a QML call or a
 * controller signal, then waited for, settled and only then collected; collected sooner, it would
 * show the layout of the step before. Faults go into one list under a label for the step, and that
 * list is checked last, so one row reports its faults together.
 */
#include "DocsImage.h"
#include "AlbumRow.h"
#include "DeviceScene.h"
#include "FakeDBusService.h"
#include "GalleryCard.h"
#include "GalleryScene.h"
#include "HMIMain.h"
#include "MediaPopoutContainer.h"
#include "MediaThumbnail.h"
#include "MediaViewerScene.h"
#include "MenuSettingColumn.h"
#include "HmiTestHelpers.h"
#include "MainQml.h"
#include "MorvPopup.h"
#include "MorvTranslator.h"
#include "PrivateXServer.h"
#include "MenuScene.h"
#include "PersistenceHandler.h"
#include "SettingsList.h"
#include "TestBus.h"
#include "TestSim.h"
#include "ThumbnailGrid.h"
#include "VideoItem.h"
#include "WholeTexts.h"

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>

// Every settings page, every popup, the engineering screen, the gallery, the
// media viewer, the device panel's accessory pages and the status bar in each
// language on the real main window at the unit's 1024 x 600, over the fixture
// card: no text may be elided, broken inside a word, drawn outside its row or
// box, or drawn with a glyph that no installed font has. VALD_TEST_LANGUAGES
// ("first-last", language numbers) picks the languages of one run.
class TestLanguageLayout : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void textsAreWhole_data();
    void textsAreWhole();
    // Qt Test finds a function's rows by the suffix _data, so each of the three later tests needs
    // a data slot of its own. They forward to the first, which keeps the choice of languages the
    // same for all four.
    void galleryTextsAreWhole_data() { textsAreWhole_data(); }
    void galleryTextsAreWhole();
    void viewerTextsAreWhole_data() { textsAreWhole_data(); }
    void viewerTextsAreWhole();
    void accessoryTextsAreWhole_data() { textsAreWhole_data(); }
    void accessoryTextsAreWhole();

private:
    MenuScene *menu() const { return mMain->mpMenuScene; }
    // Without a starting item the search begins at the window's content item. A name used in more
    // than one scene needs the scene or panel passed in.
    QQuickItem *find(const QString &name, QQuickItem *from = nullptr) const;
    // Waits until what was changed is laid out and drawn.
    bool settle();
    // Returns a bool, as do the other waiting helpers, because QVERIFY and QTRY_COMPARE contain a
    // plain return and compile only in void functions. The caller wraps the call in QVERIFY.
    bool openPage(int mainRow, MENU::eSTATE state);
    void back();
    void collect(QQuickItem *from, const QString &where, QStringList &faults)
    {
        HmiTest::collectTextFaults(from, where, faults);
    }
    // A void helper: a check that fails in it marks the test as failed but returns only to the
    // caller, which goes on with its next line.
    void collectPopup(const QString &where, QStringList &faults);
    void useLanguage(int language);
    // The docs' picture of what is shown, in German.
    bool saveGerman(const QString &name);
    GalleryScene *gallery() const { return mMain->mpGalleryScene; }
    bool galleryAt(GALLERY::eSTATE state);
    void tap(QObject *target);
    // The slot counts from 0 in the order of the grid's thumbnails. at() needs it to be below
    // their number, so wait for the tiles first.
    void tapTile(int slot) { tap(gallery()->grid()->thumbnails().at(slot)->qmlObject()); }
    bool albumsShown();
    void collectMedium(const QString &relative, int state, const QString &where, QStringList &faults);
    DeviceScene *device() const { return mMain->mpDeviceScene; }
    bool setAccessory(int mode);
    bool panelSettled();
    bool report(const char *name, const QVariantList &args)
    {
        return mController->emitSignal(QLatin1String(name), args);
    }

    // Members are destroyed in reverse order: the engine goes first, then the two services and the
    // simulated unit, and the bus they were started on goes last. Keep the declarations in this
    // order.
    TestBus mBus;
    QScopedPointer<TestSim> mSim;
    // report() sends its signals from this service. The locator's service is started beside it and
    // sends nothing in these tests.
    QScopedPointer<FakeDBusService> mController;
    QScopedPointer<FakeDBusService> mLocator;
    QScopedPointer<QQmlApplicationEngine> mEngine;
    QQuickWindow *mWindow = nullptr;
    // Owned by the test although it is a plain pointer; cleanupTestCase deletes it while the
    // engine and its QML objects still exist.
    HMIMain *mMain = nullptr;
};

namespace {
// Rows of the settings' main page are clicked by id 256 plus the row, so Bluetooth in row 3 is
// button 259. The title row has the fixed id 13, which is not the same as row 13, Information,
// with id 269.
enum { eBASE_MAIN = 256, eBTN_TITLE_ROW = 13 };

// The settings pages that are lists of rows, by their row on the main page.
const struct {
    const char *name;
    int row;
    // The state the menu must reach after the click. A row number that no longer fits its page
    // shows up as a timeout in openPage, under the page's name.
    MENU::eSTATE state;
} PAGES[] = {
    { "Bluetooth", 3, MENU::eSTATE_BLUETOOTH }, { "Brightness", 4, MENU::eSTATE_SCR_BRTNSS },
    { "Units", 5, MENU::eSTATE_UNITS },         { "Language", 8, MENU::eSTATE_LANG },
    { "Auto off", 9, MENU::eSTATE_AUTO_OFF },   { "Damage catalogue", 12, MENU::eSTATE_DMG_CAT },
    { "Information", 13, MENU::eSTATE_INFO },
};

}

// pomelux's main object on the real main.qml, against a fake controller and
// locator on the test's bus, with the translations in the simulated unit.
void TestLanguageLayout::initTestCase()
{
    // The bus comes first because both services are started on it. The simulated unit must exist
    // before the translations and the gallery card, which are installed into it, and all of this
    // precedes the QML and HMIMain that are to find it.
    QVERIFY(mBus.start());
    mSim.reset(new TestSim);
    // One file fewer than there are languages is expected. A missing translation stops the run
    // here, where otherwise its texts would be checked in the wrong language.
    QCOMPARE(HmiTest::installTranslations(mSim->root()), MorvTranslator::LANGUAGE_COUNT - 1);
    QVERIFY(GalleryCard::install(*mSim));
    mController.reset(new FakeDBusService(QStringLiteral(VALD_SOURCE_DIR "/common/dbus/com.valdrix.Dravik.xml")));
    mLocator.reset(
            new FakeDBusService(QStringLiteral(VALD_SOURCE_DIR "/common/dbus/com.valdrix.valdSONAKcontroller.xml")));
    QVERIFY(mController->start() && mLocator->start());
    mEngine.reset(new QQmlApplicationEngine);
    mWindow = HmiTest::loadMainQml(*mEngine);
    QVERIFY(mWindow);
    mMain = new HMIMain(mEngine->rootObjects().first(), nullptr);
    mMain->init();
    QVERIFY(QTest::qWaitForWindowExposed(mWindow, 20000));
    // Whether a text fits depends on the window's size, so results at another size would say
    // nothing about the unit.
    QCOMPARE(mWindow->size(), QSize(1024, 600));
}

void TestLanguageLayout::cleanupTestCase()
{
    // Comes before the check of mMain, since a test that stopped at a failed check can leave its
    // popup open.
    MorvPopup::closePopup();
    // Qt Test calls this function even when initTestCase failed, and that can happen before mMain
    // was created.
    if (!mMain)
        return;
    // useLanguage stores each language as a setting, so the last one would otherwise remain. It
    // has to be put back while mMain, which holds the handler, is alive.
    mMain->mPersistenceHandler->updateSetting(PERSISTENCE::eSETTING_LANGUAGE, MorvTranslator::ENGLISH);
    delete mMain;
    // Objects given to deleteLater() are normally deleted by a running event loop. Sending the
    // events by hand deletes them now, before the engine goes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QQuickItem *TestLanguageLayout::find(const QString &name, QQuickItem *from) const
{
    return HmiTest::findItem(from ? from : mWindow->contentItem(), name);
}

// Lays out and draws the window as it is now. A grab polishes and renders
// at once, where waiting for the next swapped frame can miss one drawn
// before the wait began.
bool TestLanguageLayout::settle()
{
    // Pending events are handled first, so that changes they bring are part of the grab that
    // follows.
    QCoreApplication::processEvents();
    return !mWindow->grabWindow().isNull();
}

bool TestLanguageLayout::openPage(int mainRow, MENU::eSTATE state)
{
    // The click handler is called directly, so the row need not be scrolled into view. The state
    // may change later, hence the wait of up to ten seconds before the page is settled.
    menu()->onButtonClick(eBASE_MAIN + mainRow);
    return QTest::qWaitFor([&] { return menu()->state() == state; }, 10000) && settle();
}

void TestLanguageLayout::back()
{
    menu()->onButtonClick(eBTN_TITLE_ROW);
    QTRY_COMPARE(menu()->state(), MENU::eSTATE_MAIN);
}

void TestLanguageLayout::textsAreWhole_data()
{
    QTest::addColumn<int>("language");
    int first = 0;
    int last = MorvTranslator::LANGUAGE_COUNT - 1;
    // "3-5" splits into two parts and runs languages 3, 4 and 5. An unset variable gives a list
    // with one empty part, so its size is 1 and the full range stays.
    const QStringList range = qEnvironmentVariable("VALD_TEST_LANGUAGES").split(QLatin1Char('-'));
    if (range.size() == 2) {
        first = range[0].toInt();
        // The upper end is cut to the last language, so a range such as "10-999" can be used
        // without knowing how many there are.
        last = qMin(last, range[1].toInt());
    }
    for (int lang = first; lang <= last; ++lang)
        QTest::newRow(qPrintable(MorvTranslator::nativeName(lang))) << lang;
}

void TestLanguageLayout::useLanguage(int language)
{
    // The language is both stored as the setting and given to the translator. The comparison then
    // makes sure that the translator took it, as a refused number would leave the texts of the
    // language before.
    mMain->mPersistenceHandler->updateSetting(PERSISTENCE::eSETTING_LANGUAGE, language);
    MorvTranslator::getInstance()->setLanguage(language);
    QCOMPARE(MorvTranslator::getInstance()->language(), language);
}

void TestLanguageLayout::collectPopup(const QString &where, QStringList &faults)
{
    // The popup's instance and its QML object are waited for together, because the item to collect
    // from is the latter. The label doubles as the failure message and tells which popup never
    // came.
    QTRY_VERIFY2(MorvPopup::pMorvPopupInstance && MorvPopup::pMorvPopupInstance->qmlObject(), qPrintable(where));
    QVERIFY(settle());
    collect(qobject_cast<QQuickItem *>(MorvPopup::pMorvPopupInstance->qmlObject()), where, faults);
}

bool TestLanguageLayout::saveGerman(const QString &name)
{
    // Only the language part of the locale counts, so "de_DE" is compared as "de". Other languages
    // return true because having nothing to save is no failure for the QVERIFY around the call.
    if (MorvTranslator::getInstance()->getLocale().left(2) != QLatin1String("de"))
        return true;
    return mWindow->grabWindow().save(TestPictures::docsImage(name));
}

void TestLanguageLayout::textsAreWhole()
{
    QFETCH(int, language);
    useLanguage(language);
    QStringList faults;

    mMain->showScene(MORV_TYPES::eSCENE_MENU, nullptr);
    QTRY_COMPARE(menu()->state(), MENU::eSTATE_MAIN);
    QQuickItem *scene = find(QStringLiteral("menuScene"));
    // The menu's state alone does not tell where the panel stands. Its texts are collected, and
    // the picture taken, once it has arrived at x 535.
    QTRY_COMPARE(find(QStringLiteral("menuPanel"))->x(), 535.0);
    QVERIFY(settle());
    collect(scene, QStringLiteral("Settings"), faults);
    const QString code = MorvTranslator::getInstance()->getLocale().left(2);
    if (QStringList({ "de", "el", "ja" }).contains(code))
        QVERIFY(mWindow->grabWindow().save(TestPictures::docsImage(QStringLiteral("settings-main-%1.png").arg(code))));
    for (const auto &page : PAGES) {
        QVERIFY2(openPage(page.row, page.state), page.name);
        collect(scene, QLatin1String(page.name), faults);
        // The rows in PAGES belong to the main page, so each page must be left before the next row
        // is clicked.
        back();
    }
    // Pages whose rows call up a popup.
    QVERIFY(openPage(14, MENU::eSTATE_FACT_RESET));
    collect(scene, QStringLiteral("Factory reset"), faults);
    MorvPopup::closePopup();
    mMain->showScene(MORV_TYPES::eSCENE_HOME, nullptr);

    // The device panel's main page (camera without accessory).
    mMain->showScene(MORV_TYPES::eSCENE_DEVICE, nullptr);
    QQuickItem *device = find(QStringLiteral("devicePanel"));
    QVERIFY(device);
    QTRY_VERIFY(HmiTest::shown(device));
    QVERIFY(settle());
    // An empty panel has no text that could be faulty and would pass. The title and at least one
    // row title are therefore required before collecting.
    QTRY_VERIFY(!find(QStringLiteral("titleRow"), device)->property("title").toString().isEmpty());
    QVERIFY(device->findChildren<QQuickItem *>(QStringLiteral("rowTitle")).size() > 0);
    collect(device, QStringLiteral("Device"), faults);
    mMain->showScene(MORV_TYPES::eSCENE_HOME, nullptr);

    // Every popup, over the main window.
    QQuickItem *container = find(QStringLiteral("poupupContainer"));
    QVERIFY(container);
    // Runs over the type numbers themselves, so a type added before TYPE_COUNT is checked without
    // a change here. The number also appears in the label, as in "Popup 3".
    for (int type = 0; type < POPUP::TYPE_COUNT; ++type) {
        MorvPopup *popup = MorvPopup::getInstance(container);
        // This type is filled through a setter of its own, with a distance and a frequency; the
        // others share setPopupType and get "Album" as their text.
        if (type == POPUP::SONAK_MEASURE)
            popup->setSonakPopup(1, QStringLiteral("1.25 m"), SettingsList::getSonakFrequency(SONAK::eSONAK_33KHZ_PASSIVE));
        else
            popup->setPopupType(0, 1, POPUP::ePOPUP_TYPE(type), QStringLiteral("Album"));
        QVERIFY(settle());
        collect(qobject_cast<QQuickItem *>(popup->qmlObject()), QStringLiteral("Popup %1").arg(type), faults);
        // Closed within the loop, so that each type starts from a fresh getInstance() and not on
        // top of the popup before.
        MorvPopup::closePopup();
    }

    // The engineering screen's pages.
    mMain->showScene(MORV_TYPES::eSCENE_ENG_MENU, nullptr);
    QQuickItem *eng = find(QStringLiteral("engMenuScene"));
    QTRY_VERIFY(eng->isVisible());
    for (int page = 1; page <= 6; ++page) {
        // The page is chosen through the QML property, without the screen's buttons. After the
        // loop it is set back to 1, so the next language starts from the same page.
        eng->setProperty("pageNumber", page);
        QVERIFY(settle());
        collect(eng, QStringLiteral("Engineering %1").arg(page), faults);
    }
    eng->setProperty("pageNumber", 1);
    mMain->showScene(MORV_TYPES::eSCENE_HOME, nullptr);

    QVERIFY2(faults.isEmpty(), qPrintable(QLatin1Char('\n') + faults.join(QLatin1Char('\n'))));
}

// The gallery's lists, toolbars and popups, walked through as a user
// would: the files, selections of one, two and five, their move to an
// album, the albums, one selected, an album opened with its information.
void TestLanguageLayout::galleryTextsAreWhole()
{
    using namespace GALLERY;
    QFETCH(int, language);
    useLanguage(language);
    QStringList faults;

    mMain->showScene(MORV_TYPES::eSCENE_GALLERY, nullptr);
    QQuickItem *scene = find(QStringLiteral("galleryScene"));
    QTRY_VERIFY(scene->isVisible());
    // Back leads towards the main lists; from the album list the tab leads on.
    for (int i = 0; i < 5 && gallery()->state() != GAL_MAIN; ++i)
        gallery()->onButtonClick(gallery()->state() == AL_MAIN ? TAB_GALLERY : BACK_EXIT);
    // The loop above presses at most five times, so a gallery that never gets to its main list
    // fails here and does not hang. From AL_MAIN, where this test ends, a single press of
    // TAB_GALLERY is enough.
    QVERIFY(galleryAt(GAL_MAIN));
    QTRY_VERIFY(gallery()->grid()->thumbnails().size() >= 2);
    QVERIFY(settle());
    collect(scene, QStringLiteral("Gallery"), faults);

    gallery()->onButtonClick(EDIT);
    QVERIFY(galleryAt(GAL_EDIT));
    collect(scene, QStringLiteral("Gallery edit"), faults);
    tapTile(0);
    QVERIFY(galleryAt(GAL_MEDIA_SEL));
    collect(scene, QStringLiteral("Gallery one selected"), faults);
    tapTile(1);
    // From the second tile on the state stays the same, so galleryAt() would return before the tap
    // had taken effect. The number of selected tiles is waited for instead.
    QTRY_COMPARE(gallery()->grid()->getSelectedThumbnails().size(), 2);
    QVERIFY(settle());
    collect(scene, QStringLiteral("Gallery two selected"), faults);
    QVERIFY(saveGerman(QStringLiteral("gallery-edit-selection-de.png")));
    // Five, for the languages with a plural form of their own for many.
    for (int slot = 2; slot < 5; ++slot)
        tapTile(slot);
    // Slots 2, 3 and 4 join the two already selected, so the fixture card must offer at least five
    // tiles in this list.
    QTRY_COMPARE(gallery()->grid()->getSelectedThumbnails().size(), 5);
    QVERIFY(settle());
    collect(scene, QStringLiteral("Gallery five selected"), faults);
    gallery()->onButtonClick(DELETE);
    collectPopup(QStringLiteral("Gallery delete"), faults);
    // Aborted, so the fixture files stay for the steps and languages that follow. NEXT then still
    // leads to the move, which needs the selection.
    gallery()->onButtonClick(POPUP_ABORT);
    QTRY_VERIFY(!MorvPopup::pMorvPopupInstance);
    gallery()->onButtonClick(NEXT);
    QVERIFY(galleryAt(GAL_MOVE) && albumsShown());
    collect(scene, QStringLiteral("Gallery move"), faults);
    // Leaves the move without an album having been chosen, so the files stay where they are.
    gallery()->onButtonClick(BACK_EXIT);
    QVERIFY(galleryAt(GAL_MAIN));

    gallery()->onButtonClick(TAB_ALBUM);
    QVERIFY(galleryAt(AL_MAIN) && albumsShown());
    collect(scene, QStringLiteral("Albums"), faults);
    gallery()->onButtonClick(EDIT);
    QVERIFY(galleryAt(AL_EDIT));
    collect(scene, QStringLiteral("Albums edit"), faults);
    gallery()->onButtonClick(ADD);
    collectPopup(QStringLiteral("Albums new"), faults);
    gallery()->onButtonClick(POPUP_ABORT);
    QTRY_VERIFY(!MorvPopup::pMorvPopupInstance);
    // Aborting a new album keeps the edit state, which the tap on a row below relies on. Aborting
    // the deletion of an album, further down, leads to AL_MAIN instead.
    QVERIFY(galleryAt(AL_EDIT));
    tap(gallery()->grid()->albumRows().first()->qmlObject());
    QVERIFY(galleryAt(AL_MEDIA_SEL));
    collect(scene, QStringLiteral("Albums one selected"), faults);
    gallery()->onButtonClick(DELETE);
    collectPopup(QStringLiteral("Albums delete"), faults);
    gallery()->onButtonClick(POPUP_ABORT);
    QVERIFY(galleryAt(AL_MAIN));
    QTRY_VERIFY(!MorvPopup::pMorvPopupInstance);

    // Opens the album by its path on the fixture card, whatever its place in the list of rows.
    gallery()->onAlbumClicked(QFileInfo(GalleryCard::dcimOf(*mSim) + QStringLiteral("/Pipe run #2")));
    QVERIFY(galleryAt(AL_VIEW));
    QTRY_VERIFY(!gallery()->grid()->thumbnails().isEmpty());
    QVERIFY(settle());
    collect(scene, QStringLiteral("Album"), faults);
    gallery()->onButtonClick(INFO);
    QVERIFY(settle());
    collect(scene, QStringLiteral("Album information"), faults);
    // The second press closes the information again, before BACK_EXIT is used to leave the album.
    gallery()->onButtonClick(INFO);
    gallery()->onButtonClick(BACK_EXIT);
    QVERIFY(galleryAt(AL_MAIN));
    mMain->showScene(MORV_TYPES::eSCENE_HOME, nullptr);

    QVERIFY2(faults.isEmpty(), qPrintable(QLatin1Char('\n') + faults.join(QLatin1Char('\n'))));
}

bool TestLanguageLayout::galleryAt(GALLERY::eSTATE state)
{
    return QTest::qWaitFor([&] { return gallery()->state() == state; }, 10000) && settle();
}

// Pressed where the user sees it.
void TestLanguageLayout::tap(QObject *target)
{
    QQuickItem *item = qobject_cast<QQuickItem *>(target);
    QVERIFY(item);
    // An item just created can still have no width, and half of nothing would put the click on its
    // edge. For an item of 200 x 100 the point is (100, 50), mapped to the window because
    // mouseClick expects window coordinates.
    QTRY_VERIFY(item->isVisible() && item->width() > 0);
    QTest::mouseClick(mWindow, Qt::LeftButton, Qt::NoModifier,
                      item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}

bool TestLanguageLayout::albumsShown()
{
    // The state can be reached before the album rows exist, so callers check this after
    // galleryAt(); without rows the texts of the list would go unchecked.
    return QTest::qWaitFor([&] { return !gallery()->grid()->albumRows().isEmpty(); }, 10000) && settle();
}

// A medium opened as the gallery opens it (with a tile that is gone
// afterwards), its toolbars shown, then with its information pop-out.
void TestLanguageLayout::collectMedium(const QString &relative, int state, const QString &where, QStringList &faults)
{
    MediaViewerScene *viewer = mMain->mpMediaViewerScene;
    QQuickItem *scene = find(QStringLiteral("mediaViewerScene"));
    // Going home first makes the viewer open anew for each medium, even when it is already showing
    // one.
    mMain->showScene(MORV_TYPES::eSCENE_HOME, nullptr);
    {
        MediaThumbnail tile(static_cast<QObject *>(nullptr));
        // A recording is named by its thumbnail file: "Recordings/DCF_0001.thumb" makes a video
        // tile and "100MORV/DCF_0001.jpg" an image tile.
        const bool video = relative.endsWith(QLatin1String(".thumb"));
        tile.setData(0, video ? MEDIA_THUMB::VIDEO : MEDIA_THUMB::IMAGE,
                     GalleryCard::dcimOf(*mSim) + QLatin1Char('/') + relative, QString());
        mMain->showScene(MORV_TYPES::eSCENE_MEDIA_VIEWER, &tile);
    }
    QTRY_VERIFY(scene->isVisible());
    QTRY_COMPARE(int(viewer->state()), state);
    // The toolbars are switched on through their property, so their texts are on show whatever
    // state the viewer opened them in.
    for (const char *bar : { "topToolbar", "bottomToolbar" })
        scene->findChild<QQuickItem *>(QLatin1String(bar))->setProperty("isShowing", true);
    QVERIFY(settle());
    collect(scene, where, faults);
    viewer->onButtonClick(MEDIA_VIEWER::INFO);
    QTRY_COMPARE(viewer->popout()->type(), MEDIA_POPOUT::INFO);
    QVERIFY(settle());
    collect(scene, where + QStringLiteral(" information"), faults);
    if (state == MEDIA_VIEWER::IMG_VIEW)
        QVERIFY(saveGerman(QStringLiteral("viewer-information-de.png")));
    // INFO works as a toggle. Closing the pop-out here gives the caller a viewer without one, on
    // which it can try its own buttons.
    viewer->onButtonClick(MEDIA_VIEWER::INFO);
    QTRY_COMPARE(viewer->popout()->type(), MEDIA_POPOUT::NONE);
}

// A photo and a recording with their toolbars and information, the delete
// question, the volume pop-out and the notice of a file that cannot be opened.
void TestLanguageLayout::viewerTextsAreWhole()
{
    using namespace MEDIA_VIEWER;
    QFETCH(int, language);
    useLanguage(language);
    QStringList faults;
    MediaViewerScene *viewer = mMain->mpMediaViewerScene;
    QQuickItem *scene = find(QStringLiteral("mediaViewerScene"));

    collectMedium(QStringLiteral("100MORV/DCF_0001.jpg"), IMG_VIEW, QStringLiteral("Photo"), faults);
    viewer->onButtonClick(DELETE);
    collectPopup(QStringLiteral("Photo delete"), faults);
    // The photo is kept, since the next language opens the same file.
    viewer->onButtonClick(POPUP_ABORT);
    QTRY_VERIFY(!MorvPopup::pMorvPopupInstance);

    collectMedium(QStringLiteral("Recordings/DCF_0001.thumb"), VID_VIEW, QStringLiteral("Video"), faults);
    viewer->onButtonClick(BTN_SPEAKER);
    QTRY_COMPARE(viewer->popout()->type(), MEDIA_POPOUT::VOLUME);
    QVERIFY(settle());
    collect(scene, QStringLiteral("Video volume"), faults);
    viewer->onButtonClick(BTN_SPEAKER);
    QTRY_COMPARE(viewer->popout()->type(), MEDIA_POPOUT::NONE);
    // The notice is called up directly in QML, so the card needs no broken file.
    QVERIFY(QMetaObject::invokeMethod(scene, "mediaUnavailable"));
    QTRY_VERIFY(!scene->property("noticeText").toString().isEmpty());
    QVERIFY(settle());
    collect(scene, QStringLiteral("Viewer notice"), faults);
    // The notice of a screenshot the card gave no file name for: the live view's.
    QVERIFY(QMetaObject::invokeMethod(scene, "showCaptureRefused"));
    QQuickItem *refused = find(QStringLiteral("screenshotRefusedNotice"), scene);
    QTRY_VERIFY(HmiTest::shown(refused));
    QVERIFY(settle());
    collect(refused, QStringLiteral("Screenshot refused"), faults);
    // Two scenes hold a text for the same refusal. Comparing them in each language catches a
    // change or translation made to only one.
    QCOMPARE(find(QStringLiteral("screenshotRefusedText"), refused)->property("text"),
             find(QStringLiteral("captureRefusedText"))->property("text"));
    refused->setProperty("shown", false);
    mMain->showScene(MORV_TYPES::eSCENE_HOME, nullptr);
    QTRY_VERIFY(!scene->isVisible());

    QVERIFY2(faults.isEmpty(), qPrintable(QLatin1Char('\n') + faults.join(QLatin1Char('\n'))));
}

// The stand-in controller plays the accessory: the DIN9 device of the
// imager record and the reel's Wi-Fi link.
bool TestLanguageLayout::setAccessory(int mode)
{
    // Indexed by the accessory mode, in the same order as NAMES in the test below; -1 means no
    // DIN9 device. A new mode needs an entry in both tables.
    static const int DIN9[] = { -1, 6, 7, 8, -1, 7 };
    const bool wifi = mode == MORV_TYPES::eACCESSORY_REEL_WIFI || mode == MORV_TYPES::eACCESSORY_SONAK_REEL_WIFI;
    const QVariantList imager { 1, 1, 0, false, DIN9[mode] == -1 ? 0 : 1, DIN9[mode], 255, 0, 4, 1280, 720, 0 };
    // The reel status is first set to 0, so the link of the mode before is gone, and 4 follows
    // only for a Wi-Fi mode. The locator with Wi-Fi reel, entry 5, thus sends 0, then device 7,
    // then 4. A signal that cannot be sent ends the chain at once, without the ten-second wait.
    return report("reelWifiStatus", { 0 }) && report("imagerStatus", imager)
            && (!wifi || report("reelWifiStatus", { 4 }))
            && QTest::qWaitFor([&] { return int(mMain->mAccessoryMode) == mode; }, 10000);
}

// The panel's page laid out, without the rows of the page before.
bool TestLanguageLayout::panelSettled()
{
    const MenuSettingColumn *column = device()->column();
    // The column's own count is the number of items the QML must show: with 3 rows and 1 slider it
    // waits for 4. Rows still left from the page before would make it more.
    return HmiTest::columnSettled(find(QStringLiteral("colMenuSettings"), find(QStringLiteral("devicePanel"))),
                                  column->getRowCnt() + column->getSliderCnt())
            && settle();
}

// For each accessory: the live view with its status bar, the device panel's
// main page, the laps with their clear question and the sonde page of a
// reel, and the live view with the manual exposure slider; then the live
// view's notice of a refused capture.
void TestLanguageLayout::accessoryTextsAreWhole()
{
    // The row and button ids the device panel expects. The clear row has 256, outside the small
    // numbers used for the main page's rows.
    enum { eROW_SONDE = 0, eROW_LAPS = 1, eROW_EXPOSURE = 2, eBTN_CONFIRM = 9, eBTN_TITLE = 12, eBTN_TITLE_ACTION = 13,
           eROW_CLEAR_LAPS = 256 };
    static const char *const NAMES[] = { "no accessory", "camera module", "locator", "reel", "Wi-Fi reel",
                                         "locator and Wi-Fi reel" };
    QFETCH(int, language);
    useLanguage(language);
    QStringList faults;
    QQuickItem *home = find(QStringLiteral("homeScene"));
    QQuickItem *panel = find(QStringLiteral("devicePanel"));
    QQuickItem *exposure = find(QStringLiteral("manualExposure"));
    QVERIFY(home && panel && exposure);
    // Sent before the first mode is set, so the reel modes start with a displacement already
    // reported.
    QVERIFY(report("reelDisplacement", { 12.5 }));

    for (int mode = MORV_TYPES::eACCESSORY_QUELL; mode <= MORV_TYPES::eACCESSORY_SONAK_REEL_WIFI; ++mode) {
        const QString name = QLatin1String(NAMES[mode]);
        // Relies on the reel modes being the last in the enumeration. The locator with Wi-Fi reel
        // counts as both, so it gets the laps and sonde pages but not the exposure step.
        const bool reel = mode >= MORV_TYPES::eACCESSORY_REEL_DIN9;
        const bool locator = mode == MORV_TYPES::eACCESSORY_SONAK || mode == MORV_TYPES::eACCESSORY_SONAK_REEL_WIFI;
        QVERIFY2(setAccessory(mode), qPrintable(name));
        mMain->showScene(MORV_TYPES::eSCENE_HOME, nullptr);
        QTRY_VERIFY(home->isVisible());
        // A closed panel stands its own width left of the window, an open one at x 0. Waiting for
        // either end keeps a panel on its way out of the measurement.
        QTRY_COMPARE(panel->x(), -panel->width());
        QVERIFY(settle());
        collect(home, QStringLiteral("Live view, %1").arg(name), faults);

        mMain->showScene(MORV_TYPES::eSCENE_DEVICE, nullptr);
        QTRY_COMPARE(device()->state(), DEVICE::eSTATE_MAIN);
        QTRY_COMPARE(panel->x(), 0.0);
        QVERIFY(panelSettled());
        collect(panel, QStringLiteral("Device, %1").arg(name), faults);
        if (reel) {
            device()->onButtonClick(eROW_LAPS);
            QTRY_COMPARE(device()->state(), DEVICE::eSTATE_LAPS);
            device()->onButtonClick(eBTN_TITLE_ACTION);
            device()->onButtonClick(eBTN_TITLE_ACTION);
            // The number is exact: two presses of the title's action must give three rows. Laps
            // left from an earlier mode or language would break it, which is why the clear
            // question below is confirmed, unlike the other popups in these tests.
            QTRY_COMPARE(device()->column()->getRowCnt(), 3);
            QVERIFY(panelSettled());
            collect(panel, QStringLiteral("Laps, %1").arg(name), faults);
            device()->onButtonClick(eROW_CLEAR_LAPS);
            collectPopup(QStringLiteral("Clear laps, %1").arg(name), faults);
            device()->onButtonClick(eBTN_CONFIRM);
            QTRY_VERIFY(!MorvPopup::pMorvPopupInstance);
            device()->onButtonClick(eBTN_TITLE);
            QTRY_COMPARE(device()->state(), DEVICE::eSTATE_MAIN);
            device()->onButtonClick(eROW_SONDE);
            QTRY_COMPARE(device()->state(), DEVICE::eSTATE_REEL_SONDE);
            QVERIFY(panelSettled());
            collect(panel, QStringLiteral("Sonde, %1").arg(name), faults);
            device()->onButtonClick(eBTN_TITLE);
            QTRY_COMPARE(device()->state(), DEVICE::eSTATE_MAIN);
        }
        if (!locator) {
            device()->onButtonClick(eROW_EXPOSURE);
            // Choosing exposure closes the panel, but the slider appears only after the controller
            // reports the mode as on. The test therefore sends that report itself, and takes it
            // back afterwards so the next mode starts without the slider.
            QTRY_COMPARE(device()->state(), DEVICE::eSTATE_OFF);
            QVERIFY(report("manualExposureStatus", { true }));
            QTRY_VERIFY(HmiTest::shown(exposure));
            QVERIFY(settle());
            collect(home, QStringLiteral("Manual exposure, %1").arg(name), faults);
            QVERIFY(report("manualExposureStatus", { false }));
        }
        mMain->showScene(MORV_TYPES::eSCENE_HOME, nullptr);
    }
    // The notice of a capture the card gave no file name for.
    QTRY_VERIFY(home->isVisible());
    QVERIFY(QMetaObject::invokeMethod(home, "showCaptureRefused"));
    QTRY_VERIFY(HmiTest::shown(find(QStringLiteral("captureRefusedNotice"))));
    QVERIFY(settle());
    collect(home, QStringLiteral("Capture refused"), faults);
    // The notice and the accessory are both put back, so the next language begins with a plain
    // live view.
    home->setProperty("captureRefused", false);
    QVERIFY(setAccessory(MORV_TYPES::eACCESSORY_NONE));

    QVERIFY2(faults.isEmpty(), qPrintable(QLatin1Char('\n') + faults.join(QLatin1Char('\n'))));
}

VALD_PRIVATE_X_TEST_MAIN(TestLanguageLayout)
#include "tst_languagelayout.moc"
