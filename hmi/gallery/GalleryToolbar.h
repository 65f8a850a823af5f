#ifndef GALLERYTOOLBAR_H
#define GALLERYTOOLBAR_H

#include "GalleryTypes.h"
#include "QmlGenericObject.h"

#include <QObject>
#include <QVector>

class GalleryToolbarButton;

// The top bar of the gallery and the media viewer: back/exit, the title or the
// two tabs, and the action buttons, rebuilt from the right edge leftwards by
// each button set. The owning scene receives every press; the bar keeps only
// the tab highlight and the auto-off countdown.
class GalleryToolbar : public QObject, public QmlGenericObject
{
    Q_OBJECT
public:
    using QmlObjectBase::setProperty;

    GalleryToolbar(QString name, QObject *parent);
    ~GalleryToolbar() override;

    void init();
    void setToolbarTitle(QString title);
    void setActiveTab(GALLERY_TOOLBAR::eGALLERY_TABS tab);
    void setExitBackButton(GALLERY_TOOLBAR::eBACK_EXIT_BUTTON button);

    GalleryToolbarButton *addToolbarButton(GALLERY_TOOLBAR::eACTION_BUTTONS id);
    void addEditButton();
    void addToolbarButtons(const QVector<GALLERY_TOOLBAR::eACTION_BUTTONS> &ids);
    void removeToolbarButtons();
    GalleryToolbarButton *getButton(GALLERY_TOOLBAR::eACTION_BUTTONS id) const;
    void setLightButtonTheme(GALLERY_TOOLBAR::eACTION_BUTTONS id);
    void setDarkButtonTheme(GALLERY_TOOLBAR::eACTION_BUTTONS id);

    void setToolbarNone();
    void setToolbarEdit();
    void setToolbarAdd();
    void setToolbarDelete();
    void setToolbarCheck();
    void setToolbarInfo(bool dark);
    void setToolbarNextDelete();
    void setToolbarEditInfo();
    void setToolbarInfoDelete();
    void setToolbarEditInfoDelete();
    void setToolbarAddDelete();

    const QVector<GalleryToolbarButton *> &buttons() const { return mButtons; }

public slots:
    void onButtonClick(int id);

private:
    void setButtons(const QVector<GALLERY_TOOLBAR::eACTION_BUTTONS> &ids);
    bool hasButtons(const QVector<GALLERY_TOOLBAR::eACTION_BUTTONS> &ids) const;

    bool mbInitialised = false;
    QmlGenericObject *mpBackExit = nullptr;
    QmlGenericObject *mpGalleryTab = nullptr;
    QmlGenericObject *mpAlbumTab = nullptr;
    QVector<GalleryToolbarButton *> mButtons;
};

#endif // GALLERYTOOLBAR_H
