#ifndef GALLERYTOOLBARBUTTON_H
#define GALLERYTOOLBARBUTTON_H

#include "QmlGenericObject.h"

// One action button of the gallery toolbar, built from MorvIconButton.qml as
// a square of the bar's height; its light theme puts the light icon on white.
class GalleryToolbarButton : public QmlGenericObject
{
public:
    GalleryToolbarButton(QString name, QObject *parentItem);
    GalleryToolbarButton(QString name, QmlGenericObject *parent);
    ~GalleryToolbarButton() override;

    void setData(int id, int x, int y, QString icon, QString lightIcon);
    void setLightTheme();
    void setDarkTheme();
    void setTouchWidth(int w);
    void setTouchHeight(int h);

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    QString iconSource() const { return mIconSrc; }
    QString lightIconSource() const { return mLightIconSrc; }

private:
    int mWidth = 0;
    int mHeight = 0;
    QString mIconSrc;
    QString mLightIconSrc;
};

#endif // GALLERYTOOLBARBUTTON_H
