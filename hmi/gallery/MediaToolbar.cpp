/*
 * Builds the viewer's button row and changes its icons while it is shown. Setting up the video
 * controls or the edit tools first deletes the old buttons, then adds four new ones with
 * consecutive ids. Themes and enabling go by id, but the play button is found as the first and the
 * swatch as the last of the row, so their places matter. A picked colour is remembered and
 * outlives a rebuild of the row.
 */
#include "MediaToolbar.h"

#include "ToolbarButton.h"

#include <QDebug>

using namespace TOOLBAR;

namespace {

constexpr double BUTTON_WIDTH = 256.0;
constexpr double IMAGE_SIZE = 120.0;

QString iconOf(const char *name)
{
    return QStringLiteral("qrc:///images/Velquin_t5100_Icons_96px_") + QLatin1String(name) + QStringLiteral(".svg");
}

tSwatch swatchNamed(const char *name)
{
    const QString base = QStringLiteral("ColorSwatch_") + QLatin1String(name);
    // "red" gives the icons ColorSwatch_red and ColorSwatch_red_light. The temporary byte arrays
    // live until the return value is built, so the pointers stay valid for iconOf.
    return { iconOf(base.toLatin1().constData()), iconOf((base + QStringLiteral("_light")).toLatin1().constData()) };
}

}

MediaToolbar::MediaToolbar(QString objectName, QObject *parent)
    : QObject(nullptr)
    , QmlGenericObject(std::move(objectName), parent)
{
    mButtonHeight = getProperty("height").toDouble();
    mpRowItem = mpQmlObject ? mpQmlObject->findChild<QObject *>(QStringLiteral("rowButtonArray")) : nullptr;
}

MediaToolbar::~MediaToolbar()
{
    clearButtons();
}

const QMap<QString, tSwatch> &MediaToolbar::swatchTable()
{
    // Built once, on the first call. Keys are compared exactly and are lower case: "#00FF00" is
    // not found and swatchOf falls back to red.
    static const QMap<QString, tSwatch> table {
        { QStringLiteral("#ff0000"), swatchNamed("red") },
        { QStringLiteral("#00ff00"), swatchNamed("green") },
        { QStringLiteral("#0000ff"), swatchNamed("blue") },
        { QStringLiteral("#ff870e"), swatchNamed("orange") },
        { QStringLiteral("#ffff00"), swatchNamed("yellow") },
        { QStringLiteral("#b00ecc"), swatchNamed("violet") },
        { QStringLiteral("#e359e3"), swatchNamed("pink") },
        { QStringLiteral("#00ffff"), swatchNamed("cyan") },
        { QStringLiteral("#8b4513"), swatchNamed("brown") },
        { QStringLiteral("#dcdcdc"), swatchNamed("ltgrey") },
        { QStringLiteral("#696969"), swatchNamed("dkgrey") },
        { QStringLiteral("#000000"), swatchNamed("black") },
    };
    return table;
}

tSwatch MediaToolbar::swatchOf(const QString &colour)
{
    return swatchTable().value(colour, swatchNamed("red"));
}

void MediaToolbar::addButton(int id, QString icon, QString lightIcon)
{
    // A colour picked earlier wins over the icons passed in; mSwatch is empty until setSwatchColor
    // has run.
    if (id == SWATCH_BUTTON && !mSwatch.icon.isEmpty()) {
        icon = mSwatch.icon;
        lightIcon = mSwatch.lightIcon;
    }
    auto *button = new ToolbarButton(id, mpRowItem);
    button->setData(std::move(icon), BUTTON_WIDTH, mButtonHeight, IMAGE_SIZE, IMAGE_SIZE, std::move(lightIcon));
    mButtons.append(button);
}

void MediaToolbar::deleteButton(int index)
{
    if (index < 0 || index >= mButtons.size()) {
        qWarning() << "idx(" << index << ") > size (" << mButtons.size() << ")";
        return;
    }
    // Takes a position, not a button id. The pointer leaves the list before the button is
    // destroyed, so getButton cannot return a dead one.
    delete mButtons.takeAt(index);
}

void MediaToolbar::clearButtons()
{
    // Runs from the back, so the positions still to be visited do not shift.
    for (int i = mButtons.size() - 1; i >= 0; --i)
        deleteButton(i);
}

ToolbarButton *MediaToolbar::getButton(int id) const
{
    for (ToolbarButton *button : mButtons) {
        if (button->id() == id)
            return button;
    }
    return nullptr;
}

void MediaToolbar::setButtonLightTheme(int id)
{
    if (ToolbarButton *button = getButton(id))
        button->setLightTheme();
}

void MediaToolbar::setButtonDarkTheme(int id)
{
    if (ToolbarButton *button = getButton(id))
        button->setDarkTheme();
}

void MediaToolbar::enableButton(int id, bool enabled)
{
    if (ToolbarButton *button = getButton(id))
        button->setEnabled(enabled);
}

void MediaToolbar::setPlayPauseButton(ePLAY_PAUSE_BUTTON state)
{
    if (mButtons.isEmpty())
        return;
    mButtons.first()->setData(iconOf(state == PAUSE ? "Pause" : "Play"), QString());
}

void MediaToolbar::setVideoCtrlButtons(int baseId)
{
    clearButtons();
    // The ids count up from baseId, so the caller's ids for play, skip, speaker and screenshot
    // must follow each other in this order.
    addButton(baseId, iconOf("Play"), QString());
    addButton(baseId + 1, iconOf("Skip"), QString());
    addButton(baseId + 2, iconOf("Speaker"), iconOf("Speaker_light"));
    addButton(baseId + 3, iconOf("Screenshot"), QString());
}

void MediaToolbar::setImageEditButtons(int baseId, QString colour)
{
    clearButtons();
    addButton(baseId, iconOf("Up"), QString());
    addButton(baseId + 1, iconOf("Circle"), QString());
    addButton(baseId + 2, iconOf("Text"), QString());
    const tSwatch swatch = swatchOf(colour);
    addButton(baseId + 3, swatch.icon, swatch.lightIcon);
}

void MediaToolbar::setSwatchColor(QString colour)
{
    // Remembered even when the row is empty, for the next addButton to pick up.
    mSwatch = swatchOf(colour);
    if (!mButtons.isEmpty())
        mButtons.last()->setData(mSwatch.icon, mSwatch.lightIcon);
}
