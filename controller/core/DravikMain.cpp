#include "DravikMain.h"
#include "CalibrationHandler.h"
#include "CmdOptions.h"
#include "DBusHandler.h"
#include "Persistence.h"
#include "EngMenuHandler.h"
#include "SysEnv.h"
#include "ValdPipeline.h"
#include "ZoomHandler.h"
#include "ValdProcess.h"
#include "ValdQRCode.h"

#include <QDebug>
#include <QTimer>

#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>
#include <sys/ioctl.h>
#include <linux/kd.h>

DravikMain::DravikMain()
    : mUIUEnabled(CmdOptions::mUpIsUpEnabled)
    , mRunTimer(new QElapsedTimer)
{
    mCalibration = new CalibrationHandler(*this);
    mDBusHandler = new DBusHandler(*this);
    mPipeline = new ValdPipeline(*this);
    mPersistence = new Persistence(*this);
    mClockHandler = new ClockHandler;

    // Nothing may read a calibration value before this point.
    if (!mCalibration->init()) {
        qCritical("init problem with calibrations.... exiting");
        std::exit(-1);
    }
    mEngMenuHandler = new EngMenuHandler;

    DK_TYPES::registerMetaTypes();
}

DravikMain::~DravikMain()
{
    delete mCalibration;
    delete mPipeline;
    delete mDBusHandler;
    delete mPersistence;
    delete mClockHandler;
    delete mEngMenuHandler;
    delete mShutdownTimer;
    delete mRunTimer;
}

void DravikMain::init()
{
    mRunTimer->start();

    const tStorage storage = readStorageLocations();
    mDBusHandler->setStorageLocations({ storage.sdLocation, storage.mmcLocation, storage.usbLocation });
    mPipeline->setStorageLocations({ storage.sdLocation, storage.mmcLocation, storage.usbLocation });

    mPersistence->init();
    mPersistence->setPowerCycleCount(mPersistence->getPowerCycleCount() + 1);

    ZoomHandler::getInstance()->init(*mCalibration);

    mDBusHandler->init();

    connect(mPipeline, &ValdPipelineBase::updateGstStatus, mDBusHandler, &DBusHandler::updateGstStatus);
    connect(mPipeline, &ValdPipelineBase::videoCreated, this, &DravikMain::updateMediaCapture);
    connect(mPipeline, &ValdPipelineBase::pictureCreated, this, &DravikMain::updateMediaCapture);

    connect(mClockHandler, SIGNAL(updateDateTime(CLOCK::tDateTime)), this, SLOT(updateDateTime(CLOCK::tDateTime)));
    connect(this, SIGNAL(setTime(int,int)), mClockHandler, SLOT(setTime(int,int)));
    connect(this, SIGNAL(setDate(int,int,int)), mClockHandler, SLOT(setDate(int,int,int)));
    connect(this, SIGNAL(setTimezone(QString)), mClockHandler, SLOT(setTimezone(QString)));
    connectDBusHandler();

    setConsoleGraphicsMode();

    mPipeline->init();

    mClockHandler->setDateFormat(CLOCK::DATE_FMT_YEAR_FIRST);
    mClockHandler->setTimeFormat(CLOCK::TIME_FMT_24H);
    mClockHandler->start(QThread::InheritPriority);

    updateAppStatus(mAppStatus);
}

DravikMain::tStorage DravikMain::readStorageLocations() const
{
    tStorage st;
    mCalibration->getFileHandler_getFolderSuffix(st.folderSuffix);
    mCalibration->getFileHandler_getSDLocation(st.sdLocation);
    mCalibration->getFileHandler_getSD_Blk(st.sdBlock);
    mCalibration->getFileHandler_getUSBLocation(st.usbLocation);
    mCalibration->getFileHandler_getUSB_Blk(st.usbBlock);
    mCalibration->getFileHandler_MMCLocation(st.mmcLocation);
    mCalibration->getFileHandler_MMC_Blk(st.mmcBlock);
    for (QString *location : { &st.sdLocation, &st.mmcLocation, &st.usbLocation }) {
        if (!location->isEmpty())
            location->append(QStringLiteral("DCIM/"));
    }
    return st;
}

void DravikMain::updateAppStatus(DK_TYPES::eAppStatus status)
{
    mAppStatus = status;
    mDBusHandler->updateAppStatus(status, false);
}

void DravikMain::updateUSBImagerNodes(VideoNamespace::VideoNodeList nodes)
{
    mPipeline->updateVideoNode(nodes);
}

void DravikMain::handleSetTime(int hour, int min)
{
    qDebug("setTime: %02d:%02d:%02d", hour, min, 0);
    emit setTime(hour, min);
}

void DravikMain::handleSetDate(int day, int month, int year)
{
    qDebug("setDate: %04d:%02d:%02d", year, month, day);
    emit setDate(day, month, year);
}

void DravikMain::handleSetTimezone(QString timezone)
{
    qDebug() << "Setting localtime to timezone:" << timezone;
    emit setTimezone(timezone);
}

void DravikMain::updateDateTime(CLOCK::tDateTime dt)
{
    // Whole seconds since the previous tick; the remainder is dropped.
    const qint64 seconds = mRunTimer->restart() / 1000;
    const qint64 total = mPersistence->getTotalRuntime() + seconds;
    mPersistence->setTotalRuntime(total < 0 ? 0 : static_cast<int>(total));
    Q_UNUSED(dt)
}

void DravikMain::setConsoleGraphicsMode()
{
    const int fd = ::open(SysEnv::path(QStringLiteral("/dev/tty1")).toLocal8Bit().constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return;
    ::ioctl(fd, KDSETMODE, KD_GRAPHICS);
    ::close(fd);
}

void DravikMain::connectDBusHandler()
{
    DBusHandler *d = mDBusHandler;
    connect(d, SIGNAL(ledAction(int,int)), this, SLOT(handleLEDAction(int,int)));
    connect(d, SIGNAL(zoomAction(int,double)), this, SLOT(handleZoomAction(int,double)));
    connect(d, SIGNAL(imagerAction(int,int)), this, SLOT(handleImagerAction(int,int)));
    connect(d, SIGNAL(UIUAction(int,bool)), this, SLOT(handleUIUAction(int,bool)));
    connect(d, SIGNAL(updateAtmelFW(QString)), this, SLOT(updateAtmelFW(QString)));
    connect(d, SIGNAL(updateLinuxFW(QString)), this, SLOT(updateLinuxFW(QString)));
    connect(d, SIGNAL(isRTSPClientConnected(bool)), this, SLOT(isRTSPClientConnected(bool)));
    connect(d, SIGNAL(handleSetTime(int,int)), this, SLOT(handleSetTime(int,int)));
    connect(d, SIGNAL(handleSetDate(int,int,int)), this, SLOT(handleSetDate(int,int,int)));
    connect(d, SIGNAL(handleSetTimezone(QString)), this, SLOT(handleSetTimezone(QString)));
    connect(d, SIGNAL(handleSystemReboot()), this, SLOT(handleSystemReboot()));
    connect(d, SIGNAL(handleEnableHotpot()), this, SLOT(handleSwitchToHotspot()));
    connect(d, SIGNAL(handleDisableHotspot()), this, SLOT(handleSwitchHotspotOff()));
    connect(d, SIGNAL(handleDiconnectFromInfra()), this, SLOT(handleDisconnectFromInfra()));
    connect(d, SIGNAL(setDataLogging(bool)), this, SLOT(handleSetDataLogging(bool)));
    connect(d, SIGNAL(handleConnectToInfra(QString,QString)), this, SLOT(connectToInfra(QString,QString)));
    connect(d, SIGNAL(resetLastKnownSsid()), this, SLOT(resetLastKnownSsid()));
    connect(d, SIGNAL(setLastKnownSSID(QString,QString)), this, SLOT(setLastKnownSSID(QString,QString)));
    connect(d, SIGNAL(UIUClampStatus(bool)), this, SLOT(updateUiUClampStatus(bool)));
    connect(d, SIGNAL(startShutdownProcess(int,DK_TYPES::eAppStatus)), this,
            SLOT(startShutdownProcess(int,DK_TYPES::eAppStatus)));
    connect(d, SIGNAL(gstAction(int,QString)), this, SLOT(handleGstAction(int,QString)));
    connect(d, SIGNAL(updateQRCode(ValdQRCode&)), this, SLOT(updateQRCode(ValdQRCode&)));
    connect(d, SIGNAL(updateInternetStatus(bool)), this, SLOT(updateInternetStatus(bool)));
    connect(d, SIGNAL(updateMediaCapture(QString)), this, SLOT(updateMediaCapture(QString)));
    connect(this, SIGNAL(sendRTSPClientsStatus(bool)), d, SLOT(updateRTSPClientsStatus(bool)));
}

int DravikMain::hardwareRevision() const
{
    return DK_TYPES::HW_REV_UNKNOWN;
}

// ---- relays of the D-Bus requests ----
// Where the handler that acts on a request is not part of this build yet,
// the relay logs the request and keeps what it stores itself.

double DravikMain::getZoomScaleFactor()
{
    return mUIUEnabled && mUIUClamped ? 2.0 : 1.0;
}

void DravikMain::handleZoomAction(int action, double lvl)
{
    if (action == 0)
        mZoomLevel = lvl;
    else if (action >= 1 && action <= 3)
        qWarning() << "no zoom steps in this build; zoom stays at" << mZoomLevel;
    qDebug("action=%d lvl=%0.2f", action, lvl);
    updateZoomLevel(mZoomLevel);
}

void DravikMain::updateZoomLevel(double lvl)
{
    mDBusHandler->updateZoomLevel(lvl, getZoomScaleFactor());
}

void DravikMain::handleLEDAction(int action, int lvl)
{
    if (action == 0)
        qDebug("led=%d", lvl);
    else if (action == 1)
        qDebug("led=INC");
    else if (action == 2)
        qDebug("led=DEC");
}

void DravikMain::handleImagerAction(int action, int camIdx)
{
    if (action == 0) {
        emit setImagerIdx(static_cast<uchar>(camIdx));
    } else if (action == 3) {
        mCurrentCamIdx = mCurrentCamIdx == 1 ? 0 : 1;
        emit setImagerIdx(static_cast<uchar>(mCurrentCamIdx));
    } else {
        qWarning() << "invalid action" << action;
    }
}

void DravikMain::handleUIUAction(int action, bool enable)
{
    bool value = mUIUEnabled;
    if (action == 0)
        value = enable;
    else if (action == 3)
        value = !mUIUEnabled;
    else
        qWarning() << "invalid action" << action;
    qDebug() << "Up-Is-Up requested:" << value;
}

void DravikMain::updateUIUStatus(bool enabled)
{
    mUIUEnabled = enabled;
    mDBusHandler->updateZoomLevel(mZoomLevel, getZoomScaleFactor());
    mDBusHandler->updateUIUStatus(enabled);
}

void DravikMain::updateUiUClampStatus(bool enabled)
{
    mUIUClamped = enabled;
    mDBusHandler->updateZoomLevel(mZoomLevel, getZoomScaleFactor());
}

void DravikMain::updateLinuxFW(const QString &path)
{
    qWarning() << "no system updater in this build; not applied:" << path;
}

void DravikMain::updateAtmelFW(const QString &path)
{
    qWarning() << "no microcontroller link in this build; firmware not loaded:" << path;
}

void DravikMain::isRTSPClientConnected(bool connected)
{
    if (connected) {
        qDebug() << "rtsp has some clients connected";
    } else {
        qDebug() << "there are 0 clients connected";
        emit stopBarcode();
    }
    emit sendRTSPClientsStatus(connected);
}

void DravikMain::handleSystemReboot()
{
    qCritical() << "!!!!!!!!!!! Rebooting the Unit NOW !!!!!!!!!!!";
    restartUnit(0);
}

void DravikMain::restartUnit(int msec)
{
    emit sendRestartNotice();
    QTimer::singleShot(msec, this, [] {
        ValdProcess::run(QStringLiteral("sh"), { QStringLiteral("-c"), QStringLiteral("sync && sync && reboot") });
    });
}

void DravikMain::startShutdownProcess(int timeoutMSec, DK_TYPES::eAppStatus reason)
{
    updateAppStatus(reason);
    qDebug() << "Shutting down due to reason " << DK_TYPES::appStatusText(reason);
    if (!ValdProcess::run(QStringLiteral("sync")).started)
        qWarning() << "Could not perform file system sync on shutdown";
    if (!lampyrProject())
        handleDisconnectFromInfra();
    mShutdownTimer = new QTimer;
    mShutdownTimer->setSingleShot(true);
    connect(mShutdownTimer, &QTimer::timeout, this, &DravikMain::shutdownTimerExp);
    mShutdownTimer->start(timeoutMSec == -1 ? 1000 : timeoutMSec);
    mDBusHandler->blankScreen(true);
}

void DravikMain::shutdownTimerExp()
{
    if (QTimer *fired = qobject_cast<QTimer *>(sender())) {
        fired->deleteLater();
        if (fired == mShutdownTimer)
            mShutdownTimer = nullptr;
    }
    qCritical() << "!!!!!!!!!!! Shutdown the Unit NOW !!!!!!!!!!!";
    ValdProcess::run(QStringLiteral("sh"), { QStringLiteral("-c"), QStringLiteral("sync && sync && poweroff -n -f") });
}

void DravikMain::handleGstAction(int request, const QString &arg)
{
    mPipeline->processDbusRequest(request, arg);
}

void DravikMain::handleSetDataLogging(bool isEnabled)
{
    qDebug() << "data logging requested:" << isEnabled;
}

void DravikMain::handleSwitchToHotspot()
{
    emit stopWifi();
    emit enableHotspot();
}

void DravikMain::handleSwitchHotspotOff()
{
    emit disableHotspot();
    emit startWLAN();
    isRTSPClientConnected(false);
}

void DravikMain::handleDisconnectFromInfra()
{
    emit disconnectFromInfra();
}

void DravikMain::connectToInfra(const QString &ssid, const QString &pw)
{
    qDebug() << "Attempting To Connect To Infra";
    emit connect2WLAN(ssid, pw);
}

void DravikMain::resetLastKnownSsid()
{
    qDebug() << "last known SSID reset requested";
}

void DravikMain::setLastKnownSSID(const QString &ssid, const QString &passphrase)
{
    emit setNetworkSSID(ssid);
    emit updateWPASupp(ssid, passphrase);
}

void DravikMain::updateQRCode(ValdQRCode &qrcode)
{
    qDebug() << "no cloud part in this build; scanned code of type" << qrcode.type() << "dropped";
}

void DravikMain::updateInternetStatus(bool connected)
{
    emit wlanSSIDCheck();
    qDebug() << "internet connected:" << connected;
}

void DravikMain::updateMediaCapture(const QString &path)
{
    qDebug() << "no cloud upload in this build; not offered:" << path;
}
