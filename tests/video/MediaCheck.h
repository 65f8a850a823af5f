#ifndef MEDIACHECK_H
#define MEDIACHECK_H

#include <QProcess>
#include <QStringList>

// What the system's own tools say of a media file, never our code: the
// codecs of its streams and its duration (ffprobe), and whether every frame
// decodes to its end (ffmpeg).
struct MediaCheck
{
    QStringList codecs;
    QString container;
    double duration = -1; // -1: not written, the file was never finished
    bool decodesToEnd = false;

    static MediaCheck of(const QString &file)
    {
        MediaCheck check;
        QProcess probe;
        probe.start(QStringLiteral("ffprobe"),
                    { "-v", "error", "-show_entries", "format=format_name,duration:stream=codec_name", "-of",
                      "default=nw=1", file });
        probe.waitForFinished(30000);
        const QStringList lines = QString::fromUtf8(probe.readAllStandardOutput()).split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            const QString value = line.section(QLatin1Char('='), 1);
            if (line.startsWith(QLatin1String("codec_name=")))
                check.codecs << value;
            else if (line.startsWith(QLatin1String("format_name=")))
                check.container = value;
            else if (line.startsWith(QLatin1String("duration=")) && value != QLatin1String("N/A"))
                check.duration = value.toDouble();
        }
        check.codecs.sort();
        QProcess decode;
        // Plays to its end: a frame damaged on the loopback link under load
        // is reported by the decoder but does not stop playback.
        decode.start(QStringLiteral("ffmpeg"), { "-v", "error", "-i", file, "-f", "null", "-" });
        decode.waitForFinished(60000);
        check.decodesToEnd = decode.exitStatus() == QProcess::NormalExit && decode.exitCode() == 0;
        return check;
    }

    // The longest step in seconds between the timestamps of consecutive
    // video frames, of the steps that end after the second FROM; -1 with
    // fewer than two frames. Lost pictures show as a step of several frame
    // intervals.
    static double longestFrameGap(const QString &file, double from = 0)
    {
        QProcess probe;
        probe.start(QStringLiteral("ffprobe"),
                    { "-v", "error", "-select_streams", "v:0", "-show_entries", "frame=best_effort_timestamp_time",
                      "-of", "csv=p=0", file });
        probe.waitForFinished(60000);
        const QStringList stamps =
                QString::fromUtf8(probe.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        double longest = -1;
        for (int i = 1; i < stamps.size(); ++i) {
            if (stamps.at(i).toDouble() > from)
                longest = qMax(longest, stamps.at(i).toDouble() - stamps.at(i - 1).toDouble());
        }
        return longest;
    }
};

#endif // MEDIACHECK_H
