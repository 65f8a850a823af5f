#include "DocsImage.h"
#include "FakeDBusService.h"
#include "HMIMain.h"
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
#include "VideoItem.h"
#include "WholeTexts.h"

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>

// Every settings page, every popup and the engineering screen in each
// language on the real main window at the unit's 1024 x 600: no text may be
// elided, broken inside a word, drawn outside its row or box, or drawn with
// a glyph that no installed font has. VALD_TEST_LANGUAGES ("first-last",
// language numbers) picks the languages of one run.
class TestLanguageLayout : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void textsAreWhole_data();
    void textsAreWhole();

private:
    MenuScene *menu() const { return mMain->mpMenuScene; }
    QQuickItem *find(const QString &name, QQuickItem *from = nullptr) const;
    // Waits until what was changed is laid out and drawn.
    bool settle();
    bool openPage(int mainRow, MENU::eSTATE state);
    void back();
    void collect(QQuickItem *from, const QString &where, QStringList &faults)
    {
        HmiTest::collectTextFaults(from, where, faults);
    }

    TestBus mBus;
    QScopedPointer<TestSim> mSim;
    QScopedPointer<FakeDBusService> mController;
    QScopedPointer<FakeDBusService> mLocator;
    QScopedPointer<QQmlApplicationEngine> mEngine;
    QQuickWindow *mWindow = nullptr;
    HMIMain *mMain = nullptr;
};

namespace {
enum { eBASE_MAIN = 256, eBTN_TITLE_ROW = 13 };

// The settings pages that are lists of rows, by their row on the main page.
const struct {
    const char *name;
    int row;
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
    QVERIFY(mBus.start());
    mSim.reset(new TestSim);
    QCOMPARE(HmiTest::installTranslations(mSim->root()), MorvTranslator::LANGUAGE_COUNT - 1);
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
    QCOMPARE(mWindow->size(), QSize(1024, 600));
}

void TestLanguageLayout::cleanupTestCase()
{
    MorvPopup::closePopup();
    mMain->mPersistenceHandler->updateSetting(PERSISTENCE::eSETTING_LANGUAGE, MorvTranslator::ENGLISH);
    delete mMain;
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
    QCoreApplication::processEvents();
    return !mWindow->grabWindow().isNull();
}

bool TestLanguageLayout::openPage(int mainRow, MENU::eSTATE state)
{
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
    const QStringList range = qEnvironmentVariable("VALD_TEST_LANGUAGES").split(QLatin1Char('-'));
    if (range.size() == 2) {
        first = range[0].toInt();
        last = qMin(last, range[1].toInt());
    }
    for (int lang = first; lang <= last; ++lang)
        QTest::newRow(qPrintable(MorvTranslator::nativeName(lang))) << lang;
}

void TestLanguageLayout::textsAreWhole()
{
    QFETCH(int, language);
    mMain->mPersistenceHandler->updateSetting(PERSISTENCE::eSETTING_LANGUAGE, language);
    MorvTranslator::getInstance()->setLanguage(language);
    QCOMPARE(MorvTranslator::getInstance()->language(), language);
    QStringList faults;

    mMain->showScene(MORV_TYPES::eSCENE_MENU, nullptr);
    QTRY_COMPARE(menu()->state(), MENU::eSTATE_MAIN);
    QQuickItem *scene = find(QStringLiteral("menuScene"));
    QTRY_COMPARE(find(QStringLiteral("menuPanel"))->x(), 535.0);
    QVERIFY(settle());
    collect(scene, QStringLiteral("Settings"), faults);
    const QString code = MorvTranslator::getInstance()->getLocale().left(2);
    if (QStringList({ "de", "el", "ja" }).contains(code))
        QVERIFY(mWindow->grabWindow().save(TestPictures::docsImage(QStringLiteral("settings-main-%1.png").arg(code))));
    for (const auto &page : PAGES) {
        QVERIFY2(openPage(page.row, page.state), page.name);
        collect(scene, QLatin1String(page.name), faults);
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
    QTRY_VERIFY(!find(QStringLiteral("titleRow"), device)->property("title").toString().isEmpty());
    QVERIFY(device->findChildren<QQuickItem *>(QStringLiteral("rowTitle")).size() > 0);
    collect(device, QStringLiteral("Device"), faults);
    mMain->showScene(MORV_TYPES::eSCENE_HOME, nullptr);

    // Every popup, over the main window.
    QQuickItem *container = find(QStringLiteral("poupupContainer"));
    QVERIFY(container);
    for (int type = 0; type < POPUP::TYPE_COUNT; ++type) {
        MorvPopup *popup = MorvPopup::getInstance(container);
        if (type == POPUP::SONAK_MEASURE)
            popup->setSonakPopup(1, QStringLiteral("1.25 m"), SettingsList::getSonakFrequency(SONAK::eSONAK_33KHZ_PASSIVE));
        else
            popup->setPopupType(0, 1, POPUP::ePOPUP_TYPE(type), QStringLiteral("Album"));
        QVERIFY(settle());
        collect(qobject_cast<QQuickItem *>(popup->qmlObject()), QStringLiteral("Popup %1").arg(type), faults);
        MorvPopup::closePopup();
    }

    // The engineering screen's pages.
    mMain->showScene(MORV_TYPES::eSCENE_ENG_MENU, nullptr);
    QQuickItem *eng = find(QStringLiteral("engMenuScene"));
    QTRY_VERIFY(eng->isVisible());
    for (int page = 1; page <= 6; ++page) {
        eng->setProperty("pageNumber", page);
        QVERIFY(settle());
        collect(eng, QStringLiteral("Engineering %1").arg(page), faults);
    }
    eng->setProperty("pageNumber", 1);
    mMain->showScene(MORV_TYPES::eSCENE_HOME, nullptr);

    QVERIFY2(faults.isEmpty(), qPrintable(QLatin1Char('\n') + faults.join(QLatin1Char('\n'))));
}

VALD_PRIVATE_X_TEST_MAIN(TestLanguageLayout)
#include "tst_languagelayout.moc"
