#ifndef HMIMAIN_H
#define HMIMAIN_H

#include "MorvTypes.h"
#include "SceneBase.h"

#include <QVector>

class CalibrationHandler;
class DamageCatalog;
class PersistenceHandler;
class QmlGenericObject;

// The root controller of pomelux, bound to the main window "parentForm": it
// owns the stores, binds the scenes and makes the connections between them.
class HMIMain : public SceneBase
{
    Q_OBJECT
public:
    explicit HMIMain(QObject *rootObject);
    ~HMIMain() override;

    // Second half of the start-up: settings file, stores, stored settings,
    // then the live view.
    void init();

    PersistenceHandler *mPersistenceHandler = nullptr;
    DamageCatalog *mDamageCatalog = nullptr;

public slots:
    void onButtonClick(int btnID) override;
    void onShowScene(MORV_TYPES::eSCENES scene, void *pData = nullptr);
    void requestEnableTimeStamp(bool enable);
    void requestShutdownSystem(int msec, MORV_TYPES::eAPP_STATUS reason);
    void handleResetToDefaults();

protected:
    void setChildQmlObject(QObject *obj) override;
    void setChildVisibility(bool) override {}

private:
    void applyAutoOff();

    CalibrationHandler *mpCalibrationHandler;
    // Containers of the scenes in main.qml, by MORV_TYPES::eSCENES.
    QVector<QmlGenericObject *> mScenes;
    MORV_TYPES::eSCENES mCurrentScene = MORV_TYPES::eSCENE_NONE;
};

#endif // HMIMAIN_H
