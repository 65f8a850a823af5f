/*
 * Fills a record from a file or folder on disk, and writes a comment into a photo's EXIF data. The
 * type steers the filling: set() stores it first, then setFile() takes name and times and branches
 * on the category, either totalling a folder's files or calling one setter per figure. Video
 * dimensions come from running ffprobe, picture dimensions from Qt. setComment() stands apart: it
 * changes the photo, not the record.
 */
#include "Metadata.h"
#include "Fyldex.h"
#include "FyldexReport.h"
#include "SysEnv.h"

#include <QImageReader>
#include <QRegularExpression>

#include <exiv2/exiv2.hpp>

#include <cstdlib>
#include <iostream>

using namespace VALD_FILE_HANDLER;

namespace {

// The play-time figures are fixed values: nothing reads them from the file.
const int kPlayLength = 60;
const int kPlayBitrate = 6000;
const int kPlayFramerate = 30;

// A probe may hang on a damaged file; its caller can be the screen's thread.
int probeLimitMs()
{
    return SysEnv::msec("MEDIA_PROBE_MS", 5000);
}

// A folder's own files, as the folder figures count them.
QFileInfoList filesOf(const QFileInfo &folder)
{
    return Fyldex::getDirectoryContents(folder.absoluteFilePath(), QStringList(), QDir::Time | QDir::Reversed);
}

bool hasPlayTime(int category)
{
    return category == VIDEO_CATEGORY || category == AUDIO_CATEGORY;
}

void initialiseExiv2()
{
    // A function-local static runs the lambda once, even when threads arrive together, so the exit
    // handler is registered a single time.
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

// Delegating first gives every number a value, since set() fills only the fields its category
// uses.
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
    // Keeps the upper half of the low byte: PHOTO, 17, gives 16, IMAGE_CATEGORY. UNKNOWN_FILE, -1,
    // gives 240, which equals no category, so setters that test for one do nothing.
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
    // A folder's size is the sum of its files, not file.size() of the directory itself, and it has
    // no resolution or play time.
    if (getMediaCategory() == FOLDER_CATEGORY) {
        setDirectorySize(file);
        setDirectoryContent(file);
        return;
    }
    size = file.size();
    setResolution(file);
    setLength(file);
    setBitrate(file);
    setFramerate(file);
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
                            output, errors, probeLimitMs());
        // With wrappers and keys switched off, ffprobe prints bare numbers, width first: 1920 and
        // 1080 on successive lines. The exit status is not consulted; without such a pair both
        // fields keep their values.
        static const QRegularExpression size(QStringLiteral("(\\d+)\\s*\\n\\s*(\\d+)"));
        const QRegularExpressionMatch match = size.match(output);
        if (match.hasMatch()) {
            width = match.captured(1).toInt();
            height = match.captured(2).toInt();
        }
    } else if (category == IMAGE_CATEGORY) {
        QImageReader reader(file.absoluteFilePath());
        // The format is told from the bytes, not the suffix: THUMBNAIL, 20, is in this category
        // too, and ".thumb" names no image format.
        reader.setDecideFormatFromContent(true);
        // An unreadable picture yields an invalid QSize, so both fields become -1, not 0.
        const QSize picture = reader.size();
        width = picture.width();
        height = picture.height();
    }
}

void Metadata::setLength(const QFileInfo &)
{
    if (hasPlayTime(getMediaCategory()))
        length = kPlayLength;
}

void Metadata::setBitrate(const QFileInfo &)
{
    if (hasPlayTime(getMediaCategory()))
        bitrate = kPlayBitrate;
}

void Metadata::setFramerate(const QFileInfo &)
{
    if (getMediaCategory() == VIDEO_CATEGORY)
        framerate = kPlayFramerate;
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
        // Existing tags are loaded first and edited in a copy, so writing back keeps the other
        // EXIF entries; the file is untouched until writeMetadata().
        image->readMetadata();
        Exiv2::ExifData exif = image->exifData();
        // The charset prefix is Exiv2's syntax for comment values: it selects the encoding and is
        // not stored as text.
        exif["Exif.Photo.UserComment"] = "charset=\"Unicode\" " + text.toUtf8().toStdString();
        image->setExifData(exif);
        image->writeMetadata();
    } catch (const std::exception &error) {
        // Exiv2 reports failures by throwing; they end here as 1.
        std::cerr << "Error: " << error.what() << " " << path.toStdString() << std::endl;
        return 1;
    } catch (...) {
        return 1;
    }
    return 0;
}
