#include "DravikMain.h"
#include "CalibrationHandler.h"
#include "CmdOptions.h"
#include "DBusHandler.h"
#include "HardwareThread.h"
#include "ImagerHardware.h"
#include "MSDCMonitor.h"
#include "Persistence.h"
#include "ProjectMain.h"
#include "SysEnv.h"
#include "ValdProcess.h"
#include "ledctrl.h"
#include "TempSensorMonitor.h"

#include <QDebug>
#include <QFile>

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
    mImagerHardware = new ImagerHardware(*this);
    mPersistence = new Persistence(*this);
    mClockHandler = new ClockHandler;
    mProjectMain = new ProjectMain(*this);

    // Nothing may read a calibration value before this point.
    if (!mCalibration->init()) {
        qCritical("init problem with calibrations.... exiting");
        std::exit(-1);
    }

    DK_TYPES::registerMetaTypes();

    QString userdata;
    mCalibration->getFileHandler_getUserdataPart(userdata);
    mMSDCMonitor = new MSDCMonitor(userdata);
}

DravikMain::~DravikMain()
{
    delete mCalibration;
    delete mDBusHandler;
    delete mImagerHardware;
    delete mPersistence;
    delete mClockHandler;
    if (mMSDCThread) {
        // The monitor deletes itself when its thread ends.
        HARDWARE_THREAD::stopAndWait(mMSDCThread);
        delete mMSDCThread;
    } else {
        delete mMSDCMonitor;
    }
    delete mProjectMain;
    delete mRunTimer;
}

void DravikMain::init()
{
    mRunTimer->start();

    mPersistence->init();
    mPersistence->setPowerCycleCount(mPersistence->getPowerCycleCount() + 1);

    mDBusHandler->init();
    mImagerHardware->init();

    connect(mClockHandler, SIGNAL(updateDateTime(CLOCK::tDateTime)), this, SLOT(updateDateTime(CLOCK::tDateTime)));
    connect(this, SIGNAL(setTime(int,int)), mClockHandler, SLOT(setTime(int,int)));
    connect(this, SIGNAL(setDate(int,int,int)), mClockHandler, SLOT(setDate(int,int,int)));
    connect(this, SIGNAL(setTimezone(QString)), mClockHandler, SLOT(setTimezone(QString)));
    connect(mDBusHandler, SIGNAL(ledAction(int,int)), this, SLOT(handleLEDAction(int,int)));
    connect(mDBusHandler, SIGNAL(setDataLogging(bool)), this, SLOT(handleSetDataLogging(bool)));
    connect(mImagerHardware->tempMonitor(), SIGNAL(updateCurrentTemp(int,DK_TYPES::eTEMP_STATUS)), this,
            SLOT(handleCurrentTemp(int,DK_TYPES::eTEMP_STATUS)));
    connect(mImagerHardware->ledController(), SIGNAL(updateLedLevel(int)), this, SLOT(updateLEDLevel(int)));

    setConsoleGraphicsMode();

    mProjectMain->init();

    mClockHandler->setDateFormat(CLOCK::DATE_FMT_YEAR_FIRST);
    mClockHandler->setTimeFormat(CLOCK::TIME_FMT_24H);
    mClockHandler->start(QThread::InheritPriority);

    updateAppStatus(mAppStatus);

    startMSDCMonitor();
}

void DravikMain::startMSDCMonitor()
{
    mMSDCThread = new QThread;
    mMSDCMonitor->moveToThread(mMSDCThread);
    connect(mMSDCMonitor, SIGNAL(msdcConnected(bool)), this, SLOT(msdcConnected(bool)));
    connect(mMSDCThread, SIGNAL(started()), mMSDCMonitor, SLOT(start()));
    connect(mMSDCThread, SIGNAL(finished()), mMSDCMonitor, SLOT(deleteLater()));
    mMSDCThread->start(QThread::LowPriority);
}

void DravikMain::updateAppStatus(DK_TYPES::eAppStatus status)
{
    mAppStatus = status;
    mDBusHandler->updateAppStatus(status, false);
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

void DravikMain::handleCurrentTemp(int temp, DK_TYPES::eTEMP_STATUS status)
{
    mProjectMain->updateCurrentTemp(temp, status);
}

void DravikMain::updateLEDLevel(int lvl)
{
    mDBusHandler->updateLedLevel(lvl);
}

void DravikMain::handleLEDAction(int action, int lvl)
{
    ledctrl *led = mImagerHardware->ledController();
    if (action == 0) {
        qDebug("led=%d", lvl);
        led->setLevel(lvl);
    } else if (action == 1) {
        qDebug("led=INC");
        led->incrementLED();
    } else if (action == 2) {
        qDebug("led=DEC");
        led->decrementLED();
    }
}

void DravikMain::handleSetDataLogging(bool isEnabled)
{
    mPersistence->setDataLoggingEnabled(isEnabled);
    mProjectMain->updateDataLoggingEnabled(isEnabled);
}

void DravikMain::msdcConnected(bool isConnected)
{
    mDBusHandler->updateMSDCStatus(isConnected);
    if (isConnected)
        return;
    // Gives the USB port back its device role once the computer has gone.
    const ValdProcess::tResult r = ValdProcess::run(QStringLiteral("/mnt/appdata/restartUSB.sh"));
    if (!r.ok())
        qWarning() << "restartUSB.sh failed, exit code" << r.exitCode;
}

namespace {

double readThermalZone(const QString &unitPath)
{
    QFile f(SysEnv::path(unitPath));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qWarning() << "could not open " << unitPath;
        return 0.0;
    }
    QByteArray text = f.readAll();
    const int nul = text.indexOf('\0');
    if (nul >= 0)
        text.truncate(nul);
    text.replace('\n', QByteArray());
    // Millidegrees Celsius; text that is no number reads as 0.
    return text.toDouble() / 1000.0;
}

}

double DravikMain::getCpuTemperature()
{
    return readThermalZone(QStringLiteral("/sys/devices/virtual/thermal/thermal_zone0/temp"));
}

double DravikMain::getGpuTemperature()
{
    return readThermalZone(QStringLiteral("/sys/devices/virtual/thermal/thermal_zone1/temp"));
}
