#include "DravikMain.h"
#include "CmdOptions.h"
#include "DBusHandler.h"
#include "SysEnv.h"
#include "ValdPipeline.h"

#include <QDebug>

#include <fcntl.h>
#include <unistd.h>
#include <sys/ioctl.h>
#include <linux/kd.h>

DravikMain::DravikMain()
    : mUIUEnabled(CmdOptions::mUpIsUpEnabled)
    , mRunTimer(new QElapsedTimer)
{
    mDBusHandler = new DBusHandler(*this);
    mPipeline = new ValdPipeline(*this);

    DK_TYPES::registerMetaTypes();
}

DravikMain::~DravikMain()
{
    delete mPipeline;
    delete mDBusHandler;
    delete mRunTimer;
}

void DravikMain::init()
{
    mRunTimer->start();

    mDBusHandler->init();

    connect(mPipeline, &ValdPipelineBase::updateGstStatus, mDBusHandler, &DBusHandler::updateGstStatus);

    setConsoleGraphicsMode();

    mPipeline->init();

    updateAppStatus(mAppStatus);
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

void DravikMain::setConsoleGraphicsMode()
{
    const int fd = ::open(SysEnv::path(QStringLiteral("/dev/tty1")).toLocal8Bit().constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return;
    ::ioctl(fd, KDSETMODE, KD_GRAPHICS);
    ::close(fd);
}
