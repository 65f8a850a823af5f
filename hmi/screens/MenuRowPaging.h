#ifndef MENUROWPAGING_H
#define MENUROWPAGING_H

#include "QmlGenericObject.h"

// Binds a page up / page down bar that a scene's document already holds, for
// a scene whose program code switches the two buttons.
class MenuRowPaging : public QmlGenericObject
{
public:
    MenuRowPaging(QString objectName, QObject *parent);
    ~MenuRowPaging() override;

    void init(int upId, int downId);
    void enableUpButton(bool enable);
    void enableDownButton(bool enable);
    void hide();
    void show();

private:
    QmlGenericObject *mpUpButton = nullptr;
    QmlGenericObject *mpDownButton = nullptr;
};

#endif // MENUROWPAGING_H
