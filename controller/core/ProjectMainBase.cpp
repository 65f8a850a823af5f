/*
 * Keeps the last temperature and its status and emits currentTemp on each update, sending the
 * stored temperature when only the status changes.
 */
#include "ProjectMainBase.h"

ProjectMainBase::ProjectMainBase(DravikMain &main)
    : QObject(nullptr)
    , mMain(main)
{
}

void ProjectMainBase::updateCurrentTemp(int temp, DK_TYPES::eTEMP_STATUS status)
{
    mCurrentTemp = temp;
    mCurrentTempStatus = status;
    emit currentTemp(temp, status);
}

void ProjectMainBase::updateCurrentTempStatus(DK_TYPES::eTEMP_STATUS status)
{
    mCurrentTempStatus = status;
    emit currentTemp(mCurrentTemp, status);
}
