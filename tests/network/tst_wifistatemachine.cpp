/*
 * Checks a wifiController one event at a time and compares what it does with a hand-written table.
 * For each pair of state and event, a new controller is led to the state by a fixed run of events,
 * spies are attached, and the event under test is sent. The new state, the signals and the
 * expected log warnings are then held against the table's entry. The paths to the states use
 * transitions from that same table, so one broken transition can fail many rows. A second test
 * covers the names of the events, which also appear in the warning for refused ones.
 */
#include "WifiTestSim.h"
#include "wifiController.h"

#include <QtTest>

using namespace WIFI;

// The Wi-Fi state machine's whole transition table: every state against
// every event, with the LED code, the core request and the link reports that
// each pair must give.
class TestWifiStateMachine : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void transitions_data();
    void transitions();
    void eventNames_data();
    void eventNames();

private:
    enum eReport { NONE, CONNECTED, DISCONNECTED };
    // Not -1, because that is a real state: the one a new controller starts in.
    static const int STAY = -2;
    struct tExpected {
        int next;
        eReport report;
        // Only the warnings special to a pair. The general one for a refused event is worked out
        // in transitions().
        const char *warning;
    };
    static tExpected expected(int state, int event);
    static QVector<int> pathTo(int state);
};

void TestWifiStateMachine::initTestCase()
{
    // The spy on setStatusLED keeps the signal's argument in a QVariant, which needs the type
    // registered by name.
    qRegisterMetaType<DK_TYPES::eLEDStatus>("DK_TYPES::eLEDStatus");
}

// The table as the unit's documentation gives it; anything else is refused.
TestWifiStateMachine::tExpected TestWifiStateMachine::expected(int state, int event)
{
    switch (state) {
    case -1:
        if (event == 0) return { 0, NONE, nullptr };
        if (event == 2) return { 2, NONE, nullptr };
        if (event == 6) return { 6, NONE, nullptr };
        break;
    case 0:
    case 1:
        if (event == 2) return { 2, NONE, nullptr };
        if (event == 6) return { 6, NONE, nullptr };
        if (event == 7) return { 1, NONE, nullptr };
        if (event == 8) return { 0, NONE, nullptr };
        break;
    case 2:
        if (event == 0) return { 0, NONE, "illegal jump to hotspot" };
        // The loss of the link is reported here without a change of state. States 3 and 5 move to
        // 2 on event 2 silently, so this later event 1 brings the report.
        if (event == 1) return { STAY, DISCONNECTED, nullptr };
        if (event == 2) return { STAY, NONE, nullptr };
        if (event == 3) return { 3, CONNECTED, nullptr };
        if (event == 4) return { 0, NONE, "Could not find the ssid. Reverting back to hotspot" };
        if (event == 5) return { 0, NONE, "SSID/passphrase credentials error. Reverting back to hotspot" };
        if (event == 6) return { 6, NONE, nullptr };
        // Not the same as STAY: the state is entered again, so the LED and core signals are
        // expected once more.
        if (event == 8) return { 2, NONE, nullptr };
        break;
    case 3:
    case 5:
        if (event == 0) return { 0, DISCONNECTED, nullptr };
        if (event == 2) return { 2, NONE, nullptr };
        if (event == 3) return { 5, CONNECTED, nullptr };
        if (event == 6) return { 6, DISCONNECTED, nullptr };
        if (event == 7) return { 4, NONE, nullptr };
        if (event == 8) return { 3, NONE, nullptr };
        break;
    // Unlike 3 and 5, this state refuses events 2 and 3.
    case 4:
        if (event == 0) return { 0, DISCONNECTED, nullptr };
        if (event == 6) return { 6, DISCONNECTED, nullptr };
        if (event == 8) return { 3, NONE, nullptr };
        break;
    case 6:
    case 7:
        if (event == 0) return { 0, NONE, nullptr };
        if (event == 2) return { 2, NONE, nullptr };
        if (event == 7) return { 7, NONE, nullptr };
        if (event == 8) return { 6, NONE, nullptr };
        break;
    }
    return { STAY, NONE, nullptr };
}

// State 5, for example, takes 2, 3, 3: from -1 to 2, then 3, then 5. State -1 needs no events.
QVector<int> TestWifiStateMachine::pathTo(int state)
{
    switch (state) {
    case 0: return { 0 };
    case 1: return { 0, 7 };
    case 2: return { 2 };
    case 3: return { 2, 3 };
    case 4: return { 2, 3, 7 };
    case 5: return { 2, 3, 3 };
    case 6: return { 6 };
    case 7: return { 6, 7 };
    default: return {};
    }
}

void TestWifiStateMachine::transitions_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("event");
    for (int state = -1; state <= 7; ++state) {
        for (int event = 0; event <= 8; ++event)
            QTest::addRow("state %d, event %d", state, event) << state << event;
    }
}

void TestWifiStateMachine::transitions()
{
    QFETCH(int, state);
    QFETCH(int, event);
    WifiTestSim sim;
    sim.setAddress(QStringLiteral("wlan1"), "192.168.1.77");
    sim.setAssociated("Home Net");
    wifiController wifi;
    for (int step : pathTo(state))
        emit wifi.sendWifiEvent(eWIFI_CONN_EVENT(step));
    // Read straight after the emits with no event loop between, so the controller must handle its
    // events synchronously.
    QCOMPARE(int(wifi.state()), state);

    // The spies start only now, so signals from the path are not counted.
    QSignalSpy led(&wifi, &wifiBaseClass::setStatusLED);
    QSignalSpy cores(&wifi, &wifiBaseClass::enableAllCpuCores);
    QSignalSpy connected(&wifi, &wifiBaseClass::connectedToInfra);
    QSignalSpy disconnected(&wifi, &wifiBaseClass::disconnectedInfra);
    const tExpected want = expected(state, event);
    // State 2 with event 2 has the same entry as a refused pair, yet no warning is expected, so it
    // is named here.
    const bool handled = want.next != STAY || want.report != NONE || (state == 2 && event == 2);
    if (!handled)
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("unhandled event ") + WIFI::eventName(event)));
    if (want.warning)
        QTest::ignoreMessage(QtWarningMsg, want.warning);

    emit wifi.sendWifiEvent(eWIFI_CONN_EVENT(event));

    QCOMPARE(int(wifi.state()), want.next == STAY ? state : want.next);
    // Indexed by the new state. From state 3, event 7 leads to 4: code 6, and the core request is
    // true. The -1 for state 5 is never read, as the branch below leaves that state out.
    static const int ledCodes[] = { 2, 3, 4, 5, 6, -1, 7, 8 };
    if (want.next == STAY || want.next == 5) {
        QCOMPARE(led.count(), 0);
        QCOMPARE(cores.count(), 0);
    } else {
        QCOMPARE(led.count(), 1);
        QCOMPARE(led.first().first().value<DK_TYPES::eLEDStatus>(), ledCodes[want.next]);
        QCOMPARE(cores.count(), 1);
        QCOMPARE(cores.first().first().toBool(), want.next == 1 || want.next == 4 || want.next == 7);
    }
    QCOMPARE(connected.count(), want.report == CONNECTED ? 1 : 0);
    QCOMPARE(disconnected.count(), want.report == DISCONNECTED ? 1 : 0);
    if (want.report == CONNECTED) {
        // Fresh readings of the system: SSID, address, upper-case MAC.
        QCOMPARE(connected.first(), (QVariantList { "Home Net", "192.168.1.77", WifiTestSim::MAC }));
    }
}

void TestWifiStateMachine::eventNames_data()
{
    QTest::addColumn<int>("event");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << "hotspot active";
    QTest::newRow("1 has none") << 1 << "???";
    QTest::newRow("2") << 2 << "infra searching";
    QTest::newRow("3") << 3 << "infra SSID connected";
    QTest::newRow("4") << 4 << "infra SSID not found";
    QTest::newRow("5") << 5 << "infra credentials failed";
    QTest::newRow("6") << 6 << "p2p active";
    QTest::newRow("7") << 7 << "app connected";
    QTest::newRow("8") << 8 << "app disconnected";
    QTest::newRow("outside") << 9 << "???";
    QTest::newRow("negative") << -1 << "???";
}

void TestWifiStateMachine::eventNames()
{
    QFETCH(int, event);
    QFETCH(QString, name);
    QCOMPARE(WIFI::eventName(event), name);
}

QTEST_GUILESS_MAIN(TestWifiStateMachine)
#include "tst_wifistatemachine.moc"
