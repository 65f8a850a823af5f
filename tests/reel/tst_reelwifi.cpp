// The reel access-point scanner and the SSID watcher on the stand-ins of
// iwconfig, iwlist and iw with canned outputs.

#include "DkTypes.h"
#include "InfrastructureNetworkManager.h"
#include "SSIDWatcher.h"
#include "TestSim.h"
#include "ThreadSpy.h"

#include <QSignalSpy>
#include <QThread>
#include <QtTest>

using DK_TYPES::INFRASTRUCTURE::tWifiList;
using DK_TYPES::INFRASTRUCTURE::tWifiNetwork;

namespace {

// Ten times the tool limit set in initTestCase(), so a tool that is cut still leaves time for the
// next report.
const int WAIT_MS = 15000;

// One cell as iwlist prints it. Without wpa2 the key line stays "on" and just the IE line is left
// out, so such a cell tests the WPA2 rule and not the encryption flag.
QByteArray cell(const QByteArray &ssid, bool wpa2, const QByteArray &level)
{
    QByteArray text = "          Cell - Address: 00:11:22:33:44:55\n"
                      "                    ESSID:\"" + ssid + "\"\n"
                      "                    Encryption key:on\n";
    if (wpa2)
        text += "                    IE: IEEE 802.11i/WPA2 Version 1\n";
    return text + "                    Quality=40/70  Signal level=" + level + " dBm\n";
}

// Joins the networks with spaces, each as ssid/level/quality/secured/connected. Kelda:12345 at -58
// dBm, secured and not joined, becomes "Kelda:12345/-58/3/1/0", and an empty list an empty string.
QString describe(const tWifiList &list)
{
    QStringList parts;
    for (const tWifiNetwork &n : list)
        parts << QStringLiteral("%1/%2/%3/%4/%5").arg(n.ssid).arg(n.level).arg(n.quality)
                         .arg(n.secured ? 1 : 0).arg(n.connected ? 1 : 0);
    return parts.join(QLatin1Char(' '));
}

// The watcher polling in a thread of its own, stopped directly at the end.
struct WatcherRun {
    QThread thread;
    // Made without a parent, since an object with a parent cannot move to another thread. The
    // destructor deletes it.
    SSIDWatcher *watcher = new SSIDWatcher(QStringLiteral("wlan1"));
    // Attached before the thread starts, so the first report cannot be missed.
    ThreadSpy changed { watcher, &SSIDWatcher::ssidChanged };
    int taken = 0;

    WatcherRun()
    {
        watcher->moveToThread(&thread);
        QObject::connect(&thread, &QThread::started, watcher, &SSIDWatcher::start);
        thread.start(QThread::LowPriority);
    }
    ~WatcherRun()
    {
        // The order matters: the watcher is told to stop, then the event loop to quit, and the
        // watcher is deleted after the thread has ended, when nothing can run in it any more.
        watcher->stop();
        thread.quit();
        thread.wait();
        delete watcher;
    }
    // Hands out the reports one by one. A report that came earlier is returned without waiting,
    // and "(none)" keeps a timeout apart from a reported empty SSID.
    QString nextReport()
    {
        if (changed.count() == taken && !changed.wait(WAIT_MS))
            return QStringLiteral("(none)");
        return changed.at(taken++).at(0).toString();
    }
};

}

class tst_ReelWifi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void scan_data();
    void scan();
    void qualityBands_data();
    void qualityBands();
    void scanInItsThread();
    void connectedSsid_data();
    void connectedSsid();
    void connectRequestIsPassedOn();
    void getSSID_data();
    void getSSID();
    void watcherReportsChanges();
    void hungToolIsCutAtItsLimit();

private:
    TestSim mSim;
};

void tst_ReelWifi::initTestCase()
{
    // The network list travels inside signals, and Qt has to know its type to carry it between
    // threads or in a QVariant.
    DK_TYPES::registerMetaTypes();
    qputenv("VALD_REEL_TOOL_TIMEOUT_MS", "1500");
}

void tst_ReelWifi::scan_data()
{
    QTest::addColumn<QByteArray>("scanOutput");
    QTest::addColumn<QByteArray>("essidOutput");
    QTest::addColumn<QString>("expected");   // ssid/level/quality/secured/connected

    const QByteArray notJoined = "wlan1     IEEE 802.11  ESSID:off/any\n";
    const QByteArray joined = "wlan1     IEEE 802.11  ESSID:\"Kelda:12345\"  \n          Mode:Managed\n";
    const QByteArray head = "wlan1     Scan completed :\n";
    // Office is secured and stronger, but its name lacks the "Kelda:" start, so it is left out.
    QTest::newRow("reel cell, then another") << head + cell("Kelda:12345", true, "-58") + cell("Office", true, "-40")
                                             << notJoined << "Kelda:12345/-58/3/1/0";
    // The name that iwconfig gives matches the cell's, which sets the last field to 1.
    QTest::newRow("joined") << head + cell("Kelda:12345", true, "-58") << joined << "Kelda:12345/-58/3/1/1";
    // One entry per name: the first cell's -60 stays and the later -75 is dropped.
    QTest::newRow("same name twice") << head + cell("Kelda:1", true, "-60") + cell("Kelda:1", true, "-75")
                                     << notJoined << "Kelda:1/-60/3/1/0";
    QTest::newRow("foreign and unsecured skipped")
            << head + cell("Home", true, "-50") + cell("Kelda:2", false, "-55") + cell("Kelda:3", true, "-66")
            << notJoined << "Kelda:3/-66/2/1/0";
    // The name, the WPA2 mark and the level are found in that order with other lines between them.
    // A cell without a level, as in the next row, gives no entry.
    QTest::newRow("last cell, WPA2 anywhere after")
            << head + "ESSID:\"Kelda:9\"\n   junk\n  IE: WPA2\n  more\n  Signal level=-71 dBm\n"
            << notJoined << "Kelda:9/-71/1/1/0";
    QTest::newRow("last cell without level") << head + "ESSID:\"Kelda:9\"\n  IE: WPA2\n" << notJoined << "";
    QTest::newRow("edition word in lower case") << head + cell("kelda:5", true, "-50") << notJoined << "";
    // The level is read whole: cut to three characters, -100 would become -10 and land in the best
    // band.
    QTest::newRow("four-character level") << head + cell("Kelda:7", true, "-100") << notJoined << "Kelda:7/-100/0/1/0";
    // The list keeps the order of the scan output. It is not sorted by strength.
    QTest::newRow("two reels in order") << head + cell("Kelda:B", true, "-81") + cell("Kelda:A", true, "-64")
                                        << notJoined << "Kelda:B/-81/0/1/0 Kelda:A/-64/3/1/0";
    // The length is given because the conversion from a plain literal would stop at the NUL and
    // drop the x.
    QTest::newRow("name cut at NUL") << head + cell(QByteArray("Kelda:8\0x", 9), true, "-60") << notJoined
                                     << "Kelda:8/-60/3/1/0";
    QTest::newRow("no output") << QByteArray() << QByteArray() << "";
}

void tst_ReelWifi::scan()
{
    QFETCH(QByteArray, scanOutput);
    QFETCH(QByteArray, essidOutput);
    QFETCH(QString, expected);
    mSim.setStandInOutput(QStringLiteral("iwlist"), scanOutput);
    mSim.setStandInOutput(QStringLiteral("iwconfig"), essidOutput);
    // The recorded calls go back to none, so the comparison at the end sees this scan alone.
    mSim.clearCalls();
    InfrastructureNetworkManager scanner;
    QSignalSpy updated(&scanner, &InfrastructureNetworkManager::networksUpdated);
    scanner.scanForNetworks();
    // scanForNetworks() has done its work when it returns, so no wait is needed. A scan without
    // output still reports once, with an empty list.
    QCOMPARE(updated.count(), 1);
    QCOMPARE(describe(updated.first().at(0).value<tWifiList>()), expected);
    // iwconfig runs first: the joined name is known before the cells are read.
    QCOMPARE(mSim.calls(), QVector<QStringList>({ { "iwconfig", "wlan1" }, { "iwlist", "wlan1", "scan" } }));
}

void tst_ReelWifi::qualityBands_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("quality");
    // Pairs on both sides of each edge: up to -81 is band 0, from -80 band 1, from -70 band 2 and
    // from -64 band 3.
    const QList<QPair<int, int>> rows = { { -100, 0 }, { -81, 0 }, { -80, 1 }, { -71, 1 }, { -70, 2 },
                                         { -65, 2 }, { -64, 3 }, { -30, 3 } };
    for (const auto &r : rows)
        QTest::addRow("%d dBm", r.first) << r.first << r.second;
}

void tst_ReelWifi::qualityBands()
{
    QFETCH(int, level);
    QFETCH(int, quality);
    QCOMPARE(InfrastructureNetworkManager::qualityOf(level), quality);
}

void tst_ReelWifi::scanInItsThread()
{
    mSim.setStandInOutput(QStringLiteral("iwlist"), cell("Kelda:4", true, "-50"));
    mSim.setStandInOutput(QStringLiteral("iwconfig"), "wlan1  ESSID:off/any\n");
    QThread thread;
    auto *scanner = new InfrastructureNetworkManager;
    scanner->moveToThread(&thread);
    // The scanner is deleted through its own thread when that ends, so the test does not delete it
    // by hand.
    connect(&thread, &QThread::finished, scanner, &QObject::deleteLater);
    // A signal between threads is queued, and Qt drops it when the argument type is not registered
    // under the name used in the signal.
    QVERIFY(QMetaType::type("DK_TYPES::INFRASTRUCTURE::tWifiList") != QMetaType::UnknownType);
    ThreadSpy updated(scanner, &InfrastructureNetworkManager::networksUpdated);
    thread.start(QThread::LowPriority);
    // Two requests queue up: each runs one scan.
    QMetaObject::invokeMethod(scanner, "start", Qt::QueuedConnection);
    // Both calls are posted to the scanner's thread and run one after the other. The second is not
    // merged into the first, so two reports are due.
    QMetaObject::invokeMethod(scanner, "start", Qt::QueuedConnection);
    QTRY_COMPARE_WITH_TIMEOUT(updated.count(), 2, WAIT_MS);
    QCOMPARE(describe(updated.last().at(0).value<tWifiList>()), QStringLiteral("Kelda:4/-50/3/1/0"));
    thread.quit();
    // The thread object is on the stack, and destroying it while it still runs would abort the
    // program.
    QVERIFY(thread.wait(WAIT_MS));
}

void tst_ReelWifi::connectedSsid_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<int>("statusReports");
    // The name ends at the next quote, so the empty nickname further on does not disturb it.
    QTest::newRow("joined") << QByteArray("wlan1  IEEE 802.11  ESSID:\"Kelda:12345\"  Nickname:\"\"\n") << "Kelda:12345" << 0;
    QTest::newRow("not joined") << QByteArray("wlan1  IEEE 802.11  ESSID:off/any\n") << "" << 1;
    // Text without an ESSID field gives an empty name and no status report, while "off/any", an
    // unclosed name and no output at all give one report.
    QTest::newRow("no ESSID") << QByteArray("wlan1  no wireless extensions.\n") << "" << 0;
    QTest::newRow("no closing quote") << QByteArray("wlan1  ESSID:\"Kelda:1") << "" << 1;
    QTest::newRow("no output") << QByteArray() << "" << 1;
}

void tst_ReelWifi::connectedSsid()
{
    QFETCH(QByteArray, output);
    QFETCH(QString, ssid);
    QFETCH(int, statusReports);
    mSim.setStandInOutput(QStringLiteral("iwconfig"), output);
    InfrastructureNetworkManager scanner;
    QSignalSpy status(&scanner, &InfrastructureNetworkManager::connectionStatus);
    QCOMPARE(scanner.connectedSSID(), ssid);
    QCOMPARE(status.count(), statusReports);
    if (statusReports)
        QCOMPARE(status.first().at(0).toString(), QString());
}

// The scanner does not answer the call itself: the name and the password leave in one signal, in
// that order.
void tst_ReelWifi::connectRequestIsPassedOn()
{
    InfrastructureNetworkManager scanner;
    QSignalSpy request(&scanner, &InfrastructureNetworkManager::requestConnectionToInfra);
    scanner.connectToSSID(QStringLiteral("Kelda:1"), QStringLiteral("secret"));
    QCOMPARE(request.count(), 1);
    QCOMPARE(request.first(), QList<QVariant>({ QStringLiteral("Kelda:1"), QStringLiteral("secret") }));
}

void tst_ReelWifi::getSSID_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QString>("ssid");
    QTest::newRow("associated") << QByteArray("Connected to 00:11:22:33:44:55 (on wlan1)\n\tSSID: Kelda:12345\n"
                                              "\tfreq: 2437\n") << "Kelda:12345";
    // The name also ends where the output ends, without a line break.
    QTest::newRow("SSID on the last line") << QByteArray("Connected to x\n\tSSID: Kelda:1") << "Kelda:1";
    QTest::newRow("not connected") << QByteArray("Not connected.\n") << "";
    QTest::newRow("NOT CONNECTED") << QByteArray("NOT CONNECTED.\n") << "";
    // Text that has no SSID line must not pass for a network name, whatever else the tool says.
    QTest::newRow("usage text") << QByteArray("Usage:\tiw [options] command\n") << "";
    QTest::newRow("error text") << QByteArray("command failed: No such device (-19)\n") << "";
    QTest::newRow("no output") << QByteArray() << "";
    // The length 14 keeps the bytes after the NUL. The byte e9 alone is not valid UTF-8, so
    // reading the output as UTF-8 would lose the letter.
    QTest::newRow("Latin-1, cut at NUL") << QByteArray("\tSSID: Caf\xe9\0x\n", 14) << QString::fromLatin1("Caf\xe9");
}

void tst_ReelWifi::getSSID()
{
    QFETCH(QByteArray, output);
    QFETCH(QString, ssid);
    mSim.setStandInOutput(QStringLiteral("iw"), output);
    mSim.clearCalls();
    SSIDWatcher watcher(QStringLiteral("wlan1"));
    const QString got = watcher.getSSID();
    QCOMPARE(got, ssid);
    // QCOMPARE takes a null string and an empty one as equal, so this needs a check of its own.
    QVERIFY(!got.isNull());
    QCOMPARE(mSim.calls(), QVector<QStringList>({ { "iw", "wlan1", "link" } }));
}

void tst_ReelWifi::watcherReportsChanges()
{
    mSim.setStandInOutput(QStringLiteral("iw"), "Not connected.\n");
    mSim.clearCalls();
    WatcherRun run;
    // The first poll reports, even an empty SSID; equal polls report nothing.
    QCOMPARE(run.nextReport(), QString());
    // Three runs of the tool mean that further polls followed the reported one, so the next line
    // can show that they stayed silent.
    QTRY_VERIFY_WITH_TIMEOUT(mSim.callsOf(QStringLiteral("iw")).size() >= 3, WAIT_MS);
    QCOMPARE(run.changed.count(), run.taken);

    mSim.setStandInOutput(QStringLiteral("iw"), "Connected to 00:11:22:33:44:55 (on wlan1)\n\tSSID: Kelda:12345\n");
    QCOMPARE(run.nextReport(), QStringLiteral("Kelda:12345"));
    mSim.setStandInOutput(QStringLiteral("iw"), "Not connected.\n");
    QCOMPARE(run.nextReport(), QString());
}

void tst_ReelWifi::hungToolIsCutAtItsLimit()
{
    mSim.setStandInOutput(QStringLiteral("iw"), "Connected to x\n\tSSID: Kelda:12345\n");
    WatcherRun run;
    QCOMPARE(run.nextReport(), QStringLiteral("Kelda:12345"));

    // A hung run counts as empty output and the polls go on.
    QVERIFY(mSim.writeFile(QStringLiteral("/sim/hang/iw"), QByteArray()));
    // Cut after 1500 ms, the run leaves an empty name. That differs from Kelda:12345, so it is
    // reported as a change.
    QCOMPARE(run.nextReport(), QString());
    QFile::remove(mSim.path(QStringLiteral("/sim/hang/iw")));
    QCOMPARE(run.nextReport(), QStringLiteral("Kelda:12345"));

    // The scanner's tools are cut the same way.
    QVERIFY(mSim.writeFile(QStringLiteral("/sim/hang/iwlist"), QByteArray()));
    QByteArray errors;
    QElapsedTimer took;
    took.start();
    QCOMPARE(InfrastructureNetworkManager::execCmdLine(QStringLiteral("iwlist wlan1 scan"), {}, errors), QByteArray());
    // A loose bound: the limit is 1500 ms, and the check merely shows that the call came back.
    QVERIFY(took.elapsed() < WAIT_MS);
}

QTEST_GUILESS_MAIN(tst_ReelWifi)
#include "tst_reelwifi.moc"
