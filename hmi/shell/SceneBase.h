#ifndef SCENEBASE_H
#define SCENEBASE_H

#include "MorvTypes.h"
#include "QmlObjectBase.h"

#include <QObject>

// Base of every screen: a QObject bound to the screen's QML root, whose
// buttonClick(int) reaches onButtonClick and restarts the auto-off countdown.
// Derived scenes call findQmlObject(window) at the end of their constructor.
class SceneBase : public QObject, public QmlObjectBase
{
    Q_OBJECT
public:
    explicit SceneBase(QString sceneName);

    QString sceneName() const { return mSceneName; }

signals:
    void showScene(MORV_TYPES::eSCENES scene, void *pData = nullptr);

public slots:
    virtual void onButtonClick(int btnID) = 0;
    virtual void setExtraData(void *pData);

protected:
    void setQmlSignalsAndSlots() override;

private:
    QString mSceneName;
};

#endif // SCENEBASE_H
