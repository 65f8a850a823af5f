#include "DravikMain.h"
#include "CalibrationHandler.h"
#include "CmdOptions.h"
#include "ChargeMonitor.h"
#include "DBusHandler.h"
#include "HMIHandler.h"
#include "SysEnv.h"
#include "ValdProcess.h"
#include "atmelController.h"

#include <QDebug>
#include <QThread>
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
    mHMIHandler = new HMIHandler(*this);

    // Nothing may read a calibration value before this point.
    if (!mCalibration->init()) {
        qCritical("init problem with calibrations.... exiting");
        std::exit(-1);
    }

    DK_TYPES::registerMetaTypes();
}

DravikMain::~DravikMain()
{
    delete mCalibration;
    delete mDBusHandler;
    // Ends the microcontroller and charger threads before anything goes.
    delete mHMIHandler;
    delete mShutdownTimer;
    delete mRunTimer;
}

void DravikMain::init()
{
    mRunTimer->start();

    mDBusHandler->init();

    connectHMIHardware();

    setConsoleGraphicsMode();

    mHMIHandler->init();

    updateAppStatus(mAppStatus);
}

void DravikMain::updateAppStatus(DK_TYPES::eAppStatus status)
{
    mAppStatus = status;
    mDBusHandler->updateAppStatus(status, false);
}

void DravikMain::setConsoleGraphicsMode()
{
    const int fd = ::open(SysEnv::path(QStringLiteral("/dev/tty1")).toLocal8Bit().constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return;
    ::ioctl(fd, KDSETMODE, KD_GRAPHICS);
    ::close(fd);
}

void DravikMain::connectHMIHardware()
{
    atmelController *link = mHMIHandler->mAtmelController;
    connect(link, SIGNAL(updateBattStatus(int,int)), this, SLOT(updateBattStatus(int,int)));
    connect(link, SIGNAL(updateFWVersion(int)), this, SLOT(updateBtnBrdFWVer(int)));
    connect(link, SIGNAL(updateHardkey(int)), mDBusHandler, SLOT(updateHardkey(int)));
    connect(link, SIGNAL(updateAtmelFW(QString)), this, SLOT(updateAtmelFW(QString)));
    connect(this, SIGNAL(retryAtmelFW(QString)), this, SLOT(updateAtmelFW(QString)));
    connect(link, SIGNAL(startShutdownProcess(int,DK_TYPES::eAppStatus)), this,
            SLOT(startShutdownProcess(int,DK_TYPES::eAppStatus)));
    connect(mHMIHandler->mChargeMonitor, SIGNAL(chargeStatus(bool)), this, SLOT(updateChargeStatus(bool)));
    connect(link, SIGNAL(chargeStatus(bool)), this, SLOT(updateChargeStatus(bool)));
}

void DravikMain::startShutdownProcess(int timeoutMSec, DK_TYPES::eAppStatus reason)
{
    updateAppStatus(reason);
    emit logProjectData();
    qDebug("Shutting down due to reason %s", qPrintable(DK_TYPES::appStatusText(reason)));
    if (!ValdProcess::run(QStringLiteral("sync"), QStringList(), -1).started)
        qWarning("Could not perform file system sync on shutdown");
    setStatusLED(DK_TYPES::LED_STATUS_SHUTDOWN);
    if (!lampyrProject())
        handleDisconnectFromInfra();

    mShutdownTimer = new QTimer(this);
    mShutdownTimer->setSingleShot(true);
    connect(mShutdownTimer, SIGNAL(timeout()), this, SLOT(shutdownTimerExp()));
    mShutdownTimer->start(timeoutMSec == -1 ? 1000 : timeoutMSec);

    mDBusHandler->blankScreen(true);
}

void DravikMain::startShutdownProcess(int timeoutMSec)
{
    startShutdownProcess(timeoutMSec, DK_TYPES::APP_STATUS_GENERIC_SHUTDOWN);
}

void DravikMain::startShutdownProcess()
{
    startShutdownProcess(-1, DK_TYPES::APP_STATUS_GENERIC_SHUTDOWN);
}

void DravikMain::shutdownTimerExp()
{
    QTimer *fired = qobject_cast<QTimer *>(sender());
    if (fired)
        fired->deleteLater();
    if (fired == mShutdownTimer)
        mShutdownTimer = nullptr;
    qCritical("!!!!!!!!!!! Shutdown the Unit NOW !!!!!!!!!!!");
    ValdProcess::run(QStringLiteral("sh"), { QStringLiteral("-c"), QStringLiteral("sync && sync && poweroff -n -f") },
                     -1);
}

void DravikMain::updateAtmelFW(QString path)
{
    // The attempts of one request are used up: end it, and serve the next.
    if (mAtmelRetryCount > 2) {
        mAtmelRetryCount = 0;
        return;
    }
    const int status = mHMIHandler->mAtmelController->upgradeFirmware(path);
    qCritical("atmel update status = %d", status);
    QThread::msleep(static_cast<unsigned long>(mAtmelUpdatePauseMSec));
    if (status == 2) {
        qDebug("Retry Attempt #%d", mAtmelRetryCount);
        ++mAtmelRetryCount;
        emit retryAtmelFW(path);
    } else {
        mAtmelRetryCount = 0;
    }
}

void DravikMain::setStatusLED(DK_TYPES::eLEDStatus status)
{
    mHMIHandler->mAtmelController->controlStatusLED(static_cast<signed char>(status));
}

void DravikMain::updateBattStatus(int adc, int pct)
{
    mDBusHandler->updateBattLevel(adc, pct);
}

void DravikMain::updateChargeStatus(bool isCharging)
{
    mDBusHandler->updateChargeStatus(isCharging);
}

void DravikMain::updateBtnBrdFWVer(int fw)
{
    mDBusHandler->updateButtonBoardFW(fw);
}

void DravikMain::handleDisconnectFromInfra()
{
    emit disconnectFromInfra();
}
