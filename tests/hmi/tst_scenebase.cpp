/*
 * Checks how wrappers find QML objects by name, cache visibility, hold ids and pass clicks on.
 * initTestCase loads SceneHost.qml once, and the tests bind their own wrappers to objects below
 * that shared root, so a property a test changes there stays changed for the tests after it.
 * TestScene records the hooks SceneBase calls, for the last test to compare.
 */
#include "AutoOff.h"
#include "QmlGenericObject.h"
#include "SceneBase.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtTest>

namespace {

class TestScene : public SceneBase
{
public:
    // The lookup runs in this constructor's body, when the members are initialised and virtual
    // calls reach the overrides below. Made from the base constructor, the call of
    // setChildQmlObject could not arrive here.
    explicit TestScene(QObject *window) : SceneBase(QStringLiteral("scene")) { findQmlObject(window); }
    QList<int> clicks;
    int childBinds = 0;
    QList<bool> childVisibility;

    void onButtonClick(int id) override { clicks.append(id); }

protected:
    void setChildQmlObject(QObject *) override { ++childBinds; }
    void setChildVisibility(bool visible) override { childVisibility.append(visible); }
};

}

// Binding program objects to QML objects by name.
class TestSceneBase : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void nearestNameWins_data();
    void nearestNameWins();
    void visibilityIsCached();
    void menuScreensSlideInsteadOfHiding();
    void idBeforeBindingIsNeverWritten();
    void unboundWrapperDoesNothing();
    void createdItemHasNoNameAndOutlivesWrapper();
    void sceneClicksReachSceneAndAutoOff();

private:
    QQmlEngine mEngine;
    QScopedPointer<QObject> mRoot;
};

void TestSceneBase::initTestCase()
{
    QQmlComponent component(&mEngine, QUrl::fromLocalFile(QStringLiteral(VALD_TEST_QML_DIR "/SceneHost.qml")));
    mRoot.reset(component.create());
    // create() returns null when the document has errors. Failing here keeps the tests, which use
    // mRoot unchecked, from running.
    QVERIFY2(mRoot, qPrintable(component.errorString()));
}

void TestSceneBase::nearestNameWins_data()
{
    QTest::addColumn<QString>("under");
    QTest::addColumn<int>("depth");
    // Objects named "twin" are told apart by their depth: a search from the root has to end at the
    // one with 2, a search below b at the one with 3.
    QTest::newRow("from the root: earlier child first") << QString() << 2;
    QTest::newRow("under b") << QStringLiteral("b") << 3;
}

void TestSceneBase::nearestNameWins()
{
    QFETCH(QString, under);
    QObject *parent = under.isEmpty() ? mRoot.data() : mRoot->findChild<QObject *>(under);
    QmlGenericObject twin(QStringLiteral("twin"), parent);
    QVERIFY(twin.isValid());
    QTEST(twin.getProperty("depth").toInt(), "depth");
    QCOMPARE(twin.parentObject(), parent);
}

void TestSceneBase::visibilityIsCached()
{
    QmlGenericObject button(QStringLiteral("button"), mRoot.data());
    QVERIFY(button.isVisible());
    button.qmlObject()->setProperty("visible", false);   // QML changes it behind the wrapper
    button.setVisibility(true);                          // equals the cache: nothing happens
    QCOMPARE(button.isVisible(), false);
    // False differs from the cached true, so it is written and moves the cache; the true after it
    // differs again and reaches QML.
    button.setVisibility(false);
    button.setVisibility(true);
    QCOMPARE(button.isVisible(), true);
}

void TestSceneBase::menuScreensSlideInsteadOfHiding()
{
    QmlGenericObject menu(QStringLiteral("menuScreen"), mRoot.data());
    menu.setVisibility(true);
    QCOMPARE(menu.getProperty("enableMenu").toBool(), true);
    menu.setVisibility(false);
    QCOMPARE(menu.getProperty("enableMenu").toBool(), false);
    // Hiding went into enableMenu, so the item itself stays visible and can slide out.
    QCOMPARE(menu.isVisible(), true);
}

void TestSceneBase::idBeforeBindingIsNeverWritten()
{
    QmlGenericObject button(QStringLiteral("button"), nullptr);
    button.setId(5);
    QCOMPARE(button.id(), 5);
    button.findQmlObject(mRoot.data());
    QVERIFY(button.isValid());
    // 77 is the object's own value: the 5 set earlier stayed in the wrapper, and binding does not
    // push it. The 6 set once bound is written.
    QCOMPARE(button.getProperty("buttonId").toInt(), 77);
    button.setId(6);
    QCOMPARE(button.getProperty("buttonId").toInt(), 6);
}

void TestSceneBase::unboundWrapperDoesNothing()
{
    QmlGenericObject missing(QStringLiteral("nothing"), mRoot.data());
    QVERIFY(!missing.isValid());
    QCOMPARE(missing.setProperty("visible", QVariant(true)), false);
    QVERIFY(!missing.getProperty("visible").isValid());
    QCOMPARE(missing.isVisible(), false);
    missing.setVisibility(true);
    QCOMPARE(missing.isVisible(), false);
}

void TestSceneBase::createdItemHasNoNameAndOutlivesWrapper()
{
    const QUrl doc = QUrl::fromLocalFile(QStringLiteral(VALD_TEST_QML_DIR "/PopupHost.qml"));
    // A QPointer turns null when its object is deleted, which is how the check after the block can
    // tell that the item outlived its wrapper.
    QPointer<QObject> created;
    {
        QmlGenericObject row(QStringLiteral("row"), 3, mRoot.data(), doc);
        QVERIFY(row.isValid());
        QCOMPARE(row.objectName(), QStringLiteral("row3"));
        created = row.qmlObject();
        QCOMPARE(created->parent(), mRoot.data());
        // The QObject parent decides ownership, the parent item decides where the item is drawn;
        // the wrapper has to set both.
        QCOMPARE(qobject_cast<QQuickItem *>(created.data())->parentItem(), qobject_cast<QQuickItem *>(mRoot.data()));
        QmlGenericObject byName(QStringLiteral("row3"), mRoot.data());
        // "row3", the name joined from "row" and 3, is known to the wrapper alone, so a lookup by
        // it finds nothing.
        QVERIFY(!byName.isValid());
    }
    QVERIFY(created);
    QCOMPARE(created->property("visible").toBool(), true);
    // Deleted by hand, or the shared root would keep the item for the test that follows.
    delete created.data();
}

void TestSceneBase::sceneClicksReachSceneAndAutoOff()
{
    TestScene scene(mRoot.data());
    QVERIFY(scene.isValid());
    QCOMPARE(scene.childBinds, 1);
    scene.setVisibility(true);
    QCOMPARE(scene.childVisibility, QList<bool>{ true });

    // A click of a stopped auto-off leaves it stopped; the scene gets the id.
    QMetaObject::invokeMethod(scene.qmlObject(), "buttonClick", Q_ARG(int, 42));
    QCOMPARE(scene.clicks, QList<int>{ 42 });
    QVERIFY(!AutoOff::getInstance()->isRunning());
    // The auto-off object hears every click of the scene.
    QVERIFY(QObject::disconnect(scene.qmlObject(), SIGNAL(buttonClick(int)), AutoOff::getInstance(),
                                SLOT(onRefreshTimer())));
}

QTEST_MAIN(TestSceneBase)
#include "tst_scenebase.moc"
