/*
 * Tests two helpers against simulated partners. The locator client talks over a private bus to a
 * FakeDBusService, built from the interface's XML file, which sends signals and reports each call
 * it receives. The engineering-menu handler starts a program, which TestSim records. The bus and
 * the service are shared by the tests; clients and spies are made anew in each.
 */
#include "EngMenuHandler.h"
#include "FakeDBusService.h"
#include "TestBus.h"
#include "TestSim.h"
#include "valdSonakControllerDbus.h"

#include <QtDBus>
#include <QtTest>

namespace {
const QString XML_DIR = QStringLiteral(VALD_SOURCE_DIR "/common/dbus/");
}

// The locator client and the engineering-menu handler against their services.
class TestDBusClients : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void locatorPresenceArrivesEachTime();
    void locatorPlayAndPause();
    void locatorPlayBeforeInitCallsNothing();
    void engineeringMenuToggles();

private:
    TestBus mBus;
    FakeDBusService *mSonak = nullptr;
};

void TestDBusClients::initTestCase()
{
    QVERIFY(mBus.start());
    // The bus has to run before the service can register on it. The service is a child of the test
    // object, which deletes it.
    mSonak = new FakeDBusService(XML_DIR + QStringLiteral("com.valdrix.valdSONAKcontroller.xml"), this);
    QVERIFY(mSonak->start());
}

void TestDBusClients::locatorPresenceArrivesEachTime()
{
    valdSonakControllerDbus client;
    QVERIFY(client.init());
    QSignalSpy present(&client, &valdSonakControllerDbus::sonakUpdatePresent);
    // The bus takes the client's match rule, and Qt learns the service's
    // owner, in their own time: what is sent before that is not delivered.
    QTRY_VERIFY_WITH_TIMEOUT((mSonak->emitSignal(QStringLiteral("sonakUpdatePresent"), { false }), !present.isEmpty()),
                             10000);
    // Two equal values in a row: both must arrive, so the client may not drop a repeated one.
    QVERIFY(mSonak->emitSignal(QStringLiteral("sonakUpdatePresent"), { true }));
    QVERIFY(mSonak->emitSignal(QStringLiteral("sonakUpdatePresent"), { true }));
    QVERIFY(mSonak->emitSignal(QStringLiteral("sonakUpdatePresent"), { false }));
    // Probes still under way arrive before the three, in order.
    const auto lastThree = [&present] {
        const int n = present.count();
        // Below four entries, not even one probe and the three values can be there. All probes
        // carry false, so true, true, false cannot be made up of probes.
        return n < 4 ? QVariantList() : QVariantList { present.at(n - 3).value(0), present.at(n - 2).value(0),
                                                       present.at(n - 1).value(0) };
    };
    QTRY_COMPARE(lastThree(), (QVariantList { true, true, false }));
}

void TestDBusClients::locatorPlayAndPause()
{
    valdSonakControllerDbus client;
    QVERIFY(client.init());
    QSignalSpy calls(mSonak, &FakeDBusService::called);
    client.requestSonakPlay(true);
    client.requestSonakPlay(false);
    QTRY_COMPARE(calls.count(), 2);
    // The service reports a call as its name and its list of arguments. Neither call has any: the
    // flag only chooses between the two methods.
    QCOMPARE(calls.at(0), (QVariantList { "sonakPlay", QVariantList() }));
    QCOMPARE(calls.at(1), (QVariantList { "sonakPause", QVariantList() }));
}

void TestDBusClients::locatorPlayBeforeInitCallsNothing()
{
    valdSonakControllerDbus client;
    QSignalSpy calls(mSonak, &FakeDBusService::called);
    QTest::ignoreMessage(QtWarningMsg, "sonak controller dbus handler is null");
    client.requestSonakPlay(true);
    // That nothing is sent can only be seen by waiting a while; a stray call would arrive in this
    // time.
    QTest::qWait(100);
    QCOMPARE(calls.count(), 0);
}

void TestDBusClients::engineeringMenuToggles()
{
    TestSim sim;
    EngMenuHandler menu;
    // The handler asks for the picture to be blanked when the menu opens and takes this back when
    // it closes.
    QSignalSpy blank(&menu, &EngMenuHandler::blankImgCapturer);
    QSignalSpy exit(&menu, &EngMenuHandler::exitEngMenu);

    menu.toggleEngMenu();
    QVERIFY(menu.isRunning());
    QCOMPARE(blank.count(), 1);
    QCOMPARE(blank.at(0), QVariantList { true });
    QCOMPARE(exit.count(), 0);
    // The program runs as a process of its own, so its record may come after the toggle has
    // returned.
    QTRY_COMPARE(sim.callsOf(QStringLiteral("EngineeringMode")),
                 (QVector<QStringList> { { "EngineeringMode", "-platform", "eglfs" } }));

    menu.toggleEngMenu();
    QVERIFY(!menu.isRunning());
    QCOMPARE(exit.count(), 1);
    QCOMPARE(blank.count(), 2);
    QCOMPARE(blank.at(1), QVariantList { false });
    // Still one start in all: the second toggle ends the program and does not run it again.
    QCOMPARE(sim.callsOf(QStringLiteral("EngineeringMode")).size(), 1);
}

QTEST_GUILESS_MAIN(TestDBusClients)
#include "tst_dbusclients.moc"
