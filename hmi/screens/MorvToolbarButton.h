#ifndef MORVTOOLBARBUTTON_H
#define MORVTOOLBARBUTTON_H

#include "QmlGenericObject.h"

// One plain button of the live view's toolbar.
class MorvToolbarButton : public QmlGenericObject
{
public:
    MorvToolbarButton(QString objectName, QObject *qmlParent);
    ~MorvToolbarButton() override;

    void setImageResource(const QString &source);
};

#endif // MORVTOOLBARBUTTON_H
