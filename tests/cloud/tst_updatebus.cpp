/*
 * Starts the dravik binary as a child process on a test bus, with a simulated unit as its file
 * system, and drives it only through D-Bus calls and signals. The bus, the simulated unit, the
 * keys and the process are set up once and shared, so each test starts from the state the one
 * before left. Each test places a package, subscribes to the signals, sends the request, then
 * checks the reported result against the files and the recorded reboot calls.
 */
#include "TestBus.h"
#include "TestSim.h"
#include "UpdateTestSupport.h"
#include "TiedProcess.h"

#include <QtDBus>
#include <QtTest>

#include <memory>

using namespace UpdateTest;

namespace {
const QString SERVICE = QStringLiteral("com.valdrix.Dravik");
}

// dravik as a process: packages handed over with requestUpdateFW, as the
// user interface does, end with fWStatus on the bus.
class TestUpdateBus : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void unsignedPackageFails();
    // Before the successful update, after which the unit restarts.
    void bombIsRefusedWhileTheBusIsServed();
    void signedPackageFromTheSDCardReboots();

private:
    bool putPackage(const QString &unitPath, bool sign);

    // Members are destroyed in reverse order, so the process object goes before the keys, the
    // simulated unit and the bus it uses.
    TestBus mBus;
    std::unique_ptr<TestSim> mSim;
    QTemporaryDir mKeyDir;
    QTemporaryDir mStage;
    tKeys mKeys;
    TiedProcess mDravik;
};

void TestUpdateBus::initTestCase()
{
    mKeys = makeKeys(mKeyDir.path(), QStringLiteral("unit"));
    QVERIFY(!mKeys.publicKey.isEmpty());
    mSim.reset(new TestSim);
    QVERIFY(installKey(*mSim, mKeys));
    QVERIFY(mBus.start());
    // No size cap: the bomb below is read until the time limit ends it.
    qputenv("VALD_UPDATE_MAX_BYTES", "4611686018427387904");
    // The child inherits this environment, so both variables must be set before start(). The 8 s
    // limit also stays below the 10 s the other tests wait for a result.
    qputenv("VALD_UPDATE_UNPACK_TIMEOUT_MS", "8000");
    mDravik.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    mDravik.start(QStringLiteral(DRAVIK_BIN), QStringList());
    QVERIFY(mDravik.waitForStarted());
    // A started process has not yet claimed its bus name, and a call made before that would fail.
    QTRY_VERIFY_WITH_TIMEOUT(QDBusConnection::systemBus().interface()->isServiceRegistered(SERVICE).value(), 15000);
}

void TestUpdateBus::cleanupTestCase()
{
    // After a failed initTestCase() the process may never have started.
    if (mDravik.state() != QProcess::NotRunning) {
        mDravik.terminate();
        mDravik.waitForFinished(10000);
    }
}

bool TestUpdateBus::putPackage(const QString &unitPath, bool sign)
{
    // Both variants carry the same file and command, so only the signature tells them apart.
    const QString package = makePackage(mStage.filePath(QStringLiteral("p")), { { "app", "new app" } },
                                        "ADD,app,/mnt/appdata\n", sign ? mKeys.privateKey : QString());
    return placePackage(*mSim, package, unitPath);
}

void TestUpdateBus::unsignedPackageFails()
{
    QVERIFY(putPackage(QStringLiteral("/mnt/appdata/update.tar"), false));
    QDBusInterface dravik(SERVICE, QStringLiteral("/"), SERVICE, QDBusConnection::systemBus());
    // The spies must exist before the request, or an early signal would be lost.
    QSignalSpy result(&dravik, SIGNAL(fWStatus(bool)));
    QSignalSpy status(&dravik, SIGNAL(appStatus(int,QString,QString)));
    QCOMPARE(dravik.call(QStringLiteral("requestUpdateFW"), QStringLiteral("/mnt/appdata/update.tar")).type(),
             QDBusMessage::ReplyMessage);
    QVERIFY(result.wait(10000));
    QCOMPARE(result.first(), QVariantList { false });
    // The return to status 0 may follow the result, and a new update is refused until the running
    // one has ended.
    QTRY_VERIFY_WITH_TIMEOUT(!status.isEmpty() && status.last().at(0).toInt() == 0, 10000);
    QVERIFY(!QFile::exists(mSim->path(QStringLiteral("/mnt/appdata/app"))));
    QVERIFY(mSim->callsOf(QStringLiteral("reboot")).isEmpty());
}

void TestUpdateBus::signedPackageFromTheSDCardReboots()
{
    QVERIFY(putPackage(QStringLiteral("/mnt/sdcard/update.tar"), true));
    QDBusInterface dravik(SERVICE, QStringLiteral("/"), SERVICE, QDBusConnection::systemBus());
    QSignalSpy result(&dravik, SIGNAL(fWStatus(bool)));
    QSignalSpy status(&dravik, SIGNAL(appStatus(int,QString,QString)));
    QCOMPARE(dravik.call(QStringLiteral("requestUpdateFW"), QStringLiteral("/mnt/sdcard/update.tar")).type(),
             QDBusMessage::ReplyMessage);
    QVERIFY(result.wait(10000));
    QCOMPARE(result.first(), QVariantList { true });
    // Calls are counted over the whole run, so exactly 1 also relies on the earlier tests causing
    // no reboot.
    QTRY_COMPARE_WITH_TIMEOUT(mSim->callsOf(QStringLiteral("reboot")).size(), 1, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!status.isEmpty() && status.last().at(0).toInt() == 4, 10000);
    QCOMPARE(mSim->readFile(QStringLiteral("/mnt/appdata/app")), QByteArray("new app"));
    QVERIFY(!QFile::exists(mSim->path(QStringLiteral("/mnt/sdcard/update.tar"))));
}

// A compression bomb, even a signed one, keeps tar busy until the time
// limit; meanwhile the unit answers on the bus as usual, and then refuses
// the package.
void TestUpdateBus::bombIsRefusedWhileTheBusIsServed()
{
    const QString bomb = mStage.filePath(QStringLiteral("bomb.tgz"));
    const QString package = mStage.filePath(QStringLiteral("bomb.tar"));
    QVERIFY(writeBomb(bomb, 16));
    QVERIFY(SignedPackage::write(bomb, mKeys.privateKey, package));
    QVERIFY(placePackage(*mSim, package, QStringLiteral("/mnt/appdata/update.tar")));
    QDBusInterface dravik(SERVICE, QStringLiteral("/"), SERVICE, QDBusConnection::systemBus());
    // Shorter than the 8 s limit: if unpacking blocked the unit, a call would time out after 5 s
    // and fail the reply check below.
    dravik.setTimeout(5000);
    QSignalSpy result(&dravik, SIGNAL(fWStatus(bool)));
    QElapsedTimer took;
    took.start();
    QCOMPARE(dravik.call(QStringLiteral("requestUpdateFW"), QStringLiteral("/mnt/appdata/update.tar")).type(),
             QDBusMessage::ReplyMessage);
    int answered = 0;
    while (result.isEmpty() && took.elapsed() < 120000) {
        const QDBusMessage reply = dravik.call(QStringLiteral("requestProp"), QStringLiteral("zoomStatus"));
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        ++answered;
        // Paces the calls and runs the event loop that delivers fWStatus; it returns early once
        // the signal arrives.
        result.wait(200);
    }
    QCOMPARE(result.size(), 1);
    QCOMPARE(result.first(), QVariantList { false });
    // The limit is 8 s; a call every 200 ms or so until then.
    QVERIFY2(answered >= 10, qPrintable(QString::number(answered)));
    QVERIFY(mSim->callsOf(QStringLiteral("reboot")).isEmpty());
    // The result may arrive before the unpacking processes are gone, so their count is polled down
    // to 0.
    QTRY_COMPARE_WITH_TIMEOUT(processesOn(QFileInfo(mSim->path(QStringLiteral("/mnt/appdata/update.tar"))).canonicalFilePath()), 0, 10000);
}

QTEST_GUILESS_MAIN(TestUpdateBus)
#include "tst_updatebus.moc"
