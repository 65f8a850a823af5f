/*
 * Wraps the two page buttons found under the bar's own item, so init has to run before the enable
 * calls have any effect. Showing and hiding acts on the bar as a whole.
 */
#include "MenuRowPaging.h"

MenuRowPaging::MenuRowPaging(QString objectName, QObject *parent)
    : QmlGenericObject(std::move(objectName), parent)
{
}

MenuRowPaging::~MenuRowPaging()
{
    delete mpUpButton;
    delete mpDownButton;
}

void MenuRowPaging::init(int upId, int downId)
{
    // Lets init run again with other ids without leaking the earlier wrappers.
    delete mpUpButton;
    delete mpDownButton;
    mpUpButton = new QmlGenericObject(QStringLiteral("btnPageUp"), mpQmlObject);
    mpDownButton = new QmlGenericObject(QStringLiteral("btnPageDown"), mpQmlObject);
    mpUpButton->setId(upId);
    mpDownButton->setId(downId);
}

void MenuRowPaging::enableUpButton(bool enable)
{
    if (mpUpButton)
        mpUpButton->setProperty("isEnabled", enable);
}

void MenuRowPaging::enableDownButton(bool enable)
{
    if (mpDownButton)
        mpDownButton->setProperty("isEnabled", enable);
}

void MenuRowPaging::hide()
{
    setVisibility(false);
}

void MenuRowPaging::show()
{
    setVisibility(true);
}
