#include "DravikMain.h"
#include "CalibrationHandler.h"
#include "CmdOptions.h"
#include "DBusHandler.h"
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
    delete mRunTimer;
}

void DravikMain::init()
{
    mRunTimer->start();

    mDBusHandler->init();

    setConsoleGraphicsMode();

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
