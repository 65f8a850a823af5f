#ifndef QMLGENERICOBJECT_H
#define QMLGENERICOBJECT_H

#include "QmlObjectBase.h"

#include <QUrl>

// The binding for any QML element without child handling: found by name,
// wrapped as given, or created from a QML document under a parent item.
class QmlGenericObject : public QmlObjectBase
{
public:
    QmlGenericObject(QString name, QObject *parent);
    QmlGenericObject(QString name, int index, QObject *obj);
    QmlGenericObject(QString name, int index, QObject *parent, QUrl url);

protected:
    void setChildQmlObject(QObject *) override {}
    void setChildVisibility(bool) override {}

private:
    static QObject *createItem(QObject *parent, const QUrl &url);
};

#endif // QMLGENERICOBJECT_H
