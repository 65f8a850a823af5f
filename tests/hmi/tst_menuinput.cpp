#include "DamageCatalog.h"
#include "DocsImage.h"
#include "HmiEnvironment.h"
#include "HmiUnit.h"
#include "MenuRowSetting.h"
#include "MenuScene.h"
#include "MenuSettingColumn.h"
#include "MenuTypes.h"
#include "PrivateXServer.h"
#include "TestBroker.h"
#include "TestBus.h"
#include "TiedProcess.h"

#include <gst/gst.h>

#include <QDirIterator>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using HmiTest::HmiUnit;

// The settings menu on the real main window and main object, pressed with X
// input on an X server of the test's own, in the simulated unit: a name typed
// on the popup's on-screen keyboard, with pomelux's own environment and the
// unit's keyboard layouts, and a headset of the Bluetooth page paired against
// the real controller.
namespace {

const int MAIN_ROW_BLUETOOTH = 256 + 3;
const int MAIN_ROW_DAMAGE_CATALOG = 256 + 12;
const char HEADSET[] = "00:1A:7D:DA:71:01";
const char HEADSET_NAME[] = "Field Headset";

QQuickItem *popupItem(const char *name)
{
    QObject *popup = MorvPopup::pMorvPopupInstance ? MorvPopup::pMorvPopupInstance->qmlObject() : nullptr;
    return popup ? popup->findChild<QQuickItem *>(QLatin1String(name)) : nullptr;
}

// The shown key of the on-screen keyboard that types a letter, or the one
// with a key code (space).
QQuickItem *keyOf(QQuickItem *panel, const QString &letter, int code = 0)
{
    if (!panel)
        return nullptr;
    const QList<QQuickItem *> items = panel->findChildren<QQuickItem *>();
    for (QQuickItem *item : items) {
        if (!item->isVisible() || item->width() <= 0 || item->property("key").isNull())
            continue;
        const bool match = letter.isEmpty() ? item->property("key").toInt() == code
                                            : item->property("text").toString() == letter;
        if (match)
            return item;
    }
    return nullptr;
}

// A key's face colour, a little inside its corner (clear of its letter).
QColor faceColour(const QImage &shot, QQuickItem *key)
{
    const QPointF at = key->mapToScene(QPointF(key->width() * 0.2, key->height() * 0.25));
    return shot.pixelColor(at.toPoint());
}

QString devicesFile(const HmiUnit &unit)
{
    return QString::fromUtf8(unit.sim.readFile(QStringLiteral("/sim/bluetooth/devices")));
}

}

class TestMenuInput : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void keyboardTypesANewEntry();
    void listedHeadsetPairsWhenTapped();

private:
    TestBus mBus;
};

void TestMenuInput::initTestCase()
{
    QVERIFY(mBus.start());
    gst_init(nullptr, nullptr);
    qputenv("VALD_UI_VIDEO_PORT", QByteArray::number(TestBroker::freeUdpPort()));
}

// The damage catalogue's new entry, typed key by key on the popup's keyboard.
void TestMenuInput::keyboardTypesANewEntry()
{
    HmiUnit unit;
    QVERIFY(unit.start());
    MenuScene *menu = unit.hmi->mpMenuScene;
    unit.hmi->showScene(MORV_TYPES::eSCENE_MENU);
    emit menu->sendMenuEvent(MENU::eEVENT_ROW_CLICK, MAIN_ROW_DAMAGE_CATALOG);
    QCOMPARE(menu->state(), MENU::eSTATE_DMG_CAT);
    emit menu->sendMenuEvent(MENU::eEVENT_TITLE_ACTN, -1);
    QCOMPARE(unit.popupType(), int(POPUP::NEW_ENTRY));

    // A press on the entry field brings the keyboard up.
    QQuickItem *panel = popupItem("popupInputPanel");
    QVERIFY(panel);
    QTRY_VERIFY_WITH_TIMEOUT(popupItem("popupTextInput") && popupItem("popupTextInput")->isVisible(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT((HmiUnit::click(popupItem("popupTextInput")), panel->property("active").toBool()), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(keyOf(panel, QStringLiteral("r")), 20000);
    // Up at the bottom of the popup's mask.
    auto *popup = qobject_cast<QQuickItem *>(MorvPopup::pMorvPopupInstance->qmlObject());
    QTRY_COMPARE_WITH_TIMEOUT(panel->y(), popup->height() - panel->height(), 10000);

    // The keyboard starts an entry shifted: the first letter comes out a capital.
    const QString keys = QStringLiteral("root mat");
    const QString name = QStringLiteral("Root mat");
    for (const QChar c : keys) {
        QQuickItem *key = c == QLatin1Char(' ') ? keyOf(panel, QString(), Qt::Key_Space) : keyOf(panel, QString(c));
        QVERIFY2(key, qPrintable(QStringLiteral("no key for '%1'").arg(c)));
        const int typed = popupItem("popupTextInput")->property("text").toString().size();
        QVERIFY(HmiUnit::click(key));
        QTRY_COMPARE_WITH_TIMEOUT(popupItem("popupTextInput")->property("text").toString().size(), typed + 1, 10000);
    }
    QCOMPARE(MorvPopup::pMorvPopupInstance->getTextEntry(), name);

    // The keys are drawn in the unit's own style: dark grey faces, not black.
    const QImage shot = unit.window->grabWindow();
    QVERIFY(shot.save(TestPictures::docsImage(QStringLiteral("popup-keyboard.png"))));
    QCOMPARE(faceColour(shot, keyOf(panel, QStringLiteral("q"))), QColor("#404040"));
    QCOMPARE(faceColour(shot, keyOf(panel, QString(), Qt::Key_Space)), QColor("#404040"));
    QCOMPARE(unit.logCount(QStringLiteral("Cannot find style")), 0);
    QCOMPARE(unit.logCount(QStringLiteral("Cannot find layout path")), 0);

    QVERIFY(unit.clickPopupButton("btnRight"));
    QTRY_VERIFY_WITH_TIMEOUT(MorvPopup::pMorvPopupInstance == nullptr || unit.popupType() == -1, 10000);
    QStringList entries;
    for (const DAMAGE_CATALOG::tDamage &entry : unit.hmi->mDamageCatalog->getCurrentLanguageDamages())
        entries << entry.damage;
    QVERIFY2(entries.contains(name), qPrintable(entries.join(QLatin1String(" | "))));
}

// The page scans again at each list; a headset listed there pairs and
// connects when tapped, whatever search the controller is in.
void TestMenuInput::listedHeadsetPairsWhenTapped()
{
    HmiUnit unit;
    // The simulated adapter with two headsets in reach, as scripts/run lays it out.
    QVERIFY(unit.sim.writeFile(QStringLiteral("/sim/bluetooth/devices"),
                               QByteArray(HEADSET) + "\t" + HEADSET_NAME + "\t0x240404\t0\t0\n"
                                       + "00:1A:7D:DA:71:02\tCrew Headset\t0x240404\t0\t0\n"));
    qputenv("VALD_BLUETOOTH_ADAPTER", "sim");
    TiedProcess dravik;
    const bool started = unit.startController(dravik, QStringLiteral(DRAVIK_BIN));
    qunsetenv("VALD_BLUETOOTH_ADAPTER");
    QVERIFY2(started, dravik.readAll().constData());
    QVERIFY(unit.start(false));
    MenuScene *menu = unit.hmi->mpMenuScene;
    unit.hmi->showScene(MORV_TYPES::eSCENE_MENU);
    emit menu->sendMenuEvent(MENU::eEVENT_ROW_CLICK, MAIN_ROW_BLUETOOTH);
    QCOMPARE(menu->state(), MENU::eSTATE_BLUETOOTH);
    QTRY_COMPARE_WITH_TIMEOUT(menu->column()->getRowCnt(), 2, 30000);
    // A few searches later, the rows still stand.
    QTest::qWait(8000);
    QCOMPARE(menu->column()->getRowCnt(), 2);
    MenuRowSetting *row = menu->column()->getRow(0);
    QCOMPARE(row->getProperty("title").toString(), QLatin1String(HEADSET_NAME));

    // A row takes presses a moment after it is built.
    QTRY_VERIFY_WITH_TIMEOUT((HmiUnit::click(qobject_cast<QQuickItem *>(menu->column()->getRow(0)->qmlObject())),
                              unit.popupType() == int(POPUP::BLT_CONNECTION_CONFIRM)),
                             10000);
    QVERIFY(unit.clickPopupButton("btnRight"));
    QTRY_VERIFY_WITH_TIMEOUT(devicesFile(unit).contains(QLatin1String(HEADSET) + "\t" + HEADSET_NAME
                                                        + "\t0x240404\t1\t1"),
                             30000);
    // The main page names the headset.
    emit menu->sendMenuEvent(MENU::eEVENT_BACK_BTN, -1);
    QTRY_COMPARE_WITH_TIMEOUT(menu->column()->getRow(3)->value(), QLatin1String(HEADSET_NAME), 30000);
    HmiTest::stopProcess(dravik);
    const QString log = QString::fromLocal8Bit(dravik.readAll());
    QVERIFY2(!log.contains(QLatin1String("Couldnt find bluetooth device")), qPrintable(log));
}

// pomelux's environment is set before the application exists, as its main
// does; its keyboard layouts come from a simulated root that lasts the run.
int main(int argc, char **argv)
{
    HmiTest::PrivateXServer xServer;
    if (!xServer.start()) {
        fprintf(stderr, "no X server of the test's own (Xvfb)\n");
        return 1;
    }
    QTemporaryDir root;
    const QString layouts = QStringLiteral("/mnt/appdata/t5100/keyboards");
    const QString from = qEnvironmentVariable("VALD_SIM_TEMPLATE") + layouts;
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString to = root.path() + layouts + file.mid(from.size());
        QDir().mkpath(QFileInfo(to).path());
        QFile::copy(file, to);
    }
    const QByteArray simRoot = qgetenv("VALD_SIM_ROOT");
    qputenv("VALD_SIM_ROOT", root.path().toLocal8Bit());
    HMI_ENVIRONMENT::setProcessEnvironment();
    qputenv("VALD_SIM_ROOT", simRoot);
    QGuiApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestMenuInput test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_menuinput.moc"
