#ifndef MEDIACARD_H
#define MEDIACARD_H

#include "TestSim.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTemporaryFile>

// A simulated unit whose three storages are initialised in the media library:
// internal memory at /mnt/mmc/DCIM/, the SD card at /mnt/sdcard/DCIM/ and USB
// at /mnt/usb/DCIM/ (block names mmcblk0, mmcblk1, sda), folder suffix ABC.
class MediaCard
{
public:
    explicit MediaCard(const QString &suffix = QStringLiteral("ABC"));

    // The SD card's media root as the library resolves it.
    QString root() const;
    QString path(const QString &relative) const { return root() + QLatin1Char('/') + relative; }

    // Writes a file below the SD root (folders made as needed); returns its path.
    QString write(const QString &relative, const QByteArray &content = QByteArray("x")) const;
    // Writes a file whose modification time is the given number of seconds in the past.
    QString writeAged(const QString &relative, int ageSeconds, const QByteArray &content = QByteArray("x")) const;
    // A real JPEG picture of the given size.
    QString writeJpeg(const QString &relative, int width, int height) const;
    // Runs gst-launch-1.0 with the words of a pipeline; true when it ended well.
    static bool launch(const QString &pipeline);

    TestSim sim;
};

// Everything written to standard error while it lives.
class StderrCapture
{
public:
    StderrCapture();
    ~StderrCapture();
    QString text();

private:
    QTemporaryFile mFile;
    int mSaved = -1;
};

#endif // MEDIACARD_H
