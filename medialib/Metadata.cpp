#include "Metadata.h"
#include "Fyldex.h"
#include "FyldexReport.h"

#include <QImageReader>
#include <QRegularExpression>

#include <exiv2/exiv2.hpp>

#include <cstdlib>
#include <iostream>

using namespace VALD_FILE_HANDLER;

namespace {

// What the gallery shows when a recording cannot be read.
const int kFallbackLength = 60;
const int kFallbackBitrate = 6000;
const int kFallbackFramerate = 30;

// A folder's own files, as the folder figures count them.
QFileInfoList filesOf(const QFileInfo &folder)
{
    return Fyldex::getDirectoryContents(folder.absoluteFilePath(), QStringList(), QDir::Time | QDir::Reversed);
}

// "30/1" or "30000/1001" as whole frames per second; -1 when it does not read.
int framesPerSecond(const QString &rate)
{
    const QStringList parts = rate.split(QLatin1Char('/'));
    bool numOk = false, denOk = false;
    const double num = parts.value(0).toDouble(&numOk);
    const double den = parts.size() == 2 ? parts.at(1).toDouble(&denOk) : 1.0;
    if (parts.size() == 1)
        denOk = true;
    if (!numOk || !denOk || num <= 0 || den <= 0)
        return -1;
    return qRound(num / den);
}

void initialiseExiv2()
{
    static const bool done = [] {
        Exiv2::XmpParser::initialize();
        std::atexit(Exiv2::XmpParser::terminate);
        return true;
    }();
    Q_UNUSED(done)
}

}

Metadata::Metadata()
    : type(UNKNOWN_FILE)
    , size(0)
    , width(0)
    , height(0)
    , length(0)
    , bitrate(0)
    , framerate(0)
    , imageCount(0)
    , thumbCount(0)
    , videoCount(0)
    , audioCount(0)
{
}

Metadata::Metadata(const Metadata &other) = default;

Metadata &Metadata::operator=(const Metadata &other) = default;

Metadata::Metadata(eFileTypes fileType, const QFileInfo &file)
    : Metadata()
{
    set(fileType, file);
}

void Metadata::setType(eFileTypes fileType)
{
    type = fileType;
}

int Metadata::getMediaCategory() const
{
    return static_cast<int>(type) & 0xF0;
}

void Metadata::set(eFileTypes fileType, const QFileInfo &file)
{
    setType(fileType);
    setFile(file);
}

void Metadata::setFile(const QFileInfo &file)
{
    fileName = file.fileName();
    created = FYLDEX_REPORT::creationTime(file);
    lastModified = file.lastModified();
    if (getMediaCategory() == FOLDER_CATEGORY) {
        setDirectorySize(file);
        setDirectoryContent(file);
        return;
    }
    size = file.size();
    setResolution(file);
    // One probe gives all three figures.
    applyPlayTime(probePlayTime(file), true, true, true);
}

void Metadata::setDirectorySize(const QFileInfo &folder)
{
    size = 0;
    for (const QFileInfo &file : filesOf(folder))
        size += file.size();
}

void Metadata::setDirectoryContent(const QFileInfo &folder)
{
    if (getMediaCategory() != FOLDER_CATEGORY)
        return;
    int images = 0, thumbs = 0, videos = 0, audios = 0;
    for (const QFileInfo &file : filesOf(folder)) {
        const QString suffix = file.suffix();
        if (suffix == JPEG_FILE_EXT || suffix == PNG_FILE_EXT)
            ++images;
        else if (suffix == THUMB_FILE_EXT)
            ++thumbs;
        else if (suffix == AVI_FILE_EXT || suffix == MKV_FILE_EXT)
            ++videos;
        else if (suffix == WAV_FILE_EXT)
            ++audios;
    }
    imageCount = images;
    thumbCount = thumbs;
    videoCount = videos;
    audioCount = audios;
}

void Metadata::setResolution(const QFileInfo &file)
{
    const int category = getMediaCategory();
    if (category == VIDEO_CATEGORY) {
        QString output, errors;
        Fyldex::execCmdLine(QStringLiteral("ffprobe"),
                            { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"),
                              QStringLiteral("v:0"), QStringLiteral("-show_entries"),
                              QStringLiteral("stream=width,height"), QStringLiteral("-of"),
                              QStringLiteral("default=nw=1:nk=1"), file.absoluteFilePath() },
                            output, errors, -1);
        static const QRegularExpression size(QStringLiteral("(\\d+)\\s*\\n\\s*(\\d+)"));
        const QRegularExpressionMatch match = size.match(output);
        if (match.hasMatch()) {
            width = match.captured(1).toInt();
            height = match.captured(2).toInt();
        }
    } else if (category == IMAGE_CATEGORY) {
        QImageReader reader(file.absoluteFilePath());
        reader.setDecideFormatFromContent(true);
        const QSize picture = reader.size();
        width = picture.width();
        height = picture.height();
    }
}

void Metadata::setLength(const QFileInfo &file)
{
    applyPlayTime(probePlayTime(file), true, false, false);
}

void Metadata::setBitrate(const QFileInfo &file)
{
    applyPlayTime(probePlayTime(file), false, true, false);
}

void Metadata::setFramerate(const QFileInfo &file)
{
    applyPlayTime(probePlayTime(file), false, false, true);
}

// Play time, bit rate and frame rate as the file's container states them.
Metadata::tPlayTime Metadata::probePlayTime(const QFileInfo &file)
{
    tPlayTime probed;
    if (!file.isFile())
        return probed;
    QString output, errors;
    Fyldex::execCmdLine(QStringLiteral("ffprobe"),
                        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"),
                          QStringLiteral("v:0"), QStringLiteral("-show_entries"),
                          QStringLiteral("format=duration,bit_rate:stream=avg_frame_rate,r_frame_rate"),
                          QStringLiteral("-of"), QStringLiteral("default=nw=1"), file.absoluteFilePath() },
                        output, errors, -1);
    int averageRate = -1, baseRate = -1;
    for (const QString &line : output.split(QLatin1Char('\n'))) {
        const QString key = line.section(QLatin1Char('='), 0, 0).trimmed();
        const QString value = line.section(QLatin1Char('='), 1).trimmed();
        bool ok = false;
        if (key == QLatin1String("duration")) {
            const double seconds = value.toDouble(&ok);
            if (ok && seconds >= 0)
                probed.length = qRound(seconds);
        } else if (key == QLatin1String("bit_rate")) {
            const double bits = value.toDouble(&ok);
            if (ok && bits > 0)
                probed.bitrate = qRound(bits / 1000.0);
        } else if (key == QLatin1String("avg_frame_rate")) {
            averageRate = framesPerSecond(value);
        } else if (key == QLatin1String("r_frame_rate")) {
            baseRate = framesPerSecond(value);
        }
    }
    probed.framerate = averageRate > 0 ? averageRate : baseRate;
    return probed;
}

void Metadata::applyPlayTime(const tPlayTime &probed, bool withLength, bool withBitrate, bool withFramerate)
{
    const int category = getMediaCategory();
    if (category != VIDEO_CATEGORY && category != AUDIO_CATEGORY)
        return;
    if (withLength)
        length = probed.length >= 0 ? probed.length : kFallbackLength;
    if (withBitrate)
        bitrate = probed.bitrate >= 0 ? probed.bitrate : kFallbackBitrate;
    if (withFramerate && category == VIDEO_CATEGORY)
        framerate = probed.framerate >= 0 ? probed.framerate : kFallbackFramerate;
}

int Metadata::setComment(const QFileInfo &photo, const QString &text) const
{
    initialiseExiv2();
    const QString path = photo.absoluteFilePath();
    if (!QFileInfo::exists(path)) {
        std::cerr << "Error: File does not exist: " << path.toStdString() << std::endl;
        return 1;
    }
    try {
        auto image = Exiv2::ImageFactory::open(path.toUtf8().toStdString());
        if (!image.get()) {
            std::cerr << "Error: Cannot open input file " << path.toStdString() << std::endl;
            return 1;
        }
        image->readMetadata();
        Exiv2::ExifData exif = image->exifData();
        exif["Exif.Photo.UserComment"] = "charset=\"Unicode\" " + text.toUtf8().toStdString();
        image->setExifData(exif);
        image->writeMetadata();
    } catch (const std::exception &error) {
        std::cerr << "Error: " << error.what() << " " << path.toStdString() << std::endl;
        return 1;
    } catch (...) {
        return 1;
    }
    return 0;
}
