/*
 * Checks how the handler finds, pairs, connects, removes and watches Bluetooth headsets. Each test
 * sets up the simulated root first, with its devices and the answers its commands will get, and
 * then builds a Unit, which holds the handler and records its reports. A request starts
 * bluetoothctl, and the answer decides whether another command follows or a report is sent, so
 * tests wait for a state and then compare commands, reports and lists. Search times and time-outs
 * come from environment variables shared by the whole process, so a test that changes one sets it
 * back.
 */
#include "BluetoothHandler.h"
#include "CoarseTimer.h"
#include "LogRecorder.h"
#include "SimBluetoothAdapter.h"
#include "TestSim.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <unistd.h>

// Bluetooth audio devices against the simulated adapter (the devices in
// reach are a file of the root) and scripted bluetoothctl and pactl answers.
namespace {

const char A[] = "00:11:22:33:44:01";
const char B[] = "00:11:22:33:44:02";
const char PHONE[] = "00:11:22:33:44:03";
// Class of device: audio service, audio/video major class, headset.
const char HEADSET_CLASS[] = "0x240404";
// The major class here is 2, a phone, where the headset's is 4. A phone is put among the headsets
// to show that lists and removals pass over it.
const char PHONE_CLASS[] = "0x5a020c";   // telephony, networking... no audio
// The name that goes with every false status the tests compare, in place of a device name.
const QString NONE = QStringLiteral("No Device Connected");

struct tSimDevice {
    QByteArray address;
    QByteArray name;
    QByteArray deviceClass;
    // Kept apart from connected, since the two can differ: a headset with 2 and false is paired
    // but out of reach. In the lists compared below 0 is unpaired, 1 paired and 2 connected.
    int pairing;
    bool connected;
};

class BtSim : public TestSim
{
public:
    // The folder itself stands for the adapter: noAdapter removes it, and the handler then finds
    // none.
    BtSim() { QDir(path(QStringLiteral("/sim/bluetooth"))).mkpath(QStringLiteral(".")); }
    // Replaces the whole file, so a second call during a test changes what the next search or
    // check sees. Each device is a line of five columns split by tabs, which means a name may hold
    // neither a tab nor a line break. The order given is the order of the lists.
    void setDevices(const QVector<tSimDevice> &devices) const
    {
        QByteArray text;
        for (const tSimDevice &d : devices)
            text += d.address + '\t' + d.name + '\t' + d.deviceClass + '\t' + QByteArray::number(d.pairing) + '\t'
                    + (d.connected ? "1" : "0") + '\n';
        writeFile(QStringLiteral("/sim/bluetooth/devices"), text);
    }
    QVector<QStringList> commands() const { return callsOf(QStringLiteral("bluetoothctl")); }
    void answer(const QList<QByteArray> &answers) const { addStandInAnswers(QStringLiteral("bluetoothctl"), answers); }
};

// A handler on the simulated adapter with its reports recorded.
struct Unit {
    // Has to stay the first member: members are built in the order they are declared, and the
    // spies below connect to the handler as they are built.
    BluetoothHandler handler { new SimBluetoothAdapter };
    QSignalSpy lists { &handler, &BluetoothHandler::bluetoothFinishedScanning };
    QSignalSpy status { &handler, &BluetoothHandler::bluetoothConnectionStatus };
    // Reports of both kinds in the order they came.
    QStringList order;
    // Without the watchdog unless asked: its first check comes at once and
    // reports a missing connection.
    explicit Unit(bool watchdog = false)
    {
        if (!watchdog)
            handler.watchdog()->stop();
        // The recorders capture this, so a Unit must stay where it was built and cannot be copied
        // or moved. An entry reads "list" or, for a status, "1 Headset A" when connected and "0 "
        // with the name when not.
        QObject::connect(&handler, &BluetoothHandler::bluetoothFinishedScanning, &handler,
                         [this](const QString &) { order << QStringLiteral("list"); });
        QObject::connect(&handler, &BluetoothHandler::bluetoothConnectionStatus, &handler,
                         [this](bool up, const QString &name) { order << QStringLiteral("%1 %2").arg(up).arg(name); });
    }
    SimBluetoothAdapter *adapter() const { return static_cast<SimBluetoothAdapter *>(handler.adapter()); }
    bool discover()
    {
        const int before = lists.count();
        handler.startBluetoothDiscovery();
        // The list can come inside the call itself, as it does without an adapter. Counting first
        // avoids waiting for a signal that has already passed.
        return lists.count() > before || lists.wait(10000);
    }
    // A search that lasts until the test ends it (SimBluetoothAdapter::endSearch);
    // its devices are reported from the event loop.
    void startOpenSearch()
    {
        // The duration is read as the search starts, so it can go back to 50 straight away. 600000
        // ms is ten minutes, far beyond any wait in these tests.
        qputenv("VALD_SIM_BLUETOOTH_SCAN_MS", "600000");
        handler.startBluetoothDiscovery();
        qputenv("VALD_SIM_BLUETOOTH_SCAN_MS", "50");
    }
    // Needs at least one list, because last() on an empty spy is not allowed. Tests call
    // discover() first.
    QJsonArray lastList() const { return QJsonDocument::fromJson(lists.last().first().toString().toUtf8()).array(); }
    QList<int> statuses() const
    {
        QList<int> result;
        for (const QJsonValue &v : lastList())
            result << v.toObject().value(QStringLiteral("PairedStatus")).toInt();
        return result;
    }
    // Gives an empty list when nothing has been reported, which lets a test expect "no report" by
    // comparing with QVariantList().
    QVariantList lastStatus() const { return status.isEmpty() ? QVariantList() : status.last(); }
};

// An upper limit in milliseconds for slow machines. The QTRY macros return as soon as their
// condition holds, so a passing test does not wait this long.
const int WAIT = 30000;

}

class TestBluetoothHandler : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void simulatedScanTakesARealScansTime();
    void discoveryListsHeadsets();
    void discoveryFindsConnectedHeadset();
    void noAdapter();
    void deviceNamesStayValidJson();
    void locationsAndFirstPaired();
    void pairAndConnect();
    void searchKeepsTheListedDevices();
    void disconnectionDuringSearchStays();
    void searchFindingAfterAChange_data();
    void searchFindingAfterAChange();
    void removeAllDuringSearch();
    void answerAfterProgressLines();
    void pairFailsTwice();
    void connectRetried();
    void alreadyPairedConnects();
    void answerTable_data();
    void answerTable();
    void switchHeadsets();
    void removeAll();
    void requestDuringCommandWaits();
    void hungClientIsCut();
    void watchdogReportsInHandlerThread();
    void watchdogLogsOncePerChange();
    void parseClientOutput_data();
    void parseClientOutput();
    void firstBluetoothSource();
    void hungLookupGivesEmptySource();
    void sinkLookup();
};

// The other cases need not wait a real scan's time.
void TestBluetoothHandler::initTestCase()
{
    qputenv("VALD_SIM_BLUETOOTH_SCAN_MS", "50");
}

// The simulated adapter searches as long as the agent's low-energy time-out,
// so that a page that scans again at each end does not spin.
void TestBluetoothHandler::simulatedScanTakesARealScansTime()
{
    // Takes away the short time set in initTestCase, so that the adapter uses its own duration.
    qunsetenv("VALD_SIM_BLUETOOTH_SCAN_MS");
    BtSim sim;
    sim.setDevices({ { A, "Headset A", HEADSET_CLASS, 0, false } });
    Unit unit;
    QElapsedTimer clock;
    clock.start();
    QVERIFY(unit.discover());
    const qint64 first = clock.elapsed();
    QVERIFY(unit.discover());
    // Set back before the checks, since a failing check returns and would slow down every later
    // search.
    qputenv("VALD_SIM_BLUETOOTH_SCAN_MS", "50");
    // Qt's coarse timers may end up to 5 percent early, so the bound comes from coarseEarliestMs
    // and not from the plain time-out. The clock is not restarted between the searches, which is
    // why the second check asks for twice that time.
    QVERIFY2(first >= coarseEarliestMs(BluetoothHandler::LOW_ENERGY_TIMEOUT_MSEC), qPrintable(QString::number(first)));
    QVERIFY2(clock.elapsed() >= 2 * coarseEarliestMs(BluetoothHandler::LOW_ENERGY_TIMEOUT_MSEC),
             qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(unit.lastList().size(), 1);
}

void TestBluetoothHandler::discoveryListsHeadsets()
{
    BtSim sim;
    sim.setDevices({ { A, "Headset A", HEADSET_CLASS, 0, false }, { PHONE, "Phone", PHONE_CLASS, 0, false },
                     { B, "Headset B", HEADSET_CLASS, 0, false } });
    Unit unit;
    // The handler sets the adapter up only with the first search. Before it nothing is initialised
    // or powered.
    QVERIFY(!unit.handler.isInitialised());
    QVERIFY(!unit.adapter()->isPowered());
    QVERIFY(unit.discover());
    QVERIFY(unit.handler.isInitialised());
    QVERIFY(unit.adapter()->isPowered());
    QCOMPARE(unit.adapter()->hostMode(), QBluetoothLocalDevice::HostDiscoverable);
    QCOMPARE(unit.adapter()->lowEnergyDiscoveryTimeout(), 3000);
    QVERIFY(unit.handler.watchdog()->thread() != QThread::currentThread());
    // Compared as text, so the keys, their order and the absence of blanks all count. The phone
    // between the two headsets is left out, and B moves up to second place.
    QCOMPARE(unit.lists.last().first().toString(),
             QStringLiteral("[{\"DeviceAddress\":\"00:11:22:33:44:01\",\"DeviceName\":\"Headset A\",\"PairedStatus\":0},"
                            "{\"DeviceAddress\":\"00:11:22:33:44:02\",\"DeviceName\":\"Headset B\",\"PairedStatus\":0}]"));
    QCOMPARE(unit.status.count(), 0);

    // A new search starts from an empty list; a device found twice is listed twice.
    sim.setDevices({ { A, "Headset A", HEADSET_CLASS, 0, false }, { A, "Headset A", HEADSET_CLASS, 0, false } });
    QVERIFY(unit.discover());
    QCOMPARE(unit.lastList().size(), 2);
    QCOMPARE(unit.adapter()->discoveryStarts(), 2);
    // Nothing found: an empty list.
    sim.setDevices({});
    QVERIFY(unit.discover());
    QCOMPARE(unit.lists.last().first().toString(), QStringLiteral("[]"));
}

void TestBluetoothHandler::discoveryFindsConnectedHeadset()
{
    BtSim sim;
    sim.setDevices({ { A, "Headset A", HEADSET_CLASS, 2, true }, { B, "Headset B", HEADSET_CLASS, 1, false } });
    Unit unit;
    QVERIFY(unit.discover());
    // Each headset shows its own state from the devices file: A is connected, B only paired.
    QCOMPARE(unit.statuses(), (QList<int> { 2, 1 }));
    // Known as connected once, before the list.
    QCOMPARE(unit.order, (QStringList { "1 Headset A", "list" }));
    QCOMPARE(unit.handler.connectedName(), QStringLiteral("Headset A"));
    QVERIFY(unit.discover());
    // The second search finds the same headset connected and sends no further status, so the count
    // stays at 1.
    QCOMPARE(unit.status.count(), 1);
    QCOMPARE(unit.handler.connectedDevices(), (QList<QBluetoothAddress> { QBluetoothAddress(A) }));
}

void TestBluetoothHandler::noAdapter()
{
    TestSim sim;
    QDir(sim.path(QStringLiteral("/sim/bluetooth"))).removeRecursively();
    Unit unit;
    // QtTest fails the test if an announced message does not come, so these lines check the
    // logging as well as keep it quiet. They have to stand before the call that logs.
    QTest::ignoreMessage(QtCriticalMsg, "No Local Bluetooth Device Has Been Found");
    unit.handler.startBluetoothDiscovery();
    QCOMPARE(unit.lists.count(), 1);
    // Without an adapter the list is an empty text, not the "[]" of a search that found nothing,
    // so a receiver can tell the two apart.
    QCOMPARE(unit.lists.first().first().toString(), QString());
    QVERIFY(!unit.handler.adapter());
    QVERIFY(!unit.handler.isInitialised());
    QVERIFY(unit.handler.connectedDevices().isEmpty());
    // Every later search fails the same way.
    QTest::ignoreMessage(QtCriticalMsg, "No Local Bluetooth Device Has Been Found");
    unit.handler.startBluetoothDiscovery();
    QCOMPARE(unit.lists.count(), 2);

    // A pair request for a device no search found.
    QTest::ignoreMessage(QtWarningMsg, "Couldnt find bluetooth device: \"00:11:22:33:44:01\" to pair with");
    // An address that no search has found is answered at once with a false status, and no command
    // is run for it.
    unit.handler.pairBluetoothDevice(QString::fromLatin1(A));
    QCOMPARE(unit.lastStatus(), (QVariantList { false, NONE }));
    QVERIFY(sim.callsOf(QStringLiteral("bluetoothctl")).isEmpty());
}

void TestBluetoothHandler::deviceNamesStayValidJson()
{
    BtSim sim;
    // Quotes, a backslash, a comma and braces would each upset JSON put together by hand. Parsing
    // the list and getting the same name back shows that they are escaped.
    const QByteArray name = "Bob's \"Pro\" \\ Headset, {x}";
    // The two bytes c3 a4 are one letter in UTF-8. The hex escape ends where it should because the
    // l after it is not a hex digit.
    sim.setDevices({ { A, name, HEADSET_CLASS, 0, false }, { B, "K\xc3\xa4ller", HEADSET_CLASS, 0, false } });
    Unit unit;
    QVERIFY(unit.discover());
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(unit.lists.last().first().toString().toUtf8(), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(doc.array().at(0).toObject().value(QStringLiteral("DeviceName")).toString(), QString::fromUtf8(name));
    QCOMPARE(doc.array().at(1).toObject().value(QStringLiteral("DeviceName")).toString(),
             QString::fromUtf8("K\xc3\xa4ller"));
}

void TestBluetoothHandler::locationsAndFirstPaired()
{
    BtSim sim;
    sim.setDevices({ { A, "Headset A", HEADSET_CLASS, 0, false }, { B, "Headset B", HEADSET_CLASS, 1, false } });
    Unit unit;
    // All these lookups work on the devices of the last search and give -1 when nothing matches,
    // as here before the first search.
    QCOMPARE(unit.handler.getFirstPairedDeviceIndex(), -1);
    QVERIFY(unit.discover());
    QCOMPARE(unit.handler.getBluetoothDeviceLocationFromAddress(QString::fromLatin1(B)), 1);
    // The last digit is missing. An address has to match in full, and a name, as below, in its
    // case too.
    QCOMPARE(unit.handler.getBluetoothDeviceLocationFromAddress(QStringLiteral("00:11:22:33:44:0")), -1);
    QCOMPARE(unit.handler.getBluetoothDeviceLocationFromName(QStringLiteral("Headset A")), 0);
    QCOMPARE(unit.handler.getBluetoothDeviceLocationFromName(QStringLiteral("headset a")), -1);
    QCOMPARE(unit.handler.getFirstPairedDeviceIndex(), 1);
}

void TestBluetoothHandler::pairAndConnect()
{
    BtSim sim;
    sim.setDevices({ { A, "Headset A", HEADSET_CLASS, 0, false } });
    // The first answer goes to the pair command and the second to the connect command that a
    // successful pairing starts by itself. The one call below therefore leads to two commands and
    // a single report.
    sim.answer({ "Attempting to pair with 00:11:22:33:44:01\nPairing successful\n",
                 "Attempting to connect to 00:11:22:33:44:01\nConnection successful\n" });
    Unit unit;
    QVERIFY(unit.discover());
    unit.handler.pairBluetoothDevice(QString::fromLatin1(A));
    QTRY_COMPARE_WITH_TIMEOUT(unit.status.count(), 1, WAIT);
    QCOMPARE(unit.lastStatus(), (QVariantList { true, "Headset A" }));
    QCOMPARE(sim.commands(), (QVector<QStringList> { { "bluetoothctl", "pair", A }, { "bluetoothctl", "connect", A } }));
    // Later lists show it connected.
    unit.handler.bluetoothDeviceDiscoveryFinished();
    QCOMPARE(unit.statuses(), (QList<int> { 2 }));
    QCOMPARE(unit.handler.connectedName(), QStringLiteral("Headset A"));
}

// The screen asks for a new search as soon as a list comes: the devices of
// the last list stay known until that search ends, for a pair request and
// for the reports sent meanwhile.
void TestBluetoothHandler::searchKeepsTheListedDevices()
{
    BtSim sim;
    sim.setDevices({ { A, "Headset A", HEADSET_CLASS, 0, false }, { B, "Headset B", HEADSET_CLASS, 0, false } });
    Unit unit;
    QVERIFY(unit.discover());
    const QString listed = unit.lists.last().first().toString();
    // A search that lasts until the test ends it, however long the pairing takes.
    QSignalSpy found(unit.adapter(), &BluetoothAdapter::deviceDiscovered);
    unit.startOpenSearch();
    // Checked right after the start: the new search has not emptied the known devices.
    QCOMPARE(unit.handler.foundDevices().size(), 2);
    // Both devices must be found before the pairing starts. The search then holds them as
    // unpaired, and its list is right only if the later connection is carried over.
    QTRY_COMPARE_WITH_TIMEOUT(found.count(), 2, WAIT);
    // The watchdog's report of no connection carries the devices listed.
    unit.handler.checkConnectedDevices();
    QCOMPARE(unit.lists.last().first().toString(), listed);
    const int lists = unit.lists.count();
    // A device of that list is paired and connected.
    unit.handler.pairBluetoothDevice(QString::fromLatin1(B));
    QTRY_COMPARE_WITH_TIMEOUT(unit.lastStatus(), (QVariantList { true, "Headset B" }), WAIT);
    QCOMPARE(sim.commands(), (QVector<QStringList> { { "bluetoothctl", "pair", B }, { "bluetoothctl", "connect", B } }));
    // Pairing and connecting send a status but no list, so the count has not moved since the
    // watchdog's report.
    QCOMPARE(unit.lists.count(), lists);
    // The search's end brings its own list, where the headset that
    // connected meanwhile stays connected.
    unit.adapter()->endSearch();
    QCOMPARE(unit.lists.count(), lists + 1);
    QCOMPARE(unit.statuses(), (QList<int> { 0, 2 }));
    QCOMPARE(unit.adapter()->discoveryStarts(), 2);
}

// A search lists each headset as it was when found: one that went while the
// search ran is not connected again by the search's list.
void TestBluetoothHandler::disconnectionDuringSearchStays()
{
    BtSim sim;
    sim.setDevices({ { A, "Headset A", HEADSET_CLASS, 2, true } });
    Unit unit;
    QVERIFY(unit.discover());
    QCOMPARE(unit.lastStatus(), (QVariantList { true, "Headset A" }));
    QSignalSpy found(unit.adapter(), &BluetoothAdapter::deviceDiscovered);
    unit.startOpenSearch();
    // From here on the running search holds the headset as connected, which is the stale state
    // that its list must not bring back.
    QVERIFY(found.wait(WAIT));
    // The user disconnects it meanwhile (the stand-in's bluetoothctl).
    unit.handler.disconnectBluetoothDevice(QString::fromLatin1(A));
    QTRY_COMPARE_WITH_TIMEOUT(unit.lastStatus(), (QVariantList { false, NONE }), WAIT);
    QVERIFY(unit.handler.connectedDevices().isEmpty());
    const int reports = unit.status.count();
    unit.adapter()->endSearch();
    // Disconnected but still paired, so the headset is listed as 1, and no further status comes
    // with the list.
    QCOMPARE(unit.statuses(), (QList<int> { 1 }));
    QCOMPARE(unit.status.count(), reports);
    QCOMPARE(unit.handler.connectionStatus(), int(BluetoothHandler::Unpaired));
    QVERIFY(unit.handler.connectedName().isEmpty());
}

// A change noted while a search runs holds for the devices the search found
// before it; a device it finds afterwards is listed as it stands then, unless
// the handler itself removed it (the adapter may not know yet).
void TestBluetoothHandler::searchFindingAfterAChange_data()
{
    QTest::addColumn<bool>("removal");
    QTest::addColumn<int>("listed");
    QTest::addColumn<QVariantList>("status");
    // Here the headset starts connected, goes, and is back before the search finds it, so it must
    // be listed as connected and reported so again.
    QTest::newRow("gone and back") << false << int(BluetoothHandler::Connected) << QVariantList { true, "Headset A" };
    // The adapter still gives the headset as paired when the search finds it, yet it must be
    // listed as unpaired. The removal has not been answered by then, so no status is expected.
    QTest::newRow("removed by us") << true << int(BluetoothHandler::Unpaired) << QVariantList();
}

void TestBluetoothHandler::searchFindingAfterAChange()
{
    QFETCH(bool, removal);
    QFETCH(int, listed);
    QFETCH(QVariantList, status);
    BtSim sim;
    sim.setDevices({ { A, "Headset A", HEADSET_CLASS, removal ? 1 : 2, !removal } });
    Unit unit;
    QVERIFY(unit.discover());
    QSignalSpy found(unit.adapter(), &BluetoothAdapter::deviceDiscovered);
    unit.startOpenSearch();
    // Before the search reports anything (its reports come from the event loop):
    if (removal) {
        // Forget all: the removal runs, the adapter still lists the headset paired.
        sim.answer({ "@hang" });
        QTest::ignoreMessage(QtDebugMsg, "Removing All Paired Devices");
        // This address asks for all paired headsets to be removed. It has five groups where a real
        // address has six, so it cannot be the address of a device.
        unit.handler.disconnectBluetoothDevice(QStringLiteral("DD:DD:DD:DD:DD"));
    } else {
        // The headset is reported gone, then connects again.
        sim.setDevices({ { A, "Headset A", HEADSET_CLASS, 2, false } });
        QTest::ignoreMessage(QtWarningMsg, "device disconnected");
        // Called directly because the watchdog is stopped in this Unit. The check sees the headset
        // gone, and only after that is the file set back to connected.
        unit.handler.checkConnectedDevices();
        QCOMPARE(unit.lastStatus(), (QVariantList { false, NONE }));
        sim.setDevices({ { A, "Headset A", HEADSET_CLASS, 2, true } });
    }
    // The search reports from the event loop, which first runs here. The finding therefore comes
    // after the change made above, the opposite order to disconnectionDuringSearchStays.
    QVERIFY(found.wait(WAIT));
    unit.adapter()->endSearch();
    QCOMPARE(unit.statuses(), (QList<int> { listed }));
    QCOMPARE(unit.lastStatus(), status);
    QCOMPARE(unit.handler.connectionStatus(), listed == BluetoothHandler::Connected ? listed : 0);
}

// Forgetting every headset while a search runs: a headset removed before the
// search's list came is not removed again, and the walk goes on to the next.
void TestBluetoothHandler::removeAllDuringSearch()
{
    BtSim sim;
    sim.setDevices({ { A, "Headset A", HEADSET_CLASS, 1, false }, { B, "Headset B", HEADSET_CLASS, 1, false } });
    // The client as BlueZ answers: a removed device is no longer there. A
    // removal answers once the test lets it.
    sim.writeFile(QStringLiteral("/tmp/removed"), QByteArray());
    // Any command but remove ends at once without output. A removal waits until the test creates
    // the file go, then looks for its address as a whole line in the file removed. The first
    // removal of an address adds it there and succeeds; a second one for the same address would
    // answer that the device is not available.
    sim.setStandInHook(QStringLiteral("bluetoothctl"),
                       "[ \"$1\" = remove ] || exit 0\n"
                       "while [ ! -e \"$VALD_SIM_ROOT/tmp/go\" ]; do sleep 0.05; done\n"
                       "if grep -qxF \"$2\" \"$VALD_SIM_ROOT/tmp/removed\"; then\n"
                       "    echo \"Device $2 not available\"\n"
                       "else\n"
                       "    echo \"$2\" >>\"$VALD_SIM_ROOT/tmp/removed\"; echo \"Device has been removed\"\n"
                       "fi\n");
    Unit unit;
    QVERIFY(unit.discover());
    QSignalSpy found(unit.adapter(), &BluetoothAdapter::deviceDiscovered);
    unit.startOpenSearch();
    QVERIFY(found.wait(WAIT));
    QTest::ignoreMessage(QtDebugMsg, "Removing All Paired Devices");
    QTest::ignoreMessage(QtDebugMsg, "done removing devices");
    unit.handler.disconnectBluetoothDevice(QStringLiteral("DD:DD:DD:DD:DD"));
    QTRY_COMPARE_WITH_TIMEOUT(sim.commands(), (QVector<QStringList> { { "bluetoothctl", "remove", A } }), WAIT);
    // The search ends while the first removal runs.
    const int lists = unit.lists.count();
    unit.adapter()->endSearch();
    QCOMPARE(unit.lists.count(), lists + 1);
    // The first removal has not been answered yet, but A is already listed as unpaired while B is
    // still paired.
    QCOMPARE(unit.statuses(), (QList<int> { 0, 1 }));
    sim.writeFile(QStringLiteral("/tmp/go"), QByteArray());
    // Two commands in all, one for each headset. If the new list had made the walk start again, A
    // would be removed a second time and B would not be the next command.
    QTRY_VERIFY_WITH_TIMEOUT(sim.commands().size() == 2 && !unit.handler.isCommandRunning(), WAIT);
    QCOMPARE(sim.commands().at(1), (QStringList { "bluetoothctl", "remove", B }));
    QTRY_COMPARE_WITH_TIMEOUT(unit.statuses(), (QList<int> { 0, 0 }), WAIT);
    QCOMPARE(sim.readFile(QStringLiteral("/tmp/removed")), QByteArray(A) + "\n" + B + "\n");
    QCOMPARE(unit.lastStatus(), (QVariantList { false, NONE }));
}

// The result follows progress lines after a while: the whole answer counts.
void TestBluetoothHandler::answerAfterProgressLines()
{
    BtSim sim;
    sim.setDevices({ { A, "Headset A", HEADSET_CLASS, 0, false } });
    // The pause splits the answer in two, and the first part holds "Connected: no". Acting on that
    // part alone would give a wrong result before "Pairing successful" arrives.
    sim.answer({ "Attempting to pair with 00:11:22:33:44:01\n[CHG] Device 00:11:22:33:44:01 Connected: no\n"
                 "@sleep 0.5\n[CHG] Device 00:11:22:33:44:01 Paired: yes\nPairing successful\n",
                 "Attempting to connect to 00:11:22:33:44:01\n@sleep 0.5\n[CHG] Device 00:11:22:33:44:01 Connected: yes\n"
                 "Connection successful\n" });
    Unit unit;
    QVERIFY(unit.discover());
    unit.handler.pairBluetoothDevice(QString::fromLatin1(A));
    QTRY_COMPARE_WITH_TIMEOUT(unit.status.count(), 1, WAIT);
    QCOMPARE(unit.lastStatus(), (QVariantList { true, "Headset A" }));
    QCOMPARE(sim.commands().size(), 2);
}

void TestBluetoothHandler::pairFailsTwice()
{
    BtSim sim;
    sim.setDevices({ { A, "Headset A", HEADSET_CLASS, 0, false } });
    sim.answer({ "Attempting to pair with 00:11:22:33:44:01\nFailed to pair: org.bluez.Error.AuthenticationFailed\n",
                 "Attempting to pair with 00:11:22:33:44:01\nFailed to pair: org.bluez.Error.AuthenticationFailed\n" });
    Unit unit;
    QVERIFY(unit.discover());
    // A failed pairing is tried once more and then given up: two pair commands, two warnings and
    // one false status at the end.
    QTest::ignoreMessage(QtWarningMsg, "Bluetooth Device Pairing Has Failed. Trying Again");
    QTest::ignoreMessage(QtWarningMsg, "exhausted all retries. GFY");
    unit.handler.pairBluetoothDevice(QString::fromLatin1(A));
    QTRY_COMPARE_WITH_TIMEOUT(unit.status.count(), 1, WAIT);
    QCOMPARE(unit.lastStatus(), (QVariantList { false, NONE }));
    QCOMPARE(sim.commands(), (QVector<QStringList> { { "bluetoothctl", "pair", A }, { "bluetoothctl", "pair", A } }));
    // The status can be sent before the command counts as ended, so this is waited for and not
    // checked at once.
    QTRY_VERIFY_WITH_TIMEOUT(!unit.handler.isCommandRunning(), WAIT);
}

void TestBluetoothHandler::connectRetried()
{
    BtSim sim;
    sim.setDevices({ { A, "Headset A", HEADSET_CLASS, 0, false } });
    // The first failure comes after pairing has worked, so only the connect command is repeated.
    // Success at the second try leaves no trace of the failure in the reports.
    sim.answer({ "Pairing successful\n", "Failed to connect: org.bluez.Error.Failed\n", "Connection successful\n" });
    Unit unit;
    QVERIFY(unit.discover());
    QTest::ignoreMessage(QtWarningMsg, "Bluetooth Device Connection Has Failed. Trying Again");
    unit.handler.pairBluetoothDevice(QString::fromLatin1(A));
    QTRY_COMPARE_WITH_TIMEOUT(unit.status.count(), 1, WAIT);
    QCOMPARE(unit.lastStatus(), (QVariantList { true, "Headset A" }));
    QCOMPARE(sim.commands(), (QVector<QStringList> { { "bluetoothctl", "pair", A }, { "bluetoothctl", "connect", A },
                                                      { "bluetoothctl", "connect", A } }));
}

void TestBluetoothHandler::alreadyPairedConnects()
{
    BtSim sim;
    sim.setDevices({ { A, "Headset A", HEADSET_CLASS, 1, false } });
    sim.answer({ "Attempting to connect to 00:11:22:33:44:01\nConnection successful\n" });
    Unit unit;
    QVERIFY(unit.discover());
    // Status 1 is what makes the pair request skip pairing and go straight to connect, so a single
    // answer is enough.
    QCOMPARE(unit.statuses(), (QList<int> { 1 }));
    QTest::ignoreMessage(QtDebugMsg, "Device already paired, attempting connection");
    unit.handler.pairBluetoothDevice(QString::fromLatin1(A));
    QTRY_COMPARE_WITH_TIMEOUT(unit.status.count(), 1, WAIT);
    QCOMPARE(sim.commands(), (QVector<QStringList> { { "bluetoothctl", "connect", A } }));
}

// One answer to a pair request, and what follows from it alone.
void TestBluetoothHandler::answerTable_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("next");       // the next command, or empty
    QTest::addColumn<QVariantList>("status"); // the report, or empty
    QTest::addColumn<int>("lists");
    const QVariantList down { false, NONE };
    // An answer that ends the matter sends both a false status and a list, hence the 1 in the last
    // column.
    QTest::newRow("not available") << QByteArray("Device 00:11:22:33:44:01 not available\n") << "" << down << 1;
    QTest::newRow("paired") << QByteArray("Pairing successful\n") << "connect" << QVariantList() << 0;
    // The pairing result takes precedence over "Connected: yes" in the same answer: the next step
    // is still to connect, and nothing is reported yet.
    QTest::newRow("paired and connected: connect") << QByteArray("Pairing successful\nConnected: yes\n") << "connect"
                                                   << QVariantList() << 0;
    QTest::newRow("connect failed") << QByteArray("Failed to connect: x\n") << "connect" << QVariantList() << 0;
    QTest::newRow("pair failed") << QByteArray("Failed to pair: x\n") << "pair" << QVariantList() << 0;
    QTest::newRow("connected") << QByteArray("Connection successful\n") << "" << QVariantList { true, "Headset A" } << 0;
    QTest::newRow("connected: yes") << QByteArray("  Connected: yes\n") << "" << QVariantList { true, "Headset A" } << 0;
    // A disconnection is followed by pairing the headset that was asked for, the step that
    // switchHeadsets relies on.
    QTest::newRow("disconnected") << QByteArray("Successful disconnected\n") << "pair" << down << 1;
    QTest::newRow("removed") << QByteArray("Device has been removed\n") << "" << down << 1;
    // An answer the handler does not know leads to a warning only, with no command, status or
    // list.
    QTest::newRow("unhandled") << QByteArray("Waiting to connect to bluetoothd...\n") << "" << QVariantList() << 0;
}

void TestBluetoothHandler::answerTable()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, next);
    QFETCH(QVariantList, status);
    QFETCH(int, lists);
    BtSim sim;
    sim.setDevices({ { A, "Headset A", HEADSET_CLASS, 0, false } });
    // The second answer hangs, so a command that follows stays open and cannot add reports of its
    // own to those compared below.
    sim.answer({ answer, "@hang" });
    Unit unit;
    QVERIFY(unit.discover());
    // Drops the list of the search, so the count below holds only lists that the answer caused.
    unit.lists.clear();
    // The warning shows the answer in lower case although it was given with a capital: the handler
    // compares answers without regard to case.
    if (QTest::currentDataTag() == QLatin1String("unhandled"))
        QTest::ignoreMessage(QtWarningMsg, "Unhandled Bluetoothctl return: waiting to connect to bluetoothd...\n");
    unit.handler.pairBluetoothDevice(QString::fromLatin1(A));
    // Either a second command has started or the first has ended without one. Waiting for both
    // outcomes lets one test body serve every row.
    QTRY_VERIFY_WITH_TIMEOUT(sim.commands().size() == 2 || !unit.handler.isCommandRunning(), WAIT);
    if (next.isEmpty()) {
        QCOMPARE(sim.commands().size(), 1);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(sim.commands().size(), 2, WAIT);
        QCOMPARE(sim.commands().at(1).at(1), next);
    }
    QCOMPARE(unit.lastStatus(), status);
    QCOMPARE(unit.lists.count(), lists);
}

void TestBluetoothHandler::switchHeadsets()
{
    BtSim sim;
    sim.setDevices({ { A, "Headset A", HEADSET_CLASS, 2, true }, { B, "Headset B", HEADSET_CLASS, 0, false } });
    // The stand-in's own client: it disconnects the headset before it
    // answers, then pairs and connects in the devices file.
    Unit unit;
    QVERIFY(unit.discover());
    unit.lists.clear();
    unit.order.clear();
    // Asking for B while A is connected gives three commands: disconnect, pair, connect. A's going
    // is reported with a status and a list before B's connection, so the recorded order has three
    // entries.
    unit.handler.pairBluetoothDevice(QString::fromLatin1(B));
    QTRY_COMPARE_WITH_TIMEOUT(unit.order.size(), 3, WAIT);
    QCOMPARE(unit.order, (QStringList { "0 " + NONE, "list", "1 Headset B" }));
    // The first headset shows 1 in the list sent on its disconnection.
    const QJsonArray list = QJsonDocument::fromJson(unit.lists.first().first().toString().toUtf8()).array();
    QCOMPARE(list.at(0).toObject().value(QStringLiteral("PairedStatus")).toInt(), 1);
    QCOMPARE(sim.commands(), (QVector<QStringList> { { "bluetoothctl", "disconnect" }, { "bluetoothctl", "pair", B },
                                                      { "bluetoothctl", "connect", B } }));
}

void TestBluetoothHandler::removeAll()
{
    BtSim sim;
    sim.setDevices({ { A, "Headset A", HEADSET_CLASS, 1, false }, { PHONE, "Phone", PHONE_CLASS, 1, false },
                     { B, "Headset B", HEADSET_CLASS, 1, false } });
    // The first removal is held until the file go exists, so the test can see that the second has
    // not started.
    sim.answer({ "@wait /tmp/go\nDevice has been removed\n", "Device has been removed\n" });
    Unit unit;
    QVERIFY(unit.discover());
    unit.lists.clear();
    QTest::ignoreMessage(QtDebugMsg, "Removing All Paired Devices");
    QTest::ignoreMessage(QtDebugMsg, "done removing devices");
    unit.handler.disconnectBluetoothDevice(QStringLiteral("DD:DD:DD:DD:DD"));
    // Each removal waits for the answer to the one before.
    QTRY_COMPARE_WITH_TIMEOUT(sim.commands(), (QVector<QStringList> { { "bluetoothctl", "remove", A } }), WAIT);
    QVERIFY(unit.handler.isCommandRunning());
    sim.writeFile(QStringLiteral("/tmp/go"), QByteArray());
    QTRY_COMPARE_WITH_TIMEOUT(sim.commands().size(), 2, WAIT);
    QCOMPARE(sim.commands().at(1), (QStringList { "bluetoothctl", "remove", B }));
    QTRY_COMPARE_WITH_TIMEOUT(unit.lists.count(), 3, WAIT);
    // Only the two headsets are in the list, both now unpaired.
    QCOMPARE(unit.statuses(), (QList<int> { 0, 0 }));
    QCOMPARE(unit.lastStatus(), (QVariantList { false, NONE }));
    QTRY_VERIFY_WITH_TIMEOUT(!unit.handler.isCommandRunning(), WAIT);
    // Counted again once the handler is idle: the phone is paired as well but gets no remove
    // command, because the search did not list it.
    QCOMPARE(sim.commands().size(), 2);
}

void TestBluetoothHandler::requestDuringCommandWaits()
{
    BtSim sim;
    sim.setDevices({ { A, "Headset A", HEADSET_CLASS, 0, false }, { B, "Headset B", HEADSET_CLASS, 1, false } });
    // The answers follow the commands, not the requests: the first two go to A's pairing and its
    // retry, the third to B.
    sim.answer({ "Attempting to pair with 00:11:22:33:44:01\n@wait /tmp/go\nFailed to pair: x\n",
                 "Failed to pair: x\n", "Connection successful\n" });
    Unit unit;
    QVERIFY(unit.discover());
    unit.handler.pairBluetoothDevice(QString::fromLatin1(A));
    unit.handler.pairBluetoothDevice(QString::fromLatin1(B));
    // Both requests have been made, but only one command runs. The second request is kept until
    // the first has come to its end.
    QTRY_COMPARE_WITH_TIMEOUT(sim.commands().size(), 1, WAIT);
    QVERIFY(unit.handler.isCommandRunning());
    sim.writeFile(QStringLiteral("/tmp/go"), QByteArray());
    // The first request runs its course (one retry), then the second runs.
    QTRY_COMPARE_WITH_TIMEOUT(unit.lastStatus(), (QVariantList { true, "Headset B" }), WAIT);
    // B is already paired, so its request begins with connect and the queue ends after three
    // commands.
    QCOMPARE(sim.commands(), (QVector<QStringList> { { "bluetoothctl", "pair", A }, { "bluetoothctl", "pair", A },
                                                      { "bluetoothctl", "connect", B } }));
    QCOMPARE(unit.status.count(), 2);
    QCOMPARE(unit.status.first(), (QVariantList { false, NONE }));
}

void TestBluetoothHandler::hungClientIsCut()
{
    BtSim sim;
    // Long enough for a stand-in's answer on an overloaded machine.
    qputenv("VALD_BLUETOOTH_COMMAND_TIMEOUT_MS", "15000");
    sim.setDevices({ { A, "Headset A", HEADSET_CLASS, 0, false } });
    sim.answer({ "Attempting to pair with 00:11:22:33:44:01\n@hang", "Pairing successful\n", "Connection successful\n" });
    Unit unit;
    qunsetenv("VALD_BLUETOOTH_COMMAND_TIMEOUT_MS");
    QVERIFY(unit.discover());
    unit.handler.pairBluetoothDevice(QString::fromLatin1(A));
    unit.handler.pairBluetoothDevice(QString::fromLatin1(A));
    // The first command has to run into its 15 s limit before the rest can happen, so the wait is
    // three times the usual one.
    QTRY_COMPARE_WITH_TIMEOUT(unit.lastStatus(), (QVariantList { true, "Headset A" }), 3 * WAIT);
    // The pair command that was cut, then a pair and a connect that succeeded: a client that hangs
    // must not block the requests behind it.
    QCOMPARE(sim.commands().size(), 3);
}

void TestBluetoothHandler::watchdogReportsInHandlerThread()
{
    BtSim sim;
    sim.setDevices({ { A, "Headset A", HEADSET_CLASS, 2, true } });
    Unit unit(true);
    // Checks come every 200 ms, so that several fit into the test.
    unit.handler.watchdog()->setPeriod(200);
    QVERIFY(unit.discover());
    QCOMPARE(unit.lastStatus(), (QVariantList { true, "Headset A" }));
    const int lists = unit.lists.count();
    QThread *reporter = nullptr;
    // A direct connection runs the lambda in whichever thread emits the signal. With the default
    // kind it would be queued to this thread, and the comparison below would hold even for a
    // report from the watchdog's own thread.
    connect(&unit.handler, &BluetoothHandler::bluetoothConnectionStatus, this,
            [&] { reporter = QThread::currentThread(); }, Qt::DirectConnection);
    // The headset goes: each check reports it and sends the list.
    sim.setDevices({ { A, "Headset A", HEADSET_CLASS, 1, false } });
    // Two more lists mean that the checks go on reporting while the headset stays away, not just
    // once when it goes.
    QTRY_VERIFY_WITH_TIMEOUT(unit.lists.count() >= lists + 2, WAIT);
    QCOMPARE(unit.lastStatus(), (QVariantList { false, NONE }));
    QCOMPARE(reporter, QThread::currentThread());
    QCOMPARE(unit.statuses(), (QList<int> { 1 }));
}

// Every check without a headset reports it, but only a change is logged:
// no line every 10 s while nothing is connected.
void TestBluetoothHandler::watchdogLogsOncePerChange()
{
    BtSim sim;
    sim.setDevices({ { A, "Headset A", HEADSET_CLASS, 1, false } });
    LogRecorder log;
    Unit unit(true);
    unit.handler.watchdog()->setPeriod(100);
    QVERIFY(unit.discover());
    // One disconnection logs two different lines, so the expected sum is 2 after the first and 4
    // after the second.
    const auto disconnectedLines = [&log] {
        return log.count(QStringLiteral("device disconnected"))
                + log.count(QStringLiteral("Bluetooth device has been disconnected"));
    };
    // Five reports with still only two lines show that the log follows changes and not checks.
    QTRY_VERIFY_WITH_TIMEOUT(unit.status.count() >= 5, WAIT);
    QCOMPARE(unit.lastStatus(), (QVariantList { false, NONE }));
    QCOMPARE(disconnectedLines(), 2);

    // A headset comes (a check finds it) and goes: its going is logged once more.
    sim.setDevices({ { A, "Headset A", HEADSET_CLASS, 2, true } });
    const int reports = unit.status.count();
    // The check finds the headset connected and takes note of it without a status. The later loss
    // is then a change again and is logged.
    unit.handler.checkConnectedDevices();
    QCOMPARE(unit.status.count(), reports);
    sim.setDevices({ { A, "Headset A", HEADSET_CLASS, 1, false } });
    QTRY_VERIFY_WITH_TIMEOUT(unit.status.count() >= reports + 5, WAIT);
    QCOMPARE(disconnectedLines(), 4);
}

void TestBluetoothHandler::parseClientOutput_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QVariantList>("status");
    QTest::newRow("info") << "Device 00:11:22:33:44:01 (public)\n\tName: Headset A\n\tAlias: Headset A\n\tConnected: yes\n"
                          << QVariantList { true, "Headset A" };
    QTest::newRow("lower case") << "device 00:11:22:33:44:01\n\tname: Headset A\n\talias: Headset A\n"
                                << QVariantList { true, "Headset A" };
    // The name comes from the Alias line. With a Name line alone the device is reported as
    // connected with an empty name.
    QTest::newRow("no alias") << "Device 00:11:22:33:44:01 (public)\n\tName: Headset A\n" << QVariantList { true, "" };
    QTest::newRow("no device") << "\tName: Headset A\n\tAlias: Headset A\n" << QVariantList();
    // The text ends inside the address. It is still reported, and the part that is there is kept
    // as the address.
    QTest::newRow("short") << "Device 00:11" << QVariantList { true, "" };
}

void TestBluetoothHandler::parseClientOutput()
{
    QFETCH(QString, output);
    QFETCH(QVariantList, status);
    TestSim sim;
    Unit unit;
    if (status.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, "no device in bluetoothctl output");
    unit.handler.watchdog()->parseBluetoothCtlOutput(output);
    QCOMPARE(unit.lastStatus(), status);
    // "Device " is 7 characters long and an address 17, so mid(7, 17) cuts out the address. For
    // the short row it gives what is left, "00:11".
    if (!status.isEmpty())
        QCOMPARE(unit.handler.foundDevices().last().address, output.mid(7, 17));
}

void TestBluetoothHandler::firstBluetoothSource()
{
    TestSim sim;
    // The stand-in notes the runtime folder it was given, then answers.
    sim.writeFile(QStringLiteral("/tmp/sources"),
                  "Source #0\n\tState: RUNNING\n\tName: alsa_input.platform-sound.analog-stereo\n"
                  "Source #1\n\tName: bluez_source.00_11_22_33_44_01.handsfree_head_unit\n"
                  "\tDescription: Headset A\n"
                  "Source #2\n\tName: bluez_source.00_11_22_33_44_02.handsfree_head_unit\n");
    // Stores the runtime folder the command was given in a file for the check below, then prints
    // the prepared sources.
    sim.setStandInHook(QStringLiteral("pactl"), "printf '%s\\n' \"$XDG_RUNTIME_DIR\" >\"$VALD_SIM_ROOT/tmp/runtime\"\n"
                                                "cat \"$VALD_SIM_ROOT/tmp/sources\"\n");
    Unit unit;
    // Setting a variable can move the environment array, so both its address and its contents are
    // compared after the lookup.
    char **const environment = environ;
    const QStringList variables = QProcessEnvironment::systemEnvironment().toStringList();
    // The first source whose name begins with bluez_source is taken: #0 is passed over as a sound
    // card, and #1 wins over #2.
    QCOMPARE(unit.handler.getBluetoothSrc(), QStringLiteral("bluez_source.00_11_22_33_44_01.handsfree_head_unit"));
    // The sound server's folder went to the lookup alone: this process's
    // environment, which other threads read meanwhile, is as it was.
    QCOMPARE(sim.readFile(QStringLiteral("/tmp/runtime")).trimmed(), sim.path(QStringLiteral("/tmp/.xdg")).toLocal8Bit());
    QCOMPARE(environ, environment);
    QCOMPARE(QProcessEnvironment::systemEnvironment().toStringList(), variables);
    QCOMPARE(sim.callsOf(QStringLiteral("pactl")).first(), (QStringList { "pactl", "list", "sources" }));
    // No Bluetooth source: empty.
    sim.addStandInAnswers(QStringLiteral("pactl"), { "Source #0\n\tName: alsa_input.platform-sound.analog-stereo\n" });
    QCOMPARE(unit.handler.getBluetoothSrc(), QString());
}

void TestBluetoothHandler::hungLookupGivesEmptySource()
{
    TestSim sim;
    const QByteArray limit = qgetenv("VALD_BLUETOOTH_LOOKUP_TIMEOUT_MS");
    // The limit is read when the handler is built, so the old value can go back right after the
    // Unit exists. The 1000 ms in the warning below confirm that it was taken.
    qputenv("VALD_BLUETOOTH_LOOKUP_TIMEOUT_MS", "1000");
    sim.addStandInAnswers(QStringLiteral("pactl"), { "@hang" });
    Unit unit;
    qputenv("VALD_BLUETOOTH_LOOKUP_TIMEOUT_MS", limit);
    QElapsedTimer elapsed;
    elapsed.start();
    QTest::ignoreMessage(QtWarningMsg, "\"sh\" did not end within 1000 ms");
    QCOMPARE(unit.handler.getBluetoothSrc(), QString());
    // Far above the limit of 1 s to allow for a slow machine, yet enough to show that the lookup
    // was cut and did not wait for the hung command.
    QVERIFY(elapsed.elapsed() < 15000);
}

void TestBluetoothHandler::sinkLookup()
{
    TestSim sim;
    // The sink lookup works like the one for sources but asks pactl for sinks and picks out a
    // bluez_sink name.
    sim.addStandInAnswers(QStringLiteral("pactl"), { "Sink #3\n\tName: bluez_sink.00_11_22_33_44_01.a2dp_sink\n" });
    Unit unit;
    QCOMPARE(unit.handler.getBluetoothSink(), QStringLiteral("bluez_sink.00_11_22_33_44_01.a2dp_sink"));
    QCOMPARE(sim.callsOf(QStringLiteral("pactl")).first(), (QStringList { "pactl", "list", "sinks" }));
}

// Runs the tests in a QCoreApplication: there is an event loop for timers and queued signals, and
// no display is needed.
QTEST_GUILESS_MAIN(TestBluetoothHandler)
#include "tst_bluetoothhandler.moc"
