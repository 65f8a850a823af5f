#ifndef SELECTABLEMEDIABASE_H
#define SELECTABLEMEDIABASE_H

#include "GalleryTypes.h"
#include "QmlGenericObject.h"

// A tile of the gallery's grid with its multi-select state: no box, an empty
// box or a ticked one. The tile owns its QML item and hands it to deferred
// deletion when it goes.
class SelectableMediaBase : public QmlGenericObject
{
public:
    SelectableMediaBase(QString name, int index, QObject *parentItem, QUrl url);
    ~SelectableMediaBase() override;

    void setMultiSelectMode(SELECTABLE_MEDIA::eMULTI_SELECT_MODE mode);
    // Enabling always starts unselected.
    void enableMultiSelectMode(bool enable);
    void setSelected(bool selected);
    bool toggleSelected();
    bool isSelected() const { return mMultiSelectMode == SELECTABLE_MEDIA::SELECTED; }
    SELECTABLE_MEDIA::eMULTI_SELECT_MODE multiSelectMode() const { return mMultiSelectMode; }

    // A path as the tiles hand it to QML: every byte but the unreserved ones percent-encoded.
    static QString encodePath(const QString &path);

private:
    SELECTABLE_MEDIA::eMULTI_SELECT_MODE mMultiSelectMode = SELECTABLE_MEDIA::HIDDEN;
};

#endif // SELECTABLEMEDIABASE_H
