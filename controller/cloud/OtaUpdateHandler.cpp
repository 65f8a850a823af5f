#include "OtaUpdateHandler.h"
#include "DravikMain.h"
#include "HMIHandler.h"
#include "SysEnv.h"
#include "atmelController.h"

#include <QDebug>

OtaUpdateHandler::OtaUpdateHandler(DravikMain &main)
    : QObject(nullptr)
    , mMain(main)
{
    mResponseTimer.setSingleShot(true);
    mResponseTimer.setInterval(SysEnv::msec("UPDATE_RESPONSE_TIMEOUT_MS", RESPONSE_TIMEOUT_MSEC));
    connect(this, &OtaUpdateHandler::updateEvent, this, &OtaUpdateHandler::updateParser, Qt::DirectConnection);
    connect(&mResponseTimer, &QTimer::timeout, this, &OtaUpdateHandler::onResponseTimeout);
    connect(&mMain, &DravikMain::sendFWUpdateStatus, this, &OtaUpdateHandler::handleFwStatus);
}

void OtaUpdateHandler::connectUpgradeEvents(QObject *mqttHandler)
{
    connect(mqttHandler, SIGNAL(updateUpgradeEvent(DK_TYPES::eAppStatus)), this,
            SLOT(handleOtaEvent(DK_TYPES::eAppStatus)),
            static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::UniqueConnection));
}

void OtaUpdateHandler::handleOtaEvent(DK_TYPES::eAppStatus event)
{
    emit updateEvent(event);
}

void OtaUpdateHandler::handleFwStatus(bool isOk)
{
    emit updateEvent(isOk ? DK_TYPES::APP_STATUS_SW_UPDATE_SUCCESS : DK_TYPES::APP_STATUS_SW_UPDATE_FAILURE);
    // The unit goes back to work: a transfer that timed out meanwhile ends now.
    if (!isOk && mbTimeoutHeld) {
        mbTimeoutHeld = false;
        emit updateEvent(DK_TYPES::APP_STATUS_SW_UPDATE_TIMEOUT);
    }
}

// The time-out is the transfer's own. While an update of any road runs, its
// status and its files belong to that update until its result: the time-out
// waits for a failure, and a success restarts the unit.
void OtaUpdateHandler::onResponseTimeout()
{
    if (mMain.isUpdateRunning()) {
        qWarning("transfer timed out while an update runs: it ends with that update");
        mbTimeoutHeld = true;
        return;
    }
    emit updateEvent(DK_TYPES::APP_STATUS_SW_UPDATE_TIMEOUT);
}

// The event is reported before it is handled, so that a verdict the
// handler raises (battery good or low) is the status that stays.
void OtaUpdateHandler::updateParser(DK_TYPES::eAppStatus event)
{
    mMain.updateAppStatus(event);
    switch (mState) {
    case STATE_IDLE: stateIdle(event); break;
    case STATE_BATT_CHECK: stateBattCheck(event); break;
    case STATE_DOWNLOADING: stateDownloading(event); break;
    case STATE_INSTALLING: stateInstalling(event); break;
    }
}

void OtaUpdateHandler::transitionToState(eState state)
{
    // A timer left running would time out a state that is no longer there.
    if (state != mState)
        mResponseTimer.stop();
    mState = state;
}

void OtaUpdateHandler::stateIdle(DK_TYPES::eAppStatus event)
{
    if (event != DK_TYPES::APP_STATUS_SW_UPDATE_BATT_CHECK_IN_PROGRESS) {
        qDebug() << "update machine idle: event not handled:" << DK_TYPES::appStatusText(event);
        return;
    }
    transitionToState(STATE_BATT_CHECK);
    emit updateEvent(isBattOkForUpdate() ? DK_TYPES::APP_STATUS_SW_UPDATE_BATT_CHECK_SUCCESS
                                         : DK_TYPES::APP_STATUS_SW_UPDATE_BATT_CHECK_FAILURE);
}

void OtaUpdateHandler::stateBattCheck(DK_TYPES::eAppStatus event)
{
    switch (event) {
    case DK_TYPES::APP_STATUS_SW_UPDATE_TIMEOUT:
    case DK_TYPES::APP_STATUS_SW_UPDATE_BATT_CHECK_FAILURE:
        transitionToState(STATE_IDLE);
        break;
    case DK_TYPES::APP_STATUS_SW_UPDATE_BATT_CHECK_SUCCESS:
        mResponseTimer.start();
        break;
    case DK_TYPES::APP_STATUS_SW_UPDATE_DOWNLOAD_IN_PROGRESS:
        transitionToState(STATE_DOWNLOADING);
        mDownloadVerified = false;
        mResponseTimer.start();
        emit requestFWUpdatingInfoPopup();
        break;
    default:
        qDebug() << "update machine battery check: event not handled:" << DK_TYPES::appStatusText(event);
        break;
    }
}

void OtaUpdateHandler::stateDownloading(DK_TYPES::eAppStatus event)
{
    switch (event) {
    case DK_TYPES::APP_STATUS_SW_UPDATE_IN_PROGRESS:
        if (!mDownloadVerified) {
            // Nothing whole arrived: nothing is installed.
            qWarning("update refused: no verified upload");
            transitionToState(STATE_IDLE);
            emit updateEvent(DK_TYPES::APP_STATUS_SW_UPDATE_FAILURE);
            break;
        }
        transitionToState(STATE_INSTALLING);
        break;
    case DK_TYPES::APP_STATUS_SW_UPDATE_TIMEOUT:
    case DK_TYPES::APP_STATUS_SW_UPDATE_DOWNLOAD_FAIL:
        transitionToState(STATE_IDLE);
        break;
    case DK_TYPES::APP_STATUS_SW_UPDATE_DOWNLOAD_SUCCESS:
        mDownloadVerified = true;
        mResponseTimer.start();
        break;
    default:
        qDebug() << "update machine downloading: event not handled:" << DK_TYPES::appStatusText(event);
        break;
    }
}

void OtaUpdateHandler::stateInstalling(DK_TYPES::eAppStatus event)
{
    if (event == DK_TYPES::APP_STATUS_SW_UPDATE_FAILURE || event == DK_TYPES::APP_STATUS_SW_UPDATE_TIMEOUT)
        transitionToState(STATE_IDLE);
    else
        qDebug() << "update machine installing: event not handled:" << DK_TYPES::appStatusText(event);
}

bool OtaUpdateHandler::isBattOkForUpdate()
{
    // -1 before the first reading: not enough.
    return mMain.hmiHandler()->mAtmelController->lastReportedPercentage() >= MIN_BATTERY_PERCENT;
}
