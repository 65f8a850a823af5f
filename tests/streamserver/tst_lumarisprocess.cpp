#include <gst/gst.h>

#include "RtpJpegSender.h"
#include "TestBroker.h"
#include "TestBus.h"

#include <QUdpSocket>
#include <QtDBus>
#include <QtTest>

#include <csignal>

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

private:
    bool waitForName(bool present);
    void startLumaris(QProcess &process, const QProcessEnvironment &env);
    static bool finishes(QProcess &process, int msec);

    TestBus mBus;
    RtpJpegSender mSender;
    int mRtspPort = 0;
};

void TestLumarisProcess::initTestCase()
{
    qRegisterMetaType<QProcess::ExitStatus>();
    gst_init(nullptr, nullptr);
    QVERIFY(mBus.start());
    QUdpSocket probe;
    QVERIFY(probe.bind(QHostAddress(QHostAddress::LocalHost), 0));
    const int rtpPort = probe.localPort();
    probe.close();
    mRtspPort = TestBroker::freePort();
    qputenv("VALD_RTSP_PORT", QByteArray::number(mRtspPort));
    qputenv("VALD_LUMARIS_RTP_PORT", QByteArray::number(rtpPort));
    qputenv("VALD_RTSP_ADDRESS", "127.0.0.1");
    QVERIFY(mSender.start(rtpPort));
}

bool TestLumarisProcess::waitForName(bool present)
{
    QDBusConnectionInterface *bus = QDBusConnection::systemBus().interface();
    return QTest::qWaitFor([&] {
        return bus->isServiceRegistered(QStringLiteral("com.valdrix.Lumaris")).value() == present;
    }, 10000);
}

bool TestLumarisProcess::finishes(QProcess &process, int msec)
{
    return QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, msec);
}

void TestLumarisProcess::startLumaris(QProcess &process, const QProcessEnvironment &env)
{
    process.setProcessEnvironment(env);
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
    if (!withGl) {
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("GST_GL_WINDOW"));
    }
    QProcess lumaris;
    startLumaris(lumaris, env);
    QVERIFY(waitForName(true));
    // The name is taken before the server thread starts; clients can come once it is ready.
    QByteArray output;
    QTRY_VERIFY_WITH_TIMEOUT((output += lumaris.readAllStandardOutput()).contains("stream ready"), 20000);

    const QString url = QStringLiteral("rtsp://127.0.0.1:%1/vald").arg(mRtspPort);
    QProcess launch;
    launch.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    launch.start(QStringLiteral("gst-launch-1.0"),
                 { QStringLiteral("-q"), QStringLiteral("rtspsrc"), QStringLiteral("location=") + url,
                   QStringLiteral("!"), QStringLiteral("rtpjpegdepay"), QStringLiteral("!"), QStringLiteral("jpegdec"),
                   QStringLiteral("!"), QStringLiteral("identity"), QStringLiteral("eos-after=10"),
                   QStringLiteral("!"), QStringLiteral("fakesink") });
    QVERIFY(finishes(launch, 30000));
    QCOMPARE(launch.exitCode(), 0);

    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
                { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                  QStringLiteral("stream=codec_name"), QStringLiteral("-of"), QStringLiteral("compact"), url });
    QVERIFY(finishes(probe, 30000));
    QCOMPARE(probe.readAllStandardOutput().trimmed(), QByteArray("stream|codec_name=mjpeg"));

    ::kill(static_cast<pid_t>(lumaris.processId()), SIGTERM);
    QVERIFY(finishes(lumaris, 10000));
    QCOMPARE(lumaris.exitStatus(), QProcess::NormalExit);
    QCOMPARE(lumaris.exitCode(), 0);
    output += lumaris.readAllStandardOutput();
    const QByteArray errors = lumaris.readAllStandardError();
    QVERIFY(output.contains("Lumaris v03.11.23\n"));
    QCOMPARE(output.contains("pUIU is null ? 0"), withGl);
    QCOMPARE(errors.contains("GL is not available"), !withGl);
    QVERIFY(waitForName(false));
}

void TestLumarisProcess::secondInstanceEndsBeforeItsServer()
{
    QProcess first;
    startLumaris(first, QProcessEnvironment::systemEnvironment());
    QVERIFY(waitForName(true));
    QProcess second;
    startLumaris(second, QProcessEnvironment::systemEnvironment());
    QVERIFY(finishes(second, 10000));
    QCOMPARE(second.exitCode(), 1);
    const QByteArray output = second.readAllStandardOutput();
    QVERIFY(output.contains("Failed to register dbus service"));
    QVERIFY(!output.contains("Lumaris v"));
    first.terminate();
    QVERIFY(finishes(first, 10000));
}

QTEST_GUILESS_MAIN(TestLumarisProcess)
#include "tst_lumarisprocess.moc"
