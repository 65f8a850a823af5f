#ifndef TOOLBARBUTTON_H
#define TOOLBARBUTTON_H

#include "QmlGenericObject.h"

// One large button created at run time from ToolbarButton.qml (the viewer's
// bottom toolbar); its light theme puts the light icon on white.
class ToolbarButton : public QmlGenericObject
{
public:
    ToolbarButton(int id, QObject *parentItem);
    ToolbarButton(int id, QmlGenericObject *parent);
    ~ToolbarButton() override;

    void setData(QString icon, QString lightIcon);
    void setData(QString icon, double width, double height, double imgWd, double imgHt, QString lightIcon);
    void setEnabled(bool enabled);
    void setLightTheme();
    void setDarkTheme();

    QString icon() const { return mIcon; }
    QString lightIcon() const { return mLightIcon; }

    // Live wrappers.
    static int mObjId;

private:
    QString mIcon;
    QString mLightIcon;
};

#endif // TOOLBARBUTTON_H
