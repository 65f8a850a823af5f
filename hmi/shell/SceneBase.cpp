/*
 * Connects a screen's QML root through signature strings matched only at run time, so a renamed
 * signal or slot still compiles.
 */
#include "SceneBase.h"

#include "AutoOff.h"

SceneBase::SceneBase(QString sceneName)
    : QObject(nullptr)
    , QmlObjectBase(sceneName)
    , mSceneName(sceneName)
{
}

void SceneBase::setExtraData(void *)
{
}

void SceneBase::setQmlSignalsAndSlots()
{
    connect(mpQmlObject, SIGNAL(buttonClick(int)), this, SLOT(onButtonClick(int)));
    connect(mpQmlObject, SIGNAL(buttonClick(int)), AutoOff::getInstance(), SLOT(onRefreshTimer()));
}
