/*
 * Connects a wrapper to a QML object and passes property and visibility changes to it. Finding or
 * receiving an object leads to bind(), which marks the wrapper valid and calls the subclass hooks.
 * Until then writes are dropped and reads return an invalid QVariant.
 */
#include "QmlObjectBase.h"

#include <QObject>

QmlObjectBase::QmlObjectBase(QString name)
    : mObjectName(std::move(name))
{
}

// Only forgets the object, which belongs to someone else.
QmlObjectBase::~QmlObjectBase()
{
    mpQmlObject = nullptr;
    mpParentObject = nullptr;
    mbValid = false;
    mObjectName.clear();
}

void QmlObjectBase::findQmlObject(QObject *parent)
{
    mpParentObject = parent;
    // findChild searches breadth-first over the children, then each subtree.
    QObject *found = parent ? parent->findChild<QObject *>(mObjectName) : nullptr;
    mpQmlObject = found;
    if (found)
        bind(found);
}

void QmlObjectBase::setQmlObj(QObject *obj)
{
    mpQmlObject = obj;
    if (obj)
        bind(obj);
}

// Calls a pure virtual hook, so binding must start from a subclass constructor or later, never
// from this class's constructor.
void QmlObjectBase::bind(QObject *obj)
{
    mbValid = true;
    mbVisible = obj->property("visible").toBool();
    setChildQmlObject(obj);
    setQmlSignalsAndSlots();
}

void QmlObjectBase::setQmlSignalsAndSlots()
{
}

// Compares with the last requested state, not the live property. For an object with enableMenu,
// hiding sets visible to true and enableMenu to false, and the children are still told they are
// visible.
void QmlObjectBase::setVisibility(bool visible)
{
    if (visible == mbVisible || !mbValid)
        return;
    mbVisible = visible;
    // A screen with its own slide-in menu stays visible and moves the menu.
    if (!mpQmlObject->property("enableMenu").isValid()) {
        mpQmlObject->setProperty("visible", visible);
        setChildVisibility(visible);
        return;
    }
    mpQmlObject->setProperty("visible", true);
    setChildVisibility(true);
    mpQmlObject->setProperty("enableMenu", visible);
}

// Reads the live property, so a screen whose menu is slid out can still count as visible.
bool QmlObjectBase::isVisible()
{
    return mbValid && mpQmlObject && mpQmlObject->property("visible").toBool();
}

bool QmlObjectBase::setProperty(const char *name, QVariant value)
{
    if (!mbValid || !mpQmlObject)
        return false;
    return mpQmlObject->setProperty(name, value);
}

void QmlObjectBase::setProperty(const char *name, QString value)
{
    // The explicit QVariant selects the first overload; passing the value as it is would call this
    // function again without end.
    setProperty(name, QVariant(value));
}

// Without this overload a string literal would convert to bool and set true.
void QmlObjectBase::setProperty(const char *name, const char *value)
{
    setProperty(name, QVariant(QString::fromUtf8(value)));
}

void QmlObjectBase::setProperty(const char *name, int value)
{
    setProperty(name, QVariant(value));
}

void QmlObjectBase::setProperty(const char *name, double value)
{
    setProperty(name, QVariant(value));
}

void QmlObjectBase::setProperty(const char *name, bool value)
{
    setProperty(name, QVariant(value));
}

QVariant QmlObjectBase::getProperty(const char *name) const
{
    if (!mbValid || !mpQmlObject)
        return QVariant();
    return mpQmlObject->property(name);
}

// An id given before binding is only stored; bind() does not pass it on.
void QmlObjectBase::setId(int id)
{
    mId = id;
    if (mbValid)
        setProperty("buttonId", id);
}

// Clearing the flag blocks property access, while qmlObject() still returns the pointer.
void QmlObjectBase::setValid(bool valid)
{
    mbValid = valid;
}
