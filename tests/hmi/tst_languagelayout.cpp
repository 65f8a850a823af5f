#include "FakeDBusService.h"
#include "HMIMain.h"
#include "HmiTestHelpers.h"
#include "MorvPopup.h"
#include "MorvTranslator.h"
#include "PrivateXServer.h"
#include "MenuScene.h"
#include "PersistenceHandler.h"
#include "SettingsList.h"
#include "TestBus.h"
#include "TestSim.h"
#include "VideoItem.h"

#include <QGlyphRun>
#include <QHash>
#include <QJSValue>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTextBoundaryFinder>
#include <QTextLayout>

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
    // What is wrong with the texts shown under from, one line each, named by where.
    void collect(QQuickItem *from, const QString &where, QStringList &faults);
    QString faultOf(QQuickItem *text);
    bool hasGlyph(const QFont &font, uint ucs4);

    TestBus mBus;
    QScopedPointer<TestSim> mSim;
    QScopedPointer<FakeDBusService> mController;
    QScopedPointer<FakeDBusService> mLocator;
    QScopedPointer<QQmlApplicationEngine> mEngine;
    QQuickWindow *mWindow = nullptr;
    HMIMain *mMain = nullptr;
    QHash<QString, bool> mGlyphs;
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

bool isText(const QQuickItem *item) { return item->inherits("QQuickText"); }

bool shown(const QQuickItem *item)
{
    for (const QQuickItem *at = item; at; at = at->parentItem()) {
        if (!at->isVisible() || at->opacity() <= 0)
            return false;
    }
    return true;
}

// The box a text must stay inside: its menu row above the separator, else
// the nearest rectangle around it (button, popup, panel).
QRectF boxOf(const QQuickItem *text, const QQuickItem **owner)
{
    for (const QQuickItem *at = text->parentItem(); at; at = at->parentItem()) {
        const QVariant content = at->property("contentHt");
        if (content.isValid()) {
            *owner = at;
            return QRectF(0, 0, at->width(), content.toReal());
        }
        if (at->inherits("QQuickRectangle") && at->width() > 0 && at->height() > 0) {
            *owner = at;
            return QRectF(0, 0, at->width(), at->height());
        }
    }
    *owner = nullptr;
    return QRectF();
}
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
    VideoItem::registerType();
    mEngine.reset(new QQmlApplicationEngine);
    QQmlContext *context = mEngine->rootContext();
    context->setContextProperty(QStringLiteral("rootItem"), MorvTranslator::getInstance());
    context->setContextProperty(QStringLiteral("videoSurface"), QVariant::fromValue<QObject *>(nullptr));
    context->setContextProperty(QStringLiteral("bezelOffset"), 0);
    mEngine->load(QUrl(QStringLiteral("qrc:/qml/main.qml")));
    QVERIFY(!mEngine->rootObjects().isEmpty());
    mWindow = mEngine->rootObjects().first()->findChild<QQuickWindow *>(QStringLiteral("parentForm"));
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
    if (!from)
        from = mWindow->contentItem();
    const QList<QQuickItem *> children = from->childItems();
    for (QQuickItem *child : children) {
        if (child->objectName() == name)
            return child;
    }
    for (QQuickItem *child : children) {
        if (QQuickItem *found = find(name, child))
            return found;
    }
    return nullptr;
}

bool TestLanguageLayout::settle()
{
    QSignalSpy drawn(mWindow, &QQuickWindow::frameSwapped);
    mWindow->update();
    return drawn.wait(20000);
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

bool TestLanguageLayout::hasGlyph(const QFont &font, uint ucs4)
{
    const QString key = font.key() + QLatin1Char('/') + QString::number(ucs4);
    auto known = mGlyphs.constFind(key);
    if (known != mGlyphs.constEnd())
        return *known;
    // Laid out alone, through the same fallback fonts as any text: glyph 0
    // is the empty box drawn where no font has the character.
    QTextLayout layout(QString::fromUcs4(&ucs4, 1), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    bool found = true;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        for (quint32 glyph : run.glyphIndexes())
            found = found && glyph != 0;
    }
    mGlyphs.insert(key, found);
    return found;
}

QString TestLanguageLayout::faultOf(QQuickItem *text)
{
    if (text->property("truncated").toBool())
        return QStringLiteral("elided");

    // The font it is drawn in: a text that shrinks to fit tells its size.
    QFont font = text->property("font").value<QFont>();
    if (text->property("fontSizeMode").toInt() != 0) {
        const QJSValue info = text->property("fontInfo").value<QJSValue>();
        font.setPixelSize(info.property(QStringLiteral("pixelSize")).toInt());
    }
    QString shownText = text->property("text").toString();
    shownText.replace(QLatin1Char('\n'), QChar::LineSeparator);
    const QVector<uint> chars = shownText.toUcs4();
    for (uint c : chars) {
        if (!QChar::isSpace(c) && QChar::category(c) != QChar::Other_Control && !hasGlyph(font, c))
            return QStringLiteral("no glyph for U+%1").arg(c, 4, 16, QLatin1Char('0'));
    }

    // Its lines as laid out in its width, each break at a place where the
    // text may break.
    const int wrap = text->property("wrapMode").toInt();
    const qreal room = text->width() - text->property("leftPadding").toReal() - text->property("rightPadding").toReal();
    if (wrap != QTextOption::NoWrap && room > 0) {
        QTextOption option;
        option.setWrapMode(QTextOption::WrapMode(wrap));
        QTextLayout layout(shownText, font);
        layout.setTextOption(option);
        layout.beginLayout();
        QVector<QTextLine> lines;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(room);
            lines << line;
        }
        layout.endLayout();
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, shownText);
        for (int i = 1; i < lines.size(); ++i) {
            const int at = lines[i].textStart();
            breaks.setPosition(at);
            if (shownText.at(at - 1) != QChar::LineSeparator && !breaks.isAtBoundary())
                return QStringLiteral("broken inside a word at \"%1|%2\"")
                        .arg(shownText.mid(lines[i - 1].textStart(), at - lines[i - 1].textStart()),
                             shownText.mid(at, lines[i].textLength()));
        }
        for (const QTextLine &line : lines) {
            if (line.naturalTextWidth() > room + 1)
                return QStringLiteral("a word wider than its %1 px at %2 px").arg(room).arg(font.pixelSize());
        }
    }

    // Drawn inside its row or box.
    const QQuickItem *owner = nullptr;
    const QRectF box = boxOf(text, &owner);
    if (owner) {
        const QRectF drawn = text->mapRectToItem(owner, text->boundingRect());
        if (!box.adjusted(-1, -1, 1, 1).contains(drawn))
            return QStringLiteral("drawn at %1,%2 %3x%4 outside its %5 of %6x%7")
                    .arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(drawn.height())
                    .arg(QString::fromLatin1(owner->metaObject()->className()))
                    .arg(box.width()).arg(box.height());
    }
    return QString();
}

void TestLanguageLayout::collect(QQuickItem *from, const QString &where, QStringList &faults)
{
    if (!from || !from->isVisible() || from->objectName() == QLatin1String("popupInputPanel"))
        return;
    if (isText(from) && shown(from) && !from->property("text").toString().isEmpty()) {
        const QString fault = faultOf(from);
        if (!fault.isEmpty())
            faults << QStringLiteral("%1: \"%2\" %3").arg(where, from->property("text").toString(), fault);
    }
    const QList<QQuickItem *> children = from->childItems();
    for (QQuickItem *child : children)
        collect(child, where, faults);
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
