/*
 * Wraps one icon button created from QML and switches its icon and background between two looks.
 * setData() has to run before either theme method, because it stores the two icon paths they
 * choose from.
 */
#include "GalleryToolbarButton.h"

#include "MorvTypes.h"

#include <QObject>

// The parent's height gives both sides; without a parent both are 0. Only the width is written to
// the item.
GalleryToolbarButton::GalleryToolbarButton(QString name, QObject *parentItem)
    : QmlGenericObject(std::move(name), 0, parentItem, QUrl(QStringLiteral("qrc:/qml/MorvIconButton.qml")))
{
    mWidth = parentItem ? parentItem->property("height").toInt() : 0;
    mHeight = mWidth;
    setProperty("width", mWidth);
}

GalleryToolbarButton::GalleryToolbarButton(QString name, QmlGenericObject *parent)
    : GalleryToolbarButton(std::move(name), parent ? parent->qmlObject() : nullptr)
{
}

GalleryToolbarButton::~GalleryToolbarButton()
{
    // Deferred, so the item outlives this wrapper until control returns to the event loop, even
    // when its own click led here.
    if (mpQmlObject)
        mpQmlObject->deleteLater();
}

void GalleryToolbarButton::setData(int id, int x, int y, QString icon, QString lightIcon)
{
    mIconSrc = std::move(icon);
    mLightIconSrc = std::move(lightIcon);
    setId(id);
    setProperty("x", x);
    setProperty("y", y);
    // Starts with the dark look's icon; the background is left as it is.
    setProperty("iconSrc", mIconSrc);
}

void GalleryToolbarButton::setLightTheme()
{
    setProperty("iconSrc", mLightIconSrc);
    setProperty("bgColor", MORV_TYPES::MORV_ICON_LT_THEME_BG_COLOR);
}

void GalleryToolbarButton::setDarkTheme()
{
    setProperty("iconSrc", mIconSrc);
    setProperty("bgColor", MORV_TYPES::MORV_ICON_DK_THEME_BG_COLOR);
}

void GalleryToolbarButton::setTouchWidth(int w)
{
    setProperty("clickableWidth", w);
}

void GalleryToolbarButton::setTouchHeight(int h)
{
    setProperty("clickableHeight", h);
}
