/*
 * Wraps one QML button, pushing its icon, size and theme to it as properties. Both icons are kept
 * here because a theme switch only rewrites srcImage and bgColor, so setData has to run before a
 * theme is applied.
 */
#include "ToolbarButton.h"

#include "MorvTypes.h"

#include <QObject>

int ToolbarButton::mObjId = 0;

namespace {
// Names stay distinct among live buttons even when one in the middle goes.
int sNameSequence = 0;
}

ToolbarButton::ToolbarButton(int id, QObject *parentItem)
    : QmlGenericObject(QStringLiteral("ToolbarButton"), sNameSequence++, parentItem,
                       QUrl(QStringLiteral("qrc:/qml/ToolbarButton.qml")))
{
    ++mObjId;
    setId(id);
}

ToolbarButton::ToolbarButton(int id, QmlGenericObject *parent)
    : ToolbarButton(id, parent ? parent->qmlObject() : nullptr)
{
}

ToolbarButton::~ToolbarButton()
{
    // The counter is public and writable, so the clamp keeps it from going negative if it was
    // reset while buttons were alive.
    mObjId = mObjId > 0 ? mObjId - 1 : 0;
    if (mpQmlObject)
        mpQmlObject->deleteLater();
}

void ToolbarButton::setData(QString icon, QString lightIcon)
{
    mIcon = std::move(icon);
    mLightIcon = std::move(lightIcon);
    // Shows the dark-theme icon whatever the current theme, so in the light theme setLightTheme()
    // has to follow.
    setProperty("srcImage", mIcon);
}

void ToolbarButton::setData(QString icon, double width, double height, double imgWd, double imgHt, QString lightIcon)
{
    setData(std::move(icon), std::move(lightIcon));
    setProperty("width", width);
    setProperty("height", height);
    setProperty("imgWd", imgWd);
    setProperty("imgHt", imgHt);
}

void ToolbarButton::setEnabled(bool enabled)
{
    setProperty("isEnabled", enabled);
}

void ToolbarButton::setLightTheme()
{
    setProperty("srcImage", mLightIcon);
    setProperty("bgColor", MORV_TYPES::MORV_ICON_LT_THEME_BG_COLOR);
}

void ToolbarButton::setDarkTheme()
{
    setProperty("srcImage", mIcon);
    setProperty("bgColor", MORV_TYPES::MORV_ICON_DK_THEME_BG_COLOR);
}
