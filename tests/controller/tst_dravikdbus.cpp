/*
 * Runs dravik as a separate process on a test bus with its service policy and talks to it from
 * outside. The first tests start callers under another user and group and check who may call,
 * introspect or own the name; the later ones send requests and follow them to a status signal or
 * to a command recorded by the simulation. One process, started in initTestCase(), serves all
 * tests, so its state carries over from one to the next.
 */
#include "TestBus.h"
#include "TestSim.h"

#include <QtDBus>
#include <QtTest>

#include <unistd.h>

namespace {
// Serves as bus name and as interface name alike, in the gdbus calls as well as in the proxies.
const QString SERVICE = QStringLiteral("com.valdrix.Dravik");
const QString CALLER_GROUP = QStringLiteral("users");
// The policy is given the group by name but setpriv by number, so both must denote the same group
// on the machine, or the caller expected to be let in is refused.
const QString CALLER_GID = QStringLiteral("100");
const QString NOBODY = QStringLiteral("65534");
}

// dravik as a process on a bus that runs the shipped policy of its service;
// callers are other processes, some of them of another user.
class TestDravikDBus : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void callersOutsideThePolicyAreRefused_data();
    void callersOutsideThePolicyAreRefused();
    void nobodyElseMayOwnTheName();
    void zoomRequestComesBackAsStatus();
    void shutdownRequestPowersOffWithItsReason();
    void rebootRequestReboots();

private:
    // gdbus as another user; groups empty: none at all.
    QProcess::ExitStatus runAs(const QString &groups, const QStringList &gdbusArgs, int *code, QByteArray *out);
    QByteArray gdbusCall(const QString &method, const QStringList &args);

    // Declared first and therefore destroyed last, after the process that is connected to it.
    TestBus mBus;
    std::unique_ptr<TestSim> mSim;
    QProcess mDravik;
};

void TestDravikDBus::initTestCase()
{
    // Changing to another user takes root. A skip in initTestCase() skips all the tests of the
    // class.
    if (::geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        QSKIP("needs root and setpriv to run callers as another user");
    mSim.reset(new TestSim);
    // Root is passed as the user for the service and the group as the one for its callers; dravik
    // runs as this test's own user, which is root.
    QVERIFY(mBus.startWithServicePolicy(QStringLiteral("root"), CALLER_GROUP));
    mDravik.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    mDravik.start(QStringLiteral(DRAVIK_BIN), QStringList());
    QVERIFY(mDravik.waitForStarted());
    QDBusConnectionInterface *bus = QDBusConnection::systemBus().interface();
    // The tests address the service by name, so none may start before dravik has taken it.
    QTRY_VERIFY_WITH_TIMEOUT(bus->isServiceRegistered(SERVICE).value(), 60000);
}

void TestDravikDBus::cleanupTestCase()
{
    // Not running is normal here if the set-up was skipped. Otherwise SIGTERM gives the process
    // five seconds to end by itself.
    if (mDravik.state() != QProcess::NotRunning) {
        mDravik.terminate();
        mDravik.waitForFinished(5000);
    }
}

// setpriv switches the ids and then replaces itself with gdbus, so the exit code and output handed
// back are those of gdbus.
QProcess::ExitStatus TestDravikDBus::runAs(const QString &groups, const QStringList &gdbusArgs, int *code,
                                           QByteArray *out)
{
    QStringList args { "--reuid=" + NOBODY, "--regid=" + NOBODY };
    // The group list is always given explicitly, so the caller does not keep the supplementary
    // groups of root.
    args << (groups.isEmpty() ? QStringLiteral("--clear-groups") : "--groups=" + groups);
    args << QStringLiteral("gdbus") << gdbusArgs;
    QProcess p;
    // gdbus prints its errors to stderr; without merging, the AccessDenied text would be missing
    // from the output.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("setpriv"), args);
    p.waitForFinished(10000);
    *code = p.exitCode();
    *out = p.readAll();
    return p.exitStatus();
}

// Calls a method as the test's own user and returns the printed reply; a method without a return
// value prints "()".
QByteArray TestDravikDBus::gdbusCall(const QString &method, const QStringList &args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("gdbus"), QStringList { "call", "--system", "--dest", SERVICE, "--object-path", "/",
                                                   "--method", SERVICE + "." + method } + args);
    p.waitForFinished(10000);
    return p.readAll().trimmed();
}

void TestDravikDBus::callersOutsideThePolicyAreRefused_data()
{
    QTest::addColumn<QString>("groups");
    QTest::addColumn<QStringList>("gdbusArgs");
    QTest::addColumn<bool>("allowed");
    const QStringList request { "call", "--system", "--dest", SERVICE, "--object-path", "/",
                                "--method", SERVICE + ".requestProp", "zoomStatus" };
    const QStringList introspect { "introspect", "--system", "--dest", SERVICE, "--object-path", "/" };
    QTest::newRow("other user, no group: method") << QString() << request << false;
    // Differs from the row above in the group alone, so membership is what grants the call.
    QTest::newRow("other user in the caller group: method") << CALLER_GID << request << true;
    QTest::newRow("other user, no group: introspection") << QString() << introspect << true;
}

void TestDravikDBus::callersOutsideThePolicyAreRefused()
{
    QFETCH(QString, groups);
    QFETCH(QStringList, gdbusArgs);
    QFETCH(bool, allowed);
    int code = -1;
    QByteArray out;
    QCOMPARE(runAs(groups, gdbusArgs, &code, &out), QProcess::NormalExit);
    QVERIFY2((code == 0) == allowed, out.constData());
    // A failing exit code could also come from a timeout or an absent service; the error name
    // proves that the policy refused.
    if (!allowed)
        QVERIFY2(out.contains("AccessDenied"), out.constData());
}

// The caller belongs to the permitted group, which shows that the right to call methods does not
// include owning the name.
void TestDravikDBus::nobodyElseMayOwnTheName()
{
    int code = -1;
    QByteArray out;
    runAs(CALLER_GID, { "call", "--system", "--dest", "org.freedesktop.DBus", "--object-path",
                        "/org/freedesktop/DBus", "--method", "org.freedesktop.DBus.RequestName", SERVICE, "4" },
          &code, &out);
    QVERIFY2(out.contains("AccessDenied"), out.constData());
}

void TestDravikDBus::zoomRequestComesBackAsStatus()
{
    QDBusInterface dravik(SERVICE, QStringLiteral("/"), SERVICE, QDBusConnection::systemBus());
    // Attached before the request, since a signal sent earlier would be lost. The old-style
    // SIGNAL() is needed because the proxy learns its signals at run time by introspection.
    QSignalSpy zoom(&dravik, SIGNAL(zoomStatus(double)));
    QCOMPARE(gdbusCall(QStringLiteral("requestSetZoomLevel"), { "2" }), QByteArray("()"));
    QVERIFY(zoom.wait(5000));
    QCOMPARE(zoom.first(), QVariantList { 2.0 });

    // Setting the clamp status makes dravik report the zoom again, at the level of 2 kept from the
    // first request.
    const QDBusMessage reply = dravik.call(QStringLiteral("requestSetUIUClampStatus"), true);
    QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
    QTRY_COMPARE(zoom.count(), 2);
    QCOMPARE(zoom.last(), QVariantList { 2.0 });
}

void TestDravikDBus::shutdownRequestPowersOffWithItsReason()
{
    QDBusInterface dravik(SERVICE, QStringLiteral("/"), SERVICE, QDBusConnection::systemBus());
    QSignalSpy status(&dravik, SIGNAL(appStatus(int,QString,QString)));
    QCOMPARE(gdbusCall(QStringLiteral("requestShutdown"), { "0", "17" }), QByteArray("()"));
    // Other statuses may come first, so the latest one is compared; 17 is the second argument of
    // the request.
    QTRY_VERIFY_WITH_TIMEOUT(!status.isEmpty() && status.last().at(0).toInt() == 17, 5000);
    // The simulation records the whole command line, so the options are checked along with the
    // name.
    QTRY_COMPARE(mSim->callsOf(QStringLiteral("poweroff")), (QVector<QStringList> { { "poweroff", "-n", "-f" } }));
}

void TestDravikDBus::rebootRequestReboots()
{
    // Runs after the shutdown test, so dravik must still be answering although poweroff has been
    // called.
    QCOMPARE(gdbusCall(QStringLiteral("requestSystemReboot"), {}), QByteArray("()"));
    QTRY_COMPARE(mSim->callsOf(QStringLiteral("reboot")).size(), 1);
}

QTEST_GUILESS_MAIN(TestDravikDBus)
#include "tst_dravikdbus.moc"
