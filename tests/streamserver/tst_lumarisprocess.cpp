/*
 * Runs the lumaris binary as a child process and checks it from outside, by D-Bus, RTSP clients,
 * exit state and printed text. initTestCase() sets up what the tests share: the private bus, the
 * RTP feed and the environment the children inherit. serve() starts a child, waits for its bus
 * name and takes the URL from its output. The name has one owner at a time, so a passing test ends
 * its child before it returns.
 */
#include <gst/gst.h>

#include "LaunchedRtspClient.h"
#include "RtpJpegSender.h"
#include "RtspViewer.h"
#include "TestBroker.h"
#include "TestBus.h"
#include "TiedProcess.h"

#include <QtDBus>
#include <QtTest>

#include <csignal>
#include <pwd.h>
#include <unistd.h>

// lumaris as a whole process on a private system bus, watched by clients we
// did not write (gst-launch-1.0, ffprobe).
class TestLumarisProcess : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void servesTheStream_data();
    void servesTheStream();
    void secondInstanceEndsBeforeItsServer();
    void busPolicyGuardsTheService();
    void longOverlayTextThenSigterm();

private:
    // Starts lumaris and returns the URL it serves, or an empty one.
    // The name is taken before the server thread starts; clients can come once it is ready.
    QString serve(QProcess &lumaris, const QProcessEnvironment &env, QByteArray &output);
    bool waitForName(bool present);
    void startLumaris(QProcess &process, const QProcessEnvironment &env);
    static bool finishes(QProcess &process, int msec);

    TestBus mBus;
    QString mUser;
    RtpJpegSender mSender;
};

void TestLumarisProcess::initTestCase()
{
    qRegisterMetaType<QProcess::ExitStatus>();
    gst_init(nullptr, nullptr);
    // The service's own policy, with this test's user in root's place.
    const struct passwd *self = ::getpwuid(::geteuid());
    QVERIFY(self);
    // getpwuid() returns static storage, so the name is copied out at once.
    mUser = QString::fromLocal8Bit(self->pw_name);
    QVERIFY(mBus.startWithServicePolicy(mUser, mUser));
    const int rtpPort = TestBroker::freeUdpPort();
    QVERIFY(rtpPort > 0);
    // The server takes a port the system hands it and names it when ready: a
    // port probed free here could be taken by a test running beside this one.
    qputenv("VALD_RTSP_PORT", "0");
    // Set in this process before any child starts; each test's systemEnvironment() then carries
    // these values to its child.
    qputenv("VALD_LUMARIS_RTP_PORT", QByteArray::number(rtpPort));
    qputenv("VALD_RTSP_ADDRESS", "127.0.0.1");
    QVERIFY(mSender.start(rtpPort));
}

// Works both ways: with true it waits for a server to take the name, with false for the name to be
// given up.
bool TestLumarisProcess::waitForName(bool present)
{
    QDBusConnectionInterface *bus = QDBusConnection::systemBus().interface();
    return QTest::qWaitFor([&] {
        return bus->isServiceRegistered(QStringLiteral("com.valdrix.Lumaris")).value() == present;
    }, 30000);
}

// Waits by turning the event loop, so the rest of the test process goes on working. A process that
// failed to start is NotRunning as well, so callers check the exit code or the output next.
bool TestLumarisProcess::finishes(QProcess &process, int msec)
{
    return QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, msec);
}

void TestLumarisProcess::startLumaris(QProcess &process, const QProcessEnvironment &env)
{
    process.setProcessEnvironment(env);
    // Does not wait for the start; a binary that cannot be run shows up as a name that never
    // appears.
    process.start(QStringLiteral(LUMARIS_BIN), QStringList());
}

void TestLumarisProcess::servesTheStream_data()
{
    QTest::addColumn<bool>("withGl");
    QTest::newRow("GL") << true;
    QTest::newRow("no GL: served without rotation") << false;
}

void TestLumarisProcess::servesTheStream()
{
    QFETCH(bool, withGl);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without these variables GL has no display to open. The server is then expected to say so on
    // standard error and still serve the stream.
    if (!withGl) {
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("GST_GL_WINDOW"));
    }
    TiedProcess lumaris;
    // serve() drains standard output while it waits, so the early lines, the version among them,
    // are found only here. The rest is appended once the process has ended.
    QByteArray output;
    const QString url = serve(lumaris, env, output);
    QVERIFY2(!url.isEmpty(), output.constData());
    // The system's choice, not the default port.
    const int port = QUrl(url).port();
    QVERIFY(port > 0 && port != 8554);

    LaunchedRtspClient client;
    QVERIFY2(client.decodesFrames(url, 30000), client.output().constData());

    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
                { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                  QStringLiteral("stream=codec_name"), QStringLiteral("-of"), QStringLiteral("compact"), url });
    QVERIFY(finishes(probe, 30000));
    // In compact form ffprobe prints a line for each stream, so the exact match also proves that
    // there is just one.
    QCOMPARE(probe.readAllStandardOutput().trimmed(), QByteArray("stream|codec_name=mjpeg"));

    ::kill(static_cast<pid_t>(lumaris.processId()), SIGTERM);
    QVERIFY(finishes(lumaris, 30000));
    // A process killed by an unhandled SIGTERM would count as a crash exit, so NormalExit with
    // code 0 shows that the server caught the signal and shut down by itself.
    QCOMPARE(lumaris.exitStatus(), QProcess::NormalExit);
    QCOMPARE(lumaris.exitCode(), 0);
    output += lumaris.readAllStandardOutput();
    const QByteArray errors = lumaris.readAllStandardError();
    QVERIFY(output.contains("Lumaris v03.11.23\n"));
    // Compared with the flag instead of merely required: the text has to be there with GL and
    // absent without it. The next check is the mirror image for the error log.
    QCOMPARE(output.contains("pUIU is null ? 0"), withGl);
    QCOMPARE(errors.contains("GL is not available"), !withGl);
    // The name has to be gone before the next test, whose waitForName(true) could otherwise be
    // satisfied by this server.
    QVERIFY(waitForName(false));
}

void TestLumarisProcess::secondInstanceEndsBeforeItsServer()
{
    QProcess first;
    startLumaris(first, QProcessEnvironment::systemEnvironment());
    // The first instance must own the name before the second starts, or it would be open which of
    // them loses.
    QVERIFY(waitForName(true));
    QProcess second;
    startLumaris(second, QProcessEnvironment::systemEnvironment());
    QVERIFY(finishes(second, 30000));
    QCOMPARE(second.exitCode(), 1);
    const QByteArray output = second.readAllStandardOutput();
    QVERIFY(output.contains("Failed to register dbus service"));
    // No version line means that the second instance gave up before it got as far as printing it.
    QVERIFY(!output.contains("Lumaris v"));
    first.terminate();
    QVERIFY(finishes(first, 30000));
}

// Only the owner may own the name and call the methods; anybody may listen.
void TestLumarisProcess::busPolicyGuardsTheService()
{
    // Switching to another user takes root, so an ordinary run skips this test instead of failing
    // it.
    if (::geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        QSKIP("needs root and setpriv to run as another user");
    // setpriv changes user and group, drops the extra groups and then becomes the given program,
    // so the exit code seen below is that program's own.
    const QStringList asNobody { QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                                 QStringLiteral("--clear-groups") };

    // Another user cannot take the name.
    QProcess intruder;
    intruder.start(QStringLiteral("setpriv"), asNobody + QStringList { QStringLiteral(LUMARIS_BIN) });
    QVERIFY(finishes(intruder, 20000));
    // The same ending as a second instance, but here no server of the earlier tests is left to
    // hold the name, so the refusal comes from the bus policy.
    QCOMPARE(intruder.exitCode(), 1);
    QVERIFY(intruder.readAllStandardOutput().contains("Failed to register dbus service"));

    TiedProcess lumaris;
    startLumaris(lumaris, QProcessEnvironment::systemEnvironment());
    QVERIFY(waitForName(true));
    const QStringList call { QStringLiteral("gdbus"), QStringLiteral("call"), QStringLiteral("--system"),
                             QStringLiteral("--dest"), QStringLiteral("com.valdrix.Lumaris"),
                             QStringLiteral("--object-path"), QStringLiteral("/"), QStringLiteral("--method"),
                             QStringLiteral("com.valdrix.Lumaris.requestClientStatus") };
    QProcess stranger;
    // gdbus reports a refused call on standard error; merging the channels lets readAll() find it.
    stranger.setProcessChannelMode(QProcess::MergedChannels);
    stranger.start(QStringLiteral("setpriv"), asNobody + call);
    QVERIFY(finishes(stranger, 20000));
    QVERIFY(stranger.exitCode() != 0);
    QVERIFY2(stranger.readAll().contains("AccessDenied"), "a stranger's call is refused");

    QProcess owner;
    owner.setProcessChannelMode(QProcess::MergedChannels);
    // The very same call without setpriv. Its success shows that the stranger was refused for the
    // user and not for a faulty call.
    owner.start(call.first(), call.mid(1));
    QVERIFY(finishes(owner, 20000));
    QCOMPARE(owner.exitCode(), 0);

    lumaris.terminate();
    QVERIFY(finishes(lumaris, 30000));
}

QString TestLumarisProcess::serve(QProcess &lumaris, const QProcessEnvironment &env, QByteArray &output)
{
    startLumaris(lumaris, env);
    if (!waitForName(true))
        return QString();
    (void)QTest::qWaitFor([&] { return (output += lumaris.readAllStandardOutput()).contains("stream ready"); }, 20000);
    const QRegularExpressionMatch ready =
            QRegularExpression(QStringLiteral("stream ready at rtsp://127\\.0\\.0\\.1:(\\d+)/"))
                    .match(QString::fromLocal8Bit(output));
    return ready.hasMatch() ? QStringLiteral("rtsp://127.0.0.1:%1/vald").arg(ready.captured(1)) : QString();
}

// 120 KB of overlay text with a viewer watching: the text is cut (and the log
// says so), the picture goes on, and SIGTERM still ends the server at once.
void TestLumarisProcess::longOverlayTextThenSigterm()
{
    TiedProcess lumaris;
    QByteArray output;
    const QString url = serve(lumaris, QProcessEnvironment::systemEnvironment(), output);
    QVERIFY2(!url.isEmpty(), output.constData());
    RtspViewer viewer;
    QVERIFY(viewer.start(url));
    // Frames must be flowing before the text is sent, so that the later count shows the picture
    // going on and not just starting.
    QTRY_VERIFY_WITH_TIMEOUT(viewer.frames() > 5, 30000);

    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("com.valdrix.Lumaris"), QStringLiteral("/"),
                                                       QStringLiteral("com.valdrix.Lumaris"),
                                                       QStringLiteral("requestUpdateTextOverlay"));
    // 120 * 1024 = 122880 characters, the number the log line has to name at the end.
    call << QString(120 * 1024, QLatin1Char('9'));
    // Blocks until the server answers; an error reply or a timeout has another message type and
    // fails.
    QCOMPARE(QDBusConnection::systemBus().call(call, QDBus::Block, 30000).type(), QDBusMessage::ReplyMessage);
    const int before = viewer.frames();
    // More than ten frames beyond the count taken after the reply, so a few already on their way
    // are not enough.
    QTRY_VERIFY_WITH_TIMEOUT(viewer.frames() > before + 10, 30000);

    // The viewer is still connected when the signal arrives, so the server has to end with a
    // client attached.
    QElapsedTimer ending;
    ending.start();
    ::kill(static_cast<pid_t>(lumaris.processId()), SIGTERM);
    QVERIFY(finishes(lumaris, 30000));
    // Tighter than the 30 seconds allowed above, so a slow end fails with its time shown, apart
    // from one that never comes.
    QVERIFY2(ending.elapsed() < 15000, qPrintable(QString::number(ending.elapsed())));
    QCOMPARE(lumaris.exitStatus(), QProcess::NormalExit);
    QCOMPARE(lumaris.exitCode(), 0);
    // Read after the process has ended, when the log is complete; QProcess keeps it until then.
    QVERIFY(lumaris.readAllStandardError().contains("overlay text of 122880 characters cut to 256"));
    viewer.stop();
}

// Gives the tests an event loop without a GUI, so the test program itself needs no display.
QTEST_GUILESS_MAIN(TestLumarisProcess)
#include "tst_lumarisprocess.moc"
