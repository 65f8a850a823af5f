/*
 * Gives a wrapper its QML object in one of three ways, each ending in the base class's binding
 * step. If no object is found, given or created, the wrapper stays unbound and its property calls
 * have no effect.
 */
#include "QmlGenericObject.h"

#include <QDebug>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

QmlGenericObject::QmlGenericObject(QString name, QObject *parent)
    : QmlObjectBase(std::move(name))
{
    findQmlObject(parent);
}

// The index only completes the wrapper's name, "row" and 3 giving "row3"; nothing is searched.
QmlGenericObject::QmlGenericObject(QString name, int index, QObject *obj)
    : QmlObjectBase(name + QString::number(index))
{
    setQmlObj(obj);
}

QmlGenericObject::QmlGenericObject(QString name, int index, QObject *parent, QUrl url)
    : QmlObjectBase(name + QString::number(index))
{
    if (!parent)
        return;
    setQmlObj(createItem(parent, url));
}

QObject *QmlGenericObject::createItem(QObject *parent, const QUrl &url)
{
    QQmlEngine *engine = qmlEngine(parent);
    if (!engine)
        return nullptr;
    QQmlComponent component(engine, url);
    QObject *obj = component.create(engine->rootContext());
    if (!obj) {
        // Qt reports errors of the document itself only when asked.
        const auto errors = component.errors();
        for (const QQmlError &error : errors)
            qWarning().noquote() << error.toString();
        return nullptr;
    }
    // Keeps the QML garbage collector from deleting the object; the parent set next deletes it
    // instead.
    QQmlEngine::setObjectOwnership(obj, QQmlEngine::CppOwnership);
    obj->setParent(parent);
    // The QObject parent governs lifetime only; an item also needs a visual parent to be drawn.
    if (auto *item = qobject_cast<QQuickItem *>(obj))
        item->setParentItem(qobject_cast<QQuickItem *>(parent));
    return obj;
}
