#include "WifiCredentialCheck.h"
#include "WifiTestSim.h"
#include "wifiController.h"

#include <QtTest>

#include <atomic>
#include <memory>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

using namespace WIFI;

namespace {

// The whole file as the controller must write it, compared byte for byte. The SSID ends in the
// last five characters of the simulated MAC address. There is no ctrl_interface line here, which
// matters in hostapdConfiguration_data().
const QByteArray HOSTAPD_CONF =
    "ssid=TorvaTiskeHD:EE:FF\n"
    "interface=wlan1\n"
    "driver=nl80211\n"
    "hw_mode=a\n"
    "channel=36\n"
    "macaddr_acl=0\n"
    "auth_algs=1\n"
    "ignore_broadcast_ssid=0\n"
    "ieee80211n=1\n"
    "ieee80211h=1\n"
    "ieee80211d=1\n"
    "country_code=US\n"
    "vht_oper_centr_freq_seg0_idx=42\n"
    "vht_oper_chwidth=2\n"
    "vht_capab=[HT40+]\n"
    "wpa=2\n"
    "wpa_passphrase=VESKOlumeQT\n"
    "wpa_key_mgmt=WPA-PSK\n"
    "wpa_pairwise=TKIP\n"
    "rsn_pairwise=CCMP\n";

// The part of wpa_supplicant.conf before the network block. It ends with two empty lines, and a
// block is expected directly after them.
const QByteArray WPA_HEADER =
    "country=US\n"
    "ctrl_interface=/var/run/wpa_supplicant\n"
    "update_config=1\n"
    "device_name=RTL8821\n"
    "manufacturer=Realtek\n"
    "model_name=RTW_STA\n"
    "model_number=WLAN_CU\n"
    "serial_number=12345\n"
    "device_type=1-0050F204-1\n"
    "os_version=01020300\n"
    "config_methods=virtual_display virtual_push_button keypad\n"
    "\n\n";

// wpa_passphrase's block for the network "IEEE" with the pass phrase
// "password", without the line that repeats the pass phrase in plain text.
const QByteArray IEEE_BLOCK =
    "network={\n"
    "\tssid=\"IEEE\"\n"
    "\tpsk=f42c6fc52df0ebef9ebb4b90b38a5f902e83fe1b135a70e23aed762e9710a12e\n"
    "}\n";

// Paths as the unit sees them. sim.path() turns them into the place inside the simulation, so they
// must not be opened directly.
const QString HOSTAPD = QStringLiteral("/etc/hostapd.conf");
const QString WPA_CONF = QStringLiteral("/etc/wpa_supplicant.conf");
const QString INTERFACES = QStringLiteral("/etc/network/interfaces");

// Gives an empty array when the resource cannot be opened. An empty file would then compare equal
// to it, which is why the cases also check the number of lines.
QByteArray resource(const char *name)
{
    QFile f(QStringLiteral(":/file_assets/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Qt reports the owner's rights in 0x7000 and the current user's in 0x0700. The mask drops the
// former: a file with rw------- comes back as 0x6600 and leaves 0x0600, which is OWNER_ONLY.
QFileDevice::Permissions permissions(const WifiTestSim &sim, const QString &unitPath)
{
    return QFile::permissions(sim.path(unitPath)) & 0x0777;
}

// Read and write for the owner alone (as rw------- shows it).
const QFileDevice::Permissions OWNER_ONLY = QFileDevice::ReadUser | QFileDevice::WriteUser;

}

// Holds back the start of a stand-in: a write lease on its file makes the
// kernel hold an exec of it until the lease is given up, which happens a
// set time after the exec began to wait.
class HeldStart
{
public:
    // Sets up the lease and a thread that waits for an exec. Where a step fails the constructor
    // returns early and isHolding() stays false, so a case has to check it before relying on the
    // delay.
    HeldStart(const QString &file, int holdMSec)
    {
        // The stand-ins share one script: this one gets a copy of its own.
        const QString script = QFileInfo(file).canonicalFilePath();
        if (!QFile::remove(file) || !QFile::copy(script, file))
            return;
        // The kernel tells the lease holder of the waiting exec by SIGIO.
        std::signal(SIGIO, SIG_IGN);
        // Opened for reading only, because Linux refuses to execute a file that is open for
        // writing. O_CLOEXEC keeps the descriptor out of the programs the controller starts.
        mFd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
        // It has to be a write lease: opening the file for reading, as an exec does, breaks a
        // write lease but not a read lease.
        if (mFd < 0 || ::fcntl(mFd, F_SETLEASE, F_WRLCK) != 0)
            return;
        mHolding = true;
        mThread = std::thread([this, holdMSec] {
            // Once somebody waits for the file, F_GETLEASE no longer answers F_WRLCK, and the loop
            // ends. With SIGIO ignored this polling is how the waiting exec is noticed.
            while (!mStop && ::fcntl(mFd, F_GETLEASE) == F_WRLCK)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // The loop also ends when the destructor sets mStop. Only an end without it means that
            // an exec was waiting, and only then is the hold time spent.
            mExecWaited = !mStop;
            if (mExecWaited)
                std::this_thread::sleep_for(std::chrono::milliseconds(holdMSec));
            ::fcntl(mFd, F_SETLEASE, F_UNLCK);
        });
    }
    // The thread uses mFd, so it is stopped and joined before the descriptor is closed. After a
    // constructor that gave up early there is no thread to join, and mFd may still be -1.
    ~HeldStart()
    {
        mStop = true;
        if (mThread.joinable())
            mThread.join();
        if (mFd >= 0)
            ::close(mFd);
    }
    bool isHolding() const { return mHolding; }
    // An exec of the file had to wait for the lease.
    bool execWaited() const { return mExecWaited; }

private:
    int mFd = -1;
    bool mHolding = false;
    // Written by one thread and read by the other, hence atomic, as is mExecWaited.
    std::atomic<bool> mStop { false };
    std::atomic<bool> mExecWaited { false };
    std::thread mThread;
};

// As the main object hands the controller over: hostapd file checked, start
// values set.
void prepare(wifiController &wifi, DK_TYPES::eWIFIMode mode, const QString &lastSsid)
{
    // This checks and may write hostapd.conf. Cases that do not need that file call
    // setMemberVars() alone.
    wifi.setHostApdSSID();
    wifi.setMemberVars(mode, lastSsid);
}

// The Wi-Fi controller of wlan1 against the simulated unit: its files byte
// for byte, the programs it runs (recorded by the stand-ins) and what the
// state machine makes of the results.
class TestWifiController : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void macAddress_data();
    void macAddress();
    void hostapdConfiguration_data();
    void hostapdConfiguration();
    void hotspotPassPhraseSetting();
    void hotspotStart_data();
    void hotspotStart();
    void hotspotStop();
    void joinWritesExactFiles();
    void passPhraseRequestJoinsAfterStoppingHotspot();
    void failedPassPhraseFallsBackToHotspot();
    void refusedValuesWriteAndRunNothing_data();
    void refusedValuesWriteAndRunNothing();
    void failedPassphraseToolKeepsFile_data();
    void failedPassphraseToolKeepsFile();
    void knownCredentialsKeepFile();
    void nonAsciiSsid();
    void addressAtSecondDhcpRun();
    void startWlanThenHotspotKillsDaemon();
    void hungChildIsCut();
    void oneLimitForStartAndRun_data();
    void oneLimitForStartAndRun();
    void startUpByMode();
    void readSsid_data();
    void readSsid();
    void associationCheck();
    void readAddress();
    void leaveInfrastructure();
    void wifiDirectFallsBackToHotspot_data();
    void wifiDirectFallsBackToHotspot();
    void wifiDirectRunsAndLeaves();
    void wifiDirectPeers();
    void credentialCheck_data();
    void credentialCheck();
};

// The state and LED signals carry these enums. Without the registration QSignalSpy could not store
// them, and value() in the cases would have nothing to read.
void TestWifiController::initTestCase()
{
    qRegisterMetaType<DK_TYPES::eLEDStatus>("DK_TYPES::eLEDStatus");
    qRegisterMetaType<DK_TYPES::eLEDErrorCodes>("DK_TYPES::eLEDErrorCodes");
}

// The hotspot name is a fixed part plus the last five characters of the address in upper case, so
// "aa:bb:cc:dd:ee:ff" gives the ending "EE:FF".
void TestWifiController::macAddress_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("mac");
    QTest::addColumn<QString>("hotspot");
    QTest::newRow("lower case") << QByteArray("aa:bb:cc:dd:ee:ff\n") << "AA:BB:CC:DD:EE:FF" << "TorvaTiskeHD:EE:FF";
    QTest::newRow("first word only") << QByteArray("02:1a:7d:4c:0e:0f  rest\n") << "02:1A:7D:4C:0E:0F"
                                     << "TorvaTiskeHD:0E:0F";
    // With three characters there are no five to take, so all of "A:B" becomes the ending.
    QTest::newRow("short text is used whole") << QByteArray("a:b\n") << "A:B" << "TorvaTiskeHD:A:B";
    // The empty value makes macAddress() remove the address file. The hotspot name then keeps its
    // fixed part with nothing after the colon.
    QTest::newRow("missing interface") << QByteArray() << "" << "TorvaTiskeHD:";
}

void TestWifiController::macAddress()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, mac);
    QFETCH(QString, hotspot);
    WifiTestSim sim;
    const QString address = QStringLiteral("/sys/class/net/wlan1/address");
    if (file.isEmpty())
        QFile::remove(sim.path(address));
    else
        sim.writeFile(address, file);
    wifiController wifi;
    if (file.isEmpty())
        QTest::ignoreMessage(QtCriticalMsg, "missing wlan1 interface ");
    // Read directly first, before prepare() has set anything: the address comes from the file and
    // not from a stored value.
    QCOMPARE(wifi.readMacAddress(), mac);
    prepare(wifi, DK_TYPES::WIFI_MODE_HOTSPOT, QStringLiteral("Home"));
    QCOMPARE(wifi.hotspotSsid(), hotspot);
    QCOMPARE(wifi.macAddress(), mac);
    QCOMPARE(wifi.lastSsid(), QStringLiteral("Home"));
    // The cases compare the mode as a number: 0 is a joined network, 1 the hotspot and 2 Wi-Fi
    // Direct.
    QCOMPARE(wifi.getWifiMode(), 1);
}

// The kept column says whether the file may stay as it is. When it is false, the result must be
// exactly HOSTAPD_CONF, whatever was there before.
void TestWifiController::hostapdConfiguration_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("kept");
    // A file counts as complete only with a ctrl_interface line, which the controller does not
    // write itself.
    const QByteArray complete = HOSTAPD_CONF + "ctrl_interface=/var/run/hostapd\n";
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("complete") << complete << true;
    // Without the extra line the file is written again, with the same contents. Only the message
    // can tell this row from a kept file.
    QTest::newRow("written by the controller alone") << HOSTAPD_CONF << false;
    QTest::newRow("other pass phrase")
            << QByteArray(complete).replace("VESKOlumeQT", "something-else") << false;
    // "EE:FF" occurs only in the SSID line, so this is a complete file whose name belongs to
    // another address.
    QTest::newRow("other unit's SSID") << QByteArray(complete).replace("EE:FF", "00:11") << false;
}

void TestWifiController::hostapdConfiguration()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, kept);
    WifiTestSim sim;
    if (!before.isEmpty())
        sim.writeFile(HOSTAPD, before);
    wifiController wifi;
    // Announced before the call because it is matched while the call runs; if the other message
    // came instead, the case would fail.
    QTest::ignoreMessage(QtDebugMsg, kept ? "hostapd.conf is already set "
                         : "hostapd.conf does not contain all the necessary configurations. Replace file contents");
    wifi.setHostApdSSID();
    QCOMPARE(sim.readFile(HOSTAPD), kept ? before : HOSTAPD_CONF);
    // Holds for the kept file as well: its contents stay, but its rights must still be the owner's
    // alone.
    QCOMPARE(permissions(sim, HOSTAPD), OWNER_ONLY);
    // Nothing is started: the hotspot comes up with the Wi-Fi thread.
    QVERIFY(sim.calls().isEmpty());
}

void TestWifiController::hotspotPassPhraseSetting()
{
    WifiTestSim sim;
    qputenv("VALD_HOTSPOT_PASSPHRASE", "Pipe-Camera 2026");
    {
        // The block ends this controller before the setting changes, so the second value meets a
        // new one.
        wifiController wifi;
        wifi.setHostApdSSID();
        QVERIFY(sim.readFile(HOSTAPD).contains("\nwpa_passphrase=Pipe-Camera 2026\n"));
    }
    // A value that would add lines to the file is refused for the default.
    qputenv("VALD_HOTSPOT_PASSPHRASE", "long enough\nctrl_interface=x");
    QTest::ignoreMessage(QtWarningMsg, "hotspot pass phrase setting refused, the default is used");
    wifiController wifi;
    wifi.setHostApdSSID();
    QCOMPARE(sim.readFile(HOSTAPD), HOSTAPD_CONF);
    qunsetenv("VALD_HOTSPOT_PASSPHRASE");
    // Loads the pass phrase again now that the variable is gone. Later cases compare with
    // HOSTAPD_CONF and need the default in it.
    tNetworkData::loadPassPhrase();
}

// The how column selects the preparation in hotspotStart(), ok is the result of enableHotspot(),
// and starts is the number of recorded runs of the start script.
void TestWifiController::hotspotStart_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("starts");
    QTest::newRow("clean start") << "clean" << true << 1;
    // The script runs, but text on its error output makes the start count as failed.
    QTest::newRow("error output") << "stderr" << false << 1;
    QTest::newRow("script missing") << "missing" << false << 0;
    QTest::newRow("script hangs") << "hang" << false << 1;
    // A failed check leads to a second run of the start script, and that run's clean result is
    // what counts: 2 starts and true.
    QTest::newRow("check fails, second start clean") << "check" << true << 2;
    QTest::newRow("check passes") << "check ok" << true << 1;
}

void TestWifiController::hotspotStart()
{
    QFETCH(QString, how);
    QFETCH(bool, ok);
    QFETCH(int, starts);
    WifiTestSim sim;
    wifiController wifi;
    // Begins in the other mode, so that the change to 1 checked below must come from
    // enableHotspot().
    prepare(wifi, DK_TYPES::WIFI_MODE_INFRASTRUCTURE, QString());
    if (how == QLatin1String("stderr"))
        sim.setStandInHook(QStringLiteral("starthostapd.sh"), "echo 'hostapd: could not configure' >&2\n");
    if (how == QLatin1String("missing"))
        QFile::remove(sim.binDir() + QStringLiteral("/starthostapd.sh"));
    if (how == QLatin1String("hang")) {
        // exec puts sleep in the place of the shell, so cutting the child off ends the sleep too
        // and leaves no process behind.
        sim.setStandInHook(QStringLiteral("starthostapd.sh"), "exec sleep 60\n");
        wifi.setChildTimeLimits(3000, 30000);
    }
    // Matches both "check" and "check ok". The check script exists only in these two rows, and the
    // others must show no call of it.
    if (how.startsWith(QLatin1String("check"))) {
        sim.writeFile(QStringLiteral("/mnt/appdata/checkhostapd.sh"), "#!/bin/sh\n");
        sim.setStandInExit(QStringLiteral("checkhostapd.sh"), how == QLatin1String("check") ? 1 : 0);
    }
    QSignalSpy mode(&wifi, &wifiController::setWifiMode);
    QSignalSpy ssid(&wifi, &wifiController::setWifiSsid);

    QCOMPARE(wifi.enableHotspot(), ok);
    QCOMPARE(sim.callsOf(QStringLiteral("starthostapd.sh")).size(), starts);
    if (starts)
        QCOMPARE(sim.argsOf(QStringLiteral("starthostapd.sh")), (QStringList { "wlan1", WifiTestSim::MAC }));
    QCOMPARE(sim.callsOf(QStringLiteral("checkhostapd.sh")).size(), how.startsWith(QLatin1String("check")) ? 1 : 0);
    // Mode, interfaces file and reports follow whatever the script did.
    QCOMPARE(wifi.getWifiMode(), 1);
    QCOMPARE(mode.count(), 1);
    QCOMPARE(mode.first().first().toInt(), 1);
    QCOMPARE(ssid.count(), 1);
    // The second value tells the two kinds of name apart: false for the unit's own hotspot, true
    // for a joined network as in joinWritesExactFiles().
    QCOMPARE(ssid.first(), (QVariantList { WifiTestSim::HOTSPOT_SSID, false }));
    QCOMPARE(sim.readFile(INTERFACES), resource("hotspot_interfaces.conf"));
    // An unreadable resource would be empty and could equal an empty file; the line count rules
    // that out.
    QCOMPARE(resource("hotspot_interfaces.conf").count('\n'), 41);
}

// Goes through three outcomes of the stop script: success, an error status, and a script that
// cannot be started. Both failures must give false.
void TestWifiController::hotspotStop()
{
    WifiTestSim sim;
    wifiController wifi;
    QVERIFY(wifi.disableHotspot());
    QCOMPARE(sim.argsOf(QStringLiteral("stophostapd.sh")), QStringList { "wlan1" });
    sim.setStandInExit(QStringLiteral("stophostapd.sh"), 1);
    QVERIFY(!wifi.disableHotspot());
    QTest::ignoreMessage(QtWarningMsg, "could not disable hotspot");
    // The script still ends with status 1 here, so stopWifi() meets the same failure and reports
    // it as a warning.
    wifi.stopWifi();
    QFile::remove(sim.binDir() + QStringLiteral("/stophostapd.sh"));
    QVERIFY(!wifi.disableHotspot());
}

void TestWifiController::joinWritesExactFiles()
{
    WifiTestSim sim;
    sim.addNetwork("IEEE", "password");
    wifiController wifi;
    prepare(wifi, DK_TYPES::WIFI_MODE_INFRASTRUCTURE, QString());
    QSignalSpy state(&wifi, &wifiBaseClass::sendWifiState);
    QSignalSpy mode(&wifi, &wifiController::setWifiMode);
    QSignalSpy ssid(&wifi, &wifiController::setWifiSsid);
    QSignalSpy connected(&wifi, &wifiBaseClass::connectedToInfra);

    // A result of 0 means joined; the failures are compared with WIFI_ERR_CONNECT_FAILED in other
    // cases.
    QCOMPARE(wifi.connect2WLAN(QStringLiteral("IEEE"), QStringLiteral("password")), 0);

    QCOMPARE(sim.readFile(WPA_CONF), WPA_HEADER + IEEE_BLOCK);
    // Pins the header's length, so that an accidental change to the expected text in this test is
    // noticed as well.
    QCOMPARE(WPA_HEADER.size(), 272);
    QCOMPARE(permissions(sim, WPA_CONF), OWNER_ONLY);
    QCOMPARE(sim.readFile(INTERFACES), resource("wifi_interfaces.conf"));
    QCOMPARE(resource("wifi_interfaces.conf").count('\n'), 40);
    const QVector<QStringList> calls = sim.calls();
    // The order matters: the credentials are written first, then the running daemon is ended and
    // its control socket removed, and only then does the script start a new one. The SSID reaches
    // the script with its quotes as part of the argument. No DHCP run is listed, since the join
    // already has its address.
    QCOMPARE(calls, (QVector<QStringList> {
        { "wpa_passphrase", "IEEE" },   // the pass phrase on its input
        { "killall", "wpa_supplicant" },
        { "rm", sim.path(QStringLiteral("/var/run/wpa_supplicant/wlan1")) },
        { "startinfra.sh", "wlan1", WifiTestSim::MAC, "\"IEEE\"" },
        { "iw", "wlan1", "link" },      // the joined network's name
        { "iw", "wlan1", "link" },      // the association check
        { "iw", "wlan1", "link" },      // the link report's fresh reading
    }));
    // Other users can read the command line of a process, so the pass phrase must not be in one.
    // This looks through each recorded call, not just that of wpa_passphrase.
    for (const QStringList &call : calls)
        QVERIFY2(!call.join(QLatin1Char(' ')).contains(QLatin1String("password")), qPrintable(call.join(' ')));
    QVERIFY(!sim.readFile(WPA_CONF).contains("password"));
    // After a direct join the state is 3. A join asked for by pass phrase goes on to 5, as
    // passPhraseRequestJoinsAfterStoppingHotspot() shows.
    QCOMPARE(int(wifi.state()), 3);
    QCOMPARE(wifi.ssid(), QStringLiteral("IEEE"));
    QCOMPARE(wifi.getWifiMode(), 0);
    QCOMPARE(mode.count(), 1);
    QCOMPARE(mode.first().first().toInt(), 0);
    QCOMPARE(ssid.count(), 1);
    QCOMPARE(ssid.first(), (QVariantList { "IEEE", true }));
    QCOMPARE(state.count(), 1);
    QCOMPARE(state.first().first().value<DK_TYPES::eLEDErrorCodes>(), DK_TYPES::WIFI_CONNECTED);
    QCOMPARE(connected.count(), 1);
    // The report carries the name, the address and the MAC, in the order in which the announcement
    // of the address needs them all.
    QCOMPARE(connected.first(), (QVariantList { "IEEE", "192.168.1.77", WifiTestSim::MAC }));
}

void TestWifiController::passPhraseRequestJoinsAfterStoppingHotspot()
{
    WifiTestSim sim;
    sim.addNetwork("Home Net", "correct horse battery");
    wifiController wifi;
    prepare(wifi, DK_TYPES::WIFI_MODE_HOTSPOT, QString());
    // Brings the hotspot up first, so that the request below has something to stop.
    wifi.setHotspot();
    QCOMPARE(int(wifi.state()), 0);
    QSignalSpy connected(&wifi, &wifiBaseClass::connectedToInfra);
    QSignalSpy led(&wifi, &wifiBaseClass::setStatusLED);
    // Forgets the runs of the hotspot's start; calls.first() below is then the first program of
    // the request.
    sim.clearCalls();

    // The name has to be there before the pass phrase, because it is the pass phrase request that
    // runs the join.
    wifi.setSSID(QStringLiteral("Home Net"));
    wifi.setPassphrase(QStringLiteral("correct horse battery"));

    const QVector<QStringList> calls = sim.calls();
    QCOMPARE(calls.first(), (QStringList { "stophostapd.sh", "wlan1" }));
    QVERIFY(sim.callsOf(QStringLiteral("starthostapd.sh")).isEmpty());
    // Joined: 2, then 3 from the join's own check, then 5 from the request.
    QCOMPARE(int(wifi.state()), 5);
    // One report for each step of the state, at 3 and at 5, and the LED changes with each of them.
    QCOMPARE(connected.count(), 2);
    QCOMPARE(led.count(), 2);
    QCOMPARE(led.at(0).first().value<DK_TYPES::eLEDStatus>(), DK_TYPES::LED_STATUS_4);
    QCOMPARE(led.at(1).first().value<DK_TYPES::eLEDStatus>(), DK_TYPES::LED_STATUS_5);
    QCOMPARE(wifi.getWifiMode(), 0);
}

void TestWifiController::failedPassPhraseFallsBackToHotspot()
{
    WifiTestSim sim;
    // The network exists but expects another pass phrase, so the script runs and no address ever
    // arrives.
    sim.addNetwork("Home Net", "the right pass phrase");
    wifiController wifi;
    prepare(wifi, DK_TYPES::WIFI_MODE_HOTSPOT, QString());
    wifi.setHotspot();
    sim.clearCalls();
    QSignalSpy state(&wifi, &wifiBaseClass::sendWifiState);
    QSignalSpy disconnected(&wifi, &wifiBaseClass::disconnectedInfra);
    QSignalSpy mode(&wifi, &wifiController::setWifiMode);

    wifi.setSSID(QStringLiteral("Home Net"));
    QTest::ignoreMessage(QtWarningMsg, "Could not find the ssid. Reverting back to hotspot");
    // The fallback is expected to raise this warning too; it does not mean that the hotspot
    // failed, as the state of 0 below shows.
    QTest::ignoreMessage(QtWarningMsg, "unhandled event hotspot active");
    wifi.setPassphrase(QStringLiteral("a wrong pass phrase"));

    QCOMPARE(sim.callsOf(QStringLiteral("startinfra.sh")).size(), 1);
    // The start script runs once, then DHCP is tried three times before the join is given up.
    QCOMPARE(sim.callsOf(QStringLiteral("udhcpc")),
             QVector<QStringList>(3, QStringList { "udhcpc", "-i", "wlan1", "-n" }));
    QCOMPARE(state.count(), 1);
    QCOMPARE(state.first().first().value<DK_TYPES::eLEDErrorCodes>(), DK_TYPES::WIFI_ERR_CONNECT_FAILED);
    QCOMPARE(disconnected.count(), 1);
    QCOMPARE(sim.callsOf(QStringLiteral("starthostapd.sh")).size(), 1);
    QCOMPARE(int(wifi.state()), 0);
    QCOMPARE(wifi.getWifiMode(), 1);
    // Only the return to the hotspot is reported as a mode; the failed attempt adds no report of
    // mode 0.
    QCOMPARE(mode.count(), 1);
    QCOMPARE(mode.first().first().toInt(), 1);
    QCOMPARE(sim.readFile(INTERFACES), resource("hotspot_interfaces.conf"));
}

void TestWifiController::refusedValuesWriteAndRunNothing_data()
{
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<QString>("passphrase");
    // Written unchanged, the quote would end the value and the following lines would start a
    // second network block.
    QTest::newRow("quote and new network") << "evil\"\nnetwork={\nssid=\"x" << "password1";
    QTest::newRow("quote ends the value") << "a\"b" << "password1";
    QTest::newRow("control character") << "tab\there" << "password1";
    // One byte more than the 32 that a network name may have.
    QTest::newRow("33 bytes") << QString(33, QLatin1Char('s')) << "password1";
    // The limit is in bytes and not in characters: 17 characters of two bytes each make 34.
    QTest::newRow("17 two-byte characters") << QString(17, QChar(0xe9)) << "password1";
    QTest::newRow("empty name") << "" << "password1";
    // A WPA pass phrase has 8 to 63 characters; this row and the next lie just outside at either
    // end.
    QTest::newRow("pass phrase of 7") << "Home" << "1234567";
    QTest::newRow("pass phrase of 64") << "Home" << QString(64, QLatin1Char('p'));
    QTest::newRow("pass phrase with a line") << "Home" << "password\nctrl_interface=/tmp";
    QTest::newRow("pass phrase with a quote") << "Home" << "pass\"word";
}

void TestWifiController::refusedValuesWriteAndRunNothing()
{
    QFETCH(QString, ssid);
    QFETCH(QString, passphrase);
    WifiTestSim sim;
    wifiController wifi;
    // prepare() is not used, so no hostapd file is involved and only the refused values could
    // cause a write or a run.
    wifi.setMemberVars(DK_TYPES::WIFI_MODE_INFRASTRUCTURE, QString());
    QSignalSpy state(&wifi, &wifiBaseClass::sendWifiState);
    QSignalSpy disconnected(&wifi, &wifiBaseClass::disconnectedInfra);

    // Both ways in are tried with the same values: the one that only writes the file and the one
    // that joins.
    QCOMPARE(wifi.updateWPASupp(ssid, passphrase), int(DK_TYPES::WIFI_ERR_CONNECT_FAILED));
    QCOMPARE(wifi.connect2WLAN(ssid, passphrase), int(DK_TYPES::WIFI_ERR_CONNECT_FAILED));

    QVERIFY(!QFile::exists(sim.path(WPA_CONF)));
    QVERIFY(sim.calls().isEmpty());
    // Two refused calls but a single report: the failure is signalled once and not for each of
    // them.
    QCOMPARE(state.count(), 1);
    QCOMPARE(state.first().first().value<DK_TYPES::eLEDErrorCodes>(), DK_TYPES::WIFI_ERR_CONNECT_FAILED);
    QCOMPARE(disconnected.count(), 1);
    QCOMPARE(int(wifi.state()), 2);
}

void TestWifiController::failedPassphraseToolKeepsFile_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("error status") << "status";
    QTest::newRow("no network block") << "no block";
    QTest::newRow("does not start") << "missing";
}

// A failing tool must not cost the unit its stored network, so the previous contents are compared
// byte for byte.
void TestWifiController::failedPassphraseToolKeepsFile()
{
    QFETCH(QString, how);
    WifiTestSim sim;
    // A valid file for a different network than the one asked for below; keeping it therefore
    // cannot be a case of known credentials.
    const QByteArray before = WPA_HEADER + IEEE_BLOCK;
    sim.writeFile(WPA_CONF, before);
    if (how == QLatin1String("status")) {
        sim.setStandInOutput(QStringLiteral("wpa_passphrase"), "Passphrase must be 8..63 characters\n");
        sim.setStandInExit(QStringLiteral("wpa_passphrase"), 1);
    } else if (how == QLatin1String("no block")) {
        // The tool ends well but prints no network block, so its exit status alone does not
        // decide.
        sim.setStandInOutput(QStringLiteral("wpa_passphrase"), "something else\n");
    } else {
        // The program is taken away, so the attempt to start it fails.
        QFile::remove(sim.binDir() + QStringLiteral("/wpa_passphrase"));
    }
    wifiController wifi;
    QTest::ignoreMessage(QtWarningMsg, "wpa_passphrase failed; wpa_supplicant.conf left as it was");
    QCOMPARE(wifi.updateWPASupp(QStringLiteral("Other Net"), QStringLiteral("pass phrase 2")),
             int(DK_TYPES::WIFI_ERR_CONNECT_FAILED));
    QCOMPARE(sim.readFile(WPA_CONF), before);
}

void TestWifiController::knownCredentialsKeepFile()
{
    WifiTestSim sim;
    sim.addNetwork("IEEE", "password");
    const QByteArray before = WPA_HEADER + IEEE_BLOCK;
    sim.writeFile(WPA_CONF, before);
    // Makes the file readable for others. The contents will be kept, but the join has to take this
    // right away again.
    QFile::setPermissions(sim.path(WPA_CONF), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    wifiController wifi;
    wifi.setMemberVars(DK_TYPES::WIFI_MODE_INFRASTRUCTURE, QString());
    QCOMPARE(wifi.connect2WLAN(QStringLiteral("IEEE"), QStringLiteral("password")), 0);
    QCOMPARE(sim.readFile(WPA_CONF), before);
    QCOMPARE(permissions(sim, WPA_CONF), OWNER_ONLY);
    // The tool runs although the network is known, because the stored key can only be compared
    // with a newly derived one.
    QCOMPARE(sim.callsOf(QStringLiteral("wpa_passphrase")), (QVector<QStringList> { { "wpa_passphrase", "IEEE" } }));
    // The daemon is restarted and the script runs all the same.
    QCOMPARE(sim.callsOf(QStringLiteral("killall")).size(), 1);
    QCOMPARE(sim.callsOf(QStringLiteral("startinfra.sh")).size(), 1);

    // A file of an earlier build, with the pass phrase in plain text, is
    // written anew without it.
    sim.writeFile(WPA_CONF, WPA_HEADER + "network={\n\tssid=\"IEEE\"\n\t#psk=\"password\"\n"
                            "\tpsk=f42c6fc52df0ebef9ebb4b90b38a5f902e83fe1b135a70e23aed762e9710a12e\n}\n");
    // The key matches, but the line with the plain pass phrase makes the file differ, so it is
    // replaced and not kept.
    QCOMPARE(wifi.updateWPASupp(QStringLiteral("IEEE"), QStringLiteral("password")), 0);
    QCOMPARE(sim.readFile(WPA_CONF), before);

    // A new pass phrase for a known network: header and one block only.
    QCOMPARE(wifi.updateWPASupp(QStringLiteral("IEEE"), QStringLiteral("another password")), 0);
    const QByteArray after = sim.readFile(WPA_CONF);
    QVERIFY(after.startsWith(WPA_HEADER + "network={\n\tssid=\"IEEE\"\n\tpsk="));
    QVERIFY(!after.contains("another"));
    // The new block takes the place of the old one. A block added behind it would leave two
    // entries for the same name.
    QCOMPARE(after.count("network={"), 1);
}

void TestWifiController::nonAsciiSsid()
{
    WifiTestSim sim;
    // 11 characters but 14 bytes in UTF-8, since the accented letter takes two and the cup three.
    // That is within the limit of 32.
    const QString name = QStringLiteral("Caf\u00e9 \u2615 Gast");
    sim.addNetwork(name.toUtf8(), "password");
    wifiController wifi;
    wifi.setMemberVars(DK_TYPES::WIFI_MODE_INFRASTRUCTURE, QString());
    QCOMPARE(wifi.connect2WLAN(name, QStringLiteral("password")), 0);
    QCOMPARE(sim.argsOf(QStringLiteral("wpa_passphrase")), QStringList { name });
    // The quotes belong to the argument itself, and the name between them must arrive as the same
    // UTF-8 text.
    QCOMPARE(sim.argsOf(QStringLiteral("startinfra.sh")).last(), QLatin1Char('"') + name + QLatin1Char('"'));
    QVERIFY(sim.readFile(WPA_CONF).contains("ssid=\"" + name.toUtf8() + "\"\n"));
    QCOMPARE(wifi.ssid(), name);
}

void TestWifiController::addressAtSecondDhcpRun()
{
    WifiTestSim sim;
    // Counts its runs in a file, as each run is a new process. The first finds no file and writes
    // 1, the second reads 1, writes 2 and sets the address. The last line makes both end with
    // status 0, which the failed comparison in the first run would not.
    sim.setStandInHook(QStringLiteral("udhcpc"),
                       "count=$VALD_SIM_ROOT/sim/udhcpc.count\n"
                       "n=$(( $(cat \"$count\" 2>/dev/null || echo 0) + 1 ))\n"
                       "echo $n >\"$count\"\n"
                       "[ $n -ge 2 ] && echo 192.168.1.80 >\"$VALD_SIM_ROOT/sys/class/net/wlan1/ipv4\"\n"
                       "exit 0\n");
    wifiController wifi;
    wifi.setMemberVars(DK_TYPES::WIFI_MODE_INFRASTRUCTURE, QString());
    QTest::ignoreMessage(QtDebugMsg, "Connect retry 1");
    QTest::ignoreMessage(QtDebugMsg, "Connect retry 2");
    // The name is not among the simulated networks, so the start script brings no address and the
    // DHCP retries have to.
    QCOMPARE(wifi.connect2WLAN(QStringLiteral("Unlisted"), QStringLiteral("password")), 0);
    // The retries stop at the first address; the third one allowed is not used.
    QCOMPARE(sim.callsOf(QStringLiteral("udhcpc")).size(), 2);
    QCOMPARE(wifi.readIPAddress(), QStringLiteral("192.168.1.80"));
}

void TestWifiController::startWlanThenHotspotKillsDaemon()
{
    WifiTestSim sim;
    wifiController wifi;
    prepare(wifi, DK_TYPES::WIFI_MODE_HOTSPOT, QString());
    QSignalSpy mode(&wifi, &wifiController::setWifiMode);
    wifi.startWLAN();
    // The last argument is empty because no network was named. argsOf() leaves out the program's
    // name, while callsOf() includes it.
    QCOMPARE(sim.argsOf(QStringLiteral("startinfra.sh")), (QStringList { "wlan1", WifiTestSim::MAC, "" }));
    QCOMPARE(mode.count(), 1);
    QCOMPARE(mode.first().first().toInt(), 0);
    QCOMPARE(wifi.getWifiMode(), 0);

    wifi.setHotspot();
    // The hotspot and wpa_supplicant use the same interface, so coming from mode 0 the daemon and
    // its control socket go first.
    QCOMPARE(sim.argsOf(QStringLiteral("killall")), QStringList { "wpa_supplicant" });
    QCOMPARE(sim.callsOf(QStringLiteral("rm")).size(), 1);
    QCOMPARE(sim.callsOf(QStringLiteral("starthostapd.sh")).size(), 1);
    QCOMPARE(wifi.getWifiMode(), 1);
}

void TestWifiController::hungChildIsCut()
{
    WifiTestSim sim;
    sim.setStandInHook(QStringLiteral("startinfra.sh"), "exec sleep 60\n");
    wifiController wifi;
    wifi.setChildTimeLimits(3000, 30000);
    QElapsedTimer elapsed;
    elapsed.start();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("startinfra.sh.* did not finish within 3000 ms")));
    wifi.startWLAN();
    // Cut at its limit (generously bounded for a busy machine), and the next
    // request runs.
    QVERIFY(elapsed.elapsed() < 40000);
    QCOMPARE(wifi.getWifiMode(), 0);
    // Back to a long limit for the next command, which is meant to succeed and not to be cut.
    wifi.setChildTimeLimits(120000, 30000);
    QVERIFY(wifi.disableHotspot());
    QCOMPARE(sim.callsOf(QStringLiteral("stophostapd.sh")).size(), 1);
}

void TestWifiController::oneLimitForStartAndRun_data()
{
    QTest::addColumn<int>("startMSec");
    // 0 means that no HeldStart is created and the whole limit goes to the run.
    QTest::newRow("slow run") << 0;
    // 4000 of the 6000 ms pass before the program runs at all, so about 2000 are left for it.
    QTest::newRow("slow start, slow run") << 4000;
}

// A command's limit bounds its start and its run together: what a slow
// start took is not given to the run again.
void TestWifiController::oneLimitForStartAndRun()
{
    QFETCH(int, startMSec);
    const int limit = 6000;
    WifiTestSim sim;
    sim.setStandInHook(QStringLiteral("startinfra.sh"), "exec sleep 60\n");
    // Declared after the simulation and so destroyed before it: the lease is given up while the
    // file still exists.
    std::unique_ptr<HeldStart> held;
    if (startMSec > 0) {
        held.reset(new HeldStart(sim.binDir() + QStringLiteral("/startinfra.sh"), startMSec));
        // Checks that the lease was really granted; without it the start would not be slow and the
        // row would test nothing new.
        QVERIFY(held->isHolding());
    }
    wifiController wifi;
    wifi.setChildTimeLimits(limit, 30000);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("startinfra.sh.* did not finish within %1 ms").arg(limit)));
    QElapsedTimer elapsed;
    elapsed.start();
    wifi.startWLAN();
    // With a limit of 6000 and a start of 4000, one common limit ends near 6000 ms and a fresh
    // limit for the run near 10000. The accepted range, from 5900 to below 8000, tells them apart.
    const qint64 took = elapsed.elapsed();
    // Confirms that the exec did wait, so that the time measured includes the slow start.
    if (held)
        QVERIFY(held->execWaited());
    QCOMPARE(sim.callsOf(QStringLiteral("startinfra.sh")).size(), 1);
    // Cut at the limit: a second limit for the run would end past
    // limit + start; the margin is what a busy machine takes to end it.
    QVERIFY2(took >= limit - 100 && took < limit + 2000, qPrintable(QString::number(took)));
}

// init() follows the mode it was given. Each mode has its own block, so the recorded calls and the
// controller of the first are gone before the second begins.
void TestWifiController::startUpByMode()
{
    {
        WifiTestSim sim;
        wifiController wifi;
        prepare(wifi, DK_TYPES::WIFI_MODE_HOTSPOT, QStringLiteral("Home"));
        wifi.init();
        QCOMPARE(sim.callsOf(QStringLiteral("starthostapd.sh")).size(), 1);
        QCOMPARE(int(wifi.state()), 0);
    }
    {
        WifiTestSim sim;
        wifiController wifi;
        wifi.setMemberVars(DK_TYPES::WIFI_MODE_INFRASTRUCTURE, QStringLiteral("Home"));
        QSignalSpy led(&wifi, &wifiBaseClass::setStatusLED);
        wifi.init();
        // The start script is the only program: no name is passed, and the network is left to the
        // stored configuration.
        QCOMPARE(sim.calls(), (QVector<QStringList> { { "startinfra.sh", "wlan1", WifiTestSim::MAC, "" } }));
        QCOMPARE(int(wifi.state()), 2);
        // The last known name is taken over at once, although nothing has confirmed the
        // association and the state is still 2.
        QCOMPARE(wifi.ssid(), QStringLiteral("Home"));
        QCOMPARE(led.count(), 1);
    }
}

void TestWifiController::readSsid_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QString>("ssid");
    QTest::newRow("not connected") << QByteArray("Not connected.\n") << "";
    // The words count in any case of letters, and they win over an SSID line that follows.
    QTest::newRow("upper case") << QByteArray("NOT CONNECTED\n\tSSID: x\n") << "";
    QTest::newRow("associated") << QByteArray("Connected to 02:00:00:00:01:00 (on wlan1)\n\tSSID: Home Net\n\tfreq: 5180\n")
                                << "Home Net";
    QTest::newRow("UTF-8") << QByteArray("\tSSID: Caf\xc3\xa9\n") << QStringLiteral("Caf\u00e9");
    // The size is given because the array would otherwise end at the zero byte. The name must end
    // there, while the rest of the line is dropped.
    QTest::newRow("zero byte") << QByteArray("\tSSID: ab\0cd\n", 14) << "ab";
    QTest::newRow("no SSID line") << QByteArray("command failed: No such device (-19)\n") << "";
    // readSsid() turns this row into a tool that fails, so no output and an error status come
    // together.
    QTest::newRow("nothing") << QByteArray() << "";
}

void TestWifiController::readSsid()
{
    QFETCH(QByteArray, output);
    QFETCH(QString, ssid);
    WifiTestSim sim;
    if (output.isEmpty())
        sim.setStandInExit(QStringLiteral("iw"), 1);
    else
        sim.setStandInOutput(QStringLiteral("iw"), output);
    wifiController wifi;
    QCOMPARE(wifi.readSSID(), ssid);
    QCOMPARE(sim.argsOf(QStringLiteral("iw")), (QStringList { "wlan1", "link" }));
}

void TestWifiController::associationCheck()
{
    WifiTestSim sim;
    // An address alone is set, with no association; the first check below must not take it for a
    // connection.
    sim.setAddress(QStringLiteral("wlan1"), "192.168.1.77");
    wifiController wifi;
    wifi.setMemberVars(DK_TYPES::WIFI_MODE_INFRASTRUCTURE, QStringLiteral("Old"));
    // Puts the state machine into state 2, the one in which the checks below look for the network.
    emit wifi.sendWifiEvent(WIFI_EVENT_INFRA_SEARCHING);
    QSignalSpy connected(&wifi, &wifiBaseClass::connectedToInfra);

    QTest::ignoreMessage(QtDebugMsg, "SSID connection lost");
    // Without an association the remembered name "Old" is cleared, and the state stays where it
    // was.
    wifi.wlanSSIDCheck();
    QCOMPARE(connected.count(), 0);
    QCOMPARE(wifi.lastSsid(), QString());
    QCOMPARE(int(wifi.state()), 2);

    sim.setAssociated("Home Net");
    // Each check that finds the network moves one step, from 2 to 3 and then from 3 to 5, and each
    // step is reported.
    wifi.wlanSSIDCheck();
    QCOMPARE(int(wifi.state()), 3);
    QCOMPARE(wifi.lastSsid(), QStringLiteral("Home Net"));
    wifi.wlanSSIDCheck();
    QCOMPARE(int(wifi.state()), 5);
    QCOMPARE(connected.count(), 2);
}

void TestWifiController::readAddress()
{
    WifiTestSim sim;
    wifiController wifi;
    QTest::ignoreMessage(QtWarningMsg, "Couldn't determine wlan ipv4!");
    QCOMPARE(wifi.readIPAddress(), QString());
    sim.setAddress(QStringLiteral("wlan1"), "192.168.2.1");
    // The loopback address is there to be passed over, since its interface name does not hold
    // "wlan1".
    sim.setAddress(QStringLiteral("lo"), "127.0.0.1");
    QCOMPARE(wifi.readIPAddress(), QStringLiteral("192.168.2.1"));
    // A later interface whose name holds "wlan1" wins.
    sim.writeFile(QStringLiteral("/sys/class/net/p2p-wlan1-0/ifindex"), "9\n");
    sim.setAddress(QStringLiteral("p2p-wlan1-0"), "192.168.49.1");
    // This is how the address of a Wi-Fi Direct group is found: its interface comes after wlan1,
    // and its name contains that of wlan1.
    QCOMPARE(wifi.readIPAddress(), QStringLiteral("192.168.49.1"));
}

void TestWifiController::leaveInfrastructure()
{
    WifiTestSim sim;
    sim.writeFile(WPA_CONF, WPA_HEADER + IEEE_BLOCK);
    wifiController wifi;
    QCOMPARE(wifi.disconnectFromInfra(), 0);
    QCOMPARE(sim.argsOf(QStringLiteral("wpa_cli")), (QStringList { "remove_network", "0" }));
    QCOMPARE(sim.readFile(WPA_CONF), QByteArray());
    // Reading cannot tell an emptied file from a missing one, so the existence is checked on its
    // own: the file must stay.
    QVERIFY(QFile::exists(sim.path(WPA_CONF)));

    // Text on the error output is taken as a failure, and the result is then -8 instead of 0.
    sim.setStandInHook(QStringLiteral("wpa_cli"), "echo 'Failed to connect to wpa_supplicant' >&2\n");
    QTest::ignoreMessage(QtWarningMsg, "Couldn't disconnect from WLAN");
    QCOMPARE(wifi.disconnectFromInfra(), -8);
}

void TestWifiController::wifiDirectFallsBackToHotspot_data()
{
    QTest::addColumn<QByteArray>("scriptOutput");
    QTest::newRow("AP-DISABLED") << QByteArray("wlan1: AP-DISABLED\n");
    // Nothing in the output names a failure, but no group interface appears either, and that alone
    // must lead to the fallback.
    QTest::newRow("no group interface") << QByteArray("started\n");
}

void TestWifiController::wifiDirectFallsBackToHotspot()
{
    QFETCH(QByteArray, scriptOutput);
    WifiTestSim sim;
    sim.setStandInOutput(QStringLiteral("startwifidirect.sh"), scriptOutput);
    wifiController wifi;
    prepare(wifi, DK_TYPES::WIFI_MODE_HOTSPOT, QString());
    QTest::ignoreMessage(QtWarningMsg, "FAILED to enable WiFi direct mode switching to Hotspot mode!!");
    QTest::ignoreMessage(QtWarningMsg, "Enable Wifi Direct mode failed.");
    wifi.setP2p();

    // The hotspot is stopped before the first try, since both use wlan1.
    QCOMPARE(sim.calls().first(), (QStringList { "stophostapd.sh", "wlan1" }));
    const QVector<QStringList> tries = sim.callsOf(QStringLiteral("startwifidirect.sh"));
    QCOMPARE(tries.size(), 3);
    QCOMPARE(tries.first().mid(1), (QStringList { "wlan1", WifiTestSim::MAC, "021A7D4CEEFF" }));
    // As many runs as tries: the daemon is ended and the interface is handled anew for each of the
    // three.
    QCOMPARE(sim.callsOf(QStringLiteral("killall")).size(), 3);
    QCOMPARE(sim.callsOf(QStringLiteral("ifconfig")).size(), 3);
    QCOMPARE(sim.callsOf(QStringLiteral("starthostapd.sh")).size(), 1);
    QCOMPARE(int(wifi.state()), 0);
    QCOMPARE(wifi.getWifiMode(), 1);
    // The push-button timer belongs to a running group, so none may be left after the fallback.
    QVERIFY(!wifi.wpsPbcTimer());
}

void TestWifiController::wifiDirectRunsAndLeaves()
{
    WifiTestSim sim;
    wifiController wifi;
    prepare(wifi, DK_TYPES::WIFI_MODE_HOTSPOT, QString());
    QSignalSpy mode(&wifi, &wifiController::setWifiMode);
    QTest::ignoreMessage(QtDebugMsg, "WiFi Direct active!!");
    wifi.setP2p();
    QCOMPARE(int(wifi.state()), 6);
    QCOMPARE(wifi.getWifiMode(), 2);
    QCOMPARE(mode.count(), 1);
    QCOMPARE(mode.first().first().toInt(), 2);
    QCOMPARE(sim.callsOf(QStringLiteral("startwifidirect.sh")).size(), 1);
    // wlan1 is not asked for by name here: the group's own interface wins, as readAddress() shows.
    QCOMPARE(wifi.readIPAddress(), QStringLiteral("192.168.49.1"));

    QTimer *timer = wifi.wpsPbcTimer();
    QVERIFY(timer);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 15000);
    // A second request keeps the running timer. Two timers would open the group twice in each
    // period.
    wifi.onStartP2pWpsPbcTimer();
    QCOMPARE(wifi.wpsPbcTimer(), timer);
    // Each period opens the group for one push-button join.
    timer->setInterval(20);
    // Waiting here lets the event loop run the timer, now every 20 ms instead of 15 s. Two calls
    // show that it repeats.
    QTRY_VERIFY_WITH_TIMEOUT(sim.callsOf(QStringLiteral("wpa_cli")).size() >= 2, 20000);
    QCOMPARE(sim.argsOf(QStringLiteral("wpa_cli")), (QStringList { "-ip2p-wlan1-0", "wps_pbc" }));

    sim.clearCalls();
    wifi.setHotspot();
    QVERIFY(!wifi.wpsPbcTimer());
    // The group is removed through the daemon, so this has to come before the daemon is ended.
    QCOMPARE(sim.calls().at(0), (QStringList { "wpa_cli", "p2p_group_remove", "p2p-wlan1-0" }));
    QCOMPARE(sim.calls().at(1), (QStringList { "killall", "wpa_supplicant" }));
    QCOMPARE(sim.callsOf(QStringLiteral("starthostapd.sh")).size(), 1);
    QCOMPARE(int(wifi.state()), 0);
}

void TestWifiController::wifiDirectPeers()
{
    WifiTestSim sim;
    wifiController wifi;
    wifi.setMemberVars(DK_TYPES::WIFI_MODE_HOTSPOT, QString());
    // Outside Wi-Fi Direct nothing runs.
    wifi.removeP2pGroup();
    wifi.saveP2pClientMacAddr();
    QVERIFY(sim.calls().isEmpty());

    // Only the mode is set; no group is started, which is enough for the peer commands to run.
    wifi.setMemberVars(DK_TYPES::WIFI_MODE_DIRECT, QString());
    wifi.saveP2pClientMacAddr();
    QVERIFY(wifi.peerAddresses().isEmpty());
    // An empty answer is not remembered, so the next request asks again and makes two calls.
    wifi.saveP2pClientMacAddr();
    QCOMPARE(sim.callsOf(QStringLiteral("wpa_cli")).size(), 2);

    sim.clearCalls();
    sim.setStandInOutput(QStringLiteral("wpa_cli"), "aa:bb:cc:00:00:01\n\naa:bb:cc:00:00:02\n");
    wifi.saveP2pClientMacAddr();
    // Once addresses are known a further request does not ask again, so the list below holds a
    // single call. The blank line between the two addresses is no peer.
    wifi.saveP2pClientMacAddr();
    QCOMPARE(sim.calls(), (QVector<QStringList> { { "wpa_cli", "-ip2p-wlan1-0", "p2p_peers" } }));
    QCOMPARE(wifi.peerAddresses(), (QVector<QString> { "aa:bb:cc:00:00:01", "aa:bb:cc:00:00:02" }));

    sim.clearCalls();
    wifi.removeP2pClientMacAddr();
    QCOMPARE(sim.calls(), (QVector<QStringList> {
        { "wpa_cli", "-ip2p-wlan1-0", "p2p_remove_client", "aa:bb:cc:00:00:01" },
        { "wpa_cli", "-ip2p-wlan1-0", "p2p_remove_client", "aa:bb:cc:00:00:02" } }));
    QVERIFY(wifi.peerAddresses().isEmpty());
    sim.clearCalls();
    // The list was emptied by the first removal, so a repeat finds nobody to remove and runs
    // nothing.
    wifi.removeP2pClientMacAddr();
    QVERIFY(sim.calls().isEmpty());
    wifi.removeP2pGroup();
    QCOMPARE(sim.calls(), (QVector<QStringList> { { "wpa_cli", "p2p_group_remove", "p2p-wlan1-0" } }));
}

// Each text is put to both checks. A name may have 1 to 32 bytes and a pass phrase 8 to 63, so a
// text can pass one and fail the other.
void TestWifiController::credentialCheck_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ssid");
    QTest::addColumn<bool>("passphrase");
    QTest::newRow("plain") << "Home Net 5G" << true << true;
    QTest::newRow("32 bytes") << QString(32, QLatin1Char('x')) << true << true;
    // 16 characters of two bytes make exactly 32, the last length accepted for a name.
    QTest::newRow("16 two-byte characters") << QString(16, QChar(0xe9)) << true << true;
    QTest::newRow("33 bytes") << QString(33, QLatin1Char('x')) << false << true;
    QTest::newRow("63") << QString(63, QLatin1Char('p')) << false << true;
    QTest::newRow("64") << QString(64, QLatin1Char('p')) << false << false;
    QTest::newRow("one") << "a" << true << false;
    QTest::newRow("8") << "12345678" << true << true;
    QTest::newRow("empty") << "" << false << false;
    // Of these characters only the double quote is refused, since it ends the value in
    // wpa_supplicant.conf; the single quote and the backslash pass.
    QTest::newRow("single quote, backslash") << "it's a \\ net" << true << true;
    QTest::newRow("double quote") << "say \"hi\"" << false << false;
    QTest::newRow("line feed") << "line\nbreak" << false << false;
    QTest::newRow("carriage return") << "line\rbreak" << false << false;
    // Delete has the code 0x7f, above the letters, so looking for codes below the space would miss
    // it.
    QTest::newRow("delete") << QStringLiteral("del\x7f net") << false << false;
    // This separator lies outside ASCII. It is refused while the accented letters above are
    // accepted, so not being ASCII is no reason by itself.
    QTest::newRow("line separator") << QStringLiteral("a\u2028b passphrase") << false << false;
}

void TestWifiController::credentialCheck()
{
    QFETCH(QString, text);
    QFETCH(bool, ssid);
    QFETCH(bool, passphrase);
    QCOMPARE(WifiCredentialCheck::isValidSsid(text), ssid);
    QCOMPARE(WifiCredentialCheck::isValidPassphrase(text), passphrase);
}

QTEST_GUILESS_MAIN(TestWifiController)
#include "tst_wificontroller.moc"
