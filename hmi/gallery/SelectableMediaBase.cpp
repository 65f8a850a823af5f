/*
 * Keeps a tile's selection state in C++ and mirrors it to the QML item through setMultiSelectMode,
 * which the other setters go through.
 */
#include "SelectableMediaBase.h"

#include <QObject>

SelectableMediaBase::SelectableMediaBase(QString name, int index, QObject *parentItem, QUrl url)
    : QmlGenericObject(std::move(name), index, parentItem, std::move(url))
{
}

SelectableMediaBase::~SelectableMediaBase()
{
    // Hidden at once, so a grid lays the next page out without it.
    if (mpQmlObject) {
        mpQmlObject->setProperty("visible", false);
        // Deferred, because the item may still be delivering the signal that led to this deletion.
        mpQmlObject->deleteLater();
    }
}

void SelectableMediaBase::setMultiSelectMode(SELECTABLE_MEDIA::eMULTI_SELECT_MODE mode)
{
    mMultiSelectMode = mode;
    setProperty("multiSelectMode", static_cast<int>(mode));
}

void SelectableMediaBase::enableMultiSelectMode(bool enable)
{
    setMultiSelectMode(enable ? SELECTABLE_MEDIA::UNSELECTED : SELECTABLE_MEDIA::HIDDEN);
}

void SelectableMediaBase::setSelected(bool selected)
{
    // A tile without a box can't be ticked, so multi-select must be enabled first.
    if (mMultiSelectMode == SELECTABLE_MEDIA::HIDDEN)
        return;
    setMultiSelectMode(selected ? SELECTABLE_MEDIA::SELECTED : SELECTABLE_MEDIA::UNSELECTED);
}

bool SelectableMediaBase::toggleSelected()
{
    // Returns the state after the click; false while the box is hidden.
    if (mMultiSelectMode != SELECTABLE_MEDIA::HIDDEN)
        setSelected(!isSelected());
    return isSelected();
}

QString SelectableMediaBase::encodePath(const QString &path)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(path));
}
