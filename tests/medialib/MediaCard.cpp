/*
 * Puts real files on the simulated SD card for the tests and catches what the process prints to
 * standard error. The constructor registers the storages with the library; the write helpers then
 * resolve their paths through root(), so the files land inside the simulation. StderrCapture
 * points the standard error descriptor at a temporary file until text() or the destructor puts the
 * old one back.
 */
#include "MediaCard.h"

#include "Fyldex.h"
#include "ValdProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

#include <cstdio>
#include <unistd.h>

MediaCard::MediaCard(const QString &suffix)
{
    Fyldex::init(suffix, QStringLiteral("/mnt/mmc/DCIM/"), QStringLiteral("mmcblk0"),
                 QStringLiteral("/mnt/sdcard/DCIM/"), QStringLiteral("mmcblk1"),
                 QStringLiteral("/mnt/usb/DCIM/"), QStringLiteral("sda"));
}

QString MediaCard::root() const
{
    return sim.path(QStringLiteral("/mnt/sdcard/DCIM"));
}

QString MediaCard::write(const QString &relative, const QByteArray &content) const
{
    const QString file = path(relative);
    QDir().mkpath(QFileInfo(file).path());
    QFile f(file);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(content);
    return file;
}

QString MediaCard::writeAged(const QString &relative, int ageSeconds, const QByteArray &content) const
{
    const QString file = write(relative, content);
    QFile f(file);
    // ReadWrite does not truncate, so the content just written stays while the time is set back.
    if (f.open(QIODevice::ReadWrite))
        f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime);
    return file;
}

QString MediaCard::writeJpeg(const QString &relative, int width, int height) const
{
    const QString file = path(relative);
    QDir().mkpath(QFileInfo(file).path());
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    picture.save(file, "JPG");
    return file;
}

bool MediaCard::launch(const QString &pipeline)
{
    QStringList words = QProcess::splitCommand(pipeline);
    words.prepend(QStringLiteral("-q"));
    return ValdProcess::run(QStringLiteral("gst-launch-1.0"), words, 60000).ok();
}

StderrCapture::StderrCapture()
{
    // Text still buffered goes to the old target first; otherwise it would end up in the capture.
    std::fflush(stderr);
    mFile.open();
    mSaved = ::dup(STDERR_FILENO);
    ::dup2(mFile.handle(), STDERR_FILENO);
}

StderrCapture::~StderrCapture()
{
    text();
}

QString StderrCapture::text()
{
    std::fflush(stderr);
    // The descriptor is put back once: a second call, such as the destructor's, finds -1 and just
    // reads the file again. Output after the first call is no longer captured.
    if (mSaved >= 0) {
        ::dup2(mSaved, STDERR_FILENO);
        ::close(mSaved);
        mSaved = -1;
    }
    QFile read(mFile.fileName());
    read.open(QIODevice::ReadOnly);
    return QString::fromUtf8(read.readAll());
}
