/*
 * Follows device nodes as they come and go and sends the updated list to whoever is connected to
 * devConnect. run() blocks in the source's wait and passes each add or remove to
 * processdeviceNode, which the start-up scan uses too. The list is shared between that thread and
 * callers of the other methods, so it is read and changed under mListLock.
 */
#include "DevMonitor.h"
#include "SimVideoDeviceSource.h"
#include "SysEnv.h"
#include "UdevVideoDeviceSource.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTimer>

#include <cerrno>
#include <cstdlib>

namespace {

constexpr int START_UP_EMIT_MS = 500;
constexpr unsigned long WAIT_RETRY_US = 1000000;

}

DevMonitor::DevMonitor(QCoreApplication *app, VideoDeviceSource *source)
    : mSource(source ? source : defaultSource())
    , mConnTimer(new QTimer)
    , mApp(app)
{
    if (!mSource->isValid())
        fail("Can't create udev");
    connect(mConnTimer, &QTimer::timeout, this, &DevMonitor::onConnTimerExp);
    // The timer fires in the thread that created the monitor, which therefore needs an event loop.
    // onConnTimerExp stops it on the first shot.
    mConnTimer->start(START_UP_EMIT_MS);
}

VideoDeviceSource *DevMonitor::defaultSource()
{
    // The simulated unit has a camera connector of its own.
    if (SysEnv::setting("VIDEO_DEVICE_SOURCE", QString()) == QLatin1String("sim"))
        return new SimVideoDeviceSource;
    return new UdevVideoDeviceSource;
}

DevMonitor::~DevMonitor()
{
    // The thread uses mSource until run() returns, so it must have ended before the members are
    // destroyed.
    stop();
    wait();
    delete mConnTimer;
}

void DevMonitor::stop()
{
    // The interruption is requested before the wake, so that the woken thread finds it when it
    // tests its loop condition.
    requestInterruption();
    mSource->wake();
}

// Without its monitor the unit cannot follow its cameras: end dravik with a
// failure status so that whatever supervises it sees the fault. The exit is
// queued to the main thread, which owns the event loop.
void DevMonitor::fail(const char *message)
{
    qCritical() << message;
    if (!QCoreApplication::instance())
        return;
    QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { QCoreApplication::exit(EXIT_FAILURE); }, Qt::QueuedConnection);
}

VideoNamespace::VideoNodeList DevMonitor::copyList()
{
    QMutexLocker lock(&mListLock);
    return mNodeList;
}

void DevMonitor::processdeviceNode(bool added, const QString &devNode)
{
    // The source is asked before the lock is taken, so a slow device does not hold up readers of
    // the list. An added node that does not capture leaves the list unchanged, yet the list is
    // still sent.
    const bool capture = added && mSource->isCaptureNode(devNode);
    VideoNamespace::VideoNodeList copy;
    {
        QMutexLocker lock(&mListLock);
        if (capture)
            mNodeList.updateNode(devNode, true);
        else if (!added)
            mNodeList.updateNode(devNode, false);
        copy = mNodeList;
    }
    // Emitted without the lock: mListLock is not recursive, and a directly connected slot that
    // came back to the list would deadlock.
    emit devConnect(copy);
    // A removed node is first sent out marked false and dropped only afterwards, so receivers see
    // which node went away.
    if (!added) {
        QMutexLocker lock(&mListLock);
        mNodeList.removeNode(devNode);
    }
}

void DevMonitor::enumerateDevice()
{
    const QStringList nodes = mSource->enumerate();
    for (const QString &node : nodes)
        processdeviceNode(true, node);
    qDebug() << "Done v4l2 dev enumeration";
}

void DevMonitor::run()
{
    if (!mSource->open()) {
        fail("video device monitor stopped");
        return;
    }
    QVector<VideoDeviceSource::tDeviceEvent> events;
    while (!isInterruptionRequested()) {
        if (mSource->waitForEvents(events) < 0) {
            if (errno != EINTR)
                qWarning() << "error receiving uevent message";
            // The one-second pause keeps a wait that fails repeatedly from spinning.
            QThread::usleep(WAIT_RETRY_US);
            continue;
        }
        for (const VideoDeviceSource::tDeviceEvent &event : qAsConst(events)) {
            if (event.action == QLatin1String("add"))
                processdeviceNode(true, event.devNode);
            else if (event.action == QLatin1String("remove"))
                processdeviceNode(false, event.devNode);
        }
    }
}

void DevMonitor::onConnTimerExp()
{
    mConnTimer->stop();
    emit devConnect(copyList());
}
