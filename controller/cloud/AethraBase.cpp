#include "AethraBase.h"
#include "AethraMQTTClient.h"
#include "AethraPersistence.h"
#include "CalibrationHandler.h"
#include "DravikMain.h"
#include "MediaQueue.h"
#include "RESTHandler.h"
#include "SysEnv.h"
#include "ValdQRCode.h"

#include <QDebug>
#include <QThread>

const char *AETHRA::stateName(eSTATE state)
{
    switch (state) {
    case IDLE: return "IDLE";
    case REGISTER: return "REGISTER";
    case MEDIA: return "MEDIA/CTX";
    case FWUPD: return "FWUPD";
    }
    return "???";
}

const char *AETHRA::eventName(eEVENT event)
{
    switch (event) {
    case INTERNET: return "internet";
    case NO_INTERNET: return "No internet";
    case REGISTERED: return "registered";
    case MEDIA_CAPTURED: return "media captured";
    case UPDATE_FW: return "update fw";
    }
    return "???";
}

namespace {

const char *qrTypeName(QRCODE::eQR_TYPE type)
{
    switch (type) {
    case QRCODE::UNKNOWN_QR: return "UNKNOWN_QR";
    case QRCODE::WIFI_QR: return "WIFI_QR";
    case QRCODE::AETHRA_REG_QR: return "AETHRA_REG_QR";
    case QRCODE::AETHRA_CTX_QR: return "AETHRA_CTX_QR";
    }
    return "???";
}

}

AethraBase::AethraBase(DravikMain &main)
    : mMain(main)
    , mStore(new AethraPersistence)
    , mRest(new RESTHandler(*mStore))
    , mMqtt(new AethraMQTTClient)
    , mQueue(new MediaQueue(*this))
    , mQueueThread(new QThread)
{
    qRegisterMetaType<AETHRA::eEVENT>("AETHRA::eEVENT");
    mQueueThread->setObjectName(QStringLiteral("mediaqueue"));
    mReconnectTimer.setSingleShot(true);
    connect(&mReconnectTimer, &QTimer::timeout, this, &AethraBase::reconnect);
    connect(mQueueThread, &QThread::finished, this, &AethraBase::onQueueThreadFinished, Qt::QueuedConnection);
}

AethraBase::~AethraBase()
{
    mQueueThread->quit();
    mQueueThread->wait();
    delete mQueue;
    delete mMqtt;
    delete mRest;
    delete mStore;
    delete mQueueThread;
}

void AethraBase::setStorageLocations(const QStringList &locations)
{
    mQueue->setStorageLocations(locations);
}

void AethraBase::init(const QString &thingName)
{
    mThingName = thingName;
    mStore->open();

    CalibrationHandler *cal = mMain.calibration();
    QString baseUrl, certPath, certLink, s3Link, module, apiVersion;
    cal->getAethra_environment(mEnvironment);
    cal->getAethra_baseURL(baseUrl);
    cal->getAethra_certPath(certPath);
    cal->getAethra_certSymlink(certLink);
    cal->getAethra_s3Symlink(s3Link);
    cal->getAethra_module(module);
    cal->getAethra_version(apiVersion);

    connect(mRest, &RESTHandler::registrationComplete, this, &AethraBase::registrationComplete);
    connect(this, &AethraBase::aethraEvent, this, &AethraBase::onAethraEvent);
    connect(mMqtt, &AethraMQTTClient::firmwareUpdateAvailable, mRest, &RESTHandler::onFirmwareUpdateAvailable);
    connect(mRest, &RESTHandler::FWUpdateReady, this, &AethraBase::onFWUpdateReady);
    connect(mMqtt, &AethraMQTTClient::firmwareUpdateAvailable, this, &AethraBase::onFirmwareOffered);
    connect(mRest, &RESTHandler::firmwareDownloadFailed, mMqtt, &AethraMQTTClient::onFirmwareDownloadFailed);
    connect(mQueue, &MediaQueue::mediaQueueEmpty, this, &AethraBase::onMediaQueueEmpty);
    connect(&mMain, &DravikMain::sendFWUpdateStatus, this, &AethraBase::onUpdateEnded);
    connect(mQueue, &MediaQueue::cancelUpload, mRest, &RESTHandler::cancelUpload);
    connect(mMqtt, &AethraMQTTClient::connectionLost, this, &AethraBase::onConnectionLost);

    mRest->init(mEnvironment, baseUrl, certPath, certLink, s3Link, module, apiVersion);
    mMqtt->init(mEnvironment);

    mQueue->init();
    mQueue->moveToThread(mQueueThread);
    connect(mQueueThread, &QThread::started, mQueue, &MediaQueue::start);
    connect(mQueueThread, &QThread::finished, mQueue, &MediaQueue::stop);
}

// ---- inputs ----

void AethraBase::processQRCode(ValdQRCode &qrcode)
{
    qDebug() << "processing a qr code: " << qrTypeName(qrcode.type());
    switch (qrcode.type()) {
    case QRCODE::AETHRA_REG_QR:
        if (mRest->isRegistered())
            return;
        if (!mRest->processRegistrationQRCode(qrcode, mThingName))
            qWarning() << "registration code is not valid";
        break;
    case QRCODE::AETHRA_CTX_QR: {
        QRCODE::tContextQRCode context = qrcode.context();
        mMqtt->setContext(context);
        break;
    }
    case QRCODE::WIFI_QR:
        break;
    default:
        qWarning() << "not processing QR code type " << static_cast<int>(qrcode.type());
        break;
    }
}

void AethraBase::processInternetStatus(bool connected)
{
    qDebug() << (connected ? "Internet Connected" : "Internet NOT connected");
    mInternet.store(connected);
    emit aethraEvent(connected ? AETHRA::INTERNET : AETHRA::NO_INTERNET);
}

void AethraBase::processMediaCaptured(QString path)
{
    emit aethraEvent(AETHRA::MEDIA_CAPTURED, path);
}

void AethraBase::updateChargeStatus(bool isCharging)
{
    mCharging = isCharging;
}

void AethraBase::registrationComplete(AethraSSL &sslConfig, QString custID, QString mqttURL)
{
    mMqtt->setCredentials(custID, mqttURL, sslConfig, mThingName);
    emit aethraEvent(AETHRA::REGISTERED);
}

void AethraBase::onFWUpdateReady(QString path)
{
    mFirmwarePath = path;
    mMqtt->onFirmwareReady();
}

// An offer is downloaded only while no package waits or to replace the one
// that waits: that file goes, its path with it. A refused offer leaves the
// waiting package as it was.
void AethraBase::onFirmwareOffered()
{
    if (!mRest->isFirmwareReady())
        mFirmwarePath.clear();
}

// The system update has ended (a success restarts the unit): the package
// handed on may now be replaced by a new download.
void AethraBase::onUpdateEnded()
{
    if (!mRest->isFirmwareInUse())
        return;
    mRest->releaseFirmware();
    mMqtt->onFirmwareUsed();
}

void AethraBase::onMediaQueueEmpty()
{
    if (mCharging && !mFirmwarePath.isEmpty())
        emit aethraEvent(AETHRA::UPDATE_FW);
}

// ---- the state machine ----

void AethraBase::onAethraEvent(AETHRA::eEVENT event, QString arg)
{
    switch (mState) {
    case AETHRA::IDLE: stateIdle(event, arg); break;
    case AETHRA::REGISTER: stateRegister(event, arg); break;
    case AETHRA::MEDIA: stateMedia(event, arg); break;
    case AETHRA::FWUPD: stateFWUpdate(event, arg); break;
    }
}

void AethraBase::transitionToState(AETHRA::eSTATE state)
{
    if (state == AETHRA::FWUPD && mState != AETHRA::FWUPD)
        mStateBeforeUpdate = mState;
    if (state != mState)
        qDebug() << "cloud state" << AETHRA::stateName(mState) << "->" << AETHRA::stateName(state);
    mState = state;
}

void AethraBase::stateIdle(AETHRA::eEVENT event, const QString &arg)
{
    switch (event) {
    case AETHRA::INTERNET:
        if (mRest->isRegistered()) {
            goOnline();
            transitionToState(AETHRA::MEDIA);
        } else {
            qWarning() << "internet connected, but not registered yet";
            transitionToState(AETHRA::REGISTER);
        }
        break;
    case AETHRA::REGISTERED:
        qWarning() << "registered, but no internet yet";
        break;
    default:
        handleElsewhere(event);
        break;
    }
}

void AethraBase::stateRegister(AETHRA::eEVENT event, const QString &arg)
{
    switch (event) {
    case AETHRA::REGISTERED:
        goOnline();
        transitionToState(AETHRA::MEDIA);
        break;
    case AETHRA::NO_INTERNET:
        goOffline();
        transitionToState(AETHRA::IDLE);
        break;
    default:
        handleElsewhere(event);
        break;
    }
}

void AethraBase::stateMedia(AETHRA::eEVENT event, const QString &arg)
{
    qWarning() << "media state event: " << AETHRA::eventName(event);
    switch (event) {
    case AETHRA::INTERNET:
        goOnline();
        break;
    case AETHRA::NO_INTERNET:
        goOffline();
        break;
    case AETHRA::MEDIA_CAPTURED:
        mQueue->addMedia(arg);
        break;
    default:
        handleElsewhere(event);
        break;
    }
}

// What IDLE, REGISTER and MEDIA do alike with the events they have no row of
// their own for. A capture outside MEDIA is not queued.
void AethraBase::handleElsewhere(AETHRA::eEVENT event)
{
    if (event == AETHRA::UPDATE_FW)
        transitionToState(AETHRA::FWUPD);
    else
        notHandled(event);
}

// Any event starts the update, a capture included (that file is not queued).
// One attempt per downloaded package: afterwards the path is forgotten and
// the machine goes back, so a failed package is not installed again and
// again; only a new offer brings a new one. The package stays in use, and
// no offer is downloaded over it, until the controller reports the update's
// end.
void AethraBase::stateFWUpdate(AETHRA::eEVENT event, const QString &arg)
{
    const QString path = mFirmwarePath;
    mFirmwarePath.clear();
    // Empty when a newer offer took the package's place meanwhile.
    if (!path.isEmpty()) {
        mRest->useFirmware();
        mMqtt->onFirmwareInstalling();
        emit updateLinuxFW(path);
    } else {
        mRest->releaseFirmware();
        mMqtt->onFirmwareUsed();
    }
    transitionToState(mStateBeforeUpdate);
    // A change of the link still has to reach the connection and the queue.
    if (event == AETHRA::INTERNET || event == AETHRA::NO_INTERNET)
        onAethraEvent(event, arg);
}

void AethraBase::goOnline()
{
    mMqtt->connect();
    startQueue();
}

void AethraBase::goOffline()
{
    mReconnectTimer.stop();
    mMqtt->disconnectClient();
    stopQueue();
}

// A queue thread still ending a stop (a file being read, a probe) is never
// waited for here: it starts again once its end is reported.
void AethraBase::startQueue()
{
    if (mbQueueRunning) {
        if (mbQueueQuitting)
            mbQueueRestart = true;
        return;
    }
    mbQueueRunning = true;
    mbQueueQuitting = false;
    mQueueThread->start();
}

void AethraBase::stopQueue()
{
    mbQueueRestart = false;
    if (!mbQueueRunning || mbQueueQuitting)
        return;
    mbQueueQuitting = true;
    mQueueThread->quit();
}

void AethraBase::onQueueThreadFinished()
{
    mbQueueRunning = false;
    mbQueueQuitting = false;
    if (!mbQueueRestart)
        return;
    mbQueueRestart = false;
    startQueue();
}

void AethraBase::onConnectionLost()
{
    if (mState == AETHRA::MEDIA && mInternet.load())
        mReconnectTimer.start(SysEnv::msec("CLOUD_RECONNECT_MS", 10000));
}

void AethraBase::reconnect()
{
    if (mState != AETHRA::MEDIA || !mInternet.load() || mMqtt->isConnectedToBroker())
        return;
    qWarning() << "cloud broker lost: connecting again";
    mMqtt->connect();
}

void AethraBase::notHandled(AETHRA::eEVENT event)
{
    qWarning().noquote() << QString::fromLatin1(AETHRA::eventName(event)) + " not handled";
}
