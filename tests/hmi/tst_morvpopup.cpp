/*
 * Opens the popup singleton on a real QML host document and reads the outcome back as QML
 * properties, child items and signals. One view, made in initTestCase(), serves the whole run,
 * while init() and cleanup() open and close a popup around every test and data row, so a case
 * starts from a fresh popup object. A test sets a type through setPopupType() or setSonakPopup()
 * and then looks at what the document shows. item(), prop() and child() go through the static
 * pMorvPopupInstance, so they work only while a popup is open.
 */
#include "MorvPopup.h"
#include "MorvTranslator.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

// The popup service against its real QML document, in an offscreen window.
class TestMorvPopup : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds its work by these private slots: a name ending in _data fills the rows for the
    // test of the same name, and a function moved out of this section would silently stop running.
    void initTestCase();
    void init();
    void cleanup();
    void eachType_data();
    void eachType();
    void reuseLeavesNoStaleProperty_data();
    void reuseLeavesNoStaleProperty();
    void loadingCoversWhatThePopupHeld();
    void sonakPopup();
    void unknownType();
    void pressReachesCaller_data();
    void pressReachesCaller();
    void singleInstanceAndClose();

private:
    // Looks the instance up on every call, so after a close and a new getInstance() it yields the
    // new popup's object. There is no null check: do not call it between the two.
    QObject *item() const { return MorvPopup::pMorvPopupInstance->qmlObject(); }
    QVariant prop(const char *name) const { return item()->property(name); }
    // Searches by objectName through the whole tree below the popup and gives null when nothing
    // matches. The callers dereference the result directly, so renaming btnLeft, btnRight,
    // popupBox or popupCentreDots in the QML crashes the test instead of failing it.
    QQuickItem *child(const char *name) const { return item()->findChild<QQuickItem *>(QLatin1String(name)); }
    // Shared by all tests, so one that alters the root object, as singleInstanceAndClose() does
    // with its width, has to put it back.
    QScopedPointer<QQuickView> mView;
};

void TestMorvPopup::initTestCase()
{
    mView.reset(new QQuickView);
    // The context property has to exist before setSource(), because bindings are first evaluated
    // while the document loads.
    mView->engine()->rootContext()->setContextProperty(QStringLiteral("rootItem"), MorvTranslator::getInstance());
    // The directory macro must expand to a string literal: it is joined to the file name by the
    // preprocessor's neighbour, plain literal concatenation.
    mView->setSource(QUrl::fromLocalFile(QStringLiteral(VALD_TEST_QML_DIR "/PopupHost.qml")));
    // A document that fails to load leaves no root object. A failure here in initTestCase() skips
    // all the tests, which would otherwise hand a null parent to getInstance().
    QVERIFY(mView->rootObject());
    mView->show();
    QVERIFY(QTest::qWaitForWindowExposed(mView.data()));
}

// Runs before every data row too, not just once per test function.
void TestMorvPopup::init()
{
    MorvPopup::getInstance(mView->rootObject());
    QVERIFY(MorvPopup::pMorvPopupInstance->isValid());
}

// Runs after a failed test as well, so a popup left open by an early return does not reach the
// next case.
void TestMorvPopup::cleanup()
{
    MorvPopup::closePopup();
}

// Expected content of each type: title, right button, left button, shown
// buttons, entry field, dots under the text, loading view.
void TestMorvPopup::eachType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("right");       // colour and text
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("shown");       // "LR", "R", "" ...
    QTest::addColumn<bool>("entry");
    QTest::addColumn<bool>("dots");
    QTest::addColumn<bool>("loading");

    // The trailing blank belongs to the value: eachType() joins colour and text with one blank, so
    // blue + "OK" has to read "#0097ff OK".
    const QString blue = "#0097ff ", red = "#e60000 ", grey = "#b2b2b2 ";
    const QString abort = grey + "Abort", ok = blue + "OK";
    // Text the right button has when the type writes none. Rows that expect it pair it with the
    // colour name "red", not with the hex value of the red constant above.
    const QString def = "Right Btn";
    // Takes the right button before the left one. The row is named after the type number, so a
    // failure names the type at once, and the three flags default to false because few types need
    // them.
    auto row = [&](int type, const char *title, const QString &right, const QString &left, const char *shown,
                   bool entry = false, bool dots = false, bool loading = false) {
        QTest::newRow(qPrintable(QString::number(type))) << type << QString::fromUtf8(title) << right << left
                                                         << QString::fromLatin1(shown) << entry << dots << loading;
    };
    // First of the types with an entry field; the rows follow the type number without a gap from 0
    // to 44.
    row(0, "New Entry", blue + "Add", abort, "LR", true);
    row(1, "Are you sure you want to delete the selected entry?", red + "Delete", abort, "LR");
    row(2, "Are you sure you want to delete the selected files?", red + "Delete", abort, "LR");
    row(3, "Are you sure you want to delete the selected album?", red + "Delete", abort, "LR");
    row(4, "New Album", blue + "Create", abort, "LR", true);
    row(5, "Do you really want to discard the changes?", red + "Discard", abort, "LR");
    // The one row with the loading flag. It expects both buttons to be marked as shown although
    // the right one was never written.
    row(6, "Are you sure?", "red " + def, abort, "LR", false, false, true);
    row(7, "Please plugin the battery", ok, abort, "R");
    // With "R" the left button is hidden but still expected to carry the grey "Abort", so hiding
    // must not clear its text or colour.
    row(8, "KELDA battery is critically low and will now shutdown in 10 sec", ok, abort, "R");
    row(9, "Are you sure you want to reset to factory defaults?", red + "Reset", abort, "LR");
    row(10, "Measurement result", ok, abort, "R");
    row(11, "Update Software?", blue + "Update", red + "Abort", "LR");
    row(12, "Updating Software.\nPlease do not turn off the unit.\nDevice reboots automatically", "red " + def,
        abort, "", false, true);
    row(13, "Updates failed.\nPlease try again or contact MORVANTIS service", ok, abort, "R");
    row(14, "TORVA updates found!\nBattery low!\nPlease charge battery to >50%", ok, abort, "R");
    row(15, "KELDA updates found!\nBattery low!\nPlease charge TORVA battery to >50%", ok, abort, "R");
    row(16, "KELDA updates found!\nBattery low!\nPlease charge KELDA battery to >50%", ok, abort, "R");
    row(17, "KELDA updates found!\nBattery low!\nPlease charge both batteries to >50%", ok, abort, "R");
    row(18, "Plug In External Battery", ok, abort, "R");
    row(19, "Battery low!\n Please charge KELDA battery", ok, abort, "R");
    // Dots together with a button; the other rows with dots expect no button at all.
    row(20, "Wirelessly connecting to the KELDA...", ok, abort, "R", false, true);
    row(21, "Could not connect to Reel Wifi", ok, abort, "R");
    row(22, "Could not process Reel video", ok, abort, "R");
    row(23, "Checking for KELDA updates", "red " + def, abort, "", false, true);
    row(24, "KELDA updates found. Checking for acceptable battery levels", "red " + def, abort, "", false, true);
    row(25, "KELDA updates found. Do you want to update the KELDA", blue + "Update", abort, "LR");
    row(26, "KELDA is downloading updates. Please do not turn off the KELDA", "red " + def, abort, "", false, true);
    row(27, "KELDA is installing updates. Please do not turn off the KELDA", "red " + def, abort, "", false, true);
    row(28, "KELDA updates were successfully installed and will now reboot", ok, abort, "R");
    row(29, "KELDA updates failed.\nPlease try again or contact MORVANTIS service", ok, abort, "R");
    row(30, "KELDA is up to date", ok, abort, "R");
    row(31, "Sonak Calibration", blue + "Balance", blue + "Calibration", "LR");
    row(32, "Are you sure you want to connect to the reel?", blue + "Yes", red + "No", "LR");
    row(33, "Enabling Hotspot will disconnect the TORVA from the KELDA. Are you sure?", blue + "Yes", red + "Abort",
        "LR");
    row(34, "Please Remove Imager/Reel Connector to use Wifi", ok, abort, "R");
    row(35, "Error connecting to Reel. Please try again", ok, abort, "R");
    row(36, "Are you sure you want to connect to this bluetooth device?", ok, abort, "LR");
    row(37, "Are you sure you want to disconnect from this bluetooth device?", ok, abort, "LR");
    row(38, "Connecting to this Wifi Device can Result in Slower Video Performance", ok, abort, "R");
    row(39, "Are you sure you want to delete all the paired devices", ok, abort, "LR");
    // The only row with an empty title.
    row(40, "", blue + "Rename", abort, "LR", true);
    row(41, "Are you sure you want to delete all saved laps", ok, abort, "LR");
    row(42, "Are you sure you want to zero the meter counter", ok, abort, "LR");
    row(43, "Maximum operating temperature was reached on the accessory.\nCamera head will be disabled until the "
            "accessory is at a safe temperature", ok, abort, "R");
    row(44, "SD card is full.\nDelete or transfer media from the SD card to capture more media.", ok, abort, "R");
}

// Applies one type to a fresh popup and compares the whole visible state. QTEST checks a value
// against the named column of the current row, which is why only the columns used in expressions
// are fetched.
void TestMorvPopup::eachType()
{
    QFETCH(int, type);
    QFETCH(QString, shown);
    MorvPopup *popup = MorvPopup::pMorvPopupInstance;
    // The two numbers are the ids of the left and right button, in that order. The name goes to
    // every type, so the check of initInputText below also proves that types other than RENAME
    // ignore it.
    popup->setPopupType(20, 21, POPUP::ePOPUP_TYPE(type), QStringLiteral("Album 7"));
    QCOMPARE(popup->popupType(), type);
    QCOMPARE(prop("visible").toBool(), true);
    QTEST(prop("questionText").toString(), "title");
    // For type 1 this builds "#e60000 Delete"; colour and text are checked as one string.
    QTEST(prop("rightBtnColor").toString() + ' ' + prop("rightBtnText").toString(), "right");
    QTEST(prop("leftBtnColor").toString() + ' ' + prop("leftBtnText").toString(), "left");
    // The letters stand for the buttons: "LR" expects both flags true, "R" only the right one, and
    // an empty string neither.
    QCOMPARE(prop("hasLeftButton").toBool(), shown.contains('L'));
    QCOMPARE(prop("hasRightButton").toBool(), shown.contains('R'));
    QTEST(prop("hasEditText").toBool(), "entry");
    QTEST(prop("hasLoading").toBool(), "dots");
    QTEST(prop("isLoading").toBool(), "loading");
    QCOMPARE(prop("initInputText").toString(), type == POPUP::RENAME ? QStringLiteral("Album 7") : QString());
    // The left id is expected for every type, even where that button is hidden.
    QCOMPARE(child("btnLeft")->property("buttonId").toInt(), 20);
    // The default text "Right Btn" tells that the type did not write the right button, and then
    // its id stays 0. Type 7 writes "OK" and must carry 21, type 12 leaves the default and must
    // carry 0.
    const bool rightWritten = !prop("rightBtnText").toString().startsWith("Right");
    QCOMPARE(child("btnRight")->property("buttonId").toInt(), rightWritten ? 21 : 0);
}

// In each pair the first type sets something the second does not want, such as dots, an input text
// or a hidden button.
void TestMorvPopup::reuseLeavesNoStaleProperty_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::newRow("dots then single button") << int(POPUP::REEL_UPDATE_CHECK) << int(POPUP::PLUGIN_BATTERY);
    QTest::newRow("rename then delete") << int(POPUP::RENAME) << int(POPUP::DELETE_FILES);
    QTest::newRow("single button then two") << int(POPUP::METABO) << int(POPUP::RESET_FACTORY);
    QTest::newRow("loading then question") << int(POPUP::LOADING) << int(POPUP::DELETE_ALBUM);
}

// Holds no expected values of its own: the state after two types in a row must equal that of a new
// popup given only the second type.
void TestMorvPopup::reuseLeavesNoStaleProperty()
{
    QFETCH(int, first);
    QFETCH(int, second);
    MorvPopup *popup = MorvPopup::pMorvPopupInstance;
    popup->setPopupType(0, 1, POPUP::ePOPUP_TYPE(first), QStringLiteral("old name"));
    // The name is empty this time, so "old name" in initInputText could only be left from the
    // first call.
    popup->setPopupType(0, 1, POPUP::ePOPUP_TYPE(second), QString());
    const QStringList props{ "hasLeftButton", "hasRightButton", "hasLoading", "isLoading", "hasEditText",
                             "initInputText", "sonakMeasurement" };
    // Copies the values out, since closing the popup below takes away the object they are read
    // from.
    QVariantMap reused;
    for (const QString &name : props)
        reused.insert(name, prop(qPrintable(name)));

    // Without this close getInstance() would return the popup already open, and the comparison
    // would be of the reused popup with itself.
    MorvPopup::closePopup();
    MorvPopup::getInstance(mView->rootObject())->setPopupType(0, 1, POPUP::ePOPUP_TYPE(second), QString());
    for (const QString &name : props)
        QCOMPARE(reused.value(name), prop(qPrintable(name)));
}

// Loading switched on over an open popup hides the box and shows the dots, but title and entry
// flag keep their values.
void TestMorvPopup::loadingCoversWhatThePopupHeld()
{
    MorvPopup *popup = MorvPopup::pMorvPopupInstance;
    popup->setPopupType(5, 6, POPUP::NEW_ALBUM);
    popup->enablePopupLoading();
    QCOMPARE(prop("isLoading").toBool(), true);
    QCOMPARE(prop("hasEditText").toBool(), true);
    QCOMPARE(prop("questionText").toString(), QStringLiteral("New Album"));
    // isVisible() includes the ancestors, so the dots being visible also proves that the popup
    // itself is.
    QCOMPARE(child("popupBox")->isVisible(), false);
    QCOMPARE(child("popupCentreDots")->isVisible(), true);
}

void TestMorvPopup::sonakPopup()
{
    MorvPopup *popup = MorvPopup::pMorvPopupInstance;
    popup->setSonakPopup(265, QStringLiteral("1.4 m"), QStringLiteral("512 Hz"));
    QCOMPARE(prop("questionText").toString(), QStringLiteral("Measurement result"));
    QCOMPARE(prop("hasLeftButton").toBool(), false);
    // The first argument of setSonakPopup() ends up as the id of the right button, the only one
    // shown.
    QCOMPARE(child("btnRight")->property("buttonId").toInt(), 265);
    QCOMPARE(prop("showSonak").toBool(), true);
    QCOMPARE(prop("sonakfreq").toString(), QStringLiteral("512 Hz"));
    // Text area 108, one button row 78, the Sonak block 218.
    QCOMPARE(child("popupBox")->height(), 108.0 + 78 + 218);
}

// 45 is one past the last row of eachType_data(). It is reported, yet the popup still opens and
// remembers the number, whereas NONE is reported and hides the popup.
void TestMorvPopup::unknownType()
{
    MorvPopup *popup = MorvPopup::pMorvPopupInstance;
    // Has to precede the call that logs. It swallows one message and fails the test if that
    // message never comes, so the second call needs its own.
    QTest::ignoreMessage(QtCriticalMsg, "unknown popup type");
    popup->setPopupType(3, 4, POPUP::ePOPUP_TYPE(45));
    QCOMPARE(prop("visible").toBool(), true);
    QCOMPARE(prop("leftBtnText").toString(), QStringLiteral("Abort"));
    QCOMPARE(popup->popupType(), 45);
    QTest::ignoreMessage(QtCriticalMsg, "unknown popup type");
    popup->setPopupType(3, 4, POPUP::NONE);
    QCOMPARE(prop("visible").toBool(), false);
}

void TestMorvPopup::pressReachesCaller_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("id");
    QTest::addColumn<double>("width");
    // The id column follows the argument order of setPopupType(1027, 1028): left first, right
    // second. A lone button is expected to widen from 264 to 532.
    QTest::newRow("two buttons, right") << int(POPUP::RESET_FACTORY) << "btnRight" << 1028 << 264.0;
    QTest::newRow("two buttons, left") << int(POPUP::RESET_FACTORY) << "btnLeft" << 1027 << 264.0;
    QTest::newRow("one button") << int(POPUP::PLUGIN_BATTERY) << "btnRight" << 1028 << 532.0;
}

void TestMorvPopup::pressReachesCaller()
{
    QFETCH(int, type);
    QFETCH(QString, button);
    MorvPopup *popup = MorvPopup::pMorvPopupInstance;
    popup->setPopupType(1027, 1028, POPUP::ePOPUP_TYPE(type));
    // The signal is named by its string signature because item() is a plain QObject, with no C++
    // member to point to.
    QSignalSpy clicks(item(), SIGNAL(buttonClick(int)));
    QQuickItem *btn = child(qPrintable(button));
    QTEST(btn->width(), "width");
    // mapToScene() turns the button's own centre into window coordinates, which is what
    // mousePress() on a window takes.
    const QPoint centre = btn->mapToScene(QPointF(btn->width() / 2, btn->height() / 2)).toPoint();
    QTest::mousePress(mView.data(), Qt::LeftButton, Qt::NoModifier, centre);
    // The press alone must emit, before the release; the count after the release shows that
    // letting go adds no second click.
    QCOMPARE(clicks.size(), 1);
    QTEST(clicks.at(0).at(0).toInt(), "id");
    QTest::mouseRelease(mView.data(), Qt::LeftButton, Qt::NoModifier, centre);
    QCOMPARE(clicks.size(), 1);
}

void TestMorvPopup::singleInstanceAndClose()
{
    MorvPopup *first = MorvPopup::pMorvPopupInstance;
    QCOMPARE(prop("width").toInt(), 1024);
    QCOMPARE(prop("z").toInt(), 100);
    QCOMPARE(first->getTextEntry(), QString());
    QQuickItem *otherParent = mView->rootObject()->childItems().value(0, mView->rootObject());
    // While a popup is open, a different parent still gets the existing instance.
    QCOMPARE(MorvPopup::getInstance(otherParent), first);

    first->setPopupType(0, 1, POPUP::UPDATE_FW_FAIL);
    // A guarded pointer, because the item outlives closePopup() only until the event loop deletes
    // it, and item() cannot be used once the instance is null.
    QPointer<QQuickItem> qmlItem = qobject_cast<QQuickItem *>(item());
    QVERIFY(qmlItem && qmlItem->isVisible());
    MorvPopup::closePopup();
    QVERIFY(!MorvPopup::pMorvPopupInstance);
    // Gone from the screen at once, before the event loop deletes it: a popup
    // opened next is never drawn beside it.
    QVERIFY(qmlItem && !qmlItem->isVisible());
    QVERIFY(!mView->rootObject()->childItems().contains(qmlItem.data()));
    // Turns the event loop until the deferred deletion has run and the guarded pointer is null.
    QTRY_VERIFY(qmlItem.isNull());

    // Closing with no popup open leaves none, and nothing shows.
    const int children = mView->rootObject()->childItems().size();
    MorvPopup::closePopup(mView->rootObject());
    QVERIFY(!MorvPopup::pMorvPopupInstance);
    // Retries, since an item removed by deferred deletion leaves the list only after the event
    // loop has turned.
    QTRY_COMPARE(mView->rootObject()->childItems().size(), children);

    // A new popup starts from the document's defaults, sized as its parent is now.
    mView->rootObject()->setWidth(800);
    // The width is taken when the popup is made: 1024 at the start of this test, 800 here.
    MorvPopup::getInstance(mView->rootObject());
    QCOMPARE(prop("width").toInt(), 800);
    QCOMPARE(prop("questionText").toString(), QStringLiteral("Are you sure?"));
    // Restores the width that this test expects of the shared root at its start.
    mView->rootObject()->setWidth(1024);
}

QTEST_MAIN(TestMorvPopup)
#include "tst_morvpopup.moc"
