/*
 * Drives the five-key poller by hand, one doButtonPoll() at a time, and compares the complete list
 * of actions it sends. Keys holds the simulated keys down for a number of polls, releases them and
 * writes each signal as a line of text into seen. Long-press and chord times are set to -1 or to
 * an hour, so the results depend on the number of polls and not on the clock. The hotspot tests
 * also check the file written and the system commands called.
 */
#include "SimBoard.h"
#include "TestSim.h"
#include "buttons.h"

#include <QtTest>

namespace {

// The five keys, polled by hand: a long press from the second poll on.
class Keys : public buttons
{
public:
    explicit Keys(int chordMSec)
    {
        // With a limit of -1 even 0 ms of holding is longer than the limit, so two polls in quick
        // succession are enough for a long press.
        setLongPressTime(-1);
        setChordTime(chordMSec);
        QVector<GPIO_CTRL::tGPIO> lines;
        for (int i = 0; i < MAX_KEYS; ++i)
            lines.append({ SimBoard::FIRST_KEY_GPIO + i, 1, 3, 0, 0 });
        // Polling is off, so no timer can slip in an extra poll between those the tests ask for.
        start(false, lines);
        connect(this, &buttons::captureAction, this, [this](int a) { seen << QStringLiteral("capture %1").arg(a); });
        connect(this, &buttons::ledAction, this, [this](int a, int l) { seen << QStringLiteral("led %1 %2").arg(a).arg(l); });
        connect(this, &buttons::zoomAction, this, [this](int a, double l) { seen << QStringLiteral("zoom %1 %2").arg(a).arg(l); });
        connect(this, &buttons::imagerAction, this, [this](int a, int c) { seen << QStringLiteral("imager %1 %2").arg(a).arg(c); });
        connect(this, &buttons::startShutdownProcess, this, [this](int t) { seen << QStringLiteral("shutdown %1").arg(t); });
        connect(this, &buttons::toggleEngMenu, this, [this] { seen << QStringLiteral("eng"); });
        connect(this, &buttons::forcedHotSpot, this, [this] { seen << QStringLiteral("hotspot"); });
    }

    // All keys go down before the first poll, so a chord is complete from the start and its keys
    // are handled in the same poll.
    void hold(const QList<int> &keys, int polls)
    {
        for (int key : keys)
            SimBoard::setKey(key, true);
        for (int i = 0; i < polls; ++i)
            doButtonPoll();
    }

    // The final poll lets the poller notice the release; without it the next hold() would count as
    // a continuation of the old one.
    void releaseAll()
    {
        for (int key = 0; key < MAX_KEYS; ++key)
            SimBoard::setKey(key, false);
        doButtonPoll();
    }

    QStringList seen;
};

}

// The five-key poller: key actions and the two key chords.
class TestFiveKeys : public QObject
{
    Q_OBJECT
private slots:
    void keyActions_data();
    void keyActions();
    void engineeringChord_data();
    void engineeringChord();
    void hotspotChord_data();
    void hotspotChord();
};

void TestFiveKeys::keyActions_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("longPress");
    QTest::addColumn<QString>("action");
    QTest::newRow("key 0 short: capture") << 0 << false << "capture 4";
    QTest::newRow("key 0 long: shut down") << 0 << true << "shutdown -1";
    QTest::newRow("key 1 short") << 1 << false << "led 1 0";
    QTest::newRow("key 1 long") << 1 << true << "led 1 0";
    QTest::newRow("key 2") << 2 << false << "led 2 0";
    QTest::newRow("key 3") << 3 << true << "imager 3 0";
    // Key 4 sends action 3, not its own number, and the 1 is the zoom level 1.0 as text.
    QTest::newRow("key 4") << 4 << false << "zoom 3 1";
}

// One action per press, however long the key is held.
void TestFiveKeys::keyActions()
{
    QFETCH(int, key);
    QFETCH(bool, longPress);
    QFETCH(QString, action);
    TestSim sim;
    Keys keys(buttons::CHORD_MSEC);
    if (!longPress)
        keys.setLongPressTime(3600000);
    // Of the four polls the first sees the press and the second makes it long; the other two would
    // reveal a repeated action. The short case needs an hour as its limit, so its single poll and
    // the release stay below it.
    keys.hold({ key }, longPress ? 4 : 1);
    keys.releaseAll();
    QCOMPARE(keys.seen, QStringList { action });
}

void TestFiveKeys::engineeringChord_data()
{
    QTest::addColumn<QList<int>>("held");
    QTest::addColumn<int>("chordMSec");
    QTest::addColumn<QStringList>("events");
    // A chord does not suppress the actions of its keys: both come first, in key order, and "eng"
    // follows. Keys 3 and 4 share the same -1 but form no chord, so only their own actions appear.
    QTest::newRow("keys 2 and 4") << QList<int> { 2, 4 } << -1 << QStringList { "led 2 0", "zoom 3 1", "eng" };
    QTest::newRow("not held long enough") << QList<int> { 2, 4 } << 3600000 << QStringList { "led 2 0", "zoom 3 1" };
    QTest::newRow("keys 3 and 4") << QList<int> { 3, 4 } << -1 << QStringList { "imager 3 0", "zoom 3 1" };
}

// Once per hold; a release ends the hold, so the next one toggles again.
void TestFiveKeys::engineeringChord()
{
    QFETCH(QList<int>, held);
    QFETCH(int, chordMSec);
    QFETCH(QStringList, events);
    TestSim sim;
    Keys keys(chordMSec);
    keys.hold(held, 5);
    keys.releaseAll();
    QCOMPARE(keys.seen, events);
    keys.seen.clear();
    // The second hold must give the same list as the first, which shows that the release has
    // cleared the chord's state.
    keys.hold(held, 3);
    keys.releaseAll();
    QCOMPARE(keys.seen, events);
    QVERIFY(sim.callsOf(QStringLiteral("reboot")).isEmpty());
}

void TestFiveKeys::hotspotChord_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("written");
    QTest::newRow("interfaces file replaced") << "existing" << true;
    QTest::newRow("no interfaces file") << "missing" << true;
    QTest::newRow("no network folder") << "no folder" << false;
}

void TestFiveKeys::hotspotChord()
{
    QFETCH(QString, before);
    QFETCH(bool, written);
    TestSim sim;
    const QString interfaces = QStringLiteral("/etc/network/interfaces");
    // The folder is removed first, so each of the three starting points is built from nothing.
    QDir(sim.path(QStringLiteral("/etc/network"))).removeRecursively();
    if (before == QLatin1String("existing"))
        QVERIFY(sim.writeFile(interfaces, "auto wlan1\niface wlan1 inet dhcp\n"));
    else if (before == QLatin1String("missing"))
        QDir().mkpath(sim.path(QStringLiteral("/etc/network")));
    Keys keys(-1);
    if (written)
        QTest::ignoreMessage(QtDebugMsg, "updated the /etc/network/interfaces file for the hotspot file");
    else
        QTest::ignoreMessage(QtWarningMsg, "problem forcing hotspot mode");
    keys.hold({ 1, 2 }, 4);
    keys.releaseAll();
    QCOMPARE(keys.seen, (QStringList { "led 1 0", "led 2 0", "hotspot" }));

    QFile resource(QStringLiteral(":/file_assets/hotspot_interfaces.conf"));
    QVERIFY(resource.open(QIODevice::ReadOnly));
    const QByteArray text = resource.readAll();
    // The written file is later compared with this resource, and two empty texts would match. The
    // line count and the excerpt make sure there is real content to compare.
    QCOMPARE(text.count('\n'), 41);
    QVERIFY(text.contains("iface wlan1 inet static\nhostapd /etc/hostapd.conf\naddress 192.168.2.1\n"));
    QCOMPARE(sim.readFile(interfaces), written ? text : QByteArray());
    // The service is enabled and the unit rebooted once in all three cases, even when the
    // interfaces file could not be written.
    QCOMPARE(sim.callsOf(QStringLiteral("update-rc.d")), (QVector<QStringList> { { "update-rc.d", "hostapd", "defaults" } }));
    QCOMPARE(sim.callsOf(QStringLiteral("reboot")).size(), 1);
}

QTEST_GUILESS_MAIN(TestFiveKeys)
#include "tst_fivekeys.moc"
