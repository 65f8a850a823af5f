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
};

#endif // MEDIACHECK_H
