#include "DravikMain.h"
#include "CalibrationHandler.h"
#include "CmdOptions.h"
#include "DBusHandler.h"
#include "Persistence.h"
#include "SysEnv.h"

#include <QDebug>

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
    mPersistence = new Persistence(*this);
    mClockHandler = new ClockHandler;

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
    delete mPersistence;
    delete mClockHandler;
    delete mRunTimer;
}

void DravikMain::init()
{
    mRunTimer->start();

    mPersistence->init();
    mPersistence->setPowerCycleCount(mPersistence->getPowerCycleCount() + 1);

    mDBusHandler->init();

    connect(mClockHandler, SIGNAL(updateDateTime(CLOCK::tDateTime)), this, SLOT(updateDateTime(CLOCK::tDateTime)));
    connect(this, SIGNAL(setTime(int,int)), mClockHandler, SLOT(setTime(int,int)));
    connect(this, SIGNAL(setDate(int,int,int)), mClockHandler, SLOT(setDate(int,int,int)));
    connect(this, SIGNAL(setTimezone(QString)), mClockHandler, SLOT(setTimezone(QString)));

    setConsoleGraphicsMode();

    mClockHandler->setDateFormat(CLOCK::DATE_FMT_YEAR_FIRST);
    mClockHandler->setTimeFormat(CLOCK::TIME_FMT_24H);
    mClockHandler->start(QThread::InheritPriority);

    updateAppStatus(mAppStatus);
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
