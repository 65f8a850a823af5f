#include <gst/gst.h>

#include "CmdOptions.h"
#include "DravikMain.h"
#include "PictureDifference.h"
#include "RtpJpegSender.h"
#include "TestBroker.h"
#include "TestBus.h"
#include "TestSim.h"
#include "TiedProcess.h"

#include <QtDBus>
#include <QtTest>

#include <csignal>
#include <memory>

namespace {

const int WIDTH = 1280;
const int HEIGHT = 720;
// Where the pitch overlay is drawn on the streamed picture.
const QRect PITCH_OVERLAY(1090, 30, 190, 50);
// Mean difference per channel: below this two grabs show the same picture
// (JPEG twice over), above the other bound they do not.
const double SAME = 4.0;
const double OTHER = 8.0;

}

// dravik's main object and a real lumaris process on a private bus: a
// streaming server killed and started again while the unit is turned, zoomed
// and tilted serves the unit's picture at once, not a straight one.
class TestStreamServerRestart : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void restartedServerGetsTheViewAtOnce();

private:
    // Starts lumaris and returns the URL it serves, or an empty one.
    QString serve(QProcess &lumaris);
    // One frame as an RTSP viewer we did not write (ffmpeg) sees it.
    QImage grab(const QString &url);
    static double pitchDifference(const QImage &a, const QImage &b);

    TestBus mBus;
    std::unique_ptr<TestSim> mSim;
    std::unique_ptr<DravikMain> mMain;
    RtpJpegSender mSender;
    QTemporaryDir mDir;
};

void TestStreamServerRestart::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("lumaris turns and zooms the picture with GL: needs a display");
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
        QSKIP("needs ffmpeg as the viewer");
    gst_init(nullptr, nullptr);
    QVERIFY(mBus.start());
    QVERIFY(mDir.isValid());
    const int rtpPort = TestBroker::freeUdpPort();
    QVERIFY(rtpPort > 0);
    qputenv("VALD_RTSP_PORT", "0");
    qputenv("VALD_LUMARIS_RTP_PORT", QByteArray::number(rtpPort));
    qputenv("VALD_RTSP_ADDRESS", "127.0.0.1");
    QVERIFY(mSender.start(rtpPort, WIDTH, HEIGHT, 10));

    mSim.reset(new TestSim);
    CmdOptions::reset();
    mMain.reset(new DravikMain);
    mMain->init();
}

void TestStreamServerRestart::cleanupTestCase()
{
    mMain.reset();
    mSender.stop();
}

QString TestStreamServerRestart::serve(QProcess &lumaris)
{
    lumaris.setProcessChannelMode(QProcess::MergedChannels);
    lumaris.start(QStringLiteral(LUMARIS_BIN), QStringList());
    QByteArray output;
    const QRegularExpression ready(QStringLiteral("stream ready at rtsp://127\\.0\\.0\\.1:(\\d+)/"));
    QRegularExpressionMatch match;
    (void)QTest::qWaitFor([&] {
        output += lumaris.readAll();
        match = ready.match(QString::fromLocal8Bit(output));
        return match.hasMatch() || lumaris.state() == QProcess::NotRunning;
    }, 30000);
    if (!match.hasMatch())
        qWarning("%s", output.constData());
    return match.hasMatch() ? QStringLiteral("rtsp://127.0.0.1:%1/vald").arg(match.captured(1)) : QString();
}

QImage TestStreamServerRestart::grab(const QString &url)
{
    const QString file = mDir.filePath(QStringLiteral("frame.png"));
    QFile::remove(file);
    QProcess viewer;
    viewer.setProcessChannelMode(QProcess::MergedChannels);
    // A few frames in, so that the frame is one the server drew after we joined.
    viewer.start(QStringLiteral("ffmpeg"),
                 { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-rtsp_transport"),
                   QStringLiteral("tcp"), QStringLiteral("-i"), url, QStringLiteral("-vf"),
                   QStringLiteral("select=gte(n\\,3)"), QStringLiteral("-frames:v"), QStringLiteral("1"),
                   QStringLiteral("-y"), file });
    if (!QTest::qWaitFor([&] { return viewer.state() == QProcess::NotRunning; }, 60000)) {
        viewer.kill();
        viewer.waitForFinished();
        return QImage();
    }
    const QImage frame(file);
    if (frame.isNull())
        qWarning("ffmpeg: %s", viewer.readAll().constData());
    return frame;
}

double TestStreamServerRestart::pitchDifference(const QImage &a, const QImage &b)
{
    return TestPictures::difference(a.copy(PITCH_OVERLAY), b.copy(PITCH_OVERLAY));
}

void TestStreamServerRestart::restartedServerGetsTheViewAtOnce()
{
    TiedProcess first;
    QString url = serve(first);
    QVERIFY(!url.isEmpty());
    const QImage straight = grab(url);
    QCOMPARE(straight.size(), QSize(WIDTH, HEIGHT));

    mMain->requestRotateRoll(90);
    mMain->handleZoomAction(0, 1.5);
    mMain->requestRotatePitch(12);
    // Calls from one connection arrive in order: once this one is answered,
    // the server has applied the view.
    QDBusMessage status = QDBusMessage::createMethodCall(QStringLiteral("com.valdrix.Lumaris"), QStringLiteral("/"),
                                                         QStringLiteral("com.valdrix.Lumaris"),
                                                         QStringLiteral("requestClientStatus"));
    QCOMPARE(QDBusConnection::systemBus().call(status, QDBus::Block, 30000).type(), QDBusMessage::ReplyMessage);
    const QImage view = grab(url);
    QCOMPARE(view.size(), QSize(WIDTH, HEIGHT));
    QVERIFY2(TestPictures::difference(view, straight) > OTHER, "turned and zoomed");
    QVERIFY2(pitchDifference(view, straight) > OTHER, "the pitch is shown");

    ::kill(static_cast<pid_t>(first.processId()), SIGKILL);
    QVERIFY(first.waitForFinished(30000));

    // Nothing changes on the unit from here on.
    TiedProcess second;
    url = serve(second);
    QVERIFY(!url.isEmpty());
    QImage served;
    const auto showsTheView = [&] {
        served = grab(url);
        return !served.isNull() && TestPictures::difference(served, view) < SAME
               && pitchDifference(served, view) < SAME;
    };
    QVERIFY2(QTest::qWaitFor(showsTheView, 30000),
             qPrintable(QStringLiteral("picture %1 apart, pitch %2 apart")
                                .arg(served.isNull() ? -1.0 : TestPictures::difference(served, view))
                                .arg(served.isNull() ? -1.0 : pitchDifference(served, view))));
    qInfo("restarted: picture %.1f apart, pitch %.1f apart (before the turn: %.1f and %.1f)",
          TestPictures::difference(served, view), pitchDifference(served, view),
          TestPictures::difference(view, straight), pitchDifference(view, straight));
    second.kill();
    QVERIFY(second.waitForFinished(30000));
}

QTEST_MAIN(TestStreamServerRestart)
#include "tst_streamserverrestart.moc"
