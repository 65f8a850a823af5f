/*
 * Runs gst-launch-1.0 on a URL and judges the run by its printed text, with LC_ALL=C keeping the
 * searched message untranslated.
 */
#include "LaunchedRtspClient.h"

#include <QProcess>
#include <QTest>

bool LaunchedRtspClient::decodesFrames(const QString &url, int msec)
{
    QProcess launch;
    launch.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    launch.setProcessEnvironment(env);
    launch.start(QStringLiteral("gst-launch-1.0"),
                 { QStringLiteral("rtspsrc"), QStringLiteral("location=") + url, QStringLiteral("!"),
                   QStringLiteral("rtpjpegdepay"), QStringLiteral("!"), QStringLiteral("jpegdec"), QStringLiteral("!"),
                   QStringLiteral("identity"), QStringLiteral("eos-after=10"), QStringLiteral("!"),
                   QStringLiteral("fakesink") });
    // Emptied before the start is checked, so output() never shows an earlier run's text after a
    // failed start.
    mOutput.clear();
    if (!launch.waitForStarted())
        return false;
    const bool ended = QTest::qWaitFor([&] { return launch.state() == QProcess::NotRunning; }, msec);
    if (!ended) {
        // A client past its time is killed and reaped; what it printed is still kept for the
        // failure message.
        launch.kill();
        launch.waitForFinished();
    }
    mOutput = launch.readAllStandardOutput();
    // identity ends the stream after the tenth decoded frame; the server
    // in these tests never ends it sooner.
    return ended && mOutput.contains("Got EOS from element \"pipeline0\"");
}
