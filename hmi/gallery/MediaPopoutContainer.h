/*
 * Declares a panel that owns its rows and sliders and swaps them according to its current type.
 * Callers fill it through setType() or setInfoPopoutData() and empty it with setType(NONE).
 */
#ifndef MEDIAPOPOUTCONTAINER_H
#define MEDIAPOPOUTCONTAINER_H

#include "GalleryTypes.h"
#include "QmlGenericObject.h"

#include <QFileInfo>
#include <QVector>

class MenuRowSetting;
class MenuRowSlider;

// The white pop-out of the gallery and the media viewer: four information
// rows about a file or an album, or the playback volume slider.
class MediaPopoutContainer : public QmlGenericObject
{
public:
    MediaPopoutContainer(QString objectName, QObject *parentItem);
    ~MediaPopoutContainer() override;

    void setType(MEDIA_POPOUT::ePOPOUT_TYPE type);
    MEDIA_POPOUT::ePOPOUT_TYPE type() const { return mType; }
    // Sets the type to INFO itself, so no setType(INFO) is needed before it.
    void setInfoPopoutData(const QFileInfo &entry);
    int getRowCount() const { return mRows.size(); }
    MenuRowSlider *getSlider(int index) const;
    // An index out of range gives null, as with getSlider().
    MenuRowSetting *getRow(int index) const { return mRows.value(index); }
    void setPosition(double x, double y);
    void addRow(QString title, QString value);
    void addSpeakerSlider();
    void deleteSpeakerSlider();
    void deleteRow(int index);
    void deleteRows();
    void deletePopoutData(MEDIA_POPOUT::ePOPOUT_TYPE type);

    static QString getMediaStorageLocation(const QFileInfo &entry);
    static QString getFileSize(qint64 bytes);
    static QString TITLE_STORAGE_LOCATION();
    static QString TITLE_DIMENS();
    static QString TITLE_FILE_SIZE();
    static QString TITLE_CREATED();
    static QString TITLE_CONTENT();

private:
    QmlGenericObject *mpColumn = nullptr;
    // Decides what setType(NONE) deletes, so it has to match the content on show.
    MEDIA_POPOUT::ePOPOUT_TYPE mType = MEDIA_POPOUT::NONE;
    double mWidth = 0;
    // Copied from the parent item at construction.
    double mSceneWidth = 0;
    double mSceneHeight = 0;
    double mInfoTop = 78.0;
    double mVolumeOffset = 200.0;
    QVector<MenuRowSlider *> mSliders;
    // Owned here; a pointer from getRow() is valid only until its row is deleted.
    QVector<MenuRowSetting *> mRows;
};

#endif // MEDIAPOPOUTCONTAINER_H
