/*
 * Stands in for udev with a watched folder: its files are listed as device nodes, and inotify
 * reports files that come and go as add and remove events. open() has to succeed before
 * waitForEvents() can report a file. That wait has no time limit, so another thread ends it
 * through wake(), which writes to an eventfd polled beside the inotify descriptor.
 */
#include "SimVideoDeviceSource.h"
#include "SysEnv.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <cerrno>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {
const QString DEV_PREFIX = QStringLiteral("/dev/");
}

// The eventfd is made here and not in open(), so a wake() sent before the wait begins stays
// counted and ends that wait at once.
SimVideoDeviceSource::SimVideoDeviceSource()
    : mWakeFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
}

SimVideoDeviceSource::~SimVideoDeviceSource()
{
    if (mNotifyFd >= 0)
        ::close(mNotifyFd);
    if (mWakeFd >= 0)
        ::close(mWakeFd);
}

QString SimVideoDeviceSource::folder() const
{
    return SysEnv::path(QString::fromLatin1(FOLDER));
}

QStringList SimVideoDeviceSource::enumerate()
{
    QStringList nodes;
    const QStringList names = QDir(folder()).entryList(QDir::Files, QDir::Name);
    for (const QString &name : names)
        nodes.append(DEV_PREFIX + name);
    return nodes;
}

bool SimVideoDeviceSource::open()
{
    // inotify_add_watch() fails on a path that does not exist, so the folder is made first.
    QDir().mkpath(folder());
    mNotifyFd = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (mNotifyFd < 0 || mWakeFd < 0) {
        qWarning() << "simulated camera connector: no inotify";
        return false;
    }
    const QByteArray path = QFile::encodeName(folder());
    if (::inotify_add_watch(mNotifyFd, path.constData(), IN_CREATE | IN_DELETE | IN_MOVED_TO | IN_MOVED_FROM) < 0) {
        qWarning() << "simulated camera connector: cannot watch" << folder();
        return false;
    }
    return true;
}

int SimVideoDeviceSource::waitForEvents(QVector<tDeviceEvent> &events)
{
    events.clear();
    pollfd fds[2] = { { mNotifyFd, POLLIN, 0 }, { mWakeFd, POLLIN, 0 } };
    if (::poll(fds, 2, -1) < 0)
        return -1;
    if (fds[1].revents & POLLIN) {
        // Reading sets the counter back to zero; left unread, it would make each later poll()
        // return at once.
        eventfd_t value;
        ::eventfd_read(mWakeFd, &value);
    }
    if (!(fds[0].revents & POLLIN))
        return 0;
    alignas(inotify_event) char buffer[4096];
    const ssize_t n = ::read(mNotifyFd, buffer, sizeof buffer);
    for (ssize_t at = 0; at < n;) {
        const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
        // Records differ in length, as len counts the name with its padding. A failed read gives n
        // = -1 and the loop does not run.
        at += ssize_t(sizeof(inotify_event) + event->len);
        // Hidden names are passed over here because entryList() in enumerate() leaves them out
        // too.
        if (event->len == 0 || event->name[0] == '.')
            continue;
        const bool added = event->mask & (IN_CREATE | IN_MOVED_TO);
        events.append({ added ? QStringLiteral("add") : QStringLiteral("remove"),
                        DEV_PREFIX + QFile::decodeName(event->name) });
    }
    return events.size();
}

void SimVideoDeviceSource::wake()
{
    if (mWakeFd >= 0)
        ::eventfd_write(mWakeFd, 1);
}

bool SimVideoDeviceSource::isCaptureNode(const QString &devNode)
{
    if (!devNode.startsWith(DEV_PREFIX))
        return false;
    // "/dev/video0" loses its first 5 characters and is looked up as "video0" in the folder.
    return QFileInfo::exists(folder() + QLatin1Char('/') + devNode.mid(DEV_PREFIX.size()));
}
