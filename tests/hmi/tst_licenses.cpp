/*
 * Shows the built-in licence text in a real QQuickView and compares each page on screen with one
 * cut from the same resource in blocks of 33 lines. initTestCase reads the text into mLines and
 * loads the host document once; init then binds a new LicensesScene to it, so paging starts at the
 * first page in each case. The cases page through scene calls or real mouse clicks and read the
 * result back from the scene's licText property. The last case works on a LicPageHandler alone,
 * without the scene.
 */
#include "HmiLinkHelpers.h"
#include "LicPageHandler.h"
#include "LicensesScene.h"
#include "MorvTranslator.h"

#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

// The licence viewer over the licence text built into the program.
class TestLicenses : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void resourceIsOurList();
    void pagesComeBackIdentical();
    void endAndWrap();
    void pagesAreExactEvenPastNonAscii();
    void closeOpensInformationPage();
    void buttonsOfTheDocument();
    void handlerWithoutPages();

private:
    QString shown() const { return mScene->getProperty("licText").toString(); }
    // Page n as the text cut into blocks of 33 lines would show it.
    QString expectedPage(int n) const;
    void press(const char *name);

    // Declared before mScene and so destroyed after it: the scene is built on this view's root
    // object.
    QScopedPointer<QQuickView> mView;
    QScopedPointer<LicensesScene> mScene;
    QStringList mLines;
};

void TestLicenses::initTestCase()
{
    // Lets the signal spies store the scene argument of showScene, which the close case reads back
    // as this enum.
    qRegisterMetaType<MORV_TYPES::eSCENES>("MORV_TYPES::eSCENES");
    QFile file(QStringLiteral(":/licenses/valdLic.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(file.readAll());
    // Without this cut, the split would add an empty last line: "a\nb\n" would give three entries
    // instead of two, and the page counts could come out wrong.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    mLines = text.split(QLatin1Char('\n'));
    mView.reset(new QQuickView);
    // Set before the source is loaded, since bindings that use rootItem are evaluated during
    // loading.
    mView->engine()->rootContext()->setContextProperty(QStringLiteral("rootItem"), MorvTranslator::getInstance());
    mView->setSource(QUrl::fromLocalFile(QStringLiteral(VALD_TEST_QML_DIR "/LicensesHost.qml")));
    QVERIFY(mView->rootObject());
    mView->show();
    QVERIFY(QTest::qWaitForWindowExposed(mView.data()));
}

void TestLicenses::init()
{
    // An earlier case may have hidden the scene.
    mView->rootObject()->findChild<QObject *>(QStringLiteral("licensesScene"))->setProperty("visible", true);
    mScene.reset(new LicensesScene(QStringLiteral("licensesScene"), mView->rootObject()));
    QVERIFY(mScene->isValid());
}

QString TestLicenses::expectedPage(int n) const
{
    QString page;
    for (int i = n * 33; i < qMin(mLines.size(), (n + 1) * 33); ++i)
        page += mLines.at(i) + QLatin1Char('\n');
    return page;
}

// Repeater delegates are child items only, so search the item tree.
static QQuickItem *findItem(QQuickItem *from, const QString &name)
{
    // Depth first: a child is compared by name before its own subtree is searched, and the first
    // match wins.
    for (QQuickItem *child : from->childItems()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

// Clicks the centre of the named item in window coordinates. A failed QVERIFY in here leaves this
// helper alone; the calling case runs on with the failure recorded.
void TestLicenses::press(const char *name)
{
    auto *item = findItem(mView->rootObject(), QLatin1String(name));
    QVERIFY(item);
    QTest::mouseClick(mView.data(), Qt::LeftButton, Qt::NoModifier,
                      item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}

// Our own list: the components the unit links or runs, with licences and holders.
void TestLicenses::resourceIsOurList()
{
    const QString text = mLines.join(QLatin1Char('\n'));
    for (const char *name : { "Qt Base", "GStreamer core", "GLib", "Exiv2", "Mosquitto", "SQLite", "FFmpeg",
                              "BlueZ", "hostapd", "Linux kernel" })
        QVERIFY2(text.contains(QLatin1String(name)), name);
    QVERIFY(text.contains(QStringLiteral("LGPL-2.1-or-later")));
    QVERIFY(text.contains(QChar(0x00A9)));
    // More than 165 lines means at least six pages, enough for the cases that page forward and
    // back.
    QVERIFY(mLines.size() > 5 * 33);
}

void TestLicenses::pagesComeBackIdentical()
{
    // Binding showed the first page.
    QCOMPARE(shown(), expectedPage(0));
    // Button 2 pages down, 1 pages up and 0 closes the viewer.
    mScene->onButtonClick(2);
    QCOMPARE(shown(), expectedPage(1));
    mScene->onButtonClick(2);
    const QString page2 = shown();
    QCOMPARE(page2, expectedPage(2));
    mScene->onButtonClick(1);
    QCOMPARE(shown(), expectedPage(1));
    mScene->onButtonClick(1);
    QCOMPARE(shown(), expectedPage(0));
    // Up on the first page shows it again.
    HmiTest::LogRecorder log;
    mScene->onButtonClick(1);
    QCOMPARE(shown(), expectedPage(0));
    QVERIFY(log.text().contains(QStringLiteral("cannot find prev pg")));
    // Showing and hiding keeps the page.
    mScene->setVisibility(true);
    mScene->setVisibility(false);
    QCOMPARE(shown(), expectedPage(0));
}

void TestLicenses::endAndWrap()
{
    // Index of the last page, counted from 0: 200 lines give 199 / 33 = 6, and exactly 66 lines
    // would give 1, not 2.
    const int lastPage = (mLines.size() - 1) / 33;
    QVERIFY(mLines.size() % 33 != 0);   // the last page is short
    for (int n = 1; n <= lastPage; ++n)
        mScene->processPageDn();
    QCOMPARE(shown(), expectedPage(lastPage));
    HmiTest::LogRecorder log;
    mScene->processPageDn();
    // One step past the last page shows an empty text and logs the end; the wrap to the start
    // comes with the step after it.
    QCOMPARE(shown(), QString());
    QVERIFY(log.text().contains(QStringLiteral("!!!!!!!!! reached the end !!!!!!")));
    // Up from the empty page: the last page.
    mScene->processPageUp();
    QCOMPARE(shown(), expectedPage(lastPage));
    mScene->processPageDn();
    mScene->processPageDn();   // past the empty page: the text again from its start
    QCOMPARE(shown(), expectedPage(0));
    mScene->processPageUp();   // the empty page was never recorded
    QCOMPARE(shown(), expectedPage(0));
    mScene->processPageDn();
    QCOMPARE(shown(), expectedPage(1));
    mScene->processPageUp();
    QCOMPARE(shown(), expectedPage(0));
    log.clear();
    mScene->pageHandler()->printPages();
    QVERIFY(log.text().contains(QStringLiteral("mCurrentPg = ")));
    QVERIFY(log.text().contains(QStringLiteral(" <-------------- ")));
}

// A page ends at the byte after its last line: pages after a "©" start
// exactly on a line, with nothing lost or repeated.
void TestLicenses::pagesAreExactEvenPastNonAscii()
{
    // Index of the first line with a character above 127. Such a character takes several bytes in
    // UTF-8, so from there on byte offsets and character counts differ.
    int firstNonAscii = -1;
    for (int i = 0; i < mLines.size() && firstNonAscii < 0; ++i) {
        for (const QChar c : mLines.at(i))
            if (c.unicode() > 127) { firstNonAscii = i; break; }
    }
    // It has to lie on the first page, so that the start of each later page comes after it and a
    // seek counted in characters would miss the line start.
    QVERIFY(firstNonAscii >= 0 && firstNonAscii < 33);
    // Rounded up so that a short last page counts: 200 lines give 232 / 33 = 7.
    const int pages = (mLines.size() + 32) / 33;
    QString all = shown();
    for (int n = 1; n < pages; ++n) {
        mScene->processPageDn();
        QCOMPARE(shown(), expectedPage(n));
        all += shown();
    }
    // Each page ends its last line with a newline, so the one cut off in initTestCase is put back
    // for the comparison.
    QCOMPARE(all, mLines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    const auto &recorded = mScene->pageHandler()->pages();
    QFile file(QStringLiteral(":/licenses/valdLic.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(recorded.value(pages - 1).end, file.size());
    // Each page starts at the byte where the one before ended, so there is neither gap nor
    // overlap.
    for (int n = 1; n < pages; ++n)
        QCOMPARE(recorded.value(n).start, recorded.value(n - 1).end);
}

void TestLicenses::closeOpensInformationPage()
{
    QSignalSpy spy(mScene.data(), &SceneBase::showScene);
    mScene->onButtonClick(0);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().at(0).value<MORV_TYPES::eSCENES>(), MORV_TYPES::eSCENE_MENU);
    // The page number travels as a heap int behind a void pointer. No receiver is connected here,
    // so the test frees it.
    int *data = static_cast<int *>(spy.first().at(1).value<void *>());
    QVERIFY(data);
    QCOMPARE(*data, 3);
    delete data;
    // An id that belongs to no button emits nothing.
    mScene->onButtonClick(9);
    QCOMPARE(spy.count(), 1);
}

void TestLicenses::buttonsOfTheDocument()
{
    QSignalSpy spy(mScene.data(), &SceneBase::showScene);
    // The signal is declared in the document and has no C++ member pointer, hence the string form.
    QSignalSpy clicks(mView->rootObject()->findChild<QObject *>(QStringLiteral("licensesScene")), SIGNAL(buttonClick(int)));
    press("btnPageDown");
    QVERIFY2(clicks.count() == 1, qPrintable(QString::number(clicks.count())));
    QCOMPARE(shown(), expectedPage(1));
    press("btnPageUp");
    QCOMPARE(shown(), expectedPage(0));
    press("titleButton");
    QTRY_COMPARE(spy.count(), 1);
    delete static_cast<int *>(spy.first().at(1).value<void *>());
    auto *text = mView->rootObject()->findChild<QQuickItem *>(QStringLiteral("txtDetails"));
    // Plain text keeps angle brackets in the licence text from being read as markup.
    QCOMPARE(text->property("textFormat").toInt(), int(Qt::PlainText));
}

void TestLicenses::handlerWithoutPages()
{
    LicPageHandler pages;
    QCOMPARE(pages.getPrevPageSeek(), 0);
    QCOMPARE(pages.currentPage(), 0);
    pages.setPage(0, 0);   // empty: not recorded
    QVERIFY(pages.pages().isEmpty());
    // With nothing recorded the seek stays 0, yet the current page still moves on to 1, so the
    // next setPage records under index 1.
    QCOMPARE(pages.getNextPageSeek(), 0);
    QCOMPARE(pages.currentPage(), 1);
    pages.setPage(0, 10);
    HmiTest::LogRecorder log;
    pages.setPage(5, 10);
    QVERIFY(log.text().contains(QStringLiteral("already exists. dont update")));
    // The second range, 5 to 10, was dropped: page 1 keeps 0 to 10, and its end is where the next
    // page starts.
    QCOMPARE(pages.pages().value(1).end, 10);
    QCOMPARE(pages.getNextPageSeek(), 10);
}

QTEST_MAIN(TestLicenses)
#include "tst_licenses.moc"
