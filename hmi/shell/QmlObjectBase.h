#ifndef QMLOBJECTBASE_H
#define QMLOBJECTBASE_H

#include <QString>
#include <QVariant>

class QObject;

// Ties one program object to one QML object, found by its objectName (or
// handed in). The wrapper drives the object's properties and visibility and
// never owns it: whoever created a QML item deletes it.
class QmlObjectBase
{
public:
    explicit QmlObjectBase(QString name);
    virtual ~QmlObjectBase();

    virtual void setVisibility(bool visible);
    virtual bool isVisible();

    void findQmlObject(QObject *parent);
    void setQmlObj(QObject *obj);

    bool setProperty(const char *name, QVariant value);
    void setProperty(const char *name, QString value);
    void setProperty(const char *name, const char *value);
    void setProperty(const char *name, int value);
    void setProperty(const char *name, double value);
    void setProperty(const char *name, bool value);
    QVariant getProperty(const char *name) const;

    void setId(int id);
    void setValid(bool valid);

    QObject *qmlObject() const { return mpQmlObject; }
    QObject *parentObject() const { return mpParentObject; }
    QString objectName() const { return mObjectName; }
    bool isValid() const { return mbValid; }
    int id() const { return mId; }

protected:
    // Called once, when a QML object has been bound.
    virtual void setChildQmlObject(QObject *obj) = 0;
    // Called after the bound object was shown or hidden.
    virtual void setChildVisibility(bool visible) = 0;
    virtual void setQmlSignalsAndSlots();

    QObject *mpQmlObject = nullptr;
    QObject *mpParentObject = nullptr;
    QString mObjectName;
    bool mbValid = false;
    int mId = -1;
    bool mbVisible = false;

private:
    void bind(QObject *obj);
};

#endif // QMLOBJECTBASE_H
