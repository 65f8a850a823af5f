/*
 * Shows either information rows about a file or folder, or a volume slider, in one movable panel.
 * setType() places the panel and, for the slider, creates its content; setInfoPopoutData() calls
 * it first and then appends the rows. Content is removed only on the way to NONE, and mType tells
 * which kind to remove. A filled panel therefore has to pass through NONE before it is filled
 * again, or the new rows or slider join the old ones.
 */
#include "MediaPopoutContainer.h"

#include "Fyldex.h"
#include "FyldexReport.h"
#include "MenuRowSetting.h"
#include "MenuRowSlider.h"

#include <QDebug>
#include <QRegularExpression>

using namespace MEDIA_POPOUT;

namespace {
constexpr double SLIDER_ROW_HT = 160.0;
}

MediaPopoutContainer::MediaPopoutContainer(QString objectName, QObject *parentItem)
    : QmlGenericObject(std::move(objectName), parentItem)
{
    mpColumn = new QmlGenericObject(QStringLiteral("colData"), mpQmlObject);
    mWidth = getProperty("width").toDouble();
    // The parent's size is read once here, so later size changes do not reach the placement or the
    // row height. Without a parent both stay 0.
    if (parentItem) {
        mSceneWidth = parentItem->property("width").toDouble();
        mSceneHeight = parentItem->property("height").toDouble();
    }
}

MediaPopoutContainer::~MediaPopoutContainer()
{
    // Rows and sliders were built on the column, so they go before it.
    deleteRows();
    deleteSpeakerSlider();
    delete mpColumn;
}

void MediaPopoutContainer::setType(ePOPOUT_TYPE type)
{
    double x = 0;
    double y = 0;
    switch (type) {
    case NONE:
        // Uses the old type, so it must run before mType is overwritten below. From NONE or
        // DATA_TX there is nothing to delete and a warning is logged.
        deletePopoutData(mType);
        break;
    case INFO:
        // Aligns the panel with the right edge: a scene 1280 wide and a panel 400 wide give x =
        // 880.
        x = mSceneWidth - mWidth;
        y = mInfoTop;
        break;
    case VOLUME:
        x = 256;
        // Measured up from the bottom edge: a scene 720 high gives 720 - (200 + 160) = 360.
        y = mSceneHeight - (mVolumeOffset + SLIDER_ROW_HT);
        addSpeakerSlider();
        break;
    case DATA_TX:
        x = 240;
        break;
    }
    mType = type;
    setProperty("type", static_cast<int>(type));
    setPosition(x, y);
}

void MediaPopoutContainer::setInfoPopoutData(const QFileInfo &entry)
{
    setType(INFO);
    addRow(TITLE_STORAGE_LOCATION(), getMediaStorageLocation(entry));
    if (entry.isDir()) {
        // Counted as the album's row and page count them.
        const VALD_FILE_HANDLER::tMediaCount count = Fyldex::countAlbumMedia(entry.absoluteFilePath());
        addRow(TITLE_CONTENT(),
               QStringLiteral("%1, %2")
                       .arg(QObject::tr("%n photo(s)", "# of photos on the album info", count.photos),
                            QObject::tr("%n video(s)", "# of videos on the album info", count.recordings)));
    } else {
        Metadata record;
        Fyldex::getMetadata(entry, record);
        // Negative sizes are shown as 0; without the clamp the cast would turn -1 into 4294967295.
        addRow(TITLE_DIMENS(), QStringLiteral("%1 x %2")
                                       .arg(static_cast<uint>(std::max(record.width, 0)))
                                       .arg(static_cast<uint>(std::max(record.height, 0))));
    }
    addRow(TITLE_FILE_SIZE(), getFileSize(entry.size()));
    const QDateTime created = FYLDEX_REPORT::creationTime(entry);
    addRow(TITLE_CREATED(), QStringLiteral("%1, %2")
                                    .arg(created.toString(QStringLiteral("dd.MM.yyyy")),
                                         created.toString(QStringLiteral("HH:mm"))));
}

MenuRowSlider *MediaPopoutContainer::getSlider(int index) const
{
    return index >= 0 && index < mSliders.size() ? mSliders.at(index) : nullptr;
}

void MediaPopoutContainer::setPosition(double x, double y)
{
    setProperty("x", x);
    setProperty("y", y);
}

void MediaPopoutContainer::addRow(QString title, QString value)
{
    auto *row = new MenuRowSetting(0, mpColumn, true);
    row->setEntryData(title, value, QString(), true);
    row->setLightTheme();
    // Each row takes a sixth of the scene height, so the four rows fill two thirds: 4 x 120 of
    // 720.
    row->setProperty("height", mSceneHeight / 6);
    mRows.append(row);
}

void MediaPopoutContainer::addSpeakerSlider()
{
    auto *slider = new MenuRowSlider(mpColumn);
    slider->setSliderData(QObject::tr("Volume"), QString(), 1);
    slider->setLightTheme();
    mSliders.append(slider);
}

void MediaPopoutContainer::deleteSpeakerSlider()
{
    while (!mSliders.isEmpty())
        delete mSliders.takeLast();
}

void MediaPopoutContainer::deleteRow(int index)
{
    if (index < 0 || index >= mRows.size()) {
        qWarning().nospace() << "idx(" << index << ") > size (" << mRows.size() << ")";
        return;
    }
    delete mRows.takeAt(index);
}

void MediaPopoutContainer::deleteRows()
{
    // Runs from the end so that the indexes still to be deleted stay valid.
    for (int i = mRows.size() - 1; i >= 0; --i)
        deleteRow(i);
}

void MediaPopoutContainer::deletePopoutData(ePOPOUT_TYPE type)
{
    if (type == INFO)
        deleteRows();
    else if (type == VOLUME)
        deleteSpeakerSlider();
    else
        qWarning() << "unsupported type" << static_cast<int>(type);
}

QString MediaPopoutContainer::getMediaStorageLocation(const QFileInfo &entry)
{
    // absolutePath() leaves out the entry's own name, so /media/DCIM/100/a.jpg gives "DCIM/100"
    // and the folder /media/DCIM/Trip gives "DCIM". A path without DCIM gives an empty string.
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("DCIM.*$")).match(entry.absolutePath());
    return match.hasMatch() ? match.captured(0) : QString();
}

// Picks the largest unit that reaches 1, in steps of 1024, with one decimal: 512 gives "512.0 B"
// and 1536 gives "1.5 kB". Rounding comes after the choice, so 1048575 reads "1024.0 kB".
QString MediaPopoutContainer::getFileSize(qint64 bytes)
{
    const double kB = bytes / 1024.0;
    const double MB = kB / 1024.0;
    const double GB = MB / 1024.0;
    QString unit = QStringLiteral("B");
    double value = static_cast<double>(bytes);
    if (GB >= 1) {
        unit = QStringLiteral("GB");
        value = GB;
    } else if (MB >= 1) {
        unit = QStringLiteral("MB");
        value = MB;
    } else if (kB >= 1) {
        unit = QStringLiteral("kB");
        value = kB;
    }
    return QStringLiteral("%1 %2").arg(value, 0, 'f', 1).arg(unit);
}

// Functions rather than constants, so each title is translated when it is asked for, in the
// language installed at that moment.
QString MediaPopoutContainer::TITLE_STORAGE_LOCATION() { return QObject::tr("Storage Location"); }
QString MediaPopoutContainer::TITLE_DIMENS() { return QObject::tr("Dimensions"); }
QString MediaPopoutContainer::TITLE_FILE_SIZE() { return QObject::tr("File Size"); }
QString MediaPopoutContainer::TITLE_CREATED() { return QObject::tr("Created"); }
QString MediaPopoutContainer::TITLE_CONTENT() { return QObject::tr("Content"); }
