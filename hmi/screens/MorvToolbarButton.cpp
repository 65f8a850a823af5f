/*
 * Passes a toolbar button's construction on to QmlGenericObject and writes its picture source to
 * the QML property srcImage.
 */
#include "MorvToolbarButton.h"

MorvToolbarButton::MorvToolbarButton(QString objectName, QObject *qmlParent)
    : QmlGenericObject(std::move(objectName), qmlParent)
{
}

MorvToolbarButton::~MorvToolbarButton() = default;

void MorvToolbarButton::setImageResource(const QString &source)
{
    setProperty("srcImage", source);
}
