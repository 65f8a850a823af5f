#ifndef MEDIATOOLBAR_H
#define MEDIATOOLBAR_H

#include "QmlGenericObject.h"
#include "ToolbarTypes.h"

#include <QMap>
#include <QObject>
#include <QVector>

class ToolbarButton;

// The media viewer's bottom toolbar: one row of four buttons, the video
// controls or the editor's tools, created and restyled at run time. Presses
// reach the viewer through the toolbar item's buttonClick(int).
class MediaToolbar : public QObject, public QmlGenericObject
{
    Q_OBJECT
public:
    MediaToolbar(QString objectName, QObject *parent);
    ~MediaToolbar() override;

    void addButton(int id, QString icon, QString lightIcon);
    void deleteButton(int index);
    void clearButtons();
    ToolbarButton *getButton(int id) const;
    void setButtonLightTheme(int id);
    void setButtonDarkTheme(int id);
    void enableButton(int id, bool enabled);
    void setPlayPauseButton(TOOLBAR::ePLAY_PAUSE_BUTTON button);
    void setVideoCtrlButtons(int baseId);
    void setImageEditButtons(int baseId, QString colour = QString());
    void setSwatchColor(QString colour);

    const QVector<ToolbarButton *> &buttons() const { return mButtons; }
    TOOLBAR::tSwatch rememberedSwatch() const { return mSwatch; }

    // The icons of a tray colour; red for any other.
    static TOOLBAR::tSwatch swatchOf(const QString &colour);

private:
    static const QMap<QString, TOOLBAR::tSwatch> &swatchTable();

    double mButtonHeight = 0;
    QObject *mpRowItem = nullptr;
    QVector<ToolbarButton *> mButtons;
    TOOLBAR::tSwatch mSwatch;
};

#endif // MEDIATOOLBAR_H
