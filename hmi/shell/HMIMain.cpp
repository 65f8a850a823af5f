#include "HMIMain.h"

#include "AutoOff.h"
#include "CalibrationHandler.h"
#include "DamageCatalog.h"
#include "PersistenceHandler.h"
#include "QmlGenericObject.h"
#include "SysEnv.h"

using namespace PERSISTENCE;

namespace {

// objectNames of the scene containers, by MORV_TYPES::eSCENES.
const char *const SCENE_NAMES[] = { nullptr, "homeScene", "menuScene", "deviceScene", "galleryScene",
                                    "mediaViewerScene", "engMenuScene", "licensesScene" };

int autoOffMinutes(int value)
{
    switch (value) {
    case 0: return 5;
    case 1: return 15;
    case 2: return 30;
    default: return 0;
    }
}

}

HMIMain::HMIMain(QObject *rootObject)
    : SceneBase(QStringLiteral("parentForm"))
    , mpCalibrationHandler(new CalibrationHandler())
{
    qRegisterMetaType<MORV_TYPES::eAPP_STATUS>("MORV_TYPES::eAPP_STATUS");
    qRegisterMetaType<MORV_TYPES::eSCENES>("MORV_TYPES::eSCENES");
    findQmlObject(rootObject);
    connect(this, &SceneBase::showScene, this, &HMIMain::onShowScene);
    connect(AutoOff::getInstance(), &AutoOff::requestShutdown, this, &HMIMain::requestShutdownSystem);
}

HMIMain::~HMIMain()
{
    qDeleteAll(mScenes);
    delete mDamageCatalog;
    delete mPersistenceHandler;
    delete mpCalibrationHandler;
}

void HMIMain::setChildQmlObject(QObject *obj)
{
    for (const char *name : SCENE_NAMES)
        mScenes.append(name ? new QmlGenericObject(QString::fromLatin1(name), obj) : nullptr);
}

void HMIMain::init()
{
    const bool calsOk = mpCalibrationHandler->init();
    qDebug().noquote() << "cals ok = " << (calsOk ? "true" : "false");

    QString dir;
    if (mpCalibrationHandler->getPersistencePath(dir))
        mPersistenceHandler = new PersistenceHandler(SysEnv::path(dir));
    else
        qWarning("could not get persistence path");

    if (mpCalibrationHandler->getDmgCatalogPath(dir)) {
        const int language = mPersistenceHandler ? mPersistenceHandler->getSetting(eSETTING_LANGUAGE) : -1;
        mDamageCatalog = new DamageCatalog(SysEnv::path(dir), language);
    } else {
        qWarning("could not get damage catalog path");
    }
    if (mPersistenceHandler && mDamageCatalog)
        connect(mPersistenceHandler, &PersistenceHandler::updateLanguage, mDamageCatalog,
                &DamageCatalog::updateLanguage);

    if (mPersistenceHandler) {
        applyAutoOff();
        requestEnableTimeStamp(mPersistenceHandler->getSetting(eSETTING_TIMESTAMP) != 0);
    }
    emit showScene(MORV_TYPES::eSCENE_HOME);
}

void HMIMain::applyAutoOff()
{
    const int value = mPersistenceHandler->getSetting(eSETTING_AUTO_OFF_VALUE);
    const int enabled = mPersistenceHandler->getSetting(eSETTING_AUTO_OFF);
    AutoOff *autoOff = AutoOff::getInstance();
    autoOff->setTimeoutMins(autoOffMinutes(value));
    if (enabled == 1)
        autoOff->start();
}

void HMIMain::onButtonClick(int)
{
}

void HMIMain::onShowScene(MORV_TYPES::eSCENES scene, void *)
{
    mCurrentScene = scene;
    for (int i = 0; i < mScenes.size(); ++i) {
        if (mScenes.at(i) && i != scene)
            mScenes.at(i)->setVisibility(false);
    }
    if (scene > MORV_TYPES::eSCENE_NONE && scene < mScenes.size() && mScenes.at(scene))
        mScenes.at(scene)->setVisibility(true);
}

void HMIMain::requestEnableTimeStamp(bool enable)
{
    QmlObjectBase::setProperty("hasTimeStamp", enable);
}

void HMIMain::requestShutdownSystem(int msec, MORV_TYPES::eAPP_STATUS reason)
{
    qDebug("shutdown requested in %d ms, reason %d", msec, int(reason));
    QmlObjectBase::setProperty("showShutdownSplash", true);
}

void HMIMain::handleResetToDefaults()
{
    // Either store moves its own reset to the thread that owns its connection.
    if (mPersistenceHandler)
        mPersistenceHandler->resetToDefaults();
    if (mDamageCatalog)
        mDamageCatalog->resetDmgDB();
}
