#include "SimBoard.h"
#include "TestBus.h"
#include "TestSim.h"
#include "TiedProcess.h"

#include <QtDBus>
#include <QtTest>

#include <csignal>

namespace {

struct tBattStatus {
    int adc;
    int pct;
    bool charge;
    bool operator==(const tBattStatus &o) const { return adc == o.adc && pct == o.pct && charge == o.charge; }
};

}

// A running dravik on the simulated board: what the board reports reaches
// D-Bus, and an empty battery powers the unit off.
class TestSimBoard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void boardReachesDBus();

public slots:
    void onBattStatus(int adc, int pct, bool charge) { mBattery.append({ adc, pct, charge }); }

private:
    bool sawBattery(int adc, int pct, bool charge) const { return mBattery.contains({ adc, pct, charge }); }

    TestBus mBus;
    QVector<tBattStatus> mBattery;
};

void TestSimBoard::initTestCase()
{
    QVERIFY(mBus.start());
    QVERIFY(QDBusConnection::systemBus().connect(QString(), QStringLiteral("/"), QStringLiteral("com.valdrix.Dravik"),
                                                 QStringLiteral("battStatus"), this,
                                                 SLOT(onBattStatus(int,int,bool))));
}

void TestSimBoard::boardReachesDBus()
{
    TestSim sim;
    TiedProcess dravik;
    dravik.setProcessChannelMode(QProcess::MergedChannels);
    dravik.start(QStringLiteral(DRAVIK_BIN), QStringList());
    QVERIFY(dravik.waitForStarted());

    // A healthy unit: a full 18 V pack, no charger.
    QTRY_VERIFY_WITH_TIMEOUT(sawBattery(920, 100, false), 15000);

    QVERIFY(SimBoard::setExtBattery(820));
    QTRY_VERIFY_WITH_TIMEOUT(sawBattery(820, 50, false), 10000);

    QVERIFY(SimBoard::setRegister(SimBoard::CHG_BUS, SimBoard::CHG_ADDR, 8, 0xA4));
    QTRY_VERIFY_WITH_TIMEOUT(sawBattery(820, 50, true), 10000);

    // A transient failure of the board changes no reported value.
    const int before = mBattery.size();
    QVERIFY(SimBoard::failAccesses(SimBoard::BTN_BUS, SimBoard::BTN_ADDR, 7));
    QVERIFY(SimBoard::failAccesses(SimBoard::CHG_BUS, SimBoard::CHG_ADDR, 7));
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(SimI2CBus::devicePath(SimBoard::BTN_BUS, SimBoard::BTN_ADDR) + "/error")
                             && !QFile::exists(SimI2CBus::devicePath(SimBoard::CHG_BUS, SimBoard::CHG_ADDR) + "/error"),
                             10000);
    QTRY_VERIFY_WITH_TIMEOUT(mBattery.size() >= before + 6, 10000);
    for (int i = before; i < mBattery.size(); ++i)
        QVERIFY(mBattery.at(i) == (tBattStatus { 820, 50, true }));
    QVERIFY(sim.callsOf(QStringLiteral("poweroff")).isEmpty());

    // The pack runs empty: reported as 0 %, then the unit goes down.
    QVERIFY(SimBoard::setExtBattery(690));
    QTRY_VERIFY_WITH_TIMEOUT(sawBattery(690, 0, true), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!sim.callsOf(QStringLiteral("poweroff")).isEmpty(), 10000);
    QCOMPARE(sim.callsOf(QStringLiteral("poweroff")).first(),
             (QStringList { QStringLiteral("poweroff"), QStringLiteral("-n"), QStringLiteral("-f") }));

    ::kill(static_cast<pid_t>(dravik.processId()), SIGTERM);
    QVERIFY(dravik.waitForFinished(5000));
    QCOMPARE(dravik.exitCode(), 0);
    const QByteArray log = dravik.readAll();
    // Each poll cycle asks again while the pack stays empty, and each request
    // runs the whole sequence; on the unit the first power-off ends it all,
    // here the stand-in returns. Every request names the empty pack.
    const int requests = log.count("Shutting down due to reason");
    QVERIFY(requests >= 1);
    QCOMPARE(log.count("Shutting down due to reason Shutdown Low External Battery"), requests);
    QVERIFY(sim.callsOf(QStringLiteral("poweroff")).size() <= requests);
}

QTEST_GUILESS_MAIN(TestSimBoard)
#include "tst_simboard.moc"
